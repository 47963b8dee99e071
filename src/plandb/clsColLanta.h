// SPDX-License-Identifier: MIT
#pragma once
// The manure spreading entries of the parcel being planned, in order of
// addition. Entry numbers count from 1 among the entries still present;
// each entry is kept under a running number that only grows until the
// collection is emptied, so an item key is never reused within one filling.
//
// The optional occasion filter of the sums: 0 counts every entry, any other
// value only the entries of that milleLevityskerralle.

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "plandb/clsLanta.h"

namespace ralvo {

class clsColLanta {
 public:
  // Copies the entry in; the new number of entries, or 0 when it cannot be
  // added (the running number is at its 16-bit limit).
  std::int16_t LisaaLanta(const clsLanta& pLanta);
  // Removes entry number pIndeksi; later entries move down by one.
  bool PoistaLanta(std::int16_t pIndeksi);
  // Entry number pIndeksi, or null when there is none.
  clsLanta* HaeLanta(std::int16_t pIndeksi);
  const clsLanta* HaeLanta(std::int16_t pIndeksi) const;
  void PoistaKaikkiLannat();

  std::int16_t LevityskertojenLkm(std::int16_t pMilleLevityskerralle = 0) const;
  // Sum of saantiN (0), saantiP (1) or saantiK (2), rounded half up.
  int LannanRavinteet(std::int16_t pRavinne, std::int16_t pMilleLevityskerralle = 0) const;
  // Sum of saantiEuN (0) or saantiEuP (1).
  std::int16_t LannanEuRavinteet(std::int16_t pRavinne,
                                 std::int16_t pMilleLevityskerralle = 0) const;
  std::int16_t LannanSeurVuodenN(std::int16_t pMilleLevityskerralle = 0) const;
  std::int16_t LannanSeurVuodenEuN(std::int16_t pMilleLevityskerralle = 0) const;
  // One line describing every entry; "" for none.
  QString LannanCaption() const;
  // The amounts in t/ha and in m3/ha, summed and rounded half up.
  int MaaraYhtTonnia(std::int16_t pMilleLevityskerralle = 0) const;
  int MaaraYhtM3(std::int16_t pMilleLevityskerralle = 0) const;
  void PoistaLantaLevityskerralta(std::int16_t pMiltaLevityskerralta);
  // m3/ha of one manure type over every entry, rounded half up.
  std::int32_t KaytettyHehtaarilleM3(std::int16_t pLannanAvain) const;
  float KokonaisN() const;

  // The running number the last addition got.
  std::int16_t runningNumber() const { return laskuri_; }

 private:
  // The sum of arvo over the entries that pass the occasion filter.
  template <class F>
  double summa(std::int16_t pMilleLevityskerralle, F arvo) const;
  std::map<std::int16_t, clsLanta> lannat_;
  std::vector<std::int16_t> jarjestys_{0};  // element 0 carries no entry
  std::int16_t laskuri_ = 0;
};

// The entries of the parcel being planned.
extern clsColLanta& gLannat;

// m3/ha of one entry (0 for a t/ha entry of no known volume weight).
double lannanM3Hehtaarille(const clsLanta& lanta);

}  // namespace ralvo
