#include "cropforms/frame/CropPlanBinding.h"

#include "cropforms/frame/CropPlanningWindow.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// One trace fertilizer: its name and kg/ha in the record, the dialog's
// result and the window.
struct HivenSidos {
  QString TraceElementFertilizers::*nimi;
  std::int16_t TraceElementFertilizers::*kg;
  QString TraceFertilization::*tulosNimi;
  std::int16_t TraceFertilization::*tulosKg;
  QString CropPlanningWindow::*ikkunaNimi;
  std::int16_t CropPlanningWindow::*ikkunaKg;
};

using R = TraceElementFertilizers;
using H = TraceFertilization;
using W = CropPlanningWindow;

const HivenSidos kHivenSidokset[] = {
    {&R::BLanNimi, &R::BLanKg, &H::pubBLanNimi, &H::pubBLanKg, &W::pubBLanNimi, &W::pubBLanKg},
    {&R::CuLanNimi, &R::CuLanKg, &H::pubCuLanNimi, &H::pubCuLanKg, &W::pubCuLanNimi,
     &W::pubCuLanKg},
    {&R::ZnLanNimi, &R::ZnLanKg, &H::pubZnLanNimi, &H::pubZnLanKg, &W::pubZnLanNimi,
     &W::pubZnLanKg},
    {&R::MnLanNimi, &R::MnLanKg, &H::pubMnLanNimi, &H::pubMnLanKg, &W::pubMnLanNimi,
     &W::pubMnLanKg},
    {&R::MgLanNimi, &R::MgLanKg, &H::pubMgLanNimi, &H::pubMgLanKg, &W::pubMgLanNimi,
     &W::pubMgLanKg},
};

}  // namespace

void TallennaTarkennus(const tTarkennuskentat& k, NRefinement& r) {
  r.iNTarkennuksenTyyppi = k.tyyppi;
  r.iNtarkennusKg = std::int16_t(k.kg);
  r.iEuNtarkennusKg = std::int16_t(k.euKg);
  r.dNAnalyysi = k.analyysi;
  r.sNAnalyysinSelite = k.selite;
}

tTarkennuskentat TarkennusTietueesta(const NRefinement& r) {
  return {r.iNTarkennuksenTyyppi, r.iNtarkennusKg, r.iEuNtarkennusKg, r.dNAnalyysi,
          r.sNAnalyysinSelite};
}

void TallennaHivenet(bool ruksi, const TraceFertilization& h, TraceElements& r) {
  r.chkHivenet = ruksi ? 1 : 0;
  for (const HivenSidos& s : kHivenSidokset) {
    r.*s.nimi = h.*s.tulosNimi;
    r.*s.kg = h.*s.tulosKg;
  }
  r.dHiventenN = h.mdHiventenN;
  r.dHiventenP = h.mdHiventenP;
  r.dHiventenK = h.mdHiventenK;
}

TraceFertilization HivenetTietueesta(const TraceElements& r) {
  TraceFertilization h;
  for (const HivenSidos& s : kHivenSidokset) {
    h.*s.tulosNimi = r.*s.nimi;
    h.*s.tulosKg = r.*s.kg;
  }
  h.mdHiventenN = r.dHiventenN;
  h.mdHiventenP = r.dHiventenP;
  h.mdHiventenK = r.dHiventenK;
  return h;
}

TraceFertilization IkkunanHivenet(const CropPlanningWindow& w) {
  TraceFertilization h;
  for (const HivenSidos& s : kHivenSidokset) {
    h.*s.tulosNimi = w.*s.ikkunaNimi;
    h.*s.tulosKg = w.*s.ikkunaKg;
  }
  h.mdHiventenN = w.mdHiventenN;
  h.mdHiventenP = w.mdHiventenP;
  h.mdHiventenK = w.mdHiventenK;
  return h;
}

void AsetaIkkunanHivenet(CropPlanningWindow& w, const TraceFertilization& h) {
  for (const HivenSidos& s : kHivenSidokset) {
    w.*s.ikkunaNimi = h.*s.tulosNimi;
    w.*s.ikkunaKg = h.*s.tulosKg;
  }
  w.mdHiventenN = h.mdHiventenN;
  w.mdHiventenP = h.mdHiventenP;
  w.mdHiventenK = h.mdHiventenK;
}

QString SiemenNakymassa(std::int16_t siemenenKaytto) {
  if (siemenenKaytto == 0) return QStringLiteral("Ei käytetä");
  const tSiemenSuunnitelma& sp = gSiemenSuunnitelma;
  QString teksti;
  if (!sp.lajike0.str().trimmed().isEmpty())
    teksti = sp.lajike0.str().trimmed() + QStringLiteral(", ") + text::cstr(sp.kgHa0) +
             QStringLiteral("kg/ha ");
  if (!sp.lajike1.str().trimmed().isEmpty())
    teksti += sp.lajike1.str().trimmed() + QStringLiteral(", ") + text::cstr(sp.kgHa1) +
              QStringLiteral("kg/ha");
  return teksti;
}

QString HivenlannoitusNakymassa(const TraceElements& r) {
  if (r.chkHivenet == 0) return QStringLiteral("Ei valittu");
  const std::pair<const QString*, std::int16_t> hivenet[] = {{&r.BLanNimi, r.BLanKg},
                                                             {&r.CuLanNimi, r.CuLanKg},
                                                             {&r.ZnLanNimi, r.ZnLanKg},
                                                             {&r.MnLanNimi, r.MnLanKg},
                                                             {&r.MgLanNimi, r.MgLanKg}};
  QString t;
  for (int i = 0; i < 5; ++i)
    if (hivenet[i].second != 0)
      t += *hivenet[i].first + text::str(hivenet[i].second) +
           (i < 3 ? QStringLiteral("kg. ") : QStringLiteral("kg."));
  return t;
}

void TallennaEdVuodenKorjaukset(const std::array<int, 3>& korjaus,
                                const std::array<int, 2>& euKorjaus, CarryOver& r) {
  r.txtEdVuodenKorjausN = std::int16_t(korjaus[0]);
  r.txtEdVuodenKorjausP = std::int16_t(korjaus[1]);
  r.txtEdVuodenKorjausK = std::int16_t(korjaus[2]);
  r.txtEdVuodenEuKorjausN = std::int16_t(euKorjaus[0]);
  r.txtEdVuodenEuKorjausP = std::int16_t(euKorjaus[1]);
}

void EdVuodenKorjauksetTietueesta(const CarryOver& r, std::array<int, 3>& korjaus,
                                  std::array<int, 2>& euKorjaus) {
  korjaus = {r.txtEdVuodenKorjausN, r.txtEdVuodenKorjausP, r.txtEdVuodenKorjausK};
  euKorjaus = {r.txtEdVuodenEuKorjausN, r.txtEdVuodenEuKorjausP};
}

int LohkonNaytteita() {
  return gLohkonNaytteet.naytteidenLkm();
}

QString LohkonPLuokka() {
  return gLohko.p.str();
}

QString NakymanLohko() {
  return text::rtrim(gLohko.Lohko.str()) + QStringLiteral(";  ") +
         text::format(gLohko.Pala, QStringLiteral("0.0###")) + QStringLiteral(" ha");
}

}  // namespace ralvo
