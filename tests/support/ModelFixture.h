#pragma once

#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"

#include <QLocale>

#include <memory>

// A fresh world per test with German regional settings and a default currency "Euro".
struct ModelFixture
{
    std::unique_ptr<TWelt> welt;
    TWaehrung *euro = nullptr;

    static void pinGermanLocale() { SetProgramLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void setUp()
    {
        welt.reset();
        welt = std::make_unique<TWelt>();
        euro = waehrung(QStringLiteral("Euro"), 1.0);
        welt->Waehrungen().SetStandard(euro);
        welt->SetChanged(false);
    }

    void tearDown() { welt.reset(); }

    TWaehrung *waehrung(const QString &name, double faktor)
    {
        auto *w = new TWaehrung(name);
        w->SetFaktor(faktor);
        welt->Waehrungen().Add(w);
        return w;
    }

    // An account in the list and in the root folder of the tree.
    TKonto *konto(const QString &name, TKontoTyp typ = ktKonto, TWaehrung *waehrung = nullptr)
    {
        auto *k = new TKonto(typ);
        k->SetName(name);
        k->SetWaehrung(waehrung ? waehrung : euro);
        welt->KontoBaum().Root().Add(new TKontoBaumKonto(k));
        welt->Kontos().Add(k);
        return k;
    }

    static Currency betrag(const char *text) { return *Currency::parse(QString::fromLatin1(text), u'.'); }
    static TDateTime datum(int y, int m, int d) { return EncodeDate(y, m, d); }

    TKontoBuchung *buche(TKonto *k, TDateTime d, const char *amount, TBuchTyp typ = btAusEingang,
                         const QString &empfaenger = QString())
    {
        auto *b = new TKontoBuchung;
        b->SetDatum(d);
        b->SetBetrag(betrag(amount));
        b->SetTyp(typ);
        b->SetEmpfaenger(empfaenger);
        k->Add(b, k->Waehrung(), true);
        return b;
    }

    TDepotBuchung *bucheDepot(TKonto *k, TDateTime d, const char *anteile, const char *kurs,
                              TBuchTyp typ = btKaufVerkauf)
    {
        auto *b = new TDepotBuchung;
        b->SetDatum(d);
        b->SetTyp(typ);
        b->SetAnteile(betrag(anteile));
        b->SetKurs(betrag(kurs));
        b->SetBetrag(betrag(anteile).mulRound(betrag(kurs)));
        k->Add(b, k->Waehrung(), true);
        return b;
    }

    // A paired transfer: amount leaves `von` and arrives in `nach`.
    std::pair<TBuchung *, TBuchung *> umbuchung(TKonto *von, TKonto *nach, TDateTime d, const char *amount)
    {
        TKontoBuchung *quelle = buche(von, d, amount, btUmbuchung);
        quelle->SetZielKonto(nach);
        auto *gegen = new TKontoBuchung;
        gegen->AssignGegenBuchung(quelle, nach);
        return {quelle, gegen};
    }
};

// Counts how often a list called its handlers.
struct HandlerCounter
{
    int calls = 0;
    THandlerList *lastSender = nullptr;
    void onChange(THandlerList *sender)
    {
        ++calls;
        lastSender = sender;
    }
    TNotifyEvent event() { return TNotifyEvent::bind<&HandlerCounter::onChange>(this); }
};
