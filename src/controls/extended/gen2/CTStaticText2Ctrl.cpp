// CTStaticText2Ctrl: the text element, its alignment, its place in the scene and the static
// text's own operations.
#include "controls/extended/gen2/CTStaticText2Ctrl.h"

#include "orvic/IPropertySet.h"
#include "orvic/IUINodeTree.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// IStaticText
// ---------------------------------------------------------------------------------------

void CTStaticText2Ctrl::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  Guarded([&] {
    ChangeElement([&](ISimpleTextComponent& element) {
      element.SetText(text);
      Realign();
    });
  });
}

const wchar_t* CTStaticText2Ctrl::GetText() { return m_element ? m_element->GetText() : nullptr; }

void CTStaticText2Ctrl::SetTextColor(COLORREF color) {
  Guarded([&] { ChangeElement([&](ISimpleTextComponent& element) { element.SetTextColor(color); }); });
}

COLORREF CTStaticText2Ctrl::GetTextColor() { return 0; }

// ---------------------------------------------------------------------------------------
// Properties and alignment
// ---------------------------------------------------------------------------------------

void CTStaticText2Ctrl::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  Guarded([&] {
    ControlCoreBase2::SetProperty(set);
    Apply3DMode(set);
    ChangeElement([&](ISimpleTextComponent& element) {
      element.LoadFromPropertySet(set);
      // Only a byte is an alignment; any other form of the key is not read.
      if (set->HasByte(kPropAlignMode) != 0) m_nAlign = set->GetByte(kPropAlignMode, 0);
      Realign();
    });
  });
}

int CTStaticText2Ctrl::ComputeOffset() {
  if (!m_element) return 0;
  RECT rect{};
  GetRect(&rect, 0);
  const int width = rect.right - rect.left;
  const int text = m_element->GetWidth();
  // A text as wide as the control or wider starts at its left edge.
  if (text >= width) return 0;
  if (m_nAlign == kStaticText2AlignCenter) return (width - text) / 2;
  if (m_nAlign == kStaticText2AlignRight) return width - text;
  return 0;
}

void CTStaticText2Ctrl::Realign() {
  m_nOffset = ComputeOffset();
  if (m_bPlaced) MoveElement(m_element.Get(), m_nOffset, 0);
}

void CTStaticText2Ctrl::OnCreated() {
  ControlCoreBase2::OnCreated();
  if (IUINodeTree* tree = NodeTree(); tree != nullptr && GetControlID() != 0)
    tree->SetNodeHitTransparent(GetControlID(), 1);
}

// ---------------------------------------------------------------------------------------
// The element in the scene
// ---------------------------------------------------------------------------------------

void CTStaticText2Ctrl::SetBackgroundRect(const RECT*) {
  if (!m_element || m_bPlaced || Scene() == nullptr || GetControlID() == 0) return;
  m_nOffset = ComputeOffset();
  InsertElement(nullptr, m_element.Get(), m_nOffset, 0);
  m_bPlaced = true;
}

RECT* CTStaticText2Ctrl::UpdateClipRect() {
  RECT* clip = ControlCoreBase2::UpdateClipRect();
  if (m_element) {
    RECT client{};
    GetClientRect(&client);
    m_element->SetWidth(client.right);
    Realign();
  }
  return clip;
}

}  // namespace Orvic
