// The image file element: loading with a source rectangle, the record defaults after every
// change, the draw geometry handed to the drawer, paint records, per-pixel transparency, the
// region, frames and the frame player, the record properties, the provider and copying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IAnimatedElement.h"
#include "platform/Gdi.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/FrameRegion.h"
#include "scene/images/CImageFile.h"
#include "scene/painting/PaintRecordList.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingDrawer.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingImageEngine.h"
#include "support/RecordingUIClock.h"

using namespace Orvic;

namespace {

using OrvicTest::DrawerCall;
using OrvicTest::ImageObjectDouble;
using OrvicTest::RecordingCanvas;
using OrvicTest::RecordingFramePlayer;
using OrvicTest::RecordingImageDrawer;
using OrvicTest::RecordingImageFactory;
using OrvicTest::StandInServiceTest;

// A rectangle, or four record fields read as one, as "{a,b,c,d}".
std::string RectOf(const RECT& r) {
  // Prints the last two fields as they stand. A record's width and height can therefore be passed
  // as right and bottom: position 5,6 with size 100 x 50 gives {5,6,100,50}. One string comparison
  // then shows all four values on failure.
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

// Exercises the image file element from loading to copying, with recording factories, drawers and
// frame players that note what reaches them. Elements are made through NewElement or Loaded, which
// put them on a list that TearDown releases. Drawing tests set the mode, draw on the recording
// canvas and read the record back from the drawer's calls; paint record tests collect into a list
// instead. Image state such as clear pixels and frame delays is written straight into the image
// object behind the element.
class ImageFileTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    Factory2D()->AddFile(L"a.png", 64, 64);
    Factory2D()->AddFile(L"b.png", 8, 4);
    Factory2D()->AddId(7, 5, 6);
  }
  void TearDown() override {
    // Elements go first because releasing them still gives images back to the factory. A test must
    // not release a listed element itself, or it would be released twice here.
    for (CImageFile* element : m_elements) element->Release(0);
    m_elements.clear();
    StandInServiceTest::TearDown();
  }
  CImageFile* NewElement() {
    auto* element = dynamic_cast<CImageFile*>(Make<IAnimatedElement>(kImageFileElementId));
    // An element of an unexpected type is not listed and comes back as null.
    if (element != nullptr) m_elements.push_back(element);
    return element;
  }
  // The element with path loaded (asserted).
  CImageFile* Loaded(const wchar_t* path) {
    CImageFile* element = NewElement();
    // An EXPECT and not an ASSERT, since ASSERT can only leave a function that returns nothing.
    // The element is returned even after a failed load.
    EXPECT_EQ(element->LoadImage(path), 1) << std::wstring(path).size();
    return element;
  }
  RecordingImageFactory* Factory2D() {
    // The factory comes into being through the creator, so the first call requests one. The
    // pointer may end with the block at once: the factory stays on the list of made components,
    // where the next line finds it.
    if (m_standIns.Made(331).empty()) {
      // Made by the image creator on its first request.
      TOrvicPtr<IComponent> creator(nullptr, 1030);
    }
    return dynamic_cast<RecordingImageFactory*>(m_standIns.Made(331).front());
  }
  ImageObjectDouble* ImageOf(CImageFile* element) { return dynamic_cast<ImageObjectDouble*>(element->GetImage()); }
  // Every image drawer call so far, over every drawer stand-in, in the order of the drawers.
  std::vector<DrawerCall> DrawerCalls() const {
    std::vector<DrawerCall> calls;
    // Calls are grouped by drawer, so with several drawers the last entry belongs to the last
    // drawer made, which need not be the latest call.
    for (const auto& made : m_standIns.All()) {
      if (auto* drawer = dynamic_cast<RecordingImageDrawer*>(made.get()))
        calls.insert(calls.end(), drawer->Calls().begin(), drawer->Calls().end());
    }
    return calls;
  }
  // The record of the only drawer call (asserted).
  ImageDrawParams OnlyRecord() const {
    const auto calls = DrawerCalls();
    EXPECT_EQ(calls.size(), 1U);
    // The expectation does not stop the function, so an empty list is caught here before back() is
    // reached.
    return calls.empty() ? ImageDrawParams{} : calls.back().RecordAs<ImageDrawParams>();
  }
  RecordingFramePlayer* Player(std::uint32_t id) {
    const auto made = m_standIns.Made(id);
    return made.empty() ? nullptr : dynamic_cast<RecordingFramePlayer*>(made.front());
  }

  // Format 1; the drawer test uses a second canvas of format 2 to force another drawer.
  RecordingCanvas m_canvas{1};
  std::vector<CImageFile*> m_elements;
};

// ---------------------------------------------------------------------------------------
// Load, source rectangle, identity hash, record defaults
// ---------------------------------------------------------------------------------------

TEST_F(ImageFileTest, TheSourceSuffixChoosesThePartOrFallsBackToTheWholeImage) {
  struct Case {
    const wchar_t* path;
    int width;
    int height;
  };
  // A valid rectangle followed by 1100 blanks. The suffix is too long to be read, so the result is
  // the whole 64 x 64 image and not 1 x 1. The string is a named local because the case table
  // keeps a pointer into it.
  const std::wstring longSuffix = L"a.png?1,1,2,2" + std::wstring(1100, L' ');
  const Case cases[] = {
      {L"a.png?10,20,30,40", 20, 20}, {L"a.png?10,20,300,40", 64, 64}, {L"a.png", 64, 64},
      {L"a.png?", 64, 64},           {L"a.png?x,1,2,3", 64, 64},      {L"a.png?10,20", 64, 64},
      {L"a.png?30,20,10,40", 64, 64}, {L"a.png?-1,0,5,5", 64, 64},     {L"a.png?0,0,64,64", 64, 64},
      {L"a.png?1,2,3", 64, 64},       {longSuffix.c_str(), 64, 64},
  };
  for (const Case& c : cases) {
    // A new element per path, so each size comes from that path alone. For 10,20,30,40 it is 20 x
    // 20. A right edge of 300 lies past the 64 columns, and the rectangle is then dropped as a
    // whole and not trimmed.
    CImageFile* element = Loaded(c.path);
    EXPECT_EQ(element->GetWidth(), c.width) << std::wstring(c.path).substr(0, 30);
    EXPECT_EQ(element->GetHeight(), c.height) << std::wstring(c.path).substr(0, 30);
    // The path is kept without the suffix in every case, also where the suffix was refused.
    EXPECT_EQ(element->GetPath(), L"a.png");
  }
}

