// SPDX-License-Identifier: MIT
#pragma once
// The phosphorus history of a basic parcel without its windows: the entries
// ordered latest year first, the rows of the history list with their year
// totals, the search for the start of the running balancing period, and the
// area-weighted balance of one year's entries.

#include <QString>
#include <QStringList>

#include "plandb/clsKiertoAlkio.h"

namespace ralvo {

// Moves the entries into a new collection, the greatest numeric year first,
// within a year by growing parcel (trimmed, upper case), then as they came.
// The source is emptied.
colKiertoAlkiot JarjestaTapahtumat(colKiertoAlkiot& tapahtumat);

// The history list's rows of the ordered entries: each realised entry, and
// after the last of a year with two or more the year's total.
QStringList PTasehistorianRivit(const colKiertoAlkiot& jarjestetyt);

// What the start-year search found. Without a year, ilmoitus says which
// notice applies.
struct tAloitushaku {
  enum class Ilmoitus { Ei, Katkennut, AlaMuuttunut, Kesken, Puuttuu };
  int vuosi = 0;
  QString rivit;  // the markers met, one line each
  Ilmoitus ilmoitus = Ilmoitus::Ei;
  int puuttuvaVuosi = 0;
};
// Walks back from the year before viAloitusvuosi at most four years over the
// realised entries of the growing parcel.
tAloitushaku EtsiAloitusvuosi(const colKiertoAlkiot& jarjestetyt,
                              const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                              int viAloitusvuosi);
// The notice's text and whether it carries the information icon.
QString AloitushaunIlmoitus(const tAloitushaku& haku, bool& infoKuvake);
// The confirmation question of a found start year.
QString AloitusvuodenKysymys(const tAloitushaku& haku);

// One year's balance of a basic parcel for N (0), P (1) or K (2).
struct tPeruslohkonTase {
  QStringList rivit;  // growing parcel, balance, area
  QString ala;        // "Peruslohkon ala: 5,00 ha"
  QString tase;       // "Peruslohkon P -tase: +2,0 kg/ha"
};
tPeruslohkonTase LaskePeruslohkonTase(const colKiertoAlkiot& alkiot, int ravinne);

}  // namespace ralvo
