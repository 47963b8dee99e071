// SPDX-License-Identifier: MIT
// The plan window: opening a plan, closing it, and quitting from it.
#include <algorithm>
#include <optional>

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "frame/SettingsFile.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmTiedostot.h"
#include "plandb/CropTextWidths.h"
#include "plandb/LookupIndexes.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanOpenChecks.h"
#include "planwindow/PlanReading.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/SortedListItem.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmEdVuodenMuistiinpano.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/TempSweep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {
namespace {

const QString kSuunnitelma = QStringLiteral("R90SUUNNITELMA");

// A read-only plan gets its owner's write bit where it can; whether it then
// can be written is asked after.
void salliKirjoitus(const QString& polku) {
  // The owner's write bit, as the file shows it (not whether this user may
  // write, which is yes for root whatever the bits).
  QFile f(polku);
  if (!f.exists() || (f.permissions() & QFileDevice::WriteOwner)) return;
  f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
}

// A plan on a read-only disk or in a read-only folder is told so, with what
// to do, before anything of it is changed.
bool kirjoitettavissa(const QString& polku) {
  if (polku.isEmpty()) return true;
  if (!KansioonVoiKirjoittaa(polku)) return false;
  salliKirjoitus(polku);
  return SuunnitelmaanVoiKirjoittaa(polku);
}

// A shown menu bar lays all its entries out again for each entry added or
// removed: hidden meanwhile, it lays them out once when shown.
void vaihdaValikot(QMenuBar* palkki, const QList<QAction*>& pois, const QList<QAction*>& tilalle) {
  const bool nakyvissa = palkki->isVisible();
  if (nakyvissa) palkki->hide();
  for (QAction* a : pois) palkki->removeAction(a);
  palkki->addActions(tilalle);
  if (nakyvissa) palkki->show();
}

void kutsu(const std::function<void()>& koukku) {
  if (!koukku) return;
  try {
    koukku();
  } catch (const std::exception&) {
    // The other part has reported; closing goes on.
  }
}

}  // namespace

void frmLannoitus::asetaOtsikko(const QString& polku) {
  ohjelma_->setWindowTitle(suunnitelmanOtsikko(ohjelmanOtsikko(), polku));
  ohjelma_->setWindowFilePath(polku);
}

bool frmLannoitus::VanhaLannoituslomake(const std::optional<QString>& tiedosto) {
  PlanWindowState& s = gSuunnitelmaikkuna;
  Ohjelma* ohjelma = Ohjelma::nykyinen();
  QString polku;
  if (tiedosto) {
    polku = *tiedosto;
  } else {
    polku = frmTiedostot::FRMHaeDBNimi(kSuunnitelma);
    if (polku.isEmpty()) {
      s.pubDBPolku.clear();
      return false;
    }
  }
  if (!ohjelma) return false;
  // One plan at a time: the open one is closed first.
  if (frmLannoitus* auki = nykyinen()) auki->cmdSulje_Click();
  clearCurrentError();
  if (!kirjoitettavissa(polku)) {
    NaytaLevyvirhe();
    s.pubDBPolku.clear();
    return false;
  }
  // Held before any window is built: of two copies started on the plan at
  // the same moment, the second is told the plan is open, and nothing more.
  db::PlanLock lukko;
  if (OnkoSuunnitelmaLukittu(polku, true) || !LukitseSuunnitelma(polku, lukko)) {
    s.pubDBPolku.clear();
    return false;
  }
  // What a killed copy or compaction left beside the plan.
  files::sweepTempFilesBeside(polku);
  // A plan made before the lookup indexes gains them here; one that cannot
  // take them reads the same, only more slowly.
  addLookupIndexes(polku);
  // So does one made before the crop-plan texts' wider columns.
  addWiderCropTextColumns(polku);
  ui::setHourglass();
  // The file whose version the open reads: one put in its place later is
  // noticed by the next command.
  const PlanFileIdentity luettu = PlanFileIdentity::of(polku);
  // The whole open reads one version of the file, whatever replaces it
  // meanwhile: the window's reads join this read transaction.
  const PlanReadSession lukukerta(polku);
  // An index that lacks a row, or holds one the table lacks, reads without a
  // failure: the plan would show as a smaller farm. The whole file is checked
  // beside the window's read.
  std::optional<AvauksenTarkistus> tarkistus;
  if (testing::openCheck()) tarkistus.emplace(polku, luettu);
  // A damaged file is told once, by epaonnistui, with what mends it.
  const DamageToldByCaller vahinko;
  ParcelListRows lohkot;
  CropPlanListReader suunnitelmat(polku);
  auto* ikkuna = new frmLannoitus(ohjelma);
  ikkuna->luettuTiedosto_ = luettu;
  ikkuna->asetaOtsikko(polku);
  gSuunnitelmaikkuna.pubDBPolku = polku;
  ikkuna->nayta();
  bool avattu = false;
  {
    // A box of the read waits for the check's verdict, and is shown only
    // of a sound file: what the read of a damaged file met is no news
    // beside the damage, told below.
    std::optional<ui::ShowBoxesOnlyIf> vainEhjasta;
    if (tarkistus) vainEhjasta.emplace([&] { return !tarkistus->vioittunut(); });
    avattu = ikkuna->avaa(lohkot, suunnitelmat);
  }
  if (tarkistus && tarkistus->vioittunut()) {
    ui::restorePointer();
    s.pubDBPolku.clear();
    ikkuna->avattu_ = false;
    ikkuna->ikkuna_->close();
    tarkistus->ilmoita();
    return false;
  }
  if (!avattu) {
    ikkuna->epaonnistui(vahinko.heldBack());
    return false;
  }
  ikkuna->avattu_ = true;
  ikkuna->mbUusiSuunnitelma = false;
  ui::restorePointer();
  return true;
}

