// The control manager's indexes and interaction state: data sources, sets, custom ids, the
// focus history, default buttons, the default tooltip, popups, observers, window-position
// listeners and what RemoveAllControls forgets and keeps.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ControlManagerFixture.h"
#include "platform/WindowConstants.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingTooltip.h"

namespace OrvicTest {
namespace {

// Root "Main" with children A, B, C and a panel holding P1 and P2 (P2 holds P3).
class StateTest : public ControlManagerTest {
 protected:
  void SetUp() override {
    ControlManagerTest::SetUp();
    AddPage();
    // Building the page may log, and several tests compare Lines() with an exact list, so the log
    // starts empty once the controls exist.
    Logger().Clear();
  }
  // The page's controls; a next page's root is named apart, as the registry keeps a root's name.
  void AddPage(const wchar_t* rootName = L"Main") {
    // Add takes the parent's id, so a parent has to come before its children; 0 makes the control
    // a root. In a fresh tree the ids follow this order: root 1, a 2, b 3, c 4, panel 5, p1 6, p2
    // 7, p3 8. Changing the order breaks the tests that rebuild a page and count on an id being
    // reused.
    root = Add(rootName, 0);
    a = Add(L"A", root);
    b = Add(L"B", root);
    c = Add(L"C", root);
    panel = Add(L"Panel", root);
    p1 = Add(L"P1", panel);
    p2 = Add(L"P2", panel);
    p3 = Add(L"P3", p2);
  }
  // The ids of the controls written to out, 0 for a slot left as it was.
  std::vector<int> Ids(const std::array<IControl*, 8>& out, int counted) {
    // counted is the manager's return value and must not exceed the 8 slots. A counted slot can
    // still be null, which shows as 0 here, provided the caller cleared the array before the
    // query.
    std::vector<int> ids;
    for (int i = 0; i < counted; ++i) ids.push_back(out[i] != nullptr ? out[i]->GetControlID() : 0);
    return ids;
  }
  // A second AddPage overwrites these ids, so a test that still needs an id of the first page has
  // to copy it beforehand.
  int root = 0, a = 0, b = 0, c = 0, panel = 0, p1 = 0, p2 = 0, p3 = 0;
};

TEST_F(StateTest, DataSourcesMatchExactlyOrByPrefixInKeyOrder) {
  // The keys go in as abd, ab, abc, so the expected order a, p1, p3, b, c cannot come from the
  // order of the calls. Under the shared key ab, a precedes p1 because it was set first.
  m_manager->SetDataSource(c, L"abd");
  m_manager->SetDataSource(a, L"ab");
  m_manager->SetDataSource(b, L"abc");
  m_manager->SetDataSource(p1, L"ab");
  m_manager->SetDataSource(p2, L"b");
  m_manager->SetDataSource(p3, L"ab*");
  // These three calls must leave the index as it is. An entry for control 0 under ab would add a
  // match to the first query, and p3 must keep the name ab* it already has.
  m_manager->SetDataSource(0, L"ab");    // no control
  m_manager->SetDataSource(p3, L"");     // no name
  m_manager->SetDataSource(p3, nullptr);
  std::array<IControl*, 8> out{};
  // The last argument switches prefix matching on, so the trailing star is dropped and ab is
  // compared with the start of each key. p2's key b falls outside.
  int n = m_manager->FindControlbyDataSource(L"ab*", out.data(), 8, 1);
  EXPECT_EQ(Ids(out, n), (std::vector<int>{a, p1, p3, b, c})) << "keys ab, ab*, abc, abd; each in insertion order";
  // A slot that is counted but not written would otherwise still show the pointer from the
  // previous query.
  out.fill(nullptr);
  n = m_manager->FindControlbyDataSource(L"ab*", out.data(), 8, 0);
  EXPECT_EQ(Ids(out, n), std::vector<int>{p3}) << "without prefix the star is part of the name";
  out.fill(nullptr);
  n = m_manager->FindControlbyDataSource(L"ab", out.data(), 8, 1);
  EXPECT_EQ(Ids(out, n), (std::vector<int>{a, p1})) << "a query without a star matches whole";
  EXPECT_TRUE(Lines().empty());

  // More matches than room: reported whether the array fills inside a key or at its end.
  const std::vector<int> inOrder{a, p1, p3, b};
  // Room for 1 ends inside key ab, which still has p1 to give; room for 2 ends exactly after ab;
  // room for 4 ends after abc with abd left over. In each case the call returns the room it had
  // and logs one line.
  for (int count : {1, 2, 4}) {
    Logger().Clear();
    out.fill(nullptr);
    n = m_manager->FindControlbyDataSource(L"ab*", out.data(), count, 1);
    EXPECT_EQ(Ids(out, n), std::vector<int>(inOrder.begin(), inOrder.begin() + count));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"ControlManager::FindControlbyDataSource(ab*) Not Enough array size!"})
        << count;
  }
  Logger().Clear();
  // Five matches fill five slots, so the report depends on a match being left over, not on the
  // array being full.
  EXPECT_EQ(m_manager->FindControlbyDataSource(L"ab*", out.data(), 5, 1), 5);
  EXPECT_TRUE(Lines().empty()) << "exactly enough room";
  // Exact matching reports the shortage too: ab holds a and p1, and there is room for one.
  n = m_manager->FindControlbyDataSource(L"ab", out.data(), 1, 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"ControlManager::FindControlbyDataSource(ab) Not Enough array size!"});

  // Removal needs both the control and the name to match, so p1 stays under the same key.
  // Repeating it or passing a null name changes nothing.
  m_manager->RemoveDataSource(a, L"ab");
  m_manager->RemoveDataSource(a, L"ab");  // already gone
  m_manager->RemoveDataSource(a, nullptr);
  out.fill(nullptr);
  n = m_manager->FindControlbyDataSource(L"ab", out.data(), 8, 0);
  EXPECT_EQ(Ids(out, n), std::vector<int>{p1});
  EXPECT_EQ(m_manager->FindControlbyDataSource(nullptr, out.data(), 8, 0), 0);
  EXPECT_EQ(m_manager->FindControlbyDataSource(L"ab", out.data(), 0, 0), 0);
  EXPECT_EQ(m_manager->FindControlbyDataSource(L"ab", nullptr, 8, 0), 0);
}

