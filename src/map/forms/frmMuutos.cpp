// SPDX-License-Identifier: MIT
// The map's format dialog (frmMuutos in its formatting modes): the colour,
// line style and fill of a kind of figure, or a text's font, size and
// emphasis, shown on samples the map's own painter draws.
#include "map/forms/frmMuutos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "map/basKartta.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_tausta.h"
#include "map/basKartta_tekstityyli.h"
#include "map/forms/frmKartta.h"
#include "planwindow/PlanWindowState.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/Palette.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// A picture box of the dialog: painted by its owner, framed when chosen,
// reporting clicks.
class MuutoksenMalliruutu : public QWidget {
 public:
  using Piirto = std::function<void(QPainter&, const QRect&)>;
  MuutoksenMalliruutu(QWidget* parent, Piirto piirto)
      : QWidget(parent), piirto_(std::move(piirto)) {
    // With this attribute Qt does not clear the widget before painting, so paintEvent has to cover
    // every pixel itself; its white fill does that even when the owner's painter draws little or
    // nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  std::function<void()> napsautettu;
  void kehys(bool on) {
    kehys_ = on;
    update();
  }
  bool kehystetty() const { return kehys_; }

 protected:
  // The order matters: the white ground first, then the owner's picture, and the frame last so
  // that it lies on top. The frame sets its own pen and brush because the owner's function may
  // have changed the painter's.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    piirto_(p, rect());
    if (kehys_) {
      p.setPen(QPen(Qt::cyan, 4));
      p.setBrush(Qt::NoBrush);
      // The pen is 4 wide and centred on the rectangle's edge, so an inset of 2, half the pen,
      // keeps the whole frame inside the widget.
      p.drawRect(rect().adjusted(2, 2, -2, -2));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    // The sample box never gets a click handler, and calling an empty std::function throws, hence
    // the test.
    if (e->button() == Qt::LeftButton && napsautettu) napsautettu();
  }

 private:
  Piirto piirto_;
  bool kehys_ = false;
};

namespace {

// Sized for the largest set, the colours 1 to 14. Line styles use the first 11 of the same buttons
// and fills the first 7; see optAihe_Click.
constexpr int kMuutosPainikkeita = 14;

// Turns a line style into its button: styles 1 to 7 sit on buttons 0 to 6, and -1 to -4 on buttons
// 7 to 10, since 6 - (-1) = 7. picPainike_Click holds the reverse rule, and the two must change
// together.
int painikeViivalle(int muoto) {
  return muoto >= 1 ? muoto - 1 : 6 - muoto;
}

}  // namespace

frmMuutos::frmMuutos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMuutos"));
  setWindowTitle(QStringLiteral("Muotoilut"));
  rakenna();
}

frmMuutos::~frmMuutos() = default;

QStringList frmMuutos::fonttikoot() {
  if (!gFonttikoot.isEmpty()) return gFonttikoot;
  return {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("20")};
}

QStringList frmMuutos::kartanFontit() {
  // Each name with the free family of the same metrics.
  const std::pair<const char*, const char*> fontit[] = {{"Arial", "Liberation Sans"},
                                                        {"Courier New", "Liberation Mono"},
                                                        {"Times New Roman", "Liberation Serif"}};
  const QStringList perheet = QFontDatabase::families();
  QStringList tulos;
  // A name is offered if it is installed, if its counterpart is, or if Qt's font matching resolves
  // it to the counterpart. The list gets the first name of the pair in each case, so the stored
  // font name does not depend on which of the two the machine has.
  for (const auto& [nimi, vastine] : fontit) {
    const QString n = QString::fromLatin1(nimi);
    if (perheet.contains(n) || perheet.contains(QLatin1String(vastine)) ||
        QFontInfo(QFont(n)).family() == QLatin1String(vastine))
      tulos << n;
  }
  return tulos;
}

