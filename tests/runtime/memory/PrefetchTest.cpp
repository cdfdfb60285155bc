// Asking for lines is a hint: it reads nothing, so the lines around an object may be anything,
// even memory the process may not touch.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

#include <gtest/gtest.h>

#include "runtime/memory/Prefetch.h"

namespace {

TEST(Prefetch, AsksAroundAnyAddressWithoutReadingIt) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Three pages, the outer two closed to every access: an object at either edge of the middle
  // one has lines asked for in a closed page.
  void* mapping = mmap(nullptr, 3 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  char* middle = static_cast<char*>(mapping) + page;
  ASSERT_EQ(mprotect(middle, page, PROT_READ | PROT_WRITE), 0);
  middle[0] = 1;
  middle[page - 1] = 2;

  Orvic::PrefetchLines(middle, 8, 2);
  Orvic::PrefetchLines(middle + page - 1, 2, 8);
  Orvic::PrefetchLines(static_cast<char*>(mapping), 0, 0);
  Orvic::PrefetchLines(nullptr, 4, 23);

  EXPECT_EQ(middle[0], 1);
  EXPECT_EQ(middle[page - 1], 2);
  EXPECT_EQ(munmap(mapping, 3 * page), 0);
}

}  // namespace
