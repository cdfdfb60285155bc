// The edit: its properties, the password kept aside in letter-pair form, the digits-only cut and
// its log line, setting the text (caret, scrolling, events), the scroll protocol a parent scroll
// view drives, creation, the rectangle and the final release. The text is the real caption
// element in the fixed test face; events are checked through the scripts bound to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/edit/CTEditCore.h"
#include "controls/basic/edit/EditKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IEdit.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "scene/caret/CCaret.h"
#include "share/CConsoleLogger.h"
#include "support/NullControl.h"
#include "support/NullUILib.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The edit's place in the root: (10, 5), 120 x 30.
constexpr int kEditWidth = 120;
constexpr int kEditHeight = 30;

// Fixture for one edit at a time. MakeEdit creates it under the root and keeps its id in m_edit,
// and the helpers Core, Edit, Caret, Send and Apply reach the control through that id. They need a
// successful MakeEdit first. After a second MakeEdit they speak of the newer edit.
class EditTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    // Creating the root comes first, so that script calls or log lines it may cause are wiped here
    // and each case starts counting from nothing.
    DefaultRecordingScriptHost().ClearRecords();
    DefaultSharedServices().DefaultLogger().Clear();
  }
  int MakeEdit(const Properties& more = {}, const wchar_t* name = L"Edit") {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"5"}, {L"Width", L"120"}, {L"Height", L"30"},
                        {L"LogFont", kTestFontText}};
    // The case's own properties are appended after the common ones, so a case states just what
    // differs from a plain 120 x 30 edit in the test face.
    texts.insert(texts.end(), more.begin(), more.end());
    m_edit = CreateControl(kEditCtrlId, name, Control(m_root), texts);
    return m_edit;
  }
  CTEditCore* Core() { return CoreOf<CTEditCore>(m_edit); }
  IEdit* Edit() { return dynamic_cast<IEdit*>(Control(m_edit)); }
  // Yields null when the core's caret element is of another class. The core itself is not checked,
  // so the edit must exist.
  CCaret* Caret() { return dynamic_cast<CCaret*>(Core()->GetCaretElement()); }
  // Delivers a message to the edit alone through the manager's dispatch, the way WM_CREATE is fed
  // to it below. The message's result is dropped.
  void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    m_manager->DispatchControlMessage(message, wParam, lParam, &result, m_edit);
  }
  // Applies typed properties to the edit's core (the wrapper hands it a copy of the set).
  template <class TFill>
  void Apply(TFill fill) {
    // The set lives only for this call. A case that wants to see what the core wrote back into the
    // set has to hold its own CPropertySetHolder instead.
    CPropertySetHolder set;
    fill(set.Get());
    Core()->SetProperty(set.Get());
  }
  // Binds a script function to each of the edit's four events.
  void BindEventScripts() {
    // Call this after MakeEdit, and after any SetText whose events should not count: what fired
    // before the binding is not recorded under these names. A failed ASSERT leaves this helper
    // only, not the test that called it.
    ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerScrollStepChanged, L"OnStep"), 1);
    ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerContentOffsetChanged, L"OnOffset"), 1);
    ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerContentSizeChanged, L"OnSize"), 1);
    ASSERT_EQ(Control(m_edit)->SetScriptFunction(Orvic::kHandlerEditTextChange, L"OnChange"), 1);
  }
  static std::vector<RecordedScriptCall> Calls(const char* function) {
    return DefaultRecordingScriptHost().GetCallsTo(function);
  }
  // The integer arguments after the script object, as a script heard them.
  static std::vector<std::int64_t> Ints(const RecordedScriptCall& call) {
    // Argument 0 is the script object, the "o" of the signature, and is skipped. A call with
    // signature "oiii" therefore yields three numbers, the first being the edit's id.
    std::vector<std::int64_t> values;
    for (std::size_t i = 1; i < call.args.size(); ++i) values.push_back(call.args[i].integer);
    return values;
  }
  static std::vector<std::wstring> LoggedLines() {
    std::vector<std::wstring> lines;
    // Keeps the text of each line and drops its level; a case that checks the level reads the
    // logger directly.
    for (const auto& line : DefaultSharedServices().DefaultLogger().GetLines()) lines.push_back(line.text);
    return lines;
  }
  // The expected offsets and sizes below are worked out from the measured text, so they do not
  // depend on fixed glyph widths.
  int TextWidth() { return Core()->GetTextElement()->GetWidth(); }
  int TextHeight() { return Core()->GetTextElement()->GetHeight(); }

  int m_root = 0;
  int m_edit = 0;
};

