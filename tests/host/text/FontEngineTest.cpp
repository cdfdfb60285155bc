// The font engine: LOGFONTW mapping, the test face's fixed metrics, the cache by the 92 bytes
// and the 3-D flag, faces from the font file map and fontconfig, per-character fallback and
// the characters that draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>

#include "DebugCapture.h"
#include "TextTestKit.h"
#include "orvic/DrawRecords.h"
#include "text/CFontEngine.h"
#include "text/TextModuleIds.h"

namespace {

using Orvic::Host::CFontEngine;
using Orvic::Host::CFontObject;
using OrvicTest::MakeLogFont;

// GoogleTest builds this fixture anew for each test, so a test fills its own settings and asks its
// own engine.
class FontEngineTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, since the unique_ptr is empty after it. From then on
  // the engine's side owns the settings and m_settings only borrows them, which lets a test add
  // mapped files or a default face after the engine is built.
  FontEngineTest() {
    auto settings = std::make_unique<OrvicTest::MapFontSettings>();
    m_settings = settings.get();
    m_engine = std::make_unique<CFontEngine>(kFontEngine0Id, std::move(settings));
  }

  // Puts the description into an otherwise zeroed draw record, because the engine takes its font
  // from a record. A null answer stays null through the cast, so a test can check for it. The
  // pointer is borrowed: the tests never release it.
  CFontObject* Font(const LOGFONTW& font, int use3D = 0) {
    TextDrawRecord record{};
    record.font = font;
    return static_cast<CFontObject*>(m_engine->CreateFontObject(&record, use3D));
  }

  OrvicTest::MapFontSettings* m_settings = nullptr;
  std::unique_ptr<CFontEngine> m_engine;
};

// A negative height is the em, here 20. A narrow character advances half of it and a wide one the
// whole, so the three characters measure 10 + 10 + 20 = 40. The line is a quarter taller than the
// em, 25, with 20 of it above the baseline.
TEST_F(FontEngineTest, TestFixedAtMinus20GivesTheFixedNumbers) {
  CFontObject* font = Font(MakeLogFont(u"TestFixed", -20));
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->IsTestFace());
  EXPECT_EQ(font->GetCharWidth(L'A'), 10);
  EXPECT_EQ(font->GetCharWidth(L'\u4E00'), 20);
  EXPECT_EQ(font->GetTextWidth(L"AB\u4E2D", 3), 40);
  EXPECT_EQ(font->GetLineHeight(), 25);
  EXPECT_EQ(font->GetAscent(), 20);
}

TEST_F(FontEngineTest, TestFixedWideRangesAdvanceAWholeEm) {
  CFontObject* font = Font(MakeLogFont(u"TestFixed", -16));
  ASSERT_NE(font, nullptr);
  struct Case {
    wchar_t character;
    int width;
  };
  // At an em of 16 the widths are 8 or 16. The picks stand near the edges of the wide ranges:
  // fullwidth U+FF21 is wide but halfwidth U+FF61 is not, and U+2E7F, just below the CJK radicals,
  // is still narrow. U+20000 is given as one wchar_t, so this needs a 32-bit wchar_t.
  const Case cases[] = {{L'a', 8},       {L' ', 8},      {L'\u00E9', 8},      {L'\u3042', 16}, {L'\uAC00', 16},
                        {L'\uFF21', 16}, {L'\uFF61', 8}, {L'\U00020000', 16}, {L'\u1100', 16}, {L'\u2E7F', 8}};
  for (const Case& c : cases) EXPECT_EQ(font->GetCharWidth(c.character), c.width) << std::hex << int(c.character);
}

