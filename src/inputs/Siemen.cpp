// SPDX-License-Identifier: MIT
#include "inputs/Siemen.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// A name that counts: not blank and not the mark "-" of none.
bool onkoNimi(const QString& nimi) {
  const QString t = nimi.trimmed();
  return !t.isEmpty() && t != QStringLiteral("-");
}

// A text on which valShown throws an Error counts as 0, so an unreadable box acts like one holding
// 0, both in the checks of the form and in the record.
double lukuTekstista(const QString& t) {
  try {
    return text::valShown(t);
  } catch (const Error&) {
    return 0;
  }
}

// Int of a non-negative-or-negative fixed-point quotient, toward minus infinity.
Kiintea4 lattiajako(Kiintea4 a, Kiintea4 b) {
  Kiintea4 q = a / b;
  // C++ division cuts toward zero, which is one too high when the signs differ and something is
  // left over: -7 / 2 gives -3 and is lowered to -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::optional<Kiintea4> kiintea4(double luku) {
  const double x = luku * double(kKiintea4Yksi);
  // Tested before the cast, because converting a double outside the 64-bit range is undefined. NaN
  // and infinity are caught here too.
  if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return std::nullopt;
  return Kiintea4(std::nearbyint(x));  // the default mode rounds halves to even
}

double kiintea4Lukuna(Kiintea4 luku) {
  return double(luku) / double(kKiintea4Yksi);
}

// The unit factors cancel out: 400 seeds of 34.1 g per thousand are 13.64 g/m2, or 136.4 kg/ha,
// and divided by 0.88 that is 155.
std::optional<float> LaskeKylvomaara(float tiheys, float tsp, float itavyys) {
  if (tiheys == 0 || tsp == 0 || itavyys == 0) return std::nullopt;
  // The quotient of the decimals the boxes show: 400 x 34.1 / 88 is 155 and
  // rounds to 160, where the singles' 154.99998 gave 150.
  const double x =
      text::shownDecimal(tiheys) * text::shownDecimal(tsp) / text::shownDecimal(itavyys);
  if (x < 100) {
    const double r = text::roundFigure(x);
    // A small rate that rounds to 0 becomes 1, since 0 stands for no rate and would be restored as
    // an empty box.
    return float(r == 0 ? 1 : r);
  }
  if (x <= 999) return float(text::roundFigure(x / 10) * 10);
  return float(text::roundFigure(x / 100) * 100);
}

// The product of two four-decimal numbers carries eight decimals and may not fit in 64 bits, hence
// the 128-bit steps until the range has been checked.
Kiintea4 LaskeSimentarveLohkolla(Kiintea4 vcLohkonAla, Kiintea4 vcSiemenmaaraHalle) {
  __int128 tulo = __int128(vcLohkonAla) * vcSiemenmaaraHalle;
  // The product back to four decimals, halves to even.
  __int128 b = tulo / kKiintea4Yksi;
  const __int128 jaannos = tulo % kKiintea4Yksi;
  const __int128 puolet = kKiintea4Yksi / 2;
  const __int128 itseisJaannos = jaannos < 0 ? -jaannos : jaannos;
  // The remainder has the product's sign, so its size is compared and the step goes away from
  // zero. An exact half moves only an odd b: 25000 stays at 2, 35000 goes from 3 to 4.
  if (itseisJaannos > puolet || (itseisJaannos == puolet && (b % 2 != 0)))
    b += jaannos < 0 ? -1 : 1;
  // Checked while still in 128 bits; the margin of 20 leaves room for the 10 * k below, which
  // large negative values reach too.
  if (b > std::numeric_limits<Kiintea4>::max() / 20 ||
      b < std::numeric_limits<Kiintea4>::min() / 20)
    return 0;
  const Kiintea4 k = Kiintea4(b);
  // 2.96 kg is k = 29600: 296000 + 500 over 10000 gives 29, so 2.9 kg. Only from 2.995 does it
  // become 3.0.
  if (k <= 10 * kKiintea4Yksi)  // Int(10 b + 0.05) / 10
    return lattiajako(10 * k + kKiintea4Yksi / 20, kKiintea4Yksi) * (kKiintea4Yksi / 10);
  // 145 kg is k = 1450000: adding 50000 and dividing by 100000 gives 15, so 150 kg.
  if (k >= 100 * kKiintea4Yksi)  // Int(b / 10 + 0.5) * 10
    return lattiajako(k + 5 * kKiintea4Yksi, 10 * kKiintea4Yksi) * 10 * kKiintea4Yksi;
  return lattiajako(k + kKiintea4Yksi / 2, kKiintea4Yksi) * kKiintea4Yksi;  // Int(b + 0.5)
}

