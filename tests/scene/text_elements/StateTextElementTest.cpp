// The state text element: the looks of its four states, what loading puts into the current
// state, the per-state keys, and what it hands to its inner text element.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/CEffectTextElement.h"
#include "scene/text_elements/CTextElement.h"
#include "scene/text_elements/TextElementServices.h"
#include "support/RecordingEffectTextElement.h"
#include "text_elements/TextElementFixture.h"

using namespace Orvic;

namespace {

using OrvicTest::TextElementTest;

class StateTextElementTest : public TextElementTest {
 protected:
  CTextElement* NewElement() { return dynamic_cast<CTextElement*>(New<ITextElementComponent>(kStateTextElementId)); }
  // An element whose inner element is the recording stand-in.
  CTextElement* WithRecordingInner() {
    m_standIns.Add(kEffectTextElementId, OrvicTest::StandInComponents::Kind::EffectText);
    CTextElement* element = NewElement();
    m_inner = dynamic_cast<OrvicTest::RecordingEffectTextElement*>(m_standIns.Made(kEffectTextElementId).back());
    return element;
  }
  CEffectTextElement* RealInner(CTextElement* element) { return dynamic_cast<CEffectTextElement*>(element->GetInner()); }
  // Asks the configuration instead of naming a font, so the expectations follow whatever default
  // the product module answers.
  static LOGFONTW DefaultFont(IUIConfig* config) {
    LOGFONTW font{};
    config->GetDefaultFont(&font);
    return font;
  }

  CPropertySet m_set;
  OrvicTest::RecordingEffectTextElement* m_inner = nullptr;
};

TEST_F(StateTextElementTest, StateZeroStartsWithTheDefaultFontAndTheOthersDoNotExist) {
  CTextElement* element = NewElement();
  ASSERT_NE(element, nullptr);
  const TextStateRecord* first = element->GetStateRecord(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->font, nullptr);
  const LOGFONTW expected = DefaultFont(Config());
  EXPECT_EQ(std::memcmp(first->font, &expected, sizeof(LOGFONTW)), 0);
  EXPECT_EQ(first->width, -1);
  EXPECT_EQ(first->alignment, 0);
  EXPECT_EQ(first->layout, nullptr);
  EXPECT_EQ(first->effect, nullptr);
  // A null record means the state has been neither selected nor named by a property yet.
  for (int state = 1; state < kStateCount; ++state) EXPECT_EQ(element->GetStateRecord(state), nullptr) << state;
  EXPECT_EQ(element->GetCurrentState(), 0);
  EXPECT_EQ(element->IsTextElement(), 1);
}

TEST_F(StateTextElementTest, AStateNoPropertyMentionsChangesNothingUntilItIsSelectedAgain) {
  CTextElement* element = NewElement();
  m_set.SetString(kCaptionPropertyId, L"state");
  m_set.SetDWord(Orvic::kPropTextColor, 0x0000FF);
  // The fields follow LOGFONTW: height first, weight fifth, face name last, so this gives height
  // -30, weight 700 and face TestFixed.
  m_set.SetString(0x100204, L"-30;0;0;0;700;0;0;0;0;0;0;0;0;TestFixed");
  element->LoadFromPropertySet(&m_set);
  CEffectTextElement* inner = RealInner(element);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetRecord().textColor, 0x0000FFu);
  EXPECT_EQ(inner->GetRecord().font.lfHeight, -30);

  // State 2 has no record yet. This first selection creates one and makes it current but leaves
  // the inner element's look alone.
  element->SelectState(2);
  ASSERT_NE(element->GetStateRecord(2), nullptr);
  EXPECT_EQ(element->GetCurrentState(), 2);
  EXPECT_EQ(inner->GetRecord().textColor, 0x0000FFu) << "first selection: the look stays";
  EXPECT_EQ(inner->GetRecord().font.lfHeight, -30);

  // Now the record exists and is applied. It has no font and its colour is 0, so the inner element
  // falls back to the default font and black.
  element->SelectState(2);
  const LOGFONTW expected = DefaultFont(Config());
  EXPECT_EQ(inner->GetRecord().textColor, 0u) << "second selection: black";
  EXPECT_EQ(std::memcmp(&inner->GetRecord().font, &expected, sizeof(LOGFONTW)), 0);
  // States run from 0 to 3, so 4 and -1 lie just outside either end and must leave the selection
  // at 2.
  element->SelectState(4);
  element->SelectState(-1);
  EXPECT_EQ(element->GetCurrentState(), 2);
}

