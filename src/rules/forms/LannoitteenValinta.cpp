// SPDX-License-Identifier: MIT
#include "rules/forms/LannoitteenValinta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/SijoitaOhi.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/Varastot.h"
#include "rules/forms/frmMaaraaLannoite.h"
#include "rules/forms/frmVarastomaarat.h"

namespace ralvo {

namespace {

// Shown where a row has no fertilizer. tyhjennaRivi pairs it with an empty Tag, so the row carries
// no key either.
const QString kTyhjaRivi = QStringLiteral(" -");
// A limit label with exactly this text makes chkYmpHaku_Click refuse the search, so the text must
// match what the opener puts in tRaja.
const QString kEiRajaa = QStringLiteral("?");
const QColor kTummanpunainen(128, 0, 0);

// One dialog is kept between showings. QPointer turns null when the dialog is deleted, also when
// its parent deletes it, so the next opening builds a new one instead of using a dead pointer.
QPointer<LannoitteenValinta>& valintaIkkuna() {
  static QPointer<LannoitteenValinta> f;
  return f;
}

// A need as the general number format shows it, a blank before a value that
// is not negative.
QString tarveTekstina(float x) {
  return (x >= 0 ? QStringLiteral(" ") : QString()) + text::cstr(x);
}

void asetaVari(QLabel* l, const QColor& vari) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, vari);
  l->setPalette(p);
}

QLabel* valintaLabel(QWidget* vanhempi, const QString& nimi) {
  auto* l = new QLabel(kTyhjaRivi, vanhempi);
  l->setObjectName(nimi);
  // Keeps a fertilizer name that contains markup characters from being read as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The rows are ranked with the autumn-cereal flag off: the spring rows stay.
class SyysviljaPois {
 public:
  // sijoita fills the spring rows only while the flag is -1, so 0 makes it leave them and the
  // choice made there alone. The destructor restores the old value on every way out of the scope.
  SyysviljaPois() : talteen_(gSyysviljaValinnassa) { gSyysviljaValinnassa = 0; }
  ~SyysviljaPois() { gSyysviljaValinnassa = talteen_; }
  SyysviljaPois(const SyysviljaPois&) = delete;
  SyysviljaPois& operator=(const SyysviljaPois&) = delete;

 private:
  std::int16_t talteen_;
};

// The support-limit search ranks for the limits in place of the needs; the
// needs come back exactly as they were.
class TarpeetTalteen {
 public:
  // Only N and P are saved, the two fields chkYmpHaku_Click overwrites. The object has to outlive
  // the ranking call, since the row texts are computed from the same fields.
  TarpeetTalteen() : n_(gLannoitevalinta.N), p_(gLannoitevalinta.P) {}
  ~TarpeetTalteen() {
    gLannoitevalinta.N = n_;
    gLannoitevalinta.P = p_;
  }
  TarpeetTalteen(const TarpeetTalteen&) = delete;
  TarpeetTalteen& operator=(const TarpeetTalteen&) = delete;

 private:
  float n_;
  float p_;
};

// Counts the fertilizers allowed at the moment of the call, so after a mask has been applied the
// result covers the masked set. It is capped at the number of rows on the screen.
int sallittujaRiveiksi() {
  return std::min<int>(kValintarivit, LaskeSallitutLannoitteet());
}

}  // namespace

// Assigned through the returned reference. An empty hook leaves its button disabled; paivitaKoukut
// looks again at each showing.
std::function<void(QWidget*)>& LannoitteenValinta::naytteet() {
  static std::function<void(QWidget*)> f;
  return f;
}

std::function<void(QWidget*, const QString&)>& LannoitteenValinta::tasetiedot() {
  static std::function<void(QWidget*, const QString&)> f;
  return f;
}

LannoitteenValinta::LannoitteenValinta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("LannoitteenValinta"));
  setWindowTitle(QStringLiteral("Lannoitteen valinta ("));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // -1 marks a row without a fertilizer. The fill loops stop or blank the row on it before using
  // the key as an index.
  miRivienLannoitteet.fill(-1);
  miKevatrivienLannoitteet.fill(-1);
}

