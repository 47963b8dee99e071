// SPDX-License-Identifier: MIT
#include "inputs/forms/frmNayte.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "frame/forms/FertilityIcons.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/SampleChart.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
namespace {

// Shows one soil sample as nine horizontal bars over a grid of seven class columns and steps
// through a collection of samples. luoOhjaimet creates the controls once, and later samples reuse
// them. AsetaNaytteenTiedot writes the texts and keeps the values, and PiirraPylvaat turns the
// kept values into bar positions, so it has to run after it. Opening on a given sample and
// pressing "Selaa" both go through these two steps. Positions are given in twips and converted to
// pixels when a control is placed.
constexpr int kOhje = 4955;

// Layout in twips.
constexpr int kReuna = 240;
constexpr int kSarake0 = 1800;  // linePysty(0)
constexpr int kSarake = 660;    // column width
constexpr int kOtsakkeet = 1260;
constexpr int kRivit = 1740;
constexpr int kRivinKorkeus = 330;
constexpr int kPylvaanKorkeus = 210;
// Bottom of the bar area: 1740 + 9 * 330 = 4710 twips. The vertical lines end here and the buttons
// are placed below it.
constexpr int kAlareuna = kRivit + kNaytteenRivit * kRivinKorkeus;

// The row order is shared with the initialiser of arvot_ and with the row number given to
// RivinPylvas. Moving a name here without moving its value would label the wrong bar.
const char* const kRivinNimet[kNaytteenRivit] = {"pH", "Ca", "P", "K", "Mg", "Cu", "B", "Mn", "Zn"};

// A width of 0 leaves the label's width unfixed. The parent owns the label, so the caller need not
// delete it.
QLabel* uusiLabel(QWidget* vanhempi, const QString& nimi, int x, int y, int leveys = 0) {
  auto* l = new QLabel(vanhempi);
  l->setObjectName(nimi);
  l->setTextFormat(Qt::PlainText);
  l->move(twipsToPx(x), twipsToPx(y));
  if (leveys > 0) l->setFixedWidth(twipsToPx(leveys));
  return l;
}

// Samples and parcels hold their measurements as text, while the window's operations take float.
float arvo(const QString& teksti) {
  return static_cast<float>(text::val(teksti));
}

void naytaPiirtovirhe(const std::exception& e) {
  ui::messageBox(QStringLiteral("Virhe pylväitä piirrettäessä: ") + QString::fromUtf8(e.what()),
                 ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace

frmNayte::frmNayte(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNayte"));
  setWindowTitle(QStringLiteral("Viljavuusnäyte"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

// Controls are placed by fixed coordinates without a layout, so the window size at the end has to
// be worked out from the same constants.
void frmNayte::luoOhjaimet() {
  lblLohkonNimi = uusiLabel(this, QStringLiteral("lblLohkonNimi"), kReuna, 120, 4800);
  QFont lihava = lblLohkonNimi->font();
  lihava.setBold(true);
  lblLohkonNimi->setFont(lihava);
  lblMoneskoNayte = uusiLabel(this, QStringLiteral("lblMoneskoNayte"), 5400, 120, 1200);
  lblMoneskoNayte->hide();
  lblNaytteenNro = uusiLabel(this, QStringLiteral("lblNaytteenNro"), kReuna, 480, 2600);
  lblPaanayte = uusiLabel(this, QStringLiteral("lblPaanayte"), 3000, 480, 1500);
  lblPaanayte->setText(QStringLiteral("päänäyte"));
  lblPaanayte->hide();
  lblMaalaji = uusiLabel(this, QStringLiteral("lblMaalaji"), kReuna, 840, 2600);
  lblMultavuus = uusiLabel(this, QStringLiteral("lblMultavuus"), 3000, 840, 1500);

  for (int k = 0; k < 8; ++k) {
    auto* viiva = new QFrame(this);
    viiva->setObjectName(QStringLiteral("linePysty_%1").arg(k));
    viiva->setFrameShape(QFrame::VLine);
    viiva->setFrameShadow(QFrame::Plain);
    viiva->setGeometry(twipsToPx(kSarake0 + k * kSarake), twipsToPx(kOtsakkeet), 1,
                       twipsToPx(kAlareuna - kOtsakkeet));
    linePysty[std::size_t(k)] = viiva;
  }
  // Column heads: "Huono" outermost left, "Arv. korkea" outermost right.
  for (int j = 0; j < 7; ++j) {
    // Icon numbers run opposite to the columns: icon 0 goes to column 6 at x = 5760 twips, and
    // icon 6 to column 0 at x = 1800.
    const int sarake = 6 - j;
    auto* leima = new QLabel(this);
    leima->setObjectName(QStringLiteral("picLeima_%1").arg(j));
    leima->setPixmap(imgWhiteIcons(j));
    leima->setAlignment(Qt::AlignCenter);
    // One pixel in from the line and one pixel narrower than the column, so that the icon does not
    // cover the vertical line.
    leima->setGeometry(twipsToPx(kSarake0 + sarake * kSarake) + 1, twipsToPx(kOtsakkeet),
                       twipsToPx(kSarake) - 1, twipsToPx(kRivit - kOtsakkeet - 60));
    picLeima[std::size_t(j)] = leima;
  }
  for (int i = 0; i < kNaytteenRivit; ++i) {
    const int y = kRivit + i * kRivinKorkeus;
    Label1[std::size_t(i)] =
        uusiLabel(this, QStringLiteral("Label1_%1").arg(i), kReuna, y + 30, 500);
    Label1[std::size_t(i)]->setText(QString::fromUtf8(kRivinNimet[i]));
    lblPitoisuus[std::size_t(i)] =
        uusiLabel(this, QStringLiteral("lblPitoisuus_%1").arg(i), 780, y + 30, 900);
    lblPitoisuus[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* palkki = new QFrame(this);
    palkki->setObjectName(QStringLiteral("shaPalkki_%1").arg(i));
    palkki->setFrameShape(QFrame::Box);
    palkki->setAutoFillBackground(true);
    // The bar is centred in its row by an offset of (330 - 210) / 2 = 60 twips. Only the top and
    // height set here last; PiirraPylvaat replaces x and width for each sample. The bar stays
    // hidden until then.
    palkki->setGeometry(twipsToPx(kSarake0), twipsToPx(y + (kRivinKorkeus - kPylvaanKorkeus) / 2),
                        1, twipsToPx(kPylvaanKorkeus));
    palkki->hide();
    shaPalkki[std::size_t(i)] = palkki;
  }

  const int nappiY = kAlareuna + 240;
  cmdSelaa = uusiPainike(this, "cmdSelaa", QStringLiteral("Selaa"));
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::OK);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  int x = kSarake0;
  // The buttons start at 1800, 3300 and 4800 twips. Their height grows beyond 375 twips when the
  // style's size hint asks for more.
  for (QPushButton* b : {cmdSelaa, cmdSulje, cmdOhje}) {
    b->setGeometry(twipsToPx(x), twipsToPx(nappiY), twipsToPx(1200),
                   std::max(b->sizeHint().height(), twipsToPx(375)));
    x += 1500;
  }
  cmdSelaa->setVisible(true);
  cmdSulje->setDefault(true);
  // The width is 1800 + 7 * 660 + 240 = 6660 twips. The height is measured from the placed button,
  // because its size hint may have made it taller.
  setFixedSize(twipsToPx(kSarake0 + 7 * kSarake + kReuna),
               cmdSelaa->y() + cmdSelaa->height() + twipsToPx(240));

  connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
  connect(cmdSulje, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
}

bool frmNayte::AsetaNaytteenTiedot(const QString& pNimi, const QString& pNaytteenNro,
                                   const QString& pMaalaji, const QString& pMultavuus, float pH,
                                   float pCa, float pP, float pK, float pMg, float pCu, float pB,
                                   float pMn, float pZn, std::optional<bool> pOnkoPaanayte) {
  try {
    lohkonNimi_ = pNimi;
    lblLohkonNimi->setText(pNimi);
    lblNaytteenNro->setText(QStringLiteral("Nro.kartalla: ") + pNaytteenNro);
    // A missing flag counts as not being the main sample.
    lblPaanayte->setVisible(pOnkoPaanayte.value_or(false));
    lblMultavuus->setText(MultavuudenLyhenne(pMultavuus));
    lblMaalaji->setText(pMaalaji.trimmed());
    maalaji_ = pMaalaji;
    multavuus_ = pMultavuus.trimmed();
    // The order must follow kRivinNimet, and pH must stay at index kRiviPh, because PiirraPylvaat
    // picks it from there for every row.
    arvot_ = {pH, pCa, pP, pK, pMg, pCu, pB, pMn, pZn};
    // The user's number format; the bars are drawn from the values kept.
    for (int i = 0; i < kNaytteenRivit; ++i)
      lblPitoisuus[std::size_t(i)]->setText(text::cstr(arvot_[std::size_t(i)]));
    return true;
  } catch (const std::exception& e) {
    naytaPiirtovirhe(e);
    return false;
  }
}

bool frmNayte::PiirraPylvaat() {
  try {
    const int c = qRound(ui::pixelsToTwips(linePysty[1]->x() - linePysty[0]->x()));
    const int x0 = qRound(ui::pixelsToTwips(linePysty[3]->x()));
    for (int i = 0; i < kNaytteenRivit; ++i) {
      QFrame* palkki = shaPalkki[std::size_t(i)];
      const tPylvas p =
          RivinPylvas(i, arvot_[std::size_t(i)], arvot_[kRiviPh], maalaji_, multavuus_, c, x0);
      // The frames are reused from sample to sample, so a row without a bar must be hidden or it
      // would keep the previous sample's bar.
      if (!p.nakyvissa) {
        palkki->hide();
        continue;
      }
      QPalette vari = palkki->palette();
      vari.setColor(QPalette::Window, QColor::fromRgb(p.vari));
      palkki->setPalette(vari);
      // At least one pixel wide, so that a visible bar whose width rounds to 0 can still be seen.
      palkki->setGeometry(twipsToPx(p.vasen), palkki->y(), std::max(1, twipsToPx(p.leveys)),
                          palkki->height());
      palkki->show();
    }
    return true;
  } catch (const std::exception& e) {
    naytaPiirtovirhe(e);
    return false;
  }
}

bool frmNayte::NaytaNaytteenTiedot(clsColLohkonNaytteet* pSelattavaJoukko, const QString& pNimi,
                                   const QString& pNaytteenNro, const QString& pMaalaji,
                                   const QString& pMultavuus, float pH, float pCa, float pP,
                                   float pK, float pMg, float pCu, float pB, float pMn, float pZn,
                                   std::optional<bool> pOnkoPaanayte) {
  joukko_ = pSelattavaJoukko;
  // When either step fails it has already shown its error box, so this only returns before the
  // window opens. Once the window has been shown the answer is yes, however it was closed.
  if (!AsetaNaytteenTiedot(pNimi, pNaytteenNro, pMaalaji, pMultavuus, pH, pCa, pP, pK, pMg, pCu, pB,
                           pMn, pZn, pOnkoPaanayte))
    return false;
  if (!PiirraPylvaat()) return false;
  KeskitaLomake(this);
  exec();
  return true;
}

bool frmNayte::SelaaNaytteita(clsColLohkonNaytteet* pSelattavaJoukko, const QString& pLohkonNimi) {
  KeskitaLomake(this);
  joukko_ = pSelattavaJoukko;
  // The crop windows pass the parcel's fixed-width field: shown as the
  // parcel's own window shows it, without the padding.
  lohkonNimi_ = pLohkonNimi.trimmed();
  // Steps before exec, so that the window opens with a sample already in it. The position is kept
  // in the object, so a second call on the same object goes on from where the first ended. With a
  // null or empty collection the window still opens, but no sample is loaded.
  cmdSelaa_Click();
  exec();
  return true;
}

void frmNayte::cmdSelaa_Click() {
  try {
    // Without samples there is nothing to step to.
    const int lkm = joukko_ ? joukko_->naytteidenLkm() : 0;
    if (lkm <= 0) return;
    // The position moves before the sample is read. If the read gives no sample, the window keeps
    // its present contents and the next press steps on from the new position.
    paikka_ = SeuraavaNaytepaikka(paikka_, lkm);
    const NayteRef n = joukko_->LueNayteIndeksilla(paikka_);
    if (!n) return;
    // The parcel's name is passed back in unchanged, since the samples of one collection share it;
    // the rest comes from the sample just read.
    AsetaNaytteenTiedot(lohkonNimi_, n->naytNumero, n->naytMaalaji, n->naytMultavuus,
                        arvo(n->naytpHarvo), arvo(n->naytCaPit), arvo(n->naytPPit),
                        arvo(n->naytKPit), arvo(n->naytMgPit), arvo(n->naytCuPit),
                        arvo(n->naytBPit), arvo(n->naytMnPit), arvo(n->naytZnPit),
                        n->naytOnPaanayte);
    PiirraPylvaat();
    lblMoneskoNayte->setText(NaytepaikanTeksti(paikka_, lkm));
    lblMoneskoNayte->show();
  } catch (const std::exception&) {
    // Stepping goes on as it can.
  }
}

bool NaytaLohkonNaytteet(QWidget* omistaja) {
  // The viewer lives only for this call, so browsing starts from position 0 each time. The
  // parcel's own values are shown first, and the position text stays hidden until "Selaa" loads a
  // sample.
  frmNayte ikkuna(omistaja);
  return ikkuna.NaytaNaytteenTiedot(&gLohkonNaytteet, gLohko.Lohko.trimmed(), QStringLiteral("-"),
                                    gLohko.Maalaji, gLohko.Multavuus, arvo(gLohko.pHarvo),
                                    arvo(gLohko.CaPit), arvo(gLohko.PPit), arvo(gLohko.KPit),
                                    arvo(gLohko.MgPit), arvo(gLohko.CuPit), arvo(gLohko.BPit),
                                    arvo(gLohko.MnPit), arvo(gLohko.ZnPit), true);
}

}  // namespace ralvo
