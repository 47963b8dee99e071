// SPDX-License-Identifier: MIT
#pragma once
// The database engine layer: plan files and data files are SQLite databases,
// reached the way the old file database engine reached its files.
//
// How the old engine's operations map here:
//   OpenDatabase(path)                  Database db(path)  (never creates a file)
//   db.Close                            db.close() or end of scope
//   OpenRecordset(table)                db.openTable(name): rows in stored (rowid) order
//   OpenRecordset(sql)                  db.openQuery(sql, params): rows read at open;
//                                       "SELECT * FROM t ..." stays updatable
//   rs.Index = "x" / rs.Seek "=", k     rs.setIndex("x"); rs.seek({k}); rs.noMatch()
//   BOF, EOF, RecordCount, Move*        bof(), eof(), recordCount(), moveFirst() ...
//   AddNew, Edit, Update, CancelUpdate  addNew(), edit(), update(), cancelUpdate()
//   Delete                              deleteRow()
//   rs!name / rs("name") = v            rs.field("name").value() / rs.field("name") = v
//   Field.Size                          rs.field("name").size()
//   Bookmark, LastModified              bookmark(), setBookmark(), lastModified()
//   db.Execute sql[, dbFailOnError]     db.execute(sql, params, failOnError)
//   CreateTableDef / CreateField /
//   CreateIndex / Append                db.createTable(), db.addField(), db.createIndex()
//   BeginTrans / CommitTrans / Rollback Transaction tx(db); tx.commit();  (rolled back
//                                       when it ends without commit; nested ones join)
//   deny-write open of the lock table   PlanLock (holder) and checkPlanLock(path)
//   RepairDatabase / CompactDatabase    repairDatabase(path) / compactDatabase(path)
//   FileCopy of a database              backupDatabase(source, target)
//   Err.Number / Err.Description        ralvo::Error thrown, ralvo::currentError() set
//
// Values are always bound as parameters, and a NaN or infinity is refused (6);
// names of tables, fields and indexes are quoted as identifiers, and of index
// collations only SQLite's own are taken (3049 otherwise). Declared column
// types and index names follow SCHEMA.md beside this header. One thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempFile.h"
#include "platform/db/DbError.h"
#include "platform/db/Fields.h"
#include "platform/db/PlanLock.h"
#include "platform/db/Registry.h"
#include "platform/db/StatementHooks.h"
#include "platform/db/Value.h"

namespace ralvo::db {

class Connection;
class Stmt;
class Recordset;
struct TableInfo;
struct IndexInfo;
struct RecordsetState;

using Params = std::vector<Value>;

struct FieldDef {
  QString name;
  FieldType type = FieldType::Text;
  int size = 0;                 // width of a Text column
  bool allowZeroLength = true;  // false: '' is refused (3315)
  bool required = false;        // NOT NULL (3314 when left Null)
  Value defaultValue;           // Null: no default

  static FieldDef text(const QString& name, int size) {
    FieldDef f;
    f.name = name;
    f.size = size;
    return f;
  }
  static FieldDef of(const QString& name, FieldType type) {
    FieldDef f;
    f.name = name;
    f.type = type;
    return f;
  }
};

struct IndexDef {
  QString name;  // the name callers use; stored as "<TABLE>$<name>" ("$P" appended when primary)
  QStringList fields;
  bool primary = false;  // implies unique
  bool unique = false;
};

struct TableDef {
  QString name;
  std::vector<FieldDef> fields;
};

class Database {
 public:
  // Opens an existing database file: 3024 when missing, 3051 for a folder or a
  // file that cannot be opened, 3343 when it is no database. A second open of
  // the same file in this process shares the first one's connection.
  explicit Database(const QString& path);
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  void close();
  bool isOpen() const { return conn_ != nullptr; }
  QString path() const;

  Recordset openTable(const QString& table);
  Recordset openQuery(const QString& sql, const Params& params = {});
  // Runs one statement; "DELETE * FROM x" is accepted. With failOnError false,
  // a statement that fails on the rows (a constraint) is skipped quietly;
  // an unknown table or bad SQL is still an error. Returns the rows changed.
  int execute(const QString& sql, const Params& params = {}, bool failOnError = true);

  // Adds rows to the table: each row holds the named columns' values in
  // their order, each stored as an assignment to the field would store it
  // (the other columns take their defaults), a set of rows a statement.
  // Counters come in the rows' order; the last one given is returned (0 for
  // no rows). A set that fails leaves none of its rows, nor any later set,
  // and raises as Recordset::update does: 3078 no such table, 3265 no such
  // column, 3164 a counter named.
  std::int64_t insertRows(const QString& table, const QStringList& columns,
                          const std::vector<std::vector<Value>>& rows);
  // The rows insertRows writes in one statement for so many columns: a
  // caller that makes its rows as it goes may hold no more than a set.
  static std::size_t rowsPerSet(std::size_t columns);

