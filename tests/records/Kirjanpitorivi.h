// SPDX-License-Identifier: MIT
#pragma once
// A bookkeeping row in memory for the transfers' tests.

#include <QHash>
#include <QString>

#include "records/Suunnitelmasta.h"

namespace ralvo::test {

struct MuistiRivi : Kirjanpitorivi {
  QHash<QString, QString> kentat;
  QString kentta(const QString& sarake) const override { return kentat.value(sarake); }
  void aseta(const QString& sarake, const QString& arvo) override { kentat[sarake] = arvo; }
};

}  // namespace ralvo::test
