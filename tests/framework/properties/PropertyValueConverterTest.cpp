// The value languages: numbers and booleans, colours, image descriptions, font texts, words
// and enumerations, behaviour texts and grids, each through the registry's conversion of a
// named property and, where other components call them, through the interface operations.
#include <gtest/gtest.h>

#include <cfloat>
#include <cwchar>
#include <string>
#include <vector>

#include "UIPropertyTestFixture.h"
#include "framework/properties/PropertyValueConverter.h"
#include "orvic/IColorLib.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace {

using LogLine = std::pair<std::wstring, int>;
using Lines = std::vector<std::wstring>;

// Feeds texts to the property conversions and compares what comes out with tables of expected
// results. Some checks call an operation directly through Interface(); others go through Writes(),
// which takes a property name, a text and sometimes a class id, and yields one line per stored
// value. Those lines are compared as whole vectors, so a missing, extra or reordered store fails
// as well as a wrong value. The id and the stored type, such as byte, int or string, are part of
// what is checked.
class PropertyValueConverterTest : public OrvicTest::UIPropertyTestBase {
 protected:
  IUIProperty* Interface() { return Registry(); }
};

// ---------------------------------------------------------------------------------------
// Numbers and booleans
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, IntegersReadSignAndDigitsAndStopAtTheBounds) {
  // Leading blanks are skipped, then one sign and the digits are read up to the first other
  // character, so "0x10" gives 0. The digits must follow the sign directly, hence 0 for "- 5".
  // Values out of range stop at the nearest bound. The lowest one is spelled -2147483647 - 1
  // because 2147483648 does not fit an int before it is negated.
  struct Case {
    const wchar_t* text;
    std::int32_t value;
  } cases[] = {{nullptr, 0},        {L"", 0},           {L"  42", 42},         {L"\t-7px", -7},
               {L"+5", 5},          {L"abc", 0},        {L"- 5", 0},           {L"2147483647", 2147483647},
               {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1}, {L"0x10", 0}};
  for (const Case& c : cases) EXPECT_EQ(Interface()->ParseInt(c.text), c.value) << (c.text ? c.text : L"(null)");
  // Byte rows keep the low 8 bits.
  EXPECT_EQ(Writes(L"Alpha", L"300"), Lines{ByteLine(0x100007, 44)});
  // The sign is read first and the number cut afterwards: the low 8 bits of -1 are all set, which
  // gives 255.
  EXPECT_EQ(Writes(L"Alpha", L"-1"), Lines{ByteLine(0x100007, 255)});
}

