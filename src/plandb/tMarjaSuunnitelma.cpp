// SPDX-License-Identifier: MIT
#include "plandb/tMarjaSuunnitelma.h"

#include "platform/text/Number.h"

namespace ralvo {

namespace {

using R = tMarjaSuunnitelma;

// lantaN, lantaP, txtEdVuodenKorjausN and txtEdVuodenKorjausP have no column.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_FIELD(iNTarkennuksenTyyppiKesa),
    PLAN_FIELD(dNAnalyysiKesa),
    PLAN_FIELD(sNAnalyysinSeliteKesa),
    PLAN_FIELD(iNtarkennusKgKesa),
    PLAN_FIELD(iEuNtarkennusKgKesa),
    PLAN_FIELD(sallitutLan),
    PLAN_FIELD(cmbKasvitIndeksi),
    PLAN_CUT(txtKasvinNimi, 25),
    PLAN_CUT(txtLajike, 25),
    PLAN_FIELD(bPerustettuMarja),
    PLAN_FIELD(bPuutarhanLannoitteet),
    PLAN_FIELD(bPerunanLannoitteet),
    PLAN_APPLICATION_COLUMNS,
    PLAN_APPLICATION_TOTAL_COLUMNS,
    PLAN_CARRY_FORWARD_COLUMNS,
    PLAN_FIELD(txtEdVuodenKorjausK),
    PLAN_FIELD(txtEdVuodenEuKorjausN),
    PLAN_FIELD(txtEdVuodenEuKorjausP),
    PLAN_FIELD(bKayttajanNPKTarve),
    PLAN_CROP_PLAN_COLUMNS(keyMarjat, 255),
};

}  // namespace

// Ties the berry plan to its stored row and prepares values that go into it. The column table
// names the fields that take part in storing; a field left out of it stays in memory only. The two
// functions below work apart from the table: one answers a crop name without touching a plan, the
// other writes into whichever plan it is given.
PLAN_RECORD_ACCESSORS(tMarjaSuunnitelma, gMarjaSuunnitelma, marjaSarakkeet, marjaTietue)

QString berryCropName(const QString& listattu) {
  // The match is exact, so a listed name with other spacing or case falls through to the plain
  // cut.
  if (listattu == QStringLiteral("Mansikka, voimakas N"))
    return QStringLiteral("Mansikka (voimakas N)");
  if (listattu == QStringLiteral("Mansikka, niukka N"))
    return QStringLiteral("Mansikka (niukka N)");
  return listattu.left(25);
}

void setBerryCarryOver(tMarjaSuunnitelma& s, std::int16_t n, std::int16_t p, std::int16_t k) {
  // Shown values n = 12 and p = 3 are stored as -12 and -3 in both fields of their pair; k has a
  // single field.
  s.txtSeurVuodenN = s.lblSeurVuodenEuN = text::cint(-n);
  s.txtSeurVuodenP = s.lblSeurVuodenEuP = text::cint(-p);
  s.txtSeurVuodenK = text::cint(-k);
}

}  // namespace ralvo
