#include "KontoBaumSymbole.h"

#include <QApplication>
#include <QStyle>

QIcon kontoSymbol()
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QIcon ordnerSymbol()
{
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}
