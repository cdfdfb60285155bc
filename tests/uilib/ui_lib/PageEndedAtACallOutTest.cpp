// Code that goes on after it called out (an event's handlers, the ears of a control's notice, a
// hook of the library) while a handler ended the page, as a host's hook or listener or a page's
// script does: it destroys the page, restores the next over it, or both. The next page gives the
// same ids to controls of the same places in the page: it must come whole, and nothing of the
// input or the notice that ended the first may reach it. Each case is the first page's handler
// on one call-out of the library: a countdown's listeners and the library's hooks walked after
// one ended the page, the host destroying the page while a control under the pointer hears it
// leave, a tip handler that names the tooltip of the next page, a restore whose page, as it
// hides, restores another, and an animator that hides a stack's children as its run starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/behaviours/CBehaviorDesigner.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/ITimeKeeper.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "uilib/control_manager/CControlManager.h"
#include "uilib/ui_lib/PageEndingTest.h"
#include "uilib/ui_lib/PageLayoutText.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace page_ended_at_a_call_out {
namespace {

// The next page: a label with a tip at (215, 40) and the page's tooltip. Its first control, the
// label, takes the id of the first page's first control of its own.
std::string PageBControls() {
  return Placed("Label", "PageBLabel", 215, 40, 70, 24,
                Prop("LabelType", "TEXT") + Prop("Caption", "Tip") + Prop("Tip", "The next page") +
                    Prop("ShowTip", "true")) +
         Box("Tooltip", "PageBTips",
             Prop("IsGlobalTip", "true") + Prop("DelayTime", "300") + Prop("ShowTime", "2000") +
                 Prop("Margins", "4,4,4,4") + Prop("AutoSize", "true") +
                 Prop("LogFont", "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"));
}

// A listener of the countdown: counts the time-outs it hears, and acts on each.
class TimeEar final : public ITimeKeeperListener {
 public:
  int IsAlive() override { return 1; }
  void OnTimeAlert(int) override {}
  void OnTimeOut(int) override {
    ++timeOuts;
    if (onTimeOut) onTimeOut();
  }
  int timeOuts = 0;
  std::function<void()> onTimeOut;
};

class PageEndedAtACallOutTest : public PageEndingTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/>"
                  "<UIClass Name='TimeKeeper' ID='838'/><UIClass Name='Button2' ID='16777225'/>"
                  "<UIClass Name='Label' ID='799'/><UIClass Name='Tooltip' ID='415'/>"
                  "<UIClass Name='BehaviorDesigner' ID='402'/></UIComponentID>");
    WriteHostFile("config/layout/page_b.xml", Page("PageB", 2, PageBControls()));
    WriteHostFile("config/layout/part.xml",
                  "<OrvicUILayout Version=\"1\">" +
                      Placed("Container", "Part", 215, 200, 40, 40, Prop("Background", "COLOR:RGB:0,0,0;")) +
                      "</OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  // Restores the first page, of the controls given beside its scroll view.
  void RestorePageA(const std::string& controls, const std::string& rootMore = "") {
    WriteHostFile("config/layout/page_a" + std::to_string(++m_pages) + ".xml", Page("PageA", 0, controls, rootMore));
    const std::string file = "page_a" + std::to_string(m_pages) + ".xml";
    ASSERT_EQ(m_lib->RestoreFromFile(std::wstring(file.begin(), file.end()).c_str(), 0), TRUE);
    ASSERT_EQ(Find(L"PageA"), 1);
    m_ended = 0;
    m_nextRoot.heard.clear();
    m_driver.pump_until_idle();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // Restores the first page with a button of the type at (215, 30), 60 x 20, whose leave runs
  // "PageA_OnLeave", and rests the pointer on it.
  void RestoreWithAPointedButton(const char* type) {
    ASSERT_NO_FATAL_FAILURE(RestorePageA(Placed(
        type, "PageAHere", 215, 30, 60, 20,
        Prop("Background", "COLOR:RGB:255,0,255;") + Prop("OnMouseLeave", "PageA_OnLeave"))));
    m_driver.mouse_move(PageOnScreen(245, 40).x, PageOnScreen(245, 40).y);
    LetTimePass();
  }

  // After the handler: the next page, restored now when the handler only destroyed the first,
  // is whole, and its root heard nothing of the first page's events.
  void ExpectTheNextPageWhole(Ending ending) {
    for (const auto& [id, key] : m_nextRoot.heard) {
      const auto heard = static_cast<std::uint32_t>(key);
      EXPECT_TRUE(heard == kEventKeyMessage || heard == kEventKeyShowToolTip)
          << "the next page's root heard event 0x" << std::hex << heard << " of control " << std::dec << id;
    }
    if (ending == Ending::DestroyOnly) {
      EXPECT_EQ(m_lib->GetRootControl(), nullptr);
      LetTimePass();
      ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    }
    EXPECT_EQ(Find(L"PageB"), 1) << "the page's root is control 1";
    EXPECT_EQ(Find(L"PageA"), 0);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd").size(), 1u)
        << "the next page's script hears its restore end once";
    Orvic::WinControl* window = PageWindow(L"PageB");
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHwnd();
    EXPECT_NE(plat::IsWindowVisible(hwnd), FALSE);
    EXPECT_EQ(SettledPixel(hwnd, kStripeProbe), kRed) << "the content before scrolling";
    ClickAt(kBarBelowTheThumbOnScreen);
    EXPECT_EQ(SettledPixel(hwnd, kStripeProbe), kBlue) << "its bar scrolls the content a page";
    IControl* tips = m_lib->GetControl(Find(L"PageBTips"));
    ASSERT_NE(tips, nullptr);
    m_driver.mouse_move(PageOnScreen(240, 50).x, PageOnScreen(240, 50).y);
    LetTimePass(600);
    EXPECT_NE(tips->IsVisible(), 0) << "the pointer resting on the label shows its tip";
    ClickAt(kCloseBoxOnScreen);
    EXPECT_EQ(plat::IsWindowVisible(hwnd), FALSE) << "the close box closes the page";
    m_lib->clearall();
  }

  // Restores the first page with a stack of three shown panels at (215, 150), each 60 x 40, whose
  // hides run "PageA_OnPanelHide", and an animator that shows the stack's children one after
  // another over 300 ms. The stack comes first: its panels take the ids the next page gives its
  // label, its tooltip and its first spare panel.
  void RestoreWithAnAnimatedStack() {
    std::string panels;
    for (const char* name : {"PageAPanel1", "PageAPanel2", "PageAPanel3"}) {
      panels += Placed("Container", name, 0, 0, 60, 40,
                       Prop("Background", "COLOR:RGB:0,128,255;") + Prop("OnHide", "PageA_OnPanelHide"));
    }
    ASSERT_NO_FATAL_FAILURE(RestorePageA(
        Placed("Container", "PageAStack", 215, 150, 60, 40, "", panels) +
        Box("BehaviorDesigner", "PageAShow",
            Prop("BehaviorObject", "PageAStack") + Prop("BehaviorParam", "ChildrenShow") + Prop("BehaviorTime", "300"))));
  }
  // The host plays the animator.
  void Play() {
    IControl* animator = m_lib->GetControl(Find(L"PageAShow"));
    ASSERT_NE(animator, nullptr);
    CPropertySetHolder play;
    play->SetInt(kPropBehaviorAction, kBehaviorActionPlay);
    animator->SetProperty(play.Get());
  }

  int m_pages = 0;
};

// Two ears of one notice of a control, and the first ends the page: the second hears nothing of
// that notice, which would reach it under an id the next page may give out again.
TEST_F(PageEndedAtACallOutTest, TheEarsAfterTheOneThatEndedThePageHearNothingOfItsNotice) {
  const std::string countdown =
      Placed("TimeKeeper", "PageATimer", 215, 150, 60, 40,
             Prop("Background", "COLOR:RGB:27,34,51;") + Prop("Max", "1") + Prop("Min", "0") +
                 Prop("Increase", "false") + Prop("Autostart", "true"));
  for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) {
    SCOPED_TRACE(std::string("two listeners of the countdown, ") + Named(ending));
    ASSERT_NO_FATAL_FAILURE(RestorePageA(countdown));
    auto* keeper = dynamic_cast<ITimeKeeper*>(m_lib->GetControl(Find(L"PageATimer")));
    ASSERT_NE(keeper, nullptr);
    // The countdown calls its listeners in the order of their addresses.
    TimeEar ears[2];
    ears[0].onTimeOut = [&] { End(ending); };
    for (TimeEar& ear : ears) GetTimeKeeperListeners(keeper)->AddListener(&ear, 0);
    LetTimePass(1500);
    ASSERT_EQ(m_ended, 1) << "the countdown ran out";
    EXPECT_EQ(ears[1].timeOuts, 0) << "the second listener heard the time-out of the ended page";
    ExpectTheNextPageWhole(ending);
  }

  // The library's hooks hear the end of a part's restore into the page; the first destroys the
  // page. (A restore of a page empties the library's hooks before it: they hear only parts.)
  SCOPED_TRACE("two hooks of the library on a part's restore end, the first destroys the page");
  ASSERT_NO_FATAL_FAILURE(RestorePageA(""));
  RecordingControlHook hooks[2] = {RecordingControlHook("first"), RecordingControlHook("second")};
  hooks[0].onEvent = [&](int, IPropertySet* set) {
    if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeyRestoreEnd && m_ended == 0)
      End(Ending::DestroyOnly);
  };
  for (RecordingControlHook& hook : hooks) ASSERT_EQ(m_lib->AddHook(kLibraryHookId, &hook), TRUE);
  EXPECT_NE(m_lib->RestoreFromXMLNode(1, L"part.xml/OrvicUILayout/UIObject", 0), -1);
  ASSERT_EQ(m_ended, 1) << "the first hook heard the part's restore end";
  for (const auto& [id, key] : hooks[1].heard) {
    EXPECT_NE(static_cast<std::uint32_t>(key), kEventKeyRestoreEnd)
        << "the second hook heard the restore end of a part of the ended page";
  }
  for (RecordingControlHook& hook : hooks) m_lib->RemoveHook(kLibraryHookId, &hook);
  ExpectTheNextPageWhole(Ending::DestroyOnly);
}

