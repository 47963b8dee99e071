// SPDX-License-Identifier: MIT
// The cereal window's controls: one scrolled frame holding the crop, the
// conditions, the two value columns and the tab of companions and
// fertilizers.
#include <QAction>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/frame/forms/Lamppu.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/NameLists.h"
#include "platform/ui/forms/ScrolledFrame.h"

namespace ralvo {

// Builds the window from top to bottom. Controls are made, named and then laid out, and some steps
// lean on earlier ones: the scroll bars need the current row number, the lamps need their labels
// already in the grid, and the frame must be complete before it goes into the scroll area.
// Starting values and click handling are set elsewhere.
void Viljat::luoOhjaimet() {
  const auto nimea = [](QWidget* w, const QString& nimi) {
    w->setObjectName(nimi);
    return w;
  };
  // Builds the name of an array member, for example "KasvilajiKg" and 2 give "KasvilajiKg_2".
  // Controls are found by these names, so the pattern must not change.
  const auto indeksi = [](const char* nimi, int i) {
    return QLatin1String(nimi) + QLatin1Char('_') + QString::number(i);
  };

  // ---- menus
  QMenuBar* valikko = luoAlueJaMaalaji(mnuALue, &mnuALue_Click, mnuMaalajiryhma,
                                       &mnuMaalajiryhma_Click, QStringLiteral("mnuALue"));
  for (const auto& [nimi, teksti] :
       {std::pair{"mnuNPK", "&Lannoitteet"},
        std::pair{"mnuViljavuusnaytteet", "&Viljavuusnäytteet"}, std::pair{"mnuLaskin", "La&skin"},
        std::pair{"mnuOhje", "&Ohje"}}) {
    // The texts hold letters outside ASCII and must be read as UTF-8, while the object names are
    // plain ASCII. The & marks the access key, so "La&skin" answers to S.
    QAction* a = valikko->addAction(QString::fromUtf8(teksti));
    a->setObjectName(QLatin1String(nimi));
  }

  // ---- the frame
  picOhjaintenKehys = nimea(new QWidget, QStringLiteral("picOhjaintenKehys"));
  // Set on the frame, so widgets added to it or to its inner layouts become the frame's children
  // and are deleted with it.
  auto* kehys = new QVBoxLayout(picOhjaintenKehys);

  auto* ylaosa = new QGridLayout;
  KasviList = kasvilista(QStringLiteral("KasviList"), gViljakasvit);
  // The list takes the room a taller window gives.
  KasviList->setMinimumHeight(110);
  Esikasvi = esikasvilista(QStringLiteral("Esikasvi"));
  ylaosa->addWidget(new QLabel(QStringLiteral("Kasvi:")), 0, 0, Qt::AlignTop);
  // The list covers rows 0 to 3 beside the choices. Nothing else stands in row 3, so with the
  // stretch below, the extra height goes there and rows 0 to 2 stay close together.
  ylaosa->addWidget(KasviList, 0, 1, 4, 1);
  ylaosa->setRowStretch(3, 1);
  ylaosa->addWidget(new QLabel(QStringLiteral("Esikasvi:")), 0, 2);
  ylaosa->addWidget(Esikasvi, 0, 3, 1, 3);
  chkMultavuus = ruutu(QStringLiteral("chkMultavuus"), QStringLiteral("Multavuuden huomioiminen:"));
  chkKorrensaade = ruutu(QStringLiteral("chkKorrensaade"), QStringLiteral("Korrensääde:"));
  chkMyohainenKylvo =
      ruutu(QStringLiteral("chkMyohainenKylvo"), QStringLiteral("Myöhäinen kylvöajankohta:"));
  chkPoutivuus = ruutu(QStringLiteral("chkPoutivuus"), QStringLiteral("Maaperä poutiva:"));
  chkSuojavilja = ruutu(QStringLiteral("chkSuojavilja"), QStringLiteral("Suojavilja"));
  ylaosa->addWidget(chkMultavuus, 1, 2);
  ylaosa->addWidget(chkKorrensaade, 1, 3);
  ylaosa->addWidget(chkSuojavilja, 1, 4);
  ylaosa->addWidget(chkMyohainenKylvo, 2, 2);
  ylaosa->addWidget(chkPoutivuus, 2, 3);
  // The yield level: box, minus and plus, the scale and its bar.
  auto* sato = new QHBoxLayout;
  txtSatotaso = laatikko(QStringLiteral("txtSatotaso"));
  imgSatoMiinus = new QLabel(QStringLiteral(" − "));
  imgSatoMiinus->setObjectName(QStringLiteral("imgSatoMiinus"));
  imgSatoPlus = new QLabel(QStringLiteral(" + "));
  imgSatoPlus->setObjectName(QStringLiteral("imgSatoPlus"));
  // A QLabel has no clicked signal, so the minus and plus signs work through this window's event
  // filter.
  for (QLabel* l : {imgSatoMiinus, imgSatoPlus}) {
    l->setFrameShape(QFrame::NoFrame);
    l->installEventFilter(this);
  }
  sato->addWidget(new QLabel(QStringLiteral("Satotaso kg/ha:")));
  sato->addWidget(txtSatotaso);
  sato->addWidget(imgSatoMiinus);
  sato->addWidget(imgSatoPlus);
  auto* asteikko = new QWidget;
  // The scale has no layout; its labels and bar are placed by hand in pixels. The labels start at
  // 0, 100, 200 and 300, so the last one has only 30 pixels before the edge cuts it off.
  asteikko->setFixedSize(330, 34);
  for (int i = 0; i < 4; ++i) {
    lblSatotaso[i] = new QLabel(asteikko);
    lblSatotaso[i]->setObjectName(indeksi("lblSatotaso", i));
    lblSatotaso[i]->move(i * 100, 0);
  }
  shaSatotaso = new QLabel(asteikko);
  shaSatotaso->setObjectName(QStringLiteral("shaSatotaso"));
  shaSatotaso->setStyleSheet(QStringLiteral("background: #6a9a3a;"));
  // The bar starts with zero width and stays invisible until a yield level gives it a length. It
  // spans heights 18 to 28, inside the 34 of the scale.
  shaSatotaso->setGeometry(0, 18, 0, 10);
  sato->addWidget(asteikko);
  sato->addStretch();
  ylaosa->addLayout(sato, 4, 0, 1, 6);
  // This is the only part of the frame with a stretch factor, so a taller window grows the crop
  // list and not the figures or the tab.
  kehys->addLayout(ylaosa, 1);

  // ---- the columns
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(10);
  // The current grid row, shared by all the code down to the icons. Row 0 holds the headings, and
  // each added row raises the number first, so rivi always names the row added last.
  int rivi = 0;
  const QStringList otsikot{QStringLiteral("N"),
                            QStringLiteral("P"),
                            QStringLiteral("K"),
                            QString(),
                            QStringLiteral("ymp.raja N"),
                            QStringLiteral("P"),
                            QString()};
  // Heading i goes to column i + 1, as column 0 holds the row names. The empty texts at 3 and 6
  // leave columns 4 and 7 free for the two autumn N headings below.
  for (int i = 0; i < otsikot.size(); ++i)
    if (!otsikot[i].isEmpty()) g->addWidget(new QLabel(otsikot[i]), rivi, i + 1, Qt::AlignRight);
  LabelSyysN[0] = new QLabel(QStringLiteral("N, syksy"));
  LabelSyysN[0]->setObjectName(QStringLiteral("LabelSyysN_0"));
  LabelSyysN[1] = new QLabel(QStringLiteral("N, syys"));
  LabelSyysN[1]->setObjectName(QStringLiteral("LabelSyysN_1"));
  g->addWidget(LabelSyysN[0], rivi, 4, Qt::AlignRight);
  g->addWidget(LabelSyysN[1], rivi, 7, Qt::AlignRight);
  // A row: its heading, the recommendation column 0..3 (N, P, K, autumn N)
  // and the limit column 0..2 (N, P, autumn N).
  const auto lisaaRivi = [&](const QString& otsikko, std::array<QWidget*, 4> suositus,
                             std::array<QWidget*, 3> raja) {
    // rivi is captured by reference, so the increment here moves the shared row number too. Null
    // entries stand for empty cells.
    lisaaArvorivi(g, ++rivi, otsikko, suositus, raja);
  };
  // The index is the recommendation column: 0 N, 1 P, 2 K, 3 autumn N. Late sowing keeps this
  // numbering, so its row uses only 0 and 3.
  for (int i = 0; i < 4; ++i) {
    KasvilajiKg[i] = arvo(indeksi("KasvilajiKg", i));
    EsikasviKg[i] = arvo(indeksi("EsikasviKg", i));
    LantaKg[i] = arvo(indeksi("LantaKg", i));
    lblSaanti[i] = arvo(indeksi("lblSaanti", i));
    lblMyohainenKylvo[i] = arvo(indeksi("lblMyohainenKylvo", i));
  }
  // In the limit arrays index 2 is autumn N, not K. lblVoimaperaisyys is made in the same loop but
  // belongs to the recommendation column, where its index 2 is K.
  for (int i = 0; i < 3; ++i) {
    lblEuKasvilaji[i] = arvo(indeksi("lblEuKasvilaji", i));
    lblEuEsikasvi[i] = arvo(indeksi("lblEuEsikasvi", i));
    lblEuLanta[i] = arvo(indeksi("lblEuLanta", i));
    lblEuSaanti[i] = arvo(indeksi("lblEuSaanti", i));
    lblVoimaperaisyys[i] = arvo(indeksi("lblVoimaperaisyys", i));
  }
  for (int i = 0; i < 2; ++i) lblEuVoimaperaisyys[i] = arvo(indeksi("lblEuVoimaperaisyys", i));
  // The object name ends in _0 although the member is a single control; the same holds for CCCKg.
  // A lookup by the bare member name would find nothing.
  MultavuusKg = arvo(QStringLiteral("MultavuusKg_0"));
  lblEuMultavuus = arvo(QStringLiteral("lblEuMultavuus"));
  CCCKg = arvo(QStringLiteral("CCCKg_0"));
  lblEuMyohainenKylvo = arvo(QStringLiteral("lblEuMyohainenKylvo"));
  lblPoutivuus = arvo(QStringLiteral("lblPoutivuus"));
  lblEuPoutivuus = arvo(QStringLiteral("lblEuPoutivuus"));
  lblSuojaviljanN = arvo(QStringLiteral("lblSuojaviljanN"));
  lblNtarkennus = arvo(QStringLiteral("lblNtarkennus"));
  lblEuNtarkennus = arvo(QStringLiteral("lblEuNtarkennus"));
  lblEuN = arvo(QStringLiteral("lblEuN"));
  lblEuP = arvo(QStringLiteral("lblEuP"));
  lblEuSyysN = arvo(QStringLiteral("lblEuSyysN"));
  lblSeurVuodenEuN = arvo(QStringLiteral("lblSeurVuodenEuN"));
  lblSeurVuodenEuP = arvo(QStringLiteral("lblSeurVuodenEuP"));
  TotN = laatikko(QStringLiteral("TotN"));
  TotP = laatikko(QStringLiteral("TotP"));
  TotK = laatikko(QStringLiteral("TotK"));
  TotNsyys = laatikko(QStringLiteral("TotNsyys"));
  txtEdVuodenN = korjauslaatikko(QStringLiteral("txtEdVuodenN"));
  txtEdVuodenP = korjauslaatikko(QStringLiteral("txtEdVuodenP"));
  txtEdVuodenK = korjauslaatikko(QStringLiteral("txtEdVuodenK"));
  txtEdVuodenEuN = korjauslaatikko(QStringLiteral("txtEdVuodenEuN"));
  txtEdVuodenEuP = korjauslaatikko(QStringLiteral("txtEdVuodenEuP"));
  txtSeurVuodenN = laatikko(QStringLiteral("txtSeurVuodenN"));
  // The small s is part of both the member and the object name, unlike in its neighbours for N and
  // K; a lookup by name is case-sensitive.
  txtseurVuodenP = laatikko(QStringLiteral("txtseurVuodenP"));
  txtSeurVuodenK = laatikko(QStringLiteral("txtSeurVuodenK"));

  // The order of these calls is the order of the rows on screen. The controls must exist by now,
  // since the arrays copy the pointers as they stand.
  lisaaRivi(QStringLiteral("Kasvin tarve"),
            {KasvilajiKg[0], KasvilajiKg[1], KasvilajiKg[2], KasvilajiKg[3]},
            {lblEuKasvilaji[0], lblEuKasvilaji[1], lblEuKasvilaji[2]});
  lisaaRivi(QStringLiteral("Esikasvi"),
            {EsikasviKg[0], EsikasviKg[1], EsikasviKg[2], EsikasviKg[3]},
            {lblEuEsikasvi[0], lblEuEsikasvi[1], lblEuEsikasvi[2]});
  lisaaRivi(QStringLiteral("Multavuus"), {MultavuusKg, nullptr, nullptr, nullptr},
            {lblEuMultavuus, nullptr, nullptr});
  // The empty braces fill the limit side with null pointers, so this row shows nothing there.
  lisaaRivi(QStringLiteral("Korrensääde"), {CCCKg, nullptr, nullptr, nullptr}, {});
  lisaaRivi(QStringLiteral("Satotaso"),
            {lblVoimaperaisyys[0], lblVoimaperaisyys[1], lblVoimaperaisyys[2], nullptr},
            {lblEuVoimaperaisyys[0], lblEuVoimaperaisyys[1], nullptr});
  lisaaRivi(QStringLiteral("Myöhäinen kylvö"),
            {lblMyohainenKylvo[0], nullptr, nullptr, lblMyohainenKylvo[3]},
            {lblEuMyohainenKylvo, nullptr, nullptr});
  lisaaRivi(QStringLiteral("Poutivuus"), {lblPoutivuus, nullptr, nullptr, nullptr},
            {lblEuPoutivuus, nullptr, nullptr});
  lisaaRivi(QStringLiteral("Suojavilja"), {lblSuojaviljanN, nullptr, nullptr, nullptr}, {});
  lisaaRivi(QStringLiteral("N-tarkennus"), {lblNtarkennus, nullptr, nullptr, nullptr},
            {lblEuNtarkennus, nullptr, nullptr});
  // The tick takes the fourth place of the row, which elsewhere belongs to autumn N. Its object
  // name is chkSiirtyvaKonNolla, without the Box of the member.
  chkSiirtyvaKonNollaBox = ruutu(QStringLiteral("chkSiirtyvaKonNolla"), QStringLiteral(" K=0"));
  lisaaRivi(QStringLiteral("Edellisen vuoden korjaus"),
            {txtEdVuodenN, txtEdVuodenP, txtEdVuodenK, chkSiirtyvaKonNollaBox},
            {txtEdVuodenEuN, txtEdVuodenEuP, nullptr});
  lisaaRivi(QStringLiteral("Karjanlanta"), {LantaKg[0], LantaKg[1], LantaKg[2], LantaKg[3]},
            {lblEuLanta[0], lblEuLanta[1], lblEuLanta[2]});
  lisaaRivi(QStringLiteral("Annettava / jäljellä"), {TotN, TotP, TotK, TotNsyys},
            {lblEuN, lblEuP, lblEuSyysN});
  scrollMuutaN = new QScrollBar(Qt::Vertical);
  scrollMuutaN->setObjectName(QStringLiteral("scrollMuutaN"));
  scrollMuutaSyysN = new QScrollBar(Qt::Vertical);
  scrollMuutaSyysN->setObjectName(QStringLiteral("scrollMuutaSyysN"));
  for (QScrollBar* s : {scrollMuutaN, scrollMuutaSyysN}) {
    // The value can go both ways from its starting 0, so the bar can both raise and lower the
    // amount. Arrow and page steps are both 5, so a click on the trough changes it as much as a
    // click on an arrow.
    s->setRange(-1000, 1000);
    s->setSingleStep(5);
    s->setPageStep(5);
    s->setInvertedAppearance(true);  // the upper arrow raises the amount
    s->setInvertedControls(true);
    // One box high, so the vertical bars don't make their row taller than the others.
    s->setFixedHeight(TotN->sizeHint().height());
  }
  // Both bars share a cell with a total, at the left edge of the N and autumn N columns. They rely
  // on rivi still being the row of the totals, the twelfth, so they must be added before the next
  // lisaaRivi.
  g->addWidget(scrollMuutaN, rivi, 1, Qt::AlignLeft);
  g->addWidget(scrollMuutaSyysN, rivi, 4, Qt::AlignLeft);
  lisaaRivi(QStringLiteral("Saanti"), {lblSaanti[0], lblSaanti[1], lblSaanti[2], lblSaanti[3]},
            {lblEuSaanti[0], lblEuSaanti[1], lblEuSaanti[2]});
  lisaaRivi(QStringLiteral("Seuraavan vuoden korjaus"),
            {txtSeurVuodenN, txtseurVuodenP, txtSeurVuodenK, nullptr},
            {lblSeurVuodenEuN, lblSeurVuodenEuP, nullptr});
  ++rivi;
  // The note takes columns 0 to 3 and the icons take 4 to 7, so the two fill the last row without
  // overlapping.
  g->addWidget(new QLabel(QStringLiteral("Tarpeen ylitys on + ja alitus - merkkinen")), rivi, 0, 1,
               4);
  imgKuvakkeet = new ViljavuusKuvarivi;
  g->addWidget(imgKuvakkeet, rivi, 4, 1, 4, Qt::AlignRight);
  // The lamps stand beside the labels they watch.
  const char* const lamput[] = {"imgLamppuSyysN", "imgLamppuN", "imgLamppuNsyysSaanti",
                                "imgLamppuNSaanti", "imgLamppuSeurVuodenP"};
  const QPixmap kuva = LampunKuva();
  // Lamp i gets name i, while the placing below picks lamps by constant. The list of names must
  // therefore keep the order of those constants, or a lamp would carry another one's name.
  for (int i = 0; i < 5; ++i) {
    imgLamppu[i] = new QLabel;
    imgLamppu[i]->setObjectName(QLatin1String(lamput[i]));
    imgLamppu[i]->setPixmap(kuva);
    // As labels, the lamps too pass their mouse events to this window's event filter.
    imgLamppu[i]->installEventFilter(this);
  }
  // Finds the cell of the watched label and puts the lamp in the same cell, at its left edge, so
  // the lamps follow if rows are added or moved. The label must already be in the grid: otherwise
  // the position stays 0, 0 and the lamp would land in the top left corner. The spans are asked
  // for only because the call requires them.
  const auto vieressa = [&](QLabel* lamppu, QWidget* katsottu) {
    int r = 0, c = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(katsottu), &r, &c, &rs, &cs);
    g->addWidget(lamppu, r, c, Qt::AlignLeft);
  };
  vieressa(imgLamppu[LamppuSyysN], lblEuSyysN);
  vieressa(imgLamppu[LamppuN], lblEuN);
  vieressa(imgLamppu[LamppuNsyysSaanti], lblEuSaanti[2]);
  vieressa(imgLamppu[LamppuNSaanti], lblEuSaanti[0]);
  vieressa(imgLamppu[LamppuSeurVuodenP], lblSeurVuodenEuP);
  kehys->addLayout(g);

