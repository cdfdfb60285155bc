#include "RenderSession.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "HostSession.h"
#include "PngWriter.h"
#include "ShownTips.h"
#include "SkinConfiguration.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

constexpr const wchar_t* kHostWindowClass = L"OrvicViewerHost";
constexpr const wchar_t* kHostWindowTitle = L"host";
// The virtual screen is at least the platform's default one, and large enough for the host window.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The UI clock moves in steps of this many milliseconds, so that timers fire in their order.
constexpr int kClockStepMs = 10;
// A window presents at most once every four ticks of its UI clock: the restored layout is
// given this many ticks of the frame ticker's default period to reach its windows.
constexpr int kFirstPaintTicks = 5;


std::string LayoutStem(const std::wstring& layoutPath) {
  return std::filesystem::path(plat::ToNativePath(layoutPath)).stem().string();
}

// The session whose host window is open; the window procedure reaches it through this.
RenderSession* g_hostWindowSession = nullptr;


// Copies the pictures of the visible child windows of parent (and theirs) over their places in
// the shot, bottom of the z-order first, as the screen would show them: a control with a
// window of its own inside a page (a native tree) is drawn by that window, not the page's.
void OverlayChildWindows(HWND parent, POINT shotOrigin, std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<HWND> children;
  for (HWND child = plat::GetWindow(parent, plat::GW_CHILD); child != nullptr;
       child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
    if (plat::IsWindowVisible(child)) children.push_back(child);
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    plat::BitmapSurface surface;
    POINT at{0, 0};
    if ((plat::GetWindowLongW(*it, plat::GWL_EXSTYLE) & static_cast<LONG>(plat::WS_EX_LAYERED)) != 0 ||
        !plat::headless::GetWindowSurface(*it, &surface) || surface.bits == nullptr || !plat::ClientToScreen(*it, &at)) {
      continue;
    }
    // A child larger than its top-level window keeps the part that window can show.
    const int left = at.x + surface.origin.x - shotOrigin.x;
    const int top = at.y + surface.origin.y - shotOrigin.y;
    for (int y = std::max(0, -top); y < surface.height && top + y < height; ++y) {
      const int first = std::max(0, -left);
      const int last = std::min(surface.width, width - left);
      if (first >= last) break;
      std::memcpy(&pixels[(static_cast<std::size_t>(top + y) * width + (left + first)) * 4],
                  surface.bits + static_cast<std::size_t>(y) * surface.stride + static_cast<std::size_t>(first) * 4,
                  static_cast<std::size_t>(last - first) * 4);
    }
    OverlayChildWindows(*it, shotOrigin, pixels, width, height);
  }
}

}  // namespace

std::string RenderSession::WindowLabel(HWND hwnd, std::size_t index) {
  wchar_t title[64] = {};
  plat::GetWindowTextW(hwnd, title, 64);
  std::string label;
  for (const wchar_t* c = title; *c; ++c) {
    if ((*c >= L'a' && *c <= L'z') || (*c >= L'A' && *c <= L'Z') || (*c >= L'0' && *c <= L'9') || *c == L'-' ||
        *c == L'_') {
      label += static_cast<char>(*c);
    }
  }
  return label.empty() ? "window" + std::to_string(index) : label;
}

LRESULT RenderSession::HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (g_hostWindowSession != nullptr && g_hostWindowSession->m_forwarder.Forward(msg, wParam, lParam, result)) {
    return result;
  }
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

RenderSession::~RenderSession() {
  ReleaseLibrary();
  // The library's windows hand their last references back through posted messages.
  Pump(0);
  if (m_hostWindow != nullptr) plat::DestroyWindow(m_hostWindow);
  Pump(0);
  if (g_hostWindowSession == this) g_hostWindowSession = nullptr;
  if (m_configComponent != nullptr) m_host.Release(m_configComponent);
  // The X windows are gone with their windows; the connection closes here.
  if (m_onScreen) plat::display::UseHeadless();
}

int RenderSession::Fail(const std::string& line) {
  std::fprintf(stderr, "orvic-viewer: %s\n", line.c_str());
  return kExitUsage;
}

