// The message box over the product: a dialog layout with the five named controls restored into
// the box's own UI library, painted headless with its markup text and its seconds, and closed
// by a click on OK that arrives as mouse input inside DoModal's loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "MessageBoxFixture.h"
#include "controls/extended/message_box/MessageBox.h"
#include "orvic/IMessageBox.h"
#include "orvic/IRichEdit.h"
#include "orvic/IStaticText.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Colours as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kBoxBackground = 0xFF000080u;
// The markup writes this red as 0xff, with red in the lowest byte; the captured pixel has it in
// bits 16 to 23.
constexpr std::uint32_t kBoxMarkupRed = 0xFFFF0000u;
constexpr std::uint32_t kBoxSecondsYellow = 0xFFFFFF00u;

// SetUp writes the type ids and the layout to disk before it makes the library and the box. Each
// test then loads the layout itself and works on the library that the box holds.
class MessageBoxEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    // These are the four types the layout below uses, each with the id under which its class is
    // created.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Dialog' ID='289'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='StaticText' ID='339'/><UIClass Name='RichEdit' ID='831'/></UIComponentID>");
    // A button's script name is built from its control name, so a recorded call tells which of the
    // three was clicked.
    const auto button = [](const char* name, int x) {
      return std::string("<UIObject Type=\"Button\" Name=\"") + name + "\"><Properties>"
             "<Property Name=\"XOffset\" Value=\"" + std::to_string(x) + "\"/><Property Name=\"YOffset\" Value=\"80\"/>"
             "<Property Name=\"Width\" Value=\"50\"/><Property Name=\"Height\" Value=\"24\"/>"
             "<Property Name=\"Background\" Value=\"COLOR:RGB:200,200,200;\"/>"
             "<Property Name=\"OnClick\" Value=\"" + name + "_OnClick\"/></Properties></UIObject>";
    };
    // The pixel counts in the first test repeat these positions: the text at 10, 10 to 190, 40 and
    // the seconds at 10, 45 to 70, 69. A control moved here has to be moved there too. The control
    // names must match the constants by which the controls are looked up.
    WriteHostFile("config/layout/msgbox.xml",
                  std::string("<OrvicUILayout Version=\"1\"><UIObject Type=\"Dialog\" Name=\"MsgBox\"><Properties>"
                              "<Property Name=\"Width\" Value=\"200\"/><Property Name=\"Height\" Value=\"120\"/>"
                              "<Property Name=\"Background\" Value=\"COLOR:RGB:0,0,128;\"/>"
                              "</Properties><Children>"
                              "<UIObject Type=\"RichEdit\" Name=\"DwMsgBoxRichEdit\"><Properties>"
                              "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"10\"/>"
                              "<Property Name=\"Width\" Value=\"180\"/><Property Name=\"Height\" Value=\"30\"/>"
                              "<Property Name=\"LogFont\" Value=\"-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed\"/>"
                              "<Property Name=\"DefaultSize\" Value=\"-20\"/></Properties></UIObject>"
                              "<UIObject Type=\"StaticText\" Name=\"DwMsgBoxStaticTime\"><Properties>"
                              "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"45\"/>"
                              "<Property Name=\"Width\" Value=\"60\"/><Property Name=\"Height\" Value=\"24\"/>"
                              "<Property Name=\"LogFont\" Value=\"-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed\"/>"
                              "<Property Name=\"TextColor\" Value=\"RGB:255,255,0\"/></Properties></UIObject>") +
                      button("DwMsgBoxBtnOK", 10) + button("DwMsgBoxBtnCancel", 70) + button("DwMsgBoxBtnClose", 130) +
                      "</Children></UIObject></OrvicUILayout>");
    // A failed assertion inside a helper returns only from that helper; the wrapper stops SetUp as
    // well, before a box is made without its library.
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    m_box = Make<IMessageBox>(kMessageBoxId);
    ASSERT_NE(m_box, nullptr);
  }
  void TearDown() override {
    // SetUp may have stopped before the box was made, hence the null check. The box is released
    // while the base fixture's library still stands.
    if (m_box != nullptr) m_box->Release(0);
    // A timed action holds references to the locals of its test, so one that has not run must not
    // be left for the next test.
    MessageBoxTimedActions().clear();
    LibraryLayoutTest::TearDown();
  }
  Orvic::IUILib* BoxLibrary() { return dynamic_cast<Orvic::MessageBox*>(m_box)->GetUILib(); }
  // The screen point in the middle of a named control of the box's library.
  POINT CentreOf(const wchar_t* name) {
    RECT rect{};
    // The layout has to be loaded before this call, since the control is looked up by name. The OK
    // button spans 10 to 60 and 80 to 104 in the dialog, so its centre is 35, 92 from the dialog's
    // corner.
    BoxLibrary()->GetControl(BoxLibrary()->FindControlByName(name, 0))->GetRect(&rect, 1);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  IMessageBox* m_box = nullptr;
};

