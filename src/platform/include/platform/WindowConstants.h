// The numeric values and records of the window layer: message numbers, styles, commands,
// hit codes, virtual keys, cursor ids, metrics and parameters, error codes, and the
// structures the calls take. They are protocol constants that layouts and scripts store, so
// they carry the platform's own values. Included through User.h.
//
// Sections: handles and helpers - messages - styles and commands - keys and mouse - cursors,
// metrics and parameters - error codes - structures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/WinTypes.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Handles and helpers
// ---------------------------------------------------------------------------------------
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HGLOBAL = HANDLE;
using SHORT = std::int16_t;

// Insert-after values for SetWindowPos and WINDOWPOS::hwndInsertAfter. HWND_TOP is null, so a
// record left at its defaults asks for the top of the order unless SWP_NOZORDER is set.
inline HWND const HWND_TOP = nullptr;
// These are markers, not windows, and must not be dereferenced. They are inline const rather than
// constexpr because a reinterpret_cast is not allowed in a constant expression.
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<std::intptr_t>(1));
// The step through intptr_t sign-extends the number to pointer width, so -1 becomes a pointer with
// all bits set on 32-bit and 64-bit builds alike. HWND_THREAD_ONLY has this same value, so what -1
// means depends on the call that receives it.
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));
// Passed as the parent when creating a window, not as an insert-after value: it asks for a
// message-only window, which is not shown and does not receive broadcasts.
inline HWND const HWND_MESSAGE = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3));
// As the window filter of PeekMessageW/GetMessageW: only messages without a window.
inline HWND const HWND_THREAD_ONLY = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

