// The text element with effects: its record from construction to paint records, the effect
// text, its size, vertical and per-line writing, copying its look, and what it does without a
// model, a drawer or a text.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IUIProperty.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/CEffectTextElement.h"
#include "scene/text_elements/TextElementServices.h"
#include "text_elements/TextElementFixture.h"

using namespace Orvic;

namespace {

using OrvicTest::TextElementTest;

// Fixture for the tests below: it adds helpers that make the element and one property set to load
// it from. Googletest builds a fresh fixture for each test, so nothing put in the set or the
// recording services carries over from one test to the next.
class EffectTextElementTest : public TextElementTest {
 protected:
  // The factory hands out the interface; the cast reaches the concrete class, whose record, model
  // and line list the tests inspect. The result is null when nothing was made or when the object
  // is of another class.
  CEffectTextElement* NewElement() {
    return dynamic_cast<CEffectTextElement*>(New<IEffectTextElementComponent>(kEffectTextElementId));
  }
  // A multi-line element holding text.
  CEffectTextElement* WithText(const wchar_t* text) {
    // Multi-line is on before the text arrives, so a "\n" in it starts a new line: "ab\ncd" counts
    // two lines in the size tests.
    CEffectTextElement* element = NewElement();
    element->SetMultiLine(TRUE);
    element->SetText(text);
    return element;
  }
  // The extent the model reports by itself, before the element adds border and line spacing. The
  // size tests use it as their base, so they hold no pixel sizes of the font. The element must
  // have a model.
  SIZE ModelSize(CEffectTextElement* element) {
    SIZE size{};
    element->GetModel()->GetTextExtent(&size);
    return size;
  }
  // Values stay in the set between two loads of the same test unless loading removes them, as it
  // does with word break and, in vertical mode, the vertical interval.
  CPropertySet m_set;
};

// Reads a field of a record by its byte offset rather than by its member name, so a member that
// moves makes the test fail. T must be trivially copyable, because its bytes are copied in.
template <class T>
T FieldAt(const void* record, std::size_t offset) {
  T value{};
  // Copying the bytes needs no alignment at the offset and breaks no aliasing rule, which a cast
  // to T* and a read through it could.
  std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof(T));
  return value;
}

// ---------------------------------------------------------------------------------------
// Construction and record
// ---------------------------------------------------------------------------------------

TEST_F(EffectTextElementTest, StartsWithTheDefaultLookAndAHorizontalModel) {
  CEffectTextElement* element = NewElement();
  ASSERT_NE(element, nullptr);
  const TextDrawRecord& record = element->GetRecord();
  EXPECT_EQ(record.alpha, 255);
  EXPECT_EQ(record.selectTextColor, 0xFFFFFFu);
  EXPECT_EQ(record.selectBgColor, 0xCC6A24u);
  LOGFONTW expected{};
  Config()->GetDefaultFont(&expected);
  // The whole structure is compared, including the characters of the face name after its
  // terminator, so both fonts must agree there too.
  EXPECT_EQ(std::memcmp(&record.font, &expected, sizeof(LOGFONTW)), 0);
  EXPECT_EQ(record.textColor, 0u);
  EXPECT_EQ(record.borderOn + record.projectionOn + record.drawOption, 0);
  ASSERT_NE(element->GetModel(), nullptr);
  EXPECT_EQ(element->GetModel()->GetModelKind(), kEditTextModelKind);
  EXPECT_EQ(element->IsTextElement(), 1);
  EXPECT_STREQ(element->GetText(), L"");
}

TEST_F(EffectTextElementTest, IsNeverHitAndKeepsItsBaseAlphaWhileTheRecordTakesTheNewOne) {
  CEffectTextElement* element = WithText(L"hit me");
  // The points cover the origin, the inside, negative coordinates and a place far outside; the
  // element answers 0 even where its text is.
  for (const POINT p : {POINT{0, 0}, POINT{5, 5}, POINT{-1, -1}, POINT{1000, 1000}}) {
    EXPECT_EQ(element->HitTest(p.x, p.y), 0) << p.x;
  }
  element->SetAlpha(100);
  // The new alpha lands only in the record, at offset 140, where the drawer reads it. GetAlpha
  // still answers the 255 of the base, so code that wants the text's alpha has to look in the
  // record.
  EXPECT_EQ(element->GetAlpha(), 255);
  EXPECT_EQ(FieldAt<std::int32_t>(&element->GetRecord(), 140), 100);
}

