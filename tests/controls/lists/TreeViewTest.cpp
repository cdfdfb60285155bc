// The drawn tree laid out and used: rows placed by level with their expand buttons, rows out of
// view and under collapsed parents, presses on buttons and labels with their item events, the
// selection and hover backgrounds in both select modes, scrolling by the document offsets,
// EnsureVisible past expanded siblings, RefreshItems and the properties the tree takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TreeFixture.h"
#include "controls/basic/label/CTLabelCore.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IScrollContent.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingControlHook.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Strings = std::vector<std::string>;

// Drives a tree control through its public calls and through mouse messages, then checks what came
// of it in four places: the item records (row, button id), the rectangles of the child controls,
// the background elements the tree draws itself, and the script calls recorded for its events. The
// helpers turn an item handle into one of these. Tests follow one pattern: build a tree, add
// items, run a layout pass with RefreshItems or Expand, then compare rows and pixels. Event tests
// also clear the script records before the step they measure, so that calls from building the tree
// don't count.
class TreeViewTest : public TreeTest {
 protected:
  // Returns a reference in every case: an unknown handle records a failure but doesn't stop the
  // test, and the caller reads the default-made kNone instead of a null pointer. kNone is static
  // so that the reference stays valid after the return.
  const Orvic::TreeItem& Record(std::uint32_t item) {
    const Orvic::TreeItem* record = Core()->FindItem(item);
    EXPECT_NE(record, nullptr) << item;
    static const Orvic::TreeItem kNone;
    return record != nullptr ? *record : kNone;
  }
  // An item's children as the tree hands them out: an item out of view holds children only
  // once a caller asks for its content.
  IControl* ContentOf(std::uint32_t item) { return Tree()->GetItemPtr(item); }
  // GetItemPtr is called for its effect, not its result: the button id is read from the record
  // only after the item has been made to hold its content. Reading the id first could find an item
  // out of view without its button.
  IControl* ButtonOf(std::uint32_t item) {
    Tree()->GetItemPtr(item);
    return Control(Record(item).buttonId);
  }
  // The rectangle starts as -1 on all sides, so a missing control gives a value that none of the
  // expected rectangles match, rather than a zero rectangle that could pass for a real one.
  static RECT RectOf(IControl* control) {
    RECT rect{-1, -1, -1, -1};
    if (control != nullptr) control->GetRect(&rect, 0);
    return rect;
  }
  // The colour the item's label draws its text in.
  COLORREF TextColorOf(std::uint32_t item) {
    // A missing content, label or caption element ends in 0xFFFFFFFF. The colours compared in
    // these tests are 0 and 255, so a missing label fails the comparison instead of crashing.
    IControl* content = ContentOf(item);
    auto* label = content != nullptr ? CoreOf<Orvic::CTLabelCore>(content->GetControlID()) : nullptr;
    return label != nullptr && label->GetCaptionElement() != nullptr ? label->GetCaptionElement()->GetTextColor()
                                                                      : 0xFFFFFFFFu;
  }
  // Where the tree placed one of its elements, (-1, -1) when it does not hold it.
  POINT PlaceOf(IVisualElement* element) {
    // Searches a copy of the tree's element list by pointer. The position comes from the list
    // entry, while size and shown state are asked of the element itself.
    ControlElementList list;
    Core()->CopyElementList(&list);
    for (const ControlElementEntry& entry : list)
      if (entry.element == element) return POINT{entry.x, entry.y};
    return POINT{-1, -1};
  }
  // Packs a point the way mouse messages carry it: y in the high word, x in the low one. (100, 30)
  // becomes 0x001E0064. Both must be 0 or more, because a negative x would set all the high bits
  // and overwrite y.
  static LPARAM At(int x, int y) { return static_cast<LPARAM>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x)); }
  // A message to a control, as the mouse gives it there.
  void SendTo(int controlId, UINT message, int x, int y) { Send(controlId, message, 0, At(x, y)); }
  // A top-level item shown last with its data, then count of them.
  std::vector<std::uint32_t> AddTopItems(int count) {
    std::vector<std::uint32_t> items;
    // Item i gets the text "item" and i, and the data 100 + i. In a tree with no other items the
    // index in the returned vector is also the row, which the tests below rely on.
    for (int i = 0; i < count; ++i) items.push_back(Add((L"item" + std::to_wstring(i)).c_str(), kTreeRootHandle, 100 + i));
    return items;
  }
  static Properties ItemScripts() {
    // Binds each item event to a short script function name. The recorded calls then read as
    // "Select(2,7)": the event, the item's handle and the item's data.
    return {{L"OnTreeSelectItem", L"Select"},     {L"OnTreeExpandItem", L"Expand"},     {L"OnTreeCollapseItem", L"Collapse"},
            {L"OnTreeClickItem", L"Click"},       {L"OnTreeDBClickItem", L"DBClick"},   {L"OnTreeRBDownItem", L"RBDown"},
            {L"OnTreeRClickItem", L"RClick"}};
  }
  // Reads the recorded calls and clears them, so each expectation covers just what happened since
  // the previous TakeFired or ClearRecords.
  Strings TakeFired() {
    Strings fired = Fired();
    DefaultRecordingScriptHost().ClearRecords();
    return fired;
  }
};

