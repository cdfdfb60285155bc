// The rich text box: its defaults and forwarding wrapper, its properties and the caption, the
// elements built from plain text and markup and their attributes, the text read back, new
// default fonts, the placement after an append, the content fade and the two unavailable
// operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RichTextBoxFixture.h"
#include "orvic/IEffectTextElement.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/caret/CCaret.h"
#include "scene/text_elements/TextElementServices.h"
#include "support/NullScene.h"
#include "support/ReadOrderPropertySet.h"
#include "support/RecordingUIClock.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLinkElement.h"
#include "text/richtext/RichTextMarkupWriter.h"
#include "text/richtext/RichTextTextElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Checks what a rich text box makes of its content and settings. Content enters as a caption,
// plain text or markup, becomes a sequence of elements in the layout element, and is read back as
// text, markup, sizes, origin or fade records. Markup is also how content moves on: a new font
// writes it out and builds it again, and a clone must end with the same markup, so several tests
// check what survives that trip. Events and log lines pile up, so tests clear them just before the
// step they examine.
class RichTextBoxTest : public RichTextBoxFixture {
 protected:
  // The cast answers null when the element is of another kind, so tests check the pointer where
  // the kind is in doubt. A link also passes as a text element, which lets the same checks run on
  // both.
  template <class T>
  T* ElementAt(int id, int index) {
    return dynamic_cast<T*>(Content(id)->GetElement(index));
  }
  // Lines written to the shared logger since the last Clear.
  std::vector<std::wstring> LogLines() {
    // Only the texts are kept; a test that needs the level reads the logger itself.
    std::vector<std::wstring> lines;
    for (const auto& line : Logger().GetLines()) lines.push_back(line.text);
    return lines;
  }
};

TEST_F(RichTextBoxTest, ANewBoxHasItsDefaults) {
  // Made without MakeBox, which sets MaxWidth and LogFont and would hide the defaults for both.
  const int id = CreateControl(kRichTextBoxCtrlId, L"Plain", Control(m_root), {{L"Width", L"100"}, {L"Height", L"50"}});
  CTRichTextBoxCore* core = Core(id);
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->GetLinkColor(), 0xCC6A24u);
  EXPECT_EQ(core->GetLinkHoverColor(), 0xCC6A00u);
  EXPECT_EQ(core->GetTextColor(), 0u);
  EXPECT_EQ(core->GetUseTextCaption(), 1);
  EXPECT_EQ(core->GetAutoScrollToBottom(), 1);
  EXPECT_EQ(core->GetMaxWidth(), 1024);
  EXPECT_EQ(core->GetAutoSize(), 0);
  const LOGFONTW configured = GetConfiguredDefaultFont();
  // Compares the whole structure, so the bytes behind the face name's terminator must agree too.
  EXPECT_EQ(std::memcmp(&core->GetDefaultFont(), &configured, sizeof(LOGFONTW)), 0);
  ASSERT_NE(core->GetCaretElement(), nullptr);
  EXPECT_EQ(core->GetCaretElement()->IsShown(), 0);
  int start = 0;
  int end = 0;
  core->GetSelection(&start, &end);
  // -1 for both ends means no selection; 0 would name the first character.
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
  EXPECT_EQ(core->GetCaretIndex(), -1);
  EXPECT_EQ(core->GetAnchorIndex(), -1);
  EXPECT_EQ(Box(id)->GetHoverLinkId(), -1);
  EXPECT_EQ(Box(id)->GetHoverImageId(), -1);
  EXPECT_NE(core->GetClipboard(), nullptr);
  EXPECT_NE(core->GetScrollContent(), nullptr);
}

