// SPDX-License-Identifier: MIT
// The four-function calculator's keys and the fertilizer calculator's fields.
#include <gtest/gtest.h>

#include "frame/Calculator.h"
#include "plandb/tLannoite.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"

using namespace ralvo;
using test::lannoite;
using test::MessageScript;

namespace {

// Keys as typed: "X" multiplies, "C" clears, "E" clears the entry.
QString kirjoita(Nelilaskin& l, const QString& nappaimet) {
  // EXPECT_TRUE rather than ASSERT_TRUE keeps typing after a refused key, so the returned display
  // follows the whole sequence. The state lives in l, and a second call on the same calculator
  // continues its calculation.
  for (QChar c : nappaimet) EXPECT_TRUE(l.nappain(c)) << QString(c).toStdString();
  return l.naytto();
}

// The percent key closes the pending operator instead of adding a share: 200+5% is 200 * 5 / 100 =
// 10, not 210. A further "%" divides by 100 again, so 5+5% gives 0.25 and then 0.0025. Point and
// comma both start the decimals, and a whole result keeps a trailing point.
TEST(Nelilaskin, KeySequencesGiveTheDisplay) {
  const struct {
    const char* nappaimet;
    const char* naytto;
  } cases[] = {
      {"7+3=", "10."},         {"7+3==", "10."},  // "=" again leaves it
      {"-5*2=", "-10."},       {"50%", "0.5"},       {"200+5%=", "10."}, {"1.5+2,25=", "3.75"},
      {"12", "12."},           {"9-12=", "-3."},     {"3*4=+1=", "13."}, {"8/4=", "2."},
      {"2/4=", "0.5"},         {"45C", "0."},        {"45+9E2=", "47."},  // CE drops only the entry
      {"0.1+0.2=", "0.3"},     {"5+5%%=", "0.0025"},  // a second "%" no longer stops every operator
      {"5+5%%=+1=", "1.0025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nappaimet);
    // A calculator of its own for each row, so no running result or pending operator carries over
    // from the row before.
    Nelilaskin l;
    EXPECT_EQ(kirjoita(l, QString::fromLatin1(c.nappaimet)), c.naytto);
  }
  Nelilaskin l;
  // An unknown key is reported by the return value alone and leaves the starting display as it
  // was.
  EXPECT_FALSE(l.nappain(u'a'));
  EXPECT_EQ(l.naytto(), "0.");
}

TEST(Nelilaskin, DivisionByZeroAndOverflowWarnAndKeepTheRunningResult) {
  MessageScript script;
  script.acceptAll();
  Nelilaskin l;
  // The display falls back to the left operand, 1, which is the running result before the failed
  // division.
  EXPECT_EQ(kirjoita(l, "1/0="), "1.");
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.shown()[0].text, "Can't divide by zero");
  EXPECT_EQ(script.shown()[0].title, "Calculator");
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);

  // 1E+300 squared is beyond a double.
  const QString suuriLuku = "1" + QString(300, u'0');
  Nelilaskin suuri;
  // Both operands go in before the script is cleared, so the one message counted below belongs to
  // "=". The product would be 1E+600, and the largest double is about 1.8E+308.
  kirjoita(suuri, suuriLuku + "*" + suuriLuku);
  script.clear();
  EXPECT_EQ(kirjoita(suuri, "="), "1E+300.");
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.lastText(), "Luku on liian suuri.");
  EXPECT_EQ(script.shown()[0].title, "Calculator");
  EXPECT_EQ(kirjoita(suuri, "C2+3="), "5.");  // still working

  // Digits beyond a double's range are refused the same way.
  Nelilaskin pitka;
  kirjoita(pitka, QString(401, u'9'));
  script.clear();
  // The operator is what turns the typed digits into a number, so the warning is looked for here,
  // after the script was cleared of anything the typing brought.
  pitka.nappain(u'+');
  EXPECT_EQ(script.lastText(), "Luku on liian suuri.");
  EXPECT_EQ(kirjoita(pitka, "C4="), "4.");
}

// ---------------------------------------------------------------- fertilizer

class Lannoitelaskin_ : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entry 0 is a blank record that the calculator does not list, so its choice n is
    // gLannoitteet[n + 1]: choice 0 is "Pellon Y 3". The figures are the N, P and K percentages
    // and the price per kilogram.
    gLannoitteet = {tLannoite(), lannoite("Pellon Y 3", 20, 3, 8, 0.28f),
                    lannoite("Typpi 27", 27, 0, 0, 0.3f), lannoite("Kalisuola", 0, 0, 41.5f, 0)};
  }
  // The list is a global, so the fertilizers must not stay behind for tests that run later; the
  // blank entry 0 stays.
  void TearDown() override { gLannoitteet = {tLannoite()}; }
};

