// The edit text model lays its text out: line breaks, the character limit, wrapping, the
// extent, and the maps between positions, indexes and points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EditTextModelFixture.h"

namespace {

using OrvicTest::EditTextModelTest;

// Checks how the edit text model turns stored text into rows and maps between indexes, positions
// and points. Text, wrapping and limits go in through setters; rows, extent and carets are read
// back. The numbers rest on the fixture's font: 10 for an ASCII character, 20 for an ideograph, 25
// for a row. The helper here recovers why a row ended: with hello world wrapped behind the blank,
// row 0 ends at index 6 and row 1 starts at 6, giving 1, while a line break takes an index of its
// own and gives 0.
std::vector<int> Flags(Orvic::EditTextModel* model) {
  // A row's flag shows in the index of the next row's start: length + 1 after a line break.
  std::vector<int> flags;
  // The last row has no successor to compare with and gets no flag, so a text without rows gives
  // an empty list.
  for (int i = 0; i + 1 < model->GetLineCount(); ++i) {
    const int next = model->PositionToIndex({i + 1, 0});
    const int end = model->PositionToIndex({i, model->GetLineLength(i)});
    flags.push_back(next == end ? 1 : 0);
  }
  return flags;
}

TEST_F(EditTextModelTest, SplitLinesTable) {
  struct Case {
    const wchar_t* text;
    bool multiLine;
    std::wstring stored;
    std::vector<std::wstring> rows;
    std::vector<int> innerFlags;  // flags of every row but the last
  };
  // A carriage return, alone or with a line feed, is stored as one line feed, but a lone one at
  // the very end stays as it is and still opens an empty row. A single-line text drops its breaks
  // and, when empty, keeps one empty row where a multi-line text has none.
  const Case cases[] = {
      {L"ab", true, L"ab", {L"ab"}, {}},
      {L"ab\n", true, L"ab\n", {L"ab", L""}, {0}},
      {L"a\r\nb", true, L"a\nb", {L"a", L"b"}, {0}},
      {L"a\rb", true, L"a\nb", {L"a", L"b"}, {0}},
      {L"a\r", true, L"a\r", {L"a", L""}, {0}},
      {L"", true, L"", {}, {}},
      {L"a\r\nb", false, L"ab", {L"ab"}, {}},
      {L"", false, L"", {L""}, {}},
  };
  for (const Case& c : cases) {
    m_model->SetMultiLine(c.multiLine ? TRUE : FALSE);
    m_model->SetText(c.text);
    EXPECT_EQ(Text(), c.stored) << c.text;
    EXPECT_EQ(Rows(), c.rows) << c.text;
    EXPECT_EQ(Flags(m_model), c.innerFlags) << c.text;
  }
}

TEST_F(EditTextModelTest, AnEmptyMultiLineTextHasNoRowsButOriginIsValid) {
  MultiLine(L"");
  EXPECT_EQ(m_model->GetLineCount(), 0);
  TextPosition out{};
  POINT caret{};
  // Position 0, 0 names no existing row here, yet it is accepted; otherwise nothing could be typed
  // into an empty text.
  m_model->InsertWideChar(&out, {0, 0}, &caret, L'x');
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"x"});
  EXPECT_EQ(out, (TextPosition{0, 1}));
  EXPECT_EQ(caret.x, 10);
  TextPosition end{};
  m_model->SetText(L"");
  EXPECT_EQ(*m_model->MoveTextEnd(&end, &caret), kNoTextPosition);
}

TEST_F(EditTextModelTest, CharacterLimitCountsWideCharactersTwice) {
  MultiLine(L"ab");
  m_model->SetMaxChars(3);
  TextPosition out{};
  POINT caret{};
  // The ideograph counts as 2, and 2 + 2 exceeds the limit of 3, so the text and the position
  // stay.
  m_model->InsertWideChar(&out, {0, 2}, &caret, L'\x4E2D');
  EXPECT_EQ(Text(), L"ab");
  EXPECT_EQ(out, (TextPosition{0, 2}));
  m_model->SetText(L"abx");
  // The limit cuts at the end of the text and not at the insertion: c goes in front and x drops
  // out.
  m_model->InsertInputChar(&out, {0, 0}, &caret, L'c');
  EXPECT_EQ(Text(), L"cab");
  EXPECT_EQ(out, (TextPosition{0, 1}));

  m_model->SetMaxChars(10);
  m_model->SetText(L"0123456789012");
  EXPECT_EQ(Text(), L"0123456789");
  m_model->SetText(L"\x4E00\x4E01\x4E02\x4E03\x4E04\x4E05\x4E06");
  EXPECT_EQ(Text(), L"\x4E00\x4E01\x4E02\x4E03\x4E04");
}

