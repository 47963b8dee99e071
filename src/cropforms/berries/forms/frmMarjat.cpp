// SPDX-License-Identifier: MIT
#include "cropforms/berries/forms/frmMarjat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/forms/HiljainenAsetus.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/frame/forms/Lamppu.h"
#include "cropforms/frame/forms/Suodattimet.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/ElidedCheckBox.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "rules/LANNOITA_hivenet.h"
#include "rules/LANNOITA_taulukot.h"

namespace ralvo {
namespace {

// Builds the berry and vegetable planning window and paints it from the state object t_. The
// constructor makes the controls, connects them and paints once; after that a user's action
// changes t_ or one of the window's own text fields, and paivita copies the result back to the
// widgets. nollaa and tayta replace the whole state, for an empty plan or from gMarjaSuunnitelma,
// and end in the same repaint. Manure entries and hooks live outside the state, so paivita looks
// them up again whenever it runs.
void marjaTeksti(QLabel* l, const QString& teksti) {
  if (l->text() != teksti) l->setText(teksti);
}

// A box with the focus is skipped, because a repaint can come while the user is still typing and
// would replace the half-written text and move the cursor. Such a box can therefore differ from
// the state until a later paivita finds it without focus.
void marjaLaatikko(QLineEdit* e, const QString& teksti) {
  if (e->hasFocus()) return;
  asetaHiljaa(e, teksti);
}

// The parent owns the label, so callers keep a plain pointer and never delete it. The object name
// is what a lookup such as findChild goes by.
QLabel* marjaNimetty(const QString& nimi, QWidget* vanhempi, const QString& teksti = {}) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(nimi);
  return l;
}

}  // namespace

// The order matters: kytkeOhjaimet and paivita use the control pointers without testing them, and
// these are null until luoOhjaimet has run. The lataus flag is up only while the controls are made
// and connected, and is down again before the first paint.
frmMarjat::frmMarjat()
    : CropWindowShell(QStringLiteral("frmMarjat"), QStringLiteral("Marjat ja vihanneskasvit")) {
  t_.lataus = true;
  luoOhjaimet();
  kytkeOhjaimet();
  keskita();
  t_.lataus = false;
  paivita();
}

