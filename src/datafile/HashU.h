#pragma once

#include "core/VuskError.h"

#include <QByteArray>
#include <QString>

// Key derivation for encrypted data files: salt, password mixing and RIPEMD-256 rounds.
class THashHelper
{
public:
    static constexpr int SaltSize = 32;
    static constexpr int HashSize = 32;
    // Hashes after the first one in HashRounds (0x100001).
    static constexpr int ExtraRounds = 0x100001;

    THashHelper() = delete;

    // 32 random bytes.
    static QByteArray CreateSalt();
    // Byte i is salt[i mod s] XOR password[i mod p], password taken as UTF-16LE bytes;
    // length max(s, p). An empty salt or password throws EListError.
    static QByteArray SaltPassword(const QByteArray &salt, const QString &password);
    // RIPEMD-256 digest, 32 bytes.
    static QByteArray Hash(const QByteArray &data);
    // The derived key: Hash of the salted password, then ExtraRounds more Hash calls on the digest.
    static QByteArray HashRounds(const QByteArray &saltedPassword);
};

// The key given to EncryptStream/DecryptStream is not 32 bytes long.
class EKeySizeError : public EVuskError
{
public:
    EKeySizeError() : EVuskError(QStringLiteral("Salted key has not the right size!")) {}
};

// A password character of the older form does not fit into one key byte.
class EPasswordRangeError : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Encrypted data shorter than its length prefix, or with a negative prefix; also plain data too
// large for the prefix.
class ECipherDataError : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Encrypted stream: 4-byte little-endian length L, then max(1, ceil(L / 16)) AES-128 blocks.
// All blocks but the last are CBC-chained from a zero vector; the last one is encrypted alone.
// The key is a derived key of 32 bytes; its first 16 bytes are the AES key.
QByteArray EncryptStream(const QByteArray &key, const QByteArray &plain);
// Bytes after the last block are ignored.
QByteArray DecryptStream(const QByteArray &key, const QByteArray &encrypted);
// Older form: the AES key is made from the password's characters. An empty password gives an
// empty result, which no caller takes for a valid bzip2 stream.
QByteArray DecryptStreamOld(const QString &password, const QByteArray &encrypted);
