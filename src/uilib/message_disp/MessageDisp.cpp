#include "uilib/message_disp/MessageDisp.h"
#include "uilib/message_disp/EndedInput.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "orvic/ICursorFactory.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IDialogCore.h"
#include "orvic/IPointContainer.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/component/CachedCast.h"
#include "runtime/services/SharedLoadScope.h"

namespace Orvic {

namespace {

using K = MessageDispKeys;

constexpr const char* kLibraryTypeName = "Orvic::IUILib";
constexpr const wchar_t* kHideCursorText = L"##MessageDisp HideCursor\n";
constexpr const wchar_t* kFocusAcceleratorTrace = L"DoAccelateror In Focus Control = %d, UserDoit=%d";
constexpr const wchar_t* kSubRootAcceleratorTrace = L"DoAccelateror In SubRootControl = %d, UserDoit=%d";

bool IsMouseMessage(UINT msg) {
  return (msg >= plat::WM_MOUSEMOVE && msg <= plat::WM_MOUSEWHEEL) || msg == plat::WM_MOUSELEAVE;
}
// Presses and double clicks of the three buttons: an open popup closes on those outside it.
bool IsPress(UINT msg) {
  return msg == 513 || msg == 515 || msg == 516 || msg == 518 || msg == 519 || msg == 521;
}
bool IsLeftOrRightDown(UINT msg) { return msg == 513 || msg == 516; }
// The messages of the user's input: the pointer's, the cursor it asks for, the keys'.
bool IsInputMessage(UINT msg) {
  return IsMouseMessage(msg) || msg == plat::WM_SETCURSOR || (msg >= plat::WM_KEYDOWN && msg <= 264);
}
// The input whose message ended the page it came to. One input can queue more than one
// message (a press at a new place brings its move, a key-down its character): the rest of it
// was the ended page's, and reaches no page. Every window's dispatcher shares it: the next page
// may be in another window.
thread_local LPARAM t_endedInput = 0;
bool OfEndedInput(LPARAM input, UINT msg) { return input != 0 && input == t_endedInput && IsInputMessage(msg); }
bool KeyDown(int virtualKey) { return (plat::GetKeyState(virtualKey) & 0x8000) != 0; }

// Pages being restored on this thread (nested restores counted). Meanwhile what is posted to any
// dispatcher waits, also in the windows the restore makes: the page gets its hover once whole.
thread_local int t_restoresHolding = 0;
// The dispatchers with posted messages that wait for the restores to end.
thread_local std::vector<MessageDisp*> t_heldDispatchers;
// The dispatchers attached to a window on this thread.
thread_local std::vector<MessageDisp*> t_dispatchers;

}  // namespace

bool IsOfEndedInput(UINT msg) { return OfEndedInput(plat::GetMessageExtraInfo(), msg); }

MessageDisp::~MessageDisp() {
  Detach();
  ForgetHeld();
}

void MessageDisp::Attach(HWND window, IUILib* library, IMessageDispOwner* owner, IUINodeTree* tree,
                         IControlManager* manager) {
  m_window = window;
  m_pLibrary = library;
  m_pOwner = owner;
  m_pTree = tree;
  m_pManager = manager;
  m_detached = false;
  if (std::find(t_dispatchers.begin(), t_dispatchers.end(), this) == t_dispatchers.end()) t_dispatchers.push_back(this);
  m_scriptObject.pObject = library;
  std::strncpy(m_scriptObject.szTypeName, kLibraryTypeName, sizeof(m_scriptObject.szTypeName) - 1);
  if (auto* registry = dynamic_cast<IListenerRegistry*>(tree)) registry->AddListener(static_cast<INodeHitTestListener*>(this), 0);
}

void MessageDisp::Detach() {
  if (auto* registry = dynamic_cast<IListenerRegistry*>(m_pTree)) registry->RemoveListener(static_cast<INodeHitTestListener*>(this));
  DisarmCursorHide();
  m_queue.clear();
  ForgetHeld();
  std::erase(t_dispatchers, this);
  if (m_routing > 0) {
    m_detached = true;
    return;
  }
  ForgetServices();
}

void MessageDisp::ForgetServices() {
  m_detached = false;
  m_window = nullptr;
  m_pLibrary = nullptr;
  m_pOwner = nullptr;
  m_pTree = nullptr;
  m_pManager = nullptr;
  m_savedFocus = ControlRef();
  m_scriptObject = ScriptObjectArg{};
}

void MessageDisp::DropPostedMessages() {
  m_queue.clear();
  ForgetHeld();
  m_postsDropped = true;
}

void MessageDisp::Reset() {
  m_hoverId = 0;
  m_savedFocus = ControlRef();
  m_lastMessage = 0;
  m_keyTakenByFocus = 0;
  m_keyDownPending = false;
  m_keyDownPopupFocus = 0;
}

BOOL MessageDisp::HoldPosted() {
  const BOOL wasIdle = m_idle;
  m_idle = FALSE;
  ++t_restoresHolding;
  return wasIdle;
}

void MessageDisp::EndHold(BOOL wasIdle, bool route) {
  m_idle = wasIdle;
  if (t_restoresHolding > 0) --t_restoresHolding;
  if (!route) m_queue.clear();
  if (t_restoresHolding != 0) {
    if (m_idle && !m_queue.empty()) Hold();
    return;
  }
  if (route) RecheckUnderPointer();
  if (m_idle && !m_detached && !m_queue.empty()) Drain();
  // The windows the restore made, or whose controls it showed under the pointer, hear what
  // waited for them. A handler run by one may end a dispatcher still waiting: it leaves the list.
  while (!t_heldDispatchers.empty()) {
    MessageDisp* held = t_heldDispatchers.back();
    t_heldDispatchers.pop_back();
    held->m_held = false;
    if (held->m_idle && !held->m_detached && !held->m_queue.empty()) held->Drain();
  }
}

void MessageDisp::RecheckUnderPointer() {
  POINT pointer{};
  if (m_pManager == nullptr || m_detached || plat::GetCursorPos(&pointer) == 0) return;
  const HWND under = plat::WindowFromPoint(pointer);
  if (under == nullptr) return;
  // The dispatcher of the window under the pointer (this library's host window, or a windowed
  // control's window) asks, once, unless a control shown there already asked.
  for (MessageDisp* serving : t_dispatchers) {
    if (serving->m_window != under || serving->m_detached) continue;
    const bool asked = std::any_of(serving->m_queue.begin(), serving->m_queue.end(),
                                   [](const Posted& entry) { return entry.msg == K::kDestroyedControlMessage; });
    if (!asked) {
      plat::ScreenToClient(under, &pointer);
      serving->m_queue.push_back({K::kDestroyedControlMessage, 0, plat::MAKELPARAM(pointer.x, pointer.y)});
    }
    if (serving != this) serving->Hold();
    return;
  }
}

void MessageDisp::DrainWhenFree() {
  if (t_restoresHolding != 0) {
    Hold();
    return;
  }
  Drain();
}

void MessageDisp::Hold() {
  if (m_held) return;
  m_held = true;
  t_heldDispatchers.push_back(this);
}

void MessageDisp::ForgetHeld() {
  if (!m_held) return;
  m_held = false;
  std::erase(t_heldDispatchers, this);
}

BOOL MessageDisp::OnMessage(IPropertySet* message) {
  if (message == nullptr) return 0;
  // A host's window hands its messages in here: what a handler removes goes once this
  // message has been routed.
  const DeferredReleaseScope releases;
  const UINT msg = static_cast<UINT>(message->GetInt(K::kMessage, 0));
  const WPARAM wParam = message->GetDWord(K::kWParam, 0);
  const LPARAM lParam = static_cast<LPARAM>(message->GetDWord(K::kLParam, 0));
  BOOL handled = 0;
  if (!message->HasInt(K::kPosted)) {
    LRESULT result = static_cast<LRESULT>(message->GetDWord(K::kResult, 0));
    // Posted messages that arrive while this one is routed wait until it has returned.
    const BOOL wasIdle = m_idle;
    m_idle = FALSE;
    handled = Dispatch(0, msg, wParam, lParam, &result);
    m_idle = wasIdle;
    message->SetDWord(K::kResult, static_cast<DWORD_PTR>(result));
  } else {
    // The posted mark is read once and removed: a set handed in again is a sent message.
    const int posted = message->GetInt(K::kPosted, 1);
    message->RemoveInt(K::kPosted);
    bool queued = posted == 0 || m_postsDropped || m_detached;
    for (const Posted& entry : m_queue)
      queued = queued || (entry.msg == msg && entry.wParam == wParam && entry.lParam == lParam);
    if (!queued) m_queue.push_back({msg, wParam, lParam});
  }
  if (m_idle && !m_queue.empty()) DrainWhenFree();
  return handled;
}

void MessageDisp::Drain() {
  while (!m_queue.empty()) {
    const Posted entry = m_queue.front();
    m_queue.pop_front();
    LRESULT ignored = 0;
    // A posted pointer message (a move to where the pointer rests) carries its point in the
    // client coordinates of the window this dispatcher serves: it is hit-tested in that window,
    // as the window's own messages are. So is the library's question what lies under the
    // resting pointer in a windowed control's window (RouteMouse answers it where the pointer
    // rests). The library's other messages keep their routing.
    int window = 0;
    if (entry.msg < K::kFirstUserMessage)
      window = m_windowControlId;
    else if (entry.msg == K::kDestroyedControlMessage)
      window = OwnWindowControl();
    Dispatch(window, entry.msg, entry.wParam, entry.lParam, &ignored);
  }
}

BOOL MessageDisp::Dispatch(int windowControlId, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Posted messages that arrive while this one is routed (a move to where the pointer rests
  // once a scroll moved what lies under it, a hover re-check) wait until it has returned.
  // Sent in the course of an input (the activation a press brings, the focus it moves), a
  // message is of that input too.
  const LPARAM input = plat::GetMessageExtraInfo();
  if (OfEndedInput(input, msg) || m_detached) return 0;
  const ControlRef page(m_pManager, m_pTree != nullptr ? m_pTree->GetRootNode() : 0);
  const BOOL wasIdle = m_idle;
  m_idle = FALSE;
  ++m_routing;
  const BOOL handled = Route(windowControlId, msg, wParam, lParam, result);
  --m_routing;
  m_idle = wasIdle;
  if (input != 0 && page.Ended()) t_endedInput = input;
  if (m_detached) {
    if (m_routing == 0) ForgetServices();
    return handled;
  }
  if (m_idle && !m_queue.empty()) DrainWhenFree();
  return handled;
}

BOOL MessageDisp::Route(int windowControlId, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  m_lastMessage = msg;
  if (m_pTree == nullptr || m_pManager == nullptr) return 0;
  // What one message makes the controls look up more than once is reached once.
  const SharedLoadScope batch;
  LRESULT local = 0;
  if (result == nullptr) result = &local;
  m_windowControlId = windowControlId;
  if (msg == plat::WM_MOUSEMOVE && !m_tracking) {
    // The record's size is the platform's own (a pointer wide handle inside); the platform
    // refuses any other, and the window would never hear the pointer leave.
    plat::TRACKMOUSEEVENT track;
    // The record's own size (the window handle widens it on 64 bits): the platform refuses any
    // other, and then no leave would ever come when the pointer leaves the window.
    track.cbSize = sizeof(track);
    track.dwFlags = plat::TME_HOVER | plat::TME_LEAVE;
    track.hwndTrack = m_window;
    track.dwHoverTime = 1;
    m_tracking = plat::_TrackMouseEvent(&track);
  } else if (msg == plat::WM_MOUSELEAVE) {
    m_tracking = FALSE;
  }

  if (IsMouseMessage(msg) || msg == K::kDestroyedControlMessage) {
    if (msg != K::kDestroyedControlMessage) ShowCursorOnMove(msg, lParam);
    if (m_autoHide && m_cursorHidden) return 0;
    return RouteMouse(msg, wParam, lParam, result);
  }
  if (msg >= plat::WM_KEYDOWN && msg <= 264) return DoAccelerator(msg, wParam, lParam, result);
  if (msg == plat::WM_INPUTLANGCHANGEREQUEST || msg == plat::WM_IME_STARTCOMPOSITION) {
    m_pManager->UpdateInputMethod(windowControlId);
    return static_cast<BOOL>(
        m_pManager->DispatchControlMessage(msg, wParam, lParam, result, m_pManager->GetFocusControl()) != 0);
  }
  if (msg > K::kFirstUserMessage) return RouteMouse(msg, wParam, lParam, result);
  switch (msg) {
    case plat::WM_SETFOCUS:
      if (m_pManager->GetFocusControl() == 0 && m_savedFocus.Id() != 0 && !m_savedFocus.Ended())
        m_pManager->SetFocusControl(m_savedFocus.Id());
      return 0;
    case plat::WM_KILLFOCUS:
      OnKillFocus(wParam);
      return 0;
    case plat::WM_SETCURSOR:
      // The platform asks for the cursor before it hands over the move that brought the
      // pointer here: a control that picks its cursor by the point (a link in rich text) is
      // to see where the pointer is now, not where the last move left it.
      RecordPointerNow();
      *result = OnSetCursor(wParam, lParam);
      return *result != 0 ? 1 : 0;
    case plat::WM_WINDOWPOSCHANGED:
    case plat::WM_MOVING: {
      LRESULT zero = 0;
      m_pManager->DispatchControlMessage(msg, wParam, lParam, &zero, windowControlId);
      return 0;
    }
    case plat::WM_NOTIFY: {
      const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
      if (header != nullptr && (header->code == plat::NM_CLICK || header->code == static_cast<UINT>(-3)))
        m_pManager->DispatchControlMessage(msg, wParam, lParam, result, windowControlId);
      return 0;
    }
    case plat::WM_CAPTURECHANGED:
      OnCaptureChanged(lParam);
      return 0;
    default:
      return 0;
  }
}

HWND MessageDisp::WindowOf(int windowControlId) {
  if (windowControlId == 0) return m_window;
  return m_pManager->GetControlWindow(windowControlId);
}

POINT MessageDisp::UnscaledPoint(int x, int y) {
  if (m_pOwner != nullptr && m_pOwner->GetAnchorRoot()) {
    const float q = m_pOwner->GetPointScale();
    if (q != 0.0f) {
      x = static_cast<int>(static_cast<float>(x) / q);
      y = static_cast<int>(static_cast<float>(y) / q);
    }
  }
  return POINT{x, y};
}

void MessageDisp::RecordCursorPos(HWND window, POINT point) {
  plat::ClientToScreen(window, &point);
  if (m_pOwner != nullptr) m_pOwner->SetCursorScreenPos(point);
}

void MessageDisp::RecordPointerNow() {
  POINT pointer{};
  if (m_pOwner == nullptr || plat::GetCursorPos(&pointer) == 0) return;
  const HWND window = WindowOf(m_windowControlId);
  plat::ScreenToClient(window, &pointer);
  RecordCursorPos(window, UnscaledPoint(pointer.x, pointer.y));
}

int MessageDisp::OwnWindowControl() {
  if (m_windowControlId != 0 || m_pManager == nullptr || m_window == nullptr) return m_windowControlId;
  return m_pManager->FindControlByWindow(m_window);
}

POINT MessageDisp::PointerNowIn(HWND window, bool* elsewhere) {
  POINT pointer{};
  plat::GetCursorPos(&pointer);
  *elsewhere = plat::WindowFromPoint(pointer) != window;
  plat::ScreenToClient(window, &pointer);
  return UnscaledPoint(pointer.x, pointer.y);
}

BOOL MessageDisp::RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == plat::WM_MOUSEMOVE) m_lastMovePos = lParam;
  const LPARAM position = msg > K::kFirstUserMessage ? m_lastMovePos : lParam;
  const HWND window = WindowOf(m_windowControlId);
  // The library asks what lies under the resting pointer (a control shown or removed there). In
  // a windowed control's window the answer is where the pointer rests now, not where the
  // window's last move was (a window made under the resting pointer had none, and one a dialog
  // covered meanwhile had an old one). The question moves no pointer: the place the library
  // keeps stays.
  const bool recheck = msg == K::kDestroyedControlMessage;
  bool pointerElsewhere = false;
  const POINT unscaled = recheck && m_windowControlId != 0
                             ? PointerNowIn(window, &pointerElsewhere)
                             : UnscaledPoint(plat::GET_X_LPARAM(position), plat::GET_Y_LPARAM(position));
  int x = unscaled.x;
  int y = unscaled.y;
  if (msg != plat::WM_MOUSEWHEEL && !recheck) RecordCursorPos(window, unscaled);
  const int fromNode = m_windowControlId != 0 ? m_windowControlId : -1;

