// SPDX-License-Identifier: MIT
#include "inputs/forms/frmMuutaLanta.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/ManureTypes.h"
#include "inputs/forms/DialogParts.h"
#include "plandb/basTIEDOSTOT_lantalajit.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/BrowseEdit.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// A refused key of a number box beeps.
int prosenttiPiippaa(const ui::FieldState& f, int key) {
  // The check returns the key to let through, or 0 for a refused one, and that result is handed on
  // unchanged to the key filter.
  const int tulos = SalliProsentti(f.text, key);
  if (tulos == 0) ui::beep();
  return tulos;
}

float lukuKentasta(const QLineEdit* e) {
  // Both decimal marks are accepted: "3,5" and "3.5" give 3.5. An empty or unreadable text gives
  // 0, which matches nayta, where a zero content is shown as an empty box.
  return float(text::parseNumber(QString(e->text()).replace(u',', u'.')).value_or(0));
}

int avainRivilla(const QListWidget* lista, int rivi) {
  // Each row carries its type's key as user data, so names need not be unique for a lookup. The
  // row must exist, as item() returns null outside the list; callers rule out -1 first.
  return lista->item(rivi)->data(Qt::UserRole).toInt();
}

}  // namespace

frmMuutaLanta::frmMuutaLanta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmMuutaLanta"));
  setWindowTitle(QStringLiteral("Lantalajien muutos"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmMuutaLanta::luoOhjaimet() {
  lstLanta = new QListWidget(this);
  lstLanta->setObjectName(QStringLiteral("lstLanta"));
  lstLanta->setMinimumSize(twipsToPx(3000), twipsToPx(3600));
  txtNimi = nimettyKentta(this, QStringLiteral("txtNimi"));
  txtNimi->setMaxLength(25);
  // The index is fixed across this class: 0 is soluble N, 1 is P, 2 is K and 3 is total N. On
  // screen total N stands second, so box order and index order differ.
  for (int i = 0; i < 4; ++i) {
    txtPitoisuus[size_t(i)] = nimettyKentta(this, QStringLiteral("txtPitoisuus_%1").arg(i));
    ui::installKeyFilter(txtPitoisuus[size_t(i)], prosenttiPiippaa);
  }
  txtTilPaino = nimettyKentta(this, QStringLiteral("txtTilPaino"));
  txtKaPros = nimettyKentta(this, QStringLiteral("txtKaPros"));
  txtPnHyvaksikaytto = nimettyKentta(this, QStringLiteral("txtPnHyvaksikaytto"));
  // With a selection the typed key replaces text, so the length is judged as if the box were
  // empty. Otherwise a full 25-character name could not be typed over.
  ui::installKeyFilter(txtNimi, [](const ui::FieldState& f, int key) {
    return RajoitaNimenPituus(f.hasSelection() ? QString() : f.text, key, 25);
  });
  ui::installKeyFilter(txtTilPaino, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 4, key, 1200);
  });
  ui::installKeyFilter(txtPnHyvaksikaytto, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 3, key, 100);
  });
  ui::installKeyFilter(txtKaPros, prosenttiPiippaa);
  optPitoisuusKgM3 = new QRadioButton(QStringLiteral("kg/m3"), this);
  optPitoisuusKgM3->setObjectName(QStringLiteral("optPitoisuusKgM3"));
  optPitoisuusKgTn = new QRadioButton(QStringLiteral("kg/tonni"), this);
  optPitoisuusKgTn->setObjectName(QStringLiteral("optPitoisuusKgTn"));
  lblEsitaTaulukkoN = new QLabel(this);
  lblEsitaTaulukkoN->setObjectName(QStringLiteral("lblEsitaTaulukkoN"));
  lblEsitaTaulukkoP = new QLabel(this);
  lblEsitaTaulukkoP->setObjectName(QStringLiteral("lblEsitaTaulukkoP"));

  cmdLisaa = uusiPainike(this, "cmdLisaa", QStringLiteral("Lisää"));
  cmdMuuta = uusiPainike(this, "cmdMuuta", QStringLiteral("Muuta"));
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"));
  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdNayta = uusiPainike(this, "cmdNayta", QStringLiteral("Näytä"));
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdLaskin = uusiPainike(this, "cmdLaskin", QStringLiteral("Laskin"));

  // Splits the window into two states. The list and its buttons belong to browsing, accept and
  // cancel to editing, and the fields are registered with the checks to run on them. A check
  // returns the field that should get the focus, or null when the value is accepted.
  tilat_ = new ui::BrowseEdit(this);
  tilat_->setBrowseControls({lstLanta, cmdLisaa, cmdMuuta, cmdPoista, cmdSulje});
  tilat_->setEditControls({cmdHyvaksy, cmdPeruuta});
  tilat_->setCancelButton(cmdPeruuta);
  tilat_->addField(txtNimi);
  for (int i = 0; i < 4; ++i)
    tilat_->addField(txtPitoisuus[size_t(i)], [this, i] { return tarkistaPitoisuusKentta(i); });
  tilat_->addField(txtTilPaino, [this] { return tarkistaTilavuuspainoKentta(); });
  tilat_->addField(txtKaPros, [this] { return tarkistaKuivaAineKentta(); });
  tilat_->addField(txtPnHyvaksikaytto);
  tilat_->addField(optPitoisuusKgM3);
  tilat_->addField(optPitoisuusKgTn);
  // Stepping into a field while browsing starts an edit by itself. The false tells muokkaa to
  // leave the focus where the user put it.
  tilat_->enteredWhileBrowsing = [this](QWidget*) { muokkaa(false); };

  // Browsing is driven by the current row: each change reads that type from the plan and fills the
  // fields, unless an edit is open.
  connect(lstLanta, &QListWidget::currentRowChanged, this, [this] { riviValittu(); });
  connect(lstLanta, &QListWidget::itemDoubleClicked, this, [this] { muuta(); });
  connect(cmdLisaa, &QPushButton::clicked, this, [this] { lisaa(); });
  connect(cmdMuuta, &QPushButton::clicked, this, [this] { muuta(); });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { poista(); });
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { peruuta(); });
  connect(cmdNayta, &QPushButton::clicked, this, [this] { NaytaOhje(this, kTaulukkoarvot); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdLaskin, &QPushButton::clicked, this, [this] { Calculator::nayta(this); });
  connect(cmdSulje, &QPushButton::clicked, this, [this] {
    ui::HourglassGuard tiimalasi;
    accept();
  });

  auto* kentat = new QGridLayout;
  int r = 0;
  // Adds one captioned field and moves the row counter on, so the order of the calls below is the
  // order on screen. The table figures after them use the same counter.
  const auto rivi = [&](const QString& teksti, QWidget* w) {
    kentat->addWidget(new QLabel(teksti, this), r, 0);
    kentat->addWidget(w, r++, 1);
  };
  rivi(QStringLiteral("Lantalajin nimi"), txtNimi);
  rivi(QStringLiteral("N, liukoinen"), txtPitoisuus[0]);
  rivi(QStringLiteral("N, kokonais"), txtPitoisuus[3]);
  rivi(QStringLiteral("P"), txtPitoisuus[1]);
  rivi(QStringLiteral("K"), txtPitoisuus[2]);
  rivi(QStringLiteral("Tilavuuspai-\nno, kg/m3"), txtTilPaino);
  rivi(QStringLiteral("Kuiva-aine prosentti"), txtKaPros);
  rivi(QStringLiteral("P:n hyvaksi-\nkaytto-\n%"), txtPnHyvaksikaytto);
  auto* taulukko = new QHBoxLayout;
  taulukko->addWidget(new QLabel(QStringLiteral("N"), this));
  taulukko->addWidget(lblEsitaTaulukkoN);
  taulukko->addWidget(new QLabel(QStringLiteral("P"), this));
  taulukko->addWidget(lblEsitaTaulukkoP);
  taulukko->addWidget(cmdNayta);
  kentat->addWidget(new QLabel(QStringLiteral("Tauluk-\nkoarvot"), this), r, 0);
  kentat->addLayout(taulukko, r++, 1);

  // The tab goes down the boxes as they stand, total N after the soluble N.
  QWidget* edellinen = txtNimi;
  for (QWidget* w : {static_cast<QWidget*>(txtPitoisuus[0]), static_cast<QWidget*>(txtPitoisuus[3]),
                     static_cast<QWidget*>(txtPitoisuus[1]), static_cast<QWidget*>(txtPitoisuus[2]),
                     static_cast<QWidget*>(txtTilPaino), static_cast<QWidget*>(txtKaPros),
                     static_cast<QWidget*>(txtPnHyvaksikaytto)}) {
    setTabOrder(edellinen, w);
    edellinen = w;
  }

  auto* yksikko = new QGroupBox(QStringLiteral("Kuinka ravinnepitoisuus ilmoitetaan"), this);
  auto* yksikkoAsettelu = new QHBoxLayout(yksikko);
  yksikkoAsettelu->addWidget(optPitoisuusKgM3);
  yksikkoAsettelu->addWidget(optPitoisuusKgTn);
  auto* ryhma = new QButtonGroup(this);
  ryhma->addButton(optPitoisuusKgM3);
  ryhma->addButton(optPitoisuusKgTn);

  auto* listanPainikkeet = new QHBoxLayout;
  for (QPushButton* p : {cmdLisaa, cmdMuuta, cmdPoista}) listanPainikkeet->addWidget(p);
  auto* vasen = new QVBoxLayout;
  vasen->addWidget(lstLanta);
  vasen->addLayout(listanPainikkeet);
  auto* oikea = new QVBoxLayout;
  oikea->addLayout(kentat);
  oikea->addWidget(yksikko);
  kaksiSarakettaJaPainikkeet(this, vasen, oikea, cmdLaskin,
                             {cmdHyvaksy, cmdPeruuta, cmdSulje, cmdOhje});
}

