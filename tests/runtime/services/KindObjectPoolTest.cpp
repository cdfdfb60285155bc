// The object pool: two kinds made through the factory, kept until released or until the pool
// ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "StandInServiceFixture.h"
#include "orvic/IImplementationSelectors.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/StandInTextModel.h"

using namespace Orvic;

namespace {

using OrvicTest::StandInServiceTest;

class KindObjectPoolTest : public StandInServiceTest {
 protected:
  // Makes the pool on first use and keeps the pointer. The fixture does not own it:
  // ReleaseSingletons ends the pool, so a case that calls that must set m_pool to null, or a later
  // Pool() call would answer a dead object.
  IKindObjectPool* Pool() {
    if (m_pool == nullptr) m_pool = Make<IKindObjectPool>(kKindObjectPoolId);
    return m_pool;
  }

  // The object is a live component of the id, and releasing it through the pool ends it, so
  // the leak report at unload will not name it.
  void ExpectReleaseEnds(ITextModelBase* object, std::uint32_t componentId) {
    // The registry is asked by component pointer, while the pool hands out the model interface, so
    // a cast across the object's interfaces is needed first.
    auto* component = dynamic_cast<IComponent*>(object);
    ComponentRegistry::LiveComponentRecord record;
    EXPECT_EQ(ComponentRegistry::FindLiveRecord(component, &record), 1);
    EXPECT_EQ(record.componentId, componentId);
    // Counted after the object exists and just before its release, so the drop of one can come
    // from that release alone. The object must not be touched afterwards.
    const std::size_t liveBefore = ComponentRegistry::GetLiveCount();
    Pool()->ReleaseObject(object);
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), liveBefore - 1);
  }

  IKindObjectPool* m_pool = nullptr;
};

TEST_F(KindObjectPoolTest, KindsTwoAndSixteenMakeANewObjectEachTime) {
  struct Case {
    int kind;
    std::uint32_t componentId;
  };
  // Both passes expect a creation count of 2 for their own id. That works because the two kinds
  // have different ids: with a shared id the second pass would count 4.
  for (const Case c : {Case{2, kPooledEditTextModelId}, Case{16, kPooledRichTextModelId}}) {
    ITextModelBase* first = Pool()->CreateObject(c.kind);
    ITextModelBase* second = Pool()->CreateObject(c.kind);
    ASSERT_NE(first, nullptr) << c.kind;
    ASSERT_NE(second, nullptr) << c.kind;
    // Both objects are alive here, so different addresses prove that the pool made two and did not
    // hand the first one out again.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetModelKind(), c.kind);
    auto* component = dynamic_cast<IComponent*>(first);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetComponentId(), c.componentId);
    EXPECT_EQ(component->GetTag(), 0);
    EXPECT_EQ(m_factory.Factory().CountCreations(c.componentId), 2);
  }
  // Both kinds are this module's own models, made through the factory; no stand-in serves them.
  EXPECT_EQ(kPooledEditTextModelId, kEditTextModelId);
  EXPECT_EQ(kPooledRichTextModelId, kVerticalTextModelId);
  EXPECT_EQ(m_standIns.CountMade(kPooledEditTextModelId), 0);
  EXPECT_EQ(m_standIns.CountMade(kPooledRichTextModelId), 0);
}

TEST_F(KindObjectPoolTest, KindSixteenIsTheVerticalTextModel) {
  ITextModelBase* object = Pool()->CreateObject(16);
  ASSERT_NE(object, nullptr);
  auto* model = dynamic_cast<IVerticalTextModel*>(object);
  ASSERT_NE(model, nullptr);
  // Setting a value and reading it back shows that the cast reached a working model and not just a
  // matching type.
  model->SetSpacing(3);
  EXPECT_EQ(model->GetSpacing(), 3);
  ExpectReleaseEnds(object, kVerticalTextModelId);
}

TEST_F(KindObjectPoolTest, ReleasingTheEditTextModelEndsIt) {
  ITextModelBase* object = Pool()->CreateObject(2);
  ASSERT_NE(object, nullptr);
  auto* model = dynamic_cast<IEditTextModel*>(object);
  ASSERT_NE(model, nullptr);
  // Gives the model some text, so the release has to end an object that holds content.
  model->SetText(L"kept until released");
  ExpectReleaseEnds(object, kEditTextModelId);
}

