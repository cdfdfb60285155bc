// The rich text document: numbering after every change, inserting with splits and merges at
// the seams, appending, typing, deleting, lookup, selection, text, copies and the cyclic
// search, with a recording layout that sees what the document holds while it is called.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/RecordingTextLayoutLink.h"
#include "text/richtext/RichTextDocument.h"
#include "text/richtext/RichTextDocumentFixture.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Each test drives one fresh RichTextDocument through Doc() and compares it, as short text, with
// what is expected after the call. Elements are handed over as raw pointers that the tests do not
// free, while a layout link constructed over the document records in Calls() what it is told
// during a change. Tables of cases reuse one document: DeleteRange(-1, -1) empties it, Build()
// puts the five-position sample back and clears the record, then the case runs. Describe() shows
// elements with their ranges and Parts() shows their selection. This colour gives runs a second
// style, so that they stay apart from runs of colour 0.
constexpr std::uint32_t kDocumentBlue = 0xFF0000;

class RichTextDocumentTest : public RichTextDocumentFixture {
 protected:
  void SetUp() override {
    RichTextDocumentFixture::SetUp();
    m_doc = std::make_unique<RichTextDocument>();
    m_layout = std::make_unique<RecordingTextLayoutLink>(*m_doc);
  }
  // The base TearDown calls this before it ends the services. The layout goes before the document
  // because it was constructed over a reference to it.
  void ReleaseElements() override {
    m_layout.reset();
    m_doc.reset();
  }
  RichTextDocument& Doc() { return *m_doc; }
  std::vector<RecordingTextLayoutLink::Call>& Calls() { return m_layout->calls; }

  // «ab», a line break, «cd» (in cdColor); the layout's record starts afterwards.
  void Build(std::uint32_t cdColor = 0) {
    // The sample covers positions 0 to 4: a is 0, b is 1, the line break is 2, c is 3 and d is 4.
    // With cdColor 0 both runs have one style and can merge once the break between them is gone;
    // another colour keeps them apart.
    Doc().AppendElements({Run(L"ab"), Break(), Run(L"cd", cdColor)});
    Calls().clear();
  }
  // Each element as its text (a font run), [text] (a link), # (an image) or | (a line break),
  // with its range: "ab:0-1 |:2-2 cd:3-4".
  std::string Describe() {
    std::string out;
    for (int i = 0; i < Doc().GetElementCount(); ++i) {
      const RichTextElement* element = Doc().GetElement(i);
      std::wstring text;
      // The range -1, -1 asks for the whole text of the element, wherever it stands in the
      // document.
      element->GetText(text, -1, -1);
      std::string shown;
      // The narrowing cast keeps the characters only because the tests that use this helper hold
      // plain ASCII text.
      for (const wchar_t c : text) shown += static_cast<char>(c);
      // A line break's own text is a newline, so it is replaced here to keep the description on
      // one line.
      if (element->GetKind() == kRichTextLineBreak) shown = "|";
      if (element->GetKind() == kRichTextImage) shown = "#";
      if (element->GetKind() == kRichTextLink) shown = "[" + shown + "]";
      if (!out.empty()) out += ' ';
      out += shown + ":" + std::to_string(element->GetStart()) + "-" + std::to_string(element->GetEnd());
    }
    return out;
  }
  std::wstring Text(int first, int last) {
    // Starts with a marker instead of an empty string, so that text left over or merely appended
    // to would not match the expected value, above all for ranges that must give nothing.
    std::wstring out = L"?";
    return Doc().GetText(out, first, last);
  }
  // The selection parts of the elements: "1-1 2-2 3-3".
  std::string Parts() {
    std::string out;
    // An element with no selected part reports -1 for both ends and so appears as "-1--1".
    for (int i = 0; i < Doc().GetElementCount(); ++i) {
      const RichTextElement* element = Doc().GetElement(i);
      if (!out.empty()) out += ' ';
      out += std::to_string(element->GetSelectionStart()) + "-" + std::to_string(element->GetSelectionEnd());
    }
    return out;
  }

  // Members are destroyed in reverse order, so declaring the document before the layout makes it
  // outlive the layout that refers to it.
  std::unique_ptr<RichTextDocument> m_doc;
  std::unique_ptr<RecordingTextLayoutLink> m_layout;
};

