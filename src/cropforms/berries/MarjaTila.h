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

}  // namespace ralvo
