// The file, import and tool commands of the main window.
#include "VuskMainU.h"

#include "KontoSeiten.h"
#include "buchungen/BuchungsSeite.h"
#include "datafile/DokumentVorab.h"
#include "datafile/WeltU.h"
#include "dialoge/EinstellungenU.h"
#include "dialoge/ExportFormU.h"
#include "dialoge/KontoAuswaehlenU.h"
#include "dialoge/PasswortU.h"
#include "dialoge/PruefungU.h"
#include "dialoge/VuskInfoU.h"
#include "exchange/QifImportFlowU.h"
#include "exchange/StarMoneyImportU.h"
#include "kontobaum/KontoBaumPanel.h"
#include "model/BuchungenU.h"
#include "model/KontoBaumU.h"
#include "model/WaehrungenU.h"
#include "toolkit/FileDialog.h"
#include "toolkit/MessageBox.h"
#include "ui/basis/ArbeitsHinweis.h"
#include "ui/basis/WaehrungSicherstellen.h"
#include "ui/basis/WeltSignale.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

#include <stdexcept>

namespace {

const QString OeffnenFilter = QStringLiteral("Vusk-Dateien (*.vusk);;Alle Dateien (*)");
const QString SpeichernFilter = QStringLiteral("Vusk-Dateien (*.vusk);;Vusk-XML-Dateien (vor V 1.2) (*.vusk)");
const QString ImportFilter = QStringLiteral("QIF-Dateien (*.qif);;StarMoney Dateien (*.txt)");

} // namespace

QString TFormMain::dateiOrdner() const
{
    return FFileName.isEmpty() ? QString() : QFileInfo(FFileName).absolutePath();
}

void TFormMain::PasswortAnfordern(TPasswortModus Modus, QString &Passwort, bool &Changed)
{
    const WarteCursor pfeil(Qt::ArrowCursor);
    TFormPasswort dlg(this);
    if (FPasswortFalsch)
        dlg.SetFehler(QStringLiteral("Das eingegebene Passwort ist nicht korrekt"));
    FPasswortFalsch = false;
    Changed = dlg.Execute(Modus, Passwort);
}

void TFormMain::LadeFrage(const QString &Question, bool &Ok)
{
    const WarteCursor pfeil(Qt::ArrowCursor);
    Ok = MessageBox::show(this, MessageBox::Warning, Question, MessageBox::JaNein) == MessageBox::Ja;
}

bool TFormMain::DateiLaden(bool AFragen)
{
    QString name = FFileName;
    if (AFragen) {
        name = FileDialog::openFileName(this, QStringLiteral("Datei öffnen"), dateiOrdner(), OeffnenFilter);
        if (name.isEmpty())
            return false;
    }
    FKontoBaum->Vergessen();
    std::shared_ptr<const TDokumentVorab> vorab;
    if (FVorab.valid()) {
        vorab = FVorab.get();
        statusBar()->clearMessage();
        if (FVorabDatei != name)
            vorab.reset();
    }
    const bool gross = ArbeitsHinweis::grosseDatei(name);
    // A failed load that cleared or partly filled the world must not leave the old name behind:
    // a plain save would write that content over the file.
    bool beruehrt = false;
    bool geladen = false;
    {
        QObject waechter;
        connect(FSignale, &WeltSignale::weltGeaendert, &waechter, [&beruehrt] { beruehrt = true; });
        for (bool nochmal = true; nochmal;) {
            nochmal = false;
            try {
                {
                    const ArbeitsHinweis hinweis(this, QStringLiteral("Die Datei %1 wird geladen ...").arg(name),
                                                 gross);
                    geladen = FWelt.Load(name, vorab);
                }
                if (!geladen)
                    MessageBox::error(this, QStringLiteral("Fehler beim Laden von %1!").arg(name));
            } catch (const EPasswort &) {
                FPasswortFalsch = true;
                nochmal = true;
            } catch (const ENoPasswort &) {
                FWelt.Clear();
                beruehrt = true;
            } catch (const EVuskError &e) {
                MessageBox::error(this,
                                  QStringLiteral("Es ist ein Fehler beim Laden aufgetreten:\r\n%1").arg(e.message()));
            }
        }
    }
    FPasswortFalsch = false;
    if (geladen) {
        FWelt.Refresh();
        SetDateiname(name);
        letzteDateiMerken();
    } else if (beruehrt) {
        SetDateiname(QString());
    }
    FKontoBaum->KontoBaumChanged();
    return geladen;
}

bool TFormMain::aenderungenKlaeren()
{
    TBuchungsSeite &seite = FSeiten->kontoDaten();
    if (seite.State() != bsAnsehen) {
        switch (MessageBox::questionCancel(
            this, QStringLiteral("Es wird noch eine Buchung bearbeitet\rMöchten Sie die Änderungen speichern?"))) {
        case MessageBox::Ja:
            if (!seite.tbSpeichernClick())
                return false;
            break;
        case MessageBox::Nein: seite.tbAbbrechenClick(); break;
        default: return false;
        }
    }
    if (!FWelt.Changed())
        return true;
    switch (MessageBox::questionCancel(this, QStringLiteral("Sollen die Änderungen gespeichert werden?"))) {
    case MessageBox::Nein: return true;
    case MessageBox::Ja: return speichern();
    default: return false;
    }
}

bool TFormMain::speichereDatei(const QString &AName, TFileFormat AFormat)
{
    try {
        const ArbeitsHinweis hinweis(this, QStringLiteral("Die Datei %1 wird gespeichert ...").arg(AName),
                                     ArbeitsHinweis::grosseWelt(FWelt.Buchungen().Count()));
        FWelt.Save(AName, AFormat);
        return true;
    } catch (const EVuskError &e) {
        MessageBox::error(this, e.message());
    }
    return false;
}

