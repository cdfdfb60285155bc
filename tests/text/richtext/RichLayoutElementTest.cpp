// The multi-row rich text element: its slots, the operations it hands to its layout and
// document, its own element answers, properties and size, the rows drawn for a clip, the trace
// of a row inside a rectangle, and its element host side.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orvic/IRichLayoutElement.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "scene/painting/PaintRecordList.h"
#include "support/DebugCapture.h"
#include "support/RecordingElementHost.h"
#include "support/RectCompare.h"
#include "support/VirtualSlot.h"
#include "text/richtext/RichLayoutElementFixture.h"
#include "uilib/win_control/WinControlKeys.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// ---------------------------------------------------------------------------------------
// Interface
// ---------------------------------------------------------------------------------------

TEST(RichLayoutElementSlots, TheOwnOperationsFollowTheElementOperationsInTheirOrder) {
  // The 42 numbers run without a gap from 25 to 66, so the element operations inherited by the
  // interface take entries 0 to 24. A virtual inserted, removed or moved in either group shifts
  // every number after it, and a caller built against the old table would then reach the wrong
  // operation.
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::SetUserData), 25u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::LoadFromPropertySet), 26u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::InsertElements), 27u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::AppendElements), 28u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::DeleteRange), 29u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::Clear), 30u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::ElementFromPoint), 31u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::HitTestElement), 32u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::ElementFromChar), 33u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::CopyElements), 34u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetElementCount), 35u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetElement), 36u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::CharFromPoint), 37u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRowFirstChar), 38u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRowLastChar), 39u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetCaretPos), 40u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRowCount), 41u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRowHeight), 42u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRowRect), 43u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::RowFromPoint), 44u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::RowFromChar), 45u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::UpdateVisibleRows), 46u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRunRect), 47u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetMaxRowWidth), 48u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetRowWidth), 49u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetCharCount), 50u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::SnapPointToChar), 51u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::SetSelection), 52u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::SelectObjectAtPoint), 53u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::IsRowVisible), 54u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::IsRowInside), 55u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::FindNext), 56u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetText), 57u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetAllText), 58u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::HasElement), 59u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::ContentFadeTick), 60u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::StartContentFade), 61u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::SetAlignToWidestRow), 62u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::InsertChar), 63u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::CountElementsOfKind), 64u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::GetTrimmedHeight), 65u);
  EXPECT_EQ(VirtualSlot(&IRichLayoutElement::TrimToMaxLineCount), 66u);
  // Then the final-release hook, copy-ini-name and the element base's two hooks, in this order
  // (the component part's own operations, which the class overrides, take table entries of
  // their own between the interface and the hooks).
  const std::size_t uninit = VirtualSlot(&CRichLayoutElement::Uninit);
  EXPECT_GT(uninit, 66u);
  EXPECT_EQ(VirtualSlot(&CRichLayoutElement::GetConfigFileName), uninit + 1);
  // Only the order is held between the two pairs of hooks, so other entries may lie between
  // GetConfigFileName and OnAttached, but OnStateChanged has to follow OnAttached directly.
  EXPECT_GT(VirtualSlot(&CRichLayoutElement::OnAttached), uninit + 1);
  EXPECT_EQ(VirtualSlot(&CRichLayoutElement::OnStateChanged), VirtualSlot(&CRichLayoutElement::OnAttached) + 1);
}