// Each setter gets a value of its own, so two fields swapped in the record would show. The offsets
// are written as plain numbers on purpose: they are the layout that the element and its drawers
// share, and a changed member order has to fail here.
TEST_F(EffectTextElementTest, APaintRecordIsTheElementsOwnRecordAtTheSharedOffsets) {
  CEffectTextElement* element = WithText(L"record");
  element->SetTextColor(0x112233);
  // The alignment reaches the record through a property load, unlike the colour, the effects and
  // the font, which have setters of their own here.
  m_set.SetByte(Orvic::kPropAlignMode, 2);
  element->LoadFromPropertySet(&m_set);
  // Colours are hexadecimal and the other numbers decimal: "ff" becomes 0xFF, "00ff00" becomes
  // 0xFF00, then the width is 3. For the projection, 2 and 4 are the x and y offsets.
  element->SetTextEffect(L"Border:ff,00ff00,3;Projection:ff00,2,4;");
  element->SetDrawOption(-7);
  element->SetAlpha(77);
  LOGFONTW font = Orvic::MakeDefaultUIFont();
  font.lfHeight = -20;
  Orvic::SetFontFaceName(font, L"TestFixed");
  element->SetLogFont(&font);

  Orvic::PaintRecordList list;
  ASSERT_EQ(element->CollectPaintRecords(&list, 3, 4, RECT{1, 2, 30, 40}), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  const PaintRecordPair& pair = list.GetPairs()[0];
  // The pair holds the model as its ITextModelBase part. With several bases that part can have
  // another address than the object, so the cast is needed before the pointers are compared.
  EXPECT_EQ(pair.drawer, static_cast<ITextModelBase*>(element->GetModel()));
  // In the normal mode the list gets the element's own record, not a copy, so the element must
  // outlive the list's use of it. Per-line mode differs, as a later test shows.
  EXPECT_EQ(pair.record, &element->GetRecord());
  const void* bytes = pair.record;
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 4), 3);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 8), 4);
  // The clip takes the 16 bytes from 12 to 27 and the font the 92 bytes from 28 to 119, which is
  // why the text colour follows at 120.
  EXPECT_EQ(FieldAt<RECT>(bytes, 12).right, 30);
  EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(bytes) + 28, &font, sizeof(LOGFONTW)), 0);
  EXPECT_EQ(FieldAt<COLORREF>(bytes, 120), 0x112233u);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 132), 2);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 140), 77);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 148), 1);
  EXPECT_EQ(FieldAt<COLORREF>(bytes, 152), 0xFFu);
  EXPECT_EQ(FieldAt<COLORREF>(bytes, 156), 0xFF00u);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 160), 3);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 164), 1);
  EXPECT_EQ(FieldAt<COLORREF>(bytes, 168), 0xFF00u);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 172), 2);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 176), 4);
  EXPECT_EQ(FieldAt<std::int32_t>(bytes, 180), -7);
  // The effect text had no user item, so the last field stays 0.
  EXPECT_EQ(FieldAt<std::uint32_t>(bytes, 184), 0u);
}

TEST_F(EffectTextElementTest, DrawHandsTheModelAndRecordToTheDrawerOfTheCanvasFormat) {
  CEffectTextElement* element = WithText(L"draw");
  const RECT clip{0, 0, 50, 60};
  EXPECT_EQ(element->Draw(&m_canvas, 7, 8, &clip), 1);
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].model, element->GetModel());
  EXPECT_EQ(calls[0].text, L"draw");
  EXPECT_EQ(calls[0].record.x, 7);
  EXPECT_EQ(calls[0].record.y, 8);
  EXPECT_EQ(calls[0].record.clip.bottom, 60);
  // The first Draw brought the drawer into the map. Changing its answer to 5 tells a result that
  // is passed on from a fixed 1 for success.
  m_drawers.begin()->second->answer = 5;
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 5) << "the drawer's answer";
}

// ---------------------------------------------------------------------------------------
// Effect text
// ---------------------------------------------------------------------------------------

