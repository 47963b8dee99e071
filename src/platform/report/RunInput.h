// SPDX-License-Identifier: MIT
#pragma once
// What a report run is given besides its template: read by the rows
// (Rows.h) and by the run that lays them out (Engine.h).

#include <QDate>
#include <QString>
#include <optional>

#include "platform/report/Formula.h"

namespace ralvo::report {

struct RunInput {
  QString dataFile;
  Assignment formula0;            // overrides the template's formula of that name
  std::optional<Node> selection;  // none: every record
  QDate printDate;                // invalid: today
};

}  // namespace ralvo::report
