// The display-only model measures one line and refuses every edit; component 220 is nothing
// but the component machinery.
#include <gtest/gtest.h>

#include "EditTextModelFixture.h"
#include "orvic/ITextModel.h"
#include "support/FixedAdvanceFont.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "text/models/EditTextModelDefault.h"

namespace {

using Orvic::EditTextModelDefault;
using OrvicTest::FixedAdvanceFont;

// Checks the model that only displays text: it measures the whole text as one line through its
// font and answers editing calls with no position. The tests give it text and font in varying
// order and read the result back through the extent, the line queries and the getters. The helper
// here starts from -7 in both sizes, so a call that writes nothing cannot pass for a size of zero.
// The last test only makes component 220 and asks for its identity.
SIZE ExtentOf(EditTextModelDefault& model) {
  SIZE size{-7, -7};
  EXPECT_EQ(model.GetTextExtent(&size), &size);
  return size;
}

TEST(EditTextModelDefaultTest, WithoutAFontEverythingMeasuresZero) {
  EditTextModelDefault model;
  model.SetText(L"hello");
  EXPECT_EQ(ExtentOf(model).cx, 0);
  EXPECT_EQ(ExtentOf(model).cy, 0);
  EXPECT_EQ(model.GetLineHeight(), 0);
  EXPECT_EQ(model.GetModelKind(), kEditTextModelKind);
  EXPECT_EQ(model.GetFont(), nullptr);
}

TEST(EditTextModelDefaultTest, FontAndTextInEitherOrderGiveTheSameExtent) {
  FixedAdvanceFont font;
  EditTextModelDefault fontFirst;
  fontFirst.SetFont(&font);
  fontFirst.SetText(L"ab\x4E2D");
  EditTextModelDefault textFirst;
  textFirst.SetText(L"ab\x4E2D");
  textFirst.SetFont(&font);
  for (EditTextModelDefault* model : {&fontFirst, &textFirst}) {
    // a and b are 10 wide each and the ideograph 20, which makes 40. Setting either part measures
    // again, so the order does not matter.
    EXPECT_EQ(ExtentOf(*model).cx, 40);
    EXPECT_EQ(ExtentOf(*model).cy, 25);
    EXPECT_EQ(model->GetLineHeight(), 25);
  }
}

TEST(EditTextModelDefaultTest, NullFontAndNullTextKeepWhatIsHeld) {
  FixedAdvanceFont font;
  EditTextModelDefault model;
  model.SetFont(&font);
  model.SetText(L"abc");
  // Null is ignored and not taken as a request to clear, so the extent stays at three characters
  // of 10.
  model.SetFont(nullptr);
  model.SetText(nullptr);
  EXPECT_EQ(model.GetFont(), &font);
  EXPECT_STREQ(model.GetText(), L"abc");
  EXPECT_EQ(ExtentOf(model).cx, 30);
  EXPECT_EQ(ExtentOf(model).cy, 25);
}

TEST(EditTextModelDefaultTest, LinesAreTheWholeText) {
  EditTextModelDefault model;
  // One line is reported even before any text is set.
  EXPECT_EQ(model.GetLineCount(), 1);
  model.SetText(L"abc");
  EXPECT_EQ(model.GetLineCount(), 1);
  EXPECT_EQ(model.GetLineLength(0), 3);
  EXPECT_EQ(model.GetLineLength(1), 0);
  int start = 5;
  int end = 5;
  // The row number does not matter here: row 1 still gives the whole text, although GetLineLength
  // answers 0 for it. Both selection columns become -1, for no selection.
  EXPECT_STREQ(model.GetLineText(1, &start, &end), L"abc");
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
}

TEST(EditTextModelDefaultTest, EditingOperationsAnswerNoPositionAndTouchNothingElse) {
  FixedAdvanceFont font;
  EditTextModelDefault model;
  model.SetFont(&font);
  model.SetText(L"abc");
  const TextPosition at{0, 1};
  const POINT untouched{33, 44};
  using Op = TextPosition* (*)(EditTextModelDefault&, TextPosition*, POINT*);
  // Captureless lambdas convert to plain function pointers, so calls with different parameters can
  // share one table and one check.
  const Op ops[] = {
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.PositionFromPoint(o, POINT{5, 5}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.MoveLeft(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.MoveRight(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.MoveUp(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.MoveDown(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.InsertWideChar(o, {0, 1}, p, L'x'); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.InsertInputChar(o, {0, 1}, p, L'x'); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.DeleteBackward(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.DeleteForward(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.DeleteSelection(o, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.InsertText(o, {0, 1}, p, L"x"); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.MoveLineEnd(o, {0, 1}, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT* p) { return m.MoveTextEnd(o, p); },
      [](EditTextModelDefault& m, TextPosition* o, POINT*) { return m.IndexToPosition(o, 1); },
  };
  for (std::size_t i = 0; i < std::size(ops); ++i) {
    // Both outputs start from recognisable values: the position must be overwritten with -1, -1,
    // while the caret point must stay at 33, 44.
    TextPosition out = at;
    POINT point = untouched;
    EXPECT_EQ(ops[i](model, &out, &point), &out) << i;
    EXPECT_EQ(out.line, -1) << i;
    EXPECT_EQ(out.column, -1) << i;
    EXPECT_EQ(point.x, untouched.x) << i;
    EXPECT_EQ(point.y, untouched.y) << i;
  }
  POINT point = untouched;
  model.PointFromPosition(at, &point);
  EXPECT_EQ(point.x, untouched.x);
  EXPECT_EQ(point.y, untouched.y);
  EXPECT_EQ(model.PositionToIndex(at), -1);
  wchar_t buffer[kSelectedTextChars] = L"kept";
  EXPECT_EQ(model.GetSelectedText(buffer), buffer);
  EXPECT_STREQ(buffer, L"kept");
  // One model ran through the whole table, so this also shows that no insertion or deletion
  // reached the text.
  EXPECT_STREQ(model.GetText(), L"abc");
}

TEST(BaseOnlyComponent220Test, AnswersItsIdVersionAndKind) {
  ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr);
  IComponent* component = OrvicTest::ProductModuleEntries::Get().createComponent(220, 0);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentId(), 220u);
  EXPECT_EQ(component->GetVersion(), 1);
  // The text model interface is reached from the component interface by a run-time cast, which
  // gives null if the object does not implement it.
  auto* model = dynamic_cast<ITextModelBase*>(component);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetModelKind(), kModel220Kind);
  component->Release(0);
}

}  // namespace
