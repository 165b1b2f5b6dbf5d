#include "support/ModelFixture.h"

#include "model/ZuordnungsRegelnU.h"

#include <QTest>

namespace {

TZuordnungsRegel regel(TRegelFeld feld, TRegelVergleich vergleich, const QString &text,
                       const QString &kategorie = QStringLiteral("Lebensmittel"))
{
    TZuordnungsRegel r;
    r.Feld = feld;
    r.Vergleich = vergleich;
    r.Text = text;
    r.Kategorie = kategorie;
    return r;
}

TZuordnungsRegel bereich(const char *von, const char *bis)
{
    TZuordnungsRegel r = regel(TRegelFeld::Betrag, TRegelVergleich::Bereich, QString());
    r.Von = ModelFixture::betrag(von);
    r.Bis = ModelFixture::betrag(bis);
    return r;
}

TRegelPosten posten(const QString &empfaenger, const QString &zweck = QString(), const char *betrag = "-10")
{
    TRegelPosten p;
    p.Empfaenger = empfaenger;
    p.Verwendungszweck = zweck;
    p.IBAN = QStringLiteral("DE02 1203 0000 0000 2020 51");
    p.Buchungstext = QStringLiteral("KARTENZAHLUNG");
    p.Betrag = ModelFixture::betrag(betrag);
    return p;
}

TRegelPosten kartenzahlung()
{
    TRegelPosten p = posten(QStringLiteral("EDEKA Handelsgesellschaft"));
    p.AbweichenderName = QStringLiteral("EDEKA Nowak//Muenster/DE");
    return p;
}

} // namespace

Q_DECLARE_METATYPE(TZuordnungsRegel)
Q_DECLARE_METATYPE(TRegelPosten)

