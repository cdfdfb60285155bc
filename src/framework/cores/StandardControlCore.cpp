#include "framework/cores/StandardControlCore.h"

#include "framework/cores/RelativePlacement.h"
#include "framework/cores/ElementHostUpdate.h"

#include <cwchar>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/behaviours/FadeAnimator.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IScene.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/FactoryClient.h"

StandardControlCore::StandardControlCore() = default;

StandardControlCore::~StandardControlCore() {
  delete m_pFadeAnimator;
  m_pFadeAnimator = nullptr;
  if (m_pBackground != nullptr) m_pBackground->Release(0);
  if (m_pGrayElement != nullptr) m_pGrayElement->Release(0);
  delete m_pCursorRef;
  m_pCursorRef = nullptr;
}

// ---------------------------------------------------------------------------------------
// Services created on demand
// ---------------------------------------------------------------------------------------

IImageElementComponent* StandardControlCore::CreateImageElement() {
  TOrvicPtr<IImageElementComponent> element;
  return element.Detach();
}

ICursorFactory* StandardControlCore::GetCursorFactory() {
  // The factory is a shared instance: the reference lives until the core goes and is released
  // through the factory.
  if (m_pCursorRef == nullptr) m_pCursorRef = new TOrvicPtr<ICursorFactory>();
  return m_pCursorRef->Get();
}

IImageElementComponent* StandardControlCore::EnsureBackground() {
  if (m_pBackground == nullptr && !m_bImageElementFailed) {
    m_pBackground = CreateImageElement();
    // One failed creation is enough: without the component every later try fails too.
    m_bImageElementFailed = m_pBackground == nullptr;
  }
  return m_pBackground;
}

IImageElementComponent* StandardControlCore::EnsureGrayMap() {
  if (m_pGrayElement == nullptr) m_pGrayElement = CreateImageElement();
  return m_pGrayElement;
}

void StandardControlCore::OnFadeEnded(bool shown) {
  if (shown)
    RaiseEvent(Orvic::kEventKeyLayerFadeInEnd, Orvic::kHandlerOnLayerFadeInEnd);
  else
    RaiseEvent(Orvic::kEventKeyLayerFadeOutEnd, Orvic::kHandlerOnLayerFadeOutEnd);
}

FadeAnimator* StandardControlCore::EnsureFadeAnimator() {
  if (m_pFadeAnimator == nullptr) m_pFadeAnimator = new FadeAnimator(this);
  return m_pFadeAnimator;
}

