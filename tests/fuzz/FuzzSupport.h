// SPDX-License-Identifier: MIT
#pragma once
// What every fuzz target shares: the entry libFuzzer calls, the seeds the
// plain driver starts from, and a process set up the way the program runs
// (an offscreen application, boxes answered "Cancel" without a window, a
// private temporary folder).

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// The target's starting inputs (defined by each target).
std::vector<QByteArray> fuzzSeeds();

namespace ralvo::fuzz {

// Sets the process up once; every target calls it first.
void setUp();
// The private folder, with a trailing "/".
const QString& workFolder();
// Writes the bytes to a fresh file (a new inode) of that name in the folder.
QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size);
QString writeInput(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Stops the run as a finding: the driver or libFuzzer saves the input.
[[noreturn]] void finding(const char* what);

}  // namespace ralvo::fuzz