// The fraction is cut first, and the list need not be sorted because the whole of it is searched
// for the largest smaller entry. With 8, 10, 12, 14, 16 and 20, a size of 13.9 becomes 13 and
// gives 12, while 6 has nothing below it and gives 8.
int frmMuutos::LahinListattuKoko(double koko, const QStringList& koot) {
  const int koko0 = int(std::trunc(koko));
  int paras = 0;
  bool loytyi = false;
  for (const QString& k : koot) {
    const int n = k.toInt();
    if (n == koko0) return n;
    if (n < koko0 && (!loytyi || n > paras)) {
      paras = n;
      loytyi = true;
    }
  }
  if (loytyi) return paras;
  // Reached when no entry is small enough. An empty list gives back the truncated size itself,
  // which also keeps front() from being called on an empty list.
  return koot.isEmpty() ? koko0 : koot.front().toInt();
}

void frmMuutos::PiirraTayttokuvio(QPainter& p, const QRect& alue, int piTayttokuvio, int plVari) {
  const QColor vari = cad::paletteColour(plVari);
  p.fillRect(alue, Qt::white);
  p.save();
  p.setPen(cad::CanvasWidget::penOf(1, vari));
  // Fill 7 is transparent; any value the map does not know is solid.
  const bool tunnettu = piTayttokuvio >= 1 && piTayttokuvio <= 7;
  p.setBrush(cad::CanvasWidget::brushOf(tunnettu ? piTayttokuvio : 0, {}, vari));
  // The rectangle is drawn 2 pixels larger on each side, so when the area is the whole widget its
  // outline falls outside and is clipped, leaving only the fill pattern in view.
  p.drawRect(alue.adjusted(-2, -2, 2, 2));
  p.restore();
}

// Styles from -4 up are handed to the canvas pen as they are, except 0, which is drawn as 1;
// anything lower is also drawn as 1, so -7 gives the line of style 1. The line runs at mid-height
// and stops 4 pixels short of both ends.
void frmMuutos::PiirraEsimerkkiviiva(QPainter& p, const QRect& alue, int piViivanTyyppi,
                                     int plVari) {
  p.save();
  // Below 1 and not a dash style counts as 1.
  const int tyyppi = piViivanTyyppi >= 1 || piViivanTyyppi >= -4 ? piViivanTyyppi : 1;
  p.setPen(cad::CanvasWidget::penOf(tyyppi == 0 ? 1 : tyyppi, cad::paletteColour(plVari)));
  const int y = alue.center().y();
  p.drawLine(alue.left() + 4, y, alue.right() - 4, y);
  p.restore();
}

