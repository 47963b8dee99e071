// SPDX-License-Identifier: MIT
#pragma once
// The year roll-over without a window: a new plan file, made from the
// template, is filled from last year's plan (this version's or an older
// one's): the parcels with their samples and carried nutrients, the farm with
// the new year and planning mode, the memos, optionally the manure types, the
// map links and the cultivation history. Questions go through message boxes
// and the option dialogs of RollOverQuestions.h.
//
// The new file is written in one transaction and the old plan's links are
// removed only when the new plan is complete, so an abort leaves the old plan
// as it was; the caller deletes the half-made new file. TeeSiirto builds the
// new plan under a temporary name beside the chosen one and renames it when
// it is whole, so a crash never leaves a half-made plan under that name.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace ralvo {

namespace db {
class Database;
class Recordset;
}  // namespace db

// -1 done, 0 cancelled or failed. tilanNimi and vuosi get the new plan's farm
// name and planning year. `kokonainen` runs once the new file is whole and
// closed, before the old plan gives up its map links; an Error thrown there
// ends the roll-over as failed.
std::int16_t TeeSeuraavanVuodenSuunnitelma(const QString& vanha, const QString& uusi,
                                           bool lannanTiedot, QString& tilanNimi, QString& vuosi,
                                           const std::function<void()>& kokonainen = {});
// The same for a plan of version 7.0 or 8.0 (the manure types are not carried,
// nor the bookkeeping memos, the balancing start year or the farm memos).
std::int16_t TeeSeuraavanVuodenSuunnitelmaVanhasta(const QString& vanha, const QString& uusi,
                                                   bool lannanTiedot, QString& tilanNimi,
                                                   QString& vuosi,
                                                   const std::function<void()>& kokonainen = {});

// The farm row with the year asked, and the planning mode ("Tarkennettu").
// -1 done, 0 failed.
std::int16_t KopioiTilaJaSuunnittelutapa(const QString& vanha, const QString& uusi);
// The old plan's manure types into the new plan, stocks zeroed. -1 / 0.
std::int16_t SiirraLantalajit(const QString& vanha, const QString& uusi);

// ".s70" or ".s80", whatever the case.
bool onkoVanhaVersio(const QString& polku);

// ---- the cultivation history (UusiSuunnitelma_historia.cpp)

struct tPeruslohkoVastaavuus {
  QString sPeruslohkonTunnus;
  QString sPeruslohkonNimi;
  QString vanhaAvain;  // empty for a basic parcel added in this run
  QString uusiAvain;   // empty when adding it failed
};
// Index 0 is not used.
using tPeruslohkotaulu = std::vector<tPeruslohkoVastaavuus>;

// Carries the history and adds the year just ended; -1 done, 0 when
// something failed (it has been reported; what was written stays).
std::int16_t MuodostaHistoriatapahtumat(const QString& vsVanhaSuunnitelma,
                                        const QString& vsUusiSuunnitelma);
std::int16_t KopioiKiertohistoria(db::Database& vanha, db::Database& uusi, tPeruslohkotaulu& taulu);
// The new row's lAvain, -1 after a failure ("Lisää peruslohko kiertoon").
std::int32_t LisaaPeruslohkoKiertoon(db::Recordset& rs, const QString& tunnus, const QString& nimi);
// The first entry from 1 on whose identifier equals, blanks removed; -1.
int EtsiPeruslohko(const QString& tunnus, const tPeruslohkotaulu& taulu);

// ---- the new-plan steps around the roll-over

// The old version's program folder ("ralvo70", "ralvo80") in the first of
// the roots where it holds the program file `ohjelma`; "" when none does.
QString etsiVersionKansio(const QString& kansionNimi, const QString& ohjelma,
                          const QStringList& juuret);
// Where an older version's folder is looked for: the home folder, then every
// mounted volume.
QStringList vanhanVersionJuuret();
bool EtsiVersio70Kansio(QString& kansio);
bool EtsiVersio80Kansio(QString& kansio);

// Option 1, 2 or 3 of the new-plan dialog: makes the new plan `uusi` (a
// name not in use) from the template and last year's plan. It is built under
// a temporary name beside `uusi` and renamed only when whole; a failure
// leaves nothing. Yes when the new plan is ready. A file that another program
// put under the name meanwhile stays: the plan takes the first free name
// "<name> (2).s90", "<name> (3).s90" … instead, `uusi` becomes that name, and
// the user is told.
bool TeeSiirto(int valinta, const QString& vanha, QString& uusi, bool lannanTiedot,
               QString& tilanNimi, QString& vuosi);
// The n-th other name for a plan whose name was taken: "Koti.s90", 2 ->
// "Koti (2).s90".
QString vaihtoehtoinenNimi(const QString& polku, int n);
// "tausta.bmp" of the old plan's folder over the program folder's, when it
// loads as a picture; "kartta.hlp" of the old folder when the program folder
// has none. Failures are silent.
void KopioiTaustakuva(const QString& vanhaKansio);
// "lajike.mdb" of the old plan's folder over the program folder's, when it
// opens as a variety database, replaced in one step; then the varieties are
// read again. Yes when copied; failures are silent.
bool KopioiLajiketietokanta(const QString& vanhaKansio);

}  // namespace ralvo