// Two layouts are at work: paa belongs to the window, juuri to a new inner widget. Controls are
// created with the window as parent, but Qt moves them to the inner widget when a layout under
// juuri takes them, which is why they scroll with it. A control that is put in no layout stays a
// direct child of the window.
void frmMarjat::luoOhjaimet() {
  // The controls lie on a frame that scrolls on a screen too small for them;
  // OK and Peruuta stay below it.
  auto* paa = new QVBoxLayout(this);
  // No member keeps the inner widget. luoAlaosa finds it again through juuri->parentWidget(), so
  // juuri has to stay the layout set directly on it.
  auto* juuri = new QVBoxLayout(new QWidget(this));
  juuri->setContentsMargins(0, 0, 0, 0);
  QMenuBar* valikot =
      luoAlueJaMaalaji(mnuAlue, &MarjanAlueValittu, mnuMaalajiryhma, &MarjanMaalajiryhmaValittu);
  paa->setMenuBar(valikot);
  QAction* npk = valikot->addAction(QStringLiteral("&Lannoitteet"));
  // kytkeSeuralaiset finds the fertilizer, sample and calculator entries again by these object
  // names. A name changed here but not there raises no error: findChild returns null, the
  // connection is skipped and the entry does nothing.
  npk->setObjectName(QStringLiteral("mnuNPK"));
  QAction* naytteet = valikot->addAction(QStringLiteral("&Viljavuusnäytteet"));
  naytteet->setObjectName(QStringLiteral("mnuNaytteet"));
  QAction* laskin = valikot->addAction(QStringLiteral("La&skin"));
  laskin->setObjectName(QStringLiteral("mnuLaskin"));
  QAction* ohje = valikot->addAction(QStringLiteral("&Ohje"));
  ohje->setObjectName(QStringLiteral("mnuOhje"));

  // Crop, variety and the crop-side boxes.
  auto* ylaosa = new QGridLayout;
  juuri->addLayout(ylaosa);
  ylaosa->addWidget(new QLabel(QStringLiteral("Viljelykasvi"), this), 0, 0);
  cmbKasvit = new QComboBox(this);
  cmbKasvit->setObjectName(QStringLiteral("cmbKasvit"));
  // The position in this list is the crop's value in the state: cmbKasvit_Click passes the index
  // on, and paivita sets t.kasvi back as the current index. Index 0 counts as no crop chosen in
  // chkSiemen_Click, so the order of the rows can't be changed freely.
  cmbKasvit->addItems(Marjakasvit());
  cmbKasvit->setMaxVisibleItems(26);
  ylaosa->addWidget(cmbKasvit, 0, 1);
  ylaosa->addWidget(new QLabel(QStringLiteral("Laji tai lajike"), this), 1, 0);
  txtLajike = new QLineEdit(this);
  txtLajike->setObjectName(QStringLiteral("txtLajike"));
  // QLineEdit also cuts text set by code to this length. The state is written only on a user's
  // edit, so a longer name in t_.txtLajike stays whole there until the user changes the box.
  txtLajike->setMaxLength(25);
  ylaosa->addWidget(txtLajike, 1, 1);
  chkMarjanPerustaminen =
      new QCheckBox(QStringLiteral(" Marjalohko  on tänä vuonna perustettava"), this);
  chkMarjanPerustaminen->setObjectName(QStringLiteral("chkMarjanPerustaminen"));
  ylaosa->addWidget(chkMarjanPerustaminen, 2, 0, 1, 2);
  auto* erikois = new QGroupBox(QStringLiteral("Kloorittomat erikoislannoitteet:   "), this);
  auto* el = new QVBoxLayout(erikois);
  chkErikoislannoite[0] = new QCheckBox(QStringLiteral(" käytä perunan"), erikois);
  chkErikoislannoite[1] = new QCheckBox(QStringLiteral(" käytä puutarhakasvien"), erikois);
  for (int i = 0; i < 2; ++i) {
    // These object names count from 1 while the array counts from 0, so element 0 is
    // chkErikoislannoite_1. The N refinement controls further down count from 0 in both.
    chkErikoislannoite[size_t(i)]->setObjectName(
        QStringLiteral("chkErikoislannoite_%1").arg(i + 1));
    el->addWidget(chkErikoislannoite[size_t(i)]);
  }
  ylaosa->addWidget(erikois, 0, 2, 3, 1);

  // The spring and summer N refinements.
  auto* tarkennus = new QGroupBox(QStringLiteral("N-lannoituksen tarkentaminen"), this);
  auto* tl = new QGridLayout(tarkennus);
  const QString kaudet[2] = {QStringLiteral("Kevät"), QStringLiteral("Kesä")};
  for (int i = 0; i < 2; ++i) {
    const auto nimi = [i](const char* n) {
      return QString::fromLatin1(n) + u'_' + QString::number(i);
    };
    // The type and analysis labels stay hidden and go into no layout. They only carry values:
    // cmdTarkennaN_Click has them filled after the dialog and reads their texts back into the
    // state. Index 0 is spring and 1 is summer.
    lblTarkennuksenTyyppi[size_t(i)] = marjaNimetty(nimi("lblTarkennuksenTyyppi"), tarkennus);
    lblTarkennuksenTyyppi[size_t(i)]->hide();
    lblAnalyysi[size_t(i)] = marjaNimetty(nimi("lblAnalyysi"), tarkennus);
    lblAnalyysi[size_t(i)]->hide();
    lblNtarkennus[size_t(i)] = marjaNimetty(nimi("lblNtarkennus"), tarkennus);
    lblEuNtarkennus[size_t(i)] = marjaNimetty(nimi("lblEuNtarkennus"), tarkennus);
    lblNAnalyysinSelite[size_t(i)] = marjaNimetty(nimi("lblNAnalyysinSelite"), tarkennus);
    cmdTarkennaN[size_t(i)] = new QPushButton(kaudet[i], tarkennus);
    cmdTarkennaN[size_t(i)]->setObjectName(nimi("cmdTarkennaN"));
    tl->addWidget(cmdTarkennaN[size_t(i)], i, 0);
    tl->addWidget(lblNtarkennus[size_t(i)], i, 1);
    tl->addWidget(lblEuNtarkennus[size_t(i)], i, 2);
    tl->addWidget(lblNAnalyysinSelite[size_t(i)], i, 3);
  }
  tl->setColumnStretch(3, 1);
  ylaosa->addWidget(tarkennus, 0, 3, 3, 1);

  // The yield slider changes nothing while no base yield is set.
  auto* sato = new QHBoxLayout;
  lblPerussatotaso = new QLabel(QStringLiteral("Vihanneskasvilla perussatotaso:"), this);
  lblSatotaso =
      marjaNimetty(QStringLiteral("lblSatotaso"), this, QStringLiteral("Lohkon satotaso:"));
  lblSatotasoProsenttia = marjaNimetty(QStringLiteral("lblSatotasoProsenttia"), this);
  vScrlSatotaso = new QSlider(Qt::Horizontal, this);
  // The slider's value is a percentage of change from the base yield, so -50 means half of it and
  // 50 means one and a half times.
  vScrlSatotaso->setRange(-50, 50);
  for (QWidget* w : std::initializer_list<QWidget*>{lblPerussatotaso, lblSatotaso,
                                                    lblSatotasoProsenttia, vScrlSatotaso}) {
    // An explicit hide() holds when the window itself is shown, so these four take no room in the
    // row until some code shows them. Without it Qt would show them along with their parent.
    w->hide();
    sato->addWidget(w);
  }
  sato->addStretch();
  imgKuvakkeet = new ViljavuusKuvarivi(this);
  sato->addWidget(imgKuvakkeet);
  juuri->addLayout(sato);

  // A berry fertilizer's caption is shown whole: a name of 20, its analysis
  // of 11 and the amount.
  tRuudukonAsetukset asetukset;
  asetukset.lannoitteenMerkit = 46;
  ruudukko = new KolmenKerranRuudukkoNakyma(asetukset, this);
  juuri->addWidget(ruudukko);
  auto* taydennys = new QHBoxLayout;
  // The supplementary fertilizer's caption is cut to a fixed room.
  chkTaydennyslannoite = new ui::ElidedCheckBox(32, this);
  chkTaydennyslannoite->setText(QStringLiteral("-"));
  chkTaydennyslannoite->setObjectName(QStringLiteral("chkTaydennyslannoite"));
  taydennys->addWidget(chkTaydennyslannoite);
  taydennys->addWidget(new QLabel(QStringLiteral("Täydennyslannoite lannoituskerralle"), this));
  lblTaydennysKerta = marjaNimetty(QStringLiteral("lblTaydennysKerta"), this, QStringLiteral("-"));
  taydennys->addWidget(lblTaydennysKerta);
  taydennys->addStretch();
  chkSiirraKesaan =
      new QCheckBox(QStringLiteral(" Siirrä kevään P,K vajaus kesän lannoitukseen"), this);
  chkSiirraKesaan->setObjectName(QStringLiteral("chkSiirraKesaan"));
  taydennys->addWidget(chkSiirraKesaan);
  juuri->addLayout(taydennys);
  // This has to come last: it adds its rows below the ones made so far and then puts the inner
  // widget into the scroll area.
  luoAlaosa(juuri);
}

