// The multi-row rich text element's row limit (the oldest rows dropped on appending, the last
// ones on inserting and typing, the trimmed height) and the fade of appended blocks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "orvic/IRichLayoutElement.h"
#include "runtime/memory/CPropertySet.h"
#include "text/richtext/RichLayoutElementFixture.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// A fade block as a comparable tuple: show left, fade left, first element, count.
using RichLayoutFade = std::vector<std::tuple<int, int, int, int>>;

RichLayoutFade RichLayoutFadeOf(const CRichLayoutElement* element) {
  RichLayoutFade records;
  for (const ContentFadeRecord& r : element->GetFadeRecords()) {
    records.emplace_back(r.showLeft, r.fadeLeft, r.first, r.count);
  }
  return records;
}

// ---------------------------------------------------------------------------------------
// Row limit
// ---------------------------------------------------------------------------------------

TEST_F(RichLayoutElementTest, AppendingPastTheLimitDropsTheOldestRowsWithTheLineBreakAfterThem) {
  CRichLayoutElement* element = NewElement(200, 3);
  SetInt(element, kTextLayoutLineSpacingId, 2);
  // a | \n b | \n c | \n d | \n e: five rows of 25 px, 2 px apart.
  EXPECT_EQ(Append(element, Rows(5)), 9);
  ASSERT_EQ(element->GetRowCount(), 3);
  EXPECT_EQ(AllText(element), L"c\nd\ne") << "rows 0 and 1 went, and the line break that opened row 2";
  EXPECT_EQ(element->GetElement(0)->GetKind(), kRichTextFontRun);
  EXPECT_EQ(element->GetTrimmedHeight(), 2 * 25 + 2 * 2) << "the two rows and the spacing after each";
  EXPECT_EQ(element->GetHeight(), 3 * 25 + 2 * 2);

  // An append that stays under the limit trims nothing.
  CRichLayoutElement* roomy = NewElement(200, 3);
  Append(roomy, Rows(2));
  EXPECT_EQ(roomy->GetTrimmedHeight(), 0);
  Append(roomy, Rows(1, L'x', true));
  EXPECT_EQ(roomy->GetTrimmedHeight(), 0);
  EXPECT_EQ(AllText(roomy), L"a\nb\nx");
  Append(roomy, Rows(1, L'y', true));
  EXPECT_EQ(AllText(roomy), L"b\nx\ny");
  EXPECT_EQ(roomy->GetTrimmedHeight(), 25);
}

TEST_F(RichLayoutElementTest, ALeadingEmptyRowAndAWrappedRowAreTrimmedWithoutCuttingTheRowsKept) {
  // A line break in front leaves row 0 empty: the deletion starts in the first row with text.
  CRichLayoutElement* leading = NewElement(200, 2);
  Append(leading, Rows(3, L'a', true));
  EXPECT_EQ(AllText(leading), L"b\nc");

  // abcdefgh wraps after e: row 0's one segment names the line break as the element after it,
  // but that line break opens row 2, not the kept row 1, so nothing of row 1 goes.
  CRichLayoutElement* wrapped = NewElement(50, 2);
  Append(wrapped, {Run(L"abcdefgh", 1), Break(), Run(L"x", 2)});
  ASSERT_EQ(wrapped->GetRowCount(), 2);
  EXPECT_EQ(AllText(wrapped), L"fgh\nx") << "row 0 (abcde) went; the kept row keeps fgh";
  SetInt(wrapped, kPropRichLayoutMaxLineCount, 1);
  EXPECT_EQ(wrapped->TrimToMaxLineCount(), 25);
  EXPECT_EQ(AllText(wrapped), L"x");
  EXPECT_EQ(wrapped->GetTrimmedHeight(), 25);
}

TEST_F(RichLayoutElementTest, InsertingPastTheLimitCutsTheLastRowsAndAnswersTheCharacterBeforeThem) {
  CRichLayoutElement* element = NewElement(200, 3);
  std::vector<RichTextElement*> rows = Rows(5);
  // Characters: a0 \n1 b2 \n3 c4 \n5 d6 \n7 e8; row 3 starts at 5.
  EXPECT_EQ(element->InsertElements(rows, -1), 4);
  EXPECT_TRUE(rows.empty()) << "the element took the elements";
  EXPECT_EQ(AllText(element), L"a\nb\nc");
  EXPECT_EQ(element->GetRowCount(), 3);

  // Under the limit the answer is the document's: the position after the inserted elements.
  CRichLayoutElement* roomy = NewElement(200, 10);
  std::vector<RichTextElement*> more = Rows(2);
  Append(roomy, Rows(2, L'x'));
  EXPECT_EQ(roomy->InsertElements(more, 0), 3);
  EXPECT_EQ(AllText(roomy), L"xa\nb\ny");

  // The bounds are reported after an insert (not after an append).
  BoundsCountingScene scene;
  roomy->SetOwner(&scene, nullptr);
  Append(roomy, Rows(1, L'z', true));
  EXPECT_EQ(scene.reports, 0);
  std::vector<RichTextElement*> one{Run(L"q", 9)};
  roomy->InsertElements(one, 0);
  EXPECT_EQ(scene.reports, 1);
  EXPECT_EQ(roomy->InsertChar(L'w', 0, nullptr), 1);
  EXPECT_EQ(scene.reports, 2);
  roomy->SetOwner(nullptr, nullptr);
}

