// SPDX-License-Identifier: MIT
// The map window itself: its controls and menus, opening a map, the layers
// and texts shown, and the busy state of a command that waits for clicks.
#include "map/forms/frmKartta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/frmTietoja.h"
#include "map/KartanLiitokset.h"
#include "map/KartanTiedostot.h"
#include "map/Karttaikkuna.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_tausta.h"
#include "map/basKartta_virhe.h"
#include "map/forms/KuviotRuudulla.h"
#include "map/forms/Suunnitelmaikkuna.h"
#include "map/forms/frmUusiKartta.h"
#include "platform/Error.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/FileDialog.h"
#include "platform/ui/forms/GuardedDialog.h"
#include "platform/ui/forms/PlaceAside.h"

namespace ralvo {

namespace {

// Runs the map window around one canvas, ocxKartta_. nayta() keeps the window in a QPointer slot,
// which empties when the window is deleted, so nykyinen() is then null. To open a map, a caller
// puts its path in msDBFTiedosto and calls LataaKartta(), which fetches the background, sets the
// scale and draws the layers ticked in the check boxes. Controls are entered in kytketyt_ and menu
// actions in kytketytToiminnot_, so that a command can grey them out together. While
// mbToimintoKesken is set, tab changes, closing and many commands are turned away.
QPointer<frmKartta>& karttaikkunaSlot() {
  static QPointer<frmKartta> ikkuna;
  return ikkuna;
}

// The position is the link to the check boxes: PaivitaKerrokset() pairs name i with
// chkNaytaKerrokset[i], and kTekstikerrokset below in the same way with chkNaytaTeksti[i]. A
// change of order here must be made in the boxes too.
const char* const kKerrosNimet[] = {"LOHKOT", "ESTEET", "VIIVAT"};
// The room the canvas asks for beside the side panel, in pixels.
constexpr int kKankaanTila = 400;
const char* const kTekstikerrokset[] = {"LOHKOT_TXT", "LANNOITUS_TXT", "LANTA_TXT",
                                        "HOITO_TXT",  "KORJUU_TXT",    "VAPAA_TXT"};

// Picks the help topic by the tab's caption, and a caption not listed, "Kartta" among them, gets
// 820. The comparison is on the shown text, so a tab renamed in rakenna() must be renamed here as
// well.
int valilehdenOhje(const QString& otsikko) {
  if (otsikko == QLatin1String("Lohkot")) return 890;
  if (otsikko == QLatin1String("Tekstit")) return 910;
  if (otsikko == QLatin1String("Mittaus")) return 930;
  return 820;
}

QString valitseTiedostoDialogilla(const QString& kansio, const QString& suodatin) {
  return ui::openFileName(QApplication::activeWindow(), QString(), kansio, suodatin,
                          QFileDialog::ReadOnly);
}

QString ohjelmanNimi() {
  return ui::applicationTitle();
}

// Closes the window it watches on Esc.
class EscSulkee : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true for Esc ends the key's journey after the close. Any other event gets false and
  // goes on to the window as usual.
  bool eventFilter(QObject* kohde, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      if (auto* w = qobject_cast<QWidget*>(kohde)) w->close();
      return true;
    }
    return false;
  }
};

}  // namespace

void NaytaKartanOhje(int konteksti) {
  ui::HourglassGuard odota;
  NaytaOhje(frmKartta::nykyinen(), konteksti);
}

// Hands out a reference to one static function object. Assigning to it replaces the file dialog
// for every later call, whichever window asks.
Tiedostovalinta& frmKartta::tiedostovalinta() {
  static Tiedostovalinta valinta = valitseTiedostoDialogilla;
  return valinta;
}

frmKartta* frmKartta::nykyinen() {
  return karttaikkunaSlot().data();
}

