// The text drawers on canvases whose pixels the test reads: glyph boxes of the test face where
// the font object's widths put them, lines, clip, colour and alpha, alignment, selection,
// border, projection, underline, strike-out, vertical columns and bad input.
#include <gtest/gtest.h>

#include <memory>

#include "LinesTextModel.h"
#include "TextTestKit.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

namespace {

using Orvic::Host::CFontEngine;
using Orvic::Host::CFontObject;
using Orvic::Host::CTextRenderer;
using OrvicTest::LinesTextModel;
using OrvicTest::MakeLogFont;
using OrvicTest::OpaquePixel;
using OrvicTest::PixelCanvas;

// Draws small line models into a pixel buffer and checks single pixels or the whole image. Prepare
// gives the model its lines and font object and returns a matching record; a test changes record
// fields, calls Draw and reads m_canvas, calling Reset before it draws a second image. The test
// face draws plain boxes, so the expected pixels follow from cell arithmetic relative to kX and
// kY. The accessor and the user effect hook are static state of the renderer, which is why the
// fixture sets the one and clears both afterwards.
constexpr COLORREF kText = 0x00336699;
constexpr std::uint32_t kTextPixel = OpaquePixel(kText);
constexpr std::uint32_t kBackground = PixelCanvas::kBackground;
// The test face at em 20: narrow cells 10, wide 20, line height 25, boxes 1 pixel inside the
// cell from the em's top to the baseline at 20.
constexpr int kX = 10;
// Starting away from the canvas edge leaves room to look left of and above the text; the widest
// border tested reaches column kX - 3 and is checked at kX - 4 too.
constexpr int kY = 5;

class TextRendererTest : public ::testing::Test {
 protected:
  TextRendererTest() { CTextRenderer::SetSurfaceAccessor(&PixelCanvas::Accessor); }
  ~TextRendererTest() override {
    CTextRenderer::SetSurfaceAccessor(nullptr);
    // A test's hook captures its local variables by reference, so it must not outlive the test.
    CTextRenderer::SetUserEffectHook(nullptr);
  }

  CFontObject* Font(const LOGFONTW& font) {
    TextDrawRecord record{};
    record.font = font;
    return static_cast<CFontObject*>(m_engine.CreateFontObject(&record, 0));
  }
  // A model of the lines in the test face at -20 and a record drawing it at (kX, kY).
  TextDrawRecord Prepare(LinesTextModel& model, const std::vector<std::wstring>& lines,
                         const LOGFONTW& font = MakeLogFont(u"TestFixed", -20)) {
    model.SetLines(lines);
    // The font object is made from the same LOGFONTW that goes into the record, so the model and
    // the record agree. A changed font therefore needs another call of Prepare.
    model.SetFont(Font(font));
    return OrvicTest::MakeRecord(font, kX, kY, RECT{0, 0, 200, 200}, kText);
  }
  int Draw(LinesTextModel& model, const TextDrawRecord& record) {
    return m_drawer.DrawText(m_canvas.Canvas(), &model, &record);
  }

  // Declared first and so destroyed last, after the model that was handed its font objects.
  CFontEngine m_engine{kFontEngine0Id, nullptr};
  CTextRenderer m_drawer{Orvic::Host::kTextDrawerFormat1Id, nullptr};
  PixelCanvas m_canvas{200, 200};
  LinesTextModel m_model;
};

TEST_F(TextRendererTest, TestFaceBoxesStandAtTheReportedWidths) {
  const TextDrawRecord record = Prepare(m_model, {L"AB\u4E2D"});
  ASSERT_EQ(Draw(m_model, record), 1);
  // Cells at x, x + 10 and x + 20; each box from one pixel inside its cell to the baseline.
  for (int cell : {0, 10, 20}) {
    EXPECT_EQ(m_canvas.At(kX + cell, kY + 10), kBackground) << cell;
    EXPECT_EQ(m_canvas.At(kX + cell + 1, kY + 1), kTextPixel) << cell;
    EXPECT_EQ(m_canvas.At(kX + cell + 1, kY + 19), kTextPixel) << cell;
  }
  // Narrow boxes cover columns 1 to 8 of their cell; the wide cell starts at 20 and its box covers
  // 21 to 38.
  EXPECT_EQ(m_canvas.At(kX + 8, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 9, kY + 10), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 38, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 39, kY + 10), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 5, kY), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 5, kY + 20), kBackground);
  // Counting the changed pixels rules out stray ones elsewhere: 34 columns by 19 rows give 646.
  EXPECT_EQ(m_canvas.CountChanged(), (8 + 8 + 18) * 19);
}

