// SPDX-License-Identifier: MIT
// The manure row and the opening the four crop planning windows share
// through their shell, each window in turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <type_traits>

#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "plandb/NameLists.h"
#include "plandb/tLohko.h"
#include "support/forms/ModalDriver.h"

namespace ralvo {
namespace {

template <class Ikkuna>
struct Lantarivi : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    gLohko.perLohTunnus = QStringLiteral("1234567890");
  }
  void TearDown() override {
    Ikkuna::pura();
    Ikkuna::kytkennat() = talletetut_;
  }

 private:
  const std::remove_reference_t<decltype(Ikkuna::kytkennat())> talletetut_ = Ikkuna::kytkennat();
};

using Ikkunat = ::testing::Types<Viljat, frmMuut, frmNurmet, frmMarjat>;
TYPED_TEST_SUITE(Lantarivi, Ikkunat);

// The hooks are read when a button is clicked, not when the window is made:
// the wiring of the program may set them later.
TYPED_TEST(Lantarivi, SyysAndNaytaReachTheHooksSetWhenClicked) {
  QStringList ensin, sitten;
  TypeParam::kytkennat().naytaSyyslanta = [&](const QString& t) { ensin << t; };
  TypeParam& w = TypeParam::lomake();
  ASSERT_TRUE(w.cmdSyyslanta->isEnabled());
  w.cmdSyyslanta->click();
  TypeParam::kytkennat().naytaSyyslanta = [&](const QString& t) { sitten << t; };
  w.cmdSyyslanta->click();
  EXPECT_EQ(ensin, QStringList{QStringLiteral("1234567890")});
  EXPECT_EQ(sitten, QStringList{QStringLiteral("1234567890")});

  // The other-crops window shows the manures by its own dialog.
  if constexpr (requires { TypeParam::kytkennat().naytaLannat; }) {
    QList<QWidget*> omistajat;
    TypeParam::kytkennat().naytaLannat = [&](QWidget* o) { omistajat << o; };
    w.cmdNaytaLanta->setEnabled(true);
    w.cmdNaytaLanta->click();
    EXPECT_EQ(omistajat, QList<QWidget*>{&w});
  }
}

// The window is only hidden between parcels: the next parcel is still
// planned from the top, with the crop list in sight.
TYPED_TEST(Lantarivi, TheNextParcelIsPlannedFromTheTop) {
  TypeParam& w = TypeParam::lomake();
  int vieritetty = -1, avattaessa = -1;
  test::onNextModal([&](QWidget* d) {
    d->setMaximumHeight(300);  // lower than the controls, whatever the screen
    QApplication::processEvents();
    QScrollBar* palkki = d->findChild<QScrollArea*>()->verticalScrollBar();
    palkki->setValue(palkki->maximum());
    vieritetty = palkki->value();
    test::click(d, QStringLiteral("Peruuta"));
  });
  w.naytaModaalisena();
  test::onNextModal([&](QWidget* d) {
    avattaessa = d->findChild<QScrollArea*>()->verticalScrollBar()->value();
    test::click(d, QStringLiteral("Peruuta"));
  });
  w.naytaModaalisena();
  EXPECT_GT(vieritetty, 0);
  EXPECT_EQ(avattaessa, 0);
}

}  // namespace
}  // namespace ralvo
