// SPDX-License-Identifier: MIT
// The rules of the manure use dialog without the dialog: the nutrient effect,
// the stock, the amount from a need, the methods, the decree's autumn
// questions, the acceptance in order, the entry and the names of a plan.
#include <gtest/gtest.h>

#include "inputs/ManureUse.h"
#include "plandb/clsColLanta.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// A per-tonne type of bulk density 800 with 3.0 kg/t soluble N.
tLannanLahto tonniLanta(double maara, int levitystapa, const char* nimi = "Naudan kuivikelanta") {
  // Baseline for the effect tests, which change single fields of it afterwards. The utilisation of
  // N is read from the method table, so the method chosen by the caller decides the expected N,
  // while P and K stay fixed.
  tLannanLahto l;
  l.maara = maara;
  l.tonneina = true;
  l.tilavuuspaino = 800;
  l.pitOnKgPerTonni = true;
  l.pitoisuus = {3.0, 1.0, 4.0};
  l.euHyvN = levitystavanArvot(levitystapa).euN;
  l.euHyvP = 85;
  l.hyvK = 100;
  l.nimi = QString::fromUtf8(nimi);
  l.kokonaisN = 5.0;
  // Must agree with pitoisuus[0]: the next-year nitrogen is worked from the gap between total and
  // soluble N, here 5 - 3 = 2 kg/t.
  l.nPit = 3.0;
  return l;
}

}  // namespace

TEST(ManureEffect, PerTonneTypeInTonnesAndInCubicMetresReceivesTheSame) {
  const tLannanVaikutus kevat = laskeLannanVaikutus(tonniLanta(20, 1));
  // 20 t at 800 kg/m3 is 20 / 0.8 = 25 m3. The nutrients then follow as 25 x 0.8 x content x
  // utilisation: N 20 x 3 = 60, K 20 x 4 = 80 and total N 20 x 5 = 100.
  EXPECT_DOUBLE_EQ(kevat.V, 25);
  EXPECT_DOUBLE_EQ(kevat.k, 0.8);
  EXPECT_EQ(kevat.euSaantiN, 60);
  EXPECT_EQ(kevat.euSaantiP, 17);  // 25 x 0.85 x 0.8 x 1.0 = 17
  EXPECT_EQ(kevat.saantiK, 80);
  EXPECT_EQ(kevat.kokonaisN, 100);
  EXPECT_EQ(kevat.seurVuodenN, 10);  // 25 x 0.8 x (5 - 3) / 4
  // Method 3 utilises 75 % of the soluble N, so 60 becomes 45.
  EXPECT_EQ(laskeLannanVaikutus(tonniLanta(20, 3)).euSaantiN, 45);

  // 25 m3 weighs the same 20 t as in the first case, so the nitrogen received must not change with
  // the unit in which the amount is given.
  tLannanLahto m3 = tonniLanta(25, 1);
  m3.tonneina = false;
  m3.jalkivaikutus = true;
  const tLannanVaikutus v = laskeLannanVaikutus(m3);
  EXPECT_EQ(v.euSaantiN, 60);
  EXPECT_DOUBLE_EQ(v.T, 20);
  EXPECT_EQ(v.seurVuodenEuN, 20);
}

// The received nutrients round halves up of the decimal product: 45 m3 of
// 0.7 kg/m3 is 31.5, so 32, though the binary product is 31.499999999999996.
TEST(ManureEffect, HalvesRoundUpAsTheDecimalProduct) {
  // The content is per cubic metre and the amount is in cubic metres, so the bulk density drops
  // out and the product is exactly 45 x 0.7. All three utilisations are set to 100, which also
  // overrides the figure taken from the method, and equal contents put N, P and K on the same
  // half.
  tLannanLahto l = tonniLanta(45, 2);
  l.tonneina = false;
  l.pitOnKgPerTonni = false;
  l.pitoisuus = {0.7, 0.7, 0.7};
  l.euHyvN = l.euHyvP = l.hyvK = 100;
  const tLannanVaikutus v = laskeLannanVaikutus(l);
  EXPECT_EQ(v.euSaantiN, 32);
  EXPECT_EQ(v.euSaantiP, 32);
  EXPECT_EQ(v.saantiK, 32);
}

