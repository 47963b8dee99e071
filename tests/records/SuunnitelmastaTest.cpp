// SPDX-License-Identifier: MIT
// Taking the crop plan over into the bookkeeping row: the manure line, the
// fertilizer rows, the balances, the level, crop and seed, trace elements,
// the planned manure for the dialog and the limits of "Laske".
#include <gtest/gtest.h>

#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/clsColLanta.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "records/Kirjanpitorivi.h"
#include "records/Suunnitelmasta.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// A planned manure with just the fields that the bookkeeping line needs. milloin is -1 for autumn,
// 1 for spring, and from 2 on the number of the application.
clsLanta suunnitelmanLanta(const char* nimi, std::int16_t milloin, std::int16_t m3) {
  clsLanta l;
  l.lantanimi = QString::fromUtf8(nimi);
  l.milleLevityskerralle = milloin;
  l.maara = m3;
  return l;
}

// Adds the entries in the order given. The order matters: it is the order of the names in the
// line, and HaeLanta() counts the entries from 1.
clsColLanta lannat(std::initializer_list<clsLanta> l) {
  clsColLanta c;
  for (const clsLanta& x : l) c.LisaaLanta(x);
  return c;
}

}  // namespace

TEST(Suunnitelmasta, ManureLineByEntries) {
  struct Tapaus {
    clsColLanta lannat;
    const char* teksti;
  };
  // The form depends on the number of entries. One keeps its full name. With two, each name is cut
  // to 15 characters: "Naudan lietelanta, hyvä" becomes "Naudan lietelan". With three just the
  // number of applications is told.
  const Tapaus tapaukset[] = {
      {lannat({suunnitelmanLanta("Naudan lietelanta", -1, 30)}), "Naudan lietelanta,syys."},
      {lannat({suunnitelmanLanta("Naudan lietelanta", 1, 30)}), "Naudan lietelanta,kevät."},
      {lannat({suunnitelmanLanta("Naudan lietelanta", 2, 30)}), "Naudan lietelanta, lev. 2."},
      {lannat({suunnitelmanLanta("Naudan lietelanta, hyvä", -1, 30),
               suunnitelmanLanta("Sian lietelanta", 1, 20)}),
       "Naudan lietelan.,syys. Sian lietelanta.,kevät"},
      {lannat({suunnitelmanLanta("Lietelanta", 2, 30), suunnitelmanLanta("Virtsa", 3, 20)}),
       "Lietelanta.lev. 2. Virtsa.lev. 3."},
      {lannat({suunnitelmanLanta("A", 1, 1), suunnitelmanLanta("B", 1, 1),
               suunnitelmanLanta("C", 1, 1)}),
       "Levityskertoja on  3"},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(lantarivinTeksti(t.lannat), QString::fromUtf8(t.teksti));
}

TEST(Suunnitelmasta, ManureLineAsksBeforeReplacingAndCancelStops) {
  const clsColLanta l = lannat({suunnitelmanLanta("Lietelanta", 1, 30)});
  {  // An empty row is written without a question: 30 m3/ha on 2.5 ha is 75.
    test::MessageScript viestit;
    // The row is held in memory, and kentat shows what was written to which field, so no database
    // is needed.
    test::MuistiRivi rivi;
    EXPECT_TRUE(KirjaaLannatSuunnitelmasta(rivi, l, 2.5));
    EXPECT_EQ(viestit.count(), 0);
    EXPECT_EQ(rivi.kentat["lanta"], QStringLiteral("Lietelanta,kevät."));
    EXPECT_EQ(rivi.kentat["lantaM3Ha"], "30");
    EXPECT_EQ(rivi.kentat["lantaM3Yht"], "75");
    // The same again: nothing differs, nothing asked.
    EXPECT_TRUE(KirjaaLannatSuunnitelmasta(rivi, l, 2.5));
    EXPECT_EQ(viestit.count(), 0);
  }
  struct Tapaus {
    int vastaus;
    bool tulos;
    const char* lanta;
  };
  // Cancel alone returns false, which tells the caller to stop. No returns true and keeps the
  // user's text, so the takeover can go on with the next part.
  for (const Tapaus& t : {Tapaus{ui::Cancel, false, "Oma"}, Tapaus{ui::No, true, "Oma"},
                          Tapaus{ui::Yes, true, "Lietelanta,kevät."}}) {
    test::MessageScript viestit;
    viestit.then(t.vastaus);
    test::MuistiRivi rivi;
    rivi.kentat["lanta"] = QStringLiteral("Oma");
    EXPECT_EQ(KirjaaLannatSuunnitelmasta(rivi, l, 2.5), t.tulos);
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Lannan kirjanpidossa on merkintöjä. Saako ne muuttaa?"));
    EXPECT_EQ(rivi.kentat["lanta"], QString::fromUtf8(t.lanta));
  }
  // No manure in the plan empties the line.
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  test::MuistiRivi rivi;
  // An amount without a manure name has to go too: with Yes as the answer the 20 is replaced by an
  // empty text.
  rivi.kentat["lantaM3Ha"] = QStringLiteral("20");
  EXPECT_TRUE(KirjaaLannatSuunnitelmasta(rivi, clsColLanta(), 2.5));
  EXPECT_EQ(rivi.kentat["lantaM3Ha"], "");
}

// A cereal plan fills the first two rows at most, and a grass plan up to four. Rows the plan does
// not use are emptied, which again needs the user's consent if they hold something.
TEST(Suunnitelmasta, FertilizerRowsByGroup) {
  tViljaSuunnitelma v;
  v.lanNimi0 = QStringLiteral("Ei lannoitetta");
  // The amount is set although the name says that there is no fertilizer. The name is taken over,
  // but the row's amounts must stay empty.
  v.lanKg = 500;
  v.lanNimi1 = QStringLiteral("Y-lannos");
  v.syysvilKg = 1250;
  // -1 marks a winter cereal, whose second amount goes to row 2: 1250 kg/ha on 100 ha is 125000
  // kg.
  v.syysvilja = -1;
  test::MessageScript viestit;
  test::MuistiRivi rivi;
  rivi.kentat["lannoite3"] = QStringLiteral("Vanha");
  rivi.kentat["lannoite3KgHa"] = QStringLiteral("100");
  // One answer is enough, since rows 1 and 2 are empty and are written without a question.
  viestit.then(ui::Yes);
  ASSERT_TRUE(KirjaaLannoitteetSuunnitelmasta(rivi, suunnitelmanTiedot(v), 100));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral(" 3. lannoiteen kirjanpidossa on merkintöjä. Saako ne muuttaa?"));
  EXPECT_EQ(rivi.kentat["lannoite1"], "Ei lannoitetta");
  EXPECT_EQ(rivi.kentat["lannoite1KgHa"], "");
  EXPECT_EQ(rivi.kentat["lannoite1KgYht"], "");
  EXPECT_EQ(rivi.kentat["lannoite2KgHa"], "1250");
  EXPECT_EQ(rivi.kentat["lannoite2KgYht"], "125000");
  EXPECT_EQ(rivi.kentat["lannoite3"], "");

  // A spring cereal without a second amount has no second row; Cancel on a
  // grass plan's second row leaves the later rows alone.
  v.syysvilja = 0;
  v.syysvilKg = 0;
  // The plan's rows are indexed from 0, so this is the second one.
  EXPECT_FALSE(suunnitelmanTiedot(v).lannoitteet[1].kaytossa);
  tNurmiSuunnitelma n;
  n.lan1Nimi = QStringLiteral("Pellon Y 1");
  n.lan1Kg = 400;
  n.lan2Nimi = QStringLiteral("Pellon Y 2");
  n.lan2Kg = 250;
  n.lan4Nimi = QStringLiteral("Typpi");
  // The application number becomes part of the name, "2:lle Typpi", because the row itself gets
  // just a name and amounts.
  n.lan4Kerralle = 2;
  n.lan4Kg = 50;
  test::MuistiRivi nurmi;
  nurmi.kentat["lannoite2"] = QStringLiteral("Muu");
  nurmi.kentat["lannoite4"] = QStringLiteral("Muu");
  // Row 1 is empty and is written before the question comes at row 2: 400 kg/ha * 2.5 ha = 1000
  // kg. Cancel does not take it back; it stops the rows that follow.
  viestit.then(ui::Cancel);
  EXPECT_FALSE(KirjaaLannoitteetSuunnitelmasta(nurmi, suunnitelmanTiedot(n), 2.5));
  EXPECT_EQ(nurmi.kentat["lannoite1KgYht"], "1000");
  EXPECT_EQ(nurmi.kentat["lannoite2"], "Muu");
  EXPECT_EQ(nurmi.kentat["lannoite4"], "Muu");
  // Slot 4 names the application it is given at.
  EXPECT_EQ(suunnitelmanTiedot(n).lannoitteet[3].nimi, QStringLiteral("2:lle Typpi"));
}