// Builds rows ensimmainen to viimeinen, both included, in a widget of their own so that a whole
// block can be hidden at once. Each row takes two grid rows, the labels and the line under them.
QWidget* LannoitteenValinta::luoRivit(int ensimmainen, int viimeinen, bool otsikot) {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(0);
  // Fixed columns, so that the three blocks stand in line.
  const int leveydet[] = {40, 250, 45, 45, 55, 35, 35, 35, 40, 40, 40, 45, 45, 45};
  for (int c = 0; c < 14; ++c) g->setColumnMinimumWidth(c, leveydet[c]);
  int gr = 0;
  if (otsikot) {
    const char* ylempi[] = {"", "", "kg/",           "E/", "E/", "Saanti kg  ",
                            "", "", "Poikkeama kg ", "",   "",   "Poikkeama % ",
                            "", ""};
    const char* alempi[] = {"Nro.", "Nimi", "ha", "ha", "lohko", "N", "P",
                            "K",    "N",    "P",  "K",  "N",     "P", "K"};
    for (int c = 0; c < 14; ++c) {
      // From column 5 on an upper heading stands over an N, P, K triple and spans three columns;
      // the empty strings after it mark the covered cells.
      if (*ylempi[c])
        g->addWidget(new QLabel(QString::fromUtf8(ylempi[c]), w), 0, c, 1, c >= 5 ? 3 : 1);
      g->addWidget(new QLabel(QString::fromUtf8(alempi[c]), w), 1, c);
    }
    gr = 2;
  }
  for (int i = ensimmainen; i <= viimeinen; ++i, gr += 2) {
    Rivi& r = rivit[std::size_t(i)];
    const bool kevat = i >= kValintarivit;
    // The spring rows are numbered from 1 again: i = kValintarivit shows "1.".
    r.nappi = new QRadioButton(QString::number(kevat ? i - kValintarivit + 1 : i + 1) + u'.', w);
    r.nappi->setObjectName(kevat ? QStringLiteral("btnKevaanN_%1").arg(i - kValintarivit)
                                 : QStringLiteral("btn_valinta_%1").arg(i));
    // The dialog keeps one choice per block itself: it also clears them.
    r.nappi->setAutoExclusive(false);
    connect(r.nappi, &QRadioButton::clicked, this, [this, i, kevat] {
      kevat ? btnKevaanN_Click(i - kValintarivit) : btn_valinta_Click(i);
    });
    g->addWidget(r.nappi, gr, 0);
    const auto lbl = [&](const char* nimi, int c) {
      QLabel* l = valintaLabel(w, QStringLiteral("%1_%2").arg(QLatin1String(nimi)).arg(i));
      g->addWidget(l, gr, c);
      return l;
    };
    r.nimi = lbl("lbl_nimi", 1);
    // A QLabel has no clicked signal, so eventFilter turns a press on the name into a choice of
    // the row.
    r.nimi->installEventFilter(this);
    r.kgHa = lbl("lbl_kgHa", 2);
    r.mkHa = lbl("lbl_mkHa", 3);
    r.mkLohko = lbl("lbl_mkLohko", 4);
    const char* ravinteet[] = {"N", "P", "K"};
    for (int n = 0; n < 3; ++n) {
      const auto nimi = [&](const char* alku) {
        return (QLatin1String(alku) + QLatin1String(ravinteet[n])).toLatin1();
      };
      // The three groups start at columns 5, 8 and 11. P, with n = 1, lands in columns 6, 9 and
      // 12.
      r.saanti[std::size_t(n)] = lbl(nimi("lbl_saanti").constData(), 5 + n);
      r.eroKg[std::size_t(n)] = lbl(nimi("lbl_eroKg").constData(), 8 + n);
      r.eroPros[std::size_t(n)] = lbl(nimi("lbl_eroPros").constData(), 11 + n);
    }
    r.viiva = new QFrame(w);
    r.viiva->setObjectName(QStringLiteral("Line1_%1").arg(i));
    // The line starts at column 1 and so leaves the button column free.
    g->addWidget(r.viiva, gr + 1, 1, 1, 13);
    asetaViiva(i, false);
  }
  return w;
}

