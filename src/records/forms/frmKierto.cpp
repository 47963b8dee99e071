// SPDX-License-Identifier: MIT
#include "records/forms/frmKierto.h"

#include <QCollator>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/Kierto_tapahtumat.h"
#include "plandb/basTIEDOSTOT.h"
#include "planwindow/forms/SortedListItem.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/Twips.h"
#include "records/Kierto_muutokset.h"
#include "records/Kierto_rivit.h"
#include "records/forms/frmKierronLohkot.h"
#include "records/forms/frmKiertomerkinta.h"
#include "records/forms/frmPoistaKiertovuosi.h"
#include "records/forms/frmTasetiedot.h"

namespace ralvo {
namespace {

// Builds the crop rotation window and keeps its lists in step with the plan file.
// TaytaKiertolohkolista fills the basic parcel box; choosing a parcel runs naytaPeruslohko, which
// reads its entries into mcolPeruslohkonTapahtumat, and MuodostaKiertoListat sorts that collection
// out into the planned and realised lists. A list row holds just its text and the entry's key, so
// the details, edits and deletions go back to the collection by that key. Changes are written to
// the file first and to the collection after that, then the list concerned is rebuilt. Refilling
// the parcels empties the collection, so the lists must be rebuilt after it.
const QColor kSuunnitellunVari(128, 128, 0);
const QColor kToteutuneenVari(0, 128, 0);

// The collator is built once, on the first call, and shared by later sorts. Finnish rules put å, ä
// and ö after z, which a plain comparison of character codes does not do in that order. Case is
// ignored, so "Aho" and "aho" compare equal and their mutual order is left to the sort.
const QCollator& kiertolohkojenJarjestys() {
  static const QCollator c = [] {
    QCollator k(QLocale(QLocale::Finnish, QLocale::Finland));
    k.setCaseSensitivity(Qt::CaseInsensitive);
    return k;
  }();
  return c;
}

// These letters are the values MuodostaKiertoListat and cmdPLTase_Click compare sAlkionTyyppi
// with. An entry stored with another letter would appear in neither list.
QString tyypinKirjain(bool toteutunut) {
  return toteutunut ? QStringLiteral("T") : QStringLiteral("S");
}

// The frame must be set to fill its own background, otherwise the Window colour of the palette
// would not be painted. White WindowText keeps the title and the child labels readable on the dark
// colour, as children inherit the palette.
QGroupBox* varikehys(QWidget* vanhempi, const char* nimi, const QString& otsikko,
                     const QColor& vari) {
  auto* k = new QGroupBox(otsikko, vanhempi);
  k->setObjectName(QLatin1String(nimi));
  k->setAutoFillBackground(true);
  QPalette p = k->palette();
  p.setColor(QPalette::Window, vari);
  p.setColor(QPalette::WindowText, Qt::white);
  k->setPalette(p);
  return k;
}

QPlainTextEdit* muistio(QWidget* vanhempi, const char* nimi) {
  auto* m = new QPlainTextEdit(vanhempi);
  m->setObjectName(QLatin1String(nimi));
  m->setReadOnly(true);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m->setMaximumHeight(twipsToPx(800));
  return m;
}

// The text format is fixed to plain because a QLabel otherwise guesses it from the content, and a
// stored crop name or marking with angle brackets could be taken for markup.
QLabel* kiertoselite(QWidget* vanhempi, const char* nimi) {
  auto* l = new QLabel(vanhempi);
  l->setObjectName(QLatin1String(nimi));
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The current item of a QListWidget can be unselected, for instance when only the focus has moved
// to it. Both conditions are therefore needed before a row counts as chosen; -1 means none, and
// the callers test for a negative row.
int valittuRivi(const QListWidget* lista) {
  const QListWidgetItem* i = lista->currentItem();
  return i && i->isSelected() ? lista->row(i) : -1;
}

}  // namespace

// The controls are created before the centring because luoOhjaimet also gives the window its size.
frmKierto::frmKierto(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKierto"));
  setWindowTitle(QStringLiteral("Viljelykierto"));
  annaOhjelmanKuvake(this);
  luoOhjaimet();
  KeskitaLomake(this);
}

// Remembers the chosen order for the next AvaaKiertoikkuna. The radio button can still be read
// here, since child widgets are deleted later, in the base class destructor.
frmKierto::~frmKierto() {
  miLajitteluperuste() = optListaustapa[1]->isChecked() ? 1 : 0;
}

// Creates the controls, lays them out and connects them. The lists and frames are made before the
// layouts and connections that use their pointers.
void frmKierto::luoOhjaimet() {
  auto* lohkot = new QGroupBox(QStringLiteral("Kiertoihin merkityt peruslohkot"), this);
  cmbPeruslohkot = new QComboBox(lohkot);
  cmbPeruslohkot->setObjectName(QStringLiteral("cmbPeruslohkot"));
  cmbPeruslohkot->setMinimumContentsLength(30);
  auto* cmdLisaaPeruslohko = uusiPainike(lohkot, "cmdLisaaPeruslohko", QStringLiteral("Lisää"));
  auto* cmdMuutaPeruslohko = uusiPainike(lohkot, "cmdMuutaPeruslohko", QStringLiteral("Muuta"));
  auto* cmdPoistaPeruslohko = uusiPainike(lohkot, "cmdPoistaPeruslohko", QStringLiteral("Poista"));
  auto* cmdPoistaVuosi =
      uusiPainike(lohkot, "cmdPoistaVuosi", QStringLiteral("Poista vuotuiset merkinnät"));
  // The index is the order's number: 0 sorts by name, 1 by identifier. The destructor,
  // AvaaKiertoikkuna and TaytaKiertolohkolista rely on the same numbering, so the two texts must
  // not change places.
  const char* tavat[] = {" Nimen", " Tunnuksen"};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(tavat[i]), lohkot);
    o->setObjectName(QStringLiteral("optListaustapa_%1").arg(i));
    optListaustapa[std::size_t(i)] = o;
    // The clicked signal comes from the user's click and not from setChecked, so ticking the
    // remembered order at opening does not refill the list.
    connect(o, &QRadioButton::clicked, this, [this] { optListaustapa_Click(); });
  }
  auto* lg = new QGridLayout(lohkot);
  lg->addWidget(cmbPeruslohkot, 0, 0, 1, 4);
  lg->addWidget(cmdLisaaPeruslohko, 0, 4);
  lg->addWidget(cmdMuutaPeruslohko, 0, 5);
  lg->addWidget(cmdPoistaPeruslohko, 0, 6);
  lg->addWidget(new QLabel(QStringLiteral("Minkä mukaan lista järjestetään ?  "), lohkot), 1, 0);
  lg->addWidget(optListaustapa[0], 1, 1);
  lg->addWidget(optListaustapa[1], 1, 2);
  lg->addWidget(cmdPoistaVuosi, 1, 4, 1, 3);
  lg->setColumnStretch(3, 1);