TEST_F(TextRendererTest, GlyphsStandAtTheWidthOfThePrecedingCharacters) {
  // Drawing a line at once and drawing each character alone at x + width of the characters
  // before it give the same pixels, kerning pairs and a fallback character included.
  const std::wstring text = L"AVAWaTo.y,\u4E2D\u00E9 Yo";
  TextDrawRecord record = Prepare(m_model, {text}, MakeLogFont(u"DejaVu Sans", -17));
  ASSERT_EQ(Draw(m_model, record), 1);
  const std::vector<std::uint32_t> whole = m_canvas.Pixels();

  m_canvas.Reset();
  CFontObject* font = static_cast<CFontObject*>(m_model.GetFont());
  for (std::size_t j = 0; j < text.size(); ++j) {
    LinesTextModel single({text.substr(j, 1)});
    single.SetFont(font);
    TextDrawRecord one = record;
    // This is the width of the first j characters measured together, not a sum of single widths,
    // so kerning between them is included; for j = 0 it is 0.
    one.x = record.x + font->GetTextWidth(text.c_str(), static_cast<int>(j));
    Draw(single, one);
  }
  EXPECT_EQ(m_canvas.Pixels(), whole);
  // Keeps two empty images from passing as equal.
  EXPECT_GT(m_canvas.CountChanged(), 100);
}

TEST_F(TextRendererTest, LineIStandsAtLineStepPlusSpacing) {
  TextDrawRecord record = Prepare(m_model, {L"A", L"B", L"C"});
  record.lineSpacing = 3;
  ASSERT_EQ(Draw(m_model, record), 1);
  for (int i = 0; i < 3; ++i) {
    // The step is 25 + 3 = 28, so with kY = 5 the lines start at rows 5, 33 and 61.
    const int top = kY + i * (25 + 3);
    EXPECT_EQ(m_canvas.At(kX + 1, top), kBackground) << i;
    EXPECT_EQ(m_canvas.At(kX + 1, top + 1), kTextPixel) << i;
    EXPECT_EQ(m_canvas.At(kX + 1, top + 19), kTextPixel) << i;
    EXPECT_EQ(m_canvas.At(kX + 1, top + 20), kBackground) << i;
  }
}

TEST_F(TextRendererTest, NothingIsDrawnOutsideTheClip) {
  TextDrawRecord record = Prepare(m_model, {L"AB\u4E2D", L"AB\u4E2D"});
  // Cuts into the first cell from the left, the wide cell from the right, and the second line
  // after its fifth row. As usual for a RECT, the right and bottom edges are excluded.
  record.clip = RECT{kX + 5, kY + 5, kX + 25, kY + 30};
  ASSERT_EQ(Draw(m_model, record), 1);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool inside =
          x >= record.clip.left && x < record.clip.right && y >= record.clip.top && y < record.clip.bottom;
      if (!inside) {
        // ASSERT stops at the first wrong pixel instead of reporting up to 40000 of them.
        ASSERT_EQ(m_canvas.At(x, y), kBackground) << x << "," << y;
      }
    }
  }
  // The first and the last pixel of the clip both lie inside boxes, so the clip is shown not to
  // cut too much. The second line starts at kY + 25 and its boxes at kY + 26.
  EXPECT_EQ(m_canvas.At(kX + 5, kY + 5), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 24, kY + 29), kTextPixel);  // second line's box
}

