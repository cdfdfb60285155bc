// The imaging module's factories and images: decoding by content, pixel access, colour keys,
// frames, reference counts across both factories, images made from pixels, and bad input.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

#include <gif_lib.h>

#include "HostTestFiles.h"
#include "ImageFixtures.h"
#include "canvas/IPixelSource.h"
#include "imaging/CImageFactory.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IImageEngine.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "share/CMemoryFileSystem.h"
#include "share/SharedServiceHost.h"
#include "support/TestServices.h"

namespace OrvicTest {
namespace {

// A factory goes back through Release rather than delete, so the smart pointer needs this deleter.
// unique_ptr skips it for a null pointer.
struct FactoryDeleter {
  void operator()(IImageFactory* f) const { f->Release(1); }
};
using FactoryPtr = std::unique_ptr<IImageFactory, FactoryDeleter>;

// Makes one of the module's two image factories by id. The inner cast goes down to the concrete
// class unchecked, so the id must be one that makes a CImageFactory; the outer cast goes up to the
// interface. A null from the module stays null through both, so a test can assert on the result.
FactoryPtr MakeFactory(std::uint32_t id) {
  return FactoryPtr(static_cast<IImageFactory*>(
      static_cast<Orvic::Host::CImageFactory*>(Orvic::Host::CreateImagingModuleComponent(id))));
}

// Each test gets its own temporary folder and factory. Members are built in the order they are
// declared, so the live count is taken after the factory is made and before the test body loads
// anything.
class ImageFactoryTest : public ::testing::Test {
 protected:
  // Runs while the members still exist and catches a test that leaves out a ReleaseImage. It
  // compares with the count at the start instead of zero, so an image left alive earlier in the
  // process does not fail this test.
  void TearDown() override { EXPECT_EQ(Orvic::Host::LiveImageCount(), m_liveAtStart); }

  // Writes the bytes to a real file and loads them by path, so file reading is covered along with
  // decoding. The default name ends in no image format's extension. The caller owns the result and
  // must hand it to ReleaseImage; refused bytes give null.
  IImageObject* Load(const std::string& bytes, const char* name = "image.bin") {
    return m_factory->LoadImage(m_temp.Write(name, bytes).c_str());
  }

