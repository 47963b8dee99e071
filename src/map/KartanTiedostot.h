// SPDX-License-Identifier: MIT
#pragma once
// A map is a drawing table's files (platform/cad/DrawingTableFiles.h names
// them): the records (".dbf"), their index (".ndx"), when it has one the name
// of its code page (".cpg"), and what a killed write or copy left (the undo
// file, the copy's journal). Delete, backup, restore and copy take the files
// from that list, and a copy over a map keeps the map read as the old one or
// the new one whatever cuts it. A farm folder's maps and pictures are listed
// here too.

#include <QString>
#include <QStringList>

#include "platform/TempFile.h"

namespace ralvo {

enum class Kartanosa { Tietueet, Indeksi, Merkisto };

// A map's file of that part, the table path (without extension) given.
QString KartanTiedosto(const QString& taulu, Kartanosa osa);
// Every file of the map, the records first; what a killed write or copy
// left included.
QStringList KartanTiedostot(const QString& taulu);
// The record of the highest figure key each map has given (KuvionAvain.h):
// in the map root, lines "<farm>/<map>\t<number>". Earlier versions kept it
// in each farm's folder, lines "<map>\t<number>".
inline constexpr const char* kAnnetutAvaimet = ".kuvioavaimet";

// Whether a file name, in any case, is one of a map's files (or a farm
// folder's record of earlier versions, which goes with the farm once the
// map root's record has taken its numbers).
bool OnkoKartanTiedosto(const QString& tiedosto);
// Whether the records and the index are both there: a map needs both.
bool KarttaLevylla(const QString& taulu);
// Removes every file of the map, ignoring errors (a temporary table's).
void PoistaKartanTiedostot(const QString& taulu);

// The names of the folder's plain files whose last four characters equal the
// extension (".DBF"), case-insensitive; optionally a second extension. A
// missing folder is told as the common error report "Kartta".
bool HaeTiedostot(const QString& kansio, const QString& paate, QStringList& nimet, int& lkm);
bool HaeTiedostot(const QString& kansio, const QString& paate, QStringList& nimet, int& lkm,
                  const QString& paate2, QStringList& nimet2, int& lkm2);

// Copies the map's files over the target map's: each is written beside its
// target and renamed over it only when all are whole, so a failure keeps
// the target. When the code page changes with the copy, a journal beside
// the target says which code page goes with which records until the
// renames are done; a cut among them is finished by
// ViimeisteleKartanKopio. A write in place killed on either side is settled
// first (cad::settleUnfinishedWrite). 0 or the errno of the failed step.
// The records land as `tietueet` says: a map of the user's own (a restore)
// where a link at their name ends (Links::Follow), a backup or a copy of the
// program's at its own name (Links::Name); the other files always at theirs.
int KopioiKartta(const QString& lahdeTaulu, const QString& kohdeTaulu, files::Links tietueet);

// Puts the code page of a copy that was cut (a kill, a power cut) in line
// with the records the map holds: the new one with the new records, else
// the old one. Nothing without a journal. False when it is left for later.
bool ViimeisteleKartanKopio(const QString& taulu);
// The same for every map of the folder; how many were finished.
int ViimeisteleKansionKopiot(const QString& kansio);

}  // namespace ralvo
