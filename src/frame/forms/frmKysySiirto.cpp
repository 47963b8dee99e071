// SPDX-License-Identifier: MIT
#include "frame/forms/frmKysySiirto.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"

namespace ralvo {

// Asks with five tick boxes what is moved into the history. KysyHistoriasiirrot runs a new dialog
// modally and copies the boxes into a tHistoriavalinnat, but only if "Jatka" set hyvaksytty_. The
// boxes are known by their position in chkValinta alone, which ties luoOhjaimet to the reading
// code.
frmKysySiirto::frmKysySiirto(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKysySiirto"));
  setWindowTitle(QStringLiteral("Siirrä viljelyhistoria"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmKysySiirto::luoOhjaimet() {
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(
      new QLabel(QStringLiteral("Siirrä seuraavat kirjanpitotiedot historiatietoihin"), this));
  const QString tekstit[] = {QStringLiteral(" Lajiketiedot"), QStringLiteral(" Lannoitetiedot"),
                             QStringLiteral(" Lannan käyttö"), QStringLiteral(" Hivenlannoitus"),
                             QStringLiteral(" Kalkitus")};
  // The position of a caption is its meaning: KysyHistoriasiirrot reads box 0 as rbLajike and box
  // 4 as rbKalkitus. A change in the order of the captions must be made there too.
  for (int i = 0; i < 5; ++i) {
    chkValinta[i] = new QCheckBox(tekstit[i], this);
    chkValinta[i]->setObjectName(QStringLiteral("chkValinta_%1").arg(i));
    // Everything is chosen at the start, so "Jatka" pressed at once moves all five.
    chkValinta[i]->setChecked(true);
    asettelu->addWidget(chkValinta[i]);
  }
  auto* rivi = new QHBoxLayout;
  cmdKaikki = uusiPainike(this, "cmdKaikki", QStringLiteral("Kaikki"));
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Ei mitään"));
  cmdSiirra = uusiPainike(this, "cmdSiirra", QStringLiteral("Jatka"), Painikekuva::OK);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdSiirra->setDefault(true);
  for (QPushButton* b : {cmdKaikki, cmdPeruuta, cmdSiirra, cmdOhje}) rivi->addWidget(b);
  asettelu->addLayout(rivi);
  connect(cmdKaikki, &QPushButton::clicked, this, [this] { valitseKaikki(true); });
  // In spite of its name this button does not close the dialog: it clears the ticks, and the user
  // still has to press "Jatka".
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { valitseKaikki(false); });
  // The only place that sets the flag. Esc and the close box end exec without it, whatever is
  // ticked.
  connect(cmdSiirra, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = true;
    accept();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, 0); });
}

void frmKysySiirto::valitseKaikki(bool kylla) {
  for (QCheckBox* c : chkValinta) c->setChecked(kylla);
}

tHistoriavalinnat frmKysySiirto::KysyHistoriasiirrot() {
  frmKysySiirto d(Ohjelma::nykyinen());
  KeskitaLomake(&d);
  d.exec();
  // Returned untouched when the dialog was not accepted; the ticks on the screen are then ignored.
  tHistoriavalinnat v;
  if (!d.hyvaksytty_) return v;
  v.rbLajike = d.chkValinta[0]->isChecked();
  v.rbLannoitus = d.chkValinta[1]->isChecked();
  v.rbLannanKaytto = d.chkValinta[2]->isChecked();
  v.rbHivenet = d.chkValinta[3]->isChecked();
  v.rbKalkitus = d.chkValinta[4]->isChecked();
  return v;
}

}  // namespace ralvo