TEST_F(RichLayoutElementTest, DrawAnswers0PaintRecords2AndTheElementTakesNoPointButIsMultiLineText) {
  CRichLayoutElement* element = NewElement();
  // The calls go through the base interface, so they check the overrides a scene would reach and
  // not just the methods of the class.
  IVisualElement* visual = element;
  const RECT clip{0, 0, 500, 500};
  EXPECT_EQ(visual->Draw(&m_canvas, 0, 0, &clip), 0) << "empty";
  Append(element, {Run(L"ab", 1), Image(40, 30)});
  // The visible rows are chosen here and not by Draw, so this call has to come before the Draw
  // that is expected to leave draw calls behind.
  element->UpdateVisibleRows(&clip);
  EXPECT_EQ(visual->Draw(&m_canvas, 0, 0, &clip), 0);
  EXPECT_FALSE(DrawCalls().empty()) << "the layout drew the visible row";
  EXPECT_EQ(visual->Draw(&m_canvas, 0, 0, nullptr), 0);
  EXPECT_EQ(visual->Draw(nullptr, 0, 0, &clip), 0);
  PaintRecordList list;
  EXPECT_EQ(visual->CollectPaintRecords(&list, 0, 0, clip), 2);
  EXPECT_EQ(list.GetPairCount(), 2) << "the image's pair and the text's";
  // Without a list nothing can be recorded, yet the answer is still 2. It is a fixed answer, and
  // its match with the two pairs counted above is a coincidence.
  EXPECT_EQ(visual->CollectPaintRecords(nullptr, 0, 0, clip), 2);
  EXPECT_EQ(visual->HitTest(5, 5), 0);
  EXPECT_EQ(visual->IsMultiLineTextElement(), 1);
}

TEST_F(RichLayoutElementTest, CountElementsOfKindCountsRunsImagesAndLinksByTheirOwnNumbers) {
  CRichLayoutElement* element = NewElement(1000);
  // Neighbouring links of one style would merge: images keep them apart.
  Append(element, {Run(L"a", 1), Link(L"l1"), Image(10, 10), Run(L"b", 2), Link(L"l2"), Image(10, 10), Link(L"l3"),
                   Break(), Image(10, 10)});
  struct Case {
    int kind;
    int count;
  };
  // Runs a and b give the 2, and the three images and three links give the two 3s. That is eight
  // of the nine elements: the line break is the ninth, and none of the numbers tried counts it.
  // Numbers outside the kinds answer 0 instead of failing.
  const Case cases[] = {{0, 2}, {1, 3}, {2, 3}, {3, 0}, {-1, 0}, {7, 0}};
  for (const Case& c : cases) EXPECT_EQ(element->CountElementsOfKind(c.kind), c.count) << c.kind;
}

// ---------------------------------------------------------------------------------------
// Operations handed to the layout and the document
// ---------------------------------------------------------------------------------------

class RichLayoutForwardingTest : public RichLayoutElementTest {
 protected:
  // Two rows: a run, a link and an image, then a line break and a second run.
  CRichLayoutElement* Filled() {
    // At 10 px a character the first row is 60 + 20 + 40 = 120 px wide and the second 100 px, both
    // well under 300. Nothing wraps, so the line break alone opens the second row, and the image
    // makes the first row 30 px high instead of 25.
    CRichLayoutElement* element = NewElement(300);
    Append(element, {Run(L"hello ", 1), Link(L"go"), Image(40, 30), Break(), Run(L"world wide", 2)});
    return element;
  }
};

