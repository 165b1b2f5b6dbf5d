#include "VersionCheckU.h"

#include "core/VuskError.h"
#include "datafile/WeltU.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

#include <pugixml.hpp>

namespace {

QString verbindungsFehler(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        const QString grund = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("Der Server antwortete mit dem Status %1 %2.").arg(status).arg(grund).trimmed();
    }
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("Der Server hat die Verbindung abgelehnt.");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Der Server wurde nicht gefunden.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Der Server hat die Verbindung vorzeitig beendet.");
    default: return QStringLiteral("Netzwerkfehler: %1").arg(reply->errorString());
    }
}

QString programmName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

TVersionCheck::TVersionCheck(QObject *parent) : QObject(parent), FTimer(new QTimer(this))
{
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, [this] {
        FZeitUeberschritten = true;
        if (FReply)
            FReply->abort();
    });
}

TVersionCheck::~TVersionCheck()
{
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
    }
}

QUrl TVersionCheck::AnfrageUrl(const QString &AServer, const QString &AProdukt)
{
    QUrl url(AServer.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return QUrl();
    QString pfad = url.path();
    while (pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    url.setPath(pfad + QStringLiteral("/update/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("produkt"), AProdukt);
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}

void TVersionCheck::CheckVersion(TWelt &AWelt)
{
    FWelt = &AWelt;
    AWelt.SetVersionCheckErgebnis(QString(), QString(), QString());
    Check(TWelt::Version(), AWelt.Registry().value(ServerEinstellung).toString());
}

void TVersionCheck::Check(const TVersion &AVersion, const QString &AServer)
{
    FVersion = AVersion;
    FErgebnis = Laeuft;
    if (AServer.trimmed().isEmpty()) {
        beende(KeinServer);
        return;
    }
    const QUrl url = AnfrageUrl(AServer, programmName());
    if (url.isEmpty()) {
        beende(Fehler, QStringLiteral("Die Adresse des Update-Servers \"%1\" ist keine http- oder https-Adresse.")
                           .arg(AServer));
        return;
    }
    if (!FHttpCli)
        FHttpCli = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, programmName());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    FZeitUeberschritten = false;
    FZuGross = false;
    FReply = FHttpCli->get(request);
    // Stops reading as soon as the answer announces or reaches more than the limit.
    connect(FReply, &QNetworkReply::downloadProgress, this, [this, reply = FReply](qint64 empfangen, qint64 gesamt) {
        if (empfangen > MaxAntwort || gesamt > MaxAntwort) {
            FZuGross = true;
            reply->abort();
        }
    });
    connect(FReply, &QNetworkReply::finished, this, &TVersionCheck::antwortLesen);
    FTimer->start(FTimeout);
}

void TVersionCheck::antwortLesen()
{
    FTimer->stop();
    QNetworkReply *reply = FReply;
    FReply = nullptr;
    reply->deleteLater();
    if (FZeitUeberschritten) {
        beende(Fehler, QStringLiteral("Der Server hat nicht rechtzeitig geantwortet."));
        return;
    }
    if (FZuGross) {
        beende(Fehler, QStringLiteral("Die Antwort des Servers ist größer als 64 KiB."));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        beende(Fehler, verbindungsFehler(reply));
        return;
    }
    const QByteArray verData = reply->read(MaxAntwort + 1);
    if (verData.size() > MaxAntwort) {
        beende(Fehler, QStringLiteral("Die Antwort des Servers ist größer als 64 KiB."));
        return;
    }
    if (!VerDataLesen(verData)) {
        beende(Fehler, QStringLiteral("Die Antwort des Servers enthält keine Versionsangabe."));
        return;
    }
    try {
        FOnlineVersion = CreateVersion(FOnlineVersionsName);
    } catch (const EVuskError &e) {
        beende(Fehler, e.message());
        return;
    }
    beende(CompareVersions(FVersion, FOnlineVersion) < 0 ? Neuer : NichtNeuer);
}

bool TVersionCheck::VerDataLesen(const QByteArray &AVerData)
{
    pugi::xml_document document;
    if (!document.load_buffer(AVerData.constData(), size_t(AVerData.size())))
        return false;
    const pugi::xml_node root = document.document_element();
    QString *ziele[] = {&FOnlineVersionsName, &FOnlineBetaVersionsName, &FURL};
    const char *namen[] = {"version", "betaversion", "url"};
    for (size_t i = 0; i < 3; ++i) {
        const pugi::xml_attribute attribut = root.attribute(namen[i]);
        if (!attribut)
            break;
        *ziele[i] = QString::fromUtf8(attribut.value());
    }
    return !FOnlineVersionsName.isEmpty();
}

void TVersionCheck::beende(TErgebnis AErgebnis, const QString &AFehler)
{
    FErgebnis = AErgebnis;
    FFehlerText = AFehler;
    if (FWelt)
        FWelt->SetVersionCheckErgebnis(FURL, FOnlineVersionsName, FOnlineBetaVersionsName);
    Q_EMIT fertig();
}
