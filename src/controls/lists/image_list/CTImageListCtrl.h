// The image list control (component 1118): bitmap files of one size loaded into a platform
// image list, whose handle other controls (the trees) take through IImageListData. The list
// belongs to the control: a new size pair replaces (and destroys) it, and the control's release
// destroys it; each loaded bitmap is freed once the list has copied it.
#pragma once

#include "controls/lists/image_list/TImageListCtrlBase.h"
#include "runtime/services/UIPathHelper.h"

namespace Orvic {

class CTImageListCtrl final : public TImageListCtrlBase<kImageListCtrlId> {
 public:
  CTImageListCtrl() = default;
  // Destroys a list the release did not.
  ~CTImageListCtrl() override;
  CTImageListCtrl(const CTImageListCtrl&) = delete;
  CTImageListCtrl& operator=(const CTImageListCtrl&) = delete;

  // ---- IImageList ----
  // The file under the resource root (or absolute) as a bitmap of the list's size, appended;
  // -1 without a list, for a null path, a full path of 260 characters or more, or a file that
  // does not load or that the list refuses (the list is unchanged then).
  int AddImage(const wchar_t* path) override;
  // The platform's answer for removing index; 0 without a list.
  int RemoveImage(int index) override;
  int RemoveAllImages() override;

  // ---- IImageListData ----
  HIMAGELIST GetImageListHandle() override { return m_hImageList; }
  IImageObject* GetImage(int) override { return nullptr; }
  void GetImageRect(RECT* out, int) override {
    if (out != nullptr) *out = RECT{};
  }

  // ---- Core part ----
  // ImageWidth and ImageHeight together make a new, empty list; then Images adds its files.
  void LoadProperties(IPropertySet* set) override;
  // Empties and destroys the list, then the standard release.
  void Uninit() override;

  int GetImageWidth() const { return m_nImageWidth; }
  int GetImageHeight() const { return m_nImageHeight; }

 private:
  void DestroyList();

  UIPathHelper m_pathHelper;
  HIMAGELIST m_hImageList = nullptr;
  int m_nImageWidth = 0;
  int m_nImageHeight = 0;
};

}  // namespace Orvic
