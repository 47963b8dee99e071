// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmListanJarjestys.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmInputBox.h"
#include "planwindow/forms/SortedListItem.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Lets the user number parcels by moving them between an unnumbered list and a numbered one, and
// stores the result only on acceptance. AsetaJarjestys reads the records into lohkot_, fills both
// lists and runs the dialog modally. While it is open, the list buttons change a record and its
// row together, so tallennaJarjestys is given the records and the rows need not be read back. A
// row carries its record's avain under Qt::UserRole, and tietue leads from that key back to the
// record. vastaus_ tells AsetaJarjestys after exec how the dialog ended.
int avainRivilla(const QListWidget* lista, int rivi) {
  return lista->item(rivi)->data(Qt::UserRole).toInt();
}

// After a row left the list: the row at the same place, or the last one.
void valitseJaljelle(QListWidget* lista, int rivi) {
  // An empty list has no row to choose, and the expression below would give -1. Otherwise rivi is
  // an index from before the removal: with rivi 4 and four rows left, min(4, 3) picks row 3, the
  // new last one.
  if (lista->count() == 0) return;
  ValitseVainRivi(lista, std::min(rivi, lista->count() - 1));
}

}  // namespace

frmListanJarjestys::frmListanJarjestys(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmListanJarjestys"));
  setWindowTitle(QStringLiteral("Listausjärjestys"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmListanJarjestys::luoOhjaimet() {
  const auto lista = [this](const char* nimi) {
    auto* l = new QListWidget(this);
    l->setObjectName(QLatin1String(nimi));
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(twipsToPx(3600), twipsToPx(4000));
    return l;
  };
  lstVapaat = lista("lstVapaat");
  lstValmiit = lista("lstValmiit");
  txtNumero = new QLineEdit(this);
  txtNumero->setObjectName(QStringLiteral("txtNumero"));
  txtNumero->setMaximumWidth(twipsToPx(700));
  // Sends the field's events through eventFilter first, which selects the old number on focus so
  // that typing replaces it.
  txtNumero->installEventFilter(this);
  chkPlus = new QCheckBox(QStringLiteral(" > +1"), this);
  chkPlus->setObjectName(QStringLiteral("chkPlus"));
  cmdValmiisiin = uusiPainike(this, "cmdValmiisiin", QStringLiteral(">>"));
  cmdVapaisiin = uusiPainike(this, "cmdVapaisiin", QStringLiteral("<<"));
  cmdMuuta = uusiPainike(this, "cmdMuuta", QStringLiteral("Muuta"));
  cmdNumeroi = uusiPainike(this, "cmdNumeroi", QStringLiteral("Juoksevasti"));
  cmdPlus = uusiPainike(this, "cmdPlus", QStringLiteral("+1"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Tallenna"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);

  connect(cmdValmiisiin, &QPushButton::clicked, this,
          [this] { suojattu(&frmListanJarjestys::valmiisiin); });
  connect(cmdVapaisiin, &QPushButton::clicked, this,
          [this] { suojattu(&frmListanJarjestys::vapaisiin); });
  connect(cmdMuuta, &QPushButton::clicked, this, [this] { suojattu(&frmListanJarjestys::muuta); });
  connect(cmdNumeroi, &QPushButton::clicked, this,
          [this] { suojattu(&frmListanJarjestys::numeroi); });
  connect(cmdPlus, &QPushButton::clicked, this, [this] { plus(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // AsetaJarjestys stores only when it finds -1 here. Cancel and Esc leave the 0 that was set
    // before exec.
    vastaus_ = -1;
    hide();
    done(Accepted);
  });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* keski = new QVBoxLayout;
  keski->addStretch();
  keski->addWidget(txtNumero);
  keski->addWidget(cmdPlus);
  keski->addWidget(chkPlus);
  keski->addWidget(cmdValmiisiin);
  keski->addWidget(cmdVapaisiin);
  keski->addWidget(cmdMuuta);
  keski->addWidget(cmdNumeroi);
  keski->addStretch();
  auto* ruudukko = new QGridLayout;
  ruudukko->addWidget(new QLabel(QStringLiteral("Järjestämättömät lohkot"), this), 0, 0);
  ruudukko->addWidget(new QLabel(QStringLiteral("Järjestetyt lohkot"), this), 0, 2);
  ruudukko->addWidget(lstVapaat, 1, 0);
  ruudukko->addLayout(keski, 1, 1);
  ruudukko->addWidget(lstValmiit, 1, 2);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdOK);
  painikkeet->addWidget(cmdPeruuta);
  painikkeet->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ruudukko);
  asettelu->addLayout(painikkeet);
}

bool frmListanJarjestys::eventFilter(QObject* kohde, QEvent* e) {
  if (kohde == txtNumero && e->type() == QEvent::FocusIn) ValitseTeksti(txtNumero);
  return QDialog::eventFilter(kohde, e);
}

// The list buttons pass their handler as a member pointer, so one place catches what they throw.
// An exception must not escape from a slot into Qt's event loop.
void frmListanJarjestys::suojattu(void (frmListanJarjestys::*toiminto)()) {
  try {
    (this->*toiminto)();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Numeroi lohkot"), e);
  } catch (const std::exception& e) {
    NaytaVirhe(QStringLiteral("Numeroi lohkot"), QString::fromLocal8Bit(e.what()), 0);
  }
}

// The pointer leads into lohkot_ itself, so a change through it is what gets stored. It stays
// valid only while the vector is not resized or refilled; the handlers change fields and never add
// or remove records. Callers must be ready for nullptr.
tJarjestettavaLohko* frmListanJarjestys::tietue(int avain) {
  for (tJarjestettavaLohko& l : lohkot_)
    if (l.avain == avain) return &l;
  return nullptr;
}

// The lists allow several selected rows, but the loop keeps overwriting rivi: with rows 1 and 4
// selected it returns 4, and row 1 is left as it is.
int frmListanJarjestys::kasiteltavaRivi(QListWidget* lista) {
  int rivi = -1;
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected()) rivi = i;
  if (rivi < 0 && lista->count() == 1) rivi = 0;
  if (rivi < 0) ui::information(QStringLiteral("Valitse lohko."));
  return rivi;
}

void frmListanJarjestys::taytaListat() {
  lstVapaat->clear();
  lstValmiit->clear();
  for (const tJarjestettavaLohko& l : lohkot_) {
    // A number made of spaces alone counts as none and puts the parcel on the left.
    if (!l.numero.trimmed().isEmpty())
      lisaaLajiteltuna(lstValmiit, jarjestettyRivi(l), l.avain);
    else
      lisaaLajiteltuna(lstVapaat, jarjestamatonRivi(l), l.avain);
  }
}

void frmListanJarjestys::valmiisiin() {
  const int rivi = kasiteltavaRivi(lstVapaat);
  if (rivi < 0) return;
  const double arvo = text::val(txtNumero->text());
  // The test is made on the double, so the conversion to int further down is reached only with an
  // accepted value.
  if (!jarjestysnumeroSallittu(arvo)) {
    ui::information(QStringLiteral("Järjestysnumeron on oltava välillä 1..99"));
    txtNumero->setFocus();
    return;
  }
  // The record is looked up while the row still exists, since the row holds the key. If it is not
  // found, neither list nor record has been changed.
  tJarjestettavaLohko* l = tietue(avainRivilla(lstVapaat, rivi));
  if (!l) return;
  l->numero = jarjestysnumero(int(arvo));
  l->muutettu = true;
  // takeItem hands the item over to the caller without freeing it, hence the delete.
  delete lstVapaat->takeItem(rivi);
  // The row's text is built from the record, so numero must be set before this call.
  QListWidgetItem* uusi = lisaaLajiteltuna(lstValmiit, jarjestettyRivi(*l), l->avain);
  // The list is sorted, so the new row may land anywhere; row() asks for its place after the
  // insertion.
  ValitseVainRivi(lstValmiit, lstValmiit->row(uusi));
  valitseJaljelle(lstVapaat, rivi);
  // With the box ticked the field moves on for the next parcel: after 7 is given, the field shows
  // 8.
  if (chkPlus->isChecked()) plus();
}

void frmListanJarjestys::vapaisiin() {
  const int rivi = kasiteltavaRivi(lstValmiit);
  if (rivi < 0) return;
  tJarjestettavaLohko* l = tietue(avainRivilla(lstValmiit, rivi));
  if (!l) return;
  // The empty number is what makes the record unnumbered: taytaListat and numeroi both go by this
  // field. The record is marked as changed too, since losing a number is also a change to store.
  l->numero.clear();
  l->muutettu = true;
  delete lstValmiit->takeItem(rivi);
  QListWidgetItem* uusi = lisaaLajiteltuna(lstVapaat, jarjestamatonRivi(*l), l->avain);
  ValitseVainRivi(lstVapaat, lstVapaat->row(uusi));
  valitseJaljelle(lstValmiit, rivi);
}

void frmListanJarjestys::muuta() {
  const int rivi = kasiteltavaRivi(lstValmiit);
  if (rivi < 0) return;
  double arvo = 0;
  for (;;) {
    arvo = text::val(
        frmInputBox::Vastaus(QStringLiteral("Anna lohkon järjestysnumero."), ohjelmanOtsikko()));
    // An answer that reads as 0 ends the command with nothing changed. It has to be tested before
    // the range, or the user would be asked again without end.
    if (arvo == 0) return;
    if (jarjestysnumeroSallittu(arvo)) break;
    ui::information(QStringLiteral("Anna numero väliltä 1..99."));
  }
  tJarjestettavaLohko* l = tietue(avainRivilla(lstValmiit, rivi));
  if (!l) return;
  l->numero = jarjestysnumero(int(arvo));
  l->muutettu = true;
  // The row is taken out and inserted anew, so that its text and its place both follow the new
  // number. rivi may no longer point to it afterwards.
  delete lstValmiit->takeItem(rivi);
  QListWidgetItem* uusi = lisaaLajiteltuna(lstValmiit, jarjestettyRivi(*l), l->avain);
  ValitseVainRivi(lstValmiit, lstValmiit->row(uusi));
}

// Renumbers the rows below the first one in their present order, while the first keeps its number.
// The new numbers are worked out before any record is touched, so a refusal leaves everything as
// it was.
void frmListanJarjestys::numeroi() {
  if (lstValmiit->count() == 0) return;
  // The first row's number from its record: the row's text runs on into the
  // name, which Val would read on ("07. E5 Niitty" as 700000).
  const tJarjestettavaLohko* ensimmainen = tietue(avainRivilla(lstValmiit, 0));
  const int alku = ensimmainen ? int(text::val(ensimmainen->numero)) : 0;
  // The column holds two characters: numbers past 99 are refused whole.
  const auto numerot = juoksevatNumerot(alku, lstValmiit->count());
  if (!numerot) {
    ui::information(QStringLiteral("Järjestysnumeron on oltava välillä 1..99"));
    return;
  }
  // Row 0 is skipped, so row i takes entry i - 1: with three rows, rows 1 and 2 take entries 0 and
  // 1. Only records change in this loop; the rows must stay in place until all of them have been
  // visited.
  for (int i = 1; i < lstValmiit->count(); ++i) {
    tJarjestettavaLohko* l = tietue(avainRivilla(lstValmiit, i));
    if (!l) continue;
    l->numero = (*numerot)[size_t(i - 1)];
    l->muutettu = true;
  }
  // The rows still show the old numbers, so the list is built again from the records. Those
  // without a number above 0 are passed over; their rows on the left are not touched.
  lstValmiit->clear();
  for (const tJarjestettavaLohko& l : lohkot_)
    if (text::val(l.numero) > 0) lisaaLajiteltuna(lstValmiit, jarjestettyRivi(l), l.avain);
}

// Decimals are dropped before the addition, so a value of 2.5 becomes 3. The range is not tested
// here but in valmiisiin, when the number is used.
void frmListanJarjestys::plus() {
  txtNumero->setText(QString::number(qint64(text::val(txtNumero->text())) + 1));
}

// False covers several outcomes alike: a failed read, a plan without parcels, a cancelled dialog
// and a failed store.
bool frmListanJarjestys::AsetaJarjestys(const QString& dbPolku) {
  if (!lueJarjestettavat(dbPolku, lohkot_)) return false;
  if (lohkot_.empty()) {
    ui::information(QStringLiteral("Lohkoja ei ole."));
    return false;
  }
  taytaListat();
  adjustSize();
  KeskitaLomake(this);
  // The same dialog can be run again. Without this reset, the -1 of an earlier accepted run would
  // make a later Cancel store its changes.
  vastaus_ = 0;
  exec();
  if (vastaus_ != -1) return false;
  return tallennaJarjestys(dbPolku, lohkot_);
}

}  // namespace ralvo