TEST_F(EditTest, ALayoutMakesTheEditWithItsInterfaceAndScrollContent) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  EXPECT_EQ(Control(m_edit)->GetTypeID(), kEditCtrlId);
  ASSERT_NE(Edit(), nullptr);
  EXPECT_STREQ(Edit()->GetText(), L"abc");
  IScrollContent* content = m_manager->GetControlCore(m_edit)->GetScrollContent();
  ASSERT_NE(content, nullptr);
  // The scroll content answers 0 for both sizes although the edit holds a text. The real size goes
  // out with the content size event, as the SetText cases show.
  EXPECT_EQ(content->GetContentHeight(), 0);
  EXPECT_EQ(content->GetContentWidth(), 0);
}

// ---- Properties ----

TEST_F(EditTest, MultiLineSwitchesWrappingOnWhateverTheLayoutSays) {
  const wchar_t* kLong = L"aaaa bbbb cccc dddd eeee ffff gggg";
  // The two properties contradict each other: AutoChangeLine 0 asks for no wrapping, and MultiLine
  // 1 has to win.
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}, {L"AutoChangeLine", L"0"}, {L"Caption", kLong}}), 0);
  EXPECT_EQ(Core()->IsMultiLine(), 1);
  EXPECT_GT(Core()->GetTextElement()->GetLineCount(), 1) << "the text wraps at the edit's width";
  EXPECT_LE(TextWidth(), kEditWidth);
}

TEST_F(EditTest, ChangingMultiLineResetsCaretAndAnchor) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  // The caption left the caret behind its third character. Without this starting point the zeros
  // below would prove nothing.
  EXPECT_EQ(Core()->GetCaretPosition().column, 3);
  Apply([](IPropertySet* set) { set->SetInt(kMultiLinePropertyId, 1); });
  EXPECT_EQ(Core()->GetCaretPosition().line, 0);
  EXPECT_EQ(Core()->GetCaretPosition().column, 0);
  EXPECT_EQ(Core()->GetAnchor().column, 0);
}

TEST_F(EditTest, MaxLineCountZeroIsStoredAsNoLimitInTheCoreAndTheSet) {
  ASSERT_NE(MakeEdit({{L"MaxLineCount", L"3"}}), 0);
  EXPECT_EQ(Core()->GetLineLimit(), 3);
  // The set is held here rather than in Apply because the core writes the normalized value back
  // into it: 0 goes in and -1 comes out. The fallback given to GetInt is 0, so a missing entry
  // could not pass for -1.
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropMaxLineCount, 0);
  Core()->SetProperty(set.Get());
  EXPECT_EQ(Core()->GetLineLimit(), -1);
  EXPECT_EQ(set->GetInt(Orvic::kPropMaxLineCount, 0), -1);
}

// One row of the margin table. The name becomes the suffix of the generated test's name, so it
// must be unique and hold only letters, digits or underscores.
struct EditMarginCase {
  const char* name;
  const wchar_t* text;
  RECT margins;
};
// The parts are read as left, top, right, bottom. Missing ones stay 0, a negative one becomes 0
// and whatever follows the fourth is dropped: "x,5,6,7,8" gives 0, 5, 6, 7.
const EditMarginCase kEditMarginCases[] = {
    {"TwoNumbers", L"4,2", {4, 2, 0, 0}},
    {"NegativeIsZero", L"-3,1", {0, 1, 0, 0}},
    {"FourNumbers", L"1,2,3,4", {1, 2, 3, 4}},
    {"NotANumberReadsZeroAndExtraPartsAreIgnored", L"x,5,6,7,8", {0, 5, 6, 7}},
};

