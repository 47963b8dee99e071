// SPDX-License-Identifier: MIT
#pragma once
// Catalogue fertilizers for tests.

#include "plandb/tLannoite.h"

namespace ralvo::test {

// A fertilizer with its name, N, P and K per cent and price per kg.
inline tLannoite lannoite(const char* nimi, float n, float p, float k, float hinta) {
  tLannoite l;
  l.nimi = QString::fromUtf8(nimi);
  l.n = n;
  l.p = p;
  l.k = k;
  l.hinta = hinta;
  return l;
}

}  // namespace ralvo::test
