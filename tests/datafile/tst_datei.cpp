#include "datafile/Bzip2U.h"
#include "datafile/DokumentGrenze.h"
#include "datafile/DokumentVorab.h"
#include "support/DocumentHelpers.h"
#include "support/ModelFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <future>
#include <sys/resource.h>

class TestDatei : public QObject
{
    Q_OBJECT
    ModelFixture f;
    QTemporaryDir dir;
    QString password;
    bool confirmPassword = true;
    int passwordRequests = 0;
    int questions = 0;

    QString path(const QString &name) const { return dir.filePath(name); }

    void setUpWorld()
    {
        f.setUp();
        f.welt->SetXMLFormatSettings(TFormatSettings::german());
        passwordRequests = 0;
        questions = 0;
        f.welt->SetOnRequestPasswort([this](TWelt *, TPasswortModus modus, QString &p, bool &changed) {
            QCOMPARE(modus, pmAbfragen);
            ++passwordRequests;
            if (confirmPassword) {
                p = password;
                changed = true;
            }
        });
        f.welt->SetOnLoadQuestion([this](TWelt *, const QString &, bool &ok) {
            ++questions;
            ok = true;
        });
    }

    void fillWorld()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKonto *spar = f.konto(QStringLiteral("Spar"));
        for (int i = 0; i < 50; ++i)
            f.buche(giro, f.datum(2024, 1, 1 + i % 28), "-12.34", btAusEingang,
                    QStringLiteral("Händler %1").arg(i % 7));
        f.umbuchung(giro, spar, f.datum(2024, 2, 1), "-100");
    }

    QByteArray documentOf(const QString &file)
    {
        const QByteArray bytes = fileBytes(file);
        return Bzip2Decompress(QByteArrayView(bytes).sliced(16), DokumentGrenze::Groesse());
    }

