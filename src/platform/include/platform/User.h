// Windows, messages and input: the part of the stand-in platform layer that the product's
// windowed controls, message dispatch, timer service, cursors, clipboard and input-method
// handling call. Names, structures and numeric values are those the callers and the stored
// layouts and scripts expect (message numbers, styles, hit codes, virtual keys are protocol
// constants). Everything runs on one UI thread; only PostMessageW and PostThreadMessageW may
// be called from other threads.
//
// The numeric constants and structures live in WindowConstants.h. Sections here: window
// classes - windows - messages and the queue - placement - painting - timers - focus, capture
// and keys - cursors and icons - screen - clipboard - input method - menus - rectangles -
// headless control.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/WindowConstants.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Window classes. Class names compare without regard to letter case. A class registered
// with a null instance belongs to the host executable. The system's own classes ("Button",
// "Edit", "Static", "ListBox", "ComboBox", "ScrollBar", "#32770", "SysTreeView32",
// "SysListView32", "tooltips_class32", "msctls_progress32") are found with a null instance
// and behave as plain windows here; "SysTreeView32" is a tree view (platform/TreeView.h).
// ---------------------------------------------------------------------------------------
// Registers a class; answers its atom, or 0 when the name is empty, taken for the instance
// (ERROR_CLASS_ALREADY_EXISTS) or the procedure is missing.
ATOM RegisterClassW(const WNDCLASSW* wc);
// The same with the extended record (cbSize must be set); 0 on failure.
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
// Removes a class of the instance; FALSE when unknown or while windows of it exist.
BOOL UnregisterClassW(const wchar_t* className, HINSTANCE instance);
// Fills wc for a class of the instance (null: the system's classes); FALSE when unknown.
BOOL GetClassInfoW(HINSTANCE instance, const wchar_t* className, WNDCLASSW* wc);
// The same with the extended record; answers the class atom, 0 when unknown.
BOOL GetClassInfoExW(HINSTANCE instance, const wchar_t* className, WNDCLASSEXW* wc);
// Copies the window's class name; answers the characters copied, 0 for a bad window.
int GetClassNameW(HWND hwnd, wchar_t* out, int size);
// A field of the window's class (GCL_*, GCLP_*); 0 for a bad window or index.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
// Replaces a field of the window's class; answers the previous value, 0 on failure.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);

