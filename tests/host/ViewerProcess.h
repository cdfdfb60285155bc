// orvic-viewer running in the background on an X display, as the window tests drive it: its
// output in a file of the test's folder, read while it runs. A test waits for the line it needs
// (the window shown, the page arrived) with the generous limit, never for a fixed time.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "RealTimeWait.h"

namespace OrvicTest {

// Under the leak checker, fontconfig's process-wide configuration (made when a face is matched
// by name, never ended) is not counted as a leak of the viewer.
inline std::string LeakCheckerSetting(const TempFolder& temp) {
  return "LSAN_OPTIONS=suppressions=" + plat::WideToUtf8(temp.Write("lsan.supp", "leak:libfontconfig.so\n"));
}

// Whether the leak checker of a sanitizer build looks through the viewer's heap when it ends (a
// plain build has none).
enum class LeakCheckAtExit { Yes, No };

// The viewer running in the background in the temporary folder, its standard output and error
// in the folder's "viewer.log"; killed when the test leaves it running.
class ViewerProcess {
 public:
  ViewerProcess(const TempFolder& temp, const std::string& display, const std::vector<std::string>& arguments,
                LeakCheckAtExit leakCheck = LeakCheckAtExit::Yes)
      : m_log(temp.Path() / "viewer.log") {
    // Everything the child needs is made before the fork: it only redirects and runs.
    std::vector<std::string> words = {std::string(ORVIC_BIN_DIR) + "/orvic-viewer"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings = {"DISPLAY=" + display, LeakCheckerSetting(temp)};
    std::string addressSanitizer;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string setting = *entry;
      if (setting.rfind("ASAN_OPTIONS=", 0) == 0) {
        addressSanitizer = setting;
      } else if (setting.rfind("DISPLAY=", 0) != 0 && setting.rfind("LSAN_OPTIONS=", 0) != 0) {
        settings.push_back(setting);
      }
    }
    // The last value of an option is the one the sanitizer takes.
    if (leakCheck == LeakCheckAtExit::No) addressSanitizer += addressSanitizer.empty() ? "ASAN_OPTIONS=detect_leaks=0" : ":detect_leaks=0";
    if (!addressSanitizer.empty()) settings.push_back(addressSanitizer);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    const std::string folder = temp.Path().string();
    const std::string logPath = m_log.string();
    m_pid = fork();
    if (m_pid != 0) return;
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  ~ViewerProcess() {
    if (m_pid > 0 && m_status < 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  ViewerProcess(const ViewerProcess&) = delete;
  ViewerProcess& operator=(const ViewerProcess&) = delete;

  std::string Output() const { return ReadFileText(plat::Utf8ToWide(m_log.string())); }
  // Waits until the output holds the text; false after the limit or when the viewer ended
  // without printing it.
  bool WaitFor(const std::string& text) {
    WaitInRealTimeUntil([&] { return Output().find(text) != std::string::npos || Ended(); });
    return Output().find(text) != std::string::npos;
  }
  // The exit status once the viewer ends by itself within the limit; -1 otherwise.
  int ExitStatus() {
    WaitInRealTimeUntil([&] { return Ended(); });
    return m_status >= 0 && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
  }

 private:
  bool Ended() {
    if (m_status >= 0) return true;
    int status = 0;
    if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
    return m_status >= 0;
  }

  std::filesystem::path m_log;
  pid_t m_pid = -1;
  int m_status = -1;
};

// Where the viewer says a layout window shows: its X window and its place inside it.
struct Shown {
  std::uint64_t window = 0;
  int x = 0;
  int y = 0;
};

// Reads the viewer's "Showing window" line for the window label.
inline bool FindShown(const std::string& output, const std::string& label, Shown& shown) {
  const std::regex line("Showing window \"" + label + "\" at \\((-?\\d+), (-?\\d+)\\) of X window 0x([0-9a-f]+)\n");
  std::smatch match;
  if (!std::regex_search(output, match, line)) return false;
  shown.x = std::stoi(match[1]);
  shown.y = std::stoi(match[2]);
  shown.window = std::stoull(match[3], nullptr, 16);
  return shown.window != 0;
}

}  // namespace OrvicTest
