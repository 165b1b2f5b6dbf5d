#pragma once

#include "core/Version.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class TWelt;

// Asks the update server which version is current: one GET of "/update/?produkt=NAME" below the
// server's base address, answered by an XML element with the attributes version, betaversion
// and url. Runs asynchronously; `fertig` reports the end. No widgets: the window shows the result.
class TVersionCheck : public QObject
{
    Q_OBJECT

public:
    enum TErgebnis { Laeuft, Neuer, NichtNeuer, Fehler, KeinServer };

    static constexpr int StandardTimeout = 15000;
    static constexpr qint64 MaxAntwort = 64 * 1024;
    // The settings value with the server's base address, such as "https://example.org/vusk".
    static inline const QString ServerEinstellung = QStringLiteral("UpdateServer");

    explicit TVersionCheck(QObject *parent = nullptr);
    ~TVersionCheck() override;

    void SetTimeout(int AMillisekunden) { FTimeout = AMillisekunden; }

    // Compares the server's version with AVersion.
    void Check(const TVersion &AVersion, const QString &AServer);
    // The program's own version against the server named in the world's settings; when the check
    // ends, the world holds its download address and version texts.
    void CheckVersion(TWelt &AWelt);

    TErgebnis Ergebnis() const { return FErgebnis; }
    // Why the check failed, in German.
    const QString &FehlerText() const { return FFehlerText; }
    const QString &URL() const { return FURL; }
    const TVersion &OnlineVersion() const { return FOnlineVersion; }
    const QString &OnlineVersionsName() const { return FOnlineVersionsName; }
    const QString &OnlineBetaVersionsName() const { return FOnlineBetaVersionsName; }

    // The request's address; invalid when the base is no http or https address.
    static QUrl AnfrageUrl(const QString &AServer, const QString &AProdukt);

Q_SIGNALS:
    void fertig();

private:
    void antwortLesen();
    // Reads the answer's root element; the fields reached keep their texts. False without version.
    bool VerDataLesen(const QByteArray &AVerData);
    void beende(TErgebnis AErgebnis, const QString &AFehler = QString());

    QNetworkAccessManager *FHttpCli = nullptr;
    QNetworkReply *FReply = nullptr;
    QTimer *FTimer;
    int FTimeout = StandardTimeout;
    bool FZeitUeberschritten = false;
    bool FZuGross = false;
    TVersion FVersion;
    TWelt *FWelt = nullptr;
    TErgebnis FErgebnis = Laeuft;
    QString FFehlerText;
    QString FURL;
    TVersion FOnlineVersion;
    QString FOnlineVersionsName;
    QString FOnlineBetaVersionsName;
};
