#include "CliCommands.h"

#include "datafile/WeltU.h"

#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Befehl
{
    QString name;
    QString aufruf;
    QString beschreibung;
    std::function<int(const QStringList &)> ausfuehren;
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

const std::vector<Befehl> &befehle();

int hilfe(const QStringList &)
{
    out() << "Aufruf: vusk-cli BEFEHL [ARGUMENTE] [OPTIONEN]\n\nBefehle:\n";
    for (const Befehl &b : befehle())
        out() << "  " << b.aufruf.leftJustified(24) << " " << b.beschreibung << "\n";
    out() << "\n'vusk-cli BEFEHL --hilfe' zeigt den Aufruf eines Befehls.\n";
    out().flush();
    return 0;
}

int version(const QStringList &args)
{
    if (!args.isEmpty()) {
        err() << "Aufruf: vusk-cli version\n";
        return 2;
    }
    out() << "Vusk " << TWelt::VersionsName() << "\n";
    out().flush();
    return 0;
}

const std::vector<Befehl> &befehle()
{
    static const std::vector<Befehl> list = {
        {QStringLiteral("version"), QStringLiteral("version"), QStringLiteral("zeigt die Version des Programms"), version},
        {QStringLiteral("hilfe"), QStringLiteral("hilfe"), QStringLiteral("zeigt diese Übersicht"), hilfe},
    };
    return list;
}

} // namespace

int RunCli(const QStringList &args)
{
    if (args.isEmpty()) {
        hilfe({});
        return 2;
    }
    const QString name = args.first();
    for (const Befehl &b : befehle()) {
        if (b.name != name)
            continue;
        const QStringList rest = args.mid(1);
        if (rest.contains(QStringLiteral("--hilfe"))) {
            out() << "Aufruf: vusk-cli " << b.aufruf << "\n" << b.beschreibung << "\n";
            out().flush();
            return 0;
        }
        return b.ausfuehren(rest);
    }
    err() << "Unbekannter Befehl: " << name << "\n";
    err().flush();
    hilfe({});
    return 2;
}