void LannoitteenValinta::luoOhjaimet() {
  auto* ylaosa = new QGridLayout;
  ylaosa->addWidget(new QLabel(QStringLiteral("Tarve"), this), 0, 1);
  ylaosa->addWidget(new QLabel(QStringLiteral("Ymp.tuki"), this), 0, 2);
  const char* ravinteet[] = {"N", "P", "K", "kevät"};
  for (int i = 0; i < 4; ++i) {
    auto* otsikko = new QLabel(QString::fromUtf8(ravinteet[i]), this);
    if (i == 3) {
      // The heading of the spring need joins the autumn-cereal labels, which
      // AsetaSyysviljanValinta shows and hides together.
      lblSyysvilja[2] = otsikko;
      otsikko->setObjectName(QStringLiteral("lblSyysvilja_2"));
    }
    ylaosa->addWidget(otsikko, i + 1, 0);
    lblTarve[std::size_t(i)] = valintaLabel(this, QStringLiteral("lblTarve_%1").arg(i));
    // A need that is not known yet is left blank, without the dash of the rows.
    lblTarve[std::size_t(i)]->clear();
    ylaosa->addWidget(lblTarve[std::size_t(i)], i + 1, 1);
  }
  lblEuN = valintaLabel(this, QStringLiteral("lblEuN"));
  lblEuP = valintaLabel(this, QStringLiteral("lblEuP"));
  lblEuNsyysvilja = valintaLabel(this, QStringLiteral("lblEuNsyysvilja"));
  ylaosa->addWidget(lblEuN, 1, 2);
  ylaosa->addWidget(lblEuP, 2, 2);
  ylaosa->addWidget(lblEuNsyysvilja, 4, 2);

  fraLaskentaperuste = new QGroupBox(QStringLiteral("Kumpi täytetään"), this);
  fraLaskentaperuste->setObjectName(QStringLiteral("fraLaskentaperuste"));
  auto* peruste = new QVBoxLayout(fraLaskentaperuste);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(i == 0 ? QStringLiteral("P- tarve") : QStringLiteral("K- tarve"),
                               fraLaskentaperuste);
    b->setObjectName(QStringLiteral("btnLaskentaperuste_%1").arg(i));
    connect(b, &QRadioButton::clicked, this, [this, i] { btnLaskentaperuste_Click(i); });
    peruste->addWidget(b);
    btnLaskentaperuste[std::size_t(i)] = b;
  }
  const auto ruutu = [this](const char* nimi, const QString& teksti,
                            void (LannoitteenValinta::*k)()) {
    auto* c = new QCheckBox(teksti, this);
    c->setObjectName(QLatin1String(nimi));
    // clicked comes from the user only: the dialog's own ticks run nothing.
    connect(c, &QCheckBox::clicked, this, [this, k] { (this->*k)(); });
    return c;
  };
  chkVarasto = ruutu("chkVarasto", QStringLiteral("Peruslannoite varastosta"),
                     &LannoitteenValinta::chkVarasto_Click);
  chkKevatVarasto = ruutu("chkKevatVarasto", QStringLiteral("Kevätlannoite varastosta"),
                          &LannoitteenValinta::chkKevatVarasto_Click);
  chkYmpHaku = ruutu("chkYmpHaku", QStringLiteral("Haku ymp. ehdon mukaan"),
                     &LannoitteenValinta::chkYmpHaku_Click);
  auto* ruudut = new QVBoxLayout;
  for (QCheckBox* c : {chkVarasto, chkKevatVarasto, chkYmpHaku}) ruudut->addWidget(c);
  auto* ylarivi = new QHBoxLayout;
  ylarivi->addLayout(ylaosa);
  ylarivi->addWidget(fraLaskentaperuste);
  ylarivi->addLayout(ruudut);
  ylarivi->addStretch();

  lblSyysvilja[0] = new QLabel(QStringLiteral("Syyslannoitus"), this);
  lblSyysvilja[0]->setObjectName(QStringLiteral("lblSyysvilja_0"));
  QWidget* rivit04 = luoRivit(0, 4, true);
  fraRivit56 = luoRivit(5, 6, false);
  fraRivit56->setObjectName(QStringLiteral("fraRivit56"));
  fraSyysviljanKehys = new QGroupBox(this);
  fraSyysviljanKehys->setObjectName(QStringLiteral("fraSyysviljanKehys"));
  auto* kehys = new QVBoxLayout(fraSyysviljanKehys);
  lblSyysvilja[1] = new QLabel(QStringLiteral("Kevätlannoitus"), fraSyysviljanKehys);
  lblSyysvilja[1]->setObjectName(QStringLiteral("lblSyysvilja_1"));
  kehys->addWidget(lblSyysvilja[1]);
  kehys->addWidget(luoRivit(kValintarivit, kRivit - 1, false));

  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdMaaraa = uusiPainike(this, "cmdMaaraa", QStringLiteral("Määrää"));
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdVarastot = uusiPainike(this, "cmdVarastot", QStringLiteral("Varastot *V*"));
  cmdKaytetytLannoitteet =
      uusiPainike(this, "cmdKaytetytLannoitteet", QStringLiteral("Käytetyt *K*"));
  cmdEntinenTase = uusiPainike(this, "cmdEntinenTase", QStringLiteral("P- tase"));
  cmdNaytteet = uusiPainike(this, "cmdNaytteet", QStringLiteral("Näytteet"));
  imgLaskin = uusiPainike(this, "imgLaskin", QStringLiteral("Laskin"));
  connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] { Peruuta_Click(); });
  connect(cmdMaaraa, &QPushButton::clicked, this, [this] { cmdMaaraa_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdVarastot, &QPushButton::clicked, this, [this] { cmdVarastot_Click(); });
  connect(cmdKaytetytLannoitteet, &QPushButton::clicked, this,
          [this] { cmdKaytetytLannoitteet_Click(); });
  connect(cmdEntinenTase, &QPushButton::clicked, this, [this] { cmdEntinenTase_Click(); });
  connect(cmdNaytteet, &QPushButton::clicked, this, [this] { cmdNaytteet_Click(); });
  connect(imgLaskin, &QPushButton::clicked, this, [this] {
    ui::setHourglass();
    Calculator laskin(this);
    // Restored before exec, which would otherwise run the calculator under the hourglass.
    ui::restorePointer();
    laskin.exec();
  });
  auto* painikkeet = new QHBoxLayout;
  for (QPushButton* p :
       {imgLaskin, cmdNaytteet, cmdEntinenTase, cmdVarastot, cmdKaytetytLannoitteet})
    painikkeet->addWidget(p);
  painikkeet->addStretch();
  for (QPushButton* p : {OK, cmdMaaraa, Peruuta, cmdOhje}) painikkeet->addWidget(p);
  // Must come after the last button is made, as findChildren sees only existing ones. Without it
  // Enter could press a button the user did not choose.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ylarivi);
  asettelu->addWidget(lblSyysvilja[0]);
  asettelu->addWidget(rivit04);
  asettelu->addWidget(fraRivit56);
  asettelu->addWidget(fraSyysviljanKehys);
  asettelu->addLayout(painikkeet);
}

// Null when the dialog has not been opened, or has been deleted since.
LannoitteenValinta* LannoitteenValinta::ladattu() {
  return valintaIkkuna().data();
}

// Deleting a null pointer does nothing, so this may be called at any time outside exec. The next
// opening starts from a new dialog.
void LannoitteenValinta::pura() {
  delete valintaIkkuna().data();
}

void LannoitteenValinta::NaytaLannoitteenValinta(const tRaja& nRaja, const tRaja& pRaja,
                                                 const tRaja& kevatNRaja, QWidget* omistaja,
                                                 const std::vector<const QWidget*>& tayttaa) {
  // The owner counts only when the dialog is built; later calls reuse the dialog with its first
  // parent.
  if (!valintaIkkuna())
    valintaIkkuna() =
        new LannoitteenValinta(omistaja ? omistaja : QApplication::activeModalWidget());
  LannoitteenValinta* f = valintaIkkuna();
  // The limit texts go in before the rows are filled, because TaytaValintarivit and
  // TaytaKevatrivit read the limits back from these labels.
  f->lblEuN->setText(nRaja.teksti);
  f->lblEuP->setText(pRaja.teksti);
  f->lblEuNsyysvilja->setText(kevatNRaja.teksti);
  f->TaytaLannoitteenValinta();
  f->paivitaKoukut();
  // Stays 0 unless OK_Click or cmdMaaraa_Click sets -1, so the caller can tell an accepted choice
  // from any other way out.
  gLomakeHyvaksytty = 0;
  // Rows shown or hidden while the choice was hidden keep the sizes they
  // had until it shows: each part measured again, so that it is placed at
  // the size it shows at.
  for (QWidget* w : f->findChildren<QWidget*>()) w->updateGeometry();
  if (f->layout()) f->layout()->activate();
  f->adjustSize();
  KeskitaLomake(f);
  // Comes after the centring, so that the parts to be kept in sight have the last word on the
  // position.
  if (!tayttaa.empty()) SijoitaOsienOhi(f, tayttaa);
  f->exec();
}