bool frmLannoitus::avaa(ParcelListRows& lohkot, CropPlanListReader& suunnitelmat) {
  PlanWindowState& s = gSuunnitelmaikkuna;
  const QString polku = s.pubDBPolku;
  // The readers report their own failures; an unreadable catalogue or
  // manure-type table fails the open.
  if (!LueLannoitteet(polku, gLannoitteet)) {
    clearCurrentError();
    return false;
  }
  if (QString maski; LueSallitutLannoitteet(polku, maski) && kytkennat().asetaSallitutMaskista)
    kytkennat().asetaSallitutMaskista(sovitaMaski(maski, int(gLannoitteet.size()) - 1));
  if (kytkennat().muodostaSallittujenMaski) avattuMaski_ = kytkennat().muodostaSallittujenMaski();
  if (!LueLantalajit(polku)) {
    clearCurrentError();
    return false;
  }
  // Every parcel's and plan's list fields read in one pass over each table,
  // when the file allows it; else parcel by parcel.
  const bool yhdellaLuvulla = lohkot.read(polku);
  std::vector<std::int32_t> avaimet = lohkot.keys();
  if (!yhdellaLuvulla && !lueLohkojenAvaimet(polku, avaimet)) return false;
  // Keys each once (as they always are): a parcel's new row is its only one,
  // so its summary needs no search of the list (which grew with the plan).
  std::vector<std::int32_t> jarjestetyt = avaimet;
  std::sort(jarjestetyt.begin(), jarjestetyt.end());
  const bool kukinKerran =
      lstVapaat->count() == 0 &&
      std::adjacent_find(jarjestetyt.begin(), jarjestetyt.end()) == jarjestetyt.end();
  // Of each wide parcel and plan row only what the list and the summaries
  // use; the last parcel is then read whole, as the record of the current
  // parcel, and the last plan of each group as its group's record.
  std::vector<std::pair<QString, std::int32_t>> viimeisetSuunnitelmat;
  // A row moved to its place as it is added and again as it takes its tag
  // costs the whole list each time: the list is sorted once, after the loop.
  std::optional<PidattyLajittelu> lajittelu;
  if (kukinKerran) lajittelu.emplace(lstVapaat);
  // Over empty summaries, each parcel's entries are new ones: set for the
  // loop alone, also when it returns early.
  struct VainUusia {
    VainUusia() { gYhteenvedot.vainUusia = true; }
    ~VainUusia() { gYhteenvedot.vainUusia = false; }
  };
  std::optional<VainUusia> vainUusia;
  if (kukinKerran && gYhteenvedot.tyhja()) vainUusia.emplace();
  for (std::size_t i = 0; i < avaimet.size(); ++i) {
    const std::int32_t avain = avaimet[i];
    if (!(yhdellaLuvulla ? lohkot.parcel(i, gLohko) : readParcelListFields(polku, avain, gLohko))) {
      clearCurrentError();
      return false;
    }
    QListWidgetItem* rivi =
        LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                           avain, 0, gLohko.fKeyKalSu != 0 ? -1 : 0);
    const QString koodi = gLohko.tauluTamaVuosi;
    if (kasviryhmanNumero(koodi) < 0) continue;
    clearCurrentError();
    if (!suunnitelmat.read(koodi, gLohko.fKeyTamaVuosi)) {
      if (currentError().number != 0) return false;
      // A plan row that is gone leaves the parcel unplanned; refusing the
      // open would keep the whole plan closed for good.
      ui::messageBox(QStringLiteral("Lohkon ") + gLohko.Lohko.trimmed() +
                         QStringLiteral(" lannoitussuunnitelmaa ei löydy. Lohko näytetään "
                                        "suunnittelemattomana."),
                     ui::Buttons::Ok, ui::Icon::Warning);
      continue;
    }
    std::int16_t yhteensa = 0;
    PaivitaLohkonYhteenveto(koodi, avain, yhteensa, kukinKerran ? rivi : nullptr);
    std::erase_if(viimeisetSuunnitelmat, [&](const auto& s) { return s.first == koodi; });
    viimeisetSuunnitelmat.emplace_back(koodi, gLohko.fKeyTamaVuosi);
  }
  lajittelu.reset();
  vainUusia.reset();
  // In the order read, so the manure and seed records end as the last plan's.
  for (const auto& [koodi, suunnitelma] : viimeisetSuunnitelmat) {
    clearCurrentError();
    if (!readCropPlan(polku, koodi, suunnitelma)) return false;
  }
  if (!avaimet.empty() && !LueLohko(polku, avaimet.back())) {
    clearCurrentError();
    return false;
  }
  if (kytkennat().paivitaVarastolista) kytkennat().paivitaVarastolista(mnuVarasto);
  // Drops of links that wait for the plan (its store failed, or another
  // running copy held it) are newer than its file: read with it, and stored
  // now that the plan is this window's.
  if (!LueSuunnitelmanKartanAvaimet(polku, mcolKarttojenLiitokset)) {
    clearCurrentError();
    ui::messageBox(QStringLiteral("Virhe luettaessa kartan avaimia. Osoittaminen kartalta ei "
                                  "toimi oikein."),
                   ui::Buttons::Ok, ui::Icon::Warning);
  } else if (!TallennaOdottavatKartanAvaimet(polku, mcolKarttojenLiitokset)) {
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  }
  if (!dtaKirjanpito_.sido(polku)) return false;
  paivitaAlat();
  AsetaLomakkeenPainikkeet();

  ui::restorePointer();
  LueTilatiedot();
  ui::setHourglass();
  QString tamaVuosi, edVuosi;
  muistiotLuettu_ = LueTilanMuistiinpanot(polku, tamaVuosi, edVuosi);
  if (muistiotLuettu_) {
    txtTilanTamanVuodenMemo->setPlainText(tamaVuosi);
    txtTilanEdVuodenMemo->setPlainText(edVuosi);
    luettuTamaMuistio_ = txtTilanTamanVuodenMemo->toPlainText();
    luettuEdMuistio_ = txtTilanEdVuodenMemo->toPlainText();
  } else {
    clearCurrentError();
    txtTilanTamanVuodenMemo->setEnabled(false);
    txtTilanEdVuodenMemo->setEnabled(false);
  }
  QString tapa;
  bool kotElain = false;
  if (LueSuunnittelutavat(polku, tapa, kotElain, s.miTilanVahennettyLannoitus,
                          s.miTilallaLaajaperainenNurmituotanto)) {
    s.msSuunnittelutapa = tapa;
    s.mbKotElTilan15KgP = kotElain ? -1 : 0;
  } else {
    clearCurrentError();
    s.msSuunnittelutapa.clear();
    s.mbKotElTilan15KgP = 0;
  }
  s.msSuunnitelmanVersio = LueVersionumero(polku);
  s.pubTabOhjaintaEiPaiviteta = 0;
  if (lstVapaat->count() > 0) {
    const std::int32_t avain = dtaKirjanpito_.fKeyLohko();
    for (int i = 0; i < lstVapaat->count(); ++i) {
      if (lstVapaat->item(i)->data(Qt::UserRole).toInt() != avain) continue;
      lstVapaat->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
      KlikkaaVapaatListaa();
      break;
    }
  }
  return true;
}

