// The header's texts: how the item list works out its fields per item and reads items (a
// recording header hears every AddItem), and how an item's background description and its
// colours are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/lists/header/HeaderTexts.h"
#include "orvic/IHeader.h"
#include "orvic/IUIProperty.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/StandInServiceFixture.h"
#include "support/NullControl.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// One AddItem as the header heard it, texts copied.
struct HeardHeaderItem {
  UINT mask = 0;
  std::wstring text;
  std::wstring icon;
  int interval = 0;
  int width = 0;
  int align = 0;
  int labelType = 0;
  int minWidth = 0;
  BOOL fixed = 0;
  std::wstring background;
};

// Only AddItem records. The other methods give fixed answers, so a parser that built its list
// through InsertItem would leave `items` empty and fail the size checks.
class RecordingHeader final : public TNullControl<IHeader> {
 public:
  RecordingHeader() : TNullControl<IHeader>(kHeaderCtrlId) {}
  int GetItemCount() override { return static_cast<int>(items.size()); }
  BOOL SetItem(HeaderItemInfo*, int) override { return 0; }
  int InsertItem(HeaderItemInfo*, int) override { return -1; }
  BOOL DeleteItem(int) override { return 0; }
  // Copies the texts at once, so later checks do not depend on how long the caller keeps its
  // buffers, and returns the new item's zero-based index. A null text leaves the copy empty; only
  // the mask tells a missing field from a blank one.
  int AddItem(HeaderItemInfo* info) override {
    HeardHeaderItem heard;
    // The mask is stored but filters nothing: a field whose bit is clear is still copied, which
    // lets a test check what value the parser left in it.
    heard.mask = info->fMask;
    if (info->pszText != nullptr) heard.text = info->pszText;
    if (info->pszIcon != nullptr) heard.icon = info->pszIcon;
    heard.interval = info->nInterval;
    heard.width = info->nWidth;
    heard.align = info->nAlign;
    heard.labelType = info->nLabelType;
    heard.minWidth = info->nMinWidth;
    heard.fixed = info->bFixed;
    if (info->pszBackground != nullptr) heard.background = info->pszBackground;
    items.push_back(heard);
    return static_cast<int>(items.size()) - 1;
  }
  int GetItemId(int) override { return -1; }
  int FindItem(int) override { return -1; }
  int GetItemWidth(int) override { return -1; }
  int GetItemPos(int) override { return -1; }
  int SetScrollOffset(int) override { return 0; }

  std::vector<HeardHeaderItem> items;
};

// Property sets need the module's services, which the fixture stands in for.
class HeaderTextServicesTest : public StandInServiceTest {};

// The token order is caption, icon, interval, width, alignment, minimum width, fixed, background.
// A lone space stands for a blank field, and the list ends with one so that the second item also
// has eight tokens.
constexpr const wchar_t* kTwoColumns = L"Name, ,0,120,Left,40,0, ,Size, ,0,80,Right,40,1, ";
// The colour's own two commas split it into three tokens, so the text breaks into 18 pieces
// although it still describes two items of eight fields.
constexpr const wchar_t* kColouredColumns =
    L"Name, ,0,120,Left,40,0,COLOR:RGB:64,64,255;,Size, ,0,80,Right,40,1, ";

struct HeaderFieldCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  const wchar_t* text;
  int fields;
};

// With two alignment words the count is the distance between them: Left at token 4 and Right at 12
// give 8. Commas inside a background are taken off: the colour puts Right at 14, less 2, and the
// source rectangle at 15, less 3. A caption "Left" at 0 with Right at 4 gives 4. Without an
// alignment word all tokens count, so five tokens with one question mark give 5 - 3 = 2.
const HeaderFieldCase kHeaderFieldCases[] = {
    {"SixteenTokens", kTwoColumns, 8},
    {"ColourComponentsAreTakenOut", kColouredColumns, 8},
    {"ASourceRectangleTakesOutThree", L"A, ,0,50,Left,0,0,ONEIMAGE:a.png?0,0,4,4;Tile,B, ,0,60,Right,0,0, ", 8},
    {"ACaptionLeftCountsAsAlignment", L"Left, ,0,90,Right,30,0, ", 4},
    {"NoAlignmentIsOneItemOfAllTokens", L"A, ,0,50", 4},
    {"NoAlignmentLessThreePerQuestionMark", L"A,ONEIMAGE:a.png?0,0,4,4;Tile", 2},
    {"NullText", nullptr, 0},
};

