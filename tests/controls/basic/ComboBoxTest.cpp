// The combo box restored through the UI library: its three children and their settings, where
// the edit, the button and the drop-down go, opening and closing, a choice taken into the edit
// with its events, the operations, focus between the children, the children's messages as the
// combo box's own events, and a page driven by injected clicks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/CTButtonCtrl.h"
#include "controls/basic/combo_box/CComboBoxCore.h"
#include "controls/basic/combo_box/CTComboBoxCtrl.h"
#include "controls/basic/edit/CTEditCtrl.h"
#include "controls/lists/list_box/CTListBoxCtrl.h"
#include "orvic/IComboBox.h"
#include "orvic/IEdit.h"
#include "orvic/IListBox.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page's window lies at (100, 80) on the screen; the combo box at (20, 30) in it, 120 x 24.
constexpr POINT kComboPageOrigin{100, 80};
// In the page's coordinates. ComboObject writes its own XOffset of 20, so changing x here without
// changing it there would move the injected clicks off the combo box; y does reach the layout
// through Restore.
constexpr POINT kComboAt{20, 30};

// Pastes both strings into the XML unescaped, so neither may hold a quote, an ampersand or an
// angle bracket.
std::string ComboProperty(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// Fixes the left edge at 20 and the size at 120 x 24, and leaves y to the caller so that two combo
// boxes can share a page. The rectangles expected by the tests below are worked out from these
// numbers, so changing one here means recomputing them.
std::string ComboObject(const std::string& name, int y, const std::string& more) {
  return "<UIObject Type=\"ComboBox\" Name=\"" + name + "\"><Properties>" + ComboProperty("XOffset", "20") +
         ComboProperty("YOffset", std::to_string(y)) + ComboProperty("Width", "120") +
         ComboProperty("Height", "24") + more + "</Properties></UIObject>";
}

// Packs a point the way mouse messages carry it: x in the low word, y in the high word. The masks
// keep a negative x from spilling its sign bits into y. For example (30, 50) becomes 0x0032001E.
LPARAM ComboPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(x) & 0xFFFFu) | ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}

class ComboBoxTest : public LibraryLayoutTest {
 protected:
  // Both configuration files are on disk before the library is made or told to use them. The 372
  // given to ComboBox here is the number the trace tests expect in their "[M372]" prefix.
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ComboBox' ID='372'/>"
                  "</UIComponentID>");
    // The list box splits its Content at "|".
    WriteHostFile("config/uiconfig.xml", "<root><OtherCfg><Delimiter Value=\"|\"/></OtherCfg></root>");
    // A fatal assertion inside a helper returns from that helper alone, so this wrapper is needed
    // to stop SetUp before m_lib is used below.
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_NE(m_lib->GetUIConfig(), nullptr);
    m_lib->GetUIConfig()->SetUIConfigFile(L"config/uiconfig.xml");
  }

  // Restores a page (a windowed container, 300 wide) holding the combo box "cb" with more
  // properties, a plain container "Other" and whatever else is given.
  bool Restore(const std::string& more, const std::string& children = "", int pageHeight = 240) {
    // Rewrites the same file on each call, so a test can restore several variants one after
    // another. The properties in "more" go to the combo box, while "children" is placed after
    // "Other" as further children of the page.
    WriteHostFile("config/layout/combo.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\" ScriptFile=\"combo.lua\">"
                  "<Properties>" +
                      ComboProperty("CreateType", "win") + ComboProperty("XOffset", "100") +
                      ComboProperty("YOffset", "80") + ComboProperty("Width", "300") +
                      ComboProperty("Height", std::to_string(pageHeight)) +
                      ComboProperty("Background", "COLOR:RGB:255,255,255;") +
                      "</Properties><Children>" + ComboObject("cb", kComboAt.y, more) +
                      "<UIObject Type=\"Container\" Name=\"Other\"><Properties>" + ComboProperty("XOffset", "200") +
                      ComboProperty("YOffset", "200") + ComboProperty("Width", "20") +
                      ComboProperty("Height", "20") + "</Properties></UIObject>" + children +
                      "</Children></UIObject></OrvicUILayout>");
    // The file name is relative to config/layout, where it was just written. After a second
    // restore the tests fetch controls and ids afresh, since those of the earlier page no longer
    // describe the current one.
    return m_lib->RestoreFromFile(L"combo.xml", 0) != 0;
  }
  // Looks the control up by name on each call, so it follows the page restored last. It yields
  // null when the control is of another type, and most callers use the result unchecked.
  IComboBox* Combo(const wchar_t* name = L"cb") { return dynamic_cast<IComboBox*>(m_lib->GetControl(Find(name))); }
  // Goes through the wrapper to the implementation object, which exposes what IComboBox does not,
  // such as the children's ids, the committed choice and ToggleDropDown.
  CComboBoxCore* Core(const wchar_t* name = L"cb") {
    auto* wrapper = dynamic_cast<CTComboBoxCtrl*>(m_lib->GetControl(Find(name)));
    return wrapper != nullptr ? wrapper->Core() : nullptr;
  }
  // The three lookups below pass this the id held by the core. A child that could not be made has
  // the id 0 there, so those helpers suit tests in which the child exists.
  IControl* Child(int id) { return m_lib->GetControl(id); }
  IControl* List() { return Child(Core()->GetListBoxId()); }
  IControl* EditControl() { return Child(Core()->GetEditId()); }
  IControl* Button() { return Child(Core()->GetButtonId()); }
  std::wstring EditText() {
    auto* edit = dynamic_cast<IEdit*>(EditControl());
    return edit != nullptr && edit->GetText() != nullptr ? edit->GetText() : L"<none>";
  }
  // With 0 as the second argument the rectangle is relative to the control's parent: the combo box
  // for the edit and the button, the page for the list. Tests that need screen coordinates call
  // GetRect with 1 instead.
  RECT RectOf(IControl* control) {
    RECT rect{};
    control->GetRect(&rect, 0);
    return rect;
  }
  // A left click on a control through the control manager, at a point in its coordinates.
  void Press(IControl* control, int x, int y) {
    // Hands the messages straight to the given control, so the test picks the target itself. The
    // move and the hover come before the press, in the order a real pointer would bring them.
    LRESULT result = 0;
    control->SendMessage(plat::WM_MOUSEMOVE, 0, ComboPoint(x, y), &result);
    control->SendMessage(plat::WM_MOUSEHOVER, 0, ComboPoint(x, y), &result);
    control->SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ComboPoint(x, y), &result);
    control->SendMessage(plat::WM_LBUTTONUP, 0, ComboPoint(x, y), &result);
  }
  // Names of the script functions called since the records were last cleared, in call order. Tests
  // compare the whole list, so an unexpected extra event fails them as surely as a missing one.
  std::vector<std::string> Calls() const {
    std::vector<std::string> names;
    for (const auto& call : DefaultRecordingScriptHost().GetCalls()) names.push_back(call.name);
    return names;
  }
  // Takes screen coordinates. The focus and mouse-leave tests use it to place the cursor over the
  // list or away from it, because whether the list stays open depends on that position.
  void PutCursor(POINT screen) { m_lib->SetCursorScreenPos(static_cast<float>(screen.x), static_cast<float>(screen.y)); }
};

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, CreatesTheListEditAndButtonWithTheirOwnSettings) {
  // TabStop is set on "cb" and not on "cb2", which sits lower at y 120 and is there to show that
  // the children's names do not collide.
  ASSERT_TRUE(Restore(ComboProperty("TabStop", "true"), ComboObject("cb2", 120, "")));
  CComboBoxCore* core = Core();
  ASSERT_NE(core, nullptr);
  const int list = core->GetListBoxId();
  const int edit = core->GetEditId();
  const int button = core->GetButtonId();
  ASSERT_NE(list, 0);
  // The ids stand in for the order of creation here: list, then edit, then button.
  EXPECT_LT(list, edit) << "the list box first";
  EXPECT_LT(edit, button);

  wchar_t name[64] = {};
  ASSERT_TRUE(m_lib->GetControlName(edit, name, 64));
  EXPECT_STREQ(name, L"cb__Edit__");
  ASSERT_TRUE(m_lib->GetControlName(button, name, 64));
  EXPECT_STREQ(name, L"cb__Button__");
  EXPECT_NE(Find(L"cb2__Edit__"), 0) << "each combo box names its children after itself";
  EXPECT_NE(Find(L"cb2__Button__"), 0);
  EXPECT_EQ(Child(edit)->GetParent(), m_lib->GetControl(Find(L"cb")));
  EXPECT_EQ(Child(button)->GetParent(), m_lib->GetControl(Find(L"cb")));
  // The list's parent is the page rather than the combo box, which is just 24 high. This is also
  // why the list's rectangles in later tests are in the page's coordinates.
  EXPECT_EQ(Child(list)->GetParent(), m_lib->GetControl(Find(L"Page"))) << "under the windowed ancestor";

  EXPECT_EQ(Child(list)->GetComponentId(), kListBoxCtrlId);
  EXPECT_EQ(Child(list)->IsVisible(), 0);
  CTListBoxCore* listCore = dynamic_cast<CTListBoxCtrl*>(Child(list))->Core();
  EXPECT_EQ(listCore->IsHoverSelect(), 1);
  CTEditCore* editCore = dynamic_cast<CTEditCtrl*>(Child(edit))->Core();
  EXPECT_EQ(editCore->IsMultiLine(), 0);
  EXPECT_EQ(editCore->GetTabStop(), 1) << "the tab stop goes to the edit";
  EXPECT_EQ(core->GetTabStop(), 0);
  EXPECT_EQ(dynamic_cast<CTButtonCtrl*>(Child(button))->Core()->GetNoFocusWhenLBD(), 1);
  // The interface must hand out the very control that the core's id leads to, not a second object
  // for the same list.
  EXPECT_EQ(dynamic_cast<IComboBox*>(m_lib->GetControl(Find(L"cb")))->GetListBox(), Child(list));
}

