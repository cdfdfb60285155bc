// The menu: its items made from the "ItemSet" text and through IMenu, the rows it lays out and
// the size they give it, where the item elements sit, the items' own operations, radio groups,
// the order in which its properties apply, and a menu painted in a window and clicked. The
// captions use the fixed test face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/menu/MenuItem.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IMenu.h"
#include "platform/WindowConstants.h"
#include "scene/state_images/CStateImage.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::CTMenuCore;
using Orvic::MenuItem;

// The pictures as the layered window shows them (0xAARRGGBB).
constexpr std::uint32_t kMenuRootColor = 0xFF4040FFu;
// 200 is 0xC8, so the RGB:200,0,0 that MakeColouredMenu gives ItemBgNormal is read back from a
// capture as this value. The three row colours here and the colour texts there must change
// together.
constexpr std::uint32_t kMenuItemColor = 0xFFC80000u;
constexpr std::uint32_t kMenuSeparatorColor = 0xFF00C800u;
constexpr std::uint32_t kMenuSubColor = 0xFF0000C8u;
// The height of a one-line caption in the test face (its line height).
constexpr int kMenuTextHeight = 25;

// Builds menus on a fresh root control for each test and offers two views of the same control:
// Core for the inner state and Menu for the public interface. The helpers take control ids, so a
// test keeps only the number that MakeMenu answered.
class MenuTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // The root's solid colour is what a pixel outside the menu shows. The painted menu ends at y 5
    // + 80 = 85 and the paint test samples the root at 87, so the height of 120 must stay above
    // that.
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}, {L"Height", L"120"}});
    ASSERT_NE(m_root, 0);
    // The script host and the logger are shared, so both are emptied once the root exists. Tests
    // that count handler calls or expect no failure lines then see only what they caused
    // themselves.
    DefaultRecordingScriptHost().ClearRecords();
    DefaultSharedServices().DefaultLogger().Clear();
  }
  // A menu at (10, 5) with captions in the test face and the given properties after.
  int MakeMenu(const Properties& more = {}, const wchar_t* name = L"Main") {
    // All three item states use the same test face, so a caption measures the same in each of them
    // and the 25-pixel row height holds throughout.
    Properties texts = {{L"XOffset", L"10"},
                        {L"YOffset", L"5"},
                        {L"Width", L"100"},
                        {L"Height", L"20"},
                        {L"ItemTextFontNormal", kTestFontText},
                        {L"ItemTextFontHover", kTestFontText},
                        {L"ItemTextFontDisable", kTestFontText}};
    // The caller's properties come last: a repeated name, such as the YOffset of 40 for a second
    // menu, is applied after the default of 5.
    texts.insert(texts.end(), more.begin(), more.end());
    const int id = CreateControl(kMenuCtrlId, name, Control(m_root), texts);
    // The creation message, as the library sends it after Create.
    if (id != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, id);
    // Zero means that the creation failed. Callers assert on it before they use Core or Menu,
    // which would have no control to work on.
    return id;
  }
  CTMenuCore* Core(int id) { return CoreOf<CTMenuCore>(id); }
  IMenu* Menu(int id) { return dynamic_cast<IMenu*>(Control(id)); }
  // The rectangle starts zeroed, so a call that fills nothing reads as an empty one. With the
  // default offsets the left and top are 10 and 5, as the layout test checks.
  RECT RectOf(int id) {
    RECT rect{};
    Control(id)->GetRect(&rect, 0);
    return rect;
  }
  // Applies property texts to a live control.
  void Apply(int id, const Properties& texts) {
    // All texts go into one set and reach the control in a single SetProperty. Tests about the
    // order in which properties of the same bag take effect depend on this, so it must not become
    // one call for each property.
    CPropertySetHolder set;
    // The registry turns names and texts into values for the class selected at that moment, so the
    // menu class is selected before the loop and released after it.
    m_registry->SelectClass(static_cast<std::int32_t>(kMenuCtrlId));
    for (const auto& [property, text] : texts) ASSERT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1);
    m_registry->ClearSelection();
    Control(id)->SetProperty(set.Get());
  }
  // The kinds of the rows, in order.
  std::vector<int> Kinds(int id) {
    // Goes through the public interface, so it lists only shown rows. Items that were created but
    // never inserted do not appear.
    std::vector<int> kinds;
    for (int i = 0; i < Menu(id)->GetItemCount(); ++i) kinds.push_back(Menu(id)->GetItem(static_cast<unsigned>(i))->GetKind());
    return kinds;
  }
  std::wstring Caption(IMenuItem* item) {
    // Zero-filled because GetText leaves the buffer alone for an empty caption; the answer is then
    // an empty string. With a count of 64, captions of up to 63 characters can be read.
    wchar_t buffer[64] = {};
    item->GetText(buffer, 64);
    return buffer;
  }
  // Where the core placed an element (offset from the menu's rectangle); (-1, -1) when absent.
  POINT ElementAt(int id, IVisualElement* element) {
    // Searches a copy of the core's element list and compares addresses only. An element that has
    // already been destroyed can therefore still be asked for, as the DestroyItem test does.
    ControlElementList list;
    Core(id)->CopyElementList(&list);
    for (const ControlElementEntry& entry : list) {
      if (entry.element == element) return POINT{entry.x, entry.y};
    }
    return POINT{-1, -1};
  }
  // The tests see 0 for the normal look, 1 for hover and 3 for disabled. -1 means that the
  // background is not a state image, so it cannot be mistaken for one of these.
  static int StateOf(MenuItem* item) {
    auto* image = dynamic_cast<CStateImage*>(item->BackgroundElement());
    return image != nullptr ? image->GetState() : -1;
  }
  // Keeps the order of logging and drops lines of other levels, so a test can compare the whole
  // list and so check the number of failures too.
  std::vector<std::wstring> LoggedFailures() {
    std::vector<std::wstring> lines;
    for (const auto& line : DefaultSharedServices().DefaultLogger().GetLines())
      if (line.level == kLogLevelFailure) lines.push_back(line.text);
    return lines;
  }

  int m_root = 0;
};

// ---- The "ItemSet" text ----

struct MenuItemSetCase {
  // Also becomes the last part of the test's name, so it must be unique in the table and use only
  // characters that googletest accepts there.
  const char* name;
  const wchar_t* text;
  // Written as plain numbers in the table: 0 is a text item and 1 a separator.
  std::vector<int> kinds;
  std::vector<std::wstring> captions;  // of the text items, in order
};

