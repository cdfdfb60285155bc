// The slider stepper: it binds its children at the first restore end after its creation
// message (newest first: the last button steps back, the one before steps forward, then
// decide 1 and decide 0; the first slider in layout order), turns clicks of the bound buttons
// into moves of the slider's position (a line size back or forward, or to the upper or lower
// end), never through the slider's abandoned operations, enables and shows its children, and
// takes every hook of its buttons away when it goes. The end-to-end case restores a layout through the UI
// library and clicks through the message path.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/slider_stepper/CTSliderStepperCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IButton.h"
#include "orvic/ISlider.h"
#include "orvic/ISliderStepper.h"
#include "orvic/IStaticText.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A hook somebody else registered on a button.
struct StepperForeignHook final : IControlEventSink {
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet*) override { ++heard; }
  int heard = 0;
};

class SliderStepperTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    m_library.SetControlManager(&m_manager);
    m_rootHooks = HookCount(kLibraryHookId);
  }
  // A stepper under the root that has had its creation message.
  int MakeStepper(const wchar_t* name = L"Stepper") {
    const int id = CreateControl(kSliderStepperCtrlId, name, Control(m_root), {});
    LRESULT result = 0;
    if (id != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, id);
    return id;
  }
  int MakeChild(std::uint32_t type, const wchar_t* name, int parent) {
    return CreateControl(type, name, Control(parent), {{L"Width", L"20"}, {L"Height", L"20"}});
  }
  CTSliderStepperCtrl* Stepper(int id) { return dynamic_cast<CTSliderStepperCtrl*>(Control(id)); }
  void RestoreEnd() {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
    set->SetInt(kSetKeyRestoredRoot, m_root);
    m_library.DispatchLibraryEvent(set.Get());
  }
  // An event of a button as its hooks hear it.
  void Click(int button, std::uint32_t eventKey = kEventKeyButtonClick) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
    for (IControlEventSink* hook : m_library.HooksFor(button)) hook->OnEvent(button, set.Get());
  }
  std::size_t HookCount(int id) const { return m_library.HooksFor(id).size(); }
  // The slider's lines written since the last call.
  std::vector<std::wstring> LoggedLines() {
    std::vector<std::wstring> lines;
    for (const auto& line : Logger().GetLines()) {
      if (line.text.starts_with(L"Slider::")) lines.push_back(line.text);
    }
    Logger().Clear();
    return lines;
  }
  // Destroys a control made by the fixture (and forgets it).
  void Remove(int id) {
    m_manager->RemoveControl(id);
    std::erase(m_made, id);
  }

  int m_root = 0;
  // The library hooks of the root's own.
  std::size_t m_rootHooks = 0;
};

TEST_F(SliderStepperTest, BindsTheNewestFourButtonsAndTheFirstSliderAtTheRestoreEnd) {
  const int stepper = MakeStepper();
  ASSERT_NE(stepper, 0);
  EXPECT_EQ(HookCount(kLibraryHookId), m_rootHooks + 1) << "waiting for the restore end";
  const int b0 = MakeChild(kButtonCtrlId, L"B0", stepper);
  const int s1 = MakeChild(kSliderCtrlId, L"S1", stepper);
  const int b1 = MakeChild(kButtonCtrlId, L"B1", stepper);
  const int b2 = MakeChild(kButtonCtrlId, L"B2", stepper);
  const int other = MakeChild(kStaticTextCtrlId, L"Other", stepper);
  const int b3 = MakeChild(kButtonCtrlId, L"B3", stepper);
  const int s2 = MakeChild(kSliderCtrlId, L"S2", stepper);
  const int b4 = MakeChild(kButtonCtrlId, L"B4", stepper);
  ASSERT_NE(b0 * s1 * b1 * b2 * other * b3 * s2 * b4, 0);
  EXPECT_EQ(Stepper(stepper)->GetStepBackId(), 0) << "nothing bound before the restore end";

  RestoreEnd();
  CTSliderStepperCtrl* control = Stepper(stepper);
  EXPECT_EQ(control->GetStepBackId(), b4);
  EXPECT_EQ(control->GetStepForwardId(), b3);
  EXPECT_EQ(control->GetDecideOneId(), b2);
  EXPECT_EQ(control->GetDecideZeroId(), b1);
  EXPECT_EQ(control->GetSliderId(), s1) << "the first slider in layout order";
  EXPECT_FALSE(control->IsWaitingForRestore());
  EXPECT_EQ(HookCount(kLibraryHookId), m_rootHooks) << "the library hook is gone";
  for (int button : {b1, b2, b3, b4}) EXPECT_EQ(HookCount(button), 1u) << button;
  EXPECT_EQ(HookCount(b0), 0u) << "a fifth button stays unbound";

  // A later restore end binds nothing again.
  RestoreEnd();
  EXPECT_EQ(HookCount(b4), 1u);
}

