// SPDX-License-Identifier: MIT
#include "records/forms/frmTilanKeskisato.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "records/Satomerkinnat.h"

namespace ralvo {
namespace {

// The crop of a plan-list row, lower case; none for an unplanned parcel.
std::optional<QString> tilanRivinKasvi(const QString& rivi) {
  // Only a row with a bracket is handed on to the split, so a parcel without one drops out of both
  // the crop list and the key search.
  if (!rivi.contains(u'[')) return std::nullopt;
  QString nimi, ala, kasvi;
  if (!erotteleRivi(rivi, nimi, ala, kasvi)) return std::nullopt;
  return kasvi;
}

// Keys typed into the field go through SalliNumerot. A length of 0 leaves Qt's own limit in force,
// as for the harvest number and the total yield; the average is held to 6 characters.
QLineEdit* numerolaatikko(QWidget* vanhempi, const char* nimi, int pituus) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(QLatin1String(nimi));
  if (pituus > 0) e->setMaxLength(pituus);
  ui::installKeyFilter(e, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  return e;
}

}  // namespace

// Collects the crops from the rows of the open plan window into a dialog on the stack and runs it
// modally. Without a plan window the list stays empty, the user is told so, and the dialog still
// opens.
void frmTilanKeskisato::AsetaKeskisato(QWidget* omistaja) {
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  frmTilanKeskisato f(omistaja ? omistaja : ikkuna);
  if (ikkuna) {
    const QListWidget* lista = ikkuna->lista();
    for (int i = 0; i < lista->count(); ++i) {
      // The exact, case-sensitive search lets a crop in once, at the place of its first row: rows
      // with ohra, kaura, ohra give ohra, kaura.
      const auto kasvi = tilanRivinKasvi(lista->item(i)->text());
      if (kasvi &&
          f.lstKasvilajit->findItems(*kasvi, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        f.lstKasvilajit->addItem(*kasvi);
    }
  }
  if (f.lstKasvilajit->count() > 0)
    f.lstKasvilajit->setCurrentRow(0);
  else
    ui::information(QStringLiteral("Suunniteltuja lohkoja ei ole."));
  f.exec();
}

frmTilanKeskisato::frmTilanKeskisato(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTilanKeskisato"));
  setWindowTitle(QStringLiteral("Täytä keskisato"));
  lstKasvilajit = new QListWidget(this);
  lstKasvilajit->setObjectName(QStringLiteral("lstKasvilajit"));
  txtMalli = numerolaatikko(this, "txtMalli_0", 0);
  txtMalli->setMaximumWidth(twipsToPx(500));
  // textChanged also reports text set by code. The setText inside mallinRaja therefore comes back
  // here once, but 4 or 1 is within the limits and the round ends.
  connect(txtMalli, &QLineEdit::textChanged, this, [this] { mallinRaja(); });
  vScrlKasvinsuojelumalli = new QScrollBar(Qt::Vertical, this);
  vScrlKasvinsuojelumalli->setObjectName(QStringLiteral("vScrlKasvinsuojelumalli_0"));
  // The range of -1 to 1 around 0 makes the scroll bar a pair of arrows: a step reports only its
  // direction, and mallinVieritys puts the bar back to the middle.
  vScrlKasvinsuojelumalli->setRange(-1, 1);
  vScrlKasvinsuojelumalli->setValue(0);
  vScrlKasvinsuojelumalli->setMaximumHeight(txtMalli->sizeHint().height());
  connect(vScrlKasvinsuojelumalli, &QScrollBar::valueChanged, this,
          [this](int v) { mallinVieritys(v); });
  txtKokoSato = numerolaatikko(this, "txtKokoSato", 0);
  lblAla = new QLabel(this);
  lblAla->setObjectName(QStringLiteral("lblAla"));
  txtKeskisato = numerolaatikko(this, "txtKeskisato", 6);
  // textEdited reports the user's typing but not setText. The area text thus survives when
  // cmdLaskeKeskisato_Click writes the average, and goes when the average is typed by hand, as the
  // areas then no longer explain it.
  connect(txtKeskisato, &QLineEdit::textEdited, lblAla, &QLabel::clear);
  txtSelite = new QLineEdit(this);
  txtSelite->setObjectName(QStringLiteral("txtSelite"));
  txtSelite->setMaxLength(25);
  chkLaskVainTyhjat = new QCheckBox(
      QStringLiteral("Täytä ja huomioi vain ennestään täyttämättömät satotietokentät"), this);
  chkLaskVainTyhjat->setObjectName(QStringLiteral("chkLaskVainTyhjat"));

  auto* laske = uusiPainike(this, "cmdLaskeKeskisato", QStringLiteral("Laske"));
  connect(laske, &QPushButton::clicked, this, [this] { cmdLaskeKeskisato_Click(); });
  auto* tayta = uusiPainike(this, "cmdTayta", QStringLiteral("Täytä"), Painikekuva::OK);
  // Buttons of a QDialog are auto-default unless told otherwise. Switching it off here keeps Enter
  // in a field from starting the fill, which writes to the plan file.
  tayta->setAutoDefault(false);
  connect(tayta, &QPushButton::clicked, this, [this] { cmdTayta_Click(); });
  auto* valmis = uusiPainike(this, "cmdSulje", QStringLiteral("Valmis"));
  connect(valmis, &QPushButton::clicked, this, [this] { accept(); });
  auto* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* g = new QGridLayout;
  // r grows only with the last widget of a grid row, so the label, field and button of one row
  // must be added with the same r before the r++.
  int r = 0;
  g->addWidget(new QLabel(QStringLiteral("Minkä kasvin sato on kyseessä:"), this), r++, 0, 1, 3);
  g->addWidget(lstKasvilajit, r++, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Mille korjuukerralle keskisato lasketaan:"), this), r, 0);
  auto* malli = new QHBoxLayout;
  malli->addWidget(txtMalli);
  malli->addWidget(vScrlKasvinsuojelumalli);
  malli->addStretch();
  g->addLayout(malli, r++, 1);
  g->addWidget(
      new QLabel(QStringLiteral("Tilan kokonaissato täytettävältä korjuukerralta oli:"), this), r,
      0);
  g->addWidget(txtKokoSato, r, 1);
  g->addWidget(laske, r++, 2);
  g->addWidget(lblAla, r++, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Korjuun keskisato oli:"), this), r, 0);
  g->addWidget(txtKeskisato, r++, 1);
  g->addWidget(new QLabel(QStringLiteral("Selitteeksi asetettava teksti:"), this), r, 0);
  g->addWidget(txtSelite, r++, 1, 1, 2);
  g->addWidget(chkLaskVainTyhjat, r++, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Keskisato täytetään sato-\nkenttiin."), this), r++, 0, 1,
               3);
  auto* napit = new QHBoxLayout;
  napit->addStretch();
  for (QPushButton* p : {tayta, valmis, ohje}) napit->addWidget(p);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(napit);
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

// Pulls the harvest number into 1..4 while it is being typed: 7 becomes 4 and 0 becomes 1.
void frmTilanKeskisato::mallinRaja() {
  const QString t = txtMalli->text();
  // An empty field is left alone so that the number can be deleted and retyped, and so that
  // mallinVieritys can blank it past either end.
  if (t.isEmpty()) return;
  const double n = text::val(t);
  if (n > 4)
    txtMalli->setText(QStringLiteral("4"));
  else if (n < 1)
    txtMalli->setText(QStringLiteral("1"));
}

void frmTilanKeskisato::mallinVieritys(int arvo) {
  // The middle position carries no direction.
  if (arvo == 0) return;
  // The up arrow (towards -1) raises the number.
  const QString t = txtMalli->text().trimmed();
  // With nothing to count from, either arrow starts at 1.
  if (t.isEmpty() || !text::isNumeric(t)) {
    txtMalli->setText(QStringLiteral("1"));
  } else {
    // A step past an end blanks the field instead of stopping there: up from 4 gives 5 and down
    // from 1 gives 0, both cleared, and the next step begins again from 1. Up from 2 gives 3.
    const int n = int(text::val(t)) + (arvo < 0 ? 1 : -1);
    txtMalli->setText(n > 4 || n < 1 ? QString() : QString::number(n));
  }
  {
    // Left at -1, the bar would not change on another step up and Qt would send no signal, so it
    // returns to 0 after each step. The blocker keeps that return from calling this handler again.
    const QSignalBlocker esto(vScrlKasvinsuojelumalli);
    vScrlKasvinsuojelumalli->setValue(0);
  }
  txtMalli->setFocus();
}

// The harvest as 1..4, with 0 for an empty or out-of-range field; both click handlers take 0 as a
// missing number and ask for it.
int frmTilanKeskisato::korjuukerta() const {
  const QString t = txtMalli->text().trimmed();
  const int k = t.isEmpty() ? 0 : int(text::val(t));
  return k >= 1 && k <= 4 ? k : 0;
}

// Failure is a null string, which the callers test with isNull and then stop without a message of
// their own, since one has been shown here.
QString frmTilanKeskisato::valittuKasvi() const {
  if (lstKasvilajit->count() == 0) {
    ui::information(QStringLiteral("Suunniteltuja lohkoja ei ole."));
    return {};
  }
  int rivi = -1;
  int data = 0;
  if (!ValittuRiviTaiAinoa(lstKasvilajit, rivi, data)) {
    ui::information(QStringLiteral("Valitse kasvi listasta"));
    return {};
  }
  return lstKasvilajit->item(rivi)->text();
}

// Reads the plan window's list anew at each click instead of keeping keys from the opening of the
// dialog. Without a plan window the result is empty.
std::vector<std::int32_t> frmTilanKeskisato::kasvinLohkot(const QString& kasvi) const {
  std::vector<std::int32_t> avaimet;
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  if (!ikkuna) return avaimet;
  const QListWidget* lista = ikkuna->lista();
  for (int i = 0; i < lista->count(); ++i) {
    const auto rivinKasvi = tilanRivinKasvi(lista->item(i)->text());
    // Both texts are trimmed, so spaces around the crop name do not keep a parcel out. The key
    // comes from the row's user data, not from its text.
    if (rivinKasvi && rivinKasvi->trimmed() == kasvi.trimmed())
      avaimet.push_back(lista->item(i)->data(Qt::UserRole).toInt());
  }
  return avaimet;
}

// Divides the total yield by the area to be filled and puts the result in txtKeskisato. Nothing is
// saved here; cmdTayta_Click does that from the fields. A missing total or harvest is reported one
// at a time with the focus moved to its field.
void frmTilanKeskisato::cmdLaskeKeskisato_Click() {
  const double koko = text::val(txtKokoSato->text());
  if (koko == 0) {
    ui::information(QStringLiteral("Anna kokonaissato"));
    txtKokoSato->setFocus();
    return;
  }
  const int k = korjuukerta();
  if (k == 0) {
    ui::information(QStringLiteral("Anna mille korjuukerralle keskisato lasketaan (1..4)"));
    txtMalli->setFocus();
    return;
  }
  const QString kasvi = valittuKasvi();
  if (kasvi.isNull()) return;
  tKeskisadonAlat alat;
  if (!LaskeKeskisadonAlat(gSuunnitelmaikkuna.pubDBPolku, kasvinLohkot(kasvi), k,
                           chkLaskVainTyhjat->isChecked(), alat))
    return;
  lblAla->setText(keskisadonAlateksti(alat));
  // The old average is removed first, as no new one is written when the area is 0 and a division
  // is impossible. A total of 12000 over an area of 4 gives 3000.
  txtKeskisato->clear();
  if (alat.tayttoAla > 0)
    txtKeskisato->setText(text::format(koko / alat.tayttoAla, QStringLiteral("0")));
}

// Works from the text in txtKeskisato, whether calculated or typed, so cmdLaskeKeskisato_Click
// need not have run. Harvest, crop and the tick are read again at the click.
void frmTilanKeskisato::cmdTayta_Click() {
  if (text::val(txtKeskisato->text()) == 0) {
    ui::information(QStringLiteral("Anna keskisato"));
    txtKeskisato->setFocus();
    return;
  }
  const int k = korjuukerta();
  if (k == 0) {
    ui::information(QStringLiteral("Anna korjuukerta 1..4"));
    txtMalli->setFocus();
    return;
  }
  const QString kasvi = valittuKasvi();
  if (kasvi.isNull()) return;
  const bool vainTyhjat = chkLaskVainTyhjat->isChecked();
  // Filling everything destroys earlier yield entries, so it needs a yes, and the question stands
  // on no by default. Filling only the empty fields goes ahead without asking.
  if (!vainTyhjat) {
    if (!ui::askYes(
            QStringLiteral(
                "Olet valinnut täytettäväksi myös ne satotietokentät, joissa on entistä tekstiä. "
                "Tämä "
                "tuhoaa mahdolliset aikaisemmat satomerkinnät.\n\nHaluatko varmasti jatkaa?"),
            ui::Ask(ui::Icon::Warning).defaultNo()))
      return;
  }
  const int maara = TallennaKeskisato(gSuunnitelmaikkuna.pubDBPolku, kasvinLohkot(kasvi), k,
                                      txtKeskisato->text(), txtSelite->text(), vainTyhjat);
  // A negative count ends the fill without a message from here, whereas 0 means that it ran but
  // found no parcel to fill.
  if (maara < 0) return;
  if (maara == 0) {
    ui::information(QStringLiteral("Täytettäviä lohkoja ei ollut yhtään"));
    return;
  }
  // The plan window is told only after rows have been written, and only if it is still open.
  if (frmLannoitus* ikkuna = frmLannoitus::nykyinen()) ikkuna->KlikkaaVapaatListaa();
  ui::information(QStringLiteral("Täytettiin ") + text::str(maara) +
                  QStringLiteral(" lohkon satotiedot."));
}

}  // namespace ralvo
