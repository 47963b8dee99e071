// SPDX-License-Identifier: MIT
#include "support/ReportPlan.h"

#include <QFile>
#include <stdexcept>

#include "BuildDataDir.h"
#include "plandb/PlanRow.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/db/Database.h"
#include "support/StoredPlanParts.h"

namespace ralvo::test {

namespace {

// Every checked step goes through here, so a failure carries the fixture's name and, in `mika`,
// the step or table that failed.
void varmista(bool ok, const char* mika) {
  varmistaKaavio(ok, "ReportPlan", mika);
}

// Adds a parcel without a plan (kUusi) and returns the key that addParcel hands back through
// `avain`. The number `i` makes the identifiers unique: 1 gives "1000000001" and "1-A". kierrot()
// builds the same basic identifiers for KIERTOLOHKOT, so the two formulas must change together.
std::int32_t lisaaLohko(const QString& polku, const QString& nimi, float ala, int i) {
  tLohko l;
  l.Lohko = nimi;
  l.perLohTunnus = QStringLiteral("%1").arg(1000000000 + i);
  l.kasvuLohTunnus = QStringLiteral("%1-A").arg(i);
  l.Pala = ala;
  l.tauluTamaVuosi = kUusi;
  std::int32_t avain = 0;
  varmista(addParcel(polku, l, avain), "addParcel");
  return avain;
}

// Stores the fullest of the plans: fertilizer, nutrient balances, memo, plant protection, trace
// element, two manure entries and two seed rows. `ala` must be the area the parcel was added with,
// because the seed totals are worked out from it here.
void kevatvilja(const QString& polku, std::int32_t avain, float ala) {
  tViljaSuunnitelma v;
  v.txtKasvilaji = QStringLiteral("Kaura");
  v.txtEsikasvi = QStringLiteral("Vilja, oljet korjattu");
  v.lajikenimi = QStringLiteral("Vilde");
  v.lanNimi0 = ReportPlan::kLannosKevat;
  v.lanInd = 4;
  v.lanKg = 350;
  v.saantiLanN = 95;
  v.saantiLanP = 11;
  v.saantiLanK = 11;
  v.lantaEuN = 10;
  v.lantaEuP = 4;
  v.lantaK = 30;
  v.tarveEuN = 110;
  v.tarveEuP = 15;
  v.tarveK = 40;
  v.seurVuodenN = -6;
  v.seurVuodenP = 3;
  v.seurVuodenK = -2;
  // What the window shows and a real store writes beside the hidden ones.
  v.seurVuodenEuN = -6;
  // The shown balances repeat the hidden ones for N and P (-6 and 3); the two sets are separate
  // columns, so a change to one does not reach the other.
  v.seurVuodenEuP = 3;
  v.lannanKaytto = 2;
  v.siemenenKaytto = 1;
  v.txtMuistilappu = ReportPlan::kMuistio;
  v.sKasvinsuojelu = QStringLiteral("Rikkaruiskutus");
  v.MnLanNimi = QStringLiteral("Mangaanisulfaatti");
  v.MnLanKg = 5;
  v.chkHivenet = 1;
  clsColLanta lannat;
  // The last argument is the time of spreading: -1 is autumn, while a positive number is the
  // application the manure belongs to, as the 1 on the next entry and the 2 in nurmi().
  lannat.LisaaLanta(lantaKaavioon(ReportPlan::kLietelanta, 30, 4, -1));
  lannat.LisaaLanta(lantaKaavioon(ReportPlan::kSianLanta, 20, 2, 1));
  tSiemenSuunnitelma s;
  s.lajike0 = QStringLiteral("Vilde");
  s.kgHa0 = 200;
  // The total is the rate times the area: on the 2.5 ha of parcel 1 this gives 500 kg, and the
  // second seed row gives 25 kg.
  s.yhteensa0 = 200 * ala;
  s.lajike1 = QStringLiteral("Timotei");
  s.kgHa1 = 10;
  s.yhteensa1 = 10 * ala;
  // Plan, manure and seed rows are stored by one call under the same parcel key. The last two
  // arguments may be left out, as syysvilja() does for a plan with neither.
  tallennaKaavioon("ReportPlan", polku, kVilja, avain, v, viljaSarakkeet(), lannat, s);
}

// Autumn cereal with two fertilizer slots whose rates lie in unlike fields: the first slot's 150
// kg/ha in lanKg, the second slot's 200 kg/ha in syysvilKg. The nitrogen need is likewise split,
// 40 and then 120 for the following spring.
void syysvilja(const QString& polku, std::int32_t avain) {
  tViljaSuunnitelma v;
  v.txtKasvilaji = QStringLiteral("Syysvehnä");
  v.txtEsikasvi = QStringLiteral("Herne");
  // Flags of this kind hold -1 for true, as onPaanayte does in the samples.
  v.syysvilja = -1;
  v.lanNimi0 = ReportPlan::kLannosSyys;
  v.lanKg = 150;
  v.lanNimi1 = ReportPlan::kLannosKevat2;
  v.syysvilKg = 200;
  v.tarveEuN = 40;
  v.tarveEuNsvKevat = 120;
  tallennaKaavioon("ReportPlan", polku, kVilja, avain, v, viljaSarakkeet());
}

// Builds both grass plans. `etuliite` starts the names of slots 1 to 3, so "Nurmen Y" gives
// "Nurmen Y 1  20-3-8", and a different prefix keeps the products of two parcels apart in a
// report. `lisa` is the product of slot 4 and `lisanKerta` the application it is booked to.
void nurmi(const QString& polku, std::int32_t avain, const QString& etuliite, const QString& lisa,
           std::int16_t lisanKerta, const QString& muistio) {
  tNurmiSuunnitelma n;
  n.txtKasvilaji = QStringLiteral("Timotei-nurmi");
  n.optTuotantomuoto = 0;
  n.korjuukerrat = 2;
  n.lan1Nimi = etuliite + QStringLiteral(" 1  20-3-8");
  n.lan1Kg = 400;
  n.lan2Nimi = etuliite + QStringLiteral(" 2  22-2-6");
  n.lan2Kg = 300;
  n.lan3Nimi = etuliite + QStringLiteral(" 3  24-0-6");
  n.lan3Kg = 250;
  n.lan4Nimi = lisa;
  n.lan4Kg = 100;
  n.lan4Kerralle = lisanKerta;
  n.lblEuSaantiYhtN = 220;
  n.lblEuTarveYhtN = 230;
  n.txtMuistilappu = muistio;
  clsColLanta lannat;
  // Only the plan whose extra slot goes to application 2 gets manure, booked to that same
  // application. With 3 the list stays empty and is stored so.
  if (lisanKerta == 2) {
    n.lannanKaytto = 1;
    lannat.LisaaLanta(lantaKaavioon(ReportPlan::kLietelanta, 25, 6, 2));
  }
  tallennaKaavioon("ReportPlan", polku, kNurmi, avain, n, nurmiSarakkeet(), lannat);
}

// Two fertilizer slots, each with its own tick, name, index and rate; the fields of the second
// slot carry a 2 in their names.
void muut(const QString& polku, std::int32_t avain) {
  tMuutSuunnitelma m;
  m.txtKasvilaji = QStringLiteral("Ruokaperuna");
  m.txtEsikasvi = QStringLiteral("Vilja, oljet kynnetty");
  m.chkLannoite = 1;
  m.lanNimi = ReportPlan::kLannosPeruna;
  m.lanInd = 7;
  m.lanKg = 800;
  m.chk2Lannoite = 1;
  m.lan2Nimi = ReportPlan::kLannosPeruna2;
  m.lan2Ind = 9;
  m.lan2Kg = 200;
  tallennaKaavioon("ReportPlan", polku, kMuut, avain, m, muutSarakkeet());
}

// Only slot 1 has a product and a rate. Slot 4 gets an application number but no name.
void marja(const QString& polku, std::int32_t avain) {
  tMarjaSuunnitelma m;
  m.txtKasvinNimi = QStringLiteral("Musta herukka");
  m.txtLajike = QStringLiteral("Öjebyn");
  m.lan1Nimi = QStringLiteral("Marjan Y  11-5-18");
  m.lan1Kg = 400;
  m.lan4Kerralle = 1;
  m.txtMuistilappu = QStringLiteral("Harso keväällä");
  tallennaKaavioon("ReportPlan", polku, kMarja, avain, m, marjaSarakkeet());
}

// The planning year and the identifier are stored as text, not as numbers.
void tila(const QString& polku) {
  db::Database d(polku);
  d.execute(
      QStringLiteral("INSERT INTO TILA (nimi, suunnitteluvuosi, fdtxtTiltu) VALUES (?, ?, ?)"),
      {QStringLiteral("Mäkelän tila"), QStringLiteral("2025"), QStringLiteral("123456789")});
}

// Bookkeeping columns of a parcel's row (the row comes with the parcel).
void kirjanpito(db::Database& d, std::int32_t avain,
                std::initializer_list<std::pair<const char*, QString>> arvot) {
  // Column names and values are gathered in step, so the n-th "?" belongs to the n-th column: two
  // pairs give "SET kasvilaji=?, sato1=? WHERE fKeyLohko=?". The names go into the SQL as they
  // stand and so must be constants of the code.
  QStringList sarakkeet;
  db::Params p;
  for (const auto& [sarake, arvo] : arvot) {
    sarakkeet << QLatin1String(sarake) + QStringLiteral("=?");
    p.push_back(arvo);
  }
  // The key is pushed last because its placeholder stands after those of all the columns.
  p.push_back(avain);
  // Exactly one row must change. Zero would mean that the parcel's bookkeeping row is not there,
  // which an UPDATE alone would pass over in silence.
  varmista(d.execute(QStringLiteral("UPDATE KIRJANPITO SET %1 WHERE fKeyLohko=?")
                         .arg(sarakkeet.join(QStringLiteral(", "))),
                     p) == 1,
           "KIRJANPITO");
}

void kirjanpidot(const QString& polku) {
  db::Database d(polku);
  // The totals agree with the rates on 2.5 ha: 350 kg/ha makes 875 kg of fertilizer and 4200 kg/ha
  // makes 10500 kg of yield. Change them together with the area.
  kirjanpito(d, ReportPlan::kKevatvilja,
             {{"kasvilaji", QStringLiteral("Kaura")},
              {"lajike1", QStringLiteral("Vilde")},
              {"lajike1KgHa", QStringLiteral("200")},
              {"lannoite1", ReportPlan::kLannosKevat},
              {"lannoite1KgHa", QStringLiteral("350")},
              {"lannoite1KgYht", QStringLiteral("875")},
              {"lan1Pvm", QStringLiteral("12.5.2025")},
              {"kasvins1", ReportPlan::kKasvinsuojelu},
              {"kasvins1Pvm", QStringLiteral("10.6.2025")},
              {"sato1", QStringLiteral("Kaura")},
              {"sato1Pvm", QStringLiteral("20.8.2025")},
              {"sato1KgHa", QStringLiteral("4200")},
              {"sato1KgYht", QStringLiteral("10500")},
              {"txtKalkitus", QStringLiteral("Kalkkikivijauhe 4 t/ha")},
              {"txtKalkittuVuonna", QStringLiteral("2023")},
              {"txtMuistilappu", ReportPlan::kKirjanpidonMuistio},
              {"sMPanoEdVuosi", QStringLiteral("Kalkittu 2023")},
              {"sMPanoTamaVuosi", ReportPlan::kSiirtyvaMuistio},
              {"siirtyvaYmpN", QStringLiteral("5")},
              {"siirtyvaYmpP", QStringLiteral("-3")},
              {"siirtyvaK", QStringLiteral("2")},
              // The hidden balances, which the tab and the printout do not show.
              {"siirtyvaN", QStringLiteral("-31")},
              {"siirtyvaP", QStringLiteral("-41")}});
  kirjanpito(d, ReportPlan::kNurmi2,
             {{"kasvilaji", QStringLiteral("Timotei-nurmi")},
              {"sato1", QStringLiteral("Säilörehu, 1. sato")},
              {"sato1KgHa", QStringLiteral("9000")},
              {"sato2", QStringLiteral("Säilörehu, 2. sato")},
              {"sato2KgHa", QStringLiteral("7000")},
              {"siirtyvaYmpN", QStringLiteral("0")},
              {"siirtyvaYmpP", QStringLiteral("4")},
              {"siirtyvaK", QStringLiteral("1")}});
  // This parcel gets a carried note and nothing else, so a report meets a row whose sowing, yields
  // and balances are unset.
  kirjanpito(d, ReportPlan::kNurmi3, {{"sMPanoTamaVuosi", QStringLiteral("Ojat perattava")}});
}

// Parcel 1 gets a main sample and a second one, parcel 5 a main sample alone. The other parcels
// have none, and copyWithMainSamples() counts on that when it adds theirs.
void naytteet(db::Database& d) {
  const char* sql =
      "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero, Maalaji, Multavuus, "
      "pHarvo, CaPit, PPit, KPit, MgPit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  d.execute(QLatin1String(sql),
            {1, 1, -1, QStringLiteral("101"), QStringLiteral("Hietasavi"),
             QStringLiteral("multava"), QStringLiteral("6.1"), QStringLiteral("1450"),
             QStringLiteral("12.4"), QStringLiteral("160"), QStringLiteral("220")});
  // The second sample on the parcel: nroLohkolla goes on to 2 and onPaanayte is 0, so each sampled
  // parcel keeps one main sample.
  d.execute(QLatin1String(sql),
            {1, 2, 0, QStringLiteral("102"), QStringLiteral("Hietasavi"),
             QStringLiteral("vähämultainen"), QStringLiteral("5.8"), QStringLiteral("1200"),
             QStringLiteral("8.0"), QStringLiteral("140"), QStringLiteral("180")});
  d.execute(QLatin1String(sql),
            {5, 1, -1, QStringLiteral("501"), QStringLiteral("Karkea hieta"),
             QStringLiteral("runsasmultainen"), QStringLiteral("6.4"), QStringLiteral("1100"),
             QStringLiteral("25.0"), QStringLiteral("90"), QStringLiteral("100")});
}

void kalkitukset(db::Database& d) {
  const char* sql =
      "INSERT INTO KALKKI (keyKalkki, fKeyLohko, txtKasvi, tavoitePh, txtKalkkilaji, tHa, "
      "yhteensa) VALUES (?, ?, ?, ?, ?, ?, ?)";
  d.execute(QLatin1String(sql),
            {1, 2, QStringLiteral("Syysvehnä"), 6.5, QStringLiteral("Kalkkikivijauhe"), 4.0, 16.0});
  d.execute(QLatin1String(sql), {2, 5, QStringLiteral("Ruokaperuna"), 6.0,
                                 QStringLiteral("Dolomiittikalkki"), 3.0, 3.6});
}

// Fills the basic parcels first and then their rotation rows, which refer to them by key.
void kierrot(db::Database& d) {
  const char* nimet[] = {"Ölkkylä",   "Lähdemäki", "Hakamaa", "Rantaniitty",
                         "Perunamaa", "Ämmänsuo",  "Joutomaa"};
  // No key is given here; the rows below expect 1 to 7 in this order. Names and identifiers must
  // follow the order in which the constructor adds its parcels.
  for (int i = 0; i < 7; ++i)
    d.execute(QStringLiteral("INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) "
                             "VALUES (?, ?)"),
              {QStringLiteral("%1").arg(1000000001 + i), QString::fromUtf8(nimet[i])});
  struct Alkio {
    int lohko;
    const char* tyyppi;
    const char* vuosi;
    const char* tunnus;
    double ala;
    const char* kasvi;
    double p;
  };
  // The edge cases lie in the rows themselves. One kind is written "s" in lower case. Parcel 1 has
  // two parts in 2003, whose P weighted by area is (2.5 * 6 + 1.5 * -2) / 4 = 3.0, where a plain
  // mean would be 2. Its 2002 row has area 0, so there is no area to weight by.
  const Alkio alkiot[] = {
      {1, "S", "2004", "A", 2.5, "Kaura", 0},       {2, "S", "2004", "A", 4.0, "Rypsi", 0},
      {5, "S", "2004", "A", 1.2, "Ruokaperuna", 0}, {5, "S", "2005", "A", 1.2, "Ohra", 0},
      {7, "S", "2004", "A", 0.8, "Kesanto", 0},     {7, "s", "2005", "A", 0.8, "Apila", 0},
      {1, "T", "2003", "A", 2.5, "Ohra", 6},        {1, "T", "2003", "B", 1.5, "Kaura", -2},
      {1, "T", "2002", "A", 0, "Viherkesanto", 0},  {5, "T", "2004", "A", 1.2, "Varhaisperuna", 12},
  };
  for (const Alkio& a : alkiot)
    d.execute(QStringLiteral("INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                             "sKasvulohkonTunnus, dKasvulohkonAla, sKasvi, dPTase) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {a.lohko, a.tyyppi, a.vuosi, a.tunnus, a.ala, a.kasvi, a.p});
}

// Sets the used amounts on catalogue rows that came with the template. They are fixed numbers, not
// sums over the plans stored above, so changing a plan does not change them.
void kaytetyt(db::Database& d) {
  d.execute(QStringLiteral("UPDATE LANNOITTEET SET kaytetty=? WHERE keyLannoitteet=?"), {1225, 4});
  d.execute(QStringLiteral("UPDATE LANNOITTEET SET kaytetty=? WHERE keyLannoitteet=?"), {400, 11});
  d.execute(QStringLiteral("UPDATE LANTALAJIT SET kaytettyM3=? WHERE keyLantalaji=?"), {75, 1});
}

}  // namespace

