#include "CodePage.h"

#include "GrosseSeiten.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QString &name()
{
    static QString codePage = QStringLiteral("windows-1252");
    return codePage;
}

} // namespace

QString CodePageName()
{
    return name();
}

void SetCodePageName(const QString &codePage)
{
    name() = codePage;
}

QString DecodeCodePage(QByteArrayView bytes)
{
    const QByteArray codec = name().toLatin1();
    QStringDecoder decoder(codec.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return DekodiereGross(decoder, bytes);
}

QByteArray EncodeCodePage(QStringView text)
{
    const QByteArray codec = name().toLatin1();
    QStringEncoder encoder(codec.constData());
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}
