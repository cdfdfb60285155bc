/*
 * Runs a private Xvfb as a child process and works on it through one Xlib connection. Start forks
 * the server, learns its display number through a pipe and connects; Stop ends the helpers, the
 * connection and the server in that order, and also serves Start's failure paths and the
 * destructor. The pixel and window checks share g_probeError, which the error handler sets, so a
 * bad window becomes a return value instead of Xlib's default exit. XServerSuite keeps one probe
 * in static members for a whole suite.
 */
#include "XServerProbe.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "RealTimeWait.h"

namespace OrvicTest {
namespace {

constexpr std::uint32_t kUnreadable = 0xDEADBEEF;

// Cleared just before a checked request and read after its reply. Xlib's error handler is
// process-wide, so errors on other connections in this process set it too.
bool g_probeError = false;

int NoteProbeError(Display*, XErrorEvent*) {
  g_probeError = true;
  return 0;
}

// Asks the process to end and waits until it did; kills it only when it does not within the
// generous limit (a server killed outright leaves its socket and lock file behind).
void EndProcess(pid_t pid) {
  // Needed because kill treats 0 and negative ids as groups of processes, and -1, the value of
  // m_server when no server runs, as every process it may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  // The waitpid in the condition also reaps the child, so no zombie remains.
  if (WaitInRealTimeUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; })) return;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// A server or helper must not hold the test's output open (a pipe reader would wait for it).
void QuietOutput() {
  const int quiet = open("/dev/null", O_WRONLY);
  if (quiet < 0) return;
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  close(quiet);
}

}  // namespace

struct XServerProbe::Connection {
  Display* display = nullptr;
};

XServerProbe::XServerProbe() = default;
XServerProbe::~XServerProbe() { Stop(); }

bool XServerProbe::ProgramExists(const std::string& name) {
  const std::string command = "command -v " + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool XServerProbe::Start(const std::vector<std::string>& extraArguments, std::string* reason) {
  Stop();
  if (!ProgramExists("Xvfb")) {
    *reason = "Xvfb is not installed (scripts/install-deps.sh installs it)";
    return false;
  }
  int channel[2];
  if (pipe(channel) != 0) {
    *reason = "no pipe for Xvfb";
    return false;
  }
  std::vector<std::string> words = {"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0", "800x600x24",
                                    "-nolisten", "tcp"};
  words.insert(words.end(), extraArguments.begin(), extraArguments.end());
  // A failed fork needs no branch of its own: m_server is -1, the pipe closes without data, and
  // the empty number below reports the failure.
  m_server = fork();
  if (m_server == 0) {
    close(channel[0]);
    QuietOutput();
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp("Xvfb", argv.data());
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the test
    // process.
    _exit(127);
  }
  // Without this the parent would hold the pipe's writing end open itself, and an Xvfb that died
  // early would show no end of file, only a timeout.
  close(channel[1]);
  // Xvfb writes the display number it chose once it accepts connections.
  std::string number;
  pollfd wait{channel[0], POLLIN, 0};
  // The limit applies to each byte, not to the whole number. For "99\n" the loop collects two
  // digits and stops at the newline, giving ":99"; end of file stops it as well.
  while (poll(&wait, 1, kRealEventWaitMs) > 0) {
    char c = 0;
    if (read(channel[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(channel[0]);
  if (number.empty()) {
    *reason = "Xvfb did not start";
    Stop();
    return false;
  }
  m_displayName = ":" + number;
  m_connection = std::make_unique<Connection>();
  m_connection->display = XOpenDisplay(m_displayName.c_str());
  if (m_connection->display == nullptr) {
    *reason = "cannot connect to the test's Xvfb at " + m_displayName;
    Stop();
    return false;
  }
  XSetErrorHandler(&NoteProbeError);
  return true;
}

void XServerProbe::EndPrograms() {
  for (pid_t helper : m_helpers) EndProcess(helper);
  m_helpers.clear();
}

// Works in any state, including after a partly failed Start. The connection is closed before the
// server ends because Xlib exits the process when it finds its server gone.
void XServerProbe::Stop() {
  EndPrograms();
  if (m_connection && m_connection->display != nullptr) XCloseDisplay(m_connection->display);
  m_connection.reset();
  EndProcess(m_server);
  m_server = -1;
  m_displayName.clear();
}

std::uint32_t XServerProbe::PixelAt(std::uint64_t window, int x, int y) {
  if (!m_connection) return kUnreadable;
  Display* display = m_connection->display;
  const Window target = window != 0 ? static_cast<Window>(window) : DefaultRootWindow(display);
  // XGetImage waits for its reply, so the handler has run by the time it returns. An error from an
  // earlier request must not count here, hence the reset.
  g_probeError = false;
  XImage* image = XGetImage(display, target, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr || g_probeError) return kUnreadable;
  const auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0));
  XDestroyImage(image);
  return value;
}

std::vector<std::uint32_t> XServerProbe::PixelsIn(std::uint64_t window, int x, int y, int width, int height) {
  std::vector<std::uint32_t> pixels;
  // The sizes are checked before the casts to unsigned, where -1 would become 4294967295.
  if (!m_connection || width <= 0 || height <= 0) return pixels;
  Display* display = m_connection->display;
  const Window target = window != 0 ? static_cast<Window>(window) : DefaultRootWindow(display);
  g_probeError = false;
  XImage* image = XGetImage(display, target, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr || g_probeError) return pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column)
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)));
  }
  XDestroyImage(image);
  return pixels;
}

