// The message dispatcher of one window (the library's host window or a windowed control's):
// turns window messages into calls on the control manager. Mouse messages are routed to the
// capture control, else to the control under the point (hit-tested through the node tree, with
// the cores filtering the hits); hover changes send WM_MOUSELEAVE / WM_MOUSEHOVER to the old and
// new control and set the cursor. Keys go through Tab, Enter and the accelerator events; focus
// is saved when the window loses it to a foreign window. Host windows hand their messages in
// as property sets through the IMessageSink side; posted ones are queued (without duplicates)
// until no sent message is being dispatched.
#pragma once

#include <cstdint>
#include <deque>

#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IMessageSink.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IVisualElement.h"
#include "orvic/SharedServices.h"
#include "orvic/WinTypes.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"

struct ICursorFactory;
struct IElementHost;
struct IScene;
namespace Orvic {
struct IUILib;
}

namespace Orvic {

// What the dispatcher asks of the library that owns it beyond Orvic::IUILib.
struct IMessageDispOwner {
  // Non-zero when the root follows the anchor layout, so mouse points are unscaled.
  virtual BOOL GetAnchorRoot() = 0;
  // The height ratio times the scale factor of the library; 1.0 when not scaled.
  virtual float GetPointScale() = 0;
  // Records the last mouse position in screen coordinates.
  virtual void SetCursorScreenPos(POINT screen) = 0;
  // TRUE when the library has a configuration and its GetShortcutDisabled answers FALSE: then
  // Tab and Enter in WM_CHAR move the focus and press the default button.
  virtual BOOL ShortcutsEnabled() = 0;
  // The control of the current layout (0: none) and the offset it keeps to the mouse.
  virtual int GetCurrentLayout(POINT* offset) = 0;

 protected:
  ~IMessageDispOwner() = default;
};

// Message numbers and keys the dispatcher handles; named once here.
struct MessageDispKeys {
  static constexpr std::uint32_t kMessage = 0;
  static constexpr std::uint32_t kWParam = 1;
  static constexpr std::uint32_t kLParam = 2;
  static constexpr std::uint32_t kResult = 3;
  static constexpr std::uint32_t kPosted = 12;
  static constexpr std::uint32_t kEventKey = 4;
  static constexpr std::uint32_t kHookHandled = 7;
  static constexpr std::uint32_t kAcceleratorEvent = 0x300020;
  static constexpr std::uint32_t kAcceleratorKeyUp = 0x300021;
  static constexpr std::uint32_t kAcceleratorKey = 0x300022;
  static constexpr std::uint32_t kAcceleratorShift = 0x300023;
  static constexpr std::uint32_t kAcceleratorCtrl = 0x300024;
  static constexpr std::uint32_t kAcceleratorAlt = 0x300025;
  static constexpr std::uint32_t kDefaultButtonEvent = 0x300200;
  static constexpr int kOnAccelerator = 23;
  static constexpr int kOnDefaultButton = 41;
  static constexpr UINT kDestroyedControlMessage = 1195;
  static constexpr UINT kFirstUserMessage = 1024;
};

class MessageDisp final : public IMessageSink, public INodeHitTestListener, public IUIClockSink {
 public:
  MessageDisp() = default;
  ~MessageDisp();
  MessageDisp(const MessageDisp&) = delete;
  MessageDisp& operator=(const MessageDisp&) = delete;

  // Fills the services and registers the hit-test listener with the node tree; none owned.
  void Attach(HWND window, IUILib* library, IMessageDispOwner* owner, IUINodeTree* tree,
              IControlManager* manager);
  // The scene and element host of the owner's window (either may be null); not owned.
  void SetScene(IScene* scene, IElementHost* host) {
    m_pScene = scene;
    m_pHost = host;
  }
  // The cursor component (may be null); not owned.
  void SetCursorFactory(ICursorFactory* cursor) { m_pCursor = cursor; }
  // Removes the hit-test listener, disarms the auto-hide, drops the posted messages and forgets
  // every service. Detached while it routes a message (the library shut down from a hook), it
  // routes nothing more but keeps the services until that message has returned: the route goes
  // on over the page that ended, as it does after any handler that ends the page.
  void Detach();
  // The window it serves has ended while one of its messages still runs: the posted messages
  // that wait are dropped and none is taken any more, as their points and ids belong to a page
  // that is gone. The message being routed finishes as it began.
  void DropPostedMessages();
  // Forgets hover, saved focus and last message (the library was emptied).
  void Reset();
  // While a page is restored, the messages posted meanwhile (the hover re-check a control shown
  // under the resting pointer asks for) wait as they do while a message is routed, in this
  // dispatcher and in those of the windows on the thread (the page's own windows among them):
  // they reach the page once it is whole. HoldPosted answers what EndHold takes back; EndHold
  // routes what waits once no hold and no message is left, unless told to drop its own (the
  // library went), and then what waits in the other dispatchers.
  BOOL HoldPosted();
  void EndHold(BOOL wasIdle, bool route);

