// A push button with a click sound and a link, released through the input queue: letting its
// capture go tells its ears (the OnCaptureChanged script) the capture changed, and one that ends
// the page (destroys it, restores the next over it, or both) ends the click there: the ended
// button plays no sound and opens no link, and the next page is whole. A button held down that
// repeats its event, ended by the handler of its repeat or of its click, repeats no more.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Kernel.h"
#include "platform/User.h"
#include "share/CRecordingSoundPlayer.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "uilib/ui_lib/PageEndingTest.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The button at (215, 230) in page A, 60 x 30; the page lies at (100, 80) on the screen.
constexpr POINT kOnReleasedButton{kPageOrigin.x + 245, kPageOrigin.y + 245};

class PageEndedByAButtonsReleaseTest : public PageEndingTest {
 protected:
  static Host::CRecordingSoundPlayer& Player() { return DefaultSharedServices().DefaultSoundPlayer(); }
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml", kPageClassNames);
    WriteHostFile("config/layout/page_a.xml",
                  Page("PageA", 0,
                       Placed("Button", "PageAGo", 215, 230, 60, 30,
                              Prop("Background", "COLOR:RGB:255,0,255;") + Prop("ClickSound", "go.wav") +
                                  Prop("URL", "https://example.org/go") + Prop("OnCaptureChanged", "PageA_OnCapture") +
                                  Prop("OnClick", "PageA_OnGo") + Prop("LBDIntervalMsgTime", "50") +
                                  Prop("OnLBDIntervalMsg", "PageA_OnRepeat"))));
    WriteHostFile("config/layout/page_b.xml", Page("PageB", 3));
    DefaultSharedServices().SetSoundPlayer(&Player());
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  // Page A restored, the pointer on its button.
  void RestorePageA() {
    m_ended = 0;
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_a.xml", 0), TRUE);
    m_driver.mouse_move(kOnReleasedButton.x, kOnReleasedButton.y);
    m_driver.pump_until_idle();
  }
  // The next page is whole: restored (by the test when the handler only destroyed the first),
  // its restore end heard once, its bar scrolling, its close box closing it.
  void ExpectTheNextPageWhole(Ending ending) {
    if (ending == Ending::DestroyOnly) {
      ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    }
    EXPECT_EQ(Find(L"PageB"), 1);
    ExpectSparesInPlace("PageB", 3);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd").size(), 1u);
    ExpectItsCloseBoxCloses(ExpectItsBarScrolls(L"PageB"), "PageB");
    m_lib->clearall();
    m_driver.pump_until_idle();
  }
  void TearDown() override {
    Player().Clear();
    plat::headless::ClearOpenedLinks();
    LibraryLayoutTest::TearDown();
  }
};

TEST_F(PageEndedByAButtonsReleaseTest, TheButtonThatEndedThePageAsItsCaptureWentPlaysNoSoundAndOpensNoLink) {
  for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) {
    SCOPED_TRACE(Named(ending));
    ASSERT_NO_FATAL_FAILURE(RestorePageA());
    m_driver.mouse_down(kOnReleasedButton.x, kOnReleasedButton.y);
    m_driver.pump_until_idle();
    Player().Clear();
    plat::headless::ClearOpenedLinks();
    DefaultRecordingScriptHost().ClearRecords();
    {
      const ScopedScriptAction action(DefaultRecordingScriptHost(), "PageA_OnCapture", [&] {
        if (m_ended == 0) End(ending);
      });
      m_driver.mouse_up(kOnReleasedButton.x, kOnReleasedButton.y);
      m_driver.pump_until_idle();
    }
    ASSERT_EQ(m_ended, 1) << "the capture going reached the handler that ends the page";
    EXPECT_TRUE(Player().GetPlayed().empty()) << "the ended button played its click sound";
    EXPECT_TRUE(plat::headless::GetOpenedLinks().empty()) << "the ended button opened its link";
    EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("PageA_OnGo").empty());
    ExpectTheNextPageWhole(ending);
  }
}

TEST_F(PageEndedByAButtonsReleaseTest, AHeldButtonEndedByItsRepeatOrItsClickRepeatsNoMore) {
  for (const char* handler : {"PageA_OnRepeat", "PageA_OnGo"}) {
    for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) {
      SCOPED_TRACE(std::string(handler) + ", " + Named(ending));
      ASSERT_NO_FATAL_FAILURE(RestorePageA());
      DefaultRecordingScriptHost().ClearRecords();
      {
        const ScopedScriptAction action(DefaultRecordingScriptHost(), handler, [&] {
          if (m_ended == 0) End(ending);
        });
        m_driver.mouse_down(kOnReleasedButton.x, kOnReleasedButton.y);
        m_driver.pump_until_idle();
        LetTimePass(200);
        m_driver.mouse_up(kOnReleasedButton.x, kOnReleasedButton.y);
        m_driver.pump_until_idle();
        LetTimePass(200);
      }
      ASSERT_EQ(m_ended, 1) << "the handler ended the page";
      // The repeat that ended the page was its last; a click ended it after it repeated.
      const std::size_t repeats = DefaultRecordingScriptHost().GetCallsTo("PageA_OnRepeat").size();
      if (std::string(handler) == "PageA_OnRepeat") {
        EXPECT_EQ(repeats, 1u);
      }
      ExpectTheNextPageWhole(ending);
    }
  }
}

}  // namespace
}  // namespace OrvicTest