  bool tableExists(const QString& table);
  bool fieldExists(const QString& table, const QString& field);
  bool indexExists(const QString& table, const QString& index);
  QStringList tableNames();
  std::vector<FieldInfo> fields(const QString& table);  // 3078 for an unknown table

  void createTable(const TableDef& def);                     // 3010 when it exists
  void addField(const QString& table, const FieldDef& def);  // 3191 when it exists
  // Makes a sized text column hold `size` characters: one narrower gains the
  // width, its rows, order, keys and indexes kept; a wider one or a memo is
  // left as it is. 3265 for a field the table lacks.
  void widenText(const QString& table, const QString& field, int size);
  void createIndex(const QString& table, const IndexDef& def);  // 3284 when it exists

  // Whether the open transaction has written: its end would store something.
  bool writing() const;
  // Whether this handle shares its connection with another handle.
  bool sameConnection(const Database& other) const { return conn_ && conn_ == other.conn_; }

 private:
  friend class Transaction;
  friend class Recordset;
  friend class RowWriter;
  friend QStringList repairDatabase(const QString& path);
  friend void compactDatabase(const QString& path);
  friend QStringList rebuildDatabase(const QString& path,
                                     const std::function<bool(const QString& fresh)>& takes);
  Connection* conn_ = nullptr;
};

// One field of the current row: read it, convert it, or assign to it while
// the recordset is in AddNew or Edit mode.
class Field {
 public:
  Value value() const;
  QString name() const;
  FieldType type() const;
  int size() const;  // declared width of a text column, 0 otherwise
  bool isNull() const { return value().isNull(); }
  QString toText() const { return value().toText(); }
  std::int16_t toInt16() const { return value().toInt16(); }
  std::int32_t toInt32() const { return value().toInt32(); }
  std::uint8_t toByte() const { return value().toByte(); }
  float toFloat() const { return value().toFloat(); }
  double toDouble() const { return value().toDouble(); }
  bool toBool() const { return value().toBool(); }
  Field& operator=(const Value& v);
  Field& operator=(const Field& other) { return *this = other.value(); }

 private:
  friend class Recordset;
  Field(Recordset* rs, int column) : rs_(rs), column_(column) {}
  Recordset* rs_;
  int column_;
};

class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();
  void close();

  bool bof();
  bool eof();
  int recordCount();
  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();

  // Table recordsets: the current index by its name (3800 when the table has
  // none of that name); iteration then follows the index. seek() finds the
  // first row in index order whose leading key fields equal the values.
  void setIndex(const QString& name);
  QString index() const;
  void seek(const Params& key);
  // As seek, reading only the named fields: a read-only recordset on the
  // row found (noMatch() when none) that holds those of them the table has;
  // this one stays where it was. For the many reads that want a few fields
  // of a wide row.
  Recordset seekFields(const Params& key, const QStringList& names);
  bool noMatch() const;

  void addNew();
  void edit();
  void update();
  void cancelUpdate();
  void deleteRow();
  EditMode editMode() const;

  // Ends an addNew() without writing the row: the fields assigned since,
  // in the table's order, and their values as update() would store them.
  // For callers that gather rows and store them in sets (insertRows).
  void takeNewRow(QStringList& fields, std::vector<Value>& values);

  // The counter value the last update of an added row got (0 before any).
  std::int64_t lastCounter() const;
  std::int64_t bookmark();
  void setBookmark(std::int64_t bookmark);
  std::int64_t lastModified() const;

  // The values of one column over every row, in the order iteration meets
  // them, read in one pass; the position stays. 3265 for no such field.
  std::vector<Value> columnValues(const QString& name);
  // The named fields of every row, in the order iteration meets them, read
  // in one pass and handed to row() a row at a time (in the order named);
  // the position stays. 3265 for a name the recordset lacks. row() may take
  // (move from) the values it is handed: each row's are read afresh.
  void forEachRow(const QStringList& names, const std::function<void(std::vector<Value>&)>& row);
  // The fields of the current index, in its order; empty without one.
  QStringList indexFields() const;

  Field field(const QString& name);  // 3265 when the recordset has no such field
  Field field(QLatin1String name);   // the same for a name held as Latin-1 text
  Field field(int index);
  bool hasField(const QString& name) const;
  bool hasField(QLatin1String name) const;
  int fieldCount() const;
  QString fieldName(int index) const;
  QString name() const;  // the table, or the SQL text

 private:
  friend class Database;
  friend class Field;
  explicit Recordset(std::unique_ptr<RecordsetState> state);
  RecordsetState& state() const;
  Value valueAt(int column);
  void setValueAt(int column, const Value& v);
  std::unique_ptr<RecordsetState> d_;
};

