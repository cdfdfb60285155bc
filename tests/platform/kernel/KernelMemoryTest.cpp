// The memory the system can still give the process: the kernel's own estimate with the free
// swap, between nothing and all the memory and swap the machine has; held to what the memory
// limits of the process's control groups still allow (both hierarchies' forms, read from a
// folder the test makes, unreadable and malformed files setting no limit); and a test's figure
// while one is set.
#include <gtest/gtest.h>
#include <sys/sysinfo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KernelTestFolder.h"
#include "platform/Kernel.h"

namespace {

TEST(KernelMemory, TheAvailableMemoryLiesWithinTheMachinesMemoryAndSwap) {
  struct sysinfo info {};
  ASSERT_EQ(::sysinfo(&info), 0);
  const std::uint64_t whole = (static_cast<std::uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
  const std::uint64_t available = plat::GetAvailableMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, whole);
}

TEST(KernelMemory, ATestFigureStandsForTheSystemsUntilTakenAway) {
  plat::test::SetAvailableMemory(12345);
  EXPECT_EQ(plat::GetAvailableMemory(), 12345u);
  plat::test::SetAvailableMemory(0);
  EXPECT_EQ(plat::GetAvailableMemory(), 0u);
  plat::test::SetAvailableMemory(std::nullopt);
  EXPECT_GT(plat::GetAvailableMemory(), 0u);
}

// ---------------------------------------------------------------------------------------
// Control groups
// ---------------------------------------------------------------------------------------

// Every limit the cases set lies far below what any machine running the tests has available,
// so a figure above it is the machine's: no group limited it.
constexpr std::uint64_t kLargestGroupFigure = 8u << 20;

class KernelCgroupMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.IsReady());
    plat::SetMemoryCgroupPlaces(Root(), Membership());
    if (plat::GetAvailableMemory() <= 4 * kLargestGroupFigure) GTEST_SKIP() << "too little memory available";
  }
  void TearDown() override { plat::SetMemoryCgroupPlaces({}, {}); }

  std::string Root() const { return m_folder.Native() + "/fs"; }
  std::string Membership() const { return m_folder.Native() + "/cgroup"; }
  // Writes text to a file under the folder, making the folders it lies in.
  void Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = m_folder.Native() + "/" + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  OrvicTest::KernelTestFolder m_folder;
};

