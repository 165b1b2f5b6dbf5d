#pragma once

#include "print/DruckSeite.h"

#include <QFile>
#include <QString>
#include <QTest>

// A print target that keeps each page as text lines: template positions, sizes and texts. The
// page size in printer units fixes the template's height; tests use it to make short pages.
class TTextZiel : public TDruckZiel
{
public:
    explicit TTextZiel(QSizeF AHochformat = QSizeF(595, 842)) : FHochformat(AHochformat) {}

    QSizeF SeitenGroesse(TAusrichtung AAusrichtung) const override
    {
        return AAusrichtung == TAusrichtung::Hochformat ? FHochformat : FHochformat.transposed();
    }

    void Seite(const TDruckSeite &s) override
    {
        ++seiten;
        text += QStringLiteral("Seite %1, %2, Vorlage %3 x %4\n")
                    .arg(s.Nummer)
                    .arg(s.Ausrichtung == TAusrichtung::Hochformat ? u"Hochformat" : u"Querformat")
                    .arg(s.VorlageBreite)
                    .arg(s.VorlageHoehe);
        for (const TDruckLinie &l : s.Linien)
            text += QStringLiteral("  Linie %1,%2 %3x%4\n").arg(l.X).arg(l.Y).arg(l.Breite).arg(l.Hoehe);
        for (const TDruckText &t : s.Texte) {
            if (t.Text.isEmpty())
                continue;
            text += QStringLiteral("  %1,%2 %3 %4pt%5%6 \"%7\"\n")
                        .arg(t.X)
                        .arg(t.Y)
                        .arg(t.Rechts ? QStringLiteral("rechts") : QStringLiteral("Raum %1").arg(t.Breite))
                        .arg(t.Punkte)
                        .arg(t.Fett ? u" fett" : u"")
                        .arg(t.Grau ? u" grau" : u"")
                        .arg(t.Text);
        }
    }

    void Abschliessen() override { abgeschlossen = true; }
    void Abbrechen() override { abgebrochen = true; }

    QString text;
    int seiten = 0;
    bool abgeschlossen = false;
    bool abgebrochen = false;

private:
    QSizeF FHochformat;
};

// Compares with tests/data/print/NAME.txt. With VUSK_GOLDEN_SCHREIBEN set the file is written
// instead, to be read and checked in by hand.
inline bool gleichGolden(const QString &text, const QString &name)
{
    const QString pfad = QStringLiteral(VUSK_TEST_DATA "/print/%1.txt").arg(name);
    QFile file(pfad);
    if (qEnvironmentVariableIsSet("VUSK_GOLDEN_SCHREIBEN")) {
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text.toUtf8());
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString erwartet = QString::fromUtf8(file.readAll());
    if (erwartet == text)
        return true;
    const QStringList a = erwartet.split(u'\n');
    const QStringList b = text.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i)) {
            qWarning("%s line %lld:\n  expected: %s\n  actual:   %s", qPrintable(name), i + 1, qPrintable(a.value(i)),
                     qPrintable(b.value(i)));
            break;
        }
    }
    return false;
}
