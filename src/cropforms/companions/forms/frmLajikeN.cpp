// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/frmLajikeN.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/State.h"
#include "planwindow/PlanningFlags.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// Lets the user choose a variety and two of its nine cells, one for the recommendation and one for
// the environmental support, and leaves the result in gLajikeNValinta. NaytaLajikkeenN works out
// the two starting cells and loads the rows before the dialog opens; lstLajike_Click then copies
// the current row to arvot_, panSuositus_Click moves the choice and OK_Click stores it. The caller
// reads the outcome from gLomakeHyvaksytty, -1 for accepted and 0 otherwise. The last accepted
// crop and variety are remembered outside the dialog, which is built anew for each call.
struct ViimeisinLajikeN {
  QString koodi, lajike;
};
ViimeisinLajikeN viimeisinLajikeN;
// Defined for the sake of its initializer, which registers with PlanState a callback that empties
// the remembered variety. It stands after viimeisinLajikeN because objects in one source file are
// initialized in order.
const bool kViimeisinLajikeNNollataan =
    PlanState::addPart([] { viimeisinLajikeN = ViimeisinLajikeN(); });

}  // namespace

frmLajikeN::frmLajikeN(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmLajikeN"));
  setWindowTitle(QStringLiteral("Lajikkeen N- suositus"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmLajikeN::pura() {
  viimeisinLajikeN = ViimeisinLajikeN();
}

void frmLajikeN::luoOhjaimet() {
  lblKasvilaji = new QLabel(this);
  lblKasvilaji->setObjectName(QStringLiteral("lblKasvilaji"));
  lblNimi = new QLabel(this);
  lblNimi->setObjectName(QStringLiteral("lblNimi"));
  lblNimi->setTextFormat(Qt::PlainText);
  lstLajike = new QListWidget(this);
  lstLajike->setObjectName(QStringLiteral("lstLajike"));
  lstLajike->setMinimumSize(twipsToPx(2400), twipsToPx(2400));
  connect(lstLajike, &QListWidget::currentRowChanged, this, [this] { lstLajike_Click(); });
  auto* ruudut = new QGroupBox(this);
  auto* g = new QGridLayout(ruudut);
  const char* sarakkeet[] = {"E-S", "K-S", "P-S"};
  const char* rivit[] = {"Savimaat", "Karkeat kivennäis-\nmaat", "Eloperäiset maat"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(QLatin1String(sarakkeet[i]), ruudut), 0, i + 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QString::fromUtf8(rivit[i]), ruudut), i + 1, 0);
  }
  for (int s = 0; s < kLajikeNSoluja; ++s) {
    auto* p = new QLabel(ruudut);
    p->setObjectName(QStringLiteral("panSuositus_%1").arg(s));
    p->setAlignment(Qt::AlignCenter);
    p->setMinimumSize(twipsToPx(700), twipsToPx(400));
    // Needed for the background colour that maalaa sets in the palette to be painted.
    p->setAutoFillBackground(true);
    // A QLabel has no clicked signal, so presses are caught in eventFilter.
    p->installEventFilter(this);
    panSuositus[size_t(s)] = p;
    // Cell 7 goes to row 7 / 3 + 1 = 3 and column 7 % 3 + 1 = 2, organic soil in K-S.
    g->addWidget(p, s / 3 + 1, s % 3 + 1);
  }
  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  for (QPushButton* p : {OK, Peruuta, cmdOhje}) p->setAutoDefault(false);
  connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* vasen = new QVBoxLayout;
  vasen->addWidget(lblKasvilaji);
  vasen->addWidget(lstLajike);
  auto* oikea = new QVBoxLayout;
  oikea->addWidget(lblNimi);
  oikea->addWidget(ruudut);
  auto* ylaosa = new QHBoxLayout;
  ylaosa->addLayout(vasen);
  ylaosa->addLayout(oikea);
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  for (QPushButton* p : {OK, Peruuta, cmdOhje}) alaosa->addWidget(p);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ylaosa);
  asettelu->addLayout(alaosa);
}

void frmLajikeN::NaytaLajikkeenN(const QString& kanta, QWidget* omistaja) {
  frmLajikeN d(omistaja);
  {
    ui::HourglassGuard tiimalasi;
    // Cleared before anything can fail, so a cancelled or empty call does not leave the names of
    // an earlier choice.
    msValitunMaalajiryhma.clear();
    msValitunAlue.clear();
    const tLajikeNValinta& v = gLajikeNValinta;
    // rajaSolu_ comes from the farm's region and the parcel's soil group, suositusSolu_ from those
    // set in the window. When nothing was changed there, both are the same cell.
    d.rajaSolu_ = lajikeNSolu(v.tilanAlue, v.lohkonMaalajiryhma);
    d.suositusSolu_ = lajikeNSolu(v.ikkunanAlue, v.ikkunanMaalajiryhma);
    if (d.rajaSolu_ != d.suositusSolu_)
      ui::information(QStringLiteral(
          "Maalajiryhmää tai/ja aluetta on muutettu. Ymp.tuen suositus määräytyy tilan oikean "
          "sijaintialueen ja maalajiryhmän perusteella ja se esitetään punaisilla numeroilla."));
    d.suositus_ = d.suositusSolu_;
    d.tuki_ = d.rajaSolu_;
    const QString koodi = v.kasvikoodi.trimmed();
    d.lblKasvilaji->setText(koodi);
    try {
      d.rivit_ = lueLajikeNRivit(kanta, koodi);
    } catch (const Error&) {
      // A failed read is handled like a crop without rows: the warning below is shown and the
      // dialog does not open.
      d.rivit_.clear();
    }
    if (d.rivit_.empty()) {
      ui::warning(
          QStringLiteral("Tälle kasvilajille ei ole tallennettu lajikekohtaista typpentarvetta."));
      pubVirheLadattaessa = -1;
      gLomakeHyvaksytty = 0;
      return;
    }
    // Row 0 unless the crop is the one last accepted and its variety is still in the list.
    int valittava = 0;
    {
      const QSignalBlocker esto(d.lstLajike);
      for (int i = 0; i < int(d.rivit_.size()); ++i) {
        d.lstLajike->addItem(d.rivit_[size_t(i)].Nimi);
        if (koodi == viimeisinLajikeN.koodi && d.rivit_[size_t(i)].Nimi == viimeisinLajikeN.lajike)
          valittava = i;
      }
    }
    // Runs lstLajike_Click, which needs rivit_ and both starting cells, so it comes after them.
    // The signals were blocked during filling so that this is the call that shows the row.
    d.lstLajike->setCurrentRow(valittava);
    pubVirheLadattaessa = 0;
    d.adjustSize();
    KeskitaLomake(&d);
  }
  // Closing the dialog in any way other than OK_Click leaves this at 0.
  gLomakeHyvaksytty = 0;
  d.exec();
}

