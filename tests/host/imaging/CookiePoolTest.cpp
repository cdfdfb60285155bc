// The cookie pool 1196: smallest free numbers from 1, freed numbers handed out again.
#include <gtest/gtest.h>

#include "imaging/GaxImagingModule.h"
#include "orvic/ICookiePool.h"

namespace OrvicTest {
namespace {

// Takes numbers from a cookie pool, gives one back and resets the pool, checking after each step
// which number comes next. The calls share one pool, so their order matters.
TEST(CookiePool, HandsOutTheSmallestFreeCookie) {
  IComponent* component = Orvic::Host::CreateImagingModuleComponent(1196);
  ASSERT_NE(component, nullptr);
  auto* pool = dynamic_cast<ICookiePool*>(component);
  ASSERT_NE(pool, nullptr);
  int a = 0, b = 0, c = 0;
  pool->AllocCookie(&a);
  pool->AllocCookie(&b);
  pool->AllocCookie(&c);
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 2, 3}));
  // Freeing also sets the caller's variable to 0, so freeing it again does nothing.
  pool->FreeCookie(&b);
  EXPECT_EQ(b, 0);
  int d = 0;
  pool->AllocCookie(&d);
  EXPECT_EQ(d, 2);
  int zero = 0;
  pool->FreeCookie(&zero);  // nothing
  pool->FreeCookie(nullptr);
  pool->AllocCookie(nullptr);
  int e = 0;
  pool->AllocCookie(&e);
  // Numbers 1 to 3 are in use again, so the calls with zero and null have neither taken nor freed
  // one.
  EXPECT_EQ(e, 4);
  pool->ResetCookies();
  int f = 0;
  pool->AllocCookie(&f);
  EXPECT_EQ(f, 1);
  component->Release(1);
}

}  // namespace
}  // namespace OrvicTest