// In the first case "Sep;;Str:A;Str:" splits into four tokens. The empty one makes no row, while
// "Str:" makes a text row with an empty caption, hence three kinds and two captions. Tokens must
// match exactly: "SEP" and "Sepia" are both skipped.
const MenuItemSetCase kMenuItemSetCases[] = {
    {"SeparatorEmptyTokenTextAndEmptyCaption", L"Sep;;Str:A;Str:", {1, 0, 0}, {L"A", L""}},
    {"PrefixesAreCaseSensitive", L"str:A", {}, {}},
    {"SeparatorBeforeTheLast", L"Str:Open;Str:Save;Sep;Str:Exit", {0, 0, 1, 0}, {L"Open", L"Save", L"Exit"}},
    {"OtherTokensAreSkipped", L"Open;Str:B;SEP;Sepia", {0, 1}, {L"B"}},
};

// The parameter is an index into the table, so the test body and the name generator look up the
// same case.
class MenuItemSetTest : public MenuTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(MenuItemSetTest, TheTextMakesTheRows) {
  const MenuItemSetCase& row = kMenuItemSetCases[GetParam()];
  const int menu = MakeMenu({{L"ItemSet", row.text}});
  ASSERT_NE(menu, 0);
  EXPECT_EQ(Kinds(menu), row.kinds);
  // Captions are gathered from text rows only. A separator would otherwise add an empty string
  // that looks like the caption of "Str:".
  std::vector<std::wstring> captions;
  for (int i = 0; i < Menu(menu)->GetItemCount(); ++i) {
    IMenuItem* item = Menu(menu)->GetItem(static_cast<unsigned>(i));
    if (item->GetKind() == kMenuItemText) captions.push_back(Caption(item));
  }
  EXPECT_EQ(captions, row.captions);
}

INSTANTIATE_TEST_SUITE_P(Texts, MenuItemSetTest, testing::Range<std::size_t>(0, std::size(kMenuItemSetCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kMenuItemSetCases[info.param].name; });

TEST_F(MenuTest, AnEmptyTextChangesNothingAndANewTextDeletesEveryOwnedItem) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A;Str:B"}});
  ASSERT_NE(menu, 0);
  // The menu owns an item from CreateItem on, whether or not it is inserted. That is why the owned
  // count is 3 while only two rows are shown.
  Menu(menu)->CreateItem(kMenuItemText);  // made, never shown
  EXPECT_EQ(Core(menu)->GetOwnedItemCount(), 3);
  Apply(menu, {{L"ItemSet", L""}});
  EXPECT_EQ(Menu(menu)->GetItemCount(), 2);
  EXPECT_EQ(Core(menu)->GetOwnedItemCount(), 3);
  // A non-empty text rebuilds from nothing: A, B and the item never shown are all deleted, leaving
  // the single new separator as the only owned item.
  Apply(menu, {{L"ItemSet", L"Sep"}});
  EXPECT_EQ(Kinds(menu), std::vector<int>{kMenuItemSeparator});
  EXPECT_EQ(Core(menu)->GetOwnedItemCount(), 1);
}

TEST_F(MenuTest, AnItemSetOf1024CharactersIsNotRead) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A"}});
  ASSERT_NE(menu, 0);
  // The prefix takes 4 characters, so 4 + 1,019 = 1,023 is the longest text that is still read.
  // One more character reaches the limit of 1,024.
  std::wstring longest = L"Str:" + std::wstring(1019, L'x');  // 1,023 characters
  Apply(menu, {{L"ItemSet", longest.c_str()}});
  EXPECT_EQ(Core(menu)->GetItemSetText(), longest);
  EXPECT_EQ(Menu(menu)->GetItemCount(), 1);
  const std::wstring tooLong = longest + L"y";
  Apply(menu, {{L"ItemSet", tooLong.c_str()}});
  // The row count alone could not tell the two cases apart, since either text would make exactly
  // one row. The stored text shows that the longer one was refused.
  EXPECT_EQ(Core(menu)->GetItemSetText(), longest) << "the previous value stays";
  ASSERT_EQ(Menu(menu)->GetItemCount(), 1);
}

// ---- List operations ----

TEST_F(MenuTest, InsertAtTheCountAppendsAndPastItLogsAndRefuses) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A;Str:B"}});
  ASSERT_NE(menu, 0);
  IMenu* m = Menu(menu);
  IMenuItem* c = m->CreateItem(kMenuItemText);
  c->SetText(L"C");
  // The count is 2 here, so index 2 is just past the last row and still valid; it appends. The
  // rows are then A, B, C, and the insertion at 0 below pushes them down to make four.
  EXPECT_EQ(m->InsertItem(2, c), 1);
  EXPECT_EQ(m->GetItem(2), c);
  EXPECT_EQ(m->GetItem(3), nullptr);
  IMenuItem* d = m->CreateItem(kMenuItemText);
  EXPECT_EQ(m->InsertItem(0, d), 1);
  EXPECT_EQ(m->GetItem(0), d);
  ASSERT_TRUE(LoggedFailures().empty());

  IMenuItem* e = m->CreateItem(kMenuItemText);
  // With four rows, 5 is the first index that is refused. The item stays owned by the menu without
  // being shown, so nothing has to free it here.
  EXPECT_EQ(m->InsertItem(5, e), 0);
  EXPECT_EQ(m->InsertItem(0, nullptr), 0);
  EXPECT_EQ(m->GetItemCount(), 4);
  const std::wstring line = Orvic::kMenuInsertFailedText;
  // The bad position and the null item each log one line, and both use the same text.
  EXPECT_EQ(LoggedFailures(), (std::vector<std::wstring>{line, line}));
  EXPECT_EQ(line, L"插入的位置不正确或者Item指针为空！");
  // Comes after the log has been compared, so only the answer of 0 is checked and not whether a
  // line is logged.
  EXPECT_EQ(m->AppendItem(nullptr), 0);
}