TEST_F(StateTest, AnEntryOfAnUnregisteredControlCountsButLeavesItsSlot) {
  // The page's ids end at 8, so 99 names no control, yet the entry is accepted. Lookup counts it
  // and leaves out[0] null, so a caller has to test the slots for null even below the returned
  // count.
  m_manager->SetDataSource(99, L"x");
  m_manager->SetDataSource(a, L"x");
  std::array<IControl*, 8> out{};
  EXPECT_EQ(m_manager->FindControlbyDataSource(L"x", out.data(), 8, 0), 2);
  EXPECT_EQ(out[0], nullptr);
  EXPECT_EQ(out[1], m_manager->GetControl(a));
}

TEST_F(StateTest, SetsListMembersInInsertionOrder) {
  m_manager->AddToSet(c, 7);
  m_manager->AddToSet(a, 7);
  m_manager->AddToSet(b, 7);
  m_manager->AddToSet(a, 8);
  // A control id of 0 and a set id of 0 are both refused: set 7 lists three members below, and set
  // 0 stays empty.
  m_manager->AddToSet(0, 7);
  m_manager->AddToSet(b, 0);
  std::array<IControl*, 8> out{};
  int n = m_manager->FindControlbySetID(7, out.data(), 8);
  EXPECT_EQ(Ids(out, n), (std::vector<int>{c, a, b}));
  out.fill(nullptr);
  // Three members and two slots: the first two by insertion are returned, and the shortage is
  // logged as it is for data sources.
  n = m_manager->FindControlbySetID(7, out.data(), 2);
  EXPECT_EQ(Ids(out, n), (std::vector<int>{c, a}));
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"ControlManager::FindControlbySetID(7) Not Enough array size!"});
  m_manager->RemoveFromSet(a, 7);
  n = m_manager->FindControlbySetID(7, out.data(), 8);
  EXPECT_EQ(Ids(out, n), (std::vector<int>{c, b}));
  EXPECT_EQ(m_manager->FindControlbySetID(0, out.data(), 8), 0);
  EXPECT_EQ(m_manager->FindControlbySetID(7, nullptr, 8), 0);
  EXPECT_EQ(m_manager->FindControlbySetID(7, out.data(), 0), 0);
}