namespace {

// Keeps the map's sub-window as large as the main window's inner area, which
// it fills when it opens: in a main window made lower the side panel
// scrolls within the window instead of leaving its foot below it.
class AlueenKokoinen : public QObject {
 public:
  // The sub-window is the parent, so this object is deleted with it and the filter leaves the
  // viewport then. That is why nayta() can create it without keeping a pointer.
  AlueenKokoinen(QMdiArea* alue, QMdiSubWindow* ikkuna)
      : QObject(ikkuna), alue_(alue), ikkuna_(ikkuna) {
    alue->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* /*kohde*/, QEvent* e) override {
    // A maximized or minimized sub-window gets its size from its state, so only one in the normal
    // state is made to follow the viewport. The event is not consumed: the viewport still handles
    // its own resize.
    if (e->type() == QEvent::Resize &&
        !(ikkuna_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
      ikkuna_->resize(alue_->viewport()->size());
    return false;
  }

 private:
  QMdiArea* alue_;
  QMdiSubWindow* ikkuna_;
};

}  // namespace

// Builds the window on the first call and returns the same one until it is closed. For a window
// that exists already, alue is not looked at. Nothing here shows or raises the window;
// AvaaMaarattyKartta() does that.
frmKartta* frmKartta::nayta(QMdiArea* alue) {
  QPointer<frmKartta>& w = karttaikkunaSlot();
  if (!w) {
    w = new frmKartta;
    // With this and the same attribute on the sub-window, closing deletes both. The slot then
    // turns null by itself and the next nayta() starts from a new window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (alue) {
      QMdiSubWindow* ikkuna = alue->addSubWindow(w);
      ikkuna->setAttribute(Qt::WA_DeleteOnClose);
      ikkuna->setWindowTitle(QStringLiteral("Kartta"));
      // A main window kept small grows to hold the side panel whole.
      if (Ohjelma* o = Ohjelma::nykyinen(); o && alue->window() == o)
        o->mahduta(ikkuna->sizeHint());
      // Must follow mahduta(), which may make the main window larger; the viewport's size read
      // before it would be the old one.
      ikkuna->resize(alue->viewport()->size());
      new AlueenKokoinen(alue, ikkuna);
    }
  }
  return w;
}

QSize frmKartta::sizeHint() const {
  // The side panel's controls whole beside a canvas of some room.
  const int valikko = valikot_ ? valikot_->sizeHint().height() : 0;
  // The panel's width is the fixed one set in rakenna(). For example, a panel 300 wide with
  // content 620 high under a menu bar of 25 gives 700 x 645; with content only 350 high, the
  // canvas's 400 decides and the height is 425.
  return {picKehys->width() + kKankaanTila,
          valikko + std::max(picKehysSisus_->sizeHint().height(), kKankaanTila)};
}

// suunnitelmat_ is given the function SuunnitelmaikkunaNyt, not its result, so the plan window can
// be looked up when it is needed, though it may open or close after the map does.
frmKartta::frmKartta(QWidget* parent) : QWidget(parent), suunnitelmat_(SuunnitelmaikkunaNyt) {
  setObjectName(QStringLiteral("frmKartta"));
  setWindowTitle(QStringLiteral("Kartta"));
  ocxKartta_.OpenCanvas();
  rakenna();
  ocxKartta_.SetDisplayOption(5);
  // Called by hand because rakenna() connects currentChanged only after the tabs are in place.
  // Without this msValilehti would stay empty until the first tab change, and a right click would
  // find no menu.
  tabToiminnot_Click(tabToiminnot->currentIndex());
  if (Ohjelma* o = Ohjelma::nykyinen(); o && !o->msKartanHelp.isEmpty()) {
    // While the window lives the map help is the program's help.
  }
}

// Pending input is cancelled and the canvas let go of its input source before it closes. An
// exception leaving a destructor would end the program, so a failure is swallowed here; a window
// closed the usual way has already tried this in closeEvent(), where the user is told.
frmKartta::~frmKartta() {
  if (kangas_) kangas_->cancelInput();
  ocxKartta_.setInputSource(nullptr);
  try {
    ocxKartta_.CloseCanvas();
  } catch (...) {
  }
}

// Makes a button and enters it in kytketyt_, which is what lets EstaOhjaimet() and SalliOhjaimet()
// reach it. A button created without this helper has to be added to the list separately. With an
// empty toiminto the button gets no click handler.
QPushButton* frmKartta::komento(QWidget* parent, const QString& nimi, const QString& teksti,
                                std::function<void()> toiminto) {
  auto* b = new QPushButton(teksti, parent);
  b->setObjectName(nimi);
  if (toiminto) connect(b, &QPushButton::clicked, this, std::move(toiminto));
  kytketyt_ << b;
  return b;
}

void frmKartta::rakenna() {
  auto* paa = new QVBoxLayout(this);
  paa->setContentsMargins(0, 0, 0, 0);
  paa->setSpacing(0);
  // The side panel does not exist yet at this point. The menu handlers made in rakennaValikot()
  // may still name picKehys, because they read it only when a menu is opened or chosen.
  valikot_ = rakennaValikot();
  paa->setMenuBar(valikot_);

  auto* rivi = new QHBoxLayout;
  rivi->setContentsMargins(0, 0, 0, 0);
  paa->addLayout(rivi, 1);

  // The side panel scrolls where the window is lower than its controls,
  // which keep their size.
  auto* vieritys = new QScrollArea(this);
  vieritys->setObjectName(QStringLiteral("picKehys"));
  vieritys->setFrameShape(QFrame::NoFrame);
  vieritys->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the content grow with the scroll area, so the panel fills the window's height when there
  // is room and scrolls only when the window is lower than the content's minimum.
  vieritys->setWidgetResizable(true);
  picKehys = vieritys;
  picKehysSisus_ = new QWidget;
  picKehysSisus_->setObjectName(QStringLiteral("picKehysSisus"));
  auto* kehys = new QVBoxLayout(picKehysSisus_);
  kehys->setContentsMargins(4, 4, 4, 4);
  tabToiminnot = new QTabWidget(picKehysSisus_);
  tabToiminnot->setObjectName(QStringLiteral("tabToiminnot"));
  kehys->addWidget(tabToiminnot, 1);

  // ---- "Kartta"
  auto* sivu0 = new QWidget;
  auto* s0 = new QVBoxLayout(sivu0);
  auto* asetukset = new QGroupBox(QStringLiteral(" Kartan asetukset  "), sivu0);
  // Two to a row, here and in the other tabs' button groups: the side panel
  // stays whole in a main window that fills a 1024 x 768 screen under a
  // window manager.
  auto* a = new QGridLayout(asetukset);
  QList<QWidget*> asetusosat{
      komento(asetukset, QStringLiteral("cmdVaihdaKartta"), QStringLiteral("Vaihda"),
              [this] { cmdVaihdaKartta_Click(); }),
      komento(asetukset, QStringLiteral("cmdNykyinenKartta"), QStringLiteral("Kartan tiedot"),
              [this] { cmdNykyinenKartta_Click(); }),
      komento(asetukset, QStringLiteral("cmdUusiKartta_1"), QStringLiteral("Käsittele karttoja"),
              [this] { cmdKasitteleKarttoja_Click(); }),
      komento(asetukset, QStringLiteral("cmdUusiKartta_0"), QStringLiteral("Hae tausta"),
              [this] { cmdHaeTausta_Click(); }),
      komento(asetukset, QStringLiteral("cmdAsetaMitat"), QStringLiteral("Mittakaava"),
              [this] { cmdAsetaMitat_Click(); }),
      komento(asetukset, QStringLiteral("cmdAsetaMuotoilut"), QStringLiteral("Muotoilut"),
              [this] { cmdAsetaMuotoilut_Click(); }),
      komento(asetukset, QStringLiteral("cmdLiitaLohkoihin"), QStringLiteral("Liitä / Ralvo"),
              [this] { cmdLiitaLohkoihin_Click(); })};
  chkPiilotaTausta = new QCheckBox(QStringLiteral(" Piilota tausta"), asetukset);
  chkPiilotaTausta->setObjectName(QStringLiteral("chkPiilotaTausta"));
  // clicked is sent for the user's clicks but not for setChecked(), so code may set the box
  // without the background being fetched or hidden as a side effect.
  connect(chkPiilotaTausta, &QCheckBox::clicked, this, [this] { chkPiilotaTausta_Click(); });
  kytketyt_ << chkPiilotaTausta;
  asetusosat << chkPiilotaTausta;
  // The list's order decides the place: item i goes to row i / 2, column i % 2. The check box is
  // the eighth item, i = 7, and lands in row 3, column 1, beside "Liitä / Ralvo" in column 0.
  for (int i = 0; i < asetusosat.size(); ++i) a->addWidget(asetusosat[i], i / 2, i % 2);
  s0->addWidget(asetukset);
  auto* tyhj = new QGroupBox(QStringLiteral(" Tyhjennettävät  "), sivu0);
  auto* t = new QVBoxLayout(tyhj);
  const char* const poistot[] = {"Lohkot, nimet ja esteet",
                                 "Viivat",
                                 "Kylvö- ja lannoitusmerkinnät",
                                 "Lannankäyttömerkinnät",
                                 "Hoito...",
                                 "Sadonkojuu...",
                                 "Vapaa ..."};
  for (int i = 0; i < 7; ++i) {
    // The captions contain letters such as ä and ö and are stored as UTF-8. Read as Latin-1, each
    // of those letters would show as two wrong characters.
    auto* c = new QCheckBox(QString::fromUtf8(poistot[i]), tyhj);
    c->setObjectName(QStringLiteral("chkPoista_%1").arg(i));
    kytketyt_ << c;
    chkPoista << c;
    t->addWidget(c);
  }
  t->addWidget(komento(tyhj, QStringLiteral("cmdPoistaKerrokset"), QStringLiteral("Tyhjennä"),
                       [this] { cmdPoistaKerrokset_Click(); }));
  s0->addWidget(tyhj);
  s0->addStretch(1);
  tabToiminnot->addTab(sivu0, QStringLiteral("Kartta"));

  // ---- "Lohkot"
  auto* sivu1 = new QWidget;
  auto* s1 = new QVBoxLayout(sivu1);
  auto* piirra = new QGroupBox(QStringLiteral("Piirrä tai korjaa"), sivu1);
  auto* p = new QVBoxLayout(piirra);
  auto* kuviot = new QHBoxLayout;
  kuviot->addWidget(komento(piirra, QStringLiteral("cmdKuvio_0"), QStringLiteral("Piirrä"),
                            [this] { cmdKuvio_Click(0); }));
  kuviot->addWidget(komento(piirra, QStringLiteral("cmdKuvio_1"), QStringLiteral("Korjaa"),
                            [this] { cmdKuvio_Click(1); }));
  p->addLayout(kuviot);
  const char* const vaihtoehdot[] = {"Lohko", "Viljelyeste (ladot, kivet ym.)", "Viiva"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(vaihtoehdot[i]), piirra);
    r->setObjectName(QStringLiteral("optPiirra_%1").arg(i));
    // Radio buttons under the same parent exclude one another, so with the first one ticked here
    // exactly one kind of figure is chosen from the start.
    r->setChecked(i == 0);
    kytketyt_ << r;
    optPiirra[i] = r;
    p->addWidget(r);
  }
  auto* esita = new QCheckBox(QStringLiteral(" Esitä tulokset piirrettäessä"), piirra);
  esita->setObjectName(QStringLiteral("chkEsitaPiirrettaessa"));
  esita->setChecked(true);
  kytketyt_ << esita;
  chkEsitaPiirrettaessa = esita;
  p->addWidget(esita);
  auto* vainYksi = new QCheckBox(QStringLiteral("Näytä vain käsiteltävä aihe"), piirra);
  vainYksi->setObjectName(QStringLiteral("chkNaytaVainYksi"));
  kytketyt_ << vainYksi;
  chkNaytaVainYksi = vainYksi;
  p->addWidget(vainYksi);
  lblMitta2 = new QLabel(QStringLiteral("Kehä :"), piirra);
  lblMitta2->setObjectName(QStringLiteral("lblMitta_2"));
  p->addWidget(lblMitta2);
  lblMitta3 = new QLabel(QStringLiteral("Ala : "), piirra);
  lblMitta3->setObjectName(QStringLiteral("lblMitta_3"));
  p->addWidget(lblMitta3);
  s1->addWidget(piirra);
  auto* muutokset = new QGroupBox(QStringLiteral("  Kuvioiden muutokset  "), sivu1);
  auto* m = new QGridLayout(muutokset);
  QList<QWidget*> muutososat;
  const char* const editoi[] = {"Muotoile", "Poista", "Tiedot"};
  for (int i = 0; i < 3; ++i)
    muutososat << komento(muutokset, QStringLiteral("cmdEditoi_%1").arg(i),
                          QString::fromUtf8(editoi[i]), [this, i] { cmdEditoi_Click(i); });
  muutososat << komento(muutokset, QStringLiteral("cmdJaa"), QStringLiteral("Jaa"),
                        [this] { cmdJaa_Click(); });
  muutososat << komento(muutokset, QStringLiteral("cmdYhdista"), QStringLiteral("Yhdistä"),
                        [this] { cmdYhdista_Click(); });
  auto* toista = new QCheckBox(QStringLiteral("Toista"), muutokset);
  toista->setObjectName(QStringLiteral("chkToistaLohkot"));
  kytketyt_ << toista;
  chkToistaLohkot = toista;
  muutososat << toista;
  for (int i = 0; i < muutososat.size(); ++i) m->addWidget(muutososat[i], i / 2, i % 2);
  s1->addWidget(muutokset);
  s1->addStretch(1);
  tabToiminnot->addTab(sivu1, QStringLiteral("Lohkot"));