TEST_F(MenuTest, DestroyingAShownItemRemovesItsRowButKeepsTheSizeUntilTheNextLayout) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A;Str:B;Str:C"}});
  ASSERT_NE(menu, 0);
  const RECT before = RectOf(menu);
  EXPECT_EQ(before.bottom - before.top, 3 * kMenuTextHeight);
  IMenuItem* b = Menu(menu)->GetItem(1);
  // Taken while the item still exists. After DestroyItem the pointer serves only as an address to
  // look for, and must not be dereferenced.
  IVisualElement* background = Core(menu)->ShownItem(1)->BackgroundElement();
  Menu(menu)->DestroyItem(b);
  EXPECT_EQ(Menu(menu)->GetItemCount(), 2);
  EXPECT_EQ(Core(menu)->GetOwnedItemCount(), 2);
  EXPECT_EQ(ElementAt(menu, background).x, -1) << "the row's elements left the menu";
  // DestroyItem takes the row out without a layout, so the menu keeps the height of three rows,
  // 75, although two are left.
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, 3 * kMenuTextHeight);
  Menu(menu)->DeleteItemAt(5);  // past the end: nothing, no layout
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, 3 * kMenuTextHeight);
  // DeleteItemAt with a valid index does lay out. It brings the height straight from 75 to 25,
  // which also makes up for the row destroyed earlier.
  Menu(menu)->DeleteItemAt(0);
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, kMenuTextHeight);
}

TEST_F(MenuTest, ItemsOfAnotherMenuAndItemsAlreadyShownAreRefused) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A"}});
  const int other = MakeMenu({{L"YOffset", L"40"}, {L"ItemSet", L"Str:X"}}, L"Other");
  ASSERT_NE(menu, 0);
  ASSERT_NE(other, 0);
  IMenuItem* shown = Menu(menu)->GetItem(0);
  IMenuItem* foreign = Menu(other)->GetItem(0);
  // Counted before the refused calls. A refusal that had already attached an item's elements would
  // leave the row count at 1 but raise this number.
  const std::size_t elements = static_cast<std::size_t>(Core(menu)->GetElementCount());

  EXPECT_EQ(Menu(menu)->AppendItem(shown), 0);
  EXPECT_EQ(Menu(menu)->InsertItem(0, shown), 0);
  EXPECT_EQ(Menu(menu)->AppendItem(foreign), 0);
  EXPECT_EQ(Menu(menu)->InsertItem(1, foreign), 0);
  // Both calls must ignore an item they do not own. Reading its caption "X" through the other menu
  // afterwards shows that the object was not deleted.
  Menu(menu)->DestroyItem(foreign);
  Menu(menu)->DeleteItem(foreign);
  EXPECT_EQ(Menu(menu)->GetItemCount(), 1);
  EXPECT_EQ(static_cast<std::size_t>(Core(menu)->GetElementCount()), elements);
  EXPECT_EQ(Menu(other)->GetItemCount(), 1);
  EXPECT_EQ(Menu(other)->GetItem(0), foreign);
  EXPECT_EQ(Caption(foreign), L"X");
  // These refusals are silent, unlike a bad position or a null item passed to InsertItem, which
  // log a failure.
  EXPECT_TRUE(LoggedFailures().empty());
}

TEST_F(MenuTest, DeleteAllItemsDestroysItemsNeverShown) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A"}});
  ASSERT_NE(menu, 0);
  Menu(menu)->CreateItem(kMenuItemSeparator);
  // A kind that is neither text nor separator still makes an item, and it counts as owned like the
  // others.
  Menu(menu)->CreateItem(7);
  EXPECT_EQ(Core(menu)->GetOwnedItemCount(), 3);
  Menu(menu)->DeleteAllItems();
  EXPECT_EQ(Core(menu)->GetOwnedItemCount(), 0);
  EXPECT_EQ(Menu(menu)->GetItemCount(), 0);
  // The Height of 20 given by MakeMenu does not hold the menu open: the height comes from the rows
  // and margins, so without either it is 0.
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, 0);
}

// ---- Layout ----

TEST_F(MenuTest, RowsStackFromTheTopMarginAndSizeTheMenu) {
  // The margin text is read as left 3, top 4, right 5, bottom 6. All four differ, so a mix-up of
  // sides would show in the numbers below.
  const int menu = MakeMenu({{L"MenuMargin", L"3,4,5,6"}, {L"ItemSet", L"Str:Open;Sep;Str:Exit"}});
  ASSERT_NE(menu, 0);
  // A separator keeps its height even with a caption taller than it.
  Core(menu)->ShownItem(1)->SetText(L"Tall");
  ASSERT_GT(Core(menu)->ShownItem(1)->TextElement()->GetHeight(), Orvic::kMenuDefaultSeparatorHeight);
  // Lays out again after the separator got its caption, so the heights checked below are worked
  // out with the tall text in place.
  Core(menu)->LayoutItems();
  // The tops are 4, 4 + 25 = 29 and 29 + 5 = 34. The last row ends at 59, and the bottom margin of
  // 6 makes the menu 65 high.
  const int expectedTops[] = {4, 4 + kMenuTextHeight, 4 + kMenuTextHeight + 5};
  const int expectedHeights[] = {kMenuTextHeight, 5, kMenuTextHeight};
  for (std::size_t i = 0; i < 3; ++i) {
    MenuItem* item = Core(menu)->ShownItem(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(item->GetLeft(), 3);
    EXPECT_EQ(item->GetTop(), expectedTops[i]);
    EXPECT_EQ(item->Height(), expectedHeights[i]);
    const RECT rect = item->GetItemRect();
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, expectedTops[i]);
    EXPECT_EQ(rect.bottom - rect.top, expectedHeights[i]);
    // The item's own rectangle and the place its element has in the core are kept separately, so
    // both are compared with the same top.
    EXPECT_EQ(ElementAt(menu, item->BackgroundElement()).y, expectedTops[i]);
  }
  const RECT rect = RectOf(menu);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.bottom - rect.top, 4 + 2 * kMenuTextHeight + 5 + 6);
  // Each row reaches the menu's width less the right margin.
  EXPECT_EQ(Core(menu)->ShownItem(0)->GetItemRect().right, (rect.right - rect.left) - 5);
}