// Adds the rows under the grid to juuri, then wraps the finished inner widget in the scroll area
// and sets the OK and Peruuta row beneath it. It expects the window's own layout to be in place
// already, since it fetches that through layout().
void frmMarjat::luoAlaosa(QVBoxLayout* juuri) {
  sarakkeet = new QGridLayout;
  juuri->addLayout(sarakkeet);
  const QStringList ravinteet{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("K")};
  for (int n = 0; n < 3; ++n) {
    auto* otsake = new QHBoxLayout;
    otsake->addWidget(new QLabel(ravinteet[n], this));
    // N has no question mark, so the array holds just P and K and its index runs one behind the
    // nutrient's: P is n = 1 and slot 0, K is n = 2 and slot 1. imgKysymysmerkki_Click adds the
    // one back.
    if (n > 0) {
      imgKysymysmerkki[size_t(n - 1)] = luoKysymysmerkki(n - 1);
      otsake->addWidget(imgKysymysmerkki[size_t(n - 1)]);
    }
    otsake->addStretch();
    sarakkeet->addLayout(otsake, 0, 1 + n);
  }
  // Caption r goes to grid row r + 1, as row 0 holds the nutrient headings. The controls below use
  // fixed row numbers that must agree: the supply caption is index 3, so lblSaantiYht goes to row
  // 4. A caption added in the middle would shift the later ones away from their figures.
  const QStringList rivit{QStringLiteral("Ympäristötuen raja"),
                          QStringLiteral("Ed.vuoden korjaus (alimäärä + , ylimäärä -)"),
                          QStringLiteral("Lanta"),
                          QStringLiteral("Saanti (lanta, lannoite, hivenet)"),
                          QStringLiteral("Karjanlannan siirtyvä N,  P ja K-tase. ")};
  for (int r = 0; r < rivit.size(); ++r) sarakkeet->addWidget(new QLabel(rivit[r], this), 1 + r, 0);
  for (int n = 0; n < 3; ++n) {
    lblTarveYht[size_t(n)] = marjaNimetty(QStringLiteral("lblTarveYht_%1").arg(n), this);
    lblSaantiYht[size_t(n)] = marjaNimetty(QStringLiteral("lblSaantiYht_%1").arg(n), this);
    lblLanta[size_t(n)] = marjaNimetty(QStringLiteral("lblLanta_%1").arg(n), this);
    txtEdVuodenKorjaus[size_t(n)] = kapeaLaatikko(QStringLiteral("txtEdVuodenKorjaus_%1").arg(n));
    ui::installKeyFilter(txtEdVuodenKorjaus[size_t(n)], KorjauksenSuodatin(true));
    sarakkeet->addWidget(lblTarveYht[size_t(n)], 1, 1 + n);
    sarakkeet->addWidget(lblSaantiYht[size_t(n)], 4, 1 + n);
  }
  // Only N and P have a box and a manure label on the environmental side, and these fill rows 2
  // and 3 of their columns. The hidden counterparts are put in no layout, yet paivita goes on
  // writing to them.
  for (int n = 0; n < 2; ++n) {
    txtEdVuodenEuKorjaus[size_t(n)] =
        kapeaLaatikko(QStringLiteral("txtEdVuodenEuKorjaus_%1").arg(n));
    ui::installKeyFilter(txtEdVuodenEuKorjaus[size_t(n)], KorjauksenSuodatin(true));
    sarakkeet->addWidget(txtEdVuodenEuKorjaus[size_t(n)], 2, 1 + n);
    lblYmpLanta[size_t(n)] = marjaNimetty(QStringLiteral("lblYmpLanta_%1").arg(n), this);
    sarakkeet->addWidget(lblYmpLanta[size_t(n)], 3, 1 + n);
    // The recommendation side's N and P are kept for the store only.
    txtEdVuodenKorjaus[size_t(n)]->hide();
    lblLanta[size_t(n)]->hide();
  }
  // K has no environmental pair, so its column takes the third elements of the recommendation
  // arrays, in the same rows 2 and 3. eventFilter makes the same mix when it lists the correction
  // boxes.
  sarakkeet->addWidget(txtEdVuodenKorjaus[2], 2, 3);
  sarakkeet->addWidget(lblLanta[2], 3, 3);
  lblSeurVuodenN = marjaNimetty(QStringLiteral("lblSeurVuodenN"), this);
  lblSeurVuodenP = marjaNimetty(QStringLiteral("lblSeurVuodenP"), this);
  txtSeurVuodenK = kapeaLaatikko(QStringLiteral("txtSeurVuodenK"));
  ui::installKeyFilter(txtSeurVuodenK, KorjauksenSuodatin(false));
  sarakkeet->addWidget(lblSeurVuodenN, 5, 1);
  sarakkeet->addWidget(lblSeurVuodenP, 5, 2);
  sarakkeet->addWidget(txtSeurVuodenK, 5, 3);
  chkSiirtyvaKonNollaBox = new QCheckBox(QStringLiteral(" K=0"), this);
  // The object name lacks the member's "Box" ending and equals the name of the state's field. A
  // lookup by name has to use the short form.
  chkSiirtyvaKonNollaBox->setObjectName(QStringLiteral("chkSiirtyvaKonNolla"));
  sarakkeet->addWidget(chkSiirtyvaKonNollaBox, 2, 4);
  sarakkeet->addWidget(
      new QLabel(QStringLiteral("Tarpeen ylitys on + ja alitus - merkkinen"), this), 5, 4);

  auto* lanta = new QHBoxLayout;
  lanta->addWidget(new QLabel(QStringLiteral("Lanta:"), this));
  lblLantaselite = marjaNimetty(QStringLiteral("lblLantaselite"), this, QStringLiteral("-"));
  // Several manures' names wrap instead of widening the window.
  lblLantaselite->setWordWrap(true);
  lanta->addWidget(lblLantaselite, 1);
  // The list below copies the button pointers as it is built, so they must be set before that
  // point.
  luoLantapainikkeet();
  shaKorostaLanta = marjaNimetty(QStringLiteral("shaKorostaLanta"), this, QStringLiteral("◀"));
  shaKorostaLanta->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{cmdLisaaLanta, cmdPoistaLanta, cmdNaytaLanta,
                                                    cmdSyyslanta, shaKorostaLanta})
    lanta->addWidget(w);
  juuri->addLayout(lanta);

  auto* hiv = new QHBoxLayout;
  chkHivenet = new QCheckBox(QStringLiteral("Hivenet"), this);
  chkHivenet->setObjectName(QStringLiteral("chkHivenet"));
  lblHivenet = marjaNimetty(QStringLiteral("lblHivenet"), this, QStringLiteral("-"));
  chkSiemen = new QCheckBox(QStringLiteral("Siemen"), this);
  chkSiemen->setObjectName(QStringLiteral("chkSiemen"));
  lblSiemen = marjaNimetty(QStringLiteral("lblSiemen"), this);
  hiv->addWidget(chkHivenet);
  hiv->addWidget(lblHivenet, 1);
  hiv->addWidget(chkSiemen);
  hiv->addWidget(lblSiemen, 1);
  juuri->addLayout(hiv);

  auto* seuralaiset = new QHBoxLayout;
  const auto painike = [this](const QString& teksti, const char* nimi) {
    auto* p = new QPushButton(teksti, this);
    p->setObjectName(QString::fromLatin1(nimi));
    return p;
  };
  cmdPerusteleLannoitus = painike(QStringLiteral("Perustele"), "cmdPerusteleLannoitus");
  cmdMuistilappu = painike(QStringLiteral("Muistilappu"), "cmdMuistilappu");
  txtMuistilappuOn = marjaNimetty(QStringLiteral("txtMuistilappuOn"), this, QStringLiteral("✎"));
  cmdKasvinsuojelu = painike(QStringLiteral("Kasvinsuojelu"), "cmdKasvinsuojelu");
  cmdHistoria = painike(QStringLiteral("Historia"), "cmdHistoria");
  cmdPtaseet = painike(QStringLiteral("P-taseet"), "cmdPtaseet");
  cmdNaytteet = painike(QStringLiteral("Näytteet"), "cmdNaytteet");
  cmdOmaNPK = painike(QStringLiteral("Oma N-P-K"), "cmdOmaNPK");
  cmdMallit = painike(QStringLiteral("EI OLE Mallit"), "cmdMallit");
  cmdMallit->hide();
  lblKasvinsuojelu = marjaNimetty(QStringLiteral("lblKasvinsuojelu"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPerusteleLannoitus, cmdMuistilappu,
                                                    txtMuistilappuOn, cmdKasvinsuojelu, cmdHistoria,
                                                    cmdPtaseet, cmdNaytteet, cmdOmaNPK, cmdMallit})
    seuralaiset->addWidget(w);
  seuralaiset->addWidget(lblKasvinsuojelu, 1);
  juuri->addLayout(seuralaiset);

  auto* alaosa = new QHBoxLayout;
  imgLamppuPerustaso = new QLabel(this);
  imgLamppuPerustaso->setPixmap(LampunKuva());
  // A QLabel has no clicked signal. The window therefore watches the picture's events, and
  // eventFilter turns a mouse release on it into opening the help.
  imgLamppuPerustaso->installEventFilter(this);
  lblPerustasonVaroitus = new QLabel(
      QStringLiteral("Jos suojaviljalle on annettu  P:n varastolannoitus, katso ohje (napsauta "
                     "lamppua)"),
      this);
  imgLamppuPerustaso->hide();
  lblPerustasonVaroitus->hide();
  alaosa->addWidget(imgLamppuPerustaso);
  alaosa->addWidget(lblPerustasonVaroitus, 1);
  alaosa->addStretch();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  Peruuta = new QPushButton(QStringLiteral("Peruuta"), this);
  Peruuta->setObjectName(QStringLiteral("Peruuta"));
  alaosa->addWidget(OK);
  alaosa->addWidget(Peruuta);
  // Below the scrolled frame, on the window's own layout.
  auto* paa = static_cast<QVBoxLayout*>(layout());
  // The stretch of 1 gives the spare height to the scrolled part, while the row with OK and
  // Peruuta keeps its natural height at the bottom.
  paa->addWidget(new ui::WholeScrollArea(juuri->parentWidget(), this), 1);
  paa->addLayout(alaosa);
}

