// The captions of a page of push buttons of one style, restored through the UI library: every
// button of the style draws the style's caption in the style's font and colours, and a button
// that gives a font, text or colour of its own, or changes its caption later through the
// control, draws that one while the others keep the style's. The state looks follow the
// pointer, moved through the platform's input queue, to the one button under it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IButton.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/BinaryLayoutBuilder.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; colours as the window shows them (0xAARRGGBB).
constexpr POINT kCaptionPageOrigin{100, 80};
constexpr std::uint32_t kCaptionWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kCaptionYellow = 0xFFFFFF00u;
constexpr std::uint32_t kCaptionRed = 0xFFFF0000u;
// Buttons A, B and C stand side by side, 80 x 40 each, 10 pixels from the page's top.
constexpr int kCaptionButtonTop = 10;
constexpr int kCaptionButtonWidth = 80;
constexpr int kCaptionButtonHeight = 40;
int CaptionButtonLeft(int index) { return 10 + 90 * index; }

// The text module's test face at other heights.
const char* const kCaptionFont20 = "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";
const char* const kCaptionFont30 = "-30;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";
const char* const kCaptionFont10 = "-10;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";

class ButtonCaptionEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteContainerAndButtonNames();
    WriteHostFile("config/style/captions.xml",
                  std::string("<UIStyles><Control Name='Button'><Style Name='Push'><Properties>"
                              "<Property Name='Width' Value='80'/><Property Name='Height' Value='40'/>"
                              "<Property Name='Background' Value='COLOR:RGB:64,64,64;'/>"
                              "<Property Name='Caption' Value='Go'/>"
                              "<Property Name='TextFont' Value='") +
                      kCaptionFont20 +
                      "'/><Property Name='TextFontHover' Value='" + kCaptionFont20 +
                      "'/><Property Name='TextFontPressed' Value='" + kCaptionFont20 +
                      "'/><Property Name='TextColor' Value='RGB:255,255,255'/>"
                      "<Property Name='TextColorHover' Value='RGB:255,255,0'/>"
                      "</Properties></Style></Control></UIStyles>");
  }

  // Writes the page of buttons A, B and C (each one's own properties in more) and hidden more
  // buttons of the style beyond the page's right edge, makes the library and restores the page.
  void RestoreCaptionPage(const std::vector<std::string>& more, int hidden = 0) {
    WriteCaptionPage(more, hidden);
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  }
  // The same page file, its last cut bytes left out.
  void WriteCaptionPage(const std::vector<std::string>& more, int hidden, std::size_t cut = 0) {
    std::string children;
    const char* const names[] = {"A", "B", "C"};
    for (int index = 0; index < 3; ++index) {
      children += std::string("<UIObject Type='Button' Name='") + names[index] +
                  "'><Properties StylePath='captions.xml/Button/Push'><Property Name='XOffset' Value='" +
                  std::to_string(CaptionButtonLeft(index)) + "'/><Property Name='YOffset' Value='" +
                  std::to_string(kCaptionButtonTop) + "'/>" + (index < static_cast<int>(more.size()) ? more[index] : "") +
                  "</Properties></UIObject>";
    }
    for (int index = 0; index < hidden; ++index) {
      children += "\n<UIObject Type='Button' Name='H" + std::to_string(index) +
                  "'><Properties StylePath='captions.xml/Button/Push'><Property Name='XOffset' Value='300'/>"
                  "<Property Name='YOffset' Value='" + std::to_string(index % 50) + "'/></Properties></UIObject>";
      if (index % 10 == 0) children += "<!-- hidden -->";
    }
    const std::string text =
        "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
        "<Property Name='CreateType' Value='win'/>"
        "<Property Name='XOffset' Value='100'/><Property Name='YOffset' Value='80'/>"
        "<Property Name='Width' Value='280'/><Property Name='Height' Value='60'/>"
        "<Property Name='Background' Value='COLOR:RGB:64,64,255;'/>"
        "</Properties><Children>" +
        children + "</Children></UIObject></OrvicUILayout>";
    WriteHostFile("config/layout/page.xml", text.substr(0, text.size() - cut));
  }

  HWND PageHandle() {
    IControl* page = m_lib->GetControl(Find(L"Page"));
    return page != nullptr ? page->GetHostWindow() : nullptr;
  }
  static RECT ButtonArea(int index) {
    return RECT{CaptionButtonLeft(index), kCaptionButtonTop, CaptionButtonLeft(index) + kCaptionButtonWidth,
                kCaptionButtonTop + kCaptionButtonHeight};
  }
  // The pixels of a colour inside each button after a full repaint.
  std::vector<int> Counts(std::uint32_t colour) {
    std::vector<int> counts;
    for (int index = 0; index < 3; ++index) counts.push_back(RepaintedCount(PageHandle(), ButtonArea(index), colour));
    return counts;
  }
  // The pixels of a colour inside each button as the window shows them now, after time passed.
  std::vector<int> SettledCounts(std::uint32_t colour) {
    LetTimePass();
    std::vector<int> counts;
    for (int index = 0; index < 3; ++index) counts.push_back(CountShown(PageHandle(), ButtonArea(index), colour));
    return counts;
  }
  IButton* ButtonNamed(const wchar_t* name) { return dynamic_cast<IButton*>(m_lib->GetControl(Find(name))); }
  void MoveTo(POINT inPage) {
    plat::headless::InjectMouseMove(POINT{kCaptionPageOrigin.x + inPage.x, kCaptionPageOrigin.y + inPage.y});
    m_driver.pump_until_idle();
  }
  // The first column of button index that shows colour now, after time passed; -1 for none.
  int SettledFirstColumn(int index, std::uint32_t colour) {
    LetTimePass();
    const RECT area = ButtonArea(index);
    for (int x = area.left; x < area.right; ++x) {
      if (CountShown(PageHandle(), RECT{x, area.top, x + 1, area.bottom}, colour) > 0) return x;
    }
    return -1;
  }
  void PressLeft(POINT inPage, bool down) {
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, down,
                                      POINT{kCaptionPageOrigin.x + inPage.x, kCaptionPageOrigin.y + inPage.y});
    m_driver.pump_until_idle();
  }
  static POINT OnCaptionButton(int index) {
    return POINT{CaptionButtonLeft(index) + 4, kCaptionButtonTop + 4};
  }
};

