// SPDX-License-Identifier: MIT
#pragma once
// The program folder: settings, data files, report templates and help, one
// per user. At start-up missing shipped files are copied in from the
// installed data folder, and a copied file the user never changed follows
// the installed one when a newer version brings another; a changed one stays
// the user's, with the newer one put beside it.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ralvo {

// "--kansio DIR" or "--kansio=DIR" among the options (the first argument is
// the program; after "--" come only plans), else
// $RALVO_KANSIO, else $XDG_DATA_HOME/ralvo, else $HOME/.local/share/ralvo.
// An absolute, clean path; empty when "--kansio" has no folder after it (an
// option there is none).
QString resolveProgramFolder(const QStringList& arguments, const QProcessEnvironment& env);

// The installed data folder: the build tree's data folder when it exists,
// else "<exe dir>/../share/ralvo", else "<exe dir>/data"; empty when none is
// a folder that can be read.
QString installedDataFolder(const QString& buildDataDir, const QString& exeDir);
// A program in a CMake build tree (its CMakeCache.txt beside it) takes that
// tree's data first: "<exe dir>/data"; empty elsewhere, so that an installed
// program never looks in the tree that built it.
QString buildTreeDataFolder(const QString& exeDir);
// installedDataFolder for this program.
QString installedDataFolder();
// The start-up's box when there is none: the installed folder it looked in
// ("<exe dir>/../share/ralvo") and what to do.
QString missingDataText(const QString& exeDir);

struct SeedResult {
  QStringList copied;  // relative paths
  QStringList failed;
  int error = 0;  // why the first of them failed (errno)
  // Files the user never changed, replaced by the differing installed one.
  QStringList updated;
  // Files the user changed: kept, the installed one put beside them
  // (newerCopyName), once for each installed version.
  QStringList offered;
  // Updates, copies beside and the record that could not be written; the
  // files stay as they were and the next start tries again.
  QStringList notUpdated;
  int updateError = 0;
  // The record of what was seeded as it now is (saveSeedRecord); empty when
  // it is as it was.
  QByteArray record;
};

// Whether each copied file is on the disk before it takes its name. The
// program's folder must survive a power cut; a test's folder, thrown away
// after the test, need not wait for the disk.
enum class DiskSync { EachFile, Skip };

// The record in the program folder of what was seeded: each installed
// file's hash as last copied in, and as last put beside a changed one, and
// the newest version that seeded the folder. Hashes here and in the data
// folder's list are of the files' data (db::dataHash): a database is the
// same whichever SQLite release wrote it.
extern const QString kSeedRecordName;
// The data folder's list of the files each version installed, which is not
// copied: a file still like one of an earlier version's is unchanged.
extern const QString kEarlierHashesName;
// The program folder's background picture "tausta.bmp" is read no further
// than this: a picture for a large screen is far smaller.
inline constexpr qint64 kBackgroundPictureLimit = 64 << 20;

// Creates the folder when missing and copies in every file of the data
// folder (subfolders too) that it lacks. A file there that still is what the
// record says was copied in (or, not in the record, what an earlier version
// installed) is replaced when the installed one differs. A changed one is
// kept, and each differing installed version is copied beside it once; one
// not in the record is taken as changed from the newest earlier version's
// file the data folder's list names, and one the list does not name is kept,
// and only a later installed version goes beside it. A version older than
// the newest that seeded the folder puts nothing beside. Links and folders
// are left alone.
SeedResult seedProgramFolder(const QString& folder, const QString& dataFolder,
                             DiskSync sync = DiskSync::EachFile);
// Writes the last seeding's record into the folder (the one seeded) when it
// changed; start-up saves it once its news has been told, so that a start
// that ends first tells it at the next. A failure (errno, returned) joins the
// last result's notUpdated.
int saveSeedRecord(const QString& folder);
// What the last seeding gave; start-up reports its failure and its news.
const SeedResult& lastSeedResult();
// The name the newer installed copy of a changed file is put under:
// "help/2000.html" -> "help/2000.uusi-<version>.html".
QString newerCopyName(const QString& relative);
// The start-up's message for a seeding that failed ("" when none did): the
// files and the cause, such as a full disk.
QString seedFailureText(const QString& folder, const SeedResult& result);
// The start-up's message of the changed files kept and the newer ones put
// beside them, and of the updates that failed ("" when there are none).
QString seedNewsText(const QString& folder, const SeedResult& result);

// Removes the stale temporary files that killed writers left in the program
// folder and every folder under it (the map root, its farms), the backup
// folder, the folders of the recent plans (a killed roll-over leaves a
// plan-sized one beside its new plan) and the folders where a link among
// them or in the program folder ends, with files::sweepTempFiles; the number
// removed.
int sweepProgramFolders(const QString& programFolder, const QString& backupFolder,
                        const QStringList& recentPlans, qint64 madeBeforeNs = -1);

// The program folder in use, with a trailing "/"; empty until set.
const QString& programFolder();
// Makes a folder the program folder in use; help then opens its "help/".
void setProgramFolder(const QString& folder);

}  // namespace ralvo