TEST_F(RichLayoutForwardingTest, QueriesAnswerWhatTheLayoutAndTheDocumentAnswer) {
  CRichLayoutElement* element = Filled();
  // The expected answers come from the element's own layout and document, so this test holds only
  // that the element passes arguments and results through unchanged. Whether an answer is right
  // for a given point or character is not decided here.
  TextLayout& layout = element->GetLayout();
  RichTextDocument& document = layout.GetDocument();
  ASSERT_EQ(layout.GetRowCount(), 2);

  // With row 0 from y 0 to 30, x 65 falls in the link (60 to 80) and x 85 in the image (80 to
  // 120). The point (5, 31) is just inside row 1, (150, 40) is to the right of its 100 px of text,
  // and the first and last points lie outside the content.
  const POINT points[] = {{-5, -5}, {5, 5}, {65, 10}, {85, 20}, {5, 40}, {150, 40}, {500, 500}, {5, 31}};
  for (const POINT& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(element->ElementFromPoint(p), layout.ElementFromPoint(p));
    EXPECT_EQ(element->HitTestElement(p), layout.HitTestElement(p));
    EXPECT_EQ(element->CharFromPoint(p), layout.CharFromPoint(p));
    EXPECT_EQ(element->RowFromPoint(p), layout.RowFromPoint(p));
    // The point is changed in place, so each side gets a copy of its own and p stays as it was for
    // the next iteration.
    POINT snapped = p;
    POINT expected = p;
    element->SnapPointToChar(&snapped);
    layout.SnapPointToChar(&expected);
    EXPECT_EQ(XY(snapped), XY(expected));
  }
  // The list goes past both ends of the text on purpose, so that answers for characters that don't
  // exist are compared as well.
  const int characters[] = {-2, -1, 0, 5, 7, 8, 9, 14, 19, 20, 100};
  for (const int c : characters) {
    SCOPED_TRACE(c);
    EXPECT_EQ(element->ElementFromChar(c), layout.ElementFromChar(c));
    EXPECT_EQ(element->RowFromChar(c), layout.RowFromChar(c));
    // Both rectangles start with the same odd values. If the layout leaves its output alone for a
    // character, the element has to leave it alone too, and a rectangle cleared by only one side
    // would show. The caret points below start at -7 for the same reason.
    RECT got{1, 2, 3, 4};
    RECT want{1, 2, 3, 4};
    EXPECT_EQ(element->GetRunRect(&got, c), &got);
    layout.GetRunRect(&want, c);
    EXPECT_EQ(got, want);
    POINT caret{-7, -7};
    POINT wantCaret{-7, -7};
    EXPECT_EQ(element->GetCaretPos(&caret, c), &caret);
    layout.GetCaretPos(&wantCaret, c);
    EXPECT_EQ(XY(caret), XY(wantCaret));
  }
  // Only rows 0 and 1 exist; -1, 2 and 50 compare the answers for rows outside the layout.
  const int rows[] = {-1, 0, 1, 2, 50};
  for (const int r : rows) {
    SCOPED_TRACE(r);
    EXPECT_EQ(element->GetRowFirstChar(r), layout.GetRowFirstChar(r));
    EXPECT_EQ(element->GetRowLastChar(r), layout.GetRowLastChar(r));
    EXPECT_EQ(element->GetRowHeight(r), layout.GetRowHeight(r));
    EXPECT_EQ(element->GetRowWidth(r), layout.GetRowWidth(r));
    EXPECT_EQ(element->IsRowVisible(r), layout.IsRowVisible(r));
    RECT got{};
    RECT want{};
    EXPECT_EQ(element->GetRowRect(&got, r), &got);
    layout.GetRowRect(&want, r);
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(element->GetRowCount(), layout.GetRowCount());
  EXPECT_EQ(element->GetMaxRowWidth(), layout.GetMaxRowWidth());
  EXPECT_EQ(element->GetCharCount(), layout.GetCharCount());
  EXPECT_EQ(element->GetElementCount(), document.GetElementCount());
  for (const int index : {-1, 0, 2, 4, 10}) EXPECT_EQ(element->GetElement(index), document.GetElement(index)) << index;
  EXPECT_EQ(element->HasElement(document.GetElement(2)), 1);
  EXPECT_EQ(element->HasElement(nullptr), document.HasElement(nullptr));
  const std::pair<int, int> ranges[] = {{0, 4}, {3, 12}, {-1, 2}, {5, 2}, {0, 99}};
  for (const auto& [first, last] : ranges) {
    // The string starts with old content while the expected one starts empty, so the two are equal
    // only if the element replaces the text and doesn't append to it. The reversed range and the
    // ones reaching outside the document go through the same check.
    std::wstring got = L"old";
    std::wstring want;
    EXPECT_EQ(&element->GetText(got, first, last), &got);
    EXPECT_EQ(got, document.GetText(want, first, last)) << first << ".." << last;
  }
  std::wstring markup(200, L'\0');
  std::wstring wantMarkup(200, L'\0');
  EXPECT_EQ(element->GetAllText(nullptr, nullptr, 0), document.GetAllText(nullptr, nullptr, 0));
  EXPECT_EQ(element->GetAllText(nullptr, markup.data(), 10), document.GetAllText(nullptr, wantMarkup.data(), 10));
  // All 200 characters of both zero-filled buffers are compared, not just the part asked for, so a
  // write past the 10 passed above by only one side would show.
  EXPECT_EQ(markup, wantMarkup);
}

TEST_F(RichLayoutForwardingTest, EditsAndSelectionsDoWhatTheDocumentAndTheLayoutDo) {
  // Two elements with the same content: one driven through the element, one through its parts.
  CRichLayoutElement* element = Filled();
  // The twin is driven below the element, on its document and layout. Both must get the same calls
  // in the same order, because searches, selections and deletions leave state behind that the
  // later comparisons depend on.
  CRichLayoutElement* twin = Filled();
  RichTextDocument& document = twin->GetLayout().GetDocument();

  for (const wchar_t* text : {L"o", L"o", L"o", L"wide", L"", static_cast<const wchar_t*>(nullptr), L"zz"})
    EXPECT_EQ(element->FindNext(text), document.FindNext(text)) << (text != nullptr ? text : L"(null)");

  element->SetSelection(2, 12);
  document.SetSelection(2, 12);
  // The selection is set on the document but read back from the layout's rows, which shows that it
  // reaches each row's own first and last selected character.
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(element->GetLayout().GetRows()[row].selectionFirst, twin->GetLayout().GetRows()[row].selectionFirst);
    EXPECT_EQ(element->GetLayout().GetRows()[row].selectionLast, twin->GetLayout().GetRows()[row].selectionLast);
  }
  for (const POINT& p : {POINT{85, 20}, POINT{5, 5}}) {
    EXPECT_EQ(element->SelectObjectAtPoint(p), twin->GetLayout().SelectObjectAtPoint(p)) << p.x;
  }

  // Copies: the cut ends are new, the elements between the document's own.
  std::vector<RichTextElement*> copied;
  std::vector<RichTextElement*> wanted;
  // Character 2 lies inside the first run and 12 inside the last one, so both ends of the copy are
  // cut through a run and everything between them is taken whole.
  element->CopyElements(2, 12, copied);
  document.CopyElements(2, 12, wanted);
  ASSERT_EQ(copied.size(), wanted.size());
  std::wstring copiedText;
  std::wstring wantedText;
  for (std::size_t i = 0; i < copied.size(); ++i) {
    std::wstring part;
    copied[i]->GetText(part, copied[i]->GetStart(), copied[i]->GetEnd());
    copiedText += part;
    wanted[i]->GetText(part, wanted[i]->GetStart(), wanted[i]->GetEnd());
    wantedText += part;
    // The pointers of the two lists can't be compared, since each belongs to a different document.
    // What has to agree is which positions hold an element of the document and which hold a new
    // one.
    EXPECT_EQ(element->HasElement(copied[i]) != 0, document.HasElement(wanted[i]) != 0) << i;
  }
  EXPECT_EQ(copiedText, wantedText);
  // The list mixes ownership: new elements are the caller's to delete, while the others still
  // belong to the document and would be freed twice. This has to happen before the deletions
  // below, because HasElement can tell the two apart only while the document still holds its own
  // elements.
  for (RichTextElement* copy : copied) {
    if (element->HasElement(copy) == 0) delete copy;
  }
  for (RichTextElement* copy : wanted) {
    if (document.HasElement(copy) == 0) delete copy;
  }

  // The ranges are applied one after another to what the previous one left, in the order ordinary,
  // reversed, starting below 0, and a single position. The texts are compared after each step, so
  // a difference shows at the range that caused it.
  for (const auto& [first, last] : {std::pair{1, 3}, std::pair{5, 2}, std::pair{-5, 2}, std::pair{4, 4}}) {
    EXPECT_EQ(element->DeleteRange(first, last), document.DeleteRange(first, last));
    EXPECT_EQ(AllText(element), AllText(twin)) << first << ".." << last;
  }

  element->SetAlignToWidestRow(1);
  EXPECT_EQ(element->GetLayout().GetAlignToWidest(), 1);
  element->SetAlignToWidestRow(0);
  EXPECT_EQ(element->GetLayout().GetAlignToWidest(), 0);

  // The pair (-1, -1) stands for the whole document: whatever the ranges above have left goes, and
  // the answer is 0.
  EXPECT_EQ(element->DeleteRange(-1, -1), 0);
  EXPECT_EQ(element->GetElementCount(), 0);
  EXPECT_EQ(element->GetElement(0), nullptr) << "an empty document has no element";
}

