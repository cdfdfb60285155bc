#include "controls/extended/tips_binder/CTTipsBinderCtrl.h"

#include <algorithm>
#include <string_view>

#include "controls/SeparatedText.h"
#include "controls/extended/tips_binder/TipsBinderKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "uilib/control_creator/ControlCreator.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Binding and life
// ---------------------------------------------------------------------------------------

BOOL CTTipsBinderCtrl::HandleControlMessage(IPropertySet* message) {
  m_restoreBinder.RegisterOnCreate(message, UILib());
  return 0;
}

void CTTipsBinderCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // A text that does not fit the property's buffer is not read.
  const auto readText = [set](std::uint32_t key) -> const wchar_t* {
    if (set->HasString(key) == 0) return nullptr;
    const wchar_t* text = set->GetStringPtr(key);
    if (text == nullptr || std::wstring_view(text).size() >= kTipsBinderTextChars) return nullptr;
    return text;
  };
  const wchar_t* hostName = readText(kPropHostTipName);
  const wchar_t* tipsList = readText(kPropBindTipsList);
  if (hostName != nullptr) m_hostTipName = hostName;
  if (tipsList != nullptr) ParseBindTipsList(tipsList);
  if (hostName != nullptr || tipsList != nullptr) BindTargets();
}

void CTTipsBinderCtrl::ParseBindTipsList(const wchar_t* text) {
  std::wstring_view rest(text);
  if (rest.empty()) return;
  m_tipNames.clear();
  for (std::wstring_view name : SplitAtSeparator(rest, kTipsListSeparator)) m_tipNames.emplace_back(name);
}

void CTTipsBinderCtrl::BindTargets() {
  IControlManager* manager = ControlManager();
  if (manager == nullptr) return;
  const auto resolve = [manager](const std::wstring& name) -> IControl* {
    const int id = manager->FindControl(name.c_str());
    return id != 0 ? manager->GetControl(id) : nullptr;
  };
  if (!m_hostTipName.empty()) {
    if (IControl* host = resolve(m_hostTipName)) SetHostControl(host);
  }
  m_tipIds.clear();
  for (const std::wstring& name : m_tipNames) {
    if (IControl* tip = resolve(name); tip != nullptr && tip->GetControlID() != 0) m_tipIds.push_back(tip->GetControlID());
  }
}

void CTTipsBinderCtrl::RemoveHostHook() {
  Orvic::IUILib* library = m_pHookedLibrary;
  m_pHookedLibrary = nullptr;
  if (library != nullptr && m_hostId != 0) library->RemoveHook(m_hostId, &m_hook);
}

void CTTipsBinderCtrl::ClearBinding() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  m_tipIds.clear();
  RemoveHostHook();
  m_hostId = 0;
}

void CTTipsBinderCtrl::SetHostControl(IControl* host) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || host == nullptr || host->GetControlID() == 0) return;
  RemoveHostHook();
  m_hostId = host->GetControlID();
  Orvic::IUILib* library = UILib();
  if (library != nullptr && library->AddHook(m_hostId, &m_hook) != 0) m_pHookedLibrary = library;
}

IControl* CTTipsBinderCtrl::GetHostControl() { return ControlOf(m_hostId); }

void CTTipsBinderCtrl::AddTip(IControl* tip) {
  if (tip == nullptr || tip->GetControlID() == 0) return;
  if (std::find(m_tipIds.begin(), m_tipIds.end(), tip->GetControlID()) == m_tipIds.end())
    m_tipIds.push_back(tip->GetControlID());
}

void CTTipsBinderCtrl::ClearTips() { m_tipIds.clear(); }

void CTTipsBinderCtrl::Destroy() {
  m_restoreBinder.Remove();
  RemoveHostHook();
  m_hostId = 0;
  m_tipIds.clear();
  ControlCoreVariant::Destroy();
}

IControl* CTTipsBinderCtrl::ControlOf(int id) {
  // The tips' and the host's handlers (their OnShow and OnHide, what a new place sets off) may
  // end the binder with its page and restore another, whose ids start again at 1: an ended
  // binder names no control. While it stands, the ids it keeps name its page's controls or none.
  Orvic::IUILib* library = UILib();
  return id != 0 && library != nullptr && !Ended() ? library->GetControl(id) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Showing and hiding with the host
// ---------------------------------------------------------------------------------------

void CTTipsBinderCtrl::OnHostEvent(int, IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || set == nullptr || m_hostId == 0 || m_bArranging) return;
  const auto eventKey = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  if (eventKey == kEventKeyShow) {
    m_bArranging = true;
    ArrangeTips();
    m_bArranging = false;
  } else if (eventKey == kEventKeyHide) {
    HideTips();
  }
}