  tabToiminnot->addTab(rakennaTekstisivu(), QStringLiteral("Tekstit"));

  tabToiminnot->addTab(rakennaMittaussivu(), QStringLiteral("Mittaus"));
  // Connected only now, because adding the first tab already changes the current index and would
  // run the handler in the middle of the build.
  connect(tabToiminnot, &QTabWidget::currentChanged, this,
          [this](int i) { tabToiminnot_Click(i); });

  // ---- bottom panel
  auto* picAlaosa = new QWidget(picKehysSisus_);
  picAlaosa->setObjectName(QStringLiteral("picAlaosa"));
  auto* ala = new QVBoxLayout(picAlaosa);
  auto* nayta = new QGroupBox(QStringLiteral(" Näytä  "), picAlaosa);
  auto* nl = new QHBoxLayout(nayta);
  // Tight, so that the three layer names fit the panel's width whole.
  nl->setContentsMargins(4, 4, 4, 4);
  nl->setSpacing(4);
  const char* const kerrokset[] = {"Lohkot", "Viljelyesteet", "Viivat"};
  for (int i = 0; i < 3; ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(kerrokset[i]), nayta);
    c->setObjectName(QStringLiteral("chkNaytaKerrokset_%1").arg(i));
    // The handler takes no index: kerrosvalinta() leads to PaivitaKerrokset(), which reads all the
    // boxes anew. Ticking a box from code does not send clicked and so does not redraw.
    connect(c, &QCheckBox::clicked, this, [this] { kerrosvalinta(); });
    chkNaytaKerrokset << c;
    kytketyt_ << c;
    nl->addWidget(c);
  }
  ala->addWidget(nayta);
  auto* napit = new QHBoxLayout;
  napit->addWidget(komento(picAlaosa, QStringLiteral("cmdTulosta"), QStringLiteral("Tulosta"),
                           [this] { cmdTulosta_Click(); }));
  napit->addWidget(komento(picAlaosa, QStringLiteral("cmdLopeta"), QStringLiteral("Sulje"),
                           [this] { cmdLopeta_Click(); }));
  ala->addLayout(napit);
  auto* napit2 = new QHBoxLayout;
  napit2->addWidget(komento(picAlaosa, QStringLiteral("cmdPiilotaTekstit"),
                            QStringLiteral("Piilota tekstit"),
                            [this] { cmdPiilotaTekstit_Click(); }));
  napit2->addWidget(komento(picAlaosa, QStringLiteral("cmdOhje"), QStringLiteral("Ohje"),
                            [this] { NaytaKartanOhje(valilehdenOhje(msValilehti)); }));
  ala->addLayout(napit2);
  kehys->addWidget(picAlaosa);
  // The content is handed over when its layout is full, so that the size hint read next counts all
  // the controls; the scroll area owns it from here on. With a hint of 250 and a bar of 14 the
  // panel is fixed at 270 + 14 = 284, with a hint of 320 at 334.
  vieritys->setWidget(picKehysSisus_);
  // Never narrower than its controls in the screen's font, with room for
  // the bar.
  vieritys->setFixedWidth(std::max(270, picKehysSisus_->sizeHint().width()) +
                          vieritys->verticalScrollBar()->sizeHint().width());
  rivi->addWidget(picKehys);

  // ---- hint strip and canvas
  auto* oikea = new QVBoxLayout;
  oikea->setSpacing(0);
  auto* picOpastekehys = new QFrame(this);
  picOpastekehys->setObjectName(QStringLiteral("picOpastekehys"));
  picOpastekehys->setFrameShape(QFrame::StyledPanel);
  auto* ol = new QHBoxLayout(picOpastekehys);
  ol->setContentsMargins(4, 2, 4, 2);
  lblOpaste = new QLabel(picOpastekehys);
  lblOpaste->setObjectName(QStringLiteral("lblOpaste"));
  // A guide longer than the strip is wide goes on to a second line, whole.
  // The room for two lines is kept whatever it says: a guide of one line,
  // or none, does not move the map below it.
  lblOpaste->setWordWrap(true);
  lblOpaste->setMinimumHeight(2 * lblOpaste->fontMetrics().lineSpacing());
  ol->addWidget(lblOpaste, 1);
  // The canvas's own prompt (what the buttons do) beside the guide, never over it.
  auto* lblKehote = new QLabel(picOpastekehys);
  lblKehote->setObjectName(QStringLiteral("lblKehote"));
  // Plain text keeps a prompt with a character such as < from being read as markup.
  lblKehote->setTextFormat(Qt::PlainText);
  lblKehote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ol->addWidget(lblKehote);
  oikea->addWidget(picOpastekehys);
  kangas_ = new cad::CanvasWidget(ocxKartta_, this);
  kangas_->setObjectName(QStringLiteral("ocxKartta"));
  // Commands that wait for a point get it through this widget. The overview window draws the same
  // canvas but is not made its input source. The destructor clears the link again.
  ocxKartta_.setInputSource(kangas_);
  // A box over the map keeps off its figures as off its fields.
  ui::drawsFigures(kangas_, [k = kangas_] { return kuviotRuudulla(*k); });
  connect(kangas_, &cad::CanvasWidget::promptChanged, lblKehote, &QLabel::setText);
  // Only the button's number is passed on. The coordinates are not needed, as the menu opens at
  // the mouse pointer.
  connect(&ocxKartta_, &cad::CadCanvas::PointClicked, this,
          [this](int nappi, double, double) { pisteNapsautettu(nappi); });
  oikea->addWidget(kangas_, 1);
  rivi->addLayout(oikea, 1);
}

