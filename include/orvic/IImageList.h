// The image list controls: invisible controls that a layout declares so that other controls
// can show images by index. The image list (1118) fills a platform image list with bitmap
// files of one size; the file image list (1162) loads images of any kind through the image
// creator and keeps a source rectangle per index. Both also answer IImageListData.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/IImageListData.h"

constexpr std::uint32_t kImageListCtrlId = 1118;
constexpr std::uint32_t kFileImageListCtrlId = 1162;

struct IImageList : IControl {
  // 65. Loads the image that path names and appends it; its index, -1 when nothing was added.
  virtual int AddImage(const wchar_t* path) = 0;
  // 66. Removes the image of index; non-zero when removed, 0 when there was none.
  virtual int RemoveImage(int index) = 0;
  // 67. Removes every image; the platform's answer (1118) or 1 (1162), 0 without a list.
  virtual int RemoveAllImages() = 0;
};
