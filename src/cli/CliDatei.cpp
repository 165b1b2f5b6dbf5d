// Password request, loading and the password of a saved file.

#include "CliDatei.h"

#include "CliSupport.h"
#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

const char *const PasswortVariable = "VUSK_PASSWORT";
const char *const NeuesPasswortVariable = "VUSK_NEUES_PASSWORT";

QString gesichertMeldung()
{
    return QStringLiteral("Die Datei ist mit einem Passwort gesichert!");
}

// Reads an environment variable holding a password; false when it is not set.
bool passwortAusUmgebung(const char *name, QString &passwort)
{
    if (!qEnvironmentVariableIsSet(name))
        return false;
    QByteArray wert = qgetenv(name);
    passwort.fill(u'#');
    passwort = QString::fromLocal8Bit(wert);
    wert.fill('#');
    return true;
}

// Terminal state while the echo is off, restored also when a signal ends the program.
termios gesicherterZustand;
volatile sig_atomic_t echoAus = 0;

void stelleTerminalWiederHer(int signal)
{
    if (echoAus)
        tcsetattr(STDIN_FILENO, TCSANOW, &gesicherterZustand);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Asks on the terminal without echo; false when nothing was entered before the end of input.
// The echo goes off before the prompt appears and nothing typed is discarded, so an answer typed
// or piped at once is read and never shown.
bool passwortVomTerminal(QString &passwort)
{
    constexpr int Signale[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction alt[std::size(Signale)];
    if (tcgetattr(STDIN_FILENO, &gesicherterZustand) == 0) {
        struct sigaction neu = {};
        neu.sa_handler = stelleTerminalWiederHer;
        for (size_t i = 0; i < std::size(Signale); ++i)
            sigaction(Signale[i], &neu, &alt[i]);
        termios ohneEcho = gesicherterZustand;
        ohneEcho.c_lflag &= ~tcflag_t(ECHO);
        echoAus = tcsetattr(STDIN_FILENO, TCSANOW, &ohneEcho) == 0;
    }
    std::fputs("Passwort: ", stderr);
    std::fflush(stderr);

    std::string eingabe;
    bool gelesen = false;
    for (;;) {
        char c;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen = true;
        if (c == '\n')
            break;
        if (eingabe.size() == eingabe.capacity()) {
            // Grown by hand so that no copy of the password is left unwiped in freed memory.
            std::string groesser;
            groesser.reserve(2 * eingabe.capacity() + 64);
            groesser = eingabe;
            std::fill(eingabe.begin(), eingabe.end(), '#');
            eingabe.swap(groesser);
        }
        eingabe += c;
        c = '#';
    }
    if (!eingabe.empty() && eingabe.back() == '\r')
        eingabe.pop_back();

    if (echoAus) {
        tcsetattr(STDIN_FILENO, TCSANOW, &gesicherterZustand);
        echoAus = 0;
        for (size_t i = 0; i < std::size(Signale); ++i)
            sigaction(Signale[i], &alt[i], nullptr);
    }
    std::fputs("\n", stderr);
    std::fflush(stderr);

    passwort.fill(u'#');
    passwort = QString::fromLocal8Bit(eingabe.data(), qsizetype(eingabe.size()));
    std::fill(eingabe.begin(), eingabe.end(), '#');
    return gelesen;
}

void passwortAnfrage(TWelt *, TPasswortModus modus, QString &passwort, bool &changed)
{
    // Only the password of a file being loaded is asked for.
    if (modus != pmAbfragen)
        return;
    // An empty VUSK_PASSWORT counts as none: it could open no file.
    if (qEnvironmentVariableIsEmpty(PasswortVariable)) {
        if (::isatty(STDIN_FILENO))
            changed = passwortVomTerminal(passwort);
        return;
    }
    changed = passwortAusUmgebung(PasswortVariable, passwort);
}

} // namespace

void RichteWeltEin(TWelt &welt)
{
    welt.SetOnRequestPasswort(passwortAnfrage);
    welt.SetOnLoadQuestion([](TWelt *, const QString &frage, bool &ok) {
        ok = true;
        err() << "Hinweis: " << Zeilen(frage) << "\n";
        err().flush();
    });
    welt.SetOnWarnung([](const QString &text) {
        err() << "Hinweis: " << Zeilen(text) << "\n";
        err().flush();
    });
}

void LadeDatei(TWelt &welt, const QString &datei)
{
    RichteWeltEin(welt);
    bool geladen = false;
    try {
        geladen = welt.Load(datei);
    } catch (const ENoPasswort &) {
        throw EVuskError(gesichertMeldung());
    } catch (const EPasswort &) {
        throw;
    } catch (const EVuskError &e) {
        // As the program shows a failed load.
        throw EVuskError(QStringLiteral("Es ist ein Fehler beim Laden aufgetreten:\r\n") + e.message());
    }
    if (!geladen)
        throw EVuskError(QStringLiteral("Fehler beim Laden von %1!").arg(datei));
}

void WaehlePasswort(TWelt &welt, TFileFormat form)
{
    QString neu;
    const bool gesetzt = passwortAusUmgebung(NeuesPasswortVariable, neu);
    if (form == ffCompressed) {
        if (gesetzt)
            welt.SetPasswort(neu);
    } else if (!neu.isEmpty()) {
        err() << "Hinweis: Eine XML-Datei wird nicht verschlüsselt; " << NeuesPasswortVariable
              << " bleibt unbeachtet.\n";
        err().flush();
    }
    neu.fill(u'#');
}

void SpeichereWieGelesen(TWelt &welt, const QString &datei)
{
    welt.Save(datei, welt.LastFileFormat() == ffCompressed ? ffCompressed : ffPureXML);
}

TKonto &KontoNamens(TWelt &welt, const QString &name)
{
    TKonto *konto = welt.Kontos().Find(name, false);
    if (!konto)
        throw EVuskError(QStringLiteral("Es gibt kein Konto mit dem Namen %1.").arg(name));
    return *konto;
}

TKontoBaumList &OrdnerAusPfad(TWelt &welt, const QString &pfad)
{
    TKontoBaumList *ordner = &welt.KontoBaum().Root();
    QStringList namen = pfad.split(u'/');
    // The root is shown as "Kontos"; the path may start with it.
    if (UpperKey(namen.first()) == UpperKey(QStringLiteral("Kontos")))
        namen.removeFirst();
    for (const QString &name : namen) {
        ordner = name.isEmpty() ? nullptr : ordner->GetListByName(name);
        if (!ordner)
            throw EVuskError(QStringLiteral("Es gibt keinen Ordner %1.").arg(pfad));
    }
    return *ordner;
}