TEST(Suunnitelmasta, BalancesNegatedSignedAndAskedOnAnyWrittenField) {
  tViljaSuunnitelma v;
  // The year's N is the sum of fertilizer and manure: 90 + 10 = 100.
  v.saantiLanN = 90;
  v.lantaEuN = 10;
  v.saantiLanP = 12;
  v.saantiLanK = 30;
  // Two balances are carried over side by side, the plain one into siirtyvaN and the Eu one into
  // siirtyvaYmpN. Different values show that they are not mixed up.
  v.seurVuodenN = 5;
  v.seurVuodenEuN = 4;
  v.seurVuodenP = 3;
  v.seurVuodenEuP = 7;
  v.seurVuodenK = 0;
  const tSuunnitelmanTiedot s = suunnitelmanTiedot(v);
  test::MessageScript viestit;
  test::MuistiRivi rivi;
  KirjaaTaseetSuunnitelmasta(rivi, s);
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(rivi.kentat["yhtN"], "100");
  EXPECT_EQ(rivi.kentat["siirtyvaN"], "-5");
  EXPECT_EQ(rivi.kentat["siirtyvaYmpN"], "-4");
  EXPECT_EQ(rivi.kentat["siirtyvaP"], "-3");
  EXPECT_EQ(rivi.kentat["siirtyvaYmpP"], "-7");
  // The sign is written even for zero, so a balance of 0 becomes "+0" and not an empty text.
  EXPECT_EQ(rivi.kentat["siirtyvaK"], "+0");

  // The same values again: no question.
  KirjaaTaseetSuunnitelmasta(rivi, s);
  EXPECT_EQ(viestit.count(), 0);
  // A user's K differs: asked, and No keeps it.
  rivi.kentat["siirtyvaK"] = QStringLiteral("+15");
  viestit.then(ui::No);
  KirjaaTaseetSuunnitelmasta(rivi, s);
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Ravinnetaseen kirjanpidossa on merkintöjä. Saako ne muuttaa?"));
  EXPECT_EQ(rivi.kentat["siirtyvaK"], "+15");
  // Only a hidden field has text: written without a question.
  test::MuistiRivi piilo;
  piilo.kentat["siirtyvaN"] = QStringLiteral("-30");
  // Clears the texts gathered so far, so that the count below tells about the next call alone.
  viestit.clear();
  KirjaaTaseetSuunnitelmasta(piilo, s);
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(piilo.kentat["siirtyvaN"], "-5");

  // Trace elements' nutrients are noticed.
  v.dHiventenN = 2;
  viestit.then(ui::Ok);
  test::MuistiRivi hiven;
  KirjaaTaseetSuunnitelmasta(hiven, suunnitelmanTiedot(v));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Siirtyvät taseet sisältävät hivenlannoitteiden ravinteita:\nN=2\nP=0\n"
                           "K=0\n\nKirjaa hivenet erikseen viimeiselle välilehdelle."));
  EXPECT_EQ(hiven.kentat["yhtN"], "102");
}

