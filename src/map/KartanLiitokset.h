// SPDX-License-Identifier: MIT
#pragma once
// A plan's map links, looked up and cut by parcel or by figure. Lookups and
// cuts change only the list given; the routines that take the plan's path
// store it there themselves (TallennaKartanAvaimet). Which plans a map's
// change answers to is KartanSuunnitelmat's.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "map/KuvionAvain.h"
#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}

// Whether a link has that plan parcel.
bool OnkoRLohkoLiitetty(const colKartanAvaimet& liitokset, std::int32_t keyLohko);

// Whether a link joins that polygon of that map to a plan parcel.
bool OnkoKartanLohkoLiitetty(const colKartanAvaimet& liitokset, const QString& kartta,
                             const QString& polygoni);

// Adds a link unless the parcel has one ("Lohko <nimi> on jo liitetty ...")
// or the polygon of that map has one (the parcel holding it named); the
// first link that matches decides. Yes when added.
bool LisaaLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                 const QString& polygoni,
                 const std::function<QString(std::int32_t keyLohko)>& lohkonNimi);

// Removes the links to the map (path with ".dbf") whose figure its table,
// opened in work slot 1, lacks; the parcels whose link went, in link order.
// A map that does not open keeps its links: its own open tells why.
QList<std::int32_t> PuraPuuttuvienKuvioidenLiitokset(colKartanAvaimet& liitokset,
                                                     const QString& kartta,
                                                     cad::CadCanvas& kanvaasi);

// Tells that the links of these parcels (their names) went because the map
// lacks their figures; with a plan, of that plan.
void KerroPuuttuvienKuvioidenLiitokset(const QStringList& lohkot, const QString& suunnitelma = {});

// The parcels whose links differ between the two lists (another map or
// figure, or a link in one only), in the order of the second list, then the
// first.
QList<std::int32_t> LiitoksiltaanMuuttuneet(const colKartanAvaimet& ennen,
                                            const colKartanAvaimet& nyt);

// The plan parcels linked to the map, in link order.
QList<std::int32_t> DBFaanLiitetytAvaimet(const colKartanAvaimet& liitokset, const QString& kartta);

// Removes one link: with an empty map path the parcel's first link (the
// polygon not looked at), otherwise the first link of that polygon of that
// map (the parcel not looked at). Yes when one was removed.
bool PuraLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                const QString& polygoni);

// Two-way lookup: with an empty map path, the link of the parcel gives the
// map path and polygon; otherwise the link of that polygon of that map gives
// the parcel key. The last match wins; none: no, the arguments untouched.
// Paths are compared exactly, polygon keys without case.
bool PalautaLiitetynKentat(const colKartanAvaimet& liitokset, std::int32_t& keyLohko,
                           QString& kartta, QString& polygoni);

// Removes every link to the map (path compared exactly); how many.
int PuraKaikkiKartanLiitokset(colKartanAvaimet& liitokset, const QString& kartta);
bool PoistaKaikkiLiitokset(colKartanAvaimet& liitokset);
// Each linked map path once, in the order of first appearance.
void SuunnitelmanKarttojenNimet(const colKartanAvaimet& liitokset, QStringList& kartat);
// The farm folder of the first link's map; "" without links.
QString PalautaLiitettyTila(const colKartanAvaimet& liitokset);

}  // namespace ralvo
