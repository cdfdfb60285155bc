// The drawing operations of the canvases: colours and exclusive edges, OVER compositing with a
// constant alpha, outlines, lines and pens, surface blits, and what bad input leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CanvasTestKit.h"

namespace OrvicTest {
namespace {

using Orvic::IPellCanvas;

// Every operation that draws, with arguments covering the whole of a 16 x 16 canvas.
struct DrawingOperation {
  // Shown by SCOPED_TRACE, so that a failure inside a loop over the operations says which one it
  // belongs to.
  const char* name;
  // The caller picks the colour and alpha, while the geometry is fixed in the lambda, so one list
  // serves opaque, half transparent and fully transparent drawing alike.
  std::function<void(IPellCanvas*, COLORREF, BYTE)> draw;
};

// Builds the list the looping tests share. An entry must cover a 16 x 16 canvas and touch (8, 8)
// exactly once: a second pass at alpha 128 would blend again and turn the grey expected by the
// blending test lighter.
std::vector<DrawingOperation> FullCanvasOperations() {
  return {
      {"FillRect",
       [](IPellCanvas* c, COLORREF colour, BYTE alpha) {
         // Overhangs the canvas on all four sides, so the operation also has to cut its rectangle
         // to the canvas.
         const RECT r{-5, -5, 40, 40};
         c->FillRect(&r, colour, alpha);
       }},
      {"FrameRect",
       [](IPellCanvas* c, COLORREF colour, BYTE alpha) {
         // Eight nested outlines, each one pixel thick, fill the square without overlapping. The
         // last, i = 7, is {7, 7, 9, 9}, a 2 x 2 block that holds (8, 8); i = 8 would be empty.
         for (int i = 0; i < 8; ++i) {
           const RECT r{i, i, 16 - i, 16 - i};
           c->FrameRect(&r, colour, alpha, nullptr);
         }
       }},
      {"DrawLine",
       [](IPellCanvas* c, COLORREF colour, BYTE alpha) {
         // One horizontal line per row, from above the canvas to below it, with both end points
         // off the canvas. Each row is drawn once, so no pixel blends twice.
         for (int y = -2; y < 18; ++y) {
           const POINT from{-3, y};
           const POINT to{30, y};
           c->DrawLine(&from, &to, colour, alpha);
         }
       }},
      {"FillRectPoints",
       [](IPellCanvas* c, COLORREF colour, BYTE alpha) {
         // A pen 40 wide centred on row 8 starts 20 rows above it and covers rows -12 to 27, so a
         // single line fills the canvas.
         const LinePen pen{7, colour, 40, kLineStyleSolid};
         const POINT from{-10, 8};
         const POINT to{30, 8};
         c->FillRectPoints(&from, &to, &pen, alpha);
       }},
  };
}

TEST(CanvasColours, AFillCoversExactlyItsRectangleInTheColourRefColour) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 8, 8);
  const RECT r{2, 2, 6, 6};
  // A COLORREF holds red in its lowest byte, while the pixel holds red in channel 2 and blue in
  // channel 0. Copying the value over without swapping the two would show blue here.
  canvas->FillRect(&r, 0x0000FF, 255);
  // The four corner pixels of the filled area: left and top are included at 2, and the last
  // covered column and row are 5.
  for (POINT inside : {POINT{2, 2}, POINT{5, 5}, POINT{2, 5}, POINT{5, 2}}) {
    const DWORD p = Pixel(canvas.get(), inside.x, inside.y);
    EXPECT_EQ(Channel(p, 0), 0) << inside.x << "," << inside.y;    // blue
    EXPECT_EQ(Channel(p, 1), 0) << inside.x << "," << inside.y;    // green
    EXPECT_EQ(Channel(p, 2), 255) << inside.x << "," << inside.y;  // red
    EXPECT_EQ(Channel(p, 3), 255) << inside.x << "," << inside.y;  // alpha
  }
  // Right and bottom edges are exclusive.
  for (POINT outside : {POINT{6, 6}, POINT{1, 1}, POINT{6, 2}, POINT{2, 6}}) {
    EXPECT_EQ(Pixel(canvas.get(), outside.x, outside.y), kClear) << outside.x << "," << outside.y;
  }
}