  // IMessageSink: routes a sent message (key 3 gets the result) or queues a posted one;
  // whether a sent message was handled (0 for posted ones).
  BOOL OnMessage(IPropertySet* message) override;
  // Routes one message of the window of windowControlId (0: the library's host window).
  BOOL Dispatch(int windowControlId, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // INodeHitTestListener / IUIClockSink
  int IsAlive() override { return 1; }
  void TestNodeHit(int nodeId, int x, int y, int* outside) override;
  void OnUIClock() override;
  void OnInterval(std::uint32_t timerId, std::uint32_t cookie) override;

  // Hides the cursor after delay ms without pointer movement, checked on the clock's ticks;
  // nothing for a null clock or when already armed. The clock is not owned.
  void ArmCursorHide(int delay, IUIClock* clock);
  // Stops the auto-hide and leaves the clock's listeners.
  void DisarmCursorHide();

  int GetHoverId() const { return m_hoverId; }
  BOOL IsCursorHidden() const { return m_cursorHidden; }

 private:
  // Dispatch's work, with posted messages held back.
  BOOL Route(int windowControlId, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void FollowMouse(UINT msg, int x, int y, int controlId);
  BOOL OnSetCursor(WPARAM wParam, LPARAM lParam);
  void OnKillFocus(WPARAM wParam);
  void OnCaptureChanged(LPARAM lParam);
  BOOL DoAccelerator(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL FireAccelerator(int controlId, UINT msg, WPARAM wParam, LPARAM lParam);
  // The focus control when it is the open popup or lies inside it; 0 otherwise.
  int FocusInOpenPopup();
  void FocusNextTabStop();
  void ClickDefaultButton();
  // The registration of the page this dispatcher routes for (its window control's, or the root's):
  // a handler that ended it leaves the dispatcher only its own state.
  ControlRef PageRef();
  // The control a pointer message was hit-tested to ended while the hover moved to it: the
  // message goes nowhere and the hover is forgotten. Answers 0.
  BOOL DropEndedTarget();
  // Hands the hover to target as the pointer moved onto it: the old hover control's leave, the
  // target's hover and the cursor. False when a handler ended target.
  bool MoveHover(int target, const ControlRef& hit);
  // The pointer left window: this dispatcher's hover ends (hover was it before the leave).
  void ForgetWindowHover(HWND window, int hover);
  // After the capture control took a pointer message at point (client coordinates of the
  // window): the hover catches up with a capture that ended or a window the pointer left.
  void AfterCapturedMessage(UINT msg, int capture, const ControlRef& page, POINT point);
  void SetHover(int id);
  void ClearHover();
  int HitTest(int x, int y);
  void RaiseDialogs(int target);
  void ShowCursorOnMove(UINT msg, LPARAM lParam);
  void HideCursor();
  void ShowExclusiveElement(BOOL show);
  HWND WindowOf(int windowControlId);
  // A client point of the window in the library's unscaled layout coordinates.
  POINT UnscaledPoint(int x, int y);
  // Stores an unscaled client point of the window in the library as the last cursor position.
  void RecordCursorPos(HWND window, POINT point);
  // Stores the pointer's present position, as a move to it would.
  void RecordPointerNow();
  void Drain();
  // Once a page is whole: the window the pointer rests over asks what lies under it, so that
  // the control there is hovered (a restore under the resting pointer brings no move).
  void RecheckUnderPointer();
  // Drains what waits, or leaves it for the end of the restores being held.
  void DrainWhenFree();
  // Joins the dispatchers whose posted messages wait for the restores to end; ForgetHeld leaves.
  void Hold();
  void ForgetHeld();
  // The windowed control whose window this dispatcher serves; 0 for the library's host window.
  int OwnWindowControl();
  // Where the pointer is now, in the unscaled client points of window; elsewhere tells whether
  // another window lies under it there.
  POINT PointerNowIn(HWND window, bool* elsewhere);
  // Forgets the services (Detach, or the end of the route it came in).
  void ForgetServices();

  struct Posted {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };

  TraceContext m_trace{186};
  IUILib* m_pLibrary = nullptr;
  IMessageDispOwner* m_pOwner = nullptr;
  IUINodeTree* m_pTree = nullptr;
  IControlManager* m_pManager = nullptr;
  int m_hoverId = 0;
  int m_windowControlId = 0;
  BOOL m_tracking = FALSE;
  HWND m_window = nullptr;
  CPropertySetHolder m_scratch;
  IPropertySet* ScratchBag();
  std::deque<Posted> m_queue;
  IScene* m_pScene = nullptr;
  IElementHost* m_pHost = nullptr;
  ICursorFactory* m_pCursor = nullptr;
  ScriptObjectArg m_scriptObject;
  ControlRef m_savedFocus;
  UINT m_lastMessage = 0;
  BOOL m_autoHide = FALSE;
  BOOL m_cursorHidden = FALSE;
  int m_hideDelay = 0;
  IUIClock* m_pClock = nullptr;
  DWORD m_lastMoveTick = 0;
  int m_lastX = -1;
  int m_lastY = -1;
  LPARAM m_lastMovePos = 0;
  BOOL m_idle = TRUE;
  // Set once the window it serves ended (DropPostedMessages).
  bool m_postsDropped = false;
  // Set while it is among the dispatchers waiting for the restores to end.
  bool m_held = false;
  // Messages being routed now (nested ones counted), and whether Detach came during one.
  int m_routing = 0;
  bool m_detached = false;
  // The key whose key-down the focus control consumed last (0: none): its character then goes
  // to that control instead of standing for Tab or Enter.
  WPARAM m_keyTakenByFocus = 0;
  // Set from a key-down until its character or its key-up comes.
  bool m_keyDownPending = false;
  // The focus control when the last key went down, when it lay in the open popup (0: it did not).
  int m_keyDownPopupFocus = 0;
};

}  // namespace Orvic
