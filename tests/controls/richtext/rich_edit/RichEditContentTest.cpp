// The rich edit's content: appended markup (results, line feeds and tabs, links with their
// tips, targets and colour lists, images), appended plain text and its kept form, the line
// limit with its link events and images, and the trace line of every append.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RichEditFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IFontEngine.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Checks what a rich edit does with appended content, by looking at its laid out items, its kept
// markup, its link tables and the events it sends. A test makes an edit with the properties it
// needs, appends through the public interface, and then reads the result back through the core and
// the line items. Several tests send WM_SIZE afterwards to force a rebuild and compare again,
// because the content must come out the same when it is made anew from what the control kept. Item
// pointers are fetched afresh after an append or a rebuild, as lines may have been dropped.
class RichEditContentTest : public RichEditFixture {
 protected:
  // The colours of the first count items of line 0.
  std::vector<COLORREF> ColoursOf(int edit, int count) {
    std::vector<COLORREF> colours;
    for (int i = 0; i < count; ++i) {
      // The cast is unchecked, so the range asked for must hold text or link characters and no
      // images.
      auto* item = static_cast<TextCharItem*>(ItemAt(edit, 0, i));
      // A missing item gives a value with its top byte set, which no colour expected here has, so
      // a line that is too short fails the comparison instead of crashing the test.
      colours.push_back(item != nullptr ? item->color : 0xFFFFFFFFu);
    }
    return colours;
  }
  // The number of elements the control keeps in its scene.
  int ElementCount(int edit) { return Core(edit)->GetElementCount(); }
};

TEST_F(RichEditContentTest, EveryAppendWritesItsTraceLineAndEmptyMarkupOnlyThat) {
  // The mask belongs to the loaded factory and the control class, not to one edit. It is therefore
  // set before the edit is made and put back to 0 below, or later tests would trace as well.
  Orvic::FindLoadedFactory()->SetTraceMasks(kRichEditCtrlId, TraceContext::kTraceBit, 0);
  const int edit = MakeEdit();
  DebugCapture debug;
  EXPECT_EQ(Edit(edit)->PushBackHtmlString(L""), 0);
  EXPECT_EQ(Edit(edit)->PushBackHtmlString(nullptr), 0);
  EXPECT_EQ(Edit(edit)->PushBackHtmlString(L"a<b>c"), 0);
  Orvic::FindLoadedFactory()->SetTraceMasks(kRichEditCtrlId, 0, 0);
  std::vector<std::wstring> traced;
  for (const std::wstring& line : debug.lines()) {
    const auto at = line.find(L"[Trace]");
    // The tag "[Trace]" is 7 characters long, so the message starts at at + 7. The length leaves
    // out those 7 and one closing character: with the tag at 0 and a line of 10 characters, 2
    // remain.
    if (at != std::wstring::npos) traced.push_back(line.substr(at + 7, line.size() - at - 8));
  }
  EXPECT_EQ(traced, (std::vector<std::wstring>{L"PushBackHtmlString ()", L"PushBackHtmlString ()",
                                               L"PushBackHtmlString (a<b>c)"}));
  EXPECT_EQ(Core(edit)->GetStoredMarkup(), L"a<b>c");
  Edit(edit)->PushBackText(nullptr);
  Edit(edit)->PushBackText(L"");
  EXPECT_EQ(Core(edit)->GetStoredMarkup(), L"a<b>c");
}

TEST_F(RichEditContentTest, TheResultIsTheStartOfTheFirstLink) {
  const int edit = MakeEdit();
  IRichEdit* rich = Edit(edit);
  EXPECT_EQ(rich->PushBackHtmlString(L"<font color=\"0xff\">no link</font>"), 0);
  rich->Clear();
  EXPECT_EQ(rich->PushBackHtmlString(L"abcde<a>xy</a>"), 5);
  // The edit already holds "abcdexy", 7 characters, so "z" starts at 7. The result counts from the
  // start of the whole content, not of the appended piece.
  EXPECT_EQ(rich->PushBackHtmlString(L"<a>z</a>q<a>r</a>"), 7) << "the first link of this markup";
  rich->Clear();
  EXPECT_EQ(rich->PushBackHtmlString(L"ab<a id=\"4\">c</a><a id=\"5\">d</a>"), 2) << "the second link never counts";
}