TEST_F(EditTextModelTest, WrappingByModeWidthAndLineLimit) {
  MultiLine(L"");
  m_model->SetWrap(TRUE, 80);
  m_model->SetWrapMode(1);
  // Eight characters fit into 80, which would cut inside world; mode 1 moves the cut back behind
  // the blank. The widest row then has six characters, hence 60.
  m_model->SetText(L"hello world");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello ", L"world"}));
  EXPECT_EQ(Flags(m_model), std::vector<int>{1});
  EXPECT_EQ(Extent().cx, 60);
  EXPECT_EQ(Extent().cy, 50);

  // A word that fits exactly keeps the blanks after it at the end of its row: the next row
  // starts with the next word, not with a gap.
  m_model->SetWrap(TRUE, 50);
  m_model->SetText(L"hello world");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello ", L"world"}));
  m_model->SetText(L"hello  \tworld again");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello  \t", L"world ", L"again"}));
  m_model->SetText(L"helloworld ok");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello", L"world ", L"ok"})) << "a longer word is still cut";
  m_model->SetWrap(TRUE, 80);

  m_model->SetWrapMode(0);
  m_model->SetText(L"hello world");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello wo", L"rld"}));
  // SetWrap lays the stored text out again by itself, without another SetText.
  m_model->SetWrap(TRUE, 50);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello", L" worl", L"d"})) << "without word breaks nothing moves";
  m_model->SetWrap(TRUE, 80);
  m_model->SetText(L"hello world");
  EXPECT_EQ(Flags(m_model), std::vector<int>{1});
  EXPECT_EQ(Extent().cx, 80);
  EXPECT_EQ(Extent().cy, 50);

  m_model->SetWrap(TRUE, 15);
  // An ideograph of 20 is wider than the limit of 15, but a row takes at least one character, or
  // the layout would never advance. The literal is split because an a right after the escape would
  // be read as a further hex digit.
  m_model->SetText(L"\x4E2D" L"a");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"\x4E2D", L"a"}));

  m_model->SetWrap(TRUE, 80);
  m_model->SetMaxLines(2);
  // The text behind the second break is dropped with the third row, while the break itself stays
  // stored.
  m_model->SetText(L"a\nb\nc");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(Text(), L"a\nb\n");

  m_model->SetMaxLines(-1);
  m_model->SetLineSpacing(4);
  m_model->SetText(L"a\nb\nc");
  // Three rows of 25 give 75; the line spacing of 4 does not enter the extent.
  EXPECT_EQ(Extent().cy, 75);
}

TEST_F(EditTextModelTest, AWidthGivenWhileNothingWrapsHoldsOnceWrappingStarts) {
  using RowList = std::vector<std::wstring>;
  MultiLine(L"hello world");
  m_model->SetWrapMode(0);
  m_model->SetWrap(FALSE, 50);
  EXPECT_EQ(Rows(), RowList{L"hello world"});
  m_model->SetWrap(FALSE, 80);
  EXPECT_EQ(Rows(), RowList{L"hello world"});
  m_model->SetWrap(TRUE, 80);
  EXPECT_EQ(Rows(), (RowList{L"hello wo", L"rld"})) << "the last width given";
  m_model->SetWrap(FALSE, 50);
  EXPECT_EQ(Rows(), RowList{L"hello world"});

  // A single-line text given a wrap width wraps at it once it may hold lines.
  m_model->SetMultiLine(FALSE);
  m_model->SetWrap(TRUE, 50);
  // A single-line text ignores the width but keeps it, so turning multi-line on is enough to cut
  // at five characters.
  EXPECT_EQ(Rows(), RowList{L"hello world"});
  m_model->SetMultiLine(TRUE);
  EXPECT_EQ(Rows(), (RowList{L"hello", L" worl", L"d"}));
}