TEST_F(StateTextElementTest, TheStateKeysFillTheirStates) {
  CTextElement* element = NewElement();
  struct Keys {
    int state;
    std::uint32_t font;
    std::uint32_t color;
    std::uint32_t effect;
  };
  // Each row names one state's font, colour and effect keys. The key numbers are not evenly
  // spaced, so they are listed rather than computed.
  const Keys keys[] = {{0, 0x100204, 0x101A00, 0x10020D},
                       {1, 0x100205, 0x100207, 0x10020E},
                       {2, 0x100206, 0x100208, 0x10020F},
                       {3, 0x100212, 0x100213, 0x100214}};
  for (const Keys& k : keys) {
    // For state 1 this makes "-11;;;;400": the empty fields keep their place, so 400 lands in the
    // fifth field, the weight.
    m_set.SetString(k.font, (std::to_wstring(-10 - k.state) + L";;;;400").c_str());
    m_set.SetDWord(k.color, 0x100u + static_cast<DWORD>(k.state));
    // The colour digit runs from 1 to 4, which reads the same in hexadecimal as in decimal. No
    // offset is given, so the horizontal offset is expected to be 1.
    m_set.SetString(k.effect, (L"Projection:" + std::to_wstring(k.state + 1) + L";").c_str());
  }
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  for (const Keys& k : keys) {
    const TextStateRecord* record = element->GetStateRecord(k.state);
    ASSERT_NE(record, nullptr) << k.state;
    ASSERT_NE(record->font, nullptr);
    EXPECT_EQ(record->font->lfHeight, -10 - k.state);
    EXPECT_EQ(record->font->lfWeight, 400);
    EXPECT_EQ(record->textColor, 0x100u + static_cast<COLORREF>(k.state));
    ASSERT_NE(record->effect, nullptr);
    EXPECT_EQ(record->effect->flags, kTextEffectProjection);
    EXPECT_EQ(record->effect->projectionColor, static_cast<COLORREF>(k.state + 1));
    EXPECT_EQ(record->effect->projectionOffsetX, 1);
  }
  // A font record made by the state loader starts as the default font.
  const LOGFONTW expected = DefaultFont(Config());
  // The font text gave only height and weight, so charset and face can come only from the default
  // font.
  EXPECT_EQ(element->GetStateRecord(1)->font->lfCharSet, expected.lfCharSet);
  EXPECT_EQ(OrvicTest::FaceOf(*element->GetStateRecord(1)->font), OrvicTest::FaceOf(expected));
}

TEST_F(StateTextElementTest, AFontTextReadAgainOverAnotherFontKeepsThatFontsOtherFields) {
  // Two texts, one whole and one giving only the height, read in turn by several elements:
  // each answer is the font the text makes of the font it was read over.
  struct Case {
    const wchar_t* text;
    LONG height;
    LONG weight;
  };
  // The short text sets the height and nothing else, so its weight of 700 must be left over from
  // the whole text read just before it.
  const Case cases[] = {
      {L"-30;0;0;0;700;0;0;0;0;0;0;0;0;TestFixed", -30, 700},
      {L"-12", -12, 700},
      {L"-30;0;0;0;700;0;0;0;0;0;0;0;0;TestFixed", -30, 700},
      {L"-12", -12, 700},
  };
  // The second round reads the same texts with new elements, so a result remembered from the first
  // round would have to be right here too.
  for (int round = 0; round < 2; ++round) {
    CTextElement* element = NewElement();
    for (const Case& c : cases) {
      // A new set for each text, holding just the font key, so nothing else influences the font.
      CPropertySet set;
      set.SetString(0x100204, c.text);
      element->LoadFromPropertySet(&set);
      const LOGFONTW* font = element->GetStateRecord(0)->font;
      EXPECT_EQ(font->lfHeight, c.height);
      EXPECT_EQ(font->lfWeight, c.weight);
    }
    // A partial text over the default font keeps the default weight.
    CTextElement* fresh = NewElement();
    CPropertySet set;
    set.SetString(0x100204, L"-12");
    fresh->LoadFromPropertySet(&set);
    EXPECT_EQ(fresh->GetStateRecord(0)->font->lfHeight, -12);
    // The same "-12" that gave 700 above must give the default weight here. A result remembered by
    // text alone would carry over the weight of the other font.
    EXPECT_EQ(fresh->GetStateRecord(0)->font->lfWeight, DefaultFont(Config()).lfWeight) << round;
  }
}