TEST(ManureEffect, NextYearNitrogenByNameAmountAndTheBox) {
  // The rows pair up around the conditions: 19 t against 20 t for the lower limit of the amount, a
  // ticked against an unticked box at the same amount, and litter manure against slurry by name.
  // ruksi is the tick in the box that allows the after-effect.
  struct Tapaus {
    const char* nimi;
    double tonnit;
    bool ruksi;
    int odotettu;
  } tapaukset[] = {
      {"Sian kuivikelanta", 19, true, 0},  {"Sian kuivikelanta", 20, true, 10},
      {"Sian kuivikelanta", 20, false, 0}, {"kanan kuivikelanta", 25, true, 20},
      {"Naudan lietelanta", 25, true, 0},  {"Naudan kuivikelanta", 30, false, 0},
  };
  for (const Tapaus& t : tapaukset) {
    tLannanLahto l = tonniLanta(t.tonnit, 1, t.nimi);
    l.jalkivaikutus = t.ruksi;
    EXPECT_EQ(laskeLannanVaikutus(l).seurVuodenEuN, t.odotettu) << t.nimi << " " << t.tonnit;
  }
  // Apart from the name, the input equals the one that gives 10 in the first effect test, so the 0
  // comes from the word for urine.
  tLannanLahto virtsa = tonniLanta(20, 1, "Naudan virtsa");
  EXPECT_EQ(laskeLannanVaikutus(virtsa).seurVuodenN, 0);
  tLannanLahto vahan = tonniLanta(20, 1);
  // Unlimited, the formula would give 25 x 0.8 x (2 - 3) / 4 = -5. A negative after-effect must
  // come out as 0.
  vahan.kokonaisN = 2;  // below the soluble N
  EXPECT_EQ(laskeLannanVaikutus(vahan).seurVuodenN, 0);
}

TEST(ManureEffect, TonnesWithoutBulkDensityReceiveNothingAndDivideByNothing) {
  tLannanLahto l = tonniLanta(20, 1);
  l.tilavuuspaino = 0;
  // The box is ticked so that the 0 expected for the next year comes from the missing density and
  // not from an unticked box.
  l.jalkivaikutus = true;
  const tLannanVaikutus v = laskeLannanVaikutus(l);
  EXPECT_TRUE(v.tilavuuspainoNolla);
  EXPECT_EQ(v.V, 0);
  EXPECT_EQ(v.T, 0);
  EXPECT_EQ(v.euSaantiN, 0);
  EXPECT_EQ(v.kokonaisN, 0);
  EXPECT_EQ(v.seurVuodenEuN, 0);

  // The bulk density is left unset here. With an amount in tonnes the volume taken from the stock
  // can't be known, so a question mark is shown. An amount of 0 takes nothing, needs no conversion
  // and leaves the whole 100.
  tVarastonLahto s;
  s.lajiValittu = true;
  s.aloitusvarasto = 100;
  s.tonneina = true;
  s.maara = 20;
  s.pala = 2;
  EXPECT_EQ(jaljellaOlevaVarasto(s).jaljella, " ? ");
  s.maara = 0;
  EXPECT_EQ(jaljellaOlevaVarasto(s).jaljella, "100");
}

TEST(ManureEffect, StillToGiveAndExcess) {
  // Need comes first and the received amount second. The difference lands on one side and the
  // other side is 0, never negative.
  EXPECT_EQ(erotusJaYlitys(80, 60).annettava, 20);
  EXPECT_EQ(erotusJaYlitys(80, 60).ylitys, 0);
  EXPECT_EQ(erotusJaYlitys(60, 80).annettava, 0);
  EXPECT_EQ(erotusJaYlitys(60, 80).ylitys, 20);
}

