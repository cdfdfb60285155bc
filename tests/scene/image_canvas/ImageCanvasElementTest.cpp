// The image canvas element and its image binder: binding by path (with a source suffix), by
// id and from pixels, the draw records of the tile and stretch modes, paint records,
// transparency, the colour key and the release of the bound image.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IVisualElement.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/image_canvas/CImageCanvasElement.h"
#include "scene/image_canvas/ImageElementBinder.h"
#include "scene/images/CImageFile.h"
#include "scene/painting/PaintRecordList.h"
#include "support/ImageObjectDouble.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingDrawer.h"
#include "support/RecordingImageEngine.h"

using namespace Orvic;

namespace {

using OrvicTest::ImageObjectDouble;
using OrvicTest::RecordingImageFactory;

// Binds images to a canvas element through the shared binder and checks which source rectangle,
// paint record, draw call and release follow. SetUp has the image creator make its 2-D factory
// first and then registers the images the tests ask for, because a path or id not registered there
// fails to load. A test normally binds first, then sets the draw mode, then collects or draws. The
// factory records loaded paths and released images, so the tests can see both what the binder
// asked for and what it gave back.
class ImageCanvasElementTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    {
      // The image creator makes the 2-D image factory on its first request.
      TOrvicPtr<IComponent> creator(nullptr, 1030);
    }
    // The size 64 x 48 is what the whole-image cases expect when a source suffix is refused. Id 7
    // gets another size, 5 x 6, so that a mix-up between the two images would show in the width.
    Factory()->AddFile(L"x.png", 64, 48);
    Factory()->AddId(7, 5, 6);
    // The interface pointer is cast to the concrete class because the tests call members of
    // several interfaces on it. A failed cast gives null, and the assertion below ends the setup
    // there.
    m_element = dynamic_cast<CImageCanvasElement*>(Make<IImageElementComponent>(kImageElementId));
    ASSERT_NE(m_element, nullptr);
  }
  void TearDown() override {
    // A test that releases the element itself must set m_element to null, otherwise this would
    // release it twice. The release comes before the base teardown because it still hands the
    // bound image back to the factory.
    if (m_element != nullptr) m_element->Release(0);
    StandInServiceTest::TearDown();
  }
  // Takes the first component made under id 331, so the list must not be empty. That holds once
  // SetUp has requested the image creator; calling this earlier would read the front of an empty
  // list.
  RecordingImageFactory* Factory() { return dynamic_cast<RecordingImageFactory*>(m_standIns.Made(331).front()); }
  // Runs one collection into a list of its own and returns the single record by value. The pair's
  // drawer must be the element's bound image, so the element has to be bound before this is
  // called.
  ImageDrawParams Collected(int x, int y, RECT clip) {
    Orvic::PaintRecordList list;
    EXPECT_EQ(m_element->CollectPaintRecords(&list, x, y, clip), 1);
    EXPECT_EQ(list.GetPairCount(), 1);
    // The expectation above reports a wrong count but does not stop the function, so this keeps
    // the next lines from reading a pair that is not there. The caller then compares against a
    // zeroed record.
    if (list.GetPairCount() != 1) return ImageDrawParams{};
    EXPECT_EQ(list.GetPairs()[0].drawer, static_cast<void*>(m_element->GetImageObject()));
    // The record is copied out because the list is a local and ends with this function; a pointer
    // into it would dangle.
    return *static_cast<const ImageDrawParams*>(list.GetPairs()[0].record);
  }
  RECT Source() {
    RECT r{};
    m_element->GetSourceRect(&r);
    return r;
  }

  // Held by reference: the fixture neither owns the binder nor resets it between tests.
  ImageElementBinder& m_binder = ImageElementBinder::Get();
  CImageCanvasElement* m_element = nullptr;
};

