#include "datafile/HashU.h"

#include <QtEndian>

#include <cryptopp/aes.h>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/ripemd.h>
#include <cryptopp/secblock.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using CryptoPP::byte;

constexpr qsizetype PrefixSize = 4;
constexpr qsizetype BlockSize = CryptoPP::AES::BLOCKSIZE;
constexpr size_t AesKeySize = 16;

static_assert(BlockSize == 16);
static_assert(CryptoPP::RIPEMD256::DIGESTSIZE == THashHelper::HashSize);

using Block = CryptoPP::FixedSizeSecBlock<byte, BlockSize>;
using AesKey = CryptoPP::FixedSizeSecBlock<byte, AesKeySize>;

const byte *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const byte *>(data.constData());
}

byte *bytesOf(QByteArray &data)
{
    return reinterpret_cast<byte *>(data.data());
}

// An empty stream still has one block.
qsizetype blockCount(qsizetype length)
{
    return length <= BlockSize ? 1 : (length + BlockSize - 1) / BlockSize;
}

void checkKey(const QByteArray &key)
{
    if (key.size() != THashHelper::HashSize)
        throw EKeySizeError();
}

ECipherDataError incompleteData()
{
    return ECipherDataError(QStringLiteral("Die verschlüsselten Daten sind unvollständig."));
}

QByteArray decryptWith(const byte *aesKey, const QByteArray &encrypted)
{
    if (encrypted.size() < PrefixSize)
        throw incompleteData();
    const qint32 length = qFromLittleEndian<qint32>(encrypted.constData());
    if (length < 0)
        throw ECipherDataError(
            QStringLiteral("Die verschlüsselten Daten haben eine ungültige Länge (%1).").arg(length));
    if (encrypted.size() - PrefixSize < blockCount(length) * BlockSize)
        throw incompleteData();

    if (length == 0)
        return {};

    CryptoPP::AES::Decryption aes(aesKey, AesKeySize);
    QByteArray plain(length, Qt::Uninitialized);
    const byte *in = bytesOf(encrypted) + PrefixSize;
    byte *out = bytesOf(plain);
    Block chain;
    std::memset(chain, 0, BlockSize);

    qsizetype remaining = length;
    while (remaining > BlockSize) {
        aes.ProcessAndXorBlock(in, chain, out);
        std::memcpy(chain, in, BlockSize);
        in += BlockSize;
        out += BlockSize;
        remaining -= BlockSize;
    }
    // The last block stands alone; its filler bytes are dropped.
    Block last;
    aes.ProcessBlock(in, last);
    std::memcpy(out, last, size_t(remaining));
    return plain;
}

} // namespace

QByteArray THashHelper::CreateSalt()
{
    CryptoPP::AutoSeededRandomPool random;
    QByteArray salt(SaltSize, Qt::Uninitialized);
    random.GenerateBlock(bytesOf(salt), size_t(salt.size()));
    return salt;
}

QByteArray THashHelper::SaltPassword(const QByteArray &salt, const QString &password)
{
    if (password.isEmpty() || salt.isEmpty())
        throw EListError::indexError(0);

    const qsizetype s = salt.size();
    const qsizetype p = 2 * password.size();
    const qsizetype m = std::max(s, p);
    QByteArray result(m, Qt::Uninitialized);
    for (qsizetype i = 0; i < m; ++i) {
        const qsizetype j = i % p;
        const char16_t ch = password.at(j / 2).unicode();
        const char passwordByte = char(j % 2 == 0 ? ch & 0xFF : ch >> 8);
        result[i] = char(salt.at(i % s) ^ passwordByte);
    }
    return result;
}

QByteArray THashHelper::Hash(const QByteArray &data)
{
    QByteArray digest(HashSize, Qt::Uninitialized);
    CryptoPP::RIPEMD256().CalculateDigest(bytesOf(digest), bytesOf(data), size_t(data.size()));
    return digest;
}

QByteArray THashHelper::HashRounds(const QByteArray &saltedPassword)
{
    CryptoPP::RIPEMD256 hash;
    CryptoPP::FixedSizeSecBlock<byte, HashSize> digest;
    hash.CalculateDigest(digest, bytesOf(saltedPassword), size_t(saltedPassword.size()));
    for (int round = 0; round < ExtraRounds; ++round)
        hash.CalculateDigest(digest, digest, HashSize);
    return QByteArray(reinterpret_cast<const char *>(digest.data()), HashSize);
}

QByteArray EncryptStream(const QByteArray &key, const QByteArray &plain)
{
    checkKey(key);
    if (plain.size() > std::numeric_limits<qint32>::max())
        throw ECipherDataError(QStringLiteral("Die Daten sind zu groß, um sie zu verschlüsseln."));

    const qsizetype length = plain.size();
    QByteArray encrypted(PrefixSize + blockCount(length) * BlockSize, Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(length), encrypted.data());

    CryptoPP::AES::Encryption aes(bytesOf(key), AesKeySize);
    const byte *in = bytesOf(plain);
    byte *out = bytesOf(encrypted) + PrefixSize;
    Block chain;
    Block block;
    std::memset(chain, 0, BlockSize);
    std::memset(block, 0, BlockSize);

    qsizetype remaining = length;
    while (remaining > BlockSize) {
        CryptoPP::xorbuf(block, in, chain, BlockSize);
        aes.ProcessBlock(block, chain);
        std::memcpy(out, chain, BlockSize);
        in += BlockSize;
        out += BlockSize;
        remaining -= BlockSize;
    }
    // Last block: not chained; its tail keeps what the block buffer held before.
    std::memcpy(block, in, size_t(remaining));
    aes.ProcessBlock(block, out);
    return encrypted;
}

QByteArray DecryptStream(const QByteArray &key, const QByteArray &encrypted)
{
    checkKey(key);
    return decryptWith(bytesOf(key), encrypted);
}

QByteArray DecryptStreamOld(const QString &password, const QByteArray &encrypted)
{
    if (password.isEmpty())
        return {};

    // The password repeated up to 16 characters, one byte per character.
    AesKey key;
    for (qsizetype i = 0; i < qsizetype(AesKeySize); ++i) {
        const char16_t ch = password.at(i % password.size()).unicode();
        if (ch > 0xFF)
            throw EPasswordRangeError(
                QStringLiteral("Das Passwort enthält ein Zeichen, das in diesem Dateiformat nicht vorkommen kann."));
        key[i] = byte(ch);
    }
    return decryptWith(key, encrypted);
}
