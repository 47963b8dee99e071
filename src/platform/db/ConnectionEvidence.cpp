// SPDX-License-Identifier: MIT
// The evidence each connection keeps of its file for db::judge's verdict on
// another program's change: when it is taken, kept, left, moved and dropped.
#include "platform/db/ConnectionEvidence.h"

#include <unistd.h>

#include <QFile>
#include <map>

#include "platform/GuardedRead.h"
#include "platform/db/ChangeNotices.h"

namespace ralvo::db {

namespace {

// What the process keeps of its files between their connections.
struct Book {
  // The file as this process last left it, kept when its connection closed:
  // a file opened again that differs from it was changed by another program.
  std::map<FileId, FileSeen> left;
  // Changes by other programs seen in each file (changesByOthers).
  std::map<FileId, std::uint64_t> othersChanges;
  // The file each path named when it was last looked at.
  std::map<QString, FileId> named;
};

Book& book() {
  static Book b;
  return b;
}

// The write-ahead log beside the file as it is now, read through a
// descriptor of its own: it holds frames only when it is a non-empty regular
// file (another program's pipe there is not waited on).
class LogNow {
 public:
  explicit LogNow(const QByteArray& name) {
    if (name.isEmpty()) return;
    files::FileKind kind{};
    fd_ = files::openRegular(QFile::decodeName(name), kind);
    if (fd_ >= 0 && (::fstat(fd_, &st_) != 0 || st_.st_size == 0)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~LogNow() {
    if (fd_ >= 0) ::close(fd_);
  }
  LogNow(const LogNow&) = delete;
  LogNow& operator=(const LogNow&) = delete;

  bool holdsFrames() const { return fd_ >= 0; }
  const struct stat& st() const { return st_; }
  ReadAt reader() const {
    return [fd = fd_](char* into, std::size_t bytes, off_t offset) {
      return ::pread(fd, into, bytes, offset) == ssize_t(bytes);
    };
  }

 private:
  int fd_ = -1;
  struct stat st_ {};
};

// The log's verdict: no frames then and now is the same log.
Verdict judgeLog(const std::optional<FileStamp>& then, const LogNow& now) {
  if (!then && !now.holdsFrames()) return Verdict::Same;
  if (!then || !now.holdsFrames()) return Verdict::Changed;
  ChangeEvidence was;
  was.file = *then;
  Look look;
  look.st = &now.st();
  look.read = now.reader();
  return judge(was, look);
}

// The log's evidence at this look, kept as it was when its bytes are the same.
std::optional<FileStamp> logStampNow(const std::optional<FileStamp>& then, const LogNow& now) {
  if (!now.holdsFrames()) return std::nullopt;
  if (then && then->digest && judgeLog(then, now) == Verdict::Same) {
    FileStamp moved = *then;
    moved.movedTo(now.st());
    return moved;
  }
  return stampOf(now.st(), now.reader(), KernelCount::of(-1));
}

// The look itself: the evidence of the file now. An operation that only read
// (or rolled back) leaves the bytes the last look saw: their header and
// digest are not read again. After writes of the connection's own and no
// other program's counted, `ownWrites` holds where they went: only there is
// the file read and hashed again.
void lookAt(FileSeen& seen, const FileAtLook& now, const KernelCount& before, const LogNow& log,
            const Ranges* ownWrites = nullptr) {
  Look look;
  look.kernel = true;
  look.st = &now.st;
  look.read = now.read;
  if (seen.main.file.digest && judge(seen.main, look) == Verdict::Same)
    seen.main.file.movedTo(now.st);
  else if (ownWrites)
    seen.main.file = stampAfterOwnWrites(seen.main.file, now.st, now.read, before, *ownWrites);
  else
    seen.main.file = stampOf(now.st, now.read, before);
  seen.main.kernel = before;
  seen.log = logStampNow(seen.log, log);
}

}  // namespace

// ---------------------------------------------------------------- taken

void KeptEvidence::takeAtOpen(const FileAtLook& now, const KernelCount& counted) {
  const LogNow log(now.logName);
  lookAt(seen_, now, counted, log);
  othersCounted_ = false;
  Book& b = book();
  const auto left = b.left.find(id_);
  if (left == b.left.end()) return;
  // The stamp of the file as it was before the open: a change another copy
  // makes during this first operation differs from it and is seen next time.
  Look look;
  look.st = &now.st;
  look.header = seen_.main.file.header;
  look.digest = seen_.main.file.digest;
  if (judge(left->second.main, look) != Verdict::Same ||
      judgeLog(left->second.log, log) != Verdict::Same)
    ++b.othersChanges[id_];
  b.left.erase(left);
}

// ---------------------------------------------------------------- kept

bool KeptEvidence::untouchedSinceLook() const {
  // A file in write-ahead mode (its header's format bytes 2) takes another
  // program's commits into its log, whose writes the kernel's count of the
  // file does not hear.
  const std::optional<FileStamp::Header>& header = seen_.main.file.header;
  if (!header || (*header)[18] != 1 || (*header)[19] != 1) return false;
  Look kernelOnly;
  kernelOnly.kernel = true;
  return judge(seen_.main, kernelOnly) == Verdict::Same;
}

bool KeptEvidence::stillAsLeft(const FileAtLook& now, const KernelCount& counted) {
  Look look;
  look.kernel = true;
  look.st = &now.st;
  look.read = now.read;
  const LogNow log(now.logName);
  if (judge(seen_.main, look) == Verdict::Same && judgeLog(seen_.log, log) == Verdict::Same) {
    seen_.main.file.movedTo(now.st);
    seen_.main.kernel = counted;
    if (seen_.log) seen_.log->movedTo(log.st());
    return true;
  }
  // Changed behind our back: the connection starts afresh.
  Book& b = book();
  ++b.othersChanges[id_];
  b.left.erase(id_);
  return false;
}

bool KeptEvidence::takeAgain(const FileAtLook& now, const KernelCount& counted,
                             const std::optional<Ranges>& ownWrites, bool othersSince) {
  const bool own = ownWrites && !othersCounted_;
  // What our own writes alone would have left, against the whole file now.
  std::optional<FileStamp> ownAlone;
  if (own && othersSince && seen_.main.file.digest)
    ownAlone = stampAfterOwnWrites(seen_.main.file, now.st, now.read, counted, *ownWrites);
  lookAt(seen_, now, counted, LogNow(now.logName), own && !othersSince ? &*ownWrites : nullptr);
  stale_ = false;
  othersCounted_ = false;
  if (!ownAlone || !ownAlone->digest || !seen_.main.file.digest ||
      *ownAlone->digest == *seen_.main.file.digest)
    return false;
  ++book().othersChanges[id_];
  return true;
}

bool KeptEvidence::noteDataVersion(std::int64_t now) {
  Look look;
  look.dataVersion = now;
  const bool counted = judge(seen_.main, look) == Verdict::Changed;
  if (counted) {
    ++book().othersChanges[id_];
    stale_ = true;
    othersCounted_ = true;
  }
  seen_.main.dataVersion = now;
  return counted;
}

// ---------------------------------------------------------------- left

void KeptEvidence::leave() const {
  Book& b = book();
  // Only a stamp of the file as this process left it: after a write of its
  // own not yet looked at, the next open cannot tell whose the change is.
  if (!stale_)
    b.left[id_] = seen_;
  else
    b.left.erase(id_);
}

// ---------------------------------------------------------------- moved

void KeptEvidence::notePlacedFile(const QString& path, const FileAtLook& now, FileId id,
                                  const std::function<const KeptEvidence*(FileId)>& live) {
  Book& b = book();
  const auto named = b.named.find(path);
  if (named == b.named.end() || named->second == id) {
    b.named[path] = id;
    return;
  }
  const FileId was = named->second;
  named->second = id;
  const FileSeen* seen = nullptr;
  if (const KeptEvidence* kept = live(was); kept && kept->unchangedSinceLook()) seen = &kept->seen_;
  if (const auto left = b.left.find(was); !seen && left != b.left.end()) seen = &left->second;
  Look look;
  look.st = &now.st;
  look.anotherFile = true;
  look.read = now.read;
  const bool same = seen && judge(seen->main, look) == Verdict::Same &&
                    judgeLog(seen->log, LogNow(now.logName)) == Verdict::Same;
  b.othersChanges[id] = b.othersChanges[was] + (same ? 0 : 1);
}

// ---------------------------------------------------------------- counts

std::uint64_t KeptEvidence::othersChanges(FileId id) {
  return book().othersChanges[id];
}

namespace testing {
void takeAsOwn(const QString& path) {
  files::FileKind kind{};
  const int fd = files::openRegular(path, kind);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    const ReadAt read = [fd](char* into, std::size_t bytes, off_t offset) {
      return ::pread(fd, into, bytes, offset) == ssize_t(bytes);
    };
    FileSeen own;
    own.main.file = stampOf(st, read, KernelCount::of(-1));
    book().left[{st.st_dev, st.st_ino}] = own;
  }
  ::close(fd);
}
}  // namespace testing

}  // namespace ralvo::db
