// SPDX-License-Identifier: MIT
// What the widget services set up for the whole process: the memory a
// closed window frees stays with the process for the windows after it.
#include <gtest/gtest.h>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstring>
#include <memory>

#include "platform/ui/forms/WidgetServices.h"

#if defined(__GLIBC__)
TEST(WidgetServices, MemoryAClosedWindowFreedStaysForTheNext) {
  ralvo::ui::installWidgetServices();
  const size_t size = 24 << 20;  // what a window on a large map holds
  // Measured against the arena as it stands: earlier work in the process may
  // already have left room enough for the block in it.
  const struct mallinfo2 before = mallinfo2();
  struct mallinfo2 held {};
  {
    std::unique_ptr<char[]> block(new char[size]);
    std::memset(block.get(), 1, size);
    volatile char seen = block[size / 2];
    (void)seen;
    held = mallinfo2();
  }
  const struct mallinfo2 after = mallinfo2();
  // Not a mapping of its own, which the free would hand back at once...
  EXPECT_EQ(held.hblkhd, before.hblkhd);
  // ...nor trimmed off the arena: the freed block is there for the next.
  EXPECT_GE(after.arena, held.arena);
  EXPECT_GE(after.fordblks, size);
}
#endif
