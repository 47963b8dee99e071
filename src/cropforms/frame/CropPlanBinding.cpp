// SPDX-License-Identifier: MIT
#include "cropforms/frame/CropPlanBinding.h"

#include <array>
#include <cstddef>

#include "cropforms/frame/CropPlanningWindow.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Where one kind keeps the trace fertilization: the five fertilizers' names
// and kg/ha (B, Cu, Zn, Mn, Mg) and the N, P and K they bring.
template <class T, class Nimet = T>
struct HivenKentat {
  // Nimet is the class that declares the name and kg members, T the one that declares N, P and K.
  // They differ for the record, whose names and kg come from a base class.
  std::array<QString Nimet::*, 5> nimi;
  std::array<std::int16_t Nimet::*, 5> kg;
  std::array<double T::*, 3> npk;
};

using R = TraceElementFertilizers;
using H = TraceFertilization;
using W = CropPlanningWindow;

// The three tables must list B, Cu, Zn, Mn, Mg and N, P, K in the same order, because
// kopioiHivenet pairs their entries by index alone. A swap in one table still compiles, since the
// types match, and would store one element's kg under another.
constexpr HivenKentat<TraceElements, R> kTietue{
    {&R::BLanNimi, &R::CuLanNimi, &R::ZnLanNimi, &R::MnLanNimi, &R::MgLanNimi},
    {&R::BLanKg, &R::CuLanKg, &R::ZnLanKg, &R::MnLanKg, &R::MgLanKg},
    {&TraceElements::dHiventenN, &TraceElements::dHiventenP, &TraceElements::dHiventenK}};
constexpr HivenKentat<H> kTulos{
    {&H::pubBLanNimi, &H::pubCuLanNimi, &H::pubZnLanNimi, &H::pubMnLanNimi, &H::pubMgLanNimi},
    {&H::pubBLanKg, &H::pubCuLanKg, &H::pubZnLanKg, &H::pubMnLanKg, &H::pubMgLanKg},
    {&H::mdHiventenN, &H::mdHiventenP, &H::mdHiventenK}};
constexpr HivenKentat<W> kIkkuna{
    {&W::pubBLanNimi, &W::pubCuLanNimi, &W::pubZnLanNimi, &W::pubMnLanNimi, &W::pubMgLanNimi},
    {&W::pubBLanKg, &W::pubCuLanKg, &W::pubZnLanKg, &W::pubMnLanKg, &W::pubMgLanKg},
    {&W::mdHiventenN, &W::mdHiventenP, &W::mdHiventenK}};

// Copies all 13 values between any two of the three kinds, each side described by its own table.
// Names and 0 kg are copied too, so nothing from an earlier plan stays in the target.
template <class A, class KA, class B, class KB>
void kopioiHivenet(const A& a, const KA& mista, B& b, const KB& mihin) {
  for (std::size_t i = 0; i < 5; ++i) {
    b.*mihin.nimi[i] = a.*mista.nimi[i];
    b.*mihin.kg[i] = a.*mista.kg[i];
  }
  for (std::size_t i = 0; i < 3; ++i) b.*mihin.npk[i] = a.*mista.npk[i];
}

}  // namespace

void TallennaTarkennus(const tTarkennuskentat& k, NRefinement& r) {
  r.iNTarkennuksenTyyppi = k.tyyppi;
  // The fields hold the kg as int but the record has 16 bits, and the cast checks nothing: callers
  // must keep both amounts within -32768..32767.
  r.iNtarkennusKg = std::int16_t(k.kg);
  r.iEuNtarkennusKg = std::int16_t(k.euKg);
  r.dNAnalyysi = k.analyysi;
  r.sNAnalyysinSelite = k.selite;
}

tTarkennuskentat TarkennusTietueesta(const NRefinement& r) {
  // Filled by position, so the order must follow the members of tTarkennuskentat. The kg and the
  // EU kg have the same type, and exchanging them would go unnoticed by the compiler.
  return {r.iNTarkennuksenTyyppi, r.iNtarkennusKg, r.iEuNtarkennusKg, r.dNAnalyysi,
          r.sNAnalyysinSelite};
}

void TallennaHivenet(bool ruksi, const TraceFertilization& h, TraceElements& r) {
  // The fertilizers are stored even when the box is unticked, so the choice survives in the
  // record; HivenlannoitusNakymassa tests the box before it shows them.
  r.chkHivenet = ruksi ? 1 : 0;
  kopioiHivenet(h, kTulos, r, kTietue);
}

// Gives back the fertilizers only. Whether the box was ticked has to be read from chkHivenet of
// the record.
TraceFertilization HivenetTietueesta(const TraceElements& r) {
  TraceFertilization h;
  kopioiHivenet(r, kTietue, h, kTulos);
  return h;
}

