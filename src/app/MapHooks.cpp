// SPDX-License-Identifier: MIT
// The plan window's "Kartta": drops the links of maps no longer on disk and
// of figures no longer on their map, and opens the map window on the plan's
// maps; a plan whose links went on to a later plan says where they are. A
// new figure's key is freed of a plan link still naming it before it is taken,
// in every plan the map answers to (KartanSuunnitelmat).
#include "app/MapHooks.h"

#include <QFileInfo>
#include <QLabel>
#include <vector>

#include "frame/forms/Ohjelma.h"
#include "map/KartanLiitokset.h"
#include "map/KartanSuunnitelmat.h"
#include "map/KarttaLukko.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/forms/Nayttokartta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmLiita.h"
#include "map/forms/frmUusiKartta.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

struct Tilatiedot {
  QString nimi, vuosi;
  bool liitoksia = false;
};

// The farm, the year and whether the plan links maps; a plan that cannot be
// read is none of the farm's (no box: it is not the plan the user works on).
bool lueTilatiedot(const QString& polku, Tilatiedot& t) {
  const bool luettu = runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset tila = d.openTable(QStringLiteral("TILA"));
    if (tila.eof()) return false;
    t.nimi = tila.field(QStringLiteral("nimi")).toText().trimmed();
    t.vuosi = tila.field(QStringLiteral("suunnitteluvuosi")).toText().trimmed();
    t.liitoksia = d.openTable(QStringLiteral("KARTANAVAIMET")).recordCount() > 0;
    return true;
  });
  clearCurrentError();
  return luettu && !t.nimi.isEmpty();
}

// A later registered plan of the same farm that links maps: where the
// roll-over's "Siirretään uuteen" took this plan's links. "" when none.
QString myohempiKartanSuunnitelma(const QString& polku, QString& vuosi) {
  Tilatiedot oma;
  if (!lueTilatiedot(polku, oma)) return {};
  std::vector<tSuunnitelmarivi> rivit;
  LueSuunnitelmarekisteri(rivit);
  for (const tSuunnitelmarivi& r : rivit) {
    const QString toinen = r.polku.trimmed();
    if (!QFileInfo(toinen).isFile() || QFileInfo(toinen) == QFileInfo(polku)) continue;
    Tilatiedot t;
    if (lueTilatiedot(toinen, t) && t.liitoksia && t.nimi == oma.nimi &&
        t.vuosi.toInt() > oma.vuosi.toInt()) {
      vuosi = t.vuosi;
      return toinen;
    }
  }
  return {};
}

void cmdKartta(frmLannoitus& f) {
  if (!OtaKartatKayttoon()) return;
  // Links that wait for their plans, this one's in its window, go now.
  if (!TallennaKaikkiOdottavatKartanAvaimet(SuunnitelmaikkunaNyt()))
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  bool ilmanKarttaa = false;
  if (f.mcolKarttojenLiitokset.empty()) {
    QString vuosi;
    const QString uusi = myohempiKartanSuunnitelma(gSuunnitelmaikkuna.pubDBPolku, vuosi);
    if (!uusi.isEmpty() &&
        !ui::askYes(QStringLiteral("Tämän suunnitelman lohkoja ei ole liitetty karttaan. Tilan "
                                   "kartta on siirretty vuoden %1 suunnitelman käyttöön:\r%2\r"
                                   "Avaa kartta siitä suunnitelmasta.\r\rAvataanko karttaikkuna "
                                   "silti ilman karttaa?")
                        .arg(vuosi, uusi),
                    ui::Ask().defaultNo()))
      return;
    ilmanKarttaa = !uusi.isEmpty();
  }
  // The map window's canvas takes over from the pointing map's.
  if (Nayttokartta* p = Nayttokartta::paneeli(f, false)) p->suljeKartanAjaksi();
  colKartanAvaimet& liitokset = f.mcolKarttojenLiitokset;
  QStringList kartat;
  SuunnitelmanKarttojenNimet(liitokset, kartat);
  int purettu = 0;
  {
    ui::HourglassGuard odota;
    for (const QString& kartta : QStringList(kartat)) {
      if (QFileInfo(kartta).isFile()) continue;
      const int vastaus =
          ui::messageBox(QStringLiteral("Seuraava liitettyä karttaa ei ole levyllä: \r") + kartta +
                             QStringLiteral("\rOhjelma purkaa kartan liitokset."),
                         ui::Buttons::OkCancel, ui::Icon::Warning);
      if (vastaus == ui::Ok) {
        const int n = PuraKaikkiKartanLiitokset(liitokset, kartta);
        if (n > 0) {
          purettu += n;
        } else {
          // The links stay: a failed removal must not cost the others.
          ui::critical(QStringLiteral("Liitoksen purkaminen epäonnistui."));
        }
        continue;
      }
      return;
    }
  }
  // A figure deleted while its link's removal could not reach the plan (a
  // kill or a full disk between the two writes) leaves a link whose key the
  // next figure would take: such links go now, told once.
  QStringList puuttuvat;
  {
    ui::HourglassGuard odota;
    cad::CadCanvas kanvaasi;
    SuunnitelmanKarttojenNimet(liitokset, kartat);
    for (const QString& kartta : kartat)
      for (const std::int32_t avain : PuraPuuttuvienKuvioidenLiitokset(liitokset, kartta, kanvaasi))
        puuttuvat << SuunnitelmanLohkonNimi(f, avain);
  }
  if (!puuttuvat.isEmpty()) {
    purettu += int(puuttuvat.size());
    KerroPuuttuvienKuvioidenLiitokset(puuttuvat);
  }
  if (purettu > 0) TallennaKartanAvaimet(gSuunnitelmaikkuna.pubDBPolku, liitokset, &liitokset);
  SuunnitelmanKarttojenNimet(liitokset, kartat);
  Ohjelma* ohjelma = Ohjelma::nykyinen();
  f.mbKarttaAvataan = true;
  frmKartta* ikkuna = frmKartta::nayta(ohjelma ? ohjelma->mdiAlue() : nullptr);
  // A plan without links: the map the window showed last, when it shows none.
  const QString viimeisin = gKarttaikkuna.mcolViimeisetKartat.value(0);
  ikkuna->MuodostaTiedostovalikko(kartat);
  QString avattava = kartat.isEmpty() ? QString() : kartat.front();
  if (avattava.isEmpty() && !ilmanKarttaa && ikkuna->msDBFTiedosto.isEmpty() &&
      !viimeisin.isEmpty() && QFileInfo(viimeisin + QStringLiteral(".dbf")).isFile())
    avattava = viimeisin;
  ikkuna->AvaaMaarattyKartta(avattava);
  if (ikkuna->msDBFTiedosto.isEmpty())
    ikkuna->lblOpaste->setText(
        QStringLiteral("Suunnitelman lohkoja ei ole liitetty karttaan. Valitse kartta "
                       "painikkeella \"Vaihda\" tai tee uusi painikkeella \"Käsittele "
                       "karttoja\"."));
  f.mbKarttaAvataan = false;
}

}  // namespace

