// SPDX-License-Identifier: MIT
#pragma once
// The map store: the map root "<program folder>/r_kartat" with one folder per
// farm, a map being the drawing table "<name>" there (its files: see
// KartanTiedostot.h), and the routines that create maps and temporary
// tables, read and write their settings, layer and figure records, and list
// the root's farm folders.
//
// A table path is a map's full path without extension. Routines that open a
// table themselves use work slot 1 and leave it with UseTable("").

#include <QString>
#include <QStringList>

// The settings records are the store's routines too.
#include "map/basKartta_asetukset.h"
// And how a map's failures are told.
#include "map/basKartta_virhe.h"

namespace ralvo {

class Error;
namespace cad {
class CadCanvas;
}

// Names of the temporary tables in the map root.
inline constexpr const char* kApukarttaPiirto = "temp";    // slot 2
inline constexpr const char* kApukarttaKuvio = "temp_B";   // slot 3
inline constexpr const char* kApukarttaMittaus = "temp1";  // slot 2
inline constexpr const char* kApukarttaNaytto = "temp_N";  // the pointing map's copy

// The map root, created on the first call of a run; "" after an error.
QString HaeKarttojenJuurikansio();
// Whether a name (without extension, in any case) is a temporary table's,
// and whether a table path is one of the root's temporary tables.
bool OnkoApukartanNimi(const QString& nimi);
bool OnkoJuurenApukartta(const QString& taulu);
// The farm folder of a map path: its first component below the root, or
// the map's folder when that stands in the map root of another program
// folder (a copied folder's links keep the paths they were made with); ""
// when the path is below no map root or names no folder there.
QString HaeKartanTila(const QString& karttapolku);

bool AvaaKarttataulu(const QString& taulu, int tyoalue, cad::CadCanvas& kartta,
                     const QString& kerros = {});
// Writes what the map holds only in memory (a change kept when its write
// failed), in work slot 1 left without a table: true when the map is then
// as its files hold it. A write that fails is told, also when told before,
// and the map is put back as its files hold it.
bool KirjoitaKartta(cad::CadCanvas& kartta, const QString& taulu);
// A new map "<farm folder>/<name up to the first '.'>": its full path with
// the file name as given, or "" (and no file of it left). Its layers and
// settings, the background's name among them when given, reach the disk in
// one write; a name the map refuses (told) leaves it without a background.
QString LuoKarttatietokanta(cad::CadCanvas& kartta, const QString& tiedostonimi,
                            const QString& tilakansio, const QString& tausta = {});
// Throws ralvo::Error; the caller reports. The two figure layers take the
// colour and line style.
bool LuoApukartta(const QString& taulu, int tyoalue, cad::CadCanvas& kartta, int vari = 6,
                  int viiva = 1);
// Copies a map (path with ".dbf") over the root's "temp_N"; its table path
// or "".
QString KopioiNayttokartta(const QString& karttaDbf);

bool LueKartanMitat(cad::CadCanvas& kartta, const QString& taulu, double& leveys, double& korkeus);
bool LueKartanKoko(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu, double& korkeus,
                   double& leveys);
// Throws ralvo::Error when the map cannot be opened; the caller reports.
bool LueTaustakartanNimi(cad::CadCanvas& kartta, const QString& taulu, QString& bitmap);
int LueTekstikentanPituus(cad::CadCanvas& kartta, const QString& taulu);
// Stores the background's path in the settings records "1" to "4", all or
// none; a path that is no BMP or would not come back whole is refused (told).
bool TallennaTaustakartanNimi(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap);

// Layer records "L": ID by name (trimmed, case-sensitive) and name by ID.
QString HaeKerroksenTunnus(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                           bool& avaaItse);
// Throws ralvo::Error when the map cannot be opened.
QString KerroksenTunnusNimella(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta);
QString KerroksenNimi(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                      const QString& tunnus);

// The fields of an entity record "E" with that layer and key.
struct Kuviontietue {
  QString descr, ecolor, eline, vx1, vy1, vx2, vy2, rad, text;
};
bool LueKuviontietue(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                     const QString& kerros, const QString& tunnus, Kuviontietue& tietue);
// Writes each non-empty field.
bool KirjoitaKuviontietue(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                          const QString& kerros, const QString& tunnus, const Kuviontietue& tietue);

// The root's farm folders (not "BACKUP") in listing order; their number.
int HaeTilakansiot(const QString& juuri, QStringList& nimet);

}  // namespace ralvo