TEST_F(RichEditContentTest, LineFeedsInMarkupJoinAndTabsBecomeSpaces) {
  const int edit = MakeEdit();
  Edit(edit)->PushBackHtmlString(L"ab\r\ncd\te<br>f");
  EXPECT_EQ(TextOf(edit), L"abcd ef");
  EXPECT_EQ(Edit(edit)->GetLineCount(), 2) << "only the line-break tag breaks";
  EXPECT_EQ(Core(edit)->GetStoredMarkup(), L"abcd e<br>f");
}

TEST_F(RichEditContentTest, RunsTakeTheirFontAndColourFromTheirAttributes) {
  const int edit = MakeEdit({{L"DefaultColor", L"RGB:0,0,255"}});
  Edit(edit)->PushBackHtmlString(L"a<f color=\"0x00ff00\" size=\"30\">b</f><f c=\"12\">c</f><f color=\"0xzz\">d</f>"
                                 L"<f color=\"x\" bold=\"1\" italic=\"1\">e</f>");
  // A COLORREF has blue in its high byte, so the default RGB:0,0,255 appears as 0xFF0000.
  EXPECT_EQ(ColoursOf(edit, 5), (std::vector<COLORREF>{0xFF0000, 0x00FF00, 0xFF0000, 0xFF0000, 0}))
      << "\"c\" is no text colour; an unreadable hexadecimal keeps the default; no digits is 0";
  auto* bigger = static_cast<TextCharItem*>(ItemAt(edit, 0, 1));
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(bigger->bottom - bigger->top, Lines(edit)->GetLineHeight(0));
  EXPECT_GT(bigger->right - bigger->left, 10) << "size 30 is taken as -30";
}

TEST_F(RichEditContentTest, AFaceLongerThanItsFieldIsCut) {
  const int edit = MakeEdit();
  // The name is 9 + 31 = 40 characters. A LOGFONTW face field holds 32 including the closing zero,
  // so 31 stay: the 9 of "TestFixed" and 22 of the F's.
  const std::wstring face = L"TestFixed" + std::wstring(31, L'F');
  Edit(edit)->PushBackHtmlString((L"<f face=\"" + face + L"\">a</f>").c_str());
  auto* item = static_cast<TextCharItem*>(ItemAt(edit, 0, 0));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->font, nullptr);
  const LOGFONTW* font = item->font->GetLogFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(std::u16string(font->lfFaceName), u"TestFixed" + std::u16string(22, u'F'));
  EXPECT_EQ(font->lfHeight, -20);
}

TEST_F(RichEditContentTest, LinksKeepTipsTargetsAndTheirColours) {
  const int edit = MakeEdit({{L"LinkColor", L"RGB:0,0,1"}, {L"LinkHoverColor", L"RGB:0,0,2"}});
  CTRichEditCore* core = Core(edit);
  Edit(edit)->PushBackHtmlString(
      L"<a id=\"9\" tip=\"x&lt;y&blank;z\" href=\"page&lt;2.htm\">ab</a>"
      L"<a c=\"0x10\" hc=\"0x20\" tip=\"\">cd</a><a mc=\"0xff,,0xzz\" ft=\"40\">efghi</a><a mc=\"7\">j</a>");
  auto* first = static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, 9u);
  EXPECT_EQ(first->color, 0x010000u);
  EXPECT_EQ(first->value2, 0x020000u);
  // The link number is the key that ties an item to the core's tables of tips, targets, flash
  // colours and flash timers. The id from the markup is kept apart, in value, so it cannot be used
  // for these lookups.
  const int key = static_cast<int>(first->linkNumber);
  ASSERT_EQ(core->GetTips().count(key), 1u);
  EXPECT_EQ(core->GetTips().at(key), L"x<y z");
  EXPECT_EQ(core->GetTargets().at(key), L"page&lt;2.htm") << "kept as written";
  auto* second = static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 2));
  EXPECT_EQ(second->color, 0x10u);
  EXPECT_EQ(second->value2, 0x20u);
  EXPECT_EQ(core->GetTips().count(static_cast<int>(second->linkNumber)), 0u) << "an empty tip is none";
  // Empty pieces are skipped; an unreadable colour is the default colour. The flashing link
  // shows its first colour throughout.
  EXPECT_EQ(ColoursOf(edit, 10),
            (std::vector<COLORREF>{0x010000, 0x010000, 0x10, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 7}));
  // The links hold 2, 2, 5 and 1 characters, so "efghi" covers items 4 to 8 and "j" is item 9.
  const int flashing = static_cast<int>(static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 4))->linkNumber);
  const int steady = static_cast<int>(static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 9))->linkNumber);
  EXPECT_EQ(core->GetFlashColours().at(flashing), (std::vector<COLORREF>{0xFF, 0}));
  EXPECT_EQ(core->GetFlashTimers().count(flashing), 1u);
  EXPECT_TRUE(core->GetFlashColours().at(steady).empty()) << "no flash time: an empty list and no timer";
  EXPECT_EQ(core->GetFlashTimers().count(steady), 0u);
}

