// The colour fill and the bordered rectangle: what they load, draw through the canvas, put into
// their paint records and answer about size, hits and transparency.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrameElementTestBase.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "scene/frames/CBorderRect.h"
#include "scene/frames/CColorFill.h"
#include "scene/layers/CNormalScene.h"
#include "scene/painting/PaintRecordList.h"

using namespace Orvic;

namespace {

using OrvicTest::FrameElementTestBase;

// A scene that keeps what it hears about shown state and bounds.
class ReportingScene final : public OrvicTest::NullScene {
 public:
  // Each notice is kept as an element and flag pair in order of arrival, so a test can check both
  // how many came and what the first one said.
  void OnElementShowChanged(IVisualElement* element, BOOL shown) override { shows.emplace_back(element, shown); }
  void OnElementRectChanged(IVisualElement*, const RECT* bounds) override {
    // A report with null bounds is dropped, so the size of rects counts just the reports that
    // carried a rectangle.
    if (bounds != nullptr) rects.push_back(*bounds);
  }
  std::vector<std::pair<IVisualElement*, BOOL>> shows;
  std::vector<RECT> rects;
};

// The record bytes of the only pair, and its drawer.
template <std::size_t kSize>
std::vector<std::uint8_t> OnlyRecord(const Orvic::PaintRecordList& list, void** drawer = nullptr) {
  // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. With no
  // pair the result is empty, and the caller's ASSERT on the size stops the test before any byte
  // is read.
  EXPECT_EQ(list.GetPairCount(), 1);
  if (list.GetPairCount() < 1) return {};
  if (drawer != nullptr) *drawer = list.GetPairs()[0].drawer;
  const auto* bytes = static_cast<const std::uint8_t*>(list.GetPairs()[0].record);
  // The bytes are copied out, so the vector stays valid whatever later happens to the list.
  return std::vector<std::uint8_t>(bytes, bytes + kSize);
}

// memcpy reads the value without asking for alignment. Nothing checks the range: offset + 4 must
// not pass the end of bytes, which the callers make sure of by asserting the record size first.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof(value));
  return value;
}

class ColorFillTest : public FrameElementTestBase {};

TEST_F(ColorFillTest, OnlyAColourLoadsOpaqueAndDrawFillsExactlyTheClip) {
  auto* fill = New<CColorFill>(kColorFillId);
  CPropertySet* set = Set();
  // Black is the telling colour here: its value is 0, so an answer of 1 shows that the presence of
  // the key counts and not a non-zero value.
  set->SetDWord(0x20000A, 0x000000);
  EXPECT_EQ(fill->LoadFromPropertySet(set), 1);
  EXPECT_EQ(fill->GetColor(), 0x000000u);
  const RECT clip{3, 4, 20, 9};
  // The position 100,200 leaves no trace in the recorded call; the filled area is the clip itself,
  // 3,4 to 20,9.
  EXPECT_EQ(fill->Draw(&m_canvas, 100, 200, &clip), 1);
  EXPECT_EQ(m_canvas.Calls(), std::vector<std::string>{"FillRect(3,4,20,9,0x0,255)"});
  // A null canvas still answers 1 here, while CBorderRect::Draw answers 0 for the same input.
  EXPECT_EQ(fill->Draw(nullptr, 0, 0, &clip), 1);
  EXPECT_EQ(fill->LoadFromPropertySet(nullptr), 0);
  EXPECT_EQ(fill->LoadFromPropertySet(Set()), 0) << "nothing that changes the look";
  EXPECT_EQ(fill->GetImageKind(), 1);
  EXPECT_EQ(fill->IsEmpty(), 0);
  EXPECT_EQ(fill->CreateRegion(), nullptr);
  EXPECT_EQ(fill->FindFrame(0), -1);
  EXPECT_EQ(New<CColorFill>(kColorFillId)->GetColor(), 0xFFFFFFu) << "a new fill is white";
}

TEST_F(ColorFillTest, ItsRecordHoldsAlphaClipAndColourAndAlphaZeroStillGivesOne) {
  auto* fill = New<CColorFill>(kColorFillId);
  CPropertySet* set = Set();
  set->SetDWord(0x20000A, 0x123456);
  // Alpha 0 would show nothing on screen, yet the load answers 1 and a record is still collected,
  // so callers cannot take a record as a sign of visible paint.
  set->SetByte(Orvic::kPropAlpha, 0);
  ASSERT_EQ(fill->LoadFromPropertySet(set), 1);
  Orvic::PaintRecordList list;
  EXPECT_EQ(fill->CollectPaintRecords(&list, 50, 60, RECT{1, 2, 30, 40}), 1);
  void* drawer = nullptr;
  // The layout checked below is one alpha byte at offset 4, the clip as four 32-bit values from 8
  // to 23, and the colour at 24, which makes 28 bytes. Moving a field of FillRecord breaks these
  // offsets.
  const auto bytes = OnlyRecord<sizeof(FillRecord)>(list, &drawer);
  ASSERT_EQ(bytes.size(), 28U);
  EXPECT_EQ(bytes[4], 0) << "alpha";
  // The clip comes through as given; the position 50,60 passed to the collection appears nowhere
  // in the record.
  EXPECT_EQ(Int32At(bytes, 8), 1);
  EXPECT_EQ(Int32At(bytes, 12), 2);
  EXPECT_EQ(Int32At(bytes, 16), 30);
  EXPECT_EQ(Int32At(bytes, 20), 40);
  EXPECT_EQ(static_cast<std::uint32_t>(Int32At(bytes, 24)), 0x123456u);
  EXPECT_NE(drawer, nullptr);
  EXPECT_EQ(drawer, static_cast<void*>(fill->GetDrawer()));
  EXPECT_EQ(fill->CollectPaintRecords(nullptr, 0, 0, RECT{0, 0, 1, 1}), 0);
}