// Binds a new element per case, so a source rectangle left by one path cannot pass for the result
// of the next.
TEST_F(ImageCanvasElementTest, TheSuffixGivesTheSourceRectangleOrKeepsTheWholeImage) {
  struct Case {
    const wchar_t* path;
    RECT source;
  };
  // Empty fields between commas are skipped, so 10,,20,,,30,40 reads as four numbers. A left edge
  // of 30 beyond a right edge of 10, a negative edge or only three numbers give the whole image.
  // Numbers keep their low 16 bits: 65537 - 65536 = 1 and 65540 - 65536 = 4, hence the rectangle
  // from 1 to 4.
  const Case cases[] = {
      {L"x.png?10,20,30,40", {10, 20, 30, 40}}, {L"x.png?30,20,10,40", {0, 0, 64, 48}},
      {L"x.png", {0, 0, 64, 48}},               {L"x.png?10,,20,,,30,40", {10, 20, 30, 40}},
      {L"x.png?1,2,3", {0, 0, 64, 48}},         {L"x.png?-1,0,5,5", {0, 0, 64, 48}},
      {L"x.png?65537,0,65540,5", {1, 0, 4, 5}},
  };
  for (const Case& c : cases) {
    auto* element = dynamic_cast<CImageCanvasElement*>(Make<IImageElementComponent>(kImageElementId));
    ASSERT_TRUE(m_binder.LoadFromPath(c.path, element));
    RECT r{};
    element->GetSourceRect(&r);
    EXPECT_EQ(r.left, c.source.left) << std::wstring(c.path).size();
    EXPECT_EQ(r.top, c.source.top);
    EXPECT_EQ(r.right, c.source.right);
    EXPECT_EQ(r.bottom, c.source.bottom);
    // The width follows the source and not the image: 30 - 10 = 20 for the first case, 64 where
    // the whole image is kept.
    EXPECT_EQ(element->GetWidth(), c.source.right - c.source.left);
    element->Release(0);
  }
  // The last case carried a suffix, yet the factory was asked for the bare file name, so the
  // suffix is cut off before the load.
  EXPECT_EQ(Factory()->loadedPaths.back(), L"x.png");
}

// Runs every refusal on the same element and checks its state once at the end, so a single call
// that left something bound would be enough to fail the test.
TEST_F(ImageCanvasElementTest, BindingRefusesBadInputAndKeepsTheElementEmpty) {
  EXPECT_FALSE(m_binder.LoadFromPath(nullptr, m_element));
  EXPECT_FALSE(m_binder.LoadFromPath(L"", m_element));
  EXPECT_FALSE(m_binder.LoadFromPath(L"x.png", nullptr));
  // A well-formed suffix does not help when the file itself cannot be loaded: no image and no
  // source rectangle are kept.
  EXPECT_FALSE(m_binder.LoadFromPath(L"missing.png?1,2,3,4", m_element));
  EXPECT_FALSE(m_binder.LoadById(99, m_element));
  EXPECT_FALSE(m_binder.Bind(nullptr, m_element));
  const std::uint32_t pixels[4] = {};
  // The buffer is a valid 2 x 2 image of 32 bits with rows of 2 * 4 = 8 bytes. Each of the three
  // calls spoils one argument, so each refusal has a single cause.
  EXPECT_FALSE(m_binder.CreateFrom(nullptr, 2, 2, 32, 8, 1, m_element));
  EXPECT_FALSE(m_binder.CreateFrom(pixels, 0, 2, 32, 8, 1, m_element));
  EXPECT_FALSE(m_binder.CreateFrom(pixels, 2, 0, 32, 8, 1, m_element));
  EXPECT_EQ(m_element->GetImageObject(), nullptr);
  EXPECT_EQ(m_element->IsEmpty(), 1);
  EXPECT_EQ(m_element->GetWidth(), 0);
  EXPECT_EQ(m_element->ImageCall9(1, 2, 3, 4.0f), 0);
  OrvicTest::RecordingCanvas canvas(1);
  const RECT clip{0, 0, 10, 10};
  // Having nothing to draw is no failure: with a canvas the empty element answers 1. A missing
  // canvas or a missing list answers 0.
  EXPECT_EQ(m_element->Draw(&canvas, 0, 0, &clip), 1);
  EXPECT_EQ(m_element->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(m_element->CollectPaintRecords(nullptr, 0, 0, clip), 0);
}

TEST_F(ImageCanvasElementTest, ByIdAndFromPixelsTheWholeImageIsBound) {
  ASSERT_TRUE(m_binder.LoadById(7, m_element));
  EXPECT_EQ(m_element->GetWidth(), 5);
  EXPECT_EQ(m_element->GetHeight(), 6);
  // Taken now because the second binding replaces it. Afterwards the pointer is used only for
  // comparison with the factory's list of released images.
  IImageObject* first = m_element->GetImageObject();
  const std::uint32_t pixels[6] = {};
  // Six pixels make 3 x 2, and a row of 3 * 4 bytes gives the 12. No source suffix is involved, so
  // the element takes the full size of the new image.
  ASSERT_TRUE(m_binder.CreateFrom(pixels, 3, 2, 32, 12, 1, m_element));
  EXPECT_EQ(m_element->GetWidth(), 3);
  // The image bound before is given back, not lost.
  EXPECT_EQ(Factory()->released, std::vector<IImageObject*>{first});
}

// The phase is the clip's offset from the element, reduced by the source size and moved by the
// source origin. For x that is 25 mod 10 = 5, plus 3; for y it is 47 mod 20 = 7, plus 4.
TEST_F(ImageCanvasElementTest, TileModeStartsTheTileAtTheClipsOffsetIntoTheSource) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png?3,4,13,24", m_element));
  // The expected phases below rest on a tile width of 13 - 3 = 10, so the test stops here if the
  // suffix was not taken.
  ASSERT_EQ(m_element->GetWidth(), 10);
  m_element->SetDrawMode(kPictureDrawTile, 0, 0);
  m_element->SetAlpha(128);
  const ImageDrawParams r = Collected(0, 0, RECT{25, 47, 60, 80});
  EXPECT_EQ(r.tilePhaseX, 5 + 3);
  EXPECT_EQ(r.tilePhaseY, 7 + 4);
  EXPECT_EQ(r.operation, kImageOpTile);
  EXPECT_EQ(r.mixEffect, kImageMixPlain);
  EXPECT_EQ(r.color, kImageNoColor);
  EXPECT_EQ(r.alpha, 128);
  // In tile mode the destination is the clip itself: it starts at 25,47 and measures 60 - 25 = 35
  // by 80 - 47 = 33. The source stays whole at 10 x 20, and the phase alone says where the pattern
  // begins.
  EXPECT_EQ(r.destX, 25);
  EXPECT_EQ(r.destY, 47);
  EXPECT_EQ(r.destWidth, 35);
  EXPECT_EQ(r.destHeight, 33);
  EXPECT_EQ(r.srcX, 3);
  EXPECT_EQ(r.srcY, 4);
  EXPECT_EQ(r.srcWidth, 10);
  EXPECT_EQ(r.srcHeight, 20);
  // The alpha goes only into the records.
  EXPECT_EQ(m_element->GetAlpha(), 0);
}