void frmLannoitus::epaonnistui(const CurrentError& vahinko) {
  // Damage inside the file fails the reads in many ways; the user needs to
  // know it is the file, and what mends it.
  if (!IlmoitaJosVioittunut(gSuunnitelmaikkuna.pubDBPolku)) {
    // Damage the file's check does not see (a foreign collation) is told as
    // the read met it.
    if (vahinko.number != 0) setCurrentError(vahinko.number, vahinko.description);
    if (currentError().number != 0) NaytaLevyvirhe();
  }
  ui::restorePointer();
  gSuunnitelmaikkuna.pubDBPolku.clear();
  avattu_ = false;
  ikkuna_->close();
}

void frmLannoitus::UusiLannoituslomake() {
  PlanWindowState& s = gSuunnitelmaikkuna;
  Ohjelma* ohjelma = Ohjelma::nykyinen();
  const QString polku = frmTiedostot::LuoUusiDB(kSuunnitelma);
  if (polku.isEmpty() || !ohjelma) {
    s.pubDBPolku.clear();
    return;
  }
  if (frmLannoitus* auki = nykyinen()) auki->cmdSulje_Click();
  ui::setHourglass();
  auto* ikkuna = new frmLannoitus(ohjelma);
  ikkuna->asetaOtsikko(polku);
  gSuunnitelmaikkuna.pubDBPolku = polku;
  ikkuna->nayta();
  // All three are tried whatever the earlier ones gave.
  ikkuna->luettuTiedosto_ = PlanFileIdentity::of(polku);
  const QString perustiedot = gOhjelmanAsetukset.sPerustietokanta;
  const bool lannoitteet = LueLannoitteet(perustiedot, gLannoitteet);
  const bool lantalajit = LueLantalajit(perustiedot);
  const bool kirjanpito = ikkuna->dtaKirjanpito_.sido(polku);
  if (lannoitteet && lantalajit && kirjanpito) {
    if (kytkennat().paivitaVarastot) kytkennat().paivitaVarastot();
    ikkuna->mbUusiSuunnitelma = true;
    ikkuna->avattu_ = true;
  } else {
    if (!kirjanpito) NaytaLevyvirhe();
    gSuunnitelmaikkuna.pubDBPolku.clear();
    ikkuna->ikkuna_->close();
  }
  ui::restorePointer();
}

