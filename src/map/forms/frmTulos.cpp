// SPDX-License-Identifier: MIT
// The measurement result dialog, kept between measurements.
#include "map/forms/frmTulos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/frmRivilaskin.h"
#include "map/forms/KuviotRuudulla.h"
#include "map/forms/frmKartta.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/text/Format.h"
#include "platform/ui/forms/PlaceAside.h"

namespace ralvo {

namespace {

// Shows a measured length or area in one reused tool window and can pass the value to the row
// calculator. The showing methods fill the labels and pick the boxes for their mode, then odota()
// places the window and runs events until it is hidden, so callers are held as by a modal dialog.
// Buttons end the wait by hiding the window, and the accept and reject buttons also set
// mbHyvaksytty. The flag pituusNakyma_ tells the placement and the calculator value which mode is
// on.
QPointer<frmTulos> gTulosikkuna;

// Takes square metres: 12345 is divided to 1.2345 and formatted with two decimals as hectares.
QString tulosHa(double m2) {
  return text::format(m2 / 10000, QStringLiteral("0.00")) + QStringLiteral(" ha");
}

}  // namespace

frmTulos* frmTulos::tulos() {
  // The pointer turns null by itself if the window is deleted, and the next call then makes a new
  // one.
  if (!gTulosikkuna) gTulosikkuna = new frmTulos;
  return gTulosikkuna;
}

frmTulos::frmTulos(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmTulos"));
  setWindowTitle(QStringLiteral("Kartta!"));
  rakenna();
}

// Builds the controls of both modes once; the showing methods later hide the parts their mode does
// not use.
void frmTulos::rakenna() {
  auto* paa = new QVBoxLayout(this);
  auto* rivi = new QHBoxLayout;
  paa->addLayout(rivi);

  fraPituus = new QGroupBox(QStringLiteral("Pituus"), this);
  auto* p = new QGridLayout(fraPituus);
  p->addWidget(new QLabel(QStringLiteral("Pituus:"), fraPituus), 0, 0);
  lblPituus = new QLabel(fraPituus);
  lblPituus->setObjectName(QStringLiteral("lblPituus"));
  p->addWidget(lblPituus, 0, 1);
  p->addWidget(new QLabel(QStringLiteral("Yksikkö:"), fraPituus), 1, 0);
  // The leading space belongs to the caption: kirjoitaPituus() joins it straight to the number,
  // and laskimeenArvo() cuts the number off at that space.
  const char* const yksikot[] = {" m", " km"};
  for (int i = 0; i < 2; ++i) {
    optLaatuluku[i] = new QRadioButton(QString::fromUtf8(yksikot[i]), fraPituus);
    optLaatuluku[i]->setObjectName(QStringLiteral("optLaatuluku_%1").arg(i));
    p->addWidget(optLaatuluku[i], 1, 1 + i);
  }
  // Set before the toggled signals are connected below, because kirjoitaPituus() reads
  // txtTarkkuus, which does not exist yet here.
  optLaatuluku[0]->setChecked(true);
  p->addWidget(new QLabel(QStringLiteral("Tarkkuus, desimaalia:"), fraPituus), 2, 0);
  txtTarkkuus = new QLineEdit(QStringLiteral("0"), fraPituus);
  txtTarkkuus->setObjectName(QStringLiteral("txtTarkkuus"));
  txtTarkkuus->setMaxLength(1);
  txtTarkkuus->setInputMask(QString());
  // textEdited comes from the user's edits and not from setText(), so writing the field back
  // inside the handler does not call it again.
  connect(txtTarkkuus, &QLineEdit::textEdited, this, [this](const QString& t) {
    // A typed digit replaces the content; anything else is dropped.
    QString d;
    for (QChar c : t)
      if (c.isDigit()) d = c;
    txtTarkkuus->setText(d);
    kirjoitaPituus();
  });
  p->addWidget(txtTarkkuus, 2, 1);
  for (QRadioButton* o : optLaatuluku)
    connect(o, &QRadioButton::toggled, this, [this] { kirjoitaPituus(); });
  rivi->addWidget(fraPituus);

  fraPala = new QGroupBox(QStringLiteral("Pinta-ala"), this);
  auto* a = new QGridLayout(fraPala);
  const char* const otsikot[] = {
      "Kokonaisala:", "Esteet ja  sisäl-\ntyvät lohkot:", "Pinta-ala:", "Kehä:"};
  // Addresses of the label members, so that the loop can create the labels and store them. Their
  // order gives the row numbers of alateksti().
  QLabel** arvot[] = {&lblKokonaisala, &lblEsteidenALa, &lblAla, &lblKeha};
  const char* const nimet[] = {"lblKokonaisala", "lblEsteidenALa", "lblAla", "lblKeha"};
  for (int i = 0; i < 4; ++i) {
    a->addWidget(new QLabel(QString::fromUtf8(otsikot[i]), fraPala), i, 0);
    *arvot[i] = new QLabel(QStringLiteral("-"), fraPala);
    (*arvot[i])->setObjectName(QLatin1String(nimet[i]));
    a->addWidget(*arvot[i], i, 1);
  }
  rivi->addWidget(fraPala);

  fraLaskimeen = new QGroupBox(QStringLiteral("Rivilaskin"), this);
  auto* l = new QVBoxLayout(fraLaskimeen);
  const char* const laskurit[] = {"Lisää", "Vähennä"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(laskurit[i]), fraLaskimeen);
    b->setObjectName(QStringLiteral("cmdLaskuri_%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { laskuri(i == 0 ? 1 : -1); });
    l->addWidget(b);
  }
  chkLisaaMyosLaatu = new QCheckBox(QStringLiteral("Myös laatu"), fraLaskimeen);
  chkLisaaMyosLaatu->setObjectName(QStringLiteral("chkLisaaMyosLaatu"));
  chkLisaaMyosLaatu->setChecked(true);
  l->addWidget(chkLisaaMyosLaatu);
  rivi->addWidget(fraLaskimeen);

  // The bottom row for a plain showing; HyvaksyPintaAla() swaps it for the accept and reject row
  // made next.
  picSuljeKehys = new QWidget(this);
  auto* s = new QHBoxLayout(picSuljeKehys);
  chkSuljeLaskintaKaytettaessa =
      new QCheckBox(QStringLiteral("Sulje laskinta käytettäessä "), picSuljeKehys);
  chkSuljeLaskintaKaytettaessa->setObjectName(QStringLiteral("chkSuljeLaskintaKaytettaessa"));
  s->addWidget(chkSuljeLaskintaKaytettaessa);
  auto* sulje = new QPushButton(QStringLiteral("Sulje"), picSuljeKehys);
  sulje->setObjectName(QStringLiteral("cmdSulje"));
  // Hiding is enough to end the wait in odota() and keeps the settings for the next showing.
  connect(sulje, &QPushButton::clicked, this, &QWidget::hide);
  s->addWidget(sulje);
  paa->addWidget(picSuljeKehys);

  picHyvaksyKehys = new QWidget(this);
  auto* h = new QHBoxLayout(picHyvaksyKehys);
  cmdHyvaksy = new QPushButton(QStringLiteral("Hyväksy"), picHyvaksyKehys);
  cmdHyvaksy->setObjectName(QStringLiteral("cmdHyvaksy"));
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] {
    mbHyvaksytty = true;
    hide();
  });
  auto* hylkaa = new QPushButton(QStringLiteral("Hylkää"), picHyvaksyKehys);
  hylkaa->setObjectName(QStringLiteral("cmdHylkaa"));
  connect(hylkaa, &QPushButton::clicked, this, [this] {
    mbHyvaksytty = false;
    hide();
  });
  h->addWidget(cmdHyvaksy);
  h->addWidget(hylkaa);
  paa->addWidget(picHyvaksyKehys);
}

