#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of every failure the program reports; carries the German text shown to the user.
class EVuskError : public std::exception
{
public:
    explicit EVuskError(const QString &message)
        : m_message(message), m_utf8(message.toStdString()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A text that is no valid number or date.
class EConvertError : public EVuskError
{
public:
    using EVuskError::EVuskError;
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