ITooltipControl* StandardControlCore::AsTooltip(IControl* control) {
  return control != nullptr ? dynamic_cast<ITooltipControl*>(control) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Creation and the z-order bands
// ---------------------------------------------------------------------------------------

BOOL StandardControlCore::Create(const wchar_t* name, IControl* parent) {
  if (m_pControlManager == nullptr || m_pNodeTree == nullptr) return 0;
  const int parentId = parent != nullptr ? parent->GetControlID() : 0;
  const int id = m_pControlManager->AddControl(name, parentId, m_pOwner, this);
  if (id == 0) return 0;
  InsertNode(parentId, id);
  m_nControlId = id;
  CompleteCreation();
  int customId = 0;
  int anchorCount = 0;
  if (m_pControlManager->GetCustomID(m_nControlId, &customId) != 0 && m_pAnchorLayout != nullptr &&
      m_pAnchorLayout->GetAnchors(customId, nullptr, &anchorCount) != 0 && anchorCount > 0) {
    UpdateWidgetPos(0);
  } else {
    RECT empty{};
    OnRectChanged(&empty, &m_rcInitial);
  }
  UpdateClipRect();
  return 1;
}

void StandardControlCore::InsertNode(int parentId, int id) {
  if (parentId == 0) {
    m_pNodeTree->SetRootNode(id, m_rcInitial);
    return;
  }
  auto isPeak = [&](IControlCore* core) { return core != nullptr && core->IsCursorPeakLayer() != 0; };
  auto isTop = [&](IControlCore* core) { return core != nullptr && core->IsAlwaysOnTop() != 0; };
  auto isBottom = [&](IControlCore* core) { return core != nullptr && core->IsAlwaysOnBottom() != 0; };

  if (m_bCursorPeakLayer != 0) {
    m_pNodeTree->AddTopUINode(parentId, id, m_rcInitial);
    return;
  }
  if (m_bAlwaysOnTop != 0) {
    for (int child = m_pNodeTree->GetFirstChildNode(parentId); child != -1;
         child = m_pNodeTree->GetNextSiblingNode(child)) {
      IControlCore* core = GetCoreOf(child);
      if (core != nullptr && !isPeak(core)) {
        m_pNodeTree->InsertUINode(parentId, child, id, m_rcInitial);
        return;
      }
    }
    m_pNodeTree->AddBottomUINode(parentId, id, m_rcInitial);
    return;
  }
  if (m_bAlwaysOnBottom != 0) {
    const int bottom = m_pNodeTree->GetLastChildNode(parentId);
    if (bottom != -1 && isBottom(GetCoreOf(bottom))) {
      int child = bottom;
      while (child != -1) {
        IControlCore* core = GetCoreOf(child);
        if (core != nullptr && !isBottom(core)) break;
        child = m_pNodeTree->GetPrevSiblingNode(child);
      }
      if (child != -1) {
        // Directly below the first child above the band: the top of the band.
        const int bandTop = m_pNodeTree->GetNextSiblingNode(child);
        if (bandTop != -1) {
          m_pNodeTree->InsertUINode(parentId, bandTop, id, m_rcInitial);
          return;
        }
      }
    }
    m_pNodeTree->AddBottomUINode(parentId, id, m_rcInitial);
    return;
  }
  const int first = m_pNodeTree->GetFirstChildNode(parentId);
  if (first == -1) {
    m_pNodeTree->AddTopUINode(parentId, id, m_rcInitial);
    return;
  }
  for (int child = first; child != -1; child = m_pNodeTree->GetNextSiblingNode(child)) {
    IControlCore* core = GetCoreOf(child);
    if (core != nullptr && !isTop(core) && !isPeak(core)) {
      m_pNodeTree->InsertUINode(parentId, child, id, m_rcInitial);
      return;
    }
  }
  m_pNodeTree->AddBottomUINode(parentId, id, m_rcInitial);
}

void StandardControlCore::BringToTop() {
  if (m_nControlId == 0 || m_pNodeTree == nullptr || m_bCursorPeakLayer != 0) return;
  const int parentId = GetParentId();
  if (parentId == 0) return;
  if (m_bAlwaysOnBottom != 0) {
    const int bottom = m_pNodeTree->GetLastChildNode(parentId);
    IControlCore* bottomCore = GetCoreOf(bottom);
    if (bottomCore == nullptr || bottomCore->IsAlwaysOnBottom() == 0) return;
    int child = bottom;
    int below = -1;
    while (child != -1) {
      IControlCore* core = GetCoreOf(child);
      if (core != nullptr && core->IsAlwaysOnBottom() == 0) break;
      below = child;
      child = m_pNodeTree->GetPrevSiblingNode(child);
    }
    // Every sibling lies in the band: nothing moves.
    if (child == -1 || below == -1 || below == m_nControlId) return;
    SetZOrder(below);
    return;
  }
  int sibling = m_pNodeTree->GetFirstChildNode(parentId);
  if (sibling != -1) {
    IControlCore* core = GetCoreOf(sibling);
    if (core != nullptr && core->IsCursorPeakLayer() != 0) sibling = m_pNodeTree->GetNextSiblingNode(sibling);
  }
  if (m_bAlwaysOnTop == 0) {
    while (sibling != -1) {
      IControlCore* core = GetCoreOf(sibling);
      if (core != nullptr && core->IsAlwaysOnTop() == 0) break;
      sibling = m_pNodeTree->GetNextSiblingNode(sibling);
    }
  }
  if (sibling == -1 || sibling == m_nControlId) return;
  if (m_pScene != nullptr) {
    IVisualElement* lowest = FindLowestSubtreeLayer();
    IVisualElement* below = FindHighestLayerBelow();
    if (lowest != nullptr && below != nullptr) {
      const int group = m_pScene->GetLayerGroup(lowest);
      if (group != 0 && group == m_pScene->GetLayerGroup(below)) return;
    }
  }
  SetZOrder(sibling);
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

void StandardControlCore::SetRect(const RECT* rect, int mode) {
  if (m_nControlId == 0 || m_pNodeTree == nullptr || rect == nullptr) return;
  RECT result = *rect;
  const int parentId = GetParentId();
  if (mode == 1) {
    RECT parentScreen{};
    if (parentId != 0 && m_pControlManager != nullptr &&
        m_pControlManager->GetControlScreenRect(parentId, &parentScreen) != nullptr)
      plat::OffsetRect(&result, -parentScreen.left, -parentScreen.top);
  } else if (mode == 2) {
    const int root = m_pNodeTree->GetRootNode();
    if (parentId != 0 && parentId != root) m_pNodeTree->MapRect(root, parentId, &result);
  }
  RECT old{};
  m_pNodeTree->GetNodeRect(m_nControlId, 0, &old);
  m_pNodeTree->SetNodeRect(m_nControlId, &result, 0);
  OnRectChanged(&old, &result);
  UpdateClipRect();
  if (m_pControlManager != nullptr && m_pScene != nullptr) {
    RECT origin{};
    m_pControlManager->MapRectToWindow(&origin, m_nControlId, &result);
    PlaceElements(&origin);
  }
}

void StandardControlCore::Move3(const RECT* reference, UINT flags, int dx, int dy) {
  if (flags == 0 || reference == nullptr || m_nControlId == 0 || m_pNodeTree == nullptr) return;
  RECT rc{};
  m_pNodeTree->GetNodeRect(m_nControlId, 0, &rc);
  Orvic::PlaceAgainst(rc, *reference, flags, dx, dy);
  if (m_pOwner != nullptr) m_pOwner->SetRect(&rc);
}

void StandardControlCore::Move2(IControl* reference, UINT flags, int dx, int dy) {
  if (flags == 0 || reference == nullptr || m_nControlId == 0) return;
  RECT refScreen{};
  reference->GetRect(&refScreen, 1);
  RECT own{};
  RECT ownScreen{};
  GetRect(&own, 0);
  GetRect(&ownScreen, 1);
  plat::OffsetRect(&refScreen, own.left - ownScreen.left, own.top - ownScreen.top);
  Move3(&refScreen, flags, dx, dy);
}

// ---------------------------------------------------------------------------------------
// Show and fade
// ---------------------------------------------------------------------------------------

void StandardControlCore::Show(BOOL show) {
  if (m_nControlId == 0 || m_pNodeTree == nullptr) return;
  show = show != 0 ? 1 : 0;
  const int id = m_nControlId;
  const BOOL ownBefore = m_pNodeTree->GetNodeOwnVisible(id) != 0 ? 1 : 0;
  const BOOL effBefore = m_pNodeTree->IsNodeVisible(id) != 0 ? 1 : 0;
  m_pNodeTree->SetNodeVisible(id, show);
  const BOOL effAfter = m_pNodeTree->IsNodeVisible(id) != 0 ? 1 : 0;
  if (effBefore != effAfter) {
    CPropertySetHolder set;
    if (set && effAfter != 0) {
      set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyBeforeShow));
      FireEventOI(Orvic::kEventKeyBeforeShow, set.Get(), Orvic::kHandlerOnBeforeShow);
    }
    {
      Orvic::ElementHostUpdate update(m_pElementHost);
      OnVisibleChanged(effAfter);
      SyncWindowVisibility(effAfter != 0 ? m_nFadeInTime : m_nFadeOutTime);
      if (effAfter != 0)
        RefreshHoverState();
      else
        ReleaseInputState();
      InvalidateElements();
    }
    if (set) {
      set->Clear();
      const std::uint32_t key = effAfter != 0 ? Orvic::kEventKeyShow : Orvic::kEventKeyHide;
      set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(key));
      FireEventOI(key, set.Get(), effAfter != 0 ? Orvic::kHandlerOnShow : Orvic::kHandlerOnHide);
    }
  }
  if (ownBefore != show) {
    if (m_pAnchorLayout != nullptr) m_pAnchorLayout->OnVisibilityChanged(id);
    if (m_pPercentLayout != nullptr) m_pPercentLayout->OnVisibilityChanged(id);
  }
  if (show == 0 && m_pControlManager != nullptr) m_pControlManager->ForgetHiddenControl(id);
}

