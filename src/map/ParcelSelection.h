// SPDX-License-Identifier: MIT
#pragma once
// The window-free part of selecting parcels by crop: the crop of a parcel
// row, the crop list offered and the rows a choice selects, in the parcel
// list and on the shown map.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

struct tSuunniteltuLohko;

// A row of a parcel list: its text and the parcel's key.
struct tLohkorivi {
  QString teksti;
  std::int32_t avain = 0;
};

// The row offering the parcels without a plan.
inline const QString kEiSuunniteltu = QStringLiteral("ei suunniteltu");

// The crop of a row: the text between the first "[" and the first "]" after
// it (to the end when none), in lower case; none without a "[".
std::optional<QString> rivinKasvi(const QString& rivi);

// The crops of the rows in order of first appearance, each once, after
// "ei suunniteltu" when asked; with a group, only crops of parcels planned in
// that group (0 VILJA, 1 NURMI, 2 MUUT, 3 MARJA) by the planned-parcel index.
QStringList valittavatKasvit(const std::vector<tLohkorivi>& rivit, bool naytaVapaat,
                             std::optional<std::int16_t> ryhma,
                             const std::vector<tSuunniteltuLohko>& suunnitellut);

// Which rows the chosen crop rows select: a row without a crop under "ei
// suunniteltu", a row whose crop equals a chosen one.
std::vector<bool> kasvienRivit(const std::vector<tLohkorivi>& rivit, const QStringList& valitut);

// The crops of the rows whose parcel is on the map, each once.
QStringList kartanKasvit(const std::vector<tLohkorivi>& rivit,
                         const std::vector<std::int32_t>& kartanLohkot);

// After a choice on the map: every chosen crop added to the filters once for
// every row; the key of every row whose crop is chosen and whose link is to
// that map (paths compared exactly) added to the parcels. Both replaced.
void kartanValinta(const std::vector<tLohkorivi>& rivit, const QStringList& valitut,
                   const QString& kartta, const colKartanAvaimet& liitokset,
                   std::vector<std::int32_t>& lohkot, QStringList& suodattimet);

}  // namespace ralvo
