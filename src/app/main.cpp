// Entry point: prepares the program folder and starts the main window.
#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>

#include "RalvoVersion.h"
#include "cropforms/forms/CompanionHooks.h"
#include "cropforms/forms/CropWindowHooks.h"
#include "cropforms/forms/frmMallit.h"
#include "frame/ProgramFolder.h"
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
#include "planwindow/forms/PlanCommandHooks.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/report/forms/ReportPreview.h"
#include "platform/ui/forms/WidgetServices.h"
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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ralvo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Ralvo"));
  QApplication::setApplicationVersion(QStringLiteral(RALVO_VERSION));
  ralvo::ui::installWidgetServices();
  if (!ralvo::ui::installFinnishQtTexts())
    std::fprintf(stderr, "ralvo: Qt:n suomenkielisiä tekstejä ei löydy\n");
  ralvo::report::installReportOutputs();

  const QString folder =
      ralvo::resolveProgramFolder(app.arguments(), QProcessEnvironment::systemEnvironment());
  if (folder.isEmpty()) {
    std::fprintf(stderr, "ralvo: --kansio vaatii kansion nimen\n");
    return 2;
  }
  const QString data = ralvo::installedDataFolder();
  if (data.isEmpty()) std::fprintf(stderr, "ralvo: asennettuja tiedostoja ei löydy\n");
  const ralvo::SeedResult seeded = ralvo::seedProgramFolder(folder, data);
  if (!QDir(folder).exists()) {
    std::fprintf(stderr, "ralvo: ohjelmakansiota %s ei voida luoda\n", qPrintable(folder));
    return 1;
  }
  for (const QString& f : seeded.failed)
    std::fprintf(stderr, "ralvo: tiedostoa %s ei voitu kopioida\n", qPrintable(f));
  ralvo::setProgramFolder(folder);

  ralvo::Ohjelma ohjelma;
  ohjelma.kytkennat.lataaLannoitteet = ralvo::LataaLannoitteet;
  ralvo::kytkeTiedostonhoito(ohjelma.kytkennat);
  ralvo::kytkeLaskimet(ohjelma.kytkennat);
  ralvo::kytkeLannoiteluettelo(ohjelma.kytkennat);
  ralvo::kytkeUusiSuunnitelma(ohjelma.kytkennat);
  ohjelma.kytkennat.avaaSuunnitelma = [](const QString& polku) {
    return ralvo::frmLannoitus::VanhaLannoituslomake(
        polku.isEmpty() ? std::nullopt : std::optional<QString>(polku));
  };
  auto& suunnitelmaikkuna = ralvo::frmLannoitus::kytkennat();
  suunnitelmaikkuna.muodostaSallittujenMaski = [] { return ralvo::MuodostaSallittujenMaski(); };
  suunnitelmaikkuna.asetaSallitutMaskista = [](const QString& maski) {
    ralvo::AsetaSallitutMaskista(maski);
  };
  suunnitelmaikkuna.komennot.insert(QStringLiteral("cmdNaytaLohko"),
                                    [](ralvo::frmLannoitus& f) { ralvo::NaytaLohkonNaytteet(&f); });
  ralvo::kytkeViljavuuskortti(suunnitelmaikkuna);
  suunnitelmaikkuna.luokanKuvake = [](const QString& luokka) {
    return ralvo::pikkukuva(ralvo::LuokanKuvakepaikka(luokka));
  };
  ralvo::kytkeLantalajit(ohjelma);
  ralvo::kytkeVarastot();
  ralvo::kytkeLannoitteenValinta();
  ralvo::kytkeSiemenJaSyyslannat();
  ralvo::kytkeLantalomake();
  ralvo::kytkeKalkitus(ohjelma);
  ralvo::kytkeLohkojenKasittely();
  ralvo::kytkeSuunnitelmanKomennot();
  ralvo::kytkeLajikkeet(ohjelma);
  ralvo::kytkeViljelykasviikkunat();
  ralvo::kytkeMallit();
  ralvo::kytkeKirjanpito();
  ralvo::kytkeHoitoJaSato();
  ralvo::kytkeKirjanpidonSiirrot();
  ralvo::kytkeYhteinenLannoite();
  ralvo::kytkeKierto();
  ralvo::kytkeTase();
  ralvo::kytkeTulostus();
  ralvo::kytke102b();
  ralvo::kytkeKartta(ohjelma);
  ralvo::kytkeNayttokartta();
  ohjelma.paivitaKomennot();
  if (!ohjelma.kaynnista()) return 1;
  ohjelma.show();
  ohjelma.activateWindow();
  return app.exec();
}
