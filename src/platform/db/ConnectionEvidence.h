// SPDX-License-Identifier: MIT
#pragma once
// Internal: the evidence a connection keeps of its file, from the look at its
// open to the stamp it leaves as it closes, and what the process keeps of
// each file between its connections. Not for use outside platform/db.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/db/ChangeEvidence.h"
#include "platform/db/WriteNotes.h"

namespace ralvo::db {

using FileId = std::pair<dev_t, ino_t>;

// The file at a look: its stat, its bytes read through the connection's own
// descriptor (the file it has open, whatever the path names meanwhile), and
// the name of the write-ahead log SQLite keeps beside it.
struct FileAtLook {
  const struct stat& st;
  ReadAt read;
  QByteArray logName;
};

// What the file held at a look: the file itself, with the kernel's count and
// SQLite's count of others' commits, and its write-ahead log, where another
// program's commit lands first (none: no log, or an empty one).
struct FileSeen {
  ChangeEvidence main;
  std::optional<FileStamp> log;
};

// The evidence of one connection, in the order of its life:
//   taken    at the open, judged against the stamp a closed connection left;
//   kept     while it is open: judged when it is taken from idle, and taken
//            again after an operation of its own wrote or another program's
//            commit was counted;
//   left     as it closes, when the file is as this process last saw it;
//   dropped  when the file changed behind its back (counted as another
//            program's change) or this process can no longer vouch for it.
// Each judgement is db::judge's; a change it finds is counted for
// changesByOthers.
class KeptEvidence {
 public:
  explicit KeptEvidence(FileId id) : id_(id) {}
  FileId id() const { return id_; }

  // -- taken: the file's stat before the open, after the kernel's count
  // `counted`. A file that differs from the stamp left by the last connection
  // to it was changed by another program; the stamp left is used up.
  void takeAtOpen(const FileAtLook& now, const KernelCount& counted);

  // -- kept
  // Nothing has touched the file since the last look, by the kernel's count
  // alone (false when it cannot tell, or the file takes commits into a log).
  bool untouchedSinceLook() const;
  // An idle connection about to be taken for a new operation: whether its
  // file is as it was left, its evidence moved to this look (the kernel's
  // count `counted` taken before it). When not, the change is counted, the
  // stamp left for it dropped, and the connection must go.
  bool stillAsLeft(const FileAtLook& now, const KernelCount& counted);
  // A connection taken from idle begins with the file as it was left.
  void takeFromIdle() { stale_ = false; }
  // A commit or a rollback of this connection's own.
  void noteWrite() { stale_ = true; }
  // Only reads since the last look, and no other program's commit counted:
  // the file is as it was then.
  bool unchangedSinceLook() const { return !stale_; }
  // The kernel's count on the file's watch now, for the next look.
  KernelCount countNow() const { return KernelCount::of(seen_.main.kernel.watch); }
  // The file as it is now is as this process knows it: after its own
  // writes, or after another program's commits it counted. `ownWrites`:
  // where the connection wrote the file since the last look (none: not
  // known), so that with no other program's commit counted meanwhile only
  // those pieces are hashed again. `othersSince`: the file may have been
  // written by another program after the last of them (its times or the
  // kernel's count moved): the whole file is hashed, and pieces they did
  // not touch that differ from the last look are another program's change,
  // counted (true: the connection must go, its pages may be stale).
  bool takeAgain(const FileAtLook& now, const KernelCount& counted,
                 const std::optional<Ranges>& ownWrites, bool othersSince = false);
  // SQLite's count of others' commits seen by the connection now: a move is
  // another program's commit, counted here (true), after which the
  // evidence is to be taken again, lest the same commit count once more
  // when the file is next judged by its bytes.
  bool noteDataVersion(std::int64_t now);

  // -- left: kept for the next open of the same file when the file is as this
  // process last saw it; dropped when a write of its own, or a commit it
  // counted, was never looked at.
  void leave() const;

  // -- moved: the file now at the path, read through `now`, when it is
  // another file than the path named at the last look (a copy renamed over
  // it, a backup put back). The same bytes as the file it replaced are no
  // change; others, or a file this process cannot vouch for, are. `live`
  // gives a connection's kept evidence of a file, null when none is open.
  static void notePlacedFile(const QString& path, const FileAtLook& now, FileId id,
                             const std::function<const KeptEvidence*(FileId)>& live);

  // The changes by other programs counted in the file so far.
  static std::uint64_t othersChanges(FileId id);

 private:
  FileId id_;
  FileSeen seen_;
  // A write of its own or another program's commit counted since the last
  // look: the evidence is not the file's.
  bool stale_ = false;
  // Another program's commit counted since the last look: its bytes may lie
  // anywhere in the file.
  bool othersCounted_ = false;
};

}  // namespace ralvo::db
