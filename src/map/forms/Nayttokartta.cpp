// SPDX-License-Identifier: MIT
// The plan window's pointing map pane over a copy of a linked map.
#include "map/forms/Nayttokartta.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/basTIEDOSTOT_tiedostot.h"
#include "map/KartanLiitokset.h"
#include "map/KarttaLukko.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_tausta.h"
#include "map/forms/KuviotRuudulla.h"
#include "map/forms/frmValitseLohkot.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmPeruslohkolista.h"
#include "platform/Error.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/GuardedDialog.h"
#include "platform/ui/forms/PlaceAside.h"

namespace ralvo {

namespace {

// Shows a copy of a linked map inside the plan window and ties clicks on its parcels to the rows
// of the plan's list. Opening the pane opens the canvas, fills the map box, loads one map and
// swaps the pane in for the list. A click goes from point to polygon, to linked key, to list row,
// and may then press a button of the plan window. The map table is opened for a step and closed
// after it. Clicks on parcels and the view commands need both the original's and the copy's path
// to be set.
const QString kSuunnitellut = QStringLiteral("suunnitellut");

// The repeat menu: caption and the plan window's button it clicks.
struct Toistettava {
  const char* teksti;
  const char* painike;
};
// An entry's index here is also the index of its action in mnuToista_ and the number
// ToistaValittuToiminto works with, so the order matters: entry 0 is the default and entry 1 is
// handled by its number. A "-" caption makes a separator, and an entry without a button name
// clicks nothing.
const Toistettava kToistettavat[] = {{"&Älä toista mitään", nullptr},
                                     {"Pinta-ala laskimeen", nullptr},
                                     {"-", nullptr},
                                     {"&Suunnittele (lannoitus)", "cmdLannoitusSuunnittele"},
                                     {"&Korjaa", "cmdLannoitusMuuta"},
                                     {"&Näytä", "cmdLannoitusNayta"},
                                     {"&Poista", "cmdLannoitusPoista"},
                                     {"-", nullptr},
                                     {"&Näytteet", "cmdNaytaLohko"},
                                     {"&Tase", "cmdTase"},
                                     {"-", nullptr},
                                     {"&Arvioi (kalkitus)", "cmdKalkkiArvio"},
                                     {"S&uunnittele", "cmdKalkitus"},
                                     {"&Näytä", "cmdNaytaKalkki"},
                                     {"P&oista", "cmdKalkkiPoista"}};

// Errors are dropped because this also runs inside catch blocks, where a new one would replace the
// error about to be reported. Thrown out of PointClicked's handler, it would also leave
// kasitellaan_ set, and later clicks would be ignored.
void suljeOsoituskartanTaulu(cad::CadCanvas& c) {
  try {
    c.SelectWorkSlot(1);
    c.UseTable({});
  } catch (const Error&) {
  }
}

// The crop of a list row: the text between its first "[" and first "]".
QString rivinKasvi(const QString& rivi) {
  const qsizetype alku = rivi.indexOf(u'[');
  const qsizetype loppu = rivi.indexOf(u']');
  if (alku < 0 || loppu <= alku) return {};
  return rivi.mid(alku + 1, loppu - alku - 1).trimmed();
}

}  // namespace

// The pane is found by its type among the direct children of the frame, so a repeated call returns
// the one already there. With `luo` false this is a mere lookup. The result is null when the
// window has no such frame, or when there is no pane and none may be made.
Nayttokartta* Nayttokartta::paneeli(frmLannoitus& ikkuna, bool luo) {
  auto* kehys = ikkuna.findChild<QWidget*>(QStringLiteral("picKarttakehys"));
  if (!kehys) return nullptr;
  auto* p = kehys->findChild<Nayttokartta*>(QString(), Qt::FindDirectChildrenOnly);
  if (p || !luo) return p;
  p = new Nayttokartta(ikkuna, kehys);
  auto* asettelu = new QVBoxLayout(kehys);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->addWidget(p);
  return p;
}

Nayttokartta::Nayttokartta(frmLannoitus& ikkuna, QWidget* vanhempi)
    : QWidget(vanhempi), ikkuna_(ikkuna) {
  setObjectName(QStringLiteral("Nayttokartta"));
  kangas_ = new cad::CanvasWidget(ocxOsoituskartta_, this);
  kangas_->setObjectName(QStringLiteral("ocxOsoituskartta"));
  ocxOsoituskartta_.setInputSource(kangas_);
  // A box over the plan window keeps off the figures the pane shows.
  ui::drawsFigures(kangas_, [k = kangas_] { return kuviotRuudulla(*k); });
  connect(&ocxOsoituskartta_, &cad::CadCanvas::PointClicked, this,
          [this](int nappi, double x, double y) { PointClicked(nappi, x, y); });

  auto* painikkeet = new QWidget(this);
  painikkeet->setObjectName(QStringLiteral("picKartanPainikekehys"));
  auto* rivi = new QHBoxLayout(painikkeet);
  rivi->setContentsMargins(0, 0, 0, 0);
  const auto painike = [painikkeet, rivi](const char* nimi, const QString& teksti) {
    auto* b = new QPushButton(teksti, painikkeet);
    b->setObjectName(QLatin1String(nimi));
    rivi->addWidget(b);
    return b;
  };
  QPushButton* nayta = painike("cmdNaytaKartalta", QStringLiteral("Näytä"));
  QPushButton* toista = painike("cmdToista", QStringLiteral("Toista"));
  cmbOsoituskartat = new QComboBox(painikkeet);
  cmbOsoituskartat->setObjectName(QStringLiteral("cmbOsoituskartat"));
  cmbOsoituskartat->setMinimumContentsLength(16);
  rivi->addWidget(cmbOsoituskartat);
  QPushButton* sulje = painike("cmdPiilotaKartta", QStringLiteral("Sulje"));
  luoValikot();
  connect(nayta, &QPushButton::clicked, this, [this] { mnuNaytaKartalta->popup(QCursor::pos()); });
  connect(toista, &QPushButton::clicked, this,
          [this] { mnuMitaToistetaan->popup(QCursor::pos()); });
  // The activated signal comes from the user's choice and not from setCurrentIndex, clear or
  // addItem. Filling the box therefore loads no map, and cmdOsoita_Click has to call the handler
  // itself.
  connect(cmbOsoituskartat, &QComboBox::activated, this,
          [this](int i) { cmbOsoituskartat_Click(i); });
  connect(sulje, &QPushButton::clicked, this, [this] { cmdPiilotaKartta_Click(); });

  auto* asettelu = new QVBoxLayout(this);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->addWidget(kangas_, 1);
  asettelu->addWidget(painikkeet, 0, Qt::AlignHCenter);
}

// The order matters: input is cut off, the canvas is closed, and then the widget is deleted by
// hand. Left to QWidget's clean-up of children, the widget would go after this class's own
// members, the canvas among them. The error is caught because an exception must not leave a
// destructor.
Nayttokartta::~Nayttokartta() {
  kangas_->cancelInput();
  ocxOsoituskartta_.setInputSource(nullptr);
  try {
    if (ocxOsoituskartta_.isOpen()) ocxOsoituskartta_.CloseCanvas();
  } catch (const Error&) {
  }
  // The widget looks at the canvas as it goes: before the canvas does.
  delete kangas_;
}

void Nayttokartta::luoValikot() {
  // The two pop-ups live in the plan window's hidden menu "Näyttökartta".
  auto* nayttokartta = ikkuna_.findChild<QMenu*>(QStringLiteral("mnuNayttokartta"));
  mnuMitaToistetaan = new QMenu(QStringLiteral("Toista"), this);
  mnuMitaToistetaan->setObjectName(QStringLiteral("mnuMitaToistetaan"));
  // The group is exclusive, so checking one action unchecks the previous one. Separators stay
  // outside it.
  auto* ryhma = new QActionGroup(this);
  for (int i = 0; i < int(std::size(kToistettavat)); ++i) {
    QAction* a;
    if (QLatin1String(kToistettavat[i].teksti) == QLatin1String("-")) {
      a = mnuMitaToistetaan->addSeparator();
    } else {
      a = mnuMitaToistetaan->addAction(QString::fromUtf8(kToistettavat[i].teksti));
      a->setCheckable(true);
      ryhma->addAction(a);
      // Like the box's activated signal, triggered is not sent by setChecked, so checking the
      // default entry below runs no slot.
      connect(a, &QAction::triggered, this, [this, i] { mnuToista_Click(i); });
    }
    a->setObjectName(QStringLiteral("mnuToista_%1").arg(i));
    // Separators are stored too; without them the indexes would drift from kToistettavat.
    mnuToista_ << a;
  }
  mnuToista_[0]->setChecked(true);

  mnuNaytaKartalta = new QMenu(QStringLiteral("Näyttä"), this);
  mnuNaytaKartalta->setObjectName(QStringLiteral("mnuNaytaKartalta"));
  mnuNaytaTausta_ = mnuNaytaKartalta->addAction(QStringLiteral("Näytä taustakartta"));
  mnuNaytaTausta_->setObjectName(QStringLiteral("mnuNaytaTausta_0"));
  mnuNaytaTausta_->setCheckable(true);
  mnuNaytaTausta_->setChecked(true);
  connect(mnuNaytaTausta_, &QAction::triggered, this, [this] { mnuNaytaTausta_Click(); });
  mnuNaytaKartalta->addSeparator()->setObjectName(QStringLiteral("mnuNaytaTausta_1"));
  const char* const mita[] = {"Näytä muotoilematon kartta", "Näytä suunnitellut",
                              "Valitse näyttötapa..."};
  for (int i = 0; i < 3; ++i) {
    QAction* a = mnuNaytaKartalta->addAction(QString::fromUtf8(mita[i]));
    a->setObjectName(QStringLiteral("mnuNaytaMita_%1").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { mnuNaytaMita_Click(i); });
  }
  // The menus belong to this pane and are merely listed in the window's menu. When that menu is
  // not found, the pane's two buttons still open them.
  if (nayttokartta) {
    nayttokartta->addMenu(mnuMitaToistetaan);
    nayttokartta->addMenu(mnuNaytaKartalta);
    nayttokartta->menuAction()->setEnabled(true);
  }
}

bool Nayttokartta::karttaNakyvissa() const {
  return !msOsoituskartanPolku.isEmpty() && !msOsoituskartanTyokopio.isEmpty();
}

// The first lookup reads the current working copy, so msOsoituskartanTyokopio must be set before
// the call. An empty result is not kept: the next call looks again.
QString Nayttokartta::lohkojenTunnus() {
  // Every map has the same layers: the ID is looked up once.
  if (lohkojenTunnus_.isEmpty()) {
    bool avaaItse = false;
    lohkojenTunnus_ =
        HaeKerroksenTunnus(msOsoituskartanTyokopio, kLohkot, ocxOsoituskartta_, avaaItse);
  }
  return lohkojenTunnus_;
}

// Finds the row by the key stored in its UserRole data. The result is -1 when the plan's list does
// not hold the key, and callers test for that before selecting a row.
int Nayttokartta::listanRivi(std::int32_t avain) const {
  const QListWidget* lista = ikkuna_.lista();
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->data(Qt::UserRole).toInt() == avain) return i;
  return -1;
}

