// SPDX-License-Identifier: MIT
#pragma once
// The bookkeeping row of the plan window: a row of the open plan's
// KIRJANPITO bound like a data control. It holds the plan's open lock while
// bound, keeps the current row's values, lets the tab edit them by column
// and writes the changed ones back. Each operation opens the plan by path.
//
// Failures answer no with the current error set (ralvo::currentError());
// the caller shows the disk-error box.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/db/Database.h"

namespace ralvo {

class dtaKirjanpito {
 public:
  dtaKirjanpito() = default;
  ~dtaKirjanpito();
  dtaKirjanpito(const dtaKirjanpito&) = delete;
  dtaKirjanpito& operator=(const dtaKirjanpito&) = delete;

  // Binds to the plan file: takes its open lock (3262 when another running
  // copy holds it) and makes the table's first row current.
  bool sido(const QString& dbPolku);
  bool sidottu() const { return !polku_.isEmpty(); }
  const QString& polku() const { return polku_; }

  // Whether there is a current row (none in an empty table).
  bool onRivi() const { return rivi_.has_value(); }
  // The current row's parcel key; 0 without a row.
  std::int32_t fKeyLohko() const;

  // Makes the parcel's row current, found on fKeyLohkoInd. A parcel without
  // a row gets one with only fKeyLohko set, which is then sought again.
  bool etsi(std::int32_t avain);

  // The current row's value of a column (names without regard to case);
  // Null without a row or such a column.
  db::Value arvo(const QString& sarake) const;
  // Its text, "" for Null.
  QString teksti(const QString& sarake) const;
  // The declared width of a text column of the file, 0 for another column
  // or one without a width.
  int leveys(const QString& sarake) const;
  // Changes a value of the current row; written back by tallenna(). A text
  // longer than its column is cut to the width, so that the write never
  // fails for its length. No without a row or such a column.
  bool aseta(const QString& sarake, const db::Value& arvo);
  bool muutettu() const { return !muutetut_.isEmpty(); }
  QStringList sarakkeet() const;

  // Writes the changed values of the current row back (nothing to do: yes).
  // A failed write keeps the changes.
  bool tallenna();
  // Reads the current row again; unsaved changes are dropped.
  bool lueUudelleen();
  // Writes back, drops the row and gives up the open lock. Yes when the
  // write-back succeeded (the lock is given up either way).
  bool sulje();
  // Drops the changes not yet written: they belong to a file no longer there.
  void unohdaMuutokset() { muutetut_.clear(); }

 private:
  bool lueRivi(db::Recordset& rs);
  int sarake(const QString& nimi) const;

  QString polku_;
  db::PlanLock lukko_;
  std::optional<std::int64_t> rivi_;  // rowid of the current row
  std::vector<QString> nimet_;
  std::vector<db::Value> arvot_;
  std::vector<int> leveydet_;
  QStringList muutetut_;
};

}  // namespace ralvo
