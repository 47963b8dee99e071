// SPDX-License-Identifier: MIT
#pragma once
// The variety catalogue on disk: the table tbLajikkeet of the variety
// database "lajike.mdb" in the program folder, and the variety file
// "lajike.lke" of fixed 58-byte records. Each operation reports its own
// failure and answers yes or no.

#include <QByteArray>
#include <QString>

#include "plandb/tLajike.h"

namespace ralvo {

// The variety database: the program folder's "lajike.mdb".
QString lajiketietokanta();
// Yes when the variety database is there; otherwise the warning that the
// program folder lacks it.
bool LajiketietokantaLoytyy();

// Rebuilds gLajikkeet from tbLajikkeet: the placeholder, then one element
// per row in stored order. No for an empty table (without a message), a
// missing database or an error; the catalogue then holds the placeholder alone.
bool LueLajikkeet();
// The same over the record given.
bool readVarieties(std::vector<tLajike>& lajikkeet);

// Rewrites tbLajikkeet from elements 1 onward of gLajikkeet, all or nothing.
bool TallennaLajikkeet();
// The same over the record given.
bool saveVarieties(const std::vector<tLajike>& lajikkeet);

// Rewrites the variety file at the path from every element of gLajikkeet
// (a missing file is created). The old file is replaced only once the new
// one is written whole. File errors are shown with a chance to retry.
bool TallennaLajiketiedosto(const QString& polku);
// The same over the record given.
bool saveVarietyFile(const QString& polku, const std::vector<tLajike>& lajikkeet);

// Rebuilds gLajikkeet from the variety file, record 1 becoming element 0.
// A file whose length is not a positive multiple of 58 is refused and the
// catalogue is left as it was.
bool LueLajiketiedosto(const QString& polku);
// The same over the record given.
bool readVarietyFile(const QString& polku, std::vector<tLajike>& lajikkeet);

// One record of the variety file: the name as 40 bytes of Windows-1252
// padded with blanks, four little-endian singles and a little-endian 16-bit
// year.
inline constexpr int kLajiketietue = 58;
QByteArray lajiketietue(const tLajike& lajike);
tLajike lajikeTietueesta(const char* tietue);  // reads kLajiketietue bytes

// For tests: the next n writes of a variety file fail as a device error
// (57) after part of the data is written; 0 stops it.
void failVarietyFileWritesForTest(int n);

}  // namespace ralvo
