// SPDX-License-Identifier: MIT
#include "plandb/clsColLanta.h"

#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/text/Number.h"

namespace ralvo {

namespace {

// Holds the spreading entries of a parcel and sums their amounts and nutrients. The entries lie in
// a map under running numbers, while jarjestys_ lists those numbers in entry order, so adding,
// removing and emptying must change both together. Element 0 of jarjestys_ is a filler that lets
// an entry number serve directly as an index. The sums that take an occasion go through summa,
// which asks this filter about each entry; the results are then rounded or narrowed to the return
// type.
bool kuuluu(const clsLanta& lanta, std::int16_t levityskerta) {
  return levityskerta == 0 || lanta.milleLevityskerralle == levityskerta;
}

// Int(x + 0.5) as a whole number of 32 bits.
std::int32_t pyorista(double x) {
  return text::clng(text::roundFigure(x));
}

// The volume weight is in kg/m3, so 40 m3/ha at 800 gives 40 * 800 / 1000 = 32 t/ha. An entry
// already in t/ha passes unchanged.
double tonniaHehtaarille(const clsLanta& lanta) {
  if (lanta.maaranIlmoitustapa == -1) return lanta.maara;
  return double(lanta.maara) * lanta.tilPaino / 1000.0;
}

}  // namespace

// The reverse conversion: 32 t/ha at 800 kg/m3 gives 32 / 800 * 1000 = 40 m3/ha. The zero test
// must stay ahead of the division.
double lannanM3Hehtaarille(const clsLanta& lanta) {
  if (lanta.maaranIlmoitustapa == 0) return lanta.maara;
  if (lanta.tilPaino == 0) return 0;
  return double(lanta.maara) / lanta.tilPaino * 1000.0;
}

// The running number and the returned count part ways after a removal: add three, remove one and
// add another, and the new entry is stored under 4 while 3 is returned.
std::int16_t clsColLanta::LisaaLanta(const clsLanta& pLanta) {
  if (laskuri_ == std::numeric_limits<std::int16_t>::max()) return 0;
  ++laskuri_;
  lannat_.emplace(laskuri_, pLanta);
  jarjestys_.push_back(laskuri_);
  return std::int16_t(lannat_.size());
}

bool clsColLanta::PoistaLanta(std::int16_t pIndeksi) {
  // The filler makes the vector one longer than the number of entries: with two entries its size
  // is 3, and 2 is the last number accepted.
  if (pIndeksi < 1 || pIndeksi >= std::int16_t(jarjestys_.size())) return false;
  // The map entry goes first, because its key is read from the order list, which the next line
  // shortens.
  lannat_.erase(jarjestys_[size_t(pIndeksi)]);
  jarjestys_.erase(jarjestys_.begin() + pIndeksi);
  return true;
}

// Map nodes stay in place, so the pointer survives additions and the removal of other entries, but
// not the removal of its own entry or emptying.
clsLanta* clsColLanta::HaeLanta(std::int16_t pIndeksi) {
  if (pIndeksi < 1 || pIndeksi >= std::int16_t(jarjestys_.size())) return nullptr;
  auto it = lannat_.find(jarjestys_[size_t(pIndeksi)]);
  return it == lannat_.end() ? nullptr : &it->second;
}

const clsLanta* clsColLanta::HaeLanta(std::int16_t pIndeksi) const {
  // The cast is sound because the other overload changes nothing, and the result leaves as const
  // again.
  return const_cast<clsColLanta*>(this)->HaeLanta(pIndeksi);
}

void clsColLanta::PoistaKaikkiLannat() {
  lannat_.clear();
  // The filler has to be put back, since the index checks and loops count on element 0 being
  // there.
  jarjestys_.assign(1, 0);
  laskuri_ = 0;
}

template <class F>
double clsColLanta::summa(std::int16_t pMilleLevityskerralle, F arvo) const {
  double s = 0;
  for (const auto& [avain, lanta] : lannat_)
    if (kuuluu(lanta, pMilleLevityskerralle)) s += arvo(lanta);
  return s;
}

// Adds 1 for each entry that passes the filter. The running number stops at 32767, so the count
// fits 16 bits.
std::int16_t clsColLanta::LevityskertojenLkm(std::int16_t pMilleLevityskerralle) const {
  return std::int16_t(summa(pMilleLevityskerralle, [](const clsLanta&) { return 1; }));
}

int clsColLanta::LannanRavinteet(std::int16_t pRavinne, std::int16_t pMilleLevityskerralle) const {
  // Each single as the decimal it shows: 3.3 and 0.2 kg add up to 3.5 and
  // round to 4, where the singles' sum 3.49999996 gave 3.
  return pyorista(text::decimalResult(summa(pMilleLevityskerralle, [&](const clsLanta& l) {
    return pRavinne == 0   ? text::shownDecimal(l.saantiN)
           : pRavinne == 1 ? text::shownDecimal(l.saantiP)
           : pRavinne == 2 ? text::shownDecimal(l.saantiK)
                           : 0.0;
  })));
}

// A pRavinne other than 0 or 1 adds 0 for each entry, so it is not reported as an error.
std::int16_t clsColLanta::LannanEuRavinteet(std::int16_t pRavinne,
                                            std::int16_t pMilleLevityskerralle) const {
  return text::cint(summa(pMilleLevityskerralle, [&](const clsLanta& l) {
    return pRavinne == 0 ? l.saantiEuN : pRavinne == 1 ? l.saantiEuP : 0;
  }));
}

std::int16_t clsColLanta::LannanSeurVuodenN(std::int16_t pMilleLevityskerralle) const {
  return text::cint(summa(pMilleLevityskerralle, [](const clsLanta& l) { return l.seurVuodenN; }));
}

std::int16_t clsColLanta::LannanSeurVuodenEuN(std::int16_t pMilleLevityskerralle) const {
  return text::cint(
      summa(pMilleLevityskerralle, [](const clsLanta& l) { return l.seurVuodenEuN; }));
}

// Manure names appear only with one or two entries; from three on, each entry shows just its
// amount, unit and time. Every entry ends in ": ", the last one too.
QString clsColLanta::LannanCaption() const {
  const bool nimetkin = lannat_.size() <= 2;
  QString teksti;
  // Room for an entry's name, amount, unit and time, so one string serves.
  teksti.reserve(qsizetype(jarjestys_.size() - 1) * 48);
  for (size_t i = 1; i < jarjestys_.size(); ++i) {
    const clsLanta& lanta = lannat_.at(jarjestys_[i]);
    if (nimetkin) teksti += QStringView(lanta.lantanimi.str()).trimmed();
    teksti += text::str(lanta.maara);
    teksti += lanta.maaranIlmoitustapa == -1 ? QStringLiteral(" t/ha") : QStringLiteral(" m3/ha");
    switch (lanta.levitystapa) {
      case 1:
      case 2:
        teksti += QStringLiteral(" (kev.)");
        break;
      case 3:
      case 4:
        teksti += QStringLiteral(" (syys)");
        break;
      case 5:
      case 8:
        teksti += QStringLiteral(" (1.sato)");
        break;
      case 6:
      case 9:
        teksti += QStringLiteral(" (2.sato)");
        break;
      case 7:
      case 10:
        teksti += QStringLiteral(" (3.sato)");
        break;
      default:
        break;
    }
    teksti += QStringLiteral(": ");
  }
  return teksti;
}

int clsColLanta::MaaraYhtTonnia(std::int16_t pMilleLevityskerralle) const {
  return pyorista(summa(pMilleLevityskerralle, tonniaHehtaarille));
}

int clsColLanta::MaaraYhtM3(std::int16_t pMilleLevityskerralle) const {
  return pyorista(summa(pMilleLevityskerralle, lannanM3Hehtaarille));
}

void clsColLanta::PoistaLantaLevityskerralta(std::int16_t pMiltaLevityskerralta) {
  // Goes from the end because PoistaLanta moves later entries down. With entries 2 and 3 both
  // matching, a forward loop would remove 2, find the old 3 in its place and step past it. Here 0
  // is no wildcard: it removes only entries whose occasion is 0.
  for (size_t i = jarjestys_.size() - 1; i >= 1; --i)
    if (lannat_.at(jarjestys_[i]).milleLevityskerralle == pMiltaLevityskerralta)
      PoistaLanta(std::int16_t(i));
}

// Adds unrounded amounts and rounds once: 10.3 and 10.3 give 20.6 and so 21, where rounding each
// first would give 20.
std::int32_t clsColLanta::KaytettyHehtaarilleM3(std::int16_t pLannanAvain) const {
  double summa = 0;
  for (const auto& [avain, lanta] : lannat_)
    if (lanta.keyLantalaji == pLannanAvain) summa += lannanM3Hehtaarille(lanta);
  try {
    return pyorista(summa);
  } catch (const Error&) {
    return 0;
  }
}

// Takes every occasion and leaves the sum unrounded.
float clsColLanta::KokonaisN() const {
  float summa = 0;
  for (const auto& [avain, lanta] : lannat_) summa += lanta.saantiKokonaisN;
  return summa;
}

}  // namespace ralvo