// ---------------------------------------------------------------------------------------
// Properties and size
// ---------------------------------------------------------------------------------------

TEST_F(RichLayoutElementTest, ReadsItsSettingsTakesMaxWidthAndTheTimesOutAndReportsItsBounds) {
  // With -1 for both arguments the element loads an empty set, so the values below are its own
  // defaults and not the fixture's usual 200 px.
  CRichLayoutElement* element = NewElement(-1);
  EXPECT_EQ(element->GetWrapWidth(), 1024);
  EXPECT_EQ(element->GetDefaultRowHeight(), 15);
  EXPECT_EQ(element->GetMultiLine(), 1);
  EXPECT_EQ(element->GetContentFade(), 0);
  EXPECT_EQ(element->GetShowTime(), 0);
  EXPECT_EQ(element->GetFadeTime(), 1000);
  EXPECT_EQ(element->GetMaxLineCount(), 4096);
  EXPECT_EQ(element->GetTrimmedHeight(), 0);

  BoundsCountingScene scene;
  element->SetOwner(&scene, nullptr);
  RECT rect{0, 0, 500, 500};
  element->SetRect(&rect);
  // The count is taken after SetOwner and SetRect, so that a report made by either of them isn't
  // mistaken for one made by the load.
  const int reportsBefore = scene.reports;
  CPropertySet set;
  set.SetInt(kRichTextRowHeightId, 20);
  set.SetInt(kTextLayoutWrapWidthId, 300);
  set.SetInt(kPropMaxWidth, 200);
  set.SetInt(kTextLayoutMultiLineId, 0);
  set.SetInt(kPropRichLayoutContentFade, 1);
  set.SetInt(kPropRichLayoutContentShowTime, 500);
  set.SetInt(kPropRichLayoutContentFadeTime, 700);
  set.SetInt(kPropRichLayoutMaxLineCount, 7);
  set.SetInt(kTextLayoutLineSpacingId, 3);
  element->LoadFromPropertySet(&set);
  EXPECT_EQ(element->GetDefaultRowHeight(), 20);
  EXPECT_EQ(element->GetWrapWidth(), 300) << "the element keeps its own wrap width";
  EXPECT_EQ(element->GetLayout().GetWrapWidth(), 200) << "the layout wraps at MaxWidth";
  // Loading changes the caller's set. MaxWidth 200 is below the wrap width 300, so 200 is written
  // over the wrap width for the layout, after the element has taken 300 for itself. MaxWidth and
  // the two times are then gone from the set while ContentFade stays, so a set loaded a second
  // time doesn't give the same settings.
  EXPECT_EQ(set.GetInt(kTextLayoutWrapWidthId, 0), 200);
  EXPECT_EQ(set.HasInt(kPropMaxWidth), 0);
  EXPECT_EQ(set.HasInt(kPropRichLayoutContentShowTime), 0);
  EXPECT_EQ(set.HasInt(kPropRichLayoutContentFadeTime), 0);
  EXPECT_EQ(set.HasInt(kPropRichLayoutContentFade), 1);
  EXPECT_EQ(element->GetMultiLine(), 0);
  EXPECT_EQ(element->GetLayout().GetMultiLine(), 0);
  EXPECT_EQ(element->GetContentFade(), 1);
  EXPECT_EQ(element->GetShowTime(), 500);
  EXPECT_EQ(element->GetFadeTime(), 700);
  EXPECT_EQ(element->GetMaxLineCount(), 7);
  EXPECT_EQ(element->GetLayout().GetLineHeight(), 20);
  EXPECT_EQ(element->GetLayout().GetLineSpacing(), 3);
  // Nine settings in one set lead to a single report, made with the new values.
  EXPECT_EQ(scene.reports, reportsBefore + 1);
  EXPECT_EQ(scene.last, (RECT{0, 0, 300, 20})) << "wrap width x default row height";

  // A MaxWidth not below the wrap width only leaves the set.
  CPropertySet wide;
  // The 400 is compared with the element's own 300, not with the 200 the layout wraps at. As it
  // isn't smaller, no wrap width is written to the set and the layout keeps the 200 from the
  // earlier load.
  wide.SetInt(kPropMaxWidth, 400);
  element->LoadFromPropertySet(&wide);
  EXPECT_EQ(wide.HasInt(kPropMaxWidth), 0);
  EXPECT_EQ(wide.HasInt(kTextLayoutWrapWidthId), 0);
  EXPECT_EQ(element->GetLayout().GetWrapWidth(), 200);

  // Negative times count as none; a null set changes nothing.
  CPropertySet negative;
  // The times were 500 and 700 before this load, so the zeros below come from the negative values
  // and not from the defaults.
  negative.SetInt(kPropRichLayoutContentShowTime, -5);
  negative.SetInt(kPropRichLayoutContentFadeTime, -1);
  element->LoadFromPropertySet(&negative);
  EXPECT_EQ(element->GetShowTime(), 0);
  EXPECT_EQ(element->GetFadeTime(), 0);
  element->LoadFromPropertySet(nullptr);
  EXPECT_EQ(element->GetWrapWidth(), 300);
  // The scene is a local that ends with this test, while the element lives until TearDown releases
  // it. Without this call the element would go on pointing to a scene that no longer exists.
  element->SetOwner(nullptr, nullptr);
}