// Carries a 16-bit id in a string pointer parameter: 32512 becomes the address 0x7F00. The result
// points at no text, so test it with IS_INTRESOURCE before reading characters through it.
inline const wchar_t* MAKEINTRESOURCEW(WORD id) {
  return reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(id));
}
// Tells an id from a real string by the bits above the low sixteen: 0x7F00 >> 16 is 0, so it is an
// id, while 0x10000 >> 16 is 1, so it is an address. A null pointer also counts as an id, namely
// 0.
inline bool IS_INTRESOURCE(const wchar_t* name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
// A class atom uses the same encoding as a resource id, so it can stand where a class name is
// expected.
inline const wchar_t* MAKEINTATOM(ATOM atom) { return MAKEINTRESOURCEW(atom); }

// Each half keeps only its low 16 bits, so negative coordinates survive as two's complement: (-5,
// 20) packs to 0x0014FFFB, and GET_X_LPARAM and GET_Y_LPARAM give back -5 and 20. Values outside
// the signed 16-bit range do not survive the round trip.
inline constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
// The extra DWORD step makes the widening to a 64-bit WPARAM fill with zeros. Without it, a high
// word of 0x8000 or more could spread its sign into the upper 32 bits.
inline constexpr WPARAM MAKEWPARAM(int lo, int hi) {
  return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))));
}
// Signed client or screen coordinates packed into a message's lParam.
inline constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lp))); }
// The int16_t cast restores the sign. Screen coordinates are negative on a monitor left of or
// above the primary one, and without the cast -5 would be read as 65531.
inline constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lp))); }
// The high word is signed as well: 0xFF88 is -120, one notch towards the user.
inline constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<std::int16_t>(HIWORD(wp)); }
// Left unsigned because the low word is a set of MK_ bits to be tested with &, not a number.
inline constexpr int GET_KEYSTATE_WPARAM(WPARAM wp) { return LOWORD(wp); }

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
// The numbers do not give the order of delivery: WM_NCCREATE (0x0081) reaches a new window before
// WM_CREATE. On the way out WM_DESTROY comes first and WM_NCDESTROY last, so state tied to the
// window is best released in the latter.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// A handler has to validate the update region, normally through BeginPaint and EndPaint; otherwise
// the region stays dirty and the message keeps coming back.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Ends the message loop: GetMessageW returns 0 when it retrieves this one, and it is not sent to a
// window procedure.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
// Both position messages carry a WINDOWPOS in lParam. Edits made during CHANGING alter the move
// that follows; by CHANGED it has already happened.
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_INPUTLANGCHANGEREQUEST = 0x0050;
constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
// lParam points to a STYLESTRUCT, and wParam is GWL_STYLE or GWL_EXSTYLE to say which style word
// is changing.
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
// The ten codes from here to WM_NCMBUTTONDBLCLK run in the same order as WM_MOUSEMOVE to
// WM_MBUTTONDBLCLK, 0x160 lower: 0x00A1 + 0x160 = 0x0201. They differ in payload: wParam is a
// hit-test code and lParam holds screen coordinates.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_KEYFIRST and WM_KEYLAST are inclusive bounds for a message filter. Each equals a real message
// (WM_KEYDOWN and WM_UNICHAR), so a switch cannot list both names as cases. The IME composition
// messages start at 0x010D, outside this range.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
// Sent instead of WM_KEYDOWN while Alt is held, and also for F10. Pass unhandled ones on to
// default processing, which turns keys such as Alt+F4 into system commands.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;
constexpr UINT WM_UNICHAR = 0x0109;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_COMPOSITION = 0x010F;
constexpr UINT WM_IME_KEYLAST = 0x010F;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// Inclusive filter bounds again, 0x0200 to 0x020E. The non-client mouse messages at 0x00A0 and up
// lie outside, so a filter on this range leaves them queued.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// Unlike the button messages, lParam here holds screen coordinates, so convert them before
// comparing with client positions. The turn is read with GET_WHEEL_DELTA_WPARAM.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOVING = 0x0216;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_IME_SETCONTEXT = 0x0281;
constexpr UINT WM_IME_NOTIFY = 0x0282;
constexpr UINT WM_IME_CONTROL = 0x0283;
constexpr UINT WM_IME_COMPOSITIONFULL = 0x0284;
constexpr UINT WM_IME_SELECT = 0x0285;
constexpr UINT WM_IME_CHAR = 0x0286;
constexpr UINT WM_IME_REQUEST = 0x0288;
constexpr UINT WM_IME_KEYDOWN = 0x0290;
constexpr UINT WM_IME_KEYUP = 0x0291;
constexpr UINT WM_NCMOUSEHOVER = 0x02A0;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_NCMOUSELEAVE = 0x02A2;
// Arrives only after a TrackMouseEvent request with TME_LEAVE, and that request is used up by it.
// Ask again when the pointer next moves in.
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// Values from here to 0x7FFF belong to the window class that defines them, so the same number can
// mean different things to two classes.
constexpr UINT WM_USER = 0x0400;
// From here to 0xBFFF messages are private to the application and do not clash with the WM_USER
// range of its controls.
constexpr UINT WM_APP = 0x8000;

// WM_SIZE types.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr WPARAM SIZE_MAXSHOW = 3;
constexpr WPARAM SIZE_MAXHIDE = 4;

// WM_SYSCOMMAND commands (the low four bits carry extra information).
constexpr WPARAM SC_SIZE = 0xF000;
// Mask wParam with 0xFFF0 before comparing. A drag of the caption sends 0xF012, and 0xF012 &
// 0xFFF0 gives 0xF010, SC_MOVE; a plain == would miss it.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
// WM_SIZING / SC_SIZE edges.
constexpr WPARAM WMSZ_LEFT = 1;
// Edge numbers follow the border hit codes minus 9: HTLEFT is 10 and gives 1, HTBOTTOMRIGHT is 17
// and gives 8. Added to SC_SIZE they name the edge being dragged, such as 0xF008 for the bottom
// right corner.
constexpr WPARAM WMSZ_RIGHT = 2;
constexpr WPARAM WMSZ_TOP = 3;
constexpr WPARAM WMSZ_TOPLEFT = 4;
constexpr WPARAM WMSZ_TOPRIGHT = 5;
constexpr WPARAM WMSZ_BOTTOM = 6;
constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

