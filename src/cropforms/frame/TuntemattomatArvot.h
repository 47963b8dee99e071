// SPDX-License-Identifier: MIT
#pragma once
// The values of a stored plan a window cannot show (an index outside its
// list, a fertilizer the catalogue lacks): each is shown as none, and one
// notice names them all.

#include <QStringList>
#include <cstdint>

namespace ralvo {

class TuntemattomatArvot {
 public:
  // An index outside 0..koko-1 becomes 0.
  void indeksi(std::int16_t& arvo, qsizetype koko, const QString& mika);
  // A key the catalogue lacks becomes none, with no kg/ha.
  void lannoite(std::int16_t& avain, float& kg, bool loytyy);
  void lisaa(const QString& mika);
  // "Tallennetussa suunnitelmassa on tuntematon …", when anything was found.
  void ilmoita() const;

 private:
  QStringList puuttuvat_;
};

}  // namespace ralvo
