// SPDX-License-Identifier: MIT
#include "frame/forms/frmInputBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/GuardedDialog.h"

namespace ralvo {

// Asks for one line of text in a modal box. Vastaus finds an owner window, fills in the prompt and
// the caption, runs the box and returns the field's text if hyvaksytty_ was set through
// kytkeHyvaksyJaPeruuta.
frmInputBox::frmInputBox(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmInputBox"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmInputBox::luoOhjaimet() {
  lblKehote = new QLabel(this);
  lblKehote->setObjectName(QStringLiteral("lblKehote"));
  lblKehote->setTextFormat(Qt::PlainText);
  lblKehote->setWordWrap(true);
  txtVastaus = new QLineEdit(this);
  txtVastaus->setObjectName(QStringLiteral("txtVastaus"));
  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdHyvaksy->setDefault(true);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);

  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdHyvaksy);
  painikkeet->addWidget(cmdPeruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lblKehote);
  asettelu->addWidget(txtVastaus);
  asettelu->addLayout(painikkeet);
  setMinimumWidth(320);

  kytkeHyvaksyJaPeruuta(this, cmdHyvaksy, cmdPeruuta, hyvaksytty_);
}

// An accepted empty field also gives an empty text, so a caller that tests for emptiness cannot
// tell it from a cancelled box.
QString frmInputBox::Vastaus(const QString& pKehote, const std::optional<QString>& pOtsikko) {
  // Over the window that waits for the answer, as a message box is.
  QWidget* omistaja = ui::boxOwner();
  if (!omistaja) omistaja = OmistajaIkkuna(nullptr);
  if (!omistaja) omistaja = Ohjelma::nykyinen();
  // Made with new, because a Qt parent deletes its children: if the owner goes while the box is
  // open, a box on the stack would be destroyed twice. The handle is tested after exec for the
  // same reason.
  ui::GuardedDialog<frmInputBox> laatikko(new frmInputBox(omistaja));
  laatikko->lblKehote->setText(pKehote);
  laatikko->setWindowTitle(pOtsikko.value_or(tuotenimi()));
  laatikko->txtVastaus->clear();
  // After the prompt is set and before KeskitaLomake, so that the placing works with the final
  // size.
  laatikko->adjustSize();
  KeskitaLomake(laatikko.get());
  laatikko.exec();
  // Gone with the window it was shown over: no answer.
  return laatikko && laatikko->hyvaksytty_ ? laatikko->txtVastaus->text() : QString();
}

}  // namespace ralvo
