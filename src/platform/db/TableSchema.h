// SPDX-License-Identifier: MIT
#pragma once
// Internal: what the database layer knows of a table's columns and indexes,
// read from the file's schema, with the lookup of a field by name.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Fields.h"

namespace ralvo::db {

class Connection;

struct ColumnInfo {
  FieldInfo info;
  QByteArray quoted;  // "name" as an SQL identifier
};

struct FieldList;

struct IndexInfo {
  QString name;          // the caller's name (between the first and second '$')
  QString physicalName;  // as stored in the file
  bool unique = false;
  bool primary = false;
  std::vector<int> columns;  // positions in TableInfo::columns
  std::vector<QByteArray> collations;
  QByteArray orderBy;  // "c1" COLLATE x, "c2" ..., rowid
  // Seek statements by number of key values and Null mask, built once.
  mutable std::unordered_map<int, std::string> seekSql;
  // Recordset::seekFields by the names asked for: the fields the table has
  // of them, their SELECT text and its seek statements, built once.
  struct FieldSeek {
    std::shared_ptr<const FieldList> fields;
    std::string select;
    std::unordered_map<int, std::string> sql;
  };
  mutable QHash<QStringList, FieldSeek> fieldSeeks;
};

// A recordset's fields with a lookup by name. A table's list is built once
// and shared by every recordset opened on it.
struct FieldList {
  std::vector<FieldInfo> fields;
  // An open-addressed table over the case-folded names (column + 1, 0 for an
  // empty slot). Left empty when a name is not plain ASCII (whose folding is
  // Qt's to judge) or two names fold alike: lookups then scan.
  std::vector<int> slots;
  // By column: the column asked for right after it last time. Readers ask
  // for a row's fields in the same order row after row, so this guess is
  // checked first.
  mutable std::vector<int> next;
  void buildIndex();
  // The column of that name: -1 for none, -2 when only a scan can tell.
  int find(const QString& name) const;
  int find(QLatin1String name) const;
};

struct TableInfo {
  QString name;
  QByteArray quoted;
  std::vector<ColumnInfo> columns;
  std::shared_ptr<const FieldList> fieldList;  // the columns' FieldInfo
  std::vector<std::unique_ptr<IndexInfo>> indexes;
  std::string selectByRowid;  // SELECT rowid, c... FROM t WHERE rowid=?
  std::string selectColumns;  // SELECT rowid, c... FROM t
  int column(const QString& name) const;
  const IndexInfo* index(const QString& name) const;
};

// The kind and width (TEXT(30): 30) of a column's declared type.
FieldType fieldTypeOf(const QString& declared, int* size);
// Reads the columns and usable indexes of the table t names (t.name as
// stored) into t.
void loadTable(Connection& c, TableInfo& t);

}  // namespace ralvo::db
