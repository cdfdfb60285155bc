// A page of push buttons of one style restored through the UI library with real pictures: every
// button of the style shows the style's pictures, which the restore decodes and holds once for
// all of them (a state's picture once a button first shows the state); a button that names a
// picture of its own shows that one; a button that keys a
// colour gets a picture of its own, so the others keep their look; and a picture changed on
// disk is what the next restore shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "framework/cores/StandardControlCore.h"
#include "imaging/CImageStore.h"
#include "orvic/IButton.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; colours as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kPageColor = 0xFF4040FFu;
constexpr std::uint32_t kRed = 0xFFC80000u;
constexpr std::uint32_t kGreen = 0xFF00C800u;
constexpr std::uint32_t kBlue = 0xFF0000C8u;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
// Buttons A, B and C stand side by side, 60 x 40 each, 10 pixels from the page's top.
constexpr int kButtonTop = 10;
int ButtonLeft(int index) { return 10 + 70 * index; }

class ButtonStyleEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "</UIComponentID>");
    m_red = Utf8(WritePngFile("red.png", FilledPixels(8, 8, 0xC80000FFu)));
    m_green = Utf8(WritePngFile("green.png", FilledPixels(8, 8, 0x00C800FFu)));
    m_blue = Utf8(WritePngFile("blue.png", FilledPixels(8, 8, 0x0000C8FFu)));
    WriteHostFile("config/style/buttons.xml",
                  "<UIStyles><Control Name='Button'><Style Name='Push'><Properties>"
                  "<Property Name='Width' Value='60'/><Property Name='Height' Value='40'/>"
                  "<Property Name='Background' Value='ONEIMAGE:" + m_red + ";Stretch'/>"
                  "<Property Name='BackgroundHover' Value='ONEIMAGE:" + m_green + ";Stretch'/>"
                  "</Properties></Style></Control></UIStyles>");
  }
  static std::string Utf8(const std::wstring& text) { return plat::WideToUtf8(text); }

  // The page with buttons A, B and C of the push style; each button's own properties follow its
  // name in more.
  void WritePage(const std::string& moreA, const std::string& moreB, const std::string& moreC) {
    const auto button = [](const char* name, int index, const std::string& more) {
      return std::string("<UIObject Type='Button' Name='") + name +
             "'><Properties StylePath='buttons.xml/Button/Push'><Property Name='XOffset' Value='" +
             std::to_string(ButtonLeft(index)) + "'/><Property Name='YOffset' Value='" + std::to_string(kButtonTop) +
             "'/>" + more + "</Properties></UIObject>";
    };
    WriteHostFile("config/layout/page.xml",
                  "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
                  "<Property Name='CreateType' Value='win'/>"
                  "<Property Name='XOffset' Value='100'/><Property Name='YOffset' Value='80'/>"
                  "<Property Name='Width' Value='220'/><Property Name='Height' Value='60'/>"
                  "<Property Name='Background' Value='COLOR:RGB:64,64,255;'/>"
                  "</Properties><Children>" +
                      button("A", 0, moreA) + button("B", 1, moreB) + button("C", 2, moreC) +
                      "</Children></UIObject></OrvicUILayout>");
  }
  // Writes the page, makes the library and restores the page.
  void RestorePage(const std::string& moreA, const std::string& moreB, const std::string& moreC) {
    WritePage(moreA, moreB, moreC);
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  }
  // The colour each button shows at its middle after a full repaint; 0 without a page.
  std::uint32_t ShownIn(int index) {
    const auto capture = PresentPlain(PageWindow(L"Page"));
    if (!capture.has_value()) return 0;
    return Pixel(*capture, ButtonLeft(index) + 30, kButtonTop + 20);
  }
  IImageElement* BackgroundOf(const wchar_t* name) {
    IControlManager* manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
    auto* core = dynamic_cast<StandardControlCore*>(manager->GetControlCore(Find(name)));
    return core != nullptr ? dynamic_cast<IImageElement*>(core->GetBackground()) : nullptr;
  }
  static int ImagesHeld() { return Orvic::Host::CImageStore::Instance().Count(); }

  std::string m_red;
  std::string m_green;
  std::string m_blue;
};

TEST_F(ButtonStyleEndToEndTest, TheButtonsOfAStyleShareItsPicturesAndOneWithItsOwnShowsThat) {
  const int before = ImagesHeld();
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "", "<Property Name='Background' Value='ONEIMAGE:" + m_blue + ";Stretch'/>"));
  EXPECT_EQ(ShownIn(0), kRed);
  EXPECT_EQ(ShownIn(1), kRed);
  EXPECT_EQ(ShownIn(2), kBlue);
  // Red and blue, each held once for every button that shows it; the hover picture is made
  // when a button first shows it.
  EXPECT_EQ(ImagesHeld() - before, 2);
  // The hover picture is the style's for every button, the one with its own background too.
  for (const wchar_t* name : {L"A", L"C"}) {
    auto* selector = dynamic_cast<IStateSelector*>(BackgroundOf(name));
    ASSERT_NE(selector, nullptr);
    selector->SelectState(1);
  }
  EXPECT_EQ(ShownIn(0), kGreen);
  EXPECT_EQ(ShownIn(1), kRed);
  EXPECT_EQ(ShownIn(2), kGreen);
  m_lib->clearall();
  EXPECT_EQ(ImagesHeld(), before) << "nothing of the page is kept after it";
}

TEST_F(ButtonStyleEndToEndTest, AButtonThatKeysAColourLeavesTheOthersOfItsStyleOpaque) {
  const std::string magenta = Utf8(WritePngFile("magenta.png", FilledPixels(8, 8, 0xFF00FFFFu)));
  const std::string picture = "<Property Name='Background' Value='ONEIMAGE:" + magenta + ";Stretch'/>";
  ASSERT_NO_FATAL_FAILURE(RestorePage(picture, picture + "<Property Name='TransColor' Value='RGB:255,0,255'/>", picture));
  IImageElement* keyed = BackgroundOf(L"B");
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(keyed->IsTransparentAt(30, 20), TRUE);
  for (const wchar_t* name : {L"A", L"C"}) {
    IImageElement* plain = BackgroundOf(name);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->IsTransparentAt(30, 20), FALSE) << "button " << Utf8(name);
  }
  EXPECT_EQ(ShownIn(0), kMagenta);
  EXPECT_EQ(ShownIn(2), kMagenta);
}

TEST_F(ButtonStyleEndToEndTest, APictureChangedOnDiskIsWhatTheNextRestoreShows) {
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "", ""));
  EXPECT_EQ(ShownIn(1), kRed);
  // The same file, now blue.
  WritePngFile("red.png", FilledPixels(8, 8, 0x0000C8FFu));
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  EXPECT_EQ(ShownIn(0), kBlue);
  EXPECT_EQ(ShownIn(1), kBlue);
}

TEST_F(ButtonStyleEndToEndTest, ABackgroundSetOnOneButtonLaterChangesThatButtonOnly) {
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "", ""));
  IUIProperty* registry = m_registry;
  Orvic::CPropertySetHolder set;
  registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
  registry->SetPropertyFromText(L"Background", plat::Utf8ToWide("ONEIMAGE:" + m_blue + ";Stretch").c_str(), set.Get());
  registry->ClearSelection();
  m_lib->SetControlProperty(Find(L"B"), set.Get());
  EXPECT_EQ(ShownIn(0), kRed);
  EXPECT_EQ(ShownIn(1), kBlue);
  EXPECT_EQ(ShownIn(2), kRed);
}

}  // namespace
}  // namespace OrvicTest
