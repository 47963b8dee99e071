// SPDX-License-Identifier: MIT
#include "app/Kytkennat.h"

#include "app/BookkeepingHooks.h"
#include "app/CalculatorHooks.h"
#include "app/CareHarvestHooks.h"
#include "app/CommonFertilizerHooks.h"
#include "app/CompanionHooks.h"
#include "app/CropWindowHooks.h"
#include "app/FertilizerCatalogueHooks.h"
#include "app/FertilizerChoiceHooks.h"
#include "app/KiertoHooks.h"
#include "app/LimeCommands.h"
#include "app/Lomake102bHooks.h"
#include "app/ManureTypeCommands.h"
#include "app/ManureUseHooks.h"
#include "app/MapHooks.h"
#include "app/ModelHooks.h"
#include "app/NewPlanHooks.h"
#include "app/ParcelCommands.h"
#include "app/PlanFileHooks.h"
#include "app/PlanWindowCommands.h"
#include "app/SeedAndAutumnManureHooks.h"
#include "app/SoilCardCommands.h"
#include "app/StockHooks.h"
#include "app/TaseHooks.h"
#include "app/TulostusHooks.h"
#include "frame/forms/FertilityIcons.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanCommandHooks.h"
#include "planwindow/forms/frmLannoitus.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/basLUOKAT.h"

namespace ralvo {

// Fills the hook tables through which the main window and the plan window reach the rest of the
// program. A few hooks are set directly here, and the others by one wiring function for each area.
// The order of the calls is part of the result, because several of them wrap a hook that an
// earlier call has set. Run it once for a main window, before the hooks are used.
void kytkeOhjelma(Ohjelma& ohjelma) {
  ohjelma.kytkennat.lataaLannoitteet = LataaLannoitteet;
  kytkeTiedostonhoito(ohjelma.kytkennat);
  kytkeLaskimet(ohjelma.kytkennat);
  kytkeLannoiteluettelo(ohjelma.kytkennat);
  kytkeUusiSuunnitelma(ohjelma.kytkennat);
  ohjelma.kytkennat.avaaSuunnitelma = [](const QString& polku) {
    // An empty path becomes an empty optional, so the plan window can tell that no plan was named
    // from a path that was given.
    return frmLannoitus::VanhaLannoituslomake(polku.isEmpty() ? std::nullopt
                                                              : std::optional<QString>(polku));
  };
  auto& suunnitelmaikkuna = suunnitelmaikkunanKytkennat();
  suunnitelmaikkuna.muodostaSallittujenMaski = [] { return MuodostaSallittujenMaski(); };
  suunnitelmaikkuna.asetaSallitutMaskista = [](const QString& maski) {
    AsetaSallitutMaskista(maski);
  };
  suunnitelmaikkuna.komennot.insert(QStringLiteral("cmdNaytaLohko"), [](frmLannoitus& f) {
    // Needs both a single selected parcel in the list and a current parcel in memory; a key of 0
    // means the latter is missing.
    if (f.TarkistaYksiLohkoValittuna(f.lista()) && gLohko.keyLohko != 0) NaytaLohkonNaytteet(&f);
  });
  kytkeViljavuuskortti(suunnitelmaikkuna);
  suunnitelmaikkuna.luokanKuvake = [](const QString& luokka) {
    // Goes in two steps, from the class text to its icon's place and from the place to the small
    // picture.
    return pikkukuva(LuokanKuvakepaikka(luokka));
  };
  kytkeLantalajit(ohjelma);
  kytkeVarastot();
  kytkeLannoitteenValinta();
  kytkeSiemenJaSyyslannat();
  kytkeLantalomake();
  kytkeKalkitus(ohjelma);
  kytkeLohkojenKasittely();
  kytkeSuunnitelmanKomennot();
  kytkeLajikkeet(ohjelma);
  // Comes after kytkeKalkitus and kytkeLajikkeet, whose unload hooks it wraps. When a plan closes,
  // the lime choice therefore goes first, then the trace element dialog and then the crop windows.
  kytkeViljelykasviikkunat();
  kytkeMallit();
  kytkeKirjanpito();
  kytkeHoitoJaSato();
  kytkeKirjanpidonSiirrot();
  kytkeYhteinenLannoite();
  kytkeKierto();
  kytkeTase();
  kytkeTulostus();
  kytke102b();
  kytkeKartta(ohjelma);
  kytkeNayttokartta();
}

}  // namespace ralvo
