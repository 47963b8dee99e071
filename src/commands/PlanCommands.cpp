// SPDX-License-Identifier: MIT
#include "commands/PlanCommands.h"

#include "cropforms/frame/CropPlanningWindow.h"
#include "frame/RollOverQuestions.h"
#include "map/KartanLiitokset.h"
#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Supports the plan window's commands: it prepares the crop planning windows, chooses the kind of
// balance to print, and stores deletions, splits, merges and additions of parcels. The storing
// functions that touch map links change a copy of the link list inside runPlanOperation and hand
// it to the caller only on success. Splits, merges and additions pass the parcel through the
// globals gLohko and gLohkonNaytteet, so these must be filled before the saving calls, and a
// failed operation may leave them changed.
QString suunnittelutavanTeksti(const QString& koodi, std::int16_t vahennetty,
                               std::int16_t laajaperainen) {
  // The order decides: berries are always "normaali", even with vahennetty 1, and on grassland
  // reduced fertilization wins over extensive production when both are 1.
  if (koodi == kMarja) return QStringLiteral("normaali");
  if (vahennetty == 1) return QStringLiteral("vähennetty lannoitus");
  if (koodi == kNurmi && laajaperainen == 1) return QStringLiteral("laajaper.nurmituotanto");
  return QStringLiteral("normaali");
}

bool AsetaSuunnittelutapa(CropPlanningWindow& ikkuna, const QString& tapa, std::int16_t vahennetty,
                          std::optional<std::int16_t> laajaperainen) {
  ikkuna.msSuunnittelutapa = tapa;
  // This flag uses -1 for true, while the two int16 arguments use 1.
  ikkuna.mbTilallaLannan15KgP = gSuunnitelmaikkuna.mbKotElTilan15KgP == -1;
  ikkuna.mbKaytaVahennettyaLannoitusta = vahennetty == 1;
  // Without a value the window's grassland setting stays as it was, which differs from passing 0,
  // which turns it off.
  if (laajaperainen) ikkuna.mbLaajaperainenNurmituotanto = *laajaperainen == 1;
  return true;
}

void LisaaOtsikkoonSuunnittelutapa(CropPlanningWindow& ikkuna, const QString& teksti) {
  ikkuna.asetaOtsikko(ikkuna.otsikko() + QStringLiteral(" suunnittelu:") + teksti);
}

QString etumerkilla(int arvo) {
  // Zero gets a plus sign as well: 5 gives "+5", 0 gives "+0" and -3 gives "-3".
  return arvo < 0 ? QString::number(arvo) : QStringLiteral("+") + QString::number(arvo);
}

void FRMAsetaEdVuodenRavinteet(CropPlanningWindow& ikkuna, const tLohko& lohko) {
  const QString nimi = ikkuna.nimi();
  // The checkbox affects only the K shown. With edVuodenK at 20 and the box checked the field
  // reads "+0", yet miSiirtynytK below still receives 20, so the real amount is not lost.
  const int k = ikkuna.chkSiirtyvaKonNolla() == 1 ? 0 : lohko.edVuodenK;
  if (nimi == QLatin1String("Viljat")) {
    ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenN"), etumerkilla(lohko.edVuodenN));
    ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenP"), etumerkilla(lohko.edVuodenP));
    ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenK"), etumerkilla(k));
    ikkuna.miSiirtynytK = lohko.edVuodenK;
    ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenEuN"), etumerkilla(lohko.edVuodenYmpN));
    ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenEuP"), etumerkilla(lohko.edVuodenYmpP));
    return;
  }
  const bool nurmiTaiMarja =
      nimi == QLatin1String("frmNurmet") || nimi == QLatin1String("frmMarjat");
  // The field names differ by window, so a window with any other name is left untouched.
  if (!nurmiTaiMarja && nimi != QLatin1String("frmMuut")) return;
  // The grassland and berry windows show the support values in both rows
  // and keep the plain ones in the tags.
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenKorjaus_0"),
                     etumerkilla(nurmiTaiMarja ? lohko.edVuodenYmpN : lohko.edVuodenN));
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenKorjaus_1"),
                     etumerkilla(nurmiTaiMarja ? lohko.edVuodenYmpP : lohko.edVuodenP));
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenKorjaus_2"), etumerkilla(k));
  ikkuna.miSiirtynytK = lohko.edVuodenK;
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenEuKorjaus_0"), etumerkilla(lohko.edVuodenYmpN));
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenEuKorjaus_1"), etumerkilla(lohko.edVuodenYmpP));
  if (nurmiTaiMarja) {
    ikkuna.asetaTagi(QStringLiteral("txtEdVuodenKorjaus_0"), etumerkilla(lohko.edVuodenN));
    ikkuna.asetaTagi(QStringLiteral("txtEdVuodenKorjaus_1"), etumerkilla(lohko.edVuodenP));
  }
}

void FRMAsetaEdVuodenRavinteet(CropPlanningWindow& ikkuna) {
  FRMAsetaEdVuodenRavinteet(ikkuna, gLohko);
}

