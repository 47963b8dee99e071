// SPDX-License-Identifier: MIT
// frmNurmet: the companions with their dialogs (seed, trace elements,
// samples, rotation, P balances, plant protection, memo, justification) and
// the window's menus.
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "cropforms/companions/forms/frmHivenet.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ohje.h"
#include "inputs/Siemen.h"
#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmMuistio.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "records/forms/frmKasvinsuojelu.h"
#include "records/forms/frmPTase.h"
#include "rules/LANNOITA_hivenet.h"
#include "rules/forms/RajoitaLan.h"

namespace ralvo {

// Builds and connects the companion controls and menus of the window, and runs the dialogs behind
// them. luoSeuralaiset must come before kytkeSeuralaiset, which connects the widgets it creates.
// Handlers that change the plan follow one pattern: leave at once if eiLasketa is set, let a
// dialog work on a copy or on the shared seed plan, write the outcome to t_, and call paivita to
// show it. The sample, rotation and P balance handlers only open other views, with the parcel
// taken from gLohko.
void frmNurmet::luoSeuralaiset(QVBoxLayout* juuri, QMenuBar* valikot) {
  const auto valikko = [this, valikot](const char* nimi, const char* otsikko) {
    // The action sits directly on the menu bar with no submenu, so one click on the title triggers
    // it.
    QAction* a = valikot->addAction(QString::fromUtf8(otsikko));
    a->setObjectName(QLatin1String(nimi));
    return a;
  };
  mnuNPK = valikko("mnuNPK", "&Lannoitteet");
  mnuNaytteet = valikko("mnuNaytteet", "&Viljavuusnäytteet");
  mnuLaskin = valikko("mnuLaskin", "La&skin");
  mnuOhje = valikko("mnuOhje", "&Ohje");

  // The check box and label pointers are passed by reference, so the lambda fills the window's own
  // members while it returns the row for the layout. The label takes the spare width.
  const auto ruutu = [this](const char* nimi, const char* otsikko, QCheckBox*& ruutu,
                            QLabel*& seloste, const char* selosteNimi) {
    auto* rivi = new QHBoxLayout;
    ruutu = new QCheckBox(QString::fromUtf8(otsikko), this);
    ruutu->setObjectName(QLatin1String(nimi));
    seloste = new QLabel(this);
    seloste->setObjectName(QLatin1String(selosteNimi));
    seloste->setTextFormat(Qt::PlainText);
    rivi->addWidget(ruutu);
    rivi->addWidget(seloste, 1);
    return rivi;
  };
  auto* siemenJaHivenet = new QHBoxLayout;
  siemenJaHivenet->addLayout(ruutu("chkSiemen", "Siemen  ", chkSiemen, lblSiemen, "lblSiemen"), 1);
  siemenJaHivenet->addLayout(ruutu("chkHivenet", "Hivenet", chkHivenet, lblHivenet, "lblHivenet"),
                             1);
  juuri->addLayout(siemenJaHivenet);

  const auto painike = [this](const char* nimi, const char* otsikko) {
    auto* b = new QPushButton(QString::fromUtf8(otsikko), this);
    b->setObjectName(QLatin1String(nimi));
    return b;
  };
  auto* seuralaiset = new QHBoxLayout;
  cmdMallit = painike("cmdMallit", "Mallit");
  cmdNaytteet = painike("cmdNaytteet", "Näytteet");
  cmdHistoria = painike("cmdHistoria", "Historia");
  cmdPTasehistoria = painike("cmdPTasehistoria", "P- taseet");
  cmdPerusteleLannoitus = painike("cmdPerusteleLannoitus", "Perustele");
  cmdMuistilappu = painike("cmdMuistilappu", "Muistilappu");
  txtMuistilappuOn = new QLabel(QStringLiteral("*"), this);
  txtMuistilappuOn->setObjectName(QStringLiteral("txtMuistilappuOn"));
  cmdKasvinsuojelu = painike("cmdKasvinsuojelu", "Kasvinsuojelu");
  lblKasvinsuojelu = new QLabel(this);
  lblKasvinsuojelu->setObjectName(QStringLiteral("lblKasvinsuojelu"));
  lblKasvinsuojelu->setTextFormat(Qt::PlainText);
  for (QWidget* w : std::initializer_list<QWidget*>{
           cmdMallit, cmdNaytteet, cmdHistoria, cmdPTasehistoria, cmdPerusteleLannoitus,
           cmdMuistilappu, txtMuistilappuOn, cmdKasvinsuojelu})
    seuralaiset->addWidget(w);
  seuralaiset->addWidget(lblKasvinsuojelu, 1);
  juuri->addLayout(seuralaiset);
}

void frmNurmet::kytkeSeuralaiset() {
  // The clicked signal comes from the user only; setChecked does not send it. Updating a box from
  // the state therefore does not open its dialog again.
  connect(chkSiemen, &QCheckBox::clicked, this, &frmNurmet::chkSiemen_Click);
  connect(chkHivenet, &QCheckBox::clicked, this, &frmNurmet::chkHivenet_Click);
  connect(cmdNaytteet, &QPushButton::clicked, this, &frmNurmet::cmdNaytteet_Click);
  connect(mnuNaytteet, &QAction::triggered, this, &frmNurmet::mnuNaytteet_Click);
  connect(cmdHistoria, &QPushButton::clicked, this, &frmNurmet::cmdHistoria_Click);
  connect(cmdPTasehistoria, &QPushButton::clicked, this, &frmNurmet::cmdPTasehistoria_Click);
  connect(mnuNPK, &QAction::triggered, this, [this] { RajoitaLan::Nayta(this); });
  connect(mnuLaskin, &QAction::triggered, this, [this] { Calculator::nayta(this); });
  connect(mnuOhje, &QAction::triggered, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdPerusteleLannoitus, &QPushButton::clicked, this,
          &frmNurmet::cmdPerusteleLannoitus_Click);
  connect(cmdMuistilappu, &QPushButton::clicked, this, [this] {
    if (t_.eiLasketa) return;
    muistilappu_ = frmMuistio::MuokkaaMuistilappua(muistilappu_);
    paivita();
  });
  connect(cmdKasvinsuojelu, &QPushButton::clicked, this, [this] {
    // The dialog edits a copy, and the state takes the new text only when the call returns true.
    QString teksti = t_.lblKasvinsuojelu;
    if (frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti, this)) t_.lblKasvinsuojelu = teksti;
    paivita();
  });
}