TEST(CanvasColours, EveryOperationBlendsOverWithItsConstantAlpha) {
  for (const DrawingOperation& op : FullCanvasOperations()) {
    SCOPED_TRACE(op.name);
    auto canvas = MakeCanvas(kChannel4CanvasId, 16, 16);
    const RECT all{0, 0, 16, 16};
    // An opaque black ground makes the result easy to work out: white at 128 gives 255 * 128 / 255
    // = 128 in each colour, and alpha stays 128 + 127 = 255, hence 0xFF808080. Two passes would
    // give about 192 instead.
    canvas->FillRect(&all, kBlack, 255);
    op.draw(canvas.get(), kWhite, 128);
    // Every operation here covers (8, 8) once.
    const DWORD p = Pixel(canvas.get(), 8, 8);
    EXPECT_TRUE(Near(p, 0xFF808080u)) << std::hex << p;
  }
}

TEST(CanvasColours, AlphaZeroChangesNothing) {
  for (const DrawingOperation& op : FullCanvasOperations()) {
    SCOPED_TRACE(op.name);
    auto canvas = MakeCanvas(kChannel4CanvasId, 16, 16);
    // Fills just the middle, and not quite opaquely, so that the operations run over both clear
    // and translucent pixels; either kind would show a change.
    const RECT part{4, 4, 12, 12};
    canvas->FillRect(&part, kGreen, 200);
    const std::vector<DWORD> before = AllPixels(canvas.get());
    op.draw(canvas.get(), kRed, 0);
    EXPECT_EQ(AllPixels(canvas.get()), before);
  }
}

TEST(CanvasColours, HalfTransparentColourOverTransparentStaysPremultiplied) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 4, 4);
  const RECT r{0, 0, 4, 4};
  canvas->FillRect(&r, kRed, 128);
  // Premultiplied means the colour is stored already scaled by alpha: red becomes 255 * 128 / 255
  // = 128, the same 0x80 as the alpha. Without the scaling the pixel would read 0x80FF0000.
  EXPECT_TRUE(Near(Pixel(canvas.get(), 1, 1), 0x80800000u)) << std::hex << Pixel(canvas.get(), 1, 1);
}

TEST(CanvasClip, NothingIsDrawnOutsideTheOpenRectangle) {
  std::vector<DrawingOperation> ops = FullCanvasOperations();
  // A blit takes its colour from a source surface, so the lambda first fills a source of the
  // canvas's size with the requested colour and alpha.
  ops.push_back({"BlitSurface", [](IPellCanvas* c, COLORREF colour, BYTE alpha) {
                   auto source = MakeCanvas(kChannel4CanvasId, 16, 16);
                   const RECT all{0, 0, 16, 16};
                   source->FillRect(&all, colour, alpha);
                   c->BlitSurface(source.get(), 0, 0, 0, 0, 16, 16);
                 }});
  // The image drawer, stretching and turning an image over the whole canvas.
  for (int turned : {0, 1}) {
    // The colour argument is ignored because the picture itself is opaque red. The entry therefore
    // fits this test, which draws in red, but not one that asks for another colour. The lambda
    // captures turned by value, since it runs after the loop variable is gone.
    ops.push_back({turned != 0 ? "DrawImage turned" : "DrawImage", [turned](IPellCanvas* c, COLORREF, BYTE alpha) {
                     auto image = MakePicture(4, 4, [](int, int) { return kOpaqueRed; });
                     auto drawer = MakeCanvasComponent<IImageDrawer>(kImageDrawerChannel4Id);
                     ImageDrawParams p = ImageRecord(kImageOpStretch, -8, -8, 32, 32, 4, 4);
                     p.alpha = alpha;
                     p.inset1 = turned;
                     p.inset2 = 16;
                     p.inset3 = 16;
                     p.insetFloat = 45.0f;
                     drawer->DrawImage(c, image.get(), &p);
                   }});
  }
  for (const DrawingOperation& op : ops) {
    SCOPED_TRACE(op.name);
    auto canvas = MakeCanvas(kChannel4CanvasId, 16, 16);
    const RECT all{0, 0, 16, 16};
    // The blue ground is laid before BeginRect, while nothing restricts drawing yet, so that any
    // red pixel outside the open rectangle stands out.
    canvas->FillRect(&all, kBlue, 255);
    Orvic::ILayeredSurface* surface = canvas->GetLayeredSurface();
    // An ASSERT rather than an EXPECT, because the pointer is dereferenced a few lines further on.
    ASSERT_NE(surface, nullptr);
    const RECT open{5, 5, 11, 11};
    // From here until EndRect drawing is confined to columns and rows 5 to 10, although each
    // operation tries to cover the whole canvas.
    surface->BeginRect(&open, 0, 0);
    op.draw(canvas.get(), kRed, 255);
    surface->EndRect(&open);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 5 && x < 11 && y >= 5 && y < 11;
        if (!inside) {
          ASSERT_EQ(Pixel(canvas.get(), x, y), kOpaqueBlue) << x << "," << y;
        }
      }
    }
    // Shows that the operation did draw inside the open rectangle; one that drew nothing at all
    // would pass the loop above.
    EXPECT_EQ(Pixel(canvas.get(), 8, 8), kOpaqueRed);
  }
}

