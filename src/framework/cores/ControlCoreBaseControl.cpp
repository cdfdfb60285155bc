// ControlCoreBase: the input state and hover, and the control-level operations the control
// component's IControl operations hand to the core.
#include "framework/cores/ControlCoreBase.h"

#include <algorithm>
#include <cwchar>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IMessageSink.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// A point packed as window messages carry it: x in the low, y in the high 16 bits.
DWORD PackPoint(const POINT& point) {
  // The WORD casts keep the low 16 bits of each coordinate, so the halves cannot overlap: (300,
  // 20) packs to 0x0014012C, and (-1, 2) to 0x0002FFFF.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Input state and hover
// ---------------------------------------------------------------------------------------
void ControlCoreBase::ReleaseInputState() {
  // Gives up capture, focus and hover, in that order, wherever this control or a descendant holds
  // them. Enable calls it once the tree reports the control disabled.
  if (m_nControlId == 0 || ControlManager() == nullptr) return;
  const int capture = ControlManager()->GetCaptureControl();
  if (IsSelfOrInside(capture)) {
    // The holder's own ReleaseCapture is preferred, so that it can react to the loss; clearing
    // through the manager is for an id that has no control any more.
    if (IControl* holder = ControlManager()->GetControl(capture))
      holder->ReleaseCapture();
    else
      ControlManager()->SetCaptureControl(0);
  }
  if (IsSelfOrInside(ControlManager()->GetFocusControl())) ControlManager()->SetFocusControl(0);
  // The hover is not reset directly. The recheck is sent for the node that is hovered now, which
  // need not be this one.
  const int hover = ControlManager()->GetHoverControlID();
  if (IsSelfOrInside(hover)) RecheckHoverFor(hover);
}

void ControlCoreBase::RefreshHoverState() {
  // Needed after a change that happens without mouse movement: the cursor may already rest on the
  // control, and then nothing else would start the hover.
  if (CursorRestsInside()) RecheckHoverFor(m_nControlId);
}

// Sends a WM_MOUSEMOVE for a cursor that has not moved, with the key state the caller passes and
// the position read at the time of the call. Nothing is sent when the cursor is outside the
// control.
void ControlCoreBase::RepeatPointerMove(WPARAM keys) {
  if (CursorRestsInside()) PostPointerMessage(m_nControlId, plat::WM_MOUSEMOVE, keys);
}

bool ControlCoreBase::CursorRestsInside() {
  if (m_nControlId == 0 || ControlManager() == nullptr || UILib() == nullptr) return false;
  POINT cursor{};
  UILib()->GetCursorScreenPos(&cursor);
  // Starting from an empty rectangle means "not inside" if the manager fills nothing in, as
  // PtInRect finds no point in it. The right and bottom edges count as outside.
  RECT screen{};
  ControlManager()->GetControlScreenRect(m_nControlId, &screen);
  return plat::PtInRect(&screen, cursor) != 0;
}

// Finds the window that owns the node's parent and the cursor position in its client coordinates.
// Both pointers are written without a test and must not be null. On a 0 return `clientPoint` is
// unchanged, and `window` may have been set to null.
BOOL ControlCoreBase::GetCursorInParentWindow(int nodeId, HWND* window, POINT* clientPoint) {
  if (ControlManager() == nullptr || NodeTree() == nullptr) return 0;
  int parent = NodeTree()->GetParentNode(nodeId);
  // A node without a parent is looked up as 0, not as the tree's -1.
  if (parent == -1) parent = 0;
  *window = ControlManager()->GetOwningWindow(parent);
  if (*window == nullptr) return 0;
  *clientPoint = POINT{};
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(clientPoint);
  plat::ScreenToClient(*window, clientPoint);
  return 1;
}

void ControlCoreBase::RecheckHoverFor(int nodeId) { PostPointerMessage(nodeId, Orvic::kRecheckHoverMessage, 0); }

// Carries both hover rechecks and repeated moves. The sink is called directly, not through a
// queue, so whatever OnMessage sets off has run by the time this returns. `nodeId` only decides
// the window and coordinates; the message does not name it.
void ControlCoreBase::PostPointerMessage(int nodeId, UINT messageId, WPARAM wParam) {
  HWND window = nullptr;
  POINT point{};
  if (GetCursorInParentWindow(nodeId, &window, &point) == 0 || m_pMessageSink == nullptr) return;
  CPropertySetHolder message;
  if (!message) return;
  message->SetInt(Orvic::kSetKeyMessage, static_cast<int>(messageId));
  message->SetDWord(Orvic::kSetKeyWParam, wParam);
  message->SetDWord(Orvic::kSetKeyLParam, PackPoint(point));
  message->SetDWord(Orvic::kSetKeyResult, 0);
  message->SetInt(Orvic::kSetKeyMessageFlag, 1);
  m_pMessageSink->OnMessage(message.Get());
}

// The ids 0 and -1 mean "none" and never match, so callers can pass the manager's capture, focus
// or hover answer unchecked.
BOOL ControlCoreBase::IsSelfOrInside(int controlId) {
  if (controlId == 0 || controlId == -1 || m_nControlId == 0) return 0;
  if (controlId == m_nControlId) return 1;
  return NodeTree() != nullptr && NodeTree()->IsAncestorOf(m_nControlId, controlId) != 0;
}

IControlCore* ControlCoreBase::GetCoreOf(int controlId) {
  if (controlId == 0 || controlId == -1 || ControlManager() == nullptr) return nullptr;
  return ControlManager()->GetControlCore(controlId);
}

// ---------------------------------------------------------------------------------------
// The control level
// ---------------------------------------------------------------------------------------
BOOL ControlCoreBase::GetProperty(IPropertySet* set) {
  if (set == nullptr || m_nControlId == 0) return 0;
  // The set doubles as the request: the layout context is written only if the caller already put
  // that key in. The library pointer is written in either case, as a number the reader has to cast
  // back.
  if (set->HasInt(Orvic::kServiceKeyLayoutContext) != 0) set->SetInt(Orvic::kServiceKeyLayoutContext, m_nLayoutContext);
  set->SetDWord(Orvic::kSetKeyUILib, reinterpret_cast<DWORD_PTR>(UILib()));
  return 1;
}

IControl* ControlCoreBase::GetParent() {
  const int parentId = GetParentId();
  if (parentId == 0 || ControlManager() == nullptr) return nullptr;
  return ControlManager()->GetControl(parentId);
}

RECT* ControlCoreBase::GetRect(RECT* out, BOOL screen) {
  // Without an id or the needed service `out` keeps its contents, and the returned pointer does
  // not tell the two cases apart.
  if (out == nullptr || m_nControlId == 0) return out;
  if (screen != 0) {
    if (ControlManager() != nullptr) ControlManager()->GetControlScreenRect(m_nControlId, out);
  } else if (NodeTree() != nullptr) {
    NodeTree()->GetNodeRect(m_nControlId, 0, out);
  }
  return out;
}

BOOL ControlCoreBase::IsVisible() {
  return m_nControlId != 0 && NodeTree() != nullptr && NodeTree()->IsNodeVisible(m_nControlId) != 0;
}

BOOL ControlCoreBase::IsDisabled() {
  return m_nControlId != 0 && NodeTree() != nullptr && NodeTree()->IsNodeDisabled(m_nControlId) != 0;
}

// Works in three steps: a mouse leave before disabling, then the node's own flag with WM_ENABLE,
// then hover or input state. The first two depend on the own flag changing, the last on the state
// the tree reports. A control whose own flag is set but which the tree still reports as disabled
// therefore gets WM_ENABLE and no hover refresh.
void ControlCoreBase::Enable(BOOL enable) {
  if (m_nControlId == 0 || NodeTree() == nullptr) return;
  const bool wanted = enable != 0;
  const bool ownEnabled = NodeTree()->GetNodeOwnDisabled(m_nControlId) == 0;
  const bool wasEnabled = NodeTree()->IsNodeDisabled(m_nControlId) == 0;
  if (ownEnabled != wanted) {
    if (!wanted && ControlManager() != nullptr) {
      // The control under the cursor must hear its leave while it still takes messages.
      const int under = ControlManager()->ControlUnderCursor();
      // The leave goes to the window of the control under the cursor, which may be a descendant.
      // SendMessageW returns only after the message has been handled, so the leave is finished
      // before the node is marked disabled below.
      HWND window = nullptr;
      POINT point{};
      if (IsSelfOrInside(under) && GetCursorInParentWindow(under, &window, &point) != 0)
        plat::SendMessageW(window, plat::WM_MOUSELEAVE, 0, static_cast<LPARAM>(PackPoint(point)));
      // The leave's handlers may have ended the page: its node and id may be the next page's.
      if (Ended()) return;
    }
    NodeTree()->SetNodeDisabled(m_nControlId, wanted ? 0 : 1);
    if (ControlManager() != nullptr) {
      LRESULT result = 0;
      ControlManager()->DispatchControlMessage(plat::WM_ENABLE, wanted ? 1 : 0, 0, &result, m_nControlId);
      // WM_ENABLE handlers can end the page just as the leave's can, so this is tested again
      // before the node is read.
      if (Ended()) return;
    }
  }
  const bool nowEnabled = NodeTree()->IsNodeDisabled(m_nControlId) == 0;
  if (nowEnabled == wasEnabled) return;
  if (nowEnabled)
    RefreshHoverState();
  else
    ReleaseInputState();
}

void ControlCoreBase::SetFocus() {
  // 0 is the id that clears the focus, so a control without an id must not pass its own on. The
  // same holds for SetCapture.
  if (m_nControlId != 0 && ControlManager() != nullptr) ControlManager()->SetFocusControl(m_nControlId);
}

void ControlCoreBase::SetCapture() {
  if (m_nControlId != 0 && ControlManager() != nullptr) ControlManager()->SetCaptureControl(m_nControlId);
}

void ControlCoreBase::ReleaseCapture() {
  if (ControlManager() != nullptr) ControlManager()->SetCaptureControl(0);
}

int ControlCoreBase::BeginUpdate() { return m_pElementHost != nullptr ? m_pElementHost->BeginUpdate() : 0; }

void ControlCoreBase::EndUpdate() {
  if (m_pElementHost != nullptr) m_pElementHost->EndUpdate();
}

BOOL ControlCoreBase::IsAncestorOf(int controlId) {
  return m_nControlId != 0 && NodeTree() != nullptr && NodeTree()->IsAncestorOf(m_nControlId, controlId) != 0;
}

namespace {

// The control of a neighbour the node tree answered, or null for -1.
IControl* ControlOfNode(IControlManager* manager, int nodeId) {
  // Takes care of a missing manager as well, which is why the four lookups below test only the id
  // and the tree. Those tests must stay with them, as the tree is called before this function is
  // entered.
  if (manager == nullptr || nodeId == -1 || nodeId == 0) return nullptr;
  return manager->GetControl(nodeId);
}

}  // namespace

IControl* ControlCoreBase::GetLastChild() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return nullptr;
  return ControlOfNode(ControlManager(), NodeTree()->GetLastChildNode(m_nControlId));
}

