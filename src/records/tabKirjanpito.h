// SPDX-License-Identifier: MIT
#pragma once
// The rules of the plan window's bookkeeping tab that need no window: which
// control shows which column of the parcel's KIRJANPITO row and how it is
// typed into, the amount and yield calculations, the date copy, the autumn
// manure note, the plan legend, the P-balancing marker with its boxes, the
// fertilization level and the realized liming text.
//
// The row keeps its numbers as text; a number is read from the start of the
// text (kirjanpidonLuku), so a stored "12 kg" counts as 12.

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <utility>

#include "platform/ui/KeyFilter.h"

namespace ralvo {

struct tSuunniteltuLohko;

// ---------------------------------------------------------------- the fields

// How a field is typed into and what leaving it does.
enum class Kirjanpitokentta {
  Teksti,     // the column's width only
  Vapaa,      // the same, no text selection on entry
  KgHa,       // seed, manure, fertilizer per hectare: 4 digits up to 9999
  YhtKg,      // their totals: 6 digits up to 999999
  Ravinne,    // nutrients in all: 4 digits up to 9999
  SiirtyvaN,  // carried-over N: 3 digits up to 999
  Etumerkki,  // carried-over P and K: digits, a sign first
  Pvm,        // a date: "," typed becomes "."
  Kasvilaji,  // trimmed and cut to 35 on leaving
  Muokkaus,   // the tillage combo boxes: at most 50, with a message
  SatoHa,     // yield per hectare: a decimal number up to 99999
  SatoYht,    // yield of the parcel: digits
  Desimaali,  // a decimal number
  Vuosi,      // a year tested on leaving
  Muistio,    // a memo box
  Valinta,    // a check box (yes/no column)
  Nimike,     // a label shown from the row
};

struct tKirjanpidonKentta {
  const char* ohjain;  // the control's object name
  const char* sarake;  // the column of KIRJANPITO
  int sivu;            // the tab page, 0 "Lannoitus" .. 5 "Muistiinpanot"
  Kirjanpitokentta laji;
};

// Every control bound to the row, page by page.
std::span<const tKirjanpidonKentta> kirjanpidonKentat();
// The entry of a column, null for a column without a control.
const tKirjanpidonKentta* kirjanpidonKentta(const QString& sarake);

// The value a text of the row or of its field begins with ("," or "." as the
// separator); 0 for none or one out of range.
double kirjanpidonLuku(const QString& teksti);

// The row keeps a figure with a point, its field shows it with the comma:
// the text of a number field as shown, and the field's text as stored.
// Other fields' texts (dates, names, memos) pass as they are.
QString kirjanpidonKentalle(Kirjanpitokentta laji, const QString& tallessa);
QString kirjanpidonRiville(Kirjanpitokentta laji, const QString& kentalla);

// The key filter of a field of that kind: the key to let in (possibly
// changed) or 0. leveys > 0 also refuses a key that would make the text
// longer than its column.
int kirjanpidonNappain(Kirjanpitokentta laji, const ui::FieldState& kentta, int key, int leveys);

// The text a field is left with (trimmed and cut); the text itself when
// leaving changes nothing.
QString poistuttavaTeksti(Kirjanpitokentta laji, const QString& teksti);

// ---------------------------------------------------------------- amounts

// Leaving a per-hectare box: the total and whether to ask for it ("Lasketaanko
// kokonaismäärä?"). liianSuuri: the total does not fit ("Luku on liian suuri.").
struct tKokonaismaara {
  bool kysy = false;
  bool liianSuuri = false;
  QString teksti;
};
tKokonaismaara kokonaismaaraHehtaarilta(double ala, const QString& kgHa, const QString& yhtKg);

// Leaving a total box: the per-hectare amount to write at once, after the
// question "Saako ha:lle annetun määrän muuttaa?", or nothing.
enum class Maaratoimi { Ei, Kirjoita, Kysy };
struct tHehtaarimaara {
  Maaratoimi toimi = Maaratoimi::Ei;
  QString teksti;
};
tHehtaarimaara hehtaarimaaraKokonaismaarasta(double ala, const QString& yhtKg, const QString& kgHa);

// The yield buttons: ">" the parcel's total from the per-hectare yield, "<"
// the per-hectare yield from the total. viesti: the only thing to show;
// otherwise the text to write at once or after the question.
struct tSatolasku {
  Maaratoimi toimi = Maaratoimi::Ei;
  QString teksti;
  QString viesti;
};
tSatolasku laskeYhtSato(double ala, const QString& satoHa, const QString& satoYht);
tSatolasku laskeKeskisato(double ala, const QString& satoYht, const QString& satoHa);

// "Kopioi": the columns that get lan1Pvm, or the information to show.
struct tPaivamaaranKopio {
  QStringList sarakkeet;
  QString viesti;
};
tPaivamaaranKopio kopioiLannoituksenPaivamaara(const QString& lan1Pvm, const QString& kylvomuokkaus,
                                               const QString& lajike1, const QString& lajike2);

// The autumn manure note as the row keeps it: 50 characters, "," as ".".
QString syksynLantaRivilla(const QString& merkinta);
// The help of "?" beside "Syksyllä".
QString syksynLannanOhje();

// The legend of the sowing page and of the fertilization page for the
// parcel's planned-parcel entry (null: not planned).
std::pair<QString, QString> suunnitelmanSelitteet(const tSuunniteltuLohko* lohko);

// ---------------------------------------------------------------- markers

// The P-balancing markers of the boxes " Alkaa", " Kesken", " Loppuu",
// " Ei tasausta"; the box of a marker, -1 for any other text.
QString ptasausMerkinta(int ruutu);
int ptasausRuutu(const QString& merkinta);

// A P-balancing box clicked by the user, with the balance text of the row:
// the marker that stands after the check (empty when the box ends unticked)
// and the balance to write when the check set it to 0.
struct tPTasauksenValinta {
  QString merkinta;
  std::optional<QString> tase;
};
tPTasauksenValinta valitsePTasaus(int ruutu, bool ruksattu, const QString& siirtyvaYmpP);

// Whether the balance text changed in value (NollaaPTasaus).
bool ptaseMuuttui(const QString& entinen, const QString& nykyinen);

// "Nyt": what to do with the start year of the balancing period.
enum class TasausNyt { MerkitseEnsin, Kirjoita, Kysy, Ei };
TasausNyt tasausNyt(bool alkaa, const QString& alkanut, int vuosi);

// The fertilization level from the two options, and the option (0
// "Perustaso", 1 "Tarkennettu", -1 neither) of a level. A row whose level is
// not stated yet shows the farm's planning mode (the plan window's
// "Perustaso" or "Tarkennettu"; a farm refined on some parcels only tells
// nothing of one).
QString lannoitustaso(bool perustaso, bool tarkennettu);
int lannoitustasonOptio(const QString& taso, const QString& tilanTapa = {});

// The realized liming of a lime plan: product, amount with the decimal
// comma and " t/ha", cut to 40.
QString toteutettuKalkitus(const QString& kalkkilaji, float tHa);

}  // namespace ralvo
