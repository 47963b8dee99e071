#include "map/KartanLiitokset.h"

#include <algorithm>

namespace ralvo {

bool OnkoRLohkoLiitetty(const colKartanAvaimet& liitokset, std::int32_t keyLohko) {
  return std::any_of(liitokset.begin(), liitokset.end(),
                     [&](const clsKartanAvaimet& l) { return l.lFKeyLohko == keyLohko; });
}

bool PuraLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                const QString& polygoni) {
  const auto osuu = [&](const clsKartanAvaimet& l) {
    if (kartta.isEmpty()) return l.lFKeyLohko == keyLohko;
    return l.sKartanPolkunimi == kartta && l.sFKeyPolygon == polygoni;
  };
  const auto i = std::find_if(liitokset.begin(), liitokset.end(), osuu);
  if (i == liitokset.end()) return false;
  liitokset.erase(i);
  return true;
}

bool PalautaLiitetynKentat(const colKartanAvaimet& liitokset, std::int32_t& keyLohko,
                           QString& kartta, QString& polygoni) {
  const bool lohkolla = kartta.isEmpty();
  const auto osuu = [&](const clsKartanAvaimet& l) {
    if (lohkolla) return l.lFKeyLohko == keyLohko;
    return l.sKartanPolkunimi == kartta && l.sFKeyPolygon == polygoni;
  };
  const auto i = std::find_if(liitokset.rbegin(), liitokset.rend(), osuu);
  if (i == liitokset.rend()) return false;
  if (lohkolla) {
    kartta = i->sKartanPolkunimi;
    polygoni = i->sFKeyPolygon;
  } else {
    keyLohko = i->lFKeyLohko;
  }
  return true;
}

}  // namespace ralvo