int RenderSession::Run() {
  if (!CheckInputs()) return kExitUsage;
  if (!ConfigureSkin()) return kExitUsage;
  if (m_options.window) m_onScreen = ShowOnDisplay();
  // Frames and replayed events follow the UI clock the viewer drives, not the wall clock. On
  // screen that clock starts at the real one's time, so the timers it set fall due in real
  // time once the windows run on the real clock.
  plat::SetVirtualClock(true, m_onScreen ? plat::GetTickCount() : 0);
  plat::headless::SetScreenSize(std::max(m_options.width, kScreenWidth), std::max(m_options.height, kScreenHeight));
  if (!CreateHostWindow()) return Fail("cannot create the host window");
  if (!CreateLibrary()) {
    ReportPlan();
    return kExitOk;
  }
  const bool restored = RestoreLayout();
  const std::string broken = BrokenFile();
  if (!broken.empty()) return Fail(broken);
  const std::string missing = MissingTypes();
  if (!restored) {
    return Fail(plat::ToNativePath(m_layoutFile) + ": the layout creates nothing" +
                (missing.empty() ? "" : " (unknown control types: " + missing + ")"));
  }
  if (!missing.empty()) {
    std::fprintf(stderr, "orvic-viewer: %s: unknown control types, not rendered: %s\n",
                 plat::ToNativePath(m_layoutFile).c_str(), missing.c_str());
  }
  FitHostWindow();
  Pump(kFirstPaintTicks * kDefaultIntervalMs);
  const bool shownBeforeEvents = !TopLevelWindows().empty();
  if (!ReplayEvents()) return kExitUsage;
  // Without a display a link is not opened but recorded: the replay shows what would open.
  for (const std::wstring& link : plat::headless::GetOpenedLinks()) std::printf("Link opened: %s\n", plat::WideToUtf8(link).c_str());
  // A user who closes the page's last window has used the page, not broken the layout: the run
  // ends well, with nothing left to picture or to show on the display.
  if (shownBeforeEvents && TopLevelWindows().empty()) {
    std::printf("The events closed every window\n");
    return kExitOk;
  }
  for (int frame = 0; frame < m_options.frames; ++frame) {
    if (frame > 0 || m_options.frames > 1) Pump(m_options.intervalMs);
    const std::wstring label = m_options.frames > 1 ? L"frame" + std::to_wstring(frame + 1) : L"";
    if (!Shoot(label)) return kExitUsage;
  }
  if (m_written == 0) return Fail(plat::ToNativePath(m_layoutFile) + ": the layout shows no window");
  return m_onScreen ? RunOnScreen() : kExitOk;
}

bool RenderSession::CheckInputs() {
  const std::string problem = SkinConfiguration::RootProblem(m_options.resourceRoot);
  if (!problem.empty()) {
    Fail(plat::WideToUtf8(m_options.resourceRoot) + ": " + problem);
    return false;
  }
  std::string error;
  if (!m_options.eventsPath.empty() && !LoadEventScript(m_options.eventsPath, m_events, error)) {
    Fail(error);
    return false;
  }
  return true;
}

bool RenderSession::ConfigureSkin() {
  m_configComponent = m_host.Create(kUIConfigId);
  m_config = dynamic_cast<IUIConfig*>(m_configComponent);
  if (m_config == nullptr) {
    Fail("the UI configuration (component 771) is not available");
    return false;
  }
  SkinConfiguration skin(*m_config, m_options.resourceRoot);
  std::string error;
  if (!skin.Apply(error)) {
    Fail(error);
    return false;
  }
  m_layoutPath = skin.LayoutPath(m_options.layout);
  std::string reason;
  m_layoutFile = skin.ReadableLayout(m_layoutPath, reason);
  if (m_layoutFile.empty()) {
    Fail(plat::ToNativePath(m_layoutPath) + ": cannot read the layout: " + reason);
    return false;
  }
  std::printf("Layout %s\n", plat::ToNativePath(m_layoutFile).c_str());
  return true;
}

bool RenderSession::CreateHostWindow() {
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &RenderSession::HostWindowProc;
  // The pointer leaving a page for the bare host window shows the arrow again, not the last
  // control's cursor.
  wc.hCursor = plat::LoadCursorW(nullptr, plat::IDC_ARROW);
  wc.lpszClassName = kHostWindowClass;
  plat::RegisterClassW(&wc);
  g_hostWindowSession = this;
  m_hostWindow = plat::CreateWindowExW(0, kHostWindowClass, kHostWindowTitle, plat::WS_POPUP | plat::WS_VISIBLE, 0, 0,
                                       m_options.width, m_options.height, nullptr, nullptr, nullptr, nullptr);
  return m_hostWindow != nullptr;
}

