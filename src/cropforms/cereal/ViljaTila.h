// SPDX-License-Identifier: MIT
#pragma once
// The cereal planning window "Viljat" without its widgets: every quantity of
// the two columns (recommendation and support-scheme limit), the need
// values, the check boxes and the flags, and the steps that compute them.
// The window shows this state and forwards its controls' events here; tests
// drive it directly.
//
// Array indexes: recommendation 0 N (spring N of an autumn-sown crop), 1 P,
// 2 K, 3 autumn N; support limit 0 N, 1 P, 2 autumn N. Reductions are
// negative. Next-year corrections are shown with a surplus positive.
//
// Recalculation: a change of a need input runs LaskeTarveYhteensa, which
// ends with LaskeSiirtyvatRavinteet, which ends with LaskeRavinnesaanti. A
// change of the fertilizers or trace elements runs LaskeSiirtyvatRavinteet.
// The tag (eiLasketa, the window's "EI LASKETA") and the crop-change guard
// make both return at once while code fills the state.

#include <QString>
#include <array>
#include <cstdint>

#include "cropforms/frame/CropPlanningFrame.h"
#include "rules/LANNOITA_hivenet.h"

namespace ralvo {

// The kinds of yield level: default yield, corrections and yield bar.
enum class tSatotasonLaji { Vilja, Ruis, Oljykasvi, Ei };

struct tSatotasokorjaus {
  int n = 0, p = 0, k = 0;  // held within 0..30, 0..6, 0..20
};

tSatotasonLaji SatotasonLaji(const QString& kasvi);
int SatotasonOletus(const QString& kasvi);
// The corrections of a yield y (kg/ha) for the crop, rounded and held.
tSatotasokorjaus SatotasonKorjaukset(const QString& kasvi, int y);
// The scale marks lblSatotaso(0..3) and the bar's ends (kg/ha).
std::array<QString, 4> SatotasonMerkit(const QString& kasvi);
void SatopalkinRajat(const QString& kasvi, int& alku, int& loppu);
// Width of the yield bar between the marks' left edges.
int SatopalkinLeveys(const QString& kasvi, int y, int merkkienVali);

// The autumn-sown crops: "Syysruis", "Syysvehnä", "Syysrypsi", "Syysrapsi",
// "Ruisvehnä", "Spelttivehnä".
bool OnkoSyysvilja(const QString& kasvi);

// N effect of a previous crop (index into gEsikasvit) for the crop kind.
int EsikasvinNVaikutus(int esikasvi, bool syysvilja);

// The five warning lamps in the order TarkistaKaikkiVaroituslamput checks.
enum tLamppu { LamppuSyysN, LamppuN, LamppuNsyysSaanti, LamppuNSaanti, LamppuSeurVuodenP };

struct tViljaTila {
  // ---- set by the plan window before a show
  QString msSuunnittelutapa;
  bool mbTilallaLannan15KgP = false;
  bool mbKaytaVahennettyaLannoitusta = false;
  std::int16_t miSiirtynytK = 0;
  // The trace fertilization (names, kg/ha and the N, P and K it brings).
  TraceFertilization hivenet;

  // ---- the tag and the guards
  bool eiLasketa = false;        // the tag "EI LASKETA"
  bool kasviVaihtuu = false;     // crop change in progress
  bool esikasviVaihtuu = false;  // previous-crop change in progress
  bool rajataan = false;         // amount boxes clamped by the fertilizer choice
  bool tarkennetaan3 = false;    // an N refinement of type 3 being applied

  // ---- choices
  int kasvi = 0;  // KasviList index, 0 "-"
  QString kasviNimi = QStringLiteral("-");
  int esikasvi = 0;        // Esikasvi index, 0 "-"
  int alue = 0;            // region 0..2
  int maalajiryhma = 0;    // soil group 0..2
  bool syysvilja = false;  // the kind of the crop chosen last
  int satotaso = 4000;     // txtSatotaso
  bool satotasoKaytossa = true;
  std::array<QString, 4> satotasoMerkit{QStringLiteral("3"), QStringLiteral("4"),
                                        QStringLiteral("5"), QStringLiteral("6")};

  bool chkSuojavilja = false, chkLajikeN = false, chkYmpN = false, chkYmpP = false;
  bool chkSiemen = false, chkMultavuus = false, chkPoutivuus = false;
  bool chkMyohainenKylvo = false, chkKorrensaade = false, chkVaihdaYmp = false;
  bool chkLannoite = false, chk2Lannoite = false, chkHivenet = false;
  bool chkSiirtyvaKonNolla = false;
  // The manure-P exception: its box enabled, and the flag (= the box ticked).
  bool salli15kgKaytossa = false;
  bool lannanPPoikkeus = false;