// ---------------------------------------------------------------------------------------
// Windows. Handles are never reused; a destroyed or unknown handle makes every call answer
// 0, FALSE or null and change nothing. The headless system draws no frames: a window's
// client area is its whole rectangle.
// ---------------------------------------------------------------------------------------
// Creates a window: WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE (lpCreateParams = param), then
// WM_SIZE and WM_MOVE, then the show messages when WS_VISIBLE is set. Answers null for an
// unknown class, a bad parent, WS_CHILD without parent, or a procedure that refuses
// WM_NCCREATE (FALSE) or WM_CREATE (-1). A parent of HWND_MESSAGE makes a message-only
// window. The caller destroys the window with DestroyWindow.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
inline HWND CreateWindowW(const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
// Destroys a window, the windows it owns and its children: the capture and the focus leave
// it, then WM_DESTROY (parent first) and WM_NCDESTROY (children first); its timers and
// queued messages are dropped. FALSE for a bad window.
BOOL DestroyWindow(HWND hwnd);
// TRUE for a live window handle.
BOOL IsWindow(HWND hwnd);
// TRUE when child is a descendant of parent through parent links.
BOOL IsChild(HWND parent, HWND child);
// A window field (GWLP_WNDPROC, GWLP_USERDATA, GWL_STYLE, GWL_EXSTYLE, GWLP_ID,
// GWLP_HINSTANCE, GWLP_HWNDPARENT, or a byte offset into the window's extra bytes);
// 0 for a bad window or index (ERROR_INVALID_INDEX).
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
// Replaces a window field and answers its previous value (0 on failure). Style changes send
// WM_STYLECHANGING and WM_STYLECHANGED.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
// 32-bit forms of the two above (pointer-sized fields are cut).
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
// Calls a window procedure (one kept from GetWindowLongPtrW) with a message; 0 without one.
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The system's default handling: WM_NCHITTEST answers HTCLIENT inside the window, WM_SETCURSOR
// sets the class cursor (sizing cursors on the borders), WM_CLOSE destroys the window,
// WM_SYSCOMMAND moves, sizes (WM_ENTERSIZEMOVE then WM_EXITSIZEMOVE), minimizes, maximizes,
// restores or closes, WM_WINDOWPOSCHANGED sends WM_MOVE and WM_SIZE, WM_PAINT validates,
// WM_SETTEXT/WM_GETTEXT keep the text, WM_MOUSEWHEEL goes up to the parent; the rest 0.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Sets the window text (through WM_SETTEXT); FALSE for a bad window.
BOOL SetWindowTextW(HWND hwnd, const wchar_t* text);
// Copies at most size - 1 characters of the window text and a terminator; answers the
// characters copied, 0 for a bad window.
int GetWindowTextW(HWND hwnd, wchar_t* out, int size);
// The text's length in characters (through WM_GETTEXTLENGTH); 0 for a bad window.
int GetWindowTextLengthW(HWND hwnd);

// ---------------------------------------------------------------------------------------
// Messages and the queue. Retrieval order: posted and input messages (first in, first
// out), the quit request, WM_PAINT for a visible window with a non-empty update region,
// then WM_TIMER (at most one pending per timer). Messages for a destroyed window are
// dropped, never dispatched.
// ---------------------------------------------------------------------------------------
// Calls the window's procedure at once (also from inside another message); 0 for a bad window.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues a message for a window (null: a thread message); FALSE for a bad window. Any thread.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues a message without window for the UI thread; FALSE for another thread id. Any thread.
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// Asks the message loop to end: GetMessageW answers 0 with wParam = exitCode once the
// queued messages are retrieved.
void PostQuitMessage(int exitCode);
// Takes (PM_REMOVE) or looks at the next message for the window filter (null: every window
// and thread messages; HWND_THREAD_ONLY: thread messages; a window: it and its children) and
// message range (0, 0: all). FALSE when none is there.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for and takes the next message: answers 0 for WM_QUIT, -1 for a bad argument, else
// TRUE. Idle on the real clock it sleeps until the next timer or post. On the virtual clock
// it moves the clock to the next due timer; when nothing at all can arrive within the stall
// cap (60,000 virtual ms by default) it reports the stall (see SetStallHandler) and answers
// 0 as if the quit code 0 had been posted, so that the loop ends instead of hanging.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Queues WM_CHAR (WM_SYSCHAR) for WM_KEYDOWN (WM_SYSKEYDOWN) of a key that types a character,
// ahead of every other queued message. Nonzero for the four key messages.
BOOL TranslateMessage(const MSG* msg);
// Calls the procedure of the message's window (or the timer procedure of a WM_TIMER);
// answers its result, 0 when the window no longer exists.
LRESULT DispatchMessageW(const MSG* msg);
// Time and cursor position of the message last taken from the queue.
LONG GetMessageTime();
DWORD GetMessagePos();
// The mark of the input the message last taken from the queue came from: the messages one input
// queues (a press at a new place brings its move, a key-down its character) share it; 0 for a
// message no input made.
LPARAM GetMessageExtraInfo();

// ---------------------------------------------------------------------------------------
// Placement. A top-level window's rectangle is in screen coordinates, a child's in its
// parent's client coordinates.
// ---------------------------------------------------------------------------------------
// Moves, sizes, reorders, shows or hides: WM_WINDOWPOSCHANGING (unless SWP_NOSENDCHANGING),
// then WM_WINDOWPOSCHANGED with SWP_NOCLIENTMOVE / SWP_NOCLIENTSIZE added when the client
// area kept its place / size. FALSE for a bad window.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// SetWindowPos without z-order change; FALSE for a bad window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Shows, hides, minimizes (WM_SIZE SIZE_MINIMIZED), maximizes to the work area or the
// parent's client area (SIZE_MAXIMIZED) or restores; answers whether it was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// A related window (GW_*): siblings in z-order (first = top), the owner, the top child.
HWND GetWindow(HWND hwnd, UINT command);
// The parent of a child window, the owner of a WS_POPUP window, else null.
HWND GetParent(HWND hwnd);
// Moves a window under a new parent (null: top level), keeping its rectangle's numbers;
// answers the previous parent, null on failure (bad window, or a parent inside the window).
HWND SetParent(HWND child, HWND newParent);
// GA_PARENT, GA_ROOT (top of the parent chain) or GA_ROOTOWNER (then up the owners); null on failure.
HWND GetAncestor(HWND hwnd, UINT flags);
// Puts the window on top of its siblings; FALSE for a bad window.
BOOL BringWindowToTop(HWND hwnd);
// Enables or disables (WM_ENABLE); a disabled window loses the focus and the capture and
// gets no mouse input. Answers nonzero when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// TRUE when the window itself lacks WS_DISABLED.
BOOL IsWindowEnabled(HWND hwnd);
// TRUE when the window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
// TRUE while minimized (IsIconic) or maximized (IsZoomed).
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// The window's rectangle in screen coordinates; FALSE for a bad window.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// {0, 0, width, height}; empty while minimized.
BOOL GetClientRect(HWND hwnd, RECT* rect);
// Converts a point between the window's client and screen coordinates; FALSE for a bad window.
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Maps points from one window's client coordinates to another's (null: the screen); answers
// the offset as MAKELONG(dx, dy), 0 on failure.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Normal position in workspace coordinates (screen minus the work area origin) for
// top-level windows; show state and restore flag. FALSE for a bad window.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Sets the normal position (workspace coordinates) and applies showCmd; FALSE for a bad window.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
// The deepest visible window under a screen point (disabled children give their parent);
// null over no window.
HWND WindowFromPoint(POINT point);

// ---------------------------------------------------------------------------------------
// Painting. The update region is an exact pixel region (client coordinates). Regions,
// device contexts and the screen images they draw into are in Gdi.h.
// ---------------------------------------------------------------------------------------
// Adds a client rectangle (null: the whole client area) to the update region; children are
// included when the window lacks WS_CLIPCHILDREN. Null window: every window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Removes a client rectangle (null: everything) from the update region.
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The same with a region (null: the whole client area); FALSE for an unknown region.
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// The update region's bounding rectangle (empty when none); with erase, a pending
// WM_ERASEBKGND is sent. Nonzero when the region is not empty.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Copies the update region into the caller's region; answers its type (NULLREGION when
// nothing is due), ERROR (0) for a bad window or region. With erase as GetUpdateRect.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// RDW_INVALIDATE/VALIDATE/ERASE/NOERASE/INTERNALPAINT/ALLCHILDREN/NOCHILDREN/ERASENOW/
// UPDATENOW on a client region, else a client rectangle, else all of it. FALSE for a bad
// window or an unknown region. Null window: every window, whole.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Sends WM_PAINT at once when the update region is not empty.
BOOL UpdateWindow(HWND hwnd);
// Validates the whole update region and fills ps (rcPaint = its bounds; fErase when the
// background still needs erasing after WM_ERASEBKGND). Answers ps->hdc: a device context on
// the window's screen image that draws only inside the update region it took; null for a
// bad window.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
// Ends painting and frees the context of BeginPaint; TRUE.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// ---------------------------------------------------------------------------------------
// Timers. A timer is due every elapse milliseconds of the platform clock; at most one
// WM_TIMER per timer waits at a time, and the next one falls due an elapse after the
// delivery. Elapses below USER_TIMER_MINIMUM run at the minimum.
// ---------------------------------------------------------------------------------------
// Starts or replaces timer id of a window (null: a thread timer with a new id); answers the
// id (1 for id 0 of a window), 0 for a bad window or an elapse above USER_TIMER_MAXIMUM.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// Stops a timer and drops its pending WM_TIMER; FALSE when there is no such timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---------------------------------------------------------------------------------------
// Focus, capture, keys and mouse tracking
// ---------------------------------------------------------------------------------------
// Gives the focus: WM_KILLFOCUS (wParam new) to the old holder, then WM_SETFOCUS (wParam
// old) to the new one; a window of an inactive top-level window activates that top-level
// window first. Answers the previous focus; null for a bad or disabled window.
HWND SetFocus(HWND hwnd);
// Activates the top-level window of hwnd: WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the
// window losing the activation, then to the new one (WA_ACTIVE); the default procedure gives
// the activated window the focus. Answers the previously active window; null for a bad window.
HWND SetActiveWindow(HWND hwnd);
// The active top-level window, or null.
HWND GetActiveWindow();
// The focus window, or null.
HWND GetFocus();
// Takes the mouse capture; the previous holder gets WM_CAPTURECHANGED (lParam hwnd). Answers
// the previous holder.
HWND SetCapture(HWND hwnd);
// The window holding the mouse capture, or null.
HWND GetCapture();
// The holder gets WM_CAPTURECHANGED with lParam 0; TRUE.
BOOL ReleaseCapture();
// 0x8000 while the key is held, bit 0 toggled state; kept current by the input that reaches
// the queue. Left and right modifier keys also set their shared key.
SHORT GetKeyState(int virtualKey);
// The key as injected, before its message is taken.
SHORT GetAsyncKeyState(int virtualKey);
// Copies the 256 key states (0x80 held, 0x01 toggled); FALSE for a null buffer.
BOOL GetKeyboardState(BYTE* state);
// Arms WM_MOUSEHOVER (after dwHoverTime ms without movement inside the window) and
// WM_MOUSELEAVE (when the pointer leaves it); each fires once until armed again. TME_CANCEL
// disarms, TME_QUERY reports. FALSE for a bad size or window.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
// The common-controls name of the same call.
BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track);
// Two presses within this time (and SM_CXDOUBLECLK) on a CS_DBLCLKS class make a double click.
UINT GetDoubleClickTime();
// Sets the double-click time (0: the default 500 ms).
BOOL SetDoubleClickTime(UINT ms);

