// SPDX-License-Identifier: MIT
#pragma once
// The rotation and history store of a plan file: the basic parcels
// (KIERTOLOHKOT) and their entries (KIERROT), read and written without the
// rotation window. Texts are cut to their columns when written; an entry
// read from a row keeps the values as stored.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "plandb/clsKiertoAlkio.h"

namespace ralvo {

namespace db {
class Recordset;
}
class RowColumns;

// Adds one KIERROT row to the caller's recordset, every text cut to its
// width; rsDBAvain gets its lAvain. A failure: the
// disk-error box, no, rsDBAvain unchanged.
bool TallennaKiertotapahtuma(db::Recordset& recsTaulu, std::int32_t vlPeruslohkonAvain,
                             const QString& vsTyyppi, const QString& vsVuosi,
                             const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                             const QString& vsKasvi, double vdNTase, double vdPTase, double vdKTase,
                             const QString& vsMuistiinpano, const QString& vsNurmenPerustVuosi,
                             const QString& vsSyksynLantamerkinta, const QString& vsPTasausmerkinta,
                             QString& rsDBAvain);

// History entries added to a plan's KIERROT as TallennaKiertotapahtuma adds
// each, held and written a set of rows at a time. A set that cannot be
// stored is written again row by row through the same steps as
// TallennaKiertotapahtuma, so that each row that fails is reported alone and
// the others stay.
class HistoryRowWriter {
 public:
  // The plan's file; it shares the connection of the caller's handle.
  explicit HistoryRowWriter(const QString& polku);
  ~HistoryRowWriter();
  HistoryRowWriter(const HistoryRowWriter&) = delete;
  HistoryRowWriter& operator=(const HistoryRowWriter&) = delete;
  // Holds the entry and writes a full set. No when a row failed (reported).
  bool add(std::int32_t vlPeruslohkonAvain, const QString& vsTyyppi, const QString& vsVuosi,
           const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla, const QString& vsKasvi,
           double vdNTase, double vdPTase, double vdKTase, const QString& vsMuistiinpano,
           const QString& vsNurmenPerustVuosi, const QString& vsSyksynLantamerkinta,
           const QString& vsPTasausmerkinta);
  // Writes what is held. No when a row failed (reported).
  bool flush();

 private:
  struct Rows;
  std::unique_ptr<Rows> d_;
};

// Appends a new entry holding the values under vsAvainLevylla; a key the
// collection holds raises to the caller.
void LisaaTapahtumaJoukkoon(colKiertoAlkiot& rcolTapahtumat, std::int32_t vlPeruslohkonFKey,
                            const QString& vsTyyppi, const QString& vsVuosi,
                            const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                            const QString& vsKasvi, double vdNTase, double vdPTase, double vdKTase,
                            const QString& vsMuistiinpano, const QString& vsNurmenPerustVuosi,
                            const QString& vsSyksynLantamerkinta, const QString& vsAvainLevylla,
                            const QString& vsPTasausmerkinta);

// The entry of the current KIERROT row, read through its recordset's columns
// (a missing sPTasaus reads as "").
void lisaaKiertorivi(colKiertoAlkiot& tapahtumat, RowColumns& rs);

// Every entry of one basic parcel, in the order the file gives them; the
// collection is replaced. A failure: the disk-error box and no, the
// collection holding what was read before it.
bool LuePeruslohkonKierrotDBsta(const QString& vsPolkunimi, colKiertoAlkiot& rcolTapahtumat,
                                std::int32_t vlPeruslohkonAvain);

// The entries of the basic parcels whose keys (decimal texts) are given, in
// table order. A key given twice fails: the error report "Lue
// peruslohkojen tapahtumat" and no.
bool LuePeruslohkojoukonKierrotDBsta(const QString& vsPolkunimi, colKiertoAlkiot& rcolTapahtumat,
                                     const std::vector<QString>& rlaAvaimet);

// The basic parcels: element 0 empty, then per row its trimmed name,
// trimmed identifier and key. Answers the number of rows; a failure: the
// error report "Lue peruslohkot" and 0.
std::int16_t LueKiertolohkot(const QString& vsSunnitelmaDB, std::vector<QString>& rsaLohkot);

}  // namespace ralvo
