// The accordion restored by the product's UI library: its buttons made from InitPages with the
// accordion's own properties, the column layout with the current page opened, selection by the
// buttons' clicks and signals, item removal and the button names that stay free, the
// second-generation reporters, the library-less and refused-button cases, and a headless render
// in which a click on a tab opens its page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/button/CTButtonCore.h"
#include "controls/lists/accordion/CTAccordionCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "orvic/IAccordion.h"
#include "orvic/IButton.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The pages' colours as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kAccordionPageAShown = 0xFFFF0000u;
// The layout gives page B as RGB 0,128,0; 128 is 0x80, so with full alpha in the top byte the
// window's pixel reads 0xFF008000.
constexpr std::uint32_t kAccordionPageBShown = 0xFF008000u;

// The name and value go into the XML as they are, without escaping, so neither may hold a double
// quote, an ampersand or an angle bracket.
std::string AccordionProp(const char* name, const std::string& value) {
  return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
}

// Three pages of distinct colours, as children of the accordion.
std::string AccordionPages() {
  std::string pages;
  // Each std::pair decays its literals to const char*, so the three entries share one type even
  // though the texts differ in length, as the braced list requires.
  for (const auto& [name, colour] : {std::pair{"A", "255,0,0"}, std::pair{"B", "0,128,0"}, std::pair{"C", "0,0,255"}}) {
    // The 10 x 10 size is only a placeholder: the accordion gives an opened page its own
    // rectangle, so a page still 10 wide in a test means that it was never laid out.
    pages += std::string("<UIObject Type=\"Container\" Name=\"") + name + "\"><Properties>" +
             AccordionProp("Width", "10") + AccordionProp("Height", "10") +
             AccordionProp("Background", std::string("COLOR:RGB:") + colour + ";") + "</Properties></UIObject>";
  }
  return pages;
}

// Fixture that restores one page with an accordion and reads the result back through the library.
// The helpers look controls up afresh at each call, by id or by name, so they show the state after
// the latest layout.
class AccordionTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // Only the two types that the layouts below name are mapped. The buttons need no entry, since
    // no layout lists them: the accordion makes them itself.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Accordion' ID='16777231'/>"
                  "</UIComponentID>");
    MakeLibrary();
  }
  // A windowed page of 200 x 220 at the screen's origin holding an accordion "Tabs" of 200 x 200
  // at its origin with InitPages "A,First;B,Second;C", ButtonHeight 20, TabSpace 5, grey buttons,
  // OnClick bound, the properties given and the three pages; the accordion, null on failure.
  CTAccordionCtrl* Restore(const std::string& more = "", const std::string& pages = AccordionPages()) {
    WriteHostFile("config/layout/accordion_page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
                      AccordionProp("CreateType", "win") + AccordionProp("XOffset", "0") +
                      AccordionProp("YOffset", "0") + AccordionProp("Width", "200") + AccordionProp("Height", "220") +
                      AccordionProp("Background", "COLOR:RGB:255,255,255;") +
                      "</Properties><Children><UIObject Type=\"Accordion\" Name=\"Tabs\"><Properties>" +
                      AccordionProp("Width", "200") + AccordionProp("Height", "200") +
                      AccordionProp("InitPages", "A,First;B,Second;C") + AccordionProp("ButtonHeight", "20") +
                      AccordionProp("TabSpace", "5") + AccordionProp("Background", "COLOR:RGB:200,200,200;") +
                      AccordionProp("OnClick", "Accordion_OnClick") + more + "</Properties><Children>" + pages +
                      "</Children></UIObject></Children></UIObject></OrvicUILayout>");
    // A failed restore returns before m_accordionId is set, so the id stays 0 and the caller's
    // null check ends the test.
    if (m_lib->RestoreFromFile(L"accordion_page.xml", 0) == 0) return nullptr;
    m_accordionId = Find(L"Tabs");
    return dynamic_cast<CTAccordionCtrl*>(m_lib->GetControl(m_accordionId));
  }
  // The restored controls are looked up in the manager of the accordion's own context, which is
  // also where its buttons' cores are found.
  IControlManager* Manager(CTAccordionCtrl* accordion) { return accordion->GetContext()->controlManager; }
  // Fires an event of a control through its core, as the control itself would.
  void Fire(CTAccordionCtrl* accordion, int id, std::uint32_t key) {
    IControlCore* core = Manager(accordion)->GetControlCore(id);
    // A failed assertion leaves only this helper, not the calling test, which then goes on to its
    // own expectations without an event having been fired.
    ASSERT_NE(core, nullptr);
    CPropertySetHolder set;
    // The key travels twice, in the property set and as the argument; the two must agree for the
    // event to look like one from the control.
    set->SetInt(kSetKeyEventKey, static_cast<int>(key));
    core->FireEventOI(key, set.Get(), kHandlerNone);
  }
  RECT RectOf(int id) {
    // An id without a control yields the all-zero rectangle, so a missing control shows up as a
    // mismatch instead of a crash.
    RECT out{};
    if (IControl* control = m_lib->GetControl(id)) control->GetRect(&out, 0);
    return out;
  }
  // The name must belong to an existing control, because the result of the lookup is used without
  // a null check.
  bool Visible(const wchar_t* name) { return m_lib->GetControl(Find(name))->IsVisible() != 0; }
  BOOL Checked(CTAccordionCtrl* accordion, int index) {
    auto* core = dynamic_cast<CTButtonCore*>(Manager(accordion)->GetControlCore(accordion->GetItemButtonId(index)));
    // -1 stands for a missing core or one that is no button, so it can match neither the expected
    // 0 nor the expected 1.
    return core != nullptr ? core->GetChecked() : -1;
  }
  // Button tops in the accordion and which pages show.
  std::vector<int> ButtonTops(CTAccordionCtrl* accordion) {
    std::vector<int> tops;
    for (int i = 0; i < accordion->GetItemCount(); ++i) tops.push_back(RectOf(accordion->GetItemButtonId(i)).top);
    return tops;
  }
  // Always in the page order A, B, C, whatever order the accordion's items have after removals and
  // additions.
  std::vector<bool> ShownPages() { return {Visible(L"A"), Visible(L"B"), Visible(L"C")}; }

  int m_accordionId = 0;
};