  // ---- manure
  lblLanta = new QLabel;
  lblLanta->setObjectName(QStringLiteral("lblLanta"));
  // Plain text keeps a < or & in the content from being read as markup.
  lblLanta->setTextFormat(Qt::PlainText);
  kehys->addLayout(luoLantarivi(lblLanta));

  // These two must be made before the row below, which takes their pointers as they are at the
  // call.
  chkYmpN = ruutu(QStringLiteral("chkYmpN"), QStringLiteral("N-perustaso aina pois"));
  chkYmpP = ruutu(QStringLiteral("chkYmpP"), QStringLiteral("P- perustaso aina pois"));
  kehys->addLayout(
      luoValintarivi(chkVaihdaYmp, chkSalli15kgLannanP, kSalli15kgLannanP, {chkYmpN, chkYmpP}));

  // ---- the tab: companions, then fertilizers
  tabPohja = new QTabWidget;
  tabPohja->setObjectName(QStringLiteral("tabPohja"));
  auto* sivu0 = new QWidget;
  // The page has no parent yet; it gets one when addTab takes it over, after its contents are in
  // place.
  auto* s0 = new QGridLayout(sivu0);
  cmdTarkennaN = painike(QStringLiteral("cmdTarkennaN"), QStringLiteral("Tarkenna"));
  chkLajikeN = ruutu(QStringLiteral("chkLajikeN"), QStringLiteral("Lajikkeen N- suositus"));
  chkSiemen = ruutu(QStringLiteral("chkSiemen"), QStringLiteral("Siemen  "));
  chkHivenet = ruutu(QStringLiteral("chkHivenet"), QStringLiteral("Hivenet"));
  cmdMallit = painike(QStringLiteral("cmdMallit"), QStringLiteral("Mallit"));
  cmdNaytteet = painike(QStringLiteral("cmdNaytteet"), QStringLiteral("Näytteet"));
  cmdHistoria = painike(QStringLiteral("cmdHistoria"), QStringLiteral("Historia"));
  cmdPTasehistoria = painike(QStringLiteral("cmdPTasehistoria"), QStringLiteral("P- taseet"));
  cmdKasvinsuojelu = painike(QStringLiteral("cmdKasvinsuojelu"), QStringLiteral("Kasvinsuojelu"));
  cmdMuistilappu = painike(QStringLiteral("cmdMuistilappu"), QStringLiteral("Muistilappu"));
  // Both pairs are made together but end up on different pages: the reason buttons here, first P
  // and then K, and the "Ei" buttons beside the fertilizers on the second page.
  for (int i = 0; i < 2; ++i) {
    cmdPerustele[i] = painike(indeksi("cmdPerustele", i), QStringLiteral("?"));
    cmdEiLannoitetta[i] = painike(indeksi("cmdEiLannoitetta", i), QStringLiteral("Ei"));
  }
  s0->addWidget(new QLabel(QStringLiteral("Perustelu P / K:")), 0, 0);
  s0->addWidget(cmdPerustele[0], 0, 1);
  s0->addWidget(cmdPerustele[1], 0, 2);
  // A separate button, not a third member of the cmdPerustele pair, despite the similar name.
  cmdPerusteleLannoitus =
      painike(QStringLiteral("cmdPerusteleLannoitus"), QStringLiteral("Perustele"));
  s0->addWidget(cmdPerusteleLannoitus, 0, 3);
  s0->addWidget(cmdTarkennaN, 1, 0);
  s0->addWidget(chkLajikeN, 1, 1, 1, 2);
  s0->addWidget(chkSiemen, 1, 3);
  s0->addWidget(chkHivenet, 1, 4);
  s0->addWidget(cmdMallit, 2, 0);
  s0->addWidget(cmdNaytteet, 2, 1);
  s0->addWidget(cmdHistoria, 2, 2);
  s0->addWidget(cmdPTasehistoria, 2, 3);
  s0->addWidget(cmdKasvinsuojelu, 2, 4);
  s0->addWidget(cmdMuistilappu, 2, 5);
  // Makes the text fields of the companions. They start empty and show their content as plain
  // text, so characters in a variety or seed name are never taken for markup.
  const auto kumppaninTeksti = [&](const QString& nimi) {
    auto* l = new QLabel;
    l->setObjectName(nimi);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  lblTarkennuksenTyyppi = kumppaninTeksti(QStringLiteral("lblTarkennuksenTyyppi"));
  lblAnalyysi = kumppaninTeksti(QStringLiteral("lblAnalyysi"));
  lblNAnalyysinSelite = kumppaninTeksti(QStringLiteral("lblNAnalyysinSelite"));
  lblLajikeN = kumppaninTeksti(QStringLiteral("lblLajikeN"));
  lblSiemen = kumppaninTeksti(QStringLiteral("lblSiemen"));
  lblHivenet = kumppaninTeksti(QStringLiteral("lblHivenet"));
  lblKasvinsuojelu = kumppaninTeksti(QStringLiteral("lblKasvinsuojelu"));
  txtMuistilappuOn = kumppaninTeksti(QStringLiteral("txtMuistilappuOn"));
  // Unlike the other companion fields, this one has a fixed text. It tells by its presence that
  // there is a memo, not what the memo says.
  txtMuistilappuOn->setText(QStringLiteral("Muistilappu"));
  txtMuistilappuOn->setStyleSheet(QStringLiteral("background: #fff3a0; padding: 1px 4px;"));
  auto* tarkennus = new QHBoxLayout;
  tarkennus->addWidget(new QLabel(QStringLiteral("N-tarkennus:")));
  tarkennus->addWidget(lblTarkennuksenTyyppi);
  tarkennus->addWidget(lblAnalyysi);
  // The explanation takes the rest of the line, so the type and the analysis value stay next to
  // their heading.
  tarkennus->addWidget(lblNAnalyysinSelite, 1);
  // The line spans all six columns of the page, so its long text doesn't widen any single column
  // of buttons.
  s0->addLayout(tarkennus, 3, 0, 1, 6);
  s0->addWidget(new QLabel(QStringLiteral("Lajike:")), 4, 0);
  s0->addWidget(lblLajikeN, 4, 1, 1, 2);
  s0->addWidget(new QLabel(QStringLiteral("Siemen:")), 4, 3);
  s0->addWidget(lblSiemen, 4, 4, 1, 2);
  s0->addWidget(new QLabel(QStringLiteral("Hivenet:")), 5, 0);
  s0->addWidget(lblHivenet, 5, 1, 1, 5);
  s0->addWidget(new QLabel(QStringLiteral("Kasvinsuojelu:")), 6, 0);
  s0->addWidget(lblKasvinsuojelu, 6, 1, 1, 4);
  s0->addWidget(txtMuistilappuOn, 6, 5);
  // Pages are numbered in the order they are added: this one is 0 and the fertilizers are 1. Code
  // that picks a page by number depends on that.
  tabPohja->addTab(sivu0, QStringLiteral("Tarve"));
  auto* sivu1 = new QWidget;
  auto* s1 = new QGridLayout(sivu1);
  chkLannoite = ruutu(QStringLiteral("chkLannoite"), QStringLiteral("Lannoite 1."));
  chk2Lannoite = ruutu(QStringLiteral("chk2Lannoite"), QStringLiteral("Lannoite 2."));
  lblLannoite = new QLabel;
  lblLannoite->setObjectName(QStringLiteral("lblLannoite"));
  lblLannoite2 = new QLabel;
  lblLannoite2->setObjectName(QStringLiteral("lblLannoite2"));
  s1->addWidget(chkLannoite, 0, 0);
  s1->addWidget(lblLannoite, 0, 1);
  // Index 0 belongs to fertilizer 1 and index 1 to fertilizer 2, so each button stands on the row
  // of the box it concerns.
  s1->addWidget(cmdEiLannoitetta[0], 0, 2);
  s1->addWidget(chk2Lannoite, 1, 0);
  s1->addWidget(lblLannoite2, 1, 1);
  s1->addWidget(cmdEiLannoitetta[1], 1, 2);
  const char* const ohitukset[] = {" Älä hae syyslannoitetta", " Älä hae kevätlannoitetta"};
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the autumn fertilizer and 1 the spring one. They stand side by side on row 2,
    // under the two fertilizer rows.
    chkSyysviljaEiLannoitetta[i] =
        ruutu(indeksi("chkSyysviljaEiLannoitetta", i), QString::fromUtf8(ohitukset[i]));
    s1->addWidget(chkSyysviljaEiLannoitetta[i], 2, i == 0 ? 0 : 1);
  }
  // The column of fertilizer names takes the spare width, so the boxes and the "Ei" buttons keep
  // their own size at the sides.
  s1->setColumnStretch(1, 1);
  tabPohja->addTab(sivu1, QStringLiteral("Lannoitteet"));
  kehys->addWidget(tabPohja);

  kehysAlue = new ui::WholeScrollArea(picOhjaintenKehys);
  // The bar belongs to the scroll area, so it can be named only once the area has been made.
  kehysAlue->verticalScrollBar()->setObjectName(QStringLiteral("scrlPystyvieritys"));
  // Comes last, as it joins the finished menu bar and the scroll area into the window.
  luoRunko(valikko, kehysAlue);
}

}  // namespace ralvo
