// SPDX-License-Identifier: MIT
// A box placed by the rule is placed again while it shows whenever what the
// placement was worked out from changes (on X11 the window manager frames
// and places a window a moment after it shows, on a busy machine later):
// its owner moved or grown, the box shown at another size than it was
// placed at. A box the user moved is the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "platform/ui/forms/PlaceAside.h"
#include "support/forms/ShownBox.h"
#include "support/forms/WaitFor.h"

namespace ralvo {
namespace {

using test::onScreen;
using test::rectText;

// A window whose field fills it, at the screen's top left, and a box the
// rule places beside the field, shown.
struct Owner {
  Owner() {
    owner.move(0, 0);
    owner.resize(420, 200);
    (new QVBoxLayout(&owner))->addWidget(field);
    owner.show();
    box.resize(200, 120);
    QApplication::processEvents();
  }
  void place() { ui::placeAside(&box, {field}); }
  QWidget owner;
  QLineEdit* field = new QLineEdit(&owner);
  QWidget box{&owner, Qt::Dialog};
};

TEST(PlaceAside, PlacedAgainWhenWhatItWasWorkedOutFromChanges) {
  struct Case {
    const char* what;
    std::function<void(Owner&)> change;  // with the box placed and shown
  };
  const Case cases[] = {
      {"the owner moved, as a window manager places it", [](Owner& o) { o.owner.move(300, 250); }},
      {"the owner grown to its rows", [](Owner& o) { o.owner.resize(520, 300); }},
      {"the box shown larger than it was placed at",
       [](Owner& o) {
         o.box.hide();
         o.place();
         o.box.resize(260, 160);
         o.box.show();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owner o;
    o.place();
    o.box.show();
    ASSERT_TRUE(test::waitFor([&] { return ui::standsAsPlaced(&o.box); }));
    ASSERT_FALSE(o.box.frameGeometry().intersects(onScreen(o.field)));
    c.change(o);
    ASSERT_TRUE(test::waitFor([&] { return ui::standsAsPlaced(&o.box); }));
    const QRect box = o.box.frameGeometry();
    EXPECT_FALSE(box.intersects(onScreen(o.field)))
        << "the box " << rectText(box) << " over the field " << rectText(onScreen(o.field));
    EXPECT_TRUE(ui::workArea(&o.box).contains(box)) << rectText(box);
    // Beside it, level with its middle, as the rule puts it.
    EXPECT_EQ(box.center().y(), o.owner.frameGeometry().center().y());
  }
}

// A box the user moved away stays there when its owner moves after; one
// the user left alone follows.
TEST(PlaceAside, ABoxTheUserMovedIsLeftWhereTheUserPutIt) {
  Owner o;
  o.place();
  o.box.show();
  ASSERT_TRUE(test::waitFor([&] { return ui::standsAsPlaced(&o.box); }));
  o.box.move(500, 500);
  QApplication::processEvents();
  o.owner.move(100, 100);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(o.box.pos(), QPoint(500, 500));
}

}  // namespace
}  // namespace ralvo
