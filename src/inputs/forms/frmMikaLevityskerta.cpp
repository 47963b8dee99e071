// SPDX-License-Identifier: MIT
#include "inputs/forms/frmMikaLevityskerta.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Asks with four radio buttons which spreading occasion a new manure entry belongs to. The static
// entry point gets the choices from levityskerrat, runs the dialog on the stack and returns the
// stored result, while OK translates the index of the checked button into an occasion number
// before accepting. Cancelling gives 0, which is not one of the occasion numbers.
frmMikaLevityskerta::frmMikaLevityskerta(QWidget* omistaja,
                                         const std::array<tLevityskerta, 4>& kerrat)
    : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmMikaLevityskerta"));
  setWindowTitle(QStringLiteral("Mille levityskerralle?"));
  annaOhjelmanKuvake(this);
  auto* koko = new QVBoxLayout(this);
  auto* ryhma = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(kerrat[size_t(i)].teksti, this);
    o->setObjectName(QStringLiteral("optLevityskerta_%1").arg(i));
    // An occasion that is not offered stays visible but disabled, so the button index keeps its
    // meaning for levityskertaValinnasta.
    o->setEnabled(kerrat[size_t(i)].kaytossa);
    ryhma->addButton(o, i);
    koko->addWidget(o);
    optLevityskerta_[size_t(i)] = o;
  }
  auto* ok = uusiPainike(this, "cmdOK", QStringLiteral("OK"), Painikekuva::OK);
  auto* peruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  ok->setDefault(true);
  // OK is not connected straight to accept, because the handler must be able to keep the dialog
  // open when nothing is chosen.
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addWidget(ok);
  painikkeet->addWidget(peruuta);
  koko->addLayout(painikkeet);
}

void frmMikaLevityskerta::cmdOK_Click() {
  for (int i = 0; i < 4; ++i) {
    QRadioButton* o = optLevityskerta_[size_t(i)];
    if (o->isEnabled() && o->isChecked()) {
      // The result is stored before accept ends the modal loop, since the caller reads it right
      // after exec returns.
      tulos_ = levityskertaValinnasta(i);
      QDialog::accept();
      return;
    }
  }
  ui::warning(QStringLiteral("Valitse levityskerta."));
}

std::int16_t frmMikaLevityskerta::MilleLannanlevityskerralle(std::int16_t suurinMahdollinen,
                                                             Suunnitteluikkuna ikkuna,
                                                             bool vbLisaaPerustamisenLevityskerta,
                                                             QWidget* omistaja) {
  frmMikaLevityskerta f(omistaja,
                        levityskerrat(suurinMahdollinen, ikkuna, vbLisaaPerustamisenLevityskerta));
  f.adjustSize();
  KeskitaLomake(&f);
  return f.exec() == QDialog::Accepted ? f.tulos_ : 0;
}

}  // namespace ralvo