TEST_F(KernelCgroupMemory, TheFigureIsHeldToWhatTheProcesssGroupsAndTheGroupsAboveThemStillAllow) {
  struct Case {
    const char* what;
    std::string membership;
    // Files under the mount folder, and what each holds.
    std::vector<std::pair<std::string, std::string>> files;
    std::uint64_t figure;
  };
  const std::vector<Case> cases = {
      {"v2: the service's limit less its usage", "0::/app.slice/svc.service\n",
       {{"app.slice/svc.service/memory.max", "1000000\n"}, {"app.slice/svc.service/memory.current", "400000\n"}},
       600000},
      {"v2: the slice above it allows less", "0::/app.slice/svc.service\n",
       {{"app.slice/svc.service/memory.max", "max\n"},
        {"app.slice/svc.service/memory.current", "100000\n"},
        {"app.slice/memory.max", "800000\n"},
        {"app.slice/memory.current", "500000\n"},
        {"memory.max", "max\n"},
        {"memory.current", "700000\n"}},
       300000},
      {"v2: a container's own root", "0::/\n", {{"memory.max", "5000000\n"}, {"memory.current", "1000000\n"}}, 4000000},
      {"v2: over its limit, nothing", "0::/g\n", {{"g/memory.max", "1000\n"}, {"g/memory.current", "5000\n"}}, 0},
      {"v1: the memory hierarchy's group, among the other controllers'",
       "9:name=systemd:/\n4:cpu,memory:/docker/abc\n3:cpuset:/docker/abc\n0::/\n",
       {{"memory/docker/abc/memory.limit_in_bytes", "2000000\n"},
        {"memory/docker/abc/memory.usage_in_bytes", "500000\n"},
        {"memory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"memory/memory.usage_in_bytes", "4000000000\n"}},
       1500000},
      {"v1: the group's parent read where the group itself is missing", "4:memory:/host/path\n",
       {{"memory/memory.limit_in_bytes", "3000000\n"}, {"memory/memory.usage_in_bytes", "1000000\n"}}, 2000000},
      {"both: the smaller", "4:memory:/a\n0::/b\n",
       {{"memory/a/memory.limit_in_bytes", "3000000"},
        {"memory/a/memory.usage_in_bytes", "0"},
        {"b/memory.max", "2500000"},
        {"b/memory.current", "0"}},
       2500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Root());
    Write("cgroup", c.membership);
    for (const auto& [name, text] : c.files) Write("fs/" + name, text);
    EXPECT_EQ(plat::GetAvailableMemory(), c.figure);
  }
}

TEST_F(KernelCgroupMemory, UnreadableOrMalformedFilesSetNoLimit) {
  const std::string good = "0::/g\n";
  struct Case {
    const char* what;
    std::string membership;
    std::string limit;
    std::string usage;
  };
  const std::vector<Case> cases = {
      {"no limit", good, "max\n", "1000\n"},
      {"a limit with letters after it", good, "12abc\n", "0\n"},
      {"a negative limit", good, "-5\n", "0\n"},
      {"a limit with a blank before it", good, " 1000\n", "0\n"},
      {"an empty limit", good, "", "0\n"},
      {"a limit past 64 bits", good, "99999999999999999999999\n", "0\n"},
      {"a limit of two lines", good, "1000\n2000\n", "0\n"},
      {"a limit file too long", good, std::string(100, '1'), "0\n"},
      {"a usage that does not read", good, "1000\n", "lots\n"},
      {"a usage past 64 bits", good, "1000\n", "99999999999999999999999\n"},
      {"a path that climbs out", "0::/../g\n", "1000\n", "0\n"},
      {"a relative path", "0::g\n", "1000\n", "0\n"},
      {"an empty name in the path", "0::/g//\n", "1000\n", "0\n"},
      {"a line without its fields", "0:/g\n", "1000\n", "0\n"},
      {"garbage", "\x01\xff:::\n\n::::\n", "1000\n", "0\n"},
      {"a v1 line for another controller", "4:cpu:/g\n", "1000\n", "0\n"},
      {"no membership at all", "", "1000\n", "0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Root());
    Write("cgroup", c.membership);
    Write("fs/g/memory.max", c.limit);
    Write("fs/g/memory.current", c.usage);
    EXPECT_GT(plat::GetAvailableMemory(), kLargestGroupFigure);
  }
  // Folders and files missing: the membership file, the mount folder, a group's usage.
  std::filesystem::remove_all(m_folder.Native() + "/cgroup");
  EXPECT_GT(plat::GetAvailableMemory(), kLargestGroupFigure);
  Write("cgroup", good);
  std::filesystem::remove_all(Root());
  EXPECT_GT(plat::GetAvailableMemory(), kLargestGroupFigure);
  Write("fs/g/memory.max", "1000\n");
  EXPECT_GT(plat::GetAvailableMemory(), kLargestGroupFigure);
  // The membership names a folder, and a limit is a folder: neither reads.
  std::filesystem::remove_all(m_folder.Native() + "/cgroup");
  std::filesystem::create_directories(m_folder.Native() + "/cgroup");
  EXPECT_GT(plat::GetAvailableMemory(), kLargestGroupFigure);
}

TEST_F(KernelCgroupMemory, ATestFigureStandsForTheGroupsTooAndTheSystemsPlacesComeBack) {
  Write("cgroup", "0::/\n");
  Write("fs/memory.max", "1000\n");
  Write("fs/memory.current", "0\n");
  EXPECT_EQ(plat::GetAvailableMemory(), 1000u);
  plat::test::SetAvailableMemory(std::uint64_t{1} << 40);
  EXPECT_EQ(plat::GetAvailableMemory(), std::uint64_t{1} << 40);
  plat::test::SetAvailableMemory(std::nullopt);
  plat::SetMemoryCgroupPlaces({}, {});
  EXPECT_GT(plat::GetAvailableMemory(), 1000u) << "the system's groups, not the test's";
}

}  // namespace
