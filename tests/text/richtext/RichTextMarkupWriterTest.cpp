// The markup writer: every element written against a control's defaults and in its plain form
// (against the configuration's default font), byte for byte, and read back by the tokenizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scene/text_elements/TextElementServices.h"
#include "text/markup/MarkupParser.h"
#include "text/markup/TextEffectText.h"
#include "text/richtext/RichTextDocument.h"
#include "text/richtext/RichTextDocumentFixture.h"
#include "text/richtext/RichTextMarkupWriter.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

class RichTextMarkupWriterTest : public RichTextDocumentFixture {
 protected:
  // A font run in font and colour, aligned.
  static RichTextFontElement* StyledRun(const wchar_t* text, const LOGFONTW& font, std::uint32_t color, int align) {
    // The run is returned as a raw pointer, and each caller puts it into a unique_ptr or hands it
    // to a document.
    auto* run = new RichTextFontElement();
    CPropertySet set;
    set.SetString(kRichTextTextId, text);
    set.SetDWord(kRichTextTextColorId, color);
    // The set carries only the font's address, so the font must stay alive at least until the load
    // below has finished.
    set.SetDWord(kRichTextFontId, reinterpret_cast<DWORD_PTR>(&font));
    set.SetInt(kRichTextHorzAlignId, align);
    run->LoadFromPropertySet(&set);
    return run;
  }
  // A link with id, tip and name (each left out when -1 or null).
  static RichTextLinkElement* NamedLink(int id, const wchar_t* tip, const wchar_t* name) {
    // Leaving a setting out differs from setting it to an empty value: only then can a test show
    // that the writer skips the attribute.
    CPropertySet set;
    if (id != -1) set.SetInt(kRichTextLinkIdId, id);
    if (tip != nullptr) set.SetString(kRichTextLinkTipId, tip);
    if (name != nullptr) set.SetString(kRichTextLinkNameId, name);
    return Link(L"l", set);
  }
  static std::wstring Plain(const RichTextElement& element) {
    // The leading character is cut off again below. A writer that replaced the string instead of
    // appending would lose the first character of its markup and fail the comparison.
    std::wstring out = L"<";  // the writers append
    element.WriteMarkup(out);
    return out.substr(1);
  }
  // Writes against a record of defaults, where an attribute equal to its default is left out;
  // Plain takes no such record.
  static std::wstring WithDefaults(const RichTextTextElement& element, const RichTextMarkupDefaults& defaults) {
    std::wstring out;
    element.WriteMarkupWithDefaults(out, defaults);
    return out;
  }
};