  const int capture = m_pManager->GetCaptureControl();
  // The pointer leaving this window is news only to a capture control of this window. One in
  // another window took its press as the pointer arrived there: the leave of the window the
  // pointer came from reaches this dispatcher later, and would end that press.
  if (capture != 0 && (msg != plat::WM_MOUSELEAVE || m_pManager->GetOwningWindow(capture) == window)) {
    POINT point{x, y};
    m_pTree->MapPoint(fromNode, capture, &point);
    FollowMouse(msg, point.x, point.y, capture);
    const ControlRef page = PageRef();
    m_pManager->DispatchControlMessage(msg, wParam, plat::MAKELPARAM(point.x, point.y), result, capture);
    // The capture control's handler may have ended the page: the capture's id may be the next
    // page's control's by now.
    if (!page.Ended()) AfterCapturedMessage(msg, capture, page, POINT{x, y});
    return 1;
  }

  const int popup = m_pManager->GetCurrentControl();
  if (popup != 0 && IsPress(msg)) {
    POINT point{x, y};
    m_pTree->MapPoint(fromNode, popup, &point);
    IControl* control = m_pManager->GetControl(popup);
    if (auto* container = dynamic_cast<IPointContainer*>(control)) {
      RECT screen{};
      m_pManager->GetControlScreenRect(popup, &screen);
      // The popup's hide handlers may end the page the press came to: the press is not the
      // next page's.
      const ControlRef page = PageRef();
      if (!container->ContainsPoint(point.x + screen.left, point.y + screen.top)) control->Show(FALSE);
      if (page.Ended()) return 0;
    }
  }

