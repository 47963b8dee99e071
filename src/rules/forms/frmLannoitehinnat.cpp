// SPDX-License-Identifier: MIT
#include "rules/forms/frmLannoitehinnat.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tLannoite.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "platform/ui/forms/Twips.h"
#include "rules/FertilizerPrices.h"

namespace ralvo {

// Runs the modal price list: MuutaHintoja measures the columns, makes one row for each catalogue
// entry from index 1 on and returns tulos_ when the dialog ends. A new price lives only in its
// row's text, and a 1 in the row's Qt::UserRole marks it as changed. gLannoitteet stays untouched
// until cmdOK_Click reads the row texts back and stores the prices found in them. The row text is
// therefore working storage as well as display, and its layout must stay readable to the functions
// that parse it.
frmLannoitehinnat::frmLannoitehinnat(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmLannoitehinnat"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmLannoitehinnat::luoOhjaimet() {
  lstOtsikko = uusiOtsikkolista(this, QStringLiteral("lstOtsikko"));
  lstLannoitteet = new QListWidget(this);
  lstLannoitteet->setObjectName(QStringLiteral("lstLannoitteet"));
  lstLannoitteet->installEventFilter(this);
  connect(lstLannoitteet, &QListWidget::currentRowChanged, this,
          [this] { lstLannoitteet_Click(); });
  connect(lstLannoitteet, &QListWidget::itemDoubleClicked, this,
          [this] { txtUusiHinta->setFocus(); });

  auto* ohje = new QLabel(QStringLiteral("Anna listasta valitun lannoitteen uusi hinta:"), this);
  ohje->setObjectName(QStringLiteral("lblEntHinta_0"));
  txtUusiHinta = new QLineEdit(this);
  txtUusiHinta->setObjectName(QStringLiteral("txtUusiHinta_0"));
  valitseTullessa(txtUusiHinta);
  ui::installKeyFilter(txtUusiHinta,
                       [](const ui::FieldState& k, int key) { return SalliDesimaaliluku(k, key); });
  // Enter applies the price and goes back to the list, so prices can be typed row after row from
  // the keyboard. A refused price keeps the focus in the field.
  connect(txtUusiHinta, &QLineEdit::returnPressed, this, [this] {
    if (paivitaHinta()) lstLannoitteet->setFocus();
  });
  cmdPaivita = uusiPainike(this, "cmdPaivita", QStringLiteral("Päivitä hinta"));
  connect(cmdPaivita, &QPushButton::clicked, this, [this] {
    if (!paivitaHinta()) txtUusiHinta->setFocus();
  });
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Tallenna"), Painikekuva::OK);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  // Enter belongs to the list and the price field, never to a button.
  for (QPushButton* p : {cmdPaivita, cmdOK, cmdPeruuta, cmdOhje}) p->setAutoDefault(false);

  auto* hinta = new QHBoxLayout;
  hinta->addWidget(ohje);
  hinta->addWidget(txtUusiHinta);
  hinta->addWidget(cmdPaivita);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdOK);
  painikkeet->addWidget(cmdPeruuta);
  painikkeet->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->setSpacing(2);
  asettelu->addWidget(lstOtsikko);
  asettelu->addWidget(lstLannoitteet, 1);
  asettelu->addLayout(hinta);
  asettelu->addLayout(painikkeet);
}

void frmLannoitehinnat::asetaSarakkeet() {
  // Measured on the list's font so the stops fit the texts drawn.
  const QFontMetrics m(lstLannoitteet->font());
  // Widths are measured in twips, the unit in which the column widths are handed to
  // AsetaSarakkeet.
  const auto twipseina = [this, &m](const QString& t) {
    return ui::pixelsToTwips(m.horizontalAdvance(t), ui::Axis::X, this);
  };
  double nimi = 0;
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i)
    nimi = std::max(nimi, twipseina(HintalistanNimi(gLannoitteet[i])));
  // The sample texts get 40 % of spare width and the longest name 10 %: a name of 2000 twips makes
  // a column of 2200.
  const int hinta = int(twipseina(QStringLiteral("22,222XXX")) * 1.4);
  const std::vector<int> leveydet{int(nimi * 1.1),
                                  int(twipseina(QStringLiteral("30.12.2000")) * 1.4), hinta, hinta};
  AsetaSarakkeet(lstOtsikko, leveydet);
  AsetaSarakkeet(lstLannoitteet, leveydet);
  // The sum goes back from twips to pixels, because setMinimumWidth takes pixels.
  const int leveys = qRound(ui::twipsToPixels(
      double(std::accumulate(leveydet.begin(), leveydet.end(), 0)), ui::Axis::X, this));
  setMinimumWidth(leveys + 60);
}

void frmLannoitehinnat::taytaLista() {
  lstOtsikko->addItem(QStringLiteral("Lannoitteet nimi\tpäivitetty\tvanha E/kg\tuusi E/kg"));
  // Signals are held back so that lstLannoitteet_Click does not run on a half-filled list.
  const QSignalBlocker esto(lstLannoitteet);
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
    auto* rivi = new QListWidgetItem(HintalistanRivi(gLannoitteet[i]), lstLannoitteet);
    // 0 means no new price yet; paivitaHinta turns it into 1.
    rivi->setData(Qt::UserRole, 0);
  }
}