TEST_F(TextRendererTest, TheCanvasOwnClipAlsoHolds) {
  const TextDrawRecord record = Prepare(m_model, {L"AB"});
  // The record's clip still covers the whole canvas, so the cut through the box of "A" can only
  // come from the canvas.
  m_canvas.SetClip(RECT{0, 0, kX + 5, 200});
  ASSERT_EQ(Draw(m_model, record), 1);
  EXPECT_EQ(m_canvas.At(kX + 4, kY + 5), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 5, kY + 5), kBackground);
}

TEST_F(TextRendererTest, AlphaScalesTheTextColour) {
  PixelCanvas clear(40, 40);
  TextDrawRecord record = Prepare(m_model, {L"A"});
  record.x = record.y = 0;
  record.textColor = 0x000000FF;  // red
  record.alpha = 128;
  // Over a transparent pixel the premultiplied result is the colour times the alpha.
  std::fill(const_cast<std::uint32_t*>(clear.Pixels().data()), const_cast<std::uint32_t*>(clear.Pixels().data()) + 1600,
            0u);
  ASSERT_EQ(m_drawer.DrawText(clear.Canvas(), &m_model, &record), 1);
  // A pixel holds alpha in its top byte, then red, green and blue, whereas a COLORREF has red
  // lowest. Full red at alpha 128 gives 128 in both alpha and red, within 1 for rounding, and
  // exactly 0 in the rest.
  const std::uint32_t pixel = clear.At(3, 3);
  EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 128, 1);
  EXPECT_EQ(pixel & 0xFFFF, 0u);

  // Fully transparent text still counts as drawn: the answer is 1 though no pixel changes.
  record.alpha = 0;
  m_canvas.Reset();
  EXPECT_EQ(Draw(m_model, record), 1);
  EXPECT_EQ(m_canvas.CountChanged(), 0);
}

TEST_F(TextRendererTest, AlignmentPlacesEachLineWithinTheWidth) {
  struct Case {
    // 0 is left, 1 centred, 2 right and 3 stretched.
    int alignment;
    // The width to align within; 0 takes the widest line, here the 40 pixels of "ABCD".
    int drawOption;
    int shortLineX;  // where "AB"'s first cell starts, relative to x
    int secondX;     // where "AB"'s second cell starts
  };
  // "AB" is 20 wide, so in 40 it starts at 10 when centred and at 20 when right-aligned, and in
  // 100 at 40 and 80. Stretching puts the spare pixels into the gap between the characters: the
  // second cell moves from 10 to 10 + 20 = 30, or to 10 + 80 = 90.
  const Case cases[] = {
      {0, 0, 0, 10},   {1, 0, 10, 20},   {2, 0, 20, 30},   {3, 0, 0, 30},
      {0, 100, 0, 10}, {1, 100, 40, 50}, {2, 100, 80, 90}, {3, 100, 0, 90},
  };
  for (const Case& c : cases) {
    m_canvas.Reset();
    TextDrawRecord record = Prepare(m_model, {L"AB", L"ABCD", L"A"});
    record.alignment = c.alignment;
    record.drawOption = c.drawOption;
    ASSERT_EQ(Draw(m_model, record), 1);
    const int row = kY + 10;
    EXPECT_EQ(m_canvas.At(kX + c.shortLineX, row), kBackground) << c.alignment << "/" << c.drawOption;
    EXPECT_EQ(m_canvas.At(kX + c.shortLineX + 1, row), kTextPixel) << c.alignment << "/" << c.drawOption;
    EXPECT_EQ(m_canvas.At(kX + c.secondX + 1, row), kTextPixel) << c.alignment << "/" << c.drawOption;
    EXPECT_EQ(m_canvas.At(kX + c.secondX + 9, row), kBackground) << c.alignment << "/" << c.drawOption;
    // A one-character line stays at the left when stretched.
    if (c.alignment == 3) {
      // The third line starts at kY + 50. It has no gap between characters that could take the
      // spare width.
      EXPECT_EQ(m_canvas.At(kX + 1, kY + 50 + 10), kTextPixel) << c.drawOption;
    }
  }
}

