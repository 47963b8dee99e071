// SPDX-License-Identifier: MIT
#include "plandb/clsColKaytetytLannat.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "plandb/State.h"
#include "plandb/clsColLanta.h"
#include "platform/Error.h"
#include "platform/text/Number.h"

namespace ralvo {

// Turns the spreading entries of each parcel into total m3 and keeps them in one flat list for the
// plan, every item carrying its parcel and manure type keys. LisaaLohkonLannat only appends, so a
// parcel entered again needs PoistaLohkonLannat first, or its amounts count twice in
// KaytettyLantaaM3. The list is one global object, and the callback handed to PlanState below
// empties it.
clsColKaytetytLannat gKaytetytLannat;
[[maybe_unused]] static const bool kKaytetytLannatOsana =
    PlanState::addPart([] { gKaytetytLannat.PoistaKaikkiLannat(); });

namespace {

// The time of year of a spreading method: 0 spring, 1 summer, 2 autumn.
std::int16_t levitysajankohta(std::int16_t levitystapa) {
  // Method 4 gives 2 and method 9 gives 1; codes not listed, 5 and 8 among them, count as spring.
  switch (levitystapa) {
    case 3:
    case 4:
      return 2;
    case 6:
    case 7:
    case 9:
    case 10:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void clsColKaytetytLannat::PoistaLohkonLannat(std::int32_t pKeyLohko) {
  std::erase_if(lannat_, [&](const clsKaytettyLanta& l) { return l.keyLohko == pKeyLohko; });
}

bool clsColKaytetytLannat::LisaaLohkonLannat(const clsColLanta& pColLanta, std::int32_t pKeyLohko,
                                             float Pala) {
  // Called without an occasion, LevityskertojenLkm counts every entry, so i runs through all entry
  // numbers.
  for (std::int16_t i = 1; i <= pColLanta.LevityskertojenLkm(); ++i) {
    const clsLanta* lanta = pColLanta.HaeLanta(i);
    if (!lanta) return false;
    clsKaytettyLanta kaytetty;
    kaytetty.keyLohko = pKeyLohko;
    kaytetty.keyLantalaji = lanta->keyLantalaji;
    // The amount the decimals give (45 m3/ha on 1.3 ha is 58.5 m3, where a
    // product of singles is 58.499996), so that sums round as the user counts.
    const double ala = text::shownDecimal(Pala);
    // An amount by volume is only multiplied by the area. One by weight is also divided by the
    // volume weight: 30 t/ha on 2 ha at 800 kg/m3 is 2 * 30 * 1000 / 800 = 75 m3. With a volume
    // weight of 0 there is no division, and maaraM3 keeps the value a new item starts with.
    if (lanta->maaranIlmoitustapa != -1)
      kaytetty.maaraM3 = float(text::decimalResult(lanta->maara * ala));
    else if (lanta->tilPaino != 0)
      kaytetty.maaraM3 = float(text::decimalResult(ala * lanta->maara * 1000.0 / lanta->tilPaino));
    kaytetty.levitysajankohta = levitysajankohta(lanta->levitystapa);
    kaytetty.pitoisuusN = lanta->pitoisuusN;
    kaytetty.pitoisuusP = lanta->pitoisuusP;
    kaytetty.pitoisuusK = lanta->pitoisuusK;
    kaytetty.tilPaino = lanta->tilPaino;
    lannat_.push_back(kaytetty);
  }
  return true;
}

void clsColKaytetytLannat::PoistaKaikkiLannat() {
  lannat_.clear();
}

// The pointer goes into the vector, so it holds only until items are next added or removed.
const clsKaytettyLanta* clsColKaytetytLannat::HaeLanta(std::int16_t pIndeksi) const {
  if (pIndeksi < 1 || pIndeksi > std::int32_t(lannat_.size())) return nullptr;
  return &lannat_[size_t(pIndeksi - 1)];
}

// The set only answers whether a key was seen; the string keeps the order. Keys 7, 3, 7 give "7 3
// ".
QString clsColKaytetytLannat::PalautaLantojenAvaimet() const {
  QString avaimet;
  QSet<std::int32_t> nahty;
  for (const clsKaytettyLanta& l : lannat_) {
    if (nahty.contains(l.keyLantalaji)) continue;
    nahty.insert(l.keyLantalaji);
    avaimet += QString::number(l.keyLantalaji) + QLatin1Char(' ');
  }
  return avaimet;
}

std::int32_t clsColKaytetytLannat::KaytettyLantaaM3(std::int32_t pLannanAvain,
                                                    std::int32_t pLohkonAvain) const {
  double summa = 0;
  for (const clsKaytettyLanta& l : lannat_)
    if (l.keyLantalaji == pLannanAvain && l.keyLohko == pLohkonAvain)
      summa += text::shownDecimal(l.maaraM3);
  // Rounding comes once, after the sum, so 58.5 gives 59. An Error raised here becomes 0 and does
  // not reach the caller.
  try {
    return text::clng(text::decimalHalfUp(summa));
  } catch (const Error&) {
    return 0;
  }
}

}  // namespace ralvo