TEST_F(RichTextDocumentTest, EveryChangeRenumbersOnceAndRelaysOutFromItsStart) {
  Doc().AppendElements({Run(L"ab"), Break(), Run(L"cd")});
  EXPECT_EQ(Describe(), "ab:0-1 |:2-2 cd:3-4");
  // Three elements arrive in one call and lead to one layout call, not one for each element.
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_TRUE(Calls()[0].relayout);
  EXPECT_EQ(Calls()[0].fromChange, 1);
  // Nothing stood in front of the new elements, so there is no position to keep and the start is
  // -1.
  EXPECT_EQ(Calls()[0].relayoutStart, -1);

  // The steps build on each other: each starts from the elements the step before it left.
  // relayoutStart is the last position in front of the change. Typing after 4 gives 4, deleting
  // 3..3 gives 2, and deleting 0..0 or inserting at -1 gives -1.
  struct Step {
    const char* what;
    std::function<void(RichTextDocument&)> change;
    int relayoutStart;
    const char* after;
  } steps[] = {
      {"append", [](RichTextDocument& d) { d.AppendElements({Run(L"e", kDocumentBlue)}); }, 4,
       "ab:0-1 |:2-2 cd:3-4 e:5-5"},
      {"insert", [](RichTextDocument& d) { d.InsertElements({Run(L"x")}, 0); }, 0, "axb:0-2 |:3-3 cd:4-5 e:6-6"},
      {"type", [](RichTextDocument& d) { d.InsertChar(L'y', 4, nullptr); }, 4, "axb:0-2 |:3-3 cyd:4-6 e:7-7"},
      {"delete", [](RichTextDocument& d) { d.DeleteRange(3, 3); }, 2, "axb:0-2 cyd:3-5 e:6-6"},
      {"delete the first", [](RichTextDocument& d) { d.DeleteRange(0, 0); }, -1, "xb:0-1 cyd:2-4 e:5-5"},
      {"prepend", [](RichTextDocument& d) { d.InsertElements({Break()}, -1); }, -1, "|:0-0 xb:1-2 cyd:3-5 e:6-6"},
  };
  for (const Step& step : steps) {
    // Drops the record of the step before, so that the single call expected below belongs to this
    // step.
    Calls().clear();
    step.change(Doc());
    EXPECT_EQ(Describe(), step.after) << step.what;
    ASSERT_EQ(Calls().size(), 1u) << step.what;
    EXPECT_TRUE(Calls()[0].relayout) << step.what;
    EXPECT_EQ(Calls()[0].fromChange, 1) << step.what;
    EXPECT_EQ(Calls()[0].relayoutStart, step.relayoutStart) << step.what;
    // The start is readable from the document only while the layout is being called, which is why
    // the recorded value is compared above; afterwards it is back at -1.
    EXPECT_EQ(Doc().GetRelayoutStart(), -1) << step.what;
  }
}

TEST_F(RichTextDocumentTest, DeletingRemovesEmptiedElementsAndMergesAcrossTheGap) {
  // Positions are inclusive at both ends and refer to the sample from Build(). Deleting 1..3 takes
  // b, the break and c, which leaves a and d as neighbours: with equal style they become "ad:0-1",
  // with the second colour they stay two runs. The pair -1, -1 stands for the whole document.
  struct Case {
    int first, last;
    std::uint32_t cdColor;
    const char* after;
  } cases[] = {
      {2, 2, 0, "ab:0-1 cd:2-3"},             // a single element: the neighbours stay apart
      {1, 3, 0, "ad:0-1"},                     // the same style on both sides merges
      {1, 3, kDocumentBlue, "a:0-0 d:1-1"},  // another style does not
      {0, 2, 0, "cd:0-1"},
      {1, 1, 0, "a:0-0 |:1-1 cd:2-3"},
      {0, 4, 0, ""},
      {-1, -1, 0, ""},
  };
  for (const Case& c : cases) {
    // Empties the document that the case before left behind; in the first round it is already
    // empty. The layout calls this causes are cleared by Build().
    Doc().DeleteRange(-1, -1);
    Build(c.cdColor);
    EXPECT_EQ(Doc().DeleteRange(c.first, c.last), 0);
    EXPECT_EQ(Describe(), c.after) << c.first << ".." << c.last;
    // One delete means one relayout, however many elements it cuts, removes or merges.
    EXPECT_EQ(m_layout->CountRelayouts(), 1) << c.first << ".." << c.last;
  }

  // Deleting the one position of an image removes it, with no merge around it.
  Doc().DeleteRange(-1, -1);
  // The image takes exactly one position, 1, between two runs of the same style. They would be
  // able to merge, which makes the missing merge below visible.
  Doc().AppendElements({Run(L"a"), Image(), Run(L"b")});
  Doc().DeleteRange(1, 1);
  EXPECT_EQ(Describe(), "a:0-0 b:1-1");
  EXPECT_EQ(Doc().CountElements(kRichTextImage), 0);
}

