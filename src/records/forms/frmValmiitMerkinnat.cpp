// SPDX-License-Identifier: MIT
#include "records/forms/frmValmiitMerkinnat.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/Syyslannat.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "records/Satomerkinnat.h"

namespace ralvo {

// Runs a modal dialog that picks one care operation from a list and a date for it, and hands both
// back as text. The static entry builds the dialog on the stack, runs it, saves the date box to
// gSatomerkintojenMuisti and fills the out-parameters only when mbHyvaksytty is set. That flag
// turns true only in cmdOK_Click, after the row and date checks, so the entry may use
// currentItem() without a null test. On rejection both out-parameters keep their old values.
bool frmValmiitMerkinnat::ValmiitKasvinsuojelumerkinnat(QString& rsMerkinta, QString& rsPvm,
                                                        QWidget* omistaja) {
  frmValmiitMerkinnat ikkuna(omistaja);
  ikkuna.exec();
  // The date stays for the next use, accepted or not, as the hidden form kept it.
  gSatomerkintojenMuisti.valmiitPvm = ikkuna.txtPvm->text();
  if (!ikkuna.mbHyvaksytty) return false;
  rsMerkinta = ikkuna.lstValmiit->currentItem()->text();
  rsPvm = ikkuna.txtPvm->text();
  return true;
}

frmValmiitMerkinnat::frmValmiitMerkinnat(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmValmiitMerkinnat"));
  setWindowTitle(QStringLiteral("Valmiit merkinnät"));
  lstValmiit = new QListWidget(this);
  lstValmiit->setObjectName(QStringLiteral("lstValmiit"));
  lstValmiit->addItems(ValmiitHoitotoimet());
  // No row is preset, so Hyväksy asks for a deliberate choice.
  lstValmiit->setCurrentRow(-1);
  txtPvm = new QLineEdit(gSatomerkintojenMuisti.valmiitPvm, this);
  txtPvm->setObjectName(QStringLiteral("txtPvm"));
  txtPvm->setMaxLength(10);
  // A comma typed in the date box arrives as a period: "1,5," becomes "1.5.".
  ui::installKeyFilter(txtPvm,
                       [](const ui::FieldState&, int key) { return key == ',' ? int('.') : key; });
  cmbPvm = new QComboBox(this);
  cmbPvm->setObjectName(QStringLiteral("cmbPvm"));
  cmbPvm->addItems({QStringLiteral("tänään"), QStringLiteral("eilen"),
                    QStringLiteral("toissapäivänä"), QStringLiteral("-3 päivää"),
                    QStringLiteral("-4 päivää"), QStringLiteral("-5 päivää"),
                    QStringLiteral("-6 päivää"), QStringLiteral("-7 päivää")});
  cmbPvm->setCurrentIndex(-1);
  connect(cmbPvm, &QComboBox::activated, this, [this](int n) {
    // The row index is the day count passed on: "tänään" is 0, "eilen" 1 and "-7 päivää" 7, so the
    // order of the items matters.
    if (n >= 0) txtPvm->setText(paivamaaraTaaksepain(QDate::currentDate(), n));
  });
  auto* ok = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  auto* hylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  connect(hylkaa, &QPushButton::clicked, this, [this] {
    mbHyvaksytty = false;
    reject();
  });
  auto* pvm = new QHBoxLayout;
  pvm->addWidget(new QLabel(QStringLiteral("Pvm."), this));
  pvm->addWidget(txtPvm);
  pvm->addWidget(cmbPvm);
  auto* napit = new QHBoxLayout;
  napit->addStretch();
  napit->addWidget(ok);
  napit->addWidget(hylkaa);
  auto* v = new QVBoxLayout(this);
  v->addWidget(lstValmiit);
  v->addLayout(pvm);
  v->addLayout(napit);
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

void frmValmiitMerkinnat::cmdOK_Click() {
  // A list can have a current item that is not selected, so both are tested.
  if (!lstValmiit->currentItem() || !lstValmiit->currentItem()->isSelected()) {
    ui::information(QStringLiteral("Valitse listasta haluamasi rivi"));
    return;
  }
  const QString pvm = txtPvm->text();
  // An empty date is accepted and reaches the caller as an empty string.
  if (!pvm.isEmpty() && !OnkoPaivamaara(pvm)) {
    ui::information(QStringLiteral("Anna kunnollinen päivämäärä"));
    return;
  }
  mbHyvaksytty = true;
  accept();
}

}  // namespace ralvo
