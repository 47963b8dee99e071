// SPDX-License-Identifier: MIT
#pragma once
// The grassland planning window "frmNurmet" without its widgets: the crop
// inputs and what they enable, the need of up to three applications from
// the support-scheme rules, the application grid with its reductions and
// totals, manure, supply, carry-over, the warning lamps and the manure-P
// exception. The window shows this state and forwards its controls' events
// here; tests drive it directly.
//
// Each harvest has one application; re-establishing the ley after the last
// harvest adds one more, never beyond the third. Needs travel as
// three-part texts ("80/60/-1", see KolmenKerranRuudukko.h).
//
// Flags kept explicit: `valinta` (a crop, default harvests or establishment
// being set by code: the master recompute does nothing), the grid's
// `kiireinen` (fertilizer boxes set by code) and `myohainenAnalyysi` (an N
// refinement of type 3: application 1 keeps its fertilizer).

#include <QString>
#include <array>
#include <cstdint>

#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "cropforms/frame/KolmenKerranValinta.h"

namespace ralvo {

using tNurmenLantapyynto = tKerranLantapyynto;

struct tNurmiTila {
  // ---- set by the plan window before a show
  QString msSuunnittelutapa;
  bool mbTilallaLannan15KgP = false;
  bool mbKaytaVahennettyaLannoitusta = false;
  bool mbLaajaperainenNurmituotanto = false;
  std::int16_t miSiirtynytK = 0;
  double mdHiventenN = 0, mdHiventenP = 0, mdHiventenK = 0;

  // ---- tag and flags
  bool eiLasketa = false;  // the tag "EI LASKETA"
  bool valinta = false;
  bool myohainenAnalyysi = false;

  // ---- crop inputs
  int kasvi = 0;  // lstKasvi index into gNurmikasvit, 0 "-"
  QString kasviNimi = QStringLiteral("-");
  int tuotantomuoto = -1;  // 0 silage, 1 pasture, 2 hay, -1 none
  bool tuotantomuotoKaytossa = false;
  int korjuukerrat = 0;  // selected index + 1, 0 none
  std::array<bool, 3> korjuuKaytossa{};
  int ika = 0;                         // optIka index: 0 "1 v.", 1 "2 v. tai yli"
  std::array<bool, 2> perustaminen{};  // 0 "Kesällä ", 1 "Syksyllä"
  bool perustaminenKaytossa = false;
  QString txtPerustamisvuosi;
  int alue = 0, maalajiryhma = 0;

  // ---- N refinement labels
  QString lblTarkennuksenTyyppi = QStringLiteral("0");
  QString lblNtarkennus = QStringLiteral("0"), lblEuNtarkennus = QStringLiteral("0");
  QString lblAnalyysi = QStringLiteral("0"), lblNAnalyysinSelite;

  // ---- grid, totals and corrections
  tKolmenKerranRuudukko ruudukko;
  std::array<int, 3> lblTarveYht{};
  std::array<int, 2> lblEuTarveYht{};
  std::array<int, 2> txtEdVuodenEuKorjaus{};
  std::array<int, 3> txtEdVuodenKorjaus{};
  // The tags of txtEdVuodenKorjaus(0..1): the real N and P balances the
  // plan window gives, kept with the plan.
  std::array<QString, 2> edVuodenKorjausTagi{};
  bool chkSiirtyvaKonNolla = false;
  bool chkKorjausYmpMukaan = true;
  bool chkYmpN = false, chkYmpP = false, chkSiemen = false, chkHivenet = false;
  QString lblSiemen, lblHivenet = QStringLiteral("-");
  QString lblKasvinsuojelu;

  // ---- manure, supply, carry-over (the manure labels shown negative)
  QString lblLantaselite = QStringLiteral("-");
  std::array<int, 3> lblLanta{};
  std::array<int, 2> lblYmpLanta{};
  bool lantaPainikkeet = false;
  std::array<int, 3> lblSaantiYht{};
  std::array<int, 2> lblEuSaantiYht{};
  QString txtSeurVuodenN = QStringLiteral("0"), txtSeurVuodenP = QStringLiteral("0"),
          txtSeurVuodenK = QStringLiteral("0");
  QString lblSeurVuodenEuN = QStringLiteral("0"), lblSeurVuodenEuP = QStringLiteral("0");

  // ---- lamps
  std::array<bool, 3> lamppuNRaja{};
  bool lamppuNSaanti = false, lamppuSeurVuodenP = false;

