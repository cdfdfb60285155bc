// The pointer over a restored sign-in form, moved through the input queue as a user moves the
// mouse: the cursor the platform shows over the fields, their labels, the page and a button.
// A skin without cursor files gets the system's cursor of each kind (the I-beam over a field,
// the hand over a button); a skin's file for a kind replaces it, and a custom cursor under the
// same number as a kind belongs to the controls that carry it, not to the fields.
#include <gtest/gtest.h>

#include <string>

#include "ControlLayoutFixture.h"
#include "CursorFileWriter.h"
#include "PointerCursorSteps.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Points of the form (window coordinates).
constexpr POINT kOnNameField{180, 55};
constexpr POINT kOnNameLabel{40, 55};
constexpr POINT kOnNumbersField{200, 120};
constexpr POINT kOnPage{60, 200};
constexpr POINT kOnButton{50, 185};
// The hot spots that tell the skin's cursor files apart.
constexpr POINT kSkinEditHotSpot{5, 7};
constexpr POINT kSkinBusyHotSpot{2, 2};

class PointerCursorEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Edit' ID='353'/>"
                  "<UIClass Name='StaticText' ID='339'/><UIClass Name='Button' ID='290'/></UIComponentID>");
    const std::string font = "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";
    WriteHostFile("config/layout/signin.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Form">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="40"/>
      <Property Name="YOffset" Value="40"/>
      <Property Name="Width" Value="320"/>
      <Property Name="Height" Value="220"/>
      <Property Name="Background" Value="COLOR:RGB:236,240,248;"/>
    </Properties>
    <Children>
      <UIObject Type="StaticText" Name="NameLabel">
        <Properties>
          <Property Name="XOffset" Value="16"/>
          <Property Name="YOffset" Value="44"/>
          <Property Name="Width" Value="90"/>
          <Property Name="Height" Value="24"/>
          <Property Name="Caption" Value="Name"/>
          <Property Name="LogFont" Value=")xml" + font + R"xml("/>
        </Properties>
      </UIObject>
      <UIObject Type="Edit" Name="NameEdit">
        <Properties>
          <Property Name="XOffset" Value="110"/>
          <Property Name="YOffset" Value="44"/>
          <Property Name="Width" Value="194"/>
          <Property Name="Height" Value="22"/>
          <Property Name="Caption" Value="Ada"/>
          <Property Name="LogFont" Value=")xml" + font + R"xml("/>
        </Properties>
      </UIObject>
      <UIObject Type="Edit" Name="NumbersEdit">
        <Properties>
          <Property Name="XOffset" Value="110"/>
          <Property Name="YOffset" Value="90"/>
          <Property Name="Width" Value="194"/>
          <Property Name="Height" Value="60"/>
          <Property Name="MultiLine" Value="1"/>
          <Property Name="Number" Value="1"/>
          <Property Name="LogFont" Value=")xml" + font + R"xml("/>
        </Properties>
      </UIObject>
      <UIObject Type="Button" Name="SignIn">
        <Properties>
          <Property Name="XOffset" Value="16"/>
          <Property Name="YOffset" Value="170"/>
          <Property Name="Width" Value="80"/>
          <Property Name="Height" Value="30"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
  }
  void Restore() {
    MakeLibrary();
    ASSERT_EQ(m_lib->RestoreFromFile(L"signin.xml", 0), TRUE);
  }
  // A skin that names a file for the standard Edit kind and, as custom cursor 1, another one.
  void ConfigureSkinCursors() {
    const CursorPicture picture = FramedCursorPicture(16, 16, 0xFF000000u);
    WriteHostFile("cursor/beam.cur", CursorFileOf(picture, CursorStorage::Alpha32, kSkinEditHotSpot.x, kSkinEditHotSpot.y));
    WriteHostFile("cursor/busy.cur", CursorFileOf(picture, CursorStorage::Alpha32, kSkinBusyHotSpot.x, kSkinBusyHotSpot.y));
    WriteHostFile("config/cursor.xml",
                  "<CursorConfig><StandardCursor><Cursor Name='Edit' Path='cursor\\beam.cur'/></StandardCursor>"
                  "<CustomCursor><Cursor ID='1' Path='cursor\\busy.cur'/></CustomCursor></CursorConfig>");
    Config()->SetCursorConfigFilePath(L"config\\cursor.xml");
  }
  HWND FormWindow() { return m_lib->GetControl(Find(L"Form"))->GetHostWindow(); }
  void MoveTo(POINT inForm) {
    POINT screen = inForm;
    plat::ClientToScreen(FormWindow(), &screen);
    m_driver.mouse_move(screen.x, screen.y);
    m_driver.pump_until_idle();
  }
};

