// The first-generation rich text element: runs from the tokenizer's tokens, their attributes,
// measuring, lines and their vertical alignment, clearing, drawing and paint records; with a
// font engine whose fonts grow with their height (height 20: 10 px, 20 px for wide characters,
// line height 25), recording text drawers and an image loader whose images take their size from
// their path ("30x12.png").
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/properties/MarkupToken.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IImageLoader.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IRichText.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/DefaultFont.h"
#include "runtime/services/KindObjectPool.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementFixture.h"
#include "support/FixedAdvanceFont.h"
#include "support/RecordingPixelElement.h"
#include "support/VirtualSlot.h"
#include "text/markup/MarkupParser.h"
#include "text/richtext/CRichText.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Fonts whose size follows the height: |height| / 2 px for narrow characters, |height| for wide
// ones, line height |height| + 5. Records each request's font and 3D flag.
class RichTextScaledEngine final : public TStandInComponent<IFontEngine> {
 public:
  using TStandInComponent<IFontEngine>::TStandInComponent;
  // Only the magnitude of lfHeight counts, so -20 gives 10 px narrow, 20 px wide and a line height
  // of 25, and -10 gives 5, 10 and 15. A null record returns null before anything is recorded. The
  // returned font still belongs to this engine, so the element must not use it once the engine is
  // gone.
  IFontObject* CreateFontObject(const TextDrawRecord* record, int use3D) override {
    if (record == nullptr) return nullptr;
    fonts.push_back(record->font);
    modes.push_back(use3D);
    const int height = std::abs(static_cast<int>(record->font.lfHeight));
    m_made.push_back(std::make_unique<FixedAdvanceFont>(height / 2, height, height + 5));
    return m_made.back().get();
  }
  int ForwardText(const wchar_t*) override { return 0; }

  // fonts and modes are filled together, so the same index in both describes one request, in the
  // order the requests came.
  std::vector<LOGFONTW> fonts;
  std::vector<int> modes;

 private:
  // Each font sits behind its own unique_ptr, so pointers handed out earlier stay valid when the
  // vector grows.
  std::vector<std::unique_ptr<FixedAdvanceFont>> m_made;
};

// A picture whose draw size the test chooses.
class RichTextSizedImage final : public RecordingPixelElement {
 public:
  RichTextSizedImage(int width, int height) : m_width(width), m_height(height) {}
  void GetDrawSize(int out[2]) override {
    out[0] = m_width;
    out[1] = m_height;
  }

 private:
  int m_width;
  int m_height;
};

// "WxH.png" loads a picture of that size; any other path fails. Keeps every picture it made
// (and the empty ones the test's factory makes) and records what it was given back.
class RichTextImageLoader final : public TStandInComponent<IImageLoader> {
 public:
  using TStandInComponent<IImageLoader>::TStandInComponent;
  // The path is recorded before it is parsed, so failed loads show up in paths too, with a null
  // path kept as an empty string. swscanf has to convert both numbers: "30x12.png" gives 30 and
  // 12, while "missing.png" converts none and returns null. The count covers the two numbers
  // alone, so the ".png" ending is not checked.
  IAnimatedElement* LoadImage(const wchar_t* path) override {
    paths.emplace_back(path != nullptr ? path : L"");
    int width = 0;
    int height = 0;
    if (path == nullptr || std::swscanf(path, L"%dx%d.png", &width, &height) != 2) return nullptr;
    return Make(width, height);
  }
  // Giving a picture back only records the pointer. The picture itself lives on in made, so a test
  // can still compare or inspect it after the element has let go of it.
  void ReleaseImage(IAnimatedElement* element) override { released.push_back(element); }
  void Set3DMode(BOOL) override {}
  IAnimatedElement* CreateImageElement() override { return Make(0, 0); }

  // The caller gets a borrowed pointer; made owns the picture for the loader's whole life, and
  // growth of the vector does not move it.
  RichTextSizedImage* Make(int width, int height) {
    made.push_back(std::make_unique<RichTextSizedImage>(width, height));
    return made.back().get();
  }

