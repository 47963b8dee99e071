// SPDX-License-Identifier: MIT
// The dialog for a map text's wording.
#include "map/forms/frmTeksti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "map/basKartta_tekstit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/GuardedDialog.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

// Asks the user for a map text's wording in a small modal dialog and limits what can be typed.
// rajaaKarttateksti() puts the length and character limits on a line edit, and the constructor
// applies it to the dialog's own field. PyydaTeksti() is the way in: it fills the dialog, runs it
// and copies the text out on acceptance. The accept button goes through cmdHyvaksy_Click(), so an
// empty text cannot be accepted with it.
void rajaaKarttateksti(QLineEdit* kentta, int maxPituus) {
  kentta->setMaxLength(maxPituus);
  ui::installKeyFilter(kentta, [maxPituus](const ui::FieldState& f, int key) {
    // Key 8 is backspace; without this exception it would be tested as a character of the text and
    // could be refused.
    if (key != 8 && !KelpaakoKarttatekstiin(QChar(key))) {
      ui::beep();
      return 0;
    }
    return RajoitaPituus(f, key, maxPituus);
  });
}

frmTeksti::frmTeksti(QWidget* omistaja, int maxPituus) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTeksti"));
  annaOhjelmanKuvake(this);
  auto* paa = new QVBoxLayout(this);
  lblOpaste = new QLabel(this);
  lblOpaste->setObjectName(QStringLiteral("lblOpaste"));
  lblOpaste->setTextFormat(Qt::PlainText);
  paa->addWidget(lblOpaste);
  txtTeksti = new QLineEdit(this);
  txtTeksti->setObjectName(QStringLiteral("txtTeksti"));
  txtTeksti->setMinimumWidth(320);
  rajaaKarttateksti(txtTeksti, maxPituus);
  paa->addWidget(txtTeksti);
  auto* napit = new QHBoxLayout;
  QPushButton* hyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"));
  QPushButton* peruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"));
  hyvaksy->setDefault(true);
  connect(hyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
  napit->addWidget(hyvaksy);
  napit->addWidget(peruuta);
  paa->addLayout(napit);
}

void frmTeksti::cmdHyvaksy_Click() {
  // The trimmed text is written back before the test, so a field of mere spaces counts as empty.
  txtTeksti->setText(txtTeksti->text().trimmed());
  if (txtTeksti->text().isEmpty()) {
    // Yes: an empty text counts as a cancel.
    if (ui::askYes(QStringLiteral("Tekstiä ei ole, onko oikein? "),
                   ui::Ask(ui::Icon::None).defaultNo()))
      reject();
    // If the question is answered with no, the dialog stays open for another try.
    return;
  }
  accept();
}

bool frmTeksti::PyydaTeksti(QString& rsUusiTeksti, int viMaxLen, const QString& rvntOpaste,
                            const QString& rvntVanhaTeksti, const QString& rvntOtsikko,
                            QWidget* omistaja) {
  ui::GuardedDialog<frmTeksti> d(
      new frmTeksti(omistaja ? omistaja : Ohjelma::nykyinen(), viMaxLen));
  d->setWindowTitle(rvntOtsikko.isEmpty() ? ui::applicationTitle() : rvntOtsikko);
  d->lblOpaste->setText(rvntOpaste);
  // An old text longer than the limit is cut here, before it can be accepted.
  d->txtTeksti->setText(rvntVanhaTeksti);
  // Typing at once replaces the old wording.
  d->txtTeksti->selectAll();
  // Sized after the prompt and title are set, so that KeskitaLomake() works on the final size.
  d->adjustSize();
  KeskitaLomake(d.get());
  if (d.exec() != QDialog::Accepted) return false;
  // Reached on acceptance; after a cancel rsUusiTeksti keeps what the caller had in it.
  rsUusiTeksti = d->txtTeksti->text().trimmed().left(viMaxLen);
  return true;
}

}  // namespace ralvo