// The host destroys the page while the pointer rests on one of its controls, whose leave handler
// ends the page: what the host destroys went with it, and the next page is left whole.
TEST_F(PageEndedAtACallOutTest, ADestroyWhoseLeaveHandlerEndedThePageLeavesTheNextPageWhole) {
  for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly}) {
    SCOPED_TRACE(Named(ending));
    ASSERT_NO_FATAL_FAILURE(RestoreWithAPointedButton("Button"));
    ASSERT_TRUE(DefaultRecordingScriptHost().GetCallsTo("PageA_OnLeave").empty());
    {
      ScopedScriptAction action(DefaultRecordingScriptHost(), "PageA_OnLeave", [&] {
        if (m_ended == 0) End(ending);
      });
      m_lib->DestroyControl(1);
    }
    ASSERT_EQ(m_ended, 1) << "the control under the pointer heard it leave";
    // The pointer is still where it was: the next move, away, reaches the next page.
    m_driver.mouse_move(PageOnScreen(150, 250).x, PageOnScreen(150, 250).y);
    ExpectTheNextPageWhole(ending);
  }
}

// The pointer pressed on a button is released outside it: the button lets go of the pointer, and
// the page's window, told it lost the pointer while the button is still hovered, has the button
// hear the pointer leave. The leave's handler ends the page, restores the next and hands the
// pointer to the next page's close box (as a host that starts a press there does): the next page
// keeps it.
TEST_F(PageEndedAtACallOutTest, ALeaveOfAPageThatLostThePointerWhoseHandlerEndedItLeavesTheNextPageItsPointer) {
  for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly}) {
    SCOPED_TRACE(Named(ending));
    // A second-generation button holds the window's pointer while it is pressed.
    ASSERT_NO_FATAL_FAILURE(RestoreWithAPointedButton("Button2"));
    const POINT on = PageOnScreen(245, 40);
    const POINT away = PageOnScreen(150, 250);
    {
      ScopedScriptAction action(DefaultRecordingScriptHost(), "PageA_OnLeave", [&] {
        if (m_ended != 0) return;
        End(ending);
        IControl* close = m_lib->GetControl(Find(L"PageBClose"));
        ASSERT_NE(close, nullptr);
        close->SetCapture();
      });
      m_driver.mouse_down(on.x, on.y);
      m_driver.mouse_move(away.x, away.y);
      m_driver.mouse_up(away.x, away.y);
      m_driver.pump_until_idle();
    }
    ASSERT_EQ(m_ended, 1) << "the button heard the pointer leave";
    IControlManager* manager = dynamic_cast<UILib*>(m_lib)->Context().controlManager;
    EXPECT_EQ(manager->GetCaptureControl(), Find(L"PageBClose")) << "the next page's close box keeps the pointer";
    if (IControl* close = m_lib->GetControl(Find(L"PageBClose"))) close->ReleaseCapture();
    ExpectTheNextPageWhole(ending);
  }
}

