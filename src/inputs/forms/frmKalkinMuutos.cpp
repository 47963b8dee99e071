// SPDX-License-Identifier: MIT
#include "inputs/forms/frmKalkinMuutos.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/BrowseEdit.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "platform/ui/forms/TabStops.h"

namespace ralvo {
namespace {

// Lets the user browse, add, change and delete the lime products of one file. A product is shown
// read-only until adding or changing unlocks the name and factor boxes, and accepting or
// cancelling locks them again. tilat_ holds which of these states applies, and row n of the list
// is rivit_[n], so both are refilled together from the file after a successful write. The factor
// is typed as a percentage but kept and stored as a ratio, so 125 becomes 1.25.
constexpr int kNimenPituus = 30;
// Both limits are allowed values, and they give stored ratios from 0.7 to 4. The message in
// tarkistaKerroin spells the same numbers out as text, so change them together.
constexpr double kKerroinAlin = 70;  // per cent of ground limestone
constexpr double kKerroinYlin = 400;

QLineEdit* kentta(QWidget* vanhempi, const QString& nimi) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(nimi);
  return e;
}

}  // namespace

frmKalkinMuutos::frmKalkinMuutos(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKalkinMuutos"));
  setWindowTitle(QStringLiteral("Kalkkilajien muutos"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

// The controls come first because the key filters, tilat_ and the layouts all take pointers to
// them.
void frmKalkinMuutos::luoOhjaimet() {
  lstKalkki = new QListWidget(this);
  lstKalkki->setObjectName(QStringLiteral("lstKalkki"));
  lstKalkki->setMinimumSize(twipsToPx(3000), twipsToPx(2400));
  fraTiedot = new QGroupBox(this);
  fraTiedot->setObjectName(QStringLiteral("fraTiedot"));
  txtNimi = kentta(fraTiedot, QStringLiteral("txtNimi"));
  txtKorjauskerroin = kentta(fraTiedot, QStringLiteral("txtKorjauskerroin"));
  lblKorjauskerroin = new QLabel(fraTiedot);
  lblKorjauskerroin->setObjectName(QStringLiteral("lblKorjauskerroin"));
  // A typed key replaces selected text, so with a selection the length is counted from an empty
  // string; otherwise a full name could not be typed over.
  ui::installKeyFilter(txtNimi, [](const ui::FieldState& f, int key) {
    return RajoitaNimenPituus(f.hasSelection() ? QString() : f.text, key, kNimenPituus);
  });
  // A result of 0 drops the key, so the length limit is asked only about keys the first filter let
  // through. Three characters are enough for the largest factor, 400.
  ui::installKeyFilter(txtKorjauskerroin, [](const ui::FieldState& f, int key) {
    const int k = SalliNumerotJaPlus(f, key);
    return k == 0 ? 0 : RajoitaPituus(f, k, 3);
  });
  for (QLineEdit* e : {txtNimi, txtKorjauskerroin}) {
    valitseTullessa(e);
    // After the key filter, so that it sees a typed key first.
    e->installEventFilter(this);
  }

  cmdLisaa = uusiPainike(this, "cmdLisaa", QStringLiteral("Lisää"));
  cmdMuuta = uusiPainike(this, "cmdMuuta", QStringLiteral("Muuta"));
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  cmdHyvaksy = uusiPainike(fraTiedot, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdHylkaa = uusiPainike(fraTiedot, "cmdHylkaa", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Valmis"));
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // Push buttons in a QDialog are auto-default, and Enter in a text box would then press one of
  // them.
  for (QPushButton* p : {cmdLisaa, cmdMuuta, cmdPoista, cmdHyvaksy, cmdHylkaa, cmdOK, cmdOhje})
    p->setAutoDefault(false);

  tilat_ = new ui::BrowseEdit(this);
  tilat_->setBrowseControls({lstKalkki, cmdLisaa, cmdMuuta, cmdPoista, cmdOK});
  tilat_->setEditControls({cmdHyvaksy, cmdHylkaa});
  tilat_->setCancelButton(cmdHylkaa);
  tilat_->addField(txtNimi);
  // The factor box is given its check here; it returns the box to go back to, or null when the
  // value passes.
  tilat_->addField(txtKorjauskerroin, [this] { return tarkistaKerroin(); });

  connect(lstKalkki, &QListWidget::currentRowChanged, this, [this] { lstKalkki_Click(); });
  connect(cmdLisaa, &QPushButton::clicked, this, [this] { cmdLisaa_Click(); });
  connect(cmdMuuta, &QPushButton::clicked, this, [this] { cmdMuuta_Click(); });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  connect(cmdHylkaa, &QPushButton::clicked, this, [this] { cmdHylkaa_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* tiedot = new QGridLayout(fraTiedot);
  tiedot->addWidget(new QLabel(QStringLiteral("Kalkin nimi"), fraTiedot), 0, 0);
  tiedot->addWidget(txtNimi, 0, 1, 1, 2);
  auto* kerroin = new QLabel(
      QStringLiteral("Käyttömäärä prosentteina suhteessa kalkkikivijauheeseen "), fraTiedot);
  kerroin->setWordWrap(true);
  tiedot->addWidget(kerroin, 1, 0);
  tiedot->addWidget(txtKorjauskerroin, 1, 1);
  tiedot->addWidget(lblKorjauskerroin, 1, 2);
  auto* tiedotPainikkeet = new QHBoxLayout;
  tiedotPainikkeet->addStretch();
  tiedotPainikkeet->addWidget(cmdHyvaksy);
  tiedotPainikkeet->addWidget(cmdHylkaa);
  tiedot->addLayout(tiedotPainikkeet, 2, 0, 1, 3);

  auto* listanPainikkeet = new QHBoxLayout;
  for (QPushButton* p : {cmdLisaa, cmdMuuta, cmdPoista}) listanPainikkeet->addWidget(p);
  auto* listakehys = new QGroupBox(this);
  auto* lista = new QVBoxLayout(listakehys);
  lista->addWidget(lstKalkki);
  lista->addLayout(listanPainikkeet);
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  alaosa->addWidget(cmdOK);
  alaosa->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(listakehys);
  asettelu->addWidget(fraTiedot);
  asettelu->addLayout(alaosa);
}

// Fills the window before showing it modally. When the product file can't be read, it returns
// without opening.
void frmKalkinMuutos::AvaaKalkkinimet(const QString& pTiedosto, bool pOnkoPoistaminenSallittu) {
  {
    // The block ends before exec(), so the wait cursor doesn't stay on while the window is in use.
    ui::HourglassGuard tiimalasi;
    polku_ = pTiedosto;
    cmdPoista->setVisible(pOnkoPoistaminenSallittu);
    muokkaustila(false);
    if (!taytaLista()) return;
    adjustSize();  // centring goes by the laid-out size
    KeskitaLomake(this);
  }
  exec();
}

// Rereads the file and selects the first row. A failed read returns before rivit_ or the list is
// touched, so the old rows stay usable.
bool frmKalkinMuutos::taytaLista() {
  std::vector<tKalkkilaji> kaikki;
  if (!LueKalkkilajit(polku_, kaikki)) return false;
  std::vector<std::int32_t> avaimet;
  rivit_.clear();
  for (const tKalkkilaji& k : kaikki) {
    avaimet.push_back(k.keyKalkkilaji);
    // The product named "-" is not offered for editing, but its key was collected above, so the
    // next free key is worked out from all keys in use.
    if (k.kalkkinimi.trimmed() != QStringLiteral("-")) rivit_.push_back(k);
  }
  seuraavaAvain_ = seuraavaKalkkiavain(avaimet);
  {
    // Clearing a list changes its current row, which would run lstKalkki_Click against a
    // half-filled list.
    const QSignalBlocker esto(lstKalkki);
    lstKalkki->clear();
    for (const tKalkkilaji& k : rivit_) {
      auto* item = new QListWidgetItem(k.kalkkinimi, lstKalkki);
      item->setData(Qt::UserRole, k.keyKalkkilaji);
    }
  }
  ui::fitWidthToRows(lstKalkki);
  valitseEnsimmainen();
  return true;
}

// With an empty list the boxes keep what they show.
void frmKalkinMuutos::valitseEnsimmainen() {
  if (lstKalkki->count() == 0) return;
  {
    // Blocking the signal and calling the handler directly loads the row exactly once, even if row
    // 0 was already current and no signal would come.
    const QSignalBlocker esto(lstKalkki);
    ValitseVainRivi(lstKalkki, 0);
  }
  lstKalkki_Click();
}

void frmKalkinMuutos::lstKalkki_Click() {
  const int r = lstKalkki->currentRow();
  // The row is -1 when nothing is selected. During an edit the call does nothing, so typed text
  // isn't overwritten; callers that want the boxes reloaded must leave the edit state first.
  if (r < 0 || r >= int(rivit_.size()) || tilat_->editing()) return;
  const tKalkkilaji& k = rivit_[size_t(r)];
  avain_ = k.keyKalkkilaji;
  kerroin_ = k.maaranKorjauskerroin;
  txtNimi->setText(k.kalkkinimi);
  // The box shows the percentage and the label beside it the ratio: a stored 1.25 gives 125 in the
  // box.
  txtKorjauskerroin->setText(text::cstr(float(100 * k.maaranKorjauskerroin)));
  lblKorjauskerroin->setText(text::cstr(kerroin_));
}

// Locks or unlocks the boxes. Turning it off also ends the edit in tilat_, but turning it on does
// not start one: call tilat_->edit with the right mode first.
void frmKalkinMuutos::muokkaustila(bool paalla) {
  if (!paalla) tilat_->browse();
  txtNimi->setReadOnly(!paalla);
  txtKorjauskerroin->setReadOnly(!paalla);
}

void frmKalkinMuutos::cmdLisaa_Click() {
  // Zero means there is no free key left for a product of the user's own.
  if (seuraavaAvain_ == 0) {
    ui::messageBox(QStringLiteral("Omia kalkkilajeja ei voi lisätä enempää."), ui::Buttons::Ok,
                   ui::Icon::Warning);
    return;
  }
  tilat_->edit(ui::BrowseEdit::Mode::Add);
  muokkaustila(true);
  // The new product has no key yet, so 0 is passed on to LisaaKalkkilaji. It starts at factor 1,
  // the same amount as ground limestone.
  avain_ = 0;
  kerroin_ = 1;
  txtKorjauskerroin->setText(QStringLiteral("100"));
  lblKorjauskerroin->setText(QStringLiteral("1"));
  txtNimi->clear();
  txtNimi->setFocus();
}

void frmKalkinMuutos::cmdMuuta_Click() {
  const int r = lstKalkki->currentRow();
  if (tilat_->editing() || r < 0 || r >= int(rivit_.size())) return;
  // Supplied products are refused before the edit state begins, so the boxes stay locked.
  if (onkoToimitettuKalkkilaji(rivit_[size_t(r)].keyKalkkilaji)) {
    ui::messageBox(QStringLiteral("Alkuperäisiä kalkkilajeja ei voi muuttaa."), ui::Buttons::Ok,
                   ui::Icon::Warning);
    return;
  }
  tilat_->edit(ui::BrowseEdit::Mode::Edit);
  muokkaustila(true);
  // Focus moves only when the button was pressed. When eventFilter started the edit, the user is
  // already in a box and stays there.
  if (cmdMuuta->hasFocus()) txtNimi->setFocus();
}

bool frmKalkinMuutos::eventFilter(QObject* kohde, QEvent* e) {
  auto* kentta = qobject_cast<QLineEdit*>(kohde);
  if (e->type() == QEvent::KeyPress && kentta && kentta->isReadOnly()) {
    const QString teksti = static_cast<QKeyEvent*>(e)->text();
    // Tab, arrows and control combinations carry no printable text and pass through, so moving
    // about and copying work in locked boxes.
    if (!teksti.isEmpty() && teksti.at(0).isPrint()) {
      // Typing into a locked box asks to change the product; the name takes
      // the key that began it.
      cmdMuuta_Click();
      // False lets the key go on into the name box, once that has been unlocked. In the factor
      // box, or when the change was refused, the key is swallowed.
      return !(kentta == txtNimi && !kentta->isReadOnly());
    }
  }
  return QDialog::eventFilter(kohde, e);
}

// Returns the box to go back to, or null when the factor is in range. kerroin_ is updated only on
// success: 150 gives 1.5, while 69 and 401 leave it as it was.
QWidget* frmKalkinMuutos::tarkistaKerroin() {
  const double arvo = text::val(txtKorjauskerroin->text());
  if (arvo < kKerroinAlin || arvo > kKerroinYlin) {
    ui::messageBox(QStringLiteral("Lukuarvon on oltava väliltä 70- 400."), ui::Buttons::Ok,
                   ui::Icon::Warning);
    return txtKorjauskerroin;
  }
  kerroin_ = float(arvo / 100);
  lblKorjauskerroin->setText(text::cstr(kerroin_));
  return nullptr;
}

void frmKalkinMuutos::cmdHyvaksy_Click() {
  tilat_->endGuard();
  // A factor typed just before the click is checked here as well.
  if (QWidget* takaisin = tarkistaKerroin()) {
    takaisin->setFocus();
    return;
  }
  // The product is gathered before the list is refilled, because lstKalkki_Click then overwrites
  // avain_, kerroin_ and both boxes.
  tKalkkilaji k;
  k.keyKalkkilaji = avain_;
  // Pasted text doesn't come through as single typed keys, so the length is cut here too.
  k.kalkkinimi = txtNimi->text().left(kNimenPituus);
  k.maaranKorjauskerroin = kerroin_;
  if (tilat_->mode() == ui::BrowseEdit::Mode::Edit) {
    // A failed write keeps the edits on screen to try again.
    if (!TallennaKalkkilaji(polku_, k)) return;
    // The edit state must end before taytaLista, or lstKalkki_Click would ignore the newly
    // selected row.
    muokkaustila(false);
    taytaLista();
    cmdMuuta->setFocus();
  } else {
    // The edit state ends whether or not the product was added, but the file is reread only if it
    // was. The first row is then shown again.
    const bool lisatty = LisaaKalkkilaji(polku_, k);
    muokkaustila(false);
    if (lisatty) taytaLista();
    valitseEnsimmainen();
    cmdLisaa->setFocus();
  }
}

void frmKalkinMuutos::cmdHylkaa_Click() {
  // The mode is read first, since muokkaustila(false) ends it.
  const bool lisattiin = tilat_->mode() == ui::BrowseEdit::Mode::Add;
  muokkaustila(false);
  if (lisattiin) {
    valitseEnsimmainen();
    cmdLisaa->setFocus();
  } else {
    // The row being changed is still current, so loading it again from rivit_ undoes the typing.
    lstKalkki_Click();
    cmdMuuta->setFocus();
  }
}

void frmKalkinMuutos::cmdPoista_Click() {
  const int r = lstKalkki->currentRow();
  // isHidden() is true only when the button itself was hidden, as AvaaKalkkinimet does when
  // deleting isn't allowed; isVisible() would also depend on the window being shown.
  if (r < 0 || r >= int(rivit_.size()) || cmdPoista->isHidden()) return;
  const std::int32_t avain = rivit_[size_t(r)].keyKalkkilaji;
  if (onkoToimitettuKalkkilaji(avain)) {
    ui::messageBox(QStringLiteral("Listan alkuperäisiä kalkkilajeja ei voi poistaa."),
                   ui::Buttons::Ok, ui::Icon::Warning);
    return;
  }
  // No is the default answer, so a stray Enter deletes nothing.
  if (!ui::askYes(QStringLiteral("Haluakot poistaa listasta valitun kalkkilajin?"),
                  ui::Ask().defaultNo()))
    return;
  // After a failed delete the list stays as it is, and the product is still in it.
  if (!PoistaKalkkilaji(polku_, avain)) return;
  taytaLista();
}

}  // namespace ralvo
