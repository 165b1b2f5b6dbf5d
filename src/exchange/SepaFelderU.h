#pragma once

#include <QString>
#include <QStringView>

// The SEPA details of a statement item, as far as the bank gave them.
struct TSepaFelder
{
    QString EndToEndReferenz;         // EREF+
    QString Kundenreferenz;           // KREF+
    QString Mandatsreferenz;          // MREF+
    QString GlaeubigerId;             // CRED+
    QString SchuldnerId;              // DEBT+
    QString Verwendungszweck;         // SVWZ+
    QString AbweichenderAuftraggeber; // ABWA+
    QString AbweichenderEmpfaenger;   // ABWE+
    QString IBAN;                     // of the counterparty
    QString BIC;                      // of the counterparty's bank
    QString Name;                     // of the counterparty
    QString Rueckgabegrund;           // code of a returned payment

    bool IsEmpty() const;
    bool operator==(const TSepaFelder &) const = default;
};

// Splits a purpose text at the SEPA keywords (EREF+, SVWZ+, ...) into the fields of the
// structure. Text before the first keyword is kept only when there is no SVWZ+ field.
void SepaSchluesselLesen(QStringView AZweck, TSepaFelder &AFelder);