void StandardControlCore::FadeShow(BOOL show, int duration) {
  if (m_pElementHost == nullptr) return;
  Orvic::ElementHostUpdate update(m_pElementHost);
  if (show == 0 && duration == 0) {
    if (m_pFadeAnimator != nullptr) m_pFadeAnimator->Stop();
    ShowElements(0, 1);
    return;
  }
  if (duration != 0 && m_bFadeEnabled != 0) {
    FadeAnimator* animator = EnsureFadeAnimator();
    if (animator->Init(m_pUILib, m_pControlManager, m_nControlId) != 0) {
      animator->Start(show != 0, duration);
      if (show != 0) ShowElements(1, 0);
      return;
    }
  }
  if (m_pFadeAnimator != nullptr) m_pFadeAnimator->Stop();
  ShowElements(show, 1);
}

void StandardControlCore::SetAlpha(int alpha) {
  {
    Orvic::ElementHostUpdate update(m_pElementHost);
    for (ElementList* list : {&m_listElements, &m_listTopElements}) {
      for (ControlElementEntry& entry : *list) {
        entry.element->SetAlpha(alpha);
        if (m_pElementHost != nullptr) m_pElementHost->InvalidateElement(entry.element);
      }
    }
  }
  if (alpha == 0 && m_pWindowObject != nullptr) m_pWindowObject->Show(Orvic::kShowCodeHide);
}

