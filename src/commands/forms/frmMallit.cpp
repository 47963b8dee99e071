// SPDX-License-Identifier: MIT
#include "commands/forms/frmMallit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/PlanCommands.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/models/basMallit.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Keeps one modal dialog that lists, adds, applies and deletes the planning models of the crop
// window it was opened from, and routes the work by that window's type. NaytaMallit builds the
// dialog on first use, binds it to a window and an area, fills the list and blocks in exec; the
// button handlers work through lomake_, which is set only for that time. The list row doubles as
// the model index, so the list is filled again after a model is added or removed. The QPointer
// turns null when the dialog is destroyed, also when its parent window takes it along.
QPointer<frmMallit>& mallitIkkuna() {
  static QPointer<frmMallit> f;
  return f;
}

}  // namespace

frmMallit::frmMallit() {
  setObjectName(QStringLiteral("frmMallit"));
  setWindowTitle(QStringLiteral("Suunnittelumallit"));
  setModal(true);
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmMallit::luoOhjaimet() {
  auto* juuri = new QVBoxLayout(this);
  lstMallit = new QListWidget(this);
  lstMallit->setObjectName(QStringLiteral("lstMallit"));
  lstMallit->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstMallit->setMinimumWidth(420);
  juuri->addWidget(lstMallit, 1);
  auto* napit = new QHBoxLayout;
  const auto painike = [this, napit](const char* nimi, const QString& teksti, Painikekuva kuva) {
    auto* p = new QPushButton(teksti, this);
    p->setObjectName(QLatin1String(nimi));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the list would
    // then press one of them.
    p->setAutoDefault(false);
    asetaPainikkeenKuva(p, kuva);
    napit->addWidget(p);
    return p;
  };
  cmdKayta = painike("cmdKayta", QStringLiteral("Käytä mallia"), Painikekuva::Siirra);
  cmdLuoUusi = painike("cmdLuoUusi", QStringLiteral("Luo malli"), Painikekuva::Uusi);
  cmdPoista = painike("cmdPoista", QStringLiteral("Poista malli"), Painikekuva::Miinus);
  cmdSulje = painike("cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  cmdOhje = painike("cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  juuri->addLayout(napit);
  connect(cmdKayta, &QPushButton::clicked, this, &frmMallit::cmdKayta_Click);
  connect(cmdLuoUusi, &QPushButton::clicked, this, &frmMallit::cmdLuoUusi_Click);
  connect(cmdPoista, &QPushButton::clicked, this, &frmMallit::cmdPoista_Click);
  // Hiding is enough to close: it also ends the exec loop in NaytaMallit, and the object stays for
  // the next use.
  connect(cmdSulje, &QPushButton::clicked, this, &QDialog::hide);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(lstMallit, &QListWidget::itemDoubleClicked, this, &frmMallit::cmdKayta_Click);
}

frmMallit* frmMallit::ladattu() {
  return mallitIkkuna();
}

void frmMallit::pura() {
  // Deleting clears the QPointer, so the next NaytaMallit builds a new dialog. With no dialog this
  // deletes null, which does nothing.
  delete mallitIkkuna().data();
}

void frmMallit::NaytaMallit(CropPlanningWindow& rfrmLomake, double vcLohkonAla) {
  if (!mallitIkkuna()) mallitIkkuna() = new frmMallit();
  frmMallit* d = mallitIkkuna();
  // The same dialog serves several planning windows, so its owner is changed when another one
  // opens it. Qt::Dialog must be given again here: setParent without window flags would turn the
  // dialog into a plain child widget inside the owner.
  if (auto* omistaja = dynamic_cast<QWidget*>(&rfrmLomake);
      omistaja && d->parentWidget() != omistaja)
    d->setParent(omistaja, Qt::Dialog);
  d->lomake_ = &rfrmLomake;
  d->ala_ = vcLohkonAla;
  d->TaytaMallilista();
  KeskitaLomake(d);
  // The planning windows get a new native window at each show: the dialog
  // is raised over the one it was opened from.
  d->show();
  d->raise();
  d->activateWindow();
  d->exec();
  // Reached once a handler or the user has hidden the dialog. From here on the handlers' null
  // checks stop them from using a window that may be gone.
  d->lomake_ = nullptr;
}

void frmMallit::TaytaMallilista() {
  lstMallit->clear();
  if (!lomake_) return;
  QStringList tekstit;
  HaeMallienTekstit(lomake_->nimi(), tekstit);
  lstMallit->addItems(tekstit);
}

std::optional<int> frmMallit::valittuMalli(const QString& kehotus) {
  const int rivit = lstMallit->count();
  if (rivit == 0) return std::nullopt;
  if (rivit == 1) return 0;
  // Extended selection allows several rows, and the lowest one wins: with rows 1 and 3 selected
  // the answer is 1.
  for (int i = 0; i < rivit; ++i)
    if (lstMallit->item(i)->isSelected()) return i;
  ui::information(kehotus);
  return std::nullopt;
}

void frmMallit::cmdLuoUusi_Click() {
  if (lomake_ && LuoMalli(*lomake_, true) == -1) TaytaMallilista();
}

void frmMallit::cmdKayta_Click() {
  const auto i = valittuMalli(QStringLiteral("Valitse listasta käytettävä malli."));
  if (!i || !lomake_) return;
  KaytaMallia(*lomake_, *i, ala_);
  hide();
}

void frmMallit::cmdPoista_Click() {
  const auto i = valittuMalli(QStringLiteral("Valitse listasta poistettava malli."));
  if (!i || !lomake_) return;
  if (PoistaMalli(lomake_->nimi(), *i) == -1) TaytaMallilista();
}

// ---------------------------------------------------------------- the windows

int LuoMalli(CropPlanningWindow& lomake, bool naytaViesti) {
  const auto* w = dynamic_cast<QWidget*>(&lomake);
  if (!w || !w->isVisible()) return 0;
  // Each window type keeps its own state and has its own model function. A window of none of the
  // three types gives 0, the same answer as a hidden one.
  if (auto* v = dynamic_cast<Viljat*>(&lomake)) return LuoViljaMalli(v->tila(), naytaViesti);
  if (auto* m = dynamic_cast<frmMuut*>(&lomake)) return LuoMuutMalli(m->tila(), naytaViesti);
  if (auto* n = dynamic_cast<frmNurmet*>(&lomake)) return LuoNurmiMalli(n->tila(), naytaViesti);
  return 0;
}

void KaytaMallia(CropPlanningWindow& lomake, int indeksi, double vcLohkonAla) {
  // The new plan starts empty: the parcel's manure entries go with the
  // old one. The caption keeps the planning mode the plan window added.
  const QString otsikko = lomake.otsikko();
  // The order matters: the caption was read before the reset and is put back after it, and the
  // model is applied to the emptied window, so no earlier choice mixes with it.
  lomake.nollaa();
  lomake.asetaOtsikko(otsikko);
  FRMAsetaEdVuodenRavinteet(lomake);
  if (auto* v = dynamic_cast<Viljat*>(&lomake)) {
    KaytaViljaMallia(v->tila(), indeksi, vcLohkonAla);
    // Comes after the model is in place, as the figures have to follow the choices just filled in;
    // the other two branches keep the same order.
    v->LaskeViljanSaantiJaSiirtyvat();
  } else if (auto* m = dynamic_cast<frmMuut*>(&lomake)) {
    KaytaMuutMallia(m->tila(), indeksi, vcLohkonAla);
    m->LaskeMuutSaantiJaSiirtyvat();
  } else if (auto* n = dynamic_cast<frmNurmet*>(&lomake)) {
    KaytaNurmiMallia(n->tila(), indeksi, vcLohkonAla);
    n->LaskeNurmenSaantiJaSiirtyvat();
  } else {
    return;
  }
  lomake.TarkistaKaikkiVaroituslamput();
}

}  // namespace ralvo
