// Every input the fuzzers keep (regressions that once found a fault, and the seed corpus) runs
// through the same entry its fuzz program uses, so that the normal and sanitizer builds see
// each one on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/TestServices.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

const fs::path& FuzzRoot() {
  static const fs::path root = fs::path(ORVIC_SOURCE_DIR) / "fuzz";
  return root;
}

// The files of a target's regression and corpus folders, regressions first, each in name order.
std::vector<fs::path> KeptInputs(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* folder : {"regressions", "corpus"}) {
    const fs::path dir = FuzzRoot() / folder / target;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<OrvicTest::FuzzTarget> {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    OrvicTest::PrepareFuzzProcess();
    m_previous = OrvicTest::SetFuzzFailureHandler([this](const std::string& message) { m_faults.push_back(message); });
  }
  void TearDown() override { OrvicTest::SetFuzzFailureHandler(m_previous); }

  std::vector<std::string> m_faults;
  OrvicTest::FuzzFailureHandler m_previous;
};

TEST_P(FuzzReplayTest, EveryKeptInputRunsWithoutAFault) {
  const std::vector<fs::path> inputs = KeptInputs(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no seeds under " << (FuzzRoot() / "corpus" / GetParam().name);
  for (const fs::path& input : inputs) {
    const std::vector<std::uint8_t> bytes = ReadBytes(input);
    m_faults.clear();
    GetParam().entry(bytes.data(), bytes.size());
    for (const std::string& fault : m_faults) ADD_FAILURE() << input << ": " << fault;
  }
}

TEST_P(FuzzReplayTest, RunsAnEmptyInput) {
  const std::uint8_t nothing = 0;
  GetParam().entry(&nothing, 0);
  EXPECT_TRUE(m_faults.empty()) << m_faults.front();
}

// libFuzzer refuses to start on a dictionary line it cannot read, which would turn the CI
// fuzz step into a failure that says nothing about the reader.
TEST_P(FuzzReplayTest, HasAProgramAndAReadableDictionary) {
  const std::string name = GetParam().name;
  EXPECT_TRUE(fs::is_regular_file(FuzzRoot() / (name + ".cpp")));
  std::ifstream dict(FuzzRoot() / "dict" / (name + ".dict"));
  ASSERT_TRUE(dict.good()) << "no dictionary for " << name;
  const std::regex entry(R"re(^([A-Za-z0-9_]+=)?"(\\\\|\\"|\\x[0-9A-Fa-f]{2}|[^"\\])*"$)re");
  int entries = 0;
  for (std::string line; std::getline(dict, line);) {
    if (line.empty() || line.front() == '#') continue;
    EXPECT_TRUE(std::regex_match(line, entry)) << name << ".dict: " << line;
    ++entries;
  }
  EXPECT_GT(entries, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(OrvicTest::GetFuzzTargets()),
                         [](const ::testing::TestParamInfo<OrvicTest::FuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
