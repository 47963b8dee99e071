// SPDX-License-Identifier: MIT
#pragma once
// The stock window "Varastotilanne": the fertilizers and manure types in
// stock, beside the plan window until closed or until the plan closes; and
// the stock recomputation that keeps it and the menu "&Varastot" current.

#include <QWidget>

class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;

namespace ralvo {

// Recomputes the manure stocks, then the fertilizer stocks, then the stock
// lines of the plan window's menu and of the stock window.
void PaivitaVarastot();
// Rebuilds the lines after the menu's separator and, when the stock window
// is shown, its list. Null: the plan window's menu, when a plan is open.
void PaivitaVarastolista(QMenu* varastot = nullptr);

class frmVarastoikkuna : public QWidget {
  Q_OBJECT
 public:
  // The window, made when luo is set and there is none; else null when none.
  static frmVarastoikkuna* ikkuna(bool luo);
  static void pura();

  // Shows the window modeless, its owner as the box says.
  void AsetaIkkuna();
  void taytaLista(const QStringList& rivit);

  QListWidget* lstVarastot = nullptr;
  QWidget* picAlakehys = nullptr;
  QCheckBox* chkPaalimmaisena = nullptr;
  QPushButton* cmdSulje = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  frmVarastoikkuna();
  ~frmVarastoikkuna() override;
};

}  // namespace ralvo
