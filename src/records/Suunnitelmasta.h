// SPDX-License-Identifier: MIT
#pragma once
// Taking a parcel's crop plan over into its bookkeeping row: the manure and
// fertilizer lines, the nutrient totals and carried-over balances, the
// fertilization level, the crop and seed, and the trace elements; the
// planned applications that the realized-applications window fetches; and
// the limits that "Laske" hands to that window.
//
// The four crop groups keep the same things in different columns; each is
// first read into one tSuunnitelmanTiedot, and the copies work on that.
// The copies ask before they overwrite what differs (ui:: boxes) and write
// through a Kirjanpitorivi, the tab's fields.

#include <QString>
#include <array>
#include <cstdint>

#include "plandb/CropPlanBlocks.h"

namespace ralvo {

class clsColLanta;
struct tMarjaSuunnitelma;
struct tMuutSuunnitelma;
struct tNurmiSuunnitelma;
struct tSiemenSuunnitelma;
struct tViljaSuunnitelma;

// The bookkeeping row as the transfers see it: texts by column.
class Kirjanpitorivi {
 public:
  virtual ~Kirjanpitorivi() = default;
  virtual QString kentta(const QString& sarake) const = 0;
  virtual void aseta(const QString& sarake, const QString& arvo) = 0;
};

// A planned fertilizer slot.
struct tSuunniteltuLannoite {
  bool onRyhmalla = false;  // the group has this slot (the dialog's fetch)
  bool kaytossa = false;    // the slot counts for the bookkeeping line
  QString nimi;
  float kgHa = 0;
  std::int16_t avain = 0;  // key into the fertilizer catalogue
};

// What the transfers take of one plan, whatever its group.
struct tSuunnitelmanTiedot {
  QString ryhma;  // "VILJA", "NURMI", "MUUT ", "MARJA"
  std::int16_t syysvilja = 0;
  std::int16_t siemenenKaytto = 0;  // 1: the plan has a seed row
  std::array<tSuunniteltuLannoite, 4> lannoitteet;
  double saatuN = 0, saatuP = 0, saatuK = 0;
  // The next year's values as the plan keeps them (the bookkeeping negates).
  int seurN = 0, seurEuN = 0, seurP = 0, seurEuP = 0, seurK = 0;
  // False: the plan's P limit and next year's P cannot be read (pEste says
  // why); the figures are then 0.
  bool pLuettavissa = true;
  QString pEste;
  bool hivenilmoitus = false;  // the trace elements' nutrients are noticed
  double hivenN = 0, hivenP = 0, hivenK = 0;
  QString kasvi, esikasvi;
  TraceElementFertilizers hivenet;
  // The level boxes: -1 the group has none; for MUUT only tasoP.
  int tasoN = -1, tasoP = -1;
  // "Laske".
  int tarveN = 0, tarveNsvKevat = 0, tarveP = 0, tarveK = 0;
  std::int16_t korjuukerrat = 0;
};

tSuunnitelmanTiedot suunnitelmanTiedot(const tViljaSuunnitelma& s);
tSuunnitelmanTiedot suunnitelmanTiedot(const tNurmiSuunnitelma& s);
tSuunnitelmanTiedot suunnitelmanTiedot(const tMuutSuunnitelma& s);
tSuunnitelmanTiedot suunnitelmanTiedot(const tMarjaSuunnitelma& s);
// The plan of the group code from the shared plan records; false for a code
// of no group.
bool ladatunSuunnitelmanTiedot(const QString& ryhma, tSuunnitelmanTiedot& tiedot);

// A number as the tab writes it: no blank in front, "." before decimals.
QString kirjanpidonNumero(double luku);
QString kirjanpidonNumero(float luku);

// The manure line of the plan's entries (50 characters at most).
QString lantarivinTeksti(const clsColLanta& lannat);

// The copies. No: the user cancelled, the transfer stops.
bool KirjaaLannatSuunnitelmasta(Kirjanpitorivi& rivi, const clsColLanta& lannat, double ala);
bool KirjaaLannoitteetSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s,
                                     double ala);
void KirjaaTaseetSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s);
// The fertilization level option to set: 0 "Perustaso", 1 "Tarkennettu",
// -1 clear both, -2 leave as they are.
int lannoitustasonValinta(const tSuunnitelmanTiedot& s, const QString& versio);
void KirjaaKasviSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s,
                               const tSiemenSuunnitelma* siemen);
void KirjaaHivenetSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s, int vuosi);

// The planned fertilizers for the dialog: the slots of the group written,
// the others left as they are.
void HaeSuunnitellutLannoitteet(const tSuunnitelmanTiedot& s, std::array<std::int16_t, 4>& avaimet,
                                std::array<double, 4>& maarat);

// One planned manure entry for the dialog.
struct tSuunniteltuLanta {
  int lantalaji = -1;  // index into gLantalajit
  QString levitystapa;
  double maara = 0;  // m3/ha
  std::int16_t nHyvaksikaytto = 0;
};
// Entry n (from 1) of the plan's entries, checked against the manure type it
// names; a changed type: the warning and no.
bool HaeSuunniteltuLanta(const clsColLanta& lannat, int n, bool syysvilja,
                         tSuunniteltuLanta& tulos);

// What "Laske" hands to the realized-applications window.
struct tKirjauksenRajat {
  int tyyppi =
      5;  // 1 cereal, 2 autumn cereal, 3 grass or berries, 4 others, 5 no plan, 0 read failed
  int N = 0, P = 0, K = 0;
  QString Nteksti = QStringLiteral("?"), Pteksti = QStringLiteral("?"),
          Kteksti = QStringLiteral("?");
};
tKirjauksenRajat kirjauksenRajat(const tSuunnitelmanTiedot& s);

}  // namespace ralvo
