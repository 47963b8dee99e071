// SPDX-License-Identifier: MIT
// The other-crops window's companions with their dialogs: N refinement,
// trace elements, seed, soil samples and the rotation.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "cropforms/companions/forms/frmHivenet.h"
#include "cropforms/companions/forms/frmNTarkennus.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/othercrops/MuutTila.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "frame/forms/Calculator.h"
#include "inputs/Siemen.h"
#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "records/forms/frmKasvinsuojelu.h"
#include "rules/LANNOITA_hivenet.h"
#include "rules/forms/RajoitaLan.h"

namespace ralvo {

namespace {

// Links the other-crops window to its companion dialogs and brings their results back into the
// window state t_. kytkeSeuralaiset wires the buttons, check boxes and menu entries once; each
// click then checks what the dialog needs, opens it and, if it is accepted, writes the result to
// t_, after which paivita() refreshes the window. The trace-element and seed handlers also untick
// their box when their dialog is left without a choice. The parcel gLohko and the seed plan
// gSiemenSuunnitelma are globals shared with the dialogs.
QString muunSiemenenRivi(const text::FixedText<40>& nimi, float kg) {
  return nimi.str().trimmed() + QStringLiteral(", ") + text::strShown(kg).trimmed() +
         QStringLiteral(" kg/ha");
}

}  // namespace

void frmMuut::kytkeSeuralaiset() {
  // The buttons are found by object name and used without a null check, so they must exist before
  // this runs. The menu actions are optional: a missing one is skipped.
  const auto painike = [this](const char* nimi) {
    return findChild<QPushButton*>(QLatin1String(nimi));
  };
  connect(painike("cmdTarkennaN"), &QPushButton::clicked, this, &frmMuut::cmdTarkennaN_Click);
  connect(chkHivenet, &QCheckBox::clicked, this, &frmMuut::chkHivenet_Click);
  connect(chkSiemen, &QCheckBox::clicked, this, &frmMuut::chkSiemen_Click);
  connect(painike("cmdNaytteet"), &QPushButton::clicked, this, &frmMuut::cmdNaytteet_Click);
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuNaytteet")))
    connect(a, &QAction::triggered, this, &frmMuut::mnuNaytteet_Click);
  QPushButton* historia = painike("cmdHistoria");
  connect(historia, &QPushButton::clicked, this, &frmMuut::cmdHistoria_Click);
  // The hook is read here once for the button's state, so it has to be set before the window is
  // wired; cmdHistoria_Click tests it again before calling it.
  historia->setEnabled(bool(suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna));
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuNPK")))
    connect(a, &QAction::triggered, this, [this] { RajoitaLan::Nayta(this); });
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuLaskin")))
    connect(a, &QAction::triggered, this, [this] { Calculator::nayta(this); });
  connect(painike("cmdKasvinsuojelu"), &QPushButton::clicked, this, [this] {
    // The dialog edits a copy, and the label text changes only when it reports an entry made.
    QString teksti = t_.lblKasvinsuojelu;
    if (frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti, this)) t_.lblKasvinsuojelu = teksti;
    paivita();
  });
}

void frmMuut::cmdTarkennaN_Click() {
  const QString este = MuunTarkennuksenEste(t_);
  if (!este.isEmpty()) {
    ui::information(este);
    return;
  }
  // Copies go to the dialog, so any answer but -1 returns with t_ as it was.
  std::int16_t tyyppi = std::int16_t(t_.tarkennuksenTyyppi);
  std::int16_t kg = std::int16_t(t_.lblEuNtarkennus);
  double analyysi = t_.analyysi;
  if (frmNTarkennus::HaeTarkennus(tyyppi, kg, analyysi, this) != -1) return;
  AsetaMuunNTarkennus(t_, tyyppi, kg, analyysi);
  paivita();
}