void frmLannoitus::otaValikot() {
  QMenuBar* palkki = ohjelma_->menuBar();
  paaikkunanValikot_ = palkki->actions();
  vaihdaValikot(palkki, paaikkunanValikot_, omatValikot_);
}

void frmLannoitus::palautaValikot() {
  vaihdaValikot(ohjelma_->menuBar(), omatValikot_, paaikkunanValikot_);
  paaikkunanValikot_.clear();
}

void frmLannoitus::RekisteroiUusiSuunnitelma() {
  LueTilatiedot();
  PlanWindowState& s = gSuunnitelmaikkuna;
  QString nimi = s.pubTilanNimi.trimmed();
  if (nimi.isEmpty()) nimi = QStringLiteral("Korjaa nimi");
  kutsu(kytkennat().puraLajikeN);
  if (LisaaSuunnitelmaListaan(nimi, s.pubDBPolku, s.pubSuunnitteluvuosi)) TaytaSuunnitelmalista();
}

bool frmLannoitus::tiedostoEnnallaan() {
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  if (!avattu_ || polku.isEmpty()) return true;
  const PlanFileIdentity nyt = PlanFileIdentity::of(polku);
  if (nyt == luettuTiedosto_) return true;
  ui::messageBox(planFileChangedText(polku, !nyt.present()), ui::Buttons::Ok, ui::Icon::Warning);
  // Closed as a failed open is: nothing of this window's is stored, as its
  // rows and bookkeeping row name parcels of the file that was.
  dtaKirjanpito_.unohdaMuutokset();
  avattu_ = false;
  cmdSulje_Click();
  if (nyt.present()) VanhaLannoituslomake(polku);
  return false;
}

