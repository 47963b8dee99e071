// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/frmAsetaN.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "planwindow/PlanningFlags.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {

namespace {

// Edits the nine nitrogen values of each variety of one crop at a time. Picking a crop button
// reads its rows into rivit_, which runs parallel to lstLajike: list row i shows rivit_[i], so a
// change to one needs the same change to the other. selaustila switches between browsing and
// editing, and lisataan_ tells whether the fields hold a new row or the current one. Accepting and
// deleting write to the database first and touch rivit_ and the list after, so a write that throws
// Error leaves both as they were.
void lajikeNLevyvirhe() {
  ui::warning(QStringLiteral("Levyvirhe. Tietuetta ei pystytä tallentamaan"));
}

// The grid's row and column captions around nine cells.
void lajikeNRuudukko(QGridLayout* g, QWidget* vanhempi, const std::array<QWidget*, 9>& solut) {
  const char* sarakkeet[] = {"E-S", "K-S", "P-S"};
  const char* rivit[] = {"Savimaat", "Karkeat kivennäis-\nmaat", "Eloperäiset maat"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(QLatin1String(sarakkeet[i]), vanhempi), 0, i + 1, Qt::AlignCenter);
    // The row captions contain "ä" and are decoded as UTF-8; read as Latin-1 they would show two
    // wrong characters for it.
    g->addWidget(new QLabel(QString::fromUtf8(rivit[i]), vanhempi), i + 1, 0);
  }
  // Row 0 and column 0 belong to the captions, hence the + 1: cell 5 goes to row 5 / 3 + 1 = 2 and
  // column 5 % 3 + 1 = 3, coarse mineral soil in P-S.
  for (int s = 0; s < kLajikeNSoluja; ++s) g->addWidget(solut[size_t(s)], s / 3 + 1, s % 3 + 1);
}

}  // namespace