TEST_F(PropertyValueConverterTest, FloatsReadDecimalNumbersOnly) {
  // Reading stops at the first character that does not fit, so " -2.25e1x" gives -22.5 and "1e",
  // an exponent without digits, gives 1. The words inf and nan read 0, unlike in the standard
  // library's parser. Too large a number is held at FLT_MAX with its sign, as 3.5e38 shows just
  // above the limit of about 3.4e38, and too small a one becomes 0.
  struct Case {
    const wchar_t* text;
    float value;
  } cases[] = {{nullptr, 0.0f},  {L"", 0.0f},       {L"1.5", 1.5f},       {L" -2.25e1x", -22.5f},
               {L".5", 0.5f},    {L"3.", 3.0f},     {L"1e", 1.0f},        {L"2e+1", 20.0f},
               {L"abc", 0.0f},   {L"inf", 0.0f},    {L"nan", 0.0f},       {L"0x10", 0.0f},
               {L"1e999", FLT_MAX}, {L"-1e999", -FLT_MAX}, {L"1e-999", 0.0f}, {L"3.5e38", FLT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(Interface()->ParseFloat(c.text), c.value) << (c.text ? c.text : L"(null)");
  EXPECT_EQ(Writes(L"AddTime", L"0.25", 1127), Lines{FloatLine(0x4100700, 0.25f)});
}

TEST_F(PropertyValueConverterTest, OnlyTheExactWordFalseIsFalse) {
  // Everything but the exact word counts as true, including "0", empty text and null. No blanks
  // are trimmed, so "false " with its trailing space is true as well.
  struct Case {
    const wchar_t* text;
    int value;
  } cases[] = {{L"false", 0}, {L"FALSE", 1}, {L"False", 1}, {L"0", 1}, {L"", 1}, {nullptr, 1}, {L"true", 1}, {L"false ", 1}};
  for (const Case& c : cases) EXPECT_EQ(Interface()->ParseBool(c.text), c.value) << (c.text ? c.text : L"(null)");
  EXPECT_EQ(Writes(L"Visible", L"false"), Lines{IntLine(0x100005, 0)});
}

TEST_F(PropertyValueConverterTest, HexadecimalTextsTakeAnOptionalPrefix) {
  // Reading stops at the first character that is no hex digit, so " 10g" gives 0x10. The two
  // 0xFFFFFFFF results have different causes: "-1" is negated and wraps around, while the nine
  // digits of "123456789" exceed 32 bits and are held at the maximum.
  struct Case {
    const wchar_t* text;
    std::uint32_t value;
  } cases[] = {{nullptr, 0}, {L"", 0},         {L"ff", 0xFF},        {L"0xFF", 0xFF}, {L"0X1a", 0x1A},
               {L"zz", 0},   {L" 10g", 0x10}, {L"-1", 0xFFFFFFFF}, {L"123456789", 0xFFFFFFFF}};
  for (const Case& c : cases) EXPECT_EQ(Interface()->ParseHex(c.text), c.value) << (c.text ? c.text : L"(null)");
}

TEST_F(PropertyValueConverterTest, WritersWriteOnlyWhatFits) {
  // Runs a writer on a buffer prefilled with marks, so that a refused write can be told from an
  // empty or a partial one.
  auto written = [](auto format, std::int32_t length) {
    wchar_t buffer[32];
    std::wmemset(buffer, L'#', 32);
    // Ends the text even when the writer leaves the buffer alone; the result is then the 31 marks
    // that untouched holds.
    buffer[31] = L'\0';
    format(buffer, length);
    return std::wstring(buffer);
  };
  const std::wstring untouched(31, L'#');
  IUIProperty* p = Interface();
  // "-12" needs three characters and the terminator, so 4 is just enough. With 3 nothing is
  // written at all, rather than a shortened number.
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatInt(-12, b, n); }, 4), L"-12");
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatInt(-12, b, n); }, 3), untouched);
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatFloat(1.5f, b, n); }, 32), L"1.500000");
  // Any value but 0 is written as true, not just 1.
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatBool(2, b, n); }, 32), L"true");
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatBool(0, b, n); }, 32), L"false");
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatBool(0, b, n); }, 0), untouched);
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatColor(0x0000FF, b, n); }, 10), untouched);
  // A colour has a fixed width: "0x", eight padded lower-case digits and the terminator make 11,
  // which is why 10 is refused above.
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatColor(0x0000FF, b, n); }, 11), L"0x0000ff");
  EXPECT_EQ(written([&](wchar_t* b, int n) { p->FormatColor(0x12345678, b, n); }, 11), L"0x12345678");
  // Null buffers are ignored.
  p->FormatInt(1, nullptr, 10);
  p->FormatFloat(1.0f, nullptr, 10);
  p->FormatBool(1, nullptr, 10);
  p->FormatColor(1, nullptr, 11);
}