IControl* ControlCoreBase::GetFirstChild() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return nullptr;
  return ControlOfNode(ControlManager(), NodeTree()->GetFirstChildNode(m_nControlId));
}

IControl* ControlCoreBase::GetPrevSibling() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return nullptr;
  return ControlOfNode(ControlManager(), NodeTree()->GetPrevSiblingNode(m_nControlId));
}

IControl* ControlCoreBase::GetNextSibling() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return nullptr;
  return ControlOfNode(ControlManager(), NodeTree()->GetNextSiblingNode(m_nControlId));
}

LRESULT ControlCoreBase::SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_nControlId == 0 || ControlManager() == nullptr) return 0;
  // Receives the result when the caller does not want it. The early return above leaves a caller's
  // `result` unwritten.
  LRESULT local = 0;
  return ControlManager()->DispatchControlMessage(message, wParam, lParam, result != nullptr ? result : &local,
                                                   m_nControlId);
}

void ControlCoreBase::MapPointToControl(int controlId, POINT* point) {
  if (controlId == -1 || point == nullptr || m_nControlId == 0 || NodeTree() == nullptr) return;
  NodeTree()->MapPoint(m_nControlId, controlId, point);
}

// Copies as much as fits and always terminates: a source of 10 characters with a count of 5 gives
// 4 characters and the terminator, and still returns 1. An empty source, a null buffer or a count
// below 1 returns 0 and leaves the buffer alone.
BOOL ControlCoreBase::GetDataSource(wchar_t* buffer, int count) {
  if (m_strDataSource.empty() || buffer == nullptr || count <= 0) return 0;
  // The subtraction relies on the test above: with a count of 0, -1 would turn into a huge
  // unsigned length and the limit would be lost.
  const std::size_t length = std::min(m_strDataSource.size(), static_cast<std::size_t>(count - 1));
  std::wmemcpy(buffer, m_strDataSource.c_str(), length);
  buffer[length] = L'\0';
  return 1;
}