void frmLannoitus::cmdSulje_Click() {
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  if (!polku.isEmpty()) LisaaTiedostolistalle(polku);
  if (mbUusiSuunnitelma && avattu_) RekisteroiUusiSuunnitelma();
  kutsu(kytkennat().suljeSivuikkunat);
  frmEdVuodenMuistiinpano::pura();
  ikkuna_->close();
  if (ohjelma_->aloitus()->mbOnRuudulla) ohjelma_->aloitus()->NaytaFrmAloitus();
}

void frmLannoitus::cmdLopeta_Click() {
  const ui::WindowStands pysyy(this);
  if (!ui::askYes(QStringLiteral("Lopetatko koko ohjelman?"),
                  ui::Ask(ui::Icon::Information).parent(this)) ||
      !pysyy)
    return;
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  if (!polku.isEmpty()) LisaaTiedostolistalle(polku);
  if (mbUusiSuunnitelma && avattu_) RekisteroiUusiSuunnitelma();
  ohjelma_->close();
}

void frmLannoitus::closeEvent(QCloseEvent* e) {
  if (!purettu_) Form_Unload();
  e->accept();
}

void frmLannoitus::Form_Unload() {
  purettu_ = true;
  if (nykyinenSlot_() == this) nykyinenSlot_() = nullptr;
  PlanWindowState& s = gSuunnitelmaikkuna;
  const QString polku = s.pubDBPolku;
  // The plan's own data are stored first, each whatever the others gave;
  // a failed open stores nothing, and memos never read are not written.
  if (avattu_ && !polku.isEmpty()) {
    if (!dtaKirjanpito_.sulje()) NaytaLevyvirhe();
    // Links that follow a map's change and could not be stored then.
    if (!TallennaOdottavatKartanAvaimet(polku, mcolKarttojenLiitokset))
      ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
    const QString tama = txtTilanTamanVuodenMemo->toPlainText();
    const QString ed = txtTilanEdVuodenMemo->toPlainText();
    if (muistiotLuettu_ && (tama != luettuTamaMuistio_ || ed != luettuEdMuistio_) &&
        !TallennaTilanMuistiinpanot(polku, tama, ed) && currentError().number != 0)
      NaytaLevyvirhe();
    if (kytkennat().muodostaSallittujenMaski) {
      // An all-blank mask would disallow everything: the stored one stays.
      const QString maski = kytkennat().muodostaSallittujenMaski();
      if (!maski.trimmed().isEmpty() && maski != avattuMaski_)
        TallennaSallitutLannoitteet(polku, maski);
    }
  }
  dtaKirjanpito_.sulje();
  mbOsoituskarttaAvattu = false;
  mbOsoituskarttaRuudulla = false;
  mcolKarttojenLiitokset.clear();
  ui::setHourglass();
  kutsu(kytkennat().puraIkkunat);
  // The catalogues, the tables, the collections and this window's record.
  planState().reset();
  ohjelma_->setWindowTitle(ohjelmanOtsikko() + QStringLiteral("-lannoitussuunnittelu"));
  ohjelma_->setWindowFilePath(QString());
  kutsu(kytkennat().poistaKaikkiMallit);
  ohjelma_->mdiAlue()->setBackground(tausta_);
  palautaValikot();
  ui::restorePointer();
}

}  // namespace ralvo
