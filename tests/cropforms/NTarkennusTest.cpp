// SPDX-License-Identifier: MIT
// The N refinement's checks and texts without the dialog: the official
// reduction, the refusals of "Laske" and "Hyväksy", what an accepted dialog
// hands back and the texts of a planning window's five labels.
#include <gtest/gtest.h>

#include "cropforms/companions/NTarkennus.h"

using namespace ralvo;

// The reduction is 20 less the analysis, rounded to a whole number and kept from going above zero:
// 35.4 gives -15.4 and so "-15", 35.5 gives "-16", and 19 would come out at +1 but gives "0". Type
// 3 follows the same rule, type 0 gives "0" even for 35, and type 2 gets a message instead of a
// number.
TEST(NTarkennus, LaskeGivesTheOfficialReductionOrItsMessage) {
  // Each row fills either viesti or vahennys and leaves the other empty: with a message there is
  // no reduction to show.
  struct {
    int tyyppi;
    QString analyysi, viesti, vahennys;
  } tapaukset[] = {
      {1, "35", "", "-15"},
      {1, "35.4", "", "-15"},
      {1, "35.5", "", "-16"},
      {1, "19", "", "0"},
      {1, "20", "", "0"},
      {3, "40", "", "-20"},
      {0, "35", "", "0"},
      {1, "  ", "Anna analyysin typpimäärä.", ""},
      {3, "", "Anna analyysin typpimäärä.", ""},
      {2, "35", "Ei voida laskea. Analyysin viipyessä vähennys on 20kg.", ""},
  };
  for (const auto& t : tapaukset) {
    const NTarkennusLaskettu r = laskeNTarkennus(t.tyyppi, t.analyysi);
    EXPECT_EQ(r.viesti, t.viesti) << t.tyyppi << " " << t.analyysi.toStdString();
    EXPECT_EQ(r.vahennys, t.vahennys) << t.tyyppi << " " << t.analyysi.toStdString();
  }
}

// Types 1 and 3 pass only when the typed reduction equals what the rule gives, sign included, so
// 35 needs -15. An empty reduction has its own message, even for 19 where the rule gives 0. Type 2
// needs -20, and type 0 passes with "abc" as the analysis.
TEST(NTarkennus, HyvaksyRefusesAReductionOtherThanTheRule) {
  const QString poikkeaa = QStringLiteral(
      "Vähennettävä N-määrä on erilainen kuin virallinen laskentatapa \"analyysi - 20kg.\"");
  const QString ei20 = QStringLiteral(
      "Virallinen laskentatapa edellyttää, että vähennettävä määrä on 20kg, kun analyysi ei ole "
      "käytettävissä. Olet antanut toisen määrän.");
  struct {
    int tyyppi;
    QString analyysi, vahennys;
    std::optional<QString> viesti;
  } tapaukset[] = {
      {1, "35", "-15", std::nullopt},
      {1, "35", "15", poikkeaa},  // typed by hand without the sign
      {1, "35", "-16", poikkeaa},
      {1, "19", "0", std::nullopt},
      {1, "19", "", QStringLiteral("Anna analyysin tulos ja laske vähennettävän typen määrä.")},
      {3, "35.5", "-16", std::nullopt},
      {2, "", "-20", std::nullopt},
      {2, "", "-15", ei20},
      {0, "abc", "", std::nullopt},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(tarkistaNTarkennus(t.tyyppi, t.analyysi, t.vahennys), t.viesti)
        << t.tyyppi << " " << t.analyysi.toStdString() << " " << t.vahennys.toStdString();
}

// Type 2 hands back analysis 0 for an empty field, and type 0 drops both typed values, which makes
// it equal to a default NTarkennus. Presetting goes the other way, writes 35.5 with a decimal
// comma and returns an empty optional for type 7.
TEST(NTarkennus, AcceptedAndPresetValues) {
  EXPECT_EQ(hyvaksyttyNTarkennus(1, "35", "-15"), (NTarkennus{1, -15, 35}));
  EXPECT_EQ(hyvaksyttyNTarkennus(2, "", "-20"), (NTarkennus{2, -20, 0}));
  EXPECT_EQ(hyvaksyttyNTarkennus(0, "35", "-15"), NTarkennus{});
  EXPECT_EQ(hyvaksyttyNTarkennus(1, "22.5", "-2.5").kg, -2);  // halves to even

  const auto nolla = esitaytaNTarkennus({0, 0, 0});
  ASSERT_TRUE(nolla);
  EXPECT_EQ(nolla->analyysi, "0");
  EXPECT_EQ(nolla->vahennys, "0");
  const auto kolme = esitaytaNTarkennus({3, -16, 35.5});
  ASSERT_TRUE(kolme);
  EXPECT_EQ(kolme->analyysi, "35,5");
  EXPECT_EQ(kolme->vahennys, "-16");
  EXPECT_FALSE(esitaytaNTarkennus({7, 0, 0}));
}

// The kg text carries a minus whichever sign comes in, so both 16 and -16 read "-16". The
// explanation uses a decimal comma but the analysis label a point. Type 5 gives neither an
// explanation nor a visibility, which is different from type 0 with its empty, hidden explanation.
TEST(NTarkennus, LabelTextsOfAPlanningWindow) {
  struct {
    int tyyppi, kg;
    double analyysi;
    std::optional<QString> selite;
    std::optional<bool> nakyvissa;
    QString kgTeksti, analyysiTeksti;
  } tapaukset[] = {
      {1, -15, 35, QStringLiteral("analyysi 35 kg/ha"), true, "-15", "35"},
      {1, -16, 35.5, QStringLiteral("analyysi 35,5 kg/ha"), true, "-16", "35.5"},
      {2, -20, 0, QStringLiteral("analyysi ei ole käytettävissä"), true, "-20", "0"},
      {3, 16, 35.5, QStringLiteral("analyysi 35,5 kg/ha, oli myöhässä"), true, "-16", "35.5"},
      {0, 0, 0, QString(), false, "0", "0"},
      {5, -3, 1, std::nullopt, std::nullopt, "-3", "1"},
      // 52 characters before the cut
      {3, 0, -1.23456789012346e-100,
       QStringLiteral("analyysi -1,23456789012346E-100 kg/ha, oli myöhäss"), true, "0",
       "-1.23456789012346E-100"},
  };
  for (const auto& t : tapaukset) {
    const NTarkennuksenTekstit r = tarkennuskenttienTekstit(t.tyyppi, t.kg, t.analyysi);
    EXPECT_EQ(r.tyyppi, QString::number(t.tyyppi));
    EXPECT_EQ(r.selite, t.selite) << t.tyyppi;
    EXPECT_EQ(r.seliteNakyvissa, t.nakyvissa) << t.tyyppi;
    EXPECT_EQ(r.kg, t.kgTeksti) << t.tyyppi;
    EXPECT_EQ(r.analyysi, t.analyysiTeksti) << t.tyyppi;
    if (r.selite) {
      EXPECT_LE(r.selite->size(), 50);
    }
  }
}

// Here the analysis comes before the kilograms, the reverse of tarkennuskenttienTekstit; both are
// numbers, so swapped arguments would still compile.
TEST(NTarkennus, ListRowTexts) {
  const NTarkennuksenRivi r = tarkennuksenRivi(1, 35.5, -16);
  EXPECT_EQ(r.tyyppi, "Normaali");
  EXPECT_EQ(r.analyysi, "35,5kg");
  EXPECT_EQ(r.maara, "-16kg");
}