TraceFertilization IkkunanHivenet(const CropPlanningWindow& w) {
  TraceFertilization h;
  kopioiHivenet(w, kIkkuna, h, kTulos);
  return h;
}

// Sets the window's variables and nothing else; no text box is written and no recalculation
// started here.
void AsetaIkkunanHivenet(CropPlanningWindow& w, const TraceFertilization& h) {
  kopioiHivenet(h, kTulos, w, kIkkuna);
}

QString SiemenNakymassa(std::int16_t siemenenKaytto) {
  // Answered before the seed plan is looked at, so whatever gSiemenSuunnitelma holds does not
  // matter for a plan without seed.
  if (siemenenKaytto == 0) return QStringLiteral("Ei käytetä");
  const tSiemenSuunnitelma& sp = gSiemenSuunnitelma;
  QString teksti;
  // A variety counts only when its name has more than blanks; kg/ha without a name is left out.
  // The blank after "kg/ha" separates the second variety and stays at the end when there is none.
  if (!sp.lajike0.str().trimmed().isEmpty())
    teksti = sp.lajike0.str().trimmed() + QStringLiteral(", ") + text::cstr(sp.kgHa0) +
             QStringLiteral("kg/ha ");
  if (!sp.lajike1.str().trimmed().isEmpty())
    teksti += sp.lajike1.str().trimmed() + QStringLiteral(", ") + text::cstr(sp.kgHa1) +
              QStringLiteral("kg/ha");
  // Empty when seed is used but neither variety has a name.
  return teksti;
}

QString HivenlannoitusNakymassa(const TraceElements& r) {
  if (r.chkHivenet == 0) return QStringLiteral("Ei valittu");
  // Holds pointers to the record's names rather than copies, so the table is valid only as long as
  // r is.
  const std::pair<const QString*, std::int16_t> hivenet[] = {{&r.BLanNimi, r.BLanKg},
                                                             {&r.CuLanNimi, r.CuLanKg},
                                                             {&r.ZnLanNimi, r.ZnLanKg},
                                                             {&r.MnLanNimi, r.MnLanKg},
                                                             {&r.MgLanNimi, r.MgLanKg}};
  QString t;
  // The ending goes by the index, not by what follows: Zn (index 2) ends "kg. " even as the last
  // one shown. The blank between name and kg comes from text::str, which puts one before a number
  // that is not negative.
  for (int i = 0; i < 5; ++i)
    if (hivenet[i].second != 0)
      t += *hivenet[i].first + text::str(hivenet[i].second) +
           (i < 3 ? QStringLiteral("kg. ") : QStringLiteral("kg."));
  return t;
}

// The arrays are read by position: N, P, K in korjaus and N, P in euKorjaus. Each value is
// narrowed to 16 bits without a check, so it must already be within that range.
void TallennaEdVuodenKorjaukset(const std::array<int, 3>& korjaus,
                                const std::array<int, 2>& euKorjaus, CarryOver& r) {
  r.txtEdVuodenKorjausN = std::int16_t(korjaus[0]);
  r.txtEdVuodenKorjausP = std::int16_t(korjaus[1]);
  r.txtEdVuodenKorjausK = std::int16_t(korjaus[2]);
  r.txtEdVuodenEuKorjausN = std::int16_t(euKorjaus[0]);
  r.txtEdVuodenEuKorjausP = std::int16_t(euKorjaus[1]);
}

// Overwrites both arrays whole, in the same order as TallennaEdVuodenKorjaukset reads them.
void EdVuodenKorjauksetTietueesta(const CarryOver& r, std::array<int, 3>& korjaus,
                                  std::array<int, 2>& euKorjaus) {
  korjaus = {r.txtEdVuodenKorjausN, r.txtEdVuodenKorjausP, r.txtEdVuodenKorjausK};
  euKorjaus = {r.txtEdVuodenEuKorjausN, r.txtEdVuodenEuKorjausP};
}

// Reads the global samples of the open parcel, as LohkonPLuokka reads the global parcel; both must
// be loaded before KirjaaPerustelut asks for them.
int LohkonNaytteita() {
  return gLohkonNaytteet.naytteidenLkm();
}

QString LohkonPLuokka() {
  return gLohko.p.str();
}

// Only blanks at the end of the parcel's name are removed, so those in front still show.
QString NakymanLohko() {
  return text::rtrim(gLohko.Lohko.str()) + QStringLiteral(";  ") +
         text::format(gLohko.Pala, QStringLiteral("0.00")) + QStringLiteral(" ha");
}

}  // namespace ralvo
