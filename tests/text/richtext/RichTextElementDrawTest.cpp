// Rich text elements drawn through the text renderer and collected as paint records: the
// zeroed draw record they fill and the characters they hand the text object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementFixture.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextLinkElement.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// These tests load text into an element, place it at document position 10 and let it draw, either
// straight to the canvas or into paint records. What reaches the text renderer is then read back
// as a TextDrawRecord with its characters and compared field by field. The default font is shared
// between elements, so it is dropped after the base SetUp and again before the base TearDown,
// which keeps a font of one test's services out of the next test.
class RichTextDrawTest : public TextElementTest {
 protected:
  void SetUp() override {
    TextElementTest::SetUp();
    RichTextTextElement::ForgetSharedDefaultFontForTest();
  }
  void TearDown() override {
    RichTextTextElement::ForgetSharedDefaultFontForTest();
    TextElementTest::TearDown();
  }
  // Text placed at 10 with the middle characters selected.
  template <class T>
  static void Fill(T& element, const wchar_t* text) {
    // Only the text is set, so the colours checked in the tests are the defaults of the element's
    // own class.
    CPropertySet set;
    set.SetString(kRichTextTextId, text);
    element.LoadFromPropertySet(&set);
    // The end is inclusive: "abcd" covers 10 to 13. Starting at 10 instead of 0 shows whether
    // document positions are turned into character indexes correctly.
    element.SetRange(10, 10 + static_cast<int>(std::wstring(text).size()) - 1);
  }
};

TEST_F(RichTextDrawTest, DrawingFillsAZeroedRecordAndGivesTheCharactersOfTheRange) {
  RichTextFontElement run;
  Fill(run, L"abcd");
  run.SetSelectionRange(11, 12);
  run.SetAlpha(200);
  // Only border fields are filled in, so the projection and user effect stay zero in the effect
  // handed over.
  TextDrawRecord effect{};
  effect.borderOn = 1;
  effect.borderWidth = 3;
  run.SetTextEffect(effect);
  const RECT clip{1, 2, 300, 400};
  // Positions 11..13 are the characters 1 to 3 of "abcd", hence the text "bcd" below.
  run.Draw(&m_canvas, 5, 6, 11, 13, clip);
  // Out of range: nothing drawn.
  run.Draw(&m_canvas, 5, 6, 12, 11, clip);
  run.Draw(&m_canvas, 5, 6, 9, 13, clip);
  const auto calls = DrawCalls();
  // Three draws were asked for, but the reversed range and the one starting at 9, before the
  // element, add no call.
  ASSERT_EQ(calls.size(), 1u);
  const TextDrawRecord& record = calls[0].record;
  EXPECT_EQ(calls[0].text, L"bcd");
  EXPECT_EQ(record.x, 5);
  EXPECT_EQ(record.y, 6);
  // The clip passes through unchanged: 1 + 2 + 300 + 400 = 703.
  EXPECT_EQ(record.clip.left + record.clip.top + record.clip.right + record.clip.bottom, 703);
  EXPECT_EQ(record.selectTextColor, 0xFFFFFFu);
  EXPECT_EQ(record.selectBgColor, 0xCC6A24u);
  EXPECT_EQ(record.alpha, 200);
  EXPECT_EQ(record.borderOn, 1);
  EXPECT_EQ(record.borderWidth, 3);
  // Compares the whole font description byte by byte, including the part of the face name behind
  // its terminator.
  EXPECT_EQ(std::memcmp(&record.font, &run.GetLogFont(), sizeof(LOGFONTW)), 0);
  EXPECT_EQ(record.userEffect + record.alignment + record.lineSpacing + record.drawOption, 0u);
}

TEST_F(RichTextDrawTest, PaintRecordsPairTheListsTextObjectWithTheRecord) {
  RichTextLinkElement link;
  Fill(link, L"ab");
  PaintRecordList list;
  PaintRecordPair pairs[2];
  // Goes in as the room in pairs and comes out as the number of pairs written, so 2 becomes 1.
  int count = 2;
  const RECT clip{0, 0, 50, 50};
  // A missing list, missing pairs or no room each give 0. The count must survive these refusals,
  // because the successful call below uses it as its capacity.
  EXPECT_EQ(link.CollectPaintRecords(nullptr, pairs, &count, 0, 0, 10, 11, clip), 0);
  EXPECT_EQ(link.CollectPaintRecords(&list, nullptr, &count, 0, 0, 10, 11, clip), 0);
  int none = 0;
  EXPECT_EQ(link.CollectPaintRecords(&list, pairs, &none, 0, 0, 10, 11, clip), 0);
  ASSERT_EQ(link.CollectPaintRecords(&list, pairs, &count, 7, 8, 10, 11, clip), 1);
  EXPECT_EQ(count, 1);
  ASSERT_NE(pairs[0].record, nullptr);
  const auto* record = static_cast<const TextDrawRecord*>(pairs[0].record);
  // A link's default colours: its selected text differs from the white of a font run, and its
  // normal text has the colour that a font run uses behind selected text.
  EXPECT_EQ(record->selectTextColor, 0x00FF00u);
  EXPECT_EQ(record->textColor, 0xCC6A24u);
  EXPECT_EQ(record->x, 7);
  auto* model = static_cast<IEditTextModel*>(pairs[0].drawer);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(std::wstring(model->GetText()), L"ab");
  // Comes last because the record and the text object read above were handed out through this list
  // and are not used after it is cleared.
  list.Clear();
}

}  // namespace
}  // namespace OrvicTest
