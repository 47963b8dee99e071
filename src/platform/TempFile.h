// SPDX-License-Identifier: MIT
#pragma once
// Where a write through a name lands, decided in this one place, and the
// temporary file made there that a whole write fills and renames over it.
//
// Every temporary file has one name, ".<target name>.<8 hex digits>.<mark>.ralvo-tmp",
// the mark (8 hex digits) a check of the rest that only this program gives,
// and is locked (flock) by its writer while it lives, so that a sweep
// (TempSweep.h) takes only what a killed process of this program left, never
// a file the user or another program named in that form.
//
// A target that is a symbolic link is written through (Links::Follow): the
// new content goes beside the file the links end at and replaces it; the
// links stay links. The links are followed once, when the temporary file is
// made: the rename goes to that file, in the folder that is then synced. A
// link that ends at a pipe or a device is replaced instead. A file of the
// program's own or derived from another (a map's index, code page, undo,
// journal; the seed record) is written at its own name (Links::Name): a
// link, pipe or device found there is replaced, and nothing it points to is
// written.

#include <QString>

namespace ralvo::files {

// The name pattern's end.
inline constexpr const char* kTempSuffix = ".ralvo-tmp";

// Whether a file name (no folder) is one of our temporary files, its mark
// ours, or the journal, log or shared memory SQLite keeps beside one.
bool isTempName(const QString& fileName);
// The temporary file's name for a target's file name and a unique number.
QString tempName(const QString& fileName, quint32 unique);

// The file a path names once the links of its last part are followed, its
// folder without links; the path itself when it is no link. Empty when the
// links go round in a loop.
QString finalTarget(const QString& path);

// Name: the file is made beside the name itself and renamed to it, so a link
// there is replaced (renameOverTarget) or, for a name that must be free
// (renameToFreeTarget), counts as taken, even one to nothing.
enum class Links { Follow, Name };

// Where a write through `target` lands: the name the rename replaces, in its
// folder without links (empty when links go round in a loop), and whether a
// link was followed to it.
struct Landing {
  QString path;
  bool followedLink = false;
};
Landing landingOf(const QString& target, Links links);

// EACCES for an existing target its owner may not write, unless this
// process may write it anyway (root), as an open of it for writing would
// answer; else 0. Only a file where the write lands is kept: a link, pipe or
// device at a name written at itself is no file of its owner's.
int replaceable(const QString& target, Links links = Links::Follow);

// A new temporary file where a write through the target lands, created
// empty and locked. It is removed when the object goes, unless it was
// renamed to its target.
class TempFile {
 public:
  using Links = files::Links;
  explicit TempFile(const QString& target, Links links = Links::Follow);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // 0 when the file was made; else why not.
  int error() const { return error_; }
  const QString& path() const { return path_; }
  // The file the rename replaces: the target with its links followed.
  const QString& target() const { return target_; }
  int fd() const { return fd_; }
  // Writes the bytes at the end of what is there.
  int write(const char* data, qint64 size);
  // Appends what is left to read of the open file.
  int copyFrom(int sourceFd);
  // The data on the disk (the file's own bytes and size).
  int sync();
  // Sets the permissions of the finished file.
  int setMode(unsigned mode);
  // The permissions a new content of `target` takes: those of the file it
  // replaces, else those the file mode mask gives a new file.
  static unsigned modeFor(const QString& target, Links links = Links::Follow);
  // Renames the synced file over target() and syncs the folder. The file
  // is the target's now: it is no longer removed.
  int renameOverTarget(bool sync = true);
  // The same for a target that must not exist: EEXIST, and nothing renamed,
  // when a file, link or folder has that name (so always when the file was
  // made beside the end of a link it followed).
  int renameToFreeTarget(bool sync = true);
  // The file was renamed by someone else (db::replaceFile): nothing to remove.
  void released();
  // Removes the file now.
  void remove();

 private:
  QString target_;
  QString path_;
  bool followedLink_ = false;
  int fd_ = -1;
  int error_ = 0;
};

namespace testing {
// Reads the file mode mask from this file instead of /proc/self/status (an
// empty path: from that again).
void setStatusFile(const QString& path);
}  // namespace testing

}  // namespace ralvo::files