int frmLannoitehinnat::MuutaHintoja(const QString& pLannoitetiedosto, const QString& pOtsikko) {
  // Index 0 is not listed, so a size of 1 is as empty as 0. The user gets a message and no dialog
  // is made.
  if (gLannoitteet.size() <= 1) {
    ui::information(QStringLiteral(
        "Lannoiteiden hintatiedot voidaan muuttaa suunnitelmasta käsin. Avaa valmis suunnitelma."));
    return 0;
  }
  frmLannoitehinnat d(Ohjelma::nykyinen());
  d.setWindowTitle(pOtsikko);
  d.tiedosto_ = pLannoitetiedosto;
  ui::setHourglass();
  d.asetaSarakkeet();
  d.taytaLista();
  d.resize(d.minimumWidth(), d.sizeHint().height() + 200);
  KeskitaLomake(&d);
  ui::restorePointer();
  d.exec();
  return d.tulos_;
}

void frmLannoitehinnat::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only a list without a current row gets its first row chosen, so showing the dialog again keeps
  // the user's choice.
  if (lstLannoitteet->count() > 0 && lstLannoitteet->currentRow() < 0) {
    {
      // The signal is blocked and the handler called by hand, so it runs once whether or not the
      // current row changes.
      const QSignalBlocker esto(lstLannoitteet);
      ValitseRivi(lstLannoitteet, 0);
    }
    lstLannoitteet_Click();
  }
}

bool frmLannoitehinnat::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (kohde == lstLannoitteet && enter) {
      txtUusiHinta->setFocus();
      // True ends the key press here, so neither the list nor the dialog handles Enter further.
      return true;
    }
  }
  return QDialog::eventFilter(kohde, e);
}

// Only a row already given a new price shows it in the field again. With an unchanged row, or
// none, the field is emptied.
void frmLannoitehinnat::lstLannoitteet_Click() {
  const QListWidgetItem* rivi = lstLannoitteet->currentItem();
  txtUusiHinta->setText(
      rivi && rivi->data(Qt::UserRole).toInt() == 1 ? UusiHintaRivilta(rivi->text()) : QString());
}

bool frmLannoitehinnat::paivitaHinta() {
  QListWidgetItem* rivi = lstLannoitteet->currentItem();
  const bool valittu = rivi && rivi->isSelected();
  // An ok result has to imply valittu, because rivi is dereferenced below without a test of its
  // own.
  const HinnanTarkistus t = TarkistaUusiHinta(txtUusiHinta->text(), valittu);
  // The checked text is written back on refusal too, and on success the same text goes into the
  // row.
  txtUusiHinta->setText(t.kentta);
  if (!t.ok()) {
    ui::messageBox(t.viesti, ui::Buttons::Ok, t.ikoni);
    return false;
  }
  rivi->setText(RiviUudellaHinnalla(rivi->text(), t.kentta));
  rivi->setData(Qt::UserRole, 1);
  rivi->setSelected(true);
  return true;
}

void frmLannoitehinnat::cmdOK_Click() {
  QStringList rivit;
  for (int i = 0; i < lstLannoitteet->count(); ++i) rivit << lstLannoitteet->item(i)->text();
  const UudetHinnat uudet = LaskeUudetHinnat(rivit);
  // An error in the rows stores nothing and leaves the dialog open for correction.
  if (!uudet.virhe.isEmpty()) {
    ui::warning(uudet.virhe);
    return;
  }
  if (uudet.maara > 0) {
    if (ui::question(QStringLiteral("Tallennetaanko") + text::str(uudet.maara) +
                         QStringLiteral(" lannoitteen uudet hinnat?"),
                     ui::Buttons::OkCancel) != ui::Ok)
      return;
    // The prices reach the catalogue in memory even when the write fails.
    AsetaUudetHinnat(gLannoitteet, rivit, QDate::currentDate());
    ui::HourglassGuard tiimalasi;
    if (TallennaLannoitteet(tiedosto_, gLannoitteet)) {
      tulos_ = -1;
    } else {
      ui::warning(QStringLiteral("Lannoitteen hintatietoja ei pystytty tallentamaan levylle."));
      // The dialog still closes as accepted after a failed write; only this 0 tells the caller
      // that the file was not written.
      tulos_ = 0;
    }
  } else if (ui::question(QStringLiteral("Lannoitteille ei ole annettu yhtään uutta hinta. "
                                         "Suljetaanko lomake ilman tallentamista?")) != ui::Yes) {
    return;
  }
  // Reached after a write, after a failed write and after a confirmed close without new prices, so
  // -1 here does not mean that prices were stored; tulos_ tells that.
  pubKumpiPainike = -1;
  accept();
}

}  // namespace ralvo
