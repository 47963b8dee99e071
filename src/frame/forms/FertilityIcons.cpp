#include "frame/forms/FertilityIcons.h"

#include <QPainter>
#include <array>

namespace ralvo {
namespace {

constexpr int kSuuri = 32;
constexpr int kPieni = 16;

// From "Arv. korkea" (dark green) to "Huono" (red).
constexpr std::array<QRgb, 7> kVarit{0x1b7a3a, 0x3fa34d, 0x8cc84b, 0xe3cf3a,
                                     0xf0a030, 0xe0662b, 0xc0392b};

// A level gauge: seven rising steps, as many filled as the class is good,
// in the class's colour; no class shows the empty gauge with a dash.
QPixmap piirra(int paikka, int koko, bool valkoinenPohja) {
  QPixmap kuva(koko, koko);
  kuva.fill(valkoinenPohja ? Qt::white : Qt::transparent);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  const bool luokka = paikka >= 0 && paikka < 7;
  const int taytetyt = luokka ? 7 - paikka : 0;
  const QColor vari = luokka ? QColor(kVarit[std::size_t(paikka)]) : QColor(0x90, 0x90, 0x90);
  const double reuna = koko * 0.08;
  const double leveys = (koko - 2 * reuna) / 7.0;
  for (int i = 0; i < 7; ++i) {
    const double korkeus = (koko - 2 * reuna) * (i + 1) / 7.0;
    const QRectF porras(reuna + i * leveys, koko - reuna - korkeus, leveys * 0.8, korkeus);
    if (i < taytetyt)
      p.fillRect(porras, vari);
    else
      p.fillRect(porras, QColor(0xd8, 0xd8, 0xd8));
  }
  if (!luokka) {
    p.setPen(QPen(vari.darker(150), std::max(1.0, koko / 12.0)));
    p.drawLine(QPointF(koko * 0.25, koko * 0.35), QPointF(koko * 0.75, koko * 0.35));
  }
  return kuva;
}

const QPixmap& kuva(int paikka, int koko, bool valkoinenPohja) {
  static std::array<QPixmap, 8> suuret, pienet, valkoiset;
  auto& taulu = valkoinenPohja ? valkoiset : koko == kSuuri ? suuret : pienet;
  const std::size_t i = paikka >= 0 && paikka < 7 ? std::size_t(paikka) : 7;
  if (taulu[i].isNull()) taulu[i] = piirra(int(i), koko, valkoinenPohja);
  return taulu[i];
}

}  // namespace

QPixmap gIkoni(int i) {
  return kuva(i, kSuuri, false);
}

QPixmap pikkukuva(int i) {
  return kuva(i, kPieni, false);
}

QPixmap imgWhiteIcons(int i) {
  if (i < 0 || i > 6) return {};
  return kuva(i, kPieni + 4, true);
}

}  // namespace ralvo