bool XServerProbe::WindowExists(std::uint64_t window) {
  if (!m_connection) return false;
  XWindowAttributes attributes;
  g_probeError = false;
  const Status status = XGetWindowAttributes(m_connection->display, static_cast<Window>(window), &attributes);
  return status != 0 && !g_probeError;
}

// Only sends the message: with an empty event mask it goes to the client that created the window,
// and the window stays until that client acts on it.
void XServerProbe::RequestClose(std::uint64_t window) {
  Display* display = m_connection->display;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event);
  XSync(display, False);
}

void XServerProbe::Place(std::uint64_t window, int x, int y, int width, int height) {
  XMoveResizeWindow(m_connection->display, static_cast<Window>(window), x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
  XSync(m_connection->display, False);
}

// Returns what std::system gives, a wait status on Linux: 0 is success, while an exit code of 1
// arrives as 256.
int XServerProbe::Run(const std::string& command) {
  const std::string line = "DISPLAY=" + m_displayName + " " + command;
  return std::system(line.c_str());
}

// True means the fork worked, not that the program ran: if execvp fails, the child ends with 127
// and stays in m_helpers until EndPrograms reaps it. The first word must name the program.
bool XServerProbe::Launch(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    QuietOutput();
    setenv("DISPLAY", m_displayName.c_str(), 1);
    std::vector<std::string> words = argv;
    std::vector<char*> raw;
    for (std::string& word : words) raw.push_back(word.data());
    raw.push_back(nullptr);
    execvp(raw[0], raw.data());
    _exit(127);
  }
  m_helpers.push_back(pid);
  return true;
}

void XServerProbe::FocusNothing() {
  XSetInputFocus(m_connection->display, None, RevertToNone, CurrentTime);
  XSync(m_connection->display, False);
}

std::uint64_t XServerProbe::FocusWindow() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(m_connection->display, &focus, &revert);
  // PointerRoot is a special value and no window, so it is reported as 0 like None.
  return focus == None || focus == PointerRoot ? 0 : static_cast<std::uint64_t>(focus);
}

bool XServerProbe::AddKeysym(const std::string& name) {
  Display* display = m_connection->display;
  KeySym wanted = XStringToKeysym(name.c_str());
  if (wanted == NoSymbol) return false;
  int low = 0;
  int high = 0;
  XDisplayKeycodes(display, &low, &high);
  // Searches from the highest keycode down and takes the first whose unshifted symbol in the first
  // group is empty.
  for (int code = high; code >= low; --code) {
    if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0) == NoSymbol) {
      // Fills the plain and the shifted level alike, so the key gives the symbol with or without
      // Shift.
      KeySym both[2] = {wanted, wanted};
      XChangeKeyboardMapping(display, code, 2, both, 1);
      XSync(display, False);
      return true;
    }
  }
  return false;
}

void XServerProbe::Sync() {
  if (m_connection) XSync(m_connection->display, False);
}

XServerProbe* XServerSuite::s_probe = nullptr;
bool XServerSuite::s_started = false;
std::string XServerSuite::s_reason;

void XServerSuite::SetUpTestSuite() {
  s_probe = new XServerProbe;
  s_started = s_probe->Start({}, &s_reason);
}

void XServerSuite::TearDownTestSuite() {
  // The destructor calls Stop, which ends the helpers and the server.
  delete s_probe;
  s_probe = nullptr;
}

}  // namespace OrvicTest
