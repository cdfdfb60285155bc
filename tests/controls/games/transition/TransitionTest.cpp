// The slide show control: its layer covers it and takes its size and properties, its node lets
// the mouse through from the creation message on, it takes every message, and its three
// operations reach the layer. End to end, a restored slide show over a button shows its pictures
// in turn on the virtual clock while a click on it reaches the button.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TransitionFixture.h"
#include "controls/basic/CoreElementLookup.h"
#include "controls/games/transition/CTTransitionCtrl.h"
#include "controls/games/transition/TransitionKeys.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/ITransition.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class TransitionControlTest : public TransitionTest {
 protected:
  void SetUp() override {
    TransitionTest::SetUp();
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"200"}});
    ASSERT_NE(m_root, 0);
  }
  int MakeShow(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"20"}, {L"Width", L"200"}, {L"Height", L"100"}};
    texts.insert(texts.end(), more.begin(), more.end());
    m_show = CreateControl(kTransitionCtrlId, L"Show", Control(m_root), texts);
    return m_show;
  }
  CTTransitionCtrl* Ctrl() { return CoreOf<CTTransitionCtrl>(m_show); }
  TransitionLayer* ShowLayer() {
    return Ctrl() != nullptr ? dynamic_cast<TransitionLayer*>(Ctrl()->GetLayer()) : nullptr;
  }
  LRESULT Dispatch(UINT message) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, 0, 0, &result, m_show);
  }

  int m_root = 0;
  int m_show = 0;
};

TEST_F(TransitionControlTest, TheLayerCoversTheControlAndReadsTheLayoutsProperties) {
  ASSERT_NE(MakeShow({{L"IntervalTime", L"3000"}, {L"ShowTime", L"500"}, {L"Content", L"b.png;a.png"}}), 0);
  TransitionLayer* layer = ShowLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(CoreHoldsElement(Ctrl(), layer)) << "inserted into the window's scene";
  EXPECT_EQ(layer->GetWidth(), 200);
  EXPECT_EQ(layer->GetHeight(), 100);
  EXPECT_EQ(layer->GetInterval(), 3000);
  // A layout registers "ShowTime" as an integer: the layer takes it all the same.
  EXPECT_EQ(layer->GetShowTime(), 500u);
  EXPECT_EQ(layer->GetImageCount(), 2);
  EXPECT_EQ(layer->GetImageText(0), L"a.png");

  // A host's set with the unsigned kind changes the transition length as well; "IntervalTime"
  // is read from the integer kind only.
  CPropertySetHolder set;
  set->SetDWord(kPropTransitionShowTime, 700);
  set->SetDWord(kPropTransitionIntervalTime, 9000);
  Control(m_show)->SetProperty(set.Get());
  EXPECT_EQ(layer->GetShowTime(), 700u);
  EXPECT_EQ(layer->GetInterval(), 3000);

  // A new rectangle sizes the layer.
  const RECT smaller{10, 20, 130, 80};
  Control(m_show)->SetRect(&smaller);
  EXPECT_EQ(layer->GetWidth(), 120);
  EXPECT_EQ(layer->GetHeight(), 60);
}

TEST_F(TransitionControlTest, ItsNodeLetsTheMouseThroughFromCreationAndItTakesEveryMessage) {
  ASSERT_NE(MakeShow(), 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(m_show), 0);
  EXPECT_NE(Dispatch(plat::WM_CREATE), 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(m_show), 1);
  for (UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_KEYDOWN})
    EXPECT_NE(Dispatch(message), 0) << message;
}

TEST_F(TransitionControlTest, TheHostsOperationsReachTheLayer) {
  ASSERT_NE(MakeShow({{L"Content", L"a.png"}}), 0);
  auto* show = dynamic_cast<ITransition*>(Control(m_show));
  ASSERT_NE(show, nullptr);
  show->AddImage(L"c.png");
  show->AddImage(L"b.png");
  EXPECT_EQ(ShowLayer()->GetImageCount(), 3);
  EXPECT_EQ(ShowLayer()->GetImageText(1), L"b.png");
  show->RemoveImage(L"a.png");
  EXPECT_EQ(ShowLayer()->GetImageText(0), L"b.png");
  show->Play(1);
  EXPECT_EQ(ShowLayer()->GetState(), kTransitionIn);
  EXPECT_TRUE(ShowLayer()->IsListening()) << "on the UI clock of the window's scene";
  show->Play(0);
  EXPECT_EQ(ShowLayer()->GetState(), kTransitionOut);
}

// The picture colours, 0xRRGGBB; the pictures are 120 x 60, centred in the 200 x 100 show.
constexpr std::uint32_t kSlideColors[] = {0xE02020, 0x20C040, 0x2040E0};

class TransitionEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    DefaultRecordingScriptHost().ClearRecords();
    std::string paths[3];
    const char* names[] = {"slide_a.png", "slide_b.png", "slide_c.png"};
    for (int i = 0; i < 3; ++i) {
      paths[i] = plat::WideToUtf8(WritePngFile(names[i], FilledPixels(120, 60, kSlideColors[i] << 8 | 0xFFu)));
    }
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='Transition' ID='1168'/></UIComponentID>");
    // Listed out of order: the show runs a, b, c.
    WriteHostFile("config/layout/slides.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Table">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="140"/>
      <Property Name="Background" Value="COLOR:RGB:0,0,0;"/>
    </Properties>
    <Children>
      <UIObject Type="Button" Name="Under">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="100"/>
          <Property Name="OnClick" Value="OnClick"/>
        </Properties>
      </UIObject>
      <UIObject Type="Transition" Name="Slides">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="100"/>
          <Property Name="Content" Value=")xml" + paths[2] + ";" + paths[0] + ";" + paths[1] + R"xml("/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
  }
  // The colour shown at the show's centre, 0xRRGGBB.
  std::uint32_t CentreColor(Orvic::WinControl* window) {
    Present(window);
    return m_driver.screen_pixel(window->GetHwnd(), 20 + 100, 20 + 50).value_or(0) & 0xFFFFFFu;
  }
};

TEST_F(TransitionEndToEndTest, ARestoredShowPaintsItsPicturesInTurnAndLetsAClickReachTheButton) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"slides.xml", 0), TRUE);
  const int slides = m_lib->FindControlByName(L"Slides", 0);
  ASSERT_NE(slides, 0);
  auto* show = dynamic_cast<ITransition*>(m_lib->GetControl(slides));
  ASSERT_NE(show, nullptr);
  const HWND hwnd = m_lib->GetControl(slides)->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);

  show->Play(1);
  m_driver.run_for(3000, 30);
  EXPECT_EQ(CentreColor(window), kSlideColors[0]) << "the first picture at 3 s";
  m_driver.run_for(6000, 30);
  EXPECT_EQ(CentreColor(window), kSlideColors[1]) << "the second at 9 s";

  // The show lets the click through to the button below it.
  DefaultRecordingScriptHost().ClearRecords();
  ClickAt(POINT{100 + 20 + 100, 80 + 20 + 50});
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames(), (std::vector<std::string>{"OnClick"}));
}

}  // namespace
}  // namespace OrvicTest
