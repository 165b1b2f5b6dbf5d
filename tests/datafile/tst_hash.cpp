/*
 * Checks THashHelper and the stream functions EncryptStream, DecryptStream and DecryptStreamOld
 * against references: RIPEMD-256 test vectors, fixed salt and key vectors, and ciphertext rebuilt
 * block by block with Crypto++ AES-128. As these tests pin it, a stream is a 4-byte little-endian
 * length, then at least one 16-byte block. Every block before the last is chained on the previous
 * cipher block, starting from a zero vector. The last block is encrypted alone, and its unused
 * bytes keep what the block buffer held. Wrong key sizes, passwords out of range and damaged
 * streams must raise the named exception types with fixed messages.
 */
#include "datafile/HashU.h"

#include <QTest>

#include <cryptopp/aes.h>

#include <limits>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Length prefix as the stream writes it, lowest byte first; negative values give their
// two's-complement bytes, so -1 becomes four 0xFF bytes.
QByteArray prefix(qint32 length)
{
    const quint32 v = quint32(length);
    QByteArray out;
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xFF));
    return out;
}

// Bytes that differ from block to block, so that a swapped or repeated block shows.
QByteArray pattern(qsizetype size, int seed = 3)
{
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char((i * 7 + seed + i / 16) & 0xFF);
    return out;
}

// A derived key: 16 AES key bytes, then 16 bytes that must not matter.
const QByteArray DerivedKey = hex("000102030405060708090a0b0c0d0e0f"
                                  "f0e1d2c3b4a5968778695a4b3c2d1e0f");
// The AES-128 key the stream functions are expected to use, so the reference helpers below can
// rebuild the expected cipher blocks.
const QByteArray AesKey = DerivedKey.left(16);

// One AES-128 block, straight from Crypto++, as the reference for the stream layout.
QByteArray aesEncrypt(const QByteArray &key, const QByteArray &block)
{
    Q_ASSERT(key.size() == 16 && block.size() == 16);
    CryptoPP::AES::Encryption aes(reinterpret_cast<const CryptoPP::byte *>(key.constData()), 16);
    QByteArray out(16, Qt::Uninitialized);
    aes.ProcessBlock(reinterpret_cast<const CryptoPP::byte *>(block.constData()),
                     reinterpret_cast<CryptoPP::byte *>(out.data()));
    return out;
}

QByteArray aesDecrypt(const QByteArray &key, const QByteArray &block)
{
    Q_ASSERT(key.size() == 16 && block.size() == 16);
    CryptoPP::AES::Decryption aes(reinterpret_cast<const CryptoPP::byte *>(key.constData()), 16);
    QByteArray out(16, Qt::Uninitialized);
    aes.ProcessBlock(reinterpret_cast<const CryptoPP::byte *>(block.constData()),
                     reinterpret_cast<CryptoPP::byte *>(out.data()));
    return out;
}

QByteArray xorBytes(const QByteArray &a, const QByteArray &b)
{
    Q_ASSERT(a.size() == b.size());
    QByteArray out(a);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ b[i]);
    return out;
}

qsizetype streamSize(qsizetype length)
{
    // A 4-byte prefix plus whole 16-byte blocks, never fewer than one: length 0 gives 20, 16 gives
    // 20, 17 gives 36 and 32 gives 36.
    return 4 + 16 * std::max<qsizetype>(1, (length + 15) / 16);
}

} // namespace

