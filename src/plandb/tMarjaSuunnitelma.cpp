#include "plandb/tMarjaSuunnitelma.h"

#include "platform/text/Number.h"

namespace ralvo {

namespace {

using R = tMarjaSuunnitelma;

// lantaN, lantaP, txtEdVuodenKorjausN and txtEdVuodenKorjausP have no column.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_LINK(keyMarjat),
    PLAN_LINK(fKeyLohko),
    PLAN_LINK(fKeyLanta),
    PLAN_LINK(fKeySiemen),
    PLAN_FIELD(iNTarkennuksenTyyppi),
    PLAN_FIELD(dNAnalyysi),
    PLAN_FIELD(sNAnalyysinSelite),
    PLAN_FIELD(iNtarkennusKg),
    PLAN_FIELD(iEuNtarkennusKg),
    PLAN_FIELD(iNTarkennuksenTyyppiKesa),
    PLAN_FIELD(dNAnalyysiKesa),
    PLAN_FIELD(sNAnalyysinSeliteKesa),
    PLAN_FIELD(iNtarkennusKgKesa),
    PLAN_FIELD(iEuNtarkennusKgKesa),
    PLAN_LINK(mikaVuosi),
    PLAN_FIELD(sallitutLan),
    PLAN_FIELD(alue),
    PLAN_FIELD(maalajiryhma),
    PLAN_FIELD(cmbKasvitIndeksi),
    PLAN_CUT(txtKasvinNimi, 25),
    PLAN_CUT(txtLajike, 25),
    PLAN_FIELD(bPerustettuMarja),
    PLAN_FIELD(bPuutarhanLannoitteet),
    PLAN_FIELD(bPerunanLannoitteet),
    PLAN_FIELD(lannanKaytto),
    PLAN_CUT(lblLanta, 85),
    PLAN_FIELD(siemenenKaytto),
    PLAN_NEGATED(lantaK),
    PLAN_NEGATED(lantaEuN),
    PLAN_NEGATED(lantaEuP),
    PLAN_APPLICATION_COLUMNS,
    PLAN_NEGATED(txtSeurVuodenN),
    PLAN_NEGATED(txtSeurVuodenP),
    PLAN_NEGATED(txtSeurVuodenK),
    PLAN_NEGATED(lblSeurVuodenEuN),
    PLAN_NEGATED(lblSeurVuodenEuP),
    PLAN_FIELD(txtEdVuodenKorjausK),
    PLAN_FIELD(txtEdVuodenEuKorjausN),
    PLAN_FIELD(txtEdVuodenEuKorjausP),
    PLAN_FIELD(saantiLanN),
    PLAN_FIELD(saantiLanP),
    PLAN_FIELD(saantiLanK),
    PLAN_FIELD(lblSaantiYhtN),
    PLAN_FIELD(lblSaantiYhtP),
    PLAN_FIELD(lblSaantiYhtK),
    PLAN_FIELD(lblTarveYhtN),
    PLAN_FIELD(lblTarveYhtP),
    PLAN_FIELD(lblTarveYhtK),
    PLAN_CUT(txtMuistilappu, 255),
    PLAN_CUT(txtEuSeliteN, 255),
    PLAN_CUT(txtEuSeliteP, 255),
    PLAN_NEWER(sKasvinsuojelu, 60),
    PLAN_FIELD(bKayttajanNPKTarve),
    PLAN_FIELD(dHiventenN),
    PLAN_FIELD(dHiventenP),
    PLAN_FIELD(dHiventenK),
};

}  // namespace

std::span<const PlanColumn<tMarjaSuunnitelma>> marjaSarakkeet() {
  return kSarakkeet;
}

PlanRecord& marjaTietue() {
  static PlanRecordOf<tMarjaSuunnitelma> tietue(gMarjaSuunnitelma, kSarakkeet);
  return tietue;
}

QString berryCropName(const QString& listattu) {
  if (listattu == QStringLiteral("Mansikka, voimakas N"))
    return QStringLiteral("Mansikka (voimakas N)");
  if (listattu == QStringLiteral("Mansikka, niukka N"))
    return QStringLiteral("Mansikka (niukka N)");
  return listattu.left(25);
}

void setBerryCarryOver(tMarjaSuunnitelma& s, std::int16_t n, std::int16_t p, std::int16_t k) {
  s.txtSeurVuodenN = s.lblSeurVuodenEuN = text::cint(-n);
  s.txtSeurVuodenP = s.lblSeurVuodenEuP = text::cint(-p);
  s.txtSeurVuodenK = text::cint(-k);
}

}  // namespace ralvo
