// SPDX-License-Identifier: MIT
// The farm and map manager: farms and maps made, deleted, backed up, restored or chosen.
#include "map/forms/frmUusiKartta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "map/KartanLiitokset.h"
#include "map/KartanTiedostot.h"
#include "map/KarttojenHallinta.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/forms/Nayttokartta.h"
#include "map/forms/Suunnitelmaikkuna.h"
#include "plandb/State.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/FileCopy.h"
#include "platform/FileErrors.h"
#include "platform/cad/DrawingTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Shell.h"
#include "platform/ui/forms/GuardedDialog.h"

namespace ralvo {

namespace {

// Manages farm folders and their maps in one dialog with two layouts, one for choosing a map to
// open and one for making, deleting, backing up and restoring. The static entry points fill the
// farm list and run the dialog; choosing a farm fills the map and background lists from the disk.
// Button handlers read the selected rows and leave their outcome in avattava_, hyvaksytty_ and
// alaKaytaEntista_, which the entry points read after the dialog ends. Deleting collects the
// plans' links before files go and undoes them afterwards.
frmUusiKartta*& uusiKarttaSlot() {
  static frmUusiKartta* d = nullptr;
  return d;
}

const QString kHallintaNimi = QStringLiteral("Kartta");

// Puts the heading in row 0 and the list in row 1 of the column. rakenna() relies on that row when
// it looks up a heading to hide.
QListWidget* otsikoituLista(QGridLayout* g, int sarake, const QString& otsikko, const char* nimi,
                            QWidget* parent) {
  g->addWidget(new QLabel(otsikko, parent), 0, sarake);
  auto* l = new QListWidget(parent);
  l->setObjectName(QLatin1String(nimi));
  g->addWidget(l, 1, sarake);
  return l;
}

// The backup folder stands for the diskette; made when missing.
QString varmuuskopiokansio() {
  const QString k = programState().gOhjelmanAsetukset.sVarmuuskopioKansio;
  // A folder named in the settings wins over the default one in the home directory.
  const QString kansio =
      k.isEmpty() ? QDir::home().filePath(QStringLiteral("Ralvo-varmuuskopiot")) : k;
  // The result is not looked at here; cmdKopioi_Click() tests the folder before it writes there.
  QDir().mkpath(kansio);
  return kansio;
}

}  // namespace

// Null when no dialog exists.
frmUusiKartta* frmUusiKartta::nykyinen() {
  return uusiKarttaSlot();
}

// vanha is the open map's path without its extension, the form in which the handlers compare it;
// it may be empty. valinta is the file picker and may be empty too, which the handlers treat as a
// cancelled choice.
frmUusiKartta::frmUusiKartta(cad::CadCanvas& kartta, const QString& vanha, Tiedostovalinta valinta,
                             bool valintatila, QWidget* parent)
    : QDialog(parent), kartta_(kartta), vanha_(vanha), valinta_(std::move(valinta)) {
  setObjectName(QStringLiteral("frmUusiKartta"));
  juuri_ = HaeKarttojenJuurikansio();
  rakenna(valintatila);
  uusiKarttaSlot() = this;
}

frmUusiKartta::~frmUusiKartta() {
  // The slot is cleared only while it still points here, so a dialog made later keeps its place in
  // it.
  if (uusiKarttaSlot() == this) uusiKarttaSlot() = nullptr;
}

// Builds one of the two layouts. The choosing layout returns early, so the name field, the
// background buttons and the group around them stay null there, and handlers that use them belong
// to the managing layout.
void frmUusiKartta::rakenna(bool valintatila) {
  setWindowTitle(valintatila ? QStringLiteral("Valitse käytettävä kartta")
                             : QStringLiteral("Luo uusi kartta tai tila"));
  auto* paa = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  lstTilat = otsikoituLista(g, 0, QStringLiteral("Tilat  (kansiot)  "), "lstTilat", this);
  lstKartat = otsikoituLista(g, 1, QStringLiteral("Tilan kartat (kansiossa)  "), "lstKartat", this);
  lstTaustat =
      otsikoituLista(g, 2, QStringLiteral("Taustakartat (kansiossa)  "), "lstTaustat", this);
  paa->addLayout(g);
  connect(lstTilat, &QListWidget::itemClicked, this, [this] { lstTilat_Click(); });
  connect(lstKartat, &QListWidget::itemClicked, this, [this] { lstKartat_Click(); });

  auto nappi = [this](QLayout* l, const char* nimi, const QString& teksti, auto f) {
    auto* b = new QPushButton(teksti, this);
    b->setObjectName(QLatin1String(nimi));
    connect(b, &QPushButton::clicked, this, f);
    l->addWidget(b);
    return b;
  };

  if (valintatila) {
    // lstKartat_Click() looks at this hidden state and then skips reading the map's background.
    lstTaustat->hide();
    // otsikoituLista() returns just the list, so the heading has to be found by its place in the
    // grid.
    if (QLayoutItem* otsikko = g->itemAtPosition(0, 2); otsikko && otsikko->widget())
      otsikko->widget()->hide();
    lblTila = new QLabel(QStringLiteral("Tila: ?"), this);
    lblTila->setObjectName(QStringLiteral("lblTila"));
    lblKartta = new QLabel(QStringLiteral("Kartta: ?"), this);
    lblKartta->setObjectName(QStringLiteral("lblKartta"));
    auto* tiedot = new QHBoxLayout;
    tiedot->addWidget(lblTila);
    tiedot->addWidget(lblKartta);
    paa->addLayout(tiedot);
    auto* napit = new QHBoxLayout;
    napit->addStretch(1);
    nappi(napit, "cmdAvaa", QStringLiteral("Avaa"), [this] { cmdAvaa_Click(); });
    nappi(napit, "cmdSulje", QStringLiteral("Peruuta"), [this] {
      // Emptied so that a cancelled choice leaves no path behind.
      avattava_.clear();
      reject();
    });
    nappi(napit, "cmdOhje_1", QStringLiteral("Ohje"), [this] { ohje(822); });
    paa->addLayout(napit);
    return;
  }
  // The click handlers write to these labels in both layouts, so they have to exist here as well,
  // though hidden.
  lblTila = new QLabel(QStringLiteral("Tila: ?"), this);
  lblKartta = new QLabel(QStringLiteral("Kartta: ?"), this);
  lblTila->hide();
  lblKartta->hide();

  fraUusi = new QGroupBox(QStringLiteral("Luo uusi tila tai karttasivu"), this);
  fraUusi->setObjectName(QStringLiteral("fraUusi"));
  auto* u = new QGridLayout(fraUusi);
  u->addWidget(new QLabel(QStringLiteral("Nimi:"), fraUusi), 0, 0);
  txtNimi = new QLineEdit(fraUusi);
  txtNimi->setObjectName(QStringLiteral("txtNimi"));
  u->addWidget(txtNimi, 0, 1, 1, 2);
  auto* luo = new QHBoxLayout;
  nappi(luo, "cmdLuoUusi_0", QStringLiteral("Uusi tila"), [this] { LuoTila(); });
  nappi(luo, "cmdLuoUusi_1", QStringLiteral("Uusi kartta"), [this] { LuoKartta(); });
  u->addLayout(luo, 1, 0, 1, 3);
  auto* tausta = new QGroupBox(QStringLiteral("Uuden kartan tausta"), fraUusi);
  auto* t = new QVBoxLayout(tausta);
  const char* const taustat[] = {"Ei taustakarttaa", "Valitaan listasta", "Haetaan levyltä"};
  // The index is the choice LuoKartta() acts on: 0 no background, 1 one from the list, 2 a picture
  // copied from disk. None is checked at first, so the user has to choose.
  for (int i = 0; i < 3; ++i) {
    optTaustakartta[i] = new QRadioButton(QString::fromUtf8(taustat[i]), tausta);
    optTaustakartta[i]->setObjectName(QStringLiteral("optTaustakartta_%1").arg(i));
    t->addWidget(optTaustakartta[i]);
  }
  u->addWidget(tausta, 2, 0, 1, 3);
  auto* muut = new QGridLayout;
  auto* r1 = new QHBoxLayout;
  nappi(r1, "cmdPoista_0", QStringLiteral("Poista tila"), [this] { PoistaTila(); });
  nappi(r1, "cmdPoista_1", QStringLiteral("Poista kartta"), [this] { PoistaKartta(); });
  auto* r2 = new QHBoxLayout;
  nappi(r2, "cmdKopioi", QStringLiteral("Varmuuskopio"), [this] { cmdKopioi_Click(); });
  nappi(r2, "cmdPalauta", QStringLiteral("Palauta kopio"), [this] { cmdPalauta_Click(); });
  muut->addLayout(r1, 0, 0);
  muut->addLayout(r2, 1, 0);
  u->addLayout(muut, 3, 0, 1, 3);
  paa->addWidget(fraUusi);
  auto* napit = new QHBoxLayout;
  napit->addStretch(1);
  nappi(napit, "cmdOhje_0", QStringLiteral("Ohje"), [this] { ohje(860); });
  nappi(napit, "cmdPeruuta", QStringLiteral("Sulje"), [this] { reject(); });
  paa->addLayout(napit);
}

void frmUusiKartta::ohje(int konteksti) {
  // The hourglass lasts until the call returns.
  ui::HourglassGuard odota;
  NaytaOhje(parentWidget(), konteksti);
}

// Runs the managing layout. rbAlaKaytaEntista comes back true when the map the caller has open was
// deleted or overwritten by a restore; rsLuotuKartta, if given, gets the new map's path without
// extension, or an empty text.
void frmUusiKartta::NaytaTeeUusiKartta(cad::CadCanvas& rocxKartta, const QString& vsVanhaKartta,
                                       const Tiedostovalinta& valinta, bool& rbAlaKaytaEntista,
                                       QString* rsLuotuKartta, QWidget* ikkuna) {
  // Set first, so that the early return below also leaves a definite answer.
  rbAlaKaytaEntista = false;
  ui::GuardedDialog<frmUusiKartta> d(
      new frmUusiKartta(rocxKartta, vsVanhaKartta, valinta, false, ikkuna));
  d->TaytaTilalista();
  KeskitaLomake(d.get());
  d.exec();
  if (!d) {  // gone with the window it was shown over
    if (rsLuotuKartta) rsLuotuKartta->clear();
    return;
  }
  rbAlaKaytaEntista = d->alaKaytaEntista_;
  // The path counts only together with the accepted flag, which LuoKartta() sets after the map has
  // been made.
  if (rsLuotuKartta) *rsLuotuKartta = d->hyvaksytty_ ? d->avattava_ : QString();
}

// Runs the choosing layout. rsAvattavaKartta is written just when true is returned, as a path
// without extension; with no root folder, no farms or a cancel it keeps its old value.
bool frmUusiKartta::NaytaHaeKartta(cad::CadCanvas& rocxKartta, QString& vsVanhaKartta,
                                   QString& rsAvattavaKartta, QWidget* ikkuna) {
  ui::GuardedDialog<frmUusiKartta> d(
      new frmUusiKartta(rocxKartta, vsVanhaKartta, {}, true, ikkuna));
  if (d->juuri_.isEmpty()) return false;
  d->TaytaTilalista();
  if (!vsVanhaKartta.isEmpty()) {
    // These captions stand until a click handler writes the chosen names over them.
    d->lblKartta->setText(QStringLiteral("Nykyinen: ") + QFileInfo(vsVanhaKartta).fileName());
    d->lblTila->setText(QStringLiteral("Nykyinen: ") + TilanNimiPolusta(vsVanhaKartta));
  }
  if (d->lstTilat->count() == 0) {
    ui::information(
        QStringLiteral("Ohjelmalla ei ole käytössään yhtään karttaa. Luo uusi kartta "
                       "painikkeella \"Käsittele karttoja\""));
    return false;
  }
  // A lone farm is chosen for the user. The handler is called by hand because setCurrentRow() does
  // not fire itemClicked.
  if (d->lstTilat->count() == 1) {
    d->lstTilat->setCurrentRow(0);
    d->lstTilat_Click();
  }
  KeskitaLomake(d.get());
  if (d.exec() != QDialog::Accepted || d->avattava_.isEmpty()) return false;
  rsAvattavaKartta = d->avattava_;
  return true;
}

// ---------------------------------------------------------------- lists

QString frmUusiKartta::tilakansio(const QString& tila) const {
  return QDir(juuri_).filePath(tila);
}

QString frmUusiKartta::valittuTila() const {
  const QListWidgetItem* i = lstTilat->currentItem();
  // A list can have a current item that is not selected, so both are tested. The name comes from
  // the item's data, since the visible text is in upper case.
  return i && i->isSelected() ? i->data(Qt::UserRole).toString() : QString();
}

// Gives the map's name without extension, or an empty text when no map is selected.
QString frmUusiKartta::valittuKartta() const {
  const QListWidgetItem* i = lstKartat->currentItem();
  return i && i->isSelected() ? i->data(Qt::UserRole).toString() : QString();
}

void frmUusiKartta::TaytaTilalista() {
  lstTilat->clear();
  // Maps and backgrounds belong to a chosen farm, and refilling the farms drops that choice.
  lstKartat->clear();
  lstTaustat->clear();
  QStringList tilat;
  HaeTilakansiot(juuri_, tilat);
  for (const QString& t : tilat) {
    auto* i = new QListWidgetItem(t.toUpper(), lstTilat);
    // The folder's name as found on disk is kept beside the upper-case text, because paths are
    // built from it and their case matters.
    i->setData(Qt::UserRole, t);
  }
}

// Selects the farm as a click would, ignoring case, and fills the other lists by calling the click
// handler. If no row matches, the selection stays as it was.
void frmUusiKartta::valitseTila(const QString& tila) {
  for (int r = 0; r < lstTilat->count(); ++r)
    if (lstTilat->item(r)->data(Qt::UserRole).toString().compare(tila, Qt::CaseInsensitive) == 0) {
      lstTilat->setCurrentRow(r);
      lstTilat_Click();
      return;
    }
}

// Works like valitseTila() for the map list, so the farm's maps have to be listed first.
void frmUusiKartta::valitseKartta(const QString& kartta) {
  for (int r = 0; r < lstKartat->count(); ++r)
    if (lstKartat->item(r)->data(Qt::UserRole).toString().compare(kartta, Qt::CaseInsensitive) ==
        0) {
      lstKartat->setCurrentRow(r);
      lstKartat_Click();
      return;
    }
}

// Refills the maps and backgrounds of the chosen farm from the disk. It also serves as the refresh
// after a restore or a deleted picture, and the selections in both lists are lost each time.
void frmUusiKartta::lstTilat_Click() {
  const QString tila = valittuTila();
  lblTila->setText(QStringLiteral("Tila: ") +
                   (tila.isEmpty() ? QStringLiteral("?") : tila.toUpper()));
  lstKartat->clear();
  lstTaustat->clear();
  if (!tila.isEmpty()) {
    QStringList kartat, taustat;
    int n1 = 0, n2 = 0;
    // One call collects both kinds of file; the counts it fills in are not needed here.
    HaeTiedostot(tilakansio(tila), QStringLiteral(".DBF"), kartat, n1, QStringLiteral(".BMP"),
                 taustat, n2);
    for (const QString& k : kartat) {
      // Drops just the last extension, so "a.b.dbf" becomes "a.b". Backgrounds below keep their
      // whole file name, as their paths are built without adding anything.
      const QString nimi = QFileInfo(k).completeBaseName();
      auto* i = new QListWidgetItem(nimi.toUpper(), lstKartat);
      i->setData(Qt::UserRole, nimi);
    }
    for (const QString& b : taustat) {
      auto* i = new QListWidgetItem(b.toUpper(), lstTaustat);
      i->setData(Qt::UserRole, b);
    }
  }
  lblKartta->setText(QStringLiteral("Kartta: ?"));
  // A lone map is chosen at once, with the handler called by hand as for a lone farm.
  if (lstKartat->count() == 1) {
    lstKartat->setCurrentRow(0);
    lstKartat_Click();
  }
}

// Shows the chosen map's name and, in the managing layout, marks the background it uses in the
// list.
void frmUusiKartta::lstKartat_Click() {
  const QString kartta = valittuKartta();
  lblKartta->setText(QStringLiteral("Kartta: ") + kartta.toUpper());
  if (lstTaustat->isHidden() || lstTaustat->count() == 0 || kartta.isEmpty()) return;
  QString tausta;
  try {
    // A map whose background name cannot be read is treated as having none, so choosing it still
    // works and no background is marked.
    LueTaustakartanNimi(kartta_, QDir(tilakansio(valittuTila())).filePath(kartta), tausta);
  } catch (const Error&) {
    tausta.clear();
  }
  for (int r = 0; r < lstTaustat->count(); ++r) {
    QListWidgetItem* i = lstTaustat->item(r);
    // Compares whole paths with their case. The row marked here is also what LuoKartta() would
    // take as the chosen background, and there a picture already in use is turned down.
    i->setSelected(!tausta.isEmpty() &&
                   QDir(tilakansio(valittuTila())).filePath(i->data(Qt::UserRole).toString()) ==
                       tausta);
  }
}

void frmUusiKartta::cmdAvaa_Click() {
  const QString tila = valittuTila(), kartta = valittuKartta();
  if (tila.isEmpty() || kartta.isEmpty()) {
    // The message names the farm if that is missing, otherwise the map.
    ui::information(QStringLiteral("Käytettävää ") +
                    (tila.isEmpty() ? QStringLiteral("tilaa") : QStringLiteral("karttaa")) +
                    QStringLiteral(" ei ole valittu listasta."));
    return;
  }
  // The path is given without the extension, as callers and vanha_ have it.
  avattava_ = QDir(tilakansio(tila)).filePath(kartta);
  hyvaksytty_ = true;
  accept();
}

// ---------------------------------------------------------------- new farm and map

void frmUusiKartta::LuoTila() {
  // The check returns the reason for refusing the name, and an empty text means that the name will
  // do.
  const QString kielto = TarkastaTilanNimi(txtNimi->text());
  if (!kielto.isEmpty()) {
    ui::information(kielto);
    txtNimi->setFocus();
    return;
  }
  const QString nimi = txtNimi->text().trimmed();
  QStringList tilat;
  HaeTilakansiot(juuri_, tilat);
  // New farm folders get lower-case names: "Koivula" becomes "koivula" on the disk.
  const QString kansio = tilakansio(nimi.toLower());
  // The name is compared with the farms found and also looked up on the disk, since a folder may
  // exist without being listed as a farm.
  if (NimiKaytossa(tilat, nimi) || QFileInfo(kansio).isDir()) {
    ui::warning(QStringLiteral("Antamasi tilan nimi on jo käytössä. Muuta nimeä."));
    txtNimi->setFocus();
    return;
  }
  // Nothing has been written before this question is answered with yes.
  if (!ui::askYes(QStringLiteral("Haluatko luoda uuden tilakansion nimellä: ") + nimi.toUpper()))
    return;
  // Anything else at its name (a file, a pipe, a link to nothing) is named,
  // and left where it is.
  if (!QDir(juuri_).mkdir(nimi.toLower())) {
    ui::warning(files::folderProblem(kansio) + QStringLiteral(" Muuta nimeä."));
    txtNimi->setFocus();
    return;
  }
  // The list is read again from the disk, which drops the selection, so the new farm is then
  // selected by name.
  TaytaTilalista();
  valitseTila(nimi.toLower());
  txtNimi->clear();
}

// Makes a map in the chosen farm and closes the dialog with its path. The checks and questions
// come first; the picture is copied after the final yes, and then the map is made.
void frmUusiKartta::LuoKartta() {
  const QString kielto = TarkastaKartanNimi(txtNimi->text());
  if (!kielto.isEmpty()) {
    ui::information(kielto);
    txtNimi->setFocus();
    return;
  }
  const QString nimi = txtNimi->text().trimmed();
  // Stays -1 when no button is checked, which is refused below.
  int tapa = -1;
  for (int i = 0; i < 3; ++i)
    if (optTaustakartta[i]->isChecked()) tapa = i;
  if (tapa < 0) {
    ui::information(
        QStringLiteral("Valitse ensin valintanappien avulla mistä uuden kartan tausta luetaan."));
    return;
  }
  // Refilling the lists of a farm already chosen would drop the background
  // chosen from its list.
  if (lstTilat->count() == 1 && valittuTila().isEmpty()) {
    lstTilat->setCurrentRow(0);
    lstTilat_Click();
  }
  const QString tila = valittuTila();
  if (tila.isEmpty()) {
    ui::information(QStringLiteral("Valitse listasta tila jolle kartta kuuluu."));
    return;
  }
  const QString kansio = tilakansio(tila);
  // The list may be older than the disk, so the folder is looked up again.
  if (!QFileInfo(kansio).isDir()) {
    ui::critical(QStringLiteral("Listasta valittua tilaa ei löydy levyltä."));
    return;
  }
  QStringList kartat;
  int lkm = 0;
  // Read afresh from the folder instead of the list. These names carry their extension, so the new
  // name is compared with ".dbf" added: "pelto" is looked for as "pelto.dbf".
  HaeTiedostot(kansio, QStringLiteral(".DBF"), kartat, lkm);
  if (NimiKaytossa(kartat, nimi + QStringLiteral(".dbf"))) {
    ui::information(QStringLiteral("Antamasi kartan nimi on jo käytössä. Anna jokin muu nimi."));
    return;
  }
  QString tausta, kopioitava;
  if (tapa == 1) {
    if (lstTaustat->count() == 0) {
      ui::warning(QStringLiteral("Tilakansiossa ei ole taustakarttoja. Listasta ei voida valita."));
      return;
    }
    const QList<QListWidgetItem*> valitut = lstTaustat->selectedItems();
    if (valitut.isEmpty()) {
      ui::information(QStringLiteral(
          "Uuteen karttaan liitettävää taustaa ei ole valittu taustakarttojen listasta."));
      return;
    }
    tausta = QDir(kansio).filePath(valitut.front()->data(Qt::UserRole).toString());
    // A 1 means the picture already belongs to another map and is explained to the user; a 2 ends
    // the attempt with no message from here.
    const int kaytossa = OnkoTaustaKaytossa(kartta_, kansio, tausta);
    if (kaytossa == 2) return;
    if (kaytossa == 1) {
      ui::information(
          QStringLiteral("Listasta valittu taustakartta on jo liitetty toiseen "
                         "karttaan. \r\nValitse jokin muu taustakartta."));
      return;
    }
  } else if (tapa == 2) {
    // A picture from outside the map store (the diskette once) is looked
    // for where pictures were last found, not among the backups.
    const bool levykkeelta = ui::askYes(QStringLiteral("Asennatko taustakartan levykkeeltä."));
    // The answer decides just the folder where the picker opens; the picture is copied into the
    // farm's folder either way.
    const QString alku = levykkeelta ? KuvienKansio() : juuri_;
    // Without a picker the path is empty, which ends the attempt like a cancelled choice.
    kopioitava = valinta_ ? valinta_(alku, bittikarttasuodatin()) : QString();
    if (kopioitava.isEmpty()) return;
    // Remembered before the picture is checked, so the folder is kept even if this picture is
    // refused.
    MuistaKuvanKansio(kopioitava);
    if (LueKuvanVarisyvyys(kopioitava, true) == 0 || !TarkastaTaustakuva(kartta_, kopioitava))
      return;
    // The copy is named after the new map and not after the source file; an empty name means that
    // none could be formed.
    const QString kopio = TaustanKopionNimi(kansio, nimi);
    if (kopio.isEmpty()) {
      ui::warning(QStringLiteral("Taustakarttaa ei voida kopioida. Nimi virhe"));
      return;
    }
    tausta = QDir(kansio).filePath(kopio);
  }
  if (!ui::askYes(QStringLiteral("Luodaanko uusi karttasivu nimellä \"%1\" tilalle \"%2\"")
                      .arg(nimi.toUpper(), tila.toUpper())))
    return;
  // The picture is in place before the map names it.
  bool kopioitu = false;
  // Filled just when a picture was picked from disk; a background from the list is already in the
  // folder.
  if (!kopioitava.isEmpty()) {
    ui::HourglassGuard odota;
    // Zero from the copy means success.
    kopioitu = files::copyWhole(kopioitava, tausta, true, files::Links::Name) == 0;
    if (!kopioitu) {
      ui::warning(QStringLiteral("Taustakarttaa ei pystytty asentamaan"));
      // A failed copy does not stop the map: it is made without a background.
      tausta.clear();
    }
  }
  // The copy's real path: paths keep their case here. A map the disk does
  // not take is not made: the dialog stays, without the copy either.
  if (LuoKarttatietokanta(kartta_, nimi + QStringLiteral(".dbf"), kansio, tausta).isEmpty()) {
    // Removes the copy made in this call. A background chosen from the list has kopioitu false and
    // is left alone.
    if (kopioitu) QFile::remove(tausta);
    return;
  }
  // Without extension, the form the entry point passes on as the created map.
  avattava_ = QDir(kansio).filePath(nimi);
  hyvaksytty_ = true;
  accept();
}

// ---------------------------------------------------------------- backup and restore

void frmUusiKartta::cmdKopioi_Click() {
  // Copies the chosen map to the backup folder. The folder is tested and an overwrite confirmed
  // before anything is copied.
  const QString tila = valittuTila(), kartta = valittuKartta();
  if (tila.isEmpty() || kartta.isEmpty()) {
    ui::information(QStringLiteral("Valitse tila ja varmuuskopioitava kartta listasta."));
    return;
  }
  const QString taulu = QDir(tilakansio(tila)).filePath(kartta);
  // The list may be older than the disk, so the table is checked before the folder and overwrite
  // questions.
  if (!QFileInfo(taulu + QStringLiteral(".dbf")).isFile()) {
    ui::information(QStringLiteral(
        "Haettavaa tiedostoa ei löydy levyltä. Tiedosto on poistettu tai kansio on väärä."));
    return;
  }
  const QString kohde = varmuuskopiokansio();
  if (!VarmuuskopiokansioKaytettavissa(kohde)) return;
  // An earlier backup of the same name may come from another farm, as the farm is not part of the
  // file name. Refusing is the default answer.
  if (QFileInfo::exists(QDir(kohde).filePath(kartta + QStringLiteral(".dbf"))) &&
      !ui::askYes(QStringLiteral("Levykkeellä on jo samanniminen tiedosto. Varmuuskopioinnin "
                                 "jatkaminen tuhoaa entisen tiedoston. Jatketaanko?"),
                  ui::Ask().defaultNo()))
    return;
  QString virhe;
  KopioTulos tulos;
  {
    // The block ends the hourglass before a message is shown.
    ui::HourglassGuard odota;
    tulos = VarmuuskopioiKartta(taulu, kohde, virhe);
  }
  // The obstacle case is a plain warning with the text from the copy, while the error case goes to
  // the error display under this dialog's name.
  switch (tulos) {
    case KopioTulos::Valmis:
      ui::information(QStringLiteral(
          "Varmuuskopiointi suoritettu. Taustakarttaa ei varmuuskopioida. Voit tehdä sen "
          "tarvittaessa käyttöjärjestelmän työkaluilla."));
      break;
    case KopioTulos::Taynna:
      ui::information(QStringLiteral(
          "Levyke on täynnä. Vaihda tyhjä levyke ja yritä uudestaan. Jos tämä ei onnistu, on "
          "tiedosto liian iso kopioitavaksi levykkeelle."));
      break;
    case KopioTulos::Virhe:
      NaytaVirhe(kHallintaNimi, virhe, 75);
      break;
    case KopioTulos::Este:
      ui::warning(virhe);
      break;
  }
}

// Copies a backup into the chosen farm under its own file name. An overwrite is confirmed first,
// with a sharper question when the file is the map now open.
void frmUusiKartta::cmdPalauta_Click() {
  const QString tila = valittuTila();
  if (tila.isEmpty()) {
    ui::information(QStringLiteral("Valitse listasta tila jonne varmuuskopio palautetaan."));
    return;
  }
  const bool levykkeelta = ui::askYes(QStringLiteral("Palautatko varmuuskopion levykkeeltä?"));
  // The answer sets just the starting folder; the file may be picked from elsewhere.
  const QString alku = levykkeelta ? varmuuskopiokansio() : juuri_;
  const QString lahde =
      valinta_ ? valinta_(alku, QStringLiteral("kartat (*.dbf *.DBF *.Dbf)")) : QString();
  if (lahde.isEmpty()) return;
  if (OnkoApukartta(lahde)) {
    ui::information(QStringLiteral(
        "Olet valinnut palautettavaksi ohjelman aputietokannan. Niitä ei voida palauttaa."));
    return;
  }
  // The name is taken from the picked file, so a backup renamed by the user comes back as a map of
  // the new name.
  const QString kohde = QDir(tilakansio(tila)).filePath(QFileInfo(lahde).fileName());
  // vanha_ has no extension, so ".dbf" is added before comparing: an open "tila/pelto" matches the
  // target "tila/pelto.dbf".
  const bool avoin = !vanha_.isEmpty() && kohde == vanha_ + QStringLiteral(".dbf");
  if (avoin) {
    if (!ui::askYes(QStringLiteral("Palautettava tiedosto on tällä hetkellä ohjelman käytössä. "
                                   "Palauttaminen tuhoaa nykyisen kartan. Haluatko todella "
                                   "jatkaa?"),
                    ui::Ask().defaultNo()))
      return;
  } else if (QFileInfo::exists(kohde) &&
             !ui::askYes(QStringLiteral("Kiintolevyllä on jo samanniminen tiedosto. Kopioidaanko "
                                        "entisen tiedoston päälle (kopioiminen tuhoaa entisen "
                                        "tiedoston)."),
                         ui::Ask().defaultNo())) {
    return;
  }
  QString virhe;
  bool ok = false;
  int syy = 0;
  {
    ui::HourglassGuard odota;
    // On failure virhe holds the text and syy the error number that picks the way of reporting
    // below.
    ok = PalautaKartta(lahde, tilakansio(tila), virhe, &syy);
  }
  if (!ok) {
    if (syy == 0)
      ui::warning(virhe);  // what stands at a name, not this program's fault
    else if (files::isDiskFull(syy))
      NaytaKarttavirhe(cad::WriteError(syy, kohde));
    else
      NaytaVirhe(kHallintaNimi, virhe, 75);
    return;
  }
  // Only a restore that took place drops the open map.
  if (avoin) alaKaytaEntista_ = true;
  // Lists the farm again, as the restored map may be new to it.
  lstTilat_Click();
}

// ---------------------------------------------------------------- deleting

bool frmUusiKartta::VarmistaPoistettavanTila(const QString& tila, bool kartta) {
  // Returns true when the deletion may go on. The farm is compared with the one the open plan is
  // linked to; kartta just chooses between the wording for a map and for a farm.
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  const colKartanAvaimet tyhja;
  // A reference to the plan's own links, or to the local empty set when no plan is open, so both
  // cases run through the same code.
  const colKartanAvaimet& liitokset = suunnitelma ? suunnitelma->mcolKarttojenLiitokset : tyhja;
  // Without links the plan's farm is unknown, so the user is asked whether it is the same one.
  if (liitokset.empty()) {
    const QString teksti =
        kartta ? QStringLiteral(
                     "Karttoja ei saa poistaa kuin muualta kuin siitä suunnitelmasta "
                     "käsin jolle kartta kuuluu.\rPoistettava kartta kuuluu tilalle: "
                     "\"%1\"\rOnko tämä sama tila jolle suunnitelma on tehty?")
               : QStringLiteral(
                     "Tiloja ei saa poistaa kuin muualta kuin siitä suunnitelmasta "
                     "käsin jolle tila kuuluu.\rTämä kartta kuuluu tilalle: "
                     "\"%1\"\rOnko tämä sama tila jolle suunnitelma on tehty?");
    return ui::askYes(teksti.arg(tila.toUpper()), ui::Ask().defaultNo());
  }
  // The plan belongs to this farm, so no further question is needed.
  if (PalautaLiitettyTila(liitokset).compare(tila, Qt::CaseInsensitive) == 0) return true;
  return ui::askYes(
      kartta ? QStringLiteral("Olet poistamassa karttaa, joka kuuluu eri tilalle kuin "
                              "suunnitelma. Tämä voi aiheuttaa virheen, kun kartan liitoksia ei "
                              "kyetä purkamaan. Haluatko varmasti jatkaa?")
             : QStringLiteral("Olet poistamassa tilaa, joka on eri tila kuin suunnitelmassa. "
                              "Tämä voi aiheuttaa virheen. Haluatko varmasti jatkaa?"),
      ui::Ask().defaultNo());
}

// Adds the heading and one row per plan to the question: a plan A with the names 1 and 2 gives the
// row "A: 1, 2". Without links the question comes back unchanged.
QString frmUusiKartta::liitoksineen(QString kysymys, const QString& otsikko,
                                    const std::vector<TilanLiitokset>& liitokset) {
  if (liitokset.empty()) return kysymys;
  kysymys += u'\r' + otsikko;
  for (const TilanLiitokset& t : liitokset)
    kysymys += QStringLiteral("\r%1: %2").arg(t.suunnitelma, t.nimet.join(QStringLiteral(", ")));
  return kysymys;
}

// Supplies the map window's plans for the link search. It is empty until set, and calling an empty
// std::function throws, so both users test it first.
std::function<QStringList()> frmUusiKartta::karttaikkunanSuunnitelmat;

void frmUusiKartta::PoistaKartta() {
  const QString tila = valittuTila(), kartta = valittuKartta();
  if (tila.isEmpty() || kartta.isEmpty()) {
    ui::information(QStringLiteral("Valitse poistettava kartta listasta"));
    return;
  }
  const QString taulu = QDir(tilakansio(tila)).filePath(kartta);
  // The open map is refused here, before any question, and stays on the disk.
  if (taulu == vanha_) {
    // This dialog is reached only with the map window's map open: the way
    // to delete that map is said with the refusal.
    const QString miten =
        lstKartat->count() > 1
            ? QStringLiteral(
                  "Avaa ensin karttaikkunaan tilan toinen kartta painikkeella "
                  "\"Vaihda\" ja poista tämä kartta sitten.")
            : QStringLiteral(
                  "Se on tilan %1 ainoa kartta. Poista se koko tilan mukana "
                  "painikkeella \"Poista tila\", tai luo tilalle ensin uusi kartta "
                  "painikkeella \"Uusi kartta\": uusi kartta avautuu karttaikkunaan, "
                  "ja tämän voi poistaa sitten.")
                  .arg(tila.toUpper());
    ui::information(QStringLiteral("Valittu kartta on käytössä. Sitä ei voida poistaa.\r") + miten);
    return;
  }
  // The table file comes first in this list; the code below counts on that both for the name and
  // when it skips it.
  const QStringList tiedostot = KartanTiedostot(taulu);
  const QString& dbf = tiedostot.front();
  // Every plan's links to the map, named before anything goes.
  const KartanSuunnitelmat::Ikkuna ikkuna = SuunnitelmaikkunaNyt();
  const std::vector<TilanLiitokset> liitokset = PoistettavienKarttojenLiitokset(
      VainKartta(dbf), ikkuna,
      karttaikkunanSuunnitelmat ? karttaikkunanSuunnitelmat() : QStringList());
  if (!ui::askYes(
          liitoksineen(QStringLiteral("Poistetaanko kartta ") + kartta.toUpper() + u'?',
                       QStringLiteral("Kartan kuvioihin liitettyjen lohkojen liitokset puretaan:"),
                       liitokset),
          ui::Ask().defaultNo()))
    return;
  // A second confirmation, which passes without a question when the plan is linked to the same
  // farm.
  if (!VarmistaPoistettavanTila(tila, true)) return;
  // If the table has already gone, nothing more is done and the links stay.
  if (!QFileInfo(dbf).isFile()) return;
  QString tausta;
  // Read before the table goes to the trash, because the name is stored with the map. If reading
  // fails, the picture is not mentioned later.
  try {
    LueTaustakartanNimi(kartta_, taulu, tausta);
  } catch (const Error&) {
    tausta.clear();
  }
  // The keys it gave stay given to a map made again at its name.
  KansioMuistaaKartan(taulu);
  // The table goes first. If it cannot be moved, the map's other files and the links are left as
  // they are.
  if (!ui::moveToTrash(dbf)) return;
  // The map's remaining files follow where they exist; a failure with one of them does not stop
  // the rest.
  for (const QString& muu : tiedostot.mid(1))
    if (QFileInfo::exists(muu)) ui::moveToTrash(muu);
  TaytaTilalista();
  valitseTila(tila);
  // The links are undone after the table has gone, so a failed deletion does not cost the plans
  // their links.
  if (!PuraPoistettujenKarttojenLiitokset(liitokset, VainKartta(dbf), ikkuna))
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  PoistetunKartanTausta(tausta, tila);
}

// The picture of a map just deleted: said to stay, or offered for deletion
// when it lies in the farm's folder and no other map uses it.
void frmUusiKartta::PoistetunKartanTausta(const QString& tausta, const QString& tila) {
  if (tausta.isEmpty() || !QFileInfo(tausta).isFile()) return;
  QString muu;
  // Searches the maps under the root folder, not just this farm's; muu gets the map that uses the
  // picture or could not be read.
  switch (TaustanKayttaja(juuri_, tausta, muu)) {
    case TaustanKaytto::Kaytossa:
      ui::information(
          QStringLiteral("Kartan taustakuva %1 jää levylle: sitä käyttää myös kartta %2.")
              .arg(tausta, muu));
      return;
    // An unreadable map might use the picture, so it is kept as if in use.
    case TaustanKaytto::Lukematon:
      ui::information(QStringLiteral("Kartan taustakuva %1 jää levylle: karttaa %2 ei voitu lukea, "
                                     "joten ei tiedetä, käyttääkö se kuvaa.")
                          .arg(tausta, muu));
      return;
    case TaustanKaytto::Ei:
      break;
  }
  // A picture outside this farm's own folder is reported and left where it is, even when no map
  // was found to use it.
  if (QFileInfo(tausta).absolutePath() != QFileInfo(tilakansio(tila)).absoluteFilePath()) {
    ui::information(
        QStringLiteral("Kartan taustakuva %1 jää levylle: se on tilan kansion ulkopuolella.")
            .arg(tausta));
    return;
  }
  // Keeping is the first answer: a scan can be large and hard to get again.
  if (ui::askYes(QStringLiteral("Mikään muu kartta ei käytä poistetun kartan taustakuvaa %1. "
                                "Säilytetäänkö kuva levyllä? Jos vastaat Ei, kuva siirretään "
                                "roskakoriin.")
                     .arg(tausta)))
    return;
  if (!ui::moveToTrash(tausta)) {
    ui::information(QStringLiteral("Taustakuvaa %1 ei voitu poistaa.").arg(tausta));
    return;
  }
  // Refreshes the lists, so that the deleted picture is no longer offered as a background.
  lstTilat_Click();
}

// The map the plan window's pointing pane shows, when it is of that farm.
QString frmUusiKartta::osoituskarttaTilalla(const QString& tila) const {
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  Nayttokartta* paneeli = suunnitelma ? Nayttokartta::paneeli(*suunnitelma, false) : nullptr;
  if (!paneeli || paneeli->msOsoituskartanPolku.isEmpty()) return {};
  const QString taulu = paneeli->msOsoituskartanPolku;
  // Gives the map's path when its farm matches without regard to case, otherwise an empty text.
  return TilanNimiPolusta(taulu).compare(tila, Qt::CaseInsensitive) == 0 ? taulu : QString();
}

void frmUusiKartta::PoistaTila() {
  const QString tila = valittuTila();
  if (tila.isEmpty()) {
    ui::information(QStringLiteral("Valitse poistettava tila listasta"));
    return;
  }
  // The map window's own map closes with its farm; a map shown elsewhere
  // keeps the farm.
  if (const QString muualla = osoituskarttaTilalla(tila); !muualla.isEmpty()) {
    ui::information(
        QStringLiteral("Tilan kartta on on käytössä. Tilaa ei voida poistaa.\r"
                       "Kartta %1 on auki suunnitelmaikkunan osoituskartassa. Sulje "
                       "osoituskartta sen painikkeella \"Sulje\" ja poista tila sitten.")
            .arg(QFileInfo(muualla).fileName().toUpper()));
    return;
  }
  // Unlike PoistaKartta(), this may delete the map open in the map window; the question then says
  // that it will be closed.
  const bool ikkunanKartta =
      !vanha_.isEmpty() && TilanNimiPolusta(vanha_).compare(tila, Qt::CaseInsensitive) == 0;
  QString kysymys = QStringLiteral("Poistetaanko tila ") + tila.toUpper() +
                    QStringLiteral(" ja kaikki sen kartat?");
  if (ikkunanKartta)
    kysymys += QStringLiteral("\rKarttaikkunassa auki oleva kartta %1 suljetaan.")
                   .arg(QFileInfo(vanha_).fileName().toUpper());
  // The links that go with the maps, named before anything goes.
  const KartanSuunnitelmat::Ikkuna ikkuna = SuunnitelmaikkunaNyt();
  // The same search as for a single map, here over the maps in the farm's folder.
  const std::vector<TilanLiitokset> liitokset = PoistettavienKarttojenLiitokset(
      TilanKartat(tilakansio(tila)), ikkuna,
      karttaikkunanSuunnitelmat ? karttaikkunanSuunnitelmat() : QStringList());
  kysymys = liitoksineen(
      kysymys, QStringLiteral("Tilan karttoihin liitettyjen lohkojen liitokset puretaan:"),
      liitokset);
  if (!ui::askYes(kysymys, ui::Ask().defaultNo())) return;
  if (!VarmistaPoistettavanTila(tila, false)) return;
  const QDir kansio(tilakansio(tila));
  // Single failures are not reported here; the checks below look at what is left on the disk.
  for (const QString& f : TilanPoistettavat(kansio.path())) ui::moveToTrash(f);
  // The window drops its map once the map is gone from the disk.
  if (ikkunanKartta && !QFileInfo::exists(KartanTiedosto(vanha_, Kartanosa::Tietueet)))
    alaKaytaEntista_ = true;
  // Hidden entries count too, because the folder can be removed only when it is truly empty.
  const bool tyhja =
      kansio.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
  if (tyhja)
    QDir(juuri_).rmdir(tila);
  else
    ui::information(QStringLiteral(
        "Tilakansiota ei voitu tyhjentää. Se sisältää muita kuin karttatiedostoja."));
  TaytaTilalista();
  // The first farm is chosen in place of the deleted one. If the folder could not be emptied, the
  // farm may still be in the list.
  if (lstTilat->count() > 0) {
    lstTilat->setCurrentRow(0);
    lstTilat_Click();
  }
  // The links are undone even when other files kept the folder in place; a false result means that
  // the changed keys were not saved.
  if (!PuraPoistettujenKarttojenLiitokset(liitokset, TilanKartat(kansio.absolutePath()), ikkuna))
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
}

}  // namespace ralvo