TEST_F(StateTest, ADuplicateCustomIdIsReportedAndChangesNothing) {
  m_manager->SetCustomID(p3, 5);
  // The first holder wins. The log names the newcomer's path first and the holder's second, b ends
  // up without a custom id, and 5 still leads to p3.
  m_manager->SetCustomID(b, 5);
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"CustomID=5重复，Main\\B vs Main\\Panel\\P2\\P3"});
  int out = 0;
  EXPECT_EQ(m_manager->GetCustomID(b, &out), 0);
  EXPECT_EQ(m_manager->FindControlByCustomID(5), p3);
  EXPECT_EQ(m_manager->GetCustomID(p3, &out), 1);
  EXPECT_EQ(out, 5);
  // A null output pointer answers 0 even though p3 has a custom id, so 0 does not prove that the
  // id is missing.
  EXPECT_EQ(m_manager->GetCustomID(p3, nullptr), 0);
  // A new custom id leaves the old one mapped to the control.
  m_manager->SetCustomID(p3, 6);
  // The two directions are separate: p3 now answers 6, while looking up 5 as well still finds p3.
  EXPECT_EQ(m_manager->GetCustomID(p3, &out), 1);
  EXPECT_EQ(out, 6);
  EXPECT_EQ(m_manager->FindControlByCustomID(5), p3);
  m_manager->SetCustomID(p3, 5);  // its own id again: no report
  EXPECT_EQ(Lines().size(), 1u);
  // An unregistered control is ignored here, unlike in SetDataSource, which keeps such an entry.
  m_manager->SetCustomID(99, 9);
  EXPECT_EQ(m_manager->FindControlByCustomID(9), 0);
}

TEST_F(StateTest, RemovingAPanelFromTheFocusHistoryReturnsTheFocusOutsideIt) {
  // The history becomes a, p1, b, p3, p2. Removing the panel takes out p1, p2 and also p3, which
  // sits two levels below it, leaving a, b and the focus on b. When b goes too, the focus reaches
  // a and not p1, which shows that p1 really left the history.
  for (int id : {a, p1, b, p3, p2}) m_manager->SetFocusControl(id);
  EXPECT_EQ(m_manager->GetFocusControl(), p2);
  m_manager->RemoveFromFocusHistory(panel);
  EXPECT_EQ(m_manager->GetFocusControl(), b) << "the most recent control outside the panel";
  m_manager->RemoveFromFocusHistory(b);
  EXPECT_EQ(m_manager->GetFocusControl(), a);
  m_manager->RemoveFromFocusHistory(c);  // not in the history: the focus stays
  EXPECT_EQ(m_manager->GetFocusControl(), a);
  m_manager->RemoveFromFocusHistory(99);
  EXPECT_EQ(m_manager->GetFocusControl(), a);
}

TEST_F(StateTest, FocusHistoryHoldsEachIdOnceAndZeroEmptiesIt) {
  // Focusing a again moves it, so the history is b, a, c and not a, b, a, c.
  for (int id : {a, b, a, c}) m_manager->SetFocusControl(id);
  // Had 99 been appended after c, removing c would hand the focus to 99 instead of a.
  m_manager->PushFocusHistory(99);  // not registered: ignored
  m_manager->RemoveFromFocusHistory(c);
  EXPECT_EQ(m_manager->GetFocusControl(), a) << "a moved to the end when focused again";
  m_manager->RemoveFromFocusHistory(a);
  EXPECT_EQ(m_manager->GetFocusControl(), b);
  // b is still in the history at this point. If 0 did not empty it, removing c below would give
  // the focus back to b.
  m_manager->SetFocusControl(0);
  EXPECT_EQ(m_manager->GetFocusControl(), 0);
  m_manager->SetFocusControl(c);
  m_manager->RemoveFromFocusHistory(c);
  EXPECT_EQ(m_manager->GetFocusControl(), c) << "the history held only c, and nothing is left to go to";
}