  TempFolder m_temp;
  FactoryPtr m_factory = MakeFactory(Orvic::Host::kImageFactoryNormalId);
  int m_liveAtStart = Orvic::Host::LiveImageCount();
};

// Returns one pixel as blue, green, red, alpha, the order the expected values below are written
// in. For an animated image it reads the frame last chosen through GetFramePixels. A null answer
// fails the test and yields four zeros.
std::array<BYTE, 4> PixelOf(IImageObject* image, int x, int y) {
  std::array<BYTE, 4> out{};
  BYTE* p = image->GetPixel(out.data(), x, y, 1, 0);
  EXPECT_NE(p, nullptr);
  // GetPixel may fill the given buffer or point to pixels elsewhere. Only the second case needs
  // the copy.
  if (p != nullptr && p != out.data()) std::memcpy(out.data(), p, 4);
  return out;
}

TEST_F(ImageFactoryTest, PngWithATransparentHoleHasAlphaAndStraightBgraPixels) {
  RgbaPixels pixels = FilledPixels(64, 64, 0x10204080);  // red 0x10, green 0x20, blue 0x40, alpha 0x80
  // The hole covers columns and rows 20 to 35, so (25, 25) lies inside it and (5, 5) outside. All
  // four channels are zeroed there, not just alpha.
  for (int y = 20; y < 36; ++y)
    for (int x = 20; x < 36; ++x) std::memset(pixels.At(x, y), 0, 4);
  // Named .jpg: the content decides the format.
  IImageObject* image = Load(EncodePng(pixels, true), "hole.jpg");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetKind(), 1);
  EXPECT_EQ(image->GetWidth(), 64);
  EXPECT_EQ(image->GetHeight(), 64);
  EXPECT_EQ(image->HasAlphaChannel(0), TRUE);
  EXPECT_EQ(PixelOf(image, 25, 25)[3], 0);
  EXPECT_EQ(image->IsTransparentAt(25, 25, 0), TRUE);
  // With alpha 0x80, premultiplied pixels would come out at about half: blue 0x20, green 0x10, red
  // 0x08. The full values show that the colours are kept as they were in the file.
  EXPECT_EQ(PixelOf(image, 5, 5), (std::array<BYTE, 4>{0x40, 0x20, 0x10, 0x80}));  // not premultiplied
  // Alpha 0x80 is half see-through, and that does not count as transparent; the hole's alpha of 0
  // does.
  EXPECT_EQ(image->IsTransparentAt(5, 5, 0), FALSE);
  EXPECT_EQ(image->GetFrameCount(), 1);
  // A still image is one frame with a delay of 0.
  EXPECT_EQ(image->GetFrameDelay(0), 0);
  EXPECT_EQ(image->AdjustImage(1, 2, 3, 0.5f), 0);
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, BmpColourKeyComparesRgbOnly) {
  RgbaPixels pixels = FilledPixels(8, 8, 0xFF00FFFF);
  // The fixture holds red, green, blue, alpha, so this pixel has red 0x12, green 0x34 and blue
  // 0x56. It is the only one that differs from the magenta fill.
  std::memcpy(pixels.At(3, 4), "\x12\x34\x56\xFF", 4);
  IImageObject* image = Load(EncodeBmp24(pixels));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->HasAlphaChannel(0), FALSE);
  // Without a colour key no magenta pixel counts as transparent, so the change below comes from
  // SetColorKey alone.
  EXPECT_EQ(image->IsTransparentAt(0, 0, 0), FALSE);
  image->SetColorKey(0xFF00FF);
  EXPECT_EQ(image->IsTransparentAt(0, 0, 0), TRUE);
  EXPECT_EQ(image->IsTransparentAt(7, 7, 0), TRUE);
  EXPECT_EQ(image->IsTransparentAt(3, 4, 0), FALSE);
  // Without the high byte the key is 0x563412: blue on top, red 0x12 in the lowest byte. The first
  // key, 0xFF00FF, reads the same in both directions, so only this one proves the channel order.
  image->SetColorKey(0xFF563412);  // the high byte is not part of the colour
  EXPECT_EQ(image->IsTransparentAt(3, 4, 0), TRUE);
  // A new key replaces the old one; magenta is opaque again.
  EXPECT_EQ(image->IsTransparentAt(0, 0, 0), FALSE);
  // The key only changes the answer of IsTransparentAt. The stored pixel keeps its colour and its
  // alpha of 0xFF.
  EXPECT_EQ(PixelOf(image, 3, 4), (std::array<BYTE, 4>{0x56, 0x34, 0x12, 0xFF}));
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, JpegAndTgaDecode) {
  const RgbaPixels pixels = FilledPixels(16, 16, 0x3070B0FF);
  IImageObject* jpeg = Load(EncodeJpeg(pixels, 95), "a.png");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->HasAlphaChannel(0), FALSE);
  const auto j = PixelOf(jpeg, 8, 8);
  // JPEG is lossy, so each colour may be off by 2. The format has no alpha, so the 0xFF is filled
  // in on decoding and must be exact, as must all channels of the uncompressed TGA below.
  EXPECT_NEAR(j[0], 0xB0, 2);
  EXPECT_NEAR(j[1], 0x70, 2);
  EXPECT_NEAR(j[2], 0x30, 2);
  EXPECT_EQ(j[3], 0xFF);
  IImageObject* tga = Load(EncodeTga24(pixels), "b.tga");
  ASSERT_NE(tga, nullptr);
  EXPECT_EQ(tga->GetWidth(), 16);
  EXPECT_EQ(PixelOf(tga, 15, 0), (std::array<BYTE, 4>{0xB0, 0x70, 0x30, 0xFF}));
  m_factory->ReleaseImage(jpeg);
  m_factory->ReleaseImage(tga);
}

