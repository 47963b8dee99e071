// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/frmMikaKasvi.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// The QPointer turns null by itself when the dialog is deleted, whether by pura() or by the owner
// window it was last parented to. lomake() then builds a new one instead of returning a dangling
// object.
QPointer<frmMikaKasvi>& mikaKasviIkkuna() {
  static QPointer<frmMikaKasvi> f;
  return f;
}

}  // namespace

// The index is the option's place in optRyhma. NaytaMikaKasvi asks with the code whether the group
// is available and OK_Click returns it, so the captions in luoOhjaimet must stay in the same
// order. An index outside 0..3 gives an empty string.
QString frmMikaKasvi::ryhmanKoodi(int i) {
  switch (i) {
    case 0:
      return kVilja;
    case 1:
      return kNurmi;
    case 2:
      return kMuut;
    case 3:
      return QStringLiteral("MARJA");
  }
  return {};
}

frmMikaKasvi& frmMikaKasvi::lomake() {
  if (!mikaKasviIkkuna()) mikaKasviIkkuna() = new frmMikaKasvi();
  return *mikaKasviIkkuna();
}

frmMikaKasvi* frmMikaKasvi::ladattu() {
  return mikaKasviIkkuna();
}

// Deleting a null pointer does nothing, so this may be called with no dialog made. The next
// lomake() starts with no group selected.
void frmMikaKasvi::pura() {
  delete mikaKasviIkkuna().data();
}

frmMikaKasvi::frmMikaKasvi() {
  setObjectName(QStringLiteral("frmMikaKasvi"));
  setWindowTitle(QStringLiteral("Viljelykasvi"));
  setModal(true);
  luoOhjaimet();
  KeskitaLomake(this);
}

void frmMikaKasvi::luoOhjaimet() {
  auto* kehys = new QGroupBox(QStringLiteral("Valitse kasvin suunnitteluryhmä"), this);
  auto* ryhmat = new QVBoxLayout(kehys);
  static const char* const kTekstit[] = {
      " Viljat, suojavilja, öljykasvit", " Nurmet, vihantarehukasvit",
      " Peruna, juurikas, herne, siemennurmet, kesanto, ym.", "Marjat, vihanneskasvit"};
  ryhma_ = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    optRyhma[i] = new QRadioButton(QString::fromUtf8(kTekstit[i]), kehys);
    optRyhma[i]->setObjectName(QStringLiteral("optRyhma_%1").arg(i));
    ryhma_->addButton(optRyhma[i], i);
    ryhmat->addWidget(optRyhma[i]);
  }
  // Only a change raises the click: the option already selected does not.
  connect(ryhma_, &QButtonGroup::idToggled, this, [this](int, bool paalla) {
    // Moving from option 0 to option 2 raises the signal twice, once with paalla false for 0 and
    // once with true for 2. The test lets OK_Click run for the second alone.
    if (paalla) OK_Click();
  });
  const auto painike = [this](const char* nimi, const QString& teksti) {
    auto* p = new QPushButton(teksti, this);
    p->setObjectName(QLatin1String(nimi));
    p->setAutoDefault(false);
    return p;
  };
  OK = painike("OK", QStringLiteral("OK"));
  Peruuta = painike("Peruuta", QStringLiteral("Peruuta"));
  cmdOhje = painike("cmdOhje", QStringLiteral("Ohje"));
  cmdKierto = painike("cmdKierto", QStringLiteral("Kierto tai edellinen vuosi"));
  asetaPainikkeenKuva(OK, Painikekuva::OK);
  asetaPainikkeenKuva(Peruuta, Painikekuva::Hylkaa);
  asetaPainikkeenKuva(cmdOhje, Painikekuva::Ohje);
  setWindowIcon(ohjelmanKuvake());
  connect(OK, &QPushButton::clicked, this, &frmMikaKasvi::OK_Click);
  connect(Peruuta, &QPushButton::clicked, this, &frmMikaKasvi::Peruuta_Click);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdKierto, &QPushButton::clicked, this, &frmMikaKasvi::cmdKierto_Click);

  auto* painikkeet = new QHBoxLayout;
  painikkeet->addWidget(OK);
  painikkeet->addWidget(Peruuta);
  painikkeet->addWidget(cmdOhje);
  auto* paa = new QVBoxLayout(this);
  paa->addWidget(kehys);
  paa->addWidget(cmdKierto);
  paa->addLayout(painikkeet);
}

QString frmMikaKasvi::NaytaMikaKasvi(QWidget* omistaja,
                                     const std::function<bool(const QString&)>& kaytossa) {
  // The flags are passed on because setParent without them drops the window type and would turn
  // the dialog into a child widget inside the owner. A null owner keeps the earlier parent.
  if (omistaja && parentWidget() != omistaja) setParent(omistaja, windowFlags());
  for (int i = 0; i < 4; ++i) {
    // An empty kaytossa disables all four groups.
    const bool on = kaytossa && kaytossa(ryhmanKoodi(i));
    optRyhma[i]->setEnabled(on);
    // A disabled group cannot stay chosen from the last parcel.
    if (!on && optRyhma[i]->isChecked()) {
      // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
      // for the moment. The blocker keeps the group's signals from reaching the handler that
      // accepts a choice.
      const QSignalBlocker hiljaa(ryhma_);
      ryhma_->setExclusive(false);
      optRyhma[i]->setChecked(false);
      ryhma_->setExclusive(true);
    }
  }
  cmdKierto->setEnabled(bool(suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna));
  exec();
  // The answer is read from gLomakeHyvaksytty, not from exec(). OK_Click and Peruuta_Click set it
  // before ending the dialog, and Escape and the close box are led to Peruuta_Click.
  return gLomakeHyvaksytty == -1 ? pubKasviryhma : QString();
}

// Runs both when an option is switched on and from the OK button. The button is needed when the
// group of the previous parcel is still selected and suits this one too, as clicking that option
// again raises no toggle.
void frmMikaKasvi::OK_Click() {
  for (int i = 0; i < 4; ++i) {
    if (!optRyhma[i]->isChecked()) continue;
    gLomakeHyvaksytty = -1;
    pubKasviryhma = ryhmanKoodi(i);
    hide();
    QDialog::done(QDialog::Accepted);
    return;
  }
  // Nothing is accepted until a group is chosen.
  ui::warning(QStringLiteral("Valitse viljelykasviryhmä"));
}

void frmMikaKasvi::Peruuta_Click() {
  gLomakeHyvaksytty = 0;
  pubKasviryhma.clear();
  hide();
  // done() is called directly because reject() is overridden to call this method, and going
  // through it would recurse without end.
  QDialog::done(QDialog::Rejected);
}

void frmMikaKasvi::cmdKierto_Click() {
  const auto& avaa = suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna;
  // A parcel key of 0 means there is no parcel to open the rotation for.
  if (gLohko.keyLohko == 0 || !avaa) return;
  avaa(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
}

// QDialog turns Escape into reject(), so the override makes that key clear the code and set the
// global like the button.
void frmMikaKasvi::reject() {
  Peruuta_Click();
}

// The visibility test protects an answer already given: OK_Click hides the dialog first, so a
// close event after that does not change -1 into 0.
void frmMikaKasvi::closeEvent(QCloseEvent* e) {
  // The close box counts as Peruuta.
  if (isVisible()) Peruuta_Click();
  e->accept();
}

}  // namespace ralvo
