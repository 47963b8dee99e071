// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/Lajikkeet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "cropforms/companions/Lajikkeet.h"
#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {

namespace {

// Runs the modal register of seed varieties. The list mirrors gLajikkeet, with each item carrying
// its index there; selecting a row copies that variety into the boxes, and saving appends the
// boxes as a new variety instead of overwriting the selected one. Adding and removing go through
// lisaaLajike and poistaLajike, which store at once, after which the list is rebuilt because the
// indexes may have moved. Successful changes set muuttunut_, which decides whether closing writes
// the variety file and is what the caller gets back.
constexpr int kLajikkeenNimi = 40;

QLineEdit* lajikekentta(QWidget* vanhempi, const char* nimi) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(QLatin1String(nimi));
  valitseTullessa(e);
  return e;
}

}  // namespace

Lajikkeet::Lajikkeet(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("Lajikkeet"));
  setWindowTitle(QStringLiteral("Lajikkeet"));
  ui::HourglassGuard tiimalasi;
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  taytaLista();
  ValitseVainRivi(lstLajikkeet, 0);
  // Called directly so that the boxes and cmdPoista match row 0 whether or not the selection
  // raised a signal.
  lstLajikkeet_Click();
  // Needed because textChanged is not emitted when an empty box is set to empty text, so the
  // connected handler would leave the button in its initial enabled state.
  cmdLisaa->setEnabled(false);
  adjustSize();
  KeskitaLomake(this);
}

