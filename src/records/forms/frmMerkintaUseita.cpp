// SPDX-License-Identifier: MIT
#include "records/forms/frmMerkintaUseita.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "map/forms/frmValitseLohkot.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "platform/ui/forms/TabStops.h"
#include "records/forms/tabKirjanpito.h"

namespace ralvo {
namespace {

// Lets one care or harvest entry be written to many parcels in one go. nayta copies the caller's
// list into lstLohkot and runs the dialog modally; cmdMerkitse_Click checks the fields, counts the
// slots already filled, asks before replacing them and saves to the plan at
// gSuunnitelmaikkuna.pubDBPolku. The kind, laji_, is fixed at construction and decides the texts,
// the checks, the save function and whether txtSato exists. A click on a row also moves the
// selection in the plan window, and the later yield calculation needs both lists to have the same
// row order.
QLabel* merkinnanOtsikko(const QString& t, QWidget* vanhempi) {
  auto* l = new QLabel(t, vanhempi);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// laji_ is set in the initialiser list because luoOhjaimet reads it. The size is adjusted only
// once the controls exist, and the centring comes last because it depends on the final size.
frmMerkintaUseita::frmMerkintaUseita(Merkintalaji laji, QWidget* omistaja)
    : QDialog(omistaja), laji_(laji) {
  const bool hoito = laji == Merkintalaji::Hoito;
  setObjectName(hoito ? QStringLiteral("frmHoitomerkintaUseita")
                      : QStringLiteral("frmSatomerkintaUseita"));
  setWindowTitle(hoito ? QStringLiteral("Tee hoitomerkintä") : QStringLiteral("Tee satomerkintä"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

// Builds both variants from one layout. Each control gets a parent, so Qt deletes them with the
// dialog.
void frmMerkintaUseita::luoOhjaimet() {
  const bool hoito = laji_ == Merkintalaji::Hoito;
  auto* kehys = new QGroupBox(
      QStringLiteral("Listasta valituille lohkoille tehtävä yhteinen merkintä"), this);
  lstLohkot = new QListWidget(kehys);
  lstLohkot->setObjectName(QStringLiteral("lstLohkot"));
  // Each plain click switches one row on or off and leaves the others as they are, so parcels can
  // be gathered without holding a key.
  lstLohkot->setSelectionMode(QAbstractItemView::MultiSelection);
  lstLohkot->setMinimumWidth(twipsToPx(4000));
  // itemClicked comes from the user's mouse only; rows selected in code, as by cmdValitse_Click,
  // do not move the plan window's selection.
  connect(lstLohkot, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { lstLohkot_Click(lstLohkot->row(i)); });

  cmbKuvaus = new QComboBox(kehys);
  cmbKuvaus->setObjectName(QStringLiteral("cmbKuvaus"));
  cmbKuvaus->setEditable(true);
  // Typed text is used as it stands but never added to the drop-down list.
  cmbKuvaus->setInsertPolicy(QComboBox::NoInsert);
  if (hoito)
    cmbKuvaus->addItems(ValmiitHoitotoimet());
  else
    cmbKuvaus->addItems({QStringLiteral("Puinti"), QStringLiteral("Säilörehun korjuu"),
                         QStringLiteral("Heinän korjuu"), QStringLiteral("Laiduntaminen"),
                         QStringLiteral("Nosto")});
  // Adding items to an empty combo box makes the first one current. Index -1 empties the field
  // again, so an untouched description reaches the check as blank and not as the first suggestion.
  cmbKuvaus->setCurrentIndex(-1);
  cmbKuvaus->setMinimumWidth(twipsToPx(3500));

  txtPvm = new QLineEdit(kehys);
  txtPvm->setObjectName(QStringLiteral("txtPvm"));
  // A comma typed in the date turns into a point at once: 1,5, becomes 1.5. on the screen.
  ui::installKeyFilter(txtPvm,
                       [](const ui::FieldState&, int key) { return key == ',' ? int('.') : key; });
  valitseTullessa(txtPvm);
  cmbPvm = new QComboBox(kehys);
  cmbPvm->setObjectName(QStringLiteral("cmbPvm"));
  cmbPvm->addItems(
      {QStringLiteral("tänään"), QStringLiteral("eilen"), QStringLiteral("toissapäivänä")});
  cmbPvm->setCurrentIndex(-1);
  // activated fires also when the same row is chosen again, so "tänään" can restore a date that
  // was changed by hand in between.
  connect(cmbPvm, &QComboBox::activated, this, [this](int i) { cmbPvm_Click(i); });

  cmbKorjuukerta = new QComboBox(kehys);
  cmbKorjuukerta->setObjectName(QStringLiteral("cmbKorjuukerta"));
  cmbKorjuukerta->setEditable(true);
  cmbKorjuukerta->setInsertPolicy(QComboBox::NoInsert);

  auto* g = new QGridLayout;
  // The last widget placed on a grid row advances r. This lets the harvest row drop out without
  // renumbering: r ends at 4 for care and at 5 for harvest.
  int r = 0;
  g->addWidget(merkinnanOtsikko(QStringLiteral("Päivämäärä"), kehys), r, 0);
  g->addWidget(txtPvm, r, 1);
  g->addWidget(cmbPvm, r++, 2);
  g->addWidget(merkinnanOtsikko(hoito ? QStringLiteral("Hoitotapahtuma (kirjoita t. valitse)")
                                      : QStringLiteral("Korjuun kuvaus (kirjoita t. valitse)"),
                                kehys),
               r++, 0, 1, 3);
  g->addWidget(cmbKuvaus, r++, 0, 1, 3);
  g->addWidget(merkinnanOtsikko(hoito ? QStringLiteral("Mille tapahtumakerralle")
                                      : QStringLiteral("Mille korjuukerralle"),
                                kehys),
               r, 0);
  g->addWidget(cmbKorjuukerta, r++, 1);
  if (!hoito) {
    // For care txtSato stays null, and the other methods test the pointer before using it.
    txtSato = new QLineEdit(kehys);
    txtSato->setObjectName(QStringLiteral("txtSato"));
    valitseTullessa(txtSato);
    g->addWidget(merkinnanOtsikko(QStringLiteral("Sato kg/ha"), kehys), r, 0);
    g->addWidget(txtSato, r++, 1);
  }
  // r is now the first empty row; giving it the stretch keeps the fields together at the top.
  g->setRowStretch(r, 1);

  auto* valitse = uusiPainike(kehys, "cmdValitse", QStringLiteral("Valitse"));
  connect(valitse, &QPushButton::clicked, this, [this] { cmdValitse_Click(); });
  auto* vasen = new QVBoxLayout;
  vasen->addWidget(merkinnanOtsikko(QStringLiteral("Valitse listasta haluamasi lohkot"), kehys));
  vasen->addWidget(lstLohkot, 1);
  vasen->addWidget(
      merkinnanOtsikko(QStringLiteral("Valitse listasta viljelykasvin perusteella"), kehys));
  vasen->addWidget(valitse, 0, Qt::AlignLeft);
  auto* kh = new QHBoxLayout(kehys);
  kh->addLayout(vasen);
  kh->addLayout(g);

  cmdMerkitse =
      uusiPainike(this, "cmdMerkitse",
                  hoito ? QStringLiteral("Tee hoitomerkintä") : QStringLiteral("Tee satomerkintä"),
                  Painikekuva::OK);
  // Keeps Enter in a text field from pressing this button and so writing to the plan by accident.
  cmdMerkitse->setAutoDefault(false);
  connect(cmdMerkitse, &QPushButton::clicked, this, [this] { cmdMerkitse_Click(); });
  auto* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // hoito is captured by value, since the local variable is gone by the time the button is
  // clicked.
  connect(ohje, &QPushButton::clicked, this,
          [this, hoito] { NaytaOhje(this, hoito ? kOhjeHoito : kOhjeSato); });
  auto* sulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  connect(sulje, &QPushButton::clicked, this, [this] { reject(); });
  auto* napit = new QHBoxLayout;
  napit->addStretch();
  for (QPushButton* p : {cmdMerkitse, ohje, sulje}) napit->addWidget(p);
  auto* v = new QVBoxLayout(this);
  v->addWidget(kehys);
  v->addLayout(napit);
}

// Rows are copied in the caller's order, so row 3 here is row 3 there; cmdMerkitse_Click relies on
// this when it returns to the plan window's list. A null list gives an empty dialog.
void frmMerkintaUseita::nayta(const QListWidget* lstLohkolista) {
  lstLohkot->clear();
  for (int i = 0; lstLohkolista && i < lstLohkolista->count(); ++i) {
    const QListWidgetItem* lahde = lstLohkolista->item(i);
    // Constructing the item with the list as parent appends it and hands over its ownership.
    auto* rivi = new QListWidgetItem(lahde->text(), lstLohkot);
    rivi->setData(Qt::UserRole, lahde->data(Qt::UserRole));
  }
  // The rows whole, as the parcel list writes them.
  ui::fitWidthsToRowsOnScreen(this, {lstLohkot});
  // Cleared first, so that showing the same dialog again does not list the slot numbers twice.
  cmbKorjuukerta->clear();
  for (int k = 1; k <= merkintapaikkoja(laji_); ++k) cmbKorjuukerta->addItem(QString::number(k));
  // No slot is offered as a default; the user has to name the one to be written.
  cmbKorjuukerta->setCurrentIndex(-1);
  exec();
}

// Turns the field name given by a failed check into a focus move. Any name other than the three
// tested means the yield field; in the care dialog, which has none, the focus then stays where it
// was.
void frmMerkintaUseita::kohdista(const QString& kohde) {
  if (kohde == u"kuvaus")
    cmbKuvaus->setFocus();
  else if (kohde == u"pvm")
    txtPvm->setFocus();
  else if (kohde == u"kerta")
    cmbKorjuukerta->setFocus();
  else if (txtSato)
    txtSato->setFocus();
}

// Appends without clearing, so the caller passes empty vectors. The two run in step: with rows 0
// and 3 selected and keys 12 and 40, avaimet becomes {12, 40} and rivit {0, 3}.
void frmMerkintaUseita::valitut(std::vector<std::int32_t>& avaimet, std::vector<int>& rivit) const {
  for (int i = 0; i < lstLohkot->count(); ++i)
    if (lstLohkot->item(i)->isSelected()) {
      avaimet.push_back(lstLohkot->item(i)->data(Qt::UserRole).toInt());
      rivit.push_back(i);
    }
}

// Works in a fixed order: check, count, ask, save, refresh, then the optional totals. Each refusal
// returns before anything is saved and leaves the dialog open with its fields.
void frmMerkintaUseita::cmdMerkitse_Click() {
  const bool hoito = laji_ == Merkintalaji::Hoito;
  const QString kuvaus = cmbKuvaus->currentText();
  // The normalised date goes back into the field first, so what the user sees is what is checked
  // and saved.
  txtPvm->setText(PaivamaaranPisteet(txtPvm->text()));
  const QString pvm = txtPvm->text();
  const QString sato = txtSato ? txtSato->text() : QString();
  const auto este = hoito ? tarkistaHoitomerkinta(kuvaus, pvm, cmbKorjuukerta->currentText())
                          : tarkistaSatomerkinta(kuvaus, pvm, cmbKorjuukerta->currentText(), sato);
  if (este) {
    // A description that is to be cut is shortened to its first 60 characters in the field only.
    // Nothing is saved yet: the user sees the result and has to press the button again.
    if (este->katkaise) cmbKuvaus->setEditText(kuvaus.left(60));
    kohdista(este->kohde);
    ui::information(este->viesti);
    return;
  }
  // toInt gives 0 for text that is not a number, so this line must stay after the check of the
  // slot.
  const int k = cmbKorjuukerta->currentText().trimmed().toInt();
  const int valittuja = ValittujenRivienMaara(lstLohkot, true);
  if (valittuja == 0) return;
  std::vector<std::int32_t> avaimet;
  std::vector<int> rivit;
  valitut(avaimet, rivit);
  const QString& polku = gSuunnitelmaikkuna.pubDBPolku;
  const int taytettyja =
      hoito ? LaskeHoitomerkinnat(polku, k, avaimet) : LaskeSatomerkinnat(polku, k, avaimet);
  // A count that failed was reported; writing blind would overwrite filled slots.
  if (taytettyja < 0) return;
  // The question comes up only if at least one slot is filled. With 5 parcels chosen and 2 filled
  // it is given both numbers, and No is the default answer.
  if (taytettyja > 0 && !ui::askYes(korvauskysymys(valittuja, taytettyja), ui::Ask().defaultNo()))
    return;
  const bool ok = hoito ? TallennaHoitomerkinnat(polku, k, kuvaus, pvm, avaimet)
                        : TallennaSatomerkinnat(polku, k, kuvaus, pvm, sato, avaimet);
  if (!ok) return;
  tabKirjanpito* tab = tabKirjanpito::nykyinen();
  // The tab is refreshed before the totals are calculated through it; without an open tab the
  // entry is saved all the same.
  if (tab) tab->RefreshDataohjain();
  if (!hoito && !sato.isEmpty() && tab &&
      ui::askYes(QStringLiteral("Lasketaanko merkityiltä lohkoilta kokonaissato?"))) {
    frmLannoitus& ikkuna = tab->ikkuna();
    // Totals go through the tab one parcel at a time, so each parcel is first selected in the plan
    // window. A row past the end of that list, or a selection that fails, ends the loop; the
    // entries already saved remain.
    for (int rivi : rivit) {
      if (rivi >= ikkuna.lista()->count()) break;
      if (!ikkuna.ValitseLohkoIndeksilla(rivi)) break;
      tab->KlikkaaLaskeSato(std::int16_t(k));
    }
  }
  ui::information(QStringLiteral("Merkintä tehtiin ") + text::str(valittuja) +
                  QStringLiteral(" lohkolle."));
}

void frmMerkintaUseita::cmdValitse_Click() {
  // Held in a named variable so that it lasts to the end of the method; an unnamed temporary would
  // be gone before the selection starts.
  EiTabPaivitysta vaiti;
  frmValitseLohkot valinta(this);
  std::int16_t vapaat = -1;
  valinta.ValitseParametrilistanLohkot(lstLohkot, vapaat);
}

void frmMerkintaUseita::lstLohkot_Click(int rivi) {
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  if (!ikkuna || rivi < 0) return;
  try {
    // The parcel is found by its key, not by its row number.
    ValitseItemDataYksin(ikkuna->lista(), lstLohkot->item(rivi)->data(Qt::UserRole).toInt());
    // A selection made in code is no click: the tab is told to follow.
    ikkuna->KlikkaaVapaatListaa();
  } catch (const std::exception&) {
    // The tab only follows; nothing to report.
  }
}

void frmMerkintaUseita::cmbPvm_Click(int rivi) {
  // The row number doubles as the number of days to go back: "eilen" is row 1, so one day before
  // today.
  if (rivi >= 0 && rivi <= 2) txtPvm->setText(paivamaaraTaaksepain(QDate::currentDate(), rivi));
}

}  // namespace ralvo
