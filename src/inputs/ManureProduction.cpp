// SPDX-License-Identifier: MIT
#include "inputs/ManureProduction.h"

#include "platform/text/Number.h"

namespace ralvo {

// Holds the yearly manure volume per animal place and turns it, with the season length and the
// number of animals, into whole cubic metres for one row and a caption for the total.
const std::array<tElainryhma, kElainryhmia>& lantataulukko() {
  static const std::array<tElainryhma, kElainryhmia> taulukko = {{
      {"Lypsylehmä", {24.0, 24.0, 8.0, 12.0}},
      {"Hieho,emolehmä,lihasonni, siitossonni", {15.0, 15.0, 4.0, 9.0}},
      {"Nuorkarja alle 8kk", {5.0, 5.0, 1.5, 3.0}},
      {"Emakko porsaineen", {7.0, 8.3, 3.5, 3.0}},
      {"Lihasikapaikka, siitossika", {2.0, 2.2, 1.0, 0.7}},
      {"Lammas, uuhi karitsoineen   vuohi,kuttu kileineen", {0, 1.5, 0, 1.5}},
      {"Munituskana, broileremo", {0.1, 0.05, 0, 0.05}},
      {"Broileri,kananuorikko/eläinpaik. ", {0, 0.015, 0, 0.015}},
  }};
  return taulukko;
}

long long rivinLantamaara(double kuukausia, double elaimia, double m3VuodessaPaikalta) {
  // Each row is rounded by itself: 9 months, 3 animals and 5 m3 give 11.25, so 11.
  return static_cast<long long>(text::roundFigure(kuukausia / 12 * elaimia * m3VuodessaPaikalta));
}

std::optional<double> sisaruokintakausi(const QString& teksti) {
  const double m = text::val(QString(teksti).replace(u',', u'.'));
  // Both 0 and 12 are accepted.
  if (m < 0 || m > 12) return std::nullopt;
  return m;
}

QString lantamaaranSelite(const QString& kausi) {
  if (!sisaruokintakausi(kausi)) return {};
  // The season is shown as it was typed, not as the number read from it.
  return QStringLiteral("Eläinten tuottama lantamäärä (m3) ") + kausi.trimmed() +
         QStringLiteral(" kuukaudessa: ");
}

}  // namespace ralvo