// The control taking the focus ends its page from its set-focus handler, and the next page gives
// its id to a control of its own. That control never had the focus: the history does not take it,
// and does not give it the focus when the focus it does hold leaves the history.
TEST_F(StateTest, AFocusWhoseHandlerEndedThePageLeavesTheNextPagesControlOutOfTheHistory) {
  bool ended = false;
  Core(b)->onMessage = [&](IPropertySet* message) -> BOOL {
    if (message->GetInt(0, 0) == static_cast<int>(plat::WM_SETFOCUS) && !ended) {
      ended = true;
      // The manager forgets its controls first, then the tree is cleared so that numbering starts
      // again at 1. The new page adds its controls in the same order and so gets the same ids.
      m_manager->RemoveAllControls();
      m_tree->ClearAll();
      AddPage(L"Next");
    }
    return 1;
  };
  // AddPage assigns b again inside the handler, so the first page's id is saved for the
  // comparison.
  const int taking = b;
  // The handler wipes the manager while this call is still running. When the handler returns, the
  // id still names a registered control, but a different one, so checking that the id exists is
  // not enough before recording it.
  m_manager->SetFocusControl(b);
  ASSERT_TRUE(ended);
  ASSERT_EQ(b, taking) << "the next page's b has the id of the first page's";
  EXPECT_EQ(m_manager->GetFocusControl(), 0) << "the focus went with the page";
  // If the new b had slipped into the history, removing c would move the focus to it. The focus
  // stays on c because no other entry is left.
  m_manager->SetFocusControl(c);
  m_manager->RemoveFromFocusHistory(c);
  EXPECT_EQ(m_manager->GetFocusControl(), c) << "the history held only c: the next page's b never had the focus";
}

TEST_F(StateTest, FocusAndCaptureAnswerThePreviousHolder) {
  // These setters return the id held before, or 0 when there was none.
  EXPECT_EQ(m_manager->SetFocusControl(a), 0);
  EXPECT_EQ(m_manager->SetFocusControl(b), a);
  EXPECT_EQ(m_manager->SetCaptureControl(c), 0);
  EXPECT_EQ(m_manager->SetCaptureControl(0), c);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(m_manager->SetCurrentControl(p1), 0);
  EXPECT_EQ(m_manager->SetCurrentControl(p2), p1);
  EXPECT_EQ(m_manager->GetCurrentControl(), p2);
  // The focus, capture and current-control calls above log nothing, so the hover line is the
  // single entry.
  m_manager->SetHoverControlID(p3);
  EXPECT_EQ(m_manager->GetHoverControlID(), p3);
  ASSERT_EQ(Logger().GetLines().size(), 1u);
  EXPECT_EQ(Logger().GetLines()[0].text, L"ControlsManager SetHoverControlID id=" + std::to_wstring(p3));
  EXPECT_EQ(Logger().GetLines()[0].level, 3);
}

TEST_F(StateTest, DefaultButtonsAreScopedByDialogThenWindowAndTheTopPopup) {
  Core(p2)->dialog = true;
  // The scope is looked up from the button's ancestors: p3 lies in p2, which is a dialog, so the
  // button is stored under p2's id.
  m_manager->SetDefaultButton(p3);  // inside the dialog P2
  EXPECT_EQ(m_manager->GetDefaultButton(p2), p3);
  m_manager->SetControlWindow(panel, reinterpret_cast<HWND>(0x77));
  m_manager->SetDefaultButton(p1);  // no dialog above: the windowed panel
  EXPECT_EQ(m_manager->GetDefaultButton(panel), p1);
  m_manager->SetDefaultButton(a);  // neither: scope 0
  EXPECT_EQ(m_manager->GetDefaultButton(0), a);
  m_manager->SetDefaultButton(b);  // replaces the scope's earlier button
  EXPECT_EQ(m_manager->GetDefaultButton(0), b);

  // With a popup open, asking for scope 0 is answered from the popup's scope: p2 holds p3, so b is
  // not returned although scope 0 still has it.
  m_manager->PushPopup(p2);
  EXPECT_EQ(m_manager->GetDefaultButton(0), p3) << "the open popup decides";
  m_manager->PushPopup(c);
  // The same id may be stacked twice, giving p2, c, p2. Removing the first leaves c, p2 with p2
  // still on top; removing the second leaves c.
  m_manager->PushPopup(p2);
  EXPECT_EQ(m_manager->GetTopPopup(), p2);
  m_manager->RemovePopup(p2);  // the first occurrence
  EXPECT_EQ(m_manager->GetTopPopup(), p2);
  m_manager->RemovePopup(p2);
  EXPECT_EQ(m_manager->GetTopPopup(), c);
  // There is no fallback from a popup without a button to scope 0, where b is still set.
  EXPECT_EQ(m_manager->GetDefaultButton(0), 0) << "c's scope has none";
  m_manager->RemovePopup(c);
  EXPECT_EQ(m_manager->GetTopPopup(), 0);

  // The argument is the button, not its scope: the panel's entry goes and scope 0 keeps b.
  m_manager->RemoveDefaultButton(p1);
  EXPECT_EQ(m_manager->GetDefaultButton(panel), 0);
  EXPECT_EQ(m_manager->GetDefaultButton(0), b);
}

