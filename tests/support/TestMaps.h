// SPDX-License-Identifier: MIT
#pragma once
// Maps for tests in the program folder's map root.

#include <QDir>
#include <QString>

#include "map/basKartta.h"
#include "platform/cad/CadCanvas.h"

namespace ralvo::test {

// A new map "<root>/<farm>/<name>"; its table path.
inline QString newTestMap(const QString& tila = QStringLiteral("tila"),
                          const QString& nimi = QStringLiteral("pelto")) {
  const QString juuri = HaeKarttojenJuurikansio();
  QDir(juuri).mkpath(tila);
  cad::CadCanvas c;
  LuoKarttatietokanta(c, nimi + QStringLiteral(".dbf"), QDir(juuri).filePath(tila));
  return QDir(juuri).filePath(tila + u'/' + nimi);
}

}  // namespace ralvo::test