TEST_F(TextRendererTest, SelectedColumnsGetTheSelectionColours) {
  TextDrawRecord record = Prepare(m_model, {L"ABCD"});
  m_model.SelectColumns(0, 1, 3);
  ASSERT_EQ(Draw(m_model, record), 1);
  const std::uint32_t background = OpaquePixel(kDefaultSelectBgColor);
  const std::uint32_t selectedText = OpaquePixel(kDefaultSelectTextColor);
  // The selection background fills whole cells, margins included: columns 10 to 29 over the full
  // line height, rows 0 to 24. The pixels just beside it keep the canvas background.
  EXPECT_EQ(m_canvas.At(kX + 10, kY), background);
  EXPECT_EQ(m_canvas.At(kX + 29, kY + 24), background);
  EXPECT_EQ(m_canvas.At(kX + 9, kY), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 30, kY), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 11, kY + 5), selectedText);
  EXPECT_EQ(m_canvas.At(kX + 21, kY + 5), selectedText);
  EXPECT_EQ(m_canvas.At(kX + 1, kY + 5), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 31, kY + 5), kTextPixel);
}

TEST_F(TextRendererTest, BorderOutlinesTheGlyphsWithItsOuterRingInTheSecondColour) {
  constexpr COLORREF kInner = 0x0000FF00, kOuter = 0x00FF0000;
  TextDrawRecord record = Prepare(m_model, {L"A"});
  record.borderOn = 1;
  record.borderColor1 = kInner;
  record.borderColor2 = kOuter;
  record.borderWidth = 1;
  ASSERT_EQ(Draw(m_model, record), 1);
  // The box covers columns 1 to 8 and rows 1 to 19, so a border of 1 lies on columns 0 and 9 and
  // rows 0 and 20. The corner at (9, 20) is filled as well, and a border this thin has only the
  // first colour.
  EXPECT_EQ(m_canvas.At(kX, kY + 10), OpaquePixel(kInner));
  EXPECT_EQ(m_canvas.At(kX + 9, kY + 20), OpaquePixel(kInner));
  EXPECT_EQ(m_canvas.At(kX - 1, kY + 10), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 1, kY + 10), kTextPixel);

  m_canvas.Reset();
  // From width 2 on, the outermost pixel takes the second colour: column 0 is inner, column -1
  // outer.
  record.borderWidth = 2;
  ASSERT_EQ(Draw(m_model, record), 1);
  EXPECT_EQ(m_canvas.At(kX, kY + 10), OpaquePixel(kInner));
  EXPECT_EQ(m_canvas.At(kX - 1, kY + 10), OpaquePixel(kOuter));
  EXPECT_EQ(m_canvas.At(kX + 5, kY - 1), OpaquePixel(kOuter));
  EXPECT_EQ(m_canvas.At(kX - 2, kY + 10), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 5, kY + 5), kTextPixel);

  m_canvas.Reset();
  // The outer ring stays one pixel wide however thick the border is: on the left columns 0 to -2
  // are inner and -3 is outer, while at the lower right the outer corner is 8 + 4 = 12 across and
  // 19 + 4 = 23 down.
  record.borderWidth = 4;
  ASSERT_EQ(Draw(m_model, record), 1);
  EXPECT_EQ(m_canvas.At(kX - 3, kY + 10), OpaquePixel(kOuter));
  EXPECT_EQ(m_canvas.At(kX - 2, kY + 10), OpaquePixel(kInner));
  EXPECT_EQ(m_canvas.At(kX + 12, kY + 23), OpaquePixel(kOuter));
  EXPECT_EQ(m_canvas.At(kX + 11, kY + 22), OpaquePixel(kInner));
  EXPECT_EQ(m_canvas.At(kX - 4, kY + 10), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 13, kY + 10), kBackground);
}

