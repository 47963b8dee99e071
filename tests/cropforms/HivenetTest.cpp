// SPDX-License-Identifier: MIT
// The trace-element dialog without its widgets: need less what the
// fertilizers give, the amount proposal and its cap, "Hae kaikki" and its
// problem lines, the sample change and the checks of "Hyväksy".
#include <gtest/gtest.h>

#include "cropforms/companions/Hivenet.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// raja is the kilogram cap a proposal may not pass, and n the product's nitrogen percentage, left
// at 0 for products that should add nothing to the nitrogen total.
tHivenlannoite tuote(const char* nimi, float pitoisuus, std::int16_t raja, double n = 0) {
  tHivenlannoite t;
  t.nimi = QString::fromUtf8(nimi);
  t.Pitoisuus = pitoisuus;
  t.varoitusrajaKg = raja;
  t.dNpitoisuus = n;
  return t;
}

// One product per element but two on copper and none on magnesium.
HivenLuettelo luettelo() {
  // Index 0 of each element is the "-" entry that stands for no product, so real products start at
  // index 1 and the tests change them as l[element][1]. Magnesium keeps "-" alone, which is what
  // brings up the line about a missing product.
  HivenLuettelo l;
  for (auto& a : l) a.push_back(tuote("-", 0, 0));
  l[kBoori].push_back(tuote("Boori 11", 11, 20));
  l[kKupari].push_back(tuote("Kupari A", 25, 40));
  l[kKupari].push_back(tuote("Kupari B", 14, 10));
  l[kSinkki].push_back(tuote("Sinkki", 35, 40, 10));
  l[kMangaani].push_back(tuote("Mangaani", 32, 30));
  return l;
}

// In tab order: boron, copper, zinc, manganese, magnesium. Zinc alone is "Tyydyttävä", so a mix-up
// with manganese would show.
const HivenLeimat kLeimat{"Huononlainen", "Välttävä", "Tyydyttävä", "Välttävä", "Välttävä"};

}  // namespace

TEST(Hivenet, CatalogueOfTheCommonDatabase) {
  test::TempProgramFolder kansio;
  const HivenLuettelo l = lueHivenlannoitteet(kansio.file("yhtr9.db"));
  // The count includes the "-" entry, so boron has two real products.
  EXPECT_EQ(l[kBoori].size(), 3u);
  EXPECT_EQ(l[kBoori][0].nimi, "-");
  EXPECT_EQ(l[kBoori][1].nimi, "Natriumboraatti");
  EXPECT_FLOAT_EQ(l[kBoori][1].Pitoisuus, 11);
  EXPECT_EQ(l[kMagnesium].size(), 5u);
  EXPECT_EQ(l[kMagnesium][4].nimi, "Kaliummagnesiumsulfaatti");

  test::MessageScript script;
  script.acceptAll();
  const HivenLuettelo puuttuu = lueHivenlannoitteet(kansio.file("eiole.db"));
  EXPECT_EQ(script.count(), 1);  // the disk-error box
  // A failed read still leaves one entry per element, so the "-" at index 0 can be relied on even
  // without a database.
  for (const auto& a : puuttuu) EXPECT_EQ(a.size(), 1u);
}

TEST(Hivenet, OpeningClearsEveryTab) {
  HivenValinta h(luettelo());
  h.avaa(1, {.B = 0.3, .Cu = 1, .Mn = 2, .Zn = 3, .Mg = 4}, kLeimat);
  // These stand in tab order, zinc before manganese, while the amounts are given with manganese
  // before zinc. Hence Zn = 3 is expected at index 2 and Mn = 2 at index 3.
  const char* annettu[] = {"0,30", "1,00", "3,00", "2,00", "4,00"};
  for (int i = 0; i < kHivenia; ++i) {
    const HivenValilehti& v = h.valilehti(i);
    EXPECT_EQ(v.kasviryhma, 0);
    EXPECT_EQ(v.tarve, "0");
    EXPECT_EQ(v.jaannos, "0");
    EXPECT_EQ(v.lannoiteTeksti, "-");
    EXPECT_EQ(v.maara, "0");
    EXPECT_EQ(v.vahennys, annettu[i]) << i;  // amounts B Cu Mn Zn Mg reach their own tabs
  }
  EXPECT_EQ(h.valilehti(kSinkki).leima, "Tyydyttävä");
}