// Builds the controls of both modes into one layout; NaytaMuutoslomake and naytaMitat then hide
// the groups the chosen mode does not use. The combo boxes are filled before their signals are
// connected, so that filling them does not run the change handlers on a half-built dialog.
void frmMuutos::rakenna() {
  auto* paa = new QVBoxLayout(this);

  // ---- formats
  fraMuotoilut = new QGroupBox(this);
  fraMuotoilut->setObjectName(QStringLiteral("fraMuotoilut"));
  auto* m = new QGridLayout(fraMuotoilut);
  auto* fraKohde = new QGroupBox(QStringLiteral("Kohde"), fraMuotoilut);
  auto* k = new QVBoxLayout(fraKohde);
  const char* const kohteet[] = {" Viivat", " Lohkot", " Esteet", " Teksti"};
  for (int i = 0; i < 4; ++i) {
    optKohde[i] = new QRadioButton(QString::fromLatin1(kohteet[i]), fraKohde);
    optKohde[i]->setObjectName(QStringLiteral("optKohde_%1").arg(i));
    // The clicked signal comes from the user only, not from setChecked. Code that selects a radio
    // button must therefore call the handler itself, as NaytaMuutoslomake and optKohde_Click do.
    connect(optKohde[i], &QRadioButton::clicked, this, [this, i] { optKohde_Click(i); });
    k->addWidget(optKohde[i]);
  }
  m->addWidget(fraKohde, 0, 0);
  fraAihe = new QGroupBox(QStringLiteral("Aihe"), fraMuotoilut);
  auto* a = new QVBoxLayout(fraAihe);
  const char* const aiheet[] = {"Väri", "Viivan muoto", "Taustakuvio"};
  for (int i = 0; i < 3; ++i) {
    optAihe[i] = new QRadioButton(QString::fromUtf8(aiheet[i]), fraAihe);
    optAihe[i]->setObjectName(QStringLiteral("optAihe_%1").arg(i));
    connect(optAihe[i], &QRadioButton::clicked, this, [this, i] { optAihe_Click(i); });
    a->addWidget(optAihe[i]);
  }
  // Stays disabled until optKohde_Click has run, because the aspects on offer depend on the kind
  // of figure.
  fraAihe->setEnabled(false);
  m->addWidget(fraAihe, 0, 1);
  auto* painikkeet = new QGridLayout;
  painikkeet->setSpacing(3);
  for (int i = 0; i < kMuutosPainikkeita; ++i) {
    // The box knows only its index. What it shows is decided in piirraPainike from the current
    // aspect, so the same fourteen boxes serve as colours, line styles and fills.
    auto* b = new MuutoksenMalliruutu(
        fraMuotoilut, [this, i](QPainter& p, const QRect& r) { piirraPainike(p, r, i); });
    b->setObjectName(QStringLiteral("picPainike_%1").arg(i));
    b->setFixedSize(40, 28);
    // The hidden ones keep their place, so the panel does not jump.
    QSizePolicy tila = b->sizePolicy();
    tila.setRetainSizeWhenHidden(true);
    b->setSizePolicy(tila);
    b->napsautettu = [this, i] { picPainike_Click(i, true); };
    picPainike << b;
    // Two rows of seven: button 9 goes to row 1, column 2.
    painikkeet->addWidget(b, i / 7, i % 7);
  }
  m->addLayout(painikkeet, 1, 0, 1, 2);
  picMalli = new MuutoksenMalliruutu(fraMuotoilut,
                                     [this](QPainter& p, const QRect& r) { piirraMalli(p, r); });
  picMalli->setObjectName(QStringLiteral("picMalli"));
  picMalli->setFixedHeight(48);
  m->addWidget(picMalli, 2, 0, 1, 2);
  cmbFontti = new QComboBox(fraMuotoilut);
  cmbFontti->setObjectName(QStringLiteral("cmbFontti"));
  cmbFontti->addItems(kartanFontit());
  connect(cmbFontti, &QComboBox::currentIndexChanged, this, [this] { fonttiMuuttui(); });
  m->addWidget(cmbFontti, 3, 0);
  cmbFontinKoko = new QComboBox(fraMuotoilut);
  cmbFontinKoko->setObjectName(QStringLiteral("cmbFontinKoko"));
  cmbFontinKoko->setEditable(true);
  cmbFontinKoko->addItems(fonttikoot());
  // Picking a size from the list tells once that drawn texts keep theirs;
  // typing only updates the sample.
  connect(cmbFontinKoko, &QComboBox::currentIndexChanged, this, [this] {
    if (ladataan_) {
      // Changes made while loading never show the notice; they only record that a listed size has
      // been set, so that the user's next pick counts as a change.
      kokoValittu_ = kokoValittu_ || cmbFontinKoko->currentIndex() >= 0;
      return;
    }
    // Limited to mode 0, because in mode 5 the dialog edits the size of one text and the notice
    // about new texts would not fit.
    if (viMikaToiminto_ == 0 && kokoValittu_ && !kokoIlmoitettu_) {
      kokoIlmoitettu_ = true;
      ui::information(
          QStringLiteral("Fontin koon muutokset koskevat vain uusia lisättäviä tekstejä.  \r\nVoit "
                         "korjata kartalla jo olevan tekstin kokoa käyttämällä muuta-toimintoa"));
    }
    kokoValittu_ = true;
  });
  // Covers both typing and picking, since either changes the text; the handler above deals only
  // with the notice.
  connect(cmbFontinKoko, &QComboBox::currentTextChanged, this, [this] { fonttiMuuttui(); });
  m->addWidget(cmbFontinKoko, 3, 1);
  auto* tyylit = new QHBoxLayout;
  // Pairs the address of each member pointer with its object name, so the loop can create the box
  // and store it in the right member. The order must match tyylinimet.
  const std::pair<QCheckBox**, const char*> laatikot[] = {{&chkLihavoitu, "chkLihavoitu"},
                                                          {&chkKursivoitu, "chkKursivoitu"},
                                                          {&chkAlleviivattu, "chkAlleviivattu"},
                                                          {&chkYliviivattu, "chkYliviivattu"}};
  const char* const tyylinimet[] = {"Lihavoitu", "Kursivoitu", "Alleviivattu", "Yliviivattu"};
  for (int i = 0; i < 4; ++i) {
    auto* c = new QCheckBox(QString::fromLatin1(tyylinimet[i]), fraMuotoilut);
    c->setObjectName(QLatin1String(laatikot[i].second));
    connect(c, &QCheckBox::clicked, this, [this] { fonttiMuuttui(); });
    *laatikot[i].first = c;
    tyylit->addWidget(c);
  }
  m->addLayout(tyylit, 4, 0, 1, 2);
  cmdKayta = new QPushButton(QStringLiteral("Käytä"), fraMuotoilut);
  cmdKayta->setObjectName(QStringLiteral("cmdKayta"));
  connect(cmdKayta, &QPushButton::clicked, this, [this] { cmdKayta_Click(); });
  m->addWidget(cmdKayta, 5, 1);
  paa->addWidget(fraMuotoilut);

  rakennaMitat(paa);

  // ---- buttons
  auto* napit = new QHBoxLayout;
  napit->addStretch(1);
  cmdHyvaksy = new QPushButton(QStringLiteral("Hyväksy"), this);
  cmdHyvaksy->setObjectName(QStringLiteral("cmdHyvaksy"));
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  cmdPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
  cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
  auto* ohje = new QPushButton(QStringLiteral("Ohje"), this);
  ohje->setObjectName(QStringLiteral("cmdOhje"));
  // The help number is read at the moment of the click, so the one button follows the mode: 826
  // for the formats, 830 for the sizes.
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaKartanOhje(ohje_); });
  for (QPushButton* b : {cmdHyvaksy, cmdPeruuta, ohje}) {
    // Keeps Qt from choosing one of these three as the button that Enter presses, which could
    // close the dialog while a value is being typed.
    b->setAutoDefault(false);
    napit->addWidget(b);
  }
  paa->addSpacing(12);
  paa->addLayout(napit);
}

