// Log channels against the stand-in factory of "GaxFact.dll", which hands out the masks, the
// log file, its lock and the size limit. Log files go to a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/StandInComponent.h"

using namespace Orvic;

namespace {

// Constructs TraceContext channels against a factory and compares what they send to the debugger
// and to the log file, character by character. A channel takes its masks, file and size limit from
// the factory when it is constructed, so a test sets these up first and makes the channel
// afterwards. The line number and the byte counter are static, shared by the channels and carried
// from test to test; tests therefore read them at the start and check the change. Replacing the
// factory finder simulates a missing factory or puts a double in its place.
constexpr std::uint32_t kChannelId = 0x7A01;
constexpr std::uint32_t kOtherChannelId = 0x7A02;
constexpr std::uint32_t kDefaultLimit = TraceContext::kDefaultSizeLimit;

std::wstring Num(long long value) { return std::to_wstring(value); }

// The debugger line a channel of this thread writes.
std::wstring TraceLine(std::uint32_t id, const std::wstring& category, const std::wstring& text) {
  // Ids are printed in decimal: 0x7A01 appears as [M31233]. The line feed is part of the line.
  return L"[T" + Num(plat::GetCurrentThreadId()) + L"][M" + Num(id) + L"][" + category + L"]" + text + L"\n";
}

// The file line for a debugger line, at the fixture's fixed local time.
std::wstring FileLine(int number, const std::wstring& traceLine) {
  // Number, time and process id go in front of the whole debugger line, whose line feed also ends
  // the file line. Minute 5 and second 9 show that the time is padded to two digits.
  return Num(number) + L"\t13:05:09\t[P" + Num(plat::GetCurrentProcessId()) + L"]" + traceLine;
}

// The byte counter counts encoded bytes, not characters: two for each UTF-16 unit, so four for a
// character that needs a surrogate pair.
std::uint32_t Utf16Bytes(const std::wstring& text) {
  return static_cast<std::uint32_t>(plat::WideToUtf16LeBytes(text).size());
}

// A finder that finds nothing, for channels that have to manage without a factory.
IComponentFactory* NoFactory() { return nullptr; }

class TraceContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The channel only takes a factory module the process has already loaded.
    ASSERT_NE(plat::LoadLibraryW(Orvic::kFactoryModuleName), nullptr);
    m_factory = Orvic::FindLoadedFactory();
    ASSERT_NE(m_factory, nullptr);

    // The process id keeps parallel runs apart, and the counter keeps apart the tests of one run.
    static int folderCount = 0;
    m_folder = std::filesystem::temp_directory_path() /
               ("orvic-trace-" + std::to_string(plat::GetCurrentProcessId()) + "-" + std::to_string(++folderCount));
    std::filesystem::create_directories(m_folder);
    m_logPath = (m_folder / "module.log").wstring();

    SYSTEMTIME fixed;
    fixed.wHour = 13;
    fixed.wMinute = 5;
    fixed.wSecond = 9;
    plat::SetFixedLocalTime(&fixed);
  }

  void TearDown() override {
    // Takes the test's finder out again, since it is static and would otherwise serve the channels
    // of later tests.
    TraceContext::SetFactoryFinderForTest(nullptr);
    // TearDown also runs when an assertion stopped SetUp early, and then there may be no factory
    // to reset.
    if (m_factory) {
      m_factory->SetTraceMasks(kChannelId, 0, 0);
      m_factory->SetTraceMasks(kOtherChannelId, 0, 0);
      m_factory->SetLogSizeLimit(kDefaultLimit);
      // Takes the log file away from the factory before its folder is removed below.
      m_factory->SetLogFile(nullptr);
    }
    plat::SetFixedLocalTime(nullptr);
    std::error_code ignored;
    // With an error code this overload reports a failed removal instead of throwing, so a leftover
    // file does not fail the test.
    std::filesystem::remove_all(m_folder, ignored);
  }

  // Masks for the channel id and an open log file, handed to channels constructed afterwards.
  void Configure(std::uint32_t debugMask, std::uint32_t fileMask, std::uint32_t id = kChannelId) {
    m_factory->SetTraceMasks(id, debugMask, fileMask);
    // A failed assertion here leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_EQ(m_factory->SetLogFile(m_logPath.c_str()), 1);
  }

  // Gives an empty string for a file that cannot be read, so a comparison with an empty log does
  // not tell a missing file from an empty one.
  static std::wstring ReadLog(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return {};
    return plat::Utf16LeToWide(bytes.data(), bytes.size());
  }

  IComponentFactory* m_factory = nullptr;
  std::filesystem::path m_folder;
  std::wstring m_logPath;
  OrvicTest::DebugCapture m_debug;
};

