// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "plandb/NameLists.h"

using namespace ralvo;

namespace {

// Pins the global name lists and constant tables to their exact content, order and size. The
// fixture fills them anew before each test through AlustaNimilistat and AlustaTaulukot, so a test
// may alter the globals without upsetting the next one. The tests then compare whole lists, since
// a name moved by one place would change what a stored number means.
class Nimilistat : public ::testing::Test {
 protected:
  // The lists and tables are globals shared by all tests in the process, so both fills run each
  // time and not just once.
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
  }
};

// Positions are stored in plans: the whole of every list is checked.
TEST_F(Nimilistat, EveryNameAtItsPosition) {
  // Barley is 1 and oats 2 in stored rows. A name put in between them would turn every stored 2
  // into the new crop and shift all that follow, so a new name can only go where no stored
  // position moves.
  EXPECT_EQ(gViljakasvit, (QStringList{"-", "Ohra", "Kaura", "Mallasohra", "Ohra/kaura seosvilja",
                                       "Kevätvehnä", "Syysvehnä", "Syysruis", "Kevätruis",
                                       "Ruisvehnä", "Spelttivehnä", "Kevätrypsi", "Kevätrapsi",
                                       "Syysrypsi", "Syysrapsi", "Ruistankio", "Muu vilja"}));
  // "Vihantavilja" and "Kokovilja" stand at 6 and 7, and again at 8 and 9 with the text for a
  // cover crop at establishment. A search by the beginning of the name would find the wrong one.
  EXPECT_EQ(gNurmikasvit,
            (QStringList{"-", "Monivuotinen nurmi", "Apilapitoinen nurmi", "Apilavaltainen nurmi",
                         "1 v. raiheinä", "Vihantavilja+raiheinä", "Vihantavilja", "Kokovilja",
                         "Vihantavilja suojakasvina (perustaminen)",
                         "Kokovilja suojakasvina (perustaminen)", "Muut nurmikasvustot",
                         "Perust. ilman suojaviljaa (kevät)", "Perustaminen kesällä",
                         "Perustaminen syksyllä"}));
  // Other tests look up positions here by the full name, such as "Herne" at 9, so a change of
  // spelling breaks them too: indexOf gives -1 for a name it does not find.
  EXPECT_EQ(gMuutKasvit, (QStringList{"-",
                                      "Kesanto",
                                      "Hoidettu viljelemätön pelto",
                                      "Ruokaperuna",
                                      "Ruokateollisuusperuna",
                                      "Tärkkelysperuna",
                                      "Siemenperuna",
                                      "Varhaisperuna",
                                      "Sokerijuurikas",
                                      "Herne",
                                      "Härkäpapu",
                                      "Rehulupiini",
                                      "Siemennurmi timotei",
                                      "Siemennurmi nurminata",
                                      "Siemennurmi koiranheinä",
                                      "Siemennurmi w.raiheinä",
                                      "Ruokohelpi perustamisvuonna",
                                      "Ruokohelpi satovuosina",
                                      "Kumina, perustettava",
                                      "Kumina, satovuodet",
                                      "Viherkesannon perustaminen (nurmisiemen)",
                                      "Riista- t. maisemakesannon perustaminen",
                                      "Viherlannoitusnurmen perustaminen",
                                      "Hoid. viljelemättömän pellon nurmen perustaminen",
                                      "Viherlannoitusnurmi",
                                      "Muut peltokasvit",
                                      "Vapaa..."}));
  // Beet tops ploughed in are 10 here, the number a stored row carries as its previous crop.
  EXPECT_EQ(
      gEsikasvit,
      (QStringList{"-", "Vilja, oljet korjattu", "Vilja, oljet kynnetty",
                   "Runsas olkisato kynnetty", "Nurmi, nurmiheinät", "Nurmi, nurmipalkokasvit",
                   "Avokesanto", "Viherkesanto, nurmiheinät", "Viherkesanto, ital.raih.",
                   "Viherkesanto, palkokasvit", "Juurikkaan naatit kynnetty", "Herne"}));
  // The three cuts come twice in the same order: spread on the surface at 5 to 7 and incorporated
  // at 8 to 10, so the same cut lies three places further on.
  EXPECT_EQ(gLevitystavat,
            (QStringList{"-", "Kevät, pintalevitys", "Kevät, multaus", "Syksy, pintalevitys",
                         "Syksy, multaus", "Nurmen 1.sato, pintaan", "Nurmen 2.sato, pintaan",
                         "Nurmen 3.sato, pintaan", "Nurmen 1.sato, mullattu",
                         "Nurmen 2.sato, mullattu", "Nurmen 3.sato, mullattu"}));
  EXPECT_EQ(gLevitystavat.at(4), "Syksy, multaus");  // spreading method 4 of a stored plan
}