  std::vector<std::wstring> paths;
  std::vector<IAnimatedElement*> released;
  std::vector<std::unique_ptr<RichTextSizedImage>> made;
};

class CRichTextTest : public TextElementTest {
 protected:
  void SetUp() override {
    TextElementTest::SetUp();
    // The route is installed before the element is created, so whatever the element asks for from
    // then on is already covered. It reads m_gone at each call, which lets a test withdraw a
    // service halfway through. The font engine ids are answered before m_gone is looked at, so
    // this route keeps serving them even if they are listed there. An image file element is a new
    // 0x0 picture per request, whereas the engine and the loader are shared objects.
    m_ownRoute = [this](std::uint32_t id) -> IComponent* {
      if (id == kFontEngine0Id || id == kFontEngine2Id) return m_scaled.AsComponent();
      if (m_gone.count(id) != 0) return nullptr;
      if (id == kImageLoaderId) return m_loader.AsComponent();
      if (id == kImageFileElementId) return m_loader.Make(0, 0);
      return nullptr;
    };
    // The tests read run lists and measures through the concrete class, so the interface pointer
    // is cast down, and set-up stops if the factory delivered another type.
    m_element = dynamic_cast<CRichText*>(New<IRichTextComponent>(kRichTextElementId));
    ASSERT_NE(m_element, nullptr);
    m_element->SetOwner(&m_scene, nullptr);
    LOGFONTW font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    SetFontFaceName(font, L"TestFixed");
    m_element->SetDefaultFont(&font);
  }

  // Hands every run of the markup to the element; the parser lives as long as the fixture, as
  // the tokens must while the element reads them.
  void Show(const wchar_t* markup, bool end = true) {
    // The parser is held by pointer so that the tokens already handed to the element stay put when
    // a later Show makes the vector grow.
    auto& parser = m_parsers.emplace_back(std::make_unique<MarkupParser>());
    // A failed assertion here leaves Show alone; the calling test carries on with whatever runs
    // the element already has.
    ASSERT_EQ(parser->Parse(markup), 1);
    for (int i = 0; i < parser->GetRunCount(); ++i) {
      m_element->AppendRun(parser->GetRunToken(static_cast<std::uint32_t>(i)),
                           parser->GetRunText(static_cast<std::uint32_t>(i)));
    }
    // With end false the last line stays open: its x and height can still be read, and a further
    // Show continues on the same line.
    if (end) m_element->EndContent();
  }
  // at() throws on a bad index, so a missing run fails the test instead of reading past the list.
  // The reference must not be used after Clear, which empties the list.
  const CRichText::TextRun& TextRun(std::size_t index) { return m_element->GetTextRuns().at(index); }
  const CRichText::ImageRun& ImageRun(std::size_t index) { return m_element->GetImageRuns().at(index); }
  // A run without a text object or without text reads as "?", so a comparison fails visibly rather
  // than through a null pointer.
  static std::wstring TextOf(const CRichText::TextRun& run) {
    return run.text != nullptr && run.text->GetText() != nullptr ? run.text->GetText() : L"?";
  }
  // The unchecked cast holds because the loader and the factory route of this fixture both make
  // their pictures with RichTextImageLoader::Make.
  static RichTextSizedImage* Picture(const CRichText::ImageRun& run) { return static_cast<RichTextSizedImage*>(run.image); }
  // The factory answers null for the id from now on.
  void MakeUnavailable(std::uint32_t id) {
    m_gone.insert(id);
    m_standIns.SetUnavailable(id, true);
  }
  // Counts the objects the shared pool holds. The pool may already contain some, so tests take a
  // count first and compare differences. If the pool is not a KindObjectPool the result is 0, and
  // a test that expects growth then fails.
  static std::size_t PooledModels() {
    TOrvicPtr<IKindObjectPool> pool;
    auto* kept = dynamic_cast<KindObjectPool*>(pool.Get());
    return kept != nullptr ? kept->GetObjectCount() : 0;
  }