TEST_F(RichTextBoxTest, TheWrapperHandsEveryOwnOperationToTheCore) {
  const int id = MakeBox();
  IRichTextBox* box = Box(id);
  CTRichTextBoxCore* core = Core(id);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(static_cast<IRichTextBox*>(core), box) << "the wrapper is its own object";
  box->AppendText(L"abc abc\n");
  box->AppendHtmlString(L"<a id=\"7\">x</a>");
  EXPECT_EQ(box->GetTextLength(), core->GetTextLength());
  // "abc abc" is 7, the line break counts as one position, and the link's "x" makes 9.
  EXPECT_EQ(box->GetTextLength(), 9);
  EXPECT_EQ(box->GetLineCount(), core->GetLineCount());
  wchar_t viaBox[16] = {};
  wchar_t viaCore[16] = {};
  EXPECT_EQ(box->GetText(viaBox, 16, 0, 2), core->GetText(viaCore, 16, 0, 2));
  EXPECT_STREQ(viaBox, viaCore);
  EXPECT_EQ(box->GetHtmlString(nullptr, 0), core->GetHtmlString(nullptr, 0));
  // The 1 reports success and is no length: the escaped text has four characters.
  EXPECT_EQ(box->EscapeText(L"<", viaBox, 16), 1);
  EXPECT_STREQ(viaBox, L"&lt;");
  // 2 is no known mode, and 1 is the answer to a refused one; an accepted mode answers 0.
  EXPECT_EQ(box->SetLinkAsText(2), 1);
  EXPECT_EQ(box->GetContentWidth(), core->GetContentWidth());
  EXPECT_EQ(box->GetContentHeight(), core->GetContentHeight());
  EXPECT_EQ(box->FindText(L"abc"), 0);
  // The search goes on behind the match before, so the same call gives 4 and not 0 again.
  EXPECT_EQ(box->FindText(L"abc"), 4) << "the next match";
  LOGFONTW font{};
  COLORREF colours[3] = {};
  box->GetFont(&font, &colours[0], &colours[1], &colours[2]);
  EXPECT_EQ(font.lfHeight, -20);
  EXPECT_EQ(colours[1], 0xCC6A24u);
  const COLORREF red = 0x0000FF;
  // SetFont takes null for what the caller does not want to give; here only the text colour comes
  // in.
  box->SetFont(nullptr, &red, nullptr, nullptr);
  EXPECT_EQ(core->GetTextColor(), red);
  box->Clear();
  EXPECT_EQ(core->GetTextLength(), 0);
}

TEST_F(RichTextBoxTest, PropertiesAreReadAndHandedOn) {
  const int id = MakeBox({{L"TextColor", L"RGB:1,2,3"}, {L"HyperLinkColor", L"RGB:4,5,6"},
                          {L"HyperLinkHoverColor", L"RGB:7,8,9"}, {L"BottomFirst", L"true"},
                          {L"AutoScrollToBottom", L"false"}, {L"ElemAlign", L"1"}, {L"SelectEnable", L"true"},
                          {L"MaxLineCount", L"3"}, {L"ContentFadeTime", L"500"}, {L"TextEffect", L"Border:1,255;"}});
  CTRichTextBoxCore* core = Core(id);
  // A COLORREF keeps red in its lowest byte, so RGB:1,2,3 becomes 0x030201.
  EXPECT_EQ(core->GetTextColor(), 0x030201u);
  EXPECT_EQ(core->GetLinkColor(), 0x060504u);
  EXPECT_EQ(core->GetLinkHoverColor(), 0x090807u);
  EXPECT_EQ(core->GetBottomFirst(), 1);
  EXPECT_EQ(core->GetAutoScrollToBottom(), 0);
  EXPECT_EQ(core->GetSelectEnable(), 1);
  EXPECT_EQ(core->GetDefaultFont().lfHeight, -20) << "LogFont is the default font";
  // The line limit and the fade time belong to the content element, so the box must hand it the
  // same property set.
  EXPECT_EQ(Content(id)->GetMaxLineCount(), 3) << "the element read the set";
  EXPECT_EQ(Content(id)->GetFadeTime(), 500);
  auto* caret = dynamic_cast<CCaret*>(core->GetCaretElement());
  ASSERT_NE(caret, nullptr);
  // The caret's height before it has stood at a run; a press on text gives it the height of the
  // run.
  EXPECT_EQ(caret->GetHeight(), 12);
  EXPECT_EQ(caret->GetBlinkInterval(), 600);

  // ReadOnly and ClickTransparentToText are taken and change nothing.
  Box(id)->AppendText(L"ab");
  // Taken after the append, so the comparison covers real content and not two empty strings.
  const std::wstring before = Markup(id);
  CPropertySetHolder set;
  set->SetInt(kPropRichTextBoxReadOnly, 1);
  set->SetInt(kPropRichTextBoxClickTransparent, 1);
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(Markup(id), before);
  EXPECT_EQ(core->GetSelectEnable(), 1);
}

TEST_F(RichTextBoxTest, OwnPropertiesAreReadInTheirOrder) {
  const int id = MakeBox();
  ReadOrderPropertySet set;
  // The order is part of the behaviour: UseTextCaption comes just before the caption whose reading
  // it decides, and the caption comes last, after the colours, alignments and effect.
  const std::uint32_t order[] = {kPropRichTextBoxAutoScrollToBottom, kPropTextColor, kRichTextLinkColorId,
                                 kRichTextLinkHoverColorId, kPropRichTextBoxBottomFirst, kRichTextHorzAlignId,
                                 kRichTextVertAlignId, kPropTextEffect, kPropRichLayoutContentFade,
                                 kPropRichTextBoxSelectEnable, kPropCaretColor, kPropRichTextBoxMargin,
                                 kPropAutoSize, kPropMaxWidth, kPropMinWidth, kPropMinHeight,
                                 kPropRichTextBoxUseTextCaption, kCaptionPropertyId};
  Core(id)->LoadProperties(&set);
  std::vector<std::uint32_t> seen;
  // The set also notes reads of other keys, such as those the base control asks for. These are
  // passed over, so the test fixes only the order of the listed keys among themselves, each at its
  // first read.
  for (std::uint32_t key : set.FirstReads()) {
    if (std::find(std::begin(order), std::end(order), key) != std::end(order)) seen.push_back(key);
  }
  EXPECT_EQ(seen, std::vector<std::uint32_t>(std::begin(order), std::end(order)));
}

