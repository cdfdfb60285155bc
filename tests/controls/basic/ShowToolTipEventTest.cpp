// What a script hears when the pointer comes to rest on a control, on a page restored by the UI
// library and driven through the input queue: the control manager fires the control's
// OnShowToolTip ("oi>i": the UI library, the control's id) on the hover of every control that
// shows tips, which a control does unless its ShowTip is off; the id the function answers names
// the tooltip control that shows the tip (0, or an id that is no tooltip: the control's own). The
// icon grid's OnIBShowToolTip names the function its cells are asked with.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IIconBox.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Points of the page's window: the label with a tip, the label that shows no tips, the second
// cell of the icon grid, and the page's own background beside them.
constexpr POINT kOnSave{40, 30};
constexpr POINT kOnQuiet{40, 70};
constexpr POINT kOnSecondCell{205, 40};
constexpr POINT kAside{280, 170};
// The tooltips wait 300 ms before they show and show for 1,000 ms.
constexpr DWORD kPastTheDelay = 400;

class ShowToolTipEventTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Label' ID='799'/>"
                  "<UIClass Name='IconBoxGrid' ID='1245'/><UIClass Name='Tooltip' ID='415'/></UIComponentID>");
    WriteHostFile("config/layout/tipevents.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="320"/>
      <Property Name="Height" Value="200"/>
      <Property Name="Background" Value="COLOR:RGB:64,128,192;"/>
    </Properties>
    <Children>
      <UIObject Type="Label" Name="Save">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="80"/>
          <Property Name="Height" Value="24"/>
          <Property Name="LabelType" Value="TEXT"/>
          <Property Name="Caption" Value="Save"/>
          <Property Name="Tip" Value="Save now"/>
          <Property Name="OnShowToolTip" Value="Save_ShowTip"/>
        </Properties>
      </UIObject>
      <UIObject Type="Label" Name="Quiet">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="60"/>
          <Property Name="Width" Value="80"/>
          <Property Name="Height" Value="24"/>
          <Property Name="LabelType" Value="TEXT"/>
          <Property Name="Caption" Value="Quiet"/>
          <Property Name="Tip" Value="Never shown"/>
          <Property Name="ShowTip" Value="false"/>
          <Property Name="OnShowToolTip" Value="Quiet_ShowTip"/>
        </Properties>
      </UIObject>
      <UIObject Type="IconBoxGrid" Name="Icons">
        <Properties>
          <Property Name="XOffset" Value="140"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="90"/>
          <Property Name="Height" Value="40"/>
          <Property Name="IconboxWidth" Value="40"/>
          <Property Name="IconboxHeight" Value="40"/>
          <Property Name="ColSpace" Value="10"/>
          <Property Name="IconboxBackground" Value="COLOR:RGB:200,204,212;"/>
          <Property Name="OnIBShowToolTip" Value="Icons_ShowTip"/>
          <Property Name="IconboxCount" Value="2"/>
        </Properties>
      </UIObject>
      <UIObject Type="Tooltip" Name="Tips">
        <Properties>
          <Property Name="IsGlobalTip" Value="true"/>
          <Property Name="DelayTime" Value="300"/>
          <Property Name="ShowTime" Value="1000"/>
          <Property Name="AutoSize" Value="true"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
        </Properties>
      </UIObject>
      <UIObject Type="Tooltip" Name="Other">
        <Properties>
          <Property Name="DelayTime" Value="300"/>
          <Property Name="ShowTime" Value="1000"/>
          <Property Name="AutoSize" Value="true"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
    ASSERT_EQ(m_lib->RestoreFromFile(L"tipevents.xml", 0), TRUE);
    Present(PageWindow(L"Page"));
  }

  IControl* ControlNamed(const wchar_t* name) { return m_lib->GetControl(Find(name)); }
  // The pointer comes to rest at a point of the page's window and stays there for a while.
  void RestAt(POINT at, DWORD ms) {
    m_driver.mouse_move(at.x, at.y);
    LetTimePass(ms);
  }
  // Beside every control until no tip shows any more (a tip a script sent elsewhere hides when
  // its show time ends).
  void RestAsideUntilNoTipShows() {
    RestAt(kAside, 100);
    for (int waited = 0; waited < 30 && AnyTipShown(); ++waited) LetTimePass(100);
    ASSERT_FALSE(AnyTipShown()) << "a tip still shows";
  }
  bool AnyTipShown() { return ControlNamed(L"Tips")->IsVisible() != 0 || ControlNamed(L"Other")->IsVisible() != 0; }
  // The one call of a function: with the UI library and a control's id, answering an integer.
  static void ExpectAskedFor(const std::vector<RecordedScriptCall>& calls, IUILib* library, int id) {
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "oi>i");
    EXPECT_TRUE(calls[0].signatureMatched);
    ASSERT_EQ(calls[0].args.size(), 2u);
    EXPECT_EQ(calls[0].args[0].kind, ScriptArgKind::Object);
    EXPECT_EQ(calls[0].args[0].typeName, kUILibScriptTypeName);
    EXPECT_EQ(calls[0].args[0].objectPointer, static_cast<void*>(library));
    EXPECT_EQ(calls[0].args[1].kind, ScriptArgKind::Integer);
    EXPECT_EQ(calls[0].args[1].integer, id);
  }
};

