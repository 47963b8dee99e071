// SPDX-License-Identifier: MIT
#pragma once
// The parcel card's rules without the window: its lists, the texts of the
// parcel and of the shown sample and how they travel to and from the records,
// what leaving each field does to its text, the class derivation, the checks
// of the parcel, the sample and the main sample, and the key filters of its
// number fields.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "platform/ui/KeyFilter.h"

namespace ralvo {

class clsColLohkonNaytteet;
class clsViljavuusnayte;
struct tLohko;

// ---------------------------------------------------------------- lists
// Each begins with "-".

const QStringList& MultavuusLista();
const QStringList& EtuliiteLista();
// "-" and the 28 soil types in the table order of the classes.
const QStringList& MaalajiLista();
// "-", "Arv. korkea" .. "Huono": a class's index less 1 is its icon position.
const QStringList& LeimaLista();
// The index of the trimmed text in the list; "-" and any text not in it 0.
int ListanIndeksi(const QStringList& lista, const QString& teksti);

// ---------------------------------------------------------------- nutrient rows

inline constexpr int kKortinRivit = 9;  // pH, Ca, P, K, Mg, Cu, B, Mn, Zn
inline constexpr int kRiviPH = 0;

struct tKortinRivi {
  const char* otsikko;         // the row's caption
  const char* kentta;          // the value box's name
  double suurin;               // the largest value a concentration may have
  const char* nimiViesteissa;  // "Kalsiumin" …
};
const std::array<tKortinRivi, kKortinRivit>& KortinRivit();

// ---------------------------------------------------------------- card texts

// The parcel part as shown.
struct tLohkonKentat {
  QString nimi = QStringLiteral("-");
  QString ala = QStringLiteral("-");
  QString perTunnus = QStringLiteral("-");
  QString kasvuTunnus = QStringLiteral("-");
};

// The sample part as shown; the lists as their texts.
struct tNaytteenKentat {
  QString numero = QStringLiteral("-");
  QString tunniste = QStringLiteral("-");
  bool paanayte = false;
  QString mKerPaks = QStringLiteral("-");
  QString multavuus = QStringLiteral("-");
  QString maalaji = QStringLiteral("-");
  QString etuliite = QStringLiteral("-");
  QString jankonMaalaji = QStringLiteral("-");
  QString jankonpH = QStringLiteral("-");
  std::array<QString, kKortinRivit> arvot;   // the pH value and the concentrations
  std::array<QString, kKortinRivit> leimat;  // their classes
  tNaytteenKentat();
};

// The parcel as the card shows it: the name trimmed, the area as "0.###"
// with the comma, the identifiers as stored.
tLohkonKentat LohkoKortille(const tLohko& lohko);
// The sample as the card shows it: thickness and subsoil pH as plain number
// texts (" 0"), the readings with the comma, every list text one of its
// list's entries ("-" for others).
tNaytteenKentat NayteKortille(const clsViljavuusnayte& nayte);
// A laboratory's sample, whose readings come as stored (with a point), as the
// card shows them: with the comma.
tNaytteenKentat LaboratorionayteKortille(tNaytteenKentat k);
// Writes the shown sample into the sample: parcel key 0, texts cut to their
// fields (a reading with its point, as stored), thickness the nearest whole
// number.
void KorttiNaytteeseen(const tNaytteenKentat& k, clsViljavuusnayte& nayte);
// Appends the shown sample under the running number and renumbers.
bool LisaaNayteKortilta(clsColLohkonNaytteet& naytteet, std::int32_t nro, const tNaytteenKentat& k);
// Copies the card into the parcel record (the sample part is the main
// sample's): texts cut to the record's widths, no list number.
void KorttiLohkoon(const tLohkonKentat& l, const tNaytteenKentat& k, tLohko& lohko);

// ---------------------------------------------------------------- leaving a field

// The name and the map number and identifier: trimmed, empty "-".
QString PoistuNimesta(const QString& teksti);
// An identifier: empty "-", leading blanks removed.
QString PoistuTunnuksesta(const QString& teksti);
// A concentration: empty "-", leading blanks removed.
QString PoistuPitoisuudesta(const QString& teksti);

struct tPoistuminen {
  QString teksti;      // written back into the field
  bool kelpaa = true;  // false: beep, the message, the focus back
  bool kysy = false;   // the area only: "Onko antamasi pinta-ala oikein"
};
// The area: "0.###" with the comma; empty or 0 "-"; above 100 asks.
tPoistuminen PoistuAlasta(const QString& teksti);
// A pH: the value without blanks, 0 "-"; outside 3 .. ylaraja fails.
tPoistuminen PoistuPhsta(const QString& teksti, double ylaraja);
// The plough layer: 1 .. 99 kept, 0 or empty "-", others fail.
tPoistuminen PoistuKerroksesta(const QString& teksti);

inline constexpr char kPhVali9[] = "pH- arvon oltava välillä 3.0 - 9.0";
inline constexpr char kPhVali8[] = "pH- arvon oltava välillä 3.0 - 8.0";
inline constexpr char kKerrosVali[] = "Lukuarvon on oltava välillä 0 - 99";

// The humus after the soil type or the humus list was left: "turvemaa" on a
// peat soil, "Mm, multamaa" on the mud and mould soils, and on others a
// humus of those two becomes "-".
QString KorjaaMultavuus(const QString& maalaji, const QString& multavuus);

// ---------------------------------------------------------------- class derivation

struct tPaattely {
  bool asetaLuokka = false;  // set the row's class list to luokka
  QString luokka;            // an entry of LeimaLista()
  QString varoitus;          // else, when not empty, this warning
};
// The class of the row's value on the shown soil type, humus and pH value.
tPaattely PaatteleViljavuusluokka(int rivi, const QString& arvo, const QString& maalaji,
                                  const QString& multavuus, const QString& ph);

// ---------------------------------------------------------------- checks
// Each gives the message to show, empty when the check passes.

QString TarkistaLohkonKentat(const tLohkonKentat& l);
QString TarkistaNaytteenKentat(const tNaytteenKentat& k);
// Whether the humus suits the soil type.
bool TarkistaMultavuus(const QString& maalaji, const QString& multavuus);

inline constexpr char kMultavuusristiriita[] =
    "Multavuuden ja maalajin välillä on ristiriita tai multavuus puuttuu. Korjaa virhe";

// The main-sample rule before the card is accepted.
enum class Paanaytetila {
  EiNaytteita,  // fail without a message
  Yksi,         // renumber and make sample 1 the main sample
  Useita,       // exactly one main sample among several: show it and ask
  Virhe,        // fail with the message
};
struct tPaanaytepaatos {
  Paanaytetila tila;
  QString viesti;
  bool varoitus = false;  // the warning icon and help 4975
};
tPaanaytepaatos PaataPaanaytteesta(int naytteita, int paanaytteita);
// The question whether the shown main sample stands for the parcel; the
// number box's text or, without one, the running number.
QString PaanaytekysymysTeksti(const QString& numero, std::int32_t nro);

// " ( näyte nro. 2 , näytteitä yhteensä 3 kpl.)  "
QString NaytteenJarjestysTeksti(std::int32_t nro, int naytteita);

// The part of a stored basic-parcel identifier that the next new parcel
// starts with ("123-" of "123-4567"); empty when none is carried.
QString SiirrettavaPeruslohkotunnus(const QString& tunnus);

// ---------------------------------------------------------------- key filters

// The area: a decimal number of at most 7 characters.
int SuodataAla(const ui::FieldState& kentta, int key);
// The pH and the subsoil pH: at most 3 characters.
int SuodataPh(const ui::FieldState& kentta, int key);
// The plough layer: at most two digits.
int SuodataKerrospaksuus(const ui::FieldState& kentta, int key);
// A concentration of the row: 4 characters and the row's largest value.
int SuodataPitoisuus(int rivi, const ui::FieldState& kentta, int key);

}  // namespace ralvo
