// SPDX-License-Identifier: MIT
#pragma once
// A table read in one pass where each parcel was sought on its own before.

#include <QStringList>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/Error.h"
#include "platform/db/Database.h"

namespace ralvo {

// Each key's first row in the order of the index set on `rs` (the first of
// `fields` the key), as a seek of the key finds it: `row(key, values)` for the
// first row of each key. A row whose key does not convert is passed over; a
// key whose first row `row` could not convert (it threw) is passed over with
// all its rows, to be read on its own.
template <class Row>
void forEachKeysFirstRow(db::Recordset& rs, const QStringList& fields, Row row) {
  std::unordered_set<std::int32_t> seen;
  rs.forEachRow(fields, [&](std::vector<db::Value>& v) {
    std::int32_t key = 0;
    try {
      key = v[0].toInt32();
    } catch (const Error&) {
      clearCurrentError();
      return;
    }
    if (!seen.insert(key).second) return;
    try {
      row(key, v);
    } catch (const Error&) {
      clearCurrentError();
    }
  });
}

}  // namespace ralvo
