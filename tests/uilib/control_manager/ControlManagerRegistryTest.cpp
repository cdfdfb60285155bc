// The control manager's registry: ids, names unique per parent and at the root, generated
// names, full names and paths, renaming and reparenting, hooks, windows, removal and the
// failure answers for unknown ids and bad input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControlManagerFixture.h"
#include "support/RecordingControlHook.h"

namespace OrvicTest {
namespace {

// Root "Main" with a three-level branch Main\Panel\Box\Ok and a sibling Main\Side.
class ControlTree : public ControlManagerTest {
 protected:
  void SetUp() override {
    ControlManagerTest::SetUp();
    root = Add(L"Main", 0);
    panel = Add(L"Panel", root);
    box = Add(L"Box", panel);
    ok = Add(L"Ok", box);
    side = Add(L"Side", root);
    // Pins the numbering: the five controls get 1 to 5 in the order added. Later tests use it to
    // find Side's entry at index 4 and to know how many new controls are needed before its id is
    // taken again.
    ASSERT_EQ(side, 5);
  }
  int root = 0, panel = 0, box = 0, ok = 0, side = 0;
};

TEST_F(ControlManagerTest, IdsStartAtOneAndASecondRootIsRefused) {
  EXPECT_EQ(Add(L"Main", 0), 1);
  EXPECT_EQ(Add(L"Child", 1), 2);
  Logger().Clear();
  // Registered by hand, since the fixture's Add would also bring a core; a refused root must not
  // depend on one.
  Entry& extra = m_entries.emplace_back();
  extra.control = std::make_unique<FakeControl>(kFakeButtonType);
  EXPECT_EQ(m_manager->AddControl(L"Other", 0, extra.control.get(), nullptr), 0);
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"CControlManager, try to create two root control! (Other)"});
  // Ids are given out after the checks: with 1 and 2 in use, the next accepted control gets 3, not
  // 4.
  EXPECT_EQ(Add(L"Next", 1), 3) << "the refused root took no id";
}

TEST_F(ControlManagerTest, ChildNamesAreUniquePerParentOnly) {
  const int root = Add(L"Main", 0);
  const int a = Add(L"A", root);
  const int b = Add(L"B", root);
  EXPECT_NE(Add(L"Same", a), 0);
  // Leaves the log empty, so the line below is known to come from the refused control.
  Logger().Clear();
  EXPECT_EQ(Add(L"Same", a), 0);
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"AddControl control(name=Same) exist!"});
  EXPECT_NE(Add(L"Same", b), 0) << "another parent may use the name";
  // Unlike the root's name, which is matched without regard to ASCII case, a child's name is taken
  // only in its exact spelling.
  EXPECT_NE(Add(L"same", a), 0) << "child names compare exactly";
}

TEST_F(ControlManagerTest, TheRootNameIgnoresSpacesAndAsciiCase) {
  m_manager->AddControl(L"Main", 0, nullptr, nullptr);  // the root before its node exists
  struct Case {
    const wchar_t* name;
    BOOL exists;
  };
  // Spaces at either end and the case of ASCII letters do not matter, so "  main " matches "Main".
  // A space inside the name, a different letter or an additional one makes it another name.
  const Case cases[] = {{L"Main", 1}, {L"  main ", 1}, {L"MAIN", 1}, {L"Ma in", 0}, {L"Mäin", 0}, {L"Mainx", 0}};
  for (const Case& c : cases) {
    // The value -7 is no possible id, so any write to it would show.
    int out = -7;
    EXPECT_EQ(m_manager->FindChildByName(c.name, 0, 0, &out), c.exists) << std::wstring(c.name).size();
    EXPECT_EQ(out, -7) << "no id without allocate";
  }
  // A null name is answered with 0 before anything is allocated, even with allocate set and no
  // place for the id.
  EXPECT_EQ(m_manager->FindChildByName(nullptr, 0, 1, nullptr), 0);
}

