// SPDX-License-Identifier: MIT
#pragma once
// What a plan must pass before the plan window opens it: a folder and a file
// that can be written, and tables sound inside.

#include <QString>
#include <QStringList>

namespace ralvo {

// Whether the plan and its folder can be written, as an open needs (the open
// lock and the journal lie beside the plan). When not, no and the current
// error 70 names the folder or the file and tells the user to copy the plan
// to a folder that can be written. A missing file gives yes: its open tells.
bool KansioonVoiKirjoittaa(const QString& polku);
bool SuunnitelmaanVoiKirjoittaa(const QString& polku);

// A plan that the database's own check finds damaged inside (or that cannot
// be read to check) is named with the way to repair it or restore its
// backup: yes after that warning; no, without a box, when it is sound.
// Given tables, only they and their indexes are checked.
bool IlmoitaJosVioittunut(const QString& polku, const QStringList& taulut = {});

// The tables the plan window lists its parcels from and reads each listed
// parcel's rows from: an index of one that lacks a row, or holds one the
// table lacks, shows the plan short as if parcels were deleted.
QStringList listanTaulut();

namespace testing {
// Whether the open checks the list's tables (yes unless a benchmark times
// the open without it).
void setListCheck(bool paalla);
bool listCheck();
}  // namespace testing

}  // namespace ralvo