TEST_F(RichTextBoxTest, TheCaptionIsMarkupInAFontTagOrAsWritten) {
  // UseTextCaption is on by default, so the caption is put inside a font tag before it is read.
  const int wrapped = MakeBox({{L"Caption", L"a"}});
  EXPECT_EQ(Kinds(wrapped), (std::vector<int>{kRichTextFontRun})) << "applied once the control was created";
  EXPECT_EQ(TextOf(wrapped), L"a");
  // The font tag around the link holds no text of its own and so leaves no element: only the link
  // remains.
  const int wrappedLink = MakeBox({{L"Caption", L"<a>b</a>"}});
  EXPECT_EQ(Kinds(wrappedLink), (std::vector<int>{kRichTextLink})) << "<font><a>b</a></font>";
  // Without the wrapping the caption is read as it stands, and the text after the break still
  // becomes a run.
  const int raw = MakeBox({{L"UseTextCaption", L"0"}, {L"Caption", L"<a id=\"2\">x</a><br>y"}});
  EXPECT_EQ(Kinds(raw), (std::vector<int>{kRichTextLink, kRichTextLineBreak, kRichTextFontRun}));

  // A new caption replaces the content; an empty one changes nothing.
  CPropertySetHolder set;
  set->SetString(kCaptionPropertyId, L"new");
  Control(wrapped)->SetProperty(set.Get());
  EXPECT_EQ(TextOf(wrapped), L"new");
  set->SetString(kCaptionPropertyId, L"");
  Control(wrapped)->SetProperty(set.Get());
  EXPECT_EQ(TextOf(wrapped), L"new");
}

TEST_F(RichTextBoxTest, PlainTextBecomesRunsAndLineBreaks) {
  struct Case {
    const wchar_t* text;
    std::vector<int> kinds;
  };
  // "\r\n" is one break, not two, so "a\r\n\nb" has two breaks between its runs. A break at the
  // end leaves no empty run behind it.
  const Case cases[] = {
      {L"a\r\n\nb", {kRichTextFontRun, kRichTextLineBreak, kRichTextLineBreak, kRichTextFontRun}},
      {L"x\n", {kRichTextFontRun, kRichTextLineBreak}},
      {L"\n", {kRichTextLineBreak}},
      {L"a\tb", {kRichTextFontRun}},
  };
  for (const Case& c : cases) {
    // A new box for each case, since an append adds to what is already there.
    const int id = MakeBox();
    Box(id)->AppendText(c.text);
    EXPECT_EQ(Kinds(id), c.kinds) << plat::WideToUtf8(c.text);
  }
  const int id = MakeBox();
  Box(id)->AppendText(L"a\tb");
  EXPECT_EQ(TextOf(id), L"a b") << "a tab is a space";
}

TEST_F(RichTextBoxTest, MarkupLineFeedsAreDroppedAndEmptyAppendsChangeNothing) {
  const int plain = MakeBox();
  const int fed = MakeBox();
  Box(plain)->AppendHtmlString(L"<font>ab</font><br><a>cd</a>");
  // Here the feeds stand inside a run, between tags, inside a link and at the end. In markup only
  // the br tag breaks a row, so both boxes must hold the same content.
  Box(fed)->AppendHtmlString(L"<font>a\r\nb</font>\n<br>\n<a>c\nd</a>\n");
  EXPECT_EQ(Kinds(fed), Kinds(plain));
  EXPECT_EQ(Markup(fed), Markup(plain));
  Box(fed)->AppendHtmlString(L"x\ty");
  // The tab in the last append becomes a space, and the feeds dropped before leave no gap in "ab"
  // and "cd".
  EXPECT_EQ(TextOf(fed), L"ab\ncdx y");

  // Cleared after the appends above, so the check for no lines covers only the null and empty
  // ones.
  Logger().Clear();
  const std::wstring before = Markup(plain);
  Box(plain)->AppendHtmlString(nullptr);
  Box(plain)->AppendHtmlString(L"");
  Box(plain)->AppendText(nullptr);
  Box(plain)->AppendText(L"");
  EXPECT_EQ(Markup(plain), before);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(RichTextBoxTest, EachAppendIsHandedToTheElementInOneBlock) {
  const int id = MakeBox({{L"ContentFade", L"1"}, {L"ContentShowTime", L"100"}});
  Box(id)->AppendHtmlString(L"one<br><a>two</a><br>three");
  ASSERT_EQ(Content(id)->GetFadeRecords().size(), 1u) << "one block for the five elements";
  // The run, the break, the link, the break and the run: five elements in one record.
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].count, 5);
  Box(id)->AppendText(L"\nfour\nfive");
  ASSERT_EQ(Content(id)->GetFadeRecords().size(), 2u);
  // The second block starts at index 5, right behind the first five, and holds a break, "four", a
  // break and "five".
  EXPECT_EQ(Content(id)->GetFadeRecords()[1].first, 5);
  EXPECT_EQ(Content(id)->GetFadeRecords()[1].count, 4);
}