TEST_F(ImageCanvasElementTest, StretchModeScalesTheClipIntoTheSource) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png?0,0,30,20", m_element));
  // A 30 x 20 source on a 60 x 40 draw size halves every clip distance. With the element at 10,10
  // the clip starts 11 and 5 pixels inside it.
  m_element->SetDrawMode(kPictureDrawStretch, 60, 40);
  int size[2] = {};
  m_element->GetDrawSize(size);
  EXPECT_EQ(size[0], 60);
  EXPECT_EQ(size[1], 40);
  const ImageDrawParams r = Collected(10, 10, RECT{21, 15, 41, 35});
  EXPECT_EQ(r.operation, kImageOpStretch);
  EXPECT_EQ(r.srcX, 5);  // 30 * 11 / 60 = 5.5, truncated
  EXPECT_EQ(r.srcY, 2);  // 20 * 5 / 40 = 2.5
  // The clip is 20 x 20, so the matching source part is 30 * 20 / 60 = 10 wide and 20 * 20 / 40 =
  // 10 high. The destination keeps the clip's own position and size.
  EXPECT_EQ(r.srcWidth, 10);
  EXPECT_EQ(r.srcHeight, 10);
  EXPECT_EQ(r.destX, 21);
  EXPECT_EQ(r.destWidth, 20);
}

TEST_F(ImageCanvasElementTest, StretchWithoutADrawSizeCollectsNothingAndAnswersZero) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png", m_element));
  // The draw size is the divisor when a clip or a point is mapped into the source, so with zero
  // there is no mapping. Collecting and drawing then answer 0, although an image is bound, and a
  // point counts as transparent.
  m_element->SetDrawMode(kPictureDrawStretch, 0, 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(m_element->CollectPaintRecords(&list, 0, 0, RECT{0, 0, 10, 10}), 0);
  EXPECT_EQ(list.GetPairCount(), 0);
  OrvicTest::RecordingCanvas canvas(1);
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(m_element->Draw(&canvas, 0, 0, &clip), 0);
  EXPECT_EQ(m_element->IsTransparentAt(1, 1), 1);
}

