// SPDX-License-Identifier: MIT
#pragma once
// The toolbox's services of time, the web and files: waiting, the home
// page, the trash, LZ-compressed files and folders. The help and the mouse
// pointer's place are in frame/forms/PERUS_ohje.h.

#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace ralvo {

// Waits while processing window events until more than `sekunnit` seconds
// have passed since `alku` (a ui::tickCount() reading; now when not given),
// but never much beyond 5 seconds. Events are processed at least once.
void Odota(double sekunnit, std::optional<qint64> alku = std::nullopt);

// The product's home page: the supplier file's address unless one is set
// (an empty one clears it). Empty when the dealer has named none.
QString kotisivunOsoite();
void asetaKotisivunOsoite(const QString& osoite);

// Opens the home page in the user's browser; a warning box on failure.
void AvaaKotisivu(QWidget* lomake);

// Moves one file to the trash. 6 moved and gone; 2 the user declined or the
// file is still there; 7 failed.
int PoistaRoskakoriin(const QString& polku, bool kysyVahvistus, bool naytaEdistyminen);

// Expands an LZ (SZDD) compressed file into the target. The target is
// written in full or not at all. Reports its own failures.
bool PuraTiedosto(const QString& lahde, const QString& kohde);

// A private temporary folder of this run, removed at exit; trailing "/".
QString TilapaisKansio();

// There is no Windows folder here: the program folder stands for it.
QString WindowsKansio();
// There is no Windows system folder here: the system-wide data folder
// (e.g. /usr/share/) stands for it.
QString JarjestelmaKansio();

// The path up to and including its last "\", "/" or ":"; empty when none.
QString ErotaKansio(const QString& polku);
// The part after the last "\", "/" or ":"; empty when none.
QString ErotaNimi(const QString& polku);

}  // namespace ralvo
