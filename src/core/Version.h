#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A program or file version; six bytes in the data file header.
struct TVersion
{
    uint8_t V1 = 0;
    uint8_t V2 = 0;
    uint8_t V3 = 0;
    char Update = 0; // update letter, 0 when none
    uint8_t Beta = 0;
    uint8_t RC = 0;

    bool operator==(const TVersion &) const = default;
};

// The program's own version, 1.4.0a.
constexpr TVersion ProgrammVersion{1, 4, 0, 'a', 0, 0};

// "1.4.0a", "1.3.2 beta 4", "1.4.0 RC1".
QString VersionsName(const TVersion &version);

// Parses a version text (converted to 8-bit characters first); EConvertError when a number
// is no integer from 0 to 255.
TVersion CreateVersion(const QString &text);
TVersion CreateVersionFromAnsiString(const QByteArray &text);

// Negative when AVersion1 is older, 0 when they count as equal, positive otherwise. The beta and
// release-candidate numbers of AVersion1 count only when AVersion2 has its own.
int CompareVersions(const TVersion &AVersion1, const TVersion &AVersion2);
