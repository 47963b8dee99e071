// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kalkkilajit.h"

#include <algorithm>
#include <set>

#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Reads, changes, adds and deletes the lime product rows, each operation one transaction run by
// runPlanOperation. Changing and deleting seek the row by its key on the index and go no further
// when there is none. Adding reads the keys in use and picks the new one from them inside the same
// transaction as the write.
const QString kKalkkilajit = QStringLiteral("KALKKILAJIT");
const QString kIndeksi = QStringLiteral("indKalkkilajit");
constexpr int kNimenPituus = 30;

// Leaves the key column alone: the row must already be in edit or addNew, and an addition sets its
// key itself.
void kirjoita(db::Recordset& rs, const tKalkkilaji& k) {
  rs.field(QStringLiteral("kalkkinimi")) = k.kalkkinimi.left(kNimenPituus);
  rs.field(QStringLiteral("maaranKorjauskerroin")) = k.maaranKorjauskerroin;
}

}  // namespace

bool onkoToimitettuKalkkilaji(std::int32_t avain) {
  return avain < kOmaKalkkiavainAlin || avain > kOmaKalkkiavainYlin;
}

std::int32_t seuraavaKalkkiavain(const std::vector<std::int32_t>& avaimet) {
  // One below the range, so that without any user keys the answer is 101.
  std::int32_t suurin = kOmaKalkkiavainAlin - 1;
  std::set<std::int32_t> omat;
  for (std::int32_t a : avaimet)
    if (!onkoToimitettuKalkkilaji(a)) {
      omat.insert(a);
      suurin = std::max(suurin, a);
    }
  // Keys 101 and 250 give 251, the gap left unfilled; keys 101, 102 and 9999 give 103, the lowest
  // free one.
  if (suurin < kOmaKalkkiavainYlin) return suurin + 1;
  // A key of 10000 would be taken for a delivered product.
  for (std::int32_t a = kOmaKalkkiavainAlin; a <= kOmaKalkkiavainYlin; ++a)
    if (!omat.contains(a)) return a;
  return 0;
}

bool LueKalkkilajit(const QString& dbPolku, std::vector<tKalkkilaji>& rivit, bool raportti) {
  return runPlanOperation(dbPolku, raportti ? FailureReport::diskError() : FailureReport::silent(),
                          [&](db::Database& d) {
                            db::Recordset rs = d.openTable(kKalkkilajit);
                            rs.setIndex(kIndeksi);
                            // Collected apart, so that a row failing to convert leaves the
                            // caller's list as it was; success replaces its whole contents.
                            std::vector<tKalkkilaji> luetut;
                            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                              tKalkkilaji k;
                              k.keyKalkkilaji = rs.field(QStringLiteral("keyKalkkilaji")).toInt32();
                              k.kalkkinimi = rs.field(QStringLiteral("kalkkinimi")).toText();
                              k.maaranKorjauskerroin =
                                  rs.field(QStringLiteral("maaranKorjauskerroin")).toFloat();
                              luetut.push_back(k);
                            }
                            rivit = std::move(luetut);
                            return true;
                          });
}

bool TallennaKalkkilaji(const QString& dbPolku, const tKalkkilaji& kalkkilaji) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    // The key only finds the row and is not rewritten.
    db::Recordset rs = etsiRivi(d, kKalkkilajit, kIndeksi, kalkkilaji.keyKalkkilaji);
    if (rs.noMatch()) return reportMissingRow();
    rs.edit();
    kirjoita(rs, kalkkilaji);
    rs.update();
    return true;
  });
}

bool LisaaKalkkilaji(const QString& dbPolku, tKalkkilaji& kalkkilaji) {
  std::int32_t avain = 0;
  bool taynna = false;
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    std::vector<std::int32_t> avaimet;
    db::Recordset kaikki = d.openQuery(QStringLiteral("SELECT keyKalkkilaji FROM KALKKILAJIT"));
    for (; !kaikki.eof(); kaikki.moveNext())
      avaimet.push_back(kaikki.field(QStringLiteral("keyKalkkilaji")).toInt32());
    kaikki.close();
    avain = seuraavaKalkkiavain(avaimet);
    if (avain == 0) {
      // Answering no rolls back without a box, as runPlanOperation reports only thrown errors; the
      // flag carries the reason out.
      taynna = true;
      return false;
    }
    db::Recordset rs = d.openTable(kKalkkilajit);
    rs.addNew();
    rs.field(QStringLiteral("keyKalkkilaji")) = avain;
    kirjoita(rs, kalkkilaji);
    rs.update();
    return true;
  });
  // Shown once the transaction has ended, so the file is not held while the box waits.
  if (taynna)
    ui::messageBox(QStringLiteral("Omia kalkkilajeja ei voi lisätä enempää."), ui::Buttons::Ok,
                   ui::Icon::Warning);
  // Set only after the commit: a failed addition leaves the caller's key unchanged.
  if (ok) kalkkilaji.keyKalkkilaji = avain;
  return ok;
}

bool PoistaKalkkilaji(const QString& dbPolku, std::int32_t avain) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = etsiRivi(d, kKalkkilajit, kIndeksi, avain);
    // Tested before deleteRow, which needs the sought row as the current one.
    if (rs.noMatch()) return reportMissingRow();
    rs.deleteRow();
    return true;
  });
}

}  // namespace ralvo
