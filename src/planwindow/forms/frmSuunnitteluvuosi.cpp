// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmSuunnitteluvuosi.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "planwindow/FarmDataRules.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

// Asks for the planning year in a modal dialog that cannot be cancelled: the button and every
// attempt to close it lead through hyvaksy. That method asks the user to confirm a year which
// vuosiVahvistettava picks out against the current one. KysyVuosi builds the dialog for one
// question, fills in a starting year and returns the field's text after exec.
frmSuunnitteluvuosi::frmSuunnitteluvuosi(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmSuunnitteluvuosi"));
  setWindowTitle(QStringLiteral("Suunnitteluvuosi"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmSuunnitteluvuosi::luoOhjaimet() {
  auto* kysymys = new QLabel(QStringLiteral("Mille vuodelle suun-\nnitelma laaditaan?"), this);
  kysymys->setObjectName(QStringLiteral("Label1"));
  kysymys->setWordWrap(true);
  txtVuosi = new QLineEdit(this);
  txtVuosi->setObjectName(QStringLiteral("txtVuosi"));
  ui::installKeyFilter(txtVuosi, [](const ui::FieldState& kentta, int key) {
    return RajoitaKokonaisluku(kentta, 4, key, 2050);
  });
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    if (hyvaksy()) accept();
  });
  auto* rivi = new QHBoxLayout;
  rivi->addWidget(txtVuosi);
  rivi->addWidget(cmdOK);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(kysymys);
  asettelu->addLayout(rivi);
  setMinimumWidth(twipsToPx(3000));
}

// True lets the dialog close. A year that needs no confirming passes without a question.
bool frmSuunnitteluvuosi::hyvaksy() {
  const int vuosi = int(text::val(txtVuosi->text()));
  if (!vuosiVahvistettava(vuosi, QDate::currentDate().year())) return true;
  if (ui::askYes(QStringLiteral("Onko antamasi suunnitteluvuosi oikein?"),
                 ui::Ask().defaultNo().parent(this)))
    return true;
  // After a No the old year is selected and focused, so typing replaces it at once.
  txtVuosi->selectAll();
  txtVuosi->setFocus();
  return false;
}

// QDialog brings Esc and the window's close button here. Without this override they would close
// the dialog past the check. When hyvaksy returns false nothing more is called, and the dialog
// stays open.
void frmSuunnitteluvuosi::reject() {
  if (hyvaksy()) accept();
}

QString frmSuunnitteluvuosi::KysyVuosi(const std::optional<QString>& vuosi) {
  ui::setHourglass();
  frmSuunnitteluvuosi d(Ohjelma::nykyinen());
  d.adjustSize();
  KeskitaLomake(&d);
  // The current year stands in only when no value is given; an empty string is a value and leaves
  // the field empty.
  d.txtVuosi->setText(vuosi.value_or(QString::number(QDate::currentDate().year())));
  d.txtVuosi->selectAll();
  ui::restorePointer();
  d.exec();
  // The result of exec is not needed, since the dialog ends only by accept. The text goes back as
  // it stands in the field, not as the number hyvaksy read from it.
  return d.txtVuosi->text();
}

}  // namespace ralvo