void Nayttokartta::suljeTyokopio() {
  suljeOsoituskartanTaulu(ocxOsoituskartta_);
}

void Nayttokartta::tyhjennaKangas() {
  // A map that could not be shown leaves an empty pane, not the last one.
  msOsoituskartanPolku.clear();
  msOsoituskartanTyokopio.clear();
  ocxOsoituskartta_.SetBackgroundImage({});
  suljeTyokopio();
  ocxOsoituskartta_.SetRedrawMode(0);
  try {
    ocxOsoituskartta_.Redraw();
  } catch (const Error&) {
  }
  kangas_->update();
}

// ---------------------------------------------------------------- opening

int Nayttokartta::TaytaOsoituskarttalista() {
  mcolOsoituskartat.clear();
  cmbOsoituskartat->clear();
  QStringList kartat;
  SuunnitelmanKarttojenNimet(ikkuna_.mcolKarttojenLiitokset, kartat);
  for (const QString& polku : kartat) {
    QString nimi = KartanNimiPolusta(polku);
    if (nimi.isEmpty()) {
      mcolOsoituskartat.clear();
      cmbOsoituskartat->clear();
      return 0;
    }
    cmbOsoituskartat->addItem(nimi.toUpper());
    mcolOsoituskartat << polku;
  }
  return int(mcolOsoituskartat.size());
}

