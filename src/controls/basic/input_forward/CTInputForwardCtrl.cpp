/*
 * Turns window messages heard on the parent control into script events of this control. SetParent
 * and the creation message both call Bind, which hangs m_hook on the parent and keeps its id in
 * m_nBoundId; Unbind reverses this and runs before the core is destroyed. The hook delivers to
 * Forward, which filters the event, maps the mouse point and picks the handler by message.
 * m_bPointerInside pairs hover with leave, and the guard ids decide whether a lost focus is taken
 * back or reported.
 */
#include "controls/basic/input_forward/CTInputForwardCtrl.h"

#include <cstddef>
#include <initializer_list>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlEventSteps.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {
namespace {

// Scripts take message parameters as 32-bit integers, as the messages carry them.
std::int64_t ForwardedInt32(std::uintptr_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Focus guard ids
// ---------------------------------------------------------------------------------------

void CTInputForwardCtrl::AddFocusGuardId(int controlId) { m_focusGuards.insert(controlId); }

// The set holds an id once however often it was added, so one removal ends the guard. An unknown
// id changes nothing.
void CTInputForwardCtrl::RemoveFocusGuardId(int controlId) { m_focusGuards.erase(controlId); }

void CTInputForwardCtrl::ClearFocusGuardIds() { m_focusGuards.clear(); }

// ---------------------------------------------------------------------------------------
// Binding and life
// ---------------------------------------------------------------------------------------

void CTInputForwardCtrl::SetParent(IControl* parent) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  // The core's re-parenting comes first because Bind asks GetParentId for the control to hook.
  ControlCoreVariant::SetParent(parent);
  Bind();
}

BOOL CTInputForwardCtrl::HandleControlMessage(IPropertySet* message) {
  // If SetParent ran while the control had no id yet, Bind left it unbound; the creation message
  // tries again.
  if (ControlMessage::Read(message).message == plat::WM_CREATE) Bind();
  return 0;
}

void CTInputForwardCtrl::Bind() {
  // Taking the old hook off first keeps one registration at most, even when SetParent and
  // WM_CREATE both lead here for the same parent.
  Unbind();
  // 0 means unbound, and Forward drops events in that state.
  m_nBoundId = GetControlID() != 0 ? GetParentId() : 0;
  if (m_nBoundId != 0 && UILib() != nullptr) UILib()->AddHook(m_nBoundId, &m_hook);
}

void CTInputForwardCtrl::Unbind() {
  // RemoveHook needs the id the hook was added under, so the id is cleared only afterwards. A
  // second call finds 0 and removes nothing.
  if (m_nBoundId != 0 && UILib() != nullptr) UILib()->RemoveHook(m_nBoundId, &m_hook);
  m_nBoundId = 0;
}

int CTInputForwardCtrl::SyncWindowVisibility(int fadeDuration) {
  // Clearing the flag lets the first hover after the control is shown again fire OnMouseHover,
  // even if no leave was seen before it was hidden.
  if (GetControlID() != 0 && NodeTree() != nullptr && NodeTree()->IsNodeVisible(GetControlID()) == 0)
    m_bPointerInside = 0;
  return ControlCoreVariant::SyncWindowVisibility(fadeDuration);
}

void CTInputForwardCtrl::Destroy() {
  // The hook refers back to this object, so it comes off before the core is torn down.
  Unbind();
  ControlCoreVariant::Destroy();
}

void CTInputForwardCtrl::Uninit() {
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Forwarding
// ---------------------------------------------------------------------------------------

void CTInputForwardCtrl::Forward(int sourceId, IPropertySet* set) {
  // A script may destroy this control while it fires: the release waits for the return.
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  // This control lies inside the subtree it listens to, and its own events carry the same key.
  // Without the source check they could come back here and be forwarded without end.
  if (sourceId == 0 || sourceId == GetControlID() || m_nBoundId == 0 || set == nullptr) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyMessage) return;
  const ControlMessage message = ControlMessage::Read(set);
  // The point as the message packs it (unsigned halves), from the source's coordinates into the
  // bound control's.
  const auto packed = static_cast<std::uintptr_t>(message.lParam);
  // For example, lParam 0x00140032 gives x 50 and y 20. The point is worked out for each message,
  // but only the mouse button, move, wheel and double-click cases pass it on.
  POINT point{static_cast<LONG>(LOWORD(packed)), static_cast<LONG>(HIWORD(packed))};
  if (NodeTree() != nullptr) NodeTree()->MapPoint(sourceId, m_nBoundId, &point);
  const ModifierKeys modifiers = ReadModifierKeys();
  const int otherControl = static_cast<int>(static_cast<std::uint32_t>(message.wParam));

  // The low 32 bits are read as signed. A wheel turn of -120 with no keys held has 0xFF880000
  // there, and the script receives -7864320.
  const ScriptArg wParam = ScriptArg::Int(ForwardedInt32(message.wParam));
  // The signature needs one letter per argument, counting the object and id that are put in front.
  // The array has room for six more, which fireMouse uses up: two coordinates, wParam and three
  // modifier flags make the eight of "oiiiibbb".
  const auto fire = [&](int handler, const wchar_t* signature, std::initializer_list<ScriptArg> more) {
    ScriptArg args[8] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID())};
    std::size_t count = 2;
    for (const ScriptArg& arg : more) args[count++] = arg;
    FireEvent(kEventKeyMessage, set, handler, signature, args, count);
  };
  const auto fireMouse = [&](int handler) {
    fire(handler, L"oiiiibbb",
         {ScriptArg::Int(point.x), ScriptArg::Int(point.y), wParam, ScriptArg::Bool(modifiers.ctrl),
          ScriptArg::Bool(modifiers.shift), ScriptArg::Bool(modifiers.alt)});
  };

  switch (message.message) {
    case plat::WM_LBUTTONDOWN:
      fireMouse(kHandlerOnLButtonDown);
      break;
    case plat::WM_LBUTTONUP:
      fireMouse(kHandlerOnLButtonUp);
      break;
    case plat::WM_RBUTTONDOWN:
      fireMouse(kHandlerOnRButtonDown);
      break;
    case plat::WM_RBUTTONUP:
      fireMouse(kHandlerOnRButtonUp);
      break;
    case plat::WM_MOUSEMOVE:
      fireMouse(kHandlerOnMouseMove);
      break;
    case plat::WM_MOUSEWHEEL:
      fireMouse(kHandlerOnMouseWheel);
      break;
    case plat::WM_LBUTTONDBLCLK:
      fire(kHandlerOnDBClick, L"oiii", {ScriptArg::Int(point.x), ScriptArg::Int(point.y)});
      break;
    case plat::WM_CAPTURECHANGED:
      fire(kHandlerOnCaptureChanged, L"oii", {wParam});
      break;
    case plat::WM_MOUSEHOVER:
      // Hovers over the children of the bound control come one after another: one event.
      if (m_bPointerInside == 0) {
        // Set before firing, so a hover that arrives while the script runs does not fire a second
        // event.
        m_bPointerInside = 1;
        fire(kHandlerOnMouseHover, L"oi", {});
      }
      break;
    case plat::WM_MOUSELEAVE:
      // A leave with the pointer still inside the bound rectangle is dropped and the flag stays
      // set, so the next hover there fires nothing either.
      if (PointerLeftBound()) {
        m_bPointerInside = 0;
        fire(kHandlerOnMouseLeave, L"oi", {});
      }
      break;
    case plat::WM_KEYDOWN:
      fire(kHandlerOnKeyDown, L"oiii", {wParam, ScriptArg::Int(ForwardedInt32(packed))});
      break;
    case plat::WM_KEYUP:
      fire(kHandlerOnKeyUp, L"oiii", {wParam, ScriptArg::Int(ForwardedInt32(packed))});
      break;
    case plat::WM_CHAR:
      fire(kHandlerOnChar, L"oii", {wParam});
      break;
    // Focus moving between the bound control and its descendants is no change for the script, so
    // only a move from outside is reported.
    case plat::WM_SETFOCUS:
      // wParam: the control that lost the focus.
      if (IsOutsideBound(otherControl)) fire(kHandlerOnSetFocus, L"oii", {wParam});
      break;
    // The guard is tested first, so it also works for a guarded control inside the bound one, and
    // no OnKillFocus is fired for a focus that is taken back.
    case plat::WM_KILLFOCUS:
      // wParam: the control receiving the focus.
      if (m_focusGuards.count(otherControl) != 0) {
        // The guarded control does not keep the focus: it goes back to the bound control.
        if (ControlManager() != nullptr) ControlManager()->SetFocusControl(m_nBoundId);
      } else if (IsOutsideBound(otherControl)) {
        fire(kHandlerOnKillFocus, L"oii", {wParam});
      }
      break;
    default:
      break;
  }
}

bool CTInputForwardCtrl::IsOutsideBound(int controlId) {
  // Without a library or with the bound control gone the answer is false, and the focus cases then
  // fire nothing.
  IControl* bound = UILib() != nullptr ? UILib()->GetControl(m_nBoundId) : nullptr;
  return bound != nullptr && controlId != m_nBoundId && bound->IsAncestorOf(controlId) == 0;
}

bool CTInputForwardCtrl::PointerLeftBound() {
  RECT bound{};
  // Without a manager the rectangle stays empty and contains no point, so the pointer counts as
  // gone.
  if (ControlManager() != nullptr) ControlManager()->GetControlScreenRect(m_nBoundId, &bound);
  // The last mouse point the dispatcher recorded, (0, 0) without a library.
  POINT last{};
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&last);
  // Inside the bound rectangle the pointer only moved onto one of its children.
  return plat::PtInRect(&bound, last) == 0;
}

}  // namespace Orvic