bool TFormMain::speichern()
{
    if (FFileName.isEmpty())
        return speichernUnter();
    const TFileFormat format = FWelt.LastFileFormat() == ffNone ? ffCompressed : FWelt.LastFileFormat();
    return speichereDatei(FFileName, format);
}

bool TFormMain::speichernUnter()
{
    int filter = 1;
    QString name = FileDialog::saveFileName(this, QStringLiteral("Datei speichern"), dateiOrdner(), SpeichernFilter,
                                            &filter, QStringLiteral("vusk"));
    if (name.isEmpty())
        return false;
    if (!QFileInfo(name).fileName().contains(u'.'))
        name += QStringLiteral(".vusk");
    if (filter == 2 && FWelt.PasswortGesetzt()) {
        if (MessageBox::question(this, QStringLiteral("Wollen Sie wirklich die verschlüsselten Daten jetzt in einem "
                                                      "\r\nunverschlüsselten Format abspeichern?"))
            != MessageBox::Ja)
            return false;
    } else if (!FWelt.PasswortGesetzt()) {
        if (MessageBox::question(this, QStringLiteral("Sie haben noch kein Passwort vergeben!\r\nWollen Sie wirklich "
                                                      "Ihre Daten in einem \r\nunverschlüsselten Format abspeichern?"))
            != MessageBox::Ja)
            return false;
    }
    if (!speichereDatei(name, filter == 1 ? ffCompressed : ffPureXML))
        return false;
    SetDateiname(name);
    letzteDateiMerken();
    MessageBox::information(this, QStringLiteral("Datei %1 wurde gespeichert!").arg(FFileName));
    return true;
}

void TFormMain::weltLeeren()
{
    FKontoBaum->Vergessen();
    FWelt.Clear();
    FKontoBaum->KontoBaumChanged();
}

void TFormMain::miDateiNeuClick()
{
    if (MessageBox::question(this, QStringLiteral("Möchten Sie wirklich eine neue Datei anlegen?")) != MessageBox::Ja
        || !aenderungenKlaeren())
        return;
    weltLeeren();
    SetDateiname(QString());
}

void TFormMain::miDateiOeffnenClick()
{
    if (aenderungenKlaeren())
        DateiLaden(true);
}

void TFormMain::miDateiSpeichernClick()
{
    speichern();
}

void TFormMain::miSpeichernunterClick()
{
    speichernUnter();
}

void TFormMain::miPasswortaendernClick()
{
    if (!FWelt.ChangePasswort())
        return;
    if (FFileName.isEmpty())
        speichernUnter();
    else
        speichereDatei(FFileName, ffCompressed);
}

void TFormMain::miImportierenClick()
{
    if (!waehrungSicherstellen(this, FWelt, WaehrungHinweis::Import))
        return;
    int filter = 1;
    const QStringList dateien = FileDialog::openFileNames(this, QStringLiteral("Datei(en) für den Import auswählen"),
                                                          dateiOrdner(), ImportFilter, &filter);
    if (dateien.isEmpty()) {
        FWelt.Refresh();
    } else if (filter == 1) {
        // The QIF flow refreshes the world itself, also after an error.
        for (const TImportMeldung &meldung : ImportiereQifDateien(FWelt, dateien, doppelteFrage())) {
            const MessageBox::Kind art = meldung.art == TImportMeldung::Information ? MessageBox::Information
                                         : meldung.art == TImportMeldung::Warnung   ? MessageBox::Warning
                                                                                    : MessageBox::Error;
            MessageBox::show(this, art, meldung.text);
        }
    } else if (dateien.size() >= 2) {
        MessageBox::warning(this, QStringLiteral("Bitte wählen Sie nur eine Datei aus!"));
        FWelt.Refresh();
    } else {
        starMoneyImportieren(dateien.first());
    }
}

TDoppelteFrage TFormMain::doppelteFrage()
{
    return [this](int anzahl) { return MessageBox::question(this, DoppelteFrageText(anzahl)) == MessageBox::Ja; };
}

void TFormMain::starMoneyImportieren(const QString &ADatei)
{
    try {
        TKontoAuswaehlenForm dlg(FWelt, this);
        if (TKonto *konto = dlg.Execute(&FWelt.KontoBaum().Root()))
            ReadFromStarMoneyTxt(*konto, ADatei, doppelteFrage());
    } catch (const EVuskError &e) {
        MessageBox::error(this, QStringLiteral("Es ist ein Fehler beim Import aufgetreten:\r") + e.message());
    }
    FWelt.Refresh();
}

void TFormMain::miExportierenClick()
{
    TExportForm dlg(FWelt, this);
    dlg.Execute(nullptr);
}

void TFormMain::mWaehrungenClick()
{
    TFormEinstellungen dlg(FWelt, this);
    connect(&dlg, &TFormEinstellungen::KontosWerdenGeloescht, FKontoBaum, &TKontoBaumPanel::Vergessen);
    dlg.Execute();
    FKontoBaum->KontoBaumChanged();
}

void TFormMain::miKonsistenzPruefungClick()
{
    TFormPruefung dlg(FWelt, this);
    dlg.Execute();
}

void TFormMain::miFehlerAusloesenClick()
{
    // Thrown from an event of its own: on the way to the application's handler it then passes
    // no frame of the menu or the action that would have to clean up.
    QTimer::singleShot(0, this, [] { throw std::domain_error("Division durch Null"); });
}

void TFormMain::miInfoClick()
{
    TFormInfo dlg(FWelt, this);
    dlg.Execute(QStringLiteral("Vusk V %1").arg(TWelt::VersionsName()));
}