TEST(CanvasClip, OperationsFarOutsideTheCanvasTouchNothing) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 8, 8);
  const RECT far{1000000, 1000000, 2000000000, 2000000000};
  canvas->FillRect(&far, kRed, 255);
  canvas->FrameRect(&far, kRed, 255, nullptr);
  // The end points are 4000000000 apart, more than a signed 32-bit int can hold, so a length
  // computed as a plain int difference would overflow.
  const POINT a{-2000000000, -5};
  const POINT b{2000000000, -5};
  canvas->DrawLine(&a, &b, kRed, 255);
  const LinePen wide{0, kRed, 2000000000, kLineStyleDash};
  const POINT c{-2000000000, 2000000000};
  const POINT d{2000000000, -2000000000};
  canvas->FillRectPoints(&c, &d, &wide, 255);  // a diagonal crossing the canvas
  // Source x runs from -2000000000 up to but not including 0, so it misses the canvas. On the
  // target side, x plus width is 4000000000, again beyond a signed 32-bit int.
  canvas->BlitSurface(canvas.get(), -2000000000, 2000000000, 2000000000, -2000000000, 2000000000, 2000000000);
  // Only the diagonal's wide pen reaches the canvas, covering all of it once.
  for (DWORD p : AllPixels(canvas.get())) ASSERT_EQ(p, kOpaqueRed);
}

TEST(CanvasLines, FrameRectIsAOnePixelOutlineInsideTheRectangle) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 12, 8);
  const RECT r{0, 0, 10, 5};
  // As large as the canvas, so this clip cuts nothing off; the next test uses one that does.
  const RECT clip{0, 0, 12, 8};
  canvas->FrameRect(&r, kRed, 255, &clip);
  // All four corners and points on three sides. With exclusive edges the right side of {0, 0, 10,
  // 5} is column 9 and its bottom side is row 4.
  for (POINT set : {POINT{0, 0}, POINT{9, 0}, POINT{0, 4}, POINT{9, 4}, POINT{5, 0}, POINT{0, 2}, POINT{9, 2}}) {
    EXPECT_EQ(Pixel(canvas.get(), set.x, set.y), kOpaqueRed) << set.x << "," << set.y;
  }
  // (1, 1) and (8, 3) lie just within the outline, (10, 0) and (0, 5) just beyond it.
  for (POINT clear : {POINT{1, 1}, POINT{10, 0}, POINT{0, 5}, POINT{8, 3}}) {
    EXPECT_EQ(Pixel(canvas.get(), clear.x, clear.y), kClear) << clear.x << "," << clear.y;
  }
}

