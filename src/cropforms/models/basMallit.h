// SPDX-License-Identifier: MIT
#pragma once
// Planning models: a snapshot of a crop planning window's choices on one
// parcel (crop, options, fertilizers with their amounts, seed plan and plant
// protection) that can be taken over on another parcel of the same plan.
// There is one list per window (cereals, other crops, grassland). The lists
// live in memory only, belong to the open plan and are emptied when it
// closes.
//
// Making and applying work on the windows' states; the window around it
// resets itself before an application and recomputes its supply and lamps
// after it (commands/forms/frmMallit).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "plandb/tSiemenSuunnitelma.h"

namespace ralvo {

struct tViljaTila;
struct tMuutTila;
struct tNurmiTila;

// The windows that have models, by their form names.
inline const QString kMallitViljat = QStringLiteral("Viljat");
inline const QString kMallitMuut = QStringLiteral("frmMuut");
inline const QString kMallitNurmet = QStringLiteral("frmNurmet");

// One fertilizer slot of a model: its box, caption, key and kg/ha.
struct tMallinLannoite {
  int ruksi = 0;
  QString otsikko;
  int avain = 0;
  int kg = 0;
};

struct tMallinSiemen {
  int ruksi = 0;
  QString otsikko;
  tSiemenSuunnitelma suunnitelma;
};

// What the cereal and other-crop models share: the two fertilizer slots
// (stored empty when the parcel had manure), the trace elements, the seed
// plan and the plant protection.
struct tKahdenLannoitteenMalli {
  bool lantaa = false;
  std::array<tMallinLannoite, 2> lannoitteet;
  int hivenet = 0;
  tMallinSiemen siemen;
  QString kasvinsuojelu;
};

struct tViljaMalli : tKahdenLannoitteenMalli {
  QString lohko;
  QString suunnittelutapa;
  QString kasviNimi;
  int kasvi = 0;
  int suojavilja = 0;
  int alue = 0, maalajiryhma = 0;
  int lajikeNKaytossa = 0;
  int lajikeN = 0, lajikeEuN = 0;
  QString lajike;
  int esikasvi = 0;
  int multavuus = 0, poutivuus = 0, myohainenKylvo = 0, korrensaade = 0;
  int satotaso = 0;
  int vaihdaYmp = 0;
};

struct tMuutMalli : tKahdenLannoitteenMalli {
  QString lohko;
  int kasvi = 0;
  int alue = 0, maalajiryhma = 0;
  QString kasviNimi;  // txtKasvilaji
  std::array<int, 3> vapaa{};
  std::array<int, 2> euVapaa{};
  int esikasvi = 0;
  int satotaso = 0;
  int vaihdaYmp = 0;
};

struct tNurmiMalli {
  QString lohko;
  QString kasviNimi;
  int kasvi = 0;
  int alue = 0, maalajiryhma = 0;
  // Option indexes, -1 none chosen: 0 silage, 1 pasture, 2 hay; 0 "1 v.",
  // 1 "2 v. tai yli"; harvests 1..3 as 0..2.
  int tuotantomuoto = -1, ika = -1, korjuukerrat = -1;
  std::array<int, 2> perustaminen{};
  bool lantaa = false;
  std::array<int, 3> lannoiteRuksi{};
  std::array<QString, 3> lannoiteOtsikko;
  int taydennysRuksi = 0;
  QString taydennysOtsikko;
  // Slots 0..2 the applications, 3 the supplementary fertilizer.
  std::array<int, 4> avain{}, kg{};
  int taydennysKerralle = 0;
  int hivenet = 0;
  tMallinSiemen siemen;
  QString kasvinsuojelu;
};

// The models in the order they were made.
extern std::vector<tViljaMalli>& gViljaMallit;
extern std::vector<tMuutMalli>& gMuutMallit;
extern std::vector<tNurmiMalli>& gNurmiMallit;

// ---------------------------------------------------------------- making

inline const QString kMalliIlmanLantaa =
    QStringLiteral("Karjanlantaa (ja sen täydennyslannoitetta) ei lueta malliin.");
inline const QString kMalliIlmanHivenia = QStringLiteral("Hivenlannoitusta ei lueta malliin.");

// What making a model left out: the parcel's manure (its fertilizers are
// stored empty) and trace elements (never stored).
struct tMallinViestit {
  QString lanta, hivenet;
  // The information box: manure part, a carriage return, trace part; empty
  // when neither was noted.
  QString teksti() const;
};

// The window's choices on gLohko as a model.
tViljaMalli MuodostaViljaMalli(const tViljaTila& t, tMallinViestit& viestit);
tMuutMalli MuodostaMuutMalli(const tMuutTila& t, tMallinViestit& viestit);
tNurmiMalli MuodostaNurmiMalli(const tNurmiTila& t, tMallinViestit& viestit);

// Makes the model and appends it; with naytaViesti the information of what
// was left out. -1.
int LuoViljaMalli(const tViljaTila& t, bool naytaViesti);
int LuoMuutMalli(const tMuutTila& t, bool naytaViesti);
int LuoNurmiMalli(const tNurmiTila& t, bool naytaViesti);

// ---------------------------------------------------------------- applying

// The refusal when the model parcel was planned by another method (exact
// comparison), else empty.
QString SuunnittelutavanEste(const QString& mallin, const QString& tamanLohkon);
inline const QString kEriAlueLajikeN = QStringLiteral(
    "Tämä lohko kuuluu eri maalajiryhmään (tai viljelyalueelle) kuin malli. Siksi lajikkeen N- "
    "suositusta ei voida hakea suoraan.");
inline const QString kEriAlueLannoitus = QStringLiteral(
    "Tämä lohko kuuluu eri maalajiryhmään (tai viljelyalueelle) kuin malli. Siksi lannoitusta ei "
    "kopioida suoraan mallista.");
// The model's seed plan with its totals for a parcel of `ala` hectares.
tSiemenSuunnitelma SiemenLohkolle(const tSiemenSuunnitelma& malli, double ala);

// Apply model `indeksi` to a window reset for a new plan, for a parcel of
// `ala` hectares. The cereal answer is true when applied, false after an
// error and none when refused for its planning method; the other two answer
// -1 applied, 0 after an error. An error (a model that is not there) is
// shown under "Mallin muodostaminen".
std::optional<bool> KaytaViljaMallia(tViljaTila& t, int indeksi, double ala);
int KaytaMuutMallia(tMuutTila& t, int indeksi, double ala);
int KaytaNurmiMallia(tNurmiTila& t, int indeksi, double ala);

// ---------------------------------------------------------------- the list

// Removes model `indeksi` of the window's list: -1, or 0 (after the error
// under "Mallin poistaminen" for an index outside the list).
int PoistaMalli(const QString& lomake, int indeksi);
// One list text per model of the window; the number of models (0 for a
// window without models).
int HaeMallienTekstit(const QString& lomake, QStringList& tekstit);
// Empties all three lists.
void PoistaKaikkiMallit();

}  // namespace ralvo