// Run at each opening because the dialog is reused and a hook may have been set since it was
// built.
void LannoitteenValinta::paivitaKoukut() {
  cmdNaytteet->setEnabled(bool(naytteet()));
  cmdEntinenTase->setEnabled(bool(tasetiedot()));
}

// Brings the reused dialog to its starting state from gLannoitevalinta and gLohko. The order
// matters: the row count, then the autumn-cereal state, then the ranking that depends on both.
void LannoitteenValinta::TaytaLannoitteenValinta() {
  gSyysviljaValinnassa = 0;
  setWindowTitle(QStringLiteral("Lannoitteen valinta (") + gLohko.Lohko.trimmed() + u' ' +
                 text::format(gLohko.Pala, QStringLiteral("0.00")) + QStringLiteral(" ha)"));
  lblTarve[0]->setText(tarveTekstina(gLannoitevalinta.N));
  lblTarve[1]->setText(tarveTekstina(gLannoitevalinta.P));
  lblTarve[2]->setText(tarveTekstina(gLannoitevalinta.K));
  TyhjennaValintarivit(0, kValintarivit - 1);
  // Set before AsetaSyysviljanValinta, which uses it to decide which buttons to show.
  gValintarivienLkm = std::int16_t(sallittujaRiveiksi());
  for (int i = 0; i < kValintarivit; ++i)
    rivit[std::size_t(i)].nappi->setVisible(i < gValintarivienLkm);
  // Must precede sijoita, which fills the spring rows only when this call has set the flag to -1.
  AsetaSyysviljanValinta(gLannoitevalinta.syysvilja());
  // With no allowed fertilizer the count stays 0, and btnLaskentaperuste_Click then does not rank.
  rivimaara_ = 0;
  if (gValintarivienLkm > 0) sijoita(gValintarivienLkm);
  // P or K is offered as the basis only when N gives none and both are needed: N 0, P 15, K 40
  // shows the box, while N 50 hides it.
  const bool peruste = gLannoitevalinta.N == 0 && gLannoitevalinta.P > 0 && gLannoitevalinta.K > 0;
  fraLaskentaperuste->setVisible(peruste);
  if (peruste && !btnLaskentaperuste[0]->isChecked()) {
    // setChecked does not emit clicked, so the ranking is repeated by hand. The rows placed above
    // were computed while the P button was unchecked.
    btnLaskentaperuste[0]->setChecked(true);
    if (rivimaara_ > 0) sijoita(rivimaara_);
  }
  chkVarasto->setVisible(LaskeVarastossaOlevat() > 0);
  // Set without running the handlers, as those listen to clicked. The rows already show the full
  // list that unticked boxes stand for.
  for (QCheckBox* c : {chkVarasto, chkKevatVarasto, chkYmpHaku}) c->setChecked(false);
}

// Clears texts, deviation colours and the key in Tag, so that nothing of the previous fertilizer
// can be read back from the row. The button is left to the caller, who knows whether the row is
// still offered.
void LannoitteenValinta::tyhjennaRivi(int i) {
  Rivi& r = rivit[std::size_t(i)];
  for (QLabel* l : {r.nimi, r.kgHa, r.mkHa, r.mkLohko}) l->setText(kTyhjaRivi);
  for (const auto* ryhma : {&r.saanti, &r.eroKg, &r.eroPros})
    for (QLabel* l : *ryhma) l->setText(kTyhjaRivi);
  for (const auto* ryhma : {&r.eroKg, &r.eroPros})
    for (QLabel* l : *ryhma) asetaVari(l, palette().color(QPalette::WindowText));
  r.nimi->setProperty("Tag", QString());
}

void LannoitteenValinta::asetaViiva(int i, bool korostettu) {
  QFrame* v = rivit[std::size_t(i)].viiva;
  // The state is also kept as a property, so it can be read without going by the line's height or
  // colour.
  v->setProperty("korostettu", korostettu);
  v->setFixedHeight(korostettu ? 3 : 1);
  v->setStyleSheet(korostettu ? QStringLiteral("background-color: #800000;")
                              : QStringLiteral("background-color: black;"));
}

// Covers the main rows only; the spring choice has its own function because most searches must
// leave it alone. Unchecking works because luoRivit turned autoExclusive off: Qt does not let the
// checked button of an exclusive group be unchecked this way.
void LannoitteenValinta::poistaValinta() {
  for (int i = 0; i < kValintarivit; ++i) {
    rivit[std::size_t(i)].nappi->setChecked(false);
    asetaViiva(i, false);
  }
}

void LannoitteenValinta::poistaKevatvalinnat() {
  for (int i = kValintarivit; i < kRivit; ++i) {
    rivit[std::size_t(i)].nappi->setChecked(false);
    asetaViiva(i, false);
  }
}

void LannoitteenValinta::TyhjennaValintarivit(int ensimmainen, int viimeinen) {
  for (int i = ensimmainen; i <= viimeinen; ++i) {
    tyhjennaRivi(i);
    rivit[std::size_t(i)].nappi->hide();
  }
  poistaValinta();
}

