// SPDX-License-Identifier: MIT
#include "rules/basLUOKAT.h"

#include <array>
#include <span>

namespace ralvo {
namespace {

// The parcel card's soil types in list order, with group, K and P category.
constexpr std::array<tMaalaji, 28> kMaalajit{{
    {"SrMr, soramoreeni", kKivennaismaat, 3, 3},
    {"HkMr, hiekkamoreeni", kKivennaismaat, 3, 3},
    {"HtMr, hietamoreeni", kKivennaismaat, 2, 3},
    {"HsMr, hiesumoreeni", kKivennaismaat, 2, 3},
    {"SMr, savimoreeni", kKivennaismaat, 2, 3},
    {"Sr, sora", kKivennaismaat, 3, 3},
    {"KHk, karkea hiekka", kKivennaismaat, 3, 2},
    {"HHk, hieno hiekka", kKivennaismaat, 3, 2},
    {"KHt, karkea hieta", kKivennaismaat, 2, 3},
    {"HHt, hieno hieta", kKivennaismaat, 2, 3},
    {"He, hiue", kKivennaismaat, 2, 2},
    {"Hs, hiesu", kKivennaismaat, 2, 2},
    {"HtS, hietasavi", kSavimaat, 1, 1},
    {"HeS, hieuesavi", kSavimaat, 1, 1},
    {"HsS, hiesusavi", kSavimaat, 1, 1},
    {"AS, aitosavi", kSavimaat, 1, 1},
    {"LjS, liejusavi", kSavimaat, 2, 1},
    {"Lj, lieju", kEloperaiset, 2, 4},
    {"Jm, järvimuta", kEloperaiset, 2, 4},
    {"Mm, multamaa", kEloperaiset, 2, 4},
    {"Mt, muta", kEloperaiset, 3, 4},
    {"BCt, ruskos.turve", kEloperaiset, 3, 4},
    {"Ct, saraturve", kEloperaiset, 3, 4},
    {"LCt, metsäsaraturve", kEloperaiset, 3, 4},
    {"SCt, rahkasaraturve", kEloperaiset, 3, 4},
    {"CSt, sararahkaturve", kEloperaiset, 3, 4},
    {"LSt, metsärahkaturve", kEloperaiset, 3, 4},
    {"St, rahkaturve", kEloperaiset, 3, 5},
}};

const tMaalaji* etsiMaalaji(const QString& maalaji) {
  const QString m = maalaji.trimmed();
  for (const tMaalaji& l : kMaalajit)
    if (m == QString::fromUtf8(l.nimi)) return &l;
  return nullptr;
}

// Classes from the lowest up, as graded on six ascending limits.
constexpr const char* kLuokat[] = {"Huono", "Huononlainen", "Välttävä",   "Tyydyttävä",
                                   "Hyvä",  "Korkea",       "Arv. korkea"};

struct PhRaja {
  std::array<float, 6> t;
  float katto;  // the top of the highest class
};

// The limits are floats: a value equal to the float of a limit is in the
// class above it, so 6.6 is not "above 6.6".
constexpr PhRaja kSaviVm{{5.4f, 5.8f, 6.3f, 6.7f, 7.2f, 7.6f}, 8.0f};
constexpr PhRaja kSaviM{{5.2f, 5.6f, 6.0f, 6.4f, 6.9f, 7.3f}, 7.7f};
constexpr PhRaja kSaviRm{{5.0f, 5.4f, 5.8f, 6.2f, 6.6f, 7.0f}, 7.4f};
constexpr PhRaja kSaviMuu{{4.8f, 5.2f, 5.6f, 6.0f, 6.4f, 6.8f}, 7.2f};
constexpr PhRaja kKivVm{{5.1f, 5.5f, 5.9f, 6.3f, 6.7f, 7.1f}, 7.5f};
constexpr PhRaja kKivM{{5.0f, 5.4f, 5.8f, 6.2f, 6.6f, 7.0f}, 7.4f};
constexpr PhRaja kKivRm{{4.9f, 5.3f, 5.7f, 6.1f, 6.5f, 6.9f}, 7.3f};
constexpr PhRaja kKivMuu{{4.7f, 5.1f, 5.5f, 5.9f, 6.3f, 6.7f}, 7.5f};
constexpr PhRaja kMultamaat{{4.6f, 5.0f, 5.4f, 5.8f, 6.2f, 6.6f}, 7.0f};
constexpr PhRaja kTurpeet{{4.4f, 4.8f, 5.2f, 5.6f, 6.0f, 6.4f}, 6.8f};

const PhRaja& phRajat(std::int16_t ryhma, const QString& maalaji, const QString& multavuus) {
  if (ryhma == kEloperaiset) {
    if (maalaji == QStringLiteral("Mm, multamaa") || maalaji == QStringLiteral("Jm, järvimuta") ||
        maalaji == QStringLiteral("Lj, lieju"))
      return kMultamaat;
    return kTurpeet;
  }
  const bool savi = ryhma == kSavimaat;
  if (multavuus == QStringLiteral("vm, vähämultainen")) return savi ? kSaviVm : kKivVm;
  if (multavuus == QStringLiteral("m, multava")) return savi ? kSaviM : kKivM;
  if (multavuus == QStringLiteral("rm, runsasmultainen")) return savi ? kSaviRm : kKivRm;
  return savi ? kSaviMuu : kKivMuu;
}

const QString kViiva = QStringLiteral("-");

using Rajat = std::array<float, 6>;

// Grades on n ascending limits: the class below the first limit starts at 0,
// the class from the last limit reaches as far above it as the class before
// it is wide. Templated on the value so that a double is compared with the
// float of each limit without first being cut to a float.
template <class Arvo>
QString luokittele(Arvo arvo, std::span<const float> t, float& alaraja, float& ylaraja) {
  if (arvo < 0) {
    alaraja = ylaraja = 0;
    return kViiva;
  }
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n && arvo >= t[i]) ++i;
  alaraja = i == 0 ? 0.0f : t[i - 1];
  ylaraja = i < n ? t[i] : t[n - 1] + (t[n - 1] - t[n - 2]);
  return QString::fromUtf8(kLuokat[i]);
}

QString eiLuokkaa(float& alaraja, float& ylaraja) {
  alaraja = ylaraja = 0;
  return kViiva;
}

// Calcium by soil group.
constexpr Rajat kCa[] = {{1000, 1500, 2000, 2600, 3600, 5600},
                         {400, 800, 1400, 2000, 2600, 4000},
                         {600, 1000, 1600, 2600, 3600, 5600}};
// Magnesium: five limits, on clay and on the other soils.
constexpr std::array<float, 5> kMgSavi{100, 150, 200, 400, 600};
constexpr std::array<float, 5> kMgMuut{50, 80, 120, 200, 400};
// Potassium by category K1..K3.
constexpr Rajat kK[] = {
    {60, 100, 200, 300, 500, 800}, {40, 70, 120, 200, 350, 500}, {30, 50, 80, 150, 250, 400}};
// Phosphorus of the mineral categories P1..P3, by humus: "vm", "m", and
// "rm" or "erm".
constexpr Rajat kPKivennais[3][3] = {
    {{2, 4, 8, 15, 25, 40}, {2, 3.5f, 7, 14, 23, 40}, {1.5f, 3, 6, 12, 20, 40}},
    {{3, 7, 13, 22, 35, 50}, {3, 6, 12, 20, 33, 50}, {2.5f, 5, 10, 18, 30, 50}},
    {{2.5f, 5, 10, 18, 30, 50}, {2.5f, 4.5f, 9, 17, 28, 50}, {2, 4, 8, 15, 25, 50}}};
constexpr Rajat kP4{2, 4, 8, 15, 22, 30};
constexpr Rajat kP5{1.3f, 2.7f, 5.3f, 10, 15, 20};
// Copper; on organic soils by the pH.
constexpr Rajat kCu{1, 1.5f, 2.7f, 5, 10, 20};
constexpr Rajat kCuElop52{2, 2.5f, 3.7f, 6, 11, 21};
constexpr Rajat kCuElop57{1.5f, 2.7f, 5, 10, 20, 30};
// Boron in tenths, on clay and on the other soils: raised by one or two
// tenths with the pH, each limit is then the float of the decimal it stands
// for, as if it were typed.
constexpr std::array<int, 6> kBSavi{3, 5, 8, 12, 17, 25};
constexpr std::array<int, 6> kBMuut{2, 4, 6, 9, 13, 20};
constexpr Rajat kMn{6, 12, 25, 75, 250, 1000};
constexpr Rajat kZn{1, 1.5f, 2, 6, 20, 50};

}  // namespace

