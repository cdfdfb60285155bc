// One render of a skin: create the UI library (component 186), point the configuration at the
// resource root, attach the library to a host window, restore the layout, pump messages,
// replay the events, and write a PNG of every top-level window for each frame.
//
// Run() is the whole road; each step is a small member. The steps that speak to the UI library
// itself live together in RenderSessionLibrary.cpp.
#pragma once

#include <string>
#include <vector>

#include "EventScript.h"
#include "MessageForwarder.h"
#include "ViewerOptions.h"
#include "platform/User.h"

struct IComponent;
struct IUIConfig;

namespace Orvic::Viewer {

class HostSession;

class RenderSession {
 public:
  RenderSession(HostSession& host, const ViewerOptions& options) : m_host(host), m_options(options) {}
  ~RenderSession();
  RenderSession(const RenderSession&) = delete;
  RenderSession& operator=(const RenderSession&) = delete;

  // Renders and answers the exit status; failures are one line on standard error.
  int Run();

 private:
  // Input checks before anything is created: resource root, events file.
  bool CheckInputs();
  // The configuration pointed at the resource root, and the layout file found.
  bool ConfigureSkin();
  // The host window the library draws into and takes input through.
  bool CreateHostWindow();
  // Without --size, grows the host window to hold every window the layout shows inside it, so
  // that no part of a page lies outside (on screen, or out of reach of the pointer); prints
  // the size the host window has from then on.
  void FitHostWindow();

  // --- the UI library (RenderSessionLibrary.cpp) ---
  // Makes the UI library; false when no module offers it.
  bool CreateLibrary();
  // Attaches the library to the host window, applies the scale and restores the layout;
  // false when it restored nothing.
  bool RestoreLayout();
  // The control types of the layout the library did not create, comma-separated; empty when
  // it made them all or the layout's form cannot be read by the viewer.
  std::string MissingTypes() const;
  // Gives the library back.
  void ReleaseLibrary();
  // The first XML file of the layout the product refused to parse, as a viewer line naming
  // it, where it breaks and why: the layout itself, then the colour library and the style
  // files it names, in the order they are read. Empty when every one parses or cannot be read.
  std::string BrokenFile() const;
  // The host window's messages go to the library's message sink once the library works inside
  // that window; the default procedure takes what the sink leaves.
  static LRESULT HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // Drains the message queue, then runs the UI clock ms milliseconds and drains it again.
  void Pump(int ms);
  // Replays the events file; "shot" lines write their PNGs on the way.
  bool ReplayEvents();
  // Writes a PNG of every visible top-level window, named after the layout, the window and
  // the label. False when a file cannot be written.
  bool Shoot(const std::wstring& label);
  std::vector<HWND> TopLevelWindows() const;
  // A window's name in a file name: its title's letters and digits, else its position.
  static std::string WindowLabel(HWND hwnd, std::size_t index);
  POINT ToScreen(int x, int y) const;

  // --- real windows (RenderSessionScreen.cpp) ---
  // Asks for the X display before any window exists; false with the one-line reason printed
  // when there is none, and the render goes on without windows on screen.
  bool ShowOnDisplay();
  // Shows the windows on the real clock until a top-level window is asked to close, the page
  // closes its last window or --seconds pass; answers the exit status.
  int RunOnScreen();
  // TRUE for the host window and the layout's top-level windows: what the user can close.
  bool IsClosableWindow(HWND hwnd) const;

  // Reports what a render would write, for a build whose modules offer no UI library.
  void ReportPlan() const;

  int Fail(const std::string& line);

  HostSession& m_host;
  const ViewerOptions& m_options;
  std::vector<ViewerEvent> m_events;
  IComponent* m_configComponent = nullptr;
  IUIConfig* m_config = nullptr;
  IComponent* m_library = nullptr;
  MessageForwarder m_forwarder;  // the host window's messages to the library's sink
  std::wstring m_layoutPath;    // the layout as named
  std::wstring m_layoutFile;    // the file the library reads for it
  HWND m_hostWindow = nullptr;
  int m_written = 0;
  bool m_onScreen = false;  // the windows are shown on the X display
};

}  // namespace Orvic::Viewer
