// The events file of orvic-viewer: what each line becomes, and the first bad line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventScript.h"
#include "platform/User.h"

namespace {

using Orvic::Viewer::ParseEventScript;
using Orvic::Viewer::ViewerButton;
using Orvic::Viewer::ViewerEvent;
using Orvic::Viewer::ViewerEventKind;

// The thirteen events come from fifteen lines, since the comment and the empty line give none. The
// carriage return after "move 10 20" must not spoil the second number.
TEST(ViewerEventScriptTest, EachLineBecomesOneEvent) {
  std::vector<ViewerEvent> events;
  std::string error;
  ASSERT_TRUE(ParseEventScript("# a comment\n\n  move 10 20\r\n"
                               "down 5 6 right\nup 5 6\nclick 7 8 middle\nwheel 1 2 -120\n"
                               "key Enter\nkeydown f5\nkeyup 0x41\nkey a\nchar héllo wörld\nwait 250\nshot\nshot held\n",
                               events, error))
      << error;
  ASSERT_EQ(events.size(), 13u);
  EXPECT_EQ(events[0].kind, ViewerEventKind::Move);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, 20);
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[1].button, ViewerButton::Right);
  // "up 5 6" names no button, and left is what it gets.
  EXPECT_EQ(events[2].button, ViewerButton::Left);
  EXPECT_EQ(events[3].button, ViewerButton::Middle);
  EXPECT_EQ(events[4].amount, -120);
  EXPECT_EQ(events[5].amount, static_cast<int>(plat::VK_RETURN));
  // The name was written "f5" in lower case, and F5 lies four codes above F1.
  EXPECT_EQ(events[6].amount, static_cast<int>(plat::VK_F1 + 4));
  EXPECT_EQ(events[7].amount, 0x41);
  // A letter becomes the code of its capital, so "key a" and "keyup 0x41" give the same amount.
  EXPECT_EQ(events[8].amount, 'A');
  // The text of char runs to the end of the line with its inner space kept, unlike the arguments
  // of the other events.
  EXPECT_EQ(events[9].text, L"héllo wörld");
  EXPECT_EQ(events[10].amount, 250);
  EXPECT_EQ(events[11].kind, ViewerEventKind::Shot);
  EXPECT_TRUE(events[11].text.empty());
  EXPECT_EQ(events[12].text, L"held");
}

TEST(ViewerEventScriptTest, TheFirstBadLineIsNamed) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Most cases have one line and expect the number 1; the one with a good "move 1 2" first expects
  // 2, which shows that the number follows the line. F25 and 0x1FF lie just outside the keys that
  // are known, 700000 above the longest wait.
  const Case cases[] = {
      {"jump 1 2", "1: unknown event \"jump\""},
      {"move 1", "1: move takes X Y"},
      {"move 1 2 3", "1: move takes X Y"},
      {"move 1 x", "1: bad point \"1 x\""},
      {"move 40000 1", "1: bad point \"40000 1\""},
      {"move 1 2\ndown 1 2 thumb", "2: unknown button \"thumb\" (left, right or middle)"},
      {"wheel 1 2", "1: wheel takes X Y DELTA"},
      {"key", "1: key takes one key (a name, a letter or digit, or a number from 1 to 0xFE)"},
      {"key F25", "1: key takes one key (a name, a letter or digit, or a number from 1 to 0xFE)"},
      {"key 0x1FF", "1: key takes one key (a name, a letter or digit, or a number from 1 to 0xFE)"},
      {"char", "1: char takes the text to type"},
      {"wait -5", "1: wait takes milliseconds from 0 to 600000"},
      {"wait 700000", "1: wait takes milliseconds from 0 to 600000"},
      {"shot a b", "1: shot takes at most a name"},
      {"shot ../x", "1: a shot's name holds letters, digits, \"-\" and \"_\" only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ViewerEvent> events;
    std::string error;
    EXPECT_FALSE(ParseEventScript(c.text, events, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
