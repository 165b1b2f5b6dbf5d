#pragma once

#include <QByteArray>

// The header of the compressed data file: "ZZ", the length of what follows, a zero, "VUSK", the
// six bytes of the version that wrote it, the encryption (0 none) and the compression (1 bzip2).
namespace ContainerKopf {

inline constexpr char Mark[] = "ZZ";
inline constexpr char Magic[] = "VUSK";
inline constexpr int BlockGroesse = 12;
inline constexpr int Groesse = 16;
inline constexpr int Verschluesselung = 14;
inline constexpr int Kompression = 15;

// Whether the bytes start with the container's mark (the rest of the header is checked on loading).
inline bool HatMarke(const QByteArray &AInhalt)
{
    return AInhalt.size() >= 4 && AInhalt.startsWith(Mark) && AInhalt[2] == char(BlockGroesse) && AInhalt[3] == 0;
}

} // namespace ContainerKopf
