// SPDX-License-Identifier: MIT
// A table's columns and indexes as the file's schema declares them, the
// lookup of a field by name, and a connection's memory of them, read again
// when the file's schema changes.
#include "platform/db/TableSchema.h"

#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace ralvo::db {

namespace {

// Turns the SQL text of a DEFAULT clause into a value. Outer parentheses go first, so ((5)) is
// read as 5, and text that is no literal known here gives Null, not an error.
Value parseDefault(const QString& sql, FieldType type) {
  QString t = sql.trimmed();
  while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2);
  if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return Value();
  if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
    QString s = t.mid(1, t.size() - 2);
    // SQL writes a quote inside a literal twice: 'it''s' becomes it's.
    s.replace(QLatin1String("''"), QLatin1String("'"));
    return Value(s);
  }
  if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return Value(-1);
  if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return Value(0);
  double d;
  if (!parseNumber(t, &d)) return Value();
  // A whole number stays whole unless the column can hold fractions: 5.0 gives 5 for a Long column
  // but a double for a Double one. 2.5 is kept as a double for any type.
  if (type == FieldType::Single || type == FieldType::Double || type == FieldType::Variant ||
      d != double(static_cast<long long>(d)))
    return Value(d);
  return Value(static_cast<long long>(d));
}

// The collation names of an index go into ORDER BY and seek texts, and a file
// may carry any name there: only SQLite's own are taken, spelled by us.
QByteArray builtinCollation(const QString& name) {
  // An empty result means the name is none of the three, and loadTable() raises on it.
  for (const char* c : {"BINARY", "NOCASE", "RTRIM"})
    if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return QByteArray(c);
  return QByteArray();
}

[[noreturn]] void raiseForeignCollation(const QString& table, const QString& index,
                                        const QString& collation) {
  constexpr int kShown = 40;  // the name comes from the file: no page of it in a message
  const QString shown =
      collation.size() > kShown ? collation.left(kShown) + QStringLiteral("...") : collation;
  // The names are put in by one arg() call, which replaces all markers in a single pass, so a "%2"
  // inside a table's name is not taken for a marker.
  raiseText(kCorrupt, QStringLiteral("Taulun %1 indeksi %2 käyttää lajittelujärjestystä "
                                     "\"%3\", jota ohjelma ei tunne. Tiedosto on vioittunut "
                                     "tai tehty toisella ohjelmalla.")
                          .arg(table.left(kShown), index.left(kShown), shown));
}

}  // namespace

// VARCHAR(50) gives Text with size 50, while VARCHAR alone gives Memo with size 0. Counter never
// comes from here: it depends on the primary key, so loadTable() sets it.
FieldType fieldTypeOf(const QString& declared, int* size) {
  QString t = declared.trimmed().toUpper();
  *size = 0;
  // A size that is not one plain number reads as 0, as in DECIMAL(10,2), whose name then matches
  // nothing below and gives Variant.
  const int paren = int(t.indexOf(QLatin1Char('(')));
  if (paren >= 0) {
    *size = t.mid(paren + 1, t.indexOf(QLatin1Char(')')) - paren - 1).trimmed().toInt();
    t = t.left(paren).trimmed();
  }
  if (t == QLatin1String("TEXT") || t == QLatin1String("VARCHAR") || t == QLatin1String("CHAR") ||
      t == QLatin1String("NVARCHAR"))
    return *size > 0 ? FieldType::Text : FieldType::Memo;
  if (t == QLatin1String("MEMO") || t == QLatin1String("LONGTEXT") || t == QLatin1String("CLOB"))
    return FieldType::Memo;
  if (t == QLatin1String("BOOLEAN") || t == QLatin1String("BIT") || t == QLatin1String("YESNO"))
    return FieldType::Boolean;
  if (t == QLatin1String("TINYINT") || t == QLatin1String("BYTE")) return FieldType::Byte;
  if (t == QLatin1String("SMALLINT") || t == QLatin1String("SHORT")) return FieldType::Integer;
  if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("LONG"))
    return FieldType::Long;
  if (t == QLatin1String("FLOAT") || t == QLatin1String("SINGLE")) return FieldType::Single;
  if (t == QLatin1String("DOUBLE") || t == QLatin1String("DOUBLE PRECISION") ||
      t == QLatin1String("REAL"))
    return FieldType::Double;
  if (t == QLatin1String("DATETIME") || t == QLatin1String("DATE")) return FieldType::Date;
  // A type not listed, or none declared, becomes Variant, which storedValue() passes on
  // unconverted.
  return FieldType::Variant;
}