// InitPages is split at semicolons, and each segment at its comma into page name and caption.
// "A,First" gives page A with caption "First", while "C" has no comma and its page name serves as
// the caption.
TEST_F(AccordionTest, InitPagesMakesOneNamedButtonPerSegmentCarryingTheAccordionsProperties) {
  CTAccordionCtrl* accordion = Restore();
  ASSERT_NE(accordion, nullptr);
  ASSERT_EQ(accordion->GetItemCount(), 3);
  const wchar_t* captions[] = {L"First", L"Second", L"C"};
  const wchar_t* pages[] = {L"A", L"B", L"C"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int id = accordion->GetItemButtonId(i);
    ASSERT_NE(id, 0);
    // The path is resolved from the accordion's id, which proves that the button is its child and
    // that its name ends in the item's index.
    EXPECT_EQ(m_lib->FindControlByPath((L"Accordion_Button_" + std::to_wstring(i)).c_str(), m_accordionId), id);
    auto* button = dynamic_cast<IButton*>(m_lib->GetControl(id));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetTypeID(), 290u);
    EXPECT_EQ(std::wstring(button->GetCaption()), captions[i]);
    EXPECT_EQ(button->IsVisible(), 1);
    IControlCore* core = Manager(accordion)->GetControlCore(id);
    EXPECT_EQ(core->GetDisableDblClick(), 1);
    wchar_t function[64] = {};
    ASSERT_EQ(core->GetScriptFunction(kHandlerButtonClick, function, 64), 1) << "the accordion's OnClick binding";
    EXPECT_EQ(std::wstring(function), L"Accordion_OnClick");
    EXPECT_EQ(accordion->GetItemPageName(i), pages[i]);
    EXPECT_EQ(accordion->GetItemPageId(i), Find(pages[i]));
  }
  // The accordion's own values stay with it.
  IPropertySet* stored = accordion->GetStoredProperties();
  // Both values came in through the layout, yet neither remains in the stored set; the button
  // height has to be read through the getter below.
  EXPECT_EQ(stored->HasString(kPropAccordionInitPages), 0);
  EXPECT_EQ(stored->HasInt(kPropAccordionButtonHeight), 0);
  EXPECT_EQ(accordion->GetButtonHeight(), 20);
  EXPECT_EQ(accordion->GetTabSpace(), 5);

  // A page already listed is not added again; indexes out of range answer 0.
  accordion->AddItem(L"B", L"Again");
  // A null page name adds nothing either, so the count is still the three items from InitPages.
  accordion->AddItem(nullptr, L"None");
  EXPECT_EQ(accordion->GetItemCount(), 3);
  // The two indexes just outside the valid range 0 to 2.
  for (const int index : {-1, 3}) {
    EXPECT_EQ(accordion->GetItemButtonId(index), 0);
    EXPECT_EQ(accordion->GetItemPageId(index), 0);
  }
}