TEST_F(RichLayoutElementTest, TypingACharacterThatOpensARowPastTheLimitTakesItOutAgain) {
  // 50 px rows hold five characters.
  CRichLayoutElement* element = NewElement(50, 1);
  Append(element, {Run(L"abcde", 1)});
  ASSERT_EQ(element->GetRowCount(), 1);
  EXPECT_EQ(element->InsertChar(L'x', 4, nullptr), 4) << "the position it was given";
  EXPECT_EQ(AllText(element), L"abcde");
  EXPECT_EQ(element->GetRowCount(), 1);
  EXPECT_EQ(element->InsertChar(L'x', 4, nullptr), 4);

  CRichLayoutElement* roomy = NewElement(50, 2);
  Append(roomy, {Run(L"abcde", 1)});
  CPropertySet settings;
  settings.SetDWord(kRichTextTextColorId, 1);
  EXPECT_EQ(roomy->InsertChar(L'x', 1, &settings), 2);
  EXPECT_EQ(AllText(roomy), L"abxcde");
  EXPECT_EQ(roomy->InsertChar(L'\0', 1, nullptr), 1) << "nothing typed: the caret stays";
  EXPECT_EQ(AllText(roomy), L"abxcde");
}

TEST_F(RichLayoutElementTest, WithoutAnythingToTrimTheTrimAnswersTheLimitAndForgetsTheLastTrimmedHeight) {
  CRichLayoutElement* element = NewElement(200, 3);
  Append(element, Rows(4));
  ASSERT_EQ(element->GetTrimmedHeight(), 25);
  EXPECT_EQ(element->TrimToMaxLineCount(), 3);
  EXPECT_EQ(element->GetTrimmedHeight(), 0);

  // A lower limit trims on the next call and answers the new height.
  SetInt(element, kPropRichLayoutMaxLineCount, 1);
  EXPECT_EQ(element->TrimToMaxLineCount(), 25);
  EXPECT_EQ(element->GetTrimmedHeight(), 50);
  EXPECT_EQ(AllText(element), L"d");

  // A limit of 0 or less is none.
  for (const int none : {0, -3}) {
    CRichLayoutElement* unlimited = NewElement(200, none);
    Append(unlimited, Rows(6));
    EXPECT_EQ(unlimited->GetRowCount(), 6) << none;
    std::vector<RichTextElement*> more = Rows(2, L'x', true);
    unlimited->InsertElements(more, unlimited->GetCharCount() - 1);
    EXPECT_EQ(unlimited->GetRowCount(), 8) << none;
    EXPECT_EQ(unlimited->TrimToMaxLineCount(), none);
  }
}

// ---------------------------------------------------------------------------------------
// Content fade
// ---------------------------------------------------------------------------------------

// A fading element: show and fade time as given, content fade on.
class RichLayoutFadeTest : public RichLayoutElementTest {
 protected:
  CRichLayoutElement* Fading(int showTime, int fadeTime, int maxLineCount = -1) {
    CRichLayoutElement* element = NewElement(200, maxLineCount);
    CPropertySet set;
    set.SetInt(kPropRichLayoutContentFade, 1);
    set.SetInt(kPropRichLayoutContentShowTime, showTime);
    set.SetInt(kPropRichLayoutContentFadeTime, fadeTime);
    element->LoadFromPropertySet(&set);
    return element;
  }
};

TEST_F(RichLayoutFadeTest, ABlockIsShownForItsShowTimeThenFadesOutAndIsForgotten) {
  CRichLayoutElement* element = Fading(500, 1000);
  Append(element, {Run(L"old", 1)});
  element->Clear();
  Append(element, Rows(2));
  ASSERT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{500, 1000, 0, 3}}));
  struct Tick {
    int alpha;
    std::size_t records;
  };
  // Ticks of 250 ms: two use up the show time, four fade 750 x 255 / 1000 = 191, 127, 63, 0.
  const Tick ticks[] = {{255, 1}, {255, 1}, {191, 1}, {127, 1}, {63, 1}, {0, 0}};
  int number = 0;
  for (const Tick& tick : ticks) {
    element->ContentFadeTick(250);
    ++number;
    EXPECT_EQ(TextAlphas(element), (std::vector<int>{tick.alpha, tick.alpha})) << "tick " << number;
    EXPECT_EQ(element->GetFadeRecords().size(), tick.records) << "tick " << number;
  }
  element->ContentFadeTick(250);
  EXPECT_EQ(TextAlphas(element), (std::vector<int>{0, 0})) << "the elements keep their last alpha";
}

