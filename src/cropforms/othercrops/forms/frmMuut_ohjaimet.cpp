// SPDX-License-Identifier: MIT
// The other-crops window's controls: the tab "Perusteet" with the crop,
// the need columns, manure and the amounts, and the tab of fertilizers and
// companions with the supply and next-year corrections.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "cropforms/frame/forms/Lamppu.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/NameLists.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/TabStops.h"

namespace ralvo {

namespace {

// Joins the base name, an underscore and the index, so muunIndeksi("txtVapaa", 2) gives
// "txtVapaa_2". Names written out in full below, such as "lblLanta_0", follow the same pattern;
// keep both in step, because the labels are found by these strings.
QString muunIndeksi(const char* nimi, int i) {
  return QLatin1String(nimi) + QLatin1Char('_') + QString::number(i);
}

}  // namespace

// Builds the widgets first and lays them out as it goes, so order matters: boxes must exist before
// the row that takes them, and the lamps made with the first tab are placed partly in the second.
// Widgets start without a parent and get one when their layout or page is attached. Values are not
// filled in here.
void frmMuut::luoOhjaimet() {
  // Captions are kept by name for paivita.
  const auto arvo = [this](const QString& nimi) {
    // The lambda has the same name as the base method, so the call must be qualified; a bare arvo
    // would mean the lambda itself.
    QLabel* l = CropWindowBase::arvo(nimi);
    // Inserting under an existing key replaces the old entry, so each name may be used once; with
    // a duplicate, only the later label could be reached through arvot_.
    arvot_.insert(nimi, l);
    return l;
  };
  const auto teksti = [this](const QString& nimi) {
    auto* l = new QLabel;
    l->setObjectName(nimi);
    // By default a QLabel guesses whether its text is rich text. Plain format shows names and
    // notes containing markup characters literally.
    l->setTextFormat(Qt::PlainText);
    arvot_.insert(nimi, l);
    return l;
  };

  // ---- menus
  QMenuBar* valikko =
      luoAlueJaMaalaji(mnuAlue, &MuutAlue_Click, mnuMaalajiryhma, &MuutMaalajiryhma_Click);
  // These entries sit directly on the menu bar with no submenu, so a click triggers the action
  // itself. The object name identifies the action later, as no member keeps it.
  for (const auto& [nimi, otsikko] :
       {std::pair{"mnuNPK", "&Lannoitteet"}, std::pair{"mnuNaytteet", "&Viljavuusnäytteet"},
        std::pair{"mnuLaskin", "La&skin"}, std::pair{"mnuOhje", "&Ohje"}}) {
    QAction* a = valikko->addAction(QString::fromUtf8(otsikko));
    a->setObjectName(QLatin1String(nimi));
  }

  SSTab1 = new QTabWidget;
  SSTab1->setObjectName(QStringLiteral("SSTab1"));

  // ---- tab 0: Perusteet
  auto* sivu0 = new QWidget;
  auto* s0 = new QVBoxLayout(sivu0);
  auto* ylaosa = new QGridLayout;
  lstKasvi = kasvilista(QStringLiteral("lstKasvi"), gMuutKasvit);
  lstKasvi->setMinimumWidth(300);
  // The longest crop names whole.
  ui::fitWidthToRows(lstKasvi);
  lstKasvi->setMaximumHeight(150);
  lstEsikasvi = esikasvilista(QStringLiteral("lstEsikasvi"));
  txtKasvilaji = new QLineEdit;
  txtKasvilaji->setObjectName(QStringLiteral("txtKasvilaji"));
  // Longer text is cut to 50 characters, both when typed and when set from code.
  txtKasvilaji->setMaxLength(50);
  txtKasvilaji->installEventFilter(this);
  txtSatotaso = laatikko(QStringLiteral("txtSatotaso"));
  // Hidden explicitly, so showing the window does not bring it up; code must show it when it is
  // wanted. Its grid cell stays reserved.
  txtSatotaso->hide();
  optPerunanSatotaso[0] = new QRadioButton(QStringLiteral("Perunan satotaso 35 t"));
  optPerunanSatotaso[1] = new QRadioButton(QStringLiteral("satotaso 40 t"));
  auto* optiot = new QButtonGroup(this);
  // Without exclusivity both buttons can be off, which a normal radio pair does not allow once one
  // has been chosen. It also lets both be on, so the group does not keep them apart. The ids 0 and
  // 1 equal the array indexes.
  optiot->setExclusive(false);
  for (int i = 0; i < 2; ++i) {
    optPerunanSatotaso[i]->setObjectName(muunIndeksi("optPerunanSatotaso", i));
    optiot->addButton(optPerunanSatotaso[i], i);
  }
  ylaosa->addWidget(new QLabel(QStringLiteral("Kasvi:")), 0, 0, Qt::AlignTop);
  ylaosa->addWidget(lstKasvi, 0, 1, 4, 1);
  ylaosa->addWidget(new QLabel(QStringLiteral("Kasvin nimi:")), 0, 2);
  ylaosa->addWidget(txtKasvilaji, 0, 3, 1, 2);
  ylaosa->addWidget(new QLabel(QStringLiteral("Esikasvi:")), 1, 2);
  ylaosa->addWidget(lstEsikasvi, 1, 3, 1, 2);
  ylaosa->addWidget(optPerunanSatotaso[0], 2, 3);
  ylaosa->addWidget(optPerunanSatotaso[1], 2, 4);
  ylaosa->addWidget(txtSatotaso, 2, 5);
  imgKuvakkeet = new ViljavuusKuvarivi;
  ylaosa->addWidget(imgKuvakkeet, 3, 2, 1, 4, Qt::AlignLeft | Qt::AlignBottom);
  s0->addLayout(ylaosa);

  auto* g = new QGridLayout;
  luvut_ = g;
  g->setHorizontalSpacing(10);
  int rivi = 0;
  // The empty caption leaves column 4 without a heading, since the fourth slot of a row holds a
  // control rather than a figure. Captions go to column i + 1, so "ymp.raja N" (i = 4) lands in
  // column 5 and its "P" in column 6; column 0 is for row titles.
  const char* const otsikot[] = {"N", "P", "K", "", "ymp.raja N", "P"};
  for (int i = 0; i < 6; ++i)
    if (*otsikot[i])
      g->addWidget(new QLabel(QString::fromUtf8(otsikot[i])), rivi, i + 1, Qt::AlignRight);
  const auto lisaaRivi = [&](const QString& otsikko, std::array<QWidget*, 4> suositus,
                             std::array<QWidget*, 2> raja) {
    // Raises rivi before use: the headings hold row 0, the first figures go to row 1, and
    // afterwards rivi still names the row just added. The limits have only N and P, hence the null
    // third entry.
    lisaaArvorivi(g, ++rivi, otsikko, suositus, {raja[0], raja[1], nullptr});
  };
  std::array<QWidget*, 4> r{};
  for (int i = 0; i < 3; ++i) r[i] = arvo(muunIndeksi("lblKasvi", i));
  // Index 0 is P and index 1 is K here, one less than in the N, P, K arrays of this window.
  imgKysymysmerkki[0] = new QLabel(QStringLiteral("?P"));
  imgKysymysmerkki[1] = new QLabel(QStringLiteral("?K"));
  auto* kysymykset = new QWidget;
  auto* k = new QHBoxLayout(kysymykset);
  k->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    imgKysymysmerkki[i]->setObjectName(muunIndeksi("imgKysymysmerkki", i));
    imgKysymysmerkki[i]->installEventFilter(this);
    k->addWidget(imgKysymysmerkki[i]);
  }
  // Both question marks share the single fourth slot through this small container.
  r[3] = kysymykset;
  lisaaRivi(QStringLiteral("Kasvin tarve"), r,
            {arvo(QStringLiteral("lblEuKasvilaji_0")), arvo(QStringLiteral("lblEuKasvilaji_1"))});
  lisaaRivi(QStringLiteral("Esikasvi"),
            {arvo(QStringLiteral("lblEsikasvi_0")), arvo(QStringLiteral("lblEsikasvi_1")),
             arvo(QStringLiteral("lblEsikasvi_2")), nullptr},
            {arvo(QStringLiteral("lblEuEsikasvi_0")), arvo(QStringLiteral("lblEuEsikasvi_1"))});
  lisaaRivi(QStringLiteral("Satotaso"),
            {arvo(QStringLiteral("lblSatotasokorjaus")), nullptr, nullptr, nullptr},
            {arvo(QStringLiteral("lblEuSatotasokorjaus")), nullptr});
  lisaaRivi(QStringLiteral("N-tarkennus"),
            {arvo(QStringLiteral("lblNtarkennus")), nullptr, nullptr,
             painike(QStringLiteral("cmdTarkennaN"), QStringLiteral("Tarkenna"))},
            {arvo(QStringLiteral("lblEuNtarkennus")), nullptr});
  // The refinement's type and analysis stay hidden; its explanation shows.
  ++rivi;
  // Both labels go into the same cell, which works only because both are hidden just below;
  // showing them together would draw one over the other.
  for (const char* nimi : {"lblTarkennuksenTyyppi", "lblAnalyysi"})
    g->addWidget(teksti(QLatin1String(nimi)), rivi, 0);
  arvot_.value(QStringLiteral("lblTarkennuksenTyyppi"))->hide();
  arvot_.value(QStringLiteral("lblAnalyysi"))->hide();
  g->addWidget(teksti(QStringLiteral("lblNAnalyysinSelite")), rivi, 1, 1, 4);
  for (int i = 0; i < 3; ++i) {
    txtVapaa[i] = laatikko(muunIndeksi("txtVapaa", i));
    txtEdVuodenKorjaus[i] = korjauslaatikko(muunIndeksi("txtEdVuodenKorjaus", i));
    txtSumma[i] = laatikko(muunIndeksi("txtSumma", i));
  }
  for (int i = 0; i < 2; ++i) {
    txtEuVapaa[i] = laatikko(muunIndeksi("txtEuVapaa", i));
    txtEdVuodenEuKorjaus[i] = korjauslaatikko(muunIndeksi("txtEdVuodenEuKorjaus", i));
  }
  lisaaRivi(QStringLiteral("Vapaa"), {txtVapaa[0], txtVapaa[1], txtVapaa[2], nullptr},
            {txtEuVapaa[0], txtEuVapaa[1]});
  // The object name lacks the "Box" ending of the member, so a lookup by name must use
  // "chkSiirtyvaKonNolla".
  chkSiirtyvaKonNollaBox = ruutu(QStringLiteral("chkSiirtyvaKonNolla"), QStringLiteral(" K=0"));
  // The N and P rows of last year's plain corrections are kept but hidden.
  txtEdVuodenKorjaus[0]->hide();
  txtEdVuodenKorjaus[1]->hide();
  lisaaRivi(
      QStringLiteral("Edellisen vuoden korjaus"),
      {txtEdVuodenKorjaus[0], txtEdVuodenKorjaus[1], txtEdVuodenKorjaus[2], chkSiirtyvaKonNollaBox},
      {txtEdVuodenEuKorjaus[0], txtEdVuodenEuKorjaus[1]});
  lisaaRivi(QStringLiteral("Karjanlanta"),
            {arvo(QStringLiteral("lblLanta_0")), arvo(QStringLiteral("lblLanta_1")),
             arvo(QStringLiteral("lblLanta_2")), nullptr},
            {arvo(QStringLiteral("lblEuLanta_0")), arvo(QStringLiteral("lblEuLanta_1"))});
  scrollMuutaN = new QScrollBar(Qt::Vertical);
  scrollMuutaN->setObjectName(QStringLiteral("scrollMuutaN"));
  // The range is symmetric around 0, the value a new scroll bar starts with, leaving 200 steps of
  // 5 each way.
  scrollMuutaN->setRange(-1000, 1000);
  scrollMuutaN->setSingleStep(5);
  scrollMuutaN->setPageStep(5);
  // A vertical bar normally has its minimum at the top; this puts the maximum there.
  scrollMuutaN->setInvertedAppearance(true);
  scrollMuutaN->setInvertedControls(true);
  // Keeps the bar as tall as one text box so it does not stretch the row. txtSumma[0] must already
  // exist.
  scrollMuutaN->setFixedHeight(txtSumma[0]->sizeHint().height());
  lisaaRivi(QStringLiteral("Annettava / jäljellä"),
            {txtSumma[0], txtSumma[1], txtSumma[2], scrollMuutaN},
            {arvo(QStringLiteral("lblEuSumma_0")), arvo(QStringLiteral("lblEuSumma_1"))});
  const char* const lamput[] = {"imgLamppuN", "imgLamppuNSaanti", "imgLamppuSeurVuodenP"};
  const QPixmap kuva = LampunKuva();
  // The order of lamput has to agree with the MuutLamppu constants, which index this array when
  // the lamps are placed. Clicks on these labels arrive through the event filter.
  for (int i = 0; i < 3; ++i) {
    imgLamppu[i] = new QLabel;
    imgLamppu[i]->setObjectName(QLatin1String(lamput[i]));
    imgLamppu[i]->setPixmap(kuva);
    imgLamppu[i]->installEventFilter(this);
    imgLamppu[i]->hide();
  }
  // rivi still points at the "Annettava / jäljellä" row, so the lamp stands at its right end. A
  // row added in between would move it.
  g->addWidget(imgLamppu[MuutLamppuN], rivi, 7);
  s0->addLayout(g);

