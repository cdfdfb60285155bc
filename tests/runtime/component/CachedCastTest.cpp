// The remembering cast answers exactly what dynamic_cast answers, whatever order of classes a
// call site sees: the same class again, another class, a class that fails the cast, and
// classes whose target lies at different distances from the source.
#include <gtest/gtest.h>

#include <thread>

#include "runtime/component/CachedCast.h"

namespace {

struct Source {
  virtual ~Source() = default;
  int source = 1;
};
struct Target {
  virtual ~Target() = default;
  int target = 2;
};
struct Other {
  virtual ~Other() = default;
  double other = 3;
};
// The target right after the source.
struct Near : Source, Target {};
// The target after a larger base: farther from the source.
struct Far : Source, Other, Target {};
// No target at all.
struct Without : Source, Other {};
// The source twice over: a cast from either copy starts from another subobject of one class.
struct FirstSource : Source {};
struct SecondSource : Source {};
struct Twice : FirstSource, Target, SecondSource {};

TEST(CachedDynamicCast, AnswersAsDynamicCastForEveryOrderOfClasses) {
  Near nearOne;
  Near nearTwo;
  Far far;
  Without without;
  Twice twice;
  Source* first = static_cast<FirstSource*>(&twice);
  Source* second = static_cast<SecondSource*>(&twice);
  ASSERT_NE(first, second);
  Source* sequence[] = {&nearOne, &nearOne, &nearTwo, &far,   &without, &without, &nearOne, &far,
                        first,    second,   second,   first,  &without, &far,     &nearTwo};
  for (Source* source : sequence) {
    EXPECT_EQ(Orvic::CachedDynamicCast<Target>(source), dynamic_cast<Target*>(source));
  }
}

TEST(CachedDynamicCast, NullAndUpcastsNeedNoLookup) {
  EXPECT_EQ(Orvic::CachedDynamicCast<Target>(static_cast<Source*>(nullptr)), nullptr);
  Near object;
  Source* up = Orvic::CachedDynamicCast<Source>(&object);
  EXPECT_EQ(up, static_cast<Source*>(&object));
}

TEST(CachedDynamicCast, EachThreadKeepsItsOwnLastCast) {
  Near nearObject;
  Far farObject;
  Target* seenThere = nullptr;
  EXPECT_EQ(Orvic::CachedDynamicCast<Target>(static_cast<Source*>(&nearObject)), static_cast<Target*>(&nearObject));
  std::thread other([&] { seenThere = Orvic::CachedDynamicCast<Target>(static_cast<Source*>(&farObject)); });
  other.join();
  EXPECT_EQ(seenThere, static_cast<Target*>(&farObject));
  EXPECT_EQ(Orvic::CachedDynamicCast<Target>(static_cast<Source*>(&nearObject)), static_cast<Target*>(&nearObject));
}

}  // namespace
