// The hit-region set: regions keep only complete pairs, the lowest id wins a point, and mouse
// messages turn into hover, press, leave and click notifications.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "orvic/IHitRegionSet.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "support/CallJournal.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

namespace OrvicTest {
namespace {

// A region object: notes "<label>=<code>" for each state it hears.
class StateRecorder final : public IHitRegionState {
 public:
  // The journal is only pointed to, so it has to outlive the recorder. Here it is a fixture
  // member, and the recorders are locals of the test bodies.
  StateRecorder(CallJournal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
  void SetRegionState(int code) override { Note(m_journal, m_label + "=" + std::to_string(code)); }

 private:
  CallJournal* m_journal;
  std::string m_label;
};

// A click listener: notes "click:<label>:<id>" and can act from inside the call.
class ClickRecorder final : public IHitRegionListener {
 public:
  ClickRecorder(CallJournal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
  int IsAlive() override { return 1; }
  void OnRegionClick(int regionId) override {
    Note(m_journal, "click:" + m_label + ":" + std::to_string(regionId));
    // The note is written before the callback runs, so a click is on record even when the callback
    // removes listeners from the registry.
    if (onClick) onClick();
  }
  std::function<void()> onClick;

 private:
  CallJournal* m_journal;
  std::string m_label;
};

// Packs a point the way mouse messages carry it, x in the low word and y in the high word:
// Point(15, 1) gives 0x0001000F. The masks keep the sign bits of a negative x out of the y half.
LPARAM Point(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}

// Gives each test a new set from the product module. m_set and m_registry are two interfaces of
// that one object, so only m_set is released, and m_registry must not be used after that.
class HitRegionSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSharedServices();
    ASSERT_NE(plat::LoadLibraryW(L"GaxFact.dll"), nullptr);
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
    m_set = dynamic_cast<IHitRegionSet*>(ProductModuleEntries::Get().createComponent(kHitRegionSetId, 0));
    ASSERT_NE(m_set, nullptr);
    m_registry = dynamic_cast<IListenerRegistry*>(m_set);
    ASSERT_NE(m_registry, nullptr);
  }
  void TearDown() override {
    // The test framework runs TearDown even when an assertion stopped SetUp early, so the set may
    // still be null here.
    if (m_set != nullptr) m_set->Release(0);
  }

  // A region with one object noting under label.
  int Add(const RECT& r, StateRecorder* state) {
    // The fixture's address serves as the tag because a pair needs a non-null tag to be kept;
    // nothing reads the tag back.
    void* tags[] = {this};
    IHitRegionState* states[] = {state};
    return m_set->AddRegion(r.left, r.top, r.right, r.bottom, tags, states, 1);
  }
  void Mouse(UINT message, int x, int y) { m_set->OnMouseMessage(message, 0, Point(x, y)); }

  IHitRegionSet* m_set = nullptr;
  IListenerRegistry* m_registry = nullptr;
  CallJournal journal;
};

TEST_F(HitRegionSetTest, RegionsKeepOnlyCompletePairs) {
  StateRecorder a(&journal, "a"), c(&journal, "c");
  int tagA = 0, tagB = 0, tagC = 0;
  void* tags[] = {&tagA, &tagB, &tagC};
  IHitRegionState* states[] = {&a, nullptr, &c};
  // Three pairs are offered, but the middle one has no state object, so the region keeps a and c.
  // Ids start at 1.
  const int id = m_set->AddRegion(0, 0, 10, 10, tags, states, 3);
  EXPECT_EQ(id, 1);
  m_set->OnMouseMessage(plat::WM_MOUSEMOVE, 0, Point(5, 5));
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"a=1", "c=1"})) << "two pairs kept, in order";

  // Here each pair lacks a different half, the first its tag and the second its state. No pair is
  // complete, so the region is refused with -1.
  void* noTags[] = {nullptr, &tagB};
  IHitRegionState* someStates[] = {&a, nullptr};
  EXPECT_EQ(m_set->AddRegion(0, 0, 1, 1, noTags, someStates, 2), -1);
  EXPECT_EQ(m_set->AddRegion(0, 0, 1, 1, tags, states, 0), -1);
  EXPECT_EQ(m_set->AddRegion(0, 0, 1, 1, tags, states, -3), -1);
  EXPECT_EQ(m_set->AddRegion(0, 0, 1, 1, nullptr, states, 3), -1);
  EXPECT_EQ(m_set->AddRegion(0, 0, 1, 1, tags, nullptr, 3), -1);
  EXPECT_EQ(m_set->AddRegion(0, 0, 1, 1, tags, states, 1), 2) << "refusals use no id";
}