// The host's hook on a button's OnShowToolTip ends the page and names the next page's tooltip
// for the tip: the pointer rests on nothing of the next page that has a tip, and no tip shows.
TEST_F(PageEndedAtACallOutTest, ATipWhoseHandlerEndedThePageShowsNothingOnTheNextPage) {
  for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly}) {
    SCOPED_TRACE(Named(ending));
    // Where the button lies, before its page comes: the hover is the first message there.
    m_driver.mouse_move(PageOnScreen(150, 250).x, PageOnScreen(150, 250).y);
    m_driver.pump_until_idle();
    ASSERT_NO_FATAL_FAILURE(RestorePageA(
        Placed("Button", "PageATipped", 215, 120, 60, 20, Prop("Background", "COLOR:RGB:255,0,255;") + Prop("Tip", "Tip"))));
    RecordingControlHook host("host");
    host.onEvent = [&](int, IPropertySet* set) {
      if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyShowToolTip || m_ended != 0) return;
      End(ending);
      set->SetInt(kSetKeyToolTipControl, Find(L"PageBTips"));
    };
    ASSERT_EQ(m_lib->AddHook(Find(L"PageATipped"), &host), TRUE);
    m_driver.mouse_move(PageOnScreen(245, 130).x, PageOnScreen(245, 130).y);
    LetTimePass(600);
    ASSERT_EQ(m_ended, 1) << "the pointer resting on the button asked for its tip";
    IControl* tips = m_lib->GetControl(Find(L"PageBTips"));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->IsVisible(), 0) << "the next page shows a tip the ended page's handler named";
    ExpectTheNextPageWhole(ending);
  }
}

