#pragma once
// The parcel list of the plan window. Its click, double click and keys are
// passed on as explicit calls, only when they come from the user: code that
// fills or selects rows never runs the click handling by accident.

#include <QListWidget>
#include <functional>

namespace ralvo {

class VapaatLista : public QListWidget {
 public:
  explicit VapaatLista(QWidget* vanhempi);

  std::function<void()> klikattu;
  std::function<void()> tuplaklikattu;
  std::function<void(int key)> nappain;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace ralvo