// Three full 4 x 4 frames, each filled with the palette index equal to its number: red, then
// green, then blue. The delays are 10, 10 and 20 hundredths of a second. The different colours let
// a test tell from one pixel which frame it is looking at.
std::string ThreeFrameGif() {
  std::vector<GifFrame> frames;
  for (int i = 0; i < 3; ++i) {
    GifFrame f;
    f.indices.assign(4 * 4, static_cast<std::uint8_t>(i));
    f.delayHundredths = i == 2 ? 20 : 10;
    frames.push_back(f);
  }
  return EncodeGif(4, 4, {0xFF0000, 0x00FF00, 0x0000FF}, frames);
}

TEST_F(ImageFactoryTest, GifFramesCarryTheirDelaysAndDrawerSelectsTheFrame) {
  IImageObject* image = Load(ThreeFrameGif());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetFrameCount(), 3);
  // GIF files count delays in hundredths of a second and GetFrameDelay answers in milliseconds, so
  // 10 becomes 100 and 20 becomes 200.
  EXPECT_EQ(image->GetFrameDelay(0), 100);
  EXPECT_EQ(image->GetFrameDelay(1), 100);
  EXPECT_EQ(image->GetFrameDelay(2), 200);
  // An index past either end answers 0, the same as a still image's delay, so 0 does not show that
  // a frame exists.
  EXPECT_EQ(image->GetFrameDelay(3), 0);
  EXPECT_EQ(image->GetFrameDelay(-1), 0);
  // Drawers reach the pixels through this second interface of the same object. It is only another
  // view of the image and must not be released on its own.
  auto* source = dynamic_cast<Orvic::Host::IPixelSource*>(image);
  ASSERT_NE(source, nullptr);
  Orvic::Host::PixelFrame frame;
  const std::array<std::array<BYTE, 4>, 3> expected{{{0, 0, 0xFF, 0xFF}, {0, 0xFF, 0, 0xFF}, {0xFF, 0, 0, 0xFF}}};
  // The order 1, 2, 0 ends with a step back to the first frame, so code that could only move
  // forward would not pass.
  for (int i : {1, 2, 0}) {
    // The call has two effects: it describes the frame in the struct, and it makes that frame the
    // one GetPixel reads. PixelOf below depends on the second.
    ASSERT_EQ(source->GetFramePixels(i, &frame), TRUE);
    EXPECT_EQ(frame.width, 4);
    // Rows are packed: 4 pixels of 4 bytes make 16.
    EXPECT_EQ(frame.stride, 16);
    EXPECT_EQ(PixelOf(image, 1, 1), expected[static_cast<std::size_t>(i)]) << i;
  }
  // A frame number past the end and a null target are both answered with FALSE.
  EXPECT_EQ(source->GetFramePixels(3, &frame), FALSE);
  EXPECT_EQ(source->GetFramePixels(0, nullptr), FALSE);
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, GifDisposalRestoresOrClearsForTheNextFrame) {
  // Frame 0 red everywhere; frame 1 paints only the top-left (index 3 is transparent) and is
  // cleared to the background afterwards (its whole area, the full screen); frame 2 paints
  // nothing, so it shows the cleared screen.
  GifFrame red{std::vector<std::uint8_t>(4, 0), 10, DISPOSE_DO_NOT, 3};
  // Only the first pixel is painted, but the frame's rectangle is the whole 2 x 2 screen, and
  // disposal works on the rectangle, not on the painted pixels.
  GifFrame corner{{1, 3, 3, 3}, 10, DISPOSE_BACKGROUND, 3};
  GifFrame none{{3, 3, 3, 3}, 10, DISPOSE_DO_NOT, 3};
  IImageObject* image = Load(EncodeGif(2, 2, {0xFF0000, 0x00FF00, 0, 0}, {red, corner, none}));
  ASSERT_NE(image, nullptr);
  auto* source = dynamic_cast<Orvic::Host::IPixelSource*>(image);
  Orvic::Host::PixelFrame frame;
  ASSERT_EQ(source->GetFramePixels(1, &frame), TRUE);
  EXPECT_EQ(PixelOf(image, 0, 0), (std::array<BYTE, 4>{0, 0xFF, 0, 0xFF}));
  // Index 3 is transparent here, so the red of frame 0 shows through instead of the palette's
  // fourth colour.
  EXPECT_EQ(PixelOf(image, 1, 0), (std::array<BYTE, 4>{0, 0, 0xFF, 0xFF}));
  ASSERT_EQ(source->GetFramePixels(2, &frame), TRUE);
  EXPECT_EQ(PixelOf(image, 0, 0)[3], 0);  // cleared by frame 1's disposal
  EXPECT_EQ(image->IsTransparentAt(0, 0, 0), TRUE);
  // Frame 1 never painted (1, 1), yet it is cleared with the rest of its rectangle. Had only the
  // painted pixel been cleared, this one would still be red.
  EXPECT_EQ(PixelOf(image, 1, 1)[3], 0);
  EXPECT_EQ(image->HasAlphaChannel(0), TRUE);
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, GifFramesOfPartRectanglesComposeAndRestore) {
  // Frame 0 fills the 3x3 screen red; frame 1 paints the centre green and is undone
  // afterwards; frame 2 paints the top-left blue and stays.
  GifFrame red{std::vector<std::uint8_t>(9, 0), 10, DISPOSE_DO_NOT, -1};
  // The last four numbers are the rectangle: column 1, row 1, one pixel wide and one high.
  // DISPOSE_PREVIOUS brings back what lay under it before the next frame is drawn.
  GifFrame centre{{1}, 10, DISPOSE_PREVIOUS, -1, 1, 1, 1, 1};
  GifFrame corner{{2}, 10, DISPOSE_DO_NOT, -1, 0, 0, 1, 1};
  IImageObject* image = Load(EncodeGif(3, 3, {0xFF0000, 0x00FF00, 0x0000FF, 0}, {red, centre, corner}));
  ASSERT_NE(image, nullptr);
  auto* source = dynamic_cast<Orvic::Host::IPixelSource*>(image);
  Orvic::Host::PixelFrame frame;
  const std::array<BYTE, 4> redPx{0, 0, 0xFF, 0xFF}, greenPx{0, 0xFF, 0, 0xFF}, bluePx{0xFF, 0, 0, 0xFF};
  // Frame 1 covers one pixel only, so the red at (0, 0) has to come from frame 0: GetFramePixels
  // gives the composed screen, not the frame's own rectangle.
  ASSERT_EQ(source->GetFramePixels(1, &frame), TRUE);
  EXPECT_EQ(PixelOf(image, 1, 1), greenPx);
  EXPECT_EQ(PixelOf(image, 0, 0), redPx);
  ASSERT_EQ(source->GetFramePixels(2, &frame), TRUE);
  EXPECT_EQ(PixelOf(image, 1, 1), redPx);  // the centre was restored
  EXPECT_EQ(PixelOf(image, 0, 0), bluePx);
  EXPECT_EQ(PixelOf(image, 2, 2), redPx);
  // Red fills the screen and the later frames only replace or restore opaque pixels, so no hole
  // appears, unlike the cleared screen in the disposal test above.
  EXPECT_EQ(image->HasAlphaChannel(0), FALSE);
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, GreyImagesDecodeToEqualChannels) {
  // The alpha of 0x80 is there on purpose. The grey encoders take only the first channel, so the
  // decoded alpha must be 0xFF and not 0x80.
  const RgbaPixels pixels = FilledPixels(8, 8, 0x80808080);
  for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::string>>{
           {"grey png", EncodeGrayPng(pixels)}, {"grey jpeg", EncodeGrayJpeg(pixels, 95)}}) {
    // The case's name is also the file's name. It has no extension, so the format can be told only
    // from the content.
    IImageObject* image = Load(bytes, name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->HasAlphaChannel(0), FALSE) << name;
    const auto px = PixelOf(image, 4, 4);
    EXPECT_NEAR(px[0], 0x80, 2) << name;
    // The level may drift through JPEG's loss, but one grey sample feeds all three colours, so
    // these must match exactly.
    EXPECT_EQ(px[0], px[1]) << name;
    EXPECT_EQ(px[1], px[2]) << name;
    EXPECT_EQ(px[3], 0xFF) << name;
    m_factory->ReleaseImage(image);
  }
}

