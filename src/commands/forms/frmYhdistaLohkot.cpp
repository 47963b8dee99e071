// SPDX-License-Identifier: MIT
#include "commands/forms/frmYhdistaLohkot.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/tLohko.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Lets the user join two parcels into one. Yhdista loads both parcels with their samples, fills
// the fields and runs the dialog; after an accepted answer it packs the fields into tulos_, from
// which kirjoitaYhdistetty builds the merged parcel. Index 0 belongs to avain1 and index 1 to
// avain2 in lohkot_, the radio buttons, the history buttons and the browse buttons alike.
// lasketut_ keeps the last computed balance, and the fields are compared with it to see whether
// the user changed them. A sample is known by the number stored in its list row, not by its
// position.
const QString kYhdistysLomake = QStringLiteral("frmYhdistaLohkot");

// The result, the change check and the tidying on leaving a field all read a balance through this
// function, so they agree on its value. The cast cuts off a fraction instead of rounding it.
std::int32_t taseKentasta(const QLineEdit* e) {
  return std::int32_t(LukuarvoTekstista(e->text()));
}

}  // namespace

frmYhdistaLohkot::frmYhdistaLohkot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(kYhdistysLomake);
  setWindowTitle(QStringLiteral("Yhdistettävät lohkot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmYhdistaLohkot::luoOhjaimet() {
  // An explicit group keeps the two buttons exclusive whatever their parent is; the layout code
  // below moves them into a group box.
  auto* valinta = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    optLohko[size_t(i)] = new QRadioButton(this);
    optLohko[size_t(i)]->setObjectName(QStringLiteral("optLohko_%1").arg(i));
    valinta->addButton(optLohko[size_t(i)]);
    auto* historia = new QToolButton(this);
    historia->setObjectName(QStringLiteral("imgHistoriatietojenOhje_%1").arg(i));
    historia->setText(QStringLiteral("?"));
    // The parcel is looked up at the click, not here: lohkot_ is still empty when the controls are
    // made.
    connect(historia, &QToolButton::clicked, this,
            [this, i] { ui::information(historiaTeksti(lohkot_[size_t(i)])); });
    imgHistoriatietojenOhje[size_t(i)] = historia;
  }
  const auto kentta = [this](const QString& nimi, int pisin) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nimi);
    // Holds for setText as well as for typing: a longer text set from the code is cut at this
    // length.
    e->setMaxLength(pisin);
    // Sends the field's focus events to eventFilter, which selects the text on entry and tidies it
    // on leaving.
    e->installEventFilter(this);
    return e;
  };
  txtUusiNimi = kentta(QStringLiteral("txtUusiNimi"), 20);
  ui::installKeyFilter(txtUusiNimi,
                       [](const ui::FieldState&, int key) { return EstaErikoismerkit(key); });
  txtTunnus[0] = kentta(QStringLiteral("txtTunnus_0"), 20);
  txtTunnus[1] = kentta(QStringLiteral("txtTunnus_1"), 10);
  // The list reads "[" and ";" in a row as its own marks: refused here too.
  for (QLineEdit* e : txtTunnus)
    ui::installKeyFilter(e, [](const ui::FieldState&, int key) { return EstaErikoismerkit(key); });
  for (int i = 0; i < 3; ++i) {
    txtSiirtyvat[size_t(i)] = kentta(QStringLiteral("txtSiirtyvat_%1").arg(i), 4);
    // The last argument is true only for field 0, nitrogen, so its key rule can differ from that
    // of phosphorus and potassium.
    ui::installKeyFilter(txtSiirtyvat[size_t(i)], [i](const ui::FieldState& f, int key) {
      return siirtyvanMerkki(f, key, i == 0);
    });
  }
  lstNaytteet = new QListWidget(this);
  lstNaytteet->setObjectName(QStringLiteral("lstNaytteet"));
  // Each click switches one row on or off, so the selected rows and the current row are two
  // different things: the selection tells which samples are kept, the current row which one
  // cmdTeePaanayte_Click promotes.
  lstNaytteet->setSelectionMode(QAbstractItemView::MultiSelection);
  lstNaytteet->setMinimumSize(twipsToPx(4500), twipsToPx(2200));
  // The object names count from 1 and the array from 0: cmdSelaa[0] is cmdSelaa_1 and shows the
  // first parcel.
  cmdSelaa[0] = uusiPainike(this, "cmdSelaa_1", QStringLiteral("Näytteet: lohko 1"));
  cmdSelaa[1] = uusiPainike(this, "cmdSelaa_2", QStringLiteral("Näytteet: lohko 2"));
  cmdValitseKaikki = uusiPainike(this, "cmdValitseKaikki", QStringLiteral("Valitse kaikki"));
  cmdTeePaanayte = uusiPainike(this, "cmdTeePaanayte", QStringLiteral("Tee päänäyte"));
  cmdLaskSiirtyvat = uusiPainike(this, "cmdLaskSiirtyvat", QStringLiteral("Laske"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);

  connect(cmdSelaa[0], &QPushButton::clicked, this, [this] {
    // The viewer lives only for this click and is given the parcel's own collection, not the
    // combined one that feeds the list.
    frmNayte katselu(this);
    katselu.SelaaNaytteita(&naytteet1_, lohkot_[0].nimi);
  });
  connect(cmdSelaa[1], &QPushButton::clicked, this, [this] {
    frmNayte katselu(this);
    katselu.SelaaNaytteita(&naytteet2_, lohkot_[1].nimi);
  });
  connect(cmdValitseKaikki, &QPushButton::clicked, this, [this] { lstNaytteet->selectAll(); });
  connect(cmdTeePaanayte, &QPushButton::clicked, this, [this] { cmdTeePaanayte_Click(); });
  connect(cmdLaskSiirtyvat, &QPushButton::clicked, this, [this] { cmdLaskSiirtyvat_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = false;
    hide();
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* kumpi = new QGroupBox(
      QStringLiteral("Valitse kumman lohkon kirjanpito- ja historiatiedot jäävät voimaan."), this);
  auto* kumpiAsettelu = new QGridLayout(kumpi);
  for (int i = 0; i < 2; ++i) {
    kumpiAsettelu->addWidget(optLohko[size_t(i)], i, 0);
    kumpiAsettelu->addWidget(imgHistoriatietojenOhje[size_t(i)], i, 1);
  }
  auto* kentat = new QGridLayout;
  kentat->addWidget(new QLabel(QStringLiteral("Yhdistetyn lohkon nimi"), this), 0, 0);
  kentat->addWidget(txtUusiNimi, 0, 1);
  kentat->addWidget(new QLabel(QStringLiteral("Peruslohkon tunnus"), this), 1, 0);
  kentat->addWidget(txtTunnus[0], 1, 1);
  kentat->addWidget(new QLabel(QStringLiteral("Kasvulohkon tunnus"), this), 2, 0);
  kentat->addWidget(txtTunnus[1], 2, 1);

  auto* naytteet = new QVBoxLayout;
  naytteet->addWidget(new QLabel(
      QStringLiteral("Lohkojen näytteet: (# on päänäyte), järj.numero, numero kartalla"), this));
  naytteet->addWidget(lstNaytteet);
  naytteet->addWidget(new QLabel(
      QStringLiteral("Valitse listasta ne näytteet, jotka jäävät yhdistetyn lohkon näytteiksi."),
      this));
  auto* naytePainikkeet = new QHBoxLayout;
  for (QPushButton* p : {cmdSelaa[0], cmdSelaa[1], cmdValitseKaikki, cmdTeePaanayte})
    naytePainikkeet->addWidget(p);
  naytteet->addLayout(naytePainikkeet);

  auto* tase = new QGroupBox(QStringLiteral("Yhdistetyn lohkon ravinnetase"), this);
  auto* taseAsettelu = new QHBoxLayout(tase);
  const QString ravinteet[3] = {QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("K")};
  for (int i = 0; i < 3; ++i) {
    taseAsettelu->addWidget(new QLabel(ravinteet[i], tase));
    taseAsettelu->addWidget(txtSiirtyvat[size_t(i)]);
  }
  taseAsettelu->addWidget(cmdLaskSiirtyvat);

  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  for (QPushButton* p : {cmdOK, cmdPeruuta, cmdOhje}) alaosa->addWidget(p);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(kumpi);
  asettelu->addLayout(kentat);
  asettelu->addLayout(naytteet);
  asettelu->addWidget(tase);
  asettelu->addLayout(alaosa);
}

bool frmYhdistaLohkot::Yhdista(const QString& polku, std::int32_t avain1, std::int32_t avain2) {
  try {
    std::array<bool, 2> kirjanpito{};
    for (int i = 0; i < 2; ++i)
      if (!lueYhdistettava(polku, i == 0 ? avain1 : avain2, lohkot_[size_t(i)],
                           kirjanpito[size_t(i)]))
        return false;
    // One of the two parcels lacking the flag is accepted, both lacking it ends the merge before
    // the dialog is shown.
    if (!kirjanpito[0] && !kirjanpito[1]) return false;
    // The collections are members and outlive a call, so samples of an earlier merge have to be
    // emptied before the new ones are read.
    naytteet1_.PoistaKaikkiNaytteet();
    naytteet2_.PoistaKaikkiNaytteet();
    yhdistetyt_.PoistaKaikkiNaytteet();
    if (!lueYhdistettavatNaytteet(polku, avain1, avain2, naytteet1_, naytteet2_, yhdistetyt_))
      return false;
    listaaNaytteet();
    // Computed before the dialog opens, so the fields start out equal to lasketut_ and count as
    // unchanged until the user edits them.
    cmdLaskSiirtyvat_Click();
    for (int i = 0; i < 2; ++i) {
      const tYhdistettava& l = lohkot_[size_t(i)];
      optLohko[size_t(i)]->setText(l.nimi.trimmed() + u';' +
                                   text::format(l.ala, QStringLiteral("0.00")) +
                                   QStringLiteral(" ha"));
    }
    // The suggested name and base parcel code come from the first parcel, and stay so when the
    // user chooses to keep the second one's records.
    txtUusiNimi->setText(lohkot_[0].nimi.trimmed());
    txtTunnus[0]->setText(lohkot_[0].perTunnus.trimmed());
    txtTunnus[1]->clear();
    optLohko[0]->setChecked(true);
    // This flag, not the return value of exec, tells the outcome. It is cleared for each run, so
    // closing with Esc counts as refusing.
    hyvaksytty_ = false;
    exec();
    if (!hyvaksytty_) return false;

    const bool ensimmainen = optLohko[0]->isChecked();
    tulos_ = {};
    // With the second button checked, avain2 stays and avain1 is removed. Only the keys swap: the
    // area below is the sum either way, so 2.5 and 1.25 hectares give 3.75.
    tulos_.pubJaava = ensimmainen ? avain1 : avain2;
    tulos_.pubPoistettava = ensimmainen ? avain2 : avain1;
    tulos_.pubUusiNimi = txtUusiNimi->text();
    tulos_.pubUusiPeruslohko = txtTunnus[0]->text();
    tulos_.pubUusiKasvulohko = txtTunnus[1]->text();
    tulos_.pubUusiAla = lohkot_[0].ala + lohkot_[1].ala;
    // These two have no field in the dialog and come straight from the calculation. The three
    // values after them are read from the fields, with the user's corrections.
    tulos_.pubTaseN = lasketut_.n;
    tulos_.pubTaseP = lasketut_.p;
    tulos_.pubTaseYmpN = taseKentasta(txtSiirtyvat[0]);
    tulos_.pubTaseYmpP = taseKentasta(txtSiirtyvat[1]);
    tulos_.pubTaseK = taseKentasta(txtSiirtyvat[2]);
    return kirjoitaYhdistetty(polku);
  } catch (const Error& e) {
    NaytaVirhe(kYhdistysLomake, e);
    return false;
  }
}

bool frmYhdistaLohkot::kirjoitaYhdistetty(const QString& polku) {
  // Collects sample numbers instead of rows, since listaaNaytteet may skip an index and rows then
  // no longer follow the collection.
  std::vector<std::int32_t> valitut;
  for (int i = 0; i < lstNaytteet->count(); ++i)
    if (lstNaytteet->item(i)->isSelected())
      valitut.push_back(lstNaytteet->item(i)->data(Qt::UserRole).toInt());
  // The kept parcel as stored is the base, so its list number and the
  // columns the dialog does not set stay its own.
  tLohko pohja, lohko;
  clsColLohkonNaytteet naytteet;
  if (!readParcel(polku, tulos_.pubJaava, pohja) ||
      !kokoaYhdistettyLohko(tulos_, yhdistetyt_, valitut, pohja, lohko, naytteet))
    return false;
  gLohko = lohko;
  gLohkonNaytteet = naytteet;
  return true;
}

void frmYhdistaLohkot::listaaNaytteet() {
  // Clearing also loses the selection and the current row; a caller that needs them has to set
  // them again.
  lstNaytteet->clear();
  // The collection counts from 1, the list rows from 0.
  for (int i = 1; i <= yhdistetyt_.naytteidenLkm(); ++i) {
    const NayteRef n = yhdistetyt_.LueNayteIndeksilla(i);
    if (!n) continue;
    auto* rivi = new QListWidgetItem(yhdistyksenNayterivi(*n), lstNaytteet);
    rivi->setData(Qt::UserRole, n->naytNroLohkolla);
  }
}

void frmYhdistaLohkot::cmdLaskSiirtyvat_Click() {
  // An empty answer is the case where the balance cannot be computed, reported here as a division
  // by zero. The fields then show a question mark and lasketut_ keeps its former values.
  const std::optional<tYhdistyksenTaseet> t = yhdistyksenTaseet(lohkot_[0], lohkot_[1]);
  if (!t) {
    NaytaVirhe(kYhdistysLomake, QStringLiteral("Division by zero"), 11,
               QStringLiteral("Virhe laskettaessa ravinteiden taseita."));
    for (QLineEdit* e : txtSiirtyvat) e->setText(QStringLiteral("?"));
    return;
  }
  // The new baseline for taseMuutettu. The fields are overwritten with it, so pressing the button
  // throws away corrections typed earlier.
  lasketut_ = *t;
  txtSiirtyvat[0]->setText(taseTekstina(t->ympN));
  txtSiirtyvat[1]->setText(taseTekstina(t->ympP));
  txtSiirtyvat[2]->setText(taseTekstina(t->k));
}

// Compares numbers, not texts: with 12 computed, typing 15 counts as a change, and typing 12 back
// does not.
bool frmYhdistaLohkot::taseMuutettu() const {
  return taseKentasta(txtSiirtyvat[0]) != lasketut_.ympN ||
         taseKentasta(txtSiirtyvat[1]) != lasketut_.ympP ||
         taseKentasta(txtSiirtyvat[2]) != lasketut_.k;
}

void frmYhdistaLohkot::cmdTeePaanayte_Click() {
  const int rivi = lstNaytteet->currentRow();
  // currentRow is -1 until a row has been made current, and there is no sample to promote.
  if (rivi < 0) {
    ui::information(QStringLiteral(
        "Suunnitelmissa lohkon typentarve haetaan VAIN yhden näytteen maalajin perusteella "
        "(päänäyte).\n\nValitse ensiksi listasta hiirellä se näyte joka halutaan päänäytteeksi."));
    return;
  }
  if (!yhdistetyt_.TeePaanayteNayteestaNroX(lstNaytteet->item(rivi)->data(Qt::UserRole).toInt()))
    return;
  // The row texts show which sample is the main one, so the list is built anew. That drops the
  // picks made so far, and only the promoted row is selected again.
  listaaNaytteet();
  lstNaytteet->setCurrentRow(rivi);
  lstNaytteet->item(rivi)->setSelected(true);
}

void frmYhdistaLohkot::cmdOK_Click() {
  // The trimmed text is written back into the field, because Yhdista reads the field itself after
  // exec.
  txtUusiNimi->setText(txtUusiNimi->text().trimmed());
  txtTunnus[0]->setText(txtTunnus[0]->text().trimmed());
  std::vector<tNayterivi> rivit;
  for (int i = 0; i < lstNaytteet->count(); ++i)
    rivit.push_back({lstNaytteet->item(i)->text(), lstNaytteet->item(i)->isSelected()});
  // A refusal returns with the dialog open and the entries kept, so the user can correct them and
  // try again.
  if (!YhdistyksenHyvaksynta(txtUusiNimi->text(), txtTunnus[0]->text(), yhdistetyt_, taseMuutettu(),
                             rivit))
    return;
  // Has to be set before the dialog closes, as Yhdista reads it as soon as exec returns.
  hyvaksytty_ = true;
  hide();
  accept();
}

bool frmYhdistaLohkot::eventFilter(QObject* kohde, QEvent* e) {
  auto* kentta = qobject_cast<QLineEdit*>(kohde);
  if (kentta && e->type() == QEvent::FocusIn) {
    // Selecting waits for the next turn of the event loop: when a mouse click gives the focus, the
    // press is handled after this event and would undo the selection at once. With the field as
    // context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, kentta, [kentta] { ValitseTeksti(kentta); });
  } else if (kentta && e->type() == QEvent::FocusOut) {
    if (kentta == txtUusiNimi) {
      kentta->setText(kentta->text().trimmed());
    } else if (std::find(txtSiirtyvat.begin(), txtSiirtyvat.end(), kentta) != txtSiirtyvat.end()) {
      // Rewrites the entry as the number that was understood from it, so the user sees the value
      // that will be stored.
      kentta->setText(taseTekstina(taseKentasta(kentta)));
    }
  }
  // The event is passed on, not consumed, so the field still does its own focus handling.
  return QDialog::eventFilter(kohde, e);
}

}  // namespace ralvo
