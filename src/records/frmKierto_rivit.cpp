/*
 * Builds the text lines for rotation parcels, events and nutrient balances, and reads the parcel
 * identifier and the year back from text. KiertolohkonTunnusosa undoes KiertolohkonRivi, so both
 * need the same order value and the same ", " separator.
 */
#include "records/frmKierto_rivit.h"

#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "records/clsKiertoAlkio.h"

namespace ralvo {

QString KiertolohkonRivi(const QString& nimi, const QString& tunnus, Kiertolohkojarjestys j) {
  if (j == Kiertolohkojarjestys::Nimi)
    return (nimi + QStringLiteral(", ") + tunnus.trimmed()).trimmed();
  return tunnus.trimmed() + QStringLiteral(", ") + nimi.trimmed();
}

QString KiertolohkonTunnusosa(const QString& rivi, Kiertolohkojarjestys j) {
  const qsizetype pilkku = rivi.indexOf(u',');
  // "Pelto, 12" has its comma at 5, so the text from 7 on is "12"; in the other order "12, Pelto"
  // gives the part before the comma.
  if (j == Kiertolohkojarjestys::Nimi) return pilkku < 0 ? rivi.mid(1) : rivi.mid(pilkku + 2);
  return pilkku < 0 ? rivi : rivi.left(pilkku);
}

QString KiertotapahtumanRivi(const clsKiertoAlkio& a) {
  return a.sVuosi + QStringLiteral(",  ") + a.sKasvulohkonTunnus + QStringLiteral(":  ") +
         text::format(a.dKasvulohkonAla, QStringLiteral("0.00")) + QStringLiteral(" ha \t") +
         a.sKasvi;
}

QString KiertotapahtumanTase(const QString& ravinne, double tase) {
  return ravinne + QStringLiteral("= ") + text::format(tase, QStringLiteral("+0;-0"));
}

double Kiertovuosiluku(const QString& vuosi) {
  try {
    return text::val(vuosi);
  } catch (const Error&) {
    return 0;
  }
}

bool OnkoKiertovuosi(const QString& vuosi) {
  const double v = Kiertovuosiluku(vuosi);
  // Both limits are excluded, so whole years 1981 to 2049 pass. Text that text::val rejects with
  // an Error counts as 0 and fails.
  return v > 1980 && v < 2050;
}

}  // namespace ralvo
