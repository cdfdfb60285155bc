// The character input filter: typed characters reach the sink unless a Ctrl key is held; the
// message entry takes WM_CHAR only, and every answer is 0.
#include <gtest/gtest.h>

#include <vector>

#include "platform/WindowConstants.h"
#include "support/HeadlessDriver.h"
#include "text/input/CharInputFilter.h"

namespace OrvicTest {
namespace {

struct CharFilterRecordingSink final : Orvic::ICharInputSink {
  void OnChar(wchar_t character) override { received.push_back(character); }
  std::vector<wchar_t> received;
};

class CharInputFilterTest : public testing::Test {
 protected:
  // The filter gets a pointer to m_sink, which is declared before it and so is destroyed after it.
  CharInputFilterTest() { m_filter.SetSink(&m_sink); }
  HeadlessDriver m_driver;
  CharFilterRecordingSink m_sink;
  Orvic::CharInputFilter m_filter;
};

TEST_F(CharInputFilterTest, CharactersWithoutCtrlReachTheSinkUnchanged) {
  EXPECT_EQ(m_filter.OnChar(L'a', 0x1E0001), 0);
  // A character beyond one byte shows that the sink gets the full wide value.
  EXPECT_EQ(m_filter.OnChar(L'\x4E2D', 0), 0);
  EXPECT_EQ(m_sink.received, (std::vector<wchar_t>{L'a', L'\x4E2D'}));
}

TEST_F(CharInputFilterTest, EitherCtrlKeyHeldKeepsTheCharacterFromTheSink) {
  // Each pass holds one key and lets it go at the end, so the second pass tests the right key
  // alone. Both entries, OnChar and OnMessage, are tried under each key.
  for (UINT key : {plat::VK_CONTROL, plat::VK_RCONTROL}) {
    m_driver.set_key_held(key, true);
    EXPECT_EQ(m_filter.OnChar(L'c', 0), 0) << key;
    EXPECT_EQ(m_filter.OnMessage(plat::WM_CHAR, L'v', 0), 0) << key;
    m_driver.set_key_held(key, false);
  }
  EXPECT_TRUE(m_sink.received.empty());
  // Released again, the next character passes.
  m_filter.OnChar(L'x', 0);
  // Finding L'x' alone also shows that the characters typed under Ctrl were dropped, not kept back
  // for later delivery.
  EXPECT_EQ(m_sink.received, std::vector<wchar_t>{L'x'});
}

TEST_F(CharInputFilterTest, ShiftAloneDoesNotStopACharacter) {
  m_driver.set_key_held(plat::VK_SHIFT, true);
  m_filter.OnChar(L'A', 0);
  m_driver.set_key_held(plat::VK_SHIFT, false);
  EXPECT_EQ(m_sink.received, std::vector<wchar_t>{L'A'});
}

TEST_F(CharInputFilterTest, WithoutASinkEveryCharacterIsSwallowed) {
  // A filter of its own is needed because the fixture's constructor has already given m_filter a
  // sink.
  Orvic::CharInputFilter lonely;
  EXPECT_EQ(lonely.GetSink(), nullptr);
  EXPECT_EQ(lonely.OnChar(L'a', 0), 0);
  EXPECT_EQ(lonely.OnMessage(plat::WM_CHAR, L'b', 0), 0);
  EXPECT_TRUE(m_sink.received.empty());
}

TEST_F(CharInputFilterTest, OnlyWmCharIsTakenAndTheAnswerIsAlwaysZero) {
  EXPECT_EQ(m_filter.OnMessage(plat::WM_CHAR, L'q', 7), 0);
  // The answer is 0 for taken and ignored messages alike, so only the sink tells them apart: a
  // forwarded L'z' would appear there after L'q'.
  for (UINT message : {plat::WM_KEYDOWN, plat::WM_KEYUP, plat::WM_CREATE, plat::WM_SETFOCUS})
    EXPECT_EQ(m_filter.OnMessage(message, L'z', 0), 0) << message;
  EXPECT_EQ(m_sink.received, std::vector<wchar_t>{L'q'});
}

}  // namespace
}  // namespace OrvicTest
