// SPDX-License-Identifier: MIT
#pragma once
// What the map window keeps for the whole run: the recently used maps and
// its remembered layout. The window's controls start afresh each time it is
// opened; these do not.

#include <QString>
#include <QStringList>

namespace ralvo {

struct KarttaikkunanTila {
  // Table paths without extension, newest first.
  QStringList mcolViimeisetKartat;
  int miKartanVasen = 0;
  bool mbPalautetaan = false;
  // "Tiedot" has told once that it shows the obstacles.
  bool mbEsteetIlmoitettu = false;
  // "temp1" was made by a measurement of this run.
  bool mbApukarttaLuotu = false;
  void reset() { *this = KarttaikkunanTila{}; }
};
extern KarttaikkunanTila gKarttaikkuna;

// Puts the map first, dropping an earlier entry of the same path.
void LisaaViimeisiinKarttoihin(QStringList& kartat, const QString& taulu);
// Empties the list and adds each path (".dbf" removed) in order, so that
// the last one given ends up first.
void MuodostaTiedostovalikko(QStringList& kartat, const QStringList& polut);
// A map path without its ".dbf" (any case); others unchanged.
QString IlmanDbfPaatetta(const QString& polku);

// The guidance of the precondition check; "" when the map may be used.
QString KartanPuute(bool onkoKartta, bool onkoTausta, bool onkoMittakaava, bool vaadiKartta,
                    bool vaadiTausta, bool vaadiMittakaava);
// The three lines of "Kartan tiedot".
QString KartanTiedot(const QString& taulu, const QString& tausta, bool mittakaava, double leveys,
                     double korkeus, bool mitatLuettu);

}  // namespace ralvo