TEST_F(Lannoitelaskin_, NeedGivesAmountSupplyAndCosts) {
  Lannoitelaskin l;
  EXPECT_EQ(Lannoitelaskin::lannoitteidenNimet().size(), 3);
  l.valitseLannoite(0);
  EXPECT_EQ(l.lblPros, (std::array<QString, 3>{"20", "3", "8"}));
  EXPECT_EQ(l.txtHinta, "0,28");
  // Writing the field computes nothing by itself; the handler call after it does. 100 kg of N at
  // 20 % needs 100 * 100 / 20 = 500 kg, which also brings 15 of P and 40 of K and costs 500 * 0.28
  // = 140.
  l.txtTarve[0] = "100";
  l.tarveMuuttui(0);
  EXPECT_EQ(l.txtMaara, "500");
  EXPECT_EQ(l.lblSaanti, (std::array<QString, 3>{"100", "15", "40"}));
  EXPECT_EQ(l.lblKustannus, "140");
  l.txtPala = "2.5";
  l.palaMuuttui();
  EXPECT_EQ(l.txtKgYht, "1250");
  EXPECT_EQ(l.lblYhtMk, "350");

  // Another fertilizer recomputes the amount for the need that is set.
  l.valitseLannoite(1);
  EXPECT_EQ(l.txtMaara, "370");  // Int(100 * 100 / 27)
  // 370 kg at 27 % is 99.9, shown as 100: the amount is cut to whole kilograms, the supply is
  // rounded.
  EXPECT_EQ(l.lblSaanti, (std::array<QString, 3>{"100", "0", "0"}));
  EXPECT_EQ(l.txtKgYht, "925");
  EXPECT_EQ(l.lblYhtMk, "278");  // 277.5: half away from zero

  // Choosing a need clears the other two; the contents enter exactly.
  l.valitseLannoite(2);
  // "Kalisuola" holds no N, so the N need of 100 cannot carry over to it, and need and amount both
  // drop to 0.
  EXPECT_EQ(l.txtTarve[0], "0");
  EXPECT_EQ(l.txtMaara, "0");
  EXPECT_EQ(l.lblPros[2], "41,5");
  // 83 * 100 / 41.5 = 200 kg.
  l.txtTarve[2] = "83";
  l.tarveMuuttui(2);
  EXPECT_EQ(l.txtMaara, "200");
  EXPECT_EQ(l.lblSaanti[2], "83");
}

TEST_F(Lannoitelaskin_, AnalysesCountAsTheDecimalsTheyShow) {
  // 29 kg of a 2.9 % nutrient needs 1000 kg, not the 999 of the single
  // 2.9000000954; 500 kg of 1.3 % gives 6.5, which rounds to 7.
  struct Tapaus {
    float n;
    const char* tarve;
    const char* maara;
    const char* saanti;
  };
  // The last row depends on the decimal value at the rounding step: 500 * 4.1 / 100 is 20.5 and
  // gives 21, while the single nearest 4.1 lies just below it and would give 20.
  for (const Tapaus& c : {Tapaus{2.9f, "29", "1000", "29"}, Tapaus{1.3f, "6.5", "500", "7"},
                          Tapaus{0.29f, "29", "10000", "29"}, Tapaus{4.1f, "20.5", "500", "21"}}) {
    gLannoitteet[1].n = c.n;
    Lannoitelaskin l;
    l.valitseLannoite(0);
    l.txtTarve[0] = QString::fromUtf8(c.tarve);
    l.tarveMuuttui(0);
    EXPECT_EQ(l.txtMaara, c.maara) << c.n;
    EXPECT_EQ(l.lblSaanti[0], c.saanti) << c.n;
  }
}

TEST_F(Lannoitelaskin_, NeedRefusedWithoutFertilizerOrNutrient) {
  MessageScript script;
  script.acceptAll();
  Lannoitelaskin l;
  l.txtTarve[0] = "50";
  // With nothing chosen there is no percentage to divide by, so the need is put back to 0 after
  // the message.
  l.tarveMuuttui(0);
  EXPECT_EQ(script.lastText(), "Valitse lannoite.");
  EXPECT_EQ(l.txtTarve[0], "0");

  l.valitseLannoite(1);
  l.txtTarve[0] = "54";
  l.tarveMuuttui(0);
  EXPECT_EQ(l.txtMaara, "200");
  l.txtTarve[1] = "30";
  // "Typpi 27" has 0 % P, which would make the amount a division by zero. The refusal clears the N
  // need of 54 as well, not just the P entered last.
  l.tarveMuuttui(1);
  EXPECT_EQ(script.lastText(), "Lannoitteessa ei ole haluttua ravinnetta");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);
  EXPECT_EQ(l.txtTarve, (std::array<QString, 3>{"0", "0", "0"}));
  EXPECT_EQ(script.count(), 2);
}

