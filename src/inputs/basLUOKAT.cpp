/*
 * Sorts soil type texts into three soil groups and grades a pH value into one of seven classes
 * with its bounds. HaePhLuokka trims its texts, takes the group from HaeMaalajiryhma, lets phRajat
 * pick a table of limits and counts how many of them the value reaches. The group lookup and
 * onkoMaalaji search the same list, so they agree on what is a known soil type. The tables are
 * constant and nothing is kept between calls, so the order of calls is free.
 */
#include "inputs/basLUOKAT.h"

#include <array>

namespace ralvo {
namespace {

// The name is matched as a whole, code and word together. phRajat repeats three of these texts, so
// a change to one of them has to be made there as well.
struct Maalaji {
  const char* nimi;
  std::int16_t ryhma;
};

// The parcel card's soil types in list order.
constexpr Maalaji kMaalajit[] = {
    {"SrMr, soramoreeni", kKivennaismaat},
    {"HkMr, hiekkamoreeni", kKivennaismaat},
    {"HtMr, hietamoreeni", kKivennaismaat},
    {"HsMr, hiesumoreeni", kKivennaismaat},
    {"SMr, savimoreeni", kKivennaismaat},
    {"Sr, sora", kKivennaismaat},
    {"KHk, karkea hiekka", kKivennaismaat},
    {"HHk, hieno hiekka", kKivennaismaat},
    {"KHt, karkea hieta", kKivennaismaat},
    {"HHt, hieno hieta", kKivennaismaat},
    {"He, hiue", kKivennaismaat},
    {"Hs, hiesu", kKivennaismaat},
    {"HtS, hietasavi", kSavimaat},
    {"HeS, hieuesavi", kSavimaat},
    {"HsS, hiesusavi", kSavimaat},
    {"AS, aitosavi", kSavimaat},
    {"LjS, liejusavi", kSavimaat},
    {"Lj, lieju", kEloperaiset},
    {"Jm, järvimuta", kEloperaiset},
    {"Mm, multamaa", kEloperaiset},
    {"Mt, muta", kEloperaiset},
    {"BCt, ruskos.turve", kEloperaiset},
    {"Ct, saraturve", kEloperaiset},
    {"LCt, metsäsaraturve", kEloperaiset},
    {"SCt, rahkasaraturve", kEloperaiset},
    {"CSt, sararahkaturve", kEloperaiset},
    {"LSt, metsärahkaturve", kEloperaiset},
    {"St, rahkaturve", kEloperaiset},
};

// The match is exact, including case, and null means no such soil type. The pointer is into the
// constant table, so it stays valid and is not to be deleted.
const Maalaji* etsiMaalaji(const QString& maalaji) {
  const QString m = maalaji.trimmed();
  for (const Maalaji& l : kMaalajit)
    if (m == QString::fromUtf8(l.nimi)) return &l;
  return nullptr;
}

// Classes from the lowest up, as graded on six ascending limits.
constexpr const char* kLuokat[] = {"Huono", "Huononlainen", "Välttävä",   "Tyydyttävä",
                                   "Hyvä",  "Korkea",       "Arv. korkea"};

// Limit t[i] is the top of class i and the bottom of class i + 1. katto is only reported as an
// upper bound: a pH above it still gets the highest class.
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

// Expects trimmed texts. Organic soils are split by soil type and ignore the humus class; on the
// others a humus text that is none of the three named here gets the "Muu" table.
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

}  // namespace

std::int16_t HaeMaalajiryhma(const QString& maalaji) {
  const Maalaji* l = etsiMaalaji(maalaji);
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
  // The soil type "-" needs its own test, because its group is that of the mineral soils and it
  // would otherwise be graded by their limits.
  if (m == QStringLiteral("-") || (h == QStringLiteral("-") && ryhma != kEloperaiset))
    return QStringLiteral("-");
  const PhRaja& r = phRajat(ryhma, m, h);
  // A pH below 0 is still the lowest class.
  int i = 0;
  while (i < 6 && ph >= r.t[i]) ++i;
  // For "AS, aitosavi" with "m, multava", pH 6.1 reaches 5.2, 5.6 and 6.0, so i is 3: "Tyydyttävä"
  // from 6.0 to 6.4. The lowest and highest class lack a limit on one side and take 0 and katto.
  alaraja = i == 0 ? 0.0f : r.t[i - 1];
  ylaraja = i == 6 ? r.katto : r.t[i];
  return QString::fromUtf8(kLuokat[i]);
}

}  // namespace ralvo