TEST(CanvasLines, FrameRectCornersBlendOnceAndTheClipCutsTheOutline) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 12, 8);
  const RECT r{1, 1, 9, 6};
  const RECT clip{0, 0, 5, 8};
  // Half transparent white makes a double blend visible: a corner drawn once for each of its two
  // sides would hold about 192 rather than 128.
  canvas->FrameRect(&r, kWhite, 128, &clip);
  EXPECT_EQ(Pixel(canvas.get(), 1, 1), Pixel(canvas.get(), 3, 1));  // corner like any side pixel
  EXPECT_EQ(Pixel(canvas.get(), 1, 5), Pixel(canvas.get(), 1, 3));
  EXPECT_EQ(Pixel(canvas.get(), 8, 1), kClear);  // right side outside the clip
  // On the top side, but the clip's right edge is exclusive too, so column 4 is the last that may
  // be drawn.
  EXPECT_EQ(Pixel(canvas.get(), 5, 1), kClear);
}

// When a rectangle is one pixel wide or high, its opposite sides fall on the same pixels, yet
// these must still blend once. White at 128 over a clear canvas gives 0x80808080; drawing both
// sides would give more.
TEST(CanvasLines, NarrowRectanglesStillGetOneOutline) {
  struct Case {
    RECT rect;
    std::vector<POINT> set;
  };
  const std::vector<Case> cases = {
      {{2, 2, 3, 3}, {{2, 2}}},                  // a single pixel
      {{1, 3, 7, 4}, {{1, 3}, {6, 3}}},          // one row
      {{4, 1, 5, 6}, {{4, 1}, {4, 3}, {4, 5}}},  // one column
      {{1, 1, 4, 3}, {{1, 1}, {3, 1}, {1, 2}, {3, 2}}},
  };
  for (const Case& c : cases) {
    auto canvas = MakeCanvas(kChannel4CanvasId, 8, 8);
    canvas->FrameRect(&c.rect, kWhite, 128, nullptr);
    for (POINT p : c.set) EXPECT_TRUE(Near(Pixel(canvas.get(), p.x, p.y), 0x80808080u)) << p.x << "," << p.y;
  }
}

TEST(CanvasLines, DrawLineExcludesItsEndPoint) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 10, 10);
  const POINT from{3, 2};
  const POINT to{3, 7};
  canvas->DrawLine(&from, &to, kRed, 255);
  EXPECT_EQ(SetInColumn(canvas.get(), 3, 0, 10, kOpaqueRed), (std::vector<int>{2, 3, 4, 5, 6}));
  std::vector<DWORD> pixels = AllPixels(canvas.get());
  int set = 0;
  // Counts pixels of any colour other than clear, so faint ones beside the line, which the search
  // for opaque red passes over, would raise the total above 5.
  for (DWORD p : pixels) set += p != kClear ? 1 : 0;
  EXPECT_EQ(set, 5);  // exactly those, not antialiased
}

TEST(CanvasLines, LinesRunEitherWayAndDiagonalsStepOnePixelPerColumn) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 10, 10);
  const POINT right{8, 1};
  const POINT left{2, 1};
  // The from point at 8 is drawn and the to point at 2 is not. Which end is left out follows the
  // direction of the line, not the smaller coordinate.
  canvas->DrawLine(&right, &left, kRed, 255);  // leftwards: 8 down to 3
  EXPECT_EQ(SetInRow(canvas.get(), 1, 0, 10, kOpaqueRed), (std::vector<int>{3, 4, 5, 6, 7, 8}));

  const POINT a{0, 3};
  const POINT b{6, 9};
  canvas->DrawLine(&a, &b, kGreen, 255);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Pixel(canvas.get(), i, 3 + i), kOpaqueGreen) << i;
  EXPECT_EQ(Pixel(canvas.get(), 6, 9), kClear);
  // Beside the first pixel on the same row; a line that filled in its steps sideways would set it.
  EXPECT_EQ(Pixel(canvas.get(), 1, 3), kClear);
}

