#include "Version.h"

#include "CodePage.h"
#include "Convert.h"
#include "VuskError.h"

namespace {

uint8_t versionNumber(const QByteArray &piece)
{
    const QString text = QString::fromLatin1(piece);
    const int value = StrToInt(text);
    if (value < 0 || value > 255)
        throw EConvertError::invalidInteger(text);
    return uint8_t(value);
}

} // namespace

QString VersionsName(const TVersion &version)
{
    QString suffix = version.Update ? QString(QLatin1Char(version.Update)) : QString();
    if (version.Beta != 0)
        suffix = QStringLiteral("%1 beta %2").arg(suffix).arg(version.Beta);
    if (version.RC != 0)
        suffix = QStringLiteral("%1 RC%2").arg(suffix).arg(version.RC);
    return QStringLiteral("%1.%2.%3%4").arg(version.V1).arg(version.V2).arg(version.V3).arg(suffix);
}

TVersion CreateVersion(const QString &text)
{
    return CreateVersionFromAnsiString(EncodeCodePage(text));
}

TVersion CreateVersionFromAnsiString(const QByteArray &text)
{
    TVersion version;
    const qsizetype blank = text.indexOf(' ');
    QByteArray zahlen = blank < 0 ? text : text.left(blank);
    const QByteArray rest = blank < 0 ? QByteArray() : text.mid(blank + 1);

    qsizetype point = zahlen.indexOf('.');
    if (point < 0)
        return version;
    version.V1 = versionNumber(zahlen.left(point));
    zahlen = zahlen.mid(point + 1);

    point = zahlen.indexOf('.');
    if (point < 0)
        return version;
    version.V2 = versionNumber(zahlen.left(point));
    const QByteArray dritter = zahlen.mid(point + 1);

    const char last = dritter.isEmpty() ? '\0' : dritter.back();
    if ((last >= '0' && last <= '9') || !rest.isEmpty() || dritter.isEmpty()) {
        version.V3 = versionNumber(dritter);
    } else {
        version.V3 = versionNumber(dritter.left(dritter.size() - 1));
        version.Update = last;
    }

    const qsizetype beta = rest.indexOf("beta");
    if (beta >= 0)
        version.Beta = versionNumber(rest.mid(beta + 5));
    const qsizetype rc = rest.indexOf("RC");
    if (rc >= 0)
        version.RC = versionNumber(rest.mid(rc + 2));
    return version;
}

int CompareVersions(const TVersion &AVersion1, const TVersion &AVersion2)
{
    int r = int(AVersion1.V1) - int(AVersion2.V1);
    if (r == 0)
        r = int(AVersion1.V2) - int(AVersion2.V2);
    if (r == 0)
        r = int(AVersion1.V3) - int(AVersion2.V3);
    if (r == 0)
        r = int(static_cast<unsigned char>(AVersion1.Update)) - int(static_cast<unsigned char>(AVersion2.Update));
    if (AVersion2.Beta != 0) {
        if (r == 0)
            r = AVersion1.RC;
        if (r == 0)
            r = int(AVersion1.Beta) - int(AVersion2.Beta);
    } else if (AVersion2.RC != 0 && r == 0) {
        r = int(AVersion1.RC) - int(AVersion2.RC);
    }
    return r;
}
