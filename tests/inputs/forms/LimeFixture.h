// SPDX-License-Identifier: MIT
#pragma once
// A parcel on clay of middle humus (2.5 ha, pH 6.1, Ca 1200, Mg 200) made
// current, with its samples, and a program folder whose common database
// the lime windows read.

#include <QString>
#include <memory>

#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "support/TempProgramFolder.h"

namespace ralvo::test {

class LimeParcel {
 public:
  LimeParcel();
  ~LimeParcel();
  // A sample with its pH value and Ca and Mg values, classes derived.
  static NayteRef nayte(const QString& ph, const QString& ca, const QString& mg);
  // The parcel's pH value, its class derived.
  static void asetaPh(const QString& ph);
  QString yhteinenKanta() const;

 private:
  TempProgramFolder folder_;
};

}  // namespace ralvo::test