class HeaderFieldCountTest : public testing::TestWithParam<HeaderFieldCase> {};

TEST_P(HeaderFieldCountTest, FieldsPerItem) { EXPECT_EQ(CountHeaderItemFields(GetParam().text), GetParam().fields); }

INSTANTIATE_TEST_SUITE_P(Lists, HeaderFieldCountTest, testing::ValuesIn(kHeaderFieldCases),
                         [](const testing::TestParamInfo<HeaderFieldCase>& info) { return info.param.name; });

TEST(HeaderItemListTest, SixteenTokensGiveTwoItems) {
  RecordingHeader header;
  ParseHeaderItems(&header, kTwoColumns);
  ASSERT_EQ(header.items.size(), 2u);
  const HeardHeaderItem& name = header.items[0];
  EXPECT_EQ(name.text, L"Name");
  EXPECT_EQ(name.width, 120);
  EXPECT_EQ(name.align, 0);
  EXPECT_EQ(name.minWidth, 40);
  EXPECT_EQ(name.fixed, 0);
  // No token carries the label type; the parser supplies 1 itself, and the mask expected below
  // names no bit for it.
  EXPECT_EQ(name.labelType, 1);
  // Compared as a whole, so a surplus bit fails as surely as a missing one.
  EXPECT_EQ(name.mask, kHeaderMaskText | kHeaderMaskInterval | kHeaderMaskWidth | kHeaderMaskAlign |
                           kHeaderMaskMinWidth | kHeaderMaskFixed)
      << "no icon and no background: both fields are blank";
  const HeardHeaderItem& size = header.items[1];
  EXPECT_EQ(size.text, L"Size");
  EXPECT_EQ(size.width, 80);
  EXPECT_EQ(size.align, 2);
  EXPECT_EQ(size.minWidth, 40);
  EXPECT_EQ(size.fixed, 1);
  EXPECT_EQ(size.mask & (kHeaderMaskIcon | kHeaderMaskBackground), 0u);
}

TEST_F(HeaderTextServicesTest, AColourBackgroundJoinsBackAndGivesKindOneAndItsColour) {
  RecordingHeader header;
  ParseHeaderItems(&header, kColouredColumns);
  ASSERT_EQ(header.items.size(), 2u);
  // The tokens `COLOR:RGB:64`, `64` and `255;` are joined again with their commas. The next item's
  // caption, checked below, shows that the reader moved on past all three and not just one.
  EXPECT_EQ(header.items[0].background, L"COLOR:RGB:64,64,255;");
  EXPECT_NE(header.items[0].mask & kHeaderMaskBackground, 0u);
  EXPECT_EQ(header.items[1].text, L"Size");
  CPropertySetHolder set;
  ApplyImageDescription(header.items[0].background.c_str(), set.Get());
  EXPECT_EQ(set->GetInt(kImageStateNormalBase, 0), 1);
  // Red is the low byte: 64 + 16,384 + 16,711,680 = 16,728,128, or 0xFF4040.
  EXPECT_EQ(set->GetDWord(kImageStateNormalBase | kImageColorOffset, 0), 64u + 64u * 256u + 255u * 65536u);
}

TEST(HeaderItemListTest, SourceRectanglesAndThreePartBackgroundsJoinBack) {
  RecordingHeader header;
  // The rectangle spreads the background over four tokens, `ONEIMAGE:a.png?0`, `0`, `4` and
  // `4;Tile`. Were they not rejoined, the second item would start inside the rectangle and its
  // width would not be 60.
  ParseHeaderItems(&header, L"A, ,0,50,Left,0,0,ONEIMAGE:a.png?0,0,4,4;Tile,B, ,0,60,Right,0,0, ");
  ASSERT_EQ(header.items.size(), 2u);
  EXPECT_EQ(header.items[0].background, L"ONEIMAGE:a.png?0,0,4,4;Tile");
  EXPECT_EQ(header.items[1].width, 60);

  // A three-part description runs until the token holding its mode between semicolons.
  header.items.clear();
  // Here the join ends with the token `2;c.png;r.png;Tile;`, the first to hold the mode between
  // semicolons.
  ParseHeaderItems(&header, L"A, ,0,50,Left,0,0,3HIMAGES:l.png?0,0,2,2;c.png;r.png;Tile;,"
                            L"B, ,0,60,Right,0,0, ");
  ASSERT_FALSE(header.items.empty());
  EXPECT_EQ(header.items[0].background, L"3HIMAGES:l.png?0,0,2,2;c.png;r.png;Tile;");
}

