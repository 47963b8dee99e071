// SPDX-License-Identifier: MIT
// The lime windows' rules without a window: the Ca/Mg ratio and the product
// it suggests, the amount with its questions, the largest single dose, the
// pH check, the estimate's answers, the next sample and the product list.
#include <gtest/gtest.h>

#include <QFile>

#include "inputs/Liming.h"
#include "plandb/NameLists.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Finnish letters in the narrow literals are UTF-8, so they are decoded explicitly for the
// comparisons.
QString u(const char* s) {
  return QString::fromUtf8(s);
}

// Clay of middle humus: 5 t/ha of ground limestone raise the pH by 0.4.
tKalkinNaytetiedot savi() {
  // The pH class and value are left unset here; the pH test fills them in for its cases.
  tKalkinNaytetiedot d;
  d.maalaji = QStringLiteral("HtS, hietasavi");
  d.multavuus = QStringLiteral("m, multava");
  d.etuliite = QStringLiteral("-");
  return d;
}

}  // namespace

TEST(KalkinSuhde, RatioTextAndTheProductItSuggests) {
  // rivi is the row of the product suggested: 1 for a ratio below 8 and 2 from 8 up. The text uses
  // the ratio rounded to one decimal and calls 8 to 13 suitable, both ends included. So 1097.1 /
  // 138 = 7.95 is shown as 8 and called suitable, while the product still follows the unrounded
  // value and stays 1. Values may have a comma or a point.
  const struct {
    const char* ca;
    const char* mg;
    const char* mgLuokka;
    const char* teksti;
    int rivi;
  } tapaukset[] = {
      {"1200", "200", "Hyvä", "Ca/Mg-suhde on 6. Suhde on Mg- voittoinen.", 1},
      {"2000", "150", "Hyvä", "Ca/Mg-suhde on 13,3. Suhde on Ca- voittoinen.", 2},
      {"1000", "125", "Hyvä", "Ca/Mg-suhde on 8. Suhde on sopiva.", 2},
      {"1300", "100", "Hyvä", "Ca/Mg-suhde on 13. Suhde on sopiva.", 2},
      // 7.96 shows as 8 but is still below 8.
      {"796", "100", "Hyvä", "Ca/Mg-suhde on 8. Suhde on sopiva.", 1},
      // Readings as the decimals they show: 7.95 -> 8 and 0.35 -> 0.4, where
      // the singles fall short to 7.9 and 0.3.
      {"1097.1", "138", "Hyvä", "Ca/Mg-suhde on 8. Suhde on sopiva.", 1},
      {"0,7", "2.0", "Hyvä", "Ca/Mg-suhde on 0,4. Suhde on Mg- voittoinen.", 1},
      {"1.3", "0.4", "Hyvä", "Ca/Mg-suhde on 3,3. Suhde on Mg- voittoinen.", 1},
      // Without both values the Mg class decides.
      {"0", "200", "Välttävä", "", 2},
      {"", "200", "Huononlainen", "", 2},
      {"1000", "0", " Huono ", "", 2},
      {"0", "200", "Tyydyttävä", "", 1},
      {"0", "0", "-", "", 1},
  };
  for (const auto& t : tapaukset) {
    // An empty text is expected when Ca or Mg is empty or 0, as no ratio exists. The product then
    // follows the Mg class: the listed classes up to "Välttävä" give 2, "Tyydyttävä" and "-" give
    // 1. Blanks around the class do not matter.
    EXPECT_EQ(caMgSuhdeTeksti(u(t.ca), u(t.mg)), u(t.teksti)) << t.ca << "/" << t.mg;
    EXPECT_EQ(kalkkilajiCaMgSuhteesta(u(t.ca), u(t.mg), u(t.mgLuokka)), t.rivi)
        << t.ca << "/" << t.mg;
  }
}

