// SPDX-License-Identifier: MIT
// The link dialog and the map window's "Liitä / Ralvo" that opens it.
#include "map/forms/frmLiita.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "map/KartanLiitokset.h"
#include "map/basKartta.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_osoitus.h"
#include "map/basKartta_tausta.h"
#include "map/forms/KuviotRuudulla.h"
#include "map/forms/frmKartta.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/text/Format.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// Holds the dialog that nykyinen() hands out. The constructor sets it and the destructor clears
// it; being a QPointer, it also turns null by itself when the dialog is destroyed some other way,
// so a stale address is not left behind.
QPointer<frmLiita>& liitoslomake() {
  static QPointer<frmLiita> d;
  return d;
}

// The parcel key travels in the row's Qt::UserRole data. This is read from the plan window's list
// as well as from the dialog's two parcel lists, so all three must keep the key there; a row
// without it reads as 0. The rows of lstKaikkiKartat carry no key.
std::int32_t rivinAvain(const QListWidgetItem* r) {
  return r->data(Qt::UserRole).toInt();
}

// Gives the topmost selected row, or -1 when nothing is selected. With rows 2 and 5 selected the
// result is 2. It looks at the selection and not at the current row, because siirra clears the
// selection to mean that the user has chosen nothing.
int valittuRivi(const QListWidget* l) {
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->isSelected()) return i;
  return -1;
}

QListWidget* liitoslista(QWidget* vanhempi, const char* nimi) {
  auto* l = new QListWidget(vanhempi);
  l->setObjectName(QLatin1String(nimi));
  return l;
}

}  // namespace

frmLiita* frmLiita::nykyinen() {
  return liitoslomake();
}