TEST_F(ImageCanvasElementTest, DrawHandsTheRecordToTheSelectorsDrawer) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png?0,0,10,10", m_element));
  OrvicTest::RecordingCanvas canvas(1);
  const RECT clip{2, 3, 8, 9};
  EXPECT_EQ(m_element->Draw(&canvas, 0, 0, &clip), 1);
  std::vector<OrvicTest::DrawerCall> calls;
  // The test does not know under which id the drawer was made, so it looks through all components
  // made so far and gathers the calls of those that are image drawers.
  for (const auto& made : m_standIns.All())
    if (auto* drawer = dynamic_cast<OrvicTest::RecordingImageDrawer*>(made.get()))
      calls.insert(calls.end(), drawer->Calls().begin(), drawer->Calls().end());
  // Stops the test on a wrong count, because the lines below index the first call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].drawable, static_cast<const void*>(m_element->GetImageObject()));
  const auto record = calls[0].RecordAs<ImageDrawParams>();
  // No draw mode was set, yet the record has a tile phase. The source starts at 0,0 and is 10 x
  // 10, so the clip's 2 and 3 come through unchanged, and the width is 8 - 2 = 6.
  EXPECT_EQ(record.tilePhaseX, 2);
  EXPECT_EQ(record.tilePhaseY, 3);
  EXPECT_EQ(record.destWidth, 6);
}

TEST_F(ImageCanvasElementTest, NaturalSizeTakesTheElementsSizeAsDrawSize) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png?0,0,30,20", m_element));
  // The 5 x 5 given here is ignored in natural mode: the draw size is the size of the source, 30 x
  // 20. A later SetSize shows up at once, without setting the mode again.
  m_element->SetDrawMode(kPictureDrawNatural, 5, 5);
  int size[2] = {};
  m_element->GetDrawSize(size);
  EXPECT_EQ(size[0], 30);
  EXPECT_EQ(size[1], 20);
  m_element->SetSize(12, 13);
  m_element->GetDrawSize(size);
  EXPECT_EQ(size[0], 12);
  EXPECT_EQ(size[1], 13);
}

TEST_F(ImageCanvasElementTest, TransparencyMapsThePointIntoTheSourceByMode) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png?10,10,20,20", m_element));
  auto* image = dynamic_cast<ImageObjectDouble*>(m_element->GetImageObject());
  ASSERT_NE(image, nullptr);
  // Image coordinates, not element coordinates: the source starts at 10,10, so this clear pixel
  // lies at 2,3 of the element.
  image->SetPixel(12, 13, 0, 0, 0, 0);
  struct Case {
    int mode;
    int drawWidth;
    int drawHeight;
    int x;
    int y;
    BOOL transparent;
  };
  // Natural mode uses the point as it is, and points outside the 10 x 10 source are transparent.
  // Tile reduces 22,13 to 2,3. Stretch onto 20 x 20 halves 4,6 to 2,3 and 8,8 to 4,4. Circle
  // answers transparent even at 3,3, which natural mode finds opaque.
  const Case cases[] = {
      {kPictureDrawNatural, 0, 0, 2, 3, 1},  {kPictureDrawNatural, 0, 0, 3, 3, 0},
      {kPictureDrawNatural, 0, 0, 10, 0, 1}, {kPictureDrawNatural, 0, 0, -1, 0, 1},
      {kPictureDrawTile, 0, 0, 22, 13, 1},   {kPictureDrawTile, 0, 0, 23, 13, 0},
      {kPictureDrawStretch, 20, 20, 4, 6, 1}, {kPictureDrawStretch, 20, 20, 8, 8, 0},
      {kPictureDrawCircle, 0, 0, 3, 3, 1},
  };
  for (const Case& c : cases) {
    m_element->SetDrawMode(c.mode, c.drawWidth, c.drawHeight);
    EXPECT_EQ(m_element->IsTransparentAt(c.x, c.y), c.transparent) << c.mode << " " << c.x << "," << c.y;
  }
  // The hit test goes by the element's size and not by its pixels: 9 is the last column inside a
  // width of 10, and 10 is already outside. The circle mode left by the last case does not change
  // that.
  EXPECT_EQ(m_element->HitTest(9, 9), 1);
  EXPECT_EQ(m_element->HitTest(10, 9), 0);
}

TEST_F(ImageCanvasElementTest, TheColourKeyIsSetOnlyWithAnImageAndAValue) {
  CPropertySetHolder set;
  EXPECT_EQ(m_element->LoadFromPropertySet(nullptr), 0);
  EXPECT_EQ(m_element->LoadFromPropertySet(set.Get()), 0);
  set->SetDWord(Orvic::kPropTransColor, 0x00FF00);
  // The answer tells that the set holds the value, not that a key was applied: no image is bound
  // yet and 1 comes back all the same.
  EXPECT_EQ(m_element->LoadFromPropertySet(set.Get()), 1);
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png", m_element));
  auto* image = dynamic_cast<ImageObjectDouble*>(m_element->GetImageObject());
  EXPECT_EQ(m_element->LoadFromPropertySet(set.Get()), 1);
  set->SetDWord(Orvic::kPropTransColor, Orvic::kNoTransColor);
  EXPECT_EQ(m_element->LoadFromPropertySet(set.Get()), 1);
  // One entry for three loads with a value. The key given before the binding was not saved up for
  // the image, and the value for no key was not passed on.
  EXPECT_EQ(image->colorKeys, std::vector<COLORREF>{0x00FF00});
}