// The parameter is an index into kEditMarginCases, not the row itself.
class EditMarginTest : public EditTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(EditMarginTest, EditMarginGivesTheFourMarginsAndTheOrigin) {
  const EditMarginCase& row = kEditMarginCases[GetParam()];
  ASSERT_NE(MakeEdit({{L"EditMargin", row.text}}), 0);
  const RECT margins = Core()->GetMargins();
  EXPECT_EQ(margins.left, row.margins.left);
  EXPECT_EQ(margins.top, row.margins.top);
  EXPECT_EQ(margins.right, row.margins.right);
  EXPECT_EQ(margins.bottom, row.margins.bottom);
  // Nothing is scrolled yet, so the text's origin lies exactly at the top margin.
  EXPECT_EQ(Core()->GetOrigin().y, row.margins.top);
}

// Range leaves out its end value, so the indices run over exactly the rows of the table and a new
// row is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Margins, EditMarginTest, testing::Range<std::size_t>(0, std::size(kEditMarginCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kEditMarginCases[info.param].name; });

TEST_F(EditTest, CareSpecialCharIsAcceptedAndChangesNothing) {
  ASSERT_NE(MakeEdit({{L"Caption", L"a&b"}, {L"CareSpecialChar", L"1"}}), 0);
  EXPECT_STREQ(Edit()->GetText(), L"a&b");
  // The first edit's figures are copied now because the next MakeEdit points Core() at the second
  // edit, which has the same caption but not the property.
  const POINT origin = Core()->GetOrigin();
  const POINT caret = Core()->GetCaretPoint();
  const int width = TextWidth();
  ASSERT_NE(MakeEdit({{L"Caption", L"a&b"}}, L"Plain"), 0);
  EXPECT_EQ(Core()->GetOrigin().x, origin.x);
  EXPECT_EQ(Core()->GetCaretPoint().x, caret.x);
  EXPECT_EQ(TextWidth(), width);
}

TEST_F(EditTest, TheCaptionIsTakenOutOfTheSetAndAppliedLastThroughTheFilter) {
  ASSERT_NE(MakeEdit(), 0);
  CPropertySetHolder set;
  // The caption goes into the set ahead of the digits-only switch. Applied in that order, "12a"
  // would meet no filter; the core has to hold the caption back until the other properties are in.
  set->SetString(kCaptionPropertyId, L"12a");
  set->SetInt(Orvic::kPropNumber, 1);
  Core()->SetProperty(set.Get());
  EXPECT_EQ(set->HasString(kCaptionPropertyId), 0) << "the caption left the set";
  EXPECT_STREQ(Edit()->GetText(), L"12") << "the digits-only switch of the same set applied first";
}

TEST_F(EditTest, TheCaretTakesBlinkTimeWidthAndTheLineHeight) {
  ASSERT_NE(MakeEdit({{L"CaretBlinkTime", L"300"}, {L"CaretWidth", L"3"}}), 0);
  ASSERT_NE(Caret(), nullptr);
  // The blink time is kept in two places, the core's own value and the caret element's interval,
  // and both must follow the property.
  EXPECT_EQ(Core()->GetCaretBlinkTime(), 300);
  EXPECT_EQ(Caret()->GetBlinkInterval(), 300);
  EXPECT_EQ(Caret()->GetWidth(), 3);
  // The test face's line height field is -20: below 1, so the absolute font height serves.
  EXPECT_EQ(Caret()->GetHeight(), 20);
  // With 30 pixels of line spacing the line height (30 - 20) is taken.
  Apply([](IPropertySet* set) {
    set->SetInt(Orvic::kPropLineSpacing, 30);
    set->SetInt(Orvic::kPropCaretBlinkTime, 0);
  });
  EXPECT_EQ(Caret()->GetHeight(), 10);
  EXPECT_EQ(Caret()->GetBlinkInterval(), 0) << "0 keeps the caret steady";
}

// ---- Password ----

