// SPDX-License-Identifier: MIT
// Variety N of the cereal window.
#include "cropforms/cereal/ViljaLajike.h"

#include "cropforms/companions/LajikeN.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Ties the variety choice held in gLajikeNValinta to the nitrogen need of the cereal window.
// Setting a variety stores the choice and then fits it into the need; removing it clears the
// choice and fetches the crop's need again. Both paths end by renewing the sums, since the totals
// depend on the need. The crop-code lookup stands apart and changes no state.
const QString kLajikettaEiVoi =
    QStringLiteral("Lajiketta ei voi valita, koska kasvilaji ei ole tiedossa.");

}  // namespace

QString HaeLajikkeenKasvikoodi(const QString& kasvi, const tViljalajinValinta& valitse) {
  static const std::pair<const char*, const char*> koodit[] = {
      {"Ohra", "OHRA"},        {"Kaura", "KAURA"},           {"Syysruis", "RUIS"},
      {"Kevätruis", "RUIS"},   {"Kevätvehnä", "K.VEHNÄ"},    {"Syysvehnä", "S.VEHNÄ"},
      {"Kevätrypsi", "RYPSI"}, {"Syysrypsi", "RYPSI"},       {"Kevätrapsi", "RAPSI"},
      {"Syysrapsi", "RAPSI"},  {"Mallasohra", "MALLASOHRA"},
  };
  // Whole names are compared, and several may share a code: spring and autumn rye both give RUIS.
  for (const auto& [nimi, koodi] : koodit)
    if (kasvi == QString::fromUtf8(nimi)) return QString::fromUtf8(koodi);
  if (kasvi == QStringLiteral("Ohra/kaura seosvilja")) {
    const std::optional<int> v =
        valitse
            ? valitse(QStringLiteral("Kumman viljalajin suositusta käytetään?"),
                      {QStringLiteral("Kauran N-suositusta"), QStringLiteral("Ohran N-suositusta")})
            : std::nullopt;
    // Cancelling, or passing no option dialog, returns an empty code without the information shown
    // for an unsuitable crop.
    if (!v) return {};
    return *v == 0 ? QStringLiteral("KAURA") : QStringLiteral("OHRA");
  }
  if (kasvi == QStringLiteral("Muu vilja") &&
      ui::question(QStringLiteral("Onko valitsemasi kasvilaji ruisvehnä?")) == ui::Yes)
    return QStringLiteral("RUISVEHNÄ");
  ui::information(kLajikettaEiVoi);
  return {};
}

void SovitaLajikkeenN(tViljaTila& t) {
  const int lajikeN = gLajikeNValinta.lajikeN;
  if (lajikeN != 0) {
    // With a limit of 100, a variety N of 120 is cut to 100 after the information, while 90 is
    // used as it is.
    if (lajikeN > t.lblEuKasvilaji[0]) {
      ui::information(QStringLiteral("Lajikkeen N-suositus ") + text::str(lajikeN) +
                      QStringLiteral("kg/ha on suurempi kuin ymp. raja. Arvoa ei ylitetä."));
      t.KasvilajiKg[0] = t.lblEuKasvilaji[0];
    } else {
      t.KasvilajiKg[0] = lajikeN;
    }
  } else {
    // The same table as the crop choice: the reduced one under reduced
    // fertilization.
    short nRaja = -1, suositus = -1, syysN = -1;
    // Without a table value or a limit, the need and its limit keep their present values.
    if (HaeViljanTaulukonN(t, nRaja, suositus, syysN) && nRaja != -1) {
      t.KasvilajiKg[0] = suositus;
      t.lblEuKasvilaji[0] = nRaja;
    }
  }
  // The flag is raised while the corrections are reapplied to the new need, then put back to its
  // earlier value and not simply to false, so a caller that had already raised it keeps it raised.
  const bool vartija = t.kasviVaihtuu;
  t.kasviVaihtuu = true;
  if (t.chkMultavuus) AsetaMultavuuskorjaus(t);
  if (t.chkSuojavilja) chkSuojavilja_Click(t, true);
  t.kasviVaihtuu = vartija;
  LaskeTarveYhteensa(t);
  // The name is shown if either figure is non-zero, so a variety with only lajikeEuN set keeps its
  // box ticked.
  if (gLajikeNValinta.lajikeN != 0 || gLajikeNValinta.lajikeEuN != 0)
    t.lblLajikeN = gLajikeNValinta.lajike.str().trimmed();
  else
    t.chkLajikeN = false;
}

void AsetaLajikeN(tViljaTila& t, int lajikeN, int lajikeEuN, const QString& lajike) {
  gLajikeNValinta.lajikeN = std::int16_t(lajikeN);
  gLajikeNValinta.lajikeEuN = std::int16_t(lajikeEuN);
  gLajikeNValinta.lajike = lajike;
  SovitaLajikkeenN(t);
}

void PoistaLajikeN(tViljaTila& t) {
  t.chkLajikeN = false;
  gLajikeNValinta.lajikeN = 0;
  gLajikeNValinta.lajikeEuN = 0;
  gLajikeNValinta.lajike = QString();
  // The choice is already zeroed here, so the fetch runs without a variety N. With no crop chosen
  // there is nothing to fetch and only the sums are renewed.
  if (t.kasvi != 0 && !HaeKasvinRavinnetarve(t)) KasviList_Click(t, 0);
  LaskeTarveYhteensa(t);
  t.lblLajikeN.clear();
  t.msValitunLajikkeenMaalajiryhma.clear();
  t.msValitunLajikkeenAlue.clear();
}

}  // namespace ralvo
