// SPDX-License-Identifier: MIT
#pragma once
// Liming: how much lime raises a soil's pH by a given amount, what pH an
// amount reaches, the pH range of each pH class, and a parcel's lime plan
// in the plan file's table KALKKI. The parcel's row of LOHKOT points to its
// plan by fKeyKalSu (0 for none).

#include <QString>
#include <QVariant>
#include <cstdint>
#include <span>

#include "plandb/PlanRow.h"

namespace ralvo {

struct tLohko;

struct tKalkitussuunnitelma {
  std::int32_t keyKalkki = 0;
  std::int32_t fKeyLohko = 0;
  // The crop that sets the target pH, as the lime dialog's option: 0 "Vilja,
  // nurmi ym.", 1 "Ruokaperuna", 2 "Sokerijuurikas"; -1 none.
  std::int16_t kasvi = -1;
  QString txtKasvi;  // that option's caption; stored cut to 20
  float tavoitePh = 0;
  QString txtKalkkilaji;  // the lime product; stored cut to 30
  float tHa = 0;
  float yhteensa = 0;  // tonnes for the whole parcel
};

// The lime plan being made or shown.
extern tKalkitussuunnitelma gKalkitussuunnitelma;

// The record's columns in KALKKI.
std::span<const PlanColumn<tKalkitussuunnitelma>> kalkkiSarakkeet();

// ---------------------------------------------------------------- rules
// Soil type, humus class and soil-type prefix are the parcel card's texts,
// trimmed before use.

// Tonnes per hectare (a whole number) that raise the pH by nousu. A soil
// without a lime factor: the warning "Ohjelma ei löydä oikeaa kalkitusmäärää
// (t/ha)" and -1.
int LaskeKalkitustarve(float nousu, const QString& maalaji, const QString& multavuus,
                       const QString& etuliite);

// The pH that tHa of a product with the given factor reaches, to one decimal
// with a blank in front (" 6.1"); " ?" for a result above 8 or below 4, a
// soil without a lime factor, a product factor of 0 or not a number.
QString LaskeSaavutettavaPh(float ph, float tHa, const QVariant& tuotekerroin,
                            const QString& maalaji, const QString& multavuus,
                            const QString& etuliite);

// The pH range of the class on the soil; false when it cannot be given.
bool HaePhLuokanRajat(const QString& luokka, const QString& maalaji, const QString& multavuus,
                      float& alaraja, float& ylaraja);

// The pH class of the value on the soil; false when it cannot be given.
bool HaeKalkituksenPhLuokka(QString& luokka, float ph, const QString& maalaji,
                            const QString& multavuus);

// ---------------------------------------------------------------- lime plan

// Clears gKalkitussuunnitelma; its two keys stay.
void NollaaKalkitus();
// The same over the record given.
void clearLimePlan(tKalkitussuunnitelma& kalkitus);

// Reads the parcel's lime plan into gKalkitussuunnitelma. No when it has
// none, or after the disk-error box on a failure.
bool HaeKalkitus(const QString& dbPolku, std::int32_t lohko);
// The same over the record given.
bool readLimePlan(const QString& dbPolku, std::int32_t lohko, tKalkitussuunnitelma& kalkitus);

// Stores gKalkitussuunnitelma as a new row under the highest key plus 1
// (handed back in uusiAvain) and points the parcel to it, all or nothing:
// for a parcel not in LOHKOT the disk-error box, uusiAvain 0 and no row.
// Joins a transaction the caller holds on the plan.
bool TallennaKalkitus(const QString& dbPolku, std::int32_t lohko, std::int32_t& uusiAvain);
// The same over the record given.
bool saveLimePlan(const QString& dbPolku, std::int32_t lohko, const tKalkitussuunnitelma& kalkitus,
                  std::int32_t& uusiAvain);

// Deletes the parcel's lime plan, if any, and sets its pointer to 0. Joins
// a transaction the caller holds on the plan.
bool PoistaKalkitus(const QString& dbPolku, const tLohko& lohko);

// Shows the parcel's lime plan in an information box, nothing when it has
// none. onJo: the text begins by telling that the parcel already has one.
void NaytaKalkitus(const QString& dbPolku, const QString& lohkoTeksti, bool onJo);

}  // namespace ralvo
