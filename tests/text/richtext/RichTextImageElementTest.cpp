// The rich text image: loaded from its source to read the picture's size and then shown,
// sized by the settings, measured, cut, drawn with its selection frame and collected as paint
// records, with an image element double that records every load.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvic/IImageElements.h"
#include "orvic/DrawRecords.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/CBorderRect.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingImageElement.h"
#include "text/richtext/RichTextImageElement.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Records each load (path, mode, owner keys); a probe load (mode 4) of a path other than
// "missing" gives the element its natural size 40 x 30.
class RichTextImageDouble final : public TRecordingImageElementBase {
 public:
  // The defaults differ from what a real load passes: a mode of -1 means the set held no draw
  // mode, and owner keys of 0 mean none were given.
  struct Load {
    std::wstring path;
    int mode = -1;
    DWORD_PTR scene = 0;
    DWORD_PTR host = 0;
  };
  // The size starts at 0 x 0, so a size seen later can only come from a probe load or from
  // SetSize.
  RichTextImageDouble() {
    element.ownerShow = 1;
    element.width = 0;
    element.height = 0;
  }
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    Load load;
    // A std::wstring must not be built from a null pointer, so an absent path is recorded as an
    // empty one.
    load.path = set->GetStringPtr(0x200005) != nullptr ? set->GetStringPtr(0x200005) : L"";
    load.mode = set->GetInt(kPropImageDrawMode, -1);
    load.scene = set->GetDWord(kPropOwnerScene, 0);
    load.host = set->GetDWord(kPropOwnerHost, 0);
    // Stored before the outcome is decided, so a load that fails is counted as well.
    loads.push_back(load);
    if (load.path == L"missing") return 0;
    // Only the probe changes the size here. A load in another mode leaves it alone, so the code
    // under test has to call SetSize itself when it shows the picture.
    if (load.mode == 4) {
      element.width = 40;
      element.height = 30;
    }
    loaded = true;
    return 1;
  }
  void SetSize(int width, int height) override {
    element.width = width;
    element.height = height;
    sizes.emplace_back(width, height);
  }
  // Null until a load has succeeded, which is how an element whose source is "missing" ends up
  // with no picture to draw.
  IElementImage* GetImage() override { return loaded ? &image : nullptr; }
  IElementImageHolder* GetInnerImage() override { return nullptr; }

  RecordingElementImage image;
  bool loaded = false;
  std::vector<Load> loads;
  std::vector<std::pair<int, int>> sizes;
};

class RichTextImageTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      // The vector owns the double and only a raw pointer is handed out, so a test can still read
      // its records after the element has released it. With m_makeImages off the caller gets null
      // instead.
      if (id == kImageHostId)
        return m_makeImages ? m_images.emplace_back(new RichTextImageDouble()).get() : nullptr;
      if (id == kBorderRectId) return static_cast<IComponent*>(new CBorderRect());
      return m_standIns.Create(id);
    });
  }
  // An image placed at 5 loaded from source with the owner keys.
  std::unique_ptr<RichTextImageElement> Image(const wchar_t* source) {
    auto image = std::make_unique<RichTextImageElement>();
    CPropertySet set;
    set.SetString(kRichTextImageSourceId, source);
    // The two keys have different values, so a mix-up of scene and host would show in the recorded
    // loads.
    set.SetDWord(kPropOwnerScene, 0x1234);
    set.SetDWord(kPropOwnerHost, 0x5678);
    image->LoadFromPropertySet(&set);
    // Ranges include both ends, so 5 to 5 is the single position the image takes. A start other
    // than 0 lets the tests ask for ranges that begin before it.
    image->SetRange(5, 5);
    return image;
  }
  // Doubles are numbered in the order they were created, so a copy or a second image is found at
  // index 1. An index with no double throws instead of reading past the end.
  RichTextImageDouble& Double(std::size_t index = 0) { return *m_images.at(index); }

  bool m_makeImages = true;
  // Holding pointers keeps each double at its address while the vector grows, so references taken
  // through Double() stay valid when another image is made.
  std::vector<std::unique_ptr<RichTextImageDouble>> m_images;
};