TEST_F(AccordionTest, TheCurrentPageOpensUnderItsButtonAndTheOthersStack) {
  CTAccordionCtrl* accordion = Restore();
  ASSERT_NE(accordion, nullptr);
  // Without a TabIndex in the layout no item is current, which is told by -1 and not by 0, a valid
  // index.
  EXPECT_EQ(accordion->GetCurrentItem(), -1);
  EXPECT_EQ(ButtonTops(accordion), (std::vector<int>{0, 25, 50})) << "collapsed: steps of 25";
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, false}));

  // Item 1 current: page height 200 - 25 x 3 = 125.
  accordion->SetCurrentItem(1, 1);
  EXPECT_EQ(accordion->GetCurrentItem(), 1);
  // Button 1 keeps its top at 25 and ends at 45, the page fills 45 to 170, and button 2 follows at
  // once at 170: TabSpace is not inserted around the open page.
  EXPECT_EQ(ButtonTops(accordion), (std::vector<int>{0, 25, 170}));
  EXPECT_EQ(RectOf(accordion->GetItemButtonId(2)), (RECT{0, 170, 200, 190}));
  EXPECT_EQ(RectOf(Find(L"B")), (RECT{0, 45, 200, 170}));
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Checked(accordion, 0), 0);
  EXPECT_EQ(Checked(accordion, 1), 1);
  EXPECT_EQ(Checked(accordion, 2), 0);

  // A new ButtonHeight waits for the next layout.
  CPropertySetHolder taller;
  taller->SetInt(kPropAccordionButtonHeight, 30);
  accordion->SetProperty(taller.Get());
  // Setting the property moves nothing by itself; the tops are still those of the 20 high buttons
  // until the next SetCurrentItem lays out again.
  EXPECT_EQ(ButtonTops(accordion), (std::vector<int>{0, 25, 170}));
  accordion->SetCurrentItem(0, 1);
  // Button 0 takes 0 to 30 and page A 30 to 125. Button 1 starts at 125, and button 2 at 125 + 30
  // + 5 = 160.
  EXPECT_EQ(ButtonTops(accordion), (std::vector<int>{0, 125, 160})) << "page height 200 - 35 x 3 = 95";
  EXPECT_EQ(RectOf(Find(L"A")), (RECT{0, 30, 200, 125}));

  // An index without a button, or no expansion, collapses.
  for (const auto& [index, expand] : {std::pair{5, 1}, std::pair{-1, 1}, std::pair{2, 0}}) {
    // Item 1 is opened again on each round, so that every collapse starts from a page that shows
    // and cannot pass on the state left by the round before.
    accordion->SetCurrentItem(1, 1);
    accordion->SetCurrentItem(index, expand);
    EXPECT_EQ(accordion->GetCurrentItem(), -1) << index;
    EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, false})) << index;
  }
}