TEST_F(ComboBoxTest, PopupListBoxAsksForAWindowedListOnlyAtCreation) {
  ASSERT_TRUE(Restore(ComboProperty("PopupListBox", "true")));
  EXPECT_EQ(Core()->IsPopupWindowed(), 1);
  EXPECT_EQ(List()->GetComponentId(), kWinListBoxCtrlId);

  // The second page starts without the property. Setting it afterwards changes neither the flag
  // nor the kind of list, because the list box has been created by then.
  ASSERT_TRUE(Restore(""));
  CPropertySetHolder later;
  later->SetInt(kPropPopupListBox, 1);
  Combo()->SetProperty(later.Get());
  EXPECT_EQ(Core()->IsPopupWindowed(), 0);
  EXPECT_EQ(List()->GetComponentId(), kListBoxCtrlId);
}

// ---------------------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, TheEditAndTheButtonSitByTheTextHeightAndTheButtonSize) {
  // The edit and button rectangles are relative to the combo box's top left corner, within its 120
  // x 24.
  struct Case {
    std::string properties;
    RECT edit;
    RECT button;
  };
  // By default the button is 20 x 20 and ends 2 before the right edge: 98 to 118, centred from 2
  // to 22. The edit starts at 2, stops 3 before the button at 95, and is as high as the text: 12
  // gives (24 - 12) / 2 = 6 to 18, and 16 gives 4 to 20. In the last case the button spans 90 to
  // 120, its height of 40 is held to 24, and the edit ends at 87.
  const Case cases[] = {
      {ComboProperty("LogFont", "-12;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"), {2, 6, 95, 18}, {98, 2, 118, 22}},
      {"", {2, 6, 95, 18}, {98, 2, 118, 22}},
      {ComboProperty("LogFont", "16;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"), {2, 4, 95, 20}, {98, 2, 118, 22}},
      {ComboProperty("ButtonWidth", "30") + ComboProperty("ButtonHeight", "40") + ComboProperty("ButtonOffset", "0") +
           ComboProperty("EditXOffset", "5"),
       {5, 6, 87, 18},
       {90, 0, 120, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    ASSERT_TRUE(Restore(c.properties));
    EXPECT_EQ(RectOf(EditControl()), c.edit);
    EXPECT_EQ(RectOf(Button()), c.button);
  }
}

TEST_F(ComboBoxTest, TheDropDownIsSizedToItsRowsAndOpensDownOrUp) {
  struct Case {
    std::string properties;
    int items;
    RECT list;  // in the page's coordinates
  };
  // The top is 30 + 24 = 54 and a row is 20 high by default. Two items give 54 + 40 = 94; none or
  // ten give six rows, 54 + 120 = 174. Opening up puts the bottom at 30 and the top at 30 - 120 =
  // -90. Margins of 3 above and 5 below add 8, giving 182. Three visible rows of 15 end at 99 even
  // with five items. The x offset shifts both sides by 7 and keeps the width.
  const Case cases[] = {
      {"", 0, {20, 54, 140, 174}},
      {"", 10, {20, 54, 140, 174}},
      {"", 2, {20, 54, 140, 94}},
      {ComboProperty("PopupDirection", "Up"), 0, {20, -90, 140, 30}},
      {ComboProperty("ListBoxMargin", "4,3,0,5"), 0, {20, 54, 140, 182}},
      {ComboProperty("VisibleItemNum", "3") + ComboProperty("ItemHeight", "15"), 5, {20, 54, 140, 99}},
      {ComboProperty("ListBoxXOffset", "7"), 1, {27, 54, 147, 74}},
      {ComboProperty("PopupDirection", "Adjust"), 0, {20, 30, 140, 54}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties + " with " + std::to_string(c.items) + " items");
    ASSERT_TRUE(Restore(c.properties));
    // The rows go in before the list opens, so this checks the size computed on opening. Resizing
    // a list that is already open is covered by the item operations test.
    for (int i = 0; i < c.items; ++i) Combo()->AddString((L"item" + std::to_wstring(i)).c_str());
    Core()->ToggleDropDown();
    EXPECT_EQ(List()->IsVisible(), 1);
    EXPECT_EQ(RectOf(List()), c.list);
  }
}

// ---------------------------------------------------------------------------------------
// Opening, closing and choosing
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, TheButtonOpensTheListAfterOnCBDropDownAndClosesItAgain) {
  ASSERT_TRUE(Restore(ComboProperty("OnCBDropDown", "DropDown")));
  Combo()->AddString(L"One");
  Combo()->AddString(L"Two");
  RecordingControlHook hook;
  // Starts as true so that the check below also fails if the event never reaches the hook.
  bool shownAtDropDown = true;
  // The event's key is read from entry 4 of the set. Visibility has to be sampled inside the
  // callback, because by the time Press returns the list is already showing.
  hook.onEvent = [&](int, IPropertySet* set) {
    if (static_cast<std::uint32_t>(set->GetInt(4, 0)) == kEventKeyComboDropDown) shownAtDropDown = List()->IsVisible() != 0;
  };
  ASSERT_TRUE(m_lib->AddHook(Find(L"cb"), &hook));

  Press(Button(), 5, 5);
  EXPECT_FALSE(shownAtDropDown) << "the script hears OnCBDropDown before the list shows";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"DropDown"}));
  EXPECT_EQ(List()->IsVisible(), 1);
  EXPECT_EQ(m_lib->GetFocusControl(), Core()->GetEditId()) << "the combo box took the focus for its edit";
  // Two rows of 20 under the combo box: 54 + 40 = 94.
  EXPECT_EQ(RectOf(List()), (RECT{20, 54, 140, 94}));

  Press(Button(), 5, 5);
  EXPECT_EQ(List()->IsVisible(), 0);
  EXPECT_EQ(Calls().size(), 1u) << "closing fires nothing";
  // The hook is a local object, so it must be detached before the test returns and destroys it.
  m_lib->RemoveHook(Find(L"cb"), &hook);
}