// The result is the number of the level chosen: 0 when the plan follows the Ymp limits, 1 when it
// does not, and -1 when no choice can be made, as with version "4" here.
TEST(Suunnitelmasta, FertilizationLevelByGroupAndVersion) {
  tViljaSuunnitelma v;
  v.ruutuYmpN = 1;
  v.ruutuYmpP = 1;
  EXPECT_EQ(lannoitustasonValinta(suunnitelmanTiedot(v), QStringLiteral("5")), 0);
  EXPECT_EQ(lannoitustasonValinta(suunnitelmanTiedot(v), QStringLiteral("4")), -1);
  // With just one of the two boxes ticked a cereal plan fits neither level, so nothing is chosen.
  v.ruutuYmpN = 0;
  EXPECT_EQ(lannoitustasonValinta(suunnitelmanTiedot(v), QStringLiteral("5")), -1);
  v.ruutuYmpP = 0;
  EXPECT_EQ(lannoitustasonValinta(suunnitelmanTiedot(v), QStringLiteral("6")), 1);
  tMuutSuunnitelma m;
  // For this group the P box by itself is enough; there is no N box to agree with it.
  m.chkYmpP = 1;
  EXPECT_EQ(lannoitustasonValinta(suunnitelmanTiedot(m), QStringLiteral("5")), 0);
  EXPECT_EQ(lannoitustasonValinta(suunnitelmanTiedot(tMarjaSuunnitelma()), QStringLiteral("5")), 1);
}

