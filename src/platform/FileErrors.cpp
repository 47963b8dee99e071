// SPDX-License-Identifier: MIT
// The Finnish words for a file step's errno.
#include "platform/FileErrors.h"

#include <QFileInfo>
#include <cerrno>

#include "platform/TempFile.h"

namespace ralvo::files {

bool isDiskFull(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

QString causeText(int error, const QString& target) {
  if (isDiskFull(error)) return QStringLiteral("Levyllä ei ole tarpeeksi tilaa.");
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

}  // namespace ralvo::files
