// SPDX-License-Identifier: MIT
// Allowed-fertilizer masks: built from the flags, the stocks and the support
// limits, applied back, counted, and saved and put back by the guard.
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/LANNOITA_ehdotus.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/Luettelo.h"

using namespace ralvo;
using test::liput;
using test::luettelo;
using Flags = std::vector<std::int16_t>;

namespace {

// Keys 1, 3 and 5 are allowed, 2 and 4 are not. With the placeholder in front the flags read 0,
// -1, 0, -1, 0, -1.
std::vector<tLannoite> viisi() {
  return luettelo({{"A", 27, 0, 0},
                   {"B", 20, 4, 8, false},
                   {"C", 0, 8, 20},
                   {"D", 16, 3, 6, false},
                   {"E", 0, 0, 50}});
}

TEST(Masks, BuiltFromTheFlagsAndFromTheStocks) {
  auto l = viisi();
  // Character i of a mask belongs to key i + 1, as the placeholder has no place in it. Five
  // fertilizers give five characters.
  EXPECT_EQ(MuodostaSallittujenMaski(l), QStringLiteral("* * *"));
  l[5].sallittuLohkolla = 1;  // anything but 0 allows
  EXPECT_EQ(MuodostaSallittujenMaski(l), QStringLiteral("* * *"));
  EXPECT_EQ(MuodostaSallittujenMaski(std::vector<tLannoite>(1)), QString());

  l[2].varasto = 200;  // in stock though not allowed
  l[3].varasto = -5;
  l[4].varasto = 0.5f;
  // Only a stock above 0 counts: 200 and 0.5 give a star, -5 and the untouched 0 a blank. The
  // allowed flags play no part, since key 2 is starred without being allowed.
  EXPECT_EQ(MuodostaVarastoMaski(l), QStringLiteral(" * * "));
}

TEST(Masks, AppliedAsFarAsBothReach) {
  // Neither length has to match the other: keys beyond a short mask keep their flags, and
  // characters beyond the last key are ignored. Five blanks switch everything off, whereas an
  // empty mask touches nothing. A tab counts as blank. The leading 0 in each list is the
  // placeholder, which a mask does not reach.
  const struct {
    QString maski;
    Flags odotetut;
  } tapaukset[] = {
      {QStringLiteral("**"), {0, -1, -1, -1, 0, -1}},  // keys 3 to 5 as they were
      {QStringLiteral("x x"), {0, -1, 0, -1, 0, -1}},  // any non-blank allows
      {QStringLiteral(" x x"), {0, 0, -1, 0, -1, -1}},
      {QStringLiteral("\t* *"), {0, -1, -1, 0, -1, -1}},
      {QStringLiteral("     "), {0, 0, 0, 0, 0, 0}},
      {QString(), {0, -1, 0, -1, 0, -1}},  // changes nothing
      {QStringLiteral(" ****").leftJustified(100, QLatin1Char('*')), {0, 0, -1, -1, -1, -1}},
      {QStringLiteral("*").leftJustified(100, QLatin1Char(' ')), {0, -1, 0, 0, 0, 0}},
  };
  for (const auto& c : tapaukset) {
    // A new catalogue for each mask, because the flags a short mask leaves alone must be the
    // original ones.
    auto l = viisi();
    AsetaSallitutMaskista(c.maski, l);
    EXPECT_EQ(liput(l), c.odotetut) << "'" << c.maski.left(8).toStdString() << "'";
  }
}

TEST(Masks, SupportLimitMaskByTheTwoLimits) {
  // key: n/p/k %. With N limit 120 key 1 would need 600 kg and bring 24 kg P,
  // key 2 444 kg and 2.2 kg P.
  auto l = luettelo({{"Y 20-4", 20, 4, 0},
                     {"Y 27-0.5", 27, 0.5f, 0},
                     {"PK", 0, 8, 20},
                     {"Y 27-0.5 ei", 27, 0.5f, 0, false},
                     {"Kalisuola", 0, 0, 50},
                     {"Oulun Typpi", 27, 0, 0},
                     {"PK ei", 0, 8, 20, false},
                     {"Boori", 0, 0, 0}});
  // The N limit sets the dose: 120 / 0.20 = 600 kg for key 1, whose 24 kg P is over 15 but not
  // over 24. Keys 4 and 7 stay blank in every row because they are not allowed. Key 8 with 0/0/0
  // passes as soon as one limit is above 0, but with both at 0 only a product holding potassium
  // passes.
  const struct {
    std::int16_t n, p;
    const char* odotettu;
  } tapaukset[] = {
      {120, 15, " ** ** *"},  // P within the limit, or no N
      {120, 24, "*** ** *"},  // exactly at the limit
      {0, 0, "    *   "},     // potassium only
      {0, 15, "  * *  *"},    // no N
      {120, 0, "    ** *"},   // no P
  };
  for (const auto& c : tapaukset)
    EXPECT_EQ(MuodostaYmpEhtoMaski(c.n, c.p, l), QString::fromLatin1(c.odotettu))
        << c.n << " " << c.p;
}

TEST(Masks, CountOfAllowedStartsFromThePlaceholderAndWantsExactlyMinusOne) {
  auto l = viisi();
  EXPECT_EQ(LaskeSallitutLannoitteet(l), 3);
  // The two changes cancel out. The placeholder now counts and adds one, while key 1 with the
  // value 1 no longer does, so keys 0, 3 and 5 make 3. Building a mask is looser and takes 1 as
  // allowed.
  l[0].sallittuLohkolla = -1;
  l[1].sallittuLohkolla = 1;
  EXPECT_EQ(LaskeSallitutLannoitteet(l), 3);
  EXPECT_EQ(LaskeSallitutLannoitteet(std::vector<tLannoite>(1)), 0);
}

TEST(Masks, GuardPutsTheFlagsBackWhateverTheWorkDid) {
  auto l = viisi();
  l[2].varasto = 100;
  const Flags ennen = liput(l);
  {
    AllowedFlagsGuard talteen(l);
    EXPECT_EQ(talteen.talteen(), QStringLiteral("* * *"));
    // Only key 2 has stock, so it becomes the one allowed key although it was not allowed before.
    AsetaSallitutMaskista(MuodostaVarastoMaski(l), l);
    EXPECT_EQ(LaskeSallitutLannoitteet(l), 1);
    {
      // A nested guard saves the state it finds, here with only key 2 allowed. When it ends it
      // must bring back that state and not the one the outer guard holds.
      AllowedFlagsGuard sisempi(l);
      l[2].sallittuLohkolla = 0;
    }
    EXPECT_EQ(liput(l), (Flags{0, 0, -1, 0, 0, 0}));
  }
  EXPECT_EQ(liput(l), ennen);

  // The guard is inside the try block, so its destructor runs while the exception unwinds, before
  // the handler. The flags must be back by the check that follows.
  try {
    AllowedFlagsGuard talteen(l);
    AsetaSallitutMaskista(QStringLiteral("     "), l);
    throw std::runtime_error("kesken");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(liput(l), ennen);
}

TEST(Masks, GuardAroundARankingOfTheCatalogueInMemory) {
  const auto vanha = gLannoitteet;
  gLannoitteet = luettelo({{"Y 2", 20, 4.6f, 9.2f}, {"Y 5", 20, 4.4f, 8.4f}, {"PK", 0, 8, 20}});
  const Flags ennen = liput(gLannoitteet);
  {
    // Without an argument the guard takes the catalogue in memory, the same one the free function
    // reads.
    AllowedFlagsGuard talteen;
    // Both NPK products need 500 kg. Key 2 misses by +0.15 and key 1 by +0.30, so they are
    // answered in that order. Key 3 has no N and leaves -1 for the last round.
    for (std::int16_t odotettu : {2, 1, -1}) {
      const std::int16_t avain = ValitseParasLannoite(u"-", u"-", 100, 20, 40);
      EXPECT_EQ(avain, odotettu);
      // The last answer is -1 and must not be used as an index.
      if (avain > 0) gLannoitteet[size_t(avain)].sallittuLohkolla = 0;
    }
  }
  // Checked after the inner block has closed, since the guard restores the flags only when it goes
  // out of scope.
  EXPECT_EQ(liput(gLannoitteet), ennen);
  gLannoitteet = vanha;
}

}  // namespace
