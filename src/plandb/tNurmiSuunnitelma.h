#pragma once
// The plan of a grassland parcel: one row of the plan file's table NURMI,
// each field in the column of the same name. A grassland plan is laid out by
// applications 1 to 3, each with its own fertilizer slot, and a
// supplementary fertilizer (slot 4) given at one of them. Fields marked
// negated hold the value the grassland window shows with its sign reversed.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/ApplicationBlock.h"
#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tNurmiSuunnitelma : ApplicationBlock {
  std::int16_t iNTarkennuksenTyyppi = 0;
  double dNAnalyysi = 0;
  QString sNAnalyysinSelite;
  std::int16_t iNtarkennusKg = 0;
  std::int16_t iEuNtarkennusKg = 0;
  std::int16_t iNurmiOnMonivuotinen = 0;
  bool bLannan20kgP = false;
  bool bLannan30kgP = false;
  bool bRuutuLannanP = false;
  std::int32_t keyNurmi = 0;
  std::int32_t fKeyLohko = 0;
  std::int32_t fKeyLanta = 0;
  std::int32_t fKeySiemen = 0;
  QString mikaVuosi;
  text::FixedText<100> sallitutLan;
  std::int16_t alue = 0;
  std::int16_t maalajiryhma = 0;
  std::int16_t KasviList = 0;
  std::int16_t optTuotantomuoto = 0;  // 0 silage, 1 pasture, 2 hay
  std::int16_t korjuukerrat = 0;      // cuts less one
  std::int16_t optIka = 0;
  std::int16_t iPerustaminenSyksylla = 0;
  std::int16_t iPerustaminenKesalla = 0;
  QString sPerustVuosi;
  std::int16_t lannanKaytto = 0;  // number of manure entries
  QString lblLanta;
  std::int16_t chkYmpP = 0;
  std::int16_t chkYmpN = 0;
  std::int16_t chkKorjausYmpMukaan = 0;
  std::int16_t siemenenKaytto = 0;  // 1: the plan has a seed row
  QString txtKasvilaji;
  std::int16_t lantaN = 0;    // negated
  std::int16_t lantaP = 0;    // negated
  std::int16_t lantaK = 0;    // negated
  std::int16_t lantaEuN = 0;  // negated
  std::int16_t lantaEuP = 0;  // negated
  // here in the table: the applications and trace elements (ApplicationBlock)
  std::int16_t txtSeurVuodenN = 0;    // negated
  std::int16_t txtSeurVuodenP = 0;    // negated
  std::int16_t txtSeurVuodenK = 0;    // negated
  std::int16_t lblSeurVuodenEuN = 0;  // negated
  std::int16_t lblSeurVuodenEuP = 0;  // negated
  std::int16_t txtEdVuodenKorjausN = 0;
  std::int16_t txtEdVuodenKorjausP = 0;
  std::int16_t txtEdVuodenKorjausK = 0;
  std::int16_t txtEdVuodenEuKorjausN = 0;
  std::int16_t txtEdVuodenEuKorjausP = 0;
  std::int16_t saantiLanN = 0;
  std::int16_t saantiLanP = 0;
  std::int16_t saantiLanK = 0;
  std::int16_t lblSaantiYhtN = 0, lblSaantiYhtP = 0, lblSaantiYhtK = 0;
  std::int16_t lblEuSaantiYhtN = 0, lblEuSaantiYhtP = 0;
  std::int16_t lblTarveYhtN = 0, lblTarveYhtP = 0, lblTarveYhtK = 0;
  std::int16_t lblEuTarveYhtN = 0, lblEuTarveYhtP = 0;
  QString txtMuistilappu;
  QString txtEuSeliteN;
  QString txtEuSeliteP;
  QString sKasvinsuojelu;
  bool bLannan15kgP = false;
  double dHiventenN = 0;
  double dHiventenP = 0;
  double dHiventenK = 0;

  bool operator==(const tNurmiSuunnitelma&) const = default;
};

// The grassland plan being planned, shown or last loaded.
extern tNurmiSuunnitelma& gNurmiSuunnitelma;

// The columns of NURMI, in the record's order.
std::span<const PlanColumn<tNurmiSuunnitelma>> nurmiSarakkeet();
// gNurmiSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& nurmiTietue();

// The text of an application's fertilizer as the grassland and berry rows
// store it: the trimmed name, two blanks and the analysis when a fertilizer
// is chosen; otherwise "Ei väkilannoitetta" when the application's box is
// ticked and "" when not. The supplementary fertilizer (lisalannoite) has a
// text only when it is chosen and its box is ticked.
QString applicationFertilizerText(const QString& nimi, const QString& analyysi, bool valittu,
                                  bool ruutu, bool lisalannoite = false);

}  // namespace ralvo
