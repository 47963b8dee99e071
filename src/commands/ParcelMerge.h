// SPDX-License-Identifier: MIT
#pragma once
// The window-free part of the merge dialog frmYhdistaLohkot: what is read of
// the two parcels, the area-weighted balances, the sample rows, the keys of
// the balance boxes, the checks of acceptance and the merged record.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/KeyFilter.h"

namespace ralvo {

class clsColLohkonNaytteet;
class clsViljavuusnayte;
struct tLohko;

// One of the two parcels as the dialog reads it.
struct tYhdistettava {
  std::int32_t avain = 0;
  QString nimi, perTunnus, kasvuTunnus;
  double ala = 0;
  std::int32_t n = 0, p = 0, k = 0, ympN = 0, ympP = 0;  // carried-over amounts
  QString kalkittu, hivenet;                             // "Ei merkintää" when empty
};

// Names, identifiers, area and balances must be read; the bookkeeping read
// may fail (its box shown), leaving its texts "Ei merkintää".
bool lueYhdistettava(const QString& polku, std::int32_t avain, tYhdistettava& lohko,
                     bool& kirjanpitoLuettu);

// The samples of both parcels read into the caller's collections (never
// gLohkonNaytteet): parcel 2's running numbers raised by 1000000, the
// combined collection holding the same objects. No on a failed read.
bool lueYhdistettavatNaytteet(const QString& polku, std::int32_t avain1, std::int32_t avain2,
                              clsColLohkonNaytteet& naytteet1, clsColLohkonNaytteet& naytteet2,
                              clsColLohkonNaytteet& yhdistetyt);
inline constexpr std::int32_t kToisenLohkonLisays = 1000000;

// A row of the combined sample list, its item data the running number held.
QString yhdistyksenNayterivi(const clsViljavuusnayte& nayte);

// Int((v1 x a1 + v2 x a2) / (a1 + a2) + 0.5); none when the areas add up to 0.
std::optional<std::int32_t> painotettuTase(double v1, double a1, double v2, double a2);
struct tYhdistyksenTaseet {
  std::int32_t n = 0, ympN = 0, p = 0, ympP = 0, k = 0;
};
std::optional<tYhdistyksenTaseet> yhdistyksenTaseet(const tYhdistettava& l1,
                                                    const tYhdistettava& l2);
// A balance as its box shows it: "+0;-0;0".
QString taseTekstina(std::int32_t arvo);

// A key of a balance box (the N box when typpi): a key typed over the whole
// text replaces it; into an empty box digits, Backspace, "+" and "-",
// otherwise digits and Backspace; in the N box a key giving a negative value
// is refused with its message. A refused key beeps.
int siirtyvanMerkki(const ui::FieldState& kentta, int key, bool typpi);

// The history notes of one parcel.
QString historiaTeksti(const tYhdistettava& lohko);

// A row of the sample list as the checks see it.
struct tNayterivi {
  QString teksti;
  bool valittu = false;
};
// The checks of "Hyväksy" in their order, with their messages and questions.
bool YhdistyksenHyvaksynta(const QString& nimi, const QString& perTunnus,
                           const clsColLohkonNaytteet& yhdistetyt, bool taseMuutettu,
                           const std::vector<tNayterivi>& rivit);

// The answer of an accepted merge.
struct tYhdistyksenTulos {
  std::int32_t pubJaava = 0, pubPoistettava = 0;
  QString pubUusiNimi, pubUusiPeruslohko, pubUusiKasvulohko;
  double pubUusiAla = 0;
  std::int32_t pubTaseN = 0, pubTaseP = 0, pubTaseK = 0, pubTaseYmpN = 0, pubTaseYmpP = 0;
};

// The merged parcel built apart: the selected samples (by running number)
// numbered 1..n into `naytteet`, and the record over `pohja` (the kept
// parcel as stored) with the plan links cleared, the balances, names and
// area set and the soil data of the main sample. No when no sample is left
// or the main sample cannot be read.
bool kokoaYhdistettyLohko(const tYhdistyksenTulos& tulos, const clsColLohkonNaytteet& yhdistetyt,
                          const std::vector<std::int32_t>& valitut, const tLohko& pohja,
                          tLohko& lohko, clsColLohkonNaytteet& naytteet);

}  // namespace ralvo
