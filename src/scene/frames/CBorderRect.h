// The bordered rectangle (component 371): the outline of a rectangle of its own size in one
// colour, which controls show and hide as their border. It is never hit and never hides what
// lies beneath it. Its paint records go to the frame record drawer made with the element.
#pragma once

#include "orvic/IDrawers.h"
#include "orvic/IImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

class CBorderRect final : public TVisualElementImpl<IBorderRect, kBorderRectId> {
 public:
  CBorderRect() = default;
  ~CBorderRect() override = default;
  CBorderRect(const CBorderRect&) = delete;
  CBorderRect& operator=(const CBorderRect&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  BOOL HitTest(int, int) override { return 0; }
  // The outline stays opaque.
  void SetAlpha(int) override {}
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IBorderRect
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetSize(int width, int height) override;
  void SetBorderColor(DWORD color) override { m_dwBorderColor = color; }
  DWORD GetBorderColor() override { return m_dwBorderColor; }

  IRecordDrawer* GetDrawer() const { return m_drawer.Get(); }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  DWORD m_dwBorderColor = 0;
  TOrvicPtr<IRecordDrawer> m_drawer{nullptr, kFrameRecordDrawerId};
};

}  // namespace Orvic