// ---------------------------------------------------------------------------------------
// Placing
// ---------------------------------------------------------------------------------------

TEST_F(TreeViewTest, RowsAreIndentedByLevelWithTheButtonLeftOfTheContent) {
  // The three numbers are chosen to be told apart in the results. With the 10-pixel button
  // asserted next, a level 0 content starts at 10 + 5 = 15, and each further level adds the indent
  // of 20, which puts a1 at 35.
  ASSERT_NE(MakeTree({{L"ItemHeight", L"20"}, {L"IndentLength", L"20"}, {L"ItemXOffset", L"5"}}), 0);
  ASSERT_EQ(Core()->GetButtonSize().cx, 10);
  const std::uint32_t a = Add(L"a");
  const std::uint32_t a1 = Add(L"a1", a);
  const std::uint32_t a11 = Add(L"a11", a1);
  const std::uint32_t b = Add(L"b");
  ASSERT_EQ(Tree()->Expand(a, 1), 1);
  // Only items whose ancestors are all expanded get a row number, counted from the top; the others
  // hold -1. Here a, a1 and b take 0, 1 and 2, and a11 is passed over.
  EXPECT_EQ(Record(a).row, 0);
  EXPECT_EQ(Record(a1).row, 1);
  EXPECT_EQ(Record(a11).row, -1) << "under the collapsed a1";
  EXPECT_EQ(Record(b).row, 2);
  EXPECT_EQ(RectOf(ContentOf(a)).left, 15);
  EXPECT_EQ(RectOf(ContentOf(a1)).left, 35);
  EXPECT_EQ(RectOf(ContentOf(b)).left, 15);
  // a1 is at level 1 in row 1: its button starts at one indent, x 20, and is centred in the row
  // from 20 to 40, so its top is 20 + (20 - 10) / 2 = 25.
  EXPECT_EQ(RectOf(ButtonOf(a1)), (RECT{20, 25, 30, 35}));
  EXPECT_EQ(RectOf(ButtonOf(a)), (RECT{0, 5, 10, 15}));
  EXPECT_EQ(ButtonOf(a1)->IsVisible(), 1);
  EXPECT_EQ(ButtonOf(b)->IsVisible(), 0) << "no children, no button";
  EXPECT_EQ(ContentOf(a11)->IsVisible(), 0);
  // Three shown rows of 20 pixels. The hidden a11 adds nothing to the height.
  EXPECT_EQ(Core()->GetDocumentRect().bottom, 60);

  // A content 14 pixels high (no longer sized by its text) in a 20-pixel row.
  Orvic::CPropertySetHolder fixed;
  // Automatic sizing has to go off first, or the label could take its text's height again and the
  // 14 pixels set below would not last.
  fixed->SetInt(kPropAutoSize, 0);
  ContentOf(b)->SetProperty(fixed.Get());
  RECT low = RectOf(ContentOf(b));
  low.bottom = low.top + 14;
  ContentOf(b)->SetRect(&low);
  ASSERT_EQ(RectOf(ContentOf(b)).bottom - RectOf(ContentOf(b)).top, 14);
  Tree()->RefreshItems();
  // The offset of 3 is (20 - 14) / 2, from the height the label had when the pass began. The pass
  // then gives it the row's height of 20, which is why the bottom is 63 and not 57.
  EXPECT_EQ(RectOf(ContentOf(b)).top, 40 + 3);
  EXPECT_EQ(RectOf(ContentOf(b)).bottom, 40 + 3 + 20);

  // Collapsing a takes its subtree off the rows.
  ASSERT_EQ(Tree()->Expand(a, 0), 1);
  EXPECT_EQ(Record(a1).row, -1);
  EXPECT_EQ(ContentOf(a1)->IsVisible(), 0);
  EXPECT_EQ(ButtonOf(a1)->IsVisible(), 0);
  // b moves up into the row a1 held, and the document shrinks to two rows, 40 pixels.
  EXPECT_EQ(Record(b).row, 1);
  EXPECT_EQ(Core()->GetDocumentRect().bottom, 40);
}

