// CTStaticText2Ctrl: the text element, its alignment, its place in the scene and the static
// text's own operations.
#include "controls/extended/gen2/CTStaticText2Ctrl.h"

#include "controls/extended/gen2/Gen2ElementSteps.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUINodeTree.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

CTStaticText2Ctrl::~CTStaticText2Ctrl() {
  // A static text destroyed without the manager's removal still leaves nothing in the scene.
  if (m_bPlaced) RemoveAllElements();
}

// ---------------------------------------------------------------------------------------
// IStaticText
// ---------------------------------------------------------------------------------------

void CTStaticText2Ctrl::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  Guarded([&] {
    if (!m_text) return;
    ElementHostUpdate update(ElementHost());
    InvalidateElement(m_text.Get());
    m_text->SetText(text);
    Realign();
    InvalidateElement(m_text.Get());
  });
}

const wchar_t* CTStaticText2Ctrl::GetText() { return m_text ? m_text->GetText() : nullptr; }

void CTStaticText2Ctrl::SetTextColor(COLORREF color) {
  Guarded([&] {
    if (!m_text) return;
    ElementHostUpdate update(ElementHost());
    InvalidateElement(m_text.Get());
    m_text->SetTextColor(color);
    InvalidateElement(m_text.Get());
  });
}

COLORREF CTStaticText2Ctrl::GetTextColor() { return 0; }

// ---------------------------------------------------------------------------------------
// Properties, alignment and drawing
// ---------------------------------------------------------------------------------------

void CTStaticText2Ctrl::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  Guarded([&] {
    ControlCoreBase2::SetProperty(set);
    Apply3DMode(set);
    if (!m_text) return;
    ElementHostUpdate update(ElementHost());
    InvalidateElement(m_text.Get());
    m_text->LoadFromPropertySet(set);
    // Only a byte is an alignment; any other form of the key is not read.
    if (set->HasByte(kPropAlignMode) != 0) m_nAlign = set->GetByte(kPropAlignMode, 0);
    Realign();
    InvalidateElement(m_text.Get());
  });
}

int CTStaticText2Ctrl::ComputeOffset() {
  if (!m_text) return 0;
  RECT rect{};
  GetRect(&rect, 0);
  const int width = rect.right - rect.left;
  const int text = m_text->GetWidth();
  // A text as wide as the control or wider starts at its left edge.
  if (text >= width) return 0;
  if (m_nAlign == kStaticText2AlignCenter) return (width - text) / 2;
  if (m_nAlign == kStaticText2AlignRight) return width - text;
  return 0;
}

void CTStaticText2Ctrl::Realign() {
  m_nOffset = ComputeOffset();
  if (m_bPlaced) MoveElement(m_text.Get(), m_nOffset, 0);
}

void CTStaticText2Ctrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  Guarded([&] {
    if (m_text) m_text->DrawDirty(target, x + m_nOffset, y);
  });
}

void CTStaticText2Ctrl::Apply3DMode(IPropertySet* set) {
  m_n3DMode = Gen2Read3DMode(set, m_n3DMode);
  if (m_text) m_text->Set3DMode(m_n3DMode != 0 ? 1 : 0);
}

void CTStaticText2Ctrl::OnCreated() {
  ControlCoreBase2::OnCreated();
  if (IUINodeTree* tree = NodeTree(); tree != nullptr && GetControlID() != 0)
    tree->SetNodeHitTransparent(GetControlID(), 1);
}

// ---------------------------------------------------------------------------------------
// The element in the scene
// ---------------------------------------------------------------------------------------

BOOL CTStaticText2Ctrl::IsTransparentAt(int x, int y, int) {
  if (!m_text || m_text->IsShown() == 0) return 1;
  const int ex = x - m_nOffset;
  if (ex < 0 || y < 0 || ex >= m_text->GetWidth() || y >= m_text->GetHeight()) return 1;
  // The element answers in its own coordinates.
  return m_text->IsTransparentAt(ex, y);
}

void CTStaticText2Ctrl::SetBackgroundRect(const RECT*) {
  if (!m_text || m_bPlaced || Scene() == nullptr || GetControlID() == 0) return;
  m_nOffset = ComputeOffset();
  InsertElement(nullptr, m_text.Get(), m_nOffset, 0);
  m_bPlaced = true;
}

void CTStaticText2Ctrl::PlaceElements(const RECT* origin) {
  if (origin == nullptr || !m_bPlaced || Scene() == nullptr) return;
  Scene()->SetElementPos(m_text.Get(), origin->left + m_nOffset, origin->top, 1, 1);
}

void CTStaticText2Ctrl::RemoveAllElements() {
  if (!m_bPlaced) return;
  Gen2DetachElement(*this, m_text.Get());
  m_bPlaced = false;
}

int CTStaticText2Ctrl::GetElementCount() { return 1; }
IVisualElement* CTStaticText2Ctrl::GetFirstElement() { return m_text.Get(); }
IVisualElement* CTStaticText2Ctrl::GetLastElement() { return m_text.Get(); }

RECT* CTStaticText2Ctrl::UpdateClipRect() {
  RECT* clip = ControlCoreBase2::UpdateClipRect();
  if (m_text) {
    RECT client{};
    GetClientRect(&client);
    m_text->SetWidth(client.right);
    Realign();
  }
  return clip;
}

void CTStaticText2Ctrl::SetAlpha(int alpha) { Gen2SetElementAlpha(*this, m_text.Get(), alpha); }

void CTStaticText2Ctrl::ShowElements(BOOL show, BOOL invalidate) {
  Gen2ShowElement(*this, m_text.Get(), show, invalidate);
}

void CTStaticText2Ctrl::InvalidateElements() {
  if (m_text) InvalidateElement(m_text.Get());
}

}  // namespace Orvic
