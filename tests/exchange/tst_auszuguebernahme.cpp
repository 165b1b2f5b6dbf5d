#include "exchange/AuszugUebernahmeU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/BuchungenU.h"
#include "support/DocumentHelpers.h"
#include "support/ModelFixture.h"

#include <QTest>

namespace {

const QString GiroIban = QStringLiteral("DE02120300000000202051");
const QString SparIban = QStringLiteral("DE48400501502504118312");

} // namespace

// Taking a whole statement into an account in one step.
class TestAuszugUebernahme : public QObject
{
    Q_OBJECT
    ModelFixture f;
    TKonto *giro = nullptr;
    TKonto *sparbuch = nullptr;

    static std::unique_ptr<TUmsatz> posten(TDateTime datum, const char *betrag, const QString &name,
                                           const QString &zweck, const QString &iban = QString(),
                                           bool vorgemerkt = false)
    {
        TUmsatzDaten d;
        d.Valuta = d.Buchungsdatum = datum;
        d.Betrag = ModelFixture::betrag(betrag);
        d.Kennung = d.Betrag.raw() < 0 ? kMinus : kPlus;
        d.SenderEmpfaengerName = name;
        d.Sepa.Name = name;
        d.Sepa.Verwendungszweck = zweck;
        d.Sepa.IBAN = iban;
        d.Vorgemerkt = vorgemerkt;
        return std::make_unique<TUmsatz>(std::move(d));
    }

    // A statement of the given items, with balances when the amounts are given.
    static void auszug(TSwiftMT940File &a, std::vector<std::unique_ptr<TUmsatz>> umsaetze, const char *anfang = nullptr,
                       const char *schluss = nullptr, TDateTime schlussTag = EncodeDate(2025, 1, 31))
    {
        if (anfang)
            a.AddAnfangsSaldo(std::make_unique<TSaldo>(kPlus, EncodeDate(2024, 12, 31), QStringLiteral("EUR"),
                                                       ModelFixture::betrag(anfang)));
        if (schluss)
            a.AddSchlussSaldo(
                std::make_unique<TSaldo>(kPlus, schlussTag, QStringLiteral("EUR"), ModelFixture::betrag(schluss)));
        for (auto &u : umsaetze)
            a.AddUmsatz(std::move(u));
        a.CalculateUmsatzSaldos();
    }

    template<class... T>
    static std::vector<std::unique_ptr<TUmsatz>> liste(T... u)
    {
        std::vector<std::unique_ptr<TUmsatz>> v;
        (v.push_back(std::move(u)), ...);
        return v;
    }