// Builds the widgets and copies the plan's links into alussa_ before any button can change them;
// cmdSulje_Click goes back to that copy when the map cannot be written. The lists stay empty until
// tayta() is called.
frmLiita::frmLiita(frmKartta& kartta, frmLannoitus& suunnitelma, QWidget* omistaja)
    : QDialog(omistaja),
      kartta_(kartta),
      suunnitelma_(suunnitelma),
      alussa_(suunnitelma.mcolKarttojenLiitokset) {
  setObjectName(QStringLiteral("frmLiita"));
  setWindowTitle(QStringLiteral("Liitä lohko Ralvoun"));
  if (omistaja) setWindowIcon(omistaja->windowIcon());
  // Makes a button that runs a member function inside a try block. Qt does not support exceptions
  // thrown out of a slot, so one derived from std::exception ends here in an error box and the
  // dialog stays usable.
  const auto nappi = [this](QWidget* p, const char* nimi, const QString& teksti,
                            void (frmLiita::*toiminto)()) {
    auto* b = new QPushButton(teksti, p);
    b->setObjectName(QLatin1String(nimi));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them, perhaps starting a link or an unlink.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, toiminto] {
      try {
        (this->*toiminto)();
      } catch (const std::exception& e) {
        NaytaVirhe(QStringLiteral("Kartta"), QString::fromUtf8(e.what()), 0);
      }
    });
    return b;
  };

  auto* vapaat = new QGroupBox(QStringLiteral("Vapaat lohkot (voidaan liittää)"), this);
  vapaat->setObjectName(QStringLiteral("Frame2"));
  lstVapaat = liitoslista(vapaat, "lstVapaat");
  auto* v = new QVBoxLayout(vapaat);
  v->addWidget(lstVapaat);
  auto* vn = new QHBoxLayout;
  vn->addWidget(nappi(vapaat, "cmdLiita", QStringLiteral("Liitä"), &frmLiita::cmdLiita_Click));
  vn->addWidget(
      nappi(vapaat, "cmdTiedot_0", QStringLiteral("Tiedot"), &frmLiita::cmdVapaanTiedot_Click));
  v->addLayout(vn);

  auto* liitetyt = new QGroupBox(QStringLiteral("Tähän karttaan liitetyt lohkot"), this);
  liitetyt->setObjectName(QStringLiteral("Frame1_1"));
  lstLiitetyt = liitoslista(liitetyt, "lstLiitetyt");
  lstLiitetyt->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* l = new QVBoxLayout(liitetyt);
  l->addWidget(lstLiitetyt);
  auto* ln = new QGridLayout;
  ln->addWidget(nappi(liitetyt, "cmdPura", QStringLiteral("Pura liitos"), &frmLiita::cmdPura_Click),
                0, 0);
  ln->addWidget(nappi(liitetyt, "cmdPuraKaikki", QStringLiteral("Pura kaikki"),
                      &frmLiita::cmdPuraKaikki_Click),
                0, 1);
  ln->addWidget(nappi(liitetyt, "cmdVilkutaLohkoa", QStringLiteral("Mikä lohko"),
                      &frmLiita::cmdVilkutaLohkoa_Click),
                1, 0);
  ln->addWidget(
      nappi(liitetyt, "cmdNaytaNimi", QStringLiteral("Tiedot"), &frmLiita::cmdNaytaNimi_Click), 1,
      1);
  l->addLayout(ln);

  auto* kaikki = new QGroupBox(QStringLiteral("Suunnitelmaan liitetyt kartat "), this);
  kaikki->setObjectName(QStringLiteral("Frame1_0"));
  lstKaikkiKartat = liitoslista(kaikki, "lstKaikkiKartat");
  auto* k = new QVBoxLayout(kaikki);
  auto* otsikko = new QLabel(QStringLiteral("tila / kartta"), kaikki);
  otsikko->setObjectName(QStringLiteral("Label1"));
  k->addWidget(otsikko);
  k->addWidget(lstKaikkiKartat);
  k->addWidget(nappi(kaikki, "cmdPuraLiitosKaikista", QStringLiteral("Pura kaikki liitokset"),
                     &frmLiita::cmdPuraLiitosKaikista_Click));

  auto* alaosa = new QHBoxLayout;
  auto* ohje = new QPushButton(QStringLiteral("Ohje"), this);
  // osoitaKuvio finds this button by its object name to leave it enabled while the map is being
  // pointed at, so the name must stay the same in both places.
  ohje->setObjectName(QStringLiteral("cmdOhje"));
  ohje->setAutoDefault(false);
  connect(ohje, &QPushButton::clicked, this, [] { NaytaKartanOhje(882); });
  cmdSulje = nappi(this, "cmdSulje", QStringLiteral("Sulje"), &frmLiita::cmdSulje_Click);
  alaosa->addStretch();
  alaosa->addWidget(ohje);
  alaosa->addWidget(cmdSulje);

  // One above the other: narrow enough for the map's side panel.
  auto* ylaosa = new QVBoxLayout;
  ylaosa->addWidget(vapaat);
  ylaosa->addWidget(liitetyt);
  auto* koko = new QVBoxLayout(this);
  koko->addLayout(ylaosa);
  koko->addWidget(kaikki);
  koko->addLayout(alaosa);
  // Registered as the last step, so nykyinen() does not give out a half-built dialog.
  liitoslomake() = this;
}

frmLiita::~frmLiita() {
  // The test keeps an older dialog, destroyed late, from clearing the pointer to a newer one.
  if (liitoslomake() == this) liitoslomake() = nullptr;
}

// The path by which the links know this map. msDBFTiedosto has no extension, so "tila/pelto"
// becomes "tila/pelto.dbf". The comparison in TaytaLiitetytKartat is exact, so links must be added
// with this same form.
QString frmLiita::kartta() const {
  return kartta_.msDBFTiedosto + QStringLiteral(".dbf");
}

QString frmLiita::lohkonNimi(std::int32_t avain) const {
  return SuunnitelmanLohkonNimi(suunnitelma_, avain);
}

// The free list takes the plan's parcels that have no link at all, the linked list those tied to
// this map. A parcel linked to some other map is therefore in neither of them; only that map's
// name shows, in the third list.
void frmLiita::tayta() {
  lstVapaat->clear();
  lstLiitetyt->clear();
  const auto lisaa = [this](QListWidget* l, std::int32_t avain) {
    // Giving the list as parent appends the row and makes the list its owner.
    auto* r = new QListWidgetItem(lohkonNimi(avain), l);
    r->setData(Qt::UserRole, avain);
  };
  const QListWidget* lista = suunnitelma_.lista();
  for (int i = 0; i < lista->count(); ++i) {
    const std::int32_t avain = rivinAvain(lista->item(i));
    if (!OnkoRLohkoLiitetty(suunnitelma_.mcolKarttojenLiitokset, avain)) lisaa(lstVapaat, avain);
  }
  for (const std::int32_t avain :
       DBFaanLiitetytAvaimet(suunnitelma_.mcolKarttojenLiitokset, kartta()))
    lisaa(lstLiitetyt, avain);
  TaytaLiitetytKartat();
}