void kytkeKartta(Ohjelma& ohjelma) {
  suunnitelmaikkunanKytkennat().komennot.insert(QStringLiteral("cmdKartta"), cmdKartta);
  gUusiAvainOtetaan = [](const QString& kartta, const QString& avain, QString& lukematon) {
    if (frmKartta* k = frmKartta::nykyinen())
      return k->suunnitelmat().vapautaAvain(kartta, avain, &lukematon);
    KartanSuunnitelmat suunnitelmat(SuunnitelmaikkunaNyt);
    return suunnitelmat.vapautaAvain(kartta, avain, &lukematon);
  };
  gKartanLiitetytAvaimet = [](const QString& kartta, QString& lukematon) {
    if (frmKartta* k = frmKartta::nykyinen())
      return k->suunnitelmat().liitetytAvaimet(kartta, &lukematon);
    KartanSuunnitelmat suunnitelmat(SuunnitelmaikkunaNyt);
    return suunnitelmat.liitetytAvaimet(kartta, &lukematon);
  };
  // A farm's or map's delete names the links of the map window's plans too.
  frmUusiKartta::karttaikkunanSuunnitelmat = [] {
    frmKartta* k = frmKartta::nykyinen();
    return k ? k->suunnitelmat().suunnitelmat() : QStringList();
  };
  // A plan whose window closes beside the map stays one the map answers to.
  auto& k = suunnitelmaikkunanKytkennat();
  k.puraIkkunat = [muut = std::move(k.puraIkkunat)] {
    if (frmKartta* kartta = frmKartta::nykyinen())
      kartta->suunnitelmat().muista(gSuunnitelmaikkuna.pubDBPolku);
    if (muut) muut();
  };
  ohjelma.kytkennat.saakoSulkea = [] {
    frmKartta* k = frmKartta::nykyinen();
    return !k || k->suljettavissa();
  };
}

void kytkeNayttokartta() {
  auto& k = suunnitelmaikkunanKytkennat();
  k.komennot.insert(QStringLiteral("cmdOsoita"), [](frmLannoitus& f) {
    if (Nayttokartta* p = Nayttokartta::paneeli(f, true)) p->cmdOsoita_Click();
  });
  const auto paneeli = [] {
    frmLannoitus* f = frmLannoitus::nykyinen();
    return f ? Nayttokartta::paneeli(*f, false) : nullptr;
  };
  k.ikkunat.paivitaOsoitettuKuvio = [paneeli](std::int32_t) {
    if (Nayttokartta* p = paneeli()) p->PaivitaOsoitettuKuvio(2);
  };
  k.ikkunat.suunnitellutNakyvissa = [paneeli] {
    Nayttokartta* p = paneeli();
    return p && p->OnkoSuunnitellutNakyvissa();
  };
  k.ikkunat.naytaSuunnitellut = [paneeli] {
    if (Nayttokartta* p = paneeli()) p->mnuNaytaMita_Click(1);
  };
}

}  // namespace ralvo