  // ---- the manure-P exception: at most one flag set
  bool poikkeus15 = false, poikkeus20 = false, poikkeus30 = false;
  bool chkSalli15kgLannanP = false, salliKaytossa = false;
  QString salliOtsikko = QStringLiteral(" Salli  lannan P-poikkeus");
  // Disabled until a crop is chosen: the farm flag it follows is only set
  // by the plan window after a reset.
  bool chkKasviOnMonivuotinen = false, monivuotinenKaytossa = false;
};

// ---------------------------------------------------------------- inputs

// Harvests 0..3 (0 none selected) and whether an establishment box is ticked.
int Korjuukerrat(const tNurmiTila& t);
bool Perustetaan(const tNurmiTila& t);
// Harvests, plus 1 with establishment when the harvests are fewer than 3.
int LannoituskertojenLkm(const tNurmiTila& t);

// Production form, harvests and establishment enabled for the crop text.
struct tKasvinValinnat {
  bool tuotantomuoto = false;
  std::array<bool, 3> korjuu{};
  bool perustaminen = false;
};
tKasvinValinnat KasvinValinnat(const QString& kasvi, int tuotantomuoto, bool perustetaan);
void AsetaKasvinValinnat(tNurmiTila& t);
void ValitseOletusKorjuukerrat(tNurmiTila& t);

void lstKasvi_Click(tNurmiTila& t, int indeksi);
void optTuotantomuoto_Click(tNurmiTila& t, int i);
void optKorjuukerrat_Click(tNurmiTila& t, int i);
void optIka_Click(tNurmiTila& t, int i);
// `ilmoita` false: the boxes come from a stored plan, and what they refuse is
// unticked without a notice.
void chkPerustaminen_Click(tNurmiTila& t, int i, bool ruksi, bool ilmoita = true);
void mnuAlue_Click(tNurmiTila& t, int i);
void mnuMaalajiryhma_Click(tNurmiTila& t, int i);

// "=vanha": the establishment year of the parcel in last year's realised
// rotation; empty when there is none or exactly one row cannot be told.
// No after a database error (reported under "Nurmet").
bool HaeVanhaPerustamisvuosi(const QString& dbPolku, const QString& perLohTunnus,
                             const QString& kasvuLohTunnus, QString& vuosi);
// The button: the year into txtPerustamisvuosi, or the information.
void cmdVanhaPerustamisvuosi_Click(tNurmiTila& t, const QString& dbPolku);

// ---------------------------------------------------------------- need

// The N limits of the applications from the rule ("N1/N2/N3"); the rule's
// season total into yhteensa.
QString NurmenNTeksti(const tNurmiTila& t, short& yhteensa);
// P and K need texts over the samples; with an explanation request only the
// explanation is built.
QString LaskeFosforintarveNaytteista(tNurmiTila& t, int h, int tuotantomuoto,
                                     QString* selitys = nullptr);
QString LaskeKalintarveNaytteista(tNurmiTila& t, int h, int tuotantomuoto,
                                  QString* selitys = nullptr);
// imgKysymysmerkki: 0 P, 1 K.
QString NurmenPerustelu(tNurmiTila& t, int ravinne);
// Parts 1..h (1 when no harvest is chosen) of every text are numbers, none -1.
bool TarkistaTarpeet(const tNurmiTila& t, const QString& n, const QString& p, const QString& k);
// The master recompute and its public entry (answers 0).
void LaskeNurmenTarpeet(tNurmiTila& t);
// The caption the recompute gives an application k (1..3) with nothing to
// give, and a stored plan's such applications captioned so.
QString TyhjanKerranOtsikko(int kerta);
void NaytaTyhjatKerrat(tKolmenKerranRuudukko& r);
int LaskeNurmenRavinnetarve(tNurmiTila& t);

// ---------------------------------------------------------------- grid

QString FRMLaskeRavinteenVahennykset(const tNurmiTila& t, int mikaRavinne,
                                     bool vbKaytaPoikkeustaLannanP);
// The reductions of N, P and K without the exception, written from
// application k (1..3; 0 writes applications 2 and 3).
void LaskeVahennyksetKerrasta(tNurmiTila& t, int k);
void FRMLaskeTarveYhteensa(tNurmiTila& t, bool laskeEu);
// The parcel's one support-scheme P limit (kg/ha), lblEuTarveYht(1): the
// needs of the applications in use with last year's correction; while the
// manure-P exception sets the limit its 15, 20 or 30 in their place.
int NurmenPRaja(const tNurmiTila& t);
// The same limit as it stands once manure brings P: what the manure dialog's
// need starts from under the exception.
int NurmenPRajaLannalle(const tNurmiTila& t);
// A flag set and no fertilizer with P.
bool NurmenPoikkeusSallittu(const tNurmiTila& t);
// Whether the exception sets the P limit: allowed, the manure brings P, and
// its amount is more than the needs of the applications give.
bool NurmenPoikkeusAsettaaPRajan(const tNurmiTila& t);
// A flag set while the needs' own P limit is at least its amount: it gives
// no room.
bool NurmenPoikkeusHyodyton(const tNurmiTila& t);
int AsetaNakyvatTekstirivit(tNurmiTila& t, int& viNakyvanInd);
// The fertilizers of applications k..3 cancelled, then the reductions from k.
void PeruutaLannoitukset(tNurmiTila& t, int k);
// Unticking the fertilizer box of application k (1..3) by its handler.
void PoistaKerranLannoite(tNurmiTila& t, int k);
// The window's recomputations for the shared fertilizer steps.
tKerranLaskenta NurmenLaskenta(tNurmiTila& t);
// "Ei" of application k: no fertilizer, the box ticked as such.
void cmdEiLannoitetta_Click(tNurmiTila& t, int k);
// A fertilizer box ticked and shown.
bool LannoiteValittuNakyvissa(const tNurmiTila& t, int k);
// Leaving a previous-year correction box with a value the window found
// within -300..300: 0..1 txtEdVuodenEuKorjaus, 2 txtEdVuodenKorjaus(2). A
// positive N correction is warned about and kept.
void EdVuodenKorjausMuuttui(tNurmiTila& t, int laatikko, int arvo);
void chkSiirtyvaKonNolla_Click(tNurmiTila& t, bool ruksi);
// The hidden box ticked: the recommendation side takes the support rule's
// N and P corrections and manure.
void chkKorjausYmpMukaan_Click(tNurmiTila& t, bool ruksi);
// Leaving an amount box whose value changed: the need totals, and the
// question about the application's fertilizer.
void KerranMaaraMuuttui(tNurmiTila& t, int k);

// ---------------------------------------------------------------- manure and supply

void LaskeLannanRavinteet(tNurmiTila& t);
void FRMLaskeRavinnesaanti(tNurmiTila& t);
void LaskeSiirtyvatRavinteet(tNurmiTila& t);
// Next year's figures (as the window shows them, excess +) written as the
// window writes them, for a plan worked out and a stored one alike: P, K
// and the support rule's P "+0;-0;0"; N and its support figure "0" while
// the parcel has no manure, else "+0;-0".
struct tNurmenSiirtyvat {
  int p = 0, euP = 0, k = 0, n = 0, euN = 0;
};
void KirjoitaSiirtyvat(tNurmiTila& t, const tNurmenSiirtyvat& s);
void LaskeNurmenSaantiJaSiirtyvat(tNurmiTila& t);
int TarkistaKaikkiVaroituslamput(tNurmiTila& t);
void TarkistaKertojenLamput(tNurmiTila& t);
// Lamp texts: an application's N lamp (k 1..3), the parcel's N supply, the
// next-year P.
QString KerranLampunViesti(const tNurmiTila& t, int k);
QString NSaantiLampunViesti(const tNurmiTila& t);
QString SeurVuodenPLampunViesti();

// The "Lisää " steps: the establishment offered to the occasion question,
// and the amounts and limits for the chosen occasion (none: levityskerta 0).
bool TarjotaankoPerustaminen(const tNurmiTila& t);
tNurmenLantapyynto NurmenLantapyynto(const tNurmiTila& t, int levityskerta);
// After the manure dialog accepted / after a removal.
void NurmenLantaLisatty(tNurmiTila& t);
void NurmenLantaPoistettu(tNurmiTila& t);

void AsetaLannanPPoikkeus(tNurmiTila& t, int q, bool asetaRuutu);
// The amount (kg/ha) of the exception whose flag is set: 15, 20 or 30, 0
// with none.
int NurmenPoikkeusKg(const tNurmiTila& t);
// The exception box as the flags stand: enabled with a flag, captioned
// with its amount.
void NaytaLannanPPoikkeus(tNurmiTila& t);
// A stored plan's exception: the box's caption and state as the rule gives
// them for the needs shown, the box and the flags as stored.
void TaytaLannanPPoikkeus(tNurmiTila& t, bool ruutu, bool p15, bool p20, bool p30);
int PeruutaLannanPPoikkeus(tNurmiTila& t, bool kerro);
// The user's clicks on the two exception boxes.
void chkSalli15kgLannanP_Click(tNurmiTila& t, bool ruksi);
void chkKasviOnMonivuotinen_Click(tNurmiTila& t, bool ruksi);

// ---------------------------------------------------------------- N refinement

// "Tarkenna" refused under extensive grassland (the information shown).
bool NTarkennusSallittu(const tNurmiTila& t);
// A refinement accepted with its new type: type 3 recomputes with
// application 1's fertilizer kept.
void NTarkennusMuuttui(tNurmiTila& t, int tyyppi);

}  // namespace ralvo