  RichTextScaledEngine m_scaled{kFontEngine0Id};
  RichTextImageLoader m_loader{kImageLoaderId};
  std::set<std::uint32_t> m_gone;
  BoundsCountingScene m_scene;
  std::vector<std::unique_ptr<MarkupParser>> m_parsers;
  CRichText* m_element = nullptr;
};

// Pins the position of these functions in the virtual table. Adding, removing or reordering a
// virtual function in the interface or its bases shifts the numbers, and code built against the
// old layout would then call the wrong function.
TEST(CRichTextSlots, TheEightOperationsFollowTheElementOperations) {
  EXPECT_EQ(VirtualSlot(&IRichText::SetUserData), 25u);
  EXPECT_EQ(VirtualSlot(&IRichText::AppendRun), 26u);
  EXPECT_EQ(VirtualSlot(&IRichText::EndContent), 27u);
  EXPECT_EQ(VirtualSlot(&IRichText::Clear), 28u);
  EXPECT_EQ(VirtualSlot(&IRichText::SetDefaultFont), 29u);
  EXPECT_EQ(VirtualSlot(&IRichText::SetDefaultColor), 30u);
  EXPECT_EQ(VirtualSlot(&IRichText::SetDefaultVAlign), 31u);
  EXPECT_EQ(VirtualSlot(&IRichText::SetLineSpacing), 32u);
  EXPECT_EQ(VirtualSlot(&IRichText::SetDefaultLineHeight), 33u);
}

TEST_F(CRichTextTest, FontRunsAndLinksBecomeTextRunsImagesImageRunsAndBreaksEndLines) {
  Show(L"a<font color=\"5\">b</font><a href=\"u\" c=\"7\">link</a><img src=\"10x10.png\"><br>"
       L"x<u>y</u>z<xmp><b></xmp>");
  ASSERT_EQ(m_element->GetTextRuns().size(), 5u);
  EXPECT_EQ(TextOf(TextRun(0)), L"a");
  EXPECT_EQ(TextOf(TextRun(1)), L"b");
  EXPECT_EQ(TextRun(1).color, 5u);
  EXPECT_EQ(TextOf(TextRun(2)), L"link");
  EXPECT_EQ(TextRun(2).color, 7u) << "a link's attributes are read as a font run's";
  // Unknown tags and literal sections are text.
  EXPECT_EQ(TextOf(TextRun(3)), L"x<u>y</u>z");
  EXPECT_EQ(TextOf(TextRun(4)), L"<b>");
  ASSERT_EQ(m_element->GetImageRuns().size(), 1u);
  // The image follows "a" (10), "b" (10) and "link" (4 * 10), so it starts at x 60.
  EXPECT_EQ(ImageRun(0).x, 10 + 10 + 40);
  EXPECT_EQ(m_loader.paths, std::vector<std::wstring>{L"10x10.png"});
  // The break started the second line at x 0, one line height down.
  EXPECT_EQ(TextRun(3).x, 0);
  EXPECT_EQ(TextRun(3).y, 25);
  // The width is that of the widest line. The first ends at 60 + 10 = 70; the second has ten
  // characters plus the three of "<b>", which makes 130.
  EXPECT_EQ(m_element->GetWidth(), 130);
  EXPECT_EQ(m_element->GetHeight(), 50);
}

// A run is dropped when its token is null, its kind is not one that opens content, or its text is
// null. A dropped run must leave the position and the line height untouched.
TEST_F(CRichTextTest, OtherKindsNullTokensAndNullTextsAreIgnored) {
  MarkupToken font;
  font.SetKind(kMarkupFont);
  for (int kind : {int{kMarkupUnclassified}, int{kMarkupLiteral}, int{kMarkupFontEnd}, int{kMarkupLinkEnd}, int{kMarkupImageEnd}, 42}) {
    MarkupToken other;
    other.SetKind(kind);
    m_element->AppendRun(&other, L"text");
  }
  m_element->AppendRun(nullptr, L"text");
  m_element->AppendRun(&font, nullptr);
  EXPECT_TRUE(m_element->GetTextRuns().empty());
  EXPECT_TRUE(m_element->GetImageRuns().empty());
  EXPECT_EQ(m_element->GetCurrentX(), 0);
  // 12 is the line height a fresh element starts with, so nothing above has grown the line.
  EXPECT_EQ(m_element->GetLineHeight(), 12);
  m_element->AppendRun(&font, L"");
  EXPECT_EQ(m_element->GetTextRuns().size(), 1u) << "an empty text is a run";
}

