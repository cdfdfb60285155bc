// The simple text element: its pooled font, what loading reports, the record it hands to the
// drawer and to paint records, and styles.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IFontPool.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/CSimpleText.h"
#include "scene/text_elements/TextElementServices.h"
#include "text_elements/TextElementFixture.h"

using namespace Orvic;

namespace {

using OrvicTest::TextElementTest;

// Checks the simple text element through what its collaborators see. Each test makes an element
// owned by the counting scene, changes it by setters, a property set or a style, and then reads
// the getters, the font engine's request list, the scene's report count or the records kept by the
// text drawers. Counts are taken just before the step under test, so earlier calls do not blur the
// result. The scene is a member of the fixture and so is still alive when TearDown releases the
// elements that report to it.
class SimpleTextTest : public TextElementTest {
 protected:
  // The owner is what makes bounds reports reach m_scene; without it the report counts could not
  // move. A failed creation or cast is passed on as null.
  CSimpleText* NewElement() {
    auto* element = dynamic_cast<CSimpleText*>(New<ISimpleTextComponent>(kSimpleTextElementId));
    if (element != nullptr) element->SetOwner(&m_scene, nullptr);
    return element;
  }
  // Refers to the pool's own entry and dereferences it unchecked, so the id must already be in the
  // pool.
  const LOGFONTW& PoolFont(std::uint32_t id) { return *Pool()->GetFont(id); }
  // Fetched on first use and then kept, so the tests compare against one pool. It comes from Make
  // rather than New, which keeps it out of the list TearDown releases.
  IFontPool* Pool() {
    if (m_pool == nullptr) m_pool = Make<IFontPool>(kFontPoolId);
    return m_pool;
  }

