// SPDX-License-Identifier: MIT
#pragma once
// Links of the plan's parcels to map figures: the KARTANAVAIMET table, read
// into and written from a list of links, and the drops of links that wait
// for their plan to take them.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

// Appends one link per row, in stored order, after those the list holds. A
// failure is told with the disk box, or not at all when `ilmoita` is false.
bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset, bool ilmoita = true);
// Replaces every row of the table with the list, all or nothing. Texts are
// stored as they are: a path longer than its column fails the store. The
// drops waiting for the plan (below) are applied to the list first, read
// under the plan's lock whatever list the caller read, and leave the record
// only once the plan's commit holds them; the list stored goes to
// `tallennetut` (it may be `liitokset`).
bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset,
                           colKartanAvaimet* tallennetut = nullptr);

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
// of the plan in its folder. It names its plan by its file (device, inode
// and birth, which a rename keeps), so that a copy, a restore or a file
// given a deleted plan's inode never takes it; one whose plan is gone ends.
// Its links read meanwhile (LueSuunnitelmanKartanAvaimet) are without them,
// and every store of the plan's links applies them. The record is read from
// the disk at each use and changed there under a lock of the program folder,
// so running copies sharing it never write back a drop another took; one
// the program cannot read whole is never written over, told in words.
inline constexpr const char* kOdottavatPurut = ".odottavat_purut";
void OdotaKartanPudotusta(const QString& dbPolku, const KartanPudotus& pudotus);
bool OdottavatkoKartanAvaimet(const QString& dbPolku);
// Whether the last change of the waiting drops reached the record: when not,
// they wait only while this program runs.
bool OdottavatLevylla();
// The plans whose drops wait (a renamed one at its new name), in no set
// order; the drops of plans gone end here.
QStringList KartanAvaimiaOdottavat();
// The plan's links as the program knows them: the file's without the drops
// that wait (appended as LueKartanAvaimet does).
bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita = true);
// The drops waiting for a plan now wait for another too (the plan its links
// moved to).
void SiirraOdottavat(const QString& dbPolku, const QString& uusi);
// Stores the plan's links when drops wait for it: the list given (the plan
// window's, left as stored) or the file's. True when none wait now; a
// failed store is told with the disk box, and they wait on.
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset);
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku);

namespace testing {
// Called as each store of a plan's links begins, with the plan's path.
void setLinkStoreHook(std::function<void(const QString&)> hook);
}  // namespace testing

}  // namespace ralvo