// Selection is driven by events fired on the buttons' cores, not by SetCurrentItem. A click or a
// signal makes that button's item current, and an unsignal collapses only when it comes from the
// current item's button.
TEST_F(AccordionTest, ClicksAndSignalsSelectAndTheCurrentButtonsUnsignalCollapses) {
  CTAccordionCtrl* accordion = Restore();
  ASSERT_NE(accordion, nullptr);
  Fire(accordion, accordion->GetItemButtonId(2), kEventKeyButtonClick);
  EXPECT_EQ(accordion->GetCurrentItem(), 2);
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, true}));
  Fire(accordion, accordion->GetItemButtonId(0), kEventKeySignaled);
  EXPECT_EQ(accordion->GetCurrentItem(), 0);
  Fire(accordion, accordion->GetItemButtonId(0), kEventKeyButtonClick);
  EXPECT_EQ(accordion->GetCurrentItem(), 0) << "clicking the current button keeps it";
  Fire(accordion, accordion->GetItemButtonId(1), kEventKeyUnSignaled);
  EXPECT_EQ(accordion->GetCurrentItem(), 0) << "another button's unsignal";
  Fire(accordion, Find(L"B"), kEventKeyButtonClick);
  EXPECT_EQ(accordion->GetCurrentItem(), 0) << "a click of a control that is no item's button";
  // Item 0 is still current here, since none of the three events before changed it, so this
  // unsignal is the one that counts.
  Fire(accordion, accordion->GetItemButtonId(0), kEventKeyUnSignaled);
  EXPECT_EQ(accordion->GetCurrentItem(), -1);
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, false}));
}

TEST_F(AccordionTest, RemovingItemsMovesTheCurrentOneAndNewButtonsTakeAFreeName) {
  CTAccordionCtrl* accordion = Restore();
  ASSERT_NE(accordion, nullptr);
  accordion->SetCurrentItem(0, 1);
  const int firstButton = accordion->GetItemButtonId(0);
  // Item 0 is both removed and current: the index stays 0, but it now means page B, which has to
  // open in place of A.
  EXPECT_EQ(accordion->RemoveItem(0), 1);
  EXPECT_EQ(m_lib->GetControl(firstButton), nullptr) << "the button is destroyed";
  EXPECT_EQ(accordion->GetItemCount(), 2);
  EXPECT_EQ(accordion->GetCurrentItem(), 0) << "the new first item";
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, true, false}));
  // Two items are left, so 2 is the first index past the end; a refused removal answers 0.
  EXPECT_EQ(accordion->RemoveItem(2), 0);
  EXPECT_EQ(accordion->RemoveItem(-1), 0);

  // Buttons _1 and _2 are left: a new item takes _3, not the count's _2.
  accordion->AddItem(L"A", L"Back");
  ASSERT_EQ(accordion->GetItemCount(), 3);
  // The new item goes to the end of the list, so its index is 2 although its button's name ends in
  // 3.
  const int added = accordion->GetItemButtonId(2);
  ASSERT_NE(added, 0);
  EXPECT_EQ(m_lib->FindControlByPath(L"Accordion_Button_3", m_accordionId), added);
  EXPECT_EQ(std::wstring(dynamic_cast<IButton*>(m_lib->GetControl(added))->GetCaption()), L"Back");

  // Removing the current later item makes the previous one current.
  accordion->SetCurrentItem(2, 1);
  EXPECT_EQ(accordion->RemoveItem(2), 1);
  EXPECT_EQ(accordion->GetCurrentItem(), 1);
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, true}));

  // The ids are kept beforehand, because the accordion can no longer give them once its items are
  // gone.
  std::vector<int> buttons = {accordion->GetItemButtonId(0), accordion->GetItemButtonId(1)};
  accordion->RemoveAllItems();
  EXPECT_EQ(accordion->GetItemCount(), 0);
  // Removing everything leaves the current index at 0, not at the -1 of a collapsed accordion,
  // though there is no item 0.
  EXPECT_EQ(accordion->GetCurrentItem(), 0);
  for (const int id : buttons) EXPECT_EQ(m_lib->GetControl(id), nullptr);
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, false}));
}

