// A window class for the window-layer tests: its procedure records every message in order
// and lets the test answer a message itself; what the test leaves unanswered goes to
// DefWindowProcW. Several recorders may live at once, each with its own class name.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/User.h"

namespace OrvicTest {

// A window handle the layer never handed out.
inline HWND UnknownWindow(std::uintptr_t value = 0xBAD0) { return reinterpret_cast<HWND>(value); }

struct SeenMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
};

class CRecordingWindows {
 public:
  // Answers a message instead of DefWindowProcW when it returns a value.
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  explicit CRecordingWindows(const wchar_t* className = L"UserTestRecorder", UINT classStyle = 0,
                             HCURSOR cursor = nullptr)
      : m_className(className) {
    Registry()[m_className] = this;
    plat::WNDCLASSW wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &Proc;
    wc.hCursor = cursor;
    wc.lpszClassName = className;
    m_atom = plat::RegisterClassW(&wc);
  }
  ~CRecordingWindows() { Registry().erase(m_className); }
  CRecordingWindows(const CRecordingWindows&) = delete;
  CRecordingWindows& operator=(const CRecordingWindows&) = delete;

  ATOM atom() const { return m_atom; }
  const wchar_t* class_name() const { return m_className.c_str(); }

  // A top-level popup (visible unless told otherwise) or, with a parent, a child window.
  HWND Create(int x, int y, int width, int height, HWND parent = nullptr, DWORD style = plat::WS_VISIBLE,
              void* param = nullptr, DWORD exStyle = 0) {
    style |= parent != nullptr ? plat::WS_CHILD : plat::WS_POPUP;
    return plat::CreateWindowExW(exStyle, m_className.c_str(), L"test", style, x, y, width, height, parent,
                                 nullptr, nullptr, param);
  }

  // The message numbers a window saw (every window for null), optionally only some of them.
  std::vector<UINT> Messages(HWND hwnd = nullptr, const std::vector<UINT>& only = {}) const {
    std::vector<UINT> numbers;
    for (const SeenMessage& seen : log) {
      if (hwnd != nullptr && seen.hwnd != hwnd) continue;
      if (!only.empty() && std::find(only.begin(), only.end(), seen.message) == only.end()) continue;
      numbers.push_back(seen.message);
    }
    return numbers;
  }

  // Every message of one number, in order.
  std::vector<SeenMessage> Of(UINT message, HWND hwnd = nullptr) const {
    std::vector<SeenMessage> found;
    for (const SeenMessage& seen : log) {
      if (seen.message == message && (hwnd == nullptr || seen.hwnd == hwnd)) found.push_back(seen);
    }
    return found;
  }

  void Clear() { log.clear(); }

  std::vector<SeenMessage> log;
  Handler handler;

 private:
  static std::map<std::wstring, CRecordingWindows*>& Registry() {
    static std::map<std::wstring, CRecordingWindows*> registry;
    return registry;
  }

  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    wchar_t name[64] = {};
    plat::GetClassNameW(hwnd, name, 64);
    const auto found = Registry().find(name);
    if (found == Registry().end()) return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
    CRecordingWindows* self = found->second;
    self->log.push_back(SeenMessage{hwnd, msg, wParam, lParam, plat::GetTickCount()});
    if (self->handler) {
      // A copy: the handler may replace itself while it runs.
      const Handler handler = self->handler;
      if (std::optional<LRESULT> answer = handler(hwnd, msg, wParam, lParam)) return *answer;
    }
    return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  std::wstring m_className;
  ATOM m_atom = 0;
};

}  // namespace OrvicTest