TEST_F(Nimilistat, SizesAndEmptyChoice) {
  EXPECT_EQ(gViljakasvit.size(), 17);
  EXPECT_EQ(gNurmikasvit.size(), 14);
  EXPECT_EQ(gMuutKasvit.size(), 27);
  EXPECT_EQ(gEsikasvit.size(), 12);
  EXPECT_EQ(gLevitystavat.size(), 11);
  // An assertion that stops the test, because front() below is undefined on an empty container.
  ASSERT_EQ(gKalkkiaineet.size(), 6u);
  // The dash counts in the sizes above, so 17 cereals are 16 names and the empty choice. Its place
  // at 0 lets a stored 0 read as nothing chosen.
  for (const QStringList* list :
       {&gViljakasvit, &gNurmikasvit, &gMuutKasvit, &gEsikasvit, &gLevitystavat})
    EXPECT_EQ(list->front(), "-");
  EXPECT_EQ(gKalkkiaineet.front().nimi, "-");
}

TEST_F(Nimilistat, LimeProductsWithFactors) {
  const struct {
    const char* nimi;
    float kerroin;
  } expected[] = {{"-", 1.0f},
                  {"Kalkkikivijauhe", 1.0f},
                  {"Dolomiitti, Mg-pitoinen kalk.", 1.0f},
                  {"Muu, määrä 1,0 * Caj", 1.0f},
                  {"Muu, määrä 1,5 * Caj", 1.5f},
                  {"Muu, määrä 2 * Caj", 2.0f}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(gKalkkiaineet[i].nimi, QString::fromUtf8(expected[i].nimi)) << i;
    // Exact comparison works for these floats, as 1, 1.5 and 2 have exact binary forms. A factor
    // such as 1.1 would need the f suffix on both sides to match.
    EXPECT_EQ(gKalkkiaineet[i].kerroin, expected[i].kerroin) << i;
  }
}

TEST_F(Nimilistat, ConstantTables) {
  // Nine values against twelve previous crops: this table does not go one for one with gEsikasvit,
  // so a list position cannot be taken as its index throughout.
  EXPECT_EQ(gEsikasvinNVaikutus, (std::vector<short>{10, -10, -20, -20, 0, 10, -20, -20, -20}));
  EXPECT_EQ(gMultavuusNKorjaus, (std::vector<short>{-10}));
  EXPECT_EQ(gKasviprosentit,
            (std::vector<short>{100, 90, 90, 100, 30, 100, 30, 20, 20, 20, 30, 20}));
}

TEST_F(Nimilistat, FillingAgainGivesTheSameLists) {
  // Spoils one list and one table first. A fill that only appended would leave 18 + 17 = 35 names
  // and 10 + 9 = 19 values; 17 and 9 show that it starts from empty.
  gViljakasvit.append("ylimääräinen");
  gEsikasvinNVaikutus.push_back(99);
  AlustaNimilistat();
  AlustaTaulukot();
  EXPECT_EQ(gViljakasvit.size(), 17);
  EXPECT_EQ(gEsikasvinNVaikutus.size(), 9u);
}

}  // namespace