// Joins the controls to the state. The signals activated, clicked and textEdited come only from
// the user, so paivita can set the same widgets without starting the handlers again. The slider's
// valueChanged is different: it also fires when code moves the slider.
void frmMarjat::kytkeOhjaimet() {
  connect(cmbKasvit, &QComboBox::activated, this, [this](int i) { cmbKasvit_Click(i); });
  kytkeRuutu(chkMarjanPerustaminen, &MarjanPerustaminenKlikattu);
  for (int i = 0; i < 2; ++i) {
    connect(chkErikoislannoite[size_t(i)], &QCheckBox::clicked, this, [this, i](bool ruksi) {
      MarjanErikoislannoiteKlikattu(t_, i, ruksi);
      paivita();
    });
    connect(cmdTarkennaN[size_t(i)], &QPushButton::clicked, this,
            [this, i] { cmdTarkennaN_Click(i); });
  }
  // No repaint follows, since the box already shows what was typed and nothing else is calculated
  // from it here.
  connect(txtLajike, &QLineEdit::textEdited, this, [this](const QString& s) { t_.txtLajike = s; });
  connect(vScrlSatotaso, &QSlider::valueChanged, this, [this](int v) { satotasoMuuttui(v); });
  connect(chkSiirraKesaan, &QCheckBox::clicked, this, [this](bool ruksi) {
    // The flag is stored first because the recalculation is given only t_ and has to find the new
    // choice there.
    t_.chkSiirraKesaan = ruksi;
    LaskeMarjanVahennyksetKerrasta(t_, 0);
    paivita();
  });
  kytkeRuutu(chkSiirtyvaKonNollaBox, &MarjanKonNollaKlikattu);
  kytkeLantapainikkeet();
  connect(chkTaydennyslannoite, &QCheckBox::clicked, this,
          [this](bool ruksi) { chkTaydennyslannoite_Click(ruksi); });
  kytkeOkJaPeruuta();
  kytkeOhje(kOhje);
  kytkeSeuralaiset();

  ruudukko->maaraPoistui = [this](int k, int n, const QString& teksti, int tullessa) {
    // A box left blank is stored as "0", so the grid's state never gets an empty amount from here.
    // The text is stored before the calls below, which work from the state.
    t_.ruudukko.maara[size_t(k)][size_t(n)] =
        teksti.trimmed().isEmpty() ? QStringLiteral("0") : teksti;
    SeuraaNLaatikoita(t_.ruudukko);
    // The recalculation runs only if the number differs from the one the box had on entry. With 40
    // on entry and 40 on leaving, just the text is stored and the window repainted. The grid
    // counts applications from 0 and the calculation from 1, so the grid's 0 is passed as 1.
    if (text::cint(text::val(teksti)) != tullessa) MarjanMaaraMuuttui(t_, k + 1);
    paivita();
  };
  ruudukko->lannoiteKlikattu = [this](int k, bool ruksi) { chkLannoite_Click(k + 1, ruksi); };
  ruudukko->eiKlikattu = [this](int k) {
    if (t_.eiLasketa) return;
    EiKerranLannoitetta(t_.ruudukko, MarjanLaskenta(t_), k + 1);
    paivita();
  };
  ruudukko->ylosAlas = [this](int k, int arvo) {
    // Unlike the callbacks above, this one passes the grid's own index, counted from 0, without
    // adding one.
    YlosAlasMuuttui(t_.ruudukko, k, arvo);
    paivita();
  };
  // The berry window's lamps do nothing.
  ruudukko->lamppuKlikattu = [](int) {};
}