void StandardControlCore::ShowElements(BOOL show, BOOL invalidate) {
  for (ElementList* list : {&m_listElements, &m_listTopElements}) {
    for (ControlElementEntry& entry : *list) {
      const BOOL before = entry.element->IsShown();
      entry.element->SetEnabled(show);
      if (invalidate != 0 && m_pElementHost != nullptr && (before != 0) != (entry.element->IsShown() != 0))
        m_pElementHost->InvalidateElement(entry.element);
    }
  }
}

void StandardControlCore::DisableFadeEffect(BOOL disable) { m_bFadeEnabled = disable != 0 ? 0 : 1; }

IElementHost* StandardControlCore::SetScene(IScene* scene, IElementHost* host) {
  if (m_pFadeAnimator != nullptr) m_pFadeAnimator->Stop();
  if (scene != nullptr || host != nullptr) {
    if (IImageElementComponent* background = EnsureBackground()) background->SetOwner(scene, host);
  }
  return ControlCoreBase::SetScene(scene, host);
}

// ---------------------------------------------------------------------------------------
// Tooltips and cursor
// ---------------------------------------------------------------------------------------

void StandardControlCore::RefreshToolTip() {
  IControl* control = m_pControlManager != nullptr && m_nTipControlId != 0
                          ? m_pControlManager->GetControl(m_nTipControlId)
                          : nullptr;
  ITooltipControl* tooltip = AsTooltip(control);
  if (tooltip == nullptr) {
    m_bTipPending = 1;
    return;
  }
  if (!m_strTip.empty() || !m_strTextTip.empty())
    tooltip->SetTip(m_nControlId, m_strTip.c_str(), m_nTipPosition, m_strTextTip.c_str());
  else
    tooltip->RemoveTip(m_nControlId);
  m_bTipPending = 0;
}

