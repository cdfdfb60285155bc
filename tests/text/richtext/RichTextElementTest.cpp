// The rich text elements: font runs, links and line breaks measured, split, merged, copied,
// cut, configured from property sets and drawn through the text renderer, with a font engine
// whose test face gives 10 px to every character but the wide ones (20 px).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IFontEngine.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "support/StandInComponent.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/RichTextLinkElement.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// The test face: 10 px a character, 20 px for the wide ones (U+1100 and up here), line height
// 25; counts its width calls.
class RichTextTestFace final : public IFontObject {
 public:
  explicit RichTextTestFace(const LOGFONTW& font) : m_logFont(font) {}
  virtual ~RichTextTestFace() = default;
  int GetLineHeight() override { return 25; }
  int GetCharWidth(wchar_t c) override {
    ++widthCalls;
    return c >= 0x1100 ? 20 : 10;
  }
  // Gives 0 for whole strings, so the widths the tests expect can only come from adding up single
  // characters.
  int GetTextWidth(const wchar_t*, int) override { return 0; }
  const LOGFONTW* GetLogFont() override { return &m_logFont; }
  int GetTextPositions(const wchar_t*, int, int* positions) override {
    if (positions != nullptr) positions[0] = 0;
    return 0;
  }
  int widthCalls = 0;

 private:
  LOGFONTW m_logFont;
};

// One face object per distinct font height; null while refusing.
class RichTextTestEngine final : public TStandInComponent<IFontEngine> {
 public:
  using TStandInComponent<IFontEngine>::TStandInComponent;
  IFontObject* CreateFontObject(const TextDrawRecord* record, int) override {
    // Counts refused requests too, since it comes before the check. Comparing the count before and
    // after a step shows whether an element asked for a font at all.
    ++requests;
    if (record == nullptr || refuse) return nullptr;
    // The height alone is the key, so fonts that differ only in face name or weight share one
    // object. A test that needs a different font object must change lfHeight.
    auto& face = m_faces[record->font.lfHeight];
    if (face == nullptr) face = std::make_unique<RichTextTestFace>(record->font);
    // The map keeps ownership; elements hold a plain pointer that stays valid as long as the
    // engine does.
    return face.get();
  }
  int ForwardText(const wchar_t*) override { return 0; }
  int requests = 0;
  bool refuse = false;

 private:
  std::map<LONG, std::unique_ptr<RichTextTestFace>> m_faces;
};

class RichTextElementTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      // Both font engine ids lead to the same object, so its request count and refuse flag cover
      // whichever of them is asked for.
      if (id == kFontEngine0Id || id == kFontEngine2Id) return m_engine.AsComponent();
      return m_standIns.Create(id);
    });
    RichTextTextElement::ForgetSharedDefaultFontForTest();
  }
  void TearDown() override {
    // Elements go first, while the services and their fonts still stand; then the shared default
    // font is dropped, before the base ends the services.
    m_elements.clear();
    RichTextTextElement::ForgetSharedDefaultFontForTest();
    StandInServiceTest::TearDown();
  }

  template <class T>
  T* Keep(T* element) {
    m_elements.emplace_back(element);
    return element;
  }
  // A font run holding text, placed at start.
  RichTextFontElement* Run(const wchar_t* text, int start = 10) {
    // The default start of 10 keeps document positions different from character indexes, so mixing
    // the two up shows in the results.
    auto* run = Keep(new RichTextFontElement());
    CPropertySet set;
    set.SetString(kRichTextTextId, text);
    run->LoadFromPropertySet(&set);
    // Loading the text does not place the run in a document, so the inclusive range is set by
    // hand: "abc" at 10 ends at 12.
    run->SetRange(start, start + static_cast<int>(std::wstring(text).size()) - 1);
    return run;
  }
  static std::wstring Text(const RichTextElement* element, int first = -1, int last = -1) {
    // The marker must be replaced even when the range is invalid and the result is empty.
    std::wstring out = L"?";
    element->GetText(out, first, last);
    return out;
  }

  // Declared before the elements, so it is destroyed after them and the font pointers they hold
  // stay valid.
  RichTextTestEngine m_engine{kFontEngine0Id};
  std::vector<std::unique_ptr<RichTextElement>> m_elements;
};