// ---------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, ColourTextsReadHexRgbAndLibraryEntries) {
  IColorLib* library = Make<IColorLib>();
  ASSERT_NE(library, nullptr);
  // Entry 0 gets a colour other than 0 so that "INDEX:" and "INDEX", which read entry 0, can be
  // told from texts that yield 0 because they are not understood.
  library->SetColor(0, 0x000001);
  library->SetColor(3, 0x123456);
  // RGB puts red in the lowest byte, so 64,64,255 becomes 0x00FF4040. Parts keep their low 8 bits
  // (300 gives 0x2C, -1 gives 0xFF) and missing parts are 0. A hex text is taken as the number it
  // spells, with no bytes swapped. The words RGB and INDEX are case-sensitive, while the x of the
  // hex prefix may be either case.
  struct Case {
    const wchar_t* text;
    COLORREF color;
  } cases[] = {
      {L"RGB:64,64,255", 0x00FF4040}, {L"RGB:300,0,0", 0x2C}, {L"RGB:1", 0x01},         {L"RGB:-1,0,0", 0xFF},
      {L"rgb:1,2,3", 0},              {L"0xFF0000", 0xFF0000}, {L"0X00ff00", 0x00FF00}, {L"0x", 0},
      {L"RG", 0},                      {nullptr, 0},            {L"HSV:1,2,3", 0},        {L"INDEX:3", 0x123456},
      {L"INDEX:64", 0},                {L"INDEX:", 0x000001},   {L"INDEX", 0x000001},
  };
  for (const Case& c : cases) EXPECT_EQ(Interface()->ConvertColorText(c.text), c.color) << (c.text ? c.text : L"(null)");
  EXPECT_EQ(Writes(L"TextColor", L"RGB:1,2,3"), Lines{DWordLine(0x101A00, 0x030201)});

  // Without a library an index reads 0.
  PropertyValueConverter standalone;
  EXPECT_EQ(standalone.ConvertColorText(L"INDEX:3"), 0u);
}

TEST_F(PropertyValueConverterTest, AFormattedColourReadsBackAsItself) {
  // The values cover what a round trip could lose: leading zeros, as in 0x0 and 0xFF, and a top
  // byte that is not 0, as in 0x01020304.
  for (std::uint32_t color : {0x0u, 0xFFu, 0x00FF4040u, 0x00FFFFFFu, 0x01020304u}) {
    wchar_t text[16] = {};
    Interface()->FormatColor(color, text, 16);
    EXPECT_EQ(Interface()->ConvertColorText(text), color) << text;
  }
}

// ---------------------------------------------------------------------------------------
// Image descriptions
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, AColourDescriptionStoresKindAndColourUnderTheStateBase) {
  // The kind goes to the base id of the state and the colour to base + 0xA.
  EXPECT_EQ(Writes(L"Background", L"COLOR:RGB:64,64,255;"),
            (Lines{IntLine(0x200000, 1), DWordLine(0x20000A, 0x00FF4040)}));
  // Each state has its own base, 0x10 apart: hover starts at 0x200010, so its colour lands at
  // 0x20001A.
  EXPECT_EQ(Writes(L"BackgroundHover", L"COLOR:RGB:64,64,255;", 290),
            (Lines{IntLine(0x200010, 1), DWordLine(0x20001A, 0x00FF4040)}));
  // The parts after the colour are ignored; a colour description stores neither a mode nor a
  // number.
  EXPECT_EQ(Writes(L"BackgroundDisable", L"COLOR:0xFF0000;Tile;4", 290),
            (Lines{IntLine(0x200030, 1), DWordLine(0x20003A, 0xFF0000)}));
  // An unreadable colour still stores kind 1, with colour 0, and so does the empty one in the next
  // check.
  EXPECT_EQ(Writes(L"BackgroundChecked", L"COLOR:rgb:1,2,3;", 290), (Lines{IntLine(0x200040, 1), DWordLine(0x20004A, 0)}));
  EXPECT_EQ(Writes(L"Background", L"COLOR:"), (Lines{IntLine(0x200000, 1), DWordLine(0x20000A, 0)}));
  IColorLib* library = Make<IColorLib>();
  ASSERT_NE(library, nullptr);
  // The entry must be set before the text is converted, because the stored value is the colour
  // itself and not the index.
  library->SetColor(3, 0xABCDEF);
  EXPECT_EQ(Writes(L"Background", L"COLOR:INDEX:3;"), (Lines{IntLine(0x200000, 1), DWordLine(0x20000A, 0xABCDEF)}));
}

