#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TKonto;
class TSepaAnzeige;
class TSwiftMT940File;
class TUmsatz;

using TOnCloseWindow = std::function<void()>;

// The non-modal window "Swift MT-940 Import": header and balances of a statement and one item
// at a time, which the booking page turns into a booking. A tool window of the main window, so
// it stays above it and goes with it.
class TSwiftMT940ImportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TSwiftMT940ImportWindow(QWidget *parent);
    ~TSwiftMT940ImportWindow() override;

    // Shows this statement (not owned; none shows nothing) from its first item.
    void SetSwiftMT940File(TSwiftMT940File *AFile);
    TSwiftMT940File *SwiftMT940File() const { return FSwiftMT940File; }
    // The item shown, or none when the statement has no items.
    TUmsatz *ActualItem() const;
    int ActualItemNo() const { return FActualItemNo; }
    // The name to book: the differing payee when chosen, else the sender or receiver as the
    // user may have corrected it.
    QString SenderEmpfaengerName() const;

    const TOnCloseWindow &OnCloseWindow() const { return FOnCloseWindow; }
    void SetOnCloseWindow(TOnCloseWindow AValue) { FOnCloseWindow = std::move(AValue); }

    // Header, balances and the first item.
    void Refresh();
    // As a click on ">".
    void ShowNextItem();

    // The account whose bookings mark items "bereits gebucht"; none marks nothing.
    void SetKonto(const TKonto *AKonto);
    // Compares the items with the account's bookings again, after they changed; a hidden
    // window compares when it is shown.
    void GebuchtAktualisieren();
    // Whether a booking of the account already stands for the item.
    bool IstGebucht(int AIndex) const;
    // "Auszug übernehmen..." may be chosen.
    void SetAuszugUebernehmenMoeglich(bool AMoeglich);

Q_SIGNALS:
    // Another item, or the same one anew, is shown.
    void postenGezeigt();
    // "Auszug übernehmen..." was chosen: the whole statement into the account shown.
    void auszugUebernehmenGewaehlt();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void erzeugeKopf(QFrame *plTop);
    void erzeugePosten(QFrame *plClient);
    QWidget *erzeugeNavigation();
    void RefreshBooking();
    int anzahlPosten() const;
    void navigationAktualisieren();
    // The first item after the shown one that is neither booked, imported nor pending, or -1.
    int naechsteNeue() const;
    void zeigePosten(int AIndex);
    void haengeAb();

    void btFirstClick();
    void btPreviousClick();
    void btNextClick();
    void btLastClick();
    void btNaechsteNeueClick();

    TSwiftMT940File *FSwiftMT940File = nullptr;
    int FActualItemNo = 0;
    TOnCloseWindow FOnCloseWindow;
    const TKonto *FKonto = nullptr;
    std::vector<bool> FGebucht;

    QLineEdit *edAuftragsreferenzNr;
    QLineEdit *edKonto;
    QLineEdit *edAuszug;
    QLineEdit *edAnfangsSaldo;
    QRadioButton *rbSenderEmpfaenger;
    QLineEdit *edSenderEmpfaengerName;
    QRadioButton *rbAbweichenderEmpfaenger;
    QLineEdit *edAbweichenderEmpfaenger;
    QLineEdit *edValuta;
    QLineEdit *edBetrag;
    QLineEdit *edSaldo;
    QLineEdit *edBuchungsschluessel;
    QLineEdit *edReferenz;
    QLineEdit *edBankReferenz;
    QLineEdit *edGVC;
    QLabel *lPosition;
    QLabel *plIsImported;
    QLabel *plGebucht;
    QLabel *plVorgemerkt;
    TSepaAnzeige *gbSepa;
    QPlainTextEdit *JvMemoBuchungstext;
    QPushButton *btAuszugUebernehmen;
    QPushButton *btNaechsteNeue;
    QPushButton *btFirst;
    QPushButton *btPrevious;
    QPushButton *btNext;
    QPushButton *btLast;
    QLineEdit *edSchlussSaldo;
};