TEST_F(ImageFactoryTest, ReferenceCountsAreSharedByBothFactories) {
  FactoryPtr other = MakeFactory(Orvic::Host::kImageFactory3DId);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetComponentId(), 985u);
  IImageObject* image = other->LoadImage(m_temp.Write("a.gif", ThreeFrameGif()).c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetKind(), 1);  // drawn by the same drawers as the normal factory's images
  // Loading gave the first reference, through the other factory. A count of 2 here shows that both
  // factories keep count of the same image.
  EXPECT_EQ(m_factory->AddRefImage(image), 2);
  m_factory->ReleaseImage(image);
  EXPECT_EQ(image->GetFrameCount(), 3);  // still usable
  EXPECT_EQ(Orvic::Host::LiveImageCount(), m_liveAtStart + 1);
  // This is the last reference, given back through the factory that loaded the image after the
  // other one gave back its own. Only now does the live count fall.
  other->ReleaseImage(image);
  EXPECT_EQ(Orvic::Host::LiveImageCount(), m_liveAtStart);
  // Gone, null and foreign images are ignored.
  EXPECT_EQ(m_factory->AddRefImage(image), 0);
  // Releasing an image that is already gone must leave the live count alone, because TearDown
  // compares it once more.
  m_factory->ReleaseImage(image);
  EXPECT_EQ(m_factory->AddRefImage(nullptr), 0);
  m_factory->ReleaseImage(nullptr);
}

