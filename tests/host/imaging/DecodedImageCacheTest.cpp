// Decoded images shared between loads of the same file: one decode while any image of the file
// lives, each image with its own colour key and frame, a changed file decoded again (at once,
// even when rewritten within the same clock tick), and nothing kept once the last image goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "HostTestFiles.h"
#include "ImageFixtures.h"
#include "imaging/CDecodedImageCache.h"
#include "imaging/CImageFactory.h"
#include "imaging/CImageObject.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IImageEngine.h"
#include "platform/Kernel.h"
#include "share/CMemoryFileSystem.h"
#include "share/SharedServiceHost.h"

namespace OrvicTest {
namespace {

// Loads the same files repeatedly through two image factories and checks which images share one
// set of decoded pixels. The factories sit in smart pointers that give them back with Release(1),
// while images are raw pointers that a test has to return with ReleaseImage. Sharing is judged by
// the address of the pixels, and the red channel tells which version of a file was decoded. The
// fixture notes the live images and cached entries at the start and expects the same counts at the
// end, so a forgotten image fails its test.
struct ImageCacheFactoryDeleter {
  void operator()(IImageFactory* f) const { f->Release(1); }
};
using ImageCacheFactoryPtr = std::unique_ptr<IImageFactory, ImageCacheFactoryDeleter>;

// Casts down to the concrete factory and then up to the interface, so that the compiler adjusts
// the address if the base classes lie at different offsets. Neither cast is checked at run time,
// so the id must be that of an image factory.
ImageCacheFactoryPtr MakeImageCacheFactory(std::uint32_t id) {
  return ImageCacheFactoryPtr(static_cast<IImageFactory*>(
      static_cast<Orvic::Host::CImageFactory*>(Orvic::Host::CreateImagingModuleComponent(id))));
}

const Orvic::Host::DecodedImage* PixelsOf(IImageObject* image) {
  auto* object = dynamic_cast<Orvic::Host::CImageObject*>(image);
  return object != nullptr ? object->GetPixels() : nullptr;
}

// Red channel of a pixel (the module stores blue, green, red, alpha).
int RedAt(IImageObject* image, int x, int y) {
  // A failed read gives -1, which cannot be mistaken for a red value of 0 to 255.
  BYTE pixel[4] = {};
  return image->GetPixel(pixel, x, y, 1, 0) != nullptr ? pixel[2] : -1;
}

// Sets a file's modification time an hour back (plus seconds), as a file untouched for long.
void AgeFile(const std::wstring& path, int seconds = 0) {
  // The seconds are added to the time one hour ago, so a call with 30 gives a file a later time
  // than a call without, and both are well in the past.
  std::filesystem::last_write_time(plat::ToNativePath(path), std::filesystem::file_time_type::clock::now() -
                                                                 std::chrono::hours(1) + std::chrono::seconds(seconds));
}

class DecodedImageCacheTest : public ::testing::Test {
 protected:
  // Runs while the factories still exist, since members are destroyed after it. Comparing with the
  // start counts instead of 0 keeps images that were already alive before the test out of the
  // result.
  void TearDown() override {
    EXPECT_EQ(Orvic::Host::LiveImageCount(), m_liveAtStart);
    EXPECT_EQ(Orvic::Host::CDecodedImageCache::Instance().LiveCount(), m_cachedAtStart);
  }

  std::wstring WriteRed(const char* name, std::uint32_t red, int width = 4) {
    // Pixels are given as red, green, blue, alpha from the highest byte down: red 0x10 becomes
    // 0x100000FF, an opaque dark red. Writing the same name again replaces the file.
    return m_temp.Write(name, EncodePng(FilledPixels(width, 4, (red << 24) | 0xFF), true));
  }