    // The user's own categories for a row, as typed into it.
    static void kategorieWaehlen(TAuszugUebernahme &u, int zeile, const QString &kategorie,
                                 const QString &unterkategorie = QString())
    {
        TVorschlag v = u.Zeilen()[size_t(zeile)].Vorschlag;
        v.Kategorie = kategorie;
        v.Unterkategorie = unterkategorie;
        u.SetVorschlag(zeile, v);
    }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }

    void init()
    {
        f.setUp();
        giro = f.konto(QStringLiteral("Giro"));
        giro->SetIBAN(GiroIban);
        sparbuch = f.konto(QStringLiteral("Sparbuch"));
        sparbuch->SetIBAN(SparIban);
        f.welt->SetChanged(false);
    }

    void cleanup() { f.tearDown(); }

    void rowsCarryTheirStateInDateOrder()
    {
        f.buche(giro, f.datum(2025, 1, 3), "-96", btAusEingang, QStringLiteral("Stadtwerke"));
        f.welt->SetChanged(false);
        TSwiftMT940File a;
        auszug(a, liste(posten(f.datum(2025, 1, 5), "-20", QStringLiteral("Bäcker"), QStringLiteral("Brot")),
                        posten(f.datum(2025, 1, 3), "-96", QStringLiteral("STADTWERKE"), QStringLiteral("Strom")),
                        posten(f.datum(2025, 1, 3), "-7", QStringLiteral("Kiosk"), QStringLiteral("Zeitung")),
                        posten(f.datum(2025, 1, 6), "-50", QStringLiteral("Tankstelle"), QStringLiteral("Benzin"),
                               QString(), true)));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        QStringList zustaende;
        for (const TAuszugZeile &z : u.Zeilen())
            zustaende << z.Name + u'=' + ZustandText(z.Zustand) + (z.Ausgewaehlt ? QStringLiteral("+") : QString());
        QCOMPARE(zustaende, QStringList({QStringLiteral("STADTWERKE=bereits gebucht"), QStringLiteral("Kiosk=neu+"),
                                         QStringLiteral("Bäcker=neu+"), QStringLiteral("Tankstelle=vorgemerkt")}));
        u.SetBereitsImportiert(1, true);
        QCOMPARE(u.Zeilen()[1].Zustand, TZeilenZustand::BereitsImportiert);
        u.SetAusgewaehlt(3, true);
        QCOMPARE(u.PruefeZeile(3), QStringLiteral("Eine vorgemerkte Buchung kann noch nicht gebucht werden."));
        QCOMPARE(u.Buchen().Zeile, 3);
        QVERIFY(!f.welt->Changed());
    }

    // Saving a row does what saving it in the booking editor does.
    void booksLikeTheEditor()
    {
        TSwiftMT940File a;
        auszug(a,
               liste(posten(f.datum(2025, 1, 3), "-96", QStringLiteral("Stadtwerke"), QStringLiteral("Strom")),
                     posten(f.datum(2025, 1, 2), "-200", QStringLiteral("Ich"), QStringLiteral("Sparen"), SparIban)));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        QCOMPARE(u.Zeilen()[0].Vorschlag.Gegenkonto, sparbuch);
        kategorieWaehlen(u, 1, QStringLiteral("Wohnen"), QStringLiteral("Strom"));
        QVERIFY(!u.Buchen());
        QCOMPARE(giro->Count(), 2);
        QCOMPARE(giro->Bestand(), ModelFixture::betrag("-296"));
        QCOMPARE(sparbuch->Bestand(), ModelFixture::betrag("200"));
        const TBuchung *strom = giro->Items(1);
        QCOMPARE(strom->Typ(), btAusEingang);
        QCOMPARE(strom->Empfaenger(), QStringLiteral("Stadtwerke"));
        QCOMPARE(strom->VZweck(), QStringLiteral("Strom"));
        QCOMPARE(strom->Kategorie()->Name(), QStringLiteral("Wohnen"));
        QCOMPARE(strom->UnterKategorie()->Name(), QStringLiteral("Strom"));
        const TBuchung *sparen = giro->Items(0);
        QCOMPARE(sparen->Typ(), btUmbuchung);
        QCOMPARE(sparen->ZielKonto(), sparbuch);
        QCOMPARE(sparen->Link()->Konto(), sparbuch);
        QCOMPARE(sparen->Link()->Betrag(), ModelFixture::betrag("200"));
        QCOMPARE(u.Zeilen()[0].Zustand, TZeilenZustand::BereitsImportiert);
        QVERIFY(!u.Zeilen()[0].Ausgewaehlt);
        QVERIFY(f.welt->Changed());
    }

    // clang-format off
    void findsTheOwnAccountByItsNumber_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QStringList>("unterfelder");
        QTest::addColumn<QString>("gegenkonto");
        QTest::newRow("IBAN") << SparIban << QStringList() << QStringLiteral("Sparbuch");
        QTest::newRow("IBAN mit Leerzeichen") << QStringLiteral("de48 4005 0150 2504 1183 12") << QStringList() << QStringLiteral("Sparbuch");
        QTest::newRow("BLZ und Kontonummer") << QString() << QStringList{"3040050150", "312504118312"} << QStringLiteral("Sparbuch");
        QTest::newRow("Kontonummer mit Nullen") << QString() << QStringList{"3040050150", "3100002504118312"} << QStringLiteral("Sparbuch");
        QTest::newRow("eingetragene BLZ und Kontonummer") << QString() << QStringList{"3076050101", "314711"} << QStringLiteral("Bargeld");
        QTest::newRow("fremde IBAN") << QStringLiteral("DE89370400440532013000") << QStringList() << QString();
        QTest::newRow("fremde Kontonummer") << QString() << QStringList{"3040050150", "319999"} << QString();
    }
    // clang-format on

    // An item whose counterparty is an own money account is proposed as a transfer to it.
    void findsTheOwnAccountByItsNumber()
    {
        QFETCH(QString, iban);
        QFETCH(QStringList, unterfelder);
        QFETCH(QString, gegenkonto);
        TKonto *bargeld = f.konto(QStringLiteral("Bargeld"));
        bargeld->SetBLZ(QStringLiteral("76050101"));
        bargeld->SetKtNr(QStringLiteral("4711"));
        TUmsatzDaten d;
        d.Valuta = d.Buchungsdatum = f.datum(2025, 1, 2);
        d.Betrag = ModelFixture::betrag("-50");
        d.Kennung = kMinus;
        d.Sepa.IBAN = iban;
        d.Buchungstext = unterfelder;
        TSwiftMT940File a;
        auszug(a, liste(std::make_unique<TUmsatz>(std::move(d))));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        const TKonto *konto = u.Zeilen()[0].Vorschlag.Gegenkonto;
        QCOMPARE(konto ? konto->Name() : QString(), gegenkonto);
    }

    // A rule made while the rows are shown applies to the rows the user left as proposed.
    void newRulesApplyToTheRowsLeftAsProposed()
    {
        TSwiftMT940File a;
        auszug(a, liste(posten(f.datum(2025, 1, 2), "-10", QStringLiteral("Kiosk"), QStringLiteral("Zeitung")),
                        posten(f.datum(2025, 1, 3), "-20", QStringLiteral("Kiosk"), QStringLiteral("Zeitung"))));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        kategorieWaehlen(u, 1, QStringLiteral("Eigene Wahl"));
        TZuordnungsRegel r;
        r.Text = QStringLiteral("kiosk");
        r.Kategorie = QStringLiteral("Freizeit");
        r.Gegenkonto = QStringLiteral("Sparbuch");
        QCOMPARE(f.welt->Zuordnungsregeln().Add(r, &f.welt->Kontos()), QString());
        f.buche(sparbuch, f.datum(2025, 1, 2), "10");
        u.NeuVorschlagen();
        QCOMPARE(u.Zeilen()[0].Vorschlag.Herkunft, THerkunft::Regel);
        QCOMPARE(u.Zeilen()[0].Vorschlag.Gegenkonto, sparbuch);
        QCOMPARE(u.Zeilen()[0].Partner, sparbuch->Items(0));
        QCOMPARE(u.Zeilen()[1].Vorschlag.Kategorie, QStringLiteral("Eigene Wahl"));
    }

    // The second statement of a transfer finds the first one's booking: it never books twice.
    void theOtherSideOfATransferIsNeverBookedTwice()
    {
        TSwiftMT940File ausGiro;
        auszug(ausGiro,
               liste(posten(f.datum(2025, 1, 2), "-200", QStringLiteral("Ich"), QStringLiteral("Sparen"), SparIban)));
        QVERIFY(!TAuszugUebernahme(*f.welt, *giro, ausGiro, f.welt->Zuordnungsregeln()).Buchen());
        QCOMPARE(f.welt->Buchungen().Count(), 2);

        TSwiftMT940File ausSparbuch;
        auszug(ausSparbuch, liste(posten(f.datum(2025, 1, 4), "200", QStringLiteral("Ich"),
                                         QStringLiteral("Sparen Januar"), GiroIban)));
        TAuszugUebernahme u(*f.welt, *sparbuch, ausSparbuch, f.welt->Zuordnungsregeln());
        QCOMPARE(u.Zeilen()[0].Vorschlag.Gegenkonto, giro);
        QCOMPARE(u.Zeilen()[0].Zustand, TZeilenZustand::BereitsGebucht);
        QVERIFY(!u.Zeilen()[0].Ausgewaehlt);
        QVERIFY(!u.Buchen());
        QCOMPARE(f.welt->Buchungen().Count(), 2);
    }

    // A counter-booking the other account holds unlinked is linked to, not doubled.
    void linksToTheCounterBookingTheOtherAccountHolds()
    {
        TKontoBuchung *eingang = f.buche(sparbuch, f.datum(2025, 1, 5), "200", btAusEingang, QStringLiteral("Ich"));
        f.buche(sparbuch, f.datum(2024, 12, 28), "200", btAusEingang, QStringLiteral("Ich")); // five days off
        TSwiftMT940File a;
        auszug(a,
               liste(posten(f.datum(2025, 1, 2), "-200", QStringLiteral("Ich"), QStringLiteral("Sparen"), SparIban)));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        QCOMPARE(u.Zeilen()[0].Partner, eingang);
        QVERIFY(!u.Buchen());
        QCOMPARE(f.welt->Buchungen().Count(), 3);
        const TBuchung *neu = giro->Items(0);
        QCOMPARE(neu->Link(), eingang);
        QCOMPARE(eingang->Typ(), btUmbuchung);
        QCOMPARE(eingang->ZielKonto(), giro);
        QStringList fehlend;
        QVERIFY(f.welt->Buchungen().CheckLinks(fehlend));

        // The link survives saving and loading, although the days differ.
        QByteArray dokument = writeDocument(*f.welt);
        TWelt geladen;
        QVERIFY(geladen.ReadFromXML(dokument));
        const TKonto *g = geladen.Kontos().Find(QStringLiteral("Giro"), false);
        QCOMPARE(g->Items(0)->Link()->Datum(), f.datum(2025, 1, 5));
    }

    void aRowThatCannotBeBookedBooksNothing()
    {
        const QByteArray vorher = writeDocument(*f.welt);
        TSwiftMT940File a;
        auszug(a, liste(posten(f.datum(2025, 1, 2), "-10", QStringLiteral("Neuer Laden"), QStringLiteral("Eins")),
                        posten(f.datum(2025, 1, 3), "-20", QStringLiteral("Anderer Laden"), QStringLiteral("Zwei"))));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        kategorieWaehlen(u, 0, QStringLiteral("Neue Kategorie"));
        kategorieWaehlen(u, 1, QString(), QStringLiteral("ohne Kategorie"));
        const TBuchungsFehler fehler = u.Buchen();
        QCOMPARE(fehler.Zeile, 1);
        QCOMPARE(fehler.Grund, QStringLiteral("Sie müssen zuerst eine Kategorie angeben!"));
        QVERIFY(!f.welt->Changed());
        QCOMPARE(writeDocument(*f.welt), vorher);
        QCOMPARE(u.Zeilen()[0].Zustand, TZeilenZustand::Neu);
    }

    // A failure in the middle of booking takes back the rows booked before it, with the
    // categories and payees they created.
    void aFailureWhileBookingTakesEverythingBack()
    {
        f.buche(giro, f.datum(2024, 12, 1), "900000000000000");
        f.welt->SetChanged(false);
        const QByteArray vorher = writeDocument(*f.welt);
        const int empfaenger = f.welt->Empfaengers().Count();
        TSwiftMT940File a;
        auszug(a, liste(posten(f.datum(2025, 1, 2), "-10", QStringLiteral("Neuer Laden"), QStringLiteral("Eins"),
                               SparIban),
                        posten(f.datum(2025, 1, 3), "10", QStringLiteral("Bank"), QStringLiteral("Zu viel")),
                        posten(f.datum(2025, 1, 4), "900000000000000", QStringLiteral("Bank"),
                               QStringLiteral("Zu viel"))));
        TAuszugUebernahme u(*f.welt, *giro, a, f.welt->Zuordnungsregeln());
        kategorieWaehlen(u, 0, QStringLiteral("Neue Kategorie"), QStringLiteral("Neue Unterkategorie"));
        const TBuchungsFehler fehler = u.Buchen();
        QCOMPARE(fehler.Zeile, 2);
        QCOMPARE(fehler.Grund, EOverflowError().message());
        QCOMPARE(f.welt->Empfaengers().Count(), empfaenger);
        QCOMPARE(f.welt->Kategorien().Count(), 0);
        QCOMPARE(sparbuch->Count(), 0);
        QVERIFY(!f.welt->Changed());
        QCOMPARE(writeDocument(*f.welt), vorher);
        QCOMPARE(giro->Bestand(), ModelFixture::betrag("900000000000000"));
    }

    // clang-format off
    void checksTheBalanceAgainstTheStatement_data()
    {
        QTest::addColumn<QString>("schluss");
        QTest::addColumn<QString>("meldung");
        // clang-format off
        QTest::newRow("stimmt") << QStringLiteral("870") << QStringLiteral("Der Bestand stimmt mit dem Kontoauszug überein.");
        QTest::newRow("weicht ab") << QStringLiteral("857.66") << QStringLiteral("Der Bestand weicht um 12,34 EUR vom Schlusssaldo des Auszugs ab. Die Salden laufen ab dem 31.01.2025 auseinander.");
        QTest::newRow("ohne Schlusssaldo") << QString() << QStringLiteral("Der Auszug enthält keinen Schlusssaldo; der Bestand wurde nicht abgeglichen.");
        // clang-format on
    }
    // clang-format on

    void checksTheBalanceAgainstTheStatement()
    {
        QFETCH(QString, schluss);
        QFETCH(QString, meldung);
        f.buche(giro, f.datum(2024, 12, 20), "1000");
        f.buche(giro, f.datum(2025, 1, 10), "-100");
        f.buche(giro, f.datum(2025, 1, 20), "-30");
        f.buche(giro, f.datum(2025, 2, 3), "-500"); // after the statement
        TSwiftMT940File a;
        const QByteArray s = schluss.toLatin1();
        auszug(a,
               liste(posten(f.datum(2025, 1, 10), "-100", QStringLiteral("A"), QStringLiteral("a")),
                     posten(f.datum(2025, 1, 20), "-30", QStringLiteral("B"), QStringLiteral("b"))),
               "1000", schluss.isEmpty() ? nullptr : s.constData());
        QCOMPARE(BestandAbgleich(a, *giro), meldung);
    }

    // The first day on which the running balances part is the first day the bank's differs.
    void namesTheFirstDayTheBalancesPart()
    {
        f.buche(giro, f.datum(2024, 12, 20), "1000");
        f.buche(giro, f.datum(2025, 1, 10), "-100");
        TSwiftMT940File a;
        auszug(a,
               liste(posten(f.datum(2025, 1, 10), "-100", QStringLiteral("A"), QStringLiteral("a")),
                     posten(f.datum(2025, 1, 20), "-30", QStringLiteral("B"), QStringLiteral("b"))),
               "1000", "870", f.datum(2025, 1, 20));
        QCOMPARE(BestandAbgleich(a, *giro), QStringLiteral("Der Bestand weicht um 30,00 EUR vom Schlusssaldo des "
                                                           "Auszugs ab. Die Salden laufen ab dem 20.01.2025 "
                                                           "auseinander."));
    }
};

QTEST_GUILESS_MAIN(TestAuszugUebernahme)
#include "tst_auszuguebernahme.moc"