TEST_F(RichTextBoxTest, MalformedMarkupShowsWhatTheTokenizerMakesOfItWithoutALogLine) {
  // A tag left open, a stray '<', a closing tag that does not match, and a tag whose content is
  // taken literally.
  const wchar_t* cases[] = {L"<font>open", L"a < b", L"<a>x</font></a>y", L"<xmp>literal <br> text"};
  for (const wchar_t* markup : cases) {
    const int id = MakeBox();
    // After MakeBox, so that lines written while the control is created do not count.
    Logger().Clear();
    Box(id)->AppendHtmlString(markup);
    EXPECT_TRUE(LogLines().empty()) << plat::WideToUtf8(markup);
  }
  const int id = MakeBox();
  Box(id)->AppendHtmlString(L"a < b");
  EXPECT_EQ(TextOf(id), L"a < b") << "a stray '<' stays text";
}

TEST_F(RichTextBoxTest, AttributesFollowTheirReadingRules) {
  // An ElemAlign other than the first value, so that a run taking the box's alignment can be told
  // from one falling back to 0.
  const int id = MakeBox({{L"ElemAlign", L"right"}});
  Box(id)->AppendHtmlString(
      L"<font alpha=\"300\">a</font><font alpha=\"-5\">b</font><font>c</font>"
      L"<font color=\"0xFF\">d</font><font color=\"255\">e</font><font c=\"ff\">f</font>"
      L"<font align=\"Left\">g</font><font al=\"center\">h</font><font>i</font>"
      L"<font size=\"30\" sz=\"40\">j</font><font sz=\"40\">k</font><font bold=\"1\" bl=\"0\">l</font>"
      L"<a id=\"4294967297\" name=\"n\" tip=\"t\">m</a><a>o</a>"
      L"<img src=\"missing.png\" valign=\"top\" width=\"10\"></img><img s=\"missing.png\" val=\"x\" id=\"3\"></img>");
  const auto text = [&](int index) { return ElementAt<RichTextTextElement>(id, index); };
  // Each tag gives one element, and the indexes below count on it. "d" and "e" end up with the
  // same colour and still stay apart.
  ASSERT_EQ(Content(id)->GetElementCount(), 16);
  // Alpha is held within 0..255: 300 becomes 255 and -5 becomes 0, while a missing alpha means
  // fully opaque.
  EXPECT_EQ(text(0)->GetAlpha(), 255);
  EXPECT_EQ(text(1)->GetAlpha(), 0);
  EXPECT_EQ(text(2)->GetAlpha(), 255);
  // With 0x the value is read as hexadecimal, without it as decimal, so 0xFF and 255 are the same
  // red.
  EXPECT_EQ(text(3)->GetTextColor(), 0x0000FFu);
  EXPECT_EQ(text(4)->GetTextColor(), 0x0000FFu);
  EXPECT_EQ(text(5)->GetTextColor(), 0u) << "\"ff\" is no decimal number";
  // An unknown keyword is not the same as a missing one: it gives 0, while a tag without the
  // attribute takes the box's alignment, as "i" does.
  EXPECT_EQ(text(6)->GetHorzAlign(), 0) << "\"Left\" is no keyword";
  EXPECT_EQ(text(7)->GetHorzAlign(), 1);
  EXPECT_EQ(text(8)->GetHorzAlign(), 2) << "the box's ElemAlign";
  EXPECT_EQ(text(9)->GetLogFont().lfHeight, 30) << "the long name first";
  EXPECT_EQ(text(10)->GetLogFont().lfHeight, 40) << "the short name when the long one is empty";
  // The long name wins here too: bold is 1 although bl says 0.
  EXPECT_EQ(text(11)->GetLogFont().lfWeight, 700);
  auto* link = ElementAt<RichTextLinkElement>(id, 12);
  ASSERT_NE(link, nullptr);
  // 4294967297 is 2^32 + 1, so the lower 32 bits are 1.
  EXPECT_EQ(link->GetId(), 1) << "4294967297 kept in 32 bits";
  EXPECT_EQ(link->GetName(), L"n");
  EXPECT_EQ(link->GetTipText(), L"t");
  // The tag names no colours, so the link takes the box's defaults for both.
  EXPECT_EQ(link->GetNormalColor(), 0xCC6A24u);
  EXPECT_EQ(link->GetHoverColor(), 0xCC6A00u);
  // A link without an id has -1, the value the box also reports when no link is hovered.
  EXPECT_EQ(ElementAt<RichTextLinkElement>(id, 13)->GetId(), -1);
  auto* image = ElementAt<RichTextImageElement>(id, 14);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetVertAlign(), 2);
  EXPECT_EQ(image->GetLength(), 1) << "a source that does not load leaves an empty image of one position";
  std::wstring written;
  image->WriteMarkup(written);
  // The size counts only as a pair, so a lone width is not kept and cannot come back in the
  // markup.
  EXPECT_EQ(written.find(L"width"), std::wstring::npos) << "a width without a height is not given";
  auto* second = ElementAt<RichTextImageElement>(id, 15);
  // "x" is no keyword for the vertical alignment and gives 0, while the short names s and val are
  // read like the long ones.
  EXPECT_EQ(second->GetVertAlign(), 0);
  EXPECT_EQ(second->GetId(), 3);
}

