#include "support/DocumentHelpers.h"
#include "support/ModelFixture.h"

#include "model/ZuordnungsRegelnU.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Beispiel = QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt-xml.vusk");

// The rules as the document holds them.
const QByteArray RegelElement = "  <Zuordnungsregeln>\r\n"
                                "    <Regel Feld=\"Empfaenger\" Vergleich=\"muster\" Text=\"^EDEKA &amp; \\d+\" "
                                "Empfaenger=\"EDEKA\" Kategorie=\"Lebensmittel\" Unterkategorie=\"Supermarkt\"/>\r\n"
                                "    <Regel Feld=\"Betrag\" Vergleich=\"bereich\" Von=\"-1010,5\" Bis=\"-1000\" "
                                "Gegenkonto=\"Sparbuch\"/>\r\n"
                                "  </Zuordnungsregeln>\r\n";

void addRegeln(TWelt &welt)
{
    TZuordnungsRegel edeka;
    edeka.Vergleich = TRegelVergleich::Muster;
    edeka.Text = QStringLiteral("^EDEKA & \\d+");
    edeka.Empfaenger = QStringLiteral("EDEKA");
    edeka.Kategorie = QStringLiteral("Lebensmittel");
    edeka.Unterkategorie = QStringLiteral("Supermarkt");
    TZuordnungsRegel sparen;
    sparen.Feld = TRegelFeld::Betrag;
    sparen.Vergleich = TRegelVergleich::Bereich;
    sparen.Von = ModelFixture::betrag("-1010.5");
    sparen.Bis = ModelFixture::betrag("-1000");
    sparen.Gegenkonto = QStringLiteral("Sparbuch");
    QCOMPARE(welt.Zuordnungsregeln().Add(edeka, &welt.Kontos()), QString());
    QCOMPARE(welt.Zuordnungsregeln().Add(sparen, &welt.Kontos()), QString());
}

} // namespace

class TestRegelDokument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }

    // The rules are one more element at the end; every other byte stays as without them, and a
    // file without rules is written as before.
    void rulesAreOneOptionalElementAtTheEnd()
    {
        TWelt welt;
        QVERIFY(welt.Load(Beispiel));
        const QByteArray ohne = writeDocument(welt);
        QCOMPARE(ohne, fileBytes(Beispiel));
        addRegeln(welt);
        QVERIFY(welt.Changed());
        const QByteArray mit = writeDocument(welt);
        QVERIFY(!welt.Changed());
        QByteArray erwartet = ohne;
        erwartet.insert(erwartet.lastIndexOf("</Welt>"), RegelElement);
        QCOMPARE(mit, erwartet);

        QByteArray gelesen = mit;
        QVERIFY(welt.ReadFromXML(gelesen));
        QVERIFY(!welt.Changed());
        QTemporaryDir dir;
        TWelt vonDatei;
        QVERIFY(vonDatei.Load(newFile(dir, QStringLiteral("regeln.vusk"), mit)));
        QVERIFY(!vonDatei.Changed());
        QCOMPARE(vonDatei.Zuordnungsregeln().Count(), 2);
        QCOMPARE(welt.Zuordnungsregeln().Count(), 2);
        QCOMPARE(welt.Zuordnungsregeln().Items(1).Von, ModelFixture::betrag("-1010.5"));
        QCOMPARE(writeDocument(welt), mit);

        // Whatever the reader knew before is read as before: the element changes nothing else.
        TWelt ohneRegeln;
        QByteArray alt = ohne;
        QVERIFY(ohneRegeln.ReadFromXML(alt));
        QCOMPARE(ohneRegeln.Zuordnungsregeln().Count(), 0);
        QCOMPARE(ohneRegeln.Buchungen().Count(), welt.Buchungen().Count());
    }

    // clang-format off
    void aRuleTheProgramCannotUseEndsTheRead_data()
    {
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<QString>("meldung");
        // clang-format off
        QTest::newRow("unbekanntes Feld") << QByteArray("<Regel Feld=\"Farbe\" Vergleich=\"gleich\" Text=\"rot\" Kategorie=\"K\"/>") << QStringLiteral("Lese-Fehler in XML-Datei: Die Zuordnungsregel Nr. 1 vergleicht \"Farbe\" mit \"gleich\"; das kennt dieses Programm nicht.");
        QTest::newRow("ungültiger Ausdruck") << QByteArray("<Regel Feld=\"Empfaenger\" Vergleich=\"muster\" Text=\"(a+)+\" Kategorie=\"K\"/>") << QStringLiteral("Lese-Fehler in XML-Datei: Die Zuordnungsregel Nr. 1 ist ungültig: Der reguläre Ausdruck wiederholt eine Gruppe, die selbst eine Wiederholung oder Alternative enthält; solche Ausdrücke können sehr lange rechnen.");
        QTest::newRow("Bereich ohne Bis") << QByteArray("<Regel Feld=\"Betrag\" Vergleich=\"bereich\" Von=\"1\" Kategorie=\"K\"/>") << QStringLiteral("Lese-Fehler in XML-Datei: Im Element \"Regel\" fehlt das Attribut \"Bis\".");
        // clang-format on
    }
    // clang-format on

    void aRuleTheProgramCannotUseEndsTheRead()
    {
        QFETCH(QByteArray, regel);
        QFETCH(QString, meldung);
        TWelt welt;
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Welt Version=\"1.4.0a\">"
                                "<Zuordnungsregeln>"
                                + regel + "</Zuordnungsregeln></Welt>";
        try {
            readDocument(welt, text.constData());
            QFAIL("read");
        } catch (const EVuskError &e) {
            QCOMPARE(e.message(), meldung);
        }
    }
};

QTEST_GUILESS_MAIN(TestRegelDokument)
#include "tst_regeldokument.moc"
