// SPDX-License-Identifier: MIT
#include "support/Lomake102bPlan.h"

#include <stdexcept>

#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"

namespace ralvo::test {
namespace {

// Stores three fixed parcels, two of them with a crop plan. Each parcel is stored first, because
// saving its plan needs the key that lohko102b returns; the nested calls below pass that key
// straight on. A store that reports failure becomes an exception, which leaves the parcels stored
// before it in place.
std::int32_t lohko102b(const QString& polku, const char* tunnus, const char* kasvulohko,
                       const char* nimi, float ala) {
  tLohko l;
  l.Lohko = QString::fromUtf8(nimi);
  l.perLohTunnus = QString::fromUtf8(tunnus);
  l.kasvuLohTunnus = QString::fromUtf8(kasvulohko);
  l.Pala = ala;
  l.tauluTamaVuosi = kUusi;
  std::int32_t avain = 0;
  if (!addParcel(polku, l, avain)) throw std::runtime_error("lisaaLohkot102b: addParcel");
  return avain;
}

// One template serves both plan types: the column list must be the one for R, as it ties the
// record's fields to the store.
template <class R>
void suunnitelma102b(const QString& polku, const QString& koodi, std::int32_t avain, R& s,
                     std::span<const PlanColumn<R>> sarakkeet, const tSiemenSuunnitelma& siemen) {
  PlanRecordOf<R> tietue(s, sarakkeet);
  if (!saveCropPlan(kUusi, polku, koodi, avain, tietue, clsColLanta{}, siemen))
    throw std::runtime_error("lisaaLohkot102b: saveCropPlan");
}

}  // namespace

void lisaaLohkot102b(const QString& polku) {
  // The exact reverse of identifier order, so a listing that forgets to sort already differs in
  // its first row.
  lohko102b(polku, "B2", "1", "Suo", 1.0f);
  tNurmiSuunnitelma n;
  n.txtKasvilaji = QStringLiteral("Timotei-nurmi");
  suunnitelma102b(polku, kNurmi, lohko102b(polku, "A1", "2", "Alapelto", 1.5f), n, nurmiSarakkeet(),
                  tSiemenSuunnitelma{});
  tViljaSuunnitelma v;
  v.txtKasvilaji = QStringLiteral("Ohra");
  v.siemenenKaytto = 1;
  tSiemenSuunnitelma s;
  // The variety is set only in the seed record, not in the cereal plan v.
  s.lajike0 = QStringLiteral("Kustaa");
  s.kgHa0 = 200;
  suunnitelma102b(polku, kVilja, lohko102b(polku, "A1", "1", "Yläpelto", 2.345f), v,
                  viljaSarakkeet(), s);
}

}  // namespace ralvo::test
