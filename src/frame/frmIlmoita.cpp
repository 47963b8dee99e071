/*
 * Shows a notice of one or more texts with a check box, an OK button and, if asked for, a cancel
 * button. Ilmoita is the way in: it makes the dialog, lets asettele place everything by hand for
 * the given texts, runs it and reads the answer. The buttons leave that answer in hyvaksytty_,
 * which Ilmoita reads in place of the result of exec().
 */
#include "frame/frmIlmoita.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "frame/Ohjelma.h"
#include "frame/Ohjelmatiedot.h"
#include "frame/PERUS.h"
#include "platform/ui/Twips.h"

namespace ralvo {
namespace {

// Rounds to whole pixels: at 96 dots an inch, 240 twips are 16 pixels.
int px(double twips) {
  return qRound(ui::twipsToPixels(twips));
}

}  // namespace

frmIlmoita::frmIlmoita(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmIlmoita"));
  setWindowTitle(QStringLiteral("Ralvo"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  asetaPainikkeenKuva(cmdOK, Painikekuva::OK);
  asetaPainikkeenKuva(cmdPeruuta, Painikekuva::Hylkaa);
}

void frmIlmoita::luoOhjaimet() {
  fraTekstikehys = new QFrame(this);
  fraTekstikehys->setObjectName(QStringLiteral("fraTekstikehys"));
  fraTekstikehys->setFrameShape(QFrame::StyledPanel);
  fraTekstikehys->move(px(120), 0);

  // Gives the later labels their left edge and line height, so it must exist before asettele runs.
  auto* eka = new QLabel(QStringLiteral("--"), fraTekstikehys);
  eka->setObjectName(QStringLiteral("lblTeksti_0"));
  eka->move(px(240), px(240));
  eka->adjustSize();
  lblTeksti << eka;

  chkAlaVaroita =
      new QCheckBox(QStringLiteral(" Älä ilmoita seuraavalla kerralla"), fraTekstikehys);
  chkAlaVaroita->setObjectName(QStringLiteral("chkAlaVaroita"));
  chkAlaVaroita->adjustSize();

  picAlareuna = new QWidget(this);
  picAlareuna->setObjectName(QStringLiteral("picAlareuna"));
  cmdOK = new QPushButton(QStringLiteral("Hyväsy"), picAlareuna);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdPeruuta = new QPushButton(QStringLiteral("Hylkää"), picAlareuna);
  cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
  for (QPushButton* b : {cmdOK, cmdPeruuta})
    b->resize(std::max(px(1200), b->sizeHint().width()), b->sizeHint().height());
  // This width is also the least width of the text frame, as asettele starts from it.
  picAlareuna->resize(px(4200), cmdOK->height() + px(240));

  connect(cmdOK, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = true;
    hide();
    accept();
  });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = false;
    hide();
    reject();
  });
}

// Meant to run once per dialog, as a further run would add labels again. With no texts the first
// label keeps its "--".
void frmIlmoita::asettele(bool naytaPeruuta, const QStringList& tekstit) {
  const int rivinKorkeus = lblTeksti[0]->height();
  int leveys = picAlareuna->width();
  for (qsizetype i = 0; i < tekstit.size(); ++i) {
    if (i > 0) {
      auto* l = new QLabel(fraTekstikehys);
      l->setObjectName(QStringLiteral("lblTeksti_%1").arg(i));
      l->move(lblTeksti[0]->x(), lblTeksti.back()->y() + int(1.5 * rivinKorkeus));
      lblTeksti << l;
    }
    QLabel* l = lblTeksti[i];
    l->setText(tekstit[i]);
    l->adjustSize();
    l->show();
    // Twice x() leaves the same margin on the right as on the left.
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
    cmdOK->move(sisaLeveys / 2 - cmdOK->width() - px(130), ylla);
    cmdPeruuta->move(sisaLeveys / 2 + px(130), ylla);
  } else {
    cmdOK->move(sisaLeveys / 2 - cmdOK->width() / 2, ylla);
  }
}

// rbIlmoitaUudestaan is written only after OK, and true then means the check box was ticked: the
// user does not want the notice next time. After cancelling it keeps the caller's value.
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
