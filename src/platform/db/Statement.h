// SPDX-License-Identifier: MIT
#pragma once
// Internal: a statement run on a connection, and a column's value as it is
// read into a field or stored from one. Not for use outside platform/db.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <string>

#include "platform/db/Fields.h"
#include "platform/db/Value.h"

namespace ralvo::db {

class Connection;

// Prepared statement borrowed from the cache; reset when it goes.
class Stmt {
 public:
  Stmt(Connection* c, sqlite3_stmt* s) : c_(c), s_(s) {}
  Stmt(Stmt&& o) noexcept : c_(o.c_), s_(o.s_) { o.s_ = nullptr; }
  ~Stmt();
  sqlite3_stmt* get() const { return s_; }
  void bind(int i, const Value& v);
  // Steps once: true on a row, false at the end; errors raise.
  bool step();

 private:
  Connection* c_;
  sqlite3_stmt* s_;
};

QByteArray quoteIdentifier(const QString& name);
// A column's last text as read, for a read of many rows: texts repeat down a
// column (a crop, a unit), and one equal to the text above it is shared
// rather than decoded and allocated again. A column whose texts keep
// changing (names) is soon left to the plain read.
struct TextAbove {
  static constexpr int kGiveUp = 16;  // changes in a row
  std::string utf8;
  QString text;
  bool set = false;
  int changes = 0;
};
Value readColumn(sqlite3_stmt* s, int col, FieldType type, TextAbove* above = nullptr);
// The value as the column stores it (width, range and kind checked).
Value storedValue(const FieldInfo& f, const Value& v);

}  // namespace ralvo::db
