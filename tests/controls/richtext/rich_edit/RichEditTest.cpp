// The rich edit control: its properties as a layout gives them, the caption in its three forms,
// a caption that waits for creation, the text queries, clearing, auto size and the rebuild
// after a size message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RichEditFixture.h"
#include "orvic/IControlCreator.h"
#include "orvic/IEffectTextElement.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/caret/CCaret.h"
#include "scene/text_elements/TextElementServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Makes rich edit controls from property pairs or a raw property set, feeds them text, markup or
// messages, and compares the result with what the core and the control interface report. A control
// is named by the ID that MakeEdit returns, and the fixture's helpers turn that ID into the
// interface, the core, the line layout or a single character item. Events reach a test only after
// Listen, so where Listen stands decides which steps are counted. Script calls land in a shared
// recording host.
class RichEditTest : public RichEditFixture {};

TEST_F(RichEditTest, PropertiesAreReadAsTheyAreGiven) {
  const int edit = MakeEdit({{L"MaxLineCount", L"-5"}, {L"DefaultFormat", L"no tags"}, {L"LinkColor", L"RGB:1,2,3"},
                             {L"DefaultColor", L"RGB:0,0,255"}, {L"ReAlignMode", L"MiddleBottom"},
                             {L"ShowClipContent", L"0"}, {L"RichEditMinWidth", L"30"}, {L"MinHeight", L"40"}});
  CTRichEditCore* core = Core(edit);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->GetMaxLineCount(), 0) << "a negative limit is no limit";
  EXPECT_EQ(core->GetDefaultFormat(), L"") << "a format without '>' is kept empty";
  // Red sits in the lowest byte of a colour, so RGB:1,2,3 reads as 0x030201 and RGB:0,0,255 as
  // 0xFF0000.
  EXPECT_EQ(core->GetLinkColor(), 0x030201u);
  EXPECT_EQ(core->GetDefaultColor(), 0xFF0000u);
  // No hover colour was given, so giving LinkColor must not carry over to it.
  EXPECT_EQ(core->GetLinkHoverColor(), kRichEditDefaultLinkHoverColor);
  EXPECT_EQ(core->GetAlignMode(), 5);
  EXPECT_EQ(core->GetShowClipContent(), 0);
  EXPECT_EQ(core->GetMinimumSize().cx, 30);
  EXPECT_EQ(core->GetMinimumSize().cy, 40);
  EXPECT_EQ(core->GetDefaultSize(), -20);
  // Four texts that each end in a line feed make four filled lines and the empty one after the
  // last feed, hence five. A limit still in force would have dropped lines from this count.
  for (int i = 0; i < 4; ++i) Edit(edit)->PushBackText(L"line\n");
  EXPECT_EQ(Edit(edit)->GetLineCount(), 5) << "nothing dropped";

  // The same settings can arrive later through a property set. SetProperty removes the three it
  // takes, so the set must be queried after the call to see that, and it can't be used again to
  // pass them on.
  CPropertySetHolder set;
  set->SetString(kPropRichEditDefaultFormat, L"<f c=\"1\">%s</f> tail");
  set->SetInt(kPropRichEditUseTextCaption, 1);
  set->SetInt(kPropRichEditStopOneByOneOnPress, 0);
  core->SetProperty(set.Get());
  EXPECT_EQ(core->GetDefaultFormat(), L"<f c=\"1\">%s</f>") << "text after the last '>' goes";
  EXPECT_EQ(core->GetUseTextCaption(), 1);
  EXPECT_EQ(core->GetStopOneByOneOnPress(), 0);
  EXPECT_EQ(set->HasString(kPropRichEditDefaultFormat), 0) << "the three are taken out of the set";
  EXPECT_EQ(set->HasInt(kPropRichEditUseTextCaption), 0);
  EXPECT_EQ(set->HasInt(kPropRichEditStopOneByOneOnPress), 0);
}

// Both controls get the same text, and the line count, width and height must agree. The two flags
// are accepted in a layout but have no effect on the line layout.
TEST_F(RichEditTest, MultiLineAndAutoChangeLineChangeNothing) {
  const std::wstring text = L"one two three four five six seven eight nine ten\nb";
  const int plain = MakeEdit();
  const int flagged = MakeEdit({{L"MultiLine", L"false"}, {L"AutoChangeLine", L"false"}});
  Edit(plain)->PushBackText(text.c_str());
  Edit(flagged)->PushBackText(text.c_str());
  EXPECT_EQ(Edit(flagged)->GetLineCount(), Edit(plain)->GetLineCount());
  // The text has a single line feed, which alone gives two lines. A third can come only from
  // wrapping, and without this check the comparison above would also hold if neither control
  // wrapped.
  EXPECT_GT(Edit(plain)->GetLineCount(), 2) << "the long line wraps at the control's width";
  EXPECT_EQ(Lines(flagged)->GetWidth(), Lines(plain)->GetWidth());
  EXPECT_EQ(Lines(flagged)->GetHeight(), Lines(plain)->GetHeight());
}

