/*
 * Dispatches vusk-cli commands. RunCli strips and applies --locale, looks the first remaining
 * argument up in the static command table, and answers --hilfe from that table's usage text.
 * Otherwise it runs the command's function. Exceptions become exit statuses: ECliAufruf gives 2
 * with the usage, while EVuskError and any other std::exception give 1 with the message on stderr.
 * The same table feeds the help overview and the manual page, so an entry added there is both
 * callable and listed. BrauchtGrafik lets the caller choose the application type before RunCli
 * runs.
 */
#include "CliCommands.h"

#include "CliAnalyseBefehle.h"
#include "CliAustauschBefehle.h"
#include "CliAuswertungBefehl.h"
#include "CliAuszugImport.h"
#include "CliDateiBefehle.h"
#include "CliDruckBefehl.h"
#include "CliMt940Befehl.h"
#include "CliSupport.h"
#include "core/Collation.h"
#include "core/Hilfe.h"
#include "datafile/WeltU.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One table entry. name is matched exactly against the first argument, aufruf is the usage printed
// for wrong calls and --hilfe, beschreibung appears in the help, and ausfuehren receives the
// arguments after the name.
struct Befehl
{
    QString name;
    QString aufruf;
    QString beschreibung;
    std::function<int(const QStringList &)> ausfuehren;
};

// Declared ahead because hilfeSeite lists the commands before the table is defined.
const std::vector<Befehl> &befehle();

// The overview of `hilfe`, which is also the manual page vusk-cli(1).
THilfeSeite hilfeSeite()
{
    THilfeSeite seite;
    seite.programm = QStringLiteral("vusk-cli");
    seite.kurz = QStringLiteral("Kommandozeilenwerkzeug zum Haushaltsbuch Vusk");
    seite.aufruf = QStringLiteral("BEFEHL [ARGUMENTE] [OPTIONEN]");
    THilfeAbschnitt liste{QStringLiteral("Befehle"),
                          {},
                          {QStringLiteral("'vusk-cli BEFEHL --hilfe' zeigt den Aufruf eines Befehls.")}};
    // The commands appear in the help in table order.
    for (const Befehl &b : befehle())
        liste.eintraege.push_back({b.aufruf, b.beschreibung});
    // The statuses listed here match RunCli: 2 comes from falscherAufruf and the empty-argument
    // case, 1 from fehler.
    seite.abschnitte = {
        liste,
        {QStringLiteral("Optionen für jeden Befehl"),
         {{QStringLiteral("--locale NAME"), QStringLiteral("Ländereinstellungen für diesen Aufruf, z. B. de_DE")}},
         {QStringLiteral("Das Passwort einer verschlüsselten Datei kommt aus VUSK_PASSWORT oder wird im Terminal "
                         "erfragt; VUSK_NEUES_PASSWORT verschlüsselt eine komprimiert gespeicherte Datei (leer: "
                         "unverschlüsselt).")}},
        {QStringLiteral("Exit-Status"),
         {{QStringLiteral("0"), QStringLiteral("erfolgreich")},
          {QStringLiteral("1"), QStringLiteral("Fehler; die Meldung steht auf der Fehlerausgabe")},
          {QStringLiteral("2"), QStringLiteral("falscher Aufruf")},
          {QStringLiteral("3"), QStringLiteral("pruefen hat eine Umbuchung ohne Gegenbuchung gefunden")}},
         {}},
    };
    seite.siehe = {QStringLiteral("vusk")};
    return seite;
}

// "Aufruf: vusk-cli CALL", continued under the command.
QString aufrufZeilen(const QString &aufruf)
{
    return AufrufZeilen(QStringLiteral("vusk-cli"), aufruf);
}

void zeigeUebersicht(QTextStream &s)
{
    s << HilfeText(hilfeSeite());
    s.flush();
}

// The hidden switch --manpage writes the overview as the manual page instead.
int hilfe(const QStringList &args)
{
    // No positional arguments are accepted; --manpage is the only switch, and it switches the
    // output to roff.
    const CliArgumente a = ParseArgumente(args, 0, {}, {QStringLiteral("--manpage")});
    if (a.hat(QStringLiteral("--manpage"))) {
        out() << HilfeRoff(hilfeSeite());
        out().flush();
    } else {
        zeigeUebersicht(out());
    }
    return 0;
}

int version(const QStringList &args)
{
    // Called only so that any extra argument becomes a usage error; the result is not needed.
    ParseArgumente(args, 0);
    out() << "Vusk " << TWelt::VersionsName() << "\n";
    out().flush();
    return 0;
}

