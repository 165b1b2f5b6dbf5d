#pragma once

#include "core/DateTime.h"

class TKonto;

// Chart settings of an account or a folder. Setting a different value marks the account list.
class TGraphEinstellungen
{
public:
    explicit TGraphEinstellungen(TKonto *AOwner = nullptr) : FOwner(AOwner) {}

    TKonto *Owner() const { return FOwner; }

    int AngezeigterZeitraum() const { return FAngezeigterZeitraum; }
    void SetAngezeigterZeitraum(int value);
    TDateTime DatumVon() const { return FDatumVon; }
    void SetDatumVon(TDateTime value);
    TDateTime DatumBis() const { return FDatumBis; }
    void SetDatumBis(TDateTime value);
    bool NurEigeneBuchungen() const { return FNurEigeneBuchungen; }
    void SetNurEigeneBuchungen(bool value);
    bool AlleBuchungen() const { return FAlleBuchungen; }
    void SetAlleBuchungen(bool value);
    bool DreissigTageDurchschnitt() const { return FDreissigTageDurchschnitt; }
    void SetDreissigTageDurchschnitt(bool value);
    bool DreiMonateDurchschnitt() const { return FDreiMonateDurchschnitt; }
    void SetDreiMonateDurchschnitt(bool value);
    bool JahresDurchschnitt() const { return FJahresDurchschnitt; }
    void SetJahresDurchschnitt(bool value);
    bool Kurs() const { return FKurs; }
    void SetKurs(bool value);
    bool Eingezahlt() const { return FEingezahlt; }
    void SetEingezahlt(bool value);

private:
    template<class T>
    void assign(T &field, T value);

    TKonto *FOwner;
    int FAngezeigterZeitraum = 0;
    TDateTime FDatumVon = 0;
    TDateTime FDatumBis = 0;
    bool FNurEigeneBuchungen = false;
    bool FAlleBuchungen = false;
    bool FDreissigTageDurchschnitt = false;
    bool FDreiMonateDurchschnitt = false;
    bool FJahresDurchschnitt = false;
    bool FKurs = false;
    bool FEingezahlt = false;
};