TEST_F(FontEngineTest, HeightsMapToEmAndCell) {
  // A negative height sets the em, a positive one the whole line, and 0 stands for an em of 12.
  // For the test face a line of 20 gives an em of 20 * 4 / 5 = 16. Sizes are held at 1000
  // whichever way they are given: -5000 gives an em of 1000 and a line of 1250, 5000 a line of
  // 1000 and an em of 800. For DejaVu Sans the other number depends on the font file, so it is
  // left at -1.
  struct Case {
    std::u16string face;
    int height;
    int em;          // -1: not checked
    int lineHeight;  // -1: not checked
  };
  const Case cases[] = {
      {u"TestFixed", -20, 20, 25},       {u"TestFixed", 0, 12, 15},        {u"TestFixed", 20, 16, 20},
      {u"TestFixed", -5000, 1000, 1250}, {u"TestFixed", 5000, 800, 1000},  {u"DejaVu Sans", -20, 20, -1},
      {u"DejaVu Sans", 0, 12, -1},       {u"DejaVu Sans", 20, -1, 20},     {u"DejaVu Sans", 37, -1, 37},
      {u"DejaVu Sans", -4000, 1000, -1}, {u"DejaVu Sans", 4000, -1, 1000},
  };
  for (const Case& c : cases) {
    CFontObject* font = Font(MakeLogFont(c.face, c.height));
    ASSERT_NE(font, nullptr) << c.height;
    if (c.em >= 0) {
      EXPECT_EQ(font->GetEm(), c.em) << c.height;
    }
    if (c.lineHeight >= 0) {
      EXPECT_EQ(font->GetLineHeight(), c.lineHeight) << c.height;
    }
    // This holds for each row, also where the line height itself is not checked: the ascent and
    // descent must be rounded so that they add up to the line exactly.
    EXPECT_EQ(font->GetLineHeight(), font->GetAscent() + font->GetDescent());
  }
}

// Bold begins at weight 600, so 599 still gives the regular face. Quality 3 turns antialiasing
// off, while the quality MakeLogFont sets leaves it on.
TEST_F(FontEngineTest, WeightItalicAndQualityChooseTheFace) {
  LOGFONTW regular = MakeLogFont(u"DejaVu Sans", -16, 599);
  LOGFONTW bold = MakeLogFont(u"DejaVu Sans", -16, 600);
  LOGFONTW italic = MakeLogFont(u"DejaVu Sans", -16);
  italic.lfItalic = 1;
  LOGFONTW plain = MakeLogFont(u"DejaVu Sans", -16);
  plain.lfQuality = 3;
  EXPECT_FALSE(Font(regular)->IsBold());
  EXPECT_TRUE(Font(bold)->IsBold());
  EXPECT_TRUE(Font(italic)->IsItalic());
  EXPECT_FALSE(Font(regular)->IsItalic());
  EXPECT_TRUE(Font(regular)->IsAntialiased());
  EXPECT_FALSE(Font(plain)->IsAntialiased());
}

TEST_F(FontEngineTest, OperationFourAnswersTheDescriptionByteForByte) {
  LOGFONTW font = MakeLogFont(u"DejaVu Sans", -13, 700);
  font.lfUnderline = 1;
  font.lfCharSet = 134;
  CFontObject* object = Font(font);
  ASSERT_NE(object, nullptr);
  // The whole structure is compared, the part of the face name after its terminator included, so
  // the object must keep the bytes it was asked with and not a description rebuilt from the face
  // it found.
  EXPECT_EQ(std::memcmp(object->GetLogFont(), &font, sizeof font), 0);
}

// DejaVu Sans is a face fontconfig can find by itself, and it is mapped to a different file on
// purpose: getting the Mono file shows that the map is asked first. The second name shows that a
// mapped face need not exist under that name.
TEST_F(FontEngineTest, TheFontFileMapWinsOverFontconfig) {
  m_settings->files[L"DejaVu Sans"] = OrvicTest::DejaVuFile("DejaVuSansMono.ttf");
  m_settings->files[L"Unheard Of"] = OrvicTest::DejaVuFile("DejaVuSerif.ttf");
  EXPECT_NE(Font(MakeLogFont(u"DejaVu Sans", -12))->GetFaceFile().find("DejaVuSansMono.ttf"), std::string::npos);
  EXPECT_NE(Font(MakeLogFont(u"Unheard Of", -12))->GetFaceFile().find("DejaVuSerif.ttf"), std::string::npos);
}