TEST_F(ImageFileTest, LoadingTheSameFileAgainKeepsTheImageAndTakesTheNewRectangle) {
  CImageFile* element = Loaded(L"a.png?10,20,30,40");
  IImageObject* image = element->GetImage();
  EXPECT_EQ(element->GetKeyHash(), 0xCFC28895u);
  EXPECT_EQ(element->GetParams().identityHash, 0xCFC28895u);
  // Pins the field to byte 88 of the record; adding or reordering fields before it would fail
  // here.
  EXPECT_EQ(offsetof(ImageDrawParams, identityHash), 88U);
  ASSERT_EQ(element->LoadImage(L"a.png?0,0,8,4"), 1);
  EXPECT_EQ(element->GetImage(), image);
  // One load for two calls: the bare path matched the one held, so only the rectangle and the hash
  // changed.
  EXPECT_EQ(Factory2D()->loadedPaths, std::vector<std::wstring>{L"a.png"});
  EXPECT_EQ(element->GetWidth(), 8);
  EXPECT_EQ(element->GetHeight(), 4);
  // The hashed text is the path followed by the four numbers 0, 0, 8 and 4 without separators.
  // Another cut of the same file therefore has another hash.
  EXPECT_EQ(element->GetKeyHash(), Orvic::HashImageIdentity(L"a.png0084"));
  // Another file gives the first image back.
  ASSERT_EQ(element->LoadImage(L"b.png"), 1);
  EXPECT_EQ(Factory2D()->released, std::vector<IImageObject*>{image});
}

TEST_F(ImageFileTest, EveryChangeOfImageOrSourceResetsTheRecord) {
  CImageFile* element = Loaded(L"a.png");
  // Every field is moved off its default first, so that the values found after SetSourceRect can
  // only come from the reset.
  element->SetAlpha(200);
  element->SetRGBAlpha(0x11223344);
  element->SetImageParams(1, 2, 3);
  element->SetInsets(4, 5, 6, 7.5f);
  element->SetPendingFlag(1);
  element->SetMixEffect(9, 0x55);
  EXPECT_EQ(element->GetParams().pending, 1);
  ASSERT_EQ(element->SetSourceRect(RECT{1, 2, 11, 7}), 1);
  const ImageDrawParams& params = element->GetParams();
  EXPECT_EQ(params.color, 0xFFFFFFFFu);
  EXPECT_EQ(params.mixEffect, 1);
  // The alpha survives the reset although colour and mix effect go back to their defaults.
  EXPECT_EQ(params.alpha, 200);
  // The destination size is taken from the new source: 11 - 1 = 10 and 7 - 2 = 5.
  EXPECT_EQ(params.destWidth, 10);
  EXPECT_EQ(params.destHeight, 5);
  // The values set above are all positive, so one field left over would make the sum differ from
  // zero.
  EXPECT_EQ(params.paramA + params.paramB + params.paramC + params.inset1 + params.pending, 0);
  EXPECT_EQ(params.identityHash, 0U) << "a new source rectangle does not hash again";
  // Invalid rectangles change nothing.
  for (const RECT bad : {RECT{0, 0, 65, 10}, RECT{5, 5, 5, 10}, RECT{-1, 0, 4, 4}, RECT{0, 0, 0, 0}})
    EXPECT_EQ(element->SetSourceRect(bad), 0);
  // Refused were a right edge of 65 on a 64 pixel image, a rectangle without width, a negative
  // edge and an empty one. The source must still be the one set before them.
  RECT source{};
  element->GetSourceRect(&source);
  EXPECT_EQ(source.left, 1);
  EXPECT_EQ(source.bottom, 7);
}

TEST_F(ImageFileTest, AnImageThatCannotBeLoadedLeavesTheElementEmpty) {
  CImageFile* element = NewElement();
  EXPECT_EQ(element->LoadImage(nullptr), 0);
  EXPECT_EQ(element->LoadImage(L""), 0);
  EXPECT_EQ(element->LoadImage(L"missing.png?1,1,4,4"), 0);
  EXPECT_EQ(element->GetImage(), nullptr);
  EXPECT_EQ(element->GetWidth(), 0);
  EXPECT_EQ(element->GetHeight(), 0);
  const RECT clip{0, 0, 10, 10};
  // Nothing to draw counts as success and reaches no drawer, while collecting records answers 0.
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  EXPECT_TRUE(DrawerCalls().empty());
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(element->IsTransparentAt(0, 0), 1);
  EXPECT_EQ(element->GetFrameCount(), 0);
  EXPECT_EQ(element->GetFrameDelay(0), 0);
  // A frame not found gives -1, because 0 is a valid frame index.
  EXPECT_EQ(element->FindFrame(0), -1);
  EXPECT_EQ(element->SetCurrentFrame(0), 0);
  EXPECT_EQ(element->GetRegion(), nullptr);
  EXPECT_EQ(element->ImageCall9(1, 2, 3, 4.0f), 0);
  // One line for three failed loads: only the missing file is logged, the null and the empty path
  // are not.
  EXPECT_EQ(LogLines().size(), 1U) << "the creator logged the failed load";
}

TEST_F(ImageFileTest, AFileThatDoesNotLoadLeavesTheImageHeld) {
  CImageFile* element = Loaded(L"a.png?10,20,30,40");
  IImageObject* image = element->GetImage();
  const auto hash = element->GetKeyHash();
  // The new image has to be there before the old one may go. The failed load leaves image, cut and
  // hash as they were, and nothing has been released.
  EXPECT_EQ(element->LoadImage(L"missing.png?1,1,4,4"), 0);
  EXPECT_EQ(element->GetImage(), image);
  EXPECT_EQ(element->GetWidth(), 20);
  EXPECT_EQ(element->GetHeight(), 20);
  EXPECT_EQ(element->GetKeyHash(), hash);
  EXPECT_TRUE(Factory2D()->released.empty());
  // Still its own file: the same file again loads nothing new.
  ASSERT_EQ(element->LoadImage(L"a.png"), 1);
  EXPECT_EQ(element->GetImage(), image);
}

