// The rich line element drawn through the text renderer and collected as paint records: runs
// of one font and colour, hover links, the selected part of a run, clipped lines, the
// one-by-one display count and dirty rectangles inside an image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/DrawRecords.h"
#include "orvic/ITextModel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "scene/painting/PaintRecordList.h"
#include "support/RecordingVisualElement.h"
#include "text/richtext/CRichLineElement.h"
#include "text/richtext/RichLineFixture.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

class RichLineDrawTest : public RichLineTest {
 protected:
  // The texts drawn since the last Forget.
  std::vector<std::wstring> DrawnTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& call : Calls()) texts.push_back(call.text);
    return texts;
  }
  // Returns a copy of the calls from m_forgotten on, so a result taken before another Draw does
  // not grow with it.
  std::vector<TextCapturingDrawer::Call> Calls() const {
    const auto calls = DrawCalls();
    return std::vector<TextCapturingDrawer::Call>(calls.begin() + static_cast<std::ptrdiff_t>(m_forgotten), calls.end());
  }
  // Moves the starting mark to the present end; the recorder itself is not cleared.
  void Forget() { m_forgotten = DrawCalls().size(); }
  std::size_t m_forgotten = 0;
  const RECT m_all{0, 0, 1000, 1000};
};

TEST_F(RichLineDrawTest, OneRendererCallPerRunOfOneFontAndColour) {
  CRichLineElement* element = NewLines(400);
  Text(element, L"aa", 0x11);
  // Same font and colour as "aa", so two separate appends still give one call, "aabb". That run is
  // 40 wide, which puts "cc" at x 5 + 40 = 45.
  Text(element, L"bb", 0x11);
  Text(element, L"cc", 0x22);
  LOGFONTW big = MakeDefaultUIFont();
  big.lfHeight = -40;
  element->AppendText(L"dd", &big, 0x22, kAtEnd);
  CPropertySet set;
  set.SetByte(kPropAlpha, 99);
  element->LoadFromPropertySet(&set);
  EXPECT_EQ(element->Draw(&m_canvas, 5, 7, &m_all), 0);
  const auto calls = Calls();
  ASSERT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"aabb", L"cc", L"dd"}));
  EXPECT_EQ(calls[0].record.x, 5);
  EXPECT_EQ(calls[0].record.y, 7);
  EXPECT_EQ(calls[1].record.x, 45);
  EXPECT_EQ(calls[1].record.textColor, 0x22u);
  EXPECT_EQ(calls[2].record.font.lfHeight, -20) << "the font object's description";
  EXPECT_EQ(calls[0].record.alpha, 99);
  EXPECT_EQ(calls[0].record.selectTextColor, 0xFFFFFFu);
  EXPECT_EQ(calls[0].record.selectBgColor, 0xCC6A24u);
  EXPECT_EQ(calls[0].record.clip.right, 1000);

  // The second line starts below the first line's 25 and the spacing of 1, so "ee" is expected at
  // y 26.
  Break(element);
  Text(element, L"ee", 0x22);
  Forget();
  element->Draw(&m_canvas, 0, 0, &m_all);
  ASSERT_EQ(Calls().size(), 4u) << "a run never crosses a line end";
  EXPECT_EQ(Calls()[3].record.y, 25 + 1);
}

TEST_F(RichLineDrawTest, AHoverLinkUsesItsHoverColour) {
  CRichLineElement* element = NewLines(400);
  // Both links share the normal colour 0x10 and so draw as one run "lnk". Hovering changes the
  // colour of the first alone, which splits the run in two.
  const int key = element->AppendLink(L"ln", nullptr, 0x10, 0x20, 1, kAtEnd);
  element->AppendLink(L"k", nullptr, 0x10, 0x30, 2, kAtEnd);
  element->Draw(&m_canvas, 0, 0, &m_all);
  ASSERT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"lnk"}));
  Forget();
  element->SetHoverLinkKey(key);
  element->Draw(&m_canvas, 0, 0, &m_all);
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, L"ln");
  EXPECT_EQ(calls[0].record.textColor, 0x20u);
  EXPECT_EQ(calls[1].record.textColor, 0x10u);
}

