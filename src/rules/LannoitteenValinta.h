// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer choice without its window: the request and answer record,
// the ranking of up to seven alternatives (and two spring nitrogen rows for
// an autumn cereal) by the suggestion engine, and the texts of a row.
//
// Every ranking narrows the allowed flags only under the masks' guard, so
// the user's restriction is back when it returns, also on an error.

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plandb/tLannoite.h"
#include "platform/text/FixedText.h"

namespace ralvo {

// The request to the choice dialog and its answer. The caller sets the crop
// type and the needs; on an accepted choice the dialog overwrites N and P
// with the chosen key and kg/ha, kevatN and kevatKg with the spring ones.
struct tLannoitevalinta {
  text::FixedText<12> kasvi;  // "syysvilja": autumn and spring blocks; else one block
  float N = 0;                // in: N need (autumn N of an autumn cereal); out: key
  float P = 0;                // in: P need; out: kg/ha
  float K = 0;                // in: K need
  float kevatN = 0;           // in: spring N need (autumn cereal); out: spring key, 0 none
  float kevatKg = 0;          // out: spring kg/ha, 0 none

  bool syysvilja() const { return kasvi.trimmed() == QLatin1String("syysvilja"); }
};

extern tLannoitevalinta gLannoitevalinta;
// -1 while the dialog shows the autumn-cereal blocks.
extern std::int16_t gSyysviljaValinnassa;
// The number of alternative rows: at most 7, at most the allowed fertilizers.
extern std::int16_t gValintarivienLkm;

inline constexpr int kValintarivit = 7;
inline constexpr int kKevatrivit = 2;

// The engine's answers for the first `rivit` rows, each answer switched off
// before the next is asked; -1 from the first row the engine has nothing
// for. The flags come back as they were.
std::vector<std::int16_t> SijoitaLannoitteet(int rivit, QStringView pLuokka, QStringView kLuokka,
                                             float N, float P, float K,
                                             std::vector<tLannoite>& luettelo = gLannoitteet);
// The two spring nitrogen fertilizers for the spring N need, the same way.
std::array<std::int16_t, kKevatrivit> SijoitaKevatlannoitteet(
    float kevatN, std::vector<tLannoite>& luettelo = gLannoitteet);

// A limit as the dialog shows it, from a number or a text.
struct tRaja {
  tRaja(double luku);
  tRaja(int luku) : tRaja(double(luku)) {}
  tRaja(const QString& teksti) : teksti(teksti) {}
  tRaja(const char* teksti) : teksti(QString::fromUtf8(teksti)) {}
  QString teksti;  // "?" for a negative number
};
// A limit label read back as a whole number, its decimal comma as tRaja
// wrote it; "?" and other text read 0.
std::int16_t rajaLuvuksi(const QString& teksti);

// The texts of one row of the dialog.
struct tRivinTekstit {
  QString nimi;
  bool kursiivi = false;
  bool nimiPunainen = false;  // dark red: the row keeps within the limits
  QString kgHa, mkHa, mkLohko;
  std::array<QString, 3> saanti, eroKg, eroPros;  // N, P, K
  std::array<bool, 3> eroPunainen{};              // need more than the supply
  // The content that sets the amount is 0: the amount is 0, the rest as usual.
  bool eiRavinnetta = false;
};

// The amount (kg/ha) of the fertilizer for the needs, by the first rule that
// applies, cut down to whole tens; none when the content it divides by is 0.
// pTarve: "P- tarve" fills when there is no N need but both P and K needs.
std::optional<float> valintarivinMaara(const tLannoite& f, float N, float P, float K, bool pTarve);

// An alternative row for the needs; the N and P limits colour its name.
tRivinTekstit valintarivi(const tLannoite& f, float N, float P, float K, bool pTarve, float pala,
                          std::int16_t nRaja, std::int16_t pRaja);
// A spring row: the amount for the spring N need; deviations of P and K are
// the supplies themselves; the spring N limit colours its name. The P and K
// deviation % are left empty (the row keeps " -").
tRivinTekstit kevatrivi(const tLannoite& f, float kevatN, float pala, std::int16_t kevatNRaja);

// The question before an accepted choice, from the chosen row's labels; the
// spring row's name and amount follow in the autumn-cereal layout.
struct tValitunRivinTekstit {
  QString nimi, kgHa, eroKgP, eroKgK;
};
QString valinnanKysymys(const tValitunRivinTekstit& rivi, const tValitunRivinTekstit* kevat);

}  // namespace ralvo