BOOL ControlCoreBase::GetName(wchar_t* buffer, int count) {
  if (ControlManager() == nullptr) return 0;
  return ControlManager()->GetControlName(m_nControlId, buffer, count);
}

BOOL ControlCoreBase::GetFullName(wchar_t* buffer, int count) {
  if (ControlManager() == nullptr) return 0;
  return ControlManager()->GetControlFullName(m_nControlId, buffer, count);
}

// Climbs to the nearest sub-root or the root control and remembers the answer in m_nTopLevelId.
// The remembered value is tested before anything else, so later calls neither climb nor look at
// the current id or parent.
int ControlCoreBase::GetTopLevelId() {
  if (m_nTopLevelId != 0) return m_nTopLevelId;
  if (m_nControlId == 0) return 0;
  if (m_bSubRoot != 0 || m_nControlId == Orvic::kRootControlId) {
    m_nTopLevelId = m_nControlId;
    return m_nTopLevelId;
  }
  IControl* parent = GetParent();
  if (parent == nullptr) return 0;
  // A parent that cannot tell yet answers 0, which leaves the cache empty for the next call.
  m_nTopLevelId = parent->GetTopLevelId();
  return m_nTopLevelId;
}

BOOL ControlCoreBase::SetAnchor(int point, int refCustomId, int refPoint, int mode, float dx, float dy) {
  // The anchor layout knows controls by id, so without a layout or an id there is nothing to act
  // on, and 0 is returned. RemoveAnchor, ClearAllAnchor and SetControlSize keep the same rule.
  if (AnchorLayout() == nullptr || m_nControlId == 0) return 0;
  return AnchorLayout()->SetAnchor(m_nControlId, point, refCustomId, refPoint, mode, dx, dy);
}

