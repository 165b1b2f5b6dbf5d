#pragma once

#include "UiFixture.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

// Helpers for tests of modal dialogs, used inside UiFixture::whenModal. They never assert: a
// failed check inside a modal run would leave the dialog open and the test hanging.
namespace DialogTest {

template<class T>
T *kind(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    QTEST_ASSERT(child);
    return child;
}

// Clicks the button; a dialog that stays open (its input refused) is then cancelled. True when
// it had stayed open.
inline bool klicke(QDialog *dialog, const QString &button = QStringLiteral("btOk"))
{
    kind<QAbstractButton>(dialog, button)->click();
    const bool offen = dialog->isVisible();
    if (offen)
        dialog->reject();
    return offen;
}

inline TWaehrung *neueWaehrung(TWelt &welt, const QString &name, const QString &kuerzel, double faktor)
{
    auto *w = new TWaehrung(name);
    w->SetKuerzel(kuerzel);
    w->SetFaktor(faktor);
    welt.Waehrungen().Add(w);
    return w;
}

inline TKontoBaumList *neuerOrdner(TKontoBaumList &parent, const QString &name)
{
    auto *o = new TKontoBaumList;
    o->SetName(name);
    parent.Add(o);
    return o;
}

// A money account in the list and in the folder (the root when none).
inline TKonto *neuesKonto(TWelt &welt, const QString &name, TWaehrung *w, TKontoBaumList *ordner = nullptr)
{
    auto *k = new TKonto(ktKonto);
    k->SetName(name);
    k->SetWaehrung(w);
    (ordner ? ordner : &welt.KontoBaum().Root())->Add(new TKontoBaumKonto(k));
    welt.Kontos().Add(k);
    return k;
}

} // namespace DialogTest
