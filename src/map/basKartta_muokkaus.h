// SPDX-License-Identifier: MIT
#pragma once
// Picking, flashing and deleting the figures of a map.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "map/basKartta_kuviot.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}

// One entity under a clicked point, in the canvas's order.
struct KuvioPisteessa {
  QString section, id, descr, layer;
  double vy2 = 0;
};

// The entities under a clicked point; -1 when the user cancelled, 0 when the
// table could not be opened ("Tietoja ei voida hakea.").
int KuviotPisteessa(const QString& taulu, cad::CadCanvas& kartta,
                    std::vector<KuvioPisteessa>& kuviot,
                    const std::function<void(const QString&)>& opaste = {});
// One figure of a layer under a clicked point.
struct KerroksenKuvio {
  QString id, layer;
  double vy2 = 0, vx2 = 0;
};
// The figures of the layer (its ID) under a clicked point; -1 when the user
// cancelled or the table could not be opened ("Tietoja ei voida hakea.").
int KerroksenKuviotPisteessa(const QString& taulu, cad::CadCanvas& kartta,
                             std::vector<KerroksenKuvio>& kuviot, const QString& tunnus,
                             const std::function<void(const QString&)>& opaste = {});

// Moves corners of a parcel or obstacle picked by the user, one after
// another: the key when a corner moved, else "". peruttu: the pick was
// cancelled, or the first move was.
QString KorjaaKuvio(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, bool naytaMitat, const Kuviotekstit& tekstit);

// Asks the figure's colour, line style and fill (a line's for all its
// segments) and stores them on it: the key when stored, else "".
QString MuotoileKuvio(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                      const QString& kerros, const QString& tunnus,
                      KuvioidenKysymykset& kysymykset);
// Writes ECOLOR and ELINE (each only when not empty) into every record of
// the figure: true when one was found.
bool TallennaViivanMuotoilu(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                            const QString& tunnus, const QString& avain, const QString& vari,
                            const QString& muoto);

// A line wins, then the smallest obstacle, then the smallest parcel (strictly
// smaller, first listed); the kind word "viiva", "este" or "lohko".
bool ValitseOsoitettuKuvio(const std::vector<KuvioPisteessa>& kuviot, int& indeksi, QString& laji,
                           const QString& viivat, const QString& esteet, const QString& lohkot);

// Flashes the figure in the table in use; a hidden one (negative colour) is
// left alone. loytyi tells whether the key exists.
void VilkutaKuviota(int kertaa, const QString& avain, cad::CadCanvas& kartta,
                    bool* loytyi = nullptr);
// The pause between flashes (tests make it none).
extern std::function<void(int ms)> gKuvionVilkutusTauko;

// Deletes the figure with its corners and packs the table.
bool PoistaKuvio(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta, const QString& avain);
// How a deletion is stored: given the key and the map's write (true when the
// deletion reached the disk; else the map is as its files hold it), it stores
// what goes with the deletion around that write and answers whether it all
// was stored.
using KuvionPoistonTallennus =
    std::function<bool(const QString& avain, const std::function<bool()>& kirjoitaKartta)>;
// Draws the figure of the table in use in the colour it flashes in, to mark
// it while a question about it waits: its own colour to draw it back with,
// -1 when it was not drawn (missing or hidden).
int MerkitseKuvio(const QString& avain, cad::CadCanvas& kartta);
// Flashes the figure and asks, with the figure marked, "Poistetaanko tämä
// <laji>?" and the lines of `lisa` below; the key when it was deleted. With
// `tallennus` the deletion is stored through it, and is undone unless the
// map's write reached the disk; without, a deletion the map cannot write is
// kept for its next write.
QString PoistaKuvioKysyen(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                          const QString& laji, const KuvionPoistonTallennus& tallennus = {},
                          const QString& lisa = {});
// Every polygon of the layers, all or nothing: the number deleted, 0 when
// none of the layers exists, -1 on a failure (nothing deleted then).
int PoistaKerrostenKuviot(const QString& taulu, cad::CadCanvas& kartta,
                          const QStringList& kerrokset);
// Every entity record of the line and text layers: how many; -1 on a failure.
int TyhjennaKerrokset(const QString& taulu, cad::CadCanvas& kartta, const QStringList& kerrokset);

}  // namespace ralvo
