// SPDX-License-Identifier: MIT
#pragma once
// The area-aid parcel form's rows in the plan file's table tb102b: filled
// from the plan's parcels, listed, added, deleted, renumbered, read and
// stored one row at a time.
//
// Every function here throws ralvo::Error on a failure of the plan file;
// whatever writes does so in one transaction, so a failure leaves the table
// as it was.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

// One row of tb102b. A Null in the file reads as empty (0 for a number).
struct tRivi102b {
  std::int32_t fdlAvain = 0;
  std::int16_t fdiRivinNro = 0;
  QString fdsPeruslohkonTunnus;
  QString fdsPeruslohkonNimi;
  QString fdsKasvulohkonTunnus;
  double fddKasvulohkonAla = 0;
  QString fdsKasvi;
  QString fdsLajike;
  QString fdsSiemenenLaatu;
  QString fdsKayttoTukijarjestelmassa;
  QString fdsKesantolaji;
  QString fdsLohkollaErityistukisopimus;
  QString fdsLuomunSiirtymavaihe;
  QString fdsPerunanSiemen;
  QString fdsPerunanSopimus;
  QString fdsLohkonOmistus;
  QString fdsVuokranantaja;
  // The premium columns are read for show; nothing here writes them.
  std::int16_t fdiRehulohko = 0;
  std::int16_t fdiLaidunlohko = 0;
  bool operator==(const tRivi102b&) const = default;
};

// What the fill takes of one parcel and its plan of the year.
struct tLohko102b {
  QString perLohTunnus;
  QString Lohko;
  QString kasvuLohTunnus;
  double Pala = 0;
  bool suunniteltu = false;  // a plan this year (fKeyTamaVuosi above 0)
  bool vilja = false;        // a cereal plan row was found
  QString txtKasvilaji;      // the cereal plan's crop
  QString lajikenimi;        // the cereal plan's variety
  QString siemenenLajike;    // lajike0 of the cereal plan's seed row
  bool marja = false;        // a berry plan row was found
  QString txtKasvinNimi;     // the berry plan's crop
};

// The form's row of a parcel: the parcel fields cut to the form's widths,
// the area to two decimals, and the crop and variety of a cereal or berry.
tRivi102b Rivi102bLohkosta(const tLohko102b& lohko);

// Parcels in basic- then growing-identifier order (Finnish letter order,
// without regard to case).
void JarjestaLohkot102b(std::vector<tLohko102b>& lohkot);

// The rows' numbers and keys in row-number order: what the row list shows.
struct tRivilistanRivi {
  std::int16_t fdiRivinNro = 0;
  std::int32_t fdlAvain = 0;
};
std::vector<tRivilistanRivi> Rivilista102b(const QString& polku);

// Replaces every row with rows from the plan's parcels (only the planned
// ones when vainSuunnitellut), numbered 1, 2, 3 … in parcel order. The
// rows written.
int TaytaSuunnitelmasta102b(const QString& polku, bool vainSuunnitellut);

// A new empty row with the number; its key.
std::int32_t UusiRivi102b(const QString& polku, std::int16_t rivinNro);
// The row of the key; none when there is no such row.
std::optional<tRivi102b> LueRivi102b(const QString& polku, std::int32_t avain);
// Stores the form fields of the row under its key (not its number nor the
// premium columns); false when there is no such row.
bool TallennaRivi102b(const QString& polku, const tRivi102b& rivi);
// Gives the row its new number; false when there is no such row.
bool NumeroiRivi102b(const QString& polku, std::int32_t avain, std::int16_t rivinNro);
void PoistaRivi102b(const QString& polku, std::int32_t avain);

}  // namespace ralvo
