// SPDX-License-Identifier: MIT
#pragma once
// The steps by which every writer of these files reaches the disk (a write,
// a sync, a rename over a name or to a free one, the sync of the folder
// after it), each shown to the tests' step hook.
//
// Errors are errno values (0 is success). A write whose rename has happened
// succeeded: the new file is the one read from now on. When the sync of its
// folder then fails, the write still answers 0 and the failure is told apart
// by unsyncedError() (and logged): a power cut may yet bring the old file back.

#include <QByteArray>
#include <QString>
#include <functional>

namespace ralvo::files {

// Renames a finished file to a name nothing has (the same folder) and syncs
// the folder; EEXIST when something has it, and then nothing changes. The
// check and the rename are one step, so a file another process makes under
// the name meanwhile is never replaced.
int renameToFreeName(const QString& from, const QString& to, bool sync = true);

// 0, or the errno of the folder sync that failed after the rename of this
// thread's last write (any of the writers and renames of these files).
int unsyncedError();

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
}  // namespace testing

// For the writers themselves.
namespace steps {
// The hook's answer for the step; 0 without a hook.
int step(testing::Step s);
// A write begins: no folder sync of it has failed yet.
void beginWrite();
// The failure unsyncedError() answers, put back after another sync.
void setUnsynced(int error);
// After a rename: the file is in place whatever the sync of its folder
// answers, so a failure is kept for unsyncedError(), not returned.
void syncFolderOf(const QString& file);
// A rename to exactly that name, links at it not followed; the folder synced.
int renameTo(const QString& from, const QString& to, bool sync);
// The path as the system takes it.
QByteArray native(const QString& path);
}  // namespace steps

}  // namespace ralvo::files