  if (msg == plat::WM_MOUSELEAVE) {
    const int hover = m_hoverId;
    // The leaves' handlers may end the page, and a page restored meanwhile keeps a hover of its
    // own: the dispatcher then only forgets the hover it held.
    const ControlRef page = PageRef();
    const ControlRef windowControl(m_pManager, m_windowControlId);
    LRESULT ignored = 0;
    if (hover != 0) m_pManager->DispatchControlMessage(plat::WM_MOUSELEAVE, 0, 0, &ignored, hover);
    if (m_windowControlId != 0 && m_windowControlId != hover && windowControl.Alive())
      m_pManager->DispatchControlMessage(plat::WM_MOUSELEAVE, 0, 0, &ignored, m_windowControlId);
    if (page.Ended())
      m_hoverId = 0;
    else
      ForgetWindowHover(window, hover);
    if (m_pScene != nullptr) {
      if (m_pScene->IsDrawLocked()) {
        ShowExclusiveElement(FALSE);
      } else {
        m_pScene->SetExclusiveElement(nullptr);
      }
    }
    return 0;
  }
  if (msg == plat::WM_MOUSEWHEEL) {
    POINT client{x, y};
    plat::ScreenToClient(window, &client);
    x = client.x;
    y = client.y;
  }

  // The pointer over another window (one inside this window, a platform tree view filling a
  // control, or one over it) is over nothing of this window, as its messages would say.
  int target = pointerElsewhere ? 0 : HitTest(x, y);
  // The library's host window answers for its own controls only: a control of a window inside
  // it (a page with a window of its own) is that window's dispatcher's to hover.
  if (recheck && target != 0 && m_pManager->GetOwningWindow(target) != window) target = 0;
  // The leave, hover and cursor handlers below may end the control hit, or the whole page with
  // a next page restored that gives out the same ids: the message then goes nowhere.
  const ControlRef hit(m_pManager, target);
  if (IsLeftOrRightDown(msg) && target != 1) {
    // Raising a dialog moves its window, and a handler of that move may end the page.
    RaiseDialogs(target);
    if (hit.Ended()) return DropEndedTarget();
  }

