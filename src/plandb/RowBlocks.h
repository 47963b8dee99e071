// SPDX-License-Identifier: MIT
#pragma once
// Rows of values of one width, as a one-pass read keeps a table's rows for
// lookups: held in blocks of many rows, so that a table costs one allocation
// a block rather than one a row, and none so large that the allocator maps
// fresh memory for it (pages the kernel clears again on every read).

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "platform/db/Value.h"

namespace ralvo {

class RowBlocks {
 public:
  explicit RowBlocks(std::size_t width = 1) : width_(std::max<std::size_t>(width, 1)) {}

  void push(std::span<const db::Value> row) {
    std::vector<db::Value>& b = place();
    b.insert(b.end(), row.begin(), row.end());
  }
  // The same, the values moved in (left as moved-from).
  void take(std::span<db::Value> row) {
    std::vector<db::Value>& b = place();
    b.insert(b.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
  }
  std::span<const db::Value> row(std::size_t i) const {
    const std::size_t perBlock = rowsPerBlock();
    return std::span<const db::Value>(blocks_[i / perBlock])
        .subspan((i % perBlock) * width_, width_);
  }
  std::size_t size() const { return rows_; }
  bool empty() const { return rows_ == 0; }
  void clear() {
    blocks_.clear();
    rows_ = 0;
  }

 private:
  // Well below the allocator's threshold for mapping memory of its own.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  std::size_t rowsPerBlock() const {
    return std::max<std::size_t>(1, kBlockBytes / (sizeof(db::Value) * width_));
  }
  // The block the next row goes to, counted in.
  std::vector<db::Value>& place() {
    const std::size_t perBlock = rowsPerBlock() * width_;
    if (blocks_.empty() || blocks_.back().size() + width_ > perBlock) {
      blocks_.emplace_back();
      blocks_.back().reserve(perBlock);
    }
    ++rows_;
    return blocks_.back();
  }
  std::size_t width_;
  std::size_t rows_ = 0;
  std::vector<std::vector<db::Value>> blocks_;
};

}  // namespace ralvo
