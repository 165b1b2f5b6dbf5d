#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The single-byte code page of text files without byte-order mark (imports, CSV export).
QString CodePageName();
void SetCodePageName(const QString &name);

QString DecodeCodePage(QByteArrayView bytes);
QByteArray EncodeCodePage(QStringView text);
