#include "app/Kytkennat.h"

#include "cropforms/forms/CompanionHooks.h"
#include "cropforms/forms/CropWindowHooks.h"
#include "cropforms/forms/frmMallit.h"
#include "frame/forms/CalculatorHooks.h"
#include "frame/forms/FertilityIcons.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PlanFileHooks.h"
#include "frame/forms/frmUusiSuunnitelma.h"
#include "inputs/forms/LimeCommands.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/ManureTypeCommands.h"
#include "inputs/forms/ParcelCommands.h"
#include "inputs/forms/SeedAndAutumnManureHooks.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/frmNayte.h"
#include "map/forms/Nayttokartta.h"
#include "map/forms/frmKartta.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/CareHarvestHooks.h"
#include "records/forms/KiertoHooks.h"
#include "records/forms/KirjanpidonSiirrot.h"
#include "records/forms/Lomake102bHooks.h"
#include "records/forms/TaseHooks.h"
#include "records/forms/TulostusHooks.h"
#include "records/forms/tabKirjanpito.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/basLUOKAT.h"
#include "rules/forms/FertilizerCatalogueHooks.h"
#include "rules/forms/FertilizerChoiceHooks.h"
#include "rules/forms/StockHooks.h"
#include "rules/forms/frmYhteinenLannoite.h"

namespace ralvo {

void kytkeOhjelma(Ohjelma& ohjelma) {
  ohjelma.kytkennat.lataaLannoitteet = LataaLannoitteet;
  kytkeTiedostonhoito(ohjelma.kytkennat);
  kytkeLaskimet(ohjelma.kytkennat);
  kytkeLannoiteluettelo(ohjelma.kytkennat);
  kytkeUusiSuunnitelma(ohjelma.kytkennat);
  ohjelma.kytkennat.avaaSuunnitelma = [](const QString& polku) {
    return frmLannoitus::VanhaLannoituslomake(polku.isEmpty() ? std::nullopt
                                                              : std::optional<QString>(polku));
  };
  auto& suunnitelmaikkuna = suunnitelmaikkunanKytkennat();
  suunnitelmaikkuna.muodostaSallittujenMaski = [] { return MuodostaSallittujenMaski(); };
  suunnitelmaikkuna.asetaSallitutMaskista = [](const QString& maski) {
    AsetaSallitutMaskista(maski);
  };
  suunnitelmaikkuna.komennot.insert(QStringLiteral("cmdNaytaLohko"),
                                    [](frmLannoitus& f) { NaytaLohkonNaytteet(&f); });
  kytkeViljavuuskortti(suunnitelmaikkuna);
  suunnitelmaikkuna.luokanKuvake = [](const QString& luokka) {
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