TEST(KalkinMaara, NeedTimesFactorAndEveryWayItCannotBeComputed) {
  // An empty kerroin means that no product is chosen. The call then succeeds with an empty tHa and
  // a warning, unlike the failures, which give 0. eiKalkitusta marks a pH already at or above the
  // target, and a pH or target of 0 counts as missing. kysyNelja is set for the results 1 and 3
  // but not for 5.
  const struct {
    float ph, tavoite;
    std::optional<float> kerroin;
    bool onnistui;
    std::optional<int> tHa;
    bool kysyNelja, eiKalkitusta;
    const char* varoitus;
  } tapaukset[] = {
      // 0.8 up: 10 t/ha of limestone, 15 of a product of factor 1.5.
      {5.6f, 6.4f, 1.5f, true, 15, false, false, ""},
      {6.0f, 6.4f, 1.0f, true, 5, false, false, ""},
      // 0.2 up: 3 t/ha is too little to spread.
      {6.2f, 6.4f, 1.0f, true, 3, true, false, ""},
      {6.3f, 6.4f, 0.75f, true, 1, true, false, ""},
      // Singles taken as the decimals shown: 5 t/ha x 1.3 is 6.5 -> 7, a rise
      // of 5.2 - 5.0 is 0.2 -> 2.5 -> 3 t/ha, and 0.6 gives 7.5 -> 8.
      {6.0f, 6.4f, 1.3f, true, 7, false, false, ""},
      {5.0f, 5.2f, 1.0f, true, 3, true, false, ""},
      {5.4f, 6.0f, 1.0f, true, 8, false, false, ""},
      {5.6f, 6.4f, std::nullopt, true, std::nullopt, false, false,
       "Valitse ensin kalkkilaji listasta."},
      {0.0f, 6.4f, 1.0f, false, 0, false, false,
       "Kalkitusmäärää ei voida laskea, pH- arvo puuttuu."},
      {6.4f, 6.4f, 1.0f, false, 0, false, true, ""},
      {7.0f, 6.4f, 1.0f, false, 0, false, true, ""},
      {6.0f, 0.0f, 1.0f, false, 0, false, false,
       "Kalkitusmäärää ei voida laskea, tavoite- pH on 0."},
  };
  for (const auto& t : tapaukset) {
    // No answer is queued, and the count of 0 at the end of the loop shows that these outcomes are
    // reported in the result and not in a message box.
    test::MessageScript script;
    const tKalkkimaara m = laskeKalkkimaara(t.ph, t.tavoite, savi(), t.kerroin);
    EXPECT_EQ(m.onnistui, t.onnistui) << t.ph << " " << t.tavoite;
    EXPECT_EQ(m.tHa, t.tHa) << t.ph << " " << t.tavoite;
    EXPECT_EQ(m.kysyNelja, t.kysyNelja) << t.ph << " " << t.tavoite;
    EXPECT_EQ(m.eiKalkitusta, t.eiKalkitusta) << t.ph << " " << t.tavoite;
    EXPECT_EQ(m.varoitus, u(t.varoitus)) << t.ph << " " << t.tavoite;
    EXPECT_EQ(script.count(), 0);
  }
  // A soil without a lime factor: the rules warn, the amount is 0.
  tKalkinNaytetiedot d = savi();
  d.multavuus = QStringLiteral("-");
  test::MessageScript script;
  // Unlike the cases above, this one opens a message box, so the answer has to be queued before
  // the call.
  script.then(ui::Ok);
  const tKalkkimaara m = laskeKalkkimaara(5.6f, 6.4f, d, 1.0f);
  EXPECT_FALSE(m.onnistui);
  EXPECT_EQ(m.tHa, 0);
  EXPECT_EQ(script.lastText(), u("Ohjelma ei löydä oikeaa kalkitusmäärää (t/ha)"));
}

TEST(KalkinMaara, LargestSingleDoseRoundsHalvesToEven) {
  // The basic dose is 6 t/ha for potato and 9 otherwise, multiplied by the factor: 1.5 x 9 = 13.5
  // goes to 14, 2.5 x 9 = 22.5 to 22 and 0.75 x 6 = 4.5 to 4. Halves go to the even number.
  EXPECT_EQ(suurinKertaannos(1.5f, true), 9);
  EXPECT_EQ(suurinKertaannos(1.5f, false), 14);  // 13.5
  EXPECT_EQ(suurinKertaannos(2.5f, false), 22);  // 22.5
  EXPECT_EQ(suurinKertaannos(0.75f, true), 4);   // 4.5
  EXPECT_EQ(suurinKertaannos(1.0f, false), 9);
  // The factor as shown: its decimal product is no half, though the single
  // product lands on one (3.4999998, 8.5000002, 2.5000002).
  EXPECT_EQ(suurinKertaannos(0.5833333f, true), 3);
  // 1.4166667 x 6 is 8.5000002, just over the half, so it rounds to 9. A product in singles would
  // land on 8.5 and go to the even 8. In the same way 0.2777778 x 9 gives 3 and not 2.
  EXPECT_EQ(suurinKertaannos(1.4166667f, true), 9);
  EXPECT_EQ(suurinKertaannos(0.2777778f, false), 3);
  // Potato has its own opening words. The current amount is passed as text and may carry a leading
  // blank.
  EXPECT_EQ(suurimmanAnnoksenKysymys(true, 9, QStringLiteral(" 12")),
            u("Perunalla suurin suositeltu kerta-annos on  9 t/ha.\nMäärä on nyt 12 t/ha.\n"
              "Asetetaanko kalkkimääräksi  9 t/ha? "));
  EXPECT_TRUE(suurimmanAnnoksenKysymys(false, 14, QStringLiteral("15"))
                  .startsWith(u("Suurin suositeltu kerta-annos on  14 t/ha.")));
}

