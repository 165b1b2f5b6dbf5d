#include "KontoBaumSymbole.h"

#include <QApplication>
#include <QStyle>

TKontoBaumSymbole::TKontoBaumSymbole()
    : konto(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      ordner(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
{
}
