// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_lantalajit.h"

#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"

namespace ralvo {
namespace {

// Maps rows of the table LANTALAJIT to tLantalaji and back, and lists, reads, saves, adds and
// deletes them by key. Each operation hands a lambda to runPlanOperation, which supplies the
// database and whose answer is passed on. The row named "-" is no manure type but a counter:
// listing gives its key out separately, and adding takes that key and moves the counter up. The
// two mapping functions must agree on their columns, because a save writes every mapped field back
// over the row.
const QString kLantalajit = QStringLiteral("LANTALAJIT");
const QString kIndeksi = QStringLiteral("LantalajitInd");
const QString kTaulukkoN = QStringLiteral("dTaulukkoN");
const QString kTaulukkoP = QStringLiteral("dTaulukkoP");

// The "-" row stands for no manure and keeps the next free key.
bool onViivarivi(const tLantalaji& l) {
  // The name is trimmed because LisaaLantalaji looks for the same row with trim(nimi) in SQL; a
  // name padded with blanks, such as "- ", is then recognised in both places.
  return l.nimi.trimmed() == QStringLiteral("-");
}

}  // namespace

tLantalaji lueLantalaji(db::Recordset& rs) {
  tLantalaji l;
  l.keyLantalaji = rs.field(QStringLiteral("keyLantalaji")).toInt32();
  l.nimi = rs.field(QStringLiteral("nimi")).toText();
  l.KokonaisN = rs.field(QStringLiteral("KokonaisN")).toFloat();
  l.NPit = rs.field(QStringLiteral("NPit")).toFloat();
  l.PPit = rs.field(QStringLiteral("PPit")).toFloat();
  l.KPit = rs.field(QStringLiteral("KPit")).toFloat();
  l.kgM3 = rs.field(QStringLiteral("kgM3")).toFloat();
  l.pitOnKgPerTonni = rs.field(QStringLiteral("pitOnKgPerTonni")).toBool();
  l.PnHyvaksikayttoPros = rs.field(QStringLiteral("PnHyvaksikayttoPros")).toInt16();
  l.kaPros = rs.field(QStringLiteral("kaPros")).toFloat();
  // Files that predate the table values simply have none.
  if (rs.hasField(kTaulukkoN)) l.dTaulukkoN = rs.field(kTaulukkoN).toDouble();
  if (rs.hasField(kTaulukkoP)) l.dTaulukkoP = rs.field(kTaulukkoP).toDouble();
  l.aloitusvarastoM3 = rs.field(QStringLiteral("aloitusvarastoM3")).toInt16();
  l.varastoM3 = rs.field(QStringLiteral("varastoM3")).toInt16();
  l.kaytettyM3 = rs.field(QStringLiteral("kaytettyM3")).toInt16();
  return l;
}

// Needs a row already opened with edit() or addNew(), and the caller must finish with update().
// The key column is written too, so l.keyLantalaji has to be right before the call.
void kirjoitaLantalaji(db::Recordset& rs, const tLantalaji& l) {
  rs.field(QStringLiteral("keyLantalaji")) = l.keyLantalaji;
  rs.field(QStringLiteral("nimi")) = l.nimi;
  rs.field(QStringLiteral("KokonaisN")) = l.KokonaisN;
  rs.field(QStringLiteral("NPit")) = l.NPit;
  rs.field(QStringLiteral("PPit")) = l.PPit;
  rs.field(QStringLiteral("KPit")) = l.KPit;
  rs.field(QStringLiteral("kgM3")) = l.kgM3;
  rs.field(QStringLiteral("pitOnKgPerTonni")) = l.pitOnKgPerTonni;
  rs.field(QStringLiteral("PnHyvaksikayttoPros")) = l.PnHyvaksikayttoPros;
  rs.field(QStringLiteral("kaPros")) = l.kaPros;
  // A table without this column can still be saved: the value is left out rather than written to a
  // field that is not there.
  if (rs.hasField(kTaulukkoN)) rs.field(kTaulukkoN) = l.dTaulukkoN;
  if (rs.hasField(kTaulukkoP)) rs.field(kTaulukkoP) = l.dTaulukkoP;
  rs.field(QStringLiteral("aloitusvarastoM3")) = l.aloitusvarastoM3;
  rs.field(QStringLiteral("varastoM3")) = l.varastoM3;
  rs.field(QStringLiteral("kaytettyM3")) = l.kaytettyM3;
}

// Splits the rows into types and the counter. With keys 0, 1, 2 and a "-" row at 3, rivit becomes
// 2, 1 and seuraavaAvain becomes 3.
bool LueLantalajilista(const QString& dbPolku, std::vector<tLantalaji>& rivit,
                       std::int32_t& seuraavaAvain) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT * FROM lantalajit ORDER BY keyLantalaji DESC"));
    // Rows are gathered in locals and handed over only after the last one is read, so an error
    // halfway leaves the caller's list and key as they were.
    std::vector<tLantalaji> luetut;
    std::int32_t seuraava = 0;
    for (; !rs.eof(); rs.moveNext()) {
      const tLantalaji l = lueLantalaji(rs);
      if (onViivarivi(l))
        seuraava = l.keyLantalaji;
      else if (l.keyLantalaji != 0)
        luetut.push_back(l);
    }
    rivit = std::move(luetut);
    seuraavaAvain = seuraava;
    return true;
  });
}

