// SPDX-License-Identifier: MIT
#include "frame/forms/frmMistaLannoiteLuetaan.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"

namespace ralvo {

// One dialog class serves two separate questions, each in its own frame. MinkaVuodenTase and
// SiirretaankoKartanLiitokset each build a new dialog, let nayta show one frame and run it, and
// return tase_ or liitokset_. Those members start at their cancelled values, and hyvaksy
// overwrites only the one whose frame is visible.
frmMistaLannoiteLuetaan::frmMistaLannoiteLuetaan(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmMistaLannoiteLuetaan"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmMistaLannoiteLuetaan::luoOhjaimet() {
  auto* asettelu = new QVBoxLayout(this);
  const auto kehys = [&](const char* nimi, const QString& otsikko) {
    auto* k = new QGroupBox(otsikko, this);
    k->setObjectName(QLatin1String(nimi));
    // The layout attaches itself to the frame; valinta fetches it through k->layout(), which would
    // be null without this line.
    new QVBoxLayout(k);
    asettelu->addWidget(k);
    return k;
  };
  // Radio buttons with the same parent exclude each other, so having the frame as parent keeps the
  // two questions apart.
  const auto valinta = [](QGroupBox* k, const QString& nimi, const QString& teksti) {
    auto* b = new QRadioButton(teksti, k);
    b->setObjectName(nimi);
    k->layout()->addWidget(b);
    return b;
  };
  fraTase = kehys("fraTase", QStringLiteral("Kummanko vuoden ravinnetase tulostetaan?"));
  // The index is the answer returned: 1 for the current plan, 0 for the previous year. The current
  // plan is added first and so stands on top.
  optTase[1] = valinta(fraTase, QStringLiteral("optTase_1"),
                       QStringLiteral("Tase nykyisen suunnitelman perusteella"));
  optTase[0] = valinta(fraTase, QStringLiteral("optTase_0"),
                       QStringLiteral("Tase edellisen vuoden perusteella"));
  optTase[1]->setChecked(true);

  fraKartanLiitokset =
      kehys("fraKartanLiitokset", QStringLiteral("Kartan liitosten käsittelytapa:"));
  optLiitosSiirretaan = valinta(fraKartanLiitokset, QStringLiteral("optLiitosSiirretaan"),
                                QStringLiteral("Siirretään uuteen, puretaan vanhasta"));
  optLiitostaEiSiirreta = valinta(fraKartanLiitokset, QStringLiteral("optLiitostaEiSiirreta"),
                                  QStringLiteral("Jätetään vanhaan, ei siirretä uuteen"));
  optLiitosSiirretaan->setChecked(true);

  auto* rivi = new QHBoxLayout;
  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdHyvaksy->setDefault(true);
  for (QPushButton* b : {cmdHyvaksy, cmdPeruuta, cmdOhje}) rivi->addWidget(b);
  asettelu->addLayout(rivi);
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    tase_ = 2;
    reject();
  });
  // ohje_ is read at the click, not when the connection is made, because nayta sets it only after
  // the constructor.
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, ohje_); });
}

// The frame that is not asked about is hidden before adjustSize, so the dialog shrinks to the one
// in use. exec returns only when the dialog has closed, and the caller can then read the answer.
void frmMistaLannoiteLuetaan::nayta(QGroupBox* kehys, const QString& otsikko, int ohje) {
  setWindowTitle(otsikko);
  ohje_ = ohje;
  fraTase->setVisible(kehys == fraTase);
  fraKartanLiitokset->setVisible(kehys == fraKartanLiitokset);
  adjustSize();
  KeskitaLomake(this);
  exec();
}

// The answers must be read before accept: it hides the dialog, after which isVisible is false for
// both frames and the cancelled values would stay.
void frmMistaLannoiteLuetaan::hyvaksy() {
  if (fraTase->isVisible()) tase_ = optTase[1]->isChecked() ? 1 : 0;
  if (fraKartanLiitokset->isVisible()) {
    if (optLiitosSiirretaan->isChecked()) liitokset_ = 1;
    if (optLiitostaEiSiirreta->isChecked()) liitokset_ = 2;
  }
  accept();
}

std::int16_t frmMistaLannoiteLuetaan::MinkaVuodenTase() {
  frmMistaLannoiteLuetaan d(Ohjelma::nykyinen());
  d.nayta(d.fraTase, QStringLiteral("Suunnitelman ravinnetase"), 6015);
  return d.tase_;
}

std::int16_t frmMistaLannoiteLuetaan::SiirretaankoKartanLiitokset() {
  frmMistaLannoiteLuetaan d(Ohjelma::nykyinen());
  d.nayta(d.fraKartanLiitokset, QStringLiteral("Kartan käsittely"), 5510);
  return d.liitokset_;
}

}  // namespace ralvo
