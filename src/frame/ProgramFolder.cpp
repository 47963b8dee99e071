#include "frame/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "BuildDataDir.h"
#include "platform/ui/Help.h"

namespace ralvo {
namespace {

QString& folderSlot() {
  static QString folder;
  return folder;
}

QString cleanAbsolute(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A copy written under a temporary name and renamed into place, as QFile::copy
// makes it, without waiting for the disk before the rename.
bool copyWithoutSync(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QTemporaryFile out(to + QStringLiteral(".XXXXXX"));
  out.setAutoRemove(false);
  if (!out.open()) return false;
  const QString temporary = out.fileName();
  const QByteArray bytes = in.readAll();
  const bool written = out.write(bytes) == bytes.size() && out.flush();
  out.close();
  std::error_code error;
  if (written)
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
  if (!written || error) {
    QFile::remove(temporary);
    return false;
  }
  return QFile::setPermissions(to, in.permissions());
}

}  // namespace

QString resolveProgramFolder(const QStringList& arguments, const QProcessEnvironment& env) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] != QLatin1String("--kansio")) continue;
    if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) return {};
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
  for (const QString& c : candidates)
    if (!c.isEmpty() && QFileInfo(c).isDir()) return QDir::cleanPath(c);
  return {};
}

QString installedDataFolder() {
  return installedDataFolder(QStringLiteral(RALVO_BUILD_DATA_DIR),
                             QCoreApplication::applicationDirPath());
}

SeedResult seedProgramFolder(const QString& folder, const QString& dataFolder, DiskSync sync) {
  SeedResult result;
  const QDir target(folder);
  if (!QDir().mkpath(folder)) {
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
    // QFile::copy writes a temporary file, syncs it and renames it, so a copy
    // cut short never leaves a partial file under the real name.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) ||
        !(sync == DiskSync::EachFile ? QFile::copy(from, to) : copyWithoutSync(from, to))) {
      result.failed << rel;
      continue;
    }
    // The program writes some of these files; an installed copy may be
    // read-only.
    QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
    result.copied << rel;
  }
  return result;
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