// WM_SETICON kinds, WM_MOUSEACTIVATE answers, WM_ACTIVATE states.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr LRESULT MA_ACTIVATE = 1;
// The two ANDEAT answers also discard the mouse message that caused the question, so the click
// does not reach the window.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// Common-control notification codes carried by WM_NOTIFY.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
// The codes are negative and wrap when cast, -3 to 0xFFFFFFFD. The cast matches the unsigned
// NMHDR::code, so comparisons stay within one type.
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);

// ---------------------------------------------------------------------------------------
// Styles and commands
// ---------------------------------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is zero and cannot be tested with &; a window is overlapped when neither this bit
// nor WS_CHILD is set.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER | WS_DLGFRAME. To detect a caption, compare (style & WS_CAPTION) with
// WS_CAPTION, since a non-zero result also comes from a window with just a border.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. They have the
// first meaning for controls in a dialog and the second for windows with a title bar.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Works out to 0x00CF0000. WS_VISIBLE is not part of it, so the window still has to be shown.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles live in their own word, read with GWL_EXSTYLE. Their bits overlap the WS_ values
// (0x00080000 is WS_SYSMENU there and WS_EX_LAYERED here), so the two sets must not be mixed.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// Class styles go into the style field of WNDCLASSW or WNDCLASSEXW and apply to the windows of
// that class, unlike the per-window WS_ bits.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
// Without this bit the second press of a double click arrives as another button-down message, not
// as a DBLCLK one.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_GLOBALCLASS = 0x4000;
constexpr UINT CS_DROPSHADOW = 0x00020000;

// A CreateWindowExW position or size that lets the system choose.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow commands are single choices, not bits to combine. Values 1 and 3 each have two names,
// so a switch may list just one of each pair.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;

// The NO bits switch parts off, so zero flags mean move, size, reorder and activate all together.
// Refreshing the frame after a style change uses NOSIZE | NOMOVE | NOZORDER | FRAMECHANGED, which
// is 0x0027.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
// Forces WM_NCCALCSIZE even when the size stays the same; a changed frame style otherwise keeps
// its old client area.
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
// Added by the system to the flags WM_WINDOWPOSCHANGED reports: the client area kept its
// size / its position; the window changed between minimized, maximized and normal.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;
constexpr UINT SWP_STATECHANGED = 0x8000;

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GW_ENABLEDPOPUP = 6;

// GA_PARENT does not return an owner, while GA_ROOTOWNER follows parents and owners both. To ask
// for the owner alone, use GW_OWNER.
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// Negative indexes name built-in fields; zero and up are byte offsets into the cbWndExtra bytes.
// The GWL_ and GWLP_ spellings with equal numbers address the same field.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWL_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_USERDATA = -21;

// These indexes are for the class calls only. Several numbers also occur among the window indexes
// (-12 is GWLP_ID there and GCLP_HCURSOR here), so using the wrong family reaches a different
// field.
constexpr int GCLP_MENUNAME = -8;
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCLP_HCURSOR = -12;
constexpr int GCLP_HICON = -14;
constexpr int GCLP_HMODULE = -16;
constexpr int GCL_CBWNDEXTRA = -18;
constexpr int GCL_CBCLSEXTRA = -20;
constexpr int GCLP_WNDPROC = -24;
constexpr int GCL_STYLE = -26;
constexpr int GCLP_HICONSM = -34;

// Window placement flags.
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// Hit-test codes (WM_NCHITTEST answers).
constexpr LRESULT HTERROR = -2;
// Hands the hit test on to a window underneath that belongs to the same thread.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTSIZE = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTREDUCE = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTZOOM = 9;
// The eight border codes 10 to 17 must stay consecutive and in this order, because subtracting 9
// gives the WMSZ_ edge.
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTCLOSE = 20;
constexpr LRESULT HTHELP = 21;

// PeekMessageW options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
// Most flags come in opposing pairs, such as INVALIDATE with VALIDATE and ERASE with NOERASE.
// Leaving out both halves of a pair leaves that state alone.
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
// Delivers the pending paint before the call returns rather than waiting for the message loop.
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// Timer elapse limits: shorter elapses run at the minimum, longer ones are refused.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// ---------------------------------------------------------------------------------------
// Keys and mouse
// ---------------------------------------------------------------------------------------
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr WPARAM MK_XBUTTON1 = 0x0020;
constexpr WPARAM MK_XBUTTON2 = 0x0040;