// Runs the dialog on the plan at the given path. Each accepted change is written at once by
// hyvaksy or poista, so closing saves nothing more. True means that the dialog was shown, not that
// something changed. When the list can't be read, the path is set to a single space, false is
// returned and no dialog appears.
bool frmMuutaLanta::AvaaLantanimet(QString& polkunimi, bool onkoPoistaminenSallittu) {
  polku_ = polkunimi;
  cmdPoista->setVisible(onkoPoistaminenSallittu);
  // Browsing must be on before a row is selected, because riviValittu ignores selections during an
  // edit and the fields would not be filled.
  selaa();
  if (!taytaLista()) {
    polkunimi = QStringLiteral(" ");
    return false;
  }
  valitseEnsimmainen();
  lstLanta->setFocus();
  adjustSize();
  KeskitaLomake(this);
  exec();
  return true;
}

bool frmMuutaLanta::taytaLista() {
  std::vector<tLantalaji> rivit;
  // The read comes before the list is cleared, so a failure leaves the old rows in place. It also
  // refreshes seuraavaAvain_.
  if (!LueLantalajilista(polku_, rivit, seuraavaAvain_)) return false;
  // Without the blocker, clearing and filling could report passing row changes, each causing a
  // read of the plan. In return no row is shown by this method; the caller selects one afterwards.
  const QSignalBlocker esto(lstLanta);
  lstLanta->clear();
  for (const tLantalaji& l : rivit) {
    auto* item = new QListWidgetItem(l.nimi, lstLanta);
    item->setData(Qt::UserRole, l.keyLantalaji);
  }
  return true;
}