TEST_F(RichEditContentTest, PlainTextKeepsItsCharactersThroughARebuild) {
  const int edit = MakeEdit();
  Edit(edit)->PushBackText(L"a<b\tc\r\nd\n");
  // Unlike in markup, a line feed in plain text breaks the line, and "\r\n" counts as one break.
  // The '<' is kept as an entity so that a rebuild does not read it as a tag.
  EXPECT_EQ(Core(edit)->GetStoredMarkup(), L"<font>a&lt;b c</font><br><font>d</font><br>");
  EXPECT_EQ(TextOf(edit), L"a<b cd");
  EXPECT_EQ(Edit(edit)->GetLineCount(), 3) << "the closing line feed ends with a break";
  EXPECT_EQ(ItemAt(edit, 2, 0), nullptr) << "and no empty run after it";
  LRESULT result = 0;
  // The size message makes the control build its lines again.
  m_manager->DispatchControlMessage(plat::WM_SIZE, 0, 0, &result, edit);
  EXPECT_EQ(TextOf(edit), L"a<b cd");
  EXPECT_EQ(Edit(edit)->GetLineCount(), 3);
}

TEST_F(RichEditContentTest, EntityTextStaysTextThroughARebuildAndItsKeptMarkup) {
  // The cases cover a lone entity, entities among words and in a row, an '&' right before an
  // entity, an '&' before a real '<', and a closing '&' with nothing after it.
  const wchar_t* const texts[] = {L"&lt;", L"a &lt; b &gt; c", L"&quot;&blank;&equal;&amp;", L"&&lt;", L"&<", L"x&"};
  for (const wchar_t* text : texts) {
    const int edit = MakeEdit();
    Edit(edit)->PushBackText(text);
    EXPECT_EQ(TextOf(edit), text);
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_SIZE, 0, 0, &result, edit);
    EXPECT_EQ(TextOf(edit), text) << "after the rebuild";
    // The kept markup reads back as the same text in another rich edit.
    const int copy = MakeEdit();
    Edit(copy)->PushBackHtmlString(Core(edit)->GetStoredMarkup().c_str());
    EXPECT_EQ(TextOf(copy), text) << Core(edit)->GetStoredMarkup();
  }
  const int edit = MakeEdit();
  Edit(edit)->PushBackText(L"&lt;");
  // Split over two runs, "&" and "lt;" are not read together as an entity, so the text does not
  // turn into "<" when the markup is read back.
  EXPECT_EQ(Core(edit)->GetStoredMarkup(), L"<font>&</font><font>lt;</font>")
      << "the '&' ends its tag: the markup has no entity for it";
}

