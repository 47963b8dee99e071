// SPDX-License-Identifier: MIT
#include "inputs/forms/frmVarasto.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/frmLantamaara.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/ElidedCheckBox.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "rules/Varastot.h"
#include "rules/forms/frmVarastoikkuna.h"

namespace ralvo {

namespace {

// A dialog of check boxes, entries and remaining figures edits the opening stocks of either the
// manure types or the fertilizers, with Laji holding what differs. MuutaLantavarasto and
// MuutaLannoitevarasto both go through kysyVarastot, which counts the stocks, builds the dialog
// from the global catalogue and runs it. After acceptance the entries are written back to the
// catalogue and saved. Row n of the dialog is element n of the catalogue; both count from 1, and a
// hidden row 0 keeps the indexes equal. The mark below replaces a remaining figure once its entry
// is being edited.
const QString kKeskenMerkki = QStringLiteral(" ?  ");
constexpr int kRivinKorkeus = 285;  // twips
constexpr int kPainikeLeveys = 1215;
constexpr int kPainikeKorkeus = 375;

void sijoita(QWidget* w, int vasen, int yla, int leveys, int korkeus) {
  w->setGeometry(twipsToPx(vasen), twipsToPx(yla), twipsToPx(leveys), twipsToPx(korkeus));
}

}  // namespace

// The values follow the order of the fields in Laji. The limit 9999 also matters to
// MuutaLantavarasto, which stores the amounts in 16 bits.
frmVarasto::Laji frmVarasto::lantalaji() {
  return {QStringLiteral("Alussa, m3"),
          QStringLiteral("Jäljellä, m3"),
          9999,
          13,
          4200,
          2350,
          3250,
          true};
}

frmVarasto::Laji frmVarasto::lannoitelaji(int lannoitteita) {
  Laji l{QStringLiteral("Alussa, kg"),
         QStringLiteral("Jäljellä, kg"),
         300000,
         16,
         4200,
         2350,
         3250,
         false};
  // Three columns and more fit the screen only narrower.
  if (lannoitteita >= 33) {
    // 33 is the first count that does not fit two columns of 16. The 500 twips saved per column
    // come from the name (2350 to 2000), the entry's space (900 to 850) and the remaining figure's
    // space (950 to 850).
    l.sarakevali = 3700;
    l.kentta = 2000;
    l.jaljellaVasen = 2850;
  }
  return l;
}

frmVarasto::frmVarasto(const Laji& laji, const QStringList& nimet, const std::vector<int>& alussa,
                       const std::vector<int>& jaljella, QWidget* omistaja)
    : QDialog(omistaja), laji_(laji) {
  setObjectName(QStringLiteral("frmVarasto"));
  setWindowTitle(QStringLiteral("Varasto"));
  Label1_0 = new QLabel(laji.alussa, this);
  Label1_0->setObjectName(QStringLiteral("Label1_0"));
  Label1_1 = new QLabel(laji.jaljella, this);
  Label1_1->setObjectName(QStringLiteral("Label1_1"));
  // Over the first column's entries and remaining figures; a title wider
  // than its column in the screen's font takes two lines.
  for (QLabel* otsikko : {Label1_0, Label1_1}) {
    otsikko->setWordWrap(true);
    otsikko->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  }
  // The titles move with the fields below them. With the usual measures they start at 2520 and
  // 3436 twips, with the narrower ones at 2170 and 3036.
  sijoita(Label1_0, 2520 + laji.kentta - 2350, 50, 900, 480);
  sijoita(Label1_1, 3436 + laji.jaljellaVasen - 3250, 50, 900, 480);

  // The hidden row must come first: luoRivi appends to the vectors, and every later lookup expects
  // row n at index n.
  luoRivi(0, QString(), 0, 0);
  for (int n = 1; n <= int(nimet.size()); ++n)
    luoRivi(n, nimet[n - 1], alussa[std::size_t(n - 1)], jaljella[std::size_t(n - 1)]);

  // Division rounded up: 14 names in columns of 13 give (14 + 12) / 13 = 2 columns. Without names
  // the result would be 0, so at least one column is kept.
  const int sarakkeita = std::max(1, (int(nimet.size()) + laji.riveja - 1) / laji.riveja);
  const int riveja = std::clamp(int(nimet.size()), 1, laji.riveja);
  const int leveys =
      rivinPaikka((sarakkeita - 1) * laji.riveja + 1, laji.riveja, laji.sarakevali).vasen +
      laji.sarakevali - 84;
  // The buttons go below the longest column. Three names give 550 + 3 * 360 + 240 = 1870 twips, a
  // full manure column of 13 gives 5470.
  const int painikkeet = 550 + riveja * 360 + 240;

  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdHylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdArvioi = uusiPainike(this, "cmdArvioi", QStringLiteral("Arvioi"));
  const int keski = leveys / 2 - kPainikeLeveys / 2;
  sijoita(cmdHyvaksy, keski, painikkeet, kPainikeLeveys, kPainikeKorkeus);
  sijoita(cmdHylkaa, keski + kPainikeLeveys + 100, painikkeet, kPainikeLeveys, kPainikeKorkeus);
  sijoita(cmdArvioi, keski - 100 - kPainikeLeveys, painikkeet, kPainikeLeveys, kPainikeKorkeus);
  cmdArvioi->setVisible(laji.arvioi);
  // In a QDialog push buttons are auto-default, and Enter in an entry would press one of them.
  for (QPushButton* p : {cmdHyvaksy, cmdHylkaa, cmdArvioi}) p->setAutoDefault(false);
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] {
    // Set before accept(), because kysyVarastot judges the outcome by this value and not by the
    // result of exec().
    pubKumpiPainike = -1;
    accept();
  });
  connect(cmdHylkaa, &QPushButton::clicked, this, [this] {
    pubKumpiPainike = 0;
    reject();
  });
  connect(cmdArvioi, &QPushButton::clicked, this, [this] { cmdArvioi_Click(); });

  setFixedSize(twipsToPx(leveys), twipsToPx(painikkeet + kPainikeKorkeus + 360));
  annaOhjelmanKuvake(this);
}

