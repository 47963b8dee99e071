// SPDX-License-Identifier: MIT
#include "platform/db/Connection.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "platform/Files.h"
#include "platform/db/ChangeNotices.h"

namespace ralvo::db {

namespace {

constexpr int kMaxIdle = 8;
constexpr size_t kMaxCachedStatements = 256;

// A file as this process last left it, kept when its connection closes: a
// file opened again that differs from it was changed by another program.
struct LeftStamp {
  off_t size = 0;
  timespec mtime = {};
};

struct Registry {
  std::vector<std::unique_ptr<Connection>> connections;  // least recently used first
  bool keepIdle = true;
  std::map<std::pair<dev_t, ino_t>, LeftStamp> left;
  // Changes by other programs seen in each file (changesByOthers).
  std::map<std::pair<dev_t, ino_t>, std::uint64_t> othersChanges;
};

Registry& registry() {
  static Registry r;
  return r;
}

// SQLite's count of its memory takes a lock on every allocation; nothing
// reads the count.
// Set before the engine starts, so at load.
const int kNoMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

int gWritesSoFar = 0;
int gFailAtWrite = 0;
bool gCountRows = false;  // a set write counts one write a row
std::int64_t gFullScanSteps = 0;
std::int64_t gStatementRuns = 0;

// Changes to the files of the connections, as the kernel reports them, so
// that an unchanged file needs no look at the disk per operation. The
// notification descriptor raises SIGIO as an event is queued, in the system
// call that made the change; the handler counts the events by watch. A
// change by another process is thus counted before this process can learn of
// it any other way, and a change made in this thread before the call that
// made it returns.
constexpr unsigned kWatchSlots = 64;  // watches share a slot: a count can only err high
std::atomic<unsigned> gChanges[kWatchSlots];
int gNotify = -1;
bool gForked = false;  // a child's events go to its parent: it looks at the disk
// Another library took SIGIO after us: changes are no longer counted, for good.
bool gSignalTaken = false;
bool gNoticesOff = false;  // by a test
static_assert(std::atomic<unsigned>::is_always_lock_free);

void countChanges(int) {
  const int saved = errno;
  alignas(inotify_event) char buf[4096];
  ssize_t n;
  while ((n = ::read(gNotify, buf, sizeof buf)) > 0) {
    for (const char* p = buf; p < buf + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->mask & IN_Q_OVERFLOW) {
        for (auto& c : gChanges) c.fetch_add(1, std::memory_order_relaxed);
      } else {
        gChanges[unsigned(e->wd) % kWatchSlots].fetch_add(1, std::memory_order_relaxed);
      }
      p += sizeof(inotify_event) + e->len;
    }
  }
  errno = saved;
}

// Whether changes are counted; set up at the first use. Without a free SIGIO
// (someone else handles it) or a notification descriptor every operation
// looks at the disk, as in a forked child.
bool watching() {
  static const bool on = [] {
    struct sigaction old {};
    if (::sigaction(SIGIO, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
        (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN))
      return false;
    gNotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (gNotify < 0) return false;
    struct sigaction sa {};
    sa.sa_handler = countChanges;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    if (::sigaction(SIGIO, &sa, nullptr) != 0 || ::fcntl(gNotify, F_SETOWN, ::getpid()) != 0 ||
        ::fcntl(gNotify, F_SETFL, O_ASYNC | O_NONBLOCK) != 0) {
      ::close(gNotify);
      gNotify = -1;
      return false;
    }
    ::pthread_atfork(nullptr, nullptr, [] { gForked = true; });
    return true;
  }();
  return on && !gForked && !gSignalTaken && !gNoticesOff;
}

// Whether SIGIO still reaches countChanges; when another library has taken
// it since, changes go uncounted from then on and every operation looks at
// the disk.
void checkSignalStillOurs() {
  if (!watching()) return;
  struct sigaction now {};
  if (::sigaction(SIGIO, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
      now.sa_handler != countChanges)
    gSignalTaken = true;
}

// Whether the kernel sees every change to a file on this file system: a
// network or user-space one hears nothing of another machine's writes.
bool localFileSystem(const QByteArray& native) {
  struct statfs fs {};
  if (::statfs(native.constData(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
    case 0xCA451A4E:  // bcachefs
    case 0x794C7630:  // overlay
    case 0x4D44:      // vfat
    case 0x2011BAB0:  // exfat
    case 0x7366746E:  // ntfs3
      return true;
    default:
      return false;
  }
}

// The watch of the file at that path (the same for every name of one file),
// or -1 when none can be set or trusted.
int watchFile(const QByteArray& native) {
  if (!watching() || !localFileSystem(native)) return -1;
  return ::inotify_add_watch(gNotify, native.constData(),
                             IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF);
}

unsigned changesOf(int wd) {
  return wd < 0 ? 0 : gChanges[unsigned(wd) % kWatchSlots].load(std::memory_order_acquire);
}

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The quoted name after a prefix of an SQLite message ("no such table: x").
QString nameAfter(const QString& msg, const QString& prefix) {
  const int at = int(msg.indexOf(prefix));
  if (at < 0) return QString();
  QString s = msg.mid(at + prefix.size()).trimmed();
  if (s.startsWith(QLatin1Char('"')) || s.startsWith(QLatin1Char('\''))) s = s.mid(1);
  const int end = int(s.indexOf(QRegularExpression(QStringLiteral("[\"' ]"))));
  if (end >= 0) s = s.left(end);
  const int dot = int(s.lastIndexOf(QLatin1Char('.')));
  return dot >= 0 ? s.mid(dot + 1) : s;
}

Value parseDefault(const QString& sql, FieldType type) {
  QString t = sql.trimmed();
  while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2);
  if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return Value();
  if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
    QString s = t.mid(1, t.size() - 2);
    s.replace(QLatin1String("''"), QLatin1String("'"));
    return Value(s);
  }
  if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return Value(-1);
  if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return Value(0);
  double d;
  if (!parseNumber(t, &d)) return Value();
  if (type == FieldType::Single || type == FieldType::Double || type == FieldType::Variant ||
      d != double(static_cast<long long>(d)))
    return Value(d);
  return Value(static_cast<long long>(d));
}

// The collation names of an index go into ORDER BY and seek texts, and a file
// may carry any name there: only SQLite's own are taken, spelled by us.
QByteArray builtinCollation(const QString& name) {
  for (const char* c : {"BINARY", "NOCASE", "RTRIM"})
    if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return QByteArray(c);
  return QByteArray();
}

[[noreturn]] void raiseForeignCollation(const QString& table, const QString& index,
                                        const QString& collation) {
  constexpr int kShown = 40;  // the name comes from the file: no page of it in a message
  const QString shown =
      collation.size() > kShown ? collation.left(kShown) + QStringLiteral("...") : collation;
  raiseText(kCorrupt, QStringLiteral("Taulun %1 indeksi %2 käyttää lajittelujärjestystä "
                                     "\"%3\", jota ohjelma ei tunne. Tiedosto on vioittunut "
                                     "tai tehty toisella ohjelmalla.")
                          .arg(table.left(kShown), index.left(kShown), shown));
}

}  // namespace

// ---------------------------------------------------------------- helpers

bool beginsAsDatabase(const QByteArray& nativePath) {
  const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char header[16] = {};
  const ssize_t got = ::read(fd, header, sizeof header);
  ::close(fd);
  return got == 16 && std::memcmp(header, "SQLite format 3", 16) == 0;
}

void configureConnection(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_busy_timeout(db, 2000);
}

QByteArray quoteIdentifier(const QString& name) {
  QByteArray n = name.toUtf8();
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

FieldType fieldTypeOf(const QString& declared, int* size) {
  QString t = declared.trimmed().toUpper();
  *size = 0;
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
  return FieldType::Variant;
}

Value readColumn(sqlite3_stmt* s, int col, FieldType type, TextAbove* above) {
  const int storage = sqlite3_column_type(s, col);
  if (storage == SQLITE_NULL) return Value();
  if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    const int bytes = sqlite3_column_bytes(s, col);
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
  return storage == SQLITE_INTEGER ? Value(static_cast<long long>(sqlite3_column_int64(s, col)))
                                   : Value(sqlite3_column_double(s, col));
}

Value storedValue(const FieldInfo& f, const Value& v) {
  if (v.isNull()) return v;
  switch (f.type) {
    case FieldType::Text: {
      QString s = v.toText();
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

namespace {

// Names as code units: a QString's UTF-16, a Latin-1 text's bytes.
inline const char16_t* units(const QString& s) {
  return reinterpret_cast<const char16_t*>(s.utf16());
}
inline const char* units(QLatin1String s) {
  return s.data();
}

inline char16_t unit(char c) {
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
    if (c >= 0x80) return std::nullopt;
    h = (h ^ asciiLower(c)) * 16777619u;
  }
  return h;
}

template <class Name>
int findIn(const FieldList& l, const Name& name) {
  if (l.slots.empty()) return -2;
  const auto* p = units(name);
  const qsizetype n = name.size();
  const std::optional<std::uint32_t> h = foldedHash(p, n);
  if (!h) return -2;
  const size_t mask = l.slots.size() - 1;
  for (size_t i = *h & mask;; i = (i + 1) & mask) {
    const int slot = l.slots[i];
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

void FieldList::buildIndex() {
  next.resize(fields.size());
  for (size_t i = 0; i < next.size(); ++i) next[i] = int((i + 1) % next.size());
  slots.clear();
  size_t n = 8;
  while (n < fields.size() * 2) n *= 2;
  std::vector<int> table(n, 0);
  for (size_t f = 0; f < fields.size(); ++f) {
    const std::optional<std::uint32_t> h = foldedHash(units(fields[f].name), fields[f].name.size());
    if (!h) return;
    size_t i = *h & (n - 1);
    for (; table[i] != 0; i = (i + 1) & (n - 1)) {
      const QString& other = fields[size_t(table[i] - 1)].name;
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

const IndexInfo* TableInfo::index(const QString& name) const {
  for (const auto& ix : indexes)
    if (ix->name.compare(name, Qt::CaseInsensitive) == 0) return ix.get();
  return nullptr;
}

// ---------------------------------------------------------------- statements

Stmt::~Stmt() {
  if (!s_) return;
  gFullScanSteps += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  gStatementRuns += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_RUN, 1);
  sqlite3_reset(s_);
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
      rc = sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      break;
    }
    case Type::Date: {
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

// ---------------------------------------------------------------- connection

namespace {

// The file's stat; 3024 when it is missing, 3051 when it is no plain file.
struct stat statOfFile(const QString& path, const QByteArray& native) {
  struct stat st;
  if (path.isEmpty() || ::stat(native.constData(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR || path.isEmpty()) raise(kFileNotFound, path);
    raise(kCannotOpen, path);
  }
  if (!S_ISREG(st.st_mode)) raise(kCannotOpen, path);
  return st;
}

}  // namespace

Connection* Connection::acquire(const QString& path) {
  Registry& r = registry();
  // Inside an open transaction the file is the one it began on: joining it
  // needs no second look at the disk.
  for (const auto& c : r.connections)
    if (c->txDepth > 0 && c->path_ == path) {
      ++c->users_;
      return c.get();
    }
  // Nothing has touched the file since it was last looked at: no second look,
  // while the count still hears of changes (a reading copy too must notice
  // that another library took SIGIO).
  checkSignalStillOurs();
  if (watching())
    for (auto it = r.connections.rbegin(); it != r.connections.rend(); ++it) {
      Connection* c = it->get();
      if (c->watch_ < 0 || c->path_ != path || c->seen_ != changesOf(c->watch_)) continue;
      if (c->users_ == 0)
        c->takeFromIdle();
      else
        ++c->users_;
      return c;
    }
  const QByteArray native = QFile::encodeName(path);
  // Watched before it is looked at, so that no change after the look is missed.
  const int watch = path.isEmpty() ? -1 : watchFile(native);
  const unsigned seen = changesOf(watch);
  const struct stat st = statOfFile(path, native);

  for (auto it = r.connections.begin(); it != r.connections.end(); ++it) {
    Connection* c = it->get();
    if (c->dev_ != st.st_dev || c->ino_ != st.st_ino) continue;
    if (c->users_ > 0) {
      ++c->users_;
      return c;
    }
    // A change counted since the file was last looked at is another's,
    // whatever the clock of the file system says.
    const bool counted = c->watch_ >= 0 && c->seen_ != changesOf(c->watch_);
    if (!counted && c->idleSize_ == st.st_size && sameTime(c->idleMtime_, st.st_mtim)) {
      c->path_ = path;
      c->watch_ = watch;
      c->seen_ = seen;
      c->takeFromIdle();
      return c;
    }
    // Changed or replaced behind our back: start afresh.
    ++r.othersChanges[{c->dev_, c->ino_}];
    r.left.erase({c->dev_, c->ino_});
    r.connections.erase(it);
    break;
  }

  std::unique_ptr<Connection> c = openFile(path, native, st);
  c->watch_ = watch;
  c->seen_ = seen;
  Connection* raw = c.get();
  r.connections.push_back(std::move(c));
  return raw;
}

std::unique_ptr<Connection> Connection::openFile(const QString& path, const QByteArray& native,
                                                 const struct stat& st) {
  // Only a file that begins as a database is opened, so no other file is ever
  // turned into one.
  if (::access(native.constData(), R_OK) != 0) raise(kCannotOpen, path);
  if (!beginsAsDatabase(native)) raise(kNotADatabase, path);

  std::unique_ptr<Connection> c(new Connection);
  c->path_ = path;
  c->dev_ = st.st_dev;
  c->ino_ = st.st_ino;
  // The stamp of the file as it was before the open: a change another copy
  // makes during this first operation differs from it and is seen next time.
  c->idleMtime_ = st.st_mtim;
  c->idleSize_ = st.st_size;
  c->stampKnown_ = true;
  Registry& r = registry();
  if (const auto left = r.left.find({st.st_dev, st.st_ino}); left != r.left.end()) {
    if (left->second.size != st.st_size || !sameTime(left->second.mtime, st.st_mtim))
      ++r.othersChanges[{st.st_dev, st.st_ino}];
    r.left.erase(left);
  }
  const int rc = sqlite3_open_v2(native.constData(), &c->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (!c->db_) raise(kCannotOpen, path);
    c->raiseSqlite(rc);
  }
  configureConnection(c->db_);
  const auto wrote = [](void* self) {
    static_cast<Connection*>(self)->wrote_ = true;
    return 0;
  };
  sqlite3_commit_hook(c->db_, wrote, c.get());
  sqlite3_rollback_hook(
      c->db_, [](void* self) { static_cast<Connection*>(self)->wrote_ = true; }, c.get());
  c->exec("SELECT count(*) FROM sqlite_schema");
  // A file that comes in write-ahead mode is turned into one plain file; a
  // read-only file stays as it is.
  sqlite3_exec(c->db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  c->noteOthersCommits();
  c->users_ = 1;
  return c;
}

void Connection::releaseUser() {
  if (--users_ > 0) return;
  Registry& r = registry();
  // Only reads since the file was last looked at: it is as it was then, and
  // the next acquire looks at it anyway.
  const bool unchanged = stampKnown_ && !wrote_;
  if (!unchanged) checkSignalStillOurs();
  // This thread's own writes are counted by now; a change after the look
  // below is counted after it.
  const unsigned seen = changesOf(watch_);
  struct stat st;
  const bool keep = r.keepIdle && txDepth == 0 &&
                    (unchanged || (::stat(QFile::encodeName(path_).constData(), &st) == 0 &&
                                   st.st_dev == dev_ && st.st_ino == ino_));
  auto& v = r.connections;
  auto self = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == this; });
  if (!keep) {
    leaveStamp();
    v.erase(self);  // deletes this
    return;
  }
  if (!unchanged) {
    idleMtime_ = st.st_mtim;
    idleSize_ = st.st_size;
    stampKnown_ = true;
    wrote_ = false;
    seen_ = seen;
    // The stamp and count taken as our own may hold another copy's change
    // made after our write: a schema changed meanwhile is read again.
    forgetTablesIfSchemaChanged();
  }
  std::rotate(self, self + 1, v.end());  // most recently used last
  int idle = int(std::count_if(v.begin(), v.end(), [](const auto& c) { return c->users_ == 0; }));
  for (auto it = v.begin(); idle > kMaxIdle && it != v.end();) {
    if ((*it)->users_ == 0) {
      (*it)->leaveStamp();
      it = v.erase(it);
      --idle;
    } else {
      ++it;
    }
  }
}

void Connection::leaveStamp() const {
  Registry& r = registry();
  // Only a stamp of the file as this process left it: after a write of its
  // own not yet looked at, the next open cannot tell whose the change is.
  if (stampKnown_ && !wrote_)
    r.left[{dev_, ino_}] = LeftStamp{idleSize_, idleMtime_};
  else
    r.left.erase({dev_, ino_});
}

void Connection::noteOthersCommits() noexcept {
  if (txDepth > 0) return;
  // Past the statement cache, as fileSchemaVersion. The count changes only
  // with another connection's commit or a file rewritten under this one,
  // never with this connection's own writes.
  if (!dataVersionStmt_ &&
      sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &dataVersionStmt_, nullptr) != SQLITE_OK)
    return;
  const std::int64_t v =
      sqlite3_step(dataVersionStmt_) == SQLITE_ROW ? sqlite3_column_int64(dataVersionStmt_, 0) : -1;
  sqlite3_reset(dataVersionStmt_);
  if (v < 0) return;
  if (dataVersion_ >= 0 && v != dataVersion_) ++registry().othersChanges[{dev_, ino_}];
  dataVersion_ = v;
}

void Connection::takeFromIdle() {
  users_ = 1;
  stampKnown_ = true;
  wrote_ = false;
  auto& v = registry().connections;
  auto self = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == this; });
  std::rotate(self, self + 1, v.end());  // most recently used last
}

Connection::~Connection() {
  close();
}

void Connection::close() {
  for (auto& [sql, s] : stmts_) sqlite3_finalize(s);
  stmts_.clear();
  sqlite3_finalize(schemaVersionStmt_);
  schemaVersionStmt_ = nullptr;
  sqlite3_finalize(dataVersionStmt_);
  dataVersionStmt_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Stmt Connection::prepare(const std::string& sql) {
  auto it = stmts_.find(sql);
  if (it != stmts_.end() && !sqlite3_stmt_busy(it->second)) return Stmt(this, it->second);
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
  sqlite3_free(err);
  if (rc != SQLITE_OK) raiseSqlite(rc);
}

void Connection::run(const std::string& sql) {
  Stmt s = prepare(sql);
  while (s.step()) {
  }
}

void Connection::countWrite() {
  for (; savepointsFrom < txDepth; ++savepointsFrom)
    run("SAVEPOINT ralvo_" + std::to_string(savepointsFrom));
  ++gWritesSoFar;
  if (gFailAtWrite > 0 && gWritesSoFar == gFailAtWrite) {
    gFailAtWrite = 0;
    raise(kDiskError);
  }
}

void Connection::countWrite(std::size_t rows) {
  if (gCountRows && rows > 1) {
    // The rows before the last; a failure due among them falls on this set.
    const int before = gWritesSoFar;
    gWritesSoFar += int(rows) - 1;
    if (gFailAtWrite > before && gFailAtWrite <= gWritesSoFar) gWritesSoFar = gFailAtWrite - 1;
  }
  countWrite();
}

void Connection::schemaChanged() {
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
  sqlite3_reset(schemaVersionStmt_);
  return v;
}

void Connection::forgetTablesIfSchemaChanged() {
  if (!tables_.isEmpty() && fileSchemaVersion() != schemaVersion_) tables_.clear();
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
    if (!s.step()) return nullptr;
    stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  }
  auto t = std::make_shared<TableInfo>();
  t->name = stored;
  t->quoted = quoteIdentifier(stored);
  loadTable(*t);
  tables_.insert(key, t);
  return t;
}

void Connection::loadTable(TableInfo& t) {
  {
    Stmt s = prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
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
      if (sqlite3_column_int(s.get(), 4) > 0) {
        ++pkCount;
        if (declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
          pkColumn = int(t.columns.size());
      }
      c.quoted = quoteIdentifier(c.info.name);
      t.columns.push_back(std::move(c));
    }
    if (pkCount == 1 && pkColumn >= 0) t.columns[size_t(pkColumn)].info.type = FieldType::Counter;
  }
  auto fields = std::make_shared<FieldList>();
  for (const auto& c : t.columns) fields->fields.push_back(c.info);
  fields->buildIndex();
  t.fieldList = std::move(fields);
  std::string cols;
  for (const auto& c : t.columns) cols += ", " + c.quoted.toStdString();
  t.selectColumns = "SELECT rowid" + cols + " FROM " + t.quoted.toStdString();
  t.selectByRowid = t.selectColumns + " WHERE rowid=?1";

  std::vector<std::pair<QString, bool>> list;
  {
    Stmt s = prepare("SELECT name, \"unique\" FROM pragma_index_list(?1)");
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
    if (physical.startsWith(prefix, Qt::CaseInsensitive)) {
      ix->name = physical.mid(prefix.size());
      if (ix->name.endsWith(QLatin1String("$P"))) {
        ix->name.chop(2);
        ix->primary = true;
      }
    }
    Stmt s = prepare(
        "SELECT cid, coll, \"desc\" FROM pragma_index_xinfo(?1) WHERE key=1 ORDER BY seqno");
    s.bind(1, Value(physical));
    bool usable = true;
    QByteArray order;
    while (s.step()) {
      const int cid = sqlite3_column_int(s.get(), 0);
      if (cid < 0 || cid >= int(t.columns.size())) {
        usable = false;
        continue;
      }
      const QString coll =
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
      const QByteArray collation = builtinCollation(coll);
      if (collation.isEmpty()) raiseForeignCollation(t.name, physical, coll);
      ix->columns.push_back(cid);
      ix->collations.push_back(collation);
      order += t.columns[size_t(cid)].quoted + " COLLATE " + collation +
               (sqlite3_column_int(s.get(), 2) ? " DESC, " : ", ");
    }
    if (!usable || ix->columns.empty()) continue;
    ix->orderBy = order + "rowid";
    t.indexes.push_back(std::move(ix));
  }
}

void Connection::raiseSqlite(int rc, const QString& context) {
  const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        raise(kDuplicateKey);
      if (rc == SQLITE_CONSTRAINT_NOTNULL) raise(kRequiredNull, nameAfter(msg, "failed: "));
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

// ---------------------------------------------------------------- registry API

void setKeepIdleConnections(bool keep) {
  registry().keepIdle = keep;
  if (!keep) closeIdleConnections();
}

void closeIdleConnections() {
  auto& v = registry().connections;
  for (auto it = v.begin(); it != v.end();) {
    if ((*it)->users_ == 0) {
      (*it)->leaveStamp();
      it = v.erase(it);
    } else {
      ++it;
    }
  }
}

std::uint64_t changesByOthers(const QString& path) {
  Connection* c = Connection::acquire(path);
  c->noteOthersCommits();
  const std::uint64_t n = registry().othersChanges[{c->dev(), c->ino()}];
  c->releaseUser();
  return n;
}

int openConnectionCount() {
  return int(registry().connections.size());
}

namespace testing {
void failAtWrite(int n) {
  gFailAtWrite = n;
  gWritesSoFar = 0;
  gCountRows = false;
}
void failAtRowWrite(int n) {
  failAtWrite(n);
  gCountRows = true;
}
std::int64_t fullScanSteps() {
  return gFullScanSteps;
}
std::int64_t statementRuns() {
  return gStatementRuns;
}
void takeAsOwn(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return;
  registry().left[{st.st_dev, st.st_ino}] = LeftStamp{st.st_size, st.st_mtim};
}
void setChangeNotices(bool on) {
  gNoticesOff = !on;
  if (on) gSignalTaken = false;
}
}  // namespace testing

}  // namespace ralvo::db
