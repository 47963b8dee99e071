// SPDX-License-Identifier: MIT
#pragma once
// Parcel records (LOHKOT): the current parcel gLohko read and stored, parcels
// added and deleted with the rows that hang on them, name lookups, the list
// of basic-parcel identifiers and last year's carried-over nutrients. Each
// operation opens the plan by path and runs in one transaction.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "plandb/PlanRow.h"
#include "plandb/RowBlocks.h"
#include "plandb/RowSink.h"
#include "plandb/tLohko.h"
#include "platform/db/Database.h"

namespace ralvo {

class clsColLohkonNaytteet;

// The columns of LOHKOT that the parcel record holds. fKeyMarja and
// sNumeroListassa may be missing from older plans.
std::span<const PlanColumn<tLohko>> lohkoSarakkeet();

// Fills gLohko from the parcel's row. Not found or a failure: the common
// error report "Lohkon tietojen lukeminen" and no, gLohko unchanged.
// fKeyMarja and sNumeroListassa, missing from older plans, read as 0 and "".
bool LueLohko(const QString& dbPolku, std::int32_t avain);
// The same over the record given.
bool readParcel(const QString& dbPolku, std::int32_t avain, tLohko& lohko);
// Only what the plan window's list and summaries use of a parcel (keyLohko,
// sNumeroListassa, Lohko, kasvuLohTunnus, Pala, fKeyKalSu, tauluTamaVuosi,
// fKeyTamaVuosi); the record's other members are left at their defaults.
// Failures as readParcel.
bool readParcelListFields(const QString& dbPolku, std::int32_t avain, tLohko& lohko);
// Those columns' names, as the list reads them.
QStringList parcelListColumns();

// The list fields of every parcel in the order of LOHKOT's name index, read
// in one pass as readParcelListFields reads them one parcel at a time (the
// plan window's open). read() answers no, with nothing read and no error,
// when the pass cannot stand for the lookups: a key that is no whole number
// or is there twice, a list column missing, or a failure; the caller then
// looks the parcels up one by one.
class ParcelListRows {
 public:
  bool read(const QString& dbPolku);
  const std::vector<std::int32_t>& keys() const { return keys_; }
  // The parcel at position i of keys(), as readParcelListFields gives it.
  bool parcel(std::size_t i, tLohko& lohko) const;

 private:
  // The pass over the open file; kelpaa tells whether it stands for the lookups.
  bool readFrom(db::Database& d, bool& kelpaa);
  bool ended(bool luettu, bool kelpaa);
  std::vector<std::int32_t> keys_;
  std::vector<PlanColumn<tLohko>> columns_;
  RowBlocks values_;  // a parcel's in columns_
};

// Writes gLohko into the current row of a LOHKOT recordset that the caller
// has added or is editing (the caller updates). No on failure, without a box.
bool TallennaLohkorivi(db::Recordset& rs);
// The same over the record given.
bool writeParcelRow(db::Recordset& rs, const tLohko& lohko);

// Adds gLohko as a new parcel under the highest key plus 1 (1 for an empty
// table) with its bookkeeping row; uusiAvain and gLohko.keyLohko get the key.
// A failure leaves the plan as it was: the disk-error box, uusiAvain 0.
bool LisaaLohko(const QString& dbPolku, std::int32_t& uusiAvain);
// The same over the record given.
bool addParcel(const QString& dbPolku, tLohko& lohko, std::int32_t& uusiAvain);
// As LisaaLohko, and the samples of gLohkonNaytteet stored under the new key,
// all in one transaction: the parcel is there with its samples or not at all.
bool LisaaLohkoNaytteineen(const QString& dbPolku, std::int32_t& uusiAvain);
// The same over the record given.
bool addParcelWithSamples(const QString& dbPolku, tLohko& lohko, clsColLohkonNaytteet& naytteet,
                          std::int32_t& uusiAvain);

// Stores gLohko over the parcel's row and replaces its samples with those of
// gLohkonNaytteet, all or nothing. A key not in the table: no, without a box.
bool PaivitaLohko(const QString& dbPolku, std::int32_t avain);
// The same over the record given.
bool updateParcel(const QString& dbPolku, std::int32_t avain, const tLohko& lohko,
                  clsColLohkonNaytteet& naytteet);

// Deletes the parcel with every row that belongs to it: this year's crop plan
// with its manure and seed rows, and every row carrying the parcel's key in
// the crop-plan tables, LANTA, SIEMEN, KALKKI, KARTANAVAIMET, KIRJAUKSET,
// KIRJANPITO and NAYTTEET, so a later parcel given the freed key inherits
// nothing. All or nothing; not found: the disk-error box's first line.
bool PoistaLohko(const QString& dbPolku, std::int32_t avain);

// The name (20 characters, blanks kept) and the identifiers as stored;
// suunniteltu, when given, tells whether the parcel has this year's plan.
bool LueLohkonTunnukset(const QString& dbPolku, std::int32_t avain, QString& nimi,
                        QString& perLohTunnus, QString& kasvuLohTunnus,
                        bool* suunniteltu = nullptr);

// One row per parcel in stored order, "<basic-parcel id or name> - <plant-parcel
// id>" trimmed, with the parcel's key as item data. The sink is emptied first.
bool TaytaPeruslohkolista(const QString& dbPolku, RowSink& lista, bool peruslohkotunnuksin);

// Reads the parcel into gLohko and its plan of this year into its group's
// record, gLannat and gSiemenSuunnitelma. The year code selects nothing: the
// plan read is the one tauluTamaVuosi and fKeyTamaVuosi link. An unplanned
// parcel, a missing plan row or any failure shows the disk-error box (after
// the parcel reader's own report when the parcel could not be read) and
// answers no; the records may then be partly filled.
bool LueLohkoJaSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko);
// The area and the carried-over N, P, K, support N and support P as amounts
// (the stored values negated).
void LueEdVuodenRavinteet(bool& onnistui, const QString& dbPolku, std::int32_t avain, double& ala,
                          std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                          std::int32_t& ympP);

