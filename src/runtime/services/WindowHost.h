// The native window host (component 33). Each window it makes carries the host's address in
// its user-data slot, so the class's one window procedure finds the host and, through the
// host's handler table, the window's handler. A window class "ClassName<tick>" is registered
// (or found) at every creation, so windows made at different ticks have different classes.
//
// Life of a host: made through the factory (ended by Release) or directly by the timer
// manager (ended by DeleteDirect, never entering the live-component map). Its windows live
// until the host ends or someone else destroys them; a window destroyed elsewhere stays in
// the table as a stale handle and is skipped when the host ends.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "orvic/IWindowHost.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// Characters of the class name buffer, terminator included.
constexpr int kWindowClassNameChars = 100;
// The class name: the tick count at registration as a signed decimal.
constexpr const wchar_t* kWindowClassNameFormat = L"ClassName%d";
// The "Error" line written when a window cannot be made ("failed to create the window").
constexpr const wchar_t* kMsgCreateWindowFailed = L"创建窗口失败";

class WindowHost final : public TComponentImpl<IWindowHost, kWindowHostId> {
 public:
  WindowHost() = default;
  // Destroys the windows still in the table.
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  int CreateMessageWindow(HWND* window, IWindowMessageHandler* handler) override;
  int CreateHostWindow(DWORD style, DWORD exStyle, HWND parent, const RECT* rect, HWND* window,
                       IWindowMessageHandler* handler) override;

  // IListenerRegistry: listeners are filed with their cookie and never called.
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // The component's clean-up: DestroyHostWindows.
  void Uninit() override;

  // Destroys every window of the table that still exists (their handlers still hear the
  // messages of destruction), empties the table, then unregisters the classes of this host
  // that no window uses any more.
  void DestroyHostWindows();

  // Ends a host made directly with new (not through the factory): windows, then the object.
  // Null is ignored.
  static void DeleteDirect(WindowHost* host);

  // The class name of the last registration ("" before the first window).
  const wchar_t* GetClassName() const { return m_szClassName; }
  // The number of windows filed (stale handles included).
  std::size_t GetWindowCount() const { return m_handlers.size(); }

 private:
  using ModuleWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using ListenerMap = std::map<ICallbackBase*, std::uint32_t, std::less<>,
                               Orvic::ModuleStdAllocator<std::pair<ICallbackBase* const, std::uint32_t>>>;
  using HandlerMap = std::map<HWND, IWindowMessageHandler*, std::less<>,
                              Orvic::ModuleStdAllocator<std::pair<const HWND, IWindowMessageHandler*>>>;
  using ClassNameList = std::vector<ModuleWString, Orvic::ModuleStdAllocator<ModuleWString>>;

  // The window procedure of every class the host registers.
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Registers the class when needed and makes a window of it; null when the platform refused.
  HWND MakeWindow(DWORD style, DWORD exStyle, HWND parent, const RECT& area);
  // A window of the table that is still a window; null when none is.
  HWND FirstLiveWindow() const;
  // Names the class after the tick count; answers 1 when such a class already exists for the
  // host executable, else the atom of the new class (0 when it cannot be registered).
  ATOM RegisterWindowClass();
  // Remembers a class of this host's procedure, so that it is unregistered when the host ends.
  void RememberClass();
  // The handler's answer for a message of a filed window; 0 for a window without handler.
  // Nothing of the host is touched after the handler's call: the handler may end the host.
  int Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  ListenerMap m_listeners;
  TraceContext m_trace{kWindowHostId};
  HandlerMap m_handlers;
  wchar_t m_szClassName[Orvic::kWindowClassNameChars] = {};
  ClassNameList m_classNames;
};

}  // namespace Orvic