// One notch of a standard wheel. Finer devices report smaller steps, so add them up and keep the
// remainder: three events of 40 make one notch.
constexpr int WHEEL_DELTA = 120;

// Letters and digits have no names here because their codes equal the characters: 'A' to 'Z' are
// 0x41 to 0x5A and '0' to '9' are 0x30 to 0x39.
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_CANCEL = 0x03;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_CLEAR = 0x0C;
constexpr UINT VK_RETURN = 0x0D;
// Key messages carry this side-neutral code, and likewise VK_CONTROL and VK_MENU. The left and
// right codes at 0xA0 to 0xA5 serve key-state queries.
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_LWIN = 0x5B;
constexpr UINT VK_RWIN = 0x5C;
constexpr UINT VK_APPS = 0x5D;
// Keypad digits are consecutive, so digit n is VK_NUMPAD0 + n; 7 gives 0x67.
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SEPARATOR = 0x6C;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
// Function keys are consecutive too, so Fn is VK_F1 + n - 1: F5 is 0x74 and F24 is 0x87.
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_F24 = 0x87;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
constexpr UINT VK_LSHIFT = 0xA0;
constexpr UINT VK_RSHIFT = 0xA1;
constexpr UINT VK_LCONTROL = 0xA2;
constexpr UINT VK_RCONTROL = 0xA3;
constexpr UINT VK_LMENU = 0xA4;
constexpr UINT VK_RMENU = 0xA5;
// The numbered OEM keys produce characters that vary with the keyboard layout, so take text from
// WM_CHAR. The PLUS, COMMA, MINUS and PERIOD codes keep their character across layouts.
constexpr UINT VK_OEM_1 = 0xBA;
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_COMMA = 0xBC;
constexpr UINT VK_OEM_MINUS = 0xBD;
constexpr UINT VK_OEM_PERIOD = 0xBE;
constexpr UINT VK_OEM_2 = 0xBF;
constexpr UINT VK_OEM_3 = 0xC0;
constexpr UINT VK_OEM_4 = 0xDB;
constexpr UINT VK_OEM_5 = 0xDC;
constexpr UINT VK_OEM_6 = 0xDD;
constexpr UINT VK_OEM_7 = 0xDE;
// Reported in place of the real key when an input method has taken the keystroke; treating it as a
// command would disturb the composition.
constexpr UINT VK_PROCESSKEY = 0xE5;

// Key-message lParam bits.
constexpr LPARAM KF_EXTENDED_BIT = 1L << 24;
constexpr LPARAM KF_ALTDOWN_BIT = 1L << 29;
// Set when the key was already down before the message, so on WM_KEYDOWN it marks auto-repeat. A
// shortcut that should fire once per press ignores messages with this bit.
constexpr LPARAM KF_REPEAT_BIT = 1L << 30;
constexpr LPARAM KF_UP_BIT = 1L << 31;

// Mouse tracking.
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
// Combined with the flags of the request to withdraw, for example TME_CANCEL | TME_LEAVE.
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

