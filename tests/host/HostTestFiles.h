// Files and programs for the host tests: a temporary folder per test (never the current
// folder), the paths of the built modules, and running a built program.
#pragma once

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "platform/Kernel.h"

namespace OrvicTest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    std::string name = "orvic-host-" + std::to_string(plat::GetCurrentProcessId()) + "-" +
                       std::to_string(counter++) + "-" + std::to_string(random());
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The full path of a file in the folder (created folders included), as a wide path.
  std::wstring File(std::string_view relative) const {
    std::filesystem::path p = m_path / relative;
    std::filesystem::create_directories(p.parent_path());
    return plat::Utf8ToWide(p.string());
  }
  // Writes a file (bytes as given) and answers its full path.
  std::wstring Write(std::string_view relative, std::string_view content) const {
    std::wstring path = File(relative);
    std::ofstream out(plat::ToNativePath(path), std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
  }

 private:
  std::filesystem::path m_path;
};

// A module or program of the build folder, as a wide path.
inline std::wstring BinPath(std::string_view name) { return plat::Utf8ToWide(std::string(ORVIC_BIN_DIR) + "/" + std::string(name)); }

inline std::string ReadFileText(const std::wstring& path) {
  std::ifstream in(plat::ToNativePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CommandResult {
  int exitCode = -1;   // -1 when the command could not run or did not exit normally
  std::string output;  // what it wrote (standard error too when the command redirects it)
};

// Runs a shell command and collects its standard output.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace OrvicTest
