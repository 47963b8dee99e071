// SPDX-License-Identifier: MIT
#pragma once
// Plan records for tests: every stored field given a value of its own, so a
// round trip that swaps, drops or truncates a column shows.

#include <QString>
#include <span>
#include <type_traits>
#include <variant>

#include "plandb/PlanRow.h"

namespace ralvo::test {

// The field a column names: the member itself, or a fixed-width text's text.
template <class R, class M>
decltype(auto) field(R& r, const M& m) {
  if constexpr (std::is_member_object_pointer_v<M>)
    return (r.*m);
  else
    return m.get(r);
}

// Calls give(n, member) for every Plan column, n counting every column from 1.
template <class R, class F>
void forEachPlanField(std::span<const PlanColumn<R>> sarakkeet, F&& give) {
  int i = 0;
  for (const PlanColumn<R>& c : sarakkeet) {
    ++i;
    if (c.kind == ColumnKind::Plan) std::visit([&](auto m) { give(i, m); }, c.member);
  }
}

// Gives every Plan field of the record a value of its own (texts "t<n>",
// numbers +-n or n.25, flags true, masks "maski<n> ").
template <class R>
void fillDistinct(R& r, std::span<const PlanColumn<R>> sarakkeet) {
  forEachPlanField(sarakkeet, [&](int i, auto m) {
    if constexpr (!std::is_member_object_pointer_v<decltype(m)>) {
      m.set(r, QStringLiteral("maski%1 ").arg(i));
    } else {
      using T = std::remove_cvref_t<decltype(r.*m)>;
      if constexpr (std::is_same_v<T, QString>)
        r.*m = QStringLiteral("t%1").arg(i);
      else if constexpr (std::is_same_v<T, bool>)
        r.*m = true;
      else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        r.*m = T(i) + T(0.25);
      else
        r.*m = T(i % 2 ? -i : i);
    }
  });
}

}  // namespace ralvo::test
