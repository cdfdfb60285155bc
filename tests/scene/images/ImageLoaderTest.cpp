// The image loader: routing by extension, the description path below the resource root, the
// suspended element of an unreadable description, the 3D flag of later elements and giving
// elements back so that nothing stays alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../animation/FrameAnimationTestBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/images/CImageFile.h"
#include "scene/images/CImageLoader.h"

using namespace Orvic;

namespace {

using OrvicTest::Description;

// Checks how the loader turns a path into an element and what becomes of that element afterwards.
// A path first goes through the extension test, which picks either a frame animation or a picture
// element. The two kinds fail differently: a picture that cannot be loaded gives null, while an
// animation whose description is missing still gives an element, only suspended. Tests about leaks
// compare the registry's live count with a baseline taken earlier in the same test.
class ImageLoaderTest : public OrvicTest::FrameAnimationTestBase {};

TEST(ImageLoaderRoute, OnlyTheExtensionQmrInAnyCaseIsAFrameAnimation) {
  // Only the extension of the last path part counts, so dir.qmr\file is no animation with either
  // separator, while a bare .qmr is one. The results are compared as numbers, so a match must give
  // exactly 1, not just a nonzero value.
  const std::pair<const wchar_t*, BOOL> cases[] = {
      {L"a.QMR", 1},         {L"x.y.qmr", 1},         {L"a.qmr", 1},   {L"dir\\a.Qmr", 1},
      {L"a.qmrx", 0},        {L"aqmr", 0},            {L"a.png", 0},   {L"", 0},
      {L"dir.qmr\\file", 0}, {L"dir.qmr/file", 0},    {L"a.qm", 0},    {L".qmr", 1},
  };
  for (const auto& [path, animation] : cases)
    EXPECT_EQ(CImageLoader::IsFrameAnimationFile(path), animation) << std::wstring(path).size();
}

TEST_F(ImageLoaderTest, PathsChooseTheElementClass) {
  // Only the two picture paths need a file here, because an animation element is returned even
  // when its description is missing.
  Factory2D()->AddFile(L"a.png", 8, 4);
  Factory2D()->AddFile(L"dir.qmr\\file", 2, 2);
  struct Case {
    const wchar_t* path;
    std::uint32_t componentId;
  };
  const Case cases[] = {{L"a.QMR", Orvic::kFrameAnimationId},
                        {L"x.y.qmr", Orvic::kFrameAnimationId},
                        {L"a.png", kImageFileElementId},
                        {L"dir.qmr\\file", kImageFileElementId}};
  for (const Case& c : cases) {
    IAnimatedElement* element = Keep(Loader()->LoadImage(c.path));
    ASSERT_NE(element, nullptr) << std::wstring(c.path).size();
    EXPECT_EQ(element->GetComponentId(), c.componentId);
  }
  EXPECT_EQ(Loader()->GetComponentId(), kImageLoaderId);
  EXPECT_EQ(Loader()->GetVersion(), 1);
}

TEST_F(ImageLoaderTest, AnImageThatDoesNotLoadLeavesNothingAlive) {
  // Both calls come before the count so that anything they create on first use belongs to the
  // baseline and does not look like a leak.
  Loader();
  Factory2D();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  for (const wchar_t* path : {L"missing.png", L"a.qmrx", L"aqmr", L""})
    EXPECT_EQ(Loader()->LoadImage(path), nullptr) << std::wstring(path).size();
  // Null stands outside the loop because the loop's message builds a std::wstring from the path,
  // which is undefined for a null pointer.
  EXPECT_EQ(Loader()->LoadImage(nullptr), nullptr);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
}

TEST_F(ImageLoaderTest, AMissingDescriptionGivesASuspendedElementThatNeverSteps) {
  CFrameAnimation* element = LoadAnimation(L"missing.qmr");
  EXPECT_TRUE(element->GetFrames().empty());
  EXPECT_TRUE(element->IsSuspended());
  Attach(element);
  EXPECT_FALSE(element->IsSubscribed());
  for (int i = 0; i < 5; ++i) m_clock.Tick();
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(element->Draw(nullptr, 0, 0, &clip), 0);
}

TEST_F(ImageLoaderTest, AReadDescriptionJoinsTheClockOfTheSceneItEnters) {
  CFrameAnimation* element = LoadAnimation(WriteDescription("anim/empty.qmr", Description("<F Time=\"0\"/>")));
  EXPECT_FALSE(element->IsSuspended());
  // Subscribing takes both a readable description and a scene; here only the first is met.
  EXPECT_FALSE(element->IsSubscribed()) << "no scene yet";
  Attach(element);
  EXPECT_TRUE(element->IsSubscribed());
  EXPECT_EQ(m_clock.listeners.size(), 1U);
}

TEST_F(ImageLoaderTest, ARelativeDescriptionIsReadBelowTheResourceRoot) {
  WriteHostFile("data/ui/anim/hero.qmr", Description("<F/><F/>"));
  Factory2D();
  // All three spellings must reach the one file written above: either separator works, and a
  // single leading backslash still means below the root.
  for (const wchar_t* path : {L"anim\\hero.qmr", L"anim/hero.qmr", L"\\anim\\hero.qmr"}) {
    CFrameAnimation* element = LoadAnimation(path);
    EXPECT_EQ(element->GetFrames().size(), 2U) << std::wstring(path).size();
    EXPECT_FALSE(element->IsSuspended());
  }
  // The path keeps its own backslashes; only the join to the root uses a forward slash.
  EXPECT_EQ(CImageLoader::MakeFullPath(L"anim\\hero.qmr"), HostDir() + L"data/ui/anim\\hero.qmr");
  EXPECT_EQ(CImageLoader::MakeFullPath(L"\\anim\\hero.qmr"), HostDir() + L"data/ui/anim\\hero.qmr")
      << "one separator between root and path";
  // A leading forward slash, a drive letter or a double backslash marks a path as absolute and
  // leaves it unchanged, unlike the single backslash above.
  EXPECT_EQ(CImageLoader::MakeFullPath(L"/x/hero.qmr"), L"/x/hero.qmr");
  EXPECT_EQ(CImageLoader::MakeFullPath(L"C:\\x\\hero.qmr"), L"C:\\x\\hero.qmr");
  EXPECT_EQ(CImageLoader::MakeFullPath(L"\\\\server\\hero.qmr"), L"\\\\server\\hero.qmr");
  // An absolute description is read where it lies.
  CFrameAnimation* absolute = LoadAnimation(WriteDescription("elsewhere/one.qmr", Description("<F/>")));
  EXPECT_EQ(absolute->GetFrames().size(), 1U);
}

TEST_F(ImageLoaderTest, The3DFlagReachesOnlyElementsMadeAfterwards) {
  Factory2D()->AddFile(L"a.png", 8, 4);
  auto* before = Keep<CImageFile>(Loader()->LoadImage(L"a.png"));
  ASSERT_NE(before, nullptr);
  Loader()->Set3DMode(1);
  auto* after = Keep<CImageFile>(Loader()->CreateImageElement());
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(before->Is3DMode());
  EXPECT_TRUE(after->Is3DMode());
  EXPECT_TRUE(after->GetPath().empty()) << "made empty";
  Loader()->Set3DMode(0);
  auto* plain = Keep<CImageFile>(Loader()->CreateImageElement());
  EXPECT_FALSE(plain->Is3DMode());
  // The element keeps the flag it was made with, so switching the loader back to 0 does not reach
  // it.
  EXPECT_TRUE(after->Is3DMode());
}

TEST_F(ImageLoaderTest, ReleasingGivesElementsAndFrameImagesBack) {
  AddFrameImage("anim", "a.png", 4, 4);
  AddFrameImage("anim", "b.png", 4, 4);
  Factory2D()->AddFile(L"p.png", 4, 4);
  Loader()->ReleaseImage(nullptr);
  const std::size_t live = ComponentRegistry::GetLiveCount();
  IAnimatedElement* animation = Loader()->LoadImage(
      WriteDescription("anim/three.qmr", Description("<F Source=\"a.png\"/><F Source=\"b.png\"/><F Source=\"a.png\"/>"))
          .c_str());
  IAnimatedElement* picture = Loader()->LoadImage(L"p.png");
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(picture, nullptr);
  // One live component for each element; the frame images do not add to this count.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 2);
  Loader()->ReleaseImage(animation);
  Loader()->ReleaseImage(picture);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  // Three Source entries plus p.png make 4, with a.png counted twice. The assertion also keeps the
  // loop below from passing on an empty list.
  ASSERT_EQ(Factory2D()->Images().size(), 4U);
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

TEST_F(ImageLoaderTest, AnUnavailableElementComponentGivesNull) {
  Loader();
  m_standIns.SetUnavailable(kImageFileElementId, true);
  m_standIns.SetUnavailable(Orvic::kFrameAnimationId, true);
  EXPECT_EQ(Loader()->LoadImage(L"a.png"), nullptr);
  // Null here differs from a missing description: without the component there is no element that
  // could be suspended.
  EXPECT_EQ(Loader()->LoadImage(L"a.qmr"), nullptr);
  EXPECT_EQ(Loader()->CreateImageElement(), nullptr);
  m_standIns.SetUnavailable(kImageFileElementId, false);
  m_standIns.SetUnavailable(Orvic::kFrameAnimationId, false);
}

}  // namespace