TEST_F(EditTest, APasswordIsShownAsStarsAndKeptAsUtf16Bytes) {
  ASSERT_NE(MakeEdit({{L"Password", L"1"}}), 0);
  Edit()->SetText(L"abc");
  EXPECT_STREQ(Edit()->GetText(), L"***");
  EXPECT_EQ(Core()->GetHiddenText().find(L"abc"), std::wstring::npos) << "the real text is not kept in the clear";
  // The length counts bytes of UTF-16 without a terminator: three characters of two bytes each
  // make 6.
  EXPECT_EQ(Edit()->GetPasswordLength(), 6);
  BYTE buffer[8];
  // The 0xCC filling tells written bytes from untouched ones. The buffer has two bytes more than
  // the password needs, and they must come back as 0, so the rest of the given size is cleared
  // too.
  std::fill(std::begin(buffer), std::end(buffer), BYTE{0xCC});
  Edit()->GetPassword(buffer, 8);
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 8), (std::vector<BYTE>{0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
}

TEST_F(EditTest, ABufferSmallerThanThePasswordIsZeroedAndNothingElseWritten) {
  ASSERT_NE(MakeEdit({{L"Password", L"1"}, {L"Caption", L"abc"}}), 0);
  BYTE buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), BYTE{0xCC});
  // The password needs 6 bytes and only 4 are offered, so those 4 are zeroed and no part of the
  // password is handed out. The bytes past the stated size keep their 0xCC.
  Edit()->GetPassword(buffer, 4);
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 8), (std::vector<BYTE>{0, 0, 0, 0, 0xCC, 0xCC, 0xCC, 0xCC}));
  // A null buffer and a negative size have no result to compare; the calls simply have to return.
  Edit()->GetPassword(nullptr, 8);
  Edit()->GetPassword(buffer, -1);
}

TEST_F(EditTest, SwitchingPasswordOnMakesTheShownTextTheHiddenText) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  // An edit that is not a password reports length 0 even though it shows a text.
  EXPECT_EQ(Edit()->GetPasswordLength(), 0);
  Apply([](IPropertySet* set) { set->SetInt(Orvic::kPropPassword, 1); });
  EXPECT_EQ(Core()->IsPassword(), 1);
  EXPECT_EQ(Edit()->GetPasswordLength(), 6);
  BYTE buffer[6] = {};
  Edit()->GetPassword(buffer, 6);
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 6), (std::vector<BYTE>{0x61, 0, 0x62, 0, 0x63, 0}));
}

TEST_F(EditTest, ANonBmpPasswordCharacterTakesTwoUtf16Units) {
  ASSERT_NE(MakeEdit({{L"Password", L"1"}}), 0);
  // This character lies outside the basic plane, so UTF-16 needs a surrogate pair: 2 units of 2
  // bytes are 4 bytes for one visible character.
  Edit()->SetText(L"\U0001F600");
  EXPECT_EQ(Edit()->GetPasswordLength(), 4);
}

// ---- Digits only and tabs ----

TEST_F(EditTest, DigitsOnlyKeepsTheLeadingDigitsAndLogsTheCut) {
  ASSERT_NE(MakeEdit({{L"Number", L"1"}}), 0);
  Edit()->SetText(L"123a");
  EXPECT_STREQ(Edit()->GetText(), L"123");
  const auto lines = LoggedLines();
  ASSERT_EQ(lines.size(), 1u);
  // The line quotes the whole text as it was passed in, and the position counts from 0: in "123a"
  // the "a" is character 3, which is also the number of digits kept.
  EXPECT_EQ(lines[0], L"Edit::SetText(123a) String Contains non-number Char, Cut at Char:3");
  EXPECT_EQ(DefaultSharedServices().DefaultLogger().GetLines()[0].level, 0);
  // Cleared so that the check below sees only what the second SetText logs.
  DefaultSharedServices().DefaultLogger().Clear();
  Edit()->SetText(L"12\r\n34");
  EXPECT_TRUE(LoggedLines().empty()) << "line breaks belong to a number text";
}

TEST_F(EditTest, ADigitsOnlyPasswordNeverReachesTheLogInTheClear) {
  ASSERT_NE(MakeEdit({{L"Number", L"1"}, {L"Password", L"1"}}), 0);
  Edit()->SetText(L"12x9");
  EXPECT_STREQ(Edit()->GetText(), L"**");
  // The text is cut at the "x", so the 9 after it is lost although it is a digit. "12" remains,
  // which is 4 bytes.
  EXPECT_EQ(Edit()->GetPasswordLength(), 4);
  const auto lines = LoggedLines();
  ASSERT_EQ(lines.size(), 1u);
  // The log shows one star for each of the four characters passed in, not for the two that were
  // kept. The cut position is still given.
  EXPECT_EQ(lines[0], L"Edit::SetText(****) String Contains non-number Char, Cut at Char:2");
}