// A restore empties the library first, and the page's hide handler restores another page
// meanwhile: the restore goes on with the root that stands then, the other page's, which goes
// whole (its OnDenit heard), and the page the host asked for comes whole.
TEST_F(PageEndedAtACallOutTest, ARestoreWhosePageRestoredAnotherAsItHidClearsThatOneAndComesWhole) {
  WriteHostFile("config/layout/page_d.xml", Page("PageD", 1, "", Prop("OnDenit", "PageD_OnDenit")));
  ASSERT_NO_FATAL_FAILURE(RestorePageA("", Prop("OnHide", "PageA_OnHide")));
  {
    ScopedScriptAction action(DefaultRecordingScriptHost(), "PageA_OnHide", [&] {
      if (m_ended++ == 0) {
        EXPECT_EQ(m_lib->RestoreFromFile(L"page_d.xml", 0), TRUE);
      }
    });
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
  }
  ASSERT_EQ(m_ended, 1) << "the page heard it hide";
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageD_OnRestoreEnd").size(), 1u);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageD_OnDenit").size(), 1u) << "the other page went whole";
  EXPECT_EQ(Find(L"PageD"), 0);
  ExpectTheNextPageWhole(Ending::RestoreOnly);
}

// The host plays an animator that shows a stack's children one after another: it hides them all
// first, last child first, and the last child's hide handler ends the page. The animator hides
// none of the next page's controls, which have the ids of the other children.
TEST_F(PageEndedAtACallOutTest, AnAnimatorWhoseChildsHideEndedThePageHidesNothingOfTheNextPage) {
  for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly}) {
    SCOPED_TRACE(Named(ending));
    ASSERT_NO_FATAL_FAILURE(RestoreWithAnAnimatedStack());
    {
      ScopedScriptAction action(DefaultRecordingScriptHost(), "PageA_OnPanelHide", [&] {
        if (m_ended == 0) End(ending);
      });
      ASSERT_NO_FATAL_FAILURE(Play());
      LetTimePass(600);
    }
    ASSERT_EQ(m_ended, 1) << "the last panel heard it hide";
    ExpectSparesInPlace("PageB", 2);
    ExpectTheNextPageWhole(ending);
  }
}

// Between two steps of the animator the host destroys one of the children it shows and makes a
// hidden panel in the stack: the animator shows the children left, leaves the new panel hidden,
// and touches nothing of the child that went (the sanitizer build checks).
TEST_F(PageEndedAtACallOutTest, AnAnimatorShowsOnlyTheChildrenLeftWhenOneWentBetweenTwoSteps) {
  ASSERT_NO_FATAL_FAILURE(RestoreWithAnAnimatedStack());
  ASSERT_NO_FATAL_FAILURE(Play());
  const auto shown = [this](const wchar_t* name) {
    IControl* control = m_lib->GetControl(Find(name));
    return control != nullptr && control->IsVisible() != 0;
  };
  LetTimePass(40);
  // The stack's last node is its first panel.
  ASSERT_TRUE(shown(L"PageAPanel1")) << "the first step shows the last child";
  ASSERT_FALSE(shown(L"PageAPanel2"));
  ASSERT_NE(m_lib->DestroyControl(Find(L"PageAPanel2")), 0);
  CPropertySetHolder made;
  made->SetDWord(kServiceKeyTypeId, kContainerCtrlId);
  made->SetInt(kPropVisible, 0);
  const int added = m_lib->CreateControl(made.Get(), L"PageAAdded", Find(L"PageAStack"));
  ASSERT_NE(added, 0);
  LetTimePass(600);
  EXPECT_TRUE(shown(L"PageAPanel1")) << "the run shows every child left";
  EXPECT_TRUE(shown(L"PageAPanel3"));
  EXPECT_FALSE(shown(L"PageAAdded")) << "the run shows no control it did not start with";
  auto* animator = dynamic_cast<CBehaviorDesigner*>(m_lib->GetControl(Find(L"PageAShow")));
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->IsRunning()) << "the run came to its end";
  m_lib->clearall();
}

}  // namespace
}  // namespace page_ended_at_a_call_out
}  // namespace OrvicTest
