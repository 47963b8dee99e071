// SPDX-License-Identifier: MIT
#pragma once
// Care and harvest entries of the bookkeeping without a window: the slot
// columns of a KIRJANPITO row, counting and writing one slot for a set of
// parcels, the ready-made care operations, the date shortcuts, the checks of
// the several-parcel dialogs, the yield calculator's figures, the average
// yields of chosen parcels and the farm average of one crop.
//
// What the dialogs keep from one use to the next while the program runs is
// gSatomerkintojenMuisti (emptied with the program state).

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plandb/tLohkonSadot.h"

namespace ralvo {

// ---------------------------------------------------------------- slots

enum class Merkintalaji { Hoito, Sato };

// The columns of slot k, the description first: care 1..6 (kasvinsK,
// kasvinsKPvm), harvest 1..4 (satoK, satoKKgHa, satoKPvm, satoKKgYht).
// Empty for a number outside the range.
QStringList merkintapaikanSarakkeet(Merkintalaji laji, int k);
// The number of slots of the kind: 6 or 4.
int merkintapaikkoja(Merkintalaji laji);

// A slot is filled when any of its texts holds at least one character.
bool OnkoMerkintaTaytetty(const QStringList& arvot);

// The number of parcels of the set whose row has slot k filled; 0 for an
// empty table or a slot out of range; -1 after the error report under the
// kind's counting name.
std::int16_t LaskeHoitomerkinnat(const QString& dbPolku, int k,
                                 const std::vector<std::int32_t>& lohkot);
std::int16_t LaskeSatomerkinnat(const QString& dbPolku, int k,
                                const std::vector<std::int32_t>& lohkot);

// Writes slot k of every parcel of the set that has a row, each text cut to
// its column; harvest also empties satoKKgYht. One transaction: a failure
// (reported under the kind's writing name) leaves every row as it was.
bool TallennaHoitomerkinnat(const QString& dbPolku, int k, const QString& kuvaus,
                            const QString& pvm, const std::vector<std::int32_t>& lohkot);
bool TallennaSatomerkinnat(const QString& dbPolku, int k, const QString& kuvaus, const QString& pvm,
                           const QString& satoKgHa, const std::vector<std::int32_t>& lohkot);

// The ready-made care operations, each with its trailing blank.
QStringList ValmiitHoitotoimet();

// The date n days before the day, "dd.mm.yy".
QString paivamaaraTaaksepain(const QDate& paiva, int n);

// ---------------------------------------------------------------- dialog checks

// What stops "Tee hoitomerkintä" / "Tee satomerkintä" before the parcels are
// looked at: the message and the box that gets the focus ("kuvaus", "pvm",
// "kerta", "sato"). katkaise: the description is cut to 60 (care).
struct tMerkinnanEste {
  QString viesti;
  QString kohde;
  bool katkaise = false;
};
std::optional<tMerkinnanEste> tarkistaHoitomerkinta(const QString& kuvaus, const QString& pvm,
                                                    const QString& kerta);
std::optional<tMerkinnanEste> tarkistaSatomerkinta(const QString& kuvaus, const QString& pvm,
                                                   const QString& kerta, const QString& sato);
// The question before overwriting filled slots.
QString korvauskysymys(int valittuja, int taytettyja);

// ---------------------------------------------------------------- yield calculator

// The format of the figures: as many decimals as the longer of the two
// inputs has after its first separator ("," or ".").
int satolaskunDesimaalit(const QString& lkm, const QString& yksikkopaino);
QString satolukuMuodossa(double arvo, int desimaalit);

// "Laske": tapa 0 per parcel, 1 per hectare. Per parcel with area 0 leaves
// the per-hectare figure as it was (nullopt).
struct tSatolaskelma {
  std::optional<QString> lohkolta;
  std::optional<QString> hehtaarilta;
};
tSatolaskelma laskeSatolaskurilla(int tapa, const QString& lkm, const QString& yksikkopaino,
                                  double ala);

// ---------------------------------------------------------------- average yields

struct tKorjuunSummat {
  int lohkoja = 0;                // with a yield of the harvest
  double ala = 0;                 // their area
  double sato = 0;                // their yield, kg
  std::int64_t keskisato = 0;     // per ha, rounded; 0 without area
  std::int64_t kokonaissato = 0;  // rounded
};
std::array<tKorjuunSummat, 4> laskeKeskisadot(const std::vector<tLohkonSadot>& lohkot);

// The rows of harvest k's combo (k 1..4): "kg/ha, name", highest per hectare
// first; a parcel of area 0 with a yield comes last with "?".
QStringList keskisatolistanRivit(const std::vector<tLohkonSadot>& lohkot, int k);

// The farm average of one crop: over the parcels (keys of the list rows of
// that crop), the crop area and the area to fill (all, or with only-empty
// those whose description k and kg/ha k are blank). Parcels without a
// bookkeeping or parcel row are passed over. No after the error report.
struct tKeskisadonAlat {
  double kasvinAla = 0;
  double tayttoAla = 0;
};
bool LaskeKeskisadonAlat(const QString& dbPolku, const std::vector<std::int32_t>& lohkot, int k,
                         bool vainTyhjat, tKeskisadonAlat& alat);
// "p-ala: 4.00 / 6.00 ha", or "p-ala: 6.00 ha" when the two are equal.
QString keskisadonAlateksti(const tKeskisadonAlat& alat);
// Writes description k (first 25) and kg/ha k (first 6) into the rows of the
// parcels (only the blank ones with vainTyhjat), in one transaction. The
// count written, or -1 after the error report (nothing written then).
int TallennaKeskisato(const QString& dbPolku, const std::vector<std::int32_t>& lohkot, int k,
                      const QString& keskisato, const QString& selite, bool vainTyhjat);

// ---------------------------------------------------------------- the run's memory

struct tSatomerkintojenMuisti {
  std::int16_t miValittuEdellinen = -1;  // plant-protection pick row
  int miIlmoitustapa = -1;               // yield calculator's method
  QString msYksikkopaino;
  QString valmiitPvm;  // the ready-made operations' date
};
extern tSatomerkintojenMuisti gSatomerkintojenMuisti;

}  // namespace ralvo