TEST_F(ImageFileTest, IdsAndCreationReplaceTheImageAndUnloadKeepsThePathForReload) {
  CImageFile* element = Loaded(L"a.png?0,0,4,4");
  IImageObject* first = element->GetImage();
  // An id has no path, so a successful load by id empties the path. The source becomes the whole
  // image, 5 x 6, and the old 4 x 4 cut is gone.
  ASSERT_EQ(element->LoadImageById(7), 1);
  EXPECT_EQ(element->GetWidth(), 5);
  EXPECT_EQ(element->GetHeight(), 6);
  EXPECT_EQ(element->GetPath(), L"");
  // Unlike a failed load by path, a failed load by id leaves the element empty: its width drops
  // from 5 to 0.
  EXPECT_EQ(element->LoadImageById(8), 0);
  EXPECT_EQ(element->GetWidth(), 0);
  const std::uint32_t pixels[6] = {};
  EXPECT_EQ(element->CreateImage(nullptr, 3, 2, 32, 12, 1), 0);
  EXPECT_EQ(element->CreateImage(pixels, 0, 2, 32, 12, 1), 0);
  EXPECT_EQ(element->CreateImage(pixels, 3, 0, 32, 12, 1), 0);
  // Six pixels as 3 x 2 with rows of 3 * 4 = 12 bytes. The three calls before differ from this one
  // in a single argument each and are refused.
  ASSERT_EQ(element->CreateImage(pixels, 3, 2, 32, 12, 1), 1);
  EXPECT_EQ(element->GetWidth(), 3);
  ASSERT_EQ(element->LoadImage(L"b.png"), 1);
  EXPECT_EQ(element->UnloadImage(), 1);
  EXPECT_EQ(element->GetImage(), nullptr);
  EXPECT_EQ(element->GetPath(), L"");
  // GetPath is empty after the unload, yet the reload finds b.png, so the element remembers the
  // file apart from the path it reports.
  EXPECT_EQ(element->ReloadImage(), 1);
  EXPECT_EQ(element->GetPath(), L"b.png");
  EXPECT_EQ(element->GetWidth(), 8);
  // The first image was replaced by the load by id and must have no holder left after all these
  // changes.
  EXPECT_EQ(Factory2D()->References(first), 0);
}

// ---------------------------------------------------------------------------------------
// Drawing and paint records
// ---------------------------------------------------------------------------------------

TEST_F(ImageFileTest, StretchWithoutADrawSizeDrawsNothing) {
  CImageFile* element = Loaded(L"a.png");
  element->SetDrawMode(kPictureDrawStretch, 0, 0);
  const RECT clip{0, 0, 10, 10};
  // Draw still answers 1 although no drawer is called. Only CollectPaintRecords reports the
  // missing draw size with 0.
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  EXPECT_TRUE(DrawerCalls().empty());
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(list.GetPairCount(), 0);
}

TEST_F(ImageFileTest, StretchDrawsTheSourceOntoTheDrawSizeWithTheClip) {
  CImageFile* element = Loaded(L"a.png?8,4,40,36");
  element->SetDrawMode(kPictureDrawStretch, 100, 50);
  const RECT clip{12, 13, 40, 30};
  element->Draw(&m_canvas, 5, 6, &clip);
  const ImageDrawParams record = OnlyRecord();
  // Drawing in stretch mode does not cut the source to the clip. The record carries the whole
  // destination at 5,6 with the draw size, the whole 32 x 32 source and the clip beside them.
  // Collected paint records work differently and cut both.
  EXPECT_EQ(record.operation, kImageOpStretch);
  EXPECT_EQ(RectOf(RECT{record.destX, record.destY, record.destWidth, record.destHeight}), "{5,6,100,50}");
  EXPECT_EQ(RectOf(RECT{record.srcX, record.srcY, record.srcWidth, record.srcHeight}), "{8,4,32,32}");
  EXPECT_EQ(RectOf(record.clipOrInsets), "{12,13,40,30}");
  EXPECT_EQ(DrawerCalls().front().drawable, element->GetImage());
  // An empty clip reaches no drawer.
  const RECT empty{20, 20, 20, 30};
  // The clip runs from 20 to 20 and has no width, so the number of calls stays at one.
  element->Draw(&m_canvas, 5, 6, &empty);
  EXPECT_EQ(DrawerCalls().size(), 1U);
}

TEST_F(ImageFileTest, TheOverturnModeMirrorsTheDestination) {
  struct Case {
    int mode;
    const char* destination;
  };
  // A mirrored axis starts at its far edge and runs back with a negative size. Mode 2 gives x = 10
  // + 30 = 40 with width -30, mode 3 gives y = 20 + 40 = 60 with height -40, and mode 4 does both.
  const Case cases[] = {{1, "{10,20,30,40}"}, {2, "{40,20,-30,40}"}, {3, "{10,60,30,-40}"}, {4, "{40,60,-30,-40}"}};
  for (const Case& c : cases) {
    CImageFile* element = Loaded(L"a.png");
    CPropertySetHolder bag;
    bag->SetInt(Orvic::kPropImageOverturnMode, c.mode);
    // The mode is taken over although the answer is 0; a caller must not read 0 as a sign that
    // nothing changed.
    EXPECT_EQ(element->LoadFromPropertySet(bag.Get()), 0) << "only Alpha and TransColor count";
    const RECT clip{10, 20, 40, 60};
    element->Draw(&m_canvas, 0, 0, &clip);
    const ImageDrawParams record = DrawerCalls().back().RecordAs<ImageDrawParams>();
    EXPECT_EQ(RectOf(RECT{record.destX, record.destY, record.destWidth, record.destHeight}), c.destination) << c.mode;
  }
}

