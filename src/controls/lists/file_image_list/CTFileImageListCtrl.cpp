/*
 * Keeps loaded images and their rectangles in two parallel vectors that share one index. Loading
 * appends to both, removing one image only nulls its slot, and a full release clears both, so
 * their lengths stay equal. The load flags take effect at load time, so LoadProperties stores them
 * before it adds images from the set.
 */
#include "controls/lists/file_image_list/CTFileImageListCtrl.h"

#include <cwchar>
#include <string>
#include <string_view>

#include "framework/cores/ControlCoreVariant.h"
#include "orvic/IImageEngine.h"

namespace Orvic {

CTFileImageListCtrl::~CTFileImageListCtrl() { ReleaseAll(); }

void CTFileImageListCtrl::ReleaseAll() {
  if (m_creator) {
    for (IImageObject* image : m_images)
      if (image != nullptr) m_creator->ReleaseImage(image);
  }
  m_images.clear();
  m_rects.clear();
}

int CTFileImageListCtrl::AddImage(const wchar_t* text) {
  return Guarded([&]() -> int {
    if (text == nullptr || !m_creator) return -1;
    std::wstring_view whole(text);
    const std::size_t mark = whole.find(kImageRectMark);
    const std::wstring file(whole.substr(0, mark));
    RECT rect{};
    if (mark != std::wstring_view::npos) {
      // Numbers that are missing stay 0.
      const std::wstring numbers(whole.substr(mark + 1));
      ControlCoreVariant::ParseRectText(numbers.c_str(), &rect);
    }
    IImageObject* image = m_creator->LoadImage(file.c_str(), static_cast<BOOL>(m_loadFlags & 0xFFFFFFFFu));
    if (image == nullptr) return -1;
    // An empty or inverted rectangle takes its right and bottom from the image, while left and top
    // stay as parsed: 10, 10, 0, 0 on a 64 by 64 image becomes 10, 10, 64, 64.
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
      rect.right = image->GetWidth();
      rect.bottom = image->GetHeight();
    }
    m_images.push_back(image);
    m_rects.push_back(rect);
    return static_cast<int>(m_images.size()) - 1;
  });
}

int CTFileImageListCtrl::RemoveImage(int index) {
  return Guarded([&]() -> int {
    if (!InRange(index) || m_images[static_cast<std::size_t>(index)] == nullptr) return 0;
    IImageObject*& entry = m_images[static_cast<std::size_t>(index)];
    if (m_creator) m_creator->ReleaseImage(entry);
    // The slot stays, so later indexes still reach their images, and the null makes a second
    // removal answer 0.
    entry = nullptr;
    return 1;
  });
}

int CTFileImageListCtrl::RemoveAllImages() {
  return Guarded([&]() -> int {
    ReleaseAll();
    return 1;
  });
}

IImageObject* CTFileImageListCtrl::GetImage(int index) {
  return InRange(index) ? m_images[static_cast<std::size_t>(index)] : nullptr;
}

void CTFileImageListCtrl::GetImageRect(RECT* out, int index) {
  if (out == nullptr) return;
  *out = InRange(index) ? m_rects[static_cast<std::size_t>(index)] : RECT{};
}

void CTFileImageListCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasDWord(kPropImageListLoadFlags) != 0) m_loadFlags = set->GetDWord(kPropImageListLoadFlags, 0);
  AddImagesFromText(set);
}

void CTFileImageListCtrl::Uninit() {
  // The vectors are cleared here, so the destructor's own call cannot release the same images
  // twice.
  ReleaseAll();
  TImageListCtrlBase::Uninit();
}

}  // namespace Orvic
