// SPDX-License-Identifier: MIT
#pragma once
// The farm record: the one row of TILA in a plan file (name, identification,
// planning year, zones, planning mode and options, allowed-fertilizer mask
// and the two memos). A table without rows means the farm has not been given
// yet. Every operation opens the plan by path and is all-or-nothing.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/PlanRow.h"
#include "plandb/tTila.h"
#include "platform/db/Database.h"

namespace ralvo {

// TILA's columns, each with the width its writer keeps. Every writer below
// sets its columns through this list.
std::span<const PlanColumn<tTila>> tilaSarakkeet();

// Stores the farm, adding the row when there is none. No report: the caller
// reports a no.
bool TallennaTilatiedot(const QString& dbPolku, const QString& nimi, const QString& tunnus,
                        std::int16_t viljelyvyohyke, std::int16_t laidunvyohyke,
                        const QString& suunnitteluvuosi);

// Stores the planning year; refuses with a box when the farm row is missing.
bool TallennaSuunnitteluvuosi(const QString& dbPolku, const QString& suunnitteluvuosi);
// The planning year as stored; "" without a row or value, or after a failure.
QString LueSuunnitteluvuosi(const QString& dbPolku);

// The farm's name and planning year, and its identification number in the
// second form ("" for a plan without that column). Without a row, and after a
// failure, the arguments keep what the caller put in them.
void LueTilanTunnistetiedot(const QString& dbPolku, QString& nimi, QString& suunnitteluvuosi);
void LueTilanTunnistetiedot(const QString& dbPolku, QString& nimi, QString& suunnitteluvuosi,
                            QString& tunnus);

// Stores the planning mode and the farm-wide options; refuses with a box when
// the farm row is missing.
bool TallennaSuunnittelutapa(const QString& dbPolku, const QString& suunnittelutapa,
                             bool kotElTilanP, std::int16_t vahennettyLannoitus,
                             std::int16_t laajaperainenNurmituotanto);
// The planning mode (trimmed) and the livestock P exception; reads plans of
// the older formats too. No, arguments untouched, when either is not stored.
bool LueSuunnittelutapa(const QString& dbPolku, QString& suunnittelutapa, bool& kotElTilanP);
// The same and the two integer options, which must be stored.
bool LueSuunnittelutavat(const QString& dbPolku, QString& suunnittelutapa, bool& kotElTilanP,
                         std::int16_t& vahennettyLannoitus,
                         std::int16_t& laajaperainenNurmituotanto);

// Stores the allowed-fertilizer mask (cut to 100). No when the farm row is
// missing: nothing is stored and nothing shown, the caller reports.
bool TallennaSallitutLannoitteet(const QString& dbPolku, const QString& maski);
// The stored mask as it is (blanks included); no, mask untouched, when it is
// missing or blank.
bool LueSallitutLannoitteet(const QString& dbPolku, QString& maski);

// Stores the two memos (each cut to 250). No when the farm row is missing:
// nothing is stored and nothing shown, the caller reports.
bool TallennaTilanMuistiinpanot(const QString& dbPolku, const QString& tamanVuodenMemo,
                                const QString& edVuodenMemo);
// The two memos; "" for a missing row or value.
bool LueTilanMuistiinpanot(const QString& dbPolku, QString& tamanVuodenMemo, QString& edVuodenMemo);

// Copies the farm from an old plan into a new plan that has no farm row yet,
// with the planning year given; both are opened and closed by the caller.
// Yes also when there was nothing to copy; no report.
bool KopioiTilatiedot(db::Database& vanha, db::Database& uusi, const QString& suunnitteluvuosi);

}  // namespace ralvo
