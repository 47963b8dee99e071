#pragma once
// Soil-test fertility classes and soil groups: the soil group of a soil type
// and the grading of a pH value.

#include <QString>
#include <cstdint>

namespace ralvo {

// Soil groups of the rules.
inline constexpr std::int16_t kSavimaat = 0;       // clay soils
inline constexpr std::int16_t kKivennaismaat = 1;  // coarse mineral soils
inline constexpr std::int16_t kEloperaiset = 2;    // organic soils

// The soil group of a soil type (trimmed); 1 also for "-" and any text that
// is no soil type of the parcel card.
std::int16_t HaeMaalajiryhma(const QString& maalaji);

// Whether the trimmed text is one of the parcel card's soil types.
bool onkoMaalaji(const QString& maalaji);

// The pH class of the value for the soil type and humus class (both trimmed),
// with the class's bounds in alaraja and ylaraja. "-" with the bounds left as
// they were when the soil type is "-", or the humus class is "-" on a soil
// that is not organic.
QString HaePhLuokka(float ph, const QString& maalaji, const QString& multavuus, float& alaraja,
                    float& ylaraja);

}  // namespace ralvo