// ---------------------------------------------------------------- showing

bool frmMuutos::NaytaMuutoslomake(int viMikaToiminto) {
  viMikaToiminto_ = viMikaToiminto;
  hyvaksytty_ = false;
  if (viMikaToiminto == 1) return naytaMitat();
  for (QGroupBox* g : mittakehykset_) g->hide();
  fraMuotoilut->show();
  cmdKayta->setEnabled(false);
  cmdHyvaksy->setEnabled(false);
  setWindowTitle(QStringLiteral("Muotoilut"));
  ohje_ = 826;
  if (viMikaToiminto == 5) {
    for (int i = 0; i < 3; ++i) optKohde[i]->setEnabled(false);
    cmbFontti->setEnabled(false);
    for (QCheckBox* c : {chkLihavoitu, chkKursivoitu, chkAlleviivattu, chkYliviivattu})
      c->setEnabled(false);
  }
  // Translates the mode into the only kind that may be edited, for example mode 4 into kind 0, the
  // lines. The value -1 leaves the choice open.
  const int ainoa = viMikaToiminto == 2   ? 1
                    : viMikaToiminto == 3 ? 2
                    : viMikaToiminto == 4 ? 0
                    : viMikaToiminto == 5 ? 3
                                          : -1;
  // These modes format one figure, so the notice that fill changes concern only new figures is
  // marked as already given.
  if (viMikaToiminto == 2 || viMikaToiminto == 3) tayttoIlmoitettu_ = true;
  if (ainoa >= 0) {
    for (int i = 0; i < 4; ++i) optKohde[i]->setEnabled(i == ainoa);
    optKohde[ainoa]->setChecked(true);
    optKohde_Click(ainoa);
  }
  adjustSize();
  KeskitaLomake(this);
  setModal(true);
  // Deleted with the map window, should that close meanwhile.
  const QPointer<frmMuutos> itse(this);
  // The buttons hide the dialog instead of calling accept() or reject(). Hiding ends exec(), and
  // the answer is carried by hyvaksytty_, so the return value of exec() is not used.
  exec();
  // The guarded pointer is tested first; if the dialog was destroyed during exec(), reading its
  // member would touch freed memory.
  return itse && hyvaksytty_;
}