// Defined here because the header only declares frmLantamaara, and the unique_ptr needs the
// complete type to delete it.
frmVarasto::~frmVarasto() = default;

void frmVarasto::luoRivi(int n, const QString& nimi, int alussa, int jaljella) {
  // Places are counted from 1, so the hidden row 0 borrows the place of row 1.
  const Rivipaikka p = rivinPaikka(std::max(n, 1), laji_.riveja, laji_.sarakevali);
  // A name longer than its column is drawn cut; the tip holds it whole.
  auto* laatikko = new ui::ElidedCheckBox(1, this);
  ui::setElidedText(laatikko, nimi);
  laatikko->setObjectName(QStringLiteral("chkLannoite_%1").arg(n));
  sijoita(laatikko, p.vasen, p.yla, laji_.kentta - 50, kRivinKorkeus);
  auto* kentta = new QLineEdit(QString::number(alussa), this);
  kentta->setObjectName(QStringLiteral("txtVarasto_%1").arg(n));
  sijoita(kentta, p.vasen + laji_.kentta, p.yla, laji_.jaljellaVasen - laji_.kentta - 100,
          kRivinKorkeus);
  // A stock used beyond its opening amount is shown as 0, not as a negative figure.
  auto* jaljelle = new QLabel(QString::number(std::max(jaljella, 0)), this);
  jaljelle->setObjectName(QStringLiteral("lblJaljella_%1").arg(n));
  sijoita(jaljelle, p.vasen + laji_.jaljellaVasen, p.yla + 60,
          laji_.sarakevali - laji_.jaljellaVasen - 100, kRivinKorkeus - 60);
  chkLannoite.push_back(laatikko);
  txtVarasto.push_back(kentta);
  lblJaljella.push_back(jaljelle);
  if (n == 0) {
    for (QWidget* w : std::initializer_list<QWidget*>{laatikko, kentta, jaljelle}) w->hide();
    return;
  }
  // A type without an opening stock starts unticked with its entry locked; the user ticks it to
  // type an amount.
  laatikko->setChecked(alussa > 0);
  kentta->setEnabled(alussa > 0);
  valitseTullessa(kentta);
  // The mark is set before the key is judged, so a refused key also replaces the remaining figure.
  ui::installKeyFilter(kentta, [this, jaljelle](const ui::FieldState& k, int key) {
    jaljelle->setText(kKeskenMerkki);
    return RajoitaKokonaisluku(k, 6, key, laji_.suurin);
  });
  connect(laatikko, &QCheckBox::clicked, this, [this, n] { chkLannoite_Click(n); });
}

// Unticking writes 0 into the entry, so hyvaksyttyMaara gives 0 for the row and the earlier amount
// is lost. Ticking again only unlocks the entry.
void frmVarasto::chkLannoite_Click(int n) {
  QLineEdit* kentta = txtVarasto[std::size_t(n)];
  if (chkLannoite[std::size_t(n)]->isChecked()) {
    kentta->setEnabled(true);
    if (isVisible()) kentta->setFocus();
  } else {
    kentta->setEnabled(false);
    kentta->setText(QStringLiteral("0"));
    lblJaljella[std::size_t(n)]->setText(QStringLiteral("0"));
  }
}

