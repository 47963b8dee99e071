// SPDX-License-Identifier: MIT
#pragma once
// The window-free part of the plan window's planning and parcel commands:
// what is handed to a crop planning window before it is shown, the choice of
// the balance year, and the writes of the commands that change several rows,
// each in one transaction (a failure leaves the plan file as it was).

#include <QString>
#include <cstdint>
#include <optional>

#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

class CropPlanningWindow;
struct tLohko;

// ---- planning

// The planning-mode text added to a crop window's caption in "Suunnittele".
QString suunnittelutavanTeksti(const QString& koodi, std::int16_t vahennetty,
                               std::int16_t laajaperainen);
// The public members of the window set from the mode and the farm's options
// (1 yes); the extensive-grassland member only when that value is given.
bool AsetaSuunnittelutapa(CropPlanningWindow& ikkuna, const QString& tapa, std::int16_t vahennetty,
                          std::optional<std::int16_t> laajaperainen = std::nullopt);
// The window's caption + " suunnittelu:" + the text.
void LisaaOtsikkoonSuunnittelutapa(CropPlanningWindow& ikkuna, const QString& teksti);
// A whole number with its sign always shown, zero as "+0".
QString etumerkilla(int arvo);
// The parcel's carried-over nutrients written into the window by its name.
void FRMAsetaEdVuodenRavinteet(CropPlanningWindow& ikkuna, const tLohko& lohko);
void FRMAsetaEdVuodenRavinteet(CropPlanningWindow& ikkuna);  // gLohko

// ---- balance

// The balance basis for the selected parcels, of which `suunniteltuja` have
// this year's plan: all → the balance-year dialog (1 this year's plan, 2 the
// previous year's corrections; cancelled: none); some → the question about
// last year's balance (No: none); none → 0, carried over from last year.
std::optional<std::int16_t> taseenTapa(int valittuja, int suunniteltuja);

// ---- writes of several rows

// Deletes this year's plan of the parcel with its seed and manure rows and
// unlinks the parcel (tauluTamaVuosi "UUSI ", the four group keys 0). A
// failure: the disk-error box and no.
bool poistaLannoitussuunnitelma(const QString& polku, std::int32_t keyLohko, const QString& taulu,
                                std::int32_t avain);

// Deletes the parcel with its rows and, when it was linked to a map figure,
// the link from the list and the stored links. The list is changed only when
// everything was written. The disk-error box on failure.
bool poistaLohkoLiitoksineen(const QString& polku, std::int32_t keyLohko,
                             colKartanAvaimet& liitokset);

// The split dialog's answer.
struct tJaonTulos {
  QString pubNimi1, pubNimi2;
  float pubOsa1Ha = 0, pubOsa2Ha = 0;
  QString pubPerLohko1, pubPerLohko2;
  QString pubKasLohko1, pubKasLohko2;
  clsColLohkonNaytteet pubColOsan1Naytteet, pubColOsan2Naytteet;
};

// A part of a split into the parcel record: name, area, identifiers and the
// soil fields of the part's main sample.
void asetaJaonOsa(tLohko& lohko, const QString& nimi, float ala, const QString& perTunnus,
                  const QString& kasvuTunnus, const clsColLohkonNaytteet& naytteet);

// Stores a split: the first part over the parcel (its samples replaced), the
// second as a new parcel with its samples and the old parcel's carried
// bookkeeping values, and the parcel's map link removed. gLohko is left
// holding the second part and gLohkonNaytteet its samples; uusiAvain its key.
// liitosPurettu tells whether a link went. No on failure, nothing written.
bool tallennaJako(const QString& polku, std::int32_t keyLohko, const tJaonTulos& jako,
                  colKartanAvaimet& liitokset, bool& liitosPurettu, std::int32_t& uusiAvain);

// Stores a merge that the dialog put into gLohko and gLohkonNaytteet: the
// map links of both parcels removed, `poistettava` deleted and the merged
// parcel stored under `jaava`. No on failure, nothing written.
bool tallennaYhdistys(const QString& polku, std::int32_t poistettava, std::int32_t jaava,
                      colKartanAvaimet& liitokset, bool& liitosPurettu);

// A new parcel from gLohko and gLohkonNaytteet: its plan links and carried
// values cleared, stored with its samples under a new key (uusiAvain).
bool lisaaUusiLohkoTiedostoon(const QString& polku, std::int32_t& uusiAvain);

}  // namespace ralvo
