// SPDX-License-Identifier: MIT
// frmMarjat: the fertilizer per application, the supplementary fertilizer,
// OK with its checks and store, and the companions.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cropforms/berries/MarjaPerustelut.h"
#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/companions/forms/frmHivenet.h"
#include "cropforms/companions/forms/frmNTarkennus.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/forms/KerranLannoitevalinta.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "frame/forms/Calculator.h"
#include "inputs/Siemen.h"
#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmMuistio.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/PlaceAside.h"
#include "records/forms/frmKasvinsuojelu.h"
#include "records/forms/frmPTase.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/LANNOITA_hivenet.h"
#include "rules/forms/RajoitaLan.h"

namespace ralvo {

// Runs the choices made through dialogs, for fertilizers, N refinement, trace elements and seed,
// and stores the plan on OK. A handler typically asks first, writes the answer into t_ or the
// window's own fields and ends in paivita; a cancelled choice takes its tick back in the state,
// and the repaint then clears it on screen. Clicks that arrive while the state is marked kiireinen
// or eiLasketa are dropped by the handlers that test those flags. OK_Click gathers the result into
// a separate record and replaces gMarjaSuunnitelma only when storing has succeeded. Applications
// are numbered from 1 in the calls, while the arrays count from 0.
void frmMarjat::chkLannoite_Click(int k, bool ruksi) {
  if (t_.ruudukko.kiireinen || t_.eiLasketa) return;
  if (ruksi)
    valitseKerranLannoite(k);
  else
    PoistaKerranLannoite(t_.ruudukko, MarjanLaskenta(t_), k);
  paivita();
}

// The list is built anew on each call from what the layout holds then, so a control added to
// sarakkeet is included without a change here. The widgets still belong to the window.
std::vector<const QWidget*> frmMarjat::valinnanLuvut() const {
  std::vector<const QWidget*> luvut = ruudukko->rivit();
  for (const QWidget* w : ui::partsOf(sarakkeet)) luvut.push_back(w);
  return luvut;
}

// Takes k as 1..3 and changes only the state; the repaint is left to chkLannoite_Click.
void frmMarjat::valitseKerranLannoite(int k) {
  tMarjaTila& t = t_;
  // The stored plan's supplementary fertilizer is given back to the stocks too.
  const auto talletetut = TalletetutPaikat(gMarjaSuunnitelma);
  const tKerranVastaus v = KysyKerranLannoite(this, KerranLannoitepyynto(t.ruudukko, k),
                                              QStringLiteral("Kaikkien ravinteiden tarve on 0?"),
                                              talletetut, valinnanLuvut());
  switch (v.tila) {
    case tKerranVastaus::Peru:
      // The click has already ticked the box on screen, so the tick is taken back in the state for
      // the repaint to clear. If the application's needs are all zero, the focus then goes to its
      // N box, where a need can be typed: for k = 2 that is maara[1][0].
      t.ruudukko.lannoiteRuksi[size_t(k - 1)] = false;
      if (KerranLannoitepyynto(t.ruudukko, k).askel == tKerranValinta::KaikkiNolla && isVisible() &&
          isActiveWindow())
        ruudukko->maara[size_t(k - 1)][0]->setFocus();
      return;
    case tKerranVastaus::IlmanLannoitetta:
      KertaIlmanLannoitetta(t.ruudukko, k);
      return;
    case tKerranVastaus::Valittu:
      MarjanLannoiteValittu(t, k, v.avain, v.kg);
      return;
  }
}

void frmMarjat::chkTaydennyslannoite_Click(bool ruksi) {
  tMarjaTila& t = t_;
  if (t.ruudukko.kiireinen || t.eiLasketa) return;
  // The dialog is opened only for a tick, so an empty answer has two meanings. After an untick the
  // fertilizer is removed; after a cancelled dialog only the new tick is withdrawn.
  const auto vastaus = ruksi ? KysyTaydennyslannoite(this, t.ruudukko) : std::nullopt;
  if (vastaus)
    MarjanTaydennysValittu(t, vastaus->kerta, vastaus->avain, vastaus->kg);
  else if (!ruksi)
    MarjanTaydennysPoistettu(t);
  else
    t.ruudukko.taydennysRuksi = false;
  paivita();
}

void frmMarjat::OK_Click() {
  tMarjaTila& t = t_;
  // Read before a message box opens, because that takes the activation away and isActiveWindow()
  // could no longer tell how things stood.
  const bool nakyva = isVisible() && isActiveWindow();
  if (!MarjakasviValittu(t.kasvi)) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    if (nakyva) cmbKasvit->setFocus();
    return;
  }
  if (MarjaltaPuuttuuLannoite(t)) {
    if (ui::question(QStringLiteral("Kaikille niille levityskerroille, joilla on ravinnetarve, ei "
                                    "ole valittu lannoitetta. Valitsetko puuttuvan "
                                    "lannoitteen?")) == ui::Yes)
      return;
    // Reached when the user chose to go on without the missing fertilizers. The applications
    // concerned are marked as having none, and this stays in the state even if a later question
    // stops the storing.
    PuuttuvatIlmanLannoitetta(t.ruudukko);
  }
  // An application with nothing to give stays as the user left it (" -"):
  // "Korjaa" shows it so again.
  paivita();
  for (const QString& kysymys :
       MarjanTallennuksenKysymykset(t.lblSaantiYht[0], t.lblTarveYht[0], gLannat.KokonaisN(),
                                    lukuTekstista(t.lblSeurVuodenP))) {
    // Yes means going back to correct the plan, so the first yes ends the handler with nothing
    // stored. Otherwise the next question follows.
    if (ui::askYes(kysymys, ui::Ask(ui::Icon::Warning).parent(this))) return;
  }
  // s refers to the shared record, while the writing goes to the separate uusi. When
  // TallennaFrmMarjat fails, the shared record is thus untouched and the window stays open. In
  // correction mode uusi starts as a copy, so fields not written here keep their values.
  tMarjaSuunnitelma& s = gMarjaSuunnitelma;
  // A new plan starts from an empty record, not from the one read last.
  tMarjaSuunnitelma uusi = gKorjaustila == 1 ? s : tMarjaSuunnitelma{};
  if (!TallennaFrmMarjat(t, muistilappu_, uusi)) {
    ui::warning(MuistilappuLiianPitka(gLannat));
    return;
  }
  TallennaHivenet(hivenet_, IkkunanHivenet(*this), uusi);
  uusi.sKasvinsuojelu = kasvinsuojelu_;
  // The record is complete before the window closes, so that it can be read as soon as sulje has
  // run.
  s = uusi;
  gLannoitteetMuuttuneet = -1;
  sulje(true);
}