void frmMuutaLanta::valitseEnsimmainen() {
  if (lstLanta->count() == 0) return;
  // Selecting the row that is already current sends no change signal, so the fields are then
  // filled by a direct call.
  if (lstLanta->currentRow() == 0)
    riviValittu();
  else
    ValitseVainRivi(lstLanta, 0);
}

void frmMuutaLanta::riviValittu() {
  const int r = lstLanta->currentRow();
  // During an edit the typed values must not be overwritten by a stored row. Having no current row
  // is normal while the list is empty.
  if (r < 0 || tilat_->editing()) return;
  tLantalaji l;
  // The type is read again by its key, not kept from the list reading, so the fields show what is
  // stored. If the read fails, they stay as they were.
  if (LueLantalajiAvaimella(polku_, avainRivilla(lstLanta, r), l)) nayta(l);
}

void frmMuutaLanta::nayta(const tLantalaji& l) {
  // The whole record is kept, because hyvaksy starts from it and muokkaa looks at its key. Parts
  // without an editable box, such as the table values, are carried through an edit this way.
  rivi_ = l;
  const QSignalBlocker e1(txtNimi), e2(optPitoisuusKgM3), e3(optPitoisuusKgTn);
  // A zero content or dry matter is shown as an empty box, and lukuKentasta turns it back into 0.
  // Volume weight and P utilisation are shown even when zero.
  const auto luku = [](float x) { return x == 0 ? QString() : text::cstr(x); };
  txtNimi->setText(l.nimi.trimmed());
  txtPitoisuus[0]->setText(luku(l.NPit));
  txtPitoisuus[1]->setText(luku(l.PPit));
  txtPitoisuus[2]->setText(luku(l.KPit));
  txtPitoisuus[3]->setText(luku(l.KokonaisN));
  txtTilPaino->setText(text::cstr(l.kgM3));
  txtKaPros->setText(luku(l.kaPros));
  txtPnHyvaksikaytto->setText(text::cstr(l.PnHyvaksikayttoPros));
  optPitoisuusKgTn->setChecked(l.pitOnKgPerTonni);
  optPitoisuusKgM3->setChecked(!l.pitOnKgPerTonni);
  lblEsitaTaulukkoN->setText(taulukkoarvonTeksti(l.dTaulukkoN));
  lblEsitaTaulukkoP->setText(taulukkoarvonTeksti(l.dTaulukkoP));
}

