#pragma once

#include <vector>

class TChartListe;
class TKonto;
class TKontoBaumList;

// The accounts of all leaves below the folder, at every depth, in the tree's order.
void OrdnerKonten(const TKontoBaumList &AOrdner, std::vector<const TKonto *> &AKonten);

// Every booking of the account's view, in its order, without conversion.
void SammleKontoBuchungen(const TKonto &AKonto, TChartListe &CListe);

// Walks the folder recursively in its order: every account with at least one booking goes to
// AddKonto, each of its bookings to the chart, converted into the default currency.
void SammleOrdnerBuchungen(const TKontoBaumList &AOrdner, TChartListe &CListe);