// ---------------------------------------------------------------------------------------
// Cursors and icons
// ---------------------------------------------------------------------------------------
// A system cursor (null instance, id 32512..32651): the same shared handle every time; null
// for an unknown id or a named resource (this layer has no resources).
HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name);
// A cursor read from a .cur (or .ico) file; null when unreadable or not a cursor. The caller
// destroys it with DestroyCursor.
HCURSOR LoadCursorFromFileW(const wchar_t* path);
// IMAGE_ICON or IMAGE_CURSOR with LR_LOADFROMFILE from a file (cx, cy 0: the first image's
// own size, or with LR_DEFAULTSIZE the system size); null otherwise. Destroy with
// DestroyIcon / DestroyCursor.
// IMAGE_BITMAP with LR_LOADFROMFILE: a BMP file decoded in memory and scaled (nearest pixel)
// to cx x cy (0: the file's own width or height) into a 32-bit top-down bitmap; null for a
// missing, corrupt or foreign file (ERROR_FILE_NOT_FOUND, ERROR_INVALID_DATA). The caller
// deletes it with DeleteObject.
HANDLE LoadImageW(HINSTANCE instance, const wchar_t* name, UINT type, int cx, int cy, UINT flags);
// A cursor or icon from the bytes of a .cur or .ico file in memory (the image closest to
// cx by cy, or the first one for 0, 0); null for truncated or foreign bytes. The caller
// destroys it.
HCURSOR CreateCursorFromFileBytes(const void* bytes, std::size_t size);
HICON CreateIconFromFileBytes(const void* bytes, std::size_t size, int cx, int cy);
// Hot spot of a cursor or icon (bitmaps stay null); FALSE for an unknown handle.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Size, hot spot and image bytes of a cursor or icon; FALSE for an unknown handle.
BOOL GetIconImageInfo(HICON icon, IconImageInfo* info);
// Destroys a cursor or icon made from bytes or a file; system cursors stay (TRUE). FALSE for
// an unknown handle. A destroyed current cursor stops being current.
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
// Makes a cursor current (null: none); answers the previous one, null for an unknown handle.
// The screen shows the current cursor and counter as they stand when the message loop takes its
// next message, so one replaced while the same message is handled never shows. Set while no
// message is being handled, it shows at once; set by a message sent or dispatched outside the
// loop's own, when that message's handling ends.
HCURSOR SetCursor(HCURSOR cursor);
// The current cursor, or null.
HCURSOR GetCursor();
// Moves the display counter up (TRUE) or down; answers the new counter (shown while >= 0). The
// screen follows it as it follows SetCursor.
int ShowCursor(BOOL show);
// Confines the cursor to a screen rectangle (right and bottom exclusive); null lifts it.
BOOL ClipCursor(const RECT* rect);
// The confinement rectangle (the screen when none); FALSE for a null pointer.
BOOL GetClipCursor(RECT* rect);
// The cursor's screen position; FALSE for a null pointer.
BOOL GetCursorPos(POINT* point);
// Moves the cursor (kept inside the clip rectangle and the screen); a move queues mouse input.
BOOL SetCursorPos(int x, int y);

