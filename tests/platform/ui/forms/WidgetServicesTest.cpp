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
  const size_t before = mallinfo2().fordblks;
  {
    std::unique_ptr<char[]> block(new char[size]);
    std::memset(block.get(), 1, size);
    volatile char seen = block[size / 2];
    (void)seen;
  }
  EXPECT_GE(mallinfo2().fordblks, before + size);
}
#endif
