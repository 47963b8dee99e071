// SPDX-License-Identifier: MIT
#include "cropforms/grassland/forms/frmNurmet.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "cropforms/companions/forms/frmNTarkennus.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/forms/HiljainenAsetus.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/frame/forms/Lamppu.h"
#include "cropforms/frame/forms/Suodattimet.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/ElidedCheckBox.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/ScrolledFrame.h"

namespace ralvo {
namespace {

// Puts the grassland planning state t_ on screen and carries the user's actions back into it. The
// constructor makes the controls, connects them and shows the state once; after that a handler
// typically changes t_ through a free function and calls paivita(), which writes the state to the
// controls again. The N refinement runs the other way: its labels are written first and then read
// back into t_. Since paivita() runs so often, the small setters skip text that has not changed or
// hold signals back, so that showing a value does not count as input.
void nurmiTeksti(QLabel* l, const QString& teksti) {
  if (l->text() != teksti) l->setText(teksti);
}

// A box with the focus keeps its text, so a refresh cannot overwrite what the user is still
// typing; the state's value reaches it at the next paivita() after the focus has left. Signals are
// held back because setText() would otherwise emit textChanged.
void nurmiLaatikko(QLineEdit* e, const QString& teksti) {
  if (e->text() == teksti || e->hasFocus()) return;
  const QSignalBlocker hiljaa(e);
  e->setText(teksti);
}

// Shows one option without its signals. Clearing matters when the state has no choice: with
// korjuukerrat 0 none of the three comparisons in paivita() holds, and the option still checked
// has to go off. The group's exclusivity is lifted for that one change and put back at once, so
// the user still gets one choice at a time.
void nurmiValinta(QRadioButton* r, bool valittu) {
  const QSignalBlocker hiljaa(r);
  // An exclusive group will not let code clear its last option.
  if (QButtonGroup* g = r->group(); g && !valittu && r->isChecked()) {
    g->setExclusive(false);
    r->setChecked(false);
    g->setExclusive(true);
  } else {
    r->setChecked(valittu);
  }
}

QLabel* lamppu(const QString& nimi, QWidget* vanhempi) {
  auto* l = new QLabel(vanhempi);
  l->setObjectName(nimi);
  l->setPixmap(LampunKuva());
  return l;
}

}  // namespace

// The order counts: kytkeOhjaimet() and paivita() dereference the controls that luoOhjaimet()
// makes, so they come after it.
frmNurmet::frmNurmet() : CropWindowShell(QStringLiteral("frmNurmet"), QStringLiteral("Nurmet")) {
  luoOhjaimet();
  kytkeOhjaimet();
  keskita();
  t_.valinta = false;
  paivita();
}

// Lays the window out from top to bottom under kehys. Most controls start with the window or a
// group box as parent; being placed in a layout under kehys moves them there, which is what makes
// them scroll. A control left out of the layouts stays a child of the window itself and has to be
// hidden by hand.
void frmNurmet::luoOhjaimet() {
  // The controls lie on a frame that scrolls on a screen too small for them;
  // OK and Peruuta stay below it.
  auto* paa = new QVBoxLayout(this);
  QMenuBar* valikot = luoAlueJaMaalaji(mnuAlue, &ralvo::mnuAlue_Click, mnuMaalajiryhma,
                                       &ralvo::mnuMaalajiryhma_Click);
  paa->setMenuBar(valikot);
  auto* kehys = new QWidget(this);
  auto* juuri = new QVBoxLayout(kehys);
  juuri->setContentsMargins(0, 0, 0, 0);

  auto* ylaosa = new QHBoxLayout;
  juuri->addLayout(ylaosa);
  auto* kasvit = new QVBoxLayout;
  kasvit->addWidget(new QLabel(QStringLiteral("Viljelykasvi"), this));
  lstKasvi = new QListWidget(this);
  lstKasvi->setObjectName(QStringLiteral("lstKasvi"));
  lstKasvi->addItems(gNurmikasvit);
  lstKasvi->setMinimumWidth(260);
  kasvit->addWidget(lstKasvi);
  imgKuvakkeet = new ViljavuusKuvarivi(this);
  kasvit->addWidget(imgKuvakkeet, 0, Qt::AlignLeft);
  ylaosa->addLayout(kasvit);

  auto* valinnat = new QGridLayout;
  ylaosa->addLayout(valinnat);
  // Makes a group box of exclusive options and puts the buttons into napit in the order of the
  // texts. That order is the meaning of the index in t_, so reordering the texts changes what a
  // choice stands for. napit needs a place for each text, as the indexing is not checked.
  const auto ryhma = [this](const QString& otsikko, const QStringList& tekstit,
                            auto& napit) -> QGroupBox* {
    auto* box = new QGroupBox(otsikko, this);
    auto* l = new QVBoxLayout(box);
    auto* g = new QButtonGroup(box);
    for (int i = 0; i < tekstit.size(); ++i) {
      auto* r = new QRadioButton(tekstit[i], box);
      napit[size_t(i)] = r;
      g->addButton(r, i);
      l->addWidget(r);
    }
    return box;
  };
  QGroupBox* muoto =
      ryhma(QStringLiteral("Tuotantomuoto"),
            {QStringLiteral("Säilörehu"), QStringLiteral("Laidun"), QStringLiteral("Kuivaheinä")},
            optTuotantomuoto);
  // The state keeps the harvest count and not the index: the button at index 1 reads 2, and
  // korjuukerrat is then 2.
  QGroupBox* korjuut =
      ryhma(QStringLiteral("Korjuukerrat"),
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, optKorjuukerrat);
  QGroupBox* ika = ryhma(QStringLiteral("Nurmen ikä"),
                         {QStringLiteral("1 v."), QStringLiteral("2 v. tai yli")}, optIka);
  auto* perust = new QGroupBox(QStringLiteral("Perustetaan uudelleen korjuun jälkeen"), this);
  auto* pl = new QVBoxLayout(perust);
  chkPerustaminen[0] = new QCheckBox(QStringLiteral("Kesällä "), perust);
  chkPerustaminen[1] = new QCheckBox(QStringLiteral("Syksyllä"), perust);
  pl->addWidget(chkPerustaminen[0]);
  pl->addWidget(chkPerustaminen[1]);
  valinnat->addWidget(muoto, 0, 0);
  valinnat->addWidget(korjuut, 0, 1);
  valinnat->addWidget(ika, 1, 0);
  valinnat->addWidget(perust, 1, 1);
  auto* vuosi = new QHBoxLayout;
  vuosi->addWidget(new QLabel(QStringLiteral("Perustamisvuosi  "), this));
  txtPerustamisvuosi = new QLineEdit(this);
  txtPerustamisvuosi->setObjectName(QStringLiteral("txtPerustamisvuosi"));
  txtPerustamisvuosi->setMaxLength(4);
  vuosi->addWidget(txtPerustamisvuosi);
  cmdVanhaPerustamisvuosi = new QPushButton(QStringLiteral("=vanha"), this);
  vuosi->addWidget(cmdVanhaPerustamisvuosi);
  valinnat->addLayout(vuosi, 2, 0, 1, 2);

  auto* tarkennus = new QGroupBox(QStringLiteral("N-lannoituksen tarkentaminen"), this);
  auto* tl = new QGridLayout(tarkennus);
  lblTarkennuksenTyyppi = new QLabel(QStringLiteral("0"), tarkennus);
  // This label and lblAnalyysi are never seen by the user. They exist because
  // AsetaTarkennuskentat() writes its results to labels, from which lueTarkennus() copies them
  // into t_.
  lblTarkennuksenTyyppi->hide();
  lblNtarkennus = new QLabel(QStringLiteral("0"), tarkennus);
  lblEuNtarkennus = new QLabel(QStringLiteral("0"), tarkennus);
  lblAnalyysi = new QLabel(QStringLiteral("0"), tarkennus);
  lblAnalyysi->hide();
  lblNAnalyysinSelite = new QLabel(tarkennus);
  cmdTarkennaN = new QPushButton(QStringLiteral("Tarkenna"), tarkennus);
  tl->addWidget(lblNAnalyysinSelite, 0, 0, 1, 3);
  tl->addWidget(lblNtarkennus, 1, 0);
  tl->addWidget(lblEuNtarkennus, 1, 1);
  tl->addWidget(cmdTarkennaN, 1, 2);
  valinnat->addWidget(tarkennus, 3, 0, 1, 2);

  ruudukko = new KolmenKerranRuudukkoNakyma(tRuudukonAsetukset{}, this);
  juuri->addWidget(ruudukko);
  auto* taydennys = new QHBoxLayout;
  // The supplementary fertilizer's caption is cut to a fixed room.
  chkTaydennyslannoite = new ui::ElidedCheckBox(32, this);
  chkTaydennyslannoite->setObjectName(QStringLiteral("chkTaydennyslannoite"));
  taydennys->addWidget(chkTaydennyslannoite);
  taydennys->addWidget(new QLabel(QStringLiteral("Täydennyslannoite lannoituskerralle"), this));
  lblTaydennysKerta = new QLabel(QStringLiteral("-"), this);
  taydennys->addWidget(lblTaydennysKerta);
  taydennys->addStretch();
  juuri->addLayout(taydennys);

  // Column 0 holds the captions, 1 to 3 N, P and K, 4 and 5 the support rule's N and P, 6 the
  // lamps and 7 the K=0 box. The loops below therefore place nutrient n at 1 + n on the
  // recommendation side and at 4 + n on the support side.
  sarakkeet = new QGridLayout;
  juuri->addLayout(sarakkeet);
  const QStringList ravinteet{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("K"),
                              QStringLiteral("ymp. N"), QStringLiteral("ymp. P")};
  for (int i = 0; i < ravinteet.size(); ++i) {
    auto* otsake = new QHBoxLayout;
    otsake->addWidget(new QLabel(ravinteet[i], this));
    // The P and K needs are explained sample by sample.
    if (i == 1 || i == 2) {
      // The shift by one gives 0 for P and 1 for K, the numbering NurmenPerustelu() takes.
      imgKysymysmerkki[size_t(i - 1)] = luoKysymysmerkki(i - 1);
      otsake->addWidget(imgKysymysmerkki[size_t(i - 1)]);
    }
    otsake->addStretch();
    sarakkeet->addLayout(otsake, 0, 1 + i);
  }
  const auto rivi = [&](int r, const QString& otsikko) {
    sarakkeet->addWidget(new QLabel(otsikko, this), r, 0);
  };
  // Makes a figure label that reads 0 until the first paivita(). The object name carries the
  // nutrient's index, so the N need is lblTarveYht_0 and the K need lblTarveYht_2.
  const auto nimetty = [this](const QString& nimi) {
    auto* l = new QLabel(QStringLiteral("0"), this);
    l->setObjectName(nimi);
    return l;
  };
  rivi(1, QStringLiteral("Tarve yhteensä"));
  rivi(2, QStringLiteral("Ed.vuoden korjaus (alimäärä + , ylimäärä -)"));
  rivi(3, QStringLiteral("Lanta"));
  rivi(4, QStringLiteral("Saanti (lanta, lannoite, hivenet)"));
  rivi(5, QStringLiteral("Seuraavan vuoden korjauserät."));
  for (int n = 0; n < 3; ++n) {
    lblTarveYht[size_t(n)] = nimetty(QStringLiteral("lblTarveYht_%1").arg(n));
    txtEdVuodenKorjaus[size_t(n)] = kapeaLaatikko(QStringLiteral("txtEdVuodenKorjaus_%1").arg(n));
    lblLanta[size_t(n)] = nimetty(QStringLiteral("lblLanta_%1").arg(n));
    lblSaantiYht[size_t(n)] = nimetty(QStringLiteral("lblSaantiYht_%1").arg(n));
    sarakkeet->addWidget(lblTarveYht[size_t(n)], 1, 1 + n);
    sarakkeet->addWidget(lblSaantiYht[size_t(n)], 4, 1 + n);
  }
  // The recommendation side's N and P follow the support rule's.
  txtEdVuodenKorjaus[0]->hide();
  txtEdVuodenKorjaus[1]->hide();
  // These two are not put in any layout either; without hide() they would be drawn over the
  // window's top left corner.
  lblLanta[0]->hide();
  lblLanta[1]->hide();
  sarakkeet->addWidget(txtEdVuodenKorjaus[2], 2, 3);
  sarakkeet->addWidget(lblLanta[2], 3, 3);
  for (int n = 0; n < 2; ++n) {
    lblEuTarveYht[size_t(n)] = nimetty(QStringLiteral("lblEuTarveYht_%1").arg(n));
    txtEdVuodenEuKorjaus[size_t(n)] =
        kapeaLaatikko(QStringLiteral("txtEdVuodenEuKorjaus_%1").arg(n));
    lblYmpLanta[size_t(n)] = nimetty(QStringLiteral("lblYmpLanta_%1").arg(n));
    lblEuSaantiYht[size_t(n)] = nimetty(QStringLiteral("lblEuSaantiYht_%1").arg(n));
    sarakkeet->addWidget(lblEuTarveYht[size_t(n)], 1, 4 + n);
    sarakkeet->addWidget(txtEdVuodenEuKorjaus[size_t(n)], 2, 4 + n);
    sarakkeet->addWidget(lblYmpLanta[size_t(n)], 3, 4 + n);
    sarakkeet->addWidget(lblEuSaantiYht[size_t(n)], 4, 4 + n);
  }
  // The same three boxes whose focus eventFilter() follows; the two hidden ones take no typing and
  // need no filter.
  for (QLineEdit* e : {txtEdVuodenKorjaus[2], txtEdVuodenEuKorjaus[0], txtEdVuodenEuKorjaus[1]})
    ui::installKeyFilter(e, KorjauksenSuodatin(true));
  txtSeurVuodenN = kapeaLaatikko(QStringLiteral("txtSeurVuodenN"));
  txtSeurVuodenN->setReadOnly(true);
  txtSeurVuodenP = kapeaLaatikko(QStringLiteral("txtSeurVuodenP"));
  txtSeurVuodenP->setReadOnly(true);
  txtSeurVuodenK = kapeaLaatikko(QStringLiteral("txtSeurVuodenK"));
  ui::installKeyFilter(txtSeurVuodenK, KorjauksenSuodatin(false));
  sarakkeet->addWidget(txtSeurVuodenN, 5, 1);
  sarakkeet->addWidget(txtSeurVuodenP, 5, 2);
  sarakkeet->addWidget(txtSeurVuodenK, 5, 3);
  lblSeurVuodenEuN = nimetty(QStringLiteral("lblSeurVuodenEuN"));
  lblSeurVuodenEuP = nimetty(QStringLiteral("lblSeurVuodenEuP"));
  sarakkeet->addWidget(lblSeurVuodenEuN, 5, 4);
  sarakkeet->addWidget(lblSeurVuodenEuP, 5, 5);
  imgLamppuNSaanti = lamppu(QStringLiteral("imgLamppuNSaanti"), this);
  imgLamppuSeurVuodenP = lamppu(QStringLiteral("imgLamppuSeurVuodenP"), this);
  sarakkeet->addWidget(imgLamppuNSaanti, 4, 6);
  sarakkeet->addWidget(imgLamppuSeurVuodenP, 5, 6);
  // A QLabel has no clicked signal, so the lamps' mouse events are caught in eventFilter().
  for (QLabel* l : {imgLamppuNSaanti, imgLamppuSeurVuodenP}) l->installEventFilter(this);
  chkSiirtyvaKonNollaBox = new QCheckBox(QStringLiteral(" K=0"), this);
  chkSiirtyvaKonNollaBox->setObjectName(QStringLiteral("chkSiirtyvaKonNolla"));
  sarakkeet->addWidget(chkSiirtyvaKonNollaBox, 2, 7);

  auto* lanta = new QHBoxLayout;
  lblLantaselite = new QLabel(QStringLiteral("-"), this);
  // Several manures' names wrap instead of widening the window.
  lblLantaselite->setWordWrap(true);
  lanta->addWidget(lblLantaselite, 1);
  // The call comes before the loop because the loop dereferences the four button pointers, which
  // this method does not set itself.
  luoLantapainikkeet();
  for (QPushButton* b : {cmdLisaaLanta, cmdPoistaLanta, cmdNaytaLanta, cmdSyyslanta})
    lanta->addWidget(b);
  shaKorostaLanta = new QLabel(QStringLiteral("Syyslanta"), this);
  shaKorostaLanta->setStyleSheet(QStringLiteral("background: yellow"));
  shaKorostaLanta->hide();
  lanta->addWidget(shaKorostaLanta);
  juuri->addLayout(lanta);

  auto* poikkeus = new QHBoxLayout;
  chkKasviOnMonivuotinen = new QCheckBox(
      QStringLiteral("Kasvi on monivuot. nurmikasvi jolla on sallittu 20/30kg lannan P"), this);
  chkKasviOnMonivuotinen->setObjectName(QStringLiteral("chkKasviOnMonivuotinen"));
  chkSalli15kgLannanP = new QCheckBox(QStringLiteral(" Salli  lannan P-poikkeus"), this);
  chkSalli15kgLannanP->setObjectName(QStringLiteral("chkSalli15kgLannanP"));
  poikkeus->addWidget(chkKasviOnMonivuotinen);
  poikkeus->addWidget(chkSalli15kgLannanP);
  juuri->addLayout(poikkeus);
  luoSeuralaiset(juuri, valikot);
  auto* perustaso = new QHBoxLayout;
  // Unlike the other two lamps, this one is not switched by paivita(); it stands beside its fixed
  // text as the way to the help page.
  imgLamppuPerustaso = lamppu(QStringLiteral("imgLamppuPerustaso"), this);
  imgLamppuPerustaso->installEventFilter(this);
  lblPerustasonVaroitus = new QLabel(
      QStringLiteral("Jos suojaviljalle on annettu  P:n varastolannoitus, katso ohje (napsauta "
                     "lamppua)"),
      this);
  perustaso->addWidget(imgLamppuPerustaso);
  perustaso->addWidget(lblPerustasonVaroitus, 1);
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  Peruuta = new QPushButton(QStringLiteral("Peruuta"), this);
  Peruuta->setObjectName(QStringLiteral("Peruuta"));
  perustaso->addWidget(OK);
  perustaso->addWidget(Peruuta);
  // The stretch of 1 gives spare height to the scrolled frame, while the row with OK and Peruuta
  // takes just what it needs.
  paa->addWidget(new ui::WholeScrollArea(kehys, this), 1);
  paa->addLayout(perustaso);
}

// Listens to clicked, itemClicked and textEdited, which setChecked(), setCurrentRow() and
// setText() do not emit. paivita() can therefore rewrite the controls without starting a handler
// again. A new connection to toggled or textChanged would lose that protection wherever a control
// is written with its signals on.
void frmNurmet::kytkeOhjaimet() {
  connect(lstKasvi, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { lstKasvi_Click(lstKasvi->row(i)); });
  for (int i = 0; i < 3; ++i) {
    connect(optTuotantomuoto[size_t(i)], &QRadioButton::clicked, this, [this, i] {
      ralvo::optTuotantomuoto_Click(t_, i);
      paivita();
    });
    connect(optKorjuukerrat[size_t(i)], &QRadioButton::clicked, this, [this, i] {
      ralvo::optKorjuukerrat_Click(t_, i);
      paivita();
    });
  }
  for (int i = 0; i < 2; ++i) {
    connect(optIka[size_t(i)], &QRadioButton::clicked, this, [this, i] {
      ralvo::optIka_Click(t_, i);
      paivita();
    });
    connect(chkPerustaminen[size_t(i)], &QCheckBox::clicked, this, [this, i](bool ruksi) {
      ralvo::chkPerustaminen_Click(t_, i, ruksi);
      paivita();
    });
  }
  // The year goes into t_ at each keystroke and not on leaving the box, so the state is up to date
  // even while the box has the focus. No refresh follows, as the box already shows the text.
  connect(txtPerustamisvuosi, &QLineEdit::textEdited, this,
          [this](const QString& s) { t_.txtPerustamisvuosi = s; });
  connect(cmdVanhaPerustamisvuosi, &QPushButton::clicked, this,
          [this] { cmdVanhaPerustamisvuosi_Click(); });
  connect(cmdTarkennaN, &QPushButton::clicked, this, [this] { cmdTarkennaN_Click(); });
  kytkeLantapainikkeet();
  kytkeRuutu(chkSiirtyvaKonNollaBox, &ralvo::chkSiirtyvaKonNolla_Click);
  kytkeRuutu(chkSalli15kgLannanP, &ralvo::chkSalli15kgLannanP_Click);
  kytkeRuutu(chkKasviOnMonivuotinen, &ralvo::chkKasviOnMonivuotinen_Click);
  connect(chkTaydennyslannoite, &QCheckBox::clicked, this,
          [this](bool ruksi) { chkTaydennyslannoite_Click(ruksi); });
  kytkeOkJaPeruuta();
  connect(cmdMallit, &QPushButton::clicked, this, [this] {
    // With no hook set the click comes down to a refresh; paivita() keeps the button disabled in
    // that case.
    if (kytkennat().mallit) kytkennat().mallit(*this);
    paivita();
  });
  kytkeSeuralaiset();

  // tullessa is the amount the box had when it was entered. The text is stored first, because
  // KerranMaaraMuuttui() works from t_. Entering at 80 and leaving with 80 stores the text and
  // stops there; leaving with 85 also recomputes the totals and may raise the question about the
  // fertilizer.
  ruudukko->maaraPoistui = [this](int k, int n, const QString& teksti, int tullessa) {
    t_.ruudukko.maara[size_t(k)][size_t(n)] = teksti;
    SeuraaNLaatikoita(t_.ruudukko);
    if (text::cint(text::val(teksti)) != tullessa) KerranMaaraMuuttui(t_, k + 1);
    paivita();
  };
  // The grid counts applications from 0, the handlers from 1, hence k + 1 here and in the
  // callbacks for the amounts, the "Ei" button and the lamps.
  ruudukko->lannoiteKlikattu = [this](int k, bool ruksi) { chkLannoite_Click(k + 1, ruksi); };
  ruudukko->eiKlikattu = [this](int k) {
    cmdEiLannoitetta_Click(t_, k + 1);
    paivita();
  };
  ruudukko->ylosAlas = [this](int k, int arvo) {
    YlosAlasMuuttui(t_.ruudukko, k, arvo);
    paivita();
  };
  ruudukko->lamppuKlikattu = [this](int k) { ui::warning(KerranLampunViesti(t_, k + 1)); };
}

// ---------------------------------------------------------------- the interface

void frmNurmet::nollaa() {
  AsetaIkkunanHivenet(*this, {});
  otaAsetukset();
  NollaaFrmNurmet(t_);
  imgKuvakkeet->aseta();
  // The note is kept outside t_, so resetting the state does not touch it. Left in place, it would
  // keep paivita() showing the mark of the previous plan's note.
  muistilappu_.clear();
  setWindowTitle(NurmiOtsikko());
  shaKorostaLanta->hide();
  paivita();
}

void frmNurmet::tayta() {
  otaAsetukset();
  // The stored plan's values go into t_, while the note comes back as the return value because the
  // state has no field for it.
  muistilappu_ = TaytaFrmNurmet(gNurmiSuunnitelma, t_);
  imgKuvakkeet->aseta();
  AsetaIkkunanHivenet(*this, HivenetTietueesta(gNurmiSuunnitelma));
  setWindowTitle(NurmiOtsikko());
  paivita();
}

// Sets a previous-year correction by the name of its control. The window is refreshed just when
// asetaEdVuodenKorjaus() answers true; on false nothing more happens here.
void frmNurmet::asetaTeksti(const QString& ohjain, const QString& teksti) {
  if (asetaEdVuodenKorjaus(t_, ohjain, lukuTekstista(teksti))) paivita();
}

// ---------------------------------------------------------------- handlers

void frmNurmet::lstKasvi_Click(int indeksi) {
  // The qualification is needed: inside this member the bare name would find the member itself,
  // not the free function that changes t_.
  ralvo::lstKasvi_Click(t_, indeksi);
  paivita();
}

// Adding manure takes a chosen crop and two hooks, one asking for the occasion and one opening the
// manure dialog. Without a crop the user is told so; with either hook unset the click does
// nothing. The check must stay ahead of the calls, since calling an empty std::function throws.
void frmNurmet::cmdLisaaLanta_Click() {
  if (t_.kasvi == 0) {
    ui::information(QStringLiteral("Valitse ensin kasvi."));
    return;
  }
  if (!kytkennat().kysyLevityskerta || !kytkennat().avaaLantalomake) return;
  // An answer of 0 means that no occasion was chosen. It is not a cancel here: the request is
  // built for it all the same.
  const int kerta =
      kytkennat().kysyLevityskerta(this, Korjuukerrat(t_), TarjotaankoPerustaminen(t_));
  // The request is worked out from t_ as it stands before the new manure; NurmenLantaLisatty is
  // handed along to bring the state up to date after the dialog is accepted.
  const tNurmenLantapyynto pyynto = NurmenLantapyynto(t_, kerta);
  lisaaLanta(pyynto, &NurmenLantaLisatty);
}

void frmNurmet::cmdPoistaLanta_Click() {
  // The shared removal step gets the grassland follow-up as a function, the counterpart of
  // NurmenLantaLisatty on adding.
  poistaLanta(&NurmenLantaPoistettu);
}

// Copies the refinement labels into t_, against the usual direction. It has to run after
// AsetaTarkennuskentat() and before the next paivita(), which would otherwise write the old texts
// from t_ back over the new labels and lose the refinement.
void frmNurmet::lueTarkennus() {
  t_.lblTarkennuksenTyyppi = lblTarkennuksenTyyppi->text();
  t_.lblNtarkennus = lblNtarkennus->text();
  t_.lblEuNtarkennus = lblEuNtarkennus->text();
  t_.lblAnalyysi = lblAnalyysi->text();
  t_.lblNAnalyysinSelite = lblNAnalyysinSelite->text();
}

void frmNurmet::cmdTarkennaN_Click() {
  if (!NTarkennusSallittu(t_)) return;
  // The state keeps these figures as label texts, so they are turned into numbers for the dialog
  // to start from.
  std::int16_t tyyppi = text::cint(text::val(t_.lblTarkennuksenTyyppi));
  std::int16_t raja = text::cint(text::val(t_.lblEuNtarkennus));
  double analyysi = text::val(t_.lblAnalyysi);
  // The three locals take the present values into the dialog and the accepted ones out of it. On 0
  // the method leaves before any label or t_ is changed.
  if (frmNTarkennus::HaeTarkennus(tyyppi, raja, analyysi, this) == 0) return;
  AsetaTarkennuskentat(tyyppi, raja, analyysi, lblTarkennuksenTyyppi, lblEuNtarkennus,
                       lblNtarkennus, lblAnalyysi, lblNAnalyysinSelite);
  lueTarkennus();
  // Comes after lueTarkennus(), so that the recompute finds the new figures in t_ and not the
  // previous ones.
  NTarkennusMuuttui(t_, tyyppi);
  paivita();
}

void frmNurmet::cmdVanhaPerustamisvuosi_Click() {
  ralvo::cmdVanhaPerustamisvuosi_Click(t_, gSuunnitelmaikkuna.pubDBPolku);
  paivita();
}

void frmNurmet::imgKysymysmerkki_Click(int i) {
  ui::information(NurmenPerustelu(t_, i));
}

// Handles the clicks on labels and the focus of the correction boxes. Question marks are tried
// first, then the lamps on a mouse release; both answer true, which ends the event there.
// Everything else, focus events included, goes on to QDialog, so the boxes still get their own
// focus handling.
bool frmNurmet::eventFilter(QObject* kohde, QEvent* e) {
  if (kysymysmerkkiVapautettu(kohde, e)) return true;
  if (vapautettu(e)) {
    if (kohde == imgLamppuNSaanti) {
      ui::warning(NSaantiLampunViesti(t_));
      return true;
    }
    if (kohde == imgLamppuSeurVuodenP) {
      ui::warning(SeurVuodenPLampunViesti());
      return true;
    }
    if (kohde == imgLamppuPerustaso) {
      NaytaOhje(this, kPerustasonOhje);
      return true;
    }
  }
  // The order of the list is the box number EdVuodenKorjausMuuttui() takes: 0 and 1 are the
  // support rule's N and P corrections, 2 the K correction. Swapping entries would store a value
  // under the wrong nutrient.
  korjauslaatikonFokus(kohde, e,
                       {txtEdVuodenEuKorjaus[0], txtEdVuodenEuKorjaus[1], txtEdVuodenKorjaus[2]},
                       txtSeurVuodenK, [this](int i, int arvo) {
                         EdVuodenKorjausMuuttui(t_, i, arvo);
                         paivita();
                       });
  return QDialog::eventFilter(kohde, e);
}

// ---------------------------------------------------------------- showing the state

void frmNurmet::paivita() {
  // The mark follows the note kept in muistilappu_, the one thing shown here that comes neither
  // from t_ nor from the hooks.
  txtMuistilappuOn->setVisible(!muistilappu_.isEmpty());
  nurmiTeksti(lblKasvinsuojelu, t_.lblKasvinsuojelu);
  asetaHiljaa(chkSiemen, t_.chkSiemen);
  nurmiTeksti(lblSiemen, t_.lblSiemen);
  asetaHiljaa(chkHivenet, t_.chkHivenet);
  nurmiTeksti(lblHivenet, t_.lblHivenet);
  cmdHistoria->setEnabled(bool(suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna));
  {
    const QSignalBlocker hiljaa(lstKasvi);
    // Rows and crop indexes agree because the list was filled from gNurmikasvit in order; row 0 is
    // the "-" of no crop.
    lstKasvi->setCurrentRow(t_.kasvi);
  }
  for (int i = 0; i < 3; ++i) {
    nurmiValinta(optTuotantomuoto[size_t(i)], t_.tuotantomuoto == i);
    optTuotantomuoto[size_t(i)]->setEnabled(t_.tuotantomuotoKaytossa);
    // With korjuukerrat 2 the button at index 1 is checked; with 0 no index fits and all three are
    // cleared.
    nurmiValinta(optKorjuukerrat[size_t(i)], t_.korjuukerrat == i + 1);
    optKorjuukerrat[size_t(i)]->setEnabled(t_.korjuuKaytossa[size_t(i)]);
    mnuAlue[size_t(i)]->setChecked(t_.alue == i);
    mnuMaalajiryhma[size_t(i)]->setChecked(t_.maalajiryhma == i);
  }
  for (int i = 0; i < 2; ++i) {
    nurmiValinta(optIka[size_t(i)], t_.ika == i);
    asetaHiljaa(chkPerustaminen[size_t(i)], t_.perustaminen[size_t(i)]);
    chkPerustaminen[size_t(i)]->setEnabled(t_.perustaminenKaytossa);
  }
  nurmiLaatikko(txtPerustamisvuosi, t_.txtPerustamisvuosi);
  nurmiTeksti(lblTarkennuksenTyyppi, t_.lblTarkennuksenTyyppi);
  nurmiTeksti(lblNtarkennus, t_.lblNtarkennus);
  nurmiTeksti(lblEuNtarkennus, t_.lblEuNtarkennus);
  nurmiTeksti(lblAnalyysi, t_.lblAnalyysi);
  nurmiTeksti(lblNAnalyysinSelite, t_.lblNAnalyysinSelite);

  ruudukko->nayta(t_.ruudukko, t_.lamppuNRaja);
  asetaHiljaa(chkTaydennyslannoite, t_.ruudukko.taydennysRuksi);
  chkTaydennyslannoite->setText(t_.ruudukko.taydennysOtsikko);
  // The box cuts a long caption short, so the tooltip carries the whole text.
  chkTaydennyslannoite->setToolTip(t_.ruudukko.taydennysOtsikko);
  nurmiTeksti(lblTaydennysKerta, t_.ruudukko.lblTaydennysKerta);

  for (int n = 0; n < 3; ++n) {
    nurmiTeksti(lblTarveYht[size_t(n)], QString::number(t_.lblTarveYht[size_t(n)]));
    nurmiTeksti(lblLanta[size_t(n)], QString::number(t_.lblLanta[size_t(n)]));
    nurmiTeksti(lblSaantiYht[size_t(n)], QString::number(t_.lblSaantiYht[size_t(n)]));
  }
  nurmiLaatikko(txtEdVuodenKorjaus[2], edVuodenTeksti(t_.txtEdVuodenKorjaus[2]));
  for (int n = 0; n < 2; ++n) {
    nurmiTeksti(lblEuTarveYht[size_t(n)], QString::number(t_.lblEuTarveYht[size_t(n)]));
    nurmiLaatikko(txtEdVuodenEuKorjaus[size_t(n)],
                  edVuodenTeksti(t_.txtEdVuodenEuKorjaus[size_t(n)]));
    // The hidden N and P boxes are given the support rule's corrections, not
    // t_.txtEdVuodenKorjaus[n], so their text can differ from that field.
    nurmiLaatikko(txtEdVuodenKorjaus[size_t(n)],
                  edVuodenTeksti(t_.txtEdVuodenEuKorjaus[size_t(n)]));
    nurmiTeksti(lblYmpLanta[size_t(n)], QString::number(t_.lblYmpLanta[size_t(n)]));
    nurmiTeksti(lblEuSaantiYht[size_t(n)], QString::number(t_.lblEuSaantiYht[size_t(n)]));
  }
  asetaHiljaa(chkSiirtyvaKonNollaBox, t_.chkSiirtyvaKonNolla);
  // Red marks a K carry-over that the tick sets aside: with miSiirtynytK 12 the caption is red
  // while the box is ticked and black once it is unticked. With a carry-over of 0 it stays black
  // either way.
  chkSiirtyvaKonNollaBox->setStyleSheet(t_.chkSiirtyvaKonNolla && t_.miSiirtynytK != 0
                                            ? QStringLiteral("color: red")
                                            : QStringLiteral("color: black"));
  nurmiTeksti(lblLantaselite, t_.lblLantaselite);
  // Removing and viewing manure share one flag in the state, so the two buttons are enabled and
  // disabled together.
  cmdPoistaLanta->setEnabled(t_.lantaPainikkeet);
  cmdNaytaLanta->setEnabled(t_.lantaPainikkeet);
  nurmiLaatikko(txtSeurVuodenN, t_.txtSeurVuodenN);
  nurmiLaatikko(txtSeurVuodenP, t_.txtSeurVuodenP);
  nurmiLaatikko(txtSeurVuodenK, t_.txtSeurVuodenK);
  nurmiTeksti(lblSeurVuodenEuN, t_.lblSeurVuodenEuN);
  nurmiTeksti(lblSeurVuodenEuP, t_.lblSeurVuodenEuP);
  imgLamppuNSaanti->setVisible(t_.lamppuNSaanti);
  imgLamppuSeurVuodenP->setVisible(t_.lamppuSeurVuodenP);
  asetaHiljaa(chkKasviOnMonivuotinen, t_.chkKasviOnMonivuotinen);
  chkKasviOnMonivuotinen->setEnabled(t_.monivuotinenKaytossa);
  asetaHiljaa(chkSalli15kgLannanP, t_.chkSalli15kgLannanP);
  // The last argument tells the box that the exception gives no room, which is so when the needs'
  // own P limit already reaches its amount, for example a limit of 15 against an exception of 15.
  naytaPoikkeusruutu(chkSalli15kgLannanP, t_.salliOtsikko, t_.salliKaytossa,
                     NurmenPoikkeusHyodyton(t_));
  // The hooks are asked at each refresh and not once in the constructor, so a hook set after the
  // window was made enables its button at the next paivita().
  cmdLisaaLanta->setEnabled(bool(kytkennat().avaaLantalomake));
  cmdSyyslanta->setEnabled(bool(kytkennat().naytaSyyslanta));
  cmdMallit->setEnabled(bool(kytkennat().mallit));
}

}  // namespace ralvo
