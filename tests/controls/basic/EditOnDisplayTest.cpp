// A form restored through the UI library and shown on a private Xvfb, used as a user on a
// desktop uses it: clicks and keys come from the X server (xdotool), the text copied with
// Ctrl+C is read by another program of the display, the text that program copies is what
// Ctrl+V pastes, and a control whose cursor the skin names by file shows that file's picture
// as the pointer (the edit's own cursor, the standard Edit kind, too). Without Xvfb or
// xdotool the cases are skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "CursorFileWriter.h"
#include "RealTimePump.h"
#include "XDesktopPeer.h"
#include "XServerProbe.h"
#include "orvic/IEdit.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Display.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr int kDesktopWaitMs = kRealEventWaitMs;
// Where the form's window and its controls stand on the screen.
constexpr int kFormX = 100;
constexpr int kFormY = 80;
constexpr RECT kNameField{20, 30, 220, 54};
constexpr RECT kPenArea{20, 80, 120, 120};
constexpr std::uint32_t kPenColour = 0xFF20A040;
constexpr std::uint32_t kBeamColour = 0xFF3050D0;

class EditOnDisplayTest : public LibraryLayoutTest {
 protected:
  static void SetUpTestSuite() {
    s_server = new XServerProbe;
    s_serverStarted = s_server->Start({}, &s_serverReason);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }

  void SetUp() override {
    ControlLayoutTest::SetUp();
    if (!s_serverStarted) GTEST_SKIP() << "no X server for the desktop tests: " << s_serverReason;
    if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Edit' ID='353'/></UIComponentID>");
    WriteHostFile("config/layout/form.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Form">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="300"/>
      <Property Name="Height" Value="140"/>
      <Property Name="Background" Value="COLOR:RGB:200,200,200;"/>
    </Properties>
    <Children>
      <UIObject Type="Edit" Name="Name">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="30"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="24"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="OnEditTextChange" Value="Name_OnChange"/>
        </Properties>
      </UIObject>
      <UIObject Type="Container" Name="Pen">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="80"/>
          <Property Name="Width" Value="100"/>
          <Property Name="Height" Value="40"/>
          <Property Name="CursorID" Value="2"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    // The skin's cursor configuration names the edits' cursor (the standard Edit kind) and the
    // pen's (custom cursor 2) by file.
    WriteHostFile("config/cursor.xml",
                  "<CursorConfig><StandardCursor>"
                  "<Cursor Name=\"Edit\" Path=\"config/cursors/beam.cur\" HotSpotX=\"6\" HotSpotY=\"6\"/>"
                  "</StandardCursor><CustomCursor>"
                  "<Cursor ID=\"2\" Path=\"config/cursors/pen.cur\" HotSpotX=\"2\" HotSpotY=\"3\"/>"
                  "</CustomCursor></CursorConfig>");
    WriteHostFile("config/cursors/beam.cur", CursorFileOf(BeamPicture(), CursorStorage::Png, 6, 6));
    WriteHostFile("config/cursors/pen.cur", CursorFileOf(PenPicture(), CursorStorage::Alpha32, 2, 3));
    Config()->SetCursorConfigFilePath(L"config\\cursor.xml");
    MakeLibrary();
    std::string why;
    ASSERT_TRUE(plat::display::UseDisplayIfAvailable(&why, s_server->DisplayName().c_str())) << why;
    m_peer.emplace(s_server->DisplayName());
    ASSERT_TRUE(m_peer->IsConnected());
    ASSERT_EQ(m_lib->RestoreFromFile(L"form.xml", 0), TRUE);
    m_name = dynamic_cast<IEdit*>(m_lib->GetControl(Find(L"Name")));
    ASSERT_NE(m_name, nullptr);
    Present(PageWindow(L"Form"));
    plat::display::PresentWindows();
  }
  void TearDown() override {
    m_peer.reset();
    plat::display::UseHeadless();
    LibraryLayoutTest::TearDown();
  }

  static CursorPicture PenPicture() {
    CursorPicture picture = FramedCursorPicture(12, 12, kPenColour);
    picture.pixels[5 * 12 + 5] = 0x80FFFFFF;  // a half-clear spot in the middle
    return picture;
  }
  static CursorPicture BeamPicture() { return FramedCursorPicture(14, 20, kBeamColour); }
  // Moves the pointer to a screen point; the picture it shows once it is the one expected (the
  // last one seen otherwise).
  std::optional<PointerPicture> PointerAt(const std::string& point, const CursorPicture& expected) {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t pixel : expected.pixels) pixels.push_back(PremultipliedPixel(pixel));
    User("mousemove " + point);
    std::optional<PointerPicture> shown;
    PumpUntil([&] {
      shown = m_peer->Pointer();
      return shown && shown->pixels == pixels;
    });
    return shown;
  }
  // A user's action through the X server, as xdotool words it.
  void User(const std::string& actions) {
    s_server->Sync();
    ASSERT_EQ(s_server->Run("xdotool " + actions), 0) << actions;
  }
  static std::string ScreenPoint(const RECT& area, int dx, int dy) {
    return std::to_string(kFormX + area.left + dx) + " " + std::to_string(kFormY + area.top + dy);
  }
  bool PumpUntil(const std::function<bool()>& done) { return PumpInRealTimeUntil(m_driver, done, kDesktopWaitMs); }
  std::wstring NameText() {
    const wchar_t* text = m_name->GetText();
    return text != nullptr ? text : L"";
  }
  // The field's pixels as the X server shows them once time has passed (only what the field
  // invalidated itself painted again), every other pixel of its text rows.
  std::vector<std::uint32_t> ShownField() {
    LetTimePass();
    plat::display::PresentWindows();
    s_server->Sync();
    std::vector<std::uint32_t> pixels;
    for (int y = kNameField.top + 4; y < kNameField.bottom - 4; y += 2) {
      for (int x = kNameField.left; x < kNameField.right; x += 2) pixels.push_back(s_server->PixelAt(0, kFormX + x, kFormY + y));
    }
    return pixels;
  }

