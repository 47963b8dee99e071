// SPDX-License-Identifier: MIT
#pragma once
// Which file the plan window read: whether there is one at its path, and
// the changes other programs have made in it as the database layer has seen
// them. A program that rewrites the file in place (another program's commit,
// other bytes copied over it) or puts a file of other bytes in its place (a
// sync tool, a copy renamed over it) changes it; a time moved or the same
// bytes put back do not, nor do the program's own writes, so nothing needs
// noting after each of them.

#include <QString>
#include <cstdint>

namespace ralvo {

class PlanFileIdentity {
 public:
  PlanFileIdentity() = default;
  // The file at the path now; an empty identity when there is none.
  static PlanFileIdentity of(const QString& path);
  bool present() const { return present_; }
  // Present, and looked at by the database layer (which counts the changes).
  bool known() const { return present_ && othersChanges_ != ~std::uint64_t(0); }
  bool operator==(const PlanFileIdentity&) const = default;

 private:
  bool present_ = false;
  // Other programs' changes seen; all ones when the file could not be read
  // as a database.
  std::uint64_t othersChanges_ = 0;
};

// What the window tells when the file under it is another one or was
// changed by another program (`gone` when there is no file at all), naming it.
QString planFileChangedText(const QString& path, bool gone);

}  // namespace ralvo
