// The image lists: bitmap files of one size in a platform list (1118), with paths resolved under
// the resource root, a fresh list per size pair and the list destroyed with the control; and
// images of any kind with their source rectangles through the image creator (1162), whose
// indices never move.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/file_image_list/CTFileImageListCtrl.h"
#include "controls/lists/image_list/CTImageListCtrl.h"
#include "controls/lists/image_list/ImageListKeys.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IImageList.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class ImageListTest : public ControlLayoutTest {
 protected:
  // The root path is set before a test makes its lists, since relative image names are resolved
  // against it. A failed ASSERT in here keeps the test body from running on a half-built fixture.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    m_resRoot = HostDir() + L"res/";
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetResRootPath(m_resRoot.c_str());
    WriteBmpFile("a.bmp", 0xFF0000FFu);
    WriteBmpFile("b.bmp", 0x00FF00FFu);
  }
  // A 4 x 4 BMP of one colour under the resource root.
  void WriteBmpFile(const std::string& name, std::uint32_t rgba) {
    // Writes to the same folder that m_resRoot names, so a test can give the bare file name to a
    // list.
    WriteHostFile("res/" + name, EncodeBmp24(FilledPixels(4, 4, rgba)));
  }
  int MakeList(std::uint32_t type, const Properties& texts) {
    const std::wstring name = L"List" + std::to_wstring(m_made.size());
    return CreateControl(type, name.c_str(), Control(m_root), texts);
  }
  // List and Data are two views of one control. The casts give null, not a wrong pointer, when the
  // control lacks the interface.
  IImageList* List(int id) { return dynamic_cast<IImageList*>(Control(id)); }
  IImageListData* Data(int id) { return dynamic_cast<IImageListData*>(Control(id)); }
  // Applies a set holding the Images text (and flags when given).
  void ApplyImages(int id, const wchar_t* images) {
    CPropertySetHolder set;
    set->SetString(kPropImageListImages, images);
    Control(id)->SetProperty(set.Get());
  }
  // Releases a control as the library does when it destroys it.
  void Remove(int id) {
    // The id also leaves m_made, so the fixture's record no longer names a control the manager has
    // let go.
    m_manager->RemoveControl(id);
    std::erase(m_made, id);
  }

  std::wstring m_resRoot;
  int m_root = 0;
};

// ---- 1118 -------------------------------------------------------------------------------