TEST_F(RichTextBoxTest, ALongFaceIsCutAndFontAttributesClimbToTheEnclosingTag) {
  const int id = MakeBox();
  // A LOGFONTW has room for 32 characters with the terminator, so 31 of these 40 remain.
  const std::wstring face(40, L'F');
  Box(id)->AppendHtmlString((L"<font face=\"" + face + L"\" italic=\"1\"><a>x</a></font>").c_str());
  auto* link = ElementAt<RichTextLinkElement>(id, 0);
  // The link sets no font itself, so both the face and the italic flag come from the font tag
  // around it.
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(FontFaceText(link->GetLogFont()), face.substr(0, 31));
  EXPECT_EQ(link->GetLogFont().lfItalic, 1);
}

TEST_F(RichTextBoxTest, TextIsReadBackByRangeAndAsMarkup) {
  const int id = MakeBox();
  IRichTextBox* box = Box(id);
  wchar_t buffer[100] = {};
  EXPECT_EQ(box->GetText(buffer, 100, 0, 5), 0) << "no content";
  box->AppendText(L"abcdef");
  // The result counts the terminator: a buffer of 4 takes "abc" and the closing zero. The end
  // index 100 is cut to the text.
  EXPECT_EQ(box->GetText(buffer, 4, 0, 100), 4);
  EXPECT_STREQ(buffer, L"abc");
  // Both ends are included and may come in either order: 3 and 1 read as 1..3, three characters
  // and the terminator.
  EXPECT_EQ(box->GetText(buffer, 100, 3, 1), 4);
  EXPECT_STREQ(buffer, L"bcd");
  // A null buffer or a size of 0 or less answers 0, unlike GetHtmlString, where a null buffer asks
  // for the length.
  EXPECT_EQ(box->GetText(nullptr, 100, 0, 1), 0);
  EXPECT_EQ(box->GetText(buffer, 0, 0, 1), 0);
  EXPECT_EQ(box->GetText(buffer, -1, 0, 1), 0);

  const int length = box->GetHtmlString(nullptr, 0);
  ASSERT_GT(length, 6);
  wchar_t markup[8];
  // Filled with a mark so that a write past the third character would show.
  std::fill(std::begin(markup), std::end(markup), L'#');
  EXPECT_EQ(box->GetHtmlString(markup, 3), 3);
  EXPECT_EQ(markup[3], L'#') << "no terminator";
  EXPECT_EQ(std::wstring(markup, 3), Markup(id).substr(0, 3));

  wchar_t escaped[5] = {};
  // "&lt;" has four characters, and a buffer without room for the terminator is refused outright,
  // not filled in part.
  EXPECT_EQ(box->EscapeText(L"<", escaped, 4), 0) << "\"&lt;\" and its terminator need five";
  EXPECT_EQ(box->EscapeText(L"<", escaped, 5), 1);
  EXPECT_STREQ(escaped, L"&lt;");
  EXPECT_EQ(box->EscapeText(nullptr, escaped, 5), 0);
}

