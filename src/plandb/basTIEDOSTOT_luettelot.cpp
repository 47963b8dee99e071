// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_luettelot.h"

#include "plandb/MissingRow.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lantalajit.h"
#include "platform/Error.h"

namespace ralvo {

// Moves the fertilizer and manure catalogues between their tables and arrays, with each public
// reader and writer that takes a path running as one plan operation. A fertilizer has no key of
// its own in the array: its index is its key, so reading places rows by key and writing numbers
// them by position. Manure types carry their key with them and stand highest key first. Their row
// of key 0 is never handed out by the reader and is left in place by the writer.
std::int16_t gLannoitteetMuuttuneet = 0;

namespace {
// The flag belongs with the catalogue it marks, which the plan state holds.
[[maybe_unused]] const bool kMuutosOsana = PlanState::addPart([] { gLannoitteetMuuttuneet = 0; });

const QString kLannoitteet = QStringLiteral("LANNOITTEET");
const QString kLantalajit = QStringLiteral("LANTALAJIT");

// The placeholder row and keys 1 to 99.
constexpr int kLannoiteriviaEnintaan = kLannoitteitaEnintaan + 1;

// The runtime's error for an index outside an array.
constexpr int kSubscriptOutOfRange = 9;

using R = tLannoite;

// The stored columns but the key, which is the element's index.
const PlanColumn<R> kLannoiteSarakkeet[] = {
    PLAN_FIELD(sallittuTilalla),
    PLAN_FIELD(sallittuLohkolla),
    PLAN_FIELD(nimi),
    PLAN_FIELD(lyhenne),
    PLAN_NEWER(NPK, 0),
    PLAN_FIELD(hinta),
    PLAN_FIELD(pvm),
    PLAN_FIELD(n),
    PLAN_FIELD(p),
    PLAN_FIELD(k),
    PLAN_FIELD(B),
    PLAN_FIELD(Cu),
    PLAN_FIELD(Mn),
    PLAN_FIELD(Zn),
    PLAN_FIELD(Mg),
    PLAN_FIELD(kaytto),
    PLAN_FIELD(aloitusvarasto),
    PLAN_FIELD(varasto),
    PLAN_FIELD(kaytetty),
    PLAN_FIELD(bVedeLannoite),
    PLAN_FIELD(bLuomuLannoite),
    PLAN_FIELD(bZazazuvnLannoite),
};

tLannoite lueLannoite(db::Recordset& rs) {
  tLannoite l;
  readColumns(rs, l, lannoiteSarakkeet());
  return l;
}

// The key is written apart because the column table leaves it out. The caller has called addNew
// and calls update afterwards.
void kirjoitaLannoite(db::Recordset& rs, int avain, const tLannoite& l) {
  rs.field(QStringLiteral("keyLannoitteet")) = avain;
  writePlanColumns(rs, l, lannoiteSarakkeet());
}

}  // namespace

std::span<const PlanColumn<tLannoite>> lannoiteSarakkeet() {
  return kLannoiteSarakkeet;
}

bool LueLannoitteet(const QString& dbPolku, std::vector<tLannoite>& lannoitteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(),
                          [&](db::Database& d) { return lueLannoitteet(d, lannoitteet); });
}

bool lueLannoitteet(db::Database& d, std::vector<tLannoite>& lannoitteet) {
  db::Recordset rs = d.openTable(kLannoitteet);
  // The row count fixes the key range too: 40 rows must carry exactly the keys 0 to 39.
  const int rivit = rs.recordCount();
  // Beyond 100 rows the allowed-fertilizer masks cannot index the keys.
  if (rivit == 0 || rivit > kLannoiteriviaEnintaan) return reportMissingRow();
  std::vector<tLannoite> luetut(static_cast<size_t>(rivit));
  std::vector<bool> luettu(static_cast<size_t>(rivit), false);
  for (; !rs.eof(); rs.moveNext()) {
    const int avain = rs.field(QStringLiteral("keyLannoitteet")).toInt16();
    // With 40 rows, key 40 would fall past the end of both arrays. As each row needs a free place
    // within the range and there are as many places as rows, a loop that runs to its end has
    // filled every place.
    if (avain < 0 || avain >= rivit)
      throw Error(kSubscriptOutOfRange, QStringLiteral("Indeksi alueen ulkopuolella"));
    // A key given twice would leave another key's place empty.
    if (luettu[size_t(avain)]) return reportMissingRow();
    luettu[size_t(avain)] = true;
    luetut[size_t(avain)] = lueLannoite(rs);
  }
  // The caller's array is replaced only here, after the last row, so a refusal or a thrown error
  // above cannot leave it half filled.
  lannoitteet = std::move(luetut);
  return true;
}

bool TallennaLannoitteet(const QString& dbPolku, const std::vector<tLannoite>& lannoitteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kLannoitteet);
    if (!(rs.bof() && rs.eof())) d.execute(QStringLiteral("DELETE FROM LANNOITTEET"));
    // Element 0, the placeholder, is written as well, under key 0. The array should hold 1 to 100
    // elements, since lueLannoitteet refuses a table outside that size.
    for (size_t i = 0; i < lannoitteet.size(); ++i) {
      rs.addNew();
      kirjoitaLannoite(rs, int(i), lannoitteet[i]);
      rs.update();
    }
    return true;
  });
}

bool readManureTypes(const QString& dbPolku, std::vector<tLantalaji>& lantalajit) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT * FROM lantalajit ORDER BY keyLantalaji DESC"));
    if (rs.bof() && rs.eof()) return reportMissingRow();
    std::vector<tLantalaji> luetut;
    for (; !rs.eof(); rs.moveNext())
      if (rs.field(QStringLiteral("keyLantalaji")).toInt32() != 0)
        luetut.push_back(lueLantalaji(rs));
    lantalajit = std::move(luetut);
    if (lantalajit.empty()) return reportMissingRow();
    return true;
  });
}

bool LueLantalajit(const QString& dbPolku) {
  return readManureTypes(dbPolku, gLantalajit);
}

bool saveManureTypes(const QString& dbPolku, const std::vector<tLantalaji>& lantalajit) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    // Key 0 must survive here: readManureTypes skips that row, so the array has nothing to write
    // it back from.
    d.execute(QStringLiteral("DELETE FROM lantalajit WHERE keyLantalaji<>0"));
    db::Recordset rs = d.openTable(kLantalajit);
    // Backwards because the array runs from the highest key down: elements with keys 3, 2, 1 are
    // added as rows 1, 2, 3. An empty array leaves only the row of key 0, which the next read
    // refuses.
    for (auto it = lantalajit.rbegin(); it != lantalajit.rend(); ++it) {
      rs.addNew();
      kirjoitaLantalaji(rs, *it);
      rs.update();
    }
    return true;
  });
}

bool TallennaLantalajit(const QString& dbPolku) {
  return saveManureTypes(dbPolku, gLantalajit);
}

}  // namespace ralvo
