// SPDX-License-Identifier: MIT
#pragma once
// Measures of map figures: a figure's area and perimeter, a line's length,
// the figures inside or crossing a parcel, a parcel's net area (less its
// obstacles and the parcels inside it) and the figure information.

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cad/Geometry.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}
class KuvioidenKysymykset;

bool LueKuvionMitat(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    const QString& avain, double& ala, double& keha, bool avaaItse = true);
// The line's length; its points in order into `pisteet` when given.
bool ViivanPituus(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                  double& pituus, cad::Ring* pisteet = nullptr);
// Shows the line's length with the line as the figure its dialog keeps off;
// false when the line was not found.
bool NaytaViivanPituus(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                       const QString& otsikko, KuvioidenKysymykset& kysymykset);
// The IDs of the layer's figures inside (or crossing) the polygon; -1 on an error.
int LohkonEsteet(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta, bool sisalla,
                 const QString& avain, QStringList& tunnukset, bool avaaItse = true);
// The same on the polygon's own layer, the polygon itself left out.
int LohkonSisaisetLohkot(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                         bool sisalla, const QString& avain, QStringList& tunnukset,
                         bool avaaItse = true);

struct Nettoala {
  double netto = 0, ala = 0, keha = 0;
  double esteidenAla = 0, esteidenKeha = 0;
  double sisaistenAla = 0, sisaistenKeha = 0;
};
// The parcel's net area; false when its record was not found. A parcel is
// never visited twice on the way down, so a containment cycle in a damaged
// map ends.
bool LohkonNettoala(cad::CadCanvas& kartta, const QString& taulu, bool avaaItse,
                    const QString& lohkot, const QString& esteet, const QString& avain,
                    Nettoala& tulos);

// Flashes the figure and shows its length or area; false when nothing was
// shown (the repeat of "Tiedot" then stops).
bool NaytaKuvionTiedot(const QString& taulu, cad::CadCanvas& kartta, const QString& viivat,
                       const QString& esteet, const QString& lohkot, const QString& avain,
                       const QString& kerros, KuvioidenKysymykset& kysymykset);

// The colouring of one parcel polygon.
struct clsKuvionTaytto {
  std::int32_t lRalvoAvain = 0;
  QString sPolygAvain;
  std::int16_t iColor = 7;
  std::int16_t iFillStyle = 7;
  QString sCustomFilling;
};
// Gives every figure of the layer in the open table its colour and fill from
// the fill set (the first entry of its key), else the defaults; the line
// style to all. Nothing is redrawn.
bool VaritaKartanLohkot(cad::CadCanvas& kartta, const QString& tunnus, int viivanMuoto,
                        int oletusvari, int oletustaytto, const QString& oletuskuvio,
                        const std::vector<clsKuvionTaytto>& taytot);
// The colour of a map colour number; none for a negative one.
std::optional<QColor> KarttavarinRGB(int vari);

}  // namespace ralvo