TEST_F(ImageFileTest, TilePhaseIsTheRemainderWithTheDividendsSign) {
  struct Case {
    int mode;
    int clipLeft;
    int x;
    int operation;
    int phaseX;
  };
  // Source (3, 0, 13, 10): width 10, source left 3.
  const Case cases[] = {{kPictureDrawTile, 25, 0, kImageOpTile, 5 + 3},
                        {kPictureDrawNatural, 25, 0, kImageOpTile, 5 + 3},
                        {kPictureDrawCircle, 25, 0, kImageOpCircle, 5 + 3},
                        {kPictureDrawTile, 0, 25, kImageOpTile, -5 + 3},
                        {kPictureDrawTile, 30, 0, kImageOpTile, 0 + 3}};
  // The remainder keeps its sign, as in C++: with the clip at 0 and the element at 25, (0 - 25) %
  // 10 = -5, and with the source left of 3 the phase is -2. A clip at 25 gives 5 + 3 = 8, and one
  // at 30 gives 0 + 3. Natural mode shares the tile operation, while circle has its own but uses
  // the same phase.
  for (const Case& c : cases) {
    CImageFile* element = Loaded(L"a.png?3,0,13,10");
    element->SetDrawMode(c.mode, 0, 0);
    const RECT clip{c.clipLeft, 7, c.clipLeft + 20, 30};
    element->Draw(&m_canvas, c.x, 0, &clip);
    const ImageDrawParams record = DrawerCalls().back().RecordAs<ImageDrawParams>();
    EXPECT_EQ(record.operation, c.operation);
    EXPECT_EQ(record.tilePhaseX, c.phaseX) << c.clipLeft << " " << c.x;
    // The element's y is 0 and the clip's top 7. With a height of 10 and a source top of 0 the
    // phase is 7 in all cases.
    EXPECT_EQ(record.tilePhaseY, 7);
    EXPECT_EQ(RectOf(RECT{record.srcX, record.srcY, record.srcWidth, record.srcHeight}), "{3,0,10,10}");
  }
}