TEST(ManureStock, RemainingFollowsPlanParcelAndAmount) {
  tVarastonLahto s;
  EXPECT_EQ(jaljellaOlevaVarasto(s).aloitus, "0");  // the "-" type
  EXPECT_EQ(jaljellaOlevaVarasto(s).jaljella, "0");
  s.lajiValittu = true;
  s.aloitusvarasto = 500;
  s.kaytettySuunnitelmassa = 200;
  s.kaytettyLohkolla = 50;
  // Other manure on the parcel is counted per hectare: 10 x 3 ha = 30. The amount being entered
  // takes 25 x 3 = 75.
  s.lannatHehtaarille = 10;
  s.pala = 3;
  s.maara = 20;  // t/ha at 800 kg/m3 = 25 m3/ha
  s.tonneina = true;
  s.tilavuuspaino = 800;
  // 500 - 200 - 30 - 75
  EXPECT_EQ(jaljellaOlevaVarasto(s).jaljella, "195");
  s.korjaustila = true;  // the parcel's stored use is counted out
  // The 50 already stored for this parcel is part of the 200 used in the plan. In correction mode
  // it is given back, 195 + 50 = 245, since the entry being edited would otherwise count twice.
  EXPECT_EQ(jaljellaOlevaVarasto(s).jaljella, "245");
  // 200 t/ha is 250 m3/ha, or 750 m3 for the parcel, far more than what is left. The result is
  // then a word instead of a negative figure, while the starting stock still shows.
  s.maara = 200;
  EXPECT_EQ(jaljellaOlevaVarasto(s).jaljella, "Tyhjä");
  EXPECT_EQ(jaljellaOlevaVarasto(s).aloitus, "500");
}

TEST(ManureAmountFromNeed, Cases) {
  // The checks run in order: a need of zero or less is reported even when no type is chosen, and a
  // missing type comes before a zero divisor. 60 / 3 gives 20 t, or 20 / 0.8 = 25 m3. With the
  // content per cubic metre, 20 m3 x 0.8 = 16 t. 39 / 5 = 7.8 is cut to 7, not rounded.
  struct Tapaus {
    int tarve;
    bool laji;
    int u;
    double c;
    bool tonneina, perTonni;
    double D;
    tMaaraTarpeesta::Viesti viesti;
    const char* maara;
    bool pieni;
  } tapaukset[] = {
      {0, true, 100, 3, true, true, 800, tMaaraTarpeesta::TarveNolla, " 0", false},
      {-5, false, 100, 3, true, true, 800, tMaaraTarpeesta::TarveNolla, " 0", false},
      {60, false, 100, 3, true, true, 800, tMaaraTarpeesta::EiLajia, "", false},
      {60, true, 0, 3, true, true, 800, tMaaraTarpeesta::JakoNollalla, "0", false},
      {60, true, 100, 0, true, true, 800, tMaaraTarpeesta::JakoNollalla, "0", false},
      {60, true, 100, 3, true, true, 800, tMaaraTarpeesta::Laskettu, "20", false},
      {60, true, 100, 3, false, true, 800, tMaaraTarpeesta::Laskettu, "25", false},
      {60, true, 100, 3, true, false, 800, tMaaraTarpeesta::Laskettu, "16", false},
      {39, true, 100, 5, true, true, 800, tMaaraTarpeesta::Laskettu, "7", true},
      // Far above the box's range and 16 bits: left for "Hyväksy" to refuse.
      {300, true, 75, 0.01, true, true, 800, tMaaraTarpeesta::Laskettu, "40000", false},
  };
  for (const Tapaus& t : tapaukset) {
    const tMaaraTarpeesta r =
        laskeMaaraTarpeesta(t.tarve, t.laji, t.u, t.c, t.tonneina, t.perTonni, t.D);
    EXPECT_EQ(r.viesti, t.viesti) << t.tarve << " " << t.c;
    EXPECT_EQ(r.maara, t.maara) << t.tarve << " " << t.c;
    EXPECT_EQ(r.pieni, t.pieni) << t.tarve << " " << t.c;
  }
}