  fraSuunniteltu =
      varikehys(this, "fraSuunniteltu", QStringLiteral("Suunniteltu viljely"), kSuunnitellunVari);
  fraToteutunut =
      varikehys(this, "fraToteutunut", QStringLiteral("Toteutunut viljely"), kToteutuneenVari);
  // Both lists get two equally wide columns, measured from a long sample row in the list's own
  // font and widened by a tenth. A sample of 2000 twips gives columns of 2200.
  const auto lista = [](QWidget* vanhempi, const char* nimi) {
    auto* l = new QListWidget(vanhempi);
    l->setObjectName(QLatin1String(nimi));
    l->setSortingEnabled(true);
    const int leveys = int(1.1 * ui::pixelsToTwips(QFontMetrics(l->font()).horizontalAdvance(
                                                       QStringLiteral("2000, A:  222,2 ha")),
                                                   ui::Axis::X, l));
    AsetaSarakkeet(l, {leveys, leveys});
    return l;
  };
  lstSuunniteltu = lista(fraSuunniteltu, "lstSuunniteltu");
  lstToteutunut = lista(fraToteutunut, "lstToteutunut");
  txtMpSuunniteltu = muistio(fraSuunniteltu, "txtMpSuunniteltu");
  txtMpToteutunut = muistio(fraToteutunut, "txtMpToteutunut");
  lblSuunniteltuKasvi = kiertoselite(fraSuunniteltu, "lblSuunniteltuKasvi");
  lblNTase = kiertoselite(fraToteutunut, "lblNTase");
  lblPTase = kiertoselite(fraToteutunut, "lblPTase");
  lblKTase = kiertoselite(fraToteutunut, "lblKTase");
  lblPTasausmerkinta = kiertoselite(fraToteutunut, "lblPTasausmerkinta");