TEST(Suunnitelmasta, CropPreviousCropAndSeed) {
  tNurmiSuunnitelma n;
  // Production form 2 gives the "Kuivaheinä" in front, and the crop's name then goes on with a
  // small letter.
  n.optTuotantomuoto = 2;
  n.txtKasvilaji = QStringLiteral("Timotei");
  tSiemenSuunnitelma siemen;
  siemen.lajike0 = QStringLiteral("Tuukka");
  // The amounts are floats, but the fields must read 20.4 and 51.2, with a decimal point and no
  // trailing digits.
  siemen.kgHa0 = 20.4f;
  siemen.yhteensa0 = 51.2f;
  test::MessageScript viestit;
  test::MuistiRivi rivi;
  rivi.kentat["esikasvi"] = QStringLiteral("Ohra");
  // A single answer is queued: the crop and seed fields are empty and are written without a
  // question, so the previous crop is the one thing to ask about.
  viestit.then(ui::No);
  KirjaaKasviSuunnitelmasta(rivi, suunnitelmanTiedot(n), &siemen);
  EXPECT_EQ(rivi.kentat["kasvilaji"], QStringLiteral("Kuivaheinä, timotei"));
  // A grass plan has no previous crop: the user refused emptying it.
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Esikasvi on eri kuin suunnitelmassa. Saako sen muuttaa?"));
  EXPECT_EQ(rivi.kentat["esikasvi"], "Ohra");
  EXPECT_EQ(rivi.kentat["lajike1"], "Tuukka");
  EXPECT_EQ(rivi.kentat["lajike1KgHa"], "20.4");
  EXPECT_EQ(rivi.kentat["lajike1Yht"], "51.2");
  // The second row exists neither in the plan nor in the bookkeeping.
  EXPECT_FALSE(rivi.kentat.contains("lajike2"));
  EXPECT_EQ(viestit.count(), 1);

  // Amounts that round to the plan's are no difference.
  rivi.kentat["lajike1KgHa"] = QStringLiteral("20");
  rivi.kentat["lajike1Yht"] = QStringLiteral("51");
  // The previous crop is emptied too; otherwise the plan's missing one would bring its question up
  // again.
  rivi.kentat["esikasvi"].clear();
  viestit.clear();
  KirjaaKasviSuunnitelmasta(rivi, suunnitelmanTiedot(n), &siemen);
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(rivi.kentat["lajike1KgHa"], "20");
}

TEST(Suunnitelmasta, TraceElementsTextAndYear) {
  tMuutSuunnitelma m;
  // The blanks around the name are trimmed off. With a single element the fertilizer's full name
  // is used; with several, short forms by element such as "Cu-lan. 5" take its place.
  m.CuLanNimi = QStringLiteral(" Kuparisulfaatti ");
  m.CuLanKg = 5;
  test::MessageScript viestit;
  test::MuistiRivi rivi;
  KirjaaHivenetSuunnitelmasta(rivi, suunnitelmanTiedot(m), 2026);
  EXPECT_EQ(rivi.kentat["txtHivenet"], QStringLiteral("Kuparisulfaatti 5 kg/ha"));
  EXPECT_EQ(rivi.kentat["txtHivViimeksi"], QStringLiteral("Cu: 2026"));

  m.BLanNimi = QStringLiteral("Boori");
  m.BLanKg = 2;
  m.MgLanNimi = QStringLiteral("Mg-lannos");
  m.MgLanKg = 10;
  // Two boxes come one after the other: Yes lets the text be replaced, and Ok closes the notice.
  // The year field already holds a text, so it is left for the user to update and still says "Cu:
  // 2026".
  viestit.then(ui::Yes).then(ui::Ok);
  KirjaaHivenetSuunnitelmasta(rivi, suunnitelmanTiedot(m), 2026);
  EXPECT_EQ(rivi.kentat["txtHivenet"], QStringLiteral("B-lan 2,  Cu-lan. 5,  Mg-lan. 10 kg/ha"));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Päivitä käsin hivenlannoituksen toteutusvuosi."));
  EXPECT_EQ(rivi.kentat["txtHivViimeksi"], QStringLiteral("Cu: 2026"));
  // Boron left out: the text loses its leading comma and one blank.
  m.BLanNimi.clear();
  m.BLanKg = 0;
  // In a fresh row the year field is empty, so it is written, with the symbols of both elements in
  // front of the year.
  test::MuistiRivi toinen;
  KirjaaHivenetSuunnitelmasta(toinen, suunnitelmanTiedot(m), 2026);
  EXPECT_EQ(toinen.kentat["txtHivenet"], QStringLiteral(" Cu-lan. 5,  Mg-lan. 10 kg/ha"));
  EXPECT_EQ(toinen.kentat["txtHivViimeksi"], QStringLiteral("Cu, Mg: 2026"));

  viestit.then(ui::Ok);
  test::MuistiRivi tyhja;
  KirjaaHivenetSuunnitelmasta(tyhja, suunnitelmanTiedot(tMuutSuunnitelma()), 2026);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Lohkolle ei ole suunniteltu hivenlannoitusta."));
  // Without planned trace elements the user gets a notice, and no field is touched, not even with
  // an empty text.
  EXPECT_TRUE(tyhja.kentat.isEmpty());
}

