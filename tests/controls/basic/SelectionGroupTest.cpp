// The exclusive selection group (347), the current-selection group (348) and the adapter between
// them, restored through the UI library into a headless window: three check boxes named by the
// group, a latching button outside it that is checked while the page is restored (after the group
// exists, before the restore ends), and three coloured pages.
// Clicks are injected as mouse input; the window's pixels show which box is checked and which
// page is current.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/button/CTButtonCtrl.h"
#include "controls/basic/current_select_group/CTCurrentSelectGroupCtrl.h"
#include "controls/basic/selection_group/CTSelectionGroupCtrl.h"
#include "orvic/ICheckBox.h"
#include "orvic/ICurrentSelectGroup.h"
#include "orvic/ISelectionGroup.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; colours as the window shows them (0xAARRGGBB).
constexpr POINT kGroupsOrigin{100, 80};
// This colour and the next must match the fills of box.png and mark.png in SetUp, which are
// written with alpha in the last byte: 0xC8C800FF there is 0xFFC8C800 here. A box that shows
// kGroupsMark is checked.
constexpr std::uint32_t kGroupsBox = 0xFFC8C800u;
constexpr std::uint32_t kGroupsMark = 0xFF00C800u;
// In the order of P1, P2, P3, so an index into this array is also the index of the member whose
// page is shown. The values repeat the Background colours in the layout.
constexpr std::uint32_t kGroupsPageColours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
// Where a box's picture is sampled (the box is 16 x 16, 7 pixels below the check box's top).
constexpr int kBoxX = 12;
// Both sample coordinates lie 2 pixels inside the picture: the check boxes start at x 10, and for
// cb2 with top 45 the picture covers rows 52 to 67 and the sample is row 54.
constexpr int BoxY(int top) { return top + 9; }