TEST_F(ImageFileTest, StretchPaintRecordsTakeTheMatchingPartOfTheSource) {
  CImageFile* element = Loaded(L"a.png?4,8,36,40");  // 32 x 32
  element->SetDrawMode(kPictureDrawStretch, 96, 64);
  Orvic::PaintRecordList list;
  // The clip starts 40 - 10 = 30 and 36 - 20 = 16 pixels inside the element and is 30 x 24 in
  // size. These are the offsets mapped below.
  ASSERT_EQ(element->CollectPaintRecords(&list, 10, 20, RECT{40, 36, 70, 60}), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  EXPECT_EQ(list.GetPairs()[0].drawer, element->GetImage());
  const auto* record = static_cast<const ImageDrawParams*>(list.GetPairs()[0].record);
  // x: 32 * 30 / 96 = 10, width 32 * 30 / 96 = 10; y: 32 * 16 / 64 = 8, height 32 * 24 / 64 = 12.
  EXPECT_EQ(RectOf(RECT{record->srcX, record->srcY, record->srcWidth, record->srcHeight}), "{14,16,10,12}");
  EXPECT_EQ(RectOf(RECT{record->destX, record->destY, record->destWidth, record->destHeight}), "{40,36,30,24}");
  // The four values match the distance of the taken part from the edges of the source: 14 - 4 =
  // 10, 16 - 8 = 8, 24 - 36 = -12 and 28 - 40 = -12. In a collected record this field does not
  // hold a clip as it does after Draw.
  EXPECT_EQ(RectOf(record->clipOrInsets), "{10,8,-12,-12}");
  EXPECT_EQ(offsetof(ImageDrawParams, clipOrInsets), 92U);
  // Fractions are cut toward zero.
  element->SetDrawMode(kPictureDrawStretch, 3, 3);
  // The list still holds the first record, so this one is appended and read at index 1.
  ASSERT_EQ(element->CollectPaintRecords(&list, 0, 0, RECT{1, 1, 2, 3}), 1);
  const auto* cut = static_cast<const ImageDrawParams*>(list.GetPairs()[1].record);
  // With 32 source pixels on 3, one pixel of offset or width is 32 / 3 = 10.67, cut to 10, and a
  // height of 2 is 64 / 3 = 21.33, cut to 21. The origin 4,8 is added after the cut, which gives
  // 14 and 18.
  EXPECT_EQ(RectOf(RECT{cut->srcX, cut->srcY, cut->srcWidth, cut->srcHeight}), "{14,18,10,21}");
}

TEST_F(ImageFileTest, TheDrawerIsFetchedAgainOnlyWhenTheCanvasFormatOrImageKindChanges) {
  CImageFile* element = Loaded(L"a.png");
  const RECT clip{0, 0, 10, 10};
  // Creations are counted from here on, so requests made earlier for other reasons do not disturb
  // the result.
  const int before = m_factory.Factory().CountCreations(213);
  element->Draw(&m_canvas, 0, 0, &clip);
  element->Draw(&m_canvas, 0, 0, &clip);
  // Two draws cost one creation: the drawer is kept between them.
  EXPECT_EQ(m_factory.Factory().CountCreations(213), before + 1);
  RecordingCanvas other(2);
  element->Draw(&other, 0, 0, &clip);
  element->Draw(&other, 0, 0, &clip);
  EXPECT_EQ(m_factory.Factory().CountCreations(213), before + 2);
  // Another image of the same kind keeps the drawer.
  ASSERT_EQ(element->LoadImage(L"b.png"), 1);
  element->Draw(&other, 0, 0, &clip);
  // b.png has another size but the same kind, and the format is still 2, so the third draw on this
  // canvas uses the drawer already held.
  EXPECT_EQ(m_factory.Factory().CountCreations(213), before + 2);
  const auto calls = DrawerCalls();
  ASSERT_EQ(calls.size(), 5U);
  EXPECT_EQ(calls[0].canvas, &m_canvas);
  // Component 213 was requested twice, but 212 and 803 were each made once.
  EXPECT_EQ(m_standIns.CountMade(212), 1);
  EXPECT_EQ(m_standIns.CountMade(803), 1);
}

// ---------------------------------------------------------------------------------------
// Transparency and region
// ---------------------------------------------------------------------------------------

TEST_F(ImageFileTest, TransparencyMapsThePointByDrawMode) {
  CImageFile* element = Loaded(L"a.png?10,10,20,20");
  ImageObjectDouble* image = ImageOf(element);
  image->SetPixel(12, 13, 0, 0, 0, 0);  // the only clear pixel
  struct Case {
    int mode;
    int drawWidth;
    int x;
    int y;
    BOOL transparent;
  };
  // In element coordinates the clear pixel is 2,3. Tile reduces 22,13 to it, and stretch onto 20 x
  // 20 halves 4,6 to it, while 6,6 becomes 3,3 and is opaque. Stretch without a draw size is
  // transparent everywhere, even at 3,3. The unlisted mode 7 is transparent at 2,3 as well.
  const Case cases[] = {
      {kPictureDrawNatural, 0, 2, 3, 1},   {kPictureDrawNatural, 0, 3, 3, 0},  {kPictureDrawNatural, 0, 10, 0, 1},
      {kPictureDrawNatural, 0, -1, 0, 1},  {kPictureDrawCircle, 0, 2, 3, 1},   {kPictureDrawTile, 0, 22, 13, 1},
      {kPictureDrawTile, 0, 23, 13, 0},    {kPictureDrawStretch, 20, 4, 6, 1}, {kPictureDrawStretch, 20, 6, 6, 0},
      {kPictureDrawStretch, 0, 12, 13, 1}, {kPictureDrawStretch, 0, 3, 3, 1}, {7, 0, 2, 3, 1},
  };
  for (const Case& c : cases) {
    element->SetDrawMode(c.mode, c.drawWidth, c.drawWidth);
    EXPECT_EQ(element->IsTransparentAt(c.x, c.y), c.transparent) << c.mode << " " << c.x << "," << c.y;
  }
}

TEST_F(ImageFileTest, TheRegionLeavesOutTheClearRunsAndIsKeptUntilTheImageOrKeyChanges) {
  CImageFile* element = Loaded(L"b.png");  // 8 x 4
  ImageObjectDouble* image = ImageOf(element);
  // Two kinds of gap: a run inside row 1, columns 2 to 4, and a single pixel at the very end of
  // row 3, where the run ends with the row.
  for (int x = 2; x < 5; ++x) image->SetPixel(x, 1, 0, 0, 0, 0);
  image->SetPixel(7, 3, 0, 0, 0, 0);
  HRGN region = element->GetRegion();
  ASSERT_NE(region, nullptr);
  // The same handle again means the element keeps the region and owns it. A caller must not delete
  // it, and must ask again after a change of image, cut or key.
  EXPECT_EQ(element->GetRegion(), region);
  for (const POINT p : {POINT{2, 1}, POINT{4, 1}, POINT{7, 3}}) EXPECT_FALSE(plat::PtInRegion(region, p.x, p.y));
  for (const POINT p : {POINT{1, 1}, POINT{5, 1}, POINT{0, 0}, POINT{6, 3}}) EXPECT_TRUE(plat::PtInRegion(region, p.x, p.y));
  EXPECT_FALSE(plat::PtInRegion(region, 8, 0));
  // A colour key replaces the alpha test.
  image->SetPixel(0, 0, 0x10, 0x20, 0x30, 255);  // blue, green, red: COLORREF 0x102030
  CPropertySetHolder bag;
  bag->SetDWord(Orvic::kPropTransColor, 0x102030);
  // Setting the key also drops the region kept so far; the next GetRegion builds one by colour.
  EXPECT_EQ(element->LoadFromPropertySet(bag.Get()), 1);
  EXPECT_EQ(element->GetTransColor(), 0x102030u);
  EXPECT_EQ(image->colorKeys, std::vector<COLORREF>{0x102030});
  HRGN keyed = element->GetRegion();
  ASSERT_NE(keyed, nullptr);
  // The pixel at 0,0 is opaque but has the key colour, so it is now left out. The pixel at 2,1 has
  // alpha 0 but another colour, so it is in.
  EXPECT_FALSE(plat::PtInRegion(keyed, 0, 0));
  EXPECT_TRUE(plat::PtInRegion(keyed, 2, 1)) << "alpha no longer counts";
}

// A picture cut from a sheet: its region and its transparency both read the cut, not the
// sheet's corner, and a frame that copies the region takes the same cut.
TEST_F(ImageFileTest, APictureCutFromASheetBuildsItsRegionFromTheCut) {
  Factory2D()->AddFile(L"img.png", 64, 32);
  struct Case {
    const wchar_t* path;
    bool emptyRegion;
    BOOL transparentAtOrigin;
    int opaqueWidth;
  };
  // The sheet is cleared from column 32 on. The cut from 16 to 48 therefore has 32 - 16 = 16
  // opaque columns on its left and 16 clear ones on its right.
  const Case cases[] = {
      {L"img.png?32,0,64,32", true, TRUE, 0},     // the clear right half
      {L"img.png?0,0,32,32", false, FALSE, 32},   // the opaque left half
      {L"img.png?16,0,48,32", false, FALSE, 16},  // half of each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.path).size());
    CImageFile* element = Loaded(c.path);
    ImageObjectDouble* image = ImageOf(element);
    ASSERT_NE(image, nullptr);
    // The pixels must be cleared before the first GetRegion, because the region is built from them
    // once and then kept.
    for (int y = 0; y < 32; ++y)
      for (int x = 32; x < 64; ++x) image->SetPixel(x, y, 0, 0, 0, 0);
    ASSERT_EQ(element->GetWidth(), 32);
    EXPECT_EQ(element->IsTransparentAt(0, 0), c.transparentAtOrigin);
    HRGN region = element->GetRegion();
    // A wholly clear cut still gives a region, an empty one, and not null. Its box is all zeros.
    ASSERT_NE(region, nullptr);
    RECT box{};
    plat::GetRgnBox(region, &box);
    const RECT expected = c.emptyRegion ? RECT{} : RECT{0, 0, c.opaqueWidth, 32};
    EXPECT_EQ(RectOf(box), RectOf(expected));
    // Samples every fifth column of row 7 and demands that region and transparency agree. Both
    // count from the corner of the cut, not of the sheet.
    for (int x = 0; x < 32; x += 5)
      EXPECT_EQ(plat::PtInRegion(region, x, 7) != 0, element->IsTransparentAt(x, 7) == 0) << x;

    HRGN frame = plat::CreateRectRgn(0, 0, 0, 0);
    // Adds the element's region moved by 100,10. The full cut then spans 100 to 100 + 32 and 10 to
    // 10 + 32 = 42, and an empty region leaves the frame empty.
    Orvic::AddPartRegion(frame, element, 100, 10);
    RECT frameBox{};
    plat::GetRgnBox(frame, &frameBox);
    if (c.emptyRegion) {
      EXPECT_EQ(RectOf(frameBox), RectOf(RECT{}));
    } else {
      EXPECT_EQ(RectOf(frameBox), RectOf(RECT{100, 10, 100 + expected.right, 42}));
    }
    // This region was created by the test and is deleted by it, unlike the one owned by the
    // element.
    plat::DeleteObject(frame);
  }
}

// Another cut of the same sheet is another region.
TEST_F(ImageFileTest, ANewCutOfTheSameSheetDropsTheRegion) {
  Factory2D()->AddFile(L"img.png", 64, 32);
  CImageFile* element = Loaded(L"img.png?0,0,32,32");
  ImageObjectDouble* image = ImageOf(element);
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) image->SetPixel(x, y, 0, 0, 0, 0);
  ASSERT_NE(element->GetRegion(), nullptr);
  // The region is fetched anew for each check, because a handle from before a new cut may no
  // longer be valid.
  EXPECT_TRUE(plat::PtInRegion(element->GetRegion(), 3, 3));
  // Element point 3,3 now stands for image column 32 + 3 = 35, which is clear.
  ASSERT_EQ(element->SetSourceRect(RECT{32, 0, 64, 32}), 1);
  EXPECT_FALSE(plat::PtInRegion(element->GetRegion(), 3, 3));
  // Loading the same file with another suffix keeps the image, including its cleared pixels, but
  // must drop the region just as SetSourceRect does.
  ASSERT_EQ(element->LoadImage(L"img.png?0,0,32,32"), 1);
  EXPECT_TRUE(plat::PtInRegion(element->GetRegion(), 3, 3));
}