TEST_F(RichEditTest, LogFontFieldsGoIntoTheDefaultFontWithTheHeightNegative) {
  // The fields follow the order of LOGFONTW: the first is the height, the fifth the weight and the
  // sixth the italic flag, with the face name last. A height of 20 is kept as -20, which GDI takes
  // as character height and not as cell height.
  const int edit = MakeEdit({{L"LogFont", L"20;0;0;0;700;1;0;0;0;0;0;0;0;TestFixed"}});
  const LOGFONTW& font = Core(edit)->GetDefaultFont();
  EXPECT_EQ(font.lfHeight, -20);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  // The runs take the default size, not the LogFont height.
  Edit(edit)->PushBackHtmlString(L"ab");
  auto* item = static_cast<TextCharItem*>(ItemAt(edit, 0, 0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->right - item->left, 10);
}

TEST_F(RichEditTest, TheCaretTakesItsColourHeightAndBlinkOnEveryRead) {
  const int edit = MakeEdit({{L"SelectEnable", L"true"}});
  // SelectEnable is on, so the caret element is there from creation, with its height and blink
  // interval already set. Only showing it waits.
  auto* caret = dynamic_cast<CCaret*>(Core(edit)->GetCaretElement());
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->GetHeight(), kRichEditCaretHeight);
  EXPECT_EQ(caret->GetBlinkInterval(), kRichEditCaretBlink);
  EXPECT_EQ(Core(edit)->GetSelectEnable(), 1);
  EXPECT_EQ(caret->IsShown(), 0) << "no caret before a selection starts";
}

