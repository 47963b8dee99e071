// SPDX-License-Identifier: MIT
#include "records/forms/frmSato.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "records/Satomerkinnat.h"

namespace ralvo {

// Runs the yield calculator modally and reports whether its figures were taken over. The method
// and unit weight remembered in gSatomerkintojenMuisti are filled in before the dialog opens and
// stored back only after acceptance. Inside, cmdLaske_Click fills the dialog's own two result
// boxes, and only cmdSiirra_Click writes to the caller's texts, through references. Cancelling
// therefore leaves both those texts and the remembered values as they were.
bool frmSato::LaskeSato(double vdLohkonAla, QString& rtxtHaSato, QString& rtxtLohkonSato,
                        QWidget* omistaja) {
  frmSato ikkuna(vdLohkonAla, rtxtHaSato, rtxtLohkonSato, omistaja);
  tSatomerkintojenMuisti& muisti = gSatomerkintojenMuisti;
  // A negative index means no method is remembered; the combo box then stays without a choice.
  if (muisti.miIlmoitustapa >= 0) ikkuna.cmbIlmoitustapa->setCurrentIndex(muisti.miIlmoitustapa);
  ikkuna.txtYksikkopaino->setText(muisti.msYksikkopaino);
  ikkuna.exec();
  if (ikkuna.mbHyvaksytty) {
    muisti.miIlmoitustapa = ikkuna.cmbIlmoitustapa->currentIndex();
    muisti.msYksikkopaino = ikkuna.txtYksikkopaino->text();
  }
  return ikkuna.mbHyvaksytty;
}

// haSato and lohkonSato are kept as references, not copies, so the caller's strings must outlive
// the dialog. LaskeSato ensures this by returning only after exec has ended.
frmSato::frmSato(double ala, QString& haSato, QString& lohkonSato, QWidget* omistaja)
    : QDialog(omistaja), mtxtHaSato(haSato), mtxtLohkonSato(lohkonSato), mdLohkonAla(ala) {
  setObjectName(QStringLiteral("frmSato"));
  setWindowTitle(QStringLiteral("Laske sato"));
  // The four number boxes share one setup, so the decimal filter and the selection on entry are
  // the same in each.
  const auto laatikko = [this](const char* nimi) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nimi));
    ui::installKeyFilter(
        e, [](const ui::FieldState& f, int key) { return SalliDesimaaliluku(f, key); });
    valitseTullessa(e);
    return e;
  };
  txtLkm = laatikko("txtLkm");
  txtYksikkopaino = laatikko("txtYksikkopaino");
  txtLohkolta = laatikko("txtLohkolta");
  txtHehtaarilta = laatikko("txtHehtaarilta");
  cmbIlmoitustapa = new QComboBox(this);
  cmbIlmoitustapa->setObjectName(QStringLiteral("cmbIlmoitustapa"));
  cmbIlmoitustapa->addItems({QStringLiteral("lohkolta"), QStringLiteral("hehtaarilta")});
  // Nothing is preselected, so cmdLaske_Click can notice that the method has not been chosen.
  cmbIlmoitustapa->setCurrentIndex(-1);

  auto* laske = uusiPainike(this, "cmdLaske", QStringLiteral("Laske"));
  connect(laske, &QPushButton::clicked, this, [this] { cmdLaske_Click(); });
  auto* siirra = uusiPainike(this, "cmdSiirra", QStringLiteral("Siirrä"), Painikekuva::OK);
  // Enter in a number box must not transfer the figures before the user has looked at them.
  siirra->setAutoDefault(false);
  connect(siirra, &QPushButton::clicked, this, [this] { cmdSiirra_Click(); });
  auto* hylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  connect(hylkaa, &QPushButton::clicked, this, [this] {
    // The flag is false from the start, so Esc or the window's close button gives the same result
    // as this button.
    mbHyvaksytty = false;
    reject();
  });

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Yksiköiden lkm (es. kuormaa, paalia)"), this), 0, 0);
  g->addWidget(txtLkm, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Yksikköpaino, es. kg/kuorma, paali"), this), 1, 0);
  g->addWidget(txtYksikkopaino, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Edellinen ilmoitettiin:"), this), 2, 0);
  g->addWidget(cmbIlmoitustapa, 2, 1);
  auto* sato = new QGroupBox(QStringLiteral("Sato "), this);
  auto* sg = new QGridLayout(sato);
  sg->addWidget(new QLabel(QStringLiteral("lohkolta"), sato), 0, 0);
  sg->addWidget(txtLohkolta, 0, 1);
  sg->addWidget(new QLabel(QStringLiteral("hehtaarilta"), sato), 1, 0);
  sg->addWidget(txtHehtaarilta, 1, 1);
  auto* napit = new QHBoxLayout;
  napit->addWidget(laske);
  napit->addStretch();
  napit->addWidget(siirra);
  napit->addWidget(hylkaa);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(sato);
  v->addLayout(napit);
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

// Works on the dialog's boxes only; the bookkeeping's texts do not change here. An Error from the
// calculation is shown, and the boxes keep their contents.
void frmSato::cmdLaske_Click() {
  try {
    const int tapa = cmbIlmoitustapa->currentIndex();
    // The index is the method itself: 0 is "lohkolta", 1 is "hehtaarilta", and -1 means no choice.
    if (tapa < 0) {
      ui::information(QStringLiteral("Valitse listasta kuinka sato ilmoitettiin"));
      return;
    }
    const tSatolaskelma t =
        laskeSatolaskurilla(tapa, txtLkm->text(), txtYksikkopaino->text(), mdLohkonAla);
    // Either result may be missing; its box then keeps what it held.
    if (t.lohkolta) txtLohkolta->setText(*t.lohkolta);
    if (t.hehtaarilta) txtHehtaarilta->setText(*t.hehtaarilta);
  } catch (const Error& e) {
    NaytaVirhe(windowTitle(), e);
  }
}

// Takes the figures from the result boxes, whether calculated or typed in. Both the size limit and
// the question come before the first assignment, so a refusal leaves the caller's texts untouched.
void frmSato::cmdSiirra_Click() {
  const QString ha = txtHehtaarilta->text();
  const QString lohko = txtLohkolta->text();
  // The limits themselves are allowed: 99999 per hectare passes, 100000 is stopped.
  if (LukuarvoTekstista(ha) > 99999 || LukuarvoTekstista(lohko) > 9999999) {
    ui::information(QStringLiteral("Luvut ovat liian suuria (ha > 99999, lohko > 9999999)."));
    return;
  }
  const auto tayttyy = [](const QString& t) { return !t.trimmed().isEmpty(); };
  // Compares like with like: a new parcel figure against the old parcel figure, a new hectare
  // figure against the old hectare one. Going from 4000 to 4500 per hectare asks first, while
  // filling two blank texts does not. Texts with only spaces count as blank.
  if (((tayttyy(lohko) && tayttyy(mtxtLohkonSato)) || (tayttyy(ha) && tayttyy(mtxtHaSato))) &&
      !ui::askYes(QStringLiteral("Kirjanpidossa on entienen merkintä. Poistetaanko se?")))
    return;
  // The bookkeeping keeps its figures with a point.
  mtxtHaSato = PilkkuPisteeksi(ha);
  mtxtLohkonSato = PilkkuPisteeksi(lohko);
  // LaskeSato reads this flag and not exec's result, so it has to be set before the dialog closes.
  mbHyvaksytty = true;
  accept();
}

}  // namespace ralvo