TEST_F(StateTextElementTest, MultiLineReachesOnlyTheRecordsThatExistAndOtherOptionsOnlyTheCurrent) {
  CTextElement* element = NewElement();
  // Selecting state 1 creates its record, and going back makes state 0 current. The load therefore
  // starts with records 0 and 1 present and 2 and 3 absent.
  element->SelectState(1);
  element->SelectState(0);
  m_set.SetInt(kMultiLinePropertyId, 1);
  m_set.SetInt(Orvic::kPropWordBreak, 1);
  m_set.SetInt(Orvic::kPropAutoChangeLine, 1);
  m_set.SetInt(Orvic::kPropNumber, 1);
  m_set.SetInt(Orvic::kPropPassword, 2);  // booleans are true only for 1
  m_set.SetDWord(0x100208, 0x5);           // state 2 made later in the same load
  element->LoadFromPropertySet(&m_set);
  // The password option is missing because its value was 2; the four options given as 1 are set on
  // the current state.
  EXPECT_EQ(element->GetStateRecord(0)->options,
            kTextOptionMultiLine | kTextOptionWordBreak | kTextOptionAutoLine | kTextOptionNumberOnly);
  EXPECT_EQ(element->GetStateRecord(1)->options, kTextOptionMultiLine);
  // The colour key creates this record after the multi-line option has been handed out, so it gets
  // no option at all.
  EXPECT_EQ(element->GetStateRecord(2)->options, 0u);
}

TEST_F(StateTextElementTest, LayoutPropertiesFillTheCurrentLayoutParams) {
  CTextElement* element = NewElement();
  // The first margin is kept, the negative second one becomes 0, and the two that are not given
  // stay 0.
  m_set.SetString(Orvic::kPropEditMargin, L"3,-2");
  m_set.SetByte(Orvic::kPropAlpha, 90);
  m_set.SetInt(Orvic::kPropMaxLineCount, 4);
  m_set.SetInt(Orvic::kPropMaxCharaters, 40);
  m_set.SetDWord(Orvic::kPropEditSelectBGColor, 0x11);
  m_set.SetDWord(Orvic::kPropEditSelectTextColor, 0x22);
  m_set.SetInt(Orvic::kPropLineSpacing, 6);
  m_set.SetInt(Orvic::kPropWidth, 150);
  m_set.SetByte(Orvic::kPropAlignMode, 2);
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  const TextStateRecord* record = element->GetStateRecord(0);
  ASSERT_NE(record->layout, nullptr);
  const TextLayoutParams& layout = *record->layout;
  EXPECT_EQ(layout.margins[0], 3);
  EXPECT_EQ(layout.margins[1], 0);
  EXPECT_EQ(layout.margins[2], 0);
  EXPECT_EQ(layout.margins[3], 0);
  EXPECT_EQ(layout.alpha, 90);
  EXPECT_EQ(layout.maxLineCount, 4);
  EXPECT_EQ(layout.maxChars, 40);
  EXPECT_EQ(layout.selectBgColor, 0x11u);
  EXPECT_EQ(layout.selectTextColor, 0x22u);
  EXPECT_EQ(layout.lineSpacing, 6);
  // Width and alignment are stored in the state record itself, not in its layout parameters.
  EXPECT_EQ(record->width, 150);
  EXPECT_EQ(record->alignment, 2);
  // The load must also apply the current state, so the same values are looked up in the inner
  // element.
  CEffectTextElement* inner = RealInner(element);
  EXPECT_EQ(inner->GetRecord().alpha, 90);
  EXPECT_EQ(inner->GetLayoutWidth(), 150);
  EXPECT_EQ(inner->GetMargins()[0], 3);
  EXPECT_EQ(inner->GetRecord().alignment, 2);
}

