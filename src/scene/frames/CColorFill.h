// The colour fill (component 332): its rectangle filled with one colour at a constant alpha,
// the drawable behind COLOR image descriptions. Its paint records go to the fill record drawer
// made with the element.
#pragma once

#include "orvic/IDrawers.h"
#include "orvic/IImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementImpl.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {
// The colour of a new fill: white.
inline constexpr DWORD kDefaultFillColor = 0xFFFFFF;

class CColorFill final : public TVisualElementImpl<IColorFill, kColorFillId> {
 public:
  CColorFill() = default;
  ~CColorFill() override = default;
  CColorFill(const CColorFill&) = delete;
  CColorFill& operator=(const CColorFill&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IImageElement
  int GetImageKind() override { return kImageKindColor; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  // Keeps the bounds until the next SetRect.
  void SetSize(int width, int height) override {
    m_nWidth = width;
    m_nHeight = height;
  }
  HRGN CreateRegion() override { return nullptr; }
  int GetFrameCount() override { return 0; }
  int FindFrame(int) override { return -1; }
  int SetCurrentFrame(int) override { return 0; }
  BOOL IsEmpty() override { return 0; }
  IElementImage* GetImage() override { return nullptr; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  IElementImageHolder* GetInnerImage() override { return nullptr; }

  // IColorFill
  void SetColor(DWORD color) override { m_dwColor = color; }
  DWORD GetColor() override { return m_dwColor; }

  // The drawer named in the paint records, or null when it could not be made.
  IRecordDrawer* GetDrawer() const { return m_drawer.Get(); }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  DWORD m_dwColor = Orvic::kDefaultFillColor;
  TOrvicPtr<IRecordDrawer> m_drawer{nullptr, kFillRecordDrawerId};
};

}  // namespace Orvic
