#include "plandb/State.h"

namespace ralvo {

namespace {

ProgramState theProgram;
PlanState thePlan;

// Function-local, so that a part may add itself from any static initializer.
std::vector<StatePartReset>& programParts() {
  static std::vector<StatePartReset> parts;
  return parts;
}
std::vector<StatePartReset>& planParts() {
  static std::vector<StatePartReset> parts;
  return parts;
}

}  // namespace

// References bound at compile time: usable from any static initializer.
constinit tOhjelmanAsetukset& gOhjelmanAsetukset = theProgram.gOhjelmanAsetukset;
constinit std::vector<tLajike>& gLajikkeet = theProgram.gLajikkeet;
constinit QStringList& gViljakasvit = theProgram.gViljakasvit;
constinit QStringList& gNurmikasvit = theProgram.gNurmikasvit;
constinit QStringList& gMuutKasvit = theProgram.gMuutKasvit;
constinit QStringList& gEsikasvit = theProgram.gEsikasvit;
constinit QStringList& gLevitystavat = theProgram.gLevitystavat;
constinit std::vector<tKalkkiaine>& gKalkkiaineet = theProgram.gKalkkiaineet;
constinit std::vector<short>& gEsikasvinNVaikutus = theProgram.gEsikasvinNVaikutus;
constinit std::vector<short>& gMultavuusNKorjaus = theProgram.gMultavuusNKorjaus;
constinit std::vector<short>& gKasviprosentit = theProgram.gKasviprosentit;

constinit tLohko& gLohko = thePlan.gLohko;
constinit std::vector<tLohko>& gTilatiedot = thePlan.gTilatiedot;
constinit tViljaSuunnitelma& gViljaSuunnitelma = thePlan.gViljaSuunnitelma;
constinit tNurmiSuunnitelma& gNurmiSuunnitelma = thePlan.gNurmiSuunnitelma;
constinit tMuutSuunnitelma& gMuutSuunnitelma = thePlan.gMuutSuunnitelma;
constinit tMarjaSuunnitelma& gMarjaSuunnitelma = thePlan.gMarjaSuunnitelma;
constinit tSiemenSuunnitelma& gSiemenSuunnitelma = thePlan.gSiemenSuunnitelma;
constinit std::vector<tLannoite>& gLannoitteet = thePlan.gLannoitteet;
constinit std::vector<tLantalaji>& gLantalajit = thePlan.gLantalajit;
constinit clsColLanta& gLannat = thePlan.gLannat;
constinit clsColLohkonNaytteet& gLohkonNaytteet = thePlan.gLohkonNaytteet;

ProgramState& programState() {
  return theProgram;
}

PlanState& planState() {
  return thePlan;
}

void ProgramState::reset() {
  *this = ProgramState();
  for (StatePartReset r : programParts()) r();
}

bool ProgramState::addPart(StatePartReset reset) {
  programParts().push_back(reset);
  return true;
}

void PlanState::reset() {
  *this = PlanState();
  for (StatePartReset r : planParts()) r();
}

bool PlanState::addPart(StatePartReset reset) {
  planParts().push_back(reset);
  return true;
}

}  // namespace ralvo