TEST(KalkinPh, MissingValueWrongClassOrUncheckable) {
  const QString puuttuu = u("pH:n lukuarvo puuttuu. Ohjelma arvioi pH- arvon luokan puoliväliin.");
  // varoitus holds a keyword and not the message itself; the branches in the loop turn it into the
  // full text. uusiArvo is the estimated pH with its leading blank, or empty when no estimate is
  // made. A missing value with a known class is estimated from the class's range, 6.4 to 6.8
  // giving 6.6, but without a soil type there is no range and the warning comes alone.
  const struct {
    const char* luokka;
    const char* arvo;
    const char* maalaji;
    const char* varoitus;
    const char* uusiArvo;
  } tapaukset[] = {
      // "Hyvä" on this clay is 6.4 .. 6.8.
      {"Hyvä", "0", "HtS, hietasavi", "puuttuu", " 6,6"},
      {"Hyvä", "", "HtS, hietasavi", "puuttuu", " 6,6"},
      {"Hyvä", "0", "-", "puuttuu", ""},
      {"-", "0", "HtS, hietasavi", "", ""},
      {"Hyvä", "6.5", "HtS, hietasavi", "", ""},
      {" Hyvä ", "6,5", "HtS, hietasavi", "", ""},
      {"Korkea", "6.5", "HtS, hietasavi", "luokka", ""},
      {"Hyvä", "6.5", "-", "ei pysty", ""},
      // The middle of the range the decimals give: 5.4 .. 5.7 is 5.55 -> 5.6,
      // 5.0 .. 5.3 is 5.15 -> 5.2 (the sums of singles fell short by 0.1), and
      // 5.8 .. 6.1 stays 5.95 -> 6.
      {"Tyydyttävä", "0", "Mm, multamaa", "puuttuu", " 5,6"},
      {"Välttävä", "0", "Mm, multamaa", "puuttuu", " 5,2"},
      {"Huononlainen", "0", "HHk, hieno hiekka", "puuttuu", " 5,2"},
      {"Hyvä", "0", "Mm, multamaa", "puuttuu", " 6"},
  };
  for (const auto& t : tapaukset) {
    // The soil type is replaced for the case, while the humus class stays at "m, multava", so the
    // ranges noted above hold for that class.
    tKalkinNaytetiedot d = savi();
    d.phLuokka = u(t.luokka);
    d.phArvo = u(t.arvo);
    d.maalaji = u(t.maalaji);
    const tPhTarkistus p = tarkistaPh(d);
    const QString odotettu = QString::fromUtf8(t.varoitus);
    // "luokka" means that value and class disagree: 6.5 on this clay is "Hyvä", so "Korkea" is
    // reported together with the right class.
    if (odotettu == QStringLiteral("puuttuu"))
      EXPECT_EQ(p.varoitus, puuttuu) << t.luokka << " " << t.arvo;
    else if (odotettu == QStringLiteral("luokka"))
      EXPECT_EQ(p.varoitus, u("pH:n viljavuusluokka ei ole uuden (-94) luokituksen mukainen.\n"
                              "Oikea luokka on 'Hyvä'.\nOhjelma käyttää laskennassa pH:n "
                              "lukuarvoa."));
    else if (odotettu == QStringLiteral("ei pysty"))
      EXPECT_EQ(p.varoitus, u("Ohjelma ei pysty tarkastamaan pH-arvoa. Viljavuustiedot ovat "
                              "mahdollisesti väärin."));
    else
      EXPECT_EQ(p.varoitus, QString()) << t.luokka << " " << t.arvo;
    EXPECT_EQ(p.phArvo, u(t.uusiArvo)) << t.luokka << " " << t.arvo;
  }
}

