// SPDX-License-Identifier: MIT
#pragma once
// What the plan window keeps of the open plan that the rest of the program
// reads: the plan's path, the farm data, the planning options and the list
// guard. One record, emptied with reset() when a plan closes.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "planwindow/ParcelList.h"

namespace ralvo {

// The notices of the laboratory import that the parcel card asks: the plan
// window clears them before it opens the card, the laboratory window sets them.
struct tLevykeilmoitukset {
  std::int16_t mbIlmoitaLevykevirheista_1 = 0;  // a laboratory sample was moved onto the card
  std::int16_t mbIlmoitaLevykevirheista_2 = 0;  // a laboratory file was read
  std::int16_t mbEstaVirheilmoitus = 0;         // no reminder of either
  // What "Muuta" remembers of the first when the card closed, for its next use.
  std::int16_t muistettuIlmoitus = 0;
};

struct PlanWindowState {
  QString pubDBPolku;  // the open plan; empty when none is open
  QString pubTilanNimi;
  QString pubSuunnitteluvuosi;
  QString pubTiltu;
  std::int16_t pubViljelyvyohyke = 0;                    // 0, 1 or 2
  std::int16_t pubLaidunVyohyke = 0;                     // 0 or 2
  QString msSuunnittelutapa;                             // "Tarkennettu" once stated
  std::int16_t mbKotElTilan15KgP = 0;                    // -1 yes, 0 no
  std::int16_t miTilanVahennettyLannoitus = 0;           // 1 yes, 2 no, 0 not stated
  std::int16_t miTilallaLaajaperainenNurmituotanto = 0;  // 1 yes, 2 no, 0 not stated
  QString msSuunnitelmanVersio;
  // While -1 a click or selection change in the parcel list does nothing.
  std::int16_t pubTabOhjaintaEiPaiviteta = 0;
  std::int32_t pubVapaaMuistiAlussa = 0;

  // The areas behind the list's totals and the planned plant-protection texts.
  ListanAlat colVapaatListanPAlat;
  ListanAlat colKalSuPAlat;
  QStringList colKasvinsuojelurivit;
  tLevykeilmoitukset levyke;

  void reset() { *this = PlanWindowState(); }
};

extern PlanWindowState gSuunnitelmaikkuna;

// Holds gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta at `arvo` (-1: the
// parcel list's clicks and selection changes read no parcel) while it lives,
// and gives back the value it found when it goes, also when an exception
// passes: the list and the parcel it edits stay in step.
class EiTabPaivitysta {
 public:
  explicit EiTabPaivitysta(std::int16_t arvo = -1);
  ~EiTabPaivitysta();
  EiTabPaivitysta(const EiTabPaivitysta&) = delete;
  EiTabPaivitysta& operator=(const EiTabPaivitysta&) = delete;

 private:
  std::int16_t entinen_;
};

// The map's layer names and the text sizes of map texts, filled when the
// plan window loads.
extern QStringList gKarttakerrokset;
extern QStringList gFonttikoot;

}  // namespace ralvo
