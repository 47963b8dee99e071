// SPDX-License-Identifier: MIT
#include "cropforms/cereal/forms/frmNaytaVilja.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cropforms/cereal/ViljaNakyma.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmMuistio.h"

namespace ralvo {

// Builds and fills a modal window that shows the plan held in gViljaSuunnitelma and the seed plan
// in gSiemenSuunnitelma, so both must be loaded before it opens. NaytaViljaSuunnitelma is the way
// in, as the constructor is private. The constructor first has luoOhjaimet create the labels and
// then has tayta write texts into them; the reverse order would use null pointers. Sizing and
// centring come last because the size depends on the texts. The texts are written once, so a later
// change in the plan does not reach an open window.
frmNaytaVilja::frmNaytaVilja(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaVilja"));
  setWindowTitle(QStringLiteral("Lannoitussuunnitelma"));
  setWindowIcon(ohjelmanKuvake());
  setModal(true);
  luoOhjaimet();
  tayta();
  adjustSize();
  KeskitaLomake(this);
}

// Sets the label pointers that tayta relies on. The widgets have the dialog as parent, so Qt
// deletes them with it and the members own nothing.
void frmNaytaVilja::luoOhjaimet() {
  // Plain text keeps characters such as < and & in names from the plan as they are; by default
  // QLabel guesses whether a text is rich text.
  const auto teksti = [this](const QString& nimi) {
    auto* l = new QLabel(this);
    l->setObjectName(nimi);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  // Object names of the array labels: "lblTarve" with 2 gives "lblTarve_2".
  const auto indeksi = [](const char* nimi, int i) {
    return QLatin1String(nimi) + QLatin1Char('_') + QString::number(i);
  };
  lblLohko = teksti(QStringLiteral("lblLohko"));
  lblKasvi = teksti(QStringLiteral("lblKasvi"));
  lblEsikasvi = teksti(QStringLiteral("lblEsikasvi"));
  lblLanta = teksti(QStringLiteral("lblLanta"));
  lblKorrenvahvistaja = teksti(QStringLiteral("lblKorrenvahvistaja"));
  lblLannoite1 = teksti(QStringLiteral("lblLannoite1"));
  lblSyysOtsikko = teksti(QStringLiteral("lblSyysOtsikko"));
  lblLannoite2 = teksti(QStringLiteral("lblLannoite2"));
  lblHivenet = teksti(QStringLiteral("lblHivenet"));
  lblSiemen0 = teksti(QStringLiteral("lblSiemen0"));
  lblSiemen1 = teksti(QStringLiteral("lblSiemen1"));
  lblSatotaso = teksti(QStringLiteral("lblSatotaso"));
  txtMuistilappuOn = teksti(QStringLiteral("txtMuistilappuOn"));
  txtMuistilappuOn->setText(QStringLiteral("Muistilappu"));
  txtMuistilappuOn->setStyleSheet(QStringLiteral("background: #fff3a0; padding: 1px 4px;"));

  auto* paa = new QVBoxLayout(this);
  auto* kuvat = new QHBoxLayout;
  // Stretch 1 gives the spare width to the parcel text, which keeps the icons at the right edge.
  kuvat->addWidget(lblLohko, 1);
  imgKuvakkeet = new ViljavuusKuvarivi(this);
  kuvat->addWidget(imgKuvakkeet);
  paa->addLayout(kuvat);

  auto* tiedot = new QGridLayout;
  int rivi = 0;
  // Adds one caption and value pair. The row counter is captured by reference and moves on only
  // after the value is placed, so both land on the same row.
  const auto lisaa = [&](const QString& otsikko, QLabel* arvo) {
    tiedot->addWidget(new QLabel(otsikko, this), rivi, 0);
    tiedot->addWidget(arvo, rivi++, 1);
  };
  lisaa(QStringLiteral("Kasvi:"), lblKasvi);
  lisaa(QStringLiteral("Esikasvi:"), lblEsikasvi);
  lisaa(QStringLiteral("Lanta:"), lblLanta);
  lisaa(QStringLiteral("Korrenvahvistaja:"), lblKorrenvahvistaja);
  lisaa(QStringLiteral("Lannoite 1:"), lblLannoite1);
  // The caption of this row is itself filled from the plan, so lisaa, which makes a fixed caption,
  // cannot be used. Only the second call moves the counter.
  tiedot->addWidget(lblSyysOtsikko, rivi, 0);
  tiedot->addWidget(lblLannoite2, rivi++, 1);
  lisaa(QStringLiteral("Hivenet:"), lblHivenet);
  lisaa(QStringLiteral("Siemen 1:"), lblSiemen0);
  lisaa(QStringLiteral("Siemen 2:"), lblSiemen1);
  lisaa(QStringLiteral("Satotaso:"), lblSatotaso);
  tiedot->setColumnStretch(1, 1);
  paa->addLayout(tiedot);

  // Need, supply and next-year corrections: N, P, K and the spring N of
  // an autumn plan, then the limit column.
  auto* taulu = new QGridLayout;
  const QStringList otsikot{QStringLiteral("N"),           QStringLiteral("P"),
                            QStringLiteral("K"),           QStringLiteral("Kevät-N"),
                            QStringLiteral("ymp. N"),      QStringLiteral("ymp. P"),
                            QStringLiteral("ymp. kevät-N")};
  // Column 0 is kept for the row captions, so heading i stands in column i + 1. The label
  // positions below must follow the order of this list.
  for (int i = 0; i < otsikot.size(); ++i)
    taulu->addWidget(new QLabel(otsikot[i], this), 0, i + 1, Qt::AlignRight);
  const QStringList rivit{QStringLiteral("Tarve,"), QStringLiteral("Saanti,"),
                          QStringLiteral("Siirtyvä N, P-, K-tase")};
  for (int r = 0; r < rivit.size(); ++r) taulu->addWidget(new QLabel(rivit[r], this), r + 1, 0);
  // Creates a number label and places it in the table at once. The minimum width keeps a column
  // from shrinking when its texts are empty.
  const auto luku = [&](const QString& nimi, int r, int c) {
    QLabel* l = teksti(nimi);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(44);
    taulu->addWidget(l, r, c);
    return l;
  };
  // Need is on row 1 and supply on row 2, in columns 1 to 4.
  for (int i = 0; i < 4; ++i) {
    lblTarve[i] = luku(indeksi("lblTarve", i), 1, i + 1);
    lblSaanti[i] = luku(indeksi("lblSaanti", i), 2, i + 1);
  }
  // The limit values start at column 5, after the four plan columns. The corrections on row 3 fill
  // columns 1 to 3, so column 4 has no value there.
  for (int i = 0; i < 3; ++i) {
    lblEuTarve[i] = luku(indeksi("lblEuTarve", i), 1, i + 5);
    lblEuSaanti[i] = luku(indeksi("lblEuSaanti", i), 2, i + 5);
    lblSeurVuodelle[i] = luku(indeksi("lblSeurVuodelle", i), 3, i + 1);
  }
  for (int i = 0; i < 2; ++i)
    lblSeurVuodelleEu[i] = luku(indeksi("lblSeurVuodelleEu", i), 3, i + 5);
  paa->addLayout(taulu);

  cmdMuistilappu = new QPushButton(QStringLiteral("Muistilappu"), this);
  cmdMuistilappu->setObjectName(QStringLiteral("cmdMuistilappu"));
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  auto* alaosa = new QHBoxLayout;
  alaosa->addWidget(txtMuistilappuOn);
  alaosa->addWidget(cmdMuistilappu);
  alaosa->addStretch();
  alaosa->addWidget(cmdOk);
  paa->addLayout(alaosa);
  // The note is read from the global plan at the click, not from the copy that tayta used.
  connect(cmdMuistilappu, &QPushButton::clicked, this,
          [] { frmMuistio::NaytaMuistilappu(gViljaSuunnitelma.txtMuistilappu); });
  // accept ends the exec call in NaytaViljaSuunnitelma.
  connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}

void frmNaytaVilja::tayta() {
  // Unknown indexes and keys show as none, with the notice.
  const tViljaSuunnitelma s = ViljanHyvaksytytIndeksit(gViljaSuunnitelma);
  const tViljaNakyma v = ViljanNakyma(s, gSiemenSuunnitelma);
  imgKuvakkeet->aseta();
  // The pointers refer to strings inside v, so v must live until the loop below has run. A new
  // text label needs a pair here as well as its creation in luoOhjaimet.
  const std::pair<QLabel*, const QString*> tekstit[] = {
      {lblLohko, &v.lblLohko},
      {lblKasvi, &v.lblKasvi},
      {lblEsikasvi, &v.lblEsikasvi},
      {lblLanta, &v.lblLanta},
      {lblKorrenvahvistaja, &v.lblKorrenvahvistaja},
      {lblLannoite1, &v.lblLannoite1},
      {lblSyysOtsikko, &v.lblSyysOtsikko},
      {lblLannoite2, &v.lblLannoite2},
      {lblHivenet, &v.lblHivenet},
      {lblSiemen0, &v.lblSiemen0},
      {lblSiemen1, &v.lblSiemen1},
      {lblSatotaso, &v.lblSatotaso}};
  for (const auto& [l, t] : tekstit) l->setText(*t);
  for (int i = 0; i < 4; ++i) {
    lblTarve[i]->setText(v.lblTarve[i]);
    lblSaanti[i]->setText(v.lblSaanti[i]);
  }
  for (int i = 0; i < 3; ++i) {
    lblEuTarve[i]->setText(v.lblEuTarve[i]);
    lblEuSaanti[i]->setText(v.lblEuSaanti[i]);
    lblSeurVuodelle[i]->setText(v.lblSeurVuodelle[i]);
  }
  for (int i = 0; i < 2; ++i) lblSeurVuodelleEu[i]->setText(v.lblSeurVuodelleEu[i]);
  // One flag governs both cells of the third limit column, so need and supply appear or vanish
  // together.
  lblEuTarve[2]->setVisible(v.euSarake2Nakyvissa);
  lblEuSaanti[2]->setVisible(v.euSarake2Nakyvissa);
  // The text of this label is fixed in luoOhjaimet; its visibility alone tells that the plan has a
  // note.
  txtMuistilappuOn->setVisible(v.muistilappuOn);
}

// exec blocks until the window closes, after which the local dialog and its widgets are destroyed.
// The result is ignored because the window gives nothing back to the caller.
void frmNaytaVilja::NaytaViljaSuunnitelma(QWidget* omistaja) {
  frmNaytaVilja nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
