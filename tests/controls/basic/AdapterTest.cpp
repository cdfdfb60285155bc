// The selection adapter between two recording selection groups: its texts, the wait for its own
// layout's restore end, the mapping it builds then (items of three names only, the later item
// for one name winning, at most 64 items), the value controls it hides, the selections it
// passes on, and what its destruction takes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/adapter/AdapterKeys.h"
#include "controls/basic/adapter/CTAdapterCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IAdapter.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/ISelectionGroup.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/NullUILib.h"
#include "support/RecordingSelectionGroup.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A library over the fixture's control manager: hooks by id, and the event listeners and
// controls of the manager's controls.
class AdapterTestLibrary final : public NullUILib {
 public:
  // Keeps the address of the fixture's manager pointer, not its value. The library is built
  // together with the fixture, before SetUp runs, so each lookup must read the pointer as it is at
  // that moment.
  explicit AdapterTestLibrary(IControlManager** manager) : m_ppManager(manager) {}
  BOOL AddHook(int id, IControlEventSink* hook) override {
    auto& list = hooks[id];
    // A null or already listed hook is refused with 0, so each hook stands at most once in a list
    // and one RemoveHook is enough to take it out.
    if (hook == nullptr || std::find(list.begin(), list.end(), hook) != list.end()) return 0;
    list.push_back(hook);
    return 1;
  }
  BOOL RemoveHook(int id, IControlEventSink* hook) override {
    auto& list = hooks[id];
    const auto found = std::find(list.begin(), list.end(), hook);
    if (found == list.end()) return 0;
    list.erase(found);
    return 1;
  }
  IControl* GetControl(int id) override { return (*m_ppManager)->GetControl(id); }
  BOOL AddControlEventListener(int id, std::uint32_t key, IControlEventListener* listener) override {
    IControlCore* core = (*m_ppManager)->GetControlCore(id);
    // A listener can be added only while the control exists, since it lives in that control's
    // core.
    if (core == nullptr || listener == nullptr) return 0;
    return core->AddEventListener(key, listener);
  }
  BOOL RemoveControlEventListener(int id, std::uint32_t key, IControlEventListener* listener) override {
    IControlCore* core = (*m_ppManager)->GetControlCore(id);
    if (core == nullptr || listener == nullptr) return 0;
    core->RemoveEventListener(key, listener);
    // Counts removals that reached an existing control. It does not show that the listener had
    // been registered there.
    ++removedListeners;
    return 1;
  }

  std::map<int, std::vector<IControlEventSink*>> hooks;
  int removedListeners = 0;

 private:
  IControlManager** m_ppManager;
};

// Two recording groups, Source with children A1 to A3 and Target with C1 to C3, stand under one
// root. A test makes the adapter, ends the restore of a root, reports selections on the source and
// reads what the target recorded.
class AdapterTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    RegisterRecordingSelectionGroup();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    // Set before any adapter is made, so that its hooks and listeners land in the recording
    // library.
    m_pLibrary = &m_adapterLibrary;
    m_source = CreateControl(kRecordingSelectionGroupId, L"Source", Control(m_root), {});
    m_target = CreateControl(kRecordingSelectionGroupId, L"Target", Control(m_root), {});
    ASSERT_NE(m_source, 0);
    ASSERT_NE(m_target, 0);
    for (const wchar_t* name : {L"A1", L"A2", L"A3"}) m_ids[name] = Member(m_source, name);
    for (const wchar_t* name : {L"C1", L"C2", L"C3"}) m_ids[name] = Member(m_target, name);
  }
  void TearDown() override {
    m_pLibrary = nullptr;
    ControlLayoutTest::TearDown();
  }
  // The name matters more than the geometry: it is what the mapping texts refer to. A failed
  // creation is reported but does not stop the test.
  int Member(int group, const wchar_t* name) {
    const int id = CreateControl(kContainerCtrlId, name, Control(group),
                                 {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"10"}, {L"Height", L"10"}});
    EXPECT_NE(id, 0) << name;
    return id;
  }
  // The adapter with its creation message, as the library sends it after Create.
  int MakeAdapter(const wchar_t* mapping, const wchar_t* source = L"Source") {
    Properties texts = {{L"Adapter", mapping}};
    if (source != nullptr) texts.emplace_back(L"SourceItem", source);
    m_adapter = CreateControl(kAdapterCtrlId, L"Adapter", Control(m_root), texts);
    if (m_adapter != 0) {
      LRESULT result = 0;
      // The adapter adds its library hook on this message; without it, EndRestore would find
      // nobody to call.
      m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, m_adapter);
    }
    return m_adapter;
  }
  CTAdapterCtrl* Adapter() { return dynamic_cast<CTAdapterCtrl*>(Control(m_adapter)); }
  RecordingSelectionGroup* Group(int id) { return dynamic_cast<RecordingSelectionGroup*>(Control(id)); }
  std::vector<IControlEventSink*>& LibraryHooks() { return m_adapterLibrary.hooks[kLibraryHookId]; }
  void EndRestore(int root) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
    set->SetInt(kSetKeyRestoredRoot, root);
    // A copy, because an adapter that recognizes its own root removes its hook during OnEvent,
    // which would invalidate iterators into the live list.
    const auto hooks = LibraryHooks();
    for (IControlEventSink* hook : hooks) hook->OnEvent(kLibraryHookId, set.Get());
  }
  // The selections the target was given, as (Checked, child id) pairs.
  std::vector<std::pair<int, int>> TargetSelections() {
    std::vector<std::pair<int, int>> pairs;
    // Needs an existing target: once it is removed, Group gives null and this must not be called.
    for (const auto& selection : Group(m_target)->selections)
      pairs.emplace_back(selection.checked, static_cast<int>(selection.childId));
    return pairs;
  }
  // An unknown name yields 0 and is added to the map.
  int Id(const wchar_t* name) { return m_ids[name]; }

  AdapterTestLibrary m_adapterLibrary{&m_manager};
  int m_root = 0;
  int m_source = 0;
  int m_target = 0;
  int m_adapter = 0;
  std::map<std::wstring, int> m_ids;
};

