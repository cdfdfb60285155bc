// Cursor and icon files. The input is the whole ".cur", ".ico" or ".ani" file; it is made into
// a cursor and into icons of several wanted sizes from memory, as the cursor factory and the
// window icons do. A made handle must describe an image that lies inside the file's bytes and
// has the size its header gives; the image is then decoded (a PNG stream as it is, a bitmap
// with its colour rows as a bitmap file) and drawn once through the image drawer. A cursor's
// pictures (each frame of an animated one) are also decoded as a display shows them, and must
// have the size of their image. Every handle is destroyed again.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/CImageStore.h"
#include "imaging/DecodedImage.h"
#include "platform/User.h"
#include "platform/xlib/CursorPixels.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/ImageFuzzDrawing.h"

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "cursor_icon";
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

void PutLe32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bitmap file of the stored image's colour rows: the stored height counts the mask rows too,
// so the header is given the image's own height.
std::vector<std::uint8_t> AsBitmapFile(const plat::IconImageInfo& info) {
  std::vector<std::uint8_t> file(kFileHeaderSize + info.imageSize);
  file[0] = 'B';
  file[1] = 'M';
  PutLe32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
  std::memcpy(file.data() + kFileHeaderSize, info.imageBytes, info.imageSize);
  std::uint8_t* header = file.data() + kFileHeaderSize;
  const std::uint32_t headerSize = static_cast<std::uint32_t>(header[0]) | (header[1] << 8) | (header[2] << 16) |
                                   (static_cast<std::uint32_t>(header[3]) << 24);
  const std::uint32_t bits = static_cast<std::uint32_t>(header[14]) | (header[15] << 8);
  std::uint32_t colours = static_cast<std::uint32_t>(header[32]) | (header[33] << 8) | (header[34] << 16) |
                          (static_cast<std::uint32_t>(header[35]) << 24);
  if (bits <= 8 && colours == 0) colours = 1u << bits;
  if (bits > 8) colours = 0;
  PutLe32(header + 8, static_cast<std::uint32_t>(info.height));
  PutLe32(file.data() + 10, static_cast<std::uint32_t>(kFileHeaderSize + headerSize + colours * 4));
  return file;
}

void DrawHandle(HICON handle) {
  plat::IconImageInfo info;
  if (!FuzzCheck(plat::GetIconImageInfo(handle, &info) != 0, Fault("a made handle has no image"))) return;
  if (!FuzzCheck(info.imageBytes != nullptr && info.width > 0 && info.height > 0 &&
                     (info.isPng != 0 || info.imageSize >= kInfoHeaderSize),
                 Fault("a made handle describes an image of " + std::to_string(info.width) + " x " +
                       std::to_string(info.height) + " in " + std::to_string(info.imageSize) + " bytes")))
    return;
  std::optional<Orvic::Host::DecodedImage> decoded;
  if (info.isPng != 0) {
    decoded = Orvic::Host::DecodePng(info.imageBytes, info.imageSize);
    if (decoded) {
      FuzzCheck(decoded->width == info.width && decoded->height == info.height,
                Fault("the handle's size differs from its PNG stream's"));
    }
  } else {
    const std::vector<std::uint8_t> file = AsBitmapFile(info);
    decoded = Orvic::Host::DecodeBmpOrTga(file.data(), file.size());
  }
  if (!decoded) return;
  Orvic::Host::CImageStore& store = Orvic::Host::CImageStore::Instance();
  IImageObject* image = store.Add(std::move(decoded));
  if (image == nullptr) return;
  DrawImageEveryWay(image, kTarget);
  store.Release(image);
}

// Decodes a record's picture as the display backend does; a decoded one has its image's size.
void DecodeAsShown(const plat::detail::IconRecord& record) {
  plat::detail::CursorPicture picture;
  if (!plat::detail::DecodeCursorPicture(record, &picture)) return;
  FuzzCheck(picture.width == record.width && picture.height == record.height &&
                picture.pixels.size() == static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height),
            Fault("a decoded cursor picture differs from its image's size"));
}

void DecodeCursorPictures(HCURSOR cursor) {
  const std::shared_ptr<plat::detail::IconRecord> record = plat::detail::FindIcon(cursor);
  if (!FuzzCheck(record != nullptr, Fault("a made cursor has no record"))) return;
  DecodeAsShown(*record);
  for (const plat::detail::AnimationStep& step : record->steps) {
    if (!FuzzCheck(step.frame < record->frames.size() && record->frames[step.frame] != nullptr,
                   Fault("an animation step names a frame the cursor lacks")))
      return;
  }
  for (const auto& frame : record->frames) DecodeAsShown(*frame);
}

}  // namespace

void FuzzCursorIcon(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  const ModuleFootprint before = TakeModuleFootprint();
  bool drawn = false;
  if (HCURSOR cursor = plat::CreateCursorFromFileBytes(data, size)) {
    plat::ICONINFO info{};
    FuzzCheck(plat::GetIconInfo(cursor, &info) != 0 && info.fIcon == FALSE, Fault("a cursor reads as an icon"));
    DrawHandle(cursor);
    DecodeCursorPictures(cursor);
    drawn = true;
    FuzzCheck(plat::DestroyCursor(cursor) != 0, Fault("a made cursor could not be destroyed"));
  }
  static constexpr int kWanted[][2] = {{0, 0}, {16, 16}, {32, 32}, {256, 256}, {-1, 7}};
  for (const auto& wanted : kWanted) {
    HICON icon = plat::CreateIconFromFileBytes(data, size, wanted[0], wanted[1]);
    if (icon == nullptr) continue;
    // Each image is drawn once; the other sizes only choose.
    if (!drawn) {
      DrawHandle(icon);
      drawn = true;
    }
    FuzzCheck(plat::DestroyIcon(icon) != 0, Fault("a made icon could not be destroyed"));
    plat::IconImageInfo gone;
    FuzzCheck(plat::GetIconImageInfo(icon, &gone) == 0, Fault("a destroyed icon still answers"));
  }
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
