// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/frmNTarkennus.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

frmNTarkennus::frmNTarkennus(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNTarkennus"));
  setWindowTitle(QStringLiteral("Typpilannoituksen tarkentaminen"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmNTarkennus::luoOhjaimet() {
  auto* kehys = new QGroupBox(this);
  auto* k = new QVBoxLayout(kehys);
  // The place of a text in this table is the refinement type itself: valittu() returns the index,
  // and hae() hands it back to the caller as tyyppi. Reordering the texts would change the meaning
  // of stored types.
  const char* tekstit[] = {
      "Lohkolla ei käytetä N- lannoituksen tarkentamista",
      "Tarkennus tehdään, ja N- analyysi on käytettävissä",
      "Tarkennus tehdään, mutta N-analyysi ei ole käytettävissä",
      // Two lines: an option button does not wrap its caption.
      "Tarkennus tehdään. Analyysi on käytettävissä vasta 1. lannoituskerran jälkeen ja siitä on\n"
      "vähennetty 20kg. Mahdollinen lisävähennys tehdään 2. lannoituksesta."};
  // The buttons share the parent kehys, which makes them exclude one another without a button
  // group.
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(tekstit[i]), kehys);
    o->setObjectName(QStringLiteral("optTarkennus_%1").arg(i));
    optTarkennus[size_t(i)] = o;
    k->addWidget(o);
  }
  // clicked is raised by the user and not by setChecked(), so when hae() preselects type 2 the
  // prefilled fields are not overwritten with -20. The text fields are created further down, which
  // is fine because the lambda looks them up when it runs.
  connect(optTarkennus[2], &QRadioButton::clicked, this, [this] {
    txtAnalyysi->clear();
    txtNvahennys->setText(QStringLiteral("-20"));
  });
  txtAnalyysi = new QLineEdit(this);
  txtAnalyysi->setObjectName(QStringLiteral("txtAnalyysi"));
  txtNvahennys = new QLineEdit(this);
  txtNvahennys->setObjectName(QStringLiteral("txtNvahennys"));
  for (QLineEdit* e : {txtAnalyysi, txtNvahennys}) ui::installKeyFilter(e, SalliDesimaaliluku);
  cmdLaske = uusiPainike(this, "cmdLaske", QStringLiteral("Laske"));
  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // Otherwise Enter in one of the number fields could press a button that the dialog had picked as
  // its default.
  for (QPushButton* p : {cmdLaske, OK, Peruuta, cmdOhje}) p->setAutoDefault(false);
  connect(cmdLaske, &QPushButton::clicked, this, [this] { cmdLaske_Click(); });
  connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = false;
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* kentat = new QHBoxLayout;
  kentat->addWidget(new QLabel(QStringLiteral("Analyysi kg/ha"), this));
  kentat->addWidget(txtAnalyysi);
  kentat->addWidget(new QLabel(QStringLiteral("Vähennettävä N- määrä kg/ha"), this));
  kentat->addWidget(txtNvahennys);
  kentat->addWidget(cmdLaske);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  for (QPushButton* p : {OK, Peruuta, cmdOhje}) painikkeet->addWidget(p);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(kehys);
  asettelu->addLayout(kentat);
  asettelu->addLayout(painikkeet);
}

int frmNTarkennus::valittu() const {
  for (int i = 0; i < 4; ++i)
    if (optTarkennus[size_t(i)]->isChecked()) return i;
  return -1;
}

// Works out the deduction from the chosen type and the analysis text. A message from the
// calculation is shown and leaves both fields as they were; otherwise only the deduction field is
// replaced. With no option chosen nothing happens.
void frmNTarkennus::cmdLaske_Click() {
  const int tyyppi = valittu();
  if (tyyppi < 0) return;
  const NTarkennusLaskettu r = laskeNTarkennus(tyyppi, txtAnalyysi->text());
  if (!r.viesti.isEmpty()) {
    ui::information(r.viesti);
    return;
  }
  txtNvahennys->setText(r.vahennys);
}

void frmNTarkennus::OK_Click() {
  const int tyyppi = valittu();
  if (tyyppi < 0) return;
  // The trimmed texts are written back to the fields because hae() reads them again after the
  // dialog has closed. It thus converts exactly what was checked here.
  txtAnalyysi->setText(txtAnalyysi->text().trimmed());
  txtNvahennys->setText(txtNvahennys->text().trimmed());
  // A returned message means the input was refused: it is shown and the dialog stays open for
  // correction. An empty optional lets the acceptance go on.
  if (const auto viesti = tarkistaNTarkennus(tyyppi, txtAnalyysi->text(), txtNvahennys->text())) {
    ui::information(*viesti);
    return;
  }
  hyvaksytty_ = true;
  accept();
}

// Common body of both entry functions. The reference arguments serve as the starting values and
// are written only after acceptance. The return value tells whether the refinement changed, not
// whether Hyväksy was pressed.
std::int16_t frmNTarkennus::hae(bool kaikki, std::int16_t& tyyppi, std::int16_t& kg,
                                double& analyysi, QWidget* omistaja) {
  frmNTarkennus d(omistaja);
  // With kaikki false, types 2 and 3 stay visible but cannot be picked.
  d.optTarkennus[2]->setEnabled(kaikki);
  d.optTarkennus[3]->setEnabled(kaikki);
  const NTarkennus ennen{tyyppi, kg, analyysi};
  // Without prefilled fields no option is selected, and then Laske and Hyväksy do nothing until
  // the user picks one. The type is used as an index into the four options, so a filled answer has
  // to go with a type of 0 to 3.
  if (const auto kentat = esitaytaNTarkennus(ennen)) {
    d.optTarkennus[size_t(tyyppi)]->setChecked(true);
    d.txtAnalyysi->setText(kentat->analyysi);
    d.txtNvahennys->setText(kentat->vahennys);
  }
  d.adjustSize();
  KeskitaLomake(&d);
  d.exec();
  // The flag is set in OK_Click alone, after the check has passed. Hylkää, Escape and the close
  // box all end here with the arguments untouched.
  if (!d.hyvaksytty_) return 0;
  // The closed dialog still exists until this function returns, so its fields can be read.
  // valittu() cannot be -1 here, since OK_Click does not accept without an option.
  const NTarkennus uusi =
      hyvaksyttyNTarkennus(d.valittu(), d.txtAnalyysi->text(), d.txtNvahennys->text());
  tyyppi = uusi.tyyppi;
  kg = uusi.kg;
  analyysi = uusi.analyysi;
  // Accepting the same type, amount and analysis as before gives 0, so the caller sees no change.
  return uusi == ennen ? 0 : -1;
}

std::int16_t frmNTarkennus::HaeTarkennus(std::int16_t& riTarkennuksenTyyppi,
                                         std::int16_t& riTarkennus, double& rdAnalyysi,
                                         QWidget* omistaja) {
  return hae(true, riTarkennuksenTyyppi, riTarkennus, rdAnalyysi, omistaja);
}

std::int16_t frmNTarkennus::HaeTarkennusPuutarhakasveille(std::int16_t& riTarkennuksenTyyppi,
                                                          std::int16_t& riTarkennus,
                                                          double& rdAnalyysi, QWidget* omistaja) {
  return hae(false, riTarkennuksenTyyppi, riTarkennus, rdAnalyysi, omistaja);
}

void AsetaTarkennuskentat(int riTarkennuksenTyyppi, int vdTarkennusKg, double vdAnalyysiKg,
                          QLabel* rlblTarkennuksenTyyppi, QLabel* rlblTarkennusKg_EU,
                          QLabel* rlblTarkennusKg, QLabel* rlblAnalyysi, QLabel* rlblSelite) {
  const NTarkennuksenTekstit t =
      tarkennuskenttienTekstit(riTarkennuksenTyyppi, vdTarkennusKg, vdAnalyysiKg);
  rlblSelite->setTextFormat(Qt::PlainText);
  // selite and seliteNakyvissa are optional, and an unset one leaves that property of the label as
  // it was. This differs from a set but false visibility, which hides the label.
  if (t.selite) rlblSelite->setText(*t.selite);
  if (t.seliteNakyvissa) rlblSelite->setVisible(*t.seliteNakyvissa);
  rlblTarkennuksenTyyppi->setText(t.tyyppi);
  // The same amount goes to both kg labels.
  rlblTarkennusKg_EU->setText(t.kg);
  rlblTarkennusKg->setText(t.kg);
  rlblAnalyysi->setText(t.analyysi);
}

}  // namespace ralvo
