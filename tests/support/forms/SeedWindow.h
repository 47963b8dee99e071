// SPDX-License-Identifier: MIT
#pragma once
// The seed window as a crop window opens it, driven by a test.

#include <QComboBox>

#include "support/forms/ModalDriver.h"

namespace ralvo::test {

// The next seed window opens with no variety ("-") in its first list; the
// first variety of the catalogue is taken and the window closed with OK.
inline void takeFirstVarietyInNextSeedWindow() {
  onNextModal([](QWidget* d) {
    auto* lista = control<QComboBox>(d, QStringLiteral("lstLajike_0"));
    EXPECT_EQ(lista->currentText(), QStringLiteral("-"));
    lista->setCurrentIndex(1);
    Q_EMIT lista->activated(1);
    click(d, QStringLiteral("OK"));
  });
}

}  // namespace ralvo::test
