// SPDX-License-Identifier: MIT
#pragma once
// The settings file "RALVO2.INI" in the program folder and the list of the
// most recently closed plans.
//
// The file is lines ended by CR LF, in this order: the main window's top,
// left, height and width in twips as decimal text, then zero to seven lines
// "tiedosto=<full path>", the most recently closed plan first.

#include <QString>
#include <QStringList>
#include <functional>

#include "plandb/tOhjelmanAsetukset.h"

namespace ralvo {

inline constexpr int kViimeisiaEnintaan = 7;

// The recent plans, most recently closed first. Entry i (1..n) of the menu
// is position i - 1 here. Paths keep their case.
extern QStringList gViimeisetSuunnitelmat;

// The main window's place and size in a fresh installation, twips.
inline constexpr double kIkkunanOletusYla = 12;
inline constexpr double kIkkunanOletusVasen = 12;
inline constexpr double kIkkunanOletusKorkeus = 7152;
inline constexpr double kIkkunanOletusLeveys = 9600;

QString alustustiedostonPolku(const QString& kansio);

// Reads the settings file of the folder into the record's folder and
// geometry, and the recent plans into gViimeisetSuunnitelmat.
// - No folder: the warning of an unknown folder, and no.
// - No file (first start): defaults, and the file is written with them.
// - A damaged or short file: what can be read is used, defaults for the rest,
//   and one short warning; the program goes on.
bool LueAlustustiedosto(tOhjelmanAsetukset& asetukset, const QString& kansio);

// Writes the geometry and the recent plans. The file is replaced as a whole
// or not at all; false when it could not be written, with the cause as the
// current error's description.
bool KirjoitaAlustustiedosto(const QString& kansio, double yla, double vasen, double korkeus,
                             double leveys, const QStringList& viimeiset);

// The window geometry of the settings (twips) kept on the screen (twips):
// a width below 7000 or beyond the screen becomes 9600; a height below 4000
// or beyond the screen 7152; a top below 0 or below the screen's bottom
// less 1000, or such a left, becomes 12.
void RajaaIkkunanPaikka(tOhjelmanAsetukset& asetukset, double naytonLeveys, double naytonKorkeus);

// The list after closing the plan: the plan first, the others in their order
// without it, at most seven.
QStringList lisattyTiedostolistalle(const QStringList& lista, const QString& polku);

// The menu caption of entry i (1..n): " 1. " and the path, or only the part
// after the program folder for a plan under it.
QString tiedostolistanOtsikko(int i, const QString& polku, const QString& ohjelmakansio);

// Called whenever the recent plans change; the main window rebuilds its
// File menu with it.
void setRecentPlansChanged(std::function<void()> hook);

// Records a closed plan as the most recent one and rebuilds the menu.
void LisaaTiedostolistalle(const QString& polku);
// Removes entry i (1..n) and rebuilds the menu.
void PoistaTiedostolistalta(int i);

}  // namespace ralvo
