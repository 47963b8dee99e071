// SPDX-License-Identifier: MIT
#pragma once
// What the plan window reaches in the parts of the program that own it:
// the wiring in app/ sets its hooks. An unset hook skips its side effect; a
// command or menu entry whose hook is unset stays disabled. A part that only
// sets or calls a hook includes this header, not the window.

#include <QHash>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>

#include "planwindow/PlanCommandHooks.h"

class QMenu;

namespace ralvo {

class frmLannoitus;

struct tSuunnitelmaikkunanKytkennat {
  // Buttons and menu entries by their control name, run on the open plan:
  // the parcel commands (cmdUusi, cmdMuutaVapaa, cmdPoista, cmdJaa,
  // cmdYhdista, cmdValitse, cmdTase, cmdNaytaLohko, cmdKierto,
  // cmdPeruslohkolista), the planning commands (cmdLannoitusSuunnittele,
  // cmdLannoitusMuuta, cmdLannoitusNayta, cmdLannoitusPoista, cmdKalkitus),
  // the map (cmdKartta, cmdOsoita), the calculators (cmdAlatLaskimeen,
  // cmdPainike_1, mnuLaskin_neli, mnuLaskin_rivi), printing (cmdPainike_2,
  // mnuTulosta), the quick plan and fertilizer use (cmdYhteinenLannoite,
  // cmdLannoitteidenKaytto, mnuLannoiteikkunaRuudulle), the catalogue and
  // stocks (mnuMuutaHintoja, mnuLisaaLannoite, mnuRajoita, mnuLannoitevarasto,
  // mnuKarjanlantavarasto, mnuVarastoikkuna, mnuKaytetytLannoitteet,
  // mnuKaytettyKarjanlanta), the manure-type editor (mnuKarjanlanta: the
  // editor only; the window reads the manure types again itself) and the
  // varieties (mnuLajikkeet).
  QHash<QString, std::function<void(frmLannoitus&)>> komennot;
  // A command listed here is enabled only while its condition holds (the
  // windows it opens are there).
  QHash<QString, std::function<bool()>> ehdot;
  // The windows the planning and parcel commands open.
  tKomentojenIkkunat ikkunat;

  // The allowed-fertilizer mask of the catalogue's flags, and the flags set
  // from a mask. Unset: a stored mask is neither applied nor stored again.
  std::function<QString()> muodostaSallittujenMaski;
  std::function<void(const QString& maski)> asetaSallitutMaskista;
  // Recomputes the fertilizer and manure stocks.
  std::function<void()> paivitaVarastot;
  // Rebuilds the menu's list of fertilizers in stock after its separator.
  std::function<void(QMenu* varastot)> paivitaVarastolista;
  // Refills the fertilizer-use window when it is on screen (after a parcel
  // was planned, corrected or deleted).
  std::function<void()> paivitaKaytto;
  // The picture of a fertility class for the parcel header (pH, Ca, Mg).
  std::function<QPixmap(const QString& luokka)> luokanKuvake;
  // The bookkeeping tab: its fields built into the tab's pages when the
  // window loads, shown from the row just sought, and the plan explanations
  // of a parcel.
  std::function<void(frmLannoitus&)> rakennaKirjanpito;
  std::function<void(frmLannoitus&)> kirjanpitoVaihtui;
  std::function<void(frmLannoitus&, std::int32_t keyLohko)> naytaSuunnitelmanSelitteet;
  // Refills the last-year note window for the current parcel.
  std::function<void(frmLannoitus&, bool nayta)> naytaEdVuodenMuistiinpano;
  // Makes the parcel current in the basic-parcel list window when it is shown.
  std::function<void(std::int32_t keyLohko)> valitsePeruslohkolistalla;
  // The plan's manure types were read again after the editor: the windows
  // built on them are dropped.
  std::function<void()> lantalajitLuettu;
  // Closing a plan: the stock, fertilizer-use and autumn-manure windows;
  // then the crop planning, seed, chooser, manure, lime, trace-element and
  // basic-parcel windows; the variety N dialog; the planning models.
  std::function<void()> suljeSivuikkunat;
  std::function<void()> puraIkkunat;
  std::function<void()> puraLajikeN;
  std::function<void()> poistaKaikkiMallit;
};

// The plan window's hooks, one set for the program's lifetime.
tSuunnitelmaikkunanKytkennat& suunnitelmaikkunanKytkennat();

}  // namespace ralvo