TEST(HeaderItemListTest, ALastItemShortOfTokensKeepsOnlyItsFields) {
  RecordingHeader header;
  // Thirteen tokens: the alignment words at 4 and 12 still give eight fields per item, so the
  // second item starts at "B" and has five tokens left.
  ParseHeaderItems(&header, L"A, ,0,50,Left,10,0, ,B,icon.png,3,60,Right");
  ASSERT_EQ(header.items.size(), 2u);
  EXPECT_EQ(header.items[1].mask,
            kHeaderMaskText | kHeaderMaskIcon | kHeaderMaskInterval | kHeaderMaskWidth | kHeaderMaskAlign);
  // Read although its mask bit is clear: a field without a token is handed over as 0, not as the
  // first item's 10.
  EXPECT_EQ(header.items[1].minWidth, 0);
  EXPECT_EQ(header.items[1].icon, L"icon.png");
  EXPECT_EQ(header.items[1].interval, 3);
}

TEST(HeaderItemListTest, TextsBeyondTheirLimitsAreCutOrNotRead) {
  RecordingHeader header;
  ParseHeaderItems(&header, nullptr);
  EXPECT_TRUE(header.items.empty());

  // A list of 1,024 characters is not read; one of 1,023 is.
  std::wstring list = L"A, ,0,50";
  // The text has 8 characters and gains 1,016 spaces. They lengthen the last token without adding
  // one, so only the total length decides whether the list is read.
  list += std::wstring(1024 - list.size(), L' ');
  ParseHeaderItems(&header, list.c_str());
  EXPECT_TRUE(header.items.empty());
  list.pop_back();
  ParseHeaderItems(&header, list.c_str());
  ASSERT_EQ(header.items.size(), 1u);

  // Captions and icons of 260 characters or more keep 259.
  header.items.clear();
  const std::wstring longText(300, L'c');
  const std::wstring longIcon(300, L'i');
  // The whole list is 617 characters, well under the list's own limit, so only the limits of the
  // single texts act. Different letters would show one text running into the other.
  ParseHeaderItems(&header, (longText + L"," + longIcon + L",0,50,Left,0,0, ").c_str());
  ASSERT_EQ(header.items.size(), 1u);
  EXPECT_EQ(header.items[0].text, longText.substr(0, 259));
  EXPECT_EQ(header.items[0].icon, longIcon.substr(0, 259));

  // A joined colour background is cut to 259 characters as well.
  header.items.clear();
  // The background is 11 + 300 + 5 = 316 characters before the cut, spread over three tokens, so
  // the limit has to hold for the joined text.
  const std::wstring longColour = L"COLOR:RGB:1" + std::wstring(300, L'0') + L",2,3;";
  ParseHeaderItems(&header, (L"A, ,0,50,Left,0,0," + longColour).c_str());
  ASSERT_EQ(header.items.size(), 1u);
  EXPECT_EQ(header.items[0].background.size(), 259u);
}

// ---------------------------------------------------------------------------------------
// Image descriptions and colours
// ---------------------------------------------------------------------------------------

// What a description writes: kind, the part under 0x200005 (absent: nullptr), mode and id
// (-1: absent), colour (for kind 1).
struct HeaderImageCase {
  const char* name;
  const wchar_t* text;
  int kind;
  // nullptr expects no string to be stored at all, while L"" expects one that is present and
  // empty, as a part called "null" gives.
  const wchar_t* centre;
  int mode;
  int id;
  DWORD color;
};

