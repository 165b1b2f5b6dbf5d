#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The words of a text as the proposals compare them: letters only, folded to lower case with
// umlauts written out (ä as ae, ß as ss), words with digits and words shorter than three letters
// left out. Each word reaches `wort` as a 64-bit hash; nothing is allocated.
template<class F>
void FuerJedesWort(QStringView text, F wort);

// A payee's name as the bank and the book may both write it: folded as above, cut at "//" (the
// card terminal's place), without digits, legal forms (GmbH, AG, e.K. ...) and the card
// terminals' phrases ("SAGT DANKE"). "EDEKA SAGT DANKE 1234//Muenster/DE" and "Edeka" both
// become "edeka".
QString NormalerEmpfaengerName(QStringView name);

namespace woerter_detail {

constexpr uint64_t FnvStart = 14695981039346656037ULL;
constexpr uint64_t FnvFaktor = 1099511628211ULL;

inline uint64_t weiter(uint64_t h, char16_t c)
{
    return (h ^ c) * FnvFaktor;
}

// The folded form of one character: up to two lower-case letters, none for a non-letter;
// `ziffer` is set for a digit.
inline int falte(char16_t c, char16_t (&aus)[2], bool &ziffer)
{
    ziffer = false;
    if (c < 128) {
        if (c >= u'a' && c <= u'z') {
            aus[0] = c;
            return 1;
        }
        if (c >= u'A' && c <= u'Z') {
            aus[0] = char16_t(c + 32);
            return 1;
        }
        ziffer = c >= u'0' && c <= u'9';
        return 0;
    }
    switch (c) {
    case u'ä':
    case u'Ä': aus[0] = u'a', aus[1] = u'e'; return 2;
    case u'ö':
    case u'Ö': aus[0] = u'o', aus[1] = u'e'; return 2;
    case u'ü':
    case u'Ü': aus[0] = u'u', aus[1] = u'e'; return 2;
    case u'ß': aus[0] = u's', aus[1] = u's'; return 2;
    default: break;
    }
    const QChar q(c);
    if (!q.isLetter()) {
        ziffer = q.isDigit();
        return 0;
    }
    const QString zerlegt = q.decomposition();
    aus[0] = zerlegt.isEmpty() ? q.toLower().unicode() : QChar(zerlegt.at(0)).toLower().unicode();
    return 1;
}

} // namespace woerter_detail

template<class F>
void FuerJedesWort(QStringView text, F wort)
{
    using namespace woerter_detail;
    uint64_t h = FnvStart;
    int laenge = 0;
    bool mitZiffer = false;
    const auto ende = [&] {
        if (laenge >= 3 && !mitZiffer)
            wort(h);
        h = FnvStart;
        laenge = 0;
        mitZiffer = false;
    };
    for (const QChar qc : text) {
        char16_t aus[2];
        bool ziffer = false;
        const int n = falte(qc.unicode(), aus, ziffer);
        if (n == 0) {
            if (ziffer) {
                mitZiffer = true;
                continue;
            }
            ende();
            continue;
        }
        for (int i = 0; i < n; ++i)
            h = weiter(h, aus[i]);
        laenge += n;
    }
    ende();
}
