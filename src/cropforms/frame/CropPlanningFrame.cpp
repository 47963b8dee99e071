// SPDX-License-Identifier: MIT
#include "cropforms/frame/CropPlanningFrame.h"

#include <cmath>

#include "plandb/CropRowLimits.h"
#include "plandb/State.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/LANNOITA_maskit.h"

namespace ralvo {

namespace {

struct ValitutLannoitteet {
  std::array<std::int16_t, 4> avain{};
  std::array<float, 4> kg{};
};

// A local static is built on first call, so the references below and the reset can use it whatever
// the order in which static objects are initialized.
ValitutLannoitteet& valitut() {
  static ValitutLannoitteet v;
  return v;
}

// Registers the emptying at program start. It assigns into the same object, so gValittuLannoite
// and gValittuLannoiteKg stay bound to the live slots after a reset.
[[maybe_unused]] const bool kValitutOsana =
    PlanState::addPart([] { valitut() = ValitutLannoitteet{}; });

}  // namespace

std::array<std::int16_t, 4>& gValittuLannoite = valitut().avain;
std::array<float, 4>& gValittuLannoiteKg = valitut().kg;

// Key and kg are cleared together, so no amount is left behind for the next fertilizer put in the
// slot. The index must be 0..3; it is not checked.
void TyhjennaLannoitepaikka(int i) {
  gValittuLannoite[i] = 0;
  gValittuLannoiteKg[i] = 0;
}

float PaikanRavinne(int paikka, int ravinne) {
  const int avain = gValittuLannoite[paikka];
  // Key 0 means none and the upper test keeps a key beyond the catalogue from being used as an
  // index. PaikallaFosforia applies the same test.
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return 0;
  return float(fertilizerNutrient(gLannoitteet[avain], ravinne, gValittuLannoiteKg[paikka]));
}

double PaikanRavinneLukuna(int paikka, int ravinne) {
  return text::shownDecimal(PaikanRavinne(paikka, ravinne));
}

bool PaikallaFosforia(int paikka) {
  const int avain = gValittuLannoite[paikka];
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return false;
  return fertilizerHasP(gLannoitteet[avain], gValittuLannoiteKg[paikka]);
}

void PalautaSallitutLannoitteet() {
  AsetaSallitutMaskista(gSallitutLannoitteetTalteen);
}

bool PoikkeusIlmanVaikutusta(bool lippu, int omaRaja, int poikkeuksenRaja) {
  // Equal limits count as no effect too: with the flag set, an own limit of 20 and an exception of
  // 20 or 15 give yes, 25 gives no.
  return lippu && poikkeuksenRaja <= omaRaja;
}

QString PoikkeusruudunOtsikko(const QString& otsikko, bool ilmanVaikutusta) {
  return ilmanVaikutusta ? otsikko + QStringLiteral(" (hyödytön)") : otsikko;
}

QString korjausTeksti(int arvo) {
  // The sections are for positive, negative and zero. The two formats below have no third section,
  // so zero takes the first: " 0" and "+0".
  return text::format(arvo, QStringLiteral("+0;-0;0"));
}

QString saantiTeksti(int arvo) {
  return text::format(arvo, QStringLiteral(" 0;-0"));
}

QString siirtyvaTeksti(int arvo) {
  return text::format(arvo, QStringLiteral("+0;-0"));
}

QString strTeksti(int arvo) {
  return text::str(arvo);
}

// Reads back what the caption functions write, where the leading blank or plus sign does no harm.
// A typed fraction is rounded half away from zero, so -2.5 becomes -3.
int lukuTekstista(const QString& teksti) {
  const double v = text::val(teksti);
  return int(text::roundFigure(v, text::Half::AwayFromZero));
}

int pyoristaNayttoon(double arvo) {
  return roundAsShown(arvo);
}

// Differs from pyoristaNayttoon at negative halves: -2.5 gives -2 here and -3 there.
int pyoristaYlos(double arvo) {
  return int(text::roundFigure(arvo));
}

bool LukuValilla(int arvo, int raja) {
  return arvo >= -raja && arvo <= raja;
}

QString LukualueViesti(int raja) {
  return QStringLiteral(" Lukuarvon on oltava välillä ") + text::str(-raja) +
         QStringLiteral(" - ") + text::str(raja);
}

}  // namespace ralvo

namespace ralvo {

// Zero has its own section to show "+0", where korjausTeksti shows a plain "0".
QString edVuodenTeksti(int arvo) {
  return text::format(arvo, QStringLiteral("+0;-0;+0"));
}

// Takes the parcel from gLohko at the time of the call, so the right parcel must be open first;
// the caption does not follow later changes.
QString IkkunanOtsikko(const QString& nimi) {
  return nimi + QStringLiteral(" (") + text::rtrim(gLohko.Lohko.str()) + QStringLiteral(", ") +
         text::rtrim(gLohko.kasvuLohTunnus) + QStringLiteral(": ") +
         text::format(gLohko.Pala, QStringLiteral("0.00")) + QStringLiteral(" ha. )");
}

}  // namespace ralvo