TEST_F(RichEditTest, ACaptionGivenBeforeCreationShowsOnlyAfterTheStoredPropertiesStep) {
  // One set serves two steps. At first it holds only the type, caption and size, enough for the
  // creator to make the component. The service pointers are added afterwards and the whole set
  // goes to SetProperty.
  CPropertySetHolder set;
  set->SetDWord(kServiceKeyTypeId, kRichEditCtrlId);
  set->SetString(kCaptionPropertyId, L"abc");
  set->SetInt(kPropWidth, 100);
  set->SetInt(kPropHeight, 30);
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  auto* edit = dynamic_cast<IRichEdit*>(component);
  ASSERT_NE(edit, nullptr);
  set->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
  set->SetDWord(kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
  set->SetDWord(kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
  edit->SetProperty(set.Get());
  // The caption has been handed over by now, but nothing is built from it: text and markup are
  // both still empty until Create runs.
  EXPECT_EQ(edit->GetTextLength(), 0);
  EXPECT_EQ(edit->GetHtmlStringLength(), 0);
  ASSERT_EQ(edit->Create(L"Late", Control(m_root)), 1);
  // This control did not come from MakeEdit, so its ID is entered in the fixture's list by hand.
  m_made.push_back(edit->GetControlID());
  EXPECT_EQ(TextOf(edit->GetControlID()), L"abc");
}

TEST_F(RichEditTest, TheCaptionIsMarkupPlainTextOrFormattedAsTheSettingsSay) {
  // A null format leaves DefaultFormat out of the layout. The field stored is the markup the core
  // keeps, and text is what a reader sees after that markup is parsed.
  struct Case {
    const wchar_t* useText;
    const wchar_t* format;
    const wchar_t* caption;
    std::wstring stored;
    std::wstring text;
  } cases[] = {
      {L"false", nullptr, L"a<f color=\"0xff\">b</f>", L"a<f color=\"0xff\">b</f>", L"ab"},
      {L"true", nullptr, L"a<b", L"<font>a&lt;b</font>", L"a<b"},
      {L"true", L"<font color=\"0xff\">%s</font>", L"a<b", L"<font color=\"0xff\">a&lt;b</font>", L"a<b"},
      // Only the first "%s" takes the caption; "%%" is one '%'; other '%' stay as written.
      {L"true", L"<font>%d%%%s%s</font>", L"x", L"<font>%d%x%s</font>", L"%d%x%s"},
  };
  std::vector<int> edits;
  for (const Case& c : cases) {
    Properties texts = {{L"UseTextCaption", c.useText}, {L"Caption", c.caption}};
    if (c.format != nullptr) texts.emplace_back(L"DefaultFormat", c.format);
    const int edit = MakeEdit(texts);
    edits.push_back(edit);
    // With UseTextCaption off the caption is kept as markup, unchanged. With it on, the caption is
    // escaped first, so "a<b" becomes "a&lt;b", and then goes into the format, or between plain
    // font tags if there is none.
    EXPECT_EQ(Core(edit)->GetStoredMarkup(), c.stored) << c.caption;
    EXPECT_EQ(TextOf(edit), c.text) << c.caption;
  }
  // Item 1 of the third control is the escaped character. It must be one '<' item, not the four of
  // "&lt;", and must have the colour that the format's font tag gives.
  auto* item = static_cast<TextCharItem*>(ItemAt(edits[2], 0, 1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->character, L'<');
  EXPECT_EQ(item->color, 0xFFu);
}

TEST_F(RichEditTest, AFormattedCaptionStopsAt1023Characters) {
  // The full result would be 6 + 1100 + 7 = 1113 characters. The cut falls inside the caption, so
  // the closing tag is lost and the markup still has to parse.
  const std::wstring caption(1100, L'x');
  const int edit = MakeEdit({{L"UseTextCaption", L"true"}, {L"DefaultFormat", L"<font>%s</font>"},
                             {L"Caption", caption.c_str()}});
  EXPECT_EQ(Core(edit)->GetStoredMarkup().size(), 1023u);
  // The opening tag takes 6 of the 1023 characters, which leaves 1017 visible ones.
  EXPECT_EQ(Edit(edit)->GetTextLength(), 1023 - 6);
}

TEST_F(RichEditTest, TextQueries) {
  const int edit = MakeEdit();
  IRichEdit* rich = Edit(edit);
  EXPECT_EQ(rich->GetLineCount(), 0) << "a fresh control has no line";
  rich->PushBackHtmlString(L"a");
  EXPECT_EQ(rich->GetLineCount(), 1);
  // An append goes on in the last line: "bc" joins "a", and only the break opens a second line
  // with "de".
  rich->PushBackHtmlString(L"bc<br><a>de</a>");
  EXPECT_EQ(rich->GetLineCount(), 2);
  // The break is not counted: "abc" and "de" make 5.
  EXPECT_EQ(rich->GetTextLength(), 5);
  wchar_t buffer[8] = {L'?', L'?', L'?', L'?', L'?', L'?', L'?', L'?'};
  EXPECT_EQ(rich->GetText(nullptr, 8, 0, 2), 0);
  // The end of the range is exclusive. From 1 to 4 gives the characters at 1, 2 and 3, and the
  // break between "c" and "d" takes no position.
  EXPECT_EQ(rich->GetText(buffer, 8, 1, 4), 1);
  EXPECT_EQ(std::wstring(buffer), L"bcd");
  // The start is inside the text but the end, 9, is beyond its 5 characters. Such a range is
  // refused and not shortened.
  EXPECT_EQ(rich->GetText(buffer, 8, 3, 9), 0) << "past the end";

  // The length leaves out the terminator: 3 for "abc", 4 for the break, 3 for the opening tag, 2
  // for "de" and 4 for the closing tag. A buffer therefore needs 17.
  EXPECT_EQ(rich->GetHtmlStringLength(), 16);
  wchar_t exact[16] = {};
  EXPECT_EQ(rich->GetHtmlString(exact, 16), 0) << "no room for the terminator";
  EXPECT_EQ(exact[0], L'\0') << "nothing written";
  wchar_t whole[17] = {};
  EXPECT_EQ(rich->GetHtmlString(nullptr, 17), 0);
  EXPECT_EQ(rich->GetHtmlString(whole, 17), 1);
  EXPECT_EQ(std::wstring(whole), L"abc<br><a>de</a>");

  // "a b" escapes to "a&blank;b": 9 characters and the terminator.
  wchar_t escaped[10] = {};
  EXPECT_EQ(rich->EscapeText(L"a b", escaped, 9), 0) << "the escaped text exactly fills the buffer";
  EXPECT_EQ(escaped[0], L'\0');
  EXPECT_EQ(rich->EscapeText(L"a b", escaped, 10), 1);
  EXPECT_EQ(std::wstring(escaped), L"a&blank;b");
  EXPECT_EQ(rich->EscapeText(nullptr, escaped, 10), 0);
  EXPECT_EQ(rich->EscapeText(L"a", nullptr, 10), 0);
}

TEST_F(RichEditTest, ClearEmptiesEverythingAndReportsAContentHeightOfOne) {
  const int edit = MakeEdit();
  IRichEdit* rich = Edit(edit);
  CTRichEditCore* core = Core(edit);
  // One link fills the tip, target, colour and flash timer collections at once, so a collection
  // that Clear forgot would show. The two checks that follow make sure there is something to
  // empty.
  rich->PushBackHtmlString(L"<a tip=\"t\" href=\"h\" mc=\"1,2\" ft=\"50\">ab</a><br>cd");
  ASSERT_FALSE(core->GetTips().empty());
  ASSERT_FALSE(core->GetFlashTimers().empty());
  const POINT offset{0, 10};
  rich->SetScrollOffset(&offset);
  // Listening starts after the text and the offset are set, so the single size event counted below
  // belongs to Clear.
  Listen(edit, {kEventKeyContentSizeChanged});
  rich->Clear();
  EXPECT_EQ(rich->GetLineCount(), 0);
  EXPECT_EQ(rich->GetHtmlStringLength(), 0);
  EXPECT_TRUE(core->GetTips().empty());
  EXPECT_TRUE(core->GetTargets().empty());
  EXPECT_TRUE(core->GetFlashColours().empty());
  EXPECT_TRUE(core->GetFlashTimers().empty());
  EXPECT_EQ(core->GetScrollOffset().y, 0);
  const auto sizes = m_events.Of(kEventKeyContentSizeChanged);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].height, 1);
  EXPECT_EQ(sizes[0].width, Lines(edit)->GetWidth());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty()) << "a hook-only event";
}