  OrvicTest::BoundsCountingScene m_scene;
  CPropertySet m_set;
  IFontPool* m_pool = nullptr;
};

TEST_F(SimpleTextTest, StartsWithPoolFontZeroOnceRenewedAndEmptyText) {
  // Read before the element exists, because creation itself makes the one request expected below.
  const std::size_t before = m_engine.requests.size();
  CSimpleText* element = NewElement();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(m_engine.requests.size(), before + 1);
  EXPECT_EQ(element->GetFontId(), 0u);
  EXPECT_STREQ(element->GetText(), L"");
  EXPECT_EQ(element->GetTextColor(), 0u);
  EXPECT_EQ(element->GetDrawWidth(), 0);
  EXPECT_EQ(element->GetAlpha(), 255);
  EXPECT_EQ(element->HitTest(0, 0), 0);
  EXPECT_EQ(element->IsTextElement(), 1);
  // Compares pointers, not contents: the element answers the pool's own entry for id 0 rather than
  // a copy.
  EXPECT_EQ(element->GetLogFont(), Pool()->GetFont(0));
}

TEST_F(SimpleTextTest, LoadingOnlyTheColourReportsNoBoundsAndTheNextDrawUsesIt) {
  CSimpleText* element = NewElement();
  element->SetText(L"colour");
  // Taken after SetText, so a report caused by the new text does not count against the colour
  // load.
  const int reports = m_scene.reports;
  m_set.SetDWord(Orvic::kPropTextColor, 0x00FF00);
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  EXPECT_EQ(m_scene.reports, reports);
  const RECT clip{0, 0, 40, 40};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  ASSERT_EQ(DrawCalls().size(), 1U);
  EXPECT_EQ(DrawCalls()[0].record.textColor, 0x00FF00u);
}

TEST_F(SimpleTextTest, FontFieldsEqualToThePooledFontMakeNoNewFontAndNoReport) {
  CSimpleText* element = NewElement();
  // A copy, so the values used below stay fixed whatever the pool does afterwards.
  const LOGFONTW current = PoolFont(0);
  const std::size_t requests = m_engine.requests.size();
  const int reports = m_scene.reports;
  m_set.SetInt(kFontHeightId, current.lfHeight);
  // The charset key lies three after the italic key, in the LOGFONTW order italic, underline,
  // strikeout, charset.
  m_set.SetByte(kFontItalicId + 3, current.lfCharSet);
  element->LoadFromPropertySet(&m_set);
  // Leaves the face name as the sole key of the second load, so it is tested apart from height and
  // charset.
  m_set.Clear();
  std::wstring face;
  // Copied unit by unit because FaceOf gives char16_t while SetString takes wchar_t, a distinct
  // type that may also be wider.
  for (char16_t unit : OrvicTest::FaceOf(current)) face.push_back(static_cast<wchar_t>(unit));
  m_set.SetString(kFontFaceNameId, face.c_str());
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(m_engine.requests.size(), requests);
  EXPECT_EQ(m_scene.reports, reports);
  EXPECT_EQ(element->GetFontId(), 0u);

  m_set.Clear();
  // A height unlike the pooled one proves the zero counts above are no accident: the same path now
  // makes one request and one report.
  m_set.SetInt(kFontHeightId, -20);
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(m_engine.requests.size(), requests + 1);
  EXPECT_EQ(m_scene.reports, reports + 1);
  EXPECT_NE(element->GetFontId(), 0u);
  EXPECT_EQ(element->GetLogFont()->lfHeight, -20);
}

TEST_F(SimpleTextTest, ACaptionIsReportedEvenWithAnUnchangedFont) {
  CSimpleText* element = NewElement();
  const int reports = m_scene.reports;
  m_set.SetString(kCaptionPropertyId, L"abcd");
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  EXPECT_EQ(m_scene.reports, reports + 1);
  // Four ASCII characters at the engine's 10 px each give 40; the height is its fixed line height
  // of 25.
  EXPECT_EQ(element->GetWidth(), 40);
  EXPECT_EQ(element->GetHeight(), 25);
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
}

TEST_F(SimpleTextTest, ANegativeWidthKeepsTheWidthAndAlphaIsDrawnButNotAnswered) {
  CSimpleText* element = NewElement();
  m_set.SetInt(Orvic::kPropWidth, 30);
  element->LoadFromPropertySet(&m_set);
  // Replaces the 30 in the same set, so a remaining width of 30 means the negative value was
  // skipped, not stored or clamped to 0.
  m_set.SetInt(Orvic::kPropWidth, -5);
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(element->GetDrawWidth(), 30);
  element->SetAlpha(128);
  EXPECT_EQ(element->GetAlpha(), 255);
  element->SetText(L"half");
  const RECT clip{0, 0, 40, 40};
  element->Draw(&m_canvas, 0, 0, &clip);
  ASSERT_EQ(DrawCalls().size(), 1U);
  EXPECT_EQ(DrawCalls()[0].record.alpha, 128);
  // The width of 30 travels to the drawer in the record's drawOption field.
  EXPECT_EQ(DrawCalls()[0].record.drawOption, 30);
}

TEST_F(SimpleTextTest, SetLogFontInternsTheFontInThePool) {
  CSimpleText* element = NewElement();
  LOGFONTW font = Orvic::MakeDefaultUIFont();
  font.lfHeight = -31;
  element->SetLogFont(&font);
  const std::uint32_t id = element->GetFontId();
  EXPECT_NE(id, 0u);
  // The whole structure must match byte for byte, including what follows the face name's
  // terminator.
  EXPECT_EQ(std::memcmp(Pool()->GetFont(id), &font, sizeof(LOGFONTW)), 0);
  CSimpleText* other = NewElement();
  // A second copy at another address shows that the pool finds fonts by content: equal fonts share
  // one id.
  LOGFONTW same = font;
  other->SetLogFont(&same);
  EXPECT_EQ(other->GetFontId(), id);
  const int reports = m_scene.reports;
  other->SetFontId(id);
  EXPECT_EQ(m_scene.reports, reports) << "the same id changes nothing";
}

TEST_F(SimpleTextTest, DrawHandsAZeroedRecordWithOnlyItsOwnFields) {
  CSimpleText* element = NewElement();
  element->SetText(L"record");
  element->SetTextColor(0x123456);
  element->SetWidth(77);
  const RECT clip{1, 2, 30, 40};
  EXPECT_EQ(element->Draw(&m_canvas, 5, 6, &clip), 1);
  ASSERT_EQ(DrawCalls().size(), 1U);
  // Zero-filled before the seven expected fields are set, so the byte comparison also fails if the
  // element writes a field of its own accord or leaves one uninitialised.
  TextDrawRecord expected{};
  expected.x = 5;
  expected.y = 6;
  expected.clip = clip;
  expected.font = PoolFont(0);
  expected.textColor = 0x123456;
  expected.alpha = 255;
  expected.drawOption = 77;
  EXPECT_EQ(std::memcmp(&DrawCalls()[0].record, &expected, sizeof(TextDrawRecord)), 0);
  EXPECT_EQ(DrawCalls()[0].model, element->GetModel());

  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 5, 6, clip), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  // The pair's drawer is the text model itself. The cast brings it to the base type first, so that
  // the pointers compare as the same subobject.
  EXPECT_EQ(list.GetPairs()[0].drawer, static_cast<ITextModelBase*>(element->GetModel()));
  EXPECT_EQ(std::memcmp(list.GetPairs()[0].record, &expected, sizeof(TextDrawRecord)), 0);
}