// ---------------------------------------------------------------------------------------
// Cursors, metrics and parameters
// ---------------------------------------------------------------------------------------
// The system cursors' resource ids, and the same ids as LoadCursorW names.
constexpr WORD kCursorIdArrow = 32512;
constexpr WORD kCursorIdIBeam = 32513;
constexpr WORD kCursorIdWait = 32514;
constexpr WORD kCursorIdCross = 32515;
constexpr WORD kCursorIdUpArrow = 32516;
constexpr WORD kCursorIdSizeNwse = 32642;
constexpr WORD kCursorIdSizeNesw = 32643;
constexpr WORD kCursorIdSizeWe = 32644;
constexpr WORD kCursorIdSizeNs = 32645;
constexpr WORD kCursorIdSizeAll = 32646;
constexpr WORD kCursorIdNo = 32648;
constexpr WORD kCursorIdHand = 32649;
constexpr WORD kCursorIdAppStarting = 32650;
constexpr WORD kCursorIdHelp = 32651;
// Each name is its id in pointer form, so IS_INTRESOURCE holds for it and it must not be printed
// or compared as text. Built at run time by a non-constexpr function, it cannot serve as a case
// label; use the kCursorId constants for that.
inline const wchar_t* const IDC_ARROW = MAKEINTRESOURCEW(kCursorIdArrow);
inline const wchar_t* const IDC_IBEAM = MAKEINTRESOURCEW(kCursorIdIBeam);
inline const wchar_t* const IDC_WAIT = MAKEINTRESOURCEW(kCursorIdWait);
inline const wchar_t* const IDC_CROSS = MAKEINTRESOURCEW(kCursorIdCross);
inline const wchar_t* const IDC_UPARROW = MAKEINTRESOURCEW(kCursorIdUpArrow);
inline const wchar_t* const IDC_SIZENWSE = MAKEINTRESOURCEW(kCursorIdSizeNwse);
inline const wchar_t* const IDC_SIZENESW = MAKEINTRESOURCEW(kCursorIdSizeNesw);
inline const wchar_t* const IDC_SIZEWE = MAKEINTRESOURCEW(kCursorIdSizeWe);
inline const wchar_t* const IDC_SIZENS = MAKEINTRESOURCEW(kCursorIdSizeNs);
inline const wchar_t* const IDC_SIZEALL = MAKEINTRESOURCEW(kCursorIdSizeAll);
inline const wchar_t* const IDC_NO = MAKEINTRESOURCEW(kCursorIdNo);
inline const wchar_t* const IDC_HAND = MAKEINTRESOURCEW(kCursorIdHand);
inline const wchar_t* const IDC_APPSTARTING = MAKEINTRESOURCEW(kCursorIdAppStarting);
inline const wchar_t* const IDC_HELP = MAKEINTRESOURCEW(kCursorIdHelp);

// LoadImageW kinds and flags.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
// Makes the name argument a file path instead of a resource name or id.
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
// A handle loaded as shared belongs to the system and must not be destroyed by the caller.
constexpr UINT LR_SHARED = 0x8000;
// ImageList_Create colour depth.
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
// The bounding box of all monitors. Its origin can be negative: with x = -1920 and width 3840 the
// right edge is at 1920, so add the origin rather than taking the width as the edge.
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;

constexpr UINT SPI_SETDRAGFULLWINDOWS = 0x0025;
constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;
constexpr UINT SPI_SETWORKAREA = 0x002F;
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SPI_GETMOUSEHOVERTIME = 0x0066;
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;

// Clipboard formats and global memory flags.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
// 0x0042. A moveable block yields a handle, not an address: GlobalLock gives the pointer.
// Clipboard data needs this kind of block.
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
// 0x0040, since GMEM_FIXED is zero. A fixed block's handle is its address.
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Composition window styles.
constexpr DWORD CFS_DEFAULT = 0x0000;
constexpr DWORD CFS_RECT = 0x0001;
constexpr DWORD CFS_POINT = 0x0002;
constexpr DWORD CFS_FORCE_POSITION = 0x0020;
constexpr DWORD CFS_CANDIDATEPOS = 0x0040;
constexpr DWORD CFS_EXCLUDE = 0x0080;

// Menu item flags.
constexpr UINT MF_ENABLED = 0x0000;
// MF_ENABLED and MF_BYCOMMAND are both zero, so they are the defaults and cannot be tested with &;
// check for the absence of the grayed, disabled or by-position bits.
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// ---------------------------------------------------------------------------------------
// Error codes of this part of the layer
// ---------------------------------------------------------------------------------------
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_INVALID_CURSOR_HANDLE = 1402;
// Reported when a window is created with WS_CHILD but no parent.
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
constexpr DWORD ERROR_INVALID_ICON_HANDLE = 1414;
constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// ---------------------------------------------------------------------------------------
// Structures
// ---------------------------------------------------------------------------------------
struct WNDCLASSW {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  // Extra bytes kept per class, and in the next field per window. Window bytes are reached with
  // non-negative offsets, beside the negative GWLP_ indexes.
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  // Null means no automatic background erase, which leaves that to WM_ERASEBKGND or the paint
  // code. A system colour index plus one, cast to a brush, is also accepted by convention.
  HBRUSH hbrBackground = nullptr;
  const wchar_t* lpszMenuName = nullptr;
  const wchar_t* lpszClassName = nullptr;
};

