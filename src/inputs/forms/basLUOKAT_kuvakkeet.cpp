// SPDX-License-Identifier: MIT
#include "inputs/forms/basLUOKAT_kuvakkeet.h"

#include <QGridLayout>
#include <QLabel>

#include "frame/forms/FertilityIcons.h"
#include "plandb/tLohko.h"
#include "rules/basLUOKAT.h"

namespace ralvo {

// Puts fertility-class icons on labels, one at a time or as a row of seven for the parcel in
// gLohko. kRavinteet, parcelClasses() and the label array are matched by index alone, so their
// order P, K, Cu, B, Mn, Zn, Mg must change together. The row is built without pictures and reads
// gLohko only in aseta(), which must be called again after the parcel changes.
void AsetaLuokanKuvake(QLabel* kohde, const QString& luokka, const QColor& taustavari) {
  if (!kohde) return;
  const int paikka = LuokanKuvakepaikka(luokka);
  // Only the exact grey of kVaaleanHarmaa selects the large icon; rgb() leaves transparency out of
  // the comparison.
  const bool suuri = taustavari.rgb() == kVaaleanHarmaa.rgb();
  kohde->setPixmap(suuri ? gIkoni(paikka) : pikkukuva(paikka));
  kohde->setProperty(kKuvakepaikka, paikka);
}

namespace {

constexpr const char* kRavinteet[] = {"P", "K", "Cu", "B", "Mn", "Zn", "Mg"};

std::array<QString, 7> parcelClasses() {
  return {gLohko.p, gLohko.k, gLohko.Cu, gLohko.B, gLohko.Mn, gLohko.Zn, gLohko.Mg};
}

}  // namespace

void AsetaViljavuuskuvakkeet(const std::array<QLabel*, 7>& imgKuvake) {
  const std::array<QString, 7> luokat = parcelClasses();
  for (std::size_t i = 0; i < imgKuvake.size(); ++i)
    AsetaLuokanKuvake(imgKuvake[i], luokat[i], kVaaleanHarmaa);
}

ViljavuusKuvarivi::ViljavuusKuvarivi(QWidget* vanhempi) : QWidget(vanhempi) {
  setObjectName(QStringLiteral("imgKuvakkeet"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* ruudukko = new QGridLayout(this);
  ruudukko->setContentsMargins(0, 0, 0, 0);
  ruudukko->setVerticalSpacing(0);
  for (int i = 0; i < 7; ++i) {
    auto* ravinne = new QLabel(QLatin1String(kRavinteet[i]), this);
    ravinne->setAlignment(Qt::AlignCenter);
    auto* kuva = new QLabel(this);
    kuva->setObjectName(QStringLiteral("imgKuvake_%1").arg(i));
    kuva->setAlignment(Qt::AlignCenter);
    ruudukko->addWidget(ravinne, 0, i);
    ruudukko->addWidget(kuva, 1, i);
    imgKuvake_[std::size_t(i)] = kuva;
  }
}

void ViljavuusKuvarivi::aseta() {
  AsetaViljavuuskuvakkeet(imgKuvake_);
  const std::array<QString, 7> luokat = parcelClasses();
  for (std::size_t i = 0; i < imgKuvake_.size(); ++i) {
    // A class that is empty or only spaces shows as a dash, so a blank copper class reads "Cu: -".
    const QString luokka = luokat[i].trimmed();
    imgKuvake_[i]->setToolTip(QLatin1String(kRavinteet[i]) + QStringLiteral(": ") +
                              (luokka.isEmpty() ? QStringLiteral("-") : luokka));
  }
}

}  // namespace ralvo
