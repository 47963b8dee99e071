// SPDX-License-Identifier: MIT
// The statements run on a connection (its statement cache, the write count of
// the failure hook, SQLite's errors as the engine's) and a column's value as
// it is read and stored.
#include "platform/db/Statement.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

#include "platform/FileErrors.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/StatementHooks.h"

namespace ralvo::db {

namespace {

// The cache may grow past this: when it is reached, prepare() drops the statements that are not
// stepping and keeps the busy ones.
constexpr size_t kMaxCachedStatements = 256;

int gWritesSoFar = 0;
// Zero means no failure is due. Otherwise countWrite() raises when gWritesSoFar comes to equal it.
int gFailAtWrite = 0;
bool gCountRows = false;  // a set write counts one write a row
std::int64_t gFullScanSteps = 0;
std::int64_t gStatementRuns = 0;

// The quoted name after a prefix of an SQLite message ("no such table: x").
QString nameAfter(const QString& msg, const QString& prefix) {
  // From "NOT NULL constraint failed: Crop.Name" and the prefix "failed: " this takes "Crop.Name",
  // and the cut at the last dot leaves "Name". A message without the prefix gives an empty string.
  const int at = int(msg.indexOf(prefix));
  if (at < 0) return QString();
  QString s = msg.mid(at + prefix.size()).trimmed();
  if (s.startsWith(QLatin1Char('"')) || s.startsWith(QLatin1Char('\''))) s = s.mid(1);
  const int end = int(s.indexOf(QRegularExpression(QStringLiteral("[\"' ]"))));
  if (end >= 0) s = s.left(end);
  const int dot = int(s.lastIndexOf(QLatin1Char('.')));
  return dot >= 0 ? s.mid(dot + 1) : s;
}

}  // namespace

// Quotes inside the name are doubled, so a"b becomes "a""b" and cannot end the identifier early.
QByteArray quoteIdentifier(const QString& name) {
  QByteArray n = name.toUtf8();
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

Value readColumn(sqlite3_stmt* s, int col, FieldType type, TextAbove* above) {
  const int storage = sqlite3_column_type(s, col);
  if (storage == SQLITE_NULL) return Value();
  if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
    // The text is fetched before its length: sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then counts the converted bytes. The pointer holds only until the next
    // step or conversion, so the bytes are copied or decoded here.
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    const int bytes = sqlite3_column_bytes(s, col);
    // Only this branch touches the count, so once it reaches kGiveUp the column stays with the
    // plain read for as long as the TextAbove lives. The first text counts as a change too:
    // sixteen rows that each differ from the one above end the sharing.
    if (above && above->changes < TextAbove::kGiveUp && storage == SQLITE_TEXT &&
        type != FieldType::Date) {
      if (above->set && above->utf8.size() == std::size_t(bytes) &&
          std::memcmp(above->utf8.data(), utf8, std::size_t(bytes)) == 0) {
        above->changes = 0;
      } else {
        above->utf8.assign(utf8, std::size_t(bytes));
        above->text = QString::fromUtf8(utf8, bytes);
        above->set = true;
        ++above->changes;
      }
      return Value(above->text);
    }
    QString text = QString::fromUtf8(utf8, bytes);
    // A date without a time is tried second. Text that fits neither form is handed back as text,
    // so a Date column can still yield a text value.
    if (type == FieldType::Date) {
      QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!t.isValid()) t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd"));
      if (t.isValid()) return Value(t);
    }
    return Value(std::move(text));
  }
  // A number: each kind fetched only as it is kept.
  switch (type) {
    case FieldType::Boolean:
      return Value(sqlite3_column_double(s, col) != 0);
    case FieldType::Byte:
      // A number outside the field's range is kept whole, not cut: 300 in a Byte column reads as
      // 300, not 44. A real stored here leaves the switch and is returned as a double below.
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(s, col);
        if (i >= 0 && i <= 255) return Value(std::uint8_t(i));
        return Value(static_cast<long long>(i));
      }
      break;
    case FieldType::Integer:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(s, col);
        if (i >= INT16_MIN && i <= INT16_MAX) return Value(std::int16_t(i));
        return Value(static_cast<long long>(i));
      }
      break;
    case FieldType::Single:
      return Value(float(sqlite3_column_double(s, col)));
    case FieldType::Double:
      return Value(sqlite3_column_double(s, col));
    case FieldType::Text:
    case FieldType::Memo:
      return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col))));
    default:
      break;
  }
  // Long, Counter, Variant and Date columns holding a number end here too, read by how the value
  // is stored and not by the declared type.
  return storage == SQLITE_INTEGER ? Value(static_cast<long long>(sqlite3_column_int64(s, col)))
                                   : Value(sqlite3_column_double(s, col));
}