TEST_F(SliderStepperTest, ClicksOfTheBoundButtonsStepAndDecideOnTheSlider) {
  const int stepper = MakeStepper();
  const int b0 = MakeChild(kButtonCtrlId, L"B0", stepper);
  const int b1 = MakeChild(kButtonCtrlId, L"B1", stepper);
  const int b2 = MakeChild(kButtonCtrlId, L"B2", stepper);
  const int b3 = MakeChild(kButtonCtrlId, L"B3", stepper);
  const int b4 = MakeChild(kButtonCtrlId, L"B4", stepper);
  const int sliderId = MakeChild(kSliderCtrlId, L"Slider", stepper);
  ASSERT_NE(sliderId, 0);
  auto* slider = dynamic_cast<ISlider*>(Control(sliderId));
  ASSERT_NE(slider, nullptr);
  slider->SetRange(0, 100, 1);
  slider->SetLineSize(10);
  slider->SetPos(30, 1);
  RestoreEnd();
  Logger().Clear();
  // From the position before each click: b3 steps forward, b4 back (both by the line size,
  // kept within the range), b2 decides with 1 (the upper end), b1 with 0 (the lower end); a
  // signal of a bound button and a click of the unbound fifth button change nothing.
  struct Case {
    int button;
    std::uint32_t eventKey;
    int before;
    int after;
  };
  for (const Case& c : {Case{b3, kEventKeyButtonClick, 30, 40}, Case{b4, kEventKeyButtonClick, 40, 30},
                        Case{b4, kEventKeyButtonClick, 0, 0}, Case{b3, kEventKeyButtonClick, 100, 100},
                        Case{b3, kEventKeyButtonClick, 95, 100}, Case{b2, kEventKeyButtonClick, 30, 100},
                        Case{b1, kEventKeyButtonClick, 70, 0}, Case{b3, kEventKeySignaled, 30, 30},
                        Case{b0, kEventKeyButtonClick, 30, 30}}) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " from " << c.before);
    slider->SetPos(c.before, 1);
    Click(c.button, c.eventKey);
    EXPECT_EQ(slider->GetPos(), c.after);
  }
  EXPECT_TRUE(LoggedLines().empty()) << "no abandoned operation was called";

  // Accessible limits hold for the steps and the decisions alike.
  ASSERT_TRUE(slider->SetAccessibleMin(20));
  ASSERT_TRUE(slider->SetAccessibleMax(80));
  Click(b2);
  EXPECT_EQ(slider->GetPos(), 80);
  Click(b3);
  EXPECT_EQ(slider->GetPos(), 80);
  Click(b1);
  EXPECT_EQ(slider->GetPos(), 20);

  // A disabled slider makes every button inert.
  slider->SetPos(50, 1);
  Control(sliderId)->Enable(0);
  for (int button : {b1, b2, b3, b4}) Click(button);
  EXPECT_EQ(slider->GetPos(), 50);
}

