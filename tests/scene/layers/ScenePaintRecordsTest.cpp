// Paint records for a consumer: a full pass reports the shown layers bottom first with their
// cookies and then the exclusive element; unchanged layers come by cookie alone; the dirty
// collection reports the pending layers smallest index first; each scene keeps its own pass.
#include <vector>

#include "SceneTestBase.h"

using namespace Orvic;

namespace {

// The -1 defaults are values a scene would not normally report, so a test can tell an output that
// was never written from one that was.
struct Report {
  int cookie = -1;
  int kind = -1;
  int count = -1;
  bool hasPairs = false;
};

class ScenePaintRecordsTest : public OrvicTest::SceneTestBase {
 protected:
  // One element that puts one fill record into the list for every collection.
  OrvicTest::RecordingVisualElement* Filling(const std::string& name) {
    auto* element = Element(name);
    // Room is reserved first because AddPair answers 0 without it. The list passes itself as the
    // drawer only to have a non-null pointer there. The returned 1 is what the pass later reports
    // as the kind.
    element->onCollect = [](Orvic::PaintRecordList* list, int, int, RECT) {
      list->ReservePairs(1);
      list->AddPair(list, list->NewRecord(3));
      return 1;
    };
    return element;
  }
  static bool Next(CNormalScene* scene, Report* out, bool dirty = false) {
    // Reset on each call, so hasPairs speaks for this call alone. The other three fields keep
    // their earlier values if the scene writes nothing to them.
    PaintRecordPair* pairs = nullptr;
    const BOOL more = dirty ? scene->CollectDirtyPaintRecords(&out->cookie, &out->kind, &pairs, &out->count)
                            : scene->CollectAllPaintRecords(&out->cookie, &out->kind, &pairs, &out->count);
    out->hasPairs = pairs != nullptr;
    return more != 0;
  }
  int m_target = 0;
};

TEST_F(ScenePaintRecordsTest, FullPassReportsLayersBottomFirstThenTheExclusiveElement) {
  auto* a = Filling("a");
  auto* b = Filling("b");
  auto* c = Filling("c");
  auto* x = Filling("x");
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(b, 10, 0);
  m_scene->AddElement(c, 20, 0);
  m_scene->SetExclusiveElement(x);
  m_scene->SetTarget(&m_target, 100, 200);
  // Adding a layer does not by itself make it pending, so each one is invalidated to have the
  // first pass collect it.
  for (auto* e : {a, b, c}) m_scene->InvalidateElement(e);

  std::vector<Report> reports;
  Report r;
  while (Next(m_scene, &r)) reports.push_back(r);
  // Three layers and the exclusive element make four. The call that answers zero ends the pass,
  // and the call after it starts a new one.
  ASSERT_EQ(reports.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    IVisualElement* e = i == 0 ? a : i == 1 ? b : c;
    EXPECT_EQ(reports[i].cookie, m_scene->GetLayerCookie(e->GetLayerIndex())) << i;
    EXPECT_EQ(reports[i].kind, 1) << i;
    EXPECT_EQ(reports[i].count, 1) << i;
  }
  // The layer's position is added to the target's origin: 100 + 10 = 110 across and 200 + 0 = 200
  // down.
  EXPECT_EQ(b->lastCollect.x, 110);
  EXPECT_EQ(b->lastCollect.y, 200);
  EXPECT_EQ(reports[3].kind, 1);
  EXPECT_NE(reports[3].cookie, 0);
  EXPECT_EQ(x->collects, 1);

  reports.clear();
  while (Next(m_scene, &r)) reports.push_back(r);
  ASSERT_EQ(reports.size(), 4u);
  // Kind 0 carries neither pairs nor a count, so a consumer has to keep the records it got earlier
  // under the same cookie. The loop stops at 3 because the last report belongs to the exclusive
  // element.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reports[i].kind, 0) << i;
    EXPECT_EQ(reports[i].count, 0) << i;
    EXPECT_FALSE(reports[i].hasPairs) << i;
  }
  // Still one collection after two passes: the unchanged layer was reported without being asked
  // again.
  EXPECT_EQ(a->collects, 1);
}

TEST_F(ScenePaintRecordsTest, ElementAnsweringTwoIsReportedWithKindTwo) {
  auto* a = Element("a");
  // This answers 2 without adding a record, so the kind must come from the element's answer and
  // not from the number of pairs.
  a->onCollect = [](Orvic::PaintRecordList*, int, int, RECT) { return 2; };
  m_scene->AddElement(a, 0, 0);
  m_scene->InvalidateElement(a);
  m_scene->SetTarget(&m_target, 0, 0);
  Report r;
  ASSERT_TRUE(Next(m_scene, &r));
  EXPECT_EQ(r.kind, 2);
  EXPECT_FALSE(r.hasPairs);
  EXPECT_FALSE(Next(m_scene, &r));
}

TEST_F(ScenePaintRecordsTest, WithoutTargetAPassAnswersZeroAndDoesNotMove) {
  auto* a = Element("a");
  m_scene->AddElement(a, 0, 0);
  Report r;
  // The refused call must not use up the first layer. Once a target is set, the next call still
  // reports it.
  EXPECT_FALSE(Next(m_scene, &r));
  m_scene->SetTarget(&m_target, 0, 0);
  EXPECT_TRUE(Next(m_scene, &r));
  EXPECT_EQ(r.cookie, m_scene->GetLayerCookie(a->layerIndex));
}

