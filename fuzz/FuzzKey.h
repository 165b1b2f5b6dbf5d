#pragma once

#include "datafile/HashU.h"

#include <QByteArray>
#include <QString>

// Password and salt of the encrypted seeds. The derived key is computed once per process, so
// the fuzzer reaches the cipher without the key derivation of every load.
namespace FuzzKey {

inline QString passwort()
{
    return QStringLiteral("Fuzz");
}

inline QByteArray salt()
{
    QByteArray s(THashHelper::SaltSize, Qt::Uninitialized);
    for (int i = 0; i < s.size(); ++i)
        s[i] = char(0x11 * (i + 1));
    return s;
}

inline const QByteArray &key()
{
    static const QByteArray k = THashHelper::HashRounds(THashHelper::SaltPassword(salt(), passwort()));
    return k;
}

// The key of the older encrypted form for passwort(), widened to the 32 bytes EncryptStream takes.
inline QByteArray keyOld()
{
    QByteArray k;
    while (k.size() < 16)
        k += passwort().toLatin1();
    k.truncate(16);
    k.append(16, '\0');
    return k;
}

} // namespace FuzzKey
