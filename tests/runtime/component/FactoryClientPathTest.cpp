// The factory client's path helpers and the "Orvic.ini" resolution, against ini files written
// into a temporary folder and a faked host executable.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DebugCapture.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"

using namespace Orvic;

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards; the host executable pretends to live in
// <folder>/host. The factory client's cached host folder is forgotten on both ends.
class TempFolder {
 public:
  TempFolder() {
    // The process id in the folder name keeps test programs running at the same time apart, and
    // this counter keeps apart the folders made within one process.
    static std::atomic<int> counter{0};
    m_path = fs::temp_directory_path() /
             ("orvic-factory-client-" + std::to_string(plat::GetCurrentProcessId()) + "-" + std::to_string(counter++));
    fs::create_directories(m_path / "host");
    // No file called "app" is created. The folder part of this path is what GetHostFolder is
    // expected to return, so only the text matters.
    plat::test::SetHostExecutablePath((m_path / "host" / "app").wstring());
    // Without the reset, a host folder cached before this object existed would still be answered
    // and the faked path would have no effect.
    Orvic::test::ResetFactoryClient();
  }
  ~TempFolder() {
    plat::test::SetHostExecutablePath(L"");
    Orvic::test::ResetFactoryClient();
    // The overload taking an error code does not throw on a file system error. An exception
    // leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  // A copy would delete the folder in its destructor while the original still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::wstring Path(const std::wstring& relative = L"") const { return (m_path / relative).wstring(); }
  std::wstring Host() const { return Path(L"host"); }
  // Creates missing parent folders and overwrites an existing file. The stream is a temporary, so
  // it is flushed and closed at the end of the statement, before the code under test reads the
  // file. Binary mode keeps the line ends exactly as given.
  void Write(const std::wstring& relative, const std::string& text) const {
    fs::create_directories((m_path / relative).parent_path());
    std::ofstream(m_path / relative, std::ios::binary) << text;
  }

 private:
  fs::path m_path;
};

std::string Utf8(const std::wstring& text) { return plat::WideToUtf8(text); }

std::wstring ResolveIni(const wchar_t* name) {
  wchar_t out[Orvic::kPathChars] = {};
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // be used in a function that returns one.
  EXPECT_EQ(Orvic::ResolveIniFile(name, out, Orvic::kPathChars), 1);
  return out;
}

std::wstring FactoryPath(const std::wstring& iniPath, int* result = nullptr) {
  // The buffer starts with text so that a failing call can be seen to empty it: the tests for
  // unusable keys expect an empty string, not "untouched".
  wchar_t out[Orvic::kPathChars] = L"untouched";
  int answer = Orvic::ResolveFactoryPath(iniPath.c_str(), out, Orvic::kPathChars);
  if (result != nullptr) *result = answer;
  return out;
}

TEST(FactoryClientHelpers, BlankAndRelativeAndLastSlash) {
  struct Case {
    const wchar_t* text;
    int blank;
    int relative;
    int lastSlash;
  };
  // The last column is the zero-based index of the last separator of either kind, or -1. In
  // "C:\app\Orvic.ini" the backslashes are at 2 and 6, so the answer is 6. A null text counts as
  // blank but not as relative, while an empty one is both.
  const Case cases[] = {
      {nullptr, 1, 0, -1},
      {L"", 1, 1, -1},
      {L" \t ", 1, 1, -1},
      {L"GaxFact.dll", 0, 1, -1},
      {L"sub\\other.ini", 0, 1, 3},
      {L"sub/other.ini", 0, 1, 3},
      {L"C:\\app\\Orvic.ini", 0, 0, 6},
      {L"\\\\server\\share", 0, 0, 8},
      {L"/opt/app/Orvic.ini", 0, 0, 8},  // this platform's absolute form
      {L"/opt\\app/sub/x.ini", 0, 0, 12},  // mixed separators: the later one counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? Utf8(c.text) : "null");
    EXPECT_EQ(Orvic::IsBlankString(c.text), c.blank);
    EXPECT_EQ(Orvic::IsRelativePath(c.text), c.relative);
    EXPECT_EQ(Orvic::FindLastSlash(c.text), c.lastSlash);
  }
}

TEST(FactoryClientHelpers, CopiesJoinOnlyWhatFits) {
  // Eight elements hold seven characters and the terminator, so "1234567" is the longest text that
  // fits.
  wchar_t out[8] = L"old";
  EXPECT_EQ(Orvic::SafeCopy(out, 8, L"1234567"), 1);
  EXPECT_EQ(std::wstring(out), L"1234567");
  EXPECT_EQ(Orvic::SafeCopy(out, 8, L"12345678"), 0);
  EXPECT_EQ(std::wstring(out), L"1234567") << "a text that does not fit leaves the output";
  EXPECT_EQ(Orvic::SafeCopy(out, 0, L"1"), 0);
  EXPECT_EQ(Orvic::SafeCopy(nullptr, 8, L"1"), 0);

  EXPECT_EQ(Orvic::SafeCopyN(out, 8, L"abcdef", 3), 1);
  EXPECT_EQ(std::wstring(out), L"abc");
  // A count larger than the source stops at the end of the source: asking for 5 characters of "ab"
  // copies two.
  EXPECT_EQ(Orvic::SafeCopyN(out, 8, L"ab", 5), 1);
  EXPECT_EQ(std::wstring(out), L"ab");
  // Eight characters and a terminator need nine elements, so the copy is refused. A count of zero,
  // next, is refused too.
  EXPECT_EQ(Orvic::SafeCopyN(out, 8, L"abcdefghij", 8), 0);
  EXPECT_EQ(Orvic::SafeCopyN(out, 8, L"abc", 0), 0);

  // The result "abcdefg" also proves that the two refused copies before it left "ab" in the
  // buffer.
  EXPECT_EQ(Orvic::SafeAppend(out, 8, L"cdefg"), 1);
  EXPECT_EQ(std::wstring(out), L"abcdefg");
  EXPECT_EQ(Orvic::SafeAppend(out, 8, L"h"), 0);
  EXPECT_EQ(std::wstring(out), L"abcdefg");

  wchar_t trimmed[16] = {};
  EXPECT_EQ(Orvic::TrimBlanks(L" \t a b \t", trimmed, 16), 1);
  EXPECT_EQ(std::wstring(trimmed), L"a b");
  // Without its blanks the text has 16 letters and needs 17 elements, one more than the buffer
  // has.
  EXPECT_EQ(Orvic::TrimBlanks(L"  abcdefghijklmnop  ", trimmed, 16), 0);

  wchar_t joined[32] = {};
  // A blank folder adds no separator, so the name comes out alone.
  EXPECT_EQ(Orvic::JoinDir(L" ", L"name", joined, 32), 1);
  EXPECT_EQ(std::wstring(joined), L"name");
  EXPECT_EQ(Orvic::JoinDir(L"dir", L"name", joined, 32), 1);
  EXPECT_EQ(std::wstring(joined), L"dir\\name");
  // "dir\name" is eight characters long, which leaves no room for the terminator in eight
  // elements.
  EXPECT_EQ(Orvic::JoinDir(L"dir", L"name", joined, 8), 0);

  EXPECT_EQ(Orvic::PathBesideFile(L"C:\\app\\Orvic.ini", L"x.ini", joined, 32), 1);
  EXPECT_EQ(std::wstring(joined), L"C:\\app\\x.ini");
  // With no separator in the first argument, the whole text is taken as the folder instead of
  // being replaced as a file name.
  EXPECT_EQ(Orvic::PathBesideFile(L"folder", L"x.ini", joined, 32), 1);
  EXPECT_EQ(std::wstring(joined), L"folder\\x.ini");
  EXPECT_EQ(Orvic::PathBesideFile(L"C:\\app\\Orvic.ini", L"x.ini", joined, 10), 0);
}

TEST(FactoryClientHelpers, HostFolderIsTheHostExecutablesFolderNotThisModules) {
  TempFolder temp;
  EXPECT_EQ(std::wstring(Orvic::GetHostFolder()), temp.Host());
  EXPECT_EQ(ResolveIni(nullptr), temp.Host() + L"\\Orvic.ini");
  EXPECT_EQ(ResolveIni(L""), temp.Host() + L"\\Orvic.ini");
}

TEST(FactoryClientIni, ResolvesNamesAndRedirects) {
  TempFolder temp;
  const std::wstring root = temp.Path();
  // Relative redirect: taken beside the naming file, its own redirect ignored.
  temp.Write(L"host/Orvic.ini", "[Redirect]\nPath=sub\\other.ini\n");
  // This redirect is bait: if it were followed, the first case below would end in "never.ini".
  temp.Write(L"host/sub/other.ini", "[Redirect]\nPath=never.ini\n");
  // Absolute redirect: followed again from the named file.
  temp.Write(L"a/first.ini", "[Redirect]\nPath=" + Utf8(temp.Path(L"b/second.ini")) + "\n");
  // Starting from a/first.ini, the absolute redirect leads here, and the relative one here ends
  // the search at b/third.ini. That file is not created, which shows that a redirect target need
  // not exist.
  temp.Write(L"b/second.ini", "[Redirect]\nPath=third.ini\n");
  // Blank redirect: the file itself.
  temp.Write(L"host/blank.ini", "[Redirect]\nPath=   \n");

  struct Case {
    const wchar_t* name;
    std::wstring resolved;
  };
  // Kept in named variables because the table stores bare pointers from c_str(), which must stay
  // valid until the loop is done.
  const std::wstring firstIni = temp.Path(L"a/first.ini");
  const std::wstring missingIni = temp.Path(L"missing.ini");
  const Case cases[] = {
      {nullptr, temp.Host() + L"\\sub\\other.ini"},
      {L"conf\\my.ini", temp.Host() + L"\\conf\\my.ini"},
      {L"blank.ini", temp.Host() + L"\\blank.ini"},
      {firstIni.c_str(), temp.Path(L"b/third.ini")},
      {missingIni.c_str(), missingIni},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? Utf8(c.name) : "null");
    EXPECT_EQ(ResolveIni(c.name), c.resolved);
  }
}