// Switches between one block of main rows and the shorter block with spring rows below it. Sets
// the global flag, the visible parts and the buttons, and blanks the spring rows when turned on,
// but ranks nothing; TaytaKevatrivit must follow.
void LannoitteenValinta::AsetaSyysviljanValinta(bool paalla) {
  gSyysviljaValinnassa = paalla ? -1 : 0;
  fraSyysviljanKehys->setVisible(paalla);
  for (QLabel* l : lblSyysvilja) l->setVisible(paalla);
  // Rows 5 and 6 lie under the spring block.
  fraRivit56->setVisible(!paalla);
  if (!paalla) {
    lblTarve[3]->clear();
    lblEuNsyysvilja->hide();
    chkKevatVarasto->hide();
    for (int i = kValintarivit; i < kRivit; ++i) rivit[std::size_t(i)].nappi->hide();
    // Only as many rows as there are fertilizers get a button.
    for (int i = 5; i < kValintarivit; ++i)
      rivit[std::size_t(i)].nappi->setVisible(i < gValintarivienLkm);
    return;
  }
  for (int i = kValintarivit; i < kRivit; ++i) {
    tyhjennaRivi(i);
    rivit[std::size_t(i)].viiva->show();
  }
  poistaKevatvalinnat();
  lblTarve[3]->setText(tarveTekstina(gLannoitevalinta.kevatN));
  lblEuNsyysvilja->show();
  // The widget that holds these rows is hidden above; their buttons are hidden one by one as well.
  for (int i = 5; i < kValintarivit; ++i) rivit[std::size_t(i)].nappi->hide();
  chkKevatVarasto->setVisible(LaskeVarastossaOlevat() > 0);
  rivit[kValintarivit].nappi->show();
  // A second spring row needs a second fertilizer. chkKevatVarasto_Click changes the count for a
  // moment to steer this line.
  rivit[kValintarivit + 1].nappi->setVisible(gValintarivienLkm >= 2);
}

// Blanks the rows past the ones in use and gives the rows before them their buttons back, which a
// narrower search may have hidden. With ensimmainen = 3, rows 0 to 2 are shown and rows 3 to
// viimeinen are emptied.
void LannoitteenValinta::TyhjennaRivit(int ensimmainen, int viimeinen) {
  for (int i = ensimmainen; i <= viimeinen; ++i) {
    tyhjennaRivi(i);
    rivit[std::size_t(i)].nappi->hide();
  }
  for (int i = 0; i < ensimmainen; ++i) rivit[std::size_t(i)].nappi->show();
  // A choice on rows 5 and 6 stays.
  const int valittu = valittuRivi();
  // The ranking may put another fertilizer on these rows, and a kept tick would then choose
  // something the user did not pick.
  if (valittu >= 0 && valittu <= 4) {
    rivit[std::size_t(valittu)].nappi->setChecked(false);
    asetaViiva(valittu, false);
  }
}

// The common path of all the main-row searches: blank the spare rows, rank, store the keys, fill
// the texts. rivimaara must lie between 1 and kValintarivit. It is remembered so that a change of
// basis can rank the same number again.
void LannoitteenValinta::sijoita(int rivimaara) {
  rivimaara_ = rivimaara;
  TyhjennaRivit(rivimaara, kValintarivit - 1);
  const std::vector<std::int16_t> avaimet =
      SijoitaLannoitteet(rivimaara, QString(gLohko.p), QString(gLohko.k), gLannoitevalinta.N,
                         gLannoitevalinta.P, gLannoitevalinta.K);
  for (int r = 0; r < rivimaara; ++r) {
    miRivienLannoitteet[std::size_t(r)] = avaimet[std::size_t(r)];
    // The first -1 ends the list. If five rows were asked for and the fourth key is -1, row 3 and
    // those after it are blanked and buttons 3 and 4 hidden. TaytaValintarivit stops at the same
    // key.
    if (avaimet[std::size_t(r)] != -1) continue;
    for (int i = r; i < kValintarivit; ++i) tyhjennaRivi(i);
    for (int i = r; i < rivimaara; ++i) rivit[std::size_t(i)].nappi->hide();
    break;
  }
  TaytaValintarivit(rivimaara - 1);
  if (gSyysviljaValinnassa == -1) {
    TaytaKevatrivit();
    // TyhjennaRivit has just shown the button of every row in use, including those whose block the
    // spring rows replace.
    for (int i = 5; i < kValintarivit; ++i) rivit[std::size_t(i)].nappi->hide();
  }
}

// For searches that concern the main rows only: the spring rows keep their contents and their
// choice.
void LannoitteenValinta::sijoitaIlmanKevatta(int rivimaara) {
  const SyysviljaPois pois;
  sijoita(rivimaara);
}

// Hands the flag back unchanged. The message waits until the dialog is visible, so filling the
// rows before exec does not stop on a box.
bool LannoitteenValinta::ravinneVirhe(bool virhe) {
  // Before the dialog is shown the row is filled without a word.
  if (virhe && isVisible())
    ui::warning(
        QStringLiteral("Lannoitteessa ei ole ko. ravinnetta.\nLannoitteet määrää ei voida "
                       "laskea."));
  return virhe;
}

// Shared by main and spring rows. The key goes into Tag, from where rivinAvain reads it when the
// user accepts, so the text and the key of a row must be written together.
void LannoitteenValinta::naytaRivi(int i, const tRivinTekstit& t, std::int16_t avain) {
  Rivi& r = rivit[std::size_t(i)];
  r.nimi->setText(t.nimi);
  // Set for upright text too, as the label may still carry the italics of the fertilizer shown
  // there before.
  QFont fontti = r.nimi->font();
  fontti.setItalic(t.kursiivi);
  r.nimi->setFont(fontti);
  asetaVari(r.nimi, t.nimiPunainen ? kTummanpunainen : QColor(Qt::black));
  r.nimi->setProperty("Tag", QString::number(avain));
  r.kgHa->setText(t.kgHa);
  r.mkHa->setText(t.mkHa);
  r.mkLohko->setText(t.mkLohko);
  for (std::size_t n = 0; n < 3; ++n) {
    r.saanti[n]->setText(t.saanti[n]);
    r.eroKg[n]->setText(t.eroKg[n]);
    if (!t.eroPros[n].isEmpty()) r.eroPros[n]->setText(t.eroPros[n]);
  }
}

