// SPDX-License-Identifier: MIT
#include "inputs/forms/frmLantamaara.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Estimates a yearly manure volume from animal counts, in a grid with one row per animal group and
// one column per manure kind. Each row's result comes from the season length, the typed count and
// the table figure for the chosen kind, and the total is summed from the row labels as they are
// shown. The labels are thus the only store of the row results, next to the index of the chosen
// kind. Leaving a box recalculates through the event filter, and choosing another kind resets the
// results. The opener reads the two public result fields once the dialog has closed.
const char* const kOtsikot[kLantalajeja] = {"Liete-\nlanta", "Kuivikel.+\nvirtsa", "Virtsa ",
                                            "Kuivike-\nlanta"};

}  // namespace

// The controls must exist before the kind is chosen and the caption is set, because both of those
// write to the labels and boxes made in luoOhjaimet.
frmLantamaara::frmLantamaara(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmLantamaara"));
  setWindowTitle(QStringLiteral("Arvioi lantamäärä"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
  valitseLaji(0);
  paivitaSelite();
}

// Grid columns are the group name (0), the count (1), one per manure kind from 2 on, and the row
// total last. Rows 0 and 1 hold the headings, so animal group r stands on row r + 2.
void frmLantamaara::luoOhjaimet() {
  auto* ruudukko = new QGridLayout;
  ruudukko->setHorizontalSpacing(0);
  ruudukko->addWidget(new QLabel(QStringLiteral("Eläimiä"), this), 1, 1);
  for (int k = 0; k < kLantalajeja; ++k) {
    auto* sarake = new QFrame(this);
    sarake->setObjectName(QStringLiteral("linSarake_%1").arg(k));
    auto* sarakeAsettelu = new QVBoxLayout(sarake);
    optLantalaji[size_t(k)] = new QRadioButton(sarake);
    optLantalaji[size_t(k)]->setObjectName(QStringLiteral("optLantalaji_%1").arg(k));
    sarakeAsettelu->addWidget(optLantalaji[size_t(k)], 0, Qt::AlignHCenter);
    sarakeAsettelu->addWidget(new QLabel(QLatin1String(kOtsikot[k]), sarake), 0, Qt::AlignHCenter);
    // The frame covers both heading rows, so the borders that mark the chosen kind run beside the
    // button and its caption but not down through the figures.
    ruudukko->addWidget(sarake, 0, 2 + k, 2, 1);
    sarakkeet_ << sarake;
    connect(optLantalaji[size_t(k)], &QRadioButton::clicked, this, [this, k] { valitseLaji(k); });
  }
  ruudukko->addWidget(new QLabel(QStringLiteral("Yhteensä m3"), this), 1, 2 + kLantalajeja);
  const auto& taulukko = lantataulukko();
  for (int r = 0; r < kElainryhmia; ++r) {
    const int rivi = 2 + r;
    ruudukko->addWidget(new QLabel(QString::fromUtf8(taulukko[size_t(r)].nimi), this), rivi, 0);
    auto* maara = new QLineEdit(this);
    maara->setObjectName(QStringLiteral("txtElainmaara_%1").arg(r));
    maara->setMaximumWidth(twipsToPx(900));
    ui::installKeyFilter(maara, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
    maara->installEventFilter(this);
    txtElainmaara[size_t(r)] = maara;
    ruudukko->addWidget(maara, rivi, 1);
    for (int k = 0; k < kLantalajeja; ++k) {
      const double v = taulukko[size_t(r)].m3[size_t(k)];
      // A zero in the table means the group gives none of this kind. It is shown as a dash, and
      // elainmaaraPoistui beeps for the same case.
      auto* arvo = new QLabel(v == 0 ? QStringLiteral("-") : text::cstr(v), this);
      arvo->setAlignment(Qt::AlignCenter);
      ruudukko->addWidget(arvo, rivi, 2 + k);
    }
    // The text of this label is data: laskeSumma parses it back as a whole number, so it must stay
    // free of units and separators.
    auto* yhteensa = new QLabel(QStringLiteral("0"), this);
    yhteensa->setObjectName(QStringLiteral("lblYhteensa_%1").arg(r));
    yhteensa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblYhteensa[size_t(r)] = yhteensa;
    ruudukko->addWidget(yhteensa, rivi, 2 + kLantalajeja);
  }

  txtSisaruokintakausi = new QLineEdit(QStringLiteral("12"), this);
  txtSisaruokintakausi->setObjectName(QStringLiteral("txtSisaruokintakausi"));
  txtSisaruokintakausi->setMaximumWidth(twipsToPx(900));
  ui::installKeyFilter(txtSisaruokintakausi,
                       [](const ui::FieldState& f, int key) { return SalliDesimaaliluku(f, key); });
  txtSisaruokintakausi->installEventFilter(this);
  txtSumma = new QLineEdit(this);
  txtSumma->setObjectName(QStringLiteral("txtSumma"));
  // The total is read-only because "Siirrä" takes its result straight from this text.
  txtSumma->setReadOnly(true);
  lblSelite = new QLabel(this);
  lblSelite->setObjectName(QStringLiteral("lblSelite"));
  cmdLaske = uusiPainike(this, "cmdLaske", QStringLiteral("Laske"));
  cmdSiirra = uusiPainike(this, "cmdSiirra", QStringLiteral("Siirrä"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdLaske, &QPushButton::clicked, this, [this] { laske(); });
  connect(cmdSiirra, &QPushButton::clicked, this, [this] {
    pubKumpiPainike = -1;
    // The result is the total as it stands on screen; nothing is recalculated here.
    pubLannanMaara = text::clng(text::val(txtSumma->text()));
    hide();
    done(Accepted);
  });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    // The dialog outlives one use, so a result accepted earlier is cleared here before closing.
    pubKumpiPainike = 0;
    pubLannanMaara = 0;
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* kausiRivi = new QHBoxLayout;
  kausiRivi->addWidget(new QLabel(QStringLiteral("Sisäruokintakauden pituus (0-12kk)"), this));
  kausiRivi->addWidget(txtSisaruokintakausi);
  kausiRivi->addStretch();
  auto* summaRivi = new QHBoxLayout;
  summaRivi->addWidget(lblSelite);
  summaRivi->addWidget(txtSumma);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  for (QPushButton* p : {cmdLaske, cmdSiirra, cmdPeruuta, cmdOhje}) painikkeet->addWidget(p);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ruudukko);
  asettelu->addLayout(kausiRivi);
  asettelu->addLayout(summaRivi);
  asettelu->addLayout(painikkeet);
}

// Turns focus changes into calculations: leaving the season box redoes every row, leaving a count
// redoes its own row, and entering a count selects it so that typing replaces it. The event is
// then passed on, since the boxes need it for their own focus handling.
bool frmLantamaara::eventFilter(QObject* kohde, QEvent* e) {
  // A box of our own taking the focus is no leaving of the field.
  if (e->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
    if (kohde == txtSisaruokintakausi) {
      kausiPoistui();
    } else {
      for (int r = 0; r < kElainryhmia; ++r)
        if (kohde == txtElainmaara[size_t(r)]) elainmaaraPoistui(r);
    }
  } else if (e->type() == QEvent::FocusIn) {
    for (QLineEdit* maara : txtElainmaara)
      if (kohde == maara) maara->selectAll();
  }
  return QDialog::eventFilter(kohde, e);
}

// Changes the kind that later calculations use. The typed counts stay, but the results do not,
// because they were figured for the former kind.
void frmLantamaara::valitseLaji(int laji) {
  laji_ = laji;
  optLantalaji[size_t(laji)]->setChecked(true);
  // The style is tied to the frame's object name. QLabel is itself a QFrame, so a plain QFrame
  // rule would draw the borders around the caption inside as well.
  for (int k = 0; k < kLantalajeja; ++k)
    sarakkeet_[k]->setStyleSheet(
        k == laji ? QStringLiteral("QFrame#%1 { border-left: 2px solid red; border-right: 2px "
                                   "solid red; }")
                        .arg(sarakkeet_[k]->objectName())
                  : QStringLiteral("QFrame#%1 { border-left: 1px solid black; border-right: 1px "
                                   "solid black; }")
                        .arg(sarakkeet_[k]->objectName()));
  for (QLabel* l : lblYhteensa) l->setText(QStringLiteral("0"));
  txtSumma->clear();
}

void frmLantamaara::paivitaSelite() {
  lblSelite->setText(lantamaaranSelite(txtSisaruokintakausi->text()));
  // The caption gets the height of the total box beside it, so a changed text does not alter the
  // row's height.
  lblSelite->setFixedHeight(txtSumma->sizeHint().height());
}

// Both calculation paths go through this check. A refused season also empties the total, so that
// no sum for another season is left to be transferred.
std::optional<double> frmLantamaara::kausi() {
  const auto m = sisaruokintakausi(txtSisaruokintakausi->text());
  if (!m) {
    ui::information(QStringLiteral("Anna oikea sisäruokintakauden pituus (0..12 kuukautta)."));
    txtSumma->clear();
  }
  return m;
}

void frmLantamaara::laskeRivi(int rivi, double kuukausia) {
  try {
    const double elaimia = text::val(txtElainmaara[size_t(rivi)]->text());
    const double m3 = lantataulukko()[size_t(rivi)].m3[size_t(laji_)];
    lblYhteensa[size_t(rivi)]->setText(QString::number(rivinLantamaara(kuukausia, elaimia, m3)));
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lannan määrä"), e);
    txtSumma->setText(QStringLiteral("0"));
  }
}

// Adds up the labels, not the counts: rows showing 120 and 45 with the rest at 0 give 165. A text
// that is not a whole number would count as 0.
void frmLantamaara::laskeSumma() {
  long long summa = 0;
  for (QLabel* l : lblYhteensa) summa += l->text().toLongLong();
  txtSumma->setText(QString::number(summa));
}

// The season is read once for all rows, so a refused value gives one message and leaves the row
// figures untouched.
void frmLantamaara::laske() {
  const auto m = kausi();
  if (!m) return;
  for (int r = 0; r < kElainryhmia; ++r) laskeRivi(r, *m);
  laskeSumma();
}

// Only the row that was left is calculated. The others enter the total as last shown, which is 0
// for rows not calculated since the kind was chosen.
void frmLantamaara::elainmaaraPoistui(int rivi) {
  const auto m = kausi();
  if (!m) return;
  if (lantataulukko()[size_t(rivi)].m3[size_t(laji_)] == 0) ui::beep();
  laskeRivi(rivi, *m);
  laskeSumma();
}

void frmLantamaara::kausiPoistui() {
  // The caption follows the typed text even when the season is then refused.
  paivitaSelite();
  laske();
}

}  // namespace ralvo