TEST_F(EditTextModelTest, WithoutAFontNothingHasASize) {
  m_model->SetMultiLine(TRUE);
  m_model->SetWrap(TRUE, 15);
  // Without a font no width can be measured, so only the line break divides the text and the limit
  // of 15 has no effect.
  m_model->SetText(L"hello\nworld");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"hello", L"world"}));
  EXPECT_EQ(Extent().cx, 0);
  EXPECT_EQ(Extent().cy, 0);
  EXPECT_EQ(m_model->GetLineHeight(), 0);
  POINT point{7, 7};
  m_model->PointFromPosition({1, 3}, &point);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);
  TextPosition out{};
  EXPECT_EQ(*m_model->MoveUp(&out, {1, 3}, &point), (TextPosition{1, 3}));
  EXPECT_EQ(*m_model->MoveDown(&out, {0, 3}, &point), (TextPosition{0, 3}));
}

TEST_F(EditTextModelTest, IndexesAndPositionsInvertEachOther) {
  MultiLine(L"");
  m_model->SetWrap(TRUE, 80);
  m_model->SetWrapMode(1);
  m_model->SetText(L"hello world\n\nab");
  const int length = static_cast<int>(Text().size());
  // The rows are hello with its blank, world, an empty one and ab, starting at indexes 0, 6, 12
  // and 13. The loop includes index 15, the end position behind the last character.
  for (int index = 0; index <= length; ++index) {
    TextPosition position{};
    m_model->IndexToPosition(&position, index);
    EXPECT_EQ(m_model->PositionToIndex(position), index) << index;
  }
  TextPosition position{};
  // Index 6 could be the end of row 0 or the start of row 1; the earlier row wins.
  EXPECT_EQ(*m_model->IndexToPosition(&position, 6), (TextPosition{0, 6}));  // the wrap point
  const TextPosition end{3, 2};
  EXPECT_EQ(*m_model->IndexToPosition(&position, -1), end);
  EXPECT_EQ(*m_model->IndexToPosition(&position, length + 1), end);
  // An invalid position answers 0, the same as the origin, so the result alone does not tell a
  // caller which it was.
  EXPECT_EQ(m_model->PositionToIndex({9, 0}), 0);
  EXPECT_EQ(m_model->PositionToIndex({0, 7}), 0);
  m_model->SetText(L"");
  EXPECT_EQ(*m_model->IndexToPosition(&position, 5), (TextPosition{0, 0}));
}

TEST_F(EditTextModelTest, APointFindsTheNearestColumnTheLeftmostOnATie) {
  // Control characters are 0 wide, ASCII 10 and other characters 20: several columns may share
  // a width. The nearest column is found as a walk over every column finds it.
  const std::wstring row = L"ab\x01\x02c\u4E2Dd\x03\x04";
  MultiLine(row.c_str());
  const auto widthOf = [&](std::size_t column) { return m_font.GetTextWidth(row.c_str(), static_cast<int>(column)); };
  // The row is 60 wide, so the range runs past both of its ends.
  for (int x = -12; x <= 90; ++x) {
    int best = 0;
    long long bestDistance = -1;
    for (std::size_t column = 0; column <= row.size(); ++column) {
      const long long distance = std::llabs(static_cast<long long>(widthOf(column)) - x);
      // The strict comparison keeps the earlier column on a tie: x = 25 is 5 away from both 20 and
      // 30 and yields the column at 20.
      if (bestDistance < 0 || distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(column);
      }
    }
    TextPosition out{};
    POINT caret{};
    EXPECT_EQ(*m_model->PositionFromPoint(&out, POINT{x, 3}, &caret), (TextPosition{0, best})) << x;
    EXPECT_EQ(caret.x, widthOf(static_cast<std::size_t>(best))) << x;
  }
}

