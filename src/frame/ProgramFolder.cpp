// SPDX-License-Identifier: MIT
#include "frame/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>
#include <algorithm>
#include <cerrno>

#include "RalvoVersion.h"
#include "platform/FileCopy.h"
#include "platform/FileErrors.h"
#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"
#include "platform/db/DataHash.h"
#include "platform/ui/Help.h"

namespace ralvo {
namespace {

QString& folderSlot() {
  static QString folder;
  return folder;
}

SeedResult& seedSlot() {
  static SeedResult result;
  return result;
}

// The folder the last seeding was of, whose record saveSeedRecord saves.
QString& seededFolderSlot() {
  static QString folder;
  return folder;
}

QString cleanAbsolute(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whether a hash the record names is of the file at path: the record names
// files by their data's hash (db::dataHash, here hash), one written before it
// did named a database by its bytes.
bool recordedAs(const QByteArray& recorded, const QByteArray& hash, const QString& path) {
  return !recorded.isEmpty() && (recorded == hash || recorded == db::bytesHash(path));
}

// One line a file: the installed file's hash as last copied in, the hash of
// the one last put beside a changed copy, the relative path ("-" for no hash).
struct Seeded {
  QByteArray copied;
  QByteArray beside;
  bool operator==(const Seeded&) const = default;
};
using SeedRecord = QMap<QString, Seeded>;

const QByteArray kRecordHeader =
    QByteArrayLiteral("# Ralvo: asennetuista tiedostoista kopioidut. Ei muokata käsin.\n");
// The newest version that has seeded the folder: an older one started after
// it offers none of its own files as new.
const QByteArray kRecordVersion = QByteArrayLiteral("# versio ");

const QVersionNumber& runningVersion() {
  static const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(RALVO_VERSION));
  return version;
}

// Copies of shipped files are the program's own, written at their names: a
// link put there after the look is replaced, never written through.
constexpr auto kOwnName = files::TempFile::Links::Name;

// Whether the user's copy of a shipped file may be some version of it, and
// so is worth hashing. Shipped files are at most a few hundred kilobytes and
// their versions differ by far less than this factor: a copy beyond it (a
// disk image saved under the name, a file grown without end) was never one
// of them, and is not read whole to learn so.
bool mayBeAVersionOf(const QFileInfo& copy, const QString& installed) {
  constexpr qint64 kFactor = 16;
  constexpr qint64 kFloor = 16 << 20;
  return copy.size() <= std::max(kFloor, kFactor * QFileInfo(installed).size());
}

QByteArray orNone(const QByteArray& hash) {
  return hash == "-" ? QByteArray() : hash;
}

// A list of the data folder's files, a line each: a few hundred lines for
// years of versions. Anything but a file, or one longer than this, is read as
// none (a pipe or a device there is not waited on).
constexpr qint64 kListLimit = 4 << 20;

QByteArray readList(const QString& path) {
  files::FileKind kind{};
  const QByteArray bytes = files::readRegular(path, kListLimit, kind);
  return bytes.size() > kListLimit ? QByteArray() : bytes;
}

SeedRecord readSeedRecord(const QString& folder, QVersionNumber& version) {
  SeedRecord record;
  version = {};
  for (const QByteArray& line : readList(QDir(folder).filePath(kSeedRecordName)).split('\n')) {
    if (line.startsWith(kRecordVersion))
      version = QVersionNumber::fromString(QString::fromUtf8(line.mid(kRecordVersion.size())));
    const QList<QByteArray> parts = line.split('\t');
    if (line.startsWith('#') || parts.size() != 3 || parts[2].isEmpty()) continue;
    record.insert(QString::fromUtf8(parts[2]), {orNone(parts[0]), orNone(parts[1])});
  }
  return record;
}

// The data folder's list of the files each version installed ("<hash>
// <path>" lines, as sha256sum writes them, under a line "# Ralvo
// <version>:n asentamat ..."; lines before any such are of some earlier
// version). A file still like one of a version before this one's was never
// changed; a changed one of unknown origin was changed from the newest of
// them.
class EarlierHashes {
 public:
  explicit EarlierHashes(const QString& dataFolder) {
    static const QRegularExpression versionLine(QStringLiteral("^# Ralvo ([0-9.]+):n asentamat"));
    QVersionNumber version;
    QList<std::pair<QVersionNumber, std::pair<QString, QByteArray>>> lines;
    for (const QByteArray& line :
         readList(QDir(dataFolder).filePath(kEarlierHashesName)).split('\n')) {
      if (const auto m = versionLine.match(QString::fromUtf8(line)); m.hasMatch())
        version = QVersionNumber::fromString(m.captured(1));
      const qsizetype gap = line.indexOf("  ");
      if (line.startsWith('#') || gap <= 0 || version >= runningVersion()) continue;
      lines.append({version, {QString::fromUtf8(line.mid(gap + 2)), line.left(gap)}});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [v, file] : lines) {
      hashes_.insert(file.first, file.second);
      if (!newest_.contains(file.first)) newest_.insert(file.first, file.second);
    }
  }
  bool contains(const QString& rel, const QByteArray& hash) const {
    return hashes_.contains(rel, hash);
  }
  QByteArray newest(const QString& rel) const { return newest_.value(rel); }

