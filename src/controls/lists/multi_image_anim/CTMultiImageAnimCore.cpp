/*
 * Drives the single animation element of control 845 and keeps its picture, its place and the
 * control's size in step. LoadProperties feeds the element and calls Layout, which positions it or
 * sizes the control to it; Draw works out the same kind of offset again for its canvas. The
 * Depositor's name is turned into an id at load or at WM_CREATE, where the hook is registered;
 * OnDepositorEvent then turns its messages into element states through ShowState. Uninit takes
 * back the listener and the hook before the teardown.
 */
#include "controls/lists/multi_image_anim/CTMultiImageAnimCore.h"

#include "controls/BoundedPropertyText.h"
#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {

// The listener handed over is a member of this object. It is declared before m_element, so it is
// built earlier and still exists while m_element is released.
CTMultiImageAnimCore::CTMultiImageAnimCore() {
  if (m_element) m_element->SetPlayListener(&m_callback);
}

// Clears the listener again for a core that goes without Uninit, since m_callback dies with this
// object.
CTMultiImageAnimCore::~CTMultiImageAnimCore() {
  if (m_element) m_element->ClearPlayListener();
}

// ---------------------------------------------------------------------------------------
// The element's operations
// ---------------------------------------------------------------------------------------

int CTMultiImageAnimCore::PlayAnimation(int loop) {
  // WithElement answers 0 without an element, so the 1 only tells that there was one to call.
  return WithElement([loop](IStateAnimationComponent& element) {
    element.Play(loop);
    return 1;
  });
}

int CTMultiImageAnimCore::StopAnimation() {
  return WithElement([](IStateAnimationComponent& element) {
    element.Stop();
    return 1;
  });
}

int CTMultiImageAnimCore::SetCurrentFrame(int frame) {
  // Here the element's own answer is passed on, so 0 can come from the element as well as from its
  // absence.
  return WithElement([frame](IStateAnimationComponent& element) { return element.ShowFrame(frame); });
}

int CTMultiImageAnimCore::ReloadStateImages() {
  return WithElement([](IStateAnimationComponent& element) {
    // Dropping the images first sets this apart from ReloadStateImagesByName, which reloads over
    // what the element holds.
    element.UnloadImages();
    return element.ReloadImages();
  });
}

int CTMultiImageAnimCore::ReloadStateImagesByName() {
  return WithElement([](IStateAnimationComponent& element) { return element.ReloadImages(); });
}

int CTMultiImageAnimCore::HaltAnimation() {
  return WithElement([](IStateAnimationComponent& element) {
    element.DisablePlay();
    return 1;
  });
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTMultiImageAnimCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // The id is looked up only when a name was read, so a set without one keeps the earlier
  // Depositor. Before the control has an id the lookup gives 0, and HandleMessage tries again at
  // WM_CREATE.
  if (ReadTextShorterThan(set, kPropMultiImageDepositor, kMultiImageDepositorChars + 1, &m_depositorName))
    m_nDepositorId = FindDepositor();
  if (set->HasInt(kPropAutoSize) != 0) m_nAutoSize = set->GetInt(kPropAutoSize, 0);
  if (set->HasByte(kAlignModePropertyId) != 0) m_nAlignMode = set->GetByte(kAlignModePropertyId, 0);
  // The draw mode is written into the caller's set before the element loads from it, or the
  // element would miss it. AlignMode 3 with AutoSize 0 gives mode 2; AlignMode 3 with AutoSize 1
  // gives mode 1, because the control then follows the element.
  const bool stretched = m_nAlignMode == kMultiImageAlignStretch && m_nAutoSize == 0;
  set->SetInt(kPropImageDrawMode, stretched ? kMultiImageDrawStretch : kMultiImageDrawNatural);
  if (!m_element) return;
  m_element->LoadFromPropertySet(set);
  Layout();
  InvalidateElements();
}

