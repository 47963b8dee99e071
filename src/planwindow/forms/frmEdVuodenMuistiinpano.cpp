#include "planwindow/forms/frmEdVuodenMuistiinpano.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {
QPointer<frmEdVuodenMuistiinpano>& nykyinen() {
  static QPointer<frmEdVuodenMuistiinpano> ikkuna;
  return ikkuna;
}
}  // namespace

frmEdVuodenMuistiinpano* frmEdVuodenMuistiinpano::ikkuna(bool luo) {
  if (!nykyinen() && luo) nykyinen() = new frmEdVuodenMuistiinpano;
  return nykyinen();
}

void frmEdVuodenMuistiinpano::pura() {
  delete nykyinen().data();
}

frmEdVuodenMuistiinpano::frmEdVuodenMuistiinpano() {
  setObjectName(QStringLiteral("frmEdVuodenMuistiinpano"));
  setWindowTitle(QStringLiteral("Edellisvuoden muistiinpano"));
  setAttribute(Qt::WA_DeleteOnClose);
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  resize(twipsToPx(4500), twipsToPx(3600));
  KeskitaLomake(this);
  chkPaalimmaisena->setChecked(true);
  paalimmaisena(true);
}

frmEdVuodenMuistiinpano::~frmEdVuodenMuistiinpano() = default;

void frmEdVuodenMuistiinpano::luoOhjaimet() {
  txtSyyslanta = new QPlainTextEdit(this);
  txtSyyslanta->setObjectName(QStringLiteral("txtSyyslanta"));
  txtSyyslanta->setMaximumHeight(twipsToPx(600));
  txtMuistiinpano = new QPlainTextEdit(this);
  txtMuistiinpano->setObjectName(QStringLiteral("txtMuistiinpano"));
  picAlakehys = new QWidget(this);
  picAlakehys->setObjectName(QStringLiteral("picAlakehys"));
  cmdSulje = uusiPainike(picAlakehys, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  chkPaalimmaisena = new QCheckBox(QStringLiteral("Pidä ohjelmaikkunan päällä"), picAlakehys);
  chkPaalimmaisena->setObjectName(QStringLiteral("chkPaalimmaisena"));
  connect(cmdSulje, &QPushButton::clicked, this, &QWidget::close);
  connect(chkPaalimmaisena, &QCheckBox::clicked, this, [this](bool k) { paalimmaisena(k); });
  auto* ala = new QHBoxLayout(picAlakehys);
  ala->addWidget(chkPaalimmaisena);
  ala->addStretch();
  ala->addWidget(cmdSulje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->setSpacing(0);
  asettelu->addWidget(txtSyyslanta);
  asettelu->addWidget(txtMuistiinpano, 1);
  asettelu->addWidget(picAlakehys);
}

void frmEdVuodenMuistiinpano::paalimmaisena(bool kylla) {
  AsetaOmistaja(this, Ohjelma::nykyinen(), kylla);
}

void frmEdVuodenMuistiinpano::AsetaIkkuna(const QString& syyslanta, const QString& muistiinpano,
                                          bool nayta) {
  txtMuistiinpano->setPlainText(muistiinpano);
  txtSyyslanta->setPlainText(syyslanta);
  if (!nayta) return;
  show();
  paalimmaisena(chkPaalimmaisena->isChecked());
  raise();
}

void frmEdVuodenMuistiinpano::PaivitaMuistiinpano(const QString& muistiinpano) {
  txtMuistiinpano->setPlainText(muistiinpano);
}

}  // namespace ralvo
