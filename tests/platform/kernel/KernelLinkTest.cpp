// Opening links: headless, the target is only recorded; with an opener program the target
// reaches it as one argument, byte for byte, and nothing of it is ever read by a shell.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Kernel.h"
#include "platform/User.h"

namespace {

// Checks what plat::OpenLink does with a target, with and without an opener program set. A script
// in the test's temporary folder plays the opener and leaves its arguments in args.txt, which
// ArgumentsSeen reads back after WaitForLinkOpeners. The program setting and the list of recorded
// links lie outside the fixture, so TearDown resets both for the next test.
class KernelLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-link-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the path is taken from pattern only
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    plat::headless::ClearOpenedLinks();
  }
  void TearDown() override {
    plat::test::SetLinkOpenerProgram(L"");
    // A running opener may still write args.txt, so it has to end before the folder is removed.
    plat::test::WaitForLinkOpeners();
    plat::headless::ClearOpenedLinks();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  // A stand-in opener that writes each of its arguments, ended by a line feed, to args.txt.
  std::wstring WriteOpener() {
    const std::filesystem::path path = m_dir / "opener";
    // Quoting "$@" keeps an argument with blanks whole, and printf with %s copies backslashes
    // unchanged. The redirection spans the loop, so each run replaces the old file.
    const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                               (m_dir / "args.txt").string() + "'\n";
    EXPECT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), script.data(), script.size()));
    ::chmod(path.c_str(), 0755);
    return plat::Utf8ToWide(path.string());
  }
  // The lines args.txt holds (one per argument the opener was given).
  std::vector<std::string> ArgumentsSeen() {
    std::vector<std::uint8_t> bytes;
    // No file means that the opener never ran, and gives an empty list; an empty argument would
    // give one empty line.
    if (!plat::ReadWholeFile(plat::Utf8ToWide((m_dir / "args.txt").string()), bytes)) return {};
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t byte : bytes) {
      if (byte == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(static_cast<char>(byte));
      }
    }
    return lines;
  }

  std::filesystem::path m_dir;
};

TEST_F(KernelLinkTest, HeadlessRecordsEachTargetInOrderAndAResetForgetsThem) {
  plat::OpenLink(L"https://example.org/");
  plat::OpenLink(L"/opt/app/help/index.htm");
  EXPECT_EQ(plat::headless::GetOpenedLinks(),
            (std::vector<std::wstring>{L"https://example.org/", L"/opt/app/help/index.htm"}));
  plat::headless::ResetWindowSystem();
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
}

TEST_F(KernelLinkTest, TargetsAnOpenerCannotTakeAreNotOpened) {
  // A leading dash would be taken as an option, and a null would cut the argument short. The
  // length 12 keeps the null and the b after it in the string.
  const std::wstring refused[] = {L"", L"-x", L"--help", std::wstring(L"https://a/\0b", 12)};
  for (const std::wstring& target : refused) plat::OpenLink(target);
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
}

TEST_F(KernelLinkTest, TheTargetReachesTheOpenerAsOneUnchangedArgument) {
  plat::test::SetLinkOpenerProgram(WriteOpener());
  const std::string marker = (m_dir / "ran").string();
  const std::string targets[] = {
      "https://example.org/a b?c=\"d\";e",
      "x\"; touch '" + marker + "'; \"",
      "$(touch " + marker + ") `touch " + marker + "` & | > <",
      "/opt/app/help files/數據.htm",
  };
  for (const std::string& target : targets) {
    // Without this, the output of the previous target could be mistaken for this one's.
    std::filesystem::remove(m_dir / "args.txt");
    plat::OpenLink(plat::Utf8ToWide(target));
    plat::test::WaitForLinkOpeners();
    EXPECT_EQ(ArgumentsSeen(), (std::vector<std::string>{target})) << target;
  }
  EXPECT_FALSE(std::filesystem::exists(marker)) << "no text of a target ran as a command";
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty()) << "an opener program starts instead of recording";
}

TEST_F(KernelLinkTest, AnOpenerThatCannotStartReportsNothing) {
  // One program is a full path, the other a bare name to be searched for.
  for (const wchar_t* program : {L"/no/such/folder/opener", L"orvic-no-such-opener-on-path"}) {
    plat::test::SetLinkOpenerProgram(program);
    // The last error keeps its value between calls, so it is set to a known one first.
    plat::SetLastError(plat::ERROR_SUCCESS);
    plat::OpenLink(L"https://example.org/");
    plat::test::WaitForLinkOpeners();
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_SUCCESS);
  }
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
}

}  // namespace
