// SPDX-License-Identifier: MIT
#pragma once
// The other-crops planning window "frmMuut" without its widgets: the crop
// and its base need, the two columns (recommendation and support limit),
// manure, supply, next-year corrections, the manure-P exception, the
// special-fertilizer groups and the checks on OK. The window shows this
// state and forwards its controls' events here; tests drive it directly.
//
// Indexes: 0 N, 1 P, 2 K; the support-limit column has N and P only.
// Reductions are negative; next-year corrections show a surplus positive.
//
// Recalculation: a change of a need input runs LaskeTarveYhteensa, which
// ends with LaskeSiirtyvatRavinteet, which ends with LaskeRavinnesaanti.
// The tag (eiLasketa) and the crop-input guard (estaLaskenta) make the first
// two return at once.

#include <QString>
#include <array>
#include <cstdint>

#include "cropforms/frame/CropPlanningFrame.h"

namespace ralvo {

// Indexes into gMuutKasvit that the rules name.
namespace muutkasvi {
inline constexpr int Ei = 0, Kesanto = 1, HoidettuViljelematon = 2, Ruokaperuna = 3,
                     Ruokateollisuusperuna = 4, Tarkkelysperuna = 5, Siemenperuna = 6,
                     Varhaisperuna = 7, Sokerijuurikas = 8, Viherlannoitusnurmi = 24,
                     MuutPeltokasvit = 25, Vapaa = 26;
}

// The three warning lamps.
enum tMuutLamppu { MuutLamppuN, MuutLamppuNSaanti, MuutLamppuSeurVuodenP };

struct tMuutTila {
  // ---- set by the plan window before a show
  QString msSuunnittelutapa;
  bool mbTilallaLannan15KgP = false;
  bool mbKaytaVahennettyaLannoitusta = false;
  std::int16_t miSiirtynytK = 0;
  double mdHiventenN = 0, mdHiventenP = 0, mdHiventenK = 0;
  int suunnitelmanVersio = 0;  // msSuunnitelmanVersio as a number

  // ---- the tag and the guards
  bool eiLasketa = false;      // the tag "EI LASKETA"
  bool estaLaskenta = false;   // crop inputs being cleared
  bool siivotaan = false;      // negative amounts being zeroed
  bool pidaLannoite1 = false;  // recompute after an N refinement of type 3

  // ---- live as long as the window is loaded (not reset)
  bool kuminaIlmoitusPois = false;
  bool kuminaKysytty = false;
  // 0 "35 t", 1 "40 t"; the N rule takes 40 t unless 35 t is chosen, so a
  // window opened afresh shows 40 t chosen.
  int optPerunanSatotaso = 1;

  // ---- choices
  int kasvi = 0;  // gMuutKasvit index
  int esikasvi = 0;
  int alue = 0, maalajiryhma = 0;
  QString txtKasvilaji;
  bool kasvilajiKaytossa = false;
  bool vapaaKaytossa = false;
  QString txtSatotaso = QStringLiteral("30");

  bool chkYmpP = false, chkVaihdaYmp = false, chkSiirtyvaKonNolla = false;
  bool chkLannoite = false, chk2Lannoite = false, chkHivenet = false, chkSiemen = false;
  // Special-fertilizer groups 1 potato, 2 sugar beet, 3 horticulture
  // (index 0 unused) and whether each box is enabled.
  std::array<bool, 4> chkErikoislannoite{};
  std::array<bool, 4> erikoisKaytossa{true, true, true, true};

  // The manure-P exception: the flag (= box ticked and enabled), its
  // caption and the P it allows (15, 20 or 30 kg).
  bool lannanPPoikkeus = false;
  bool salliKaytossa = false;
  QString poikkeusOtsikko = QStringLiteral("Salli 15kg lannan P:a");
  int poikkeusP = 15;

