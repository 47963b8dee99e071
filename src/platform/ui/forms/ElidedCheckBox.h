// SPDX-License-Identifier: MIT
#pragma once
// A check box whose caption of changing length (a chosen fertilizer's name
// and amount) never moves the controls beside it: the box asks for a fixed
// room, and a longer caption is drawn cut with "…": its name (before the
// first ", ") gives way, so that the analysis and the amount after it show.
// text() keeps the whole caption; the caller shows it as the tip.

#include <QCheckBox>

namespace ralvo::ui {

class ElidedCheckBox : public QCheckBox {
 public:
  // Room for this many average characters of the box's font.
  explicit ElidedCheckBox(int characters, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Whether the caption is drawn cut at the box's present width.
  bool isElided() const;
  // The caption as drawn at the box's present width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int textWidth() const;
  int characters_;
};

// Sets the caption and, as its tip, the whole caption.
void setElidedText(ElidedCheckBox* box, const QString& text);

}  // namespace ralvo::ui
