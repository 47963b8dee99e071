// SPDX-License-Identifier: MIT
#include "frame/forms/Kuvavarasto.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "frame/ProgramFolder.h"

namespace ralvo {
namespace {

QString kuvanPolku(const QString& tiedosto) {
  for (const QString& kansio : {programFolder(), installedDataFolder()}) {
    if (kansio.isEmpty()) continue;
    const QString polku = QDir(kansio).filePath(QStringLiteral("kuvat/") + tiedosto);
    if (QFileInfo::exists(polku)) return polku;
  }
  return {};
}

}  // namespace

QPixmap varastonKuva(const QString& nimi) {
  static QHash<QString, QPixmap> luetut;
  const auto loydetty = luetut.constFind(nimi);
  if (loydetty != luetut.constEnd()) return *loydetty;
  QPixmap kuva;
  const QString polku = kuvanPolku(nimi + QStringLiteral(".png"));
  if (!polku.isEmpty()) kuva.load(polku, "PNG");
  luetut.insert(nimi, kuva);
  return kuva;
}

QIcon varastonKuvake(const QString& nimi) {
  QIcon kuvake;
  for (const QString& koko : {QString(), QStringLiteral("_32")}) {
    const QPixmap kuva = varastonKuva(nimi + koko);
    if (!kuva.isNull()) kuvake.addPixmap(kuva);
  }
  return kuvake;
}

}  // namespace ralvo