// From a.ini the chain goes to b.ini and back to a.ini, which was already visited, so a.ini is the
// answer and one debug line names it. A file redirecting to itself ends the same way after one
// step.
TEST(FactoryClientIni, AbsoluteRedirectLoopStopsAtTheFileSeenAgain) {
  TempFolder temp;
  OrvicTest::DebugCapture capture;
  const std::wstring a = temp.Path(L"loop/a.ini");
  const std::wstring b = temp.Path(L"loop/b.ini");
  temp.Write(L"loop/a.ini", "[Redirect]\nPath=" + Utf8(b) + "\n");
  temp.Write(L"loop/b.ini", "[Redirect]\nPath=" + Utf8(a) + "\n");
  temp.Write(L"loop/self.ini", "[Redirect]\nPath=" + Utf8(temp.Path(L"loop/self.ini")) + "\n");

  EXPECT_EQ(ResolveIni(a.c_str()), a);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find(a), std::wstring::npos);
  capture.clear();
  EXPECT_EQ(ResolveIni(temp.Path(L"loop/self.ini").c_str()), temp.Path(L"loop/self.ini"));
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(FactoryClientIni, JoinedIniPathsAreCutTo259Characters) {
  TempFolder temp;
  // A host folder of 254 characters: the executable's path still fits a path buffer, the
  // folder joined with "\Orvic.ini" does not.
  const std::wstring prefix = temp.Path() + L"/";
  // Guards the subtraction below: it is unsigned, so a prefix longer than 254 would wrap round to
  // a huge fill length.
  ASSERT_LT(prefix.size(), 200u);
  const std::wstring longHost = prefix + std::wstring(254 - prefix.size(), L'h');
  plat::test::SetHostExecutablePath(longHost + L"/app");
  Orvic::test::ResetFactoryClient();
  std::wstring resolved = ResolveIni(nullptr);
  EXPECT_EQ(resolved.size(), 259u);
  // 254 characters plus the 10 of "\Orvic.ini" make 264. The cut at 259 keeps just "\Orvi" of the
  // name, and ResolveIni still sees the success answer 1.
  EXPECT_EQ(resolved, (longHost + L"\\Orvic.ini").substr(0, 259));
}

