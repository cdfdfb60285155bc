// Drives the headless window system for one test: the clock turns virtual (so timers fire
// only when the test moves time), the window system starts empty and is emptied again when
// the driver ends, and input reaches windows as if a user moved the mouse and typed.
//
// A message loop that would wait forever (GetMessageW with nothing queued and no timer within
// the stall cap) fails the running test with the platform's report; a test that means to
// provoke a stall says so with expect_stalls and reads the reports instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/User.h"

namespace OrvicTest {

class HeadlessDriver {
 public:
  // More messages than this in one pump means a loop that never settles (a window that never
  // validates its update region, or messages that post themselves).
  static constexpr int kDefaultPumpCap = 100000;

  explicit HeadlessDriver(DWORD startTime = 0);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // The virtual clock.
  DWORD now() const;
  // Moves the clock and marks the timers that fell due pending; nothing runs.
  void advance(DWORD ms);
  // Takes, translates and dispatches messages until none is left; answers how many were
  // dispatched. A quit request is recorded (quit_code) and pumping goes on.
  int pump_until_idle(int cap = kDefaultPumpCap);
  // Alternates advance(step) and pump_until_idle() until ms have passed; answers the number
  // of messages dispatched.
  int run_for(DWORD ms, DWORD step);
  // The exit code of the last quit request a pump took, if any.
  std::optional<int> quit_code() const { return m_quitCode; }

  // Mouse input at screen points.
  void mouse_move(int x, int y);
  void mouse_down(int x, int y, plat::headless::MouseButton button = plat::headless::MouseButton::Left);
  void mouse_up(int x, int y, plat::headless::MouseButton button = plat::headless::MouseButton::Left);
  void click(int x, int y, plat::headless::MouseButton button = plat::headless::MouseButton::Left);
  void wheel(int x, int y, int delta);

  // Keyboard input for the focus window.
  void key_down(UINT virtualKey);
  void key_up(UINT virtualKey);
  void key_press(UINT virtualKey);
  // Characters as an input method delivers them (one WM_CHAR each).
  void type_text(std::wstring_view text);
  // One step of a user at the keyboard: a key pressed while a modifier (0: none) is held down,
  // or, when text is given, that text typed.
  struct Keystroke {
    UINT modifier = 0;
    UINT key = 0;
    const wchar_t* text = nullptr;
  };
  // Does the step and pumps until idle.
  void press(const Keystroke& stroke);
  // Holds or releases a key in the key table without any message.
  void set_key_held(UINT virtualKey, bool held);

  void set_double_click_time(UINT ms);
  void set_clipboard_held_by_other(bool held);
  void set_screen_size(int width, int height);
  void set_work_area(const RECT& area);
  void set_stall_cap(DWORD ms);

  // The last composition window point recorded for a window.
  std::optional<POINT> last_composition_point(HWND hwnd) const;

  // A pixel of a window's screen image at a client point, as 0xAARRGGBB (its premultiplied B,
  // G, R, A bytes); nothing for a bad window or a point outside the image (a child window
  // larger than its top-level window keeps only a part of its client area).
  std::optional<DWORD> screen_pixel(HWND hwnd, int x, int y) const;
  // What a layered window shows since its last successful UpdateLayeredWindow, if anything.
  std::optional<plat::headless::LayeredCapture> layered_capture(HWND hwnd) const;
  // What a plain (not layered) window shows, in the layered capture's form with every pixel
  // opaque; nullopt for a window without surface.
  std::optional<plat::headless::LayeredCapture> window_capture(HWND hwnd) const;
  // Makes the by-name lookup of UpdateLayeredWindow in "USER32.dll" fail, or work again.
  void set_layered_lookup_fails(bool fails);

  // While set, stall reports are collected instead of failing the test.
  void expect_stalls(bool expected) { m_stallsExpected = expected; }
  const std::vector<std::wstring>& stall_reports() const { return m_stallReports; }

 private:
  void OnStall(const std::wstring& report);

  plat::headless::StallHandler m_previousStallHandler;
  bool m_stallsExpected = false;
  std::vector<std::wstring> m_stallReports;
  std::optional<int> m_quitCode;
};

}  // namespace OrvicTest