QMenuBar* frmKartta::rakennaValikot() {
  auto* bar = new QMenuBar(this);
  // Adds one menu entry. It is entered in kytketytToiminnot_ only when it is both marked as wired
  // and given a handler; otherwise it is greyed out and kept off the list, so that
  // SalliOhjaimet(), which enables everything listed, cannot bring an entry without a function to
  // life.
  auto toiminto = [this](QMenu* menu, const QString& teksti, bool kytketty,
                         std::function<void()> f = {}) {
    QAction* a = menu->addAction(teksti);
    if (kytketty && f) {
      connect(a, &QAction::triggered, this, std::move(f));
      kytketytToiminnot_ << a;
    } else {
      a->setEnabled(false);
    }
    return a;
  };
  QMenu* tiedosto = bar->addMenu(QStringLiteral("&Tiedosto"));
  toiminto(tiedosto, QStringLiteral("&Avaa..."), true, [this] { cmdVaihdaKartta_Click(); });
  toiminto(tiedosto, QStringLiteral("&Uusi..."), true, [this] { cmdKasitteleKarttoja_Click(); });
  tiedosto->addSeparator();
  toiminto(tiedosto, QStringLiteral("T&ulosta..."), true, [this] { cmdTulosta_Click(); });
  tiedosto->addSeparator();
  toiminto(tiedosto, QStringLiteral("&Sulje"), true, [this] { cmdLopeta_Click(); });
  // The separator takes index 0 of mnuTiedostonimet_, which puts the n-th recent map at index n,
  // from 1 to 5. paivitaTiedostovalikko() relies on this. All six stay hidden until there are maps
  // to list.
  mnuTiedostonimet_ << tiedosto->addSeparator();
  for (int i = 1; i <= 5; ++i) {
    QAction* a = tiedosto->addAction(QString());
    connect(a, &QAction::triggered, this, [this, i] { avaaViimeisin(i); });
    kytketytToiminnot_ << a;
    mnuTiedostonimet_ << a;
  }
  for (QAction* a : mnuTiedostonimet_) a->setVisible(false);

  mnuNakyma_ = bar->addMenu(QStringLiteral("&Näkymä"));
  toiminto(mnuNakyma_, QStringLiteral("&Yleisnäkymä"), true, [this] { naytaYleisnakyma(); });
  mnuNakyma_->addSeparator();
  QAction* koko = toiminto(mnuNakyma_, QStringLiteral("&Kokonäyttö"), true,
                           [this] { MuutaNaytonKoko(QStringLiteral("suuri")); });
  QAction* osa = toiminto(mnuNakyma_, QStringLiteral("&Osanäyttö"), true,
                          [this] { MuutaNaytonKoko(QStringLiteral("pieni")); });
  // Worked out at each opening, since the panel can also be hidden or shown from the right-click
  // menus, and SalliOhjaimet() enables both entries whatever the panel's state.
  connect(mnuNakyma_, &QMenu::aboutToShow, this, [this, koko, osa] {
    koko->setEnabled(picKehys->isVisible());
    osa->setEnabled(!picKehys->isVisible());
  });

  QMenu* laskin = bar->addMenu(QStringLiteral("&Laskin"));
  Ohjelma* o = Ohjelma::nykyinen();
  // Whether the calculator is available is settled here, once: a function put in kytkennat after
  // this menu is built leaves the entry grey. The click looks the program window up again instead
  // of keeping the pointer o, which might be gone by then.
  toiminto(laskin, QStringLiteral("&Nelilaskin"), o && o->kytkennat.nelilaskin, [] {
    if (Ohjelma* p = Ohjelma::nykyinen()) p->kytkennat.nelilaskin();
  });
  toiminto(laskin, QStringLiteral("&Rivilaskin"), o && o->kytkennat.rivilaskin, [] {
    if (Ohjelma* p = Ohjelma::nykyinen()) p->kytkennat.rivilaskin();
  });

  QMenu* ohje = bar->addMenu(QStringLiteral("&Ohje"));
  toiminto(ohje, QStringLiteral("&Ohjeen aiheet"), true, [] { NaytaKartanOhje(800); });
  ohje->addSeparator();
  toiminto(ohje, QStringLiteral("&Tietoja"), true, [this] {
    ui::GuardedDialog<frmTietoja> tietoja(new frmTietoja(this));
    tietoja.exec();
  });

  // The right-click menus, one per tab.
  const std::pair<const char*, const char*> ponnahdukset[] = {
      {"Kartta", "Kartta"}, {"Lohkot", "Piirrä"}, {"Tekstit", "Tekstit"}, {"Mittaus", "Mittaa"}};
  for (const auto& [lehti, otsikko] : ponnahdukset) {
    auto* menu = new QMenu(QString::fromUtf8(otsikko), this);
    menu->setObjectName(QStringLiteral("mnu%1_Otsikko").arg(QString::fromUtf8(lehti)));
    if (QLatin1String(lehti) == QLatin1String("Kartta"))
      toiminto(menu, QStringLiteral("Avaa..."), true, [this] { cmdVaihdaKartta_Click(); });
    else if (QLatin1String(lehti) == QLatin1String("Lohkot"))
      rakennaPiirraValikko(menu);
    else if (QLatin1String(lehti) == QLatin1String("Tekstit"))
      taytaTekstivalikko(menu);
    else
      taytaMittausvalikko(menu);
    menu->addSeparator();
    QAction* k = menu->addAction(QStringLiteral("Kokonäyttö"));
    QAction* os = menu->addAction(QStringLiteral("Osanäyttö"));
    // Both entries call the same toggle without a size. pisteNapsautettu() enables just the one
    // that fits the panel's state, so the toggle goes the way the chosen entry says.
    connect(k, &QAction::triggered, this, [this] { MuutaNaytonKoko(); });
    connect(os, &QAction::triggered, this, [this] { MuutaNaytonKoko(); });
    // pisteNapsautettu() finds the two entries by these object names, not by their captions.
    k->setObjectName(QStringLiteral("koko"));
    os->setObjectName(QStringLiteral("osa"));
    menu->addSeparator();
    for (const char* muu : {"Kartta", "Lohkot", "Tekstit", "Mittaus"}) {
      // Each menu ends with the names of the other three tabs, as a short way to change the tab
      // without the side panel, which may be hidden.
      if (QLatin1String(muu) == QLatin1String(lehti)) continue;
      const QString nimi = QString::fromUtf8(muu);
      connect(menu->addAction(nimi), &QAction::triggered, this,
              [this, nimi] { ValitseValilehti(nimi); });
    }
    menu->setProperty("valilehti", QString::fromUtf8(lehti));
    ponnahdukset_ << menu;
  }
  return bar;
}

