// Sections: connection - window mirrors - presenting - display input - the rest of the
// backend interface.
#include "platform/xlib/XlibBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/Kernel.h"
#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/CursorTable.h"
#include "platform/user/ForeignEventSource.h"
#include "platform/user/WindowInternal.h"
#include "platform/xlib/CursorPixels.h"
#include "platform/xlib/XlibKeyMap.h"

namespace plat::detail {
namespace {

// Notices of places we asked for are kept this long at most; older ones cannot come back.
constexpr std::size_t kMaxPendingPlaces = 16;
constexpr wchar_t kErrorPrefix[] = L"[Orvic_Display] ";

// The cast keeps the low 32 bits, so the value wraps about every 49.7 days. Use it only for
// differences in unsigned arithmetic, which stay right across the wrap: 5 - 0xFFFFFFFB gives 10.
DWORD SteadyMilliseconds() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Takes the client rectangle's right and bottom as its width and height, which relies on that
// rectangle starting at 0,0.
RECT ClientScreenRect(const WindowRecord& window) {
  const POINT origin = ClientOrigin(window);
  const RECT client = ClientRect(window);
  return RECT{origin.x, origin.y, SaturatedSum(origin.x, client.right), SaturatedSum(origin.y, client.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that only touch count as disjoint: {0,0,10,10} and {10,0,20,10} give left 10 and
  // right 10. The result is then all zero, so callers need to test just one axis, and a loop from
  // top to bottom runs zero times.
  if (out.right <= out.left || out.bottom <= out.top) return RECT{};
  return out;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Clipboard text keeps the platform's line breaks (CR LF); the other programs of a display
// break lines with LF alone.
std::wstring WithLineFeedsOnly(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only when an LF follows directly; a lone CR stays. "a\r\nb\rc" becomes "a\nb\rc".
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    out += text[i];
  }
  return out;
}

std::wstring WithCarriageReturns(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An LF that already has its CR is left alone, so mixed text does not get doubled CRs:
    // "a\nb\r\n" becomes "a\r\nb\r\n". The test for i == 0 keeps text[i - 1] inside the string.
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

// Compares in list order. The same area cut into other boxes counts as different, which costs no
// more than one extra SetShape.
bool SameBoxes(const std::vector<xdisplay::Box>& a, const std::vector<xdisplay::Box>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const xdisplay::Box& x, const xdisplay::Box& y) {
           return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
         });
}

// Copies the window's client pixels that lie in `clip` (screen coordinates) into the picture
// of the X window at `origin`, then its children over them, bottom first.
void ComposeWindow(WindowRecord& window, const RECT& clip, POINT origin, int width, std::vector<std::uint32_t>& out,
                   int depth) {
  // A hidden window ends the descent here, so its visible children are not drawn either. The depth
  // limit bounds the recursion should the child lists ever form a loop.
  if ((window.style & WS_VISIBLE) == 0 || depth > kMaxWindowDepth) return;
  const RECT client = ClientScreenRect(window);
  // The children receive this area rather than `clip`, so each level can only narrow it and a
  // child never paints outside its parent's client area.
  const RECT area = Intersect(clip, client);
  if (area.right <= area.left) return;
  // A window without an image adds no pixels of its own, but its children are still drawn.
  if (std::shared_ptr<CBitmapSurface> image = ScreenImageOf(window)) {
    // The image keeps the client area from its origin on (a child larger than its top-level
    // window keeps a part of it only).
    const LONG keptLeft = SaturatedSum(client.left, window.imageOrigin.x);
    const LONG keptTop = SaturatedSum(client.top, window.imageOrigin.y);
    // With the client area at x 100 and imageOrigin.x 20, the image covers the screen from x 120
    // on. Client columns left of that are not written and keep what was composed beneath them.
    const RECT kept{keptLeft, keptTop, SaturatedSum(keptLeft, image->Width()), SaturatedSum(keptTop, image->Height())};
    const RECT shown = Intersect(area, kept);
    for (int y = shown.top; y < shown.bottom; ++y) {
      const std::uint8_t* from = image->Bits() + static_cast<std::size_t>(y - kept.top) * image->Stride() +
                                 static_cast<std::size_t>(shown.left - kept.left) * kBytesPerPixel;
      // Source and target count rows from different corners: the source from the kept image's, the
      // target from the picture's. With origin (100, 50) and width 300, screen point (110, 52) is
      // word 2 * 300 + 10 = 610. Both offsets stay non-negative because `shown` lies inside the
      // kept rectangle and the clip.
      std::uint32_t* to = out.data() + static_cast<std::size_t>(y - origin.y) * width + (shown.left - origin.x);
      // Whole words are copied, alpha included, without blending: a child replaces what its parent
      // drew there.
      std::memcpy(to, from, static_cast<std::size_t>(shown.right - shown.left) * kBytesPerPixel);
    }
  }
  const std::vector<HWND> children = window.children;  // top first
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (WindowPtr child = PeekWindowRecord(*it)) ComposeWindow(*child, area, origin, width, out, depth + 1);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Connection
// ---------------------------------------------------------------------------------------
bool CXlibBackend::Open(const char* displayName, std::string* reason) {
  // X ids and pointer images belong to one connection, so nothing recorded for an earlier one may
  // survive into the new one.
  m_mirrors.clear();
  m_stacking.clear();
  m_keyboardWindow = 0;
  m_pointerImages.clear();
  return m_link.Open(displayName, reason);
}

void CXlibBackend::MirrorExistingWindows() {
  const std::vector<HWND> windows = TopLevelWindows();
  // Goes from the bottom window to the top one. Sync ties a new X window to its owner only if the
  // owner already has a mirror, so an owner lying below its dialogs has to be made first.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) Sync(*it);
}

void CXlibBackend::Close() {
  // Announced while the connection is still up and the ids still name X windows; closing the link
  // comes last.
  for (const auto& [key, mirror] : m_mirrors) NotifyNativeWindowGoing(mirror.id);
  m_mirrors.clear();
  m_stacking.clear();
  m_keyboardWindow = 0;
  m_pointerImages.clear();
  m_link.Close();
}

void CXlibBackend::ReportErrors() {
  const std::string line = m_link.TakeError();
  // TakeError hands out just the first error since the last call, so one line may stand for
  // several failed requests.
  if (!line.empty()) OutputDebugStringW((kErrorPrefix + Utf8ToWide(line) + L"\n").c_str());
  if (!m_link.IsLost()) return;
  // The server went away: the windows go on as they would without a display.
  OutputDebugStringW((kErrorPrefix + std::wstring(L"lost the X display; going on without it\n")).c_str());
  // From here on references and iterators into m_mirrors are dead. Callers therefore must not
  // touch a Mirror after ReportErrors, nor after TakeKeyboard, which calls it.
  m_mirrors.clear();
  m_stacking.clear();
  m_keyboardWindow = 0;
  m_pointerImages.clear();
  m_link.Close();
  InstallBackend(nullptr);
}

// ---------------------------------------------------------------------------------------
// Window mirrors
// ---------------------------------------------------------------------------------------
HWND CXlibBackend::TopLevelOf(HWND hwnd) {
  WindowPtr window = PeekWindowRecord(hwnd);
  // Climbs parent by parent and gives null when a handle on the way has no record. The depth limit
  // ends the climb if the parents form a loop.
  for (int depth = 0; window && window->parent != nullptr && depth < kMaxWindowDepth; ++depth) {
    window = PeekWindowRecord(window->parent);
  }
  return window ? window->handle : nullptr;
}

// Gives null for an X window whose mirror is gone, which is how Feed drops events that were still
// queued for it.
HWND CXlibBackend::WindowOf(xdisplay::WindowId id) {
  for (const auto& [key, mirror] : m_mirrors) {
    if (mirror.id == id) return reinterpret_cast<HWND>(key);
  }
  return nullptr;
}

// Brings the X window in line with the window's current state by comparing that state with what
// the mirror last sent. Calling it again without a change sends no new place, title, shape or
// stacking, so it can be called after any change.
void CXlibBackend::Sync(HWND hwnd) {
  if (!m_link.IsOpen()) return;
  WindowPtr window = PeekWindowRecord(hwnd);
  if (!window || window->parent != nullptr || window->messageOnly || window->destroying) return;
  // A minimized window counts as unwanted: its X window is unmapped but kept, mirror and all.
  const bool wanted = (window->style & WS_VISIBLE) != 0 && (window->style & WS_MINIMIZE) == 0;
  const bool translucent = (window->exStyle & WS_EX_LAYERED) != 0;
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be set. A window with
  // just a border stays undecorated, and its X window covers the whole window rectangle.
  const bool decorated = (window->style & WS_CAPTION) == WS_CAPTION;
  // A captioned window gets its frame from the window manager; the X window is its client area.
  const RECT area = decorated ? ClientScreenRect(*window) : ScreenRect(*window);
  auto found = m_mirrors.find(HandleKey(hwnd));
  // No X window is made until the window is first visible. One that already has a mirror goes on,
  // so that hiding it reaches the server.
  if (found == m_mirrors.end() && !wanted) return;
  if (found != m_mirrors.end() && (found->second.translucent != translucent || found->second.decorated != decorated)) {
    // The visual and the decorations are chosen when an X window is made.
    NotifyNativeWindowGoing(found->second.id);
    // The id dies with the X window. If it stayed here, TakeKeyboard would compare against a
    // window that no longer exists.
    if (found->second.id == m_keyboardWindow) m_keyboardWindow = 0;
    m_link.DestroyWindow(found->second.id);
    m_mirrors.erase(found);
    found = m_mirrors.end();
  }
  if (found == m_mirrors.end()) {
    xdisplay::WindowLook look;
    look.translucent = translucent;
    look.decorated = decorated;
    look.unmanaged = (window->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0;
    Mirror made;
    // The mirror records what CreateWindow is given, so the comparisons further down find no
    // difference and do not send the place and title a second time.
    made.translucent = translucent;
    made.decorated = decorated;
    made.area = area;
    made.title = window->text;
    made.id = m_link.CreateWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, look,
                                  WideToUtf8(window->text));
    // No mirror is stored on failure, so the next Sync of this window tries again.
    if (made.id == 0) {
      ReportErrors();
      return;
    }
    const xdisplay::WindowId id = made.id;
    found = m_mirrors.emplace(HandleKey(hwnd), std::move(made)).first;
    auto owner = m_mirrors.find(HandleKey(window->owner));
    if (owner != m_mirrors.end()) m_link.SetOwner(id, owner->second.id);
  }
  Mirror& mirror = found->second;
  if (!SameRect(mirror.area, area)) {
    mirror.area = area;
    // Remembered because the server reports the new place back as a Configured event;
    // FeedPlacement uses this list to tell that echo from a move by the user.
    mirror.requested.push_back(area);
    if (mirror.requested.size() > kMaxPendingPlaces) mirror.requested.pop_front();
    m_link.Place(mirror.id, area.left, area.top, area.right - area.left, area.bottom - area.top);
    // The picture's size or position has changed, so the next Present must send it even if the
    // pixels compare equal.
    mirror.stale = true;
  }
  if (mirror.title != window->text) {
    mirror.title = window->text;
    m_link.SetTitle(mirror.id, WideToUtf8(window->text));
  }
  // The shape is set before the window is shown, so a shaped window does not first appear as a
  // full rectangle.
  SyncShape(*window, mirror);
  if (mirror.shown != wanted) {
    mirror.shown = wanted;
    // Must precede Present, which would otherwise skip a picture equal to the last one sent.
    mirror.stale = true;
    if (wanted) Present(*window, mirror);  // the first map shows pixels, not garbage
    m_link.Show(mirror.id, wanted);
    // The active window shown late still gets the keyboard it was given while hidden.
    if (wanted && hwnd == GetActiveWindow()) TakeKeyboard(hwnd);
  }
  // Comes after `shown` is updated, since only shown mirrors take part in the order.
  SyncStacking();
  ReportErrors();
}

void CXlibBackend::SyncStacking() {
  std::vector<xdisplay::WindowId> order;
  for (HWND hwnd : TopLevelWindows()) {
    auto found = m_mirrors.find(HandleKey(hwnd));
    if (found != m_mirrors.end() && found->second.shown) order.push_back(found->second.id);
  }
  // Hidden windows are left out, so reordering them does not reach the server. Going from {5, 7}
  // to {7, 5} does, and so does a window joining or leaving the list.
  if (order == m_stacking) return;
  m_stacking = order;
  m_link.Restack(order);
  // X keeps no pixels of covered windows: what comes to the top is drawn again.
  for (auto& [key, mirror] : m_mirrors) mirror.stale = true;
}

void CXlibBackend::SyncShape(const WindowRecord& window, Mirror& mirror) {
  std::vector<xdisplay::Box> boxes;
  // A shape handle that no longer names a region counts as no shape, and the whole window shows.
  std::shared_ptr<RegionObject> region = window.shape != nullptr ? FindGdi<RegionObject>(window.shape) : nullptr;
  const bool shaped = region != nullptr;
  if (shaped) {
    // The region is kept relative to the window's corner; the X window may start at the client.
    const RECT frame = ScreenRect(window);
    // Example: the frame starts at x 100 and the X window, being the client area, at 108. dx is
    // then -8, and a region box from 0 to 50 becomes -8 to 42 in X window coordinates.
    const int dx = frame.left - mirror.area.left;
    const int dy = frame.top - mirror.area.top;
    for (const RECT& r : region->area.Rects()) boxes.push_back(xdisplay::Box{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
  }
  // The flag is compared as well as the boxes because an empty region and no region both yield
  // zero boxes, yet the first hides the whole window and the second shows all of it.
  if (shaped == mirror.shaped && SameBoxes(boxes, mirror.shape)) return;
  mirror.shaped = shaped;
  mirror.shape = boxes;
  m_link.SetShape(mirror.id, boxes, !shaped);
}

void CXlibBackend::Forget(HWND hwnd) {
  auto found = m_mirrors.find(HandleKey(hwnd));
  if (found == m_mirrors.end()) return;
  // Sent before the destroy request, while the id still names a window.
  NotifyNativeWindowGoing(found->second.id);
  if (found->second.id == m_keyboardWindow) m_keyboardWindow = 0;
  m_link.DestroyWindow(found->second.id);
  m_mirrors.erase(found);
}

std::uint64_t CXlibBackend::NativeWindowOf(HWND hwnd) {
  auto found = m_mirrors.find(HandleKey(hwnd));
  // A mirror that exists but is not shown also gives 0, so a nonzero answer means its X window has
  // been asked to show.
  return found != m_mirrors.end() && found->second.shown ? found->second.id : 0;
}

bool CXlibBackend::NativeWindowOrigin(HWND hwnd, POINT* origin) {
  auto found = m_mirrors.find(HandleKey(hwnd));
  // On false, `origin` is left as it was.
  if (found == m_mirrors.end() || !found->second.shown) return false;
  *origin = POINT{found->second.area.left, found->second.area.top};
  return true;
}

void CXlibBackend::OnWindowCreated(HWND hwnd) { Sync(hwnd); }

void CXlibBackend::OnWindowChanged(HWND hwnd) {
  if (!m_link.IsOpen()) return;
  if (WindowPtr window = PeekWindowRecord(hwnd); window && window->parent == nullptr) {
    Sync(hwnd);
    return;
  }
  // A child moved, showed or hid: its top-level window shows it at the next present.
  if (HWND top = TopLevelOf(hwnd)) Sync(top);
}

void CXlibBackend::OnWindowDestroyed(HWND hwnd) { Forget(hwnd); }

// ---------------------------------------------------------------------------------------
// Presenting
// ---------------------------------------------------------------------------------------
void CXlibBackend::Present(const WindowRecord& window, Mirror& mirror) {
  const int width = mirror.area.right - mirror.area.left;
  const int height = mirror.area.bottom - mirror.area.top;
  if (width <= 0 || height <= 0) return;
  // Starts as transparent black; parts that no window image covers stay that way.
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  WindowPtr record = PeekWindowRecord(window.handle);
  if (!record) return;
  ComposeWindow(*record, mirror.area, POINT{mirror.area.left, mirror.area.top}, width, picture, 0);
  // Composing is done every time, but an unchanged picture is not sent again. Comparing the
  // vectors alone cannot tell 10x20 from 20x10; that is covered because a change of area sets
  // `stale`.
  if (!mirror.stale && picture == mirror.shownPixels) return;
  // On failure neither the saved pixels nor `stale` change, so the next present sends the picture
  // again.
  if (!m_link.Present(mirror.id, picture.data(), width, height)) return;
  mirror.shownPixels = std::move(picture);
  mirror.stale = false;
}

void CXlibBackend::PresentAll() {
  if (!m_link.IsOpen()) return;
  m_lastPresent = SteadyMilliseconds();
  // Works from a copy of the keys and looks each one up anew, so a mirror or window that has gone
  // by its turn is skipped.
  std::vector<std::uintptr_t> keys;
  for (const auto& [key, mirror] : m_mirrors) keys.push_back(key);
  for (std::uintptr_t key : keys) {
    auto found = m_mirrors.find(key);
    WindowPtr window = PeekWindowRecord(reinterpret_cast<HWND>(key));
    if (found == m_mirrors.end() || !window || !found->second.shown) continue;
    Present(*window, found->second);
  }
  ReportErrors();
}

// ---------------------------------------------------------------------------------------
// Display input
// ---------------------------------------------------------------------------------------
void CXlibBackend::FeedText(const std::string& text) {
  for (wchar_t character : Utf8ToWide(text)) {
    // Control characters and DEL (0x7F) are dropped: "a\tb" feeds only a and b.
    if (character >= L' ' && character != 0x7F) headless::InjectChar(character);
  }
}

void CXlibBackend::FeedKey(const xdisplay::Event& event, bool down) {
  const UINT virtualKey = VirtualKeyForKeysym(event.keysym);
  if (down) {
    // An input method shows its composition where the focus window last asked.
    const HWND focus = GetFocus();
    POINT spot{};
    auto mirror = m_mirrors.find(HandleKey(TopLevelOf(focus)));
    WindowPtr focused = PeekWindowRecord(focus);
    if (focused && mirror != m_mirrors.end() && headless::GetLastCompositionPoint(focus, &spot)) {
      const POINT origin = ClientOrigin(*focused);
      // Turns the spot from the focus window's client coordinates into those of the X window. With
      // the client origin at x 110, the spot at 5 and the X window at 100, the result is 15.
      m_link.SetTextSpot(mirror->second.id, origin.x + spot.x - mirror->second.area.left,
                         origin.y + spot.y - mirror->second.area.top);
    }
  }
  // 0 means the keysym has no virtual key. Such a key injects nothing here and can only deliver
  // its text below; its release does nothing.
  if (virtualKey != 0) headless::InjectKey(virtualKey, down);
  // Keys the layout types become characters through TranslateMessage; other text (another
  // layout, dead keys, an input method) arrives as characters of its own.
  if (down && !event.text.empty() && (virtualKey == 0 || CharacterForKey(virtualKey) == 0)) FeedText(event.text);
}

void CXlibBackend::FeedPlacement(HWND hwnd, const xdisplay::Event& event) {
  auto found = m_mirrors.find(HandleKey(hwnd));
  WindowPtr window = PeekWindowRecord(hwnd);
  if (found == m_mirrors.end() || !window) return;
  Mirror& mirror = found->second;
  const RECT got{event.x, event.y, event.x + event.width, event.y + event.height};
  for (auto it = mirror.requested.begin(); it != mirror.requested.end(); ++it) {
    if (SameRect(*it, got)) {
      // Notices arrive in the order of the requests, so a match also settles the older ones. With
      // A, B and C pending, a notice for B removes A and B and leaves C.
      mirror.requested.erase(mirror.requested.begin(), it + 1);  // our own request coming back
      return;
    }
  }
  if (SameRect(mirror.area, got)) return;
  // The user or the window manager moved or sized it: the window follows.
  mirror.area = got;
  // The mirror already holds the new area, so a Sync caused by the SetWindowPos below finds no
  // difference and does not send the place back to the window manager.
  mirror.stale = true;
  RECT frame = got;
  if (mirror.decorated) {
    const RECT outer = ScreenRect(*window);
    const RECT inner = ClientScreenRect(*window);
    // Adds the platform's own frame around the reported client area. If the client starts 8 right
    // of and 30 below the window's corner, a client at (200, 100) puts the window at (192, 70).
    frame = RECT{got.left - (inner.left - outer.left), got.top - (inner.top - outer.top),
                 got.right + (outer.right - inner.right), got.bottom + (outer.bottom - inner.bottom)};
  }
  // As a user's drag of the frame does: inside a move-size loop, so the window takes its new
  // place as one the system gave it.
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  // The message handler may destroy the window and with it the mirror, so the handle is checked
  // again after each call and `mirror` is not used from here on.
  if (!IsWindow(hwnd)) return;
  SetWindowPos(hwnd, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsWindow(hwnd)) SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void CXlibBackend::Feed(const xdisplay::Event& event) {
  using Kind = xdisplay::Event::Kind;
  const POINT at{event.x, event.y};
  switch (event.kind) {
    case Kind::PointerMove:
      m_lastPointer = at;
      headless::InjectMouseMove(at);
      break;
    case Kind::PointerLeft:
      // A move already reported the point when the pointer left while a button was held.
      if (at.x != m_lastPointer.x || at.y != m_lastPointer.y) {
        m_lastPointer = at;
        headless::InjectMouseMove(at);
      }
      break;
    case Kind::ButtonDown:
    case Kind::ButtonUp: {
      // A press in the active window while another client holds the server's keyboard: the
      // platform activates nothing (the window is active already), so the keyboard is asked
      // back here; a press in an inactive window gets it through its activation.
      if (event.kind == Kind::ButtonDown && event.window != m_keyboardWindow) {
        if (HWND hwnd = WindowOf(event.window); hwnd != nullptr && hwnd == GetActiveWindow()) TakeKeyboard(hwnd);
      }
      // Any button number other than 2 and 3 is injected as the left button.
      headless::MouseButton button = headless::MouseButton::Left;
      if (event.button == 2) button = headless::MouseButton::Middle;
      if (event.button == 3) button = headless::MouseButton::Right;
      m_lastPointer = at;
      headless::InjectMouseButton(button, event.kind == Kind::ButtonDown, at);
      break;
    }
    case Kind::Wheel:
      m_lastPointer = at;
      if (event.horizontal) {
        QueueMouseHWheel(event.wheelSteps * kWheelNotch, at);
      } else {
        headless::InjectMouseWheel(event.wheelSteps * kWheelNotch, at);
      }
      break;
    case Kind::KeyDown: FeedKey(event, true); break;
    case Kind::KeyUp: FeedKey(event, false); break;
    case Kind::Text: FeedText(event.text); break;
    case Kind::GotFocus: {
      // The window manager's focus is the platform's activation: the window becomes the active
      // one and takes the keyboard focus unless the focus is already inside it.
      const HWND hwnd = WindowOf(event.window);
      if (hwnd == nullptr) break;
      // Recorded before the activation below, so that TakeKeyboard, reached through
      // OnWindowActivated, sees that this window has the keyboard and does not ask the server for
      // it again.
      m_keyboardWindow = event.window;
      if (GetActiveWindow() != TopLevelOf(hwnd)) {
        SetActiveWindow(hwnd);
      } else {
        const HWND focus = GetFocus();
        if (focus != hwnd && !IsDescendantOf(focus, hwnd)) SetFocus(hwnd);
      }
      break;
    }
    case Kind::LostFocus:
      // When focus moves between two of our windows and the new one's GotFocus was handled first,
      // the old one's late LostFocus must not wipe the new record.
      if (event.window == m_keyboardWindow) m_keyboardWindow = 0;
      break;
    case Kind::Configured:
      if (HWND hwnd = WindowOf(event.window)) FeedPlacement(hwnd, event);
      break;
    case Kind::CloseRequest:
      // Posted rather than sent, so the window handles it from its own message loop and decides
      // itself whether to close.
      if (HWND hwnd = WindowOf(event.window)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
      break;
    case Kind::Exposed:
      // WindowOf found this key in the map, so the subscript does not create an entry. The pixels
      // go out at the next present.
      if (HWND hwnd = WindowOf(event.window)) m_mirrors[HandleKey(hwnd)].stale = true;
      break;
    case Kind::ClipboardTaken: ClipboardTakenElsewhere(); break;
  }
}

void CXlibBackend::PumpEvents() {
  if (!m_link.IsOpen()) return;
  m_events.clear();
  m_link.Poll(m_events);
  // Feeding runs window code, which may pump events again and refill m_events. The loop therefore
  // walks a local batch of its own.
  const std::vector<xdisplay::Event> events = std::move(m_events);
  m_events.clear();
  // While this is set, OnCursorMoved does not warp the pointer. Otherwise each injected move would
  // be sent back to the server and pull the pointer to an older position.
  m_feeding = true;
  for (const xdisplay::Event& event : events) Feed(event);
  m_feeding = false;
  ReportErrors();
  const DWORD now = SteadyMilliseconds();
  // Keeps the screen current while events keep coming and WaitForEvents, which presents before
  // sleeping, is not reached. The interval limits how often the windows are composed.
  if (now - m_lastPresent >= kBusyPresentIntervalMs) PresentAll();
}

void CXlibBackend::WaitForEvents(DWORD timeoutMs) {
  PresentAll();
  // Wait takes an int in which -1 means no timeout. Larger values are cut to 0x7FFFFFFF, about
  // 24.8 days, because a plain cast would turn 0xFFFFFFFE into -2.
  m_link.Wait(timeoutMs == kInfinite ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)));
  ReportErrors();
}

void CXlibBackend::Wake() { m_link.Wake(); }

// ---------------------------------------------------------------------------------------
// The rest of the backend interface
// ---------------------------------------------------------------------------------------
SIZE CXlibBackend::GetScreenSize() { return SIZE{m_link.ScreenWidth(), m_link.ScreenHeight()}; }

// The display's size is the server's to say.
void CXlibBackend::SetScreenSize(SIZE) {}

RECT CXlibBackend::GetWorkArea() {
  // Once set, the work area stays as given; Open and Close do not reset it. Until then it is the
  // whole screen.
  if (m_workAreaSet) return m_workArea;
  return RECT{0, 0, m_link.ScreenWidth(), m_link.ScreenHeight()};
}

void CXlibBackend::SetWorkArea(const RECT& area) {
  m_workArea = area;
  m_workAreaSet = true;
}

void CXlibBackend::OnMoveSizeRequested(HWND hwnd, WPARAM command) {
  auto found = m_mirrors.find(HandleKey(TopLevelOf(hwnd)));
  if (found == m_mirrors.end() || !m_link.IsOpen()) return;
  using Part = xdisplay::FrameDrag;
  // Indexed by the WMSZ_ edge numbers, 1 (left) to 8 (bottom right), so the order of the entries
  // matters. Entry 0 fills the place that no edge uses.
  static const Part kEdges[] = {Part::Move,  Part::Left,    Part::Right,      Part::Top,        Part::TopLeft,
                                Part::TopRight, Part::Bottom, Part::BottomLeft, Part::BottomRight};
  // The low bits of the command carry the edge: SC_SIZE with WMSZ_RIGHT is 0xF002, which leaves 2
  // and selects Part::Right.
  const WPARAM edge = command & ~kSysCommandMask;
  Part part = Part::Move;
  // The range check keeps the index inside the table; a command that fails any of these tests
  // starts a move.
  if ((command & kSysCommandMask) == SC_SIZE && edge >= WMSZ_LEFT && edge <= WMSZ_BOTTOMRIGHT) part = kEdges[edge];
  const POINT at = CursorPosition();
  m_link.BeginFrameDrag(found->second.id, part, at.x, at.y);
}

void CXlibBackend::OnWindowActivated(HWND top) { TakeKeyboard(top); }

void CXlibBackend::TakeKeyboard(HWND top) {
  auto found = m_mirrors.find(HandleKey(top));
  // Does nothing for a window that is not shown, since the server refuses it the focus, or for one
  // that already has the keyboard. Sync calls again once it shows the active window.
  if (found == m_mirrors.end() || !found->second.shown || found->second.id == m_keyboardWindow) return;
  // Recorded only on success, so a refused request can be repeated later.
  if (m_link.Focus(found->second.id)) m_keyboardWindow = found->second.id;
  ReportErrors();
}

void CXlibBackend::OnCursorChanged(HCURSOR cursor, int displayCount) {
  if (!m_link.IsOpen()) return;
  using Shape = xdisplay::PointerLook;
  if (cursor == nullptr || displayCount < 0) {
    m_link.SetPointerLook(Shape::Hidden);
    return;
  }
  struct Known {
    const wchar_t* id;
    Shape shape;
  };
  // The arrow is absent on purpose of the lookup: a cursor not listed here falls through to the
  // picture attempt and then to the arrow.
  static const Known kKnown[] = {
      {IDC_IBEAM, Shape::IBeam},       {IDC_WAIT, Shape::Wait},           {IDC_CROSS, Shape::Cross},
      {IDC_UPARROW, Shape::UpArrow},   {IDC_SIZENWSE, Shape::SizeNwse},   {IDC_SIZENESW, Shape::SizeNesw},
      {IDC_SIZEWE, Shape::SizeWe},     {IDC_SIZENS, Shape::SizeNs},       {IDC_SIZEALL, Shape::SizeAll},
      {IDC_NO, Shape::No},             {IDC_HAND, Shape::Hand},           {IDC_APPSTARTING, Shape::AppStarting},
      {IDC_HELP, Shape::Help},
  };
  for (const Known& known : kKnown) {
    // Compares handles, which relies on LoadCursorW returning the same handle each time for a
    // given system cursor.
    if (LoadCursorW(nullptr, known.id) == cursor) {
      m_link.SetPointerLook(known.shape);
      return;
    }
  }
  // A cursor made from a file shows its own pictures; the system arrow and a cursor whose
  // pictures cannot be shown show the arrow.
  if (const xdisplay::PointerImageId image = PointerImageOf(cursor)) {
    m_link.SetPointerImage(image);
  } else {
    m_link.SetPointerLook(Shape::Arrow);
  }
  ReportErrors();
}

xdisplay::PointerImageId CXlibBackend::PointerImageOf(HCURSOR cursor) {
  const std::shared_ptr<IconRecord> record = FindIcon(cursor);
  // 0 tells OnCursorChanged to show the arrow instead.
  if (!record || record->image.empty()) return 0;
  // Cursors destroyed since (or a handle that names another cursor now) give their pointers up.
  for (auto it = m_pointerImages.begin(); it != m_pointerImages.end();) {
    // The cache holds its cursors weakly, so it does not keep a destroyed one alive; a failed lock
    // means the cursor is gone.
    const std::shared_ptr<const IconRecord> madeFrom = it->second.record.lock();
    // An entry stays if its cursor lives and it either belongs to another handle or was made from
    // this very record. If the handle now names a new record, the old pointer is freed and a new
    // one is made below.
    if (madeFrom && (it->first != HandleKey(cursor) || madeFrom == record)) {
      ++it;
      continue;
    }
    m_link.FreePointerImage(it->second.id);
    it = m_pointerImages.erase(it);
  }
  auto known = m_pointerImages.find(HandleKey(cursor));
  if (known != m_pointerImages.end()) return known->second.id;

  constexpr unsigned kMsPerSecond = 1000;
  constexpr unsigned kJiffiesPerSecond = 60;
  std::vector<const IconRecord*> shown;
  std::vector<unsigned> delays;
  // A cursor without animation steps becomes a single picture with delay 0.
  if (record->steps.empty()) {
    shown.push_back(record.get());
    delays.push_back(0);
  }
  for (const AnimationStep& step : record->steps) {
    // The plain pointers stay valid because `record` is held until the function returns. One frame
    // may appear in several steps.
    shown.push_back(record->frames[step.frame].get());
    // A jiffy is 1/60 second. Multiplying first keeps the precision: 10 jiffies give 10000 / 60 =
    // 166 ms, while dividing first would give 0.
    delays.push_back(static_cast<unsigned>(step.jiffies * kMsPerSecond / kJiffiesPerSecond));
  }
  std::vector<xdisplay::PointerFrame> frames;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    CursorPicture picture;
    // One picture that cannot be decoded gives up the whole cursor, rather than showing an
    // animation with gaps.
    if (!DecodeCursorPicture(*shown[i], &picture)) return 0;
    xdisplay::PointerFrame frame;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.hotX = shown[i]->hotSpot.x;
    frame.hotY = shown[i]->hotSpot.y;
    frame.delayMs = delays[i];
    frame.pixels = std::move(picture.pixels);
    frames.push_back(std::move(frame));
  }
  const xdisplay::PointerImageId made = m_link.MakePointerImage(frames);
  // A failure is not cached, so the next change to this cursor tries again.
  if (made != 0) m_pointerImages[HandleKey(cursor)] = PointerImage{record, made};
  return made;
}

void CXlibBackend::OnCursorMoved(POINT screen) {
  if (!m_feeding && m_link.IsOpen()) m_link.WarpPointer(screen.x, screen.y);
}

// Reports the flag set through SetClipboardHeldElsewhere and does not ask the server;
// IsClipboardContentElsewhere does that.
bool CXlibBackend::IsClipboardHeldElsewhere() { return m_clipboardHeld; }

void CXlibBackend::SetClipboardHeldElsewhere(bool held) { m_clipboardHeld = held; }

void CXlibBackend::OnClipboardChanged(const std::wstring* text) {
  if (!m_link.IsOpen()) return;
  const std::string utf8 = text != nullptr ? WideToUtf8(WithLineFeedsOnly(*text)) : std::string();
  // Null and an empty string differ here: null announces an emptied clipboard, while an empty
  // string is offered as text.
  m_link.OwnClipboard(text != nullptr ? &utf8 : nullptr);
  ReportErrors();
}

bool CXlibBackend::IsClipboardContentElsewhere() {
  const bool elsewhere = m_link.IsOpen() && m_link.IsClipboardElsewhere();
  ReportErrors();
  return elsewhere;
}

bool CXlibBackend::ReadClipboardTextElsewhere(std::wstring* text) {
  std::string utf8;
  const bool read = m_link.IsOpen() && m_link.ReadClipboard(&utf8, kClipboardAnswerMs);
  ReportErrors();
  // On failure `text` keeps its old value.
  if (!read) return false;
  // Text ends at the first NUL, so "ab\0cd" yields "ab". Without one, find gives npos and substr
  // keeps everything.
  const std::wstring whole = Utf8ToWide(utf8);
  *text = WithCarriageReturns(whole.substr(0, whole.find(L'\0')));
  return true;
}

}  // namespace plat::detail