// The old lines go first, so repeated calls do not pile up. QList::value gives an empty string
// past the end of a short line, and whatever follows a fifth item is left out.
void ReportPlan::storeLines(const QList<QStringList>& lines) const {
  db::Database d(path_);
  d.execute(QStringLiteral("DELETE FROM YHTEENVETO"));
  for (const QStringList& l : lines)
    d.execute(QStringLiteral("INSERT INTO YHTEENVETO (sarake1, sarake2, sarake3, sarake4, sarake5) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)});
}

// The catalogues are read before the parcels. Each parcel is then loaded into the program's global
// state, summed up by the function for its plan type, and entered with the row number and text
// that this gave.
void ReportPlan::loadPlanState() const {
  varmista(LueLannoitteet(path_, gLannoitteet), "LueLannoitteet");
  varmista(LueLantalajit(path_), "LueLantalajit");
  // Stops at kMarja because parcel 7 has no plan; the last branch below would otherwise take it
  // for a berry plan.
  for (std::int32_t avain = kKevatvilja; avain <= kMarja; ++avain) {
    varmista(LueLohkoJaSuunnitelma(kUusi, path_, avain), "LueLohkoJaSuunnitelma");
    // Copied rather than referred to, so the code stays the same for KirjaaSuunniteltuLohko even
    // if gLohko changes in between.
    const QString koodi = gLohko.tauluTamaVuosi;
    std::int16_t rivi = 0;
    QString teksti;
    if (koodi == kVilja)
      teksti = PaivitaViljaYhteenveto(avain, rivi);
    else if (koodi == kNurmi)
      teksti = PaivitaNurmiYhteenveto(avain, rivi);
    else if (koodi == ralvo::kMuut)
      teksti = PaivitaMuutYhteenveto(avain, rivi);
    else
      teksti = PaivitaMarjaYhteenveto(avain, rivi);
    KirjaaSuunniteltuLohko(avain, koodi, rivi, teksti);
  }
}

// The folder macro must expand to a string literal, since it is joined to "/" at compile time.
QString ReportPlan::dataFile(const QString& name) {
  return QStringLiteral(RALVO_BUILD_DATA_DIR "/") + name;
}

// A negative count builds the named plan that the default constructor asks for; zero or more
// builds that many numbered parcels, without bookkeeping values, samples, lime plans or rotations.
ReportPlan::ReportPlan(int parcels) {
  path_ = dir_.filePath(QStringLiteral("raportit.s90"));
  varmista(QFile::copy(dataFile(QStringLiteral("suunR90.db")), path_), "copy of suunR90.db");
  // QFile::copy carries the permissions over, so the copy of a read-only template could not be
  // written without this.
  QFile::setPermissions(path_, QFile::permissions(path_) | QFile::WriteOwner);
  // Held open in one transaction: every store below joins it, and the plan
  // is written to disk once.
  db::Database pidetty(path_);
  db::Transaction tx(pidetty);
  tila(path_);
  if (parcels < 0) {
    // The inner call adds the parcel and its key goes straight to the plan. The order of these
    // calls decides the keys, which must match ReportPlan::Lohko and the plain numbers used in the
    // tables below.
    kevatvilja(path_, lisaaLohko(path_, QStringLiteral("Ölkkylä"), 2.5f, 1), 2.5f);
    syysvilja(path_, lisaaLohko(path_, QStringLiteral("Lähdemäki"), 4, 2));
    nurmi(path_, lisaaLohko(path_, QStringLiteral("Hakamaa"), 3, 3), QStringLiteral("Nurmen Y"),
          kLisaNurmi2, 2, {});
    nurmi(path_, lisaaLohko(path_, QStringLiteral("Rantaniitty"), 2.5f, 4),
          QStringLiteral("Niityn Y"), kLisaNurmi3, 3, QStringLiteral("Ojitus kesällä"));
    muut(path_, lisaaLohko(path_, QStringLiteral("Perunamaa"), 1.2f, 5));
    marja(path_, lisaaLohko(path_, QStringLiteral("Ämmänsuo"), 0.5f, 6));
    // The key is not needed: this parcel stays without a plan.
    lisaaLohko(path_, QStringLiteral("Joutomaa"), 0.8f, 7);
    // Must come after the parcels, because it updates the bookkeeping rows that are created with
    // them.
    kirjanpidot(path_);
    db::Database d(path_);
    naytteet(d);
    kalkitukset(d);
    kierrot(d);
    kaytetyt(d);
    // This branch returns early and so needs a commit of its own.
    tx.commit();
    return;
  }
  const int neljannes = parcels / 4;
  for (int i = 1; i <= parcels; ++i) {
    // The areas run in a cycle of seven from 1.0 to 4.0 ha: parcel 1 gets 1.5, parcel 6 gets 4.0
    // and parcel 7 gets 1.0.
    const float ala = 1.0f + float(i % 7) * 0.5f;
    const std::int32_t avain = lisaaLohko(path_, QStringLiteral("Pelto %1").arg(i), ala, i);
    // With 10 parcels a quarter is 2: parcels 1-2 fall in group 0, 3-4 in 1, 5-6 in 2 and 7-10 in
    // 3, where the cap holds the remainder. Below four parcels the quarter is 0, and the test
    // avoids dividing by it, so all become spring cereals.
    const int ryhma = neljannes ? std::min((i - 1) / neljannes, 3) : 0;
    if (ryhma == 1)
      nurmi(path_, avain, QStringLiteral("Nurmen Y"), kLisaNurmi2, 2, QStringLiteral("Muistio"));
    else if (ryhma == 2)
      muut(path_, avain);
    else if (ryhma == 3)
      marja(path_, avain);
    else
      kevatvilja(path_, avain, ala);
  }
  tx.commit();
}

ReportPlan::ReportPlan() : ReportPlan(-1) {}

// The body runs before the members are destroyed, so idle connections to the plan are closed
// before dir_ removes the folder with the file in it.
ReportPlan::~ReportPlan() {
  db::closeIdleConnections();
}

// QFile::copy does not overwrite, so an existing file at `to` also gives false. Meant for the
// named plan, since the keys are fixed.
bool ReportPlan::copyWithMainSamples(const QString& to) const {
  if (!QFile::copy(path_, to)) return false;
  db::Database d(to);
  // Parcels 1 and 5 are left out because naytteet() has given them a main sample already; a second
  // one would break the rule of one for each parcel.
  for (int avain : {2, 3, 4, 6, 7})
    d.execute(QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) "
                             "VALUES (%1, 1, -1)")
                  .arg(avain));
  return true;
}

}  // namespace ralvo::test