// Unloading keeps the path without its suffix; the cut is kept beside it and comes back with
// the reload.
TEST_F(ImageFileTest, UnloadThenReloadKeepsTheCut) {
  CImageFile* element = Loaded(L"a.png?10,20,30,40");
  // Saved before the unload. The cut is part of the hashed text, so an equal hash after the reload
  // also shows that the cut was restored.
  const std::uint32_t hash = element->GetKeyHash();
  ASSERT_EQ(element->UnloadImage(), 1);
  EXPECT_EQ(element->GetWidth(), 0);
  ASSERT_EQ(element->ReloadImage(), 1);
  EXPECT_EQ(element->GetPath(), L"a.png");
  EXPECT_EQ(element->GetWidth(), 20);
  EXPECT_EQ(element->GetHeight(), 20);
  RECT source{};
  element->GetSourceRect(&source);
  EXPECT_EQ(RectOf(source), RectOf(RECT{10, 20, 30, 40}));
  EXPECT_EQ(element->GetKeyHash(), hash);
  // A whole image comes back whole.
  CImageFile* whole = Loaded(L"b.png");
  whole->UnloadImage();
  whole->ReloadImage();
  EXPECT_EQ(whole->GetWidth(), 8);
  EXPECT_EQ(whole->GetHeight(), 4);
}

TEST_F(ImageFileTest, AColourKeyGivenBeforeAnImageHasNoEffect) {
  CImageFile* element = NewElement();
  CPropertySetHolder bag;
  bag->SetDWord(Orvic::kPropTransColor, 0x00FF00);
  // The answer is 1 because the value was present, although the element does not keep it: without
  // an image the key stays at 0xFFFFFFFF.
  EXPECT_EQ(element->LoadFromPropertySet(bag.Get()), 1);
  EXPECT_EQ(element->GetTransColor(), 0xFFFFFFFFu);
  ASSERT_EQ(element->LoadImage(L"b.png"), 1);
  EXPECT_TRUE(ImageOf(element)->colorKeys.empty());
  // Once kept, the key goes to every image loaded later.
  element->LoadFromPropertySet(bag.Get());
  ASSERT_EQ(element->LoadImage(L"a.png"), 1);
  EXPECT_EQ(ImageOf(element)->colorKeys, std::vector<COLORREF>{0x00FF00});
}

// ---------------------------------------------------------------------------------------
// Frames and the player
// ---------------------------------------------------------------------------------------

class ImageFileFramesTest : public ImageFileTest {
 protected:
  // A 3-frame image with delays 40, 50, 60.
  CImageFile* Animated() {
    CImageFile* element = Loaded(L"b.png");
    ImageObjectDouble* image = ImageOf(element);
    // The loaded image already has one frame, whose delay is set here. Two more are added, which
    // makes three.
    image->SetFrameDelay(0, 40);
    image->AddFrame(50);
    image->AddFrame(60);
    return element;
  }

  // Fixture members outlive the elements, since TearDown releases those before the members are
  // destroyed. An element may therefore still point to its clock, scene or host when it is
  // released.
  OrvicTest::RecordingUIClock m_clock;
  OrvicTest::NullScene m_scene;
  OrvicTest::RecordingElementHost m_host;
};

TEST_F(ImageFileFramesTest, FramesAreReadAndSetWithinTheCount) {
  CImageFile* element = Animated();
  // A host without a scene: frame changes can be reported, but no player is started that could
  // move the frame on its own.
  element->SetOwner(nullptr, &m_host);
  EXPECT_EQ(element->GetFrameCount(), 3);
  EXPECT_EQ(element->GetFrameDelay(1), 50);
  EXPECT_EQ(element->FindFrame(60), 2);
  EXPECT_EQ(element->FindFrame(70), -1);
  // The count is 3, so the valid indices are 0 to 2. Both calls are refused without touching the
  // frame or telling the host.
  EXPECT_EQ(element->SetCurrentFrame(3), 0);
  EXPECT_EQ(element->SetCurrentFrame(-1), 0);
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  EXPECT_TRUE(m_host.invalidated.empty());
  // The answer is the frame shown before the call: 0 here, 2 when the same frame is set again, and
  // 2 again when the hidden element changes to 1.
  EXPECT_EQ(element->SetCurrentFrame(2), 0);
  EXPECT_EQ(element->GetParams().frame, 2);
  EXPECT_EQ(m_host.invalidated, std::vector<IVisualElement*>{element});
  EXPECT_EQ(element->SetCurrentFrame(2), 2);
  EXPECT_EQ(m_host.invalidated.size(), 1U) << "no change, no invalidation";
  element->SetVisible(0);
  // The frame does change while the element is hidden; only the message to the host is left out.
  EXPECT_EQ(element->SetCurrentFrame(1), 2);
  EXPECT_EQ(m_host.invalidated.size(), 1U) << "a hidden element is not invalidated";
}

