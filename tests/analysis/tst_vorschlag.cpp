#include "support/ModelFixture.h"

#include "analysis/VorschlagU.h"
#include "analysis/WoerterU.h"
#include "model/ZuordnungsRegelnU.h"

#include <QTest>

class TestVorschlag : public QObject
{
    Q_OBJECT
    ModelFixture f;
    TKonto *giro = nullptr;
    TKonto *sparbuch = nullptr;

    // A booking with a category given as "Kategorie:Unterkategorie".
    void lerne(const char *empfaenger, const char *zweck, const char *betrag, const char *kategorie)
    {
        TKontoBuchung *b = f.buche(giro, f.datum(2024, 5, 1), betrag, btAusEingang, QString::fromUtf8(empfaenger));
        b->SetVZweck(QString::fromUtf8(zweck));
        const QStringList teile = QString::fromUtf8(kategorie).split(u':');
        TKategorie *k = f.welt->Kategorien().Add(teile.at(0));
        b->SetKategorie(k);
        if (teile.size() > 1)
            b->SetUnterKategorie(k->UnterKategorien().Add(teile.at(1)));
    }

    void regel(TRegelFeld feld, const QString &text, const QString &kategorie, const QString &gegenkonto = {})
    {
        TZuordnungsRegel r;
        r.Feld = feld;
        r.Text = text;
        r.Kategorie = kategorie;
        r.Gegenkonto = gegenkonto;
        QCOMPARE(f.welt->Zuordnungsregeln().Add(r, &f.welt->Kontos()), QString());
    }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }

    void init()
    {
        f.setUp();
        giro = f.konto(QStringLiteral("Giro"));
        sparbuch = f.konto(QStringLiteral("Sparbuch"));
        for (int i = 0; i < 3; ++i)
            lerne("Edeka", "Einkauf", "-20", "Lebensmittel:Supermarkt");
        lerne("Stadtwerke Münster GmbH", "Abschlag Strom 11/2024", "-96", "Wohnen:Strom");
        lerne("Stadtwerke Münster GmbH", "Abschlag Strom 12/2024", "-96", "Wohnen:Strom");
        lerne("Amazon", "Bestellung", "-30", "Elektronik");
        lerne("Amazon", "Bestellung", "-12", "Bücher");
        lerne("Arbeitgeber GmbH", "Gehalt", "2500", "Einkommen:Gehalt");
        regel(TRegelFeld::Verwendungszweck, QStringLiteral("Geschenk"), QStringLiteral("Geschenke"));
        regel(TRegelFeld::IBAN, QStringLiteral("DE48400501502504118312"), QString(), QStringLiteral("Sparbuch"));
    }

    void cleanup() { f.tearDown(); }

    // clang-format off
    void normalisesPayeeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("normal");
        // clang-format off
        QTest::newRow("Kartenterminal") << QStringLiteral("EDEKA SAGT DANKE 1234//Muenster/DE") << QStringLiteral("edeka");
        QTest::newRow("Groß und klein") << QStringLiteral("Edeka") << QStringLiteral("edeka");
        QTest::newRow("GmbH und Umlaut") << QStringLiteral("Stadtwerke Münster GmbH") << QStringLiteral("stadtwerke muenster");
        QTest::newRow("ausgeschriebener Umlaut") << QStringLiteral("STADTWERKE MUENSTER") << QStringLiteral("stadtwerke muenster");
        QTest::newRow("e.K.") << QStringLiteral("Bäckerei Schmidt e.K.") << QStringLiteral("baeckerei schmidt");
        QTest::newRow("GmbH & Co. KG") << QStringLiteral("Müller GmbH & Co. KG") << QStringLiteral("mueller");
        QTest::newRow("AG mit Nummer") << QStringLiteral("Deutsche Bahn AG 0815") << QStringLiteral("deutsche bahn");
        QTest::newRow("Wort mit Ziffern") << QStringLiteral("1und1 Telecom") << QStringLiteral("telecom");
        QTest::newRow("Akzent") << QStringLiteral("Café Léon") << QStringLiteral("cafe leon");
        QTest::newRow("ß") << QStringLiteral("Straßenbahn") << QStringLiteral("strassenbahn");
        QTest::newRow("Zahlungsdienst") << QStringLiteral("SumUp *Eiscafe Venezia") << QStringLiteral("eiscafe venezia");
        QTest::newRow("nur Ziffern") << QStringLiteral("4711") << QString();
        // clang-format on
    }
    // clang-format on

    void normalisesPayeeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, normal);
        QCOMPARE(NormalerEmpfaengerName(name), normal);
    }

    // A rule comes before what the book learned, which comes before nothing.
    // clang-format off
    void proposesRuleThenLearnedThenNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zweck");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("herkunft");
        QTest::addColumn<QString>("empfaenger");
        QTest::addColumn<QString>("kategorie");
        QTest::addColumn<QString>("gegenkonto");
        QTest::addColumn<double>("sicherheit");
        // clang-format off
        QTest::newRow("Regel vor Gelerntem") << QStringLiteral("EDEKA SAGT DANKE 77") << QStringLiteral("Geschenk Oma") << QString() << QStringLiteral("regel") << QStringLiteral("Edeka") << QStringLiteral("Geschenke") << QString() << 1.0;
        QTest::newRow("Regel setzt Gegenkonto") << QStringLiteral("Max Mustermann") << QStringLiteral("Sparen") << QStringLiteral("DE48 4005 0150 2504 1183 12") << QStringLiteral("regel") << QString() << QString() << QStringLiteral("Sparbuch") << 1.0;
        QTest::newRow("gelernt über den Namen") << QStringLiteral("EDEKA SAGT DANKE 5678//Muenster/DE") << QStringLiteral("Kartenzahlung") << QString() << QStringLiteral("gelernt") << QStringLiteral("Edeka") << QStringLiteral("Lebensmittel:Supermarkt") << QString() << 0.8;
        QTest::newRow("gelernt über Wörter") << QStringLiteral("Stadtwerke Bielefeld") << QStringLiteral("Abschlag Strom 01/2025") << QString() << QStringLiteral("gelernt") << QString() << QStringLiteral("Wohnen:Strom") << QString() << -1.0;
        QTest::newRow("Name mehrdeutig") << QStringLiteral("AMAZON") << QStringLiteral("Bestellung") << QString() << QStringLiteral("keine") << QStringLiteral("Amazon") << QString() << QString() << 0.0;
        QTest::newRow("nichts Bekanntes") << QStringLiteral("Unbekannt AG") << QStringLiteral("xyz 123") << QString() << QStringLiteral("keine") << QString() << QString() << QString() << 0.0;
        // clang-format on
    }
    // clang-format on

    void proposesRuleThenLearnedThenNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, zweck);
        QFETCH(QString, iban);
        QFETCH(QString, herkunft);
        QFETCH(QString, empfaenger);
        QFETCH(QString, kategorie);
        QFETCH(QString, gegenkonto);
        QFETCH(double, sicherheit);
        const TVorschlaege vorschlaege(*f.welt, f.welt->Zuordnungsregeln());
        TRegelPosten p;
        p.Empfaenger = name;
        p.Verwendungszweck = zweck;
        p.IBAN = iban;
        p.Betrag = ModelFixture::betrag("-25");
        const TVorschlag v = vorschlaege.Vorschlag(p);
        const char *const herkuenfte[] = {"keine", "regel", "gelernt"};
        QCOMPARE(QString::fromLatin1(herkuenfte[int(v.Herkunft)]), herkunft);
        QCOMPARE(v.Empfaenger, empfaenger);
        QCOMPARE(v.Unterkategorie.isEmpty() ? v.Kategorie : v.Kategorie + u':' + v.Unterkategorie, kategorie);
        QCOMPARE(v.Gegenkonto ? v.Gegenkonto->Name() : QString(), gegenkonto);
        if (sicherheit >= 0)
            QCOMPARE(v.Sicherheit, sicherheit);
        else
            QVERIFY2(v.Sicherheit >= MindestSicherheit && v.Sicherheit < 1, qPrintable(QString::number(v.Sicherheit)));
    }

    // Incomings and outgoings of a payee are learned apart.
    void theDirectionCounts()
    {
        lerne("Edeka", "Pfand", "2", "Erstattungen");
        lerne("Edeka", "Pfand", "3", "Erstattungen");
        const TGelerntesWissen wissen(*f.welt);
        TRegelPosten p;
        p.Empfaenger = QStringLiteral("EDEKA");
        p.Betrag = ModelFixture::betrag("1.5");
        QCOMPARE(wissen.Vorschlag(p).Kategorie, QStringLiteral("Erstattungen"));
        p.Betrag = ModelFixture::betrag("-1.5");
        QCOMPARE(wissen.Vorschlag(p).Kategorie, QStringLiteral("Lebensmittel"));
    }

    // Bookings from the given day on are not learned from.
    void learnsOnlyBeforeTheGivenDay()
    {
        TRegelPosten p;
        p.Empfaenger = QStringLiteral("Edeka");
        p.Betrag = ModelFixture::betrag("-5");
        QCOMPARE(TGelerntesWissen(*f.welt, f.datum(2024, 5, 2)).Vorschlag(p).Kategorie, QStringLiteral("Lebensmittel"));
        const TVorschlag nichts = TGelerntesWissen(*f.welt, f.datum(2024, 5, 1)).Vorschlag(p);
        QCOMPARE(nichts.Herkunft, THerkunft::Keine);
        QCOMPARE(nichts.Empfaenger, QString());
    }
};

QTEST_GUILESS_MAIN(TestVorschlag)
#include "tst_vorschlag.moc"
