#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of every failure the program reports; carries the German text shown to the user.
class EVuskError : public std::exception
{
public:
    explicit EVuskError(const QString &message) : m_message(message), m_utf8(message.toStdString()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A value from a file as a message quotes it: at most 80 characters, cut ones marked with "…".
inline QString KurzZitat(QStringView value)
{
    constexpr qsizetype MaxLength = 80;
    if (value.size() <= MaxLength)
        return value.toString();
    qsizetype length = MaxLength;
    if (value[length - 1].isHighSurrogate())
        --length;
    return value.first(length).toString() + u'…';
}

// A text that is no valid number or date.
class EConvertError : public EVuskError
{
public:
    using EVuskError::EVuskError;
    static EConvertError invalidInteger(QStringView text)
    {
        return EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(KurzZitat(text)));
    }
    static EConvertError invalidFloat(QStringView text)
    {
        return EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(KurzZitat(text)));
    }
    static EConvertError invalidDate(QStringView text)
    {
        return EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(KurzZitat(text)));
    }
};

// An index outside a list.
class EListError : public EVuskError
{
public:
    using EVuskError::EVuskError;
    static EListError indexError(qsizetype index)
    {
        return EListError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
    }
};

// An amount that leaves the range of the fixed-point type.
class EOverflowError : public EVuskError
{
public:
    EOverflowError() : EVuskError(QStringLiteral("Gleitkommaüberlauf")) {}
};