TEST(Hivenet, NeedLessGivenAndTheProposal) {
  // What is left is the need less the amount given, and the product amount is that times 100 / 11
  // for the 11 % boron product, taken to tens and then capped. In the third row 0.50 - 0.10 leaves
  // 0.40 kg, or 3.6 kg of product, which becomes 0: the state reads "Ei tarvetta" although jaannos
  // is not zero.
  struct {
    double annettu;
    int ryhma;
    QString tarve, jaannos, maara, tila;
  } tapaukset[] = {
      // group 1 "Huononlainen": 0.80 kg B; 0.50 left gives 4.55 kg -> 10
      {0.30, 1, "0,80", "0,50", "10", "Suunniteltu"},
      {0.80, 1, "0,80", "0", "0", "Ei tarvetta"},
      // 0.20 left gives 1.8 kg -> 0
      {0.10, 2, "0,50", "0,40", "0", "Ei tarvetta"},
      // group 9 (vegetables) "Huononlainen" 1.80: 13.6 kg -> 10
      {0.30, 9, "1,80", "1,50", "10", "Suunniteltu"},
      // group 13: 3.4; 30 kg capped at 20
      {0, 13, "3,40", "3,40", "20", "Suunniteltu"},
  };
  for (const auto& t : tapaukset) {
    test::MessageScript script;
    script.acceptAll();
    // A new dialog for each row, so no group or amount carries over from the row before.
    HivenValinta h(luettelo());
    h.avaa(1, {.B = t.annettu}, kLeimat);
    h.kasviryhmaValittu(kBoori, t.ryhma);
    const HivenValilehti& v = h.valilehti(kBoori);
    EXPECT_EQ(v.tarve, t.tarve) << t.ryhma;
    EXPECT_EQ(v.jaannos, t.jaannos) << t.ryhma;
    EXPECT_EQ(v.maara, t.maara) << t.ryhma;
    EXPECT_EQ(v.tila, t.tila) << t.ryhma;
  }
}

TEST(Hivenet, MainNutrientsRoundTheDecimalProduct) {
  // 4.1 % of 500 kg is 20.5 and rounds to 21; the double product was
  // 20.499999999999996 and gave 20.
  struct {
    double n;
    const char* maara;
    const char* odotettu;
  } tapaukset[] = {{4.1, "500", "21"}, {1.4, "250", "4"}, {0.7, "500", "4"}, {10, "20", "2"}};
  // 1.4 % of 250 kg and 0.7 % of 500 kg are both 3.5 and give 4. The 20.5 that must give 21 also
  // rules out rounding halves to the even number, which 3.5 alone would not.
  for (const auto& c : tapaukset) {
    HivenLuettelo l = luettelo();
    l[kSinkki][1].dNpitoisuus = c.n;
    test::MessageScript script;
    script.acceptAll();
    HivenValinta h(l);
    h.avaa(1, {}, kLeimat);
    // The group comes first because choosing it also picks zinc's only product; the nitrogen of
    // the typed amount is then counted from that product's percentage.
    h.kasviryhmaValittu(kSinkki, 1);
    h.maaraMuuttui(kSinkki, QString::fromUtf8(c.maara));
    EXPECT_EQ(h.valilehti(kSinkki).n, QString::fromUtf8(c.odotettu)) << c.n;
  }
}

TEST(Hivenet, FactorsOfBerriesAndVegetables) {
  test::MessageScript script;
  script.acceptAll();
  HivenValinta h(luettelo());
  h.avaa(0, {}, kLeimat);
  h.kasviryhmaValittu(kBoori, 4);  // strawberry "Huononlainen" 0.8, halved
  EXPECT_EQ(h.valilehti(kBoori).tarve, "0,40");
  // Establishing lifts the halving, and the tab is recalculated at once without choosing the group
  // again.
  h.marjoillaPerustaminen(kBoori, true);
  EXPECT_EQ(h.valilehti(kBoori).tarve, "0,80");
  h.kasviryhmaValittu(kBoori, 13);  // 3.4
  // Placement takes a third of a vegetable's need: 3.4 / 3 = 1.13.
  h.vihannesSijoittaen(true);
  EXPECT_EQ(h.valilehti(kBoori).tarve, "1,13");
  // Establishing was set for the boron tab only, so copper is still halved, and the placement
  // still in force does not cut this group to a third.
  h.kasviryhmaValittu(kKupari, 3);  // "Välttävä" 2, halved
  EXPECT_EQ(h.valilehti(kKupari).tarve, "1,00");
  EXPECT_EQ(h.valilehti(kKupari).ohje, "Vihannes, marja, VUOTUISLANNOITUS");
}