TEST_F(ImageFactoryTest, CreateImageCopiesThePixels) {
  // Two rows of 16 bytes, which is 4 pixels of 4 bytes each.
  std::vector<std::uint8_t> bits(16 * 2, 0);
  // Blue 1, green 2, red 3 and alpha 0. The zero alpha is what separates the two images made
  // below.
  for (std::size_t i = 0; i < bits.size(); i += 4) std::memcpy(&bits[i], "\x01\x02\x03\x00", 4);
  // The arguments after the pixels are width, height, bits per pixel, bytes per row and whether to
  // keep the alpha. With 1 the zero alpha stays and the pixel is transparent; with 0 it is
  // replaced by 0xFF and the image is opaque.
  IImageObject* keep = m_factory->CreateImage(bits.data(), 4, 2, 32, 16, 1);
  IImageObject* opaque = m_factory->CreateImage(bits.data(), 4, 2, 32, 16, 0);
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(opaque, nullptr);
  // Overwriting the source after both images are made exposes an image that still points into the
  // caller's buffer: its pixels would read 0xEE.
  bits.assign(bits.size(), 0xEE);
  EXPECT_EQ(keep->GetWidth(), 4);
  EXPECT_EQ(keep->GetHeight(), 2);
  EXPECT_EQ(PixelOf(keep, 3, 1), (std::array<BYTE, 4>{1, 2, 3, 0}));
  EXPECT_EQ(keep->HasAlphaChannel(0), TRUE);
  EXPECT_EQ(keep->IsTransparentAt(3, 1, 0), TRUE);
  EXPECT_EQ(PixelOf(opaque, 3, 1), (std::array<BYTE, 4>{1, 2, 3, 0xFF}));
  EXPECT_EQ(opaque->HasAlphaChannel(0), FALSE);
  EXPECT_EQ(opaque->IsTransparentAt(3, 1, 0), FALSE);
  m_factory->ReleaseImage(keep);
  m_factory->ReleaseImage(opaque);
  // Only 32 bits per pixel is accepted. 31 and 33 sit right beside it, and the usual depths 8, 16
  // and 24 are refused, not converted.
  for (int depth : {0, 8, 16, 24, 31, 33, 64}) EXPECT_EQ(m_factory->CreateImage(bits.data(), 4, 2, depth, 16, 1), nullptr) << depth;
  EXPECT_EQ(m_factory->CreateImage(nullptr, 4, 2, 32, 16, 1), nullptr);
  // A row of 4 pixels needs 16 bytes, so a step of 8 is too short.
  EXPECT_EQ(m_factory->CreateImage(bits.data(), 4, 2, 32, 8, 1), nullptr);  // rows would overlap
  EXPECT_EQ(m_factory->CreateImage(bits.data(), 0, 2, 32, 16, 1), nullptr);
}