BOOL ControlCoreBase::RemoveAnchor(int point) {
  if (AnchorLayout() == nullptr || m_nControlId == 0) return 0;
  return AnchorLayout()->RemoveAnchor(m_nControlId, point);
}

BOOL ControlCoreBase::ClearAllAnchor() {
  if (AnchorLayout() == nullptr || m_nControlId == 0) return 0;
  return AnchorLayout()->ClearAllAnchor(m_nControlId);
}

BOOL ControlCoreBase::SetControlSize(int mode, float width, float height) {
  if (AnchorLayout() == nullptr || m_nControlId == 0) return 0;
  return AnchorLayout()->SetControlSize(m_nControlId, mode, width, height);
}

void ControlCoreBase::UpdateWidgetPos(int flag) {
  if (AnchorLayout() != nullptr && m_nControlId != 0) AnchorLayout()->UpdateWidgetPos(m_nControlId, flag);
}

int ControlCoreBase::GetCustomID() {
  if (ControlManager() == nullptr || m_nControlId == 0) return 0;
  int customId = 0;
  // The manager's return value says whether there is a custom id; without one the answer is 0.
  return ControlManager()->GetCustomID(m_nControlId, &customId) != 0 ? customId : 0;
}

HWND ControlCoreBase::GetHostWindow() {
  if (ControlManager() == nullptr || m_nControlId == 0) return nullptr;
  // The control's own window comes first; otherwise it is the window that owns its parent, with
  // parent id 0 for a control at the top.
  if (HWND own = ControlManager()->GetControlWindow(m_nControlId)) return own;
  return ControlManager()->GetOwningWindow(GetParentId());
}

const wchar_t* ControlCoreBase::GetScriptFuncName(int handler) {
  // kLastHandlerIndex itself is a valid handler. The returned text belongs to the string in
  // m_mapHandlerNames, so it holds only while that entry is neither changed nor removed; a handler
  // without a name gives null.
  if (handler < 0 || handler > Orvic::kLastHandlerIndex) return nullptr;
  const auto found = m_mapHandlerNames.find(handler);
  return found != m_mapHandlerNames.end() ? found->second.c_str() : nullptr;
}

int ControlCoreBase::GetParentId() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return 0;
  const int parentId = NodeTree()->GetParentNode(m_nControlId);
  // Folding -1 into 0 lets callers such as GetParent and GetRectInRoot test for a single "no
  // parent" value.
  return parentId == -1 ? 0 : parentId;
}

// The node's rectangle is relative to its parent, so it is mapped from the parent to the root: a
// corner at (5, 6) in a parent at (30, 40) in the root becomes (35, 46). Directly under the root
// the values are already right and the mapping is skipped.
RECT* ControlCoreBase::GetRectInRoot(RECT* out) {
  if (out == nullptr || m_nControlId == 0 || NodeTree() == nullptr) return out;
  NodeTree()->GetNodeRect(m_nControlId, 0, out);
  const int parentId = GetParentId();
  const int rootId = NodeTree()->GetRootNode();
  if (parentId != 0 && parentId != rootId) NodeTree()->MapRect(parentId, rootId, out);
  return out;
}

}  // namespace Orvic
