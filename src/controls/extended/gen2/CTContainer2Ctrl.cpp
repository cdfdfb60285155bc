// CTContainer2Ctrl: the background element's size and place in the scene and the container's
// own operations.
#include "controls/extended/gen2/CTContainer2Ctrl.h"

#include "orvic/IPropertySet.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// IContainer
// ---------------------------------------------------------------------------------------

void CTContainer2Ctrl::SetImageBits(int, int, const void*, int) {}

IElementImage* CTContainer2Ctrl::GetBackgroundImage() {
  return Guarded([&]() -> IElementImage* { return m_element ? m_element->GetImage() : nullptr; });
}

int CTContainer2Ctrl::AdjustBackgroundImage(int a, int b, float x) {
  return Guarded([&]() -> int {
    IElementImageHolder* inner = m_element ? m_element->GetInnerImage() : nullptr;
    return inner != nullptr ? inner->AdjustImage(1, a, b, x) : 0;
  });
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTContainer2Ctrl::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  Guarded([&] {
    ControlCoreBase2::SetProperty(set);
    Apply3DMode(set);
    ChangeElement([&](IStateImageComponent& background) { background.LoadFromPropertySet(set); });
  });
}

// ---------------------------------------------------------------------------------------
// The background in the scene
// ---------------------------------------------------------------------------------------

void CTContainer2Ctrl::SetBackgroundRect(const RECT*) {
  if (!m_element || m_bPlaced || Scene() == nullptr || GetControlID() == 0) return;
  RECT client{};
  GetClientRect(&client);
  m_element->SetSize(client.right, client.bottom);
  InsertElement(nullptr, m_element.Get(), 0, 0);
  m_bPlaced = true;
}

RECT* CTContainer2Ctrl::UpdateClipRect() {
  RECT* clip = ControlCoreBase2::UpdateClipRect();
  if (m_bPlaced) {
    // The background still lies where the control was: that place is redrawn too, or a
    // control that moved or shrank leaves its old pixels behind.
    ChangeElement([&](IStateImageComponent& background) {
      RECT client{};
      GetClientRect(&client);
      background.SetSize(client.right, client.bottom);
      MoveElement(m_element.Get(), 0, 0);
    });
  }
  return clip;
}

}  // namespace Orvic
