// A rich text box restored by the UI library from a layout: its markup caption painted into the
// window (the link in the default link colour; the image is counted), and a script function bound
// to the content-size handler called with the new size after an append.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "PointerCursorSteps.h"
#include "RichTextBoxFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IRichTextBox.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The image's colour as RGBA for the file.
constexpr std::uint32_t kRichTextBoxImageRgba = 0x00C000FFu;
// The default link colour 0xCC6A24 (0x00BBGGRR) as the window shows it.
constexpr std::uint32_t kRichTextBoxLinkShown = 0xFF246ACCu;

class RichTextBoxEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    const std::wstring image = WritePngFile("smile.png", FilledPixels(8, 8, kRichTextBoxImageRgba));
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='RichTextBox' ID='1251'/></UIComponentID>");
    const std::string caption = "&lt;a id=&quot;5&quot; name=&quot;home&quot;&gt;link&lt;/a&gt;&lt;img src=&quot;" +
                                plat::WideToUtf8(image) + "&quot;&gt;&lt;/img&gt;";
    WriteHostFile("config/layout/chat.xml",
                  BoxPage("Chat", R"xml(<Property Name="SelectEnable" Value="true"/>
          <Property Name="OnRTBClickHyperLink" Value="Chat_Click"/>
          <Property Name="Caption" Value=")xml" + caption + R"xml("/>)xml"));
    MakeLibrary();
  }
  // A windowed page of 200 x 100 (white) holding one rich text box named box at (10, 10),
  // 160 x 60, wrapping at its width, in the 20-pixel test face, with more properties.
  static std::string BoxPage(const char* box, const std::string& more) {
    return R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="200"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="RichTextBox" Name=")xml" +
           std::string(box) + R"xml(">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="160"/>
          <Property Name="Height" Value="60"/>
          <Property Name="MaxWidth" Value="160"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          )xml" +
           more + R"xml(
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml";
  }
  RECT BoxOfColour(HWND hwnd, RECT area, std::uint32_t colour) {
    RECT box{area.right, area.bottom, -1, -1};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (m_driver.screen_pixel(hwnd, x, y).value_or(0) != colour) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
    }
    return box;
  }
};

TEST_F(RichTextBoxEndToEndTest, ARestoredBoxShowsItsLinkAndImageAndTellsTheScriptItsSize) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"chat.xml", 0), TRUE);
  const int page = Find(L"Page");
  const int chat = Find(L"Chat");
  ASSERT_NE(chat, 0);
  auto* box = dynamic_cast<IRichTextBox*>(m_lib->GetControl(chat));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTextLength(), 5) << "four link characters and the image";
  const HWND hwnd = m_lib->GetControl(page)->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  // "link" takes x 10..50 of the window, the image 50..58; the row y 10..35.
  const RECT link = BoxOfColour(hwnd, RECT{10, 10, 170, 40}, kRichTextBoxLinkShown);
  ASSERT_LE(link.left, link.right) << "the link's glyphs in 0xCC6A24";
  EXPECT_GE(link.left, 10);
  EXPECT_LT(link.right, 50);
  // The image's picture (8 x 8 of 0x00C000) right of the link, on the same row.
  const RECT picture = BoxOfColour(hwnd, RECT{10, 10, 170, 40}, 0xFF00C000u);
  ASSERT_LE(picture.left, picture.right) << "the image shows its picture";
  EXPECT_GE(picture.left, link.right);
  EXPECT_EQ(picture.right - picture.left, 7) << "eight pixels wide (the box's right edge is inclusive)";
  EXPECT_EQ(picture.bottom - picture.top, 7);

  // Handler 38 has no name in the class: a host binds it.
  ASSERT_EQ(m_lib->GetControl(chat)->SetScriptFunction(kHandlerContentSizeChanged, L"Chat_ContentSize"), TRUE);
  box->AppendHtmlString(L"<br>more<br>and more");
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Chat_ContentSize");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiii");
  EXPECT_EQ(calls[0].args[1].integer, chat);
  EXPECT_EQ(calls[0].args[2].integer, box->GetContentWidth());
  EXPECT_EQ(calls[0].args[3].integer, box->GetContentHeight());
  EXPECT_EQ(calls[0].args[3].integer, 75) << "three rows of 25";
}