// Rebuilds the list of maps from the links. It needs to run only when this map gains its first
// link or loses its last one, or when everything is refilled, since further links to the same map
// do not change the set of maps.
void frmLiita::TaytaLiitetytKartat() {
  lstKaikkiKartat->clear();
  QStringList kartat;
  SuunnitelmanKarttojenNimet(suunnitelma_.mcolKarttojenLiitokset, kartat);
  for (const QString& polku : kartat) {
    const QString tila = TilanNimiPolusta(polku).toUpper();
    QString nimi = KartanNimiPolusta(polku).toUpper();
    // Compares the whole path rather than the displayed name, so a map with the same name on
    // another farm does not get the mark.
    if (polku == kartta()) nimi += QStringLiteral(" (tämä kartta)");
    if (!tila.isEmpty() && !KartanNimiPolusta(polku).isEmpty())
      lstKaikkiKartat->addItem(tila + QStringLiteral(" / ") + nimi);
  }
}

// Moves the row itself, so its text and key go along. takeItem gives up ownership and addItem
// hands it to the other list. The row number must be valid, and after the call it refers to
// whatever row followed, which callers that loop have to allow for.
void frmLiita::siirra(QListWidget* mista, int rivi, QListWidget* minne, bool valitse) {
  QListWidgetItem* r = mista->takeItem(rivi);
  // The list would select the next row by itself: a second "Liitä" must
  // not link a parcel the user never chose.
  mista->clearSelection();
  minne->addItem(r);
  if (valitse) {
    minne->clearSelection();
    r->setSelected(true);
    minne->setCurrentItem(r);
  }
}

// Lets the user point at a figure on the map and returns its key. Callers take an empty string to
// mean that nothing was chosen and stop without changing any link.
QString frmLiita::osoitaKuvio() {
  // Everything but the help waits while the map is clicked.
  const QList<QPushButton*> napit = findChildren<QPushButton*>();
  const QList<QListWidget*> listat = findChildren<QListWidget*>();
  for (QPushButton* b : napit)
    if (b->objectName() != QLatin1String("cmdOhje")) b->setEnabled(false);
  for (QListWidget* l : listat) l->setEnabled(false);
  // While this is set, closeEvent refuses to close. Otherwise the close box could store the links
  // and hide the dialog while this method is still waiting for a click on the map.
  osoitetaan_ = true;
  QLabel* opaste = kartta_.lblOpaste;
  const QString avain =
      OsoitaLiitettavaLohko(kartta_.msDBFTiedosto, kartta_.ocxKartta(), [opaste](const QString& t) {
        if (opaste) opaste->setText(t);
      });
  osoitetaan_ = false;
  ui::HourglassGuard odota;
  for (QPushButton* b : napit) b->setEnabled(true);
  for (QListWidget* l : listat) l->setEnabled(true);
  return avain;
}

// Selects the parcel in the plan window by finding its row there. Success also requires that
// gLohko holds the wanted key afterwards, because naytaLohkonTiedot reads that global and would
// otherwise describe a different parcel.
bool frmLiita::ValitseLohkoAvaimella(std::int32_t avain) {
  const QListWidget* lista = suunnitelma_.lista();
  int rivi = -1;
  for (int i = 0; i < lista->count(); ++i)
    if (rivinAvain(lista->item(i)) == avain) rivi = i;
  if (rivi < 0) return false;
  return suunnitelma_.ValitseLohkoIndeksilla(rivi) && gLohko.keyLohko == avain;
}

// Shows whatever gLohko holds at the moment, so call it only after ValitseLohkoAvaimella has
// returned true. An area of 2.5 is shown with two decimals.
void frmLiita::naytaLohkonTiedot() {
  ui::information(QStringLiteral("Lohkon tiedot Ralvo:n suunnitelmalistassa: \r\rNimi: ") +
                  QString(gLohko.Lohko).trimmed() + QStringLiteral("\rPeruslohkon tunnus: ") +
                  gLohko.perLohTunnus.trimmed() + QStringLiteral("\rKasvulohkon tunnus: ") +
                  gLohko.kasvuLohTunnus.trimmed() + QStringLiteral("\rPinta-ala: ") +
                  text::format(gLohko.Pala, QStringLiteral("0.00")));
}

