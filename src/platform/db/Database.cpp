// SPDX-License-Identifier: MIT
// The database layer's operations on a file: open, tables, queries, SQL,
// rows written in sets, the schema's changes and nested transactions.
#include "platform/db/Database.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/RecordsetState.h"
#include "platform/db/Statement.h"
#include "platform/db/TableSchema.h"

namespace ralvo::db {

namespace {

// A closed or moved-from handle holds a null connection; operations that need the file pass it
// through here, so they raise kObjectClosed instead of following a null pointer.
Connection* require(Connection* c) {
  if (!c) raise(kObjectClosed);
  return c;
}

// Writes a value as SQL text for a DEFAULT clause, because a CREATE or ALTER statement cannot take
// bound parameters.
QByteArray literal(const Value& v) {
  switch (v.type()) {
    case Type::Null:
      return "NULL";
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      return QByteArray::number(v.toInt32());
    case Type::Single:
    case Type::Double:
      // SQL has no literal for NaN or infinity, so such a default is refused before any text is
      // made.
      if (!std::isfinite(v.toDouble())) raise(kNotANumber);
      // Seventeen significant digits are enough to read the same double back: 0.1 is written as
      // 0.10000000000000001.
      return QByteArray::number(v.toDouble(), 'g', 17);
    case Type::Text:
    case Type::Date: {
      QByteArray s =
          (v.type() == Type::Date ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  : v.toText())
              .toUtf8();
      // A quote inside a literal is doubled, so O'Brien becomes 'O''Brien' and cannot end the
      // string early.
      s.replace('\'', "''");
      return '\'' + s + '\'';
    }
  }
  return "NULL";
}

QByteArray declaredType(const FieldDef& f) {
  switch (f.type) {
    case FieldType::Text:
      // The width lives only in this declared type, and widenText later looks for exactly this
      // TEXT(n) form. A size of 0 or less is declared as TEXT(255).
      return "TEXT(" + QByteArray::number(f.size > 0 ? f.size : 255) + ")";
    case FieldType::Memo:
      return "TEXT";
    case FieldType::Boolean:
      return "BOOLEAN";
    case FieldType::Byte:
      return "TINYINT";
    case FieldType::Integer:
      return "SMALLINT";
    case FieldType::Long:
      return "INTEGER";
    case FieldType::Counter:
      // SQLite makes a column the rowid itself only when its type is exactly INTEGER PRIMARY KEY;
      // AUTOINCREMENT keeps the number of a deleted row from being given again.
      return "INTEGER PRIMARY KEY AUTOINCREMENT";
    case FieldType::Single:
      return "FLOAT";
    case FieldType::Double:
      return "DOUBLE";
    case FieldType::Date:
      return "DATETIME";
    case FieldType::Variant:
      break;
  }
  // A Variant column is declared without a type, so SQLite stores each value as it comes, without
  // converting it.
  return "";
}

// Builds one column's clause for both createTable and addField, so a field added later gets the
// same constraints as one made with its table.
QByteArray columnDefinition(const FieldDef& f) {
  QByteArray d = quoteIdentifier(f.name) + ' ' + declaredType(f);
  if (f.required) d += " NOT NULL";
  if (!f.defaultValue.isNull()) {
    FieldInfo info{f.name, f.type, f.size, f.required, Value()};
    // The default goes through storedValue, as the values of insertRows and RowWriter do, so a
    // defaulted row holds the same form as a written one.
    d += " DEFAULT " + literal(storedValue(info, f.defaultValue));
  }
  // A Null passes this check, since NULL <> '' is neither true nor false and CHECK refuses only
  // false; NOT NULL has to be asked for separately with `required`.
  if (!f.allowZeroLength && (f.type == FieldType::Text || f.type == FieldType::Memo))
    d += " CONSTRAINT " + quoteIdentifier(f.name + QStringLiteral("$zls")) + " CHECK (" +
         quoteIdentifier(f.name) + " <> '')";
  return d;
}

std::shared_ptr<TableInfo> requireTable(Connection* c, const QString& name) {
  auto t = c->table(name);
  if (!t) raise(kNoSuchTable, name);
  return t;
}

// The places of the named columns a write sets: 3265 for a name the table
// lacks, 3164 for its counter.
std::vector<int> writableColumns(const TableInfo& t, const QStringList& columns) {
  std::vector<int> at;
  for (const QString& name : columns) {
    const int i = t.column(name);
    if (i < 0) raise(kItemNotFound, name);
    const ColumnInfo& col = t.columns[size_t(i)];
    if (col.info.type == FieldType::Counter) raise(kFieldNotUpdatable, col.info.name);
    // Places come out in the order of the names, so the value at position n of a row belongs to
    // at[n].
    at.push_back(i);
  }
  return at;
}

}  // namespace

Database::Database(const QString& path) : conn_(Connection::acquire(path)) {}

// With a null schema name SQLite reports the highest transaction state on the connection, so
// handles that share the connection get the same answer. A closed handle answers false.
bool Database::writing() const {
  return conn_ && sqlite3_txn_state(conn_->db(), nullptr) == SQLITE_TXN_WRITE;
}

// The share in the connection moves with the pointer; the source is left null so that its
// destructor does not release it a second time.
Database::Database(Database&& o) noexcept : conn_(o.conn_) {
  o.conn_ = nullptr;
}

Database& Database::operator=(Database&& o) noexcept {
  // Without this test a move onto itself would close the connection and then keep nothing.
  if (this != &o) {
    close();
    conn_ = o.conn_;
    o.conn_ = nullptr;
  }
  return *this;
}

Database::~Database() {
  close();
}

// Gives back this handle's share only: recordsets and transactions add themselves as users, so
// they keep the connection after the handle closes. A second call finds null and does nothing.
void Database::close() {
  if (conn_) conn_->releaseUser();
  conn_ = nullptr;
}

QString Database::path() const {
  return conn_ ? conn_->path() : QString();
}

namespace {

// "SELECT * FROM t [WHERE ...] [ORDER BY ...]" stays updatable: the rows
// carry the rowid of t. Each text is matched once; the programs run the
// same few texts over and over.
struct SimpleSelect {
  bool matches = false;
  QString table;
  std::string rest;  // what follows the table name
};

// Splits a simple select into its table and the rest, the space before the rest included: "SELECT
// * FROM Plans WHERE Id=3" gives "Plans" and " WHERE Id=3". A column list, a join or an alias does
// not match, and openQuery then runs the text as written.
SimpleSelect simpleSelect(const QString& sql) {
  static const QRegularExpression simple(
      QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\w+)(\\s+(WHERE|ORDER)\\b.*)?\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression compound(QStringLiteral("\\b(UNION|INTERSECT|EXCEPT)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  static QHash<QString, SimpleSelect> seen;
  if (const auto it = seen.constFind(sql); it != seen.constEnd()) return *it;
  // Emptying the whole cache at 512 texts bounds its memory. Results are returned by value, so
  // clearing takes nothing from earlier callers.
  if (seen.size() >= 512) seen.clear();
  SimpleSelect r;
  const auto m = simple.match(sql);
  // The tail of the first pattern accepts any text after WHERE or ORDER, a UNION among it; rows of
  // such a query need not come from the one table, so it is kept out here.
  if (m.hasMatch() && !compound.match(sql).hasMatch()) {
    r.matches = true;
    r.table = m.captured(1);
    r.rest = m.captured(2).toStdString();
  }
  return *seen.insert(sql, std::move(r));
}

}  // namespace

// Reads no rows: the recordset starts with the table's description and the connection only.
Recordset Database::openTable(const QString& table) {
  Connection* c = require(conn_);
  auto st = std::make_unique<RecordsetState>();
  st->table = requireTable(c, table);
  st->name = st->table->name;
  st->fieldList = st->table->fieldList;
  st->conn = c;
  // The user is added last, so an unknown table raises above without leaving a count that nobody
  // gives back.
  c->addUser();
  return Recordset(std::move(st));
}

// Reads every row into memory before returning. A simple select is rewritten to carry the rowid
// and takes its fields from the table; for other queries the fields are worked out from the
// statement's own columns.
Recordset Database::openQuery(const QString& sql, const Params& params) {
  Connection* c = require(conn_);
  auto st = std::make_unique<RecordsetState>();
  st->isQuery = true;
  st->name = sql;

  const SimpleSelect simple = simpleSelect(sql);
  std::string text = sql.toStdString();
  if (simple.matches) {
    st->table = requireTable(c, simple.table);
    st->fieldList = st->table->fieldList;
    // The rowid is put in front as column 0, so "SELECT * FROM Plans ORDER BY Id" runs as "SELECT
    // rowid, * FROM" the quoted name and " ORDER BY Id". Parameters keep their numbers.
    text = "SELECT rowid, * FROM " + st->table->quoted.toStdString() + simple.rest;
  }
  Stmt s = c->prepare(text);
  if (sqlite3_bind_parameter_count(s.get()) != int(params.size()))
    raise(kTooFewParameters, QString::number(sqlite3_bind_parameter_count(s.get())));
  for (size_t i = 0; i < params.size(); ++i) s.bind(int(i) + 1, params[i]);
  // Skips the added rowid: field 0 is read from column 1 for a simple select and from column 0
  // otherwise.
  const int first = st->table ? 1 : 0;
  if (!st->table) {
    auto list = std::make_shared<FieldList>();
    for (int i = 0; i < sqlite3_column_count(s.get()); ++i) {
      FieldInfo f;
      f.name = QString::fromUtf8(sqlite3_column_name(s.get(), i));
      // SQLite gives no declared type for an expression such as COUNT(*), so fieldTypeOf gets an
      // empty string there.
      const char* decl = sqlite3_column_decltype(s.get(), i);
      f.type = fieldTypeOf(decl ? QString::fromUtf8(decl) : QString(), &f.size);
      list->fields.push_back(f);
    }
    list->buildIndex();
    st->fieldList = std::move(list);
  }
  const std::vector<FieldInfo>& columns = st->columns();
  while (s.step()) {
    QueryRow row;
    // The id is the recordset's own running number, so rows of a join or an aggregate have one
    // too; the rowid is filled in only when a table stands behind the row.
    row.id = st->nextId++;
    if (st->table) row.rowid = sqlite3_column_int64(s.get(), 0);
    row.values.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
      row.values.push_back(readColumn(s.get(), int(i) + first, columns[i].type));
    st->rows.push_back(std::move(row));
  }
  st->pos = st->rows.empty() ? RecordsetState::Pos::Empty : RecordsetState::Pos::Row;
  st->at = 0;
  // The connection is attached only after the last row is read, so a query that fails midway adds
  // no user.
  st->conn = c;
  c->addUser();
  return Recordset(std::move(st));
}

// A text is checked once and what was learned is cached; each call then prepares, binds and steps
// the statement on this handle's connection.
int Database::execute(const QString& sql, const Params& params, bool failOnError) {
  Connection* c = require(conn_);
  // What a text was found to be; a program runs the same texts many times.
  struct Checked {
    QString text;
    QByteArray utf8;
    bool readOnly = false;
  };
  // The cache is keyed by the caller's text and holds no statement, only the corrected text and
  // whether it reads, so it serves more than one connection.
  thread_local QHash<QString, Checked> checked;
  auto known = checked.constFind(sql);
  if (known == checked.constEnd()) {
    static const QRegularExpression deleteStar(QStringLiteral("^\\s*DELETE\\s+\\*\\s+FROM\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
    Checked k;
    k.text = sql;
    const auto m = deleteStar.match(k.text);
    // SQLite has no star in DELETE: "DELETE * FROM Plans" is run as "DELETE FROM Plans".
    if (m.hasMatch()) k.text.replace(0, m.capturedLength(), QStringLiteral("DELETE FROM "));
    k.utf8 = k.text.toUtf8();
    // One statement only: a tail after it is refused rather than run.
    sqlite3_stmt* probe = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(c->db(), k.utf8.constData(), int(k.utf8.size()), &probe, &tail);
    // On an error SQLite leaves the probe null, so raising here leaks no statement; the text is
    // not cached and is checked again next time.
    if (rc != SQLITE_OK) c->raiseSqlite(rc);
    k.readOnly = probe && sqlite3_stmt_readonly(probe);
    sqlite3_finalize(probe);
    // SQLite's tail begins after the first statement's semicolon: "DELETE FROM a; DELETE FROM b"
    // leaves the second DELETE and is refused, while blanks or one more semicolon pass.
    if (tail && QByteArray(tail).trimmed() != "" && QByteArray(tail).trimmed() != ";")
      raise(kSyntaxError, k.text);
    if (checked.size() >= 512) checked.clear();
    known = checked.insert(sql, std::move(k));
  }
  const QString text = known->text;
  const bool readOnly = known->readOnly;

  Stmt s = c->prepare(known->utf8.toStdString());
  if (sqlite3_bind_parameter_count(s.get()) != int(params.size()))
    raise(kTooFewParameters, QString::number(sqlite3_bind_parameter_count(s.get())));
  for (size_t i = 0; i < params.size(); ++i) s.bind(int(i) + 1, params[i]);
  // Must come before the first step, because it opens the savepoints that nested transactions
  // still wait for; a write made earlier would fall outside them. A reading statement leaves them
  // waiting.
  if (!readOnly) c->countWrite();
  try {
    while (s.step()) {
    }
  } catch (const Error& e) {
    const int n = e.number();
    // Only a duplicate key, a missing required value or a refused empty string can be passed over.
    // SQLite by default undoes the whole failing statement, hence the 0 returned below.
    if (failOnError || (n != kDuplicateKey && n != kRequiredNull && n != kZeroLength)) throw;
    return 0;
  }
  // Six letters are enough to tell CREATE, ALTER and DROP apart, so schema changes run as plain
  // SQL are reported to the connection as those of createTable are.
  const QString head = text.trimmed().left(6).toUpper();
  if (head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
      head.startsWith(QLatin1String("DROP")))
    c->schemaChanged();
  return sqlite3_changes(c->db());
}

// Opens no transaction of its own: sets written before a failing one stay unless the caller's
// transaction is rolled back.
std::int64_t Database::insertRows(const QString& table, const QStringList& columns,
                                  const std::vector<std::vector<Value>>& rows) {
  Connection* c = require(conn_);
  const std::shared_ptr<TableInfo> t = requireTable(c, table);
  std::vector<const ColumnInfo*> cols;
  // These pointers reach into the table's description, which `t` keeps alive for the whole call.
  for (const int i : writableColumns(*t, columns)) cols.push_back(&t->columns[size_t(i)]);
  // Comes after the name checks, so a wrong table or column raises even when there are no rows.
  if (rows.empty()) return 0;
  std::string head = "INSERT INTO " + t->quoted.toStdString();
  if (cols.empty()) {
    // No values to set: every row takes the defaults.
    Stmt st = c->prepare(head + " DEFAULT VALUES");
    // DEFAULT VALUES can make only one row a statement, so the same statement is run again for
    // each row.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      c->countWrite();
      st.step();
      sqlite3_reset(st.get());
    }
    return sqlite3_last_insert_rowid(c->db());
  }
  head += " (";
  for (std::size_t i = 0; i < cols.size(); ++i)
    head += (i ? ", " : "") + cols[i]->quoted.toStdString();
  head += ") VALUES ";
  std::string marks = "(";
  for (std::size_t i = 0; i < cols.size(); ++i) marks += i ? ",?" : "?";
  marks += ")";
  const std::size_t perSet = rowsPerSet(cols.size());
  // For 150 rows of 3 columns the sets are 64, 64 and 22 rows; the last one gets a shorter
  // statement of its own.
  for (std::size_t from = 0; from < rows.size(); from += perSet) {
    const std::size_t n = std::min(perSet, rows.size() - from);
    std::string sql = head;
    for (std::size_t r = 0; r < n; ++r) sql += (r ? "," : "") + marks;
    Stmt st = c->prepare(sql);
    int at = 1;
    for (std::size_t r = from; r < from + n; ++r) {
      const std::vector<Value>& row = rows[r];
      // A row of the wrong width raises while its set is still being bound, before any row of that
      // set is written.
      if (row.size() != cols.size()) raise(kTooFewParameters, QString::number(cols.size()));
      // `at` runs on across the rows: with 3 columns, the second row's first value goes to mark 4.
      for (std::size_t i = 0; i < cols.size(); ++i)
        st.bind(at++, storedValue(cols[i]->info, row[i]));
    }
    c->countWrite(n);
    st.step();
  }
  return sqlite3_last_insert_rowid(c->db());
}

// For 3 columns 999 / 3 is 333, cut to 64 rows; for 20 it is 49 rows, or 980 values. The inner max
// avoids dividing by zero and the outer one still gives one row when there are more than 999
// columns.
std::size_t Database::rowsPerSet(std::size_t columns) {
  // As many rows a statement as SQLite's bound values allow, at most 64.
  return std::max<std::size_t>(1,
                               std::min<std::size_t>(64, 999 / std::max<std::size_t>(1, columns)));
}

// Looks up the names and builds both statements once. For columns A and B the insert ends in
// VALUES (?1, ?2) and the update reads SET A = ?1, B = ?2 WHERE rowid = ?3; the shared numbering
// lets one bind() serve both.
RowWriter::RowWriter(Database& db, const QString& table, const QStringList& columns)
    : db_(db), table_(requireTable(require(db.conn_), table)), columns_(columns) {
  at_ = writableColumns(*table_, columns);
  // The statements a recordset's update makes for these columns.
  insertSql_ = "INSERT INTO " + table_->quoted.toStdString();
  updateSql_ = "UPDATE " + table_->quoted.toStdString() + " SET ";
  if (at_.empty()) {
    insertSql_ += " DEFAULT VALUES";
    // With no columns the update text stays unfinished; update() returns before it would use it.
    return;
  }
  std::string names, marks;
  for (std::size_t i = 0; i < at_.size(); ++i) {
    const std::string name = table_->columns[size_t(at_[i])].quoted.toStdString();
    const std::string mark = "?" + std::to_string(i + 1);
    names += (i ? ", " : "") + name;
    marks += (i ? ", " : "") + mark;
    updateSql_ += (i ? ", " : "") + name + " = " + mark;
  }
  insertSql_ += " (" + names + ") VALUES (" + marks + ")";
  updateSql_ += " WHERE rowid = ?" + std::to_string(at_.size() + 1);
}

// Fills only the columns' marks; update() binds the rowid after them itself.
void RowWriter::bind(Stmt& st, const std::vector<Value>& values) const {
  if (values.size() != at_.size()) raise(kTooFewParameters, QString::number(at_.size()));
  for (std::size_t i = 0; i < at_.size(); ++i)
    st.bind(int(i) + 1, storedValue(table_->columns[size_t(at_[i])].info, values[i]));
}

std::int64_t RowWriter::insert(const std::vector<Value>& values) {
  // The connection is asked for at each call, so a database closed since the writer was made
  // raises kObjectClosed.
  Connection* c = require(db_.conn_);
  Stmt st = c->prepare(insertSql_);
  bind(st, values);
  c->countWrite();
  st.step();
  return sqlite3_last_insert_rowid(c->db());
}

void RowWriter::update(std::int64_t rowid, const std::vector<Value>& values) {
  if (at_.empty()) return;
  Connection* c = require(db_.conn_);
  Stmt st = c->prepare(updateSql_);
  bind(st, values);
  st.bind(int(at_.size()) + 1, Value(static_cast<long long>(rowid)));
  c->countWrite();
  st.step();
  // SQLite counts a matched row even when its values do not change, so 0 means that no row has
  // this rowid.
  if (sqlite3_changes(c->db()) == 0) raise(kRecordDeleted);
}

bool Database::tableExists(const QString& table) {
  return require(conn_)->table(table) != nullptr;
}

bool Database::fieldExists(const QString& table, const QString& field) {
  auto t = require(conn_)->table(table);
  // An unknown table answers false instead of raising, as in indexExists.
  return t && t->column(field) >= 0;
}

bool Database::indexExists(const QString& table, const QString& index) {
  auto t = require(conn_)->table(table);
  return t && t->index(index);
}

QStringList Database::tableNames() {
  // An underscore is a wildcard in LIKE, so it is escaped to leave out only names that begin with
  // "sqlite_", such as sqlite_sequence.
  Stmt s = require(conn_)->prepare(
      "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE "
      "'\\' ORDER BY rowid");
  QStringList names;
  while (s.step())
    names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  return names;
}

std::vector<FieldInfo> Database::fields(const QString& table) {
  std::vector<FieldInfo> out;
  for (const auto& c : requireTable(require(conn_), table)->columns) out.push_back(c.info);
  return out;
}

// The checks come before countWrite, so a refused definition writes nothing and opens no waiting
// savepoint.
void Database::createTable(const TableDef& def) {
  Connection* c = require(conn_);
  if (c->table(def.name)) raise(kTableExists, def.name);
  QByteArray sql = "CREATE TABLE " + quoteIdentifier(def.name) + " (";
  for (size_t i = 0; i < def.fields.size(); ++i) {
    for (size_t j = 0; j < i; ++j)
      if (def.fields[j].name.compare(def.fields[i].name, Qt::CaseInsensitive) == 0)
        raise(kFieldDefinedTwice, def.fields[i].name);
    sql += (i ? ", " : "") + columnDefinition(def.fields[i]);
  }
  sql += ")";
  c->countWrite();
  c->exec(sql.toStdString());
  c->schemaChanged();
}

// SQLite's ADD COLUMN does not take a PRIMARY KEY, so a Counter cannot be added this way, and a
// required field needs a default once the table has rows.
void Database::addField(const QString& table, const FieldDef& def) {
  Connection* c = require(conn_);
  auto t = requireTable(c, table);
  if (t->column(def.name) >= 0) raise(kFieldDefinedTwice, def.name);
  c->countWrite();
  c->exec(("ALTER TABLE " + t->quoted + " ADD COLUMN " + columnDefinition(def)).toStdString());
  c->schemaChanged();
}

void Database::widenText(const QString& table, const QString& field, int size) {
  Connection* c = require(conn_);
  const std::shared_ptr<TableInfo> t = requireTable(c, table);
  const int col = t->column(field);
  if (col < 0) raise(kItemNotFound, field);
  const FieldInfo& f = t->columns[size_t(col)].info;
  // Asking for 80 on a TEXT(50) column rebuilds the table; asking for 50 on a TEXT(80) column
  // changes nothing.
  if (f.type != FieldType::Text || f.size == 0 || f.size >= size) return;
  // SQLite keeps a column's declared width only in its table's CREATE
  // statement: the table is made again under its name with the wider
  // column, its rows (each under its rowid), indexes and counter with it, in
  // the caller's transaction.
  const auto texts = [c](const std::string& sql, const QString& name) {
    Stmt s = c->prepare(sql);
    s.bind(1, Value(name));
    std::vector<QString> out;
    while (s.step())
      out.push_back(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))));
    return out;
  };
  const std::vector<QString> create =
      texts("SELECT sql FROM sqlite_schema WHERE type='table' AND name=?", t->name);
  if (create.size() != 1) raise(kNoSuchTable, table);
  // The bracket or comma in front keeps "Name" from matching inside "FirstName". Group 1 is put
  // back unchanged, so for size 80 only TEXT(50) turns into TEXT(80).
  const QRegularExpression sarake(
      QStringLiteral(R"(([(,]\s*"?%1"?\s+)TEXT\(\d+\))").arg(QRegularExpression::escape(f.name)),
      QRegularExpression::CaseInsensitiveOption);
  QString wider = create.front();
  const qsizetype open = wider.indexOf(u'(');
  if (open < 0 || !sarake.match(wider).hasMatch()) raise(kItemNotFound, field);
  wider.replace(sarake, QStringLiteral("\\1TEXT(%1)").arg(size));
  // Read now because DROP TABLE removes the indexes with the table. Those SQLite made itself for a
  // constraint have no SQL and come back with the new CREATE statement.
  const std::vector<QString> indexes =
      texts("SELECT sql FROM sqlite_schema WHERE type='index' AND tbl_name=? AND sql IS NOT NULL",
            t->name);
  // SQLite makes sqlite_sequence only with the first AUTOINCREMENT table; without this test the
  // next query would fail in files that have none.
  const bool counters = !texts("SELECT name FROM sqlite_schema WHERE type='table' AND name=?",
                               QStringLiteral("sqlite_sequence"))
                             .empty();
  const std::vector<QString> counter =
      counters ? texts("SELECT seq FROM sqlite_sequence WHERE name=?", t->name)
               : std::vector<QString>{};
  // Naming the rowid in the copy keeps each row's number; otherwise SQLite could number the rows
  // afresh.
  QByteArray columns = "rowid";
  for (const ColumnInfo& ci : t->columns) columns += ", " + ci.quoted;
  const QByteArray made = quoteIdentifier(t->name + QStringLiteral("$levennys"));
  c->countWrite();
  // The order matters: the rows are copied before the old table goes, the old name is free before
  // the rename, and the indexes come last because their SQL names the table by its old name.
  c->exec(("CREATE TABLE " + made + " " + wider.mid(open).toUtf8()).toStdString());
  c->exec(("INSERT INTO " + made + " (" + columns + ") SELECT " + columns + " FROM " + t->quoted)
              .toStdString());
  c->exec(("DROP TABLE " + t->quoted).toStdString());
  c->exec(("ALTER TABLE " + made + " RENAME TO " + t->quoted).toStdString());
  for (const QString& index : indexes) c->exec(index.toStdString());
  if (!counter.empty()) {
    // Copying sets the counter to the highest number copied, which may be lower than before: with
    // rows up to 40 and an old counter of 57, max() restores 57 and the next row gets 58.
    Stmt s = c->prepare("UPDATE sqlite_sequence SET seq=max(seq, ?) WHERE name=?");
    s.bind(1, Value(static_cast<long long>(counter.front().toLongLong())));
    s.bind(2, Value(t->name));
    s.step();
  }
  c->schemaChanged();
}

void Database::createIndex(const QString& table, const IndexDef& def) {
  Connection* c = require(conn_);
  auto t = requireTable(c, table);
  if (t->index(def.name)) raise(kIndexExists, def.name);
  // A table has at most one primary index, whatever its name.
  if (def.primary)
    for (const auto& ix : t->indexes)
      if (ix->primary) raise(kPrimaryExists);
  QByteArray cols;
  for (const QString& f : def.fields) {
    const int col = t->column(f);
    if (col < 0) raise(kItemNotFound, f);
    cols += (cols.isEmpty() ? "" : ", ") + t->columns[size_t(col)].quoted;
  }
  if (cols.isEmpty()) raise(kItemNotFound, def.name);
  // SQLite's index names are shared by the whole file, so the table's name goes in front: a
  // primary index Main on Plans is stored as Plans$Main$P, and the ending is what marks it as
  // primary.
  const QString physical =
      t->name + QLatin1Char('$') + def.name + (def.primary ? QStringLiteral("$P") : QString());
  c->countWrite();
  const QByteArray sql = QByteArray("CREATE ") + (def.primary || def.unique ? "UNIQUE " : "") +
                         "INDEX " + quoteIdentifier(physical) + " ON " + t->quoted + " (" + cols +
                         ")";
  c->exec(sql.toStdString());
  c->schemaChanged();
}

// ---------------------------------------------------------------- transactions

namespace {

// savepointsFrom is the lowest depth whose savepoint is not yet open: at 2, depth 1 has its
// savepoint and depth 2 still waits.
bool savepointOpen(const Connection* c, int depth) {
  return depth < c->savepointsFrom;
}

// The transaction at `depth` is over: the depth and the savepoints still to
// open go back to what they were before it began.
void endTransaction(Connection* c, int depth, bool& done) {
  done = true;
  --c->txDepth;
  // With savepoints open at depths 1 and 2 the value is 3; ending depth 2 makes it 2, and ending
  // depth 1 makes it 1. It never drops below 1, because depth 0 is the BEGIN itself, and a
  // savepoint that never opened leaves it as it was.
  c->savepointsFrom = std::min(c->savepointsFrom, std::max(depth, 1));
}

// What waited for the outermost commit, run once it is done.
void runAfterCommit(Connection* c) {
  // The list is emptied before the jobs run, so a job that commits a transaction of its own does
  // not run them again or change the list being walked.
  auto jobs = std::move(c->afterCommit);
  c->afterCommit.clear();
  for (auto& [depth, job] : jobs) job();
}

}  // namespace

Transaction::Transaction(Database& db, Mode mode)
    : conn_(require(db.conn_)), depth_(conn_->txDepth) {
  // At depth 0 autocommit must be on; if it is off, a BEGIN was run outside this class, and a
  // second one would fail.
  if (depth_ == 0 && !sqlite3_get_autocommit(conn_->db()))
    raise(kReservedError, QStringLiteral("transaction already open"));
  // A nested one's savepoint waits for its first write (Connection::countWrite).
  if (depth_ == 0) {
    // IMMEDIATE takes the write lock at once, so a file locked by another writer shows here and
    // not halfway through the work.
    conn_->run(mode == Mode::Read ? "BEGIN" : "BEGIN IMMEDIATE");
    conn_->savepointsFrom = 1;
  }
  // Counted only after BEGIN has succeeded: when it raises, no destructor runs to take the counts
  // back.
  conn_->addUser();
  ++conn_->txDepth;
}

Transaction::~Transaction() {
  if (!done_) {
    // A destructor must not let an exception out. The user is released only after the rollback,
    // which still needs the connection.
    try {
      rollback();
    } catch (...) {
      // The file's own journal undoes what could not be rolled back here.
    }
  }
  conn_->releaseUser();
}

void Transaction::commit() {
  if (done_) return;
  // Transactions end innermost first. This raises without marking the transaction done, so it can
  // still be committed or rolled back later.
  if (conn_->txDepth != depth_ + 1) raise(kReservedError, QStringLiteral("inner transaction open"));
  // A nested one that wrote nothing has nothing of its own to commit.
  const bool opened = depth_ == 0 || savepointOpen(conn_, depth_);
  // Autocommit being on here means that the writes are already gone, so the waiting jobs are
  // dropped and the caller gets an error instead of a false success.
  if (opened && sqlite3_get_autocommit(conn_->db())) {
    // SQLite rolled the whole transaction back after an error.
    conn_->afterCommit.clear();
    endTransaction(conn_, depth_, done_);
    raise(kDiskError);
  }
  try {
    if (depth_ == 0)
      conn_->run("COMMIT");
    else if (opened)
      conn_->run("RELEASE ralvo_" + std::to_string(depth_));
  } catch (...) {
    // A COMMIT that fails, on a busy file for instance, can leave the transaction open, so it is
    // undone before the error goes on.
    rollback();
    throw;
  }
  endTransaction(conn_, depth_, done_);
  // Runs with the depth already back at 0, so a job may begin an outermost transaction of its own.
  if (depth_ == 0) runAfterCommit(conn_);
}

void Transaction::rollback() {
  if (done_) return;
  // Drops the jobs of this transaction and those nested in it, and keeps the enclosing ones':
  // rolling back depth 1 removes jobs marked 2 or higher and leaves those marked 1.
  std::erase_if(conn_->afterCommit, [&](const auto& job) { return job.first > depth_; });
  // Must be read before endTransaction, which lowers savepointsFrom to this depth; read
  // afterwards, an open savepoint would look unopened and its writes would stay.
  const bool opened = savepointOpen(conn_, depth_);
  endTransaction(conn_, depth_, done_);
  // After some errors SQLite has already rolled everything back, and a ROLLBACK with no
  // transaction open would itself fail.
  if (sqlite3_get_autocommit(conn_->db())) return;
  if (depth_ == 0) {
    conn_->run("ROLLBACK");
  } else if (opened) {
    const std::string sp = "ralvo_" + std::to_string(depth_);
    // ROLLBACK TO undoes the writes but leaves the savepoint standing; RELEASE removes it, so the
    // next transaction at this depth can use the name again.
    conn_->exec("ROLLBACK TO " + sp + "; RELEASE " + sp);
  }
}

}  // namespace ralvo::db
