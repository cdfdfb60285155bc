// Part images: loaded from a path in a property set through the image loader, replaced and
// given back, with the element's 3D mode and user data.
#include <gtest/gtest.h>

#include <string>

#include "orvic/IImageLoader.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedLoadScope.h"
#include "scene/elements/PartImage.h"
#include "support/RecordingImageLoader.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingImageLoader;
using OrvicTest::RecordingPixelElement;
using OrvicTest::StandInComponents;

// Exercises LoadPart and ReleasePart against recording image loaders, which note the paths, modes
// and released parts they are given. LoadPart takes the path from a property set and fills the
// caller's slot; ReleasePart hands the part back to a loader and nulls the slot. Outside a
// SharedLoadScope each call takes a loader reference of its own, so the fixture joins the records
// of all loaders made before a test compares them.
constexpr std::uint32_t kPartId = 0x200005;

class PartImageTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    OrvicTest::StandInServiceTest::SetUp();
    // The loader id has to lead to a recording loader before the first LoadPart asks for one.
    m_standIns.Add(kImageLoaderId, StandInComponents::Kind::ImageLoader);
    m_set = new CPropertySet();
  }
  void TearDown() override {
    // Undone in reverse of SetUp, while the services of the base fixture are still in place.
    delete m_set;
    OrvicTest::StandInServiceTest::TearDown();
  }

  // Every call the loaders received, whichever reference made them.
  std::vector<std::wstring> Paths() const {
    std::vector<std::wstring> paths;
    // Joined loader by loader in the order they were made, which is also call order as long as no
    // loader is used again after a later one was made.
    for (RecordingImageLoader* loader : Loaders()) paths.insert(paths.end(), loader->paths.begin(), loader->paths.end());
    return paths;
  }
  std::vector<IAnimatedElement*> Released() const {
    std::vector<IAnimatedElement*> released;
    for (RecordingImageLoader* loader : Loaders())
      released.insert(released.end(), loader->released.begin(), loader->released.end());
    return released;
  }
  std::vector<BOOL> Modes() const {
    std::vector<BOOL> modes;
    for (RecordingImageLoader* loader : Loaders()) modes.insert(modes.end(), loader->modes.begin(), loader->modes.end());
    return modes;
  }
  std::vector<RecordingImageLoader*> Loaders() const {
    std::vector<RecordingImageLoader*> loaders;
    // Loaders already given back are included and can still be read: the batch test reads their
    // paths after the reference was released.
    for (OrvicTest::IStandIn* made : m_standIns.Made(kImageLoaderId))
      loaders.push_back(dynamic_cast<RecordingImageLoader*>(made));
    return loaders;
  }

  CPropertySet* m_set = nullptr;
};

TEST_F(PartImageTest, APathLoadsAPartWithTheElementsModeAndUserData) {
  m_set->SetString(kPartId, L"skin\\\\frame.png?0,0,4,4");
  int core = 0;
  IAnimatedElement* slot = nullptr;
  Orvic::LoadPart(m_set, kPartId, &slot, 1, &core);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(Paths(), std::vector<std::wstring>{L"skin\\\\frame.png?0,0,4,4"});
  EXPECT_EQ(Modes(), std::vector<BOOL>{1});
  auto* part = dynamic_cast<RecordingPixelElement*>(slot);
  ASSERT_NE(part, nullptr);
  // The mode and user data must reach the part itself, not just the loader call.
  EXPECT_EQ(part->element.mode3D, 1);
  EXPECT_EQ(part->element.userData, &core);
  EXPECT_EQ(m_set->HasString(kPartId), 1);  // the set keeps its entry
}

TEST_F(PartImageTest, WithoutAPathTheSlotKeepsItsPart) {
  m_set->SetString(kPartId, L"a.png");
  IAnimatedElement* slot = nullptr;
  Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
  IAnimatedElement* held = slot;
  CPropertySet other;
  // A set without the entry and a null set both leave the slot alone: nothing is released, and the
  // path count stays at the 1 of the first load.
  Orvic::LoadPart(&other, kPartId, &slot, 0, nullptr);
  Orvic::LoadPart(nullptr, kPartId, &slot, 0, nullptr);
  EXPECT_EQ(slot, held);
  EXPECT_TRUE(Released().empty());
  EXPECT_EQ(Paths().size(), 1U);
}

