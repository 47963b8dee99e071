// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmMuistio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Edits or shows one note in a modal dialog that is built on the stack for each call, so no text
// or state carries over to the next. Muistiokentta holds the length limit by checking text on its
// way in, both typed and pasted. The two static functions load the note with setPlainText, which
// passes neither check, so a note that is already longer appears whole. For editing, hyvaksytty_
// decides after exec which text goes back to the caller.
void taynna() {
  ui::beep();
  ui::messageBox(QStringLiteral("Muistioon mahtuu enintään 250 merkkiä."));
}

// A note box that takes at most frmMuistio::kEnintaan characters, by key or
// by paste; Backspace and the editing keys always work.
class Muistiokentta : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Backspace has a character code below the space and Ctrl shortcuts carry a modifier, so
    // neither counts as a typed character.
    const bool merkki = !e->text().isEmpty() && e->text().at(0) >= u' ' &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Return's text is a control character too, so the line break, which also takes up room, is
    // recognised by its key.
    const bool rivinvaihto = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // At 249 characters one more key goes through and makes 250; the next is refused. A read-only
    // box is left out, so keys pressed there give no warning.
    if (!isReadOnly() && (merkki || rivinvaihto) && toPlainText().size() >= frmMuistio::kEnintaan) {
      taynna();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }
  void insertFromMimeData(const QMimeData* lahde) override {
    const int valittu = textCursor().selectedText().size();
    // The paste replaces the selection, so selected characters count as free room: 245 characters
    // with 10 of them selected leave 250 - 245 + 10 = 15.
    const int tilaa = frmMuistio::kEnintaan - int(toPlainText().size()) + valittu;
    QString t = lahde->text();
    if (t.size() > tilaa) {
      // The room is negative when a loaded note exceeds the limit, and left() with a negative
      // count would return the whole text; max turns it into 0.
      t = t.left(std::max(tilaa, 0));
      taynna();
    }
    if (!t.isEmpty()) insertPlainText(t);
  }
};

}  // namespace

frmMuistio::frmMuistio(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmMuistio"));
  setWindowTitle(QStringLiteral("Muistilappu"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmMuistio::luoOhjaimet() {
  txtText = new Muistiokentta(this);
  txtText->setObjectName(QStringLiteral("txtText"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdOK);
  painikkeet->addWidget(cmdPeruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(txtText);
  asettelu->addLayout(painikkeet);
  resize(twipsToPx(4800), twipsToPx(3000));
  // Both buttons must exist by now. hyvaksytty_ goes along because MuokkaaMuistilappua reads the
  // user's choice from it.
  kytkeHyvaksyJaPeruuta(this, cmdOK, cmdPeruuta, hyvaksytty_);
}

QString frmMuistio::MuokkaaMuistilappua(const QString& vanha) {
  ui::setHourglass();
  frmMuistio d(Ohjelma::nykyinen());
  d.txtText->setPlainText(vanha);
  KeskitaLomake(&d);
  // exec returns only when the dialog closes, so the hourglass has to go before it or it would
  // stay over the open dialog.
  ui::restorePointer();
  d.exec();
  return d.hyvaksytty_ ? d.txtText->toPlainText() : vanha;
}

void frmMuistio::NaytaMuistilappu(const QString& muistilappu) {
  frmMuistio d(Ohjelma::nykyinen());
  d.txtText->setReadOnly(true);
  // There is nothing to accept or reject in a note that is only shown, so one button is enough to
  // close it.
  d.cmdPeruuta->hide();
  d.cmdOK->setFixedWidth(twipsToPx(2700));
  d.txtText->setPlainText(muistilappu);
  KeskitaLomake(&d);
  d.exec();
}

}  // namespace ralvo
