#include "map/KarttaLukko.h"

#include <QDir>
#include <QLockFile>
#include <memory>

#include "map/basKartta.h"

namespace ralvo {

bool KarttaToisenKopionKaytossa() {
  static std::unique_ptr<QLockFile> lukko;
  if (lukko && lukko->isLocked()) return false;
  const QString juuri = HaeKarttojenJuurikansio();
  if (juuri.isEmpty()) return false;
  lukko = std::make_unique<QLockFile>(QDir(juuri).filePath(QStringLiteral("kartat.lock")));
  // Never stale by age: a copy may keep its maps open for days.
  lukko->setStaleLockTime(0);
  return !lukko->tryLock(0);
}

}  // namespace ralvo
