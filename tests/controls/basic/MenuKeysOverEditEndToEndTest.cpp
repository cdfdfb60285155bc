// A multi-line edit with the focus while a menu that takes keys is popped up over it, restored
// through the UI library and worked through the platform's input queue: Down and Enter pick a
// row of the menu once, and the Enter that picked it types nothing into the edit.
#include <gtest/gtest.h>

#include <string>

#include "ControlLayoutFixture.h"
#include "RecordingScriptHost.h"
#include "orvic/IControl.h"
#include "orvic/IEdit.h"
#include "orvic/IMenu.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; the edit within it at (20, 20), 200 x 60.
constexpr POINT kNotesPageOrigin{100, 80};
constexpr POINT kInNotes{60, 40};

class MenuKeysOverEditEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Edit' ID='353'/>"
                  "<UIClass Name='Menu' ID='1053'/></UIComponentID>");
    // "Actions" is a menu a host pops up; "NotesMenu" the edit's own context menu, filled with
    // the default rows Copy, Plast and Cut. Both take keys.
    WriteHostFile("config/layout/notes.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="160"/>
      <Property Name="Background" Value="COLOR:RGB:200,200,200;"/>
    </Properties>
    <Children>
      <UIObject Type="Edit" Name="Notes">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="60"/>
          <Property Name="MultiLine" Value="1"/>
          <Property Name="Caption" Value="123"/>
          <Property Name="LogFont" Value="-16;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="RightMenu" Value="NotesMenu"/>
          <Property Name="UseDefaultMenu" Value="1"/>
        </Properties>
      </UIObject>
      <UIObject Type="Menu" Name="NotesMenu">
        <Properties>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="60"/>
          <Property Name="Visible" Value="0"/>
          <Property Name="ItemHeight" Value="20"/>
          <Property Name="EnableKey" Value="true"/>
          <Property Name="OnMenuClickItem" Value="Notes_OnMenuClickItem"/>
        </Properties>
      </UIObject>
      <UIObject Type="Menu" Name="Actions">
        <Properties>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="40"/>
          <Property Name="Visible" Value="0"/>
          <Property Name="ItemHeight" Value="20"/>
          <Property Name="ItemSet" Value="Str:Open;Str:Save"/>
          <Property Name="EnableKey" Value="true"/>
          <Property Name="OnMenuClickItem" Value="Actions_OnMenuClickItem"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"notes.xml", 0), TRUE);
  }

  IEdit* Notes() { return dynamic_cast<IEdit*>(m_lib->GetControl(Find(L"Notes"))); }
  void Click(POINT inPage, plat::headless::MouseButton button) {
    const POINT at{kNotesPageOrigin.x + inPage.x, kNotesPageOrigin.y + inPage.y};
    plat::headless::InjectMouseMove(at);
    plat::headless::InjectMouseButton(button, true, at);
    plat::headless::InjectMouseButton(button, false, at);
    m_driver.pump_until_idle();
  }
};

// The edit holds "123" and has the focus; the menu comes up, by the host's TrackPopup or by a
// right click on the edit, and Down and Enter pick its first row.
TEST_F(MenuKeysOverEditEndToEndTest, EnterThatPicksAMenuRowTypesNothingIntoTheFocusedEdit) {
  using Press = HeadlessDriver::Keystroke;
  struct Case {
    const char* what;
    const wchar_t* menu;
    const char* handler;
    bool contextMenu;
  };
  const Case cases[] = {{"a menu the host pops up", L"Actions", "Actions_OnMenuClickItem", false},
                        {"the edit's own context menu", L"NotesMenu", "Notes_OnMenuClickItem", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IEdit* notes = Notes();
    ASSERT_NE(notes, nullptr);
    notes->SetText(L"123");
    DefaultRecordingScriptHost().ClearRecords();
    m_driver.advance(1000);  // no double click with the last press
    Click(kInNotes, plat::headless::MouseButton::Left);
    ASSERT_EQ(m_lib->GetFocusControl(), Find(L"Notes"));
    IControl* control = m_lib->GetControl(Find(c.menu));
    auto* menu = dynamic_cast<IMenu*>(control);
    ASSERT_NE(menu, nullptr);
    if (c.contextMenu) {
      Click(kInNotes, plat::headless::MouseButton::Right);
    } else {
      menu->TrackPopup(kNotesPageOrigin.x + 120, kNotesPageOrigin.y + 30, 0);
      m_driver.pump_until_idle();
    }
    ASSERT_EQ(control->IsVisible(), 1);

    m_driver.press(Press{0, plat::VK_DOWN});
    m_driver.press(Press{0, plat::VK_RETURN});
    const auto picks = DefaultRecordingScriptHost().GetCallsTo(c.handler);
    ASSERT_EQ(picks.size(), 1u) << "the row is picked once";
    ASSERT_EQ(picks[0].args.size(), 3u);
    EXPECT_EQ(picks[0].args[2].integer, 0) << "the first row";
    EXPECT_EQ(control->IsVisible(), 0) << "the pick closes the menu";
    EXPECT_EQ(std::wstring(notes->GetText()), L"123");
  }
}

}  // namespace
}  // namespace OrvicTest
