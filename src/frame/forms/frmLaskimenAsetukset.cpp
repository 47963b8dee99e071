// SPDX-License-Identifier: MIT
#include "frame/forms/frmLaskimenAsetukset.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/RowCalculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"

namespace ralvo {

// Lets the user edit the shared gLaskimenSiirtotapa in a modal dialog. The constructor copies the
// settings into the tick boxes, and OK_Click copies them back and accepts, so a rejected dialog
// leaves the settings as they were. The dialog opens on every call: whether mbKysySiirtotapa
// allows asking is not tested here.
bool frmLaskimenAsetukset::KysySiirtotapa() {
  frmLaskimenAsetukset dialogi;
  dialogi.exec();
  return dialogi.hyvaksytty_;
}

frmLaskimenAsetukset::frmLaskimenAsetukset() {
  setObjectName(QStringLiteral("frmLaskimenAsetukset"));
  setWindowTitle(QStringLiteral("Pinta-ala laskimeen"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  const tLaskimenSiirtotapa& t = gLaskimenSiirtotapa;
  chkSiirraNimi->setChecked(t.mbSiirraNimi);
  chkSiirraKasvilaji->setChecked(t.mbSiirraKasvilaji);
  // The box says "do not ask" while the setting says "ask", so the value is turned both here and
  // in OK_Click. mbKysySiirtotapa true shows an empty box.
  chkAlaKysySeuraavallaKerralla->setChecked(!t.mbKysySiirtotapa);
  // The size is settled before KeskitaLomake places the window.
  adjustSize();
  KeskitaLomake(this);
}

void frmLaskimenAsetukset::luoOhjaimet() {
  auto* kehys = new QGroupBox(QStringLiteral(" Seliteteksit laskimeen?"), this);
  kehys->setObjectName(QStringLiteral("fraSelitteet"));
  // The boxes are children of the frame, and the layout made below only arranges them.
  const auto ruutu = [kehys](const char* nimi, const QString& teksti) {
    auto* c = new QCheckBox(teksti, kehys);
    c->setObjectName(QLatin1String(nimi));
    return c;
  };
  chkSiirraNimi = ruutu("chkSiirraNimi", QStringLiteral("  Siirrä selitteeksi lohkon nimi"));
  chkSiirraKasvilaji =
      ruutu("chkSiirraKasvilaji", QStringLiteral("  Siirrä selitteeksi kasvilaji"));
  chkAlaKysySeuraavallaKerralla =
      ruutu("chkAlaKysySeuraavallaKerralla", QStringLiteral("  Älä kysy seuraavalla kerralla"));
  auto* k = new QVBoxLayout(kehys);
  for (QCheckBox* c : {chkSiirraNimi, chkSiirraKasvilaji, chkAlaKysySeuraavallaKerralla})
    k->addWidget(c);

  auto* ok = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  ok->setDefault(true);
  auto* peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(ok);
  painikkeet->addWidget(peruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(kehys);
  asettelu->addLayout(painikkeet);

  connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
}

// All three settings are written before accept ends exec, so they are in force when KysySiirtotapa
// returns yes.
void frmLaskimenAsetukset::OK_Click() {
  tLaskimenSiirtotapa& t = gLaskimenSiirtotapa;
  t.mbSiirraNimi = chkSiirraNimi->isChecked();
  t.mbSiirraKasvilaji = chkSiirraKasvilaji->isChecked();
  t.mbKysySiirtotapa = !chkAlaKysySeuraavallaKerralla->isChecked();
  hyvaksytty_ = true;
  accept();
}

}  // namespace ralvo