// The parcel is chosen first and the figure second. The new link exists only in the plan's memory
// until the dialog is closed.
void frmLiita::cmdLiita_Click() {
  if (lstVapaat->count() == 0) {
    ui::information(QStringLiteral("Vapaita liitettäviä lohkoja ei ole."));
    return;
  }
  const int rivi = valittuRivi(lstVapaat);
  if (rivi < 0) {
    ui::information(QStringLiteral("Valitse liitettävän lohkon nimi listasta"));
    return;
  }
  // The row number taken above is still good after the pointing, because osoitaKuvio keeps the
  // lists and the other link buttons disabled meanwhile.
  const QString polygoni = osoitaKuvio();
  if (polygoni.isEmpty()) return;
  const std::int32_t avain = rivinAvain(lstVapaat->item(rivi));
  // When the link is not made, the parcel stays in the free list and the lists still agree with
  // the links.
  if (!LisaaLiitos(suunnitelma_.mcolKarttojenLiitokset, avain, kartta(), polygoni,
                   [this](std::int32_t a) { return lohkonNimi(a); }))
    return;
  siirra(lstVapaat, rivi, lstLiitetyt, false);
  // A count of 1 means this map has just received its first link and must appear in the list of
  // maps. Going from 1 to 2 adds no map, so nothing is rebuilt.
  if (lstLiitetyt->count() == 1) TaytaLiitetytKartat();
}

void frmLiita::cmdPura_Click() {
  const int rivi = valittuRivi(lstLiitetyt);
  if (rivi < 0) {
    ui::information(
        QStringLiteral("Valitse listasta sen lohkon nimi, jonka liitos kartalle puretaan."));
    return;
  }
  // The parcel key alone identifies the link here; map and figure are left empty.
  if (!PuraLiitos(suunnitelma_.mcolKarttojenLiitokset, rivinAvain(lstLiitetyt->item(rivi)), {}, {}))
    return;
  // The freed parcel is left selected, so pressing "Liitä" next links that same parcel to another
  // figure.
  siirra(lstLiitetyt, rivi, lstVapaat, true);
  if (lstLiitetyt->count() == 0) TaytaLiitetytKartat();
}

void frmLiita::cmdPuraKaikki_Click() {
  if (lstLiitetyt->count() == 0) {
    ui::information(QStringLiteral("Ei voi purkaa. Listassa ei ole yhtään liitettyä lohkoa."));
    return;
  }
  if (ui::question(QStringLiteral("Haluatko purkaa kaikki tähän karttaan tehdyt liitokset?")) !=
      ui::Yes)
    return;
  // A row whose removal fails stays, and the next one is tried.
  for (int rivi = 0; rivi < lstLiitetyt->count();) {
    // After a success the index stays put, because siirra takes the row out and the next one
    // slides into its place. With rows A, B and C where B fails: A goes at 0, B stays at 0, C goes
    // at 1, and the loop ends with one row left. Each pass either shortens the list or advances,
    // so it always ends.
    if (PuraLiitos(suunnitelma_.mcolKarttojenLiitokset, rivinAvain(lstLiitetyt->item(rivi)), {},
                   {}))
      siirra(lstLiitetyt, rivi, lstVapaat, false);
    else
      ++rivi;
  }
  if (lstLiitetyt->count() == 0) TaytaLiitetytKartat();
}

// Drops the links to every map, not just this one, which is why "No" is the default answer.
void frmLiita::cmdPuraLiitosKaikista_Click() {
  if (!ui::askYes(
          QStringLiteral("Puretaanko kaikki suunitelmalohkojen liitokset kaikkiin karttoihin?"),
          ui::Ask().defaultNo()))
    return;
  if (!PoistaKaikkiLiitokset(suunnitelma_.mcolKarttojenLiitokset)) return;
  // A full refill is needed, as moving rows would not be enough: parcels that were linked to other
  // maps had no row here and now become free.
  tayta();
}

