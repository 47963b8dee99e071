#pragma once
// Maps for tests in the program folder's map root.

#include <QDir>
#include <QString>

#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "platform/cad/CadCanvas.h"
#include "support/BmpFiles.h"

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

// The same with a background of 100 x 200 pixels and the size 400 x 800 m.
inline QString newScaledTestMap(const QString& tila = QStringLiteral("tila"),
                                const QString& nimi = QStringLiteral("pelto")) {
  const QString taulu = newTestMap(tila, nimi);
  cad::CadCanvas c;
  BmpSpec s;
  s.width = 100;
  s.height = 200;
  TallennaTaustakartanNimi(c, taulu, writeBmp(taulu + QStringLiteral(".bmp"), s));
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("400"), QStringLiteral("800"));
  c.UseTable({});
  return taulu;
}

}  // namespace ralvo::test
