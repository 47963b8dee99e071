// SPDX-License-Identifier: MIT
#pragma once
// The widgets of the three-application grid (KolmenKerranRuudukko.h): rows
// "1.", "2.", "3." with need, reduction and amount per nutrient, the
// fertilizer box, "Ei", the N up-down control and the N lamp of each
// application. It shows a tKolmenKerranRuudukko and reports the user's
// actions through its callbacks; the window owning it runs the steps.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "platform/ui/forms/ElidedCheckBox.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ralvo {

struct tRuudukonAsetukset {
  QString otsikko =
      QStringLiteral("Annettava lannoitteissa ( tarve / vähennykset / lannoitteessa )");
  // The largest amount the boxes take, N, P, K.
  std::array<int, 3> suurinMaara{300, 100, 250};
  // The room of a chosen fertilizer's caption, in average characters; a
  // longer one is drawn cut, whole in its tip.
  int lannoitteenMerkit = 32;
};

class KolmenKerranRuudukkoNakyma : public QWidget {
 public:
  explicit KolmenKerranRuudukkoNakyma(const tRuudukonAsetukset& asetukset,
                                      QWidget* vanhempi = nullptr);

  // Writes every cell, box and row from the state.
  void nayta(const tKolmenKerranRuudukko& r, const std::array<bool, 3>& lamput);

  // The applications' rows, cell by cell, without the captions above them.
  std::vector<const QWidget*> rivit() const;

  // The user's actions: an amount box left with its text and the value it
  // had at focus; a fertilizer box clicked; "Ei"; the up-down control; a
  // lamp clicked.
  std::function<void(int k, int n, const QString& teksti, int tullessa)> maaraPoistui;
  std::function<void(int k, bool ruksi)> lannoiteKlikattu;
  std::function<void(int k)> eiKlikattu;
  std::function<void(int k, int arvo)> ylosAlas;
  std::function<void(int k)> lamppuKlikattu;

  // [application][nutrient]
  std::array<std::array<QLabel*, 3>, 3> tarve{}, vahennys{};
  std::array<std::array<QLineEdit*, 3>, 3> maara{};
  // A long caption is drawn cut; the tip holds it whole.
  std::array<ui::ElidedCheckBox*, 3> chkLannoite{};
  std::array<QPushButton*, 3> cmdEiLannoitetta{};
  std::array<QSpinBox*, 3> scrollMuutaN{};
  std::array<QLabel*, 3> imgLamppuNRaja{};

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  tRuudukonAsetukset asetukset_;
  int tullessa_ = 0;
};

}  // namespace ralvo
