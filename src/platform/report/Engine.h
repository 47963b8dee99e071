// SPDX-License-Identifier: MIT
#pragma once
// Runs a template over a data file: the rows it selects (Rows.h: the tables
// read only, through db::Database::openTable, on a whitelist; joined,
// filtered, sorted and grouped in C++), laid out into pages.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/report/Document.h"
#include "platform/report/Formula.h"
#include "platform/report/Template.h"

namespace ralvo::report {

// The tables a template may read: the plan file's own.
bool tableAllowed(const QString& table);

struct RunInput {
  QString dataFile;
  Assignment formula0;            // overrides the template's formula of that name
  std::optional<Node> selection;  // none: every record
  QDate printDate;                // invalid: today
};

// Throws ralvo::Error (formula, template and database errors) with a Finnish description.
Document render(const Template& tmpl, const RunInput& input);

// The rows a template selects, in their order: the values of the given
// expressions joined by "|" (Null as "null"); for tests of the binding.
QStringList boundRows(const Template& tmpl, const RunInput& input, const QStringList& columns);

}  // namespace ralvo::report