  // ---- N refinement
  int tarkennuksenTyyppi = 0;
  double analyysi = 0;
  QString analyysinSelite;
  int lblNtarkennus = 0, lblEuNtarkennus = 0;

  // ---- recommendation column
  std::array<int, 3> lblKasvi{}, lblEsikasvi{}, txtVapaa{}, lblLanta{}, lblSaanti{}, txtSumma{};
  std::array<int, 3> txtEdVuodenKorjaus{};
  int lblSatotasokorjaus = 0;

  // ---- support-limit column
  std::array<int, 2> lblEuKasvilaji{}, lblEuEsikasvi{}, txtEuVapaa{}, lblEuLanta{}, lblEuSaanti{};
  std::array<int, 2> lblEuSumma{}, txtEdVuodenEuKorjaus{};
  int lblEuSatotasokorjaus = 0;

  // ---- need values (kept with the plan under these names)
  int tarveN = 0, tarveP = 0, tarveK = 0, tarveEuN = 0, tarveEuP = 0;

  // ---- next-year corrections as shown (surplus +)
  int txtSeurVuodenN = 0, txtSeurVuodenP = 0, txtSeurVuodenK = 0;
  int lblSeurVuodenEuN = 0, lblSeurVuodenEuP = 0;
  // A stored row whose P limit and next year's P could not be read: shown as
  // "?" until the window works them out again.
  bool pRajaLukematon = false;

  // ---- captions
  QString lblLantaselite = QStringLiteral(" - ");
  bool lantaPainikkeet = false;
  QString lblLannoite, lblLannoite2, lblSiemen, lblKasvinsuojelu;
  QString lblHivenet = QStringLiteral("-");

  // The allowed-fertilizer mask taken at reset and fill.
  QString sallittujenMaski;

