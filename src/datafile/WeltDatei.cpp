// Loading and saving the data file: plain XML or the compressed, possibly encrypted container.

#include "WeltU.h"

#include "Bzip2U.h"
#include "ContainerKopf.h"
#include "DokumentGrenze.h"
#include "DokumentVorab.h"
#include "HashU.h"
#include "SpeicherDatei.h"
#include "core/GrosseSeiten.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using ContainerKopf::Magic;
using ContainerKopf::Mark;
constexpr int HeaderBlockSize = ContainerKopf::BlockGroesse;
constexpr int HeaderSize = ContainerKopf::Groesse;

[[noreturn]] void kurzeDatei()
{
    throw FileLoadException(QStringLiteral("Diese Datei kann nicht gelesen werden!\r(Die Datei ist unvollständig)"));
}

// Overwrites a copy of a password before it is released.
struct PasswortKopie
{
    QString text;
    ~PasswortKopie() { text.fill(u'#'); }
};

QByteArray containerHeader(char encryption)
{
    QByteArray header;
    header.append(Mark, 2);
    header.append(char(HeaderBlockSize));
    header.append(char(0));
    header.append(Magic, 4);
    const TVersion v = TWelt::Version();
    header.append(char(v.V1))
        .append(char(v.V2))
        .append(char(v.V3))
        .append(v.Update)
        .append(char(v.Beta))
        .append(char(v.RC));
    header.append(encryption);
    header.append(char(1));
    return header;
}

// Passes the document on to the compressor until it grows past what a reader unpacks.
class TGrenzSink : public TByteSink
{
public:
    TGrenzSink(TByteSink &out, const TSpeicherDatei &file) : m_out(out), m_file(file) {}
    void write(const char *data, size_t size) override
    {
        m_written += qsizetype(size);
        if (m_written > DokumentGrenze::Groesse())
            m_file.refuse(QStringLiteral("Die Daten sind zu groß, um gespeichert zu werden."));
        m_out.write(data, size);
    }

private:
    TByteSink &m_out;
    const TSpeicherDatei &m_file;
    qsizetype m_written = 0;
};

// Whether the open file holds exactly these bytes. Read in pieces, so that checking a file read
// ahead costs no second copy of it.
bool haeltGenau(QFile &file, const QByteArray &bytes)
{
    if (file.size() != bytes.size())
        return false;
    QByteArray stueck(qsizetype(64) << 10, Qt::Uninitialized);
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qint64 n = file.read(stueck.data(), std::min(stueck.size(), bytes.size() - pos));
        if (n <= 0 || std::memcmp(stueck.constData(), bytes.constData() + pos, size_t(n)) != 0)
            return false;
        pos += qsizetype(n);
    }
    return file.atEnd();
}

} // namespace

std::unique_ptr<QFile> TWelt::OpenDataFile(const QString &fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    QDeadlineTimer deadline(3000);
    while (!file->open(QIODevice::ReadOnly)) {
        // A file that is not there will not appear by waiting; a locked one may be released.
        if (!QFileInfo::exists(fileName) || deadline.hasExpired())
            return nullptr;
        QThread::msleep(50);
    }
    return file;
}

