// SPDX-License-Identifier: MIT
#include "plandb/State.h"

namespace ralvo {

namespace {

// Owns the two state objects that the global names below refer to, and resets them. A reset
// assigns a fresh value into the same object, so the references stay valid throughout. Higher
// layers hand in reset functions through addPart(); reset() restores the owner's own members first
// and then calls those functions in the order they were added.
ProgramState theProgram;
PlanState thePlan;

// Function-local, so that a part may add itself from any static initializer.
template <class S>
std::vector<StatePartReset>& parts() {
  // Each S has a list of its own, so closing a plan does not run the parts added to ProgramState.
  static std::vector<StatePartReset> list;
  return list;
}

template <class S>
void resetWithParts(S& state) {
  // Brings back the member initializers too, such as the single element 0 of gLannoitteet.
  // Pointers to elements of the vectors must not be kept across this line.
  state = S();
  for (StatePartReset r : parts<S>()) r();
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
  resetWithParts(*this);
}

bool ProgramState::addPart(StatePartReset reset) {
  // Duplicates are not looked for: a function added twice runs twice at each reset.
  parts<ProgramState>().push_back(reset);
  return true;
}

void PlanState::reset() {
  resetWithParts(*this);
}

bool PlanState::addPart(StatePartReset reset) {
  parts<PlanState>().push_back(reset);
  return true;
}

}  // namespace ralvo
