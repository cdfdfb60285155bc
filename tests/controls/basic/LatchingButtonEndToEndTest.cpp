// A latching button ("unreversedbutton") restored through the UI library and used through the
// platform's input queue: it clicks at the release of its own press, wherever that release is,
// and at no release whose press went elsewhere: a drag from the page's background onto it, or a
// press whose handler replaced the page, released over the next page's latching button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen, 300 x 100; "Latch" at (20, 10), 60 x 30; "Next",
// whose press restores the next page, at (120, 10), 60 x 30. The next page has its latching
// button "Section" where "Next" was.
constexpr POINT kLatchPageOrigin{100, 80};
constexpr POINT kOnLatch{50, 25};
constexpr POINT kOnNext{150, 25};
constexpr POINT kOnBackground{50, 70};
constexpr POINT kFarOnBackground{250, 70};

std::string LatchButton(const char* name, int x, const char* more) {
  return std::string("<UIObject Type='Button' Name='") + name + "'><Properties>" +
         "<Property Name='XOffset' Value='" + std::to_string(x) + "'/><Property Name='YOffset' Value='10'/>" +
         "<Property Name='Width' Value='60'/><Property Name='Height' Value='30'/>" +
         "<Property Name='Background' Value='COLOR:RGB:200,0,0;'/>" + more + "</Properties></UIObject>";
}

std::string LatchPage(const std::string& children) {
  return "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
         "<Property Name='CreateType' Value='win'/>"
         "<Property Name='XOffset' Value='100'/><Property Name='YOffset' Value='80'/>"
         "<Property Name='Width' Value='300'/><Property Name='Height' Value='100'/>"
         "<Property Name='Background' Value='COLOR:RGB:64,64,64;'/>"
         "</Properties><Children>" +
         children + "</Children></UIObject></OrvicUILayout>";
}

class LatchingButtonEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteContainerAndButtonNames();
    WriteHostFile("config/layout/latch.xml",
                  LatchPage(LatchButton("Latch", 20,
                                        "<Property Name='ButtonType' Value='unreversedbutton'/>"
                                        "<Property Name='OnClick' Value='Latch_OnClick'/>"
                                        "<Property Name='OnSignaled' Value='Latch_OnSignaled'/>") +
                            LatchButton("Next", 120, "<Property Name='OnLButtonDown' Value='Next_OnDown'/>")));
    WriteHostFile("config/layout/next.xml",
                  LatchPage(LatchButton("Section", 120,
                                        "<Property Name='ButtonType' Value='unreversedbutton'/>"
                                        "<Property Name='OnClick' Value='Section_OnClick'/>")));
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  static POINT Screen(POINT inPage) { return POINT{kLatchPageOrigin.x + inPage.x, kLatchPageOrigin.y + inPage.y}; }
  void MoveTo(POINT inPage) {
    plat::headless::InjectMouseMove(Screen(inPage));
    m_driver.pump_until_idle();
  }
  void Button(bool down, POINT inPage) {
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, down, Screen(inPage));
    m_driver.pump_until_idle();
  }
  // The page restored afresh, the pointer away from it; the records start empty.
  void FreshPage() {
    plat::headless::InjectMouseMove(POINT{2, 2});
    m_driver.pump_until_idle();
    ASSERT_EQ(m_lib->RestoreFromFile(L"latch.xml", 0), TRUE);
    m_driver.pump_until_idle();
    DefaultRecordingScriptHost().ClearRecords();
  }
  // The handlers of the buttons called since the last look, in call order.
  static std::vector<std::string> CallsSinceLastLook() {
    std::vector<std::string> heard;
    for (const std::string& name : DefaultRecordingScriptHost().GetCallNames())
      if (name.rfind("Latch_", 0) == 0 || name.rfind("Section_", 0) == 0) heard.push_back(name);
    DefaultRecordingScriptHost().ClearRecords();
    return heard;
  }
  // A press at from, moves by way of through, and the release at to.
  void Drag(POINT from, POINT through, POINT to) {
    MoveTo(from);
    Button(true, from);
    MoveTo(through);
    MoveTo(to);
    Button(false, to);
  }
};

TEST_F(LatchingButtonEndToEndTest, ItClicksAtTheReleaseOfItsOwnPressWhereverItIsReleasedAndAtNoOther) {
  using Calls = std::vector<std::string>;
  struct Gesture {
    const char* name;
    bool latchedBefore;  // a first click latched it already
    POINT from, through, to;
    Calls heard;
  };
  const Gesture gestures[] = {
      {"pressed on it and released there", false, kOnLatch, kOnLatch, kOnLatch, {"Latch_OnSignaled", "Latch_OnClick"}},
      {"pressed on it and released away from it", false, kOnLatch, kOnBackground, kFarOnBackground,
       {"Latch_OnSignaled", "Latch_OnClick"}},
      {"latched, pressed again and released there", true, kOnLatch, kOnLatch, kOnLatch, {"Latch_OnClick"}},
      {"pressed on the page and released over it", false, kOnBackground, POINT{40, 50}, kOnLatch, {}},
      {"latched, pressed on the page and released over it", true, kOnBackground, POINT{40, 50}, kOnLatch, {}},
  };
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    ASSERT_NO_FATAL_FAILURE(FreshPage());
    if (gesture.latchedBefore) {
      Drag(kOnLatch, kOnLatch, kOnLatch);
      ASSERT_EQ(CallsSinceLastLook(), (Calls{"Latch_OnSignaled", "Latch_OnClick"}));
      MoveTo(kFarOnBackground);
    }
    Drag(gesture.from, gesture.through, gesture.to);
    EXPECT_EQ(CallsSinceLastLook(), gesture.heard);
  }
}

TEST_F(LatchingButtonEndToEndTest, APressThatReplacedThePageIsNoClickOfTheNextPagesLatchingButtonUnderIt) {
  ASSERT_NO_FATAL_FAILURE(FreshPage());
  std::optional<ScopedScriptAction> next;
  next.emplace(DefaultRecordingScriptHost(), "Next_OnDown", [this] { m_lib->RestoreFromFile(L"next.xml", 0); });
  MoveTo(kOnNext);
  Button(true, kOnNext);
  next.reset();
  ASSERT_NE(Find(L"Section"), 0) << "the press restored the next page";
  Button(false, kOnNext);
  EXPECT_EQ(CallsSinceLastLook(), std::vector<std::string>{}) << "the release over the next page's button";
  // Its own click, a press and a release on it, still clicks it.
  Button(true, kOnNext);
  Button(false, kOnNext);
  EXPECT_EQ(CallsSinceLastLook(), std::vector<std::string>{"Section_OnClick"});
}

}  // namespace
}  // namespace OrvicTest