TEST_F(PartImageTest, ANewPathReplacesThePartAndGivesTheOldOneBack) {
  struct Case {
    const wchar_t* path;
    bool loaded;
  };
  // The old part goes back in all three cases, whether or not the new path loads. A failed
  // replacement leaves the slot null instead of keeping the old part.
  for (const Case c : {Case{L"b.png", true}, Case{L"missing.png", false}, Case{L"", false}}) {
    IAnimatedElement* slot = nullptr;
    m_set->SetString(kPartId, L"a.png");
    Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
    IAnimatedElement* old = slot;
    m_set->SetString(kPartId, c.path);
    Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
    EXPECT_EQ(slot != nullptr, c.loaded) << c.path;
    EXPECT_EQ(Released().back(), old) << c.path;
    // In the cases that did not load, this call meets a slot that is already null and must accept
    // it.
    Orvic::ReleasePart(&slot);
    EXPECT_EQ(slot, nullptr);
  }
}

TEST_F(PartImageTest, APathOf260CharactersOrMoreEmptiesThePart) {
  // 259 is the longest length that loads; 260 is the first that does not.
  for (const std::size_t length : {std::size_t{259}, std::size_t{260}, std::size_t{1000}}) {
    IAnimatedElement* slot = nullptr;
    m_set->SetString(kPartId, L"a.png");
    Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
    IAnimatedElement* old = slot;
    const std::wstring path(length, L'x');
    m_set->SetString(kPartId, path.c_str());
    Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
    EXPECT_EQ(Released().back(), old) << length;
    EXPECT_EQ(slot != nullptr, length < 260) << length;
    // An overlong path is not cut short: the loader is still called, but with the other path given
    // here.
    EXPECT_EQ(Paths().back(), length < 260 ? path : L"") << length;
    Orvic::ReleasePart(&slot);
  }
}

TEST_F(PartImageTest, WithoutALoaderNothingIsLostOrLoaded) {
  m_set->SetString(kPartId, L"a.png");
  IAnimatedElement* slot = nullptr;
  Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
  IAnimatedElement* held = slot;
  m_standIns.SetUnavailable(kImageLoaderId, true);
  m_set->SetString(kPartId, L"b.png");
  // With no loader the old part cannot be given back, so both calls must leave the slot filled;
  // nulling it would lose the pointer needed for the release further down.
  Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
  Orvic::ReleasePart(&slot);
  EXPECT_EQ(slot, held);
  m_standIns.SetUnavailable(kImageLoaderId, false);
  Orvic::ReleasePart(&slot);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(Released(), std::vector<IAnimatedElement*>{held});
}

// The parts of a restore or a clear go through one loader reference taken for the batch of
// work and given back when it closes; outside a batch each call takes its own.
TEST_F(PartImageTest, ABatchOfWorkAsksForTheLoaderOnceAndGivesItBackWhenItCloses) {
  const std::vector<std::wstring> paths{L"a.png", L"b.png", L"c.png"};
  std::vector<IAnimatedElement*> slots(paths.size(), nullptr);
  {
    const SharedLoadScope batch;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      m_set->SetString(kPartId, paths[i].c_str());
      Orvic::LoadPart(m_set, kPartId, &slots[i], 0, nullptr);
      ASSERT_NE(slots[i], nullptr);
    }
    // Copied first, because ReleasePart nulls the slots.
    const std::vector<IAnimatedElement*> loaded = slots;
    for (IAnimatedElement*& slot : slots) Orvic::ReleasePart(&slot);
    EXPECT_EQ(Released(), loaded);
    EXPECT_EQ(m_standIns.CountMade(kImageLoaderId), 1);
    // Three loads and three releases have shared one reference, and it stays held until the scope
    // closes.
    EXPECT_EQ(m_standIns.CountReleased(kImageLoaderId), 0);
  }
  EXPECT_EQ(m_standIns.CountReleased(kImageLoaderId), 1);
  EXPECT_EQ(Paths(), paths);
  for (IAnimatedElement* slot : slots) EXPECT_EQ(slot, nullptr);

  // The next batch asks again; a call outside any batch takes a reference of its own.
  IAnimatedElement* slot = nullptr;
  {
    const SharedLoadScope batch;
    Orvic::LoadPart(m_set, kPartId, &slot, 0, nullptr);
  }
  Orvic::ReleasePart(&slot);
  EXPECT_EQ(slot, nullptr);
  // One for the first batch, one for the second and one for the ReleasePart after it. A part may
  // thus go back through another reference than the one that loaded it.
  EXPECT_EQ(m_standIns.CountMade(kImageLoaderId), 3);
  EXPECT_EQ(m_standIns.CountReleased(kImageLoaderId), 3);
}

}  // namespace