// ---------------------------------------------------------------------------------------
// Placement and drawing
// ---------------------------------------------------------------------------------------

void CTMultiImageAnimCore::Layout() {
  if (!m_element) return;
  RECT r{};
  GetRect(&r, FALSE);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  IStateAnimationComponent* element = m_element.Get();
  // Only a stretched element without AutoSize takes the control's size; otherwise it is set to the
  // size it reports itself.
  if (m_nAlignMode != kMultiImageAlignStretch || m_nAutoSize == 1)
    element->SetSize(element->GetWidth(), element->GetHeight());
  else
    element->SetSize(width, height);
  const int elementWidth = element->GetWidth();
  const int elementHeight = element->GetHeight();
  int x = 0;
  int y = 0;
  // With AutoSize 1 the element stays at 0,0, as the control shrinks or grows around it. Otherwise
  // a 60 x 20 element in a 100 x 40 control gets y = 10, and x = 0 at the left, 40 at the right
  // and 20 in the centre.
  if (m_nAutoSize != 1) {
    y = (height - elementHeight) / 2;
    switch (m_nAlignMode) {
      case kMultiImageAlignLeft:
        break;
      case kMultiImageAlignRight:
        x = width - elementWidth;
        break;
      case kMultiImageAlignStretch:
        y = 0;
        break;
      default:
        x = (width - elementWidth) / 2;
        break;
    }
  }
  MoveElement(element, x, y, TRUE, TRUE);
  // The top left corner stays and the far edges move: a control at 10,20 to 110,60 with a 60 x 20
  // element becomes 10,20 to 70,40. This needs an id and an owner to carry the new rectangle.
  if (m_nAutoSize == 1 && GetControlID() != 0 && Owner() != nullptr) {
    const RECT sized{r.left, r.top, r.left + elementWidth, r.top + elementHeight};
    Owner()->SetRect(&sized);
  }
}

// Follows Layout's alignment rules without moving anything. A stretched element needs no case of
// its own: once it has the control's size, both differences are 0.
CTMultiImageAnimCore::Placement CTMultiImageAnimCore::DrawOffsets(const RECT& r, int width, int height) const {
  if (m_nAutoSize == 1) return {};
  const int controlWidth = r.right - r.left;
  Placement at;
  at.y = (r.bottom - r.top - height) / 2;
  switch (m_nAlignMode) {
    case kMultiImageAlignLeft:
      break;
    case kMultiImageAlignRight:
      at.x = controlWidth - width;
      break;
    default:  // centre, and the stretched element too
      at.x = (controlWidth - width) / 2;
      break;
  }
  return at;
}

void CTMultiImageAnimCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !m_element) return;
  RECT r{};
  GetRect(&r, FALSE);
  const Placement at = DrawOffsets(r, m_element->GetWidth(), m_element->GetHeight());
  m_element->DrawDirty(target, x + at.x, y + at.y);
}

void CTMultiImageAnimCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || !m_element) return;
  // The element is inserted and put in its normal state only when the core does not hold it yet,
  // so a later call keeps the state being shown.
  if (!CoreHoldsElement(this, m_element.Get())) {
    InsertElement(m_element.Get(), rect, &ClipRect(), 0, 0, 0);
    m_element->SelectState(kMultiImageStateNormal);
  }
  Layout();
  InvalidateElements();
}

void CTMultiImageAnimCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  Layout();
}

void CTMultiImageAnimCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_element) m_element->Set3DMode(Mode3D());
}

// ---------------------------------------------------------------------------------------
// Events, the Depositor and release
// ---------------------------------------------------------------------------------------

void CTMultiImageAnimCore::OnElementEvent(IPropertySet* set) {
  if (set == nullptr || set->HasInt(kSetKeyEventKey) == 0) return;
  // The event key comes from the element's set, so one handler index serves whatever key the
  // element reports.
  FireEventOI(static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)), set, kHandlerMultiImageAnimate);
}

