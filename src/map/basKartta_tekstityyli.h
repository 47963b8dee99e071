// SPDX-License-Identifier: MIT
#pragma once
// The one text style of a map (font, height in metres, size in points,
// colour, emphasis) and the conversion between a font size in points and a
// text height in metres on the map.
//
// Heights come from font metrics at a fixed 96 dpi, not from the screen: the
// same map gets the same heights on any machine. taulu is the map's table
// path without extension; avaaItse opens and closes work slot 1.

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ralvo {

namespace cad {
class CadCanvas;
}

struct tTekstityyli {
  QString fontti;
  double korkeusM = 0;
  double pisteet = 0;
  int vari = 0;
  bool lihavoitu = false;
  bool kursivoitu = false;
  bool alleviivattu = false;
  bool yliviivattu = false;
};

// The emphasis sum of the style record: italic 2, underline 4, strikeout 8.
int TyylinKorostus(const tTekstityyli& tyyli);
void AsetaKorostus(tTekstityyli& tyyli, int korostus);

// True when the style record, settings record "6" and the LOHKOT_TXT layer
// were all found. A table that cannot be opened gives false; other errors
// throw ralvo::Error for the caller to report.
bool LueTekstityyli(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                    tTekstityyli& tyyli);
// Writes the style record, settings record "6" and the colour of every topic
// layer, all or nothing. Throws ralvo::Error like LueTekstityyli.
bool TallennaTekstityyli(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                         const tTekstityyli& tyyli);

// The height in pixels of the font at that size at 96 dpi.
double TekstinKorkeusPikseleina(const QFont& malli, double pisteet);
// Height in metres = pixel height x (map height m / bitmap height px) / 1.5.
// Throws ralvo::Error like LueTekstityyli.
bool FonttikokoMetreiksi(bool avaaItse, const QString& taulu, const QString& bittikartta,
                         cad::CadCanvas& kartta, double& korkeusM, double pisteet,
                         const QFont& malli);
// The offered size whose height is nearest to the wanted one, the search
// ending at the first computed size that is not nearer; 12 when none.
int ValitseLahinFonttikoko(const QStringList& tarjotut, double korkeusM,
                           const std::function<std::optional<double>(double)>& korkeusKoolle);
int LahinFonttikoko(bool avaaItse, const QString& taulu, const QString& bittikartta,
                    cad::CadCanvas& kartta, double korkeusM, const QFont& malli,
                    const QStringList& tarjotut);
// Recomputes the stored text height after the map's size changed (21 m when
// the result is not above 0). Reports its own errors.
bool PaivitaTekstinKorkeus(cad::CadCanvas& kartta, const QString& taulu, const QString& bittikartta,
                           bool avaaItse, const QFont& malli);

}  // namespace ralvo