// Closing the window counts as a cancel, whatever the flag held before.
void frmMuutos::closeEvent(QCloseEvent* e) {
  hyvaksytty_ = false;
  QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- formats

void frmMuutos::optKohde_Click(int kohde) {
  kohde_ = kohde;
  fraAihe->setEnabled(true);
  cmdHyvaksy->setEnabled(true);
  cmdKayta->setEnabled(true);
  optAihe[0]->setEnabled(true);
  optAihe[1]->setEnabled(kohde != 3);
  optAihe[2]->setEnabled(kohde == 1 || kohde == 2);
  optAihe[0]->setText(kohde == 3 ? QStringLiteral("Väri ja fontti") : QStringLiteral("Väri"));
  // Starts from the defaults, so a kind without a fill keeps 7 and still passes the range checks
  // in cmdKayta_Click. Texts get line style 0, which is within range too.
  Valinta v;
  switch (kohde) {
    case 0:
      v.vari = mlViivanVari;
      v.muoto = miViivanMuoto;
      break;
    case 1:
      v.vari = mlLohkonVari;
      v.muoto = miLohkonMuoto;
      v.taytto = miLohkonTaytto;
      break;
    case 2:
      v.vari = mlEsteenVari;
      v.muoto = miEsteenMuoto;
      v.taytto = miEsteenTaytto;
      break;
    default:
      v.vari = mlFontinVari;
      v.muoto = 0;
      v.fontti = msFontinNimi;
      v.koko = mdFontinKokoPoints;
      v.lihavoitu = mbFontBold;
      v.kursivoitu = mbFontItalic;
      v.alleviivattu = mbFontUnderlined;
      v.yliviivattu = mbFontStikeout;
      break;
  }
  // Has to be stored before optAihe_Click runs, because that method fills the controls from
  // valinta_ and selects the matching button.
  valinta_ = v;
  optAihe[0]->setChecked(true);
  optAihe_Click(0);
}

// Switches the buttons to another aspect, refills the font controls for the current kind and
// finally selects the button of the current value. It is also the last step of choosing a kind.
void frmMuutos::optAihe_Click(int aihe) {
  aihe_ = aihe;
  const int naytettavia = aihe == 0 ? kMuutosPainikkeita : aihe == 1 ? 11 : 7;
  if (aihe == 2 && !tayttoIlmoitettu_) {
    tayttoIlmoitettu_ = true;
    ui::information(
        QStringLiteral("Taustakuvion muutokset koskevat vain uusia kuvioita.  \r\nVoit muuttaa jo "
                       "piirrettyjen kuvioiden taustaa \"Piirrä\" -välilehdeltä."));
  }
  for (int i = 0; i < kMuutosPainikkeita; ++i) {
    picPainike[i]->setVisible(i < naytettavia);
    picPainike[i]->update();
  }
  // Setting the controls fires their change signals. While this flag is up fonttiMuuttui ignores
  // them; otherwise the first control set would copy the old state of the others over the values
  // still waiting to be shown.
  ladataan_ = true;
  const bool teksti = kohde_ == 3;
  if (!teksti) {
    cmbFontti->setEnabled(false);
    cmbFontinKoko->setEnabled(false);
    for (QCheckBox* c : {chkLihavoitu, chkKursivoitu, chkAlleviivattu, chkYliviivattu}) {
      c->setEnabled(false);
      // The half-checked mark shows that emphasis does not apply to figures, as distinct from a
      // text with the emphasis off.
      c->setCheckState(Qt::PartiallyChecked);
    }
    cmbFontti->setCurrentIndex(-1);
    cmbFontinKoko->setCurrentIndex(-1);
    cmbFontinKoko->setEditText({});
  } else {
    cmbFontinKoko->setEnabled(true);
    const bool kaikki = viMikaToiminto_ != 5;
    cmbFontti->setEnabled(kaikki);
    for (QCheckBox* c : {chkLihavoitu, chkKursivoitu, chkAlleviivattu, chkYliviivattu})
      c->setEnabled(kaikki);
    const int f = cmbFontti->findText(valinta_.fontti);
    // A font that is not on offer falls back to the first one, and an empty list to no selection.
    cmbFontti->setCurrentIndex(f >= 0 ? f : (cmbFontti->count() ? 0 : -1));
    // Only the whole part is looked up, so 12.7 finds "12". A size missing from the list shows the
    // first entry.
    const int s =
        cmbFontinKoko->findText(QString::number(int(std::trunc(valinta_.koko))), Qt::MatchExactly);
    cmbFontinKoko->setCurrentIndex(s >= 0 ? s : 0);
    chkLihavoitu->setChecked(valinta_.lihavoitu);
    chkKursivoitu->setChecked(valinta_.kursivoitu);
    chkAlleviivattu->setChecked(valinta_.alleviivattu);
    chkYliviivattu->setChecked(valinta_.yliviivattu);
    // Reads font and size back after the fallbacks above, so the working copy holds what the
    // controls show and not a value that was not found.
    valinta_.fontti = cmbFontti->currentText();
    valinta_.koko = text::val(cmbFontinKoko->currentText());
  }
  ladataan_ = false;
  int i = 0;
  if (aihe == 0) {
    i = valinta_.vari - 1;
  } else if (aihe == 1) {
    i = painikeViivalle(valinta_.muoto);
  } else {
    i = valinta_.taytto - 1;
  }
  // Passes false so that loading a white colour does not ask the user about it. A value outside
  // the range gives an index without a button: colour 15 gives 14, no box is framed and the value
  // stays as it was.
  picPainike_Click(i, false);
}

// Frames button i, stores its value under the current aspect and repaints. It serves both the
// user's clicks and loading, told apart by kayttaja. Declining the question about white returns
// before anything changes, so the earlier choice stays framed.
void frmMuutos::picPainike_Click(int i, bool kayttaja) {
  if (kayttaja && aihe_ == 0 && i == 13 && isVisible() &&
      !ui::askYes(
          QStringLiteral("Olet valinnut valkean värin. Sitä ei voida tulostaa. Onko oikein?"),
          ui::Ask().defaultNo()))
    return;
  for (int j = 0; j < kMuutosPainikkeita; ++j) picPainike[j]->kehys(j == i);
  valittuPainike_ = i;
  if (i >= 0 && i < kMuutosPainikkeita) {
    if (aihe_ == 0) {
      valinta_.vari = i + 1;
    } else if (aihe_ == 1) {
      // The reverse of painikeViivalle: button 6 gives style 7, button 7 gives -1 and button 10
      // gives -4.
      valinta_.muoto = i <= 6 ? i + 1 : 6 - i;
    } else {
      valinta_.taytto = i + 1;
    }
  }
  for (MuutoksenMalliruutu* b : picPainike) b->update();
  paivitaMalli();
}

void frmMuutos::piirraPainike(QPainter& p, const QRect& alue, int i) const {
  if (aihe_ == 0) {
    p.fillRect(alue, cad::paletteColour(i + 1));
  } else if (aihe_ == 1) {
    // Line styles and fills are drawn in the colour chosen so far, while the colour buttons each
    // show their own.
    PiirraEsimerkkiviiva(p, alue, i <= 6 ? i + 1 : 6 - i, valinta_.vari);
  } else {
    PiirraTayttokuvio(p, alue, i + 1, valinta_.vari);
  }
}

void frmMuutos::piirraMalli(QPainter& p, const QRect& alue) const {
  // Before a kind is chosen the box stays white, as its paintEvent has already filled it.
  if (kohde_ < 0) return;
  // A text shows its sample word under every aspect; for figures the aspect decides between the
  // fill and the line.
  if (kohde_ == 3) {
    QFont f(valinta_.fontti);
    // Qt accepts only sizes above zero, so 12 stands in when the size field does not give a
    // positive number.
    f.setPointSizeF(valinta_.koko > 0 ? valinta_.koko : 12);
    f.setBold(valinta_.lihavoitu);
    f.setItalic(valinta_.kursivoitu);
    f.setUnderline(valinta_.alleviivattu);
    f.setStrikeOut(valinta_.yliviivattu);
    p.setFont(f);
    p.setPen(cad::paletteColour(valinta_.vari));
    p.drawText(alue.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Malli"));
  } else if (aihe_ == 2) {
    PiirraTayttokuvio(p, alue, valinta_.taytto, valinta_.vari);
  } else {
    PiirraEsimerkkiviiva(p, alue, valinta_.muoto, valinta_.vari);
  }
}

void frmMuutos::paivitaMalli() {
  picMalli->update();
}

void frmMuutos::fonttiMuuttui() {
  if (ladataan_ || kohde_ != 3) return;
  valinta_.fontti = cmbFontti->currentText();
  valinta_.koko = text::val(cmbFontinKoko->currentText());
  valinta_.lihavoitu = chkLihavoitu->isChecked();
  valinta_.kursivoitu = chkKursivoitu->isChecked();
  valinta_.alleviivattu = chkAlleviivattu->isChecked();
  valinta_.yliviivattu = chkYliviivattu->isChecked();
  paivitaMalli();
}

// An empty result means that there is no canvas, no table or no readable name, and callers treat
// these alike.
QString frmMuutos::taustakartta() const {
  if (!mocxKartta || msDBFTiedosto.isEmpty()) return {};
  QString tausta;
  try {
    LueTaustakartanNimi(*mocxKartta, msDBFTiedosto, tausta);
  } catch (const Error&) {
    tausta.clear();
  }
  // Kept apart from the reading above so that the canvas is put back to work slot 1 even after a
  // failed read, and so that an error here does not lose a name already read.
  try {
    mocxKartta->SelectWorkSlot(1);
    mocxKartta->UseTable({});
  } catch (const Error&) {
  }
  return tausta.trimmed();
}

// Checks the working copy and writes it to the public members of the current kind, leaving the
// dialog open. Nothing is written if a check fails. Cancelling later does not take back what was
// written; the caller learns of the cancel only from the false result.
bool frmMuutos::cmdKayta_Click() {
  if (kohde_ < 0) return false;
  QString virhe;
  // Each failing check replaces the message of the one before, so with a bad colour and a bad fill
  // only the fill is reported.
  if (valinta_.vari < 1 || valinta_.vari > 14) virhe = QStringLiteral("Väri ei ole oikein");
  if (valinta_.muoto < -4 || valinta_.muoto > 7)
    virhe = QStringLiteral("Viivan muoto ei ole oikein");
  if (valinta_.taytto < 1 || valinta_.taytto > 7)
    virhe = QStringLiteral("Täyttökuvio ei ole oikein");
  if (!virhe.isEmpty()) {
    ui::warning(virhe);
    return false;
  }
  switch (kohde_) {
    case 0:
      mlViivanVari = valinta_.vari;
      miViivanMuoto = valinta_.muoto;
      break;
    case 1:
      mlLohkonVari = valinta_.vari;
      miLohkonMuoto = valinta_.muoto;
      miLohkonTaytto = valinta_.taytto;
      break;
    case 2:
      mlEsteenVari = valinta_.vari;
      miEsteenMuoto = valinta_.muoto;
      miEsteenTaytto = valinta_.taytto;
      break;
    default: {
      if (cmbFontti->findText(valinta_.fontti) < 0 && cmbFontti->count() > 0)
        valinta_.fontti = cmbFontti->itemText(0);
      // The typed size is brought to a listed one before it is stored: with the default list, 13
      // becomes 12. The field is then rewritten under ladataan_ so that the correction does not
      // come back through fonttiMuuttui.
      const int koko = LahinListattuKoko(text::val(cmbFontinKoko->currentText()), fonttikoot());
      valinta_.koko = koko;
      ladataan_ = true;
      cmbFontinKoko->setCurrentText(QString::number(koko));
      ladataan_ = false;
      double metreina = 0;
      bool laskettu = false;
      if (mocxKartta) {
        QFont malli(valinta_.fontti);
        malli.setBold(valinta_.lihavoitu);
        try {
          laskettu = FonttikokoMetreiksi(true, msDBFTiedosto, taustakartta(), *mocxKartta, metreina,
                                         koko, malli);
        } catch (const Error&) {
          laskettu = false;
        }
      }
      // Without a canvas, or when the conversion fails or throws, the size in metres becomes 21.
      // The point size is stored as chosen in either case.
      mdFontinKokoM = laskettu ? metreina : 21;
      msFontinNimi = valinta_.fontti;
      mlFontinVari = valinta_.vari;
      mdFontinKokoPoints = koko;
      mbFontBold = valinta_.lihavoitu;
      mbFontItalic = valinta_.kursivoitu;
      mbFontUnderlined = valinta_.alleviivattu;
      mbFontStikeout = valinta_.yliviivattu;
      paivitaMalli();
      break;
    }
  }
  return true;
}

// A failed check returns with the dialog still open so that the input can be corrected. The flag
// is set before hide(), because hiding is what ends the wait in both modes.
void frmMuutos::cmdHyvaksy_Click() {
  if (viMikaToiminto_ == 1) {
    if (!mitatKelpaavat()) return;
  } else if (!cmdKayta_Click()) {
    return;
  }
  hyvaksytty_ = true;
  hide();
}

void frmMuutos::cmdPeruuta_Click() {
  hyvaksytty_ = false;
  hide();
}

// ---------------------------------------------------------------- questions

bool KartanKysymykset::KysyKuvionMuotoilu(int tila, int& vari, int& muoto, int& taytto) {
  frmMuutos d(QApplication::activeWindow());
  // The third pointer stays null for lines, which have no fill, and taytto is then neither read
  // nor written.
  int* kohteet[3] = {};
  if (tila == 2) {
    kohteet[0] = &d.mlLohkonVari;
    kohteet[1] = &d.miLohkonMuoto;
    kohteet[2] = &d.miLohkonTaytto;
  } else if (tila == 3) {
    kohteet[0] = &d.mlEsteenVari;
    kohteet[1] = &d.miEsteenMuoto;
    kohteet[2] = &d.miEsteenTaytto;
  } else {
    kohteet[0] = &d.mlViivanVari;
    kohteet[1] = &d.miViivanMuoto;
  }
  *kohteet[0] = vari;
  *kohteet[1] = muoto;
  if (kohteet[2]) *kohteet[2] = taytto;
  if (!d.NaytaMuutoslomake(tila)) return false;
  vari = *kohteet[0];
  muoto = *kohteet[1];
  if (kohteet[2]) taytto = *kohteet[2];
  return true;
}

}  // namespace ralvo