TEST_F(RichTextDocumentTest, InvalidRangesDeleteNothing) {
  Build();
  // The last valid position is 4, so 5 is out of range at either end. A -1 counts as "everything"
  // only when both ends are -1; paired with 2 it is simply invalid.
  for (const auto& [first, last] : std::vector<std::pair<int, int>>{{5, 5}, {-2, 0}, {0, 5}, {3, 1}, {-1, 2}}) {
    // The answer is 0 for a refused range as well as for a successful delete, so only the elements
    // and the layout record show that nothing happened.
    EXPECT_EQ(Doc().DeleteRange(first, last), 0);
    EXPECT_EQ(Describe(), "ab:0-1 |:2-2 cd:3-4") << first << ".." << last;
  }
  EXPECT_TRUE(Calls().empty());
  Doc().DeleteRange(-1, -1);
  // In an empty document even position 0 is invalid, and deleting it is still answered with 0.
  EXPECT_EQ(Doc().DeleteRange(0, 0), 0);
  EXPECT_EQ(Describe(), "");
}

TEST_F(RichTextDocumentTest, InsertingSplitsAndMergesAtTheSeams) {
  // New elements go behind the given position, so -1 means in front of everything. The answer is
  // that position plus the length given, not the place where the text ended up: 40 gives 41
  // although the break lands on 5, and -5 gives -4 although nothing is inserted. In "several
  // inside", position 0 splits ab into a and b, then x merges into a and y into b, with the new
  // break between them.
  struct Case {
    const char* what;
    std::function<std::vector<RichTextElement*>()> elements;
    int position;
    int answer;
    const char* after;
  } cases[] = {
      {"same style in front", [] { return std::vector<RichTextElement*>{Run(L"x")}; }, -1, 0, "xab:0-2 |:3-3 cd:4-5"},
      {"other style in front", [] { return std::vector<RichTextElement*>{Run(L"x", kDocumentBlue)}; }, -1, 0,
       "x:0-0 ab:1-2 |:3-3 cd:4-5"},
      {"same style inside", [] { return std::vector<RichTextElement*>{Run(L"x")}; }, 0, 1, "axb:0-2 |:3-3 cd:4-5"},
      {"other style inside", [] { return std::vector<RichTextElement*>{Run(L"x", kDocumentBlue)}; }, 0, 1,
       "a:0-0 x:1-1 b:2-2 |:3-3 cd:4-5"},
      {"several inside", [] { return std::vector<RichTextElement*>{Run(L"x"), Break(), Run(L"y")}; }, 0, 3,
       "ax:0-1 |:2-2 yb:3-4 |:5-5 cd:6-7"},
      {"before a line break", [] { return std::vector<RichTextElement*>{Run(L"x")}; }, 1, 2, "abx:0-2 |:3-3 cd:4-5"},
      {"into the next run", [] { return std::vector<RichTextElement*>{Run(L"x")}; }, 2, 3, "ab:0-1 |:2-2 xcd:3-5"},
      {"an empty last element", [] { return std::vector<RichTextElement*>{Run(L"x", kDocumentBlue), Run(L"")}; }, 1,
       2, "ab:0-1 x:2-2 |:3-3 cd:4-5"},
      {"at the end", [] { return std::vector<RichTextElement*>{Run(L"x")}; }, 4, 5, "ab:0-1 |:2-2 cdx:3-5"},
      {"past the end", [] { return std::vector<RichTextElement*>{Break()}; }, 40, 41, "ab:0-1 |:2-2 cd:3-4 |:5-5"},
      {"below -1", [] { return std::vector<RichTextElement*>{Run(L"x")}; }, -5, -4, "ab:0-1 |:2-2 cd:3-4"},
      {"nothing", [] { return std::vector<RichTextElement*>{}; }, 1, 1, "ab:0-1 |:2-2 cd:3-4"},
      {"null entries", [] { return std::vector<RichTextElement*>{nullptr, Run(L"x"), nullptr}; }, 0, 1,
       "axb:0-2 |:3-3 cd:4-5"},
  };
  for (const Case& c : cases) {
    Doc().DeleteRange(-1, -1);
    Build();
    // The elements are made anew for each case, because the call takes them over and may merge
    // them away.
    std::vector<RichTextElement*> given = c.elements();
    EXPECT_EQ(Doc().InsertElements(std::move(given), c.position), c.answer) << c.what;
    // The list comes back empty even for position -5, which inserts nothing, so the caller is left
    // with no pointers to free.
    EXPECT_TRUE(given.empty()) << c.what;
    EXPECT_EQ(Describe(), c.after) << c.what;
    // A case whose description equals the untouched sample must not reach the layout at all; the
    // others relayout once. This works as a test for "unchanged" because no case here inserts
    // something and still ends with the sample's description.
    EXPECT_EQ(m_layout->CountRelayouts(), std::string(c.after) == "ab:0-1 |:2-2 cd:3-4" ? 0 : 1) << c.what;
  }

  // Into an empty document, whatever the position.
  Doc().DeleteRange(-1, -1);
  // Position -3 is accepted here, while -5 was refused for a filled document. The answer still
  // follows the position, -3 + 1 = -2, although the run starts at 0.
  EXPECT_EQ(Doc().InsertElements({Run(L"x")}, -3), -2);
  EXPECT_EQ(Describe(), "x:0-0");
}