TEST_F(ComboBoxTest, ADropListOpensOnAPressAndItsEditLetsTheMouseThrough) {
  ASSERT_TRUE(Restore(ComboProperty("Droplist", "true")));
  EXPECT_EQ(Core()->IsDropList(), 1);
  CPropertySetHolder service;
  // The service comes back as a pointer stored in the property set under its own key, hence the
  // cast from the stored number.
  m_lib->QueryService(service.Get(), kServiceKeyNodeTree);
  auto* tree = reinterpret_cast<IUINodeTree*>(service->GetDWord(kServiceKeyNodeTree, 0));
  ASSERT_NE(tree, nullptr);
  // With the edit transparent to hit testing, a press over its text lands on the combo box itself,
  // which is what opens a drop list.
  EXPECT_EQ(tree->GetNodeHitTransparent(Core()->GetEditId()), 1);
  LRESULT result = 0;
  // The point (10, 10) lies inside the edit's strip of 2 to 95 by 6 to 18. Sending it to the combo
  // box stands for a press that the edit let through.
  Combo()->SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ComboPoint(10, 10), &result);
  EXPECT_EQ(List()->IsVisible(), 1);
  Combo()->SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ComboPoint(10, 10), &result);
  EXPECT_EQ(List()->IsVisible(), 0) << "a press while open closes it";

  ASSERT_TRUE(Restore(""));
  Combo()->SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ComboPoint(10, 10), &result);
  EXPECT_EQ(List()->IsVisible(), 0) << "only a drop list opens on a press";
}