const std::vector<Befehl> &befehle()
{
    // Built on the first call and kept for the whole run. Lookup takes the first entry with a
    // matching name, so a second entry with the same name could never run.
    static const std::vector<Befehl> list = {
        {QStringLiteral("version"), QStringLiteral("version"), QStringLiteral("zeigt die Version des Programms"),
         version},
        {QStringLiteral("info"), QStringLiteral("info DATEI"),
         QStringLiteral("zeigt Form, Version und Umfang einer Datei"), InfoBefehl},
        {QStringLiteral("json"), QStringLiteral("json DATEI"), QStringLiteral("gibt die ganze Datei als JSON aus"),
         JsonBefehl},
        {QStringLiteral("pruefen"), QStringLiteral("pruefen DATEI"),
         QStringLiteral("prüft, ob jede Umbuchung ihre Gegenbuchung hat"), PruefenBefehl},
        {QStringLiteral("speichern"), QStringLiteral("speichern DATEI ZIEL [--format xml|komprimiert]"),
         QStringLiteral("speichert eine Datei unter neuem Namen, auf Wunsch in anderer Form"), SpeichernBefehl},
        {QStringLiteral("neu"), QStringLiteral("neu DATEI [--format xml|komprimiert]"),
         QStringLiteral("legt eine leere Datei mit der Währung Euro an"), NeuBefehl},
        {QStringLiteral("import-qif"), QStringLiteral("import-qif DATEI QIF... [--doppelte ueberspringen|behalten]"),
         QStringLiteral("liest QIF-Dateien ein, jede in das Konto, das sie nennt, oder in ein neues Konto"),
         ImportQifBefehl},
        {QStringLiteral("import-starmoney"),
         QStringLiteral("import-starmoney DATEI TEXT --konto NAME [--doppelte ueberspringen|behalten]"),
         QStringLiteral("liest einen StarMoney-Textexport in das Konto NAME ein"), ImportStarMoneyBefehl},
        {QStringLiteral("export-csv"),
         QStringLiteral("export-csv DATEI --konto NAME [--von TT.MM.JJJJ --bis TT.MM.JJJJ] [--ausgabe DATEI.csv]"),
         QStringLiteral("schreibt die Buchungen eines Kontos als CSV"), ExportCsvBefehl},
        {QStringLiteral("drucken"),
         QStringLiteral("drucken DATEI (--uebersicht | --konto NAME | --alle) [--quer] "
                        "[--von TT.MM.JJJJ --bis TT.MM.JJJJ] --pdf AUSGABE.pdf | drucken DATEI --auswertung "
                        "[--ordner PFAD | --konto NAME] --jahr JJJJ --pdf AUSGABE.pdf"),
         QStringLiteral("druckt die Kontoübersicht, ein Konto oder alle Konten (jedes ab einer neuen Seite) wie der "
                        "Druckdialog in eine PDF-Datei (A4); --quer: Querformat mit Kategorien für ein Geldkonto; "
                        "--auswertung: die Jahresauswertung (Querformat)"),
         DruckenBefehl},
        {QStringLiteral("kategorien"), QStringLiteral("kategorien DATEI"),
         QStringLiteral("zeigt, wie viele Buchungen jede Kategorie und Unterkategorie nutzen"), KategorienBefehl},
        {QStringLiteral("diagramm"),
         QStringLiteral("diagramm DATEI (--konto NAME | --ordner PFAD) [--zeitraum 0..9] "
                        "[--von TT.MM.JJJJ --bis TT.MM.JJJJ] [--heute TT.MM.JJJJ]"),
         QStringLiteral("gibt die Verläufe des Diagramms eines Kontos oder Ordners als CSV aus"), DiagrammBefehl},
        {QStringLiteral("auswertung"),
         QStringLiteral("auswertung DATEI [--ordner PFAD | --konto NAME] (--jahr JJJJ [--json | --csv] | --vermoegen "
                        "[--jahr JJJJ])"),
         QStringLiteral("gibt die Jahresauswertung (Kategorien nach Monaten) als JSON oder CSV aus, mit --vermoegen "
                        "das Vermögen an jedem Monatsende; ohne --ordner und --konto für alle Konten"),
         AuswertungBefehl},
        {QStringLiteral("mt940"), QStringLiteral("mt940 AUSZUG"),
         QStringLiteral("liest einen MT940-Kontoauszug und gibt ihn als JSON aus"), Mt940Befehl},
        {QStringLiteral("auszug"), QStringLiteral("auszug (AUSZUG [--vorlage NAME] | --vorlagen)"),
         QStringLiteral("liest einen Kontoauszug (MT940, camt.052/053/054, ZIP mit camt-Dateien oder CSV-Export "
                        "einer Bank) und gibt ihn als JSON aus; den Aufbau einer CSV-Datei erkennt es selbst oder "
                        "nimmt ihn aus der Vorlage oder gespeicherten Zuordnung NAME; --vorlagen zeigt die Vorlagen "
                        "und gespeicherten Zuordnungen"),
         AuszugBefehl},
        {QStringLiteral("import-auszug"),
         QStringLiteral("import-auszug DATEI AUSZUG --konto NAME [--vorlage NAME] [--vorschau] "
                        "[--doppelte ueberspringen|behalten] [--anderes-konto]"),
         QStringLiteral(
             "übernimmt einen ganzen Kontoauszug in das Geldkonto NAME: Vorschläge aus den Regeln und "
             "aus den bisherigen Buchungen, eigene Umbuchungen verbunden, schon gebuchte übersprungen; "
             "--vorlage liest CSV-Umsätze wie bei auszug; --vorschau zeigt die Zeilen als JSON und speichert nichts; "
             "--anderes-konto übernimmt auch "
             "einen Auszug, der ein anderes Konto nennt; ohne --vorschau folgt der Abgleich des Bestands"),
         ImportAuszugBefehl},
        {QStringLiteral("regeln"), QStringLiteral("regeln DATEI"),
         QStringLiteral("zeigt die Zuordnungsregeln in ihrer Reihenfolge: Bedingung, dann was sie setzt"),
         RegelnBefehl},
        {QStringLiteral("hilfe"), QStringLiteral("hilfe"), QStringLiteral("zeigt diese Übersicht"), hilfe},
    };
    return list;
}

