#pragma once

#include "core/VuskError.h"

#include <QString>

enum TBuchTyp : unsigned char {
    btAusEingang = 0,
    btUmbuchung = 1,
    btUnbekannt = 2,
    btKaufVerkauf = 3,
    btKursaenderung = 4,
};

enum TKontoTyp : unsigned char { ktKonto, ktDepot };

enum TBuchungState { bsAnsehen, bsNeu, bsAendern };
enum TFileFormat { ffNone, ffPureXML, ffCompressed };
enum TPasswortModus { pmErstellen, pmAbfragen, pmAendern };
enum TDataFrameState { dfsView, dfsNew, dfsEdit };
enum TKennung { kPlus, kMinus };

// "Konto" / "Depot": shown to the user and written to the data file.
QString KontoTypName(TKontoTyp typ);

// A failure of the model itself (wrong use of an object), with the German text shown to the user.
class EVuskModelError : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Loading a data file failed.
class FileLoadException : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// The password given for a data file is wrong.
class EPasswort : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// A data file needs a password and none was given.
class ENoPasswort : public EVuskError
{
public:
    using EVuskError::EVuskError;
};