TEST_F(PropertyValueConverterTest, ImagePartsLandInTheCellsOfTheirKind) {
  // Cells are base + 1 to base + 9, in rows of three: one image takes 5, a horizontal triple 4, 5,
  // 6 and a vertical one 2, 5, 8. The mode word goes to base + 0xB, but the number always goes to
  // 0x20000C, even for the pressed state with base 0x200020. An unknown mode such as Wavy, the
  // word null in the mode's place or a blank number stores nothing there, whereas null as one of
  // nine images stores empty text. Empty parts are dropped, so in "a.png;;Tile" Tile is still the
  // mode.
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    Lines writes;
  } cases[] = {
      {L"BackgroundPressed", L"ONEIMAGE:a.png?0,0,10,10;Tile;7",
       {IntLine(0x200020, 2), StringLine(0x200025, L"a.png?0,0,10,10"), IntLine(0x20002B, 1), IntLine(0x20000C, 7)}},
      {L"Background", L"ONEIMAGE:C:\\ui\\a.png;;Tile",
       {IntLine(0x200000, 2), StringLine(0x200005, L"C:\\ui\\a.png"), IntLine(0x20000B, 1)}},
      {L"Background", L"ONEIMAGE:a.png;Wavy", {IntLine(0x200000, 2), StringLine(0x200005, L"a.png")}},
      {L"Background", L"ONEIMAGE:a.png;Stretch; \t", {IntLine(0x200000, 2), StringLine(0x200005, L"a.png"), IntLine(0x20000B, 2)}},
      {L"Background", L"ONEIMAGE:a.png;null;12", {IntLine(0x200000, 2), StringLine(0x200005, L"a.png"), IntLine(0x20000C, 12)}},
      {L"Background", L"ONEIMAGE:", {IntLine(0x200000, 2), StringLine(0x200005, L"")}},
      {L"BackgroundHover", L"3HIMAGES:l;c;r;Center;5",
       {IntLine(0x200010, 3), StringLine(0x200014, L"l"), StringLine(0x200015, L"c"), StringLine(0x200016, L"r"),
        IntLine(0x20001B, 3), IntLine(0x20000C, 5)}},
      {L"Background", L"3VIMAGES:t;c;b;AutoSize",
       {IntLine(0x200000, 4), StringLine(0x200002, L"t"), StringLine(0x200005, L"c"), StringLine(0x200008, L"b"),
        IntLine(0x20000B, 4)}},
      {L"Background", L"9IMAGES:1;null;3;null;5;null;7;null;9;Stretch",
       {IntLine(0x200000, 5), StringLine(0x200001, L"1"), StringLine(0x200002, L""), StringLine(0x200003, L"3"),
        StringLine(0x200004, L""), StringLine(0x200005, L"5"), StringLine(0x200006, L""), StringLine(0x200007, L"7"),
        StringLine(0x200008, L""), StringLine(0x200009, L"9"), IntLine(0x20000B, 2)}},
      {L"Background", L"IMAGE:a.png", {IntLine(0x200000, 0)}},
      {L"Background", L"", {IntLine(0x200000, 0)}},
      {L"Background", L"oneimage:a.png", {IntLine(0x200000, 0)}},
  };
  // Texts with an unknown or lower-case kind word, and the empty text, still store one value: kind
  // 0, with no image cells.
  for (const Case& c : cases) EXPECT_EQ(Writes(c.name, c.text, 290), c.writes) << c.text;
}