class TestHash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashMatchesPublishedRipemd256Vectors_data();
    void hashMatchesPublishedRipemd256Vectors();
    void hashRoundsGivesTheKeyOfABareHashLoop();

    void saltPasswordMixesSaltAndUtf16Password_data();
    void saltPasswordMixesSaltAndUtf16Password();
    void saltPasswordWithoutPasswordOrSaltIsAnIndexError_data();
    void saltPasswordWithoutPasswordOrSaltIsAnIndexError();
    void createSaltGivesFreshRandomBytes();

    void referenceBlockCipherIsFips197Aes128();
    void emptyTextIsPrefixAndOneBlock();
    void sixteenBytesAreOneUnchainedBlock();
    void seventeenBytesAreOneChainedBlockAndALastBlockOfOneByte();
    void thirtyTwoBytesEncryptTheLastBlockAlone();
    void middleBlocksChainOnThePreviousCipherBlock();
    void roundTripKeepsTheText_data();
    void roundTripKeepsTheText();
    void fillerBytesOfTheLastBlockAreIgnored_data();
    void fillerBytesOfTheLastBlockAreIgnored();
    void keyOfWrongSizeIsRefused_data();
    void keyOfWrongSizeIsRefused();
    void wrongKeyGivesOtherBytesWithoutError();

    void olderFormKeyRepeatsThePasswordCharacters_data();
    void olderFormKeyRepeatsThePasswordCharacters();
    void olderFormRejectsCharactersAbove255_data();
    void olderFormRejectsCharactersAbove255();
    void olderFormWithEmptyPasswordFailsThePasswordTest();

    void damagedStreamFailsCleanly_data();
    void damagedStreamFailsCleanly();
};

void TestHash::hashMatchesPublishedRipemd256Vectors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("digest");

    QTest::newRow("empty") << QByteArray() << hex("02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d");
    QTest::newRow("a") << QByteArray("a") << hex("f9333e45d857f5d90a91bab70a1eba0cfb1be4b0783c9acfcd883a9134692925");
    QTest::newRow("abc") << QByteArray("abc")
                         << hex("afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65");
    QTest::newRow("message digest") << QByteArray("message digest")
                                    << hex("87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << hex("649d3034751ea216776bf9a18acc81bc7896118a5197968782dd1fd97d8d5133");
    QTest::newRow("56 bytes, two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                          << hex("3843045583aac6c8c8d9128573e7a9809afb2a0f34ccc36ea9e72f16f6368e3f");
    QTest::newRow("million a") << QByteArray(1000000, 'a')
                               << hex("ac953744e10e31514c150d4d8d7b677342e33399788296e43ae4850ce4f97978");
}

void TestHash::hashMatchesPublishedRipemd256Vectors()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, digest);
    // Digests are compared as hex so a failure prints readable values.
    QCOMPARE(THashHelper::Hash(input).toHex(), digest.toHex());
}

void TestHash::hashRoundsGivesTheKeyOfABareHashLoop()
{
    // Expected key computed once with a plain Crypto++ loop: CalculateDigest over the salted
    // password, then 0x100001 times over the 32-byte digest (1048578 digests in all).
    const QByteArray salt = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const QByteArray salted = THashHelper::SaltPassword(salt, QStringLiteral("Geheim"));
    QCOMPARE(salted.toHex(), QByteArray("470167036c0563076109670b4b0d6b0f781177137d157b175f197f1b741d7b1f"));

    const QByteArray key = THashHelper::HashRounds(salted);
    QCOMPARE(key.toHex(), QByteArray("c9d5d16277e0ce76566bd38c0474d5dea8d0dacc87c79c547243cb36a261b827"));

    // The derived key serves the stream functions as it is.
    const QByteArray text = pattern(100);
    // The 32-byte key from HashRounds has the size the stream functions accept, so it works there
    // unchanged.
    QCOMPARE(DecryptStream(key, EncryptStream(key, text)), text);
}

void TestHash::saltPasswordMixesSaltAndUtf16Password_data()
{
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salted");

    // A salt whose bytes count up, so each output byte shows which salt position went into it.
    const QByteArray counting = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

    // Zero salt: the 8 password bytes "a\0b\0c\0d\0" four times.
    QTest::newRow("4 chars, zero salt") << QByteArray(32, '\0') << QStringLiteral("abcd")
                                        << hex("6100620063006400610062006300640061006200630064006100620063006400");
    // Each salted result is 32 bytes until the password's UTF-16 bytes run past 32; the
    // 20-character row gives 40.
    QTest::newRow("4 chars") << counting << QStringLiteral("abcd")
                             << hex("61016003670562076909680b6f0d6a0f71117013771572177919781b7f1d7a1f");
    QTest::newRow("16 chars fill the salt exactly")
        << counting << QStringLiteral("0123456789ABCDEF")
        << hex("30013303360535073c093f0b3a0d390f28112b13551554175b195e1b591d581f");
    // 40 bytes; the salt starts again at byte 32.
    QTest::newRow("20 chars")
        << counting << QStringLiteral("abcdefghijklmnopqrst")
        << hex("61016003670562076d096c0b6b0d660f791178137f157a177519741b731d6e1f7101700377057207");
    // U+20AC gives AC 20, U+00DF gives DF 00: low byte first.
    QTest::newRow("characters above 127") << QByteArray(32, '\xff') << QStringLiteral("€ß")
                                          << hex("53df20ff53df20ff53df20ff53df20ff53df20ff53df20ff53df20ff53df20ff");
}

