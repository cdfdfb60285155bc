/*
 * Lets a test act as user and clock: calls are forwarded to the plat layer, and the messages that
 * follow are dispatched here. Time and dispatch are separate: advance moves the clock and marks
 * timers, pump_until_idle runs the window procedures, and run_for alternates the two. Apart from
 * press, the input methods do not pump, so the caller must do so before checking what a window
 * did. Construction and destruction switch global plat state, so two drivers must not overlap: the
 * end of either turns the virtual clock off for both.
 */
#include "HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace OrvicTest {

HeadlessDriver::HeadlessDriver(DWORD startTime) {
  plat::SetVirtualClock(true, startTime);
  plat::headless::ResetWindowSystem();
  // The handler captures this, so it must not stay installed longer than the driver lives; the one
  // it replaces is kept for the destructor.
  m_previousStallHandler =
      plat::headless::SetStallHandler([this](const std::wstring& report) { OnStall(report); });
}

HeadlessDriver::~HeadlessDriver() {
  // Silent: the procedures of the test's windows may refer to objects already gone.
  plat::headless::ResetWindowSystem();
  // Comes after the reset, so a stall reported during the teardown still reaches this driver's
  // OnStall.
  plat::headless::SetStallHandler(std::move(m_previousStallHandler));
  plat::SetVirtualClock(false);
}

DWORD HeadlessDriver::now() const { return plat::GetTickCount(); }

void HeadlessDriver::advance(DWORD ms) {
  plat::AdvanceVirtualClock(ms);
  plat::headless::MarkDueTimers();
}

int HeadlessDriver::pump_until_idle(int cap) {
  int dispatched = 0;
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    // PeekMessageW hands WM_QUIT over like any other message. It is recorded instead of
    // dispatched, counts toward neither the cap nor the result, and a later quit replaces the
    // stored code.
    if (msg.message == plat::WM_QUIT) {
      m_quitCode = static_cast<int>(msg.wParam);
      continue;
    }
    // Tested after the message was taken: with a cap of 2 and three messages waiting, the third is
    // removed but not dispatched, the test fails and the answer is 2.
    if (dispatched >= cap) {
      ADD_FAILURE() << "pump_until_idle: still busy after " << cap << " messages (last: message " << msg.message
                    << "); a window that never validates its update region, or a message that posts itself?";
      break;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
    ++dispatched;
  }
  return dispatched;
}

int HeadlessDriver::run_for(DWORD ms, DWORD step) {
  // A step of 0 would never bring the loop below to its end, so it stands for one slice of the
  // full length. With ms 0 the loop does not run and messages already queued stay there.
  if (step == 0) step = ms != 0 ? ms : 1;
  int dispatched = 0;
  for (DWORD passed = 0; passed < ms;) {
    // The last slice is cut to what remains: 100 ms in steps of 30 run as 30, 30, 30 and 10.
    // Subtracting keeps the DWORD arithmetic from wrapping near its maximum.
    const DWORD slice = std::min(step, ms - passed);
    advance(slice);
    dispatched += pump_until_idle();
    passed += slice;
  }
  return dispatched;
}

void HeadlessDriver::mouse_move(int x, int y) { plat::headless::InjectMouseMove(POINT{x, y}); }

void HeadlessDriver::mouse_down(int x, int y, plat::headless::MouseButton button) {
  plat::headless::InjectMouseButton(button, true, POINT{x, y});
}

void HeadlessDriver::mouse_up(int x, int y, plat::headless::MouseButton button) {
  plat::headless::InjectMouseButton(button, false, POINT{x, y});
}

void HeadlessDriver::click(int x, int y, plat::headless::MouseButton button) {
  mouse_down(x, y, button);
  mouse_up(x, y, button);
}

void HeadlessDriver::wheel(int x, int y, int delta) { plat::headless::InjectMouseWheel(delta, POINT{x, y}); }

void HeadlessDriver::key_down(UINT virtualKey) { plat::headless::InjectKey(virtualKey, true); }

void HeadlessDriver::key_up(UINT virtualKey) { plat::headless::InjectKey(virtualKey, false); }

void HeadlessDriver::key_press(UINT virtualKey) {
  key_down(virtualKey);
  key_up(virtualKey);
}