frmAsetaN::frmAsetaN(const QString& kanta, QWidget* omistaja) : QDialog(omistaja), kanta_(kanta) {
  setObjectName(QStringLiteral("frmAsetaN"));
  setWindowTitle(QStringLiteral("Lajikkeiden typentarve"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // The order matters: selaustila(true) enables cmdPoista and cmdUusi, and the next lines turn
  // them off again because no crop is chosen yet. optLaji_Click opens them.
  selaustila(true);
  for (QPushButton* p : {cmdUusi, cmdPoista, cmdHylkaa, cmdHyvaksy}) p->setEnabled(false);
  fraMuokkaus->setEnabled(false);
}

void frmAsetaN::luoOhjaimet() {
  auto* lajit = new QGroupBox(this);
  auto* l = new QGridLayout(lajit);
  for (int i = 0; i < 9; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(kLajikeNKasvit[size_t(i)]), lajit);
    o->setObjectName(QStringLiteral("optLaji_%1").arg(i));
    optLaji[size_t(i)] = o;
    l->addWidget(o, i / 3, i % 3);
    // A change of crop toggles two buttons, the old one off and the new one on; the test makes
    // that a single load.
    connect(o, &QRadioButton::toggled, this, [this, i](bool paalla) {
      if (paalla) optLaji_Click(i);
    });
  }
  lblKasvilaji = new QLabel(QStringLiteral("Valitse laji valintanapilla"), this);
  lblKasvilaji->setObjectName(QStringLiteral("lblKasvilaji"));
  lstLajike = new QListWidget(this);
  lstLajike->setObjectName(QStringLiteral("lstLajike"));
  lstLajike->setMinimumSize(twipsToPx(2400), twipsToPx(2400));
  lstLajike->installEventFilter(this);
  // The signal also comes from setCurrentRow in code, which is how the other methods get a row
  // shown. Where that is unwanted they block the list's signals.
  connect(lstLajike, &QListWidget::currentRowChanged, this, [this] { lstLajike_Click(); });

  fraMuokkaus = new QGroupBox(this);
  fraMuokkaus->setObjectName(QStringLiteral("fraMuokkaus"));
  txtNimi = new QLineEdit(fraMuokkaus);
  txtNimi->setObjectName(QStringLiteral("txtNimi"));
  ui::installKeyFilter(txtNimi, [](const ui::FieldState& f, int key) {
    // Key 8 is backspace. A selection lets the key through because typing replaces the selected
    // text: with 20 characters and nothing selected a letter brings the message and 0, with some
    // of them selected it passes.
    if (key != 8 && !f.hasSelection() && f.text.size() >= 20) {
      ui::messageBox(QStringLiteral("Nimessä sallitaan vain 20 merkkiä"));
      return 0;
    }
    return key;
  });
  // The same nine fields again as plain widgets, since an array of QLineEdit pointers does not
  // convert to the array type lajikeNRuudukko takes.
  std::array<QWidget*, 9> solut{};
  for (int i = 0; i < kLajikeNSoluja; ++i) {
    auto* e = new QLineEdit(fraMuokkaus);
    e->setObjectName(QStringLiteral("txtSuositus_%1").arg(i));
    ui::installKeyFilter(
        e, [](const ui::FieldState& f, int key) { return RajoitaKokonaisluku(f, 3, key, 200); });
    valitseTullessa(e);
    txtSuositus[size_t(i)] = e;
    solut[size_t(i)] = e;
  }
  valitseTullessa(txtNimi);
  // A change the user makes starts editing; values shown by code do not.
  for (QLineEdit* e : fraMuokkaus->findChildren<QLineEdit*>())
    connect(e, &QLineEdit::textEdited, this, [this] { selaustila(false); });

  OK = uusiPainike(this, "OK", QStringLiteral("Valmis"), Painikekuva::OK);
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  cmdUusi = uusiPainike(this, "cmdUusi", QStringLiteral("Lisää"));
  // Accept and reject are children of fraMuokkaus, so they stay disabled while the group is,
  // whatever selaustila sets on them.
  cmdHylkaa = uusiPainike(fraMuokkaus, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdHyvaksy = uusiPainike(fraMuokkaus, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // Push buttons in a QDialog are auto-default, so Enter in a text field would otherwise click one
  // of them.
  for (QPushButton* p : {OK, cmdPoista, cmdUusi, cmdHylkaa, cmdHyvaksy, cmdOhje})
    p->setAutoDefault(false);
  connect(OK, &QPushButton::clicked, this, [this] {
    gLomakeHyvaksytty = -1;
    accept();
  });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(cmdUusi, &QPushButton::clicked, this, [this] { cmdUusi_Click(); });
  connect(cmdHylkaa, &QPushButton::clicked, this, [this] { cmdHylkaa_Click(); });
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* m = new QVBoxLayout(fraMuokkaus);
  auto* nimi = new QHBoxLayout;
  nimi->addWidget(new QLabel(QStringLiteral("Lajike"), fraMuokkaus));
  nimi->addWidget(txtNimi);
  m->addLayout(nimi);
  auto* ruudukko = new QGridLayout;
  lajikeNRuudukko(ruudukko, fraMuokkaus, solut);
  m->addLayout(ruudukko);
  auto* mp = new QHBoxLayout;
  mp->addStretch();
  mp->addWidget(cmdHyvaksy);
  mp->addWidget(cmdHylkaa);
  m->addLayout(mp);

  auto* vasen = new QVBoxLayout;
  vasen->addWidget(lblKasvilaji);
  vasen->addWidget(lstLajike);
  auto* lp = new QHBoxLayout;
  lp->addWidget(cmdUusi);
  lp->addWidget(cmdPoista);
  vasen->addLayout(lp);
  auto* keski = new QHBoxLayout;
  keski->addLayout(vasen);
  keski->addWidget(fraMuokkaus);
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  alaosa->addWidget(OK);
  alaosa->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lajit);
  asettelu->addLayout(keski);
  asettelu->addLayout(alaosa);
}

void frmAsetaN::NaytaLajikkeidenTypentarve(const QString& kanta, QWidget* omistaja) {
  std::unique_ptr<frmAsetaN> lomake;
  {
    // The guard's block ends before exec(), so it does not last through the modal loop; lomake is
    // declared outside because it must outlive the block.
    ui::HourglassGuard tiimalasi;
    lomake = std::make_unique<frmAsetaN>(kanta, omistaja);
    lomake->adjustSize();
    KeskitaLomake(lomake.get());
  }
  lomake->exec();
}

// The two sets of controls are opposites. With the list and crop buttons off during editing, typed
// changes can't be lost by moving to another row or crop.
void frmAsetaN::selaustila(bool selaus) {
  for (QWidget* w : std::initializer_list<QWidget*>{lstLajike, OK, cmdPoista, cmdUusi})
    w->setEnabled(selaus);
  for (QRadioButton* o : optLaji) o->setEnabled(selaus);
  cmdHylkaa->setEnabled(!selaus);
  cmdHyvaksy->setEnabled(!selaus);
}

void frmAsetaN::naytaRivi(const LajikeNRivi& rivi) {
  txtNimi->setText(rivi.Nimi);
  for (int i = 0; i < kLajikeNSoluja; ++i)
    txtSuositus[size_t(i)]->setText(QString::number(rivi.arvot[size_t(i)]));
}

void frmAsetaN::optLaji_Click(int i) {
  koodi_ = lajikeNKasvikoodi(i);
  {
    // Emptying the list must not call lstLajike_Click while rivit_ still holds the previous crop's
    // rows.
    const QSignalBlocker esto(lstLajike);
    lstLajike->clear();
  }
  lblKasvilaji->setText(koodi_);
  try {
    ui::HourglassGuard tiimalasi;
    rivit_ = lueLajikeNRivit(kanta_, koodi_);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lajiketiedoston lukeminen levyltä"), e);
    rivit_.clear();
    {
      const QSignalBlocker esto(optLaji[size_t(i)]);
      // Qt ignores unchecking the checked button of an exclusive group, so exclusivity is lifted
      // for the call. Once unchecked, the same crop can be clicked again to retry the read; a
      // button left checked would send no toggled signal.
      optLaji[size_t(i)]->setAutoExclusive(false);
      optLaji[size_t(i)]->setChecked(false);
      optLaji[size_t(i)]->setAutoExclusive(true);
    }
    for (QPushButton* p : {cmdPoista, cmdHylkaa, cmdHyvaksy, cmdUusi}) p->setEnabled(false);
    fraMuokkaus->setEnabled(false);
    OK->setFocus();
    return;
  }
  {
    const QSignalBlocker esto(lstLajike);
    for (const LajikeNRivi& r : rivit_) lstLajike->addItem(r.Nimi);
  }
  fraMuokkaus->setEnabled(true);
  if (!rivit_.empty()) {
    selaustila(true);
    // currentRowChanged is sent only on a real change, so going through -1 makes sure that row 0
    // is shown.
    lstLajike->setCurrentRow(-1);
    lstLajike->setCurrentRow(0);
    return;
  }
  for (QPushButton* p : {cmdPoista, cmdHylkaa, cmdHyvaksy}) p->setEnabled(false);
  // A crop with no varieties opens straight on a blank new row; the call turns accept and reject
  // back on and leaves delete off.
  cmdUusi_Click();
}

void frmAsetaN::lstLajike_Click() {
  const int r = lstLajike->currentRow();
  // Row -1 arrives when the selection is cleared, as optLaji_Click does before choosing row 0.
  if (r < 0 || r >= int(rivit_.size())) return;
  selaustila(true);
  naytaRivi(rivit_[size_t(r)]);
  lisataan_ = false;
}

void frmAsetaN::cmdUusi_Click() {
  // The list's current row is left alone, so cmdHylkaa_Click can bring its values back.
  lisataan_ = true;
  txtNimi->clear();
  for (QLineEdit* e : txtSuositus) e->clear();
  selaustila(false);
  txtNimi->setFocus();
}

QStringList frmAsetaN::listanNimet() const {
  QStringList n;
  for (int i = 0; i < lstLajike->count(); ++i) n << lstLajike->item(i)->text();
  return n;
}

void frmAsetaN::cmdHyvaksy_Click() {
  const int valittu = lstLajike->currentRow();
  // The names are in list order, so valittu points at the edited row's own name among them; a new
  // row is not in the list and passes -1.
  if (const auto viesti =
          tarkistaLajikeNNimi(txtNimi->text(), listanNimet(), lisataan_ ? -1 : valittu)) {
    ui::warning(*viesti);
    txtNimi->setFocus();
    return;
  }
  std::array<QString, kLajikeNSoluja> arvot;
  for (int i = 0; i < kLajikeNSoluja; ++i) arvot[size_t(i)] = txtSuositus[size_t(i)]->text();
  if (const auto kohde = tarkistaLajikeNArvot(arvot)) {
    txtSuositus[size_t(*kohde)]->setFocus();
    return;
  }
  // The fields take back the array after the check, so what is shown is what gets saved.
  for (int i = 0; i < kLajikeNSoluja; ++i) txtSuositus[size_t(i)]->setText(arvot[size_t(i)]);
  // An existing row starts from its copy in rivit_ to keep what the form does not show, such as
  // Index and kirjanmerkki.
  LajikeNRivi rivi = lisataan_ || valittu < 0 ? LajikeNRivi() : rivit_[size_t(valittu)];
  txtNimi->setText(txtNimi->text().trimmed());
  rivi.Nimi = txtNimi->text();
  for (int i = 0; i < kLajikeNSoluja; ++i)
    rivi.arvot[size_t(i)] = std::int16_t(arvot[size_t(i)].trimmed().toInt());
  try {
    if (lisataan_) {
      // The count is taken before the item is added and so equals the new row's zero-based
      // position: after four varieties, Index is 4.
      rivi.Index = std::int16_t(lstLajike->count());
      lisaaLajikeNRivi(kanta_, koodi_, rivi);
      rivit_.push_back(rivi);
      {
        const QSignalBlocker esto(lstLajike);
        lstLajike->addItem(rivi.Nimi);
      }
      lisataan_ = false;
      // This runs lstLajike_Click, which shows the row from rivit_; the row must already be there
      // or the range check would return early.
      lstLajike->setCurrentRow(lstLajike->count() - 1);
    } else {
      muutaLajikeNRivi(kanta_, rivi);
      rivit_[size_t(valittu)] = rivi;
      lstLajike->item(valittu)->setText(rivi.Nimi);
    }
  } catch (const Error&) {
    // Editing goes on with lisataan_ unchanged, so the user can accept again or reject.
    lajikeNLevyvirhe();
    txtNimi->setFocus();
    return;
  }
  lstLajike->setFocus();
  selaustila(true);
}

void frmAsetaN::cmdHylkaa_Click() {
  selaustila(true);
  // A new row is dropped unwritten.
  lisataan_ = false;
  const int r = lstLajike->currentRow();
  if (r >= 0 && r < int(rivit_.size())) naytaRivi(rivit_[size_t(r)]);
}

void frmAsetaN::cmdPoista_Click() {
  const int n = lstLajike->count();
  // An empty list can get here: rejecting the first new row of a crop enables cmdPoista through
  // selaustila(true).
  if (n == 0) return;
  if (n == 1) {
    ui::information(QStringLiteral("Viimeistä lajiketta ei voida poistaa"));
    return;
  }
  const int r = lstLajike->currentRow();
  if (r < 0) return;
  if (!ui::askYes(QStringLiteral("Haluatko poistaa lajikkeen ") + lstLajike->item(r)->text()))
    return;
  try {
    poistaLajikeNRivi(kanta_, koodi_, rivit_[size_t(r)].kirjanmerkki);
    rivit_.erase(rivit_.begin() + r);
    // Index follows the position: with row 1 of four erased, the old 2 and 3 become 1 and 2.
    for (size_t i = 0; i < rivit_.size(); ++i) rivit_[i].Index = std::int16_t(i);
    {
      // takeItem moves the current row, which would call lstLajike_Click midway. It also hands
      // over ownership, hence the delete. The final -1 makes the later setCurrentRow a change even
      // when the row number is the same, so the deleted variety's values leave the fields.
      const QSignalBlocker esto(lstLajike);
      delete lstLajike->takeItem(r);
      lstLajike->setCurrentRow(-1);
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Poista lajike"), e);
    return;
  }
  if (lstLajike->count() == 0) {
    cmdPoista->setEnabled(false);
    cmdUusi_Click();
    return;
  }
  lstLajike->setCurrentRow(r > 0 ? r - 1 : 0);
}

bool frmAsetaN::eventFilter(QObject* kohde, QEvent* e) {
  if (kohde == lstLajike && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    // The keys follow the buttons' state, so Insert does nothing before a crop has been loaded.
    if (k == Qt::Key_Insert && cmdUusi->isEnabled()) {
      cmdUusi_Click();
      return true;
    }
    if (k == Qt::Key_Delete && cmdPoista->isEnabled()) {
      cmdPoista_Click();
      return true;
    }
  }
  return QDialog::eventFilter(kohde, e);
}

}  // namespace ralvo