TEST_F(RichTextBoxEndToEndTest, InjectedClicksReachTheScriptAndADragShowsTheSelection) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"chat.xml", 0), TRUE);
  const int chat = Find(L"Chat");
  auto* box = dynamic_cast<IRichTextBox*>(m_lib->GetControl(chat));
  ASSERT_NE(box, nullptr);
  box->AppendText(L"\nplain words");
  const HWND hwnd = m_lib->GetControl(Find(L"Page"))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);

  // The link "link" takes window x 10..50 of the first row (y 10..35).
  m_driver.mouse_move(30, 20);
  m_driver.click(30, 20);
  m_driver.pump_until_idle();
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Chat_Click");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oioisiiibbbs");
  EXPECT_EQ(calls[0].args[1].integer, chat);
  EXPECT_EQ(calls[0].args[3].integer, 5);
  EXPECT_EQ(calls[0].args[4].text, "home");
  EXPECT_EQ(calls[0].args[11].text, "link");

  // A drag over "plain" in the second row (y 35..60) selects it: the selection's fill shows.
  const RECT row{10, 35, 170, 60};
  EXPECT_GT(BoxOfColour(hwnd, row, kRichTextBoxLinkShown).left, BoxOfColour(hwnd, row, kRichTextBoxLinkShown).right);
  m_driver.mouse_move(11, 45);
  m_driver.mouse_down(11, 45);
  m_driver.mouse_move(40, 45);
  m_driver.mouse_move(62, 45);
  m_driver.mouse_up(62, 45);
  m_driver.pump_until_idle();
  // What the window painted by itself after the drag.
  LetTimePass();
  const RECT fill = BoxOfColour(hwnd, row, kRichTextBoxLinkShown);
  ASSERT_LE(fill.left, fill.right) << "the selection fill in 0xCC6A24";
  EXPECT_LT(fill.left, 20);
  EXPECT_GE(fill.right, 50);
}

// The pointer moved through the input queue, each time in one step: the hand over the link, the
// I-beam over the selectable text and over a picture without an id, the arrow off the box.
TEST_F(RichTextBoxEndToEndTest, ThePointerShowsTheHandOverTheLinkAndTheIBeamOverTheText) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"chat.xml", 0), TRUE);
  auto* box = dynamic_cast<IRichTextBox*>(m_lib->GetControl(Find(L"Chat")));
  ASSERT_NE(box, nullptr);
  box->AppendText(L"\nplain words");
  ASSERT_NE(PageWindow(L"Page"), nullptr);
  Present(PageWindow(L"Page"));
  const HWND hwnd = m_lib->GetControl(Find(L"Page"))->GetHostWindow();
  const RECT picture = BoxOfColour(hwnd, RECT{10, 10, 170, 40}, 0xFF00C000u);
  ASSERT_LE(picture.left, picture.right) << "the picture shows";
  const POINT onPicture{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
  // The link takes window x 10..50 of the first row (y 10..35), the picture follows it; "plain
  // words" the second row.
  ExpectCursorsAlong(m_driver, hwnd,
                     {{"on the page", POINT{185, 90}, plat::IDC_ARROW},
                      {"on the link", POINT{30, 20}, plat::IDC_HAND},
                      {"straight on to the text below", POINT{30, 45}, plat::IDC_IBEAM},
                      {"back on the link", POINT{40, 20}, plat::IDC_HAND},
                      {"straight on to the picture, which has no id", onPicture, plat::IDC_IBEAM},
                      {"back on the link again", POINT{20, 20}, plat::IDC_HAND},
                      {"straight on to the text below", POINT{60, 45}, plat::IDC_IBEAM},
                      {"off the box", POINT{185, 20}, plat::IDC_ARROW}});
}

// ---------------------------------------------------------------------------------------
// Hovered elements that the content drops
// ---------------------------------------------------------------------------------------

