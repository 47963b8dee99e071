// SPDX-License-Identifier: MIT
// The error the last failed step left, for the caller that reports it.
#include "platform/Error.h"

namespace ralvo {

CurrentError& currentError() {
  static CurrentError current;
  return current;
}

void setCurrentError(const Error& e) {
  setCurrentError(e.number(), e.description());
}

void setCurrentError(int number, const QString& description) {
  currentError().number = number;
  currentError().description = description;
}

void clearCurrentError() {
  setCurrentError(0, QString());
}

}  // namespace ralvo