 private:
  QMultiHash<QString, QByteArray> hashes_;
  QHash<QString, QByteArray> newest_;
};

QByteArray recordBytes(const SeedRecord& record, const QVersionNumber& version) {
  QByteArray bytes = kRecordHeader + kRecordVersion + version.toString().toUtf8() + '\n';
  for (auto it = record.cbegin(); it != record.cend(); ++it) {
    for (const QByteArray& hash : {it->copied, it->beside})
      bytes += (hash.isEmpty() ? QByteArray("-") : hash) + '\t';
    bytes += it.key().toUtf8() + '\n';
  }
  return bytes;
}

// "a, b, c, d, e ja 2 muuta": a few names tell enough; a full disk fails them all.
QString fewNames(const QStringList& names) {
  constexpr qsizetype kNimia = 5;
  QString nimet = names.mid(0, kNimia).join(QStringLiteral(", "));
  if (names.size() > kNimia) nimet += QStringLiteral(" ja %1 muuta").arg(names.size() - kNimia);
  return nimet;
}

QString filesWord(const QStringList& names) {
  return names.size() == 1 ? QStringLiteral("tiedostoa") : QStringLiteral("tiedostoja");
}

}  // namespace

const QString kSeedRecordName = QStringLiteral(".asennetut");
const QString kEarlierHashesName = QStringLiteral("aiemmat.sha256");

QString resolveProgramFolder(const QStringList& arguments, const QProcessEnvironment& env) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--")) break;  // the rest are plans
    if (a.startsWith(QLatin1String("--kansio="))) {
      const QString dir = a.mid(9);
      return dir.isEmpty() ? QString() : cleanAbsolute(dir);
    }
    if (a != QLatin1String("--kansio")) continue;
    // An option after it is no folder: "--kansio --help" makes none.
    if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty() ||
        (arguments[i + 1].startsWith(QLatin1Char('-')) && arguments[i + 1].size() > 1))
      return {};
    return cleanAbsolute(arguments[i + 1]);
  }
  const QString own = env.value(QStringLiteral("RALVO_KANSIO"));
  if (!own.isEmpty()) return cleanAbsolute(own);
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const QString xdg = env.value(QStringLiteral("XDG_DATA_HOME"));
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg + "/ralvo");
  QString home = env.value(QStringLiteral("HOME"));
  if (home.isEmpty()) home = QDir::homePath();
  return QDir::cleanPath(home + "/.local/share/ralvo");
}

QString installedDataFolder(const QString& buildDataDir, const QString& exeDir) {
  const QStringList candidates{buildDataDir, exeDir + "/../share/ralvo", exeDir + "/data"};
  for (const QString& c : candidates) {
    const QFileInfo fi(c);
    if (!c.isEmpty() && fi.isDir() && fi.isReadable() && fi.isExecutable())
      return QDir::cleanPath(c);
  }
  return {};
}

QString missingDataText(const QString& exeDir) {
  return QStringLiteral(
             "Ohjelman asennettuja tiedostoja ei löydy kansiosta %1, tai niitä ei voida lukea. "
             "Ohjelma ei voi käynnistyä ilman niitä. Asenna ohjelma uudelleen tai tarkista "
             "kansion käyttöoikeudet.")
      .arg(QDir::cleanPath(exeDir + QStringLiteral("/../share/ralvo")));
}

QString buildTreeDataFolder(const QString& exeDir) {
  return QFileInfo::exists(exeDir + QStringLiteral("/CMakeCache.txt"))
             ? exeDir + QStringLiteral("/data")
             : QString();
}