TEST(Hivenet, MessagesOfAChosenGroup) {
  {
    test::MessageScript script;
    script.acceptAll();
    HivenValinta h(luettelo());
    h.avaa(1, {}, {"-", "", "", "", ""});
    h.kasviryhmaValittu(kBoori, 3);
    EXPECT_EQ(script.texts(), QStringList{"Viljavuusleimaa ei ole, tarvetta ei voida laskea."});
    // The refused choice falls back to group 0, so the tab does not show a group without a
    // calculated need.
    EXPECT_EQ(h.valilehti(kBoori).kasviryhma, 0);
    EXPECT_EQ(h.valilehti(kBoori).tila, "");
  }
  {
    test::MessageScript script;
    script.acceptAll();
    HivenValinta h(luettelo());
    h.avaa(1, {}, kLeimat);
    h.kasviryhmaValittu(kKupari, 2);  // two products: the user picks
    EXPECT_EQ(script.lastText(),
              "Valikoimassa on useampia lannoitteita. Valitse haluamasi lannoite listasta.");
    EXPECT_EQ(h.valilehti(kKupari).lannoiteTeksti, "-");
    h.lannoiteValittu(kKupari, 2);  // 4 kg x 100 / 14 = 28.6 -> 30, capped at 10
    EXPECT_EQ(h.valilehti(kKupari).maara, "10");
  }
  {
    test::MessageScript script;
    // The answer has to be queued before the group is chosen, since the question is asked inside
    // that call.
    script.then(ui::No);
    HivenValinta h(luettelo());
    h.avaa(1, {}, kLeimat);
    h.kasviryhmaValittu(kMagnesium, 1);
    EXPECT_EQ(script.texts(), QStringList{"Mg-lannoitus tapahtuu parhaiten kalkituksen "
                                          "yhteydessä. Haetaanko erillinen Mg-lannos?"});
    EXPECT_EQ(h.valilehti(kMagnesium).kasviryhma, 0);
  }
}

TEST(Hivenet, HaeKaikkiListsTheProblems) {
  // Both "-" and an empty class count as no class. An element with a class but no recognisable
  // group, as with crop 0, goes to the next line instead, and lines without elements are left out.
  struct {
    int kasvi;
    HivenLeimat leimat;
    QString viesti;
  } tapaukset[] = {
      {1, kLeimat,
       "Ongelmat:\nOhjelma ei tunnista oikeaa kasviryhmää: sinkki.\nKäyttäjä voi valita myös "
       "muun lannoitteen: kupari.\nValikoimassa ei ole lannoitetta: magnesium.\n\nSuunnittele "
       "erikseen käsin."},
      {0,
       {"-", "Hyvä", "", "Hyvä", ""},
       "Ongelmat:\nViljavuusleimaa ei ole: boori, sinkki, magnesium.\nOhjelma ei tunnista oikeaa "
       "kasviryhmää: kupari, mangaani.\n\nSuunnittele erikseen käsin."},
  };
  for (const auto& t : tapaukset) {
    test::MessageScript script;
    script.acceptAll();  // Yes to the magnesium question
    HivenValinta h(luettelo());
    h.avaa(t.kasvi, {}, t.leimat);
    h.haeKaikki();
    EXPECT_EQ(script.lastText(), t.viesti) << t.kasvi;
  }
  test::MessageScript script;
  script.acceptAll();
  HivenValinta h(luettelo());
  h.avaa(1, {}, kLeimat);
  h.haeKaikki();
  EXPECT_EQ(h.valilehti(kSinkki).tila, "?");
  EXPECT_EQ(h.valilehti(kSinkki).kasviryhma, 0);
  // Unlike a group chosen by hand, which leaves "-" when there are several products, the joint
  // search takes the first one and only mentions the choice among the problems.
  EXPECT_EQ(h.valilehti(kKupari).lannoiteTeksti, "Kupari A");
  EXPECT_EQ(h.valilehti(kBoori).kasviryhma, 3);  // "Huononlainen" 0.2 -> 1.8 kg -> 0
  EXPECT_EQ(h.valilehti(kBoori).tila, "Ei tarvetta");
}