// Returns the mode for the balance calculation, or nothing when the user backs out. With 3 parcels
// selected, 3 planned ones lead to the question of the year, 1 or 2 to the offer of last year's
// balance (mode 0), and none to mode 0 without a question.
std::optional<std::int16_t> taseenTapa(int valittuja, int suunniteltuja) {
  if (suunniteltuja > 0 && suunniteltuja == valittuja) {
    const std::int16_t vastaus = MinkaVuodenTase();
    if (vastaus == 1) return std::int16_t(1);
    if (vastaus == 0) return std::int16_t(2);
    // Any answer other than 1 or 0 cancels the command.
    return std::nullopt;
  }
  if (suunniteltuja > 0) {
    const int v = ui::question(QStringLiteral(
        "Vain osalla valituista lohkoista on tämän vuoden suunnitelma. Siksi tämän vuoden "
        "tasetta ei voida tulostaa. Tulostetaanko edellisvuoden tase?"));
    if (v != ui::Yes) return std::nullopt;
  }
  return std::int16_t(0);
}

bool poistaLannoitussuunnitelma(const QString& polku, std::int32_t keyLohko, const QString& taulu,
                                std::int32_t avain) {
  return runPlanOperation(polku, FailureReport::diskError(), [&](db::Database& d) {
    // Reports its own failure; this transaction then writes nothing.
    if (!PoistaSuunnitelmarivi(polku, taulu, avain)) return false;
    db::Recordset rs = etsiRivi(d, QStringLiteral("LOHKOT"), QStringLiteral("LohkoInd"), keyLohko);
    if (rs.noMatch()) return reportMissingRow();
    rs.edit();
    rs.field(QStringLiteral("tauluTamaVuosi")) = db::Value(kUusi);
    for (const char* sarake : {"fKeyTamaVuosi", "fKeyVilja", "fKeyNurmi", "fKeyMuut", "fKeyMarja"})
      if (rs.hasField(QLatin1String(sarake))) rs.field(QLatin1String(sarake)) = db::Value(0);
    rs.update();
    return true;
  });
}

namespace {

// The links of the parcels removed from a copy of the list; yes when any went.
bool puraLohkojenLiitokset(colKartanAvaimet& liitokset,
                           std::initializer_list<std::int32_t> avaimet) {
  bool purettu = false;
  for (const std::int32_t avain : avaimet)
    if (OnkoRLohkoLiitetty(liitokset, avain) && PuraLiitos(liitokset, avain, {}, {}))
      purettu = true;
  return purettu;
}

}  // namespace

bool poistaLohkoLiitoksineen(const QString& polku, std::int32_t keyLohko,
                             colKartanAvaimet& liitokset) {
  // The caller's list must keep matching the stored one, so the links are removed from a copy that
  // replaces it only after the whole operation has succeeded.
  colKartanAvaimet uudet = liitokset;
  const bool ok = runPlanOperation(polku, FailureReport::diskError(), [&](db::Database&) {
    if (!PoistaLohko(polku, keyLohko)) return false;
    // The links are saved only if one was removed. A failed save shows its message and fails the
    // operation, so the parcel is not deleted while its link remains.
    if (puraLohkojenLiitokset(uudet, {keyLohko}) && !TallennaKartanAvaimet(polku, uudet, &uudet)) {
      NaytaLevyvirhe();
      return false;
    }
    return true;
  });
  if (ok) liitokset = std::move(uudet);
  return ok;
}

void asetaJaonOsa(tLohko& lohko, const QString& nimi, float ala, const QString& perTunnus,
                  const QString& kasvuTunnus, const clsColLohkonNaytteet& naytteet) {
  lohko.Lohko = nimi;
  lohko.Pala = ala;
  lohko.perLohTunnus = perTunnus;
  lohko.kasvuLohTunnus = kasvuTunnus;
  QString multavuus, maalaji, etuliite, jankko, phArvo, ph, caPit, ca, pPit, p, kPit, k, mgPit, mg,
      cuPit, cu, bPit, b, mnPit, mn, znPit, zn;
  std::int16_t kerros = 0;
  double jankonPh = 0;
  // The values are read into locals first. If the main sample cannot be read, the name, area and
  // identifiers are already set but the soil fields keep their previous values, so callers who
  // need them must make sure a main sample exists.
  if (!naytteet.LueNayteArvoina(naytteet.MikaOnPaanayte(), kerros, multavuus, maalaji, etuliite,
                                jankko, jankonPh, phArvo, ph, caPit, ca, pPit, p, kPit, k, mgPit,
                                mg, cuPit, cu, bPit, b, mnPit, mn, znPit, zn))
    return;
  lohko.MKerPaks = kerros;
  lohko.Multavuus = multavuus;
  lohko.Maalaji = maalaji;
  lohko.MaalEtuliite = etuliite;
  lohko.JankonMaalaji = jankko;
  lohko.JankonpH = jankonPh;
  lohko.pHarvo = phArvo;
  lohko.pH = ph;
  lohko.CaPit = caPit;
  lohko.Ca = ca;
  lohko.PPit = pPit;
  lohko.p = p;
  lohko.KPit = kPit;
  lohko.k = k;
  lohko.MgPit = mgPit;
  lohko.Mg = mg;
  lohko.CuPit = cuPit;
  lohko.Cu = cu;
  lohko.BPit = bPit;
  lohko.B = b;
  lohko.MnPit = mnPit;
  lohko.Mn = mn;
  lohko.ZnPit = znPit;
  lohko.Zn = zn;
}