void RenderSession::FitHostWindow() {
  RECT client{};
  plat::GetClientRect(m_hostWindow, &client);
  int width = client.right;
  int height = client.bottom;
  if (!m_options.sizeGiven) {
    POINT origin{0, 0};
    plat::ClientToScreen(m_hostWindow, &origin);
    // A top-level window is no larger than the screen: the host window grows up to it.
    const LONG screenWidth = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    const LONG screenHeight = plat::GetSystemMetrics(plat::SM_CYSCREEN);
    for (HWND child = plat::GetWindow(m_hostWindow, plat::GW_CHILD); child != nullptr;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
      RECT place{};
      if (!plat::IsWindowVisible(child) || !plat::GetWindowRect(child, &place)) continue;
      width = std::max(width, static_cast<int>(std::clamp<long long>(static_cast<long long>(place.right) - origin.x, 0, screenWidth)));
      height = std::max(height, static_cast<int>(std::clamp<long long>(static_cast<long long>(place.bottom) - origin.y, 0, screenHeight)));
    }
  }
  if (width != client.right || height != client.bottom) {
    plat::SetWindowPos(m_hostWindow, nullptr, 0, 0, width, height,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
  }
  std::printf("Host window %dx%d\n", width, height);
}

void RenderSession::Pump(int ms) {
  plat::MSG msg;
  auto drain = [&msg]() {
    while (plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    }
  };
  drain();
  // Timers fire one step at a time, so a ticker sees each of its periods.
  for (int left = ms; left > 0;) {
    const int step = std::min(left, kClockStepMs);
    plat::AdvanceVirtualClock(static_cast<DWORD>(step));
    drain();
    left -= step;
  }
}

POINT RenderSession::ToScreen(int x, int y) const {
  POINT point{x, y};
  const std::vector<HWND> windows = TopLevelWindows();
  HWND first = windows.empty() ? m_hostWindow : windows.front();
  plat::ClientToScreen(first, &point);
  return point;
}

bool RenderSession::ReplayEvents() {
  using plat::headless::MouseButton;
  for (const ViewerEvent& event : m_events) {
    const POINT at = ToScreen(event.x, event.y);
    const MouseButton button = event.button == ViewerButton::Right    ? MouseButton::Right
                               : event.button == ViewerButton::Middle ? MouseButton::Middle
                                                                      : MouseButton::Left;
    switch (event.kind) {
      case ViewerEventKind::Move: plat::headless::InjectMouseMove(at); break;
      case ViewerEventKind::Down: plat::headless::InjectMouseButton(button, true, at); break;
      case ViewerEventKind::Up: plat::headless::InjectMouseButton(button, false, at); break;
      case ViewerEventKind::Click:
        plat::headless::InjectMouseButton(button, true, at);
        Pump(0);
        plat::headless::InjectMouseButton(button, false, at);
        break;
      case ViewerEventKind::Wheel: plat::headless::InjectMouseWheel(event.amount, at); break;
      case ViewerEventKind::Key:
        plat::headless::InjectKey(static_cast<UINT>(event.amount), true);
        Pump(0);
        plat::headless::InjectKey(static_cast<UINT>(event.amount), false);
        break;
      case ViewerEventKind::KeyDown: plat::headless::InjectKey(static_cast<UINT>(event.amount), true); break;
      case ViewerEventKind::KeyUp: plat::headless::InjectKey(static_cast<UINT>(event.amount), false); break;
      case ViewerEventKind::Char:
        for (wchar_t c : event.text) plat::headless::InjectChar(c);
        break;
      case ViewerEventKind::Wait: Pump(event.amount); break;
      case ViewerEventKind::Shot:
        // What the events changed reaches the windows at their next presents.
        Pump(kFirstPaintTicks * kDefaultIntervalMs);
        if (!Shoot(event.text.empty() ? L"line" + std::to_wstring(event.line) : event.text)) return false;
        break;
    }
    Pump(0);
  }
  return true;
}

std::vector<HWND> RenderSession::TopLevelWindows() const {
  // The layout's top windows live inside the host window (the library's window is their
  // parent); a window made without a parent, and a popup (a dialog, a menu, a drop-down list)
  // that a window of the layout owns, is a top-level window of its own. The host window
  // itself is the viewer's, not the layout's.
  std::vector<HWND> windows;
  if (m_hostWindow == nullptr) return windows;
  for (HWND hwnd = plat::GetWindow(m_hostWindow, plat::GW_CHILD); hwnd != nullptr;
       hwnd = plat::GetWindow(hwnd, plat::GW_HWNDNEXT)) {
    if (plat::IsWindowVisible(hwnd)) windows.push_back(hwnd);
  }
  for (HWND hwnd = plat::GetWindow(m_hostWindow, plat::GW_HWNDFIRST); hwnd != nullptr;
       hwnd = plat::GetWindow(hwnd, plat::GW_HWNDNEXT)) {
    if (hwnd != m_hostWindow && plat::GetAncestor(hwnd, plat::GA_PARENT) == nullptr && plat::IsWindowVisible(hwnd))
      windows.push_back(hwnd);
  }
  return windows;
}

bool RenderSession::Shoot(const std::wstring& label) {
  std::error_code ec;
  std::filesystem::create_directories(plat::ToNativePath(m_options.outputFolder), ec);
  const std::vector<HWND> windows = TopLevelWindows();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    HWND hwnd = windows[i];
    PixelView view;
    plat::headless::LayeredCapture layered;
    plat::BitmapSurface surface;
    std::vector<std::uint8_t> composed;
    const bool isLayered = (plat::GetWindowLongW(hwnd, plat::GWL_EXSTYLE) & static_cast<LONG>(plat::WS_EX_LAYERED)) != 0;
    if (isLayered && plat::headless::GetLayeredCapture(hwnd, &layered) && layered.size.cx > 0 && layered.size.cy > 0) {
      view = PixelView{layered.size.cx, layered.size.cy, layered.size.cx * 4, layered.pixels.data()};
    } else if (!isLayered && plat::headless::GetWindowSurface(hwnd, &surface) && surface.width > 0 && surface.height > 0) {
      // The window's own picture, with its child windows drawn over it.
      composed.resize(static_cast<std::size_t>(surface.width) * surface.height * 4);
      for (int y = 0; y < surface.height; ++y) {
        std::memcpy(&composed[static_cast<std::size_t>(y) * surface.width * 4],
                    surface.bits + static_cast<std::size_t>(y) * surface.stride, static_cast<std::size_t>(surface.width) * 4);
      }
      POINT origin = surface.origin;
      plat::ClientToScreen(hwnd, &origin);
      OverlayChildWindows(hwnd, origin, composed, surface.width, surface.height);
      view = PixelView{surface.width, surface.height, surface.width * 4, composed.data()};
    } else {
      continue;  // a layered window that never presented, or a window of no size, shows nothing
    }
    std::string name = LayoutStem(m_layoutPath) + "-" + WindowLabel(hwnd, i);
    if (!label.empty()) name += "-" + plat::WideToUtf8(label);
    const std::string path = plat::ToNativePath(m_options.outputFolder) + "/" + name + ".png";
    std::string error;
    if (!WritePng(path, view, error)) {
      Fail(error);
      return false;
    }
    std::printf("Rendered window \"%s\" (%dx%d%s) to %s\n", WindowLabel(hwnd, i).c_str(), view.width, view.height,
                isLayered ? ", layered" : "", path.c_str());
    // What a tip in the picture reads, so that a replay can check the text and not only pixels.
    if (auto* lib = dynamic_cast<Orvic::IUILib*>(m_library)) {
      for (const ShownTip& tip : TipsShownIn(*lib, hwnd)) std::printf("%s\n", DescribeShownTip(tip).c_str());
    }
    ++m_written;
  }
  return true;
}

void RenderSession::ReportPlan() const {
  std::printf("The UI library (component %u) is not offered by the modules of this build.\n", kUILibId);
  std::printf("Would restore %s into a %dx%d host window at scale %g, replay %zu event(s), and write %d frame(s)"
              " of every top-level window to %s\n",
              plat::ToNativePath(m_layoutFile).c_str(), m_options.width, m_options.height, m_options.scale, m_events.size(),
              m_options.frames, plat::WideToUtf8(m_options.outputFolder).c_str());
}

}  // namespace Orvic::Viewer
