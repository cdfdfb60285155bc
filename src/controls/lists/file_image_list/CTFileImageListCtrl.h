// The file image list control (component 1162): images of any kind and size loaded through the
// image creator, each with the source rectangle within it that its text names ("file" or
// "file?left,top,right,bottom"). Indices never move: a removed image leaves a null entry.
#pragma once

#include <vector>

#include "controls/lists/image_list/TImageListCtrlBase.h"
#include "orvic/IImageCreator.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTFileImageListCtrl final : public TImageListCtrlBase<kFileImageListCtrlId> {
 public:
  CTFileImageListCtrl() = default;
  ~CTFileImageListCtrl() override;
  CTFileImageListCtrl(const CTFileImageListCtrl&) = delete;
  CTFileImageListCtrl& operator=(const CTFileImageListCtrl&) = delete;

  // ---- IImageList ----
  // Loads the file of the text (the part before the first "?") and appends it with its
  // rectangle (an empty one becomes the image's width and height from its left and top); the
  // new index, -1 for a null text, without the image creator or when the image does not load.
  int AddImage(const wchar_t* text) override;
  // Gives the image of index back and leaves its entry null; 1, or 0 for an index outside the
  // list or an entry already null.
  int RemoveImage(int index) override;
  // Gives every image back and empties the list; 1.
  int RemoveAllImages() override;

  // ---- IImageListData ----
  HIMAGELIST GetImageListHandle() override { return nullptr; }
  // Null for an index outside the list.
  IImageObject* GetImage(int index) override;
  // Zeros for an index outside the list.
  void GetImageRect(RECT* out, int index) override;

  // ---- Core part ----
  // The loading flags (DWORD 0x100022), then Images adds its images.
  void LoadProperties(IPropertySet* set) override;
  // Gives every image back, then the standard release.
  void Uninit() override;

  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  DWORD_PTR GetLoadFlags() const { return m_loadFlags; }

 private:
  bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_images.size()); }
  void ReleaseAll();

  TOrvicPtr<IImageCreator> m_creator;
  std::vector<IImageObject*> m_images;
  std::vector<RECT> m_rects;
  DWORD_PTR m_loadFlags = 0;
};

}  // namespace Orvic
