// Region handles: set arithmetic, exclusive edges, moves, empty results, the run pattern the
// image elements build their window regions from, and bad handles and coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Kernel.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Checks region handles by combining, moving and replacing small rectangles, then asking for the
// result's type, bounding box and single pixels. The box alone cannot tell an L-shape from a full
// rectangle, so tests pair it with PtInRegion, EqualRgn or the region's rectangles. The fixture's
// Make owns the regions it returns until TearDown. Regions that a test deletes itself come
// straight from the create functions, so that none is deleted twice.
bool SameBox(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The box starts at -1 on each side, so a call that writes nothing cannot pass for the all-zero
// box of an empty region.
RECT Box(HRGN region) {
  RECT box{-1, -1, -1, -1};
  GetRgnBox(region, &box);
  return box;
}

// Regions made in a test and deleted when it ends.
class GdiRegionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HRGN region : m_made) DeleteObject(region);
  }
  // The handle belongs to the fixture, so a test must not delete it. This lets Make be called
  // inside an argument list without keeping the handle.
  HRGN Make(int left, int top, int right, int bottom) {
    m_made.push_back(CreateRectRgn(left, top, right, bottom));
    return m_made.back();
  }

 private:
  std::vector<HRGN> m_made;
};

TEST_F(GdiRegionTest, UnionOfOverlappingSquaresIsComplexWithTheirCommonBox) {
  const HRGN a = Make(0, 0, 10, 10);
  const HRGN b = Make(5, 5, 15, 15);
  const HRGN result = Make(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(result, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(SameBox(Box(result), RECT{0, 0, 15, 15}));
  // The point lies in the common box but in neither square, so a union that merely returned its
  // box would fail here.
  EXPECT_FALSE(PtInRegion(result, 12, 2));
  EXPECT_TRUE(PtInRegion(result, 12, 12));

  EXPECT_EQ(OffsetRgn(result, 3, 4), COMPLEXREGION);
  EXPECT_TRUE(SameBox(Box(result), RECT{3, 4, 18, 19}));
  // These are the two earlier points moved by (3, 4): (12, 12) becomes (15, 16) and (12, 2)
  // becomes (15, 6).
  EXPECT_TRUE(PtInRegion(result, 15, 16));
  EXPECT_FALSE(PtInRegion(result, 15, 6));
}

TEST_F(GdiRegionTest, EveryCombineModeGivesItsPixels) {
  struct Case {
    int mode;
    int kind;
    RECT box;
    std::vector<POINT> inside;
    std::vector<POINT> outside;
  };
  // The squares share 5..10 on both axes. RGN_XOR removes that part and leaves two L-shapes, so
  // the box is as large as the union's. RGN_DIFF cuts one corner from the first square, whose box
  // stays 0..10, and RGN_COPY ignores the second square's pixels.
  const std::vector<Case> cases = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{5, 5}, {9, 9}}, {{4, 5}, {10, 9}, {12, 12}}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {{0, 0}, {7, 7}, {14, 14}}, {{12, 2}, {2, 12}, {15, 15}}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{0, 0}, {14, 14}, {9, 4}}, {{7, 7}, {5, 5}, {12, 2}}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {{0, 0}, {9, 4}, {4, 9}}, {{5, 5}, {9, 9}, {12, 12}}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{0, 0}, {9, 9}}, {{10, 10}, {12, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const HRGN result = Make(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, Make(0, 0, 10, 10), Make(5, 5, 15, 15), c.mode), c.kind);
    EXPECT_TRUE(SameBox(Box(result), c.box));
    for (const POINT& p : c.inside) EXPECT_TRUE(PtInRegion(result, p.x, p.y)) << p.x << "," << p.y;
    for (const POINT& p : c.outside) EXPECT_FALSE(PtInRegion(result, p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(GdiRegionTest, RightAndBottomEdgesAreOutside) {
  const HRGN square = Make(0, 0, 10, 10);
  const struct {
    POINT point;
    BOOL inside;
  } cases[] = {{{0, 0}, TRUE}, {{9, 9}, TRUE}, {{10, 0}, FALSE}, {{0, 10}, FALSE}, {{-1, 0}, FALSE}, {{0, -1}, FALSE}};
  for (const auto& c : cases) {
    EXPECT_EQ(PtInRegion(square, c.point.x, c.point.y), c.inside) << c.point.x << "," << c.point.y;
  }
  // Starts at x = 10, the first column outside the square, so the two share an edge but no pixel.
  // The overlapping rectangle shares only the pixel (9, 9).
  const RECT touching{10, 0, 20, 10};
  const RECT overlapping{9, 9, 20, 20};
  EXPECT_FALSE(RectInRegion(square, &touching));
  EXPECT_TRUE(RectInRegion(square, &overlapping));
}

TEST_F(GdiRegionTest, EmptyResultsAnswerNullRegionAndAnEmptyBox) {
  // Starts with one pixel, so the empty box below proves that the old content was replaced.
  const HRGN result = Make(1, 1, 2, 2);
  EXPECT_EQ(CombineRgn(result, Make(0, 0, 10, 10), Make(20, 20, 30, 30), RGN_AND), NULLREGION);
  EXPECT_TRUE(SameBox(Box(result), RECT{}));
  EXPECT_EQ(GetRgnBox(result, nullptr), ERROR);
  // Moving an empty region succeeds and still answers NULLREGION, which is distinct from ERROR.
  EXPECT_EQ(OffsetRgn(result, 5, 5), NULLREGION);
  EXPECT_EQ(CombineRgn(result, Make(0, 0, 10, 10), Make(0, 0, 10, 10), RGN_DIFF), NULLREGION);
}

TEST_F(GdiRegionTest, InvertedRectanglesMakeEmptyRegions) {
  // Left beyond right, top beyond bottom, and zero width. If the edges of the first two were
  // swapped into order, they would contain the point (5, 5) tested below.
  for (const RECT& r : {RECT{10, 0, 0, 10}, RECT{0, 10, 10, 0}, RECT{5, 5, 5, 9}}) {
    const HRGN region = Make(r.left, r.top, r.right, r.bottom);
    ASSERT_NE(region, nullptr);
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    EXPECT_TRUE(SameBox(box, RECT{}));
    EXPECT_FALSE(PtInRegion(region, 5, 5));
  }
  // Empty regions are equal whatever coordinates they were made from.
  EXPECT_TRUE(EqualRgn(Make(10, 0, 0, 10), Make(3, 3, 3, 3)));
}

TEST_F(GdiRegionTest, EqualRegionsHoldTheSamePixelsHoweverBuilt) {
  const HRGN halves = Make(0, 0, 0, 0);
  // Side-by-side halves merge into one rectangle.
  EXPECT_EQ(CombineRgn(halves, Make(0, 0, 5, 10), Make(5, 0, 10, 10), RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(halves, Make(0, 0, 10, 10)));
  // One extra row is enough to make the regions differ.
  EXPECT_FALSE(EqualRgn(halves, Make(0, 0, 10, 11)));
  const RECT whole{0, 0, 10, 10};
  const HRGN fromRect = CreateRectRgnIndirect(&whole);
  EXPECT_TRUE(EqualRgn(halves, fromRect));
  DeleteObject(fromRect);
}

TEST_F(GdiRegionTest, TheDestinationMayBeOneOfTheSources) {
  const HRGN a = Make(0, 0, 10, 10);
  EXPECT_EQ(CombineRgn(a, a, Make(20, 0, 30, 10), RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(a, 25, 5));
  // All three arguments are the same handle, so both sources must be read before the destination
  // is overwritten.
  EXPECT_EQ(CombineRgn(a, a, a, RGN_XOR), NULLREGION);
}

// A region collected piece by piece in place answers each step's type as if merged at once.
TEST_F(GdiRegionTest, CollectingPiecesInPlaceAnswersEachStepsType) {
  // The first four pieces build a 10 x 10 square, passing through an L-shape at the third, and the
  // next two add no pixels. The lone pixel at (20, 20) then keeps the type complex, even when the
  // ninth piece completes a 20 x 20 square, until the last row closes everything into 21 x 21.
  const struct {
    RECT piece;
    int kind;
  } steps[] = {
      {{0, 0, 5, 5}, SIMPLEREGION},    {{5, 0, 10, 5}, SIMPLEREGION},  {{0, 5, 5, 10}, COMPLEXREGION},
      {{5, 5, 10, 10}, SIMPLEREGION},  {{2, 2, 8, 8}, SIMPLEREGION},   {{0, 0, 10, 10}, SIMPLEREGION},
      {{20, 20, 21, 21}, COMPLEXREGION}, {{10, 0, 20, 20}, COMPLEXREGION}, {{0, 10, 20, 20}, COMPLEXREGION},
      {{20, 0, 21, 20}, COMPLEXREGION}, {{0, 20, 21, 21}, SIMPLEREGION},
  };
  const HRGN collected = Make(0, 0, 0, 0);
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.piece.left << "," << step.piece.top);
    const HRGN piece = Make(step.piece.left, step.piece.top, step.piece.right, step.piece.bottom);
    EXPECT_EQ(CombineRgn(collected, collected, piece, RGN_OR), step.kind);
  }
  EXPECT_TRUE(EqualRgn(collected, Make(0, 0, 21, 21)));
  // The same with the collected region as the second source.
  const HRGN other = Make(0, 0, 3, 3);
  EXPECT_EQ(CombineRgn(other, Make(3, 0, 6, 3), other, RGN_OR), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(other, Make(10, 0, 12, 3), other, RGN_OR), COMPLEXREGION);
  // The point falls in the gap between the merged 0..6 and the separate 10..12.
  EXPECT_FALSE(PtInRegion(other, 8, 1));
  EXPECT_TRUE(PtInRegion(other, 11, 2));
}

TEST_F(GdiRegionTest, BadSourcesLeaveTheDestinationAsItWas) {
  // Created without Make because the test deletes it at once and TearDown must not delete it
  // again.
  const HRGN deleted = CreateRectRgn(0, 0, 4, 4);
  ASSERT_TRUE(DeleteObject(deleted));
  const HRGN unknown = reinterpret_cast<HRGN>(static_cast<std::uintptr_t>(0xBAD1));
  const HRGN good = Make(0, 0, 8, 8);
  // Each row has one fault. The valid modes run from RGN_AND, 1, to RGN_COPY, 5, so 0 and 6 lie
  // just outside on either side.
  const struct {
    const char* name;
    HRGN first;
    HRGN second;
    int mode;
  } cases[] = {
      {"deleted first source", deleted, good, RGN_OR},     {"deleted second source", good, deleted, RGN_AND},
      {"unknown first source", unknown, good, RGN_DIFF},   {"unknown second source", good, unknown, RGN_XOR},
      {"null second source", good, nullptr, RGN_OR},       {"null first source", nullptr, good, RGN_COPY},
      {"mode 0", good, good, 0},                           {"mode 6", good, good, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh destination for each row, with four different edges, so that clearing it or copying
    // a source into it would show in the box.
    const HRGN destination = Make(2, 3, 5, 7);
    EXPECT_EQ(CombineRgn(destination, c.first, c.second, c.mode), ERROR);
    EXPECT_TRUE(SameBox(Box(destination), RECT{2, 3, 5, 7}));
  }
  EXPECT_EQ(CombineRgn(deleted, good, good, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(unknown, good, good, RGN_OR), ERROR);
  // RGN_COPY needs no second source, so null is accepted here although the same null is refused
  // with RGN_OR.
  EXPECT_EQ(CombineRgn(Make(0, 0, 1, 1), good, nullptr, RGN_COPY), SIMPLEREGION);
}

TEST_F(GdiRegionTest, DeletedAndUnknownRegionsAreRefusedEverywhere) {
  const HRGN region = CreateRectRgn(0, 0, 4, 4);
  EXPECT_EQ(GetObjectType(region), OBJ_REGION);
  EXPECT_TRUE(DeleteObject(region));
  EXPECT_FALSE(DeleteObject(region));
  // Must directly follow the failed delete, before another call can change the last error.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  RECT box;
  EXPECT_EQ(GetObjectType(region), 0u);
  EXPECT_EQ(OffsetRgn(region, 1, 1), ERROR);
  EXPECT_EQ(GetRgnBox(region, &box), ERROR);
  EXPECT_FALSE(PtInRegion(region, 1, 1));
  EXPECT_FALSE(RectInRegion(region, &box));
  EXPECT_FALSE(SetRectRgn(region, 0, 0, 1, 1));
  // Even comparing the handle with itself fails, so the handle is checked before any shortcut for
  // identical arguments.
  EXPECT_FALSE(EqualRgn(region, region));
  std::vector<RECT> rects;
  EXPECT_FALSE(GetRegionRects(region, rects));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
}

TEST_F(GdiRegionTest, CoordinatesStayInsideTheRegionRange) {
  // Creation clamps coordinates to the limit on each side, whereas the moves below are refused
  // instead of clamped.
  const HRGN huge = Make(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_TRUE(SameBox(Box(huge), RECT{-kMaxRegionCoordinate, -kMaxRegionCoordinate, kMaxRegionCoordinate,
                                       kMaxRegionCoordinate}));
  EXPECT_TRUE(PtInRegion(huge, 0, 0));
  // A move that would leave the range is refused and changes nothing.
  const HRGN square = Make(0, 0, 10, 10);
  EXPECT_EQ(OffsetRgn(square, INT_MAX, 0), ERROR);
  EXPECT_EQ(OffsetRgn(square, 0, INT_MIN), ERROR);
  EXPECT_TRUE(SameBox(Box(square), RECT{0, 0, 10, 10}));
  // The right edge lands on 10 + (kMaxRegionCoordinate - 10), exactly the limit, which is still
  // allowed.
  EXPECT_EQ(OffsetRgn(square, kMaxRegionCoordinate - 10, 0), SIMPLEREGION);
}

TEST_F(GdiRegionTest, SetRectRgnReplacesThePixels) {
  const HRGN region = Make(0, 0, 0, 0);
  // Two separate pieces, so the equality below also shows that neither survives the replacement.
  CombineRgn(region, Make(0, 0, 5, 5), Make(10, 10, 15, 15), RGN_OR);
  EXPECT_TRUE(SetRectRgn(region, 20, 20, 30, 25));
  EXPECT_TRUE(EqualRgn(region, Make(20, 20, 30, 25)));
}

// The image elements build window regions as a rectangle minus one-pixel-high runs of
// transparent pixels; every run pixel must be cut out and nothing beside it.
TEST_F(GdiRegionTest, ARectangleMinusRunsExcludesExactlyTheRunPixels) {
  struct Run {
    int left;
    int right;
    int y;
  };
  std::vector<Run> runs;
  for (int i = 0; i < 64; ++i) {
    // Rows are at 8i + 1 to 8i + 3, so the rows directly above and below a run hold no other run.
    // The highest is 63 * 8 + 1 = 505, inside the 512 square.
    const int y = i * 8 + 1 + (i % 3);
    const int left = (i * 37) % 400 + 1;
    // Widths go up to 90 and the second run starts 100 further right, so at least ten pixels
    // separate the two. For i = 5 they are 186..252 and 286..287 on row 43. Left edges start at 1
    // and right edges stay at or below 505, which keeps the neighbours probed later inside the
    // square.
    runs.push_back(Run{left, left + (i * 13) % 90 + 1, y});
    // A second run on the same row, apart from the first.
    runs.push_back(Run{left + 100, left + 100 + i % 5 + 1, y});
  }
  const HRGN collected = Make(0, 0, 0, 0);
  long runPixels = 0;
  for (const Run& run : runs) {
    const HRGN piece = CreateRectRgn(run.left, run.y, run.right, run.y + 1);
    CombineRgn(collected, collected, piece, RGN_OR);
    // The piece can go at once, because the collected region holds the pixels itself.
    DeleteObject(piece);
    // Adding up widths gives the exact number of cut pixels only because no two runs overlap.
    runPixels += run.right - run.left;
  }
  const HRGN shape = Make(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(shape, Make(0, 0, 512, 512), collected, RGN_DIFF), COMPLEXREGION);

  // Probes both ends of the run and the pixels next to it on all four sides, catching an edge that
  // is off by one.
  for (const Run& run : runs) {
    SCOPED_TRACE(run.y);
    EXPECT_FALSE(PtInRegion(shape, run.left, run.y));
    EXPECT_FALSE(PtInRegion(shape, run.right - 1, run.y));
    EXPECT_TRUE(PtInRegion(shape, run.left - 1, run.y));
    EXPECT_TRUE(PtInRegion(shape, run.right, run.y));
    EXPECT_TRUE(PtInRegion(shape, run.left, run.y - 1));
    EXPECT_TRUE(PtInRegion(shape, run.left, run.y + 1));
  }
  std::vector<RECT> rects;
  ASSERT_TRUE(GetRegionRects(shape, rects));
  long area = 0;
  for (const RECT& r : rects) area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  // The point probes cover only the runs' surroundings; the total area catches stray cuts
  // elsewhere. It also requires that the returned rectangles do not overlap, since shared pixels
  // would be counted twice.
  EXPECT_EQ(area, 512L * 512L - runPixels);
}

}  // namespace
}  // namespace OrvicTest
