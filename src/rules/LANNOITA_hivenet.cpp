// SPDX-License-Identifier: MIT
#include "rules/LANNOITA_hivenet.h"

#include <array>
#include <initializer_list>

#include "plandb/tLannoite.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Turns a crop and its soil-test classes into trace-element needs, and sums what chosen
// fertilizers bring against them. A crop name first becomes a group number, which the caller
// passes with a class text to the element lookups; these share one template search over constant
// tables. The contents of fertilizers come from the catalogue in memory and are added to sums the
// caller owns. The last functions clear, copy and describe the trace fertilization that a planning
// window holds.
struct Kasviryhma {
  std::int16_t ryhma;
  std::initializer_list<const char*> kasvit;
};

// Names are UTF-8 literals compared whole, so a change of spelling here cuts a crop off from its
// group. The group numbers must agree with the ryhma values in the need tables below.
const Kasviryhma kKasviryhmat[] = {
    {1,
     {"Ohra", "Kaura", "Mallasohra", "Ohra/kaura seosvilja", "Kevätvehnä", "Syysvehnä", "Syysruis",
      "Kevätruis", "Ruisvehnä", "Spelttivehnä", "Muu vilja", "Kokovilja", "Siemennurmi timotei",
      "Siemennurmi nurminata", "Siemennurmi koiranheinä", "Siemennurmi w.raiheinä",
      "Ruokohelpi perustamisvuonna", "Ruokohelpi satovuosina"}},
    {2, {"Herne", "Rehulupiini"}},
    {3,
     {"Siemenperuna", "Ruokaperuna", "Ruokateollisuusperuna", "Tärkkelysperuna", "Varhaisperuna",
      "Varhaisperuna+kerääjäkasvi"}},
    {4,
     {"Monivuotinen nurmi", "Apilapitoinen nurmi", "Apilavaltainen nurmi", "1 v. raiheinä",
      "Vihantavilja+raiheinä", "Vihantavilja", "Muut nurmikasvustot",
      "Kokovilja suojakasvina (perustaminen)", "Vihantavilja suojakasvina (perustaminen)",
      "Perust. ilman suojaviljaa (kevät)", "Perustaminen kesällä", "Perustaminen syksyllä"}},
    {5, {"Kevätrypsi", "Kevätrapsi", "Syysrypsi", "Syysrapsi", "Ruistankio"}},
    {8, {"Sokerijuurikas", "Härkäpapu"}},
};

// Needs by class, in the order "Arv. korkea", "Korkea", "Hyvä", "Tyydyttävä",
// "Välttävä", "Huononlainen", "Huono".
using Tarpeet = std::array<float, 7>;
// One table row: the group it serves and its needs in kg/ha. The columns have no labels of their
// own; they are tied to the classes only by their position in kLuokat.
struct Tarverivi {
  std::int16_t ryhma;
  Tarpeet tarve;
};