bool tallennaJako(const QString& polku, std::int32_t keyLohko, const tJaonTulos& jako,
                  colKartanAvaimet& liitokset, bool& liitosPurettu, std::int32_t& uusiAvain) {
  colKartanAvaimet uudet = liitokset;
  liitosPurettu = false;
  uusiAvain = 0;
  const bool ok = runPlanOperation(polku, FailureReport::silent(), [&](db::Database&) {
    liitosPurettu = puraLohkojenLiitokset(uudet, {keyLohko});
    if (liitosPurettu && !TallennaKartanAvaimet(polku, uudet, &uudet)) return false;
    // The first part overwrites the parcel under its old key. The fields that asetaJaonOsa does
    // not set come from gLohko, which must therefore hold the parcel being split.
    asetaJaonOsa(gLohko, jako.pubNimi1, jako.pubOsa1Ha, jako.pubPerLohko1, jako.pubKasLohko1,
                 jako.pubColOsan1Naytteet);
    // The global collection is emptied before each part is copied in; otherwise the samples of the
    // previous content would be saved with this part as well.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    jako.pubColOsan1Naytteet.KopioJoukostaJoukkoon(gLohkonNaytteet);
    if (!PaivitaLohko(polku, keyLohko)) return false;
    // The second part is laid over the same record, so it inherits the fields both parts share,
    // and is added as a new parcel whose key comes back in uusiAvain. Afterwards the globals hold
    // part 2.
    asetaJaonOsa(gLohko, jako.pubNimi2, jako.pubOsa2Ha, jako.pubPerLohko2, jako.pubKasLohko2,
                 jako.pubColOsan2Naytteet);
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    jako.pubColOsan2Naytteet.KopioJoukostaJoukkoon(gLohkonNaytteet);
    if (!LisaaLohkoNaytteineen(polku, uusiAvain)) return false;
    QString kalkittu, hivenet, tamaVuosi, edVuosi;
    // The new parcel receives the bookkeeping notes of the old one. If they cannot be read or
    // written, the whole split fails.
    return LueKirjanpidonTiedot(polku, keyLohko, kalkittu, hivenet, tamaVuosi, edVuosi) &&
           TallennaKirjanpidonTiedot(polku, uusiAvain, kalkittu, hivenet, tamaVuosi, edVuosi);
  });
  if (ok) {
    liitokset = std::move(uudet);
  } else {
    // Both results were set while the operation was still running, so they are reset here: a
    // failed split reports neither a removed link nor a new key.
    liitosPurettu = false;
    uusiAvain = 0;
  }
  return ok;
}

bool tallennaYhdistys(const QString& polku, std::int32_t poistettava, std::int32_t jaava,
                      colKartanAvaimet& liitokset, bool& liitosPurettu) {
  colKartanAvaimet uudet = liitokset;
  liitosPurettu = false;
  const bool ok = runPlanOperation(polku, FailureReport::diskError(), [&](db::Database&) {
    // Both parcels lose their map links, the one that stays too, before either record is touched.
    liitosPurettu = puraLohkojenLiitokset(uudet, {poistettava, jaava});
    if (liitosPurettu && !TallennaKartanAvaimet(polku, uudet, &uudet)) {
      NaytaLevyvirhe();
      return false;
    }
    if (!PoistaLohko(polku, poistettava)) return false;
    // The caller must already have put the merged record and its samples into the globals; here
    // the record only gets the key of the parcel that stays, just before it is written over that
    // parcel.
    gLohko.keyLohko = jaava;
    if (PaivitaLohko(polku, jaava)) return true;
    NaytaLevyvirhe();
    return false;
  });
  if (ok)
    liitokset = std::move(uudet);
  else
    liitosPurettu = false;
  return ok;
}

bool lisaaUusiLohkoTiedostoon(const QString& polku, std::int32_t& uusiAvain) {
  // The caller fills names, area and samples in the globals. Everything tied to a plan or to last
  // year is cleared here, so values left from a parcel handled earlier do not pass to the new one.
  gLohko.fKeyTamaVuosi = 0;
  gLohko.tauluTamaVuosi = kUusi;
  gLohko.fKeyVilja = gLohko.fKeyNurmi = gLohko.fKeyMuut = gLohko.fKeyMarja = gLohko.fKeyKalSu = 0;
  gLohko.edVuodenN = gLohko.edVuodenP = gLohko.edVuodenK = 0;
  gLohko.edVuodenYmpN = gLohko.edVuodenYmpP = 0;
  return LisaaLohkoNaytteineen(polku, uusiAvain);
}

}  // namespace ralvo