  if (!MoveHover(target, hit)) return DropEndedTarget();
  if (m_hoverId == 0 && IsLeftOrRightDown(msg)) {
    // The focus control's kill-focus handlers may end the page: the press then goes nowhere.
    const ControlRef page = PageRef();
    m_pManager->SetFocusControl(0);
    if (page.Ended()) return 0;
  }

  if (m_hoverId != 0) {
    const int hover = m_hoverId;
    POINT point{x, y};
    m_pTree->MapPoint(fromNode, hover, &point);
    FollowMouse(msg, point.x, point.y, hover);
    m_pManager->DispatchControlMessage(msg, wParam, plat::MAKELPARAM(point.x, point.y), result, hover);
    return 1;
  }
  POINT point{x, y};
  m_pTree->MapPoint(fromNode, 1, &point);
  FollowMouse(msg, point.x, point.y, 1);
  return 0;
}

int MessageDisp::HitTest(int x, int y) {
  const int hit = m_windowControlId != 0 ? m_pTree->HitTestNode(m_windowControlId, x, y, TRUE)
                                         : m_pTree->NodeFromPoint(x, y, TRUE);
  return hit == -1 ? 0 : hit;
}

void MessageDisp::RaiseDialogs(int target) {
  // Raising a dialog moves its window, and a handler of that move may end the page: the walk up
  // the tree stops there, its ids being the next page's.
  const ControlRef page = PageRef();
  for (int node = target; node > 0;) {
    auto* dialog = CachedDynamicCast<IDialogCore>(m_pManager->GetControlCore(node));
    if (dialog != nullptr && dialog->IsDialog()) {
      if (IControl* control = m_pManager->GetControl(node)) control->BringToTop();
      if (page.Ended()) return;
    }
    node = m_pTree->GetParentNode(node);
  }
}

