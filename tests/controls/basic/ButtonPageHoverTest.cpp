// The hover of a page of many push buttons stacked in piles, restored through the UI library,
// also while the pointer rests over the page: a restore with the pointer elsewhere hovers no
// button, one under the resting pointer hovers the topmost button there once the page is whole,
// a move through the platform's input queue gives the hover to the topmost button under the
// pointer, the next hands it on (the leave before the hover) and emptying the library lets it go. A session of
// moves as long as a user's hours over the page, hooked at the page, holds no more heap at its
// end than at its start.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/HeapInUse.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; buttons of 36 x 50 stand in 20 piles, ten to a
// row, 40 pixels apart, the rows 60 pixels apart; button i goes on pile i % 20.
constexpr POINT kHoverPageOrigin{100, 80};
constexpr int kHoverButtons = 300;
constexpr int kHoverPiles = 20;
constexpr std::uint32_t kHoverYellow = 0xFFFFFF00u;
int PileLeft(int pile) { return pile % 10 * 40; }
int PileTop(int pile) { return pile / 10 * 60; }
// The long session: moves before the measurement (enough for every lazily made part and for
// the shared logger's ring of recent lines to fill), the moves measured, and what they may
// leave behind: a few pages of allocator bookkeeping, nothing per move. Under the sanitizers the
// product runs unoptimised and checked, some forty times slower: a twentieth of the session
// still shows any block kept per move (the bound is under 14 bytes a move there).
constexpr int kWarmUpMoves = 5000;
constexpr int kSessionMoves = kHeapIsSanitizers ? 5000 : 100000;
constexpr std::size_t kSessionHeapBound = 64 * 1024;
// The clock moves this often, so the page paints what the moves invalidated, as a real session
// would between two pointer events.
constexpr int kMovesPerTick = 16;
constexpr DWORD kSessionTickMs = 40;

// A hook that only counts, so it holds nothing per event itself.
class CountingHook final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet*) override { ++heard; }
  long heard = 0;
};

class ButtonPageHoverTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteContainerAndButtonNames();
    // The style: a grey button with a white caption that turns yellow under the pointer.
    std::string style;
    for (const auto& [name, value] : {std::pair{"Width", "36"},
                                      {"Height", "50"},
                                      {"Background", "COLOR:RGB:64,64,64;"},
                                      {"Caption", "Go"},
                                      {"TextFont", "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"},
                                      {"TextColor", "RGB:255,255,255"},
                                      {"TextColorHover", "RGB:255,255,0"}})
      style += std::string("<Property Name='") + name + "' Value='" + value + "'/>";
    WriteHostFile("config/style/hover.xml", "<UIStyles><Control Name='Button'><Style Name='Push'><Properties>" +
                                                style + "</Properties></Style></Control></UIStyles>");
    std::string children;
    for (int i = 0; i < kHoverButtons; ++i) {
      const std::string name = "B" + std::to_string(i);
      children += "<UIObject Type='Button' Name='" + name +
                  "'><Properties StylePath='hover.xml/Button/Push'><Property Name='XOffset' Value='" +
                  std::to_string(PileLeft(i % kHoverPiles)) + "'/><Property Name='YOffset' Value='" +
                  std::to_string(PileTop(i % kHoverPiles)) + "'/><Property Name='OnMouseHover' Value='Hover_" + name +
                  "'/><Property Name='OnMouseLeave' Value='Leave_" + name + "'/></Properties></UIObject>";
    }
    WriteHostFile("config/layout/page.xml",
                  "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
                  "<Property Name='CreateType' Value='win'/>"
                  "<Property Name='XOffset' Value='100'/><Property Name='YOffset' Value='80'/>"
                  "<Property Name='Width' Value='400'/><Property Name='Height' Value='120'/>"
                  "<Property Name='Background' Value='COLOR:RGB:64,64,255;'/>"
                  "</Properties><Children>" +
                      children + "</Children></UIObject></OrvicUILayout>");
  }

  static POINT OnPile(int pile) {
    return POINT{kHoverPageOrigin.x + PileLeft(pile) + 4, kHoverPageOrigin.y + PileTop(pile) + 4};
  }
  void MoveTo(POINT screen) {
    plat::headless::InjectMouseMove(screen);
    m_driver.pump_until_idle();
  }
  // The script functions called since the last look, in call order.
  static std::vector<std::string> CallsSinceLastLook() {
    std::vector<std::string> names = DefaultRecordingScriptHost().GetCallNames();
    DefaultRecordingScriptHost().ClearRecords();
    std::vector<std::string> hovers;
    for (const std::string& name : names)
      if (name.rfind("Hover_", 0) == 0 || name.rfind("Leave_", 0) == 0) hovers.push_back(name);
    return hovers;
  }
  // Move n of a long session: onto a pile, then into the gap beside it, then onto the next pile.
  static POINT SessionPoint(int n) {
    const POINT pile = OnPile(n / 2 % kHoverPiles);
    return n % 2 == 0 ? pile : POINT{pile.x + 34, pile.y + n % 5};
  }
  void MoveThroughSession(int from, int count) {
    for (int n = from; n < from + count; ++n) {
      MoveTo(SessionPoint(n));
      if (n % kMovesPerTick == 0) {
        m_driver.advance(kSessionTickMs);
        m_driver.pump_until_idle();
        // The recording doubles note every script call and every font a caption asks the
        // factory for; a real script host and factory keep none of them.
        DefaultRecordingScriptHost().ClearRecords();
        m_factory.Factory().ClearRecords();
      }
    }
  }
  // The pixels of the hover caption colour over a pile as the window shows them once time has
  // passed: only what the buttons invalidated themselves has been painted again.
  int YellowOnPile(int pile) {
    IControl* page = m_lib->GetControl(Find(L"Page"));
    const HWND hwnd = page != nullptr ? page->GetHostWindow() : nullptr;
    LetTimePass();
    return CountShown(hwnd, RECT{PileLeft(pile), PileTop(pile), PileLeft(pile) + 36, PileTop(pile) + 50}, kHoverYellow);
  }
};

