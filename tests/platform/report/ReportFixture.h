// SPDX-License-Identifier: MIT
#pragma once
// A plan with a few parcels and cereal plans, and templates written beside it.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "support/TempPlan.h"

namespace ralvo::test {

class ReportFixture {
 public:
  // Parcels (stored order): 3 "Ylä" VILJA plan 11; 1 "Äijälä" VILJA plan 12;
  // 2 "Alho" no plan; 4 "Öljy" VILJA plan 99 (no such row). VILJA rows 12, 11.
  ReportFixture() {
    rawSql(plan.path(),
           QStringLiteral(
               "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, fKeyTamaVuosi, tauluTamaVuosi) VALUES"
               " (3, 'Ylä', 2.5, 11, 'VILJA'), (1, 'Äijälä', 1.25, 12, 'VILJA'),"
               " (2, 'Alho', 4, 0, 'UUSI '), (4, 'Öljy', 3, 99, 'VILJA');"
               "INSERT INTO VILJA (keyVilja, fKeyLohko, lanNimi0, txtMuistilappu) VALUES"
               " (12, 1, 'Y-lannos 1', 'Kalkitse syksyllä'), (11, 3, 'Kemira 2', '');"));
  }

  QString writeTemplate(const QString& name, const QString& xml) const {
    const QString path = plan.folder() + u'/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xml.toUtf8());
    return path;
  }

  TempPlan plan;
};

}  // namespace ralvo::test
