// SPDX-License-Identifier: MIT
#include "rules/LANNOITA_lanta.h"

#include "frame/PERUS.h"
#include "plandb/NameLists.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Decides how much of a manure's N counts and whether a new P-balancing state fits the parcel's P
// balance. The two functions share no state. The first looks the spreading method up by index and
// compares its text, so renaming an entry in gLevitystavat would turn off the autumn deduction.
// The second may ask the user and answers through its return value and out-parameters.
std::int16_t HaeLannanLevitystavanKerroin(std::int16_t levitystapa, bool syysvilja) {
  if (levitystapa < 0 || levitystapa >= gLevitystavat.size()) {
    NaytaVirhe(QStringLiteral("(aliohjelma: Lannan levitystapa) "),
               QStringLiteral("Indeksi alueen ulkopuolella"), 9);
    return 100;
  }
  const QString& tapa = gLevitystavat[levitystapa];
  // Autumn spreading loses a quarter of its N unless an autumn cereal takes it up.
  if (tapa == QStringLiteral("Syksy, pintalevitys") || tapa == QStringLiteral("Syksy, multaus"))
    return syysvilja ? 100 : 75;
  return 100;
}

namespace {}  // namespace

// The sign of the balance picks the branch. The flags are cleared first, but uusiTase is written
// only when the user agrees to zeroing, so read it only when taseMuuttui is true.
bool TarkistaPTasaus(bool naytaViestit, std::int16_t tase, const QString& uusiTila,
                     bool& taseMuuttui, std::int16_t& uusiTase, bool& hylatty) {
  taseMuuttui = false;
  hylatty = false;
  const auto on = [&](const char* tila) { return uusiTila == QString::fromUtf8(tila); };
  const auto hylkaa = [&] {
    hylatty = true;
    return false;
  };
  const auto nollaa = [&] {
    taseMuuttui = true;
    uusiTase = 0;
    return false;
  };

  // The refusal holds with messages off too; only the explanation is left out.
  if (tase > 0) {
    if (!on(kPTasausLoppuu) && !on(kEiPTasausta)) return true;
    if (naytaViestit)
      ui::information(
          QStringLiteral("Koska tase on suurempi kuin 0, ei tasausjakso voi loppua eikä saada "
                         "arvoa \"Ei tasausta\""));
    return hylkaa();
  }
  if (tase == 0) {
    if (on(kPTasausAlkaa)) {
      if (naytaViestit)
        ui::information(QStringLiteral("Tasausjakso ei voi alkaa jos P-tase on nolla."));
      return hylkaa();
    }
    // With naytaViestit off the question is skipped and the state stands.
    if (on(kPTasausKesken) && naytaViestit &&
        !ui::askYes(QStringLiteral("Tase on 0. Onko tasausjakso todella kesken (normaalisti "
                                   "tasausjakso loppuu kun tase=0)?"),
                    ui::Ask().defaultNo()))
      return hylkaa();
    return true;
  }
  // The balance is negative from here on. Ending or giving up balancing needs it zeroed, so a "no"
  // rejects the state.
  const QString luku = text::cstr(tase);
  if (on(kPTasausLoppuu))
    return ui::askYes(QStringLiteral("Lohkon P-tase on ") + luku +
                      QStringLiteral(". Lopetetaanko tasausjakso merkitsemällä P-tase nollaksi?"))
               ? nollaa()
               : hylkaa();
  if (on(kEiPTasausta))
    return ui::askYes(QStringLiteral("Lohkon P-tase on nyt ") + luku +
                      QStringLiteral(". Jos lohkolla ei haluta käyttää P:n tasausta, niin tase "
                                     "merkitään nollaksi?"))
               ? nollaa()
               : hylkaa();
  // With a balance of -12, "P-tasaus alkaa", "P-tasaus kesken" and an unticked box stand without a
  // question.
  return true;
}

}  // namespace ralvo
