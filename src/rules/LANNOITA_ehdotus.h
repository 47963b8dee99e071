// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer suggestion engine: for a parcel's N, P and K need (kg/ha)
// and its P and K soil-test classes, the one allowed fertilizer of the
// catalogue that fits best. Answers a key, or -1 when none can be offered.
//
// The engine only reads the catalogue; callers steer successive answers
// through the sallittuLohkolla flags (-1 allowed). Doses, supplies and the
// deviation measures are single precision, each rounded when formed: several
// choices between close fertilizers depend on it.

#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "plandb/tLannoite.h"

namespace ralvo {

// The window of a soil-test class: supply between low × need and high × need.
struct Kerroinvali {
  float pYla = 0;
  float pAla = 0;
  float kYla = 0;
  float kAla = 0;
};

// Multipliers of the two classes; any text not a class (also "-", "kaikki",
// empty) gives 0 .. 10000. Blanks around a class are ignored.
Kerroinvali HaeLuokanKerroinvali(QStringView pLuokka, QStringView kLuokka);

// What a fertilizer supplies at the dose that delivers exactly the N need.
struct Saanti {
  float annos = 0;  // kg of product per ha
  float p = 0;
  float k = 0;
};

// A fertilizer without N has no such dose; every search tests for it, so
// nothing in the engine divides by a zero N content.
std::optional<Saanti> SaantiNTarpeelle(const tLannoite& f, float N);

// The absolute and the signed sum of the relative P and K deviations.
struct Poikkeamat {
  float itseisarvo = 0;
  float etumerkillinen = 0;
};

// Holds a view of the catalogue it was given: make one for a search or a
// ranking, not across a reload of the catalogue.
class FertilizerSuggestion {
 public:
  static constexpr int kEhdokkaitaEnintaan = kLannoitteitaEnintaan + 1;

  explicit FertilizerSuggestion(std::span<const tLannoite> luettelo = gLannoitteet)
      : m_luettelo(luettelo) {}

  // Routes by which needs are present to one of the searches below.
  std::int16_t ValitseParasLannoite(QStringView pLuokka, QStringView kLuokka, float N, float P,
                                    float K);

  // The main search: the NK and NP shortcuts, then the candidates of the class
  // windows (or of every fertilizer with N), scanned for the best balance.
  std::int16_t HaeLannoiteNPKTarpeelle(QStringView pLuokka, QStringView kLuokka, float N, float P,
                                       float K);
  std::int16_t HaeNKLannoite(float N, float K) const;
  std::int16_t HaeNPLannoite(float N, float P) const;

  // Fills the candidate list; yes when it holds at least one key.
  bool MuodostaEhdokkaat(QStringView pLuokka, QStringView kLuokka, float N, float P, float K);
  // Drops the pure nitrogen fertilizers, unless nothing else is left.
  void KarsiPelkatNLannoitteet();
  std::span<const std::int16_t> ehdokkaat() const { return {m_ehdokkaat.data(), m_ehdokkaita}; }

  // Sum of the absolute and of the signed relative P and K deviations at the
  // fertilizer's dose for N; none for a fertilizer without N.
  std::optional<float> LaskePoikkeamaItseisarvo(std::int16_t avain, float N, float P,
                                                float K) const;
  std::optional<float> LaskePoikkeamaEtumerkillinen(std::int16_t avain, float N, float P,
                                                    float K) const;

  std::int16_t HaePLannoite() const;
  std::int16_t HaeKLannoite() const;
  std::int16_t HaePKLannoite() const;
  std::int16_t HaeNLannoite() const;

 private:
  std::int16_t haeNPK(QStringView pLuokka, QStringView kLuokka, float N, float P, float K);
  bool muodostaEhdokkaat(QStringView pLuokka, QStringView kLuokka, float N, float P, float K);
  void lisaaEhdokas(int avain, const Saanti& s, float P, float K);
  std::int16_t haeKaksiravinteinen(float N, float tarve, float tLannoite::*mukana,
                                   float tLannoite::*ilman, float Saanti::*saanti) const;
  std::int16_t valitseEhdokkaista() const;
  std::int16_t haeYhdenRavinteen(float tLannoite::*ilman1, float tLannoite::*ilman2,
                                 float tLannoite::*ravinne) const;
  std::int16_t suurinSallittuAvain() const;
  bool sallittu(int avain) const { return m_luettelo[size_t(avain)].sallittuLohkolla == -1; }
  int ylaraja() const { return int(m_luettelo.size()) - 1; }

  std::span<const tLannoite> m_luettelo;
  // The candidates, with the measures the scan compares, formed once in the fill.
  std::array<std::int16_t, kEhdokkaitaEnintaan> m_ehdokkaat{};
  std::array<Poikkeamat, kEhdokkaitaEnintaan> m_poikkeamat{};
  size_t m_ehdokkaita = 0;
};

// The engine over the catalogue in memory.
std::int16_t ValitseParasLannoite(QStringView pLuokka, QStringView kLuokka, float N, float P,
                                  float K);

}  // namespace ralvo
