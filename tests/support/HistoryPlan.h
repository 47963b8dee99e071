// SPDX-License-Identifier: MIT
#pragma once
// A plan file with years of cultivation history, for roll-over tests and
// benchmarks, built through the program's own stores (addParcelWithSamples,
// saveCropPlan, TallennaKartanAvaimet, LisaaKiertolohko,
// TallennaKiertotapahtuma) inside one held transaction. Needs no GoogleTest:
// a failed write throws std::runtime_error.
//
// HistoryPlan(n, years) holds:
//   TILA        "Historiatila", year "2025", "Tarkennettu", both options
//               stated, two memos.
//   LOHKOT      n parcels "Pelto <i>" (keys 1 to n), area 1.0 to 4.0 ha;
//               every fifth parcel is growing parcel "B" of the previous
//               parcel's basic parcel, the others "A" of a basic parcel of
//               their own; every seventh basic parcel's identifier is
//               written with blanks in LOHKOT. Parcel i % 4: 0 a cereal
//               plan (manure on every third, seed), 1 a grassland plan
//               established in "2021", 2 an other-crop plan, 3 none; each
//               plan with its crop's list index and its fertilizer boxes
//               ticked, as the windows store them, so "Korjaa" opens it.
//   NAYTTEET    one sample per parcel, two on even parcels.
//   KIRJANPITO  every parcel's row filled: crop, varieties, fertilizers,
//               manure, lime, trace elements, autumn manure on every fourth,
//               a balancing marker on every seventh, the five carried values
//               and the carried liming, trace and memo columns.
//   KARTANAVAIMET  every tenth parcel linked to a figure of one map.
//   KIERTOLOHKOT   every basic parcel but every eleventh (the roll-over
//               adds those), in key order, named from a list with Finnish
//               letters; after every fiftieth parcel a basic parcel that no
//               parcel has any more.
//   KIERROT     `years` realised ("T") entries per basic parcel, years 2025 -
//               years .. 2024, with balances, memos, autumn-manure notes,
//               grass establishment years and balancing markers spread over
//               them, and one planned ("S") entry for 2026 on every third.

#include <QString>
#include <QTemporaryDir>

namespace ralvo::test {

class HistoryPlan {
 public:
  explicit HistoryPlan(int parcels, int years = 10);
  HistoryPlan(const HistoryPlan&) = delete;
  HistoryPlan& operator=(const HistoryPlan&) = delete;
  ~HistoryPlan();

  const QString& path() const { return path_; }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace ralvo::test
