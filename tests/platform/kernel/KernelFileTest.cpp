// Files through Windows-style handles, and the whole-file helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "KernelTestFolder.h"
#include "platform/kernel/HandleTable.h"
#include "platform/Kernel.h"

namespace {

using OrvicTest::KernelTestFolder;

// Checks file access through Windows-style handles and through the helpers that read, write or
// append a whole file in one call. The fixture gives each test a folder of its own; Put and Get
// prepare and inspect content through the whole-file helpers, while Open returns a handle that the
// test must close. Failures are judged by the return value together with GetLastError, which has
// to be read before another call can change it.
class KernelFile : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
  void SetUp() override { ASSERT_TRUE(m_folder.IsReady()); }

  std::wstring Path(const std::wstring& name = L"data.bin") const { return m_folder.Path(name); }

  // A failed assertion leaves only this method; the calling test goes on with the failure
  // recorded.
  void Put(const std::string& bytes, const std::wstring& name = L"data.bin") {
    ASSERT_TRUE(plat::WriteWholeFile(Path(name), bytes.data(), bytes.size()));
  }

  // Uses EXPECT because ASSERT cannot be used in a method that returns a value; if the read fails
  // the result is an empty string.
  std::string Get(const std::wstring& name = L"data.bin") const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(plat::ReadWholeFile(Path(name), bytes));
    return std::string(bytes.begin(), bytes.end());
  }

  // On failure this hands back INVALID_HANDLE_VALUE, not null, so callers compare with that.
  HANDLE Open(DWORD access, DWORD disposition, const std::wstring& name = L"data.bin") const {
    return plat::CreateFileW(Path(name).c_str(), access, plat::FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
  }

  KernelTestFolder m_folder;
};

