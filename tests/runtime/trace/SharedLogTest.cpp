// Lines written to the shared service host's logger, as a host's own logger receives them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestServices.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/trace/SharedLog.h"

namespace {

// A host's logger written before loggers were asked which levels they take: it only writes.
class WriteOnlyLogger final : public ILogger {
 public:
  void Log(const wchar_t* text, int level) override { lines.emplace_back(text, level); }
  std::vector<std::pair<std::wstring, int>> lines;
};

// A logger that takes lines up to a level.
class UpToLevelLogger final : public ILogger {
 public:
  explicit UpToLevelLogger(int upTo) : m_upTo(upTo) {}
  void Log(const wchar_t* text, int level) override { lines.emplace_back(text, level); }
  BOOL WantsLevel(int level) override { return level <= m_upTo ? 1 : 0; }
  std::vector<std::pair<std::wstring, int>> lines;

 private:
  int m_upTo;
};

// The module looks the host up afresh, so it finds the test's own, and again at the end.
class SharedLogTest : public ::testing::Test {
 protected:
  void SetUp() override { Orvic::ResetSharedServiceHostCache(); }
  void TearDown() override {
    m_services.Host().SetLogger(&m_services.Logger());
    Orvic::ResetSharedServiceHostCache();
  }
  // Writes one line of each level through the shared logger.
  static void WriteEveryLevel() {
    for (const int level : {kLogLevelFailure, kLogLevelNote, kLogLevelTiming, kLogLevelDebug}) {
      Orvic::LogToSharedLogger(L"line " + std::to_wstring(level), level);
    }
  }

  OrvicTest::ScopedSharedServices m_services;
};

TEST_F(SharedLogTest, ALoggerThatDoesNotSayWhichLevelsItTakesReceivesEveryLine) {
  WriteOnlyLogger logger;
  m_services.Host().SetLogger(&logger);
  for (const int level : {kLogLevelFailure, kLogLevelNote, kLogLevelTiming, kLogLevelDebug}) {
    EXPECT_EQ(Orvic::SharedLoggerFor(level), &logger) << "level " << level;
  }
  WriteEveryLevel();
  const std::vector<std::pair<std::wstring, int>> expected = {
      {L"line 0", 0}, {L"line 1", 1}, {L"line 2", 2}, {L"line 3", 3}};
  EXPECT_EQ(logger.lines, expected);
}

TEST_F(SharedLogTest, ALoggerThatTakesLinesUpToALevelIsHandedNoneAboveIt) {
  UpToLevelLogger logger(kLogLevelNote);
  m_services.Host().SetLogger(&logger);
  EXPECT_EQ(Orvic::SharedLoggerFor(kLogLevelNote), &logger);
  EXPECT_EQ(Orvic::SharedLoggerFor(kLogLevelTiming), nullptr);
  WriteEveryLevel();
  const std::vector<std::pair<std::wstring, int>> expected = {{L"line 0", 0}, {L"line 1", 1}};
  EXPECT_EQ(logger.lines, expected);
}

}  // namespace