TEST_F(ControlManagerTest, FindChildByNameAllocatesOnlyUnderARegisteredParent) {
  const int root = Add(L"Main", 0);
  int out = 0;
  EXPECT_EQ(m_manager->FindChildByName(L"New", 42, 1, &out), 0);
  EXPECT_EQ(out, 0) << "an unknown parent gives out no id";
  // The answer 0 means that the name was not there before; with allocate set it is recorded in the
  // same step and gets the next id, 2, although no control is registered for it yet.
  EXPECT_EQ(m_manager->FindChildByName(L"New", root, 1, &out), 0);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(m_manager->FindChildByName(L"New", root, 1, &out), 1) << "the name is now taken";
  EXPECT_EQ(m_manager->AddControl(L"x", 42, nullptr, nullptr), 0);
  // The next control gets 3: the id given out above stays reserved, while the refused attempts
  // under parent 42 used none.
  EXPECT_EQ(Add(L"Then", root), 3);
}

TEST_F(ControlManagerTest, EmptyNamesAreGeneratedAndRemoveAllControlsStartsAgain) {
  const int root = Add(L"", 0);
  // The number in a generated name comes from a counter of its own, starting at 0; it is not the
  // id, which is 1 here.
  EXPECT_EQ(Name(root), L"NoNameControl0");
  EXPECT_EQ(Name(Add(nullptr, root)), L"NoNameControl1");
  EXPECT_EQ(Name(Add(L"", root)), L"NoNameControl2");
  m_manager->RemoveAllControls();
  // The manager and the tree are emptied separately; the tree holds its own nodes, and the next
  // Add sets a root node in it.
  m_tree->ClearAll();
  EXPECT_EQ(m_manager->RemoveControl(1), 0) << "nothing left to remove";
  EXPECT_EQ(m_manager->GetControl(1), nullptr);
  const int again = Add(L"Other", 0);
  EXPECT_EQ(again, 1);
  // Both numberings start again: the root gets id 1, and since it had a name of its own, the first
  // generated name is number 0.
  EXPECT_EQ(Name(Add(L"", again)), L"NoNameControl0");
}

TEST_F(ControlManagerTest, ANameLongerThan63CharactersIsRefused) {
  const int root = Add(L"Main", 0);
  // The two lengths lie on either side of the limit: 63 characters are accepted, 64 are refused.
  const std::wstring longest(63, L'a');
  const std::wstring tooLong(64, L'b');
  int out = 0;
  EXPECT_EQ(m_manager->AddControl(tooLong.c_str(), root, nullptr, nullptr), 0);
  // Looks for leftovers: the refused call must not have put the name in the parent's index, where
  // it would count as taken.
  EXPECT_EQ(m_manager->FindChildByName(tooLong.c_str(), root, 0, &out), 0) << "nothing was recorded";
  const int kept = Add(longest.c_str(), root);
  EXPECT_EQ(kept, 2) << "the refused name took no id";
  EXPECT_EQ(FullName(kept), L"Main\\" + longest);
}

TEST_F(ControlTree, FullNamesAndPathsRoundTrip) {
  EXPECT_EQ(FullName(ok), L"Main\\Panel\\Box\\Ok");
  EXPECT_EQ(m_manager->FindControlByPath(FullName(ok).c_str(), 0), ok);
  EXPECT_EQ(FullName(root), L"Main");
  EXPECT_EQ(m_manager->FindControlByPath(L"Main", 0), root);
  // With a scope the path starts at the scope's children, so panel itself is not part of it.
  // Without one it starts with the root's name.
  EXPECT_EQ(m_manager->FindControlByPath(L"Box\\Ok", panel), ok) << "a scope resolves the whole path";
  struct Miss {
    const wchar_t* path;
    int scope;
  };
  // The rows cover an empty part at the end or in the middle, a root in other case, a path that
  // does not begin at the root, an unknown child, and names that are not direct children of the
  // scope. Ok is below Box, so from panel it needs "Box\\Ok".
  const Miss misses[] = {{L"Main\\Panel\\", 0}, {L"main\\Panel", 0}, {L"Panel\\Box", 0},  {L"Main\\\\Panel", 0},
                         {L"Main\\Nope", 0},    {L"Ok", panel},       {L"", panel},        {L"Box\\", panel}};
  for (const Miss& m : misses) EXPECT_EQ(m_manager->FindControlByPath(m.path, m.scope), 0) << m.scope;
  EXPECT_EQ(m_manager->FindControlByPath(nullptr, 0), 0);
}

