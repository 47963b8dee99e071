// SPDX-License-Identifier: MIT
#pragma once
// The map's background bitmap: its size and depth from the BMP header, its
// path in the settings records "1" to "4", showing and hiding it on the
// canvas, and the calibration that ties its corners to (0, 0) and the map's
// width and height. Also the small path routines of map files and the
// redraw of a map table.

#include <QString>
#include <functional>

namespace ralvo {

namespace cad {
class CadCanvas;
}

// The size in metres from the header's pixels and pixels per metre.
bool LueKuvanMitat(const QString& bitmap, bool ilmoita, double& leveys, double& korkeus);
// Bits per pixel when 1, 4, 8, 16, 24 or 32; else 0.
int LueKuvanVarisyvyys(const QString& bitmap, bool ilmoita);
bool OnkoKuvaLadattavissa(cad::CadCanvas& kartta, const QString& bitmap);
// Whether the map can show the picture; else the refusal is shown. Asked
// before a picture's name is stored, so that a refused one changes nothing.
bool TarkastaTaustakuva(cad::CadCanvas& kartta, const QString& bitmap);

// The folder a picture picker starts in: that of the last picture chosen
// in this run while it is there, else the home folder. Nothing is made.
QString KuvienKansio();
void MuistaKuvanKansio(const QString& kuva);

// Without a bitmap the map's stored one. The path shown, or "".
QString NaytaTausta(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap = {});
QString PiilotaTausta(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap = {});
// The size in metres a map is calibrated to while none is stored.
constexpr double kKartanOletusLeveys = 100;
constexpr double kKartanOletusKorkeus = 200;
// A map's width and height lie within these (metres): a farm, not a country.
constexpr double kPieninMitta = 1;
constexpr double kSuurinMitta = 100000;
// The refusal of a width and height given for a map, or "" when they will do.
// Both zero leaves the size unset.
QString KartanMittojenVirhe(double leveys, double korkeus);

// Calibrates the background to the map's size, the default one (told unless
// `kerro` is false) while none is set.
bool KalibroiKartta(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap,
                    bool& mittakaavaAnnettu, bool kerro = true);

// Asks for a file: the folder to start in and the dialog's filter; "" when
// cancelled.
using Tiedostovalinta = std::function<QString(const QString& kansio, const QString& suodatin)>;
// The filter of bitmap files, matching the extension in any case.
QString bittikarttasuodatin();
QString HaeUusiTausta(cad::CadCanvas& kartta, const QString& taulu, const Tiedostovalinta& valitse);
// 1 when a map of the farm folder stores that background, 0 when none does,
// 2 when the folder or a map cannot be read.
int OnkoTaustaKaytossa(cad::CadCanvas& kartta, const QString& tilakansio, const QString& bitmap);

// The path without its three-letter extension, or "".
QString PoistaTarkenne(const QString& polku);
// The file name without a final ".dbf"; "" without a folder.
QString KartanNimiPolusta(const QString& polku);
// The name of the folder that holds the file; "" without one.
QString TilanNimiPolusta(const QString& polku);

// Redraws the map table in its slot afresh, then the second table over it.
// Whether the (last) table could be opened.
bool PiirraKarttaUudelleen(cad::CadCanvas& kartta, const QString& taulu, int tyoalue,
                           const QString& toinenTaulu = {}, int toinenAlue = 2);

}  // namespace ralvo