// The first row is 5 minus half the width, rounded down: width 3 starts at 5 - 1 = 4 and width 4
// at 5 - 2 = 3. An even width thus reaches one row further before the line than after it. Widths
// of zero or less draw as width 1.
TEST(CanvasLines, APenOfWidthWCoversWRowsStartingHalfBefore) {
  struct Case {
    int width;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {1, {5}}, {2, {4, 5}}, {3, {4, 5, 6}}, {4, {3, 4, 5, 6}}, {0, {5}}, {-3, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto canvas = MakeCanvas(kChannel4CanvasId, 12, 12);
    const LinePen pen{99, kRed, c.width, kLineStyleSolid};  // the kind is ignored
    const POINT from{1, 5};
    const POINT to{9, 5};
    canvas->FillRectPoints(&from, &to, &pen, 255);
    EXPECT_EQ(SetInColumn(canvas.get(), 4, 0, 12, kOpaqueRed), c.rows);
    // The width spreads across the line and never lengthens it: from 1 to 9 covers columns 1 to 8
    // for each width, the end point being left out.
    EXPECT_EQ(SetInRow(canvas.get(), 5, 0, 12, kOpaqueRed), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // The same across a vertical line: columns.
    auto vertical = MakeCanvas(kChannel4CanvasId, 12, 12);
    const POINT top{5, 1};
    const POINT bottom{5, 9};
    vertical->FillRectPoints(&top, &bottom, &pen, 255);
    EXPECT_EQ(SetInRow(vertical.get(), 4, 0, 12, kOpaqueRed), c.rows);
  }
}

// At width 1 the dash, dash-dot and dash-dot-dot patterns repeat after 24 pixels and the dot
// pattern after 6. The strings run past 24, so they also check that the pattern starts again: a
// dash is 18 on and 6 off, then on once more.
TEST(CanvasLines, PenStylesFollowTheirPatternFromTheFromPoint) {
  struct Case {
    int style;
    const char* pattern;  // '#' on, '.' off, from the from point
  };
  const std::vector<Case> cases = {
      {kLineStyleSolid, "##############################"},
      {kLineStyleDash, "##################......######"},
      {kLineStyleDot, "###...###...###...###...###..."},
      {kLineStyleDashDot, "#########......###......######"},
      {kLineStyleDashDotDot, "#########...###...###...######"},
      {77, "##############################"},  // an unknown style draws solid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const int length = static_cast<int>(std::string(c.pattern).size());
    auto forwards = MakeCanvas(kChannel4CanvasId, 40, 4);
    const LinePen pen{0, kRed, 1, c.style};
    const POINT from{2, 1};
    // The end point is exclusive, so adding the full length draws exactly as many pixels as the
    // pattern has characters.
    const POINT to{2 + length, 1};
    forwards->FillRectPoints(&from, &to, &pen, 255);
    std::string seen;
    for (int i = 0; i < length; ++i) seen += Pixel(forwards.get(), 2 + i, 1) == kOpaqueRed ? '#' : '.';
    EXPECT_EQ(seen, c.pattern);

    // Drawn the other way, the pattern starts at the other end.
    auto backwards = MakeCanvas(kChannel4CanvasId, 40, 4);
    const POINT start{2 + length, 1};
    const POINT end{2, 1};
    backwards->FillRectPoints(&start, &end, &pen, 255);
    std::string reversed;
    // Reads from the from point leftwards: i = 0 is the start pixel itself, and the last step
    // stops one short of the excluded end at column 2.
    for (int i = 0; i < length; ++i) reversed += Pixel(backwards.get(), 2 + length - i, 1) == kOpaqueRed ? '#' : '.';
    EXPECT_EQ(reversed, c.pattern);
  }
}

TEST(CanvasBlit, BlitSurfaceCompositesOverAndLetsWhatIsBeneathThrough) {
  auto canvas = MakeCanvas(kNormalCanvasId, 8, 8);
  const RECT all{0, 0, 8, 8};
  canvas->FillRect(&all, kRed, 255);
  auto bind = MakeCanvas(kChannel4CanvasId, 4, 4);
  // Covers the whole source with half transparent blue; the next fill then replaces its right two
  // columns with opaque green, which leaves nothing of the blue there.
  const RECT half{0, 0, 4, 4};
  bind->FillRect(&half, kBlue, 128);
  const RECT opaque{2, 0, 4, 4};
  bind->FillRect(&opaque, kGreen, 255);

  // The source position comes first, then the target position, then the size: columns and rows 1
  // to 3 of bind land on 5 to 7 of the canvas.
  canvas->BlitSurface(bind.get(), 1, 1, 5, 5, 3, 3);
  const DWORD mixed = Pixel(canvas.get(), 5, 5);  // bind (1,1): half blue over red
  // The red beneath keeps the share the blue leaves it, 255 * 127 / 255 = 127, and the range
  // allows one step of rounding either way.
  EXPECT_GE(Channel(mixed, 2), 126);
  EXPECT_LE(Channel(mixed, 2), 128);
  EXPECT_NEAR(Channel(mixed, 0), 128, 1);
  EXPECT_EQ(Channel(mixed, 3), 255);
  EXPECT_EQ(Pixel(canvas.get(), 6, 5), kOpaqueGreen);  // bind (2,1)
  EXPECT_EQ(Pixel(canvas.get(), 4, 5), kOpaqueRed);    // left of the copied part
  EXPECT_EQ(Pixel(canvas.get(), 5, 4), kOpaqueRed);    // above it
  // Bind (3,3) is the last source pixel; bind (4, ...) does not exist, so (8, ...) is not reached.
  EXPECT_EQ(Pixel(canvas.get(), 7, 7), kOpaqueGreen);
}

TEST(CanvasBlit, BlitWithinOneCanvasReadsThePixelsAsTheyWereBefore) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 8, 1);
  for (int x = 0; x < 4; ++x) {
    const RECT px{x, 0, x + 1, 1};
    // The value stays below 256 and so sets red alone: the four pixels hold 10, 50, 90 and 130,
    // which lets each be recognised after the move.
    canvas->FillRect(&px, static_cast<COLORREF>(x * 40 + 10), 255);
  }
  // Source columns 0 to 3 go to columns 1 to 4. Copying left to right in place would overwrite
  // column 1 before it is read and spread the 10 along the row.
  canvas->BlitSurface(canvas.get(), 0, 0, 1, 0, 4, 1);  // overlapping, one to the right
  EXPECT_EQ(Channel(Pixel(canvas.get(), 1, 0), 2), 10);
  EXPECT_EQ(Channel(Pixel(canvas.get(), 2, 0), 2), 50);
  EXPECT_EQ(Channel(Pixel(canvas.get(), 4, 0), 2), 130);
}

