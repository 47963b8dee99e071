// SPDX-License-Identifier: MIT
#include "records/Kierto_rivit.h"

#include "plandb/State.h"
#include "plandb/clsKiertoAlkio.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Builds and takes apart the list rows of the rotation window, and checks and cuts what its entry
// dialog gives. KiertolohkonTunnusosa reads back what KiertolohkonRivi wrote, so their separators
// must change together and both need the same order. The chosen order itself is kept in one
// variable for the whole run.
std::int16_t kiertolistanJarjestys = 0;
// Initialising this constant registers the reset; its value is not used.
[[maybe_unused]] const bool kJarjestysOsana =
    ProgramState::addPart([] { kiertolistanJarjestys = 0; });

}  // namespace

std::int16_t& miLajitteluperuste() {
  return kiertolistanJarjestys;
}

QString KiertolohkonRivi(const QString& nimi, const QString& tunnus, Kiertolohkojarjestys j) {
  if (j == Kiertolohkojarjestys::Nimi)
    return (nimi + QStringLiteral(", ") + tunnus.trimmed()).trimmed();
  return tunnus.trimmed() + QStringLiteral(", ") + nimi.trimmed();
}

// By name, "Pelto, A1" has its comma at 5, and the text from position 7 is "A1".
QString KiertolohkonTunnusosa(const QString& rivi, Kiertolohkojarjestys j) {
  const qsizetype pilkku = rivi.indexOf(u',');
  if (j == Kiertolohkojarjestys::Nimi) return pilkku < 0 ? rivi.mid(1) : rivi.mid(pilkku + 2);
  return pilkku < 0 ? rivi : rivi.left(pilkku);
}

QString KiertotapahtumanRivi(const clsKiertoAlkio& a) {
  return a.sVuosi + QStringLiteral(",  ") + a.sKasvulohkonTunnus + QStringLiteral(":  ") +
         text::format(a.dKasvulohkonAla, QStringLiteral("0.00")) + QStringLiteral(" ha \t") +
         a.sKasvi;
}

QString KiertotapahtumanTase(const QString& ravinne, double tase) {
  // The first section serves zero and above, the second negative values: 12 gives "+12", -3 gives
  // "-3".
  return ravinne + QStringLiteral("= ") + text::format(tase, QStringLiteral("+0;-0"));
}

void KatkaiseSarakkeisiin(clsKiertoAlkio& a) {
  a.sAlkionTyyppi = a.sAlkionTyyppi.left(1);
  a.sVuosi = a.sVuosi.left(4);
  a.sKasvulohkonTunnus = a.sKasvulohkonTunnus.left(1);
  a.sKasvi = a.sKasvi.left(20);
  a.sMuistiinpano = a.sMuistiinpano.left(250);
  a.sNurmenPerustVuosi = a.sNurmenPerustVuosi.left(4);
  a.sSyksynLantamerkinta = a.sSyksynLantamerkinta.left(50);
  a.sPTausausmerkinta = a.sPTausausmerkinta.left(20);
}

double Kiertovuosiluku(const QString& vuosi) {
  try {
    return text::val(vuosi);
  } catch (const Error&) {
    // The 0 lies outside the range OnkoKiertovuosi accepts, so an unreadable year is refused there
    // without an error.
    return 0;
  }
}

bool OnkoKiertovuosi(const QString& vuosi) {
  const double v = Kiertovuosiluku(vuosi);
  return v > 1980 && v < 2050;
}

}  // namespace ralvo