  TempFolder m_temp;
  ImageCacheFactoryPtr m_normal = MakeImageCacheFactory(Orvic::Host::kImageFactoryNormalId);
  ImageCacheFactoryPtr m_threeD = MakeImageCacheFactory(Orvic::Host::kImageFactory3DId);
  // Members are initialised in the order of their declaration, so the counts are taken after both
  // factories have been made.
  int m_liveAtStart = Orvic::Host::LiveImageCount();
  int m_cachedAtStart = Orvic::Host::CDecodedImageCache::Instance().LiveCount();
};

TEST_F(DecodedImageCacheTest, LoadsOfOneFileShareThePixelsButNotTheColourKeyOrFrame) {
  const std::wstring path = m_temp.Write("key.bmp", EncodeBmp24(FilledPixels(4, 4, 0xFF00FFFF)));
  IImageObject* first = m_normal->LoadImage(path.c_str());
  IImageObject* second = m_normal->LoadImage(path.c_str());
  IImageObject* third = m_threeD->LoadImage(path.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(PixelsOf(first), PixelsOf(second));
  // The third image comes from the other factory: the cache is one instance for both, and three
  // loads add a single live entry.
  EXPECT_EQ(PixelsOf(first), PixelsOf(third));
  EXPECT_EQ(Orvic::Host::CDecodedImageCache::Instance().LiveCount(), m_cachedAtStart + 1);

  first->SetColorKey(0xFF00FF);
  EXPECT_EQ(first->IsTransparentAt(1, 1, 0), TRUE);
  // The colour key must belong to the image and not to the shared pixels, or setting it on the
  // first would make the others transparent too.
  EXPECT_EQ(second->IsTransparentAt(1, 1, 0), FALSE);
  EXPECT_EQ(third->IsTransparentAt(1, 1, 0), FALSE);

  // Releasing one leaves the others' pixels readable.
  m_normal->ReleaseImage(first);
  EXPECT_EQ(RedAt(second, 3, 3), 0xFF);
  m_threeD->ReleaseImage(third);
  // The second image still holds the pixels, so the entry stays; it goes with the release that
  // follows.
  EXPECT_EQ(Orvic::Host::CDecodedImageCache::Instance().LiveCount(), m_cachedAtStart + 1);
  m_normal->ReleaseImage(second);
  // The last image took the pixels with it; a new load decodes again.
  EXPECT_EQ(Orvic::Host::CDecodedImageCache::Instance().LiveCount(), m_cachedAtStart);
  IImageObject* again = m_normal->LoadImage(path.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RedAt(again, 0, 0), 0xFF);
  m_normal->ReleaseImage(again);
}

TEST_F(DecodedImageCacheTest, AChangedFileIsDecodedAgainWhileEarlierImagesKeepTheirPixels) {
  struct Case {
    const char* name;
    int newWidth;     // the same size in bytes when equal to the old width
    bool aged;        // both versions carry an old, distinct modification time
  };
  // In the first case the new file may have the same size and the same time as the old one, so
  // neither can reveal the change. In the second the size differs, and in the third the times lie
  // 30 seconds apart.
  const Case cases[] = {{"same size, same tick", 4, false},
                        {"other size", 6, false},
                        {"same size, old times", 4, true}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file of its own for each case, so that nothing remembered about an earlier one plays a
    // part.
    const std::string name = "changed" + std::to_string(index++) + ".png";
    const std::wstring path = WriteRed(name.c_str(), 0x10);
    if (c.aged) AgeFile(path);
    IImageObject* before = m_normal->LoadImage(path.c_str());
    ASSERT_NE(before, nullptr);
    IImageObject* shared = m_normal->LoadImage(path.c_str());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(PixelsOf(before), PixelsOf(shared));

    WriteRed(name.c_str(), 0xE0, c.newWidth);
    if (c.aged) AgeFile(path, 30);
    IImageObject* after = m_normal->LoadImage(path.c_str());
    ASSERT_NE(after, nullptr);
    // The addresses can be compared because the earlier image is still held; had it been released,
    // the new pixels could have landed at the same address.
    EXPECT_NE(PixelsOf(after), PixelsOf(before));
    EXPECT_EQ(RedAt(after, 0, 0), 0xE0);
    EXPECT_EQ(after->GetWidth(), c.newWidth);
    // The images loaded before the change keep the old red and the old width, so a new version
    // must not be decoded into the shared pixels.
    EXPECT_EQ(RedAt(before, 0, 0), 0x10);
    EXPECT_EQ(before->GetWidth(), 4);
    // Later loads share the new version.
    IImageObject* later = m_normal->LoadImage(path.c_str());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(PixelsOf(later), PixelsOf(after));
    for (IImageObject* image : {before, shared, after, later}) m_normal->ReleaseImage(image);
  }
}

TEST_F(DecodedImageCacheTest, AMissingOrBrokenFileGivesNothingEvenAfterItWasShared) {
  const std::wstring path = WriteRed("gone.png", 0x40);
  IImageObject* held = m_normal->LoadImage(path.c_str());
  ASSERT_NE(held, nullptr);
  std::filesystem::remove(plat::ToNativePath(path));
  // The decoded pixels are still alive through the held image, yet a load must notice that the
  // file is gone and not answer from the cache.
  EXPECT_EQ(m_normal->LoadImage(path.c_str()), nullptr);
  // The start of a PNG signature with nothing after it: the file exists again but cannot be
  // decoded.
  m_temp.Write("gone.png", "\x89PNG\r\n");
  EXPECT_EQ(m_normal->LoadImage(path.c_str()), nullptr);
  EXPECT_EQ(RedAt(held, 1, 1), 0x40);
  m_normal->ReleaseImage(held);
}

TEST_F(DecodedImageCacheTest, AHostedFileIsComparedByContent) {
  ISharedServiceHost* previous = Orvic::Host::CSharedServiceHost::FindPublished();
  // The host is published under a fixed name, so one that is already there is taken down first and
  // put back at the end.
  if (previous != nullptr) plat::RemoveNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str());
  {
    // Declared before the host, which is given a pointer to it, so the host is destroyed first.
    Orvic::Host::CMemoryFileSystem files;
    // This path is not written to disk, so the picture can come from nowhere but the memory file
    // system.
    const std::wstring path = plat::Utf8ToWide(m_temp.Path().string()) + L"/hosted/only.png";
    files.AddFile(path, EncodePng(FilledPixels(3, 3, 0x20FFFFFF), true));
    Orvic::Host::CSharedServiceHost host;
    host.SetFileSystem(&files);
    ASSERT_TRUE(host.Publish());
    IImageObject* first = m_normal->LoadImage(path.c_str());
    IImageObject* second = m_normal->LoadImage(path.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PixelsOf(first), PixelsOf(second));
    // Replaces the file under the same path with a picture of the same dimensions; the pixels are
    // what differs.
    files.AddFile(path, EncodePng(FilledPixels(3, 3, 0xC0FFFFFF), true));
    IImageObject* changed = m_normal->LoadImage(path.c_str());
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(PixelsOf(changed), PixelsOf(first));
    EXPECT_EQ(RedAt(changed, 0, 0), 0xC0);
    EXPECT_EQ(RedAt(first, 0, 0), 0x20);
    for (IImageObject* image : {first, second, changed}) m_normal->ReleaseImage(image);
    host.Unpublish();
  }
  if (previous != nullptr) plat::PublishNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str(), previous);
}

TEST_F(DecodedImageCacheTest, AFileKnownFromTheDiskStillYieldsToTheHostFileSystemAndBack) {
  ISharedServiceHost* previous = Orvic::Host::CSharedServiceHost::FindPublished();
  if (previous != nullptr) plat::RemoveNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str());
  // Backslashes as layouts write them: the disk sees slashes, the host's file system either.
  std::wstring path = WriteRed("both.png", 0x50);
  // The same file is asked for with backslashes, so the disk load below also depends on the path
  // being converted.
  std::replace(path.begin(), path.end(), L'/', L'\\');
  IImageObject* disk = m_normal->LoadImage(path.c_str());
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(RedAt(disk, 0, 0), 0x50);
  {
    Orvic::Host::CMemoryFileSystem files;
    // Same path but different content: 2 x 2 with red 0x90 here, 4 x 4 with red 0x50 on disk.
    // Width and colour therefore show where an image came from.
    files.AddFile(path, EncodePng(FilledPixels(2, 2, 0x90FFFFFF), true));
    Orvic::Host::CSharedServiceHost host;
    host.SetFileSystem(&files);
    ASSERT_TRUE(host.Publish());
    // The disk image is still held, so the cache already knows this path when the host's file has
    // to win over it.
    IImageObject* hosted = m_normal->LoadImage(path.c_str());
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(RedAt(hosted, 0, 0), 0x90);
    EXPECT_EQ(hosted->GetWidth(), 2);
    m_normal->ReleaseImage(hosted);
    host.Unpublish();
  }
  // With the host unpublished, the same path must lead to the disk again and not to the picture
  // the host supplied.
  IImageObject* again = m_normal->LoadImage(path.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RedAt(again, 0, 0), 0x50);
  EXPECT_EQ(again->GetWidth(), 4);
  for (IImageObject* image : {disk, again}) m_normal->ReleaseImage(image);
  if (previous != nullptr) plat::PublishNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str(), previous);
}

TEST_F(DecodedImageCacheTest, EntriesOfReleasedFilesDoNotPileUp) {
  for (int i = 0; i < 300; ++i) {
    const std::wstring path = WriteRed(("many" + std::to_string(i) + ".png").c_str(), 0x30);
    IImageObject* image = m_normal->LoadImage(path.c_str());
    ASSERT_NE(image, nullptr);
    // Released before the next file is loaded, so no more than one of the 300 images is alive at a
    // time.
    m_normal->ReleaseImage(image);
  }
  // Entries may outlive their image for a while, but not without limit: 128 are allowed, far fewer
  // than the 300 files loaded.
  EXPECT_LE(Orvic::Host::CDecodedImageCache::Instance().EntryCount(), 2 * 64);
}

}  // namespace
}  // namespace OrvicTest
