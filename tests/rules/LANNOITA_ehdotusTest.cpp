// SPDX-License-Identifier: MIT
// The fertilizer suggestion engine: routing, the shortcuts, the candidates,
// the scan and the single-nutrient searches, over small catalogues that
// always hold fertilizers without N.
#include <gtest/gtest.h>

#include <QString>

#include "rules/LANNOITA_ehdotus.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/Luettelo.h"

using namespace ralvo;
using test::liput;
using test::luettelo;
using Keys = std::vector<std::int16_t>;

namespace {

const QString kTyydyttava = QStringLiteral("Tyydyttävä");
const QString kHyva = QStringLiteral("Hyvä");

// As the choice dialog ranks: ask, switch the answer off, ask again; the
// flags are put back afterwards. The engine itself must leave them alone.
Keys rankaa(std::vector<tLannoite>& l, QStringView pLuokka, QStringView kLuokka, float N, float P,
            float K, int riveja = 7) {
  // Collects the answers in rank order. A closing -1 is kept, so an expected list can also show
  // that the catalogue ran out.
  Keys vastaukset;
  // Switching answers off below changes the caller's catalogue. The guard puts the flags back on
  // return, so a test can go on using the same list.
  AllowedFlagsGuard talteen(l);
  FertilizerSuggestion moottori(l);
  // The engine holds on to the list it was given, so flags changed between rounds are seen by the
  // next call. Seven rounds are enough for the six-key example, whose longest ranking is five keys
  // and the closing -1.
  for (int r = 0; r < riveja; ++r) {
    const auto ennen = liput(l);
    const std::int16_t avain = moottori.ValitseParasLannoite(pLuokka, kLuokka, N, P, K);
    EXPECT_EQ(liput(l), ennen) << "the engine changed the flags";
    vastaukset.push_back(avain);
    // Must come before the flag is cleared: -1 cast to size_t would index far outside the vector.
    if (avain == -1) break;
    l[size_t(avain)].sallittuLohkolla = 0;
  }
  return vastaukset;
}

// Copies the engine's current candidate list into a plain vector, for comparing and printing. The
// list is state left by the latest call, so what it shows depends on whether only the candidates
// were built or a whole selection was run.
Keys ehdokkaat(const FertilizerSuggestion& m) {
  return {m.ehdokkaat().begin(), m.ehdokkaat().end()};
}

// key: n/p/k %
std::vector<tLannoite> esimerkki() {
  // Row 0 of the built catalogue is a placeholder, so the first fertilizer listed is key 1 and the
  // key is also the index into the vector.
  return luettelo({{"Oulun Typpi", 27, 0, 0},
                   {"Y 2", 20, 4.6f, 9.2f},
                   {"Y 3", 25, 4.6f, 9.2f},
                   {"Y 4", 16, 3, 6},
                   {"Y 5", 20, 4.4f, 8.4f},
                   {"PK", 0, 8, 20}});
}

// ---------------------------------------------------------------- worked example

TEST(Suggestion, WorkedExampleAnswersKey5ThenRanksDownToThePureNitrogen) {
  // The N need fixes each dose: 100 kg N takes 500 kg of a 20 % product, 400 kg at 25 % and 625 kg
  // at 16 %. With these classes P must land within 14..26 kg and K within 24..48 kg. Key 2 brings
  // 23 and 46 and is in; key 1 brings no P and is out; key 6 has no N and so no dose.
  auto l = esimerkki();
  FertilizerSuggestion m(l);
  ASSERT_TRUE(m.MuodostaEhdokkaat(kTyydyttava, kHyva, 100, 20, 40));
  EXPECT_EQ(ehdokkaat(m), (Keys{2, 3, 4, 5}));
  // Each measure is the sum of the relative misses in P and K. Key 5 brings 22 kg P and 42 kg K:
  // 2/20 + 2/40 = 0.15. Key 3 brings 18.4 and 36.8: -0.08 - 0.08 = -0.16, or 0.16 in the absolute
  // form.
  const struct {
    std::int16_t avain;
    float itseis, etumerkki;
  } mitat[] = {{2, 0.30f, 0.30f}, {3, 0.16f, -0.16f}, {4, 0.125f, -0.125f}, {5, 0.15f, 0.15f}};
  for (const auto& c : mitat) {
    EXPECT_NEAR(*m.LaskePoikkeamaItseisarvo(c.avain, 100, 20, 40), c.itseis, 1e-6) << c.avain;
    EXPECT_NEAR(*m.LaskePoikkeamaEtumerkillinen(c.avain, 100, 20, 40), c.etumerkki, 1e-6)
        << c.avain;
  }
  // The measure comes back as an optional, empty for a product without N. Callers have to test it
  // before reading the value.
  EXPECT_FALSE(m.LaskePoikkeamaItseisarvo(6, 100, 20, 40)) << "no dose without N";

  const auto ennen = liput(l);
  // Key 4 has the smaller absolute miss, 0.125 against 0.15, but it under-supplies. Key 5
  // over-supplies and is close enough to be preferred.
  EXPECT_EQ(m.ValitseParasLannoite(kTyydyttava, kHyva, 100, 20, 40), 5);
  // Key 1 supplies no P, so only the "kaikki" attempt reaches it; the
  // pruning leaves it because it is all that is left.
  EXPECT_EQ(rankaa(l, kTyydyttava, kHyva, 100, 20, 40), (Keys{5, 4, 3, 2, 1, -1}));
  EXPECT_EQ(liput(l), ennen);
}

// Without classes the windows are 0..10000, so key 1 passes with its zero P and K. Key 6 still
// stays out, since lack of N bars it before any window matters.
TEST(Suggestion, WithoutClassesThePureNitrogenIsACandidateUntilPruned) {
  auto l = esimerkki();
  FertilizerSuggestion m(l);
  ASSERT_TRUE(m.MuodostaEhdokkaat(u"-", u"-", 100, 20, 40));
  EXPECT_EQ(ehdokkaat(m), (Keys{1, 2, 3, 4, 5}));
  EXPECT_EQ(m.ValitseParasLannoite(u"-", u"-", 100, 20, 40), 5);
  // The selection prunes the engine's own list in place, so reading the list after the call shows
  // it without key 1.
  EXPECT_EQ(ehdokkaat(m), (Keys{2, 3, 4, 5}));
}

// ---------------------------------------------------------------- routing

TEST(Suggestion, RoutesByWhichNeedsArePresent) {
  // Each route has its own best key here: 1 nitrogen, 2 phosphorus, 3 potassium, 4
  // phosphorus-potassium, 5 the candidates, 6 the NK and 7 the NP shortcut. A need sent down
  // another route therefore shows up as another key.
  auto l = luettelo({{"Nos", 27, 0, 0},
                     {"Superfosfaatti", 0, 9, 0},
                     {"Kalisuola", 0, 0, 50},
                     {"PK-lannos", 0, 4, 15},
                     {"Y-lannos", 20, 4.4f, 8.4f},
                     {"NK-lannos", 20, 0, 10},
                     {"NP-lannos", 20, 5, 0}});
  // For P and K a negative need counts as no need, just as 0 does. For N only an exact 0 means
  // none, which is why -50 still avoids the phosphorus and potassium searches.
  const struct {
    float N, P, K;
    std::int16_t odotettu;
  } tapaukset[] = {
      {100, 0, 0, 1},   {100, -5, -1, 1}, {-50, 0, 0, 1},  // nitrogen
      {100, 20, 40, 5},                                    // candidates
      {100, 0, 40, 6},  {100, 20, 0, 7},                   // main search, its shortcuts
      {-50, 20, 40, 1},                  // any N not 0: the main search, not the P and K ones
      {0, 20, 0, 2},    {0, 20, -3, 2},  // phosphorus
      {0, 0, 40, 3},    {0, -2, 40, 3},  // potassium
      {0, 20, 40, 4},   {0, 0, 0, 4},     {0, -1, -1, 4},  // phosphorus-potassium
  };
  FertilizerSuggestion m(l);
  for (const auto& c : tapaukset)
    EXPECT_EQ(m.ValitseParasLannoite(u"-", u"-", c.N, c.P, c.K), c.odotettu)
        << c.N << " " << c.P << " " << c.K;
}

TEST(Suggestion, NothingAllowedOrAnEmptyCatalogueAnswersNone) {
  // One need for each way through the engine: nitrogen alone, the candidates, the NK shortcut (P 2
  // is under its limit), phosphorus, potassium, and no need at all.
  const float tarpeet[][3] = {{100, 0, 0}, {100, 20, 40}, {100, 2, 60},
                              {0, 20, 0},  {0, 0, 40},    {0, 0, 0}};
  auto kielletyt = luettelo({{"Y", 20, 4, 8, false}, {"PK", 0, 4, 15, false}});
  // Holds the placeholder row alone, so there is no key 1 to look at.
  std::vector<tLannoite> tyhja(1);
  // Lacks even the placeholder, so the engine may not take it for granted that row 0 exists.
  std::vector<tLannoite> eiMitaan;
  for (auto* l : {&kielletyt, &tyhja, &eiMitaan})
    for (const auto& t : tarpeet)
      EXPECT_EQ(FertilizerSuggestion(*l).ValitseParasLannoite(kHyva, kHyva, t[0], t[1], t[2]), -1)
          << l->size() << ": " << t[0] << " " << t[1] << " " << t[2];
}

TEST(Suggestion, ThePlaceholderRowNeverAnswersEvenWhenFlaggedAllowed) {
  auto l = luettelo({{"Y", 20, 4, 8}, {"Kalisuola", 0, 0, 50, false}});
  // Row 0 now carries the same flag as a permitted fertilizer. With key 2 switched off, key 1 is
  // the sole proper answer to all four searches, so a loop starting from 0 would be caught.
  l[0].sallittuLohkolla = -1;
  FertilizerSuggestion m(l);
  EXPECT_EQ(m.HaeNLannoite(), 1);
  EXPECT_EQ(m.HaePLannoite(), 1);
  EXPECT_EQ(m.HaeKLannoite(), 1);
  EXPECT_EQ(m.HaePKLannoite(), 1);
}

// ---------------------------------------------------------------- NK and NP

TEST(Suggestion, TwoNutrientShortcutsComeBeforeTheCandidates) {
  // Key 3 meets N 80, P 2, K 60 exactly, key 4 N 80, P 25, K 5; the shortcuts
  // still answer the NK or NP fertilizer, however far it misses.
  const struct {
    // The shortcut is chosen by the size of the need alone. P 3 still counts as small enough for
    // NK and 3.5 does not; K 5 is small enough for NP and 5.5 is not.
    float N, P, K;
    int kielletty;  // key switched off first, 0 none
    std::int16_t odotettu;
  } tapaukset[] = {
      {80, 2, 60, 0, 1},    {80, 2, 60, 1, 3},     // NK, or candidates when there is none
      {80, 3, 60, 0, 1},    {80, 3.5f, 60, 0, 3},  // P up to 3
      {80, 25, 5, 0, 2},    {80, 25, 5, 2, 4},     // NP
      {80, 25, 5.5f, 0, 4},                        // K up to 5
  };
  for (const auto& c : tapaukset) {
    // N 80 means 400 kg of each 20 % product. Key 1 then brings 20 kg K against a need of 60, and
    // key 2 brings 8 kg P against 25, so both are poor matches that win only through their
    // shortcut.
    auto l = luettelo({{"NK", 20, 0, 5},
                       {"NP", 20, 2, 0},
                       {"NPK 1", 20, 0.5f, 15},
                       {"NPK 2", 20, 6.25f, 1.25f},
                       {"Kalisuola", 0, 0, 50}});
    // 0 can stand for "none" because key 0 is the placeholder and is never a fertilizer to switch
    // off.
    if (c.kielletty) l[size_t(c.kielletty)].sallittuLohkolla = 0;
    EXPECT_EQ(FertilizerSuggestion(l).ValitseParasLannoite(u"-", u"-", c.N, c.P, c.K), c.odotettu)
        << c.N << " " << c.P << " " << c.K << " without " << c.kielletty;
  }
}

TEST(Suggestion, TwoNutrientSearchesTakeTheClosestSupplyAndTheLowerKeyOnATie) {
  // The first two rows swap the same pair of products. Key 1 wins both times, once with 40 kg and
  // once with 80 kg against 60, so a tie is settled by the key and not by whether the supply is
  // short or in excess.
  const struct {
    float n1, p1, k1, n2, p2, k2;
    bool nk;
    std::int16_t odotettu;
  } tapaukset[] = {
      // N 80: 400 kg of a 20 % product. K need 60.
      {20, 0, 10, 20, 0, 20, true, 1},  // 40 and 80: both 20 away
      {20, 0, 20, 20, 0, 10, true, 1},
      {20, 0, 10, 20, 0, 14, true, 2},  // 56 is closer
      {10, 0, 7, 20, 0, 14, true, 1},   // each at its own dose: 56 and 56
      // P need 25.
      {20, 5, 0, 20, 7.5f, 0, false, 1},  // 20 and 30
      {20, 5, 0, 20, 6, 0, false, 2},     // 24
      {20, 5, 1, 20, 7.5f, 0, false, 2},  // key 1 has K
  };
  for (const auto& c : tapaukset) {
    // The PK row holds no N and so has no dose. As key 3 it must not be answered by either search.
    auto l = luettelo({{"A", c.n1, c.p1, c.k1}, {"B", c.n2, c.p2, c.k2}, {"PK", 0, 6, 14}});
    FertilizerSuggestion m(l);
    // Called directly, these searches skip the limits on P 3 and K 5 that guard them in the full
    // selection. They get only the N need and the need for the one nutrient they compare.
    EXPECT_EQ(c.nk ? m.HaeNKLannoite(80, 60) : m.HaeNPLannoite(80, 25), c.odotettu)
        << c.n1 << "/" << c.p1 << "/" << c.k1 << " vs " << c.n2 << "/" << c.p2 << "/" << c.k2;
  }
}

// ---------------------------------------------------------------- candidates

TEST(Suggestion, ClassWindowsFollowTheTrimmedClass) {
  // The bounds are factors of the need: "Hyvä" with a P need of 20 allows 12..24 kg. Each poorer
  // class moves both ends up by 0.1. Blanks around the name are ignored but case is not, and an
  // unknown name gives 0..10000, in effect no limit.
  const struct {
    const char* luokka;
    float ala, yla;
  } tapaukset[] = {
      {"Arv. korkea", 0.4f, 1.0f}, {"Korkea", 0.5f, 1.1f},
      {"Hyvä", 0.6f, 1.2f},        {"Hyvä        ", 0.6f, 1.2f},
      {" Korkea ", 0.5f, 1.1f},    {"Tyydyttävä", 0.7f, 1.3f},
      {"Välttävä", 0.8f, 1.4f},    {"Huononlainen", 0.9f, 1.5f},
      {"Huono", 1.0f, 1.6f},       {"-", 0, 10000},
      {"kaikki", 0, 10000},        {"", 0, 10000},
      {"hyvä", 0, 10000},
  };
  for (const auto& c : tapaukset) {
    const QString luokka = QString::fromUtf8(c.luokka);
    const Kerroinvali v = HaeLuokanKerroinvali(luokka, luokka);
    // These are exact float comparisons. A bound worked out in steps of 0.1 instead of written as
    // a constant could differ in the last bit and fail.
    EXPECT_EQ(v.pAla, c.ala) << c.luokka;
    EXPECT_EQ(v.pYla, c.yla) << c.luokka;
    EXPECT_EQ(v.kAla, c.ala) << c.luokka;
    EXPECT_EQ(v.kYla, c.yla) << c.luokka;
  }
}

// Key 2 brings 20 kg P and 40 kg K, key 3 brings 22.5 and 25, key 4 brings 10 and 30. With "Hyvä"
// for both, key 4 fails on P (10 is below 12) and key 1 on both. Keys 5 and 6 stay out of every
// list, one for having no N and the other for its flag.
TEST(Suggestion, CandidatesByWindowOrByCaps) {
  // N 100: 500 kg of the 20 % products. Key 2 sits at the P cap of 4 %, key 3
  // at the K cap of 5 %.
  auto l = luettelo({{"Oulun Typpi", 27, 0, 0},
                     {"Y 2", 20, 4, 8},
                     {"Y 3", 20, 4.5f, 5},
                     {"Y 4", 20, 2, 6},
                     {"Superfosfaatti", 0, 9, 0},
                     {"Y 6", 20, 4, 8, false}});
  // Padded with blanks to 12 characters; the class must be recognised in spite of them.
  const QString hyva12 = kHyva.leftJustified(12);
  // When either need is 0 the caps replace both windows: key 1 is listed with no K at all although
  // K 40 is needed. When both are 0 only the K cap counts, since key 3 gets in with 4.5 % P, above
  // the P cap.
  const struct {
    QString p, k;
    float P, K;
    Keys odotetut;
  } tapaukset[] = {
      {kHyva, kHyva, 20, 40, {2, 3}},                      // P 12..24, K 24..48
      {hyva12, hyva12, 20, 40, {2, 3}},                    // as the parcel stores it
      {QStringLiteral("hyvä"), kHyva, 20, 40, {2, 3, 4}},  // not a class: 0..10000
      {kHyva, QStringLiteral("kaikki"), 20, 40, {2, 3}},   // only the P class can say "kaikki"
      {QStringLiteral("kaikki"), kHyva, 20, 40, {1, 2, 3, 4}},
      {QStringLiteral(" kaikki  "), kHyva, 20, 40, {1, 2, 3, 4}},
      {kHyva, kHyva, 0, 40, {1, 2, 4}},  // no P need: P at most 4 %
      {kHyva, kHyva, 20, 0, {1, 3}},     // no K need: K at most 5 %
      {kHyva, kHyva, 0, 0, {1, 3}},
  };
  // One engine serves every row, so each call has to start its list afresh. Keys left from the row
  // before would show up in the next comparison.
  FertilizerSuggestion m(l);
  for (const auto& c : tapaukset) {
    // The return value only tells whether at least one candidate was found; the keys are read from
    // the list.
    EXPECT_EQ(m.MuodostaEhdokkaat(c.p, c.k, 100, c.P, c.K), !c.odotetut.empty())
        << c.p.toStdString();
    EXPECT_EQ(ehdokkaat(m), c.odotetut)
        << "'" << c.p.toStdString() << "' '" << c.k.toStdString() << "' " << c.P << " " << c.K;
  }
}

// Key 2 takes 500 kg for N 100 and brings 50 kg P, far above 26, and key 1 brings none. Key 3 has
// no N and key 4 is not allowed, so the class windows leave nothing.
TEST(Suggestion, EmptyClassWindowsFallBackToEveryFertilizerWithNitrogen) {
  // Nothing supplies P within 14..26 kg: the second attempt takes key 1 and
  // key 2, and the pruning leaves key 2.
  auto l = luettelo(
      {{"Oulun Typpi", 27, 0, 0}, {"Y 2", 20, 10, 30}, {"PK", 0, 8, 20}, {"Y 4", 25, 4, 8, false}});
  FertilizerSuggestion m(l);
  EXPECT_FALSE(m.MuodostaEhdokkaat(kTyydyttava, kHyva, 100, 20, 40));
  EXPECT_EQ(m.ValitseParasLannoite(kTyydyttava, kHyva, 100, 20, 40), 2);
  EXPECT_EQ(ehdokkaat(m), (Keys{2}));
  // With key 2 switched off the second attempt finds key 1 alone, and the pruning keeps it as the
  // last one left. After that only -1 remains, as the PK product cannot meet an N need.
  EXPECT_EQ(rankaa(l, kTyydyttava, kHyva, 100, 20, 40), (Keys{2, 1, -1}));
}

TEST(Suggestion, PruningDropsPureNitrogenOnlyWhenSomethingElseIsLeft) {
  // The keys in the first field are switched off before the list is built. Switching off 2 and 4
  // leaves only the pure nitrogen keys 1 and 3, and both stay. With all four off the pruning has
  // to cope with an empty list.
  const struct {
    std::vector<int> kielletyt;
    Keys odotetut;
  } tapaukset[] = {
      {{}, {2, 4}},
      {{2, 4}, {1, 3}},
      {{1, 3}, {2, 4}},
      {{1, 2, 3, 4}, {}},
  };
  for (const auto& c : tapaukset) {
    auto l = luettelo({{"Oulun Typpi", 27, 0, 0},
                       {"Y 2", 20, 4, 8},
                       {"Y-Typpi", 26, 0, 0},
                       {"Y 4", 16, 3, 6},
                       {"PK", 0, 8, 20}});
    for (int k : c.kielletyt) l[size_t(k)].sallittuLohkolla = 0;
    FertilizerSuggestion m(l);
    // "kaikki" lets in every allowed fertilizer with N, so what is missing afterwards was taken
    // out by the pruning and not by a window.
    m.MuodostaEhdokkaat(u"kaikki", u"kaikki", 100, 20, 40);
    m.KarsiPelkatNLannoitteet();
    EXPECT_EQ(ehdokkaat(m), c.odotetut);
  }
}

// ---------------------------------------------------------------- the scan

TEST(Suggestion, ScanPrefersOverSupplyWithinABandThatMovesWithTheHeldOne) {
  // N 100, P 20, K 40, no classes: 500 kg of each 20 % product, so P supplied
  // is 5 × p and K supplied 5 × k. Signed measures in the comments.
  struct Npk {
    float p, k;
  };
  // A challenger in the band around the held one wins by being over-supply or, on the same side,
  // by a smaller miss; outside the band only the smaller miss counts. Example: p 3.8 gives 19 kg
  // P, -0.05, and p 4.24 gives 21.2 kg, +0.06. The second wins although it misses by more. The
  // order of the keys matters, because the band is centred on whichever is held at that moment.
  const struct {
    const char* miksi;
    std::vector<Npk> ehdokkaat;
    std::int16_t odotettu;
  } tapaukset[] = {
      {"under -0.05, exact 0: an exact supply does not beat an under-supply",
       {{3.8f, 8}, {4, 8}},
       1},
      {"under -0.05, over +0.005", {{3.8f, 8}, {4.02f, 8}}, 2},
      {"exact 0, over +0.05", {{4, 8}, {4.2f, 8}}, 1},
      {"over +0.05, smaller under -0.04: no swap to under-supply", {{4.2f, 8}, {3.84f, 8}}, 1},
      {"under -0.05, smaller under -0.04", {{3.8f, 8}, {3.84f, 8}}, 2},
      {"over +0.05, smaller over +0.02", {{4.2f, 8}, {4.08f, 8}}, 2},
      {"+0.30, -0.16 outside and smaller, +0.27 outside the moved band",
       {{4.6f, 9.2f}, {3.68f, 7.36f}, {4.54f, 9.08f}},
       2},
      {"+0.30, +0.60 outside and larger", {{4.6f, 9.2f}, {5.2f, 10.4f}}, 1},
      {"under -0.05, larger over +0.06 inside the band", {{3.8f, 8}, {4.24f, 8}}, 2},
  };
  for (const auto& c : tapaukset) {
    std::vector<test::Rivi> rivit;
    for (const Npk& e : c.ehdokkaat) rivit.push_back({"Y", 20, e.p, e.k});
    // An allowed product without N, placed last. It has no dose and so must not disturb the scan.
    rivit.push_back({"Kalisuola", 0, 0, 50});
    auto l = luettelo(rivit);
    EXPECT_EQ(FertilizerSuggestion(l).ValitseParasLannoite(u"-", u"-", 100, 20, 40), c.odotettu)
        << c.miksi;
  }
}

// ---------------------------------------------------------------- single nutrients

TEST(Suggestion, NitrogenSearch) {
  // Key 1 of each catalogue is potassium salt, without N; the listed ones follow.
  const struct {
    // The rows follow the order of preference: "Nos" without P and K, then "Suomensalpietari"
    // without P, then the lowest key free of both P and K, and last the highest N content. Each
    // step is reached only when the ones before it find nothing.
    const char* miksi;
    std::vector<test::Rivi> rivit;
    std::int16_t odotettu;
  } tapaukset[] = {
      {"Nos before a richer pure N", {{"Oulun Typpi", 27, 0, 0}, {"Nos", 20, 0, 0}}, 3},
      {"Nos with K is no Nos", {{"Oulun Typpi", 27, 0, 0}, {"Nos", 20, 0, 3}}, 2},
      {"Suomensalpietari may hold K",
       {{"Oulun Typpi", 27, 0, 0}, {"Suomensalpietari", 15.5f, 0, 1}},
       3},
      {"but no P", {{"Oulun Typpi", 27, 0, 0}, {"Suomensalpietari", 15.5f, 0.5f, 0}}, 2},
      {"names are exact", {{"Oulun Typpi", 27, 0, 0}, {"nos", 20, 0, 0}}, 2},
      {"not allowed", {{"Oulun Typpi", 27, 0, 0}, {"Nos", 20, 0, 0, false}}, 2},
      {"the first free of P and K, whatever its N",
       {{"Y", 20, 4, 8}, {"Boori", 0, 0, 0}, {"Oulun Typpi", 27, 0, 0}},
       3},
      {"else the most N from the highest key",
       {{"A", 20, 4, 8}, {"B", 27, 2, 0}, {"C", 27, 1, 5}},
       4},
      {"equal N: lower P", {{"A", 20, 4, 8}, {"B", 27, 2, 0}, {"C", 27, 3, 5}}, 3},
      {"equal N and P: the highest key stays", {{"A", 27, 2, 8}, {"B", 27, 2, 0}}, 3},
      {"no N at all", {{"Superfosfaatti", 0, 9, 0}}, -1},
      {"none with N allowed", {{"Nos", 20, 0, 0, false}}, -1},
  };
  for (const auto& c : tapaukset) {
    // This row shifts the listed ones by one, so the first of them is key 2. It is allowed in each
    // case of the table, which makes -1 mean that no N was found and not that nothing was allowed.
    std::vector<test::Rivi> rivit{{"Kalisuola", 0, 0, 50}};
    rivit.insert(rivit.end(), c.rivit.begin(), c.rivit.end());
    auto l = luettelo(rivit);
    EXPECT_EQ(FertilizerSuggestion(l).HaeNLannoite(), c.odotettu) << c.miksi;
  }
  // Here the potassium salt is switched off as well, so the search has no allowed row to start
  // from.
  std::vector<tLannoite> kielletyt =
      luettelo({{"Nos", 20, 0, 0, false}, {"Kalisuola", 0, 0, 50, false}});
  EXPECT_EQ(FertilizerSuggestion(kielletyt).HaeNLannoite(), -1) << "nothing allowed";
}

TEST(Suggestion, PhosphorusAndPotassiumSearchesStartFromTheHighestAllowedKey) {
  // The highest allowed key is held first and the others are tried from key 1 up, replacing it
  // only with a strictly higher content. In the first case D (2 % P) gives way to A (4 %) and then
  // B (9 %); C only equals B. In the second D already holds 9 %, so nothing replaces it.
  const struct {
    const char* miksi;
    std::vector<test::Rivi> rivit;
    // Expected keys of the phosphorus and the potassium search. "Single-nutrient" is judged by the
    // absence of the other two nutrients, which is why Boori with 0/0/0 passes for both.
    std::int16_t p, k;
  } tapaukset[] = {
      {"ties go to the lowest key",
       {{"A", 20, 4, 8}, {"B", 10, 9, 12}, {"C", 5, 9, 12}, {"D", 20, 2, 6}},
       2,
       2},
      {"unless the highest allowed key has the top content",
       {{"A", 20, 4, 8}, {"B", 10, 9, 12}, {"C", 5, 9, 12}, {"D", 5, 9, 12}},
       4,
       4},
      {"a key not allowed does not count",
       {{"A", 20, 4, 8}, {"B", 10, 9, 12}, {"C", 5, 9, 12}, {"D", 5, 9, 12, false}},
       3,
       3},
      {"a single-nutrient product first, however poor",
       {{"A", 20, 4, 8}, {"Superfosfaatti", 0, 3, 0}, {"Kalisuola", 0, 0, 4}},
       2,
       3},
      {"a product with neither: its own content is not looked at",
       {{"A", 20, 4, 8}, {"Boori", 0, 0, 0}},
       2,
       2},
      {"none holds the nutrient", {{"Oulun Typpi", 27, 0, 0}, {"NK", 20, 0, 10}}, -1, 2},
      {"nothing allowed", {{"Superfosfaatti", 0, 9, 0, false}}, -1, -1},
  };
  for (const auto& c : tapaukset) {
    auto l = luettelo(c.rivit);
    FertilizerSuggestion m(l);
    EXPECT_EQ(m.HaePLannoite(), c.p) << c.miksi;
    EXPECT_EQ(m.HaeKLannoite(), c.k) << c.miksi;
  }
}

TEST(Suggestion, PhosphorusPotassiumSearchTakesTheLeastNitrogen) {
  // Only products with both P and K compete on N. In the first case B and C both have 5 % N, and B
  // stays because an equal does not replace it, although C is the weaker product.
  const struct {
    const char* miksi;
    std::vector<test::Rivi> rivit;
    std::int16_t odotettu;
  } tapaukset[] = {
      {"least N, lowest key among equals", {{"A", 20, 4, 8}, {"B", 5, 4, 8}, {"C", 5, 2, 4}}, 2},
      {"a PK without N", {{"A", 20, 4, 8}, {"PK", 0, 4, 15}}, 2},
      {"none with both: the first without N",
       {{"Oulun Typpi", 27, 0, 0}, {"Superfosfaatti", 0, 9, 0}, {"Kalisuola", 0, 0, 50}},
       2},
      {"none without N either", {{"Oulun Typpi", 27, 0, 0}, {"NP", 20, 5, 0}}, -1},
  };
  for (const auto& c : tapaukset) {
    auto l = luettelo(c.rivit);
    EXPECT_EQ(FertilizerSuggestion(l).HaePKLannoite(), c.odotettu) << c.miksi;
  }
}

TEST(Suggestion, TheFreeFunctionAsksTheCatalogueInMemory) {
  // The catalogue is shared by the whole test program, so it is copied first and put back at the
  // end. EXPECT rather than ASSERT matters here: a failed ASSERT would return before the restoring
  // line.
  const auto vanha = gLannoitteet;
  gLannoitteet = esimerkki();
  // The free function takes no list and works on gLannoitteet. The padded K class must give the
  // same key 5 as the worked example.
  EXPECT_EQ(ValitseParasLannoite(kTyydyttava, kHyva.leftJustified(12), 100, 20, 40), 5);
  gLannoitteet = vanha;
}

}  // namespace
