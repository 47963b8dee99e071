// Entry point: prepares the program folder and starts the main window.
#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>

#include "RalvoVersion.h"
#include "app/Kytkennat.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "platform/report/forms/ReportPreview.h"
#include "platform/ui/forms/Application.h"
#include "platform/ui/forms/WidgetServices.h"

int main(int argc, char** argv) {
  ralvo::ui::Application app(argc, argv);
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
  ralvo::kytkeOhjelma(ohjelma);
  ohjelma.paivitaKomennot();
  if (!ohjelma.kaynnista()) return 1;
  ohjelma.show();
  ohjelma.activateWindow();
  return app.exec();
}