TEST_F(RichTextDocumentTest, ImagesLineBreaksAndLinksAreNeverSwallowedByANeighbour) {
  // One set can serve all the links because Link() overwrites the text in it before each load.
  CPropertySet linkSet;
  Doc().AppendElements({Image(), Break(), Link(L"l", linkSet)});
  Doc().AppendElements({Link(L"m", linkSet)});
  // Each insertion puts an element next to one of its own kind. The image goes behind position 0
  // and becomes 1, the break goes behind the break now at 2 and becomes 3, and link k goes behind
  // 3 and becomes 4, in front of l. All seven must remain separate.
  Doc().InsertElements({Image()}, 0);
  Doc().InsertElements({Break()}, 2);
  Doc().InsertElements({Link(L"k", linkSet)}, 3);
  EXPECT_EQ(Describe(), "#:0-0 #:1-1 |:2-2 |:3-3 [k]:4-4 [l]:5-5 [m]:6-6");
}

TEST_F(RichTextDocumentTest, AppendingMergesIntoTheLastElementAndCountsTheRest) {
  // An empty list adds nothing and does not bother the layout.
  EXPECT_EQ(Doc().AppendElements({}), 0);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Doc().AppendElements({Run(L"ab")}), 1);
  // c has the style of the last run and disappears into it, so only the break and d count as
  // added: 2 of the 3 given.
  EXPECT_EQ(Doc().AppendElements({Run(L"c"), Break(), Run(L"d")}), 2);
  EXPECT_EQ(Describe(), "abc:0-2 |:3-3 d:4-4");
  // The colour differs from that of d, so the run stays an element of its own and is counted.
  EXPECT_EQ(Doc().AppendElements({Run(L"e", kDocumentBlue)}), 1);
  EXPECT_EQ(Describe(), "abc:0-2 |:3-3 d:4-4 e:5-5");
}