QString installedDataFolder() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  return installedDataFolder(buildTreeDataFolder(exeDir), exeDir);
}

SeedResult seedProgramFolder(const QString& folder, const QString& dataFolder, DiskSync sync) {
  SeedResult& result = seedSlot();
  result = {};
  const QDir target(folder);
  if (!QDir().mkpath(folder)) {
    result.error = errno ? errno : EIO;
    result.failed << folder;
    return result;
  }
  seededFolderSlot() = QDir::cleanPath(folder);
  if (dataFolder.isEmpty()) return result;
  QVersionNumber recordVersion;
  const SeedRecord before = readSeedRecord(folder, recordVersion);
  // Started after a newer version: its own files are older, never new.
  const bool older = recordVersion > runningVersion();
  const EarlierHashes earlier(dataFolder);
  SeedRecord after;
  const auto notUpdated = [&](const QString& rel, int error) {
    if (result.notUpdated.isEmpty()) result.updateError = error;
    result.notUpdated << rel;
    if (before.contains(rel)) after.insert(rel, before.value(rel));
  };
  const QDir source(dataFolder);
  QDirIterator it(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString rel = source.relativeFilePath(from);
    if (rel == kEarlierHashesName) continue;
    const QString to = target.filePath(rel);
    const QFileInfo toInfo(to);
    const QByteArray installed = db::dataHash(from);
    if (toInfo.isSymLink() || (toInfo.exists() && !toInfo.isFile())) {
      // A link or folder of that name is the user's.
      if (before.contains(rel)) after.insert(rel, before.value(rel));
      continue;
    }
    if (toInfo.exists()) {
      // One far larger than any version is changed by the user, unhashed.
      const bool version = mayBeAVersionOf(toInfo, from);
      const QByteArray own = version ? db::dataHash(to) : QByteArray();
      const auto was = before.constFind(rel);
      // Not in the record (a folder from before it): a file of a version the
      // list names was copied in as that version's.
      Seeded origin = was != before.cend() ? *was : Seeded{};
      if (was == before.cend() && !older) origin.copied = earlier.newest(rel);
      if (installed.isEmpty() || (version && own.isEmpty())) {
        notUpdated(rel, EIO);
      } else if (version && own == installed) {
        after.insert(rel, {installed, {}});
      } else if (version && (was != before.cend() ? recordedAs(was->copied, own, to)
                                                  : earlier.contains(rel, own))) {
        // Never changed since it was copied in: the newer one replaces it.
        if (const int error = files::copyWhole(from, to, sync == DiskSync::EachFile, kOwnName)) {
          notUpdated(rel, error);
        } else {
          result.updated << rel;
          after.insert(rel, {installed, {}});
        }
      } else if (was == before.cend() && origin.copied.isEmpty()) {
        // Of unknown origin, the user's: kept, and only a later installed
        // version goes beside it.
        if (!older) after.insert(rel, {{}, installed});
      } else if (older || recordedAs(origin.beside, installed, from) ||
                 recordedAs(origin.copied, installed, from)) {
        // Changed by the user: kept, and each newer installed version put
        // beside it once; never the one it was changed from.
        after.insert(rel, origin);
      } else if (const int error = files::copyWhole(from, target.filePath(newerCopyName(rel)),
                                                    sync == DiskSync::EachFile, kOwnName)) {
        notUpdated(rel, error);
      } else {
        result.offered << rel;
        after.insert(rel, {origin.copied, installed});
      }
      continue;
    }
    // A copy cut short never leaves a partial file under the real name. The
    // program writes some of these files: the copy is the owner's to write
    // even when the installed one is read-only.
    // A file another copy of the program puts there meanwhile is never replaced.
    // A file where its folder should be fails the folder as no folder, not
    // as a name taken meanwhile.
    errno = 0;
    const int error = QDir().mkpath(toInfo.absolutePath())
                          ? files::copyToFreeName(from, to, sync == DiskSync::EachFile)
                          : (errno && errno != EEXIST ? errno : ENOTDIR);
    if (error == EEXIST) continue;
    if (error != 0) {
      if (result.failed.isEmpty()) result.error = error;
      result.failed << rel;
      continue;
    }
    result.copied << rel;
    if (!installed.isEmpty()) after.insert(rel, {installed, {}});
  }
  const QVersionNumber version = older ? recordVersion : runningVersion();
  if (after != before || version != recordVersion) result.record = recordBytes(after, version);
  return result;
}