TEST_F(PropertyValueConverterTest, ADescriptionKeepsElevenPartsOfAtMost259Characters) {
  // Nine images, a mode and a number make exactly eleven parts, the most that are kept.
  const Lines eleven = Writes(L"Background", L"9IMAGES:1;2;3;4;5;6;7;8;9;Circle;3");
  // The parts after the eleventh are dropped without disturbing the earlier ones: neither 12 nor
  // the second mode word replaces anything stored.
  EXPECT_EQ(Writes(L"Background", L"9IMAGES:1;2;3;4;5;6;7;8;9;Circle;3;12;13;Tile"), eleven);
  EXPECT_EQ(eleven.back(), IntLine(0x20000C, 3));

  // The 41 characters beyond 259 are discarded and do not run over into the next part, so Tile is
  // still read as the mode.
  const std::wstring longPart(300, L'p');
  const Lines cut = Writes(L"Background", (L"ONEIMAGE:" + longPart + L";Tile").c_str());
  EXPECT_EQ(cut, (Lines{IntLine(0x200000, 2), StringLine(0x200005, std::wstring(259, L'p')), IntLine(0x20000B, 1)}));
}

TEST_F(PropertyValueConverterTest, AGreyTransitionImageTakesOneImageDescriptionsOnly) {
  // Path and mode have ids of their own here, and no kind is stored.
  EXPECT_EQ(Writes(L"TransGrayPath", L"ONEIMAGE:gray.png;Stretch"),
            (Lines{StringLine(0x20000E, L"gray.png"), IntLine(0x20000F, 2)}));
  // Neither the unknown mode nor the number that follows it is stored; the path still is.
  EXPECT_EQ(Writes(L"TransGrayPath", L"ONEIMAGE:gray.png;Wavy;4"), Lines{StringLine(0x20000E, L"gray.png")});
  // Other kinds are refused as a whole, without even the kind 0 that an unknown word stores for a
  // background.
  EXPECT_TRUE(Writes(L"TransGrayPath", L"COLOR:RGB:1,2,3;").empty());
  EXPECT_TRUE(Writes(L"TransGrayPath", L"9IMAGES:a;b").empty());
}

TEST_F(PropertyValueConverterTest, ImageKindsHaveTheirWords) {
  // The index is the kind number. Kind 6 lies past the last known kind and reads NONE, the same as
  // 0.
  const wchar_t* words[] = {L"NONE", L"COLOR", L"ONEIMAGE", L"3HIMAGES", L"3VIMAGES", L"9IMAGES", L"NONE"};
  for (std::int32_t kind = 0; kind < 7; ++kind) {
    wchar_t buffer[10] = {};
    EXPECT_EQ(PropertyValueConverter::ImageKindName(kind, buffer, 10), 1);
    EXPECT_STREQ(buffer, words[kind]);
  }
  // COLOR would need only 6 characters with its terminator, yet 9 is refused, so the required room
  // does not depend on the word asked for. A refusal returns 0 and leaves the buffer as it was.
  wchar_t small[9] = {L'#', L'\0'};
  EXPECT_EQ(PropertyValueConverter::ImageKindName(1, small, 9), 0);
  EXPECT_STREQ(small, L"#");
}

