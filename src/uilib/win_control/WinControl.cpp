/*
 * Gives a control a native window of its own and carries it from property reading through creation
 * and message routing to teardown. SetProperty mostly fills members that CreateHostWindow reads
 * later, so the sets should arrive before creation; only some values also act on an open window.
 * CreateWindowRaw ties window and object together through the window's user data, where WindowProc
 * finds the object and hands the message to HandleMessage. Rectangles start in the frame of the
 * parent node and are mapped to the frame of the window that NearestWindow finds. Uninit and the
 * destructor share the teardown in Destroy, which waits for the destructor while a call is still
 * active.
 */
#include "uilib/win_control/WinControl.h"

#include <cwchar>
#include <string>
#include <vector>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

namespace {

// Deeper than any real control tree; stops a corrupted parent chain.
constexpr int kMaxTreeDepth = 4096;
// Both window frames are clipped against their siblings and children.
constexpr DWORD kClipStyles = plat::WS_CLIPSIBLINGS | plat::WS_CLIPCHILDREN;
// With these flags SetWindowPos ignores its four zeros for place and size, so the calls below
// change only the stacking order or visibility.
constexpr UINT kKeepPlace = plat::SWP_NOSIZE | plat::SWP_NOMOVE;
constexpr UINT kKeepPlaceQuietly = kKeepPlace | plat::SWP_NOACTIVATE;

// The process's own instance: a class registered with a null instance belongs to it.
HINSTANCE OwnInstance() { return reinterpret_cast<HINSTANCE>(plat::GetModuleHandleW(nullptr)); }

// With remove left at 0 a key can be read twice in a row, as the size limits in SetProperty do.
int ReadInt(IPropertySet* set, std::uint32_t id, int remove = 0) { return set->GetInt(id, remove); }

// The whole text under id (the set copies nothing into a buffer too small for it).
std::wstring ReadText(IPropertySet* set, std::uint32_t id, int remove) {
  const int length = set->GetStringLength(id);
  // One character is added for the terminator: a length of 5 gives a buffer of 6. A length of zero
  // or less gives a single zero character, hence an empty string.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  set->GetString(id, buffer.data(), static_cast<int>(buffer.size()), remove);
  return std::wstring(buffer.data());
}

}  // namespace

WinControl::WinControl() {
  // The window's scene comes with the object, as the library's does; its presents reach the
  // window once it has a canvas.
  m_scene.Create(this);
}

WinControl::~WinControl() {
  // Ended during a message of its own window (Uninit left the window to this point).
  if (m_hWnd != nullptr || m_canvas != nullptr) {
    // Destroy runs before the scene is released because it still detaches the canvas and the
    // dispatcher, which was given that scene.
    Destroy();
    m_scene.Release();
  }
  // The icon service holder must outlive Destroy, which uses it to give the icon back.
  delete m_pIcons;
  delete m_pConfig;
}

void WinControl::Uninit() {
  // The control it served has ended, and its id may soon name a control of the next page: a
  // message that still reaches this object routes to no control, and the library hears from
  // it no more.
  m_controlId = 0;
  // This comes before the early return below, so the hook and the clock listener are gone even
  // when the window has to stay for a while.
  LeaveLibrary();
  m_dispatcher.DropPostedMessages();
  // A message of its window still runs (the one whose handler ended the control), or the ended
  // control holds it while code drawn in it may still run: the window, its canvas, its scene and
  // its dispatcher go with the object, once that message has been handled or the hold ended.
  if (GetActiveCalls() != 0) return;
  // A window still pointing at this object would call into freed memory.
  if (m_hWnd != nullptr || m_canvas != nullptr) Destroy();
  m_scene.Release();
}

void WinControl::LeaveLibrary() {
  // Uninit and Destroy both come here. The cleared flag and clock pointer make the second pass do
  // nothing.
  if (m_hooked && m_pLibrary != nullptr) m_pLibrary->RemoveHook(kLibraryHookId, this);
  m_hooked = FALSE;
  if (m_pClock != nullptr) m_pClock->RemoveListener(static_cast<IUIClockSink*>(this));
  m_pClock = nullptr;
}

IUIConfig* WinControl::Config() {
  // The holder is made on first use and kept until the destructor. One that holds no service is
  // answered as null, so callers must test the result.
  if (m_pConfig == nullptr) m_pConfig = new TOrvicPtr<IUIConfig>();
  return *m_pConfig ? m_pConfig->operator->() : nullptr;
}