// A chat box gets a message in pieces: an entity's name cut by an append is text, shown as
// received, and the markup written back must read again as that text, not as the entity.
TEST_F(RichTextBoxTest, AnEntityCutByAnAppendIsWrittenBackAsTheTextShown) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    // What the box must show after both appends, and again after each trip through markup.
    const wchar_t* shown;
  };
  // Each pair cuts a named or numeric entity at a different place; the last cuts one between two
  // links.
  const Case cases[] = {
      {L"&quot", L";", L"&quot;"},
      {L"&amp", L";", L"&amp;"},
      {L"&#3", L"4;", L"&#34;"},
      {L"&", L"lt;", L"&lt;"},
      {L"a &", L"gt;&equal", L"a &gt;&equal"},
      {L"<a id=\"1\">&</a>", L"<a id=\"1\">blank;</a>", L"&blank;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "appends \"" << plat::WideToUtf8(c.first) << "\" and \""
                                    << plat::WideToUtf8(c.second) << "\"");
    const int id = MakeBox();
    Box(id)->AppendHtmlString(c.first);
    Box(id)->AppendHtmlString(c.second);
    // Stops the case here if the appends themselves show something else, as the trips below would
    // then prove nothing.
    ASSERT_EQ(TextOf(id), c.shown);
    const std::wstring written = Markup(id);
    const int again = MakeBox();
    // Were the '&' written back bare, "&lt;" would be read here as '<' and the text would change.
    // It has to be written so that it reads as '&'.
    Box(again)->AppendHtmlString(written.c_str());
    EXPECT_EQ(TextOf(again), c.shown) << "markup written back: " << plat::WideToUtf8(written);
    // And so on: the box that read the markup writes back markup of the same text.
    const int third = MakeBox();
    // A second trip catches markup that comes through once but gains or loses an escape each time
    // it is written.
    Box(third)->AppendHtmlString(Markup(again).c_str());
    EXPECT_EQ(TextOf(third), c.shown);
  }
}

TEST_F(RichTextBoxTest, LinksCanBeReadAsPlainRuns) {
  const int id = MakeBox();
  IRichTextBox* box = Box(id);
  // 0 tells that the mode was accepted.
  EXPECT_EQ(box->SetLinkAsText(1), 0);
  box->AppendHtmlString(L"<a id=\"1\">x</a>");
  // The refused call leaves mode 1 in force, so "y" also becomes a plain run.
  EXPECT_EQ(box->SetLinkAsText(2), 1) << "an unknown mode changes nothing";
  box->AppendHtmlString(L"<a id=\"1\">y</a>");
  // The mode acts when content is appended: "z" is a link again, while "x" and "y" stay plain.
  EXPECT_EQ(box->SetLinkAsText(0), 0);
  box->AppendHtmlString(L"<a id=\"1\">z</a>");
  EXPECT_EQ(Kinds(id), (std::vector<int>{kRichTextFontRun, kRichTextLink})) << "the two plain runs merge";
  EXPECT_EQ(TextOf(id), L"xyz");
}

TEST_F(RichTextBoxTest, ANewFontShowsTheContentAgainWithTheNewDefaults) {
  const int id = MakeBox({{L"LogFont", L"-30;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"}});
  Listen(id);
  IRichTextBox* box = Box(id);
  // The first run leaves its look to the box and the second sets its own size and colour, so the
  // new defaults must reach only the first.
  box->AppendHtmlString(L"<font>ab</font><font size=\"-40\" color=\"0xff\">cd</font>");
  box->AppendText(L"\n1\n2\n3\n4\n5");
  // Only the events of SetFont are to be counted, not those of the appends.
  m_events.heard.clear();
  LOGFONTW font = Core(id)->GetDefaultFont();
  font.lfHeight = -20;
  const COLORREF green = 0x00FF00;
  box->SetFont(&font, &green, nullptr, nullptr);
  auto* plain = ElementAt<RichTextTextElement>(id, 0);
  auto* marked = ElementAt<RichTextTextElement>(id, 1);
  EXPECT_EQ(plain->GetLogFont().lfHeight, -20);
  EXPECT_EQ(plain->GetTextColor(), green);
  EXPECT_EQ(marked->GetLogFont().lfHeight, -40) << "explicit attributes stay";
  EXPECT_EQ(marked->GetTextColor(), 0x0000FFu);
  const auto sizes = m_events.Of(kEventKeyContentSizeChanged);
  // The content is emptied and built again, so a size of 0 x 0 is reported first and the new size
  // last. A listener must expect the empty step in between.
  ASSERT_GE(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].first, 0);
  EXPECT_EQ(sizes[0].second, 0);
  EXPECT_EQ(sizes.back().second, Content(id)->GetHeight());
}

