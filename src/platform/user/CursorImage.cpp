// Cursors and icons made from the bytes of .cur and .ico files: the directory is read for
// the images it lists, one image is chosen, checked (a device-independent bitmap with its
// mask, or a PNG stream) and kept for a drawing backend together with its size and hot spot.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/gdi/GdiObjects.h"
#include "platform/user/CursorTable.h"
#include "platform/Kernel.h"

namespace plat::detail {
namespace {

constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr WORD kIconFileType = 1;
constexpr WORD kCursorFileType = 2;
constexpr int kDirectoryFullSize = 256;  // a 0 width or height in the directory means 256
constexpr std::int64_t kMaxImageSide = 4096;
constexpr std::size_t kPngHeaderSize = 33;  // signature, IHDR length, tag, data and CRC
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMinInfoHeaderSize = 40;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

struct DirectoryEntry {
  int width = 0;
  int height = 0;
  std::uint16_t planesOrHotX = 0;
  std::uint16_t bitsOrHotY = 0;
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// Size and depth of one stored image; false when the bytes are not a whole image.
bool ReadImageHeader(const std::uint8_t* image, std::size_t size, IconRecord* out) {
  if (size >= kPngHeaderSize && std::memcmp(image, kPngSignature, sizeof(kPngSignature)) == 0) {
    const std::int64_t width = Be32(image + 16);
    const std::int64_t height = Be32(image + 20);
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->bitCount = 32;
    out->isPng = true;
    return true;
  }
  if (size < kMinInfoHeaderSize) return false;
  const std::uint32_t headerSize = Le32(image);
  const std::int64_t width = static_cast<std::int32_t>(Le32(image + 4));
  const std::int64_t doubledHeight = std::llabs(static_cast<std::int32_t>(Le32(image + 8)));
  const std::uint16_t planes = Le16(image + 12);
  const std::uint16_t bitCount = Le16(image + 14);
  const std::uint32_t colorsUsed = Le32(image + 32);
  if (headerSize < kMinInfoHeaderSize || headerSize > size || planes != 1) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return false;
  }
  const std::int64_t height = doubledHeight / 2;  // colour rows and mask rows
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  const std::int64_t paletteColors = bitCount <= 8 ? (colorsUsed != 0 ? colorsUsed : (1LL << bitCount)) : 0;
  if (paletteColors > 256) return false;
  const std::int64_t colorRow = (width * bitCount + 31) / 32 * 4;
  const std::int64_t maskRow = (width + 31) / 32 * 4;
  const std::int64_t needed = headerSize + paletteColors * 4 + (colorRow + maskRow) * height;
  if (needed > static_cast<std::int64_t>(size)) return false;  // truncated
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->bitCount = bitCount;
  out->isPng = false;
  return true;
}

// Reads the directory and keeps the image closest to the wanted size (the first one for
// 0 x 0); null for bytes that are not a whole icon or cursor file.
std::shared_ptr<IconRecord> ParseIconFile(const void* bytes, std::size_t size, int wantWidth, int wantHeight,
                                          bool asIcon) {
  if (bytes == nullptr || size < kDirectoryHeaderSize) return nullptr;
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  const std::uint16_t reserved = Le16(data);
  const std::uint16_t type = Le16(data + 2);
  const std::uint16_t count = Le16(data + 4);
  if (reserved != 0 || (type != kIconFileType && type != kCursorFileType) || count == 0) return nullptr;
  const std::size_t directoryEnd = kDirectoryHeaderSize + kDirectoryEntrySize * count;
  if (directoryEnd > size) return nullptr;

  const DirectoryEntry* chosen = nullptr;
  DirectoryEntry best;
  std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t* raw = data + kDirectoryHeaderSize + kDirectoryEntrySize * i;
    DirectoryEntry entry;
    entry.width = raw[0] != 0 ? raw[0] : kDirectoryFullSize;
    entry.height = raw[1] != 0 ? raw[1] : kDirectoryFullSize;
    entry.planesOrHotX = Le16(raw + 4);
    entry.bitsOrHotY = Le16(raw + 6);
    entry.size = Le32(raw + 8);
    entry.offset = Le32(raw + 12);
    const std::uint64_t end = static_cast<std::uint64_t>(entry.offset) + entry.size;
    if (entry.size == 0 || entry.offset < directoryEnd || end > size) continue;
    if (wantWidth == 0 && wantHeight == 0) {
      best = entry;
      chosen = &best;
      break;
    }
    const std::int64_t score = std::abs(entry.width - wantWidth) + std::abs(entry.height - wantHeight);
    if (score < bestScore) {
      bestScore = score;
      best = entry;
      chosen = &best;
    }
  }
  if (chosen == nullptr) return nullptr;