std::int16_t HaeMaalajiryhma(const QString& maalaji) {
  const tMaalaji* l = etsiMaalaji(maalaji);
  return l ? l->ryhma : kKivennaismaat;
}

bool onkoMaalaji(const QString& maalaji) {
  return etsiMaalaji(maalaji) != nullptr;
}

QString HaePhLuokka(float ph, const QString& maalaji, const QString& multavuus, float& alaraja,
                    float& ylaraja) {
  const QString m = maalaji.trimmed();
  const QString h = multavuus.trimmed();
  const std::int16_t ryhma = HaeMaalajiryhma(m);
  if (m == kViiva || (h == kViiva && ryhma != kEloperaiset)) return kViiva;
  const PhRaja& r = phRajat(ryhma, m, h);
  // A pH below 0 is still the lowest class.
  int i = 0;
  while (i < 6 && ph >= r.t[i]) ++i;
  alaraja = i == 0 ? 0.0f : r.t[i - 1];
  ylaraja = i == 6 ? r.katto : r.t[i];
  return QString::fromUtf8(kLuokat[i]);
}

const std::array<tMaalaji, 28>& Maalajit() {
  return kMaalajit;
}

QString HaeCaLuokka(float ca, const QString& maalaji, float& alaraja, float& ylaraja) {
  return luokittele(ca, kCa[HaeMaalajiryhma(maalaji)], alaraja, ylaraja);
}