TEST_F(ComboBoxTest, TakingAnItemFillsTheEditAndFiresTheSelectionEvents) {
  // The channel reads its masks when the combo box is made.
  Orvic::FindLoadedFactory()->SetTraceMasks(kComboBoxCtrlId, Orvic::TraceContext::kTraceBit, 0);
  ASSERT_TRUE(Restore(ComboProperty("OnCBSelChanged", "SelChanged") + ComboProperty("OnCBSelectItem", "SelectItem") +
                      ComboProperty("OnCBTextChanged", "TextChanged")));
  IComboBox* combo = Combo();
  for (const wchar_t* text : {L"One", L"Two", L"Three"}) combo->AddString(text);
  DebugCapture debug;
  // The capture is already running here, so opening the list must add no trace line to the two
  // expected below. In the open list y 50 falls in row 50 / 20 = 2, counted from zero, which is
  // "Three".
  Core()->ToggleDropDown();
  // A click on the third row of the open list.
  Press(List(), 30, 50);
  // The masks belong to the factory and not to this combo box, so they are put back for the
  // controls made later. The combo box under test has read its own already.
  Orvic::FindLoadedFactory()->SetTraceMasks(kComboBoxCtrlId, 0, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelChanged", "SelectItem"}));
  EXPECT_EQ(EditText(), L"Three");
  EXPECT_EQ(List()->IsVisible(), 0);
  EXPECT_EQ(Core()->GetCommittedSel(), 2);
  // The prefix is made of the current thread's id, the component id from name2id.xml and the kind
  // of line, so it has to be built at run time.
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M372][Trace]";
  EXPECT_EQ(debug.lines(),
            (std::vector<std::wstring>{prefix + L"CComboBoxCore send EI_COMBOBOX_SELCHANGED msg : sel = 2\n",
                                       prefix + L"CComboBoxCore send EI_COMBOBOX_SELECTITEM msg : sel = 2\n"}));

  // The same item again: chosen, not changed.
  DefaultRecordingScriptHost().ClearRecords();
  // Index 2 is already the committed choice, so the selection event fires without the change
  // event.
  EXPECT_EQ(combo->SetCurSel(2), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelectItem"}));

  // Typing forgets the committed choice, so the same item counts as a change again.
  DefaultRecordingScriptHost().ClearRecords();
  LRESULT typed = 0;
  // Sent straight to the edit, so the test needs no focus or window input. This character is the
  // source of the single TextChanged below; writing "Three" back into the edit on the choice adds
  // none.
  EditControl()->SendMessage(plat::WM_CHAR, L'x', 0, &typed);
  EXPECT_EQ(Core()->GetCommittedSel(), -1);
  EXPECT_EQ(combo->SetCurSel(2), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TextChanged", "SelChanged", "SelectItem"}));
  EXPECT_EQ(EditText(), L"Three");
}

TEST_F(ComboBoxTest, ARowTooLongForTheTextBufferShowsAnEmptyEdit) {
  ASSERT_TRUE(Restore(""));
  IComboBox* combo = Combo();
  combo->AddString(L"Short");
  // 300 characters are more than the combo box's text buffer takes. The row's text is then not cut
  // to fit: the edit becomes empty, yet the choice still counts and is committed as index 1.
  const std::wstring longText(300, L'w');
  combo->AddString(longText.c_str());
  EXPECT_EQ(combo->SetCurSel(0), 1);
  EXPECT_EQ(EditText(), L"Short");
  EXPECT_EQ(combo->SetCurSel(1), 1);
  EXPECT_EQ(EditText(), L"");
  EXPECT_EQ(Core()->GetCommittedSel(), 1);
}

// ---------------------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, TextOperationsSelectMatchingItemsAndOtherwiseFillTheEdit) {
  ASSERT_TRUE(Restore(ComboProperty("OnCBSelChanged", "SelChanged")));
  IComboBox* combo = Combo();
  for (const wchar_t* text : {L"One", L"Two", L"Three"}) combo->AddString(text);
  // An exact match with a row selects that row, so the text, the committed choice and the list's
  // selection move together and the call returns 1.
  EXPECT_EQ(combo->SetText(L"Two"), 1);
  EXPECT_EQ(EditText(), L"Two");
  EXPECT_EQ(Core()->GetCommittedSel(), 1);
  EXPECT_EQ(combo->GetCurSel(), 1);

  // Without a match the text still goes into the edit and the return value is 0. The 0 therefore
  // says that no item was chosen, not that the edit was left alone.
  EXPECT_EQ(combo->SetText(L"three"), 0) << "case matters";
  EXPECT_EQ(EditText(), L"three");
  EXPECT_EQ(combo->GetCurSel(), 1) << "the list keeps its selection";

  // A null text changes nothing, unlike an empty choice: the edit still holds "three".
  EXPECT_EQ(combo->SetText(nullptr), 0);
  EXPECT_EQ(EditText(), L"three");

  // Index -1 clears the edit and forgets the committed choice, though it returns 0. That is why
  // choosing item 0 next counts as a change and fires SelChanged.
  EXPECT_EQ(combo->SetCurSel(-1), 0);
  EXPECT_EQ(EditText(), L"");
  EXPECT_EQ(Core()->GetCommittedSel(), -1);
  DefaultRecordingScriptHost().ClearRecords();
  EXPECT_EQ(combo->SetCurSel(0), 1);
  EXPECT_EQ(EditText(), L"One");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SelChanged"}));

  // GetText copies only what fits.
  wchar_t small[3] = {L'a', L'b', L'\0'};
  // "One" needs four characters with its terminator, so a buffer of three is left as it was
  // instead of receiving a cut text. The caller's buffer is returned either way.
  EXPECT_EQ(combo->GetText(small, 3), small);
  EXPECT_STREQ(small, L"ab");
  wchar_t big[8] = {};
  EXPECT_STREQ(combo->GetText(big, 8), L"One");

  EXPECT_EQ(combo->ReplaceSel(L"!"), 1);
  // Looks for the mark anywhere in the text, so the test does not depend on where the caret or the
  // selection stood.
  EXPECT_NE(EditText().find(L'!'), std::wstring::npos);

  // Emptying the list must empty the edit as well, or it would go on showing an item that no
  // longer exists.
  combo->ResetContent();
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_EQ(EditText(), L"");
}

TEST_F(ComboBoxTest, ItemOperationsReachTheListAndMoveAnOpenDropDown) {
  ASSERT_TRUE(Restore(""));
  IComboBox* combo = Combo();
  auto* list = dynamic_cast<IListBox*>(List());
  ASSERT_NE(list, nullptr);
  // These three calls make the rows Red 0, Plain 1 and Icon 2. Plain and Icon both pass a data
  // value, and it is kept just for the row that comes with an image.
  EXPECT_EQ(combo->AddItem(L"Red", 0x0000FF), 1);
  EXPECT_EQ(combo->AddItemEx(L"Plain", 0, nullptr, 77), 1);
  EXPECT_EQ(combo->AddItemEx(L"Icon", 0, L"icon.png", 55), 1);
  int data = -1;
  EXPECT_EQ(combo->GetItemData(1, &data), 1);
  EXPECT_EQ(data, 0) << "without an image the data is dropped";
  EXPECT_EQ(combo->GetItemData(2, &data), 1);
  EXPECT_EQ(data, 55);
  EXPECT_EQ(list->GetItemOffset(2).first, kListBoxDefaultTextOffset) << "the data is not the row's text offset";
  // Inserting shifts the rows after it. When the insertions are done the order is First, Second,
  // Third, Fourth, Red, Plain, Icon, so index 6 below is the Icon row whose data was 55.
  EXPECT_EQ(combo->InsertItemEx(L"First", 0, 0, nullptr, 9), 1);
  EXPECT_EQ(combo->GetItemData(0, &data), 1);
  EXPECT_EQ(data, 0);
  EXPECT_EQ(combo->InsertItemEx(L"Second", 1, 0, L"icon.png", 8), 1);
  EXPECT_EQ(combo->GetItemData(1, &data), 1);
  EXPECT_EQ(data, 8);
  EXPECT_EQ(combo->InsertItem(L"Third", 2, 0x00FF00), 1);
  EXPECT_EQ(combo->InsertString(L"Fourth", 3), 1);
  // Index 40 is far past the end, so the insertion is refused and not turned into an append; the
  // count of 7 that follows confirms it.
  EXPECT_EQ(combo->InsertString(L"Nowhere", 40), 0);
  EXPECT_EQ(combo->GetCount(), 7);
  EXPECT_EQ(combo->SetItemData(6, 3), 1);
  EXPECT_EQ(combo->GetItemData(6, &data), 1);
  EXPECT_EQ(data, 3);
  // State 0 disables the row, which the test reads back from the row's own control in the list.
  EXPECT_EQ(combo->SetItemState(0, 0), 1);
  EXPECT_EQ(list->GetItemControl(0)->IsDisabled(), 1);

  // Six rows high while open; deleting down to two shrinks it.
  Core()->ToggleDropDown();
  // Seven rows exist, but the drop-down stops at six: 54 + 120 = 174.
  EXPECT_EQ(RectOf(List()).bottom, 54 + 6 * 20);
  // Deletes from the front five times, 7 - 5 = 2 rows. The open list has to follow by itself,
  // since nothing toggles it in between; adding a row then makes it grow to 54 + 60 = 114.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(combo->DeleteItem(0), 1);
  EXPECT_EQ(RectOf(List()).bottom, 54 + 2 * 20);
  combo->AddString(L"More");
  EXPECT_EQ(RectOf(List()).bottom, 54 + 3 * 20);
  EXPECT_EQ(combo->DeleteItem(9), 0);
}

TEST_F(ComboBoxTest, DeletingTheChosenItemOfADropListEmptiesTheEdit) {
  ASSERT_TRUE(Restore(ComboProperty("Droplist", "true")));
  IComboBox* combo = Combo();
  for (const wchar_t* text : {L"One", L"Two"}) combo->AddString(text);
  ASSERT_EQ(combo->SetCurSel(1), 1);
  // Removing "One" in front of the chosen "Two" moves the choice from index 1 to 0. The committed
  // index has to follow, or the next deletion at 0 would not be recognised as that of the chosen
  // item.
  EXPECT_EQ(combo->DeleteItem(0), 1);
  EXPECT_EQ(EditText(), L"Two") << "another row leaves the edit";
  EXPECT_EQ(Core()->GetCommittedSel(), 0) << "the list's selection moved up";
  EXPECT_EQ(combo->DeleteItem(0), 1);
  EXPECT_EQ(EditText(), L"");
  EXPECT_EQ(Core()->GetCommittedSel(), -1);
}

// ---------------------------------------------------------------------------------------
// Focus
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, TheFocusGoesToTheEditUnlessItCannotTakeIt) {
  ASSERT_TRUE(Restore(""));
  Combo()->SetFocus();
  EXPECT_EQ(m_lib->GetFocusControl(), Core()->GetEditId());
  // Disabling the edit makes the button the fallback for the focus. It needs no undoing, because
  // the page is restored anew below.
  EditControl()->Enable(0);
  Combo()->SetFocus();
  EXPECT_EQ(m_lib->GetFocusControl(), Core()->GetButtonId());

  ASSERT_TRUE(Restore(ComboProperty("Droplist", "true")));
  // In a drop list the button takes the focus although the edit is enabled.
  Combo()->SetFocus();
  EXPECT_EQ(m_lib->GetFocusControl(), Core()->GetButtonId());
}