void frmLiita::cmdVapaanTiedot_Click() {
  if (lstVapaat->count() == 0) {
    ui::information(QStringLiteral("Listassa ei ole lohkoja."));
    return;
  }
  const int rivi = valittuRivi(lstVapaat);
  if (rivi < 0) {
    ui::information(QStringLiteral("Valitse lohkon nimi listasta"));
    return;
  }
  bool valittu = false;
  {
    // The inner block ends the hourglass before the information box opens.
    ui::HourglassGuard odota;
    valittu = ValitseLohkoAvaimella(rivinAvain(lstVapaat->item(rivi)));
  }
  if (valittu) naytaLohkonTiedot();
}

// Goes from parcel to figure: looks up the link by key and blinks the figure on the map. If the
// figure is no longer there, the user may remove the link that points to nothing.
void frmLiita::cmdVilkutaLohkoa_Click() {
  const int rivi = valittuRivi(lstLiitetyt);
  if (rivi < 0) {
    ui::information(
        QStringLiteral("Valitse listasta sen lohkon nimi, joka ohjelman on osoitettava kartalta."));
    return;
  }
  std::int32_t avain = rivinAvain(lstLiitetyt->item(rivi));
  QString polku, polygoni;
  if (!PalautaLiitetynKentat(suunnitelma_.mcolKarttojenLiitokset, avain, polku, polygoni)) return;
  // The link's path carries an extension and msDBFTiedosto does not, so it is stripped before
  // comparing. A link to another map has no figure to blink here.
  if (PoistaTarkenne(polku) != kartta_.msDBFTiedosto) return;
  cad::CadCanvas& c = kartta_.ocxKartta();
  if (!AvaaKarttataulu(kartta_.msDBFTiedosto, 1, c)) return;
  bool loytyi = false;
  VilkutaKuviota(3, polygoni, c, &loytyi);
  // Done whether or not the figure was found, and before the question below, so the table is not
  // left in use while a box waits for an answer.
  c.SelectWorkSlot(1);
  c.UseTable({});
  if (loytyi) return;
  if (!ui::askYes(
          QStringLiteral(
              "Liitettyä lohkoa ei löydy kartalta (lohko on poistettu). Puretaanko liitos?"),
          ui::Icon::Warning))
    return;
  if (!PuraLiitos(suunnitelma_.mcolKarttojenLiitokset, avain, {}, {})) return;
  for (int i = 0; i < lstLiitetyt->count(); ++i) {
    if (rivinAvain(lstLiitetyt->item(i)) != avain) continue;
    siirra(lstLiitetyt, i, lstVapaat, true);
    // The loop must stop here, since siirra has shifted the rows that i counts.
    break;
  }
  if (lstLiitetyt->count() == 0) TaytaLiitetytKartat();
}

// The reverse of cmdVilkutaLohkoa_Click: the user points at a figure and the dialog tells which
// parcel it is linked to.
void frmLiita::cmdNaytaNimi_Click() {
  if (lstLiitetyt->count() == 0) {
    ui::information(QStringLiteral("Ei voida osoittaa koska liitettyjä lohkoja ei ole."));
    return;
  }
  QString polygoni = osoitaKuvio();
  if (polygoni.isEmpty()) return;
  std::int32_t avain = 0;
  QString polku = kartta();
  // Here the map path and figure are the known values and the key goes in as 0, to be filled in by
  // the lookup. In cmdVilkutaLohkoa_Click the same function is given the key and fills in the
  // other two.
  if (!PalautaLiitetynKentat(suunnitelma_.mcolKarttojenLiitokset, avain, polku, polygoni)) {
    ui::information(QStringLiteral(
        "Kartalta valitsemaasi lohkoa ei ole liitetty mihinkään suunnitelman lohkoon."));
    return;
  }
  // The list allows several selected rows and setSelected only adds to them, so old selections are
  // cleared to leave just the parcel that was pointed at.
  lstLiitetyt->clearSelection();
  for (int i = 0; i < lstLiitetyt->count(); ++i)
    if (rivinAvain(lstLiitetyt->item(i)) == avain) lstLiitetyt->item(i)->setSelected(true);
  if (ValitseLohkoAvaimella(avain)) naytaLohkonTiedot();
}

