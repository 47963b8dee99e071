// SPDX-License-Identifier: MIT
#include "map/ParcelSelection.h"

#include <algorithm>

#include "map/KartanLiitokset.h"
#include "planwindow/basLANLOMAKE.h"

namespace ralvo {

// The crop is what stands between the first '[' and the next ']', lower-cased: "12 [Ohra] 3" gives
// "ohra". Without a ']' the rest of the text is taken. "[]" gives an empty name, which is not the
// same as no crop (nullopt).
std::optional<QString> rivinKasvi(const QString& rivi) {
  const qsizetype alku = rivi.indexOf(u'[');
  if (alku < 0) return std::nullopt;
  const qsizetype loppu = rivi.indexOf(u']', alku + 1);
  return rivi.mid(alku + 1, loppu < 0 ? -1 : loppu - alku - 1).toLower();
}

// Crops come in the order of their first row, each once, after kEiSuunniteltu when that is asked
// for.
QStringList valittavatKasvit(const std::vector<tLohkorivi>& rivit, bool naytaVapaat,
                             std::optional<std::int16_t> ryhma,
                             const std::vector<tSuunniteltuLohko>& suunnitellut) {
  QStringList kasvit;
  if (naytaVapaat) kasvit << kEiSuunniteltu;
  // Reads *ryhma, so it may be called only when a group is given; the test below sees to that.
  const auto ryhmassa = [&](std::int32_t avain) {
    // Element 0 of the index is not a parcel.
    for (std::size_t i = 1; i < suunnitellut.size(); ++i)
      if (suunnitellut[i].keyLohko == avain) return suunnitellut[i].iKasviryhmaNro == *ryhma;
    return false;
  };
  for (const tLohkorivi& r : rivit) {
    const std::optional<QString> kasvi = rivinKasvi(r.teksti);
    if (!kasvi || kasvit.contains(*kasvi)) continue;
    // A crop passed over here can still come in from a later row whose parcel is in the group.
    if (ryhma && !ryhmassa(r.avain)) continue;
    kasvit << *kasvi;
  }
  return kasvit;
}

// One flag a row, in the order of the rows, so that an index means the same row in both.
std::vector<bool> kasvienRivit(const std::vector<tLohkorivi>& rivit, const QStringList& valitut) {
  std::vector<bool> valinta;
  valinta.reserve(rivit.size());
  for (const tLohkorivi& r : rivit) {
    const std::optional<QString> kasvi = rivinKasvi(r.teksti);
    valinta.push_back(std::any_of(valitut.begin(), valitut.end(), [&](const QString& v) {
      // kEiSuunniteltu picks the rows without a crop; other choices must equal the lower-cased
      // crop exactly.
      return v == kEiSuunniteltu ? !kasvi : kasvi && v == *kasvi;
    }));
  }
  return valinta;
}

QStringList kartanKasvit(const std::vector<tLohkorivi>& rivit,
                         const std::vector<std::int32_t>& kartanLohkot) {
  QStringList kasvit;
  for (const tLohkorivi& r : rivit) {
    const std::optional<QString> kasvi = rivinKasvi(r.teksti);
    if (!kasvi || kasvit.contains(*kasvi)) continue;
    // One row with its parcel on the map is enough to bring the crop in.
    if (std::find(kartanLohkot.begin(), kartanLohkot.end(), r.avain) == kartanLohkot.end())
      continue;
    kasvit << *kasvi;
  }
  return kasvit;
}

void kartanValinta(const std::vector<tLohkorivi>& rivit, const QStringList& valitut,
                   const QString& kartta, const colKartanAvaimet& liitokset,
                   std::vector<std::int32_t>& lohkot, QStringList& suodattimet) {
  lohkot.clear();
  suodattimet.clear();
  for (const tLohkorivi& r : rivit) {
    const std::optional<QString> kasvi = rivinKasvi(r.teksti);
    for (const QString& v : valitut) {
      suodattimet << v.toLower();
      if (!kasvi || v != *kasvi) continue;
      std::int32_t avain = r.avain;
      QString liitettyKartta, polygoni;
      // The link is looked up first, as it fills in the map name compared next; a parcel linked to
      // another map is left out.
      if (PalautaLiitetynKentat(liitokset, avain, liitettyKartta, polygoni) &&
          liitettyKartta == kartta)
        lohkot.push_back(r.avain);
    }
  }
}

}  // namespace ralvo