QString frmTulos::pituusteksti() const {
  return lblPituus->text();
}

// rivi indexes the array directly, so it must be 0 to 3.
QString frmTulos::alateksti(int rivi) const {
  const QLabel* l[] = {lblKokonaisala, lblEsteidenALa, lblAla, lblKeha};
  return l[rivi]->text();
}

void frmTulos::valitseYksikko(bool km) {
  // A change of the checked button fires toggled, which rewrites the length text without a call
  // here.
  optLaatuluku[km ? 1 : 0]->setChecked(true);
}

void frmTulos::asetaTarkkuus(const QString& t) {
  txtTarkkuus->setText(t);
  // setText() does not fire textEdited, so the length has to be rewritten by hand.
  kirjoitaPituus();
}

// Builds the shown length from the metres, the unit and the number of decimals. With 1234.5 m,
// kilometres and precision 2, the pattern is "0.00", the value 1.2345, and the text gets " km" at
// its end.
void frmTulos::kirjoitaPituus() {
  const QString t = txtTarkkuus->text();
  if (t.isEmpty()) {
    lblPituus->setText(QStringLiteral(" ? "));
    return;
  }
  const int n = t.toInt();
  // Zero decimals needs its own pattern, or the pattern would end in a bare decimal point.
  const QString kuvio = n == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(n, u'0');
  const bool km = optLaatuluku[1]->isChecked();
  lblPituus->setText(QLatin1Char(' ') +
                     text::format(mdJananPituusMetreina / (km ? 1000 : 1), kuvio) +
                     optLaatuluku[km ? 1 : 0]->text());
}