TEST_F(RichTextImageTest, ASourceIsProbedThenShownWithTheOwnerKeysAndSized) {
  auto image = Image(L"pic.png");
  const auto& loads = Double().loads;
  // One source gives two loads: the first in mode 4 to learn the natural size, the second in mode
  // 2 to show the picture.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].path, L"pic.png");
  EXPECT_EQ(loads[0].mode, 4);
  // The owner keys are kept out of the probe and go only with the load that shows the picture.
  EXPECT_EQ(loads[0].scene, 0u);
  EXPECT_EQ(loads[1].mode, 2);
  EXPECT_EQ(loads[1].scene, 0x1234u);
  EXPECT_EQ(loads[1].host, 0x5678u);
  ASSERT_EQ(Double().sizes.size(), 1u);
  // The size the probe left behind, 40 x 30, is handed back through SetSize because no width or
  // height was set.
  EXPECT_EQ(Double().sizes[0], std::make_pair(40, 30));
  EXPECT_EQ(image->GetSource(), L"pic.png");
  // The width is one more than the picture's 40, while the height is the plain 30. The same extra
  // unit turns 70 into 71 further down.
  EXPECT_EQ(image->GetWidth(), 41);
  EXPECT_EQ(image->GetHeight(), 30);
  EXPECT_EQ(image->GetLength(), 1);
  EXPECT_EQ(image->IsEmpty(), 0);

  // Measuring: exactly its position only.
  EXPECT_EQ(image->MeasureRange(5, 5), 41);
  // This range contains position 5 but is not equal to it, so it measures 0; an overlap is not
  // enough.
  EXPECT_EQ(image->MeasureRange(4, 5), 0);
  EXPECT_EQ(image->MeasureRange(5, 6), 0);

  // Both sizes above 0 size it again; one of them alone does not.
  CPropertySet half;
  half.SetInt(kRichTextImageWidthId, 70);
  half.SetInt(kRichTextImageHeightId, 0);
  image->LoadFromPropertySet(&half);
  // The height of 0 blocks the whole resize, so the count still stands at the one call made by the
  // first load.
  EXPECT_EQ(Double().sizes.size(), 1u);
  CPropertySet both;
  both.SetInt(kRichTextImageWidthId, 70);
  both.SetInt(kRichTextImageHeightId, 20);
  image->LoadFromPropertySet(&both);
  EXPECT_EQ(Double().sizes.back(), std::make_pair(70, 20));
  EXPECT_EQ(image->GetWidth(), 71);
}

TEST_F(RichTextImageTest, SettingsOverTheirLimitsAreNotTakenAndAnImageWithoutElementReadsNoSource) {
  auto image = Image(std::wstring(260, L'p').c_str());
  // Double() finds an element here although nothing was loaded, so the element is created
  // independently of an accepted source.
  EXPECT_TRUE(Double().loads.empty());
  EXPECT_EQ(image->GetSource(), L"");
  CPropertySet set;
  // One character too many: 256 is refused here and 255 is accepted below, which pins the tip's
  // limit at exactly 255.
  set.SetString(kRichTextImageTipId, std::wstring(256, L't').c_str());
  set.SetString(kRichTextImageNameId, std::wstring(1024, L'n').c_str());
  set.SetInt(kRichTextImageIdId, 9);
  set.SetInt(kRichTextHorzAlignId, 2);
  image->LoadFromPropertySet(&set);
  // Filled beforehand, so an empty result proves that GetTip wrote a terminator and did not just
  // leave the buffer alone.
  wchar_t tip[8] = L"x";
  image->GetTip(tip, 8);
  EXPECT_EQ(std::wstring(tip), L"");
  EXPECT_EQ(image->GetName(), L"");
  // A refused setting stays in the property set; loading does not remove it.
  EXPECT_EQ(set.HasString(kRichTextImageTipId), 1);
  EXPECT_EQ(image->GetId(), 9);
  EXPECT_EQ(image->GetHorzAlign(), 2);
  set.SetString(kRichTextImageTipId, std::wstring(255, L't').c_str());
  image->LoadFromPropertySet(&set);
  image->GetTip(tip, 8);
  // The buffer of 8 receives seven of the 255 characters and the terminator.
  EXPECT_EQ(std::wstring(tip), L"ttttttt");

  m_makeImages = false;
  RichTextImageElement bare;
  CPropertySet source;
  source.SetString(kRichTextImageSourceId, L"pic.png");
  bare.LoadFromPropertySet(&source);
  // The path itself is acceptable, but with no element to load it the source is not even
  // remembered.
  EXPECT_EQ(bare.GetSource(), L"");
  EXPECT_EQ(bare.IsEmpty(), 1);
  EXPECT_EQ(bare.GetWidth(), 0);
}

TEST_F(RichTextImageTest, DeletingExactlyItsPositionGivesThePictureBackAndCopiesShareIt) {
  auto image = Image(L"pic.png");
  // Neither this range nor the next equals 5 to 5, so the element is not released although both
  // touch the position.
  image->DeleteRange(4, 5);
  image->DeleteRange(5, 6);
  EXPECT_TRUE(Double().Releases().empty());
  std::wstring text = L"?";
  image->GetText(text, 0, 100);
  EXPECT_EQ(text, L"");

  EXPECT_EQ(image->CopyRange(-1, 5), nullptr);
  // The copy comes back as a raw pointer that the caller has to delete, hence the immediate
  // unique_ptr.
  std::unique_ptr<RichTextElement> copy(image->CopyRange(5, 5));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetKind(), kRichTextImage);
  EXPECT_EQ(static_cast<RichTextImageElement*>(copy.get())->GetSource(), L"pic.png");
  ASSERT_EQ(Double().element.copies.size(), 1u);
  // The copy has an element of its own, the second double, and it is sized like the original.
  EXPECT_EQ(Double(1).sizes.back(), std::make_pair(40, 30));
  EXPECT_EQ(image->CanMerge(copy.get()), 1);
  EXPECT_EQ(image->Merge(copy.get(), 1), 0);

  image->DeleteRange(5, 5);
  EXPECT_EQ(Double().Releases().size(), 1u);
  EXPECT_EQ(image->IsEmpty(), 1);
  // The extra unit of width goes away with the picture: the result is 0, not 1.
  EXPECT_EQ(image->GetWidth(), 0);
  EXPECT_EQ(image->MeasureRange(5, 5), 0);
}

