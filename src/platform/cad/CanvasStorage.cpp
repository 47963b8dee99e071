// SPDX-License-Identifier: MIT
// When the canvas's tables reach their files: the writes on leaving a table
// and at a transaction's end, and a failed write kept, dropped or put back,
// told once a command.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableParts.h"

namespace ralvo::cad {

namespace {

CadCanvas::WriteFailureReporter& reporter() {
  static CadCanvas::WriteFailureReporter r;
  return r;
}

// The failure last told of each table (its number and errno), so that the
// same one is not told at every edit; a write that succeeds forgets it.
std::map<QString, std::pair<int, int>>& toldFailures() {
  static std::map<QString, std::pair<int, int>> told;
  return told;
}

// Tells a failure whose changes are kept, unless it was told already.
void tellKept(const QString& path, const Error& e) {
  const auto* w = dynamic_cast<const WriteError*>(&e);
  const std::pair<int, int> cause{e.number(), w ? w->osError() : 0};
  auto [it, fresh] = toldFailures().emplace(path, cause);
  if (!fresh && it->second == cause) return;
  it->second = cause;
  reporter()(e, path, CadCanvas::Unwritten::Kept);
}

}  // namespace

void CadCanvas::leave(Slot& s) {
  std::shared_ptr<DrawingTable> t = std::move(s.table);
  s = Slot{};
  if (!t) return;
  if (transactionDepth_ > 0 && t->changed()) {
    if (std::none_of(pending_.begin(), pending_.end(), [&](const auto& p) { return p == t; }))
      pending_.push_back(t);
    return;
  }
  settle(t);
}

void CadCanvas::changed(DrawingTable& t) {
  if (transactionDepth_ == 0) return;
  for (const auto& p : pending_)
    if (p.get() == &t) return;
  for (const Slot& s : slots_)
    if (s.table.get() == &t) pending_.push_back(s.table);
}

void CadCanvas::settle(const std::shared_ptr<DrawingTable>& t) {
  if (!t || !t->changed()) return;
  if (transactionDepth_ > 0) {
    changed(*t);
    return;
  }
  // A table that failed and has not changed since waits for the close.
  for (const FailedWrite& f : unwritten_)
    if (f.table == t && f.version == t->version()) return;
  // Another slot may still hold the same table: the write covers it too.
  write(t);
}

void CadCanvas::write(const std::shared_ptr<DrawingTable>& t) {
  const auto kept = std::find_if(unwritten_.begin(), unwritten_.end(),
                                 [&](const FailedWrite& f) { return f.table == t; });
  try {
    t->commit();
  } catch (const ChangedOnDiskError& e) {
    // Its changes would go over another program's records: never kept for
    // a later write, the table is read again as its files hold it now.
    revert(t);
    if (!reporter()) throw;
    reporter()(e, t->path(), Unwritten::Reread);
    return;
  } catch (const Error& e) {
    if (kept != unwritten_.end())
      *kept = {t, t->version(), e};
    else
      unwritten_.push_back({t, t->version(), e});
    if (!reporter()) throw;
    tellKept(t->path(), e);
    return;
  }
  if (kept != unwritten_.end()) unwritten_.erase(kept);
  toldFailures().erase(t->path());
}

void CadCanvas::revert(const std::shared_ptr<DrawingTable>& t) {
  std::erase_if(unwritten_, [&](const FailedWrite& f) { return f.table == t; });
  // Nothing is held now: the next failure is new work's, and told.
  toldFailures().erase(t->path());
  std::erase(viewChanged_, t);
  std::erase(pending_, t);
  std::shared_ptr<DrawingTable> onDisk;
  try {
    onDisk = DrawingTable::open(t->path());
  } catch (const Error&) {
    // The slot is left empty; the next UseTable tells why it cannot open.
  }
  for (Slot& s : slots_) {
    if (s.table != t) continue;
    if (!onDisk) {
      s = Slot{};
      continue;
    }
    s.table = onDisk;
    s.figures.reset();
    if (s.current > onDisk->size()) {
      s.current = onDisk->size() + 1;
      s.eof = true;
    }
  }
}

bool CadCanvas::ReadAgainIfChangedOnDisk() {
  const std::shared_ptr<DrawingTable> t = slot().table;
  viewPutBack_.clear();
  // Changes of its own are the write's to judge, and told there.
  if (!t || t->changed() || std::find(pending_.begin(), pending_.end(), t) != pending_.end() ||
      std::any_of(unwritten_.begin(), unwritten_.end(),
                  [&](const FailedWrite& f) { return f.table == t; }) ||
      !t->changedOnDisk())
    return false;
  // Which layers show is the user's view, not the other program's change:
  // what the user showed or hid since the last write is put back.
  std::vector<std::pair<QString, bool>> view;
  if (t->viewChanged())
    for (const quint32 n : t->startingWith(QStringLiteral("L")))
      if (t->isLiveIn(int(n), QLatin1String("L")))
        view.emplace_back(t->record(int(n))[Field::Descr],
                          !t->record(int(n))[Field::EColor].trimmed().startsWith(u'-'));
  revert(t);
  if (!slot().table) return true;
  for (const auto& [name, shown] : view) {
    const int n = layerRecord(name);
    if (n == 0 || !slot().table->record(n)[Field::EColor].trimmed().startsWith(u'-') == shown)
      continue;
    if (shown)
      ShowLayer(name);
    else
      HideLayer(name);
    viewPutBack_.emplace_back(name, shown);
  }
  return true;
}

void CadCanvas::CreateDrawing(const QString& path, int textWidth) {
  leave(slot());
  std::erase_if(pending_, [&](const auto& p) { return p->path() == path; });
  std::erase_if(unwritten_, [&](const FailedWrite& f) { return f.table->path() == path; });
  auto t = std::make_shared<DrawingTable>(path, textWidth == 20 ? 20 : 40);
  t->commit();
  toldFailures().erase(path);
  slot().table = std::move(t);
  GoFirstRecord();
}

void CadCanvas::CloseCanvas() {
  for (Slot& s : slots_) leave(s);
  // What could not be written is tried once more, then dropped and told;
  // a temporary table whose files were removed meanwhile goes unsaid.
  std::vector<FailedWrite> failed = std::move(unwritten_);
  unwritten_.clear();
  for (const FailedWrite& f : failed) {
    const QString path = f.table->path();
    if (!f.table->changed() || !QFileInfo::exists(tablefile::dbfPathOf(path))) continue;
    try {
      f.table->commit();
      toldFailures().erase(path);
    } catch (const Error& e) {
      if (!reporter()) throw;
      toldFailures().erase(path);
      reporter()(e, path, Unwritten::Dropped);
    }
  }
  // Layers shown or hidden since the last write are kept now.
  std::vector<std::shared_ptr<DrawingTable>> shown = std::move(viewChanged_);
  viewChanged_.clear();
  for (const auto& t : shown) {
    try {
      t->writeView();
    } catch (const Error& e) {
      if (!reporter()) throw;
      tellKept(t->path(), e);
    }
  }
  open_ = false;
  display_.clear();
  Q_EMIT displayChanged();
}

void CadCanvas::tellFailuresAgain() {
  // The user's next step hears of a cause even when an earlier step did:
  // what it changes is not stored either.
  toldFailures().clear();
}

void CadCanvas::setWriteFailureReporter(WriteFailureReporter r) {
  reporter() = std::move(r);
}

bool CadCanvas::CheckWritable(const QString& path) {
  // As a write would find it: a file its owner may not write, unless this
  // process may anyway (root), or a folder where no file can be made.
  int error = 0;
  QString file = tablefile::dbfPathOf(path);
  for (const QString& f : {file, tablefile::ndxPathOf(path)}) {
    const QByteArray native = QFile::encodeName(f);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 && !(st.st_mode & S_IWUSR) &&
        ::access(native.constData(), W_OK) != 0) {
      error = EACCES;
      file = f;
      break;
    }
  }
  if (!error && ::access(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), W_OK) != 0)
    error = errno;
  if (!error) return true;
  const WriteError e(error, file);
  if (!reporter()) throw e;
  tellKept(path, e);
  return false;
}

