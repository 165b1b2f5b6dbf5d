#pragma once

#include <QString>

// The libraries the program uses, each with its copyright and licence.
QString LizenzText();