// Writes the map first and the links second. The dialog is hidden after a full success or after
// the map failed to write; when only the storing of the links fails, it stays open.
void frmLiita::cmdSulje_Click() {
  // The links point into the map: what the map holds only in memory (a
  // figure drawn while it could not be written) reaches the disk first.
  // When it cannot, the map is put back as its files hold it and the links
  // as they were when the dialog opened, neither stored, and the dialog
  // closes with the map's box alone.
  if (!KirjoitaKartta(kartta_.ocxKartta(), kartta_.msDBFTiedosto)) {
    // Must be worked out before the next statement puts alussa_ back, after which the two sets
    // would be equal and no parcel would be named.
    const QList<std::int32_t> muuttuneet =
        LiitoksiltaanMuuttuneet(alussa_, suunnitelma_.mcolKarttojenLiitokset);
    suunnitelma_.mcolKarttojenLiitokset = alussa_;
    PiirraKarttaUudelleen(kartta_.ocxKartta(), kartta_.msDBFTiedosto, 1);
    // Tells closeEvent that closing has been dealt with, so it does not try to store again. Hiding
    // the dialog is what ends the wait in NaytaLiitoslomake.
    suljettu_ = true;
    hide();
    // If no link was changed in the dialog, nothing was lost and no second message is shown.
    if (!muuttuneet.isEmpty()) {
      QStringList nimet;
      for (const std::int32_t avain : muuttuneet) nimet << lohkonNimi(avain);
      ui::information(
          QStringLiteral("Karttaa ei voitu tallentaa, joten lomakkeella tehtyjä liitoksia ja "
                         "niiden purkuja ei tallennettu. Liitokset ovat ennallaan lohkoilla: ") +
          nimet.join(QStringLiteral(", ")));
    }
    return;
  }
  // The links live only in memory until stored: a failed store (a full
  // disk) keeps "Sulje" here for another try.
  if (!TallennaKartanAvaimet(gSuunnitelmaikkuna.pubDBPolku, suunnitelma_.mcolKarttojenLiitokset,
                             &suunnitelma_.mcolKarttojenLiitokset)) {
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
    return;
  }
  suljettu_ = true;
  hide();
}

void frmLiita::closeEvent(QCloseEvent* e) {
  if (osoitetaan_) {
    e->ignore();
    ui::information(
        QStringLiteral("Kartan toiminto on kesken. Lopeta toiminto ennen ikkunan sulkemista."));
    return;
  }
  // The close box stores the links as "Sulje" does: unsaved links would be
  // lost when the plan closes before the next store. When that fails it
  // still closes, the user's way to give up.
  if (!suljettu_) cmdSulje_Click();
  // Set also when storing failed, which is what lets the close box succeed where "Sulje" keeps the
  // dialog open.
  suljettu_ = true;
  e->accept();
}

// Esc ends up here, and QDialog's own version would only hide the dialog. Going through close()
// makes Esc follow closeEvent, with its refusal during pointing and its storing of the links.
// closeEvent does not call the base class, so the two do not call each other in a circle.
void frmLiita::reject() {
  close();
}

void frmLiita::NaytaLiitoslomake(frmKartta& kartta, frmLannoitus& suunnitelma) {
  Ohjelma* paa = Ohjelma::nykyinen();
  // The main window is the parent and may destroy the dialog during the wait; the QPointer then
  // turns null and both the loop and the delete below cope with it.
  QPointer<frmLiita> d = new frmLiita(kartta, suunnitelma, paa);
  d->tayta();
  ui::restorePointer();
  // The map's side panel waits disabled while the user links: the dialog
  // fits over it, so that where the screen has no room beside the map it
  // covers the panel rather than the figures.
  if (const QWidget* paneeli = kartta.findChild<QWidget*>(QStringLiteral("picKehys"));
      paneeli && paneeli->isVisible()) {
    // The frame the window manager gives it, as it gives the main window.
    const QWindow* ikkuna = kartta.window()->windowHandle();
    // Without a native window there are no frame margins to read, and the frame counts as zero.
    const QMargins m = ikkuna ? ikkuna->frameMargins() : QMargins();
    d->adjustSize();
    const QSize pienin = d->minimumSizeHint();
    // Shrinks the dialog to the panel less the frame, but not below its minimum. With a panel 300
    // wide, margins of 8 and 8, and a preferred width of 400, the limit is 284; if the minimum is
    // 320, the width becomes 320.
    d->resize(
        std::max(pienin.width(), std::min(d->width(), paneeli->width() - m.left() - m.right())),
        std::max(pienin.height(), std::min(d->height(), paneeli->height() - m.top() - m.bottom())));
  }
  // The user points figures on the map while the dialog waits: beside the
  // map, else over as little of its figures as it can, and where it must
  // cover some, far from the figure to link next.
  if (cad::CanvasWidget* kangas = kartta.kangas())
    SijoitaKuvioidenOhi(
        d, kangas, monikulmiotRuudulla(*kangas),
        kuvioRuudulla(*kangas, EnsimmainenLiittamatonKuvio(kartta.msDBFTiedosto, kartta.ocxKartta(),
                                                           suunnitelma.mcolKarttojenLiitokset)));
  else
    SijoitaViereen(&kartta, d);
  // Shown only after sizing and placing, so it does not jump on the screen.
  d->show();
  // Waits without making the dialog modal, because the map must still receive clicks. Each round
  // handles events for about 100 ms and then looks again, so the return comes shortly after the
  // dialog is hidden. All that the caller holds, such as its KartanToiminto, lasts until then.
  while (d && d->isVisible()) {
    QEventLoop odotus;
    QTimer::singleShot(100, &odotus, &QEventLoop::quit);
    odotus.exec();
  }
  delete d.data();
}

