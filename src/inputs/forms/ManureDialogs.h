// SPDX-License-Identifier: MIT
#pragma once
// The manure dialogs as the crop planning windows call them, each told which
// window calls it, and their wiring to the plan window.

#include <cstdint>

#include "inputs/ManureUse.h"

class QWidget;

namespace ralvo {

// "Lisää": the manure use dialog with the five needs and the forced occasion
// (0 none). -1 when accepted: the new entry is the last of gLannat.
std::int16_t AvaaLantalomake(Suunnitteluikkuna ikkuna, double lblN, double lblP, double lblK,
                             double lblEuN, double lblEuP, std::int16_t pPakotettuLevityskerta = 0,
                             QWidget* omistaja = nullptr);
// The occasion of a new entry: -1 autumn, 1..3, 0 cancelled.
std::int16_t MilleLannanlevityskerralle(std::int16_t suurinMahdollinen, Suunnitteluikkuna ikkuna,
                                        bool vbLisaaPerustamisenLevityskerta,
                                        QWidget* omistaja = nullptr);
// "Näytä": the entries as a table.
void NaytaLannat(QWidget* omistaja = nullptr);
// "Poista": the number of the entry removed, 0 for none.
std::int16_t NaytaPoistaLanta(QWidget* omistaja = nullptr);

}  // namespace ralvo