int CTMultiImageAnimCore::FindDepositor() {
  if (m_depositorName.empty() || GetControlID() == 0 || ControlManager() == nullptr || NodeTree() == nullptr) return 0;
  const int parent = NodeTree()->GetParentNode(GetControlID());
  const int found = ControlManager()->FindControlByName(m_depositorName.c_str(), parent);
  // Never itself: a control cannot mirror its own state.
  return found != GetControlID() && found > 0 ? found : 0;
}

BOOL CTMultiImageAnimCore::HandleMessage(const Orvic::ControlMessage& message) {
  if (message.message != plat::WM_CREATE || ControlManager() == nullptr || UILib() == nullptr) return 0;
  if (m_nDepositorId == 0) m_nDepositorId = FindDepositor();
  // m_nHookedId is set only when the registration succeeds. It keeps a second WM_CREATE from
  // hooking twice and tells Uninit which control to unhook.
  if (m_nDepositorId != 0 && m_nHookedId == 0 && HookControl(m_nDepositorId, &m_hook) != 0)
    m_nHookedId = m_nDepositorId;
  return 0;
}

void CTMultiImageAnimCore::OnDepositorEvent(int controlId, IPropertySet* set) {
  if (m_nDepositorId == 0) m_nDepositorId = FindDepositor();
  if (set == nullptr || m_nDepositorId == 0 || controlId != m_nDepositorId) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyMessage) return;
  const auto message = static_cast<UINT>(set->GetInt(kSetKeyMessage, 0));
  if (message == plat::WM_ENABLE) {
    const auto enabled = static_cast<int>(set->GetDWord(kSetKeyWParam, 0) & 0xFFFFFFFFu);
    m_nDepositorEnabled = enabled;
    ShowState(enabled == 0 ? kMultiImageStateDisabled : kMultiImageStateNormal);
    return;
  }
  // While the Depositor is disabled its mouse messages are ignored, so the disabled picture stays
  // until a WM_ENABLE with a nonzero wParam.
  if (m_nDepositorEnabled == 0) return;
  switch (message) {
    case plat::WM_LBUTTONDOWN:
      ShowState(kMultiImageStatePressed);
      break;
    case plat::WM_LBUTTONUP: {
      // A release can happen away from the Depositor, so the cursor decides between hover and
      // normal. Both rectangle and point are in screen coordinates, and PtInRect leaves out the
      // right and bottom edges: with a right edge of 100, x = 100 is outside.
      IControl* depositor = ControlManager() != nullptr ? ControlManager()->GetControl(m_nDepositorId) : nullptr;
      RECT screen{};
      if (depositor != nullptr) depositor->GetRect(&screen, TRUE);
      POINT point{};
      if (UILib() != nullptr) UILib()->GetCursorScreenPos(&point);
      const bool over = depositor != nullptr && plat::PtInRect(&screen, point) != 0 && depositor->IsVisible() != 0;
      ShowState(over ? kMultiImageStateHover : kMultiImageStateNormal);
      break;
    }
    case plat::WM_MOUSEHOVER:
      ShowState(kMultiImageStateHover);
      break;
    case plat::WM_MOUSELEAVE:
      ShowState(kMultiImageStateNormal);
      break;
    default:
      break;
  }
}

void CTMultiImageAnimCore::ShowState(int state) {
  if (!m_element) return;
  // The state changes before Layout, which reads the element's size and so works with that of the
  // new state.
  m_element->SelectState(state);
  Layout();
  InvalidateElements();
}

void CTMultiImageAnimCore::Uninit() {
  if (m_element) m_element->ClearPlayListener();
  // The Depositor may outlive this control: its hook list must not keep a pointer to it.
  if (m_nHookedId != 0 && UILib() != nullptr) UILib()->RemoveHook(m_nHookedId, &m_hook);
  // Cleared so that another call does not remove the hook again.
  m_nHookedId = 0;
  Destroy();
}

}  // namespace Orvic