private Q_SLOTS:
    void initTestCase()
    {
        ModelFixture::pinGermanLocale();
        QVERIFY(dir.isValid());
    }
    void init()
    {
        password.clear();
        confirmPassword = true;
        setUpWorld();
    }
    void cleanup() { f.tearDown(); }

    void compressedWithoutPassword()
    {
        fillWorld();
        const QByteArray document = writeDocument(*f.welt);
        f.welt->SetChanged(true);
        f.welt->Save(path("klar.vusk"), ffCompressed);
        QVERIFY(!f.welt->Changed());
        QCOMPARE(f.welt->LastFileFormat(), ffCompressed);
        const QByteArray bytes = fileBytes(path("klar.vusk"));
        QCOMPARE(bytes.left(16), QByteArray("ZZ\x0c\x00VUSK\x01\x04\x00"
                                            "a\x00\x00\x00\x01",
                                            16));
        QVERIFY(bytes.mid(16, 3) == "BZh");
        QCOMPARE(documentOf(path("klar.vusk")), document);

        setUpWorld();
        QVERIFY(f.welt->Load(path("klar.vusk")));
        QCOMPARE(passwordRequests, 0);
        QCOMPARE(f.welt->LastFileFormat(), ffCompressed);
        QCOMPARE(f.welt->Buchungen().Count(), 52);
        QVERIFY(!f.welt->Changed());
        QCOMPARE(writeDocument(*f.welt), document);
    }

    // clang-format off
    void readAheadGivesTheSameWorld_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("geparst");
        QTest::newRow("container") << int(ffCompressed) << QString() << true;
        QTest::newRow("plain XML") << int(ffPureXML) << QString() << true;
        QTest::newRow("encrypted: only the bytes, the password is asked as always") << int(ffCompressed) << QStringLiteral("Geheim123") << false;
    }
    // clang-format on

    // The start file read and parsed on another thread loads into the world it would without.
    void readAheadGivesTheSameWorld()
    {
        QFETCH(int, format);
        QFETCH(QString, passwort);
        QFETCH(bool, geparst);
        fillWorld();
        const QByteArray document = writeDocument(*f.welt);
        f.welt->SetPasswort(passwort);
        f.welt->Save(path("vorab.vusk"), TFileFormat(format));
        password = passwort;
        const auto vorab = std::async(std::launch::async, DokumentVorablesen, path("vorab.vusk")).get();
        QVERIFY(vorab);
        QCOMPARE(bool(vorab->Baum), geparst);

        setUpWorld();
        QVERIFY(f.welt->Load(path("vorab.vusk"), vorab));
        QCOMPARE(passwordRequests, passwort.isEmpty() ? 0 : 1);
        if (format == ffCompressed)
            QCOMPARE(f.welt->LastFileFormat(), ffCompressed);
        QCOMPARE(f.welt->Buchungen().Count(), 52);
        QVERIFY(!f.welt->Changed());
        QCOMPARE(writeDocument(*f.welt), document);
    }

    void readAheadOfAChangedOrBrokenFileIsNotUsed()
    {
        fillWorld();
        f.welt->Save(path("alt.vusk"), ffCompressed);
        const auto vorab = DokumentVorablesen(path("alt.vusk"));
        QVERIFY(vorab && vorab->Baum);
        // Saved again after the read-ahead: the load takes what the file holds now.
        f.buche(f.welt->Kontos().Items(0), f.datum(2024, 3, 1), "-1.00", btAusEingang, QStringLiteral("Neu"));
        f.welt->Save(path("alt.vusk"), ffCompressed);
        setUpWorld();
        QVERIFY(f.welt->Load(path("alt.vusk"), vorab));
        QCOMPARE(f.welt->Buchungen().Count(), 53);

        // Changed to the same size after the read-ahead: the bytes decide.
        f.welt->Save(path("gleich.xml"), ffPureXML);
        const auto gleichGross = DokumentVorablesen(path("gleich.xml"));
        QVERIFY(gleichGross && gleichGross->Baum);
        QByteArray text = fileBytes(path("gleich.xml"));
        QVERIFY(text.contains("\"Neu\""));
        writeFile(path("gleich.xml"), text.replace("\"Neu\"", "\"Alt\""));
        setUpWorld();
        QVERIFY(f.welt->Load(path("gleich.xml"), gleichGross));
        QVERIFY(f.welt->Empfaengers().Find(QStringLiteral("Alt")));
        QVERIFY(!f.welt->Empfaengers().Find(QStringLiteral("Neu")));

        // A cut container: the read-ahead gives up and the load says what it says without it.
        QByteArray bytes = fileBytes(path("alt.vusk"));
        bytes.chop(40);
        writeFile(path("kaputt.vusk"), bytes);
        const auto kaputt = DokumentVorablesen(path("kaputt.vusk"));
        QVERIFY(kaputt && !kaputt->Baum);
        const auto meldung = [&](const std::shared_ptr<const TDokumentVorab> &v) {
            try {
                f.welt->Load(path("kaputt.vusk"), v);
            } catch (const EVuskError &e) {
                return e.message();
            }
            return QString();
        };
        const QString ohne = meldung(nullptr);
        QVERIFY(!ohne.isEmpty());
        QCOMPARE(meldung(kaputt), ohne);
        QVERIFY(!DokumentVorablesen(path("fehlt.vusk")));
    }

    void encryptedRoundTripAndWrongPassword()
    {
        fillWorld();
        f.welt->SetPasswort(QStringLiteral("Geheim123"));
        f.welt->Save(path("geheim.vusk"), ffCompressed);
        const QByteArray bytes = fileBytes(path("geheim.vusk"));
        QCOMPARE(bytes[14], char(2));
        QVERIFY(!bytes.contains("Händler"));
        QVERIFY(!bytes.contains("Geheim123"));

        setUpWorld();
        TKonto *vorher = f.konto(QStringLiteral("Vorher"));
        password = QStringLiteral("falsch");
        QVERIFY_THROWS_EXCEPTION(EPasswort, f.welt->Load(path("geheim.vusk")));
        QCOMPARE(f.welt->Kontos().Count(), 1);
        QCOMPARE(f.welt->Kontos().Items(0), vorher);

        confirmPassword = false;
        QVERIFY_THROWS_EXCEPTION(ENoPasswort, f.welt->Load(path("geheim.vusk")));
        QCOMPARE(f.welt->Kontos().Count(), 1);

        confirmPassword = true;
        password = QStringLiteral("Geheim123");
        QVERIFY(f.welt->Load(path("geheim.vusk")));
        QCOMPARE(f.welt->Buchungen().Count(), 52);
        QVERIFY(f.welt->PasswortGesetzt());
        QCOMPARE(f.welt->Passwort(), QStringLiteral("Geheim123"));

        // Without anyone to ask, an encrypted file does not open.
        f.welt->SetOnRequestPasswort(nullptr);
        QVERIFY_THROWS_EXCEPTION(EPasswort, f.welt->Load(path("geheim.vusk")));
    }

    void plainSaveIgnoresThePassword()
    {
        fillWorld();
        f.welt->SetPasswort(QStringLiteral("x"));
        f.welt->Save(path("plain.vusk"), ffPureXML);
        QVERIFY(fileBytes(path("plain.vusk")).startsWith("<?xml"));
        setUpWorld();
        QVERIFY(f.welt->Load(path("plain.vusk")));
        QCOMPARE(f.welt->LastFileFormat(), ffNone);
        QVERIFY(!f.welt->PasswortGesetzt());
    }

    void savingKeepsOneBackup()
    {
        const QString file = path("bak.vusk");
        QFile::remove(file + ".bak");
        f.konto(QStringLiteral("Erste"));
        f.welt->Save(file, ffPureXML);
        QVERIFY(!QFile::exists(file + ".bak"));
        const QByteArray first = fileBytes(file);
        f.konto(QStringLiteral("Zweite"));
        f.welt->Save(file, ffPureXML);
        QCOMPARE(fileBytes(file + ".bak"), first);
        const QByteArray second = fileBytes(file);
        f.konto(QStringLiteral("Dritte"));
        f.welt->Save(file, ffCompressed);
        QCOMPARE(fileBytes(file + ".bak"), second);
        QVERIFY(fileBytes(file).startsWith("ZZ"));
    }

    void aFailedSaveLeavesTheOldFileAndTheChangedMark()
    {
        const QString file = path("voll.vusk");
        f.konto(QStringLiteral("Alt"));
        f.welt->Save(file, ffPureXML);
        const QByteArray old = fileBytes(file);
        fillWorld();
        QVERIFY(f.welt->Changed());

        // Writing beyond a file size limit fails like a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous;
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = 2000;
        setrlimit(RLIMIT_FSIZE, &limit);
        QString message;
        try {
            f.welt->Save(file, ffPureXML);
        } catch (const EVuskError &e) {
            message = e.message();
        }
        setrlimit(RLIMIT_FSIZE, &previous);

        QCOMPARE(message,
                 QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\rDer Speicherplatz reicht nicht aus.")
                     .arg(file));
        QCOMPARE(fileBytes(file), old);
        QVERIFY(f.welt->Changed());
        // No backup of an unchanged file and no half-written file are left behind.
        QCOMPARE(QDir(dir.path()).entryList(QStringList{"*voll.vusk*"}, QDir::Files | QDir::Hidden),
                 QStringList{"voll.vusk"});
    }

    void saveIntoAMissingFolderFails()
    {
        f.konto(QStringLiteral("A"));
        QVERIFY_THROWS_EXCEPTION(EVuskError, f.welt->Save(path("fehlt/x.vusk"), ffCompressed));
        QVERIFY(f.welt->Changed());
    }

    // clang-format off
    void headerVersionAsksTheOlderVersionQuestion_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("expectedQuestions");
        QTest::newRow("1.2.1 is older") << 2 << 1 << 1;
        QTest::newRow("1.3.0 is not") << 3 << 0 << 0;
    }
    // clang-format on

    void headerVersionAsksTheOlderVersionQuestion()
    {
        QFETCH(int, minor);
        QFETCH(int, release);
        QFETCH(int, expectedQuestions);
        fillWorld();
        f.welt->Save(path("alt.vusk"), ffCompressed);
        QByteArray bytes = fileBytes(path("alt.vusk"));
        bytes[9] = char(minor);
        bytes[10] = char(release);
        bytes[11] = 0;
        writeFile(path("alt.vusk"), bytes);
        setUpWorld();
        QVERIFY(f.welt->Load(path("alt.vusk")));
        QCOMPARE(questions, expectedQuestions);
    }

    // clang-format off
    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // empty: Load answers false
        QByteArray header("ZZ\x0c\x00VUSK\x01\x04\x00"
                          "a\x00\x00\x00\x01",
                          16);
        QTest::newRow("byte-order mark before XML") << QByteArray("\xEF\xBB\xBF<Welt/>") << QString();
        QTest::newRow("blank before XML") << QByteArray(" <Welt/>") << QString();
        QTest::newRow("foreign mark") << QByteArray("PK\x03\x04rest") << QString();
        QTest::newRow("header size not 12") << QByteArray("ZZ\x0d\x00VUSK", 8) << QString();
        QTest::newRow("wrong magic") << QByteArray("ZZ\x0c\x00VUSX\x01\x04\x00" "a\x00\x00\x00\x01", 16) << QStringLiteral("Diese Datei kann nicht gelesen werden!\r(Falscher Header)");
        QByteArray unknownCipher = header;
        unknownCipher[14] = 7;
        QTest::newRow("unknown encryption") << unknownCipher << QStringLiteral("Dieses Verschlüsselungs-Format kann nicht gelesen werden!\r(7)");
        QByteArray unknownCompression = header;
        unknownCompression[15] = 5;
        QTest::newRow("unknown compression") << unknownCompression << QStringLiteral("Dieses Komprimierungs-Format kann nicht gelesen werden!\r(5)");
        QTest::newRow("not bzip2") << QByteArray(header + "nonsense") << QStringLiteral("BZ_DATA_ERROR_MAGIC");
        QTest::newRow("corrupt bzip2") << QByteArray(header + "BZh11AY&SY\x01\x02\x03\x04\x05\x06\x07\x08\x09") << QStringLiteral("BZ_DATA_ERROR");
        QTest::newRow("empty document") << QByteArray(header + QByteArray::fromHex("425a683917724538509000000000")) << QStringLiteral("Diese Datei kann nicht gelesen werden!\r(Keine Daten)");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("Diese Datei kann nicht gelesen werden!\r(Die Datei ist unvollständig)");
    }
    // clang-format on

    void unreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        writeFile(path("kaputt.vusk"), bytes);
        f.konto(QStringLiteral("Bleibt"));
        try {
            const bool loaded = f.welt->Load(path("kaputt.vusk"));
            QVERIFY2(message.isEmpty(), "no error");
            QVERIFY(!loaded);
            QCOMPARE(f.welt->Kontos().Count(), 1);
        } catch (const EVuskError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(fileBytes(path("kaputt.vusk")), bytes);
    }

    void truncatedAtEveryBoundaryNeverCrashes()
    {
        fillWorld();
        f.welt->SetPasswort(QStringLiteral("pw"));
        f.welt->Save(path("ganz.vusk"), ffCompressed);
        const QByteArray whole = fileBytes(path("ganz.vusk"));
        password = QStringLiteral("pw");
        for (int length : {1, 2, 3, 4, 8, 14, 15, 16, 17, 40, 48, 49, 52, 60, 68, int(whole.size()) - 1}) {
            writeFile(path("kurz.vusk"), whole.left(length));
            try {
                QVERIFY(!f.welt->Load(path("kurz.vusk")));
            } catch (const EVuskError &) {
            }
        }
        f.welt->SetPasswort(QString());
        f.welt->Save(path("ganz.vusk"), ffCompressed);
        const QByteArray plain = fileBytes(path("ganz.vusk"));
        for (int length : {17, 20, int(plain.size()) / 2, int(plain.size()) - 1}) {
            writeFile(path("kurz.vusk"), plain.left(length));
            try {
                QVERIFY(!f.welt->Load(path("kurz.vusk")));
            } catch (const EVuskError &) {
            }
        }
    }

    void missingFileOrName()
    {
        QVERIFY(!f.welt->Load(QString()));
        QVERIFY(!f.welt->Load(path("gibtesnicht.vusk")));
        f.welt->Save(QString(), ffCompressed);
    }
};

QTEST_GUILESS_MAIN(TestDatei)
#include "tst_datei.moc"
