// SPDX-License-Identifier: MIT
#pragma once
// What a column is to the database layer, and a recordset's edit mode: read
// alike by the schema (TableSchema.h), the statements (Statement.h) and the
// operations (Database.h), so it stands below all three.

#include <QString>

#include "platform/db/Value.h"

namespace ralvo::db {

// Kinds of column, from the declared type (SCHEMA.md).
enum class FieldType {
  Variant,
  Text,
  Memo,
  Boolean,
  Byte,
  Integer,
  Long,
  Counter,
  Single,
  Double,
  Date
};

// A column as the layer knows it.
struct FieldInfo {
  QString name;
  FieldType type = FieldType::Variant;
  int size = 0;
  bool required = false;
  Value defaultValue;
};

enum class EditMode { None, Edit, AddNew };

}  // namespace ralvo::db
