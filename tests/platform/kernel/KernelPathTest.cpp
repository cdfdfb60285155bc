// Path texts at the file-system boundary, and the thread's last error.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Kernel.h"

namespace {

// Checks the text rules for Windows paths and that the last error is kept per thread. Conversion
// turns backslashes into slashes and the text into UTF-8; a drive prefix stays, so C:\app becomes
// C:/app.
TEST(KernelPath, ConvertsSeparatorsAndText) {
  const struct {
    const wchar_t* path;
    const char* native;
  } cases[] = {
      {L"config\\layout\\main.xml", "config/layout/main.xml"},
      {L"/abs/mixed\\sep/x", "/abs/mixed/sep/x"},
      {L"C:\\app\\Orvic.ini", "C:/app/Orvic.ini"},
      {L"数据\\文件.xml", "\xE6\x95\xB0\xE6\x8D\xAE/\xE6\x96\x87\xE4\xBB\xB6.xml"},
      {L"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::ToNativePath(c.path), c.native);
}

// A path is absolute when it starts with a slash, a backslash, or a letter and a colon. So "c:"
// counts without a separator, "1:\x" does not because 1 is no letter, and "x/C:" does not because
// the drive is not at the start.
TEST(KernelPath, TellsAbsolutePaths) {
  const struct {
    const wchar_t* path;
    bool absolute;
  } cases[] = {
      {L"/usr/lib", true}, {L"\\\\server\\share", true},
      {L"\\root", true},   {L"C:\\x", true},
      {L"c:", true},       {L"relative\\x", false},
      {L"./x", false},     {L"", false},
      {L"1:\\x", false},   {L"x/C:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::IsAbsolutePathText(c.path), c.absolute) << plat::WideToUtf8(c.path);
}

TEST(KernelPath, LastErrorBelongsToEachThread) {
  plat::SetLastError(plat::ERROR_ACCESS_DENIED);
  // Starts as 1, so reading ERROR_SUCCESS proves that the other thread stored its own, untouched
  // value.
  DWORD seenByOther = 1;
  std::thread other([&] {
    seenByOther = plat::GetLastError();
    plat::SetLastError(plat::ERROR_FILE_NOT_FOUND);
  });
  other.join();
  EXPECT_EQ(seenByOther, plat::ERROR_SUCCESS);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_ACCESS_DENIED);
}

}  // namespace
