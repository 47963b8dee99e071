// SPDX-License-Identifier: MIT
#pragma once
// Manure types for tests.

#include <cstdint>

#include "plandb/tLantalaji.h"

namespace ralvo::test {

// A manure type with its N, P and K content (per m3, or per tonne with
// `perTonni`), total N and bulk density; 85 % P use and 500 m3 in store.
inline tLantalaji lantatyyppi(std::int32_t avain, const char* nimi, float n, float p, float k,
                              float kokN, float kgM3, bool perTonni) {
  tLantalaji l;
  l.keyLantalaji = avain;
  l.nimi = QString::fromUtf8(nimi);
  l.NPit = n;
  l.PPit = p;
  l.KPit = k;
  l.KokonaisN = kokN;
  l.kgM3 = kgM3;
  l.pitOnKgPerTonni = perTonni;
  l.PnHyvaksikayttoPros = 85;
  l.aloitusvarastoM3 = 500;
  return l;
}

}  // namespace ralvo::test