// Looks for the menu by the "valilehti" property set in rakennaValikot(), which must equal the
// tab's caption letter for letter. Null means that the tab has no menu, and the caller has to test
// for it.
QMenu* frmKartta::ponnahdusvalikko(const QString& lehti) const {
  for (QMenu* m : ponnahdukset_)
    if (m->property("valilehti").toString() == lehti) return m;
  return nullptr;
}

// ---------------------------------------------------------------- opening

void frmKartta::AvaaMaarattyKartta(const QString& vsKartanPolkunimi) {
  // An empty name skips the opening and only brings the window forward. The window is shown after
  // a warning too, with the map that was open before.
  if (!vsKartanPolkunimi.isEmpty()) {
    ui::HourglassGuard odota;
    QString polku = vsKartanPolkunimi;
    // Accepts a name with or without the ending, in either case: "kartat/oma" becomes
    // "kartat/oma.dbf" and "kartat/OMA.DBF" stays as it is. Cutting the last four characters then
    // gives the bare table name in both cases.
    if (!polku.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
      polku += QStringLiteral(".dbf");
    const QString taulu = polku.left(polku.size() - 4);
    // A restore cut here is finished before the map is read.
    ViimeisteleKartanKopio(taulu);
    const QString ndx = KartanTiedosto(taulu, Kartanosa::Indeksi);
    if (!QFileInfo(polku).isFile()) {
      ui::warning(QStringLiteral("Karttaa: ") + polku + QStringLiteral(" ei löydy levyltä"));
    } else if (!QFileInfo(ndx).isFile()) {
      ui::warning(polku + u'\r' +
                  QStringLiteral("Kartan indeksitiedostoa ei löydy. Palauta kartan varmuuskopio."));
    } else {
      // Set only after both the table and its index were found, so a failed attempt leaves the
      // current map's path untouched.
      msDBFTiedosto = polku.left(polku.size() - 4);
      LataaKartta();
    }
  }
  // In the main window's inner area the parent is the sub-window that frames this widget, and
  // showing the widget alone would not bring the frame up. Without such a parent the show() below
  // is enough.
  if (QWidget* ikkuna = parentWidget(); ikkuna && qobject_cast<QMdiSubWindow*>(ikkuna)) {
    ikkuna->show();
    ikkuna->raise();
  }
  show();
}

// Opens the map that msDBFTiedosto names, so the callers set that field first; an empty one does
// nothing. The ending is dropped here, because the rest of the class adds ".dbf" itself where it
// needs it. The background comes before the layers, as the scale is set from it and the layers are
// drawn only once it is there.
void frmKartta::LataaKartta() {
  if (msDBFTiedosto.isEmpty()) return;
  msDBFTiedosto = IlmanDbfPaatetta(msDBFTiedosto);
  // Each open tells a map that cannot be written, as told at the last one.
  cad::CadCanvas::tellFailuresAgain();
  // Whichever route opened it, the map answers to the plans linking it.
  suunnitelmat_.avaa(msDBFTiedosto + QStringLiteral(".dbf"));
  // Whatever puts other records here later, the keys given stay given.
  KansioMuistaaKartan(msDBFTiedosto);
  msTaustakartta = chkPiilotaTausta->isChecked() ? PiilotaTausta(ocxKartta_, msDBFTiedosto)
                                                 : NaytaTausta(ocxKartta_, msDBFTiedosto);
  if (!msTaustakartta.isEmpty()) {
    if (!KalibroiKartta(ocxKartta_, msDBFTiedosto, msTaustakartta, mbOnkoMittakaavaAnnettu))
      ui::critical(QStringLiteral("Kalibrointivirheen takia ohjelma ei toimi oikein."));
    // Reached after a failed calibration as well: the user has been told, and the map is still
    // fitted to the canvas and drawn.
    kangas_->fit();
    VarmistaNakyvatKerrokset();
  } else {
    ocxKartta_.SetBackgroundImage({});
    // Nothing of this map is drawn before its background: nor of the last.
    tyhjennaPiirros();
  }
  // A map that cannot be written is told now, before the user edits it.
  ocxKartta_.CheckWritable(msDBFTiedosto);
}

// Leaves the canvas without a table and without drawn figures. The slot is chosen first so that
// the steps after it concern slot 1, a table is let go only if one is in use, and the redraw comes
// last to show the emptied state.
void frmKartta::tyhjennaPiirros() {
  ocxKartta_.SelectWorkSlot(1);
  if (!ocxKartta_.tablePath().isEmpty()) ocxKartta_.UseTable({});
  ocxKartta_.SetRedrawMode(0);
  ocxKartta_.Redraw();
}

void frmKartta::MuodostaTiedostovalikko(const QStringList& rcolKartat) {
  // The ralvo:: is needed. Inside the class the bare name finds this member first and hides the
  // free function that does the work on the list.
  ralvo::MuodostaTiedostovalikko(gKarttaikkuna.mcolViimeisetKartat, rcolKartat);
  if (!rcolKartat.isEmpty()) paivitaTiedostovalikko();
}

void frmKartta::paivitaTiedostovalikko() {
  const QStringList& kartat = gKarttaikkuna.mcolViimeisetKartat;
  mnuTiedostonimet_[0]->setVisible(!kartat.isEmpty());
  for (int i = 1; i <= 5; ++i) {
    QAction* a = mnuTiedostonimet_[i];
    // List positions start from 0 and menu entries from 1, hence i - 1. With two maps,
    // "kartat/oma" first, entry 1 reads "&1 oma", where & makes the digit its shortcut key, and
    // entries 3 to 5 are hidden.
    if (i <= kartat.size()) {
      a->setText(QStringLiteral("&%1 %2").arg(i).arg(QFileInfo(kartat[i - 1]).fileName()));
      a->setVisible(true);
    } else {
      a->setVisible(false);
    }
  }
}

void frmKartta::avaaViimeisin(int n) {
  QStringList& kartat = gKarttaikkuna.mcolViimeisetKartat;
  // n counts from 1, like the menu. The list can have become shorter since the entry was made, so
  // the upper end is checked too.
  if (n < 1 || n > kartat.size()) return;
  // A copy, not a reference: the list is passed on for changing further down and loses this entry
  // when the file is missing.
  const QString taulu = kartat[n - 1];
  if (!QFileInfo(taulu + QStringLiteral(".dbf")).isFile()) {
    ui::information(QStringLiteral(
        "Haettavaa tiedostoa ei löydy levyltä. Tiedosto on poistettu tai kansio on väärä."));
    kartat.removeAt(n - 1);
    paivitaTiedostovalikko();
    return;
  }
  msDBFTiedosto = taulu;
  LataaKartta();
  PoistaMittaustaulu();
  LisaaViimeisiinKarttoihin(kartat, taulu);
  paivitaTiedostovalikko();
}

// ---------------------------------------------------------------- commands

void frmKartta::cmdVaihdaKartta_Click() {
  if (mbToimintoKesken) return;
  QString valittu;
  // The dialog gets a copy of the path, so nothing it does to that variable can change the open
  // map. msDBFTiedosto changes only in avaaKartta(), after the chosen file has been found on disk.
  QString vanha = msDBFTiedosto;
  if (frmUusiKartta::NaytaHaeKartta(ocxKartta_, vanha, valittu, nykyinen())) avaaKartta(valittu);
  mbTilaVahvistettu = false;
}

// Takes the table's path without ".dbf". The path is set before LataaKartta(), which reads the
// field, and the map enters the recent list only after it was found. If the file is missing, the
// current map stays open.
void frmKartta::avaaKartta(const QString& taulu) {
  if (QFileInfo(taulu + QStringLiteral(".dbf")).isFile()) {
    msDBFTiedosto = taulu;
    LataaKartta();
    PoistaMittaustaulu();
    LisaaViimeisiinKarttoihin(gKarttaikkuna.mcolViimeisetKartat, taulu);
    paivitaTiedostovalikko();
  } else {
    ui::warning(QStringLiteral("Karttatiedostoa ") + taulu + QStringLiteral(" ei löydy."));
  }
}

void frmKartta::cmdNykyinenKartta_Click() {
  double leveys = 0, korkeus = 0;
  // Tells KartanTiedot() whether the two sizes were read. Without an open map or a given scale
  // they stay 0, and that must not pass for a measured size.
  bool luettu = false;
  if (mbOnkoMittakaavaAnnettu && !msDBFTiedosto.isEmpty())
    luettu = LueKartanMitat(ocxKartta_, msDBFTiedosto, leveys, korkeus);
  ui::information(KartanTiedot(msDBFTiedosto, msTaustakartta, mbOnkoMittakaavaAnnettu, leveys,
                               korkeus, luettu));
}

void frmKartta::cmdHaeTausta_Click() {
  if (mbToimintoKesken) return;
  // Asks only for an open map and tells the user if there is none. A background or scale is not
  // demanded, since this command is the one that brings the background in.
  if (!TarkastaKartasta(false, true, false, false, true)) return;
  // Remembered now because msTaustakartta gets its new value below, while the warning at the end
  // concerns only a map that had a background before.
  const bool oliTausta = !msTaustakartta.isEmpty();
  if (oliTausta &&
      !ui::askYes(QStringLiteral("Ohjelmaan on jo ennestään avattu taustakartta. Sen muuttaminen "
                                 "nollaa kartan mittakaavan. Muutatko taustakarttaa?"),
                  ui::Ask().defaultNo()))
    return;
  // Begun after the question, so that a "no" returns with nothing started. Being a local, it lasts
  // until the function ends, on every way out from here.
  const KartanToiminto kesken(*this);
  const QString uusi = HaeUusiTausta(ocxKartta_, msDBFTiedosto, tiedostovalinta());
  // An empty name means that no new background came of it, and the old one then keeps its name and
  // scale.
  if (!uusi.isEmpty()) {
    msTaustakartta = uusi;
    const bool ok =
        KalibroiKartta(ocxKartta_, msDBFTiedosto, msTaustakartta, mbOnkoMittakaavaAnnettu);
    kangas_->fit();
    VarmistaNakyvatKerrokset();
    if (ok && oliTausta)
      ui::critical(QStringLiteral(
          "Taustakartta ja mittakaavaa on muutettu. Jos kartalla on entisiä piirroksia, korjaa "
          "piirrokset oikeille paikoilleen tai poista ne. KAIKKI ohjelman valmiista kuvioista "
          "palauttamat mittaluvut ovat VÄÄRIÄ kunnes korjaus on suoritettu."));
  }
}

void frmKartta::cmdKasitteleKarttoja_Click() {
  if (mbToimintoKesken) return;
  KartanToiminto kesken(*this);
  bool alaKayta = false;
  QString luotu;
  frmUusiKartta::NaytaTeeUusiKartta(ocxKartta_, msDBFTiedosto, tiedostovalinta(), alaKayta, &luotu,
                                    nykyinen());
  if (alaKayta) {
    ui::information(QStringLiteral("Nykyinen kartta poistetaan käytöstä."));
    // The three fields are cleared together. A background or scale left behind would make
    // TarkastaKartasta() and the map's details speak of a map no longer in use.
    msDBFTiedosto.clear();
    msTaustakartta.clear();
    mbOnkoMittakaavaAnnettu = false;
    ocxKartta_.SetBackgroundImage({});
    tyhjennaPiirros();
  }
  // Ended by hand, and therefore not const as in cmdHaeTausta_Click(): the new map is to be opened
  // after this command's busy state, not within it. Left alone, the object would last to the end
  // of the function.
  kesken.lopeta();
  // A map just made is the one the user goes on with.
  if (!luotu.isEmpty()) {
    avaaKartta(luotu);
    mbTilaVahvistettu = false;
  }
}

// Returns true when nothing that was asked for is missing. If vbSaakoAloittaa is set and a command
// is under way, the answer is false without a message, even with vbIlmoita. The next three flags
// choose what is demanded: with (true, true, true, false, true) an open map lacking its background
// is refused with a message, while a missing scale is no obstacle.
bool frmKartta::TarkastaKartasta(bool vbSaakoAloittaa, bool vbOnkoDB, bool vbOnkoTausta,
                                 bool vbOnkoMittakaava, bool vbIlmoita) {
  if (vbSaakoAloittaa && mbToimintoKesken) return false;
  const QString puute =
      KartanPuute(!msDBFTiedosto.trimmed().isEmpty(), !msTaustakartta.trimmed().isEmpty(),
                  mbOnkoMittakaavaAnnettu, vbOnkoDB, vbOnkoTausta, vbOnkoMittakaava);
  if (!puute.isEmpty() && vbIlmoita) ui::information(puute);
  return puute.isEmpty();
}

// ---------------------------------------------------------------- layers

void frmKartta::PaivitaKerrokset() {
  if (msDBFTiedosto.isEmpty()) return;
  QStringList nakyvat;
  // The names are gathered from the boxes at each call and nothing is remembered between calls.
  // With "Lohkot" and the first text box ticked the list is LOHKOT, LOHKOT_TXT.
  for (int i = 0; i < 3; ++i)
    if (chkNaytaKerrokset[i]->isChecked()) nakyvat << QString::fromLatin1(kKerrosNimet[i]);
  for (int i = 0; i < 6; ++i)
    if (chkNaytaTeksti[i]->isChecked()) nakyvat << QString::fromLatin1(kTekstikerrokset[i]);
  bool tulos = false;
  const QString juuri = HaeKarttojenJuurikansio();
  const QString apu = QDir(juuri).filePath(QString::fromLatin1(kApukarttaMittaus));
  // The measuring table is drawn by a second call after the map's own layers, and only when its
  // box is ticked and the table is on disk. Otherwise a single call draws the map.
  if (chkTilapaisetPaalla->isChecked() && KarttaLevylla(apu)) {
    NaytaKerrokset(tulos, msDBFTiedosto, 1, ocxKartta_, true, nakyvat, false);
    PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1, apu, 2);
  } else {
    NaytaKerrokset(tulos, msDBFTiedosto, 1, ocxKartta_, true, nakyvat, true);
  }
}