TEST_F(SimpleTextTest, NothingIsDrawnForEmptyTextsMissingDrawersOrNullArguments) {
  CSimpleText* element = NewElement();
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(element->SetText(nullptr), 0);
  // From here on the element has text, so the zeros below come from the null canvas, the null list
  // and the missing drawer.
  element->SetText(L"x");
  EXPECT_EQ(element->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(element->CollectPaintRecords(nullptr, 0, 0, clip), 0);
  // Makes the fixture's factory route answer null for the text drawer ids.
  m_noDrawers = true;
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
}

TEST_F(SimpleTextTest, AStyleSetsColourWidthAlphaAndFont) {
  CSimpleText* element = NewElement();
  LOGFONTW font = Orvic::MakeDefaultUIFont();
  font.lfHeight = -44;
  TextLayoutParams layout;
  layout.alpha = 70;
  TextStateRecord record;
  record.textColor = 0x9;
  record.width = -1;
  record.layout = &layout;
  record.font = &font;
  // A width other than 0 beforehand, so that the 0 read later must come from the style.
  element->SetWidth(12);
  EXPECT_EQ(element->ApplyTextStyle(&record), 1);
  EXPECT_EQ(element->GetTextColor(), 0x9u);
  EXPECT_EQ(element->GetDrawWidth(), 0) << "width -1 becomes 0";
  EXPECT_EQ(element->GetTextAlpha(), 70);
  EXPECT_EQ(element->GetLogFont()->lfHeight, -44);
  // Has neither font nor layout. Applying it goes back to font 0 and alpha 255 instead of keeping
  // -44 and 70 from the style before.
  TextStateRecord bare;
  bare.width = 8;
  element->ApplyTextStyle(&bare);
  EXPECT_EQ(element->GetFontId(), 0u);
  EXPECT_EQ(element->GetTextAlpha(), 255);
  EXPECT_EQ(element->GetDrawWidth(), 8);
  EXPECT_EQ(element->ApplyTextStyle(nullptr), 1);
}

TEST_F(SimpleTextTest, ThreeDModeRenewsAndReportsOnlyOnChange) {
  CSimpleText* element = NewElement();
  const std::size_t requests = m_engine.requests.size();
  const int reports = m_scene.reports;
  // FALSE is already the starting mode, so this call must not ask the engine for a font.
  element->Set3DMode(FALSE);
  EXPECT_EQ(m_engine.requests.size(), requests);
  element->Set3DMode(TRUE);
  EXPECT_EQ(m_engine.requests.size(), requests + 1);
  EXPECT_EQ(m_scene.reports, reports + 1);
}

}  // namespace
