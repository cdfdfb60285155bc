/*
 * Tests readability by opening the file and closing it again, and turns a failure into a short
 * text.
 */
#include "ViewerFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Kernel.h"

namespace Orvic::Viewer {

std::string UnreadableReason(const std::wstring& path) {
  const std::string native = plat::ToNativePath(path);
  std::error_code ec;
  // On Linux fopen can open a folder for reading, so this check comes first.
  if (std::filesystem::is_directory(native, ec)) return "it is a folder";
  errno = 0;
  FILE* file = std::fopen(native.c_str(), "rb");
  if (file == nullptr) return errno == ENOENT ? "no such file" : std::strerror(errno);
  std::fclose(file);
  return {};
}

}  // namespace Orvic::Viewer
