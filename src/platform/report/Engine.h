// SPDX-License-Identifier: MIT
#pragma once
// Runs a template over a data file: the rows it selects (Rows.h: the tables
// read only, through db::Database::openTable, on a whitelist; joined,
// filtered, sorted and grouped in C++), laid out into pages.

#include <QString>
#include <QStringList>

#include "platform/report/Document.h"
#include "platform/report/RunInput.h"
#include "platform/report/Template.h"

namespace ralvo::report {

// Throws ralvo::Error (formula, template and database errors) with a Finnish description.
Document render(const Template& tmpl, const RunInput& input);

// The rows a template selects, in their order: the values of the given
// expressions joined by "|" (Null as "null"); for tests of the binding.
QStringList boundRows(const Template& tmpl, const RunInput& input, const QStringList& columns);

}  // namespace ralvo::report
