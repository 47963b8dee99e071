// SPDX-License-Identifier: MIT
#pragma once
// The program as its entry point starts it, for tests that go through the
// windows as the program wires them: the main window on a program folder,
// wired and started, and a plan opened as the user opens one.

#include <QString>
#include <memory>

namespace ralvo {
class Ohjelma;
}  // namespace ralvo

namespace ralvo::test {

// The main window on the program folder, wired and started, not shown; null
// when the start failed. The plan window's hooks start empty.
std::unique_ptr<Ohjelma> startProgram(const QString& programFolder);
// Opens the plan as a recent plan opens, its boxes answered with their first
// button; yes when the plan window is open.
bool openPlan(Ohjelma& ohjelma, const QString& plan);
// Closes the plan window and the program, and empties the plan window's hooks.
void closeProgram(std::unique_ptr<Ohjelma>& ohjelma);

}  // namespace ralvo::test