TEST_F(ComboBoxTest, TheListStaysOpenWhileTheFocusMovesInsideOrTheCursorIsOverIt) {
  ASSERT_TRUE(Restore(ComboProperty("OnKillFocus", "KillFocus")));
  Combo()->AddString(L"One");
  Core()->ToggleDropDown();
  // Opening the list also brought the focus to the edit, so the next step really is a move from
  // the edit to the button.
  ASSERT_EQ(m_lib->GetFocusControl(), Core()->GetEditId());
  m_lib->SetFocusControl(Core()->GetButtonId());
  EXPECT_EQ(List()->IsVisible(), 1) << "from the edit to the button";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"KillFocus"})) << "the edit's kill focus as the combo box's";

  // To a control outside while the cursor is over the list: still open.
  RECT list{};
  // The 1 asks for screen coordinates, which is what PutCursor expects; the parent-relative
  // rectangle would put the cursor elsewhere.
  List()->GetRect(&list, 1);
  PutCursor(POINT{list.left + 5, list.top + 5});
  // Brings the focus back inside and then clears the records, so that the list of calls below
  // holds nothing but the move to "Other".
  m_lib->SetFocusControl(Core()->GetEditId());
  DefaultRecordingScriptHost().ClearRecords();
  m_lib->SetFocusControl(Find(L"Other"));
  EXPECT_EQ(List()->IsVisible(), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"KillFocus"})) << "one event for the focus leaving";

  // And again with the cursor elsewhere: closed.
  Orvic::FindLoadedFactory()->SetTraceMasks(kComboBoxCtrlId, Orvic::TraceContext::kTraceBit, 0);
  // The page has to be restored after the masks are set, since a combo box reads them when it is
  // made.
  ASSERT_TRUE(Restore(""));
  Combo()->AddString(L"One");
  Core()->ToggleDropDown();
  // The page starts at (100, 80), so the screen's corner is certainly not over the list.
  PutCursor(POINT{0, 0});
  // Capturing begins after the list has opened, which leaves just the two lines written while the
  // focus goes away.
  DebugCapture debug;
  m_lib->SetFocusControl(Find(L"Other"));
  Orvic::FindLoadedFactory()->SetTraceMasks(kComboBoxCtrlId, 0, 0);
  EXPECT_EQ(List()->IsVisible(), 0);
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M372][Trace]";
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{prefix + L"Combobox WM_KILLFOCUS\n",
                                                      prefix + L"Combobox killfocus not because in listbox!\n"}));
}

TEST_F(ComboBoxTest, TheMouseLeavingTheListHidesItOnlyForAControlOutsideItWhileOverIt) {
  ASSERT_TRUE(Restore(""));
  Combo()->AddString(L"One");
  Core()->ToggleDropDown();
  RECT list{};
  List()->GetRect(&list, 1);
  LRESULT result = 0;
  // The cursor left the list's rectangle: the combo box keeps the focus, the list stays.
  PutCursor(POINT{list.left + 5, list.top + 5});
  // With the cursor over the list, losing the focus does not close it. This gives the state the
  // rest of the test needs: the list open while the focus is on a control outside.
  m_lib->SetFocusControl(Find(L"Other"));
  ASSERT_EQ(List()->IsVisible(), 1);
  PutCursor(POINT{list.right + 30, list.bottom + 30});
  // The message's wParam carries the id of the control the hover moves to. As the cursor is
  // outside the list's rectangle, the combo box takes the focus back into its edit and the list
  // stays, even though that control is outside.
  List()->SendMessage(plat::WM_MOUSELEAVE, static_cast<WPARAM>(Find(L"Other")), 0, &result);
  EXPECT_EQ(List()->IsVisible(), 1);
  EXPECT_EQ(m_lib->GetFocusControl(), Core()->GetEditId());
  // Over the list, the hover moving to one of its rows: stays.
  PutCursor(POINT{list.left + 5, list.top + 5});
  // The row's own control id is needed here: a control inside the list as the hover's new target
  // means that the mouse has not really left it.
  const int row = dynamic_cast<IListBox*>(List())->GetItemControl(0)->GetControlID();
  List()->SendMessage(plat::WM_MOUSELEAVE, static_cast<WPARAM>(row), 0, &result);
  EXPECT_EQ(List()->IsVisible(), 1);
  // Over the list, the hover on a control outside it: hidden.
  List()->SendMessage(plat::WM_MOUSELEAVE, static_cast<WPARAM>(Find(L"Other")), 0, &result);
  EXPECT_EQ(List()->IsVisible(), 0);
}