TEST_F(Lannoitelaskin_, TotalAmountGivesTheAmountPerHectare) {
  Lannoitelaskin l;
  l.valitseLannoite(0);
  l.txtPala = "3";
  l.palaMuuttui();
  // Marks the total as the box being edited. Without it the rounded 333 kg/ha times 3 ha could
  // come back as 999 over the typed 1000.
  l.kgYhtKohdistettu = true;
  l.txtKgYht = "1000";
  l.kgYhtMuuttui();
  EXPECT_EQ(l.txtMaara, "333");
  EXPECT_EQ(l.txtKgYht, "1000");  // the box being edited is left alone
  EXPECT_EQ(l.lblYhtMk, "280");
  l.txtKgYht = "1001.5";  // 333.83 -> 334
  l.kgYhtMuuttui();
  EXPECT_EQ(l.txtMaara, "334");
  // The area is set without palaMuuttui, so the guard against dividing by zero is met in
  // kgYhtMuuttui itself.
  l.txtPala = "0";
  l.txtKgYht = "500";
  l.kgYhtMuuttui();  // no area: nothing
  EXPECT_EQ(l.txtMaara, "334");
}

TEST_F(Lannoitelaskin_, MemoryAddsUpAndAreaChangeClearsIt) {
  Lannoitelaskin l;
  l.lisaaMuistiin();  // nothing chosen: nothing added
  EXPECT_TRUE(l.cmbNimienMuisti.isEmpty());
  l.valitseLannoite(0);
  l.txtPala = "2.5";
  l.palaMuuttui();
  l.txtTarve[0] = "100";
  l.tarveMuuttui(0);
  l.lisaaMuistiin();
  l.valitseLannoite(2);
  // This time the amount is entered directly and the supply follows from it: 100 kg at 41.5 % is
  // 41.5 of K.
  l.txtMaara = "100";
  l.maaraMuuttui();
  l.lisaaMuistiin();
  EXPECT_EQ(l.cmbNimienMuisti, (QStringList{"Pellon Y 3 500kg", "Kalisuola 100kg"}));
  EXPECT_EQ(l.cmbNimienMuistiValittu, 1);
  // K adds up as 40 + 41.5 = 81.5, shown as 82. The amounts make 600 kg/ha, or 1500 kg on 2.5 ha,
  // and the cost is all from the first fertilizer because "Kalisuola" has price 0.
  EXPECT_EQ(l.lblRavinnemuisti, (std::array<QString, 3>{"100", "15", "82"}));
  EXPECT_EQ(l.lblMaaranMuisti, "600");
  EXPECT_EQ(l.lblMaaraYhtMuisti, "1500");
  EXPECT_EQ(l.lblKustYhtMuisti, "350");
  EXPECT_EQ(l.lblKustMkHaMuisti, "140");

  l.txtPala = "3";
  // The remembered totals were counted for 2.5 ha and would not match another area, so they are
  // dropped rather than rescaled.
  l.palaMuuttui();
  EXPECT_TRUE(l.cmbNimienMuisti.isEmpty());
  EXPECT_EQ(l.lblMaaranMuisti, "0");
  EXPECT_EQ(l.lblRavinnemuisti, (std::array<QString, 3>{"0", "0", "0"}));
}

// The autumn column takes both a winter cereal (syysvilja) and a kevat above 0. The list place is
// laskin + 1, and -1 once that passes pituus: with length 10, 9 gives 10 and 10 gives -1.
TEST(SiirronKohde, AutumnColumnOnlyWithASpringFertilizerChosen) {
  const struct {
    bool syysvilja;
    int kevat, laskin, pituus;
    bool syys;
    int paikka;
  } cases[] = {
      {false, 3, 4, 10, false, 5},  {true, 0, 4, 10, false, 5},    {true, 2, 4, 10, true, 5},
      {false, 0, 9, 10, false, 10}, {false, 0, 10, 10, false, -1},
  };
  for (const auto& c : cases) {
    const SiirronKohde k = siirronKohde(c.syysvilja, c.kevat, c.laskin, c.pituus);
    EXPECT_EQ(k.syys, c.syys);
    EXPECT_EQ(k.listanPaikka, c.paikka);
  }
}

}  // namespace