// Eight items, of which two survive. A1 maps to C1; A2 maps to C3 until the last item replaces it
// with C2. Between them stand items with two parts, four parts and none, one with an unknown
// source value and one with an unknown target.
constexpr const wchar_t* kAdapterMapping =
    L"A1:Target:C1,A2:Target:C3,A1:Target,A2:Target:C1:X,,Nobody:Target:C1,A3:Nowhere:C1,A2:Target:C2";

TEST_F(AdapterTest, TheTextsAreReadAndKeptToTheirLimit) {
  ASSERT_NE(MakeAdapter(L"A1:Target:C1"), 0);
  ASSERT_NE(Adapter(), nullptr);
  EXPECT_EQ(Control(m_adapter)->GetTypeID(), kAdapterCtrlId);
  EXPECT_EQ(Adapter()->GetAdapterText(), L"A1:Target:C1");
  EXPECT_EQ(Adapter()->GetSourceName(), L"Source");
  const std::wstring longText(600, L'x');
  CPropertySetHolder set;
  set->SetString(kPropAdapter, longText.c_str());
  set->SetString(kPropSourceItem, longText.c_str());
  Control(m_adapter)->SetProperty(set.Get());
  EXPECT_EQ(Adapter()->GetAdapterText().size(), kAdapterTextChars);
  EXPECT_EQ(Adapter()->GetSourceName().size(), kAdapterTextChars);
}

TEST_F(AdapterTest, BeforeItsOwnRestoreEndTheAdapterWaitsAndSelectsNothing) {
  ASSERT_NE(MakeAdapter(kAdapterMapping), 0);
  ASSERT_EQ(LibraryHooks().size(), 1u) << "the creation message adds the library hook";
  Group(m_source)->ReportSelected(Id(L"A1"));
  // An id different from the adapter's root stands for another layout's restore end; the selection
  // after it must still be ignored.
  EndRestore(m_root + 1000);
  Group(m_source)->ReportSelected(Id(L"A1"));
  EXPECT_TRUE(TargetSelections().empty());
  EXPECT_TRUE(Adapter()->GetMapping().empty());
  EXPECT_EQ(Adapter()->IsWaitingForRestore(), 1);
  EXPECT_EQ(LibraryHooks().size(), 1u);
  EXPECT_EQ(Control(Id(L"C1"))->IsVisible(), 1);
}

TEST_F(AdapterTest, ItsOwnRestoreEndBuildsTheMappingHidesTheValuesAndDropsTheHook) {
  ASSERT_NE(MakeAdapter(kAdapterMapping), 0);
  EndRestore(m_root);
  // The key is the source child's id, the value the pair of target group id and target child id.
  const CTAdapterCtrl::Mapping expected{{Id(L"A1"), {m_target, Id(L"C1")}}, {Id(L"A2"), {m_target, Id(L"C2")}}};
  EXPECT_EQ(Adapter()->GetMapping(), expected) << "three names each; the later A2 item wins";
  EXPECT_TRUE(Adapter()->GetAdapterText().empty()) << "the text is consumed";
  EXPECT_EQ(Adapter()->GetSourceId(), m_source);
  EXPECT_TRUE(LibraryHooks().empty());
  EXPECT_EQ(Control(Id(L"C1"))->IsVisible(), 0);
  EXPECT_EQ(Control(Id(L"C2"))->IsVisible(), 0);
  EXPECT_EQ(Control(Id(L"C3"))->IsVisible(), 1) << "replaced, so no value any more";
  EXPECT_EQ(Control(Id(L"A1"))->IsVisible(), 1);
}