// Each test starts from the page restored in SetUp, where the button "Other" is already the
// group's selection and one "OnSignaled" has been recorded. Expected event counts and first return
// values build on that state.
class SelectionGroupTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='CheckBox' ID='370'/>"
                  "<UIClass Name='Adapter' ID='349'/><UIClass Name='SelectionGroup' ID='347'/>"
                  "<UIClass Name='CurrentSelectGroup' ID='348'/><UIClass Name='Button' ID='290'/></UIComponentID>");
    // The paths are turned into UTF-8 because they are spliced into the layout's XML text below.
    const std::string box = plat::WideToUtf8(WritePngFile("box.png", FilledPixels(16, 16, 0xC8C800FFu)));
    const std::string mark = plat::WideToUtf8(WritePngFile("mark.png", FilledPixels(16, 16, 0x00C800FFu)));
    // The rows start at 10, 45 and 80 and are 30 high, so they do not overlap. The tests click 10
    // pixels below a row's top at x 15, which is inside its picture: cb1's covers rows 17 to 32
    // and the click is at 20.
    const auto checkBox = [&](const char* name, int y, const char* more) {
      return std::string("<UIObject Type=\"CheckBox\" Name=\"") + name + "\"><Properties>" +
             "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"" + std::to_string(y) +
             "\"/><Property Name=\"Width\" Value=\"120\"/><Property Name=\"Height\" Value=\"30\"/>"
             "<Property Name=\"Image\" Value=\"" + box + "\"/><Property Name=\"ImageChecked\" Value=\"" + mark +
             "\"/>" + more + "</Properties></UIObject>";
    };
    // A page asks for 20 x 20 at (5, 5), while its group is 100 x 100. The difference is what lets
    // the tests see that the group stretches its children over its own area.
    const auto page = [](const char* name, const char* colour) {
      return std::string("<UIObject Type=\"Container\" Name=\"") + name + "\"><Properties>" +
             "<Property Name=\"XOffset\" Value=\"5\"/><Property Name=\"YOffset\" Value=\"5\"/>"
             "<Property Name=\"Width\" Value=\"20\"/><Property Name=\"Height\" Value=\"20\"/>"
             "<Property Name=\"Background\" Value=\"COLOR:RGB:" + colour + ";\"/></Properties></UIObject>";
    };
    // "Other" stands after the selection group, so its "Checked" is applied when the group already
    // exists and can hear it. The member list has five pieces on purpose: an empty one and
    // "Nobody" must fall away, which leaves cb1, cb2 and cb3. The adapter pairs each member with a
    // page of "Pages", which is declared after it.
    WriteHostFile("config/layout/groups.xml",
                  std::string("<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Groups\" "
                              "ScriptFile=\"groups.lua\"><Properties>"
                              "<Property Name=\"CreateType\" Value=\"win\"/>"
                              "<Property Name=\"XOffset\" Value=\"100\"/><Property Name=\"YOffset\" Value=\"80\"/>"
                              "<Property Name=\"Width\" Value=\"300\"/><Property Name=\"Height\" Value=\"160\"/>"
                              "<Property Name=\"Background\" Value=\"COLOR:RGB:64,64,255;\"/>"
                              "</Properties><Children>") +
                      checkBox("cb1", 10, "") + checkBox("cb2", 45, "") + checkBox("cb3", 80, "") +
                      "<UIObject Type=\"SelectionGroup\" Name=\"Group\"><Properties>"
                      "<Property Name=\"ExcludeItemList\" Value=\"cb1,,cb2,cb3,Nobody\"/>"
                      "<Property Name=\"OnSignaled\" Value=\"Group_OnSignaled\"/></Properties></UIObject>"
                      "<UIObject Type=\"Button\" Name=\"Other\"><Properties>"
                      "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"115\"/>"
                      "<Property Name=\"Width\" Value=\"40\"/><Property Name=\"Height\" Value=\"20\"/>"
                      "<Property Name=\"ButtonType\" Value=\"unreversedbutton\"/>"
                      "<Property Name=\"Checked\" Value=\"true\"/></Properties></UIObject>"
                      "<UIObject Type=\"Adapter\" Name=\"Link\"><Properties>"
                      "<Property Name=\"Adapter\" Value=\"cb1:Pages:P1,cb2:Pages:P2,cb3:Pages:P3\"/>"
                      "<Property Name=\"SourceItem\" Value=\"Group\"/></Properties></UIObject>"
                      "<UIObject Type=\"CurrentSelectGroup\" Name=\"Pages\"><Properties>"
                      "<Property Name=\"XOffset\" Value=\"150\"/><Property Name=\"YOffset\" Value=\"10\"/>"
                      "<Property Name=\"Width\" Value=\"100\"/><Property Name=\"Height\" Value=\"100\"/>"
                      "</Properties><Children>" +
                      page("P1", "255,0,0") + page("P2", "0,255,0") + page("P3", "0,0,255") +
                      "</Children></UIObject></Children></UIObject></OrvicUILayout>");
    // A fatal failure inside a helper leaves only that helper. The wrapper makes SetUp stop as
    // well, so the restore does not run on a library that was not made.
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"groups.xml", 0), TRUE);
    // This pointer belongs to a control of the restored page. A test that restores another page
    // has to fetch it again before using it.
    m_group = dynamic_cast<CTSelectionGroupCtrl*>(m_lib->GetControl(Find(L"Group")));
    ASSERT_NE(m_group, nullptr);
    // Checked here once because Checked() and several tests use the results of these casts without
    // testing for null.
    for (const wchar_t* name : {L"cb1", L"cb2", L"cb3"}) ASSERT_NE(Box(name), nullptr) << name;
    ASSERT_NE(dynamic_cast<CTButtonCtrl*>(m_lib->GetControl(Find(L"Other"))), nullptr);
  }
  // The name is looked up on every call, so the result follows the page restored last. It is null
  // if the control found is no check box.
  ICheckBox* Box(const wchar_t* name) { return dynamic_cast<ICheckBox*>(m_lib->GetControl(Find(name))); }
  // cb1, cb2, cb3 and the button outside the group: checked (1) or not.
  std::vector<int> Checked() {
    // All four controls must still exist, as nothing is tested for null here. A test that has
    // destroyed one asks the remaining boxes through Box() instead.
    std::vector<int> checked;
    for (const wchar_t* name : {L"cb1", L"cb2", L"cb3"}) checked.push_back(Box(name)->GetCheck());
    checked.push_back(dynamic_cast<CTButtonCtrl*>(m_lib->GetControl(Find(L"Other")))->Core()->GetChecked());
    return checked;
  }
  // How often the group's "OnSignaled" ran, each with the library and the group's id.
  std::size_t GroupEvents() {
    // The count includes the event fired during the restore, so one click on a member after SetUp
    // gives 2.
    const auto calls = DefaultRecordingScriptHost().GetCallsTo("Group_OnSignaled");
    for (const auto& call : calls) {
      // These checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
      // returns a value.
      EXPECT_EQ(call.signature, "oi");
      // A call without exactly two arguments compares as 0 and is reported as a mismatch, instead
      // of being indexed past its end.
      EXPECT_EQ(call.args.size() == 2 ? call.args[1].integer : 0, m_group->GetControlID());
    }
    return calls.size();
  }
  // A pixel of the page as the user sees it after the clicks: only what the window invalidated
  // itself has been painted again.
  std::uint32_t Shown(int x, int y) {
    // The point is given in the page window's own coordinates. Click takes the same kind of point
    // but adds the page's origin, because it needs a place on the screen: (15, 20) becomes (115,
    // 100).
    return SettledPixel(m_lib->GetControl(Find(L"Groups"))->GetHostWindow(), POINT{x, y});
  }
  void Click(POINT inPage) { ClickAt(POINT{kGroupsOrigin.x + inPage.x, kGroupsOrigin.y + inPage.y}); }
  // Hands the set to the page group directly, so neither the selection group nor the adapter takes
  // part.
  void SendToPages(IPropertySet* set) { m_lib->GetControl(Find(L"Pages"))->SetProperty(set); }
  std::vector<int> PagesShown() {
    std::vector<int> shown;
    for (const wchar_t* name : {L"P1", L"P2", L"P3"}) shown.push_back(m_lib->GetControl(Find(name))->IsVisible());
    return shown;
  }

  CTSelectionGroupCtrl* m_group = nullptr;
};

