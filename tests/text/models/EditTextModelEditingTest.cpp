// The edit text model's edits: insertion around a selection, deletion, typing rules, the
// selection and its text, and the model as the object pool makes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditTextModelFixture.h"
#include "orvic/IImplementationSelectors.h"

namespace {

using OrvicTest::EditTextModelTest;

// Drives the editing calls of the edit text model and checks the position they answer, the caret
// point and the stored text. A model from the fixture gets its font and text through MultiLine,
// then a selection or a typing rule, then an edit, whose answered position can be fed into the
// next one. Edits depend on the selection held by the model as well as on the position passed in,
// so the selection has to be set first. The last test makes the model through the object pool
// instead.
TEST_F(EditTextModelTest, InsertTextReplacesTheSelection) {
  struct Case {
    TextPosition at;
    std::wstring text;
    TextPosition after;
  };
  // Removing bc from abcdef leaves adef. Column 5 lies past the selection and becomes 5 - 2 = 3,
  // so XY lands after ade and the caret ends at 3 + 2 = 5. Column 2 lies inside and falls back to
  // 1.
  const Case cases[] = {
      {{0, 5}, L"adeXYf", {0, 5}},  // after the selection: moves back by its length
      {{0, 2}, L"aXYdef", {0, 3}},  // inside it: to its start
      {{0, 0}, L"XYadef", {0, 2}},  // before it: stays
  };
  for (const Case& c : cases) {
    MultiLine(L"abcdef");
    m_model->SetSelection({0, 1}, {0, 3});
    TextPosition out{};
    POINT caret{};
    EXPECT_EQ(*m_model->InsertText(&out, c.at, &caret, L"XY"), c.after) << c.text;
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(caret.x, c.after.column * 10);
  }
}

TEST_F(EditTextModelTest, DeletingAtTheEdgesChangesNothing) {
  MultiLine(L"ab\ncd");
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->DeleteBackward(&out, {0, 0}, &caret), (TextPosition{0, 0}));
  EXPECT_EQ(*m_model->DeleteForward(&out, {1, 2}, &caret), (TextPosition{1, 2}));
  EXPECT_EQ(Text(), L"ab\ncd");
  // A row that does not exist makes DeleteBackward answer no position, while DeleteForward hands
  // an invalid position back as it came.
  EXPECT_EQ(*m_model->DeleteBackward(&out, {4, 0}, &caret), kNoTextPosition);
  EXPECT_EQ(*m_model->DeleteForward(&out, {0, 9}, &caret), (TextPosition{0, 9}));
  EXPECT_EQ(Text(), L"ab\ncd");
  // At the start of a row the line break before it is deleted: the rows join, and the caret stands
  // where the first one ended, at column 2.
  EXPECT_EQ(*m_model->DeleteBackward(&out, {1, 0}, &caret), (TextPosition{0, 2}));
  EXPECT_EQ(Text(), L"abcd");
  EXPECT_EQ(*m_model->DeleteForward(&out, {0, 1}, &caret), (TextPosition{0, 1}));
  EXPECT_EQ(Text(), L"acd");
}

TEST_F(EditTextModelTest, DeleteSelectionEmptiesItAndJoinsItsEnds) {
  MultiLine(L"abcdef");
  m_model->SetSelection({0, 1}, {0, 3});
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->DeleteSelection(&out, &caret), (TextPosition{0, 1}));
  EXPECT_EQ(Text(), L"adef");
  wchar_t buffer[kSelectedTextChars] = L"x";
  // Deleting also clears the selection, so the x in the buffer is overwritten by an empty string
  // and the row reports -1 for both columns.
  EXPECT_STREQ(m_model->GetSelectedText(buffer), L"");
  int start = 0;
  int end = 0;
  m_model->GetLineText(0, &start, &end);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
  EXPECT_EQ(*m_model->DeleteSelection(&out, &caret), kNoTextPosition);
  EXPECT_EQ(Text(), L"adef");
}

TEST_F(EditTextModelTest, SelectionEndsGivenLatestFirstEraseOnlyBetweenThem) {
  MultiLine(L"abcdef");
  // The later end is given first, so the model has to order the ends before it copies or erases
  // columns 1 to 3.
  m_model->SetSelection({0, 3}, {0, 1});
  wchar_t buffer[kSelectedTextChars] = {};
  EXPECT_STREQ(m_model->GetSelectedText(buffer), L"bc");
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->DeleteSelection(&out, &caret), (TextPosition{0, 1}));
  EXPECT_EQ(Text(), L"adef");
}