void frmTulos::odota() {
  frmKartta* kartta = frmKartta::nykyinen();
  cad::CanvasWidget* kangas = kartta ? kartta->kangas() : nullptr;
  if (kangas && kangas->isVisible()) {
    // Beside the figure or line it reports on, off the map's other figures
    // where the screen has room.
    ui::Aside ohi;
    // Without a figure the list stays empty, and the placement has just the canvas and the other
    // figures to go by.
    if (!kuvio_.empty()) {
      const QPolygon ruudulla = kuvioRuudulla(*kangas, kuvio_);
      if (pituusNakyma_) {
        // A line: only its segments, not the area its ends would close.
        for (qsizetype i = 0; i + 1 < ruudulla.size(); ++i)
          ohi.about.push_back(QPolygon({ruudulla[i], ruudulla[i + 1]}));
      }
      // An area is passed as a whole, and so is a line of fewer than two points, which yields no
      // segments above.
      if (ohi.about.empty()) ohi.about.push_back(ruudulla);
    }
    ohi.keepOff = kuviotRuudulla(*kangas);
    ui::placeAside(this, kangas, ohi);
  } else
    KeskitaLomake(this);
  // The figure serves one showing; left in place, it would steer the next one that has no figure
  // of its own.
  kuvio_.clear();
  show();
  raise();
  // Handles events until something hides the window. The short sleep keeps the loop from spinning
  // when there are no events, and the second check skips it once the window is hidden.
  while (isVisible()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    if (isVisible()) QThread::msleep(10);
  }
}

void frmTulos::NaytaPituus(double vdPituusMetria, const QString& vsIkkunanOtsikko) {
  pituusNakyma_ = true;
  // Kept unrounded, so that a change of unit or precision is computed from the metres and not from
  // the shown text.
  mdJananPituusMetreina = vdPituusMetria;
  fraPala->hide();
  fraPituus->show();
  picSuljeKehys->show();
  chkSuljeLaskintaKaytettaessa->show();
  picHyvaksyKehys->hide();
  setWindowTitle(vsIkkunanOtsikko);
  kirjoitaPituus();
  odota();
}