// ---------------------------------------------------------------------------------------
// Font texts
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, AFontTextOfFourteenFieldsFillsTheFontIds) {
  // The lines follow the order of the fields, not of the ids: five ints go to 0x200109 to
  // 0x20010D, then eight bytes to 0x200100 to 0x200107, then the face name to 0x200108. The ninth
  // field, 300, is stored as a byte and becomes 44.
  const Lines expected = {
      IntLine(0x200109, -14),  IntLine(0x20010A, 0),   IntLine(0x20010B, 900), IntLine(0x20010C, 0),
      IntLine(0x20010D, 400),  ByteLine(0x200100, 1),  ByteLine(0x200101, 0),  ByteLine(0x200102, 0),
      ByteLine(0x200103, 44),  ByteLine(0x200104, 3),  ByteLine(0x200105, 2),  ByteLine(0x200106, 1),
      ByteLine(0x200107, 34),  StringLine(0x200108, L"Micro Sans"),
  };
  EXPECT_EQ(Writes(L"LogFont", L"-14;0;900;0;400;1;0;0;300;3;2;1;34;Micro Sans"), expected);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PropertyValueConverterTest, AFontTextWithAnotherFieldCountStoresNothingAndSaysHowManyItHas) {
  EXPECT_TRUE(Writes(L"LogFont", L"-14;0;0;0;400;0;0;0;1;0;0;0;Song").empty());
  EXPECT_TRUE(Writes(L"LogFont", L"-14;0;0;0;400;0;0;0;1;0;0;0;0;Song;Extra").empty());
  // Empty fields make no fields.
  EXPECT_TRUE(Writes(L"LogFont", L"-14;;0;0;400;0;0;0;1;0;0;0;0;Song").empty());
  // Empty text stores nothing either, but is not reported: four texts are refused here and only
  // three lines are logged.
  EXPECT_TRUE(Writes(L"LogFont", L"").empty());
  // The number at the end of each message is the count of fields found. The third text has
  // fourteen places, one of them empty, and is therefore reported as 13.
  const std::vector<LogLine> expected = {
      {L"字体属性的个数不对，不予解析，当前的字体属性为13个", 0},
      {L"字体属性的个数不对，不予解析，当前的字体属性为15个", 0},
      {L"字体属性的个数不对，不予解析，当前的字体属性为13个", 0},
  };
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(PropertyValueConverterTest, AFontTextIsWrittenBackFromTheSet) {
  // Every byte field is below 256, so the text can come back unchanged; a 300 would return as 44.
  const wchar_t* text = L"-14;0;900;0;400;1;0;0;134;3;2;1;34;Micro Sans";
  CPropertySetHolder set;
  ASSERT_EQ(Registry()->SetPropertyFromText(L"LogFont", text, set.Get()), 1);
  wchar_t buffer[128] = {};
  Registry()->FormatValueText(kTextKindFont, set.Get(), buffer, 128);
  EXPECT_STREQ(buffer, text);
  EXPECT_EQ(set->GetInt(0x200109, 0), -14) << "written back without removing";

  // Far too short for the font text. Both ways of asking must leave the ten marks alone, and the
  // direct call reports the refusal with 0.
  std::wstring small(10, L'#');
  EXPECT_EQ(PropertyValueConverter::FormatFontText(set.Get(), small.data(), 10), 0);
  Registry()->FormatValueText(kTextKindString, set.Get(), small.data(), 10);
  EXPECT_EQ(small, std::wstring(10, L'#'));

  // Missing entries read 0 and an empty face.
  CPropertySetHolder empty;
  Registry()->FormatValueText(kTextKindFont, empty.Get(), buffer, 128);
  // Thirteen zeros, each followed by a separator, and then the empty face name, which is why the
  // text ends in a semicolon.
  EXPECT_STREQ(buffer, L"0;0;0;0;0;0;0;0;0;0;0;0;0;");
  // A missing set is refused with 0, unlike an empty one, which gives the text of zeros above.
  EXPECT_EQ(PropertyValueConverter::FormatFontText(nullptr, buffer, 128), 0);
}

// ---------------------------------------------------------------------------------------
// Words and enumerations
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, AlignmentAndLayoutWordsLandUnderTheirFixedIds) {
  // An unknown word is treated differently by the two groups: an alignment such as "Stretch"
  // stores nothing, while a layout such as "fill" stores 0. Both alignment properties write a byte
  // under the same id, whereas the layout is an int.
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    std::int32_t classId;
    Lines writes;
  } cases[] = {
      {L"AlignMode", L"STRETCH", 0, {ByteLine(0x101A01, 3)}},
      {L"AlignMode", L"LEFT", 0, {ByteLine(0x101A01, 0)}},
      {L"AlignMode", L"Stretch", 0, {}},
      {L"ItemAlignMode", L"CENTER", 1053, {ByteLine(0x101A01, 1)}},
      {L"LayoutMode", L"Fill", 0, {IntLine(0x10000B, 5)}},
      {L"LayoutMode", L"Post", 0, {IntLine(0x10000B, 10)}},
      {L"LayoutMode", L"fill", 0, {IntLine(0x10000B, 0)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Writes(c.name, c.text, c.classId), c.writes) << c.name << " " << c.text;
}

TEST_F(PropertyValueConverterTest, EnumerationKeywordsStoreTheirValuesUnderTheRowId) {
  // Keywords belong to their property and are matched exactly: "center" is known to TextAlign and
  // "Center" is not, and a line of dots with one dot too few is unknown as well. The class id
  // takes part in choosing the row, so SelectMode lands under 0x100514 for class 1163 but under
  // 0x4100805 for 1354.
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    std::int32_t classId;
    std::uint32_t id;
    // -1 cannot serve as the marker, since the keyword "none" really stores it.
    int value;  // -100: nothing stored
  } cases[] = {
      {L"TextAlign", L"none", 385, 0x100908, -1},
      {L"TextAlign", L"center", 385, 0x100908, 4},
      {L"LineType", L".......", 864, 0x101401, 2},
      {L"GridStyle", L"-------", 808, 0x10110D, 1},
      {L"GridMode", L"NoGrid", 808, 0x10110A, 4},
      {L"TipPosition", L"RightMid", 0, 0x100028, 3},
      {L"AutoSizePostType", L"BottomRight", 0, 0x100042, 8},
      {L"ZoomDirection", L"RightBottom", 345, 0x101503, 8},
      {L"Align", L"MiddleTop", 1354, 0x4100802, 3},
      {L"SelectMode", L"WholeLine", 1163, 0x100514, 1},
      {L"SelectMode", L"WholeColumn", 1354, 0x4100805, 1},
      {L"Dock", L"rightbottom", 289, 0x100118, 8},
      {L"DragStartMode", L"Default", 0, 0x10003F, 4},
      {L"IconboxDragStartMode", L"None", 1245, 0x102313, 3},
      {L"Action", L"ReversePlay", 0x1000000, 0x101203, 2},
      {L"TextAlign", L"Center", 385, 0x100908, -100},
      {L"TipPosition", L"", 0, 0x100028, -100},
      {L"LineType", L"......", 864, 0x101401, -100},
  };
  for (const Case& c : cases) {
    // An unknown keyword must leave the set without an entry, which differs from storing a default
    // such as 0.
    const Lines expected = c.value == -100 ? Lines{} : Lines{IntLine(c.id, c.value)};
    EXPECT_EQ(Writes(c.name, c.text, c.classId), expected) << c.name << " " << c.text;
  }
}

