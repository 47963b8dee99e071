// SPDX-License-Identifier: MIT
#include "rules/forms/RajoitaLan.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLannoite.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

// Lets the user mark which fertilizers are in use, as a modal dialog over a list whose rows carry
// a + or - mark. The constructor builds the controls first and then fills the list from
// gLannoitteet, since the list widget must exist before rows go in. Every button edits only the
// row texts; gLannoitteet is handed those rows on OK, so cancelling drops the edits. The caller
// learns the outcome from the return value of Nayta and from gLomakeHyvaksytty.
RajoitaLan::RajoitaLan(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("RajoitaLan"));
  setWindowTitle(QStringLiteral("Käytettävät lannoitteet"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  lstLannoitteet->addItems(RajoituksenRivit(gLannoitteet));
}

void RajoitaLan::luoOhjaimet() {
  auto* kehys = new QGroupBox(QStringLiteral("+ = käytössä,   - = ei käytössä"), this);
  kehys->setObjectName(QStringLiteral("Frame1"));
  lstLannoitteet = new QListWidget(kehys);
  lstLannoitteet->setObjectName(QStringLiteral("lstLannoitteet"));
  lstLannoitteet->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstLannoitteet->setMinimumSize(twipsToPx(3600), twipsToPx(3600));
  // A double click takes the same path as the button, so it acts on the whole selection and not on
  // the clicked item as such.
  connect(lstLannoitteet, &QListWidget::itemDoubleClicked, this, [this] { cmdMuuta_Click(); });
  auto* cmdMuuta = uusiPainike(kehys, "cmdMuuta", QStringLiteral("Muuta +/-  "));
  connect(cmdMuuta, &QPushButton::clicked, this, [this] { cmdMuuta_Click(); });

  auto* ryhmat = new QGridLayout;
  int rivi = 0;
  // Adds one grid row: a label, then + in column 1 and - in column 2. The object names number from
  // eka, so eka 2 with "cmdPeruna" gives cmdPeruna_2 for + and cmdPeruna_3 for -. Three groups
  // share that name and need distinct starts: 0, 2 and 4.
  const auto parit = [&](const QString& otsikko, const char* nimi, int eka,
                         const std::function<void(bool)>& toiminto) {
    ryhmat->addWidget(new QLabel(otsikko, kehys), rivi, 0);
    for (int i = 0; i < 2; ++i) {
      auto* p = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), kehys);
      p->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nimi)).arg(eka + i));
      p->setAutoDefault(false);
      p->setFixedWidth(twipsToPx(400));
      // Captured by value, because toiminto and i are gone by the time the button is clicked.
      connect(p, &QPushButton::clicked, this, [toiminto, i] { toiminto(i == 0); });
      ryhmat->addWidget(p, rivi, 1 + i);
    }
    ++rivi;
  };
  parit(QStringLiteral("Kaikki:"), "cmdKaikki", 0, [this](bool plus) { kaikki(plus); });
  parit(QStringLiteral("Luomu:"), "cmdLuomu", 0,
        [this](bool plus) { ryhma(LannoiteRyhma::Luomu, plus); });
  parit(QStringLiteral("Vede:"), "cmdVede", 0,
        [this](bool plus) { ryhma(LannoiteRyhma::Vede, plus); });
  parit(QStringLiteral("Zazazuv:"), "cmdZazazuv", 0,
        [this](bool plus) { ryhma(LannoiteRyhma::Zazazuv, plus); });
  parit(QStringLiteral("Peruna:"), "cmdPeruna", 0,
        [this](bool plus) { ryhma(LannoiteRyhma::Peruna, plus); });
  parit(QStringLiteral("Juuri-\nkas:"), "cmdPeruna", 2,
        [this](bool plus) { ryhma(LannoiteRyhma::Juurikas, plus); });
  parit(QStringLiteral("Puutar-\nha:"), "cmdPeruna", 4,
        [this](bool plus) { ryhma(LannoiteRyhma::Puutarha, plus); });

  auto* ok = uusiPainike(this, "OK", QStringLiteral("OK"), Painikekuva::OK);
  connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
  auto* peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  connect(peruuta, &QPushButton::clicked, this, [this] { Peruuta_Click(); });
  auto* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of them.
  for (QPushButton* p : {cmdMuuta, ok, peruuta, ohje}) p->setAutoDefault(false);

  auto* oikea = new QVBoxLayout;
  oikea->addWidget(cmdMuuta);
  oikea->addLayout(ryhmat);
  oikea->addStretch();
  auto* sisalto = new QHBoxLayout(kehys);
  sisalto->addWidget(lstLannoitteet, 1);
  sisalto->addLayout(oikea);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(ok);
  painikkeet->addWidget(peruuta);
  painikkeet->addWidget(ohje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(kehys, 1);
  asettelu->addLayout(painikkeet);
}