TEST_F(RichEditContentTest, TheLineLimitDropsTheFirstLinesWithTheirLinksAndImages) {
  UseRealImageModules();
  const std::wstring dot = WritePngFile("re_dot.png", FilledPixels(6, 4, 0xFF0000FFu));
  const int edit = MakeEdit({{L"MaxLineCount", L"2"}, {L"OnREAutoDeleteHyperLink", L"Dropped"}});
  CTRichEditCore* core = Core(edit);
  // The first line has two runs of links, parted by "x" and an image: 7 alone, then 8 and 9 side
  // by side. It also holds two of the three images.
  const std::wstring first = L"<a id=\"7\" tip=\"t\">ab</a>x<img src=\"" + dot + L"\" esc=\"[dot]\"><a id=\"8\">c</a>"
                             L"<a id=\"9\">d</a><img src=\"" + dot + L"\">";
  Edit(edit)->PushBackHtmlString(first.c_str());
  Edit(edit)->PushBackHtmlString((L"<br>two<img src=\"" + dot + L"\">").c_str());
  ASSERT_EQ(core->GetImageCount(), 3u);
  EXPECT_EQ(core->GetImage(0)->right - core->GetImage(0)->left, 6);
  EXPECT_EQ(core->GetImage(0)->text, L"[dot]");
  const int elements = ElementCount(edit);
  Listen(edit, {kEventREAutoDeleteHyperLink});
  // The key is read before the next append, which drops this line and its items.
  const int linkKey = static_cast<int>(static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 0))->linkNumber);

  Edit(edit)->PushBackHtmlString(L"<br>three");
  EXPECT_EQ(Edit(edit)->GetLineCount(), 2);
  EXPECT_EQ(TextOf(edit), L"twothree");
  const auto dropped = m_events.Of(kEventREAutoDeleteHyperLink);
  ASSERT_EQ(dropped.size(), 2u) << "one event for each run of links";
  EXPECT_EQ(dropped[0].linkId, 7u);
  EXPECT_EQ(dropped[1].linkId, 8u) << "the run of 8 and 9 reports its first link";
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Dropped");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].signature, "oii");
  // The first two arguments are the object and the control; the link id comes third.
  EXPECT_EQ(calls[0].args[2].integer, 7);
  EXPECT_EQ(core->GetImageCount(), 1u) << "the two images of the dropped line went";
  EXPECT_EQ(ElementCount(edit), elements - 2) << "and left the scene";
  EXPECT_EQ(core->GetTips().count(linkKey), 1u) << "tips stay until Clear";
  Edit(edit)->Clear();
  EXPECT_EQ(core->GetImageCount(), 0u);
  EXPECT_EQ(ElementCount(edit), elements - 3);
  EXPECT_TRUE(core->GetTips().empty());
}

TEST_F(RichEditContentTest, AnImageNoLineTakesStaysHiddenButIsTheControls) {
  UseRealImageModules();
  const std::wstring wide = WritePngFile("re_wide.png", FilledPixels(300, 4, 0xFF0000FFu));
  const int edit = MakeEdit();
  const std::wstring esc(40, L'e');
  Edit(edit)->PushBackHtmlString((L"a<img src=\"" + wide + L"\" esc=\"" + esc + L"\">b").c_str());
  ASSERT_EQ(Core(edit)->GetImageCount(), 1u);
  const RichLineImageItem* item = Core(edit)->GetImage(0);
  // The picture is 300 pixels wide and fits on no line, so its box has no width, yet the control
  // still counts and owns it.
  EXPECT_EQ(item->right, item->left) << "no place in the content";
  ASSERT_NE(item->element, nullptr);
  EXPECT_EQ(item->element->IsShown(), 0);
  EXPECT_EQ(item->text, std::wstring(31, L'e')) << "an image text holds 31 characters";
  EXPECT_EQ(TextOf(edit), L"ab");
  Edit(edit)->Clear();
  EXPECT_EQ(Core(edit)->GetImageCount(), 0u);
}

TEST_F(RichEditContentTest, ARebuildDropsTheSameLinesWithoutReportingTheirLinksAgain) {
  const int edit = MakeEdit({{L"MaxLineCount", L"1"}});
  Listen(edit, {kEventREAutoDeleteHyperLink});
  Edit(edit)->PushBackHtmlString(L"<a id=\"3\">a</a><br>b");
  // With a limit of one line, the append itself drops the line of link 3 and reports it once. The
  // rebuild below must not add a second event.
  ASSERT_EQ(m_events.heard.size(), 1u);
  LRESULT result = 0;
  m_manager->DispatchControlMessage(plat::WM_SIZE, 0, 0, &result, edit);
  EXPECT_EQ(TextOf(edit), L"b");
  EXPECT_EQ(m_events.heard.size(), 1u);
}

}  // namespace
}  // namespace OrvicTest