TEST_F(EditTextModelTest, NumberOnlyAndPasswordRules) {
  MultiLine(L"");
  m_model->SetNumberOnly(TRUE);
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->InsertInputChar(&out, {0, 0}, &caret, L'a'), (TextPosition{0, 0}));
  EXPECT_EQ(Text(), L"");
  // Only InsertInputChar applies the digit rule. InsertWideChar and InsertText let letters through
  // even while it is on, which gives 7ab.
  m_model->InsertInputChar(&out, {0, 0}, &caret, L'7');
  m_model->InsertWideChar(&out, out, &caret, L'a');
  m_model->InsertText(&out, out, &caret, L"b");
  EXPECT_EQ(Text(), L"7ab");

  m_model->SetNumberOnly(FALSE);
  m_model->SetPassword(TRUE);
  m_model->SetText(L"");
  // A typed character is stored as the asterisk itself, while text given by SetText is stored as
  // it is and masked only in the rows.
  m_model->InsertInputChar(&out, {0, 0}, &caret, L'q');
  EXPECT_EQ(Text(), L"*");
  m_model->SetText(L"abc");
  EXPECT_STREQ(m_model->GetLineText(0, nullptr, nullptr), L"***");
  EXPECT_EQ(Text(), L"abc");
}

TEST_F(EditTextModelTest, TypedCharactersArriveWholeUnlessALeadByteIsHeld) {
  MultiLine(L"");
  TextPosition out{};
  POINT caret{};
  m_model->InsertInputChar(&out, {0, 0}, &caret, L'\x4E2D');
  m_model->InsertInputChar(&out, out, &caret, L'\x00E9');
  EXPECT_EQ(Text(), L"\x4E2D\x00E9");

  // Once the predicate names 0x81 a lead byte, that character is held back and the position stays.
  // The next one completes the pair: 0x81 * 256 + 0x40 = 0x8140 goes in as one character.
  m_model->SetLeadBytePredicate([](wchar_t ch) { return ch == 0x81; });
  EXPECT_EQ(*m_model->InsertInputChar(&out, {0, 2}, &caret, 0x81), (TextPosition{0, 2}));
  EXPECT_EQ(Text(), L"\x4E2D\x00E9");
  EXPECT_EQ(*m_model->InsertInputChar(&out, {0, 2}, &caret, 0x40), (TextPosition{0, 3}));
  EXPECT_EQ(Text(), L"\x4E2D\x00E9\x8140");
}

TEST_F(EditTextModelTest, LineBreaksFollowMultiLineAndTheLineLimit) {
  MultiLine(L"ab");
  m_model->SetMaxLines(2);
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->InsertWideChar(&out, {0, 1}, &caret, L'\r'), (TextPosition{1, 0}));
  EXPECT_EQ(Text(), L"a\nb");
  // Two rows exist already, so a further break is refused and the position comes back unchanged.
  EXPECT_EQ(*m_model->InsertWideChar(&out, {1, 1}, &caret, L'\n'), (TextPosition{1, 1}));
  EXPECT_EQ(Text(), L"a\nb");
  m_model->SetMultiLine(FALSE);
  m_model->SetText(L"ab");
  EXPECT_EQ(*m_model->InsertInputChar(&out, {0, 1}, &caret, L'\n'), (TextPosition{0, 1}));
  EXPECT_EQ(Text(), L"ab");
}

TEST_F(EditTextModelTest, SelectionReportsColumnsPerRow) {
  MultiLine(L"abcd\nef\ngh");
  m_model->SetSelection({0, 2}, {2, 1});
  // Row 0 is selected from column 2 to its end at 4, row 1 whole, and row 2 up to column 1. The
  // copied text puts a line break between the rows.
  const std::pair<int, int> expected[] = {{2, 4}, {0, 2}, {0, 1}};
  for (int row = 0; row < 3; ++row) {
    int start = 9;
    int end = 9;
    m_model->GetLineText(row, &start, &end);
    EXPECT_EQ(start, expected[row].first) << row;
    EXPECT_EQ(end, expected[row].second) << row;
  }
  wchar_t buffer[kSelectedTextChars] = {};
  EXPECT_STREQ(m_model->GetSelectedText(buffer), L"cd\nef\ng");
  m_model->SetSelection({5, 0}, {0, 1});  // invalid: unchanged
  EXPECT_STREQ(m_model->GetSelectedText(buffer), L"cd\nef\ng");
  // Giving no position for both ends clears the selection, whereas a row that does not exist
  // leaves the old one standing.
  m_model->SetSelection(kNoTextPosition, kNoTextPosition);
  EXPECT_STREQ(m_model->GetSelectedText(buffer), L"");
  EXPECT_EQ(m_model->GetLineText(3, nullptr, nullptr), nullptr);
}