TEST_F(ScenePaintRecordsTest, HiddenLayersAreLeftOutOfThePass) {
  auto* a = Element("a");
  auto* hidden = Element("hidden");
  hidden->ownVisible = 0;
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(hidden, 0, 0);
  m_scene->SetTarget(&m_target, 0, 0);
  int passes = 0;
  Report r;
  while (Next(m_scene, &r)) ++passes;
  // The counter adds up reports over both loops: one visible layer gives 1 after the first pass
  // and 2 after the second. A hidden layer that was reported would give 2 and 4.
  EXPECT_EQ(passes, 1);
  while (Next(m_scene, &r)) ++passes;
  EXPECT_EQ(passes, 2);
}

TEST_F(ScenePaintRecordsTest, DirtyCollectionReportsPendingLayersSmallestIndexFirst) {
  auto* a = Filling("a");
  auto* b = Filling("b");
  auto* c = Filling("c");
  for (auto* e : {a, b, c}) m_scene->AddElement(e, 0, 0);
  m_scene->SetTarget(&m_target, 0, 0);
  // Invalidated as c, then a, but expected back as a, then c. The layer index decides the order,
  // not the order of the requests.
  m_scene->InvalidateElement(c);
  m_scene->InvalidateElement(a);
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 2);
  Report r;
  ASSERT_TRUE(Next(m_scene, &r, true));
  EXPECT_EQ(r.cookie, m_scene->GetLayerCookie(a->layerIndex));
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.count, 1);
  ASSERT_TRUE(Next(m_scene, &r, true));
  EXPECT_EQ(r.cookie, m_scene->GetLayerCookie(c->layerIndex));
  // A fresh report shows that the closing call leaves kind alone when no exclusive element is set.
  // Reusing r would hide this behind the values for c.
  Report untouched;
  EXPECT_FALSE(Next(m_scene, &untouched, true));
  EXPECT_EQ(untouched.kind, -1);
  EXPECT_EQ(b->collects, 0);
}

TEST_F(ScenePaintRecordsTest, DirtyCollectionEndsWithTheExclusiveElementAnsweringZero) {
  auto* x = Filling("x");
  m_scene->SetExclusiveElement(x);
  m_scene->SetTarget(&m_target, 0, 0);
  Report r;
  // The answer is zero although the outputs are filled in. A caller that wants the exclusive
  // element's records must look at the outputs after the call that ends the collection.
  EXPECT_FALSE(Next(m_scene, &r, true));
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.count, 1);
  EXPECT_NE(r.cookie, 0);
  const int cookie = r.cookie;
  EXPECT_FALSE(Next(m_scene, &r, true));
  EXPECT_EQ(r.cookie, cookie);  // taken once, kept
}

TEST_F(ScenePaintRecordsTest, TakeFullRedrawAnswersOneAfterAStructuralChange) {
  auto* a = Element("a");
  m_scene->AddElement(a, 0, 0);
  m_scene->SetTarget(&m_target, 0, 0);
  Report r;
  // The first pass is run to its end so that the check below starts with no full redraw
  // outstanding.
  while (Next(m_scene, &r)) {
  }
  EXPECT_EQ(m_scene->TakeFullRedraw(), 0);
  m_scene->AddElement(Element("b"), 0, 0);
  m_scene->InvalidateElement(a);
  EXPECT_EQ(m_scene->TakeFullRedraw(), 1);
  // Layer a was invalidated after the addition, yet nothing is pending once the full redraw is
  // taken, since that redraw covers a as well.
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 0);
  // The flag was taken just above, so this 1 comes from InvalidateAll alone, without a structural
  // change.
  m_scene->InvalidateAll();
  EXPECT_EQ(m_scene->TakeFullRedraw(), 1);
}

// Each scene keeps its own pass position: interleaved passes each see their whole sequence.
TEST_F(ScenePaintRecordsTest, PassesOverTwoScenesInterleaveWithoutMeeting) {
  CNormalScene* other = MakeScene();
  for (int i = 0; i < 3; ++i) m_scene->AddElement(Element("m" + std::to_string(i)), 0, 0);
  for (int i = 0; i < 2; ++i) other->AddElement(Element("o" + std::to_string(i)), 0, 0);
  m_scene->SetTarget(&m_target, 0, 0);
  other->SetTarget(&m_target, 0, 0);
  std::vector<int> mine;
  std::vector<int> theirs;
  Report r;
  bool moreMine = true;
  bool moreTheirs = true;
  while (moreMine || moreTheirs) {
    // A scene that has answered zero is not called again, because another call would start its
    // pass over and add its cookies twice. The second scene has one layer fewer and so finishes
    // first.
    if (moreMine && (moreMine = Next(m_scene, &r))) mine.push_back(r.cookie);
    if (moreTheirs && (moreTheirs = Next(other, &r))) theirs.push_back(r.cookie);
  }
  ASSERT_EQ(mine.size(), 3u);
  ASSERT_EQ(theirs.size(), 2u);
  const std::vector<int> zMine = m_scene->GetZOrder();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(mine[i], m_scene->GetLayerCookie(zMine[i]));
  const std::vector<int> zTheirs = other->GetZOrder();
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(theirs[i], other->GetLayerCookie(zTheirs[i]));
}

}  // namespace