TEST_F(KindObjectPoolTest, OtherKindsGiveNull) {
  // The neighbours on both sides of the two accepted kinds (1 and 3 around 2, 15 and 17 around
  // 16), then zero and a negative value.
  for (const int kind : {0, 1, 3, 15, 17, -2}) {
    EXPECT_EQ(Pool()->CreateObject(kind), nullptr) << kind;
  }
  EXPECT_TRUE(m_standIns.All().empty());
}

TEST_F(KindObjectPoolTest, AFailedCreationGivesNullAndKeepsNothing) {
  m_standIns.SetUnavailable(kPooledEditTextModelId, true);
  EXPECT_EQ(Pool()->CreateObject(2), nullptr);
  m_standIns.SetUnavailable(kPooledEditTextModelId, false);
  EXPECT_NE(Pool()->CreateObject(2), nullptr);
  // The failed attempt counts as well: one refused creation plus one that succeeded gives 2. The
  // pool therefore asked the factory again and did not remember the failure.
  EXPECT_EQ(m_factory.Factory().CountCreations(kPooledEditTextModelId), 2);
}

TEST_F(KindObjectPoolTest, AnObjectThatIsNoModelGoesBackAtOnce) {
  m_standIns.Add(kPooledRichTextModelId, OrvicTest::StandInComponents::Kind::Plain);
  EXPECT_EQ(Pool()->CreateObject(16), nullptr);
  EXPECT_EQ(m_standIns.CountReleased(kPooledRichTextModelId), 1);
}

TEST_F(KindObjectPoolTest, ReleasingAnObjectReleasesItOnce) {
  m_standIns.Add(kPooledRichTextModelId, OrvicTest::StandInComponents::Kind::TextModel, kRichTextModelKind);
  ITextModelBase* object = Pool()->CreateObject(16);
  ASSERT_NE(object, nullptr);
  Pool()->ReleaseObject(object);
  Pool()->ReleaseObject(object);  // no longer known: nothing happens
  ASSERT_EQ(m_standIns.Made(kPooledRichTextModelId).size(), 1u);
  EXPECT_EQ(m_standIns.Made(kPooledRichTextModelId).front()->Releases(), std::vector<int>{0});
}

TEST_F(KindObjectPoolTest, ReleasingAnUnknownObjectDoesNothing) {
  m_standIns.Add(kPooledRichTextModelId, OrvicTest::StandInComponents::Kind::TextModel, kRichTextModelKind);
  ITextModelBase* kept = Pool()->CreateObject(16);
  ASSERT_NE(kept, nullptr);
  // The stranger has the same id and kind as the kept object, so the pool can tell them apart by
  // address alone. A match on id or kind would release the wrong one.
  OrvicTest::StandInTextModel stranger(kPooledRichTextModelId, 16);
  Pool()->ReleaseObject(&stranger);
  Pool()->ReleaseObject(nullptr);
  EXPECT_TRUE(stranger.Releases().empty());
  EXPECT_EQ(m_standIns.CountReleased(kPooledRichTextModelId), 0);
}

TEST_F(KindObjectPoolTest, FinalReleaseReleasesTheObjectsStillKept) {
  m_standIns.Add(kPooledEditTextModelId, OrvicTest::StandInComponents::Kind::TextModel, kEditTextModelKind);
  m_standIns.Add(kPooledRichTextModelId, OrvicTest::StandInComponents::Kind::TextModel, kRichTextModelKind);
  ITextModelBase* released = Pool()->CreateObject(2);
  Pool()->CreateObject(2);
  Pool()->CreateObject(16);
  // One of the three objects goes back early. At the pool's end two are left to release, and this
  // one must not be released a second time.
  Pool()->ReleaseObject(released);
  ReleaseSingletons();
  // The pool ended with the singletons, so the kept pointer is cleared before anything can use it.
  m_pool = nullptr;
  // The same expectation fits all three: the early one was released by the case, the other two by
  // the ending pool, each once and with 0.
  for (const auto& standIn : m_standIns.All()) EXPECT_EQ(standIn->Releases(), std::vector<int>{0});
}

}  // namespace