TEST_F(PointerCursorEndToEndTest, WithoutCursorFilesTheFieldsShowTheIBeamAndTheButtonTheHand) {
  ASSERT_NO_FATAL_FAILURE(Restore());
  ExpectCursorsAlong(m_driver, FormWindow(),
                     {{"on the name field", kOnNameField, plat::IDC_IBEAM},
                      {"on the name's label", kOnNameLabel, plat::IDC_ARROW},
                      {"on the multi-line field", kOnNumbersField, plat::IDC_IBEAM},
                      {"further inside the multi-line field", POINT{kOnNumbersField.x + 40, kOnNumbersField.y + 15},
                       plat::IDC_IBEAM},
                      {"on the page", kOnPage, plat::IDC_ARROW},
                      {"on the button", kOnButton, plat::IDC_HAND},
                      {"on the name field again", kOnNameField, plat::IDC_IBEAM}});
}

TEST_F(PointerCursorEndToEndTest, ASkinsEditCursorFileIsWhatTheFieldsShowNotTheCustomCursorOfTheSameNumber) {
  ConfigureSkinCursors();
  ASSERT_NO_FATAL_FAILURE(Restore());
  MoveTo(kOnNameField);
  const POINT shown = ShownCursorHotSpot();
  EXPECT_EQ(shown.x, kSkinEditHotSpot.x);
  EXPECT_EQ(shown.y, kSkinEditHotSpot.y);
  MoveTo(kOnNameLabel);
  EXPECT_EQ(plat::GetCursor(), plat::LoadCursorW(nullptr, plat::IDC_ARROW));
  MoveTo(kOnNumbersField);
  const POINT again = ShownCursorHotSpot();
  EXPECT_EQ(again.x, kSkinEditHotSpot.x);
  EXPECT_EQ(again.y, kSkinEditHotSpot.y);
}

// A script giving the hovered control a cursor id of its own: the skin's file for that id shows
// at once, and an id the skin has no file for shows at once the cursor the next move would show.
TEST_F(PointerCursorEndToEndTest, AnOwnCursorIdGivenWhileHoveredShowsAtOnceAndOneWithoutAFileWhatTheNextMoveShows) {
  ConfigureSkinCursors();
  ASSERT_NO_FATAL_FAILURE(Restore());
  // Given as a script does, outside any message: the screen has each cursor before the loop
  // runs again. Id 1 is the skin's file; for id 2, without a file, what the next move shows
  // shows now: the button's hand, and the default cursor over the page, which has none of its own.
  struct Case {
    const char* where;
    POINT at;
    const wchar_t* control;
    const wchar_t* cursor;
  };
  const Case cases[] = {
      {"the button", kOnButton, L"SignIn", plat::IDC_HAND},
      {"the page", kOnPage, L"Form", plat::IDC_ARROW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    IControl* control = m_lib->GetControl(Find(c.control));
    ASSERT_NE(control, nullptr);
    MoveTo(c.at);
    ASSERT_NE(plat::headless::CursorOnScreen(), nullptr);
    control->SetCustomCursorID(1);
    EXPECT_EQ(plat::headless::CursorOnScreen(), plat::GetCursor()) << "id 1 at once";
    const POINT busy = ShownCursorHotSpot();
    EXPECT_EQ(busy.x, kSkinBusyHotSpot.x) << "the skin's file for id 1";
    EXPECT_EQ(busy.y, kSkinBusyHotSpot.y);
    control->SetCustomCursorID(2);
    const HCURSOR expected = plat::LoadCursorW(nullptr, c.cursor);
    EXPECT_EQ(plat::GetCursor(), expected) << "at once";
    EXPECT_EQ(plat::headless::CursorOnScreen(), expected) << "at once";
    MoveTo(POINT{c.at.x + 1, c.at.y});
    EXPECT_EQ(plat::headless::CursorOnScreen(), expected) << "after the next move";
  }
}

// A windowless dialog with a size box and a grip (an extra drag rectangle) in a window, as the
// sample's movable dialog page has: small moves inside the grip or along the bottom border
// hand the screen no cursor at all (the window's default asked first never shows), and the
// hand or the sizing cursor is in effect after each of them.
class SteadyCursorEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='StaticText' ID='339'/></UIComponentID>");
    WriteHostFile("config/layout/movable.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="40"/>
      <Property Name="YOffset" Value="40"/>
      <Property Name="Width" Value="420"/>
      <Property Name="Height" Value="260"/>
    </Properties>
    <Children>
      <UIObject Type="Dialog" Name="Movable">
        <Properties>
          <Property Name="CreateType" Value="winless"/>
          <Property Name="Visible" Value="true"/>
          <Property Name="XOffset" Value="60"/>
          <Property Name="YOffset" Value="50"/>
          <Property Name="Width" Value="220"/>
          <Property Name="Height" Value="140"/>
          <Property Name="CaptionHeight" Value="28"/>
          <Property Name="SizeBox" Value="true"/>
          <Property Name="ExtraDragRect" Value="[10,110,40,130]"/>
        </Properties>
        <Children>
          <UIObject Type="StaticText" Name="Grip">
            <Properties>
              <Property Name="XOffset" Value="10"/>
              <Property Name="YOffset" Value="110"/>
              <Property Name="Width" Value="30"/>
              <Property Name="Height" Value="20"/>
              <Property Name="Caption" Value=":::"/>
            </Properties>
          </UIObject>
        </Children>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
    ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
    m_window = m_lib->GetControl(Find(L"Page"))->GetHostWindow();
    ASSERT_NE(m_window, nullptr);
  }
  void MoveTo(POINT inPage) {
    plat::ClientToScreen(m_window, &inPage);
    m_driver.mouse_move(inPage.x, inPage.y);
    m_driver.pump_until_idle();
  }

  HWND m_window = nullptr;
};