TEST_F(ImageFactoryTest, LoadImageByIdDecodesTheRegisteredImage) {
  // The PNG is encoded twice, once for the pointer and once for the size, which works because both
  // runs give the same bytes. Both strings die at the end of this statement, so the load below
  // cannot lean on them.
  Orvic::Host::RegisterImageById(4711, EncodePng(FilledPixels(3, 5, 0xFFFFFFFF), false).data(),
                               EncodePng(FilledPixels(3, 5, 0xFFFFFFFF), false).size());
  IImageObject* image = m_factory->LoadImageById(4711);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 3);
  EXPECT_EQ(image->GetHeight(), 5);
  EXPECT_EQ(m_factory->LoadImageById(4712), nullptr);
  Orvic::Host::UnregisterImageById(4711);
  // Unregistering stops later loads only. The image loaded before stays alive and still has to be
  // released.
  EXPECT_EQ(m_factory->LoadImageById(4711), nullptr);
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, TheHostFileSystemIsReadBeforeTheDisk) {
  // Another host may already be published in this process. Its name is taken away so that this
  // test's host can be published under it, and the last line puts it back for the tests that
  // follow.
  ISharedServiceHost* previous = Orvic::Host::CSharedServiceHost::FindPublished();
  if (previous != nullptr) plat::RemoveNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str());
  Orvic::Host::CMemoryFileSystem files;
  // The same path exists twice with different sizes, 2 x 2 on the disk and 7 x 3 in the host's
  // files, so the width alone tells which copy was read.
  const std::wstring onDisk = m_temp.Write("both.png", EncodePng(FilledPixels(2, 2, 0xFFFFFFFF), true));
  files.AddFile(onDisk, EncodePng(FilledPixels(7, 3, 0xFFFFFFFF), true));
  // Names that lie nowhere on the disk; relative names would lie under the resource root.
  const std::wstring onlyInHost = plat::Utf8ToWide(m_temp.Path().string()) + L"/only/in/host.bmp";
  const std::wstring broken = plat::Utf8ToWide(m_temp.Path().string()) + L"/broken.png";
  files.AddFile(onlyInHost, EncodeBmp24(FilledPixels(5, 1, 0xFFFFFFFF)));
  // Six of the eight bytes of a PNG signature: the file opens and reads, but cannot be decoded.
  files.AddFile(broken, std::string("\x89PNG\r\n"));
  {
    // The host is declared after the file system and inside its own block, so it is gone before
    // the files it points to.
    Orvic::Host::CSharedServiceHost host;
    host.SetFileSystem(&files);
    ASSERT_TRUE(host.Publish());
    IImageObject* hosted = m_factory->LoadImage(onDisk.c_str());
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->GetWidth(), 7);
    IImageObject* only = m_factory->LoadImage(onlyInHost.c_str());
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetWidth(), 5);
    EXPECT_EQ(m_factory->LoadImage(broken.c_str()), nullptr);
    // Each opened file was closed again, also the one whose decoding failed.
    EXPECT_EQ(files.GetOpenCount(), 0u);
    m_factory->ReleaseImage(hosted);
    m_factory->ReleaseImage(only);
    host.Unpublish();
  }
  // With the host withdrawn, the same path now gives the 2 x 2 copy from the disk.
  IImageObject* disk = m_factory->LoadImage(onDisk.c_str());
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->GetWidth(), 2);
  m_factory->ReleaseImage(disk);
  if (previous != nullptr) plat::PublishNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str(), previous);
}

