// SPDX-License-Identifier: MIT
#pragma once
// The seed of a parcel without its window: the sowing rate from density,
// the seed total of a parcel, the record filled from the window's texts,
// the checks of "OK" and the texts a remembered plan is restored with.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "plandb/tSiemenSuunnitelma.h"

namespace ralvo {

// The seed plan a crop planning window keeps from its previous parcel.
struct tEdellinenSiemen : tSiemenSuunnitelma {
  QString sKasvi;    // the crop it was made for
  QString sLajikeN;  // the cereal window's variety-N label then
  std::int16_t iLisa = 0;
};

// A fixed-point number with four decimals, the value times 10 000.
using Kiintea4 = std::int64_t;
inline constexpr Kiintea4 kKiintea4Yksi = 10000;
// The number rounded to four decimals, halves to even; none beyond range.
std::optional<Kiintea4> kiintea4(double luku);
double kiintea4Lukuna(Kiintea4 luku);

// kg/ha from density (per m2), thousand-seed weight (g) and germination (%),
// rounded to whole kilos below 100, to tens up to 999 and to hundreds above;
// none when any of them is 0.
std::optional<float> LaskeKylvomaara(float tiheys, float tsp, float itavyys);

// The parcel's seed total: one decimal up to 10 kg (cut at .05), tens from
// 100 kg, whole kilos between. 0 on overflow.
Kiintea4 LaskeSimentarveLohkolla(Kiintea4 vcLohkonAla, Kiintea4 vcSiemenmaaraHalle);
// The same from plain numbers (area ha, rate kg/ha); 0 on any error.
double LaskeSimentarveLohkolla(double ala, double kgHa);

// A number as the window writes it into a box that is read back: the decimal
// comma, no blank in front.
QString siemenluku(double luku);

// "vuoden 2006 siementä", or empty text for the year 0.
QString SiemenenVuosi(std::int16_t vuosi);

// The texts of the window's boxes; index 0 the crop seed, 1 the second seed.
struct SiemenlomakkeenTekstit {
  std::array<QString, 2> lajike;
  QString kylvotiheys, tsp, itavyys;
  std::array<QString, 2> kgHa, yhteensa;
};

// The first refusal of "OK", with the row and whether the focus goes to
// the name (else to the total).
struct SiemenlomakkeenVirhe {
  QString viesti;
  int rivi = 0;
  bool nimeen = true;
};
std::optional<SiemenlomakkeenVirhe> TarkistaSiemenlomake(const SiemenlomakkeenTekstit& t);

// The names (40 characters, "-" as blanks) and numbers into the record; the
// keys and the year are left as they are.
void SiemenlomakeTietueeseen(const SiemenlomakkeenTekstit& t, tSiemenSuunnitelma& siemen);

// A remembered number back into its box: density, thousand-seed weight and
// germination by their whole part, empty for 0; a rate empty for 0, with one
// decimal when it has a fraction, else whole.
QString palautettuKokonaisluku(float luku);
QString palautettuKylvomaara(float kgHa);

}  // namespace ralvo
