// SPDX-License-Identifier: MIT
#include "frame/forms/frmIlmoita.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
// Shows a modal notice whose lines, tick box and buttons are placed by hand in twips, with no
// layout. Ilmoita builds a new dialog for each call, asettele turns the texts into labels and
// fixes the size, and exec waits for the user. The constructor must have run luoOhjaimet first,
// because asettele measures the first label and the button strip made there. hyvaksytty_ is handed
// to kytkeHyvaksyJaPeruuta and afterwards decides whether the tick is read at all.
frmIlmoita::frmIlmoita(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmIlmoita"));
  setWindowTitle(QStringLiteral("Ralvo"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmIlmoita::luoOhjaimet() {
  fraTekstikehys = new QFrame(this);
  fraTekstikehys->setObjectName(QStringLiteral("fraTekstikehys"));
  fraTekstikehys->setFrameShape(QFrame::StyledPanel);
  fraTekstikehys->move(twipsToPx(120), 0);

  auto* eka = new QLabel(QStringLiteral("--"), fraTekstikehys);
  eka->setObjectName(QStringLiteral("lblTeksti_0"));
  // Plain text, so that markup characters in a caller's line are shown as they are.
  eka->setTextFormat(Qt::PlainText);
  eka->move(twipsToPx(240), twipsToPx(240));
  eka->adjustSize();
  lblTeksti << eka;

  chkAlaVaroita =
      new QCheckBox(QStringLiteral(" Älä ilmoita seuraavalla kerralla"), fraTekstikehys);
  chkAlaVaroita->setObjectName(QStringLiteral("chkAlaVaroita"));
  chkAlaVaroita->adjustSize();

  picAlareuna = new QWidget(this);
  picAlareuna->setObjectName(QStringLiteral("picAlareuna"));
  cmdOK = uusiPainike(picAlareuna, "cmdOK", QStringLiteral("Hyväsy"), Painikekuva::OK);
  cmdOK->setDefault(true);
  cmdPeruuta =
      uusiPainike(picAlareuna, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  // 1200 twips is the least width; a caption that needs more room widens its own button.
  for (QPushButton* b : {cmdOK, cmdPeruuta})
    b->resize(std::max(twipsToPx(1200), b->sizeHint().width()), b->sizeHint().height());
  picAlareuna->resize(twipsToPx(4200), cmdOK->height() + twipsToPx(240));

  kytkeHyvaksyJaPeruuta(this, cmdOK, cmdPeruuta, hyvaksytty_);
}

// The first label exists already and the rest are added below it, so label i always carries text
// i. With an empty list the loop does nothing and the first label keeps its "--".
void frmIlmoita::asettele(bool naytaPeruuta, const QStringList& tekstit) {
  // Read before any text is set, so it is the height of one line. With 16 pixels the labels follow
  // each other at int(1.5 * 16) = 24 pixels.
  const int rivinKorkeus = lblTeksti[0]->height();
  int leveys = picAlareuna->width();
  for (qsizetype i = 0; i < tekstit.size(); ++i) {
    if (i > 0) {
      auto* l = new QLabel(fraTekstikehys);
      l->setObjectName(QStringLiteral("lblTeksti_%1").arg(i));
      l->setTextFormat(Qt::PlainText);
      l->move(lblTeksti[0]->x(), lblTeksti.back()->y() + int(1.5 * rivinKorkeus));
      lblTeksti << l;
    }
    QLabel* l = lblTeksti[i];
    l->setText(tekstit[i]);
    l->adjustSize();
    l->show();
    // The left margin is counted on both sides: a label at x 16 and 300 wide asks for 332. The
    // strip's own width is the lower limit.
    leveys = std::max(leveys, 2 * l->x() + l->width());
  }
  chkAlaVaroita->move(lblTeksti[0]->x(), lblTeksti.back()->y() + 2 * rivinKorkeus);
  fraTekstikehys->resize(leveys, chkAlaVaroita->y() + 2 * chkAlaVaroita->height());

  const int sisaLeveys = fraTekstikehys->width() + 2 * fraTekstikehys->x();
  picAlareuna->setGeometry(0, fraTekstikehys->height(), sisaLeveys, picAlareuna->height());
  setFixedSize(sisaLeveys, fraTekstikehys->height() + picAlareuna->height());

  const int ylla = (picAlareuna->height() - cmdOK->height()) / 2;
  cmdPeruuta->setVisible(naytaPeruuta);
  if (naytaPeruuta) {
    // Each button keeps 130 twips from the middle, which leaves 260 between them.
    cmdOK->move(sisaLeveys / 2 - cmdOK->width() - twipsToPx(130), ylla);
    cmdPeruuta->move(sisaLeveys / 2 + twipsToPx(130), ylla);
  } else {
    cmdOK->move(sisaLeveys / 2 - cmdOK->width() / 2, ylla);
  }
}

bool frmIlmoita::Ilmoita(bool vbNaytaPeruuta, bool& rbIlmoitaUudestaan,
                         const QStringList& vntTekstit) {
  frmIlmoita ilmoitus(Ohjelma::nykyinen());
  ilmoitus.asettele(vbNaytaPeruuta, vntTekstit);
  KeskitaLomake(&ilmoitus);
  ilmoitus.exec();
  if (!ilmoitus.hyvaksytty_) return false;
  rbIlmoitaUudestaan = ilmoitus.chkAlaVaroita->isChecked();
  return true;
}

}  // namespace ralvo