// Lets the dialog open only when this map belongs to the same farm as the maps already linked, or
// when the user confirms the first map.
void frmKartta::cmdLiitaLohkoihin_Click() {
  if (mbToimintoKesken) return;
  if (!TarkastaKartasta(false, true, true, false, true)) return;
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  if (!suunnitelma || suunnitelma->lista()->count() == 0) {
    ui::information(
        QStringLiteral("Suunnitelmaan ei kuulu yhtään lohkoa. Liitoksia ei voida tehdä."));
    return;
  }
  const QString liitettyTila = PalautaLiitettyTila(suunnitelma->mcolKarttojenLiitokset);
  const QString tamaTila = HaeKartanTila(msDBFTiedosto);
  if (!suunnitelma->mcolKarttojenLiitokset.empty() || !liitettyTila.isEmpty()) {
    // Links exist, but one of the farms is unknown, so they cannot be compared; linking is refused
    // rather than risk mixing two farms in one plan.
    if (liitettyTila.isEmpty() || tamaTila.isEmpty()) {
      ui::warning(QStringLiteral("Liitoksia ei pystytä tarkistamaan."));
      return;
    }
    // Upper case on both sides makes the comparison ignore case: "Mäkelä" and "MÄKELÄ" are the
    // same farm.
    if (liitettyTila.toUpper() != tamaTila.toUpper()) {
      ui::warning(
          QStringLiteral("Olet liittämässä Ralvo- suunnitelmaan karttaan joka kuuluu eri tilalle "
                         "kuin aikaisemmin liitetyt kartat. Vaihda oikean tilan kartta tai pura "
                         "kaikki entiset liitokset.\r\rAikaisemmin liitetty tila on: ") +
          liitettyTila.toUpper() + QStringLiteral("\rTämän kartan tila on: ") + tamaTila.toUpper());
      return;
    }
  } else {
    ui::Message m;
    m.text = QStringLiteral(
                 "Liität ensimmäistä karttaa Ralvo- suunnitelmaan.\rTämä kartta kuuluu "
                 "tilalle: \"") +
             tamaTila +
             QStringLiteral(
                 "\"\rVarmista että: \r  * tämä on oikean tilan kartta,\r  * kartta "
                 "ei ole liitetty edellisvuoden suunnitelmaan.\rOhje: paina F1");
    m.buttons = ui::Buttons::OkCancel;
    m.icon = ui::Icon::Question;
    m.helpContext = 881;
    // Starts as Cancel, so anything but a clear OK leaves the plan without links.
    int vastaus = ui::Cancel;
    {
      // The question is about the map: its figures stay in sight beside it.
      const ui::BoxPlacement ohiKuvioista([this](QWidget* laatikko) {
        if (cad::CanvasWidget* k = kangas())
          SijoitaKuvioidenOhi(laatikko, k, monikulmiotRuudulla(*k));
      });
      vastaus = ui::showMessage(m);
    }
    if (vastaus != ui::Ok) return;
  }
  // Taken after all the checks and questions, so the early returns above do not touch the map
  // window's state. It is released when the dialog has closed and been deleted.
  const KartanToiminto kesken(*this, {lblOpaste, picKehys, tabToiminnot});
  frmLiita::NaytaLiitoslomake(*this, *suunnitelma);
}

}  // namespace ralvo