TEST_F(RichLayoutElementTest, HeightIsTheRowsWithTheirSpacingAndWidthTheWrapWidthOrAWiderSingleRow) {
  CRichLayoutElement* element = NewElement(50);
  // An element without rows is as high as its default row height, never 0, and so follows the row
  // height setting from 15 to 18.
  EXPECT_EQ(element->GetHeight(), 15) << "no rows";
  SetInt(element, kRichTextRowHeightId, 18);
  EXPECT_EQ(element->GetHeight(), 18);
  SetInt(element, kRichTextRowHeightId, 15);
  SetInt(element, kTextLayoutLineSpacingId, 4);
  // ab | a line break of 30 alone | a line break and a 40 px image (the break adds no height).
  Append(element, {Run(L"ab", 1), Break(30), Break(), Image(20, 40)});
  ASSERT_EQ(element->GetRowCount(), 3);
  const int rows = element->GetRowHeight(0) + element->GetRowHeight(1) + element->GetRowHeight(2);
  EXPECT_EQ(rows, 25 + 30 + 40);
  // The spacing counts only between rows: three rows have two gaps, so the height is 95 + 2 x 4 =
  // 103, and nothing is added below the last row.
  EXPECT_EQ(element->GetHeight(), rows + 2 * 4);
  EXPECT_EQ(element->GetWidth(), 50);

  CRichLayoutElement* single = NewElement(50);
  // With several lines allowed, the ten characters would wrap after the fifth at 50 px. Switched
  // off before the text is appended, the setting keeps them in one row of 100 px.
  SetInt(single, kTextLayoutMultiLineId, 0);
  Append(single, {Run(L"abcdefghij", 1)});
  EXPECT_EQ(single->GetRowWidth(0), 100);
  EXPECT_EQ(single->GetWidth(), 100) << "a single row wider than the wrap width";
  CRichLayoutElement* narrow = NewElement(50);
  SetInt(narrow, kTextLayoutMultiLineId, 0);
  Append(narrow, {Run(L"ab", 1)});
  // The text is only 20 px wide, so the wrap width is the lower bound: a single row can widen the
  // element but not make it narrower.
  EXPECT_EQ(narrow->GetWidth(), 50);
}

