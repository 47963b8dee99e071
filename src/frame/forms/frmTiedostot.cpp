// SPDX-License-Identifier: MIT
#include "frame/forms/frmTiedostot.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "frame/FilePlaces.h"
#include "frame/PERUS_palvelut.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/TempSweep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

// One kind of file the dialog handles. asetaTyyppi finds a row by tunnus and spreads it over the
// type label, msTarkennin, the window title and miTyyppi. The save-as kind has no row, as
// TallennaNimella sets those itself.
struct Laji {
  const char* tunnus;
  const char* tyyppiteksti;
  // With its point: it is compared with the end of file names and appended as it is to a name
  // typed without one.
  const char* tarkennin;
  const char* otsikko;
  int tyyppi;
};

const Laji kAvattavat[] = {
    {"R70SUUNNITELMA", "Suunnitelma (*.s70)", ".s70", "Avaa suunnitelma", frmTiedostot::kAvaaR70},
    {"R80SUUNNITELMA", "Suunnitelma (*.s80)", ".s80", "Avaa suunnitelma", frmTiedostot::kAvaaR80},
    {"R90SUUNNITELMA", "Suunnitelma (*.s90)", ".s90", "Avaa suunnitelma", frmTiedostot::kAvaaR90},
};
// R90SUUNNITELMA stands in both tables, so the tag alone does not decide the kind: with avaa it
// gives kAvaaR90 (25), without it kUusiR90 (26).
const Laji kLuotavat[] = {
    {"R90SUUNNITELMA", "Suunnitelma (*.s90)", ".s90", "Uuden suunnitelman nimi",
     frmTiedostot::kUusiR90},
};

constexpr int kOhjekonteksti = 7200;

}  // namespace

// The controls come first because asetaPaikat fills Asema. The static methods that open the dialog
// then set the kind before the folder, since asetaKansio filters by msTarkennin and an empty one
// would let every file through.
frmTiedostot::frmTiedostot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTiedostot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  asetaPaikat();
}

void frmTiedostot::luoOhjaimet() {
  // Plain text, so a folder name holding markup characters shows in lblPolku as it is spelled.
  const auto otsake = [this](const char* nimi, const QString& teksti) {
    auto* l = new QLabel(teksti, this);
    l->setObjectName(QLatin1String(nimi));
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  txtTiedosto = new QLineEdit(this);
  txtTiedosto->setObjectName(QStringLiteral("txtTiedosto"));
  txtTiedosto->installEventFilter(this);
  TiedLista = new QListWidget(this);
  TiedLista->setObjectName(QStringLiteral("TiedLista"));
  TiedTyyppi = otsake("TiedTyyppi", QString());
  TiedTyyppi->setFrameShape(QFrame::StyledPanel);
  lblPolku = otsake("lblPolku", QString());
  lblPolku->setWordWrap(true);
  Polku = new QListWidget(this);
  Polku->setObjectName(QStringLiteral("Polku"));
  Asema = new QComboBox(this);
  Asema->setObjectName(QStringLiteral("Asema"));
  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  OK->setDefault(true);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);

  auto* ruudukko = new QGridLayout;
  ruudukko->addWidget(otsake("lblTiedostonimi", QStringLiteral("Tiedostonimi:")), 0, 0);
  ruudukko->addWidget(txtTiedosto, 1, 0);
  ruudukko->addWidget(TiedLista, 2, 0);
  ruudukko->addWidget(otsake("lblTiedostonTyyppi", QStringLiteral("Tiedoston tyyppi")), 3, 0);
  ruudukko->addWidget(TiedTyyppi, 4, 0);
  ruudukko->addWidget(otsake("lblHakemistot", QStringLiteral("Hakemistot:")), 0, 1);
  ruudukko->addWidget(lblPolku, 1, 1);
  ruudukko->addWidget(Polku, 2, 1);
  ruudukko->addWidget(otsake("lblAsemat", QStringLiteral("Asemat:")), 3, 1);
  ruudukko->addWidget(Asema, 4, 1);
  auto* painikkeet = new QVBoxLayout;
  painikkeet->addWidget(OK);
  painikkeet->addWidget(Peruuta);
  painikkeet->addWidget(cmdOhje);
  painikkeet->addStretch();
  ruudukko->addLayout(painikkeet, 1, 2, 4, 1);
  setLayout(ruudukko);
  resize(twipsToPx(7200), twipsToPx(4200));

  connect(TiedLista, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { txtTiedosto->setText(i->text()); });
  connect(TiedLista, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
    txtTiedosto->setText(i->text());
    hyvaksy();
  });
  // toString() makes a string of its own before asetaKansio clears Polku, which deletes the item
  // i.
  connect(Polku, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* i) { asetaKansio(i->data(Qt::UserRole).toString()); });
  connect(Asema, &QComboBox::activated, this, [this](int i) { paikkaVaihtui(i); });
  connect(OK, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] {
    pubUusiDBNimi.clear();
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhjekonteksti); });
}