TEST_F(AdapterTest, ASourceSelectionMakesTheTargetSelectTheMappedValue) {
  ASSERT_NE(MakeAdapter(kAdapterMapping), 0);
  EndRestore(m_root);
  Group(m_source)->ReportSelected(Id(L"A2"));
  Group(m_source)->ReportSelected(Id(L"A1"));
  EXPECT_EQ(TargetSelections(), (std::vector<std::pair<int, int>>{{1, Id(L"C2")}, {1, Id(L"C1")}}));
  // A value the mapping does not hold, and a signal of another control, change nothing.
  Group(m_source)->ReportSelected(Id(L"A3"));
  // A1 is a mapped id, but the signal comes from the target, so only the sender can explain why
  // nothing happens.
  Group(m_target)->ReportSelected(Id(L"A1"));
  EXPECT_EQ(TargetSelections().size(), 2u);
}

TEST_F(AdapterTest, ATargetThatIsGoneChangesNothing) {
  ASSERT_NE(MakeAdapter(kAdapterMapping), 0);
  EndRestore(m_root);
  m_manager->RemoveControl(m_target);
  // The target is not the last control made, so its id is searched for; the tests that remove the
  // adapter can use pop_back.
  m_made.erase(std::remove(m_made.begin(), m_made.end(), m_target), m_made.end());
  // The real check is that this returns normally. The target's record went with it, so only its
  // absence can be asserted afterwards.
  Group(m_source)->ReportSelected(Id(L"A1"));
  EXPECT_EQ(Control(m_target), nullptr);
}

TEST_F(AdapterTest, NamesThatResolveToNothingAndAMissingSourceChangeNothing) {
  // The first item has no name that resolves, the second fails at its last name only. Neither may
  // leave a partial entry, and the hook must go even though the source is missing.
  ASSERT_NE(MakeAdapter(L"X:Y:Z,A1:Target:Nobody", L"NoSuchSource"), 0);
  EndRestore(m_root);
  EXPECT_TRUE(Adapter()->GetMapping().empty());
  EXPECT_EQ(Adapter()->GetSourceId(), 0);
  EXPECT_TRUE(LibraryHooks().empty());
  Group(m_source)->ReportSelected(Id(L"A1"));
  EXPECT_TRUE(TargetSelections().empty());
}

TEST_F(AdapterTest, OnlyTheFirst64ItemsAreRead) {
  std::wstring text;
  // These items have three parts but an unknown source value: they use up the limit without adding
  // to the mapping.
  for (int i = 0; i < 64; ++i) text += L"Nobody:Target:C1,";
  text += L"A1:Target:C1";
  ASSERT_NE(MakeAdapter(text.c_str()), 0);
  EndRestore(m_root);
  EXPECT_TRUE(Adapter()->GetMapping().empty()) << "the 65th item is not read";
  m_manager->RemoveControl(m_adapter);
  m_made.pop_back();
  std::wstring parts = L"A1:Target:C1";
  // Three parts plus 62 empty ones make 65. Cut to 64 the item still is not a triple, and the A2
  // item in front proves that the mapping was built at all.
  for (int i = 0; i < 62; ++i) parts += L":";
  ASSERT_NE(MakeAdapter((L"A2:Target:C2," + parts).c_str()), 0);
  EndRestore(m_root);
  const CTAdapterCtrl::Mapping expected{{Id(L"A2"), {m_target, Id(L"C2")}}};
  EXPECT_EQ(Adapter()->GetMapping(), expected) << "an item of 65 parts is read as 64: not three";
}

TEST_F(AdapterTest, DestroyingTheAdapterTakesItsHookAndItsListenerAway) {
  ASSERT_NE(MakeAdapter(kAdapterMapping), 0);
  EndRestore(m_root);
  m_manager->RemoveControl(m_adapter);
  m_made.pop_back();
  EXPECT_GE(m_adapterLibrary.removedListeners, 1);
  // A listener left behind would be called on a released adapter here.
  Group(m_source)->ReportSelected(Id(L"A1"));
  EXPECT_TRUE(TargetSelections().empty());
  // Destroyed while still waiting: the library hook goes.
  ASSERT_NE(MakeAdapter(kAdapterMapping), 0);
  // Exactly one hook: the new adapter's, as the first one dropped its own at the restore end.
  ASSERT_EQ(LibraryHooks().size(), 1u);
  m_manager->RemoveControl(m_adapter);
  m_made.pop_back();
  EXPECT_TRUE(LibraryHooks().empty());
}

}  // namespace
}  // namespace OrvicTest
