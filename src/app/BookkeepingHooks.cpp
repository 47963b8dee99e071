// SPDX-License-Identifier: MIT
#include "app/BookkeepingHooks.h"

#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/KirjanpidonSiirrot.h"
#include "records/forms/tabKirjanpito.h"

namespace ralvo {
namespace {
// Fills the tables of callbacks that the plan window and its bookkeeping tab call. The tab is
// searched for among the window's direct children at each call, so no hook keeps a pointer to it;
// a window without one gives null, and the hook then does nothing.
tabKirjanpito* ikkunanTab(frmLannoitus& f) {
  return f.findChild<tabKirjanpito*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

void kytkeKirjanpito() {
  auto& k = suunnitelmaikkunanKytkennat();
  k.rakennaKirjanpito = [](frmLannoitus& f) { tabKirjanpito::rakenna(f); };
  k.kirjanpitoVaihtui = [](frmLannoitus& f) {
    if (tabKirjanpito* t = ikkunanTab(f)) t->naytaRivi();
  };
  k.naytaSuunnitelmanSelitteet = [](frmLannoitus& f, std::int32_t avain) {
    if (tabKirjanpito* t = ikkunanTab(f)) t->NaytaSuunnitelmanSelitteet(avain);
  };
  k.naytaEdVuodenMuistiinpano = [](frmLannoitus& f, bool nayta) {
    if (tabKirjanpito* t = ikkunanTab(f)) t->NaytaEdVuodenMuistiinpano(nayta);
  };
}

void kytkeKirjanpidonSiirrot() {
  auto& k = tabKirjanpito::komennot();
  // The keys end in 0 to 2, and i is captured by value because the callback runs after the loop
  // has ended.
  for (int i = 0; i < 3; ++i)
    k.insert(QStringLiteral("cmdKirjanpLanSusta_%1").arg(i),
             [i](tabKirjanpito& tab) { cmdKirjanpLanSusta_Click(tab, i); });
  k.insert(QStringLiteral("cmdTeeKirjanpito"),
           [](tabKirjanpito& tab) { cmdTeeKirjanpito_Click(tab); });
}

}  // namespace ralvo
