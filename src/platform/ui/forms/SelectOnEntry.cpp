// SPDX-License-Identifier: MIT
#include "platform/ui/forms/SelectOnEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace ralvo {

namespace {

// Selects a line edit's text as focus enters it, through an event filter the field owns as its
// child. Focus-in queues the selection; after focus by mouse, the button release queues it again.
class Valitsija : public QObject {
 public:
  explicit Valitsija(QLineEdit* kentta) : QObject(kentta), kentta_(kentta) {}

  bool eventFilter(QObject* kohde, QEvent* e) override {
    if (kohde != kentta_) return false;
    const bool tullessa = e->type() == QEvent::FocusIn;
    if (tullessa || (e->type() == QEvent::MouseButtonRelease && hiirella_)) {
      // The release clears the flag, so later clicks in the focused field place the cursor as
      // usual.
      hiirella_ = tullessa && static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
      QLineEdit* k = kentta_;
      QMetaObject::invokeMethod(
          k, [k] { ValitseTeksti(k); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QLineEdit* kentta_;
  bool hiirella_ = false;
};

}  // namespace

void ValitseTeksti(QLineEdit* kentta) {
  if (kentta && !kentta->text().isEmpty()) kentta->setSelection(0, int(kentta->text().size()));
}

void valitseTullessa(QLineEdit* kentta) {
  kentta->installEventFilter(new Valitsija(kentta));
}

}  // namespace ralvo