TEST_F(RichTextDocumentTest, TypingStoresTheCharacterInTheCallersSetAndInsertsOneRun) {
  Doc().AppendElements({Run(L"ab")});
  CPropertySet set;
  // The answer is 0, not the new position. The set holds no colour, so x gets the style of the run
  // around it and merges into it.
  EXPECT_EQ(Doc().InsertChar(L'x', 0, &set), 0);
  EXPECT_STREQ(set.GetStringPtr(kRichTextTextId), L"x");
  EXPECT_EQ(Describe(), "axb:0-2");

  // The same set is used again with a colour added, so the next character gets another style and
  // forms its own run at position 3.
  set.SetDWord(kRichTextTextColorId, kDocumentBlue);
  EXPECT_EQ(Doc().InsertChar(L'y', 2, &set), 0);
  EXPECT_STREQ(set.GetStringPtr(kRichTextTextId), L"y");
  EXPECT_EQ(Describe(), "axb:0-2 y:3-3");
  Calls().clear();
  // A null character is not typed: no element is made and the layout hears nothing.
  EXPECT_EQ(Doc().InsertChar(L'\0', 0, &set), 0);
  EXPECT_EQ(Describe(), "axb:0-2 y:3-3");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RichTextDocumentTest, LookupClampsIndexesAndFindsPositions) {
  // Clamping needs at least one element; with none, the answer is null instead of a first or last
  // element.
  EXPECT_EQ(Doc().GetElement(0), nullptr);
  EXPECT_EQ(Doc().ElementAt(0), nullptr);
  EXPECT_EQ(Doc().IsValidPosition(0), 0);
  Build();
  RichTextElement* first = Doc().GetElement(0);
  RichTextElement* lineBreak = Doc().GetElement(1);
  RichTextElement* third = Doc().GetElement(2);
  // Indexes are clamped at both ends. Positions, just below, are clamped only at the upper end: 99
  // gives the last element but -1 gives null.
  EXPECT_EQ(Doc().GetElement(99), third);
  EXPECT_EQ(Doc().GetElement(-5), first);
  EXPECT_EQ(Doc().ElementAt(99), third);
  EXPECT_EQ(Doc().ElementAt(-1), nullptr);
  EXPECT_EQ(Doc().ElementAt(1), first);
  EXPECT_EQ(Doc().ElementAt(2), lineBreak);
  EXPECT_EQ(Doc().ElementAt(3), third);
  EXPECT_EQ(Doc().IndexOf(third), 2);
  // This break is not given to the document, so the test owns it and frees it.
  std::unique_ptr<RichTextElement> foreign(Break());
  EXPECT_EQ(Doc().IndexOf(foreign.get()), -1);
  EXPECT_EQ(Doc().HasElement(foreign.get()), 0);
  EXPECT_EQ(Doc().HasElement(nullptr), 0);
  EXPECT_EQ(Doc().HasElement(lineBreak), 1);
  CPropertySet linkSet;
  Doc().AppendElements({Image(), Link(L"l", linkSet)});
  struct Count {
    // The two runs are ab and cd. Line breaks are not a kind that can be counted and answer -1,
    // like an unknown kind, which differs from the 0 given for a countable kind with no elements.
    int kind, count;
  } counts[] = {{kRichTextFontRun, 2}, {kRichTextLink, 1}, {kRichTextImage, 1}, {kRichTextLineBreak, -1}, {-1, -1}};
  for (const Count& c : counts) EXPECT_EQ(Doc().CountElements(c.kind), c.count) << c.kind;
  // The sample's five positions plus one for the image and one for the link make 0 to 6 valid.
  for (const auto& [position, valid] : std::vector<std::pair<int, int>>{{0, 1}, {6, 1}, {7, 0}, {-1, 0}})
    EXPECT_EQ(Doc().IsValidPosition(position), valid) << position;
}

TEST_F(RichTextDocumentTest, SelectingMarksTheElementsWhileTheLayoutUpdatesItsRows) {
  Build();
  EXPECT_EQ(Doc().SetSelection(1, 3), -1);
  // The range is cut to each element: ab gets its second character, the break its only position
  // and cd its first character.
  EXPECT_EQ(Parts(), "1-1 2-2 3-3");
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_FALSE(Calls()[0].relayout);
  EXPECT_EQ(Calls()[0].selectionStart, 1);
  EXPECT_EQ(Calls()[0].selectionEnd, 3);
  // The document's own range is gone after the call. The layout saw 1 and 3 while it was being
  // called; the marks on the elements are what remains.
  EXPECT_EQ(Doc().GetSelectionStart(), -1);
  EXPECT_EQ(Doc().GetSelectionEnd(), -1);

  // Elements outside a new range keep their parts.
  Doc().SetSelection(0, 0);
  // Only the first element was touched by 0..0; the other two still show the marks of the
  // selection 1..3.
  EXPECT_EQ(Parts(), "0-0 2-2 3-3");
  // A reversed range changes nothing and tells the layout nothing.
  Calls().clear();
  EXPECT_EQ(Doc().SetSelection(3, 1), -1);
  EXPECT_EQ(Parts(), "0-0 2-2 3-3");
  EXPECT_TRUE(Calls().empty());
  // An invalid position clears every part.
  EXPECT_EQ(Doc().SetSelection(1, 9), -1);
  // Position 9 is past the end, and this differs from a reversed range: all marks are removed and
  // the layout is told -1, -1.
  EXPECT_EQ(Parts(), "-1--1 -1--1 -1--1");
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].selectionStart, -1);
  EXPECT_EQ(Calls()[0].selectionEnd, -1);
}

