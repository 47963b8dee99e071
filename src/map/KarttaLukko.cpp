// SPDX-License-Identifier: MIT
#include "map/KarttaLukko.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

#include "map/basKartta.h"

namespace ralvo {

namespace {

struct Karttalukko {
  std::unique_ptr<QLockFile> lukko;
  QString polku;
  ~Karttalukko() {
    // A root removed meanwhile (a test's folder) has nothing left to unlock:
    // the lock is kept, still reachable, as the program ends.
    static QLockFile* volatile jatetty = nullptr;
    if (lukko && !QFileInfo::exists(polku)) jatetty = lukko.release();
  }
};

}  // namespace

bool KarttaToisenKopionKaytossa() {
  static Karttalukko k;
  const QString juuri = HaeKarttojenJuurikansio();
  if (juuri.isEmpty()) return false;
  const QString polku = QDir(juuri).filePath(QStringLiteral("kartat.lock"));
  if (k.lukko && k.lukko->isLocked() && k.polku == polku) return false;
  k.lukko = std::make_unique<QLockFile>(polku);
  k.polku = polku;
  // Never stale by age: a copy may keep its maps open for days.
  k.lukko->setStaleLockTime(0);
  return !k.lukko->tryLock(0);
}

}  // namespace ralvo
