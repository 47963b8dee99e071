#pragma once
// The program-wide settings record: the program folder, the main window's
// place and size, the version text and the paths of the data files every
// part of the program uses. Filled at start-up.

#include <QString>

namespace ralvo {

struct tOhjelmanAsetukset {
  QString sOhjelmaKansio;  // the program folder, ending in "/"
  double vYla = 0;         // main window top, twips
  double vVasen = 0;       // main window left, twips
  double vKorkeus = 0;     // main window height, twips
  double vLeveys = 0;      // main window width, twips
  QString sVersio;         // "major.minor"
  QString sPerustietokanta;  // basic-data database and template of new plans: suunR90.db
  QString sLajiketiedosto;   // the older variety file: lajike.lke
  QString sYhteinenKanta;    // the common database: yhtr9.db
  QString sOhjetiedosto;     // the program help
};

extern tOhjelmanAsetukset gOhjelmanAsetukset;

// Fills the folder and the data-file paths from a program folder.
void asetaOhjelmakansio(tOhjelmanAsetukset& asetukset, const QString& kansio);

}  // namespace ralvo