TEST_F(ImageFileFramesTest, JoiningASceneLoopsAMultiFrameImageAndStopReturnsToFrameZero) {
  // The clock must be in place before SetOwner, because joining the scene makes the player and
  // hands it this clock.
  m_scene.clock = &m_clock;
  CImageFile* element = Animated();
  element->SetOwner(&m_scene, &m_host);
  RecordingFramePlayer* player = Player(kFramePlayerId);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->calls, (std::vector<std::string>{"Init", "Start(loop)"}));
  // The casts compare the addresses of the interface parts, which can differ from those of the
  // whole objects.
  EXPECT_EQ(player->element, static_cast<IAnimatedElement*>(element));
  EXPECT_EQ(player->image, element->GetImage());
  EXPECT_EQ(player->clock, static_cast<IFrameTicker*>(&m_clock));
  // Moves off frame 0 first, otherwise the check after Stop would hold without any reset.
  element->SetCurrentFrame(2);
  element->Stop();
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  EXPECT_EQ(player->calls.back(), "Stop");
  element->Play(1, nullptr);
  EXPECT_EQ(player->calls.back(), "Start(once)");
  // Joining, stopping and playing again all use one player. This image's kind does not call for
  // the separate kind 4 player.
  EXPECT_EQ(m_standIns.CountMade(kFramePlayerId), 1);
  EXPECT_EQ(m_standIns.CountMade(kFramePlayerKind4Id), 0);
}

// Leaving a scene takes the player off that scene's clock at once; joining another starts it on
// the new scene's clock.
TEST_F(ImageFileFramesTest, LeavingASceneTakesThePlayerOffItsClock) {
  OrvicTest::RecordingUIClock otherClock;
  OrvicTest::NullScene other{&otherClock};
  m_scene.clock = &m_clock;
  CImageFile* element = Animated();
  element->SetOwner(&m_scene, &m_host);
  RecordingFramePlayer* player = Player(kFramePlayerId);
  ASSERT_NE(player, nullptr);
  m_scene.RemoveElement(element);
  element->SetOwner(nullptr, nullptr);
  // Leaving stops the player first and then initialises it again without a clock. Without the
  // second step it would keep pointing at the clock of a scene that may end before the element
  // does.
  EXPECT_EQ(player->calls, (std::vector<std::string>{"Init", "Start(loop)", "Stop", "Init"}));
  EXPECT_EQ(player->clock, nullptr) << "the player holds no clock of the scene it left";
  element->SetOwner(&other, &m_host);
  // Joining the second scene reuses the player: it gets the new clock before the loop starts.
  EXPECT_EQ(player->clock, static_cast<IFrameTicker*>(&otherClock));
  EXPECT_EQ(player->calls.back(), "Start(loop)");
  // The same owner again only restarts the play.
  const std::size_t inits = std::count(player->calls.begin(), player->calls.end(), "Init");
  element->SetOwner(&other, &m_host);
  // An unchanged owner adds no further Init, so the clock already held stays in use.
  EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "Init"), static_cast<std::ptrdiff_t>(inits));
  element->SetOwner(nullptr, nullptr);  // the other scene ends with this test, the element later
}

TEST_F(ImageFileFramesTest, StillImagesAndDisabledPlayNeverStartAPlayer) {
  m_scene.clock = &m_clock;
  CImageFile* still = Loaded(L"a.png");
  still->SetOwner(&m_scene, &m_host);
  CImageFile* disabled = Animated();
  // Has to come before SetOwner, since joining a scene starts a multi-frame image at once. The
  // later Play call shows that the block also holds for an explicit request.
  disabled->DisablePlay();
  disabled->SetOwner(&m_scene, &m_host);
  disabled->Play(kPlayForever, nullptr);
  CImageFile* sceneless = Animated();
  // Without a scene there is no clock to run on, so even an endless play of three frames makes no
  // player.
  sceneless->Play(kPlayForever, nullptr);
  EXPECT_EQ(m_standIns.CountMade(kFramePlayerId), 0);
  EXPECT_EQ(m_standIns.CountMade(kFramePlayerKind4Id), 0);
}

// ---------------------------------------------------------------------------------------
// Properties, provider, copy
// ---------------------------------------------------------------------------------------

TEST_F(ImageFileTest, RecordPropertiesFillTheirFields) {
  CImageFile* element = Loaded(L"a.png");
  CPropertySetHolder bag;
  // Semicolons separate the factors, and those not given stay 0: two numbers fill the first two
  // fields and leave the third at 0.0.
  bag->SetString(Orvic::kPropImageFactors, L"1.5;2");
  bag->SetByte(Orvic::kPropAlpha, 128);
  bag->SetDWord(Orvic::kPropRGBAlpha, 0x80FF0000);
  bag->SetInt(Orvic::kPropImageInset1, 3);
  bag->SetInt(Orvic::kPropImageInset3, 5);
  bag->SetFloat(Orvic::kPropImageInsetFloat, 0.25f);
  bag->SetInt(Orvic::kPropMixSEffect, 4);
  bag->SetInt(Orvic::kPropImageRecordId, 77);
  // The answer is 1 because the bag holds an alpha; the inset, effect, factor and id values do not
  // count towards it.
  EXPECT_EQ(element->LoadFromPropertySet(bag.Get()), 1);
  const ImageDrawParams& params = element->GetParams();
  EXPECT_EQ(params.factors[0], 1.5f);
  EXPECT_EQ(params.factors[1], 2.0f);
  EXPECT_EQ(params.factors[2], 0.0f);
  EXPECT_EQ(offsetof(ImageDrawParams, factors), 116U);
  EXPECT_EQ(params.alpha, 128);
  // One property feeds both the record and the element's own alpha.
  EXPECT_EQ(element->GetAlpha(), 128);
  EXPECT_EQ(params.color, 0x80FF0000u);
  EXPECT_EQ(params.inset1, 3);
  EXPECT_EQ(params.inset3, 5);
  EXPECT_EQ(params.insetFloat, 0.25f);
  EXPECT_EQ(params.mixEffect, 4);
  EXPECT_EQ(params.imageId, 77);
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
  // A factors text that does not fit its buffer is ignored.
  CPropertySetHolder longBag;
  // Three valid factors followed by 1100 blanks. The text is dropped whole and not cut off, so the
  // earlier 1.5 stays and no 9 appears.
  longBag->SetString(Orvic::kPropImageFactors, (L"9;9;9" + std::wstring(1100, L' ')).c_str());
  element->LoadFromPropertySet(longBag.Get());
  EXPECT_EQ(element->GetParams().factors[0], 1.5f);
}