TEST_F(ComboBoxTest, HidingTheComboBoxHidesItsListAndEnablingReachesTheChildren) {
  ASSERT_TRUE(Restore(""));
  Core()->ToggleDropDown();
  ASSERT_EQ(List()->IsVisible(), 1);
  // The list is a child of the page, so hiding the combo box would not take it along by parentage
  // alone; it has to be hidden explicitly.
  Combo()->Show(0);
  EXPECT_EQ(List()->IsVisible(), 0);
  Combo()->Show(1);
  Combo()->Enable(0);
  EXPECT_EQ(EditControl()->IsDisabled(), 1);
  EXPECT_EQ(Button()->IsDisabled(), 1);
}

// ---------------------------------------------------------------------------------------
// Translation
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, ChildMessagesBecomeTheComboBoxsOwnEvents) {
  ASSERT_TRUE(Restore(ComboProperty("OnLButtonDown", "Down") + ComboProperty("OnLButtonUp", "Up") +
                      ComboProperty("OnKeyDown", "Key") + ComboProperty("OnDBClick", "Double") +
                      ComboProperty("OnMouseMove", "Move")));
  const int combo = Find(L"cb");
  // Pairs of control id and message, kept in order of arrival to show that the combo box speaks
  // under its own id and not under that of a child.
  std::vector<std::pair<int, int>> raw;
  RecordingControlHook hook;
  hook.onEvent = [&](int id, IPropertySet* set) {
    const int message = set->GetInt(0, 0);
    // The range from WM_MOUSEMOVE to WM_LBUTTONDBLCLK covers the move, press, release and double
    // click sent below. Other messages that reach the combo box, such as those about focus, are
    // left out of the comparison.
    const bool mouseOrKey = message == static_cast<int>(plat::WM_KEYDOWN) ||
                            (message >= static_cast<int>(plat::WM_MOUSEMOVE) && message <= static_cast<int>(plat::WM_LBUTTONDBLCLK));
    if (static_cast<std::uint32_t>(set->GetInt(4, 0)) == 0x300010 && id == combo && mouseOrKey) raw.emplace_back(id, message);
  };
  ASSERT_TRUE(m_lib->AddHook(combo, &hook));
  LRESULT result = 0;
  // Held just around the press, because the modifier flags are taken from the keyboard's state at
  // that moment. Both are let go before the next message.
  m_driver.set_key_held(plat::VK_RCONTROL, true);
  m_driver.set_key_held(plat::VK_LSHIFT, true);
  EditControl()->SendMessage(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ComboPoint(5, 3), &result);
  m_driver.set_key_held(plat::VK_RCONTROL, false);
  m_driver.set_key_held(plat::VK_LSHIFT, false);
  EditControl()->SendMessage(plat::WM_LBUTTONUP, 0, ComboPoint(5, 3), &result);
  EditControl()->SendMessage(plat::WM_MOUSEMOVE, 0, ComboPoint(6, 3), &result);
  Button()->SendMessage(plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, ComboPoint(1, 2), &result);
  EditControl()->SendMessage(plat::WM_KEYDOWN, 0x41, 0x1E0001, &result);

  const auto calls = DefaultRecordingScriptHost().GetCalls();
  // Five messages are sent but three script calls result. The release and the move do not call
  // their functions although both are set, and are checked through the hook instead.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].name, "Down");
  // One letter stands for each argument: the object, four integers and three flags, eight
  // together.
  EXPECT_EQ(calls[0].signature, "oiiiibbb");
  ASSERT_EQ(calls[0].args.size(), 8u);
  EXPECT_EQ(calls[0].args[1].integer, combo);
  // The press was at (5, 3) in the edit, whose corner lies at (2, 6) in the combo box, so the
  // script gets (7, 9).
  EXPECT_EQ(calls[0].args[2].integer, 5 + 2) << "x in the combo box";
  EXPECT_EQ(calls[0].args[3].integer, 3 + 6) << "y in the combo box";
  EXPECT_EQ(calls[0].args[4].integer, static_cast<std::int64_t>(plat::MK_LBUTTON));
  EXPECT_TRUE(calls[0].args[5].boolean) << "the right control key";
  EXPECT_TRUE(calls[0].args[6].boolean);
  EXPECT_FALSE(calls[0].args[7].boolean);
  EXPECT_EQ(calls[1].name, "Double");
  ASSERT_EQ(calls[1].args.size(), 4u);
  // The button's corner is at (98, 2), so its point (1, 2) becomes (99, 4).
  EXPECT_EQ(calls[1].args[2].integer, 98 + 1);
  EXPECT_EQ(calls[1].args[3].integer, 2 + 2);
  EXPECT_EQ(calls[2].name, "Key");
  ASSERT_EQ(calls[2].args.size(), 4u);
  // The key code and the lParam pass through unchanged; unlike the mouse messages they hold no
  // position to translate.
  EXPECT_EQ(calls[2].args[2].integer, 0x41);
  EXPECT_EQ(calls[2].args[3].integer, 0x1E0001);
  // The release and the move reach the hooks as the combo box's raw message events.
  const std::vector<std::pair<int, int>> expected = {
      {combo, static_cast<int>(plat::WM_LBUTTONDOWN)}, {combo, static_cast<int>(plat::WM_LBUTTONUP)},
      {combo, static_cast<int>(plat::WM_MOUSEMOVE)},   {combo, static_cast<int>(plat::WM_LBUTTONDBLCLK)},
      {combo, static_cast<int>(plat::WM_KEYDOWN)}};
  EXPECT_EQ(raw, expected);
  m_lib->RemoveHook(combo, &hook);
}