int saveSeedRecord(const QString& folder) {
  SeedResult& result = seedSlot();
  if (result.record.isEmpty() || QDir::cleanPath(folder) != seededFolderSlot()) return 0;
  // The program's own file: a link at its name is replaced, never written through.
  const int error = files::writeWhole(QDir(folder).filePath(kSeedRecordName), result.record,
                                      files::TempFile::Links::Name);
  if (error == 0) return 0;
  if (result.notUpdated.isEmpty()) result.updateError = error;
  result.notUpdated << kSeedRecordName;
  return error;
}

const SeedResult& lastSeedResult() {
  return seedSlot();
}

QString newerCopyName(const QString& relative) {
  const QFileInfo fi(relative);
  QString name = fi.completeBaseName() + QStringLiteral(".uusi-") + QStringLiteral(RALVO_VERSION);
  if (!fi.suffix().isEmpty()) name += QLatin1Char('.') + fi.suffix();
  const QString dir = QFileInfo(relative).path();
  return dir == QLatin1String(".") ? name : dir + QLatin1Char('/') + name;
}

QString seedFailureText(const QString& folder, const SeedResult& result) {
  if (result.failed.isEmpty()) return {};
  return QStringLiteral("Ohjelmakansioon %1 ei voitu kopioida %2 %3. %4")
      .arg(folder, filesWord(result.failed), fewNames(result.failed),
           files::causeText(result.error));
}

QString seedNewsText(const QString& folder, const SeedResult& result) {
  QStringList kerrottavaa;
  if (!result.offered.isEmpty()) {
    QStringList rivit;
    for (const QString& rel : result.offered)
      rivit << rel + QStringLiteral(" → ") + newerCopyName(rel);
    kerrottavaa << QStringLiteral(
                       "Ohjelman mukana tuli uusi versio tiedostoista, joita "
                       "ohjelmakansiossa %1 on ehkä muutettu. Ne jätettiin ennalleen, "
                       "ja uudet versiot tallennettiin niiden viereen:\n%2")
                       .arg(folder, rivit.join(QLatin1Char('\n')));
  }
  if (!result.notUpdated.isEmpty())
    kerrottavaa << QStringLiteral("Ohjelmakansiossa %1 ei voitu päivittää %2 %3. %4")
                       .arg(folder, filesWord(result.notUpdated), fewNames(result.notUpdated),
                            files::causeText(result.updateError));
  return kerrottavaa.join(QStringLiteral("\n\n"));
}

int sweepProgramFolders(const QString& programFolder, const QString& backupFolder,
                        const QStringList& recentPlans, qint64 madeBeforeNs) {
  // The program folder with the folders under it (the map root and its
  // farms, the shipped files' folders); the others one by one.
  int removed =
      programFolder.isEmpty() ? 0 : files::sweepTempFilesUnder(programFolder, madeBeforeNs);
  QList<QDir> folders;
  if (!programFolder.isEmpty()) folders << QDir(programFolder);
  const auto sweep = [&](const QString& folder) {
    if (folder.isEmpty() || folders.contains(QDir(folder))) return;
    folders << QDir(folder);
    removed += files::sweepTempFiles(folder, madeBeforeNs);
  };
  sweep(backupFolder);
  // A write through a link lands where it ends: a plan, the settings or the
  // varieties kept elsewhere.
  QStringList written = recentPlans;
  if (!programFolder.isEmpty())
    for (const QFileInfo& f :
         QDir(programFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
      if (f.isSymLink()) written << f.filePath();
  for (const QString& file : written) {
    if (file.isEmpty()) continue;
    sweep(QFileInfo(file).absolutePath());
    const QString end = files::landingOf(file, files::Links::Follow).path;
    if (!end.isEmpty()) sweep(QFileInfo(end).absolutePath());
  }
  return removed;
}

const QString& programFolder() {
  return folderSlot();
}

void setProgramFolder(const QString& folder) {
  if (folder.isEmpty()) {
    folderSlot().clear();
    ui::setHelpFolder({});
    return;
  }
  QString f = QDir::cleanPath(folder);
  if (!f.endsWith('/')) f += '/';
  folderSlot() = f;
  ui::setHelpFolder(f + QStringLiteral("help/"));
}

}  // namespace ralvo