TEST(ManureMethods, UtilisationByNameAndOccasion) {
  // The name of the manure outranks the table: method 3 stands at 75 there, but slurry gets 30. A
  // name without a known word gets 100, not the 75. Capital letters must not matter, as the urine
  // case shows.
  EXPECT_EQ(lannanNHyvaksikaytto(3, "Naudan lietelanta"), 30);
  EXPECT_EQ(levitystavanArvot(3).euN, 75);
  EXPECT_EQ(lannanNHyvaksikaytto(3, "Kanala"), 100);
  EXPECT_EQ(lannanNHyvaksikaytto(1, "NAUDAN VIRTSA"), 60);
  EXPECT_EQ(lannanNHyvaksikaytto(4, "Naudan kuivikelanta"), 70);
  // "lietelanta" wins over "virtsa" in the same name.
  EXPECT_EQ(lannanNHyvaksikaytto(1, "Virtsa ja lietelanta"), 80);
  // Expected occasion for each method number from 0 to 10. -1 stands for autumn, so methods 3 and
  // 4 are the autumn ones. Number 99, outside the table, falls back to occasion 1.
  const int kerrat[] = {1, 1, 1, -1, -1, 1, 2, 3, 1, 2, 3};
  for (int m = 0; m <= 10; ++m) EXPECT_EQ(levitystavanArvot(m).kerta, kerrat[m]) << m;
  EXPECT_EQ(levitystavanArvot(99).kerta, 1);
}

