// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmLannoitus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmTietoja.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/VapaatLista.h"
#include "platform/ui/forms/Application.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
namespace {

// Builds the fertilising plan window and lays it out: the parcel list on the left, the parcel's
// tabbed pages on the right, and a map pane that can take the list's place. The constructor makes
// the controls, then the menus, then the sub-window, and Form_Load resets the shared plan state
// and takes the first sizes. Many buttons and menu items only carry a name, which komento looks up
// in the shared table of hooks; the same table decides which of them are enabled. Each resize and
// sideways scroll places the panes anew from the widths stored at load.
QLabel* nimiko(QWidget* vanhempi, const char* nimi, const QString& teksti = {}) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(QLatin1String(nimi));
  // Names typed by the user are shown as they are: with Qt's automatic format, a text that looks
  // like markup would be drawn as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The style's picture, made once per style: the style reads and decodes its
// picture files for every icon it makes, and each new icon scales and caches
// its pixmaps anew.
QIcon tyylinKuvake(const QStyle* tyyli, QStyle::StandardPixmap kuva) {
  struct Kuvat {
    const QStyle* tyyli = nullptr;
    std::map<QStyle::StandardPixmap, QIcon> kuvat;
  };
  // Kept for the process: a static icon would be freed after the application.
  static auto* tehdyt = new Kuvat;
  // The cache serves one style at a time, told apart by its address. When another style asks, all
  // the icons are dropped, so going back to the first style starts from an empty map too.
  if (tehdyt->tyyli != tyyli) *tehdyt = Kuvat{tyyli, {}};
  // try_emplace adds an empty icon only when the picture has no entry yet, and uusi tells whether
  // it did. The style is therefore asked once for each picture, and later calls return the stored
  // icon.
  auto [kohta, uusi] = tehdyt->kuvat.try_emplace(kuva);
  if (uusi) kohta->second = tyyli->standardIcon(kuva);
  return kohta->second;
}

}  // namespace

// Returned by reference so that the constructor and the destructor can write the pointer that
// nykyinen only reads.
frmLannoitus*& frmLannoitus::nykyinenSlot_() {
  static frmLannoitus* ikkuna = nullptr;
  return ikkuna;
}

tSuunnitelmaikkunanKytkennat& frmLannoitus::kytkennat() {
  return suunnitelmaikkunanKytkennat();
}

// Null before the first window is made and after the registered one is destroyed, so callers must
// test it.
frmLannoitus* frmLannoitus::nykyinen() {
  return nykyinenSlot_();
}

frmLannoitus::frmLannoitus(Ohjelma* ohjelma) : ohjelma_(ohjelma) {
  // Registered before anything else is built: code called from Form_Load, such as the bookkeeping
  // hook, can already reach the window through nykyinen.
  nykyinenSlot_() = this;
  setObjectName(QStringLiteral("frmLannoitus"));
  setWindowTitle(QStringLiteral("Lannoitussuunnitelma"));
  // Filling its own background (the colour its sub-window would fill) makes
  // the window cover its sub-window whole: the sub-window's repaint as it
  // shows then paints nothing, where it painted the strip with the sideways
  // bar once more before the window's own paint.
  setAutoFillBackground(true);
  luoOhjaimet();
  luoValikot();
  // The window fills the main window's area without a frame of its own:
  // closing goes through "Sulje" and "Lopeta", and the main window's caption
  // is the plan's alone.
  ikkuna_ = ohjelma_->mdiAlue()->addSubWindow(this, Qt::SubWindow | Qt::FramelessWindowHint);
  ikkuna_->setObjectName(QStringLiteral("frmLannoitusIkkuna"));
  // The viewport's resizes arrive in eventFilter, which keeps the frameless sub-window as large as
  // the area.
  ohjelma_->mdiAlue()->viewport()->installEventFilter(this);
  // Runs last because it needs both earlier steps: it fills the combo boxes, measures the panes
  // and enables menu actions that must exist by then.
  Form_Load();
}

frmLannoitus::~frmLannoitus() {
  // Clears the pointer only if it is still this window's: a newer window made before this one was
  // destroyed stays registered.
  if (nykyinenSlot_() == this) nykyinenSlot_() = nullptr;
}

QListWidget* frmLannoitus::lista() const {
  return lstVapaat;
}

// Searches by object name through the menus as well, and gives null for an unknown name.
QAction* frmLannoitus::valikko(const QString& nimi) const {
  return findChild<QAction*>(nimi);
}

QPushButton* frmLannoitus::komentopainike(QWidget* vanhempi, const char* nimi,
                                          const QString& teksti) {
  QPushButton* p = uusiPainike(vanhempi, nimi, teksti);
  const QString n = QLatin1String(nimi);
  // The name is looked up at each click, not here, so a hook put in the table after the button was
  // made still runs. The handler holds its own QString copy of the name.
  connect(p, &QPushButton::clicked, this, [this, n] { komento(n); });
  return p;
}

