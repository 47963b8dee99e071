// Entry point. Until the main window exists the program prepares its
// program folder, reports its version and that folder, and ends.
#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <cstdio>

#include "frame/ProgramFolder.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("Ralvo %s\n", RALVO_VERSION);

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

  std::printf("Ohjelmakansio: %s\n", qPrintable(QDir::toNativeSeparators(folder)));
  return 0;
}