TEST(ManureMethods, MethodKeptAtOpening) {
  using S = Suunnitteluikkuna;
  // In the grass rows the kept methods are those whose occasion in the method table equals
  // pakotettu: 6 and 9 for 2, 10 for 3, 3 and 4 for -1. An equal occasion is not enough, though:
  // method 1 also has occasion 1, yet it is dropped from the grass window and kept in the cereal
  // one.
  struct Tapaus {
    int m;
    S ikkuna;
    int pakotettu;
    bool sailyy;
  } tapaukset[] = {
      {0, S::Vilja, 1, true},    {5, S::Vilja, 0, false},      {2, S::MuutKasvit, 0, true},
      {1, S::Vilja, 1, true},    {1, S::MuutKasvit, 1, false}, {3, S::Vilja, 1, false},
      {5, S::Nurmi, 1, true},    {8, S::Nurmi, 1, true},       {1, S::Nurmi, 1, false},
      {6, S::Nurmi, 2, true},    {9, S::Nurmi, 2, true},       {7, S::Nurmi, 2, false},
      {10, S::Nurmi, 3, true},   {3, S::Marjat, -1, true},     {4, S::Nurmi, -1, true},
      {2, S::Marjat, -1, false}, {2, S::Marjat, 2, false},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(sailytaLevitystapa(t.m, t.ikkuna, t.pakotettu), t.sailyy)
        << t.m << " " << int(t.ikkuna) << " " << t.pakotettu;
}

TEST(ManureMethods, MethodThatDoesNotFitTheWindowOrTheOccasion) {
  // Methods 5 and 9 belong to grass, so the window is at fault here, whatever the occasion.
  EXPECT_TRUE(levitystavanVirhe(5, Suunnitteluikkuna::Vilja, 0)
                  .startsWith("Olet valinnut levityksen nurmelle."));
  EXPECT_TRUE(levitystavanVirhe(9, Suunnitteluikkuna::MuutKasvit, 0)
                  .startsWith("Olet valinnut levityksen nurmelle."));
  // An empty string means that the method fits. Method 0, nothing chosen yet, passes here; the
  // missing choice is caught later by tarkistaHyvaksynta.
  EXPECT_EQ(levitystavanVirhe(5, Suunnitteluikkuna::Nurmi, 1), "");
  EXPECT_EQ(levitystavanVirhe(1, Suunnitteluikkuna::Marjat, 0), "");
  EXPECT_EQ(levitystavanVirhe(0, Suunnitteluikkuna::Nurmi, 2), "");
  EXPECT_EQ(levitystavanVirhe(3, Suunnitteluikkuna::Nurmi, -1), "");
  EXPECT_EQ(levitystavanVirhe(1, Suunnitteluikkuna::Vilja, -1),
            "Olet valinnut eri levityskerran, kuin mitä lomaketta avattaessa ilmoitit. Oikea "
            "levityskerta on syyslevitys.");
  // Unlike the autumn case, the message for occasion 2 ends with a hint about which option to use
  // for berries and vegetables.
  EXPECT_TRUE(levitystavanVirhe(5, Suunnitteluikkuna::Nurmi, 2)
                  .endsWith("on nurmen 2. levitys (käytä tätä jos kasvi on marjat, vihannekset ja "
                            "kesälevitys)."));
}

TEST(ManureAutumnCheck, DecreeQuestionByNameAndAmount) {
  using K = Syyskysymys;
  // The number in an enumerator's name is the limit in t/ha, and the question comes above it: 21
  // asks and 20 does not. Poultry is recognised before litter manure, so "Kanan kuivikelanta" is
  // asked about at 12 t and not first above 30. An unknown name asks at any tested amount above
  // zero.
  struct Tapaus {
    int m;
    double maara;
    bool tonneina;
    double D;
    const char* nimi;
    K kysymys;
  } tapaukset[] = {
      {3, 21, true, 1000, "Naudan lietelanta", K::Naudan20},
      {3, 20, true, 1000, "Naudan lietelanta", K::Ei},
      {4, 16, true, 1000, "Sian lietelanta", K::Sian15},
      {3, 12, true, 700, "Kanan kuivikelanta", K::Siipikarja10},
      {3, 25, false, 1000, "Kuivikelanta", K::Ei},
      {3, 31, false, 1000, "Kuivikelanta", K::Kuivike30},
      {3, 11, true, 0, "Minkin lanta", K::Siipikarja10},
      {3, 1, true, 0, "Oma seos", K::Tuntematon},
      {1, 90, true, 1000, "Naudan lietelanta", K::Ei},  // spring: never
      {3, 0, true, 1000, "Oma seos", K::Ei},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(syyskysymys(t.m, t.maara, t.tonneina, t.D, t.nimi), t.kysymys) << t.nimi << t.maara;
}

TEST(ManureAutumnCheck, AnswersAndTheAutumnTotalQuestion) {
  // The script answers the message boxes and records them. Answers must be queued before the call
  // that opens the box, and clear() starts the next case with an empty record, which the counts
  // further down rely on.
  test::MessageScript s;
  s.then(ui::Yes);
  EXPECT_TRUE(SyysmaaraKorjattava(3, 21, true, 1000, "Naudan lietelanta", 0));
  EXPECT_EQ(s.lastText(), syyskysymyksenTeksti(Syyskysymys::Naudan20));
  EXPECT_EQ(s.shown().back().icon, ui::Icon::Warning);
  s.clear();
  s.then(ui::No);
  // The return value tells whether the amount is to be corrected: Yes to the group question means
  // correct it, No means keep it. For an unknown name the meaning is reversed.
  EXPECT_FALSE(SyysmaaraKorjattava(3, 21, true, 1000, "Naudan lietelanta", 0));
  s.clear();
  // The unknown name: No preselected, and No means correct.
  s.then(ui::No);
  EXPECT_TRUE(SyysmaaraKorjattava(3, 5, true, 1000, "Oma seos", 0));
  // Buttons are counted from 0, so 1 is the second one.
  EXPECT_EQ(s.shown().back().defaultButton, 1);
  EXPECT_TRUE(s.lastText().contains("\r10 tn/ha siipikarjan ja turkiseläinten lantaa\r\r"));
  s.clear();
  // A silent group amount still asks about the autumn total.
  s.then(ui::Yes);
  EXPECT_TRUE(SyysmaaraKorjattava(3, 10, true, 1000, "Naudan lietelanta", 25));
  EXPECT_EQ(s.lastText(),
            "Lohkolle on jo valittu syyslevitykseen  25 t/ha. Suositellaan ettei "
            "lantamääräkokonaismäärä ylitä 10 - 30 t/ha rajaa. Katso ohje. Korjaatko määrää?");
  s.clear();
  // Two answers are needed: 21 t exceeds the limit for cattle slurry, and the 25 t/ha already
  // spread in autumn raises the question about the total. Keeping the amount takes a No to both.
  s.then(ui::No).then(ui::No);
  EXPECT_FALSE(SyysmaaraKorjattava(3, 21, true, 1000, "Naudan lietelanta", 25));
  EXPECT_EQ(s.count(), 2);
  s.clear();
  // Method 2 is not an autumn method, so neither the unknown name nor the 200 t nor the earlier 25
  // t opens a box.
  EXPECT_FALSE(SyysmaaraKorjattava(2, 200, true, 1000, "Oma seos", 25));
  EXPECT_EQ(s.count(), 0);
}

TEST(ManureAcceptance, NeedsExceededText) {
  // The arguments are pairs of received and needed amounts, in the order K, N, P. K has its own
  // heading, while N and P share the one for the environmental support.
  EXPECT_EQ(ylitysteksti(0, 0, 100, 80, 0, 0),
            " Ymp. tuen mukainen tarve ylittyy: \n N  20 kg:lla");
  EXPECT_EQ(ylitysteksti(50, 30, 0, 0, 0, 0), "Ravinteen tarve ylittyy: \n K  20 kg:lla");
  // An excess of 1 kg in all three is passed over in silence.
  EXPECT_EQ(ylitysteksti(31, 30, 81, 80, 11, 10), "");
  EXPECT_EQ(ylitysteksti(0, 0, 0, 0, 15, 10), " Ymp. tuen mukainen tarve ylittyy: \n P  5 kg:lla");
  EXPECT_EQ(ylitysteksti(40, 30, 90, 80, 15, 10),
            "Ravinteen tarve ylittyy: \n K  10 kg:lla\n Ymp. tuen mukainen tarve ylittyy: \n N  10 "
            "kg:lla, P  5 kg:lla");
}

TEST(ManureAcceptance, StepsInOrder) {
  // A state that passes without a box. The rows below change a copy of it, so the box they get can
  // be traced to that change.
  tHyvaksynnanLahto ok;
  ok.lajiValittu = true;
  ok.levitystapa = 1;
  ok.maara = 20;
  ok.kokonaisN = 100;
  ok.euSaantiN = 60;
  struct Tapaus {
    const char* mita;
    std::function<void(tHyvaksynnanLahto&)> muuta;
    // Answers to give, in order. Their number is also the number of boxes expected, so a surplus
    // box fails the row as surely as a missing one.
    std::vector<int> vastaukset;
    Hyvaksynta tulos;
    const char* viimeinen;  // the last text, "" for no box
  } tapaukset[] = {
      {"valid", [](auto&) {}, {}, Hyvaksynta::Hyvaksytty, ""},
      {"above 300",
       [](auto& h) { h.maara = 40000; },
       {ui::Ok},
       Hyvaksynta::Maaraan,
       "Lukuarvon on oltava välillä 0 - 300"},
      {"no type",
       [](auto& h) { h.lajiValittu = false; },
       {ui::Ok},
       Hyvaksynta::Lantalajiin,
       "Valitse lantantalaji."},
      {"no method",
       [](auto& h) { h.levitystapa = 0; },
       {ui::Ok},
       Hyvaksynta::Levitystapaan,
       "Valitse levitystapa."},
      {"zero",
       [](auto& h) { h.maara = 0; },
       {ui::Ok},
       Hyvaksynta::Maaraan,
       "Valitse lannan käyttömäärä."},
      {"no bulk density",
       [](auto& h) { h.tilavuuspainoNolla = true; },
       {ui::Ok},
       Hyvaksynta::Maaraan,
       "Lantalajin tilavuuspaino on 0. Korjaa lantalaji valikosta Karjanlanta."},
      {"170 together, corrected",
       [](auto& h) {
         // 150 + 30 = 180 exceeds 170, although the 30 alone would not, which selects the text
         // about the earlier rounds together.
         h.aiemmatKokonaisN = 150;
         h.kokonaisN = 30;
       },
       {ui::Yes},
       Hyvaksynta::Maaraan,
       "Antamasi lantamäärä ja edelliset lannanlevityskerrat ylittävät nitraattiasetuksen "
       "rajan\n170 kg kokonaistyppeä/ha, korjaatko?"},
      {"170 alone, kept",
       [](auto& h) { h.kokonaisN = 180; },
       {ui::No},
       Hyvaksynta::Hyvaksytty,
       "Antamasi lantamäärä ylittää nitraattiasetuksen rajan 170 kg kokonaistyppeä/ha, "
       "korjaatko?"},
      {"next-year N above 1.3 S, refused",
       [](auto& h) {
         // 1.3 x 10 = 13, so 20 is too much. It stays below the 60 received, so the other
         // next-year condition is not the cause.
         h.seurVuodenEuN = 20;
         h.seurVuodenN = 10;
       },
       {ui::No},
       Hyvaksynta::Maaraan,
       nullptr},
      {"next-year N above received, accepted",
       [](auto& h) {
         // 1.3 x 40 = 52 leaves room for 20, so the question comes from exceeding the 10 received
         // this year. Here Yes accepts the figure, unlike in the 170 kg question, where Yes goes
         // back to correct it.
         h.seurVuodenEuN = 20;
         h.seurVuodenN = 40;
         h.euSaantiN = 10;
       },
       {ui::Yes},
       Hyvaksynta::Hyvaksytty,
       nullptr},
      {"needs exceeded, cancel",
       [](auto& h) { h.ylitys = "x"; },
       {ui::Cancel},
       Hyvaksynta::Maaraan,
       "x"},
      {"61 not right",
       [](auto& h) { h.maara = 61; },
       {ui::No},
       Hyvaksynta::Maaraan,
       "Onko lannan käyttömäärä oikein?"},
      {"60 silent", [](auto& h) { h.maara = 60; }, {}, Hyvaksynta::Hyvaksytty, ""},
  };
  for (const Tapaus& t : tapaukset) {
    test::MessageScript s;
    for (int v : t.vastaukset) s.then(v);
    tHyvaksynnanLahto h = ok;
    t.muuta(h);
    EXPECT_EQ(tarkistaHyvaksynta(h), t.tulos) << t.mita;
    EXPECT_EQ(s.count(), int(t.vastaukset.size())) << t.mita;
    // A null text marks the rows with the long next-year question, for which the closing words are
    // enough to recognise the box.
    if (t.viimeinen) {
      EXPECT_EQ(s.lastText(), QString::fromUtf8(t.viimeinen)) << t.mita;
    } else {
      EXPECT_TRUE(s.lastText().endsWith("vastaa \"Kyllä\".")) << t.mita;
    }
  }
}

TEST(ManureEntry, BuiltFromTheDialogsFigures) {
  tLannanKentat k;
  k.keyLantalaji = 12;
  k.levitystapa = 3;
  // Longer than the record's field, which keeps 20 characters: the stored name ends after the "e"
  // that follows the comma.
  k.lantanimi = "Naudan lietelanta, erittäin pitkä";
  k.maara = 25;
  k.pitoisuus = {2.5, 0.5, 3.25};
  k.hyvKayttoN = 30;
  k.hyvKayttoP = 85;
  k.hyvKayttoK = 100;
  k.saantiK = 81;
  k.euSaantiN = 47;
  k.euSaantiP = 11;
  k.seurVuodenEuN = 12;
  k.tilavuuspaino = 1000;
  k.tonneina = false;
  k.kokonaisN = 100;
  const clsLanta l = muodostaLanta(k);
  // Derived from method 3, an autumn method, and not given among the dialog's figures.
  EXPECT_EQ(l.milleLevityskerralle, -1);
  EXPECT_EQ(l.keyLantalaji, 12);
  EXPECT_EQ(l.lantanimi.str(), "Naudan lietelanta, e");
  EXPECT_EQ(l.maara, 25);
  EXPECT_FLOAT_EQ(l.pitoisuusK, 3.25f);
  EXPECT_EQ(l.hyvKayttoN, 30);
  EXPECT_EQ(l.saantiEuN, 47);
  // The dialog has one figure each for N and P, the one by the environmental support, and it is
  // stored as the plain received amount too.
  EXPECT_FLOAT_EQ(l.saantiN, 47);
  EXPECT_FLOAT_EQ(l.saantiP, 11);
  EXPECT_FLOAT_EQ(l.saantiK, 81);
  // The next year's nitrogen is stored with its sign reversed, as it lowers the later need. Code
  // that reads these two fields must expect a negative number.
  EXPECT_EQ(l.seurVuodenEuN, -12);
  EXPECT_EQ(l.seurVuodenN, -12);
  EXPECT_EQ(l.tilPaino, 1000);
  // 0 means cubic metres and -1 tonnes, the numeric form of false and true used in the records.
  EXPECT_EQ(l.maaranIlmoitustapa, 0);
  EXPECT_EQ(l.keyLanta, 0);
  k.tonneina = true;
  EXPECT_EQ(muodostaLanta(k).maaranIlmoitustapa, -1);
}

TEST(ManureEntry, NamesOfAPlanWithThreeEntries) {
  clsColLanta lannat;
  clsLanta a;
  a.lantanimi = QStringLiteral("Naudan kuivikelanta");
  a.maara = 30;
  // Makes the unit in the text t/ha. The second entry leaves the field at its default and gets
  // m3/ha.
  a.maaranIlmoitustapa = -1;
  a.levitystapa = 3;
  clsLanta b;
  b.lantanimi = QStringLiteral("Sian lietelanta");
  b.maara = 20;
  b.levitystapa = 1;
  lannat.LisaaLanta(a);
  lannat.LisaaLanta(b);
  QString nimet, lappu;
  MuodostaLantanimet(lannat, nimet, lappu);
  EXPECT_EQ(nimet, "Naudan kuivikelanta 30 t/ha (syys). Sian lietelanta 20 m3/ha");
  EXPECT_EQ(lappu, "");
  // The line of names has room for two entries. From the third on they go to the note, and
  // "+muistilappu" at the end of the line points there.
  lannat.LisaaLanta(b);
  // The names are emptied before the second call so that nothing from the first can be left in the
  // text.
  nimet.clear();
  MuodostaLantanimet(lannat, nimet, lappu);
  EXPECT_EQ(nimet, "Naudan kuivikelanta 30 t/ha (syys). Sian lietelanta 20 m3/ha+muistilappu");
  EXPECT_EQ(lappu, QString("Sian lietelanta 20 m3/ha\r\n") + QChar(187));
}

TEST(ManureOccasions, OptionsByLargestWindowAndEstablishment) {
  // The last option has two uses. With two windows and establishment allowed it reads
  // "Perustaminen", but a third window takes the place over as "3. sadolle", even though
  // establishment is still allowed.
  auto k = levityskerrat(2, Suunnitteluikkuna::Nurmi, true);
  EXPECT_TRUE(k[0].kaytossa && k[1].kaytossa && k[2].kaytossa && k[3].kaytossa);
  EXPECT_EQ(k[3].teksti, "Perustaminen");
  EXPECT_EQ(k[2].teksti, "2. sadolle");
  k = levityskerrat(3, Suunnitteluikkuna::Nurmi, true);
  EXPECT_EQ(k[3].teksti, "3. sadolle");
  // A single window leaves the first two options, and the rest are disabled.
  k = levityskerrat(1, Suunnitteluikkuna::Vilja, false);
  EXPECT_TRUE(k[1].kaytossa);
  EXPECT_FALSE(k[2].kaytossa);
  EXPECT_FALSE(k[3].kaytossa);
  k = levityskerrat(3, Suunnitteluikkuna::Marjat, false);
  EXPECT_EQ(k[0].teksti, "Syyslevitys");
  EXPECT_EQ(k[1].teksti, "Keväällä");
  EXPECT_EQ(k[2].teksti, "Kesällä");
  EXPECT_EQ(k[3].teksti, "3. levitykseen");
  // Option 0 is autumn and becomes -1, the same number that levitystavanArvot gives the autumn
  // methods. Option 3 keeps its number.
  EXPECT_EQ(levityskertaValinnasta(0), -1);
  EXPECT_EQ(levityskertaValinnasta(3), 3);
}