Value storedValue(const FieldInfo& f, const Value& v) {
  // Null passes for any field, required or not. SQLite's NOT NULL constraint refuses it later, and
  // raiseSqlite() turns that into kRequiredNull.
  if (v.isNull()) return v;
  switch (f.type) {
    case FieldType::Text: {
      QString s = v.toText();
      // The length is in UTF-16 units, and a size of 0 sets no limit. With size 10, ten units pass
      // and eleven raise; nothing is truncated.
      if (f.size > 0 && s.size() > f.size) raise(kFieldTooSmall, f.name);
      return Value(std::move(s));
    }
    case FieldType::Memo:
      return Value(v.toText());
    case FieldType::Boolean:
      return Value(v.toBool());
    case FieldType::Byte:
      return Value(v.toByte());
    case FieldType::Integer:
      return Value(v.toInt16());
    case FieldType::Long:
    case FieldType::Counter:
      return Value(v.toInt32());
    case FieldType::Single:
      return Value(v.toFloat());
    case FieldType::Double:
      return Value(v.toDouble());
    case FieldType::Date:
      return Value(v.toDateTime());
    case FieldType::Variant:
      break;
  }
  return v;
}

// ---------------------------------------------------------------- statements

Stmt::~Stmt() {
  // A moved-from Stmt holds null, so only the last holder gives the statement back. It is reset
  // and not finalized, because the connection's cache still owns it.
  if (!s_) return;
  // The final 1 zeroes SQLite's own counter as it is read. The statement lives on in the cache,
  // and its next use would otherwise add the same steps again.
  gFullScanSteps += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  gStatementRuns += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_RUN, 1);
  sqlite3_reset(s_);
  // sqlite3_reset keeps the bound values, so they are cleared apart; the next borrower would
  // otherwise inherit any parameter it did not bind.
  sqlite3_clear_bindings(s_);
}

