// A layered window in a process where the system's layered update cannot be found: the lookup
// happens once per process, so this program runs on its own.
#include <gtest/gtest.h>

#include "WinControlFixture.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class WinControlLayeredLookupTest : public WinControlTest {
 protected:
  void SetUp() override {
    m_realCanvases = true;
    WinControlTest::SetUp();
  }
};

TEST_F(WinControlLayeredLookupTest, WithoutTheLayeredUpdateNothingIsShownAndNothingLogged) {
  m_driver.set_layered_lookup_fails(true);
  ShapeElement element(40, 30, 0x0000FF, 255);
  AddControl(1, RECT{0, 0, 40, 30});
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropLayeredWindow, 1);
  Orvic::WinControl* window = OpenWindow(1, set.Get());
  ASSERT_NE(window, nullptr);
  window->GetScene()->AddElement(&element, 0, 0);
  plat::ShowWindow(window->GetHwnd(), plat::SW_SHOW);
  Logger().Clear();
  DebugCapture debug;
  const RECT all{0, 0, 40, 30};
  window->GetElementHost()->InvalidateRect(&all);
  for (int i = 0; i < 8; ++i) window->OnUIClock();
  EXPECT_GE(element.draws, 1) << "the surface was drawn";
  EXPECT_FALSE(m_driver.layered_capture(window->GetHwnd()).has_value());
  EXPECT_TRUE(debug.lines().empty());
  EXPECT_TRUE(LogLines().empty());
  m_driver.set_layered_lookup_fails(false);
}

}  // namespace
}  // namespace OrvicTest