TEST_F(RichLayoutFadeTest, EachAppendedBlockFadesOnItsOwnAndAnEmptyAppendStartsNone) {
  CRichLayoutElement* element = Fading(0, 100);
  Append(element, {Run(L"a", 1)});
  element->ContentFadeTick(50);
  Append(element, Rows(1, L'b', true));
  EXPECT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{0, 50, 0, 1}, {0, 100, 1, 2}}));
  element->ContentFadeTick(50);
  EXPECT_EQ(TextAlphas(element), (std::vector<int>{0, 127}));
  EXPECT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{0, 50, 1, 2}}));

  EXPECT_EQ(Append(element, {}), 0);
  EXPECT_EQ(Append(element, {nullptr}), 0);
  EXPECT_EQ(element->GetFadeRecords().size(), 1u) << "nothing added, no block";

  // Without ContentFade appends start no block.
  CRichLayoutElement* plain = NewElement();
  Append(plain, Rows(2));
  EXPECT_TRUE(plain->GetFadeRecords().empty());
}

TEST_F(RichLayoutFadeTest, AFadeTimeOf0EndsABlockAtItsFirstTickWithoutFadingIt) {
  for (const int fadeTime : {0, -40}) {
    CRichLayoutElement* element = Fading(300, fadeTime);
    Append(element, Rows(2));
    ASSERT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{300, 0, 0, 3}})) << fadeTime;
    element->ContentFadeTick(10);
    EXPECT_TRUE(element->GetFadeRecords().empty()) << fadeTime;
    EXPECT_EQ(TextAlphas(element), (std::vector<int>{255, 255})) << fadeTime;
  }
  // A negative show time counts as 0: the block fades at once instead of staying forever.
  CRichLayoutElement* element = Fading(-100, 1000);
  Append(element, {Run(L"a", 1)});
  element->ContentFadeTick(500);
  EXPECT_EQ(TextAlphas(element), (std::vector<int>{127}));
}

TEST_F(RichLayoutFadeTest, SettingTheFadeTimeTo0WhileABlockFadesEndsItsFadeAtTheNextTick) {
  CRichLayoutElement* element = Fading(0, 1000);
  Append(element, {Run(L"a", 1)});
  element->ContentFadeTick(250);
  ASSERT_EQ(TextAlphas(element), (std::vector<int>{191}));
  SetInt(element, kPropRichLayoutContentFadeTime, 0);
  element->ContentFadeTick(250);
  EXPECT_EQ(TextAlphas(element), (std::vector<int>{0}));
  EXPECT_TRUE(element->GetFadeRecords().empty());

  // A shorter fade time than the time left gives no alpha above opaque.
  CRichLayoutElement* shortened = Fading(0, 1000);
  Append(shortened, {Run(L"a", 1)});
  SetInt(shortened, kPropRichLayoutContentFadeTime, 100);
  shortened->ContentFadeTick(10);
  EXPECT_EQ(TextAlphas(shortened), (std::vector<int>{255}));
}

TEST_F(RichLayoutFadeTest, StartingAFadeMakesEveryElementOpaqueAndLeavesOneBlock) {
  CRichLayoutElement* element = Fading(200, 400);
  Append(element, Rows(2));
  Append(element, Rows(1, L'c', true));
  element->SetAlpha(40);
  element->StartContentFade(1, 2);
  EXPECT_EQ(TextAlphas(element), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{200, 400, 1, 2}}));

  // A block reaching past the document fades only the elements it names that exist.
  CRichLayoutElement* wide = Fading(0, 100);
  Append(wide, Rows(2));
  wide->StartContentFade(2, INT_MAX);
  wide->ContentFadeTick(50);
  EXPECT_EQ(TextAlphas(wide), (std::vector<int>{255, 127}));
  wide->StartContentFade(-5, 3);
  wide->ContentFadeTick(100);
  EXPECT_EQ(TextAlphas(wide), (std::vector<int>{255, 255})) << "-5..-3 names no element";
}

TEST_F(RichLayoutFadeTest, TrimmedRowsMoveTheBlocksBackAndABlockTrimmedAwayIsForgotten) {
  CRichLayoutElement* element = Fading(1000, 1000, 3);
  Append(element, Rows(1, L'a'));
  Append(element, Rows(1, L'b', true));
  Append(element, Rows(1, L'c', true));
  ASSERT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{1000, 1000, 0, 1}, {1000, 1000, 1, 2}, {1000, 1000, 3, 2}}));
  // The fourth row drops a and the line break before b: two elements.
  Append(element, Rows(1, L'd', true));
  EXPECT_EQ(AllText(element), L"b\nc\nd");
  EXPECT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{1000, 1000, 0, 1}, {1000, 1000, 1, 2}, {1000, 1000, 3, 2}}));

  // Two rows at once: the new block loses the part that was dropped with them.
  Append(element, {Break(), Run(L"e", 5), Break(), Run(L"f", 6), Break(), Run(L"g", 7), Break(), Run(L"h", 8)});
  EXPECT_EQ(AllText(element), L"f\ng\nh");
  EXPECT_EQ(RichLayoutFadeOf(element), (RichLayoutFade{{1000, 1000, 0, 5}}));
}

}  // namespace
}  // namespace OrvicTest