// A row number and visibility are separate things: all eight items keep a row and count towards
// the document's 8 * 20 = 160 pixels, but only the contents of the five rows that fill the 100
// pixels are shown.
TEST_F(TreeViewTest, RowsBelowTheTreeAreHiddenAndKeepTheirRows) {
  ASSERT_NE(MakeTree(), 0);  // 100 pixels high: rows 0 to 4 and the top of row 5
  const std::vector<std::uint32_t> items = AddTopItems(8);
  Tree()->RefreshItems();
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(Record(items[row]).row, row);
    EXPECT_EQ(ContentOf(items[row])->IsVisible(), row <= 4 ? 1 : 0) << row;
  }
  EXPECT_EQ(Core()->GetDocumentRect().bottom, 160);
}

TEST_F(TreeViewTest, CustomItemsStartAtTheirRowTop) {
  // In custom mode an item's content is restored from a layout rather than made as a label. The
  // second item is made 14 pixels high like the label in the first test, yet its top must be
  // exactly 20, the top of row 1, and not the centred 23.
  ASSERT_NE(MakeTree({{L"bUseCustomMode", L"true"}, {L"ItemLayout", L"item.xml"}}), 0);
  const std::vector<std::uint32_t> items = AddTopItems(2);
  ASSERT_NE(items[1], 0u);
  Orvic::CPropertySetHolder fixed;
  fixed->SetInt(Orvic::kPropHeight, 14);
  ContentOf(items[1])->SetProperty(fixed.Get());
  Tree()->RefreshItems();
  EXPECT_EQ(RectOf(ContentOf(items[1])).top, 20);
  EXPECT_EQ(ContentOf(items[1])->IsVisible(), 1);
  EXPECT_EQ(Tree()->SetItemText(items[1], L"x"), 0) << "the content is a layout, not a label";
}

// ---------------------------------------------------------------------------------------
// Presses and their events
// ---------------------------------------------------------------------------------------