  static XServerProbe* s_server;
  static bool s_serverStarted;
  static std::string s_serverReason;
  std::optional<XDesktopPeer> m_peer;
  IEdit* m_name = nullptr;
};

XServerProbe* EditOnDisplayTest::s_server = nullptr;
bool EditOnDisplayTest::s_serverStarted = false;
std::string EditOnDisplayTest::s_serverReason;

TEST_F(EditOnDisplayTest, TextCopiedWithCtrlCReachesAnotherProgramAndItsTextPastesWithCtrlV) {
  const std::vector<std::uint32_t> empty = ShownField();
  User("mousemove " + ScreenPoint(kNameField, 5, 5) + " click 1");
  User("type hello");
  ASSERT_TRUE(PumpUntil([this] { return NameText() == L"hello"; })) << "the keys reach the field";
  User("key ctrl+a ctrl+c");
  // The copy takes the display's clipboard once the loop has the keys.
  ASSERT_TRUE(PumpUntil([this] { return m_peer->ClipboardHasOwner(); }));
  const std::optional<std::string> copied = m_peer->ReadClipboard(
      "UTF8_STRING", [this] { m_driver.pump_until_idle(); }, kDesktopWaitMs);
  EXPECT_EQ(copied, std::optional<std::string>("hello"));
  const std::vector<std::uint32_t> typed = ShownField();
  EXPECT_NE(typed, empty) << "the typed text shows";

  // The other program copies; Ctrl+V puts its text in place of the selected one.
  ASSERT_TRUE(m_peer->Offer(ClipboardOffer{{{"UTF8_STRING", "w\xc3\xb6rld"}}}));
  DefaultRecordingScriptHost().ClearRecords();
  User("key ctrl+v");
  ASSERT_TRUE(PumpUntil([this] { return NameText() == L"w\u00f6rld"; })) << "now " << plat::WideToUtf8(NameText());
  EXPECT_FALSE(DefaultRecordingScriptHost().GetCallsTo("Name_OnChange").empty());
  EXPECT_GE(m_peer->Answered(), 1);
  const std::vector<std::uint32_t> pasted = ShownField();
  EXPECT_NE(pasted, typed) << "the pasted text shows in place of the typed one";
  EXPECT_NE(pasted, empty);
}

TEST_F(EditOnDisplayTest, AControlWhoseCursorIsAFileShowsThatPictureAsThePointer) {
  struct Case {
    const char* name;
    std::string point;
    CursorPicture picture;
    int hotX;
    int hotY;
  };
  const Case cases[] = {
      {"the pen area's cursor 2", ScreenPoint(kPenArea, 30, 20), PenPicture(), 2, 3},
      {"the edit's Edit cursor", ScreenPoint(kNameField, 30, 10), BeamPicture(), 6, 6},
      {"the pen area again", ScreenPoint(kPenArea, 60, 10), PenPicture(), 2, 3},
  };
  for (const Case& c : cases) {
    const std::optional<PointerPicture> shown = PointerAt(c.point, c.picture);
    ASSERT_TRUE(shown.has_value()) << c.name;
    EXPECT_EQ(shown->width, c.picture.width) << c.name;
    EXPECT_EQ(shown->height, c.picture.height) << c.name;
    EXPECT_EQ(shown->pixels.size(), c.picture.pixels.size()) << c.name;
    for (std::size_t i = 0; i < c.picture.pixels.size() && i < shown->pixels.size(); ++i) {
      ASSERT_EQ(shown->pixels[i], PremultipliedPixel(c.picture.pixels[i])) << c.name << " pixel " << i;
    }
    EXPECT_EQ(shown->hotX, c.hotX) << c.name;
    EXPECT_EQ(shown->hotY, c.hotY) << c.name;
  }
}

}  // namespace
}  // namespace OrvicTest
