// SPDX-License-Identifier: MIT
#pragma once
// Variety N recommendations: the table Lajike of the common database (per
// crop code and variety, nine N values by region and soil group), the
// checks of its editor, and the cells and texts of the variety N chooser.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text/FixedText.h"

namespace ralvo {

// Cell = region (0 E-S, 1 K-S, 2 P-S) + 3 x soil group (0 clay, 1 coarse
// mineral, 2 organic); the columns in this order.
inline constexpr int kLajikeNSoluja = 9;
extern const std::array<const char*, kLajikeNSoluja> kLajikeNSarakkeet;
inline int lajikeNSolu(int alue, int maalajiryhma) {
  return alue + 3 * maalajiryhma;
}

// The editor's crops: option captions; the code is the caption in capitals.
extern const std::array<const char*, 9> kLajikeNKasvit;
QString lajikeNKasvikoodi(int kasvi);

// One row of Lajike.
struct LajikeNRivi {
  std::int64_t kirjanmerkki = 0;  // the row's place in the table
  QString Nimi;
  QString Tyyppi;
  std::int16_t Index = 0;
  std::array<std::int16_t, kLajikeNSoluja> arvot{};
  bool operator==(const LajikeNRivi&) const = default;
};

// The rows of a crop in stored order; the code and the column are compared
// trimmed, so rows written padded are found. Null numbers read 0. Throws
// ralvo::Error on a read failure.
std::vector<LajikeNRivi> lueLajikeNRivit(const QString& kanta, const QString& koodi);
// Adds a row for the crop: Tyyppi padded to 10, Index as given. Its
// bookmark comes back in the row.
void lisaaLajikeNRivi(const QString& kanta, const QString& koodi, LajikeNRivi& rivi);
// Writes the name and the nine values of the row at its bookmark.
void muutaLajikeNRivi(const QString& kanta, const LajikeNRivi& rivi);
// Deletes the row and numbers the crop's remaining rows 0, 1, 2 ... in
// stored order.
void poistaLajikeNRivi(const QString& kanta, const QString& koodi, std::int64_t kirjanmerkki);

// The editor's "Hyväksy": the warning for a name, or none. `muokattava` is
// the list row being edited (-1 while adding), which is not compared.
std::optional<QString> tarkistaLajikeNNimi(const QString& nimi, const QStringList& listalla,
                                           int muokattava);
// The nine boxes: the first not numeric asks to put 0 in the empty ones (that
// box and every later one not numeric), a total of 0 asks whether all are 0.
// The box to put the focus on when the user stopped, or none to store.
std::optional<int> tarkistaLajikeNArvot(std::array<QString, kLajikeNSoluja>& arvot);

// The exchange record between the cereal window, the chooser and the
// planning models.
struct tLajikeNValinta {
  text::FixedText<20> lajike;
  text::FixedText<10> kasvikoodi;
  std::int16_t lajikeN = 0;
  std::int16_t lajikeEuN = 0;
  std::int16_t ikkunanAlue = 0;
  std::int16_t tilanAlue = 0;
  std::int16_t ikkunanMaalajiryhma = 0;
  std::int16_t lohkonMaalajiryhma = 0;
};
extern tLajikeNValinta& gLajikeNValinta;

// The chooser's texts of the chosen support cell: soil group and region.
QString lajikeNMaalajiryhmanNimi(int solu);
QString lajikeNAlueenNimi(int solu);

}  // namespace ralvo