  // Makes the three buttons of one frame and binds them to the shared handlers with the kind of
  // entry fixed. The comparisons of nimi are comparisons of addresses, not of text; they work
  // because the pairs carry the very pointers given as arguments. The row is returned so that the
  // realised side can add its own button to it.
  const auto napit = [this](QGroupBox* kehys, const char* lisaa, const char* muuta,
                            const char* poista, bool toteutunut) {
    auto* rivi = new QHBoxLayout;
    for (auto [nimi, teksti] :
         {std::pair{lisaa, "Lisää"}, std::pair{muuta, "Muuta"}, std::pair{poista, "Poista"}}) {
      QPushButton* b = uusiPainike(kehys, nimi, QString::fromUtf8(teksti));
      rivi->addWidget(b);
      if (nimi == lisaa)
        connect(b, &QPushButton::clicked, this,
                [this, toteutunut] { lisaaTapahtumia(toteutunut); });
      else if (nimi == muuta)
        connect(b, &QPushButton::clicked, this,
                [this, toteutunut] { muutaTapahtumaa(toteutunut); });
      else
        connect(b, &QPushButton::clicked, this,
                [this, toteutunut] { poistaTapahtuma(toteutunut); });
    }
    return rivi;
  };
  auto* sv = new QVBoxLayout(fraSuunniteltu);
  sv->addWidget(lstSuunniteltu, 1);
  sv->addWidget(lblSuunniteltuKasvi);
  sv->addWidget(txtMpSuunniteltu);
  sv->addLayout(napit(fraSuunniteltu, "cmdLisaaSuunniteltu", "cmdMuutaSuunniteltu",
                      "cmdPoistaSuunniteltu", false));
  auto* tv = new QVBoxLayout(fraToteutunut);
  tv->addWidget(lstToteutunut, 1);
  auto* taseet = new QHBoxLayout;
  for (QLabel* l : {lblNTase, lblPTase, lblKTase}) taseet->addWidget(l);
  tv->addLayout(taseet);
  auto* tasaus = new QHBoxLayout;
  tasaus->addWidget(new QLabel(QStringLiteral("P-tasausjakso:"), fraToteutunut));
  tasaus->addWidget(lblPTasausmerkinta, 1);
  tv->addLayout(tasaus);
  tv->addWidget(txtMpToteutunut);
  QHBoxLayout* tnapit =
      napit(fraToteutunut, "cmdLisaaToteutunut", "cmdMuutaToteutunut", "cmdPoistaToteutunut", true);
  auto* cmdPLTase = uusiPainike(fraToteutunut, "cmdPLTase", QStringLiteral("? PL"));
  tnapit->addWidget(cmdPLTase);
  tv->addLayout(tnapit);

  auto* cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Valmis"), Painikekuva::OK);
  auto* cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  alaosa->addWidget(cmdSulje);
  alaosa->addWidget(cmdOhje);
  auto* kehykset = new QHBoxLayout;
  kehykset->addWidget(fraSuunniteltu);
  kehykset->addWidget(fraToteutunut);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lohkot);
  asettelu->addLayout(kehykset, 1);
  asettelu->addLayout(alaosa);
  resize(twipsToPx(10500), twipsToPx(6800));

  // The activated signal is sent for the user's choice only. Code that changes the index must show
  // the parcel itself, as valitseKiertolohko does.
  connect(cmbPeruslohkot, &QComboBox::activated, this, [this] { naytaPeruslohko(); });
  connect(cmdLisaaPeruslohko, &QPushButton::clicked, this, [this] { cmdLisaaPeruslohko_Click(); });
  connect(cmdMuutaPeruslohko, &QPushButton::clicked, this, [this] { cmdMuutaPeruslohko_Click(); });
  connect(cmdPoistaPeruslohko, &QPushButton::clicked, this,
          [this] { cmdPoistaPeruslohko_Click(); });
  connect(cmdPoistaVuosi, &QPushButton::clicked, this, [this] { cmdPoistaVuosi_Click(); });
  // Selecting a row by mouse or keyboard arrives here. The code's own selections block this signal
  // and call naytaTiedot directly.
  connect(lstSuunniteltu, &QListWidget::itemSelectionChanged, this, [this] { naytaTiedot(false); });
  connect(lstToteutunut, &QListWidget::itemSelectionChanged, this, [this] { naytaTiedot(true); });
  connect(lstSuunniteltu, &QListWidget::itemDoubleClicked, this,
          [this] { muutaTapahtumaa(false); });
  connect(lstToteutunut, &QListWidget::itemDoubleClicked, this, [this] { muutaTapahtumaa(true); });
  connect(cmdPLTase, &QPushButton::clicked, this, [this] { cmdPLTase_Click(); });
  connect(cmdSulje, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
}

