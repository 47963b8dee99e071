// The first crop window after a plan of 1,000 parcels with ten years of
// cultivation history is opened (offscreen, the program's own wiring): from
// the crop group chosen to the cereal window up, which reads the planning
// year and the autumn-manure notes of every basic parcel on the way. Each run
// opens the plan anew, as the notes are read once per opened plan.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BuildDataDir.h"
#include "cropforms/forms/CompanionHooks.h"
#include "cropforms/forms/CropWindowHooks.h"
#include "cropforms/forms/frmMallit.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/CalculatorHooks.h"
#include "frame/forms/FertilityIcons.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PlanFileHooks.h"
#include "frame/forms/frmUusiSuunnitelma.h"
#include "inputs/Syyslannat.h"
#include "inputs/forms/LimeCommands.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/ManureTypeCommands.h"
#include "inputs/forms/ParcelCommands.h"
#include "inputs/forms/SeedAndAutumnManureHooks.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/frmNayte.h"
#include "map/forms/Nayttokartta.h"
#include "map/forms/frmKartta.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/PlanCommandHooks.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/report/forms/ReportPreview.h"
#include "platform/ui/MessageBox.h"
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
#include "support/HistoryPlan.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kParcels = 1000;
// Parcel 3 has no plan this year (HistoryPlan: every i % 4 == 3).
constexpr int kUnplannedParcel = 3;

// Acts on the next modal window other than `before` as soon as the event
// loop runs with it up.
void onModal(QPointer<QWidget> before, std::function<void(QWidget*)> action) {
  QTimer::singleShot(0, [before, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal != before) return action(modal);
    onModal(before, action);
  });
}

void click(QWidget* dialog, const char* name) {
  auto* b = dialog->findChild<QAbstractButton*>(QLatin1String(name));
  if (!b) std::abort();
  b->click();
}

// Chooses cereals in the crop-group chooser and closes the cereal window as
// soon as it is up; the time between the two.
double firstCropWindowMs(const QString& path) {
  using namespace ralvo;
  if (!frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  ikkuna->ValitseListanLohko(kUnplannedParcel);
  Clock::time_point chosen, up;
  bool opened = false;
  onModal(nullptr, [&](QWidget* chooser) {
    onModal(chooser, [&](QWidget* cropWindow) {
      up = Clock::now();
      opened = true;
      click(cropWindow, "Peruuta");
    });
    chosen = Clock::now();
    click(chooser, "optRyhma_0");
  });
  click(ikkuna, "cmdLannoitusSuunnittele");
  if (!opened) std::abort();
  frmLannoitus::nykyinen()->cmdSulje_Click();
  QApplication::processEvents();
  return std::chrono::duration<double, std::milli>(up - chosen).count();
}

ralvo::test::HistoryPlan& plan() {
  static ralvo::test::HistoryPlan p(kParcels);
  return p;
}

void BM_FirstCropWindow(benchmark::State& state) {
  double ms = 0;
  for (auto _ : state) ms += firstCropWindowMs(plan().path());
  state.counters["window_ms"] = ms / double(state.iterations());
  state.counters["parcels"] = kParcels;
}

// Of that, the autumn-manure notes of every basic parcel.
void BM_AutumnManureNotes(benchmark::State& state) {
  std::vector<ralvo::clsSyyslantarivi> rivit;
  for (auto _ : state)
    if (!ralvo::LueSyyslantarivit(plan().path(), rivit)) std::abort();
  state.counters["notes"] = double(rivit.size());
}

}  // namespace

BENCHMARK(BM_FirstCropWindow)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutumnManureNotes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using namespace ralvo;
  ui::installWidgetServices();
  ui::installFinnishQtTexts();
  report::installReportOutputs();
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("ohjelma"));
  seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
  setProgramFolder(folder);
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  AlustaNimilistat();
  // The program's own wiring, as main() makes it.
  Ohjelma ohjelma;
  ohjelma.kytkennat.lataaLannoitteet = LataaLannoitteet;
  kytkeTiedostonhoito(ohjelma.kytkennat);
  kytkeLaskimet(ohjelma.kytkennat);
  kytkeLannoiteluettelo(ohjelma.kytkennat);
  kytkeUusiSuunnitelma(ohjelma.kytkennat);
  ohjelma.kytkennat.avaaSuunnitelma = [](const QString& polku) {
    return frmLannoitus::VanhaLannoituslomake(polku.isEmpty() ? std::nullopt
                                                              : std::optional<QString>(polku));
  };
  auto& suunnitelmaikkuna = frmLannoitus::kytkennat();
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
  // A box would wait for a user; the cereal window asks none on the way up.
  ui::setMessageHandler([](const ui::Message& m) -> int {
    std::fprintf(stderr, "message box: %s\n", qPrintable(m.text));
    std::abort();
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