TEST_F(RichTextDocumentTest, TextAcrossElementsGivesLineBreaksAndImageReplacements) {
  Build();
  // Both ends must be valid positions and in order, otherwise the text is empty. A range that
  // starts too early or ends too late is not trimmed to fit.
  struct Case {
    int first, last;
    const wchar_t* text;
  } cases[] = {{0, 4, L"ab\ncd"}, {1, 3, L"b\nc"}, {3, 4, L"cd"}, {2, 2, L"\n"}, {4, 3, L""}, {0, 9, L""}, {-1, 2, L""}};
  for (const Case& c : cases) EXPECT_EQ(Text(c.first, c.last), c.text) << c.first << ".." << c.last;
  Doc().InsertElements({Image()}, 0);
  // The image now occupies position 1, so the same text needs the range 0..5, one position more
  // than before.
  EXPECT_EQ(Text(0, 5), L"ab\ncd");  // the image's replacement text is empty
  EXPECT_EQ(Text(1, 1), L"");
}

TEST_F(RichTextDocumentTest, CopiesOfTheEndsAndTheElementsBetween) {
  Build();
  std::vector<RichTextElement*> out;
  Doc().CopyElements(1, 3, out);
  ASSERT_EQ(out.size(), 3u);
  // Only the two ends are copies that the caller must free. The middle entry is the document's own
  // element, as the pointer comparison below shows, so putting it into a unique_ptr would free it
  // twice.
  std::unique_ptr<RichTextElement> head(out[0]);
  std::unique_ptr<RichTextElement> tail(out[2]);
  std::wstring text;
  head->GetText(text, -1, -1);
  EXPECT_EQ(text, L"b");
  EXPECT_EQ(out[1], Doc().GetElement(1));
  tail->GetText(text, -1, -1);
  EXPECT_EQ(text, L"c");

  out.clear();
  Doc().CopyElements(3, 4, out);
  // A range within a single element gives one copy and not separate ones for its two ends.
  ASSERT_EQ(out.size(), 1u);
  std::unique_ptr<RichTextElement> whole(out[0]);
  whole->GetText(text, -1, -1);
  EXPECT_EQ(text, L"cd");

  out.clear();
  // Here -1, -1 is just another invalid range, although DeleteRange takes it as the whole
  // document.
  for (const auto& [first, last] : std::vector<std::pair<int, int>>{{3, 1}, {-1, 2}, {0, 5}, {-1, -1}})
    Doc().CopyElements(first, last, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Describe(), "ab:0-1 |:2-2 cd:3-4");
}

TEST_F(RichTextDocumentTest, SearchCyclesThroughTheMatchesAndSelectsEach) {
  Doc().AppendElements({Run(L"ab"), Run(L"cb", kDocumentBlue)});
  // The answer is the position where the match starts; the text is abcb, so b is found at 1 and 3
  // and then at 1 again. Matches are selected as by SetSelection, so elements outside the match
  // keep older marks: the third step still shows 3-3. A failed search gives -1 and leaves the
  // marks alone.
  struct Step {
    const wchar_t* text;
    int answer;
    const char* parts;
  } steps[] = {
      {L"b", 1, "1-1 -1--1"}, {L"b", 3, "1-1 3-3"}, {L"b", 1, "1-1 3-3"},
      {L"bc", 1, "1-1 2-2"},  // across two runs of one group
      {L"b", 1, "1-1 2-2"},   // a new text restarts at the first match
      {L"x", -1, "1-1 2-2"},  {L"", -1, "1-1 2-2"},
  };
  int index = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(Doc().FindNext(step.text), step.answer) << "step " << index;
    EXPECT_EQ(Parts(), step.parts) << "step " << index++;
  }
  EXPECT_EQ(Doc().FindNext(nullptr), -1);
  EXPECT_EQ(Doc().FindNext(L"b"), 1);
  EXPECT_EQ(Doc().FindNext(L"b"), 3);
  // A change makes the next search start from the first match again.
  Doc().AppendElements({Run(L"z", kDocumentBlue)});
  EXPECT_EQ(Doc().FindNext(L"b"), 1);
}

