// SPDX-License-Identifier: MIT
#include "inputs/forms/frmSyksynLanta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/Syyslannat.h"
#include "plandb/tLantalaji.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {

// Asks for a manure spreading done after the harvest and hands it back as one text. The static
// call runs the dialog modally and writes to rsPaluuarvo only when something was saved, so
// cancelling leaves the caller's string as it was. Saving goes from cmdTallenna_Click, which
// checks the fields, to tallenna, which keeps the text and closes the dialog. A yes with an empty
// text means that no manure was spread, so callers must look at the return value as well as the
// text.
bool frmSyksynLanta::SyksynLanta(QString& rsPaluuarvo) {
  frmSyksynLanta ikkuna(Ohjelma::nykyinen());
  ikkuna.exec();
  if (!ikkuna.tallennettu()) return false;
  rsPaluuarvo = ikkuna.merkinta();
  return true;
}

frmSyksynLanta::frmSyksynLanta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmSyksynLanta"));
  setWindowTitle(QStringLiteral("Lannan levitys"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

void frmSyksynLanta::luoOhjaimet() {
  auto* selite = new QLabel(
      QStringLiteral("Lannan levitys satokauden jälkeen. Annetaan seuraavalle sadolle."), this);
  selite->setObjectName(QStringLiteral("lblSelite"));
  cmbLanta = new QComboBox(this);
  cmbLanta->setObjectName(QStringLiteral("cmbLanta"));
  cmbLanta->setEditable(true);
  // Typed text is not added to the list, which keeps the item numbers in step with gLantalajit.
  cmbLanta->setInsertPolicy(QComboBox::NoInsert);
  cmbLanta->addItem(QStringLiteral("Ei mitään"));
  // Starts from 1 because "Ei mitään" takes item 0. Item i is thus manure type i: a table of four
  // elements gives items 0 to 3, and its element 0 is not listed.
  for (std::size_t i = 1; i < gLantalajit.size(); ++i) cmbLanta->addItem(gLantalajit[i].nimi);
  cmbLanta->setMinimumWidth(twipsToPx(3000));
  txtMaara = new QLineEdit(this);
  txtMaara->setObjectName(QStringLiteral("txtMaara"));
  ui::installKeyFilter(txtMaara, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  valitseTullessa(txtMaara);
  cmbYksikko = new QComboBox(this);
  cmbYksikko->setObjectName(QStringLiteral("cmbYksikko"));
  cmbYksikko->addItems({QStringLiteral("m3/ha"), QStringLiteral("m3/lohko")});
  // No unit is chosen in advance, so the check in cmdTallenna_Click sees an empty text until the
  // user picks one.
  cmbYksikko->setCurrentIndex(-1);
  txtPvm = new QLineEdit(this);
  txtPvm->setObjectName(QStringLiteral("txtPvm"));
  valitseTullessa(txtPvm);
  // Editing the name while "Ei mitään" is chosen: no amount, no date.
  connect(cmbLanta, &QComboBox::currentTextChanged, this, [this] {
    if (cmbLanta->currentIndex() == 0) {
      txtMaara->clear();
      txtPvm->clear();
    }
  });

  cmdTallenna = uusiPainike(this, "cmdTallenna", QStringLiteral("Tallenna"), Painikekuva::OK);
  cmdHylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // Keeps the dialog from making this its default button by itself, so that Enter in a field does
  // not save a half-filled form.
  cmdTallenna->setAutoDefault(false);
  connect(cmdTallenna, &QPushButton::clicked, this, [this] { cmdTallenna_Click(); });
  connect(cmdHylkaa, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* ruudukko = new QGridLayout;
  ruudukko->addWidget(new QLabel(QStringLiteral("Lanta:"), this), 0, 0);
  ruudukko->addWidget(cmbLanta, 0, 1, 1, 3);
  ruudukko->addWidget(new QLabel(QStringLiteral("Määrä:"), this), 1, 0);
  ruudukko->addWidget(txtMaara, 1, 1);
  ruudukko->addWidget(cmbYksikko, 1, 2);
  ruudukko->addWidget(new QLabel(QStringLiteral("Päivämäärä:"), this), 2, 0);
  ruudukko->addWidget(txtPvm, 2, 1);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  for (QPushButton* p : {cmdTallenna, cmdHylkaa, cmdOhje}) painikkeet->addWidget(p);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(selite);
  asettelu->addLayout(ruudukko);
  asettelu->addLayout(painikkeet);
}

int frmSyksynLanta::valittuLanta() const {
  const int i = cmbLanta->currentIndex();
  // In an editable box the current index can still point at the last chosen item after the user
  // has typed over it. Comparing the texts detects this: choosing item 2 and then changing its
  // name gives -1, as does having no item chosen.
  return i >= 0 && cmbLanta->itemText(i) == cmbLanta->currentText() ? i : -1;
}

// Both members are set before accept ends the modal loop, because SyksynLanta reads them as soon
// as exec returns.
void frmSyksynLanta::tallenna(const QString& merkinta) {
  merkinta_ = merkinta;
  tallennettu_ = true;
  accept();
}

void frmSyksynLanta::cmdTallenna_Click() {
  const int lanta = valittuLanta();
  // The text matches no listed manure. The only thing that can be saved then is "no manure", and
  // the question defaults to no. A yes stores the same empty text as "Ei mitään"; a no leaves the
  // dialog open.
  if (lanta < 0) {
    if (ui::askYes(QStringLiteral("Tallennetaanko tieto: \"syksyllä ei ole levitetty lantaa\"?"),
                   ui::Ask().defaultNo().parent(this)))
      tallenna(QString());
    return;
  }
  if (lanta == 0) {
    tallenna(QString());
    return;
  }
  // The date is rewritten in the field first, so that the check, the user and the saved text all
  // see the same form.
  txtPvm->setText(PaivamaaranPisteet(txtPvm->text()));
  // Each missing item shows its message, moves the focus to the field concerned and returns with
  // the dialog still open. Only the Ei case goes on to saving.
  switch (TarkistaSyyslanta(txtMaara->text(), cmbYksikko->currentText(), txtPvm->text())) {
    case SyyslannanPuute::Maara:
      ui::information(QStringLiteral("Anna levitysmäärä"));
      txtMaara->setFocus();
      return;
    case SyyslannanPuute::Yksikko:
      ui::information(QStringLiteral("Valitse yksikkö levitymäärälle."));
      cmbYksikko->setFocus();
      return;
    case SyyslannanPuute::Paivamaara:
      ui::information(QStringLiteral("Anna levityspäivämäärä."));
      txtPvm->setFocus();
      return;
    case SyyslannanPuute::TodellinenPaivamaara:
      ui::information(QStringLiteral("Anna todellinen levityspäivämäärä."));
      txtPvm->setFocus();
      return;
    case SyyslannanPuute::Ei:
      break;
  }
  // The name can be taken from the edit field, since valittuLanta has already found it equal to
  // the chosen item's text.
  tallenna(SyyslantaTeksti(cmbLanta->currentText(), txtMaara->text(), cmbYksikko->currentText(),
                           txtPvm->text()));
}

}  // namespace ralvo