TEST(Suunnitelmasta, PlannedFertilizersOnlyTheGroupsSlots) {
  tMuutSuunnitelma m;
  m.lanInd = 3;
  m.lanKg = 200;
  // Both arrays start with marks that the plan does not contain, so that it shows which slots are
  // written. This group has two: the second is unused and gets 0. The last two keep their marks,
  // so a caller must set starting values itself.
  std::array<std::int16_t, 4> avaimet{9, 9, 9, 9};
  std::array<double, 4> maarat{1, 1, 1, 1};
  HaeSuunnitellutLannoitteet(suunnitelmanTiedot(m), avaimet, maarat);
  EXPECT_EQ(avaimet, (std::array<std::int16_t, 4>{3, 0, 9, 9}));
  EXPECT_EQ(maarat, (std::array<double, 4>{200, 0, 1, 1}));
}

namespace {

// A manure type, and a planned entry of it given in t/ha whose figures match
// the type's.
tLantalaji kuivikelanta(std::int16_t kgM3) {
  // The weight is left to the caller because the cases vary it; the other figures are those the
  // planned entry has to match.
  tLantalaji laji;
  laji.keyLantalaji = 4;
  laji.nimi = QStringLiteral("Naudan kuivikelanta");
  laji.NPit = 1.5f;
  laji.kgM3 = kgM3;
  laji.PnHyvaksikayttoPros = 85;
  return laji;
}

// Copies the type's key and figures into the entry, so that the comparison with the type succeeds
// until a test changes one side.
clsLanta tonneina(std::int16_t tonnia, const tLantalaji& laji) {
  clsLanta l;
  l.keyLantalaji = laji.keyLantalaji;
  l.pitoisuusN = laji.NPit;
  l.tilPaino = std::int16_t(laji.kgM3);
  l.hyvKayttoP = laji.PnHyvaksikayttoPros;
  l.levitystapa = 4;  // "Syksy, multaus"
  l.maara = tonnia;
  l.maaranIlmoitustapa = -1;  // t/ha
  return l;
}

}  // namespace

TEST(Suunnitelmasta, PlannedManureCheckedAgainstItsType) {
  // Fills the name lists first; the code 4 of the spreading method is expected back as the text
  // "Syksy, multaus".
  AlustaNimilistat();
  tLantalaji laji = kuivikelanta(750);
  gLantalajit = {laji};
  clsColLanta c = lannat({tonneina(30, laji)});
  test::MessageScript viestit;
  tSuunniteltuLanta t;
  ASSERT_TRUE(HaeSuunniteltuLanta(c, 1, false, t));
  // This is the type's place in gLantalajit, counted from 0, and not its key, which is 4.
  EXPECT_EQ(t.lantalaji, 0);
  EXPECT_EQ(t.levitystapa, QStringLiteral("Syksy, multaus"));
  EXPECT_EQ(t.nHyvaksikaytto, 75);
  EXPECT_EQ(t.maara, 40);  // 30 t / 750 kg/m3
  // With the flag set N counts in full, 100 % in place of the 75 % of this spreading method.
  ASSERT_TRUE(HaeSuunniteltuLanta(c, 1, true, t));
  EXPECT_EQ(t.nHyvaksikaytto, 100);
  // Entries are numbered from 1 and the plan has one, so there is no entry 2 to fetch.
  EXPECT_FALSE(HaeSuunniteltuLanta(c, 2, false, t));

  const QString loppu = QStringLiteral(").\nKirjaa lannan käyttö erikseen.");
  // The type now says 40 where the planned entry was made with 85. The fetch is refused, and the
  // message names the figure that differs.
  gLantalajit[0].PnHyvaksikayttoPros = 40;
  viestit.then(ui::Ok);
  EXPECT_FALSE(HaeSuunniteltuLanta(c, 1, false, t));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Suunnitelmassa käytetyn lannan tietoja on muutettu (virhe: "
                           "väärä P:n hyväksikäyttö-%") +
                loppu);
  // With the type gone there is nothing to compare with; this is refused too, with a reason of its
  // own.
  gLantalajit.clear();
  viestit.then(ui::Ok);
  EXPECT_FALSE(HaeSuunniteltuLanta(c, 1, false, t));
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("lantanimikettä ei enää löydy")));

  // Tonnes without a volume weight give no amount, and no division.
  laji.kgM3 = 0;
  gLantalajit = {laji};
  // The entry is changed in place through the pointer, so that its weight of 0 agrees with the
  // type's. The refusal then comes from the missing weight and not from a difference.
  c.HaeLanta(1)->tilPaino = 0;
  EXPECT_FALSE(HaeSuunniteltuLanta(c, 1, false, t));
}

