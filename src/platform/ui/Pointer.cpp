#include "platform/ui/Pointer.h"

#include <QApplication>
#include <QCursor>

namespace ralvo::ui {
namespace {
bool plainHourglass = false;
}

HourglassGuard::HourglassGuard() {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassGuard::~HourglassGuard() {
  QApplication::restoreOverrideCursor();
}

void setHourglass() {
  if (plainHourglass) return;
  plainHourglass = true;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void restorePointer() {
  if (!plainHourglass) return;
  plainHourglass = false;
  QApplication::restoreOverrideCursor();
}

bool hourglassShown() {
  const QCursor* c = QApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

}  // namespace ralvo::ui
