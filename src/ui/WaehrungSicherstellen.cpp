/*
 * Makes sure the world has a currency before an action that needs one: with none, it asks the user
 * and, on yes, adds the Euro as the standard currency.
 */
#include "WaehrungSicherstellen.h"

#include "datafile/WeltU.h"
#include "model/WaehrungenU.h"
#include "ui/toolkit/MessageBox.h"

namespace {

// The Euro as the default currency with factor 1.
void euroAnlegen(TWaehrungen &waehrungen)
{
    auto *euro = new TWaehrung;
    waehrungen.Add(euro);
    euro->SetName(QStringLiteral("Euro"));
    euro->SetKuerzel(QStringLiteral("EUR"));
    euro->SetFaktor(1);
    waehrungen.SetStandard(euro);
}

} // namespace

bool waehrungSicherstellen(QWidget *parent, TWelt &welt, const QString &hinweis)
{
    // Any existing currency ends this at once, without a question.
    if (welt.Waehrungen().Count() > 0)
        return true;
    const QString frage = QStringLiteral("Es ist noch keine Währung angelegt.\r\n"
                                         "Soll der Euro entsprechend eingetragen werden?\r\n(Hinweis: %1)")
                              .arg(hinweis);
    // Any answer but Ja returns false, so the caller learns that no currency exists.
    if (MessageBox::show(parent, MessageBox::Warning, frage, MessageBox::JaNein) != MessageBox::Ja)
        return false;
    euroAnlegen(welt.Waehrungen());
    return true;
}