TEST_F(MenuTest, ATextItemIsAtLeastItemHeight) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A"}});
  ASSERT_NE(menu, 0);
  // The row takes the larger of ItemHeight and the caption's height: max(12, 25) is 25 here, and
  // max(30, 25) is 30 after the property changes.
  EXPECT_EQ(Core(menu)->GetItemHeight(), 12);
  EXPECT_EQ(Core(menu)->ShownItem(0)->Height(), kMenuTextHeight);
  Apply(menu, {{L"ItemHeight", L"30"}});
  EXPECT_EQ(Core(menu)->ShownItem(0)->Height(), 30);
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, 30);
  Apply(menu, {{L"ItemSeparatorHeight", L"9"}});
  // The appended separator is laid out at once with the new height of 9, so the menu grows from 30
  // to 30 + 9 = 39.
  Menu(menu)->AppendItem(Menu(menu)->CreateItem(kMenuItemSeparator));
  EXPECT_EQ(RectOf(menu).bottom - RectOf(menu).top, 39);
}

TEST_F(MenuTest, TheWidthIsTheMinimumWidthPlusTheIconLeft) {
  const int menu = MakeMenu({{L"IconRect", L"4,0,20,20"}, {L"ItemSet", L"Str:A;Sep;Str:B"}});
  ASSERT_NE(menu, 0);
  // The minimum width of 100 plus the icon's left edge of 4.
  EXPECT_EQ(RectOf(menu).right - RectOf(menu).left, 104);
  // A caption wider than the minimum widens the menu: content width + margins + icon left.
  Apply(menu, {{L"TextRect", L"24,0,0,20"}, {L"MenuMargin", L"2,0,3,0"}});
  IMenuItem* wide = Menu(menu)->CreateItem(kMenuItemText);
  wide->SetText(L"WWWWWWWWWWWW");
  Menu(menu)->AppendItem(wide);
  MenuItem* item = Core(menu)->ShownItem(3);
  const int textWidth = item->TextElement()->GetWidth();
  // Makes sure that the caption is really wider than the minimum. Otherwise the menu would keep
  // its minimum width and the next line would check the wrong rule. The content is the text's
  // width plus its offset from the icon, 24 - 4 = 20, and the side margins add 2 + 3.
  ASSERT_GT(textWidth + 24 - 4 + 2 + 3, 100);
  EXPECT_EQ(RectOf(menu).right - RectOf(menu).left, textWidth + 24 - 4 + 2 + 3 + 4);
}

// Extreme values from a layout or a script: the rows and the menu's own size are worked out
// without overflow and held at the ends of the int range, and the menu still lays out.
struct MenuExtremeCase {
  const char* name;
  LayoutProperties texts;
};

// Most values sit at the two ends of a 32-bit int, where adding even one 25-pixel row to the upper
// end would overflow. Each case pushes one property or a pair, and the last one combines several.
const MenuExtremeCase kMenuExtremeCases[] = {
    {"HugeMargins", {{L"MenuMargin", L"2147483647,2147483647,2147483647,2147483647"}}},
    {"LowestMargins", {{L"MenuMargin", L"-2147483648,-2147483648,-2147483648,-2147483648"}}},
    {"HugeItemHeight", {{L"ItemHeight", L"2147483647"}}},
    {"LowestItemHeight", {{L"ItemHeight", L"-2147483648"}}},
    {"HugeSeparators", {{L"ItemSeparatorHeight", L"99999999"}}},
    {"HugeIconLeft", {{L"IconRect", L"2147483647,0,2147483647,20"}}},
    {"LowestIconLeft", {{L"IconRect", L"-2147483648,-2147483648,2147483647,2147483647"}}},
    {"HugeTextRect", {{L"TextRect", L"-2147483648,2147483647,2147483647,-2147483648"}}},
    {"FarPlace", {{L"XOffset", L"2147483647"}, {L"YOffset", L"2147483647"}}},
    {"LowestPlace", {{L"XOffset", L"-2147483648"}, {L"YOffset", L"-2147483648"}}},
    {"HugeSize", {{L"Width", L"2147483647"}, {L"Height", L"2147483647"}}},
    {"Everything",
     {{L"MenuMargin", L"99999999,99999999,99999999,99999999"}, {L"ItemHeight", L"2147483647"},
      {L"ItemSeparatorHeight", L"2147483647"}, {L"IconRect", L"2147483647,0,0,0"}, {L"XOffset", L"2147483647"}}},
};

