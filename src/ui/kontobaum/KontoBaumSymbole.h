#pragma once

#include <QIcon>

// Images of the account tree and the overview: image 0 an account, image 1 a folder.
QIcon kontoSymbol();
QIcon ordnerSymbol();