TEST_F(HitRegionSetTest, RectanglesAndIdsAcrossChangesAndRemovals) {
  StateRecorder s(&journal, "s");
  const int first = Add(RECT{0, 0, 10, 10}, &s);
  const int second = Add(RECT{5, 5, 20, 20}, &s);
  // The point (7, 7) lies in both rectangles, 0 to 10 and 5 to 20, so only the id order can
  // decide.
  EXPECT_EQ(m_set->RegionFromPoint(7, 7), first) << "the lower id wins an overlap";
  EXPECT_EQ(m_set->RegionFromPoint(10, 10), second) << "right and bottom are outside";
  // x = 20 equals the second region's right edge and is therefore outside, although y = 5 is its
  // top edge and counts as inside.
  EXPECT_EQ(m_set->RegionFromPoint(20, 5), -1);
  EXPECT_EQ(m_set->RegionFromPoint(0, 0), first);

  // Filled with ones so that a later read shows whether the call wrote to it: first the region's
  // former rectangle, then zeros for the unknown id 99.
  RECT old{1, 1, 1, 1};
  EXPECT_EQ(m_set->SetRegionRect(&old, first, 30, 30, 40, 40), &old);
  EXPECT_EQ(old.right, 10);
  EXPECT_EQ(m_set->RegionFromPoint(7, 7), second);
  ASSERT_NE(m_set->GetRegionRect(first), nullptr);
  EXPECT_EQ(m_set->GetRegionRect(first)->left, 30);
  old = RECT{1, 1, 1, 1};
  m_set->SetRegionRect(&old, 99, 0, 0, 5, 5);
  EXPECT_EQ(old.left + old.top + old.right + old.bottom, 0) << "no region: a zeroed rectangle";
  EXPECT_EQ(m_set->GetRegionRect(99), nullptr);
  EXPECT_EQ(m_set->SetRegionRect(nullptr, first, 0, 0, 1, 1), nullptr);

  EXPECT_EQ(m_set->RemoveRegion(first), 1);
  EXPECT_EQ(m_set->RemoveRegion(first), 0);
  EXPECT_EQ(Add(RECT{0, 0, 1, 1}, &s), 3) << "ids are never reused";
  EXPECT_TRUE(journal.Entries().empty()) << "questions notify nobody";
}

// Every move over a region tells it 1 again, even without a change of region, hence a=1 twice. On
// a crossing the new region is told 1 before the old one is told 0. The move to (50, 50) then only
// resets b.
TEST_F(HitRegionSetTest, HoverMovesBetweenRegionsAndLeaveResetsBoth) {
  StateRecorder a(&journal, "a"), b(&journal, "b");
  Add(RECT{0, 0, 10, 10}, &a);
  Add(RECT{10, 0, 20, 10}, &b);
  Mouse(plat::WM_MOUSEMOVE, 1, 1);
  Mouse(plat::WM_MOUSEMOVE, 2, 2);
  Mouse(plat::WM_MOUSEMOVE, 15, 2);
  Mouse(plat::WM_MOUSEMOVE, 50, 50);
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"a=1", "a=1", "b=1", "a=0", "b=0"}));
  journal.Clear();
  Mouse(plat::WM_MOUSEMOVE, 1, 1);
  // The press over b makes it the pressed region while a stays the hover region, since no move
  // came between. The leave message therefore has two regions to reset, first a and then b.
  Mouse(plat::WM_LBUTTONDOWN, 15, 1);
  Mouse(plat::WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"a=1", "b=2", "a=0", "b=0"}));
}

TEST_F(HitRegionSetTest, PressMoveAndReleaseElsewhereIsNoClick) {
  StateRecorder a(&journal, "a"), b(&journal, "b");
  ClickRecorder click(&journal, "l");
  m_registry->AddListener(&click, 0);
  Add(RECT{0, 0, 10, 10}, &a);
  Add(RECT{10, 0, 20, 10}, &b);
  Mouse(plat::WM_LBUTTONDOWN, 1, 1);
  // Drops the a=2 of the press, so that what follows shows only the moves and the release.
  journal.Clear();
  Mouse(plat::WM_MOUSEMOVE, 15, 1);
  Mouse(plat::WM_MOUSEMOVE, 16, 1);
  EXPECT_TRUE(journal.Entries().empty()) << "moves while pressed notify nobody";
  // The release over b makes it the hover region and resets the pressed a. The listener hears
  // nothing because the two regions differ. This release also ends the press, which is why the
  // next one is ignored.
  Mouse(plat::WM_LBUTTONUP, 15, 1);
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"b=1", "a=0"}));
  journal.Clear();
  Mouse(plat::WM_LBUTTONUP, 15, 1);
  EXPECT_TRUE(journal.Entries().empty()) << "a release without a press is ignored";
}