IControl* StandardControlCore::GetToolTipControl() {
  if (m_pControlManager == nullptr) return nullptr;
  IControl* control = m_nTipControlId != 0 ? m_pControlManager->GetControl(m_nTipControlId) : nullptr;
  if (control == nullptr && !m_strTipName.empty()) {
    const int found = m_pControlManager->FindControlByName(m_strTipName.c_str(), 0);
    control = found != 0 && found != -1 ? m_pControlManager->GetControl(found) : nullptr;
    if (control != nullptr) m_nTipControlId = found;
  }
  if (control == nullptr) {
    control = m_pControlManager->GetDefaultTooltip();
    if (control != nullptr) m_nTipControlId = control->GetControlID();
  }
  if (control != nullptr && m_bTipPending != 0) RefreshToolTip();
  return control;
}

void StandardControlCore::SetToolTipText(const wchar_t* text) {
  if (text != nullptr && text[0] != L'\0') {
    m_strTip = text;
    m_strTextTip = text;
  } else {
    m_strTip.clear();
    m_strTextTip.clear();
  }
  RefreshToolTip();
}

void StandardControlCore::ShowToolTip() {
  if (ITooltipControl* tooltip = AsTooltip(GetToolTipControl())) tooltip->ShowTipFor(m_nControlId);
}

const wchar_t* StandardControlCore::GetTipText() { return m_strTip.empty() ? nullptr : m_strTip.c_str(); }

int StandardControlCore::GetTipPosition() { return m_nTipPosition; }

void StandardControlCore::SetCustomCursorID(int cursorId) {
  if (cursorId < Orvic::kFirstControlCursorId || cursorId > Orvic::kLastControlCursorId) {
    m_nCustomCursorId = Orvic::kInheritCursorId;
    return;
  }
  if (m_nControlId != 0 && m_pControlManager != nullptr &&
      m_pControlManager->GetHoverControlID() == m_nControlId && cursorId != m_nCustomCursorId)
    ApplyCursor(cursorId);
  m_nCustomCursorId = cursorId;
}

void StandardControlCore::ApplyCursor(int cursorId) {
  if (ICursorFactory* factory = GetCursorFactory()) {
    // The factory shows the standard cursor for an id it has no file for.
    if (factory->SetCustomCursor(cursorId) == 0) factory->SetStandardCursor(kCursorNormal);
  }
}

// ---------------------------------------------------------------------------------------
// Transparency and messages
// ---------------------------------------------------------------------------------------

BOOL StandardControlCore::TestGrayMap(int x, int y, BOOL* decided) {
  *decided = 0;
  RECT control{};
  GetClientRect(&control);
  if (m_pGrayElement == nullptr) return 1;
  IElementImage* image = m_pGrayElement->GetImage();
  if (image == nullptr) return 1;
  RECT source{};
  if (IElementImageHolder* holder = m_pGrayElement->GetInnerImage()) holder->GetSourceRect(&source);
  RECT area = control;
  if (m_bTransRect != 0) {
    plat::IntersectRect(&m_rcTrans, &m_rcTrans, &control);
    area = m_rcTrans;
  }
  if (!(x >= area.left && x < area.right && y >= area.top && y < area.bottom)) return 1;
  const int areaW = m_bTransRect != 0 ? area.right : control.right - control.left;
  const int areaH = m_bTransRect != 0 ? area.bottom : control.bottom - control.top;
  const int srcW = source.right - source.left;
  const int srcH = source.bottom - source.top;
  int px = x;
  int py = y;
  if (m_nGrayMode == Orvic::kGrayModeStretch) {
    if (areaW <= 0 || areaH <= 0) return 1;
    px = static_cast<int>(static_cast<long long>(srcW) * x / areaW) + source.left;
    py = static_cast<int>(static_cast<long long>(srcH) * y / areaH) + source.top;
  } else if (m_nGrayMode == Orvic::kGrayModeTile) {
    if (srcW <= 0 || srcH <= 0) return 1;
    px = source.left + ((x % srcW) + srcW) % srcW;
    py = source.top + ((y % srcH) + srcH) % srcH;
  }
  // A pixel outside the image's drawn part never decides; the elements do.
  if (srcW > 0 && srcH > 0 &&
      (px < source.left || px >= source.right || py < source.top || py >= source.bottom))
    return 1;
  *decided = 1;
  return (image->GetPixel(px, py) & 0x00FFFFFF) == 0 ? 1 : 0;
}

