// SPDX-License-Identifier: MIT
#pragma once
// A small fertilizer catalogue for the engine and mask tests: row 0 is the
// placeholder, each listed fertilizer gets the next key.

#include <vector>

#include "plandb/tLannoite.h"

namespace ralvo::test {

struct Rivi {
  const char* nimi;
  float n;
  float p;
  float k;
  bool sallittu = true;
  float varasto = 0;
};

inline std::vector<tLannoite> luettelo(const std::vector<Rivi>& rivit) {
  std::vector<tLannoite> l(1);
  for (const Rivi& r : rivit) {
    tLannoite f;
    f.nimi = QString::fromUtf8(r.nimi);
    f.n = r.n;
    f.p = r.p;
    f.k = r.k;
    f.sallittuLohkolla = r.sallittu ? -1 : 0;
    f.varasto = r.varasto;
    l.push_back(f);
  }
  return l;
}

inline std::vector<std::int16_t> liput(const std::vector<tLannoite>& l) {
  std::vector<std::int16_t> v;
  for (const tLannoite& f : l) v.push_back(f.sallittuLohkolla);
  return v;
}

}  // namespace ralvo::test
