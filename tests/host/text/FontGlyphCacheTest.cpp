// The font object lays context-free text out from each character's glyph and advance, looked up
// once, and keeps the last long run so that an edited row is looked up again only where it
// changed: every position and glyph is the one shaping the whole text gives.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TextTestKit.h"
#include "orvic/DrawRecords.h"
#include "text/CFontEngine.h"
#include "text/TextModuleIds.h"

namespace {

using Orvic::Host::CFontEngine;
using Orvic::Host::CFontObject;
using Orvic::Host::RunLayout;
using OrvicTest::MakeLogFont;

// Compares two layouts of the same text: one from a font object that may look glyphs up and reuse
// them, the other from one told to shape everything. Both objects come from the fixture's engine;
// a test gets the first from Font and the reference from Shaped, and ExpectSameLayout compares the
// results. What a font object keeps between calls is part of what is under test, so the editing
// test sends its successive texts through one object. The last two tests check partial glyph
// ranges and prefix positions against the object's own full results.
class FontGlyphCacheTest : public ::testing::Test {
 protected:
  FontGlyphCacheTest() : m_engine(kFontEngine0Id, std::make_unique<OrvicTest::MapFontSettings>()) {}

  CFontObject* Font(const LOGFONTW& font, int use3D = 0) {
    TextDrawRecord record{};
    record.font = font;
    return static_cast<CFontObject*>(m_engine.CreateFontObject(&record, use3D));
  }
  // The layout a font object that shapes everything gives (its own object: the 3-D flag).
  RunLayout Shaped(const std::u16string& face, int height, const std::wstring& text) {
    // Passing 1 for use3D asks the engine for a different object than the tests use, so switching
    // the lookup off here does not switch it off for the object under test.
    CFontObject* shaper = Font(MakeLogFont(face, height), 1);
    shaper->SetGlyphLookupCache(false);
    RunLayout layout;
    shaper->Layout(text.c_str(), static_cast<int>(text.size()), &layout, true);
    return layout;
  }