// ---------------------------------------------------------------------------------------
// End to end
// ---------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, ClicksOnTheButtonAndAnItemChooseItAndTheWindowShowsIt) {
  ASSERT_TRUE(Restore(ComboProperty("Content", "One|Two|Three") + ComboProperty("OnCBSelChanged", "SelChanged") +
                      ComboProperty("OnCBDropDown", "DropDown") + ComboProperty("Background", "COLOR:RGB:255,255,255;") +
                      ComboProperty("TextColor", "RGB:0,0,0") +
                      ComboProperty("LogFont", "-12;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed")));
  // Confirms that Content was split at the "|" set up in uiconfig.xml. Without that file's
  // delimiter the clicks below would have no second row to hit.
  ASSERT_EQ(Combo()->GetCount(), 3);
  const HWND window = Combo()->GetHostWindow();
  ASSERT_NE(window, nullptr);
  // Turns a point in the page into a screen position and injects it as real input, so hit testing
  // and routing are covered too. The queue is pumped after the move so that the pointer has
  // arrived before the press.
  const auto click = [&](POINT inPage) {
    const POINT at{kComboPageOrigin.x + inPage.x, kComboPageOrigin.y + inPage.y};
    plat::headless::InjectMouseMove(at);
    m_driver.pump_until_idle();
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
    m_driver.pump_until_idle();
  };
  // The button lies at (98, 2) .. (118, 22) in the combo box.
  click(POINT{kComboAt.x + 108, kComboAt.y + 12});
  // The next click relies on the list being open. It lands 30 below the list's top, in row 30 / 20
  // = 1, which is "Two".
  ASSERT_EQ(List()->IsVisible(), 1);
  // The second row of the list under the combo box.
  click(POINT{kComboAt.x + 40, kComboAt.y + 24 + 30});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"DropDown", "SelChanged"}));
  EXPECT_EQ(EditText(), L"Two");
  EXPECT_EQ(List()->IsVisible(), 0);

  // The page's window keeps a pointer to its control in its user data; the capture needs that
  // control rather than the window handle.
  auto* page = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(window, plat::GWLP_USERDATA));
  const auto capture = SettledPlain(page);
  ASSERT_TRUE(capture.has_value());
  // Dark text pixels inside the edit strip, none where the list was.
  const RECT text = BoxOf(*capture, RECT{kComboAt.x + 2, kComboAt.y + 6, kComboAt.x + 95, kComboAt.y + 18},
                          [](std::uint32_t pixel) { return (pixel & 0xFFu) < 0x80u; });
  // BoxOf reports a box whose right is less than its left when no pixel matches, so this
  // comparison means that at least one dark pixel was found.
  EXPECT_GE(text.right, text.left) << "the item's text shows in the edit";
  // Starts at 30, clear of the combo box's bottom at 24, and reaches past the last row's end at 24
  // + 60 = 84. On the white page a single pixel of another colour here would mean that something
  // of the list remained.
  const RECT below = BoxOf(*capture, RECT{kComboAt.x, kComboAt.y + 30, kComboAt.x + 120, kComboAt.y + 140},
                           [](std::uint32_t pixel) { return (pixel & 0xFFFFFFu) != 0xFFFFFFu; });
  EXPECT_LT(below.right, below.left) << "the list is hidden again";
}

// Keys typed after a press on the edit: the edit takes the characters and Backspace, and its
// key and character messages become the combo box's own events beside the text changes.
TEST_F(ComboBoxTest, KeysTypedAfterAPressOnTheEditEditItAndBecomeTheComboBoxsEvents) {
  ASSERT_TRUE(Restore(ComboProperty("OnKeyDown", "Key") + ComboProperty("OnChar", "Char") +
                      ComboProperty("OnCBTextChanged", "Changed") +
                      ComboProperty("Background", "COLOR:RGB:255,255,255;") +
                      ComboProperty("LogFont", "-12;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed")));
  // A screen position: the point (40, 12) in the combo box is well inside the edit's strip.
  const POINT edit{kComboPageOrigin.x + kComboAt.x + 40, kComboPageOrigin.y + kComboAt.y + 12};
  m_driver.mouse_move(edit.x, edit.y);
  m_driver.click(edit.x, edit.y);
  m_driver.pump_until_idle();
  ASSERT_EQ(m_lib->GetFocusControl(), Core()->GetEditId());
  // Drops whatever the click itself caused, so the order checked below belongs to the three keys
  // alone.
  DefaultRecordingScriptHost().ClearRecords();
  m_driver.key_press('A');
  m_driver.key_press('B');
  m_driver.key_press(plat::VK_BACK);
  m_driver.pump_until_idle();
  // No shift key is held, so 'A' types "a"; "b" follows and Backspace removes it.
  EXPECT_EQ(EditText(), L"a");
  // A letter's key-down, then its character with the text change it made; Backspace changes
  // the text on its key-down.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Key", "Changed", "Char", "Key", "Changed", "Char", "Changed", "Key",
                                               "Char"}));
  const auto chars = DefaultRecordingScriptHost().GetCallsTo("Char");
  ASSERT_EQ(chars.size(), 3u);
  ASSERT_GE(chars[0].args.size(), 3u);
  EXPECT_EQ(chars[0].args[2].integer, L'a');
  // Backspace also arrives as a character, but the text was already changed on its key-down, so no
  // second Changed goes with it.
  EXPECT_EQ(chars[2].args[2].integer, plat::VK_BACK);
}

// A windowed drop-down is a popup owned by the page's window, not a child clipped by it: on a
// page 70 high its rows reach below the page, and a click there still chooses.
TEST_F(ComboBoxTest, AWindowedDropDownTallerThanItsPageReachesBelowItAndTakesClicks) {
  // The combo box ends at 30 + 24 = 54 on a page 70 high, which leaves 16 for five rows of 20.
  // Most of the list therefore has to lie outside the page's window.
  ASSERT_TRUE(Restore(ComboProperty("PopupListBox", "true") + ComboProperty("Content", "One|Two|Three|Four|Five") +
                          ComboProperty("ItemHeight", "20"),
                      "", 70));
  const HWND page = Combo()->GetHostWindow();
  const HWND listWindow = List()->GetHostWindow();
  ASSERT_NE(listWindow, nullptr);
  ASSERT_NE(listWindow, page);
  // A child window would be clipped to the page. Being a popup frees the list from that, and the
  // owner checked below still ties it to the page.
  EXPECT_EQ(plat::GetWindowLongPtrW(listWindow, plat::GWL_STYLE) & plat::WS_CHILD, 0);
  EXPECT_NE(plat::GetWindowLongPtrW(listWindow, plat::GWL_STYLE) & plat::WS_POPUP, 0);
  EXPECT_EQ(plat::GetWindow(listWindow, plat::GW_OWNER), page);

  // Takes screen coordinates, unlike the lambda of the same name in the test above, because the
  // list has a window of its own outside the page.
  const auto click = [&](POINT at) {
    plat::headless::InjectMouseMove(at);
    m_driver.pump_until_idle();
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
    m_driver.pump_until_idle();
  };
  // The button lies at (98, 2) .. (118, 22) in the combo box.
  click(POINT{kComboPageOrigin.x + kComboAt.x + 108, kComboPageOrigin.y + kComboAt.y + 12});
  ASSERT_EQ(List()->IsVisible(), 1);
  // Checks the native window as well as the control's own flag, since a windowed list has to keep
  // the two in step.
  EXPECT_NE(plat::IsWindowVisible(listWindow), 0);
  RECT pageRect{};
  plat::GetWindowRect(page, &pageRect);
  RECT listRect{};
  plat::GetWindowRect(listWindow, &listRect);
  EXPECT_EQ(listRect.top, kComboPageOrigin.y + kComboAt.y + 24) << "right under the combo box";
  EXPECT_GT(listRect.bottom, pageRect.bottom) << "partly below the page's window";
  // The fourth row (20 high, after the list's top margin) stands below the page.
  const POINT fourth{listRect.left + 40, listRect.top + 3 * 20 + 10};
  // The list's top is at 80 + 30 + 24 = 134 on the screen, so the fourth row's middle is at 134 +
  // 60 + 10 = 204, below the page's bottom at 150. If this did not hold, the click would prove
  // nothing.
  ASSERT_GT(fourth.y, pageRect.bottom);
  EXPECT_EQ(plat::WindowFromPoint(fourth), listWindow);
  EXPECT_EQ(plat::GetActiveWindow(), page) << "opening it activates nothing";
  click(fourth);
  EXPECT_EQ(EditText(), L"Four");
  EXPECT_EQ(List()->IsVisible(), 0);
  EXPECT_EQ(plat::GetActiveWindow(), page) << "a press on the drop-down leaves the page active";
  EXPECT_EQ(plat::GetFocus(), page) << "and the keyboard focus with it";
}

