// Input-method contexts: per-window contexts, detaching and attaching, composition points.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Checks which input-method context a window has and what happens when it is detached, shared or
// destroyed. Tests take a context with ImmGetContext, change it through the Imm calls, then read
// it back from the window or from the driver's record of composition points. The driver is
// declared before the window recorder, so it is constructed first and outlives the recorder during
// teardown.
class UserImeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.Create(0, 0, 100, 100);
    other = windows.Create(200, 0, 100, 100);
  }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND window = nullptr;
  HWND other = nullptr;
};

TEST_F(UserImeTest, DetachingAnswersTheContextAndAttachingAnswersNull) {
  HIMC own = ImmGetContext(window);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(ImmGetContext(other), own);
  EXPECT_TRUE(ImmReleaseContext(window, own));

  // ImmAssociateContext answers the context it replaces: detaching gives `own`, and attaching
  // again gives null because nothing was attached in between.
  EXPECT_EQ(ImmAssociateContext(window, nullptr), own);
  EXPECT_EQ(ImmGetContext(window), nullptr);
  EXPECT_EQ(ImmAssociateContext(window, own), nullptr);
  EXPECT_EQ(ImmGetContext(window), own);
}

TEST_F(UserImeTest, CompositionPointsAreRecordedPerWindow) {
  COMPOSITIONFORM form;
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = POINT{12, 34};
  HIMC context = ImmGetContext(window);
  ASSERT_TRUE(ImmSetCompositionWindow(context, &form));
  ImmReleaseContext(window, context);

  // Releasing the context does not destroy it: the recorded point survives, and the same handle
  // still answers ImmGetCompositionWindow below.
  const auto point = driver.last_composition_point(window);
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->x, 12);
  EXPECT_EQ(point->y, 34);
  EXPECT_FALSE(driver.last_composition_point(other).has_value());
  COMPOSITIONFORM read;
  ASSERT_TRUE(ImmGetCompositionWindow(context, &read));
  EXPECT_EQ(read.dwStyle, CFS_POINT);
}

TEST_F(UserImeTest, BadHandlesChangeNothing) {
  HIMC own = ImmGetContext(window);
  HWND bad = UnknownWindow(0x6660);
  HIMC unknown = reinterpret_cast<HIMC>(static_cast<std::uintptr_t>(0x6670));
  EXPECT_EQ(ImmGetContext(bad), nullptr);
  EXPECT_EQ(ImmAssociateContext(bad, own), nullptr);
  // Null is also the answer when a window had no context, so the next line reads the context back
  // to show that the refused call replaced nothing.
  EXPECT_EQ(ImmAssociateContext(window, unknown), nullptr);
  EXPECT_EQ(ImmGetContext(window), own);
  COMPOSITIONFORM form;
  EXPECT_FALSE(ImmSetCompositionWindow(unknown, &form));
  EXPECT_FALSE(ImmSetCompositionWindow(own, nullptr));
  EXPECT_FALSE(ImmDestroyContext(own));  // a window's own context lives with the window
}

TEST_F(UserImeTest, ACreatedContextCanBeSharedAndDestroyed) {
  HIMC shared = ImmCreateContext();
  ImmAssociateContext(window, shared);
  ImmAssociateContext(other, shared);
  COMPOSITIONFORM form;
  form.ptCurrentPos = POINT{7, 8};
  ImmSetCompositionWindow(shared, &form);
  // The point was set once, through the shared context, yet it is recorded for a window that
  // context is attached to.
  EXPECT_EQ(driver.last_composition_point(other)->x, 7);
  EXPECT_TRUE(ImmSetOpenStatus(shared, TRUE));
  EXPECT_TRUE(ImmGetOpenStatus(shared));
  EXPECT_TRUE(ImmDestroyContext(shared));
  // Destroying the shared context leaves both windows with none; they do not fall back to the
  // contexts they started with.
  EXPECT_EQ(ImmGetContext(window), nullptr);
  EXPECT_EQ(ImmGetContext(other), nullptr);
  EXPECT_FALSE(ImmDestroyContext(shared));
}

TEST_F(UserImeTest, DestroyingAWindowDestroysItsOwnContext) {
  HIMC own = ImmGetContext(window);
  // The context is lent to a second window but still belongs to the first, so destroying the first
  // leaves `other` without a context and makes the handle invalid.
  ImmAssociateContext(other, own);
  DestroyWindow(window);
  EXPECT_EQ(ImmGetContext(other), nullptr);
  EXPECT_FALSE(ImmSetOpenStatus(own, TRUE));
}

}  // namespace
}  // namespace OrvicTest
