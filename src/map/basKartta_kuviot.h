// SPDX-License-Identifier: MIT
#pragma once
// Drawing the figures of a map corner by corner: polygons (parcels,
// obstacles, measuring figures) with their keys and fills, and polylines.
// The result dialog is reached through KuvioidenKysymykset, which the map
// window implements and tests script; labels are reached through callbacks.

#include <QString>
#include <functional>
#include <optional>

#include "platform/cad/Geometry.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}

// The dialogs that the figure routines ask.
class KuvioidenKysymykset {
 public:
  virtual ~KuvioidenKysymykset() = default;
  // The corners (map metres) of the figure the next question reports on,
  // which its dialog keeps off; empty for none in particular.
  cad::Ring kuvio;
  // The measured area (m²) and perimeter (m) for acceptance; true = accepted.
  virtual bool HyvaksyPintaAla(double ala, double keha, std::optional<double> esteidenAla,
                               const QString& otsikko, bool kaytaLaskinta) = 0;
  // Shows a length or an area and returns when the user closed it.
  virtual void NaytaPituus(double, const QString&) {}
  virtual void NaytaPintaAla(double, double, std::optional<double>, const QString&, bool) {}
  // The format dialog on one figure (2 a parcel, 3 an obstacle, 4 a line):
  // its colour, line style and fill in, the chosen ones out; true = accepted.
  virtual bool KysyKuvionMuotoilu(int tila, int& vari, int& muoto, int& taytto) {
    (void)tila, (void)vari, (void)muoto, (void)taytto;
    return false;
  }
};

// Where the routines write their texts; an unset one is left alone.
struct Kuviotekstit {
  std::function<void(const QString&)> opaste;
  std::function<void(const QString&)> keha;
  std::function<void(const QString&)> ala;
};

// "Ala: <ha> ha" and "Kehä: <m> m" into the labels.
void KirjoitaMitat(const Kuviotekstit& tekstit, double ala, double keha);

inline const QString kTempPolyg = QStringLiteral("TEMP_POLYG");
// A diagonal hatch: eight rows of an 8 x 8 bit pattern.
inline const QString kVinoviivoitus = QStringLiteral("0102040810204080");

struct Kuviontaytto {
  int taytto = 7;
  QString kuvio;
};
// The fill of a new polygon on the layer of the table in use.
Kuviontaytto UudenKuvionTaytto(cad::CadCanvas& kartta, const QString& taulu, const QString& kerros);

// Draws a polygon on the layer; its key, or "" when nothing was stored.
// peruttu: the first corner was not given.
QString PiirraKuvio(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, bool naytaMitat, const Kuviotekstit& tekstit,
                    KuvioidenKysymykset& kysymykset);
// Draws a polyline on the layer; its key, or "" when no segment was drawn.
QString PiirraViiva(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, const Kuviotekstit& tekstit);

// Captures a horizontal segment (within 3 degrees) on the layer of the table
// and draws it red: its horizontal extent in pituus; false when cancelled.
bool PiirraMittajana(const QString& taulu, cad::CadCanvas& kartta, const QString& kerros,
                     double& pituus, const std::function<void(const QString&)>& opaste = {});

}  // namespace ralvo
