// SPDX-License-Identifier: MIT
#pragma once
// The berry and vegetable window "frmMarjat" without its widgets: crop
// inputs, the master recompute into the three-application grid, reductions,
// limits, manure labels, supply and carry-over, and the store into / fill
// from the MARJA row. The window shows this state; tests drive it directly.
//
// `lataus` (loading or a crop choice running) and the tag "EI LASKETA" stop
// the master recompute; `kesaTarkennus` keeps application 1's fertilizer
// through a summer refinement.

#include <QString>
#include <array>

#include "cropforms/berries/MarjaLaskenta.h"
#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "plandb/tMarjaSuunnitelma.h"

namespace ralvo {

struct tMarjanTarkennuskentat {
  QString tyyppi = QStringLiteral("0"), nTarkennus = QStringLiteral("0"),
          euNTarkennus = QStringLiteral("0"), analyysi = QStringLiteral("0"), selite;
};

struct tMarjaTila {
  // ---- set by the plan window before a show
  bool mbKaytaVahennettyaLannoitusta = false;
  std::int16_t miSiirtynytK = 0;
  double mdHiventenN = 0, mdHiventenP = 0, mdHiventenK = 0;

  // ---- tag and flags
  bool eiLasketa = false;
  bool lataus = false;
  bool kesaTarkennus = false;
  bool mbKayttajanNPKTarve = false;
  // The allowed-fertilizer mask in force at reset (and before a fill).
  QString nollausMaski;

  // ---- crop inputs
  int kasvi = 0;  // cmbKasvit index
  bool chkMarjanPerustaminen = false, perustaminenKaytossa = false;
  std::array<bool, 2> chkErikoislannoite{};  // 0 potato (1), 1 horticultural (2)
  QString txtLajike;
  int alue = 0, maalajiryhma = 0;
  std::array<tMarjanTarkennuskentat, 2> tarkennus;  // 0 spring, 1 summer

  // ---- grid, limits, corrections
  tKolmenKerranRuudukko ruudukko;
  std::array<int, 3> lblTarveYht{};
  std::array<int, 2> txtEdVuodenEuKorjaus{};
  std::array<int, 3> txtEdVuodenKorjaus{};
  std::array<QString, 2> edVuodenKorjausTagi{QStringLiteral("0"), QStringLiteral("0")};
  bool chkSiirtyvaKonNolla = false, chkSiirraKesaan = false, chkKorjausYmpMukaan = true;
  bool chkSiemen = false;