void frmKartta::VarmistaNakyvatKerrokset() {
  bool jokin = false;
  for (QCheckBox* c : chkNaytaKerrokset) jokin = jokin || c->isChecked();
  for (QCheckBox* c : chkNaytaTeksti) jokin = jokin || c->isChecked();
  // A map opened with every box empty would look blank, so the first layer and the first text are
  // ticked. One ticked box of either kind is enough to leave the user's choice alone: with only
  // "Viivat" on, nothing is changed.
  if (!jokin) {
    // The old values are put back afterwards instead of plain false, so that a caller already
    // holding the selections blocked finds them still blocked.
    const bool k = mbEstaKerrosvalinnat, t = mbEstaTekstivalinnat;
    mbEstaKerrosvalinnat = mbEstaTekstivalinnat = true;
    chkNaytaTeksti[0]->setChecked(true);
    chkNaytaKerrokset[0]->setChecked(true);
    mbEstaKerrosvalinnat = k;
    mbEstaTekstivalinnat = t;
  }
  // The boxes as the window starts with them are no view to store.
  ocxKartta_.showUnwritten([this] { PaivitaKerrokset(); });
}

void frmKartta::kerrosvalinta() {
  if (mbEstaKerrosvalinnat) return;
  if (TarkastaKartasta(true, true, true, true, true)) PaivitaKerrokset();
}