TEST_F(RichTextMarkupWriterTest, TextElementsLeaveOutWhatEqualsTheDefaults) {
  // This font doubles as the default in each case, so a run using it writes no font attribute. The
  // styled font differs from it in each field the markup can express.
  const LOGFONTW base = Font(12, 400, 0, 0, 0, L"Base");
  const LOGFONTW styled = Font(-20, 700, 1, 1, 1, L"X");
  // The rows vary one thing at a time. Colour is left out only when equal to the default: 0
  // against 0 writes nothing, but 0 against 0xFF writes 0X0. Weight 600 differs from 400 and is
  // therefore written, yet as bold 0, since it is not 700. In the text the angle brackets are
  // escaped and the ampersand stays as it is.
  struct Case {
    const char* what;
    // A function rather than a finished element, so each run is built inside the loop and owned
    // there.
    std::function<RichTextTextElement*()> make;
    std::uint32_t defaultText;
    const wchar_t* markup;
  } cases[] = {
      {"equal", [&] { return StyledRun(L"abc", base, 0, 0); }, 0, L"<font >abc</font>"},
      {"red on black", [&] { return StyledRun(L"abc", base, 0xFF, 0); }, 0, L"<font color=\"0Xff\" >abc</font>"},
      {"black on red", [&] { return StyledRun(L"abc", base, 0, 0); }, 0xFF, L"<font color=\"0X0\" >abc</font>"},
      {"escaped", [&] { return StyledRun(L"a<b>&c", base, 0, 0); }, 0, L"<font >a&lt;b&gt;&c</font>"},
      {"every font field", [&] { return StyledRun(L"t", styled, 0, 1); }, 0,
       L"<font align=\"center\" size=\"-20\" underline=\"1\" bold=\"1\" face=\"X\" italic=\"1\" strike=\"1\" >t</font>"},
      {"right", [&] { return StyledRun(L"t", base, 0, 2); }, 0, L"<font align=\"right\" >t</font>"},
      {"unknown alignment", [&] { return StyledRun(L"t", base, 0, 5); }, 0, L"<font align=\"\" >t</font>"},
      {"semibold", [&] { return StyledRun(L"t", Font(12, 600, 0, 0, 0, L"Base"), 0, 0); }, 0,
       L"<font bold=\"0\" >t</font>"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<RichTextTextElement> element(c.make());
    RichTextMarkupDefaults defaults;
    // Only the address is stored, so the default font has to outlive the call that writes the
    // markup.
    defaults.font = &base;
    defaults.textColor = c.defaultText;
    EXPECT_EQ(WithDefaults(*element, defaults), c.markup) << c.what;
  }
}

TEST_F(RichTextMarkupWriterTest, LinksWriteIdTipAndNameAfterTheirStyle) {
  std::unique_ptr<RichTextLinkElement> link(NamedLink(3, L"t", L"n"));
  RichTextMarkupDefaults defaults;
  // Taking the link's own font and the standard link colours as defaults removes the style
  // attributes, which leaves id, tip and name to be checked.
  defaults.font = &link->GetLogFont();
  defaults.linkColor = kRichTextLinkNormalColor;
  defaults.linkHoverColor = kRichTextLinkHoverColor;
  EXPECT_EQ(WithDefaults(*link, defaults), L"<a id=\"3\" tip=\"t\"name=\"n\">l</a>");

  CPropertySet colours;
  // The values 1 and 2 differ from both standard link colours, so each has to appear, the normal
  // one as color and the hover one as hc.
  colours.SetDWord(kRichTextLinkColorId, 1);
  colours.SetDWord(kRichTextLinkHoverColorId, 2);
  std::unique_ptr<RichTextLinkElement> coloured(Link(L"a>b", colours));
  EXPECT_EQ(WithDefaults(*coloured, defaults), L"<a color=\"0X1\" hc=\"0X2\" >a&gt;b</a>");

  // Without a font in the record the configuration's default font stands in.
  defaults.font = nullptr;
  // The result matches the one written against the link's own font, because a link that was given
  // no font carries the configured one.
  EXPECT_EQ(WithDefaults(*link, defaults), L"<a id=\"3\" tip=\"t\"name=\"n\">l</a>");
}

TEST_F(RichTextMarkupWriterTest, ThePlainFormWritesColoursAndBoldAlwaysAndNoItalicOrStrike) {
  const LOGFONTW configured = GetConfiguredDefaultFont();
  // The configured weight is not fixed by the test, so the expected bold attribute is worked out
  // from it in the same way the writer does: 1 for exactly 700, otherwise 0.
  const std::wstring bold = configured.lfWeight == 700 ? L"bold=\"1\" " : L"bold=\"0\" ";
  std::unique_ptr<RichTextFontElement> run(StyledRun(L"abc", configured, 0, 0));
  // The run uses the configured font, so size, underline and face are left out. Colour and bold
  // remain because the plain form does not compare them with a default.
  EXPECT_EQ(Plain(*run), L"<font color=\"0X0\" color=\"0X0\" " + bold + L">abc</font>");

  LOGFONTW styled = configured;
  // Derived from the configured height, so it is sure to differ whatever that height is. The
  // underline below is flipped for the same reason.
  styled.lfHeight = configured.lfHeight + 5;
  styled.lfWeight = 700;
  // Italic and strike are switched on so that their absence from the expected text means
  // something.
  styled.lfItalic = 1;
  styled.lfStrikeOut = 1;
  styled.lfUnderline = configured.lfUnderline == 0 ? 1 : 0;
  SetFontFaceName(styled, L"X");
  std::unique_ptr<RichTextFontElement> styledRun(StyledRun(L"t", styled, 0xFF, 2));
  // Height and underline are formatted from the font itself, since their values depend on the
  // configuration.
  EXPECT_EQ(Plain(*styledRun), L"<font color=\"0Xff\" color=\"0Xff\" align=\"right\" size=\"" +
                                   std::to_wstring(styled.lfHeight) + L"\" underline=\"" +
                                   std::to_wstring(styled.lfUnderline) + L"\" bold=\"1\" face=\"X\">t</font>");

  std::unique_ptr<RichTextLinkElement> link(NamedLink(3, L"t", L"n"));
  EXPECT_EQ(Plain(*link),
            L"<a color=\"0Xcc6a24\" hc=\"0Xcc6a00\" " + bold + L" id=\"3\" tip=\"t\" name=\"n\" >l</a>");
  std::unique_ptr<RichTextLinkElement> bare(NamedLink(-1, nullptr, nullptr));
  // With no id, tip or name set, the link writes its two colours and bold only.
  EXPECT_EQ(Plain(*bare), L"<a color=\"0Xcc6a24\" hc=\"0Xcc6a00\" " + bold + L">l</a>");
}

TEST_F(RichTextMarkupWriterTest, ImagesAndLineBreaksWriteTheirSettings) {
  std::unique_ptr<RichTextElement> lineBreak(Break());
  EXPECT_EQ(Plain(*lineBreak), L"<br>");
  std::unique_ptr<RichTextElement> bare(Image(L"x"));
  // No width, height or alignment was given, so none is written; the source is the one attribute
  // left.
  EXPECT_EQ(Plain(*bare), L"<img src=\"x\" ></img>");

  CPropertySet set;
  set.SetInt(kRichTextImageIdId, 4);
  set.SetString(kRichTextImageNameId, L"n");
  set.SetInt(kRichTextImageWidthId, 5);
  set.SetInt(kRichTextImageHeightId, 6);
  set.SetString(kRichTextImageTipId, L"t");
  set.SetInt(kRichTextHorzAlignId, 2);
  set.SetInt(kRichTextVertAlignId, 1);
  std::unique_ptr<RichTextElement> full(Image(L"p.png", set));
  // Alignment numbers turn into words: horizontal 2 becomes right and vertical 1 becomes mid. The
  // next image covers the other pair, with 1 as center and 2 as top.
  EXPECT_EQ(Plain(*full),
            L"<img src=\"p.png\" id=\"4\" name=\"n\" width=\"5\" height=\"6\" tip=\"t\" align=\"right\" val=\"mid\" ></img>");
  CPropertySet top;
  top.SetInt(kRichTextHorzAlignId, 1);
  top.SetInt(kRichTextVertAlignId, 2);
  std::unique_ptr<RichTextElement> topImage(Image(L"", top));
  // The source attribute is written even when it is empty, unlike the optional settings.
  EXPECT_EQ(Plain(*topImage), L"<img src=\"\" align=\"center\" val=\"top\" ></img>");

  // A quotation mark in a setting is written as stored.
  CPropertySet quoted;
  quoted.SetString(kRichTextImageTipId, L"a\"b");
  std::unique_ptr<RichTextElement> quotedImage(Image(L"q", quoted));
  EXPECT_EQ(Plain(*quotedImage), L"<img src=\"q\" tip=\"a\"b\" ></img>");
}

TEST_F(RichTextMarkupWriterTest, AlphaAndTextEffectAreWrittenAsTheReaderTakesThem) {
  // Each run below uses this font as both its own and the default, so alpha and effect are the
  // only attributes that can appear.
  const LOGFONTW base = GetConfiguredDefaultFont();
  TextDrawRecord border{};
  border.borderOn = 1;
  border.borderColor1 = 0xFF;
  border.borderColor2 = 0xFF;
  border.borderWidth = 1;
  // Starts from the border and changes its second colour and width, then adds a projection. Effect
  // colours are written as hex without prefix or leading zeros, so 0xA0B0C becomes a0b0c, and the
  // offset of -1 keeps its sign.
  TextDrawRecord both = border;
  both.borderColor2 = 0xA0B0C;
  both.borderWidth = 3;
  both.projectionOn = 1;
  both.projectionColor = 0x102030;
  both.projectionOffsetX = 2;
  both.projectionOffsetY = -1;
  // A switched-off effect's values draw nothing and do not count.
  TextDrawRecord offButStale{};
  offButStale.borderColor1 = 0x55;
  offButStale.borderWidth = 1;
  // A null default effect stands for a control without one. When the control has a border and the
  // run has none, the writer must say so with a lone semicolon, because a missing attribute means
  // that the control's effect applies.
  struct Case {
    const char* what;
    int alpha;
    TextDrawRecord effect;
    const TextDrawRecord* defaultEffect;
    const wchar_t* markup;
  } cases[] = {
      {"opaque, no effect", 255, {}, nullptr, L"<font >x</font>"},
      {"alpha", 100, {}, nullptr, L"<font alpha=\"100\" >x</font>"},
      {"transparent", 0, {}, nullptr, L"<font alpha=\"0\" >x</font>"},
      {"border", 255, border, nullptr, L"<font ef=\"Border:ff,ff,1;\" >x</font>"},
      {"border and projection", 40, both, nullptr,
       L"<font alpha=\"40\" ef=\"Border:ff,a0b0c,3;Projection:102030,2,-1;\" >x</font>"},
      {"the control's own effect", 255, border, &border, L"<font >x</font>"},
      {"none against the control's", 255, {}, &border, L"<font ef=\";\" >x</font>"},
      {"off with stale values", 255, offButStale, nullptr, L"<font >x</font>"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<RichTextFontElement> run(StyledRun(L"x", base, 0, 0));
    // The table holds int values from 0 to 255, so the cast to a byte loses nothing.
    run->SetAlpha(static_cast<BYTE>(c.alpha));
    run->SetTextEffect(c.effect);
    RichTextMarkupDefaults defaults;
    defaults.font = &base;
    defaults.effect = c.defaultEffect;
    EXPECT_EQ(WithDefaults(*run, defaults), c.markup) << c.what;
    // What is written reads back as the same effect.
    TextDrawRecord read = c.defaultEffect != nullptr ? *c.defaultEffect : TextDrawRecord{};
    MarkupParser parser;
    ASSERT_EQ(parser.Parse(c.markup), 1);
    // An empty result counts as a missing attribute and keeps the default effect. The lone
    // semicolon is not empty, so it enters the branch and replaces the default.
    if (const std::wstring ef = parser.GetRunToken(0)->GetAttribute(L"ef"); !ef.empty()) {
      // The record is cleared first, or the control's border would survive a semicolon that names
      // no effect and the borderOn check would fail.
      read = TextDrawRecord{};
      TextEffectText().Parse(ef.c_str(), read);
    }
    EXPECT_EQ(read.borderOn, c.effect.borderOn) << c.what;
    EXPECT_EQ(read.projectionOn, c.effect.projectionOn) << c.what;
    // Values are compared only for an effect that is on. The stale row keeps a width of 1 in its
    // record, but that width is never written and so cannot come back.
    if (c.effect.borderOn != 0) {
      EXPECT_EQ(read.borderColor2, c.effect.borderColor2) << c.what;
      EXPECT_EQ(read.borderWidth, c.effect.borderWidth) << c.what;
    }
    if (c.effect.projectionOn != 0) {
      EXPECT_EQ(read.projectionColor, c.effect.projectionColor) << c.what;
      EXPECT_EQ(read.projectionOffsetY, c.effect.projectionOffsetY) << c.what;
    }
  }

  // The plain forms and images write them too.
  const std::wstring bold = base.lfWeight == 700 ? L"bold=\"1\" " : L"bold=\"0\" ";
  std::unique_ptr<RichTextFontElement> run(StyledRun(L"x", base, 0, 0));
  run->SetAlpha(7);
  run->SetTextEffect(border);
  EXPECT_EQ(Plain(*run), L"<font color=\"0X0\" alpha=\"7\" ef=\"Border:ff,ff,1;\" color=\"0X0\" " + bold + L">x</font>");
  std::unique_ptr<RichTextLinkElement> link(NamedLink(3, nullptr, nullptr));
  link->SetAlpha(8);
  // Only the alpha has been set on the link so far; the effect follows below, so this text shows
  // alpha without ef.
  EXPECT_EQ(Plain(*link), L"<a color=\"0Xcc6a24\" hc=\"0Xcc6a00\" alpha=\"8\" " + bold + L" id=\"3\" >l</a>");
  RichTextMarkupDefaults defaults;
  defaults.font = &link->GetLogFont();
  defaults.linkColor = kRichTextLinkNormalColor;
  defaults.linkHoverColor = kRichTextLinkHoverColor;
  link->SetTextEffect(border);
  // Alpha and effect come before the id, and the effect is written because the defaults name none.
  EXPECT_EQ(WithDefaults(*link, defaults), L"<a alpha=\"8\" ef=\"Border:ff,ff,1;\" id=\"3\" >l</a>");
  std::unique_ptr<RichTextElement> image(Image(L"x"));
  image->SetAlpha(9);
  EXPECT_EQ(Plain(*image), L"<img src=\"x\" alpha=\"9\" ></img>");
}

TEST_F(RichTextMarkupWriterTest, TheTokenizerReadsTheDocumentBack) {
  RichTextDocument document;
  const LOGFONTW base = GetConfiguredDefaultFont();
  // Only the height differs from the default font, so size is the one font attribute the fourth
  // run has to carry.
  LOGFONTW big = base;
  big.lfHeight = 30;
  CPropertySet imageSet;
  // One element of each kind plus a second run in another font, in an order that gives each a
  // known index after parsing.
  document.AppendElements({StyledRun(L"a<b", base, 0xFF, 0), NamedLink(3, L"t", L"n"), Break(),
                           StyledRun(L"c", big, 0, 0), Image(L"x.png", imageSet)});
  RichTextMarkupDefaults defaults;
  defaults.font = &base;
  defaults.linkColor = kRichTextLinkNormalColor;
  defaults.linkHoverColor = kRichTextLinkHoverColor;
  // With a null buffer and room for 0 characters, the call only reports the length needed.
  const int length = document.GetAllText(&defaults, nullptr, 0);
  // Sized to exactly the reported length. The string keeps its own terminator behind these
  // characters, so c_str() is terminated for the parser in any case.
  std::wstring markup(static_cast<std::size_t>(length), L'\0');
  // Both calls need the same defaults, otherwise the measured and the written length could differ.
  ASSERT_EQ(document.GetAllText(&defaults, markup.data(), length), length);

  MarkupParser parser;
  ASSERT_EQ(parser.Parse(markup.c_str()), 1);
  // Five elements must give five runs; were neighbours joined or dropped, the indexes below would
  // point at the wrong token.
  ASSERT_EQ(parser.GetRunCount(), 5);
  // The bracket was written in escaped form and has to come back as the plain character.
  EXPECT_STREQ(parser.GetRunText(0), L"a<b");
  EXPECT_EQ(parser.GetRunToken(0)->GetAttribute(L"color"), L"0Xff");
  EXPECT_STREQ(parser.GetRunText(1), L"l");
  // The token kinds seen here are 1 for the link, 4 for the line break and 2 for the image.
  EXPECT_EQ(parser.GetRunToken(1)->GetKind(), 1);
  EXPECT_EQ(parser.GetRunToken(1)->GetAttribute(L"id"), L"3");
  EXPECT_EQ(parser.GetRunToken(1)->GetAttribute(L"tip"), L"t");
  EXPECT_EQ(parser.GetRunToken(1)->GetAttribute(L"name"), L"n");
  EXPECT_EQ(parser.GetRunToken(2)->GetKind(), 4);
  EXPECT_EQ(parser.GetRunToken(3)->GetAttribute(L"size"), L"30");
  EXPECT_EQ(parser.GetRunToken(4)->GetKind(), 2);
  EXPECT_EQ(parser.GetRunToken(4)->GetAttribute(L"src"), L"x.png");
}

}  // namespace
}  // namespace OrvicTest