void HeadlessDriver::type_text(std::wstring_view text) {
  for (wchar_t character : text) plat::headless::InjectChar(character);
}

void HeadlessDriver::press(const Keystroke& stroke) {
  // Text takes precedence: when it is set, the modifier and key of the stroke are ignored.
  if (stroke.text != nullptr) {
    type_text(stroke.text);
  } else {
    if (stroke.modifier != 0) key_down(stroke.modifier);
    key_press(stroke.key);
    if (stroke.modifier != 0) key_up(stroke.modifier);
  }
  pump_until_idle();
}

void HeadlessDriver::set_key_held(UINT virtualKey, bool held) { plat::headless::SetKeyHeld(virtualKey, held); }

void HeadlessDriver::set_double_click_time(UINT ms) { plat::SetDoubleClickTime(ms); }

void HeadlessDriver::set_clipboard_held_by_other(bool held) { plat::headless::SetClipboardHeldElsewhere(held); }

void HeadlessDriver::set_screen_size(int width, int height) { plat::headless::SetScreenSize(width, height); }

void HeadlessDriver::set_work_area(const RECT& area) { plat::headless::SetWorkArea(area); }

void HeadlessDriver::set_stall_cap(DWORD ms) { plat::headless::SetStallCap(ms); }

std::optional<POINT> HeadlessDriver::last_composition_point(HWND hwnd) const {
  POINT point;
  if (!plat::headless::GetLastCompositionPoint(hwnd, &point)) return std::nullopt;
  return point;
}

std::optional<DWORD> HeadlessDriver::screen_pixel(HWND hwnd, int x, int y) const {
  plat::BitmapSurface surface;
  if (!plat::headless::GetWindowSurface(hwnd, &surface)) return std::nullopt;
  // Client coordinates become image coordinates by taking off the surface's origin, in 64 bits so
  // that extreme values cannot overflow before the range check.
  const long long column = static_cast<long long>(x) - surface.origin.x;
  const long long row = static_cast<long long>(y) - surface.origin.y;
  if (column < 0 || row < 0 || column >= surface.width || row >= surface.height) return std::nullopt;
  const std::uint8_t* pixel = surface.bits + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface.stride) +
                              static_cast<std::size_t>(column) * plat::kBytesPerPixel;
  // Bytes 10, 20, 30, FF (hex) in memory give 0xFF302010.
  return static_cast<DWORD>(pixel[0]) | (static_cast<DWORD>(pixel[1]) << 8) | (static_cast<DWORD>(pixel[2]) << 16) |
         (static_cast<DWORD>(pixel[3]) << 24);
}

std::optional<plat::headless::LayeredCapture> HeadlessDriver::layered_capture(HWND hwnd) const {
  plat::headless::LayeredCapture capture;
  if (!plat::headless::GetLayeredCapture(hwnd, &capture)) return std::nullopt;
  return capture;
}

std::optional<plat::headless::LayeredCapture> HeadlessDriver::window_capture(HWND hwnd) const {
  plat::BitmapSurface surface;
  if (!plat::headless::GetWindowSurface(hwnd, &surface) || surface.bits == nullptr) return std::nullopt;
  plat::headless::LayeredCapture capture{};
  capture.size = SIZE{surface.width, surface.height};
  capture.pixels.reserve(static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height) * 4);
  for (int y = 0; y < surface.height; ++y) {
    // Rows are found through the stride, which may exceed width * 4; the capture itself is packed
    // without padding.
    const std::uint8_t* row = surface.bits + static_cast<std::ptrdiff_t>(y) * surface.stride;
    for (int x = 0; x < surface.width; ++x) {
      // Copies blue, green and red only; the surface's fourth byte is replaced by full opacity.
      capture.pixels.insert(capture.pixels.end(), row + x * 4, row + x * 4 + 3);
      capture.pixels.push_back(0xFF);
    }
  }
  return capture;
}

void HeadlessDriver::set_layered_lookup_fails(bool fails) { plat::headless::SetLayeredLookupFails(fails); }

void HeadlessDriver::OnStall(const std::wstring& report) {
  // Stored even when no stall was expected, so stall_reports is complete in both modes.
  m_stallReports.push_back(report);
  if (!m_stallsExpected) ADD_FAILURE() << plat::WideToUtf8(report);
}

}  // namespace OrvicTest
