// SPDX-License-Identifier: MIT
#include "cropforms/companions/Lajikkeet.h"

#include "frame/PERUS.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {

// Computes and rounds the sowing rate, converts a variety to box texts and back, and edits the
// catalogue vector. The two catalogue functions change the vector first and then call the store
// function, which therefore sees the new state; a false result undoes the change.
std::optional<double> laskeKylvomaara(double tiheys, double tsp, double itavyys) {
  if (tiheys == 0 || tsp == 0 || itavyys == 0) return std::nullopt;
  return tiheys * tsp / itavyys;
}

double pyoristaKylvomaara(double kgHa) {
  // Int(x + 0.5) of the decimal figure: 1400 x 8.7 / 84 is 145 and rounds to
  // 150, where the double quotient 144.99999999999997 gave 140.
  if (kgHa < 10) return text::roundFigure(10 * kgHa) / 10;
  if (kgHa < 100) return text::roundFigure(kgHa);
  // 210.5 becomes 21.05, then 21, then 210. A value between 999 and 1000 already falls to the
  // hundreds below.
  if (kgHa <= 999) return text::roundFigure(kgHa / 10) * 10;
  return text::roundFigure(kgHa / 100) * 100;
}

LajikkeenKentat lajikkeenKentat(const tLajike& l) {
  return {l.fdtxtLajike.trimmed(), text::cstr(l.fdsgKylvotiheys),
          text::cstr(l.fdsgTsp),   text::cstr(l.fdsgItavyys),
          text::cstr(l.fdsgKgHa),  QString::number(l.fdiMinkaVuodenSiementa)};
}

tLajike lajikeKentista(const LajikkeenKentat& k) {
  tLajike l;
  l.fdtxtLajike = k.nimi;
  l.fdsgKylvotiheys = float(text::valShown(k.tiheys));
  l.fdsgTsp = float(text::valShown(k.tsp));
  l.fdsgItavyys = float(text::valShown(k.itavyys));
  l.fdsgKgHa = float(text::valShown(k.kgHa));
  l.fdiMinkaVuodenSiementa = text::cint(text::valShown(k.vuosi));
  return l;
}

bool lisaaLajike(std::vector<tLajike>& lajikkeet, const tLajike& uusi,
                 const std::function<bool()>& tallenna) {
  lajikkeet.push_back(uusi);
  if (tallenna()) return true;
  lajikkeet.pop_back();
  return false;
}

bool poistaLajike(std::vector<tLajike>& lajikkeet, int indeksi,
                  const std::function<bool()>& tallenna) {
  // Element 0 can't be removed; the register's list treats its first row the same way.
  if (indeksi < 1 || indeksi >= int(lajikkeet.size())) return false;
  // Copied before erase() so that a failed store can put it back at the same index.
  const tLajike poistettu = lajikkeet[size_t(indeksi)];
  lajikkeet.erase(lajikkeet.begin() + indeksi);
  if (tallenna()) return true;
  lajikkeet.insert(lajikkeet.begin() + indeksi, poistettu);
  return false;
}

}  // namespace ralvo