TEST_F(EditTest, ATabBecomesASpace) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->SetText(L"a\tb");
  EXPECT_STREQ(Edit()->GetText(), L"a b");
}

TEST_F(EditTest, NullTextsChangeNothing) {
  ASSERT_NE(MakeEdit({{L"Caption", L"keep"}}), 0);
  Edit()->SetText(nullptr);
  Edit()->ReplaceSel(nullptr);
  Edit()->ReplaceSel(L"");
  EXPECT_STREQ(Edit()->GetText(), L"keep");
}

// ---- Setting the text ----

TEST_F(EditTest, SetTextPutsTheCaretAtTheEndAndReportsOffsetAndSizeButNoTextChange) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"4,2,3,1"}}), 0);
  // Bound before SetText, because the events of that very call are under test.
  BindEventScripts();
  Edit()->SetText(L"abc");
  EXPECT_EQ(Core()->GetCaretPosition().line, 0);
  EXPECT_EQ(Core()->GetCaretPosition().column, 3);
  // The caret stands after the last character: left margin 4 plus the text's width, on a line that
  // starts at the top margin 2.
  EXPECT_EQ(Core()->GetCaretPoint().x, 4 + TextWidth());
  EXPECT_EQ(Core()->GetCaretPoint().y, 2);
  const auto offsets = Calls("OnOffset");
  ASSERT_FALSE(offsets.empty());
  // Only the last call is compared; how many times the offset is reported during one SetText is
  // left open.
  EXPECT_EQ(offsets.back().signature, "oiii");
  EXPECT_EQ(Ints(offsets.back()), (std::vector<std::int64_t>{m_edit, 0, 0}));
  const auto sizes = Calls("OnSize");
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().signature, "oiii");
  // The reported size includes the margins: 4 + 3 = 7 across and 2 + 1 = 3 down.
  EXPECT_EQ(Ints(sizes.back()), (std::vector<std::int64_t>{m_edit, TextWidth() + 7, TextHeight() + 3}));
  EXPECT_TRUE(Calls("OnChange").empty()) << "SetText fires no OnEditTextChange";
}

TEST_F(EditTest, ALongTextIsScrolledToItsEnd) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"2,0,2,0"}}), 0);
  BindEventScripts();
  Edit()->SetText(L"0123456789abcdefghij");
  ASSERT_GT(TextWidth(), kEditWidth);
  // The content is the text plus both side margins, and what exceeds the edit's 120 pixels is
  // scrolled away. A text 200 wide would give 200 + 4 - 120 = 84, and so an origin at 2 - 84 =
  // -82.
  const int scrolled = TextWidth() + 4 - kEditWidth;
  EXPECT_EQ(Core()->GetOrigin().x, 2 - scrolled);
  const auto offsets = Calls("OnOffset");
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(Ints(offsets.back()), (std::vector<std::int64_t>{m_edit, scrolled, 0}));
}

TEST_F(EditTest, ARightAlignedShortTextEndsAtTheRightMargin) {
  ASSERT_NE(MakeEdit({{L"AlignMode", L"RIGHT"}, {L"EditMargin", L"0,0,6,0"}}), 0);
  Edit()->SetText(L"ab");
  // The text has to end at 120 - 6 = 114, wherever that puts its left side.
  EXPECT_EQ(Core()->GetOrigin().x + TextWidth(), kEditWidth - 6);
  EXPECT_EQ(Core()->GetCaretPoint().x, kEditWidth - 6) << "the caret stands after the text";
}

