// SPDX-License-Identifier: MIT
// The manure-type editor's rules and the manure production estimate.
#include <gtest/gtest.h>

#include "inputs/ManureProduction.h"
#include "inputs/ManureTypes.h"

using namespace ralvo;

TEST(ManureTypeRules, BulkDensityFromDryMatter) {
  const struct {
    double kuivaAine;
    int paino;
  } tapaukset[] = {{20, 850}, {8, 1000}, {15.4, 1000}, {16, 970},
                   {34, 430}, {35, 400}, {40, 400},    {0.5, 1000}};
  for (const auto& t : tapaukset)
    EXPECT_EQ(tilavuuspainoKuivaAineesta(t.kuivaAine), t.paino) << t.kuivaAine;

  QString paino;
  EXPECT_TRUE(tarkistaKuivaAine(QStringLiteral("20"), paino).hyvaksytty);
  EXPECT_EQ(paino, "850");
  for (const char* huono : {"0,4", "45,5", "", "x"}) {
    // The out parameter gets a marker first, because a refusal must leave the density already
    // shown untouched.
    paino = QStringLiteral("ennallaan");
    const tKentanTarkistus t = tarkistaKuivaAine(QString::fromUtf8(huono), paino);
    EXPECT_FALSE(t.hyvaksytty) << huono;
    EXPECT_TRUE(t.piippaa);
    EXPECT_EQ(t.viesti, "Kuiva-aineprosentin on oltava välillä  0,5- 45 %");
    EXPECT_EQ(paino, "ennallaan");
  }
}

TEST(ManureTypeRules, BulkDensityCheck) {
  EXPECT_TRUE(tarkistaTilavuuspaino(QStringLiteral("300")).hyvaksytty);
  EXPECT_TRUE(tarkistaTilavuuspaino(QStringLiteral("1200")).hyvaksytty);
  // Two kinds of refusal are kept apart: a number out of range gets a message and no beep, an
  // empty box a beep and no message.
  const tKentanTarkistus ei = tarkistaTilavuuspaino(QStringLiteral("1201"));
  EXPECT_FALSE(ei.hyvaksytty);
  EXPECT_FALSE(ei.piippaa);
  EXPECT_EQ(ei.viesti, "Lannan tilavuuspainon on oltava välillä 300 - 1200 t/m3.");
  const tKentanTarkistus tyhja = tarkistaTilavuuspaino(QString());
  EXPECT_FALSE(tyhja.hyvaksytty);
  EXPECT_TRUE(tyhja.piippaa);
  EXPECT_TRUE(tyhja.viesti.isEmpty());
}

TEST(ManureTypeRules, ContentChecks) {
  const QString tonni =
      QStringLiteral("Lannan ravinnepitoisuuden on oltava välillä >0 ja <30 kg/t.");
  const QString kuutio = QStringLiteral("Lannan ravinnepitoisuuden on oltava  >0  ja <25 kg/m3.");
  // kentta is the index in arvot of the box under check, and kgTonnia chooses the limit and its
  // message. The limits themselves pass, 30 per tonne and 25 per cubic metre, whereas 0 is
  // refused.
  const struct {
    int kentta;
    std::array<const char*, 4> arvot;
    bool kgTonnia;
    bool hyvaksytty;
    QString viesti;
  } tapaukset[] = {
      {1, {"", "30", "", ""}, true, true, {}},
      {1, {"", "30,5", "", ""}, true, false, tonni},
      {2, {"", "", "25", ""}, false, true, {}},
      {2, {"", "", "26", ""}, false, false, kuutio},
      {1, {"", "0", "", ""}, false, false, kuutio},
      {1, {"", "", "", ""}, false, true, {}},  // an empty box passes
  };
  for (const auto& t : tapaukset) {
    std::array<QString, 4> arvot;
    for (size_t i = 0; i < 4; ++i) arvot[i] = QString::fromUtf8(t.arvot[i]);
    const tKentanTarkistus r = tarkistaPitoisuus(t.kentta, arvot, t.kgTonnia);
    EXPECT_EQ(r.hyvaksytty, t.hyvaksytty) << t.arvot[size_t(t.kentta)];
    EXPECT_EQ(r.viesti, t.viesti) << t.arvot[size_t(t.kentta)];
  }
  // Total N below the soluble N: the soluble N is emptied, the total N gets the focus.
  const tKentanTarkistus n = tarkistaPitoisuus(3, {"3,0", "", "", "2.0"}, false);
  // Box 0 holds the soluble N (3.0) and box 3 the total N (2.0). One is written with a comma and
  // the other with a point, so both separators must be read before the two can be compared.
  EXPECT_FALSE(n.hyvaksytty);
  EXPECT_TRUE(n.tyhjennaLiukoinenN);
  EXPECT_TRUE(n.kohdistaKokonaisN);
  EXPECT_TRUE(
      n.viesti.startsWith("Lannan kokonaistyppi ei voi olla pienempi kuin liukoinen typpi."));
  EXPECT_TRUE(tarkistaPitoisuus(3, {"2", "", "", "2"}, false).hyvaksytty);
  const tKentanTarkistus kirjain = tarkistaPitoisuus(0, {"a", "", "", ""}, false);
  EXPECT_TRUE(kirjain.piippaa);
  EXPECT_TRUE(kirjain.viesti.isEmpty());
}