// ---------------------------------------------------------------------------------------
// Visible rows and the trace of a row inside a rectangle
// ---------------------------------------------------------------------------------------

TEST_F(RichLayoutElementTest, TheRowsDrawnAreTheRunOfRowsThatMeetTheClip) {
  CRichLayoutElement* element = NewElement();
  Append(element, Rows(5));
  const TextLayout& layout = element->GetLayout();
  struct Case {
    RECT clip;
    int first;
    int count;
  };
  // Rows are 25 px high from 0: each case starts from the previous one's rows.
  const Case cases[] = {
      {RECT{0, 30, 100, 80}, 1, 3},   // meets rows 1 to 3
      {RECT{0, 0, 10, 10}, 0, 1},     // row 0 only
      {RECT{0, 40, 0, 80}, 0, 1},     // empty: nothing changes
      {RECT{0, 500, 100, 600}, 0, 1}, // below every row: nothing changes
      {RECT{-10, 110, 5, 500}, 4, 1}, // the last row
      {RECT{0, 0, 300, 125}, 0, 5},
  };
  // The order of the cases matters, because the third and fourth expect what the second left
  // behind. The third clip spans y 40 to 80 and would meet rows 1 to 3, but its width is 0, so row
  // 0 stays the only visible one.
  for (const Case& c : cases) {
    element->UpdateVisibleRows(&c.clip);
    EXPECT_EQ(layout.GetFirstVisibleRow(), c.first) << c.clip.top;
    EXPECT_EQ(layout.GetVisibleRowCount(), c.count) << c.clip.top;
  }
  element->UpdateVisibleRows(nullptr);
  EXPECT_EQ(layout.GetVisibleRowCount(), 5);
}