class MenuExtremeTest : public MenuTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(MenuExtremeTest, RowsAndSizeStayInsideTheIntRange) {
  const MenuExtremeCase& c = kMenuExtremeCases[GetParam()];
  // A copy, because the ItemSet is added for the creation only. The table's own texts are applied
  // again later without it, so the rows are not rebuilt by that second pass.
  Properties texts = c.texts;
  texts.emplace_back(L"ItemSet", L"Str:Open;Sep;Str:Exit;Str:Quit");
  const int menu = MakeMenu(texts);
  ASSERT_NE(menu, 0);
  // The same values again on the live menu, and a row added after them.
  Apply(menu, c.texts);
  Menu(menu)->AppendItem(Menu(menu)->CreateItem(kMenuItemText));
  ASSERT_EQ(Menu(menu)->GetItemCount(), 5);
  const RECT rect = RectOf(menu);
  // Sums that wrapped around would put the right edge left of the left one, or the bottom above
  // the top. The exact sizes are not checked, only this order, for the menu and for each row.
  EXPECT_LE(rect.left, rect.right);
  EXPECT_LE(rect.top, rect.bottom);
  for (std::size_t i = 0; i < 5; ++i) {
    const RECT row = Core(menu)->ShownItem(i)->GetItemRect();
    EXPECT_LE(row.top, row.bottom) << i;
  }
  // The rest of the page still draws.
  EXPECT_TRUE(Present(WindowOf(m_root)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Values, MenuExtremeTest, testing::Range<std::size_t>(0, std::size(kMenuExtremeCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kMenuExtremeCases[info.param].name; });

// ---- Attaching: where the caption sits ----

struct MenuCaptionCase {
  const char* name;
  const wchar_t* align;
  const wchar_t* textRect;
  // Works out the expected x from the caption's measured width, so the table does not depend on
  // the glyph widths of the face. Lambdas without captures convert to this plain function pointer.
  int (*x)(int textWidth);
};

// For a caption 20 wide in the rectangle from 30 to 90, Center gives 30 + (60 - 20) / 2 = 50 and
// Right gives 90 - 20 = 70. The division drops a half pixel.
const MenuCaptionCase kMenuCaptionCases[] = {
    {"Left", L"LEFT", L"30,2,90,20", [](int) { return 30; }},
    {"Center", L"CENTER", L"30,2,90,20", [](int tw) { return 30 + (60 - tw) / 2; }},
    {"Right", L"RIGHT", L"30,2,90,20", [](int tw) { return 90 - tw; }},
    {"StretchTakesTheIconLeft", L"STRETCH", L"30,2,90,20", [](int) { return 4; }},
    // Zero width: the right edge becomes min(item right, item right + text left - item left),
    // the item reaching across the menu, 104 wide.
    {"ZeroWidthRightAligned", L"RIGHT", L"30,2,30,20", [](int tw) { return 104 - tw; }},
};

class MenuCaptionTest : public MenuTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(MenuCaptionTest, TheCaptionSitsByTheAlignment) {
  const MenuCaptionCase& row = kMenuCaptionCases[GetParam()];
  // The icon's left of 4 matters twice: it is where a stretched caption begins, and it makes the
  // menu 100 + 4 = 104 wide, the edge that the zero-width case aligns to.
  const int menu = MakeMenu({{L"IconRect", L"4,0,20,20"},
                             {L"TextRect", row.textRect},
                             {L"ItemAlignMode", row.align},
                             {L"ItemSet", L"Str:AB"}});
  ASSERT_NE(menu, 0);
  MenuItem* item = Core(menu)->ShownItem(0);
  const int tw = item->TextElement()->GetWidth();
  ASSERT_GT(tw, 0);
  const POINT at = ElementAt(menu, item->TextElement());
  EXPECT_EQ(at.x, row.x(tw));
  // The alignment moves the caption only sideways. The y is the text rectangle's top, 2, in all
  // cases.
  EXPECT_EQ(at.y, 2);
  EXPECT_EQ(ElementAt(menu, item->IconElement()).x, 4);
}

INSTANTIATE_TEST_SUITE_P(Alignments, MenuCaptionTest, testing::Range<std::size_t>(0, std::size(kMenuCaptionCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kMenuCaptionCases[info.param].name; });

// ---- Items ----

TEST_F(MenuTest, ADisabledItemShowsItsDisabledLookWhateverStateItIsGiven) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A;Sep"}});
  ASSERT_NE(menu, 0);
  MenuItem* item = Core(menu)->ShownItem(0);
  // Shown first on an enabled item, so that the same call having no visible effect after
  // SetEnabled(0) is due to the disabling.
  item->SetDrawState(Orvic::kMenuItemStateHover);
  EXPECT_EQ(StateOf(item), 1);
  item->SetEnabled(0);
  EXPECT_EQ(StateOf(item), 3);
  item->SetDrawState(Orvic::kMenuItemStateHover);
  EXPECT_EQ(StateOf(item), 3);
  item->SetEnabled(1);
  // Enabling goes back to the normal look, not to the hover state that was asked for while the
  // item was disabled.
  EXPECT_EQ(StateOf(item), 0);
  EXPECT_EQ(Core(menu)->ShownItem(1)->IsEnabled(), 0) << "a separator starts disabled";
}

TEST_F(MenuTest, CheckingSwitchesTheIconOnlyWhenThereIsOneToShow) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:A"}});
  ASSERT_NE(menu, 0);
  MenuItem* item = Core(menu)->ShownItem(0);
  item->SetIcon(L"icon.png");
  EXPECT_EQ(item->IconElement()->IsShown(), 1);
  item->SetChecked(1);
  EXPECT_EQ(item->IsChecked(), 1);
  EXPECT_EQ(item->IconElement()->IsShown(), 1) << "no checked icon: the unchecked one stays";
  // The item is still checked at this point, so the icon's removal is judged only after the
  // SetChecked(0) that follows, when there is no unchecked icon left to show.
  item->SetIcon(L"");
  item->SetChecked(0);
  EXPECT_EQ(item->IconElement()->IsShown(), 0) << "unchecked with no icon hides it";
  item->SetCheckedIcon(L"checked.png");
  EXPECT_EQ(item->IconElement()->IsShown(), 0) << "not checked: the checked icon waits";
  // With a checked icon now set, checking brings the element back. The test looks only at whether
  // the element is shown, not at which picture it holds.
  item->SetChecked(1);
  EXPECT_EQ(item->IconElement()->IsShown(), 1);
}

TEST_F(MenuTest, GetTextCopiesOnlyANonEmptyCaptionShorterThanTheBuffer) {
  const int menu = MakeMenu({{L"ItemSet", L"Str:Open;Str:"}});
  ASSERT_NE(menu, 0);
  struct Case {
    IMenuItem* item;
    int count;
    int answer;
    std::wstring buffer;
  };
  IMenuItem* open = Menu(menu)->GetItem(0);
  IMenuItem* empty = Menu(menu)->GetItem(1);
  // "Open" needs 4 characters and a terminator, so a count of 5 copies it and answers 4, while a
  // count of 4 copies nothing and answers 0. Nothing is cut to fit.
  const Case cases[] = {{open, 5, 4, L"Open"}, {open, 4, 0, L"????"}, {open, 0, 0, L"????"}, {empty, 8, 0, L"????"}};
  for (const Case& row : cases) {
    // The question marks show whether GetText touched the buffer, and the zeros behind them keep
    // it readable as a string when it did not.
    wchar_t buffer[8] = {L'?', L'?', L'?', L'?', 0, 0, 0, 0};
    EXPECT_EQ(row.item->GetText(buffer, row.count), row.answer) << row.count;
    EXPECT_EQ(std::wstring(buffer), row.buffer) << row.count;
  }
  EXPECT_EQ(open->GetText(nullptr, 8), 0);
}

TEST_F(MenuTest, SmallItemValuesAreStoredAndAnswered) {
  // A direction given at creation reaches the item of the same set. This differs from a bag
  // applied to a live menu, where the new items still take the earlier direction.
  const int menu = MakeMenu({{L"SubMenuPopupDirection", L"LeftUp"}, {L"ItemSet", L"Str:A"}});
  ASSERT_NE(menu, 0);
  IMenuItem* item = Menu(menu)->GetItem(0);
  EXPECT_EQ(item->GetPopupDirection(), kMenuPopupLeftUp);
  EXPECT_EQ(item->SetPopupDirection(kMenuPopupRightMiddle), kMenuPopupRightMiddle);
  EXPECT_EQ(item->GetPopupDirection(), kMenuPopupRightMiddle);
  EXPECT_EQ(item->GetUserData(), 0);
  EXPECT_EQ(item->SetUserData(-7), -7);
  EXPECT_EQ(item->GetUserData(), -7);
  item->SetTip(L"hint");
  // A null tip is ignored and the old one stays, whereas a null submenu name, further down, clears
  // the name.
  item->SetTip(nullptr);
  EXPECT_EQ(Core(menu)->ShownItem(0)->GetTip(), L"hint");
  item->SetSubMenu(L"Sub");
  EXPECT_EQ(Core(menu)->ShownItem(0)->SubMenuName(), L"Sub");
  item->SetSubMenu(nullptr);
  EXPECT_EQ(Core(menu)->ShownItem(0)->SubMenuName(), L"");
}

// ---- Radio groups ----

class MenuRadioTest : public MenuTest {
 protected:
  // The base set-up must run first, since MakeMenu places the menu on the root that it creates.
  void SetUp() override {
    MenuTest::SetUp();
    m_menu = MakeMenu({{L"ItemSet", L"Str:A;Str:B;Str:C;Str:D;Str:E"}});
    ASSERT_NE(m_menu, 0);
    for (unsigned i = 0; i < 5; ++i) m_items.push_back(Menu(m_menu)->GetItem(i));
  }
  // The checked flags of A..E as a text ("10100").
  std::string Checks() {
    std::string flags;
    for (IMenuItem* item : m_items) flags += item->IsChecked() != 0 ? '1' : '0';
    return flags;
  }
  void CheckAll() {
    // Sets the flag on the items themselves, which does not uncheck other members of a group. Only
    // the menu's SetItemChecked applies the radio rule, so this can bring even grouped items to
    // "11111".
    for (IMenuItem* item : m_items) item->SetChecked(1);
  }
  int m_menu = 0;
  // Borrowed pointers in the order A to E; the menu owns the items. One that is destroyed must be
  // taken out before Checks or CheckAll runs again.
  std::vector<IMenuItem*> m_items;
};

TEST_F(MenuRadioTest, CheckingWithOneUnchecksTheOtherMembersOfTheFirstGroup) {
  IMenuItem* abc[] = {m_items[0], nullptr, m_items[1], m_items[2]};
  IMenuItem* cd[] = {m_items[2], m_items[3]};
  IMenu* menu = Menu(m_menu);
  menu->AddRadioGroup(abc, 4);
  menu->AddRadioGroup(cd, 2);
  // Each group is stored as its items between two marks: A, B, C take 3 + 2 = 5 entries and C, D
  // take 2 + 2 = 4, which makes 9.
  EXPECT_EQ(Core(m_menu)->GetRadioEntryCount(), 9u) << "nulls of the array are left out";
  CheckAll();
  EXPECT_EQ(menu->SetItemChecked(m_items[1], 2), 1);
  EXPECT_EQ(Checks(), "11111") << "2 is not exactly 1";
  // C is in both groups, but only the first is searched out: A and B are unchecked, C is checked
  // again, and D stays checked although it shares the second group with C.
  EXPECT_EQ(menu->SetItemChecked(m_items[2], 1), 1);
  EXPECT_EQ(Checks(), "00111") << "the first group holding C is A, B, C";
  EXPECT_EQ(menu->SetItemChecked(m_items[4], 1), 1) << "in no group: only the item";
  EXPECT_EQ(menu->SetItemChecked(nullptr, 1), 0);
  CheckAll();
  // D is only in the second group, so C and D are unchecked, D itself included. This call leaves
  // no member checked.
  EXPECT_EQ(menu->UncheckRadioGroup(m_items[3]), 1);
  EXPECT_EQ(Checks(), "11001");
  EXPECT_EQ(menu->UncheckRadioGroup(m_items[4]), 0);
  EXPECT_EQ(menu->UncheckRadioGroup(nullptr), 0);
}

TEST_F(MenuRadioTest, RemoveErasesTheFirstGroupAndAnEmptyGroupIsTwoMarks) {
  IMenu* menu = Menu(m_menu);
  IMenuItem* ab[] = {m_items[0], m_items[1]};
  IMenuItem* bc[] = {m_items[1], m_items[2]};
  menu->AddRadioGroup(ab, 2);
  menu->AddRadioGroup(bc, 2);
  menu->AddRadioGroup(nullptr, 0);
  // Two groups of two items take 4 entries each, and the empty one adds its two marks: 4 + 4 + 2 =
  // 10.
  EXPECT_EQ(Core(m_menu)->GetRadioEntryCount(), 10u);
  // B is in both groups, and the one added first goes. Three entries leave the list, A, B and one
  // mark, so 10 becomes 7.
  EXPECT_EQ(menu->RemoveRadioGroup(m_items[1]), 1);
  EXPECT_EQ(Core(m_menu)->GetRadioEntryCount(), 7u) << "the first group and its leading mark";
  CheckAll();
  EXPECT_EQ(menu->UncheckRadioGroup(m_items[1]), 1);
  EXPECT_EQ(Checks(), "10011") << "B now belongs to B, C only";
  // A was only in the erased group, so there is nothing left to remove for it and the answer is 0.
  EXPECT_EQ(menu->RemoveRadioGroup(m_items[0]), 0);
  menu->ClearRadioGroups();
  EXPECT_EQ(Core(m_menu)->GetRadioEntryCount(), 0u);
  EXPECT_EQ(menu->RemoveRadioGroup(m_items[1]), 0);
}

TEST_F(MenuRadioTest, ADestroyedItemLeavesEveryGroupFirst) {
  IMenu* menu = Menu(m_menu);
  IMenuItem* abc[] = {m_items[0], m_items[1], m_items[2]};
  IMenuItem* b[] = {m_items[1]};
  menu->AddRadioGroup(abc, 3);
  menu->AddRadioGroup(b, 1);
  menu->DestroyItem(m_items[1]);
  // The groups took 5 + 3 = 8 entries. B leaves both of them, which makes 6; the second group
  // stays as two marks with nothing between.
  EXPECT_EQ(Core(m_menu)->GetRadioEntryCount(), 6u);
  // The destroyed item's pointer must go before CheckAll and Checks walk the list, since both call
  // into each item.
  m_items.erase(m_items.begin() + 1);
  CheckAll();
  // Would reach the destroyed B if the group still held it.
  EXPECT_EQ(menu->SetItemChecked(m_items[0], 1), 1);
  // Four flags now, for A, C, D and E. Checking A unchecks C, the only other member left in the
  // first group.
  EXPECT_EQ(Checks(), "1011");
  // A new ItemSet destroys every item: the groups hold no item afterwards.
  Apply(m_menu, {{L"ItemSet", L"Str:X"}});
  // The items of both groups are gone and their marks remain, 2 x 2 = 4. The pointers in m_items
  // are invalid from here on, so the rest of the test asks the menu for its item.
  EXPECT_EQ(Core(m_menu)->GetRadioEntryCount(), 4u);
  EXPECT_EQ(menu->UncheckRadioGroup(menu->GetItem(0)), 0);
}

// ---- Properties ----

TEST_F(MenuTest, ItemsOfAnItemSetTakeTheDirectionInForceBeforeTheSameBag) {
  const int menu = MakeMenu();
  ASSERT_NE(menu, 0);
  // Both properties arrive in one set, and the item is made with the direction the menu had before
  // it, RightDown. The menu itself ends up with the new one.
  Apply(menu, {{L"SubMenuPopupDirection", L"LeftMiddle"}, {L"ItemSet", L"Str:A"}});
  EXPECT_EQ(Menu(menu)->GetItem(0)->GetPopupDirection(), kMenuPopupRightDown);
  EXPECT_EQ(Core(menu)->GetPopupDirection(), kMenuPopupLeftMiddle);
  Apply(menu, {{L"ItemSet", L"Str:B"}, {L"SubMenuOverlapWidth", L"3"}});
  // The direction set by the previous bag is in force by now, so the replacement item takes it.
  EXPECT_EQ(Menu(menu)->GetItem(0)->GetPopupDirection(), kMenuPopupLeftMiddle);
  EXPECT_EQ(Core(menu)->GetOverlapWidth(), 3);
}

TEST_F(MenuTest, RectangleTextsKeepTheValuesTheyDoNotSupply) {
  const int menu = MakeMenu({{L"IconRect", L"1,2,3,4"}, {L"MenuMargin", L"5,6,7,8"}});
  ASSERT_NE(menu, 0);
  // Values are filled in from the left: "9,10" replaces left and top and keeps 3 and 4, "11"
  // changes only the left of a rectangle that was all zero, and "x" supplies no number, so all
  // four margins stay.
  Apply(menu, {{L"IconRect", L"9,10"}, {L"TextRect", L"11"}, {L"MenuMargin", L"x"}});
  const RECT icon = Core(menu)->GetIconRect();
  EXPECT_EQ((std::vector<LONG>{icon.left, icon.top, icon.right, icon.bottom}), (std::vector<LONG>{9, 10, 3, 4}));
  const RECT text = Core(menu)->GetTextRect();
  EXPECT_EQ((std::vector<LONG>{text.left, text.top, text.right, text.bottom}), (std::vector<LONG>{11, 0, 0, 0}));
  const RECT margin = Core(menu)->GetMenuMargin();
  EXPECT_EQ((std::vector<LONG>{margin.left, margin.top, margin.right, margin.bottom}),
            (std::vector<LONG>{5, 6, 7, 8}));
  // 1,024 characters reach the length limit, so the text is dropped as a whole and the left edge
  // stays 9 instead of being partly read.
  const std::wstring tooLong(1024, L'1');
  Apply(menu, {{L"IconRect", tooLong.c_str()}});
  EXPECT_EQ(Core(menu)->GetIconRect().left, 9);
}

TEST_F(MenuTest, LoadTextStyleMarksTheSetMultiLineAndMapsTheItemStyles) {
  CPropertySetHolder given;
  given->SetString(Orvic::kPropItemTextFontNormal, L"normal");
  given->SetString(Orvic::kPropItemTextFontHover, L"hover");
  given->SetString(Orvic::kPropItemTextFontDisable, std::wstring(1024, L'f').c_str());
  // The three colours all differ, and so do the two readable fonts, so a value mapped to the wrong
  // state would be noticed.
  given->SetDWord(Orvic::kPropItemTextColorNormal, 0x010203);
  given->SetDWord(Orvic::kPropItemTextColorHover, 0x040506);
  given->SetDWord(Orvic::kPropItemTextColorDisable, 0x070809);
  const int menu = MakeMenu({{L"ItemSet", L"Str:A"}});
  ASSERT_NE(menu, 0);
  Menu(menu)->GetItem(0)->LoadTextStyle(given.Get());
  // The flag is written into the caller's own set, so a set passed to LoadTextStyle is changed by
  // the call.
  EXPECT_EQ(given->GetInt(kMultiLinePropertyId, 0), 1);

  CPropertySetHolder mapped;
  // Called directly to see the translation from the item's property ids to those of a text
  // element, which cannot be read back from the item here.
  Orvic::CopyItemTextStyle(given.Get(), mapped.Get());
  wchar_t text[16] = {};
  mapped->GetString(Orvic::kPropTextFont, text, 16, 0);
  EXPECT_STREQ(text, L"normal");
  mapped->GetString(Orvic::kPropTextFontHover, text, 16, 0);
  EXPECT_STREQ(text, L"hover");
  EXPECT_EQ(mapped->HasString(Orvic::kPropTextFontDisable), 0) << "a font text of 1,024 characters is not read";
  EXPECT_EQ(mapped->GetDWord(Orvic::kPropTextColor, 0), 0x010203u);
  EXPECT_EQ(mapped->GetDWord(Orvic::kPropTextColorHover, 0), 0x040506u);
  EXPECT_EQ(mapped->GetDWord(Orvic::kPropTextColorDisable, 0), 0x070809u);
}

TEST_F(MenuTest, AnAlignmentInATextStyleMovesTheCaption) {
  const int menu = MakeMenu({{L"TextRect", L"10,0,90,20"}, {L"ItemSet", L"Str:AB"}});
  ASSERT_NE(menu, 0);
  MenuItem* item = Core(menu)->ShownItem(0);
  EXPECT_EQ(ElementAt(menu, item->TextElement()).x, 10);
  CPropertySetHolder style;
  style->SetByte(kAlignModePropertyId, static_cast<BYTE>(kMenuAlignRight));
  // The new alignment takes effect within this call; no layout is asked for before the caption's
  // place is read again.
  item->LoadTextStyle(style.Get());
  EXPECT_EQ(item->GetAlignment(), kMenuAlignRight);
  // The text rectangle's right edge is 90, so the caption now ends there instead of beginning at
  // 10.
  EXPECT_EQ(ElementAt(menu, item->TextElement()).x, 90 - item->TextElement()->GetWidth());
}

// ---- Painted in a window and clicked ----

class MenuPaintTest : public MenuTest {
 protected:
  int MakeColouredMenu(const Properties& more = {}) {
    // Text rows, rows with a submenu and separators each get a solid colour of their own, so a
    // single pixel tells which background was drawn. The caller's properties again come after
    // these.
    Properties texts = {{L"IconRect", L"4,0,20,20"},
                        {L"ItemBgNormal", L"COLOR:RGB:200,0,0;"},
                        {L"ItemHasSubBgNormal", L"COLOR:RGB:0,0,200;"},
                        {L"ItemSeparatorBg", L"COLOR:RGB:0,200,0;"},
                        {L"ItemTextColorNormal", L"RGB:255,255,255"},
                        {L"ItemSet", L"Str:Open;Str:Save;Sep;Str:Exit"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeMenu(texts);
  }
  std::uint32_t ShownAt(int x, int y) {
    const auto capture = Present(WindowOf(m_root));
    // A failed capture answers 0, which equals none of the expected colours because they are all
    // opaque, so the comparison fails instead of passing by accident.
    return capture.has_value() ? Pixel(*capture, x, y) : 0;
  }
};

TEST_F(MenuPaintTest, TheRowsShowTheirBackgroundsAndAClickReachesTheMenu) {
  const int menu = MakeColouredMenu();
  ASSERT_NE(menu, 0);
  // The handler has to be in place before the click, because the test reads the call from the
  // recording script host.
  ASSERT_EQ(Control(menu)->SetScriptFunction(Orvic::kHandlerOnLButtonDown, L"MenuDown"), 1);
  Control(menu)->Show(1);
  const RECT rect = RectOf(menu);
  EXPECT_EQ(rect.right - rect.left, 104);
  EXPECT_EQ(rect.bottom - rect.top, 3 * kMenuTextHeight + 5);
  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // The right end of each row, clear of the caption; the root outside the menu.
  const int x = rect.right - 2;
  // The rows cover 0 to 25, 25 to 50, 50 to 55 and 55 to 80 from the menu's top, so 12, 37, 52 and
  // 67 each fall inside one of them.
  const int rowMiddles[] = {rect.top + 12, rect.top + 37, rect.top + 52, rect.top + 67};
  EXPECT_EQ(Pixel(*capture, x, rowMiddles[0]), kMenuItemColor);
  EXPECT_EQ(Pixel(*capture, x, rowMiddles[1]), kMenuItemColor);
  EXPECT_EQ(Pixel(*capture, x, rowMiddles[2]), kMenuSeparatorColor);
  EXPECT_EQ(Pixel(*capture, x, rowMiddles[3]), kMenuItemColor);
  EXPECT_EQ(Pixel(*capture, rect.right + 2, rowMiddles[0]), kMenuRootColor);
  EXPECT_EQ(Pixel(*capture, x, rect.bottom + 2), kMenuRootColor);

  m_driver.click(rect.left + 30, rowMiddles[1]);
  // The click is handled as messages, so the queue is worked off before the recorded calls are
  // read.
  m_driver.pump_until_idle();
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("MenuDown");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_GE(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[1].integer, menu);
  // The y is relative to the menu: the click was at the menu's top plus 37, and the top is taken
  // off again.
  EXPECT_EQ(calls[0].args[3].integer, 37) << "the row's y in the menu";
}

TEST_F(MenuPaintTest, ANamedSubMenuTakesTheSubMenuBackgroundsAndNullTheTextItemOnes) {
  const int menu = MakeColouredMenu();
  ASSERT_NE(menu, 0);
  const RECT rect = RectOf(menu);
  const int x = rect.right - 2;
  // Only null means no submenu. An empty name already switches the row to the background for rows
  // with a submenu.
  Menu(menu)->GetItem(0)->SetSubMenu(L"");
  EXPECT_EQ(ShownAt(x, rect.top + 12), kMenuSubColor) << "an empty name counts as a name";
  Menu(menu)->GetItem(0)->SetSubMenu(nullptr);
  EXPECT_EQ(ShownAt(x, rect.top + 12), kMenuItemColor);
}

TEST_F(MenuPaintTest, DrawingIntoATargetPutsEachRowAtItsPlace) {
  const int menu = MakeColouredMenu();
  ASSERT_NE(menu, 0);
  RecordingCanvas canvas(2);
  // The dirty region has to cover the whole drawing, from (100, 200) to (204, 280), so that no row
  // lies outside it.
  canvas.dirtyRegion.rects = {RECT{0, 0, 400, 400}};
  Control(menu)->Draw(&canvas, 100, 200);
  // Each row's background fill, at the target point plus the row's place, in its colour
  // (COLORREF: red 0xc8, green 0xc800).
  const auto fillAt = [&](int top, int bottom, const std::string& color) {
    // The fill spans the menu's width, 100 to 100 + 104 = 204. The target point replaces the
    // menu's own offset of (10, 5), so the first row fills y 200 to 225 and the separator 250 to
    // 255.
    const std::string call = "FillRect(100," + std::to_string(200 + top) + ",204," + std::to_string(200 + bottom) +
                             "," + color + ",255)";
    return std::find(canvas.Calls().begin(), canvas.Calls().end(), call) != canvas.Calls().end();
  };
  EXPECT_TRUE(fillAt(0, 25, "0xc8"));
  EXPECT_TRUE(fillAt(25, 50, "0xc8"));
  EXPECT_TRUE(fillAt(50, 55, "0xc800"));
  EXPECT_TRUE(fillAt(55, 80, "0xc8"));
  // There is no target to inspect here; the check is simply that the call returns.
  Control(menu)->Draw(nullptr, 0, 0);
}

}  // namespace
}  // namespace OrvicTest
