// SPDX-License-Identifier: MIT
#include "planwindow/FarmDataRules.h"

namespace ralvo {

namespace {
// Decides what the farm-data and planning-year dialogs accept, using only the values passed in and
// keeping no state between calls. Refusals and warnings come back as finished texts, where an
// empty one means there is nothing to object to. This text is shared because the same conflict can
// be reached by clicking either of its two boxes.
const QString kVahennettyJaLaaja = QStringLiteral(
    "Lisätoimenpidettä \"laajaperäinen nurmituotanto\" ja \"vähennetty lannoitus\" ei voida "
    "valita samanaikaisesti.");
}

// The values must be those after the click: each case needs its own box ticked, so clearing a box
// is accepted at once. In a conflict the box just clicked is the one to clear, and the earlier
// choice stands.
TilanSaanto tilanRuudunSaanto(TilanRuutu klikattu, const TilanValinnat& v) {
  switch (klikattu) {
    case TilanRuutu::VahennettyLannoitus:
      if (!v.vahennettyLannoitus) return {};
      if (v.kotielaintila)
        return {QStringLiteral("Lisätoimenpidettä \"vähennetty lannoitus\" ja poikkeusta \"lannan "
                               "15kg P\" ei voida valita samanaikaisesti."),
                TilanRuutu::VahennettyLannoitus};
      // Reached only when kotielaintila is off, so with both other boxes ticked the message about
      // the manure exception is the one given.
      if (v.laajaperainenNurmituotanto)
        return {kVahennettyJaLaaja, TilanRuutu::VahennettyLannoitus};
      return {};
    case TilanRuutu::LaajaperainenNurmituotanto:
      if (v.laajaperainenNurmituotanto && v.vahennettyLannoitus)
        return {kVahennettyJaLaaja, TilanRuutu::LaajaperainenNurmituotanto};
      return {};
    case TilanRuutu::Kotielaintila:
      if (v.kotielaintila && v.vahennettyLannoitus)
        return {QStringLiteral("Jos lisätoimenpide \"vähennetty lannoitus\" on valittu, niin "
                               "poikkeusta lannan 15kg P ei voida käyttää."),
                TilanRuutu::Kotielaintila};
      return {};
  }
  return {};
}

QString tilanNimenVirhe(const QString& nimi) {
  if (nimi.isEmpty()) return QStringLiteral("Tilalla ei ole nimeä");
  if (nimi.size() > 20) return QStringLiteral("Tilan nimessä sallitaan enintään 20 merkkiä");
  return {};
}

int laidunvyohykeValinta(int viljelyvyohyke) {
  // Together with the next function this maps zone 2 to option 1 and back to 2; other zones become
  // option 0 and are stored as 0.
  return viljelyvyohyke == 2 ? 1 : 0;
}

int laidunvyohyke(int valinta) {
  return valinta == 1 ? 2 : 0;
}

bool vuosiVahvistettava(int vuosi, int tamaVuosi) {
  // With 2024 as this year, 2024 and 2025 pass, while 2023 and 2026 must be confirmed.
  return vuosi < tamaVuosi || vuosi > tamaVuosi + 1;
}

QString vahennetynLannoituksenVaroitus() {
  return QStringLiteral(
             "Jos tilalla on lisätoimenpide \"vähennetty lannoitus\", on lannan ravinteina "
             "käytettävä ravinnetaulukkojen arvoja.") +
         QStringLiteral("\n TARKASTA LANNAN RAVINTEET. ");
}

}  // namespace ralvo