// The selection is put off to a later turn of the event loop: a mouse press that brings the focus
// is handled after FocusIn and would drop a selection made at once. The event itself still goes to
// the base class.
bool frmTiedostot::eventFilter(QObject* kohde, QEvent* e) {
  // Entering the name box selects its whole text.
  if (kohde == txtTiedosto && e->type() == QEvent::FocusIn)
    QTimer::singleShot(0, txtTiedosto, [this] { txtTiedosto->selectAll(); });
  return QDialog::eventFilter(kohde, e);
}

void frmTiedostot::asetaPaikat() {
  for (const QString& p : TiedostoPaikat()) Asema->addItem(p, p);
}

// Moves the dialog to a folder: path label, both lists and the chosen place are rebuilt from
// msKansio. Nothing is reported here; an unreadable folder just gives no entries, so paikkaVaihtui
// tests the place first.
void frmTiedostot::asetaKansio(const QString& kansio) {
  msKansio = ilmanLoppuviivaa(kansio);
  lblPolku->setText(msKansio);

  // In Finnish order å, ä and ö follow z in that sequence, and capitals do not form a group of
  // their own as they would by character code.
  QCollator jarjestys(QLocale(QLocale::Finnish, QLocale::Finland));
  const auto lajittele = [&jarjestys](QStringList nimet) {
    std::sort(nimet.begin(), nimet.end(), jarjestys);
    return nimet;
  };
  const QDir d(msKansio);
  Polku->clear();
  if (!d.isRoot()) {
    auto* ylos = new QListWidgetItem(QStringLiteral(".."), Polku);
    ylos->setData(Qt::UserRole, ilmanLoppuviivaa(d.absoluteFilePath(QStringLiteral(".."))));
  }
  for (const QString& n : lajittele(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))) {
    auto* i = new QListWidgetItem(n, Polku);
    i->setData(Qt::UserRole, d.filePath(n));
  }
  TiedLista->clear();
  for (const QString& n : lajittele(d.entryList(QDir::Files)))
    if (n.endsWith(msTarkennin, Qt::CaseInsensitive)) TiedLista->addItem(n);

  // The place whose folder holds this one (the longest such).
  int paikka = -1;
  // Only a longer path wins, so of equal ones the first stays. For /home/a/plans the places /
  // (size 1) and /home/a (size 7) both match and /home/a is chosen. With no match the index stays
  // -1, which shows no place.
  qsizetype pisin = -1;
  for (int i = 0; i < Asema->count(); ++i) {
    const QString p = Asema->itemData(i).toString();
    // The added / keeps /home/ab out of the place /home/a. The root needs its own case, as / plus
    // / would not begin an ordinary path.
    const bool sisalla =
        msKansio == p || p == QLatin1String("/") || msKansio.startsWith(p + QLatin1Char('/'));
    if (sisalla && p.size() > pisin) {
      paikka = i;
      pisin = p.size();
    }
  }
  const QSignalBlocker hiljaa(Asema);
  Asema->setCurrentIndex(paikka);
  // A name picked in the previous folder need not exist in the new one. In save-as the name is the
  // user's target, so it is kept while they look for a folder.
  if (miTyyppi != kTallennaNimella) txtTiedosto->clear();
}

// An unreadable place is tried again for as long as the error box returns 1, and the folder
// changes only once the place can be read.
void frmTiedostot::paikkaVaihtui(int indeksi) {
  const QString paikka = Asema->itemData(indeksi).toString();
  for (;;) {
    if (AsemaLuettavissa(paikka)) {
      asetaKansio(paikka);
      return;
    }
    setCurrentError(71, QStringLiteral("Levyasema ei ole valmis"));
    if (NaytaTiedostovirhe() != 1) break;
  }
  asetaKansio(msKansio);  // the place list goes back to the folder's place
}

