// SPDX-License-Identifier: MIT
#pragma once
// Writing files so that a crash or a full disk never leaves a target half
// written: every new content goes to a temporary file beside the target,
// is synced and renamed over the target only when whole.
//
// Every temporary file has one name, ".<target name>.<8 hex digits>.ralvo-tmp",
// and is locked (flock) by its writer while it lives. What a killed process
// leaves is swept: a temporary file made before this program started and
// locked by no one is removed, with the journal SQLite may have left beside it.
//
// A target that is a symbolic link is written through: the new content goes
// beside the file the links end at and replaces it; the links stay links.
// The links are followed once, when the temporary file is made: the rename
// goes to that file, in the folder that is then synced. A link that ends at
// a pipe or a device is replaced instead. A file derived from another (a
// map's index, code page, undo, journal) is written at its own name
// (Links::Name): a link, pipe or device found there is replaced, and nothing
// it points to is written.
//
// Errors are errno values (0 is success). A write whose rename has happened
// succeeded: the new file is the one read from now on. When the sync of its
// folder then fails, the write still answers 0 and the failure is told apart
// by unsyncedError() (and logged): a power cut may yet bring the old file back.

#include <QString>
#include <functional>

class QFile;

namespace ralvo::files {

// The name pattern's end.
inline constexpr const char* kTempSuffix = ".ralvo-tmp";

// Whether a file name (no folder) is one of our temporary files, or the
// journal, log or shared memory SQLite keeps beside one.
bool isTempName(const QString& fileName);

// What stands at a file's name.
enum class FileKind { Missing, File, Other };
// The one read of a file another program or a crash can leave at a name
// (an undo file, a journal, an index, a saved picture): opened without
// waiting and kept only when it is a regular file, so that a pipe or a device
// there is neither waited on nor read. The descriptor (O_NONBLOCK, which a
// regular file ignores), or -1 when the name holds no file; its size into
// `size`.
int openRegular(const QString& path, FileKind& kind, qint64* size = nullptr,
                bool followLinks = true);
// The file's bytes, at most `limit` and one more (so that a longer file shows).
QByteArray readRegular(const QString& path, qint64 limit, FileKind& kind);
// The same open as a QFile, for a reader that reads on.
bool openRegularFile(QFile& file, const QString& path, bool followLinks);

// The file a path names once the links of its last part are followed, its
// folder without links; the path itself when it is no link. Empty when the
// links go round in a loop.
QString finalTarget(const QString& path);

// A new temporary file beside the target (its final target, for a link it
// follows), created empty and locked. It is removed when the object goes,
// unless it was renamed to its target.
class TempFile {
 public:
  // Name: the file is made beside the name itself and renamed to it, so a
  // link there is replaced (renameOverTarget) or, for a name that must be
  // free (renameToFreeTarget), counts as taken, even one to nothing.
  enum class Links { Follow, Name };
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

// The whole-file writers below (writeWhole, writeWholePair, copyWhole) do not
// replace an existing target that its owner may not write (read-only, mode
// without the owner's write bit): EACCES, with the target as it was, as an
// open of it for writing would answer. Root writes as it writes any file.

// The bytes as the whole new content of the target.
int writeWhole(const QString& target, const QByteArray& bytes,
               TempFile::Links links = TempFile::Links::Follow);
// Two files as one write: both written and synced, renamed in this order, and
// each folder synced once after both renames. For a pair whose first file is
// derived from the second and rebuilt when stale, so that either rename
// surviving a power cut alone still leaves a sound pair. The first is
// written at its own name (Links::Name), the second through its links. The second is
// written and synced first, and only then are the first's bytes asked for:
// they may be made meanwhile, while the second goes to the disk. When asking
// for them throws, nothing is renamed and the exception reaches the caller.
// A failure before the second's rename leaves the old second (a failure at
// the second's own rename, the first already renamed: a stale first, which
// its reader rebuilds).
int writeWholePair(const QString& first, const std::function<QByteArray()>& firstBytes,
                   const QString& second, const QByteArray& secondBytes);
// A byte copy of the source as the whole new content of the target; the
// copy is readable and writable by its owner whatever the source's mode.
// Without `sync` nothing waits for the disk (a test's throwaway folder).
int copyWhole(const QString& source, const QString& target, bool sync = true,
              TempFile::Links links = TempFile::Links::Follow);
// The same copy to a name that must be free: EEXIST when something has that
// name by the time the copy is whole, and that stays as it was.
int copyToFreeName(const QString& source, const QString& target, bool sync = true);
// Renames a finished file over the target (the same folder) and syncs the
// folder. For pairs: a crash between two renames leaves the first renamed.
int renameOver(const QString& from, const QString& to, bool sync = true);
// Renames a finished file to a name nothing has (the same folder) and syncs
// the folder; EEXIST when something has it, and then nothing changes. The
// check and the rename are one step, so a file another process makes under
// the name meanwhile is never replaced.
int renameToFreeName(const QString& from, const QString& to, bool sync = true);

// 0, or the errno of the folder sync that failed after the rename of this
// thread's last write (any of the writers and renames above).
int unsyncedError();

// Removes the stale temporary files of the folder (not its subfolders):
// last written before `madeBeforeNs` (nanoseconds since the epoch; by
// default this program's start) and not locked by a writer. The number removed.
int sweepTempFiles(const QString& folder, qint64 madeBeforeNs = -1);
// This program's start, nanoseconds since the epoch.
qint64 programStartNs();

// The cause of an errno, as a short Finnish sentence for a message; with the
// target written, a read-only target is named as such.
QString causeText(int error, const QString& target = QString());
// Whether the error means the disk has no room for the data.
bool isDiskFull(int error);

namespace testing {
enum class Step { Write, Sync, Rename, Renamed, FolderSync };
// Called before each write, before the sync of a new file, before and after
// each rename, and before the sync of the folder after it; a non-zero answer
// fails the step with that errno (except Renamed: the rename is done). A
// crash test kills the process there.
void setStepHook(std::function<int(Step)> hook);
// Renames to a free name as on a file system without a no-replace rename
// (a hard link, then the old name removed), or with neither that nor hard
// links (a check of the name just before a plain rename).
enum class FreeRename { NoReplace, HardLink, CheckThenRename };
void setFreeRename(FreeRename how);
// Reads the file mode mask from this file instead of /proc/self/status (an
// empty path: from that again).
void setStatusFile(const QString& path);
}  // namespace testing

}  // namespace ralvo::files