TEST_F(RichLineDrawTest, PaintRecordsTakeATextObjectPerRunWithTheSelectedPart) {
  CRichLineElement* element = NewLines(400);
  Text(element, L"abcd", 0x11);
  Text(element, L"ef", 0x22);
  // The end column is exclusive and counts along the line, not the run: "ef" starts at column 4,
  // so an end of 5 selects just its first character, "e".
  element->SetSelection({0, 1}, {0, 5});
  PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 3, 4, m_all), 1);
  ASSERT_EQ(list.GetPairCount(), 2);
  EXPECT_EQ(list.GetTextModelCount(), 2);
  const std::wstring texts[] = {L"abcd", L"ef"};
  const std::wstring selected[] = {L"bcd", L"e"};
  for (int i = 0; i < 2; ++i) {
    auto* model = dynamic_cast<IEditTextModel*>(static_cast<ITextModelBase*>(list.GetPairs()[i].drawer));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(std::wstring(model->GetText()), texts[i]);
    wchar_t buffer[kSelectedTextChars] = {};
    model->GetSelectedText(buffer);
    EXPECT_EQ(std::wstring(buffer), selected[i]) << i;
  }
  const auto* record = static_cast<const TextDrawRecord*>(list.GetPairs()[1].record);
  EXPECT_EQ(record->x, 3 + 40);
  EXPECT_EQ(record->y, 4);
  EXPECT_EQ(record->textColor, 0x22u);
  // Collecting fills the list without calling the renderer.
  EXPECT_EQ(Calls().size(), 0u);

  element->SetSelection({-1, -1}, {-1, -1});
  PaintRecordList none;
  element->CollectPaintRecords(&none, 0, 0, m_all);
  auto* model = dynamic_cast<IEditTextModel*>(static_cast<ITextModelBase*>(none.GetPairs()[0].drawer));
  wchar_t buffer[kSelectedTextChars] = {};
  model->GetSelectedText(buffer);
  EXPECT_EQ(std::wstring(buffer), L"");
  EXPECT_EQ(element->CollectPaintRecords(nullptr, 0, 0, m_all), 1);
}

TEST_F(RichLineDrawTest, WithoutClippedLinesOnlyLinesWhollyInsideAreDrawn) {
  CRichLineElement* element = NewLines(400);
  Text(element, L"one");
  Break(element);
  Text(element, L"two");
  Break(element);
  // The band from 10 to 60 cuts the first line (0 to 25) and the third (52 to 77) and holds the
  // second (26 to 51) whole. By default the cut lines are drawn too.
  Text(element, L"six");
  // Line tops 0, 26 and 52, each 25 high.
  const RECT band{0, 10, 400, 60};
  element->Draw(&m_canvas, 0, 0, &band);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"one", L"two", L"six"}));
  Forget();
  CPropertySet set;
  set.SetInt(kRichLineShowClipContentId, 0);
  element->LoadFromPropertySet(&set);
  element->Draw(&m_canvas, 0, 0, &band);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"two"}));
  Forget();
  // Drawn at y 100, the rectangle from 110 to 160 is again 10 to 60 in the element's own
  // coordinates, so the same line qualifies.
  const RECT moved{0, 110, 400, 160};
  element->Draw(&m_canvas, 0, 100, &moved);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"two"})) << "the rectangle moves by the position";
}

TEST_F(RichLineDrawTest, AShownItemCountHidesLaterItemsAndImages) {
  CRichLineElement* element = NewLines(400);
  RecordingVisualElement early;
  RecordingVisualElement late;
  RichLineImageItem& first = NewImage(10, 10, &early);
  RichLineImageItem& second = NewImage(10, 10, &late);
  Text(element, L"ab");
  element->AppendObject(&first, kAtEnd);
  Text(element, L"cdef");
  element->AppendObject(&second, kAtEnd);
  // An image counts as one item: a, b, the first image, c and d make five. The image also splits
  // the text, so "ab" and "cd" are separate calls.
  element->SetShownItemCount(5);
  element->Draw(&m_canvas, 0, 0, &m_all);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"ab", L"cd"}));
  EXPECT_EQ(early.ownVisible, 1);
  EXPECT_EQ(late.ownVisible, 0);
  Forget();
  // Zero lifts the limit, and the next Draw makes the late image visible again.
  element->SetShownItemCount(0);
  element->Draw(&m_canvas, 0, 0, &m_all);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"ab", L"cdef"}));
  EXPECT_EQ(late.ownVisible, 1);
}

TEST_F(RichLineDrawTest, ADirtyRectangleInsideOneImageIsLeftToTheImage) {
  CRichLineElement* element = NewLines(400);
  Text(element, L"ab");
  RichLineImageItem& image = NewImage(40, 40);
  element->AppendObject(&image, kAtEnd);
  ASSERT_EQ(image.left, 20);
  // The image covers x 20 to 60 and y 0 to 40. This rectangle lies within it once the draw
  // position (3, 4) is taken off, so Draw returns 1 and draws no text.
  const RECT inside{25 + 3, 5 + 4, 50 + 3, 30 + 4};
  EXPECT_EQ(element->Draw(&m_canvas, 3, 4, &inside), 1);
  EXPECT_TRUE(Calls().empty());
  // Starting at x 0, this one also touches "ab", so the text is drawn. The line is 40 high because
  // of the image, which puts 25 high text at y 15.
  const RECT across{0, 5, 50, 30};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &across), 0);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::wstring>{L"ab"}));
  EXPECT_EQ(Calls()[0].record.y, 15) << "aligned to the line's bottom";
  EXPECT_EQ(element->Draw(nullptr, 0, 0, &across), 0);
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, nullptr), 0);
}

}  // namespace
}  // namespace OrvicTest
