#include "CliSupport.h"

#include "core/FormatSettings.h"

#include <algorithm>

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

QString Zeilen(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

QString CliArgumente::option(const QString &name) const
{
    const auto it = optionen.find(name);
    return it == optionen.end() ? QString() : it->second;
}

CliArgumente ParseArgumente(const QStringList &args, qsizetype positionen, const QStringList &optionen,
                            const QStringList &schalter)
{
    CliArgumente result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            result.positionen << arg;
            continue;
        }
        if (schalter.contains(arg)) {
            if (result.schalter.contains(arg))
                throw ECliAufruf(QStringLiteral("Die Option %1 ist mehrfach angegeben.").arg(arg));
            result.schalter << arg;
            continue;
        }
        if (!optionen.contains(arg))
            throw ECliAufruf(QStringLiteral("Unbekannte Option: %1").arg(arg));
        if (i + 1 >= args.size())
            throw ECliAufruf(QStringLiteral("Der Option %1 fehlt der Wert.").arg(arg));
        if (!result.optionen.emplace(arg, args.at(i + 1)).second)
            throw ECliAufruf(QStringLiteral("Die Option %1 ist mehrfach angegeben.").arg(arg));
        ++i;
    }
    if (positionen >= 0 && result.positionen.size() != positionen)
        throw ECliAufruf();
    return result;
}

TDateTime DatumOption(const CliArgumente &a, const QString &name)
{
    TDateTime result;
    if (a.option(name).size() != 10 || !TryStrToDate(a.option(name), TFormatSettings::german(), result))
        throw ECliAufruf(QStringLiteral("%1 erwartet ein Datum TT.MM.JJJJ.").arg(name));
    return result;
}

int JahrOption(const CliArgumente &a, const QString &name)
{
    const QString text = a.option(name);
    bool ok = text.size() == 4 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    const int jahr = ok ? text.toInt(&ok) : 0;
    if (!ok || jahr < 1)
        throw ECliAufruf(QStringLiteral("%1 erwartet ein Jahr JJJJ.").arg(name));
    return jahr;
}

TFileFormat ParseFormat(const QString &text)
{
    if (text == QStringLiteral("xml"))
        return ffPureXML;
    if (text == QStringLiteral("komprimiert"))
        return ffCompressed;
    throw ECliAufruf(QStringLiteral("Unbekanntes Format: %1").arg(text));
}