void frmMarjat::cmdPerusteleLannoitus_Click() {
  if (!MarjakasviValittu(t_.kasvi)) {
    ui::information(QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu."));
    return;
  }
  // A scratch record is filled just to have the two explanation texts made. Only these are copied
  // to gMarjaSuunnitelma; the rest of the plan stays unstored until OK.
  tMarjaSuunnitelma s;
  TallennaFrmMarjat(t_, QString(), s);
  gMarjaSuunnitelma.txtEuSeliteN = s.txtEuSeliteN;
  gMarjaSuunnitelma.txtEuSeliteP = s.txtEuSeliteP;
  ui::information(s.txtEuSeliteN + QStringLiteral("\r") + s.txtEuSeliteP);
}

void frmMarjat::cmdTarkennaN_Click(int i) {
  const QString este = MarjanTarkennuksenEste(t_, i);
  if (!este.isEmpty()) {
    ui::information(este);
    return;
  }
  const tMarjanTarkennuskentat& nyt = t_.tarkennus[size_t(i)];
  // The state keeps these fields as text, while the dialog works on numbers, so they are converted
  // first. If it returns 0, labels and state stay as they were.
  std::int16_t tyyppi = text::cint(text::val(nyt.tyyppi));
  std::int16_t raja = text::cint(text::val(nyt.euNTarkennus));
  double analyysi = text::val(nyt.analyysi);
  if (frmNTarkennus::HaeTarkennusPuutarhakasveille(tyyppi, raja, analyysi, this) == 0) return;
  AsetaTarkennuskentat(tyyppi, raja, analyysi, lblTarkennuksenTyyppi[size_t(i)],
                       lblEuNtarkennus[size_t(i)], lblNtarkennus[size_t(i)], lblAnalyysi[size_t(i)],
                       lblNAnalyysinSelite[size_t(i)]);
  // The new label texts must reach the state before paivita, which would otherwise write the old
  // ones back. Mind the order: here the N refinement comes before the Eu one, whereas the call
  // above takes the Eu label first.
  MarjanTarkennusMuuttui(t_, i,
                         {lblTarkennuksenTyyppi[size_t(i)]->text(),
                          lblNtarkennus[size_t(i)]->text(), lblEuNtarkennus[size_t(i)]->text(),
                          lblAnalyysi[size_t(i)]->text(), lblNAnalyysinSelite[size_t(i)]->text()});
  paivita();
}

void frmMarjat::chkHivenet_Click(bool ruksi) {
  if (t_.eiLasketa) return;
  TraceFertilization oma = IkkunanHivenet(*this);
  bool kaytossa = ruksi;
  bool kaikki = true;
  // An application that isn't shown counts as settled. With applications 1 and 2 shown and only 1
  // ticked, kaikki becomes false and a tick brings up the question; an untick never does.
  for (int k = 0; k < 3; ++k)
    kaikki = kaikki && (!t_.ruudukko.kertaNakyy(k) || t_.ruudukko.lannoiteRuksi[size_t(k)]);
  if (kaytossa && !kaikki &&
      ui::question(QStringLiteral("Koska kaikkia lannoitetta ei ole valittu, niiden "
                                  "mahdollisesti sisältämiä hivenravinteita ei voida huomioida. "
                                  "Jatketaanko?")) != ui::Yes)
    kaytossa = false;
  if (kaytossa) {
    const auto valinta = frmHivenet::NaytaHivValinta(HaeHivenKasviryhma(MarjanKasviteksti(t_)),
                                                     ValittujenLannoitteidenHivenet(3),
                                                     LohkonHivenLeimat(), true, this);
    if (valinta) {
      SiirraHivenlannoitus(oma, *valinta);
      hivenTeksti_ = NaytaHivenlannoitus(oma);
    } else {
      kaytossa = false;
    }
  }
  // An untick, a refused question and a cancelled dialog all meet here, so amounts chosen earlier
  // are cleared in each case.
  if (!kaytossa) {
    hivenTeksti_ = QStringLiteral("-");
    NollaaHivenlannoitus(oma);
  }
  hivenet_ = kaytossa;
  AsetaIkkunanHivenet(*this, oma);
  t_.mdHiventenN = oma.mdHiventenN;
  t_.mdHiventenP = oma.mdHiventenP;
  t_.mdHiventenK = oma.mdHiventenK;
  // Comes after the three amounts are copied, because the supply is calculated from t_.
  ralvo::FRMLaskeRavinnesaanti(t_);
  paivita();
}

void frmMarjat::chkSiemen_Click(bool ruksi) {
  tMarjaTila& t = t_;
  if (t.eiLasketa) return;
  t.chkSiemen = ruksi;
  siemenTeksti_.clear();
  if (!ruksi) {
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  } else if (t.kasvi == 0) {
    ui::warning(QStringLiteral("Valitse ensin viljelykasvi"));
    if (isVisible()) cmbKasvit->setFocus();
    t.chkSiemen = false;
  } else {
    {
      // The inner braces end the hourglass before the seed form opens and waits for the user.
      ui::HourglassGuard tiimalasi;
      NollaaSiemensuunnitelma(gSiemenSuunnitelma);
      TaytaSiemenlomake(gLohko.Lohko.str(), gLohko.Pala, MarjanKasviteksti(t), gSiemenSuunnitelma);
    }
    NaytaSiemenlomake();
    // -1 is the value that accepts the seed form. On another value the tick is withdrawn and the
    // line stays empty.
    if (Siemen::miKumpiPainike == -1)
      siemenTeksti_ = MarjanSiemenRivi();
    else
      t.chkSiemen = false;
  }
  paivita();
}

void frmMarjat::kytkeSeuralaiset() {
  connect(cmdPerusteleLannoitus, &QPushButton::clicked, this,
          &frmMarjat::cmdPerusteleLannoitus_Click);
  connect(cmdMuistilappu, &QPushButton::clicked, this, [this] {
    if (t_.eiLasketa) return;
    muistilappu_ = frmMuistio::MuokkaaMuistilappua(muistilappu_);
    paivita();
  });
  connect(cmdKasvinsuojelu, &QPushButton::clicked, this, [this] {
    // The dialog edits a copy, so a rejected edit leaves the stored text as it was.
    QString teksti = kasvinsuojelu_;
    if (frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti, this)) kasvinsuojelu_ = teksti;
    paivita();
  });
  connect(chkHivenet, &QCheckBox::clicked, this, &frmMarjat::chkHivenet_Click);
  connect(chkSiemen, &QCheckBox::clicked, this, &frmMarjat::chkSiemen_Click);
  connect(cmdNaytteet, &QPushButton::clicked, this, [this] {
    if (gLohko.keyLohko != 0) NaytaLohkonNaytteet(this);
  });
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuNaytteet")))
    connect(a, &QAction::triggered, this, [this] {
      frmNayte nayte(this);
      nayte.SelaaNaytteita(&gLohkonNaytteet, gLohko.Lohko.str());
    });
  connect(cmdHistoria, &QPushButton::clicked, this, [] {
    const auto& avaa = suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna;
    if (gLohko.keyLohko == 0 || !avaa) return;
    avaa(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
  });
  // Decided once, while the window is being made, so this hook has to be set before then. The
  // click still tests it, along with the field's key.
  cmdHistoria->setEnabled(bool(suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna));
  connect(cmdPtaseet, &QPushButton::clicked, this,
          [this] { frmPTase::NaytaTasetiedot(gLohko.perLohTunnus, this); });
  connect(cmdOmaNPK, &QPushButton::clicked, this, [this] {
    if (!kytkennat().omaNPK) return;
    kytkennat().omaNPK(this);
    // The hook reports nothing back, so the reductions and then the total need are recalculated
    // whether or not the dialog changed something.
    LaskeMarjanVahennyksetKerrasta(t_, 0);
    ralvo::FRMLaskeTarveYhteensa(t_);
    paivita();
  });
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuNPK")))
    connect(a, &QAction::triggered, this, [this] { RajoitaLan::Nayta(this); });
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuLaskin")))
    connect(a, &QAction::triggered, this, [this] { Calculator::nayta(this); });
}

}  // namespace ralvo
