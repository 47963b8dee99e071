// SPDX-License-Identifier: MIT
#pragma once
// Points for the map canvas from a script: each GetPoint takes the next
// entry; with none left the canvas is closed (code 27).

#include <QPointF>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/cad/CadCanvas.h"

namespace ralvo::test {

class ScriptedCanvasInput : public cad::InputSource {
 public:
  ScriptedCanvasInput& click(double x, double y) {
    queue_.push_back({13, QPointF(x, y)});
    return *this;
  }
  ScriptedCanvasInput& cancel(int code = 27) {
    queue_.push_back({code, QPointF()});
    return *this;
  }
  cad::PointInput getPoint(const QString& prompt, std::optional<QPointF>, int) override {
    prompts << prompt;
    // What the user does while the canvas waits (moves the pointer, a bar).
    if (whileWaiting) whileWaiting(prompt);
    if (queue_.empty()) return {};
    const cad::PointInput p = queue_.front();
    queue_.pop_front();
    return p;
  }
  QStringList prompts;
  std::function<void(const QString& prompt)> whileWaiting;

 private:
  std::deque<cad::PointInput> queue_;
};

}  // namespace ralvo::test