QStringList RajoitaLan::rivit() const {
  QStringList r;
  for (int i = 0; i < lstLannoitteet->count(); ++i) r << lstLannoitteet->item(i)->text();
  return r;
}

// Matches texts to items by position and stops at the shorter of the two. The items themselves
// stay, so the selection survives.
void RajoitaLan::asetaRivit(const QStringList& rivit) {
  for (int i = 0; i < lstLannoitteet->count() && i < rivit.size(); ++i)
    lstLannoitteet->item(i)->setText(rivit[i]);
}

void RajoitaLan::cmdMuuta_Click() {
  const QList<QListWidgetItem*> valitut = lstLannoitteet->selectedItems();
  if (valitut.isEmpty()) {
    ui::information(QStringLiteral("Valitse muutettavat lannoitteet listasta."));
    return;
  }
  // Ends as the highest selected index: with rows 2, 5 and 7 selected it is 7, and that row is
  // passed on as the one to select.
  int viimeinen = -1;
  for (int i = 0; i < lstLannoitteet->count(); ++i) {
    QListWidgetItem* r = lstLannoitteet->item(i);
    if (!r->isSelected()) continue;
    r->setText(VaihdettuRivi(r->text()));
    viimeinen = i;
  }
  ValitseVainRivi(lstLannoitteet, viimeinen);
}

void RajoitaLan::kaikki(bool plus) {
  for (int i = 0; i < lstLannoitteet->count(); ++i) {
    QListWidgetItem* r = lstLannoitteet->item(i);
    r->setText(MerkittyRivi(r->text(), plus));
  }
}

// Works on a copy of the rows, so when the marking fails the user gets a message and the list is
// unchanged.
void RajoitaLan::ryhma(LannoiteRyhma r, bool plus) {
  QStringList uudet = rivit();
  if (!MerkitseRyhma(gLannoitteet, r, plus, uudet)) {
    ui::information(RyhmaPuuttuu(r));
    return;
  }
  asetaRivit(uudet);
}

void RajoitaLan::OK_Click() {
  // On failure the dialog stays open with the user's marks, and neither flag is touched.
  if (!AsetaSallitut(gLannoitteet, rivit())) return;
  gLomakeHyvaksytty = -1;
  // Set on each accepted OK, even if no mark was changed.
  gLannoitteetMuuttuneet = -1;
  accept();
}

void RajoitaLan::Peruuta_Click() {
  gLomakeHyvaksytty = 0;
  reject();
}

bool RajoitaLan::Nayta(QWidget* omistaja) {
  ui::setHourglass();
  RajoitaLan d(omistaja ? omistaja : Ohjelma::nykyinen());
  // The size must be settled before centring, which would otherwise work from the wrong measures.
  d.adjustSize();
  KeskitaLomake(&d);
  ui::restorePointer();
  // Cleared before the dialog runs, because Esc rejects it without passing through Peruuta_Click
  // and would otherwise leave an earlier form's -1 standing.
  gLomakeHyvaksytty = 0;
  return d.exec() == QDialog::Accepted;
}

}  // namespace ralvo
