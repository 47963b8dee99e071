// SPDX-License-Identifier: MIT
#include "support/HistoryPlan.h"

#include <QFile>
#include <stdexcept>
#include <string>

#include "BuildDataDir.h"
#include "plandb/Kierto_tapahtumat.h"
#include "plandb/PlanRow.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/clsKartanAvaimet.h"
#include "plandb/tLohko.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"
#include "records/Kierto_muutokset.h"
#include "support/StoredPlanParts.h"

namespace ralvo::test {

namespace {

// Builds a plan database by copying a template and filling it with rows derived from the parcel
// number, mostly by remainders, so the same arguments give the same content. The constructor
// drives it all: for each parcel it stores the parcel with its samples, then passes the key it
// gets back to the crop plan and bookkeeping steps. Rotation history hangs on basic parcels
// instead, which are counted apart from the parcels. Store results go through varmista, so that a
// failed store ends the construction.
void varmista(bool ok, const char* mika) {
  varmistaKaavio(ok, "HistoryPlan", mika);
}

// Indexed with b % 10, so the list must keep at least ten names.
const char* const kNimet[] = {"Ölkkylä", "Ahola",  "Mäkipelto",  "Ängesmaa", "Zetterlund",
                              "Åkerö",   "Vainio", "Ärjänlahti", "Oja",      "Halme"};
// Indexed with a remainder of 8. Index 4 must stay the grass: historia gives an establishment year
// exactly where k % 8 is 4.
const char* const kKasvit[] = {"Ohra",          "Kaura",       "Kevätvehnä", "Rypsi",
                               "Timotei-nurmi", "Ruokaperuna", "Syysruis",   "Herne"};

// Ten digits for every b from 0 to 999999999, which the cuts in tunnusLohkoilla count on.
QString peruslohkonTunnus(int b) {
  return QString::number(1000000000 + b);
}

// Every seventh identifier as a user may have typed it.
QString tunnusLohkoilla(int b) {
  const QString t = peruslohkonTunnus(b);
  // For b = 7, "1000000007" becomes "100 000 0007". Only LOHKOT gets this form; historia stores
  // the same identifier without blanks, so matching the two has to ignore them.
  return b % 7 == 0 ? t.left(3) + QStringLiteral(" ") + t.mid(3, 3) + QStringLiteral(" ") + t.mid(6)
                    : t;
}

// The number keeps names distinct although the list repeats: 2 gives "Mäkipelto 2" and 12 gives
// "Mäkipelto 12".
QString peruslohkonNimi(int b) {
  return QString::fromUtf8(kNimet[b % 10]) + QStringLiteral(" %1").arg(b);
}

// Called before the parcel is stored, so there is no parcel key to give yet and the first argument
// is 0. Sample numbers are i * 10 + nro, so parcel 4 has "41" and "42" and no two parcels share a
// number.
clsColLohkonNaytteet naytteet(int i) {
  clsColLohkonNaytteet n;
  const int lkm = i % 2 == 0 ? 2 : 1;
  for (int nro = 1; nro <= lkm; ++nro)
    varmista(n.LisaaNayteArvoina(
                 0, nro, nro == 1, QStringLiteral("%1").arg(i * 10 + nro),
                 QStringLiteral("T%1").arg(i), std::int16_t(20 + i % 3), QStringLiteral("multava"),
                 QStringLiteral("HtS, hietasavi"), QString(), QString(), 0, QStringLiteral("Hyv"),
                 QStringLiteral("%1").arg(5.5 + (i % 10) / 10.0), QStringLiteral("Tyy"),
                 QStringLiteral("%1").arg(1000 + i), QStringLiteral("Vä"),
                 QStringLiteral("%1").arg(4 + i % 20), QStringLiteral("Tyy"),
                 QStringLiteral("%1").arg(100 + i % 90), QStringLiteral("Hyv"),
                 QStringLiteral("%1").arg(200 + i % 50), QString(), QString(), QString(), QString(),
                 QString(), QString(), QString(), QString()),
             "sample");
  return n;
}

// Stores at most one plan, chosen by i % 4, for a parcel that must already exist under avain. Only
// the cereal case uses the area.
void suunnitelma(const QString& polku, std::int32_t avain, int i, float ala) {
  switch (i % 4) {
    case 0: {
      tViljaSuunnitelma v;
      v.KasviList = 1;  // "Ohra" in the cereal window's list
      v.txtKasvilaji = QStringLiteral("Ohra");
      v.lanNimi0 = QStringLiteral("Y-lannos 1  27-3-3");
      v.lanInd = 4;
      v.lanRuutu = 1;
      // Barley's need and support limits, within which the fertilizer stays.
      v.TotN = v.tarveN = v.tarveEuN = v.kasviEuNke = 100;
      v.TotP = v.tarveP = v.tarveEuP = v.kasviEuP = 15;
      v.TotK = v.tarveK = 40;
      // Runs from 300 to 399: parcel 104 gets 304.
      v.lanKg = float(300 + i % 100);
      v.siemenenKaytto = 1;
      clsColLanta lannat;
      // Within this case i is a multiple of 4, so manure falls on parcels 12, 24, 36 and so on.
      // Parcel 12 gets 20 + 12 = 32. The others pass an empty collection on.
      if (i % 3 == 0) {
        v.lannanKaytto = 1;
        lannat.LisaaLanta(
            lantaKaavioon(QStringLiteral("Naudan lietelanta"), std::int16_t(20 + i % 15), 2, 1));
      }
      tSiemenSuunnitelma s;
      s.lajike0 = QStringLiteral("Vilde");
      s.kgHa0 = 200;
      // The total follows from the rate per hectare and the area: parcel 4 has 3.0 ha, so 600.
      s.yhteensa0 = 200 * ala;
      tallennaKaavioon("HistoryPlan", polku, kVilja, avain, v, viljaSarakkeet(), lannat, s);
      break;
    }
    case 1: {
      tNurmiSuunnitelma n;
      n.KasviList = 1;  // "Monivuotinen nurmi"
      n.txtKasvilaji = QStringLiteral("Timotei-nurmi");
      n.sPerustVuosi = QStringLiteral("2021");
      n.korjuukerrat = 2;
      n.lan1Nimi = QStringLiteral("Nurmen Y 1  20-3-8");
      n.lan1Kg = 400;
      // The window ticks every application's box before it stores.
      n.lan1Ind = 11;
      n.lan1ruutu = n.lan2Ruutu = n.lan3ruutu = 1;
      tallennaKaavioon("HistoryPlan", polku, kNurmi, avain, n, nurmiSarakkeet());
      break;
    }
    case 2: {
      tMuutSuunnitelma m;
      m.lstKasvi = 3;  // "Ruokaperuna"
      m.txtKasvilaji = QStringLiteral("Ruokaperuna");
      m.chkLannoite = 1;
      m.lanNimi = QStringLiteral("Perunan Y  8-4-14");
      m.lanKg = 800;
      tallennaKaavioon("HistoryPlan", polku, kMuut, avain, m, muutSarakkeet());
      break;
    }
    // Remainder 3, as for parcel 3, leaves the parcel without a plan.
    default:
      break;
  }
}

// Fills a row that must already be there, so it runs after the parcel is stored. The crop here
// cycles by 8 and is independent of the plan's: parcel 4 has an "Ohra" plan but "Timotei-nurmi" in
// this row.
void kirjanpito(db::Database& d, std::int32_t avain, int i) {
  const auto luku = [](double x) { return QString::number(x); };
  // The values are bound by position: 26 columns in the order of the UPDATE below, then the key
  // for its WHERE. A column added to one list must go to the same place in the other. The
  // differing remainders mix filled and empty fields, and the balances take both signs; parcel 1
  // gets -4 + 0.5 = -3.5 for siirtyvaP.
  const db::Params p = {
      QString::fromUtf8(kKasvit[i % 8]),
      QStringLiteral("Lajike %1").arg(i % 5),
      luku(180 + i % 40),
      i % 2 == 0 ? QStringLiteral("Timotei") : QString(),
      i % 2 == 0 ? QStringLiteral("12") : QString(),
      QStringLiteral("Y-lannos 1  27-3-3"),
      luku(300 + i % 100),
      i % 3 == 0 ? QStringLiteral("Typpilannos  27-0-0") : QString(),
      i % 3 == 0 ? QStringLiteral("100") : QString(),
      i % 3 == 0 ? QStringLiteral("Naudan lietelanta") : QString(),
      i % 3 == 0 ? luku(25 + i % 10) : QString(),
      i % 5 == 0 ? QStringLiteral("Kalkkikivijauhe 4 t/ha") : QString(),
      i % 6 == 0 ? QStringLiteral("Mangaanisulfaatti 5 kg/ha") : QString(),
      i % 4 == 0 ? QStringLiteral("Naudan liete, 30 m3/ha, 12.10.2025") : QString(),
      i % 7 == 0 ? QStringLiteral("P-tasaus 2024") : QString(),
      luku(i % 9 - 4),
      luku((i % 11 - 5) + (i % 4 == 1 ? 0.5 : 0)),
      luku(i % 13 - 6),
      luku(i % 5 - 2),
      luku(i % 7 - 3),
      i % 5 == 0 ? QStringLiteral("2023") : QString(),
      i % 6 == 0 ? QStringLiteral("2024") : QString(),
      i % 8 == 0 ? QStringLiteral("3 m") : QString(),
      i % 9 == 0,
      i % 7 == 0 ? QStringLiteral("2022") : QString(),
      i % 10 == 0 ? QStringLiteral("Ojat perattava %1").arg(i) : QString(),
      avain};
  // Exactly one row must change; 0 would mean that the parcel has no bookkeeping row, which the
  // UPDATE alone would pass over silently.
  varmista(d.execute(QStringLiteral(
                         "UPDATE KIRJANPITO SET kasvilaji=?, lajike1=?, lajike1KgHa=?, lajike2=?, "
                         "lajike2KgHa=?, lannoite1=?, lannoite1KgHa=?, lannoite2=?, "
                         "lannoite2KgHa=?, lanta=?, lantaM3Ha=?, txtKalkitus=?, txtHivenet=?, "
                         "sSyksynLanta=?, sPTasaus=?, siirtyvaN=?, siirtyvaP=?, siirtyvaK=?, "
                         "siirtyvaYmpN=?, siirtyvaYmpP=?, txtKalkittuVuonna=?, txtHivViimeksi=?, "
                         "txtSuojakaista=?, chkPiennar=?, sTasauksenAlVuosi=?, sMPanoTamaVuosi=? "
                         "WHERE fKeyLohko=?"),
                     p) == 1,
           "KIRJANPITO");
}

// Adds one basic parcel and its entries through the recordset that the constructor opened and
// shares between calls. With vuosia = 0 the loop is skipped, but the basic parcel is still made.
void historia(db::Database& d, db::Recordset& kierrot, int b, int vuosia) {
  const std::int32_t avain = LisaaKiertolohko(d, peruslohkonTunnus(b), peruslohkonNimi(b));
  for (int v = 2025 - vuosia; v <= 2024; ++v) {
    // Adding the year shifts the cycle by one each year, so crops rotate within a parcel and
    // differ between neighbours. For b = 1 in 2024, k is 2025 and k % 8 is 1, "Kaura".
    const int k = b + v;
    const QString kasvi = QString::fromUtf8(kKasvit[k % 8]);
    QString tunnus;
    varmista(TallennaKiertotapahtuma(
                 kierrot, avain, QStringLiteral("T"), QString::number(v),
                 k % 6 == 0 ? QStringLiteral("B") : QStringLiteral("A"), 1.0 + (k % 7) * 0.5, kasvi,
                 k % 9 - 4, k % 11 - 5, k % 13 - 6,
                 k % 5 == 0 ? QStringLiteral("Muistiinpano %1/%2").arg(b).arg(v) : QString(),
                 k % 8 == 4 ? QString::number(v - 1) : QString(),
                 k % 3 == 0 ? QStringLiteral("Lietelanta, 25 m3/ha, 1.10.%1").arg(v) : QString(),
                 k % 4 == 0 ? QStringLiteral("tasaus") : QString(), tunnus),
             "KIERROT");
  }
  if (b % 3 == 0) {
    QString tunnus;
    varmista(TallennaKiertotapahtuma(kierrot, avain, QStringLiteral("S"), QStringLiteral("2026"),
                                     QStringLiteral("A"), 2.0, QStringLiteral("Kaura"), 0, 0, 0,
                                     QString(), QString(), QString(), QString(), tunnus),
             "KIERROT");
  }
}

}  // namespace

HistoryPlan::HistoryPlan(int parcels, int years) {
  path_ = dir_.filePath(QStringLiteral("historia.s90"));
  varmista(QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), path_),
           "copy of suunR90.db");
  // The copy takes over the template's permissions, and a read-only template would give a plan
  // that cannot be written.
  QFile::setPermissions(path_, QFile::permissions(path_) | QFile::WriteOwner);
  // Held open in one transaction: every store below joins it, and the plan
  // is written to disk once.
  db::Database d(path_);
  // Declared after the database, so it is destroyed before it on every way out.
  db::Transaction tx(d);
  d.execute(
      QStringLiteral("INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, "
                     "sSuunnittelutapa, iVahennettyLannoitus, iLaajaperainenNurmituotanto, "
                     "fdtxtTamanVuodenMemo, fdtxtEdVuodenMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      {QStringLiteral("Historiatila"), QStringLiteral("2025"), 1, QStringLiteral("Tarkennettu"), 1,
       2, QStringLiteral("tämä vuosi"), QStringLiteral("viime vuosi")});

  // Gathered over the whole loop and stored in one call after it.
  colKartanAvaimet liitokset;
  db::Recordset kierrot = d.openTable(QStringLiteral("KIERROT"));
  int peruslohko = 0;
  for (int i = 1; i <= parcels; ++i) {
    // A fifth parcel leaves the counter alone and so shares its predecessor's basic parcel:
    // parcels 1 to 6 get basic parcels 1, 2, 3, 4, 4, 5.
    const bool toinen = i % 5 == 0 && i > 1;
    if (!toinen) ++peruslohko;
    tLohko l;
    l.Lohko = QStringLiteral("Pelto %1").arg(i);
    l.perLohTunnus = tunnusLohkoilla(peruslohko);
    l.kasvuLohTunnus = toinen ? QStringLiteral("B") : QStringLiteral("A");
    l.Pala = 1.0f + float(i % 7) * 0.5f;
    l.tauluTamaVuosi = kUusi;
    clsColLohkonNaytteet n = naytteet(i);
    std::int32_t avain = 0;
    // Sets avain, which the plan, the bookkeeping row and the map link below all need.
    varmista(addParcelWithSamples(path_, l, n, avain), "addParcelWithSamples");
    suunnitelma(path_, avain, i, l.Pala);
    kirjanpito(d, avain, i);
    if (i % 10 == 0)
      varmista(LisaaKartanLiitos(liitokset, avain, QStringLiteral("/kartat/historiatila.dbf"),
                                 QString::number(i)),
               "map link");
    // Skipped for a "B" parcel, whose basic parcel was handled one round earlier; a second call
    // would add the same identifier again. Basic parcel 11, reached at parcel 13, is the first one
    // left out.
    if (!toinen && peruslohko % 11 != 0) historia(d, kierrot, peruslohko, years);
    // The offset keeps these numbers clear of the counted ones while there are fewer than 100000
    // parcels: parcel 50 adds 100050, identifier "1000100050".
    if (i % 50 == 0) historia(d, kierrot, 100000 + i, years);
  }
  kierrot.close();
  varmista(TallennaKartanAvaimet(path_, liitokset), "TallennaKartanAvaimet");
  // An exception before this point leaves the writes uncommitted, and the destructor below does
  // not run for the unfinished object.
  tx.commit();
}

HistoryPlan::~HistoryPlan() {
  // Runs before the members are destroyed, so idle connections to the plan are closed before the
  // temporary folder is removed.
  db::closeIdleConnections();
}

}  // namespace ralvo::test