// ---------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------

TEST_F(TraceContextTest, ChannelTakesMasksFileAndLimitFromTheFactory) {
  m_factory->SetLogSizeLimit(5000);
  Configure(1, 2);
  TraceContext channel(kChannelId);
  EXPECT_EQ(channel.GetComponentId(), kChannelId);
  // The two masks were given different values, so mixing them up would show.
  EXPECT_EQ(channel.GetDebugMask(), 1u);
  EXPECT_EQ(channel.GetFileMask(), 2u);
  EXPECT_NE(channel.GetFileHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(channel.GetSizeLimit(), 5000u);
  EXPECT_TRUE(m_debug.lines().empty());
}

TEST_F(TraceContextTest, WithoutTheFactoryNothingIsEverPrinted) {
  // Masks and file are all set for output, so the silence below can only come from the missing
  // factory.
  Configure(3, 3);
  // Must come before the channel is made, since that is when it looks for the factory.
  TraceContext::SetFactoryFinderForTest(&NoFactory);
  const int lineNumber = TraceContext::GetLineNumber();
  const std::uint32_t bytes = TraceContext::GetByteCounter();

  TraceContext channel(kChannelId);
  channel.Trace(L"trace %d", 1);
  channel.Error(L"error %ls", L"text");
  EXPECT_EQ(channel.GetDebugMask(), 0u);
  EXPECT_EQ(channel.GetFileMask(), 0u);
  EXPECT_EQ(channel.GetFileHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(channel.GetSizeLimit(), kDefaultLimit);
  EXPECT_TRUE(m_debug.lines().empty());
  EXPECT_EQ(ReadLog(m_logPath), L"");
  EXPECT_EQ(TraceContext::GetLineNumber(), lineNumber);
  EXPECT_EQ(TraceContext::GetByteCounter(), bytes);
}

// ---------------------------------------------------------------------------------------
// Categories and outputs
// ---------------------------------------------------------------------------------------

TEST_F(TraceContextTest, EachCategoryGoesWhereItsMaskBitsSay) {
  struct Case {
    std::uint32_t debugMask;
    std::uint32_t fileMask;
    bool error;  // Error, else Trace
    bool toDebugger;
    bool toFile;
  };
  // Bit 1 lets errors through and bit 2 trace lines, separately for each output. With masks {1, 2}
  // a trace line therefore goes to the file alone, and with {2, 0} an error goes nowhere.
  const Case cases[] = {
      {2, 0, false, true, false}, {2, 0, true, false, false}, {1, 0, true, true, false},
      {1, 2, false, false, true}, {3, 3, true, true, true},   {0, 1, true, false, true},
      {0, 0, false, false, false}, {0, 0, true, false, false},
  };
  int caseIndex = 0;
  for (const Case& c : cases) {
    // Counts from 1, so the number in a failure message is the position in the table.
    SCOPED_TRACE(++caseIndex);
    Configure(c.debugMask, c.fileMask);
    m_debug.clear();
    const int lineNumber = TraceContext::GetLineNumber();
    const std::uint32_t bytes = TraceContext::GetByteCounter();
    TraceContext channel(kChannelId);
    if (c.error)
      channel.Error(L"case %d", caseIndex);
    else
      channel.Trace(L"case %d", caseIndex);

    const std::wstring line = TraceLine(kChannelId, c.error ? L"Error" : L"Trace", L"case " + Num(caseIndex));
    EXPECT_EQ(m_debug.lines(), c.toDebugger ? std::vector<std::wstring>{line} : std::vector<std::wstring>{});
    const std::wstring expectedFile = c.toFile ? FileLine(lineNumber, line) : L"";
    EXPECT_EQ(ReadLog(m_logPath), expectedFile);
    // Only a file line uses up a number; a line that goes to the debugger alone leaves it as it
    // was.
    EXPECT_EQ(TraceContext::GetLineNumber(), lineNumber + (c.toFile ? 1 : 0));
    EXPECT_EQ(TraceContext::GetByteCounter(), bytes + Utf16Bytes(expectedFile));
    // The whole log is compared, so each case needs an empty one; the factory lets go of the file
    // before it is removed.
    m_factory->SetLogFile(nullptr);
    std::filesystem::remove(m_folder / "module.log");
  }
}

TEST_F(TraceContextTest, FileLinesAreNumberedUtf16WithoutByteOrderMark) {
  Configure(0, 3);
  const int first = TraceContext::GetLineNumber();
  const std::uint32_t bytes = TraceContext::GetByteCounter();
  TraceContext channel(kChannelId);
  channel.Trace(L"value %d and %ls", 42, L"text");
  channel.Error(L"beyond the BMP: %ls", L"\U0001F600");

  const std::wstring expected = FileLine(first, TraceLine(kChannelId, L"Trace", L"value 42 and text")) +
                                FileLine(first + 1, TraceLine(kChannelId, L"Error", L"beyond the BMP: \U0001F600"));
  std::vector<std::uint8_t> raw;
  // Read as raw bytes, because the decoded text from ReadLog would not show the byte order or the
  // width of a unit.
  ASSERT_TRUE(plat::ReadWholeFile(m_logPath, raw));
  ASSERT_GE(raw.size(), 2u);
  // The number starts with an ASCII digit, so in UTF-16LE its code is the first byte and the
  // second is zero; a byte-order mark would push both back.
  EXPECT_EQ(raw[0], static_cast<std::uint8_t>(Num(first)[0])) << "the file starts with the line number";
  EXPECT_EQ(raw[1], 0) << "UTF-16LE, no byte-order mark";
  EXPECT_EQ(ReadLog(m_logPath), expected);
  // Two bytes per UTF-16 unit: the emoji counts as a surrogate pair.
  EXPECT_EQ(raw.size(), 2 * (expected.size() + 1));
  EXPECT_EQ(TraceContext::GetByteCounter(), bytes + raw.size());
  EXPECT_EQ(TraceContext::GetLineNumber(), first + 2);
}

TEST_F(TraceContextTest, DoublePercentPrintsOnePercentInBothOutputs) {
  Configure(2, 2);
  const int number = TraceContext::GetLineNumber();
  TraceContext channel(kChannelId);
  // The finished text holds bare percent signs, so it must not be used as a format again when the
  // file line is built from it.
  channel.Trace(L"100%% of %d%%", 7);
  const std::wstring line = TraceLine(kChannelId, L"Trace", L"100% of 7%");
  EXPECT_EQ(m_debug.lines(), std::vector<std::wstring>{line});
  EXPECT_EQ(ReadLog(m_logPath), FileLine(number, line));
}

TEST_F(TraceContextTest, NullFormatGivesAnEmptyMessage) {
  Configure(2, 0);
  TraceContext channel(kChannelId);
  // The prefix and the line feed are written even though there is no text between them.
  channel.Trace(nullptr);
  EXPECT_EQ(m_debug.lines(), std::vector<std::wstring>{TraceLine(kChannelId, L"Trace", L"")});
}

// ---------------------------------------------------------------------------------------
// Long lines
// ---------------------------------------------------------------------------------------

TEST_F(TraceContextTest, ArgumentsAfterALongFormatTextAreExpandedInPlace) {
  Configure(2, 0);
  TraceContext channel(kChannelId);
  // Conversions well past the first 256 characters of the format.
  const std::wstring text(400, L'a');
  // Each conversion must still get its own argument this far into the text: 7, then seven, then
  // 255 as ff.
  channel.Trace((text + L"|%d|%ls|%x").c_str(), 7, L"seven", 255);
  EXPECT_EQ(m_debug.lines(), std::vector<std::wstring>{TraceLine(kChannelId, L"Trace", text + L"|7|seven|ff")});
}

TEST_F(TraceContextTest, LineIsCutAt1023CharactersAndThenLacksItsLineFeed) {
  Configure(2, 2);
  const int number = TraceContext::GetLineNumber();
  TraceContext channel(kChannelId);
  const std::wstring prefix = TraceLine(kChannelId, L"Trace", L"");  // ends with the line feed
  // Everything before the message text, without the line feed, so that its length gives the room
  // left for text.
  const std::wstring head = prefix.substr(0, prefix.size() - 1);
  // The text argument straddles the cut: only its first characters fit.
  const std::size_t room = 1023 - head.size();
  // Leaves exactly three places. With a head of 23 characters the room is 1000 and the filler 997,
  // so XYZ reaches 1,023 and WVU is lost, as is the line feed.
  const std::wstring filler(room - 3, L'b');
  channel.Trace((filler + L"%ls").c_str(), L"XYZWVU");

  const std::wstring expected = head + filler + L"XYZ";
  ASSERT_EQ(m_debug.lines().size(), 1u);
  EXPECT_EQ(m_debug.lines()[0], expected);
  EXPECT_EQ(expected.size(), 1023u);
  // The file line is cut at 1,023 characters as well.
  const std::wstring fileLine = FileLine(number, expected).substr(0, 1023);
  EXPECT_EQ(ReadLog(m_logPath), fileLine);
}

TEST_F(TraceContextTest, FormatLongerThanTheLineIsCutWithoutReadingStrayArguments) {
  Configure(2, 0);
  TraceContext channel(kChannelId);
  // The plain text alone is longer than a line, so the conversions lie beyond the cut and their
  // arguments must not be touched.
  const std::wstring format = std::wstring(1100, L'c') + L"%ls%ls%ls%d";
  channel.Trace(format.c_str(), L"a", L"b", L"c", 1);
  ASSERT_EQ(m_debug.lines().size(), 1u);
  const std::wstring line = m_debug.lines()[0];
  EXPECT_EQ(line.size(), 1023u);
  // No conversion is left half copied at the end of the line; the last character kept is still one
  // of the filler.
  EXPECT_EQ(line.find(L'%'), std::wstring::npos);
  EXPECT_EQ(line.back(), L'c');
}

TEST_F(TraceContextTest, FormatTraceLineHonoursASmallBuffer) {
  Configure(0, 0);
  TraceContext channel(kChannelId);
  wchar_t buffer[8];
  // FormatTraceLine takes a va_list, so a variadic lambda has to collect the arguments. The size
  // is passed separately, which lets a call claim less than the buffer has.
  auto format = [&](std::size_t size, const wchar_t* text, ...) {
    va_list args;
    va_start(args, text);
    channel.FormatTraceLine(buffer, size, L"Trace", text, args);
    va_end(args);
  };
  format(8, L"%d", 5);
  // A size of 8 holds seven characters and the terminator, so the result is the start of the
  // prefix and does not reach the text.
  EXPECT_EQ(std::wstring(buffer), TraceLine(kChannelId, L"Trace", L"5").substr(0, 7));
  // A size of 1 has room for the terminator alone.
  format(1, L"%d", 5);
  EXPECT_EQ(buffer[0], L'\0');
}

// ---------------------------------------------------------------------------------------
// Renewal
// ---------------------------------------------------------------------------------------

TEST_F(TraceContextTest, LinePassingTheLimitGoesToTheRenewedFile) {
  // The counter still holds the bytes of earlier tests, so the limit below is worked out from its
  // present value.
  const std::uint32_t start = TraceContext::GetByteCounter();
  const int number = TraceContext::GetLineNumber();
  const std::wstring first = FileLine(number, TraceLine(kChannelId, L"Trace", L"first"));
  const std::wstring second = FileLine(number + 1, TraceLine(kChannelId, L"Trace", L"second"));
  // The first line brings the counter exactly to the limit; the second would pass it.
  m_factory->SetLogSizeLimit(start + Utf16Bytes(first));
  // Comes after the limit is set and before the channels are made, as they copy the limit and the
  // file handle when constructed.
  Configure(0, 2);
  m_factory->SetTraceMasks(kOtherChannelId, 0, 2);
  TraceContext renewing(kChannelId);
  TraceContext bystander(kOtherChannelId);
  const HANDLE original = renewing.GetFileHandle();
  // Both channels start on the same file, which is what makes the later difference meaningful.
  ASSERT_EQ(bystander.GetFileHandle(), original);

  renewing.Trace(L"first");
  EXPECT_EQ(renewing.GetFileHandle(), original) << "equal to the limit is allowed";
  EXPECT_EQ(TraceContext::GetByteCounter(), start + Utf16Bytes(first));

  renewing.Trace(L"second");
  EXPECT_NE(renewing.GetFileHandle(), original);
  EXPECT_NE(renewing.GetFileHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(bystander.GetFileHandle(), original) << "only the renewing channel changes files";
  // Renewal starts the count at zero and then the second line adds its own bytes. The line number
  // is not restarted: the second line still carries number + 1.
  EXPECT_EQ(TraceContext::GetByteCounter(), Utf16Bytes(second));
  EXPECT_EQ(ReadLog(m_logPath), first);
  EXPECT_EQ(ReadLog(m_logPath + L".1"), second);
}

TEST_F(TraceContextTest, WithoutTheFactoryAtRenewalTheLineGoesToTheOldFile) {
  // A limit of one byte is passed by the first line, so it asks for a renewal at once.
  m_factory->SetLogSizeLimit(1);
  Configure(0, 2);
  TraceContext channel(kChannelId);
  const HANDLE original = channel.GetFileHandle();
  // Swapped after construction: the channel has its masks and file from the real factory but finds
  // none when it wants to renew.
  TraceContext::SetFactoryFinderForTest(&NoFactory);
  const std::uint32_t start = TraceContext::GetByteCounter();
  const int number = TraceContext::GetLineNumber();

  channel.Trace(L"over the limit");
  const std::wstring line = FileLine(number, TraceLine(kChannelId, L"Trace", L"over the limit"));
  EXPECT_EQ(channel.GetFileHandle(), original);
  EXPECT_EQ(ReadLog(m_logPath), line);
  // Without a renewal the counter is not restarted and simply grows past the limit.
  EXPECT_EQ(TraceContext::GetByteCounter(), start + Utf16Bytes(line));
}

TEST_F(TraceContextTest, InvalidRenewedFileStopsFileOutputButNotDebugOutput) {
  m_factory->SetLogSizeLimit(1);
  Configure(2, 2);
  TraceContext channel(kChannelId);
  // With no log file set, the factory has nothing to renew to.
  m_factory->SetLogFile(nullptr);

  // Passes the limit and gets no usable file back, so the file line is lost while the debugger
  // still receives the text.
  channel.Trace(L"one");
  EXPECT_EQ(channel.GetFileHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(TraceContext::GetByteCounter(), 0u) << "the renewal restarted the count";
  // Read only now, after the first line, because the check is about the second line alone.
  const int number = TraceContext::GetLineNumber();
  channel.Trace(L"two");
  EXPECT_EQ(TraceContext::GetLineNumber(), number) << "no file line is built any more";
  EXPECT_EQ(m_debug.lines(), (std::vector<std::wstring>{TraceLine(kChannelId, L"Trace", L"one"),
                                                        TraceLine(kChannelId, L"Trace", L"two")}));
  EXPECT_EQ(ReadLog(m_logPath), L"");
}

// ---------------------------------------------------------------------------------------
// Seek failures
// ---------------------------------------------------------------------------------------

TEST_F(TraceContextTest, FailedSeekDropsTheLineWithoutUsingItsNumber) {
  Configure(0, 2);
  TraceContext channel(kChannelId);
  const int number = TraceContext::GetLineNumber();
  const std::uint32_t bytes = TraceContext::GetByteCounter();

  // Affects a single seek, so the line after the lost one is written normally.
  plat::test::FailNextSeek(5);
  channel.Trace(L"lost");
  // The debug mask is 0 here, yet the notice reaches the debugger: it does not pass through the
  // masks.
  EXPECT_EQ(m_debug.lines(), std::vector<std::wstring>{L"Set log file pointer at end fail , error id = 5 !\n"});
  EXPECT_EQ(TraceContext::GetLineNumber(), number);
  EXPECT_EQ(TraceContext::GetByteCounter(), bytes);
  EXPECT_EQ(ReadLog(m_logPath), L"");

  channel.Trace(L"kept");
  // The kept line carries the number the lost line would have had, so the log shows no gap.
  EXPECT_EQ(ReadLog(m_logPath), FileLine(number, TraceLine(kChannelId, L"Trace", L"kept")));
}

TEST_F(TraceContextTest, FailedSeekWithErrorCodeZeroCountsAsSuccess) {
  Configure(0, 2);
  TraceContext channel(kChannelId);
  const int number = TraceContext::GetLineNumber();
  // A seek can return the failure value as a valid position; the error code decides, and 0 means
  // that nothing went wrong.
  plat::test::FailNextSeek(0);
  channel.Trace(L"written");
  EXPECT_TRUE(m_debug.lines().empty());
  EXPECT_EQ(ReadLog(m_logPath), FileLine(number, TraceLine(kChannelId, L"Trace", L"written")));
}

// ---------------------------------------------------------------------------------------
// Threads
// ---------------------------------------------------------------------------------------

TEST_F(TraceContextTest, ChannelsOnSeveralThreadsWriteWholeLinesWithDistinctNumbers) {
  Configure(0, 2);
  // The second channel shares the file that Configure opened, so both threads compete for one
  // file, one line number and one byte counter.
  m_factory->SetTraceMasks(kOtherChannelId, 0, 2);
  TraceContext a(kChannelId);
  TraceContext b(kOtherChannelId);
  const int first = TraceContext::GetLineNumber();
  constexpr int kLinesEach = 200;
  std::thread ta([&] {
    for (int i = 0; i < kLinesEach; ++i) a.Trace(L"a %d", i);
  });
  std::thread tb([&] {
    for (int i = 0; i < kLinesEach; ++i) b.Trace(L"b %d", i);
  });
  ta.join();
  tb.join();

  const std::wstring log = ReadLog(m_logPath);
  std::set<int> numbers;
  std::size_t begin = 0;
  int lines = 0;
  while (begin < log.size()) {
    const std::size_t end = log.find(L'\n', begin);
    // A line without its line feed would mean that a write was cut short or mixed with another.
    ASSERT_NE(end, std::wstring::npos);
    const std::wstring line = log.substr(begin, end - begin);
    EXPECT_NE(line.find(L"\t13:05:09\t[P"), std::wstring::npos) << "whole line: " << lines;
    // stoi stops at the tab after the number, so the rest of the line does not matter.
    numbers.insert(std::stoi(line));
    ++lines;
    begin = end + 1;
  }
  EXPECT_EQ(lines, 2 * kLinesEach);
  // 400 different numbers whose smallest is first and whose largest is first + 399 leave neither a
  // gap nor a repeat.
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(2 * kLinesEach));
  EXPECT_EQ(*numbers.begin(), first);
  EXPECT_EQ(*numbers.rbegin(), first + 2 * kLinesEach - 1);
}

// ---------------------------------------------------------------------------------------
// A factory double, for what the stand-in factory never does
// ---------------------------------------------------------------------------------------

class FactoryDouble final : public OrvicTest::TStandInComponentFor<IComponentFactory, kComponentFactoryId> {
 public:
  // Set by a test before it makes a channel; registration copies both masks into the channel.
  std::uint32_t debugMask = 0;
  std::uint32_t fileMask = 0;
  // When false, registration still succeeds but hands out no info record, so the channel learns
  // neither a file nor a limit.
  bool giveInfo = true;
  TraceContextInfo info;
  HANDLE renewed = INVALID_HANDLE_VALUE;
  // What the channel passed when it registered.
  std::wstring name = L"(none)";
  std::uint32_t registeredId = 0;
  void* channel = nullptr;
  std::uint32_t* fileMaskAddress = nullptr;
  int renewals = 0;

  IComponent* CreateComponent(std::uint32_t, const wchar_t*) override { return nullptr; }
  // Notes what the channel passed, then fills in its settings through the addresses it gave. The
  // info pointer refers to this object's own record, so the double has to outlive the use of it.
  int RegisterTraceContext(const wchar_t* n, std::uint32_t id, void* c, std::uint32_t* fm,
                           TraceContextInfo** i) override {
    name = n ? n : L"(null)";
    registeredId = id;
    channel = c;
    fileMaskAddress = fm;
    // The channel is passed as a bare address and its debug mask is expected in the first four
    // bytes there, so moving that field within TraceContext would break the registration.
    std::memcpy(c, &debugMask, sizeof debugMask);
    *fm = fileMask;
    if (giveInfo) *i = &info;
    return 1;
  }
  int AddModule(const wchar_t*) override { return 0; }
  void SetTraceMasks(std::uint32_t, std::uint32_t, std::uint32_t) override {}
  int SetLogFile(const wchar_t*) override { return 0; }
  void SetLogSizeLimit(std::uint32_t) override {}
  int ReleaseSingletons() override { return 0; }
  int GetLiveCount() override { return 0; }
  void Reserved17() override {}
  int ReleaseComponent(IComponent*) override { return 0; }
  void Reserved19() override {}
  // Counts the call and hands back whatever the test chose, without opening a file.
  HANDLE RenewLogFile() override {
    ++renewals;
    return renewed;
  }
};

// The finder is a plain function without an object of its own, so the double has to be reachable
// through a global.
FactoryDouble* g_double = nullptr;
IComponentFactory* FindDouble() { return g_double; }

class TraceContextDoubleTest : public TraceContextTest {
 protected:
  void SetUp() override {
    TraceContextTest::SetUp();
    // Set before the finder is installed, so that the finder has something to return from its
    // first call.
    g_double = &m_double;
    TraceContext::SetFactoryFinderForTest(&FindDouble);
  }
  void TearDown() override {
    // The handles are closed first, because the base TearDown removes the folder that may hold
    // their files.
    for (HANDLE file : m_files) plat::CloseHandle(file);
    g_double = nullptr;
    TraceContextTest::TearDown();
  }
  HANDLE Open(const wchar_t* path) {
    // OPEN_ALWAYS creates the file when it is missing. Failed opens are not kept, so TearDown
    // closes valid handles only.
    HANDLE file = plat::CreateFileW(path, plat::GENERIC_WRITE, 0, nullptr, plat::OPEN_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) m_files.push_back(file);
    return file;
  }
  FactoryDouble m_double;
  std::vector<HANDLE> m_files;
};

TEST_F(TraceContextDoubleTest, RegistrationPassesAnEmptyNameTheIdAndTheChannelsOwnWords) {
  m_double.debugMask = 3;
  m_double.fileMask = 1;
  TraceContext channel(kChannelId);
  EXPECT_EQ(m_double.name, L"");
  EXPECT_EQ(m_double.registeredId, kChannelId);
  // The address passed is that of the channel itself, which is what lets the factory write into
  // it.
  EXPECT_EQ(m_double.channel, &channel);
  EXPECT_EQ(channel.GetDebugMask(), 3u) << "written through the channel's address";
  EXPECT_EQ(channel.GetFileMask(), 1u);
}

TEST_F(TraceContextDoubleTest, WithoutAnInfoRecordOnlyTheDebuggerHearsTheChannel) {
  m_double.debugMask = 2;
  // The file bit is on, so the missing file output comes from the missing record and not from the
  // mask.
  m_double.fileMask = 2;
  m_double.giveInfo = false;
  const int number = TraceContext::GetLineNumber();
  TraceContext channel(kChannelId);
  channel.Trace(L"debug only");
  EXPECT_EQ(channel.GetFileHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(channel.GetSizeLimit(), kDefaultLimit);
  EXPECT_EQ(m_debug.lines(), std::vector<std::wstring>{TraceLine(kChannelId, L"Trace", L"debug only")});
  // Without a file no file line is built, so no number is used up.
  EXPECT_EQ(TraceContext::GetLineNumber(), number);
}

TEST_F(TraceContextDoubleTest, FailedWriteAddsNothingToTheCounter) {
  // This device opens normally but fails every write for lack of space, which gives a valid handle
  // with failing output.
  HANDLE full = Open(L"/dev/full");
  if (full == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no /dev/full on this system";
  m_double.fileMask = 2;
  m_double.info.file = full;
  const std::uint32_t bytes = TraceContext::GetByteCounter();
  TraceContext channel(kChannelId);
  channel.Trace(L"nowhere to go");
  EXPECT_EQ(TraceContext::GetByteCounter(), bytes);
  EXPECT_TRUE(m_debug.lines().empty()) << "a failed write reports nothing";
}

TEST_F(TraceContextDoubleTest, NullRenewedHandleCountsAsNoFile) {
  m_double.fileMask = 2;
  m_double.info.file = Open(m_logPath.c_str());
  // One byte, so the first line already asks for a renewal.
  m_double.info.sizeLimit = 1;
  // Null is not INVALID_HANDLE_VALUE, so a check against that value alone would take it for an
  // open file.
  m_double.renewed = nullptr;
  TraceContext channel(kChannelId);
  channel.Trace(L"dropped");
  // If the null handle were kept as a file, this line would pass the limit again and ask for a
  // second renewal.
  channel.Trace(L"dropped too");
  EXPECT_EQ(m_double.renewals, 1) << "a channel without a file renews no more";
  EXPECT_EQ(ReadLog(m_logPath), L"");
}

}  // namespace