// Only a lowercase "0x" at the very start switches to hexadecimal. Otherwise decimal digits are
// read up to the first other character: "120x5" gives 120, "1F" gives 1, and "0X1F" gives 0
// because reading stops at the X. Leading blanks are skipped, and "-1" wraps to 0xFFFFFFFF. The
// fallback applies when no digit can be read, as in "0xZZ", "0x", "red" or an empty string.
TEST_F(CRichTextTest, ColourValuesAreHexadecimalOnlyAfterALeadingPrefix) {
  const COLORREF fallback = 0x123456;
  struct Case {
    const wchar_t* value;
    COLORREF color;
  } cases[] = {
      {L"0x1F", 0x1F}, {L"255", 255},         {L"12", 12},         {L"12 0x5", 12},     {L"120x5", 120},
      {L"0xff00", 0xFF00}, {L"0xZZ", fallback}, {L"0x", fallback}, {L"0X1F", 0},        {L"red", fallback},
      {L"", fallback}, {L" 42", 42},          {L"-1", 0xFFFFFFFFu}, {L"1F", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CRichText::ParseRunColor(c.value, fallback), c.color) << c.value;

  m_element->SetDefaultColor(fallback);
  Show(L"<f c=\"0x1F\">a</f><f color=\"0xq\">b</f><f color=\"\">c</f>d");
  ASSERT_EQ(m_element->GetTextRuns().size(), 4u);
  EXPECT_EQ(TextRun(0).color, 0x1Fu);
  EXPECT_EQ(TextRun(1).color, fallback);
  EXPECT_EQ(TextRun(2).color, fallback) << "an empty attribute counts as absent";
  EXPECT_EQ(TextRun(3).color, fallback);
}

// The default font here is bold and underlined, so the first run shows that a "0" really switches
// both off instead of being taken for a missing attribute.
TEST_F(CRichTextTest, FontAttributesByLongOrShortNameOverTheDefaultFont) {
  LOGFONTW base{};
  base.lfHeight = -20;
  base.lfWeight = 700;
  base.lfUnderline = 1;
  SetFontFaceName(base, L"TestFixed");
  m_element->SetDefaultFont(&base);
  // LOGFONTW has room for 32 characters including the terminator, so a name of 40 has to be cut.
  const std::wstring longFace(40, L'F');
  Show((L"<font size=\"-30\" underline=\"0\" italic=\"1\" bold=\"0\" strike=\"1\" face=\"Mono\">a</font>"
        L"<f sz=\"-10\" u=\"2\" it=\"3\" bl=\"5\" st=\"4\" fa=\"" + longFace + L"\">b</f>"
        L"<f size=\"-30\" sz=\"-40\"><f u=\"1\">c</f></f>"
        L"<f size=\"\" face=\"\" bold=\"\">d</f>").c_str());
  ASSERT_EQ(m_element->GetTextRuns().size(), 4u);
  const LOGFONTW& a = TextRun(0).font;
  EXPECT_EQ(a.lfHeight, -30);
  EXPECT_EQ(a.lfUnderline, 0);
  EXPECT_EQ(a.lfItalic, 1);
  // bold is a switch and not a weight: "0" becomes 400, and the "5" of the next run becomes 700.
  // Underline, italic and strike keep the number as written.
  EXPECT_EQ(a.lfWeight, 400);
  EXPECT_EQ(a.lfStrikeOut, 1);
  EXPECT_EQ(FaceOf(a), u"Mono");
  const LOGFONTW& b = TextRun(1).font;
  EXPECT_EQ(b.lfHeight, -10);
  EXPECT_EQ(b.lfUnderline, 2);
  EXPECT_EQ(b.lfItalic, 3);
  EXPECT_EQ(b.lfWeight, 700);
  EXPECT_EQ(b.lfStrikeOut, 4);
  EXPECT_EQ(FaceOf(b), std::u16string(31, u'F')) << "a longer face is cut to 31 characters";
  // The alias wins over the long name, and inner tags inherit from outer ones.
  const LOGFONTW& c = TextRun(2).font;
  EXPECT_EQ(c.lfHeight, -40);
  EXPECT_EQ(c.lfUnderline, 1);
  // Empty attributes keep the default font.
  EXPECT_EQ(std::memcmp(&TextRun(3).font, &base, sizeof(LOGFONTW)), 0);
  // Each run's font went to the engine as its record's font.
  ASSERT_EQ(m_scaled.fonts.size(), 4u);
  EXPECT_EQ(std::memcmp(&m_scaled.fonts[1], &b, sizeof(LOGFONTW)), 0);
}

TEST_F(CRichTextTest, RunsAreMeasuredWithTheElementsThreeDFlagAndGrowTheLine) {
  // The flag is set before any run is added, because it goes to the engine with the font request
  // made for each run.
  m_element->Set3DMode(1);
  Show(L"ab", false);
  Show(L"中", false);
  // "ab" takes 2 * 10 px and the wide character 20, which also shows that the second Show went on
  // where the first had stopped.
  EXPECT_EQ(m_element->GetCurrentX(), 40);
  EXPECT_EQ(m_element->GetLineHeight(), 25);
  EXPECT_EQ(m_element->GetWidth(), 40);
  EXPECT_EQ(TextRun(1).x, 20);
  EXPECT_EQ(m_scaled.modes, (std::vector<int>{1, 1}));
  // The line height only grows: a smaller run keeps it.
  Show(L"<f size=\"-10\">c</f>", false);
  // At height 10 the character is 5 px wide, so x goes from 40 to 45, while its line height of 15
  // stays below the 25 already reached.
  EXPECT_EQ(m_element->GetCurrentX(), 45);
  EXPECT_EQ(m_element->GetLineHeight(), 25);
}

TEST_F(CRichTextTest, WithoutImagesALinesRunsStandOnItsBottom) {
  Show(L"<f size=\"-20\">big</f><f size=\"-10\">small</f>");
  EXPECT_EQ(TextRun(0).y, 0);
  // The line is 25 high and the small run 15, so it starts at 25 - 15 = 10.
  EXPECT_EQ(TextRun(1).y, 10) << "moved down by the difference of the heights";
  EXPECT_EQ(m_element->GetHeight(), 25);
}

TEST_F(CRichTextTest, TheLastImageOfTheWholeContentAlignsEveryLine) {
  // Line 1 is placed while its own image is the last one; line 2 has no image but follows it.
  Show(L"<img src=\"10x40.png\" valign=\"top\"><f size=\"-10\">a</f><br><f size=\"-20\">b</f><f size=\"-10\">c</f>");
  EXPECT_EQ(ImageRun(0).y, 0);
  EXPECT_EQ(TextRun(0).y, 0);
  EXPECT_EQ(TextRun(1).y, 40);
  // Bottom alignment would have put this run at 40 + (25 - 15) = 50.
  EXPECT_EQ(TextRun(2).y, 40) << "top-aligned like the first line";
  // The first line is as high as its image, 40, and the second as high as its larger text, 25.
  EXPECT_EQ(m_element->GetHeight(), 65);
}

// Names are matched case-sensitively, and an unknown one such as "Top" or "center" falls back to
// the default, which is bottom here. In a 25 px line a 12 px image then starts at 25 - 12 = 13.
// The text is as high as the line, so its top is 0 under any alignment.
TEST_F(CRichTextTest, ValignNamesAreExactAndMidRoundsDown) {
  struct Case {
    const wchar_t* markup;
    int align;
    int imageTop;
    int textTop;
  } cases[] = {
      {L"<img s=\"10x12.png\" val=\"mid\">t", IRichText::kAlignMid, 6, 0},      // (25 - 12) / 2 = 6.5
      {L"<img src=\"10x12.png\" valign=\"Top\">t", IRichText::kAlignBottom, 13, 0},
      {L"<img src=\"10x12.png\" valign=\"center\">t", IRichText::kAlignBottom, 13, 0},
      {L"<img src=\"10x12.png\" valign=\"bottom\">t", IRichText::kAlignBottom, 13, 0},
      {L"<img src=\"10x12.png\" valign=\"top\">t", IRichText::kAlignTop, 0, 0},
  };
  for (const Case& c : cases) {
    // Without clearing, the runs of the previous case would remain and index 0 would still refer
    // to them.
    m_element->Clear();
    Show(c.markup);
    ASSERT_EQ(m_element->GetImageRuns().size(), 1u) << c.markup;
    EXPECT_EQ(ImageRun(0).align, c.align) << c.markup;
    EXPECT_EQ(ImageRun(0).y, c.imageTop) << c.markup;
    EXPECT_EQ(TextRun(0).y, c.textTop) << c.markup;
  }
  // An image without a valid valign takes the default alignment, which also aligns lines
  // without images.
  m_element->Clear();
  m_element->SetDefaultVAlign(IRichText::kAlignTop);
  Show(L"<img src=\"10x12.png\" valign=\"x\"><br><f size=\"-20\">b</f><f size=\"-10\">c</f>");
  EXPECT_EQ(ImageRun(0).align, IRichText::kAlignTop);
  EXPECT_EQ(TextRun(1).y, TextRun(0).y);
  m_element->Clear();
  m_element->SetDefaultVAlign(IRichText::kAlignMid);
  Show(L"<f size=\"-20\">b</f><f size=\"-10\">c</f>");
  // Mid places the 15 px run at (25 - 15) / 2 = 5.
  EXPECT_EQ(TextRun(1).y, 5);
}

// Height is added when a line is finished, together with the spacing below it. The open line is
// not counted until EndContent, which also takes off the spacing that would otherwise trail the
// last line.
TEST_F(CRichTextTest, EndContentTakesTheLastSpacingOffAndNewLinesStartAtTheDefaultHeight) {
  m_element->SetLineSpacing(3);
  Show(L"a<br><br><f size=\"-30\">b</f>", false);
  EXPECT_EQ(m_element->GetHeight(), 25 + 3 + 12 + 3) << "an empty line keeps the default height";
  m_element->SetDefaultLineHeight(50);
  // The open line has already grown to 30 + 5 = 35 for its text; the new default takes effect with
  // the next line started.
  EXPECT_EQ(m_element->GetLineHeight(), 35) << "the current line keeps its height";
  const int reports = m_scene.reports;
  m_element->EndContent();
  EXPECT_EQ(m_element->GetHeight(), 25 + 3 + 12 + 3 + 35);
  EXPECT_EQ(m_element->GetLineHeight(), 50);
  EXPECT_EQ(m_scene.reports, reports + 1);
  // The third line starts below the two finished ones, at 28 + 15 = 43.
  EXPECT_EQ(TextRun(1).y, 43);
}

TEST_F(CRichTextTest, ClearGivesEveryTextObjectAndImageBackAndStartsOver) {
  const std::size_t models = PooledModels();
  Show(L"ab<img src=\"20x30.png\"><br>c<img>");
  EXPECT_EQ(PooledModels(), models + 2);
  ASSERT_EQ(m_element->GetImageRuns().size(), 2u) << "an image without a source is an empty image";
  // The pointers are copied first because Clear drops the runs that hold them; comparing the lists
  // afterwards also checks that the pictures go back in content order.
  const std::vector<IAnimatedElement*> images{ImageRun(0).image, ImageRun(1).image};
  m_element->SetDefaultLineHeight(16);
  const int reports = m_scene.reports;
  m_element->Clear();
  EXPECT_EQ(PooledModels(), models);
  EXPECT_EQ(m_loader.released, images);
  EXPECT_TRUE(m_element->GetTextRuns().empty());
  EXPECT_TRUE(m_element->GetImageRuns().empty());
  EXPECT_EQ(m_element->GetWidth(), 0);
  EXPECT_EQ(m_element->GetHeight(), 0);
  EXPECT_EQ(m_element->GetCurrentX(), 0);
  // Unlike a change of the default in mid-line, Clear starts a new line, so the 16 applies at
  // once.
  EXPECT_EQ(m_element->GetLineHeight(), 16);
  EXPECT_EQ(m_scene.reports, reports + 1);
  // The next content starts on a fresh line.
  Show(L"d");
  EXPECT_EQ(TextRun(0).x, 0);
  EXPECT_EQ(TextRun(0).y, 0);
  EXPECT_EQ(m_element->GetHeight(), 25);
}

// This element is made and released by the test itself, so the pool and the loader can be checked
// after its end. The local parser outlives it, as the tokens have to.
TEST_F(CRichTextTest, TheFinalReleaseGivesTheContentBack) {
  auto* element = Make<IRichTextComponent>(kRichTextElementId);
  ASSERT_NE(element, nullptr);
  const std::size_t models = PooledModels();
  MarkupParser parser;
  parser.Parse(L"a<img src=\"5x5.png\">");
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(parser.GetRunCount()); ++i) {
    element->AppendRun(parser.GetRunToken(i), parser.GetRunText(i));
  }
  EXPECT_EQ(PooledModels(), models + 1);
  element->Release(0);
  EXPECT_EQ(PooledModels(), models);
  ASSERT_EQ(m_loader.released.size(), 1u);
  // The released picture is the last one the loader made, the 5x5 one.
  EXPECT_EQ(m_loader.released[0], m_loader.made.back().get());
}

