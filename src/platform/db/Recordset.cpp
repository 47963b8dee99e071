// SPDX-License-Identifier: MIT
// Table and query recordsets: moving, seeking by index, reading fields and
// writing the current row.
#include <algorithm>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/RecordsetState.h"
#include "platform/db/Statement.h"
#include "platform/db/TableSchema.h"

namespace ralvo::db {

using Pos = RecordsetState::Pos;

namespace {

// Expects a select that gives the rowid in column 0 and then the fields in the order of columns(),
// so field i is read from column i + 1.
void loadRow(RecordsetState& s, sqlite3_stmt* stmt) {
  s.values.clear();
  s.values.reserve(s.columns().size());
  for (size_t i = 0; i < s.columns().size(); ++i)
    s.values.push_back(readColumn(stmt, int(i) + 1, s.columns()[i].type));
  s.rowid = sqlite3_column_int64(stmt, 0);
  s.loaded = true;
}

// Goes straight after ORDER BY. Without a current index the rows come in rowid order, which
// materialize's binary searches rely on.
std::string orderBy(const RecordsetState& s) {
  return s.index ? s.index->orderBy.toStdString() : std::string("rowid");
}

// standAt only notes a rowid, so the fields are read here on first use. A row deleted since the
// order was read shows up now, as kRecordDeleted, not at the move.
void ensureLoaded(RecordsetState& s) {
  if (s.loaded) return;
  Stmt st = s.conn->prepare(s.table->selectByRowid);
  st.bind(1, Value(static_cast<long long>(s.rowid)));
  if (!st.step()) raise(kRecordDeleted);
  loadRow(s, st.get());
}

// A fresh table recordset stands on its first row; it is looked up only when used.
void resolve(RecordsetState& s) {
  // Past this call the position is settled: bof, eof, bookmark and valueAt call it first, so none
  // of them sees Pending on a table.
  if (s.pos != Pos::Pending) return;
  Stmt st = s.conn->prepare(s.table->selectColumns + " ORDER BY " + orderBy(s) + " LIMIT 1");
  if (st.step()) {
    loadRow(s, st.get());
    s.pos = Pos::Row;
    s.at = 0;
  } else {
    s.pos = Pos::Empty;
  }
}

// A plain scan, since under an index the rowids are not sorted. -1 when the rowid is not in the
// order.
int find(const RecordsetState& s, std::int64_t rowid) {
  auto it = std::find(s.order.begin(), s.order.end(), rowid);
  return it == s.order.end() ? -1 : int(it - s.order.begin());
}

// Reads the rowids in the current order, keeping the current position.
void materialize(RecordsetState& s, bool force = false) {
  // An order once read is kept until setIndex drops it; force reads it again after a write that
  // may have moved rows under an index.
  if (s.ordered && !force) return;
  s.order.clear();
  {
    Stmt st = s.conn->prepare("SELECT rowid FROM " + s.table->quoted.toStdString() + " ORDER BY " +
                              orderBy(s));
    while (st.step()) s.order.push_back(sqlite3_column_int64(st.get(), 0));
  }
  s.ordered = true;
  const int n = int(s.order.size());
  switch (s.pos) {
    case Pos::Pending:
    case Pos::Empty:
      // Empty is judged anew too: rows added since then make the first of them current.
      s.pos = n ? Pos::Row : Pos::Empty;
      s.at = 0;
      if (n) s.rowid = s.order[0], s.loaded = false;
      break;
    case Pos::Row: {
      // The row is followed by its rowid, not by its place. With order 4, 7, 9 and row 7 current,
      // a key change that gives 7, 4, 9 takes `at` from 1 to 0.
      const int at = find(s, s.rowid);
      if (at >= 0) {
        s.at = at;
      } else {
        s.pos = Pos::Deleted;  // gone behind our back: stand where it was
        s.at = int(std::lower_bound(s.order.begin(), s.order.end(), s.rowid) - s.order.begin());
      }
      break;
    }
    case Pos::Deleted:
      // Only in stored order can a deleted row lose its place (deleteRow reads
      // the order first when an index is current).
      s.at = int(std::lower_bound(s.order.begin(), s.order.end(), s.rowid) - s.order.begin());
      break;
    case Pos::Before:
      s.at = -1;
      break;
    case Pos::After:
      s.at = n;
      break;
    case Pos::None:
      break;
  }
}

// For a table this is the length of the order as read, so it means something only after
// materialize.
int size(const RecordsetState& s) {
  return int(s.isQuery ? s.rows.size() : s.order.size());
}

// `i` must lie within 0 and size - 1. A table's fields are not read here: clearing `loaded` leaves
// that to ensureLoaded, so passing over many rows costs no query for each.
void standAt(RecordsetState& s, int i) {
  s.at = i;
  s.pos = Pos::Row;
  if (!s.isQuery) {
    s.rowid = s.order[size_t(i)];
    s.loaded = false;
  }
}

// Mode, buffer and dirty flags go together: outside EditMode::None the latter two hold one entry
// per column, and valueAt and setValueAt index them unchecked.
void discardEdit(RecordsetState& s) {
  s.mode = EditMode::None;
  s.buffer.clear();
  s.dirty.clear();
}

// The test is for a table, not for isQuery: a query recordset that has one can be written through
// it.
void requireWritable(const RecordsetState& s) {
  if (!s.table) raise(kReadOnly);
}

// Prepares a move: table recordsets need their order read.
void beforeMove(RecordsetState& s) {
  // A move drops an edit that was not updated, without an error and without writing it.
  discardEdit(s);
  if (s.isQuery) return;
  // A fresh recordset thus counts as standing on its first row before the move: its first moveNext
  // goes from 0 to 1, the second row.
  resolve(s);
  materialize(s);
}

// Names equal but for case have the same length (case folds one unit to
// one): most columns are passed over by their length alone.
template <class Name>
bool sameName(const QString& a, const Name& b) {
  return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

// The column of that name, -1 for none: the one that followed the last
// lookup's column last time, else by the list's index, else by a scan. A
// field fetched learns the order; a mere test for one does not.
template <class Name>
int columnNamed(RecordsetState& s, const Name& name, bool learn = true) {
  const FieldList& l = *s.fieldList;
  const int n = int(l.fields.size());
  if (n == 0) return -1;
  // next[c] is the column fetched after c the last time. Code that reads A, B, C row after row
  // finds each at the first comparison from the second round on, as C leads back to A.
  const int guess = s.lastField >= 0 ? l.next[size_t(s.lastField)] : 0;
  int found = sameName(l.fields[size_t(guess)].name, name) ? guess : l.find(name);
  // Only -2 from find() asks for the scan; -1 is taken as a final no. The guess was compared
  // already, so with 5 columns and guess 3 the scan goes 4, 0, 1, 2.
  for (int k = 1; found == -2 && k < n; ++k) {
    const int i = (guess + k) % n;
    if (sameName(l.fields[size_t(i)].name, name)) found = i;
  }
  if (found == -2) found = -1;
  if (found < 0 || !learn) return found;
  // The order is kept in the field list, which several recordsets can share, while lastField
  // belongs to this recordset alone.
  if (s.lastField >= 0) l.next[size_t(s.lastField)] = found;
  s.lastField = found;
  return found;
}

}  // namespace

Recordset::Recordset(std::unique_ptr<RecordsetState> state) : d_(std::move(state)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    // The recordset held so far must give back its use of the connection before its state is
    // replaced.
    close();
    d_ = std::move(o.d_);
  }
  return *this;
}
Recordset::~Recordset() {
  close();
}

// Can be called again: after the first call, or a move out of this object, there is no state left
// and the connection's user is not released twice.
void Recordset::close() {
  if (d_ && d_->conn) d_->conn->releaseUser();
  d_.reset();
}

// The other methods reach the state through here, so using a closed or moved-from recordset raises
// kObjectClosed.
RecordsetState& Recordset::state() const {
  if (!d_) raise(kObjectClosed);
  return *d_;
}

bool Recordset::bof() {
  RecordsetState& s = state();
  if (!s.isQuery) resolve(s);
  // Without rows both bof and eof are true. Deleted and None are neither, though no row can be
  // read there.
  return s.pos == Pos::Before || s.pos == Pos::Empty;
}

bool Recordset::eof() {
  RecordsetState& s = state();
  if (!s.isQuery) resolve(s);
  return s.pos == Pos::After || s.pos == Pos::Empty;
}

int Recordset::recordCount() {
  RecordsetState& s = state();
  // Once the order is read, the count is that of the list in memory, which agrees with the moves;
  // before that the database is asked.
  if (s.isQuery || s.ordered) return size(s);
  Stmt st = s.conn->prepare("SELECT count(*) FROM " + s.table->quoted.toStdString());
  st.step();
  return sqlite3_column_int(st.get(), 0);
}

void Recordset::moveFirst() {
  RecordsetState& s = state();
  if (!s.isQuery && !s.ordered) {
    // The first row needs no order of them all: it is looked up as a fresh
    // recordset's is, and a later move reads the order.
    discardEdit(s);
    // Pending makes resolve look the first row up again, wherever the recordset stood.
    s.pos = Pos::Pending;
    resolve(s);
    if (s.pos == Pos::Empty) raise(kNoCurrentRecord);
    return;
  }
  beforeMove(s);
  if (size(s) == 0) raise(kNoCurrentRecord);
  standAt(s, 0);
}

// For a table the first call reads the rowids of all rows, as the last place is known only from
// the whole order.
void Recordset::moveLast() {
  RecordsetState& s = state();
  beforeMove(s);
  if (size(s) == 0) raise(kNoCurrentRecord);
  standAt(s, size(s) - 1);
}

void Recordset::moveNext() {
  RecordsetState& s = state();
  beforeMove(s);
  int next = 0;
  switch (s.pos) {
    case Pos::Before:
      next = 0;
      break;
    case Pos::Row:
      next = s.at + 1;
      break;
    case Pos::Deleted:
      // The rows after the deleted one have closed the gap, so its place now holds the next row.
      // Row 20 deleted from 10, 20, 30 at place 1 leaves 30 at place 1.
      next = s.at;
      break;
    default:
      // After, Empty and None end here. Stepping off the last row is no error, but a further
      // moveNext from there is.
      raise(kNoCurrentRecord);
  }
  if (next >= size(s)) {
    s.pos = Pos::After;
    s.at = size(s);
  } else {
    standAt(s, next);
  }
}

void Recordset::movePrevious() {
  RecordsetState& s = state();
  beforeMove(s);
  int prev = 0;
  switch (s.pos) {
    case Pos::After:
      // With no rows this gives -1, and the position becomes Before.
      prev = size(s) - 1;
      break;
    case Pos::Row:
    case Pos::Deleted:
      prev = s.at - 1;
      break;
    default:
      raise(kNoCurrentRecord);
  }
  if (prev < 0) {
    s.pos = Pos::Before;
    s.at = -1;
  } else {
    standAt(s, prev);
  }
}

void Recordset::setIndex(const QString& name) {
  RecordsetState& s = state();
  if (s.isQuery) raise(kNotSupported);
  const IndexInfo* ix = nullptr;
  // An empty name goes back to rowid order. An unknown one raises before anything is changed, so
  // the old index and position stay.
  if (!name.isEmpty()) {
    ix = s.table->index(name);
    if (!ix) raise(kNotAnIndex, name);
  }
  discardEdit(s);
  s.index = ix;
  // The rowids were listed by the former index and are useless for the new one; the first row in
  // the new order is looked up at the next use.
  s.ordered = false;
  s.order.clear();
  s.pos = Pos::Pending;
  s.noMatch = false;
}

QString Recordset::index() const {
  const RecordsetState& s = state();
  return s.index ? s.index->name : QString();
}

namespace {

// A seek needs a table recordset with an index and a key of one value at
// least, for as many of the index's fields at most.
void checkSeek(const RecordsetState& s, const Params& key) {
  if (s.isQuery) raise(kNotSupported);
  if (!s.index) raise(kNoCurrentIndex);
  if (key.empty() || key.size() > s.index->columns.size())
    raise(kReservedError, QStringLiteral("seek"));
}

// "<select> INDEXED BY ix WHERE <key> ORDER BY <index order> LIMIT 1" with
// the key's values bound: the first row in index order with that key. The
// text is kept in `texts` by the key's length and Nulls.
Stmt seekStatement(RecordsetState& s, const Params& key, const std::string& select,
                   std::unordered_map<int, std::string>& texts) {
  const IndexInfo& ix = *s.index;
  const int n = int(key.size());
  // Nulls shape the text, since "= NULL" is never true in SQL and such a column needs IS NULL. Bit
  // i stands for key value i.
  int mask = 0;
  for (int i = 0; i < n; ++i)
    if (key[size_t(i)].isNull()) mask |= 1 << i;
  // The length fills the low 8 bits and the mask the ones above. A key of (5, Null) has n 2 and
  // mask 2, giving 2 | 512 = 514, while (5, 6) gives 2.
  std::string& sql = texts[n | (mask << 8)];
  if (sql.empty()) {
    // With INDEXED BY, SQLite refuses to prepare the statement when it cannot use that index,
    // rather than quietly scanning the table.
    sql = select + " INDEXED BY " + quoteIdentifier(ix.physicalName).toStdString() + " WHERE ";
    for (int i = 0; i < n; ++i) {
      if (i) sql += " AND ";
      sql += s.table->columns[size_t(ix.columns[size_t(i)])].quoted.toStdString();
      // Parameters keep the number of their key value, Nulls leaving a gap: (Null, 7) gives "a IS
      // NULL AND b = ?2", and the binding loop skips 1 alike. The comparison names the index's
      // collation, without which SQLite could not use the index for it.
      sql += (mask & (1 << i)) ? std::string(" IS NULL")
                               : " = ?" + std::to_string(i + 1) + " COLLATE " +
                                     ix.collations[size_t(i)].toStdString();
    }
    sql += " ORDER BY " + ix.orderBy.toStdString() + " LIMIT 1";
  }
  Stmt st = s.conn->prepare(sql);
  for (int i = 0; i < n; ++i) {
    if (mask & (1 << i)) continue;
    const FieldInfo& f = s.columns()[size_t(ix.columns[size_t(i)])];
    const Value& v = key[size_t(i)];
    // A key longer than its column simply finds nothing.
    st.bind(i + 1, f.type == FieldType::Text || f.type == FieldType::Memo ? Value(v.toText())
                                                                          : storedValue(f, v));
  }
  return st;
}

}  // namespace

void Recordset::seek(const Params& key) {
  RecordsetState& s = state();
  checkSeek(s, key);
  discardEdit(s);
  Stmt st = seekStatement(s, key, s.table->selectColumns, s.index->seekSql);
  if (st.step()) {
    loadRow(s, st.get());
    s.pos = Pos::Row;
    s.noMatch = false;
    // `at` has a meaning only against an order already read; otherwise materialize finds the row
    // by its rowid at the next move.
    if (s.ordered) s.at = find(s, s.rowid);
  } else {
    s.noMatch = true;
    // Nothing is current after a failed seek: reading a field, moveNext and movePrevious raise,
    // while moveFirst, moveLast, setBookmark or another seek gives a row again.
    s.pos = Pos::None;
  }
}

// Answers with a recordset of its own holding at most one row. This one keeps its position, its
// edit and its noMatch, unlike after seek().
Recordset Recordset::seekFields(const Params& key, const QStringList& names) {
  RecordsetState& s = state();
  checkSeek(s, key);
  // The same names are asked for row after row: their fields and text are
  // found once per index (the table's schema, and so this, is read anew
  // when it changes).
  auto known = s.index->fieldSeeks.find(names);
  if (known == s.index->fieldSeeks.end()) {
    // Bounds the memory when the name lists keep varying: at 64 the whole store is dropped and
    // filled anew.
    if (s.index->fieldSeeks.size() >= 64) s.index->fieldSeeks.clear();
    auto fields = std::make_shared<FieldList>();
    std::string select = "SELECT rowid";
    for (const QString& name : names) {
      // Does not learn, so that building the list leaves the guesses for this recordset's own
      // reading order alone.
      const int c = columnNamed(s, name, false);
      if (c < 0) continue;  // asked for, it fails as field() would
      const FieldInfo& f = s.columns()[size_t(c)];
      // A column asked for twice is selected once. The schema's own names are compared, so
      // spellings differing only in case count as the same column.
      if (std::any_of(fields->fields.begin(), fields->fields.end(),
                      [&](const FieldInfo& g) { return g.name == f.name; }))
        continue;
      fields->fields.push_back(f);
      select += ", " + s.table->columns[size_t(c)].quoted.toStdString();
    }
    fields->buildIndex();
    known = s.index->fieldSeeks.insert(
        names, {std::move(fields), select + " FROM " + s.table->quoted.toStdString(), {}});
  }
  IndexInfo::FieldSeek& seek = *known;
  // Shared ownership keeps the list alive for the recordset returned, even when the store above is
  // cleared later.
  const std::shared_ptr<const FieldList> fields = seek.fields;
  Stmt st = seekStatement(s, key, seek.select, seek.sql);
  auto row = std::make_unique<RecordsetState>();
  row->isQuery = true;
  row->name = s.name;
  row->fieldList = fields;
  row->conn = s.conn;
  if (st.step()) {
    QueryRow r;
    r.id = row->nextId++;
    r.values.reserve(fields->fields.size());
    for (size_t i = 0; i < fields->fields.size(); ++i)
      r.values.push_back(readColumn(st.get(), int(i) + 1, fields->fields[i].type));
    row->rows.push_back(std::move(r));
    row->pos = Pos::Row;
  } else {
    row->noMatch = true;
    row->pos = Pos::Empty;
  }
  row->at = 0;
  // Paired with the releaseUser in close(), which the returned recordset's destructor calls.
  row->conn->addUser();
  return Recordset(std::move(row));
}

bool Recordset::noMatch() const {
  return state().noMatch;
}

EditMode Recordset::editMode() const {
  return state().mode;
}

void Recordset::addNew() {
  RecordsetState& s = state();
  requireWritable(s);
  discardEdit(s);
  s.mode = EditMode::AddNew;
  // The defaults can be read back before the update, but are not marked dirty: the insert leaves
  // them out and the database fills in its own.
  for (const auto& c : s.columns()) s.buffer.push_back(c.defaultValue);
  s.dirty.assign(s.columns().size(), false);
}

void Recordset::edit() {
  RecordsetState& s = state();
  requireWritable(s);
  discardEdit(s);
  if (s.isQuery) {
    if (s.pos != Pos::Row) raise(kNoCurrentRecord);
    s.buffer = s.rows[size_t(s.at)].values;
  } else {
    resolve(s);
    if (s.pos != Pos::Row) raise(kNoCurrentRecord);
    // Needed before the copy, as the row may be known by its rowid only. One deleted meanwhile
    // raises here, before edit mode is entered.
    ensureLoaded(s);
    s.buffer = s.values;
  }
  s.dirty.assign(s.columns().size(), false);
  s.mode = EditMode::Edit;
}

// Hands over the fields set since addNew instead of inserting them; nothing is written. The values
// are moved out of the buffer, so the edit must end here.
void Recordset::takeNewRow(QStringList& fields, std::vector<Value>& values) {
  RecordsetState& s = state();
  if (s.mode != EditMode::AddNew) raise(kUpdateWithoutEdit);
  fields.clear();
  values.clear();
  for (size_t i = 0; i < s.dirty.size(); ++i) {
    if (!s.dirty[i]) continue;
    fields << s.columns()[i].name;
    values.push_back(std::move(s.buffer[i]));
  }
  discardEdit(s);
}

void Recordset::update() {
  RecordsetState& s = state();
  if (s.mode == EditMode::None) raise(kUpdateWithoutEdit);
  const TableInfo& t = *s.table;
  std::vector<int> cols;
  for (size_t i = 0; i < s.dirty.size(); ++i)
    if (s.dirty[i]) cols.push_back(int(i));

  if (s.mode == EditMode::AddNew) {
    std::string sql = "INSERT INTO " + t.quoted.toStdString();
    if (cols.empty()) {
      // SQL has no INSERT with an empty column list; this form makes a row of defaults only.
      sql += " DEFAULT VALUES";
    } else {
      std::string names, marks;
      for (size_t i = 0; i < cols.size(); ++i) {
        names += (i ? ", " : "") + t.columns[size_t(cols[i])].quoted.toStdString();
        // Two fields set give "?1, ?2", numbered by their place in `cols` and not by their column,
        // as the binding below counts too.
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
      }
      sql += " (" + names + ") VALUES (" + marks + ")";
    }
    Stmt st = s.conn->prepare(sql);
    for (size_t i = 0; i < cols.size(); ++i) st.bind(int(i) + 1, s.buffer[size_t(cols[i])]);
    s.conn->countWrite();
    st.step();
    // Read before any other insert on this connection could replace it.
    const std::int64_t rowid = sqlite3_last_insert_rowid(s.conn->db());
    s.lastCounter = rowid;
    discardEdit(s);
    if (s.isQuery) {
      // The buffer lacks what the database filled in, so the row is read back for the list in
      // memory.
      Stmt row = s.conn->prepare(t.selectByRowid);
      row.bind(1, Value(static_cast<long long>(rowid)));
      if (row.step()) {
        QueryRow r;
        r.id = s.nextId++;
        r.rowid = rowid;
        for (size_t i = 0; i < s.columns().size(); ++i)
          r.values.push_back(readColumn(row.get(), int(i) + 1, s.columns()[i].type));
        // The row goes last whatever the query's order. The current position stays where it was;
        // setBookmark(lastModified()) leads to the new row.
        s.rows.push_back(std::move(r));
        s.lastModified = s.rows.back().id;
        // No longer empty, but not on the new row either: movePrevious from here reaches it.
        if (s.pos == Pos::Empty) s.pos = Pos::After, s.at = size(s);
      }
    } else {
      s.lastModified = rowid;
      // Under an index only the database can tell the new row's place, so the order is read again;
      // in stored order the rowid is put at the end.
      if (s.ordered) {
        if (s.index)
          materialize(s, true);
        else
          s.order.push_back(rowid);
      } else if (s.pos == Pos::Empty) {
        // Without this the recordset would go on answering as empty; now the next use looks the
        // first row up.
        s.pos = Pos::Pending;
      }
    }
    return;
  }

  // An edit in which no field was set ends without a write, and lastModified stays as it was.
  if (cols.empty()) {
    discardEdit(s);
    return;
  }
  std::string sql = "UPDATE " + t.quoted.toStdString() + " SET ";
  for (size_t i = 0; i < cols.size(); ++i)
    sql += (i ? ", " : "") + t.columns[size_t(cols[i])].quoted.toStdString() + " = ?" +
           std::to_string(i + 1);
  // The rowid takes the number after the fields: with two of them set it is ?3.
  sql += " WHERE rowid = ?" + std::to_string(cols.size() + 1);
  const std::int64_t rowid = s.isQuery ? s.rows[size_t(s.at)].rowid : s.rowid;
  {
    Stmt st = s.conn->prepare(sql);
    for (size_t i = 0; i < cols.size(); ++i) st.bind(int(i) + 1, s.buffer[size_t(cols[i])]);
    st.bind(int(cols.size()) + 1, Value(static_cast<long long>(rowid)));
    s.conn->countWrite();
    st.step();
  }
  // SQLite counts matched rows even if their values stay the same, so 0 means the row is gone. The
  // edit is still open when this raises.
  if (sqlite3_changes(s.conn->db()) == 0) raise(kRecordDeleted);
  if (s.isQuery) {
    s.rows[size_t(s.at)].values = s.buffer;
    s.lastModified = s.rows[size_t(s.at)].id;
  } else {
    s.values = s.buffer;
    s.loaded = true;
    s.lastModified = rowid;
    // Only a change to a field of the current index can move the row, and only an order already
    // read needs mending.
    bool keyChanged = false;
    if (s.index)
      for (int c : s.index->columns) keyChanged = keyChanged || s.dirty[size_t(c)];
    if (keyChanged && s.ordered) materialize(s, true);
  }
  discardEdit(s);
}

void Recordset::cancelUpdate() {
  RecordsetState& s = state();
  if (s.mode == EditMode::None) raise(kUpdateWithoutEdit);
  discardEdit(s);
}

void Recordset::deleteRow() {
  RecordsetState& s = state();
  requireWritable(s);
  discardEdit(s);
  if (!s.isQuery) {
    resolve(s);
    if (s.pos == Pos::Row && s.index) materialize(s);
  }
  // Also reached when the order just read no longer has the row: materialize then sets Deleted.
  if (s.pos != Pos::Row) raise(kNoCurrentRecord);
  const std::int64_t rowid = s.isQuery ? s.rows[size_t(s.at)].rowid : s.rowid;
  {
    Stmt st = s.conn->prepare("DELETE FROM " + s.table->quoted.toStdString() + " WHERE rowid = ?1");
    st.bind(1, Value(static_cast<long long>(rowid)));
    s.conn->countWrite();
    st.step();
  }
  if (s.isQuery)
    s.rows.erase(s.rows.begin() + s.at);
  else if (s.ordered)
    s.order.erase(s.order.begin() + s.at);
  s.loaded = false;
  // `at` is left alone: in a list already read it now points at the following row. If a table's
  // order is not read yet, materialize works out the place from `rowid`, which stays as well.
  s.pos = Pos::Deleted;
}

std::int64_t Recordset::lastCounter() const {
  return state().lastCounter;
}

// A table's bookmark is the rowid; a query's is the id given to the row in memory, which stays
// valid when other rows are erased and places shift.
std::int64_t Recordset::bookmark() {
  RecordsetState& s = state();
  if (!s.isQuery) resolve(s);
  if (s.pos != Pos::Row) raise(kNoCurrentRecord);
  return s.isQuery ? s.rows[size_t(s.at)].id : s.rowid;
}

void Recordset::setBookmark(std::int64_t bookmark) {
  RecordsetState& s = state();
  discardEdit(s);
  if (s.isQuery) {
    for (size_t i = 0; i < s.rows.size(); ++i)
      if (s.rows[i].id == bookmark) return standAt(s, int(i));
    raise(kNotABookmark);
  }
  Stmt st = s.conn->prepare(s.table->selectByRowid);
  st.bind(1, Value(static_cast<long long>(bookmark)));
  // Raised before the row is loaded, so the position survives an unknown bookmark, though a
  // pending edit is already dropped.
  if (!st.step()) raise(kNotABookmark);
  loadRow(s, st.get());
  s.pos = Pos::Row;
  if (s.ordered) s.at = find(s, s.rowid);
}

std::int64_t Recordset::lastModified() const {
  return state().lastModified;
}

Field Recordset::field(const QString& name) {
  const int i = columnNamed(state(), name);
  if (i < 0) raise(kItemNotFound, name);
  // The Field holds this recordset's address and the column number, not a value: it reads
  // whichever row is current when asked, and must not be used after the recordset is moved or
  // destroyed.
  return Field(this, i);
}

Field Recordset::field(QLatin1String name) {
  const int i = columnNamed(state(), name);
  if (i < 0) raise(kItemNotFound, QString(name));
  return Field(this, i);
}

std::vector<Value> Recordset::columnValues(const QString& name) {
  const int c = field(name).column_;
  RecordsetState& s = state();
  std::vector<Value> out;
  if (s.isQuery) {
    out.reserve(s.rows.size());
    for (const QueryRow& r : s.rows) out.push_back(r.values[size_t(c)]);
    return out;
  }
  // Reads the whole column without touching position or edit. No rowid is selected here, hence
  // column 0 below.
  Stmt st = s.conn->prepare("SELECT " + s.table->columns[size_t(c)].quoted.toStdString() +
                            " FROM " + s.table->quoted.toStdString() + " ORDER BY " + orderBy(s));
  while (st.step()) out.push_back(readColumn(st.get(), 0, s.columns()[size_t(c)].type));
  return out;
}

void Recordset::forEachRow(const QStringList& names,
                           const std::function<void(std::vector<Value>&)>& row) {
  std::vector<int> cols;
  cols.reserve(size_t(names.size()));
  // The names are looked up before the first row, so an unknown one raises without `row` having
  // been called.
  for (const QString& name : names) cols.push_back(field(name).column_);
  RecordsetState& s = state();
  // One vector serves all the rows. The callback may move values out, as each is assigned again
  // for the next row, but must copy what it wants to keep by reference.
  std::vector<Value> values(cols.size());
  if (s.isQuery) {
    // The callback must not add or delete rows of this recordset, nor close it, as the list walked
    // is its own.
    for (const QueryRow& r : s.rows) {
      for (size_t i = 0; i < cols.size(); ++i) values[i] = r.values[size_t(cols[i])];
      row(values);
    }
    return;
  }
  std::string sql = "SELECT rowid";
  for (const int c : cols) sql += ", " + s.table->columns[size_t(c)].quoted.toStdString();
  sql += " FROM " + s.table->quoted.toStdString() + " ORDER BY " + orderBy(s);
  std::vector<FieldType> types;
  types.reserve(cols.size());
  for (const int c : cols) types.push_back(s.columns()[size_t(c)].type);
  // One per column and declared outside the loop, so that readColumn meets the same object again
  // on the next row.
  std::vector<TextAbove> above(cols.size());
  Stmt st = s.conn->prepare(sql);
  while (st.step()) {
    for (size_t i = 0; i < cols.size(); ++i)
      values[i] = readColumn(st.get(), int(i) + 1, types[i], &above[i]);
    row(values);
  }
}

QStringList Recordset::indexFields() const {
  const RecordsetState& s = state();
  QStringList names;
  // In the order seek() takes its key values; empty when no index is current.
  if (s.index)
    for (const int c : s.index->columns) names << s.columns()[size_t(c)].name;
  return names;
}

Field Recordset::field(int index) {
  if (index < 0 || index >= fieldCount()) raise(kItemNotFound, QString::number(index));
  return Field(this, index);
}

bool Recordset::hasField(const QString& name) const {
  return columnNamed(state(), name, false) >= 0;
}

bool Recordset::hasField(QLatin1String name) const {
  return columnNamed(state(), name, false) >= 0;
}

int Recordset::fieldCount() const {
  return int(state().columns().size());
}
QString Recordset::fieldName(int index) const {
  return state().columns().at(size_t(index)).name;
}
QString Recordset::name() const {
  return state().name;
}

Value Recordset::valueAt(int column) {
  RecordsetState& s = state();
  // During an edit the buffer answers, so values just set are seen before the update, and after
  // addNew no current row is needed.
  if (s.mode != EditMode::None) return s.buffer[size_t(column)];
  if (s.isQuery) {
    if (s.pos != Pos::Row) raise(kNoCurrentRecord);
    return s.rows[size_t(s.at)].values[size_t(column)];
  }
  resolve(s);
  if (s.pos != Pos::Row) raise(kNoCurrentRecord);
  ensureLoaded(s);
  return s.values[size_t(column)];
}

void Recordset::setValueAt(int column, const Value& v) {
  RecordsetState& s = state();
  if (s.mode == EditMode::None) raise(kUpdateWithoutEdit);
  const FieldInfo& f = s.columns()[size_t(column)];
  if (f.type == FieldType::Counter) raise(kFieldNotUpdatable, f.name);
  // Converted to the column's form at once, so reading the field back gives what update() will
  // bind.
  s.buffer[size_t(column)] = storedValue(f, v);
  s.dirty[size_t(column)] = true;
}

// ---------------------------------------------------------------- Field

Value Field::value() const {
  return rs_->valueAt(column_);
}
QString Field::name() const {
  return rs_->state().columns()[size_t(column_)].name;
}
FieldType Field::type() const {
  return rs_->state().columns()[size_t(column_)].type;
}
int Field::size() const {
  const FieldInfo& f = rs_->state().columns()[size_t(column_)];
  // Types other than Text answer 0, whatever size their column records.
  return f.type == FieldType::Text ? f.size : 0;
}
Field& Field::operator=(const Value& v) {
  // Needs edit() or addNew() first and changes the buffer only; the database sees it at update().
  rs_->setValueAt(column_, v);
  return *this;
}

}  // namespace ralvo::db