TEST_F(ShowToolTipEventTest, TheRestingPointerAsksTheScriptAndItsAnswerNamesTheTooltipThatShowsTheTip) {
  const int save = Find(L"Save");
  ASSERT_NE(save, 0);
  auto* other = dynamic_cast<ITooltipControl*>(ControlNamed(L"Other"));
  ASSERT_NE(other, nullptr);
  // The host gives the second tooltip a tip of its own for the label.
  other->SetTip(save, L"Saved elsewhere", 0, nullptr);
  struct Case {
    const char* what;
    std::optional<int> answer;  // nothing: the function answers nothing
    const wchar_t* shows;       // the tooltip that shows the tip
  };
  const Case cases[] = {
      {"no answer", std::nullopt, L"Tips"},
      {"0", 0, L"Tips"},
      {"the other tooltip's id", Find(L"Other"), L"Other"},
      {"an id no control has", 4242, L"Tips"},
      {"the id of a control that is no tooltip", Find(L"Page"), L"Tips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestAsideUntilNoTipShows();
    DefaultRecordingScriptHost().SetResults("Save_ShowTip", {});
    if (c.answer.has_value()) DefaultRecordingScriptHost().SetResults("Save_ShowTip", {ScriptValue::Int(*c.answer)});
    DefaultRecordingScriptHost().ClearRecords();

    RestAt(kOnSave, kPastTheDelay);
    ExpectAskedFor(DefaultRecordingScriptHost().GetCallsTo("Save_ShowTip"), m_lib, save);
    const std::wstring shows = c.shows;
    EXPECT_EQ(ControlNamed(L"Tips")->IsVisible() != 0, shows == L"Tips");
    EXPECT_EQ(ControlNamed(L"Other")->IsVisible() != 0, shows == L"Other");
  }
}

TEST_F(ShowToolTipEventTest, AControlWhoseShowTipIsOffIsNotAsked) {
  RestAt(kOnQuiet, kPastTheDelay);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Quiet_ShowTip").empty());
  EXPECT_FALSE(AnyTipShown());
  // The label beside it, whose ShowTip the layout leaves as it is, is asked.
  RestAt(kOnSave, kPastTheDelay);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Save_ShowTip").size(), 1u);
}

TEST_F(ShowToolTipEventTest, ACellOfTheIconGridAsksTheFunctionTheGridNames) {
  auto* grid = dynamic_cast<IIconBoxGrid*>(ControlNamed(L"Icons"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 2);
  auto* cell = dynamic_cast<IControl*>(grid->GetIconBox(1));
  ASSERT_NE(cell, nullptr);
  RestAt(kOnSecondCell, kPastTheDelay);
  ExpectAskedFor(DefaultRecordingScriptHost().GetCallsTo("Icons_ShowTip"), m_lib, cell->GetControlID());
}

}  // namespace
}  // namespace OrvicTest
