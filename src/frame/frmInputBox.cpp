/*
 * Asks the user for one line of text. Vastaus makes the dialog, fills in the prompt and title,
 * runs it and returns the text. The button pressed is kept in painettu_, and that decides the
 * answer, not the result of exec().
 */
#include "frame/frmInputBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/Ohjelma.h"
#include "frame/Ohjelmatiedot.h"
#include "frame/PERUS.h"

namespace ralvo {

frmInputBox::frmInputBox(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmInputBox"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmInputBox::luoOhjaimet() {
  lblKehote = new QLabel(this);
  lblKehote->setObjectName(QStringLiteral("lblKehote"));
  lblKehote->setWordWrap(true);
  txtVastaus = new QLineEdit(this);
  txtVastaus->setObjectName(QStringLiteral("txtVastaus"));
  cmdHyvaksy = new QPushButton(QStringLiteral("Hyväksy"), this);
  cmdHyvaksy->setObjectName(QStringLiteral("cmdHyvaksy"));
  cmdHyvaksy->setDefault(true);
  asetaPainikkeenKuva(cmdHyvaksy, Painikekuva::OK);
  cmdPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
  cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
  asetaPainikkeenKuva(cmdPeruuta, Painikekuva::Hylkaa);

  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdHyvaksy);
  painikkeet->addWidget(cmdPeruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lblKehote);
  asettelu->addWidget(txtVastaus);
  asettelu->addLayout(painikkeet);
  setMinimumWidth(320);

  // One handler serves both buttons; b is captured by value, since the loop variable is gone by
  // the time of a click.
  for (QPushButton* b : {cmdHyvaksy, cmdPeruuta})
    connect(b, &QPushButton::clicked, this, [this, b] {
      painettu_ = b;
      hide();
      done(b == cmdHyvaksy ? Accepted : Rejected);
    });
}

QString frmInputBox::Vastaus(const QString& pKehote, const std::optional<QString>& pOtsikko) {
  frmInputBox laatikko(Ohjelma::nykyinen());
  laatikko.lblKehote->setText(pKehote);
  // Only a missing title brings in tuotenimi(); an empty one stays empty.
  laatikko.setWindowTitle(pOtsikko.value_or(tuotenimi()));
  laatikko.txtVastaus->clear();
  // Done after the prompt is set, so the size fits its text.
  laatikko.adjustSize();
  KeskitaLomake(&laatikko);
  laatikko.exec();
  // An empty result can mean either cancelling or an empty answer accepted.
  return laatikko.painettu_ == laatikko.cmdHyvaksy ? laatikko.txtVastaus->text() : QString();
}

}  // namespace ralvo
