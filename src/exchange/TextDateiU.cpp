#include "TextDateiU.h"

#include "core/CodePage.h"
#include "core/VuskError.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

QByteArray ReadFileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EVuskError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(fileName));
    return file.readAll();
}

namespace {

QString decodeBytes(const QByteArray &bytes)
{
    const auto starts = [&](const char *mark, int n) {
        return bytes.size() >= n && bytes.startsWith(QByteArray(mark, n));
    };
    if (starts("\xEF\xBB\xBF", 3))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        QStringDecoder decoder(bytes[0] == char(0xFF) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    }
    return DecodeCodePage(bytes);
}

} // namespace

QString DecodeText(const QByteArray &bytes)
{
    QString text = decodeBytes(bytes);
    BlankControlChars(text);
    return text;
}

void BlankControlChars(QString &text)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n'; };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return;
    std::replace_if(text.begin(), text.end(), isControl, QChar(u' '));
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void TUtf8Pruefung::add(QByteArrayView bytes)
{
    for (const char ch : bytes) {
        if (!m_valid)
            return;
        const auto c = static_cast<unsigned char>(ch);
        if (m_pending > 0) {
            // Overlong forms, surrogates and code points above U+10FFFF are no UTF-8.
            bool ok = (c & 0xC0) == 0x80;
            if (ok && m_lead != 0) {
                ok = !(m_lead == 0xE0 && c < 0xA0) && !(m_lead == 0xED && c >= 0xA0) && !(m_lead == 0xF0 && c < 0x90)
                     && !(m_lead == 0xF4 && c >= 0x90);
                m_lead = 0;
            }
            m_valid = ok;
            --m_pending;
            continue;
        }
        if (c < 0x80)
            continue;
        m_nonAscii = true;
        if (c >= 0xC2 && c <= 0xDF)
            m_pending = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            m_pending = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            m_pending = 3;
        else
            m_valid = false;
        m_lead = c;
    }
}