TEST_F(EffectTextElementTest, EffectTextsSetBorderProjectionAndUserEffect) {
  // One effect text and the record it must leave. The colour columns count only when their effect
  // is on, and offsets of 0 in a row without a projection mean that they are not compared.
  struct Case {
    const wchar_t* text;
    int borderOn;
    COLORREF color1;
    COLORREF color2;
    int width;
    int projectionOn;
    COLORREF projectionColor;
    int offsetX;
    int offsetY;
  };
  // The rows show the defaults and the limits of the format. A single border colour serves for
  // both, a missing width is 1 and missing offsets are 1 and 1. An item without values switches
  // nothing on, an unknown name is passed over, and names are case-sensitive, so "border" does not
  // count.
  const Case cases[] = {
      {L"Border:ff,00ff00;", 1, 0xFF, 0xFF00, 1, 0, 0, 0, 0},
      {L"Border:ff;", 1, 0xFF, 0xFF, 1, 0, 0, 0, 0},
      {L"Border:ff,00ff00,4;", 1, 0xFF, 0xFF00, 4, 0, 0, 0, 0},
      {L"Border:ff,00ff00", 0, 0, 0, 1, 0, 0, 0, 0},  // no closing ";": no item
      {L"Border:;", 0, 0, 0, 1, 0, 0, 0, 0},
      {L"Projection:ff00;", 0, 0, 0, 1, 1, 0xFF00, 1, 1},
      {L"Projection:ff00,3,-2;", 0, 0, 0, 1, 1, 0xFF00, 3, -2},
      {L"Projection:;", 0, 0, 0, 1, 0, 0, 1, 1},
      {L"Shadow:ff;border:ff;", 0, 0, 0, 1, 0, 0, 0, 0},
      {L"Border:1,2,3;Projection:4,5,6;", 1, 1, 2, 3, 1, 4, 5, 6},
      {L"", 0, 0, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CEffectTextElement* element = NewElement();
    // Fills in both effects first, with width 9 and offsets 7, so that anything the second text
    // fails to reset shows up as a leftover. Each text replaces the effects as a whole and does
    // not add to the earlier ones.
    element->SetTextEffect(L"Border:abc,def,9;Projection:123,7,7;");
    element->SetTextEffect(c.text);
    const TextDrawRecord& r = element->GetRecord();
    const std::wstring name = c.text;
    EXPECT_EQ(r.borderOn, c.borderOn) << name;
    if (c.borderOn != 0) {
      EXPECT_EQ(r.borderColor1, c.color1) << name;
      EXPECT_EQ(r.borderColor2, c.color2) << name;
    }
    EXPECT_EQ(r.borderWidth, c.width) << name;
    EXPECT_EQ(r.projectionOn, c.projectionOn) << name;
    if (c.projectionOn != 0) {
      EXPECT_EQ(r.projectionColor, c.projectionColor) << name;
    }
    // Lets the "Projection:;" row through although its projection is off: the offsets must have
    // gone from 7 back to 1.
    if (c.projectionOn != 0 || c.offsetX != 0) {
      EXPECT_EQ(r.projectionOffsetX, c.offsetX) << name;
      EXPECT_EQ(r.projectionOffsetY, c.offsetY) << name;
    }
    EXPECT_EQ(r.userEffect, 0u) << name;
  }
}

TEST_F(EffectTextElementTest, AUserItemGoesWholeToTheEffectServiceAndANullTextChangesNothing) {
  CEffectTextElement* element = NewElement();
  element->SetTextEffect(L"Border:ff;User:glow,3;");
  ASSERT_EQ(m_effects.items.size(), 1U);
  // The service receives the item with its name and values but without the closing ";". The border
  // item is handled by the element itself and does not reach the service.
  EXPECT_EQ(m_effects.items[0], L"User:glow,3");
  // The text holds no such number: it is the effect service's answer, kept in the record.
  EXPECT_EQ(element->GetRecord().userEffect, 0x77u);
  // Null leaves border and user effect as they are, while an empty text clears them, as the last
  // row of the table above shows.
  element->SetTextEffect(nullptr);
  EXPECT_EQ(element->GetRecord().userEffect, 0x77u);
  EXPECT_EQ(element->GetRecord().borderOn, 1);
  element->SetTextEffect(L"Border:ff;");
  EXPECT_EQ(element->GetRecord().userEffect, 0u) << "every effect text starts without a user effect";
}

TEST_F(EffectTextElementTest, CopyToGivesTheTargetBothEffectsTheLookAndTheText) {
  CEffectTextElement* source = WithText(L"copied");
  source->SetTextEffect(L"Border:ff,ee,2;Projection:ff00,3,4;");
  source->SetTextColor(0x123456);
  source->SetLineSpacing(5);
  // The margins are set through a load, as text with one number for each edge. The copy is checked
  // by the last of them, 4.
  m_set.SetString(Orvic::kPropEditMargin, L"1,2,3,4");
  source->LoadFromPropertySet(&m_set);
  CEffectTextElement* target = NewElement();
  // The target is made multi-line by the test itself, before the copy.
  target->SetMultiLine(TRUE);
  source->CopyTo(target);
  const TextDrawRecord& r = target->GetRecord();
  EXPECT_EQ(r.borderOn, 1);
  EXPECT_EQ(r.borderColor1, 0xFFu);
  EXPECT_EQ(r.borderColor2, 0xEEu);
  EXPECT_EQ(r.borderWidth, 2);
  EXPECT_EQ(r.projectionOn, 1);
  EXPECT_EQ(r.projectionColor, 0xFF00u);
  EXPECT_EQ(r.projectionOffsetX, 3);
  EXPECT_EQ(r.projectionOffsetY, 4);
  EXPECT_EQ(r.textColor, 0x123456u);
  EXPECT_EQ(r.lineSpacing, 5);
  EXPECT_EQ(std::memcmp(&r.font, &source->GetRecord().font, sizeof(LOGFONTW)), 0);
  EXPECT_EQ(target->GetMargins()[3], 4);
  EXPECT_STREQ(target->GetText(), L"copied");
  // A null target has to be ignored. No expectation follows: the call only has to return.
  source->CopyTo(nullptr);
}

// ---------------------------------------------------------------------------------------
// Size
// ---------------------------------------------------------------------------------------

TEST_F(EffectTextElementTest, BorderAndLineSpacingWidenTheModelsSize) {
  CEffectTextElement* element = WithText(L"ab\ncd");
  element->SetTextEffect(L"Border:0,0,2;");
  element->SetLineSpacing(3);
  ASSERT_EQ(element->GetLineCount(), 2);
  const SIZE model = ModelSize(element);
  EXPECT_GT(model.cx, 0);
  // The border of 2 counts on both sides, 2 + 2 = 4, in width and height alike. The line spacing
  // of 3 is added once for two lines, as it lies between them, and only to the height.
  EXPECT_EQ(element->GetWidth(), model.cx + 4);
  EXPECT_EQ(element->GetHeight(), model.cy + 4 + 3);
}

TEST_F(EffectTextElementTest, VerticalTextGivesTheLineSpacingToTheWidth) {
  CEffectTextElement* element = NewElement();
  element->SetVertical(TRUE);
  element->SetMultiLine(TRUE);
  element->SetText(L"ab\ncd");
  element->SetLineSpacing(3);
  ASSERT_EQ(element->GetLineCount(), 2);
  const SIZE model = ModelSize(element);
  // Vertical lines stand side by side, so the gap between the two widens the text by 3 and leaves
  // the height alone. No border is set, so nothing else is added.
  EXPECT_EQ(element->GetWidth(), model.cx + 3);
  EXPECT_EQ(element->GetHeight(), model.cy);
}

// ---------------------------------------------------------------------------------------
// Vertical and per-line writing
// ---------------------------------------------------------------------------------------

TEST_F(EffectTextElementTest, GoingVerticalKeepsTheTextInAKind16ModelAndTakesHeightAsTheLayoutWidth) {
  CEffectTextElement* element = WithText(L"upright");
  // Kept only to compare addresses after the load, which puts another model in its place. A model
  // pointer taken before a change of direction must not be used after it.
  IEditTextModel* before = element->GetModel();
  m_set.SetInt(Orvic::kPropVerticalCaption, 1);
  m_set.SetInt(Orvic::kPropWidth, 50);
  m_set.SetInt(Orvic::kPropHeight, 80);
  m_set.SetInt(Orvic::kPropVertInterval, 6);
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  EXPECT_TRUE(element->IsVertical());
  ASSERT_NE(element->GetModel(), nullptr);
  EXPECT_NE(element->GetModel(), before);
  EXPECT_EQ(element->GetModel()->GetModelKind(), kRichTextModelKind);
  EXPECT_STREQ(element->GetText(), L"upright");
  // Vertical text runs down the element, so its lines are limited by the height of 80 and not by
  // the width of 50.
  EXPECT_EQ(element->GetLayoutWidth(), 80);
  auto* vertical = dynamic_cast<IVerticalTextModel*>(element->GetModel());
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->GetSpacing(), 6);
  EXPECT_EQ(m_set.HasInt(Orvic::kPropVertInterval), 0) << "read and removed";
}

