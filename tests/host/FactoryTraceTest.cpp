// Log channels registering with the factory: masks, the record they copy, and the log file
// with its renewals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"

namespace {

using Orvic::Host::CComponentFactory;
using Orvic::Host::CSingletonRegistry;
using OrvicTest::ReadFileText;
using OrvicTest::TempFolder;

// Checks what a log channel gets when it registers with CComponentFactory. RegisterTraceContext
// writes the two masks for the channel's id and hands out a record with a lock, the current log
// file and the size limit. Masks are set beforehand with SetTraceMasks, where id 0 is the default
// for ids without a setting of their own. RenewLogFile moves on to a numbered file for channels
// that register later, while handles given out earlier stay usable.
constexpr std::uint32_t kUntouched = 0xA5A5A5A5;
constexpr std::uint32_t kDefaultSizeLimit = 0x2800000;

// The leading words of a log channel as the factory sees them.
struct Channel {
  // Both words start with a fill value, so that a mask the factory set to 0 can be told from one
  // it did not write.
  std::uint32_t debugMask = kUntouched;
  std::uint32_t fileMask = kUntouched;
};

class FactoryTraceTest : public ::testing::Test {
 protected:
  TraceContextInfo* Register(std::uint32_t id, Channel& channel) {
    TraceContextInfo* info = nullptr;
    // The debug mask goes through the channel's own address, so debugMask has to stay the first
    // member; the file mask has a pointer of its own. ASSERT cannot be used here because the
    // function returns a value.
    EXPECT_EQ(m_factory.RegisterTraceContext(L"", id, &channel, &channel.fileMask, &info), 1);
    return info;
  }
  // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
  // not the test that called it.
  static void Append(HANDLE file, const std::string& text) {
    DWORD written = 0;
    ASSERT_TRUE(plat::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    ASSERT_EQ(written, text.size());
  }

  TempFolder m_temp;
  CSingletonRegistry m_registry;
  CComponentFactory m_factory{m_registry};
};

TEST_F(FactoryTraceTest, MasksComeFromTheIdOrTheDefault) {
  struct Setting {
    std::uint32_t id, debugMask, fileMask;
  };
  struct Case {
    const char* what;
    std::vector<Setting> settings;
    std::uint32_t id;
    std::uint32_t debugMask, fileMask;
  };
  const std::vector<Case> cases = {
      {"nothing set: silent", {}, 5, 0, 0},
      {"default applies to every id", {{0, 3, 1}}, 5, 3, 1},
      {"an id's own setting wins", {{0, 3, 1}, {5, 2, 0}}, 5, 2, 0},
      {"other ids keep the default", {{0, 3, 1}, {5, 2, 0}}, 6, 3, 1},
      {"an id's setting without default", {{5, 1, 2}}, 7, 0, 0},
      {"a later setting replaces", {{5, 1, 2}, {5, 0, 3}}, 5, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new registry and factory for each case, so that masks set by one case cannot reach the
    // next.
    CSingletonRegistry registry;
    CComponentFactory factory{registry};
    for (const Setting& s : c.settings) factory.SetTraceMasks(s.id, s.debugMask, s.fileMask);
    Channel channel;
    TraceContextInfo* info = nullptr;
    EXPECT_EQ(factory.RegisterTraceContext(L"", c.id, &channel, &channel.fileMask, &info), 1);
    // A setting replaces the default as a whole: with 3 and 1 for id 0, and 2 and 0 for id 5,
    // channel 5 gets 2 and 0, and its file mask of 0 is not filled in from the default.
    EXPECT_EQ(channel.debugMask, c.debugMask);
    EXPECT_EQ(channel.fileMask, c.fileMask);
  }
}

TEST_F(FactoryTraceTest, TheRecordHandsOutALockTheFileAndTheLimit) {
  Channel channel;
  TraceContextInfo* info = Register(1, channel);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->lock, nullptr);
  auto* lock = static_cast<plat::CRITICAL_SECTION*>(info->lock);
  plat::EnterCriticalSection(lock);
  plat::EnterCriticalSection(lock);  // recursive for its holder
  plat::LeaveCriticalSection(lock);
  plat::LeaveCriticalSection(lock);
  EXPECT_EQ(info->file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(info->sizeLimit, kDefaultSizeLimit);

  // Set after the first registration, so the limit is seen to change for a channel that registers
  // from now on.
  m_factory.SetLogSizeLimit(1000);
  Channel later;
  EXPECT_EQ(Register(2, later)->sizeLimit, 1000u);
  EXPECT_EQ(m_factory.GetTraceRegistrationCount(), 2);
}

TEST_F(FactoryTraceTest, OptionalOutputsMayBeNullButTheChannelMayNot) {
  m_factory.SetTraceMasks(0, 1, 2);
  Channel channel;
  EXPECT_EQ(m_factory.RegisterTraceContext(L"", 9, &channel, nullptr, nullptr), 1);
  EXPECT_EQ(channel.debugMask, 1u);
  EXPECT_EQ(channel.fileMask, kUntouched);

  std::uint32_t fileMask = kUntouched;
  TraceContextInfo* info = nullptr;
  // Without a channel the call is refused before any output is written, so the mask and the record
  // pointer keep their start values.
  EXPECT_EQ(m_factory.RegisterTraceContext(L"", 9, nullptr, &fileMask, &info), 0);
  EXPECT_EQ(fileMask, kUntouched);
  EXPECT_EQ(info, nullptr);
}

TEST_F(FactoryTraceTest, LogFileIsAppendedToAndRenewedIntoNumberedFiles) {
  // The file starts with content so that the final check can show it was opened for appending, not
  // emptied.
  std::wstring path = m_temp.Write("trace.log", "old;");
  ASSERT_EQ(m_factory.SetLogFile(path.c_str()), 1);
  EXPECT_EQ(m_factory.GetLogFilePath(), path);
  Channel channel;
  HANDLE first = Register(1, channel)->file;
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  Append(first, "a;");

  HANDLE second = m_factory.RenewLogFile();
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_factory.GetLogFilePath(), path + L".1");
  Append(second, "b;");
  // A channel that registered before the renewal keeps appending to its own file.
  Append(first, "c;");
  Channel later;
  EXPECT_EQ(Register(2, later)->file, second);

  // The number is added to the path first set, not to the current one: the second renewal gives
  // trace.log.2, not trace.log.1.1.
  HANDLE third = m_factory.RenewLogFile();
  ASSERT_NE(third, INVALID_HANDLE_VALUE);
  Append(third, "d;");

  EXPECT_EQ(ReadFileText(path), "old;a;c;");
  EXPECT_EQ(ReadFileText(path + L".1"), "b;");
  EXPECT_EQ(ReadFileText(path + L".2"), "d;");
}

TEST_F(FactoryTraceTest, WithoutALogFileNothingIsHandedOut) {
  EXPECT_EQ(m_factory.RenewLogFile(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_factory.SetLogFile(m_temp.File("trace.log").c_str()), 1);
  // Null is accepted and answers 1: it switches the log file off, and the renewal below must not
  // bring the earlier path back.
  EXPECT_EQ(m_factory.SetLogFile(nullptr), 1);
  Channel channel;
  EXPECT_EQ(Register(1, channel)->file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(m_factory.RenewLogFile(), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(m_factory.GetLogFilePath().empty());
}

TEST_F(FactoryTraceTest, ALogFileThatCannotBeOpenedIsRefused) {
  // The folder is not created first, so opening the file fails. SetLogFile then answers 0, and
  // channels registering afterwards get no handle.
  std::wstring unreachable = plat::Utf8ToWide((m_temp.Path() / "no-such-folder" / "trace.log").string());
  EXPECT_EQ(m_factory.SetLogFile(unreachable.c_str()), 0);
  Channel channel;
  EXPECT_EQ(Register(1, channel)->file, INVALID_HANDLE_VALUE);
}

}  // namespace