TEST_F(SelectionGroupTest, TheRestoreEndResolvesTheNamedMembersUnderTheParent) {
  EXPECT_EQ(m_group->GetComponentId(), kSelectionGroupCtrlId);
  // The ids come in the order of the list, and GetSelectedIndex counts in that order.
  EXPECT_EQ(m_group->GetMemberIds(), (std::vector<int>{Find(L"cb1"), Find(L"cb2"), Find(L"cb3")}))
      << "the empty piece is skipped and a name of nothing is dropped";
  // The names are only held until they are resolved; afterwards the ids stand for the members.
  EXPECT_TRUE(m_group->GetMemberNames().empty());
  EXPECT_EQ(m_group->IsHooked(), 0) << "the library hook goes once the members are known";
  // The button checked while the page was restored signalled to the library hook: it is the
  // selection although it is no member.
  EXPECT_EQ(m_group->GetSelectedId(), Find(L"Other"));
  EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(GroupEvents(), 1u);
  // The index is that of a member, so it is -1 here although GetSelectedId is not 0. The two must
  // not be taken for the same test of "something is selected".
  EXPECT_EQ(m_group->GetSelectedIndex(), -1);
  EXPECT_EQ(PagesShown(), (std::vector<int>{0, 0, 0})) << "the adapter hid every page it can select";
}