TEST(FactoryClientIni, FactoryPathFromTheDllKeys) {
  TempFolder temp;
  const std::string libs = Utf8(temp.Path(L"libs"));
  // Ends in a slash because a DLL name placed beside the ini file keeps the separator of the ini
  // path, while a join with DllPath adds a backslash.
  const std::wstring iniFolder = temp.Path(L"cfg") + L"/";
  struct Case {
    const char* name;
    std::string ini;
    std::wstring path;
  };
  // A relative DLL goes behind DllPath, and a relative DllPath is itself taken from the ini file's
  // folder. An absolute DLL ignores DllPath. In the last case the folder has 251 characters and
  // the backslash makes 252; the 11 of "GaxFact.dll" no longer fit, so the name is left out whole
  // rather than cut.
  const Case cases[] = {
      {"DllPath joined", "[361]\nDLL=GaxFact.dll\n[DefaultValue]\nDllPath=" + libs + "\n",
       temp.Path(L"libs") + L"\\GaxFact.dll"},
      {"NotUseDefaultDllPath 1", "[361]\nDLL=GaxFact.dll\nNotUseDefaultDllPath=1\n[DefaultValue]\nDllPath=" + libs + "\n",
       iniFolder + L"GaxFact.dll"},
      {"NotUseDefaultDllPath 0", "[361]\nDLL=GaxFact.dll\nNotUseDefaultDllPath=0\n[DefaultValue]\nDllPath=" + libs + "\n",
       temp.Path(L"libs") + L"\\GaxFact.dll"},
      {"no DllPath", "[361]\nDLL=GaxFact.dll\n", iniFolder + L"GaxFact.dll"},
      {"relative DllPath", "[361]\nDLL=GaxFact.dll\n[DefaultValue]\nDllPath=libs\n", iniFolder + L"libs\\GaxFact.dll"},
      {"absolute DLL", "[361]\nDLL=/opt/x/GaxFact.dll\n[DefaultValue]\nDllPath=" + libs + "\n", L"/opt/x/GaxFact.dll"},
      {"outer blanks go, inner stays", "[361]\nDLL=\"  /opt/Program Files/x/GaxFact.dll \t\"\n",
       L"/opt/Program Files/x/GaxFact.dll"},
      {"drive letter DLL", "[361]\nDLL=C:\\Program Files\\x\\GaxFact.dll\n", L"C:\\Program Files\\x\\GaxFact.dll"},
      {"DllPath too long for the DLL piece", "[361]\nDLL=GaxFact.dll\n[DefaultValue]\nDllPath=/" + std::string(250, 'd') + "\n",
       L"/" + std::wstring(250, L'd') + L"\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp.Write(L"cfg/Orvic.ini", c.ini);
    int answer = 0;
    EXPECT_EQ(FactoryPath(temp.Path(L"cfg/Orvic.ini"), &answer), c.path);
    EXPECT_EQ(answer, 1);
  }
}

TEST(FactoryClientIni, NoUsableDllKeyGivesNoPath) {
  TempFolder temp;
  // The four ways to have no usable name: key absent, value empty, value only blanks inside
  // quotes, and key in another section.
  const char* inis[] = {"[361]\nNotUseDefaultDllPath=1\n", "[361]\nDLL=\n", "[361]\nDLL=\"  \"\n", "[Other]\nDLL=x.dll\n"};
  for (const char* ini : inis) {
    SCOPED_TRACE(ini);
    temp.Write(L"cfg/Orvic.ini", ini);
    // Starts at 1 so that the 0 checked below must come from the call.
    int answer = 1;
    EXPECT_EQ(FactoryPath(temp.Path(L"cfg/Orvic.ini"), &answer), L"");
    EXPECT_EQ(answer, 0);
  }
  int answer = 1;
  EXPECT_EQ(FactoryPath(temp.Path(L"missing/Orvic.ini"), &answer), L"");
  EXPECT_EQ(answer, 0);
}

TEST(FactoryClientIni, LocatorKeepsItsOwnHostFolder) {
  TempFolder temp;
  ComponentModuleLocator locator;
  // This first call makes the locator store its folder, so it has to come before the host path
  // changes.
  EXPECT_EQ(std::wstring(locator.GetHostFolder()), temp.Host());
  plat::test::SetHostExecutablePath(temp.Path(L"elsewhere/app"));
  Orvic::test::ResetFactoryClient();
  EXPECT_EQ(std::wstring(Orvic::GetHostFolder()), temp.Path(L"elsewhere"));
  EXPECT_EQ(std::wstring(locator.GetHostFolder()), temp.Host()) << "cached in the object";
  wchar_t out[Orvic::kPathChars] = {};
  // No ini file exists here, hence no redirect, and the default name is joined to the folder the
  // locator kept, not to "elsewhere".
  EXPECT_EQ(locator.ResolveIniFile(nullptr, out, Orvic::kPathChars), 1);
  EXPECT_EQ(std::wstring(out), temp.Host() + L"\\Orvic.ini");
}

}  // namespace