TEST_F(ButtonCaptionEndToEndTest, TheButtonsOfAStyleDrawItsCaptionAlikeAndOneWithItsOwnDrawsThat) {
  struct Case {
    const char* what;
    std::string own;
    const wchar_t* caption;
    // How C's caption compares with A's, in the style's colour and in red.
    int whiteSign;
    bool red;
  };
  const Case cases[] = {
      {"nothing of its own", "", L"Go", 0, false},
      {"a taller font", std::string("<Property Name='TextFont' Value='") + kCaptionFont30 + "'/>", L"Go", 1, false},
      {"a longer text", "<Property Name='Caption' Value='GoGo'/>", L"GoGo", 1, false},
      {"another colour", "<Property Name='TextColor' Value='RGB:255,0,0'/>", L"Go", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({"", "", c.own}));
    ASSERT_NE(ButtonNamed(L"A"), nullptr);
    ASSERT_NE(ButtonNamed(L"C"), nullptr);
    EXPECT_STREQ(ButtonNamed(L"A")->GetCaption(), L"Go");
    EXPECT_STREQ(ButtonNamed(L"B")->GetCaption(), L"Go");
    EXPECT_STREQ(ButtonNamed(L"C")->GetCaption(), c.caption);
    const std::vector<int> white = Counts(kCaptionWhite);
    ASSERT_GT(white[0], 0) << "the style's caption is drawn";
    EXPECT_EQ(white[1], white[0]);
    if (c.whiteSign == 0) {
      EXPECT_EQ(white[2], white[0]);
    } else if (c.whiteSign > 0) {
      EXPECT_GT(white[2], white[0]);
    } else {
      EXPECT_EQ(white[2], 0);
    }
    const std::vector<int> red = Counts(kCaptionRed);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], c.red ? white[0] : 0);
    m_lib->clearall();
    m_lib->Release(0);
    m_lib = nullptr;
  }
}