void CadCanvas::beginTransaction() {
  if (transactionDepth_++ > 0) return;
  // Changes made before the transaction survive its rollback.
  for (const Slot& s : slots_)
    if (s.table) s.table->savepoint();
}

void CadCanvas::endTransaction(bool committed) {
  if (transactionDepth_ == 0) return;
  if (!committed) transactionFailed_ = true;
  if (--transactionDepth_ > 0) return;
  std::vector<std::shared_ptr<DrawingTable>> tables = std::move(pending_);
  pending_.clear();
  const bool failed = transactionFailed_;
  transactionFailed_ = false;
  for (const auto& t : tables)
    if (failed) t->rollback();
  for (Slot& s : slots_)
    if (s.table && s.current > s.table->size()) {
      s.current = s.table->size() + 1;
      s.eof = true;
    }
  if (failed) return;
  // Every table is tried; without a reporter the first failure is thrown.
  std::exception_ptr first;
  for (const auto& t : tables) {
    if (!t->changed()) continue;
    try {
      write(t);
    } catch (const Error&) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

bool CadCanvas::endTransactionStored(bool dropUnwritten) {
  if (transactionDepth_ != 1 || transactionFailed_) {
    const bool failed = transactionFailed_;
    endTransaction(true);
    return transactionDepth_ > 0 || !failed;
  }
  const std::vector<std::shared_ptr<DrawingTable>> tables = pending_;
  // This command's failure is its own, told even when an earlier one was.
  for (const auto& t : tables) toldFailures().erase(t->path());
  // A table whose earlier write failed holds changes of earlier commands:
  // putting it back drops them too, which the user must hear.
  std::vector<std::shared_ptr<DrawingTable>> held;
  for (const FailedWrite& f : unwritten_)
    if (std::find(tables.begin(), tables.end(), f.table) != tables.end()) held.push_back(f.table);
  endTransaction(true);
  bool stored = true;
  for (const auto& t : tables) {
    if (!t->changed()) continue;
    stored = false;
    if (!dropUnwritten) continue;
    const auto failed = std::find_if(unwritten_.begin(), unwritten_.end(),
                                     [&](const FailedWrite& f) { return f.table == t; });
    const Error cause = failed != unwritten_.end() ? failed->cause : Error(0, QString());
    revert(t);
    if (std::find(held.begin(), held.end(), t) == held.end()) continue;
    ++heldDropped_;
    if (reporter()) reporter()(cause, t->path(), Unwritten::Reverted);
  }
  return stored;
}

}  // namespace ralvo::cad