bool MessageDisp::MoveHover(int target, const ControlRef& hit) {
  if (target != m_hoverId) {
    const int old = m_hoverId;
    LRESULT ignored = 0;
    if (old != 0)
      m_pManager->DispatchControlMessage(plat::WM_MOUSELEAVE, static_cast<WPARAM>(target), 0, &ignored, old);
    if (hit.Ended()) return false;
    SetHover(target);
    if (target != 0)
      m_pManager->DispatchControlMessage(plat::WM_MOUSEHOVER, static_cast<WPARAM>(old), 0, &ignored, target);
    if (hit.Ended()) return false;
    OnSetCursor(0, 0);
    if (hit.Ended()) return false;
  } else if (target != m_pManager->GetHoverControlID()) {
    SetHover(target);
  }
  return true;
}

void MessageDisp::ForgetWindowHover(HWND window, int hover) {
  // The library's hover may already name a control of the window the pointer went on to:
  // that one stays.
  const int libraryHover = m_pManager->GetHoverControlID();
  if (libraryHover != 0 && libraryHover != hover && m_pManager->GetOwningWindow(libraryHover) != window)
    m_hoverId = 0;
  else
    ClearHover();
}

void MessageDisp::AfterCapturedMessage(UINT msg, int capture, const ControlRef& page, POINT point) {
  // The capture control's handler may have ended the page, or the library let go of the window.
  if (m_pManager == nullptr || m_pTree == nullptr || page.Ended()) return;
  if (msg == plat::WM_MOUSELEAVE) {
    // The pointer left this window while a control of it held the pointer. The hover ends as it
    // does without a capture: the control under the pointer when it comes back is hovered anew,
    // and a button that the leave put back to normal presses again.
    const int hover = m_hoverId;
    const ControlRef hovered(m_pManager, hover);
    LRESULT ignored = 0;
    if (hover != 0 && hover != capture && hovered.Alive())
      m_pManager->DispatchControlMessage(plat::WM_MOUSELEAVE, 0, 0, &ignored, hover);
    if (m_pManager != nullptr && !page.Ended()) ForgetWindowHover(WindowOf(m_windowControlId), hover);
    return;
  }
  // While a control holds the pointer the hover stays where the press found it. Once it let go
  // (the release of its press; a control that holds only the library's capture lets go without
  // the window hearing of it), the hover goes to what lies under the pointer now, as for any
  // message nobody holds: otherwise the hover control keeps a hover the pointer left, and a
  // button released outside itself would never be hovered, and so never pressed, again.
  if (m_pManager->GetCaptureControl() != 0 || msg == plat::WM_MOUSEWHEEL) return;
  // The cores filter the hit by the message: this one, not one sent while it was handled.
  m_lastMessage = msg;
  const int target = HitTest(point.x, point.y);
  if (!MoveHover(target, ControlRef(m_pManager, target))) ClearHover();
}

ControlRef MessageDisp::PageRef() {
  return ControlRef(m_pManager, m_windowControlId != 0 ? m_windowControlId : m_pTree->GetRootNode());
}

BOOL MessageDisp::DropEndedTarget() {
  // The next message hit-tests afresh and gives the hover to what lies under the pointer then.
  ClearHover();
  return 0;
}

void MessageDisp::SetHover(int id) {
  m_hoverId = id;
  m_pManager->SetHoverControlID(id);
  // The cursor component follows the window that holds the hover control.
  if (m_pCursor != nullptr) m_pCursor->SetCursorWindow(id != 0 ? m_pManager->GetOwningWindow(id) : nullptr);
}

