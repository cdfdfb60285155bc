// The native window host (component 33): plain native windows for objects that need a window
// handle but draw nothing. Every message of a host's window goes to the handler chosen when
// the window was made. Other modules of the process create the host through the factory.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kWindowHostId = 33;

// Receives the messages of a host's window, on the UI thread.
struct IWindowMessageHandler : ICallbackBase {
  // 2. Offered every message of the window; non-zero when the handler took it and wrote the
  //    window procedure's answer to *result (which holds 0 on entry), 0 to leave the message
  //    to the default window procedure.
  virtual int OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;

 protected:
  ~IWindowMessageHandler() = default;
};

struct IWindowHost : IComponent, IListenerRegistry {
  static constexpr std::uint32_t kComponentId = kWindowHostId;

  // 9. A hidden, zero-sized top-level window without parent whose messages go to handler;
  //    writes it to *window and answers 1, or 0 (nothing made) when window or handler is null
  //    or the window cannot be made. The host owns the window and destroys it when it ends.
  virtual int CreateMessageWindow(HWND* window, IWindowMessageHandler* handler) = 0;
  // 10. A window with the styles, parent and rectangle (null: all zero) whose messages go to
  //     handler; writes it to *window and answers 1, or 0 as CreateMessageWindow. The caller
  //     keeps owning the handler, which must outlive the window.
  virtual int CreateHostWindow(DWORD style, DWORD exStyle, HWND parent, const RECT* rect, HWND* window,
                               IWindowMessageHandler* handler) = 0;

 protected:
  ~IWindowHost() = default;
};