// ---------------------------------------------------------------------------------------
// Bad input
// ---------------------------------------------------------------------------------------

TEST(ComboBoxIntList, TakesValuesUpToTheFirstMissingOrMalformedOne) {
  // "taken" is the expected return value, the number of values read. "values" is the whole array
  // afterwards, including the entries that must stay untouched.
  struct Case {
    const wchar_t* text;
    int taken;
    int values[4];
  };
  // A space before a number is accepted, one before the comma ends the scan: "7 ,8" gives 7 alone.
  // A number out of range is held at INT_MAX or INT_MIN and the scan goes on. The fifth value of "
  // 7, -8,+9,10,11" is ignored because there is room for four.
  const Case cases[] = {
      {L"4,3,0,5", 4, {4, 3, 0, 5}},
      {L"1,2", 2, {1, 2, 0, 0}},
      {L"1;2", 1, {1, 0, 0, 0}},
      {L"x,2", 0, {4, 0, 0, 0}},
      {L" 7, -8,+9,10,11", 4, {7, -8, 9, 10}},
      {L"7 ,8", 1, {7, 0, 0, 0}},
      {L"99999999999,-99999999999,3", 3, {INT_MAX, INT_MIN, 3, 0}},
      {L"", 0, {4, 0, 0, 0}},
      {L"5,,6", 1, {5, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Seeded with 4 in front, so a scan that takes nothing can be told from one that wrote a zero.
    int values[4] = {4, 0, 0, 0};
    EXPECT_EQ(Orvic::ScanComboIntList(c.text, values, 4), c.taken) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i], c.values[i]) << c.text << " " << i;
  }
  // With a null text the scan returns 0 before touching the output, which is null here as well.
  EXPECT_EQ(Orvic::ScanComboIntList(nullptr, nullptr, 4), 0);
}

TEST_F(ComboBoxTest, APartialListBoxMarginKeepsTheRestAtItsDefaults) {
  ASSERT_TRUE(Restore(ComboProperty("ListBoxMargin", "9,3")));
  // The values fill left, top, right and bottom in that order, so "9,3" leaves right and bottom at
  // 0.
  EXPECT_EQ(Core()->GetListMargin(), (RECT{9, 3, 0, 0}));
  ASSERT_TRUE(Restore(ComboProperty("ListBoxMargin", "a,3")));
  // The scan stops at the bad first value and the 3 behind it is not used, so the default of 4 on
  // the left and 0 elsewhere stands.
  EXPECT_EQ(Core()->GetListMargin(), (RECT{4, 0, 0, 0}));
}

TEST_F(ComboBoxTest, AChildThatCannotBeMadeIsSkipped) {
  // The ids in this set are component types that the fixture refuses to create. It has to be
  // filled before Restore, since the children are made while the page is restored.
  m_refusedIds.insert(kEditCtrlId);
  ASSERT_TRUE(Restore(""));
  EXPECT_EQ(Core()->GetEditId(), 0);
  EXPECT_NE(Core()->GetButtonId(), 0);
  IComboBox* combo = Combo();
  // Holds a text beforehand to show that GetText without an edit leaves the buffer as it is and
  // still returns it.
  wchar_t buffer[4] = {L'z', L'\0'};
  EXPECT_EQ(combo->GetText(buffer, 4), buffer);
  EXPECT_STREQ(buffer, L"z");
  EXPECT_EQ(combo->Copy(), 0);
  EXPECT_EQ(combo->Paste(), 0);
  EXPECT_EQ(combo->ReplaceSel(L"a"), 0);
  combo->SetFocus();
  EXPECT_EQ(m_lib->GetFocusControl(), 0);
  combo->AddString(L"One");
  EXPECT_EQ(combo->SetCurSel(0), 1) << "the choice is taken without an edit";
  EXPECT_EQ(Core()->GetCommittedSel(), 0);
  // Lets the edit be made again, so that the second half tests the missing list box on its own.
  m_refusedIds.clear();

  m_refusedIds.insert(kListBoxCtrlId);
  ASSERT_TRUE(Restore(""));
  EXPECT_EQ(Core()->GetListBoxId(), 0);
  EXPECT_NE(Core()->GetEditId(), 0) << "the others are still made";
  // Fetched again because the pointer from before belongs to the earlier page.
  combo = Combo();
  EXPECT_EQ(combo->GetListBox(), nullptr);
  EXPECT_EQ(combo->AddString(L"One"), 0);
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_EQ(combo->SetText(L"One"), 0);
  EXPECT_EQ(combo->SetCurSel(0), 0);
  // A failed read must leave the caller's variable alone; the 5 would reveal a write.
  int data = 5;
  EXPECT_EQ(combo->GetItemData(0, &data), 0);
  EXPECT_EQ(data, 5);
  // Neither opening directly nor pressing the button has a list to show. There is nothing to
  // compare afterwards: the test passes when both calls simply return.
  Core()->ToggleDropDown();
  Press(Button(), 5, 5);
  m_refusedIds.clear();
}

}  // namespace
}  // namespace OrvicTest