TEST_F(ImageListTest, WithoutAnImageSizeNothingLoads) {
  // The missing size does not make creation fail. The control exists without a platform list, and
  // its calls answer with their failure values: -1 for adding, 0 for removing.
  const int id = MakeList(kImageListCtrlId, {{L"Images", L"a.bmp"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Data(id)->GetImageListHandle(), nullptr);
  EXPECT_EQ(List(id)->AddImage(L"a.bmp"), -1);
  EXPECT_EQ(List(id)->RemoveImage(0), 0);
  EXPECT_EQ(List(id)->RemoveAllImages(), 0);
}

TEST_F(ImageListTest, ImagesWithTheSizeFillOneListAndASecondSizeStartsAFreshOne) {
  // The empty entry between the two semicolons takes no index, so b.bmp is image 1. Sizes and
  // images arrive together, and the sizes have to take effect first for the files to load.
  const int id = MakeList(kImageListCtrlId, {{L"ImageWidth", L"8"}, {L"ImageHeight", L"6"}, {L"Images", L"a.bmp;;b.bmp"}});
  ASSERT_NE(id, 0);
  const HIMAGELIST first = Data(id)->GetImageListHandle();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(plat::ImageList_GetImageCount(first), 2);
  int cx = 0;
  int cy = 0;
  ASSERT_TRUE(plat::ImageList_GetIconSize(first, &cx, &cy));
  // One number checks both sides: 8 x 10 + 6 = 86, while swapped sides would give 68.
  EXPECT_EQ(cx * 10 + cy, 86);
  // The bitmap was scaled to the list's size: every pixel of the image is the file's blue.
  std::vector<std::uint32_t> pixels(48);
  ASSERT_TRUE(plat::ImageList_CopyImagePixels(first, 1, pixels.data()));
  // 48 is 8 x 6 pixels. The file's colour was given with alpha last, 0x00FF00FF, and is read back
  // with alpha first, 0xFF00FF00.
  EXPECT_EQ(pixels, std::vector<std::uint32_t>(48, 0xFF00FF00u));
  EXPECT_EQ(List(id)->AddImage(L"a.bmp"), 2);

  CPropertySetHolder size;
  size->SetInt(kPropImageListWidth, 4);
  size->SetInt(kPropImageListHeight, 4);
  Control(id)->SetProperty(size.Get());
  const HIMAGELIST second = Data(id)->GetImageListHandle();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // Images are not carried over to the new list, so the next one added starts again at index 0.
  EXPECT_EQ(plat::ImageList_GetImageCount(second), 0);
  // Destroying a handle fails only if it is already gone, which makes the call a probe. On a
  // living list it would destroy it, so it must come after the other uses of that handle.
  EXPECT_FALSE(plat::ImageList_Destroy(first)) << "the replaced list was destroyed";
  EXPECT_EQ(List(id)->AddImage(L"b.bmp"), 0);

  // Without both sizes nothing is replaced.
  CPropertySetHolder widthOnly;
  widthOnly->SetInt(kPropImageListWidth, 2);
  Control(id)->SetProperty(widthOnly.Get());
  EXPECT_EQ(Data(id)->GetImageListHandle(), second);

  Remove(id);
  EXPECT_FALSE(plat::ImageList_Destroy(second)) << "the release destroyed the list";
}

TEST_F(ImageListTest, PathsResolveUnderTheResourceRootWithinTheLimit) {
  const int id = MakeList(kImageListCtrlId, {{L"ImageWidth", L"4"}, {L"ImageHeight", L"4"}});
  ASSERT_NE(id, 0);
  IImageList* list = List(id);
  WriteHostFile("res/sub/c.bmp", EncodeBmp24(FilledPixels(2, 2, 0x0000FFFFu)));
  EXPECT_EQ(list->AddImage(L"sub\\c.bmp"), 0);
  EXPECT_EQ(list->AddImage((m_resRoot + L"b.bmp").c_str()), 1) << "an absolute path is used as it is";
  EXPECT_EQ(list->AddImage((HostDir() + L"res/a.bmp").c_str()), 2);
  // A full path of 259 characters loads; one of 260 is refused before the file is looked at.
  const std::size_t rootLength = m_resRoot.size();
  // Keeps the subtraction below from wrapping: a root of at most 191 characters leaves at least
  // 259 - 191 - 4 = 64 for the name.
  ASSERT_LT(rootLength + 8, 200u);
  // The 4 is the length of ".bmp". With a root of 60 characters the name gets 195, and 60 + 195 +
  // 4 = 259.
  const std::wstring longest(259 - rootLength - 4, L'n');
  WriteHostFile("res/" + plat::WideToUtf8(longest) + ".bmp", EncodeBmp24(FilledPixels(4, 4, 0xFFFFFFFFu)));
  // The longer file really exists, so its refusal below can only come from the length of its path.
  WriteHostFile("res/" + plat::WideToUtf8(longest) + "n.bmp", EncodeBmp24(FilledPixels(4, 4, 0xFFFFFFFFu)));
  EXPECT_EQ(list->AddImage((longest + L".bmp").c_str()), 3);
  EXPECT_EQ(list->AddImage((longest + L"n.bmp").c_str()), -1);
  EXPECT_EQ(plat::ImageList_GetImageCount(Data(id)->GetImageListHandle()), 4);
}

TEST_F(ImageListTest, BadFilesAndIndexesLeaveTheListUnchanged) {
  const int id = MakeList(kImageListCtrlId, {{L"ImageWidth", L"4"}, {L"ImageHeight", L"4"}, {L"Images", L"a.bmp"}});
  ASSERT_NE(id, 0);
  IImageList* list = List(id);
  WriteHostFile("res/corrupt.bmp", "BM this is no bitmap");
  // A valid PNG, so its refusal shows that this list takes bitmap files only, not that the file is
  // damaged.
  WriteHostFile("res/icon.png", EncodePng(FilledPixels(4, 4, 0xFF0000FFu), true));
  for (const wchar_t* bad : {L"missing.bmp", L"corrupt.bmp", L"icon.png", L""})
    EXPECT_EQ(list->AddImage(bad), -1) << plat::WideToUtf8(bad);
  EXPECT_EQ(list->AddImage(nullptr), -1);
  const HIMAGELIST handle = Data(id)->GetImageListHandle();
  EXPECT_EQ(plat::ImageList_GetImageCount(handle), 1);
  EXPECT_EQ(list->RemoveImage(5), 0) << "the platform's failure";
  EXPECT_EQ(plat::ImageList_GetImageCount(handle), 1);
  // No images or rectangles through the image source interface.
  EXPECT_EQ(Data(id)->GetImage(0), nullptr);
  // Filled with other numbers first, so the zeros checked below must have been written by the
  // call.
  RECT rect{1, 2, 3, 4};
  Data(id)->GetImageRect(&rect, 0);
  EXPECT_EQ(rect, (RECT{0, 0, 0, 0}));
  EXPECT_EQ(list->RemoveImage(0), 1);
  // Removing image 0 emptied the list, so the next image gets index 0 again: here indices close
  // up, unlike those of the file image list.
  EXPECT_EQ(list->AddImage(L"b.bmp"), 0);
  EXPECT_EQ(list->RemoveAllImages(), 1);
  // Still the handle fetched earlier: removing all images empties the platform list and does not
  // replace it.
  EXPECT_EQ(plat::ImageList_GetImageCount(handle), 0);
}

TEST_F(ImageListTest, AnImagesTextOf1024CharactersIsIgnoredAsAWhole) {
  const int id = MakeList(kImageListCtrlId, {{L"ImageWidth", L"4"}, {L"ImageHeight", L"4"}});
  ASSERT_NE(id, 0);
  std::wstring text = L"a.bmp;b.bmp";
  // The 11 characters are filled up with semicolons, whose empty entries add nothing, so exactly
  // two images load.
  text.resize(1023, L';');
  ApplyImages(id, text.c_str());
  EXPECT_EQ(plat::ImageList_GetImageCount(Data(id)->GetImageListHandle()), 2);
  // One more character makes 1,024. Had the text been read again, the count would have risen to 4.
  text.push_back(L';');
  ApplyImages(id, text.c_str());
  EXPECT_EQ(plat::ImageList_GetImageCount(Data(id)->GetImageListHandle()), 2);
}

// ---- 1162 -------------------------------------------------------------------------------

class FileImageListTest : public ImageListTest {
 protected:
  void SetUp() override {
    ImageListTest::SetUp();
    m_png = WritePngFile("x.png", FilledPixels(48, 20, 0x336699FFu));
  }
  std::wstring With(const wchar_t* suffix) const { return m_png + suffix; }
  // Starts from -1 so that a call that leaves the rectangle alone cannot be taken for one that
  // answers zeros.
  RECT RectOf(int id, int index) {
    RECT rect{-1, -1, -1, -1};
    Data(id)->GetImageRect(&rect, index);
    return rect;
  }

  std::wstring m_png;
};

TEST_F(FileImageListTest, RectanglesComeFromTheTextOrTheImageSize) {
  const int id = MakeList(kFileImageListCtrlId, {});
  ASSERT_NE(id, 0);
  struct Case {
    const wchar_t* suffix;
    RECT expected;
  };
  // Right and bottom are replaced as a pair: in `?32,0,16,16` only the right side is too small,
  // yet the bottom becomes 20 as well. `?5,3` reads as 5, 3, 0, 0 and so runs to the image's
  // corner at 48, 20.
  const Case cases[] = {
      {L"?16,0,32,16", {16, 0, 32, 16}},
      {L"", {0, 0, 48, 20}},
      {L"?32,0,16,16", {32, 0, 48, 20}},  // right below left: the image's right and bottom
      {L"?5,3", {5, 3, 48, 20}},          // missing numbers read as 0
      {L"?", {0, 0, 48, 20}},
  };
  int index = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(List(id)->AddImage(With(c.suffix).c_str()), index) << plat::WideToUtf8(c.suffix);
    EXPECT_EQ(RectOf(id, index), c.expected) << plat::WideToUtf8(c.suffix);
    ASSERT_NE(Data(id)->GetImage(index), nullptr);
    // The rectangle is only kept beside the image; the image itself stays whole, 48 wide, whatever
    // part was asked for.
    EXPECT_EQ(Data(id)->GetImage(index)->GetWidth(), 48);
    ++index;
  }
  EXPECT_EQ(Data(id)->GetImageListHandle(), nullptr);
}

TEST_F(FileImageListTest, RemovedIndicesStayEmptyAndNewImagesFollowTheLast) {
  const std::wstring images = With(L"?0,0,16,16") + L";" + With(L"?16,0,32,16") + L";;" + With(L"?32,0,48,16");
  const int id = MakeList(kFileImageListCtrlId, {{L"Images", images.c_str()}});
  ASSERT_NE(id, 0);
  auto* control = dynamic_cast<CTFileImageListCtrl*>(Control(id));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetImageCount(), 3);
  // Kept to show below that removing image 1 leaves the very same object at index 2.
  IImageObject* third = Data(id)->GetImage(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(List(id)->RemoveImage(1), 1);
  EXPECT_EQ(List(id)->RemoveImage(1), 0) << "already removed";
  EXPECT_EQ(Data(id)->GetImage(1), nullptr);
  EXPECT_EQ(RectOf(id, 1), (RECT{16, 0, 32, 16})) << "the rectangle stays";
  EXPECT_EQ(Data(id)->GetImage(2), third);
  // The new image goes behind the last index and does not fill the hole at 1, so indices a caller
  // already holds keep their meaning.
  EXPECT_EQ(List(id)->AddImage(m_png.c_str()), 3);
  // A second Images set continues the indices.
  ApplyImages(id, (m_png + L";" + m_png).c_str());
  // The removed slot still counts: 3 from the start, 1 added and 2 from this text make 6.
  // RemoveAllImages is what drops the slots and brings the count to 0.
  EXPECT_EQ(control->GetImageCount(), 6);
  EXPECT_EQ(List(id)->RemoveAllImages(), 1);
  EXPECT_EQ(control->GetImageCount(), 0);
  EXPECT_EQ(Data(id)->GetImage(0), nullptr);
}

TEST_F(FileImageListTest, OutOfRangeNullAndMissingAnswerTheirFailures) {
  const int id = MakeList(kFileImageListCtrlId, {{L"Images", m_png.c_str()}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(List(id)->AddImage(nullptr), -1);
  EXPECT_EQ(List(id)->AddImage((HostDir() + L"missing.png").c_str()), -1);
  EXPECT_EQ(List(id)->AddImage(L""), -1);
  // With one image loaded, 1 is the first index past the end. The failed adds above must not have
  // used it up.
  for (const int bad : {-1, 1, 99}) {
    EXPECT_EQ(Data(id)->GetImage(bad), nullptr) << bad;
    EXPECT_EQ(RectOf(id, bad), (RECT{0, 0, 0, 0})) << bad;
    EXPECT_EQ(List(id)->RemoveImage(bad), 0) << bad;
  }
  EXPECT_NE(Data(id)->GetImage(0), nullptr);
  // The loading flags are read from their DWORD.
  CPropertySetHolder flags;
  // Stored as a DWORD, unlike the list sizes, which are set as ints.
  flags->SetDWord(kPropImageListLoadFlags, 0);
  Control(id)->SetProperty(flags.Get());
  EXPECT_EQ(dynamic_cast<CTFileImageListCtrl*>(Control(id))->GetLoadFlags(), 0u);
}

}  // namespace
}  // namespace OrvicTest