// Size and bounds are separate state: SetSize stores the size, and SetRect builds the bounds from
// the rectangle's corner and that stored size.
TEST_F(ColorFillTest, SetSizeKeepsTheBoundsUntilTheNextSetRect) {
  auto* fill = New<CColorFill>(kColorFillId);
  const RECT rect{0, 0, 100, 100};
  fill->SetSize(40, 30);
  // The rectangle is 100 wide, but the bounds end at 0 + 40 because the size set before wins over
  // the rectangle's own extent.
  fill->SetRect(&rect);
  EXPECT_EQ(fill->GetBounds().right, 40);
  fill->SetSize(70, 80);
  // Still 40 by 30: the new 70 by 80 waits for the next SetRect.
  EXPECT_EQ(fill->GetBounds().right, 40);
  EXPECT_EQ(fill->GetBounds().bottom, 30);
  fill->SetRect(&rect);
  EXPECT_EQ(fill->GetBounds().right, 70);
  EXPECT_EQ(fill->GetBounds().bottom, 80);
}

TEST_F(ColorFillTest, NeverTransparentAndHitOnlyInsideItsSize) {
  auto* fill = New<CColorFill>(kColorFillId);
  fill->SetSize(10, 5);
  // For a size of 10 by 5 the last point inside is 9,4, and 10,4 is the first one past the right
  // edge. The transparency answer is 0 even for points far outside, so it must not be used as a
  // hit test.
  const POINT points[] = {{0, 0}, {9, 4}, {10, 4}, {-1, 0}, {500, 500}};
  for (const POINT p : points) EXPECT_EQ(fill->IsTransparentAt(p.x, p.y), 0);
  EXPECT_EQ(fill->HitTest(9, 4), 1);
  EXPECT_EQ(fill->HitTest(10, 4), 0);
  EXPECT_EQ(fill->HitTest(3, -1), 0);
}

TEST_F(ColorFillTest, CopyToGivesColourAlphaAndSizeButNot3DMode) {
  auto* source = New<CColorFill>(kColorFillId);
  auto* target = New<CColorFill>(kColorFillId);
  source->SetColor(0x00FF00);
  source->SetAlpha(100);
  source->SetSize(12, 13);
  // The source has the mode on, so the target's false below shows that CopyTo leaves the mode out
  // and not that both were off.
  source->Set3DMode(1);
  source->CopyTo(target);
  EXPECT_EQ(target->GetColor(), 0x00FF00u);
  EXPECT_EQ(target->GetAlpha(), 100);
  EXPECT_EQ(target->GetWidth(), 12);
  EXPECT_EQ(target->GetHeight(), 13);
  EXPECT_FALSE(target->Is3DMode());
  // Nothing is compared here; the call only has to return when there is no target.
  source->CopyTo(nullptr);
}

