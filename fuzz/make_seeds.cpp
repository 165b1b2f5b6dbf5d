// Writes the binary seeds of fuzz/corpus/load from its plain document dokument.xml:
//   fuzz_load_seeds <corpus dir>

#include "FuzzKey.h"

#include "core/Collation.h"
#include "core/VuskError.h"
#include "datafile/HashU.h"
#include "datafile/WeltU.h"
#include "model/BuchungenU.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EVuskError(QStringLiteral("cannot read %1").arg(path));
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw EVuskError(QStringLiteral("cannot write %1").arg(path));
    std::printf("%s: %lld bytes\n", qPrintable(path), static_cast<long long>(bytes.size()));
}

QByteArray header(char v1, char v2, char v3, char update, char encryption)
{
    QByteArray h("ZZ\x0c\x00VUSK", 8);
    h.append(v1).append(v2).append(v3).append(update).append('\0').append('\0');
    h.append(encryption).append('\x01');
    return h;
}

void mustLoad(const QString &path, bool withPasswort)
{
    TWelt welt;
    welt.SetOnLoadQuestion([](TWelt *, const QString &, bool &ok) { ok = true; });
    welt.SetOnRequestPasswort([withPasswort](TWelt *, TPasswortModus, QString &p, bool &changed) {
        p = FuzzKey::passwort();
        changed = withPasswort;
    });
    if (!welt.Load(path) || welt.Buchungen().Count() != 6)
        throw EVuskError(QStringLiteral("%1 does not load").arg(path));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir temp;
    try {
        const QString plain = dir.filePath(QStringLiteral("dokument.xml"));
        mustLoad(plain, false);

        // The compressed form as the program writes it.
        const QString saved = temp.filePath(QStringLiteral("komprimiert.vusk"));
        {
            TWelt welt;
            welt.Load(plain);
            welt.Save(saved, ffCompressed);
        }
        const QByteArray komprimiert = readFile(saved);
        const QByteArray bzip2 = komprimiert.mid(16);
        writeFile(dir.filePath(QStringLiteral("komprimiert.vusk")), komprimiert);

        // Current encrypted form, fixed salt.
        writeFile(dir.filePath(QStringLiteral("verschluesselt.vusk")),
                  header(1, 4, 0, 'a', 2) + FuzzKey::salt() + EncryptStream(FuzzKey::key(), bzip2));
        // Older encrypted form, from a version that asks the older-version question.
        writeFile(dir.filePath(QStringLiteral("verschluesselt-alt.vusk")),
                  header(1, 2, 1, '\0', 1) + EncryptStream(FuzzKey::keyOld(), bzip2));
        // The cipher stream alone.
        writeFile(dir.filePath(QStringLiteral("strom.bin")), EncryptStream(FuzzKey::key(), bzip2.left(200)));
        // Cut off inside the bzip2 stream.
        writeFile(dir.filePath(QStringLiteral("abgeschnitten.vusk")), komprimiert.left(komprimiert.size() / 2));

        for (const char *name : {"komprimiert.vusk", "verschluesselt.vusk", "verschluesselt-alt.vusk"})
            mustLoad(dir.filePath(QString::fromLatin1(name)), true);
    } catch (const EVuskError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