TEST_F(TreeViewTest, PressesSelectToggleOnTheButtonAndFireTheItemEvents) {
  // Handles are given out in the order of adding, so a, a1 and b are 2, 3 and 4 in the expected
  // strings, with the data 7, 8 and 9.
  ASSERT_NE(MakeTree(ItemScripts()), 0);
  const std::uint32_t a = Add(L"a", kTreeRootHandle, 7);
  const std::uint32_t a1 = Add(L"a1", a, 8);
  const std::uint32_t b = Add(L"b", kTreeRootHandle, 9);
  Tree()->RefreshItems();
  // The hook listens beside the scripts to check that both are given the same item and data. It is
  // a local object that the manager is handed by pointer, so it is removed at the end of the test,
  // before it goes out of scope.
  RecordingControlHook hook;
  std::vector<std::pair<DWORD_PTR, DWORD_PTR>> clicks;
  hook.onEvent = [&](int, IPropertySet* set) {
    // Keeps only the click events, told apart by the value under key 4; the selections and
    // expansions arriving at the same hook are dropped.
    if (set->GetInt(4, 0) == static_cast<int>(kEventKeyTreeClickItem))
      clicks.emplace_back(set->GetDWord(kTreeEventKeyItem, 0), set->GetDWord(kTreeEventKeyData, 0));
  };
  ASSERT_EQ(m_manager->AddControlHook(m_treeId, &hook, 0), 1);
  DefaultRecordingScriptHost().ClearRecords();

  // A click on a's button (0..10, 5..15): the press selects, opens and reports the click last.
  ClickAt(POINT{5, 10});
  // One press gives three events in a fixed order. a1 gets its row within the same click, with no
  // RefreshItems call needed.
  EXPECT_EQ(TakeFired(), (Strings{"Select(2,7)", "Expand(2,7)", "Click(2,7)"}));
  EXPECT_EQ(Tree()->IsItemExpanding(a), 1);
  ASSERT_EQ(Record(a1).row, 1);
  EXPECT_EQ(ContentOf(a1)->IsVisible(), 1);

  // A click on a1's label selects without toggling.
  const RECT label = RectOf(ContentOf(a1));
  // Two pixels inside the label's left edge at half its height, so the point is on the text
  // control and clear of the button.
  ClickAt(POINT{label.left + 2, (label.top + label.bottom) / 2});
  EXPECT_EQ(TakeFired(), (Strings{"Select(3,8)", "Click(3,8)"}));
  EXPECT_EQ(Tree()->IsItemExpanding(a1), 0);
  // Just the two clicks so far, each with the same handle and data as its script call.
  EXPECT_EQ(clicks, (std::vector<std::pair<DWORD_PTR, DWORD_PTR>>{{2, 7}, {3, 8}}));

  // A double click on a's label: its first press selects it, the double click closes it.
  const RECT top = RectOf(ContentOf(a));
  // These go to the label itself, with coordinates counted from the label's own corner. The tree
  // must hear of them through its child.
  SendTo(ContentOf(a)->GetControlID(), plat::WM_LBUTTONDOWN, 1, (top.bottom - top.top) / 2);
  SendTo(ContentOf(a)->GetControlID(), plat::WM_LBUTTONDBLCLK, 1, (top.bottom - top.top) / 2);
  // The selection was on a1, so the first press selects a and reports a click. The double click
  // adds no second Select or Click, only the collapse and its own event.
  EXPECT_EQ(TakeFired(), (Strings{"Select(2,7)", "Click(2,7)", "Collapse(2,7)", "DBClick(2,7)"}));
  EXPECT_EQ(Tree()->IsItemExpanding(a), 0);

  // Right button down and up on b's row (row 1 now) of the tree itself.
  SendTo(m_treeId, plat::WM_RBUTTONDOWN, 100, 30);
  // The button's release reports RClick; the selection and RBDown belong to the press.
  SendTo(m_treeId, plat::WM_RBUTTONUP, 100, 30);
  EXPECT_EQ(TakeFired(), (Strings{"Select(4,9)", "RBDown(4,9)", "RClick(4,9)"}));
  EXPECT_EQ(Tree()->GetSelectedItem(), b);

  // A press below the last row clears the selection and reports nothing.
  SendTo(m_treeId, plat::WM_LBUTTONDOWN, 60, 90);
  // With a closed there are two rows, 40 pixels, so y 90 hits no item. Handle 0 stands for no
  // selection.
  EXPECT_EQ(Tree()->GetSelectedItem(), 0u);
  SendTo(m_treeId, plat::WM_LBUTTONDBLCLK, 60, 90);
  SendTo(m_treeId, plat::WM_RBUTTONUP, 60, 90);
  EXPECT_EQ(TakeFired(), Strings{});
  m_manager->RemoveControlHook(m_treeId, &hook);
}