void frmKartta::tekstivalinta(int i) {
  if (mbEstaTekstivalinnat) return;
  // Makes the text boxes act like radio buttons while chkVainYksiAihe is ticked: ticking box 2
  // clears the rest. Clearing a box leaves the others as they are, so it is possible to have none.
  if (chkVainYksiAihe->isChecked() && chkNaytaTeksti[i]->isChecked()) {
    // Keeps the setChecked() calls below from running this routine again for each box. It can be
    // set to plain false afterwards, because the test at the top has shown that it was false on
    // entry.
    mbEstaTekstivalinnat = true;
    for (int j = 0; j < chkNaytaTeksti.size(); ++j)
      if (j != i) chkNaytaTeksti[j]->setChecked(false);
    mbEstaTekstivalinnat = false;
  }
  if (TarkastaKartasta(true, true, true, true, true)) PaivitaKerrokset();
}

void frmKartta::cmdPiilotaTekstit_Click() {
  if (!TarkastaKartasta(true, true, true, false, true)) return;
  const bool ennen = mbEstaTekstivalinnat;
  // Blocked while the boxes are cleared, so the map is redrawn once at the end instead of once for
  // each box.
  mbEstaTekstivalinnat = true;
  for (QCheckBox* c : chkNaytaTeksti) c->setChecked(false);
  mbEstaTekstivalinnat = ennen;
  PaivitaKerrokset();
}

void frmKartta::chkPiilotaTausta_Click() {
  if (msDBFTiedosto.isEmpty()) return;
  // Hiding returns a name too, and it has to be kept: an empty msTaustakartta is taken as a map
  // with no background, and the layer commands would then refuse to work.
  msTaustakartta = chkPiilotaTausta->isChecked()
                       ? PiilotaTausta(ocxKartta_, msDBFTiedosto, msTaustakartta)
                       : NaytaTausta(ocxKartta_, msDBFTiedosto, msTaustakartta);
  PaivitaKerrokset();
}

// ---------------------------------------------------------------- busy state

void frmKartta::EstaOhjaimet(const QList<QWidget*>& pidettavat) {
  // Widgets in pidettavat are only skipped, not enabled, so one that was grey stays grey. The menu
  // actions have no such exception.
  for (QWidget* w : kytketyt_)
    if (!pidettavat.contains(w)) w->setEnabled(false);
  for (QAction* a : kytketytToiminnot_) a->setEnabled(false);
  // Only the tab bar is greyed out, not the pages, so the controls kept on the open page still
  // work. Putting tabToiminnot in pidettavat keeps the bar in use.
  tabToiminnot->tabBar()->setEnabled(pidettavat.contains(tabToiminnot));
}

