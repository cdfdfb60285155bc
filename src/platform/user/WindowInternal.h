// The records of the window layer and the calls its files make on each other. Not part of
// the layer's interface (that is User.h).
//
// Everything here belongs to the UI thread except the message queue, which other threads
// may append to under its lock. Window records are shared: a call that found one may keep
// it across a window procedure, and checks `alive` afterwards, because any procedure may
// destroy any window.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/User.h"
#include "platform/user/WindowUpdateRegion.h"

namespace plat::detail {

class CBitmapSurface;

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------
struct WindowClassRecord {
  std::wstring name;
  HINSTANCE instance = nullptr;  // the owning module; null for the system's classes
  bool system = false;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtraBytes = 0;
  std::vector<std::uint8_t> classExtra;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  const wchar_t* menuName = nullptr;
  int windowCount = 0;
};

struct WindowRecord {
  HWND handle = nullptr;
  std::shared_ptr<WindowClassRecord> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  std::vector<std::uint8_t> extraBytes;
  HWND parent = nullptr;  // the window this one lives in; null for top-level windows
  HWND owner = nullptr;   // owner of a top-level window
  bool messageOnly = false;
  std::vector<HWND> children;  // z-order, top first
  RECT rect;                   // in the parent's client coordinates, or screen coordinates
  RECT normalRect;             // the rectangle in the normal (not minimized or maximized) state
  bool restoreToMaximized = false;
  std::wstring text;
  CWindowUpdateRegion update;
  bool erasePending = false;     // WM_ERASEBKGND still to be sent
  bool eraseUnanswered = false;  // it was sent and the procedure erased nothing
  bool internalPaint = false;
  HICON iconSmall = nullptr;
  HICON iconBig = nullptr;
  HRGN shape = nullptr;                          // SetWindowRgn's region, owned by the window
  std::shared_ptr<CBitmapSurface> screenImage;  // made on first use (GdiWindowImage.cpp)
  POINT imageOrigin{};                           // the client point the image's first pixel shows
  bool destroying = false;
  bool alive = true;
};
using WindowPtr = std::shared_ptr<WindowRecord>;

// One entry of the queue: a finished message, or input that is hit-tested and addressed
// when it is taken (so that it follows the capture and focus of that moment).
struct QueueEntry {
  enum class Kind { Message, Mouse, Key, Char };
  Kind kind = Kind::Message;
  std::uint64_t serial = 0;
  bool cooking = false;  // being addressed right now (a procedure runs meanwhile)
  MSG msg;               // complete for Message; time and point for input
  UINT inputMessage = 0; // Mouse: client message (WM_MOUSEMOVE ... WM_MOUSEWHEEL); Key: key message
  WPARAM inputWParam = 0;
  LPARAM inputLParam = 0;
  // The mark of the input the entry came from (every message one input queues shares it); 0
  // for what no input made.
  LPARAM extraInfo = 0;
};

// ---------------------------------------------------------------------------------------
// Shared helpers (WindowState.cpp)
// ---------------------------------------------------------------------------------------
// WM_SYSCOMMAND keeps the command in the high bits and extra information in the low four.
constexpr WPARAM kSysCommandMask = 0xFFF0;
// Parent and owner chains are walked at most this far, so a damaged chain cannot spin forever.
constexpr int kMaxWindowDepth = 4096;

// A handle as the key of the layer's ordered tables.
template <class Handle>
std::uintptr_t HandleKey(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

// Signed distance on the wrapping millisecond clock: negative while `time` lies before
// `reference`.
inline std::int32_t ClockDistance(DWORD time, DWORD reference) { return static_cast<std::int32_t>(time - reference); }

// Sets the last error and answers 0 in the caller's result type.
BOOL UserFail(DWORD error);
// The platform clock.
DWORD Now();
// Lookups ask for the same few windows over and over (every message asks for its window, a
// pointer message for its ancestors too, and a click takes dozens): the table entries found
// last are kept by a few bits of their handle, and a lookup that finds its handle there is
// answered inline, without a call. They point into the table, so any change to it forgets them.
struct RecentWindow {
  std::uintptr_t key = 0;
  const WindowPtr* entry = nullptr;
};
inline constexpr std::size_t kRecentWindowSlots = 8;
extern std::array<RecentWindow, kRecentWindowSlots> g_recentWindows;
// Handles are handed out a fixed step apart: the bits above the step's tell neighbours apart.
inline std::size_t RecentWindowSlot(std::uintptr_t key) { return (key ^ (key >> 4) ^ (key >> 8)) % kRecentWindowSlots; }
// LiveWindow for a handle not among the recent ones: looked up in the table and kept.
WindowRecord* LiveWindowFromTable(HWND hwnd);

// The live record of a handle, borrowed: valid only until a window procedure runs or a
// window is made or destroyed, so a caller that sends a message keeps a WindowPtr instead.
inline WindowRecord* LiveWindow(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const std::uintptr_t key = HandleKey(hwnd);
  const RecentWindow& recent = g_recentWindows[RecentWindowSlot(key)];
  if (recent.entry != nullptr && recent.key == key) return (*recent.entry)->alive ? recent.entry->get() : nullptr;
  return LiveWindowFromTable(hwnd);
}
// As LiveWindow; ERROR_INVALID_WINDOW_HANDLE set for none.
WindowRecord* FindLiveWindowFromTable(HWND hwnd);
inline WindowRecord* FindLiveWindow(HWND hwnd) {
  if (hwnd != nullptr) {
    const std::uintptr_t key = HandleKey(hwnd);
    const RecentWindow& recent = g_recentWindows[RecentWindowSlot(key)];
    if (recent.entry != nullptr && recent.key == key && (*recent.entry)->alive) return recent.entry->get();
  }
  return FindLiveWindowFromTable(hwnd);
}
// The live record of a handle, or null (ERROR_INVALID_WINDOW_HANDLE set).
WindowPtr FindWindowRecord(HWND hwnd);
// The live record of a handle without touching the last error.
WindowPtr PeekWindowRecord(HWND hwnd);
// Every live window, in creation order.
const std::map<std::uintptr_t, WindowPtr>& WindowTable();
std::map<std::uintptr_t, WindowPtr>& MutableWindowTable();
// Top-level windows in z-order, top first.
std::vector<HWND>& TopLevelWindows();
// The live parent of a window, or null; borrowed as LiveWindow's answer.
WindowRecord* ParentOf(const WindowRecord& window);
// The list a window sits in: its parent's children or the top-level list.
std::vector<HWND>* SiblingList(const WindowRecord& window);
// Screen position of a window's client origin.
POINT ClientOrigin(const WindowRecord& window);
// The window's rectangle in screen coordinates.
RECT ScreenRect(const WindowRecord& window);
// {0, 0, width, height}, empty while minimized.
RECT ClientRect(const WindowRecord& window);
bool IsVisibleChain(const WindowRecord& window);
bool IsEnabledChain(const WindowRecord& window);
// TRUE when window lies below ancestor through parent links.
bool IsDescendantOf(HWND window, HWND ancestor);
// The procedure that handles the window's messages.
WNDPROC ProcOf(const WindowRecord& window);
// Hands a handle value out once; never null, never reused.
HANDLE NewUserHandle();
// Forgets every window silently.
void ResetWindows();

// ---------------------------------------------------------------------------------------
// Classes (WindowClass.cpp)
// ---------------------------------------------------------------------------------------
// The class CreateWindowExW uses for a name: the instance's own, then global, then system.
std::shared_ptr<WindowClassRecord> FindClassForWindow(const wchar_t* className, HINSTANCE instance);
void ResetClasses();

// ---------------------------------------------------------------------------------------
// Placement (WindowPlacement.cpp)
// ---------------------------------------------------------------------------------------
// Places a window in its sibling list: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST
// or below a sibling. Topmost top-level windows stay above the others.
void PlaceInZOrder(WindowRecord& window, HWND insertAfter);
// Removes a window from its sibling list.
void RemoveFromZOrder(const WindowRecord& window);
// The deepest visible window under a screen point, leaving out the windows in `skip` (and
// their contents) and, when asked, disabled children (their parent answers instead).
HWND DeepestWindowAt(POINT screen, const std::vector<HWND>& skip, bool skipDisabledChildren);
// Whether a window's size is held to the screen's: a top-level window's and a layered one's,
// whose pixels are kept whole. A plain child window keeps any size, as a window system does
// not hold child windows, and its image keeps only what its top-level window can show
// (ImageAreaOf), so it costs no more than that window however large it is.
bool HeldToTheScreen(const WindowRecord& window);
// The size a window is made or moved to: none below zero, and with held, none beyond the
// largest tracking size, the screen's, as a window system holds its windows: a window a layout
// or a host asks to be as large as the int range costs a screen's worth, not gigabytes. A
// screen of no size holds nothing.
SIZE HeldWindowSize(int width, int height, bool held);
// Holds the size of a window that has just become one HeldToTheScreen holds (a child made
// top-level or layered); the window may be gone afterwards.
void HoldIfHeld(const WindowPtr& window);
// SetWindowPos for a record the caller holds; flags may carry SWP_STATECHANGED.
BOOL PositionWindow(const WindowPtr& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// ---------------------------------------------------------------------------------------
// Painting (WindowPaint.cpp)
// ---------------------------------------------------------------------------------------
// A WM_PAINT for the first visible window with something to paint that passes the filter.
bool FindPaintMessage(HWND filter, MSG* out);
// Invalidates a window's whole client area, for shows and size changes.
void InvalidateWholeWindow(HWND hwnd);
// Invalidates the part of the parent a child covered (when it moves or hides).
void InvalidateParentArea(HWND parent, const RECT& areaInParent);
void NotePaintPending(HWND hwnd);
void ForgetPaint(HWND hwnd);
void ResetPaint();

// ---------------------------------------------------------------------------------------
// Queue (MessageQueue.cpp)
// ---------------------------------------------------------------------------------------
// Makes the calling thread the UI thread (the one that creates windows and runs the loop).
void NoteUiThread();
// Appends an entry (any thread) and wakes an idle loop.
void AppendToQueue(QueueEntry entry);
// Puts a finished message ahead of everything queued.
void PrependToQueue(const MSG& msg, LPARAM extraInfo = 0);
// Drops every finished message addressed to a window.
void PurgeWindowMessages(HWND hwnd);
// Whether a message filter lets a window's message through.
bool WindowPassesFilter(HWND filter, HWND hwnd);
bool MessagePassesFilter(UINT filterMin, UINT filterMax, UINT message);
void ResetQueue();

// ---------------------------------------------------------------------------------------
// Timers (MessageTimer.cpp)
// ---------------------------------------------------------------------------------------
void MarkTimersDue(DWORD now);
// The first pending WM_TIMER for the filter; with remove the timer restarts from now.
bool FindTimerMessage(HWND filter, bool remove, DWORD now, MSG* out);
// Milliseconds until the next timer the window filter lets through falls due (0 when one
// is pending); false without such timers.
bool TimeToNextTimer(DWORD now, HWND filter, DWORD* wait);
// The procedure a live timer was set with, or null.
TIMERPROC TimerProcFor(HWND hwnd, UINT_PTR id);
void KillWindowTimers(HWND hwnd);
void ResetTimers();

// ---------------------------------------------------------------------------------------
// Input (Input*.cpp)
// ---------------------------------------------------------------------------------------
// Addresses queued input: hit test, WM_NCHITTEST, WM_SETCURSOR, double clicks and leave
// tracking for mouse input; the focus window for keys. False when it goes nowhere.
bool CookInput(const QueueEntry& entry, MSG* out);
// Posts WM_MOUSEHOVER when the tracked window's hover time has passed.
void CheckHover(DWORD now);
// Milliseconds until a hover falls due; false when none is armed.
bool TimeToHover(DWORD now, DWORD* wait);
// The capture and the focus leave a window that is being destroyed (messages are sent).
void ReleaseInputFrom(HWND hwnd);
// Forgets a destroyed window in the input state, silently.
void ForgetWindowInput(HWND hwnd);
// MK_* flags of the buttons and modifiers held now.
WPARAM MouseKeyFlags();
bool IsKeyHeld(UINT virtualKey);
// The character a key types with the current modifiers, or 0.
wchar_t CharacterForKey(UINT virtualKey);
void ResetInput();

// ---------------------------------------------------------------------------------------
// Cursors (Cursor*.cpp)
// ---------------------------------------------------------------------------------------
POINT CursorPosition();
// Moves the cursor, kept inside the clip rectangle and the screen; answers where it ended.
POINT MoveCursorTo(POINT screen);
// Hands the display the cursor and display counter in effect now, when they differ from what
// it was last handed. Called as the thread takes its next message: a cursor that a message's
// handling sets and then replaces (the window's default on WM_SETCURSOR, then a control's own
// on the move that follows) never reaches the screen.
void HandCursorToDisplay();
// A message is being handled while a window procedure runs (sent or dispatched), while the loop
// takes the next message (input turned into messages sends WM_SETCURSOR on the way), and from a
// message the loop took until it takes the next one. A cursor set outside all of these reaches
// the display at once; so does one set by a sent or dispatched message outside the loop's own,
// when that handling ends.
bool HandlingMessage();
void EnterMessageHandling();
void LeaveMessageHandling();
// The loop starts taking a message (remove: the last taken one's handling ends, its cursor is
// shown) and, when it is done, whether it took one that is now being handled.
void BeginTakingMessage(bool remove);
void EndTakingMessage(bool remove, bool taken);
void ResetCursors();

// The handling of one sent or dispatched message, on the UI thread.
class MessageHandlingScope {
 public:
  MessageHandlingScope() { EnterMessageHandling(); }
  ~MessageHandlingScope() { LeaveMessageHandling(); }
  MessageHandlingScope(const MessageHandlingScope&) = delete;
  MessageHandlingScope& operator=(const MessageHandlingScope&) = delete;
};

// ---------------------------------------------------------------------------------------
// Screen settings (WindowScreen.cpp)
// ---------------------------------------------------------------------------------------
void ResetScreenSettings();

// ---------------------------------------------------------------------------------------
// Clipboard and input method (Clipboard*.cpp, Ime.cpp)
// ---------------------------------------------------------------------------------------
void ClipboardForgetWindow(HWND hwnd);
void ResetClipboard();
// Gives a new window its own context, associated with it.
HIMC CreateWindowContext(HWND hwnd);
// Detaches and destroys what belongs to a destroyed window.
void ForgetWindowContexts(HWND hwnd);
void ResetIme();

// ---------------------------------------------------------------------------------------
// Drawing (GdiObjects.cpp, RegionWindow.cpp)
// ---------------------------------------------------------------------------------------
// True when a point relative to the window's top-left corner lies in its shape (always for
// a window without one).
bool WindowShapeContains(const WindowRecord& window, POINT windowPoint);
// Frees what hangs on a destroyed window: its shape, window and paint contexts, layered capture.
void ForgetWindowGdi(HWND hwnd);
// Frees what hangs on windows, silently, when the window system is reset.
void ResetGdi();

}  // namespace plat::detail
