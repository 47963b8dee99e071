// SPDX-License-Identifier: MIT
#pragma once
// What the plan window needs of the four crop planning windows (cereals,
// grassland, other crops, berries): reset, fill, a modal show, the caption,
// the public members it sets before a show, and the boxes it writes by
// their object names. The windows implement it in the forms layer; the plan
// window reaches them through its hooks.
//
// The frame every window keeps (cropforms/frame/CropPlanningFrame.h):
// - made on first need and only hidden between uses; dropped when the plan
//   closes, so every use begins with nollaa() or tayta();
// - while code fills the window its tag ("EI LASKETA") stops every
//   recalculation; code updates widgets under QSignalBlocker and runs the
//   next step itself;
// - the fertilizer per slot is in gValittuLannoite / gValittuLannoiteKg;
// - OK stores the plan through tallennaHyvaksytty and stays open when that
//   fails; then it sets gLomakeHyvaksytty to -1 and Peruuta to 0, both put the parcel's
//   allowed fertilizers back from gSallitutLannoitteetTalteen, Peruuta also
//   recomputes the stocks;
// - the close box of a visible window is refused with kLopetaEnsin (never
//   the end of the desktop session).

#include <QString>
#include <cstdint>
#include <functional>

namespace ralvo {

class CropPlanningWindow {
 public:
  virtual ~CropPlanningWindow() = default;

  // The form's name: "Viljat", "frmNurmet", "frmMuut" or "frmMarjat".
  virtual QString nimi() const = 0;
  // A new plan for gLohko; sets the caption (ending " ha. )").
  virtual void nollaa() = 0;
  // Fills the window from the crop-plan record just read.
  virtual void tayta() = 0;
  // Shown modally; accept sets gLomakeHyvaksytty to -1, cancel to 0. The
  // window is only hidden afterwards.
  virtual void naytaModaalisena() = 0;

  virtual QString otsikko() const = 0;
  virtual void asetaOtsikko(const QString& otsikko) = 0;

  // A text box by object name ("txtEdVuodenN", "txtEdVuodenKorjaus_0" ...),
  // and its tag.
  virtual void asetaTeksti(const QString& ohjain, const QString& teksti) = 0;
  virtual void asetaTagi(const QString& ohjain, const QString& tagi) = 0;
  // The value of the box "chkSiirtyvaKonNolla" (1: K is carried over as 0).
  virtual std::int16_t chkSiirtyvaKonNolla() const = 0;
  // The autumn-manure highlight shaKorostaLanta.
  virtual void asetaLannanKorostus(bool nakyvissa) = 0;
  // Re-evaluates the warning lamps (the berry window has none).
  virtual void TarkistaKaikkiVaroituslamput() {}

  // Set by the plan window before a show: stores the accepted plan in the
  // plan file. OK closes the window only when it answers yes; after a
  // failure (told by it) the window stays open with everything chosen.
  std::function<bool()> tallennaHyvaksytty;

  // Set by the plan window before a show.
  QString msSuunnittelutapa;
  bool mbTilallaLannan15KgP = false;
  bool mbKaytaVahennettyaLannoitusta = false;
  bool mbLaajaperainenNurmituotanto = false;
  std::int16_t miSiirtynytK = 0;

  // The trace-element fertilizers chosen for the plan (names, kg/ha) and
  // the N, P and K they bring; written by the trace-element dialog.
  QString pubBLanNimi, pubCuLanNimi, pubZnLanNimi, pubMnLanNimi, pubMgLanNimi;
  std::int16_t pubBLanKg = 0, pubCuLanKg = 0, pubZnLanKg = 0, pubMnLanKg = 0, pubMgLanKg = 0;
  double mdHiventenN = 0, mdHiventenP = 0, mdHiventenK = 0;
};

// The plan window's settings that a window's state keeps (the planning
// method, the farm's 15 kg manure P, reduced fertilization, extensive
// grassland, the carried-over K, the trace elements' N, P and K), copied
// from the window or from another state of the same kind; those the state
// has no field for are left out.
template <class Lahde, class Tila>
void KopioiAsetukset(const Lahde& w, Tila& t) {
  if constexpr (requires { t.msSuunnittelutapa; }) t.msSuunnittelutapa = w.msSuunnittelutapa;
  if constexpr (requires { t.mbTilallaLannan15KgP; })
    t.mbTilallaLannan15KgP = w.mbTilallaLannan15KgP;
  t.mbKaytaVahennettyaLannoitusta = w.mbKaytaVahennettyaLannoitusta;
  if constexpr (requires { t.mbLaajaperainenNurmituotanto; })
    t.mbLaajaperainenNurmituotanto = w.mbLaajaperainenNurmituotanto;
  t.miSiirtynytK = w.miSiirtynytK;
  if constexpr (requires { t.mdHiventenN; }) {
    t.mdHiventenN = w.mdHiventenN;
    t.mdHiventenP = w.mdHiventenP;
    t.mdHiventenK = w.mdHiventenK;
  }
}

// A fresh state of t's kind that keeps the plan window's settings of t.
template <class Tila>
Tila UusiTila(const Tila& t) {
  Tila uusi;
  KopioiAsetukset(t, uusi);
  return uusi;
}

}  // namespace ralvo