void Stmt::bind(int i, const Value& v) {
  int rc = SQLITE_OK;
  switch (v.type()) {
    case Type::Null:
      rc = sqlite3_bind_null(s_, i);
      break;
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      rc = sqlite3_bind_int64(s_, i, v.toInt32());
      break;
    case Type::Single:
    case Type::Double: {
      // SQLite stores a NaN as Null, which every reader then fails on; an
      // infinity no reader expects either. Refused, so the write rolls back.
      const double d = v.toDouble();
      if (!std::isfinite(d)) raise(kNotANumber);
      rc = sqlite3_bind_double(s_, i, d);
      break;
    }
    case Type::Text: {
      const QByteArray u = v.toText().toUtf8();
      // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because u is gone before
      // the statement steps.
      rc = sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      break;
    }
    case Type::Date: {
      // The same form readColumn() tries first, so a date written here reads back as one.
      // Fractions of a second are dropped.
      const QByteArray u = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
      rc = sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) c_->raiseSqlite(rc);
}

bool Stmt::step() {
  const int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  c_->raiseSqlite(rc);
}


Stmt Connection::prepare(const std::string& sql) {
  auto it = stmts_.find(sql);
  if (it != stmts_.end() && !sqlite3_stmt_busy(it->second)) return Stmt(this, it->second);
  // A full cache is swept of all its idle statements at once, not just the oldest. Those still
  // stepping are passed over.
  if (stmts_.size() >= kMaxCachedStatements) {
    for (auto i = stmts_.begin(); i != stmts_.end();) {
      if (sqlite3_stmt_busy(i->second)) {
        ++i;
      } else {
        sqlite3_finalize(i->second);
        i = stmts_.erase(i);
      }
    }
  }
  sqlite3_stmt* s = nullptr;
  const int rc =
      sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  if (rc != SQLITE_OK) raiseSqlite(rc);
  // SQLite accepts empty or comment-only text without an error but makes no statement from it,
  // which is raised here as a syntax error.
  if (!s) raiseText(kSyntaxError, errorDescription(kSyntaxError, QString::fromStdString(sql)));
  if (it != stmts_.end()) {
    // The cached one is still stepping (a nested use): this one lives on its own.
    sqlite3_finalize(it->second);
    stmts_.erase(it);
  }
  stmts_.emplace(sql, s);
  return Stmt(this, s);
}

void Connection::exec(const std::string& sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  // The message is freed before anything can raise. raiseSqlite() reads the text from the
  // connection instead.
  sqlite3_free(err);
  if (rc != SQLITE_OK) raiseSqlite(rc);
}

void Connection::run(const std::string& sql) {
  Stmt s = prepare(sql);
  while (s.step()) {
  }
}

void Connection::countWrite() {
  // Transaction levels get their savepoint only at the first write inside them. With txDepth 2 and
  // savepointsFrom 0 this runs SAVEPOINT ralvo_0 and ralvo_1 and leaves savepointsFrom at 2. The
  // count must come before the write itself, since a savepoint opened later would not cover it.
  for (; savepointsFrom < txDepth; ++savepointsFrom)
    run("SAVEPOINT ralvo_" + std::to_string(savepointsFrom));
  ++gWritesSoFar;
  if (gFailAtWrite > 0 && gWritesSoFar == gFailAtWrite) {
    // Cleared before raising, so the failure strikes once and later writes go through.
    gFailAtWrite = 0;
    raise(kDiskError);
  }
}

void Connection::countWrite(std::size_t rows) {
  if (gCountRows && rows > 1) {
    // The rows before the last; a failure due among them falls on this set.
    const int before = gWritesSoFar;
    gWritesSoFar += int(rows) - 1;
    // With 3 writes so far, a failure due at 5 and a set of 4 rows, the count first goes to 6. As
    // 5 lies between, it is put back to 4, and countWrite() below makes it 5 and raises.
    if (gFailAtWrite > before && gFailAtWrite <= gWritesSoFar) gWritesSoFar = gFailAtWrite - 1;
  }
  countWrite();
}

void Connection::raiseSqlite(int rc, const QString& context) {
  const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
  // The low byte is the primary code. The constraint cases compare the whole rc, so they need the
  // connection to report extended result codes.
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        raise(kDuplicateKey);
      if (rc == SQLITE_CONSTRAINT_NOTNULL) raise(kRequiredNull, nameAfter(msg, "failed: "));
      // The field's name is the part of the constraint's name before the dollar sign: "failed:
      // Code$zls" gives "Code".
      if (rc == SQLITE_CONSTRAINT_CHECK && msg.contains(QLatin1String("$zls"))) {
        QString f = nameAfter(msg, "failed: ");
        raise(kZeroLength, f.left(f.indexOf(QLatin1Char('$'))));
      }
      raise(kReservedError, msg);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      raise(kTableLocked, context);
    case SQLITE_READONLY:
      raise(kReadOnly);
    case SQLITE_FULL:
      raise(kDiskFull);
    case SQLITE_IOERR:
      // SQLite calls only ENOSPC a full disk; a quota or file size limit
      // refuses the write for want of room just the same.
      if (db_ && files::isDiskFull(sqlite3_system_errno(db_))) raise(kDiskFull);
      raise(kDiskError);
    case SQLITE_CORRUPT:
      raise(kCorrupt, path_);
    case SQLITE_NOTADB:
      raise(kNotADatabase, path_);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      raise(kCannotOpen, path_);
    default:
      break;
  }
  // What is left shares a general error code, so only the wording of SQLite's message tells the
  // cases apart. Wording not matched here ends as kReservedError.
  if (msg.startsWith(QLatin1String("no such table"))) raise(kNoSuchTable, nameAfter(msg, ": "));
  if (msg.startsWith(QLatin1String("access to view"))) raise(kNoSuchTable, nameAfter(msg, "view"));
  if (msg.startsWith(QLatin1String("no such column")))
    raise(kTooFewParameters, nameAfter(msg, ": "));
  if (msg.startsWith(QLatin1String("duplicate column name")))
    raise(kFieldDefinedTwice, nameAfter(msg, ": "));
  if (msg.startsWith(QLatin1String("table")) && msg.endsWith(QLatin1String("already exists")))
    raise(kTableExists, nameAfter(msg, "table "));
  if (msg.startsWith(QLatin1String("index")) && msg.endsWith(QLatin1String("already exists")))
    raise(kIndexExists, nameAfter(msg, "index "));
  if (msg.contains(QLatin1String("syntax error"))) raise(kSyntaxError, msg);
  raise(kReservedError, msg);
}

namespace testing {
void failAtWrite(int n) {
  gFailAtWrite = n;
  gWritesSoFar = 0;
  gCountRows = false;
}
void failAtRowWrite(int n) {
  failAtWrite(n);
  // Set after failAtWrite(), which turns row counting off.
  gCountRows = true;
}
std::int64_t fullScanSteps() {
  // A statement's steps are added when its Stmt is destroyed, so one still held is not in the
  // figure yet.
  return gFullScanSteps;
}
std::int64_t statementRuns() {
  return gStatementRuns;
}
}  // namespace testing

}  // namespace ralvo::db