void frmVarasto::cmdArvioi_Click() {
  // Made on first use and kept for the next. The dialog is both its Qt parent and its owner by
  // unique_ptr; the member is destroyed before the base class deletes children, so it is deleted
  // once.
  if (!lantamaara_) lantamaara_ = std::make_unique<frmLantamaara>(this);
  frmLantamaara& arvio = *lantamaara_;
  // The estimate window is reused, so its earlier sum and result are cleared. Otherwise a
  // cancelled round could pass on the previous amount.
  arvio.txtSumma->clear();
  arvio.pubKumpiPainike = 0;
  arvio.pubLannanMaara = 0;
  arvio.exec();
  if (arvio.pubKumpiPainike != -1 || arvio.pubLannanMaara <= 0) return;
  const std::int32_t maara = arvio.pubLannanMaara;
  if (maara > laji_.suurin) {
    ui::information(QStringLiteral("Arvioitu lantamäärä on liian suuri. Luvun on oltava alle") +
                    QStringLiteral(" ") + QString::number(laji_.suurin));
    return;
  }
  // The estimate goes to the first ticked row whose entry is still zero, starting after the hidden
  // row. Amounts already given are not overwritten; when no row qualifies, the user is told the
  // figure instead.
  for (std::size_t n = 1; n < txtVarasto.size(); ++n) {
    if (chkLannoite[n]->isChecked() && text::val(txtVarasto[n]->text()) == 0) {
      txtVarasto[n]->setText(QString::number(maara));
      return;
    }
  }
  ui::information(
      QStringLiteral("Ohjelma ei osaa sijoittaa lannan määrää oikeaan kenttään. Tee se käsin.") +
      QStringLiteral("\n\nArvioitu määrä on ") + QString::number(maara) + QStringLiteral(" m3"));
}

int frmVarasto::hyvaksyttyMaara(int n) const {
  const double v = text::val(txtVarasto[std::size_t(n)]->text());
  return v > 0 ? text::clng(v) : 0;
}

std::unique_ptr<frmVarasto> frmVarasto::kysyVarastot(
    const std::function<std::unique_ptr<frmVarasto>()>& luo) {
  std::unique_ptr<frmVarasto> d;
  {
    // The block ends the hourglass before exec(), while counting the stocks and building the
    // dialog still happen under it.
    ui::HourglassGuard tiimalasi;
    d = luo();
    KeskitaLomake(d.get());
  }
  // The normal pointer over the dialog, also when the caller set the hourglass.
  ui::restorePointer();
  // Closing the window with Esc runs neither button's handler, so this 0 makes it count as
  // cancelled.
  d->pubKumpiPainike = 0;
  d->exec();
  if (d->pubKumpiPainike != -1) d.reset();
  return d;
}

void frmVarasto::MuutaLantavarasto(QString& polkunimi) {
  const auto d = kysyVarastot([] {
    // The stocks are counted before varastoM3 is read for the remaining column.
    LaskeLantaVarastot();
    QStringList nimet;
    std::vector<int> alussa, jaljella;
    for (std::size_t i = 1; i < gLantalajit.size(); ++i) {
      nimet << gLantalajit[i].nimi;
      alussa.push_back(gLantalajit[i].aloitusvarastoM3);
      jaljella.push_back(gLantalajit[i].varastoM3);
    }
    return std::make_unique<frmVarasto>(lantalaji(), nimet, alussa, jaljella, Ohjelma::nykyinen());
  });
  if (!d) return;
  ui::HourglassGuard tiimalasi;
  for (std::size_t i = 1; i < gLantalajit.size() && i < d->txtVarasto.size(); ++i) {
    // The cast fits because entries and estimates are held to 9999. A limit above 32767 in
    // lantalaji would need a wider type here.
    const auto m3 = std::int16_t(d->hyvaksyttyMaara(int(i)));
    // The accepted amount replaces both the opening and the remaining stock. PaivitaVarastot and
    // the saving come after all rows are set.
    gLantalajit[i].aloitusvarastoM3 = gLantalajit[i].varastoM3 = m3;
  }
  PaivitaVarastot();
  TallennaLantalajit(polkunimi);
}

void frmVarasto::MuutaLannoitevarasto(QString& polkunimi) {
  const auto d = kysyVarastot([] {
    LaskeLannoiteVarastot();
    QStringList nimet;
    std::vector<int> alussa, jaljella;
    for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
      const tLannoite& l = gLannoitteet[i];
      nimet << l.nimi.trimmed() + u' ' + l.NPK.trimmed();
      // Only the whole part is shown, so an opening stock of 12.5 appears as 12, and accepting the
      // dialog stores 12.
      alussa.push_back(int(text::intPart(l.aloitusvarasto)));
      jaljella.push_back(int(text::intPart(l.varasto)));
    }
    return std::make_unique<frmVarasto>(lannoitelaji(int(nimet.size())), nimet, alussa, jaljella,
                                        Ohjelma::nykyinen());
  });
  if (!d) return;
  ui::HourglassGuard tiimalasi;
  for (std::size_t i = 1; i < gLannoitteet.size() && i < d->txtVarasto.size(); ++i)
    gLannoitteet[i].aloitusvarasto = gLannoitteet[i].varasto = float(d->hyvaksyttyMaara(int(i)));
  PaivitaVarastot();
  // The catalogue in memory already holds the new stocks at this point; a failed save is reported
  // but does not restore the old ones.
  if (!TallennaLannoitteet(polkunimi, gLannoitteet)) NaytaLevyvirhe();
}

}  // namespace ralvo