TEST_F(ImageFactoryTest, RelativePathsLieUnderTheConfiguredResourceRoot) {
  // The factory module routes the configuration to the product module, as a host's ini does.
  OrvicTest::EnsureSharedServices();
  HMODULE factoryModule = plat::LoadLibraryW((plat::Utf8ToWide(ORVIC_BIN_DIR) + L"/GaxFact.dll").c_str());
  ASSERT_NE(factoryModule, nullptr);
  // GetProcAddress knows nothing of the function's type, so the cast must match the signature that
  // the module exports.
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(factoryModule, "CreateComponent"));
  ASSERT_NE(create, nullptr);
  auto* factory = dynamic_cast<IComponentFactory*>(create(kComponentFactoryId, 0));
  ASSERT_NE(factory, nullptr);
  IComponent* component = factory->CreateComponent(kUIConfigId, nullptr);
  auto* config = dynamic_cast<IUIConfig*>(component);
  ASSERT_NE(config, nullptr);
  // Keeps the current root so that it can be put back at the end. Other readers of the
  // configuration see whatever is set here.
  wchar_t before[MAX_PATH] = {};
  config->GetResRootPath(before, MAX_PATH);

  // Taken after the configuration was created, so that component is part of the count. Only what
  // the image factory adds from here on can change it.
  const int liveBefore = factory->GetLiveCount();
  m_temp.Write("relative.png", EncodePng(FilledPixels(3, 2, 0xFF0000FF), true));
  // The same relative name under two roots, 3 x 2 in the folder itself and 5 x 1 in "other", so
  // the size shows which root was used.
  m_temp.Write("other/relative.png", EncodePng(FilledPixels(5, 1, 0xFF0000FF), true));
  // This root ends in a backslash and the second one below has no separator at its end; both forms
  // must join with the file's name.
  config->SetResRootPath((plat::Utf8ToWide(m_temp.Path().string()) + L"\\").c_str());
  IImageObject* image = m_factory->LoadImage(L"relative.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 3);
  EXPECT_EQ(image->GetHeight(), 2);
  m_factory->ReleaseImage(image);
  // A path that names its own place is read as it stands.
  EXPECT_EQ(m_factory->LoadImage(L"/no/such/folder/relative.png"), nullptr);
  // A root changed after a load holds from the next load on, without the slash at its end.
  config->SetResRootPath(plat::Utf8ToWide((m_temp.Path() / "other").string()).c_str());
  // The same factory and the same name now give the 5-pixel image, so neither the first root nor
  // the first image was kept.
  image = m_factory->LoadImage(L"relative.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 5);
  m_factory->ReleaseImage(image);
  // The configuration the image factory read the root from goes back with it.
  m_factory.reset();
  // The factory has just been released, so a count above the earlier one would mean that it held
  // on to the configuration.
  EXPECT_EQ(factory->GetLiveCount(), liveBefore);

  config->SetResRootPath(before);
  factory->ReleaseComponent(component);
}

TEST_F(ImageFactoryTest, PixelAccessOutsideTheImageIsNull) {
  IImageObject* image = Load(EncodePng(FilledPixels(4, 4, 0xFFFFFFFF), true));
  ASSERT_NE(image, nullptr);
  BYTE buffer[4];
  // Valid positions run from 0 to 3, so 4 is the first one outside. A column of 1 << 30 times 4
  // bytes is 2^32, which wraps to 0 in 32 bits; a check made on such an offset instead of the
  // column would let it pass.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {1 << 30, 1}}) {
    EXPECT_EQ(image->GetPixel(buffer, x, y, 1, 0), nullptr) << x << "," << y;
  }
  m_factory->ReleaseImage(image);
}

