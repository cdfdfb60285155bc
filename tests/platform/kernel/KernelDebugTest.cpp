// Debug output lines, sinks and debug breaks.
#include <gtest/gtest.h>

#include <string>

#include "platform/Kernel.h"
#include "support/DebugCapture.h"

namespace {

using OrvicTest::DebugCapture;

// Checks how debug text travels from OutputDebugStringW to the current sink, and what DebugBreak
// does with and without a handler. The sink and the handler are process-wide. A DebugCapture takes
// over both while it lives and gives them back afterwards, so captures nest, and a test that swaps
// either by hand has to restore it itself.
TEST(KernelDebug, LinesAreCutTo1023Characters) {
  const struct {
    std::size_t length;
    std::size_t delivered;
  } cases[] = {{0, 0}, {1, 1}, {1022, 1022}, {1023, 1023}, {1024, 1023}, {5000, 1023}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    DebugCapture capture;
    std::wstring text(c.length, L'x');
    // This character takes three bytes in UTF-8, so a limit counted in bytes instead of characters
    // would cut the line short.
    if (c.length > 0) text[0] = L'中';
    plat::OutputDebugStringW(text.c_str());
    // Empty text still delivers one line, unlike null.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], text.substr(0, c.delivered));
  }
}

TEST(KernelDebug, NullTextWritesNothing) {
  DebugCapture capture;
  plat::OutputDebugStringW(nullptr);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(KernelDebug, DefaultSinkWritesUtf8ToStandardErrorAsIs) {
  // Null selects the default sink.
  const plat::DebugSink previous = plat::SetDebugSink(nullptr);
  ::testing::internal::CaptureStderr();
  plat::OutputDebugStringW(L"中文 line");
  plat::OutputDebugStringW(L" more\n");
  const std::string written = ::testing::internal::GetCapturedStderr();
  plat::SetDebugSink(previous);
  // The two calls join into one line because nothing is added between them.
  EXPECT_EQ(written, "\xE4\xB8\xAD\xE6\x96\x87 line more\n");
}

TEST(KernelDebug, SetDebugSinkAnswersThePreviousSink) {
  std::vector<std::wstring> first;
  plat::DebugSink original = plat::SetDebugSink([&](const std::wstring& line) { first.push_back(line); });
  const plat::DebugSink previous = plat::SetDebugSink(nullptr);
  // The answered sink is still callable after it was replaced.
  ASSERT_TRUE(previous);
  previous(L"through the answered sink");
  plat::SetDebugSink(std::move(original));
  EXPECT_EQ(first, std::vector<std::wstring>{L"through the answered sink"});
}

TEST(KernelDebug, CapturesNestAndRestore) {
  DebugCapture outer;
  {
    DebugCapture inner;
    plat::OutputDebugStringW(L"inner");
    plat::DebugBreak();
    EXPECT_EQ(inner.lines(), std::vector<std::wstring>{L"inner"});
    EXPECT_EQ(inner.breaks(), 1);
  }
  plat::OutputDebugStringW(L"outer");
  EXPECT_EQ(outer.lines(), std::vector<std::wstring>{L"outer"});
  EXPECT_EQ(outer.breaks(), 0);
  outer.clear();
  EXPECT_TRUE(outer.lines().empty());
}

TEST(KernelDebug, SinkMayWriteAndReplaceSinksWithoutDeadlock) {
  DebugCapture capture;
  int depth = 0;
  plat::DebugSink restore;
  // The lambda uses `below`, which is assigned only when SetDebugSink returns, so nothing may be
  // written before then.
  const plat::DebugSink below = plat::SetDebugSink([&](const std::wstring& line) {
    ++depth;
    if (depth == 1) {
      plat::OutputDebugStringW((L"echo " + line).c_str());  // re-enters this sink
      restore = plat::SetDebugSink(nullptr);                // replaced while running
    } else {
      below(line);
    }
    --depth;
  });
  // "first" enters at depth 1 and writes "echo first", which re-enters at depth 2 and goes to
  // `below`. The original line is never passed on, so the capture holds only the echo.
  plat::OutputDebugStringW(L"first");
  // The sink removed itself while running, leaving the default one, so the capture's sink is put
  // back here.
  plat::SetDebugSink(below);
  EXPECT_EQ(capture.lines(), std::vector<std::wstring>{L"echo first"});
}

TEST(KernelDebug, DebugBreakWithoutHandlerWritesALineAndGoesOn) {
  DebugCapture capture;
  const plat::DebugBreakHandler handler = plat::SetDebugBreakHandler(nullptr);
  plat::DebugBreak();
  plat::SetDebugBreakHandler(handler);
  EXPECT_EQ(capture.lines(), std::vector<std::wstring>{L"DebugBreak\n"});
  // With the handler taken out the break became a line and was not counted.
  EXPECT_EQ(capture.breaks(), 0);
  plat::DebugBreak();
  plat::DebugBreak();
  EXPECT_EQ(capture.breaks(), 2);
}

}  // namespace
