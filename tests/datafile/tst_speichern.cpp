// Saving when the file system fails: full disk, no backup possible, a save killed before its
// rename, a failing rename; and data files that would expand beyond any household.

#include "datafile/Bzip2U.h"
#include "datafile/DateiZugriff.h"
#include "datafile/SpeicherDatei.h"
#include "support/DocumentHelpers.h"
#include "support/ModelFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fails the chosen call with the chosen error, or ends the process there as a crash would.
class FaultLayer : public TDateiZugriff
{
public:
    enum Step { None, Write, FileSync, Link, Rename, Kill };
    Step failAt = None;
    int error = EIO;
    int folderSyncs = 0;

    ssize_t write(int fd, const char *data, size_t size) override
    {
        if (failAt == Write)
            return fail();
        return TDateiZugriff::write(fd, data, size);
    }
    int fsync(int fd) override
    {
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
            ++folderSyncs;
        else if (failAt == FileSync)
            return fail();
        return TDateiZugriff::fsync(fd);
    }
    int link(const char *from, const char *to) override
    {
        return failAt == Link ? fail() : TDateiZugriff::link(from, to);
    }
    int rename(const char *from, const char *to) override
    {
        if (failAt == Kill)
            ::_exit(0);
        return failAt == Rename ? fail() : TDateiZugriff::rename(from, to);
    }

private:
    int fail() const
    {
        errno = error;
        return -1;
    }
};

} // namespace

class TestSpeichern : public QObject
{
    Q_OBJECT
    ModelFixture f;
    QTemporaryDir dir;
    FaultLayer layer;
    QStringList warnings;

    QString path(const QString &name) const { return dir.filePath(name); }