TEST_F(EditTextModelTest, CaretsOfALongRowAreItsPrefixWidths) {
  std::wstring row;
  // Every seventh character is an ideograph, 429 of the 3000, so the whole row is 30000 + 4290 =
  // 34290 wide.
  for (int i = 0; i < 3000; ++i) row += (i % 7 == 3) ? L'\u4E2D' : static_cast<wchar_t>(L'a' + i % 26);
  MultiLine(row.c_str());
  for (int column : {0, 1, 2999, 3000, 1234}) {
    POINT point{};
    m_model->PointFromPosition({0, column}, &point);
    EXPECT_EQ(point.x, m_font.GetTextWidth(row.c_str(), column)) << column;
  }
  EXPECT_EQ(Extent().cx, m_font.GetTextWidth(row.c_str(), static_cast<int>(row.size())));
  // A character typed in the middle moves the carets after it.
  TextPosition out{};
  POINT caret{};
  m_model->InsertWideChar(&out, {0, 1500}, &caret, L'\u4E2D');
  EXPECT_EQ(out, (TextPosition{0, 1501}));
  row.insert(1500, 1, L'\u4E2D');
  EXPECT_EQ(caret.x, m_font.GetTextWidth(row.c_str(), 1501));
  POINT end{};
  m_model->PointFromPosition({0, 3001}, &end);
  EXPECT_EQ(end.x, m_font.GetTextWidth(row.c_str(), 3001));
}

TEST_F(EditTextModelTest, PointsAndPositions) {
  MultiLine(L"ab\ncd");
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->PositionFromPoint(&out, POINT{15, 3}, &caret), (TextPosition{0, 1}));  // tie: left
  EXPECT_EQ(caret.x, 10);
  // 16 is 4 away from column 2 and 6 away from column 1. A point above or below the text is taken
  // to the nearest row, so y = 500 finds row 1.
  EXPECT_EQ(*m_model->PositionFromPoint(&out, POINT{16, 3}, &caret), (TextPosition{0, 2}));
  EXPECT_EQ(*m_model->PositionFromPoint(&out, POINT{0, 500}, &caret), (TextPosition{1, 0}));
  EXPECT_EQ(caret.y, 25);
  EXPECT_EQ(*m_model->PositionFromPoint(&out, POINT{-5, -5}, &caret), (TextPosition{0, 0}));
  POINT point{};
  m_model->PointFromPosition({1, 2}, &point);
  EXPECT_EQ(point.x, 20);
  EXPECT_EQ(point.y, 25);
  m_model->PointFromPosition({1, 3}, &point);  // past the row: the origin
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);
}

TEST_F(EditTextModelTest, CaretMovement) {
  MultiLine(L"a\nb");
  m_model->SetLineSpacing(4);
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->MoveDown(&out, {0, 1}, &caret), (TextPosition{1, 1}));
  // The second row starts one row height and one spacing down: 25 + 4 = 29.
  EXPECT_EQ(caret.y, 29);
  EXPECT_EQ(*m_model->MoveUp(&out, {1, 1}, &caret), (TextPosition{0, 1}));
  EXPECT_EQ(*m_model->MoveDown(&out, {1, 0}, &caret), (TextPosition{1, 0}));
  EXPECT_EQ(*m_model->MoveUp(&out, {0, 1}, &caret), (TextPosition{0, 1}));
  // Left from the start of a row goes to the end of the one before, and right from the end of a
  // row to the start of the next.
  EXPECT_EQ(*m_model->MoveLeft(&out, {1, 0}, &caret), (TextPosition{0, 1}));
  EXPECT_EQ(*m_model->MoveLeft(&out, {0, 0}, &caret), (TextPosition{0, 0}));
  EXPECT_EQ(*m_model->MoveRight(&out, {0, 1}, &caret), (TextPosition{1, 0}));
  EXPECT_EQ(*m_model->MoveRight(&out, {1, 1}, &caret), (TextPosition{1, 1}));
  EXPECT_EQ(*m_model->MoveLineEnd(&out, {0, 0}, &caret), (TextPosition{0, 1}));
  // A missing row gives the origin here, unlike MoveLeft, which returns the invalid position.
  EXPECT_EQ(*m_model->MoveLineEnd(&out, {5, 0}, &caret), (TextPosition{0, 0}));
  EXPECT_EQ(*m_model->MoveLeft(&out, {0, 5}, &caret), (TextPosition{0, 5}));  // invalid: as given
  m_model->SetText(L"ab\n");
  EXPECT_EQ(*m_model->MoveTextEnd(&out, &caret), (TextPosition{1, 0}));
}

}  // namespace