TEST(KalkkiArvio, AnswersByPhClassAndLacksByCaAndMgClass) {
  // The need ends at a different class for each crop: sugar beet is still limed at "Hyvä" and
  // cereals at "Tyydyttävä", where potato already gets no. The answers begin with a blank, but the
  // "?" for an unknown or empty class does not.
  const struct {
    const char* luokka;
    std::array<const char*, 3> vastaukset;  // sugar beet, cereals, potato
  } tapaukset[] = {
      {"Huono", {" Kyllä", " Kyllä", " Kyllä"}},
      {"Tyydyttävä", {" Kyllä", " Kyllä", " Ei"}},
      {"Hyvä", {" Kyllä", " Ei", " Ei"}},
      {"Korkea", {" Ei", " Ei", " Ei"}},
      {"Arv. korkea", {" Ei", " Ei", " Ei"}},
      {"-", {"?", "?", "?"}},
      {"", {"?", "?", "?"}},
  };
  for (const auto& t : tapaukset) {
    const auto v = kalkitustarpeenVastaukset(u(t.luokka));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v[i], u(t.vastaukset[i])) << t.luokka << " " << i;
  }
  // The second argument picks the nutrient, false for calcium and true for magnesium. "Välttävä"
  // already counts as a lack, "Tyydyttävä" does not.
  EXPECT_EQ(puutteenTeksti(u("Välttävä"), false), u("Kalsiumista on puutetta"));
  EXPECT_EQ(puutteenTeksti(u("Huono"), true), u("Magnesiumista on puutetta"));
  EXPECT_EQ(puutteenTeksti(u("Tyydyttävä"), false), u("Ei tarvetta"));
  EXPECT_EQ(puutteenTeksti(u("-"), true), u("?"));
}

TEST(KalkinNayte, NextSampleGoesRoundAndNoneLeavesTheData) {
  // Samples are numbered from 1, and 0 means that none is shown. The arguments are the current
  // sample and the number of samples: after 3 of 3 comes 1, and a single sample follows itself.
  EXPECT_EQ(seuraavaNayte(0, 3), 1);
  EXPECT_EQ(seuraavaNayte(1, 3), 2);
  EXPECT_EQ(seuraavaNayte(3, 3), 1);
  EXPECT_EQ(seuraavaNayte(0, 1), 1);
  EXPECT_EQ(seuraavaNayte(1, 1), 1);
  // Without samples the result is 0 whatever the current number, so a number left from an earlier
  // field is not kept.
  EXPECT_EQ(seuraavaNayte(0, 0), 0);
  EXPECT_EQ(seuraavaNayte(2, 0), 0);
}

TEST(KalkinValintalista, TableInKeyOrderElseTheBuiltInList) {
  AlustaNimilistat();
  test::TempPlan plan;
  const QString yhteinen = plan.folder() + QStringLiteral("/yhtr9.db");
  // The test works on a copy because it adds rows, drops the table and finally overwrites the
  // file.
  ASSERT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("yhtr9.db")), yhteinen));
  // A copy takes over the source's permissions, so write access is given explicitly before SQL
  // changes it.
  QFile(yhteinen).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // Key 150 goes in before 120, so finding 120 at index 9 and 150 at index 10 shows that the rows
  // are sorted by key and not by insertion. The other nine rows come from the data file.
  test::rawSql(yhteinen, "INSERT INTO KALKKILAJIT VALUES (150, 'Oma', 1.5)");
  test::rawSql(yhteinen, "INSERT INTO KALKKILAJIT VALUES (120, 'Toinen', 2)");
  test::MessageScript script;  // no box: failures fall back quietly
  auto rivit = kalkkilajitValintaan(yhteinen);
  ASSERT_EQ(rivit.size(), 11u);
  EXPECT_EQ(rivit[0].kalkkinimi, "-");
  EXPECT_EQ(rivit[9].keyKalkkilaji, 120);
  EXPECT_EQ(rivit[10].kalkkinimi, "Oma");
  EXPECT_FLOAT_EQ(rivit[10].maaranKorjauskerroin, 1.5f);

  // Recognises the built-in list by its size and three of its entries. The exact comparison is
  // sound because 1.5 has an exact binary form.
  const auto sisainen = [](const std::vector<tKalkkilaji>& r) {
    return r.size() == 6 && r[0].kalkkinimi == "-" && r[4].maaranKorjauskerroin == 1.5f &&
           r[5].keyKalkkilaji == 0;
  };
  // The steps go from mild to severe and cannot be reordered: an empty table, no table, no file,
  // and last a file that is no database, after which SQL could no longer run on it.
  test::rawSql(yhteinen, "DELETE FROM KALKKILAJIT");
  EXPECT_TRUE(sisainen(kalkkilajitValintaan(yhteinen)));
  test::rawSql(yhteinen, "DROP TABLE KALKKILAJIT");
  EXPECT_TRUE(sisainen(kalkkilajitValintaan(yhteinen)));
  EXPECT_TRUE(sisainen(kalkkilajitValintaan(plan.folder() + QStringLiteral("/puuttuu.db"))));
  test::writeFile(yhteinen, "ei tietokanta");
  EXPECT_TRUE(sisainen(kalkkilajitValintaan(yhteinen)));
  // One script covers the whole test, so this shows that neither the good read nor the four
  // fallbacks opened a message box.
  EXPECT_EQ(script.count(), 0);
}