// Calls OnChildEvent directly with one message and two senders. The point (20, 10) lies in row 0
// both times, so only the sender's id can decide whether the item is selected.
TEST_F(TreeViewTest, MessagesOfControlsTheTreeDidNotHookAreIgnored) {
  ASSERT_NE(MakeTree(ItemScripts()), 0);
  const std::uint32_t a = Add(L"a");
  Tree()->RefreshItems();
  DefaultRecordingScriptHost().ClearRecords();
  Orvic::CPropertySetHolder message;
  message->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyMessage));
  Orvic::ControlMessage::Write(message.Get(), plat::WM_LBUTTONDOWN, 0, At(20, 10), 0);
  Core()->OnChildEvent(m_root, message.Get());
  EXPECT_EQ(Tree()->GetSelectedItem(), 0u);
  // The same message from the item's own label selects it.
  Core()->OnChildEvent(ContentOf(a)->GetControlID(), message.Get());
  EXPECT_EQ(Tree()->GetSelectedItem(), a);
  EXPECT_EQ(TakeFired(), (Strings{"Select(2,0)", "Click(2,0)"}));
}

// ---------------------------------------------------------------------------------------
// Selection and hover backgrounds
// ---------------------------------------------------------------------------------------

TEST_F(TreeViewTest, WholeLineBackgroundsSpanTheRowAndTheColourFollowsTheSelection) {
  ASSERT_NE(MakeTree(), 0);
  const std::vector<std::uint32_t> items = AddTopItems(3);
  Tree()->RefreshItems();
  // Both background elements exist before anything is selected or hovered; the tree shows, hides
  // and moves them rather than making them on demand. That is why the pointers can be kept through
  // the whole test.
  IImageElement* selection = Core()->GetSelectBackground();
  IImageElement* hover = Core()->GetHoverBackground();
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(selection->IsShown(), 0);
  EXPECT_EQ(hover->IsShown(), 0);
  EXPECT_EQ(TextColorOf(items[1]), 0u);

  // SelectItem returns 1 when the selection changes and 0 when the item already has it. It moves
  // the background and recolours the labels at once, with no RefreshItems between.
  ASSERT_EQ(Tree()->SelectItem(items[1]), 1);
  EXPECT_EQ(TextColorOf(items[1]), 255u) << "SelectTextColor";
  EXPECT_EQ(selection->IsShown(), 1);
  EXPECT_EQ(PlaceOf(selection).y, 20);
  EXPECT_EQ(PlaceOf(selection).x, 0);
  EXPECT_EQ(selection->GetWidth(), 120) << "the client width";
  EXPECT_EQ(selection->GetHeight(), 20);
  ASSERT_EQ(Tree()->SelectItem(items[2]), 1);
  EXPECT_EQ(TextColorOf(items[1]), 0u) << "the record's colour again";
  EXPECT_EQ(TextColorOf(items[2]), 255u);
  EXPECT_EQ(PlaceOf(selection).y, 40);
  EXPECT_EQ(Tree()->SelectItem(items[2]), 0) << "already selected";

  // y 27 falls in row 1, from 20 to 40. The selection stays on row 2 meanwhile, so hover and
  // selection are placed independently.
  SendTo(m_treeId, plat::WM_MOUSEMOVE, 30, 27);
  EXPECT_EQ(Core()->GetHoverItem(), items[1]);
  EXPECT_EQ(hover->IsShown(), 1);
  EXPECT_EQ(PlaceOf(hover).y, 20);
  EXPECT_EQ(hover->GetWidth(), 120);
  EXPECT_EQ(hover->GetHeight(), 20);
  SendTo(m_treeId, plat::WM_MOUSEMOVE, 30, 75);
  EXPECT_EQ(hover->IsShown(), 0) << "below the last row";
  // Brings the hover background back first, so that the leave message has something to hide.
  SendTo(m_treeId, plat::WM_MOUSEMOVE, 30, 5);
  EXPECT_EQ(hover->IsShown(), 1);
  SendTo(m_treeId, plat::WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(hover->IsShown(), 0);
}

// The selected item is the second child on purpose: a check of only the first child under the
// collapsed parent would leave the background showing.
TEST_F(TreeViewTest, CollapsingAnAncestorHidesTheSelectionOfALaterChild) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a");
  Add(L"a1", a);
  const std::uint32_t a2 = Add(L"a2", a);
  ASSERT_EQ(Tree()->Expand(a, 1), 1);
  ASSERT_EQ(Tree()->SelectItem(a2), 1);
  ASSERT_EQ(Core()->GetSelectBackground()->IsShown(), 1);
  ASSERT_EQ(Tree()->Expand(a, 0), 1);
  EXPECT_EQ(Core()->GetSelectBackground()->IsShown(), 0);
  EXPECT_EQ(Tree()->GetSelectedItem(), a2) << "the selection itself stays";
}

