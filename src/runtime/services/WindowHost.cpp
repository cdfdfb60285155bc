#include "runtime/services/WindowHost.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>

#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/DeferredRelease.h"

namespace Orvic {

namespace {

// Redraw on either resize and double clicks, as every class of the host asks for.
constexpr UINT kHostClassStyle = plat::CS_HREDRAW | plat::CS_VREDRAW | plat::CS_DBLCLKS;

// The distance between two rectangle edges as a window size; extreme rectangles stop at the
// ends of the int range instead of overflowing.
int Extent(LONG from, LONG to) {
  const long long extent = static_cast<long long>(to) - static_cast<long long>(from);
  return static_cast<int>(std::clamp<long long>(extent, INT_MIN, INT_MAX));
}

}  // namespace

WindowHost::~WindowHost() { DestroyHostWindows(); }

void WindowHost::Uninit() { DestroyHostWindows(); }

void WindowHost::DeleteDirect(WindowHost* host) {
  if (host == nullptr) return;
  host->DestroyHostWindows();
  host->PrepareEmbeddedDestruction();
  delete host;
}

int WindowHost::CreateMessageWindow(HWND* window, IWindowMessageHandler* handler) {
  return CreateHostWindow(0, 0, nullptr, nullptr, window, handler);
}

int WindowHost::CreateHostWindow(DWORD style, DWORD exStyle, HWND parent, const RECT* rect, HWND* window,
                                 IWindowMessageHandler* handler) {
  if (window == nullptr || handler == nullptr) return 0;
  const HWND created = MakeWindow(style, exStyle, parent, rect != nullptr ? *rect : RECT{});
  // A handle that is no longer a window (ended while it was being made) is a failure too:
  // handing it out would give the caller a window that never gets a message.
  if (created == nullptr || !plat::IsWindow(created)) {
    m_trace.Error(L"%ls", Orvic::kMsgCreateWindowFailed);
    return 0;
  }
  plat::SetWindowLongPtrW(created, plat::GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  try {
    m_handlers[created] = handler;
  } catch (const std::bad_alloc&) {
    // A window the table cannot hold would never be destroyed with the host.
    plat::DestroyWindow(created);
    return 0;
  }
  *window = created;
  return 1;
}

void WindowHost::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  m_listeners.erase(listener);
  try {
    m_listeners.emplace(listener, cookie);
  } catch (const std::bad_alloc&) {
    // Listeners are never called: one that cannot be filed is simply not kept.
  }
}

int WindowHost::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

HWND WindowHost::MakeWindow(DWORD style, DWORD exStyle, HWND parent, const RECT& area) {
  if (RegisterWindowClass() != 0) RememberClass();
  // The creation's messages find no host in the window yet: the default procedure answers
  // them, and no handler hears them.
  return plat::CreateWindowExW(exStyle, m_szClassName, m_szClassName, style, area.left, area.top,
                               Extent(area.left, area.right), Extent(area.top, area.bottom), parent, nullptr,
                               nullptr, nullptr);
}

void WindowHost::DestroyHostWindows() {
  // The handles are copied first: the handlers hear the destruction messages and may make
  // or end windows of this host meanwhile, which must not disturb the walk.
  std::vector<HWND> windows;
  try {
    windows.reserve(m_handlers.size());
    for (const auto& entry : m_handlers) windows.push_back(entry.first);
  } catch (const std::bad_alloc&) {
    // Without room for the copy the table is asked anew for a window still there after each
    // destruction, whose handlers may change it.
    windows.clear();
    for (HWND next = FirstLiveWindow(); next != nullptr; next = FirstLiveWindow()) plat::DestroyWindow(next);
  }
  for (HWND window : windows) {
    if (plat::IsWindow(window)) plat::DestroyWindow(window);
  }
  m_handlers.clear();

  // A class goes once no window uses it; the platform refuses while another host's windows
  // of the same name remain, and that host unregisters it when its own windows go.
  const ClassNameList names = std::move(m_classNames);
  m_classNames.clear();
  for (const ModuleWString& name : names) plat::UnregisterClassW(name.c_str(), nullptr);
}

HWND WindowHost::FirstLiveWindow() const {
  const auto live = std::find_if(m_handlers.begin(), m_handlers.end(),
                                 [](const auto& entry) { return plat::IsWindow(entry.first) != 0; });
  return live != m_handlers.end() ? live->first : nullptr;
}

ATOM WindowHost::RegisterWindowClass() {
  // The tick count reads as a signed number: after 2^31 ms of uptime the name has a minus sign.
  std::swprintf(m_szClassName, Orvic::kWindowClassNameChars, Orvic::kWindowClassNameFormat,
                static_cast<int>(plat::GetTickCount()));
  plat::WNDCLASSW known;
  if (plat::GetClassInfoW(plat::GetModuleHandleW(nullptr), m_szClassName, &known)) return 1;

  plat::WNDCLASSW wc;
  wc.style = kHostClassStyle;
  wc.lpfnWndProc = &WindowHost::WindowProc;
  wc.lpszClassName = m_szClassName;
  return plat::RegisterClassW(&wc);
}

void WindowHost::RememberClass() {
  plat::WNDCLASSW known;
  if (!plat::GetClassInfoW(plat::GetModuleHandleW(nullptr), m_szClassName, &known)) return;
  // A class of that name with another procedure belongs to someone else.
  if (known.lpfnWndProc != &WindowHost::WindowProc) return;
  const bool remembered = std::any_of(m_classNames.begin(), m_classNames.end(),
                                      [this](const ModuleWString& name) { return name == m_szClassName; });
  if (remembered) return;
  try {
    m_classNames.emplace_back(m_szClassName);
  } catch (const std::bad_alloc&) {
    // The class then stays registered until the process ends; nothing else depends on it.
  }
}

LRESULT WindowHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A timer's handler may end the page whose control it runs for: the page goes once the
  // handler has returned.
  const DeferredReleaseScope releases;
  // Messages sent while the window is being made find no host yet: they get the default.
  auto* host = reinterpret_cast<WindowHost*>(plat::GetWindowLongPtrW(window, plat::GWLP_USERDATA));
  if (host != nullptr) {
    LRESULT result = 0;
    if (host->Dispatch(window, message, wParam, lParam, &result) != 0) return result;
  }
  return plat::DefWindowProcW(window, message, wParam, lParam);
}

int WindowHost::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto found = m_handlers.find(window);
  if (found == m_handlers.end() || found->second == nullptr) return 0;
  IWindowMessageHandler* handler = found->second;
  return handler->OnWindowMessage(window, message, wParam, lParam, result);
}

}  // namespace Orvic
