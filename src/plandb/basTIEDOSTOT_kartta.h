// SPDX-License-Identifier: MIT
#pragma once
// Links of the plan's parcels to map figures: the KARTANAVAIMET table, read
// into and written from a list of links, and the drops of links that wait
// for their plan to take them.

#include <QString>
#include <QStringList>
#include <vector>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

// Appends one link per row, in stored order, after those the list holds. A
// failure is told with the disk box, or not at all when `ilmoita` is false.
bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset, bool ilmoita = true);
// Replaces every row of the table with the list, all or nothing. Texts are
// stored as they are: a path longer than its column fails the store. A list
// waiting for the plan waits no more once a store of its own reached it.
bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset);

// The figures a plan's links are to lose: those of the map (its path with
// ".dbf") with the keys named, or with `kaikki` every figure of the map.
struct KartanPudotus {
  QString kartta;
  QStringList avaimet;
  bool kaikki = false;
  bool pudottaa(const clsKartanAvaimet& liitos) const;
};

// A drop a plan could not take when the map's change it follows was written
// (its store failed, or another running copy of the program holds the plan
// open) waits in the program folder's record (kOdottavatPurut) until that
// plan takes it, whatever ends meanwhile: this program, a window, a rename
// of the plan (the same file found under its new name). Its links read
// meanwhile (LueSuunnitelmanKartanAvaimet) are without them, and they are
// stored at the next chance (TallennaOdottavatKartanAvaimet) onto the plan's
// links as they are then, whatever the other copy changed meanwhile. Every
// running copy sharing the program folder sees them.
inline constexpr const char* kOdottavatPurut = ".odottavat_purut";
void OdotaKartanPudotusta(const QString& dbPolku, const KartanPudotus& pudotus);
bool OdottavatkoKartanAvaimet(const QString& dbPolku);
// Whether the last change of the waiting drops reached the record: when not,
// they wait only while this program runs.
bool OdottavatLevylla();
// The plans whose drops wait, in no set order.
QStringList KartanAvaimiaOdottavat();
// The drops waiting for a plan, taken out; and put back (what a store inside
// a transaction that rolled back took).
std::vector<KartanPudotus> OtaOdottavatPudotukset(const QString& dbPolku);
void PalautaOdottavatPudotukset(const QString& dbPolku, const std::vector<KartanPudotus>& p);
// The plan's links as the program knows them: the file's without the drops
// that wait (appended as LueKartanAvaimet does).
bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita = true);
// Stores the plan's links when drops wait for it: the list given (the plan
// window's, read without them) or the file's without them. True when none
// wait now; a failed store is told with the disk box, and they wait on.
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset);
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku);

}  // namespace ralvo
