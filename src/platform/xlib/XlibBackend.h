// The backend with an X display: every visible top-level window is mirrored by an X window
// that shows its pixels with those of its child windows composed in; X input arrives in the
// queue exactly as the headless backend's injected input does.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/WindowBackend.h"
#include "platform/xlib/XDisplayLink.h"

namespace plat::detail {

struct IconRecord;
struct WindowRecord;

class CXlibBackend final : public IWindowBackend {
 public:
  // A refresh of the display while the loop is busy comes at most this often.
  static constexpr DWORD kBusyPresentIntervalMs = 16;
  // Wheel distance of one notch.
  static constexpr int kWheelNotch = 120;
  // How long a paste waits for each answer of the program that copied (it freezes the loop).
  static constexpr int kClipboardAnswerMs = 2000;

  // Connects; false with a one-line reason.
  bool Open(const char* displayName, std::string* reason);
  // Mirrors the top-level windows that exist already.
  void MirrorExistingWindows();
  // Closes every X window and the connection.
  void Close();

  SIZE GetScreenSize() override;
  void SetScreenSize(SIZE size) override;
  RECT GetWorkArea() override;
  void SetWorkArea(const RECT& area) override;

  void OnWindowCreated(HWND hwnd) override;
  void OnWindowChanged(HWND hwnd) override;
  void OnWindowDestroyed(HWND hwnd) override;
  void OnMoveSizeRequested(HWND hwnd, WPARAM command) override;
  void OnWindowActivated(HWND top) override;
  void OnCursorChanged(HCURSOR cursor, int displayCount) override;
  void OnCursorMoved(POINT screen) override;

  bool IsClipboardHeldElsewhere() override;
  void SetClipboardHeldElsewhere(bool held) override;
  void OnClipboardChanged(const std::wstring* text) override;
  bool IsClipboardContentElsewhere() override;
  bool ReadClipboardTextElsewhere(std::wstring* text) override;

  void PumpEvents() override;
  void WaitForEvents(DWORD timeoutMs) override;
  void Wake() override;

  // Sends the pixels of every visible mirrored window that changed since it was last shown.
  void PresentAll();
  std::uint64_t NativeWindowOf(HWND hwnd);
  // The screen position of the top-left pixel of hwnd's shown X window; false without one.
  bool NativeWindowOrigin(HWND hwnd, POINT* origin);
  std::string DisplayName() const { return m_link.Name(); }
  bool UsesSharedMemory() const { return m_link.UsesSharedMemory(); }

 private:
  struct Mirror {
    xdisplay::WindowId id = 0;
    bool shown = false;
    bool translucent = false;
    bool decorated = false;
    RECT area{};  // the X window's place on the screen
    std::wstring title;
    bool shaped = false;
    std::vector<xdisplay::Box> shape;
    std::deque<RECT> requested;  // places we asked for whose notices may still come back
    std::vector<std::uint32_t> shownPixels;
    bool stale = true;
  };

  void Sync(HWND hwnd);
  void SyncShape(const WindowRecord& window, Mirror& mirror);
  // Stacks the shown X windows as the window layer orders its top-level windows.
  void SyncStacking();
  void Forget(HWND hwnd);
  HWND TopLevelOf(HWND hwnd);
  HWND WindowOf(xdisplay::WindowId id);
  void Present(const WindowRecord& window, Mirror& mirror);
  void Feed(const xdisplay::Event& event);
  void FeedKey(const xdisplay::Event& event, bool down);
  void FeedText(const std::string& text);
  void FeedPlacement(HWND hwnd, const xdisplay::Event& event);
  // Asks the server for the keyboard on the shown X window of a top-level window.
  void TakeKeyboard(HWND top);
  // The X pointer made from a cursor's pictures (kept for the next time); 0 when it has none.
  xdisplay::PointerImageId PointerImageOf(HCURSOR cursor);
  void ReportErrors();

  xdisplay::CXDisplayLink m_link;
  std::map<std::uintptr_t, Mirror> m_mirrors;
  bool m_feeding = false;  // cursor moves come from the display: no warp back
  DWORD m_lastPresent = 0;
  POINT m_lastPointer{-1, -1};  // the last point fed from the display
  bool m_workAreaSet = false;
  RECT m_workArea{};
  bool m_clipboardHeld = false;
  xdisplay::WindowId m_keyboardWindow = 0;  // our X window that holds the server's keyboard focus, if any
  std::vector<xdisplay::Event> m_events;
  std::vector<xdisplay::WindowId> m_stacking;  // the order last given to the display, top first
  struct PointerImage {
    std::weak_ptr<const IconRecord> record;  // the cursor's pictures it was made from
    xdisplay::PointerImageId id = 0;
  };
  std::map<std::uintptr_t, PointerImage> m_pointerImages;  // by cursor handle
};

}  // namespace plat::detail
