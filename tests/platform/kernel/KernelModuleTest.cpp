// Module names, loading, lookup of loaded modules and their exports.
#include <gtest/gtest.h>

#include <string>

#include "platform/Kernel.h"
#include "support/DebugCapture.h"

namespace {

using OrvicTest::DebugCapture;

// Exercises the module calls of the platform layer: turning Windows module names into shared
// object paths, loading and freeing, finding handles and exports, and reading module file names.
// kBinDir is the folder where the built modules and the test program itself lie, so full paths are
// built from it and bare names resolve to it. GaxPlatform is the module used for the successful
// lookups; the test program links it, so it is in the process before any test loads it. The tests
// share the process's module list, the thread's last error and the host executable path, which is
// why a pretended path is put back at the end of its scope.
const std::wstring kBinDir = plat::Utf8ToWide(ORVIC_BIN_DIR);

// Restores the real host executable path when a test that pretended another one ends.
class HostPathOverride {
 public:
  // The destructor passes an empty path, which brings the real one back. Overrides therefore do
  // not nest: the end of an inner one would drop the outer one too.
  explicit HostPathOverride(const std::wstring& path) { plat::test::SetHostExecutablePath(path); }
  ~HostPathOverride() { plat::test::SetHostExecutablePath(L""); }
};

// Its address lies in the test program's own image, which gives the address lookup a place that
// must resolve to the main program.
int FunctionOfTheTestProgram() { return 1; }

// Uses the returned count, not the terminator, as the length, so a refused call, which answers 0,
// gives an empty string.
std::wstring ModuleFileName(HMODULE module) {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD copied = plat::GetModuleFileNameW(module, buffer, MAX_PATH);
  return std::wstring(buffer, copied);
}

TEST(KernelModule, MapsWindowsModuleNamesToSharedObjects) {
  // Must stand before the mapping: the bare GaxFact.dll takes its folder from /opt/app/host and
  // becomes /opt/app/libGaxFact.so.
  const HostPathOverride host(L"/opt/app/host");
  const struct {
    const wchar_t* name;
    const char* expected;
  } cases[] = {
      {L"dir/GaxFact.dll", "dir/libGaxFact.so"},     {L"dir\\sub\\GaxFact.DLL", "dir/sub/libGaxFact.so"},
      {L"C:\\x\\GaxFact.dll", "C:/x/libGaxFact.so"}, {L"/abs/GaxFact.Dll", "/abs/libGaxFact.so"},
      {L"GaxFact.dll", "/opt/app/libGaxFact.so"},    {L"/abs/libGaxFact.so", "/abs/libGaxFact.so"},
      {L"libGaxFact.so", "libGaxFact.so"},           {L"dir.dll\\plain", "dir.dll/plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::MapModulePath(c.name), c.expected) << plat::WideToUtf8(c.name);
  }
}

TEST(KernelModule, BareModuleNameIsLookedForBesideTheHostExecutable) {
  // The test program lives in the folder of the modules.
  EXPECT_EQ(plat::GetHostExecutableFolder(), kBinDir);
  EXPECT_EQ(plat::MapModulePath(L"GaxFact.dll"), std::string(ORVIC_BIN_DIR) + "/libGaxFact.so");
}

TEST(KernelModule, MissingModuleGivesNullAndOneDebugLine) {
  DebugCapture capture;
  // Clears the error so that a value left by an earlier call cannot satisfy the check below.
  plat::SetLastError(0);
  EXPECT_EQ(plat::LoadLibraryW((kBinDir + L"/NoSuchModule.dll").c_str()), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_MOD_NOT_FOUND);
  ASSERT_EQ(capture.lines().size(), 1u);
  // The debug line names the mapped file, not the .dll name the caller passed.
  EXPECT_NE(capture.lines()[0].find(kBinDir + L"/libNoSuchModule.so"), std::wstring::npos);
  EXPECT_EQ(capture.breaks(), 0);
}

TEST(KernelModule, UnusableModuleNamesFailCleanly) {
  const wchar_t* names[] = {L"", L"C:\\x\\GaxFact.dll", L"relative/NoSuch.dll", L"/"};
  for (const wchar_t* name : names) {
    // A new capture for each name, so the count of one line belongs to that name's load alone.
    DebugCapture capture;
    EXPECT_EQ(plat::LoadLibraryW(name), nullptr) << plat::WideToUtf8(name);
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(capture.lines().size(), 1u);
  }
  EXPECT_EQ(plat::LoadLibraryW(nullptr), nullptr);
}

TEST(KernelModule, LoadsFindsAndFreesTheLayerModule) {
  // This load adds one reference to a module that is already in the process; the single
  // FreeLibrary below gives it back.
  const HMODULE loaded = plat::LoadLibraryW((kBinDir + L"\\GaxPlatform.dll").c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(plat::GetModuleHandleW(L"GaxPlatform.dll"), loaded);
  // Lookup by module name ignores letter case, as on Windows.
  EXPECT_EQ(plat::GetModuleHandleW(L"gaxplatform.DLL"), loaded);
  EXPECT_EQ(plat::GetModuleHandleFromAddress(reinterpret_cast<const void*>(&plat::GetTickCount)), loaded);

  void* probe = plat::GetProcAddress(loaded, "PlatformLayerVersion");
  // Equal addresses show that the load gave the module the program is linked with and not a second
  // copy of it.
  EXPECT_EQ(probe, reinterpret_cast<void*>(&PlatformLayerVersion));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(reinterpret_cast<DWORD (*)()>(probe)(), PlatformLayerVersion());

  const std::wstring path = ModuleFileName(loaded);
  EXPECT_TRUE(path.ends_with(L"/libGaxPlatform.so")) << plat::WideToUtf8(path);
  EXPECT_TRUE(plat::FileExists(path));

  // Dropping a load moves the free count (what was kept from a module is looked up again);
  // a refused free does not.
  const std::uint64_t freesBefore = plat::ModuleFreeCount();
  EXPECT_TRUE(plat::FreeLibrary(loaded));
  const std::uint64_t freesAfter = plat::ModuleFreeCount();
  // Asks only that the count grows, not by how much.
  EXPECT_GT(freesAfter, freesBefore);
  EXPECT_FALSE(plat::FreeLibrary(loaded));  // our one load is gone
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::ModuleFreeCount(), freesAfter);
  // The test program itself still links the module, so it stays loaded and found.
  EXPECT_EQ(plat::GetModuleHandleW(L"GaxPlatform.dll"), loaded);
}

TEST(KernelModule, ProcAddressAnswersOnlyTheModulesOwnExports) {
  const HMODULE module = plat::GetModuleHandleW(L"GaxPlatform.dll");
  ASSERT_NE(module, nullptr);
  // A missing export is told apart from a bad handle by its error: ERROR_PROC_NOT_FOUND here,
  // ERROR_INVALID_HANDLE for a module that is not known.
  EXPECT_EQ(plat::GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_PROC_NOT_FOUND);
  // malloc is reachable through the module's dependencies, but it is not the module's export.
  EXPECT_EQ(plat::GetProcAddress(module, "malloc"), nullptr);
  EXPECT_EQ(plat::GetProcAddress(module, nullptr), nullptr);
}

TEST(KernelModule, ModuleHandleNeverLoads) {
  DebugCapture capture;
  EXPECT_EQ(plat::GetModuleHandleW(L"NotLoadedAnywhere.dll"), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(plat::GetModuleHandleW(L""), nullptr);
  // Unlike a failed LoadLibraryW, a failed lookup writes no debug line.
  EXPECT_TRUE(capture.lines().empty());
}

TEST(KernelModule, MainProgramHandleAndPath) {
  // A null name stands for the main program, and a null handle in GetModuleFileNameW means the
  // same.
  const HMODULE main = plat::GetModuleHandleW(nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(plat::GetModuleHandleFromAddress(reinterpret_cast<const void*>(&FunctionOfTheTestProgram)), main);
  EXPECT_NE(main, plat::GetModuleHandleW(L"GaxPlatform.dll"));
  const std::wstring exe = ModuleFileName(nullptr);
  EXPECT_TRUE(exe.starts_with(kBinDir + L"/")) << plat::WideToUtf8(exe);
  EXPECT_EQ(ModuleFileName(main), exe);
  {
    // The pretended path comes back as given, with its backslashes, and the folder is cut at the
    // last of them.
    const HostPathOverride host(L"C:\\app\\host.exe");
    EXPECT_EQ(ModuleFileName(nullptr), L"C:\\app\\host.exe");
    EXPECT_EQ(plat::GetHostExecutableFolder(), L"C:\\app");
  }
  EXPECT_EQ(ModuleFileName(nullptr), exe);
}

TEST(KernelModule, ModuleFileNameIsCutToTheBuffer) {
  const std::wstring exe = ModuleFileName(nullptr);
  // The path must be longer than the four characters that fit, or nothing would be cut.
  ASSERT_GT(exe.size(), 4u);
  // Filled with x so that the terminator read back at index 4 must have been written by the call.
  wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
  // Five places hold four characters and the terminator, and the count leaves the terminator out.
  EXPECT_EQ(plat::GetModuleFileNameW(nullptr, buffer, 5), 4u);
  EXPECT_EQ(std::wstring(buffer), exe.substr(0, 4));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(plat::GetModuleFileNameW(nullptr, buffer, 0), 0u);
}

TEST(KernelModule, ForeignHandlesAreRefused) {
  // A value that came from no load; the calls have to recognise it as unknown before they use it.
  const auto bogus = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x12340));
  wchar_t buffer[MAX_PATH];
  EXPECT_EQ(plat::GetProcAddress(bogus, "PlatformLayerVersion"), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
  EXPECT_EQ(plat::GetModuleFileNameW(bogus, buffer, MAX_PATH), 0u);
  EXPECT_FALSE(plat::FreeLibrary(bogus));
  EXPECT_FALSE(plat::FreeLibrary(nullptr));
  EXPECT_EQ(plat::GetProcAddress(nullptr, "PlatformLayerVersion"), nullptr);
  EXPECT_EQ(plat::GetModuleHandleFromAddress(nullptr), nullptr);
}

}  // namespace