// Needs miRivienLannoitteet filled by sijoita. The needs come from gLannoitevalinta at the time of
// the call, so during the support-limit search the deviations are measured against the limits.
void LannoitteenValinta::TaytaValintarivit(int viimeinen) {
  const std::int16_t nRaja = rajaLuvuksi(lblEuN->text());
  const std::int16_t pRaja = rajaLuvuksi(lblEuP->text());
  const tLannoitevalinta& v = gLannoitevalinta;
  for (int r = 0; r <= viimeinen; ++r) {
    const std::int16_t avain = miRivienLannoitteet[std::size_t(r)];
    if (avain == -1) break;
    const tRivinTekstit t =
        valintarivi(gLannoitteet[std::size_t(avain)], v.N, v.P, v.K,
                    btnLaskentaperuste[0]->isChecked(), gLohko.Pala, nRaja, pRaja);
    ravinneVirhe(t.eiRavinnetta);
    naytaRivi(r, t, avain);
    const Rivi& rivi = rivit[std::size_t(r)];
    for (std::size_t n = 0; n < 3; ++n) {
      const QColor vari =
          t.eroPunainen[n] ? kTummanpunainen : palette().color(QPalette::WindowText);
      // Each nutrient's kilogram and per cent deviation share one colour. naytaRivi does not set
      // it, so spring rows keep the normal one.
      asetaVari(rivi.eroKg[n], vari);
      asetaVari(rivi.eroPros[n], vari);
    }
  }
}

// Ranks for the spring N need alone. Runs under whatever allowed flags are in force, which is how
// the spring stock search narrows it.
void LannoitteenValinta::TaytaKevatrivit() {
  miKevatrivienLannoitteet = SijoitaKevatlannoitteet(gLannoitevalinta.kevatN);
  const std::int16_t raja = rajaLuvuksi(lblEuNsyysvilja->text());
  for (int s = 0; s < kKevatrivit; ++s) {
    const int i = kValintarivit + s;
    const std::int16_t avain = miKevatrivienLannoitteet[std::size_t(s)];
    if (avain == -1) {
      tyhjennaRivi(i);
      // Only a missing first row is reported; a missing second one is simply left blank.
      if (s == 0) ui::critical(QStringLiteral("Lannoitetta ei läydy"));
      continue;
    }
    const tRivinTekstit t =
        kevatrivi(gLannoitteet[std::size_t(avain)], gLannoitevalinta.kevatN, gLohko.Pala, raja);
    ravinneVirhe(t.eiRavinnetta);
    naytaRivi(i, t, avain);
  }
}

// Returns the row index, or -1 when nothing is chosen. The click handler keeps at most one main
// row checked.
int LannoitteenValinta::valittuRivi() const {
  for (int i = 0; i < kValintarivit; ++i)
    if (rivit[std::size_t(i)].nappi->isChecked()) return i;
  return -1;
}

// Returns an index into rivit, thus kValintarivit or more, not a spring row number. It can go
// straight to rivinAvain, but not to btnKevaanN_Click, which counts from 0.
int LannoitteenValinta::valittuKevatrivi() const {
  for (int i = kValintarivit; i < kRivit; ++i)
    if (rivit[std::size_t(i)].nappi->isChecked()) return i;
  return -1;
}

std::int16_t LannoitteenValinta::rivinAvain(int i) const {
  return std::int16_t(text::val(rivit[std::size_t(i)].nimi->property("Tag").toString()));
}

// The main choice comes first and the spring one after it; a block without a choice adds nothing,
// so the vector may be empty. The amounts are parsed from the text on the screen.
std::vector<tValittuAnnos> LannoitteenValinta::valitutAnnokset() const {
  std::vector<tValittuAnnos> v;
  const auto lisaa = [&](int i) {
    if (i >= 0) v.push_back({rivinAvain(i), float(text::val(rivit[std::size_t(i)].kgHa->text()))});
  };
  lisaa(valittuRivi());
  // isHidden tells whether the frame itself was hidden. isVisible would also be false whenever the
  // dialog is not on the screen.
  if (!fraSyysviljanKehys->isHidden()) lisaa(valittuKevatrivi());
  return v;
}

void LannoitteenValinta::btn_valinta_Click(int i) {
  // Also checks row i itself, so a second click on the chosen row does not clear it, and a call
  // from lbl_nimi_Click sets the button that was not clicked.
  for (int j = 0; j < kValintarivit; ++j) rivit[std::size_t(j)].nappi->setChecked(j == i);
  // The old line is reset before the new one is raised. In the other order, choosing the same row
  // again would remove its own highlight.
  asetaViiva(miValittuRivi, false);
  asetaViiva(i, true);
  miValittuRivi = i;
}

// i counts from 0 within the spring block. Every other spring line is reset, so no previous row
// has to be remembered.
void LannoitteenValinta::btnKevaanN_Click(int i) {
  for (int s = 0; s < kKevatrivit; ++s) {
    rivit[std::size_t(kValintarivit + s)].nappi->setChecked(s == i);
    if (s != i) asetaViiva(kValintarivit + s, false);
  }
  asetaViiva(kValintarivit + i, true);
}

void LannoitteenValinta::lbl_nimi_Click(int rivi) {
  // A hidden button means that the row is not offered, so a press on its name must not choose it.
  if (!rivit[std::size_t(rivi)].nappi->isVisible()) return;
  if (rivi < kValintarivit)
    btn_valinta_Click(rivi);
  else
    btnKevaanN_Click(rivi - kValintarivit);
}

void LannoitteenValinta::btnLaskentaperuste_Click(int i) {
  btnLaskentaperuste[std::size_t(i)]->setChecked(true);
  // TaytaValintarivit reads the basis from the button, so the rows have to be filled again.
  if (rivimaara_ > 0) sijoita(rivimaara_);
}

