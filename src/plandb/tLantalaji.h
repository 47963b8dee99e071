// SPDX-License-Identifier: MIT
#pragma once
// A manure type: a row of LANTALAJIT.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

struct tLantalaji {
  std::int32_t keyLantalaji = 0;
  QString nimi;  // "-" stands for no manure
  float KokonaisN = 0;
  float NPit = 0;  // per m3, or per tonne with pitOnKgPerTonni
  float PPit = 0;
  float KPit = 0;
  float kgM3 = 0;
  bool pitOnKgPerTonni = false;
  std::int16_t PnHyvaksikayttoPros = 0;
  float kaPros = 0;
  // The published table values of N and P, shown by the manure-type editor;
  // carried here so that rewriting the table keeps them.
  double dTaulukkoN = 0;
  double dTaulukkoP = 0;
  std::int16_t aloitusvarastoM3 = 0;
  std::int16_t varastoM3 = 0;
  std::int16_t kaytettyM3 = 0;
};

// The plan's manure types without the row of key 0, highest key first.
extern std::vector<tLantalaji>& gLantalajit;

}  // namespace ralvo
