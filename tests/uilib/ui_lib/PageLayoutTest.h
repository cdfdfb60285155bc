// What the page tests check of a page Page() wrote once it is restored, as a user sees it:
// its spare panels where its layout put them, its scroll view scrolled by a click on its bar, its
// close box closing it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ControlLayoutFixture.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/PageLayoutText.h"

namespace OrvicTest {

class PageLayoutTest : public LibraryLayoutTest {
 protected:
  // Each of the page's count spare panels is there, at (0, 0) 4 x 4 as its layout put it, and
  // shown.
  void ExpectSparesInPlace(const std::string& page, int count) {
    for (int i = 0; i < count; ++i) {
      const std::string spare = page + "Spare" + std::to_string(i);
      IControl* control = m_lib->GetControl(Find(std::wstring(spare.begin(), spare.end()).c_str()));
      EXPECT_NE(control, nullptr) << "the page keeps its control " << i;
      if (control == nullptr) continue;
      RECT place{};
      control->GetRect(&place, 0);
      EXPECT_TRUE(place.left == 0 && place.top == 0 && place.right == 4 && place.bottom == 4)
          << "its control " << i << " stays where its layout put it, at (" << place.left << ", " << place.top << ", "
          << place.right << ", " << place.bottom << ")";
      EXPECT_NE(control->IsVisible(), 0) << "its control " << i << " stays shown";
    }
  }
  // The page's window is shown, and a click on its bar below the thumb scrolls the content a
  // page; the window, null when the page has none.
  HWND ExpectItsBarScrolls(const wchar_t* page) {
    Orvic::WinControl* window = PageWindow(page);
    EXPECT_NE(window, nullptr) << "the page's window";
    if (window == nullptr) return nullptr;
    const HWND hwnd = window->GetHwnd();
    EXPECT_NE(plat::IsWindowVisible(hwnd), FALSE);
    EXPECT_EQ(SettledPixel(hwnd, kStripeProbe), kRed) << "the content before scrolling";
    ClickAt(kBarBelowTheThumbOnScreen);
    EXPECT_EQ(SettledPixel(hwnd, kStripeProbe), kBlue) << "its bar scrolls the content a page";
    return hwnd;
  }
  // A click on the page's close box asks its script (<page>_OnClose) and closes its window.
  void ExpectItsCloseBoxCloses(HWND hwnd, const std::string& page) {
    ClickAt(kCloseBoxOnScreen);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo(page + "_OnClose").size(), 1u) << "the close box asks the script";
    EXPECT_EQ(plat::IsWindowVisible(hwnd), FALSE) << "and closes the page";
  }
};

}  // namespace OrvicTest