// Only the two labels change; the state is not touched and no repaint is needed. With a base yield
// of 30 and the slider at 10, the sum is 10 / 100 * 30 + 30 = 33, shown as "33 t/ha" and "10 %".
// With a base of 0 both labels show "-".
void frmMarjat::satotasoMuuttui(int arvo) {
  const double perus = perussatotaso_;
  if (perus != 0) {
    lblSatotaso->setText(text::str(text::cint(arvo / 100.0 * perus + perus)).trimmed() +
                         QStringLiteral(" t/ha"));
    lblSatotasoProsenttia->setText(QString::number(arvo) + QStringLiteral(" %"));
  } else {
    lblSatotaso->setText(QStringLiteral("-"));
    lblSatotasoProsenttia->setText(QStringLiteral("-"));
  }
}

// ---------------------------------------------------------------- the interface

void frmMarjat::nollaa() {
  // Empties the window for a new plan. Besides t_ it has to clear what is kept elsewhere: the
  // window's own texts, the seed plan and three texts of gMarjaSuunnitelma. The other fields of
  // that record are left alone here; OK_Click decides whether they are used.
  otaAsetukset();
  // The trace element amounts live in two places, the window's own store and three fields of the
  // state. They are changed together here, in tayta and in chkHivenet_Click, and would otherwise
  // disagree.
  AsetaIkkunanHivenet(*this, {});
  t_.mdHiventenN = t_.mdHiventenP = t_.mdHiventenK = 0;
  // Both values are forced into 0..2, the range of the three menu choices: a 3 becomes 2 and a -1
  // becomes 0.
  NollaaFrmMarjat(t_, std::clamp(int(gSuunnitelmaikkuna.pubViljelyvyohyke), 0, 2),
                  std::clamp(int(HaeLannoitusMaalajiryhma(gLohko.Maalaji.str())), 0, 2));
  imgKuvakkeet->aseta();
  hivenet_ = false;
  hivenTeksti_ = QStringLiteral("-");
  siemenTeksti_.clear();
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  muistilappu_.clear();
  kasvinsuojelu_.clear();
  gMarjaSuunnitelma.txtEuSeliteN.clear();
  gMarjaSuunnitelma.txtEuSeliteP.clear();
  gMarjaSuunnitelma.txtMuistilappu.clear();
  setWindowTitle(MarjaOtsikko());
  shaKorostaLanta->hide();
  paivita();
}

