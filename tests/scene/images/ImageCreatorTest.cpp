// The image creator: the configured engines choose the factories, failed loads are logged,
// and an image finds its factory again by its kind (kind 4 by the factory that loaded it).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "orvic/IImageCreator.h"
#include "runtime/StandInServiceFixture.h"
#include "support/RecordingImageEngine.h"

namespace {

using OrvicTest::RecordingImageFactory;
using OrvicTest::StandInComponents;
using OrvicTest::StandInServiceTest;
using LogLine = std::pair<std::wstring, int>;

// Checks how the image creator sends loads, creations, references and releases to the right
// factory, with recording factories in place of real image engines. A mode argument of 0 or 1
// picks the factory for loading, while a later reference or release finds it from the image alone.
// The creator picks its factories when it is made, so a test that changes the engine or the
// available components must do so before its first call to Creator().
class ImageCreatorTest : public StandInServiceTest {
 protected:
  // Makes the creator on the first call and not in SetUp, which leaves a test room to prepare the
  // configuration. Later calls return the same object, so references and releases meet the creator
  // that did the load.
  IImageCreator* Creator() {
    if (m_creator == nullptr) m_creator = Make<IImageCreator>(kImageCreatorId);
    return m_creator;
  }
  // The stand-in factory of componentId (the first one made).
  RecordingImageFactory* FactoryOf(std::uint32_t componentId) {
    // An empty list gives null and no failure, so a test can also check that a factory has not
    // been made yet.
    const auto made = m_standIns.Made(componentId);
    return made.empty() ? nullptr : dynamic_cast<RecordingImageFactory*>(made.front());
  }

  IImageCreator* m_creator = nullptr;
};

TEST_F(ImageCreatorTest, TheDefaultEnginesGive331For2DAnd985For3D) {
  IImageCreator* creator = Creator();
  ASSERT_NE(FactoryOf(331), nullptr);
  ASSERT_NE(FactoryOf(985), nullptr);
  EXPECT_EQ(FactoryOf(331)->GetTag(), 0);
  EXPECT_EQ(FactoryOf(985)->GetTag(), 0);
  // Each file is known to one factory only. A load sent to the wrong one would return null, so the
  // two results already prove the routing by mode.
  FactoryOf(331)->AddFile(L"a.png", 4, 3);
  FactoryOf(985)->AddFile(L"b.png", 5, 6);
  IImageObject* flat = creator->LoadImage(L"a.png", 0);
  IImageObject* deep = creator->LoadImage(L"b.png", 1);
  ASSERT_NE(flat, nullptr);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(flat->GetWidth(), 4);
  EXPECT_EQ(deep->GetWidth(), 5);
  EXPECT_EQ(FactoryOf(331)->loadedPaths, std::vector<std::wstring>{L"a.png"});
  EXPECT_EQ(FactoryOf(985)->loadedPaths, std::vector<std::wstring>{L"b.png"});
  // Each image goes back to its own factory by its kind.
  EXPECT_EQ(creator->AddRefImage(deep), 2);
  creator->ReleaseImage(flat);
  creator->ReleaseImage(deep);
  // The factory notes a release even when references remain: the 3-D image still has one here and
  // is listed all the same.
  EXPECT_EQ(FactoryOf(331)->released, std::vector<IImageObject*>{flat});
  EXPECT_EQ(FactoryOf(985)->released, std::vector<IImageObject*>{deep});
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ImageCreatorTest, FailedLoadsAreLoggedAndANullPathIsNot) {
  IImageCreator* creator = Creator();
  EXPECT_EQ(creator->LoadImage(nullptr, 0), nullptr);
  EXPECT_TRUE(LogLines().empty());
  // The backslashes and the mode must appear in the log line unchanged. A failed id load logs the
  // id in place of the path, one line per failure.
  EXPECT_EQ(creator->LoadImage(L"C:\\x\\missing.png", 1), nullptr);
  EXPECT_EQ(creator->LoadImageById(77, 0), nullptr);
  EXPECT_EQ(creator->LoadImageById(78, 1), nullptr);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"CZUBImageCreator LoadImage(C:\\x\\missing.png) failed! Is3DMode=1", 0},
                                              {L"CZUBImageCreator LoadImage(id=77) failed! Is3DMode=0", 0},
                                              {L"CZUBImageCreator LoadImage(id=78) failed! Is3DMode=1", 0}}));
}