TEST(Hivenet, MagnesiumNoStaysAtNoGroupDuringHaeKaikki) {
  test::MessageScript script;
  // The No is used up by the magnesium question, the first box shown; later boxes, such as the
  // problem list, are accepted.
  script.then(ui::No);
  script.acceptAll();
  HivenValinta h(luettelo());
  h.avaa(1, {}, {"", "", "", "", "Välttävä"});
  h.haeKaikki();
  EXPECT_EQ(
      script.texts().first(),
      "Mg-lannoitus tapahtuu parhaiten kalkituksen yhteydessä. Haetaanko erillinen Mg-lannos?");
  EXPECT_EQ(h.valilehti(kMagnesium).kasviryhma, 0);
  EXPECT_EQ(h.valilehti(kMagnesium).tila, "");
}

TEST(Hivenet, SampleChange) {
  // Each press moves to the next sample that has a class, skipping "-" and empty ones and wrapping
  // at the end: 1, 3, 1 in the first row. A lone sample is shown with its own number, counted with
  // the skipped ones, and a message. With none, the class from opening stays.
  struct {
    QStringList luokat;
    QStringList viestit;
    QStringList leimat;  // the class after each press
    QStringList numerot;
  } tapaukset[] = {
      {{"Hyvä", "-", "Huono"},
       {},
       {"Hyvä", "Huono", "Hyvä"},
       {"Näyte nro. 1", "Näyte nro. 3", "Näyte nro. 1"}},
      {{"-", "Huono"},
       {"Valitusta ravinteesta on vain yksi näyte.", "Valitusta ravinteesta on vain yksi näyte."},
       {"Huono", "Huono"},
       {"Näyte nro. 2", "Näyte nro. 2"}},
      {{"-", ""},
       {"Tällä ravinteesta ei ole näytettä.", "Tällä ravinteesta ei ole näytettä."},
       {"Tyydyttävä", "Tyydyttävä"},
       {"", ""}},
  };
  for (const auto& t : tapaukset) {
    test::MessageScript script;
    script.acceptAll();
    HivenValinta h(luettelo());
    h.avaa(1, {}, {"Tyydyttävä", "", "", "", ""});
    for (int i = 0; i < t.leimat.size(); ++i) {
      h.vaihdaNayte(kBoori, t.luokat);
      EXPECT_EQ(h.valilehti(kBoori).leima, t.leimat[i]) << i;
      EXPECT_EQ(h.valilehti(kBoori).nayteNro, t.numerot[i]) << i;
      // The amount is emptied even when no other sample was found, unlike the "0" set on opening.
      EXPECT_EQ(h.valilehti(kBoori).maara, "");
    }
    EXPECT_EQ(script.texts(), t.viestit);
  }
  // no sample: the icon of no class, the class stays
  test::MessageScript script;
  script.acceptAll();
  HivenValinta h(luettelo());
  h.avaa(1, {}, {"Tyydyttävä", "", "", "", ""});
  h.vaihdaNayte(kBoori, {});
  EXPECT_EQ(h.valilehti(kBoori).kuvake, "-");
}