TEST_F(RichEditTest, AutoSizeKeepsTheCornerAndTakesTheMinimumOrTheContentSize) {
  const int edit = MakeEdit({{L"XOffset", L"7"}, {L"YOffset", L"9"}, {L"AutoSize", L"true"},
                             {L"RichEditMinWidth", L"50"}, {L"MinHeight", L"30"}, {L"RichEditMaxWidth", L"150"}});
  Listen(edit, {kEventKeyContentSizeChanged});
  RECT rect{};
  Control(edit)->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.left, 7);
  EXPECT_EQ(rect.top, 9);
  EXPECT_EQ(rect.right - rect.left, 50);
  EXPECT_EQ(rect.bottom - rect.top, 30);
  // Eight characters of 10 pixels make 80, between the minimum of 50 and the maximum of 150, so
  // the content decides the width. Two lines are higher than the minimum of 30 and decide the
  // height as well.
  Edit(edit)->PushBackText(L"abcdefgh\nx");
  Control(edit)->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.left, 7);
  EXPECT_EQ(rect.right - rect.left, 80);
  EXPECT_EQ(rect.bottom - rect.top, Lines(edit)->GetHeight());
  EXPECT_GT(rect.bottom - rect.top, 30);
  Edit(edit)->Clear();
  // Listening began before the text was added, so this covers both the growth and the clearing.
  EXPECT_TRUE(m_events.heard.empty()) << "no size reports under auto size";
}

TEST_F(RichEditTest, ASizeMessageBuildsTheContentAgainFromTheKeptMarkup) {
  const int edit = MakeEdit();
  Edit(edit)->PushBackHtmlString(L"<a>ab</a>");
  CPropertySetHolder set;
  set->SetDWord(kPropRichEditLinkColor, 0x123456);
  // Setting the colour changes only what later builds will use. The item already in the layout
  // keeps the colour it was built with.
  Control(edit)->SetProperty(set.Get());
  auto* link = static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 0));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->color, kRichEditDefaultLinkColor) << "a link colour alone builds nothing again";
  Listen(edit, {kEventKeyContentSizeChanged});
  LRESULT result = 0;
  m_manager->DispatchControlMessage(plat::WM_SIZE, 0, 0, &result, edit);
  // The message makes the items anew, so the item has to be fetched again. The pointer from before
  // the message must not be used any longer.
  link = static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 0));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->color, 0x123456u);
  EXPECT_EQ(Core(edit)->GetStoredMarkup(), L"<a>ab</a>") << "kept once, not twice";
  EXPECT_EQ(m_events.Of(kEventKeyContentSizeChanged).size(), 1u) << "one report after the rebuild";
}

}  // namespace
}  // namespace OrvicTest