void frmNurmet::chkSiemen_Click(bool ruksi) {
  tNurmiTila& t = t_;
  if (t.eiLasketa) return;
  // Shared by the ways out that leave the parcel without seed: an unticked box, no crop chosen,
  // and a form not accepted. It also unticks the box the user has just ticked, as paivita shows
  // the state again.
  const auto ilman = [this, &t] {
    t.chkSiemen = false;
    t.lblSiemen.clear();
    paivita();
  };
  if (!ruksi) {
    // Unticking empties the shared seed plan as well; clearing only the box and its text would
    // leave the old seed in gSiemenSuunnitelma.
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
    ilman();
    return;
  }
  if (t.kasvi == 0) {
    ui::warning(QStringLiteral("Valitse ensin viljelykasvi"));
    if (isVisible() && isActiveWindow()) lstKasvi->setFocus();
    ilman();
    return;
  }
  // No previous parcel's seed plan here: each ley is sown for its own.
  {
    // The guard lives only in this block, so the hourglass is gone before the form opens and waits
    // for the user.
    ui::HourglassGuard tiimalasi;
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
    TaytaSiemenlomake(gLohko.Lohko.str(), gLohko.Pala, t.kasviNimi, gSiemenSuunnitelma);
  }
  NaytaSiemenlomake();
  // The form reports its closing button in a static member, and only -1 counts as accepted.
  if (Siemen::miKumpiPainike != -1) {
    ilman();
    return;
  }
  t.chkSiemen = true;
  t.lblSiemen = NurmenSiemenTeksti(gSiemenSuunnitelma);
  paivita();
}

void frmNurmet::chkHivenet_Click(bool ruksi) {
  tNurmiTila& t = t_;
  if (t.eiLasketa) return;
  // A working copy of the window's trace elements. It goes back through AsetaIkkunanHivenet near
  // the end, so each early return leaves the earlier values untouched.
  TraceFertilization oma = IkkunanHivenet(*this);
  bool kaytossa = ruksi;
  // Asked only when the box is being ticked; unticking goes straight to clearing the copy. Any
  // answer but Yes takes the tick back.
  if (kaytossa && NurmenHivenetKysytaan(t) &&
      ui::question(QStringLiteral("Koska kaikkia lannoitetta ei ole valittu, niiden "
                                  "mahdollisesti sisältämiä hivenravinteita ei voida huomioida. "
                                  "Jatketaanko?")) != ui::Yes) {
    t.chkHivenet = false;
    paivita();
    return;
  }
  if (kaytossa) {
    const auto valinta =
        frmHivenet::NaytaHivValinta(HaeHivenKasviryhma(t.kasviNimi), NurmenLannoitteidenHivenet(),
                                    LohkonHivenLeimat(), true, this);
    // An empty result means that the dialog gave no choice. Only the tick is undone here, since
    // the copy has not been changed yet.
    if (!valinta) {
      t.chkHivenet = false;
      paivita();
      return;
    }
    SiirraHivenlannoitus(oma, *valinta);
  } else {
    NollaaHivenlannoitus(oma);
  }
  AsetaIkkunanHivenet(*this, oma);
  // Runs for both ticking and unticking, after the window holds the new values, so that the state
  // t_ follows them before paivita.
  NurmenHivenetMuuttui(t, kaytossa, oma);
  paivita();
}

void frmNurmet::cmdNaytteet_Click() {
  if (gLohko.keyLohko != 0) NaytaLohkonNaytteet(this);
}

void frmNurmet::mnuNaytteet_Click() {
  frmNayte selain(this);
  selain.SelaaNaytteita(&gLohkonNaytteet, gLohko.Lohko.str());
}

void frmNurmet::cmdHistoria_Click() {
  const auto& avaa = suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna;
  // The rotation window is opened through a hook that may be unset, and calling an empty
  // std::function would throw. Without a parcel or a hook the button does nothing.
  if (gLohko.keyLohko == 0 || !avaa) return;
  avaa(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
}

void frmNurmet::cmdPTasehistoria_Click() {
  frmPTase::NaytaTasetiedot(gLohko.perLohTunnus, this);
}

void frmNurmet::cmdPerusteleLannoitus_Click() {
  // The justification needs a crop, so with kasvi at 0 the user gets a message and nothing is
  // worked out.
  if (t_.kasvi <= 0) {
    ui::information(QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu."));
    return;
  }
  const tNurmenPerustelut p = KirjaaPerustelut(&MuodostaNurmenPerustelut, t_, gNurmiSuunnitelma);
  // Both texts go into one message, the n part first and the p part on a line of its own.
  ui::information(p.n + QStringLiteral("\r") + p.p);
}

}  // namespace ralvo
