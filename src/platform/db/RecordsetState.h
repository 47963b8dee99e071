// SPDX-License-Identifier: MIT
#pragma once
// Internal: what an open recordset keeps, for the operations (Database.cpp,
// Recordset.cpp). Not for use outside platform/db.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/Fields.h"
#include "platform/db/TableSchema.h"
#include "platform/db/Value.h"

namespace ralvo::db {

class Connection;

struct QueryRow {
  std::int64_t id = 0;     // bookmark
  std::int64_t rowid = 0;  // of the base table, when updatable
  std::vector<Value> values;
};

// Everything a Recordset keeps. A table recordset reads rows by rowid as it
// goes; a query recordset reads its rows when opened.
struct RecordsetState {
  enum class Pos { Pending, Row, Before, After, Deleted, None, Empty };

  Connection* conn = nullptr;
  QString name;
  std::shared_ptr<TableInfo> table;  // the table written to; null for a read-only query
  std::shared_ptr<const FieldList> fieldList;
  const std::vector<FieldInfo>& columns() const { return fieldList->fields; }
  bool isQuery = false;

  Pos pos = Pos::Pending;
  bool noMatch = false;
  // table recordsets
  const IndexInfo* index = nullptr;
  std::int64_t rowid = 0;
  bool loaded = false;
  std::vector<Value> values;
  std::vector<std::int64_t> order;  // rowids in the current order, once read
  bool ordered = false;
  int at = 0;  // position in order (or in rows)
  // query recordsets
  std::vector<QueryRow> rows;
  std::int64_t nextId = 1;

  EditMode mode = EditMode::None;
  std::vector<Value> buffer;
  std::vector<bool> dirty;
  std::int64_t lastCounter = 0;
  std::int64_t lastModified = 0;
  // The column of the last field lookup by name, -1 before any.
  int lastField = -1;
};

}  // namespace ralvo::db