// Each row pairs a disposition with a file that is missing or holds "old". The content afterwards
// tells opening from truncating: OPEN_ALWAYS keeps "old", CREATE_ALWAYS leaves an empty file.
TEST_F(KernelFile, DispositionsCreateOpenAndTruncateAsOnWindows) {
  const struct {
    const char* name;
    DWORD disposition;
    bool existsBefore;
    bool opens;
    DWORD lastError;
    std::string contentAfter;  // "-" when no file should be there
  } cases[] = {
      {"create new, missing", plat::CREATE_NEW, false, true, plat::ERROR_SUCCESS, ""},
      {"create new, exists", plat::CREATE_NEW, true, false, plat::ERROR_FILE_EXISTS, "old"},
      {"create always, missing", plat::CREATE_ALWAYS, false, true, plat::ERROR_SUCCESS, ""},
      {"create always, exists", plat::CREATE_ALWAYS, true, true, plat::ERROR_ALREADY_EXISTS, ""},
      {"open existing, missing", plat::OPEN_EXISTING, false, false, plat::ERROR_FILE_NOT_FOUND, "-"},
      {"open existing, exists", plat::OPEN_EXISTING, true, true, plat::ERROR_SUCCESS, "old"},
      {"open always, missing", plat::OPEN_ALWAYS, false, true, plat::ERROR_SUCCESS, ""},
      {"open always, exists", plat::OPEN_ALWAYS, true, true, plat::ERROR_ALREADY_EXISTS, "old"},
      {"truncate existing, missing", plat::TRUNCATE_EXISTING, false, false, plat::ERROR_FILE_NOT_FOUND, "-"},
      {"truncate existing, exists", plat::TRUNCATE_EXISTING, true, true, plat::ERROR_SUCCESS, ""},
      {"unknown disposition", 99, true, false, plat::ERROR_INVALID_PARAMETER, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row without the file the previous one left; removing a missing file is no error.
    std::filesystem::remove(m_folder.Native() + "/data.bin");
    if (c.existsBefore) Put("old");
    const HANDLE file = Open(plat::GENERIC_READ | plat::GENERIC_WRITE, c.disposition);
    // Checked even when the open succeeds: ERROR_ALREADY_EXISTS then says that CREATE_ALWAYS or
    // OPEN_ALWAYS found a file. It comes first because the calls below may change the last error.
    EXPECT_EQ(plat::GetLastError(), c.lastError);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (file != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(plat::CloseHandle(file));
    }
    if (c.contentAfter == "-") {
      EXPECT_FALSE(plat::FileExists(Path()));
    } else {
      EXPECT_EQ(Get(), c.contentAfter);
    }
  }
}

TEST_F(KernelFile, WritesSeeksAndReadsBack) {
  const HANDLE file = Open(plat::GENERIC_READ | plat::GENERIC_WRITE, plat::CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD moved = 0;
  ASSERT_TRUE(plat::WriteFile(file, "hello world", 11, &moved, nullptr));
  EXPECT_EQ(moved, 11u);
  std::int64_t position = -1;
  ASSERT_TRUE(plat::SetFilePointerEx(file, 6, &position, plat::FILE_BEGIN));
  EXPECT_EQ(position, 6);
  char buffer[16] = {};
  // Asks for 16 bytes with 5 left after offset 6 of 11; a short read counts as success and `moved`
  // gives the real count.
  ASSERT_TRUE(plat::ReadFile(file, buffer, sizeof buffer, &moved, nullptr));
  EXPECT_EQ(moved, 5u);
  EXPECT_EQ(std::string(buffer, moved), "world");
  // At the end a read succeeds with nothing.
  ASSERT_TRUE(plat::ReadFile(file, buffer, sizeof buffer, &moved, nullptr));
  EXPECT_EQ(moved, 0u);
  // Five back from the end at 11 is 6, and two on from there is 8.
  ASSERT_TRUE(plat::SetFilePointerEx(file, -5, &position, plat::FILE_END));
  EXPECT_EQ(position, 6);
  ASSERT_TRUE(plat::SetFilePointerEx(file, 2, &position, plat::FILE_CURRENT));
  EXPECT_EQ(position, 8);
  // Starts non-zero to show that the high half is written even for a small file.
  DWORD high = 7;
  EXPECT_EQ(plat::GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(plat::CloseHandle(file));
}

TEST_F(KernelFile, FilePointerAndSizeAre64Bit) {
  const HANDLE file = Open(plat::GENERIC_READ | plat::GENERIC_WRITE, plat::CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  constexpr std::int64_t kFarOffset = (std::int64_t{1} << 32) + 5;  // beyond 4 GiB: the file stays sparse
  std::int64_t position = 0;
  ASSERT_TRUE(plat::SetFilePointerEx(file, kFarOffset, &position, plat::FILE_BEGIN));
  EXPECT_EQ(position, kFarOffset);
  DWORD moved = 0;
  ASSERT_TRUE(plat::WriteFile(file, "x", 1, &moved, nullptr));
  // One byte written at 2^32 + 5 makes the size 2^32 + 6, which splits into a high half of 1 and a
  // low half of 6.
  DWORD high = 0;
  EXPECT_EQ(plat::GetFileSize(file, &high), 6u);
  EXPECT_EQ(high, 1u);
  EXPECT_TRUE(plat::CloseHandle(file));
}

TEST_F(KernelFile, SeekBeforeStartOrWithBadMethodFails) {
  Put("abc");
  const HANDLE file = Open(plat::GENERIC_READ, plat::OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The new position pointer may be null when the caller does not need it.
  EXPECT_FALSE(plat::SetFilePointerEx(file, -1, nullptr, plat::FILE_BEGIN));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_NEGATIVE_SEEK);
  EXPECT_FALSE(plat::SetFilePointerEx(file, 0, nullptr, 7));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(plat::CloseHandle(file));
}

TEST_F(KernelFile, InjectedSeekFailureHitsOnlyTheNextSeek) {
  Put("abc");
  const HANDLE file = Open(plat::GENERIC_READ, plat::OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The second code makes a seek fail while the last error reads as success, so a caller cannot
  // rely on the error code alone.
  for (const DWORD code : {plat::ERROR_ACCESS_DENIED, plat::ERROR_SUCCESS}) {
    plat::test::FailNextSeek(code);
    // A value neither round expects, so that the ERROR_SUCCESS round proves the code was really
    // written.
    plat::SetLastError(12345);
    std::int64_t position = -1;
    EXPECT_FALSE(plat::SetFilePointerEx(file, 1, &position, plat::FILE_BEGIN));
    EXPECT_EQ(plat::GetLastError(), code);
    // A failed seek leaves the caller's position variable as it was.
    EXPECT_EQ(position, -1);
    EXPECT_TRUE(plat::SetFilePointerEx(file, 1, &position, plat::FILE_BEGIN));
    EXPECT_EQ(position, 1);
  }
  EXPECT_TRUE(plat::CloseHandle(file));
}

TEST_F(KernelFile, AppendDataWritesAtTheEnd) {
  Put("start");
  const HANDLE file = Open(plat::FILE_APPEND_DATA, plat::OPEN_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The seek succeeds but does not decide where appended data goes: "+end" still lands after
  // "start" and does not overwrite it.
  ASSERT_TRUE(plat::SetFilePointerEx(file, 0, nullptr, plat::FILE_BEGIN));
  DWORD moved = 0;
  ASSERT_TRUE(plat::WriteFile(file, "+end", 4, &moved, nullptr));
  char buffer[4];
  // Append access does not include the right to read.
  EXPECT_FALSE(plat::ReadFile(file, buffer, sizeof buffer, &moved, nullptr));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_ACCESS_DENIED);
  EXPECT_TRUE(plat::CloseHandle(file));
  EXPECT_EQ(Get(), "start+end");
}

TEST_F(KernelFile, ReadOnlyHandleRefusesWrites) {
  Put("abc");
  const HANDLE file = Open(plat::GENERIC_READ, plat::OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Starts at 99 to show that a refused write resets the count to 0.
  DWORD moved = 99;
  EXPECT_FALSE(plat::WriteFile(file, "x", 1, &moved, nullptr));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_ACCESS_DENIED);
  EXPECT_EQ(moved, 0u);
  EXPECT_TRUE(plat::CloseHandle(file));
  EXPECT_EQ(Get(), "abc");
}

TEST_F(KernelFile, ClosedAndUnknownHandlesAreRefused) {
  const HANDLE file = Open(plat::GENERIC_READ | plat::GENERIC_WRITE, plat::CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(plat::CloseHandle(file));
  char buffer[4];
  DWORD moved = 0;
  // A closed handle, the two customary empty values and a number that was never handed out.
  // Nothing is opened after the close, so the old value cannot have passed to a new file in this
  // test.
  const HANDLE bad[] = {file, nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(std::uintptr_t{0x5000})};
  for (const HANDLE handle : bad) {
    EXPECT_FALSE(plat::CloseHandle(handle));
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
    EXPECT_FALSE(plat::ReadFile(handle, buffer, sizeof buffer, &moved, nullptr));
    EXPECT_FALSE(plat::WriteFile(handle, "x", 1, &moved, nullptr));
    EXPECT_FALSE(plat::SetFilePointerEx(handle, 0, nullptr, plat::FILE_BEGIN));
    // The size call has no BOOL result, so failure shows as INVALID_FILE_SIZE.
    EXPECT_EQ(plat::GetFileSize(handle, nullptr), plat::INVALID_FILE_SIZE);
  }
}

// A handle of another kind, open until its closer has seen it.
const HANDLE kOtherKindHandle = reinterpret_cast<HANDLE>(std::uintptr_t{0x7001});
// Raised by the test and lowered by the closer, so a second close of the same handle is refused.
bool g_otherKindOpen = false;

// Returning false means the handle is not an open one of this kind; when no kind accepts it,
// CloseHandle fails with ERROR_INVALID_HANDLE.
bool CloseOtherKind(HANDLE handle) {
  if (handle != kOtherKindHandle || !g_otherKindOpen) return false;
  g_otherKindOpen = false;
  return true;
}

// The closer is not unregistered at the end. It does no harm to later tests, because with the flag
// down it refuses every handle.
TEST_F(KernelFile, CloseHandleReachesRegisteredKinds) {
  plat::detail::RegisterHandleCloser(&CloseOtherKind);
  plat::detail::RegisterHandleCloser(&CloseOtherKind);  // once is enough
  g_otherKindOpen = true;
  EXPECT_TRUE(plat::CloseHandle(kOtherKindHandle));
  EXPECT_FALSE(g_otherKindOpen);
  EXPECT_FALSE(plat::CloseHandle(kOtherKindHandle));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
  // Files still close through their own kind.
  const HANDLE file = Open(plat::GENERIC_WRITE, plat::CREATE_ALWAYS);
  EXPECT_TRUE(plat::CloseHandle(file));
}

TEST_F(KernelFile, BadPathsFailWithTheirReason) {
  // Gives one row a path that exists but is a folder, which must fail with ERROR_ACCESS_DENIED and
  // not as a missing file.
  std::filesystem::create_directory(m_folder.Native() + "/folder");
  const struct {
    // A missing last part gives ERROR_FILE_NOT_FOUND, a missing folder on the way
    // ERROR_PATH_NOT_FOUND.
    std::wstring path;
    DWORD error;
  } cases[] = {
      {Path(L"missing.bin"), plat::ERROR_FILE_NOT_FOUND},
      {Path(L"no/such/folder.bin"), plat::ERROR_PATH_NOT_FOUND},
      {Path(L"folder"), plat::ERROR_ACCESS_DENIED},
      {L"C:\\Windows\\win.ini", plat::ERROR_PATH_NOT_FOUND},
      {L"", plat::ERROR_PATH_NOT_FOUND},
      {L"/" + std::wstring(5000, L'x'), plat::ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& c : cases) {
    // Cut to 80 characters because one of the paths is over 5000 long.
    SCOPED_TRACE(plat::WideToUtf8(c.path.substr(0, 80)));
    EXPECT_EQ(plat::CreateFileW(c.path.c_str(), plat::GENERIC_READ, 0, nullptr, plat::OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // Read straight after CreateFileW, before the helpers below can set an error of their own.
    EXPECT_EQ(plat::GetLastError(), c.error);
    std::vector<std::uint8_t> bytes{1, 2};
    EXPECT_FALSE(plat::ReadWholeFile(c.path, bytes));
    EXPECT_EQ(bytes.size(), 2u);  // untouched on failure
    EXPECT_FALSE(plat::FileExists(c.path));
    EXPECT_EQ(plat::wfopen(c.path.c_str(), L"rb"), nullptr);
  }
  EXPECT_EQ(plat::CreateFileW(nullptr, plat::GENERIC_READ, 0, nullptr, plat::OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
}

TEST_F(KernelFile, BackslashPathsReachTheSameFile) {
  std::wstring backslashed = Path(L"sub\\data.bin");
  std::filesystem::create_directory(m_folder.Native() + "/sub");
  ASSERT_TRUE(plat::WriteWholeFile(backslashed, "abc", 3));
  // Read back with a forward slash: had the backslash been taken as part of a file name, there
  // would be nothing in the folder to find.
  EXPECT_EQ(Get(L"sub/data.bin"), "abc");
}

TEST_F(KernelFile, WholeFileHelpers) {
  const std::wstring path = Path(L"whole.bin");
  EXPECT_FALSE(plat::FileExists(path));
  ASSERT_TRUE(plat::AppendToFile(path, "one", 3));  // creates
  ASSERT_TRUE(plat::AppendToFile(path, "two", 3));
  EXPECT_EQ(Get(L"whole.bin"), "onetwo");
  ASSERT_TRUE(plat::WriteWholeFile(path, "x", 1));  // replaces
  EXPECT_EQ(Get(L"whole.bin"), "x");
  // Null data is accepted with size 0 and empties the file; with a size of 3 it is refused.
  ASSERT_TRUE(plat::WriteWholeFile(path, nullptr, 0));
  EXPECT_EQ(Get(L"whole.bin"), "");
  EXPECT_FALSE(plat::WriteWholeFile(path, nullptr, 3));
  EXPECT_TRUE(plat::FileExists(path));
  EXPECT_EQ(plat::GetFileAttributesW(path.c_str()), plat::FILE_ATTRIBUTE_NORMAL);
  // An empty name stands for the test folder itself.
  EXPECT_EQ(plat::GetFileAttributesW(m_folder.Path(L"").c_str()), plat::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(plat::DeleteFileW(path.c_str()));
  // The second delete finds nothing, so the last error names the missing file.
  EXPECT_FALSE(plat::DeleteFileW(path.c_str()));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(plat::GetFileAttributesW(path.c_str()), plat::INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(plat::DeleteFileW(m_folder.Path(L"").c_str()));  // a folder is not a file
}

TEST_F(KernelFile, WideFopenOpensWithCLibraryModes) {
  // The name is not ASCII, so the wide path has to be converted properly for both opens to meet
  // the same file.
  const std::wstring path = Path(L"文件.txt");
  std::FILE* out = plat::wfopen(path.c_str(), L"wt");
  ASSERT_NE(out, nullptr);
  std::fputs("line", out);
  std::fclose(out);
  std::FILE* in = plat::wfopen(path.c_str(), L"rb");
  ASSERT_NE(in, nullptr);
  // Zero-filled and longer than the text, so the four bytes read are still null-terminated for the
  // comparison.
  char buffer[8] = {};
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 4u);
  std::fclose(in);
  EXPECT_EQ(std::string(buffer), "line");
  // Refused are an empty mode, an unknown letter, the Windows ccs extension and a "b" without r, w
  // or a before it.
  for (const wchar_t* mode : {L"", L"q", L"rb, ccs=UTF-8", L"b"}) {
    EXPECT_EQ(plat::wfopen(path.c_str(), mode), nullptr);
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(plat::wfopen(path.c_str(), nullptr), nullptr);
}

}  // namespace