TEST_F(SteadyCursorEndToEndTest, SmallMovesInsideTheGripOrAlongTheBorderHandTheScreenNoCursor) {
  struct Case {
    const char* where;
    POINT start;  // in the page's window; ten moves go right from here
    const wchar_t* cursor;
  };
  const Case cases[] = {
      {"the grip", {60 + 14, 50 + 118}, plat::IDC_HAND},
      {"the bottom border", {60 + 100, 50 + 134}, plat::IDC_SIZENS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    MoveTo(POINT{60 + 110, 50 + 70});  // the dialog's middle first
    ASSERT_EQ(plat::headless::CursorOnScreen(), plat::LoadCursorW(nullptr, plat::IDC_ARROW));
    MoveTo(c.start);
    const HCURSOR expected = plat::LoadCursorW(nullptr, c.cursor);
    ASSERT_EQ(plat::headless::CursorOnScreen(), expected);
    for (int step = 1; step <= 10; ++step) {
      const DWORD handed = plat::headless::CursorsHandedToScreen();
      MoveTo(POINT{c.start.x + step, c.start.y + step % 2});
      EXPECT_EQ(plat::headless::CursorsHandedToScreen() - handed, 0u) << "move " << step;
      EXPECT_EQ(plat::headless::CursorOnScreen(), expected) << "move " << step;
      EXPECT_EQ(plat::GetCursor(), expected) << "move " << step;
    }
  }
}

// One move from the grip straight onto a border or the size box shows that zone's sizing
// cursor with no further move (the hand's way back to the default must not cover it), and the
// moves back onto the grip and from the grip onto the dialog's body show the hand and the arrow.
// Each move hands the screen one cursor.
TEST_F(SteadyCursorEndToEndTest, OneMoveFromTheGripOntoABorderOrTheSizeBoxShowsItsCursor) {
  const POINT grip{60 + 14, 50 + 118};
  struct Case {
    const char* where;
    POINT at;
    const wchar_t* cursor;
  };
  const Case cases[] = {
      {"the top border", {60 + 110, 50 + 4}, plat::IDC_SIZENS},
      {"the right border", {60 + 216, 50 + 70}, plat::IDC_SIZEWE},
      {"the size box", {60 + 215, 50 + 135}, plat::IDC_SIZENWSE},
      {"the bottom border", {60 + 100, 50 + 134}, plat::IDC_SIZENS},
      {"the left border", {60 + 4, 50 + 70}, plat::IDC_SIZEWE},
      {"the bottom-left corner", {60 + 4, 50 + 136}, plat::IDC_SIZENESW},
      {"the body", {60 + 110, 50 + 70}, plat::IDC_ARROW},
  };
  const HCURSOR hand = plat::LoadCursorW(nullptr, plat::IDC_HAND);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    MoveTo(grip);
    ASSERT_EQ(plat::headless::CursorOnScreen(), hand);
    DWORD handed = plat::headless::CursorsHandedToScreen();
    MoveTo(c.at);
    EXPECT_EQ(plat::headless::CursorOnScreen(), plat::LoadCursorW(nullptr, c.cursor));
    EXPECT_EQ(plat::headless::CursorsHandedToScreen() - handed, 1u);
    handed = plat::headless::CursorsHandedToScreen();
    MoveTo(grip);
    EXPECT_EQ(plat::headless::CursorOnScreen(), hand) << "back onto the grip";
    EXPECT_EQ(plat::headless::CursorsHandedToScreen() - handed, 1u) << "back onto the grip";
  }
}

}  // namespace
}  // namespace OrvicTest
