// The image host (component 337): one picture (an image file element it owns) inside a box of
// its own size, drawn tiled, stretched, centred, at the picture's size or cut to a circle; the
// drawable behind ONEIMAGE descriptions and the element controls use for icons and pictures.
// The picture reports its invalidations through the host's own element host, so that they
// reach the scene naming the host element.
#pragma once

#include "orvic/IAnimatedElement.h"
#include "orvic/IImageElements.h"
#include "scene/elements/PictureImageView.h"
#include "scene/elements/TVisualElementHostImpl.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {
// No transparent colour remembered.
inline constexpr DWORD kNoHostTransColor = 0xFFFFFFFFu;

class CImageHost final : public TVisualElementHostImpl<IImageHost, kImageHostId> {
 public:
  CImageHost() = default;
  ~CImageHost() override = default;
  CImageHost(const CImageHost&) = delete;
  CImageHost& operator=(const CImageHost&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nDrawWidth; }
  int GetHeight() override { return m_nDrawHeight; }
  void SetAlpha(int alpha) override;
  BOOL IsTransparentAt(int x, int y) override;
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  void SetUserData(void* value) override;

  // IImageElement
  int GetImageKind() override { return kImageKindOne; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetSize(int width, int height) override;
  HRGN CreateRegion() override;
  int GetFrameCount() override { return m_pPicture != nullptr ? m_pPicture->GetFrameCount() : 0; }
  int FindFrame(int value) override { return m_pPicture != nullptr ? m_pPicture->FindFrame(value) : -1; }
  int SetCurrentFrame(int index) override { return m_pPicture != nullptr ? m_pPicture->SetCurrentFrame(index) : 0; }
  BOOL IsEmpty() override { return m_pPicture == nullptr ? 1 : 0; }
  IElementImage* GetImage() override;
  void SetRGBAlpha(DWORD color) override {
    if (m_pPicture != nullptr) m_pPicture->SetRGBAlpha(color);
  }
  void SetImageParams(int a, int b, int c) override {
    if (m_pPicture != nullptr) m_pPicture->SetImageParams(a, b, c);
  }
  void SetPendingFlag(BOOL pending) override { m_bPending = pending != 0; }
  IElementImageHolder* GetInnerImage() override;

  // IImageHost
  void ReleaseInnerImage() override;
  BOOL LoadInnerImage(const wchar_t* path) override;
  void SetInnerDrawMode(int mode) override;
  void Play(int loops) override;
  void Stop() override;

  // Gives the picture back to the image loader.
  void Uninit() override;
  // The picture joins the element's owner with the host element as its host.
  void OnAttached() override;
  // The picture is shown while the element is.
  void OnStateChanged() override;

  // Inspection for tests.
  IAnimatedElement* GetPicture() const { return m_pPicture; }
  int GetDrawMode() const { return m_nDrawMode; }
  DWORD GetTransColor() const { return m_dwTransColor; }
  DWORD GetImageId() const { return m_dwImageId; }
  bool IsPending() const { return m_bPending; }

 private:

  // Gives the picture the picture mode of the draw mode with the box size.
  void ApplyMode();
  // The picture's size in AutoSize mode, else the box size.
  void UpdateDrawSize();
  // Hands a set pending flag to the picture once.
  void PassPending();
  // An empty picture element made like the loader makes one, as the picture; false when none.
  bool CreateEmptyPicture();
  // Gives the picture back through the image loader (or releases it when the loader is gone).
  void GiveBackPicture();

  IAnimatedElement* m_pPicture = nullptr;
  // Set before the picture exists; handed to it once it is made.
  bool m_bPending = false;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nDrawWidth = 0;
  int m_nDrawHeight = 0;
  DWORD m_dwTransColor = Orvic::kNoHostTransColor;
  int m_nDrawMode = kDrawModeTile;
  DWORD m_dwImageId = 0;
  // The picture's image and source rectangle as the element interfaces hand them out.
  Orvic::PictureImageView m_view{m_pPicture};
};

}  // namespace Orvic