// Selected rows without a link are passed over, so the result is the map of the first selected row
// that has one. The lookup gets the key, and fills in the map and the polygon.
QString Nayttokartta::HaeValitunLohkonKartta() const {
  const QListWidget* lista = ikkuna_.lista();
  for (int i = 0; i < lista->count(); ++i) {
    if (!lista->item(i)->isSelected()) continue;
    std::int32_t avain = lista->item(i)->data(Qt::UserRole).toInt();
    QString kartta, polygoni;
    if (PalautaLiitetynKentat(ikkuna_.mcolKarttojenLiitokset, avain, kartta, polygoni))
      return kartta;
  }
  return {};
}

void Nayttokartta::cmdOsoita_Click() {
  QListWidget* lista = ikkuna_.lista();
  if (lista->count() == 0) {
    ui::information(QStringLiteral("Lohkoja ei ole"));
    return;
  }
  if (!OtaKartatKayttoon()) return;
  if (frmPeruslohkolista::ikkuna(false)) frmPeruslohkolista::pura();
  // The click closes the plan window when its file changed under it.
  if (ikkuna_.FRMMontakoValittuna(lista) > 1 && !ikkuna_.ValitseLohkoIndeksilla(0)) return;
  // The canvas stays open while the pane is hidden, so it is opened here just when the flag says
  // it is closed. A nonzero result counts as success.
  if (!ikkuna_.mbOsoituskarttaAvattu && ocxOsoituskartta_.OpenCanvas() != 0)
    ikkuna_.mbOsoituskarttaAvattu = true;
  if (!ocxOsoituskartta_.isOpen()) return;
  const int kartat = TaytaOsoituskarttalista();
  if (kartat < 0) return;
  if (kartat == 0) {
    ui::information(
        QStringLiteral("Suunnitelmaan ei kuulu yhtään karttaa. \rMuodosta "
                       "karttaliitokset painikkeella \"Kartta\""));
    return;
  }
  ocxOsoituskartta_.SetDisplayOption(5);
  const QString valitun = HaeValitunLohkonKartta();
  // The first map is the fallback, when no selected row has a link or its map is not in the box.
  int valinta = 0;
  if (!valitun.isEmpty())
    for (int i = 0; i < int(mcolOsoituskartat.size()); ++i)
      if (mcolOsoituskartat[i] == valitun) valinta = i;
  cmbOsoituskartat->setCurrentIndex(valinta);
  cmbOsoituskartat_Click(valinta);
  mnuToista_[0]->setChecked(true);
  auto* lista_ = ikkuna_.findChild<QWidget*>(QStringLiteral("picListakehys"));
  // The frame around the pane is what gets shown and hidden, in turn with the frame of the list.
  // The map is loaded before the swap.
  parentWidget()->show();
  if (lista_) lista_->hide();
  ikkuna_.mbOsoituskarttaRuudulla = true;
  ikkuna_.KorjaaKoko();
}

