// SPDX-License-Identifier: MIT
#include "rules/LANNOITA_ehdotus.h"

#include <algorithm>
#include <cmath>

namespace ralvo {

namespace {

// Every derived quantity is formed at higher precision and rounded to single
// once, as the stored values it is compared with.
float yksi(double x) {
  return static_cast<float>(x);
}

struct Luokka {
  QStringView nimi;
  float ala;
  float yla;
};

constexpr Luokka kLuokat[] = {
    {u"Arv. korkea", 0.4f, 1.0f}, {u"Korkea", 0.5f, 1.1f},   {u"Hyvä", 0.6f, 1.2f},
    {u"Tyydyttävä", 0.7f, 1.3f},  {u"Välttävä", 0.8f, 1.4f}, {u"Huononlainen", 0.9f, 1.5f},
    {u"Huono", 1.0f, 1.6f},
};

// For a class already trimmed.
const Luokka& luokka(QStringView nimi) {
  static constexpr Luokka kEiLuokkaa{u"", 0.0f, 10000.0f};
  for (const Luokka& l : kLuokat)
    if (l.nimi == nimi) return l;
  return kEiLuokkaa;
}

Kerroinvali kerroinvali(QStringView pLuokka, QStringView kLuokka) {
  const Luokka& p = luokka(pLuokka);
  const Luokka& k = luokka(kLuokka);
  return {p.yla, p.ala, k.yla, k.ala};
}

// A relative deviation exists only for a need above 0; no need counts as met.
float suhteellinen(float saanti, float tarve) {
  return tarve > 0 ? yksi((double(saanti) - tarve) / tarve) : 0.0f;
}

Poikkeamat mitat(const Saanti& s, float P, float K) {
  const float dP = suhteellinen(s.p, P);
  const float dK = suhteellinen(s.k, K);
  return {yksi(std::fabs(double(dP)) + std::fabs(double(dK))), yksi(double(dP) + dK)};
}

// The dose for N, and the P it brings; f.n is not 0.
inline float annos(const tLannoite& f, float N) {
  return yksi(double(N) * 100 / f.n);
}
inline float tuonti(float annos, float pitoisuus) {
  return yksi(double(annos) * pitoisuus / 100);
}

std::optional<Poikkeamat> mitat(const tLannoite& f, float N, float P, float K) {
  const auto s = SaantiNTarpeelle(f, N);
  if (!s) return std::nullopt;
  return mitat(*s, P, K);
}

bool samaEtumerkki(float a, float b) {
  return (a > 0 && b > 0) || (a < 0 && b < 0);
}

}  // namespace

Kerroinvali HaeLuokanKerroinvali(QStringView pLuokka, QStringView kLuokka) {
  return kerroinvali(pLuokka.trimmed(), kLuokka.trimmed());
}

std::optional<Saanti> SaantiNTarpeelle(const tLannoite& f, float N) {
  if (f.n == 0) return std::nullopt;
  Saanti s;
  s.annos = annos(f, N);
  s.p = tuonti(s.annos, f.p);
  s.k = tuonti(s.annos, f.k);
  return s;
}

std::int16_t FertilizerSuggestion::ValitseParasLannoite(QStringView pLuokka, QStringView kLuokka,
                                                        float N, float P, float K) {
  if (N != 0) {
    if (P <= 0 && K <= 0) return HaeNLannoite();
    return haeNPK(pLuokka.trimmed(), kLuokka.trimmed(), N, P, K);
  }
  if (P > 0 && K <= 0) return HaePLannoite();
  if (P <= 0 && K > 0) return HaeKLannoite();
  return HaePKLannoite();
}

std::int16_t FertilizerSuggestion::HaeLannoiteNPKTarpeelle(QStringView pLuokka, QStringView kLuokka,
                                                           float N, float P, float K) {
  return haeNPK(pLuokka.trimmed(), kLuokka.trimmed(), N, P, K);
}

std::int16_t FertilizerSuggestion::haeNPK(QStringView pLuokka, QStringView kLuokka, float N,
                                          float P, float K) {
  // Little or no P (or K) needed: a two-nutrient fertilizer, when there is one,
  // beats anything the candidate scan would weigh.
  if (N > 0 && K > 0 && P <= 3) {
    const std::int16_t nk = HaeNKLannoite(N, K);
    if (nk != -1) return nk;
  }
  if (N > 0 && P > 0 && K <= 5) {
    const std::int16_t np = HaeNPLannoite(N, P);
    if (np != -1) return np;
  }
  if (!muodostaEhdokkaat(pLuokka, kLuokka, N, P, K) &&
      !muodostaEhdokkaat(u"kaikki", u"kaikki", N, P, K))
    return -1;
  if (P > 3 || K > 5) KarsiPelkatNLannoitteet();
  return valitseEhdokkaista();
}

std::int16_t FertilizerSuggestion::HaeNKLannoite(float N, float K) const {
  return haeKaksiravinteinen(N, K, &tLannoite::k, &tLannoite::p, &Saanti::k);
}

std::int16_t FertilizerSuggestion::HaeNPLannoite(float N, float P) const {
  return haeKaksiravinteinen(N, P, &tLannoite::p, &tLannoite::k, &Saanti::p);
}

// The fertilizer with N and one other nutrient, without the third, whose
// supply at its dose for N lies closest to the need; the lower key on a tie.
std::int16_t FertilizerSuggestion::haeKaksiravinteinen(float N, float tarve,
                                                       float tLannoite::*mukana,
                                                       float tLannoite::*ilman,
                                                       float Saanti::*saanti) const {
  std::int16_t pidetty = -1;
  float pidetynEro = 0;
  for (int i = 1; i <= ylaraja(); ++i) {
    const tLannoite& f = m_luettelo[size_t(i)];
    if (!sallittu(i) || f.*mukana == 0 || f.*ilman != 0) continue;
    const auto s = SaantiNTarpeelle(f, N);
    if (!s) continue;  // no N
    const float ero = yksi(std::fabs(double((*s).*saanti) - tarve));
    if (pidetty == -1 || ero < pidetynEro) {
      pidetty = std::int16_t(i);
      pidetynEro = ero;
    }
  }
  return pidetty;
}

bool FertilizerSuggestion::MuodostaEhdokkaat(QStringView pLuokka, QStringView kLuokka, float N,
                                             float P, float K) {
  return muodostaEhdokkaat(pLuokka.trimmed(), kLuokka.trimmed(), N, P, K);
}

bool FertilizerSuggestion::muodostaEhdokkaat(QStringView pLuokka, QStringView kLuokka, float N,
                                             float P, float K) {
  m_ehdokkaita = 0;
  // Only the P class is looked at for "kaikki".
  const bool kaikki = pLuokka == u"kaikki";
  if (!kaikki && K != 0 && P != 0) {
    const Kerroinvali v = kerroinvali(pLuokka, kLuokka);
    const float pAla = yksi(double(v.pAla) * P);
    const float pYla = yksi(double(v.pYla) * P);
    const float kAla = yksi(double(v.kAla) * K);
    const float kYla = yksi(double(v.kYla) * K);
    // The dose formed here, its K only inside the P window: most fall outside.
    for (int i = 1; i <= ylaraja(); ++i) {
      const tLannoite& f = m_luettelo[size_t(i)];
      if (!sallittu(i) || f.n == 0) continue;  // no N: no dose
      Saanti s;
      s.annos = annos(f, N);
      s.p = tuonti(s.annos, f.p);
      if (s.p < pAla || pYla < s.p) continue;
      s.k = tuonti(s.annos, f.k);
      if (kAla <= s.k && s.k <= kYla) lisaaEhdokas(i, s, P, K);
    }
  } else {
    float pKatto = 100;
    float kKatto = 100;
    if (!kaikki) {
      if (K != 0)
        pKatto = 4;
      else
        kKatto = 5;
    }
    for (int i = 1; i <= ylaraja(); ++i) {
      const tLannoite& f = m_luettelo[size_t(i)];
      if (sallittu(i) && f.n > 0 && f.p <= pKatto && f.k <= kKatto)
        lisaaEhdokas(i, *SaantiNTarpeelle(f, N), P, K);  // n > 0: the dose exists
    }
  }
  return m_ehdokkaita > 0;
}

void FertilizerSuggestion::lisaaEhdokas(int avain, const Saanti& s, float P, float K) {
  if (m_ehdokkaita == m_ehdokkaat.size()) return;
  m_ehdokkaat[m_ehdokkaita] = std::int16_t(avain);
  m_poikkeamat[m_ehdokkaita] = mitat(s, P, K);
  ++m_ehdokkaita;
}

void FertilizerSuggestion::KarsiPelkatNLannoitteet() {
  auto pelkkaN = [this](std::int16_t avain) {
    const tLannoite& f = m_luettelo[size_t(avain)];
    return f.p == 0 && f.k == 0;
  };
  const auto alku = m_ehdokkaat.begin();
  if (std::all_of(alku, alku + std::ptrdiff_t(m_ehdokkaita), pelkkaN)) return;
  size_t jaljella = 0;
  for (size_t j = 0; j < m_ehdokkaita; ++j) {
    if (pelkkaN(m_ehdokkaat[j])) continue;
    m_ehdokkaat[jaljella] = m_ehdokkaat[j];
    m_poikkeamat[jaljella] = m_poikkeamat[j];
    ++jaljella;
  }
  m_ehdokkaita = jaljella;
}

std::optional<float> FertilizerSuggestion::LaskePoikkeamaItseisarvo(std::int16_t avain, float N,
                                                                    float P, float K) const {
  const auto m = mitat(m_luettelo[size_t(avain)], N, P, K);
  if (!m) return std::nullopt;
  return m->itseisarvo;
}

std::optional<float> FertilizerSuggestion::LaskePoikkeamaEtumerkillinen(std::int16_t avain, float N,
                                                                        float P, float K) const {
  const auto m = mitat(m_luettelo[size_t(avain)], N, P, K);
  if (!m) return std::nullopt;
  return m->etumerkillinen;
}

// Walks the candidates keeping the one with the smallest absolute deviation,
// except that within 0.1 of the held one's an over-supplier wins over an
// under-supplier. The band is centred on whichever is held at the time.
std::int16_t FertilizerSuggestion::valitseEhdokkaista() const {
  if (m_ehdokkaita == 0) return -1;
  std::int16_t pidetty = m_ehdokkaat[0];
  Poikkeamat pm = m_poikkeamat[0];
  float a = pm.itseisarvo;
  for (size_t j = 0; j < m_ehdokkaita; ++j) {
    const std::int16_t ehdokas = m_ehdokkaat[j];
    const Poikkeamat& em = m_poikkeamat[j];
    const float d = em.itseisarvo;
    const float ala = yksi(double(a) - 0.1);
    const float yla = yksi(double(a) + 0.1);
    bool korvaa;
    if (d < ala || d > yla)
      korvaa = d < a;
    else
      korvaa = (pm.etumerkillinen < 0 && em.etumerkillinen > 0) ||
               (d < a && samaEtumerkki(pm.etumerkillinen, em.etumerkillinen));
    if (korvaa) {
      pidetty = ehdokas;
      pm = em;
      a = d;
    }
  }
  return pidetty;
}

std::int16_t FertilizerSuggestion::suurinSallittuAvain() const {
  for (int i = ylaraja(); i >= 1; --i)
    if (sallittu(i)) return std::int16_t(i);
  return -1;
}

// A fertilizer free of the two other nutrients; else the richest in this one,
// starting from the highest allowed key, so that on a tie the lowest key wins
// unless that highest key is itself among the richest.
std::int16_t FertilizerSuggestion::haeYhdenRavinteen(float tLannoite::*ilman1,
                                                     float tLannoite::*ilman2,
                                                     float tLannoite::*ravinne) const {
  for (int i = 1; i <= ylaraja(); ++i) {
    const tLannoite& f = m_luettelo[size_t(i)];
    if (sallittu(i) && f.*ilman1 == 0 && f.*ilman2 == 0) return std::int16_t(i);
  }
  std::int16_t pidetty = suurinSallittuAvain();
  if (pidetty == -1) return -1;
  for (int i = 1; i <= ylaraja(); ++i)
    if (sallittu(i) && m_luettelo[size_t(i)].*ravinne > m_luettelo[size_t(pidetty)].*ravinne)
      pidetty = std::int16_t(i);
  return m_luettelo[size_t(pidetty)].*ravinne == 0 ? -1 : pidetty;
}

std::int16_t FertilizerSuggestion::HaePLannoite() const {
  return haeYhdenRavinteen(&tLannoite::n, &tLannoite::k, &tLannoite::p);
}

std::int16_t FertilizerSuggestion::HaeKLannoite() const {
  return haeYhdenRavinteen(&tLannoite::n, &tLannoite::p, &tLannoite::k);
}

// The lowest N among the fertilizers with both P and K (the lowest key among
// equals); else the first without N, whatever it holds.
std::int16_t FertilizerSuggestion::HaePKLannoite() const {
  std::int16_t pidetty = -1;
  for (int i = 1; i <= ylaraja(); ++i) {
    const tLannoite& f = m_luettelo[size_t(i)];
    if (!sallittu(i) || f.p == 0 || f.k == 0) continue;
    if (pidetty == -1 || f.n < m_luettelo[size_t(pidetty)].n) pidetty = std::int16_t(i);
  }
  if (pidetty != -1) return pidetty;
  for (int i = 1; i <= ylaraja(); ++i)
    if (sallittu(i) && m_luettelo[size_t(i)].n == 0) return std::int16_t(i);
  return -1;
}

std::int16_t FertilizerSuggestion::HaeNLannoite() const {
  for (int i = 1; i <= ylaraja(); ++i) {
    const tLannoite& f = m_luettelo[size_t(i)];
    if (!sallittu(i) || f.p != 0) continue;
    // Only two names are sought: the others are passed over by their first letter.
    const QString& teksti = f.nimi.str();
    qsizetype alku = 0;
    while (alku < teksti.size() && teksti[alku].isSpace()) ++alku;
    if (alku == teksti.size() || (teksti[alku] != u'S' && teksti[alku] != u'N')) continue;
    const QStringView nimi = QStringView(teksti).trimmed();
    if (nimi == u"Suomensalpietari" || (nimi == u"Nos" && f.k == 0)) return std::int16_t(i);
  }
  for (int i = 1; i <= ylaraja(); ++i) {
    const tLannoite& f = m_luettelo[size_t(i)];
    if (sallittu(i) && f.p == 0 && f.k == 0) return std::int16_t(i);
  }
  std::int16_t pidetty = suurinSallittuAvain();
  if (pidetty == -1) return -1;
  for (int i = 1; i <= ylaraja(); ++i) {
    if (!sallittu(i)) continue;
    const tLannoite& f = m_luettelo[size_t(i)];
    const tLannoite& h = m_luettelo[size_t(pidetty)];
    if (f.n > h.n || (f.n == h.n && f.p < h.p)) pidetty = std::int16_t(i);
  }
  return m_luettelo[size_t(pidetty)].n == 0 ? -1 : pidetty;
}

std::int16_t ValitseParasLannoite(QStringView pLuokka, QStringView kLuokka, float N, float P,
                                  float K) {
  FertilizerSuggestion moottori;
  return moottori.ValitseParasLannoite(pLuokka, kLuokka, N, P, K);
}

}  // namespace ralvo
