#pragma once
// Picking, flashing and deleting the figures of a map.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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
// Flashes the figure and asks "Poistetaanko tämä <laji>?"; the key when it
// was deleted. ennenPoistoa runs after the yes and before the deletion; when
// it gives false nothing is deleted.
QString PoistaKuvioKysyen(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                          const QString& laji,
                          const std::function<bool(const QString&)>& ennenPoistoa = {});
// Every polygon of the layers, all or nothing: the number deleted, 0 when
// none of the layers exists, -1 on a failure (nothing deleted then).
int PoistaKerrostenKuviot(const QString& taulu, cad::CadCanvas& kartta,
                          const QStringList& kerrokset);
// Every entity record of the line and text layers: how many; -1 on a failure.
int TyhjennaKerrokset(const QString& taulu, cad::CadCanvas& kartta, const QStringList& kerrokset);

}  // namespace ralvo
