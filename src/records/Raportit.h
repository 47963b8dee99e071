// SPDX-License-Identifier: MIT
#pragma once
// Report lines of the nutrient totals, the blank notes form and the
// fertilizers by application, stored into YHTEENVETO for their templates.
// Each answers yes when its lines are stored.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

// The nutrients of the fertilizers and manure used, with the planned
// parcels' average; a plan without any: the warning and no.
bool TeeRavinteetYhteensa(const QString& dbPolku);

// One parcel of the blank notes form.
struct tLohkoJaKasvi {
  QString Lohko, perLohTunnus, kasvuLohTunnus;
  double Pala = 0;
  QString kasvi;  // "?" when the parcel has no plan or it cannot be read
};
// Every parcel in table order with its crop text of this year.
bool HaeLohkotJaKasvit(const QString& dbPolku, std::vector<tLohkoJaKasvi>& lohkot);
// One line per parcel with tyhjia carriage returns for writing room.
bool TeeTyhjaMuistiinpanolomake(const QString& dbPolku, int tyhjia);

// Five columns: each fertilizer's total and then its parcels, kg in all and
// at applications 1 to 3.
bool TeeLannoitteetLevityskerroittain(const QString& dbPolku);

}  // namespace ralvo
