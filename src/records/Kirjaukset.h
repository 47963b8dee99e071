// SPDX-License-Identifier: MIT
#pragma once
// The realized fertilizer and manure applications of a parcel: the entries
// made from a catalogue choice, their list rows and order, the nutrients
// they supply with the residual N of solid manure, the balances against the
// plan's limits, the date of the entry dialog, and the transfer of the list
// into the parcel's bookkeeping row.
//
// Nutrient sums are kept in fixed point: each term rounded to four decimals
// (halves to even) as a count of 1/10 000, and shown as Int(sum + 0.5).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "plandb/clsKirjausAlkio.h"

namespace ralvo {

class Kirjanpitorivi;
struct tLannoite;
struct tLantalaji;

// ---------------------------------------------------------------- entries

// A fertilizer of the catalogue as an entry.
clsKirjausAlkio lannoitekirjaus(const tLannoite& lannoite, const QString& levitystapa,
                                const QString& pvm, double kgHa);
// A manure type as an entry: a type stored per tonne asks first (OK/Cancel)
// and its contents become kg per m3; Cancel gives nothing.
std::optional<clsKirjausAlkio> lantakirjaus(const tLantalaji& laji, const QString& levitystapa,
                                            const QString& pvm, double m3Ha,
                                            std::int16_t nHyvaksikaytto);

// The list row of an entry: date, TAB, name, TAB, amount.
QString kirjauksenRivi(const clsKirjausAlkio& k);

// ---------------------------------------------------------------- dates

// The date of "dd.mm.yy" (years 81-99 in the 1900s, 00-80 in the 2000s),
// or nothing when the text is no date.
std::optional<std::int32_t> kirjauksenPaiva(const QString& teksti);
// Where a row of the date goes in the list of row texts: after the last
// earlier dated row, before those of the same date; undated at the end.
int LisayskohtaListassa(const QStringList& rivit, const QString& pvm);
// The date of the entry dialog's three fields: "dd.mm.yy", "??.??.??", or ""
// for no valid date.
QString ValittuPaivamaara(const QString& paiva, const QString& kuukausi, const QString& vuosi);

// ---------------------------------------------------------------- nutrients

// Fixed-point kg/ha, 1/10 000 each.
struct tRavinteet {
  std::int64_t N = 0, P = 0, K = 0;
  tRavinteet& operator+=(const tRavinteet& r) {
    N += r.N;
    P += r.P;
    K += r.K;
    return *this;
  }
};
std::int64_t kiintea(double kgHa);
// A sum as shown: the whole part of (sum + 0.5).
int naytettava(std::int64_t summa);

// The residual N a manure leaves to the next year, by its name and tonnes.
int LannanJaannosTyppi(const QString& nimi, double tonnitHa, bool jaannosN);
bool onSyyslevitys(const QString& levitystapa);

// What an entry supplies; on an autumn-cereal parcel an autumn-spread
// manure adds its residual N.
tRavinteet kirjauksenRavinteet(const clsKirjausAlkio& k, bool syysvilja, bool jaannosN);

// The three sums of the window: manure, fertilizer and all.
struct tSummat {
  tRavinteet lanta, lannoite, kaikki;
};
tSummat LaskeRavinteetYhteensa(const colKirjaukset& kirjaukset, bool syysvilja, bool jaannosN);

// The balance column.
struct tTase {
  QString N, P, K;
  bool pSininen = false;   // "0 *)" under the basic-level rule
  bool perustaso = false;  // the note's caption carries "*) "
};
tTase LaskeTase(const colKirjaukset& kirjaukset, bool eiSuunnitelmaa, bool syysvilja, bool jaannosN,
                bool perustuki, int saatuP, int saatuK, const QString& pTeksti,
                const QString& kTeksti);

// ---------------------------------------------------------------- entry dialog

// "Laske ?/ha": the per-hectare amount of a per-parcel one; nothing when the
// area is not above 0. liianSuuri: it does not fit 5 characters.
struct tHehtaarille {
  QString teksti;
  bool liianSuuri = false;
};
std::optional<tHehtaarille> maaraHehtaarille(double ala, const QString& lohkolle);
// The tonnes of an amount of manure, and the notice that tells them.
double lannanTonnit(double m3Ha, double kgM3);
QStringList tonniIlmoitus(double m3Ha, double kgM3);

// ---------------------------------------------------------------- to the bookkeeping

// The window's list as the transfer reads it.
struct tSiirrettavaLista {
  QStringList rivit;             // the row texts in list order
  colKirjaukset kirjaukset;      // their entries, same order
  int kaikkiN = 0, kaikkiP = 0;  // the "kaikki" column
  int kaikkiK = 0;
  QString taseN, taseP, taseK;  // the balance column
  bool eiSuunnitelmaa = false;
};
// Carries the dated entries into the row, asks before it replaces what
// differs, decides whether the balance goes over and reports.
// nollaaPTasaus gets the former siirtyvaYmpP.
void SiirraKirjanpitoon(const tSiirrettavaLista& lista, Kirjanpitorivi& rivi,
                        const std::function<void(const QString&)>& nollaaPTasaus);

}  // namespace ralvo
