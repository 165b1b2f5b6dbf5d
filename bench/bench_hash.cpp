// Key derivation for encrypted data files: THashHelper::HashRounds against a bare Crypto++
// loop over the same 1048578 RIPEMD-256 digests.

#include "datafile/HashU.h"

#include <benchmark/benchmark.h>
#include <cryptopp/ripemd.h>

namespace {

QByteArray saltedPassword()
{
    // The salt bytes come from a fixed formula, so every run derives from the same input.
    QByteArray salt(THashHelper::SaltSize, Qt::Uninitialized);
    for (int i = 0; i < salt.size(); ++i)
        salt[i] = char(i * 37 + 11);
    return THashHelper::SaltPassword(salt, QStringLiteral("Haushalt2024"));
}

void BM_HashRounds(benchmark::State &state)
{
    const QByteArray salted = saltedPassword();
    for (auto _ : state) {
        QByteArray key = THashHelper::HashRounds(salted);
        benchmark::DoNotOptimize(key.data());
    }
}

void BM_BareRipemd256Loop(benchmark::State &state)
{
    const QByteArray salted = saltedPassword();
    for (auto _ : state) {
        // The first digest is over the salted password; each extra round hashes the previous
        // digest in place with the same object.
        CryptoPP::RIPEMD256 hash;
        CryptoPP::byte digest[CryptoPP::RIPEMD256::DIGESTSIZE];
        hash.CalculateDigest(digest, reinterpret_cast<const CryptoPP::byte *>(salted.constData()),
                             size_t(salted.size()));
        for (int round = 0; round < THashHelper::ExtraRounds; ++round)
            hash.CalculateDigest(digest, digest, sizeof digest);
        benchmark::DoNotOptimize(digest);
    }
}

} // namespace

// A fixed count of 8 keeps both loops comparable run for run.
BENCHMARK(BM_HashRounds)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BareRipemd256Loop)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