bool TWelt::Load(const QString &AFileName, const std::shared_ptr<const TDokumentVorab> &AVorab)
{
    if (AFileName.isEmpty())
        return false;
    FLastFileFormat = ffNone;
    std::unique_ptr<QFile> file = OpenDataFile(AFileName);
    if (!file)
        return false;
    // Parsed ahead from the same bytes: only the model is left to build.
    const TDokumentVorab *vorab = nullptr;
    QByteArray content;
    if (AVorab && AVorab->Baum && haeltGenau(*file, AVorab->Inhalt)) {
        vorab = AVorab.get();
        content = AVorab->Inhalt;
    } else {
        file->seek(0);
        content = LiesGanzeDatei(*file);
    }
    file.reset();

    if (content.isEmpty())
        kurzeDatei();
    if (content.at(0) == '<')
        return vorab ? readVorab(*vorab) : ReadFromXML(content);

    if (content.size() < 4)
        kurzeDatei();
    if (std::memcmp(content.constData(), Mark, 2) != 0 || content.at(2) != char(HeaderBlockSize) || content.at(3) != 0)
        return false;
    if (content.size() < HeaderSize)
        kurzeDatei();
    if (std::memcmp(content.constData() + 4, Magic, 4) != 0)
        throw FileLoadException(QStringLiteral("Diese Datei kann nicht gelesen werden!\r(Falscher Header)"));
    const auto byte = [&](int i) { return static_cast<unsigned char>(content.at(i)); };
    const TVersion version{byte(8), byte(9), byte(10), char(byte(11)), byte(12), byte(13)};
    if (!CheckFileVersion(version))
        return false;

    const int encryption = byte(ContainerKopf::Verschluesselung);
    const int compression = byte(ContainerKopf::Kompression);
    QByteArray entschluesselt;
    if (encryption == 0) {
        SetPasswort(QString());
    } else if (encryption == 1 || encryption == 2) {
        requestPasswort();
        if (FPasswort.isEmpty())
            throw EPasswort(QStringLiteral("Das eingegebene Passwort ist nicht korrekt"));
        if (encryption == 1) {
            entschluesselt = DecryptStreamOld(FPasswort, content.mid(HeaderSize));
        } else {
            if (content.size() < HeaderSize + THashHelper::SaltSize)
                kurzeDatei();
            const QByteArray salt = content.mid(HeaderSize, THashHelper::SaltSize);
            QByteArray salted = THashHelper::SaltPassword(salt, FPasswort);
            const QByteArray key = THashHelper::HashRounds(salted);
            salted.fill('#');
            entschluesselt = DecryptStream(key, content.mid(HeaderSize + THashHelper::SaltSize));
        }
        if (!entschluesselt.startsWith("BZ"))
            throw EPasswort(QStringLiteral("Das eingegebene Passwort ist nicht korrekt"));
        content.clear();
    } else {
        throw FileLoadException(
            QStringLiteral("Dieses Verschlüsselungs-Format kann nicht gelesen werden!\r(%1)").arg(encryption));
    }

    if (compression != 1)
        throw FileLoadException(
            QStringLiteral("Dieses Komprimierungs-Format kann nicht gelesen werden!\r(%1)").arg(compression));
    if (vorab && encryption == 0) {
        FLastFileFormat = ffCompressed;
        const bool result = readVorab(*vorab);
        FDateiVersion = version;
        return result;
    }
    // A plain container is unpacked straight from the bytes read, without a copy.
    const QByteArrayView payload = encryption == 0 ? QByteArrayView(content).sliced(HeaderSize)
                                                   : QByteArrayView(entschluesselt);
    QByteArray document = Bzip2Decompress(payload, DokumentGrenze::Groesse());
    content.clear();
    entschluesselt.clear();
    FLastFileFormat = ffCompressed;
    if (document.isEmpty())
        throw FileLoadException(QStringLiteral("Diese Datei kann nicht gelesen werden!\r(Keine Daten)"));

    PasswortKopie kopie{FPasswort};
    const bool result = ReadFromXML(document);
    SetPasswort(kopie.text);
    FDateiVersion = version;
    return result;
}

void TWelt::requestPasswort()
{
    if (!FOnRequestPasswort) {
        SetPasswort(QString());
        return;
    }
    bool changed = false;
    PasswortKopie eingabe{FPasswort};
    FOnRequestPasswort(this, pmAbfragen, eingabe.text, changed);
    if (!changed)
        throw ENoPasswort(QString());
    SetPasswort(eingabe.text);
}

void TWelt::Save(const QString &AFileName, TFileFormat AFormat)
{
    if (AFileName.isEmpty())
        return;
    FLastFileFormat = AFormat;
    if (AFormat != ffNone && AFormat != ffPureXML && AFormat != ffCompressed)
        return;

    const bool warGeaendert = Changed();
    try {
        TSpeicherDatei file(AFileName);
        if (AFormat == ffCompressed) {
            if (PasswortGesetzt()) {
                TBufferSink compressed;
                {
                    TBzip2Sink bzip(compressed);
                    TGrenzSink grenze(bzip, file);
                    WriteToXML(grenze);
                    bzip.finish();
                }
                const QByteArray header = containerHeader(2);
                file.write(header.constData(), size_t(header.size()));
                const QByteArray salt = THashHelper::CreateSalt();
                file.write(salt.constData(), size_t(salt.size()));
                QByteArray salted = THashHelper::SaltPassword(salt, FPasswort);
                const QByteArray key = THashHelper::HashRounds(salted);
                salted.fill('#');
                const QByteArray encrypted = EncryptStream(key, compressed.buffer());
                file.write(encrypted.constData(), size_t(encrypted.size()));
            } else {
                const QByteArray header = containerHeader(0);
                file.write(header.constData(), size_t(header.size()));
                TBzip2Sink bzip(file);
                TGrenzSink grenze(bzip, file);
                WriteToXML(grenze);
                bzip.finish();
            }
        } else {
            WriteToXML(file);
        }
        file.commit([this](const QString &text) { ZeigeWarnung(text); });
    } catch (...) {
        // What was not saved still counts as changed.
        SetChanged(warGeaendert);
        throw;
    }
}
