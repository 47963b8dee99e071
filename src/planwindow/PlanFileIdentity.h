// SPDX-License-Identifier: MIT
#pragma once
// Which file the plan window read: the file itself (its device and inode),
// not what it holds. A program that puts another file in the plan's place
// (a sync tool, a copy renamed over it) changes it; the program's own
// writes, made in the file in place, do not, so nothing needs noting after
// each of them.

#include <QString>
#include <cstdint>

namespace ralvo {

class PlanFileIdentity {
 public:
  PlanFileIdentity() = default;
  // The file at the path now; an empty identity when there is none.
  static PlanFileIdentity of(const QString& path);
  bool present() const { return present_; }
  bool operator==(const PlanFileIdentity&) const = default;

 private:
  bool present_ = false;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
};

// What the window tells when the file under it is another one (`gone` when
// there is no file at all), naming it.
QString planFileChangedText(const QString& path, bool gone);

}  // namespace ralvo