TEST_F(TextRendererTest, ProjectionShadowsEveryBoxRightAndBelow) {
  constexpr COLORREF kShadow = 0x00808080;
  TextDrawRecord record = Prepare(m_model, {L"AB\u4E2D"});
  record.projectionOn = 1;
  record.projectionColor = kShadow;
  record.projectionOffsetX = 2;
  record.projectionOffsetY = 2;
  ASSERT_EQ(Draw(m_model, record), 1);
  for (int boxRight : {9, 19, 39}) {  // exclusive right edges of the three boxes
    // The shadow is the box moved by (2, 2). For "A" it covers columns 3 to 10 and rows 3 to 21,
    // so it shows right of the box at column 9 and below it at row 21; where both overlap, the
    // text is on top.
    EXPECT_EQ(m_canvas.At(kX + boxRight, kY + 10), OpaquePixel(kShadow)) << boxRight;
    EXPECT_EQ(m_canvas.At(kX + boxRight - 3, kY + 21), OpaquePixel(kShadow)) << boxRight;
    EXPECT_EQ(m_canvas.At(kX + boxRight - 3, kY + 10), kTextPixel) << boxRight;
  }
  EXPECT_EQ(m_canvas.At(kX + 2, kY + 2), kTextPixel);
  // Left of the shadow's first column, 3, nothing is drawn below the box.
  EXPECT_EQ(m_canvas.At(kX + 1, kY + 21), kBackground);
}

TEST_F(TextRendererTest, TheUserEffectGoesToTheHookOnly) {
  std::vector<std::uint32_t> effects;
  CTextRenderer::SetUserEffectHook([&](std::uint32_t effect, const TextDrawRecord&) { effects.push_back(effect); });
  TextDrawRecord record = Prepare(m_model, {L"A"});
  record.userEffect = 77;
  ASSERT_EQ(Draw(m_model, record), 1);
  const std::vector<std::uint32_t> withEffect = m_canvas.Pixels();
  record.userEffect = 0;
  m_canvas.Reset();
  ASSERT_EQ(Draw(m_model, record), 1);
  // One entry after two draws: an effect of 0 does not reach the hook. The equal pixels show that
  // the effect changes nothing in the image.
  EXPECT_EQ(effects, std::vector<std::uint32_t>{77});
  EXPECT_EQ(m_canvas.Pixels(), withEffect);
}

TEST_F(TextRendererTest, UnderlineAndStrikeOutSpanTheCells) {
  LOGFONTW font = MakeLogFont(u"TestFixed", -20);
  font.lfUnderline = 1;
  TextDrawRecord record = Prepare(m_model, {L"AB"}, font);
  ASSERT_EQ(Draw(m_model, record), 1);
  // Below the baseline at 20, one pixel down; the gaps between boxes included.
  EXPECT_EQ(m_canvas.At(kX, kY + 21), kTextPixel);
  // Two cells of 10 end at column 19, so the line stops there and column 20 is free.
  EXPECT_EQ(m_canvas.At(kX + 19, kY + 21), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 20, kY + 21), kBackground);
  EXPECT_EQ(m_canvas.At(kX, kY + 10), kBackground);

  font.lfUnderline = 0;
  font.lfStrikeOut = 1;
  m_canvas.Reset();
  // Prepared again because both the record and the model still hold the underlined font.
  record = Prepare(m_model, {L"AB"}, font);
  ASSERT_EQ(Draw(m_model, record), 1);
  EXPECT_EQ(m_canvas.At(kX, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 10, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX, kY + 21), kBackground);
}