void MessageDisp::ClearHover() { SetHover(0); }

void MessageDisp::FollowMouse(UINT msg, int x, int y, int controlId) {
  if (msg != plat::WM_MOUSEMOVE || m_pScene == nullptr) return;
  RECT node{};
  m_pTree->GetNodeRect(controlId, FALSE, &node);
  RECT inWindow = node;
  m_pManager->MapRectToWindow(&inWindow, controlId, &node);
  x += inWindow.left;
  y += inWindow.top;
  POINT offset{};
  const int layout = m_pOwner != nullptr ? m_pOwner->GetCurrentLayout(&offset) : 0;
  if (layout != 0) {
    IControl* control = m_pManager->GetControl(layout);
    if (control != nullptr && control->IsVisible()) {
      RECT rect{};
      control->GetRect(&rect, FALSE);
      const int px = x - offset.x;
      const int py = y - offset.y;
      const RECT moved{px, py, px + (rect.right - rect.left), py + (rect.bottom - rect.top)};
      control->SetRect(&moved);
    }
  }
  if (m_pScene->IsDrawLocked()) {
    IVisualElement* element = m_pScene->GetExclusiveElement();
    if (element != nullptr && !element->IsShown()) ShowExclusiveElement(TRUE);
  }
  m_pScene->MoveExclusiveElement(x, y);
}

void MessageDisp::ShowExclusiveElement(BOOL show) {
  IVisualElement* element = m_pScene != nullptr ? m_pScene->GetExclusiveElement() : nullptr;
  if (element == nullptr) return;
  element->SetVisible(show);
  if (m_pHost != nullptr) m_pHost->InvalidateElement(element);
}

BOOL MessageDisp::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  const int hitCode = LOWORD(static_cast<std::uintptr_t>(lParam));
  if (hitCode >= 10 && hitCode <= 17) return 0;
  const int capture = m_pManager->GetCaptureControl();
  const int target = capture != 0 ? capture : m_hoverId;
  IControlCore* core = m_pManager->GetControlCore(target);
  if (core != nullptr) {
    const int cursorId = core->GetCustomCursorID();
    if (cursorId != -1 && m_pCursor != nullptr && m_pCursor->SetCustomCursor(cursorId)) {
      if (m_pScene != nullptr) m_pScene->SetExclusiveElement(nullptr);
      return 1;
    }
  }
  LRESULT answer = 0;
  if (target != 0 && m_pManager->DispatchControlMessage(plat::WM_SETCURSOR, wParam, lParam, &answer, target) != 0)
    return 1;
  if (m_pCursor != nullptr) m_pCursor->SetStandardCursor(0);
  return 1;
}

void MessageDisp::OnKillFocus(WPARAM wParam) {
  const HWND next = reinterpret_cast<HWND>(wParam);
  // The focus moving to another window of this library (a windowed control's, or the host
  // window it is attached to) keeps the focus control.
  if (next != nullptr && (m_pManager->FindControlByWindow(next) != 0 || next == m_pManager->GetHostWindow())) return;
  // Kept with its registration: the window may take the focus back after the page that had it
  // ended and the next page gave its id to another control.
  m_savedFocus = ControlRef(m_pManager, m_pManager->GetFocusControl());
  const ControlRef hovered(m_pManager, m_hoverId);
  m_pManager->SetFocusControl(0);
  if (next == nullptr) return;
  LRESULT ignored = 0;
  if (m_hoverId != 0 && !hovered.Ended())
    m_pManager->DispatchControlMessage(plat::WM_MOUSELEAVE, 0, 0, &ignored, m_hoverId);
  ClearHover();
}

void MessageDisp::OnCaptureChanged(LPARAM lParam) {
  if (m_hoverId != 0) {
    RECT rect{};
    POINT cursor{};
    IControl* hover = m_pManager->GetControl(m_hoverId);
    if (hover != nullptr) hover->GetRect(&rect, TRUE);
    if (m_pLibrary != nullptr) m_pLibrary->GetCursorScreenPos(&cursor);
    const bool inside = cursor.x >= rect.left && cursor.x < rect.right && cursor.y >= rect.top && cursor.y < rect.bottom;
    if (!inside) {
      // The leave's handlers may end the page, and a page restored meanwhile has a hover and a
      // capture of its own (a handler may have handed its control the pointer): the dispatcher
      // then only forgets the hover it held.
      const ControlRef page = PageRef();
      LRESULT ignored = 0;
      const WPARAM under = static_cast<WPARAM>(m_pManager->ControlUnderCursor());
      m_pManager->DispatchControlMessage(plat::WM_MOUSELEAVE, under, 0, &ignored, m_hoverId);
      if (page.Ended()) {
        m_hoverId = 0;
        return;
      }
      ClearHover();
    }
  }
  const HWND holder = reinterpret_cast<HWND>(lParam);
  const bool ours = holder != nullptr && (m_pManager->FindControlByWindow(holder) != 0 || holder == m_pManager->GetHostWindow());
  if (!ours) m_pManager->SetCaptureControl(0);
}