class TestZuordnungsRegeln : public QObject
{
    Q_OBJECT
    ModelFixture f;

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // clang-format off
    void refusesRulesItCannotUse_data()
    {
        QTest::addColumn<TZuordnungsRegel>("r");
        QTest::addColumn<QString>("grund");
        TZuordnungsRegel ohneWirkung = regel(TRegelFeld::Empfaenger, TRegelVergleich::Enthaelt, QStringLiteral("X"),
                                             {});
        TZuordnungsRegel unterOhneKategorie = ohneWirkung;
        unterOhneKategorie.Empfaenger = QStringLiteral("X");
        unterOhneKategorie.Unterkategorie = QStringLiteral("Supermarkt");
        TZuordnungsRegel fremdesKonto = ohneWirkung;
        fremdesKonto.Gegenkonto = QStringLiteral("Gibt es nicht");
        TZuordnungsRegel depot = ohneWirkung;
        depot.Gegenkonto = QStringLiteral("Depot");
        // clang-format off
        QTest::newRow("ungültiger Ausdruck") << regel(TRegelFeld::Empfaenger, TRegelVergleich::Muster, QStringLiteral("EDEKA(")) << QStringLiteral("Der reguläre Ausdruck ist ungültig: missing closing parenthesis (Stelle 7).");
        QTest::newRow("verschachtelte Wiederholung") << regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Muster, QStringLiteral("(a+)+b")) << QStringLiteral("Der reguläre Ausdruck wiederholt eine Gruppe, die selbst eine Wiederholung oder Alternative enthält; solche Ausdrücke können sehr lange rechnen.");
        QTest::newRow("wiederholte Alternative") << regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Muster, QStringLiteral("(?:a|ab){2,}c")) << QStringLiteral("Der reguläre Ausdruck wiederholt eine Gruppe, die selbst eine Wiederholung oder Alternative enthält; solche Ausdrücke können sehr lange rechnen.");
        QTest::newRow("tief verschachtelt") << regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Muster, QStringLiteral("((x\\d*))*")) << QStringLiteral("Der reguläre Ausdruck wiederholt eine Gruppe, die selbst eine Wiederholung oder Alternative enthält; solche Ausdrücke können sehr lange rechnen.");
        QTest::newRow("Rückverweis") << regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Muster, QStringLiteral("(a)\\1")) << QStringLiteral("Rückverweise sind in Zuordnungsregeln nicht erlaubt.");
        QTest::newRow("Betrag ohne Bereich") << regel(TRegelFeld::Betrag, TRegelVergleich::Gleich, QStringLiteral("10")) << QStringLiteral("Ein Betrag wird mit einem Bereich verglichen.");
        QTest::newRow("Bereich für Text") << regel(TRegelFeld::Empfaenger, TRegelVergleich::Bereich, QString()) << QStringLiteral("Einen Bereich gibt es nur für den Betrag.");
        QTest::newRow("Bereich verkehrt") << bereich("-5", "-10") << QStringLiteral("Der Bereich beginnt nach seinem Ende.");
        QTest::newRow("leerer Text") << regel(TRegelFeld::Empfaenger, TRegelVergleich::Enthaelt, QStringLiteral("  ")) << QStringLiteral("Die Regel braucht einen Text, mit dem sie vergleicht.");
        QTest::newRow("setzt nichts") << ohneWirkung << QStringLiteral("Die Regel setzt nichts: Empfänger, Kategorie oder Gegenkonto fehlen.");
        QTest::newRow("Unterkategorie ohne Kategorie") << unterOhneKategorie << QStringLiteral("Sie müssen zuerst eine Kategorie angeben!");
        QTest::newRow("unbekanntes Gegenkonto") << fremdesKonto << QStringLiteral("Das Gegenkonto \"Gibt es nicht\" gibt es nicht.");
        QTest::newRow("Depot als Gegenkonto") << depot << QStringLiteral("Das Gegenkonto \"Depot\" ist kein Geldkonto.");
        // clang-format on
    }
    // clang-format on

    void refusesRulesItCannotUse()
    {
        QFETCH(TZuordnungsRegel, r);
        QFETCH(QString, grund);
        f.konto(QStringLiteral("Depot"), ktDepot);
        f.welt->SetChanged(false);
        TZuordnungsRegeln &regeln = f.welt->Zuordnungsregeln();
        QCOMPARE(regeln.Add(r, &f.welt->Kontos()), grund);
        QCOMPARE(regeln.Count(), 0);
        QVERIFY(!f.welt->Changed());
    }

    // clang-format off
    void acceptsPatternsThatStayFast_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::newRow("optionale Gruppe") << QStringLiteral("EDEKA( SAGT DANKE)?\\s*\\d+");
        QTest::newRow("wiederholte Gruppe ohne Quantor") << QStringLiteral("(ab)+c");
        QTest::newRow("Klasse mit Klammern") << QStringLiteral("[(+*]+x");
        QTest::newRow("Alternative ohne Wiederholung") << QStringLiteral("^(REWE|EDEKA|ALDI) ");
    }
    // clang-format on

    void acceptsPatternsThatStayFast()
    {
        QFETCH(QString, muster);
        QCOMPARE(PruefeRegel(regel(TRegelFeld::Empfaenger, TRegelVergleich::Muster, muster)), QString());
    }

    // clang-format off
    void matchesTheFieldAsItsComparisonSays_data()
    {
        QTest::addColumn<TZuordnungsRegel>("r");
        QTest::addColumn<TRegelPosten>("p");
        QTest::addColumn<bool>("trifft");
        const auto e = TRegelFeld::Empfaenger;
        // clang-format off
        QTest::newRow("enthält ohne Groß/Klein") << regel(e, TRegelVergleich::Enthaelt, QStringLiteral("edeka")) << posten(QStringLiteral("EDEKA SAGT DANKE 1234")) << true;
        QTest::newRow("enthält nicht") << regel(e, TRegelVergleich::Enthaelt, QStringLiteral("REWE")) << posten(QStringLiteral("EDEKA")) << false;
        QTest::newRow("gleich ohne Leerzeichen am Rand") << regel(e, TRegelVergleich::Gleich, QStringLiteral(" Zalando ")) << posten(QStringLiteral("zalando")) << true;
        QTest::newRow("abweichender Name") << regel(e, TRegelVergleich::Enthaelt, QStringLiteral("nowak")) << kartenzahlung() << true;
        QTest::newRow("Zweck ohne abweichenden Namen") << regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Enthaelt, QStringLiteral("nowak")) << kartenzahlung() << false;
        QTest::newRow("gleich ist nicht enthält") << regel(e, TRegelVergleich::Gleich, QStringLiteral("Zalando")) << posten(QStringLiteral("Zalando SE")) << false;
        QTest::newRow("Muster") << regel(e, TRegelVergleich::Muster, QStringLiteral("^edeka\\b.*\\d{4}$")) << posten(QStringLiteral("EDEKA SAGT DANKE 1234")) << true;
        QTest::newRow("Muster im Zweck") << regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Muster, QStringLiteral("Abschlag (Strom|Gas)")) << posten(QStringLiteral("Stadtwerke"), QStringLiteral("Abschlag Strom 01/2025")) << true;
        QTest::newRow("IBAN mit Leerzeichen") << regel(TRegelFeld::IBAN, TRegelVergleich::Gleich, QStringLiteral("de02120300000000202051")) << posten(QString()) << true;
        QTest::newRow("IBAN enthält") << regel(TRegelFeld::IBAN, TRegelVergleich::Enthaelt, QStringLiteral("1203 0000")) << posten(QString()) << true;
        QTest::newRow("Buchungstext") << regel(TRegelFeld::Buchungstext, TRegelVergleich::Gleich, QStringLiteral("Kartenzahlung")) << posten(QString()) << true;
        QTest::newRow("Betrag im Bereich") << bereich("-20", "-10") << posten(QString(), QString(), "-10") << true;
        QTest::newRow("Betrag außerhalb") << bereich("-20", "-10") << posten(QString(), QString(), "-9.99") << false;
        QTest::newRow("Betrag mit anderem Vorzeichen") << bereich("-20", "-10") << posten(QString(), QString(), "15") << false;
        // clang-format on
    }
    // clang-format on

    void matchesTheFieldAsItsComparisonSays()
    {
        QFETCH(TZuordnungsRegel, r);
        QFETCH(TRegelPosten, p);
        QFETCH(bool, trifft);
        TZuordnungsRegeln regeln;
        QCOMPARE(regeln.Add(r), QString());
        QCOMPARE(regeln.Treffer(p), trifft ? 0 : -1);
    }

    // Only the first part of a long text is compared: a pattern never runs over megabytes.
    void comparesOnlyTheFirstThousandCharacters()
    {
        TZuordnungsRegeln regeln;
        QCOMPARE(regeln.Add(regel(TRegelFeld::Verwendungszweck, TRegelVergleich::Muster, QStringLiteral("ENDE$"))),
                 QString());
        QCOMPARE(regeln.Treffer(posten(QString(), QString(RegelTextGrenze - 4, u'x') + QStringLiteral("ENDE"))), 0);
        QCOMPARE(regeln.Treffer(posten(QString(), QString(RegelTextGrenze, u'x') + QStringLiteral("ENDE"))), -1);
    }

    void theFirstMatchingRuleWinsInTheListsOrder()
    {
        TZuordnungsRegeln &regeln = f.welt->Zuordnungsregeln();
        HandlerCounter counter;
        regeln.AddHandler(counter.event());
        const TZuordnungsRegel edeka = regel(TRegelFeld::Empfaenger, TRegelVergleich::Enthaelt,
                                             QStringLiteral("EDEKA"));
        const TZuordnungsRegel karte = regel(TRegelFeld::Buchungstext, TRegelVergleich::Gleich,
                                             QStringLiteral("KARTENZAHLUNG"));
        QCOMPARE(regeln.Add(karte), QString());
        QCOMPARE(regeln.Add(edeka), QString());
        QVERIFY(f.welt->Changed());
        QCOMPARE(regeln.Treffer(posten(QStringLiteral("EDEKA"))), 0);
        regeln.Move(1, 0);
        QCOMPARE(regeln.Items(0), edeka);
        QCOMPARE(regeln.Treffer(posten(QStringLiteral("EDEKA"))), 0);
        QCOMPARE(regeln.Treffer(posten(QStringLiteral("REWE"))), 1);
        QCOMPARE(regeln.Replace(1, regel(TRegelFeld::Empfaenger, TRegelVergleich::Muster, QStringLiteral("(x*)*"))),
                 PruefeRegel(regel(TRegelFeld::Empfaenger, TRegelVergleich::Muster, QStringLiteral("(x*)*"))));
        QCOMPARE(regeln.Items(1), karte);
        regeln.Delete(0);
        QCOMPARE(regeln.Count(), 1);
        QCOMPARE(counter.calls, 4);
        QVERIFY_THROWS_EXCEPTION(EListError, regeln.Delete(1));
        f.welt->SetChanged(false);
        f.welt->Clear();
        QCOMPARE(regeln.Count(), 0);
        QVERIFY(!f.welt->Changed());
    }

    void describesARuleInOneLine()
    {
        TZuordnungsRegel r = regel(TRegelFeld::Empfaenger, TRegelVergleich::Enthaelt,
                                   QStringLiteral("EDEKA SAGT DANKE"));
        r.Empfaenger = QStringLiteral("EDEKA");
        r.Unterkategorie = QStringLiteral("Supermarkt");
        QCOMPARE(RegelBeschreibung(r), QStringLiteral("Wenn Empfänger enthält \"EDEKA SAGT DANKE\": Empfänger "
                                                      "\"EDEKA\", Kategorie \"Lebensmittel:Supermarkt\""));
        TZuordnungsRegel miete = bereich("-1010", "-1000");
        miete.Kategorie.clear();
        miete.Gegenkonto = QStringLiteral("Sparbuch");
        QCOMPARE(RegelBeschreibung(miete), QStringLiteral("Wenn Betrag liegt zwischen -1.010,00 und -1.000,00: "
                                                          "Umbuchung mit \"Sparbuch\""));
    }
};

QTEST_GUILESS_MAIN(TestZuordnungsRegeln)
#include "tst_zuordnungsregeln.moc"