// A picture that fails to load and one without a source both end without a run here, and neither
// takes up width. The 4x4 picture therefore follows "a" directly at x 10, although a failed image
// stands on each side of that text.
TEST_F(CRichTextTest, ImagesThatCannotBeMadeAddNoRun) {
  MakeUnavailable(kImageFileElementId);
  Show(L"<img src=\"missing.png\">a<img><img src=\"4x4.png\">", false);
  ASSERT_EQ(m_element->GetImageRuns().size(), 1u);
  EXPECT_EQ(ImageRun(0).x, 10);
  MakeUnavailable(kImageLoaderId);
  Show(L"<img src=\"4x4.png\">", false);
  EXPECT_EQ(m_element->GetImageRuns().size(), 1u);
  // 10 + 4 from the first markup; the image refused for want of a loader has not moved x.
  EXPECT_EQ(m_element->GetCurrentX(), 14);
}

// Runs are placed by adding the draw position to their own. At (100, 200) "ab" covers x 100 to
// 120, "c" starts at 120 and the picture at 125, while the second line begins at y 225.
TEST_F(CRichTextTest, DrawingHandsEachRunMeetingTheClipItsRecord) {
  m_element->SetDefaultColor(0x0000FF);
  Show(L"ab<f color=\"0x00FF00\" size=\"-10\">c</f><img src=\"10x10.png\"><br>far");
  // The alpha is set after the runs were added and must still reach both the text records and the
  // picture.
  m_element->SetAlpha(128);
  const RECT noClip{0, 0, 0, 0};
  EXPECT_EQ(m_element->Draw(nullptr, 0, 0, &noClip), 0);
  EXPECT_TRUE(DrawCalls().empty());

  // The clip takes the first line only, and only part of "ab".
  const RECT clip{105, 200, 200, 225};
  EXPECT_EQ(m_element->Draw(&m_canvas, 100, 200, &clip), 1);
  const auto calls = DrawCalls();
  // The clip ends at 225, where "far" begins; the bottom edge is exclusive, so merely touching it
  // does not count as meeting.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, L"ab");
  EXPECT_EQ(calls[0].record.x, 100);
  EXPECT_EQ(calls[0].record.y, 200);
  EXPECT_EQ(calls[0].record.clip.left, 105);
  // The record's clip is the overlap of the run's box with the given clip: 105 comes from the
  // clip, 120 from the end of "ab", well before the clip's 200.
  EXPECT_EQ(calls[0].record.clip.right, 120);
  EXPECT_EQ(calls[0].record.clip.bottom, 225);
  EXPECT_EQ(calls[0].record.textColor, 0x0000FFu);
  EXPECT_EQ(calls[0].record.alpha, 128);
  EXPECT_EQ(std::memcmp(&calls[0].record.font, &TextRun(0).font, sizeof(LOGFONTW)), 0);
  EXPECT_EQ(calls[1].text, L"c");
  EXPECT_EQ(calls[1].record.x, 120);
  // The 15 px high run stands on the bottom of the 25 px line: 200 + 10.
  EXPECT_EQ(calls[1].record.y, 210);
  EXPECT_EQ(calls[1].record.textColor, 0x00FF00u);
  EXPECT_EQ(calls[1].record.font.lfHeight, -10);
  EXPECT_EQ(calls[1].record.selectBgColor + calls[1].record.borderOn + calls[1].record.drawOption, 0u);
  RichTextSizedImage* image = Picture(ImageRun(0));
  EXPECT_EQ(image->element.draws, 1);
  EXPECT_EQ(image->element.lastDraw.x, 125);
  // The 10 px picture is bottom-aligned as well: 200 + 25 - 10.
  EXPECT_EQ(image->element.lastDraw.y, 215);
  EXPECT_EQ(image->element.drawClips[0].bottom, 225);
  EXPECT_EQ(image->element.alpha, 128);
}

