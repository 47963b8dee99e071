// SPDX-License-Identifier: MIT
#pragma once
// Upgrade of older plan files in place: each operation appends the columns
// or tables that plans of an earlier program version lack. An operation runs
// in one transaction, so a failure (a column that is there already fails
// too) leaves the file as it was.
//
// Added columns and tables take the definitions of the present template,
// defaults included, so that the rows already in an older file read as
// empty texts and zeros rather than as missing values.

#include <QString>
#include <cstdint>

namespace ralvo {

// KIRJANPITO.sMPanoTamaVuosi and sMPanoEdVuosi, TILA.fdtxtTamanVuodenMemo
// and fdtxtEdVuodenMemo (texts of 250) and YHTEENVETO.sarake5 (text 25).
// Failure: the common error report "Luo muistiinpanokentät".
bool LuoMuistiinpanokentat(const QString& dbPolku);

// The table TARKENNETUT with its one column sPeruslohkonTunnus (text 30).
// Failure: the common error report "Luo tarkennetun suunnittelun taulu".
bool LuoTarkennetutTaulu(const QString& dbPolku);

// TILA.sSuunnittelutapa (text 20) and TILA.bKotElTilanP (yes/no). Each
// column that cannot be added is passed over; the answer is always yes.
bool LuoSuunnittelutapakentat(const QString& dbPolku);

// KIRJANPITO.sPTasaus and KIRJANPITO.sSuunnittelutapa (texts of 20).
// Failure: the common error report "Luo kirjanpitokentät".
bool LuoKirjanpitokentat(const QString& dbPolku);

// VILJA.sKasvinsuojelu (text 60), bLannan15kgP (yes/no), sLajikkeenAlue and
// sLajikkeenMaalaji (texts of 20); sKasvinsuojelu and bLannan15kgP in MUUT
// and NURMI. Failure: the common error report "Luo kasvinsuojelukentät".
bool LuoKasvinsuojelukentat(const QString& dbPolku);

// The soil-sample table NAYTTEET with its primary index indKey, then the
// 16-bit VILJA.Lan2Ruutu. No on any error, without a message.
bool LuoNaytteetTaulu(const QString& dbPolku);

// The map-link table KARTANAVAIMET with its primary index "Primary".
// Failure: the common error report "Uusi suunnitelma" with the line
// "Tiedoston muuntaminen 3.1-4.0".
bool LuoKartanavaimetTaulu(const QString& dbPolku);

// The nutrients carried to next year by the parcel's plan of this year
// (vuosi "Tama vuosi") or of last year (any other text), read straight from
// its crop table: N, P, K and support-limit N and P as the planning window
// showed them. No plan of that year or any failure: the warning
// seuraavanVuodenVaroitus(), every amount 0 and onnistui false.
void LueSeuraavanVuodenRavinteet(const QString& dbPolku, const QString& vuosi,
                                 std::int32_t keyLohko, std::int32_t& n, std::int32_t& p,
                                 std::int32_t& k, std::int32_t& ympN, std::int32_t& ympP,
                                 bool& onnistui);
QString seuraavanVuodenVaroitus();

}  // namespace ralvo