BOOL MessageDisp::DoAccelerator(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  BOOL handled = 0;
  // A control that consumed the key-down of Tab or Enter (a multi-line field breaking its line)
  // takes the character too; the others leave Tab and Enter to the shortcuts.
  const bool takenByFocus = msg == plat::WM_CHAR && m_keyTakenByFocus == wParam;
  if (msg == plat::WM_CHAR) m_keyTakenByFocus = 0;
  // The character of a key-down that an open popup took and that closed it or moved the focus
  // out of it (the Enter that picks a row of a menu gives the focus back to the field the menu
  // came up over) goes to nobody: neither the control that has the focus now nor the shortcuts.
  // Any other character goes to the focus control, also one a key-down handler gave the focus to
  // (a page that starts a search field on the first key typed).
  const bool typedForPopup = msg == plat::WM_CHAR && m_keyDownPending && m_keyDownPopupFocus != 0 &&
                             m_pManager->GetFocusControl() != m_keyDownPopupFocus;
  if (msg == plat::WM_CHAR || msg == plat::WM_KEYUP) m_keyDownPending = false;
  if (msg == plat::WM_KEYDOWN) {
    m_keyDownPending = true;
    m_keyDownPopupFocus = FocusInOpenPopup();
  }
  if (typedForPopup) return 1;
  if (msg == plat::WM_CHAR && !takenByFocus && m_pOwner != nullptr && m_pOwner->ShortcutsEnabled()) {
    if (wParam == plat::VK_TAB) {
      FocusNextTabStop();
      handled = 1;
    } else if (wParam == plat::VK_RETURN) {
      ClickDefaultButton();
      handled = 1;
    }
  }
  if (handled) return 1;
  BOOL userDoit = 0;
  const int focus = m_pManager->GetFocusControl();
  // Every step below calls out (the control's handlers, its script, the hooks). A step that
  // ended the control it reached ends the walk: the page may be gone, and the ids it would climb
  // by the next page's.
  const ControlRef focused(m_pManager, focus);
  if (focus != 0) userDoit = m_pManager->DispatchControlMessage(msg, wParam, lParam, result, focus) != 0 ? 1 : 0;
  if (msg == plat::WM_KEYDOWN) m_keyTakenByFocus = userDoit != 0 ? wParam : 0;
  if (msg != 256 && msg != 257 && msg != 260 && msg != 261) return userDoit;
  if (focus != 0) {
    if (focused.Ended()) return userDoit;
    userDoit |= FireAccelerator(focus, msg, wParam, lParam);
    if (userDoit) {
      m_trace.Trace(kFocusAcceleratorTrace, focus, userDoit);
      return userDoit;
    }
    if (focused.Ended()) return userDoit;
  }
  int current = focus != 0 ? focus : 1;
  // Each sub-root is asked once, whatever the controls answer for their top level.
  std::unordered_set<int> asked;
  while (current != 0) {
    IControl* control = m_pManager->GetControl(current);
    const int root = control != nullptr ? control->GetTopLevelId() : 0;
    if (!asked.insert(root).second) break;
    if (root != focus) {
      const ControlRef asking(m_pManager, root);
      userDoit = FireAccelerator(root, msg, wParam, lParam);
      if (userDoit) {
        m_trace.Trace(kSubRootAcceleratorTrace, root, userDoit);
        break;
      }
      if (asking.Ended()) break;
    }
    if (root == 1) {
      m_trace.Trace(kSubRootAcceleratorTrace, root, userDoit);
      break;
    }
    if (root == 0) break;
    const int parent = m_pTree->GetParentNode(root);
    current = parent == -1 ? 0 : parent;
  }
  return userDoit;
}

int MessageDisp::FocusInOpenPopup() {
  const int focus = m_pManager->GetFocusControl();
  const int popup = m_pManager->GetCurrentControl();
  if (focus == 0 || popup == 0) return 0;
  return focus == popup || m_pTree->IsAncestorOf(popup, focus) != 0 ? focus : 0;
}

BOOL MessageDisp::FireAccelerator(int controlId, UINT msg, WPARAM wParam, LPARAM) {
  IControlCore* core = m_pManager->GetControlCore(controlId);
  IPropertySet* bag = ScratchBag();
  if (core == nullptr || bag == nullptr) return 0;
  const bool keyUp = msg == 257 || msg == 261;
  const bool ctrl = KeyDown(0x11) || KeyDown(0xA3);
  const bool shift = KeyDown(0xA0) || KeyDown(0xA1);
  const bool alt = KeyDown(0xA4) || KeyDown(0xA5);
  const BYTE key = static_cast<BYTE>(wParam);
  bag->Clear();
  bag->SetInt(K::kEventKey, static_cast<int>(K::kAcceleratorEvent));
  bag->SetInt(K::kAcceleratorKeyUp, keyUp ? 1 : 0);
  bag->SetByte(K::kAcceleratorKey, key);
  bag->SetInt(K::kAcceleratorShift, shift ? 1 : 0);
  bag->SetInt(K::kAcceleratorCtrl, ctrl ? 1 : 0);
  bag->SetInt(K::kAcceleratorAlt, alt ? 1 : 0);
  int scriptHandled = 0;
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(controlId), ScriptArg::Int(keyUp ? 1 : 0),
                            ScriptArg::Int(key),  ScriptArg::Bool(ctrl), ScriptArg::Bool(shift),
                            ScriptArg::Bool(alt), ScriptArg::OutBool(&scriptHandled)};
  core->FireEvent(K::kAcceleratorEvent, bag, K::kOnAccelerator, L"oiiibbb>b", args, sizeof(args) / sizeof(args[0]));
  const bool hookHandled = bag->HasInt(K::kHookHandled) && bag->GetInt(K::kHookHandled, 1) != 0;
  return hookHandled || scriptHandled != 0 ? 1 : 0;
}