TEST_F(FontEngineTest, AMappedFileMayUseBackslashesAsSeparators) {
  // A configuration written for Windows joins its font folder and file with "\\".
  OrvicTest::DebugCapture capture;
  std::wstring file = OrvicTest::DejaVuFile("DejaVuSerif.ttf");
  // All separators are turned, the leading one too, so the path as given names no file on a system
  // that separates with slashes. The face file answered below has its slashes back.
  std::replace(file.begin(), file.end(), L'/', L'\\');
  m_settings->files[L"Windows Joined"] = file;
  CFontObject* font = Font(MakeLogFont(u"Windows Joined", -12));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFaceFile(), plat::WideToUtf8(OrvicTest::DejaVuFile("DejaVuSerif.ttf")));
  // The path must be converted before the file is looked for; a first try with the backslashes
  // would log the file as missing even if a second try then found it.
  for (const std::wstring& line : capture.lines()) EXPECT_EQ(line.find(L"is missing"), std::wstring::npos) << plat::WideToUtf8(line);
}

// Two kinds of unusable file are mapped: a path that does not exist and a file that is not a font.
// Both must still end in a usable face.
TEST_F(FontEngineTest, AnUnusableMappedFileFallsBackToFontconfigAndIsLoggedOnce) {
  OrvicTest::DebugCapture capture;
  m_settings->files[L"DejaVu Sans"] = L"/nonexistent/folder/Missing.ttf";
  m_settings->files[L"Broken"] = plat::Utf8ToWide(std::string(ORVIC_SOURCE_DIR) + "/examples/Orvic.ini");
  CFontObject* missing = Font(MakeLogFont(u"DejaVu Sans", -12));
  // Another height makes this a different font object, so the face is looked up again; the missing
  // file must not be logged a second time for it.
  CFontObject* again = Font(MakeLogFont(u"DejaVu Sans", -14));
  CFontObject* broken = Font(MakeLogFont(u"Broken", -12));
  ASSERT_NE(missing, nullptr);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(broken, nullptr);
  EXPECT_NE(missing->GetFaceFile().find("DejaVuSans.ttf"), std::string::npos);
  // Which face stands in for a name like this depends on the machine's fontconfig, so the test
  // asks just for some face file.
  EXPECT_FALSE(broken->GetFaceFile().empty());
  int missingLines = 0, brokenLines = 0;
  for (const std::wstring& line : capture.lines()) {
    if (line.find(L"Missing.ttf") != std::wstring::npos) ++missingLines;
    if (line.find(L"Orvic.ini") != std::wstring::npos) ++brokenLines;
  }
  EXPECT_EQ(missingLines, 1);
  EXPECT_EQ(brokenLines, 1);
}

// The default face differs between machines, so the test checks that there is one and that it can
// measure a letter, not which one it is.
TEST_F(FontEngineTest, AFaceFontconfigDoesNotKnowGetsItsDefaultFace) {
  CFontObject* font = Font(MakeLogFont(u"No Such Face At All", -12));
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->GetFaceFile().empty());
  EXPECT_GT(font->GetCharWidth(L'A'), 0);
}

TEST_F(FontEngineTest, AnEmptyFaceTakesTheConfiguredDefaultFace) {
  m_settings->hasDefault = true;
  // The default's height of 12 differs from the -12 asked for below; this test looks at the face
  // alone.
  m_settings->defaultFont = MakeLogFont(u"DejaVu Serif", 12);
  CFontObject* font = Font(MakeLogFont(u"", -12));
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->GetFaceFile().find("DejaVuSerif"), std::string::npos);
}

