#include "frame/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "BuildDataDir.h"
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

}  // namespace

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
  const QDir source(dataFolder);
  QDirIterator it(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString rel = source.relativeFilePath(from);
    const QString to = target.filePath(rel);
    // A link or folder of that name is the user's too.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) continue;
    // A copy cut short never leaves a partial file under the real name. The
    // program writes some of these files: the copy is the owner's to write
    // even when the installed one is read-only.
    // A file another copy of the program puts there meanwhile is never replaced.
    errno = 0;
    const int error = QDir().mkpath(QFileInfo(to).absolutePath())
                          ? files::copyToFreeName(from, to, sync == DiskSync::EachFile)
                          : (errno ? errno : EIO);
    if (error == EEXIST) continue;
    if (error != 0) {
      if (result.failed.isEmpty()) result.error = error;
      result.failed << rel;
      continue;
    }
    result.copied << rel;
  }
  return result;
}

const SeedResult& lastSeedResult() {
  return seedSlot();
}

QString seedFailureText(const QString& folder, const SeedResult& result) {
  if (result.failed.isEmpty()) return {};
  // A few names tell enough; a full disk fails them all.
  constexpr qsizetype kNimia = 5;
  QString nimet = result.failed.mid(0, kNimia).join(QStringLiteral(", "));
  if (result.failed.size() > kNimia)
    nimet += QStringLiteral(" ja %1 muuta").arg(result.failed.size() - kNimia);
  return QStringLiteral("Ohjelmakansioon %1 ei voitu kopioida %2 %3. %4")
      .arg(folder,
           result.failed.size() == 1 ? QStringLiteral("tiedostoa") : QStringLiteral("tiedostoja"),
           nimet, files::causeText(result.error));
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
