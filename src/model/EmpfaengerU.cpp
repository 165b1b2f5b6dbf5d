#include "EmpfaengerU.h"

#include "WeltZugriff.h"
#include "core/Collation.h"

void TEmpfaenger::SetName(const QString &value)
{
    const QString oldName = FName;
    TNamedItem::SetName(value);
    if (TWeltListen *welt = TWeltListen::Current())
        welt->Empfaengers().RenameKey(this, oldName, value);
}

TEmpfaenger *TEmpfaengers::Find(const QString &AValue) const
{
    return FEmpfaengerDictionary.value(UpperKey(AValue), nullptr);
}

TEmpfaenger *TEmpfaengers::Add(const QString &AValue)
{
    if (TEmpfaenger *found = Find(AValue))
        return found;
    auto *empfaenger = new TEmpfaenger(AValue);
    TObjectHandlerList::Add(empfaenger);
    FEmpfaengerDictionary.insert(UpperKey(AValue), empfaenger);
    return empfaenger;
}

std::vector<TEmpfaenger *> TEmpfaengers::AsSortedArray() const
{
    std::vector<TEmpfaenger *> result(begin(), end());
    std::stable_sort(result.begin(), result.end(),
                     [](const TEmpfaenger *a, const TEmpfaenger *b) { return CompareStr(a->Name(), b->Name()) < 0; });
    return result;
}

void TEmpfaengers::Clear()
{
    TObjectHandlerList::Clear();
    FEmpfaengerDictionary.clear();
}

void TEmpfaengers::RenameKey(TEmpfaenger *AEmpfaenger, const QString &oldName, const QString &newName)
{
    const auto it = FEmpfaengerDictionary.constFind(UpperKey(oldName));
    if (it == FEmpfaengerDictionary.cend() || it.value() != AEmpfaenger)
        return;
    FEmpfaengerDictionary.erase(it);
    FEmpfaengerDictionary.insert(UpperKey(newName), FEmpfaengerDictionary.value(UpperKey(newName), AEmpfaenger));
}

void TEmpfaengers::Notify(TEmpfaenger *item, TListNotification action)
{
    if (action != TListNotification::lnAdded) {
        const auto it = FEmpfaengerDictionary.constFind(UpperKey(item->Name()));
        if (it != FEmpfaengerDictionary.cend() && it.value() == item)
            FEmpfaengerDictionary.erase(it);
    }
    TObjectHandlerList::Notify(item, action);
}