TEST_F(EditTest, WithoutAControlManagerNoScrollEventIsFired) {
  ASSERT_NE(MakeEdit(), 0);
  BindEventScripts();
  // A core made outside any manager: the same operations, no events.
  CTEditCore lonely;
  // This core has neither an owner control nor a manager, so setting the text and scrolling must
  // work without looking up either.
  lonely.SetText(L"abc");
  lonely.SetScrollY(5);
  EXPECT_STREQ(lonely.GetText(), L"abc");
  EXPECT_TRUE(Calls("OnOffset").empty());
  EXPECT_TRUE(Calls("OnSize").empty());
}

// ---- The scroll protocol ----

TEST_F(EditTest, ScrollXStopsAtTheContentsEndAndIgnoresANegativeOffset) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"3,0,5,0"}}), 0);
  Edit()->SetText(L"0123456789abcdefghij");
  IScrollContent* content = Core()->GetScrollContent();
  // The farthest offset is the text plus its margins 3 + 5, less the edit's width. Asking for 50
  // more stops there.
  const int widest = TextWidth() + 8 - kEditWidth;
  content->SetScrollX(10);
  EXPECT_EQ(Core()->GetOrigin().x, 3 - 10);
  content->SetScrollX(widest + 50);
  EXPECT_EQ(Core()->GetOrigin().x, 3 - widest);
  // A negative horizontal offset is ignored rather than clamped: the text stays at its end instead
  // of returning to the start. SetScrollY differs and takes a negative offset as 0.
  content->SetScrollX(-1);
  EXPECT_EQ(Core()->GetOrigin().x, 3 - widest) << "a negative offset changes nothing";
}

TEST_F(EditTest, ScrollYIsClampedToTheContent) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}, {L"EditMargin", L"0,2,0,2"}}), 0);
  Edit()->SetText(L"1\n2\n3\n4");
  IScrollContent* content = Core()->GetScrollContent();
  // Margins 2 + 2 belong to the content's height, and 30 pixels of it are visible. The check that
  // follows makes sure there is something to scroll.
  const int highest = TextHeight() + 4 - kEditHeight;
  ASSERT_GT(highest, 0);
  content->SetScrollY(-7);
  // The offset -7 counts as 0, which puts the origin back at the top margin of 2.
  EXPECT_EQ(Core()->GetOrigin().y, 2);
  content->SetScrollY(highest + 100);
  EXPECT_EQ(Core()->GetOrigin().y, 2 - highest);
}

TEST_F(EditTest, SetViewRectSetsTheOwnersRectangle) {
  ASSERT_NE(MakeEdit(), 0);
  const RECT wanted{1, 2, 51, 22};
  Core()->GetScrollContent()->SetViewRect(&wanted);
  // The rectangle is read back from the control and not from the core, since the scroll content
  // has to pass it on to its owner.
  RECT now{};
  Control(m_edit)->GetRect(&now, 0);
  EXPECT_EQ(now.left, 1);
  EXPECT_EQ(now.top, 2);
  EXPECT_EQ(now.right, 51);
  EXPECT_EQ(now.bottom, 22);
}

TEST_F(EditTest, TheScrollStepIsFiredWhenLineSpacingOrFontGiveANewStep) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  BindEventScripts();
  const int before = Core()->GetTextElement()->GetLineStep();
  // Line spacing alone leaves the line step as it was: nothing new to report.
  Apply([](IPropertySet* set) { set->SetInt(Orvic::kPropLineSpacing, 4); });
  EXPECT_TRUE(Calls("OnStep").empty());
  Apply([](IPropertySet* set) { set->SetInt(kFontHeightId, -30); });
  const auto steps = Calls("OnStep");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].signature, "oii");
  const int step = Core()->GetTextElement()->GetLineStep();
  EXPECT_NE(step, before);
  EXPECT_EQ(Ints(steps[0]), (std::vector<std::int64_t>{m_edit, step}));
  Apply([](IPropertySet* set) { set->SetInt(kFontHeightId, -30); });
  EXPECT_EQ(Calls("OnStep").size(), 1u) << "an unchanged step is not fired again";
}