// A one-row log (MaxLineCount 1) whose hovered link or image goes with the row the log drops
// when more rows come, when its font is set again, or when a narrower box wraps it into rows.
class RichTextBoxDroppedHoverTest : public RichTextBoxEndToEndTest {
 protected:
  void SetUp() override {
    RichTextBoxEndToEndTest::SetUp();
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    m_picture = WritePngFile("pic.png", FilledPixels(8, 8, kRichTextBoxImageRgba));
    WriteHostFile("config/layout/log.xml", BoxPage("Log", R"xml(<Property Name="MaxLineCount" Value="1"/>
          <Property Name="AutoScrollToBottom" Value="false"/>
          <Property Name="OnRTBLeaveImage" Value="Log_Leave"/>)xml"));
    MakeLibrary();
  }

  std::wstring m_picture;
};

TEST_F(RichTextBoxDroppedHoverTest, AHoveredLinkOrImageTheLogDropsIsForgottenWithoutTouchingIt) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"log.xml", 0), TRUE);
  const int log = Find(L"Log");
  IControl* control = m_lib->GetControl(log);
  auto* box = dynamic_cast<IRichTextBox*>(control);
  ASSERT_NE(box, nullptr);
  Orvic::WinControl* window = PageWindow(L"Page");
  ASSERT_NE(window, nullptr);
  const HWND hwnd = window->GetHwnd();
  const RECT wide{10, 10, 170, 70};
  const RECT narrow{10, 10, 70, 70};

  // What drops the hovered element's row.
  enum class Drop { MoreRows, SetFont, Narrower };
  struct Case {
    const char* name;
    bool image;
    Drop drop;
  };
  const Case cases[] = {
      {"link, two more rows", false, Drop::MoreRows}, {"link, SetFont", false, Drop::SetFont},
      {"link, narrower box", false, Drop::Narrower},  {"image, two more rows", true, Drop::MoreRows},
      {"image, SetFont", true, Drop::SetFont},        {"image, narrower box", true, Drop::Narrower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control->SetRect(&wide);
    box->Clear();
    // One row at the wide box's width: the link or the picture first, then two words.
    const std::wstring first = c.image ? L"<img src=\"" + m_picture + L"\" id=\"4\" name=\"pic\"></img>"
                                       : std::wstring(L"<a id=\"5\">link</a>");
    box->AppendHtmlString((first + L" cccc dddd").c_str());
    ASSERT_EQ(box->GetLineCount(), 1);
    // As the window painted it by itself, after the pointer of the case before moved over it.
    LetTimePass();
    // The picture is found by its colour; the link's glyphs stand at the row's start.
    POINT over{20, 22};
    if (c.image) {
      const RECT picture = BoxOfColour(hwnd, RECT{10, 10, 170, 70}, 0xFF00C000u);
      ASSERT_LE(picture.left, picture.right) << "the picture is shown";
      over = POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
    }
    m_driver.mouse_move(over.x, over.y);
    m_driver.pump_until_idle();
    ASSERT_EQ(c.image ? box->GetHoverImageId() : box->GetHoverLinkId(), c.image ? 4 : 5) << "hovered";

    DefaultRecordingScriptHost().ClearRecords();
    switch (c.drop) {
      case Drop::MoreRows:
        box->AppendHtmlString(L"<br>one<br>two");
        break;
      case Drop::SetFont:
        SetTheSameFont(*box);
        break;
      case Drop::Narrower:
        control->SetRect(&narrow);
        break;
    }
    if (c.drop != Drop::SetFont) {
      EXPECT_EQ(box->GetLineCount(), 1) << "the hovered element's row went";
    }
    EXPECT_EQ(box->GetHoverLinkId(), -1);
    EXPECT_EQ(box->GetHoverImageId(), -1);
    // Empty space of the box: nothing is hovered, and nothing gone is left.
    m_driver.mouse_move(60, 62);
    m_driver.pump_until_idle();
    EXPECT_EQ(box->GetHoverLinkId(), -1);
    EXPECT_EQ(box->GetHoverImageId(), -1);
    EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Log_Leave").empty()) << "a dropped image is not left";
  }
}

}  // namespace
}  // namespace OrvicTest
