// A private X server for the display tests, and a second connection to it that looks at what
// the display shows and acts as a user or a window manager would. Plain C++ types only: the
// X headers stay inside XServerProbe.cpp.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvicTest {

class XServerProbe {
 public:
  XServerProbe();
  ~XServerProbe();
  XServerProbe(const XServerProbe&) = delete;
  XServerProbe& operator=(const XServerProbe&) = delete;

  // Starts Xvfb on a free display number with the extra arguments; false with a reason when
  // Xvfb is missing or does not come up.
  bool Start(const std::vector<std::string>& extraArguments, std::string* reason);
  void Stop();
  // ":N" of the running server.
  const std::string& DisplayName() const { return m_displayName; }

  // The 32-bit pixel value (0xAARRGGBB as the server holds it) of a window or, for 0, of the
  // screen as composed; 0xDEADBEEF when it cannot be read.
  std::uint32_t PixelAt(std::uint64_t window, int x, int y);
  // The pixels of a rectangle of a window (or of the screen for 0), rows top-down, in the form
  // PixelAt answers; empty when they cannot be read.
  std::vector<std::uint32_t> PixelsIn(std::uint64_t window, int x, int y, int width, int height);
  // TRUE while the window exists on the server.
  bool WindowExists(std::uint64_t window);
  // Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW).
  void RequestClose(std::uint64_t window);
  // Moves and sizes a window as a user dragging its frame would.
  void Place(std::uint64_t window, int x, int y, int width, int height);
  // Runs a program with DISPLAY set to this server; its exit status.
  int Run(const std::string& command);
  // Starts a program in the background with DISPLAY set; it is ended by EndPrograms or Stop.
  bool Launch(const std::vector<std::string>& argv);
  void EndPrograms();
  // Puts a key symbol (by X name, "eacute") on a spare key of the keyboard, as a layout that
  // has it would; false when none is spare.
  bool AddKeysym(const std::string& name);
  // Waits until the server has handled everything sent so far.
  void Sync();
  // Takes the server's keyboard focus away from every window, as another client that grabbed
  // it and went away leaves it: typed keys go nowhere until a client asks for the focus.
  void FocusNothing();
  // The window that holds the server's keyboard focus; 0 for none.
  std::uint64_t FocusWindow();

  static bool ProgramExists(const std::string& name);

 private:
  struct Connection;
  pid_t m_server = -1;
  std::vector<pid_t> m_helpers;
  std::string m_displayName;
  std::unique_ptr<Connection> m_connection;
};

// Base of a test suite that shares one X server: started before the suite's first test and
// stopped after its last. A fixture skips its tests while s_started is false (s_reason says why).
class XServerSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static XServerProbe* s_probe;
  static bool s_started;
  static std::string s_reason;
};

}  // namespace OrvicTest