TEST_F(SliderStepperTest, WithoutASliderOrARestoreEndNothingHappens) {
  const int lone = MakeStepper();
  const int b1 = MakeChild(kButtonCtrlId, L"B1", lone);
  const int b2 = MakeChild(kButtonCtrlId, L"B2", lone);
  RestoreEnd();
  EXPECT_EQ(Stepper(lone)->GetStepBackId(), b2);
  EXPECT_EQ(Stepper(lone)->GetStepForwardId(), b1);
  Logger().Clear();
  Click(b1);
  Click(b2);
  EXPECT_TRUE(LoggedLines().empty());

  // Made outside a restore: no restore end follows, nothing is bound, nothing happens.
  const int unbound = MakeStepper(L"Unbound");
  ASSERT_NE(unbound, 0);
  const int b3 = MakeChild(kButtonCtrlId, L"B3", unbound);
  const int slider = MakeChild(kSliderCtrlId, L"Slider", unbound);
  ASSERT_NE(slider, 0);
  EXPECT_TRUE(Stepper(unbound)->IsWaitingForRestore());
  EXPECT_EQ(Stepper(unbound)->GetSliderId(), 0);
  EXPECT_EQ(HookCount(b3), 0u);
  Stepper(unbound)->ShowButtons(0);
  EXPECT_NE(Control(b3)->IsVisible(), 0);
}