TEST_F(StateTextElementTest, EffectTextsAccumulateAndABorderWithoutWidthHasWidthZero) {
  struct Case {
    const wchar_t* text;
    std::uint32_t flags;
    COLORREF border1;
    int width;
    int offsetX;
  };
  // Colours are hexadecimal, and the third border value is the width: "ff,ee,3" gives 0xFF and
  // width 3. An item counts only with its closing ";". A projection sets its offset before its
  // colour is read, so "Projection:;" leaves offset 1 without the flag.
  const Case cases[] = {
      {L"Border:ff;", kTextEffectBorder, 0xFF, 0, 0},
      {L"Border:ff,ee,3;", kTextEffectBorder, 0xFF, 3, 0},
      {L"Border:ff", 0, 0, 0, 0},          // no closing ";"
      {L"Border:;", 0, 0, 0, 0},           // no value
      {L"Projection:;", 0, 0, 0, 1},       // offsets only
      {L"Projection:ff00;", kTextEffectProjection, 0, 0, 1},
      {L"Glow:ff;", 0, 0, 0, 0},
  };
  // Effect flags add up on a state, so each text needs a new element to be judged alone.
  for (const Case& c : cases) {
    CTextElement* element = NewElement();
    CPropertySet set;
    set.SetString(Orvic::kPropTextEffect, c.text);
    element->LoadFromPropertySet(&set);
    const TextEffectParams* effect = element->GetStateRecord(0)->effect;
    // Even a text that yields no effect, such as "Glow:ff;", leaves an effect record behind, with
    // its flags at 0.
    ASSERT_NE(effect, nullptr) << std::wstring(c.text);
    EXPECT_EQ(effect->flags, c.flags) << std::wstring(c.text);
    EXPECT_EQ(effect->borderColor1, c.border1) << std::wstring(c.text);
    EXPECT_EQ(effect->borderWidth, c.width) << std::wstring(c.text);
    EXPECT_EQ(effect->projectionOffsetX, c.offsetX) << std::wstring(c.text);
  }
  CTextElement* element = NewElement();
  m_set.SetString(Orvic::kPropTextEffect, L"Border:ff;User:soft;");
  element->LoadFromPropertySet(&m_set);
  // Replaces the text in the set but not the effect already stored: border and user effect must
  // outlast a load that names only a projection.
  m_set.SetString(Orvic::kPropTextEffect, L"Projection:1;");
  element->LoadFromPropertySet(&m_set);
  const TextEffectParams* effect = element->GetStateRecord(0)->effect;
  EXPECT_EQ(effect->flags, kTextEffectBorder | kTextEffectProjection) << "flags only accumulate";
  EXPECT_EQ(effect->userEffect, 0x77u);
  // The service is asked once, during the first load, and receives the user item without its
  // closing ";".
  ASSERT_EQ(m_effects.items.size(), 1U);
  EXPECT_EQ(m_effects.items[0], L"User:soft");
}

TEST_F(StateTextElementTest, EmptyFontAndEffectTextsMakeTheRecordButChangeNothing) {
  CTextElement* element = NewElement();
  m_set.SetString(0x100205, L"");
  m_set.SetString(0x10020E, L"");
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  const TextStateRecord* hover = element->GetStateRecord(1);
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(hover->font, nullptr);
  EXPECT_EQ(hover->effect, nullptr);
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
  // A set holding no keys is answered with 0, just like a null set: nothing was loaded.
  CPropertySet empty;
  EXPECT_EQ(element->LoadFromPropertySet(&empty), 0);
}

TEST_F(StateTextElementTest, ForwardsToTheInnerElement) {
  CTextElement* element = WithRecordingInner();
  ASSERT_NE(m_inner, nullptr);
  m_set.SetString(kCaptionPropertyId, L"forwarded");
  // These two keys reach the inner element through a property set, while caption and options
  // travel by its text and style calls. That is why a single load is expected.
  m_set.SetInt(Orvic::kPropVerticalCaption, 1);
  m_set.SetInt(Orvic::kPropVertInterval, 2);
  m_set.SetInt(Orvic::kPropNumber, 1);
  EXPECT_EQ(element->LoadFromPropertySet(&m_set), 1);
  EXPECT_EQ(m_inner->loads, 1) << "the temporary set with the vertical keys";
  EXPECT_STREQ(element->GetText(), L"forwarded");
  // Asserted first, since back() on an empty vector is undefined.
  ASSERT_FALSE(m_inner->styles.empty());
  EXPECT_EQ(m_inner->styles.back().options, kTextOptionNumberOnly);
  const RECT clip{0, 0, 5, 5};
  element->Draw(&m_canvas, 3, 4, &clip);
  ASSERT_EQ(m_inner->draws.size(), 1U);
  EXPECT_EQ(m_inner->draws[0].x, 3);
  element->SetDrawOption(12);
  EXPECT_EQ(m_inner->drawOption, 12);
  EXPECT_EQ(element->CollectPaintRecords(nullptr, 0, 0, clip), 0);
}

TEST_F(StateTextElementTest, AlphaGoesToTheInnerElementWhileGetAlphaStays255) {
  CTextElement* element = NewElement();
  element->SetAlpha(100);
  // The getter keeps answering 255, so the alpha in force has to be read from the inner element's
  // record.
  EXPECT_EQ(element->GetAlpha(), 255);
  EXPECT_EQ(RealInner(element)->GetRecord().alpha, 100);
}

