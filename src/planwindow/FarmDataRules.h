// SPDX-License-Identifier: MIT
#pragma once
// The rules of the farm-data and planning-year dialogs, without the dialogs:
// which farm options exclude each other, what "Hyväksy" refuses, and when a
// planning year is asked again.

#include <QString>
#include <optional>

namespace ralvo {

// The three farm option boxes.
enum class TilanRuutu { Kotielaintila, VahennettyLannoitus, LaajaperainenNurmituotanto };

struct TilanValinnat {
  bool kotielaintila = false;
  bool vahennettyLannoitus = false;
  bool laajaperainenNurmituotanto = false;
};

// What a click on a box leads to: a message (empty for none) and the box
// cleared again.
struct TilanSaanto {
  QString viesti;
  std::optional<TilanRuutu> tyhjennettava;
};
TilanSaanto tilanRuudunSaanto(TilanRuutu klikattu, const TilanValinnat& valinnat);

// The refusal of a farm name (empty when accepted): at most 20 characters.
QString tilanNimenVirhe(const QString& nimi);

// The pasture-zone option (0 south, 1 north) that a cultivation zone chooses.
int laidunvyohykeValinta(int viljelyvyohyke);
// The stored pasture zone of that option: 0 or 2.
int laidunvyohyke(int valinta);

// Whether a planning year must be confirmed: before this year or after the next.
bool vuosiVahvistettava(int vuosi, int tamaVuosi);

// The warning of reduced fertilization on accept.
QString vahennetynLannoituksenVaroitus();

}  // namespace ralvo
