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
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "app/Kytkennat.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/Syyslannat.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/forms/WidgetServices.h"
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

BENCHMARK(BM_FirstCropWindow)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutumnManureNotes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  WindowBenchApp app(argc, argv);
  using namespace ralvo;
  ui::installFinnishQtTexts();
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("ohjelma"));
  seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
  setProgramFolder(folder);
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  AlustaNimilistat();
  // The program's own wiring, as main() makes it.
  Ohjelma ohjelma;
  kytkeOhjelma(ohjelma);
  return app.run();
}