void frmMuut::chkHivenet_Click(bool ruksi) {
  tMuutTila& t = t_;
  if (t.eiLasketa || t.siivotaan) return;
  t.chkHivenet = ruksi;
  TraceFertilization oma = IkkunanHivenet(*this);
  // Holds whether the fertilization stays in use. Declining the question or leaving the dialog
  // turns it off, and both then take the same clearing path as unticking the box.
  bool kaytossa = ruksi;
  if (kaytossa && !t.chkLannoite &&
      ui::question(QStringLiteral("Koska lannoitetta ei ole valittu, sen mahdollisesti "
                                  "sisältämiä hivenravinteita ei voida huomioida. "
                                  "Jatketaanko?")) != ui::Yes)
    kaytossa = false;
  if (kaytossa) {
    const auto valinta = frmHivenet::NaytaHivValinta(HaeHivenKasviryhma(MuunKasvinNimi(t.kasvi)),
                                                     ValittujenLannoitteidenHivenet(2),
                                                     LohkonHivenLeimat(), true, this);
    if (valinta) {
      SiirraHivenlannoitus(oma, *valinta);
      t.lblHivenet = NaytaHivenlannoitus(oma);
    } else {
      kaytossa = false;
    }
  }
  if (!kaytossa) {
    t.lblHivenet = QStringLiteral("-");
    NollaaHivenlannoitus(oma);
  }
  t.chkHivenet = kaytossa;
  AsetaIkkunanHivenet(*this, oma);
  // LaskeRavinnesaanti is given only t, so the N, P and K of the trace-element products must be in
  // it before the call, also after clearing.
  t.mdHiventenN = oma.mdHiventenN;
  t.mdHiventenP = oma.mdHiventenP;
  t.mdHiventenK = oma.mdHiventenK;
  LaskeRavinnesaanti(t);
  paivita();
}

void frmMuut::chkSiemen_Click(bool ruksi) {
  tMuutTila& t = t_;
  if (t.eiLasketa) return;
  t.chkSiemen = ruksi;
  if (!ruksi) {
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
    t.lblSiemen.clear();
    paivita();
    return;
  }
  if (t.kasvi == muutkasvi::Ei) {
    ui::warning(QStringLiteral("Valitse ensin viljelykasvi"));
    if (isVisible()) lstKasvi->setFocus();
    // The tick was already stored above; it is taken back so that paivita() does not show a seed
    // plan that was never made.
    t.chkSiemen = false;
    paivita();
    return;
  }
  const QString kasvi = lstKasvi->item(t.kasvi)->text();
  {
    // The guard has a block of its own so that the hourglass ends before the seed form opens.
    ui::HourglassGuard tiimalasi;
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
    TaytaSiemenlomake(gLohko.Lohko.str(), gLohko.Pala, kasvi, gSiemenSuunnitelma);
    // The plan accepted last in this window is offered again when the crop is the same. If it
    // cannot be applied, the form is filled afresh from the parcel and crop.
    if (edellinenSiemen_ && t.txtKasvilaji == edellinenSiemen_->sKasvi &&
        !AsetaEdellinenSiemensuunnitelma(*edellinenSiemen_, false))
      TaytaSiemenlomake(gLohko.Lohko.str(), gLohko.Pala, kasvi, gSiemenSuunnitelma);
  }
  NaytaSiemenlomake();
  // -1 is the accepting button; after any other the box and its text are cleared and the
  // remembered plan stays as it was.
  if (Siemen::miKumpiPainike != -1) {
    t.lblSiemen.clear();
    t.chkSiemen = false;
    paivita();
    return;
  }
  const tSiemenSuunnitelma& s = gSiemenSuunnitelma;
  t.lblSiemen = muunSiemenenRivi(s.lajike0, s.kgHa0);
  // A second variety is joined on only when it has a name, as in "A, 180 kg/ha / B, 40 kg/ha".
  if (!s.lajike1.str().trimmed().isEmpty())
    t.lblSiemen += QStringLiteral(" / ") + muunSiemenenRivi(s.lajike1, s.kgHa1);
  if (!edellinenSiemen_) edellinenSiemen_ = std::make_unique<tEdellinenSiemen>();
  // The assignment covers only the base part, so the crop name that the next click compares with
  // is stored separately below.
  static_cast<tSiemenSuunnitelma&>(*edellinenSiemen_) = s;
  edellinenSiemen_->sKasvi = t.txtKasvilaji;
  paivita();
}

void frmMuut::cmdNaytteet_Click() {
  if (gLohko.keyLohko != 0) NaytaLohkonNaytteet(this);
}

void frmMuut::mnuNaytteet_Click() {
  frmNayte nayte(this);
  nayte.SelaaNaytteita(&gLohkonNaytteet, gLohko.Lohko.str());
}

void frmMuut::cmdHistoria_Click() {
  const auto& avaa = suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna;
  // Without a parcel there is no rotation to open, and calling an empty std::function would throw.
  if (gLohko.keyLohko == 0 || !avaa) return;
  avaa(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
}

}  // namespace ralvo