// A page long enough for its restore to parse its buttons one at a time as it makes them draws
// and follows the pointer as the short page does; cut short, it makes nothing at all.
TEST_F(ButtonCaptionEndToEndTest, ALongPageDrawsAndHoversAsAShortOneAndCutShortMakesNothing) {
  ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({}));
  const std::vector<int> plain = Counts(kCaptionWhite);
  ASSERT_GT(plain[0], 0);
  m_lib->clearall();
  m_lib->Release(0);
  m_lib = nullptr;

  ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({}, 400));
  EXPECT_EQ(Counts(kCaptionWhite), plain);
  ASSERT_NE(ButtonNamed(L"H399"), nullptr);
  EXPECT_STREQ(ButtonNamed(L"H399")->GetCaption(), L"Go");
  MoveTo(OnCaptionButton(1));
  EXPECT_EQ(SettledCounts(kCaptionYellow), (std::vector<int>{0, plain[0], 0}));
  EXPECT_EQ(SettledCounts(kCaptionWhite), (std::vector<int>{plain[0], 0, plain[0]}));
  m_lib->clearall();

  // Cut inside the last hidden button's properties: the whole page fails before any control
  // is made.
  WriteCaptionPage({}, 400, 70);
  EXPECT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), FALSE);
  EXPECT_EQ(Find(L"Page"), 0);
  EXPECT_EQ(Find(L"A"), 0);
  EXPECT_EQ(m_lib->GetRootControl(), nullptr);
}

TEST_F(ButtonCaptionEndToEndTest, ThePointerGivesTheHoverLookToTheButtonUnderItOnly) {
  ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({"", "", std::string("<Property Name='TextFontHover' Value='") + kCaptionFont30 + "'/>"}));
  const std::vector<int> plain = Counts(kCaptionWhite);
  ASSERT_GT(plain[0], 0);
  ASSERT_EQ(plain[1], plain[0]);
  ASSERT_EQ(plain[2], plain[0]);
  MoveTo(OnCaptionButton(1));
  EXPECT_EQ(SettledCounts(kCaptionYellow), (std::vector<int>{0, plain[0], 0}));
  EXPECT_EQ(SettledCounts(kCaptionWhite), (std::vector<int>{plain[0], 0, plain[0]}));
  // C's own hover font: the hover colour in the taller face.
  MoveTo(OnCaptionButton(2));
  const std::vector<int> onC = SettledCounts(kCaptionYellow);
  EXPECT_EQ(onC[0], 0);
  EXPECT_EQ(onC[1], 0);
  EXPECT_GT(onC[2], plain[0]);
  EXPECT_EQ(SettledCounts(kCaptionWhite), (std::vector<int>{plain[0], plain[0], 0}));
  // Off every button, each shows the style's normal look again.
  MoveTo(POINT{CaptionButtonLeft(3) - 5, 55});
  EXPECT_EQ(SettledCounts(kCaptionWhite), plain);
}