// The order of the steps matters: the path is needed for reading, and the ticked button decides
// how TaytaKiertolohkolista writes and sorts the rows. The parcel is selected before exec, while
// the window is still hidden. With no matching identifier the window opens with no parcel
// selected.
void frmKierto::AvaaKiertoikkuna(const QString& vsSuunnitelmanDB,
                                 const QString& vsPeruslohkonTunnus, QWidget* omistaja) {
  try {
    frmKierto ikkuna(omistaja);
    ikkuna.msSunnitelmaDB = vsSuunnitelmanDB;
    // A remembered value other than 1 becomes 0, so the index into optListaustapa stays within its
    // two buttons.
    const auto jarjestys = Kiertolohkojarjestys(miLajitteluperuste() == 1 ? 1 : 0);
    {
      const QSignalBlocker esto(ikkuna.optListaustapa[std::size_t(jarjestys)]);
      ikkuna.optListaustapa[std::size_t(jarjestys)]->setChecked(true);
    }
    ikkuna.TaytaKiertolohkolista();
    const QString haettu = PoistaValilyonnit(vsPeruslohkonTunnus);
    for (int i = 0; i < ikkuna.cmbPeruslohkot->count(); ++i) {
      // The rows hold no separate identifier, so it is taken out of the row text, which depends on
      // the order in use. The first match wins and ends the search.
      if (KiertolohkonTunnusosa(ikkuna.cmbPeruslohkot->itemText(i), jarjestys) == haettu) {
        ikkuna.valitseKiertolohko(ikkuna.cmbPeruslohkot->itemData(i).toInt());
        break;
      }
    }
    ikkuna.exec();
  } catch (const Error&) {
    // Opening the window reports nothing of its own.
  }
}

// Empties the box and the entry collection at once, then reads, sorts and adds the parcels,
// leaving none selected. The entry lists are not touched, so a caller has to follow with
// MuodostaKiertoListat or valitseKiertolohko. After a failed read the box stays empty.
std::int32_t frmKierto::TaytaKiertolohkolista(const QString& tunnus) {
  ui::HourglassGuard kiire;
  {
    const QSignalBlocker esto(cmbPeruslohkot);
    cmbPeruslohkot->clear();
  }
  mcolPeruslohkonTapahtumat.clear();
  const auto jarjestys = Kiertolohkojarjestys(optListaustapa[1]->isChecked() ? 1 : 0);
  std::int32_t loydetty = 0;
  std::vector<std::pair<QString, std::int32_t>> rivit;
  const bool ok = runPlanOperation(
      msSunnitelmaDB, FailureReport::errorReport(QStringLiteral("Lue peruslohkot")),
      [&](db::Database& d) {
        for (const tKiertolohko& l : LueKiertolohkorivit(d)) {
          rivit.emplace_back(KiertolohkonRivi(l.sPeruslohkonNimi, l.sPeruslohkonTunnus, jarjestys),
                             l.lAvain);
          if (!tunnus.isEmpty() && l.sPeruslohkonTunnus.trimmed() == tunnus.trimmed())
            loydetty = l.lAvain;
        }
        return true;
      });
  if (!ok) return -1;
  // The finished row texts are compared, so the order follows what the user sees. The stable sort
  // keeps rows that compare equal in the order they were read.
  std::stable_sort(rivit.begin(), rivit.end(), [](const auto& a, const auto& b) {
    return kiertolohkojenJarjestys().compare(a.first, b.first) < 0;
  });
  const QSignalBlocker esto(cmbPeruslohkot);
  for (const auto& [teksti, avain] : rivit) cmbPeruslohkot->addItem(teksti, avain);
  // Adding the first row to an empty box makes it current. The index is set back to -1 so that no
  // parcel looks chosen while its entries have not been read.
  cmbPeruslohkot->setCurrentIndex(-1);
  return loydetty;
}

// Returns 0 when nothing is chosen, and optListaustapa_Click tests for exactly that value.
std::int32_t frmKierto::valittuKiertolohko() const {
  const int i = cmbPeruslohkot->currentIndex();
  return i < 0 ? 0 : cmbPeruslohkot->itemData(i).toInt();
}

// An unknown key changes nothing, neither the selection nor the lists. For a known key the index
// is set silently and the entries are read once by the explicit call.
void frmKierto::valitseKiertolohko(std::int32_t avain) {
  const int i = cmbPeruslohkot->findData(avain);
  if (i < 0) return;
  {
    const QSignalBlocker esto(cmbPeruslohkot);
    cmbPeruslohkot->setCurrentIndex(i);
  }
  naytaPeruslohko();
}

