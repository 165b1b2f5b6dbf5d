#include "DocumentEncoding.h"

#include "core/CodePage.h"

#include <QStringDecoder>

namespace {

bool startsWith(const QByteArray &data, std::initializer_list<unsigned char> bytes)
{
    if (data.size() < qsizetype(bytes.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : bytes) {
        if (static_cast<unsigned char>(data[i++]) != b)
            return false;
    }
    return true;
}

// The encoding named in the declaration "<?xml ... encoding="..." ?>", or empty.
QByteArray declaredEncoding(const QByteArray &data)
{
    if (!data.startsWith("<?xml"))
        return {};
    const qsizetype end = data.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = data.left(end);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return {};
    qsizetype i = key + 8;
    while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '='))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return {};
    const char quote = declaration[i];
    const qsizetype close = declaration.indexOf(quote, i + 1);
    if (close < 0)
        return {};
    return declaration.mid(i + 1, close - i - 1).trimmed();
}

void convert(QByteArray &document, QStringDecoder &decoder, qsizetype skip)
{
    const QString text = decoder.decode(QByteArrayView(document.constData() + skip, document.size() - skip));
    document = text.toUtf8();
}

bool isAscii(const QByteArray &data)
{
    for (char c : data) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

void DocumentToUtf8(QByteArray &document)
{
    if (startsWith(document, {0xEF, 0xBB, 0xBF})) {
        document.remove(0, 3);
        return;
    }
    if (startsWith(document, {0xFF, 0xFE, 0x00, 0x00}) || startsWith(document, {0x00, 0x00, 0xFE, 0xFF})) {
        QStringDecoder decoder(document[0] ? QStringDecoder::Utf32LE : QStringDecoder::Utf32BE);
        convert(document, decoder, 4);
        return;
    }
    if (startsWith(document, {0xFF, 0xFE}) || startsWith(document, {0xFE, 0xFF})) {
        QStringDecoder decoder(document[0] == char(0xFF) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        convert(document, decoder, 2);
        return;
    }
    const QByteArray declared = declaredEncoding(document);
    if (declared.compare("UTF-8", Qt::CaseInsensitive) == 0 || declared.compare("UTF8", Qt::CaseInsensitive) == 0
        || isAscii(document))
        return;
    if (!declared.isEmpty()) {
        QStringDecoder decoder(declared.constData());
        if (decoder.isValid()) {
            convert(document, decoder, 0);
            return;
        }
    }
    document = DecodeCodePage(document).toUtf8();
}