TEST_F(ControlTree, FullNamesAnswerOnlyWhenTheyFit) {
  const std::wstring full = L"Main\\Panel\\Box\\Ok";
  // One element more than the 17 characters, for the terminator, and filled with a marker so that
  // even a partial write by the refused call would be seen.
  std::vector<wchar_t> buffer(full.size() + 1, L'#');
  // A size of 17 holds the characters but not the terminator, so it is refused; 18 is enough.
  EXPECT_EQ(m_manager->GetControlFullName(ok, buffer.data(), static_cast<int>(full.size())), 0);
  EXPECT_EQ(buffer[0], L'#') << "nothing written";
  EXPECT_EQ(m_manager->GetControlFullName(ok, buffer.data(), static_cast<int>(full.size() + 1)), 1);
  EXPECT_EQ(std::wstring(buffer.data()), full);
  EXPECT_EQ(m_manager->GetControlFullName(0, buffer.data(), 100), 0);
  EXPECT_EQ(m_manager->GetControlFullName(99, buffer.data(), 100), 0);
  EXPECT_EQ(m_manager->GetControlFullName(ok, nullptr, 100), 0);
  // Three elements are an exact fit for "Ok" and its terminator.
  wchar_t name[3] = {};
  EXPECT_EQ(m_manager->GetControlName(ok, name, 3), 1);
  EXPECT_EQ(m_manager->GetControlName(box, name, 3), 0) << "\"Box\" needs four characters";
}

TEST_F(ControlTree, FindControlByNamePrefersDirectChildrenThenTheBottomMostBranch) {
  const int deep = Add(L"Twin", ok);      // Main\Panel\Box\Ok\Twin
  const int shallow = Add(L"Twin", side);  // Main\Side\Twin: Side is the bottom-most child
  // Root has no direct child called Twin, so its branches are searched, bottom-most first. Add
  // puts each new node at the bottom, so Side is entered before Panel and its Twin is found
  // although it was added later.
  EXPECT_EQ(m_manager->FindControlByName(L"Twin", 0), shallow);
  // The scope confines the search to panel's branch, where the deep one is the only match.
  EXPECT_EQ(m_manager->FindControlByName(L"Twin", panel), deep);
  const int direct = Add(L"Twin", root);
  EXPECT_EQ(m_manager->FindControlByName(L"Twin", 0), direct) << "a direct child wins";
  // Without a scope the root itself can match; with one, the search covers just what lies below
  // the scope.
  EXPECT_EQ(m_manager->FindControlByName(L"Main", 0), root);
  EXPECT_EQ(m_manager->FindControlByName(L"Main", panel), 0) << "a scope does not match itself";
  EXPECT_EQ(m_manager->FindControlByName(L"Absent", 0), 0);
  EXPECT_EQ(m_manager->FindControlByName(nullptr, 0), 0);
  EXPECT_EQ(m_manager->FindControl(L"Main\\Panel\\Box"), box) << "a path first";
  EXPECT_EQ(m_manager->FindControl(L"Ok"), ok) << "then a name";
}

TEST_F(ControlTree, SetControlNameKeepsNamesUniqueAndTheRecordInStep) {
  EXPECT_EQ(m_manager->SetControlName(box, L"Crate"), 1);
  // Ok was not touched, yet its full name follows at once: it is put together from the current
  // names of its ancestors.
  EXPECT_EQ(FullName(ok), L"Main\\Panel\\Crate\\Ok");
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Panel\\Crate", 0), box);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Panel\\Box", 0), 0);
  // The parent's index holds the name already: refused, and the control keeps its old name.
  EXPECT_EQ(m_manager->SetControlName(side, L"Panel"), 0);
  EXPECT_EQ(Name(side), L"Side");
  // The refusal must leave the index as it was too, so the old name still leads to Side.
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side", 0), side);
  EXPECT_EQ(m_manager->SetControlName(side, L"Side"), 0) << "its own name counts as taken";
  // The root's name is kept apart from the children's, and renaming it must likewise carry through
  // to the paths below it.
  EXPECT_EQ(m_manager->SetControlName(root, L"Top"), 1);
  EXPECT_EQ(FullName(ok), L"Top\\Panel\\Crate\\Ok");
  EXPECT_EQ(m_manager->SetControlName(99, L"x"), 0);
  EXPECT_EQ(m_manager->SetControlName(box, nullptr), 0);
  EXPECT_EQ(m_manager->SetControlName(box, std::wstring(64, L'z').c_str()), 0);
  EXPECT_EQ(Name(box), L"Crate");
}

