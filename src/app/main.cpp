// SPDX-License-Identifier: MIT
// Entry point: reads the command line, prepares the program folder, starts
// the main window and opens the plan the command line names.
#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>

#include "RalvoVersion.h"
#include "app/CommandLine.h"
#include "app/Kytkennat.h"
#include "app/ProgramNames.h"
#include "app/StartChecks.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/CropRowLimits.h"
#include "platform/report/forms/ReportPreview.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/Application.h"
#include "platform/ui/forms/WidgetServices.h"

namespace {

// Help and version, and a wrong argument; -1 when the program goes on.
int answerCommandLine(const ralvo::CommandLine& c) {
  switch (c.action) {
    case ralvo::CommandLine::Action::Help:
      std::fputs(qPrintable(ralvo::usageText()), stdout);
      return 0;
    case ralvo::CommandLine::Action::Version:
      std::printf("ralvo %s\n", RALVO_VERSION);
      return 0;
    case ralvo::CommandLine::Action::Error:
      std::fprintf(stderr, "ralvo: %s\nralvo --help kertoo käytön.\n", qPrintable(c.error));
      return 2;
    case ralvo::CommandLine::Action::Start:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Every answer of the command line needs no display: it is given before
  // the GUI starts (Qt's own options are passed over).
  {
    QStringList raaka;
    for (int i = 0; i < argc; ++i) raaka << QString::fromLocal8Bit(argv[i]);
    if (const int loppu = answerCommandLine(ralvo::parseCommandLine(raaka)); loppu >= 0)
      return loppu;
    if (ralvo::resolveProgramFolder(raaka, QProcessEnvironment::systemEnvironment()).isEmpty()) {
      std::fprintf(stderr, "ralvo: --kansio vaatii kansion nimen\n");
      return 2;
    }
    // Qt ends the program with an abort when it finds no display.
    if (!ralvo::displayReachable(raaka, QProcessEnvironment::systemEnvironment())) {
      std::fprintf(stderr, "ralvo: %s\n", qPrintable(ralvo::noDisplayText()));
      return 1;
    }
  }
  ralvo::ui::Application app(argc, argv);
  const ralvo::CommandLine komentorivi = ralvo::parseCommandLine(app.arguments());
  if (const int loppu = answerCommandLine(komentorivi); loppu >= 0) return loppu;
  // A trial run (package checks): every box is printed and answered as if
  // closed, and the program ends once the command line's plan is opened,
  // printing the plan and its parcels.
  const bool koeajo = qEnvironmentVariableIsSet("RALVO_KOEAJO");
  if (koeajo)
    ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) {
      std::fprintf(stderr, "ralvo: %s\n", qPrintable(m.text));
      return ralvo::ui::escapeAnswer(m.buttons);
    });
  ralvo::setProgramNames();
  ralvo::ui::installWidgetServices();
  if (!ralvo::ui::installFinnishQtTexts())
    std::fprintf(stderr, "ralvo: Qt:n suomenkielisiä tekstejä ei löydy\n");
  ralvo::report::installReportOutputs();
  ralvo::installCropRowFigures();

  const QString folder =
      ralvo::resolveProgramFolder(app.arguments(), QProcessEnvironment::systemEnvironment());
  if (folder.isEmpty()) {
    std::fprintf(stderr, "ralvo: --kansio vaatii kansion nimen\n");
    return 2;
  }
  const QString data = ralvo::installedDataFolder();
  if (data.isEmpty()) {
    // Nothing works without them: said before anything is tried.
    const QString teksti = ralvo::missingDataText(QCoreApplication::applicationDirPath());
    std::fprintf(stderr, "ralvo: %s\n", qPrintable(teksti));
    if (!koeajo) ralvo::ui::messageBox(teksti, ralvo::ui::Buttons::Ok, ralvo::ui::Icon::Critical);
    return 1;
  }
  // Its record is saved by the start once the news it brings is told.
  const ralvo::SeedResult seeded = ralvo::seedProgramFolder(folder, data);
  if (!QDir(folder).exists()) {
    // Started from the menu, no one reads stderr: the box says it too.
    const QString teksti = ralvo::programFolderProblem(folder);
    if (!koeajo) std::fprintf(stderr, "ralvo: %s\n", qPrintable(teksti));
    ralvo::ui::messageBox(teksti, ralvo::ui::Buttons::Ok, ralvo::ui::Icon::Critical);
    return 1;
  }
  for (const QString& f : seeded.failed)
    std::fprintf(stderr, "ralvo: tiedostoa %s ei voitu kopioida\n", qPrintable(f));
  ralvo::setProgramFolder(folder);

  ralvo::Ohjelma ohjelma;
  ralvo::kytkeOhjelma(ohjelma);
  ohjelma.paivitaKomennot();
  if (!ohjelma.kaynnista()) return 1;
  ohjelma.show();
  ohjelma.activateWindow();
  if (!komentorivi.plan.isEmpty()) ralvo::openPlanFromCommandLine(ohjelma, komentorivi.plan);
  if (koeajo) {
    const QString avattu = ralvo::openPlanReport();
    std::fputs(qPrintable(avattu), stdout);
    ohjelma.close();
    return avattu.isEmpty() ? 1 : 0;
  }
  return app.exec();
}