TEST_F(TextRendererTest, VerticalModelsDrawColumnsLeftToRight) {
  // The model's kind is what selects columns; each line of the model becomes one column.
  LinesTextModel vertical({}, kRichTextModelKind);
  TextDrawRecord record = Prepare(vertical, {L"A\u4E2D", L"B"});
  // In columns the extra distance between characters comes from the model, not from the record's
  // lineSpacing.
  vertical.SetSpacing(5);
  ASSERT_EQ(Draw(vertical, record), 1);
  // Columns 20 wide (the width of U+4E2D); characters every 25 + 5 pixels; a narrow
  // character centred in its column.
  EXPECT_EQ(m_canvas.At(kX + 5, kY + 10), kBackground);
  // "A" is 10 wide in a column of 20, so its cell starts at (20 - 10) / 2 = 5 and its box covers
  // columns 6 to 13. The wide character one step of 30 below fills the column, with its box on
  // rows 31 to 49.
  EXPECT_EQ(m_canvas.At(kX + 6, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 13, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 14, kY + 10), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 1, kY + 30), kBackground);
  EXPECT_EQ(m_canvas.At(kX + 1, kY + 31), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 18, kY + 49), kTextPixel);
  // The second column starts at 20 and is as wide as the first, so "B" is centred in a cell from
  // 25 and its box starts at 26.
  EXPECT_EQ(m_canvas.At(kX + 26, kY + 10), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 25, kY + 10), kBackground);
}

TEST_F(TextRendererTest, NonAntialiasedQualityDrawsOnlyWholePixels) {
  LOGFONTW font = MakeLogFont(u"DejaVu Sans", -15);
  // Counts the pixels that are neither clear nor opaque. The canvas is zeroed first, because over
  // an opaque background a partly covered pixel would not show in the alpha.
  auto partial = [&](const LOGFONTW& f) {
    PixelCanvas clear(200, 40);
    std::fill(const_cast<std::uint32_t*>(clear.Pixels().data()),
              const_cast<std::uint32_t*>(clear.Pixels().data()) + clear.Pixels().size(), 0u);
    TextDrawRecord record = Prepare(m_model, {L"Quality sample @&%"}, f);
    m_drawer.DrawText(clear.Canvas(), &m_model, &record);
    int count = 0;
    for (std::uint32_t p : clear.Pixels()) count += (p >> 24) != 0 && (p >> 24) != 255;
    return count;
  };
  // Proves that the sample has partly covered pixels at default quality; without that the 0 below
  // would say nothing.
  EXPECT_GT(partial(font), 0);
  font.lfQuality = 3;
  EXPECT_EQ(partial(font), 0);
}

TEST_F(TextRendererTest, BadInputDrawsNothingAndAnswersZero) {
  // A good record, so that each call below has a single thing wrong with it.
  TextDrawRecord record = Prepare(m_model, {L"AB"});
  EXPECT_EQ(m_drawer.DrawText(nullptr, &m_model, &record), 0);
  EXPECT_EQ(m_drawer.DrawText(m_canvas.Canvas(), nullptr, &record), 0);
  EXPECT_EQ(m_drawer.DrawText(m_canvas.Canvas(), &m_model, nullptr), 0);
  // A line without characters and a model without lines both answer 0, unlike text that is merely
  // clipped away or transparent.
  LinesTextModel empty({L""});
  EXPECT_EQ(Draw(empty, record), 0);
  LinesTextModel none;
  EXPECT_EQ(Draw(none, record), 0);
  OrvicTest::RecordingCanvas unknown(kCanvasFormatNormal);  // a canvas without reachable pixels
  EXPECT_EQ(m_drawer.DrawText(&unknown, &m_model, &record), 0);
  EXPECT_EQ(m_canvas.CountChanged(), 0);
}

