// SPDX-License-Identifier: MIT
#include "planwindow/dtaKirjanpito.h"

#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "platform/Error.h"

namespace ralvo {
namespace {
// Keeps one row of the KIRJANPITO table in memory as parallel lists of names, values and widths,
// and writes edited columns back on request. Binding takes the lock and loads the first row;
// seeking another parcel saves the current row first, then reloads the lists. Between operations
// only the path, the lock and the row's bookmark are kept, so each read or write opens the table
// again and returns to the row by bookmark or index.
const QString kTaulu = QStringLiteral("KIRJANPITO");
}

dtaKirjanpito::~dtaKirjanpito() = default;

bool dtaKirjanpito::sido(const QString& dbPolku) {
  // An earlier binding is written back and its lock released before the new lock is taken.
  sulje();
  try {
    lukko_.acquire(dbPolku);
  } catch (const Error& e) {
    setCurrentError(e);
    return false;
  }
  polku_ = dbPolku;
  const bool ok = runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kTaulu);
    if (rs.bof() && rs.eof()) {
      rivi_.reset();
      arvot_.clear();
      nimet_.clear();
      leveydet_.clear();
      return true;
    }
    rs.moveFirst();
    return lueRivi(rs);
  });
  if (!ok) {
    lukko_.release();
    polku_.clear();
  }
  return ok;
}

// Refills the three lists together, so one index serves name, value and width. Clearing the change
// list here drops unsaved edits, which is why etsi() saves before it seeks.
bool dtaKirjanpito::lueRivi(db::Recordset& rs) {
  nimet_.clear();
  arvot_.clear();
  leveydet_.clear();
  for (int i = 0; i < rs.fieldCount(); ++i) {
    nimet_.push_back(rs.fieldName(i));
    arvot_.push_back(rs.field(i).value());
    leveydet_.push_back(rs.field(i).size());
  }
  rivi_ = rs.bookmark();
  muutetut_.clear();
  return true;
}

std::int32_t dtaKirjanpito::fKeyLohko() const {
  const db::Value v = arvo(QStringLiteral("fKeyLohko"));
  return v.isNull() ? 0 : v.toInt32();
}

bool dtaKirjanpito::etsi(std::int32_t avain) {
  if (!sidottu()) return false;
  if (!tallenna()) return false;
  const auto hae = [&](bool& loytyi) {
    return runPlanOperation(polku_, FailureReport::silent(), [&](db::Database& d) {
      db::Recordset rs = d.openTable(kTaulu);
      rs.setIndex(QStringLiteral("fKeyLohkoInd"));
      rs.seek({avain});
      loytyi = !rs.noMatch();
      // A missing row counts as success here, with loytyi false, so the caller can tell it from a
      // failed read and add the row.
      return !loytyi || lueRivi(rs);
    });
  };
  bool loytyi = false;
  if (!hae(loytyi)) return false;
  if (loytyi) return true;
  // The added row is sought again, so that it is the current row.
  if (!LisaaKirjanpitorivi(polku_, avain) || !hae(loytyi)) return false;
  if (!loytyi) setCurrentError(3021, QStringLiteral("Nykyistä tietuetta ei ole."));
  return loytyi;
}

int dtaKirjanpito::sarake(const QString& nimi) const {
  for (size_t i = 0; i < nimet_.size(); ++i)
    if (nimet_[i].compare(nimi, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

db::Value dtaKirjanpito::arvo(const QString& nimi) const {
  const int i = rivi_ ? sarake(nimi) : -1;
  return i < 0 ? db::Value() : arvot_[size_t(i)];
}

QString dtaKirjanpito::teksti(const QString& nimi) const {
  const db::Value v = arvo(nimi);
  return v.isNull() ? QString() : v.toText();
}

int dtaKirjanpito::leveys(const QString& nimi) const {
  const int i = sarake(nimi);
  return i < 0 ? 0 : leveydet_[size_t(i)];
}

bool dtaKirjanpito::aseta(const QString& nimi, const db::Value& uusi) {
  const int i = rivi_ ? sarake(nimi) : -1;
  if (i < 0) return false;
  const int w = leveydet_[size_t(i)];
  // Width 0 means no limit. With width 10, a 14-character text keeps its first 10 characters.
  if (uusi.type() == db::Type::Text && w > 0 && uusi.toText().size() > w)
    arvot_[size_t(i)] = db::Value(uusi.toText().left(w));
  else
    arvot_[size_t(i)] = uusi;
  // The table's own spelling is recorded, so setting one column under two letter cases lists it
  // once.
  if (!muutetut_.contains(nimet_[size_t(i)])) muutetut_ << nimet_[size_t(i)];
  return true;
}

QStringList dtaKirjanpito::sarakkeet() const {
  return QStringList(nimet_.begin(), nimet_.end());
}

bool dtaKirjanpito::tallenna() {
  if (!sidottu() || !rivi_ || muutetut_.isEmpty()) return true;
  const bool ok = runPlanOperation(polku_, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kTaulu);
    rs.setBookmark(*rivi_);
    rs.edit();
    // sarake() finds each name, since the change list takes its names from nimet_ and is emptied
    // whenever that is refilled.
    for (const QString& nimi : muutetut_) rs.field(nimi) = arvot_[size_t(sarake(nimi))];
    rs.update();
    return true;
  });
  if (ok) muutetut_.clear();
  return ok;
}

bool dtaKirjanpito::lueUudelleen() {
  if (!sidottu() || !rivi_) return sidottu();
  return runPlanOperation(polku_, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kTaulu);
    rs.setBookmark(*rivi_);
    return lueRivi(rs);
  });
}

bool dtaKirjanpito::sulje() {
  // Must come first: the write needs the path, bookmark and values cleared below, and runs while
  // the lock is still held.
  const bool ok = tallenna();
  rivi_.reset();
  nimet_.clear();
  arvot_.clear();
  leveydet_.clear();
  muutetut_.clear();
  polku_.clear();
  lukko_.release();
  return ok;
}

}  // namespace ralvo