  // ---- recommendation column
  std::array<int, 4> KasvilajiKg{}, EsikasviKg{}, LantaKg{}, lblSaanti{};
  int MultavuusKg = 0, CCCKg = 0, lblPoutivuus = 0, lblSuojaviljanN = 0, lblNtarkennus = 0;
  std::array<int, 3> lblVoimaperaisyys{};
  std::array<int, 4> lblMyohainenKylvo{};  // 0 and 3 used
  int txtEdVuodenN = 0, txtEdVuodenP = 0, txtEdVuodenK = 0;
  int TotN = 0, TotP = 0, TotK = 0, TotNsyys = 0;
  // A negative amount the sums replaced by "0" (shown without the blank):
  // 0 TotN, 1 TotP, 2 TotK, 3 TotNsyys.
  std::array<bool, 4> totNollattu{};
  int txtSeurVuodenN = 0, txtseurVuodenP = 0, txtSeurVuodenK = 0;

  // ---- support-limit column
  std::array<int, 3> lblEuKasvilaji{}, lblEuEsikasvi{}, lblEuLanta{}, lblEuSaanti{};
  int lblEuMultavuus = 0, lblEuMyohainenKylvo = 0, lblEuPoutivuus = 0, lblEuNtarkennus = 0;
  std::array<int, 2> lblEuVoimaperaisyys{};
  int txtEdVuodenEuN = 0, txtEdVuodenEuP = 0;
  int lblEuN = 0, lblEuP = 0, lblEuSyysN = 0;
  int lblSeurVuodenEuN = 0, lblSeurVuodenEuP = 0;

  // ---- need values (kg/ha, kept with the plan under these names)
  int tarveNsvKevat = 0, tarveN = 0, tarveP = 0, tarveK = 0;
  int tarveEuNsvKevat = 0, tarveEuN = 0, tarveEuP = 0;

  // ---- the N refinement's type, analysis and explanation (the reduction
  // is lblNtarkennus / lblEuNtarkennus)
  std::int16_t lblTarkennuksenTyyppi = 0;
  double lblAnalyysi = 0;
  QString lblNAnalyysinSelite;

  // ---- variety N: the label and the chooser's cell texts
  QString lblLajikeN;
  QString msValitunLajikkeenMaalajiryhma, msValitunLajikkeenAlue;

  // ---- captions of the companions, and the memo (without the manure note)
  QString lblSiemen;
  QString lblHivenet = QStringLiteral("-");
  QString lblKasvinsuojelu;
  QString muistilappu;

  // " Älä hae syyslannoitetta" (0), " Älä hae kevätlannoitetta" (1): not
  // stored; the next sums bring the amounts back.
  std::array<bool, 2> chkSyysviljaEiLannoitetta{};

  // ---- manure and fertilizer captions
  QString lblLanta = QStringLiteral(" - ");
  bool lantaPainikkeet = false;  // "Poista" and "Näytä" of the manure
  QString lblLannoite, lblLannoite2;

