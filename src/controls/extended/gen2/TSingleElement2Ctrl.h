// TSingleElement2Ctrl: the control level of a second-generation control that shows exactly one
// element (the container's background, the static text's text). It keeps the element's place in
// the scene, a horizontal offset of the element from the control's left edge (0 unless the
// control moves it), and the library's 3D drawing mode, and carries every operation that only
// hands the element on: drawing, hit testing, placing, removal, alpha, visibility, redraw. The
// control makes the element, puts it into the scene (SetBackgroundRect) and sizes it.
#pragma once

#include <cstdint>

#include "controls/extended/gen2/Gen2ElementSteps.h"
#include "framework/cores/ControlCore2Reporters.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IScene.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId, class TElement>
class TSingleElement2Ctrl : public TControlImpl<TInterface, kId, ControlCore2Reporters> {
 public:
  // A control destroyed without the manager's removal still leaves nothing in the scene.
  ~TSingleElement2Ctrl() override {
    if (m_bPlaced) TSingleElement2Ctrl::RemoveAllElements();
  }

  // ---- IControl operations ----
  // The element at (x + the offset, y); nothing for a null canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override {
    if (target == nullptr) return;
    this->Guarded([&] {
      if (m_element) m_element->DrawDirty(target, x + m_nOffset, y);
    });
  }

  // ---- Core operations ----
  // Transparent (1) without a shown element or outside its box, else the element's answer.
  BOOL IsTransparentAt(int x, int y, int) override {
    if (!m_element || m_element->IsShown() == 0) return 1;
    const int ex = x - m_nOffset;
    if (ex < 0 || y < 0 || ex >= m_element->GetWidth() || y >= m_element->GetHeight()) return 1;
    // The element answers in its own coordinates.
    return m_element->IsTransparentAt(ex, y);
  }
  // Places the element at the control's window origin plus the offset.
  void PlaceElements(const RECT* origin) override {
    if (origin == nullptr || !m_bPlaced || this->Scene() == nullptr) return;
    this->Scene()->SetElementPos(m_element.Get(), origin->left + m_nOffset, origin->top, 1, 1);
  }
  // Takes the element out of the scene inside one host update.
  void RemoveAllElements() override {
    if (!m_bPlaced) return;
    Gen2DetachElement(*this, m_element.Get());
    m_bPlaced = false;
  }
  int GetElementCount() override { return 1; }
  // The element (also the last element).
  IVisualElement* GetFirstElement() override { return m_element.Get(); }
  IVisualElement* GetLastElement() override { return m_element.Get(); }
  void SetAlpha(int alpha) override { Gen2SetElementAlpha(*this, m_element.Get(), alpha); }
  void ShowElements(BOOL show, BOOL invalidate) override { Gen2ShowElement(*this, m_element.Get(), show, invalidate); }
  void InvalidateElements() override {
    if (m_element) this->InvalidateElement(m_element.Get());
  }
  // Stores the library's 3D drawing mode from a set holding it; the element gets the stored mode.
  void Apply3DMode(IPropertySet* set) override {
    m_n3DMode = Gen2Read3DMode(set, m_n3DMode);
    if (m_element) m_element->Set3DMode(m_n3DMode != 0 ? 1 : 0);
  }

  // ---- State for tests ----
  DWORD_PTR Get3DMode() const { return m_n3DMode; }

 protected:
  // Inside one host update: the element is redrawn where it was, changed, and redrawn where it
  // is now; nothing without an element.
  template <class TChange>
  void ChangeElement(TChange change) {
    if (!m_element) return;
    ElementHostUpdate update(this->ElementHost());
    this->InvalidateElement(m_element.Get());
    change(*m_element.Get());
    this->InvalidateElement(m_element.Get());
  }

  TOrvicPtr<TElement> m_element;
  DWORD_PTR m_n3DMode = 0;
  // The element's offset from the control's left edge.
  int m_nOffset = 0;
  // Whether the element is in the scene.
  bool m_bPlaced = false;
};

}  // namespace Orvic