TEST_F(RichLayoutElementTest, ARowWhollyInsideTheRectangleIsTracedAsVisible) {
  IComponentFactory* factory = Orvic::FindLoadedFactory();
  ASSERT_NE(factory, nullptr);
  // The channel reads its masks when the element is made.
  factory->SetTraceMasks(kRichLayoutElementId, TraceContext::kTraceBit, 0);
  CRichLayoutElement* element = NewElement();
  // The masks are switched off again at once. The element keeps what it read when it was made, and
  // elements made later through the same factory don't trace.
  factory->SetTraceMasks(kRichLayoutElementId, 0, 0);
  Append(element, Rows(3));
  // Capturing starts after the rows are appended, so the lines compared at the end come from the
  // IsRowInside calls alone.
  DebugCapture debug;
  struct Case {
    int row;
    RECT rect;
    BOOL inside;
  };
  const Case cases[] = {
      {1, RECT{0, 0, 200, 100}, 1},   // row 1 is (0, 25, 200, 50)
      {1, RECT{0, 25, 200, 50}, 1},   // exactly
      {1, RECT{0, 30, 200, 100}, 0},  // cut at the top
      {1, RECT{0, 0, 150, 100}, 0},   // cut at the right
      {2, RECT{0, 0, 10, 10}, 0},     // elsewhere
      {3, RECT{0, 0, 500, 500}, 0},   // no such row
      {-1, RECT{0, 0, 500, 500}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(element->IsRowInside(c.row, &c.rect), c.inside) << c.row << "," << c.rect.top;
  EXPECT_EQ(element->IsRowInside(0, nullptr), 0);
  const std::wstring line = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M1247][Trace]visible\n\n";
  // Eight calls were made and only the first two answered 1, so there are two lines. A row that is
  // cut, elsewhere or missing, or a null rectangle, answers 0 and writes nothing.
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{line, line}));
}

// ---------------------------------------------------------------------------------------
// The element host side, alpha and clearing
// ---------------------------------------------------------------------------------------

// A scene that shows every element at one place with one bounds rectangle.
class RichLayoutPlacingScene final : public NullScene {
 public:
  BOOL GetElementPos(IVisualElement* element, int* x, int* y) override {
    // The element is noted before the scene decides, so a question it answers with 0 is recorded
    // as well.
    asked.push_back(element);
    if (!placed) return 0;
    *x = 5;
    *y = 6;
    return 1;
  }
  RECT* GetElementBounds(RECT* out, IVisualElement*) override {
    *out = bounds;
    return out;
  }
  bool placed = true;
  // The right edge at 60 is chosen to cut the animated image: moved by 5 it would reach from 25 to
  // 65.
  RECT bounds{0, 0, 60, 100};
  std::vector<IVisualElement*> asked;
};

