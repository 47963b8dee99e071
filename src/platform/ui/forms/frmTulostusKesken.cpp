// SPDX-License-Identifier: MIT
#include "platform/ui/forms/frmTulostusKesken.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace ralvo::ui {

// Builds a frameless yellow window with an icon and a text, and lets PrintingNotice own it for one
// scope. The window can go before its owner does, by a click or with its parent, so the owner
// holds it through a QPointer and looks again before deleting.
frmTulostusKesken::frmTulostusKesken(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmTulostusKesken"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The controls must exist before adjustSize, and the size must be final before the centring
  // below reads rect().
  luoKontrollit();
  // Centred in the work area of the screen.
  adjustSize();
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void frmTulostusKesken::luoKontrollit() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 128));
  setPalette(pal);
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 12, 24, 12);
  auto* kuva = new QLabel(this);
  kuva->setObjectName(QStringLiteral("imgKuva"));
  kuva->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* teksti = new QLabel(QStringLiteral("Tulostus kesken, odota."), this);
  teksti->setObjectName(QStringLiteral("lblTulostusKesken"));
  teksti->setTextFormat(Qt::PlainText);
  layout->addWidget(kuva);
  layout->addWidget(teksti);
}

void frmTulostusKesken::mousePressEvent(QMouseEvent*) {
  close();
}

PrintingNotice::PrintingNotice(QWidget* parent) : window_(new frmTulostusKesken(parent)) {
  window_->show();
  window_->raise();
  window_->repaint();
  // Lets the window system's pending events through so that the notice appears before the caller's
  // work blocks the loop; user input is held back, so no click can start another command here.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

PrintingNotice::~PrintingNotice() {
  if (window_) {
    window_->hide();
    delete window_.data();
  }
}

}  // namespace ralvo::ui
