// The module's random source: draws of 0..32767 from a process generator seeded once, or from a
// fixed sequence a test installs, the setter answering the source it replaces.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "runtime/services/ModuleRandom.h"

namespace {

using Orvic::DrawModuleRandom;
using Orvic::GetModuleRandomSeedCount;
using Orvic::ModuleRandomSource;
using Orvic::SetModuleRandomSource;

TEST(ModuleRandom, TheProcessGeneratorIsSeededOnceAndDrawsSpreadOverTheWholeRange) {
  std::vector<int> draws;
  for (int i = 0; i < 4000; ++i) draws.push_back(DrawModuleRandom());
  EXPECT_EQ(GetModuleRandomSeedCount(), 1) << "never reseeded per draw";
  int low = 0;
  for (int value : draws) {
    ASSERT_GE(value, 0);
    ASSERT_LE(value, Orvic::kModuleRandomMax);
    low += value < 16384 ? 1 : 0;
  }
  // Draws in quick succession differ (a generator reseeded from the time would repeat itself).
  EXPECT_GT(std::set<int>(draws.begin(), draws.end()).size(), 3500u);
  EXPECT_GT(low, 1700);
  EXPECT_LT(low, 2300);
  EXPECT_EQ(GetModuleRandomSeedCount(), 1);
}

TEST(ModuleRandom, AFixedSourceReplacesTheGeneratorUntilItIsTakenBack) {
  int next = 0;
  const std::vector<int> sequence = {3, 32767, 32768, -1, 40000};
  const ModuleRandomSource previous = SetModuleRandomSource([&] { return sequence[next++ % sequence.size()]; });
  EXPECT_FALSE(previous) << "the process generator was in use";
  // Values outside the range are taken modulo 32768.
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(DrawModuleRandom());
  EXPECT_EQ(draws, (std::vector<int>{3, 32767, 0, 32767, 40000 - 32768}));
  // The setter answers the source it replaces; an empty one brings the generator back.
  const ModuleRandomSource fixed = SetModuleRandomSource({});
  ASSERT_TRUE(fixed);
  next = 0;
  EXPECT_EQ(fixed(), 3);
  next = 0;
  const int drawn = DrawModuleRandom();
  EXPECT_EQ(next, 0) << "the fixed source is no longer asked";
  EXPECT_GE(drawn, 0);
  EXPECT_LE(drawn, Orvic::kModuleRandomMax);
}

}  // namespace