  std::array<bool, 3> lamppu{};
};

// The crop's trimmed list text ("-" outside the list).
QString MuunKasvinNimi(int indeksi);
bool OnkoKumina(const QString& kasvi);
bool OnkoPeruna(const QString& kasvi);
// Seed grasses and reed canary grass: the larger manure-P exception.
bool OnkoMonivuotinenNurmi(const QString& kasvi);
// Reduced fertilization applies: the farm uses it and the crop is not caraway.
bool MuutVahennetty(const tMuutTila& t);
// The yield level the N rule uses: 35 with option 0, else 40.
int MuutSatotaso(const tMuutTila& t);

// ---------------------------------------------------------------- crop and base need

void MuutKasvi_Click(tMuutTila& t, int indeksi);
void NollaaKasvinTiedot(tMuutTila& t);
// Yes on success; no when the tables give no recommendation (the crop is
// then "-").
bool HaeMuunKasvinRavinnetarve(tMuutTila& t);
// The P and K need over the parcel's samples; -1 on a failure. With
// `selite` the explanation is written there and 0 returned.
int LaskeMuunFosforintarve(tMuutTila& t, QString* selite = nullptr);
int LaskeMuunKalintarve(tMuutTila& t, QString* selite = nullptr);
// The "?" images: 0 P, 1 K.
QString MuunTarpeenSelitys(tMuutTila& t, int ravinne);
void MuutEsikasvi_Click(tMuutTila& t, int indeksi);
void AsetaNaattienVaikutus(tMuutTila& t);
void MuutSatotaso_Click(tMuutTila& t, int optio);
// "Tarkenna" refused for caraway: the refusal, or empty.
QString MuunTarkennuksenEste(const tMuutTila& t);
// An N refinement accepted in its dialog: the labels, then the totals; a
// type 3 keeps fertilizer 1.
void AsetaMuunNTarkennus(tMuutTila& t, int tyyppi, int kg, double analyysi);
void MuutAlue_Click(tMuutTila& t, int i);
void MuutMaalajiryhma_Click(tMuutTila& t, int i);

// ---------------------------------------------------------------- totals, manure, supply

void LaskeTarveYhteensa(tMuutTila& t);
// Whether the manure-P exception sets the P limit: it is on, the manure
// brings P, no fertilizer does, and its 15, 20 or 30 kg are more than the
// crop's own limit.
bool LannanPPoikkeusKaytossa(const tMuutTila& t);
// The exception's flag set while the crop's own P limit is at least the
// exception's amount: it gives no room.
bool LannanPPoikkeusHyodyton(const tMuutTila& t);
// The parcel's one support-scheme P limit (kg/ha): the window shows it, the
// plan keeps it (tarveEuP), next year's P starts from it, and every reader of
// the stored row works it out by the same rule (plandb/CropRowLimits.h). The crop's limit, or the
// exception's 15, 20 or 30 in its place while the exception sets the limit; last year's correction
// and the free addition on top.
int MuunPRaja(const tMuutTila& t);
// The same limit as it stands once manure brings P: what the manure dialog's
// need starts from.
int MuunPRajaLannalle(const tMuutTila& t);
void LaskeSiirtyvatRavinteet(tMuutTila& t);
void LaskeRavinnesaanti(tMuutTila& t);
void LaskeMuutSaantiJaSiirtyvat(tMuutTila& t);
void LaskeLannanRavinteet(tMuutTila& t);
void PoistaLannatSuunnitelmasta(tMuutTila& t);
void AsetaLannanPPoikkeus(tMuutTila& t, int pTarve);
int PeruutaLannanPPoikkeus(tMuutTila& t, bool viesti);
void chkSalli15kgLannanP_Click(tMuutTila& t, bool ruksi);
void chkVaihdaYmp_Click(tMuutTila& t, bool ruksi);
void chkSiirtyvaKonNolla_Click(tMuutTila& t, bool ruksi);
// "Lannoite 1" cancelled by a change of an input.
void PeruutaLannoite1(tMuutTila& t);
// The manure dialog's request for "Lisää " (after the fertilizer is
// cancelled and the totals recomputed).
tLantapyynto MuutLantapyynto(tMuutTila& t);
void MuutLantaMuuttui(tMuutTila& t);

// ---------------------------------------------------------------- fertilizers

// 0 while filling, 2 when the catalogue has no fertilizer of the first
// ticked group (nothing changed), else 1 with the flags set.
int AsetaErikoislannoitteet(const tMuutTila& t);
void chkErikoislannoite_Click(tMuutTila& t, int i, bool ruksi);
// chkErikoislannoite as stored: -(1, 10, 100 per ticked box).
std::int16_t ErikoislannoitteetKoodiksi(const tMuutTila& t);
// The boxes from a stored code; no for a value outside 0..-111 (none ticked).
bool ErikoislannoitteetKoodista(std::int16_t koodi, std::array<bool, 4>& ruudut);

// What "Lannoite 1" does once ticked with a crop, before the choice.
enum class tMuutEnnenValintaa { Valitse, KaikkiNolla, Merkitykseton };
tMuutEnnenValintaa MuutEnnenValintaa(const tMuutTila& t);
// "None" into fertilizer 1 (key 0, 0 kg) with its caption; fertilizer 2
// unticked and emptied.
void MuutEiLannoitetta(tMuutTila& t);
// The caption of a chosen fertilizer: name, analysis, kg/ha.
QString MuunLannoitteenTeksti(int avain, float kg);

// ---------------------------------------------------------------- lamps, OK, justification

void TarkistaKaikkiVaroituslamput(tMuutTila& t);
QString MuunLampunViesti(const tMuutTila& t, tMuutLamppu lamppu);
// -1 when the user wants to correct the plan, else 0.
int TarkistaEnnenTallennusta(const tMuutTila& t);

struct tMuutPerustelut {
  QString n, p;
};
// The justification texts; naytteita and pLuokka are the parcel's sample
// count and P class.
tMuutPerustelut MuodostaMuutPerustelut(const tMuutTila& t, int naytteita, const QString& pLuokka);

}  // namespace ralvo
