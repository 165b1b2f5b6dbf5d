#pragma once

#include "core/DateTime.h"
#include "model/VuskKonstU.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <map>

QTextStream &out();
QTextStream &err();

// A message of the program as lines: "\r\n" and "\r" become line breaks.
QString Zeilen(const QString &text);

// Wrong use of a command: the dispatcher prints the reason (if any) and the usage, exit 2.
class ECliAufruf : public std::exception
{
public:
    explicit ECliAufruf(const QString &grund = QString()) : m_grund(grund) {}
    const QString &grund() const { return m_grund; }
    const char *what() const noexcept override { return "usage"; }

private:
    QString m_grund;
};

// The arguments of one command: positional ones and options with a value.
struct CliArgumente
{
    QStringList positionen;
    std::map<QString, QString> optionen;
    QStringList schalter;

    QString option(const QString &name) const;
    // An option with a value, or a switch, was given.
    bool hat(const QString &name) const { return optionen.count(name) > 0 || schalter.contains(name); }
};

// Splits the arguments; exactly `positionen` positional arguments (any number when negative),
// only the named options (each with a value, at most once) and the named switches (without a
// value, at most once) are accepted, anything else throws ECliAufruf.
CliArgumente ParseArgumente(const QStringList &args, qsizetype positionen, const QStringList &optionen = {},
                            const QStringList &schalter = {});

// The date of an option, always written TT.MM.JJJJ; anything else throws ECliAufruf.
TDateTime DatumOption(const CliArgumente &a, const QString &name);

// The year of an option, written JJJJ; anything else throws ECliAufruf.
int JahrOption(const CliArgumente &a, const QString &name);

// "xml" or "komprimiert"; anything else throws ECliAufruf.
TFileFormat ParseFormat(const QString &text);