TEST_F(ButtonCaptionEndToEndTest, ACaptionChangedThroughTheControlChangesThatButtonOnlyAndARestoreShowsTheStyleAgain) {
  ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({}));
  const std::vector<int> plain = Counts(kCaptionWhite);
  ASSERT_GT(plain[0], 0);
  IButton* b = ButtonNamed(L"B");
  ASSERT_NE(b, nullptr);
  b->SetCaption(L"GoGoGo");
  EXPECT_STREQ(b->GetCaption(), L"GoGoGo");
  EXPECT_STREQ(ButtonNamed(L"A")->GetCaption(), L"Go");
  const std::vector<int> changed = Counts(kCaptionWhite);
  EXPECT_EQ(changed[0], plain[0]);
  EXPECT_GT(changed[1], plain[1]);
  EXPECT_EQ(changed[2], plain[2]);
  // The page restored again is the style's page once more.
  m_lib->clearall();
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  EXPECT_STREQ(ButtonNamed(L"B")->GetCaption(), L"Go");
  EXPECT_EQ(Counts(kCaptionWhite), plain);
}

TEST_F(ButtonCaptionEndToEndTest, ButtonsOfOneFontBesideOneOfAnotherEachDrawInTheirOwn) {
  // The middle button's font between two of the style's, in the normal and the hover look.
  const std::string taller = std::string("<Property Name='TextFont' Value='") + kCaptionFont30 +
                             "'/><Property Name='TextFontHover' Value='" + kCaptionFont30 + "'/>";
  ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({"", taller, ""}));
  const std::vector<int> white = Counts(kCaptionWhite);
  ASSERT_GT(white[0], 0);
  EXPECT_GT(white[1], white[0]);
  EXPECT_EQ(white[2], white[0]);
  MoveTo(OnCaptionButton(1));
  EXPECT_EQ(SettledCounts(kCaptionYellow), (std::vector<int>{0, white[1], 0}));
  MoveTo(OnCaptionButton(2));
  EXPECT_EQ(SettledCounts(kCaptionYellow), (std::vector<int>{0, 0, white[0]}));
}

TEST_F(ButtonCaptionEndToEndTest, AWrappingCaptionWrapsFromTheFirstPaintAsAfterAStateChange) {
  // The wrap switches reach a button only by their ids, from a binary layout. Twenty five-pixel
  // characters in buttons 80 wide: A and C wrap them (sixteen on the first row, four on the
  // second), B draws the one row its width cuts after sixteen; A breaks at words, C anywhere.
  constexpr std::uint16_t kInt = 0;
  constexpr std::uint16_t kDWord = 2;
  constexpr std::uint32_t kButtonTypeId = 290;
  constexpr std::uint32_t kContainerTypeId = 345;
  constexpr std::uint32_t kRedColorRef = 0x0000FF;
  BinaryLayoutBuilder page;
  page.Header(L"", L"")
      .Begin(kContainerTypeId, L"Page")
      .Text(kPropCreateType, L"win")
      .Property(kInt, kPropXOffset, static_cast<std::uint32_t>(kCaptionPageOrigin.x))
      .Property(kInt, kPropYOffset, static_cast<std::uint32_t>(kCaptionPageOrigin.y))
      .Property(kInt, kPropWidth, 280)
      .Property(kInt, kPropHeight, 60);
  const struct {
    const wchar_t* name;
    bool wrap;
    int wordBreak;
  } buttons[] = {{L"A", true, 1}, {L"B", false, 0}, {L"C", true, 0}};
  for (int index = 0; index < 3; ++index) {
    page.Begin(kButtonTypeId, buttons[index].name)
        .Property(kInt, kPropXOffset, static_cast<std::uint32_t>(CaptionButtonLeft(index)))
        .Property(kInt, kPropYOffset, kCaptionButtonTop)
        .Property(kInt, kPropWidth, kCaptionButtonWidth)
        .Property(kInt, kPropHeight, kCaptionButtonHeight)
        .Text(kCaptionPropertyId, L"GoGoGoGoGoGoGoGoGoGo")
        .Text(0x100204, std::wstring(kCaptionFont10, kCaptionFont10 + std::char_traits<char>::length(kCaptionFont10)))
        .Property(kDWord, kPropTextColor, kRedColorRef)
        .Property(kInt, kPropWordBreak, static_cast<std::uint32_t>(buttons[index].wordBreak));
    if (buttons[index].wrap) page.Property(kInt, kMultiLinePropertyId, 1).Property(kInt, kPropAutoChangeLine, 1);
    page.End();
  }
  page.End();
  WriteHostFile("config/layout/wrap.zubx", page.Bytes());
  ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  ASSERT_EQ(m_lib->RestoreFromFile(L"wrap.xml", 0), TRUE);

  const std::vector<int> first = Counts(kCaptionRed);
  ASSERT_GT(first[1], 0);
  EXPECT_EQ(first[1] % 16, 0) << "B's one row shows sixteen boxes";
  EXPECT_EQ(first[0], first[1] / 16 * 20) << "A shows all twenty on two rows";
  EXPECT_EQ(first[2], first[0]);
  // Each button once under the pointer and left again looks as it did at the first paint.
  for (int index = 0; index < 3; ++index) MoveTo(OnCaptionButton(index));
  MoveTo(POINT{CaptionButtonLeft(3) - 5, 55});
  EXPECT_EQ(SettledCounts(kCaptionRed), first);
  EXPECT_EQ(Counts(kCaptionRed), first);
}

