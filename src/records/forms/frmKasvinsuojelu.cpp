// SPDX-License-Identifier: MIT
#include "records/forms/frmKasvinsuojelu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "planwindow/PlanWindowState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "records/Satomerkinnat.h"

namespace ralvo {

// Asks for a plant protection note in a modal window and returns it through teksti, which is
// changed only when the user accepts. The buttons record the choice in hyvaksytty_, and the fields
// are read after exec while the window object still exists. Earlier notes come from
// gSuunnitelmaikkuna into a list whose entry can be copied to the text, and the index chosen there
// is remembered in gSatomerkintojenMuisti for the next call.
bool frmKasvinsuojelu::TeeKasvinsuojelumerkinta(QString& teksti, QWidget* omistaja) {
  frmKasvinsuojelu ikkuna(omistaja);
  // A longer text is shown whole; only typing is held to 60.
  ikkuna.txtTeksti->setText(teksti);
  ikkuna.cmbEdelliset->addItems(gSuunnitelmaikkuna.colKasvinsuojelurivit);
  QComboBox* lista = ikkuna.cmbEdelliset;
  // A lone earlier note is preselected; with several, none is until the remembered index below is
  // applied.
  lista->setCurrentIndex(lista->count() == 1 ? 0 : -1);
  const std::int16_t edellinen = gSatomerkintojenMuisti.miValittuEdellinen;
  // The list may have become shorter since the index was kept: 4 with three notes is out of range
  // and leaves the choice as it is.
  if (edellinen >= 0 && edellinen < lista->count()) lista->setCurrentIndex(edellinen);
  ikkuna.exec();
  if (!ikkuna.hyvaksytty_) return false;
  // A text given in longer than 60 characters is shown whole but comes back cut: of 75 characters
  // the first 60 are returned.
  teksti = ikkuna.txtTeksti->text().left(60);
  const int valittu = lista->currentIndex();
  // The list can be typed into, so its text may differ from the entry at its index; the index is
  // remembered only while the two agree.
  if (valittu >= 0 && lista->itemText(valittu) == lista->currentText())
    gSatomerkintojenMuisti.miValittuEdellinen = std::int16_t(valittu);
  return true;
}

frmKasvinsuojelu::frmKasvinsuojelu(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKasvinsuojelu"));
  setWindowTitle(QStringLiteral("Kasvinsuojelu"));
  auto* kehote = new QLabel(QStringLiteral("Lohkolle suunniteltu kasvinsuojelu:"), this);
  kehote->setObjectName(QStringLiteral("lblKehote"));
  txtTeksti = new QLineEdit(this);
  txtTeksti->setObjectName(QStringLiteral("txtTeksti"));
  txtTeksti->setMinimumWidth(twipsToPx(5000));
  ui::installKeyFilter(txtTeksti, [](const ui::FieldState& kentta, int key) {
    return RajoitaPituus(kentta, key, 60);
  });
  valitseTullessa(txtTeksti);
  cmbEdelliset = new QComboBox(this);
  cmbEdelliset->setObjectName(QStringLiteral("cmbEdelliset"));
  cmbEdelliset->setEditable(true);
  cmbEdelliset->setInsertPolicy(QComboBox::NoInsert);

  auto* listasta = uusiPainike(this, "cmdEdellinen", QStringLiteral("Listasta"));
  connect(listasta, &QPushButton::clicked, this, [this] { cmdEdellinen_Click(); });
  auto* tyhjenna = uusiPainike(this, "cmdTyhjenna", QStringLiteral("Tyhjennä"));
  connect(tyhjenna, &QPushButton::clicked, txtTeksti, &QLineEdit::clear);
  auto* hyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  // Keeps the dialog from choosing this button for an Enter pressed in a field.
  hyvaksy->setAutoDefault(false);
  connect(hyvaksy, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = true;
    accept();
  });
  auto* hylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  connect(hylkaa, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = false;
    reject();
  });
  auto* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* edelliset = new QHBoxLayout;
  edelliset->addWidget(cmbEdelliset, 1);
  edelliset->addWidget(listasta);
  auto* napit = new QHBoxLayout;
  napit->addWidget(tyhjenna);
  napit->addStretch();
  for (QPushButton* p : {hyvaksy, hylkaa, ohje}) napit->addWidget(p);
  auto* v = new QVBoxLayout(this);
  v->addWidget(kehote);
  v->addWidget(txtTeksti);
  v->addWidget(new QLabel(QStringLiteral("Edelliset kasvinsuojelumerkinnät"), this));
  v->addLayout(edelliset);
  v->addLayout(napit);
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

void frmKasvinsuojelu::cmdEdellinen_Click() {
  // With one earlier note it is copied without a choice; with several, an entry has to be chosen
  // first.
  if (cmbEdelliset->count() == 0) {
    ui::information(QStringLiteral("Edellisiä merkintöjä ei ole."));
  } else if (cmbEdelliset->count() == 1) {
    txtTeksti->setText(cmbEdelliset->itemText(0));
  } else if (cmbEdelliset->currentIndex() < 0) {
    ui::information(QStringLiteral("Valitse edellinen merkintä listasta"));
  } else {
    // Takes the text as it stands in the list's edit field, including changes typed there after an
    // entry was chosen.
    txtTeksti->setText(cmbEdelliset->currentText());
  }
}

}  // namespace ralvo