TEST_F(StateTest, ANewDefaultTooltipClearsTheOldOneAndRebindsEveryCore) {
  RecordingTooltip first, second;
  m_manager->SetDefaultToolTip(&first);
  EXPECT_EQ(m_manager->GetDefaultToolTip(), &first);
  // Setting a default asks each of these cores once for its tooltip control, which is how they
  // come to rebind.
  for (int id : {root, a, p3}) EXPECT_EQ(Core(id)->calls, std::vector<std::string>{"GetToolTipControl"}) << id;
  m_manager->SetDefaultToolTip(&first);  // the same one again: no clearing
  EXPECT_TRUE(first.tipCalls.empty());
  m_manager->SetDefaultToolTip(&second);
  EXPECT_EQ(first.tipCalls, std::vector<std::string>{"RemoveAllTips"});
  // The three calls are first, first again and second. Setting the same tooltip again skips the
  // clearing but still asks the cores.
  EXPECT_EQ(Core(a)->calls.size(), 3u);
  m_manager->SetDefaultToolTip(nullptr);
  EXPECT_EQ(second.tipCalls, std::vector<std::string>{"RemoveAllTips"});
  EXPECT_EQ(Core(a)->calls.size(), 3u) << "no core is asked for no tooltip";
  EXPECT_EQ(m_manager->GetDefaultToolTip(), nullptr);
  // A plain control as the default is simply replaced.
  m_manager->SetDefaultToolTip(Control(c));
  m_manager->SetDefaultToolTip(nullptr);
  EXPECT_EQ(m_manager->GetDefaultToolTip(), nullptr);
}

TEST_F(StateTest, ObserversFillSlotsAndGrowWithoutLosingAny) {
  std::vector<std::unique_ptr<RecordingControlHook>> sinks;
  for (int i = 0; i < 250; ++i) {
    sinks.push_back(std::make_unique<RecordingControlHook>());
    ASSERT_EQ(m_manager->AddEventObserver(sinks.back().get()), 1) << i;
  }
  EXPECT_EQ(m_manager->AddEventObserver(sinks[120].get()), 0) << "already present";
  EXPECT_EQ(m_manager->AddEventObserver(nullptr), 0);
  // RemoveEventObserver returns the index it found, so these tests use it to see which slot an
  // observer occupies.
  EXPECT_EQ(m_manager->RemoveEventObserver(sinks[3].get()), 3);
  EXPECT_EQ(m_manager->RemoveEventObserver(sinks[249].get()), 249);
  RecordingControlHook absent;
  // An observer that is not found yields the number of slots, here 250, so the result has to be
  // compared with that number to tell a miss from a hit. Emptying slot 249 did not shrink it.
  EXPECT_EQ(m_manager->RemoveEventObserver(&absent), 250) << "the highest index stays where it was";
  RecordingControlHook late;
  EXPECT_EQ(m_manager->AddEventObserver(&late), 1);
  // Slots 3 and 249 are both empty; the lower one is taken before the list grows.
  EXPECT_EQ(m_manager->RemoveEventObserver(&late), 3) << "the first empty slot";
  // Removal leaves a hole and shifts nothing, and growth kept the positions, so the remaining
  // observers still answer their original index.
  for (int i = 0; i < 250; ++i) {
    if (i == 3 || i == 249) continue;
    EXPECT_EQ(m_manager->RemoveEventObserver(sinks[i].get()), i);
  }
}