TEST_F(ControlTree, ReparentControlMovesTheNameBetweenIndexes) {
  // This moves the name from the old parent's index to the new one's; it does not move the node.
  // The next call does that in the tree, and both are needed before paths and tree agree.
  m_manager->ReparentControl(box, panel, side);
  m_tree->MoveNodeToTopOf(box, side);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side\\Box\\Ok", 0), ok);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Panel\\Box", 0), 0);
  m_manager->ReparentControl(box, side, 99);  // an unknown parent changes nothing
  // A failed move must not take the name out of the old parent's index first, which would leave
  // the control without a path.
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side\\Box", 0), box);
}

// A moved control whose name a child of its new parent already holds takes the name over
// there: the path leads to the moved one, and the name stays taken for new children.
TEST_F(ControlTree, AMovedChildTakesOverTheNameItsNewSiblingHolds) {
  const int stay = Add(L"Box", side);  // Main\Side\Box beside the moving Main\Panel\Box
  ASSERT_NE(stay, 0);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side\\Box", 0), stay);
  // Side now has two children called Box. Its index can lead to one of them, and the moved one
  // replaces the one that was there.
  m_manager->ReparentControl(box, panel, side);
  m_tree->MoveNodeToTopOf(box, side);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side\\Box", 0), box);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side\\Box\\Ok", 0), ok);
  // Here the caller only asks whether the name is taken, so no id is wanted and the null pointer
  // is accepted.
  EXPECT_EQ(m_manager->FindChildByName(L"Box", side, 0, nullptr), 1);
  EXPECT_EQ(Add(L"Box", side), 0) << "the name is still taken under the new parent";
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Panel\\Box", 0), 0);
  EXPECT_NE(Add(L"Box", panel), 0) << "the old parent gave the name up";
}

// Many siblings under one parent: each name leads to its own child, exactly as spelled.
TEST_F(ControlManagerTest, EveryOneOfManySiblingsAnswersItsOwnExactName) {
  const int root = Add(L"Main", 0);
  std::vector<int> ids;
  // The ids are kept by number, so ids[i] must be the control called Item with that number. Failed
  // additions would show as 0 in the loop below.
  for (int i = 0; i < 600; ++i) ids.push_back(Add((L"Item" + std::to_wstring(i)).c_str(), root));
  for (int i = 0; i < 600; ++i) {
    const std::wstring path = L"Main\\Item" + std::to_wstring(i);
    ASSERT_NE(ids[i], 0) << i;
    EXPECT_EQ(m_manager->FindControlByPath(path.c_str(), 0), ids[i]) << i;
  }
  // Near misses of names that exist: another case, one past the last, a space added inside, and
  // the common beginning alone.
  for (const wchar_t* miss : {L"Main\\item0", L"Main\\ITEM599", L"Main\\Item600", L"Main\\Item 1", L"Main\\Item"}) {
    EXPECT_EQ(m_manager->FindControlByPath(miss, 0), 0) << miss;
  }
  EXPECT_EQ(m_manager->RemoveControl(ids[300]), 1);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Item300", 0), 0);
  // The neighbour is looked up after the removal, so an index that lost or shifted other entries
  // along with the removed one is noticed.
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Item301", 0), ids[301]);
  EXPECT_NE(Add(L"Item300", root), 0) << "a removed child's name is free again";
}

