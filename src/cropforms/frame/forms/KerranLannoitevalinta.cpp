// SPDX-License-Identifier: MIT
#include "cropforms/frame/forms/KerranLannoitevalinta.h"

#include <QStringList>
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/forms/frmOptionBtns.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "rules/LannoitteenValinta.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmMaaraaLannoite.h"

namespace ralvo {

// Asks the user which fertilizer to give, first for one application and then for a supplementary
// one. KysyKerranLannoite follows the step already decided in the request: it refuses, offers to
// go without, or opens the choice window, with gLannoitevalinta carrying the needs in and the
// choice out. KysyTaydennyslannoite needs a main fertilizer in gValittuLannoite before it asks for
// the application, the fertilizer and its amount. Neither writes to the plan: the answer is
// returned, and a cancelled dialog gives an unchanged tKerranVastaus or nullopt.
tKerranVastaus KysyKerranLannoite(QWidget* omistaja, const tKerranLannoitepyynto& p,
                                  const QString& kaikkiNolla,
                                  std::span<const tLannoitepaikka> talletetut,
                                  const std::vector<const QWidget*>& luvut) {
  tKerranVastaus v;
  switch (p.askel) {
    case tKerranValinta::NegatiivinenN:
      ui::warning(QStringLiteral("Typen tarve oltava suurempi tai yhtäsuuri kuin 0"));
      return v;
    case tKerranValinta::KaikkiNolla:
      if (ui::question(kaikkiNolla) == ui::Yes) v.tila = tKerranVastaus::IlmanLannoitetta;
      return v;
    case tKerranValinta::Merkitykseton:
      // No opens the choice.
      if (ui::question(QStringLiteral("Ravinnetarve on merkityksettömän pieni. Jätetäänkö "
                                      "lannoite valitsematta?")) == ui::Yes) {
        v.tila = tKerranVastaus::IlmanLannoitetta;
        return v;
      }
      break;
    case tKerranValinta::Valitse:
      break;
  }
  // Done before the choice window opens, so that the stocks already allow for what all four slots
  // of this window use.
  EnnakoiLannoitevarastot(gLohko.Pala, talletetut, 4);
  // Cleared first so that no field from an earlier choice is carried over.
  gLannoitevalinta = {};
  gLannoitevalinta.kasvi = QStringLiteral("vilja");
  gLannoitevalinta.N = float(p.n);
  gLannoitevalinta.P = float(p.p);
  gLannoitevalinta.K = float(p.k);
  {
    ui::HourglassGuard tiimalasi;
    LannoitteenValinta::NaytaLannoitteenValinta(p.nRaja, p.pRaja, -1, omistaja, luvut);
  }
  // With any value but -1 the fields still hold the needs, not a choice, and must not be read as
  // one.
  if (gLomakeHyvaksytty != -1) return v;
  v.tila = tKerranVastaus::Valittu;
  // On return N holds the fertilizer's key and P its kg/ha, no longer nutrients. The key travels
  // as a float, so it is rounded: 12.0 gives key 12.
  v.avain = int(std::lround(gLannoitevalinta.N));
  v.kg = gLannoitevalinta.P;
  return v;
}

std::optional<tTaydennysVastaus> KysyTaydennyslannoite(QWidget* omistaja,
                                                       const tKolmenKerranRuudukko& r) {
  const QString eiVarsinaista =
      QStringLiteral("Varsinainen lannoite on valittava ennen täydennyslannoitetta.");
  const int kertoja = TaydennykselleKertoja(r);
  // Without a main fertilizer there is no application to offer, so the question is not asked at
  // all.
  if (kertoja == 0) {
    ui::warning(eiVarsinaista);
    return std::nullopt;
  }
  QStringList otsikot;
  for (int k = 1; k <= kertoja; ++k)
    otsikot << text::str(k) + QStringLiteral(". lannoituskerralle");
  int valinta = 0;
  // The choice names the grid's applications: the grid stays in sight.
  const QWidget* ruudukko =
      omistaja ? omistaja->findChild<QWidget*>(QStringLiteral("picRuudukko")) : nullptr;
  if (!frmOptionBtns::ValittuPainike(QStringLiteral("Täydennyslannoite annetaan:"), otsikot,
                                     valinta, ruudukko))
    return std::nullopt;
  // Buttons count from 0 and applications from 1: the second button gives valinta 1, k 2 and slot
  // gValittuLannoite[1]. The range test stands first so that the slot is read only for k 1 to 3.
  const int k = valinta + 1;
  if (k < 1 || k > 3 || gValittuLannoite[size_t(k - 1)] == 0) {
    ui::warning(eiVarsinaista);
    return std::nullopt;
  }
  const auto vastaus = frmMaaraaLannoite::NaytaMaaraaLannoite(false, std::nullopt, omistaja);
  if (!vastaus) return std::nullopt;
  return tTaydennysVastaus{k, vastaus->pubKevatlanInd, float(vastaus->pubKevatKg)};
}

}  // namespace ralvo
