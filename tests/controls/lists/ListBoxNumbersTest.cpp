// A list box whose own numbers (row height, width bounds, margins, text offset, bar and thumb
// sizes) and whose place and size reach the ends of the int range, given in the layout it is
// restored from or set afterwards through the library as a script does: the list holds them,
// so its rows, bar, highlights and border stay upright and within reach and it still draws
// its border where it lies (the sanitizer build stops on any arithmetic past the int range).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "ControlNumbersFixture.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr std::uint32_t kBorderRed = 0xFFC80000u;

class ListBoxNumbersTest : public ControlNumbersTest {
 protected:
  void SetUp() override {
    ControlNumbersTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeLibraryFor({{"ListBox", 368}}));
  }

  // The list's own look and rows: a red border round a blue list of eight rows of 20 pixels,
  // four in view, so that its bar shows; its width follows its rows.
  static std::string ListProperties() {
    return Prop("Background", "COLOR:RGB:0,0,200;") + Prop("HasBorder", "true") + Prop("BorderColor", "RGB:200,0,0") +
           Prop("ItemHeight", "20") + Prop("Content", "a,b,c,d,e,f,g,h") + Prop("ListBoxAutoWidth", "true") +
           Prop("ListBoxMaxWidth", "120");
  }

  // Checks the page after a case: every rectangle sane, and where the list still has a size,
  // at the middle of its left edge its border; for margins that leave the list no room, also
  // what a list restored with margins that just fill it shows there (a list set such margins
  // later keeps drawing its border).
  void CheckPage(bool leavesNoRoom = false) {
    EXPECT_TRUE(EveryRectangleSane());
    IControl* list = m_lib->GetControl(Find(L"Subject"));
    ASSERT_NE(list, nullptr);
    RECT rc{};
    list->GetRect(&rc, FALSE);
    if (rc.right > rc.left && rc.bottom > rc.top && rc.left >= 0 && rc.left < kPageWidth && rc.top >= 0 &&
        rc.top < kPageHeight) {
      const POINT edge{rc.left, rc.top + std::min<LONG>(rc.bottom - rc.top, kPageHeight - 20) / 2};
      const std::uint32_t shown = PagePixel(edge);
      if (leavesNoRoom && shown == m_noRoomPixel) return;
      EXPECT_EQ(Hex(shown), Hex(kBorderRed)) << "at the list's left edge, list " << RectText(rc);
    }
  }

  // What a list whose margins just fill it shows at the middle of its left edge.
  void RecordNoRoomPixel() {
    ASSERT_TRUE(RestoreSubject("ListBox", ListProperties() + Prop("ListBoxMargin", "60,0,61,0")));
    m_noRoomPixel = PagePixel(POINT{10, 50});
    m_lib->clearall();
    LetTimePass();
  }

  std::uint32_t m_noRoomPixel = 0;
};

struct NumberCase {
  const char* property;
  std::string value;
  // Margins wider than the list.
  bool leavesNoRoom = false;
};

// Every number the list reads for its geometry, at both ends of the range and on all four
// margins at once.
const NumberCase kCases[] = {
    {"ItemHeight", kNumberIntMax},
    {"ItemHeight", kNumberIntMin},
    {"ListBoxMinWidth", kNumberIntMax},
    {"ListBoxMinWidth", kNumberIntMin},
    {"ListBoxMaxWidth", kNumberIntMax},
    {"ListBoxMaxWidth", kNumberIntMin},
    {"ListBoxMargin", std::string(kNumberIntMax) + ",0," + kNumberIntMax + ",0", true},
    {"ListBoxMargin", std::string(kNumberIntMin) + "," + kNumberIntMin + "," + kNumberIntMin + "," + kNumberIntMin},
    {"ListBoxMargin", std::string(kNumberIntMax) + "," + kNumberIntMax + "," + kNumberIntMax + "," + kNumberIntMax, true},
    {"ListBoxMargin", "99999999999,0,0,-99999999999", true},
    {"ListBoxTextOffset", kNumberIntMax},
    {"ListBoxTextOffset", kNumberIntMin},
    {"ScrollBarWidth", kNumberIntMax},
    {"ScrollBarWidth", kNumberIntMin},
    {"MinThumbLength", kNumberIntMax},
    {"MinThumbLength", kNumberIntMin},
};

TEST_F(ListBoxNumbersTest, OwnNumbersAtTheEndsOfTheIntRangeInTheLayoutRestoreASaneList) {
  ASSERT_NO_FATAL_FAILURE(RecordNoRoomPixel());
  for (const NumberCase& c : kCases) {
    SCOPED_TRACE(std::string(c.property) + " = " + c.value);
    ASSERT_TRUE(RestoreSubject("ListBox", ListProperties() + Prop(c.property, c.value)));
    CheckPage(c.leavesNoRoom);
    m_lib->clearall();
    LetTimePass();
  }
}

// The same numbers, and the list's place and size, set on a restored list as a script sets
// them: the width and height reach the border as well as the list.
TEST_F(ListBoxNumbersTest, OwnNumbersPlaceAndSizeAtTheEndsOfTheIntRangeSetOnARestoredListKeepItSane) {
  ASSERT_NO_FATAL_FAILURE(RecordNoRoomPixel());
  std::vector<NumberCase> cases(std::begin(kCases), std::end(kCases));
  for (const char* property : {"Width", "Height", "XOffset", "YOffset"}) {
    cases.push_back({property, kNumberIntMax});
    cases.push_back({property, kNumberIntMin});
  }
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " = " + c.value);
    ASSERT_TRUE(RestoreSubject("ListBox", ListProperties()));
    ASSERT_TRUE(SetPropertyText(Find(L"Subject"), plat::Utf8ToWide(c.property).c_str(), plat::Utf8ToWide(c.value).c_str()));
    CheckPage(c.leavesNoRoom);
    m_lib->clearall();
    LetTimePass();
  }
}

}  // namespace
}  // namespace OrvicTest