TEST_F(ControlTree, HooksAreRefusedTwiceAndRemovedOnce) {
  RecordingControlHook first, second;
  EXPECT_EQ(m_manager->AddControlHook(ok, &first, 1), 1);
  // A different third argument does not make it a second registration; the hook's address decides
  // for that control.
  EXPECT_EQ(m_manager->AddControlHook(ok, &first, 2), 0) << "already listed";
  EXPECT_EQ(m_manager->AddControlHook(ok, nullptr, 1), 0);
  EXPECT_EQ(m_manager->AddControlHook(99, &first, 1), 0);
  EXPECT_EQ(m_manager->AddControlHook(ok, &second, 1), 1);
  EXPECT_EQ(m_manager->RemoveControlHook(ok, &first), 1);
  EXPECT_EQ(m_manager->RemoveControlHook(ok, &first), 0);
  EXPECT_EQ(m_manager->RemoveControlHook(ok, nullptr), 0);
  // One hook, second, is still listed at this point, so there is something to clear. The answer is
  // 1 just when hooks were there, which the repeated call confirms.
  EXPECT_EQ(m_manager->ClearControlHooks(ok), 1);
  EXPECT_EQ(m_manager->ClearControlHooks(ok), 0) << "no hooks left";
  EXPECT_EQ(m_manager->ClearControlHooks(99), 0);
  EXPECT_EQ(m_manager->AddControlHook(box, &first, 1), 1);
  EXPECT_EQ(m_manager->ClearAllControlHooks(), 1);
  // The clearing covered box too, so the hook is no longer found there.
  EXPECT_EQ(m_manager->RemoveControlHook(box, &first), 0);
}

TEST_F(ControlTree, WindowsMapToTheirControls) {
  // Made-up handles: the manager stores and compares them, and no real window is needed.
  HWND window = reinterpret_cast<HWND>(0x1234);
  HWND other = reinterpret_cast<HWND>(0x5678);
  EXPECT_EQ(m_manager->SetControlWindow(99, window), 0);
  EXPECT_EQ(m_manager->SetControlWindow(panel, window), 1);
  EXPECT_EQ(m_manager->GetControlWindow(panel), window);
  EXPECT_EQ(m_manager->FindControlByWindow(window), panel);
  EXPECT_EQ(m_manager->FindControlByWindow(nullptr), 0) << "windowless controls own no null window";
  // The search goes upwards from Ok over Box, which has no window, and stops at the nearest
  // ancestor that has one. Side has just the root above it, which has none, hence 0.
  EXPECT_EQ(m_manager->FindWindowedAncestor(ok), panel);
  EXPECT_EQ(m_manager->FindWindowedAncestor(side), 0);
  EXPECT_EQ(m_manager->SetControlWindow(panel, other), 1);
  // Setting a new window replaces the old one in both directions: the old handle must no longer
  // lead to panel.
  EXPECT_EQ(m_manager->FindControlByWindow(window), 0);
  EXPECT_EQ(m_manager->FindControlByWindow(other), panel);
  EXPECT_EQ(m_manager->SetNotifyParent(panel, 1), 1);
  EXPECT_EQ(m_manager->SetNotifyParent(99, 1), 0);
}

TEST_F(ControlTree, UnknownIdsAnswerNothing) {
  // Each call is wrapped to give a number, with pointers reduced to null or not, so one loop can
  // expect 0 from them all. Most use the unknown id 99; the calls on Ok and the reserved one
  // answer 0 as well.
  const std::vector<std::pair<const char*, std::function<long long()>>> calls = {
      {"GetControl", [&] { return m_manager->GetControl(99) != nullptr; }},
      {"GetControlCore", [&] { return m_manager->GetControlCore(99) != nullptr; }},
      {"GetControlWindow", [&] { return m_manager->GetControlWindow(99) != nullptr; }},
      {"RemoveControl", [&] { return m_manager->RemoveControl(99); }},
      {"RemoveControl(0)", [&] { return m_manager->RemoveControl(0); }},
      {"GetCustomID", [&] {
         int out = 0;
         return m_manager->GetCustomID(99, &out);
       }},
      {"AddWindowPosListener", [&] { return m_manager->AddWindowPosListener(99); }},
      {"FindControlByCustomID", [&] { return m_manager->FindControlByCustomID(5); }},
      {"GetSavedInputContext", [&] { return m_manager->GetSavedInputContext(99) != nullptr; }},
      {"BeginControlDrag", [&] { return m_manager->BeginControlDrag(ok); }},
      {"CheckScriptFunction", [&] { return m_manager->CheckScriptFunction(ok, 15, 1); }},
      {"Reserved80", [&] { return m_manager->Reserved80(); }},
  };
  for (const auto& [what, call] : calls) EXPECT_EQ(call(), 0) << what;
  // Ok is a real control, so this also shows what its core was asked: one question about script
  // function 15, and nothing from the drag attempt.
  EXPECT_EQ(Core(ok)->calls, std::vector<std::string>{"GetScriptFunction(15)"});
}