// ---------------------------------------------------------------------------------------
// Behaviour texts
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, BehaviourTextsStoreTheirKindAndValues) {
  // The word before the colon selects the kind, and the values after it may be position words or
  // numbers: TopLeft gives 0, MiddleMiddle 4, BottomRight 8. Values left out are still stored, as
  // 0, while surplus ones, like the ninth of Inflate, are dropped. Inflate's third and fourth
  // values go to 0x200305 and 0x200306, before 0x200303 and 0x200304 are filled. ChildrenShow
  // stores its kind alone, an unknown word such as Wobble is handled like Beeline, and empty text
  // stores nothing.
  struct Case {
    const wchar_t* text;
    Lines writes;
  } cases[] = {
      {L"Beeline:TopLeft,0,BottomRight,0,500",
       {DWordLine(0x200300, 1), IntLine(0x200301, 0), IntLine(0x200302, 0), IntLine(0x200303, 8), IntLine(0x200304, 0),
        IntLine(0x20030E, 500), IntLine(0x200310, 0), IntLine(0x200312, 0), IntLine(0x200313, 0)}},
      {L"Inflate:1,2,3,4,5,6,7,8,9",
       {DWordLine(0x200300, 2), IntLine(0x200301, 1), IntLine(0x200302, 2), IntLine(0x200305, 3), IntLine(0x200306, 4),
        IntLine(0x200303, 5), IntLine(0x200304, 6), IntLine(0x200307, 7), IntLine(0x200308, 8)}},
      {L"Throb:MiddleMiddle",
       {DWordLine(0x200300, 3), IntLine(0x200301, 4), IntLine(0x200302, 0), IntLine(0x200305, 0), IntLine(0x200306, 0),
        IntLine(0x200303, 0), IntLine(0x200304, 0), IntLine(0x200307, 0), IntLine(0x200308, 0)}},
      {L"Curve:path.pth;1,2,3,4",
       {DWordLine(0x200300, 5), StringLine(0x20030D, L"path.pth"), IntLine(0x200309, 1), IntLine(0x20030A, 2),
        IntLine(0x20030B, 3), IntLine(0x20030C, 4)}},
      {L"Curve", {DWordLine(0x200300, 5)}},
      {L"ChildrenShow:1,2", {DWordLine(0x200300, 4)}},
      {L"Wobble:7",
       {DWordLine(0x200300, 1), IntLine(0x200301, 7), IntLine(0x200302, 0), IntLine(0x200303, 0), IntLine(0x200304, 0),
        IntLine(0x20030E, 0), IntLine(0x200310, 0), IntLine(0x200312, 0), IntLine(0x200313, 0)}},
      {L"", {}},
  };
  // The class id decides the form: with 402 the text is taken apart into separate values.
  for (const Case& c : cases) EXPECT_EQ(Writes(L"BehaviorParam", c.text, 402), c.writes) << c.text;
  // The key-frame behaviour keeps its parameters as text.
  EXPECT_EQ(Writes(L"BehaviorParam", L"Beeline:1", 0x1000000), Lines{StringLine(0x102701, L"Beeline:1")});
}