TEST_F(RichLayoutElementTest, AnImageInvalidatingRepaintsEveryAnimatedImageOfTheVisibleRowsThroughTheParentHost) {
  CRichLayoutElement* element = NewElement();
  // The element is itself the host of the images it holds, and calls made here stand for those an
  // image would make.
  IElementHost* host = element;
  RichLayoutPlacingScene scene;
  RecordingElementHost parent;
  EXPECT_EQ(host->InvalidateElement(nullptr), 0) << "no owner";
  element->SetOwner(&scene, &parent);
  Append(element, {Run(L"ab", 1), Image(40, 30, 0, 0, true), Image(20, 20)});
  const RECT all{0, 0, 1000, 1000};
  // Only images in visible rows are repainted, so the rows have to be chosen before the first
  // invalidation that is expected to reach the parent.
  element->UpdateVisibleRows(&all);
  EXPECT_EQ(host->InvalidateElement(nullptr), 1);
  // The owner is asked once, for the element and not for the image, since it is the element that
  // the scene places.
  EXPECT_EQ(scene.asked, (std::vector<IVisualElement*>{static_cast<IVisualElement*>(element)}));
  // The animated image (20, 0, 60, 30) moved by (5, 6) and cut at the bounds' right edge.
  EXPECT_EQ(parent.rects, (std::vector<RECT>{RECT{25, 6, 60, 36}}));
  EXPECT_TRUE(parent.invalidated.empty()) << "no element is named to the parent";

  scene.placed = false;
  parent.rects.clear();
  EXPECT_EQ(host->InvalidateElement(nullptr), 0) << "not shown by the owner";
  EXPECT_TRUE(parent.rects.empty());

  // The other six operations reach the parent host.
  EXPECT_EQ(host->BeginUpdate(), 1);
  const RECT dirty{1, 2, 3, 4};
  EXPECT_EQ(host->InvalidateRect(&dirty), 1);
  EXPECT_EQ(host->EndUpdate(), 1);
  host->ClearDirty();
  EXPECT_EQ(host->SuspendInvalidate(), 1);
  host->ResumeInvalidate();
  EXPECT_EQ(parent.begins, 1);
  EXPECT_EQ(parent.rects, (std::vector<RECT>{dirty}));
  EXPECT_EQ(parent.ends, 1);
  EXPECT_EQ(parent.clears, 1);
  EXPECT_EQ(parent.suspends, 1);
  EXPECT_EQ(parent.resumes, 1);

  // Without a parent host every one answers 0.
  element->SetOwner(&scene, nullptr);
  // The scene shows the element again, so the 0 from InvalidateElement below is due to the missing
  // parent host and not to the scene's refusal.
  scene.placed = true;
  EXPECT_EQ(host->BeginUpdate(), 0);
  EXPECT_EQ(host->InvalidateRect(&dirty), 0);
  EXPECT_EQ(host->InvalidateElement(nullptr), 0);
  EXPECT_EQ(host->EndUpdate(), 0);
  EXPECT_EQ(host->SuspendInvalidate(), 0);
  // These two have no answer to check; the calls only show that they can be made without a parent
  // host.
  host->ClearDirty();
  host->ResumeInvalidate();
  // The scene and the parent host are locals, so the element has to let go of them before they
  // end; it is released later, in TearDown.
  element->SetOwner(nullptr, nullptr);
}

TEST_F(RichLayoutElementTest, AlphaReachesEveryElementAndClearEmptiesEverything) {
  CRichLayoutElement* element = NewElement(200, 2);
  SetInt(element, kPropRichLayoutContentFade, 1);
  Append(element, {Run(L"a", 1), Link(L"l"), Image(10, 10)});
  element->SetAlpha(90);
  EXPECT_EQ(element->GetAlpha(), 90);
  EXPECT_EQ(TextAlphas(element), (std::vector<int>{90, 90}));
  // TextAlphas gathers font runs and links only, so the image is checked by its index.
  EXPECT_EQ(static_cast<RichTextImageElement*>(element->GetElement(2))->GetAlpha(), 90);

  // Three more rows make four against a limit of 2, so two are dropped and the trimmed height is
  // above 0. The two ASSERTs hold that there is a height and a fade block to forget; otherwise the
  // checks after Clear would pass without it doing anything.
  Append(element, Rows(3, L'x', true));
  ASSERT_GT(element->GetTrimmedHeight(), 0);
  ASSERT_FALSE(element->GetFadeRecords().empty());
  element->Clear();
  EXPECT_EQ(element->GetRowCount(), 0);
  EXPECT_EQ(element->GetElementCount(), 0);
  EXPECT_TRUE(element->GetFadeRecords().empty());
  EXPECT_EQ(element->GetTrimmedHeight(), 0);
  EXPECT_EQ(element->GetHeight(), 15);
}

}  // namespace
}  // namespace OrvicTest
