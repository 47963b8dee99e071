// SPDX-License-Identifier: MIT
#pragma once
// The print window reaches the area-aid parcel form through this hook; unset,
// "Täytä lomake" and the form's print option stay disabled.

#include <QString>
#include <functional>

class QWidget;

namespace ralvo {

struct tLomake102bKytkenta {
  // Opens the form window modally on the plan file at tietokanta.
  std::function<void(QWidget* omistaja, const QString& tietokanta)> tayta102b;
};

inline tLomake102bKytkenta& lomake102bKytkenta() {
  static tLomake102bKytkenta k;
  return k;
}

}  // namespace ralvo