void CTTipsBinderCtrl::HideTips() {
  // A tip's OnHide handlers may end the binder; the tips after it are then named no more.
  const std::vector<int> tips = m_tipIds;
  for (int id : tips) {
    if (IControl* tip = ControlOf(id)) tip->Show(0);
  }
}

bool CTTipsBinderCtrl::GetPlacementArea(int hostId, Arrangement* out) {
  IControlManager* manager = ControlManager();
  IUINodeTree* tree = NodeTree();
  if (manager == nullptr || tree == nullptr) return false;
  const int parentId = tree->GetParentNode(hostId);
  // The nearest windowed control above the host (the host's own window does not count).
  const int windowId = parentId > 0 ? manager->FindWindowedAncestor(parentId) : 0;
  IControl* window = windowId != 0 ? manager->GetControl(windowId) : nullptr;
  RECT area{};
  if (window != nullptr) {
    out->hostInArea = out->hostInParent;
    tree->MapRect(parentId, windowId, &out->hostInArea);
    window->GetRect(&area, 0);
  } else {
    const HWND hostWindow = manager->GetHostWindow();
    if (hostWindow == nullptr) return false;
    RECT client{};
    plat::GetClientRect(hostWindow, &client);
    POINT origin{0, 0};
    plat::ClientToScreen(hostWindow, &origin);
    out->hostInArea = out->hostScreen;
    plat::OffsetRect(&out->hostInArea, -origin.x, -origin.y);
    area = client;
    if (IControl* root = manager->GetControl(1)) root->GetRect(&area, 1);
  }
  plat::OffsetRect(&area, -area.left, -area.top);
  out->area = area;
  return plat::IsRectEmpty(&area) == 0;
}

CTTipsBinderCtrl::Placement CTTipsBinderCtrl::ChoosePlacement(const RECT& hostInArea, int width, int height,
                                                              int tipsWidth, int tipsHeight) {
  const bool right = hostInArea.left < width - hostInArea.right && hostInArea.left < tipsWidth;
  bool top = true;
  if (hostInArea.top + tipsHeight <= height) {
    top = true;
  } else if (hostInArea.bottom >= tipsHeight) {
    top = false;
  } else {
    top = !(hostInArea.bottom > height - hostInArea.top);
  }
  if (right) return top ? Placement::RightTop : Placement::RightBottom;
  return top ? Placement::LeftTop : Placement::LeftBottom;
}

void CTTipsBinderCtrl::ArrangeTips() {
  IControl* host = ControlOf(m_hostId);
  if (host == nullptr) return;
  Arrangement work;
  for (int id : m_tipIds) {
    if (ControlOf(id) != nullptr) work.tips.push_back(id);
  }
  if (work.tips.empty()) return;
  host->GetRect(&work.hostScreen, 1);
  host->GetRect(&work.hostInParent, 0);
  if (!GetPlacementArea(m_hostId, &work)) return;
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&work.mouse);

  int tipsWidth = 0;
  int tipsHeight = 0;
  for (int id : work.tips) {
    IControl* tip = ControlOf(id);
    if (tip == nullptr) continue;
    RECT rect{};
    tip->GetRect(&rect, 1);
    tipsWidth += rect.right - rect.left;
    tipsHeight = std::max<int>(tipsHeight, rect.bottom - rect.top);
  }
  const Placement mode = ChoosePlacement(work.hostInArea, work.area.right, work.area.bottom, tipsWidth, tipsHeight);
  const std::vector<int> placed = ArrangeRow(work, mode);
  if (mode == Placement::RightTop || mode == Placement::RightBottom) return;

  // The area's frame on the screen: where the host's two rectangles differ.
  const POINT frame{work.hostScreen.left - work.hostInArea.left, work.hostScreen.top - work.hostInArea.top};
  const bool outside = std::any_of(placed.begin(), placed.end(), [&](int id) {
    IControl* tip = ControlOf(id);
    if (tip == nullptr) return false;
    RECT rect{};
    tip->GetRect(&rect, 1);
    plat::OffsetRect(&rect, -frame.x, -frame.y);
    return rect.left < work.area.left || rect.top < work.area.top || rect.right > work.area.right ||
           rect.bottom > work.area.bottom;
  });
  if (!outside) return;
  // The row goes to the right side instead, beside the host where it stood before the first
  // row moved it.
  if (IControl* again = ControlOf(m_hostId)) again->SetRect(&work.hostInParent);
  ArrangeRow(work, mode == Placement::LeftTop ? Placement::RightTop : Placement::RightBottom);
}