// Loads the stored plan. TaytaFrmMarjat must run first, because it fills t_, from which chkSiemen
// is read further down, and gives back the note, which the window keeps outside the state. The
// repaint comes last, once state and texts agree.
void frmMarjat::tayta() {
  otaAsetukset();
  const tMarjaSuunnitelma& s = gMarjaSuunnitelma;
  muistilappu_ = TaytaFrmMarjat(s, t_);
  imgKuvakkeet->aseta();
  const TraceFertilization h = HivenetTietueesta(s);
  AsetaIkkunanHivenet(*this, h);
  t_.mdHiventenN = h.mdHiventenN;
  t_.mdHiventenP = h.mdHiventenP;
  t_.mdHiventenK = h.mdHiventenK;
  hivenet_ = s.chkHivenet != 0;
  // The flag decides, not the amounts: a record with chkHivenet at 0 shows "-" whatever amounts it
  // holds.
  hivenTeksti_ = hivenet_ ? NaytaHivenlannoitus(h) : QStringLiteral("-");
  kasvinsuojelu_ = s.sKasvinsuojelu;
  siemenTeksti_ = t_.chkSiemen ? MarjanSiemenRivi() : QString();
  setWindowTitle(MarjaOtsikko());
  paivita();
}

void frmMarjat::asetaTeksti(const QString& ohjain, const QString& teksti) {
  // The window is repainted only when the call reports true; on false the widgets are left as they
  // are.
  if (asetaEdVuodenKorjaus(t_, ohjain, lukuTekstista(teksti))) paivita();
}