TEST_F(RichTextImageTest, DrawingUsesTheSelectedAlphaAndFramesTheSelectedObject) {
  auto image = Image(L"pic.png");
  RecordingCanvas canvas(0);
  const RECT clip{0, 0, 100, 100};
  image->SetAlpha(200);
  image->Draw(&canvas, 3, 4, 5, 5, clip);
  EXPECT_EQ(Double().element.alpha, 200);
  ASSERT_EQ(Double().element.draws, 1);
  // The picture's clip ends one unit before the right edge passed in, 99 for 100. The selection
  // frame below uses the same narrowed clip.
  EXPECT_EQ(Double().element.drawClips[0].right, 99);
  EXPECT_TRUE(canvas.Calls().empty());

  // The selection range and the selected flag are separate states: a range covering the image
  // changes its alpha, and the flag adds the frame.
  image->SetSelectionRange(5, 5);
  image->SetSelected(1);
  image->Draw(&canvas, 3, 4, 5, 5, clip);
  EXPECT_EQ(Double().element.alpha, 128);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  // The origin 3, 4 plus the picture's 40 x 30 gives 43, 34. The frame follows the picture, not
  // the reported width of 41.
  const RECT frame{3, 4, 43, 34};
  const RECT inner{0, 0, 99, 100};
  EXPECT_EQ(canvas.Calls()[0], "FrameRect(" + RectText(&frame) + ",0xcc6a24,255," + RectText(&inner) + ")");

  auto missing = Image(L"missing");
  missing->Draw(&canvas, 0, 0, 5, 5, clip);
  // The load failed, so GetImage gives null and the element is never asked to draw.
  EXPECT_EQ(Double(1).element.draws, 0);
}

TEST_F(RichTextImageTest, PaintRecordsPairTheImageAndTheSelectionFrame) {
  auto image = Image(L"pic.png");
  PaintRecordList list;
  // Static, so that the lambda below can use its address without a capture. The address serves
  // only as a mark to recognise the image's pair.
  static int imageRecord = 0;
  Double().element.onCollect = [](PaintRecordList* to, int, int, RECT) {
    to->ReservePairs(to->GetPairCount() + 1);
    return to->AddPair(&imageRecord, &imageRecord);
  };
  PaintRecordPair pairs[2];
  // The caller must offer room for two pairs, picture and frame. Room for one is refused even
  // though nothing is selected yet.
  int one = 1;
  const RECT clip{0, 0, 100, 100};
  EXPECT_EQ(image->CollectPaintRecords(&list, pairs, &one, 3, 4, 5, 5, clip), 0);
  EXPECT_EQ(image->CollectPaintRecords(&list, nullptr, &one, 3, 4, 5, 5, clip), 0);
  // Both calls were turned down before the image was asked for its records.
  EXPECT_EQ(Double().element.collects, 0);

  // The count goes in as the room available and comes back as the number of pairs filled, so it
  // has to be set to 2 again before the next call.
  int count = 2;
  image->SetSelectionRange(5, 5);
  ASSERT_EQ(image->CollectPaintRecords(&list, pairs, &count, 3, 4, 5, 5, clip), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(pairs[0].record, &imageRecord);
  // The selection range alone already gives the alpha of 128; the frame is still absent because
  // SetSelected has not been called.
  EXPECT_EQ(Double().element.alpha, 128);

  image->SetSelected(1);
  count = 2;
  ASSERT_EQ(image->CollectPaintRecords(&list, pairs, &count, 3, 4, 5, 5, clip), 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(pairs[0].record, &imageRecord);
  const auto* frame = static_cast<const FrameRecord*>(pairs[1].record);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->alpha, 255);
  EXPECT_EQ(frame->color, 0xCC6A24u);
  const RECT expected[] = {{3, 4, 43, 34}, {0, 0, 99, 100}};
  const RECT got[] = {frame->rect, frame->clip};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(got[i].left, expected[i].left);
    EXPECT_EQ(got[i].top, expected[i].top);
    EXPECT_EQ(got[i].right, expected[i].right);
    EXPECT_EQ(got[i].bottom, expected[i].bottom);
  }
  list.Clear();
}

}  // namespace
}  // namespace OrvicTest