// Ticked, ranks only what the stock mask allows; unticked, ranks all allowed fertilizers again.
// The main choice is dropped in both cases, since the rows get new contents, while the spring rows
// stay.
void LannoitteenValinta::chkVarasto_Click() {
  if (!isVisible()) return;
  const ui::HourglassGuard kello;
  poistaValinta();
  if (!chkVarasto->isChecked()) {
    sijoitaIlmanKevatta(sallittujaRiveiksi());
    return;
  }
  // The stock search and the support-limit search replace each other.
  chkYmpHaku->setChecked(false);
  bool tyhja = false;
  {
    // The guard lives to the end of this block. The empty case is only noted here, so the message
    // and the new ranking below run after the guard has ended.
    const AllowedFlagsGuard liput;
    // The mask must be in force before the rows are counted, as the count follows the allowed
    // flags.
    AsetaSallitutMaskista(MuodostaVarastoMaski());
    const int rivimaara = sallittujaRiveiksi();
    if (rivimaara > 0)
      sijoitaIlmanKevatta(rivimaara);
    else
      tyhja = true;
  }
  if (!tyhja) return;
  ui::warning(QStringLiteral("Varastoa ei ole."));
  chkVarasto->setChecked(false);
  // The box is now unticked, so the call takes the branch for all fertilizers and goes no deeper.
  chkVarasto_Click();
}

// The spring counterpart of chkVarasto_Click: only the spring choice is dropped and only the
// spring rows are ranked.
void LannoitteenValinta::chkKevatVarasto_Click() {
  if (!isVisible()) return;
  poistaKevatvalinnat();
  if (!chkKevatVarasto->isChecked()) {
    // Blanks the spring rows and sets their buttons by the full row count before they are filled
    // again.
    AsetaSyysviljanValinta(true);
    TaytaKevatrivit();
    return;
  }
  chkYmpHaku->setChecked(false);
  bool tyhja = false;
  {
    const AllowedFlagsGuard liput;
    AsetaSallitutMaskista(MuodostaVarastoMaski());
    if (LaskeSallitutLannoitteet() > 0) {
      const std::int16_t rivimaara = gValintarivienLkm;
      // AsetaSyysviljanValinta shows the second spring button when this count is at least 2. With
      // one fertilizer in stock and six main rows it is 1 during the call, which hides the button,
      // and 6 again afterwards.
      gValintarivienLkm = LaskeVarastossaOlevat();
      AsetaSyysviljanValinta(true);
      TaytaKevatrivit();
      gValintarivienLkm = rivimaara;
    } else {
      tyhja = true;
    }
  }
  if (!tyhja) return;
  ui::warning(QStringLiteral("Varastoa ei ole."));
  chkKevatVarasto->setChecked(false);
  chkKevatVarasto_Click();
}

// Ticked, ranks the fertilizers that pass the support-limit mask and uses the limits as the needs.
// Unticked, ranks by the real needs again.
void LannoitteenValinta::chkYmpHaku_Click() {
  if (!isVisible()) return;
  const bool ruksattu = chkYmpHaku->isChecked();
  // Tested before anything is cleared, so a refused search leaves the rows and the choices as they
  // were. The spring limit matters only for an autumn cereal.
  if (ruksattu && (lblEuN->text() == kEiRajaa || lblEuP->text() == kEiRajaa ||
                   (gLannoitevalinta.syysvilja() && lblEuNsyysvilja->text() == kEiRajaa))) {
    ui::information(
        QStringLiteral("Ymp. tuen rajaa ei tiedetä tai raja on jo ylitetty (lanta tai nurmen "
                       "aikaisemmat lannoituskerrat)."));
    chkYmpHaku->setChecked(false);
    return;
  }
  const ui::HourglassGuard kello;
  poistaValinta();
  poistaKevatvalinnat();
  if (!ruksattu) {
    sijoitaIlmanKevatta(sallittujaRiveiksi());
    return;
  }
  chkVarasto->setChecked(false);
  chkKevatVarasto->setChecked(false);
  bool tyhja = false;
  {
    const AllowedFlagsGuard liput;
    const std::int16_t nRaja = rajaLuvuksi(lblEuN->text());
    const std::int16_t pRaja = rajaLuvuksi(lblEuP->text());
    AsetaSallitutMaskista(MuodostaYmpEhtoMaski(nRaja, pRaja));
    const int rivimaara = sallittujaRiveiksi();
    if (rivimaara > 0) {
      // Ranking and row texts both read N and P from the global, so the limits are put there for
      // the call. With a need of 90 and a limit of 70 the rows are filled for 70, and N is 90
      // again when the block ends. K stays the real need.
      const TarpeetTalteen tarpeet;
      gLannoitevalinta.N = nRaja;
      gLannoitevalinta.P = pRaja;
      sijoitaIlmanKevatta(rivimaara);
    } else {
      tyhja = true;
    }
  }
  if (!tyhja) return;
  ui::warning(QStringLiteral("Ymp. ehdon täyttäviä lannoitteita ei ole."));
  chkYmpHaku->setChecked(false);
  // Runs once more with the box unticked, which fills the rows by the real needs.
  chkYmpHaku_Click();
}