TEST_F(HitRegionSetTest, AClickTellsTheRegionAndEveryClickListener) {
  StateRecorder a(&journal, "a");
  const int id = Add(RECT{0, 0, 10, 10}, &a);
  ClickRecorder one(&journal, "one"), two(&journal, "two");
  m_registry->AddListener(&one, 1);
  m_registry->AddListener(&two, 2);
  // A null listener must not disturb the click: the count of four below is two region states plus
  // one line for each real listener.
  m_registry->AddListener(nullptr, 3);
  Mouse(plat::WM_LBUTTONDOWN, 3, 3);
  Mouse(plat::WM_LBUTTONUP, 4, 4);
  std::vector<std::string> expected{"a=2", "a=1"};
  // The registry's order is its own; both hear the region's id.
  const auto& entries = journal.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 2), expected);
  for (const auto& label : {"one", "two"}) {
    const std::string line = std::string("click:") + label + ":" + std::to_string(id);
    EXPECT_NE(std::find(entries.begin(), entries.end(), line), entries.end()) << line;
  }
  EXPECT_EQ(m_registry->RemoveListener(&one), 1);
  EXPECT_EQ(m_registry->RemoveListener(&one), 0);
}

// A click needs the press and the release over the same region; outside every region there is
// nothing to click.
TEST_F(HitRegionSetTest, OnlyAPressAndReleaseOverOneRegionIsAClick) {
  struct Case {
    const char* name;
    POINT press, release;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"R1 twice", {1, 1}, {2, 2}, {"r1=2", "r1=1", "click:l:1"}},
      {"R1 then R2", {1, 1}, {15, 1}, {"r1=2", "r2=1", "r1=0"}},
      {"outside twice", {50, 50}, {60, 60}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new set, so that ids start at 1 again and no hover or press state carries
    // over. The first round drops the set the framework had made, and the last set is left to the
    // framework's own TearDown.
    TearDown();
    SetUp();
    journal.Clear();
    StateRecorder r1(&journal, "r1"), r2(&journal, "r2");
    ClickRecorder click(&journal, "l");
    m_registry->AddListener(&click, 0);
    ASSERT_EQ(Add(RECT{0, 0, 10, 10}, &r1), 1);
    ASSERT_EQ(Add(RECT{10, 0, 20, 10}, &r2), 2);
    Mouse(plat::WM_LBUTTONDOWN, c.press.x, c.press.y);
    Mouse(plat::WM_LBUTTONUP, c.release.x, c.release.y);
    EXPECT_EQ(journal.Entries(), c.expected);
    // The listener is a local of the loop body, so it is taken out of the registry before it is
    // destroyed.
    m_registry->RemoveListener(&click);
  }
}

TEST_F(HitRegionSetTest, AClickListenerRemovedDuringAClickIsNotCalled) {
  StateRecorder a(&journal, "a");
  Add(RECT{0, 0, 10, 10}, &a);
  ClickRecorder one(&journal, "one"), two(&journal, "two");
  // Each listener removes the other, so the test holds in whichever order the registry calls them.
  one.onClick = [&] { m_registry->RemoveListener(&two); };
  two.onClick = [&] { m_registry->RemoveListener(&one); };
  m_registry->AddListener(&one, 0);
  m_registry->AddListener(&two, 0);
  Mouse(plat::WM_LBUTTONDOWN, 1, 1);
  Mouse(plat::WM_LBUTTONUP, 1, 1);
  int clicks = 0;
  // Searching backwards from position 0 can only match at the start of the line, so this counts
  // click lines and skips the region's a=2 and a=1.
  for (const auto& line : journal.Entries()) clicks += line.rfind("click:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(clicks, 1) << "whichever is first removes the other";
}

TEST_F(HitRegionSetTest, AStateObjectMayRemoveItsRegionWhileTold) {
  StateRecorder a(&journal, "a");
  // Stands first in the region's state list, so the region is already removed when the turn of the
  // second object, a, comes.
  struct Remover final : IHitRegionState {
    IHitRegionSet* set = nullptr;
    int id = 0;
    void SetRegionState(int) override { set->RemoveRegion(id); }
  } remover;
  remover.set = m_set;
  void* tags[] = {this, this};
  IHitRegionState* states[] = {&remover, &a};
  // The id is known only after AddRegion returns. That is early enough, because adding a region
  // notifies nobody and the first state comes with the mouse move.
  remover.id = m_set->AddRegion(0, 0, 10, 10, tags, states, 2);
  Mouse(plat::WM_MOUSEMOVE, 1, 1);
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"a=1"})) << "the walk finishes on its copy";
  EXPECT_EQ(m_set->RegionFromPoint(1, 1), -1);
  Mouse(plat::WM_MOUSELEAVE, 0, 0);  // the hover region is gone: nobody is told
  EXPECT_EQ(journal.Entries().size(), 1u);
}

}  // namespace
}  // namespace OrvicTest
