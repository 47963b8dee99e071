// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmMuutaLohko.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "planwindow/forms/Viestit.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Edits a parcel's name, area and two identifiers in a modal dialog that can be used again, and
// writes to the caller's variables only after an accepted and real change. PerustietojenMuutos
// loads the fields, runs the dialog and compares the result with what it was given. Meanwhile
// hyvaksy keeps the dialog open until the fields are filled and the area is not zero. vastaus_
// carries the outcome out of exec: -1 for accepted, 0 otherwise.
constexpr int kAlanPituus = 7;
constexpr int kBackspace = 8;

QLineEdit* kentta(QWidget* vanhempi, const char* nimi) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(QLatin1String(nimi));
  return e;
}

}  // namespace

frmMuutaLohko::frmMuutaLohko(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmMuutaLohko"));
  setWindowTitle(QStringLiteral("Muuta tietoja"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

void frmMuutaLohko::luoOhjaimet() {
  txtLohkonNimi = kentta(this, "txtLohkonNimi");
  txtPala = kentta(this, "txtPala");
  txtPerLohkonTunnus = kentta(this, "txtPerLohkonTunnus");
  txtKasLohkonTunnus = kentta(this, "txtKasLohkonTunnus");
  // The plan file's columns: what does not fit would be cut when stored.
  txtLohkonNimi->setMaxLength(20);
  txtPerLohkonTunnus->setMaxLength(20);
  txtKasLohkonTunnus->setMaxLength(10);
  ui::installKeyFilter(txtPala, [this](const ui::FieldState& f, int key) {
    const int k = SalliDesimaaliluku(f, key);
    // SalliDesimaaliluku judges the key first, and its refusal stands. Backspace only shortens the
    // text and a selection gets replaced, so both pass in a full field. Otherwise the seventh
    // character is the last: with 1234567 in the field, another digit is refused.
    if (k == 0 || k == kBackspace || f.hasSelection() || f.text.size() < kAlanPituus) return k;
    ui::beep();
    varoitusLomakkeelle(this, QStringLiteral("Kentässä sallitaan enintään 7 merkkiä"));
    return 0;
  });
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdOK->setDefault(true);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdOK, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] {
    vastaus_ = 0;
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this); });

  auto* lomake = new QFormLayout;
  lomake->addRow(QStringLiteral("Lohkon nimi"), txtLohkonNimi);
  lomake->addRow(QStringLiteral("Lohkon pinta-ala"), txtPala);
  lomake->addRow(QStringLiteral("Peruslohkon tunnus"), txtPerLohkonTunnus);
  lomake->addRow(QStringLiteral("Kasvulohkon tunnus"), txtKasLohkonTunnus);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdOK);
  painikkeet->addWidget(Peruuta);
  painikkeet->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(lomake);
  asettelu->addLayout(painikkeet);
}

void frmMuutaLohko::hyvaksy() {
  // Stops at the first field that is empty or holds only spaces, so the user gets one warning
  // however many are missing.
  for (QLineEdit* e : {txtLohkonNimi, txtPala, txtPerLohkonTunnus, txtKasLohkonTunnus}) {
    if (e->text().trimmed().isEmpty()) {
      varoitusLomakkeelle(this, QStringLiteral("Anna tiedot kaikkiin tekstikenttiin"));
      return;
    }
  }
  // Catches an area that is filled in but reads as zero, such as 0. As in the loop above,
  // returning without accept() keeps the dialog open with its texts.
  if (text::valShown(txtPala->text()) == 0) {
    varoitusLomakkeelle(this, QStringLiteral("Anna pinta-ala."));
    return;
  }
  vastaus_ = -1;
  accept();
}

std::int16_t frmMuutaLohko::PerustietojenMuutos(QString& nimi, QString& perTunnus,
                                                QString& kasvuTunnus, float& ala) {
  // Spaces around the texts are trimmed here and again in the comparison below, so padding alone
  // never counts as a change.
  txtLohkonNimi->setText(nimi.trimmed());
  txtPerLohkonTunnus->setText(perTunnus.trimmed());
  txtKasLohkonTunnus->setText(kasvuTunnus.trimmed());
  // Shows at most three decimals: 1.23456 appears as 1.235. The shown text is kept, to tell later
  // whether the user touched the area.
  const QString naytettyAla = text::formatTrimmed(ala, QStringLiteral("0.###"));
  txtPala->setText(naytettyAla);
  // Set before each showing, so that Esc, which does not go through the button's handler, counts
  // as a rejection even after an earlier accepted use.
  vastaus_ = 0;
  exec();
  if (vastaus_ != -1) return 0;
  const QString uusiNimi = txtLohkonNimi->text().trimmed();
  const QString uusiPer = txtPerLohkonTunnus->text().trimmed();
  const QString uusiKasvu = txtKasLohkonTunnus->text().trimmed();
  // An area shown rounded and left as it was is no change.
  const bool alaSama = txtPala->text() == naytettyAla;
  // With 1.23456 shown as 1.235 and left alone, the full value is kept. Reading the field back
  // would give 1.235, which would lose decimals and pass for a change.
  const float uusiAla = alaSama ? ala : float(text::valShown(txtPala->text()));
  // Exact comparison of the floats works because an untouched area is ala itself, not a value read
  // back from text.
  if (uusiNimi == nimi.trimmed() && uusiPer == perTunnus.trimmed() &&
      uusiKasvu == kasvuTunnus.trimmed() && uusiAla == ala)
    return 0;
  // All four are written together, so a change in one field also stores the others without their
  // surrounding spaces.
  nimi = uusiNimi;
  perTunnus = uusiPer;
  kasvuTunnus = uusiKasvu;
  ala = uusiAla;
  return -1;
}

}  // namespace ralvo