TEST_F(FontEngineTest, TheSameBytesAndFlagAnswerTheSameObject) {
  const LOGFONTW font = MakeLogFont(u"DejaVu Sans", -15);
  CFontObject* first = Font(font);
  EXPECT_EQ(Font(font), first);
  // One different byte anywhere in the 92 makes another object.
  for (std::size_t offset : {std::size_t{0}, std::size_t{20}, std::size_t{27}, std::size_t{28}, std::size_t{91}}) {
    LOGFONTW other = font;
    // Flipping the lowest bit is sure to change the byte. The offsets are the start of the height,
    // the italic flag, the pitch and family byte, the first byte of the face name and its last.
    // Byte 91 lies far behind the name's terminator, so comparing names as strings would miss it:
    // the key is the raw bytes.
    reinterpret_cast<unsigned char*>(&other)[offset] ^= 1;
    CFontObject* changed = Font(other);
    ASSERT_NE(changed, nullptr) << offset;
    EXPECT_NE(changed, first) << offset;
  }
}

TEST_F(FontEngineTest, TheThreeDFlagIsPartOfTheKeyOnly) {
  const LOGFONTW font = MakeLogFont(u"DejaVu Sans", -15);
  CFontObject* flat = Font(font, 0);
  CFontObject* deep = Font(font, 1);
  EXPECT_NE(flat, deep);
  EXPECT_EQ(Font(font, 7), deep);  // any non-zero flag is the 3-D flag
  // The flag keeps the two objects apart in the cache but must not change any measure, so text
  // laid out for one fits the other.
  EXPECT_EQ(flat->GetLineHeight(), deep->GetLineHeight());
  EXPECT_EQ(flat->GetTextWidth(L"Metrics", 7), deep->GetTextWidth(L"Metrics", 7));
}

TEST_F(FontEngineTest, ACharacterTheFaceLacksGetsItsWidthFromAFallbackFace) {
  CFontObject* font = Font(MakeLogFont(u"DejaVu Sans", -20));
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->GetCharWidth(L'\u4E00'), 0);
  // The two characters come from different faces, so no kerning applies between them and the run
  // is the plain sum of its characters.
  EXPECT_EQ(font->GetTextWidth(L"A\u4E00", 2), font->GetCharWidth(L'A') + font->GetCharWidth(L'\u4E00'));
}

TEST_F(FontEngineTest, ControlCharactersAndSurrogatesHaveNoWidth) {
  for (const std::u16string face : {u"TestFixed", u"DejaVu Sans"}) {
    CFontObject* font = Font(MakeLogFont(face, -20));
    ASSERT_NE(font, nullptr);
    // The values are the C0 and C1 controls, both ends of the surrogate range, and 0x110000, the
    // first value past the last Unicode code point. The casts are there because a character
    // literal may not name a surrogate or a value out of range.
    for (wchar_t c : {L'\x01', L'\t', L'\n', L'\x7F', L'\x85', static_cast<wchar_t>(0xD800),
                      static_cast<wchar_t>(0xDFFF), static_cast<wchar_t>(0x110000)}) {
      EXPECT_EQ(font->GetCharWidth(c), 0) << int(c);
    }
    // The lone surrogate and the control between the letters must add nothing and must not disturb
    // the letters around them: the four characters measure as "AB" does, which for the test face
    // is 10 + 10 = 20.
    const wchar_t mixed[] = {L'A', 0xD83D, L'\x01', L'B', 0};
    EXPECT_EQ(font->GetTextWidth(mixed, 4), font->GetTextWidth(L"AB", 2));
  }
}

// The length is an upper limit, not a promise: 100 for "AB" still measures two characters, 2 * 10
// = 20. A null text, a length of zero and a negative length all count as an empty run.
TEST_F(FontEngineTest, RunWidthsOfNullEmptyAndTerminatedText) {
  CFontObject* font = Font(MakeLogFont(u"TestFixed", -20));
  EXPECT_EQ(font->GetTextWidth(nullptr, 5), 0);
  EXPECT_EQ(font->GetTextWidth(L"AB", 0), 0);
  EXPECT_EQ(font->GetTextWidth(L"AB", -3), 0);
  EXPECT_EQ(font->GetTextWidth(L"AB", 100), 20);  // stops at the terminator
  EXPECT_EQ(font->GetCharWidth(0), 0);
}