void frmMuutaLanta::selaa() {
  tilat_->browse();
  // muokkaa may have locked the name for a supplied type, and that lock must not last into
  // browsing.
  txtNimi->setEnabled(true);
}

void frmMuutaLanta::muuta() {
  muokkaa(true);
}

// Starts an edit of the selected type, either by command or because a field was entered. A second
// call during an edit does nothing, so adding a type is not turned into editing one.
void frmMuutaLanta::muokkaa(bool komennosta) {
  if (tilat_->editing() || lstLanta->currentRow() < 0) return;
  tilat_->edit(ui::BrowseEdit::Mode::Edit);
  // Keys up to kToimitetutLantalajit are the supplied types, whose names can't be changed; their
  // other values can.
  txtNimi->setEnabled(rivi_.keyLantalaji > kToimitetutLantalajit);
  // A command places the focus on the first useful field: the name, or dry matter when the name is
  // locked.
  if (komennosta) (txtNimi->isEnabled() ? txtNimi : txtKaPros)->setFocus();
}

void frmMuutaLanta::lisaa() {
  tilat_->edit(ui::BrowseEdit::Mode::Add);
  // A fresh record replaces rivi_ through nayta, so nothing of the type browsed before, its key
  // included, reaches the new one. Volume weight starts at 1000 kg/m3 and P utilisation at the
  // standard share.
  tLantalaji uusi;
  uusi.kgM3 = 1000;
  uusi.PnHyvaksikayttoPros = kPnHyvaksikaytto;
  nayta(uusi);
  txtNimi->setEnabled(true);
  txtNimi->setFocus();
}

std::array<QString, 4> frmMuutaLanta::pitoisuudet() const {
  return {txtPitoisuus[0]->text(), txtPitoisuus[1]->text(), txtPitoisuus[2]->text(),
          txtPitoisuus[3]->text()};
}

namespace {

// Shows what the check found; the field to get the focus, or null.
QWidget* kerro(const tKentanTarkistus& t, QWidget* kentta) {
  if (t.hyvaksytty) return nullptr;
  if (t.piippaa) ui::beep();
  if (!t.viesti.isEmpty()) ui::messageBox(t.viesti);
  return kentta;
}

}  // namespace

QWidget* frmMuutaLanta::tarkistaTilavuuspainoKentta() {
  return kerro(tarkistaTilavuuspaino(txtTilPaino->text()), txtTilPaino);
}

QWidget* frmMuutaLanta::tarkistaKuivaAineKentta() {
  QString paino;
  const tKentanTarkistus t = tarkistaKuivaAine(txtKaPros->text(), paino);
  // The dry matter check also works out a text for the volume weight. It is taken over only when
  // the dry matter is accepted, so a refused value leaves the weight alone.
  if (t.hyvaksytty) txtTilPaino->setText(paino);
  return kerro(t, txtKaPros);
}

QWidget* frmMuutaLanta::tarkistaPitoisuusKentta(int i) {
  // All four contents are passed, not just the one being left, since the outcome can concern
  // soluble and total N together. The chosen unit matters as well.
  const tKentanTarkistus t = tarkistaPitoisuus(i, pitoisuudet(), optPitoisuusKgTn->isChecked());
  // Clearing comes before kerro, so the soluble N box is already empty when its message is on
  // screen. The focus may then go to total N and not to the box that was left.
  if (t.tyhjennaLiukoinenN) txtPitoisuus[0]->clear();
  return kerro(t, t.kohdistaKokonaisN ? txtPitoisuus[3] : txtPitoisuus[size_t(i)]);
}