  CFontEngine m_engine;
};

void ExpectSameLayout(const RunLayout& a, const RunLayout& b, const std::string& what) {
  SCOPED_TRACE(what);
  OrvicTest::ExpectSameRun(a, b, false);
}

// Every character of the context-free blocks that the faces draw, in a stretch of text.
std::wstring ContextFreeSample() {
  std::wstring text;
  // Both ends of a range are included, 2791 characters in total. The gaps keep out characters that
  // act on their neighbours, such as the combining marks at U+0300 to U+036F and U+0483 to U+0489;
  // one of them would make the whole sample need shaping.
  const std::pair<unsigned, unsigned> blocks[] = {{0x20, 0x7E},     {0xA0, 0x2FF},   {0x370, 0x3FF}, {0x400, 0x482},
                                                  {0x48A, 0x52F},   {0x1E00, 0x1FFF}, {0x2010, 0x2027}, {0x2030, 0x205E},
                                                  {0x20A0, 0x20CF}, {0x2100, 0x214F}, {0x2190, 0x23FF}, {0x3041, 0x3096},
                                                  {0x4E00, 0x4E40}, {0xAC00, 0xAC40}, {0xFF01, 0xFF60}};
  for (const auto& [first, last] : blocks)
    for (unsigned c = first; c <= last; ++c) text.push_back(static_cast<wchar_t>(c));
  return text;
}

TEST_F(FontGlyphCacheTest, ContextFreeTextLaysOutAsShapingLaysItOut) {
  const std::wstring sample = ContextFreeSample();
  for (const std::u16string face : {u"DejaVu Sans", u"DejaVu Serif"}) {
    // In a LOGFONTW a negative height asks for the character height and a positive one for the
    // cell height, so 24 covers the second meaning.
    for (int height : {-11, -13, -17, 24}) {
      CFontObject* font = Font(MakeLogFont(face, height));
      ASSERT_NE(font, nullptr);
      // Short runs (kept by their text) and one long run, pairs in every order.
      for (const std::wstring& text : {std::wstring(L"AVAWaTo.y,fi ffl"), std::wstring(L"\u0410\u0412\u03A9\u4E2D\uAC00"),
                                        sample, std::wstring(sample.rbegin(), sample.rend())}) {
        RunLayout cached;
        font->Layout(text.c_str(), static_cast<int>(text.size()), &cached, true);
        ExpectSameLayout(cached, Shaped(face, height, text), std::to_string(height) + " " + std::to_string(text.size()));
      }
    }
  }
}

// Equal positions alone would not tell which path ran, so contextFree is checked too. The last
// sample has its only combining mark after 301 plain characters: a single mark at the end takes
// the whole run off the lookup path.
TEST_F(FontGlyphCacheTest, TextWithCombiningMarksOrJoiningScriptsIsShaped) {
  CFontObject* font = Font(MakeLogFont(u"DejaVu Sans", -16));
  for (const std::wstring& text : {std::wstring(L"e\u0301a\u0308"), std::wstring(L"\u0627\u0644\u0639\u0631\u0628\u064A"),
                                    std::wstring(L"ab\u200Dcd"), std::wstring(300, L'a') + L"e\u0301"}) {
    RunLayout layout;
    font->Layout(text.c_str(), static_cast<int>(text.size()), &layout, true);
    EXPECT_FALSE(layout.contextFree);
    ExpectSameLayout(layout, Shaped(u"DejaVu Sans", -16, text), std::to_string(text.size()));
  }
}

TEST_F(FontGlyphCacheTest, ALongRunEditedAnywhereLaysOutAsAFreshLayout) {
  CFontObject* font = Font(MakeLogFont(u"DejaVu Sans", -13));
  std::wstring text;
  for (int i = 0; i < 2000; ++i) text += static_cast<wchar_t>(L'a' + i % 26);
  // The seed is fixed and the generator's sequence is set by the standard, so each run makes the
  // same edits.
  std::mt19937 random(7);
  for (int step = 0; step < 60; ++step) {
    // The extra 1 lets the edit fall at the very end, where an insertion appends and the erasing
    // case does nothing.
    const std::size_t at = random() % (text.size() + 1);
    switch (step % 4) {
      case 0: text.insert(at, 1, L"xW \u4E2D"[random() % 4]); break;
      case 1: if (at < text.size()) text.erase(at, 1); break;
      case 2: text.insert(at, L"inserted words"); break;
      // A character that needs shaping, then taken out again.
      default: text.insert(at, 1, L'\u0301'); break;
    }
    RunLayout edited;
    font->Layout(text.c_str(), static_cast<int>(text.size()), &edited, true);
    ExpectSameLayout(edited, Shaped(u"DejaVu Sans", -13, text), "step " + std::to_string(step));
    // One entry more than there are characters, for the end of the text. An entry left unwritten
    // would keep -1 and fail the comparison below.
    std::vector<int> positions(text.size() + 1, -1);
    EXPECT_EQ(font->GetTextPositions(text.c_str(), static_cast<int>(text.size()), positions.data()),
              static_cast<int>(text.size()));
    EXPECT_EQ(positions, edited.positions);
    // Taking the mark out makes the text context-free again, so the next step must lay out
    // correctly after a run that was shaped. Only one U+0301 is in the text at a time, so find
    // hits the right one.
    if (step % 4 == 3) text.erase(text.find(L'\u0301'), 1);
  }
}

TEST_F(FontGlyphCacheTest, AGlyphRangeHoldsTheGlyphsOfItsCharactersOnly) {
  for (const std::u16string face : {u"DejaVu Sans", u"TestFixed"}) {
    CFontObject* font = Font(MakeLogFont(face, -14));
    for (const std::wstring& text : {std::wstring(L"a short caption"), std::wstring(1000, L'm') + L"the end"}) {
      RunLayout whole;
      font->Layout(text.c_str(), static_cast<int>(text.size()), &whole, true);
      RunLayout part;
      // With false the layout has positions but no glyphs; AddGlyphRange then supplies those of
      // characters 3 to 8, the end 9 being excluded. In "a short caption" these are "hort c".
      font->Layout(text.c_str(), static_cast<int>(text.size()), &part, false);
      font->AddGlyphRange(text.c_str(), static_cast<int>(text.size()), &part, 3, 9);
      EXPECT_EQ(part.positions, whole.positions);
      std::vector<Orvic::Host::PlacedGlyph> expected;
      for (const auto& glyph : whole.glyphs)
        if (glyph.character >= 3 && glyph.character < 9) expected.push_back(glyph);
      // The loop below indexes both lists with the expected count, so a difference in size has to
      // end the test here.
      ASSERT_EQ(part.glyphs.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(part.glyphs[i].character, expected[i].character);
        EXPECT_EQ(part.glyphs[i].x, expected[i].x);
        EXPECT_EQ(part.glyphs[i].bitmap, expected[i].bitmap);
      }
    }
  }
}

TEST_F(FontGlyphCacheTest, PositionsOfEveryPrefixAreTheWidthsOfThePrefixes) {
  for (const std::u16string face : {u"DejaVu Sans", u"TestFixed"}) {
    CFontObject* font = Font(MakeLogFont(face, -15));
    // The space after \x01 also ends the hex escape; a hex digit in its place would be read as
    // part of the character.
    const std::wstring text = L"Wide\u4E2D and e\u0301 narrow\x01 .";
    std::vector<int> positions(text.size() + 2, -1);
    ASSERT_EQ(font->GetTextPositions(text.c_str(), static_cast<int>(text.size()), positions.data()),
              static_cast<int>(text.size()));
    // Runs up to and including the text's size: entry 0 is the empty prefix and the last entry is
    // the width of the whole text.
    for (std::size_t j = 0; j <= text.size(); ++j)
      EXPECT_EQ(positions[j], font->GetTextWidth(text.c_str(), static_cast<int>(j))) << j;
    // A terminator ends the text; no text or count answers 0 and a 0 width.
    EXPECT_EQ(font->GetTextPositions(L"ab\0cd", 5, positions.data()), 2);
    EXPECT_EQ(positions[2], font->GetTextWidth(L"ab", 2));
    EXPECT_EQ(font->GetTextPositions(nullptr, 4, positions.data()), 0);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(font->GetTextPositions(L"ab", 0, nullptr), 0);
  }
}

}  // namespace