// Group 8 with "Välttävä" takes column 4 of its row, so the boron need is 1.0 kg/ha.
constexpr Tarverivi kB[] = {
    {1, {0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},  {2, {0, 0, 0, 0.2f, 0.3f, 0.5f, 0.7f}},
    {3, {0, 0, 0, 0, 0.1f, 0.2f, 0.3f}},        {4, {0, 0, 0, 0, 0.2f, 0.8f, 1.2f}},
    {5, {0, 0, 0, 0, 0.4f, 1.0f, 1.4f}},        {6, {0, 0, 0, 0.4f, 0.6f, 1.2f, 1.6f}},
    {7, {0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},  {8, {0, 0, 0.2f, 0.6f, 1.0f, 1.2f, 1.4f}},
    {9, {0, 0, 0.4f, 1.0f, 1.4f, 1.8f, 2.0f}},  {10, {0, 0, 0.6f, 1.2f, 1.6f, 2.0f, 2.2f}},
    {11, {0, 0, 0.6f, 1.4f, 1.8f, 2.2f, 2.4f}}, {12, {0, 0, 0.8f, 1.6f, 2.0f, 2.4f, 2.8f}},
    {13, {0, 0, 1.0f, 2.0f, 3.0f, 3.4f, 3.8f}},
};
constexpr Tarverivi kCu[] = {
    {1, {0, 0, 0, 4, 7, 10, 12}},
    {2, {0, 0, 0, 0, 4, 7, 10}},
    {3, {0, 0, 0, 0.5f, 2, 3, 4}},
    {4, {0, 0, 0.4f, 0.4f, 1.2f, 1.7f, 2.3f}},
    {5, {0, 0, 0.6f, 0.6f, 1.6f, 2.2f, 2.8f}},
    {6, {0, 0, 0.8f, 0.8f, 2.0f, 2.6f, 3.2f}},
    {7, {0, 0, 1.0f, 1.0f, 2.3f, 3.0f, 3.6f}},
};
constexpr Tarverivi kMn[] = {
    {1, {0, 0, 0, 0, 10, 15, 20}}, {2, {0, 0, 0, 0, 0, 5, 10}},  {3, {0, 0, 0, 2, 3, 4, 5}},
    {4, {0, 0, 1, 1, 1, 2, 3}},    {5, {0, 0, 1, 1, 2, 3, 4}},   {6, {0, 0, 2, 2, 4, 6, 7}},
    {7, {0, 0, 2, 2, 3, 5, 6}},    {8, {0, 0, 5, 5, 7, 10, 12}}, {9, {0, 0, 7, 7, 9, 12, 14}},
};
// Groups 5 and 8 have no row, so a crop such as "Kevätrypsi" (group 5) gets a zinc need of 0.
constexpr Tarverivi kZn[] = {
    {1, {0, 0, 0, 5, 5, 8, 10}},
    {2, {0, 0, 0, 5, 5, 8, 10}},
    {3, {0, 0, 0, 0.5f, 2, 3.5f, 4.5f}},
    {4, {0, 0, 1, 1, 1.5f, 2.1f, 2.5f}},
};
// Just groups 1 and 2 have a magnesium need; "Ruokaperuna" (group 3) gets 0.
constexpr Tarverivi kMg[] = {
    {1, {0, 0, 0, 0, 40, 50, 60}},
    {2, {0, 0, 0, 20, 40, 50, 60}},
};

// The index of a text here is the column read from Tarpeet, so the order must stay the same as in
// every row above.
constexpr const char* kLuokat[] = {"Arv. korkea", "Korkea",       "Hyvä", "Tyydyttävä",
                                   "Välttävä",    "Huononlainen", "Huono"};

// Finds the row by its ryhma value, not by position, then the column by the class text. A 0 can
// mean that the table holds no need or that the group or class was not found; callers cannot tell
// these apart.
template <std::size_t N>
float tarve(const Tarverivi (&taulu)[N], std::int16_t ryhma, const QString& luokka) {
  const QString l = luokka.trimmed();
  for (const Tarverivi& r : taulu) {
    if (r.ryhma != ryhma) continue;
    for (std::size_t i = 0; i < r.tarve.size(); ++i)
      if (l == QString::fromUtf8(kLuokat[i])) return r.tarve[i];
  }
  return 0;
}

}  // namespace

// The 0 for an unlisted crop matches no row of the need tables, so it can be passed straight on to
// the lookups and gives a need of 0.
std::int16_t HaeHivenKasviryhma(const QString& kasvi) {
  const QString k = kasvi.trimmed();
  for (const Kasviryhma& r : kKasviryhmat)
    for (const char* nimi : r.kasvit)
      if (k == QString::fromUtf8(nimi)) return r.ryhma;
  return 0;
}

float HaeBTarve(std::int16_t ryhma, const QString& luokka) {
  return tarve(kB, ryhma, luokka);
}
float HaeCuTarve(std::int16_t ryhma, const QString& luokka) {
  return tarve(kCu, ryhma, luokka);
}
float HaeMnTarve(std::int16_t ryhma, const QString& luokka) {
  return tarve(kMn, ryhma, luokka);
}
float HaeZnTarve(std::int16_t ryhma, const QString& luokka) {
  return tarve(kZn, ryhma, luokka);
}
float HaeMgTarve(std::int16_t ryhma, const QString& luokka) {
  return tarve(kMg, ryhma, luokka);
}

// Adds to the sums without clearing them, so the caller sets them to zero before the first
// fertilizer. With 0.05 per cent of boron, 400 kg/ha adds about 0.2 kg.
void LisaaLannoitteenHivenet(int avain, float maara, double& B, double& Cu, double& Mn, double& Zn,
                             double& Mg) {
  // Row 0 is the placeholder of the catalogue. The size is cast to int so that the comparison with
  // the key stays signed.
  if (avain < 1 || avain >= int(gLannoitteet.size())) return;
  const tLannoite& l = gLannoitteet[std::size_t(avain)];
  // Per cent of the fertilizer times kg/ha, reckoned in single precision.
  B += l.B * maara / 100.0f;
  Cu += l.Cu * maara / 100.0f;
  Mn += l.Mn * maara / 100.0f;
  Zn += l.Zn * maara / 100.0f;
  Mg += l.Mg * maara / 100.0f;
}

void NollaaHivenlannoitus(TraceFertilization& ikkuna) {
  ikkuna = TraceFertilization();
}

void SiirraHivenlannoitus(TraceFertilization& ikkuna, const TraceFertilization& dialogi) {
  ikkuna = dialogi;
}

// The amounts decide the form of the text, but a product is listed when its name is not empty.
QString NaytaHivenlannoitus(const TraceFertilization& w) {
  // Holds a reference to the name, so the parts are valid only while w lives, here the length of
  // the call.
  struct Osa {
    const QString& nimi;
    std::int16_t kg;
    const char* lyhenne;
  };
  const Osa osat[] = {{w.pubBLanNimi, w.pubBLanKg, "B-lan"},
                      {w.pubCuLanNimi, w.pubCuLanKg, ",  Cu-lan."},
                      {w.pubZnLanNimi, w.pubZnLanKg, ",  Zn-lan."},
                      {w.pubMnLanNimi, w.pubMnLanKg, ",  Mn-lan."},
                      {w.pubMgLanNimi, w.pubMgLanKg, ",  Mg-lan."}};
  int nollia = 0;
  for (const Osa& o : osat)
    if (o.kg == 0) ++nollia;
  if (nollia == 5) return QStringLiteral("Ei hivenlannoitteita");

  QString teksti;
  // Three zeros leave two products, the most that are written out by name; two zeros or fewer give
  // the short labels.
  if (nollia >= 3) {
    // One or two products: each by name.
    for (const Osa& o : osat)
      if (!o.nimi.isEmpty())
        teksti +=
            QStringLiteral(", ") + o.nimi.trimmed() + text::str(o.kg) + QStringLiteral(" kg/ha");
  } else {
    // Three or more: short labels, the unit once.
    for (const Osa& o : osat)
      if (!o.nimi.isEmpty()) teksti += QString::fromUtf8(o.lyhenne) + text::str(o.kg);
    if (!teksti.isEmpty()) teksti += QStringLiteral(" kg/ha");
  }
  // Drops the separator before the first listed part. A short text that begins with "B-lan" has
  // none and stays whole.
  if (teksti.startsWith(QLatin1Char(','))) teksti.remove(0, 2);
  return teksti;
}

}  // namespace ralvo