struct WNDCLASSEXW {
  // The size identifies the structure's layout to the call. The initializer fills it in; clearing
  // the record with memset afterwards would lose it.
  UINT cbSize = sizeof(WNDCLASSEXW);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const wchar_t* lpszMenuName = nullptr;
  const wchar_t* lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

struct CREATESTRUCTW {
  // The last argument of CreateWindowExW, handed through to WM_NCCREATE and WM_CREATE; commonly an
  // object pointer that the procedure stores under GWLP_USERDATA.
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  // Height precedes width and y precedes x, the reverse of WINDOWPOS, so positional initialization
  // copied from one to the other swaps values.
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const wchar_t* lpszName = nullptr;
  const wchar_t* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

struct MSG {
  // Null for a message posted to the thread rather than to a window; dispatching it reaches no
  // procedure, so the loop must handle it itself.
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Milliseconds in 32 bits, wrapping after about 49.7 days. Subtract as unsigned rather than
  // comparing: 0x00000010 - 0xFFFFFFF0 gives 32.
  DWORD time = 0;
  POINT pt;
};

struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  // Read the flags first: with SWP_NOMOVE set x and y are to be ignored, and with SWP_NOSIZE cx
  // and cy are.
  UINT flags = 0;
};

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  // The restored rectangle, kept even while the window is minimized or maximized. For ordinary
  // top-level windows it is in workspace coordinates, which can differ from screen ones when a
  // taskbar sits at the top or left.
  RECT rcNormalPosition;
};

struct MINMAXINFO {
  POINT ptReserved;
  // Size when maximized; the two track sizes below limit dragging by the border instead.
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  // Writable during WM_STYLECHANGING, where a handler may alter the style about to be applied.
  DWORD styleNew = 0;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;  // BeginPaint's context; EndPaint frees it
  // Non-zero means the background was not erased and the painter has to do it.
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  // In milliseconds, and used only with TME_HOVER. HOVER_DEFAULT selects the system's hover time.
  DWORD dwHoverTime = 0;
};

struct COMPOSITIONFORM {
  DWORD dwStyle = 0;
  POINT ptCurrentPos;
  RECT rcArea;
};

struct NMHDR {
  // Control-specific notification records begin with this header, so a handler reads code and
  // hwndFrom first and then casts lParam to the fuller type.
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

struct ICONINFO {
  // TRUE describes an icon, FALSE a cursor; the hot spot counts only for a cursor.
  BOOL fIcon = FALSE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;   // null until bitmaps exist in this layer
  HBITMAP hbmColor = nullptr;  // null until bitmaps exist in this layer
};

// What a cursor or icon made from file bytes holds, for a drawing backend: the chosen image's
// size and hot spot and its bytes as stored in the file (a device-independent bitmap with its
// mask, or a PNG stream).
struct IconImageInfo {
  BOOL isIcon = FALSE;
  int width = 0;
  // Rows of the visible image. The bitmap header stored in an icon file counts colour and mask
  // rows together, so a 32-row image has 64 there; do not take one for the other.
  int height = 0;
  int bitCount = 0;
  POINT hotSpot;
  // Decides how imageBytes is decoded: a PNG stream when set, otherwise a bitmap followed by its
  // mask.
  BOOL isPng = FALSE;
  const std::uint8_t* imageBytes = nullptr;  // owned by the icon; valid until it is destroyed
  // Length of imageBytes in bytes, the limit for a backend reading through that pointer.
  std::size_t imageSize = 0;
};

}  // namespace plat
