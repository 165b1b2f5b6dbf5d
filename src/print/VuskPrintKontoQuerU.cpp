/*
 * Sets up the landscape money-account report on a template 1284 units wide, with category and
 * subcategory columns between purpose and amounts.
 */
#include "VuskPrintKontoQuerU.h"

TPrintKontoQuerForm::TPrintKontoQuerForm()
    : TPrintKontoForm(1284, {{1, 4, 69, TPrintAlignment::Links, QStringLiteral("Datum")},
                             {2, 80, 213, TPrintAlignment::Links, QStringLiteral("Sender / Empfänger")},
                             {3, 300, 189, TPrintAlignment::Links, QStringLiteral("Verwendungszweck")},
                             {7, 496, 189, TPrintAlignment::Links, QStringLiteral("Kategorie")},
                             {8, 692, 189, TPrintAlignment::Links, QStringLiteral("Unterkategorie")},
                             {4, 888, 101, TPrintAlignment::Rechts, QStringLiteral("Ausgang")},
                             {5, 992, 101, TPrintAlignment::Rechts, QStringLiteral("Eingang")},
                             {6, 1096, 101, TPrintAlignment::Rechts, QStringLiteral("Bestand")}})
{
}