// Writes rows of one table a statement a row, the named columns looked up
// once, each value stored as an assignment to the field stores it: insert()
// leaves the row as addNew() and update() leave it, update() as edit() and
// update(). Unlike insertRows, the file comes out page for page as those
// writes of one row leave it (a statement of a set moves a counter's
// sequence once for the set, so its page differs). Each row counts one
// write; errors as insertRows, and 3167 for an update of no row. The
// database must outlive the writer.
class RowWriter {
 public:
  RowWriter(Database& db, const QString& table, const QStringList& columns);
  // Adds a row of the columns' values in their order; its rowid.
  std::int64_t insert(const std::vector<Value>& values);
  // Sets the columns of the row of that rowid to the values.
  void update(std::int64_t rowid, const std::vector<Value>& values);
  const QStringList& columns() const { return columns_; }

 private:
  void bind(Stmt& st, const std::vector<Value>& values) const;

  Database& db_;
  std::shared_ptr<TableInfo> table_;
  QStringList columns_;
  std::vector<int> at_;  // each column's place in the table
  std::string insertSql_, updateSql_;
};

// A transaction over every write of the handle's file: the outermost one
// begins, nested ones become savepoints. Ending without commit() rolls back
// what was written since it began. A Read transaction takes no write lock
// when it begins: it lets a caller hold the file steady over many operations,
// which join it as savepoints instead of locking the file each time.
class Transaction {
 public:
  enum class Mode { Write, Read };
  explicit Transaction(Database& db, Mode mode = Mode::Write);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  void rollback();

 private:
  Connection* conn_;
  int depth_;
  bool done_ = false;
};

// Whether the file's first bytes are SQLite's header: false when it is no
// file (a pipe or a device is not waited on) or cannot be read.
bool beginsAsDatabase(const QString& path);
// Integrity check of a file; the problems found (empty when sound).
QStringList repairDatabase(const QString& path);
// The same check on a read-only connection of its own, outside the shared
// ones, so that another thread may run it beside this one's reads: the
// problems found, damage that stops the check as one; none when the file
// cannot be read or checked for another reason.
std::optional<QStringList> integrityProblemsApart(const QString& path);
// A query of one text column on a read-only connection of its own, as the
// check above, that never waits on a lock: each row's text (NULLs left
// out); none when the file is no database, is busy or cannot be read.
std::optional<QStringList> textColumnApart(const QString& path, const char* sql);
// A consistent copy of a database file that may be open (here or in another
// process), through SQLite's backup API: the pages go to a new file beside
// the target, which is renamed over the target only when complete. Refused
// while the target is an open plan (3045 here, 3262 in another process) or
// the source itself; 3024 missing source, 3343 no database, 3026 disk full.
// A backup lands at its own name: a link, pipe or device there is replaced
// (a folder refused); a restore of a plan the user may keep elsewhere
// (Links::Follow) is written where a link there ends.
void backupDatabase(const QString& source, const QString& target,
                    files::Links landing = files::Links::Name);
// The same copy at the first of the names nameAt(1), nameAt(2) … (up to
// `tries`, all in one folder) that nothing has, renamed there in one step
// with that look: nothing that stands at a name, a link or a folder among
// them, is replaced or written through. The name it landed at; empty, with
// nothing copied, when none was free.
QString backupDatabaseToFreeName(const QString& source, const std::function<QString(int)>& nameAt,
                                 int tries);
// Renames `fresh` over `target` (same folder), the last step of every copy,
// restore or rewrite of a file. The replaced file's journal, write-ahead log
// and shared-memory file go in the same step, taken under the old file's own
// lock, so the new file is never opened with the old file's journal. 3212
// while another connection writes the old file; 3043 when the rename fails.
// A target that is a link stays one: the file it ends at is replaced; with
// Links::Name the link itself is, and `fresh` lies beside that name.
void replaceFile(const QString& fresh, const QString& target,
                 files::Links landing = files::Links::Follow);
// Renames `fresh` to `target` (same folder) only while nothing has that name,
// in one step with the check; no when something has it, and that stays as
// it was. A journal left at the free name by an earlier file goes first, so
// the next open never applies it to the new file. 3043 or 3026 on failure.
bool renameToFreeName(const QString& fresh, const QString& target);
// Rewrites the file compactly into a new file beside it and renames that over
// the original. Refused (3045) while a handle of this process has it open,
// 3262 while another process does; the plan's open lock is held from that
// check to the rename, so no copy opens the plan meanwhile.
void compactDatabase(const QString& path);
// The repair: the file rewritten as compactDatabase does, every index built
// again from its table in the new file (the compaction copies an index's
// pages as they are, a missing entry with them), and the new file checked
// whole. Only a sound one replaces the file: the problems left, empty when
// the file was replaced; otherwise the file stays as it was. Damage no index
// can mend (a table that cannot be read whole) is among the problems left, or
// fails as the read does (3049). `takes` (when set) looks at the sound new
// file last: a file it refuses is kept from replacing the plan as well.
QStringList rebuildDatabase(const QString& path,
                            const std::function<bool(const QString& fresh)>& takes = {});

}  // namespace ralvo::db
