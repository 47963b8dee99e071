// SPDX-License-Identifier: MIT
// The Finnish words for a file step's errno.
#include "platform/FileErrors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/TempFile.h"

namespace ralvo::files {

// Turns failures into Finnish message text in two ways. causeText works from an errno, while
// folderProblem takes none and inspects the path itself, testing the nearest part that exists for
// a bad link, a non-folder and missing permissions in that order. EFBIG counts as a full disk, so
// a file over a size limit gets the same words.
bool isDiskFull(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

QString causeText(int error, const QString& target) {
  if (isDiskFull(error)) return QStringLiteral("Levyllä ei ole tarpeeksi tilaa.");
  // EACCES alone does not tell a protected file from a protected folder, so the target is examined
  // again before the switch blames the disk or folder.
  if (error == EACCES && !target.isEmpty() && replaceable(target) == EACCES)
    return QFileInfo(target).fileName() + QStringLiteral(": tiedosto on kirjoitussuojattu.");
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return QStringLiteral("Levy tai kansio on kirjoitussuojattu.");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("Kansiota ei löydy.");
    default:
      return QStringLiteral("Levy- tai verkkovirhe.");
  }
}

const char* kindText(mode_t mode) {
  if (S_ISDIR(mode)) return "kansio";
  if (S_ISREG(mode)) return "tiedosto";
  if (S_ISFIFO(mode)) return "nimetty putki";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "laite";
  if (S_ISSOCK(mode)) return "pistoke";
  return "jotain muuta kuin tiedosto";
}

QFileInfo partThereOf(const QString& folder) {
  QFileInfo osa(folder);
  // For /a/b/c with only /a present, the walk tries /a/b/c, /a/b and then /a. exists follows
  // links, so isSymLink is needed to stop at a dangling one. The root is its own parent, which
  // ends the loop.
  while (!osa.exists() && !osa.isSymLink()) {
    const QFileInfo ylempi(osa.absolutePath());
    if (ylempi.absoluteFilePath() == osa.absoluteFilePath()) break;
    osa = ylempi;
  }
  return osa;
}

QString folderProblem(const QString& folder) {
  const QString alku = QStringLiteral("Kansiota '%1' ei voida luoda: ")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
  const QFileInfo osa = partThereOf(QDir::cleanPath(folder));
  const QString nimi = QDir::toNativeSeparators(osa.absoluteFilePath());
  if (osa.isSymLink() && !osa.isDir())
    return alku + QStringLiteral("'%1' on linkki, joka ei osoita kansioon.").arg(nimi);
  struct stat st {};
  if (::lstat(QFile::encodeName(osa.absoluteFilePath()).constData(), &st) == 0 &&
      !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
    return alku + QStringLiteral("'%1' on %2 eikä kansio.")
                      .arg(nimi, QString::fromUtf8(kindText(st.st_mode)));
  if (::access(QFile::encodeName(osa.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
    return alku + QStringLiteral("kansioon '%1' ei voi kirjoittaa.").arg(nimi);
  return alku + QStringLiteral("levy voi olla täynnä tai kirjoitussuojattu.");
}

}  // namespace ralvo::files
