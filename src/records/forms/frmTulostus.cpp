// SPDX-License-Identifier: MIT
#include "records/forms/frmTulostus.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/SupplierDetails.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "map/forms/frmValitseLohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tLannoite.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/report/Job.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Shell.h"
#include "records/Lomake102bKytkenta.h"
#include "records/Raportit.h"
#include "records/Taseet.h"
#include "records/TilanYhteenveto.h"
#include "records/forms/frmTulostettavatKierrot.h"

namespace ralvo {

namespace {

// Indexed by the id of the rounding button, so the order must follow the button texts in
// luoOhjaimet: none, 40 kg, 650 kg.
constexpr int kPyoristykset[] = {0, 40, 650};
const QString kEsikatselunOtsikko = QStringLiteral("Ralvo - esikatselu");

// Unchecks every button of an exclusive group.
void tyhjennaRyhma(QButtonGroup* ryhma) {
  // Qt does not let the checked button of an exclusive group be unchecked, so the exclusiveness is
  // lifted for the loop and then restored.
  ryhma->setExclusive(false);
  for (QAbstractButton* b : ryhma->buttons()) b->setChecked(false);
  ryhma->setExclusive(true);
}

void asetaKaytossa(std::initializer_list<QWidget*> ohjaimet, bool kaytossa) {
  for (QWidget* o : ohjaimet) o->setEnabled(kaytossa);
}

// The index of a button becomes its id, which lets checkedId serve directly as a report number or
// a table index; it is -1 while nothing is checked. The buttons must exist before this call.
template <std::size_t N>
QButtonGroup* ryhmaksi(QObject* omistaja, const std::array<QRadioButton*, N>& napit) {
  auto* ryhma = new QButtonGroup(omistaja);
  for (std::size_t i = 0; i < N; ++i) ryhma->addButton(napit[i], int(i));
  return ryhma;
}

// The plan window's parcel list, or null without an open plan.
QListWidget* tulostuksenLohkolista() {
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  return ikkuna ? ikkuna->lista() : nullptr;
}

// The keys of the list's rows, every row or the selected ones.
std::vector<std::int32_t> tulostuksenLohkot(bool vainValitut) {
  std::vector<std::int32_t> avaimet;
  // Without a plan window the result is empty, not an error. Otherwise the keys follow the order
  // of the rows.
  if (QListWidget* lista = tulostuksenLohkolista()) {
    for (int i = 0; i < lista->count(); ++i) {
      if (!vainValitut || lista->item(i)->isSelected())
        avaimet.push_back(lista->item(i)->data(Qt::UserRole).toInt());
    }
  }
  return avaimet;
}

}  // namespace

// The home page is read before the controls are made, because luoOhjaimet writes it into a label
// and enables the browser button by it.
frmTulostus::frmTulostus(const QString& mikaSuunnitelma, QWidget* omistaja)
    : QDialog(omistaja), mikaSuunnitelma_(mikaSuunnitelma) {
  setObjectName(QStringLiteral("frmTulostus"));
  setWindowTitle(QStringLiteral("Tulostus"));
  annaOhjelmanKuvake(this);
  tMyyjanTiedot myyja;
  if (LueMyyjanTiedot(myyja)) kotisivu_ = myyja.kotisivu.trimmed();
  luoOhjaimet();
  cmbMiltaKerralta->setCurrentIndex(0);
}

// The report number is the slot in optTulostettavatLohkot and later the group id, while the place
// on the page is decided by the caller. A number must therefore be created exactly once over the
// two pages.
QRadioButton* frmTulostus::luoOptio(QWidget* vanhempi, int optio) {
  auto* o = new QRadioButton(OptionOtsikko(optio), vanhempi);
  o->setObjectName(QStringLiteral("optTulostettavatLohkot_%1").arg(optio));
  optTulostettavatLohkot[std::size_t(optio)] = o;
  return o;
}

// Reports go into the left column and the switches that modify them into the right one. The
// numbers are not in order on the page, since a number identifies a report and not a row.
QWidget* frmTulostus::luoSuunnitelmienSivu() {
  auto* sivu = new QWidget;
  auto* asettelu = new QGridLayout(sivu);
  int rivi = 0;
  for (int optio : {0, 1, 2, 20}) asettelu->addWidget(luoOptio(sivu, optio), rivi++, 0);
  chkLyhytRpt = new QCheckBox(QStringLiteral(" Lyhyt tuloste"), sivu);
  chkLannoitusmuistiinpano = new QCheckBox(QStringLiteral(" Lannoitusmuistiinpano"), sivu);
  chkVainKerralta = new QCheckBox(QStringLiteral(" Lannoiteet vain kerralta:"), sivu);
  cmbMiltaKerralta = new QComboBox(sivu);
  cmbMiltaKerralta->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  auto* kerralta = new QHBoxLayout;
  kerralta->addWidget(chkVainKerralta);
  kerralta->addWidget(cmbMiltaKerralta);
  kerralta->addStretch();
  asettelu->addWidget(chkLyhytRpt, 0, 1);
  asettelu->addWidget(chkLannoitusmuistiinpano, 1, 1);
  asettelu->addLayout(kerralta, 2, 1);
  asettelu->addWidget(new QLabel(QStringLiteral("Lyhennetyt tulosteet edellisistä"), sivu), 3, 1);
  for (int optio : {3, 4, 5, 8, 22}) asettelu->addWidget(luoOptio(sivu, optio), rivi++, 0);
  // rivi is not advanced here, so the choice of empty rows lands beside report 19, the one that
  // uses it.
  asettelu->addWidget(luoOptio(sivu, 19), rivi, 0);
  cmdTyhjiaRiveja = new QComboBox(sivu);
  // The items end in a space, so tulosta trims the text before turning it into a number.
  for (int i = 1; i <= 10; ++i) cmdTyhjiaRiveja->addItem(QString::number(i) + u' ');
  auto* tyhjat = new QHBoxLayout;
  tyhjat->addWidget(new QLabel(QStringLiteral("Tulosteessa on tyhjiä rivejä:"), sivu));
  tyhjat->addWidget(cmdTyhjiaRiveja);
  tyhjat->addStretch();
  asettelu->addLayout(tyhjat, rivi++, 1);
  asettelu->setRowStretch(rivi, 1);
  return sivu;
}

// The two columns are filled with counters of their own, rivi on the left and oikea on the right.
QWidget* frmTulostus::luoMuidenSivu() {
  auto* sivu = new QWidget;
  auto* asettelu = new QGridLayout(sivu);
  int rivi = 0;
  for (int optio : {6, 7, 10, 11, 12, 13, 14, 15})
    asettelu->addWidget(luoOptio(sivu, optio), rivi++, 0);
  const int oikeaAlku = 0;
  int oikea = oikeaAlku;
  for (int optio : {16, 17, 18, 21, 9}) asettelu->addWidget(luoOptio(sivu, optio), oikea++, 1);
  chkTyhjaKirjanpito = new QCheckBox(QStringLiteral(" Tulosta tyhjänä"), sivu);
  asettelu->addWidget(chkTyhjaKirjanpito, oikea++, 1);
  auto* frame4 = new QGroupBox(sivu);
  frame4->setObjectName(QStringLiteral("Frame4"));
  // These two have no button group. Sharing frame4 as parent is enough for Qt to keep only one of
  // them checked, so they must stay alone together in that frame.
  optTasePlus = new QRadioButton(QStringLiteral("+"), frame4);
  optTaseNolla = new QRadioButton(QStringLiteral("-/0"), frame4);
  auto* f4 = new QHBoxLayout(frame4);
  f4->addWidget(optTasePlus);
  f4->addWidget(optTaseNolla);
  asettelu->addWidget(frame4, oikea++, 1);
  cmdTayta102b = uusiPainike(sivu, "cmdTayta102b", QStringLiteral("Täytä lomake"));
  asettelu->addWidget(cmdTayta102b, oikea++, 1, Qt::AlignLeft);
  // The browser row spans both columns and has to start below the longer one. Now both end at 8:
  // eight reports on the left, five reports and three other controls on the right.
  rivi = std::max(rivi, oikea);
  cmdAvaaSelain = uusiPainike(sivu, "cmdAvaaSelain", QStringLiteral("Avaa selain"));
  lblKotisivu = new QLabel(kotisivu_, sivu);
  lblKotisivu->setObjectName(QStringLiteral("lblKotisivu"));
  auto* selain = new QHBoxLayout;
  selain->addWidget(new QLabel(QStringLiteral("Päivitys netistä:"), sivu));
  selain->addWidget(lblKotisivu);
  selain->addWidget(cmdAvaaSelain);
  selain->addStretch();
  asettelu->addLayout(selain, rivi++, 0, 1, 2);
  asettelu->setRowStretch(rivi, 1);
  return sivu;
}

// The order matters: the pages create the report buttons and some of the switches, and only after
// that can the buttons be grouped and the switches named and connected.
void frmTulostus::luoOhjaimet() {
  tabTulosteet = new QTabWidget(this);
  tabTulosteet->setObjectName(QStringLiteral("tabTulosteet"));
  tabTulosteet->addTab(luoSuunnitelmienSivu(), QStringLiteral("Suunnitelmien tulosteet"));
  tabTulosteet->addTab(luoMuidenSivu(), QStringLiteral("Muut tulosteet"));
  optiot_ = ryhmaksi(this, optTulostettavatLohkot);
  // idClicked comes from the user's clicks but not from setChecked, which is why valitseOptio
  // calls the handler itself.
  connect(optiot_, &QButtonGroup::idClicked, this,
          [this](int optio) { optTulostettavatLohkot_Click(optio); });

  auto* frame2 = new QGroupBox(QStringLiteral("Tilattavat lannoittemäärät"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QVBoxLayout(frame2);
  const char* const pyoristykset[] = {"Ei pyöristetä", "Pyöristetään 40 kg:aan",
                                      "Pyöristetään 650 kg:aan"};
  for (std::size_t i = 0; i < optPyoristys.size(); ++i) {
    optPyoristys[i] = new QRadioButton(QString::fromUtf8(pyoristykset[i]), frame2);
    optPyoristys[i]->setObjectName(QStringLiteral("optPyoristys_%1").arg(i));
    f2->addWidget(optPyoristys[i]);
  }
  pyoristykset_ = ryhmaksi(this, optPyoristys);
  auto* frame3 = new QGroupBox(QStringLiteral("Taseen laskentaperuste"), this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  auto* f3 = new QVBoxLayout(frame3);
  const char* const perusteet[] = {"Ed. vuosi (siirtyneet)", "Valmis suunnitelma",
                                   "Ed. vuosi (suunnitelmassa)", "Kirjanpito"};
  for (std::size_t i = 0; i < optMistaTase.size(); ++i) {
    optMistaTase[i] = new QRadioButton(QString::fromUtf8(perusteet[i]), frame3);
    optMistaTase[i]->setObjectName(QStringLiteral("optMistaTase_%1").arg(i));
    f3->addWidget(optMistaTase[i]);
  }
  perusteet_ = ryhmaksi(this, optMistaTase);
  optTasePlus->setObjectName(QStringLiteral("optTasePlus"));
  optTaseNolla->setObjectName(QStringLiteral("optTaseNolla"));
  optTasePlus->setChecked(true);

  chkMyosPTase = new QCheckBox(QStringLiteral("P-tase kirjanpidon yhteydessä"), this);
  chkVainKaytetyt = new QCheckBox(QStringLiteral("Vain käytetyt nimikkeet"), this);
  chkVainValitut = new QCheckBox(QStringLiteral("Vain valitut lohkot"), this);
  chkMuistilappu = new QCheckBox(QStringLiteral("Muistilappua ei tulosteta"), this);
  cmdValitse = uusiPainike(this, "cmdValitse", QStringLiteral("Valitse"));
  const std::pair<QCheckBox*, const char*> laatikot[] = {
      {chkLyhytRpt, "chkLyhytRpt"},
      {chkLannoitusmuistiinpano, "chkLannoitusmuistiinpano"},
      {chkVainKerralta, "chkVainKerralta"},
      {chkMuistilappu, "chkMuistilappu"},
      {chkTyhjaKirjanpito, "chkTyhjaKirjanpito"},
      {chkMyosPTase, "chkMyosPTase"},
      {chkVainKaytetyt, "chkVainKaytetyt"},
      {chkVainValitut, "chkVainValitut"}};
  for (const auto& [laatikko, nimi] : laatikot) laatikko->setObjectName(QLatin1String(nimi));
  cmbMiltaKerralta->setObjectName(QStringLiteral("cmbMiltaKerralta"));
  cmdTyhjiaRiveja->setObjectName(QStringLiteral("cmdTyhjiaRiveja"));
  // At most one of the three variants may be on, though all may be off, which a button group would
  // not allow. Only switching on is passed further.
  for (QCheckBox* c : {chkLyhytRpt, chkLannoitusmuistiinpano, chkVainKerralta}) {
    connect(c, &QCheckBox::toggled, this, [this, c](bool paalla) {
      if (paalla) muunnelmaValittu(c);
    });
  }

  cmdTulosta[0] = uusiPainike(this, "cmdTulosta_0", QStringLiteral("Esikatsele"));
  cmdTulosta[1] = uusiPainike(this, "cmdTulosta_1", QStringLiteral("Tulosta"));
  asetaPainikkeenKuva(cmdTulosta[0], Painikekuva::Esikatsele);
  asetaPainikkeenKuva(cmdTulosta[1], Painikekuva::Tulosta);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // kohde has two uses: it picks the button from cmdTulosta and travels to TulostaRaportti as the
  // destination. The constants must match the places of the buttons.
  for (int kohde : {kEsikatselu, kTulostin}) {
    connect(cmdTulosta[std::size_t(kohde)], &QPushButton::clicked, this,
            [this, kohde] { tulosta(kohde); });
  }
  connect(Peruuta, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdValitse, &QPushButton::clicked, this, [this] { cmdValitse_Click(); });
  connect(cmdTayta102b, &QPushButton::clicked, this, [this] { cmdTayta102b_Click(); });
  connect(cmdAvaaSelain, &QPushButton::clicked, this, [this] { cmdAvaaSelain_Click(); });

  auto* valinnat = new QGridLayout;
  valinnat->addWidget(frame2, 0, 0);
  valinnat->addWidget(frame3, 0, 1);
  auto* laatikot2 = new QVBoxLayout;
  laatikot2->addWidget(chkMuistilappu);
  laatikot2->addWidget(chkMyosPTase);
  laatikot2->addWidget(chkVainKaytetyt);
  auto* valitut = new QHBoxLayout;
  valitut->addWidget(chkVainValitut);
  valitut->addWidget(cmdValitse);
  valitut->addStretch();
  laatikot2->addLayout(valitut);
  laatikot2->addStretch();
  valinnat->addLayout(laatikot2, 0, 2);
  auto* napit = new QHBoxLayout;
  napit->addWidget(cmdOhje);
  napit->addStretch();
  napit->addWidget(cmdTulosta[0]);
  napit->addWidget(cmdTulosta[1]);
  napit->addWidget(Peruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(tabTulosteet, 1);
  asettelu->addLayout(valinnat);
  asettelu->addLayout(napit);

  // Until a report is chosen only the switches that need none are usable.
  asetaKaytossa({optPyoristys[0], optPyoristys[1], optPyoristys[2], optMistaTase[0],
                 optMistaTase[1], optMistaTase[2], optMistaTase[3], optTasePlus, optTaseNolla,
                 chkLyhytRpt, chkMuistilappu, chkVainKaytetyt, chkVainValitut, cmdValitse},
                false);
  // Report 9 and its fill button depend on a function plugged in elsewhere; without one both stay
  // disabled.
  const bool lomake = bool(lomake102bKytkenta().tayta102b);
  cmdTayta102b->setEnabled(lomake);
  optTulostettavatLohkot[9]->setEnabled(lomake);
  cmdAvaaSelain->setEnabled(!kotisivu_.isEmpty());
}

// Enables a crop report only when its summary has more than one element; a summary of size 1
// counts as empty. Report 3 covers the whole farm and needs just one of the four.
void frmTulostus::alusta() {
  const bool vilja = gViljaYhteenvedot.size() > 1;
  const bool nurmi = gNurmiYhteenvedot.size() > 1;
  const bool muut = gMuutYhteenvedot.size() > 1;
  const bool marja = gMarjaYhteenvedot.size() > 1;
  optTulostettavatLohkot[0]->setEnabled(vilja);
  optTulostettavatLohkot[1]->setEnabled(nurmi);
  optTulostettavatLohkot[2]->setEnabled(muut);
  optTulostettavatLohkot[20]->setEnabled(marja);
  optTulostettavatLohkot[3]->setEnabled(vilja || nurmi || muut || marja);
  // The rounding buttons are still disabled here, but setChecked works on them all the same.
  optPyoristys[0]->setChecked(true);
}

// Runs the window modally from the stack, so its settings last for one opening. An Error thrown
// while it is built or run ends in a message instead of reaching the caller.
void frmTulostus::TulostaLannoitussuunnitelma(const QString& mikaSuunnitelma, QWidget* omistaja) {
  try {
    frmTulostus ikkuna(mikaSuunnitelma, omistaja);
    {
      // The inner block ends the hourglass before exec; otherwise the pointer would stay busy for
      // as long as the window is open.
      ui::HourglassGuard odota;
      KeskitaLomake(&ikkuna);
      ikkuna.alusta();
    }
    ikkuna.exec();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Tulostus"), e);
  }
}

// Every activation puts the number of empty rows back to the first item, 1. The focus goes to the
// close button at the first activation only, so that returning from another window does not move
// it.
bool frmTulostus::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    cmdTyhjiaRiveja->setCurrentIndex(0);
    if (ensimmainenAktivointi_) {
      ensimmainenAktivointi_ = false;
      Peruuta->setFocus();
    }
  }
  return QDialog::event(e);
}

// Chooses a report from code with the same effects as a click: setChecked alone would leave the
// switches as they were for the previous report.
void frmTulostus::valitseOptio(int optio) {
  optTulostettavatLohkot[std::size_t(optio)]->setChecked(true);
  optTulostettavatLohkot_Click(optio);
}

// Adapts the switches to the report by the table OptionKytkimet gives. Rounding and the limit to
// selected parcels are also reset, while the other switches only change between enabled and
// disabled.
void frmTulostus::optTulostettavatLohkot_Click(int optio) {
  const tOptionKytkimet k = OptionKytkimet(optio);
  asetaKaytossa({optPyoristys[0], optPyoristys[1], optPyoristys[2]}, k.pyoristys);
  // Each choice of a report with rounding starts again from no rounding. For the others the group
  // is emptied, which valittuPyoristys reads as 0.
  if (k.pyoristys) {
    optPyoristys[0]->setChecked(true);
  } else {
    tyhjennaRyhma(pyoristykset_);
  }
  chkVainValitut->setEnabled(k.vainValitut);
  // valinnat reads the box without looking at whether it is enabled, so a tick left in a disabled
  // box would still limit the report.
  if (!k.vainValitut) chkVainValitut->setChecked(false);
  cmdValitse->setEnabled(k.valitse);
  asetaKaytossa({chkLyhytRpt, chkVainKerralta, chkMuistilappu, chkLannoitusmuistiinpano},
                k.muunnelmat);
  chkVainKaytetyt->setEnabled(k.vainKaytetyt);
  asetaKaytossa({optMistaTase[0], optMistaTase[1], optMistaTase[2], optMistaTase[3]}, k.peruste);
  asetaKaytossa({chkTyhjaKirjanpito, chkMyosPTase}, k.kirjanpito);
  asetaKaytossa({optTasePlus, optTaseNolla}, k.tasePlus);
}

// Unticking the others fires their toggled signal with false, which the connection ignores, so the
// calls do not go round.
void frmTulostus::muunnelmaValittu(QCheckBox* valittu) {
  for (QCheckBox* c : {chkLyhytRpt, chkLannoitusmuistiinpano, chkVainKerralta}) {
    if (c != valittu) c->setChecked(false);
  }
}

// Collects the state of the window into one value for the functions that choose template, formula
// and selection. optio is -1 while no report is chosen, and TulostaRaportti stops at that.
tTulostusvalinnat frmTulostus::valinnat() const {
  tTulostusvalinnat v;
  v.optio = optiot_->checkedId();
  v.lyhyt = chkLyhytRpt->isChecked();
  v.muistiinpano = chkLannoitusmuistiinpano->isChecked();
  v.vainKerralta = chkVainKerralta->isChecked();
  // The list counts from 0 and the spreadings from 1: the second row, index 1, gives 2.
  v.kerta = cmbMiltaKerralta->currentIndex() + 1;
  v.eiMuistilappua = chkMuistilappu->isChecked();
  v.vainValitut = chkVainValitut->isChecked();
  v.vainKaytetyt = chkVainKaytetyt->isChecked();
  v.tyhjaKirjanpito = chkTyhjaKirjanpito->isChecked();
  return v;
}

// The kilograms behind the checked button: id 1 gives 40 and id 2 gives 650. An emptied group
// gives id -1, which must not reach the table and becomes 0.
int frmTulostus::valittuPyoristys() const {
  const int i = pyoristykset_->checkedId();
  return i < 0 ? 0 : kPyoristykset[i];
}

// May be -1, as no basis is checked when the window opens; tulosta tests for it before report 13.
int frmTulostus::valittuPeruste() const {
  return perusteet_->checkedId();
}

// Widens the 32-bit keys of the plan list to the 64-bit ones that LohkojenValinta is given.
QList<qint64> frmTulostus::listanValitutLohkot() const {
  QList<qint64> avaimet;
  for (std::int32_t a : tulostuksenLohkot(true)) avaimet << a;
  return avaimet;
}

void frmTulostus::cmdValitse_Click() {
  const int ryhma = OptionKasviryhma(optiot_->checkedId());
  frmValitseLohkot valinta(this);
  // The crop plans choose among their own planned parcels, the others among all.
  std::int16_t vapaat = ryhma >= 0 ? 0 : -1;
  if (ryhma >= 0) {
    valinta.ValitseListanLohkot(vapaat, std::int16_t(ryhma));
  } else {
    valinta.ValitseListanLohkot(vapaat);
  }
}

// After the form has been handled, report 9 becomes the chosen one, so the print buttons then
// apply to that form.
void frmTulostus::cmdTayta102b_Click() {
  const auto& tayta = lomake102bKytkenta().tayta102b;
  if (!tayta) return;
  tayta(this, gSuunnitelmaikkuna.pubDBPolku);
  valitseOptio(9);
}

// fromUserInput completes an address written without its scheme, so the home page may be stored in
// the short form.
void frmTulostus::cmdAvaaSelain_Click() {
  // Only a web address is opened; a program path or a file: address is not.
  ui::openWebPage(QUrl::fromUserInput(kotisivu_));
}

bool frmTulostus::tallennaLuettelot() {
  // Marked before the writing, so the lists are written at most once for each opening of the
  // window, also when a write fails. The result is true in either case.
  luettelotKirjoitettu_ = true;
  // Each write is all or nothing and reports its own failure; the report
  // then prints what the plan file holds.
  TallennaLannoitteet(mikaSuunnitelma_, gLannoitteet);
  TallennaLantalajit(mikaSuunnitelma_);
  return true;
}

// Calculates the balance that reports 13 and 14 print. With kaikki it covers all nutrients on the
// checked basis, otherwise phosphorus from the bookkeeping on the choice of optTasePlus. Every
// parcel of the plan list is included, selected or not.
bool frmTulostus::valmisteleTase(bool kaikki) {
  const std::vector<std::int32_t> lohkot = tulostuksenLohkot(false);
  const bool ok =
      kaikki ? TeeKaikkienRavinteidenTase(mikaSuunnitelma_, std::int16_t(valittuPeruste()), lohkot)
             : TeePTaseKirjanpidosta(mikaSuunnitelma_, optTasePlus->isChecked(), lohkot);
  // The balances read parcels through the plan window's current parcel.
  if (frmLannoitus* ikkuna = frmLannoitus::nykyinen()) ikkuna->KlikkaaVapaatListaa();
  // Handed back only after the plan window has been called, so that call is made for a failed
  // balance too.
  return ok;
}

// Prepares what the chosen report needs and then prints it. A failed preparation ends the whole
// print, so a report is not made from data left by an earlier run. Reports 3 and 8 have their
// preparation inside TulostaRaportti instead.
void frmTulostus::tulosta(int kohde) {
  const int optio = optiot_->checkedId();
  // Reports 11 and 12 print from the plan file, so the lists held in memory have to be written
  // there first.
  if ((optio == 11 || optio == 12) && !luettelotKirjoitettu_) tallennaLuettelot();
  if (optio == 13) {
    if (valittuPeruste() < 0) {
      ui::information(QStringLiteral("Valitse taseen laskentaperuste."));
      return;
    }
    if (!valmisteleTase(true)) return;
  }
  if (optio == 14 && !valmisteleTase(false)) return;
  // The row count comes as text with a trailing space: "3 " is trimmed and becomes 3.
  if (optio == 19 && !TeeTyhjaMuistiinpanolomake(mikaSuunnitelma_,
                                                 cmdTyhjiaRiveja->currentText().trimmed().toInt()))
    return;
  if (optio == 22 && !TeeLannoitteetLevityskerroittain(mikaSuunnitelma_)) return;
  TulostaRaportti(kohde);
  // The bookkeeping report can be followed by the phosphorus balance as a second print.
  // TulostaRaportti takes the report from the checked button, so the choice has to move to 14
  // first, and it stays there afterwards.
  if (optio == 6 && chkMyosPTase->isChecked() && valmisteleTase(false)) {
    valitseOptio(14);
    TulostaRaportti(kohde);
  }
}

// Asks for the parcels and years of a rotation print. The dialog is made at the first need and
// kept for the next ones, with this window as the owner that deletes it. Report 16 asks for
// entries of kind "S", the others for "T"; an answer of 0 parcels stops the print.
bool frmTulostus::kiertorajaus(tKiertorajaus& rajaus) {
  if (!kierrot_) kierrot_ = new frmTulostettavatKierrot(this);
  const QString tyyppi = optiot_->checkedId() == 16 ? QStringLiteral("S") : QStringLiteral("T");
  return kierrot_->ValitseTulostettavatKierrot(mikaSuunnitelma_, tyyppi, rajaus) > 0;
}

// Turns the state of the window into a report job and runs it. False covers a failed preparation,
// no report chosen, a cancelled parcel choice and a job that did not succeed.
bool frmTulostus::TulostaRaportti(int kohde) {
  const tTulostusvalinnat v = valinnat();
  // The farm summary is made anew for each print, as it depends on the rounding chosen and on the
  // total area of the plan window's parcels.
  if (v.optio == 3) {
    const double ala = gSuunnitelmaikkuna.colVapaatListanPAlat.yhteensa();
    if (!TeeTilanYhteenveto(mikaSuunnitelma_, valittuPyoristys(), ala)) return false;
  }
  if (v.optio == 8 && !TeeRavinteetYhteensa(mikaSuunnitelma_)) return false;
  if (v.optio < 0) {
    ui::Message m;
    m.text = QStringLiteral("Valitse mitä tulostetaan.");
    m.parent = this;
    ui::showMessage(m);
    return false;
  }
  tKiertorajaus rajaus;
  // Reports 16 to 18 are limited through a dialog of their own and not by the selection in the
  // plan list. Without the tick no dialog is shown and the limits stay empty.
  if (v.optio >= 16 && v.optio <= 18 && v.vainValitut && !kiertorajaus(rajaus)) return false;

  report::Job job;
  job.formula0 = Kaava0(v);
  job.selection = LohkojenValinta(v, listanValitutLohkot(), rajaus);
  job.dataFile = mikaSuunnitelma_;
  // The two parts are joined as they are, so the path separator has to be in one of them.
  job.templatePath = gOhjelmanAsetukset.sOhjelmaKansio + Raporttipohja(v);
  job.destination =
      kohde == kEsikatselu ? report::Destination::Preview : report::Destination::Printer;
  if (kohde == kEsikatselu) job.title = kEsikatselunOtsikko;
  report::Result tulos;
  {
    // The block ends the hourglass before any error message is shown.
    ui::HourglassGuard odota;
    tulos = job.run();
  }
  // Cancelling is the user's own choice and passes without a message, though the result is still
  // false.
  if (!tulos.ok && !tulos.cancelled)
    NaytaVirhe(QStringLiteral("Tulosta raportti"), tulos.description, tulos.number);
  // The preview stays open over this window; its closing counts as this
  // window's activation also where no window manager reactivates it.
  QWidget* esikatselu = QApplication::activeModalWidget();
  // Only a preview that succeeded and is now the active modal window is followed. Naming this
  // window as the receiver makes Qt drop the connection if it is destroyed before the preview.
  if (tulos.ok && kohde == kEsikatselu && esikatselu && esikatselu != this) {
    connect(esikatselu, &QObject::destroyed, this, [this] { cmdTyhjiaRiveja->setCurrentIndex(0); });
  }
  return tulos.ok;
}

}  // namespace ralvo