  s0->addLayout(luoLantarivi(teksti(QStringLiteral("lblLantaselite"))));
  chkYmpP = ruutu(QStringLiteral("chkYmpP"), QStringLiteral("Käytä P:n perustasoa"));
  // chkYmpP has to be created before this call, because its pointer is copied into the list.
  s0->addLayout(luoValintarivi(chkVaihdaYmp, chkSalli15kgLannanP,
                               QStringLiteral("Salli 15kg lannan P:a"), {chkYmpP}));
  s0->addStretch();
  SSTab1->addTab(sivu0, QStringLiteral("Perusteet"));

  // ---- tab 1: fertilizers, seed, plant protection, balances
  auto* sivu1 = new QWidget;
  auto* s1 = new QGridLayout(sivu1);
  int r1 = 0;
  s1->addWidget(new QLabel(QStringLiteral("Erikoislannoitteiden käyttö:")), r1, 0);
  const char* const ryhmat[] = {"", "käytä perunan", "käytä juurikkaan ", "käytä puutarhakasvien"};
  // Starts from 1, so this method leaves chkErikoislannoite[0] null; code walking the array must
  // allow for that. The empty first caption only keeps texts and indexes aligned.
  for (int i = 1; i <= 3; ++i) {
    chkErikoislannoite[i] =
        ruutu(muunIndeksi("chkErikoislannoite", i), QString::fromUtf8(ryhmat[i]));
    s1->addWidget(chkErikoislannoite[i], r1, i);
  }
  ++r1;
  chkLannoite = ruutu(QStringLiteral("chkLannoite"), QStringLiteral("Lannoite 1"));
  chk2Lannoite = ruutu(QStringLiteral("chk2Lannoite"), QStringLiteral("Lannoite 2."));
  for (int i = 0; i < 2; ++i)
    cmdEiLannoitetta[i] = painike(muunIndeksi("cmdEiLannoitetta", i), QStringLiteral("Ei"));
  s1->addWidget(chkLannoite, r1, 0);
  // Spans columns 1 to 3 and leaves column 4 for the "Ei" button. The rows below without such a
  // button span four columns.
  s1->addWidget(teksti(QStringLiteral("lblLannoite")), r1, 1, 1, 3);
  s1->addWidget(cmdEiLannoitetta[0], r1, 4);
  ++r1;
  s1->addWidget(chk2Lannoite, r1, 0);
  s1->addWidget(teksti(QStringLiteral("lblLannoite2")), r1, 1, 1, 3);
  s1->addWidget(cmdEiLannoitetta[1], r1, 4);
  ++r1;
  chkHivenet = ruutu(QStringLiteral("chkHivenet"), QStringLiteral("Hivenet"));
  s1->addWidget(chkHivenet, r1, 0);
  s1->addWidget(teksti(QStringLiteral("lblHivenet")), r1, 1, 1, 4);
  ++r1;
  chkSiemen = ruutu(QStringLiteral("chkSiemen"), QStringLiteral("Siemen"));
  s1->addWidget(chkSiemen, r1, 0);
  s1->addWidget(teksti(QStringLiteral("lblSiemen")), r1, 1, 1, 4);
  ++r1;
  s1->addWidget(painike(QStringLiteral("cmdKasvinsuojelu"), QStringLiteral("Kasvinsuojelu")), r1,
                0);
  s1->addWidget(teksti(QStringLiteral("lblKasvinsuojelu")), r1, 1, 1, 4);
  ++r1;
  auto* tulos = new QGridLayout;
  tulos_ = tulos;
  const char* const sarakkeet[] = {"N", "P", "K", "ymp.raja N", "P"};
  for (int i = 0; i < 5; ++i)
    tulos->addWidget(new QLabel(QString::fromUtf8(sarakkeet[i])), 0, i + 1, Qt::AlignRight);
  tulos->addWidget(new QLabel(QStringLiteral("Saanti")), 1, 0);
  for (int i = 0; i < 3; ++i) tulos->addWidget(arvo(muunIndeksi("lblSaanti", i)), 1, i + 1);
  // This grid has no uncaptioned column between K and the limits, so they start at column 4, not 5
  // as on the first tab.
  for (int i = 0; i < 2; ++i) tulos->addWidget(arvo(muunIndeksi("lblEuSaanti", i)), 1, i + 4);
  tulos->addWidget(imgLamppu[MuutLamppuNSaanti], 1, 6);
  tulos->addWidget(new QLabel(QStringLiteral("Seuraavan vuoden korjaus")), 2, 0);
  txtSeurVuodenN = laatikko(QStringLiteral("txtSeurVuodenN"));
  txtSeurVuodenP = laatikko(QStringLiteral("txtSeurVuodenP"));
  txtSeurVuodenK = laatikko(QStringLiteral("txtSeurVuodenK"));
  // Only the K box of this row stays visible; the N and P boxes keep their cells, and the limit
  // labels show beside them.
  txtSeurVuodenN->hide();
  txtSeurVuodenP->hide();
  tulos->addWidget(txtSeurVuodenN, 2, 1);
  tulos->addWidget(txtSeurVuodenP, 2, 2);
  tulos->addWidget(txtSeurVuodenK, 2, 3);
  tulos->addWidget(arvo(QStringLiteral("lblSeurVuodenEuN")), 2, 4);
  tulos->addWidget(arvo(QStringLiteral("lblSeurVuodenEuP")), 2, 5);
  tulos->addWidget(imgLamppu[MuutLamppuSeurVuodenP], 2, 6);
  tulos->addWidget(new QLabel(QStringLiteral("Tarpeen ylitys on + ja alitus - merkkinen")), 3, 0, 1,
                   6);
  s1->addLayout(tulos, r1, 0, 1, 5);
  ++r1;
  auto* seuralaiset = new QHBoxLayout;
  for (const auto& [nimi, otsikko] :
       {std::pair{"cmdMallit", "Mallit"}, std::pair{"cmdNaytteet", "Näytteet"},
        std::pair{"cmdHistoria", "Historia"}, std::pair{"cmdPTasehistoria", "P- taseet"},
        std::pair{"cmdMuistilappu", "Muistilappu"},
        std::pair{"cmdPerusteleLannoitus_2", "Perustele"}})
    seuralaiset->addWidget(painike(QLatin1String(nimi), QString::fromUtf8(otsikko)));
  // Despite its txt name this is a QLabel, so a typed lookup must ask for that. It is not in
  // arvot_, being made without the lambdas above.
  auto* muistiOn = new QLabel(QStringLiteral("*"));
  muistiOn->setObjectName(QStringLiteral("txtMuistilappuOn"));
  muistiOn->hide();
  seuralaiset->addWidget(muistiOn);
  seuralaiset->addStretch();
  s1->addLayout(seuralaiset, r1, 0, 1, 5);
  // r1 is the button row here; the empty row after it takes the spare height and keeps the content
  // at the top.
  s1->setRowStretch(r1 + 1, 1);
  s1->setColumnStretch(3, 1);
  SSTab1->addTab(sivu1, QStringLiteral("Lannoitteet, siemen, kasvinsuojelu, taseet"));

  // Comes last, once both pages are filled. Until now the tab widget has had no parent; here it is
  // handed to the scroll area.
  luoRunko(valikko, new ui::WholeScrollArea(SSTab1, this));
}

}  // namespace ralvo
