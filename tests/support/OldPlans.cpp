// SPDX-License-Identifier: MIT
#include "support/OldPlans.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/Database.h"
#include "support/TempPlan.h"

namespace ralvo::test {
namespace {

// Makes plan files that lack chosen tables, columns or indexes by taking them out of a copy of the
// full template. Each bit of the mask selects a group of removals; removedBy collects the chosen
// ones and removalSql turns them into statements. The OldPlan constructor fills in a few rows,
// sets the version number and runs those removals, all in one SQL script.
struct Group {
  unsigned lack;
  std::vector<Removed> removed;
};

// An entry with neither columns nor indexes drops the whole table, one with columns drops just
// those, and one with indexes drops only the indexes. No column may stand in two groups, nor in a
// table that another group drops, since those statements fail on something already gone. Index
// entries come last because their tables may have been dropped before them.
const std::vector<Group>& groups() {
  static const std::vector<Group> all = {
      {lacks::Notes,
       {{"KIRJANPITO", {"sMPanoTamaVuosi", "sMPanoEdVuosi"}},
        {"TILA", {"fdtxtTamanVuodenMemo", "fdtxtEdVuodenMemo"}},
        {"YHTEENVETO", {"sarake5"}}}},
      {lacks::RefinedTable, {{"TARKENNETUT", {}}}},
      {lacks::FarmPlanningMode, {{"TILA", {"sSuunnittelutapa", "bKotElTilanP"}}}},
      {lacks::BookkeepingMode, {{"KIRJANPITO", {"sPTasaus", "sSuunnittelutapa"}}}},
      {lacks::PlantProtection,
       {{"VILJA", {"sKasvinsuojelu", "bLannan15kgP", "sLajikkeenAlue", "sLajikkeenMaalaji"}},
        {"MUUT", {"sKasvinsuojelu", "bLannan15kgP"}},
        {"NURMI", {"sKasvinsuojelu", "bLannan15kgP"}}}},
      {lacks::SamplesTable, {{"NAYTTEET", {}}, {"VILJA", {"lan2Ruutu"}}}},
      {lacks::MapLinksTable, {{"KARTANAVAIMET", {}}}},
      {lacks::RecordsTable, {{"KIRJAUKSET", {}}}},
      {lacks::FarmOptions, {{"TILA", {"iVahennettyLannoitus", "iLaajaperainenNurmituotanto"}}}},
      {lacks::FarmTiltu, {{"TILA", {"fdtxtTiltu"}}}},
      {lacks::ParcelColumns, {{"LOHKOT", {"fKeyMarja", "sNumeroListassa"}}}},
      {lacks::BookkeepingColumns,
       {{"KIRJANPITO", {"lannoite4", "lannoite4KgHa", "sSyksynLanta", "sTasauksenAlVuosi"}}}},
      {lacks::RotationTables, {{"KIERTOLOHKOT", {}}, {"KIERROT", {}}}},
      {lacks::LookupIndexes,
       {{"NAYTTEET", {}, {"fKeyLohkoInd"}},
        {"LANTA", {}, {"fKeyLohkoInd", "keyLantaInd"}},
        {"KARTANAVAIMET", {}, {"fKeyLohkoInd"}},
        {"KIRJAUKSET", {}, {"lFKeyLohkoInd"}},
        {"KIERROT", {}, {"lFKeyPeruslohkoInd"}},
        {"KALKKI", {}, {"keyKalkkiInd"}}}},
  };
  return all;
}

QString quoted(const QString& name) {
  return QLatin1Char('"') + name + QLatin1Char('"');
}

// Written for the full template, so these go in before anything is removed. The fixed keys tie the
// rows together: parcel 1 points to cereal plan 1, while parcel 2 has no plan.
const char* const kRows = R"(
INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, laidunvyohyke)
  VALUES ('Vanha tila', '2005', 2, 1);
INSERT INTO LOHKOT (keyLohko, Lohko, perLohTunnus, kasvuLohTunnus, Pala,
                    fKeyTamaVuosi, tauluTamaVuosi, fKeyVilja)
  VALUES (1, 'Kotipelto', '1234567890', '1', 5.5, 1, 'VILJA', 1),
         (2, 'Rantapelto', '1234567891', '2', 2.25, 0, 'UUSI ', 0);
INSERT INTO KIRJANPITO (fKeyLohko, kasvilaji) VALUES (1, 'Ohra'), (2, '');
INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi) VALUES (1, 1, 'Tama vuosi');
INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero)
  VALUES (1, 1, -1, '101');
INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon, kartanPolkunimi)
  VALUES (1, 'P1', 'kartat/tila');
INSERT INTO YHTEENVETO (sarake1, sarake2) VALUES ('Yhteensä', '7,75');
)";

}  // namespace

// Follows the order of groups(), not of the bits; a mask of 0 gives an empty list.
std::vector<Removed> removedBy(unsigned lacksMask) {
  std::vector<Removed> out;
  for (const Group& g : groups())
    if (lacksMask & g.lack) out.insert(out.end(), g.removed.begin(), g.removed.end());
  return out;
}

QString removalSql(unsigned lacksMask) {
  QString sql;
  for (const Removed& r : removedBy(lacksMask)) {
    // A table that an earlier group dropped took its indexes along.
    for (const QString& ix : r.indexes)
      sql += QStringLiteral("DROP INDEX IF EXISTS ") + quoted(r.table + QLatin1Char('$') + ix) +
             QStringLiteral(";\n");
    // Index entries have no columns, so without this the next test would drop their table.
    if (!r.indexes.isEmpty()) continue;
    if (r.columns.isEmpty()) {
      sql += QStringLiteral("DROP TABLE ") + quoted(r.table) + QStringLiteral(";\n");
      continue;
    }
    // One statement for each column.
    for (const QString& c : r.columns)
      sql += QStringLiteral("ALTER TABLE ") + quoted(r.table) + QStringLiteral(" DROP COLUMN ") +
             quoted(c) + QStringLiteral(";\n");
  }
  return sql;
}

OldPlan::OldPlan(unsigned lacksMask, const QString& version, const QString& fileName)
    : lacks_(lacksMask) {
  path_ = dir_.filePath(fileName);
  if (!QFile::copy(TempPlan::dataFile(QStringLiteral("suunR90.db")), path_))
    ADD_FAILURE() << "cannot copy the template to " << path_.toStdString();
  QFile::setPermissions(path_, QFile::permissions(path_) | QFile::WriteOwner);
  // The rows come before the removals, as some go into tables that may be dropped, such as
  // NAYTTEET. Quotes in the version are doubled to keep the SQL literal whole: a'b becomes a''b.
  rawSql(path_, QStringLiteral("BEGIN;\n") + QString::fromUtf8(kRows) +
                    QStringLiteral("UPDATE VERSIONUMERO SET versionumero = '") +
                    QString(version).replace(QLatin1Char('\''), QStringLiteral("''")) +
                    QStringLiteral("';\n") + removalSql(lacksMask) + QStringLiteral("COMMIT;"));
}

OldPlan::~OldPlan() {
  // Closes idle connections while the temporary folder still exists; it is removed only after this
  // body.
  db::closeIdleConnections();
}

}  // namespace ralvo::test