void TestHash::saltPasswordMixesSaltAndUtf16Password()
{
    QFETCH(QByteArray, salt);
    QFETCH(QString, password);
    QFETCH(QByteArray, salted);
    QCOMPARE(THashHelper::SaltPassword(salt, password).toHex(), salted.toHex());
}

void TestHash::saltPasswordWithoutPasswordOrSaltIsAnIndexError_data()
{
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<QString>("password");

    QTest::newRow("empty password") << QByteArray(32, 'x') << QString();
    QTest::newRow("empty salt") << QByteArray() << QStringLiteral("abcd");
}

void TestHash::saltPasswordWithoutPasswordOrSaltIsAnIndexError()
{
    QFETCH(QByteArray, salt);
    QFETCH(QString, password);
    // Each row alone, empty password or empty salt, must raise EListError rather than return a
    // shorter result.
    QVERIFY_THROWS_EXCEPTION(EListError, THashHelper::SaltPassword(salt, password));
}

void TestHash::createSaltGivesFreshRandomBytes()
{
    const QByteArray first = THashHelper::CreateSalt();
    const QByteArray second = THashHelper::CreateSalt();
    QCOMPARE(first.size(), 32);
    QCOMPARE(second.size(), 32);
    // Two calls must differ and not be all zeros, so a fixed or unfilled buffer fails.
    QVERIFY(first != second);
    QVERIFY(first != QByteArray(32, '\0'));
}

void TestHash::referenceBlockCipherIsFips197Aes128()
{
    const QByteArray key = hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = hex("00112233445566778899aabbccddeeff");
    const QByteArray cipher = hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    // Checks the reference helpers against the FIPS-197 known answer before the other tests rely
    // on them.
    QCOMPARE(aesEncrypt(key, plain).toHex(), cipher.toHex());
    QCOMPARE(aesDecrypt(key, cipher).toHex(), plain.toHex());
    // The test key is the FIPS-197 key, so a one-block stream carries the FIPS cipher block.
    QCOMPARE(AesKey, key);
    // Sixteen bytes fill exactly the last block, so the stream is the prefix plus that one AES
    // block, with no chaining.
    QCOMPARE(EncryptStream(DerivedKey, plain).toHex(), (prefix(16) + cipher).toHex());
}

void TestHash::emptyTextIsPrefixAndOneBlock()
{
    const QByteArray encrypted = EncryptStream(DerivedKey, QByteArray());
    // Even an empty text gets one full block after the prefix, 20 bytes in all.
    QCOMPARE(encrypted.size(), 4 + 16);
    QCOMPARE(encrypted.left(4), prefix(0));
    QCOMPARE(DecryptStream(DerivedKey, encrypted), QByteArray());
}

void TestHash::sixteenBytesAreOneUnchainedBlock()
{
    const QByteArray plain = pattern(16);
    // Exactly one block is the last block, so it is plain AES of the text with no chaining.
    QCOMPARE(EncryptStream(DerivedKey, plain).toHex(), (prefix(16) + aesEncrypt(AesKey, plain)).toHex());
}