// ---------------------------------------------------------------------------------------
// Grids
// ---------------------------------------------------------------------------------------

TEST_F(PropertyValueConverterTest, GridTextsStoreTheirCountsAndTheListUnderFixedIds) {
  // Two counts come first, and the rest after the semicolon stays one string, so "a;b" is not
  // split. For images a count of 0, given or left out, keeps the list from being stored, though
  // both counts are. For colour blocks the list is stored even when it is empty or the counts are
  // negative. A text with the other property's word stores nothing.
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    std::int32_t classId;
    Lines writes;
  } cases[] = {
      {L"MIImageProperty", L"IMAGES:3,2;a;b", 1050,
       {IntLine(0x4200000, 3), IntLine(0x4200001, 2), StringLine(0x4200002, L"a;b")}},
      {L"MIImageProperty", L"IMAGES:0,2;a;b", 1050, {IntLine(0x4200000, 0), IntLine(0x4200001, 2)}},
      {L"MIImageProperty", L"IMAGES:3", 1050, {IntLine(0x4200000, 3), IntLine(0x4200001, 0)}},
      {L"MIImageProperty", L"COLORS:3,2;a", 1050, {}},
      {L"MCColorBlocksProperty", L"COLORS:2,2", 1052,
       {IntLine(0x4200100, 2), IntLine(0x4200101, 2), StringLine(0x4200102, L"")}},
      {L"MCColorBlocksProperty", L"COLORS:-1,-1;x", 1052,
       {IntLine(0x4200100, -1), IntLine(0x4200101, -1), StringLine(0x4200102, L"x")}},
      {L"MCColorBlocksProperty", L"IMAGES:1,1;x", 1052, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Writes(c.name, c.text, c.classId), c.writes) << c.text;
}

}  // namespace