TEST_F(MessageBoxEndToEndTest, TheBoxShowsItsTextAndSecondsAndOKEndsDoModalWithOne) {
  ASSERT_NE(m_box->LoadFromFile(L"msgbox.xml"), 0);
  Orvic::IUILib* library = BoxLibrary();
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library, m_lib) << "a library of the box's own";
  IControl* dialog = library->GetRootControl();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->IsVisible(), 0) << "hidden until shown";
  auto* edit = dynamic_cast<IRichEdit*>(library->GetControl(library->FindControlByName(kMessageBoxRichEditName, 0)));
  ASSERT_NE(edit, nullptr);

  m_box->SetText(L"<font color=\"0xff\">old</font>");
  m_box->SetText(L"<font color=\"0xff\">Hello</font>");
  // The length counts the glyphs and not the markup; with "old" still in front it would be 8.
  EXPECT_EQ(edit->GetTextLength(), 5) << "the earlier text was cleared";
  m_box->SetCountdown(5);
  m_box->Show();
  EXPECT_NE(dialog->IsVisible(), 0);
  const HWND window = dialog->GetHostWindow();
  ASSERT_NE(window, nullptr);
  // Shown, the box paints itself as time passes.
  LetTimePass();
  EXPECT_GT(CountShown(window, RECT{10, 10, 190, 40}, kBoxMarkupRed), 20) << "the markup's glyphs, unasked";
  EXPECT_GT(CountShown(window, RECT{0, 0, 200, 120}, kBoxBackground), 1000) << "the background, unasked";
  // The two counts above read what the window painted by itself; from here on a repaint is asked
  // for. A control that draws correctly but fails to invalidate itself would fail only the first
  // kind.
  EXPECT_GT(RepaintedCount(window, RECT{10, 10, 190, 40}, kBoxMarkupRed), 20) << "the markup's glyphs";
  EXPECT_GT(RepaintedCount(window, RECT{10, 45, 70, 69}, kBoxSecondsYellow), 10) << "the seconds";
  EXPECT_GT(RepaintedCount(window, RECT{0, 0, 200, 120}, kBoxBackground), 1000);
  auto* seconds = dynamic_cast<IStaticText*>(library->GetControl(library->FindControlByName(kMessageBoxTimeTextName, 0)));
  ASSERT_NE(seconds, nullptr);
  EXPECT_STREQ(seconds->GetText(), L"5");

  // Modal now: a click on OK as mouse input ends the loop with 1, and the button's script ran.
  MessageBoxListenerDouble listener;
  GetMessageBoxListeners(m_box)->AddListener(&listener, 0);
  // Cleared just before the modal part, so that the list of names compared below holds the click's
  // calls alone.
  DefaultRecordingScriptHost().ClearRecords();
  const POINT ok = CentreOf(kMessageBoxOKName);
  // The click is scheduled first because DoModal does not return until the box closes. At 1500 ms
  // one second has been counted and the second is not yet full, and the countdown of 5 cannot
  // close the box before the click.
  MessageBoxAfter(1500, [&] {
    m_driver.mouse_move(ok.x, ok.y);
    m_driver.click(ok.x, ok.y);
  });
  EXPECT_EQ(m_box->DoModal(), kMessageBoxResultOK);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames(), (std::vector<std::string>{"DwMsgBoxBtnOK_OnClick"}));
  EXPECT_EQ(listener.results, (std::vector<int>{kMessageBoxResultOK}));
  // A countdown that runs out gives the same result as OK, so the 4 also shows that the click
  // closed the box and not the time.
  EXPECT_STREQ(seconds->GetText(), L"4") << "one second passed before the click";
  EXPECT_EQ(dialog->IsVisible(), 0);
}

TEST_F(MessageBoxEndToEndTest, TheCountdownRunsOnTheDialogsClockAndClosesTheBox) {
  ASSERT_NE(m_box->LoadFromFile(L"msgbox.xml"), 0);
  m_box->SetCountdown(2);
  // Taken directly before DoModal, with no virtual time between, so the difference is exactly the
  // two seconds of the countdown. The box was not shown beforehand; DoModal does without a call to
  // Show.
  const DWORD start = plat::GetTickCount();
  EXPECT_EQ(m_box->DoModal(), kMessageBoxResultOK);
  EXPECT_EQ(plat::GetTickCount() - start, 2000u);
  // The seconds are looked up after the box has closed: closing hides the dialog, but the library
  // and its controls stay until the box is released.
  auto* seconds =
      dynamic_cast<IStaticText*>(BoxLibrary()->GetControl(BoxLibrary()->FindControlByName(kMessageBoxTimeTextName, 0)));
  ASSERT_NE(seconds, nullptr);
  EXPECT_STREQ(seconds->GetText(), L"0");
}

}  // namespace
}  // namespace OrvicTest