TEST_F(TreeViewTest, OnlyTextBackgroundsCoverTheContentAndTheNextPassHidesTheSelection) {
  ASSERT_NE(MakeTree({{L"SelectMode", L"OnlyText"}}), 0);
  const std::vector<std::uint32_t> items = AddTopItems(2);
  Tree()->RefreshItems();
  IImageElement* selection = Core()->GetSelectBackground();
  // The label's rectangle is read before the selection and serves as the expected place and size
  // of the background, since the width depends on the text.
  const RECT content = RectOf(ContentOf(items[1]));
  ASSERT_EQ(Tree()->SelectItem(items[1]), 1);
  EXPECT_EQ(selection->IsShown(), 1);
  EXPECT_EQ(PlaceOf(selection).x, content.left);
  EXPECT_EQ(PlaceOf(selection).y, content.top);
  EXPECT_EQ(selection->GetWidth(), content.right - content.left);
  EXPECT_EQ(selection->GetHeight(), content.bottom - content.top);

  SendTo(m_treeId, plat::WM_MOUSEMOVE, 90, 5);
  IImageElement* hover = Core()->GetHoverBackground();
  const RECT first = RectOf(ContentOf(items[0]));
  EXPECT_EQ(hover->IsShown(), 1);
  EXPECT_EQ(PlaceOf(hover).x, first.left);
  EXPECT_EQ(hover->GetWidth(), first.right - first.left);

  // After a layout pass the two signs of a selection differ in this mode: the background is
  // hidden, while the label keeps the selection colour.
  Tree()->RefreshItems();
  EXPECT_EQ(selection->IsShown(), 0);
  EXPECT_EQ(TextColorOf(items[1]), 255u) << "the text still shows the selection";
}

// ---------------------------------------------------------------------------------------
// Scrolling, EnsureVisible and the reports
// ---------------------------------------------------------------------------------------

TEST_F(TreeViewTest, OffsetsMoveTheRowsAndTheFirstVisibleItem) {
  ASSERT_NE(MakeTree(), 0);
  const std::vector<std::uint32_t> items = AddTopItems(8);
  Tree()->RefreshItems();
  EXPECT_EQ(Tree()->GetFirstVisibleItem(), items[0]);
  IScrollContent* content = Core()->GetScrollContent();
  ASSERT_NE(content, nullptr);
  // The count is compared by difference, as building the tree has already run passes. A changed
  // offset costs exactly one pass, a repeated one none.
  const int passes = Core()->GetLayoutPassCount();
  content->SetScrollY(40);
  EXPECT_EQ(Core()->GetLayoutPassCount(), passes + 1);
  EXPECT_EQ(Tree()->GetFirstVisibleItem(), items[2]);
  const RECT second = RectOf(ContentOf(items[2]));
  // The label's height comes from its text, so the expected top is worked out by the centring rule
  // instead of being written as a number. Row 2 starts at 2 * 20 - 40 = 0.
  EXPECT_EQ(second.top, (20 - (second.bottom - second.top)) / 2) << "row 2 at the top";
  EXPECT_EQ(ContentOf(items[0])->IsVisible(), 0);
  EXPECT_EQ(ContentOf(items[6])->IsVisible(), 1);
  content->SetScrollY(40);
  EXPECT_EQ(Core()->GetLayoutPassCount(), passes + 1) << "the same offset again changes nothing";
  content->SetScrollX(5);
  // The unscrolled left edge is 15, less the 5 scrolled.
  EXPECT_EQ(RectOf(ContentOf(items[2])).left, 10);
  EXPECT_EQ(content->GetContentHeight(), 0);
  EXPECT_EQ(content->GetContentWidth(), 0);
  // Only the size of the view rectangle is taken: 130 - 30 by 120 - 40 gives 100 x 80, and the
  // tree stays at its own corner.
  const RECT view{30, 40, 130, 120};
  content->SetViewRect(&view);
  EXPECT_EQ(RectOf(Control(m_treeId)), (RECT{0, 0, 100, 80}));
}

