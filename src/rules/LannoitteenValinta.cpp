// SPDX-License-Identifier: MIT
#include "rules/LannoitteenValinta.h"

#include <cmath>

#include "frame/PERUS.h"
#include "plandb/State.h"
#include "platform/Error.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/LANNOITA_ehdotus.h"
#include "rules/LANNOITA_maskit.h"

namespace ralvo {

// Asks the suggestion engine repeatedly for the best fertilizer and turns a fertilizer into the
// texts of a dialog row. Ranking works on the catalogue's sallittuLohkolla flags: the flag of each
// answer is cleared so that the next question can give another one. Both kinds of row take the
// same path: an amount from need and content, then supplies and euros, then the name with its
// marks, the deviations and the colour. The globals carry the request and the layout state between
// calls and are reset together.
tLannoitevalinta gLannoitevalinta;
std::int16_t gSyysviljaValinnassa = 0;
std::int16_t gValintarivienLkm = 0;

namespace {

// The constant exists for the side effect of its initializer, which hands PlanState the reset of
// the three globals; nothing reads its value.
[[maybe_unused]] const bool kValintaOsana = PlanState::addPart([] {
  gLannoitevalinta = tLannoitevalinta();
  gSyysviljaValinnassa = 0;
  gValintarivienLkm = 0;
});

const QString kEtumerkki = QStringLiteral("+0;-0");
const QString kKokonaan = QStringLiteral("0");

// Cuts down instead of rounding, so the dose stays at or under the calculated one: 437 gives 430,
// and 9 gives 0.
float kymmeniksi(float maara) {
  return float(std::floor(maara / 10.0f) * 10.0f);
}

// Stock goes before use: a fertilizer that has both gets only *V*, and only that case turns on the
// italics in t.
QString valintaNimi(const tLannoite& f, const QString& erotin, tRivinTekstit& t) {
  QString nimi = f.nimi.trimmed() + erotin + f.NPK.trimmed();
  if (f.varasto > 0) {
    t.kursiivi = true;
    return nimi + QStringLiteral(" *V*");
  }
  if (f.kaytetty > 0) return nimi + QStringLiteral(" *K*");
  return nimi;
}

// The supplies and euros of a row at its amount.
void taytaSaannit(const tLannoite& f, float maara, float pala, tRivinTekstit& t,
                  std::array<float, 3>& saanti) {
  // Contents are percentages: 300 kg/ha with 20 % N brings 60 kg/ha. The numbers in saanti stay
  // unrounded for the deviations, while t.saanti gets the whole figures shown.
  saanti = {maara * f.n / 100, maara * f.p / 100, maara * f.k / 100};
  const float mkHa = maara * f.hinta;
  t.kgHa = text::format(maara, kKokonaan);
  t.mkHa = text::format(mkHa, kKokonaan);
  t.mkLohko = text::format(mkHa * pala, kKokonaan);
  for (std::size_t i = 0; i < 3; ++i) t.saanti[i] = text::format(saanti[i], kKokonaan);
}

// A label's number as the row shows it, read back.
double luettu(const QString& teksti) {
  // The limits are compared with the shown figure, so the colour agrees with what the user reads:
  // a supply of 100.4 shown as 100 is within a limit of 100.
  return text::val(teksti);
}

}  // namespace

std::vector<std::int16_t> SijoitaLannoitteet(int rivit, QStringView pLuokka, QStringView kLuokka,
                                             float N, float P, float K,
                                             std::vector<tLannoite>& luettelo) {
  std::vector<std::int16_t> avaimet(std::size_t(std::max(rivit, 0)), -1);
  const AllowedFlagsGuard vartija(luettelo);
  FertilizerSuggestion kone(luettelo);
  for (std::int16_t& avain : avaimet) {
    avain = kone.ValitseParasLannoite(pLuokka, kLuokka, N, P, K);
    // The rows after this one keep the -1 they were created with.
    if (avain == -1) break;
    luettelo[std::size_t(avain)].sallittuLohkolla = 0;
  }
  return avaimet;
}

std::array<std::int16_t, kKevatrivit> SijoitaKevatlannoitteet(float kevatN,
                                                              std::vector<tLannoite>& luettelo) {
  std::array<std::int16_t, kKevatrivit> avaimet{-1, -1};
  const AllowedFlagsGuard vartija(luettelo);
  FertilizerSuggestion kone(luettelo);
  for (std::int16_t& avain : avaimet) {
    // Spring N is the only need handed over; the classes are empty. A -1 does not end the loop, so
    // the second place is asked for too.
    avain = kone.ValitseParasLannoite(QString(), QString(), kevatN, 0, 0);
    if (avain != -1) luettelo[std::size_t(avain)].sallittuLohkolla = 0;
  }
  return avaimet;
}

tRaja::tRaja(double luku) : teksti(luku < 0 ? QStringLiteral("?") : text::cstr(luku)) {}

std::int16_t rajaLuvuksi(const QString& teksti) {
  try {
    // tRaja writes the user's decimal comma.
    return text::cint(text::val(PilkkuPisteeksi(teksti)));
  } catch (const Error&) {
    // An Error from reading or converting the text becomes the limit 0, so a bad label cannot stop
    // the dialog's row from being built.
    return 0;
  }
}

// An N need decides alone; pTarve matters only when P and K are both above 0 or both not. With N
// 0, P 10, K 40 and pTarve false, a fertilizer with 20 % K gives 40 * 100 / 20 = 200 kg/ha.
std::optional<float> valintarivinMaara(const tLannoite& f, float N, float P, float K, bool pTarve) {
  float tarve = 0;
  float pitoisuus = 0;
  if (N > 0) {
    tarve = N;
    pitoisuus = f.n;
  } else if (K > 0 && P <= 0) {
    tarve = K;
    pitoisuus = f.k;
  } else if (P > 0 && K <= 0) {
    tarve = P;
    pitoisuus = f.p;
  } else {
    tarve = pTarve ? P : K;
    pitoisuus = pTarve ? f.p : f.k;
  }
  // Tested before the division; the empty result also keeps "cannot be dosed" apart from a real
  // amount of 0.
  if (pitoisuus == 0) return std::nullopt;
  return kymmeniksi(tarve * 100 / pitoisuus);
}

tRivinTekstit valintarivi(const tLannoite& f, float N, float P, float K, bool pTarve, float pala,
                          std::int16_t nRaja, std::int16_t pRaja) {
  tRivinTekstit t;
  const std::optional<float> maara = valintarivinMaara(f, N, P, K, pTarve);
  t.eiRavinnetta = !maara;
  std::array<float, 3> saanti{};
  taytaSaannit(f, maara.value_or(0), pala, t, saanti);
  t.nimi = valintaNimi(f, QStringLiteral(", "), t);
  const std::array<float, 3> tarve{N, P, K};
  for (std::size_t i = 0; i < 3; ++i) {
    const float ero = saanti[i] - tarve[i];
    t.eroKg[i] = text::format(ero, kEtumerkki);
    // Dividing by the absolute need keeps the sign of the difference: supply 45 against need 60
    // gives -15 kg and -25 %. A need of 0 has no percentage.
    t.eroPros[i] = tarve[i] == 0 ? QStringLiteral("-")
                                 : text::format(ero / std::fabs(tarve[i]) * 100, kEtumerkki);
    t.eroPunainen[i] = tarve[i] > saanti[i];
  }
  t.nimiPunainen = luettu(t.saanti[1]) <= pRaja && luettu(t.saanti[0]) <= nRaja;
  return t;
}

tRivinTekstit kevatrivi(const tLannoite& f, float kevatN, float pala, std::int16_t kevatNRaja) {
  tRivinTekstit t;
  t.eiRavinnetta = f.n == 0;
  // The test for zero content must come before the division by f.n.
  const float maara = t.eiRavinnetta ? 0 : kymmeniksi(kevatN * 100 / f.n);
  std::array<float, 3> saanti{};
  taytaSaannit(f, maara, pala, t, saanti);
  t.nimi = valintaNimi(f, QStringLiteral("  "), t);
  t.eroKg = {text::format(saanti[0] - kevatN, kKokonaan), text::format(saanti[1], kKokonaan),
             text::format(saanti[2], kKokonaan)};
  // With no spring need the N percentage stays empty, like those of P and K.
  if (kevatN != 0)
    t.eroPros[0] = text::format((saanti[0] - kevatN) / std::fabs(kevatN) * 100, kKokonaan);
  t.nimiPunainen = luettu(t.saanti[0]) <= kevatNRaja;
  return t;
}

QString valinnanKysymys(const tValitunRivinTekstit& rivi, const tValitunRivinTekstit* kevat) {
  QString t = QStringLiteral("Valittu lannoite:  ") + text::rtrim(rivi.nimi) + u' ' + rivi.kgHa +
              QStringLiteral(" kg /ha\nP:n poikkeama ") + rivi.eroKgP +
              QStringLiteral(" kg /ha\nK:n poikkeama ") + rivi.eroKgK + QStringLiteral(" kg /ha");
  if (kevat)
    t += QStringLiteral("\n\nKevätlannoite:  ") + text::rtrim(kevat->nimi) + u' ' + kevat->kgHa +
         QStringLiteral(" kg /ha");
  return t;
}

}  // namespace ralvo
