// Cursors and icons made from the bytes of .cur and .ico files: the directory is read for
// the images it lists, one image is chosen, checked (a device-independent bitmap with its
// mask, or a PNG stream) and kept for a drawing backend together with its size and hot spot.
// An animated cursor (.ani: a RIFF "ACON" form) keeps one such record per frame and the
// steps that show them.
#include <algorithm>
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

// The animated cursor form: chunks of a four-letter id, a 32-bit length and the bytes, padded
// to even lengths; "anih" heads it, "rate" and "seq " may give each step its time and frame,
// and the list "fram" holds one cursor file per frame.
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kAnimationHeaderSize = 36;
constexpr std::uint32_t kFramesAreCursorFiles = 0x1;  // otherwise raw bitmaps, which no skin uses
constexpr std::uint32_t kHasSequence = 0x2;
constexpr std::uint32_t kMaxAnimationFrames = 1024;
constexpr std::uint32_t kMaxAnimationSteps = 4096;

bool IsTag(const std::uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

struct Chunk {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Calls visit(id, chunk) for each whole chunk of [begin, end); false when one runs past the end.
template <class Visit>
bool ForEachChunk(const std::uint8_t* begin, const std::uint8_t* end, Visit visit) {
  const std::uint8_t* at = begin;
  while (static_cast<std::size_t>(end - at) >= kChunkHeaderSize) {
    const std::uint32_t length = Le32(at + 4);
    const std::size_t room = static_cast<std::size_t>(end - at) - kChunkHeaderSize;
    if (length > room) return false;
    if (!visit(at, Chunk{at + kChunkHeaderSize, length})) return false;
    const std::size_t padded = length + (length & 1U);
    if (padded >= room) break;
    at += kChunkHeaderSize + padded;
  }
  return true;
}

std::vector<std::uint32_t> ReadNumbers(const Chunk& chunk) {
  std::vector<std::uint32_t> numbers(chunk.size / 4);
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = Le32(chunk.data + 4 * i);
  return numbers;
}

// Reads an animated cursor file; null for bytes that are not a whole one whose every frame is
// a cursor or icon file and whose steps name frames it has.
std::shared_ptr<IconRecord> ParseAnimatedCursor(const void* bytes, std::size_t size, int wantWidth, int wantHeight) {
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  if (data == nullptr || size < kRiffHeaderSize || !IsTag(data, "RIFF") || !IsTag(data + 8, "ACON")) return nullptr;
  const std::size_t formEnd = std::min<std::uint64_t>(size, std::uint64_t{Le32(data + 4)} + kChunkHeaderSize);
  Chunk header;
  Chunk rates;
  Chunk sequence;
  std::vector<std::shared_ptr<const IconRecord>> frames;
  bool framesFailed = false;
  const bool whole = ForEachChunk(data + kRiffHeaderSize, data + formEnd, [&](const std::uint8_t* id, const Chunk& chunk) {
    if (IsTag(id, "anih")) header = chunk;
    if (IsTag(id, "rate")) rates = chunk;
    if (IsTag(id, "seq ")) sequence = chunk;
    if (IsTag(id, "LIST") && chunk.size >= 4 && IsTag(chunk.data, "fram")) {
      return ForEachChunk(chunk.data + 4, chunk.data + chunk.size, [&](const std::uint8_t* frameId, const Chunk& frame) {
        if (!IsTag(frameId, "icon")) return true;
        if (frames.size() >= kMaxAnimationFrames) return false;
        std::shared_ptr<IconRecord> parsed = ParseIconFile(frame.data, frame.size, wantWidth, wantHeight, false);
        if (!parsed) framesFailed = true;
        frames.push_back(std::move(parsed));
        return !framesFailed;
      });
    }
    return true;
  });
  if (!whole || framesFailed || header.size < kAnimationHeaderSize) return nullptr;
  const std::uint32_t frameCount = Le32(header.data + 4);
  std::uint32_t stepCount = Le32(header.data + 8);
  const std::uint32_t displayRate = Le32(header.data + 28);
  const std::uint32_t flags = Le32(header.data + 32);
  if ((flags & kFramesAreCursorFiles) == 0 || frameCount == 0 || frameCount > frames.size()) return nullptr;
  if (stepCount == 0) stepCount = frameCount;
  if (stepCount > kMaxAnimationSteps) return nullptr;
  const std::vector<std::uint32_t> order = ReadNumbers(sequence);
  const std::vector<std::uint32_t> times = ReadNumbers(rates);
  const bool sequenced = (flags & kHasSequence) != 0;
  if ((sequenced && order.size() < stepCount) || (!sequenced && stepCount > frameCount)) return nullptr;
  if (rates.data != nullptr && times.size() < stepCount) return nullptr;

  auto record = std::make_shared<IconRecord>(*frames[0]);
  frames.resize(frameCount);
  for (std::uint32_t step = 0; step < stepCount; ++step) {
    const std::uint32_t frame = sequenced ? order[step] : step;
    if (frame >= frameCount) return nullptr;
    // A step of no time would leave the others no time to show.
    const std::uint32_t jiffies = rates.data != nullptr ? times[step] : displayRate;
    record->steps.push_back(AnimationStep{frame, std::max<DWORD>(jiffies, 1)});
  }
  record->frames = std::move(frames);
  return record;
}

// A cursor from a cursor file or an animated one.
std::shared_ptr<IconRecord> ParseCursorFile(const void* bytes, std::size_t size, int wantWidth, int wantHeight) {
  if (std::shared_ptr<IconRecord> animated = ParseAnimatedCursor(bytes, size, wantWidth, wantHeight)) return animated;
  return ParseIconFile(bytes, size, wantWidth, wantHeight, false);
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
      ParseCursorFile(bytes, size, GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR));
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
  std::shared_ptr<IconRecord> record = type == IMAGE_ICON ? ParseIconFile(bytes.data(), bytes.size(), cx, cy, true)
                                                          : ParseCursorFile(bytes.data(), bytes.size(), cx, cy);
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