// A scroll view whose vertical bar stands at a position and whose step a query answers.
class EditScrollBarDouble final : public TNullControl<IScrollBar> {
 public:
  EditScrollBarDouble() : TNullControl<IScrollBar>(kScrollBarCtrlId) {}
  int SetMinThumbLength(int, int, int, int) override { return 0; }
  int SetPos(int, int) override { return 0; }
  int SetScrollRange(int, int, int, int, int) override { return 0; }
  void SetScrollInfo(const SCROLLINFO*, int) override {}
  void GetScrollInfo(SCROLLINFO*) override {}
  // The core reads this when the view is attached and starts its step count from it, here 2.
  int GetPos() override { return position; }
  int GetThickness() override { return 0; }
  int ScrollToStart() override { return 0; }
  int ScrollToEnd() override { return 0; }
  int ScrollBy(int) override { return 0; }
  int position = 2;
};
// Stands in for the parent scroll view. A case changes hasBar and step directly to choose what the
// edit finds there.
class EditScrollViewDouble final : public TNullControl<IScrollView> {
 public:
  EditScrollViewDouble() : TNullControl<IScrollView>(kScrollViewCtrlId) {}
  void Scroll(int, int) override {}
  RECT* GetViewRect(RECT* out) override { return out; }
  IControl* GetHScrollBar() override { return nullptr; }
  IControl* GetVScrollBar() override { return hasBar ? &bar : nullptr; }
  int HScrollToStart() override { return 0; }
  int HScrollToEnd() override { return 0; }
  int HScrollBy(int) override { return 0; }
  int VScrollToStart() override { return 0; }
  int VScrollToEnd() override { return 0; }
  int VScrollBy(int) override { return 0; }
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM, LRESULT*) override {
    // The query passes the address of an int in wParam, and the answer is written there, not
    // returned. Other messages are ignored.
    if (message == kScrollViewStepQuery && wParam != 0) *reinterpret_cast<int*>(wParam) = step;
    return 0;
  }
  EditScrollBarDouble bar;
  bool hasBar = true;
  int step = 10;
};

TEST_F(EditTest, UnderAScrollViewWithABarScrollYCountsStepsAndStopsWhenTheCountStays) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}}), 0);
  Edit()->SetText(L"1\n2\n3\n4\n5\n6");
  EditScrollViewDouble view;
  // The view is a local object, so it must be detached again before the test ends; the last line
  // of the case does that while the view still exists.
  Core()->AttachScrollView(&view);
  EXPECT_EQ(Core()->GetScrollStepIndex(), 2) << "the bar's position at attachment";
  IScrollContent* content = Core()->GetScrollContent();
  // The caret is made visible by hand because it serves as the witness: scrolling hides it only
  // when the operation runs on past the comparison of step counts.
  Core()->GetCaretElement()->SetVisible(1);
  content->SetScrollY(15);  // two steps of 10, rounded up: the count stays
  EXPECT_EQ(Core()->GetScrollStepIndex(), 2);
  EXPECT_EQ(Core()->GetOrigin().y, -15) << "the text moved all the same";
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 1) << "an unchanged count ends the operation";
  // 21 pixels in steps of 10 round up to 3, which differs from the stored 2, so the operation runs
  // to its end.
  content->SetScrollY(21);
  EXPECT_EQ(Core()->GetScrollStepIndex(), 3);
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 0) << "scrolling hides the caret";
  view.hasBar = false;
  // 40 pixels would be step 4, but with no bar to count for, the index keeps its 3.
  content->SetScrollY(40);
  EXPECT_EQ(Core()->GetScrollStepIndex(), 3) << "without a bar no steps are counted";
  Core()->AttachScrollView(nullptr);
}

// ---- Creation, rectangle and release ----

// A library that writes down the events dispatched to it: (id, event key).
class EditDispatchRecordingUILib final : public NullUILib {
 public:
  void DispatchEvent(int id, IPropertySet* set) override {
    // A null set is written down as key 0. The call is not passed on to anything else, so the list
    // is the only effect.
    dispatched.emplace_back(id, set != nullptr ? static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0)) : 0u);
  }
  std::vector<std::pair<int, std::uint32_t>> dispatched;
};