TEST_F(EditTextModelTest, SelectedTextIsCutToTheCallersBuffer) {
  const std::wstring text(2000, L'k');
  MultiLine(text.c_str());
  m_model->SetSelection({0, 0}, kNoTextPosition);
  // The caller provides kSelectedTextChars characters, the last of them for the terminator. The
  // spare ones filled with # show a write past that size.
  std::vector<wchar_t> buffer(kSelectedTextChars + 8, L'#');
  m_model->GetSelectedText(buffer.data());
  EXPECT_EQ(std::wstring(buffer.data()), text.substr(0, kSelectedTextChars - 1));
  EXPECT_EQ(buffer[kSelectedTextChars], L'#');
}

TEST_F(EditTextModelTest, InvalidPositionsEditNothing) {
  using Edit = TextPosition* (*)(Orvic::EditTextModel*, TextPosition*, TextPosition, POINT*);
  struct Case {
    const char* name;
    Edit edit;
    bool answersNoPosition;  // (-1, -1) instead of the position as given
  };
  const Case cases[] = {
      {"InsertWideChar", [](Orvic::EditTextModel* m, TextPosition* o, TextPosition p, POINT* c) {
         return m->InsertWideChar(o, p, c, L'x'); }, false},
      {"InsertInputChar", [](Orvic::EditTextModel* m, TextPosition* o, TextPosition p, POINT* c) {
         return m->InsertInputChar(o, p, c, L'x'); }, false},
      {"InsertText", [](Orvic::EditTextModel* m, TextPosition* o, TextPosition p, POINT* c) {
         return m->InsertText(o, p, c, L"xy"); }, false},
      {"DeleteForward", [](Orvic::EditTextModel* m, TextPosition* o, TextPosition p, POINT* c) {
         return m->DeleteForward(o, p, c); }, false},
      {"DeleteBackward", [](Orvic::EditTextModel* m, TextPosition* o, TextPosition p, POINT* c) {
         return m->DeleteBackward(o, p, c); }, true},
  };
  // A negative row, a negative column, a column past the two characters of row 0, a row past the
  // last one, and the no-position value. Column 2 would still be valid, as the end of the row.
  const TextPosition invalid[] = {{-1, 0}, {0, -1}, {0, 3}, {2, 0}, {-1, -1}};
  MultiLine(L"ab\ncd");
  for (const Case& c : cases) {
    for (const TextPosition at : invalid) {
      TextPosition out{};
      POINT caret{};
      EXPECT_EQ(c.edit(m_model, &out, at, &caret), &out) << c.name;
      EXPECT_EQ(out, c.answersNoPosition ? kNoTextPosition : at) << c.name << " " << at;
      EXPECT_EQ(Text(), L"ab\ncd") << c.name << " " << at;
    }
  }
}

TEST_F(EditTextModelTest, NullTextAndFontAreIgnored) {
  MultiLine(L"abc");
  m_model->SetText(nullptr);
  m_model->SetFont(nullptr);
  EXPECT_EQ(Text(), L"abc");
  EXPECT_EQ(m_model->GetFont(), &m_font);
  TextPosition out{};
  POINT caret{};
  EXPECT_EQ(*m_model->InsertText(&out, {0, 1}, &caret, nullptr), (TextPosition{0, 1}));
  EXPECT_EQ(Text(), L"abc");
  const std::wstring large(100000, L'z');
  m_model->SetText(large.c_str());
  EXPECT_EQ(Text().size(), large.size());
}

TEST(EditTextModelPoolTest, ThePoolMakesTheEditTextModelForKindTwo) {
  ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr);
  IComponent* poolComponent = OrvicTest::ProductModuleEntries::Get().createComponent(kKindObjectPoolId, 0);
  auto* pool = dynamic_cast<IKindObjectPool*>(poolComponent);
  ASSERT_NE(pool, nullptr);
  ITextModelBase* object = pool->CreateObject(kEditTextModelKind);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetModelKind(), kEditTextModelKind);
  // The pool hands out the base interface, so the casts check the concrete class and the component
  // id behind it. The object goes back through the pool and not through Release.
  ASSERT_NE(dynamic_cast<Orvic::EditTextModel*>(object), nullptr);
  EXPECT_EQ(dynamic_cast<IComponent*>(object)->GetComponentId(), kEditTextModelId);
  pool->ReleaseObject(object);
}

}  // namespace