TEST_F(RichTextBoxTest, ANewFontOrACloneKeepsEachRunsAlphaAndTextEffect) {
  // The box's own effect is a projection, so a run that falls back to it can be told from one with
  // its own border.
  const int id = MakeBox({{L"TextEffect", L"Projection:ff0000,2,2;"}});
  IRichTextBox* box = Box(id);
  box->AppendHtmlString(
      L"<font alpha=\"100\" ef=\"Border:ff,ff,1;\">x</font><a id=\"1\" ap=\"50\" ef=\"Projection:ff,3,4;\">y</a>"
      L"<font color=\"0xff\">z</font><img src=\"none.png\" alpha=\"60\"></img>");
  // Run three times on the same expectations. The parameter box is a control id and hides the
  // pointer of that name outside.
  const auto check = [&](int box, const char* when) {
    ASSERT_EQ(Kinds(box), (std::vector<int>{kRichTextFontRun, kRichTextLink, kRichTextFontRun, kRichTextImage})) << when;
    auto* run = ElementAt<RichTextTextElement>(box, 0);
    EXPECT_EQ(run->GetAlpha(), 100) << when;
    EXPECT_EQ(run->GetEffectRecord().borderOn, 1) << when;
    EXPECT_EQ(run->GetEffectRecord().borderColor1, 0xFFu) << when;
    EXPECT_EQ(run->GetEffectRecord().borderWidth, 1) << when;
    // A run's own effect replaces the box's and is not added to it: with a border given, the
    // projection is off.
    EXPECT_EQ(run->GetEffectRecord().projectionOn, 0) << when;
    auto* link = ElementAt<RichTextTextElement>(box, 1);
    EXPECT_EQ(link->GetAlpha(), 50) << when;
    EXPECT_EQ(link->GetEffectRecord().projectionOn, 1) << when;
    EXPECT_EQ(link->GetEffectRecord().projectionColor, 0xFFu) << when;
    EXPECT_EQ(link->GetEffectRecord().projectionOffsetY, 4) << when;
    auto* plain = ElementAt<RichTextTextElement>(box, 2);
    EXPECT_EQ(plain->GetAlpha(), 255) << when;
    EXPECT_EQ(plain->GetEffectRecord().projectionColor, 0xFF0000u) << when << ": the box's own effect";
    EXPECT_EQ(dynamic_cast<RichTextImageElement*>(Content(box)->GetElement(3))->GetAlpha(), 60) << when;
  };
  check(id, "appended");
  // The font stays the same, but setting it sends the content through its markup, so whatever the
  // markup leaves out would be lost here.
  SetTheSameFont(*box);
  check(id, "after SetFont");
  // The target gets the same box effect, so the expectation for "z", which names no effect, can
  // hold there too.
  const int target = MakeBox({{L"TextEffect", L"Projection:ff0000,2,2;"}});
  ASSERT_EQ(Control(id)->Clone(Control(target)), TRUE);
  check(target, "cloned");
}

TEST_F(RichTextBoxTest, AnAppendPlacesTheLastRowAtTheBottomOfTheView) {
  const int id = MakeBox();
  Listen(id);
  for (int i = 0; i < 6; ++i) Box(id)->AppendText(L"row\n");
  // Six rows and the empty seventh after the last break: 7 x 25 = 175 in a view of 100.
  RECT last{};
  Content(id)->GetRowRect(&last, Content(id)->GetRowCount() - 1);
  // The last row ends at 175, so the origin is -75 and 175 - 75 = 100, the view's bottom edge.
  EXPECT_EQ(Core(id)->GetOrigin().y + last.bottom, 100);
  EXPECT_LT(Core(id)->GetOrigin().y, 0);
  const auto offsets = m_events.Of(kEventKeyContentOffsetChanged);
  ASSERT_FALSE(offsets.empty());
  // Listeners get the offset as a positive distance scrolled, the origin with its sign turned: 75
  // for -75.
  EXPECT_EQ(offsets.back().second, -Core(id)->GetOrigin().y);
  const auto sizes = m_events.Of(kEventKeyContentSizeChanged);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().second, Content(id)->GetHeight());
  EXPECT_EQ(Core(id)->GetReportedContentSize().cy, Content(id)->GetHeight());

  const int shortBox = MakeBox();
  Box(shortBox)->AppendText(L"one");
  EXPECT_EQ(Core(shortBox)->GetOrigin().y, 0) << "content shorter than the view stays at the top";

  const int bottomFirst = MakeBox({{L"BottomFirst", L"1"}});
  Box(bottomFirst)->AppendText(L"one");
  // With BottomFirst short content is pushed down: 100 - 25 = 75, where a normal box leaves it at
  // 0.
  EXPECT_EQ(Core(bottomFirst)->GetOrigin().y, 75) << "the row of 25 at the bottom of 100";
}

