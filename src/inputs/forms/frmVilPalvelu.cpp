// SPDX-License-Identifier: MIT
#include "inputs/forms/frmVilPalvelu.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "frame/FilePlaces.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "planwindow/PlanWindowState.h"
#include "platform/FileEvidence.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

// Laboratory samples are read from a file named analtul.dat and copied one at a time to an open
// fertility card. The import window runs modally beside the card: LueAnaltulLista reads the file
// into tiedosto_ and lists its usable samples, and SiirraNayteKortille hands the chosen one to the
// card. A smaller picker dialog finds the file. The samples are known by their line number in the
// file, which links the list, tiedosto_ and the set of samples already moved. The last folder and
// the record of the last file are static, so they outlive the window.
QLabel* tekstiLabel(QWidget* vanhempi, const char* nimi, const QString& teksti = {}) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(QLatin1String(nimi));
  l->setTextFormat(Qt::PlainText);  // texts from the file stay plain
  return l;
}

// Finnish collation puts å, ä and ö after z, where a plain comparison of character codes would not
// keep the alphabet's order.
QStringList lajiteltu(QStringList nimet) {
  QCollator jarjestys(QLocale(QLocale::Finnish, QLocale::Finland));
  std::sort(nimet.begin(), nimet.end(), jarjestys);
  return nimet;
}

}  // namespace

// ---------------------------------------------------------------- the picker