TEST_F(EffectTextElementTest, TheVerticalIntervalIsIgnoredInHorizontalMode) {
  CEffectTextElement* element = WithText(L"flat");
  m_set.SetInt(Orvic::kPropVertInterval, 6);
  m_set.SetInt(Orvic::kPropWidth, 50);
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(element->GetLayoutWidth(), 50);
  // Only vertical mode reads and removes the interval. In horizontal mode it stays in the set,
  // where a later load could still find it.
  EXPECT_EQ(m_set.HasInt(Orvic::kPropVertInterval), 1);
  // Setting the interval directly must not turn the horizontal model into a vertical one either.
  element->SetVertInterval(9);
  EXPECT_EQ(element->GetModel()->GetModelKind(), kEditTextModelKind);
}

// Each line is placed within the widest one, 30 px here. For "a", 10 px wide, alignment 1 centres
// it at (30 - 10) / 2 = 10 and alignment 2 puts it right at 30 - 10 = 20. The unknown value 7
// falls back to the left. "bbb" fills the width and stays at 0.
TEST_F(EffectTextElementTest, PerLineModeAlignsEachLineWithinTheWidestAndDrawsThemOneByOne) {
  struct Case {
    BYTE alignment;
    int firstLeft;
    int secondLeft;
  };
  // "a" is 10 px wide, "bbb" 30 px; the line step is 25.
  for (const Case c : {Case{0, 0, 0}, Case{1, 10, 0}, Case{2, 20, 0}, Case{7, 0, 0}}) {
    CEffectTextElement* element = WithText(L"a\nbbb");
    // A set for each round, so no value of an earlier case is left in it.
    CPropertySet set;
    set.SetByte(Orvic::kPropAlignMode, c.alignment);
    element->LoadFromPropertySet(&set);
    element->SetPerLineMode(TRUE);
    const Orvic::TextLineList* lines = element->GetLineList();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->Entries().size(), 2U);
    EXPECT_EQ(lines->GetLineStep(), 25);
    EXPECT_EQ(lines->GetWidestWidth(), 30);
    EXPECT_EQ(lines->Entries()[0]->box.left, c.firstLeft) << int(c.alignment);
    EXPECT_EQ(lines->Entries()[0]->box.right, c.firstLeft + 10) << int(c.alignment);
    EXPECT_EQ(lines->Entries()[1]->box.left, c.secondLeft) << int(c.alignment);
    // The second box starts one line step down and is one step high: 25 to 50.
    EXPECT_EQ(lines->Entries()[1]->box.top, 25);
    EXPECT_EQ(lines->Entries()[1]->box.bottom, 50);
  }
}