double LaskeSimentarveLohkolla(double ala, double kgHa) {
  const auto a = kiintea4(ala);
  const auto m = kiintea4(kgHa);
  // A number without a fixed-point form gives 0, the same answer as an overflow of the product.
  if (!a || !m) return 0;
  return kiintea4Lukuna(LaskeSimentarveLohkolla(*a, *m));
}

QString siemenluku(double luku) {
  return text::strShown(luku).trimmed();
}

QString SiemenenVuosi(std::int16_t vuosi) {
  if (vuosi == 0) return {};
  return QStringLiteral("vuoden ") + QString::number(vuosi) + QStringLiteral(" siementä");
}

// Both names missing is reported before anything else, on row 0. After that each row needs a name
// and a total together or neither, so one seed alone passes.
std::optional<SiemenlomakkeenVirhe> TarkistaSiemenlomake(const SiemenlomakkeenTekstit& t) {
  if (!onkoNimi(t.lajike[0]) && !onkoNimi(t.lajike[1]))
    return SiemenlomakkeenVirhe{QStringLiteral("Viljelykasvin siemenelle ei ole annettu nimeä."), 0,
                                true};
  for (int i = 0; i < 2; ++i) {
    const bool nimi = onkoNimi(t.lajike[size_t(i)]);
    const bool maara = lukuTekstista(t.yhteensa[size_t(i)]) != 0;
    if (nimi && !maara)
      return SiemenlomakkeenVirhe{
          QStringLiteral("Siemenelle on annettu nimi, mutta sen määrä puuttuu."), i, false};
    if (!nimi && maara)
      return SiemenlomakkeenVirhe{
          QStringLiteral("Siemenelle on annettu määrä mutta sen nimi puuttuu."), i, true};
  }
  return std::nullopt;
}

void SiemenlomakeTietueeseen(const SiemenlomakkeenTekstit& t, tSiemenSuunnitelma& siemen) {
  auto nimi = [](const QString& teksti) {
    // Trimmed before the cut, so blanks in front do not use up the 40 characters.
    const QString n = teksti.trimmed().left(40);
    return n == QStringLiteral("-") ? QString() : n;
  };
  auto luku = [](const QString& teksti) { return float(lukuTekstista(teksti)); };
  siemen.lajike0 = nimi(t.lajike[0]);
  siemen.lajike1 = nimi(t.lajike[1]);
  siemen.kylvotiheys = luku(t.kylvotiheys);
  siemen.tsp = luku(t.tsp);
  siemen.itavyys = luku(t.itavyys);
  siemen.kgHa0 = luku(t.kgHa[0]);
  siemen.yhteensa0 = luku(t.yhteensa[0]);
  siemen.kgHa1 = luku(t.kgHa[1]);
  siemen.yhteensa1 = luku(t.yhteensa[1]);
}

// The zero test is on the whole part, so 0.4 gives empty text, while palautettuKylvomaara tests
// the full value and shows such a rate with its decimal.
QString palautettuKokonaisluku(float luku) {
  const double kokonainen = text::intPart(luku);
  return kokonainen == 0 ? QString() : QString::number(qint64(kokonainen));
}

QString palautettuKylvomaara(float kgHa) {
  if (kgHa == 0) return {};
  if (text::intPart(kgHa) != kgHa) return text::format(kgHa, QStringLiteral("0.0"));
  return QString::number(qint64(kgHa));
}

}  // namespace ralvo
