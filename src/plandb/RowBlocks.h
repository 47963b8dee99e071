#pragma once
// Rows of values of one width, as a one-pass read keeps a table's rows for
// lookups: held in blocks of many rows, so that a table costs one allocation
// a block rather than one a row, and none so large that the allocator maps
// fresh memory for it (pages the kernel clears again on every read).

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "platform/db/Value.h"

namespace ralvo {

class RowBlocks {
 public:
  explicit RowBlocks(std::size_t width = 1) : width_(std::max<std::size_t>(width, 1)) {}
  RowBlocks(RowBlocks&& o) noexcept
      : width_(o.width_), rows_(std::exchange(o.rows_, 0)), blocks_(std::move(o.blocks_)) {}
  RowBlocks& operator=(RowBlocks&& o) noexcept {
    if (this != &o) {
      clear();
      width_ = o.width_;
      rows_ = std::exchange(o.rows_, 0);
      blocks_ = std::move(o.blocks_);
    }
    return *this;
  }
  ~RowBlocks() { clear(); }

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
  // The blocks go to the spares, emptied, as many as are kept.
  void clear() {
    std::vector<std::vector<db::Value>>& spares = spareBlocks();
    for (std::vector<db::Value>& b : blocks_) {
      if (spares.size() >= kSpareBlocks) break;
      b.clear();
      spares.push_back(std::move(b));
    }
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
      std::vector<std::vector<db::Value>>& spares = spareBlocks();
      if (spares.empty()) {
        blocks_.emplace_back();
      } else {
        blocks_.push_back(std::move(spares.back()));
        spares.pop_back();
      }
      blocks_.back().reserve(perBlock);
    }
    ++rows_;
    return blocks_.back();
  }
  // Blocks emptied by earlier reads, kept for the next (at most 6 MB): memory
  // the program has touched before, where fresh memory faults a page at a
  // time on every read (a plan of 4,000 parcels takes some 80 blocks).
  static constexpr std::size_t kSpareBlocks = 96;
  static std::vector<std::vector<db::Value>>& spareBlocks() {
    static thread_local std::vector<std::vector<db::Value>> spares;
    return spares;
  }
  std::size_t width_;
  std::size_t rows_ = 0;
  std::vector<std::vector<db::Value>> blocks_;
};

}  // namespace ralvo