// The caller's record is assigned only after the row is found and mapped; a missing key leaves it
// untouched.
bool LueLantalajiAvaimella(const QString& dbPolku, std::int32_t avain, tLantalaji& lantalaji) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = etsiRivi(d, kLantalajit, kIndeksi, avain);
    if (rs.noMatch()) return reportMissingRow();
    lantalaji = lueLantalaji(rs);
    return true;
  });
}

// The row is sought by the key inside lantalaji, so writing the key column back does not change
// it. A type cannot be given a new key this way.
bool TallennaLantalaji(const QString& dbPolku, const tLantalaji& lantalaji) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = etsiRivi(d, kLantalajit, kIndeksi, lantalaji.keyLantalaji);
    if (rs.noMatch()) return reportMissingRow();
    rs.edit();
    kirjoitaLantalaji(rs, lantalaji);
    rs.update();
    return true;
  });
}

bool LisaaLantalaji(const QString& dbPolku, tLantalaji& lantalaji) {
  std::int32_t avain = 0;
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset viiva =
        d.openQuery(QStringLiteral("SELECT keyLantalaji FROM lantalajit WHERE trim(nimi) = '-'"));
    if (viiva.eof()) return reportMissingRow();
    avain = viiva.field(QStringLiteral("keyLantalaji")).toInt32();
    // The "-" row moves up before the new row goes in, so the two never hold the same key: with
    // "-" at 12, it becomes 13 and the new type is stored under 12.
    d.execute(QStringLiteral("UPDATE lantalajit SET keyLantalaji = ? WHERE trim(nimi) = '-'"),
              {avain + 1});
    db::Recordset rs = d.openTable(kLantalajit);
    tLantalaji uusi = lantalaji;
    uusi.keyLantalaji = avain;
    rs.addNew();
    kirjoitaLantalaji(rs, uusi);
    rs.update();
    return true;
  });
  // The key reaches the caller's record only after the whole operation has succeeded; a failed add
  // leaves the record with its former key.
  if (ok) lantalaji.keyLantalaji = avain;
  return ok;
}

// Deleting a type does not lower the key of the "-" row, so LisaaLantalaji does not hand the freed
// key out again.
bool PoistaLantalaji(const QString& dbPolku, std::int32_t avain) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = etsiRivi(d, kLantalajit, kIndeksi, avain);
    if (rs.noMatch()) return reportMissingRow();
    rs.deleteRow();
    return true;
  });
}

}  // namespace ralvo