TEST_F(AccordionTest, OperationsNotOfferedLogTheirNameAndChangeNothing) {
  CTAccordionCtrl* accordion = Restore();
  ASSERT_NE(accordion, nullptr);
  auto& logger = DefaultSharedServices().DefaultLogger();
  // The log is emptied after the restore, so that the lines compared below come from the four
  // calls alone.
  logger.Clear();
  const RECT before = RectOf(m_accordionId);
  accordion->SetParent(nullptr);
  EXPECT_EQ(accordion->Clone(m_lib->GetControl(Find(L"A"))), 0);
  EXPECT_EQ(accordion->SetAnchor(1, 0, 1, 0, 0.f, 0.f), 0);
  accordion->ResizeByChildren(0, 1);
  std::vector<std::wstring> lines;
  // The texts are compared as one ordered list, so an extra line, a missing one or a changed order
  // fails as well.
  for (const auto& line : logger.GetLines()) lines.push_back(line.text);
  const std::wstring prefix = L"Control:(Page\\Tabs) Function(";
  EXPECT_EQ(lines, (std::vector<std::wstring>{prefix + L"SetParent) UnImplemented!", prefix + L"Clone) UnImplemented!",
                                              prefix + L"SetAnchor) UnImplemented!",
                                              prefix + L"ResizeByChildren) UnImplemented!"}));
  EXPECT_EQ(RectOf(m_accordionId), before);
  // The null given to SetParent has not detached the accordion from its page.
  EXPECT_EQ(m_lib->GetControl(m_accordionId)->GetParent()->GetControlID(), Find(L"Page"));

  // Its message hook takes every message.
  CPropertySetHolder message;
  message->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_MOUSEMOVE));
  EXPECT_EQ(accordion->HandleControlMessage(message.Get()), 1);
}

TEST_F(AccordionTest, ItsHooksLeaveTheLibraryWhenItGoesBeforeAnyRestoreEnded) {
  // Made outside a restore, under a recording library: no restore-end notice ends the
  // library-wide hook, so the release must.
  const int root = MakeRoot();
  ASSERT_NE(root, 0);
  LibraryContext context{&m_library, m_tree, m_manager};
  // Other hooks may already be registered library-wide, so the test compares with this count and
  // not with zero.
  const std::size_t others = m_library.HooksFor(kLibraryHookId).size();
  CPropertySetHolder creation;
  creation->SetDWord(kServiceKeyTypeId, kAccordionCtrlId);
  const int id = CreateChildFromSet(creation.Get(), L"Tabs", root, &m_library, &context);
  ASSERT_NE(id, 0);
  // The accordion registers two hooks, one under its own id and one under the library-wide id;
  // removing the control has to take back both.
  EXPECT_EQ(m_library.HooksFor(id).size(), 1u);
  EXPECT_EQ(m_library.HooksFor(kLibraryHookId).size(), others + 1);
  ASSERT_EQ(m_manager->RemoveControl(id), 1);
  EXPECT_EQ(m_library.HooksFor(kLibraryHookId).size(), others);
  EXPECT_TRUE(m_library.HooksFor(id).empty());
}

// The accordion is made by its id alone, with no library to create buttons through. Neither
// InitPages nor AddItem then leaves an item behind, and the other calls have to cope with an empty
// list.
TEST_F(AccordionTest, WithoutALibraryNothingIsMadeAndOutOfRangeAnswersZero) {
  auto* accordion = Make<IAccordion>(kAccordionCtrlId);
  ASSERT_NE(accordion, nullptr);
  CPropertySetHolder set;
  set->SetString(kPropAccordionInitPages, L"A,First;B");
  accordion->SetProperty(set.Get());
  accordion->AddItem(L"A", L"First");
  EXPECT_EQ(accordion->GetItemCount(), 0);
  EXPECT_EQ(accordion->RemoveItem(0), 0);
  EXPECT_EQ(accordion->GetItemButtonId(0), 0);
  EXPECT_EQ(accordion->GetItemPageId(0), 0);
  accordion->SetCurrentItem(0, 1);
  EXPECT_EQ(accordion->GetCurrentItem(), -1);
  // Drawing with a null target and no items must simply return.
  accordion->Draw(nullptr, 0, 0);
  accordion->RemoveAllItems();
  // As with a filled list, RemoveAllItems sets the index to 0, here from -1.
  EXPECT_EQ(accordion->GetCurrentItem(), 0);
  // The test made this control itself and releases it last; the pointer must not be used
  // afterwards.
  accordion->Release(0);
}

