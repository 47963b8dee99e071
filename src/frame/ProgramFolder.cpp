#include "frame/ProgramFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "BuildDataDir.h"
#include "RalvoVersion.h"
#include "platform/Files.h"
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

QString cleanAbsolute(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A file's SHA-256 in hex; empty when it cannot be read.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!h.addData(&f)) return {};
  return h.result().toHex();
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

QByteArray orNone(const QByteArray& hash) {
  return hash == "-" ? QByteArray() : hash;
}

SeedRecord readSeedRecord(const QString& folder) {
  SeedRecord record;
  QFile f(QDir(folder).filePath(kSeedRecordName));
  if (!f.open(QIODevice::ReadOnly)) return record;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    if (line.startsWith('#') || parts.size() != 3 || parts[2].isEmpty()) continue;
    record.insert(QString::fromUtf8(parts[2]), {orNone(parts[0]), orNone(parts[1])});
  }
  return record;
}

// The data folder's list of the files the versions before the record
// installed ("<hash>  <path>" lines, as sha256sum writes them): a file
// still like one of them was never changed.
QMultiHash<QString, QByteArray> readEarlierHashes(const QString& dataFolder) {
  QMultiHash<QString, QByteArray> hashes;
  QFile f(QDir(dataFolder).filePath(kEarlierHashesName));
  if (!f.open(QIODevice::ReadOnly)) return hashes;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const qsizetype gap = line.indexOf("  ");
    if (line.startsWith('#') || gap <= 0) continue;
    hashes.insert(QString::fromUtf8(line.mid(gap + 2)), line.left(gap));
  }
  return hashes;
}

QByteArray recordBytes(const SeedRecord& record) {
  QByteArray bytes = kRecordHeader;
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

QString installedDataFolder() {
  return installedDataFolder(QStringLiteral(RALVO_BUILD_DATA_DIR),
                             QCoreApplication::applicationDirPath());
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
  if (dataFolder.isEmpty()) return result;
  const SeedRecord before = readSeedRecord(folder);
  const QMultiHash<QString, QByteArray> earlier = readEarlierHashes(dataFolder);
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
    const QByteArray installed = fileHash(from);
    if (toInfo.isSymLink() || (toInfo.exists() && !toInfo.isFile())) {
      // A link or folder of that name is the user's.
      if (before.contains(rel)) after.insert(rel, before.value(rel));
      continue;
    }
    if (toInfo.exists()) {
      const QByteArray own = fileHash(to);
      const auto was = before.constFind(rel);
      if (installed.isEmpty() || own.isEmpty()) {
        notUpdated(rel, EIO);
      } else if (own == installed) {
        after.insert(rel, {installed, {}});
      } else if (was != before.cend() ? own == was->copied : earlier.contains(rel, own)) {
        // Never changed since it was copied in: the newer one replaces it.
        if (const int error = files::copyWhole(from, to, sync == DiskSync::EachFile)) {
          notUpdated(rel, error);
        } else {
          result.updated << rel;
          after.insert(rel, {installed, {}});
        }
      } else if (was == before.cend()) {
        // Of unknown origin, the user's: kept, and only a later installed
        // version goes beside it.
        after.insert(rel, {{}, installed});
      } else if (was->beside == installed || was->copied == installed) {
        // Changed by the user: kept, and each installed version put beside it
        // once; never the one it was changed from.
        after.insert(rel, *was);
      } else if (const int error = files::copyWhole(from, target.filePath(newerCopyName(rel)),
                                                    sync == DiskSync::EachFile)) {
        notUpdated(rel, error);
      } else {
        result.offered << rel;
        after.insert(rel, {was->copied, installed});
      }
      continue;
    }
    // A copy cut short never leaves a partial file under the real name. The
    // program writes some of these files: the copy is the owner's to write
    // even when the installed one is read-only.
    // A file another copy of the program puts there meanwhile is never replaced.
    errno = 0;
    const int error = QDir().mkpath(toInfo.absolutePath())
                          ? files::copyToFreeName(from, to, sync == DiskSync::EachFile)
                          : (errno ? errno : EIO);
    if (error == EEXIST) continue;
    if (error != 0) {
      if (result.failed.isEmpty()) result.error = error;
      result.failed << rel;
      continue;
    }
    result.copied << rel;
    if (!installed.isEmpty()) after.insert(rel, {installed, {}});
  }
  if (after != before) result.record = recordBytes(after);
  return result;
}

void saveSeedRecord(const QString& folder) {
  SeedResult& result = seedSlot();
  if (result.record.isEmpty()) return;
  const int error = files::writeWhole(QDir(folder).filePath(kSeedRecordName), result.record);
  if (error == 0) return;
  if (result.notUpdated.isEmpty()) result.updateError = error;
  result.notUpdated << kSeedRecordName;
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
  QList<QDir> folders;
  for (const QString& folder : QStringList{programFolder, backupFolder})
    if (!folder.isEmpty()) folders << QDir(folder);
  for (const QString& plan : recentPlans)
    if (!plan.isEmpty()) folders << QFileInfo(plan).absoluteDir();
  int removed = 0;
  for (qsizetype i = 0; i < folders.size(); ++i)
    if (!folders.mid(0, i).contains(folders[i]))
      removed += files::sweepTempFiles(folders[i].path(), madeBeforeNs);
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