TEST_F(ImageCreatorTest, IdLoadsAndCreationsGoToTheFactoryOfTheMode) {
  IImageCreator* creator = Creator();
  // Known only to the 3-D factory, so the load by id finds it only if mode 1 leads there.
  FactoryOf(985)->AddId(5, 7, 8);
  IImageObject* byId = creator->LoadImageById(5, 1);
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->GetHeight(), 8);
  const std::uint32_t pixels[4] = {};
  EXPECT_EQ(creator->CreateImage(nullptr, 2, 2, 32, 8, 1, 0), nullptr);
  IImageObject* made = creator->CreateImage(pixels, 2, 2, 32, 8, 1, 0);
  ASSERT_NE(made, nullptr);
  // One image after two calls: the creation without pixels made nothing in the factory.
  EXPECT_EQ(FactoryOf(331)->Images().size(), 1U);
  EXPECT_EQ(FactoryOf(331)->Images().front().get(), made);
}

TEST_F(ImageCreatorTest, AnImageOfAFactoryNotHeldIsNotReleasedAndGetsNoReference) {
  IImageCreator* creator = Creator();
  OrvicTest::ImageObjectDouble stranger(2, 2, 3);  // kind 3: factory 1033, not configured
  OrvicTest::ImageObjectDouble unknownKind(2, 2, 9);
  // These images come from no factory, so a release must not be passed on for them. Only this call
  // logs: a null image and the failed AddRefImage calls stay silent and answer 0.
  creator->ReleaseImage(&stranger);
  creator->ReleaseImage(nullptr);
  EXPECT_EQ(creator->AddRefImage(&stranger), 0);
  EXPECT_EQ(creator->AddRefImage(&unknownKind), 0);
  EXPECT_EQ(creator->AddRefImage(nullptr), 0);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBImageCreator ReleaseImage Can't find imagefactory!", 0}}));
}

TEST_F(ImageCreatorTest, AKind4ImageGoesBackToTheFactoryThatLoadedItAndIsForgottenAtItsLastRelease) {
  // Must come before Creator(), because the creator makes its factory while it is constructed.
  // From then on id 985 yields images of the remembered kind.
  m_standIns.Add(985, StandInComponents::Kind::ImageFactory, kImageKindRemembered);
  IImageCreator* creator = Creator();
  FactoryOf(985)->AddFile(L"k.png", 2, 2);
  IImageObject* image = creator->LoadImage(L"k.png", 1);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetKind(), kImageKindRemembered);
  EXPECT_EQ(creator->AddRefImage(image), 2);
  // Two references, from the load and from AddRefImage, need two releases. The creator must keep
  // its entry after the first one, otherwise the second would find no factory and log a line.
  creator->ReleaseImage(image);
  creator->ReleaseImage(image);
  EXPECT_EQ(FactoryOf(985)->released, (std::vector<IImageObject*>{image, image}));
  EXPECT_TRUE(LogLines().empty()) << "the second holder still found the factory";
  // After the last reference the entry is gone: the creator no longer knows the image.
  EXPECT_EQ(creator->AddRefImage(image), 0);
  creator->ReleaseImage(image);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBImageCreator ReleaseImage Can't find imagefactory!", 0}}));
}

TEST_F(ImageCreatorTest, AFactoryMissingAtConstructionIsMadeOnFirstUse) {
  m_standIns.SetUnavailable(331, true);
  // The creator is constructed while 331 cannot be made and must survive that. The component is
  // available again before the first load, which then makes the factory.
  IImageCreator* creator = Creator();
  EXPECT_EQ(FactoryOf(331), nullptr);
  m_standIns.SetUnavailable(331, false);
  EXPECT_EQ(creator->LoadImage(L"none.png", 0), nullptr);
  ASSERT_NE(FactoryOf(331), nullptr);
  // The file is unknown and the load returns null, but the recorded path shows that the request
  // did reach the new factory.
  EXPECT_EQ(FactoryOf(331)->loadedPaths, std::vector<std::wstring>{L"none.png"});
}

TEST_F(ImageCreatorTest, AnUnknownEngineCodeNamesNoFactory) {
  // Set before the creator exists, since it reads the engine choice to pick its factories.
  Config()->SetImgEngine(9);
  IImageCreator* creator = Creator();
  EXPECT_EQ(creator->LoadImage(L"a.png", 0), nullptr);
  EXPECT_EQ(creator->CreateImage("x", 1, 1, 32, 4, 1, 0), nullptr);
  // One line for two failures: a failed CreateImage is not logged.
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"CZUBImageCreator LoadImage(a.png) failed! Is3DMode=0", 0}}));
}

}  // namespace
