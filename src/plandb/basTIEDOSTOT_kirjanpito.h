// SPDX-License-Identifier: MIT
#pragma once
// Bookkeeping of a parcel: its KIRJANPITO row (one per parcel; the plan
// window's bookkeeping tab edits most columns itself) and its recorded
// applications in KIRJAUKSET, a table that older plan files lack.

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "plandb/clsKirjausAlkio.h"
#include "plandb/tLohkonSadot.h"

namespace ralvo {

// Adds the parcel's bookkeeping row; its other columns take their defaults.
bool LisaaKirjanpitorivi(const QString& dbPolku, std::int32_t avain);

// The liming year, the trace elements last given and the notes of this and
// last year. A parcel without a row: the first line of the disk-error box.
bool LueKirjanpidonTiedot(const QString& dbPolku, std::int32_t avain, QString& kalkittuVuonna,
                          QString& hivenetViimeksi, QString& muistiinpanoTamaVuosi,
                          QString& muistiinpanoEdVuosi);
bool TallennaKirjanpidonTiedot(const QString& dbPolku, std::int32_t avain,
                               const QString& kalkittuVuonna, const QString& hivenetViimeksi,
                               const QString& muistiinpanoTamaVuosi,
                               const QString& muistiinpanoEdVuosi);

// The parcel's area and the support-scheme N and P and the K carried over to
// the next year. A value whose text is no number reads as 0 and clears
// kaikkiNumeerisia (and pNumeerinen for P).
bool LueSiirtyvatKirjanpidosta(const QString& dbPolku, std::int32_t avain, double& ala,
                               bool& kaikkiNumeerisia, bool& pNumeerinen, std::int32_t& ympN,
                               std::int32_t& ympP, std::int32_t& k);

// A bookkeeping row's carried-over values as LueSiirtyvatKirjanpidosta
// converts them.
struct tKirjanpidonSiirtyvat {
  std::int32_t ympN = 0, ympP = 0, k = 0;
  bool kaikkiNumeerisia = false, pNumeerinen = false;
};
// Every parcel's carried-over values in one pass over KIRJANPITO, by key, the
// first row of a key as a seek finds it. Quiet: a parcel missing here (no
// row, a value that does not convert, the pass failed) is left for
// LueSiirtyvatKirjanpidosta, which reports as it always has.
QHash<std::int32_t, tKirjanpidonSiirtyvat> LueKirjanpidonSiirtyvat(const QString& dbPolku);

// Fills the four yields of every row from its parcel's bookkeeping: the
// parcel total when given, else the per-hectare yield times the row's area,
// else -1. Rows of parcels without bookkeeping are left as they are.
bool LueSatotiedot(const QString& dbPolku, std::vector<tLohkonSadot>& sadot);

// Whether the plan file has KIRJAUKSET; never reports.
bool OnkoKirjauksetTaulu(const QString& dbPolku);
// Creates KIRJAUKSET with its counter key and primary index.
bool LuoKirjauksetTaulu(const QString& dbPolku);

// Replaces the parcel's recorded applications, all or nothing.
bool TallennaKirjaukset(const QString& dbPolku, std::int32_t avain,
                        const colKirjaukset& kirjaukset);
// The parcel's recorded applications. No rows: no, and the container is left
// as it was; otherwise a given container is emptied first, and a missing one
// is made.
bool LueKirjaukset(const QString& dbPolku, std::int32_t avain,
                   std::optional<colKirjaukset>& kirjaukset);

}  // namespace ralvo