TEST_F(StateTextElementTest, TheSizeIsTheInnerSizeAtTheLastSelection) {
  CTextElement* element = NewElement();
  m_set.SetString(kCaptionPropertyId, L"abc");
  element->LoadFromPropertySet(&m_set);
  // Three characters at 10 px each give 30, and the line height is 25.
  EXPECT_EQ(element->GetWidth(), 30);
  EXPECT_EQ(element->GetHeight(), 25);
  // Changes the inner text behind the element's back, so its cached size is not told.
  RealInner(element)->SetText(L"abcdef");
  EXPECT_EQ(element->GetWidth(), 30) << "cached until the next selection";
  // Selecting the current state again is enough to refresh the size: six characters at 10 px give
  // 60.
  element->SelectState(0);
  EXPECT_EQ(element->GetWidth(), 60);
}

TEST_F(StateTextElementTest, AReleaseDropsEveryStateWithTheLayoutAndEffectRecordsItHas) {
  struct Entry {
    std::uint32_t id;
    const wchar_t* text;  // null: the integer 6
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    const char* layouts;  // per state: 'L' owns a layout record
    const char* effects;  // per state: 'E' owns an effect record
  };
  // Colour keys create states without records of their own, line count, spacing and margins add a
  // layout to state 0, and effect keys add an effect to their state. In the strings, position is
  // the state number: ".E.." expects an effect on state 1 alone.
  const Case cases[] = {
      {"states without records of their own", {{0x100207, nullptr}, {0x100208, nullptr}}, "....", "...."},
      {"a layout on the normal state", {{Orvic::kPropLineSpacing, nullptr}}, "L...", "...."},
      {"an effect on the hover state", {{0x10020E, L"Border:ff;"}}, "....", ".E.."},
      {"a layout and the two last states' effects",
       {{Orvic::kPropMaxLineCount, nullptr}, {0x10020F, L"Border:ff;"}, {0x100214, L"Projection:1;"}},
       "L...",
       "..EE"},
      {"every state's effect and a layout",
       {{Orvic::kPropTextEffect, L"Border:ff;"},
        {0x10020E, L"Border:ff;"},
        {0x10020F, L"Border:ff;"},
        {0x100214, L"Border:ff;"},
        {Orvic::kPropEditMargin, L"1,2"}},
       "L...",
       "EEEE"},
  };
  for (const Case& c : cases) {
    CPropertySet set;
    for (const Entry& entry : c.entries) {
      if (entry.text != nullptr) {
        set.SetString(entry.id, entry.text);
      } else {
        set.SetInt(entry.id, 6);
      }
    }
    CTextElement* element = NewElement();
    // Taken off the fixture's list, or TearDown would release the element a second time.
    m_made.pop_back();  // released here, not by the fixture
    element->LoadFromPropertySet(&set);
    for (int state = 0; state < kStateCount; ++state) {
      const TextStateRecord* record = element->GetStateRecord(state);
      const bool layout = c.layouts[state] == 'L';
      const bool effect = c.effects[state] == 'E';
      // A state that the entries never touched has no record, so the table must not expect
      // anything of it.
      if (record == nullptr) {
        EXPECT_FALSE(layout || effect) << c.name << ", state " << state;
        continue;
      }
      EXPECT_EQ(record->layout != nullptr, layout) << c.name << ", state " << state;
      EXPECT_EQ(record->effect != nullptr, effect) << c.name << ", state " << state;
    }
    {
      // Released inside one of its calls: the states go at once, the element when the call ends
      // (the sanitizer build's leak check sees every record given back).
      ComponentCallGuard guard(element);
      // The guard counts as a running call, which keeps the element itself valid for the reads
      // below; it may go only when this block ends.
      element->Release(0);
      for (int state = 0; state < kStateCount; ++state)
        EXPECT_EQ(element->GetStateRecord(state), nullptr) << c.name << ", state " << state;
    }
  }
}

TEST_F(StateTextElementTest, WithoutAnInnerElementEverythingAnswersNothing) {
  // Set before the element is made, because that is when it asks for its inner element.
  m_standIns.SetUnavailable(kEffectTextElementId, true);
  CTextElement* element = NewElement();
  ASSERT_EQ(element->GetInner(), nullptr);
  m_set.SetString(kCaptionPropertyId, L"nowhere");
  element->LoadFromPropertySet(&m_set);
  const RECT clip{0, 0, 5, 5};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  // Null, not an empty text: there is no inner element to supply one.
  EXPECT_EQ(element->GetText(), nullptr);
  EXPECT_EQ(element->HitTest(0, 0), 0);
  EXPECT_EQ(element->GetWidth(), 0);
  // These last calls have no answer to check; they only have to return without reaching through
  // the null inner pointer.
  element->SetAlpha(5);
  element->SelectState(1);
  element->Set3DMode(TRUE);
}

}  // namespace
