// SPDX-License-Identifier: MIT
#pragma once
// The program's command line: ralvo [--kansio DIR] [PLAN.s90]. The program
// folder itself is read by resolveProgramFolder; this reads the rest and
// opens the plan given.

#include <QString>
#include <QStringList>

namespace ralvo {

class Ohjelma;

struct CommandLine {
  enum class Action { Start, Help, Version, Error };
  Action action = Action::Start;
  // The plan to open, absolute; empty when none was given.
  QString plan;
  // What is wrong with the arguments (Action::Error), in Finnish.
  QString error;
};

// Reads the arguments (the first is the program). Qt's own options must be
// gone already (QApplication takes them).
CommandLine parseCommandLine(const QStringList& arguments);

// The short Finnish usage that --help prints.
QString usageText();

// Opens the plan in the started program's plan window as a recent plan is
// opened, with the same checks and messages; when it opened, the start window
// is not shown until the plan closes. Yes when the plan is open.
bool openPlanFromCommandLine(Ohjelma& ohjelma, const QString& plan);

// The open plan's path and its number of parcels, one per line, or empty
// when no plan is open: what a trial run prints before it ends.
QString openPlanReport();

}  // namespace ralvo