// ---------------------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------------------
// Screen, cursor, icon, double-click and drag sizes of the configured screen; 0 for others.
int GetSystemMetrics(int index);
// SPI_GETWORKAREA (RECT), SPI_SETWORKAREA, SPI_GETDRAGFULLWINDOWS (BOOL),
// SPI_SETDRAGFULLWINDOWS (uiParam), SPI_GETMOUSEHOVERTIME and SPI_GETWHEELSCROLLLINES (UINT);
// FALSE for others or a null pointer.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT winIni);

// ---------------------------------------------------------------------------------------
// Clipboard: data blocks per format; the product keeps UTF-16LE text under CF_UNICODETEXT.
// ---------------------------------------------------------------------------------------
// Global memory blocks that carry clipboard data. The clipboard owns a block handed to
// SetClipboardData; the caller frees the others with GlobalFree.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes (valid until it is freed); null for an unknown handle.
void* GlobalLock(HGLOBAL block);
// Drops one lock; nonzero while locks remain.
BOOL GlobalUnlock(HGLOBAL block);
// The block's size in bytes; 0 for an unknown handle.
std::size_t GlobalSize(HGLOBAL block);
// Frees a block; answers null on success, the handle for an unknown one.
HGLOBAL GlobalFree(HGLOBAL block);
// Opens the clipboard for this process; FALSE while another window holds it or it is open.
BOOL OpenClipboard(HWND owner);
// Closes the clipboard; FALSE when it is not open.
BOOL CloseClipboard();
// Drops every format; FALSE when the clipboard is not open.
BOOL EmptyClipboard();
// Hands a block to the clipboard (which then owns it); answers the block, null when the
// clipboard is not open or the block is unknown.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block of a format (owned by the clipboard); null when not open or absent.
HANDLE GetClipboardData(UINT format);
// TRUE when the clipboard holds data of the format (no need to open it).
BOOL IsClipboardFormatAvailable(UINT format);
// The number of formats held.
int CountClipboardFormats();
// The window that last emptied the clipboard, or null.
HWND GetClipboardOwner();
// The window that holds the clipboard open, or null.
HWND GetOpenClipboardWindow();