  auto record = std::make_shared<IconRecord>();
  const std::uint8_t* image = data + chosen->offset;
  if (!ReadImageHeader(image, chosen->size, record.get())) return nullptr;
  record->isIcon = asIcon;
  record->image.assign(image, image + chosen->size);
  if (type == kCursorFileType) {
    record->hotSpot = POINT{chosen->planesOrHotX, chosen->bitsOrHotY};
  } else {
    record->hotSpot = POINT{record->width / 2, record->height / 2};  // an icon's hot spot is its centre
  }
  return record;
}

BOOL DestroyShared(HICON handle, DWORD error) {
  std::shared_ptr<IconRecord> record = FindIcon(handle);
  if (!record) return UserFail(error);
  if (record->shared) return TRUE;  // system cursors stay for everyone
  RemoveIcon(handle);
  ForgetCurrentCursor(handle);
  return TRUE;
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HCURSOR CreateCursorFromFileBytes(const void* bytes, std::size_t size) {
  std::shared_ptr<IconRecord> record =
      ParseIconFile(bytes, size, GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR), false);
  if (!record) {
    UserFail(ERROR_INVALID_DATA);
    return nullptr;
  }
  return AddIcon(std::move(record));
}

HICON CreateIconFromFileBytes(const void* bytes, std::size_t size, int cx, int cy) {
  std::shared_ptr<IconRecord> record = ParseIconFile(bytes, size, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy, true);
  if (!record) {
    UserFail(ERROR_INVALID_DATA);
    return nullptr;
  }
  return AddIcon(std::move(record));
}

HCURSOR LoadCursorFromFileW(const wchar_t* path) {
  std::vector<std::uint8_t> bytes;
  if (path == nullptr || !ReadWholeFile(path, bytes)) {
    UserFail(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return CreateCursorFromFileBytes(bytes.data(), bytes.size());
}

HANDLE LoadImageW(HINSTANCE, const wchar_t* name, UINT type, int cx, int cy, UINT flags) {
  if ((flags & LR_LOADFROMFILE) == 0 || name == nullptr || IS_INTRESOURCE(name) ||
      (type != IMAGE_ICON && type != IMAGE_CURSOR && type != IMAGE_BITMAP)) {
    UserFail(ERROR_RESOURCE_NAME_NOT_FOUND);  // this layer has no resources
    return nullptr;
  }
  if (type == IMAGE_BITMAP) return LoadBitmapFile(name, cx, cy);
  if (cx == 0 && cy == 0 && (flags & LR_DEFAULTSIZE) != 0) {
    cx = GetSystemMetrics(type == IMAGE_ICON ? SM_CXICON : SM_CXCURSOR);
    cy = GetSystemMetrics(type == IMAGE_ICON ? SM_CYICON : SM_CYCURSOR);
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(name, bytes)) {
    UserFail(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::shared_ptr<IconRecord> record = ParseIconFile(bytes.data(), bytes.size(), cx, cy, type == IMAGE_ICON);
  if (!record) {
    UserFail(ERROR_INVALID_DATA);
    return nullptr;
  }
  return AddIcon(std::move(record));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  std::shared_ptr<IconRecord> record = FindIcon(icon);
  if (!record || info == nullptr) return UserFail(ERROR_INVALID_ICON_HANDLE);
  *info = ICONINFO{};
  info->fIcon = record->isIcon ? TRUE : FALSE;
  info->xHotspot = static_cast<DWORD>(record->hotSpot.x);
  info->yHotspot = static_cast<DWORD>(record->hotSpot.y);
  return TRUE;
}

BOOL GetIconImageInfo(HICON icon, IconImageInfo* info) {
  std::shared_ptr<IconRecord> record = FindIcon(icon);
  if (!record || info == nullptr) return UserFail(ERROR_INVALID_ICON_HANDLE);
  info->isIcon = record->isIcon ? TRUE : FALSE;
  info->width = record->width;
  info->height = record->height;
  info->bitCount = record->bitCount;
  info->hotSpot = record->hotSpot;
  info->isPng = record->isPng ? TRUE : FALSE;
  info->imageBytes = record->image.empty() ? nullptr : record->image.data();
  info->imageSize = record->image.size();
  return TRUE;
}

BOOL DestroyIcon(HICON icon) { return DestroyShared(icon, ERROR_INVALID_ICON_HANDLE); }

BOOL DestroyCursor(HCURSOR cursor) { return DestroyShared(cursor, ERROR_INVALID_CURSOR_HANDLE); }

}  // namespace plat
