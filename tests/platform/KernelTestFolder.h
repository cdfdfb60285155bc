// A fresh folder under the system's temporary folder for one test, removed with everything
// in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Kernel.h"

namespace OrvicTest {

class KernelTestFolder {
 public:
  KernelTestFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/orvic-kernel-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~KernelTestFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  KernelTestFolder(const KernelTestFolder&) = delete;
  KernelTestFolder& operator=(const KernelTestFolder&) = delete;

  bool IsReady() const { return !m_path.empty(); }
  // The folder's native path.
  const std::string& Native() const { return m_path; }
  // A name inside the folder as product text ("/" separators).
  std::wstring Path(const std::wstring& name) const { return plat::Utf8ToWide(m_path) + L"/" + name; }

 private:
  std::string m_path;
};

}  // namespace OrvicTest