TEST_F(EffectTextElementTest, PerLineDrawingAndCollectionGoLineByLine) {
  CEffectTextElement* element = WithText(L"a\n\nbbb");
  m_set.SetByte(Orvic::kPropAlignMode, 1);
  element->LoadFromPropertySet(&m_set);
  element->SetPerLineMode(TRUE);
  const RECT clip{0, 0, 100, 100};
  EXPECT_EQ(element->Draw(&m_canvas, 5, 7, &clip), 1);
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 2U) << "the empty line is skipped";
  EXPECT_EQ(calls[0].text, L"a");
  // The position of the line is the draw position plus its box: 5 + 10 for the centred "a", while
  // "bbb", the widest line, stays at 5.
  EXPECT_EQ(calls[0].record.x, 15);
  EXPECT_EQ(calls[0].record.y, 7);
  EXPECT_EQ(calls[1].text, L"bbb");
  EXPECT_EQ(calls[1].record.x, 5);
  // The skipped empty line still takes up its place: "bbb" is the third line, so y is 7 + 2 * 25 =
  // 57.
  EXPECT_EQ(calls[1].record.y, 57);
  EXPECT_EQ(calls[0].model->GetModelKind(), kEditTextModelKind);
  EXPECT_NE(calls[0].model, element->GetModel()) << "the list's own drawing model";

  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 1, 2, RECT{0, 0, 9, 9}), 1);
  ASSERT_EQ(list.GetPairCount(), 2);
  // Drawing may use one model for line after line, but collected pairs are read later and side by
  // side, so each needs a model that holds its own text and a record with its own position.
  EXPECT_EQ(list.GetTextModelCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const PaintRecordPair& pair = list.GetPairs()[i];
    // The drawer pointer has to be cast back to ITextModelBase, the type it was stored as, before
    // the dynamic cast may look for the edit model.
    auto* model = dynamic_cast<IEditTextModel*>(static_cast<ITextModelBase*>(pair.drawer));
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetText(), i == 0 ? L"a" : L"bbb");
    const auto* record = static_cast<const TextDrawRecord*>(pair.record);
    EXPECT_NE(record, &element->GetRecord()) << "a copy the list owns";
    EXPECT_EQ(record->x, i == 0 ? 11 : 1);
    // Again offset by the boxes: x is 1 + 10 and 1, y is 2 and 2 + 2 * 25 = 52.
    EXPECT_EQ(record->y, i == 0 ? 2 : 52);
    EXPECT_EQ(record->clip.right, 9);
  }
}

TEST_F(EffectTextElementTest, PerLineModeFollowsANewText) {
  CEffectTextElement* element = WithText(L"one");
  element->SetPerLineMode(TRUE);
  // The line list is rebuilt with the text. Without that, drawing would go on with the single line
  // "one".
  element->SetText(L"x\ny\nz");
  EXPECT_EQ(element->GetLineList()->Entries().size(), 3U);
}

// ---------------------------------------------------------------------------------------
// Loading and styles
// ---------------------------------------------------------------------------------------