// ---------------------------------------------------------------------------------------
// Input method contexts. Every window starts with a context of its own.
// ---------------------------------------------------------------------------------------
// The context associated with the window (null when detached or for a bad window); give it
// back with ImmReleaseContext.
HIMC ImmGetContext(HWND hwnd);
// Gives back a context from ImmGetContext; FALSE for a bad window or context.
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// Associates a context (null: detaches); answers the previous one. A bad window or an
// unknown non-null context answers null and changes nothing.
HIMC ImmAssociateContext(HWND hwnd, HIMC context);
// A new context (destroy with ImmDestroyContext); a window's own context cannot be destroyed.
HIMC ImmCreateContext();
BOOL ImmDestroyContext(HIMC context);
// Stores the composition window; the point is also recorded for every window the context
// is associated with. FALSE for an unknown context.
BOOL ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM* form);
// The composition window last set; FALSE when none was set or the context is unknown.
BOOL ImmGetCompositionWindow(HIMC context, COMPOSITIONFORM* form);
// The context's open flag; FALSE for an unknown context.
BOOL ImmGetOpenStatus(HIMC context);
// Sets the open flag; FALSE for an unknown context.
BOOL ImmSetOpenStatus(HIMC context, BOOL open);

// ---------------------------------------------------------------------------------------
// Menus: windows here have no system menu.
// ---------------------------------------------------------------------------------------
// Null.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// 0.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);

