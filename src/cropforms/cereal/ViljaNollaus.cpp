// SPDX-License-Identifier: MIT
// The cereal window's state reset for a new plan.
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/CropPlanningWindow.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "platform/text/Format.h"
#include "rules/LANNOITA_taulukot.h"

namespace ralvo {

QString ViljatOtsikko() {
  return IkkunanOtsikko(QStringLiteral("Viljat"));
}

void NollaaFrmViljat(tViljaTila& t) {
  tViljaTila uusi;
  KopioiAsetukset(t, uusi);
  // The kind of the crop shown last stays until a crop of the other kind.
  uusi.syysvilja = t.syysvilja;
  t = uusi;
  t.eiLasketa = true;
  KasviList_Click(t, 0);
  t.alue = gSuunnitelmaikkuna.pubViljelyvyohyke;
  t.maalajiryhma = HaeLannoitusMaalajiryhma(gLohko.Maalaji);
  t.lblLanta.clear();
  t.lblLannoite.clear();
  t.lblLannoite2.clear();
  TyhjennaLannoitepaikka(0);
  TyhjennaLannoitepaikka(1);
  t.eiLasketa = false;
  gLannat.PoistaKaikkiLannat();
  LaskeRavinnesaanti(t);
}

}  // namespace ralvo
