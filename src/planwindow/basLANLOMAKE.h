// SPDX-License-Identifier: MIT
#pragma once
// Whole-farm plan summaries: one compact row per parcel planned this year, in
// four arrays by crop group, and the index of planned parcels that says which
// array and row belong to which parcel. Element 0 of every array holds no
// data; rows are 1..n. The refresh, index and total operations are plain
// functions over a PlanSummaries; the named procedures use the open plan's.

#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/CropPlanBlocks.h"
#include "platform/text/FixedText.h"

namespace ralvo {

class clsColKaytetytLannat;
class clsColLanta;
struct tLannoite;
struct tLohko;
struct tMarjaSuunnitelma;
struct tMuutSuunnitelma;
struct tNurmiSuunnitelma;
struct tSiemenSuunnitelma;
struct tViljaSuunnitelma;

struct tSuunniteltuLohko {
  std::int32_t keyLohko = 0;
  std::int16_t iKasviryhmaNro = 0;   // 0 VILJA, 1 NURMI, 2 MUUT, 3 MARJA
  std::int16_t iYhteenvetoRivi = 0;  // the row in that group's array
  QString sYhteenvetoTeksti;
};

// What every summary row carries first.
struct YhteenvedonPohja {
  std::int32_t keyLohko = 0;
  float Pala = 0;
};

// The seed use and the trace-element fertilizers, last in every row.
struct YhteenvedonSiemenetJaHivenet : TraceElementFertilizers {
  std::int16_t lannanKaytto = 0;
  std::int16_t siemenenKaytto = 0;
  text::FixedText<40> lajike0;
  float yhteensa0 = 0;
  text::FixedText<40> lajike1;
  float yhteensa1 = 0;
};

// The four fertilizer slots of grassland and berry rows.
struct YhteenvedonLannoitepaikat {
  std::int16_t lan1Ind = 0;
  float lan1Kg = 0;
  std::int16_t lan2Ind = 0;
  float lan2Kg = 0;
  std::int16_t lan3Ind = 0;
  float lan3Kg = 0;
  std::int16_t lan4Ind = 0;
  float lan4Kg = 0;
  std::int16_t lan4Kerralle = 0;
};

struct tViljaYhteenveto : YhteenvedonPohja, YhteenvedonSiemenetJaHivenet {
  QString txtKasvilaji;
  std::int16_t lanInd = 0;
  float lanKg = 0;
  std::int16_t syysvilja = 0;
  std::int16_t syysvilInd = 0;
  float syysvilKg = 0;
};

struct tNurmiYhteenveto : YhteenvedonPohja,
                          YhteenvedonLannoitepaikat,
                          YhteenvedonSiemenetJaHivenet {
  QString txtKasvilaji;
  std::int16_t optTuotantomuoto = 0;
};

struct tMuutYhteenveto : YhteenvedonPohja, YhteenvedonSiemenetJaHivenet {
  QString txtKasvilaji;
  std::int16_t lanInd = 0;
  float lanKg = 0;
  std::int16_t lan2Ind = 0;
  std::int16_t lan2Kg = 0;  // the plan's kg rounded, halves to even
};

struct tMarjaYhteenveto : YhteenvedonPohja,
                          YhteenvedonLannoitepaikat,
                          YhteenvedonSiemenetJaHivenet {
  QString txtKasvinNimi;
};

// The summaries of the open plan.
struct PlanSummaries {
  std::vector<tSuunniteltuLohko> suunnitellut{1};
  std::vector<tViljaYhteenveto> vilja{1};
  std::vector<tNurmiYhteenveto> nurmi{1};
  std::vector<tMuutYhteenveto> muut{1};
  std::vector<tMarjaYhteenveto> marja{1};
  // Set while every parcel recorded is known to have no entry yet (the
  // open, each parcel once over empty arrays): its entries are appended
  // without a search, which would grow with the plan.
  bool vainUusia = false;
  // Every array back to its element 0 alone.
  void reset();
  // Whether every array holds its element 0 alone.
  bool tyhja() const;
};

extern PlanSummaries gYhteenvedot;
extern std::vector<tSuunniteltuLohko>& gSuunnitellutLohkot;
extern std::vector<tViljaYhteenveto>& gViljaYhteenvedot;
extern std::vector<tNurmiYhteenveto>& gNurmiYhteenvedot;
extern std::vector<tMuutYhteenveto>& gMuutYhteenvedot;
extern std::vector<tMarjaYhteenveto>& gMarjaYhteenvedot;

// What a refresh reads besides the plan record: the parcel, its seed plan and
// manure entries, the catalogue (names), and the used-manure collection it
// keeps in step.
struct YhteenvedonLahteet {
  const tLohko& lohko;
  const tSiemenSuunnitelma& siemen;
  const clsColLanta& lannat;
  const std::vector<tLannoite>& lannoitteet;
  clsColKaytetytLannat& kaytetyt;
};

// Refresh of one parcel's row: overwritten when the parcel has one, else
// appended; rivi gets its index. The summary text is returned. A failing
// manure addition shows its message and the row is still written.
QString paivitaViljaYhteenveto(PlanSummaries& y, const tViljaSuunnitelma& s,
                               const YhteenvedonLahteet& l, std::int16_t& rivi);
QString paivitaNurmiYhteenveto(PlanSummaries& y, const tNurmiSuunnitelma& s,
                               const YhteenvedonLahteet& l, std::int16_t& rivi);
QString paivitaMuutYhteenveto(PlanSummaries& y, const tMuutSuunnitelma& s,
                              const YhteenvedonLahteet& l, std::int16_t& rivi);
QString paivitaMarjaYhteenveto(PlanSummaries& y, const tMarjaSuunnitelma& s,
                               const YhteenvedonLahteet& l, std::int16_t& rivi);

// The same over the open plan's records (gLohko, the group's record,
// gSiemenSuunnitelma, gLannat, gLannoitteet, gKaytetytLannat).
QString PaivitaViljaYhteenveto(std::int32_t keyLohko, std::int16_t& rivi);
QString PaivitaNurmiYhteenveto(std::int32_t keyLohko, std::int16_t& rivi);
QString PaivitaMuutYhteenveto(std::int32_t keyLohko, std::int16_t& rivi);
QString PaivitaMarjaYhteenveto(std::int32_t keyLohko, std::int16_t& rivi);

// The group number of a crop-group code, -1 for another code.
int kasviryhmanNumero(const QString& koodi);

// Records the parcel in the index (the last entry with its key, else a new
// one): group from the code (another code leaves it), row and text.
void kirjaaSuunniteltuLohko(PlanSummaries& y, std::int32_t keyLohko, const QString& koodi,
                            std::int16_t rivi, const QString& teksti);
void KirjaaSuunniteltuLohko(std::int32_t keyLohko, const QString& koodi, std::int16_t rivi,
                            const QString& teksti);

// Drops the parcel's summary row of group `ryhma` (its manure from the
// used-manure collection too) and renumbers the index entries of the rows
// after it.
void poistaYhteenvetorivi(PlanSummaries& y, int ryhma, std::int32_t keyLohko,
                          clsColKaytetytLannat& kaytetyt);
void FRMPoistaViljatMtrsta(std::int32_t keyLohko);
void FRMPoistaNurmetMtrsta(std::int32_t keyLohko);
void FRMPoistaMuutMtrsta(std::int32_t keyLohko);
// Drops the parcel from the index and its row from its group's array.
void poistaSuunniteltuLohko(PlanSummaries& y, std::int32_t keyLohko,
                            clsColKaytetytLannat& kaytetyt);
void PoistaSuunniteltuLohko(std::int32_t keyLohko);

// The number of planned parcels.
std::int16_t SuunnitelmienLkm();
// The index entry of a parcel, or null.
const tSuunniteltuLohko* suunniteltuLohko(const PlanSummaries& y, std::int32_t keyLohko);

// Total area of the planned parcels, single precision.
float suunniteltujenAla(const PlanSummaries& y);
// The total formatted "0.00".
QString SuunniteltujenAlaYhteensa();

}  // namespace ralvo
