// SPDX-License-Identifier: MIT
#pragma once
// Plan files of older program versions, for tests: a copy of the built
// template with a few rows in it, from which the tables and columns that
// older versions lacked are removed with raw SQL. Combine the lacks freely,
// or take the presets of versions 7.0 and 8.0.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace ralvo::test {

// What an older plan file lacks, in groups as the upgrade adds them back.
namespace lacks {
enum : unsigned {
  Notes = 1u << 0,                // KIRJANPITO.sMPano*, TILA memos, YHTEENVETO.sarake5
  RefinedTable = 1u << 1,         // TARKENNETUT
  FarmPlanningMode = 1u << 2,     // TILA.sSuunnittelutapa, TILA.bKotElTilanP
  BookkeepingMode = 1u << 3,      // KIRJANPITO.sPTasaus, KIRJANPITO.sSuunnittelutapa
  PlantProtection = 1u << 4,      // sKasvinsuojelu, bLannan15kgP ... of VILJA, MUUT, NURMI
  SamplesTable = 1u << 5,         // NAYTTEET and VILJA.lan2Ruutu
  MapLinksTable = 1u << 6,        // KARTANAVAIMET
  RecordsTable = 1u << 7,         // KIRJAUKSET
  FarmOptions = 1u << 8,          // TILA.iVahennettyLannoitus, iLaajaperainenNurmituotanto
  FarmTiltu = 1u << 9,            // TILA.fdtxtTiltu
  ParcelColumns = 1u << 10,       // LOHKOT.fKeyMarja, LOHKOT.sNumeroListassa
  BookkeepingColumns = 1u << 11,  // KIRJANPITO lannoite4, lannoite4KgHa, sSyksynLanta,
                                  // sTasauksenAlVuosi
  RotationTables = 1u << 12,      // KIERTOLOHKOT, KIERROT
  LookupIndexes = 1u << 13,       // the indexes on the parcel key of NAYTTEET, LANTA,
                                  // KARTANAVAIMET, KIRJAUKSET and on the basic
                                  // parcel's key of KIERROT, and on the row keys
                                  // of LANTA and KALKKI
};
}  // namespace lacks

// A plan of version 8.0 (".s80"): everything newer than its format is missing.
inline constexpr unsigned kLacks80 =
    lacks::RefinedTable | lacks::BookkeepingMode | lacks::PlantProtection | lacks::RecordsTable |
    lacks::FarmOptions | lacks::FarmTiltu | lacks::ParcelColumns | lacks::BookkeepingColumns |
    lacks::RotationTables | lacks::LookupIndexes;
// A plan of version 7.0 (".s70"): 8.0 less, and also the notes that the
// conversion to 8.0 adds.
inline constexpr unsigned kLacks70 = kLacks80 | lacks::Notes;

// A table, columns or indexes an older plan lacks: neither columns nor
// indexes means the whole table. Indexes by their name after "<TABLE>$".
struct Removed {
  QString table;
  QStringList columns;
  QStringList indexes = {};
};
// What the lacks remove, group by group in the order of the flags.
std::vector<Removed> removedBy(unsigned lacksMask);
// The SQL that removes them from a copy of the template.
QString removalSql(unsigned lacksMask);

class OldPlan {
 public:
  // fileName: e.g. "vanha.s80"; version: the text of VERSIONUMERO.
  OldPlan(unsigned lacksMask, const QString& version, const QString& fileName);
  static OldPlan version70() {
    return OldPlan(kLacks70, QStringLiteral("7.0"), QStringLiteral("vanha.s70"));
  }
  static OldPlan version80() {
    return OldPlan(kLacks80, QStringLiteral("8.0"), QStringLiteral("vanha.s80"));
  }
  ~OldPlan();
  OldPlan(OldPlan&&) = default;

  const QString& path() const { return path_; }
  QString folder() const { return dir_.path(); }
  unsigned lacksMask() const { return lacks_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  unsigned lacks_;
};

// The rows every old plan holds (put in before the removal, so each keeps
// the columns its version had):
//   TILA        one farm "Vanha tila", planning year "2005"
//   LOHKOT      parcels 1 "Kotipelto" (cereal plan 1) and 2 "Rantapelto" (none)
//   KIRJANPITO  one row per parcel
//   VILJA       keyVilja 1 of parcel 1
//   NAYTTEET    one main sample of parcel 1 (when the table is kept)
//   KARTANAVAIMET one link of parcel 1 (when the table is kept)
//   YHTEENVETO  one line

}  // namespace ralvo::test