TEST_F(ControlTree, RemoveControlHidesDetachesReleasesAndDropsTheName) {
  HWND window = reinterpret_cast<HWND>(0x4321);
  m_manager->SetControlWindow(box, window);
  m_manager->SetCustomID(box, 77);
  // Both pointers are taken now because the manager gives null for the id once it is removed; the
  // fixture keeps the objects alive so their records can be read.
  FakeControl* control = Control(box);
  FakeControlCore* core = Core(box);
  EXPECT_EQ(m_manager->RemoveControl(box), 1);
  EXPECT_EQ(control->calls, std::vector<std::string>{"Show(0)"});
  // The order is part of the check: the elements go before the scene is taken away.
  EXPECT_EQ(core->calls, (std::vector<std::string>{"RemoveAllElements", "SetScene(null)"}));
  EXPECT_EQ(control->Releases(), std::vector<int>{0}) << "released through the creator";
  EXPECT_EQ(m_manager->GetControl(box), nullptr);
  // Each way to reach the control has its own lookup, by id, custom id, window and path, and none
  // of them may keep an entry for it.
  EXPECT_EQ(m_manager->FindControlByCustomID(77), 0);
  EXPECT_EQ(m_manager->FindControlByWindow(window), 0);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Panel\\Box", 0), 0);
  EXPECT_NE(Add(L"Box", panel), 0) << "the name is free again";
  EXPECT_EQ(m_manager->GetControl(ok), Control(ok)) << "children stay registered";

  // A hidden control is not shown or hidden again.
  Control(side)->visible = false;
  EXPECT_EQ(m_manager->RemoveControl(side), 1);
  // Side was the fifth control added, so its entry is at index 4. An empty list means that Show
  // was not called on a control already hidden.
  EXPECT_TRUE(m_entries[4].control->calls.empty());
}

// Children removed one after another from a parent that stays: however the parent's names are
// read or changed next, the removed names are free and the others still lead to their children.
TEST_F(ControlTree, NamesOfChildrenRemovedFromAParentThatStaysAreFreeToEveryLaterUse) {
  // Each case gets the parent and its one remaining child, C, after A and B were removed. The
  // cases differ in which operation is the first to touch the parent's names afterwards.
  struct Case {
    const char* what;
    std::function<void(int parent, int kept)> check;
  };
  const Case cases[] = {
      {"found by path",
       [&](int parent, int kept) {
         EXPECT_EQ(m_manager->FindControlByPath((FullName(parent) + L"\\A").c_str(), 0), 0);
         EXPECT_EQ(m_manager->FindControlByPath((FullName(parent) + L"\\B").c_str(), 0), 0);
         EXPECT_EQ(m_manager->FindControlByPath((FullName(parent) + L"\\C").c_str(), 0), kept);
       }},
      {"taken by a new child",
       [&](int parent, int kept) {
         const int again = Add(L"A", parent);
         EXPECT_NE(again, 0);
         EXPECT_EQ(m_manager->FindControlByPath((FullName(parent) + L"\\A").c_str(), 0), again);
         EXPECT_EQ(Add(L"C", parent), 0) << "the kept child's name stays taken";
         (void)kept;
       }},
      {"taken by a renamed sibling",
       [&](int parent, int kept) {
         // Renaming C to B works only if B's removal has reached the index that the uniqueness
         // check reads.
         EXPECT_EQ(m_manager->SetControlName(kept, L"B"), 1);
         EXPECT_EQ(m_manager->FindControlByPath((FullName(parent) + L"\\B").c_str(), 0), kept);
       }},
      {"after the kept child moved away",
       [&](int parent, int kept) {
         // The name has to leave this parent and arrive under Side, so C can then be added here
         // again beside the freed B.
         m_manager->ReparentControl(kept, parent, side);
         m_tree->MoveNodeToTopOf(kept, side);
         EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Side\\C", 0), kept);
         EXPECT_NE(Add(L"C", parent), 0);
         EXPECT_NE(Add(L"B", parent), 0);
       }},
      {"after a removal under another parent",
       [&](int parent, int kept) {
         // A removal below another parent comes in between, and the names freed earlier under this
         // one must still be free. Ok is used up by this, so the case stands last.
         EXPECT_EQ(m_manager->RemoveControl(ok), 1);
         EXPECT_NE(Add(L"Ok", box), 0);
         EXPECT_NE(Add(L"B", parent), 0);
         EXPECT_EQ(Add(L"C", parent), 0);
         (void)kept;
       }},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every round has a parent of its own, so the names one case leaves behind do not affect the
    // next.
    const int parent = Add((L"Holder" + std::to_wstring(round++)).c_str(), panel);
    const int a = Add(L"A", parent);
    const int b = Add(L"B", parent);
    const int kept = Add(L"C", parent);
    // The product is 0 as soon as one of the three ids is, so a single check covers them.
    ASSERT_NE(a * b * kept, 0);
    EXPECT_EQ(m_manager->RemoveControl(a), 1);
    EXPECT_EQ(m_manager->RemoveControl(b), 1);
    c.check(parent, kept);
  }
}