// ---------------------------------------------------------------------------------------
// Rectangles (right and bottom exclusive)
// ---------------------------------------------------------------------------------------
// Fills, empties or copies a rectangle; FALSE for a null pointer.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* out, const RECT* in);
// TRUE for a rectangle without area (or a null pointer).
BOOL IsRectEmpty(const RECT* rect);
// TRUE when the point lies inside.
BOOL PtInRect(const RECT* rect, POINT point);
// Moves the rectangle, or grows it on every side (shrinks for negative amounts); FALSE for null.
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// The overlap (empty and FALSE when there is none).
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
// The smallest rectangle holding both (empty ones ignored); FALSE when it is empty.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
// TRUE for identical rectangles.
BOOL EqualRect(const RECT* a, const RECT* b);

// ---------------------------------------------------------------------------------------
// Headless control: the configurable virtual screen and input injection that tests (and a
// program rendering without a display) use. Injected input is queued like real input and
// hit-tested when it is taken from the queue.
// ---------------------------------------------------------------------------------------
namespace headless {

enum class MouseButton { Left, Right, Middle };

// Screen size (default 1920 x 1080); the work area follows unless set on its own.
void SetScreenSize(int width, int height);
// The work area (SPI_GETWORKAREA), kept until the next reset.
void SetWorkArea(const RECT& area);
// Queues a pointer move, press, release or wheel turn at a screen point (kept inside the
// clip rectangle). The key state and the cursor position change at once. A press, release or
// wheel turn away from the cursor first queues a move there, as a real pointer's would.
void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton button, bool down, POINT screen);
void InjectMouseWheel(int delta, POINT screen);
// Queues a key press or release for the focus window (WM_SYSKEY* while Alt is held).
void InjectKey(UINT virtualKey, bool down);
// Queues WM_CHAR with a character for the focus window (text an input method would type).
void InjectChar(wchar_t character);
// Sets a key as held or released without any message.
void SetKeyHeld(UINT virtualKey, bool held);
// Makes OpenClipboard fail as if another window held the clipboard open.
void SetClipboardHeldElsewhere(bool held);
// The last composition point recorded for a window; FALSE when none.
BOOL GetLastCompositionPoint(HWND hwnd, POINT* point);
// Marks every due timer pending and posts due hover messages; nothing runs.
void MarkDueTimers();
// Called with a report when GetMessageW would wait forever on the virtual clock. Without a
// handler the report goes to the debug output. Answers the previous handler.
using StallHandler = std::function<void(const std::wstring& report)>;
StallHandler SetStallHandler(StallHandler handler);
// Virtual milliseconds GetMessageW may move the clock without any posted or input message
// before it reports a stall (60,000 by default).
void SetStallCap(DWORD ms);
// What reached the screen (see SetCursor): how many times it was handed a cursor or a change
// of the display counter since the last reset, and the cursor it shows (null when none or
// hidden).
DWORD CursorsHandedToScreen();
HCURSOR CursorOnScreen();
// Forgets every window, class, timer, queued message, context, cursor, clipboard block and
// recorded link without sending any message, and restores the defaults (screen, double-click
// time, keys).
void ResetWindowSystem();

}  // namespace headless

// ---------------------------------------------------------------------------------------
// Image lists (the common controls' facility): images of one size, copied in from bitmaps
// ---------------------------------------------------------------------------------------
// An empty list of cx x cy images (flags ILC_COLOR32; initial and grow are capacity hints);
// null for a side that is not positive or above kMaxBitmapSide. Free it with
// ImageList_Destroy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// Appends the bitmap's images: its width holds width / cx images side by side, each cut from
// its top-left cy rows; the pixels are copied, so the caller may delete the bitmap at once.
// The mask is not used. Answers the first new index; -1 for an unknown list or bitmap, or a
// bitmap narrower than cx or lower than cy.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Removes the image of index (later ones move down), or every image for -1; FALSE for an
// unknown list or an index out of range (nothing changes).
BOOL ImageList_Remove(HIMAGELIST list, int index);
// Frees the list and its images; FALSE for an unknown list.
BOOL ImageList_Destroy(HIMAGELIST list);
// The number of images; 0 for an unknown list.
int ImageList_GetImageCount(HIMAGELIST list);
// The image size; FALSE (nothing written) for an unknown list or null pointers.
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Copies image index as cx * cy premultiplied BGRA pixels, rows top-down, into out (which
// must hold cx * cy * 4 bytes); FALSE for an unknown list, a bad index or a null buffer.
BOOL ImageList_CopyImagePixels(HIMAGELIST list, int index, void* out);

}  // namespace plat