TEST_F(EffectTextElementTest, LoadingReadsTheLookTheFontAndTheCaption) {
  CEffectTextElement* element = NewElement();
  m_set.SetDWord(Orvic::kPropTextColor, 0xABCDEF);
  m_set.SetDWord(Orvic::kPropEditSelectBGColor, 0x1);
  m_set.SetDWord(Orvic::kPropEditSelectTextColor, 0x2);
  m_set.SetByte(Orvic::kPropAlpha, 90);
  m_set.SetInt(Orvic::kPropLineSpacing, 4);
  m_set.SetInt(kFontHeightId, -20);
  // The weight is stored under the id four above that of the height.
  m_set.SetInt(kFontHeightId + 4, 700);
  m_set.SetByte(kFontItalicId, 1);
  // The face name field of LOGFONTW holds 32 characters including the terminator, so a longer name
  // must be cut rather than written past the end.
  m_set.SetString(kFontFaceNameId, L"TestFixed-but-with-a-much-longer-name-than-fits");
  // Five parts for four margins: the empty part and the negative one together leave a single 0, so
  // the result is 3, 0, 7, 9.
  m_set.SetString(Orvic::kPropEditMargin, L"3,,-2,7,9");
  m_set.SetInt(Orvic::kPropWordBreak, 1);
  m_set.SetString(kCaptionPropertyId, L"loaded");
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  const TextDrawRecord& r = element->GetRecord();
  EXPECT_EQ(r.textColor, 0xABCDEFu);
  EXPECT_EQ(r.selectBgColor, 1u);
  EXPECT_EQ(r.selectTextColor, 2u);
  EXPECT_EQ(r.alpha, 90);
  EXPECT_EQ(r.lineSpacing, 4);
  EXPECT_EQ(r.font.lfHeight, -20);
  EXPECT_EQ(r.font.lfWeight, 700);
  EXPECT_EQ(r.font.lfItalic, 1);
  EXPECT_EQ(OrvicTest::FaceOf(r.font), u"TestFixed-but-with-a-much-longe") << "cut to 31 characters";
  // Changing the record alone is not enough: the engine must be asked for a font of the new height
  // as well.
  EXPECT_EQ(m_engine.requests.back().lfHeight, -20) << "the font was renewed";
  const std::int32_t* margins = element->GetMargins();
  EXPECT_EQ(margins[0], 3);
  EXPECT_EQ(margins[1], 0);
  EXPECT_EQ(margins[2], 7);
  EXPECT_EQ(margins[3], 9);
  EXPECT_TRUE(element->IsWordBreak());
  EXPECT_EQ(m_set.HasInt(Orvic::kPropWordBreak), 0) << "read and removed";
  EXPECT_STREQ(element->GetText(), L"loaded");
  EXPECT_EQ(element->GetLineHeight(), 4 + -20);
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
}

TEST_F(EffectTextElementTest, AnEditMarginOf260CharactersOrMoreIsIgnored) {
  CEffectTextElement* element = NewElement();
  std::wstring margin = L"5,5,5,5";
  // Padding with spaces sets the length without touching the numbers: 7 characters plus 253 spaces
  // make 260, one too many, and the margins stay 0.
  m_set.SetString(Orvic::kPropEditMargin, (margin + std::wstring(260 - margin.size(), L' ')).c_str());
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(element->GetMargins()[0], 0);
  // One space fewer gives 259 characters, the longest text still read.
  m_set.SetString(Orvic::kPropEditMargin, (margin + std::wstring(259 - margin.size(), L' ')).c_str());
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(element->GetMargins()[0], 5);
}

TEST_F(EffectTextElementTest, AutoLineChangeWrapsAtTheLayoutWidthLessTheMargins) {
  CEffectTextElement* element = WithText(L"aaaa bbbb cccc");
  m_set.SetString(Orvic::kPropEditMargin, L"5,0,5,0");
  m_set.SetInt(Orvic::kPropAutoChangeLine, 1);
  m_set.SetInt(Orvic::kPropWidth, 110);
  // The wrap width is 110 less the side margins, 110 - 5 - 5 = 100, while GetLayoutWidth goes on
  // answering the full 110.
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(element->GetRecord().autoLineChange, 1);
  EXPECT_EQ(element->GetLayoutWidth(), 110);
  // 100 px for 10 px characters: the 14 characters do not fit on one line.
  EXPECT_GE(element->GetLineCount(), 2);
  EXPECT_LE(element->GetWidth(), 100);
}

TEST_F(EffectTextElementTest, TheMarginsOfTheWritingDirectionNarrowTheWrapWidth) {
  // 14 characters of 10 px: one line in 200 px.
  CEffectTextElement* element = WithText(L"aaaa bbbb cccc");
  element->SetAutoLine(TRUE, 200);
  EXPECT_EQ(element->GetLineCount(), 1);
  // The set has no width in it, so the 200 px given to SetAutoLine stay in force through both
  // loads.
  m_set.SetString(Orvic::kPropEditMargin, L"0,80,0,80");
  element->LoadFromPropertySet(&m_set);
  EXPECT_EQ(element->GetLineCount(), 1) << "top and bottom margins do not narrow horizontal text";
  // First and third number are the left and right margins: 200 - 60 - 60 = 80 px, too few for the
  // 140 px of text.
  m_set.SetString(Orvic::kPropEditMargin, L"60,0,60,0");
  element->LoadFromPropertySet(&m_set);
  EXPECT_GE(element->GetLineCount(), 2) << "80 px are left";
  // Switching automatic lines off also drops the layout width to 0.
  element->SetAutoLine(FALSE, 0);
  EXPECT_EQ(element->GetLayoutWidth(), 0);
  element->SetDrawOption(5);
  EXPECT_EQ(element->GetRecord().drawOption, 5);
}

