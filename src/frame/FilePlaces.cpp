// SPDX-License-Identifier: MIT
#include "frame/FilePlaces.h"

#include <QDir>
#include <QStorageInfo>

#include "plandb/tOhjelmanAsetukset.h"

namespace ralvo {

// Gathers the folders offered to the user from the home folder, the program folder setting and the
// mounted volumes. Each path goes through ilmanLoppuviivaa, so one place has one spelling and
// duplicates can be found by comparing texts; an empty path becomes "/".
QString ilmanLoppuviivaa(const QString& kansio) {
  const QString k = QDir::cleanPath(kansio);
  return k.isEmpty() ? QStringLiteral("/") : k;
}

QStringList TiedostoPaikat() {
  QStringList paikat{ilmanLoppuviivaa(QDir::homePath())};
  if (!gOhjelmanAsetukset.sOhjelmaKansio.isEmpty())
    paikat << ilmanLoppuviivaa(gOhjelmanAsetukset.sOhjelmaKansio);
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) paikat << ilmanLoppuviivaa(v.rootPath());
  // The home or program folder may itself be a mounted volume's root.
  paikat.removeDuplicates();
  return paikat;
}

QString LevykeasemanPaikka() {
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString juuri = v.rootPath();
    if (v.isValid() && v.isReady() &&
        (juuri.startsWith(QLatin1String("/media/")) ||
         juuri.startsWith(QLatin1String("/run/media/"))))
      return ilmanLoppuviivaa(juuri);
  }
  return ilmanLoppuviivaa(QDir::homePath());
}

}  // namespace ralvo