// Checks the choice, asks, checks the key and the amount, and only then writes. Until the last
// check has passed gLannoitevalinta keeps the needs, so the user can go on choosing after any
// refusal.
void LannoitteenValinta::OK_Click() {
  const int a = valittuRivi();
  const int b = valittuKevatrivi();
  const bool syys = gSyysviljaValinnassa == -1;
  // An autumn cereal needs both an autumn and a spring choice.
  if (a < 0 || (syys && b < 0)) {
    ui::warning(QStringLiteral("Lannoitetta ei ole valittu."));
    return;
  }
  const auto tekstit = [this](int i) {
    const Rivi& r = rivit[std::size_t(i)];
    return tValitunRivinTekstit{r.nimi->text(), r.kgHa->text(), r.eroKg[1]->text(),
                                r.eroKg[2]->text()};
  };
  const tValitunRivinTekstit paa = tekstit(a);
  const tValitunRivinTekstit kevat = syys ? tekstit(b) : tValitunRivinTekstit{};
  ui::Message kysymys{valinnanKysymys(paa, syys ? &kevat : nullptr), ui::Buttons::OkCancel,
                      ui::Icon::Question, QStringLiteral("Valittu lannoite")};
  int vastaus = ui::Cancel;
  {
    // The question is about the rows: they stay in sight beside it.
    const ui::BoxPlacement ohiRiveista([this](QWidget* laatikko) {
      SijoitaOsienOhi(laatikko, {rivit[0].nappi->parentWidget(), fraRivit56, fraSyysviljanKehys});
    });
    vastaus = ui::showMessage(kysymys);
  }
  if (vastaus != ui::Ok) return;
  // The choice is written only when every chosen row names a fertilizer and an amount.
  const auto kelpaa = [this](int i) {
    const std::int16_t avain = rivinAvain(i);
    // Key 0 is refused along with negative keys and those past the end of the catalogue, as is an
    // amount that does not read as more than zero.
    return avain > 0 && std::size_t(avain) < gLannoitteet.size() &&
           text::val(rivit[std::size_t(i)].kgHa->text()) > 0;
  };
  if (!kelpaa(a) || (syys && !kelpaa(b))) {
    ui::warning(QStringLiteral("Valittu lannoite on epäkelpo."));
    Peruuta->setFocus();
    return;
  }
  // From here on N and P no longer hold needs: N is the key of the chosen fertilizer and P its
  // amount per hectare. The spring pair is written only for an autumn cereal, so the caller must
  // go by the same distinction.
  gLannoitevalinta.N = rivinAvain(a);
  gLannoitevalinta.P = float(text::val(rivit[std::size_t(a)].kgHa->text()));
  if (syys) {
    gLannoitevalinta.kevatN = rivinAvain(b);
    gLannoitevalinta.kevatKg = float(text::val(rivit[std::size_t(b)].kgHa->text()));
  }
  gLomakeHyvaksytty = -1;
  accept();
}

void LannoitteenValinta::Peruuta_Click() {
  // Nothing has been written to gLannoitevalinta on this path, so the needs remain as they were.
  gLomakeHyvaksytty = 0;
  reject();
}

void LannoitteenValinta::cmdMaaraa_Click() {
  const bool syys = gSyysviljaValinnassa == -1;
  const auto valinta = [this](int i, std::int16_t& avain, std::int16_t& kg) {
    // Without a chosen row the key and the amount keep the defaults of tMaaraaEsivalinta.
    if (i < 0) return;
    avain = rivinAvain(i);
    // The preselection takes whole kilograms; a shown 347.5 goes over as 347.
    kg = std::int16_t(text::intPart(text::val(rivit[std::size_t(i)].kgHa->text())));
  };
  tMaaraaEsivalinta e;
  valinta(valittuRivi(), e.viValitunInd1, e.viValitunKg1);
  if (syys) valinta(valittuKevatrivi(), e.viValitunInd2, e.viValitunKg2);
  const std::optional<tMaaratytLannoitteet> v =
      frmMaaraaLannoite::NaytaMaaraaLannoite(syys, e, this);
  // No value means that the other dialog gave no result: this one stays open and nothing is
  // changed.
  if (!v) return;
  if (syys) {
    // As in OK_Click, the fields now carry keys and kilograms. The autumn pair goes to N and P,
    // the spring pair to its own fields.
    gLannoitevalinta.N = v->pubSyyslanInd;
    gLannoitevalinta.P = v->pubSyysKg;
    gLannoitevalinta.kevatN = v->pubKevatlanInd;
    gLannoitevalinta.kevatKg = v->pubKevatKg;
  } else {
    // Without an autumn cereal the single dose comes back in the spring fields but belongs in N
    // and P. The spring pair is zeroed so that no old value passes for a second dose.
    gLannoitevalinta.N = v->pubKevatlanInd;
    gLannoitevalinta.P = v->pubKevatKg;
    gLannoitevalinta.kevatN = 0;
    gLannoitevalinta.kevatKg = 0;
  }
  gLomakeHyvaksytty = -1;
  accept();
}

void LannoitteenValinta::cmdVarastot_Click() {
  // The chosen doses go along with the parcel's area, read from the rows as they stand; with no
  // choice the list is empty.
  const std::vector<tValittuAnnos> valitut = valitutAnnokset();
  frmVarastomaarat::NaytaLannoitevarastot(gLohko.Pala, valitut, this);
}

void LannoitteenValinta::cmdKaytetytLannoitteet_Click() {
  frmVarastomaarat::NaytaKaytetytLannoitteet(
      QStringLiteral("Muilla lohkoilla käytetyt lannoitteet"), this);
}

void LannoitteenValinta::cmdNaytteet_Click() {
  // The parcel must have a key, and the hook is tested again because calling an empty
  // std::function throws.
  if (gLohko.keyLohko != 0 && naytteet()) naytteet()(this);
}

void LannoitteenValinta::cmdEntinenTase_Click() {
  if (tasetiedot()) tasetiedot()(this, gLohko.perLohTunnus);
}

void LannoitteenValinta::closeEvent(QCloseEvent* e) {
  // The close box is refused while the dialog is up; the end of the
  // desktop session is not.
  if (isVisible() && !qApp->isSavingSession()) {
    e->ignore();
    ui::beep();
    ui::warning(QStringLiteral("Lopeta Ralvo ennen Windows'n sulkemista."));
    return;
  }
  QDialog::closeEvent(e);
}

void LannoitteenValinta::keyPressEvent(QKeyEvent* e) {
  // Escape would close the dialog past its own buttons.
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

// Any mouse button on a row's name chooses the row. The event is passed on rather than consumed,
// so the label still handles the press itself.
bool LannoitteenValinta::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < kRivit; ++i)
      if (kohde == rivit[std::size_t(i)].nimi) lbl_nimi_Click(i);
  return QDialog::eventFilter(kohde, e);
}

}  // namespace ralvo