QString HaePLuokka(float p, const QString& maalaji, const QString& multavuus, float& alaraja,
                   float& ylaraja) {
  const tMaalaji* l = etsiMaalaji(maalaji);
  if (!l) return eiLuokkaa(alaraja, ylaraja);
  if (l->pLuokka == 4) return luokittele(p, kP4, alaraja, ylaraja);
  if (l->pLuokka == 5) return luokittele(p, kP5, alaraja, ylaraja);
  // Untrimmed on purpose: a humus with blanks around it is no humus class.
  int h = -1;
  if (multavuus == QStringLiteral("vm, vähämultainen"))
    h = 0;
  else if (multavuus == QStringLiteral("m, multava"))
    h = 1;
  else if (multavuus == QStringLiteral("rm, runsasmultainen") ||
           multavuus == QStringLiteral("erm, erit.runsasm."))
    h = 2;
  if (h < 0) return eiLuokkaa(alaraja, ylaraja);
  return luokittele(p, kPKivennais[l->pLuokka - 1][h], alaraja, ylaraja);
}

QString HaeKLuokka(double k, const QString& maalaji, float& alaraja, float& ylaraja) {
  const tMaalaji* l = etsiMaalaji(maalaji);
  if (!l) return eiLuokkaa(alaraja, ylaraja);
  return luokittele(k, kK[l->kLuokka - 1], alaraja, ylaraja);
}

QString HaeMgLuokka(float mg, const QString& maalaji, float& alaraja, float& ylaraja) {
  return luokittele(mg, HaeMaalajiryhma(maalaji) == kSavimaat ? kMgSavi : kMgMuut, alaraja,
                    ylaraja);
}

QString HaeCuLuokka(float cu, const QString& maalaji, float ph, float& alaraja, float& ylaraja) {
  const Rajat* t = &kCu;
  if (HaeMaalajiryhma(maalaji) == kEloperaiset) {
    if (ph > 5.7f)
      t = &kCuElop57;
    else if (ph > 5.2f)
      t = &kCuElop52;
  }
  return luokittele(cu, *t, alaraja, ylaraja);
}

QString HaeBLuokka(float b, const QString& maalaji, float ph, float& alaraja, float& ylaraja) {
  const std::array<int, 6>& kymmenykset = HaeMaalajiryhma(maalaji) == kSavimaat ? kBSavi : kBMuut;
  const int nosto = ph > 6.9f ? 2 : ph > 6.6f ? 1 : 0;
  Rajat t;
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = static_cast<float>((kymmenykset[i] + nosto) / 10.0);
  return luokittele(b, t, alaraja, ylaraja);
}

QString HaeMnLuokka(float mn, float& alaraja, float& ylaraja) {
  return luokittele(mn, kMn, alaraja, ylaraja);
}

QString HaeZnLuokka(float zn, float& alaraja, float& ylaraja) {
  return luokittele(zn, kZn, alaraja, ylaraja);
}

std::int16_t PalautaLuokanNumero(const QString& luokka) {
  const QString l = luokka.trimmed();
  for (std::int16_t i = 0; i < 7; ++i)
    if (l == QString::fromUtf8(kLuokat[i])) return i + 1;
  return 0;
}

QString PalautaLuokanNimi(int numero) {
  if (numero < 1 || numero > 7) return kViiva;
  return QString::fromUtf8(kLuokat[numero - 1]);
}

float LaskeSijaintiLuokassa(float arvo, float alaraja, float ylaraja) {
  if (ylaraja > alaraja && alaraja <= arvo && arvo <= ylaraja)
    return (arvo - alaraja) / (ylaraja - alaraja);
  return arvo > ylaraja ? 1.0f : 0.0f;
}

int LuokanKuvakepaikka(const QString& luokka) {
  const int numero = PalautaLuokanNumero(luokka);
  return numero == 0 ? kEiLuokkaa : 7 - numero;
}

}  // namespace ralvo
