#pragma once

#include "analysis/VorschlagU.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "model/ZuordnungsRegelnU.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TBuchung;
class TKonto;
class TSwiftMT940File;
class TUmsatz;
class TWeltListen;

// What a statement row is in relation to the book.
enum class TZeilenZustand {
    Neu,
    BereitsGebucht,    // a booking of the account stands for it already
    BereitsImportiert, // taken over earlier in the same import window
    Vorgemerkt,        // pending at the bank; never booked
};

// "neu", "bereits gebucht", "bereits importiert", "vorgemerkt".
QString ZustandText(TZeilenZustand AZustand);

// One item of the statement as it is to be booked.
struct TAuszugZeile
{
    const TUmsatz *Umsatz = nullptr; // the statement's item
    int Position = 0;                // of the item in the statement
    TDateTime Datum = 0;             // booking day
    TDateTime Valuta = 0;
    Currency Betrag;          // negative for debits
    QString Name;             // the counterparty as the bank names it
    QString Verwendungszweck; // the purpose that is booked
    TRegelPosten Posten;      // what the rules and proposals looked at
    TZeilenZustand Zustand = TZeilenZustand::Neu;
    bool Ausgewaehlt = false; // to be booked
    TVorschlag Vorschlag;     // payee, categories and counter account to book
    bool Bearbeitet = false;  // the user changed the proposal
    // The own money account the counterparty's IBAN or bank code and account number name.
    TKonto *EigenesKonto = nullptr;
    // An unlinked booking of the counter account that stands for the other side of this
    // transfer: booking links to it instead of making a second counter-booking.
    TBuchung *Partner = nullptr;
};

// A row that could not be booked, or none (Zeile -1).
struct TBuchungsFehler
{
    int Zeile = -1; // position in Zeilen()
    QString Grund;
    explicit operator bool() const { return Zeile >= 0; }
};

// Taking a whole statement into a money account: the rows with their states and proposals,
// edited row by row, then booked in one step.
class TAuszugUebernahme
{
public:
    // Builds the rows: states by the duplicate rule and the transfers already booked from the
    // other side, proposals (rules, then what the book learned, learned once), own transfers by
    // the counterparty's IBAN or bank code and account number. New rows are checked.
    TAuszugUebernahme(TWeltListen &AWelt, TKonto &AKonto, const TSwiftMT940File &AAuszug,
                      const TZuordnungsRegeln &ARegeln);

    TKonto &Konto() const { return m_konto; }
    const TSwiftMT940File &Auszug() const { return m_auszug; }
    // In date order, then in the statement's order.
    const std::vector<TAuszugZeile> &Zeilen() const { return m_zeilen; }

    // Replaces a row's proposal (as the user edited it); a changed counter account looks for
    // its counter-booking again.
    void SetVorschlag(int AZeile, const TVorschlag &AVorschlag);
    // After the rules changed: the rows not yet booked whose proposal the user left alone are
    // proposed for anew, with what was learned when the rows were built.
    void NeuVorschlagen();
    void SetAusgewaehlt(int AZeile, bool AWert);
    void SetBereitsImportiert(int AZeile, bool AWert);

    // Why the row cannot be booked as it stands, or an empty text.
    QString PruefeZeile(int AZeile) const;

    // Books every checked row into the account with the counter-bookings the booking editor
    // makes, all or nothing: on failure the world is as before and the row and reason are
    // returned. Booked rows become "bereits importiert" and unchecked.
    TBuchungsFehler Buchen();

private:
    struct Aenderungen;
    void pruefeIndex(int AZeile) const;
    void markiereDoppelte();
    void markiereUmbuchungenDoppelt();
    // Among the given bookings of the row's counter account.
    void vorschlagen(TAuszugZeile &AZeile) const;
    void partnerNeuSuchen(TAuszugZeile &AZeile) const;
    TBuchung *suchePartner(const TAuszugZeile &AZeile, const std::vector<TBuchung *> &AKandidaten) const;
    void bucheZeile(TAuszugZeile &AZeile, Aenderungen &AAenderungen);
    int ueberlaufZeile(QHash<const TKonto *, Currency> bestand) const;

    TWeltListen &m_welt;
    TKonto &m_konto;
    const TSwiftMT940File &m_auszug;
    std::unique_ptr<TVorschlaege> m_vorschlaege; // learned once for the whole statement
    std::vector<TAuszugZeile> m_zeilen;
};

// The reason why the statement is not one of this account: its IBAN, or bank code and account
// number, name another account (the world's account of that number when there is one). Empty
// when they fit or when either side gives no number.
QString AuszugFremdesKonto(const TSwiftMT940File &AAuszug, const TKonto &AKonto, TWeltListen &AWelt);

// The reason why the statement's currency is not the account's, or an empty text.
QString AuszugFremdeWaehrung(const TSwiftMT940File &AAuszug, const TKonto &AKonto);

// The account's balance at the statement's closing day against the bank's closing balance, and
// with an opening balance the first day on which the running balances part.
QString BestandAbgleich(const TSwiftMT940File &AAuszug, const TKonto &AKonto);