TEST_F(EditTest, TheCreationMessageAnnouncesTheEditToEveryControl) {
  EditDispatchRecordingUILib library;
  // The recorder has to be in place before the edit is made, so that the edit is created with it
  // as its library.
  m_pLibrary = &library;
  ASSERT_NE(MakeEdit(), 0);
  Send(plat::WM_CREATE);
  ASSERT_EQ(library.dispatched.size(), 1u);
  // The id -1 addresses every control rather than a single one.
  EXPECT_EQ(library.dispatched[0], std::make_pair(-1, Orvic::kEventKeyEditAnnounced));
  // The edit is removed while the local recorder still exists, and its id is taken out of m_made
  // because the control is gone. The id must be in that list, as erasing at end() is undefined.
  m_manager->RemoveControl(m_edit);
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_edit));
  m_pLibrary = nullptr;
}

TEST_F(EditTest, TheRestoreFiresTheContentSizeOnceAndTheListenerGoes) {
  // The listeners already present are noted first, so the case counts only the one the edit adds
  // and can check at the end that the list is the same again.
  const auto before = m_library.HooksFor(-1);
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  // Bound only after the caption was set, so the size reported at the restore's end is the one
  // counted.
  BindEventScripts();
  Send(plat::WM_CREATE);
  EXPECT_EQ(Core()->GetScrollView(), nullptr) << "the parent is no scroll view";
  ASSERT_EQ(m_library.HooksFor(-1).size(), before.size() + 1) << "the hook listens to the library";
  CPropertySetHolder restored;
  restored->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  m_library.DispatchLibraryEvent(restored.Get());
  // The second identical event must find no listener any more. One that stayed would report the
  // size twice.
  m_library.DispatchLibraryEvent(restored.Get());
  const auto sizes = Calls("OnSize");
  ASSERT_EQ(sizes.size(), 1u) << "once: the listener removed itself";
  EXPECT_EQ(Ints(sizes[0]), (std::vector<std::int64_t>{m_edit, TextWidth(), TextHeight()}));
  EXPECT_EQ(m_library.HooksFor(-1), before);
}

TEST_F(EditTest, TheFinalReleaseRemovesTheHook) {
  const auto before = m_library.HooksFor(-1);
  ASSERT_NE(MakeEdit(), 0);
  Send(plat::WM_CREATE);
  ASSERT_EQ(m_library.HooksFor(-1).size(), before.size() + 1);
  // Removing the control has to take its library listener along, or the library would keep a hook
  // for an edit that no longer exists.
  m_manager->RemoveControl(m_edit);
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_edit));
  EXPECT_EQ(m_library.HooksFor(-1), before);
}

TEST_F(EditTest, ANewRectangleKeepsTheCaretsCharacterAndReportsOnlyAChangedWidth) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}}), 0);
  Edit()->SetText(L"aaaa bbbb cccc dddd eeee");
  BindEventScripts();
  // The caret is compared by character index because wrapping anew can move the same character to
  // another line and column.
  const int index = Core()->GetTextElement()->CharIndexFromPosition(Core()->GetCaretPosition());
  // Taller only: the text's width stays, nothing is reported.
  RECT taller{10, 5, 10 + kEditWidth, 5 + 60};
  Control(m_edit)->SetRect(&taller);
  EXPECT_TRUE(Calls("OnSize").empty());
  // Narrower: the text wraps anew and its width changes.
  RECT narrow{10, 5, 10 + 50, 5 + 60};
  Control(m_edit)->SetRect(&narrow);
  EXPECT_FALSE(Calls("OnSize").empty());
  EXPECT_EQ(Core()->GetTextElement()->CharIndexFromPosition(Core()->GetCaretPosition()), index);
}

TEST_F(EditTest, SelectAllFocusesTheEditAndSelectsEverything) {
  ASSERT_NE(MakeEdit({{L"Caption", L"hello"}}), 0);
  Edit()->SelectAll();
  EXPECT_EQ(m_manager->GetFocusControl(), m_edit);
  // GetSelectedText is given no length, so the buffer must have the size kSelectedTextChars that
  // belongs to it.
  wchar_t selected[kSelectedTextChars] = {};
  Core()->GetTextElement()->GetSelectedText(selected);
  EXPECT_STREQ(selected, L"hello");
  EXPECT_EQ(Core()->GetCaretPosition().column, 5) << "the caret stays";
}

}  // namespace
}  // namespace OrvicTest