void Nayttokartta::cmbOsoituskartat_Click(int indeksi) {
  if (indeksi < 0 || indeksi >= int(mcolOsoituskartat.size())) return;
  ui::HourglassGuard odota;
  cad::CadCanvas& c = ocxOsoituskartta_;
  try {
    QString polku = mcolOsoituskartat[indeksi];
    if (!TiedostoLoytyy(polku, true)) {
      ui::critical(QStringLiteral("Karttatiedosto ") + polku +
                   QStringLiteral(" puuttuu levyltä. Karttaa ei voida käyttää."));
      polku.clear();
    }
    // Only the extension goes: a folder name may hold a point.
    QString taulu = polku;
    // "Tila.dbf" becomes "Tila". This form is kept in msOsoituskartanPolku, and code that compares
    // it with the links adds ".dbf" back.
    if (taulu.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) taulu.chop(4);
    const QString tyokopio = KopioiNayttokartta(taulu + QStringLiteral(".dbf"));
    if (tyokopio.isEmpty()) {
      tyhjennaKangas();
      return;
    }
    // Fills and the view filter belong to the map shown before; the new one starts without them.
    mcolKuvioidenTaytot.clear();
    mcolNayttosuodattimet.clear();
    const QString bitmap =
        mnuNaytaTausta_->isChecked() ? NaytaTausta(c, tyokopio) : PiilotaTausta(c, tyokopio);
    // An empty name counts as a failure even when the background is being hidden, and the pane is
    // emptied.
    if (bitmap.isEmpty()) {
      tyhjennaKangas();
      return;
    }
    bool mittakaava = false;
    // A failed calibration is reported, but the map is still shown.
    if (!KalibroiKartta(c, tyokopio, bitmap, mittakaava))
      ui::critical(QStringLiteral("Kalibrointivirheen takia ohjelma ei toimi oikein."));
    // Must be set before lohkojenTunnus below, which reads it.
    msOsoituskartanTyokopio = tyokopio;
    if (!AvaaKarttataulu(tyokopio, 1, c)) {
      tyhjennaKangas();
      return;
    }
    const QString tunnus = lohkojenTunnus();
    // The fill list was emptied above, so no parcel brings a fill of its own here.
    // VaritaOsoituskartta makes the same call with a filled list.
    VaritaKartanLohkot(c, tunnus, 1, 7, 7, {}, mcolKuvioidenTaytot);
    suljeTyokopio();
    bool naytetty = false;
    NaytaKerrokset(naytetty, tyokopio, 1, c, true, {kLohkot, QStringLiteral("LOHKOT_TXT")}, true);
    kangas_->fit();
    msOsoituskartanPolku = taulu;
    // The first link of this map decides the parcel to start with: its row is selected and its
    // polygon highlighted, and the loop ends. When the key has no row in the list, the polygon is
    // highlighted all the same. A refused selection returns at once, as the window may be closing.
    for (const clsKartanAvaimet& l : ikkuna_.mcolKarttojenLiitokset) {
      if (l.sKartanPolkunimi != mcolOsoituskartat[indeksi]) continue;
      const int rivi = listanRivi(l.lFKeyLohko);
      if (rivi >= 0 && !ikkuna_.ValitseLohkoIndeksilla(rivi)) return;
      if (!AvaaKarttataulu(tyokopio, 1, c)) return;
      KorostaKuvio(c, tunnus, l.sFKeyPolygon, true, mcolKuvioidenTaytot);
      suljeTyokopio();
      break;
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Osoituskartta"), e);
  }
}

// ---------------------------------------------------------------- pointing

void Nayttokartta::PointClicked(int nappi, double x, double y) {
  // Message boxes and the commands started below can let new events in while a click is being
  // handled. The flag drops a click that arrives meanwhile, which would otherwise use the same
  // canvas table halfway through.
  if (kasitellaan_) return;
  // This comes before the test for a shown map, so the menu opens over an empty pane too.
  if (nappi == 2) {
    if (auto* m = ikkuna_.findChild<QMenu*>(QStringLiteral("mnuNayttokartta")))
      m->popup(QCursor::pos());
    return;
  }
  if (!karttaNakyvissa()) return;
  kasitellaan_ = true;
  cad::CadCanvas& c = ocxOsoituskartta_;
  try {
    if (AvaaKarttataulu(msOsoituskartanTyokopio, 1, c)) {
      const QString tunnus = lohkojenTunnus();
      const QString polygoni = PieninKuvioPisteessa(c, tunnus, x, y);
      std::int32_t avain = 0;
      QString kartta = msOsoituskartanPolku + QStringLiteral(".dbf"), p = polygoni;
      if (polygoni.isEmpty()) {
        // Outside every parcel: nothing.
      } else if (!PalautaLiitetynKentat(ikkuna_.mcolKarttojenLiitokset, avain, kartta, p)) {
        ui::information(
            QStringLiteral("Valitsemaasi lohkoa ei ole liitetty lannoitussuunnitelmaan. Suorita "
                           "liitos \"Kartta\"- painikkeen kautta."));
      } else if (listanRivi(avain) < 0) {
        ui::messageBox(
            QStringLiteral("Virhe kartan ja Ralvo:n lohkojen liitoksissa. Korjaa liitos "
                           "\"Kartta\"- painikkeen kautta. "));
      } else {
        KorostaKuvio(c, tunnus, polygoni, true, mcolKuvioidenTaytot);
        // The click closes the plan window when its file changed under it.
        if (ikkuna_.ValitseLohkoIndeksilla(listanRivi(avain))) {
          // Mode 1 returns true after remembering the polygon, so the memory is dropped exactly
          // when the view of planned parcels is not on.
          if (!OnkoSuunnitellutNakyvissa() || !PaivitaOsoitettuKuvio(1, polygoni, 1))
            PaivitaOsoitettuKuvio(0);
          // Closed before the repeated command, so that what the button starts does not find this
          // click's table open.
          suljeTyokopio();
          ToistaValittuToiminto(avain);
        }
      }
    }
  } catch (const Error& e) {
    suljeTyokopio();
    NaytaVirhe(QStringLiteral("Lohkot"), e);
  }
  // Reached from each branch of the try, also from those that opened the table and changed
  // nothing.
  suljeTyokopio();
  kasitellaan_ = false;
}

bool Nayttokartta::OnkoSuunnitellutNakyvissa() const {
  return ikkuna_.mbOsoituskarttaRuudulla && mcolNayttosuodattimet.size() == 1 &&
         mcolNayttosuodattimet.front() == kSuunnitellut;
}

// Mode 1 remembers a polygon and its work area, mode 0 forgets it, and any other mode repaints the
// remembered one after its plan may have changed. Repainting with nothing remembered, or outside
// the view of planned parcels, is a success and does nothing. A failed repaint forgets the
// polygon, so that a later call does not try it again.
bool Nayttokartta::PaivitaOsoitettuKuvio(int tapa, const QString& avain, int alue) {
  if (tapa == 1) {
    osoitettuKuvio_ = avain;
    osoitettuAlue_ = alue;
    osoitettuMuistissa_ = true;
    return true;
  }
  if (tapa == 0) {
    osoitettuMuistissa_ = false;
    return true;
  }
  if (!osoitettuMuistissa_ || !OnkoSuunnitellutNakyvissa()) return true;
  cad::CadCanvas& c = ocxOsoituskartta_;
  if (!AvaaKarttataulu(msOsoituskartanTyokopio, osoitettuAlue_, c)) {
    osoitettuMuistissa_ = false;
    return false;
  }
  try {
    const QString tunnus = lohkojenTunnus();
    AsetaKuvionMuotoilu(c, osoitettuKuvio_, 2, 1, 1, {});
    std::int32_t lohko = 0;
    QString kartta = msOsoituskartanPolku + QStringLiteral(".dbf"), p = osoitettuKuvio_;
    // The polygon is formatted first; a fill and the highlight follow if it is still linked to a
    // parcel.
    if (PalautaLiitetynKentat(ikkuna_.mcolKarttojenLiitokset, lohko, kartta, p)) {
      LisaaKuvioidenTaytot(ikkuna_.mcolKarttojenLiitokset, {lohko}, mcolKuvioidenTaytot, 1, 1, {});
      KorostaKuvio(c, tunnus, osoitettuKuvio_, true, mcolKuvioidenTaytot);
    }
    c.UseTable({});
    return true;
  } catch (const Error&) {
    osoitettuMuistissa_ = false;
    try {
      c.UseTable({});
    } catch (const Error&) {
    }
    return false;
  }
}

void Nayttokartta::ToistaValittuToiminto(std::int32_t avain) {
  int valittu = 0;
  for (int i = 0; i < int(mnuToista_.size()); ++i)
    if (mnuToista_[i]->isChecked()) valittu = i;
  // Entry 1 has no button: it sends the selected row's area to the calculator, so the row must
  // already be selected, as PointClicked has done.
  if (valittu == 1) {
    const int rivi = listanRivi(avain);
    if (rivi < 0) return;
    // The clicked row is the only one selected: the list's own transfer.
    ikkuna_.VieListastaLaskimeen();
    return;
  }
  const char* nimi = kToistettavat[valittu].painike;
  if (!nimi) return;
  auto* painike = ikkuna_.findChild<QPushButton*>(QLatin1String(nimi));
  // Pressing the real button runs the window's own handling, and a disabled button is respected.
  if (painike && painike->isEnabled()) painike->click();
}

void Nayttokartta::mnuToista_Click(int indeksi) {
  mnuToista_[indeksi]->setChecked(true);
}

// ---------------------------------------------------------------- views

bool Nayttokartta::VaritaOsoituskartta(const QList<std::int32_t>& avaimet) {
  mcolKuvioidenTaytot.clear();
  LisaaKuvioidenTaytot(ikkuna_.mcolKarttojenLiitokset, avaimet, mcolKuvioidenTaytot, 1, 1, {});
  cad::CadCanvas& c = ocxOsoituskartta_;
  try {
    if (!AvaaKarttataulu(msOsoituskartanTyokopio, 1, c)) return false;
    const QString tunnus = lohkojenTunnus();
    VaritaKartanLohkot(c, tunnus, 1, 7, 7, {}, mcolKuvioidenTaytot);
    suljeTyokopio();
    bool naytetty = false;
    NaytaKerrokset(naytetty, msOsoituskartanTyokopio, 1, c, true,
                   {kLohkot, QStringLiteral("LOHKOT_TXT")}, true);
    return true;
  } catch (const Error& e) {
    suljeTyokopio();
    NaytaVirhe(QStringLiteral("Osoituskartta"), e);
    return false;
  }
}

void Nayttokartta::mnuNaytaMita_Click(int indeksi) {
  if (!karttaNakyvissa()) return;
  const QString kartta = msOsoituskartanPolku + QStringLiteral(".dbf");
  const QListWidget* lista = ikkuna_.lista();
  std::vector<std::int32_t> avaimet;
  QStringList suodattimet;
  // Index 0 skips the loop, and the empty key list gives the plain map. Otherwise rows linked to
  // the shown map are collected; index 1 further leaves out those without a crop.
  for (int i = 0; i < lista->count() && indeksi > 0; ++i) {
    std::int32_t avain = lista->item(i)->data(Qt::UserRole).toInt();
    QString polku, polygoni;
    if (!PalautaLiitetynKentat(ikkuna_.mcolKarttojenLiitokset, avain, polku, polygoni) ||
        polku != kartta)
      continue;
    if (indeksi == 1 && rivinKasvi(lista->item(i)->text()).isEmpty()) continue;
    avaimet.push_back(avain);
  }
  if (indeksi == 1) suodattimet = {kSuunnitellut};
  if (indeksi == 2) {
    ui::GuardedDialog<frmValitseLohkot> valinta(new frmValitseLohkot(&ikkuna_));
    // The dialog gets the collected keys and the filters; backing out of it leaves the view as it
    // was.
    if (!valinta->ValitseKartanLohkot(kartta, avaimet, suodattimet)) return;
  }
  try {
    if (!VaritaOsoituskartta(QList<std::int32_t>(avaimet.begin(), avaimet.end()))) return;
    // Stored after the colouring has succeeded: a failed one keeps the earlier filter, which
    // OnkoSuunnitellutNakyvissa reads.
    mcolNayttosuodattimet = suodattimet;
    if (mcolKuvioidenTaytot.empty()) return;
    cad::CadCanvas& c = ocxOsoituskartta_;
    if (!AvaaKarttataulu(msOsoituskartanTyokopio, 1, c)) return;
    // Taken as a copy, because the list itself is handed on below and a reference into it would
    // not outlast a refill.
    const clsKuvionTaytto ensimmainen = mcolKuvioidenTaytot.front();
    KorostaKuvio(c, lohkojenTunnus(), ensimmainen.sPolygAvain, true, mcolKuvioidenTaytot);
    suljeTyokopio();
    const int rivi = listanRivi(ensimmainen.lRalvoAvain);
    if (rivi >= 0) ikkuna_.ValitseLohkoIndeksilla(rivi);
  } catch (const Error& e) {
    suljeTyokopio();
    NaytaVirhe(QStringLiteral("Näyttökartta"), e);
  }
}

void Nayttokartta::mnuNaytaTausta_Click() {
  // The action has flipped its own check; it also decides the next map.
  if (!karttaNakyvissa()) return;
  cad::CadCanvas& c = ocxOsoituskartta_;
  const QString bitmap = mnuNaytaTausta_->isChecked() ? NaytaTausta(c, msOsoituskartanTyokopio)
                                                      : PiilotaTausta(c, msOsoituskartanTyokopio);
  // Unlike when a map is loaded, a failure here leaves the paths and the pane alone.
  if (bitmap.isEmpty()) return;
  bool mittakaava = false;
  // The calibration is done again for the image just returned, before the layers are drawn over
  // it.
  if (!KalibroiKartta(c, msOsoituskartanTyokopio, bitmap, mittakaava))
    ui::critical(QStringLiteral("Kalibrointivirheen takia ohjelma ei toimi oikein."));
  bool naytetty = false;
  NaytaKerrokset(naytetty, msOsoituskartanTyokopio, 1, c, true,
                 {kLohkot, QStringLiteral("LOHKOT_TXT")}, true);
}

// ---------------------------------------------------------------- closing

void Nayttokartta::cmdPiilotaKartta_Click() {
  parentWidget()->hide();
  if (auto* lista = ikkuna_.findChild<QWidget*>(QStringLiteral("picListakehys"))) lista->show();
  mcolOsoituskartat.clear();
  cmbOsoituskartat->clear();
  suljeTyokopio();
  ikkuna_.mbOsoituskarttaRuudulla = false;
  msOsoituskartanPolku.clear();
  msOsoituskartanTyokopio.clear();
  mcolKuvioidenTaytot.clear();
  mcolNayttosuodattimet.clear();
  ikkuna_.KorjaaKoko();
}

// Goes further than hiding: the canvas is closed as well. The flag is cleared even if closing
// fails, so the next cmdOsoita_Click opens the canvas anew.
void Nayttokartta::suljeKartanAjaksi() {
  if (ikkuna_.mbOsoituskarttaRuudulla) {
    ui::HourglassGuard odota;
    cmdPiilotaKartta_Click();
  }
  if (ikkuna_.mbOsoituskarttaAvattu) {
    try {
      ocxOsoituskartta_.CloseCanvas();
    } catch (const Error&) {
    }
    ikkuna_.mbOsoituskarttaAvattu = false;
  }
}

}  // namespace ralvo