TEST_F(ImageCanvasElementTest, ReleasingTheElementGivesTheImageBackThroughTheBinder) {
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png", m_element));
  IImageObject* image = m_element->GetImageObject();
  m_element->Release(0);
  // Keeps TearDown from releasing the element a second time.
  m_element = nullptr;
  EXPECT_EQ(Factory()->released, std::vector<IImageObject*>{image});
}

TEST_F(ImageCanvasElementTest, TheElementKeepsNoSceneState) {
  const RECT rect{1, 2, 3, 4};
  m_element->SetRect(&rect);
  m_element->SetVisible(0);
  m_element->SetLayerIndex(5);
  // Filled with 9 so that the zeros below prove GetRect writes its result and does not merely
  // leave the argument alone.
  RECT out{9, 9, 9, 9};
  m_element->GetRect(&out);
  EXPECT_EQ(out.left, 0);
  EXPECT_EQ(out.right, 0);
  EXPECT_EQ(m_element->IsShown(), 1);
  EXPECT_EQ(m_element->GetLayerIndex(), 0);
  EXPECT_EQ(m_element->DrawDirty(nullptr, 0, 0), 1);
  // The cast matters: with several base classes the address of the interface part can differ from
  // that of the element.
  EXPECT_EQ(m_element->GetInnerImage(), static_cast<IElementImageHolder*>(m_element));
}

// As an image file element: the element's own answers where it has them, 0 everywhere else.
TEST_F(ImageCanvasElementTest, AsAnImageFileElementItAnswersWhatItKeepsAndZeroForTheRest) {
  // A second view of the same element, not a copy. An image bound through m_element shows up here,
  // and a draw mode set here is read back through m_element.
  IAnimatedElement* face = m_element->GetAnimatedElement();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetImage(), nullptr);
  ASSERT_TRUE(m_binder.LoadFromPath(L"x.png?4,6,20,16", m_element));
  EXPECT_EQ(face->GetImage(), m_element->GetImageObject());
  EXPECT_NE(face->GetImage(), nullptr);
  EXPECT_EQ(face->GetComponentId(), kImageElementId);
  EXPECT_EQ(face->GetElement(), static_cast<IVisualElement*>(face));
  EXPECT_EQ(face->GetWidth(), 16);
  EXPECT_EQ(face->GetHeight(), 10);
  RECT source{};
  face->GetSourceRect(&source);
  EXPECT_EQ(source.left, 4);
  EXPECT_EQ(source.bottom, 16);
  face->SetDrawMode(kPictureDrawStretch, 30, 40);
  int size[2] = {};
  face->GetDrawSize(size);
  EXPECT_EQ(size[0], 30);
  EXPECT_EQ(size[1], 40);
  EXPECT_EQ(m_element->GetDrawMode(), kPictureDrawStretch);

  // The slots the element does not keep answer 0 and leave the image bound.
  const std::uint32_t pixels[4] = {};
  // A braced list is evaluated from left to right, so the calls run in the written order and the
  // index printed on failure names the call.
  const int answers[] = {face->LoadImage(L"x.png"),       face->LoadImageById(7),
                         face->UnloadImage(),             face->ReloadImage(),
                         face->CreateImage(pixels, 2, 2, 32, 8, 1),
                         face->GetCurrentFrame(),         face->SetCurrentFrame(1),
                         face->GetFrameCount(),           face->GetFrameDelay(0),
                         face->FindFrame(0),              face->Scale(2.0f),
                         face->SetSourceRect(RECT{0, 0, 2, 2})};
  for (std::size_t i = 0; i < std::size(answers); ++i) EXPECT_EQ(answers[i], 0) << i;
  EXPECT_EQ(face->GetRegion(), nullptr);
  face->Play(1, nullptr);
  face->Stop();
  face->SetMixEffect(1, 0);
  face->SetInsets(1, 2, 3, 4.0f);
  // The four calls above return nothing, so the unchanged image and width are their check.
  EXPECT_EQ(face->GetImage(), m_element->GetImageObject());
  EXPECT_EQ(face->GetWidth(), 16);
  // One entry, from the binding: the LoadImage call on this interface did not reach the factory.
  EXPECT_EQ(Factory()->loadedPaths, std::vector<std::wstring>{L"x.png"});
}

}  // namespace