TEST_F(StateTest, AFailedGrowthAnswersZeroAndKeepsTheObservers) {
  std::vector<std::unique_ptr<RecordingControlHook>> sinks;
  // One hundred observers fill the array, so the next one forces it to grow.
  for (int i = 0; i < 100; ++i) {
    sinks.push_back(std::make_unique<RecordingControlHook>());
    ASSERT_EQ(m_manager->AddEventObserver(sinks.back().get()), 1);
  }
  RecordingControlHook extra;
  // The grown array is too large for the small-block pool; the process allocator refuses.
  DefaultSharedServices().DefaultAllocator().SetRefusing(true);
  // The result is stored so that the allocator accepts requests again before any check runs.
  const BOOL added = m_manager->AddEventObserver(&extra);
  DefaultSharedServices().DefaultAllocator().SetRefusing(false);
  EXPECT_EQ(added, 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(m_manager->RemoveEventObserver(sinks[i].get()), i);
  // The miss answers 100, so the failed growth left the slot count unchanged and stored nothing of
  // extra.
  EXPECT_EQ(m_manager->RemoveEventObserver(&extra), 100);
}

TEST_F(StateTest, WindowPositionListenersAreListedOnce) {
  EXPECT_EQ(m_manager->AddWindowPosListener(a), 1);
  EXPECT_EQ(m_manager->AddWindowPosListener(a), 0);
  // An id without a registered control is refused.
  EXPECT_EQ(m_manager->AddWindowPosListener(99), 0);
  m_manager->RemoveWindowPosListener(a);
  EXPECT_EQ(m_manager->AddWindowPosListener(a), 1);
}

TEST_F(StateTest, RemoveAllControlsForgetsEveryIdListButKeepsObserversAndTheRootName) {
  RecordingControlHook observer;
  ASSERT_EQ(m_manager->AddEventObserver(&observer), 1);
  RecordingTooltip tooltip;
  m_manager->SetDefaultToolTip(&tooltip);
  for (int id : {a, p1}) m_manager->SetFocusControl(id);
  m_manager->SetCaptureControl(b);
  m_manager->SetCurrentControl(c);
  m_manager->SetHoverControlID(p2);
  m_manager->PushPopup(p2);
  Core(p2)->dialog = true;
  m_manager->SetDefaultButton(p3);
  m_manager->SetCustomID(a, 11);
  m_manager->SetDataSource(a, L"d");
  m_manager->AddToSet(a, 4);
  m_manager->AddWindowPosListener(a);

  m_manager->RemoveAllControls();
  EXPECT_TRUE(tooltip.tipCalls.empty()) << "the default tooltip is forgotten without being told";
  EXPECT_EQ(m_manager->GetDefaultToolTip(), nullptr);
  EXPECT_EQ(m_manager->GetFocusControl(), 0);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(m_manager->GetCurrentControl(), 0);
  EXPECT_EQ(m_manager->GetHoverControlID(), 0);
  EXPECT_EQ(m_manager->GetTopPopup(), 0) << "a dead popup would scope the default button";
  EXPECT_EQ(m_manager->GetDefaultButton(0), 0);
  EXPECT_EQ(m_manager->FindControlByCustomID(11), 0);
  // The 0 is the slot where the observer was found. The call also takes it out before the local
  // object ends.
  EXPECT_EQ(m_manager->RemoveEventObserver(&observer), 0) << "observers stay";
  int out = 0;
  // The root was added as Main, so the name is matched without regard to case.
  EXPECT_EQ(m_manager->FindChildByName(L"main", 0, 0, &out), 1) << "the root name stays";

  // New controls reuse the old ids; the old focus history (a, then P1 = 6) must not reach them.
  m_tree->ClearAll();
  const int newRoot = Add(L"Fresh", 0);
  ASSERT_EQ(newRoot, 1);
  int first = 0;
  // The five children take ids 2 to 6, so first is 2, a's old id, and N6 gets p1's old 6. first +
  // 1 is 3, which was not in the old history; a surviving entry would draw the focus to 6 or 2
  // once 3 is removed.
  for (const wchar_t* name : {L"N2", L"N3", L"N4", L"N5", L"N6"}) {
    const int id = Add(name, newRoot);
    if (first == 0) first = id;
  }
  ASSERT_NE(m_manager->GetControl(p1), nullptr) << "id 6 names a new control";
  m_manager->SetFocusControl(first + 1);
  m_manager->RemoveFromFocusHistory(first + 1);
  EXPECT_EQ(m_manager->GetFocusControl(), first + 1) << "no entry from before the reset takes the focus";
  std::array<IControl*, 8> sets{};
  // Set 4 and the name d both held id 2, which now belongs to N2, so a leftover entry would return
  // the new control.
  EXPECT_EQ(m_manager->FindControlbySetID(4, sets.data(), 8), 0);
  EXPECT_EQ(m_manager->FindControlbyDataSource(L"d", sets.data(), 8, 0), 0);
  // A leftover listing of id 2 would make this add answer 0 as a duplicate.
  EXPECT_EQ(m_manager->AddWindowPosListener(first), 1) << "the listener list was emptied";
}

}  // namespace
}  // namespace OrvicTest