void frmKartta::piirraPudotetutPois() {
  if (ocxKartta_.heldDropped() == pudotetut_) return;
  // Stored before the test for an open map, so that the same drop is not handled again on a later
  // call.
  pudotetut_ = ocxKartta_.heldDropped();
  if (msDBFTiedosto.isEmpty()) return;
  // The size told already with the drop; the default one in force is no news.
  KalibroiKartta(ocxKartta_, msDBFTiedosto, msTaustakartta, mbOnkoMittakaavaAnnettu, false);
  if (kangas_) kangas_->fit();
  PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
}

// Enables everything on the lists without regard to how it was before EstaOhjaimet(). A control
// that must stay grey for another reason has to be greyed again after this call.
void frmKartta::SalliOhjaimet() {
  ui::HourglassGuard odota;
  for (QWidget* w : kytketyt_) w->setEnabled(true);
  for (QAction* a : kytketytToiminnot_) a->setEnabled(true);
  tabToiminnot->tabBar()->setEnabled(true);
}

void frmKartta::tabToiminnot_Click(int i) {
  if (gKarttaikkuna.mbPalautetaan) return;
  if (mbToimintoKesken) {
    // setCurrentIndex() sends currentChanged and so comes back to this routine at once; the flag
    // makes that inner call return. If the user goes from tab 1 to tab 3 during a command, the
    // view returns to 1 and both edellinenValilehti_ and msValilehti keep their values.
    gKarttaikkuna.mbPalautetaan = true;
    tabToiminnot->setCurrentIndex(edellinenValilehti_);
    gKarttaikkuna.mbPalautetaan = false;
    return;
  }
  edellinenValilehti_ = i;
  // The caption, not the index, is what the right-click menu and the help button go by.
  msValilehti = tabToiminnot->tabText(i);
}

void frmKartta::ValitseValilehti(const QString& otsikko) {
  if (!tabToiminnot->isEnabled()) return;
  // A caption that matches no tab changes nothing. During a command the change is undone by
  // tabToiminnot_Click(), so this need not test for one.
  for (int i = 0; i < tabToiminnot->count(); ++i)
    if (tabToiminnot->tabText(i) == otsikko) tabToiminnot->setCurrentIndex(i);
}

void frmKartta::pisteNapsautettu(int nappi) {
  // Button 2 is the one that opens the menu. While a command is under way its clicks belong to
  // that command, and a menu would get in their way.
  if (mbToimintoKesken || nappi != 2) return;
  QMenu* menu = ponnahdusvalikko(msValilehti);
  if (!menu) return;
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("koko")) a->setEnabled(picKehys->isVisible());
    if (a->objectName() == QLatin1String("osa")) a->setEnabled(!picKehys->isVisible());
  }
  menu->popup(QCursor::pos());
}

// ---------------------------------------------------------------- views

void frmKartta::MuutaNaytonKoko(const QString& rvntKoko) {
  // Without a size this is a toggle: a visible panel means going to the large view. With a size,
  // "suuri" hides the panel and any other text brings it back.
  const bool suuri =
      rvntKoko.isEmpty() ? picKehys->isVisible() : rvntKoko == QLatin1String("suuri");
  // Must be read before the panel is hidden, since the canvas then moves to the left edge and its
  // old position is lost.
  if (suuri) gKarttaikkuna.miKartanVasen = kangas_->x();
  // The layout gives the canvas the room the panel leaves.
  picKehys->setVisible(!suuri);
}

void frmKartta::naytaYleisnakyma() {
  // Made at first use and again after the user has closed it: closing deletes the window, and the
  // guarded pointer turns null with it.
  if (!yleisnakyma_) {
    // A tool window of the main window: in front of it, not in the task list.
    auto* w = new cad::CanvasWidget(ocxKartta_, window());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlags(Qt::Tool);
    w->setWindowTitle(QStringLiteral("Yleisnäkymä"));
    w->setObjectName(QStringLiteral("Yleisnakyma"));
    w->resize(320, 320);
    // Owned by the window it watches, so it goes when the overview is deleted.
    w->installEventFilter(new EscSulkee(w));
    yleisnakyma_ = w;
    // The overview's parent is the main window when the map lies inside one, so it would not be
    // deleted with the map. This closes it when the map window goes by a way that does not pass
    // through closeEvent().
    connect(this, &QObject::destroyed, w, &QWidget::close);
    // Beside the map, clear of the menus and the side panel.
    SijoitaViereen(this, w);
  }
  yleisnakyma_->show();
  yleisnakyma_->activateWindow();
  // Done for an overview already open as well, so choosing the command again fits the view anew.
  static_cast<cad::CanvasWidget*>(yleisnakyma_.data())->fit();
  yleisnakyma_->raise();
  Q_EMIT ocxKartta_.OverviewOpened();
}

// ---------------------------------------------------------------- closing

void frmKartta::cmdLopeta_Click() {
  // Asked before the fields are cleared: if the closing is refused, the map has to stay open with
  // its path, background and scale intact.
  if (!suljettavissa()) return;
  msDBFTiedosto.clear();
  msTaustakartta.clear();
  mbOnkoMittakaavaAnnettu = false;
  // The sub-window is closed rather than this widget alone, as an empty frame would otherwise be
  // left in the main window.
  if (auto* ikkuna = qobject_cast<QMdiSubWindow*>(parentWidget()))
    ikkuna->close();
  else
    close();
}

// Refuses while a command is under way or the canvas waits for a click, and tells the user so
// itself; the callers only have to stop. closeEvent() asks again after cmdLopeta_Click(), because
// the window can also be closed from its frame.
bool frmKartta::suljettavissa() {
  if (!mbToimintoKesken && !(kangas_ && kangas_->waiting())) return true;
  ui::information(ohjelmanNimi() +
                  QStringLiteral(" -ohjelmaa ei voida sulkea. Kartan toiminto on kesken."));
  return false;
}

void frmKartta::closeEvent(QCloseEvent* e) {
  if (!suljettavissa()) {
    e->ignore();
    return;
  }
  // The overview shows the same canvas, so it goes before the canvas is closed.
  if (yleisnakyma_) yleisnakyma_->close();
  // What the map still holds unwritten is tried now, and told as not stored
  // while the window shows, not after it went.
  try {
    // A failure is told but does not keep the window open, and neither do links that could not be
    // stored: the event is accepted in the end. The destructor closes the canvas once more,
    // silently.
    ocxKartta_.CloseCanvas();
  } catch (const Error& e) {
    NaytaKarttavirhe(e);
  }
  // Links that follow a change of a map and could not be stored then.
  if (!TallennaKaikkiOdottavatKartanAvaimet(SuunnitelmaikkunaNyt()))
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  e->accept();
}

}  // namespace ralvo