TEST_F(ColorFillTest, WithoutADrawerItsPairsCarryNone) {
  // The drawer is made unavailable just while the fill is created. It is available again before
  // the checks, so the null drawer shows that the fill does not look for one later.
  m_standIns.SetUnavailable(kFillRecordDrawerId, true);
  auto* fill = New<CColorFill>(kColorFillId);
  m_standIns.SetUnavailable(kFillRecordDrawerId, false);
  EXPECT_EQ(fill->GetDrawer(), nullptr);
  Orvic::PaintRecordList list;
  // A missing drawer does not stop the collection: the pair is added with a null drawer, so
  // whoever walks the pairs has to expect one.
  EXPECT_EQ(fill->CollectPaintRecords(&list, 0, 0, RECT{0, 0, 5, 5}), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  EXPECT_EQ(list.GetPairs()[0].drawer, nullptr);
}

class BorderRectTest : public FrameElementTestBase {
 protected:
  ReportingScene m_reporting;
};

TEST_F(BorderRectTest, HasBorderZeroHidesItAndTellsTheScene) {
  auto* border = New<CBorderRect>(kBorderRectId);
  // The owner is set before the load, because the notices checked below are sent while the
  // properties are being read.
  border->SetOwner(&m_reporting, &m_host);
  CPropertySet* set = Set();
  set->SetInt(Orvic::kPropWidth, 30);
  set->SetInt(Orvic::kPropHeight, 20);
  set->SetInt(0x100800, 0);
  EXPECT_EQ(border->LoadFromPropertySet(set), 1);
  EXPECT_EQ(border->IsShown(), 0);
  ASSERT_EQ(m_reporting.shows.size(), 1U);
  EXPECT_EQ(m_reporting.shows[0].second, 0);
  EXPECT_EQ(m_reporting.rects.size(), 2U) << "width and height each report the bounds";
  EXPECT_EQ(border->GetWidth(), 30);
  EXPECT_EQ(border->GetHeight(), 20);
}

TEST_F(BorderRectTest, OnlyAColourAnswersTrueAndKeepsTheSize) {
  auto* border = New<CBorderRect>(kBorderRectId);
  border->SetSize(7, 8);
  CPropertySet* set = Set();
  // The set holds no width or height, so the 7 by 8 set beforehand must survive the load.
  set->SetDWord(0x100801, 0x0000FF);
  EXPECT_EQ(border->LoadFromPropertySet(set), 1);
  EXPECT_EQ(border->GetBorderColor(), 0x0000FFu);
  EXPECT_EQ(border->GetWidth(), 7);
  EXPECT_EQ(border->GetHeight(), 8);
  EXPECT_EQ(border->LoadFromPropertySet(Set()), 0);
  EXPECT_EQ(border->LoadFromPropertySet(nullptr), 0);
}

TEST_F(BorderRectTest, ItStaysOpaqueIsNeverHitAndRecordsOutlineAndClip) {
  auto* border = New<CBorderRect>(kBorderRectId);
  border->SetSize(30, 20);
  border->SetBorderColor(0x112233);
  CPropertySet* set = Set();
  // Alpha is tried through both ways in, the property set and SetAlpha, and neither moves it from
  // 255.
  set->SetByte(Orvic::kPropAlpha, 0x80);
  border->LoadFromPropertySet(set);
  border->SetAlpha(0x80);
  EXPECT_EQ(border->GetAlpha(), 255);
  // 5,5 lies well inside the 30 by 20 size, so the 0 is not a matter of bounds.
  EXPECT_EQ(border->HitTest(5, 5), 0);
  EXPECT_EQ(border->IsTransparentAt(5, 5), 0);
  Orvic::PaintRecordList list;
  // The outline is position plus size, 10 + 30 = 40 and 15 + 20 = 35. It is stored uncut beside
  // the clip, so edges cut off by the clip are not redrawn along the clip's border.
  EXPECT_EQ(border->CollectPaintRecords(&list, 10, 15, RECT{12, 16, 25, 30}), 1);
  void* drawer = nullptr;
  // In these 44 bytes the alpha is at offset 4, the outline at 8 to 23, the colour at 24 and the
  // clip at 28 to 43.
  const auto bytes = OnlyRecord<sizeof(FrameRecord)>(list, &drawer);
  ASSERT_EQ(bytes.size(), 44U);
  EXPECT_EQ(bytes[4], 255);
  EXPECT_EQ((std::vector<std::int32_t>{Int32At(bytes, 8), Int32At(bytes, 12), Int32At(bytes, 16), Int32At(bytes, 20)}),
            (std::vector<std::int32_t>{10, 15, 40, 35}));
  EXPECT_EQ(static_cast<std::uint32_t>(Int32At(bytes, 24)), 0x112233u);
  EXPECT_EQ((std::vector<std::int32_t>{Int32At(bytes, 28), Int32At(bytes, 32), Int32At(bytes, 36), Int32At(bytes, 40)}),
            (std::vector<std::int32_t>{12, 16, 25, 30}));
  EXPECT_EQ(drawer, static_cast<void*>(border->GetDrawer()));
  EXPECT_NE(drawer, nullptr);
  EXPECT_EQ(border->CollectPaintRecords(nullptr, 0, 0, RECT{}), 0);
}

TEST_F(BorderRectTest, DrawFramesTheOutlineAndRefusesANullCanvas) {
  auto* border = New<CBorderRect>(kBorderRectId);
  border->SetSize(30, 20);
  border->SetBorderColor(0x0000FF);
  const RECT clip{0, 0, 12, 12};
  EXPECT_EQ(border->Draw(nullptr, 0, 0, &clip), 0);
  // The frame runs from 5,6 to 35,26 and reaches past the clip, which goes to the canvas as a
  // separate argument.
  EXPECT_EQ(border->Draw(&m_canvas, 5, 6, &clip), 1);
  EXPECT_EQ(m_canvas.Calls(), std::vector<std::string>{"FrameRect(5,6,35,26,0xff,255,0,0,12,12)"});
}

TEST_F(BorderRectTest, TheSceneNeverPicksIt) {
  auto* border = New<CBorderRect>(kBorderRectId);
  border->SetSize(30, 20);
  auto* scene = New<CNormalScene>(kNormalSceneId);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->Init(0, 0), 1);
  const RECT rect{0, 0, 30, 20};
  border->SetRect(&rect);
  ASSERT_EQ(scene->AddElement(border, 0, 0), 1);
  // The point is inside the element's rectangle, yet the scene finds nothing, in line with the 0
  // that HitTest gives there.
  EXPECT_EQ(scene->ElementFromPoint(5, 5), nullptr);
  scene->RemoveElement(border);
}

}  // namespace