TEST_F(ButtonPageHoverTest, APageRestoredUnderTheRestingPointerHoversTheButtonThereAndAMoveHandsTheHoverOn) {
  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  using Calls = std::vector<std::string>;
  // First with the pointer never over a page, then replacing the page under the pointer left
  // resting on pile 4: each pile shows its last button, the topmost, which the restore hovers.
  struct Round {
    const char* name;
    Calls restored;
    Calls movedOn;
  };
  const Round rounds[] = {{"the pointer elsewhere", {}, {"Hover_B293"}},
                          {"the pointer resting over the page", {"Hover_B284"}, {"Leave_B284", "Hover_B293"}}};
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
    m_driver.pump_until_idle();
    EXPECT_EQ(CallsSinceLastLook(), round.restored);
    EXPECT_EQ(YellowOnPile(4) > 0, !round.restored.empty());
    MoveTo(OnPile(13));
    EXPECT_EQ(CallsSinceLastLook(), round.movedOn);
    const int hoverLook = YellowOnPile(13);
    EXPECT_GT(hoverLook, 0);
    EXPECT_EQ(YellowOnPile(4), 0);
    MoveTo(OnPile(4));
    EXPECT_EQ(CallsSinceLastLook(), (Calls{"Leave_B293", "Hover_B284"}));
    EXPECT_EQ(YellowOnPile(13), 0);
    EXPECT_EQ(YellowOnPile(4), hoverLook);
    m_lib->clearall();
    m_driver.pump_until_idle();
    EXPECT_EQ(CallsSinceLastLook(), Calls{"Leave_B284"});
  }
}

TEST_F(ButtonPageHoverTest, AHundredThousandMovesOverTheHookedPageLeaveTheHeapWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  m_driver.pump_until_idle();
  CountingHook hook;
  const int page = Find(L"Page");
  ASSERT_EQ(m_lib->AddHook(page, &hook), TRUE);

  MoveThroughSession(0, kWarmUpMoves);
  ASSERT_GT(hook.heard, kWarmUpMoves) << "the moves reach the page's hook";
  const long heardBefore = hook.heard;
  const std::size_t before = HeapInUse();
  MoveThroughSession(kWarmUpMoves, kSessionMoves);
  const std::size_t after = HeapInUse();
  EXPECT_GE(hook.heard - heardBefore, kSessionMoves);
  EXPECT_LT(after > before ? after - before : 0, kSessionHeapBound)
      << "held " << before << " bytes before the moves and " << after << " after";
  EXPECT_EQ(m_lib->RemoveHook(page, &hook), TRUE);
}

}  // namespace
}  // namespace OrvicTest
