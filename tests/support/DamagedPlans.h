// SPDX-License-Identifier: MIT
#pragma once
// Plans damaged inside as SQLite's integrity check finds them: each kind of
// damage the plan's open refuses, in one list that every test of a way into
// a plan takes its cases from.

#include <QString>
#include <functional>
#include <vector>

namespace ralvo::test {

struct PlanDamage {
  const char* what;      // for the test's trace
  const char* fileName;  // the damaged copy's name, ".s90"
  const char* needs;     // the table or index damaged: a plan without it has no such case
  std::function<void(const QString&)> apply;
};

// Every kind the open names: a cell that points beyond its page, and rows
// of a table missing from each index the reads of a plan go through (read
// without a failure, as a plan one parcel, lime plan, rotation year or
// manure kind short), and a table the open reads lost from the schema.
const std::vector<PlanDamage>& planDamages();
// Whether the plan has the table or index a damage needs.
bool planHas(const QString& plan, const char* name);

// The first cell of the table's root page pointed beyond the page.
void siirraSoluSivunYli(const QString& p, const QString& taulu);
// A parcel with its sample and bookkeeping row, the rows the index of a
// parcel's table is cut from (columns every version's plan has).
extern const char* const kLohkonRivit;
// The rows `rivit` written past the index, as a row cut from it.
void lisaaIndeksinOhi(const QString& p, const QString& indeksi,
                      const QString& rivit = QLatin1String(kLohkonRivit));

}  // namespace ralvo::test
