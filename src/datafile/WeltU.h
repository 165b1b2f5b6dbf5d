#pragma once

#include "ByteSink.h"
#include "core/FormatSettings.h"
#include "core/Version.h"
#include "model/BaseObjectsU.h"
#include "model/ObjectStrings.h"
#include "model/VuskKonstU.h"
#include "model/WeltZugriff.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <functional>
#include <memory>

class TWaehrung;
class TZuordnungsRegeln;
struct TDokumentVorab;

namespace pugi {
class xml_node;
}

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
    // The assignment rules of the statement import, saved with the world.
    TZuordnungsRegeln &Zuordnungsregeln();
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
    // What the last update check reported (empty before one, or when it failed early).
    const QString &OnlineVersionsName() const { return FOnlineVersionsName; }
    const QString &OnlineBetaVersionsName() const { return FOnlineBetaVersionsName; }
    const QString &UpdateURL() const { return FUpdateURL; }
    void SetVersionCheckErgebnis(const QString &AUrl, const QString &AOnline, const QString &ABeta)
    {
        FUpdateURL = AUrl;
        FOnlineVersionsName = AOnline;
        FOnlineBetaVersionsName = ABeta;
    }

    // Overwrites the old password with '#' before storing the new one.
    void SetPasswort(const QString &value);
    const QString &Passwort() const { return FPasswort; }
    bool PasswortGesetzt() const { return !FPasswort.isEmpty(); }
    bool ChangePasswort();

    TFileFormat LastFileFormat() const { return FLastFileFormat; }
    void SetLastFileFormat(TFileFormat value) { FLastFileFormat = value; }
    // Version of the file read last: the container's header, or the document's Version attribute.
    TVersion DateiVersion() const { return FDateiVersion; }

    // Reads a data file, plain XML or container; false when it is not recognised or the user
    // declined. FileLoadException, EPasswort, ENoPasswort and reader errors pass through.
    // AVorab: the file read and parsed ahead, used while the file holds the same bytes.
    bool Load(const QString &AFileName, const std::shared_ptr<const TDokumentVorab> &AVorab = nullptr);
    // Writes the data file in the given form; the previous file becomes the ".bak" file. The file
    // on disk is replaced only by a complete new one.
    void Save(const QString &AFileName, TFileFormat AFormat);
    // Opens a file for reading, retrying for up to 3 seconds while it exists but cannot be opened.
    static std::unique_ptr<QFile> OpenDataFile(const QString &fileName);

    // Replaces the model by a data document; false when the older-version question was declined.
    bool ReadFromXML(QByteArray &document);
    void WriteToXML(TByteSink &sink);
    // Asks the older-version question once per run; false when the user declined.
    bool CheckFileVersion(const TVersion &version);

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
    bool readDocument(QByteArray &document);
    bool readVorab(const TDokumentVorab &AVorab);
    bool readRoot(const pugi::xml_node &root);
    void requestPasswort();

    int FUpdateCount = 0;
    TFormatSettings FXMLFormatSettings;
    std::unique_ptr<TKontos> FKontos;
    std::unique_ptr<TKontoBaum> FKontoBaum;
    std::unique_ptr<TKategorienList> FKategorien;
    std::unique_ptr<TEmpfaengers> FEmpfaengers;
    std::unique_ptr<TWaehrungen> FWaehrungen;
    std::unique_ptr<TBuchungen> FBuchungen;
    std::unique_ptr<TZuordnungsRegeln> FZuordnungsregeln;
    std::unique_ptr<QSettings> FRegistry;
    std::unique_ptr<THandlerList> FHandlerList;
    TOnRequestPasswortEvent FOnRequestPasswort;
    TOnLoadQuestionEvent FOnLoadQuestion;
    TOnWarnungEvent FOnWarnung;
    TFileFormat FLastFileFormat = ffNone;
    TVersion FDateiVersion;
    QString FPasswort;
    QString FOnlineVersionsName;
    QString FOnlineBetaVersionsName;
    QString FUpdateURL;
    bool FVersionTested = false;
};

// The process-wide world: the one created last.
TWelt &Welt();
