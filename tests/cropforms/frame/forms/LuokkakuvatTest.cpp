// SPDX-License-Identifier: MIT
// The parcel's class pictures imgKuvake(0..6) (P, K, Cu, B, Mn, Zn, Mg) in
// the four planning windows after a reset and a fill, and in the four plan
// views.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>

#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/berries/forms/frmNaytaMarja.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/cereal/forms/frmNaytaVilja.h"
#include "cropforms/grassland/forms/frmNaytaNurmi.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "cropforms/othercrops/forms/frmNaytaMuut.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

namespace ralvo {
namespace {

// The icon positions shown.
std::string kuvat(QWidget* w) {
  // Failures come back as text instead of an assertion, so the caller's comparison names the
  // window and the first picture found wanting.
  QStringList r;
  for (int i = 0; i < 7; ++i) {
    auto* l = w->findChild<QLabel*>(QStringLiteral("imgKuvake_%1").arg(i));
    if (!l) return "no imgKuvake_" + std::to_string(i);
    if (l->pixmap().isNull()) return "no picture in imgKuvake_" + std::to_string(i);
    // toInt() reads an unset property as 0, which is also the position expected for "Arv. korkea";
    // the first set of classes holds no 0, so it shows that the property is really set.
    r << QString::number(l->property(kKuvakepaikka).toInt());
  }
  return r.join(u' ').toStdString();
}

// P Huono .. Zn Korkea, Mg none: positions 6 5 4 3 2 1 7.
void ensimmaisetLuokat() {
  // Seven different positions, so that two nutrients swapped in a window change the string.
  gLohko.p = QStringLiteral("Huono");
  gLohko.k = QStringLiteral("Huononlainen");
  gLohko.Cu = QStringLiteral("Välttävä");
  gLohko.B = QStringLiteral("Tyydyttävä");
  gLohko.Mn = QStringLiteral("Hyvä");
  gLohko.Zn = QStringLiteral("Korkea");
  gLohko.Mg = QStringLiteral("-");
}
const std::string kEnsimmaiset = "6 5 4 3 2 1 7";

// Every class "Arv. korkea" but K "Hyvä".
void toisetLuokat() {
  // Each position differs from the one the first set gives (6 to 0, 5 to 2, 4 to 0 and so on), so
  // a picture left over from the reset cannot pass for a filled one.
  for (auto* l : {&gLohko.p, &gLohko.Cu, &gLohko.B, &gLohko.Mn, &gLohko.Zn, &gLohko.Mg})
    *l = QStringLiteral("Arv. korkea");
  gLohko.k = QStringLiteral("Hyvä");
}
const std::string kToiset = "0 2 0 0 0 0 0";

struct Luokkakuvat : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    gLannoitteet.assign(2, tLannoite{});
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, true, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Hyvä"), e, e, e, e,
                                      e, e, e, e, e, e);
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 2.5f;
  }
  void TearDown() override {
    // lomake() hands out a window that outlives the call, so the windows are taken down here lest
    // one test's state reach the next.
    Viljat::pura();
    frmNurmet::pura();
    frmMarjat::pura();
    frmMuut::pura();
  }
};

}  // namespace

TEST_F(Luokkakuvat, EachPlanningWindowShowsTheParcelsClassesAfterAResetAndAFill) {
  test::MessageScript viestit;
  viestit.acceptAll();
  // The return type is spelled out because a lambda would otherwise deduce a window by value, and
  // a widget cannot be copied. The window is fetched when its row's turn comes.
  const struct {
    const char* nimi;
    std::function<CropPlanningWindow&()> ikkuna;
  } ikkunat[] = {
      {"Viljat", []() -> CropPlanningWindow& { return Viljat::lomake(); }},
      {"frmNurmet", []() -> CropPlanningWindow& { return frmNurmet::lomake(); }},
      {"frmMarjat", []() -> CropPlanningWindow& { return frmMarjat::lomake(); }},
      {"frmMuut", []() -> CropPlanningWindow& { return frmMuut::lomake(); }},
  };
  for (const auto& k : ikkunat) {
    CropPlanningWindow& w = k.ikkuna();
    // The planning interface is cast across to the widget side, which the search for children
    // needs; the result is null if the window is no widget.
    auto* lomake = dynamic_cast<QWidget*>(&w);
    ASSERT_NE(lomake, nullptr) << k.nimi;
    ensimmaisetLuokat();
    // The classes are set before the call that shows them. No reset comes between the two sets, so
    // the fill must renew the pictures by itself.
    w.nollaa();
    EXPECT_EQ(kuvat(lomake), kEnsimmaiset) << k.nimi << " reset";
    toisetLuokat();
    w.tayta();
    EXPECT_EQ(kuvat(lomake), kToiset) << k.nimi << " fill";
    // A missing label has already failed the comparison above; the guard lets the remaining
    // windows still be checked.
    if (auto* kali = lomake->findChild<QLabel*>(QStringLiteral("imgKuvake_1"))) {
      EXPECT_EQ(kali->toolTip(), QStringLiteral("K: Hyvä")) << k.nimi;
    }
  }
}

TEST_F(Luokkakuvat, EachPlanViewShowsTheParcelsClasses) {
  ensimmaisetLuokat();
  const struct {
    const char* nimi;
    std::function<void()> nayta;
  } nakymat[] = {
      {"frmNaytaVilja", [] { frmNaytaVilja::NaytaViljaSuunnitelma(); }},
      {"frmNaytaNurmi", [] { frmNaytaNurmi::NaytaNurmi(); }},
      {"frmNaytaMarja", [] { frmNaytaMarja::NaytaMarja(); }},
      {"frmNaytaMuut", [] { frmNaytaMuut::NaytaMuut(); }},
  };
  for (const auto& k : nakymat) {
    std::string nahty;
    // The handler is set before the view opens, since a modal view holds the call until it is
    // closed. If none opens, nahty stays empty and the comparison fails.
    test::onNextModal([&](QWidget* d) {
      nahty = kuvat(d);
      test::reject(d);
    });
    k.nayta();
    EXPECT_EQ(nahty, kEnsimmaiset) << k.nimi;
  }
}

}  // namespace ralvo