// What the balances read of a parcel: LueLohkonTunnukset's fields and, when
// asked for, LueEdVuodenRavinteet's values (edVuosi tells they are there).
struct tLohkonTaseTiedot {
  QString nimi, perLohTunnus, kasvuLohTunnus;
  bool suunniteltu = false;
  bool edVuosi = false;
  double ala = 0;
  std::int32_t n = 0, p = 0, k = 0, ympN = 0, ympP = 0;
  bool pala = false;  // ala holds the area as the bookkeeping's reader reads it
};
// Every parcel's balance fields in one pass over LOHKOT, by key, converted
// as the readers above convert them; with edellinenVuosi also last year's
// carried nutrients, with pala (and not edellinenVuosi) the area as
// LueSiirtyvatKirjanpidosta reads it. Quiet: a parcel missing here (its row
// not read, a value that does not convert, the whole pass failed) is read on
// its own by the readers above, which report as they always have.
QHash<std::int32_t, tLohkonTaseTiedot> LueLohkojenTaseTiedot(const QString& dbPolku,
                                                             bool edellinenVuosi,
                                                             bool pala = false);

// As LueLohkonTunnukset without the flag, texts trimmed; not found answers
// no without a box.
bool LueLohkonNimet(const QString& dbPolku, std::int32_t avain, QString& nimi,
                    QString& perLohTunnus, QString& kasvuLohTunnus);
// Appends each trimmed basic-parcel identifier not yet in the list.
bool LisaaPeruslohkotunnukset(const QString& dbPolku, QStringList& tunnukset);
// Appends every source row to the destination plan's LOHKOT under keys
// numbered on from its highest; names, identifiers, area, soil columns and
// vara1..vara6 are copied. No on failure, without a box.
bool LisaaLohkotTaulusta(db::Recordset& lahde, db::Database& kohde);
// Copies those columns of the source's current row into the destination's
// row being added or edited, texts cut to the destination's widths.
void KopioiLohkorivi(db::Recordset& lahde, db::Recordset& kohde);
// The basic-parcel identifiers of refined planning (TARKENNETUT), trimmed.
bool LueTarkennetutLohkot(const QString& dbPolku, QStringList& tunnukset);
// Replaces TARKENNETUT with one row per identifier, cut to 30.
bool TallennaTarkennetutLohkot(const QString& dbPolku, const QStringList& tunnukset);

}  // namespace ralvo