void frmLajikeN::lstLajike_Click() {
  const int r = lstLajike->currentRow();
  if (r < 0 || r >= int(rivit_.size())) return;
  arvot_ = rivit_[size_t(r)].arvot;
  lblNimi->setText(rivit_[size_t(r)].Nimi + QStringLiteral(" "));
  // Each variety starts from the default cells again; cells clicked for the previous one are
  // forgotten.
  tuki_ = rajaSolu_;
  suositus_ = suositusSolu_;
  maalaa();
  // isVisible() keeps the notice back for the row selected before the dialog is on screen.
  if ((arvot_[size_t(rajaSolu_)] == 0 || arvot_[size_t(suositusSolu_)] == 0) && isVisible())
    ui::information(QStringLiteral(
        "Suositusta ei ole. Vaihda suositusta painiketta napsauttamalla. (Ymp.tuen suositusta "
        "vaihtonäppäin alhaalla). Ymp.tuen suositus valitaan lähinnä vastaavalta alueelta tai "
        "maalajilta."));
}

// Green marks the starting cells, a sunken frame the cells now chosen and dark red digits the
// support cell. With rajaSolu_ 0, suositusSolu_ 4 and a click on cell 5, cells 0 and 4 are green,
// 0 and 5 sunken, and 0 has red digits.
void frmLajikeN::maalaa() {
  for (int s = 0; s < kLajikeNSoluja; ++s) {
    QLabel* p = panSuositus[size_t(s)];
    p->setText(QString::number(arvot_[size_t(s)]));
    const bool vihrea = s == rajaSolu_ || s == suositusSolu_;
    const bool upotettu = s == suositus_ || s == tuki_;
    p->setFrameStyle(upotettu ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, vihrea ? QColor(0xC0, 0xDC, 0xC0) : QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::WindowText, s == tuki_ ? QColor(0x80, 0, 0) : QColor(Qt::black));
    p->setPalette(pal);
  }
}

// A plain click moves the recommendation to any cell. A Shift-click moves the support cell, but
// only when the variety has 0 in the farm's own cell; with a value there, the support stays tied
// to it.
void frmLajikeN::panSuositus_Click(int solu, bool vaihto) {
  if (!vaihto)
    suositus_ = solu;
  else if (arvot_[size_t(rajaSolu_)] == 0)
    tuki_ = solu;
  maalaa();
}

bool frmLajikeN::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress)
    for (int s = 0; s < kLajikeNSoluja; ++s)
      if (kohde == panSuositus[size_t(s)]) {
        panSuositus_Click(s, static_cast<QMouseEvent*>(e)->modifiers() & Qt::ShiftModifier);
        return true;
      }
  return QDialog::eventFilter(kohde, e);
}

void frmLajikeN::OK_Click() {
  // Both questions come before the first assignment to shared state, so a "no" to either leaves
  // the dialog open and gLajikeNValinta untouched.
  if (arvot_[size_t(suositus_)] == 0 &&
      !ui::askYes(QStringLiteral("N-suositusta ei ole valitulle alueelle/maalajille. Käytetäänkö "
                                 "kasvilajin perussuositusta?")))
    return;
  bool perus = false;
  if (arvot_[size_t(tuki_)] == 0) {
    if (!ui::askYes(QStringLiteral(
            "Ympäristötuen N-suositusta ei ole. Käytetäänkö kasvilajin perussuositusta?")))
      return;
    perus = true;
  }
  tLajikeNValinta& v = gLajikeNValinta;
  // A cell accepted without a value goes out as 0.
  v.lajikeN = arvot_[size_t(suositus_)];
  v.lajikeEuN = arvot_[size_t(tuki_)];
  v.lajike = lblNimi->text();
  // Only a missing support value replaces the names with these texts; a missing recommendation
  // does not affect them.
  msValitunMaalajiryhma =
      perus ? QStringLiteral("suositusta ei ole") : lajikeNMaalajiryhmanNimi(tuki_);
  msValitunAlue = perus ? QStringLiteral("perustuen N") : lajikeNAlueenNimi(tuki_);
  viimeisinLajikeN.koodi = lblKasvilaji->text();
  // The list item's text is stored rather than lblNimi's, which has a space added and would not
  // match Nimi at the next opening.
  if (QListWidgetItem* r = lstLajike->currentItem()) viimeisinLajikeN.lajike = r->text();
  gLomakeHyvaksytty = -1;
  accept();
}

}  // namespace ralvo
