#pragma once
// The single-byte code page of the program's older fixed-record files.
// Windows-1252 holds the Finnish letters; every byte reads as some character
// (the five unassigned ones as the control characters of the same number),
// and a character it lacks is written as "?", one byte per character.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ralvo::text {

QString fromWindows1252(QByteArrayView bytes);
QByteArray toWindows1252(const QString& text);

}  // namespace ralvo::text
