// SPDX-License-Identifier: MIT
// One ranking of the fertilizer choice dialog over a full catalogue of 99
// allowed fertilizers: seven engine calls for N 100, P 20, K 40, each answer
// switched off before the next, two spring calls for N 60 only, the flags put
// back. Against it, in the same run, the plainest ranking there is: nine
// passes over the 99 rows, each taking the lowest |dP| + |dK| not yet taken.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "Smoke.h"
#include "plandb/tLannoite.h"
#include "rules/LANNOITA_ehdotus.h"

namespace {

using ralvo::tLannoite;

constexpr float kN = 100, kP = 20, kK = 40, kKevatN = 60;

// Every kind of product, contents from a fixed sequence so that every run
// ranks the same catalogue.
std::vector<tLannoite> luettelo() {
  std::vector<tLannoite> l(1);
  std::uint32_t siemen = 12345;
  auto seuraava = [&siemen](float ala, float yla) {
    siemen = siemen * 1103515245u + 12345u;
    return ala + float((siemen >> 8) % 1000) / 1000.0f * (yla - ala);
  };
  for (int avain = 1; avain <= ralvo::kLannoitteitaEnintaan; ++avain) {
    tLannoite f;
    f.sallittuLohkolla = -1;
    f.nimi = QStringLiteral("Lannos %1").arg(avain);
    switch (avain % 6) {
      case 0:
      case 1:  // NPK
        f.n = seuraava(12, 28), f.p = seuraava(1, 6), f.k = seuraava(3, 16);
        break;
      case 2:  // NK
        f.n = seuraava(15, 27), f.k = seuraava(2, 15);
        break;
      case 3:  // NP
        f.n = seuraava(15, 27), f.p = seuraava(1, 8);
        break;
      case 4:  // PK
        f.p = seuraava(3, 10), f.k = seuraava(8, 25);
        break;
      case 5:  // N only
        f.n = seuraava(20, 34);
        break;
    }
    if (avain == 47) {
      f.nimi = QStringLiteral("Suomensalpietari");
      f.n = 15.5f, f.p = 0, f.k = 0;
    }
    l.push_back(f);
  }
  return l;
}

const QString kPLuokka = QStringLiteral("Tyydyttävä").leftJustified(12);
const QString kKLuokka = QStringLiteral("Hyvä").leftJustified(12);

struct Ranking {
  std::array<std::int16_t, 7> rivit{};
  std::array<std::int16_t, 2> kevat{};
};

// As the dialog does it, on the catalogue in memory.
void rankaa(Ranking& r) {
  auto& l = ralvo::gLannoitteet;
  std::array<std::int16_t, 7> muistetut{};
  int riveja = 0;
  for (; riveja < 7; ++riveja) {
    const std::int16_t avain = ralvo::ValitseParasLannoite(kPLuokka, kKLuokka, kN, kP, kK);
    r.rivit[size_t(riveja)] = avain;
    if (avain == -1) break;
    muistetut[size_t(riveja)] = l[size_t(avain)].sallittuLohkolla;
    l[size_t(avain)].sallittuLohkolla = 0;
  }
  for (int i = 0; i < riveja; ++i)
    l[size_t(r.rivit[size_t(i)])].sallittuLohkolla = muistetut[size_t(i)];
  for (size_t s = 0; s < 2; ++s) {
    r.kevat[s] = ralvo::ValitseParasLannoite(u"", u"", kKevatN, 0, 0);
    if (r.kevat[s] != -1) l[size_t(r.kevat[s])].sallittuLohkolla = 0;
  }
  for (std::int16_t avain : r.kevat)
    if (avain != -1) l[size_t(avain)].sallittuLohkolla = -1;
}

float poikkeama(float saanti, float tarve) {
  return (saanti - tarve) / tarve;
}

// Nine passes, each the lowest |dP| + |dK| among the rows with N not yet taken.
void perustaso(std::array<std::int16_t, 9>& tulos) {
  const auto& l = ralvo::gLannoitteet;
  std::array<bool, 100> otettu{};
  for (auto& t : tulos) {
    t = -1;
    float paras = 0;
    for (size_t i = 1; i < l.size(); ++i) {
      const tLannoite& f = l[i];
      if (otettu[i] || f.n == 0) continue;
      const float annos = kN * 100 / f.n;
      const float d =
          std::fabs(poikkeama(annos * f.p / 100, kP)) + std::fabs(poikkeama(annos * f.k / 100, kK));
      if (t == -1 || d < paras) {
        t = std::int16_t(i);
        paras = d;
      }
    }
    if (t != -1) otettu[size_t(t)] = true;
  }
}

void valmistele(benchmark::State& state) {
  ralvo::gLannoitteet = luettelo();
  Ranking r;
  rankaa(r);
  for (std::int16_t avain : r.rivit)
    if (avain == -1) state.SkipWithError("fewer than seven rows ranked");
}

bool liputEnnallaan() {
  for (size_t i = 1; i < ralvo::gLannoitteet.size(); ++i)
    if (ralvo::gLannoitteet[i].sallittuLohkolla != -1) return false;
  return true;
}

void BM_Ranking(benchmark::State& state) {
  valmistele(state);
  Ranking r;
  for (auto _ : state) {
    rankaa(r);
    benchmark::DoNotOptimize(r);
  }
  if (!liputEnnallaan()) state.SkipWithError("flags not put back");
}

void BM_Baseline(benchmark::State& state) {
  valmistele(state);
  std::array<std::int16_t, 9> tulos{};
  for (auto _ : state) {
    perustaso(tulos);
    benchmark::DoNotOptimize(tulos);
  }
}

// Both over 10,000 rankings in one run, so the ratio is read off directly:
// microseconds per ranking of each and engine / baseline.
void BM_RankingOverBaseline(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  valmistele(state);
  Ranking r;
  std::array<std::int16_t, 9> tulos{};
  double rankingUs = 0, baselineUs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < 10000; ++i) {
      rankaa(r);
      benchmark::DoNotOptimize(r);
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < 10000; ++i) {
      perustaso(tulos);
      benchmark::DoNotOptimize(tulos);
    }
    const auto t2 = Clock::now();
    rankingUs += std::chrono::duration<double, std::micro>(t1 - t0).count() / 10000;
    baselineUs += std::chrono::duration<double, std::micro>(t2 - t1).count() / 10000;
  }
  const double n = double(state.iterations());
  state.counters["ranking_us"] = rankingUs / n;
  state.counters["baseline_us"] = baselineUs / n;
  state.counters["ratio"] = rankingUs / baselineUs;
}

}  // namespace

BENCHMARK(BM_Ranking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankingOverBaseline)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
