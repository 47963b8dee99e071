#pragma once
// The program folder: settings, data files, report templates and help, one
// per user. Missing shipped files are copied in from the installed data
// folder at start-up; files already there are the user's and stay.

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
QString installedDataFolder();
// The start-up's box when there is none: the installed folder it looked in
// ("<exe dir>/../share/ralvo") and what to do.
QString missingDataText(const QString& exeDir);

struct SeedResult {
  QStringList copied;  // relative paths
  QStringList failed;
  int error = 0;  // why the first of them failed (errno)
};

// Whether each copied file is on the disk before it takes its name. The
// program's folder must survive a power cut; a test's folder, thrown away
// after the test, need not wait for the disk.
enum class DiskSync { EachFile, Skip };

// Creates the folder when missing and copies in every file of the data
// folder (subfolders too) that it lacks. An existing file is never touched.
SeedResult seedProgramFolder(const QString& folder, const QString& dataFolder,
                             DiskSync sync = DiskSync::EachFile);
// What the last seeding gave; start-up reports its failure.
const SeedResult& lastSeedResult();
// The start-up's message for a seeding that failed ("" when none did): the
// files and the cause, such as a full disk.
QString seedFailureText(const QString& folder, const SeedResult& result);

// Removes the stale temporary files that killed writers left in the program
// folder, the backup folder and the folders of the recent plans (a killed
// roll-over leaves a plan-sized one beside its new plan) with
// files::sweepTempFiles; the number removed.
int sweepProgramFolders(const QString& programFolder, const QString& backupFolder,
                        const QStringList& recentPlans, qint64 madeBeforeNs = -1);

// The program folder in use, with a trailing "/"; empty until set.
const QString& programFolder();
// Makes a folder the program folder in use; help then opens its "help/".
void setProgramFolder(const QString& folder);

}  // namespace ralvo
