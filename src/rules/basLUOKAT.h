// SPDX-License-Identifier: MIT
#pragma once
// Soil-test fertility classes and soil groups: the soil types with their
// group and K and P categories, the grading of each value into the seven
// classes with the class's bounds, and the conversions between class names,
// numbers and icon positions.
//
// Single precision: every value is a float (potassium a double) and every
// limit a float, and each value is compared with the float of its limit, so
// that a value typed as a limit falls in the class above it.

#include <QString>
#include <array>
#include <cstdint>

namespace ralvo {

// Soil groups of the rules.
inline constexpr std::int16_t kSavimaat = 0;       // clay soils
inline constexpr std::int16_t kKivennaismaat = 1;  // coarse mineral soils
inline constexpr std::int16_t kEloperaiset = 2;    // organic soils

// One soil type of the parcel card's list.
struct tMaalaji {
  const char* nimi;     // UTF-8, as the list shows it ("HtS, hietasavi")
  std::int16_t ryhma;   // soil group
  std::int8_t kLuokka;  // potassium category 1..3
  std::int8_t pLuokka;  // phosphorus category 1..5
};

// The 28 soil types in list order (without the leading "-").
const std::array<tMaalaji, 28>& Maalajit();

// The soil group of a soil type (trimmed); 1 also for "-" and any text that
// is no soil type of the parcel card.
std::int16_t HaeMaalajiryhma(const QString& maalaji);

// Whether the trimmed text is one of the parcel card's soil types.
bool onkoMaalaji(const QString& maalaji);

// ---------------------------------------------------------------- grading
// Each gives the class name and the class's bounds in alaraja and ylaraja. A
// value below 0 gives "-" with both bounds 0 (pH: the lowest class).

// pH by soil type and humus class (both trimmed). "-" with the bounds left as
// they were when the soil type is "-", or the humus class is "-" on a soil
// that is not organic.
QString HaePhLuokka(float ph, const QString& maalaji, const QString& multavuus, float& alaraja,
                    float& ylaraja);
QString HaeCaLuokka(float ca, const QString& maalaji, float& alaraja, float& ylaraja);
// The humus class is compared as it is, blanks included: a padded humus
// gives "-" on a mineral soil. So does a soil type outside the list.
QString HaePLuokka(float p, const QString& maalaji, const QString& multavuus, float& alaraja,
                   float& ylaraja);
// A soil type outside the list gives "-" with both bounds 0.
QString HaeKLuokka(double k, const QString& maalaji, float& alaraja, float& ylaraja);
// Six classes only: never "Arv. korkea".
QString HaeMgLuokka(float mg, const QString& maalaji, float& alaraja, float& ylaraja);
QString HaeCuLuokka(float cu, const QString& maalaji, float ph, float& alaraja, float& ylaraja);
QString HaeBLuokka(float b, const QString& maalaji, float ph, float& alaraja, float& ylaraja);
QString HaeMnLuokka(float mn, float& alaraja, float& ylaraja);
QString HaeZnLuokka(float zn, float& alaraja, float& ylaraja);

// ---------------------------------------------------------------- classes

// 1 "Huono" .. 7 "Arv. korkea" for the trimmed name (exact case); 0 for any
// other text.
std::int16_t PalautaLuokanNumero(const QString& luokka);
// The name of class 1..7; "-" for any other number.
QString PalautaLuokanNimi(int numero);
// Where the value lies in its class, 0..1: 1 above the class, 0 below it or
// when the class has no width.
float LaskeSijaintiLuokassa(float arvo, float alaraja, float ylaraja);

// Icon positions of the class pictures: 0 "Arv. korkea" .. 6 "Huono", 7 for
// no class.
inline constexpr int kEiLuokkaa = 7;
// The icon position of a class name (trimmed).
int LuokanKuvakepaikka(const QString& luokka);

}  // namespace ralvo