// A provider of one image per index with a source rectangle of its own.
class ProviderDouble final : public IImageListData {
 public:
  HIMAGELIST GetImageListHandle() override { return nullptr; }
  // Only index 1 has an image, so any other index exercises the path where the provider has
  // nothing to give.
  IImageObject* GetImage(int index) override { return index == 1 ? image : nullptr; }
  void GetImageRect(RECT* out, int) override { *out = source; }
  IImageObject* image = nullptr;
  // Another size than b.png itself: 5 - 1 = 4 by 3 - 1 = 2. The element's size thus shows that it
  // took the provider's rectangle and not the whole 8 x 4 image.
  RECT source{1, 1, 5, 3};
};

TEST_F(ImageFileTest, AProviderWithAnIndexHandsItsImageOver) {
  CImageFile* donor = Loaded(L"b.png");
  IImageObject* image = donor->GetImage();
  ProviderDouble provider;
  provider.image = image;
  CImageFile* element = Loaded(L"a.png");
  CPropertySetHolder bag;
  // The bag stores the bare address, so the provider must stay alive while the bag is read; both
  // are locals of this test.
  bag->SetDWord(Orvic::kPropImageProvider, reinterpret_cast<DWORD_PTR>(&provider));
  bag->SetInt(Orvic::kPropImageProviderIndex, 1);
  element->LoadFromPropertySet(bag.Get());
  EXPECT_EQ(element->GetImage(), image);
  EXPECT_EQ(element->GetWidth(), 4);
  EXPECT_EQ(element->GetHeight(), 2);
  // The donor and the element each hold a reference, so either one can be released without taking
  // the image from the other.
  EXPECT_EQ(Factory2D()->References(image), 2);
  // An index the provider has no image for keeps the current one.
  CPropertySetHolder other;
  other->SetInt(Orvic::kPropImageProviderIndex, 2);
  element->LoadFromPropertySet(other.Get());
  EXPECT_EQ(element->GetImage(), image);
}

TEST_F(ImageFileTest, CopyToGivesTheTargetTheImageLookAndNoPath) {
  CImageFile* source = Loaded(L"a.png?2,2,12,7");
  source->SetDrawMode(kPictureDrawStretch, 30, 20);
  CPropertySetHolder bag;
  bag->SetByte(Orvic::kPropAlpha, 90);
  bag->SetDWord(Orvic::kPropTransColor, 0x0000FF);
  bag->SetInt(Orvic::kPropImageOverturnMode, 3);
  source->LoadFromPropertySet(bag.Get());
  // The target has an image and a path of its own, so the test can see that the copy gives the
  // first back and clears the second.
  CImageFile* target = Loaded(L"b.png");
  IImageObject* replaced = target->GetImage();
  source->CopyTo(target);
  source->CopyTo(nullptr);
  EXPECT_EQ(target->GetImage(), source->GetImage());
  // Source and target share one image object with a reference each. The null target in between is
  // ignored and adds none.
  EXPECT_EQ(Factory2D()->References(source->GetImage()), 2);
  EXPECT_EQ(Factory2D()->References(replaced), 0);
  EXPECT_EQ(target->GetPath(), L"");
  // The cut is copied along with the image: 12 - 2 = 10, not the 64 of the whole file.
  EXPECT_EQ(target->GetWidth(), 10);
  EXPECT_EQ(target->GetDrawMode(), kPictureDrawStretch);
  int size[2] = {};
  target->GetDrawSize(size);
  EXPECT_EQ(size[0], 30);
  EXPECT_EQ(size[1], 20);
  EXPECT_EQ(target->GetAlpha(), 90);
  EXPECT_EQ(target->GetTransColor(), 0x0000FFu);
  EXPECT_EQ(target->GetOverturnMode(), 3);
  EXPECT_EQ(target->GetKeyHash(), source->GetKeyHash());
  // The element's hash is copied, but the hash in the target's record stays 0.
  EXPECT_EQ(target->GetParams().identityHash, 0U);
}

TEST_F(ImageFileTest, ScaleStretchesTheDrawSize) {
  CImageFile* element = Loaded(L"b.png");  // 8 x 4
  // Zero and negative factors are refused and must leave the draw size and mode alone.
  EXPECT_EQ(element->Scale(0.0f), 0);
  EXPECT_EQ(element->Scale(-1.0f), 0);
  ASSERT_EQ(element->Scale(1.5f), 1);
  int size[2] = {};
  element->GetDrawSize(size);
  // Scaling works through the stretch mode: the element switches to it with a draw size of 8 * 1.5
  // = 12 by 4 * 1.5 = 6. The image itself is not changed.
  EXPECT_EQ(element->GetDrawMode(), kPictureDrawStretch);
  EXPECT_EQ(size[0], 12);
  EXPECT_EQ(size[1], 6);
  CImageFile* empty = NewElement();
  // Without an image there is no size to multiply, so even a valid factor is refused.
  EXPECT_EQ(empty->Scale(2.0f), 0);
}

}  // namespace
