// SPDX-License-Identifier: MIT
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

// The code pages a table from another program may be in. The single-byte
// ones read and write as Windows-1252 does; UTF-8 writes every character.
enum class CodePage { Windows1252, Utf8, Dos437, Dos850 };
QString decode(CodePage page, QByteArrayView bytes);
QByteArray encode(CodePage page, const QString& text);

// A text file a user may have edited: UTF-8 (a byte order mark dropped), or
// Windows-1252 when its bytes are not UTF-8.
QString fromUtf8OrWindows1252(QByteArrayView bytes);

}  // namespace ralvo::text