TEST_F(TreeViewTest, EnsureVisibleScrollsToTheRealRowPastExpandedSiblings) {
  ASSERT_NE(MakeTree({{L"OnSCDocOffSetChange", L"Offset"}}), 0);
  const std::uint32_t a = Add(L"a");
  for (int i = 0; i < 8; ++i) Add((L"a" + std::to_wstring(i)).c_str(), a);
  const std::vector<std::uint32_t> later = AddTopItems(10);
  ASSERT_EQ(Tree()->Expand(a, 1), 1);
  // a is row 0, its eight children are rows 1 to 8 and later[0] is row 9. Row 10 at 20 pixels each
  // gives the offset of 200 expected below.
  ASSERT_EQ(Record(later[1]).row, 10);
  DefaultRecordingScriptHost().ClearRecords();
  // Counting only the siblings shown before it would put row 2 at the top and leave the item
  // at y 160, below the tree.
  ASSERT_EQ(Tree()->EnsureVisible(later[1]), 1);
  EXPECT_EQ(Tree()->GetFirstVisibleItem(), later[1]);
  EXPECT_EQ(Core()->GetDocumentRect().top, -200);
  EXPECT_EQ(ContentOf(later[1])->IsVisible(), 1);
  EXPECT_EQ(TakeFired(), (Strings{"Offset(0,200)"}));
  // Near the end the document's end stops at the tree's bottom: 19 rows, 5 in view.
  ASSERT_EQ(Tree()->EnsureVisible(later[9]), 1);
  EXPECT_EQ(Core()->GetDocumentRect().top, -(380 - 100));
}

// The largest offset is the document's height less the tree's 100 pixels, and 0 when the document
// fits. Whenever rows go, an offset beyond that limit is pulled back and reported before the new
// size.
TEST_F(TreeViewTest, ShrinkingKeepsTheOffsetWithinTheDocumentAndReports) {
  ASSERT_NE(MakeTree(Scripts()), 0);
  const std::uint32_t a = Add(L"a");
  for (int i = 0; i < 4; ++i) Add(L"child", a);
  const std::vector<std::uint32_t> later = AddTopItems(4);
  ASSERT_EQ(Tree()->Expand(a, 1), 1);  // 9 rows, 180 pixels in a tree of 100
  // 80 is the furthest this document scrolls, 180 - 100, so losing even one row must move it.
  Core()->GetScrollContent()->SetScrollY(80);
  DefaultRecordingScriptHost().ClearRecords();
  ASSERT_EQ(Tree()->DeleteItem(later[3], 1), 1);  // 160 pixels: at most 60 down
  EXPECT_EQ(Core()->GetDocumentRect().top, -60);
  // The width depends on the texts, so it is read from the document instead of being written as a
  // number.
  EXPECT_EQ(TakeFired(), (Strings{"Offset(0,60)", "Size(" + std::to_string(Core()->GetDocumentRect().right) + ",160)"}));
  // Collapsing until the document fits gives offset 0.
  ASSERT_EQ(Tree()->Expand(a, 0), 1);
  EXPECT_EQ(Core()->GetDocumentRect().top, 0);
  const Strings fired = TakeFired();
  // Three events, of which the first two are compared: the collapse is reported before the offset
  // it causes. Four rows are left, 80 pixels, which fit the tree.
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0], "Collapse(2,0)");
  EXPECT_EQ(fired[1], "Offset(0,0)");
  // The collapsed children's rows are free again, and removing them changes no offset.
  ASSERT_EQ(Tree()->Expand(a, 1), 1);
  Core()->GetScrollContent()->SetScrollY(40);
  ASSERT_EQ(Tree()->DeleteChildItems(a, 1), 1);
  EXPECT_EQ(Core()->GetDocumentRect().top, 0) << "4 rows fit";
}

