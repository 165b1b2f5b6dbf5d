#include "GraphEinstellungenU.h"

#include "WeltZugriff.h"

template<class T>
void TGraphEinstellungen::assign(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    MarkKontosChanged();
}

void TGraphEinstellungen::SetAngezeigterZeitraum(int value)
{
    assign(FAngezeigterZeitraum, value);
}
void TGraphEinstellungen::SetDatumVon(TDateTime value)
{
    assign(FDatumVon, value);
}
void TGraphEinstellungen::SetDatumBis(TDateTime value)
{
    assign(FDatumBis, value);
}
void TGraphEinstellungen::SetNurEigeneBuchungen(bool value)
{
    assign(FNurEigeneBuchungen, value);
}
void TGraphEinstellungen::SetAlleBuchungen(bool value)
{
    assign(FAlleBuchungen, value);
}
void TGraphEinstellungen::SetDreissigTageDurchschnitt(bool value)
{
    assign(FDreissigTageDurchschnitt, value);
}
void TGraphEinstellungen::SetDreiMonateDurchschnitt(bool value)
{
    assign(FDreiMonateDurchschnitt, value);
}
void TGraphEinstellungen::SetJahresDurchschnitt(bool value)
{
    assign(FJahresDurchschnitt, value);
}
void TGraphEinstellungen::SetKurs(bool value)
{
    assign(FKurs, value);
}
void TGraphEinstellungen::SetEingezahlt(bool value)
{
    assign(FEingezahlt, value);
}