// Fills the area view without showing it. With 50000 m² in total and 2000 m² of obstacles the rows
// become 5.00, -0.20 and 4.80 ha, and 48000 is kept for the calculator.
void frmTulos::naytaAla(double vdAla, double vdKeha, std::optional<double> este,
                        const QString& otsikko, bool laskin) {
  pituusNakyma_ = false;
  fraPala->show();
  fraPituus->hide();
  lblKokonaisala->setText(tulosHa(vdAla));
  if (este) {
    lblEsteidenALa->setText(tulosHa(-*este));
    lblAla->setText(tulosHa(vdAla - *este));
    mlAlaNeliometreina = std::llround(vdAla - *este);
  } else {
    lblEsteidenALa->setText(QStringLiteral("-"));
    lblAla->setText(QStringLiteral("-"));
    // Without obstacles the total is what goes to the calculator, while the two rows that depend
    // on them show a dash.
    mlAlaNeliometreina = std::llround(vdAla);
  }
  lblKeha->setText(text::format(vdKeha, QStringLiteral("0")) + QStringLiteral(" m"));
  setWindowTitle(otsikko.isEmpty() ? QCoreApplication::applicationName() : otsikko);
  fraLaskimeen->setVisible(laskin);
  chkSuljeLaskintaKaytettaessa->setVisible(laskin);
}

void frmTulos::NaytaPintaAla(double vdAla, double vdKeha, std::optional<double> optdEsteidenAla,
                             const QString& sCaption, bool bKaytaLaskinta) {
  naytaAla(vdAla, vdKeha, optdEsteidenAla, sCaption, bKaytaLaskinta);
  picSuljeKehys->show();
  picHyvaksyKehys->hide();
  odota();
}

bool frmTulos::HyvaksyPintaAla(double vdAla, double vdKeha, std::optional<double> optdEsteidenAla,
                               const QString& sCaption, bool bKaytaLaskinta) {
  naytaAla(vdAla, vdKeha, optdEsteidenAla, sCaption, bKaytaLaskinta);
  picSuljeKehys->hide();
  picHyvaksyKehys->show();
  // Cleared on each call, so an earlier acceptance does not carry over and closing the window
  // without a button counts as a refusal.
  mbHyvaksytty = false;
  cmdHyvaksy->setFocus();
  odota();
  return mbHyvaksytty;
}

QString frmTulos::laskimeenArvo(int suunta) const {
  if (pituusNakyma_) {
    // Takes the number as shown, without its unit: " 1.23 km" gives "1.23".
    const QString t = lblPituus->text().trimmed().section(u' ', 0, 0);
    if (suunta > 0) return t;
    // The shown text negated as it stands, so the digits match.
    return t.startsWith(u'-') ? t.mid(1) : QStringLiteral("-") + t;
  }
  // The area is formatted anew from whole square metres: 48000 with suunta -1 is -4.8 hectares.
  return text::format(suunta * double(mlAlaNeliometreina) / 10000, QStringLiteral("0.00"));
}

void frmTulos::laskuri(int suunta) {
  frmRivilaskin* laskin = frmRivilaskin::ladattu();
  // A calculator that is missing or hidden is opened first, and the pointer is then fetched again
  // because opening may have created it.
  if (!laskin || !laskin->isVisible()) {
    frmRivilaskin::NaytaLaskin(0, 0);
    laskin = frmRivilaskin::ladattu();
  }
  activateWindow();
  QString teksti;
  if (chkLisaaMyosLaatu->isChecked())
    teksti = pituusNakyma_ ? optLaatuluku[optLaatuluku[1]->isChecked() ? 1 : 0]->text()
                           : QStringLiteral("ha");
  if (laskin) laskin->LisaaLukuLaskimeen(laskimeenArvo(suunta), true, teksti);
  if (chkSuljeLaskintaKaytettaessa->isChecked()) hide();
}

}  // namespace ralvo
