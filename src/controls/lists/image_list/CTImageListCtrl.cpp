/*
 * Fills a platform image list with bitmap files of one size and owns that list. LoadProperties
 * makes the list and feeds it the files, after which AddImage and the removal calls work on it;
 * without a list they return -1 or 0. A new size, Uninit and the destructor all give the handle
 * back through DestroyList.
 */
#include "controls/lists/image_list/CTImageListCtrl.h"

#include "platform/Gdi.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {

CTImageListCtrl::~CTImageListCtrl() { DestroyList(); }

// Clearing the handle makes a repeated call harmless, as when the destructor runs after Uninit.
void CTImageListCtrl::DestroyList() {
  if (m_hImageList == nullptr) return;
  plat::ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
}

int CTImageListCtrl::AddImage(const wchar_t* path) {
  return Guarded([&]() -> int {
    if (m_hImageList == nullptr || path == nullptr) return -1;
    wchar_t fullPath[MAX_PATH] = {};
    if (m_pathHelper.MakeFullPath(path, fullPath, MAX_PATH) == 0 || fullPath[0] == L'\0') return -1;
    auto* bitmap = static_cast<HBITMAP>(
        plat::LoadImageW(nullptr, fullPath, plat::IMAGE_BITMAP, m_nImageWidth, m_nImageHeight, plat::LR_LOADFROMFILE));
    if (bitmap == nullptr) return -1;
    const int index = plat::ImageList_Add(m_hImageList, bitmap, nullptr);
    // The list keeps a copy of the pixels.
    plat::DeleteObject(bitmap);
    return index;
  });
}

int CTImageListCtrl::RemoveImage(int index) {
  return Guarded([&]() -> int { return m_hImageList != nullptr ? plat::ImageList_Remove(m_hImageList, index) : 0; });
}

int CTImageListCtrl::RemoveAllImages() {
  // Index -1 tells ImageList_Remove to drop all images while the list itself stays usable.
  return Guarded([&]() -> int { return m_hImageList != nullptr ? plat::ImageList_Remove(m_hImageList, -1) : 0; });
}

void CTImageListCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // One size key alone changes nothing: the present list and its images stay.
  if (set->HasInt(kPropImageListWidth) != 0 && set->HasInt(kPropImageListHeight) != 0) {
    m_nImageWidth = set->GetInt(kPropImageListWidth, 0);
    m_nImageHeight = set->GetInt(kPropImageListHeight, 0);
    DestroyList();
    m_hImageList = plat::ImageList_Create(m_nImageWidth, m_nImageHeight, plat::ILC_COLOR32, kImageListInitialCount,
                                          kImageListGrowth);
  }
  AddImagesFromText(set);
}

void CTImageListCtrl::Uninit() {
  if (m_hImageList != nullptr) plat::ImageList_Remove(m_hImageList, -1);
  DestroyList();
  TImageListCtrlBase::Uninit();
}

}  // namespace Orvic