IZUBTrace* WinControl::Icons() {
  if (m_pIcons == nullptr) m_pIcons = new TOrvicPtr<IZUBTrace>();
  return *m_pIcons ? m_pIcons->operator->() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void WinControl::SetProperty(IPropertySet* set) {
  // A set may carry any part of the keys. Only the keys present change a member, so several calls
  // add up.
  if (set == nullptr) return;
  if (set->HasDWord(kServiceKeyControlManager))
    m_pManager = reinterpret_cast<IControlManager*>(set->GetDWord(kServiceKeyControlManager, 0));
  if (set->HasDWord(kServiceKeyNodeTree))
    m_pTree = reinterpret_cast<IUINodeTree*>(set->GetDWord(kServiceKeyNodeTree, 0));
  if (set->HasDWord(kServiceKeyUILib)) m_pLibrary = reinterpret_cast<IUILib*>(set->GetDWord(kServiceKeyUILib, 0));
  if (set->HasDWord(kServiceKeyAnchorLayout))
    m_pAnchor = reinterpret_cast<IAnchorLayoutManager*>(set->GetDWord(kServiceKeyAnchorLayout, 0));
  if (set->HasDWord(kServiceKeyLibraryContext)) {
    const auto* context = reinterpret_cast<const LibraryContext*>(set->GetDWord(kServiceKeyLibraryContext, 0));
    // Only the cursor factory is copied out; the context pointer itself is not kept.
    if (context != nullptr) m_pCursor = context->cursorFactory;
  }

  // The window's place and size as the control's own are held: within the layout limit.
  ApplyPlacementKeys(set, m_rect);

  if (set->HasInt(kPropSizeBox)) m_frame.sizeBox = ReadInt(set, kPropSizeBox);
  // These style switches work one way: a 0 here takes the minimise box off and any other value
  // changes nothing, while the maximise and system menu keys can only add their bit.
  if (set->HasInt(kPropEnableMini) && ReadInt(set, kPropEnableMini) == 0) m_style &= ~plat::WS_MINIMIZEBOX;
  if (set->HasInt(kPropEnableMaxi) && ReadInt(set, kPropEnableMaxi) != 0) m_style |= plat::WS_MAXIMIZEBOX;
  if (set->HasInt(kPropTaskMenu) && ReadInt(set, kPropTaskMenu) != 0) m_style |= plat::WS_SYSMENU;
  if (set->HasInt(kPropLayeredWindow)) {
    m_layered = ReadInt(set, kPropLayeredWindow) != 0 ? TRUE : FALSE;
    if (m_layered) m_exStyle |= plat::WS_EX_LAYERED;
  }
  if (set->HasInt(kPropToolWindow) && ReadInt(set, kPropToolWindow) != 0) m_exStyle |= plat::WS_EX_TOOLWINDOW;

  if (set->HasInt(kPropAlwaysOnTop)) {
    m_alwaysOnTop = ReadInt(set, kPropAlwaysOnTop);
    // Without a window the flag just waits, and CreateHostWindow applies it.
    if (m_alwaysOnTop && m_hWnd != nullptr) plat::SetWindowPos(m_hWnd, plat::HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
  }
  if (set->HasInt(kPropAlwaysOnBottom)) m_alwaysOnBottom = ReadInt(set, kPropAlwaysOnBottom);
  if (set->HasInt(kPropNoActive)) m_noActive = ReadInt(set, kPropNoActive);
  if (set->HasInt(kPropNoIME)) m_noIME = ReadInt(set, kPropNoIME, 1);
  if (set->HasInt(kPropCaptionHeight)) m_frame.captionHeight = ReadInt(set, kPropCaptionHeight);
  // A limit of zero or less is ignored and the earlier one stays, so a set cannot clear a limit by
  // sending 0.
  if (set->HasInt(kPropMinWidth) && ReadInt(set, kPropMinWidth) > 0) m_frame.minWidth = ReadInt(set, kPropMinWidth);
  if (set->HasInt(kPropMinHeight) && ReadInt(set, kPropMinHeight) > 0)
    m_frame.minHeight = ReadInt(set, kPropMinHeight);
  if (set->HasInt(kPropMaxWidth) && ReadInt(set, kPropMaxWidth) > 0) m_frame.maxWidth = ReadInt(set, kPropMaxWidth);
  if (set->HasInt(kPropMaxHeight) && ReadInt(set, kPropMaxHeight) > 0)
    m_frame.maxHeight = ReadInt(set, kPropMaxHeight);

  // The length must be below the buffer size to leave room for the terminator. A longer path is
  // skipped whole, since a cut path would name another file.
  if (set->HasString(kPropIcon) && set->GetStringLength(kPropIcon) < kIconPathChars) {
    wchar_t path[kIconPathChars] = {};
    set->GetString(kPropIcon, path, kIconPathChars, 0);
    LoadIcon(path);
  }
  if (set->HasString(kPropCaption)) {
    m_caption = ReadText(set, kPropCaption, 1);
    // Unlike the icon path, a long caption is cut to kCaptionChars and still used.
    if (m_caption.size() > static_cast<std::size_t>(kCaptionChars)) m_caption.resize(kCaptionChars);
    if (m_hWnd != nullptr) plat::SetWindowTextW(m_hWnd, m_caption.c_str());
  }
  if (set->HasInt(kCreateKeyNoParent)) m_noParent = ReadInt(set, kCreateKeyNoParent, 1);
  ReadRegionText(set);
}

// Reads text made of the prefix, a colour and then names, parted by commas. The set is also
// written to: it receives the resulting colour under kPropTransColor.
void WinControl::ReadRegionText(IPropertySet* set) {
  if (set->HasString(kPropRegionSet) == 0) {
    // Without region text the current colour is kept, and it is handed back only to a set that
    // carries the normal image state.
    if (set->HasInt(kImageStateNormalBase)) set->SetDWord(kPropTransColor, static_cast<DWORD_PTR>(m_transColor));
    return;
  }
  const std::wstring value = ReadText(set, kPropRegionSet, 0);
  const std::wstring prefix = std::wstring(kRegionFromBackgrounds) + L":";
  m_regionNames.clear();
  // Text without the prefix switches the region off and drops the names collected before; the
  // colour becomes 0xFFFFFFFF, which stands for none.
  if (value.compare(0, prefix.size(), prefix) != 0) {
    m_regionEnabled = FALSE;
    m_regionDirty = FALSE;
    m_transColor = static_cast<COLORREF>(-1);
  } else {
    std::vector<std::wstring> entries;
    std::size_t start = prefix.size();
    while (true) {
      const std::size_t comma = value.find(L',', start);
      // The last piece has no comma behind it and runs to the end. At least one entry is stored,
      // even for empty text, so front() below is valid.
      entries.push_back(value.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
      if (comma == std::wstring::npos) break;
      start = comma + 1;
    }
    // A colour that is not hexadecimal reads as 0, as the number scanner stops at once.
    const std::wstring& colour = entries.front();
    // For "0000FF,a,,b" after the prefix, the colour is 255, which is red in a COLORREF because
    // its low byte is red.
    m_transColor = static_cast<COLORREF>(std::wcstoul(colour.c_str(), nullptr, 16));
    // Starts at 1 to skip the colour. Empty entries are dropped, so "0000FF,a,,b" leaves the names
    // a and b.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (!entries[i].empty()) m_regionNames.push_back(entries[i]);
    }
    m_regionEnabled = TRUE;
    m_regionDirty = TRUE;
  }
  set->SetDWord(kPropTransColor, static_cast<DWORD_PTR>(m_transColor));
}

void WinControl::LoadIcon(const wchar_t* path) {
  IZUBTrace* icons = Icons();
  if (icons == nullptr) return;
  // m_icon holds a single handle, so the old one goes back to the service before it is
  // overwritten.
  if (m_icon != nullptr) icons->ReleaseIcon(m_icon);
  m_icon = icons->LoadIcon(path);
}

// ---------------------------------------------------------------------------------------
// Class, window procedure, raw creation
// ---------------------------------------------------------------------------------------

void WinControl::RegisterWindowClass(const wchar_t* className) {
  plat::WNDCLASSW info{};
  // A null instance finds the system's own classes, such as EDIT. Such a class is not registered
  // again; its windows get WindowProc put in front of their own procedure instead.
  if (plat::GetClassInfoW(nullptr, className, &info)) {
    m_subclass = TRUE;
    return;
  }
  m_subclass = FALSE;
  // An earlier object has registered the class already, and one registration serves all its
  // windows.
  if (plat::GetClassInfoW(OwnInstance(), className, &info)) return;
  plat::WNDCLASSW wc{};
  // Without CS_DBLCLKS the platform sends no double-click messages to the window.
  wc.style = m_classStyle | plat::CS_DBLCLKS;
  wc.lpfnWndProc = &WinControl::WindowProc;
  wc.hCursor = plat::LoadCursorW(nullptr, plat::IDC_ARROW);
  wc.lpszClassName = className;
  // The result is not looked at; a failed registration shows when CreateWindowExW finds no class
  // and returns null.
  plat::RegisterClassW(&wc);
}

LRESULT WinControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WinControl* self = nullptr;
  // CreateWindowRaw stores the object in the user data only after CreateWindowExW has returned, so
  // for WM_CREATE it has to come from the creation parameter. Earlier messages such as WM_NCCREATE
  // find no object and take the default procedure.
  if (message == plat::WM_CREATE) {
    const auto* create = reinterpret_cast<const plat::CREATESTRUCTW*>(lParam);
    if (create != nullptr) self = static_cast<WinControl*>(create->lpCreateParams);
  } else {
    self = reinterpret_cast<WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  }
  if (self == nullptr) return plat::DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT WinControl::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Ended while one of its messages ran: nothing is routed (OnMessage) and no call is counted.
  if (IsInitialised() == 0) return 0;
  // Counts this message as an active call, which is what makes Uninit leave the window alone when
  // a handler ends the control.
  ComponentCallGuard guard(this);
  // The handle is stored before routing, since CreateWindowExW has not returned yet and code run
  // by WM_CREATE may need it.
  if (message == plat::WM_CREATE) m_hWnd = hwnd;
  LRESULT result = 0;
  // A 0 from OnMessage means the message was not dealt with, and only then does the previous or
  // default procedure supply the result.
  if (OnMessage(message, wParam, lParam, &result) == 0) result = CallPrevious(hwnd, message, wParam, lParam);
  return result;
}

LRESULT WinControl::CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The saved value may be a handle and not a plain function address, so it has to go through
  // CallWindowProcW.
  if (m_subclass && m_previousProc != nullptr)
    return plat::CallWindowProcW(m_previousProc, hwnd, message, wParam, lParam);
  return plat::DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND WinControl::CreateWindowRaw(DWORD style, DWORD exStyle, const wchar_t* className, HWND parent, HMENU menu,
                                 const RECT* rect) {
  // One object holds one window. A second request is answered with null and leaves the existing
  // window as it is.
  if (m_hWnd != nullptr || className == nullptr) return nullptr;
  RegisterWindowClass(className);
  const RECT place = rect != nullptr ? *rect : RECT{};
  // The platform takes width and height, so a rectangle of 10, 20, 110, 70 becomes 100 by 50 at
  // 10, 20. The last argument is the object that WindowProc picks up in WM_CREATE.
  const HWND hwnd = plat::CreateWindowExW(exStyle, className, L"", style, place.left, place.top,
                                          place.right - place.left, place.bottom - place.top, parent, menu, nullptr,
                                          static_cast<void*>(this));
  if (hwnd == nullptr) {
    // WM_CREATE may already have stored the handle before creation failed, so it is cleared again.
    m_hWnd = nullptr;
    return nullptr;
  }
  m_hWnd = hwnd;
  if (m_subclass) {
    m_previousProc = reinterpret_cast<plat::WNDPROC>(
        plat::SetWindowLongPtrW(hwnd, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WinControl::WindowProc)));
  }
  plat::SetWindowLongPtrW(hwnd, plat::GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return hwnd;
}

void WinControl::DestroyWindowRaw() {
  if (m_hWnd == nullptr) return;
  const HWND hwnd = m_hWnd;
  // A system class gets its own procedure back first, so that it can clean up its own data during
  // the destruction messages.
  if (m_subclass && m_previousProc != nullptr)
    plat::SetWindowLongPtrW(hwnd, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
  // The destruction messages find no object and go to the default procedure.
  plat::SetWindowLongPtrW(hwnd, plat::GWLP_USERDATA, 0);
  m_previousProc = nullptr;
  // The members are cleared before DestroyWindow, so code that runs during it sees no window and a
  // repeated call returns at the top.
  m_hWnd = nullptr;
  m_frame.window = nullptr;
  plat::DestroyWindow(hwnd);
}

// ---------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------

HWND WinControl::NearestWindow(int id, int* windowId) {
  // Stays 0 when the host window is the answer; callers turn that into -1 for MapRect.
  if (windowId != nullptr) *windowId = 0;
  if (m_pManager == nullptr) return nullptr;
  int steps = 0;
  // Climbs from the control itself toward the root. If id 7 has no window but its parent 3 has
  // one, the result is 3's window with windowId 3. An id of zero or less ends the climb.
  for (int node = id; node > 0 && steps < kMaxTreeDepth; ++steps) {
    if (HWND window = m_pManager->GetControlWindow(node)) {
      if (windowId != nullptr) *windowId = node;
      return window;
    }
    node = m_pTree != nullptr ? m_pTree->GetParentNode(node) : -1;
  }
  return m_pManager->GetHostWindow();
}

// Reads the stored style and not the window, so the answer depends on CreateHostWindow having
// settled the child bit.
BOOL WinControl::IsPopup() const { return (m_style & plat::WS_CHILD) == 0 ? TRUE : FALSE; }

BOOL WinControl::CreateHostWindow(DWORD style, DWORD exStyle, IControl* parent) {
  // An existing window counts as success, and the style arguments are then ignored.
  if (m_hWnd != nullptr) return TRUE;
  // A window asked for as a popup (a menu, a drop-down list, a dialog) stays one under a parent
  // window: a child would be clipped by its parent, and "topmost" means nothing to a child.
  m_ownedPopup = (style & plat::WS_POPUP) != 0;
  m_style |= style;
  m_exStyle |= exStyle;
  RECT rect = m_rect;
  // The tree's rectangle takes the place of the one from the properties when there is a tree.
  if (m_pTree != nullptr) m_pTree->GetNodeRect(m_controlId, FALSE, &rect);

  HWND parentWindow = nullptr;
  if (parent != nullptr) {
    int windowId = 0;
    const int parentId = parent->GetControlID();
    parentWindow = NearestWindow(parentId, &windowId);
    // The node rectangle is in the parent's frame, while the platform expects the frame of the
    // parent window, which may belong to a control further up.
    if (m_pTree != nullptr) m_pTree->MapRect(parentId, windowId != 0 ? windowId : -1, &rect);
  } else if (m_pManager != nullptr) {
    parentWindow = m_pManager->GetHostWindow();
  }
  // Without a parent window a child window cannot exist: the flag makes the window a popup.
  if (m_noParent) parentWindow = nullptr;
  // A popup without a parent window has no owner, so it takes the plain path below.
  if (parentWindow == nullptr) m_ownedPopup = FALSE;
  HWND creationParent = parentWindow;
  if (m_ownedPopup) {
    // Owned by the parent's top-level window and placed on the screen.
    plat::MapWindowPoints(parentWindow, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    // The platform ties ownership to top-level windows, so the owner is the root above the parent
    // window. The rectangle was moved to screen coordinates as two points, its corners.
    creationParent = plat::GetAncestor(parentWindow, plat::GA_ROOT);
    m_style &= ~plat::WS_CHILD;
  } else {
    // With a parent window the result is a child; without one it is a popup, and a child bit from
    // the style argument has to go.
    m_style |= parentWindow != nullptr ? plat::WS_CHILD : plat::WS_POPUP;
    if (parentWindow == nullptr) m_style &= ~plat::WS_CHILD;
  }

  // The platform leaves a window that is never activated alone when it is pressed.
  if (m_noActive) m_exStyle |= plat::WS_EX_NOACTIVATE;
  if (CreateWindowRaw(m_style | kClipStyles, m_exStyle, kWinControlClassName, creationParent, nullptr, &rect) ==
      nullptr)
    return FALSE;

  if (m_noActive && parentWindow != nullptr) {
    HWND popup = parentWindow;
    // Climbs to the first window that is not a child, because stacking against other top-level
    // windows is decided there.
    for (int steps = 0; steps < kMaxTreeDepth; ++steps) {
      if ((plat::GetWindowLongPtrW(popup, plat::GWL_STYLE) & plat::WS_CHILD) == 0) break;
      const HWND up = plat::GetParent(popup);
      if (up == nullptr) break;
      popup = up;
    }
    // SetWindowPos places a window behind the one it is given. Naming the window just above the
    // parent's top-level window puts this one between the two; if there is none above, the null
    // means the top.
    plat::SetWindowPos(m_hWnd, plat::GetWindow(popup, plat::GW_HWNDPREV), 0, 0, 0, 0, kKeepPlaceQuietly);
    m_trace.Trace(L"WINCONTROL noactive put the window near his parent");
  }

  // The dispatcher needs the finished handle, so it is attached only after creation has succeeded.
  m_dispatcher.Attach(m_hWnd, m_pLibrary, this, m_pTree, m_pManager);
  m_dispatcher.SetScene(GetScene(), GetElementHost());
  m_dispatcher.SetCursorFactory(m_pCursor);
  ArmCursorHide();

  // The window was created with an empty title, so a caption read earlier is applied here.
  plat::SetWindowTextW(m_hWnd, m_caption.c_str());
  if (m_icon != nullptr) {
    plat::SendMessageW(m_hWnd, plat::WM_SETICON, plat::ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    plat::SendMessageW(m_hWnd, plat::WM_SETICON, plat::ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
  }
  if (m_alwaysOnTop) plat::SetWindowPos(m_hWnd, plat::HWND_TOPMOST, 0, 0, 0, 0, kKeepPlaceQuietly);
  if (m_alwaysOnBottom) plat::SetWindowPos(m_hWnd, plat::HWND_BOTTOM, 0, 0, 0, 0, kKeepPlaceQuietly);

  m_frame.window = m_hWnd;
  // NearestWindow asks the manager for control windows, so from here on children of this control
  // can be placed relative to this window.
  if (m_pManager != nullptr) m_pManager->SetControlWindow(m_controlId, m_hWnd);
  PlaceCoreAfterCreation();
  if (m_pLibrary != nullptr && m_pLibrary->AddHook(kLibraryHookId, this)) m_hooked = TRUE;

  InitCanvas();
  IUIConfig* config = Config();
  // The timer has no callback, so its ticks arrive as WM_TIMER messages at the window. Destroy
  // uses the stored id to stop it.
  if (config != nullptr && config->GetUpdateUIMode() == kTimerUpdateMode)
    m_paintTimer = plat::SetTimer(m_hWnd, kPaintTimerId, kPaintTimerMs, nullptr);
  return TRUE;
}

void WinControl::PlaceCoreAfterCreation() {
  IControlCore* core = m_pManager != nullptr ? m_pManager->GetControlCore(m_controlId) : nullptr;
  IControl* control = m_pManager != nullptr ? m_pManager->GetControl(m_controlId) : nullptr;
  RECT client{};
  // The client area can be smaller than the rectangle asked for because of the frame, so the
  // elements are placed by it. Its left and top are 0.
  plat::GetClientRect(m_hWnd, &client);
  if (core != nullptr) {
    // The first placement is bracketed as one update of the control.
    if (control != nullptr) control->BeginUpdate();
    core->PlaceElements(&client);
    if (control != nullptr) control->EndUpdate();
    if (m_pTree != nullptr && m_pTree->IsNodeVisible(m_controlId)) {
      // Only the stored style is changed here; the call does not itself show the window.
      m_style |= plat::WS_VISIBLE;
      core->ShowElements(TRUE, FALSE);
    } else {
      core->ShowElements(FALSE, FALSE);
    }
    if (m_frame.sizeBox) core->PlaceElements(&client);
    if (IsPopup()) core->SetState(1);
  }
  if (m_regionEnabled && !m_layered) m_regionDirty = TRUE;
}

void WinControl::ArmCursorHide() {
  if (m_pCursor == nullptr || m_pCursor->IsHideTimeSet() == 0) return;
  // A null clock is passed when there is no library; the hide time comes from the cursor factory
  // in either case.
  m_dispatcher.ArmCursorHide(m_pCursor->GetHideTime(),
                             m_pLibrary != nullptr ? m_pLibrary->GetControlUIClock(kRootControlId) : nullptr);
}

// ---------------------------------------------------------------------------------------
// Placement, show, focus
// ---------------------------------------------------------------------------------------

void WinControl::SetParentWindow(IControl* parent) {
  if (m_hWnd == nullptr) return;
  RECT rect = m_rect;
  if (m_pTree != nullptr) m_pTree->GetNodeRect(m_controlId, FALSE, &rect);
  HWND parentWindow = nullptr;
  if (parent == nullptr) {
    // Without a parent control the host window takes over, and the rectangle is used unmapped.
    parentWindow = m_pManager != nullptr ? m_pManager->GetHostWindow() : nullptr;
  } else {
    int windowId = 0;
    const int parentId = parent->GetControlID();
    parentWindow = NearestWindow(parentId, &windowId);
    if (m_pTree != nullptr) m_pTree->MapRect(parentId, windowId != 0 ? windowId : -1, &rect);
  }
  if (m_ownedPopup && parentWindow != nullptr) {
    // A popup changes its owner, not its parent, and stays on the screen.
    plat::MapWindowPoints(parentWindow, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    // For a top-level window this value sets the owner. SetParent would turn it into a window
    // inside the parent, clipped by it.
    plat::SetWindowLongPtrW(m_hWnd, plat::GWLP_HWNDPARENT,
                            reinterpret_cast<LONG_PTR>(plat::GetAncestor(parentWindow, plat::GA_ROOT)));
  } else {
    plat::SetParent(m_hWnd, parentWindow);
  }
  // The move is needed in both cases, as the rectangle now refers to a new frame.
  plat::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void WinControl::SetWindowRect(const RECT* oldRect, const RECT* newRect) {
  if (m_hWnd == nullptr || newRect == nullptr) return;
  // A minimised window is restored first, so that the new size goes to the normal window and the
  // client size can be compared below.
  if (plat::IsIconic(m_hWnd)) plat::ShowWindow(m_hWnd, plat::SW_RESTORE);
  RECT rect = *newRect;
  const int parentId = m_pTree != nullptr ? m_pTree->GetParentNode(m_controlId) : -1;
  int windowId = 0;
  HWND frame = nullptr;
  // The root has no parent above 0, so its rectangle is used in the frame it came in.
  if (parentId > 0) {
    frame = NearestWindow(parentId, &windowId);
    if (m_pTree != nullptr) m_pTree->MapRect(parentId, windowId != 0 ? windowId : -1, &rect);
  }
  if (IsPopup()) {
    // For a popup GetParent gives the owner, not a containing window.
    const HWND owner = plat::GetParent(m_hWnd);
    if (m_ownedPopup && frame != nullptr && frame != owner) {
      // The rectangle is in the frame of a window below the owner.
      plat::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    } else if (owner != nullptr && plat::IsWindowVisible(owner)) {
      plat::WINDOWPLACEMENT placement{};
      placement.length = sizeof(placement);
      RECT work{};
      plat::SystemParametersInfoW(plat::SPI_GETWORKAREA, 0, &work, 0);
      // The normal position is given relative to the work area, so the work area's origin is added
      // to reach screen coordinates. With a 40 pixel bar at the top and a stored top of 100, the
      // offset is 140.
      if (plat::GetWindowPlacement(owner, &placement))
        plat::OffsetRect(&rect, placement.rcNormalPosition.left + work.left,
                         placement.rcNormalPosition.top + work.top);
    } else if (owner != nullptr) {
      plat::MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
  }
  plat::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);

  IElementHost* host = GetElementHost();
  if (host != nullptr) host->BeginUpdate();
  IControlCore* core = m_pManager != nullptr ? m_pManager->GetControlCore(m_controlId) : nullptr;
  if (m_controlId == kRootControlId && !plat::IsIconic(m_hWnd)) {
    RECT client{};
    plat::GetClientRect(m_hWnd, &client);
    const RECT old = oldRect != nullptr ? *oldRect : RECT{};
    // The client rectangle starts at 0, so right and bottom are its size. An old rectangle of 10,
    // 10, 210, 110 against a client area of 200 by 100 means only a move, and the layout is left
    // alone. A null old rectangle counts as size 0.
    if (client.right != old.right - old.left || client.bottom != old.bottom - old.top) {
      if (core != nullptr) core->PlaceElements(&client);
      MarkRegionDirtyIfShaped();
      Relayout(m_controlId, 0);
    }
  } else if (core != nullptr && core->GetState() == 0) {
    Relayout(m_controlId, 0);
  }
  if (host != nullptr) host->EndUpdate();
}

void WinControl::ShowWindow(int command) {
  if (m_hWnd == nullptr) return;
  if (command == plat::SW_SHOW) {
    // The node tree has the last word: a request to show a control whose node is hidden hides the
    // window.
    if (m_pTree != nullptr && !m_pTree->IsNodeVisible(m_controlId)) {
      plat::ShowWindow(m_hWnd, plat::SW_HIDE);
    } else if (m_noActive) {
      // SW_SHOW would activate the window, so one that must stay inactive is shown by flags that
      // keep its place, order and activation.
      plat::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                         kKeepPlaceQuietly | plat::SWP_NOZORDER | plat::SWP_SHOWWINDOW);
    } else {
      plat::ShowWindow(m_hWnd, plat::SW_SHOW);
    }
    return;
  }
  if (command == plat::SW_MAXIMIZE) {
    RECT work{};
    plat::SystemParametersInfoW(plat::SPI_GETWORKAREA, 0, &work, 0);
    plat::ShowWindow(m_hWnd, plat::SW_MAXIMIZE);
    // After maximising, the window is set to the width and height of the primary monitor's work
    // area, at 0, 0.
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, work.right - work.left, work.bottom - work.top, plat::SWP_SHOWWINDOW);
    return;
  }
  plat::ShowWindow(m_hWnd, command);
}

BOOL WinControl::EnableWindow(BOOL enable) {
  // The platform's result tells whether the window was disabled before, so 0 is also the normal
  // answer for an enabled window and no sign of failure.
  return m_hWnd != nullptr ? plat::EnableWindow(m_hWnd, enable) : 0;
}

void WinControl::InvalidateRect(const RECT* rect, BOOL erase) {
  // A null rectangle marks the whole client area.
  if (m_hWnd != nullptr) plat::InvalidateRect(m_hWnd, rect, erase);
}

void WinControl::SetFocus() { plat::SetFocus(m_hWnd); }
void WinControl::KillFocus() { plat::SetFocus(nullptr); }
void WinControl::SetCapture() { plat::SetCapture(m_hWnd); }
// The platform call takes no window: it ends the capture of whichever window of this thread holds
// it.
void WinControl::ReleaseCapture() { plat::ReleaseCapture(); }

void WinControl::BringWindowToTop() {
  if (m_hWnd == nullptr) return;
  // A topmost window already stands above the ordinary ones, so it is left in its place.
  if ((plat::GetWindowLongPtrW(m_hWnd, plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST) != 0) return;
  if (m_noActive) {
    // BringWindowToTop would activate a top-level window; this raises it without that.
    plat::SetWindowPos(m_hWnd, plat::HWND_TOP, 0, 0, 0, 0, kKeepPlaceQuietly);
    m_trace.Trace(L"WinControl::BringWindowToTop bNoActive = TRUE");
    return;
  }
  plat::BringWindowToTop(m_hWnd);
}

// ---------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------

void WinControl::Destroy() {
  // Each step clears or tests its own member, so Destroy also works on a half-built object and can
  // run twice.
  LeaveLibrary();
  // The input context taken off earlier is given back while the window still exists to receive it.
  if (m_savedContext != nullptr && m_hWnd != nullptr) plat::ImmAssociateContext(m_hWnd, m_savedContext);
  m_savedContext = nullptr;
  if (m_paintTimer != 0 && m_hWnd != nullptr) plat::KillTimer(m_hWnd, m_paintTimer);
  m_paintTimer = 0;
  // The window's region belongs to the window; taking it off frees it.
  if (m_hWnd != nullptr) plat::SetWindowRgn(m_hWnd, nullptr, FALSE);
  if (m_icon != nullptr) {
    // Icons() may create its holder at this point, which is why the destructor deletes the holder
    // only after Destroy.
    if (IZUBTrace* icons = Icons()) icons->ReleaseIcon(m_icon);
    m_icon = nullptr;
  }
  if (m_canvas != nullptr) {
    // The canvas lets go of the window before it is released, so it holds no handle to a window
    // about to be destroyed.
    m_canvas->AttachWindow(nullptr);
    TOrvicPtr<ICanvasFactory> factory;
    if (factory) factory->ReleaseCanvas(m_canvas);
    m_canvas = nullptr;
  }
  m_pendingLayeredBitmap = nullptr;
  m_pKeptCollector = nullptr;
  m_pendingCount = 0;
  // The dispatcher is detached ahead of the window, so it does not keep a handle that
  // DestroyWindowRaw is about to end.
  m_dispatcher.Detach();
  DestroyWindowRaw();
}

}  // namespace Orvic
