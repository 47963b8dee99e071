// SPDX-License-Identifier: MIT
#pragma once
// A crop window's store checked column by column: the window is filled from a
// record whose every column holds a value of its own (fillDistinct) and
// stores into a record holding values no window writes (fillUnwritten), so a
// column the store forgets keeps its unwritten value and a column stored
// from the wrong place comes back changed.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <type_traits>
#include <variant>

#include "plandb/PlanRow.h"
#include "planwindow/PlanningFlags.h"
#include "support/MessageScript.h"
#include "support/PlanRecordFill.h"

namespace ralvo::test {

// Every Plan field a value out of any window's reach: texts "?<n>", numbers
// 30000 + n, flags false, masks of "?".
template <class R>
void fillUnwritten(R& r, std::span<const PlanColumn<R>> sarakkeet) {
  forEachPlanField(sarakkeet, [&](int i, auto m) {
    if constexpr (!std::is_member_object_pointer_v<decltype(m)>) {
      m.set(r, QString(m.width(), QLatin1Char('?')));
    } else {
      using T = std::remove_cvref_t<decltype(r.*m)>;
      if constexpr (std::is_same_v<T, QString>)
        r.*m = QStringLiteral("?%1").arg(i);
      else if constexpr (std::is_same_v<T, bool>)
        r.*m = false;
      else
        r.*m = T(30000 + i);
    }
  });
}

// The record a window stored against the one it was filled from: a column
// named in `lasketut` (computed afresh by the window) must have been written,
// every other Plan column must come back as it was filled.
template <class R>
void expectStoredAsFilled(const R& tallennettu, const R& taytetty, const R& kirjoittamaton,
                          std::span<const PlanColumn<R>> sarakkeet, const QStringList& lasketut) {
  for (const PlanColumn<R>& c : sarakkeet) {
    if (c.kind != ColumnKind::Plan) continue;
    const QString nimi = QString::fromLatin1(c.name);
    std::visit(
        [&](auto m) {
          const auto& arvo = field(tallennettu, m);
          if (lasketut.contains(nimi))
            EXPECT_FALSE(arvo == field(kirjoittamaton, m)) << c.name << " was not written";
          else
            EXPECT_TRUE(arvo == field(taytetty, m)) << c.name << " did not come back";
        },
        c.member);
  }
}

// A window's store checked: the window filled from `taytetty` stores with
// `hyvaksy` (its OK, the answers queued in `viestit`) into the crop-plan
// record `tietue` set to unwritten values; then the columns as above.
template <class R>
void expectWindowStoresAsFilled(R& tietue, const R& taytetty,
                                std::span<const PlanColumn<R>> sarakkeet,
                                const std::function<void()>& hyvaksy, const MessageScript& viestit,
                                const QStringList& lasketut) {
  R kirjoittamaton;
  fillUnwritten(kirjoittamaton, sarakkeet);
  tietue = kirjoittamaton;
  hyvaksy();
  ASSERT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  expectStoredAsFilled(tietue, taytetty, kirjoittamaton, sarakkeet, lasketut);
}

}  // namespace ralvo::test
