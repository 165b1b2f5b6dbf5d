#include "support/UiFixture.h"
#include "ui/VuskMainU.h"
#include "ui/kontobaum/KontoBaumPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// A new user's first session with the example household: start on it, save it under a new name,
// open that, set a password, import a bank file, export an account.
class TestRundgang : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    QTemporaryDir dir;

    static void befehl(TFormMain &form, const char *name) { form.findChild<QAction *>(QLatin1String(name))->trigger(); }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void ersteSitzung()
    {
        const QString beispiel = dir.filePath(QStringLiteral("Haushalt.vusk"));
        QVERIFY(QFile::copy(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt.vusk"), beispiel));
        TFormMain form(*fixture.welt, {QStringLiteral("/DATEI"), beispiel});
        form.FormActivate();
        QCOMPARE(form.FileName(), beispiel);
        QCOMPARE(fixture.welt->Kontos().Count(), 6);
        QVERIFY(form.kontoBaum().baum()->topLevelItem(0)->childCount() > 0);

        const QString kopie = dir.filePath(QStringLiteral("Meins"));
        FileDialog::setNextFileNames({kopie}, 1);
        MessageBox::setNextAnswers({MessageBox::Ja});
        befehl(form, "miSpeichernunter");
        QCOMPARE(form.FileName(), kopie + QStringLiteral(".vusk"));

        FileDialog::setNextFileNames({kopie + QStringLiteral(".vusk")});
        befehl(form, "miDateiOeffnen");
        QCOMPARE(fixture.welt->Kontos().Count(), 6);

        UiFixture::passwortEingeben(QStringLiteral("Sommer2024"));
        befehl(form, "miPasswortaendern");
        fixture.welt->Clear();
        UiFixture::passwortEingeben(QStringLiteral("Sommer2024"));
        QVERIFY(form.DateiLaden(false));
        QCOMPARE(fixture.welt->Kontos().Count(), 6);

        const QString qif = QStringLiteral(VUSK_REALWORLD_DATA "/qif/RechnungsPilot__targobank-duesseldorf.qif");
        if (QFileInfo::exists(qif)) {
            MessageBox::clearShown();
            FileDialog::setNextFileNames({qif}, 1);
            befehl(form, "miImportieren");
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().kind, MessageBox::Information);
        }

        const QString csv = dir.filePath(QStringLiteral("giro"));
        UiFixture::whenModal([csv](QDialog *dialog) {
            auto *konto = dialog->findChild<QComboBox *>(QStringLiteral("cbKonto"));
            konto->setCurrentIndex(konto->findText(QStringLiteral("Girokonto")));
            dialog->findChild<QLineEdit *>(QStringLiteral("edDateiName"))->setText(csv);
            dialog->findChild<QPushButton *>(QStringLiteral("btOk"))->click();
        });
        befehl(form, "miExportieren");
        QFile exportiert(csv + QStringLiteral(".csv"));
        QVERIFY(exportiert.open(QIODevice::ReadOnly));
        QVERIFY(exportiert.readAll().count("\r\n") > 100);

        MessageBox::setNextAnswers({MessageBox::Ja});
        form.show();
        QVERIFY(form.close());
        fixture.welt->Clear();
        UiFixture::passwortEingeben(QStringLiteral("Sommer2024"));
        QVERIFY(fixture.welt->Load(kopie + QStringLiteral(".vusk")));
        QCOMPARE(fixture.welt->Kontos().Count(), QFileInfo::exists(qif) ? 7 : 6);
    }
};

QTEST_MAIN(TestRundgang)
#include "tst_rundgang.moc"
