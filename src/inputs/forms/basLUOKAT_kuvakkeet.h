// SPDX-License-Identifier: MIT
#pragma once
// The fertility-class pictures on windows: one class's icon on a picture
// target, and the current parcel's classes on a planning window.

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;

namespace ralvo {

// The property on a picture target that holds the icon position shown
// (0 "Arv. korkea" .. 6 "Huono", 7 no class).
inline constexpr char kKuvakepaikka[] = "kuvakepaikka";
// The ground on which the large icons are used.
inline const QColor kVaaleanHarmaa{0xC0, 0xC0, 0xC0};

// Shows the icon of the class (trimmed name) on the target: the large one on
// a light grey ground, the small one on any other.
void AsetaLuokanKuvake(QLabel* kohde, const QString& luokka, const QColor& taustavari);

// Sets a planning window's pictures imgKuvake(0..6) to the large icons of the
// current parcel's classes of P, K, Cu, B, Mn, Zn and Mg.
void AsetaViljavuuskuvakkeet(const std::array<QLabel*, 7>& imgKuvake);

// The row of those seven pictures that the planning windows and the plan
// views show, each over its nutrient's symbol and naming its class in its
// tip. The pictures are named imgKuvake_0 .. imgKuvake_6.
class ViljavuusKuvarivi : public QWidget {
 public:
  explicit ViljavuusKuvarivi(QWidget* vanhempi = nullptr);
  // The current parcel's classes (AsetaViljavuuskuvakkeet).
  void aseta();
  const std::array<QLabel*, 7>& imgKuvake() const { return imgKuvake_; }

 private:
  std::array<QLabel*, 7> imgKuvake_{};
};

}  // namespace ralvo