TEST(ManureTypeRules, AcceptanceDeletionAndTableValues) {
  tLantalajinKentat k{
      QStringLiteral("Oma liete"), {"2", "0,5", "3", "3,5"}, "1000", "7", "85", true};
  EXPECT_TRUE(kaikkiKentatHyvaksyttavia(k));
  // Each lambda breaks one field of a fresh copy of the valid k, so a failure points to that
  // field. Acceptance is stricter than the check of a single box: an empty content passes
  // tarkistaPitoisuus but is refused here.
  for (auto muuta : std::initializer_list<void (*)(tLantalajinKentat&)>{
           [](tLantalajinKentat& x) { x.nimi = QStringLiteral("  "); },
           [](tLantalajinKentat& x) { x.pitoisuudet[2] = QStringLiteral("0"); },
           [](tLantalajinKentat& x) { x.pitoisuudet[1].clear(); },
           [](tLantalajinKentat& x) { x.kuivaAine = QStringLiteral("x"); },
           [](tLantalajinKentat& x) { x.PnHyvaksikaytto = QStringLiteral("0"); },
           [](tLantalajinKentat& x) { x.yksikkoValittu = false; }}) {
    tLantalajinKentat huono = k;
    muuta(huono);
    EXPECT_FALSE(kaikkiKentatHyvaksyttavia(huono));
  }

  // An empty string means that deletion is allowed. Key 100 still counts as an original type and
  // 101 does not, but even 101 is kept when it is the last one in the list.
  EXPECT_EQ(lantalajinPoistonEste(101, 1), "Viimeistä lantalajia ei voi poistaa.");
  EXPECT_EQ(lantalajinPoistonEste(100, 5), "Listan alkuperäisiä lantanimiä ei voi poistaa.");
  EXPECT_EQ(lantalajinPoistonEste(101, 5), "");

  EXPECT_EQ(taulukkoarvonTeksti(0), "?");
  EXPECT_EQ(taulukkoarvonTeksti(1.9), "1,9");
  EXPECT_EQ(hyvaksikaytonKysymys(),
            "Ymp. tuen mukainen P:n hyväksikäyttö on  85%, turkiseläinten lannalla 40%. \n\n"
            "Onko antamasi luku oikein?");
}

TEST(ManureProduction, RowsSeasonAndCaption) {
  const auto& t = lantataulukko();
  // 720 for 30 animals over 12 months is 24 per animal, and the season scales it: 24 x 30 x 8 / 12
  // = 480.
  EXPECT_EQ(rivinLantamaara(12, 30, t[0].m3[0]), 720);  // dairy cows, slurry
  EXPECT_EQ(rivinLantamaara(8, 30, t[0].m3[0]), 480);
  EXPECT_EQ(rivinLantamaara(12, 100, t[3].m3[1]), 830);  // sows, solid + urine
  EXPECT_EQ(t[7].m3[0], 0);                              // broilers give no slurry
  EXPECT_EQ(rivinLantamaara(12, 1000, t[7].m3[0]), 0);
  EXPECT_EQ(rivinLantamaara(12, 10, t[6].m3[1]), 1);  // 0.5 rounds up

  EXPECT_EQ(sisaruokintakausi(QStringLiteral("12")), 12.0);
  EXPECT_EQ(sisaruokintakausi(QStringLiteral("7,5")), 7.5);
  // A season above twelve months is refused, and the caption is then left empty.
  EXPECT_FALSE(sisaruokintakausi(QStringLiteral("13")));
  EXPECT_EQ(lantamaaranSelite(QStringLiteral("8")),
            "Eläinten tuottama lantamäärä (m3) 8 kuukaudessa: ");
  EXPECT_EQ(lantamaaranSelite(QStringLiteral("13")), "");
}