TEST_F(RichTextElementTest, AFontRunMeasuresAndCutsItsRange) {
  RichTextFontElement* run = Run(L"abc");
  // With 10 px a character, 11..12 gives 20. A reversed range or one reaching outside 10..12
  // measures 0 and is not trimmed; -1, -1 is no exception here, although GetText takes it as the
  // whole text.
  struct Case {
    int first, last, width;
  } cases[] = {{10, 12, 30}, {11, 11, 10}, {11, 12, 20}, {12, 11, 0}, {9, 12, 0}, {10, 13, 0}, {-1, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(run->MeasureRange(c.first, c.last), c.width) << c.first << ".." << c.last;
  EXPECT_EQ(run->GetWidth(), 30);
  EXPECT_EQ(run->GetHeight(), 25);
  EXPECT_EQ(run->GetLength(), 3);
  EXPECT_EQ(Text(run), L"abc");
  EXPECT_EQ(Text(run, 11, 12), L"bc");
  EXPECT_EQ(Text(run, 12, 11), L"");
  EXPECT_EQ(Text(run, 9, 10), L"");

  // A split behind the last character would leave nothing for the second part, and 9 lies before
  // the run, so neither makes an element.
  EXPECT_EQ(run->SplitAfter(12), nullptr);
  EXPECT_EQ(run->SplitAfter(9), nullptr);
  // The copy is a new element owned by the caller, with the widths of its own characters: one of
  // them, so 10 px.
  std::unique_ptr<RichTextElement> copyB(run->CopyRange(11, 11));
  ASSERT_NE(copyB, nullptr);
  EXPECT_EQ(Text(copyB.get()), L"b");
  EXPECT_EQ(copyB->GetWidth(), 10);
  std::unique_ptr<RichTextElement> full(run->CopyRange(10, 12));
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(Text(full.get()), L"abc");
  EXPECT_EQ(full->GetWidth(), 30);
  EXPECT_EQ(run->CopyRange(9, 12), nullptr);
  EXPECT_EQ(run->CopyRange(12, 11), nullptr);

  // The run keeps everything up to and including position 10, here a; b and c move to a new
  // element of the same kind that the caller owns. The widths are divided too, 30 into 10 and 20.
  std::unique_ptr<RichTextElement> rest(run->SplitAfter(10));
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(Text(run), L"a");
  EXPECT_EQ(run->GetWidth(), 10);
  EXPECT_EQ(Text(rest.get()), L"bc");
  EXPECT_EQ(rest->GetWidth(), 20);
  EXPECT_EQ(rest->GetKind(), kRichTextFontRun);

  RichTextFontElement* cut = Run(L"abcd");
  // Positions 11 and 12 are b and c; their widths go with them, which leaves 20 px.
  cut->DeleteRange(11, 12);
  EXPECT_EQ(Text(cut), L"ad");
  EXPECT_EQ(cut->GetWidth(), 20);
  cut->DeleteRange(12, 11);
  // The range starts before the run, so nothing is deleted, not even the character at 10 that it
  // includes.
  cut->DeleteRange(8, 10);
  EXPECT_EQ(Text(cut), L"ad");
}

TEST_F(RichTextElementTest, ALineBreakIsOneNewlineOfItsRowHeight) {
  RichTextLineBreakElement* lineBreak = Keep(new RichTextLineBreakElement());
  EXPECT_EQ(lineBreak->GetLength(), 1);
  // The range is ignored, even reversed: a line break gives its newline for any of these requests.
  EXPECT_EQ(Text(lineBreak, 3, 1), L"\n");
  EXPECT_EQ(lineBreak->GetHeight(), 15);
  // A line break counts as empty although its length is 1, so the two answers cannot stand in for
  // each other.
  EXPECT_EQ(lineBreak->IsEmpty(), 1);
  CPropertySet set;
  set.SetInt(kRichTextRowHeightId, 31);
  lineBreak->LoadFromPropertySet(&set);
  EXPECT_EQ(lineBreak->GetHeight(), 31);
  // Any range gives a whole new break, but the row height is not carried over: the source has 31
  // and the copy starts again with the default 15.
  std::unique_ptr<RichTextElement> copy(lineBreak->CopyRange(-5, 99));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetHeight(), 15);
  RichTextLineBreakElement other;
  // CanMerge compares and Merge acts: two breaks are alike, yet Merge refuses them, so a caller
  // has to look at the answer of Merge.
  EXPECT_EQ(lineBreak->CanMerge(&other), 1);
  EXPECT_EQ(lineBreak->Merge(&other, 1), 0);
  EXPECT_EQ(lineBreak->CanMerge(Run(L"a")), 0);
}

TEST_F(RichTextElementTest, FontRunsOfOneStyleMergeAndLinksNever) {
  RichTextFontElement* a = Run(L"ab");
  RichTextFontElement* b = Run(L"\x4E2D", 20);
  // The second argument chooses the side: 1 adds the other text behind, 0 puts it in front, as
  // with z below. The width becomes 10 + 10 + 20 = 40.
  EXPECT_EQ(a->Merge(b, 1), 1);
  EXPECT_EQ(Text(a), L"ab\x4E2D");
  EXPECT_EQ(a->GetWidth(), 40);
  // The source keeps its text after the merge and is not freed by it, so its owner still has to do
  // that.
  EXPECT_EQ(Text(b), L"\x4E2D");
  EXPECT_EQ(a->Merge(Run(L"z"), 0), 1);
  EXPECT_EQ(Text(a), L"zab\x4E2D");
  EXPECT_EQ(a->GetCharWidths(), (std::vector<int>{10, 10, 10, 20}));

  // One byte of the font, the alpha, the colour or an alignment keeps runs apart.
  LOGFONTW font = a->GetLogFont();
  // The last slot of the face name lies behind the terminator of any shorter name. It does not
  // change the name as read, but still makes the two fonts count as different.
  font.lfFaceName[31] = u'x';
  CPropertySet fontSet;
  // The set carries the address of the font description, so font must stay alive while the element
  // loads from it.
  fontSet.SetDWord(kRichTextFontId, reinterpret_cast<DWORD_PTR>(&font));
  RichTextFontElement* otherFont = Run(L"q");
  otherFont->LoadFromPropertySet(&fontSet);
  RichTextFontElement* otherAlpha = Run(L"q");
  otherAlpha->SetAlpha(254);
  RichTextFontElement* otherAlign = Run(L"q");
  otherAlign->SetHorzAlign(1);
  RichTextFontElement* otherColor = Run(L"q");
  otherColor->SetTextColor(1);
  // Each of these runs differs from a in exactly one setting. Both the question and the merge
  // itself must refuse, and the text of a stays as it was.
  for (RichTextElement* other : std::vector<RichTextElement*>{otherFont, otherAlpha, otherAlign, otherColor}) {
    EXPECT_EQ(a->CanMerge(other), 0);
    EXPECT_EQ(a->Merge(other, 1), 0);
  }
  EXPECT_EQ(Text(a), L"zab\x4E2D");

  RichTextLinkElement* link = Keep(new RichTextLinkElement());
  RichTextLinkElement* same = Keep(new RichTextLinkElement());
  // Links behave like line breaks here: alike for CanMerge, yet refused by Merge, so two adjacent
  // links remain two.
  EXPECT_EQ(link->CanMerge(same), 1);
  EXPECT_EQ(link->Merge(same, 1), 0);
  EXPECT_EQ(a->CanMerge(link), 0);
}

TEST_F(RichTextElementTest, EveryCharacterMeasuresWithItsFontAndTheDefaultFontIsMadeOnce) {
  RichTextFontElement* run = Run(L"a\xE9\x4E2D");
  // The accented letter lies below 0x1100 and gets 10 px; the ideograph lies above it and gets 20.
  EXPECT_EQ(run->GetCharWidths(), (std::vector<int>{10, 10, 20}));
  const int requests = m_engine.requests;
  RichTextFontElement second;
  // Making a second element asks the engine for nothing, because it takes the shared default font
  // that the first one caused to be made.
  EXPECT_EQ(m_engine.requests, requests);
  EXPECT_EQ(second.GetFont(), run->GetFont());
  EXPECT_EQ(second.GetHeight(), 25);
}

TEST_F(RichTextElementTest, SettingsAreReadFromThePropertySet) {
  RichTextFontElement* run = Run(L"ab");
  CPropertySet set;
  set.SetDWord(kRichTextSelectTextColorId, 0x112233);
  set.SetDWord(kRichTextTextColorId, 0x445566);
  set.SetDWord(kRichTextSelectBgColorId, 0x778899);
  set.SetInt(kRichTextHorzAlignId, 2);
  set.SetInt(kRichTextVertAlignId, 1);
  set.SetString(kRichTextTextId, L"ab");
  run->LoadFromPropertySet(&set);
  EXPECT_EQ(run->GetSelectTextColor(), 0x112233u);
  EXPECT_EQ(run->GetTextColor(), 0x445566u);
  EXPECT_EQ(run->GetSelectBgColor(), 0x778899u);
  EXPECT_EQ(run->GetHorzAlign(), 2);
  EXPECT_EQ(run->GetVertAlign(), 1);
  // The same text again leaves the caller's set without it.
  EXPECT_EQ(set.HasString(kRichTextTextId), 0);
  EXPECT_EQ(run->GetWidth(), 20);

  // A new font is made, the characters keep their widths.
  LOGFONTW font = run->GetLogFont();
  font.lfHeight = -40;
  CPropertySet fontSet;
  fontSet.SetDWord(kRichTextFontId, reinterpret_cast<DWORD_PTR>(&font));
  IFontObject* before = run->GetFont();
  run->LoadFromPropertySet(&fontSet);
  // The new height is a new key in the test engine, so a different object proves that the font was
  // requested again.
  EXPECT_NE(run->GetFont(), before);
  EXPECT_EQ(run->GetLogFont().lfHeight, -40);
  EXPECT_EQ(run->GetWidth(), 20);
  // An engine that makes no font leaves the element with the one it had.
  m_engine.refuse = true;
  // The set still points at this same variable, so changing the height here changes what the next
  // load reads without setting the property again.
  font.lfHeight = -60;
  run->LoadFromPropertySet(&fontSet);
  // The description stays at -40 together with the old font object, so the two do not drift apart
  // when no font can be made.
  EXPECT_EQ(run->GetLogFont().lfHeight, -40);

  RichTextLinkElement* link = Keep(new RichTextLinkElement());
  EXPECT_EQ(link->GetTextColor(), 0xCC6A24u);
  CPropertySet linkSet;
  linkSet.SetDWord(kRichTextSelectLinkColorId, 0x01);
  linkSet.SetInt(kRichTextLinkIdId, 7);
  linkSet.SetString(kRichTextLinkNameId, L"home");
  linkSet.SetDWord(kRichTextLinkColorId, 0x02);
  linkSet.SetDWord(kRichTextLinkHoverColorId, 0x03);
  // 255 characters is the longest tip that is taken; 256 is refused further down.
  linkSet.SetString(kRichTextLinkTipId, std::wstring(255, L't').c_str());
  link->LoadFromPropertySet(&linkSet);
  EXPECT_EQ(link->GetSelectTextColor(), 0x01u);
  EXPECT_EQ(link->GetId(), 7);
  EXPECT_EQ(link->GetName(), L"home");
  EXPECT_EQ(link->GetTextColor(), 0x02u);
  wchar_t tip[300] = L"?";
  link->GetTip(tip, 300);
  EXPECT_EQ(std::wstring(tip), std::wstring(255, L't'));
  // The size includes the terminator, so 3 leaves room for two characters.
  link->GetTip(tip, 3);
  EXPECT_EQ(std::wstring(tip), L"tt");
  // Too long a tip or name is not taken and stays in the set.
  linkSet.SetString(kRichTextLinkTipId, std::wstring(256, L'u').c_str());
  // A name of 1024 characters is too long, so "home" from the first load stays.
  linkSet.SetString(kRichTextLinkNameId, std::wstring(1024, L'n').c_str());
  link->LoadFromPropertySet(&linkSet);
  link->GetTip(tip, 300);
  EXPECT_EQ(std::wstring(tip), std::wstring(255, L't'));
  EXPECT_EQ(link->GetName(), L"home");
  EXPECT_NE(linkSet.HasString(kRichTextLinkTipId), 0);

  link->SetHoverState(1);
  EXPECT_EQ(link->GetTextColor(), 0x03u);
  // Any state but 0 tested here shows the hover colour, and the state is kept as given, not
  // reduced to 1.
  link->SetHoverState(5);
  EXPECT_EQ(link->GetTextColor(), 0x03u);
  EXPECT_EQ(link->GetHoverState(), 5);
  link->SetHoverState(0);
  EXPECT_EQ(link->GetTextColor(), 0x02u);
}

TEST_F(RichTextElementTest, WordBreaksAndTextEffects) {
  // The literal is split because a hexadecimal escape takes in all hex digits that follow, and the
  // d would become part of the character. Placed at 0, the text has the space at 2, the ideograph
  // at 4 and d at 5.
  RichTextFontElement* run = Run(L"ab c\x4E2D" L"d", 0);
  // The answer is the last place in the range where a line may break: 0..5 gives the ideograph at
  // 4 rather than the space at 2, and 0..3 gives the space. A range with neither gives -1.
  struct Case {
    int first, last, found;
  } cases[] = {{0, 5, 4}, {0, 3, 2}, {0, 1, -1}, {3, 3, -1}, {0, 2, 2}};
  for (const Case& c : cases) EXPECT_EQ(run->FindWordBreak(c.first, c.last), c.found) << c.first << ".." << c.last;

  TextDrawRecord effect{};
  // The values differ from one another, and the fields are then checked as sums: 1 + 2 + 3 + 4 =
  // 10 for the border and 1 + 5 + 6 + 7 = 19 for the projection.
  effect.borderOn = 1;
  effect.borderColor1 = 2;
  effect.borderColor2 = 3;
  effect.borderWidth = 4;
  effect.projectionOn = 1;
  effect.projectionColor = 5;
  effect.projectionOffsetX = 6;
  effect.projectionOffsetY = 7;
  effect.userEffect = 8;
  effect.textColor = 9;
  effect.alpha = 10;
  run->SetTextEffect(effect);
  const TextDrawRecord& kept = run->GetEffectRecord();
  EXPECT_EQ(kept.borderOn + kept.borderColor1 + kept.borderColor2 + kept.borderWidth, 10u);
  EXPECT_EQ(kept.projectionOn + kept.projectionColor + kept.projectionOffsetX + kept.projectionOffsetY, 19u);
  // Only border and projection are taken over. The user effect, colour and alpha were set in the
  // source but stay zero in the element's record.
  EXPECT_EQ(kept.userEffect, 0u);
  EXPECT_EQ(kept.textColor, 0u);
  EXPECT_EQ(kept.alpha, 0);
}

}  // namespace
}  // namespace OrvicTest