TEST_F(FontEngineTest, WidthsOfPrefixesAreTheLaidOutPositions) {
  // The drawers place character j at the width of the first j characters: both come from one
  // layout, kerning pairs and fallback characters included.
  CFontObject* font = Font(MakeLogFont(u"DejaVu Sans", -17));
  // Kerning pairs, a character DejaVu Sans lacks, a precomposed letter and a letter followed by a
  // combining mark stand in one run, so that the prefixes below also cut between a letter and its
  // mark.
  const std::wstring text = L"AVAWaTo.y,\u4E2D\u00E9e\u0301 Yo";
  Orvic::Host::RunLayout layout;
  font->Layout(text.c_str(), static_cast<int>(text.size()), &layout, true);
  // There is a position before each character and one after the last: these 17 characters give 18
  // positions, the last being the width of the whole run.
  ASSERT_EQ(layout.positions.size(), text.size() + 1);
  for (std::size_t j = 0; j <= text.size(); ++j) {
    EXPECT_EQ(layout.positions[j], font->GetTextWidth(text.c_str(), static_cast<int>(j))) << j;
  }
}

using OrvicTest::ExpectSameRun;

TEST_F(FontEngineTest, ARunLaidOutAgainIsKeptByItsTextAndEqualsAFreshLayout) {
  // A combining mark needs the shaper: such a run is kept. The test face lays every character
  // out from its advance alone and keeps none.
  const wchar_t* const kShaped = L"Kept capti\u0301o";
  for (const std::u16string face : {u"TestFixed", u"DejaVu Sans"}) {
    SCOPED_TRACE(std::string(face.begin(), face.end()));
    CFontObject* font = Font(MakeLogFont(face, -15));
    ASSERT_NE(font, nullptr);
    // How many entries one shaped run adds: none for the test face, one for DejaVu Sans. The
    // counts below are multiples of it, so the same checks serve both faces.
    const std::size_t kept = face == u"TestFixed" ? 0 : 1;
    const std::size_t keptAtStart = font->KeptRunCount();
    // Widths first: the run is kept without glyphs, and a draw then gets its glyphs.
    EXPECT_GT(font->GetTextWidth(kShaped, 12), 0);
    Orvic::Host::RunLayout drawn;
    font->Layout(kShaped, 12, &drawn, true);
    EXPECT_FALSE(drawn.glyphs.empty());
    // The draw must complete the entry the width call made, not add a second one beside it.
    EXPECT_EQ(font->KeptRunCount(), keptAtStart + kept);
    Orvic::Host::RunLayout again;
    const std::wstring longer = std::wstring(kShaped) + L"n and more";
    // The pointer and the text behind the twelfth character differ from the first call, so the
    // kept run has to be found by the characters within the length alone.
    font->Layout(longer.c_str(), 12, &again, true);  // the same twelve characters
    ExpectSameRun(drawn, again);
    EXPECT_EQ(font->KeptRunCount(), keptAtStart + kept);

    // The same buffer with other text is another run.
    wchar_t buffer[13] = {};
    std::wmemcpy(buffer, kShaped, 12);
    buffer[0] = L'W';
    Orvic::Host::RunLayout changed;
    font->Layout(buffer, 12, &changed, true);
    // For DejaVu Sans the count goes from one entry to two, since one changed letter makes another
    // key; for the test face it stays where it began.
    EXPECT_EQ(font->KeptRunCount(), keptAtStart + 2 * kept);
    if (face != u"TestFixed") {  // the test face draws every narrow character as one box
      EXPECT_NE(changed.positions, drawn.positions);
      EXPECT_NE(changed.glyphs.front().bitmap, drawn.glyphs.front().bitmap);
    }

    // A layout for widths only hands out no glyphs, kept run or not.
    Orvic::Host::RunLayout widths;
    // The kept run has its glyphs by now, so this shows that the request decides what is handed
    // out, not what happens to be kept.
    font->Layout(kShaped, 12, &widths, false);
    EXPECT_EQ(widths.positions, drawn.positions);
    EXPECT_TRUE(widths.glyphs.empty());

    // A run of context-free characters is laid out from their glyphs each time, the same way,
    // and not kept.
    const std::size_t before = font->KeptRunCount();
    Orvic::Host::RunLayout plain;
    font->Layout(L"Kept caption", 12, &plain, false);
    Orvic::Host::RunLayout plainDrawn;
    font->Layout(L"Kept caption", 12, &plainDrawn, true);
    EXPECT_EQ(plain.positions, plainDrawn.positions);
    EXPECT_FALSE(plainDrawn.glyphs.empty());
    Orvic::Host::RunLayout plainAgain;
    font->Layout(L"Kept caption", 12, &plainAgain, true);
    ExpectSameRun(plainDrawn, plainAgain);
    // Neither the width call nor the two draws of the plain text may leave an entry behind.
    EXPECT_EQ(font->KeptRunCount(), before);
  }
}

