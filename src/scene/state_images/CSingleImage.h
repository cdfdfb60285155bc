// The single image (component 0x100000A): one picture, named by an image id or a path, drawn in
// one of the five description draw modes. It takes its scene and element host from its
// property set, is the picture's element host (so the picture's invalidations reach the scene
// naming this element), and keeps a freshly loaded picture from playing its frames unless
// animation was switched on before the load.
#pragma once

#include "orvic/IAnimatedElement.h"
#include "orvic/IStateImageElements.h"
#include "orvic/IUIProperty.h"
#include "scene/elements/PictureImageView.h"
#include "scene/elements/TVisualElementHostImpl.h"
#include "scene/images/CImageFile.h"

namespace Orvic {

class CSingleImage final : public TVisualElementHostImpl<ISingleImage, kSingleImageId> {
 public:
  CSingleImage() = default;
  ~CSingleImage() override = default;
  CSingleImage(const CSingleImage&) = delete;
  CSingleImage& operator=(const CSingleImage&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nDrawWidth; }
  int GetHeight() override { return m_nDrawHeight; }
  BOOL HitTest(int x, int y) override;
  void SetAlpha(int alpha) override;
  BOOL IsTransparentAt(int x, int y) override;
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IImageElement
  int GetImageKind() override { return kImageKindOne; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetSize(int width, int height) override;
  HRGN CreateRegion() override;
  int GetFrameCount() override { return m_pImage != nullptr ? m_pImage->GetFrameCount() : 0; }
  int FindFrame(int value) override { return m_pImage != nullptr ? m_pImage->FindFrame(value) : -1; }
  int SetCurrentFrame(int index) override { return m_pImage != nullptr ? m_pImage->SetCurrentFrame(index) : 0; }
  BOOL IsEmpty() override { return m_pImage == nullptr ? 1 : 0; }
  IElementImage* GetImage() override;
  void SetRGBAlpha(DWORD color) override {
    if (m_pImage != nullptr) m_pImage->SetRGBAlpha(color);
  }
  void SetImageParams(int a, int b, int c) override {
    if (m_pImage != nullptr) m_pImage->SetImageParams(a, b, c);
  }
  void SetPendingFlag(BOOL pending) override { m_bPending = pending != 0; }
  IElementImageHolder* GetInnerImage() override { return m_pImage != nullptr ? &m_view : nullptr; }

  // ISingleImage
  void SetAnimated(BOOL animated) override { m_bAnimated = animated != 0 ? 1 : 0; }

  // Gives the picture back to the image loader.
  void Uninit() override;
  // The picture joins the element's scene with this element as its host.
  void OnAttached() override;

  // Inspection for tests.
  IAnimatedElement* GetPicture() const { return m_pImage; }
  int GetDrawMode() const { return m_nMode; }
  DWORD GetImageId() const { return m_nImageId; }
  DWORD GetTransColor() const { return m_crTransColor; }
  bool IsPending() const { return m_bPending; }

 private:
  // Loads the picture by the set's image id or path; TRUE when the set named one.
  BOOL LoadPicture(IPropertySet* set);
  // A picture loaded now keeps still unless animation was switched on, and takes the 3D mode,
  // the draw mode and (in AutoSize) gives the element its size.
  void PreparePicture();
  // Gives the picture the picture mode of the draw mode with the element's size.
  void ApplyMode();
  // The picture's size in AutoSize mode, else the size set by SetSize.
  void UpdateDrawSize();
  // Hands a set pending flag to the picture once.
  void PassPending();
  // Gives the picture back through the image loader (released directly when the loader is gone).
  void GiveBackPicture();

  IAnimatedElement* m_pImage = nullptr;
  // Set before the picture exists; handed to it once it is made.
  bool m_bPending = false;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nDrawWidth = 0;
  int m_nDrawHeight = 0;
  DWORD m_crTransColor = Orvic::kNoTransColor;
  int m_nMode = kDrawModeTile;
  DWORD m_nImageId = 0;
  BOOL m_bAnimated = 0;
  Orvic::PictureImageView m_view{m_pImage};
};

}  // namespace Orvic
