#pragma once

#include <QIcon>

// Images of the account tree and the overview: image 0 an account, image 1 a folder. The style
// builds its icons anew on every call (about a millisecond each), so views keep one set.
struct TKontoBaumSymbole
{
    TKontoBaumSymbole();

    const QIcon &nachIndex(int ImageIndex) const { return ImageIndex == 1 ? ordner : konto; }

    QIcon konto;
    QIcon ordner;
};