TEST_F(AccordionTest, ARefusedButtonLeavesItsItemInTheLayout) {
  // The refusal must be in place before Restore, because the buttons are made while the layout is
  // being restored.
  m_refusedIds.insert(kButtonCtrlId);
  CTAccordionCtrl* accordion = Restore(AccordionProp("TabIndex", "0"));
  ASSERT_NE(accordion, nullptr);
  ASSERT_EQ(accordion->GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(accordion->GetItemButtonId(i), 0) << i;
  EXPECT_EQ(accordion->GetCurrentItem(), 0);
  // The missing button still takes up its 20 pixels: page A starts at 20 and is 200 - 25 x 3 = 125
  // high, the same as with buttons.
  EXPECT_EQ(RectOf(Find(L"A")), (RECT{0, 20, 200, 145}));
  EXPECT_EQ(ShownPages(), (std::vector<bool>{true, false, false}));
  // Without a button the item cannot be made current through SetCurrentItem.
  accordion->SetCurrentItem(1, 1);
  // The call does more than fail: item 0 was current before, and now the accordion is collapsed.
  EXPECT_EQ(accordion->GetCurrentItem(), -1);
}

// A TabIndex from the layout is kept as it stands, here 7 with three items, while SetCurrentItem
// turns such an index into -1. The buttons are laid out as if collapsed.
TEST_F(AccordionTest, ATabIndexWithoutAnItemShowsNoPage) {
  CTAccordionCtrl* accordion = Restore(AccordionProp("TabIndex", "7"));
  ASSERT_NE(accordion, nullptr);
  EXPECT_EQ(accordion->GetCurrentItem(), 7);
  EXPECT_EQ(ButtonTops(accordion), (std::vector<int>{0, 25, 50}));
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, false, false}));
}

TEST_F(AccordionTest, ARenderedAccordionOpensTheClickedTabsPage) {
  // Latching tabs: the press selects (and moves the tab), the release clicks wherever it is.
  CTAccordionCtrl* accordion = Restore(AccordionProp("TabIndex", "0") + AccordionProp("ButtonType", "unreversedbutton"));
  ASSERT_NE(accordion, nullptr);
  auto* window =
      reinterpret_cast<WinControl*>(plat::GetWindowLongPtrW(m_lib->GetControl(Find(L"Page"))->GetHostWindow(), plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  auto shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  // Item 0 open: page A from y 20 to 145, the second button from 145, the third from 170.
  EXPECT_EQ(Pixel(*shown, 100, 25), kAccordionPageAShown);
  EXPECT_EQ(Pixel(*shown, 100, 140), kAccordionPageAShown);
  // Row 150 lies in the second button, which covers 145 to 165, so the page must have ended above
  // it.
  EXPECT_NE(Pixel(*shown, 100, 150), kAccordionPageAShown);

  // Cleared just before the click, so that the single call counted below can only come from it.
  DefaultRecordingScriptHost().ClearRecords();
  // The page's window is at the screen's origin, so screen and window points agree. The press at
  // 155 hits button 1, which then moves up to 25 to 45; the release at 155 falls over page B, and
  // the click must still be reported.
  ClickAt(POINT{100, 155});
  EXPECT_EQ(accordion->GetCurrentItem(), 1);
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  // Rows 44 and 45 are the last of the button and the first of the page, and 169 is the page's
  // last, so an error of one pixel in the layout is caught.
  EXPECT_NE(Pixel(*shown, 100, 44), kAccordionPageBShown) << "the second button";
  EXPECT_EQ(Pixel(*shown, 100, 45), kAccordionPageBShown);
  EXPECT_EQ(Pixel(*shown, 100, 169), kAccordionPageBShown);
  EXPECT_NE(Pixel(*shown, 100, 25), kAccordionPageAShown);
  const auto clicks = DefaultRecordingScriptHost().GetCallsTo("Accordion_OnClick");
  ASSERT_EQ(clicks.size(), 1u);
  // Stops the test before args[1] is read if the call carried fewer than two arguments.
  ASSERT_GE(clicks[0].args.size(), 2u);
  EXPECT_EQ(clicks[0].args[1].integer, accordion->GetItemButtonId(1)) << "fired by the button";
}

}  // namespace
}  // namespace OrvicTest
