// The map window's figure commands: "Piirrä", "Poista" and "Tyhjennä".
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "map/KartanLiitokset.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_alat.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmTulos.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

const char* const kPiirtokerrokset[] = {"LOHKOT", "ESTEET", "VIIVAT"};

colKartanAvaimet* suunnitelmanLiitokset() {
  frmLannoitus* f = frmLannoitus::nykyinen();
  return f ? &f->mcolKarttojenLiitokset : nullptr;
}

bool kysyKartanTilasta(const QString& teksti, int ohje) {
  ui::Message m;
  m.text = teksti + QStringLiteral("\r\rOhje: paina F1");
  m.buttons = ui::Buttons::YesNo;
  m.icon = ui::Icon::Warning;
  m.defaultButton = 1;
  m.helpContext = ohje;
  return ui::showMessage(m) == ui::Yes;
}

bool kysyPoistoista(const QString& teksti) {
  ui::Message m;
  m.text = teksti;
  m.buttons = ui::Buttons::YesNo;
  m.icon = ui::Icon::Warning;
  m.defaultButton = 1;
  return ui::showMessage(m) == ui::Yes;
}

// Stores the links without the given ones before their figures go: a key
// freed by a deletion is the next figure's. False, with the message, when
// the store failed; the plan's links then stay as they were.
bool tallennaIlmanLiitoksia(colKartanAvaimet& liitokset, const QString& kartta,
                            const QStringList& avaimet, bool kaikki) {
  colKartanAvaimet uudet = liitokset;
  int purettu = 0;
  if (kaikki) {
    purettu = PuraKaikkiKartanLiitokset(uudet, kartta);
  } else {
    for (const QString& a : avaimet)
      if (PuraLiitos(uudet, 0, kartta, a)) ++purettu;
  }
  if (purettu == 0) return true;
  if (!TallennaKartanAvaimet(gSuunnitelmaikkuna.pubDBPolku, uudet)) {
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
    return false;
  }
  liitokset = uudet;
  return true;
}

}  // namespace