TEST_F(TreeViewTest, RefreshItemsReportsALargerDocumentAndInsertionsReportTheirOffsets) {
  ASSERT_NE(MakeTree(Scripts()), 0);
  AddTopItems(3);
  Tree()->RefreshItems();
  EXPECT_EQ(TakeFired(), Strings{}) << "60 pixels fit the tree";
  AddTopItems(3);
  Tree()->RefreshItems();
  const Strings fired = TakeFired();
  ASSERT_EQ(fired.size(), 1u);
  // Compares from the comma on, leaving out the width, which depends on the label texts. Six rows
  // make 120 pixels, more than the tree's 100.
  EXPECT_EQ(fired[0].substr(fired[0].find(',')), ",120)");
  ASSERT_NE(Tree()->InsertItem(0, L"r", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1), 0u);
  const Strings inserted = TakeFired();
  ASSERT_EQ(inserted.size(), 2u);
  // This insertion reports without a RefreshItems call, and it reports the offset even though that
  // is still 0. The size follows with seven rows, 140 pixels.
  EXPECT_EQ(inserted[0], "Offset(0,0)");
  EXPECT_EQ(inserted[1].substr(inserted[1].find(',')), ",140)");
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

TEST_F(TreeViewTest, TheTreeTakesItsOwnKeysOutOfTheSetAndPassesStateImagesOnlyWithTheirMarker) {
  ASSERT_NE(MakeTree(), 0);
  Orvic::CPropertySetHolder set;
  set->SetDWord(kPropSelectTextColor, 0x00FF00);
  set->SetInt(kPropTreeSelectMode, kTreeSelectOnlyText);
  set->SetInt(kPropTreePoolSize, 2);
  set->SetDWord(kPropTextColor, 0x123456);
  set->SetInt(0x200109, 4);
  set->SetString(0x200108, L"state.png");
  Core()->LoadProperties(set.Get());
  // The tree's own keys are gone from the caller's set after loading, while the text colour stays
  // in it and is also copied to the template for item contents.
  EXPECT_EQ(set->HasDWord(kPropSelectTextColor), 0);
  EXPECT_EQ(set->HasInt(kPropTreeSelectMode), 0);
  EXPECT_EQ(set->HasInt(kPropTreePoolSize), 0);
  EXPECT_NE(set->HasDWord(kPropTextColor), 0);
  EXPECT_EQ(Core()->GetSelectTextColor(), 0x00FF00u);
  EXPECT_EQ(Core()->GetSelectMode(), kTreeSelectOnlyText);
  IPropertySet* content = Core()->GetContentTemplate();
  EXPECT_EQ(content->GetDWord(kPropTextColor, 0), 0x123456u);
  EXPECT_EQ(content->HasInt(0x200109), 0) << "no 0x20010A in the set";
  EXPECT_EQ(content->HasString(0x200108), 0);
  // The first load left 0x200109 and 0x200108 in the set, so adding the marker is enough for the
  // second load to pass them on. The template pointer fetched earlier is read again, so the tree
  // must go on using the same template object.
  set->SetInt(kTreeStateImageMarker, 1);
  Core()->LoadProperties(set.Get());
  EXPECT_EQ(content->GetInt(0x200109, 0), 4);
  EXPECT_NE(content->HasString(0x200108), 0);
}

TEST_F(TreeViewTest, AnItemLayoutOf1024CharactersIsNotRead) {
  ASSERT_NE(MakeTree({{L"bUseCustomMode", L"true"}}), 0);
  // The refused length comes first, while the tree has no layout yet. The other way round, the
  // accepted layout could still be in place and let the second Add succeed.
  for (const int length : {1024, 1023}) {
    Orvic::CPropertySetHolder set;
    set->SetString(kPropTreeItemLayout, std::wstring(static_cast<std::size_t>(length), L'x').c_str());
    Control(m_treeId)->SetProperty(set.Get());
    // Cleared in each round, so the count below covers this one Add: one restore for the accepted
    // layout, none for the refused one, where Add also returns handle 0.
    m_lib.restores.clear();
    const std::uint32_t item = Add(L"i");
    EXPECT_EQ(item != 0, length == 1023) << length;
    EXPECT_EQ(m_lib.restores.size(), length == 1023 ? 1u : 0u) << length;
  }
}

}  // namespace
}  // namespace OrvicTest