BOOL StandardControlCore::IsTransparentAt(int x, int y, int) {
  if (m_bTransGray != 0) {
    BOOL decided = 0;
    const BOOL result = TestGrayMap(x, y, &decided);
    if (decided != 0) return result;
  }
  for (ControlElementEntry& entry : m_listElements) {
    IVisualElement* element = entry.element;
    if (element->IsShown() == 0) continue;
    if (x < entry.x || y < entry.y || x >= entry.x + element->GetWidth() || y >= entry.y + element->GetHeight())
      continue;
    if (element->IsTransparentAt(x - entry.x, y - entry.y) == 0) return 0;
  }
  return 1;
}

BOOL StandardControlCore::HandleControlMessage(IPropertySet*) { return 0; }

BOOL StandardControlCore::IsMessageWanted(WPARAM, LPARAM, UINT message) {
  if (message >= Orvic::kFirstMaskedMessage && message <= Orvic::kLastMaskedMessage)
    return (m_nMessageMask >> (message - Orvic::kFirstMaskedMessage)) & 1U;
  if (message < Orvic::kFirstUserMessage) return 0;
  for (UINT wanted : m_vecMessages) {
    if (wanted == message) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Fields and hooks
// ---------------------------------------------------------------------------------------

BOOL StandardControlCore::GetTabStop() { return m_bTabStop; }
BOOL StandardControlCore::GetEnableDrag() { return m_bEnableDrag; }
BOOL StandardControlCore::GetEnableDragIn() { return m_bEnableDragIn; }
void StandardControlCore::SetDragState(int state) { m_nDragState = state; }
int StandardControlCore::GetDragState() { return m_nDragState; }
BOOL StandardControlCore::IsAlwaysOnTop() { return m_bAlwaysOnTop; }
BOOL StandardControlCore::IsAlwaysOnBottom() { return m_bAlwaysOnBottom; }
BOOL StandardControlCore::IsCursorPeakLayer() { return m_bCursorPeakLayer; }
void StandardControlCore::GetDragConfig(ControlDragConfig* out) {
  if (out != nullptr) *out = m_dragConfig;
}
void StandardControlCore::OnVisibleChanged(BOOL) {}
void StandardControlCore::OnBackgroundRectChanged(const RECT*, const RECT*) {}
void StandardControlCore::OnElementsPlaced() {}

void StandardControlCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (m_pBackground != nullptr) m_pBackground->DrawDirty(target, x, y);
}

HWND StandardControlCore::GetOwnWindow() {
  return m_pControlManager != nullptr && m_nControlId != 0 ? m_pControlManager->GetControlWindow(m_nControlId)
                                                            : nullptr;
}

void StandardControlCore::Destroy() {
  if (m_pFadeAnimator != nullptr) {
    m_pFadeAnimator->Stop();
    delete m_pFadeAnimator;
    m_pFadeAnimator = nullptr;
  }
  ReleaseInputState();
  RemoveAllElements();
  ControlCoreBase::Destroy();
}
