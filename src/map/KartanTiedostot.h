// SPDX-License-Identifier: MIT
#pragma once
// A map is its files, named here once: the records (".dbf"), their index
// (".ndx") and, when it has one, the name of its code page (".cpg"). Delete,
// backup, restore and copy take the files from this list, and a copy over
// a map keeps the map read as the old one or the new one whatever cuts it.

#include <QString>
#include <QStringList>

namespace ralvo {

enum class Kartanosa { Tietueet, Indeksi, Merkisto };

// A map's file of that part, the table path (without extension) given.
QString KartanTiedosto(const QString& taulu, Kartanosa osa);
// Every file of the map, the records first.
QStringList KartanTiedostot(const QString& taulu);
// Whether a file name, in any case, has the extension of a map's file.
bool OnkoKartanTiedosto(const QString& tiedosto);
// Whether the records and the index are both there: a map needs both.
bool KarttaLevylla(const QString& taulu);
// Removes every file of the map, ignoring errors (a temporary table's).
void PoistaKartanTiedostot(const QString& taulu);

// Copies the map's files over the target map's: each is written beside its
// target and renamed over it only when all are whole, so a failure keeps
// the target. When the code page changes with the copy, a journal beside
// the target says which code page goes with which records until the
// renames are done; a cut among them is finished by
// ViimeisteleKartanKopio. 0 or the errno of the failed step.
int KopioiKartta(const QString& lahdeTaulu, const QString& kohdeTaulu);

// Puts the code page of a copy that was cut (a kill, a power cut) in line
// with the records the map holds: the new one with the new records, else
// the old one. Nothing without a journal. False when it is left for later.
bool ViimeisteleKartanKopio(const QString& taulu);
// The same for every map of the folder; how many were finished.
int ViimeisteleKansionKopiot(const QString& kansio);

}  // namespace ralvo