// Accepts an edit or an added type in a fixed order: check the fields, confirm an unusual P
// utilisation, build the record, write it, and only then go back to browsing. Any stop before the
// write succeeds leaves the edit open with its values.
void frmMuutaLanta::hyvaksy() {
  tilat_->endGuard();
  const tLantalajinKentat kentat{txtNimi->text(),
                                 pitoisuudet(),
                                 txtTilPaino->text(),
                                 txtKaPros->text(),
                                 txtPnHyvaksikaytto->text(),
                                 optPitoisuusKgM3->isChecked() || optPitoisuusKgTn->isChecked()};
  if (!kaikkiKentatHyvaksyttavia(kentat)) {
    ui::messageBox(
        QStringLiteral("Kaikissa kentissä on oltava hyväksyttävä arvo. Päivitä kentät "
                       "tai paina Peruuta-painiketta."));
    return;
  }
  // A share other than the standard one is allowed but must be confirmed, with "no" as the default
  // answer.
  if (text::val(txtPnHyvaksikaytto->text()) != kPnHyvaksikaytto) {
    if (!ui::askYes(hyvaksikaytonKysymys(), ui::Ask().defaultNo())) return;
  }
  // Starting from the shown record keeps its key and the values that have no box; only what the
  // user can edit is replaced below.
  tLantalaji l = rivi_;
  l.nimi = txtNimi->text().trimmed();
  l.NPit = lukuKentasta(txtPitoisuus[0]);
  l.PPit = lukuKentasta(txtPitoisuus[1]);
  l.KPit = lukuKentasta(txtPitoisuus[2]);
  l.KokonaisN = lukuKentasta(txtPitoisuus[3]);
  l.kgM3 = lukuKentasta(txtTilPaino);
  l.kaPros = lukuKentasta(txtKaPros);
  l.PnHyvaksikayttoPros = std::int16_t(text::val(txtPnHyvaksikaytto->text()));
  l.pitOnKgPerTonni = optPitoisuusKgTn->isChecked();

  if (tilat_->mode() == ui::BrowseEdit::Mode::Edit) {
    // A failed write keeps the edits on screen to try again.
    if (!TallennaLantalaji(polku_, l)) return;
    // Browsing returns before the list is refilled and a row selected, since a selection made
    // during an edit would not fill the fields.
    selaa();
    taytaLista();
    cmdMuuta->setFocus();
  } else {
    // A failed write (a full disk) keeps the new type on screen likewise.
    if (!LisaaLantalaji(polku_, l)) return;
    selaa();
    taytaLista();
    cmdLisaa->setFocus();
  }
  // The list was rebuilt, so the saved type is looked up by its name. With equal names the first
  // match is selected, and without a match the first row.
  const auto loydetyt = lstLanta->findItems(l.nimi, Qt::MatchExactly);
  if (!loydetyt.isEmpty())
    ValitseVainRivi(lstLanta, lstLanta->row(loydetyt.first()));
  else
    valitseEnsimmainen();
}

void frmMuutaLanta::peruuta() {
  // The mode has to be read before selaa, which ends it.
  const bool lisattiin = tilat_->mode() == ui::BrowseEdit::Mode::Add;
  selaa();
  if (lisattiin) {
    // After a cancelled addition the fields hold the blank type, so a stored row is shown again
    // from the top of the list. A cancelled edit instead rereads its own row, which drops the
    // typed values.
    valitseEnsimmainen();
    cmdLisaa->setFocus();
  } else {
    riviValittu();
    cmdMuuta->setFocus();
  }
}

void frmMuutaLanta::poista() {
  const int r = lstLanta->currentRow();
  // The opener may have forbidden deletion by hiding the button, and that is respected here too.
  // isHidden tells this apart from a window that is merely not on screen.
  if (r < 0 || cmdPoista->isHidden()) return;
  // The reason against deletion depends on the type's key and on how many types are left. An empty
  // text means that it may go on to the question.
  const QString este = lantalajinPoistonEste(avainRivilla(lstLanta, r), lstLanta->count());
  if (!este.isEmpty()) {
    ui::messageBox(este);
    return;
  }
  if (!ui::askYes(QStringLiteral("Haluakot poistaa listasta valitun lantalajin?"),
                  ui::Ask().defaultNo()))
    return;
  // The list is refilled only after a successful deletion. The deleted row no longer exists then,
  // so the selection goes to the first one.
  if (!PoistaLantalaji(polku_, avainRivilla(lstLanta, r))) return;
  taytaLista();
  valitseEnsimmainen();
}

}  // namespace ralvo