frmAvaaAnaltulDat::frmAvaaAnaltulDat(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmAvaaAnaltulDat"));
  setWindowTitle(QStringLiteral("Avaa"));
  annaOhjelmanKuvake(this);
  drvAsema = new QComboBox(this);
  drvAsema->setObjectName(QStringLiteral("drvAsema"));
  // The place is both the visible text and the item's data; the handler below reads the data.
  for (const QString& p : TiedostoPaikat()) drvAsema->addItem(p, p);
  dirKansio = new QListWidget(this);
  dirKansio->setObjectName(QStringLiteral("dirKansio"));
  fleTiedosto = new QListWidget(this);
  fleTiedosto->setObjectName(QStringLiteral("fleTiedosto"));
  lblKansio = tekstiLabel(this, "lblKansio");
  auto* cmdAvaa = uusiPainike(this, "cmdAvaa", QStringLiteral("Avaa"), Painikekuva::OK);
  auto* cmdPeruuta =
      uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Tiedostot (*.dat):"), this), 0, 0);
  g->addWidget(fleTiedosto, 1, 0, 3, 1);
  g->addWidget(lblKansio, 0, 1);
  g->addWidget(dirKansio, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Asemat:"), this), 2, 1);
  g->addWidget(drvAsema, 3, 1);
  auto* napit = new QVBoxLayout;
  napit->addWidget(cmdAvaa);
  napit->addWidget(cmdPeruuta);
  napit->addStretch();
  g->addLayout(napit, 0, 2, 4, 1);

  connect(drvAsema, &QComboBox::activated, this, [this](int i) {
    const QString asema = drvAsema->itemData(i).toString();
    // A place that cannot be read does not become the current folder. The lists are filled again
    // from the folder shown before.
    if (AsemaLuettavissa(asema)) {
      asetaKansio(asema);
    } else {
      ui::information(
          QStringLiteral("Valittua asemaa ei voida lukea. Tarkista onko levyke asemassa."));
      asetaKansio(kansio_);
    }
  });
  // The names are taken relative to kansio_. The ".." entry goes the same way, so moving up needs
  // no branch of its own.
  connect(dirKansio, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* r) { asetaKansio(QDir(kansio_).absoluteFilePath(r->text())); });
  connect(fleTiedosto, &QListWidget::itemDoubleClicked, this, [this] { cmdAvaa_Click(); });
  connect(cmdAvaa, &QPushButton::clicked, this, [this] { cmdAvaa_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
}

// Keeps the current folder, its label and both lists in step, so a change of folder should go
// through here. AvaaAnaltulDat also calls it before the picker is first shown.
void frmAvaaAnaltulDat::asetaKansio(const QString& kansio) {
  kansio_ = ilmanLoppuviivaa(kansio);
  lblKansio->setText(kansio_);
  const QDir d(kansio_);
  dirKansio->clear();
  // The root has no folder above it, so it gets no entry for moving up.
  if (!d.isRoot()) dirKansio->addItem(QStringLiteral(".."));
  dirKansio->addItems(lajiteltu(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot)));
  fleTiedosto->clear();
  QStringList tiedostot;
  // The ending is compared without regard to case, so ANALTUL.DAT is listed also where file names
  // are case-sensitive.
  for (const QString& n : d.entryList(QDir::Files))
    if (n.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) tiedostot << n;
  fleTiedosto->addItems(lajiteltu(tiedostot));
}

// When the folder has a single .dat file, it is taken even if the user has not selected it. With
// several files and none current, the name stays empty and goes to the name test as it is. A
// refusal leaves the picker open.
void frmAvaaAnaltulDat::cmdAvaa_Click() {
  QString nimi;
  if (fleTiedosto->count() == 1)
    nimi = fleTiedosto->item(0)->text();
  else if (fleTiedosto->currentItem())
    nimi = fleTiedosto->currentItem()->text();
  if (!OnkoAnaltulNimi(nimi)) {
    ui::information(QStringLiteral("Avaa tiedosto, jonka nimi on 'analtul.dat'"));
    return;
  }
  const QString polku = QDir(kansio_).filePath(nimi);
  if (!TiedostoLoytyy(polku, true)) return;
  polku_ = polku;
  accept();
}

// Starts from the given place when it can be read, otherwise from the home folder. rsAnaltulPolku
// changes only when a file is accepted.
bool frmAvaaAnaltulDat::AvaaAnaltulDat(const QString& vsOletusasema, QString& rsAnaltulPolku) {
  QString alku = QDir::homePath();
  // Only the first two characters count, so "a:\" and "A:" both lead to the place that stands for
  // the diskette drive.
  if (vsOletusasema.left(2).compare(QLatin1String("a:"), Qt::CaseInsensitive) == 0)
    alku = LevykeasemanPaikka();
  else if (!vsOletusasema.isEmpty() && AsemaLuettavissa(vsOletusasema))
    alku = vsOletusasema;
  asetaKansio(alku);
  adjustSize();
  KeskitaLomake(this);
  if (exec() != QDialog::Accepted) return false;
  rsAnaltulPolku = polku_;
  return true;
}

// ---------------------------------------------------------------- the import window

namespace {
// The folder of the last file read, while the program runs: the next
// parcel's file is usually beside it.
QString& viimeisinAnaltulKansio() {
  static QString kansio;
  return kansio;
}

frmVilPalvelu*& instanssi() {
  static frmVilPalvelu* i = nullptr;
  return i;
}

// The file read last, while the program runs. The window goes with its plan,
// and the user may read the same file again for the next plan or read it
// again in this one: its refused lines are told once, and the samples moved
// off its list stay off. Another file, or the same one changed, starts afresh.
struct tLuettuTiedosto {
  QString polku;
  std::optional<files::FileStamp> leima;  // the bytes read, as the one verdict judges them
  // Set when the refused lines of this file have been shown, so reading the same bytes again does
  // not repeat the message.
  bool kerrottu = false;
  QSet<int> siirretyt;  // line numbers of the samples moved and removed
  // The user's choice in the check box and not a property of the file, so it is carried over when
  // the record starts afresh.
  bool poistaSiirretyt = false;
};

// Gives the record as it is, without comparing any file. The check box uses this form, as its
// state does not depend on which file was read.
tLuettuTiedosto& luettuTiedosto() {
  static tLuettuTiedosto t;
  return t;
}

// The record of the file, made afresh unless it is the one read last with
// the same bytes: a touch or a copy of the same lines is no other file.
tLuettuTiedosto& luettuTiedosto(const QString& polku) {
  tLuettuTiedosto& t = luettuTiedosto();
  const QString tunniste = QFileInfo(polku).absoluteFilePath();
  // Another path, a missing stamp or changed bytes each start the record anew. Without a stamp the
  // file cannot be shown to be the same.
  if (t.polku != tunniste || !t.leima || files::changedSince(*t.leima, tunniste) != files::Verdict::Same) {
    // Saved over the reset below, which would otherwise untick the user's choice with each new
    // file.
    const bool poista = t.poistaSiirretyt;
    t = tLuettuTiedosto();
    t.polku = tunniste;
    t.leima = files::stampOfFile(tunniste);
    t.poistaSiirretyt = poista;
  }
  return t;
}
}  // namespace

frmVilPalvelu& frmVilPalvelu::ikkuna() {
  if (!instanssi()) instanssi() = new frmVilPalvelu;
  return *instanssi();
}

// The pointer is cleared after the delete, so the next ikkuna() makes a new window. The static
// record of the last file is not touched.
void frmVilPalvelu::pura() {
  delete instanssi();
  instanssi() = nullptr;
}

// The card is attached only while the window runs. Clearing kortti_ afterwards keeps no pointer to
// a card that may be closed, and SiirraNayteKortille refuses to move a sample without one. The
// size is settled before the placing, which depends on it.
void frmVilPalvelu::NaytaKortille(Viljavuuskortti& kortti) {
  frmVilPalvelu& w = ikkuna();
  w.kortti_ = &kortti;
  w.adjustSize();
  // The user copies from the laboratory's rows to the card: beside it.
  SijoitaViereen(&kortti, &w);
  w.exec();
  w.kortti_ = nullptr;
}

frmVilPalvelu::frmVilPalvelu(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmVilPalvelu"));
  setWindowTitle(QStringLiteral("Lohkojen viljavuustiedot"));
  annaOhjelmanKuvake(this);
  cmdLueLevylta = uusiPainike(this, "cmdLueLevylta", QStringLiteral("Lue levyltä"));
  lstNaytteet = new QListWidget(this);
  lstNaytteet->setObjectName(QStringLiteral("lstNaytteet"));
  lblLohkojenLkm = tekstiLabel(this, "lblLohkojenLkm");
  lblOsoite_0 = tekstiLabel(this, "lblOsoite_0");
  lblOsoite_1 = tekstiLabel(this, "lblOsoite_1");
  lblOsoite_3 = tekstiLabel(this, "lblOsoite_3");
  // The laboratory's lines are as long as it writes them: wrapped, the
  // window keeps to the screen.
  for (QLabel* l : {lblOsoite_0, lblOsoite_1, lblOsoite_3}) l->setWordWrap(true);
  chkPoistaNimi = new QCheckBox(QStringLiteral("Poista käsitelty näyte listasta"), this);
  chkPoistaNimi->setObjectName(QStringLiteral("chkPoistaNimi"));
  // The window may be a new one while the record is older, so the box takes its state from there.
  chkPoistaNimi->setChecked(luettuTiedosto().poistaSiirretyt);
  connect(chkPoistaNimi, &QCheckBox::toggled, this,
          [](bool b) { luettuTiedosto().poistaSiirretyt = b; });
  chkTunniste =
      new QCheckBox(QStringLiteral("Käytä lohkon nimenä näytteen tunnistetta listassa"), this);
  chkTunniste->setObjectName(QStringLiteral("chkTunniste"));
  cmdSiirra =
      uusiPainike(this, "cmdSiirra", QStringLiteral("Siirrä näytteen tiedot"), Painikekuva::OK);
  cmdSulje =
      uusiPainike(this, "cmdSulje", QStringLiteral("Sulje, älä siirrä"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);

  auto* g = new QGridLayout(this);
  g->addWidget(cmdLueLevylta, 0, 0);
  g->addWidget(lblLohkojenLkm, 0, 1);
  g->addWidget(tekstiLabel(this, "lblOtsikko", QStringLiteral("Näytteen numero | tunniste")), 1, 0,
               1, 2);
  g->addWidget(lstNaytteet, 2, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Nimi:"), this), 3, 0);
  g->addWidget(lblOsoite_0, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Osoite:"), this), 4, 0);
  g->addWidget(lblOsoite_1, 4, 1);
  g->addWidget(lblOsoite_3, 5, 1);
  g->addWidget(chkPoistaNimi, 6, 0, 1, 2);
  g->addWidget(chkTunniste, 7, 0, 1, 2);
  auto* napit = new QHBoxLayout;
  for (QPushButton* b : {cmdSiirra, cmdSulje, cmdOhje}) {
    b->setAutoDefault(false);
    napit->addWidget(b);
  }
  g->addLayout(napit, 8, 0, 1, 2);

  connect(cmdLueLevylta, &QPushButton::clicked, this, [this] { cmdLueLevylta_Click(); });
  connect(cmdSiirra, &QPushButton::clicked, this, [this] { SiirraNayteKortille(); });
  // Hiding ends the exec() in NaytaKortille but keeps the window, so the list just read is there
  // for the next card.
  connect(cmdSulje, &QPushButton::clicked, this, [this] { hide(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
}

void frmVilPalvelu::cmdLueLevylta_Click() {
  const QString& viimeisinKansio = viimeisinAnaltulKansio();
  QString polku;
  {
    // The picker lives only in this block and is gone before the reading starts.
    frmAvaaAnaltulDat valitsin(this);
    // The remembered folder is used only if it still exists. Otherwise "a:\" is passed on, which
    // AvaaAnaltulDat turns into the diskette place.
    const QString alku = viimeisinKansio.isEmpty() || !QFileInfo(viimeisinKansio).isDir()
                             ? QStringLiteral("a:\\")
                             : viimeisinKansio;
    if (!valitsin.AvaaAnaltulDat(alku, polku)) return;
  }
  if (!TiedostoLoytyy(polku, true)) return;
  LueAnaltulLista(polku);
}

bool frmVilPalvelu::LueAnaltulLista(const QString& polku) {
  ui::HourglassGuard tiimalasi;
  // The file is read into a local value, so tiedosto_ and the list change only once the outcome is
  // known: both are emptied after a failure and replaced after a success.
  tAnaltul t;
  QString syy;
  if (!LueAnaltulTiedostosta(polku, t, syy)) {
    // Nothing of the previous file stays beside the empty list.
    lstNaytteet->clear();
    for (QLabel* l : {lblLohkojenLkm, lblOsoite_0, lblOsoite_1, lblOsoite_3}) l->clear();
    tiedosto_ = tAnaltul();
    polku_ = polku;
    ui::warning(AnaltulVirhe(polku) + u'\n' + syy);
    return false;
  }
  polku_ = polku;
  // Only a file that was read successfully moves the starting folder of the next search.
  viimeisinAnaltulKansio() = QFileInfo(polku).absolutePath();
  tiedosto_ = std::move(t);
  tLuettuTiedosto& luettu = luettuTiedosto(polku);
  lstNaytteet->clear();
  // Counts the listed samples only. Of ten samples with one refused and two already moved off,
  // seven are listed and counted.
  int lkm = 0;
  for (const tLaboratorionayte& n : tiedosto_.naytteet) {
    if (!n.hylatty.isEmpty()) continue;  // told below
    if (luettu.siirretyt.contains(n.rivi)) continue;
    ++lkm;
    auto* rivi = new QListWidgetItem(n.listateksti(), lstNaytteet);
    // The line number stays valid when items are removed from the list, unlike the item's
    // position. It is also the key kept in siirretyt.
    rivi->setData(Qt::UserRole, n.rivi);
  }
  lblOsoite_0->setText(tiedosto_.nimi);
  lblOsoite_1->setText(tiedosto_.osoite);
  lblOsoite_3->setText(tiedosto_.rivi10);
  lblLohkojenLkm->setText(text::str(lkm) + QStringLiteral(" lohkoa."));
  // A successful reading arms the general warning again, so SiirraNayteKortille may show it at the
  // next moved sample.
  gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_2 = -1;
  // Grown for the laboratory's lines, on the screen.
  if (isVisible()) {
    adjustSize();
    PidaTyoalueella(this);
  }
  if (const QString ohitetut = OhitetutNaytteet(tiedosto_);
      !ohitetut.isEmpty() && !luettu.kerrottu) {
    luettu.kerrottu = true;
    ui::warning(ohitetut);
  }
  return true;
}

// True only when the sample has gone to the card. In the other cases the window stays open and the
// list is unchanged.
bool frmVilPalvelu::SiirraNayteKortille() {
  QListWidgetItem* valittu = lstNaytteet->currentItem();
  // An item can be current without being selected, so both are tested before it is taken as the
  // user's choice.
  if (lstNaytteet->count() == 0 || !valittu || !valittu->isSelected()) {
    ui::information(QStringLiteral("Valitse listasta siirrettävä näyte."));
    return false;
  }
  tLaboratoriosiirto s;
  {
    ui::HourglassGuard tiimalasi;
    const int rivi = valittu->data(Qt::UserRole).toInt();
    // The list holds only line numbers, so the sample itself is looked up in tiedosto_, the
    // reading from which the list was made.
    for (const tLaboratorionayte& n : tiedosto_.naytteet)
      if (n.rivi == rivi) s = SiirraLaboratorionayte(tiedosto_, n);
  }
  if (!s.onnistui || !kortti_) {
    // The particular reason, when there is one, is shown first, and then the general message with
    // the file's path.
    if (!s.syy.isEmpty()) ui::warning(s.syy);
    ui::warning(AnaltulVirhe(polku_));
    return false;
  }
  kortti_->asetaLaboratorionayte(s, chkTunniste->isChecked());
  if (chkPoistaNimi->isChecked()) {
    // The line number must be read before the item is deleted on the next step. Recording it keeps
    // the sample off the list when the same file is read again.
    luettuTiedosto(polku_).siirretyt.insert(valittu->data(Qt::UserRole).toInt());
    // takeItem gives the item up to the caller, so it has to be deleted here.
    delete lstNaytteet->takeItem(lstNaytteet->row(valittu));
    if (lstNaytteet->count() > 0) lstNaytteet->setCurrentRow(0);
  }
  tLevykeilmoitukset& liput = gSuunnitelmaikkuna.levyke;
  // The warning comes at the first moved sample after a reading, not at each one. While
  // mbEstaVirheilmoitus is set nothing is shown, and the flag stays armed for a later sample.
  if (liput.mbIlmoitaLevykevirheista_2 != 0 && liput.mbEstaVirheilmoitus == 0) {
    ui::beep();
    ui::information(QStringLiteral(
        "Levykkeiden tiedoissa saattaa olla virheitä. Tarkista JOKAISEN siirtämäsi lohkon "
        "viljavuustietojen oikeellisuus lomakkeelta tai kartalta."));
    liput.mbIlmoitaLevykevirheista_2 = 0;
    liput.mbIlmoitaLevykevirheista_1 = -1;
  }
  // Ends the exec() in NaytaKortille, which then detaches the card. One opening of the window
  // therefore moves at most one sample.
  hide();
  return true;
}

}  // namespace ralvo
