// CTContainer2Ctrl: the background element, its place in the scene and the container's own
// operations.
#include "controls/extended/gen2/CTContainer2Ctrl.h"

#include "controls/extended/gen2/Gen2ElementSteps.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

CTContainer2Ctrl::~CTContainer2Ctrl() {
  // A container destroyed without the manager's removal still leaves nothing in the scene.
  if (m_bPlaced) RemoveAllElements();
}

// ---------------------------------------------------------------------------------------
// IContainer
// ---------------------------------------------------------------------------------------

void CTContainer2Ctrl::SetImageBits(int, int, const void*, int) {}

IElementImage* CTContainer2Ctrl::GetBackgroundImage() {
  return Guarded([&]() -> IElementImage* { return m_background ? m_background->GetImage() : nullptr; });
}

int CTContainer2Ctrl::AdjustBackgroundImage(int a, int b, float x) {
  return Guarded([&]() -> int {
    IElementImageHolder* inner = m_background ? m_background->GetInnerImage() : nullptr;
    return inner != nullptr ? inner->AdjustImage(1, a, b, x) : 0;
  });
}

// ---------------------------------------------------------------------------------------
// Properties and drawing
// ---------------------------------------------------------------------------------------

void CTContainer2Ctrl::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  Guarded([&] {
    ControlCoreBase2::SetProperty(set);
    Apply3DMode(set);
    if (!m_background) return;
    ElementHostUpdate update(ElementHost());
    InvalidateElement(m_background.Get());
    m_background->LoadFromPropertySet(set);
    InvalidateElement(m_background.Get());
  });
}

void CTContainer2Ctrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  Guarded([&] {
    if (m_background) m_background->DrawDirty(target, x, y);
  });
}

void CTContainer2Ctrl::Apply3DMode(IPropertySet* set) {
  m_n3DMode = Gen2Read3DMode(set, m_n3DMode);
  if (m_background) m_background->Set3DMode(m_n3DMode != 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------------------
// The background in the scene
// ---------------------------------------------------------------------------------------

BOOL CTContainer2Ctrl::IsTransparentAt(int x, int y, int) {
  if (!m_background || m_background->IsShown() == 0) return 1;
  if (x < 0 || y < 0 || x >= m_background->GetWidth() || y >= m_background->GetHeight()) return 1;
  return m_background->IsTransparentAt(x, y);
}

void CTContainer2Ctrl::SetBackgroundRect(const RECT*) {
  if (!m_background || m_bPlaced || Scene() == nullptr || GetControlID() == 0) return;
  RECT client{};
  GetClientRect(&client);
  m_background->SetSize(client.right, client.bottom);
  InsertElement(nullptr, m_background.Get(), 0, 0);
  m_bPlaced = true;
}

void CTContainer2Ctrl::PlaceElements(const RECT* origin) {
  if (origin == nullptr || !m_bPlaced || Scene() == nullptr) return;
  Scene()->SetElementPos(m_background.Get(), origin->left, origin->top, 1, 1);
}

void CTContainer2Ctrl::RemoveAllElements() {
  if (!m_bPlaced) return;
  Gen2DetachElement(*this, m_background.Get());
  m_bPlaced = false;
}

int CTContainer2Ctrl::GetElementCount() { return 1; }
IVisualElement* CTContainer2Ctrl::GetFirstElement() { return m_background.Get(); }
IVisualElement* CTContainer2Ctrl::GetLastElement() { return m_background.Get(); }

RECT* CTContainer2Ctrl::UpdateClipRect() {
  RECT* clip = ControlCoreBase2::UpdateClipRect();
  if (m_bPlaced) {
    RECT client{};
    GetClientRect(&client);
    m_background->SetSize(client.right, client.bottom);
    MoveElement(m_background.Get(), 0, 0);
  }
  return clip;
}

void CTContainer2Ctrl::SetAlpha(int alpha) { Gen2SetElementAlpha(*this, m_background.Get(), alpha); }

void CTContainer2Ctrl::ShowElements(BOOL show, BOOL invalidate) {
  Gen2ShowElement(*this, m_background.Get(), show, invalidate);
}

void CTContainer2Ctrl::InvalidateElements() {
  if (m_background) InvalidateElement(m_background.Get());
}

}  // namespace Orvic