TEST_F(TextRendererTest, ExtremeRecordValuesStayInsideTheClip) {
  // The minimum is written as a subtraction because 0x80000000 does not fit an int and would be an
  // unsigned literal.
  constexpr int kMax = 0x7FFFFFFF, kMin = -0x7FFFFFFF - 1;
  struct Case {
    const char* name;
    // A plain function pointer suffices, as the lambdas capture nothing; kMax and kMin are
    // constants and need no capture.
    void (*apply)(TextDrawRecord&);
  };
  const Case cases[] = {
      {"far right", [](TextDrawRecord& r) { r.x = kMax; }},
      {"far left", [](TextDrawRecord& r) { r.x = kMin; }},
      {"far down", [](TextDrawRecord& r) { r.y = kMax; }},
      {"huge spacing", [](TextDrawRecord& r) { r.lineSpacing = kMax; }},
      {"negative spacing", [](TextDrawRecord& r) { r.lineSpacing = kMin; }},
      {"huge width, right",
       [](TextDrawRecord& r) {
         // The right edge of the area, 10 + 2147483647, is already beyond the range of int.
         r.drawOption = kMax;
         r.alignment = 2;
       }},
      {"huge width, stretch",
       [](TextDrawRecord& r) {
         r.drawOption = kMax;
         r.alignment = 3;
       }},
      {"huge border",
       [](TextDrawRecord& r) {
         r.borderOn = 1;
         r.borderWidth = kMax;
         r.borderColor1 = 0xFF;
       }},
      {"negative border",
       [](TextDrawRecord& r) {
         r.borderOn = 1;
         r.borderWidth = kMin;
       }},
      {"huge projection",
       [](TextDrawRecord& r) {
         r.projectionOn = 1;
         r.projectionOffsetX = kMin;
         r.projectionOffsetY = kMax;
       }},
      {"alpha out of range", [](TextDrawRecord& r) { r.alpha = 100000; }},
      {"reversed clip",
       [](TextDrawRecord& r) {
         r.clip = RECT{150, 150, 20, 20};
       }},
  };
  for (const Case& c : cases) {
    m_canvas.Reset();
    // Prepared anew for each case, so one case's extreme value does not carry over into the next.
    TextDrawRecord record = Prepare(m_model, {L"AB\u4E2D", L"CD", L"E"});
    // Selects the first two cells of the second line, so background rectangles meet the extreme
    // values as well as glyphs.
    m_model.SelectColumns(1, 0, 2);
    // Set before apply, because the reversed clip case replaces it. The check below uses these
    // bounds in that case too.
    record.clip = RECT{20, 20, 150, 150};
    c.apply(record);
    // The answer is 1 even where the values push the text out of the clip altogether.
    EXPECT_EQ(Draw(m_model, record), 1) << c.name;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (x < 20 || x >= 150 || y < 20 || y >= 150) {
          ASSERT_EQ(m_canvas.At(x, y), kBackground) << c.name << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(TextRendererTest, ControlCharactersAndSurrogatesDrawNothing) {
  const wchar_t text[] = {L'A', L'\x01', 0xD800, L'B', 0};
  TextDrawRecord record = Prepare(m_model, {text});
  ASSERT_EQ(Draw(m_model, record), 1);
  // "B" has its box at cell 10, directly after "A": the control character and the surrogate take
  // up no width either.
  EXPECT_EQ(m_canvas.At(kX + 11, kY + 5), kTextPixel);
  EXPECT_EQ(m_canvas.CountChanged(), 2 * 8 * 19);
}

TEST_F(TextRendererTest, AModelWithoutAFontDrawsWithTheRecordsFont) {
  TextDrawRecord record = Prepare(m_model, {L"AB"});
  // Only the model loses its font; the record still carries the LOGFONTW, and "B" stands at its
  // usual place.
  m_model.SetFont(nullptr);
  ASSERT_EQ(Draw(m_model, record), 1);
  EXPECT_EQ(m_canvas.At(kX + 11, kY + 5), kTextPixel);
  EXPECT_EQ(m_canvas.At(kX + 10, kY + 5), kBackground);
}

}  // namespace