TEST(Hivenet, OkChecksTheAmounts) {
  const QString oma = QStringLiteral(
      "Liiallinen lannoitus alentaa satoja.\nB-lannoite on käyttäjän antama. Määrä on "
      "epäilyttävän korkea. Onko määrä oikein?");
  struct {
    int tab;
    bool luettelosta;
    QString maara;
    bool kysytaan;
  } tapaukset[] = {
      {kBoori, false, "250", true},                                     // own product above 200
      {kSinkki, false, "250", false},                                   // zinc's limit is 330
      {kBoori, false, "200", false},  {kMangaani, true, "105", false},  // recommended 100
      {kMangaani, true, "106", true},
  };
  for (const auto& t : tapaukset) {
    test::MessageScript script;
    script.acceptAll();
    HivenLuettelo l = luettelo();
    // The limit is raised from 30 and the content lowered to 5 % so that the proposal reaches 100
    // kg uncapped, a round base for the 105 and 106 kg rows.
    l[kMangaani][1].varoitusrajaKg = 200;
    l[kMangaani][1].Pitoisuus = 5;
    HivenValinta h(l);
    h.avaa(1, {}, {"Huono", "", "Huono", "Hyvä", ""});
    if (t.luettelosta) {
      h.kasviryhmaValittu(kMangaani, 8);  // "Hyvä" 5 kg at 5 % -> 100 kg
      EXPECT_EQ(h.valilehti(kMangaani).maara, "100");
    } else {
      // A typed name has no recommended amount, so the check uses the element's own limit, which
      // still accepts exactly 200 kg of boron.
      h.lannoiteKirjoitettu(t.tab, QStringLiteral("Oma tuote"));
    }
    h.maaraMuuttui(t.tab, t.maara);
    // Boxes from the setup are dropped here and general acceptance is turned off, so the count
    // below covers the check alone and the queued No is its only answer.
    script.clear();
    script.acceptAll(false);
    if (t.kysytaan) script.then(ui::No);
    EXPECT_EQ(h.TarkistaHivenmaarat(), !t.kysytaan) << t.tab << " " << t.maara.toStdString();
    EXPECT_EQ(script.count(), t.kysytaan ? 1 : 0);
    if (t.kysytaan) {
      // After a No the dialog is to show the tab whose amount was doubted.
      EXPECT_EQ(h.naytettava(), t.tab);
    }
    if (t.kysytaan && t.tab == kBoori) {
      EXPECT_EQ(script.lastText(), oma);
    }
  }
}

TEST(Hivenet, ProductWithoutContentIsCheckedAsTheUsersOwn) {
  HivenLuettelo l = luettelo();
  // Without a content no amount can be worked out from the need, so the proposal is 0 and the
  // check falls back on the limit for the user's own products.
  l[kBoori][1].Pitoisuus = 0;
  test::MessageScript script;
  script.acceptAll();
  HivenValinta h(l);
  h.avaa(1, {}, kLeimat);
  h.kasviryhmaValittu(kBoori, 9);
  EXPECT_EQ(h.valilehti(kBoori).maara, "0");
  h.maaraMuuttui(kBoori, QStringLiteral("50"));
  script.clear();
  EXPECT_TRUE(h.TarkistaHivenmaarat());
  h.maaraMuuttui(kBoori, QStringLiteral("250"));
  script.acceptAll(false);
  script.then(ui::Yes);
  EXPECT_TRUE(h.TarkistaHivenmaarat());
  // The script is not cleared between the two checks, so one box in all also proves that 50 kg
  // passed without a question. The Yes to 250 kg lets the amount through.
  EXPECT_EQ(script.count(), 1);
}

TEST(Hivenet, ResultOfTheTabs) {
  test::MessageScript script;
  script.acceptAll();
  HivenValinta h(luettelo());
  h.avaa(1, {}, kLeimat);
  h.kasviryhmaValittu(kSinkki, 1);  // Vihanta "Tyydyttävä" 5 kg -> 14.3 -> 10
  // The typed amount replaces the proposed 10 kg, and both the kilograms and the nitrogen of the
  // result follow it.
  h.maaraMuuttui(kSinkki, QStringLiteral("20"));
  h.lannoiteValittu(kBoori, 0);
  h.maaraMuuttui(kBoori, QStringLiteral("15"));  // "-" with an amount: no product
  const TraceFertilization r = h.tulos();
  EXPECT_EQ(r.pubZnLanNimi, "Sinkki");
  EXPECT_EQ(r.pubZnLanKg, 20);
  EXPECT_DOUBLE_EQ(r.mdHiventenN, 2);  // 10 % of 20 kg
  // Without a product the 15 kg typed on the boron tab is dropped, so name and amount stay empty
  // together.
  EXPECT_EQ(r.pubBLanNimi, "");
  EXPECT_EQ(r.pubBLanKg, 0);
}