void Lajikkeet::luoOhjaimet() {
  auto* uusi = new QGroupBox(QStringLiteral("Uusi lajike"), this);
  txtUusiLajike = lajikekentta(uusi, "txtUusiLajike");
  txtKylvotiheys = lajikekentta(uusi, "txtKylvotiheys");
  txtTsp = lajikekentta(uusi, "txtTsp");
  txtItavyys = lajikekentta(uusi, "txtItavyys");
  txtKgHa = lajikekentta(uusi, "txtKgHa");
  txtVuosi = lajikekentta(uusi, "txtVuosi");
  ui::installKeyFilter(txtUusiLajike, [](const ui::FieldState& f, int key) {
    // Backspace (8) and typing over a selection are let through even at 40 characters, since
    // otherwise a full box could not be corrected from the keyboard.
    if (key != 8 && !f.hasSelection() && f.text.size() >= kLajikkeenNimi) {
      ui::beep();
      ui::warning(QStringLiteral("Kentässä sallitaan vain 40 merkkiä"));
      return 0;
    }
    return key;
  });
  ui::installKeyFilter(txtVuosi, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 4, key, 2100);
  });
  ui::installKeyFilter(txtKylvotiheys, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 4, key, 90000);
  });
  ui::installKeyFilter(txtTsp, [](const ui::FieldState& f, int key) {
    return RajoitaDesimaaliluku(f, 3, key, 400);
  });
  ui::installKeyFilter(txtItavyys, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 3, key, 100);
  });
  // One decimal point at most, as every decimal box.
  ui::installKeyFilter(txtKgHa,
                       [](const ui::FieldState& f, int key) { return SalliDesimaaliluku(f, key); });

  lstLajikkeet = new QListWidget(this);
  lstLajikkeet->setObjectName(QStringLiteral("lstLajikkeet"));
  lstLajikkeet->setMinimumSize(twipsToPx(3600), twipsToPx(3000));
  cmdLaske = uusiPainike(uusi, "cmdLaske", QStringLiteral("Laske"));
  cmdLisaa = uusiPainike(this, "cmdLisaa", QStringLiteral("Tallenna"));
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Valmis"), Painikekuva::OK);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  for (int i = 0; i < 3; ++i) {
    imgHelp[size_t(i)] = new QPushButton(QStringLiteral("?"), uusi);
    imgHelp[size_t(i)]->setObjectName(QStringLiteral("imgHelp_%1").arg(i));
    imgHelp[size_t(i)]->setFlat(true);
    imgHelp[size_t(i)]->setAutoDefault(false);
  }
  // Push buttons in a QDialog are auto-default, so without this Enter in a box would click one of
  // them.
  for (QPushButton* p : {cmdLaske, cmdLisaa, cmdPoista, Peruuta, cmdOhje}) p->setAutoDefault(false);

  connect(lstLajikkeet, &QListWidget::currentRowChanged, this, [this] { lstLajikkeet_Click(); });
  // Also runs when a row selection fills the name box, so picking a variety enables saving and the
  // blank first row disables it.
  connect(txtUusiLajike, &QLineEdit::textChanged, this,
          [this](const QString& t) { cmdLisaa->setEnabled(!t.trimmed().isEmpty()); });
  connect(cmdLaske, &QPushButton::clicked, this, [this] { cmdLaske_Click(); });
  connect(cmdLisaa, &QPushButton::clicked, this, [this] { cmdLisaa_Click(); });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] { Peruuta_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  // Same order as imgHelp: density, thousand-seed weight, germination, as the grid rows below
  // place them. Each number is copied into its lambda because this array is gone when the button
  // is clicked.
  const int ohjeet[] = {3930, 3910, 3920};
  for (int i = 0; i < 3; ++i)
    connect(imgHelp[size_t(i)], &QPushButton::clicked, this, [this, k = ohjeet[i]] {
      ui::HourglassGuard tiimalasi;
      NaytaOhje(this, k);
    });

  auto* g = new QGridLayout(uusi);
  g->addWidget(txtUusiLajike, 0, 0, 1, 3);
  // A null ohje leaves the third column free; row 4 uses that space for cmdLaske.
  const auto rivi = [&](int r, const char* teksti, QLineEdit* e, QPushButton* ohje) {
    g->addWidget(new QLabel(QString::fromUtf8(teksti), uusi), r, 0);
    g->addWidget(e, r, 1);
    if (ohje) g->addWidget(ohje, r, 2);
  };
  rivi(1, "Kylvötiheys, kpl/m2:", txtKylvotiheys, imgHelp[0]);
  rivi(2, "1000 sp, grammaa:", txtTsp, imgHelp[1]);
  rivi(3, "Itävyys %:", txtItavyys, imgHelp[2]);
  rivi(4, "Kylvömäärä kg/ha:", txtKgHa, nullptr);
  g->addWidget(cmdLaske, 4, 2);
  rivi(5, "Minkä vuoden siementä:", txtVuosi, nullptr);

  auto* entiset = new QGroupBox(QStringLiteral("Entiset lajikkeet"), this);
  auto* e = new QVBoxLayout(entiset);
  e->addWidget(lstLajikkeet);
  auto* ylaosa = new QHBoxLayout;
  ylaosa->addWidget(entiset);
  ylaosa->addWidget(uusi);
  auto* alaosa = new QHBoxLayout;
  for (QPushButton* p : {cmdLisaa, cmdPoista}) alaosa->addWidget(p);
  alaosa->addStretch();
  alaosa->addWidget(Peruuta);
  alaosa->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ylaosa);
  asettelu->addLayout(alaosa);
}

// exec() blocks until the window closes, so muuttunut_ is final when it is read: 0 for no change,
// -1 after a successful store or removal.
std::int16_t Lajikkeet::PaivitaLajikelista(QWidget* omistaja) {
  Lajikkeet lomake(omistaja);
  lomake.muuttunut_ = 0;
  lomake.exec();
  return lomake.muuttunut_;
}

void Lajikkeet::taytaLista() {
  // Keeps clear() and the refill from running lstLajikkeet_Click on a half-built list. Callers
  // must therefore set the selection themselves afterwards.
  const QSignalBlocker esto(lstLajikkeet);
  lstLajikkeet->clear();
  for (size_t i = 0; i < gLajikkeet.size(); ++i) {
    auto* item = new QListWidgetItem(gLajikkeet[i].fdtxtLajike.str(), lstLajikkeet);
    item->setData(Qt::UserRole, int(i));
  }
}

