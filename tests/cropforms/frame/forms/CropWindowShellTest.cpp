// SPDX-License-Identifier: MIT
// The manure row the four crop planning windows share through their shell,
// each window in turn.
#include <gtest/gtest.h>

#include <QList>
#include <QPushButton>
#include <QStringList>
#include <type_traits>

#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "plandb/NameLists.h"
#include "plandb/tLohko.h"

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

}  // namespace
}  // namespace ralvo