  // ---- manure, supply, carry-over (manure labels negative)
  QString lblLantaselite = QStringLiteral("-");
  std::array<int, 3> lblLanta{};
  std::array<int, 2> lblYmpLanta{};
  std::array<int, 3> lblSaantiYht{};
  QString lblSeurVuodenN = QStringLiteral("0"), lblSeurVuodenP = QStringLiteral("0"),
          txtSeurVuodenK = QStringLiteral("0");
};

QString MarjanKasviteksti(const tMarjaTila& t);
// The N need of the state (none: no main sample, rule or refinement).
bool MarjanNTarve(const tMarjaTila& t, tMarjanNTarve& tulos);

// The crop list clicked (also the establishment box): refinements cleared,
// special fertilizers ticked when neither is, grid emptied, recompute.
void cmbKasvit_Click(tMarjaTila& t, int indeksi);
// The special-fertilizer flags; no with the two-line warning shown.
bool AsetaErikoislannoitteet(tMarjaTila& t);
// The master recompute; the warning "Kasvin N-tarvetta ei löydy" once when
// the N need is missing.
void LaskeMarjanRavinnetarve(tMarjaTila& t);
QString FRMLaskeRavinteenVahennykset(const tMarjaTila& t, int mikaRavinne);
// Reductions of N, P, K written from application j + 1 (0..2).
void LaskeMarjanVahennyksetKerrasta(tMarjaTila& t, int j);
void FRMLaskeTarveYhteensa(tMarjaTila& t);
void LaskeLannanRavinteet(tMarjaTila& t);
void FRMLaskeRavinnesaanti(tMarjaTila& t);
void LaskeSiirtyvatRavinteet(tMarjaTila& t);
void AsetaKayttajanNPKtarve(tMarjaTila& t, bool kayttajan);

// A fresh state for a new plan: the mask in force kept, manure removed,
// crop "-", corrections 0.
void NollaaFrmMarjat(tMarjaTila& t, int alue, int maalajiryhma);
// Window to record (grid, slots, inputs, totals, carry-over; justification
// texts built from the state). No when the memo does not fit.
bool TallennaFrmMarjat(const tMarjaTila& t, const QString& muistilappu, tMarjaSuunnitelma& s);
// Record to window: the mask in force kept first, then the record's
// applied; needs, limits and supply taken as stored. Returns the memo.
QString TaytaFrmMarjat(const tMarjaSuunnitelma& s, tMarjaTila& t);

// ---------------------------------------------------------------- window steps

// "Marjat,vihanneskasvit (…)", for a new plan and a stored one alike.
QString MarjaOtsikko();
// The window's recomputations for the shared fertilizer steps.
tKerranLaskenta MarjanLaskenta(tMarjaTila& t);
// Application k (1..3) got fertilizer avain at kg kg/ha from the choice.
void MarjanLannoiteValittu(tMarjaTila& t, int k, int avain, float kg);
// Cancels the fertilizers of applications mika + 1..3, reductions from there.
void FRMPeruutaLannoitus(tMarjaTila& t, int mika);
void MarjanTaydennysValittu(tMarjaTila& t, int k, int avain, float kg);
void MarjanTaydennysPoistettu(tMarjaTila& t);
// An application has amounts but no ticked box.
bool MarjaltaPuuttuuLannoite(const tMarjaTila& t);
// An amount box left with a changed value: limits, and the question about
// the application's fertilizer.
void MarjanMaaraMuuttui(tMarjaTila& t, int k);
// Leaving a correction box with a value within -300..300: 0..1
// txtEdVuodenEuKorjaus, 2 txtEdVuodenKorjaus(2).
void MarjanKorjausMuuttui(tMarjaTila& t, int laatikko, int arvo);
void MarjanKonNollaKlikattu(tMarjaTila& t, bool ruksi);
// Region and soil group menus: the item kept, recompute with a crop.
void MarjanAlueValittu(tMarjaTila& t, int i);
void MarjanMaalajiryhmaValittu(tMarjaTila& t, int i);
// A special-fertilizer box clicked (0 potato, 1 horticultural).
void MarjanErikoislannoiteKlikattu(tMarjaTila& t, int i, bool ruksi);
// The establishment box clicked: a new crop choice.
void MarjanPerustaminenKlikattu(tMarjaTila& t, bool ruksi);
// The refusal of a refinement button (0 spring, 1 summer); "" allowed.
QString MarjanTarkennuksenEste(const tMarjaTila& t, int i);
// A refinement accepted into index i: recompute, a summer one keeping the
// spring fertilizer.
void MarjanTarkennusMuuttui(tMarjaTila& t, int i, const tMarjanTarkennuskentat& kentat);
// Manure entry added / removed by the dialogs.
void MarjanLantaLisatty(tMarjaTila& t);
void MarjanLantaPoistettu(tMarjaTila& t);
// The own recommendation written into the need cells: -1 leaves a cell.
// Fertilizers are cancelled by the caller first.
void MarjanOmatTarpeet(tMarjaTila& t, const std::array<int, 9>& arvot);

// The seed label from gSiemenSuunnitelma: "variety, kg kg/ha", a second
// variety after two blanks.
QString MarjanSiemenRivi();

// Stored values the window cannot show become none, with one notice.
tMarjaSuunnitelma MarjanHyvaksytytArvot(const tMarjaSuunnitelma& talletettu);

}  // namespace ralvo
