// SPDX-License-Identifier: MIT
#include "frame/forms/frmAvausikkuna.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>

#include "frame/SupplierDetails.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
namespace {

// Builds the splash window in one pass: picture at the left, program name beside it, and the
// supplier's contact lines under the name. Each label is sized from its text before its geometry
// is read, because the next position and finally the frame's size are summed from those figures.
// The window has no layout, so a new label must be added to these sums by hand.
QLabel* uusiTeksti(QWidget* vanhempi, const char* nimi) {
  auto* l = new QLabel(vanhempi);
  l->setObjectName(QLatin1String(nimi));
  // Supplier details are data, so characters that look like markup are shown as they are.
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

frmAvausikkuna::frmAvausikkuna(QWidget* omistaja)
    : QDialog(omistaja, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmAvausikkuna"));
  luoOhjaimet();
}

void frmAvausikkuna::luoOhjaimet() {
  picKehys = new QFrame(this);
  picKehys->setObjectName(QStringLiteral("picKehys"));
  picKehys->setFrameStyle(QFrame::Box | QFrame::Plain);
  picKehys->setAutoFillBackground(true);

  imgKuva = uusiTeksti(picKehys, "imgKuva");
  imgKuva->setPixmap(ohjelmanKuva(96));
  imgKuva->move(twipsToPx(240), twipsToPx(240));
  imgKuva->adjustSize();

  lblOhjelmaNimi = uusiTeksti(picKehys, "lblOhjelmaNimi");
  QFont iso = lblOhjelmaNimi->font();
  iso.setPointSizeF(iso.pointSizeF() * 1.6);
  iso.setBold(true);
  lblOhjelmaNimi->setFont(iso);
  lblOhjelmaNimi->setText(QLatin1Char(' ') + ohjelmanOtsikko().trimmed() +
                          QStringLiteral(" lannoitussuunnittelu"));
  lblOhjelmaNimi->adjustSize();
  // Left edge of the whole text column, 300 twips right of the picture.
  const int vasen = imgKuva->x() + imgKuva->width() + twipsToPx(300);
  lblOhjelmaNimi->move(vasen, imgKuva->y());

  lblMyyjanOtsikko = uusiTeksti(picKehys, "lblMyyjanOtsikko");
  lblMyyja = uusiTeksti(picKehys, "lblMyyja");
  lblMyyjanSahkoposti = uusiTeksti(picKehys, "lblMyyjanSahkoposti");
  tMyyjanTiedot myyja;
  LueMyyjanTiedot(myyja);
  lblMyyja->setText(myyja.nimi + QStringLiteral(".  puh. ") + myyja.puhelin);
  lblMyyjanSahkoposti->setText(QStringLiteral("sähköposti: ") + myyja.sahkoposti);
  lblMyyjanOtsikko->setText(QStringLiteral("Käytön neuvonta"));
  QFont lihava = lblMyyjanOtsikko->font();
  lihava.setBold(true);
  lblMyyjanOtsikko->setFont(lihava);

  // y is where the next line goes and oikea the rightmost edge so far; both start from the program
  // name, which is enough when no supplier is shown.
  int y = lblOhjelmaNimi->y() + lblOhjelmaNimi->height() + twipsToPx(240);
  int oikea = lblOhjelmaNimi->x() + lblOhjelmaNimi->width();
  // Without a supplier (the file left empty) the contact block is not shown.
  const bool myyjaa =
      !(myyja.nimi.isEmpty() && myyja.puhelin.isEmpty() && myyja.sahkoposti.isEmpty());
  for (QLabel* l : {lblMyyjanOtsikko, lblMyyja, lblMyyjanSahkoposti}) {
    l->setVisible(myyjaa);
    // Hidden labels move neither figure, so the window shrinks to the picture and the name.
    if (!myyjaa) continue;
    l->adjustSize();
    l->move(vasen, y);
    y += l->height() + twipsToPx(40);
    oikea = std::max(oikea, l->x() + l->width());
  }
  const int reuna = picKehys->frameWidth();
  // The picture with equal margins above and below sets the least height: at 96 dpi 240 twips are
  // 16 pixels, so a 96 pixel picture needs 2 * 16 + 96 = 128.
  const int korkeus = std::max(2 * imgKuva->y() + imgKuva->height(), y + twipsToPx(200));
  picKehys->setGeometry(0, 0, oikea + twipsToPx(360) + reuna, korkeus + 2 * reuna);
  setFixedSize(picKehys->size());
  // Centring needs the final size, so it comes last.
  KeskitaLomake(this);
}

}  // namespace ralvo