void TestHash::seventeenBytesAreOneChainedBlockAndALastBlockOfOneByte()
{
    const QByteArray plain = pattern(17);
    const QByteArray first = plain.left(16);
    // Block 1 is chained with the zero vector; block 2 carries byte 17, followed by what the
    // block buffer still held: bytes 2..16 of block 1 after the XOR with zero.
    const QByteArray last = plain.mid(16, 1) + first.mid(1);
    const QByteArray expected = prefix(17) + aesEncrypt(AesKey, xorBytes(first, QByteArray(16, '\0')))
                                + aesEncrypt(AesKey, last);
    const QByteArray encrypted = EncryptStream(DerivedKey, plain);
    QCOMPARE(encrypted.toHex(), expected.toHex());
    QCOMPARE(DecryptStream(DerivedKey, encrypted), plain);
}

void TestHash::thirtyTwoBytesEncryptTheLastBlockAlone()
{
    const QByteArray plain = pattern(32);
    // XOR with the zero vector leaves the first block unchanged; it is written out to show that
    // chaining starts from zero.
    const QByteArray c1 = aesEncrypt(AesKey, xorBytes(plain.left(16), QByteArray(16, '\0')));
    const QByteArray c2 = aesEncrypt(AesKey, plain.mid(16));
    const QByteArray encrypted = EncryptStream(DerivedKey, plain);
    QCOMPARE(encrypted.toHex(), (prefix(32) + c1 + c2).toHex());
    // Rules out a chained last block: CBC on c1 would give other bytes.
    QVERIFY(c2 != aesEncrypt(AesKey, xorBytes(plain.mid(16), c1)));
    QCOMPARE(DecryptStream(DerivedKey, encrypted), plain);
}

void TestHash::middleBlocksChainOnThePreviousCipherBlock()
{
    // 40 bytes: two chained blocks, then 8 bytes in the last block whose tail is the
    // second block's input after its XOR with the first cipher block.
    const QByteArray plain = pattern(40);
    // The first block is chained on the zero vector, so plain AES of it is the same.
    const QByteArray c1 = aesEncrypt(AesKey, plain.left(16));
    const QByteArray x2 = xorBytes(plain.mid(16, 16), c1);
    const QByteArray c2 = aesEncrypt(AesKey, x2);
    // The last 8 bytes of the final block are x2's tail, the buffer left from encrypting block 2.
    const QByteArray c3 = aesEncrypt(AesKey, plain.mid(32) + x2.mid(8));
    const QByteArray encrypted = EncryptStream(DerivedKey, plain);
    QCOMPARE(encrypted.toHex(), (prefix(40) + c1 + c2 + c3).toHex());
    QCOMPARE(DecryptStream(DerivedKey, encrypted), plain);
}

void TestHash::roundTripKeepsTheText_data()
{
    QTest::addColumn<int>("length");
    // Lengths around the 16-byte boundaries, one long text, and 65539, which needs a third prefix
    // byte.
    for (int length : {0, 1, 15, 16, 17, 31, 32, 33, 48, 49, 1000, 65539})
        QTest::addRow("%d bytes", length) << length;
}

void TestHash::roundTripKeepsTheText()
{
    QFETCH(int, length);
    // Seeding with the length gives each row different bytes.
    const QByteArray plain = pattern(length, length);
    const QByteArray encrypted = EncryptStream(DerivedKey, plain);
    QCOMPARE(encrypted.size(), streamSize(length));
    QCOMPARE(encrypted.left(4), prefix(length));
    QCOMPARE(DecryptStream(DerivedKey, encrypted), plain);
    // The reader takes only what the prefix announces.
    QCOMPARE(DecryptStream(DerivedKey, encrypted + QByteArray("trailing bytes")), plain);
}

void TestHash::fillerBytesOfTheLastBlockAreIgnored_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("one block, 5 bytes") << 5;
    QTest::newRow("17 bytes") << 17;
    QTest::newRow("40 bytes") << 40;
}

void TestHash::fillerBytesOfTheLastBlockAreIgnored()
{
    QFETCH(int, length);
    const QByteArray plain = pattern(length);
    QByteArray encrypted = EncryptStream(DerivedKey, plain);

    // Start of the final block, the one encrypted without chaining, so it can be decrypted and
    // re-encrypted with AES alone.
    const qsizetype lastAt = encrypted.size() - 16;
    // Real text bytes in the final block: length 17 gives size 36, lastAt 20, carried 1; length 40
    // gives lastAt 36, carried 8; length 0 gives 0.
    const qsizetype carried = length - (lastAt - 4);
    QByteArray last = aesDecrypt(AesKey, encrypted.mid(lastAt));
    QCOMPARE(last.left(carried), plain.mid(lastAt - 4));
    for (qsizetype i = carried; i < 16; ++i)
        last[i] = char(~last[i]);
    encrypted.replace(lastAt, 16, aesEncrypt(AesKey, last));

    QCOMPARE(DecryptStream(DerivedKey, encrypted), plain);
}

void TestHash::keyOfWrongSizeIsRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("bare AES key") << 16;
    QTest::newRow("31") << 31;
    QTest::newRow("33") << 33;
}

void TestHash::keyOfWrongSizeIsRefused()
{
    QFETCH(int, size);
    const QByteArray key = pattern(size);
    // Built with a valid key beforehand, so the decrypt check below can fail only on the key size.
    const QByteArray valid = EncryptStream(DerivedKey, pattern(20));
    // The same message is expected from both functions.
    const QString message = QStringLiteral("Salted key has not the right size!");
    try {
        EncryptStream(key, pattern(20));
        QFAIL("EncryptStream took the key");
    } catch (const EKeySizeError &e) {
        QCOMPARE(e.message(), message);
    }
    try {
        DecryptStream(key, valid);
        QFAIL("DecryptStream took the key");
    } catch (const EKeySizeError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestHash::wrongKeyGivesOtherBytesWithoutError()
{
    const QByteArray plain = QByteArray("BZh11AY&SY") + pattern(30);
    const QByteArray encrypted = EncryptStream(DerivedKey, plain);
    QByteArray otherKey = DerivedKey;
    // Flips a bit inside the AES half of the key: decrypting gives other bytes of the same length
    // with no exception.
    otherKey[15] = char(otherKey[15] ^ 1);
    const QByteArray decrypted = DecryptStream(otherKey, encrypted);
    QCOMPARE(decrypted.size(), plain.size());
    // The text starts like a bzip2 header, so a wrong key shows by losing that start.
    QVERIFY(!decrypted.startsWith("BZ"));

    // Only the first 16 bytes of the derived key are used.
    QByteArray sameAesKey = DerivedKey;
    sameAesKey[31] = char(sameAesKey[31] ^ 1);
    QCOMPARE(DecryptStream(sameAesKey, encrypted), plain);
}

void TestHash::olderFormKeyRepeatsThePasswordCharacters_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("key");

    // Each row gives the 16-byte AES key the password must turn into: its characters repeated and
    // cut at 16.
    QTest::newRow("1 char") << QStringLiteral("x") << QByteArray(16, 'x');
    QTest::newRow("3 chars") << QStringLiteral("abc") << QByteArray("abcabcabcabcabca");
    QTest::newRow("5 chars") << QStringLiteral("12345") << QByteArray("1234512345123451");
    QTest::newRow("16 chars") << QStringLiteral("0123456789abcdef") << QByteArray("0123456789abcdef");
    QTest::newRow("17 chars") << QStringLiteral("0123456789abcdefZ") << QByteArray("0123456789abcdef");
    QTest::newRow("character beyond 16 is not checked")
        << QStringLiteral("0123456789abcdef€") << QByteArray("0123456789abcdef");
    // Character codes, not UTF-8: ä ö ÿ are E4 F6 FF.
    QTest::newRow("Latin-1 codes") << QStringLiteral("äöÿ") << hex("e4f6ffe4f6ffe4f6ffe4f6ffe4f6ffe4");
}

void TestHash::olderFormKeyRepeatsThePasswordCharacters()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, key);
    QCOMPARE(key.size(), 16);

    const QByteArray plain = QByteArray("BZh11AY&SY") + pattern(50);
    // The 16 filler bytes only pad the key to the 32 bytes EncryptStream takes; they are not used,
    // as the test above shows.
    const QByteArray encrypted = EncryptStream(key + QByteArray(16, '\x5a'), plain);
    QCOMPARE(DecryptStreamOld(password, encrypted), plain);
}