namespace {

// Names as code units: a QString's UTF-16, a Latin-1 text's bytes.
inline const char16_t* units(const QString& s) {
  return reinterpret_cast<const char16_t*>(s.utf16());
}
inline const char* units(QLatin1String s) {
  return s.data();
}

inline char16_t unit(char c) {
  // Through uchar, so that the byte 0xE4 becomes the code unit 0x00E4 and not a sign-extended
  // 0xFFE4.
  return char16_t(uchar(c));
}
inline char16_t unit(char16_t c) {
  return c;
}

inline char16_t asciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// FNV-1a over the name with ASCII letters folded to lower case; none when
// the name holds anything beyond ASCII.
template <class Unit>
std::optional<std::uint32_t> foldedHash(const Unit* p, qsizetype n) {
  std::uint32_t h = 2166136261u;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = unit(p[i]);
    // Beyond ASCII, adding 32 is not how case folds, so such a name gets no hash instead of one
    // that could miss its match.
    if (c >= 0x80) return std::nullopt;
    h = (h ^ asciiLower(c)) * 16777619u;
  }
  return h;
}

// Gives the field's position, -1 when the index shows there is no such field, and -2 when the
// index cannot answer: none was built, or the name goes beyond ASCII.
template <class Name>
int findIn(const FieldList& l, const Name& name) {
  if (l.slots.empty()) return -2;
  const auto* p = units(name);
  const qsizetype n = name.size();
  const std::optional<std::uint32_t> h = foldedHash(p, n);
  if (!h) return -2;
  const size_t mask = l.slots.size() - 1;
  // The probe ends because buildIndex() leaves at least half of the slots empty. The mask stands
  // in for a remainder, which needs the slot count to be a power of two.
  for (size_t i = *h & mask;; i = (i + 1) & mask) {
    const int slot = l.slots[i];
    // A slot holds the field's position plus one, leaving 0 to mean empty.
    if (slot == 0) return -1;
    // Both are plain ASCII here, where folding case is lowering it.
    const QString& candidate = l.fields[size_t(slot - 1)].name;
    if (candidate.size() != n) continue;
    const char16_t* c = units(candidate);
    qsizetype k = 0;
    while (k < n && asciiLower(c[k]) == asciiLower(unit(p[k]))) ++k;
    if (k == n) return slot - 1;
  }
}

}  // namespace

// Must run again after any change to fields, since both next and slots hold positions in it. With
// three fields next becomes 1, 2, 0: each field points to the one after it and the last to the
// first.
void FieldList::buildIndex() {
  next.resize(fields.size());
  for (size_t i = 0; i < next.size(); ++i) next[i] = int((i + 1) % next.size());
  slots.clear();
  size_t n = 8;
  while (n < fields.size() * 2) n *= 2;
  // Filled aside and moved into slots only when complete. An early return leaves slots empty,
  // which findIn() reads as having no index.
  std::vector<int> table(n, 0);
  for (size_t f = 0; f < fields.size(); ++f) {
    const std::optional<std::uint32_t> h = foldedHash(units(fields[f].name), fields[f].name.size());
    if (!h) return;
    size_t i = *h & (n - 1);
    for (; table[i] != 0; i = (i + 1) & (n - 1)) {
      const QString& other = fields[size_t(table[i] - 1)].name;
      // Names that differ only in case have the same hash, so the second always meets the first on
      // its probe path.
      if (other.compare(fields[f].name, Qt::CaseInsensitive) == 0) return;  // alike: scan
    }
    table[i] = int(f) + 1;
  }
  slots = std::move(table);
}

int FieldList::find(const QString& name) const {
  return findIn(*this, name);
}

int FieldList::find(QLatin1String name) const {
  return findIn(*this, name);
}

int TableInfo::column(const QString& name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].info.name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// The pointer belongs to this TableInfo and lasts only as long as it does, so whoever keeps one
// must also hold the table. The name looked for is the one without the table prefix.
const IndexInfo* TableInfo::index(const QString& name) const {
  for (const auto& ix : indexes)
    if (ix->name.compare(name, Qt::CaseInsensitive) == 0) return ix.get();
  return nullptr;
}