  // ---- lamps: shown, and the watched value each was last evaluated on
  std::array<bool, 5> lamppu{};
  std::array<int, 5> lampunArvo{};
  std::array<bool, 5> lamppuArvioitu{};
};

// ---------------------------------------------------------------- reset

// The state part of the reset for a new plan of gLohko: everything
// emptied, crop "-", region from the plan window's cultivation zone and
// soil group from the parcel's soil type; the manure entries and both
// fertilizer slots emptied; ends with the supply. The settings made by the
// plan window (msSuunnittelutapa ...) stay.
void NollaaFrmViljat(tViljaTila& t);
// "Viljat (" parcel ", " growing-parcel identifier ": " area " ha. )".
QString ViljatOtsikko();

// ---------------------------------------------------------------- need (crop choice)

// KasviList Click for the list index; the crop name from gViljakasvit.
void KasviList_Click(tViljaTila& t, int indeksi);
void AsetaSyysviljanSarakkeet(tViljaTila& t);
bool HaeKasvinRavinnetarve(tViljaTila& t);
// The table's N limit, recommended N and autumn N of the crop for the
// window's region and soil group (the reduced table under reduced
// fertilization); no when the table lacks the crop.
bool HaeViljanTaulukonN(const tViljaTila& t, short& nRaja, short& suositus, short& syysN);
// Without an explanation request the labels are written; with one, only the
// explanation text is built. Yes on success.
bool LaskeFosforintarveNaytteista(tViljaTila& t, QString* selitys = nullptr);
bool LaskeKalintarveNaytteista(tViljaTila& t, QString* selitys = nullptr);
// The "?" buttons: 0 P, 1 K.
QString Perustelu(tViljaTila& t, int ravinne);
void AsetaLannanPPoikkeus(tViljaTila& t);
void Esikasvi_Click(tViljaTila& t, int indeksi);
void AsetaMultavuuskorjaus(tViljaTila& t);
void chkMultavuus_Click(tViljaTila& t, bool ruksi);
void chkKorrensaade_Click(tViljaTila& t, bool ruksi);
void chkMyohainenKylvo_Click(tViljaTila& t, bool ruksi);
void chkPoutivuus_Click(tViljaTila& t, bool ruksi);
void chkSuojavilja_Click(tViljaTila& t, bool ruksi);
void mnuALue_Click(tViljaTila& t, int i);
void mnuMaalajiryhma_Click(tViljaTila& t, int i);
void AsetaSatotasonOletus(tViljaTila& t);
void AsetaSatotasokorjaukset(tViljaTila& t);
// Public: the yield corrections of the chosen crop, then the sums.
void LaskeSatotasokorjaus(tViljaTila& t);
// A yield typed or stepped: the corrections, the information when the P
// limit is 0 (ilmoita), then the sums.
void AsetaSatotaso(tViljaTila& t, int y, bool ilmoita);
// imgSatoPlus / imgSatoMiinus: one step of 50 within the scale.
void SatoPlus(tViljaTila& t);
void SatoMiinus(tViljaTila& t);

// ---------------------------------------------------------------- totals, manure, supply

void LaskeTarveYhteensa(tViljaTila& t);
// Whether the manure-P exception sets the P limit: it is on, the manure
// brings P, no fertilizer does, and its 15 kg are more than the parcel's own
// limit gives.
bool LannanPPoikkeusKaytossa(const tViljaTila& t);
// The exception's box, and its flag set while the parcel's own P limit is
// at least its 15 kg: it gives no room.
inline const QString kSalli15kgLannanP = QStringLiteral(" Salli 15kg lannan P");
bool LannanPPoikkeusHyodyton(const tViljaTila& t);
// The parcel's one support-scheme P limit (kg/ha): the window shows it, the
// plan keeps it (tarveEuP), next year's P starts from it, and every reader of
// the stored row works it out by the same rule (plandb/CropRowLimits.h). The table's limit with
// last year's and the yield level's corrections; while the exception sets the limit, 15 with last
// year's in its place.
int ViljanPRaja(const tViljaTila& t);
// The same limit as it stands once manure brings P: what the manure dialog's
// need starts from.
int ViljanPRajaLannalle(const tViljaTila& t);
// "Lannoite 1." and "Lannoite 2." unticked by code: their slots emptied.
void PoistaLannoite1(tViljaTila& t);
void PoistaLannoite2(tViljaTila& t);
void LaskeLannanRavinteet(tViljaTila& t);
void LaskeRavinnesaanti(tViljaTila& t);
void LaskeSiirtyvatRavinteet(tViljaTila& t);
// Public: the supply, then the next-year corrections.
void LaskeViljanSaantiJaSiirtyvat(tViljaTila& t);
void PoistaLannatSuunnitelmasta(tViljaTila& t);
// -1 when it cancelled the exception, else 0.
int PeruutaLannanPPoikkeus(tViljaTila& t, bool viesti);
// The information of a cancelled exception.
QString LannanPPoikkeusPeruttu();
// The user's click on " Salli 15kg lannan P".
void chkSalli15kgLannanP_Click(tViljaTila& t, bool ruksi);
void chkSiirtyvaKonNolla_Click(tViljaTila& t, bool ruksi);
void chkVaihdaYmp_Click(tViljaTila& t, bool ruksi);

// "Lisää " of the manure, step 1 and the request of steps 2-4; for an
// autumn-sown crop autumn says whether the spreading is in autumn.
tLantapyynto LantapyyntoLisaykselle(tViljaTila& t, bool syksy);
// After the manure dialog accepted, or after a removal: caption, values and
// sums.
void LantaMuuttui(tViljaTila& t);

// ---------------------------------------------------------------- lamps and OK

// Re-evaluates the lamps whose watched value changed since last time.
void PaivitaLamput(tViljaTila& t);
// Evaluates all five.
void TarkistaKaikkiVaroituslamput(tViljaTila& t);
QString LampunViesti(const tViljaTila& t, tLamppu lamppu);

// The checks on OK: warnings with Yes/No; -1 at the first Yes, else 0.
int TarkistaEnnenTallennusta(const tViljaTila& t);

}  // namespace ralvo