TEST(Suunnitelmasta, PlannedTonnesRoundedToWholeCubicMetres) {
  // Tonnes are turned into cubic metres as t * 1000 / kgM3 and rounded to the nearest whole
  // number, a half upwards: 30 t at 800 kg/m3 is 37.5 and gives 38, while 10 t at 750 gives 13.
  struct Tapaus {
    std::int16_t tonnia, kgM3;
    double m3;
  };
  const Tapaus tapaukset[] = {
      {30, 800, 38},                 // 37.5
      {30, 750, 40}, {10, 750, 13},  // 13.3
      {20, 750, 27},                 // 26.7
      {5, 1000, 5},
  };
  AlustaNimilistat();
  for (const Tapaus& x : tapaukset) {
    // The type list is built anew with the case's weight, and the entry is made from that same
    // type, so that the check of their figures passes.
    gLantalajit = {kuivikelanta(x.kgM3)};
    clsColLanta c = lannat({tonneina(x.tonnia, gLantalajit[0])});
    tSuunniteltuLanta t;
    ASSERT_TRUE(HaeSuunniteltuLanta(c, 1, false, t));
    EXPECT_EQ(t.maara, x.m3) << x.tonnia << " t at " << x.kgM3 << " kg/m3";
  }
}

// tyyppi follows the plan's group: 1 for a spring cereal, 2 for a winter cereal, 3 for grass and 4
// for the tMuutSuunnitelma group. The texts are the needs as the window shows them.
TEST(Suunnitelmasta, LimitsForTheApplicationsWindow) {
  tViljaSuunnitelma v;
  v.tarveEuN = 90;
  v.tarveEuNsvKevat = 40;
  v.tarveEuP = 12;
  v.tarveK = 30;
  tKirjauksenRajat r = kirjauksenRajat(suunnitelmanTiedot(v));
  EXPECT_EQ(r.tyyppi, 1);
  EXPECT_EQ(r.Nteksti, "90");
  EXPECT_EQ(r.Pteksti, "12");
  EXPECT_EQ(r.Kteksti, "30");
  // A winter cereal's N need has two parts, and the text keeps them apart as "90+40" and does not
  // add them up.
  v.syysvilja = -1;
  r = kirjauksenRajat(suunnitelmanTiedot(v));
  EXPECT_EQ(r.tyyppi, 2);
  EXPECT_EQ(r.Nteksti, "90+40");
  // A value that is neither 0 nor -1 fits neither kind of cereal, so the type is 0 and the N text
  // is empty.
  v.syysvilja = 3;
  r = kirjauksenRajat(suunnitelmanTiedot(v));
  EXPECT_EQ(r.tyyppi, 0);
  EXPECT_EQ(r.Nteksti, "");
  tNurmiSuunnitelma n;
  n.lblEuTarveYhtN = 200;
  n.korjuukerrat = 1;
  r = kirjauksenRajat(suunnitelmanTiedot(n));
  EXPECT_EQ(r.tyyppi, 3);
  EXPECT_EQ(r.Nteksti, "200 ( I,II )");
  r = kirjauksenRajat(suunnitelmanTiedot(tMarjaSuunnitelma()));
  EXPECT_EQ(r.Nteksti, "0 ( I,II,III )");
  EXPECT_EQ(kirjauksenRajat(suunnitelmanTiedot(tMuutSuunnitelma())).tyyppi, 4);
  // Details without a plan behind them show "?" for the need, which keeps an unknown need apart
  // from a need of 0.
  EXPECT_EQ(kirjauksenRajat(tSuunnitelmanTiedot()).Pteksti, "?");
}
