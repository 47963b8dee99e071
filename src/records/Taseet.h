// SPDX-License-Identifier: MIT
#pragma once
// Nutrient balances of parcels: the text of the plan window's "Tase" command
// for the selected parcels, and the balance rows of the balance reports,
// one area-weighted row per basic parcel followed by its growing parcels.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace ralvo {

// One parcel's balance as the summaries use it: the support-scheme N and P
// and the plain K, per hectare.
struct tTaseenLohko {
  QString nimi, perLohTunnus, kasvuLohTunnus;
  double ala = 0;
  std::int32_t n = 0, p = 0, k = 0;
};

// Reads the parcel's area and balance by the basis: 0 carried over from last
// year, 1 this year's plan, 2 this year's plan's corrections for last year,
// 3 the bookkeeping. kaikki/pTaytetty tell, for basis 3, whether all three
// texts, and the P text, were numbers. No after the reader's box.
bool LueLohkonTase(const QString& dbPolku, std::int16_t tapa, std::int32_t avain, tTaseenLohko& l,
                   bool* kaikki = nullptr, bool* pTaytetty = nullptr);

// The balance text of the given parcels (the selected rows of the parcel
// list, in list order) on basis 0, 1 or 2; empty when a read failed.
void LaskeValittujenTase(const QString& dbPolku, const std::vector<std::int32_t>& valitut,
                         QString& teksti, std::int16_t tapa);
// The text from parcels already read; the first differing basic parcel
// refuses the whole text.
QString koostaValittujenTase(const std::vector<tTaseenLohko>& lohkot, std::int16_t tapa);

// Label, N, P, K. A row whose label starts with "  *" is a growing parcel.
using tTaserivi = std::array<QString, 4>;

// The balance rows of every given parcel (all rows of the parcel list, in
// list order). Basis 1 and 2 skip parcels without this year's plan.
// Basis 3 counts parcels whose balance texts are not all numbers (
// taseTaytt) and whose P text is not (pTaytt). A failed read: no, count 0.
bool MuodostaTaserivit(const QString& dbPolku, std::int16_t tapa,
                       const std::vector<std::int32_t>& lohkot, std::vector<tTaserivi>& rivit,
                       std::int16_t& lukumaara, int* taseTaytt = nullptr, int* pTaytt = nullptr);
// Sorts and groups parcels already read into balance rows.
std::vector<tTaserivi> koostaTaserivit(std::vector<tTaseenLohko> lohkot);

// The all-nutrient balance report on basis 0 to 3 over the plan window's
// parcel list (lohkot: every row). The caller reads its current parcel again
// afterwards. Yes when stored.
bool TeeKaikkienRavinteidenTase(const QString& dbPolku, std::int16_t tapa,
                                const std::vector<std::int32_t>& lohkot);
// The P balance from the bookkeeping: balances above 0 (plus) or 0 and below.
bool TeePTaseKirjanpidosta(const QString& dbPolku, bool plus,
                           const std::vector<std::int32_t>& lohkot);

}  // namespace ralvo