void frmKartta::cmdKuvio_Click(int index) {
  if (mbToimintoKesken || index != 0) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  int valinta = -1;
  for (int i = 0; i < 3; ++i)
    if (optPiirra[i]->isChecked()) valinta = i;
  if (valinta < 0) return;
  const QString kerros = QString::fromLatin1(kPiirtokerrokset[valinta]);
  EstaOhjaimet({tabToiminnot, chkToistaLohkot, findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  mbToimintoKesken = true;
  const bool mitat = chkEsitaPiirrettaessa->isChecked();
  const QString keltainen = QStringLiteral("background-color: yellow;");
  if (mitat) {
    lblMitta2->setStyleSheet(keltainen);
    lblMitta3->setStyleSheet(keltainen);
  }
  Kuviotekstit tekstit;
  tekstit.opaste = [this](const QString& t) { lblOpaste->setText(t); };
  tekstit.keha = [this](const QString& t) { lblMitta2->setText(t); };
  tekstit.ala = [this](const QString& t) { lblMitta3->setText(t); };
  TuloksenKysymykset kysymykset;
  bool peruttu = false;
  do {
    lblMitta2->clear();
    lblMitta3->clear();
    if (kerros == kViivat) {
      PiirraViiva(msDBFTiedosto, kerros, ocxKartta_, peruttu, tekstit);
    } else if (PiirraKuvio(msDBFTiedosto, kerros, ocxKartta_, peruttu, mitat, tekstit, kysymykset)
                   .isEmpty()) {
      PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
    }
  } while (chkToistaLohkot->isChecked() && !peruttu);
  SalliOhjaimet();
  lblMitta3->setText(QStringLiteral("Ala:"));
  lblMitta2->setText(QStringLiteral("Kehä:"));
  lblMitta2->setStyleSheet({});
  lblMitta3->setStyleSheet({});
  mbToimintoKesken = false;
}

void frmKartta::cmdEditoi_Click(int index) {
  if (mbToimintoKesken || (index != 1 && index != 2)) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  if (!HaeKuviokerrostenTunnukset()) return;
  colKartanAvaimet* liitokset = suunnitelmanLiitokset();
  // The farm check.
  const QString liitettyTila = liitokset ? PalautaLiitettyTila(*liitokset).toUpper() : QString();
  const QString tamaTila = HaeKartanTila(msDBFTiedosto).toUpper();
  const bool onLiitoksia = liitokset && !liitokset->empty();
  if (index == 2) {
    // Obstacles are found only while shown, and their area is the parcel's.
    if (chkNaytaKerrokset[0]->isChecked() && !chkNaytaKerrokset[1]->isChecked()) {
      if (!gKarttaikkuna.mbEsteetIlmoitettu) {
        ui::information(
            QStringLiteral("Viljelyesteet asetetaan näkyviin, jotta niiden ala tulee "
                           "huomioiduksi lohkon alassa."));
        gKarttaikkuna.mbEsteetIlmoitettu = true;
      }
      chkNaytaKerrokset[1]->click();
    }
  } else if (onLiitoksia && liitettyTila != tamaTila) {
    if (!kysyKartanTilasta(
            QStringLiteral("Olet poistamassa lohkoa kartasta, joka kuuluu eri tilalle kuin "
                           "suunnitelma. Tämä voi aiheuttaa virheen. Haluatko varmasti jatkaa?"),
            886))
      return;
  } else if (!onLiitoksia && !mbTilaVahvistettu) {
    if (!kysyKartanTilasta(
            QStringLiteral("Lohkoja ei saa poistaa kuin muista kuin sen tilan kartoista, jolle "
                           "suunnitelma on tehty.\rTämä kartta kuuluu tilalle: \"") +
                tamaTila + QStringLiteral("\"\rOnko tämä sama tila jolle suunnitelma on tehty?"),
            887))
      return;
    mbTilaVahvistettu = true;
  }
  EstaOhjaimet({tabToiminnot, findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  mbToimintoKesken = true;
  const QString kartta = msDBFTiedosto + QStringLiteral(".dbf");
  const auto opaste = [this](const QString& t) { lblOpaste->setText(t); };
  do {
    lblMitta2->clear();
    lblMitta3->clear();
    std::vector<KuvioPisteessa> kuviot;
    const int n = KuviotPisteessa(msDBFTiedosto, ocxKartta_, kuviot, opaste);
    if (n < 0) break;
    if (n == 0) continue;
    int i = -1;
    QString laji;
    if (!ValitseOsoitettuKuvio(kuviot, i, laji, msViivojenTunnus, msEsteidenTunnus,
                               msLohkojenTunnus))
      continue;
    const QString avain = kuviot[size_t(i)].id;
    if (index == 2) {
      TuloksenKysymykset tulos;
      if (!NaytaKuvionTiedot(msDBFTiedosto, ocxKartta_, msViivojenTunnus, msEsteidenTunnus,
                             msLohkojenTunnus, avain, kuviot[size_t(i)].layer, tulos))
        break;
      continue;
    }
    const auto ennenPoistoa = [&](const QString& a) {
      if (!liitokset) return true;
      std::int32_t lohko = 0;
      QString polku = kartta, polygoni = a;
      if (!PalautaLiitetynKentat(*liitokset, lohko, polku, polygoni)) return true;
      return tallennaIlmanLiitoksia(*liitokset, kartta, {a}, false);
    };
    if (!PoistaKuvioKysyen(msDBFTiedosto, ocxKartta_, avain, laji, ennenPoistoa).isEmpty())
      PaivitaKerrokset();
  } while (chkToistaLohkot->isChecked());
  SalliOhjaimet();
  mbToimintoKesken = false;
}

void frmKartta::cmdPoistaKerrokset_Click() {
  if (mbToimintoKesken) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  static const QStringList kTyhjennettavat[] = {
      {QStringLiteral("LOHKOT_TXT")},    {QStringLiteral("VIIVAT")},
      {QStringLiteral("LANNOITUS_TXT")}, {QStringLiteral("LANTA_TXT")},
      {QStringLiteral("HOITO_TXT")},     {QStringLiteral("KORJUU_TXT")},
      {QStringLiteral("VAPAA_TXT")}};
  QString rivit;
  int lkm = 0;
  QStringList tyhjennettavat, monikulmiot;
  for (int i = 0; i < chkPoista.size(); ++i) {
    if (!chkPoista[i]->isChecked()) continue;
    rivit += QStringLiteral(" %1. ").arg(++lkm) + chkPoista[i]->text() + QStringLiteral("\r\n");
    tyhjennettavat << kTyhjennettavat[i];
    if (i == 0) monikulmiot << kLohkot << kEsteet;
  }
  if (lkm == 0) {
    ui::information(QStringLiteral("Yhtään poistettavaa kohdetta ei ole valittu."));
    return;
  }
  if (!kysyPoistoista(QStringLiteral("Poistetaanko kaikki seuraavat kartan merkinnät: \r\n") +
                      rivit + QStringLiteral("\r\n")) ||
      !kysyPoistoista(QStringLiteral("Poistamista ei voi peruuttaa. Jatketaanko?")))
    return;
  colKartanAvaimet* liitokset = suunnitelmanLiitokset();
  const bool onLiitoksia = liitokset && !liitokset->empty();
  // Every question before anything is deleted.
  if (!monikulmiot.isEmpty()) {
    const QString liitettyTila = liitokset ? PalautaLiitettyTila(*liitokset).toUpper() : QString();
    const QString tamaTila = HaeKartanTila(msDBFTiedosto).toUpper();
    if (!onLiitoksia &&
        !kysyKartanTilasta(
            QStringLiteral("Lohkoja ei saa poistaa kuin muista kuin sen tilan kartoista jolle "
                           "suunnitelma on tehty.\rTämä kartta kuuluu tilalle: \"") +
                tamaTila + QStringLiteral("\"\rOnko tämä sama tila jolle suunnitelma on tehty?"),
            887))
      return;
    if (onLiitoksia && liitettyTila != tamaTila &&
        !kysyKartanTilasta(
            QStringLiteral("Olet poistamassa lohkoja kartalta, joka kuuluu eri tilalle kuin "
                           "suunnitelma. Tämä voi aiheuttaa virheen. Haluatko varmasti jatkaa?"),
            886))
      return;
  }
  mbToimintoKesken = true;
  const QString kartta = msDBFTiedosto + QStringLiteral(".dbf");
  int tekstit = 0, kuviot = 0;
  bool liitoksetPurettu = false;
  {
    // One transaction for all chosen layers.
    cad::Transaction tx(ocxKartta_);
    tekstit = TyhjennaKerrokset(msDBFTiedosto, ocxKartta_, tyhjennettavat);
    if (!monikulmiot.isEmpty() && tekstit >= 0)
      kuviot = PoistaKerrostenKuviot(msDBFTiedosto, ocxKartta_, monikulmiot);
    bool tallenna = tekstit >= 0 && kuviot >= 0;
    if (tallenna && kuviot > 0 && liitokset) {
      const size_t ennen = liitokset->size();
      tallenna = tallennaIlmanLiitoksia(*liitokset, kartta, {}, true);
      liitoksetPurettu = tallenna && liitokset->size() != ennen;
    }
    if (tallenna) {
      try {
        tx.commit();
      } catch (const Error& e) {
        NaytaVirhe(QStringLiteral("Kartta"), e);
        tallenna = false;
      }
    }
    if (!tallenna) tekstit = kuviot = -1;
  }
  if (liitoksetPurettu)
    ui::information(
        QStringLiteral("Tämän kartan ja lannoitussuunnitelman liitokset on poistettu."));
  PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
  if (tekstit >= 0 && kuviot >= 0 && tekstit + kuviot > 0)
    for (QCheckBox* c : chkPoista) c->setChecked(false);
  if (tekstit == 0 && kuviot == 0)
    ui::information(QStringLiteral("Kartalla ei ollut poistettavia kohteita."));
  mbToimintoKesken = false;
}

}  // namespace ralvo
