// The command line of orvic-viewer: what to run (one component by id, or a skin to render)
// and how (window size, scale, frames, replayed events, output folder).
#pragma once

#include <cstdint>
#include <string>

namespace Orvic::Viewer {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the modules of the process could not be set up
inline constexpr int kExitUsage = 2;    // bad command line or bad input files

// The UI configuration of the product module: creating it reads "config\uiconfig.xml" beside the program.
inline constexpr std::uint32_t kDefaultComponentId = 771;
inline constexpr const wchar_t* kSampleScript = L"scripts/viewer.lua";
inline constexpr const char* kDefaultOutputFolder = "out";
// The layout restored when the command line names none (under the skin's layout folder).
inline constexpr const wchar_t* kDefaultLayout = L"main.xml";
// The host window the library is attached to, unless --size says otherwise; without --size it
// grows to hold every window the layout places inside it.
inline constexpr int kDefaultWidth = 800;
inline constexpr int kDefaultHeight = 600;
// One frame of the UI clock: the frame ticker's default period.
inline constexpr int kDefaultIntervalMs = 30;
// Limits that keep a mistyped number from asking for gigabytes of pixels or hours of frames.
inline constexpr int kMaxSide = 16384;
inline constexpr int kMaxFrames = 10000;
inline constexpr int kMaxIntervalMs = 600000;
inline constexpr double kMinScale = 0.1;
inline constexpr double kMaxScale = 16.0;
inline constexpr int kMaxSeconds = 86400;
// Log lines echoed: 0 errors only ... 3 with the event trace; the default leaves the trace out.
inline constexpr int kDefaultLogLevel = 2;
inline constexpr int kMaxLogLevel = 3;

struct ViewerOptions {
  std::wstring iniPath;     // absolute; default "Orvic.ini" beside the program
  std::wstring scriptPath;  // component mode: the Lua script run once
  std::uint32_t componentId = kDefaultComponentId;
  bool componentGiven = false;  // --component: create, report and release one component, then exit

  std::wstring resourceRoot;  // render mode when not empty: the folder holding config/uiconfig.xml
  std::wstring layout;        // as given (relative: under the skin's layout folder); empty: the default
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  bool sizeGiven = false;   // --size: the host window keeps that size, whatever the layout places
  double scale = 1.0;
  int frames = 1;
  int intervalMs = kDefaultIntervalMs;
  std::wstring eventsPath;  // --events: the script of input events replayed before the shot
  bool window = false;      // --window: real windows through a display backend
  int seconds = 0;          // --seconds: with --window, close after this long (0: when a window is closed)
  std::wstring outputFolder;  // absolute; default ./out
  int logLevel = kDefaultLogLevel;  // --log-level: the highest level of log line echoed

  bool help = false;

  bool RenderMode() const { return !resourceRoot.empty(); }
};

// Reads the arguments into options. False with a one-line reason (no newline) when an
// option is unknown, lacks its value or has a value out of range.
bool ParseViewerOptions(int argc, char** argv, ViewerOptions& options, std::string& error);

// The usage text, as --help prints it.
std::string ViewerUsage();

}  // namespace Orvic::Viewer