void TestHash::olderFormRejectsCharactersAbove255_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("euro sign first") << QStringLiteral("€uro");
    QTest::newRow("code 256 last of 16") << QStringLiteral("0123456789abcdeĀ");
    // The character above 255 is the third of three, which the key takes again by repetition; it
    // must still be refused.
    QTest::newRow("repeated into the key") << QStringLiteral("abĀ");
}

void TestHash::olderFormRejectsCharactersAbove255()
{
    QFETCH(QString, password);
    const QByteArray encrypted = EncryptStream(DerivedKey, pattern(20));
    try {
        DecryptStreamOld(password, encrypted);
        QFAIL("the password was taken");
    } catch (const EPasswordRangeError &e) {
        QVERIFY(!e.message().isEmpty());
        // The error text must not repeat the password.
        QVERIFY(!e.message().contains(password));
    }
}

void TestHash::olderFormWithEmptyPasswordFailsThePasswordTest()
{
    // Whatever key an empty password might stand for, a bzip2 stream must not come out.
    const QByteArray plain = QByteArray("BZh11AY&SY") + pattern(30);
    for (const QByteArray &key : {QByteArray(32, '\0'), QByteArray(32, ' '), DerivedKey}) {
        // Each key is one that an empty password might map to; none may give back the bzip2 start.
        const QByteArray decrypted = DecryptStreamOld(QString(), EncryptStream(key, plain));
        QVERIFY(!decrypted.startsWith("BZ"));
    }
    // With an empty stream too, the call must return without throwing and not give back a "BZ"
    // start.
    QVERIFY(!DecryptStreamOld(QString(), QByteArray()).startsWith("BZ"));
}

void TestHash::damagedStreamFailsCleanly_data()
{
    QTest::addColumn<QByteArray>("encrypted");
    QTest::addColumn<QString>("message");

    const QString incomplete = QStringLiteral("Die verschlüsselten Daten sind unvollständig.");
    const QByteArray block = pattern(16);
    const QByteArray full = EncryptStream(DerivedKey, pattern(40));

    QTest::newRow("nothing") << QByteArray() << incomplete;
    QTest::newRow("part of the prefix") << QByteArray(3, '\0') << incomplete;
    // A zero length still needs its one block, so the prefix alone is incomplete.
    QTest::newRow("empty text without its block") << prefix(0) << incomplete;
    QTest::newRow("one byte, short block") << prefix(1) + block.left(15) << incomplete;
    QTest::newRow("16 bytes, short block") << prefix(16) + block.left(15) << incomplete;
    // A length of 17 needs two blocks, but only one follows.
    QTest::newRow("17 bytes, one block") << prefix(17) + block << incomplete;
    QTest::newRow("last block cut") << full.chopped(1) << incomplete;
    QTest::newRow("last block missing") << full.chopped(16) << incomplete;
    // The largest length would need far more blocks than follow, so it reads as incomplete rather
    // than invalid.
    QTest::newRow("largest length") << prefix(std::numeric_limits<qint32>::max()) + block << incomplete;
    // A negative length is reported as invalid, with the number in the message.
    QTest::newRow("length -1") << prefix(-1) + block
                               << QStringLiteral("Die verschlüsselten Daten haben eine ungültige Länge (-1).");
    // Two blocks follow, yet the smallest qint32 is still reported as an invalid length.
    QTest::newRow("smallest length") << prefix(std::numeric_limits<qint32>::min()) + block + block
                                     << QStringLiteral(
                                            "Die verschlüsselten Daten haben eine ungültige Länge (-2147483648).");
}

void TestHash::damagedStreamFailsCleanly()
{
    QFETCH(QByteArray, encrypted);
    QFETCH(QString, message);
    try {
        DecryptStream(DerivedKey, encrypted);
        QFAIL("DecryptStream read the stream");
    } catch (const ECipherDataError &e) {
        QCOMPARE(e.message(), message);
    }
    try {
        // The older form must reject damaged data with the same message, whatever the password.
        DecryptStreamOld(QStringLiteral("abc"), encrypted);
        QFAIL("DecryptStreamOld read the stream");
    } catch (const ECipherDataError &e) {
        QCOMPARE(e.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestHash)
#include "tst_hash.moc"
