// Image lists: numbered images of one size, each a copy of part of a bitmap, kept under
// handles of the window layer until the list is destroyed.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Keeps lists of equally sized images in one map from handle to record. Adding cuts a bitmap into
// cells and copies their pixels, so a list no longer needs the bitmap afterwards; the other calls
// look the record up and answer from it. The map owns the records, so erasing an entry frees its
// images too.
struct ImageListRecord {
  int cx = 0;
  int cy = 0;
  // Each image as cx * cy premultiplied BGRA pixels, rows top-down.
  std::vector<std::vector<std::uint8_t>> images;
};

std::map<std::uintptr_t, std::unique_ptr<ImageListRecord>>& ImageLists() {
  static std::map<std::uintptr_t, std::unique_ptr<ImageListRecord>> lists;
  return lists;
}

// The pointer stays good until the list is destroyed, even while other lists come and go. A failed
// lookup has already reported its error, so callers just return their own failure value.
ImageListRecord* FindImageList(HIMAGELIST list) {
  const auto found = ImageLists().find(HandleKey(list));
  if (found == ImageLists().end()) {
    UserFail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second.get();
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0 || cx > kMaxBitmapSide || cy > kMaxBitmapSide) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto record = std::make_unique<ImageListRecord>();
  record->cx = cx;
  record->cy = cy;
  const auto handle = static_cast<HIMAGELIST>(NewUserHandle());
  ImageLists().emplace(HandleKey(handle), std::move(record));
  return handle;
}

// Returns the index of the first image added, or -1. The third argument is ignored.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
  ImageListRecord* record = FindImageList(list);
  if (record == nullptr) return -1;
  BitmapSurface surface;
  if (GetBitmapSurface(image, &surface) == FALSE) {
    UserFail(ERROR_INVALID_HANDLE);
    return -1;
  }
  // At least one whole cell must fit, so the loop below adds an image and the returned index names
  // a real one.
  if (surface.width < record->cx || surface.height < record->cy || surface.bits == nullptr) {
    UserFail(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const int first = static_cast<int>(record->images.size());
  const std::size_t rowBytes = static_cast<std::size_t>(record->cx) * kBytesPerPixel;
  // Cells run left to right along the top cy rows, and a narrower rest is dropped: with cx 16 and
  // a width of 40, cells start at 0 and 16, while 32 stops the loop because 48 is past 40.
  for (int left = 0; left + record->cx <= surface.width; left += record->cx) {
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(record->cy));
    for (int y = 0; y < record->cy; ++y) {
      const std::uint8_t* row = surface.bits + static_cast<std::ptrdiff_t>(y) * surface.stride +
                                static_cast<std::ptrdiff_t>(left) * kBytesPerPixel;
      // Source rows lie stride bytes apart but stored rows are packed, hence one copy per row.
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rowBytes, row, rowBytes);
    }
    record->images.push_back(std::move(pixels));
  }
  return first;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageListRecord* record = FindImageList(list);
  if (record == nullptr) return FALSE;
  // Index -1 empties the list, yet its handle and image size stay usable.
  if (index == -1) {
    record->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(record->images.size())) return UserFail(ERROR_INVALID_INDEX);
  // Later images move down by one: after removing 1, the former 2 is found at 1.
  record->images.erase(record->images.begin() + index);
  return TRUE;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (ImageLists().erase(HandleKey(list)) == 0) return UserFail(ERROR_INVALID_HANDLE);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  const ImageListRecord* record = FindImageList(list);
  // An unknown handle gives 0, the same count as an empty list.
  return record != nullptr ? static_cast<int>(record->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const ImageListRecord* record = FindImageList(list);
  if (record == nullptr || cx == nullptr || cy == nullptr) return FALSE;
  *cx = record->cx;
  *cy = record->cy;
  return TRUE;
}

BOOL ImageList_CopyImagePixels(HIMAGELIST list, int index, void* out) {
  const ImageListRecord* record = FindImageList(list);
  if (record == nullptr || out == nullptr) return FALSE;
  if (index < 0 || index >= static_cast<int>(record->images.size())) return UserFail(ERROR_INVALID_INDEX);
  const std::vector<std::uint8_t>& pixels = record->images[static_cast<std::size_t>(index)];
  // No size is passed, so out must have room for cx * cy * kBytesPerPixel bytes.
  std::memcpy(out, pixels.data(), pixels.size());
  return TRUE;
}

}  // namespace plat
