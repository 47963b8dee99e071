// SPDX-License-Identifier: MIT
#pragma once
// One recorded fertilizer or manure application of a parcel: a row of the
// plan's KIRJAUKSET table in memory.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

class clsKirjausAlkio {
 public:
  double dNpitoisuus = 0;  // fertilizer: N per cent; manure: kg N per m3
  double dPpitoisuus = 0;
  double dKpitoisuus = 0;
  QString sNimi;
  QString sLevitystapa;     // manure: spreading time and method; fertilizer: empty
  double dKayttomaara = 0;  // fertilizer kg/ha; manure m3/ha
  double dLantaaTonniaHa = 0;
  QString sPaivamaara;  // "dd.mm.yy" or "??.??.??"
  std::int16_t iNHyvaksikaytto = 0;
  std::int16_t iPHyvaksikaytto = 0;

  // One stored flag seen from both sides: a fertilizer is no manure.
  bool bOnkoLannoite() const { return mbOnLannoite; }
  void bOnkoLannoite(bool vbOnLannoite) { mbOnLannoite = vbOnLannoite; }
  bool bOnkoLanta() const { return !mbOnLannoite; }
  void bOnkoLanta(bool vbOnLanta) { mbOnLannoite = !vbOnLanta; }

 private:
  bool mbOnLannoite = false;
};

// The applications of one parcel, in the order read or entered.
using colKirjaukset = std::vector<clsKirjausAlkio>;

}  // namespace ralvo
