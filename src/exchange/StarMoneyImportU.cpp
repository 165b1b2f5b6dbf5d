#include "StarMoneyImportU.h"

#include "DoppelteU.h"
#include "TextDateiU.h"
#include "core/Convert.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "core/VuskError.h"
#include "model/BuchungU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/WeltZugriff.h"

#include <memory>

namespace {

enum Feld { Empfaenger = 5, Betrag = 8, Verwendungszweck = 13, Datum = 27, Kategorie = 30, Unterkategorie = 31 };

// Quotes around a field go; a single character stays as it is.
QString ohneAnfuehrungszeichen(QString feld)
{
    if (feld.size() < 2)
        return feld;
    if (feld.startsWith(u'"'))
        feld.remove(0, 1);
    if (feld.endsWith(u'"'))
        feld.chop(1);
    return feld;
}

void anwenden(TKontoBuchung &b, int nummer, const QString &wert, TKategorienList &kategorien)
{
    const TFormatSettings &fs = FormatSettings();
    switch (nummer) {
    case Empfaenger: b.SetEmpfaenger(wert); break;
    case Betrag: b.SetBetrag(StrToCurr(wert, fs.DecimalSeparator)); break;
    case Verwendungszweck: b.SetVZweck(wert); break;
    case Datum: b.SetDatum(StrToDate(wert, fs)); break;
    case Kategorie: {
        TKategorie *kategorie = kategorien.Find(wert);
        b.SetKategorie(kategorie ? kategorie : kategorien.Add(wert));
        break;
    }
    case Unterkategorie:
        if (b.Kategorie())
            b.SetUnterKategorie(b.Kategorie()->UnterKategorien().Add(wert));
        break;
    default: break;
    }
}

// Every line after the first becomes one booking.
void lesen(const QStringList &lines, TKategorienList &kategorien, std::vector<std::unique_ptr<TBuchung>> &gelesen)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        auto buchung = std::make_unique<TKontoBuchung>();
        const QStringList felder = lines[i].split(u';');
        // A ';' at the very end adds no empty last field.
        const qsizetype anzahl = felder.size() > 1 && felder.last().isEmpty() ? felder.size() - 1 : felder.size();
        for (qsizetype n = 0; n < anzahl; ++n) {
            const QString wert = ohneAnfuehrungszeichen(felder[n]);
            if (!wert.isEmpty())
                anwenden(*buchung, int(n + 1), wert, kategorien);
        }
        gelesen.push_back(std::move(buchung));
    }
}

} // namespace

int ReadFromStarMoneyTxt(TKonto &Konto, const QString &FileName, const TDoppelteFrage &frage)
{
    if (Konto.Typ() != ktKonto)
        throw EVuskError(QStringLiteral("Das Konto %1 ist ein Depot. StarMoney-Dateien können nur in ein Konto "
                                        "(kein Depot) eingelesen werden.")
                             .arg(Konto.Name()));
    const QStringList lines = SplitLines(DecodeText(ReadFileBytes(FileName)));
    TKategorienList &kategorien = TWeltListen::Current()->Kategorien();
    std::vector<std::unique_ptr<TBuchung>> gelesen;
    try {
        lesen(lines, kategorien, gelesen);
    } catch (...) {
        // What was read before the error stays.
        BuchungenHinzufuegen(Konto, gelesen, Konto.Waehrung(), {});
        throw;
    }
    return BuchungenHinzufuegen(Konto, gelesen, Konto.Waehrung(), frage);
}