void Lajikkeet::lstLajikkeet_Click() {
  const int r = lstLajikkeet->currentRow();
  // With no current row the boxes are left as they are.
  if (r < 0) return;
  const int i = lstLajikkeet->item(r)->data(Qt::UserRole).toInt();
  cmdPoista->setEnabled(r != 0);
  LajikkeenKentat k;
  // Row 0 keeps k empty, so selecting it clears the boxes for a new variety, and it can't be
  // removed.
  if (r != 0 && i < int(gLajikkeet.size())) k = lajikkeenKentat(gLajikkeet[size_t(i)]);
  txtUusiLajike->setText(k.nimi);
  txtKylvotiheys->setText(k.tiheys);
  txtTsp->setText(k.tsp);
  txtItavyys->setText(k.itavyys);
  txtKgHa->setText(k.kgHa);
  txtVuosi->setText(k.vuosi);
}

void Lajikkeet::cmdLaske_Click() {
  // Stays 0 when a figure is missing, so 0 is written to txtKgHa after the message. With 500, 40
  // and 95 the rate is 500 x 40 / 95 = 210.5, shown as 210.
  double maara = 0;
  if (const auto m =
          laskeKylvomaara(LukuarvoTekstista(txtKylvotiheys->text()),
                          LukuarvoTekstista(txtTsp->text()), LukuarvoTekstista(txtItavyys->text())))
    maara = *m;
  else
    ui::information(QStringLiteral("Anna kylvötiheys, tsp ja itävyys"));
  txtKgHa->setText(text::cstr(pyoristaKylvomaara(maara)));
}

void Lajikkeet::cmdLisaa_Click() {
  if (txtUusiLajike->text().trimmed().isEmpty()) {
    ui::warning(QStringLiteral("Uuden lajikkeen nimeä ei ole annettu."));
    return;
  }
  const tLajike uusi =
      lajikeKentista({txtUusiLajike->text(), txtKylvotiheys->text(), txtTsp->text(),
                      txtItavyys->text(), txtKgHa->text(), txtVuosi->text()});
  // A failed store is taken back: the catalogue in memory stays as on disk.
  if (!lisaaLajike(gLajikkeet, uusi, [] { return TallennaLajikkeet(); })) return;
  taytaLista();
  if (lstLajikkeet->count() > 0) {
    // The new variety was appended, so it is the last row; the handler then reloads the boxes from
    // the stored element, showing the values as they were converted.
    ValitseVainRivi(lstLajikkeet, lstLajikkeet->count() - 1);
    lstLajikkeet_Click();
  }
  // Reached only after a successful store, so a failed one doesn't count as a change.
  muuttunut_ = -1;
}

void Lajikkeet::cmdPoista_Click() {
  const int r = lstLajikkeet->currentRow();
  // Covers both no selection (-1), as after a removal, and the first row, which is not removable.
  if (r <= 0) {
    ui::information(QStringLiteral("Poistettavaa lajiketta ei ole valittu listasta."));
    lstLajikkeet->setFocus();
    return;
  }
  // Trailing spaces are cut so that the closing quote in the question follows the name directly.
  QString nimi = lstLajikkeet->item(r)->text();
  while (nimi.endsWith(u' ')) nimi.chop(1);
  if (!ui::askYes(QStringLiteral("Haluatko poistaa lajikkeen '") + nimi + QStringLiteral("'.")))
    return;
  if (!poistaLajike(gLajikkeet, lstLajikkeet->item(r)->data(Qt::UserRole).toInt(),
                    [] { return TallennaLajikkeet(); }))
    return;
  taytaLista();
  // Nothing is selected after a removal, and the boxes keep the removed variety's values, so it
  // can still be saved again as a new one.
  lstLajikkeet->setCurrentRow(-1);
  muuttunut_ = -1;
}

void Lajikkeet::Peruuta_Click() {
  if (muuttunut_ != 0) TallennaLajiketiedosto(gOhjelmanAsetukset.sLajiketiedosto);
  gLomakeHyvaksytty = -1;
  // Must be accept(): reject() is overridden to call this method, so calling it here would recurse
  // without end.
  accept();
}

// Qt routes Escape here as well as the close box, so neither way out skips writing the variety
// file after a change.
void Lajikkeet::reject() {
  Peruuta_Click();
}

}  // namespace ralvo
