// SPDX-License-Identifier: MIT
#pragma once
// The hooks of the main window and its start window: what the frame calls
// in the parts of the program above it.

#include <QString>
#include <functional>
#include <optional>

namespace ralvo {

// What the frame calls in the parts of the program above it; main.cpp sets
// them. A command whose hook is unset stays disabled.
struct tKytkennat {
  // Start-up loads the fertilizer catalogue from the basic-data database
  // with this. No ends the program (the loader has shown its message).
  // Unset: start-up goes on with an empty catalogue.
  std::function<bool()> lataaLannoitteet;
  // Opens a plan in the plan window; an empty path asks for the file. Yes
  // when the plan was opened.
  std::function<bool(const QString& polku)> avaaSuunnitelma;
  // The new-plan dialog. Yes when a plan is open afterwards.
  std::function<bool()> uusiSuunnitelma;
  // Copies a plan under a new name; yes when a copy was made.
  std::function<bool(const QString& polku)> tallennaNimella;
  // The plan maintenance dialog for the listed text, path and registry key
  // of the row chosen (none with an empty list).
  std::function<void(const QString& teksti, const QString& polku, std::optional<int> avain)>
      muutaSuunnitelmaa;
  // Whether the plan window's open would take the plan (its own checks,
  // without a box): the repair calls a plan mended only then. Unset: the
  // repair's own integrity check decides.
  std::function<bool(const QString& polku)> avausHyvaksyy;
  // Makes a new version of a plan (path, listed text).
  std::function<void(const QString& polku, const QString& teksti)> teeVersio;
  // The calculator menu: the four-function calculator, the row calculator.
  std::function<void()> nelilaskin;
  std::function<void()> rivilaskin;
  // The fertilizer menu over the basic-data database: the price list and
  // the catalogue card. Disabled while a plan is open.
  std::function<void()> paivitaHintoja;
  std::function<void()> muutaValikoimaa;
  // Whether a plan is open (the fertilizer menu serves the master catalogue
  // only without one). Unset: none is.
  std::function<bool()> suunnitelmaAuki;
  // Whether the windows of the other parts let the program close now (a
  // refusal shows its own message).
  std::function<bool()> saakoSulkea;
};

}  // namespace ralvo
