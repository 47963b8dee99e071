// SPDX-License-Identifier: MIT
#pragma once
// Measuring on the map without changing it: the distance of two points, the
// length of a route, and the measuring command's steps over the temporary
// table "temp1" of the map root (layers TEMP_POLYG and TEMP_LINES).

#include <QString>
#include <functional>
#include <optional>

namespace ralvo {

namespace cad {
class CadCanvas;
}
class KuvioidenKysymykset;
struct Kuviotekstit;

inline const QString kTempLines = QStringLiteral("TEMP_LINES");

// The running measurement, kept by the map window: set while a route or a
// distance waits for its next point.
struct Mittaustila {
  bool mbMittausKaynnissa = false;
  // The live label; empty when released.
  std::function<void(const QString&)> mlblMatka;
  double mdAlkuX = 0, mdAlkuY = 0;
  double mdMatkaTahanAsti = 0;
  // The second point of the last distance measured: its box keeps off the
  // line.
  double mdLoppuX = 0, mdLoppuY = 0;
};

// What the live label shows with the pointer at (x, y): "Matka: " and the
// length so far plus the way from the last fixed point; none when nothing
// is measured.
std::optional<QString> ElavaMatka(const Mittaustila& tila, double x, double y);
// The pointer moved: writes the live label when measuring.
void NaytaElavaMatka(const Mittaustila& tila, double x, double y);

using Mittausopaste = std::function<void(const QString&)>;

// Without drawing the distance as text (" 5"); with drawing into the table
// (slot 2) the key of the last end mark. "" when cancelled.
QString MittaaEtaisyys(cad::CadCanvas& kartta, const std::function<void(const QString&)>& elava,
                       Mittaustila& tila, const Mittausopaste& opaste = {}, bool piirra = false,
                       const QString& taulu = {}, const QString& kerros = {}, double sade = 0);
// The route's key ("" when no segment was drawn); its segments share it.
QString MittaaMatka(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    const std::function<void(const QString&)>& elava, Mittaustila& tila,
                    const Mittausopaste& opaste, double sade);

// The marks' radius: two background pixels in metres, 0 when the bitmap's
// width cannot be read.
double MerkinSade(cad::CadCanvas& kartta, const QString& taulu, const QString& bittikartta);
// "temp1" of the map root.
QString Mittaustaulu();
// Keeps "temp1" for this run's figures when asked to and it was made in this
// run; else makes it afresh. False when it cannot be made.
bool ValmisteleMittaustaulu(cad::CadCanvas& kartta, bool tallennaTilapaiset, bool& luotuAjossa);
void PoistaMittaustaulu();

struct Mittausvalinnat {
  bool esitaMitat = true;
  double sade = 0;
  Mittausopaste opaste;
  std::function<void(const QString&)> mitta0, mitta1;  // perimeter / live length, area
};
// One measurement of the measuring command (0 area and perimeter, 1 route,
// 2 distance, 3 facts of a temporary figure) on "temp1"; false when it
// returned nothing, which ends the repeat.
bool Mittaa(int laji, const QString& kartanTaulu, cad::CadCanvas& kartta, Mittaustila& tila,
            const Mittausvalinnat& valinnat, KuvioidenKysymykset& kysymykset);

}  // namespace ralvo