TEST_F(RichTextBoxTest, ClearEmptiesTheBoxAndForgetsTheScrolling) {
  const int id = MakeBox();
  Listen(id);
  for (int i = 0; i < 6; ++i) Box(id)->AppendText(L"row\n");
  // The appends report offsets and sizes as well, so they are dropped before the events of Clear
  // are counted.
  m_events.heard.clear();
  Box(id)->Clear();
  EXPECT_EQ(Box(id)->GetTextLength(), 0);
  // The origin stood at -75 after the appends, so this shows a real move back.
  EXPECT_EQ(Core(id)->GetOrigin().y, 0);
  EXPECT_EQ(Box(id)->GetHoverLinkId(), -1);
  const auto offsets = m_events.Of(kEventKeyContentOffsetChanged);
  // One event for the whole clearing, not one for each element removed.
  ASSERT_EQ(offsets.size(), 1u);
  EXPECT_EQ(offsets[0].first, 0);
  EXPECT_EQ(offsets[0].second, 0);
  EXPECT_EQ(m_events.Of(kEventKeyContentSizeChanged).size(), 1u);
}

TEST_F(RichTextBoxTest, TheContentFadeStepsOnTheSceneClock) {
  const int id = MakeBox({{L"ContentShowTime", L"100"}, {L"ContentFadeTime", L"300"}});
  CTRichTextBoxCore* core = Core(id);
  RecordingUIClock clock;
  NullScene scene(&clock);
  // Kept so that the box can get its scene back at the end.
  IScene* own = core->GetScene();
  // The box follows the clock of its scene, so a scene with a clock moved by hand makes the times
  // below exact.
  core->OnSceneChanging(&scene);
  Box(id)->AppendText(L"ab\ncd");
  EXPECT_TRUE(Content(id)->GetFadeRecords().empty()) << "no fade while ContentFade is off";

  CPropertySetHolder set;
  set->SetInt(kPropRichLayoutContentFade, 1);
  Control(id)->SetProperty(set.Get());
  EXPECT_TRUE(core->IsFadeListening());
  ASSERT_EQ(Content(id)->GetFadeRecords().size(), 1u) << "switching it on restarts the fade over every element";
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].first, 0);
  // The run, the break and the run.
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].count, 3);
  clock.Tick();
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].showLeft, 70) << "one tick of the clock's 30 ms";
  // Three more ticks use up the show time: 70, 40, 10, then 0. The 20 ms left over from the last
  // one are not taken from the fade, which still has its full 300.
  clock.RunFor(90);
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].fadeLeft, 300) << "the show time first";
  // Five ticks of 30 ms, now all taken from the fade time.
  clock.RunFor(150);
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].fadeLeft, 300 - 150);
  EXPECT_LT(ElementAt<RichTextTextElement>(id, 0)->GetAlpha(), 255);

  set->SetInt(kPropRichLayoutContentFade, 0);
  Control(id)->SetProperty(set.Get());
  EXPECT_FALSE(core->IsFadeListening());
  // Checked while the box is still in this scene, so it is the switch and not the scene change
  // that took the listener away.
  EXPECT_TRUE(clock.listeners.empty());
  // The clock and the scene are locals that end with this function, while the box lives until
  // TearDown, so it must leave them first.
  core->OnSceneChanging(own);
}

TEST_F(RichTextBoxTest, TheMacroOperationsOnlyLogThatTheyAreMissing) {
  const int id = MakeBox();
  Box(id)->AppendText(L"kept");
  // Cleared after the append, so the exact comparison sees only the lines of the two calls.
  Logger().Clear();
  Box(id)->PushBackHtmlStringWithMacros(L"<font>x</font>");
  Box(id)->InitMacroParser(L"macros");
  EXPECT_EQ(LogLines(), (std::vector<std::wstring>{L"RichTextBox PushBackHtmlStringWithMacros Failed, Function is not Completed",
                                                   L"RichTextBox InitMacroParser Failed, Function is not Completed"}));
  for (const auto& line : Logger().GetLines()) EXPECT_EQ(line.level, 0);
  EXPECT_EQ(TextOf(id), L"kept");
}

TEST_F(RichTextBoxTest, CloneCopiesTheWholeMarkup) {
  const int source = MakeBox();
  const int target = MakeBox();
  // More than 4,095 characters of markup.
  for (int i = 0; i < 300; ++i) Box(source)->AppendHtmlString(L"<font color=\"0xff\">abcdef</font><br>");
  // The appended markup alone is 300 x 36 = 10,800 characters, so the copy has to go well beyond
  // 4,095.
  ASSERT_GT(Box(source)->GetHtmlString(nullptr, 0), 4095);
  // Text already in the target: the markup can match only if the clone replaces it instead of
  // adding to it.
  Box(target)->AppendText(L"old");
  ASSERT_EQ(Control(source)->Clone(Control(target)), TRUE);
  EXPECT_EQ(Markup(target), Markup(source));
}

}  // namespace
}  // namespace OrvicTest
