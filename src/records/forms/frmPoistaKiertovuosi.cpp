// SPDX-License-Identifier: MIT
#include "records/forms/frmPoistaKiertovuosi.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Asks which year is to be deleted and returns it as text; the deletion itself is left to the
// caller. One dialog is built at the first PoistaVuosi and reused, held in a QPointer that turns
// null when the dialog is destroyed, be it by pura or with its parent window. Each use refills the
// list, and cmdPoista_Click accepts only after a confirmation.
QPointer<frmPoistaKiertovuosi>& vuosidialogi() {
  static QPointer<frmPoistaKiertovuosi> d;
  return d;
}

}  // namespace

frmPoistaKiertovuosi::frmPoistaKiertovuosi() : QDialog(Ohjelma::nykyinen()) {
  setObjectName(QStringLiteral("frmPoistaKiertovuosi"));
  setWindowTitle(QStringLiteral("Poista vuosi"));
  annaOhjelmanKuvake(this);
  lstVuodet = new QListWidget(this);
  lstVuodet->setObjectName(QStringLiteral("lstVuodet"));
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
  auto* napit = new QHBoxLayout;
  napit->addWidget(cmdPoista);
  napit->addWidget(cmdPeruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lstVuodet, 1);
  asettelu->addLayout(napit);
  resize(twipsToPx(2800), twipsToPx(3000));
  KeskitaLomake(this);
}

frmPoistaKiertovuosi* frmPoistaKiertovuosi::ladattu() {
  return vuosidialogi();
}

void frmPoistaKiertovuosi::pura() {
  // Deleting null does nothing, so this can be called with no dialog loaded; the next PoistaVuosi
  // then builds a new one.
  delete vuosidialogi().data();
}

void frmPoistaKiertovuosi::cmdPoista_Click() {
  const QListWidgetItem* rivi = lstVuodet->currentItem();
  // A row can be current without being selected, for instance after Ctrl+click, so both are
  // tested.
  if (!rivi || !rivi->isSelected()) return;
  // No is the default. After a No the dialog stays open and another year can be picked.
  if (ui::askYes(QStringLiteral("Poistetaanko KAIKKIEN lohkojen KAIKKI suunnitellun ja "
                                "toteutuneen viljelyn merkinnät vuodelta ") +
                     rivi->text() + u'?',
                 ui::Ask().defaultNo()))
    accept();
}

QString frmPoistaKiertovuosi::PoistaVuosi(const QStringList& rcolVuodet) {
  if (!vuosidialogi()) vuosidialogi() = new frmPoistaKiertovuosi;
  frmPoistaKiertovuosi& d = *vuosidialogi();
  // The reused list still holds the years of the previous call.
  d.lstVuodet->clear();
  d.lstVuodet->addItems(rcolVuodet);
  if (d.lstVuodet->count() > 0) ValitseRivi(d.lstVuodet, 0);
  // exec runs an event loop in which the dialog may be destroyed; d would then refer to nothing,
  // so the QPointer is tested before d is used again.
  if (d.exec() != QDialog::Accepted || !vuosidialogi()) return {};
  const QListWidgetItem* rivi = d.lstVuodet->currentItem();
  return rivi ? rivi->text() : QString();
}

}  // namespace ralvo
