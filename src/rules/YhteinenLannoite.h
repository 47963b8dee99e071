// SPDX-License-Identifier: MIT
#pragma once
// The quick plan: one common fertilizer for a group of parcels of the same
// crop. The mean P and K need of the parcels' soil samples, weighted by area,
// the planned rows with their totals per fertilizer, and the report lines.
// No window here; frmYhteinenLannoite drives these.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "plandb/clsViljavuusnayte.h"
#include "platform/db/Database.h"

namespace ralvo {

class clsColLohkonNaytteet;

// Splits a text of three parts at its first two "/" (the right part keeps any
// further slashes). Fewer than two "/": no, and the parts are emptied.
bool PilkoJono(const QString& lahde, QString& tulos1, QString& tulos2, QString& tulos3);

// One entry of the crop list: a cereal rule, or a grassland application.
struct tPikaKasvi {
  const char16_t* nimi;
  bool nurmi;
  int niittoja;       // grassland only
  int tuotantomuoto;  // 0 silage, 1 pasture, 2 hay
  int kerta;          // application 1 to 3
};
// The fifteen entries in list order.
const std::array<tPikaKasvi, 15>& PikaKasvit();
// The entry with that text, or null.
const tPikaKasvi* HaePikaKasvi(const QString& nimi);

// P and K need kg/ha of one sample for the entry. No when a grassland
// application has no value (-1) for the sample's classes.
bool NaytteenPKTarve(const tPikaKasvi& kasvi, const clsViljavuusnayte& nayte, int& p, int& k);

struct tPikaLohko {
  double ala = 0;  // ha
  std::vector<clsViljavuusnayte> naytteet;
};

enum class PikaTarve {
  Ok,
  EiTarvetta,  // an application without a value: "Näytteen P- tai K- tarvetta ..."
  EiNaytteita  // nothing to average: no listed parcel has a sample
};
// Every sample counts with its parcel's whole area; P = Int(P sum / area sum
// + 0.5), K likewise. Anything but Ok leaves p and k as they were.
PikaTarve LaskeKeskitarve(const tPikaKasvi& kasvi, const std::vector<tPikaLohko>& lohkot, int& p,
                          int& k);

// The parcel's area as its record holds it (the decimal a user typed into the
// single column), 0 when the plan has no such parcel. Never read back from the
// list row, whose text writes the area for the eye. Errors are thrown.
double PikaLohkonAla(db::Database& d, std::int32_t avain);
// The parcel name of a list row: the text before its first "[", trimmed.
QString PikaRivinNimi(const QString& rivi);

// The parcel's samples in stored order into a new collection; the key is
// bound. A parcel without samples gives an empty one. Errors: the disk-error
// box and no.
bool LueLohkonNaytteetDBsta(db::Database& d, std::int32_t vlLohkonAvain,
                            clsColLohkonNaytteet& rcolKaikkiNaytteet);

// One planned row; in a total row dLannoitettaKgHa holds the whole kg.
class clsYhteinenLannoite {
 public:
  QString sLohkonNimi;
  std::int32_t lLohkonAvain = 0;
  double dLohkonAla = 0;
  QString sKasvi;
  QString sLannoite;
  std::int32_t lLannoitteenIndeksi = 0;
  std::int32_t dLannoitettaKgHa = 0;
  QString sAvainJoukossa;
};

// The planned rows of one opening of the window, in the order added.
class YhteisetSuunnitelmat {
 public:
  // Gives the row the next key "a1", "a2", ... and clears the printed flag.
  QString lisaa(clsYhteinenLannoite rivi);
  // Removes the row with the key; no when there is none.
  bool poista(const QString& avain);
  const clsYhteinenLannoite* hae(const QString& avain) const;
  const std::vector<clsYhteinenLannoite>& rivit() const { return rivit_; }
  // One row per fertilizer key in order of first appearance, the kg summed
  // row by row and rounded to whole kg after each.
  std::vector<clsYhteinenLannoite> summat() const;
  void merkitseTulostetuksi() { tulostettu_ = true; }
  // Closing asks to print: rows added since the last print.
  bool kysyTulostusta() const { return !tulostettu_ && !rivit_.empty(); }

 private:
  std::vector<clsYhteinenLannoite> rivit_;
  int seuraava_ = 1;
  bool tulostettu_ = false;
};

// "<fertilizer>, <kg rounded to tens> kg" (whole kg: a remainder of 5 goes up).
QString SummanTeksti(const clsYhteinenLannoite& summa);

// Empties gTulosterivit and fills it with the quick plan's lines: an empty
// line, the planned rows, an empty line, the totals heading and the totals.
void MuodostaPikaraportti(const YhteisetSuunnitelmat& suunnitelmat);

// Stores the quick plan's lines of gTulosterivit into YHTEENVETO as
// TallennaYhteenveto does, but with a fertilizer's name and its analysis (the
// text after the last blank) in columns 3 and 5: together they may be longer
// than one column holds. The buffer is kept.
bool TallennaPikaraportti(const QString& dbPolku);

}  // namespace ralvo
