// SPDX-License-Identifier: MIT
#pragma once
// Support-scheme limits under the farm's measure "vähennetty lannoitus"
// (reduced fertilization): cereal, other-crop and grassland N, and P of every
// crop group. Axes and conventions as in lannoita2007.h; every N function also
// gives a short rule text naming the group of the reduced rules that applied.
// K limits and the garden N limits stay the normal ones.

#include <QString>

namespace ralvo {

// Recommended N equals the limit. An unknown crop gives an empty rule text.
bool HaeVahennettyViljanNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, short& nRaja,
                              short& suositus, short& syysN, QString& saanto);
// The crop is trimmed and matched without regard to case; the yield level
// plays no part. Some rows leave the rule text as it was.
bool HaeVahennettyMuunKasvinNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, int satotaso,
                                  short& nRaja, short& suositus, QString& saanto);
// Never -1: 0 for any class outside the table.
short HaeVahennettyPRaja(const QString& pLuokka, const QString& kasvi);
// As HaeNurmenNRaja, with the reduced values: the applications start without
// a value (written as nothing, "//-1"), no extensive-grassland cap, and a
// refinement type outside 0..3 changes nothing.
QString HaeVahennettyNurmenNRaja(int vyohyke, int maalajiryhma, const QString& kasvi,
                                 int tuotantomuoto, int niittoja, short& yhteensa,
                                 bool kesaperustaminen, bool syysperustaminen, int tarkennustyyppi,
                                 double analyysi, QString& saanto);
// "säilörehu", "laidun", "kuivaheinä", or "?".
QString HaeTuotantomuodonNimi(int tuotantomuoto);

// Tells the user, in at most one information box, that the farm has not yet
// stated its choice of reduced fertilization or, failing that, of the
// extensive-grassland contract (code 0: not stated).
void IlmoitaPuuttuvaLisatoimenpide(int vahennettyLannoitus, int laajaperainenNurmi);

}  // namespace ralvo
