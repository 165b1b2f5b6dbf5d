#include "model/ZuordnungsRegelnU.h"
#include "support/UiFixture.h"
#include "ui/dataframe/DataFrameControllerU.h"
#include "ui/kategorien/ZuordnungsRegelnFormU.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The rule editor "Zuordnungsregeln": new, changed, moved and deleted rules go into the world;
// a rule the program cannot use is refused with its reason.
class TestZuordnungsRegelnForm : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    std::unique_ptr<TZuordnungsRegelnForm> form;

    template<class T = QLineEdit>
    T *control(const char *name) const
    {
        T *c = form->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    void klicke(const char *name, QList<MessageBox::Answer> antworten = {}) const
    {
        if (!antworten.isEmpty())
            MessageBox::setNextAnswers(antworten);
        auto *action = control<QAction>(name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }

    QStringList zeilen() const
    {
        QStringList texte;
        auto *liste = control<QTreeWidget>("ListView");
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            texte << liste->topLevelItem(i)->text(0);
        return texte;
    }

    QString aktuelleZeile() const { return control<QTreeWidget>("ListView")->currentItem()->text(0); }

    void oeffne(const TZuordnungsRegel *vorlage = nullptr)
    {
        form = std::make_unique<TZuordnungsRegelnForm>(*fixture.welt, nullptr, vorlage);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void regel(const QString &text, const QString &kategorie)
    {
        TZuordnungsRegel r;
        r.Text = text;
        r.Kategorie = kategorie;
        QCOMPARE(fixture.welt->Zuordnungsregeln().Add(r), QString());
    }

    static QString bildDatei(const QString &name)
    {
        const QString ordner = QDir::temp().filePath(QStringLiteral("vusk-auszug"));
        QDir().mkpath(ordner);
        return QDir(ordner).filePath(name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }

    void init()
    {
        fixture.setUp();
        fixture.beispielWelt();
    }

    void cleanup()
    {
        form.reset();
        fixture.tearDown();
    }

    void aNewRuleGoesIntoTheWorld()
    {
        oeffne();
        klicke("btnNeu");
        control<QComboBox>("cbVergleich")->setCurrentIndex(int(TRegelVergleich::Muster));
        control("edText")->setText(QStringLiteral("^EDEKA"));
        control("edEmpfaenger")->setText(QStringLiteral("EDEKA"));
        control("edKategorie")->setText(QStringLiteral("Lebensmittel"));
        klicke("btnSpeichern");
        QCOMPARE(form->controller().State(), dfsView);
        QCOMPARE(zeilen(), QStringList{QStringLiteral("1. Wenn Empfänger passt auf \"^EDEKA\"\n     → Empfänger "
                                                      "\"EDEKA\", Kategorie \"Lebensmittel\"")});
        QCOMPARE(fixture.welt->Zuordnungsregeln().Count(), 1);
        QVERIFY(fixture.welt->Changed());
        QVERIFY(form->grab().save(bildDatei(QStringLiteral("zuordnungsregeln"))));
    }

    // clang-format off
    void refusesARuleWithItsReason_data()
    {
        QTest::addColumn<int>("feld");
        QTest::addColumn<int>("vergleich");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("grund");
        QTest::newRow("ungültiger Ausdruck") << int(TRegelFeld::Empfaenger) << int(TRegelVergleich::Muster) << "EDEKA(" << "" << "Der reguläre Ausdruck ist ungültig: missing closing parenthesis (Stelle 7).";
        QTest::newRow("langsamer Ausdruck") << int(TRegelFeld::Verwendungszweck) << int(TRegelVergleich::Muster) << "(a+)+$" << "" << "Der reguläre Ausdruck wiederholt eine Gruppe, die selbst eine Wiederholung oder Alternative enthält; solche Ausdrücke können sehr lange rechnen.";
        QTest::newRow("Betrag keine Zahl") << int(TRegelFeld::Betrag) << int(TRegelVergleich::Bereich) << "" << "zehn" << "\"zehn\" ist kein gültiger Betrag.";
    }
    // clang-format on

    void refusesARuleWithItsReason()
    {
        QFETCH(int, feld);
        QFETCH(int, vergleich);
        QFETCH(QString, text);
        QFETCH(QString, von);
        QFETCH(QString, grund);
        oeffne();
        klicke("btnNeu");
        control<QComboBox>("cbFeld")->setCurrentIndex(feld);
        control<QComboBox>("cbVergleich")->setCurrentIndex(vergleich);
        control("edText")->setText(text);
        control("edVon")->setText(von);
        control("edBis")->setText(QStringLiteral("10"));
        control("edKategorie")->setText(QStringLiteral("Lebensmittel"));
        klicke("btnSpeichern");
        QCOMPARE(fixture.shownTexts(), QStringList{QStringLiteral("Prüfung der Daten fehlgeschlagen!")});
        QCOMPARE(control<QLabel>("lGrund")->text(), grund);
        QCOMPARE(form->controller().State(), dfsNew);
        QCOMPARE(fixture.welt->Zuordnungsregeln().Count(), 0);
        QVERIFY(!fixture.welt->Changed());
    }

    void theOrderIsChangedAndKept()
    {
        regel(QStringLiteral("A"), QStringLiteral("Eins"));
        regel(QStringLiteral("B"), QStringLiteral("Zwei"));
        fixture.welt->SetChanged(false);
        oeffne();
        QCOMPARE(aktuelleZeile(), QStringLiteral("1. Wenn Empfänger enthält \"A\"\n     → Kategorie \"Eins\""));
        QVERIFY(!control<QPushButton>("btHoch")->isEnabled());
        QTest::mouseClick(control<QPushButton>("btRunter"), Qt::LeftButton);
        QCOMPARE(zeilen(), (QStringList{QStringLiteral("1. Wenn Empfänger enthält \"B\"\n     → Kategorie \"Zwei\""),
                                        QStringLiteral("2. Wenn Empfänger enthält \"A\"\n     → Kategorie \"Eins\"")}));
        QCOMPARE(aktuelleZeile(), QStringLiteral("2. Wenn Empfänger enthält \"A\"\n     → Kategorie \"Eins\""));
        QCOMPARE(fixture.welt->Zuordnungsregeln().Items(0).Text, QStringLiteral("B"));
        QVERIFY(fixture.welt->Changed());

        // Changed in place: the caption follows.
        klicke("btnAendern");
        control("edKategorie")->setText(QStringLiteral("Drei"));
        klicke("btnSpeichern");
        QCOMPARE(aktuelleZeile(), QStringLiteral("2. Wenn Empfänger enthält \"A\"\n     → Kategorie \"Drei\""));
        klicke("btnLoeschen", {MessageBox::Ja});
        QCOMPARE(zeilen(), QStringList{QStringLiteral("1. Wenn Empfänger enthält \"B\"\n     → Kategorie \"Zwei\"")});
        QCOMPARE(fixture.welt->Zuordnungsregeln().Count(), 1);
    }

    // From a row of "Auszug übernehmen": a new rule already filled in.
    void opensOnANewRuleFromARow()
    {
        TZuordnungsRegel vorlage;
        vorlage.Text = QStringLiteral("EDEKA SAGT DANKE");
        vorlage.Empfaenger = QStringLiteral("EDEKA");
        vorlage.Kategorie = QStringLiteral("Lebensmittel");
        vorlage.Gegenkonto = QStringLiteral("Sparbuch");
        oeffne(&vorlage);
        QCOMPARE(form->controller().State(), dfsNew);
        QCOMPARE(control("edText")->text(), QStringLiteral("EDEKA SAGT DANKE"));
        QCOMPARE(control<QComboBox>("cbGegenkonto")->currentText(), QStringLiteral("Sparbuch"));
        control("edText")->setText(QStringLiteral("EDEKA"));
        klicke("btnSpeichern");
        QCOMPARE(fixture.welt->Zuordnungsregeln().Items(0).Text, QStringLiteral("EDEKA"));
        QCOMPARE(fixture.welt->Zuordnungsregeln().Items(0).Gegenkonto, QStringLiteral("Sparbuch"));
        QVERIFY(form->grab().save(bildDatei(QStringLiteral("zuordnungsregel-neu"))));
    }
};

QTEST_MAIN(TestZuordnungsRegelnForm)
#include "tst_zuordnungsregelnform.moc"