// Runs the hook registered under the name. Nothing happens, and nothing is said here, when there
// is no hook or its condition refuses.
void frmLannoitus::komento(const QString& nimi) {
  // A copy of the hook, so the one that is running stays whole even if it changes the table.
  const auto k = kytkennat().komennot.value(nimi);
  // The file check stands last and so is made only for a command that could otherwise run.
  if (!k || !komentoKaytossa(nimi) || !tiedostoEnnallaan()) return;
  // Printing reads the bookkeeping rows from the file.
  if (nimi == QLatin1String("cmdPainike_2") && !dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
  try {
    k(*this);
  } catch (const std::exception& e) {
    // An error never leaves an event handler, nor goes without a word.
    ui::Application::tellCaught(this, e);
  }
}

// The panes are children of the window without a layout over them: sijoitaLadattaessa gives their
// first sizes and sijoitaPaneelit places them afterwards.
void frmLannoitus::luoOhjaimet() {
  picListakehys = luoListakehys();
  picTabLehtienKehys = luoTabLehtienKehys();
  // The pointing map's pane: hidden, and filled by the map on first show.
  picKarttakehys = new QWidget(this);
  picKarttakehys->setObjectName(QStringLiteral("picKarttakehys"));
  picKarttakehys->hide();
  // Beneath the panes when the window is narrower than they are.
  scrlVaakavieritys = new QScrollBar(Qt::Horizontal, this);
  scrlVaakavieritys->setObjectName(QStringLiteral("scrlVaakavieritys"));
  scrlVaakavieritys->hide();
  // Each move of the bar places all the panes again. sijoitaPaneelit silences the bar while it
  // changes the range, otherwise it could call itself through this connection.
  connect(scrlVaakavieritys, &QScrollBar::valueChanged, this, [this] { sijoitaPaneelit(); });
}

QWidget* frmLannoitus::luoListakehys() {
  auto* kehys = new QFrame(this);
  kehys->setObjectName(QStringLiteral("picListakehys"));
  kehys->setFrameShape(QFrame::StyledPanel);
  // The controls sit in an inner widget, not in the frame itself: scrolling moves the inner one up
  // or down, and the frame clips what falls outside.
  picSisakehysVasen = new QWidget(kehys);
  picSisakehysVasen->setObjectName(QStringLiteral("picSisakehysVasen"));
  picSisakehysVasen->setAutoFillBackground(true);

  lstVapaat = new VapaatLista(picSisakehysVasen);
  lstVapaat->setMinimumHeight(twipsToPx(4200));
  lstVapaat->klikattu = [this] { KlikkaaVapaatListaa(); };
  lstVapaat->tuplaklikattu = [this] { lstVapaat_DblClick(); };
  lstVapaat->nappain = [this](int key) { lstVapaat_KeyDown(key); };

  lblVapaatAla = nimiko(picSisakehysVasen, "lblVapaatAla", QStringLiteral("0,00"));
  lblvalmiitAla = nimiko(picSisakehysVasen, "lblvalmiitAla", QStringLiteral("0,00 ha"));
  lblKalSuYht = nimiko(picSisakehysVasen, "lblKalSuYht", QStringLiteral("0,00 ha"));
  auto* alat = new QGridLayout;
  alat->addWidget(new QLabel(QStringLiteral("Yhteensä ha: "), picSisakehysVasen), 0, 0);
  alat->addWidget(lblVapaatAla, 0, 1);
  alat->addWidget(new QLabel(QStringLiteral("Suunniteltu:"), picSisakehysVasen), 1, 0);
  alat->addWidget(lblvalmiitAla, 1, 1);
  alat->addWidget(new QLabel(QStringLiteral("Kalkitus:"), picSisakehysVasen), 2, 0);
  alat->addWidget(lblKalSuYht, 2, 1);

  picPainikekehys = new QWidget(picSisakehysVasen);
  picPainikekehys->setObjectName(QStringLiteral("picPainikekehys"));
  auto* painikkeet = new QGridLayout(picPainikekehys);
  painikkeet->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char*, const char*> listanPainikkeet[] = {
      {"cmdUusi", "Uusi"},
      {"cmdMuutaVapaa", "Muuta"},
      {"cmdPoista", "Poista"},
      {"cmdJaa", "Jaa "},
      {"cmdYhdista", "Yhdistä"},
      {"cmdValitse", "Valitse"},
      {"cmdTase", "Tase"},
      {"cmdNaytaLohko", "Näytteet"},
      {"cmdKierto", "Kierto"},
      {"cmdPeruslohkolista", "Perusl.."},
      {"cmdOsoita", "Osoita"},
      {"cmdAlatLaskimeen", "+"},
      {"cmdYhteinenLannoite", "Pikasuun.."},
      {"cmdLannoitteidenKaytto", "Lan. käyttö"}};
  int i = 0;
  // Three buttons to a row, filled from the left. The second entry, i = 1, goes to row 0, column
  // 1, and the last, i = 13, to row 4, column 1. The order of the table is thus the order on the
  // screen.
  for (const auto& [nimi, teksti] : listanPainikkeet) {
    QPushButton* p = komentopainike(picPainikekehys, nimi, QString::fromUtf8(teksti));
    painikkeet->addWidget(p, i / 3, i % 3);
    ++i;
  }
  // Sorting is the window's own work and needs no hook, so this button is made outside the table.
  // With i now 14 it takes row 4, column 2, and completes the last row.
  auto* jarjesta = uusiPainike(picPainikekehys, "cmdJarjestaLista", QStringLiteral("Järjestä"));
  connect(jarjesta, &QPushButton::clicked, this, [this] { jarjestaLista(); });
  painikkeet->addWidget(jarjesta, i / 3, i % 3);

  auto* vasen = new QVBoxLayout(picSisakehysVasen);
  // Only the list has a stretch factor, so added height goes to the rows and not to the totals or
  // the buttons.
  vasen->addWidget(lstVapaat, 1);
  vasen->addLayout(alat);
  vasen->addWidget(picPainikekehys, 0, Qt::AlignHCenter);
  return kehys;
}

QWidget* frmLannoitus::luoTabLehtienKehys() {
  auto* kehys = new QFrame(this);
  kehys->setObjectName(QStringLiteral("picTabLehtienKehys"));
  kehys->setFrameShape(QFrame::StyledPanel);
  picSisakehysOikea = new QWidget(kehys);
  picSisakehysOikea->setObjectName(QStringLiteral("picSisakehysOikea"));
  picSisakehysOikea->setAutoFillBackground(true);
  // A child of the outer frame, so the bar stays in place while the inner widget moves under it.
  scrlPystyvieritys = new QScrollBar(Qt::Vertical, kehys);
  scrlPystyvieritys->setObjectName(QStringLiteral("scrlPystyvieritys"));
  connect(scrlPystyvieritys, &QScrollBar::valueChanged, this,
          [this](int arvo) { vieritetty(arvo); });

  lblLohkonOtsikko = nimiko(picSisakehysOikea, "lblLohkonOtsikko");
  QFont lihava = lblLohkonOtsikko->font();
  lihava.setBold(true);
  lblLohkonOtsikko->setFont(lihava);
  txtMuistilappuOn = nimiko(picSisakehysOikea, "txtMuistilappuOn", QStringLiteral("Muistilappu"));
  // Its room is kept while it is hidden: showing it squeezes no button.
  QSizePolicy varattu = txtMuistilappuOn->sizePolicy();
  varattu.setRetainSizeWhenHidden(true);
  txtMuistilappuOn->setSizePolicy(varattu);
  txtMuistilappuOn->hide();

  const QStyle* tyyli = style();
  // This button calls the window's own method directly, while the two made after it go through
  // komento and depend on their hooks.
  auto* lappu = uusiPainike(picSisakehysOikea, "cmdPainike_0", QString());
  lappu->setIcon(tyylinKuvake(tyyli, QStyle::SP_FileDialogContentsView));
  lappu->setToolTip(QStringLiteral("Muistilappu"));
  connect(lappu, &QPushButton::clicked, this, [this] { muistilappu(); });
  auto* laskin = komentopainike(picSisakehysOikea, "cmdPainike_1", QString());
  laskin->setIcon(tyylinKuvake(tyyli, QStyle::SP_ComputerIcon));
  laskin->setToolTip(QStringLiteral("Laskin"));
  auto* tulosta = komentopainike(picSisakehysOikea, "cmdPainike_2", QStringLiteral("Tulosta"));
  auto* kartta = komentopainike(picSisakehysOikea, "cmdKartta", QStringLiteral("Kartta"));
  auto* ohje = uusiPainike(picSisakehysOikea, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  auto* sulje =
      uusiPainike(picSisakehysOikea, "cmdSulje", QStringLiteral("Sulje "), Painikekuva::Hylkaa);
  connect(sulje, &QPushButton::clicked, this, [this] { cmdSulje_Click(); });
  auto* lopeta = uusiPainike(picSisakehysOikea, "cmdLopeta", QStringLiteral("Lopeta"));
  lopeta->setIcon(tyylinKuvake(tyyli, QStyle::SP_DialogCloseButton));
  connect(lopeta, &QPushButton::clicked, this, [this] { cmdLopeta_Click(); });
  auto* painikkeet = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{txtMuistilappuOn, lappu, laskin, tulosta,
                                                    kartta, ohje, sulje, lopeta})
    painikkeet->addWidget(w);
  // The stretch takes the spare width, which keeps the buttons together at the left.
  painikkeet->addStretch();

  tabKirjanpito = new QTabWidget(picSisakehysOikea);
  tabKirjanpito->setObjectName(QStringLiteral("tabKirjanpito"));
  const QString sivut[] = {QStringLiteral("Lannoitus"),      QStringLiteral("Kylvö"),
                           QStringLiteral("Hoito"),          QStringLiteral("Sato"),
                           QStringLiteral("Kalkki,hivenet"), QStringLiteral("Muistiinpanot")};
  QWidget* sivu[6];
  // The page index is also the end of the object name: page 4 is tabKirjanpito_4. Pages 2 and 3
  // get no controls in this method.
  for (int s = 0; s < 6; ++s) {
    sivu[s] = new QWidget(tabKirjanpito);
    sivu[s]->setObjectName(QStringLiteral("tabKirjanpito_%1").arg(s));
    tabKirjanpito->addTab(sivu[s], sivut[s]);
  }
  // Page 0: the planning commands of this year's plan.
  auto* lannoitus = new QHBoxLayout;
  for (const auto& [nimi, teksti] :
       {std::pair{"cmdLannoitusSuunnittele", "Suunnittele"},
        std::pair{"cmdLannoitusMuuta", "Korjaa"}, std::pair{"cmdLannoitusNayta", "Näytä"},
        std::pair{"cmdLannoitusPoista", "Poista"}})
    lannoitus->addWidget(komentopainike(sivu[0], nimi, QString::fromUtf8(teksti)));
  auto* sivu0 = new QVBoxLayout(sivu[0]);
  sivu0->addLayout(lannoitus);
  sivu0->addStretch();
  // Page 1: the tillage lists, filled when the window loads.
  auto* sivu1 = new QFormLayout(sivu[1]);
  for (int k = 0; k < 2; ++k) {
    cmbMuokkaus50[k] = new QComboBox(sivu[1]);
    cmbMuokkaus50[k]->setObjectName(QStringLiteral("cmbMuokkaus50_%1").arg(k));
    // Editable, so a tillage that is not in the list can be typed in.
    cmbMuokkaus50[k]->setEditable(true);
  }
  sivu1->addRow(QStringLiteral("Perusmuokkaus"), cmbMuokkaus50[0]);
  sivu1->addRow(QStringLiteral("Kylvömuokkaus"), cmbMuokkaus50[1]);
  // Page 4: the soil classes and the liming plan.
  imgPH = nimiko(sivu[4], "imgPH");
  imgCa = nimiko(sivu[4], "imgCa");
  imgMg = nimiko(sivu[4], "imgMg");
  lblpH = nimiko(sivu[4], "lblpH");
  lblKalSuTehty = nimiko(sivu[4], "lblKalSuTehty", QStringLiteral("Ei suunniteltu"));
  auto* sivu4 = new QGridLayout(sivu[4]);
  sivu4->addWidget(new QLabel(QStringLiteral("pH"), sivu[4]), 0, 0);
  sivu4->addWidget(imgPH, 0, 1);
  sivu4->addWidget(lblpH, 0, 2);
  sivu4->addWidget(new QLabel(QStringLiteral("Ca"), sivu[4]), 1, 0);
  sivu4->addWidget(imgCa, 1, 1);
  sivu4->addWidget(new QLabel(QStringLiteral("Mg"), sivu[4]), 2, 0);
  sivu4->addWidget(imgMg, 2, 1);
  sivu4->addWidget(new QLabel(QStringLiteral("Kalkitus:"), sivu[4]), 3, 0);
  sivu4->addWidget(lblKalSuTehty, 3, 1);
  sivu4->addWidget(komentopainike(sivu[4], "cmdKalkitus", QStringLiteral("Suunnittele")), 3, 2);
  // An empty row 4 takes the spare height, so rows 0 to 3 stay together at the top of the page.
  sivu4->setRowStretch(4, 1);
  // Page 5: the farm memos and the plant-cover figure.
  txtTilanTamanVuodenMemo = new QPlainTextEdit(sivu[5]);
  txtTilanTamanVuodenMemo->setObjectName(QStringLiteral("txtTilanTamanVuodenMemo"));
  txtTilanEdVuodenMemo = new QPlainTextEdit(sivu[5]);
  txtTilanEdVuodenMemo->setObjectName(QStringLiteral("txtTilanEdVuodenMemo"));
  auto* peite =
      uusiPainike(sivu[5], "cmdPainike_3", QStringLiteral("Kasvipeite"), Painikekuva::Ohje);
  connect(peite, &QPushButton::clicked, this, [this] { kasvipeite(); });
  auto* sivu5 = new QVBoxLayout(sivu[5]);
  sivu5->addWidget(new QLabel(QStringLiteral("Koko tilan muistiinpanot, tämä vuosi"), sivu[5]));
  sivu5->addWidget(txtTilanTamanVuodenMemo);
  sivu5->addWidget(new QLabel(QStringLiteral("Edellinen vuosi"), sivu[5]));
  sivu5->addWidget(txtTilanEdVuodenMemo);
  sivu5->addWidget(peite, 0, Qt::AlignLeft);
  // A first least size only. Form_Load sets it again after the bookkeeping hook has run, because
  // rows added there can need more room.
  tabKirjanpito->setMinimumSize(twipsToPx(7000), twipsToPx(5200));

  auto* oikea = new QVBoxLayout(picSisakehysOikea);
  oikea->addWidget(lblLohkonOtsikko);
  oikea->addLayout(painikkeet);
  oikea->addWidget(tabKirjanpito, 1);
  return kehys;
}

void frmLannoitus::luoValikot() {
  // Makes a named action owned by the window. With a null menu it belongs to no menu, and the
  // caller puts it in omatValikot_ itself, as for mnuKarjanlanta and mnuLajikkeet.
  const auto lisaa = [this](QMenu* valikko, const char* nimi, const QString& teksti,
                            std::function<void()> toiminto) {
    auto* a = new QAction(teksti, this);
    a->setObjectName(QLatin1String(nimi));
    // The function is captured by value, since the parameter is gone by the time the item is
    // chosen.
    connect(a, &QAction::triggered, this, [toiminto] { toiminto(); });
    if (valikko) valikko->addAction(a);
    return a;
  };
  // An item whose own name is the key of its hook, as with the command buttons.
  const auto koukku = [this, &lisaa](QMenu* valikko, const char* nimi, const QString& teksti) {
    const QString n = QLatin1String(nimi);
    return lisaa(valikko, nimi, teksti, [this, n] { komento(n); });
  };
  // The menu and its action get the same name, so valikko finds the action of a whole menu just
  // like that of an item. The action goes to omatValikot_ and the menu to valikot_, in the order
  // they are made here.
  const auto uusi = [this](const char* nimi, const QString& teksti) {
    auto* m = new QMenu(teksti, this);
    m->setObjectName(QLatin1String(nimi));
    m->menuAction()->setObjectName(QLatin1String(nimi));
    omatValikot_ << m->menuAction();
    valikot_ << m;
    return m;
  };
  const auto erotin = [this](QMenu* m, const char* nimi) {
    QAction* a = m->addSeparator();
    a->setParent(this);
    a->setObjectName(QLatin1String(nimi));
  };

  QMenu* tiedosto = uusi("mnuTiedosto", QStringLiteral("&Tiedosto"));
  lisaa(tiedosto, "mnuSulje", QStringLiteral("&Sulje"), [this] { cmdSulje_Click(); });
  // Printing from the menu runs the button's command, so both share one hook and one condition.
  // paivitaKomennot enables this item by the button's name for the same reason.
  lisaa(tiedosto, "mnuTulosta", QStringLiteral("T&ulosta..."), [this] { komento("cmdPainike_2"); });
  lisaa(tiedosto, "mnuLopeta", QStringLiteral("&Lopeta"), [this] { cmdLopeta_Click(); });

  QMenu* npk = uusi("mnuNPK", QStringLiteral("&Lannoitteet"));
  koukku(npk, "mnuMuutaHintoja", QStringLiteral("&Muuta hintoja..."));
  lisaa(npk, "mnuLisaaLannoite", QStringLiteral("&Lisää lannoite..."), [this] { lisaaLannoite(); });
  koukku(npk, "mnuRajoita", QStringLiteral("&Rajoita..."));
  erotin(npk, "mnuLanLista_0");

  QAction* lanta =
      lisaa(nullptr, "mnuKarjanlanta", QStringLiteral("&Karjanlanta"), [this] { karjanlanta(); });
  omatValikot_ << lanta;

  mnuVarasto = uusi("mnuVarasto", QStringLiteral("&Varastot"));
  koukku(mnuVarasto, "mnuLannoitevarasto", QStringLiteral("&Lannoitevarasto..."));
  koukku(mnuVarasto, "mnuKarjanlantavarasto", QStringLiteral("&Karjanlantavarasto..."));
  koukku(mnuVarasto, "mnuVarastoikkuna", QStringLiteral("&Näytä ruudulla"));
  erotin(mnuVarasto, "mnuVarastolista_0");

  QMenu* kaytetyt = uusi("mnuKaytetyt", QStringLiteral("K&äytetyt"));
  koukku(kaytetyt, "mnuKaytetytLannoitteet", QStringLiteral("&Lannoitteet..."));
  koukku(kaytetyt, "mnuKaytettyKarjanlanta", QStringLiteral("&Karjanlanta..."));
  koukku(kaytetyt, "mnuLannoiteikkunaRuudulle", QStringLiteral("&Näytä ruudulla"));

  omatValikot_ << koukku(nullptr, "mnuLajikkeet", QStringLiteral("L&ajikkeet"));

  QMenu* perus = uusi("mnuPerustiedot", QStringLiteral("&Perustiedot"));
  lisaa(perus, "mnuTilatiedot", QStringLiteral("&Tilatiedot..."),
        [this] { mnuTilatiedot_Click(); });
  lisaa(perus, "mnuSuunnitteluvuosi", QStringLiteral("&Suunnitteluvuosi..."),
        [this] { mnuSuunnitteluvuosi_Click(); });

  QMenu* laskin = uusi("mnuLaskin", QStringLiteral("La&skin"));
  koukku(laskin, "mnuLaskin_neli", QStringLiteral("&Nelilaskin"));
  koukku(laskin, "mnuLaskin_rivi", QStringLiteral("&Rivilaskin"));

  QMenu* ohje = uusi("mnuOhjevalikko", QStringLiteral("&Ohje"));
  lisaa(ohje, "mnuOhje_0", QStringLiteral("&Ohje"), [this] { NaytaOhje(this); });
  lisaa(ohje, "mnuOhje_2", QStringLiteral("&Tietoja"), [this] {
    frmTietoja tietoja(ohjelma_);
    tietoja.exec();
  });

  // The pointing map's pop-ups; never in the menu bar.
  QMenu* kartta = uusi("mnuNayttokartta", QStringLiteral("Näyttökartta"));
  // The menu was made by uusi and so stands in omatValikot_ among the others; its action is
  // disabled and hidden to keep it from showing there.
  kartta->menuAction()->setEnabled(false);
  kartta->menuAction()->setVisible(false);
}

// False without a hook. A hook with no condition is always available; otherwise the condition is
// asked anew at each call, so the answer can change while the window is open.
bool frmLannoitus::komentoKaytossa(const QString& nimi) {
  const auto& k = kytkennat();
  if (!k.komennot.value(nimi)) return false;
  const auto ehto = k.ehdot.value(nimi);
  return !ehto || ehto();
}

void frmLannoitus::paivitaKomennot() {
  // Only the buttons named in the test are touched; others, such as cmdPoista and cmdTase, keep
  // the state they have. The prefix covers the four planning buttons of page 0 but not
  // cmdLannoitteidenKaytto, whose name parts from it after "cmdLannoit" and is therefore listed by
  // itself.
  for (QPushButton* p : findChildren<QPushButton*>()) {
    const QString n = p->objectName();
    if (n.startsWith(QLatin1String("cmdLannoitus")) || n == QLatin1String("cmdKalkitus") ||
        n == QLatin1String("cmdPainike_1") || n == QLatin1String("cmdPainike_2") ||
        n == QLatin1String("cmdKartta") || n == QLatin1String("cmdYhteinenLannoite") ||
        n == QLatin1String("cmdLannoitteidenKaytto") || n == QLatin1String("cmdUusi") ||
        n == QLatin1String("cmdPeruslohkolista") || n == QLatin1String("cmdOsoita"))
      p->setEnabled(komentoKaytossa(n));
  }
  for (const char* nimi :
       {"mnuMuutaHintoja", "mnuRajoita", "mnuLannoitevarasto", "mnuKarjanlantavarasto",
        "mnuVarastoikkuna", "mnuKaytetytLannoitteet", "mnuKaytettyKarjanlanta",
        "mnuLannoiteikkunaRuudulle", "mnuLajikkeet", "mnuLaskin_neli", "mnuLaskin_rivi",
        "mnuKarjanlanta", "mnuLisaaLannoite"}) {
    const QString n = QLatin1String(nimi);
    // The action is used without a null test, so each name in the list must be made in luoValikot.
    // mnuKarjanlanta and mnuLisaaLannoite call the window's own methods, yet they too are enabled
    // only when the table has a hook under their names.
    valikko(n)->setEnabled(komentoKaytossa(n));
  }
  valikko(QStringLiteral("mnuTulosta"))
      ->setEnabled(komentoKaytossa(QStringLiteral("cmdPainike_2")));
}

void frmLannoitus::Form_Load() {
  // The main window's background picture is hidden while a plan is open.
  tausta_ = ohjelma_->mdiAlue()->background();
  ohjelma_->mdiAlue()->setBackground(palette().window());
  // Drops the rows of an earlier plan and leaves a single default one at index 0, whose name is
  // two spaces.
  gTilatiedot.assign(1, tLohko());
  gTilatiedot[0].Lohko = QStringLiteral("  ");
  PlanWindowState& s = gSuunnitelmaikkuna;
  // The reset comes before the name and the year are set, so that it cannot undo them.
  s.reset();
  s.pubTilanNimi = QStringLiteral(" ");
  s.pubSuunnitteluvuosi = QStringLiteral(" ");
  gYhteenvedot.reset();
  gLantalajit.clear();
  lstVapaat->clear();
  // addItems appends to what is there, so the lists are right because this runs once for each
  // window, on newly made boxes.
  cmbMuokkaus50[0]->addItems(perusmuokkaukset());
  cmbMuokkaus50[1]->addItems(kylvomuokkaukset());
  gKarttakerrokset = {
      QStringLiteral("LOHKOT"),     QStringLiteral("ESTEET"),        QStringLiteral("VIIVAT"),
      QStringLiteral("LOHKOT_TXT"), QStringLiteral("LANNOITUS_TXT"), QStringLiteral("LANTA_TXT"),
      QStringLiteral("HOITO_TXT"),  QStringLiteral("KORJUU_TXT"),    QStringLiteral("VAPAA_TXT")};
  gFonttikoot = {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
                 QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("20")};
  mcolKarttojenLiitokset.clear();
  // The hook is optional. It must run before the sizes below are taken, or the rows it builds
  // would not be counted in them.
  if (kytkennat().rakennaKirjanpito) kytkennat().rakennaKirjanpito(*this);
  // The tabs' least size is their pages' least, the bookkeeping rows among
  // them: a fixed one below it let a low window flatten the rows where it
  // should scroll them.
  tabKirjanpito->setMinimumSize(tabKirjanpito->QTabWidget::minimumSizeHint().expandedTo(
      QSize(twipsToPx(7000), twipsToPx(5200))));
  // The panes take the size of their pages, the bookkeeping's among them.
  sijoitaLadattaessa();
  paivitaKomennot();
  AsetaLomakkeenPainikkeet();
}

// Takes the first sizes from the controls' own size hints. The list width found here stays in
// listanLeveys_ as the least width sijoitaPaneelit gives the list.
void frmLannoitus::sijoitaLadattaessa() {
  const QScreen* naytto = screen() ? screen() : QGuiApplication::primaryScreen();
  QSize lista = picSisakehysVasen->sizeHint();
  // A screen wider than 800 pixels gets a wider parcel pane.
  if (naytto && naytto->geometry().width() > 800) lista.setWidth(int(lista.width() * 1.2));
  const QSize oikea = picSisakehysOikea->sizeHint();
  // The frame is made wide enough for the controls, the bar beside them and 2 pixels more. With
  // controls 600 wide and a bar of 16 it becomes 618, and the bar starts at 600.
  picSisakehysOikea->setGeometry(0, 0, oikea.width(), oikea.height());
  const int palkki = scrlPystyvieritys->sizeHint().width();
  picTabLehtienKehys->resize(oikea.width() + palkki + 2, oikea.height() + 2);
  scrlPystyvieritys->setGeometry(oikea.width(), 0, palkki, oikea.height());
  lista.setHeight(picTabLehtienKehys->height());
  // Stored after the widening: a hint of 300 on a screen 1024 pixels wide is kept as 360.
  listanLeveys_ = lista.width();
  picListakehys->resize(lista);
  picSisakehysVasen->setGeometry(0, 0, lista.width(), lista.height());
}

void frmLannoitus::sijoitaPaneelit() {
  // While the map is being opened nothing is placed, whatever resizes come in between.
  if (mbKarttaAvataan) return;
  const int leveys = width();
  // The panes keep their widths side by side; a narrower window scrolls them
  // sideways with a bar at its foot.
  const int tarve = listanLeveys_ + picTabLehtienKehys->width();
  // With a list of 300, a right pane of 700 and a window of 900, the need is 1000: the bar shows
  // with the range 0 to 100. At value 40 the list starts at -40 and the right pane at 260.
  const bool vaaka = leveys < tarve;
  const int palkki = vaaka ? scrlVaakavieritys->sizeHint().height() : 0;
  const int korkeus = height() - palkki;
  {
    // A new range can change the bar's value, and that signal would start this method again from
    // within. The block ends with the braces, so the user's own moves are heard.
    const QSignalBlocker hiljaa(scrlVaakavieritys);
    scrlVaakavieritys->setRange(0, vaaka ? tarve - leveys : 0);
    scrlVaakavieritys->setPageStep(std::max(1, leveys));
    scrlVaakavieritys->setSingleStep(std::max(1, leveys / 20));
  }
  scrlVaakavieritys->setGeometry(0, korkeus, leveys, palkki);
  scrlVaakavieritys->setVisible(vaaka);
  // The panes can be taller than the room left for them, and the bar must stay on top of them.
  scrlVaakavieritys->raise();
  // Read after the range is set: when the window has grown wide enough, the value has already
  // fallen to 0 and the panes return to the left edge.
  const int x = -scrlVaakavieritys->value();
  // Both panes take the window's height, never less than their controls
  // need; the parcel's pane keeps its width at load.
  const int oikea = std::max(picSisakehysOikea->minimumSizeHint().height(), korkeus - 2);
  // The inner widget and its frame keep their difference of 2 pixels. With 600 free the inner one
  // gets 598 and the frame 600; if the controls need 700, they get 700 and 702, and the rest is
  // reached by scrolling.
  picSisakehysOikea->resize(picSisakehysOikea->width(), oikea);
  picTabLehtienKehys->resize(picTabLehtienKehys->width(), oikea + 2);
  if (picKarttakehys->isVisible()) {
    // The pointing map takes the list's place and all the room it can.
    const int kartta = std::max(leveys - picTabLehtienKehys->width(), listanLeveys_);
    picKarttakehys->setGeometry(x, 0, kartta, std::max(korkeus, 200));
    picTabLehtienKehys->move(x + kartta, 0);
  }
  int lista = 0;
  // A child counts as not visible until its window is shown, so the second test lets the list be
  // placed before that too. When the map and the list are both visible, this branch runs last and
  // decides where the right pane goes.
  if (picListakehys->isVisible() || !picKarttakehys->isVisible()) {
    // The parcel list grows with the window: the parcel pane takes the width
    // the parcel's pane leaves.
    lista = std::max(picSisakehysVasen->minimumSizeHint().height(), korkeus);
    // In a window of 1200 with a right pane of 700 the list gets 500, even if it was stored as
    // 300. In a narrow window the stored width holds, and the sideways bar covers the lack.
    const int listanLeveys = std::max(listanLeveys_, leveys - picTabLehtienKehys->width());
    picListakehys->setGeometry(x, 0, listanLeveys, lista);
    picSisakehysVasen->resize(listanLeveys, lista);
    picTabLehtienKehys->move(x + listanLeveys, 0);
  }
  // The taller pane sets the range. With 500 free and a right frame of 702, the bar runs from 0 to
  // 202.
  const int kehys = std::max(picTabLehtienKehys->height(), lista);
  const bool ylikorkea = kehys > korkeus;
  scrlPystyvieritys->resize(scrlPystyvieritys->width(), ylikorkea ? korkeus : oikea);
  // Signals are left on here on purpose of the scrolling: if a taller window shortens the range
  // below the present value, the change reaches vieritetty and the contents move back down.
  scrlPystyvieritys->setRange(0, std::max(0, kehys - korkeus));
  scrlPystyvieritys->setPageStep(std::max(1, korkeus));
  scrlPystyvieritys->setEnabled(ylikorkea || picSisakehysOikea->y() < 0);
}

void frmLannoitus::nayta() {
  // A first run's main window grows to hold the panes.
  ohjelma_->mahduta(
      QSize(listanLeveys_ + picTabLehtienKehys->width(), picTabLehtienKehys->height()));
  // Taken after the main window may have grown, so the sub-window gets the final area.
  ikkuna_->setGeometry(ohjelma_->mdiAlue()->viewport()->rect());
  ikkuna_->show();
  ikkuna_->raise();
  otaValikot();
  // The user sees the window whole while the plan loads. The layouts and the
  // updates that showing it posted are done first, so that this one paint
  // covers it all: left queued, they would paint the whole window again
  // after the load, where only what the load changed needs it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // Layouts go first because laying out can itself post updates, which this call then delivers.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
  repaint();
}

bool frmLannoitus::eventFilter(QObject* kohde, QEvent* e) {
  // Only watches: the base class returns false, so the viewport still handles its own resize. The
  // new geometry leads to resizeEvent, which places the panes.
  if (kohde == ohjelma_->mdiAlue()->viewport() && e->type() == QEvent::Resize && ikkuna_)
    ikkuna_->setGeometry(ohjelma_->mdiAlue()->viewport()->rect());
  return QWidget::eventFilter(kohde, e);
}

void frmLannoitus::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  sijoitaPaneelit();
}

void frmLannoitus::vieritetty(int arvo) {
  // The bar's value is the distance scrolled: at 120 both inner widgets stand at y = -120, while
  // their frames stay where they are. The x is kept, as sideways scrolling moves the frames
  // instead.
  picSisakehysOikea->move(picSisakehysOikea->x(), -arvo);
  picSisakehysVasen->move(picSisakehysVasen->x(), -arvo);
  // On a low screen the pointing map scrolls with the panes.
  const QScreen* naytto = screen() ? screen() : QGuiApplication::primaryScreen();
  // On higher screens the map stays put. sijoitaPaneelit sets it back to y = 0 whenever it places
  // a visible map.
  if (naytto && naytto->geometry().height() <= 600)
    picKarttakehys->move(picKarttakehys->x(), -arvo);
}

}  // namespace ralvo