TEST_F(EffectTextElementTest, ApplyingAStyleTakesColourOptionsLimitsEffectsAndFont) {
  CEffectTextElement* element = WithText(L"styled");
  // A border from before, so the test can see that the style, which brings only a projection,
  // switches it off instead of keeping it.
  element->SetTextEffect(L"Border:ff,ff,3;");
  TextLayoutParams layout;
  layout.selectBgColor = 0x10;
  layout.selectTextColor = 0x20;
  layout.alpha = 60;
  layout.lineSpacing = 2;
  layout.margins[0] = 4;
  TextEffectParams effect;
  effect.flags = kTextEffectProjection;
  effect.projectionColor = 0x30;
  effect.projectionOffsetX = 2;
  effect.projectionOffsetY = 3;
  effect.userEffect = 9;
  LOGFONTW font = Orvic::MakeDefaultUIFont();
  font.lfHeight = -30;
  TextStateRecord record;
  record.textColor = 0x40;
  record.alignment = 1;
  record.width = 120;
  record.options = kTextOptionWordBreak | kTextOptionMultiLine;
  // The style record only points to layout, effect and font, so all three must live at least until
  // ApplyTextStyle returns.
  record.layout = &layout;
  record.effect = &effect;
  record.font = &font;
  EXPECT_EQ(element->ApplyTextStyle(&record), 1);
  const TextDrawRecord& r = element->GetRecord();
  EXPECT_EQ(r.textColor, 0x40u);
  EXPECT_EQ(r.alignment, 1);
  EXPECT_EQ(r.selectBgColor, 0x10u);
  EXPECT_EQ(r.selectTextColor, 0x20u);
  EXPECT_EQ(r.alpha, 60);
  EXPECT_EQ(r.lineSpacing, 2);
  EXPECT_EQ(r.borderOn, 0);
  // The width comes from the effect parameters here, which leave it at 0; the default of 1 belongs
  // to effect texts only.
  EXPECT_EQ(r.borderWidth, 0);
  EXPECT_EQ(r.projectionOn, 1);
  EXPECT_EQ(r.projectionColor, 0x30u);
  EXPECT_EQ(r.projectionOffsetX, 2);
  EXPECT_EQ(r.userEffect, 9u);
  EXPECT_EQ(r.font.lfHeight, -30);
  EXPECT_EQ(element->GetLayoutWidth(), 120);
  EXPECT_EQ(element->GetMargins()[0], 4);
  EXPECT_TRUE(element->IsWordBreak());

  // Missing parts are not treated alike: without effect parameters the effects are cleared, but
  // without a width the old one is kept.
  TextStateRecord bare;
  EXPECT_EQ(element->ApplyTextStyle(&bare), 1);
  EXPECT_EQ(element->GetRecord().projectionOn, 0) << "no effect params: every effect off";
  EXPECT_EQ(element->GetRecord().userEffect, 0u);
  EXPECT_EQ(element->GetLayoutWidth(), 120) << "width -1 keeps the layout width";
  EXPECT_EQ(element->ApplyTextStyle(nullptr), 0);
}

// One chain of edits in which each answer is the start of the next step. Lines and columns count
// from 0.
TEST_F(EffectTextElementTest, TheModelOperationsReachTheModel) {
  CEffectTextElement* element = WithText(L"ab\ncd");
  POINT caret{};
  TextPosition out{};
  element->EndPosition(&out, &caret);
  EXPECT_EQ(out.line, 1);
  EXPECT_EQ(out.column, 2);
  element->MoveLeft(&out, out, &caret);
  EXPECT_EQ(out.column, 1);
  element->InsertChar(&out, out, &caret, L'x');
  EXPECT_STREQ(element->GetLineText(1, nullptr, nullptr), L"cxd");
  element->DeleteBackward(&out, out, &caret);
  EXPECT_STREQ(element->GetText(), L"ab\ncd");
  element->InsertText(&out, TextPosition{0, 0}, &caret, L"zz");
  EXPECT_EQ(element->GetLineLength(0), 4);
  EXPECT_EQ(element->CharIndexFromPosition(TextPosition{1, 0}), 5);
  element->PositionFromCharIndex(&out, 5);
  EXPECT_EQ(out.line, 1);
  // The end of a selection is not part of it: columns 0 to 2 select the two characters "zz".
  element->SetSelection(TextPosition{0, 0}, TextPosition{0, 2});
  wchar_t buffer[kSelectedTextChars] = {};
  EXPECT_STREQ(element->GetSelectedText(buffer), L"zz");
  EXPECT_EQ(element->GetSelectedText(nullptr), nullptr);
  element->DeleteSelection(&out, &caret);
  EXPECT_STREQ(element->GetText(), L"ab\ncd");
  EXPECT_EQ(element->GetLineStep(), 25);
}

