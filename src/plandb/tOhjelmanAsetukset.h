// SPDX-License-Identifier: MIT
#pragma once
// The program-wide settings record: the program folder, the main window's
// place and size, the version text and the paths of the data files every
// part of the program uses. Filled at start-up.

#include <QString>

namespace ralvo {

struct tOhjelmanAsetukset {
  QString sOhjelmaKansio;    // the program folder, ending in "/"
  double vYla = 0;           // main window top, twips
  double vVasen = 0;         // main window left, twips
  double vKorkeus = 0;       // main window height, twips
  double vLeveys = 0;        // main window width, twips
  QString sVersio;           // "major.minor"
  QString sPerustietokanta;  // basic-data database and template of new plans: suunR90.db
  QString sLajiketiedosto;   // the older variety file: lajike.lke
  QString sYhteinenKanta;    // the common database: yhtr9.db
  QString sOhjetiedosto;     // the program help
  // Where backups go and are restored from, ending in "/": the folder named in
  // "varmuuskopiot.ini" of the program folder, else ~/Ralvo-varmuuskopiot/.
  QString sVarmuuskopioKansio;
};

extern tOhjelmanAsetukset& gOhjelmanAsetukset;

// Fills the folder and the data-file paths from a program folder, and the
// backup folder with its default.
void asetaOhjelmakansio(tOhjelmanAsetukset& asetukset, const QString& kansio);

// Reads the backup folder from "varmuuskopiot.ini" in the program folder: a
// line "kansio=<folder>". The settings file's line layout is fixed, so the
// backup folder has its own file. Without the file, or without such a line,
// the folder keeps its value.
void LueVarmuuskopiokansio(tOhjelmanAsetukset& asetukset);

}  // namespace ralvo