TEST_F(ButtonCaptionEndToEndTest, EachStateTheUserGivesAButtonShowsItsCaptionLookWhereThatStatePlacesIt) {
  // B's caption in its own pressed colour, and shifted in the hover and pressed looks or not.
  struct Case {
    const char* what;
    int hoverShift;
    int pressedShift;
  };
  const Case cases[] = {
      {"every state in one place", 0, 0},
      {"the hover and pressed looks shifted", 6, 12},
      {"only the pressed look shifted", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string own = "<Property Name='TextColorPressed' Value='RGB:255,0,0'/>"
                            "<Property Name='TextXOffsetHover' Value='" + std::to_string(c.hoverShift) +
                            "'/><Property Name='TextXOffsetPressed' Value='" + std::to_string(c.pressedShift) + "'/>";
    ASSERT_NO_FATAL_FAILURE(RestoreCaptionPage({"", own, ""}));
    const std::vector<int> plain = Counts(kCaptionWhite);
    ASSERT_GT(plain[1], 0);
    const int left = SettledFirstColumn(1, kCaptionWhite);
    ASSERT_GT(left, CaptionButtonLeft(1));
    // Twice through, so every look is shown again from the look it was left for.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      struct Step {
        const char* what;
        int action;  // 0: onto B, 1: press, 2: release, 3: off every button
        std::uint32_t colour;
        int shift;
      };
      const Step steps[] = {{"hover", 0, kCaptionYellow, c.hoverShift},
                            {"pressed", 1, kCaptionRed, c.pressedShift},
                            {"released", 2, kCaptionYellow, c.hoverShift},
                            {"pressed again", 1, kCaptionRed, c.pressedShift},
                            {"released again", 2, kCaptionYellow, c.hoverShift},
                            {"left", 3, kCaptionWhite, 0}};
      for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.action == 0) MoveTo(OnCaptionButton(1));
        if (step.action == 1 || step.action == 2) PressLeft(OnCaptionButton(1), step.action == 1);
        if (step.action == 3) MoveTo(POINT{CaptionButtonLeft(3) - 5, 55});
        EXPECT_EQ(SettledFirstColumn(1, step.colour), left + step.shift);
        // The whole caption in the state's colour, nothing of the look it left.
        for (const std::uint32_t colour : {kCaptionWhite, kCaptionYellow, kCaptionRed}) {
          EXPECT_EQ(SettledCounts(colour)[1], colour == step.colour ? plain[1] : 0);
        }
        // The buttons beside it keep the style's normal look.
        EXPECT_EQ(SettledCounts(kCaptionWhite)[0], plain[0]);
        EXPECT_EQ(SettledCounts(kCaptionWhite)[2], plain[2]);
      }
    }
    m_lib->clearall();
    m_lib->Release(0);
    m_lib = nullptr;
  }
}

}  // namespace
}  // namespace OrvicTest