TEST_F(FontEngineTest, KeptRunsAreBoundedAndLongRunsAreNotKept) {
  CFontObject* font = Font(MakeLogFont(u"DejaVu Sans", -13));
  ASSERT_NE(font, nullptr);
  Orvic::Host::RunLayout first;
  // Runs with a combining mark, which only the shaper lays out, are the ones kept.
  font->Layout(L"ru\u0301n 0", 6, &first, true);
  // Number 0 was laid out above, so the count starts at 1. Going past twice the limit makes the
  // font drop entries during the loop, and the bound is checked after each layout, not just at the
  // end.
  for (std::size_t i = 1; i < 2 * CFontObject::kMaxKeptRuns + 10; ++i) {
    const std::wstring text = L"ru\u0301n " + std::to_wstring(i);
    Orvic::Host::RunLayout layout;
    font->Layout(text.c_str(), static_cast<int>(text.size()), &layout, true);
    EXPECT_LE(font->KeptRunCount(), CFontObject::kMaxKeptRuns);
  }
  // A forgotten run is laid out again the same way.
  Orvic::Host::RunLayout again;
  font->Layout(L"ru\u0301n 0", 6, &again, true);
  ExpectSameRun(first, again);

  const std::size_t kept = font->KeptRunCount();
  // One character over the length limit. Such a run must still get its full layout, with one
  // position more than it has characters, and leave the count as it was.
  const std::wstring longText(CFontObject::kMaxKeptRunLength + 1, L'x');
  Orvic::Host::RunLayout layout;
  font->Layout(longText.c_str(), static_cast<int>(longText.size()), &layout, true);
  EXPECT_EQ(layout.positions.size(), longText.size() + 1);
  EXPECT_EQ(font->KeptRunCount(), kept);
}

// A null record is answered with null instead of being read, and ForwardText answers 0 with or
// without a text.
TEST_F(FontEngineTest, TheEngineAnswersNullForNullAndZeroForText) {
  EXPECT_EQ(m_engine->CreateFontObject(nullptr, 0), nullptr);
  EXPECT_EQ(m_engine->ForwardText(L"anything"), 0);
  EXPECT_EQ(m_engine->ForwardText(nullptr), 0);
  EXPECT_EQ(m_engine->GetComponentId(), kFontEngine0Id);
  EXPECT_EQ(m_engine->GetVersion(), 1);
}

TEST_F(FontEngineTest, AnUnforcedReleaseLeavesTheEngineAndItsObjects) {
  CFontObject* font = Font(MakeLogFont(u"TestFixed", -20));
  int finalReleases = 0;
  // The callback only counts and deletes nothing: m_engine still owns the engine and destroys it
  // with the fixture, so a callback that freed it would free it twice.
  m_engine->SetFinalRelease([&](CFontEngine*) { ++finalReleases; });
  m_engine->Release(0);
  EXPECT_EQ(finalReleases, 0);
  // Getting the same pointer again shows that the cache outlived the unforced release. The font is
  // not touched after the forced one below, which runs the callback once.
  EXPECT_EQ(Font(MakeLogFont(u"TestFixed", -20)), font);
  m_engine->Release(1);
  EXPECT_EQ(finalReleases, 1);
}

}  // namespace
