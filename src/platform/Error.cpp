#include "platform/Error.h"

namespace ralvo {

CurrentError& currentError() {
  // Each thread its own: a reading thread's failure is its own business.
  thread_local CurrentError current;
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