// ---------------------------------------------------------------- public members

QString frmMarjat::FRMLaskeRavinteenVahennykset(int mikaRavinne) {
  // The ralvo:: prefix is needed, as the member has the same name and would hide the free
  // function. An index outside 0..2 is moved to the nearest end. There is no repaint here, so the
  // caller has to see to it that the new figures are shown.
  return ralvo::FRMLaskeRavinteenVahennykset(t_, std::clamp(mikaRavinne, 0, 2));
}

bool frmMarjat::lannoiteValittu(int k) const {
  return t_.ruudukko.lannoiteValittuNakyvissa(k);
}

void frmMarjat::asetaOmatTarpeet(const std::array<int, 9>& arvot) {
  MarjanOmatTarpeet(t_, arvot);
  paivita();
}

// ---------------------------------------------------------------- handlers

void frmMarjat::cmbKasvit_Click(int indeksi) {
  ralvo::cmbKasvit_Click(t_, indeksi);
  paivita();
}

// A crop must be chosen first, and both hooks are tested before either is used, so the user is not
// asked for an occasion when the manure dialog can't open. The answer, 0 for cancelled included,
// goes on inside pyynto to lisaaLanta.
void frmMarjat::cmdLisaaLanta_Click() {
  if (!MarjakasviValittu(t_.kasvi)) {
    ui::warning(QStringLiteral("Valitse kasvi."));
    return;
  }
  if (!kytkennat().kysyLevityskerta || !kytkennat().avaaLantalomake) return;
  const tKerranLantapyynto pyynto =
      KerranLantapyynto(t_.ruudukko, kytkennat().kysyLevityskerta(this));
  lisaaLanta(pyynto, &MarjanLantaLisatty);
}

void frmMarjat::cmdPoistaLanta_Click() {
  poistaLanta(&MarjanLantaPoistettu);
}

// The picture's slot 0 is P and 1 is K, so i + 1 gives the nutrient's number in the order N 0, P
// 1, K 2.
void frmMarjat::imgKysymysmerkki_Click(int i) {
  ui::information(
      MarjanPerustelu(i + 1, t_.kasvi, t_.chkMarjanPerustaminen, t_.mbKaytaVahennettyaLannoitusta));
}

// Question marks and the lamp are handled first, and a release on them ends there with true. The
// events of the correction boxes go on to QDialog even after they have been acted on, because the
// boxes still need their normal focus handling.
bool frmMarjat::eventFilter(QObject* kohde, QEvent* e) {
  if (kysymysmerkkiVapautettu(kohde, e)) return true;
  if (vapautettu(e)) {
    if (kohde == imgLamppuPerustaso) {
      NaytaOhje(this, 3550);
      return true;
    }
  }
  // The order is N, P, K, so that the index given to the lambda is the nutrient's number. N and P
  // come from the environmental boxes and K from the recommendation array, which are the three the
  // user can see.
  const std::array<QLineEdit*, 3> edVuoden{txtEdVuodenEuKorjaus[0], txtEdVuodenEuKorjaus[1],
                                           txtEdVuodenKorjaus[2]};
  if (korjauslaatikonFokus(kohde, e, edVuoden, txtSeurVuodenK, [&](int i, int arvo) {
        MarjanKorjausMuuttui(t_, i, arvo);
        paivita();
        // A positive N correction is used, but the box keeps the focus.
        if (i == 0 && arvo > 0 && isVisible() && isActiveWindow()) edVuoden[0]->setFocus();
      }))
    t_.txtSeurVuodenK = txtSeurVuodenK->text();
  return QDialog::eventFilter(kohde, e);
}

// ---------------------------------------------------------------- showing the state