// The modes seen here are Tile 1, Stretch 2 and Center 3; an unknown word stores no mode but keeps
// the part. A component keeps its low eight bits, so 300 becomes 300 - 256 = 44. A hex colour is
// taken as the number itself, which puts 0x0000FF in the byte the RGB form uses for red.
const HeaderImageCase kHeaderImageCases[] = {
    {"OneImageStretchedWithId", L"ONEIMAGE:img;Stretch;7", 2, L"img", 2, 7, 0},
    {"NullPartTiled", L"ONEIMAGE:null;Tile", 2, L"", 1, -1, 0},
    {"IdWithSpaces", L"ONEIMAGE:img;Center;  12  ", 2, L"img", 3, 12, 0},
    {"UnknownModeSetsNone", L"ONEIMAGE:img;AutoSize", 2, L"img", -1, -1, 0},
    {"HexColour", L"COLOR:0x0000FF;", 1, nullptr, -1, -1, 255},
    {"ComponentsCutToEightBits", L"COLOR:RGB:300,0,0;", 1, nullptr, -1, -1, 44},
    {"MissingComponentsCountZero", L"COLOR:RGB:5;", 1, nullptr, -1, -1, 5},
    {"MalformedColourIsZero", L"COLOR:HSV:1,2,3;", 1, nullptr, -1, -1, 0},
    {"NoColourTextIsZero", L"COLOR:", 1, nullptr, -1, -1, 0},
    {"LowerCaseKindIsNothing", L"color:RGB:1,2,3;", 0, nullptr, -1, -1, 0},
    {"EmptyText", L"", 0, nullptr, -1, -1, 0},
    {"ThreeHorizontalCentre", L"3HIMAGES:l;c;r;Tile;4", 3, L"c", 1, 4, 0},
};

// The service fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class HeaderImageTextTest : public StandInServiceTest, public testing::WithParamInterface<HeaderImageCase> {};

TEST_P(HeaderImageTextTest, WritesKindPartsModeIdAndColour) {
  const HeaderImageCase& row = GetParam();
  CPropertySetHolder set;
  ApplyImageDescription(row.text, set.Get());
  EXPECT_EQ(set->GetInt(kImageStateNormalBase, 0), row.kind);
  if (row.centre == nullptr) {
    EXPECT_EQ(set->HasString(kImageStateNormalBase + 5), 0);
  } else {
    // Starts with a question mark so that a read that writes nothing cannot pass for an expected
    // empty part.
    wchar_t part[64] = {L'?'};
    set->GetString(kImageStateNormalBase + 5, part, 64, 0);
    EXPECT_STREQ(part, row.centre);
  }
  // Presence is checked apart from the value, because the getters' default of 0 would hide a
  // property that was never written.
  EXPECT_EQ(set->HasInt(kImageStateNormalBase | kImageDrawModeOffset) != 0, row.mode >= 0);
  if (row.mode >= 0) {
    EXPECT_EQ(set->GetInt(kImageStateNormalBase | kImageDrawModeOffset, 0), row.mode);
  }
  EXPECT_EQ(set->HasInt(kImageIdPropertyId) != 0, row.id >= 0);
  if (row.id >= 0) {
    EXPECT_EQ(set->GetInt(kImageIdPropertyId, 0), row.id);
  }
  // A colour is stored for kind 1 even when its text is malformed or missing; its value is then 0.
  // Other kinds must store none.
  EXPECT_EQ(set->HasDWord(kImageStateNormalBase | kImageColorOffset) != 0, row.kind == 1);
  EXPECT_EQ(set->GetDWord(kImageStateNormalBase | kImageColorOffset, 0), row.color);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, HeaderImageTextTest, testing::ValuesIn(kHeaderImageCases),
                         [](const testing::TestParamInfo<HeaderImageCase>& info) { return info.param.name; });

TEST_F(HeaderTextServicesTest, NinePartsFillTheGridRowByRow) {
  CPropertySetHolder set;
  ApplyImageDescription(L"9IMAGES:a;b;c;d;e;f;g;h;i;Circle;3", set.Get());
  EXPECT_EQ(set->GetInt(kImageStateNormalBase, 0), 5);
  // Parts go to the base id plus 1 to 9, so "e" lands in slot 5, the same slot that holds the
  // single image and the middle of three.
  for (int cell = 1; cell <= 9; ++cell) {
    // Cleared on each pass, so a letter left from the cell before cannot stand in for a failed
    // read.
    wchar_t part[8] = {};
    set->GetString(kImageStateNormalBase + static_cast<std::uint32_t>(cell), part, 8, 0);
    EXPECT_EQ(part[0], static_cast<wchar_t>(L'a' + cell - 1)) << cell;
  }
  EXPECT_EQ(set->GetInt(kImageStateNormalBase | kImageDrawModeOffset, 0), 5);
  EXPECT_EQ(set->GetInt(kImageIdPropertyId, 0), 3);
}

}  // namespace
}  // namespace OrvicTest
