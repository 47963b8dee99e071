// SPDX-License-Identifier: MIT
#include "platform/SameFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ralvo::files {

bool sameFile(const QString& a, const QString& b) {
  struct stat sa {
  }, sb{};
  // stat follows links; an inode number is unique only within its device, so both must match.
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
      ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // One failed stat is enough to get here; links stay unresolved, only the text is folded: /a/../b
  // equals /b.
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
         QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

}  // namespace ralvo::files