TEST(CanvasBadInput, NullPointersAndEmptyRectanglesDrawNothing) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 8, 8);
  const POINT p{1, 1};
  const LinePen pen{0, kRed, 1, kLineStyleSolid};
  const RECT empty{5, 5, 5, 9};
  // Right and bottom lie before left and top. Such a rectangle counts as empty; its edges are not
  // swapped to make it drawable.
  const RECT inverted{6, 6, 2, 2};
  canvas->FillRect(nullptr, kRed, 255);
  canvas->FillRect(&empty, kRed, 255);
  canvas->FillRect(&inverted, kRed, 255);
  canvas->FrameRect(nullptr, kRed, 255, nullptr);
  canvas->FrameRect(&empty, kRed, 255, nullptr);
  canvas->FrameRect(&inverted, kRed, 255, nullptr);
  canvas->DrawLine(nullptr, &p, kRed, 255);
  canvas->DrawLine(&p, nullptr, kRed, 255);
  canvas->DrawLine(&p, &p, kRed, 255);  // a line without length
  // The pen is valid in this call and the next, so the null point alone has to stop the drawing.
  canvas->FillRectPoints(nullptr, &p, &pen, 255);
  canvas->FillRectPoints(&p, nullptr, &pen, 255);
  canvas->FillRectPoints(&p, &p, nullptr, 255);
  canvas->BlitSurface(nullptr, 0, 0, 0, 0, 8, 8);
  canvas->GetSize(nullptr);
  canvas->GetLayeredSurface()->BeginRect(nullptr, 0, 0);
  for (DWORD px : AllPixels(canvas.get())) ASSERT_EQ(px, kClear);
}