    QStringList filesInFolder() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A saved file with one account, then a second account that the next save should write.
    QByteArray savedOnce(const QString &file)
    {
        f.konto(QStringLiteral("Alt"));
        f.welt->Save(file, ffPureXML);
        f.konto(QStringLiteral("Neu"));
        return fileBytes(file);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ModelFixture::pinGermanLocale();
        QVERIFY(dir.isValid());
    }
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        f.setUp();
        f.welt->SetXMLFormatSettings(TFormatSettings::german());
        warnings.clear();
        f.welt->SetOnWarnung([this](const QString &text) { warnings << text; });
        layer = FaultLayer();
        TDateiZugriff::setCurrent(&layer);
    }
    void cleanup()
    {
        TDateiZugriff::setCurrent(nullptr);
        f.tearDown();
    }

    void failedStepsKeepTheOldFileAndSayWhy_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full while writing")
            << int(FaultLayer::Write) << ENOSPC << QStringLiteral("Der Speicherplatz reicht nicht aus.");
        QTest::newRow("quota while syncing")
            << int(FaultLayer::FileSync) << EDQUOT << QStringLiteral("Der Speicherplatz reicht nicht aus.");
        QTest::newRow("i/o error while writing")
            << int(FaultLayer::Write) << EIO << QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
        QTest::newRow("rename refused") << int(FaultLayer::Rename) << EACCES
                                        << QStringLiteral("Es fehlt die Berechtigung.");
    }

    void failedStepsKeepTheOldFileAndSayWhy()
    {
        QFETCH(int, step);
        QFETCH(int, error);
        QFETCH(QString, reason);
        const QString file = path("haushalt.vusk");
        const QByteArray old = savedOnce(file);
        layer.failAt = FaultLayer::Step(step);
        layer.error = error;
        try {
            f.welt->Save(file, ffCompressed);
            QFAIL("the save did not fail");
        } catch (const ESpeicherFehler &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\r%2").arg(file, reason));
        }
        QCOMPARE(fileBytes(file), old);
        QVERIFY(f.welt->Changed());
        QStringList expected{QStringLiteral("haushalt.vusk")};
        if (step == FaultLayer::Rename)
            expected << QStringLiteral("haushalt.vusk.bak");
        QCOMPARE(filesInFolder(), expected);
    }

    void aBackupThatCannotBeMadeIsReportedAndTheSaveGoesThrough()
    {
        const QString file = path("haushalt.vusk");
        savedOnce(file);
        QVERIFY(QDir().mkdir(file + ".bak"));
        f.welt->Save(file, ffPureXML);
        QCOMPARE(warnings,
                 QStringList{QStringLiteral("Die Sicherungskopie %1.bak konnte nicht angelegt werden.").arg(file)});
        QVERIFY(fileBytes(file).contains("Name=\"Neu\""));
        QVERIFY(!f.welt->Changed());
    }

    void withoutLinksTheBackupIsACopy()
    {
        const QString file = path("haushalt.vusk");
        const QByteArray old = savedOnce(file);
        layer.failAt = FaultLayer::Link;
        layer.error = EXDEV;
        f.welt->Save(file, ffPureXML);
        QCOMPARE(fileBytes(file + ".bak"), old);
        QVERIFY(warnings.isEmpty());
    }

    void theFolderIsSyncedAfterTheRename()
    {
        f.konto(QStringLiteral("A"));
        f.welt->Save(path("haushalt.vusk"), ffCompressed);
        QCOMPARE(layer.folderSyncs, 1);
    }

    void theTemporaryFileOfAKilledSaveIsRemovedByTheNextSave()
    {
        const QString file = path("haushalt.vusk");
        const QByteArray old = savedOnce(file);
        const pid_t child = ::fork();
        if (child == 0) {
            layer.failAt = FaultLayer::Kill;
            f.welt->Save(file, ffPureXML);
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(fileBytes(file), old);
        QStringList left = filesInFolder();
        QCOMPARE(left.size(), 3);
        const QString temporary = left.takeFirst();
        QVERIFY2(TSpeicherDatei::IsTemporaryName(file, temporary), qPrintable(temporary));
        QVERIFY(fileBytes(path(temporary)).contains("Name=\"Neu\""));

        // A save still running elsewhere has a temporary file newer than the data file.
        const QString running = path(QStringLiteral(".haushalt.vusk.tmp-lauft1"));
        writeFile(running, "?");
        QFile laufend(running);
        QVERIFY(laufend.open(QIODevice::ReadWrite));
        QVERIFY(laufend.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        laufend.close();
        // Another data file's temporary file is no business of this one.
        writeFile(path(".anders.vusk.tmp-abcdef"), "?");

        f.welt->Save(file, ffPureXML);
        QCOMPARE(filesInFolder(), (QStringList{".anders.vusk.tmp-abcdef", ".haushalt.vusk.tmp-lauft1", "haushalt.vusk",
                                               "haushalt.vusk.bak"}));
    }

    void temporaryNamesAreRecognised_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("temporary");
        QTest::newRow("own") << ".h.vusk.tmp-a1B2c3" << true;
        QTest::newRow("other file") << ".g.vusk.tmp-a1B2c3" << false;
        QTest::newRow("not hidden") << "h.vusk.tmp-a1B2c3" << false;
        QTest::newRow("too short") << ".h.vusk.tmp-a1B2c" << false;
        QTest::newRow("backup") << "h.vusk.bak" << false;
    }

    void temporaryNamesAreRecognised()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, temporary);
        QCOMPARE(TSpeicherDatei::IsTemporaryName(QStringLiteral("/daten/h.vusk"), candidate), temporary);
    }

    // Zeros compress best of all: a few hundred bytes that would expand to a gigabyte.
    void decompressionBombsAreRefused_data()
    {
        QTest::addColumn<int>("streams");
        QTest::addColumn<int>("megabytesEach");
        QTest::newRow("one stream of 64 MiB") << 1 << 64;
        QTest::newRow("sixteen streams of 64 MiB, 1 GiB in all") << 16 << 64;
    }

    void decompressionBombsAreRefused()
    {
        QFETCH(int, streams);
        QFETCH(int, megabytesEach);
        TBufferSink stream;
        {
            TBzip2Sink bzip(stream);
            const QByteArray zeros(1 << 20, '\0');
            for (int i = 0; i < megabytesEach; ++i)
                bzip.write(zeros.constData(), size_t(zeros.size()));
            bzip.finish();
        }
        QByteArray file("ZZ\x0c\x00VUSK\x01\x04\x00"
                        "a\x00\x00\x00\x01",
                        16);
        for (int i = 0; i < streams; ++i)
            file += stream.buffer();
        QVERIFY2(file.size() < 16 * 1024, qPrintable(QString::number(file.size())));
        writeFile(path("bombe.vusk"), file);
        QVERIFY_THROWS_EXCEPTION(EBzip2Error, f.welt->Load(path("bombe.vusk")));
    }
};

QTEST_GUILESS_MAIN(TestSpeichern)
#include "tst_speichern.moc"
