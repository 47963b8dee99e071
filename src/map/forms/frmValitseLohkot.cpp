// SPDX-License-Identifier: MIT
// The crop selection dialog and the rows it selects.
#include "map/forms/frmValitseLohkot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "map/ParcelSelection.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Copies the list into plain rows, keeping the order, so rivit[i] describes list row i and a
// result computed per row can be written back by index. The number comes from the item's UserRole
// data; an item without such data gives 0.
std::vector<tLohkorivi> valinnanRivit(const QListWidget* lista) {
  std::vector<tLohkorivi> rivit;
  rivit.reserve(std::size_t(lista->count()));
  for (int i = 0; i < lista->count(); ++i)
    rivit.push_back({lista->item(i)->text(), lista->item(i)->data(Qt::UserRole).toInt()});
  return rivit;
}

// Looks the plan window up on each call, so the answer follows whether that window exists at the
// moment; null means there is no plan list to work on.
QListWidget* valinnanSuunnitelmalista() {
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  return ikkuna ? ikkuna->lista() : nullptr;
}

}  // namespace

frmValitseLohkot::frmValitseLohkot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmValitseLohkot"));
  setWindowTitle(QStringLiteral("Valitse lohkot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmValitseLohkot::luoOhjaimet() {
  lstKasvilajit = new QListWidget(this);
  lstKasvilajit->setObjectName(QStringLiteral("lstKasvilajit"));
  // Each click toggles one crop without a modifier key, so several can be chosen.
  lstKasvilajit->setSelectionMode(QAbstractItemView::MultiSelection);
  lstKasvilajit->setMinimumSize(twipsToPx(3000), twipsToPx(3000));
  cmdValitse = uusiPainike(this, "cmdValitse", QStringLiteral("Valitse"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdKaanteisesti = uusiPainike(this, "cmdKaanteisesti", QStringLiteral("Valitse käänteisesti"));
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // The answer travels in valittu_, not in the dialog's result code: nayta ignores what exec
  // returns and tests this field for nonzero.
  connect(cmdValitse, &QPushButton::clicked, this, [this] {
    valittu_ = -1;
    hide();
    accept();
  });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    valittu_ = 0;
    hide();
    reject();
  });
  // Flips each row by itself: with three crops and only the first selected, the second and third
  // end up selected. The dialog stays open.
  connect(cmdKaanteisesti, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < lstKasvilajit->count(); ++i)
      lstKasvilajit->item(i)->setSelected(!lstKasvilajit->item(i)->isSelected());
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* painikkeet = new QVBoxLayout;
  for (QPushButton* p : {cmdValitse, cmdPeruuta, cmdKaanteisesti, cmdOhje})
    painikkeet->addWidget(p);
  painikkeet->addStretch();
  auto* lista = new QVBoxLayout;
  lista->addWidget(new QLabel(QStringLiteral("Valitse lohkot joissa viljelykasvina on:"), this));
  lista->addWidget(lstKasvilajit);
  auto* asettelu = new QHBoxLayout(this);
  asettelu->addLayout(lista);
  asettelu->addLayout(painikkeet);
}

// Runs the dialog modally and tells whether "Valitse" ended it. The crop list is refilled on each
// call, so one dialog object can be shown repeatedly without keeping old choices.
bool frmValitseLohkot::nayta(const QStringList& kasvit, bool ensimmainenValittu) {
  lstKasvilajit->clear();
  lstKasvilajit->addItems(kasvit);
  if (ensimmainenValittu && lstKasvilajit->count() > 0) lstKasvilajit->item(0)->setSelected(true);
  // Reset before exec, so closing by Esc or the title bar, which runs neither button handler,
  // counts as cancelling even if the previous showing was accepted.
  valittu_ = 0;
  // Deleted with its window, should that close meanwhile.
  const QPointer<frmValitseLohkot> itse(this);
  exec();
  // The pointer is tested first because valittu_ is a member and must not be read once the dialog
  // is gone.
  return itse && valittu_ != 0;
}

// The crops come in list order, not in the order they were clicked; nothing selected gives an
// empty list.
QStringList frmValitseLohkot::valitutKasvit() const {
  QStringList valitut;
  for (int i = 0; i < lstKasvilajit->count(); ++i)
    if (lstKasvilajit->item(i)->isSelected()) valitut << lstKasvilajit->item(i)->text();
  return valitut;
}

bool frmValitseLohkot::ValitseListanLohkot(std::int16_t& pNaytaVapaat,
                                           std::optional<std::int16_t> pVainRyhmasta) {
  QListWidget* lista = valinnanSuunnitelmalista();
  return lista && ValitseParametrilistanLohkot(lista, pNaytaVapaat, pVainRyhmasta);
}

// pNaytaVapaat is only read here, and any nonzero value counts as yes. On cancel the function
// returns before touching the list, so its selection stays as it was.
bool frmValitseLohkot::ValitseParametrilistanLohkot(QListWidget* rlstLohkolista,
                                                    std::int16_t& pNaytaVapaat,
                                                    std::optional<std::int16_t> pVainRyhmasta) {
  const std::vector<tLohkorivi> rivit = valinnanRivit(rlstLohkolista);
  if (!nayta(valittavatKasvit(rivit, pNaytaVapaat != 0, pVainRyhmasta, gSuunnitellutLohkot), false))
    return false;
  const std::vector<bool> valinta = kasvienRivit(rivit, valitutKasvit());
  // On the plan window's own list the selection must not read parcels.
  std::optional<EiTabPaivitysta> vaiti;
  // The guard lives until the function returns and so covers the whole loop below. For another
  // list it is never created.
  if (rlstLohkolista == valinnanSuunnitelmalista()) vaiti.emplace();
  // Both true and false are written, so the old selection is replaced, not added to: flags true,
  // false, true select rows 0 and 2 and clear row 1. This relies on the list still having the rows
  // it had when rivit was taken.
  for (int i = 0; i < rlstLohkolista->count(); ++i)
    rlstLohkolista->item(i)->setSelected(valinta[std::size_t(i)]);
  return true;
}

bool frmValitseLohkot::ValitseKartanLohkot(const QString& vsNykyisenKartanPolku,
                                           std::vector<std::int32_t>& rcolLohkoJoukko,
                                           QStringList& rcolSuodattimet) {
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  if (!ikkuna) return false;
  const std::vector<tLohkorivi> rivit = valinnanRivit(ikkuna->lista());
  const QStringList kasvit = kartanKasvit(rivit, rcolLohkoJoukko);
  // Checked before showing the dialog, since an empty crop list would leave nothing to choose; the
  // caller gets the same false as for a cancel.
  if (kasvit.isEmpty()) {
    ui::information(QStringLiteral(
        "Kartalla ei ole yhtään suunniteltua lohkoa. Valintalomaketta ei voida näyttää."));
    return false;
  }
  // The first crop is preselected here, unlike in the list selection, so pressing "Valitse" at
  // once already gives one crop.
  if (!nayta(kasvit, true)) return false;
  kartanValinta(rivit, valitutKasvit(), vsNykyisenKartanPolku, ikkuna->mcolKarttojenLiitokset,
                rcolLohkoJoukko, rcolSuodattimet);
  return true;
}

}  // namespace ralvo
