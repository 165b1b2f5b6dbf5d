#pragma once

#include "core/FormatSettings.h"
#include "model/BaseObjectsU.h"
#include "model/ObjectStrings.h"
#include "model/VuskKonstU.h"
#include "model/WeltZugriff.h"
#include "update/VersionU.h"

#include <QSettings>
#include <QStringList>

#include <functional>
#include <memory>

class TWaehrung;

// The root of the model: owns every collection, brackets bulk changes, keeps the one change mark,
// the password of the open file and the conventions of the data document.
class TWelt : public TWeltListen
{
public:
    using TOnRequestPasswortEvent =
        std::function<void(TWelt *Sender, TPasswortModus Modus, QString &Passwort, bool &Changed)>;
    using TOnLoadQuestionEvent = std::function<void(TWelt *Sender, const QString &Question, bool &Ok)>;
    using TOnWarnungEvent = std::function<void(const QString &Text)>;

    TWelt();
    ~TWelt() override;

    TWaehrungen &Waehrungen() override;
    TKategorienList &Kategorien() override;
    TEmpfaengers &Empfaengers() override;
    TBuchungen &Buchungen() override;
    TKontos &Kontos() override;
    TKontoBaum &KontoBaum() override;
    THandlerList &HandlerList();
    QSettings &Registry();

    const TFormatSettings &XMLFormatSettings() const { return FXMLFormatSettings; }
    void SetXMLFormatSettings(const TFormatSettings &value) { FXMLFormatSettings = value; }

    void BeginUpdate();
    void EndUpdate();
    void Refresh();
    void Clear();

    bool Changed();
    void SetChanged(bool value);

    static TVersion Version() { return ProgrammVersion; }
    static QString VersionsName() { return ::VersionsName(ProgrammVersion); }

    // Overwrites the old password with '#' before storing the new one.
    void SetPasswort(const QString &value);
    bool PasswortGesetzt() const { return !FPasswort.isEmpty(); }
    bool ChangePasswort();

    TFileFormat LastFileFormat() const { return FLastFileFormat; }
    void SetLastFileFormat(TFileFormat value) { FLastFileFormat = value; }
    bool VersionTested() const { return FVersionTested; }
    void SetVersionTested(bool value) { FVersionTested = value; }

    void Konsistenzpruefung(QStringList &Strings);
    static void FillTypenStrings(TObjectStrings<TKontoTyp> &Strings);
    void DeleteWaehrung(TWaehrung *AWaehrung);

    void SetOnRequestPasswort(TOnRequestPasswortEvent event) { FOnRequestPasswort = std::move(event); }
    const TOnRequestPasswortEvent &OnRequestPasswort() const { return FOnRequestPasswort; }
    void SetOnLoadQuestion(TOnLoadQuestionEvent event) { FOnLoadQuestion = std::move(event); }
    const TOnLoadQuestionEvent &OnLoadQuestion() const { return FOnLoadQuestion; }
    void SetOnWarnung(TOnWarnungEvent event) { FOnWarnung = std::move(event); }
    void ZeigeWarnung(const QString &text) override;

private:
    template<class F>
    void forEachList(F f);

    int FUpdateCount = 0;
    TFormatSettings FXMLFormatSettings;
    std::unique_ptr<TKontos> FKontos;
    std::unique_ptr<TKontoBaum> FKontoBaum;
    std::unique_ptr<TKategorienList> FKategorien;
    std::unique_ptr<TEmpfaengers> FEmpfaengers;
    std::unique_ptr<TWaehrungen> FWaehrungen;
    std::unique_ptr<TBuchungen> FBuchungen;
    std::unique_ptr<QSettings> FRegistry;
    std::unique_ptr<THandlerList> FHandlerList;
    TOnRequestPasswortEvent FOnRequestPasswort;
    TOnLoadQuestionEvent FOnLoadQuestion;
    TOnWarnungEvent FOnWarnung;
    TFileFormat FLastFileFormat = ffNone;
    QString FPasswort;
    bool FVersionTested = false;
};

// The process-wide world: the one created last.
TWelt &Welt();
