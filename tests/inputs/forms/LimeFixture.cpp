// SPDX-License-Identifier: MIT
#include "LimeFixture.h"

#include "inputs/forms/frmKalinValinta.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanningFlags.h"
#include "rules/basKALKKI.h"
#include "rules/basLUOKAT.h"

namespace ralvo::test {
namespace {

// The soil type and humus shared by the parcel and its samples. The three helpers below pass them
// to the rule functions, so a class always fits its value on this soil; changing either string can
// shift the expected classes.
const QString kMaalaji = QStringLiteral("HtS, hietasavi");
const QString kMultavuus = QStringLiteral("m, multava");

QString phLuokka(const QString& ph) {
  // The rule function writes its answer into this argument, which starts as "-".
  QString luokka = QStringLiteral("-");
  HaeKalkituksenPhLuokka(luokka, ph.toFloat(), kMaalaji, kMultavuus);
  return luokka;
}

QString caLuokka(const QString& ca) {
  // The call needs these two as arguments; only the returned class is used here.
  float a = 0, y = 0;
  return HaeCaLuokka(ca.toFloat(), kMaalaji, a, y);
}

QString mgLuokka(const QString& mg) {
  float a = 0, y = 0;
  return HaeMgLuokka(mg.toFloat(), kMaalaji, a, y);
}

}  // namespace

LimeParcel::LimeParcel() {
  AlustaNimilistat();
  asetaOhjelmakansio(gOhjelmanAsetukset, folder_.path());
  // Drops a lime choice left loaded by an earlier test before the new parcel is set up.
  frmKalinValinta::pura();
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  gLohko = tLohko();
  gLohko.keyLohko = 7;
  gLohko.Lohko = QStringLiteral("Rantapelto");
  gLohko.Pala = 2.5f;
  gLohko.Maalaji = kMaalaji;
  gLohko.Multavuus = kMultavuus;
  gLohko.MaalEtuliite = QStringLiteral("-");
  // Writes into the global gLohko, so it must come after the reset to tLohko() above.
  asetaPh(QStringLiteral("6.1"));
  gLohko.CaPit = QStringLiteral("1200");
  gLohko.Ca = caLuokka(QStringLiteral("1200"));
  gLohko.MgPit = QStringLiteral("200");
  gLohko.Mg = mgLuokka(QStringLiteral("200"));
  NollaaKalkitus();
  gLomakeHyvaksytty = 0;
}

// The settings are reset in the body, before the member folder_ is destroyed, so they do not
// outlive the folder they point to.
LimeParcel::~LimeParcel() {
  frmKalinValinta::pura();
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  gLohko = tLohko();
  gOhjelmanAsetukset = tOhjelmanAsetukset();
}

NayteRef LimeParcel::nayte(const QString& ph, const QString& ca, const QString& mg) {
  auto n = std::make_shared<clsViljavuusnayte>();
  n->naytMaalaji = kMaalaji;
  n->naytMultavuus = kMultavuus;
  n->naytMaalEtuliite = QStringLiteral("-");
  n->naytpHarvo = ph;
  n->naytpH = phLuokka(ph);
  n->naytCaPit = ca;
  n->naytCa = caLuokka(ca);
  n->naytMgPit = mg;
  n->naytMg = mgLuokka(mg);
  return n;
}

void LimeParcel::asetaPh(const QString& ph) {
  gLohko.pHarvo = ph;
  gLohko.pH = phLuokka(ph);
}

QString LimeParcel::yhteinenKanta() const {
  return folder_.file(QStringLiteral("yhtr9.db"));
}

}  // namespace ralvo::test