bool frmTiedostot::asetaTyyppi(const QString& tunnus, bool avaa) {
  const auto etsi = [&tunnus](const auto& taulu) -> const Laji* {
    for (const Laji& l : taulu)
      if (tunnus == QLatin1String(l.tunnus)) return &l;
    return nullptr;
  };
  const Laji* l = avaa ? etsi(kAvattavat) : etsi(kLuotavat);
  if (!l) return false;
  TiedTyyppi->setText(QString::fromUtf8(l->tyyppiteksti));
  msTarkennin = QString::fromLatin1(l->tarkennin);
  setWindowTitle(QString::fromUtf8(l->otsikko));
  miTyyppi = l->tyyppi;
  return true;
}

QString frmTiedostot::tyyppiTekstiTarkentimelle(const QString& tarkennin) {
  static const char* const kTarkat[][2] = {
      {".loh", "Lohkotiedot (*.loh)"},     {".lsu", "Lannoitusuunnitelma (*.lsu)"},
      {".kir", "Lohkokirjanpito (*.kir)"}, {".s31", "Suunnitelma (*.s31)"},
      {".s40", "Suunnitelma (*.s40)"},     {".s50", "Suunnitelma (*.s50)"},
  };
  for (const auto& t : kTarkat)
    if (tarkennin == QLatin1String(t[0])) return QString::fromUtf8(t[1]);
  // This group ignores case and writes the label from its own list, so .S80 gives "Suunnitelma
  // (*.s80)".
  for (const char* t : {".s60", ".s70", ".s80", ".s90"})
    if (tarkennin.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
      return QStringLiteral("Suunnitelma (*") + QLatin1String(t) + QLatin1Char(')');
  return {};
}

// Checks in turn that a name is given, that a path can be formed and that the kind's own check
// passes. A failure puts the focus back in the name box and keeps the dialog open; only full
// success sets pubUusiDBNimi and closes it.
void frmTiedostot::hyvaksy() {
  QString nimi = txtTiedosto->text().trimmed();
  // Only the name part decides whether the extension is missing: folders may have points.
  const QString nimiosa = nimi.mid(nimi.lastIndexOf(QLatin1Char('/')) + 1);
  // With msTarkennin .s90, "v1.2/farm" becomes "v1.2/farm.s90", while "farm.s80" keeps its own
  // extension. A name ending in / has an empty name part and gets nothing added.
  if (!nimiosa.isEmpty() && !nimiosa.contains(QLatin1Char('.'))) nimi += msTarkennin;
  if (nimi.isEmpty()) {
    ui::messageBox(QStringLiteral("Tiedoston nimi puuttuu."), ui::Buttons::Ok,
                   ui::Icon::Information);
    txtTiedosto->setFocus();
    return;
  }
  const QString polku = MuodostaPolku(nimi, msKansio, msTarkennin);
  if (polku.isEmpty()) {
    txtTiedosto->setFocus();
    return;
  }
  bool hyvaksytty;
  {
    ui::HourglassGuard odota;
    hyvaksytty = hyvaksytaanko(polku);
  }
  if (!hyvaksytty) {
    // The static methods read pubUusiDBNimi whatever exec() returned, so it must be empty unless a
    // path was accepted.
    pubUusiDBNimi.clear();
    txtTiedosto->setFocus();
    return;
  }
  pubUusiDBNimi = polku;
  gLannoitteetMuuttuneet = 0;
  accept();
}

// For a new plan the order counts: the name must be free before FRMTeeUusiDB writes there, and
// mbVainNimi skips the writing. As the file is made while the dialog is open, a failed copy lets
// the user try another name.
bool frmTiedostot::hyvaksytaanko(const QString& polku) {
  switch (miTyyppi) {
    case kUusiR90:
      return !NimiKaytossa(polku) && (mbVainNimi || FRMTeeUusiDB(polku, miTyyppi));
    case kTallennaNimella:
      return mbVioittunut || VahvistaPaalleTallennus(polku, msLahde);
    default:
      // Named as no plan, as the command line and the start window name it.
      return TarkistaSuunnitelmatiedosto(polku, true);
  }
}

// A wrong kind and a failed copy both end in the catch below, which shows the reason and then a
// general hint; a missing template has its own message.
bool frmTiedostot::FRMTeeUusiDB(const QString& kohde, int tyyppi) {
  try {
    // Only a new plan has a template here.
    if (tyyppi != kUusiR90) throw Error(75, QStringLiteral("Polku- tai tiedostokäyttövirhe"));
    const QString malli = gOhjelmanAsetukset.sPerustietokanta;
    if (!QFileInfo(malli).isFile()) {
      ui::messageBox(QStringLiteral("Tiedosto ") + malli +
                     QStringLiteral(" puuttuu levyltä. Uutta lohkotiedostoa ei voida luoda."));
      return false;
    }
    // A new plan at a name nothing has: a link to nothing there is replaced.
    // What a killed write left in the folder the user chose is swept first.
    files::sweepTempFilesBeside(kohde);
    if (!copyFileBytes(malli, kohde, files::Links::Name))
      throw Error(currentError().number, currentError().description);
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kopioi uusi tietokanta"), e.description(), e.number());
    ui::messageBox(
        QStringLiteral("Tiedostoa ei pystytä muodostostamaan. Tarkista levyasema (voi "
                       "olla täysi) ja tiedoston nimi."));
    return false;
  }
}

QString frmTiedostot::FRMHaeDBNimi(const QString& tunnus, const QString& alkukansio) {
  frmTiedostot d(Ohjelma::nykyinen());
  d.asetaTyyppi(tunnus, true);
  // A plan of this version is looked for in the program folder; others where the process is.
  if (!alkukansio.isEmpty())
    d.asetaKansio(alkukansio);
  else
    d.asetaKansio(tunnus == QLatin1String("R90SUUNNITELMA") ? gOhjelmanAsetukset.sOhjelmaKansio
                                                            : QDir::currentPath());
  KeskitaLomake(&d);
  d.exec();
  return d.pubUusiDBNimi;
}

QString frmTiedostot::SelaaSuunnitelma(const QString& tunnus) {
  return FRMHaeDBNimi(tunnus);
}

QString frmTiedostot::LuoUusiDB(const QString& tunnus, bool vainNimi) {
  frmTiedostot d(Ohjelma::nykyinen());
  d.asetaTyyppi(tunnus, false);
  d.mbVainNimi = vainNimi;
  d.TiedLista->setEnabled(false);  // the names in use are shown greyed
  d.asetaKansio(gOhjelmanAsetukset.sOhjelmaKansio);
  KeskitaLomake(&d);
  d.exec();
  return d.pubUusiDBNimi;
}

// Damage check, dialog and copy run in one try, so a std::exception from any of them ends in the
// same warning and an empty path. The copy is made only after the dialog has closed with a path.
QString frmTiedostot::TallennaNimella(const QString& vanhaPolku, const QString& alkukansio) {
  try {
    // Shown during the damage check, which runs before the dialog. It is taken back before exec(),
    // and again in the catch in case something threw before that.
    ui::setHourglass();
    frmTiedostot d(Ohjelma::nykyinen());
    d.setWindowTitle(QStringLiteral("Tallenna uudella nimellä"));
    d.miTyyppi = kTallennaNimella;
    d.msLahde = vanhaPolku;
    // Checked as the open checks it: a damaged plan must not take the place
    // of an earlier copy, perhaps the only good one.
    d.mbVioittunut = VioittunutTietokanta(vanhaPolku);
    // The last four characters, point included, which suits three-character extensions: "farm.s90"
    // gives ".s90".
    d.msTarkennin = vanhaPolku.right(4);
    const QFileInfo vanha(vanhaPolku);
    d.TiedTyyppi->setText(tyyppiTekstiTarkentimelle(d.msTarkennin));
    d.asetaKansio(alkukansio.isEmpty() ? vanha.absolutePath() : alkukansio);
    d.txtTiedosto->setText(vanha.fileName());
    KeskitaLomake(&d);
    ui::restorePointer();
    d.exec();
    if (d.pubUusiDBNimi.isEmpty()) return {};
    if (d.mbVioittunut) return KopioiVioittunut(vanhaPolku, d.pubUusiDBNimi);
    return KopioiTiedosto(vanhaPolku, d.pubUusiDBNimi) ? d.pubUusiDBNimi : QString();
  } catch (const std::exception&) {
    ui::restorePointer();
    ui::messageBox(QStringLiteral("Virhe tiedoston nimessä."), ui::Buttons::Ok, ui::Icon::Warning);
    return {};
  }
}

// An unusable backup folder ends the call with an empty path before the dialog is shown. Otherwise
// the folder is only where the dialog starts, and the user may still move to another.
QString frmTiedostot::TeeVarmuuskopio(const QString& polku) {
  const QString kansio = gOhjelmanAsetukset.sVarmuuskopioKansio;
  if (!VarmuuskopiokansioKaytettavissa(kansio)) return {};
  return TallennaNimella(polku, kansio);
}

}  // namespace ralvo