TEST_F(ImageFactoryTest, BadFilesAnswerNull) {
  const std::string png = EncodePng(FilledPixels(16, 16, 0x808080FF), true);
  const std::string jpeg = EncodeJpeg(FilledPixels(16, 16, 0x808080FF), 90);
  const std::string gif = ThreeFrameGif();
  const std::string bmp = EncodeBmp24(FilledPixels(16, 16, 0x808080FF));
  std::string corruptPng = png;
  // A PNG's signature and header chunk take the first 33 bytes. Writing from byte 40 on leaves the
  // size readable and puts the damage behind it, so the failure comes after the header was
  // accepted.
  for (std::size_t i = 40; i < corruptPng.size(); ++i) corruptPng[i] = static_cast<char>(0x5A);
  // Each name is also used as the file's name. The cuts fall in different places: half a file ends
  // after a readable header, while 20 bytes of a BMP end inside its header, in the middle of the
  // width. libjpeg by itself only warns about an early end and pads the picture, but here a cut
  // JPEG has to give null.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"png truncated", png.substr(0, png.size() / 2)},
      {"png corrupt", corruptPng},
      {"jpeg truncated", jpeg.substr(0, jpeg.size() / 2)},
      {"jpeg header only", jpeg.substr(0, 4)},
      {"gif truncated", gif.substr(0, gif.size() / 2)},
      {"bmp truncated", bmp.substr(0, 20)},
      {"text", "hello, this is not an image at all"},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_EQ(Load(bytes, name), nullptr) << name;
  }
  EXPECT_EQ(m_factory->LoadImage(m_temp.File("missing.png").c_str()), nullptr);
  // A folder whose name looks like an image's: the path exists, but there is no file to read.
  std::filesystem::create_directories(m_temp.Path() / "folder.png");
  EXPECT_EQ(m_factory->LoadImage(plat::Utf8ToWide((m_temp.Path() / "folder.png").string()).c_str()), nullptr);
  EXPECT_EQ(m_factory->LoadImage(nullptr), nullptr);
  EXPECT_EQ(m_factory->LoadImage(L""), nullptr);
}

TEST_F(ImageFactoryTest, ImagesAboveTheSideLimitAnswerNull) {
  // Headers claim more than 16,384 pixels; the pixels are never allocated.
  const std::string wide = EncodePng(FilledPixels(16385, 1, 0xFFFFFFFF), false);
  // The others are one pixel too wide; this one is one pixel too high, so both sides are checked.
  const std::string high = EncodeBmp24(FilledPixels(1, 16385, 0xFFFFFFFF));
  const std::string jpeg = EncodeJpeg(FilledPixels(16385, 1, 0xFFFFFFFF), 50);
  EXPECT_EQ(Load(wide, "w"), nullptr);
  EXPECT_EQ(Load(high, "h"), nullptr);
  EXPECT_EQ(Load(jpeg, "j"), nullptr);
  // The screen and its single frame are both 16,385 pixels wide, so the file is consistent and
  // only its size speaks against it.
  GifFrame one{std::vector<std::uint8_t>(16385, 0), 0, 0, -1};
  EXPECT_EQ(Load(EncodeGif(16385, 1, {0, 0xFFFFFF}, {one}), "g"), nullptr);
  // One row of 16,385 pixels, enough for both calls below, so the refusal is not due to a short
  // buffer.
  std::vector<std::uint8_t> bits(16385 * 4, 0);
  EXPECT_EQ(m_factory->CreateImage(bits.data(), 16385, 1, 32, 16385 * 4, 1), nullptr);
  // 16,384 itself is still accepted. The step stays at 16,385 * 4 bytes, which also shows that
  // rows may be longer than their pixels need.
  IImageObject* edge = m_factory->CreateImage(bits.data(), 16384, 1, 32, 16385 * 4, 1);
  ASSERT_NE(edge, nullptr);
  m_factory->ReleaseImage(edge);
}

}  // namespace
}  // namespace OrvicTest