TEST_F(CRichTextTest, PaintRecordsPairEachTextObjectWithACopyOfItsRecord) {
  Show(L"ab<img src=\"10x10.png\"><br>cd");
  PaintRecordList list;
  EXPECT_EQ(m_element->CollectPaintRecords(nullptr, 0, 0, RECT{0, 0, 100, 100}), 0);
  RichTextSizedImage* image = Picture(ImageRun(0));
  // The picture reports success but adds nothing to the list, so the pair counted below can only
  // come from the text.
  image->element.onCollect = [](Orvic::PaintRecordList*, int, int, RECT) { return 1; };
  EXPECT_EQ(m_element->CollectPaintRecords(&list, 3, 4, RECT{0, 0, 100, 29}), 1);
  ASSERT_EQ(list.GetPairCount(), 1) << "the second line lies below the clip";
  const PaintRecordPair& pair = list.GetPairs()[0];
  // The inner cast matters: converting to the ITextModelBase part first may change the address,
  // and a void pointer comparison does not make up for that.
  EXPECT_EQ(pair.drawer, static_cast<void*>(static_cast<ITextModelBase*>(TextRun(0).text)));
  const auto* record = static_cast<const TextDrawRecord*>(pair.record);
  EXPECT_EQ(record->x, 3);
  EXPECT_EQ(record->y, 4 + 0);
  EXPECT_EQ(record->clip.bottom, 29);
  EXPECT_EQ(record->alpha, 255);
  EXPECT_EQ(image->element.collects, 1);
  EXPECT_EQ(image->element.lastCollect.x, 23);
  // 15 is the offset of a 10 px picture on the bottom of a 25 px line.
  EXPECT_EQ(image->element.lastCollect.y, 4 + 15);
}

TEST_F(CRichTextTest, SizeQueriesHitTestingAndTheVisibleRectangle) {
  Show(L"abcd<br>e");
  EXPECT_EQ(m_element->GetWidth(), 40);
  EXPECT_EQ(m_element->GetHeight(), 50);
  // The point lies inside the 40 x 50 content, and the element still answers 0.
  EXPECT_EQ(m_element->HitTest(1, 1), 0);
  const RECT rect{10, 20, 100, 100};
  const int reports = m_scene.reports;
  m_element->SetRect(&rect);
  EXPECT_EQ(m_scene.reports, reports + 1);
  EXPECT_EQ(m_scene.last.left, 10);
  EXPECT_EQ(m_scene.last.top, 20);
  // Right and bottom are the content's width and height counted from 0, not from the rectangle's
  // corner at (10, 20).
  EXPECT_EQ(m_scene.last.right, 40);
  EXPECT_EQ(m_scene.last.bottom, 50);
}

}  // namespace
}  // namespace OrvicTest
