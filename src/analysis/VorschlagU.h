#pragma once

#include "core/DateTime.h"
#include "model/ZuordnungsRegelnU.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TKategorie;
class TKonto;
class TUnterkategorie;
class TWeltListen;

// Where a proposal for a statement item comes from.
enum class THerkunft { Keine, Regel, Gelernt };

// What is proposed for one statement item. Herkunft and Sicherheit speak of the payee and the
// categories; the counter account of an own transfer may come along with any of them.
struct TVorschlag
{
    THerkunft Herkunft = THerkunft::Keine;
    double Sicherheit = 0; // 0..1; 1 for a rule
    QString Empfaenger;    // the payee to book; empty: the bank's name
    QString Kategorie;     // empty: none
    QString Unterkategorie;
    TKonto *Gegenkonto = nullptr; // an own money account: the item is a transfer to it

    bool operator==(const TVorschlag &) const = default;
};

// Below this confidence the book's habits propose nothing.
inline constexpr double MindestSicherheit = 0.6;

// What the book has learned from the bookings of all money accounts, built once for a whole
// statement: per payee (by its normalised name, NormalerEmpfaengerName) and direction the
// categories used and the payee's name in the book, and a naive Bayes over the words of payee
// and purpose. Bookings store no counterparty IBAN, so an IBAN is learned only through the
// rules and the IBANs of the own accounts.
class TGelerntesWissen
{
public:
    // Learns from the money bookings dated before `bis` (every booking when 0).
    explicit TGelerntesWissen(TWeltListen &AWelt, TDateTime bis = 0);

    // The payee's name as the book writes it, category and subcategory, when the confidence
    // reaches MindestSicherheit; otherwise only the payee's name (if the book knows it).
    TVorschlag Vorschlag(const TRegelPosten &APosten) const;

private:
    struct Klasse
    {
        TKategorie *kategorie;
        TUnterkategorie *unter;
    };
    struct Haeufigkeit
    {
        int klasse;
        int anzahl;
    };
    struct Empfaengerwissen
    {
        std::vector<std::pair<QString, int>> namen; // the payee's names in the book, with bookings
        std::vector<Haeufigkeit> klassen[2];        // per direction: out, in
        QString name() const;                       // the name used most
    };
    struct Buchungsempfaenger
    {
        int wissen;               // position in m_empfaenger
        int name;                 // position in its namen
        std::vector<int> woerter; // word positions of the name
    };
    // Word hash -> position in m_wortKlassen; open addressing, the hash 0 marks a free slot.
    class WortIndex
    {
    public:
        int finde(uint64_t h) const;
        int findeOderNeu(uint64_t h, int neu);

    private:
        void wachse();
        std::vector<uint64_t> m_schluessel;
        std::vector<int> m_wert;
        size_t m_anzahl = 0;
    };

    int klasse(TKategorie *k, TUnterkategorie *u);
    static void zaehle(std::vector<Haeufigkeit> &liste, int klasse, int anzahl = 1);
    int wort(uint64_t h);
    void lerneWort(int w, int klasse);
    int empfaengerwissen(const QString &normal);
    bool nachEmpfaenger(const Empfaengerwissen &e, bool eingang, TVorschlag &v) const;
    bool nachWoertern(const TRegelPosten &APosten, TVorschlag &v) const;
    void setzeKlasse(int k, double sicherheit, TVorschlag &v) const;

    std::vector<Klasse> m_klassen;
    QHash<QPair<TKategorie *, TUnterkategorie *>, int> m_klassenIndex;
    std::vector<Empfaengerwissen> m_empfaenger;
    QHash<QString, int> m_empfaengerIndex; // by normalised name
    WortIndex m_wortIndex;
    std::vector<std::vector<Haeufigkeit>> m_wortKlassen;
    std::vector<int64_t> m_klassenWoerter; // words counted per class
    std::vector<int> m_klassenBuchungen;   // bookings per class
    int m_buchungen = 0;
};

// The proposals for statement items: the first matching rule, else what the book learned,
// else nothing.
class TVorschlaege
{
public:
    TVorschlaege(TWeltListen &AWelt, const TZuordnungsRegeln &ARegeln, TDateTime ALernenBis = 0);
    TVorschlag Vorschlag(const TRegelPosten &APosten) const;

private:
    TWeltListen &m_welt;
    const TZuordnungsRegeln &m_regeln;
    TGelerntesWissen m_wissen;
};