void MessageDisp::FocusNextTabStop() {
  const int start = m_pTree->GetNextNode(m_pManager->GetFocusControl(), TRUE);
  // A node met twice ends the walk: at most one step per node even when the start node is
  // hidden meanwhile and the walk never comes back to it.
  std::unordered_set<int> seen;
  for (int node = start; node > 0 && seen.insert(node).second; node = m_pTree->GetNextNode(node, TRUE)) {
    IControlCore* core = m_pManager->GetControlCore(node);
    if (core != nullptr && core->GetTabStop()) {
      if (IControl* control = m_pManager->GetControl(node)) control->SetFocus();
      return;
    }
  }
}

// The event bag, made again when an earlier making failed (no memory then, or the module's
// services were not up when the dispatcher was built).
IPropertySet* MessageDisp::ScratchBag() {
  if (!m_scratch) m_scratch.CreatePropertySet();
  return m_scratch.Get();
}

void MessageDisp::ClickDefaultButton() {
  const int button = m_pManager->GetDefaultButton(m_windowControlId);
  IControlCore* core = m_pManager->GetControlCore(button);
  IPropertySet* bag = ScratchBag();
  if (core == nullptr || bag == nullptr) return;
  bag->Clear();
  bag->SetInt(K::kEventKey, static_cast<int>(K::kDefaultButtonEvent));
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(button), ScriptArg::Int(0), ScriptArg::Int(0)};
  core->FireEvent(K::kDefaultButtonEvent, bag, K::kOnDefaultButton, L"oiii", args, sizeof(args) / sizeof(args[0]));
}

void MessageDisp::TestNodeHit(int nodeId, int x, int y, int* outside) {
  if (outside == nullptr) return;
  IControlCore* core = m_pManager != nullptr ? m_pManager->GetControlCore(nodeId) : nullptr;
  if (core == nullptr) {
    *outside = 1;
    return;
  }
  // The core answers for the point and the message being routed. A control whose message mask
  // (or list of user messages) names the message lets it pass through to what lies beneath:
  // the default empty mask keeps every message.
  const bool transparent = core->IsTransparentAt(x, y, static_cast<int>(m_lastMessage)) != 0 ||
                           core->IsMessageWanted(0, 0, m_lastMessage) != 0;
  *outside = transparent ? 1 : 0;
}

void MessageDisp::ArmCursorHide(int delay, IUIClock* clock) {
  if (clock == nullptr || m_autoHide) return;
  m_pClock = clock;
  m_hideDelay = delay;
  m_autoHide = TRUE;
  m_lastMoveTick = plat::GetTickCount();
  static_cast<IListenerRegistry*>(clock)->AddListener(static_cast<IUIClockSink*>(this), 0);
}

void MessageDisp::DisarmCursorHide() {
  if (m_pClock != nullptr) static_cast<IListenerRegistry*>(m_pClock)->RemoveListener(static_cast<IUIClockSink*>(this));
  m_pClock = nullptr;
  m_autoHide = FALSE;
}

void MessageDisp::ShowCursorOnMove(UINT msg, LPARAM lParam) {
  if (!m_autoHide) return;
  const int x = plat::GET_X_LPARAM(lParam);
  const int y = plat::GET_Y_LPARAM(lParam);
  if (msg == plat::WM_MOUSEMOVE && x == m_lastX && y == m_lastY) return;
  m_lastX = x;
  m_lastY = y;
  if (m_cursorHidden) {
    m_cursorHidden = FALSE;
    for (int guard = 0; plat::ShowCursor(TRUE) < 0 && guard < 1024; ++guard) {
    }
    if (IVisualElement* element = m_pScene != nullptr ? m_pScene->GetExclusiveElement() : nullptr)
      element->SetEnabled(TRUE);
  }
  m_lastMoveTick = plat::GetTickCount();
}

void MessageDisp::OnUIClock() {
  if (!m_autoHide || m_cursorHidden || m_pClock == nullptr) return;
  if (plat::GetTickCount() - m_lastMoveTick >= static_cast<DWORD>(m_hideDelay)) HideCursor();
}

void MessageDisp::OnInterval(std::uint32_t, std::uint32_t) { HideCursor(); }

void MessageDisp::HideCursor() {
  if (!m_autoHide || m_pClock == nullptr || m_cursorHidden) return;
  m_cursorHidden = TRUE;
  int count = 0;
  for (int guard = 0; (count = plat::ShowCursor(FALSE)) >= 0 && guard < 1024; ++guard) {
  }
  if (count < -1) plat::ShowCursor(TRUE);
  if (IVisualElement* element = m_pScene != nullptr ? m_pScene->GetExclusiveElement() : nullptr)
    element->SetEnabled(FALSE);
  plat::OutputDebugStringW(kHideCursorText);
}

}  // namespace Orvic