TEST_F(SliderStepperTest, ShowButtonsAndEnableChildrenReachTheBoundChildren) {
  const int stepper = MakeStepper();
  std::vector<int> buttons;
  for (const wchar_t* name : {L"B1", L"B2", L"B3", L"B4"}) buttons.push_back(MakeChild(kButtonCtrlId, name, stepper));
  const int slider = MakeChild(kSliderCtrlId, L"Slider", stepper);
  RestoreEnd();
  auto* control = dynamic_cast<ISliderStepper*>(Control(stepper));
  ASSERT_NE(control, nullptr);

  control->ShowButtons(0);
  for (int button : buttons) EXPECT_EQ(Control(button)->IsVisible(), 0) << button;
  EXPECT_NE(Control(slider)->IsVisible(), 0) << "the slider keeps its visibility";
  control->ShowButtons(1);
  for (int button : buttons) EXPECT_NE(Control(button)->IsVisible(), 0) << button;

  control->EnableChildren(0);
  for (int button : buttons) EXPECT_NE(Control(button)->IsDisabled(), 0) << button;
  EXPECT_NE(Control(slider)->IsDisabled(), 0);
  control->EnableChildren(1);
  for (int button : buttons) EXPECT_EQ(Control(button)->IsDisabled(), 0) << button;
  EXPECT_EQ(Control(slider)->IsDisabled(), 0);

  // A bound child destroyed before the stepper is simply missing.
  Remove(slider);
  Logger().Clear();
  Click(buttons[2]);
  control->EnableChildren(0);
  EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(SliderStepperTest, TheReleaseClearsEveryHookOfItsButtonsAndTheLibraryHook) {
  const int stepper = MakeStepper();
  const int b1 = MakeChild(kButtonCtrlId, L"B1", stepper);
  const int b2 = MakeChild(kButtonCtrlId, L"B2", stepper);
  RestoreEnd();
  StepperForeignHook foreign;
  m_library.AddHook(b1, &foreign);
  ASSERT_EQ(HookCount(b1), 2u);
  Remove(stepper);
  EXPECT_EQ(HookCount(b1), 0u) << "also the hook another registered";
  EXPECT_EQ(HookCount(b2), 0u);

  // Released while still waiting: the library hook goes.
  const int waiting = MakeStepper(L"Waiting");
  ASSERT_EQ(HookCount(kLibraryHookId), m_rootHooks + 1);
  Remove(waiting);
  EXPECT_EQ(HookCount(kLibraryHookId), m_rootHooks);
}

// Through the UI library: a stepper page restored from a layout, clicks as mouse input.
class SliderStepperEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='Slider' ID='394'/><UIClass Name='SliderStepper' ID='1387'/></UIComponentID>");
    const auto button = [](const char* name, int x) {
      return std::string("<UIObject Type=\"Button\" Name=\"") + name + "\"><Properties>"
             "<Property Name=\"XOffset\" Value=\"" + std::to_string(x) + "\"/><Property Name=\"YOffset\" Value=\"40\"/>"
             "<Property Name=\"Width\" Value=\"30\"/><Property Name=\"Height\" Value=\"20\"/>"
             "<Property Name=\"Background\" Value=\"COLOR:RGB:200,0,0;\"/>"
             "<Property Name=\"OnClick\" Value=\"" + name + "_OnClick\"/></Properties></UIObject>";
    };
    WriteHostFile("config/layout/stepper.xml",
                  std::string("<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
                              "<Property Name=\"CreateType\" Value=\"win\"/>"
                              "<Property Name=\"XOffset\" Value=\"100\"/><Property Name=\"YOffset\" Value=\"80\"/>"
                              "<Property Name=\"Width\" Value=\"200\"/><Property Name=\"Height\" Value=\"80\"/>"
                              "<Property Name=\"Background\" Value=\"COLOR:RGB:64,64,255;\"/>"
                              "</Properties><Children><UIObject Type=\"SliderStepper\" Name=\"Stepper\"><Properties>"
                              "<Property Name=\"Width\" Value=\"200\"/><Property Name=\"Height\" Value=\"80\"/>"
                              "</Properties><Children>"
                              "<UIObject Type=\"Slider\" Name=\"Level\"><Properties>"
                              "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"10\"/>"
                              "<Property Name=\"Width\" Value=\"180\"/><Property Name=\"Height\" Value=\"16\"/>"
                              "<Property Name=\"LineSize\" Value=\"5\"/>"
                              "<Property Name=\"CurrentPosition\" Value=\"20\"/>"
                              "</Properties></UIObject>") +
                      button("Zero", 10) + button("One", 50) + button("Forward", 90) + button("Back", 130) +
                      "</Children></UIObject></Children></UIObject></OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
};

TEST_F(SliderStepperEndToEndTest, ClicksOnTheRestoredButtonsReachTheSlider) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"stepper.xml", 0), TRUE);
  auto* stepper = dynamic_cast<CTSliderStepperCtrl*>(m_lib->GetControl(Find(L"Stepper")));
  ASSERT_NE(stepper, nullptr);
  EXPECT_EQ(stepper->GetStepBackId(), Find(L"Back"));
  EXPECT_EQ(stepper->GetStepForwardId(), Find(L"Forward"));
  EXPECT_EQ(stepper->GetDecideOneId(), Find(L"One"));
  EXPECT_EQ(stepper->GetDecideZeroId(), Find(L"Zero"));
  EXPECT_EQ(stepper->GetSliderId(), Find(L"Level"));

  auto* slider = dynamic_cast<ISlider*>(m_lib->GetControl(Find(L"Level")));
  ASSERT_NE(slider, nullptr);
  Logger().Clear();
  DefaultRecordingScriptHost().ClearRecords();
  // Forward, back, forward, one, zero: the position after each click (line size 5).
  const std::vector<std::pair<int, int>> clicks{{95, 25}, {135, 20}, {95, 25}, {55, 100}, {15, 0}};
  for (const auto& [x, position] : clicks) {
    ClickAt(POINT{100 + x, 80 + 45});
    EXPECT_EQ(slider->GetPos(), position) << "after the click at " << x;
  }
  for (const auto& line : Logger().GetLines()) EXPECT_FALSE(line.text.starts_with(L"Slider::")) << line.text;
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames(),
            (std::vector<std::string>{"Forward_OnClick", "Back_OnClick", "Forward_OnClick", "One_OnClick",
                                      "Zero_OnClick"}));
}

}  // namespace
}  // namespace OrvicTest