std::vector<int> CTTipsBinderCtrl::ArrangeRow(const Arrangement& work, Placement mode) {
  const bool left = mode == Placement::LeftTop || mode == Placement::LeftBottom;
  const bool top = mode == Placement::LeftTop || mode == Placement::RightTop;
  RECT hostInArea = work.hostInArea;
  RECT row = work.hostScreen;
  // The host moves in the area's frame; its own rectangle is relative to its parent, which
  // moves it by the same amounts.
  const auto moveHost = [&](int dx, int dy) {
    plat::OffsetRect(&hostInArea, dx, dy);
    plat::OffsetRect(&row, dx, dy);
    RECT inParent = work.hostInParent;
    plat::OffsetRect(&inParent, hostInArea.left - work.hostInArea.left, hostInArea.top - work.hostInArea.top);
    if (IControl* host = ControlOf(m_hostId)) host->SetRect(&inParent);
  };
  const bool several = work.tips.size() >= 2;
  if (left) {
    if (several && hostInArea.right < work.area.right)
      moveHost(std::min<int>(kTipHostShift, work.area.right - hostInArea.right), 0);
  } else if (mode == Placement::RightTop) {
    if (several && hostInArea.left > kTipHostStayLeft) moveHost(-kTipHostShift, kTipHostShiftDown);
  }
  // What the host's new place sets off may end the binder with its page.
  if (Ended()) return {};
  if (top) {
    row.top = work.hostScreen.top;
  } else {
    row.bottom = work.hostScreen.bottom;
  }

  std::vector<int> placed;
  for (int id : work.tips) {
    IControl* tip = ControlOf(id);
    if (tip == nullptr) continue;
    RECT tipRect{};
    tip->GetRect(&tipRect, 1);
    const int width = tipRect.right - tipRect.left;
    const int height = tipRect.bottom - tipRect.top;
    if (left) {
      row.right = row.left - kTipGap;
      row.left = row.right - width;
    } else {
      row.left = row.right + kTipGap;
      row.right = row.left + width;
    }
    if (top) {
      row.bottom = row.top + height;
    } else {
      row.top = row.bottom - height;
    }
    if (left && plat::PtInRect(&row, work.mouse) != 0) {
      moveHost(-(row.right - work.mouse.x + kTipMouseMargin), 0);
      if (Ended()) return placed;
      tip = ControlOf(id);
      if (tip == nullptr) continue;
    }
    if (PlaceTip(tip, row)) placed.push_back(id);
  }
  return placed;
}

bool CTTipsBinderCtrl::PlaceTip(IControl* tip, const RECT& rect) {
  // Only tooltips are asked whether they have something to show; other controls always do.
  const std::uint32_t type = tip->GetTypeID();
  if (type == kTooltipTypeId || type == kWinTooltipTypeId) {
    if (auto* tooltip = dynamic_cast<ITooltipControl*>(tip); tooltip != nullptr && tooltip->IsEmpty() != 0) return false;
  }
  RECT screen{};
  tip->GetRect(&screen, 1);
  RECT inParent{};
  tip->GetRect(&inParent, 0);
  plat::OffsetRect(&inParent, rect.left - screen.left, rect.top - screen.top);
  const ControlRef placing(ControlManager(), tip->GetControlID());
  tip->SetRect(&inParent);
  // What the new place sets off may end the tip, or the binder with its page.
  if (Ended() || placing.Ended()) return false;
  tip->BringToTop();
  // Raising a windowed tip moves its window, whose handlers may end it or the binder.
  if (Ended() || placing.Ended()) return false;
  tip->Show(1);
  return true;
}

}  // namespace Orvic
