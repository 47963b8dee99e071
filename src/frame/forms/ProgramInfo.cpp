// SPDX-License-Identifier: MIT
#include "frame/forms/ProgramInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QWidget>

#include "RalvoVersion.h"
#include "frame/forms/Kuvavarasto.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

// Supplies the program's title, version and icon, and builds the buttons its dialogs use. The
// version keeps the first two parts of RALVO_VERSION, so 2.7.1 reads 2.7 and a missing second part
// becomes 0. The program icon is painted in code at each size asked for, while button icons come
// from the desktop theme first and the program's own store second.
QString ohjelmanVersio() {
  const QStringList osat = QStringLiteral(RALVO_VERSION).split(QLatin1Char('.'));
  return osat.value(0, QStringLiteral("0")) + QLatin1Char('.') + osat.value(1, QStringLiteral("0"));
}

QString ohjelmanOtsikko() {
  return ui::applicationTitle();
}

QString tuotenimi() {
  return ohjelmanOtsikko() + QLatin1Char(' ') + ohjelmanVersio();
}

QPixmap ohjelmanKuva(int koko) {
  QPixmap kuva(koko, koko);
  // A new pixmap has undefined contents, and the corners outside the rounded square must stay
  // see-through.
  kuva.fill(Qt::transparent);
  QPainter p(&kuva);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF ala(koko * 0.04, koko * 0.04, koko * 0.92, koko * 0.92);
  QLinearGradient taivas(ala.topLeft(), ala.bottomLeft());
  taivas.setColorAt(0, QColor(0xd8, 0xec, 0xf6));
  taivas.setColorAt(0.45, QColor(0xf2, 0xf6, 0xe0));
  QPainterPath reunat;
  reunat.addRoundedRect(ala, koko * 0.14, koko * 0.14);
  p.fillPath(reunat, taivas);
  // Set after the sky is filled; it keeps the field and the furrows inside the rounded corners.
  p.setClipPath(reunat);
  // Furrows converging on the horizon.
  const double horisontti = ala.top() + ala.height() * 0.42;
  p.fillRect(QRectF(ala.left(), horisontti, ala.width(), ala.bottom() - horisontti),
             QColor(0x6f, 0x9e, 0x4c));
  // The line width follows the size but never drops below one pixel: 48 gives 2, while 16 gives 1.
  p.setPen(QPen(QColor(0x4d, 0x7a, 0x33), std::max(1.0, koko / 24.0)));
  // The furrows aim at a point above the horizon, so they are still apart where they meet it.
  const QPointF pakopiste(ala.center().x(), horisontti - ala.height() * 0.3);
  for (int i = -4; i <= 4; ++i) {
    const QPointF ala_(ala.center().x() + i * ala.width() * 0.22, ala.bottom());
    // The share of the way from that point to the bottom edge at which a furrow crosses the
    // horizon: 0.3 / 0.88, about 0.34, at every size. Drawing starts there, so no line enters the
    // sky. The outermost furrows end 0.88 of the width from the centre, past the edge, and the
    // clip cuts them.
    const double t = (horisontti - pakopiste.y()) / (ala_.y() - pakopiste.y());
    p.drawLine(pakopiste + (ala_ - pakopiste) * t, ala_);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf0, 0xc0, 0x40));
  p.drawEllipse(QPointF(ala.left() + ala.width() * 0.74, ala.top() + ala.height() * 0.22),
                koko * 0.09, koko * 0.09);
  return kuva;
}

QIcon ohjelmanKuvake() {
  QIcon kuvake;
  // Several sizes let Qt pick a close one instead of scaling a single picture.
  for (const int koko : {16, 32, 48, 64}) kuvake.addPixmap(ohjelmanKuva(koko));
  return kuvake;
}

QIcon painikkeenKuvake(Painikekuva kuva) {
  struct Kuvaus {
    Painikekuva kuva;
    const char* tiedosto;
    std::initializer_list<const char*> teema;
  };
  static const Kuvaus kKuvat[] = {
      {Painikekuva::OK, "ico16OK", {"dialog-ok"}},
      {Painikekuva::Hylkaa, "ico16Hylkaa", {"dialog-cancel"}},
      {Painikekuva::Ohje, "ico16Ohje", {"help-contents", "help-browser"}},
      {Painikekuva::Uusi, "ico16Uusi", {"document-new"}},
      {Painikekuva::Miinus, "ico16Miinus", {"list-remove"}},
      {Painikekuva::Siirra, "ico16Siirra", {"go-next"}},
      {Painikekuva::Tulosta, "ico16Tulosta", {"document-print"}},
      {Painikekuva::Esikatsele, "ico16Esikatsele", {"document-print-preview"}},
      {Painikekuva::Avaa, "ico16Avaa", {"document-open"}},
      {Painikekuva::Tallenna, "ico16Save", {"document-save"}},
      {Painikekuva::Laskin, "ico16Laskin", {"accessories-calculator"}},
      // The program's own: a theme's pictures for these read as something else.
      {Painikekuva::Lopeta, "ico16Lopeta", {}},
      {Painikekuva::Piilota, "ico16Piilota", {}}};
  for (const Kuvaus& k : kKuvat) {
    if (k.kuva != kuva) continue;
    // Theme names are tried in order and the first one present wins. An empty list goes straight
    // to the program's own picture.
    for (const char* nimi : k.teema)
      if (QIcon::hasThemeIcon(QLatin1String(nimi))) return QIcon::fromTheme(QLatin1String(nimi));
    return varastonKuvake(QLatin1String(k.tiedosto));
  }
  // A value without a row in the table gives a null icon, so the button shows its text alone.
  return {};
}

void asetaPainikkeenKuva(QAbstractButton* painike, Painikekuva kuva) {
  if (painike) painike->setIcon(painikkeenKuvake(kuva));
}

QPushButton* uusiPainike(QWidget* vanhempi, const char* nimi, const QString& teksti) {
  auto* b = new QPushButton(teksti, vanhempi);
  b->setObjectName(QLatin1String(nimi));
  return b;
}

QPushButton* uusiPainike(QWidget* vanhempi, const char* nimi, const QString& teksti,
                         Painikekuva kuva) {
  QPushButton* b = uusiPainike(vanhempi, nimi, teksti);
  asetaPainikkeenKuva(b, kuva);
  return b;
}

void kytkeHyvaksyJaPeruuta(QDialog* lomake, QAbstractButton* hyvaksy, QAbstractButton* peruuta,
                           bool& hyvaksytty) {
  // The flag is held by reference and must live as long as the dialog can be clicked. It is set
  // before the dialog hides and closes, so whoever waits for the dialog reads the final answer.
  // Closing with Esc reaches neither handler, so the caller sets the starting value.
  QObject::connect(hyvaksy, &QAbstractButton::clicked, lomake, [lomake, &hyvaksytty] {
    hyvaksytty = true;
    lomake->hide();
    lomake->accept();
  });
  QObject::connect(peruuta, &QAbstractButton::clicked, lomake, [lomake, &hyvaksytty] {
    hyvaksytty = false;
    lomake->hide();
    lomake->reject();
  });
}

int twipsToPx(double twips) {
  return qRound(ui::twipsToPixels(twips));
}

void annaOhjelmanKuvake(QWidget* lomake) {
  if (!lomake) return;
  // The main window carries the program's icon; without one, so does the dialog.
  QIcon kuvake = QApplication::windowIcon();
  lomake->setWindowIcon(kuvake.isNull() ? ohjelmanKuvake() : kuvake);
}

}  // namespace ralvo