TEST_F(ControlTree, AReferenceNamesItsControlUntilItGoesAndNeverTheControlThatTakesItsIdNext) {
  const Orvic::ControlRef rootRef(m_manager, root);
  const Orvic::ControlRef okRef(m_manager, ok);
  const Orvic::ControlRef sideRef(m_manager, side);
  for (const Orvic::ControlRef* ref : {&rootRef, &okRef, &sideRef}) {
    EXPECT_TRUE(ref->Alive()) << ref->Id();
    EXPECT_EQ(ref->IdIfAlive(), ref->Id());
  }
  // A serial tells registrations apart where an id cannot, since ids are given out again; 0 is the
  // answer for an id without a control.
  EXPECT_NE(m_manager->GetControlSerial(root), m_manager->GetControlSerial(ok));
  EXPECT_EQ(m_manager->GetControlSerial(0), 0u);
  EXPECT_EQ(m_manager->GetControlSerial(99), 0u);
  EXPECT_FALSE(Orvic::ControlRef(m_manager, 99).Alive()) << "an unknown id names nothing";
  EXPECT_FALSE(Orvic::ControlRef().Alive());

  EXPECT_EQ(m_manager->RemoveControl(ok), 1);
  EXPECT_FALSE(okRef.Alive()) << "a removed control";
  EXPECT_EQ(okRef.IdIfAlive(), 0);
  EXPECT_TRUE(sideRef.Alive()) << "its sibling stays";

  // The page goes and the next one takes the same ids.
  m_manager->RemoveAllControls();
  m_tree->ClearAll();
  // The new page has to take over the old ids, or the test would prove nothing: root and panel get
  // 1 and 2 again, and the three spares fill 3 to 5, the last being Side's.
  ASSERT_EQ(Add(L"Next", 0), root);
  ASSERT_EQ(Add(L"NextPanel", root), panel);
  for (int i = 0; i < 3; ++i) ASSERT_NE(Add((L"Spare" + std::to_wstring(i)).c_str(), root), 0);
  ASSERT_NE(m_manager->GetControl(side), nullptr) << "the id is another control's now";
  for (const Orvic::ControlRef* ref : {&rootRef, &okRef, &sideRef})
    EXPECT_FALSE(ref->Alive()) << "id " << ref->Id() << " names the next page's control";
  // The same id gives a live reference when taken now, so the failures above come from the age of
  // the references and not from the id.
  EXPECT_TRUE(Orvic::ControlRef(m_manager, side).Alive()) << "a reference taken now names it";
}

TEST_F(ControlTree, RemovingTheRootClearsTheRootName) {
  EXPECT_EQ(m_manager->RemoveControl(root), 1);
  // The root was removed singly first, so this runs without a registered root; the tree still
  // needs its own clearing before a new root node can be set.
  m_manager->RemoveAllControls();
  m_tree->ClearAll();
  EXPECT_EQ(Add(L"Main", 0), 1) << "the old root's name is gone";
}

}  // namespace
}  // namespace OrvicTest
