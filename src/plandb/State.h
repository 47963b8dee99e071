// SPDX-License-Identifier: MIT
#pragma once
// The two owners of program-wide data. ProgramState lives as long as the
// program (settings, name lists, constant tables, varieties); PlanState is
// the open plan (the current parcel, the crop-plan records, the catalogues
// the plan carries, the manure, sample and seed collections). The familiar
// global names (gLohko, gOhjelmanAsetukset, ...) are references into them.
//
// Layers above the plan database keep their own parts of either state and
// add them with addPart(), so that one reset() empties everything that is
// linked into the program.

#include <QStringList>
#include <vector>

#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLajike.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"

namespace ralvo {

using StatePartReset = void (*)();

struct ProgramState {
  tOhjelmanAsetukset gOhjelmanAsetukset;
  std::vector<tLajike> gLajikkeet{lajikePaikanpitaja()};

  QStringList gViljakasvit;
  QStringList gNurmikasvit;
  QStringList gMuutKasvit;
  QStringList gEsikasvit;
  QStringList gLevitystavat;
  std::vector<tKalkkiaine> gKalkkiaineet;
  std::vector<short> gEsikasvinNVaikutus;
  std::vector<short> gMultavuusNKorjaus;
  std::vector<short> gKasviprosentit;

  // Back to what the program starts with, parts of the higher layers too.
  void reset();
  // Returns true, so that a part can add itself in a static initializer.
  static bool addPart(StatePartReset reset);
};

struct PlanState {
  tLohko gLohko;
  std::vector<tLohko> gTilatiedot{1};  // element 0: the farm's name and zone
  tViljaSuunnitelma gViljaSuunnitelma;
  tNurmiSuunnitelma gNurmiSuunnitelma;
  tMuutSuunnitelma gMuutSuunnitelma;
  tMarjaSuunnitelma gMarjaSuunnitelma;
  tSiemenSuunnitelma gSiemenSuunnitelma;
  std::vector<tLannoite> gLannoitteet{1};  // element 0 is no fertilizer
  std::vector<tLantalaji> gLantalajit;
  clsColLanta gLannat;
  clsColLohkonNaytteet gLohkonNaytteet;

  // Empties the tables to their element 0 and every record and collection,
  // parts of the higher layers too: at start-up and when a plan closes.
  void reset();
  static bool addPart(StatePartReset reset);
};

ProgramState& programState();
PlanState& planState();

}  // namespace ralvo