TEST(CanvasBadInput, ANonPositiveSizeGivesAnEmptyCanvasOnWhichEverythingDoesNothing) {
  for (POINT size : {POINT{0, 10}, POINT{10, 0}, POINT{-4, -4}}) {
    auto canvas = MakeCanvas(kChannel4CanvasId, 8, 8);
    canvas->SetSize(size.x, size.y);
    // Starts at -1 so that the zeros expected below must have been written by GetSize.
    int got[2] = {-1, -1};
    canvas->GetSize(got);
    // One side that is not positive empties both: a request for 0 x 10 reports 0 x 0, not 0 x 10.
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], 0);
    EXPECT_EQ(canvas->GetLayeredSurface()->GetBitmap(), nullptr);
    for (const DrawingOperation& op : FullCanvasOperations()) op.draw(canvas.get(), kRed, 255);
    auto other = MakeCanvas(kChannel4CanvasId, 4, 4);
    // The empty canvas serves first as the target and then as the source; the second blit must
    // leave the other canvas clear, which the last check confirms.
    canvas->BlitSurface(other.get(), 0, 0, 0, 0, 4, 4);
    other->BlitSurface(canvas.get(), 0, 0, 0, 0, 4, 4);
    const RECT r{0, 0, 4, 4};
    canvas->GetLayeredSurface()->BeginRect(&r, 0, 0);
    canvas->GetLayeredSurface()->EndRect(&r);
    canvas->BeginDraw();
    canvas->EndDraw();
    EXPECT_EQ(AllPixels(other.get()), std::vector<DWORD>(16, kClear));
  }
}

TEST(CanvasBadInput, ASideAbove16384IsRefusedAndTheOldSizeKept) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 8, 6);
  const RECT r{0, 0, 8, 6};
  canvas->FillRect(&r, kRed, 255);
  // One side over the limit is enough to refuse the whole request; the side that would fit is not
  // taken over either.
  for (POINT size : {POINT{16385, 10}, POINT{10, 16385}, POINT{100000, 100000}}) {
    canvas->SetSize(size.x, size.y);
    int got[2] = {0, 0};
    canvas->GetSize(got);
    EXPECT_EQ(got[0], 8);
    EXPECT_EQ(got[1], 6);
  }
  EXPECT_EQ(Pixel(canvas.get(), 7, 5), kOpaqueRed);  // the pixels stay too
}

TEST(CanvasSize, ANewSizeStartsFullyTransparentAndTheSameSizeKeepsThePixels) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 6, 6);
  for (DWORD p : AllPixels(canvas.get())) ASSERT_EQ(p, kClear);
  const RECT r{0, 0, 6, 6};
  canvas->FillRect(&r, kRed, 255);
  // Setting the size a canvas already has must not clear it.
  canvas->SetSize(6, 6);
  EXPECT_EQ(Pixel(canvas.get(), 3, 3), kOpaqueRed);
  // Wider but lower than before, so old and new areas overlap, and still nothing of the red may be
  // carried over.
  canvas->SetSize(9, 4);
  int got[2] = {0, 0};
  canvas->GetSize(got);
  EXPECT_EQ(got[0], 9);
  EXPECT_EQ(got[1], 4);
  for (DWORD p : AllPixels(canvas.get())) ASSERT_EQ(p, kClear);
}

}  // namespace
}  // namespace OrvicTest