TEST_F(SelectionGroupTest, ClickingAMemberUnchecksTheOneBeforeAndShowsItsPage) {
  Click(POINT{15, 20});
  EXPECT_EQ(Checked(), (std::vector<int>{1, 0, 0, 0})) << "the member unchecked the button selected before it";
  Click(POINT{15, 55});
  EXPECT_EQ(Checked(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(m_group->GetSelectedId(), Find(L"cb2"));
  EXPECT_EQ(m_group->GetSelectedIndex(), 1);
  EXPECT_EQ(GroupEvents(), 3u) << "the button checked during the restore, cb1, cb2";
  EXPECT_EQ(PagesShown(), (std::vector<int>{0, 1, 0}));
  // The selected member came to the top of its siblings (the first child is the topmost).
  EXPECT_EQ(LibraryTree()->GetFirstChildNode(Find(L"Groups")), Find(L"cb2"));

  // The samples are at (12, 19) and (12, 54). cb1 must have been painted again with its unchecked
  // picture, not just have changed its state.
  EXPECT_EQ(Shown(kBoxX, BoxY(10)), kGroupsBox);
  EXPECT_EQ(Shown(kBoxX, BoxY(45)), kGroupsMark);
  // The page group starts at (150, 10), so (200, 60) is its point (50, 50). A page left at its
  // layout size would end at (25, 25) and not reach it.
  EXPECT_EQ(Shown(200, 60), kGroupsPageColours[1]) << "the current page fills the page group";
  Click(POINT{15, 90});
  EXPECT_EQ(Shown(200, 60), kGroupsPageColours[2]);
  EXPECT_EQ(Shown(kBoxX, BoxY(45)), kGroupsBox);
}

TEST_F(SelectionGroupTest, SelectIndexAndSelectIdMoveTheCheckedMember) {
  // A member's index: the button checked during the restore is unchecked by the first selection.
  EXPECT_EQ(m_group->SelectIndex(1), -1);
  EXPECT_EQ(Checked(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(m_group->GetSelectedId(), Find(L"cb2"));
  EXPECT_EQ(GroupEvents(), 2u) << "the checked member's signal fires the group's event";

  // Out of range: the selection is unchecked and nothing fires.
  EXPECT_EQ(m_group->SelectIndex(-1), 1);
  EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(m_group->GetSelectedId(), 0);
  EXPECT_EQ(m_group->SelectIndex(3), -1);
  EXPECT_EQ(GroupEvents(), 2u);

  // SelectId answers with the id selected before, here 0 after the clearing above.
  EXPECT_EQ(m_group->SelectId(Find(L"cb3")), 0);
  EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 1, 0}));
  // Unlike an index out of range, an id that is no member keeps the selection; the returned id is
  // the one that stays selected. Only the id 0 clears it.
  EXPECT_EQ(m_group->SelectId(Find(L"Other")), Find(L"cb3")) << "no member: nothing changes";
  EXPECT_EQ(m_group->SelectId(Find(L"Groups")), Find(L"cb3"));
  EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(m_group->SelectId(0), Find(L"cb3"));
  EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(m_group->GetSelectedIndex(), -1);
  EXPECT_EQ(m_group->SelectId(0), 0);
}

TEST_F(SelectionGroupTest, ASelectedControlThatIsGoneIsNotUncheckedAndTheSelectionStillMoves) {
  Click(POINT{15, 20});
  ASSERT_EQ(m_group->GetSelectedId(), Find(L"cb1"));
  // The id is taken while the name can still be looked up, and is compared with the group's list
  // after the control has gone.
  const int gone = Find(L"cb1");
  ASSERT_NE(m_lib->DestroyControl(gone), 0);
  // The group's selected id now names no control, so the group has nothing to uncheck and must
  // still accept cb2.
  Click(POINT{15, 55});
  EXPECT_EQ(m_group->GetSelectedId(), Find(L"cb2"));
  EXPECT_EQ(m_group->GetSelectedIndex(), 1);
  // Choosing the gone member still unchecks cb2 and records the old id as the selection, although
  // no box can become checked for it.
  EXPECT_EQ(m_group->SelectIndex(0), 1) << "the gone member keeps its place in the list";
  EXPECT_EQ(m_group->GetSelectedId(), gone);
  EXPECT_EQ(Box(L"cb2")->GetCheck(), 0);
}

// The member selected before hears that it is unchecked, and the host's listener of that restores
// the next page, whose panels take the members' ids: the group, ended with its page, brings none
// of them to the top of its siblings for the member that was clicked.
TEST_F(SelectionGroupTest, AnUncheckWhoseHandlerRestoredTheNextPageLeavesItsControlsInTheirOrder) {
  const auto panel = [](int n) {
    return "<UIObject Type=\"Container\" Name=\"N" + std::to_string(n) + "\"><Properties>"
           "<Property Name=\"Width\" Value=\"40\"/><Property Name=\"Height\" Value=\"40\"/>"
           "</Properties></UIObject>";
  };
  std::string next = "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Next\"><Properties>"
                     "<Property Name=\"CreateType\" Value=\"win\"/>"
                     "<Property Name=\"XOffset\" Value=\"100\"/><Property Name=\"YOffset\" Value=\"80\"/>"
                     "<Property Name=\"Width\" Value=\"300\"/><Property Name=\"Height\" Value=\"160\"/>"
                     "</Properties><Children>";
  for (int n = 2; n <= 6; ++n) next += panel(n);
  WriteHostFile("config/layout/next.xml", next + "</Children></UIObject></OrvicUILayout>");
  // The children of the next page's root, topmost first.
  const auto order = [this] {
    std::vector<int> children;
    IUINodeTree* tree = LibraryTree();
    const int root = Find(L"Next");
    for (int child = tree->GetFirstChildNode(root); child != -1; child = tree->GetNextSiblingNode(child))
      children.push_back(child);
    return children;
  };
  // A first restore with no listener at work gives the order to compare with. It replaces the page
  // from SetUp, so groups.xml is restored again and m_group fetched anew.
  ASSERT_EQ(m_lib->RestoreFromFile(L"next.xml", 0), TRUE);
  const std::vector<int> quiet = order();
  ASSERT_EQ(quiet.size(), 5u);
  ASSERT_EQ(m_lib->RestoreFromFile(L"groups.xml", 0), TRUE);
  m_group = dynamic_cast<CTSelectionGroupCtrl*>(m_lib->GetControl(Find(L"Group")));
  ASSERT_NE(m_group, nullptr);

  // cb1 has to be the selection first, otherwise the later click on cb2 would not uncheck it and
  // the listener would hear nothing.
  Click(POINT{15, 20});
  ASSERT_EQ(m_group->GetSelectedId(), Find(L"cb1"));
  // Read before the click, since cb2 and its name go with the page. It serves the failure message
  // only.
  const int clicked = Find(L"cb2");
  int restored = 0;
  RecordingEventListener host("host");
  host.onEvent = [&](int, std::uint32_t, IPropertySet*) {
    // The counter goes up before the restore starts, so an event that arrives during the restore
    // does not start another one.
    if (restored++ == 0) {
      EXPECT_EQ(m_lib->RestoreFromFile(L"next.xml", 0), TRUE);
    }
  };
  ASSERT_EQ(m_lib->AddControlEventListener(Find(L"cb1"), kEventKeyUnSignaled, &host), TRUE);
  // The whole chain runs inside this click: cb2 is checked, the group unchecks cb1, and the
  // listener replaces the page before the group has finished. m_group must not be used after this
  // line.
  Click(POINT{15, 55});
  ASSERT_EQ(restored, 1) << "the member selected before heard that it was unchecked";
  ASSERT_NE(Find(L"Next"), 0);
  // The vectors hold ids, so this asks for the same ids as in the undisturbed restore as well as
  // for their order.
  EXPECT_EQ(order(), quiet) << "the next page's control " << clicked << " stays where its layout put it";
}

TEST_F(SelectionGroupTest, TheListIsReplacedByEachTextShortEnoughAndNeverResolvedAfterTheRestore) {
  CPropertySetHolder set;
  // Empty pieces are dropped in the middle and at the end alike, so five pieces give three names.
  set->SetString(kPropExcludeItemList, L"a,b,,c,");
  m_group->SetProperty(set.Get());
  EXPECT_EQ(m_group->GetMemberNames(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(m_group->GetMemberIds().size(), 3u) << "the members stay those of the restore";
  // The longest text that is read has kExcludeItemListChars - 1 characters. One more and the
  // former list stays as it was; at the limit the text replaces the list, and without a comma it
  // is a single name.
  const std::wstring longest(kExcludeItemListChars - 1, L'x');
  set->SetString(kPropExcludeItemList, (longest + L"y").c_str());
  m_group->SetProperty(set.Get());
  EXPECT_EQ(m_group->GetMemberNames(), (std::vector<std::wstring>{L"a", L"b", L"c"})) << "too long: not read";
  set->SetString(kPropExcludeItemList, longest.c_str());
  m_group->SetProperty(set.Get());
  EXPECT_EQ(m_group->GetMemberNames(), (std::vector<std::wstring>{longest}));
}

TEST_F(SelectionGroupTest, ThePageGroupShowsTheChildItIsGivenOverItsWholeArea) {
  struct Case {
    const char* what;
    bool hasChecked;
    int checked;
    bool hasChild;
    const wchar_t* child;
    std::vector<int> shown;
  };
  // The order matters, because each case starts from the pages the one before left shown. The
  // second, third and fourth expect P2 only since the first selected it. In the last case cb1 is
  // an existing control but no child of the page group.
  const std::vector<Case> cases = {
      {"Checked 1 with the second page", true, 1, true, L"P2", {0, 1, 0}},
      {"Checked 0 changes nothing", true, 0, true, L"P1", {0, 1, 0}},
      {"no child id changes nothing", true, 1, false, nullptr, {0, 1, 0}},
      {"no Checked changes nothing", false, 0, true, L"P3", {0, 1, 0}},
      {"a later set names the first page", true, 1, true, L"P1", {1, 0, 0}},
      {"an id of no child hides every page", true, 1, true, L"cb1", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    CPropertySetHolder set;
    if (c.hasChecked) set->SetInt(kPropChecked, c.checked);
    // Find is called only when the case has a child, as its name is null otherwise.
    if (c.hasChild) set->SetDWord(kSetKeySelectedChildId, static_cast<DWORD_PTR>(Find(c.child)));
    // Every set also names P3 here, yet no case expects P3 to show: the page is chosen by the
    // child id, not by this name.
    set->SetString(kPropCurrentSelect, L"P3");
    SendToPages(set.Get());
    EXPECT_EQ(PagesShown(), c.shown) << c.what;
  }
  // After the last case all three pages are hidden, so this also covers children that are not
  // shown. The rectangles are relative to the group: 0, 0, 100, 100 instead of the 20 x 20 at (5,
  // 5) from the layout.
  for (const wchar_t* name : {L"P1", L"P2", L"P3"}) {
    RECT rect{};
    m_lib->GetControl(Find(name))->GetRect(&rect, 0);
    EXPECT_EQ(rect.left, 0) << "every child, shown or not, covers the group";
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 100);
  }
}

}  // namespace
}  // namespace OrvicTest
