// What a handler ends goes with the call that ended it. The window of a page a button's handler
// destroyed routes nothing to the next page, whose controls took the same ids: a close, a size
// or a key sent to it before the handler returned reaches no control of the next page. And a
// host whose "Exit" button releases the library from the click's handler finds no component of
// the library left once the click has been handled.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/PageLayoutText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A "Quit" button at (240, 240) in the page.
std::string QuitButton() {
  return Box("Button", "PageAQuit",
             Prop("XOffset", "240") + Prop("YOffset", "240") + Prop("Width", "40") + Prop("Height", "20") +
                 Prop("Background", "COLOR:RGB:255,0,255;") + Prop("OnClick", "PageA_OnQuit"));
}
const POINT kQuitOnScreen{kPageOrigin.x + 260, kPageOrigin.y + 250};

class EndedPageWindowAndLibraryTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml", kPageClassNames);
    WriteHostFile("config/layout/page_a.xml", Page("PageA", 0, QuitButton()));
    WriteHostFile("config/layout/page_b.xml", Page("PageB", 4, "", Prop("OnAccelerator", "PageB_OnKey")));
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
};

TEST_F(EndedPageWindowAndLibraryTest, TheWindowOfAPageItsHandlerDestroyedRoutesNothingToTheNextPage) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"page_a.xml", 0), TRUE);
  const HWND oldWindow = m_lib->GetControl(1)->GetHostWindow();
  ASSERT_NE(oldWindow, nullptr);
  RecordingControlHook nextRoot("next page's root");
  RECT nextRect{};
  HWND nextWindow = nullptr;
  ScopedScriptAction quit(DefaultRecordingScriptHost(), "PageA_OnQuit", [&] {
    EXPECT_NE(m_lib->DestroyControl(1), 0);
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    ASSERT_EQ(m_lib->AddHook(1, &nextRoot), TRUE);
    nextWindow = m_lib->GetControl(1)->GetHostWindow();
    m_lib->GetControl(1)->GetRect(&nextRect, 0);
    DefaultRecordingScriptHost().ClearRecords();
    // The first page's window, while the click that ended its page is still being handled.
    plat::SendMessageW(oldWindow, plat::WM_SIZE, 0, static_cast<LPARAM>((40 << 16) | 40));
    plat::SendMessageW(oldWindow, plat::WM_KEYDOWN, 'Q', 0);
    plat::SendMessageW(oldWindow, plat::WM_CLOSE, 0, 0);
  });
  ClickAt(kQuitOnScreen);
  ASSERT_NE(nextWindow, nullptr);
  EXPECT_NE(nextWindow, oldWindow);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("PageB_OnClose").empty()) << "the close reached the next page";
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("PageB_OnKey").empty()) << "the key reached the next page";
  EXPECT_NE(plat::IsWindowVisible(nextWindow), FALSE) << "the next page stays shown";
  RECT now{};
  m_lib->GetControl(1)->GetRect(&now, 0);
  EXPECT_EQ(now.right - now.left, nextRect.right - nextRect.left) << "the size reached the next page";
  EXPECT_EQ(now.bottom - now.top, nextRect.bottom - nextRect.top) << "the size reached the next page";
  EXPECT_TRUE(nextRoot.heard.empty()) << "the next page's root heard " << nextRoot.heard.size() << " events";
}

TEST_F(EndedPageWindowAndLibraryTest, AHostReleasingTheLibraryFromAClickHandlerLeavesNoComponentOfIt) {
  // A library that restored the page and went once, as a host's first run: what stays (the
  // shared singletons) is what any library leaves.
  ASSERT_EQ(m_lib->RestoreFromFile(L"page_a.xml", 0), TRUE);
  m_lib->Release(0);
  m_lib = nullptr;
  LetTimePass();
  const std::size_t before = ComponentRegistry::GetLiveCount();

  Orvic::IUILib* library = Make<Orvic::IUILib>(kUILibId);
  ASSERT_NE(library, nullptr);
  ASSERT_EQ(library->RestoreFromFile(L"page_a.xml", 0), TRUE);
  int exits = 0;
  ScopedScriptAction exit(DefaultRecordingScriptHost(), "PageA_OnQuit", [&] {
    ++exits;
    library->Release(0);
    library = nullptr;
  });
  ClickAt(kQuitOnScreen);
  ASSERT_EQ(exits, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), before) << "components of the library left live";
  LetTimePass();
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), before);
}

}  // namespace
}  // namespace OrvicTest