void loadTable(Connection& c, TableInfo& t) {
  {
    Stmt s = c.prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
    s.bind(1, Value(t.name));
    int pkCount = 0, pkColumn = -1;
    while (s.step()) {
      ColumnInfo c;
      c.info.name =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
      const QString declared =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
      c.info.type = fieldTypeOf(declared, &c.info.size);
      c.info.required = sqlite3_column_int(s.get(), 2) != 0;
      if (sqlite3_column_type(s.get(), 3) != SQLITE_NULL)
        c.info.defaultValue = parseDefault(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 3))),
            c.info.type);
      // pk is the column's place in the primary key counted from 1, and 0 for a column outside it.
      if (sqlite3_column_int(s.get(), 4) > 0) {
        ++pkCount;
        if (declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
          pkColumn = int(t.columns.size());
      }
      c.quoted = quoteIdentifier(c.info.name);
      t.columns.push_back(std::move(c));
    }
    // In SQLite a single INTEGER primary key column is the rowid itself. A key of two columns is
    // not, nor is one declared INT, which stays Long. This has to precede the field list below,
    // which copies each column's info.
    if (pkCount == 1 && pkColumn >= 0) t.columns[size_t(pkColumn)].info.type = FieldType::Counter;
  }
  auto fields = std::make_shared<FieldList>();
  for (const auto& c : t.columns) fields->fields.push_back(c.info);
  fields->buildIndex();
  t.fieldList = std::move(fields);
  std::string cols;
  for (const auto& c : t.columns) cols += ", " + c.quoted.toStdString();
  // The rowid is result column 0, so table column i is read from result column i + 1.
  t.selectColumns = "SELECT rowid" + cols + " FROM " + t.quoted.toStdString();
  t.selectByRowid = t.selectColumns + " WHERE rowid=?1";

  // The list is read to its end and its statement given back before the loop below runs a query
  // for each index.
  std::vector<std::pair<QString, bool>> list;
  {
    Stmt s = c.prepare("SELECT name, \"unique\" FROM pragma_index_list(?1)");
    s.bind(1, Value(t.name));
    while (s.step())
      list.emplace_back(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))),
          sqlite3_column_int(s.get(), 1) != 0);
  }
  for (const auto& [physical, unique] : list) {
    auto ix = std::make_unique<IndexInfo>();
    ix->physicalName = physical;
    ix->unique = unique;
    ix->name = physical;
    const QString prefix = t.name + QLatin1Char('$');
    // In table Crop, the index Crop$ByName is known as ByName, and Crop$Id$P as Id and primary. An
    // index without the prefix keeps its full name and is never marked primary.
    if (physical.startsWith(prefix, Qt::CaseInsensitive)) {
      ix->name = physical.mid(prefix.size());
      if (ix->name.endsWith(QLatin1String("$P"))) {
        ix->name.chop(2);
        ix->primary = true;
      }
    }
    Stmt s = c.prepare(
        "SELECT cid, coll, \"desc\" FROM pragma_index_xinfo(?1) WHERE key=1 ORDER BY seqno");
    s.bind(1, Value(physical));
    bool usable = true;
    QByteArray order;
    while (s.step()) {
      const int cid = sqlite3_column_int(s.get(), 0);
      // SQLite gives -1 for the rowid and -2 for an expression. Such an index cannot be described
      // by table columns and is left out of the list.
      if (cid < 0 || cid >= int(t.columns.size())) {
        usable = false;
        continue;
      }
      const QString coll =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
      const QByteArray collation = builtinCollation(coll);
      // Raising here abandons the whole table, not just this index.
      if (collation.isEmpty()) raiseForeignCollation(t.name, physical, coll);
      ix->columns.push_back(cid);
      ix->collations.push_back(collation);
      order += t.columns[size_t(cid)].quoted + " COLLATE " + collation +
               (sqlite3_column_int(s.get(), 2) ? " DESC, " : ", ");
    }
    if (!usable || ix->columns.empty()) continue;
    // The rowid settles ties between equal keys, so the order is complete: "Name" COLLATE NOCASE,
    // rowid.
    ix->orderBy = order + "rowid";
    t.indexes.push_back(std::move(ix));
  }
}

std::shared_ptr<TableInfo> Connection::table(const QString& name) {
  const QString key = name.toLower();
  auto it = tables_.constFind(key);
  if (it != tables_.constEnd()) return *it;
  // Read before the list, so that a change between the two drops the list.
  if (tables_.isEmpty()) schemaVersion_ = fileSchemaVersion();
  QString stored;
  {
    Stmt s =
        prepare("SELECT name FROM sqlite_schema WHERE type='table' AND name=?1 COLLATE NOCASE");
    s.bind(1, Value(name));
    // A missing table is not remembered, so the file is asked again next time. A view counts as
    // missing.
    if (!s.step()) return nullptr;
    stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  }
  auto t = std::make_shared<TableInfo>();
  t->name = stored;
  t->quoted = quoteIdentifier(stored);
  loadTable(*this, *t);
  // Stored only after loading has succeeded: an error on the way leaves no half-read table behind.
  tables_.insert(key, t);
  return t;
}

void Connection::schemaChanged() {
  // Only the connection's hold is dropped. A recordset that shares a TableInfo keeps the old
  // description.
  tables_.clear();
}

int Connection::fileSchemaVersion() noexcept {
  // Past the statement cache, whose errors raise: this runs as an operation ends.
  if (!schemaVersionStmt_ &&
      sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &schemaVersionStmt_, nullptr) != SQLITE_OK)
    return -1;
  const int v = sqlite3_step(schemaVersionStmt_) == SQLITE_ROW
                    ? sqlite3_column_int(schemaVersionStmt_, 0)
                    : -1;
  // Reset at once, so the statement does not hold a read transaction open between calls.
  sqlite3_reset(schemaVersionStmt_);
  return v;
}

void Connection::forgetTablesIfSchemaChanged() {
  // An empty list has nothing to go stale, so the file is not asked; table() notes the version
  // when it starts a new list.
  if (!tables_.isEmpty() && fileSchemaVersion() != schemaVersion_) tables_.clear();
}

}  // namespace ralvo::db