TEST_F(RichTextDocumentTest, MatchesNeverCrossAnImageOrALineBreak) {
  // The positions are a 0, b 1, break 2, b 3, a 4, image 5, a 6 and b 7. "bb" would exist only
  // across the break and "aa" only across the image, while "ab" lies whole within a run at 0 and
  // at 6.
  Doc().AppendElements({Run(L"ab"), Break(), Run(L"ba"), Image(), Run(L"ab")});
  EXPECT_EQ(Doc().FindNext(L"bb"), -1);
  EXPECT_EQ(Doc().FindNext(L"aa"), -1);
  EXPECT_EQ(Doc().FindNext(L"ab"), 0);
  EXPECT_EQ(Doc().FindNext(L"ab"), 6);
  EXPECT_EQ(Doc().FindNext(L"ab"), 0);

  Doc().DeleteRange(-1, -1);
  EXPECT_EQ(Doc().FindNext(L"ab"), -1);
  // A document with elements but no text to search behaves like an empty one.
  Doc().AppendElements({Image(), Break()});
  EXPECT_EQ(Doc().FindNext(L"ab"), -1);
}

TEST_F(RichTextDocumentTest, AllTextConcatenatesTheMarkupAndCopiesNoTerminator) {
  CPropertySet imageSet;
  Doc().AppendElements({Run(L"abc"), Break(), Image(L"x", imageSet)});
  // The cast holds because the first element is a font run.
  const RichTextTextElement* run = static_cast<const RichTextTextElement*>(Doc().GetElement(0));
  RichTextMarkupDefaults defaults;
  // The defaults point at the run's own font, so no font attribute differs and the tag is written
  // as "<font >".
  defaults.font = &run->GetLogFont();
  const std::wstring markup = L"<font >abc</font><br><img src=\"x\" ></img>";
  // Without a buffer the call only reports the length needed, 41 characters here, with no room
  // counted for a terminator.
  EXPECT_EQ(Doc().GetAllText(&defaults, nullptr, 0), static_cast<int>(markup.size()));
  wchar_t buffer[8];
  // Fills the buffer with a visible character to show how far the copy writes: after a size of 4,
  // the fifth character is still # and not a null.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  EXPECT_EQ(Doc().GetAllText(&defaults, buffer, 4), 4);
  EXPECT_EQ(std::wstring(buffer, 8), L"<fon####");
  std::vector<wchar_t> whole(markup.size() + 5, L'#');
  EXPECT_EQ(Doc().GetAllText(&defaults, whole.data(), static_cast<int>(whole.size())), static_cast<int>(markup.size()));
  EXPECT_EQ(std::wstring(whole.data(), markup.size()), markup);
  // A negative size is answered with 0, unlike the size 0 without a buffer above.
  EXPECT_EQ(Doc().GetAllText(&defaults, buffer, -3), 0);

  // Without defaults every element writes its plain form.
  std::wstring plain;
  // WriteMarkup adds to the string, so one string collects the markup of all the elements.
  for (int i = 0; i < Doc().GetElementCount(); ++i) Doc().GetElement(i)->WriteMarkup(plain);
  EXPECT_EQ(Doc().GetAllText(nullptr, nullptr, 0), static_cast<int>(plain.size()));
}

TEST_F(RichTextDocumentTest, ApplyingPropertiesReachesEveryElement) {
  CPropertySet linkSet;
  Doc().AppendElements({Run(L"a"), Link(L"l", linkSet)});
  CPropertySet set;
  set.SetDWord(kRichTextSelectBgColorId, 0x123456);
  Doc().ApplyProperties(&set);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(static_cast<const RichTextTextElement*>(Doc().GetElement(i))->GetSelectBgColor(), 0x123456u);
  // A null set has to be accepted; there is no result to compare, the call must simply return.
  Doc().ApplyProperties(nullptr);
}

}  // namespace
}  // namespace OrvicTest