// ---------------------------------------------------------------------------------------
// Bad input
// ---------------------------------------------------------------------------------------

TEST_F(EffectTextElementTest, WithoutAModelTextOperationsAnswerNothingAndLoadingStillTakesTheLook) {
  // The element asks for its model while it is made, so the service has to be gone before
  // NewElement.
  m_standIns.SetUnavailable(kEditTextModelId, true);
  CEffectTextElement* element = NewElement();
  ASSERT_EQ(element->GetModel(), nullptr);
  // Starts at 5, 5 so that the -1 can only have been written by the call.
  TextPosition out{5, 5};
  POINT caret{};
  EXPECT_EQ(element->MoveLeft(&out, TextPosition{0, 0}, &caret)->line, -1);
  EXPECT_EQ(out.column, -1);
  // The calls answer a position that can be read even without a model; line -1 stands for no
  // position.
  for (auto* answer : {element->PositionFromPoint(&out, POINT{}, &caret), element->EndPosition(&out, &caret),
                       element->LineEndPosition(&out, TextPosition{}, &caret),
                       element->InsertChar(&out, TextPosition{}, &caret, L'a'),
                       element->DeleteSelection(&out, &caret), element->PositionFromCharIndex(&out, 0)}) {
    EXPECT_EQ(answer->line, -1);
  }
  // Null means that there is no model. An element with a model but no text answers an empty
  // string, as the first test shows.
  EXPECT_EQ(element->GetText(), nullptr);
  EXPECT_EQ(element->GetLineCount(), 0);
  EXPECT_EQ(element->GetLineText(0, nullptr, nullptr), nullptr);
  EXPECT_EQ(element->GetWidth(), 0);
  EXPECT_EQ(element->GetHeight(), 0);
  wchar_t buffer[kSelectedTextChars] = {};
  EXPECT_EQ(element->GetSelectedText(buffer), nullptr);
  // SetText tries to make the model again and fails, so this text is kept nowhere.
  element->SetText(L"lost");
  EXPECT_EQ(element->GetModel(), nullptr);
  m_set.SetDWord(Orvic::kPropTextColor, 0x55);
  m_set.SetString(kCaptionPropertyId, L"caption");
  // The answer 0 does not mean that nothing happened: the text colour is in the record all the
  // same.
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 0);
  EXPECT_EQ(element->GetRecord().textColor, 0x55u);
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  element->SetPerLineMode(TRUE);
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);

  m_standIns.SetUnavailable(kEditTextModelId, false);
  element->SetText(L"back");
  ASSERT_NE(element->GetModel(), nullptr) << "SetText makes the missing model";
  EXPECT_STREQ(element->GetText(), L"back");
}

TEST_F(EffectTextElementTest, AFailedVerticalModelLeavesNoModelAndTheFlagUnchanged) {
  CEffectTextElement* element = WithText(L"stay");
  m_standIns.SetUnavailable(kVerticalTextModelId, true);
  // The element ends up without its horizontal model too, so callers have to check GetModel after
  // a change of direction.
  element->SetVertical(TRUE);
  EXPECT_EQ(element->GetModel(), nullptr);
  EXPECT_FALSE(element->IsVertical());
}

TEST_F(EffectTextElementTest, NullEmptyAndUndrawableTextsDrawAndCollectNothing) {
  CEffectTextElement* element = WithText(L"keep");
  element->SetText(nullptr);
  EXPECT_STREQ(element->GetText(), L"keep");
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(element->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, nullptr), 0);
  // Unlike null, an empty text does replace the old one, and then there is nothing to draw.
  element->SetText(L"");
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(list.GetPairCount(), 0);
  EXPECT_TRUE(DrawCalls().empty());
  // Text, canvas and clip are all in order now, so the 0 can only come from the missing drawer.
  m_noDrawers = true;
  element->SetText(L"no drawer");
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
}

TEST_F(EffectTextElementTest, ThreeDModeRenewsTheFontOnlyWhenItChanges) {
  CEffectTextElement* element = WithText(L"3d");
  // Counted after the element is made, so font requests from its construction do not matter. A new
  // element is not in 3D mode, so FALSE changes nothing and must not ask for a font.
  const std::size_t before = m_engine.requests.size();
  element->Set3DMode(FALSE);
  EXPECT_EQ(m_engine.requests.size(), before);
  element->Set3DMode(TRUE);
  EXPECT_EQ(m_engine.requests.size(), before + 1);
}

}  // namespace
