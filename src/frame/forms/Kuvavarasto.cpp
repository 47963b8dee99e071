// SPDX-License-Identifier: MIT
#include "frame/forms/Kuvavarasto.h"

#include <QDir>
#include <QHash>

#include "frame/ProgramFolder.h"
#include "platform/GuardedRead.h"

namespace ralvo {
namespace {

// A button picture is a few kilobytes; nothing longer is one of ours.
constexpr qint64 kKuvaEnintaan = 1 << 20;

QByteArray kuvanTavut(const QString& tiedosto) {
  const QString kansio = installedDataFolder();
  // An empty folder name must stop here: QDir would take it as the current directory, and the
  // picture would be looked up there.
  if (kansio.isEmpty()) return {};
  files::FileKind laji{};
  const QByteArray tavut = files::readRegular(
      QDir(kansio).filePath(QStringLiteral("kuvat/") + tiedosto), kKuvaEnintaan, laji);
  // Exactly 1048576 bytes still passes; one more gives the same empty result as no data folder.
  return tavut.size() > kKuvaEnintaan ? QByteArray() : tavut;
}

}  // namespace

QPixmap varastonKuva(const QString& nimi) {
  static QHash<QString, QPixmap> luetut;
  const auto loydetty = luetut.constFind(nimi);
  if (loydetty != luetut.constEnd()) return *loydetty;
  QPixmap kuva;
  const QByteArray tavut = kuvanTavut(nimi + QStringLiteral(".png"));
  if (!tavut.isEmpty()) kuva.loadFromData(tavut, "PNG");
  // A null picture is stored too, so a missing or undecodable file is not tried again until the
  // program restarts.
  luetut.insert(nimi, kuva);
  return kuva;
}

QIcon varastonKuvake(const QString& nimi) {
  QIcon kuvake;
  // For "x" this tries "x.png", then "x_32.png"; with neither, the icon stays null.
  for (const QString& koko : {QString(), QStringLiteral("_32")}) {
    const QPixmap kuva = varastonKuva(nimi + koko);
    if (!kuva.isNull()) kuvake.addPixmap(kuva);
  }
  return kuvake;
}

}  // namespace ralvo