// An empty reason prints only the usage lines; the status is always 2.
int falscherAufruf(const QString &grund, const QString &aufruf)
{
    if (!grund.isEmpty())
        err() << grund << "\n";
    err() << aufrufZeilen(aufruf);
    err().flush();
    return 2;
}

int fehler(const QString &meldung)
{
    // stdout is flushed first so that any normal output appears before the error message.
    out().flush();
    err() << Zeilen(meldung) << "\n";
    err().flush();
    return 1;
}

// Takes every "--locale NAME" out of the arguments and applies the last; false on wrong usage.
bool wendeLocaleAn(QStringList &args)
{
    QString name;
    // Each pass searches again from the start after removing the pair, so every occurrence is
    // consumed. Example: ["--locale","de_DE","info","x","--locale","en_US"] leaves ["info","x"]
    // with name en_US. A trailing --locale without a value is wrong usage.
    for (qsizetype i = args.indexOf(QStringLiteral("--locale")); i >= 0; i = args.indexOf(QStringLiteral("--locale"))) {
        if (i + 1 >= args.size())
            return false;
        name = args.at(i + 1);
        args.remove(i, 2);
    }
    // name stays null only when no --locale was given, and then the locale is left untouched.
    if (name.isNull())
        return true;
    const QLocale locale(name);
    // QLocale falls back to the C language for names it does not know, so C is accepted only when
    // it was requested as C or POSIX.
    if (locale.language() == QLocale::C && name != QStringLiteral("C") && name != QStringLiteral("POSIX")) {
        err() << "Unbekannte Ländereinstellung: " << name << "\n";
        return false;
    }
    SetProgramLocale(locale);
    return true;
}

} // namespace

bool BrauchtGrafik(const QStringList &arguments)
{
    // Skips each --locale together with its value; the first other argument decides. For example,
    // ["--locale","de_DE","drucken"] gives true and ["info","drucken"] gives false.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QStringLiteral("--locale"))
            ++i;
        else
            return arguments.at(i) == QStringLiteral("drucken");
    }
    return false;
}

int RunCli(const QStringList &arguments)
{
    QStringList args = arguments;
    // The locale is handled before the command lookup, so --locale may also come before the
    // command name.
    if (!wendeLocaleAn(args))
        return falscherAufruf(QString(), QStringLiteral("BEFEHL [ARGUMENTE] [--locale NAME]"));
    if (args.isEmpty()) {
        // Without a command, the overview goes to stderr and the status is 2, as for wrong usage.
        zeigeUebersicht(err());
        return 2;
    }
    const QString name = args.first();
    const auto it = std::find_if(befehle().begin(), befehle().end(), [&](const Befehl &b) { return b.name == name; });
    if (it == befehle().end()) {
        err() << "Unbekannter Befehl: " << name << "\n";
        zeigeUebersicht(err());
        return 2;
    }
    const QStringList rest = args.mid(1);
    // --hilfe anywhere after the command prints its usage and description instead of running it,
    // whatever other arguments are present.
    if (rest.contains(QStringLiteral("--hilfe"))) {
        out() << aufrufZeilen(it->aufruf) << Absatz(it->beschreibung);
        out().flush();
        return 0;
    }
    try {
        return it->ausfuehren(rest);
    } catch (const ECliAufruf &e) {
        return falscherAufruf(e.grund(), it->aufruf);
    } catch (const EVuskError &e) {
        return fehler(e.message());
    } catch (const std::exception &e) {
        // what() is decoded with the local 8-bit encoding before it is printed.
        return fehler(QString::fromLocal8Bit(e.what()));
    }
}