// Reads the chosen parcel's entries from the file and rebuilds both lists. The parcel is looked up
// first, and if it is no longer in the file the method ends without touching the lists. The inner
// block closes that connection before the entries are read through the path.
void frmKierto::naytaPeruslohko() {
  const std::int32_t avain = valittuKiertolohko();
  if (cmbPeruslohkot->currentIndex() < 0) return;
  try {
    bool loytyi = false;
    {
      db::Database d(msSunnitelmaDB);
      loytyi = bool(HaeKiertolohko(d, avain));
    }
    if (!loytyi) return;
    ui::HourglassGuard kiire;
    LuePeruslohkonKierrotDBsta(msSunnitelmaDB, mcolPeruslohkonTapahtumat, avain);
    MuodostaKiertoListat(true, true);
    // At opening the window is not yet visible, so the lists are filled but no entry is selected.
    // Later the first planned and the last realised row are chosen: with five realised rows that
    // is row 4. An empty list gives -1, which valitseTapahtuma ignores.
    if (isVisible()) {
      valitseTapahtuma(false, 0);
      valitseTapahtuma(true, lstToteutunut->count() - 1);
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Näytä kierrot"), e);
  }
}

void frmKierto::tyhjennaTiedot(bool toteutunut, bool suunniteltu) {
  if (suunniteltu) {
    lblSuunniteltuKasvi->clear();
    txtMpSuunniteltu->clear();
  }
  if (toteutunut) {
    for (QLabel* l : {lblNTase, lblPTase, lblKTase, lblPTasausmerkinta}) l->clear();
    txtMpToteutunut->clear();
  }
}

// Rebuilds the requested lists from the collection without reading the file. Callers that changed
// one kind pass (toteutunut, !toteutunut), which rebuilds just that list and leaves the other with
// its selection and details.
void frmKierto::MuodostaKiertoListat(bool vbListaToteutunut, bool vbListaSuunniteltu) {
  for (auto [lista, kylla] : {std::pair{lstToteutunut, vbListaToteutunut},
                              std::pair{lstSuunniteltu, vbListaSuunniteltu}}) {
    if (!kylla) continue;
    // Clearing a list that has a selection would otherwise send itemSelectionChanged and start
    // naytaTiedot in the middle of the rebuild.
    const QSignalBlocker esto(lista);
    lista->clear();
  }
  tyhjennaTiedot(vbListaToteutunut, vbListaSuunniteltu);
  for (const auto& a : mcolPeruslohkonTapahtumat) {
    QListWidget* lista = nullptr;
    if (vbListaToteutunut && a->sAlkionTyyppi == QLatin1String("T")) lista = lstToteutunut;
    if (vbListaSuunniteltu && a->sAlkionTyyppi == QLatin1String("S")) lista = lstSuunniteltu;
    if (!lista) continue;
    const QSignalBlocker esto(lista);
    // The key given here is the link back to the collection: naytaTiedot and the editing methods
    // read it from Qt::UserRole. The collection is keyed by text and the row holds a number, so
    // the key has to be a whole number in text form, such as "17".
    lisaaLajiteltuna(lista, KiertotapahtumanRivi(*a), a->sAvainLevylla.toInt());
  }
}

// Rows outside the list are ignored, so callers may pass -1 for an empty list. ClearAndSelect
// makes the row both current and selected, as valittuRivi requires. The signal is blocked and the
// details are shown by the direct call, so they are refreshed once even if the row was selected
// already.
void frmKierto::valitseTapahtuma(bool toteutunut, int rivi) {
  QListWidget* lista = toteutunut ? lstToteutunut : lstSuunniteltu;
  if (rivi < 0 || rivi >= lista->count()) return;
  {
    const QSignalBlocker esto(lista);
    lista->setCurrentRow(rivi, QItemSelectionModel::ClearAndSelect);
  }
  naytaTiedot(toteutunut);
}

// Without a selected row the fields keep their contents; emptying them is left to tyhjennaTiedot.
// A row whose key is not in the collection is reported as an error and shows nothing.
void frmKierto::naytaTiedot(bool toteutunut) {
  QListWidget* lista = toteutunut ? lstToteutunut : lstSuunniteltu;
  const int rivi = valittuRivi(lista);
  if (rivi < 0) return;
  const auto a = mcolPeruslohkonTapahtumat.item(
      QString::number(lista->item(rivi)->data(Qt::UserRole).toInt()));
  if (!a) {
    NaytaVirhe(QStringLiteral("Valitse listasta"),
               QStringLiteral("Invalid procedure call or argument"), 5);
    return;
  }
  if (toteutunut) {
    txtMpToteutunut->setPlainText(a->sMuistiinpano);
    lblNTase->setText(KiertotapahtumanTase(QStringLiteral("N"), a->dNTase));
    lblPTase->setText(KiertotapahtumanTase(QStringLiteral("P"), a->dPTase));
    lblKTase->setText(KiertotapahtumanTase(QStringLiteral("K"), a->dKTase));
    lblPTasausmerkinta->setText(a->sPTausausmerkinta.trimmed());
  } else {
    txtMpSuunniteltu->setPlainText(a->sMuistiinpano);
    lblSuunniteltuKasvi->setText(a->sKasvi);
  }
}

// The key is taken before the refill, because the refill drops the selection and the row numbers
// change with the order. With no parcel chosen the lists are still rebuilt, to match the emptied
// collection.
void frmKierto::optListaustapa_Click() {
  if (cmbPeruslohkot->count() == 0) return;
  const std::int32_t avain = valittuKiertolohko();
  if (TaytaKiertolohkolista() < 0) return;
  if (avain != 0) {
    valitseKiertolohko(avain);
  } else {
    MuodostaKiertoListat(true, true);
  }
}

// A failed write returns before the refill, so the window stays as it was. After a successful one
// the new parcel is found through its identifier and selected.
void frmKierto::cmdLisaaPeruslohko_Click() {
  QString nimi, tunnus;
  if (!frmKierronLohkot::AnnaPeruslohkonNimi(msSunnitelmaDB, nimi, tunnus, this)) return;
  try {
    db::Database d(msSunnitelmaDB);
    LisaaKiertolohko(d, tunnus, nimi);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lisää lohko"), e);
    return;
  }
  // Only the first 20 characters are used in the search, so an identifier of 23 characters is
  // looked for by its first 20.
  const std::int32_t avain = TaytaKiertolohkolista(tunnus.left(20));
  MuodostaKiertoListat(true, true);
  if (avain > 0) valitseKiertolohko(avain);
}

void frmKierto::cmdMuutaPeruslohko_Click() {
  if (cmbPeruslohkot->count() == 0) return;
  if (cmbPeruslohkot->currentIndex() < 0) {
    ui::information(QStringLiteral("Valitse ensin peruslohko listasta."));
    return;
  }
  try {
    std::optional<tKiertolohko> lohko;
    {
      db::Database d(msSunnitelmaDB);
      lohko = HaeKiertolohko(d, valittuKiertolohko());
    }
    if (!lohko) return;
    // The dialog changes these copies, while the key stays in lohko. AnnaPeruslohkonNimi takes the
    // name first but MuutaKiertolohko the identifier first; both are QString, so the compiler
    // would not notice a swap.
    QString nimi = lohko->sPeruslohkonNimi, tunnus = lohko->sPeruslohkonTunnus;
    if (!frmKierronLohkot::AnnaPeruslohkonNimi(msSunnitelmaDB, nimi, tunnus, this)) return;
    {
      db::Database d(msSunnitelmaDB);
      MuutaKiertolohko(d, lohko->lAvain, tunnus, nimi);
    }
    const std::int32_t avain = TaytaKiertolohkolista(tunnus.left(20));
    MuodostaKiertoListat(true, true);
    if (avain > 0) valitseKiertolohko(avain);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Muuta lohko"), e);
  }
}

// No is the default answer, because the deletion also takes the parcel's entries. If nothing was
// deleted the user is told so, and the list is read again in either case.
void frmKierto::cmdPoistaPeruslohko_Click() {
  if (cmbPeruslohkot->count() == 0) return;
  if (cmbPeruslohkot->currentIndex() < 0) {
    ui::information(QStringLiteral("Valitse ensin peruslohko listasta."));
    return;
  }
  try {
    db::Database d(msSunnitelmaDB);
    const auto lohko = HaeKiertolohko(d, valittuKiertolohko());
    if (!lohko) return;
    if (!ui::askYes(
            QStringLiteral("Haluatko varmasti poistaa peruslohkon ja KAIKKI siihen liittyvät "
                           "kierto- ja historiamerkinnät?"),
            ui::Ask(ui::Icon::Warning).defaultNo()))
      return;
    if (PoistaKiertolohko(d, lohko->lAvain) == 0)
      ui::information(QStringLiteral("Poistettavia merkintöjä ei ollut."));
    // This connection is closed before the refill, which opens the plan through its own operation.
    d.close();
    TaytaKiertolohkolista();
    MuodostaKiertoListat(true, true);
    // The deleted parcel cannot be selected again, so the first one of the refilled list is shown,
    // if there is one.
    if (cmbPeruslohkot->count() > 0) valitseKiertolohko(cmbPeruslohkot->itemData(0).toInt());
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Poista lohko"), e);
  }
}

// Works without a chosen parcel, since the year's entries are deleted by year alone. The plan is
// closed while the year is being asked. An empty year ends the method with nothing deleted, and
// the shown parcel is read again only when something was removed.
void frmKierto::cmdPoistaVuosi_Click() {
  try {
    QStringList vuodet;
    {
      db::Database d(msSunnitelmaDB);
      vuodet = Kiertovuodet(d);
    }
    if (vuodet.isEmpty()) {
      ui::information(QStringLiteral("Merkittyjä suunnitelmia tai tapahtumia ei ole yhtään."));
      return;
    }
    const QString vuosi = frmPoistaKiertovuosi::PoistaVuosi(vuodet);
    if (vuosi.isEmpty()) return;
    int poistetut = 0;
    {
      db::Database d(msSunnitelmaDB);
      poistetut = PoistaKiertovuosi(d, vuosi);
    }
    if (poistetut > 0) {
      ui::information(QStringLiteral("Poistettiin ") + text::str(poistetut) +
                      QStringLiteral(" merkintää."));
      if (cmbPeruslohkot->currentIndex() >= 0) naytaPeruslohko();
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Poista vuoden merkinnät"), e);
  }
}

void frmKierto::lisaaTapahtumia(bool toteutunut) {
  if (cmbPeruslohkot->currentIndex() < 0) {
    ui::information(QStringLiteral("Valitse ensin peruslohko listasta."));
    return;
  }
  const QString tyyppi = tyypinKirjain(toteutunut);
  frmKiertomerkinta merkinta(this, toteutunut ? kToteutuneenVari : kSuunnitellunVari);
  const QRect ikkuna = frameGeometry();
  // The dialog's top is aligned with the planned frame in screen coordinates. With the window's
  // top at 100, a frame height of 530 against a client height of 500 and the planned frame 60
  // down, the result is 100 + 30 + 60 = 190.
  const int yla =
      ikkuna.top() + (ikkuna.height() - height()) + fraSuunniteltu->mapTo(this, QPoint(0, 0)).y();
  // The call returns when the dialog is closed. Until then the function given here runs after each
  // stored entry: it adds the entry to the collection under its new key, rebuilds that kind's list
  // and selects the row, and repaint shows it at once behind the open dialog.
  merkinta.LisaaKiertojaSarjassa(
      tyyppi, msSunnitelmaDB, valittuKiertolohko(), ikkuna, yla,
      [this, toteutunut](const QString& avain, const clsKiertoAlkio& a) {
        LisaaTapahtumaJoukkoon(mcolPeruslohkonTapahtumat, a.lPeruslohkonFKey, a.sAlkionTyyppi,
                               a.sVuosi, a.sKasvulohkonTunnus, a.dKasvulohkonAla, a.sKasvi,
                               a.dNTase, a.dPTase, a.dKTase, a.sMuistiinpano, a.sNurmenPerustVuosi,
                               a.sSyksynLantamerkinta, avain, a.sPTausausmerkinta);
        MuodostaKiertoListat(toteutunut, !toteutunut);
        QListWidget* lista = toteutunut ? lstToteutunut : lstSuunniteltu;
        valitseTapahtuma(toteutunut, EtsiItemData(lista, avain.toInt()));
        repaint();
      });
}

// Edits a copy, writes it to the file and only then replaces the entry in the collection.
// Cancelling, or a write that finds no old entry, leaves both the collection and the list
// untouched.
void frmKierto::muutaTapahtumaa(bool toteutunut) {
  QListWidget* lista = toteutunut ? lstToteutunut : lstSuunniteltu;
  const int rivi = valittuRivi(lista);
  if (rivi < 0) {
    ui::information(QStringLiteral("Valitse muutettava rivi listasta"));
    return;
  }
  try {
    const QString vanha = QString::number(lista->item(rivi)->data(Qt::UserRole).toInt());
    const auto alkio = mcolPeruslohkonTapahtumat.item(vanha);
    if (!alkio) throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    // The collection keeps the entry as it was until the file has the change.
    clsKiertoAlkio muutettu = *alkio;
    {
      frmKiertomerkinta merkinta(this, toteutunut ? kToteutuneenVari : kSuunnitellunVari);
      if (!merkinta.PalautaMerkinta(muutettu)) return;
    }
    const std::int32_t peruslohko = valittuKiertolohko();
    const QString tyyppi = tyypinKirjain(toteutunut);
    bool vanhaLoytyi = false;
    std::optional<QString> uusi;
    {
      db::Database d(msSunnitelmaDB);
      uusi = MuutaKiertotapahtuma(d, muutettu, peruslohko, tyyppi, vanhaLoytyi);
    }
    if (!uusi || !vanhaLoytyi) return;
    // Cuts the texts to what the columns hold, so the list shows the same as a new reading of the
    // file would.
    KatkaiseSarakkeisiin(muutettu);
    // The entry is removed under its old key and added under the key the write returned, which is
    // also the one used to find the row to select.
    mcolPeruslohkonTapahtumat.remove(vanha);
    LisaaTapahtumaJoukkoon(mcolPeruslohkonTapahtumat, peruslohko, tyyppi, muutettu.sVuosi,
                           muutettu.sKasvulohkonTunnus, muutettu.dKasvulohkonAla, muutettu.sKasvi,
                           muutettu.dNTase, muutettu.dPTase, muutettu.dKTase,
                           muutettu.sMuistiinpano, muutettu.sNurmenPerustVuosi,
                           muutettu.sSyksynLantamerkinta, *uusi, muutettu.sPTausausmerkinta);
    MuodostaKiertoListat(toteutunut, !toteutunut);
    valitseTapahtuma(toteutunut, EtsiItemData(lista, uusi->toInt()));
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Muuta tapahtumaa"), e);
  }
}

// The question shows the row's own text and defaults to No. The collection and list change only
// after the file has confirmed the deletion.
void frmKierto::poistaTapahtuma(bool toteutunut) {
  QListWidget* lista = toteutunut ? lstToteutunut : lstSuunniteltu;
  const int rivi = valittuRivi(lista);
  if (rivi < 0) {
    ui::information(QStringLiteral("Valitse poistettava tapahtuma."));
    return;
  }
  if (!ui::askYes(QStringLiteral("Haluatko poistaa ") +
                      (toteutunut ? QStringLiteral("viljelytapahtuman")
                                  : QStringLiteral("kiertosuunnitelman")) +
                      QStringLiteral(": \n") + lista->item(rivi)->text(),
                  ui::Ask().defaultNo()))
    return;
  try {
    const std::int32_t avain = lista->item(rivi)->data(Qt::UserRole).toInt();
    {
      db::Database d(msSunnitelmaDB);
      if (!PoistaKiertotapahtuma(d, avain)) return;
    }
    mcolPeruslohkonTapahtumat.remove(QString::number(avain));
    MuodostaKiertoListat(toteutunut, !toteutunut);
    // The selection stays at the same position, or moves up when the last row went: after deleting
    // row 4 of five, min(4, 3) selects row 3. Deleting the only row gives -1 and selects nothing.
    valitseTapahtuma(toteutunut, std::min(rivi, lista->count() - 1));
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Poista kiertotapahtuma"), e);
  }
}

// Gathers the chosen parcel's realised entries of the selected row's year for the balance window.
// If 2001 has entries for A and B, choosing either one passes both, while those of 2002 are left
// out. Years are compared as text.
void frmKierto::cmdPLTase_Click() {
  const int rivi = valittuRivi(lstToteutunut);
  if (rivi < 0) return;
  const auto valittu = mcolPeruslohkonTapahtumat.item(
      QString::number(lstToteutunut->item(rivi)->data(Qt::UserRole).toInt()));
  if (!valittu) {
    NaytaVirhe(QStringLiteral("Ilmoita tase"), QStringLiteral("Invalid procedure call or argument"),
               5);
    return;
  }
  colKiertoAlkiot joukko;
  for (const auto& a : mcolPeruslohkonTapahtumat)
    if (a->sAlkionTyyppi == QLatin1String("T") && a->sVuosi == valittu->sVuosi)
      joukko.add(a->sAvainLevylla, a);
  frmTasetiedot::NaytaTase(joukko, valittu->sVuosi, this);
}

}  // namespace ralvo