void frmMarjat::paivita() {
  // Painting goes one way, from the state to the widgets, and t_ is held as const to keep it so. A
  // handler must therefore have its results in t_ or in the window's fields before it calls this,
  // since a value set only in a widget is overwritten.
  const tMarjaTila& t = t_;
  {
    // The inner braces end the blocking right after the index is set, so the combo box is silent
    // for this one change only.
    const QSignalBlocker hiljaa(cmbKasvit);
    cmbKasvit->setCurrentIndex(t.kasvi);
  }
  marjaLaatikko(txtLajike, t.txtLajike);
  asetaHiljaa(chkMarjanPerustaminen, t.chkMarjanPerustaminen);
  chkMarjanPerustaminen->setEnabled(t.perustaminenKaytossa);
  for (int i = 0; i < 2; ++i) {
    QCheckBox* c = chkErikoislannoite[size_t(i)];
    asetaHiljaa(c, t.chkErikoislannoite[size_t(i)]);
    // The colour is taken from the box itself, so this has to follow the line that sets its tick.
    c->setStyleSheet(c->isChecked() ? QStringLiteral("color: blue")
                                    : QStringLiteral("color: black"));
    const tMarjanTarkennuskentat& k = t.tarkennus[size_t(i)];
    marjaTeksti(lblTarkennuksenTyyppi[size_t(i)], k.tyyppi);
    marjaTeksti(lblNtarkennus[size_t(i)], k.nTarkennus);
    marjaTeksti(lblEuNtarkennus[size_t(i)], k.euNTarkennus);
    marjaTeksti(lblAnalyysi[size_t(i)], k.analyysi);
    marjaTeksti(lblNAnalyysinSelite[size_t(i)], k.selite);
  }
  for (int i = 0; i < 3; ++i) {
    // setChecked doesn't emit triggered, so showing the choice can't be mistaken for the user
    // picking it. A value outside 0..2 would leave the three entries unticked.
    mnuAlue[size_t(i)]->setChecked(t.alue == i);
    mnuMaalajiryhma[size_t(i)]->setChecked(t.maalajiryhma == i);
  }
  ruudukko->nayta(t.ruudukko, {});
  asetaHiljaa(chkTaydennyslannoite, t.ruudukko.taydennysRuksi);
  chkTaydennyslannoite->setText(t.ruudukko.taydennysRuksi ? t.ruudukko.taydennysOtsikko
                                                          : QStringLiteral("-"));
  // Taken after the caption is set, so that the tooltip follows the new text and not the previous
  // one.
  chkTaydennyslannoite->setToolTip(chkTaydennyslannoite->text());
  marjaTeksti(lblTaydennysKerta, t.ruudukko.lblTaydennysKerta);
  asetaHiljaa(chkSiirraKesaan, t.chkSiirraKesaan);
  for (int n = 0; n < 3; ++n) {
    marjaTeksti(lblTarveYht[size_t(n)], QString::number(t.lblTarveYht[size_t(n)]));
    marjaTeksti(lblSaantiYht[size_t(n)], QString::number(t.lblSaantiYht[size_t(n)]));
    marjaTeksti(lblLanta[size_t(n)], QString::number(t.lblLanta[size_t(n)]));
  }
  for (int n = 0; n < 2; ++n) {
    marjaLaatikko(txtEdVuodenEuKorjaus[size_t(n)],
                  edVuodenTeksti(t.txtEdVuodenEuKorjaus[size_t(n)]));
    // The hidden N and P boxes get the texts kept in edVuodenKorjausTagi. Of this array only K,
    // below, is written from its number.
    marjaLaatikko(txtEdVuodenKorjaus[size_t(n)], t.edVuodenKorjausTagi[size_t(n)]);
    marjaTeksti(lblYmpLanta[size_t(n)], QString::number(t.lblYmpLanta[size_t(n)]));
  }
  marjaLaatikko(txtEdVuodenKorjaus[2], edVuodenTeksti(t.txtEdVuodenKorjaus[2]));
  asetaHiljaa(chkSiirtyvaKonNollaBox, t.chkSiirtyvaKonNolla);
  // Red marks a tick that sets aside something: with miSiirtynytK at 12 a ticked box turns red,
  // with 0 it stays black.
  chkSiirtyvaKonNollaBox->setStyleSheet(t.chkSiirtyvaKonNolla && t.miSiirtynytK != 0
                                            ? QStringLiteral("color: red")
                                            : QStringLiteral("color: black"));
  marjaTeksti(lblLantaselite, t.lblLantaselite);
  // gLannat is shared and can change without t_ changing, so the count is read afresh. Removing
  // and showing need at least one entry.
  const bool lantaa = gLannat.LevityskertojenLkm() > 0;
  cmdPoistaLanta->setEnabled(lantaa);
  cmdNaytaLanta->setEnabled(lantaa);
  // A button whose hook is unset is greyed out. The hooks are tested at every repaint, so one set
  // later takes effect at the next.
  cmdLisaaLanta->setEnabled(bool(kytkennat().avaaLantalomake));
  cmdSyyslanta->setEnabled(bool(kytkennat().naytaSyyslanta));
  cmdOmaNPK->setEnabled(bool(kytkennat().omaNPK));
  marjaTeksti(lblSeurVuodenN, t.lblSeurVuodenN);
  marjaTeksti(lblSeurVuodenP, t.lblSeurVuodenP);
  marjaLaatikko(txtSeurVuodenK, t.txtSeurVuodenK);
  asetaHiljaa(chkHivenet, hivenet_);
  marjaTeksti(lblHivenet, hivenTeksti_);
  asetaHiljaa(chkSiemen, t.chkSiemen);
  marjaTeksti(lblSiemen, siemenTeksti_);
  marjaTeksti(lblKasvinsuojelu, kasvinsuojelu_);
  txtMuistilappuOn->setVisible(!muistilappu_.isEmpty());
}

}  // namespace ralvo
