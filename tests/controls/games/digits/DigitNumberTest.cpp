// The digit number and its digit layer: the frames each number draws from unsigned and signed
// strips, the layer's width and digit places, the placement by "AlignMode" after a new number
// or size, the node that lets the mouse through, bad input (the most negative number, too few
// places, strips of other frame counts, long texts, no layer) and the release that takes the
// control out of its manager. End to end, a restored digit number over a button paints its
// frames while a click on it reaches the button.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/CoreElementLookup.h"
#include "controls/games/countdown/TimeKeeperFixture.h"
#include "controls/games/digits/CTDigitNumberCtrl.h"
#include "controls/games/digits/DigitLayer.h"
#include "controls/games/digits/DigitNumberKeys.h"
#include "orvic/IDigitNumber.h"
#include "orvic/ISpin.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/GifStrip.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class DigitNumberTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_recordingImages = true;
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      if (id != kImageFileElementId) return nullptr;
      RecordingDigitElement& strip = m_strips.emplace_back();
      strip.frameCount = m_stripFrames;
      strip.element.width = m_stripWidth;
      return &strip;
    };
  }
  void TearDown() override {
    ReleaseLayer();
    ControlLayoutTest::TearDown();
  }

  // A layer alone, its strip loaded (frames and width as set), owned by the test's host.
  DigitLayer* MakeLayer(const Properties& texts = {}) {
    ReleaseLayer();
    m_layer = Make<IDigitLayerComponent>(kDigitLayerId);
    if (m_layer == nullptr) return nullptr;
    m_layer->SetOwner(&m_scene, &m_host);
    Load(texts);
    return Layer();
  }
  // Property texts of class 1119 as a layout converts them, read by the layer.
  void Load(const Properties& texts) {
    CPropertySetHolder set;
    m_registry->SelectClass(static_cast<std::int32_t>(kDigitNumberCtrlId));
    for (const auto& [name, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(name, text, set.Get()), 1) << name;
    m_registry->ClearSelection();
    m_layer->LoadFromPropertySet(set.Get());
  }
  DigitLayer* Layer() { return dynamic_cast<DigitLayer*>(m_layer); }
  RecordingDigitElement& Strip() { return m_strips.back(); }
  void ReleaseLayer() {
    if (m_layer != nullptr) dynamic_cast<IComponent*>(m_layer)->Release(0);
    m_layer = nullptr;
  }
  // The layer's draws at (x, 0) with a clip that takes everything: frame and x of each place,
  // right to left.
  std::vector<int> DrawnFrames(int x = 0, int* answer = nullptr) {
    Strip().draws.clear();
    const RECT everything{-100000, -1000, 100000, 1000};
    const int result = m_layer->Draw(&m_canvas, x, 0, &everything);
    if (answer != nullptr) *answer = result;
    return Strip().Frames();
  }
  std::vector<int> DrawnX() {
    std::vector<int> xs;
    for (const auto& draw : Strip().draws) xs.push_back(draw.x);
    return xs;
  }

  int m_stripFrames = 22;
  int m_stripWidth = 10;
  std::deque<RecordingDigitElement> m_strips;
  RecordingUIClock m_clock;
  NullScene m_scene{&m_clock};
  RecordingElementHost m_host;
  IDigitLayerComponent* m_layer = nullptr;
  RecordingCanvas m_canvas{0};
};

// ---- The layer ----

TEST_F(DigitNumberTest, EachNumberDrawsItsFramesRightToLeft) {
  const std::wstring minInt = std::to_wstring(INT_MIN);
  const struct {
    int frames;
    const wchar_t* places;  // null: as many as the number has
    bool zeroShow;
    const wchar_t* number;
    std::vector<int> drawn;
    int placesWide;
  } cases[] = {
      {22, nullptr, false, L"5", {6, 0}, 2},
      {22, nullptr, false, L"-37", {19, 15, 11}, 3},
      {22, nullptr, false, L"0", {1}, 1},
      {22, L"4", true, L"5", {6, 1, 1, 1, 0}, 5},
      {22, L"4", false, L"5", {6, 0}, 5},
      {22, L"4", true, L"-5", {17, 12, 12, 12, 11}, 5},
      // The most negative number: ten digits (2147483648) and the sign.
      {22, nullptr, false, minInt.c_str(), {20, 16, 18, 15, 20, 16, 19, 16, 13, 14, 11}, 11},
      // Too few places: the lowest digits; the signed strip drops the sign.
      {22, L"2", false, L"12345", {6, 5, 4}, 3},
      {10, L"2", false, L"12345", {5, 4}, 2},
      {10, L"3", false, L"7", {7}, 3},
      {10, L"3", true, L"7", {7, 0, 0}, 3},
      {10, nullptr, false, L"0", {0}, 1},
      {10, nullptr, false, L"907", {7, 0, 9}, 3},
      // A negative number on an unsigned strip: nothing, its digits still count.
      {10, nullptr, false, L"-37", {}, 2},
      {10, nullptr, true, L"-37", {}, 2},
  };
  for (const auto& c : cases) {
    m_stripFrames = c.frames;
    Properties texts = {{L"DigitImage", L"digits.gif"}, {L"Number", c.number}, {L"ZeroShow", c.zeroShow ? L"true" : L"false"}};
    if (c.places != nullptr) texts.emplace_back(L"DigitNumber", c.places);
    ASSERT_NE(MakeLayer(texts), nullptr);
    EXPECT_EQ(Layer()->GetStripMode(), c.frames == 22 ? kDigitStripSigned : kDigitStripUnsigned);
    EXPECT_EQ(Layer()->DigitCount(), c.placesWide) << c.number;
    EXPECT_EQ(m_layer->GetWidth(), 10 * c.placesWide) << c.number;
    EXPECT_EQ(m_layer->GetHeight(), 20);
    int answer = 0;
    EXPECT_EQ(DrawnFrames(0, &answer), c.drawn) << c.number << " on " << c.frames << " frames";
    EXPECT_EQ(answer, 1);
  }
}

TEST_F(DigitNumberTest, SpacedPlacesGiveTheWidthAndTheDigitPositions) {
  m_stripFrames = 10;
  m_stripWidth = 12;
  ASSERT_NE(MakeLayer({{L"DigitImage", L"digits.gif"}, {L"DigitSpace", L"3"}, {L"Number", L"123"}}), nullptr);
  EXPECT_EQ(m_layer->GetWidth(), 42);
  EXPECT_EQ(DrawnFrames(100), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(DrawnX(), (std::vector<int>{130, 115, 100}));
  // Each place is clipped to itself and to the clip given.
  Strip().draws.clear();
  const RECT clip{105, 5, 200, 15};
  m_layer->Draw(&m_canvas, 100, 0, &clip);
  ASSERT_EQ(Strip().draws.size(), 3u);
  EXPECT_EQ(Strip().draws[0].clip, (RECT{130, 5, 142, 15}));
  EXPECT_EQ(Strip().draws[2].clip, (RECT{105, 5, 112, 15}));
  // A place wholly outside the clip is not drawn.
  Strip().draws.clear();
  const RECT right{128, 0, 200, 20};
  m_layer->Draw(&m_canvas, 100, 0, &right);
  EXPECT_EQ(Strip().Frames(), std::vector<int>{3});

  // A new number changes the width; the scene hears the new bounds.
  m_layer->SetNumber(7);
  EXPECT_EQ(m_layer->GetWidth(), 12);
  EXPECT_EQ(DrawnFrames(), std::vector<int>{7});
}

TEST_F(DigitNumberTest, OtherStripsDrawNothingButTheSizeIsComputed) {
  for (int frames : {11, 1, 0, 21, 23}) {
    m_stripFrames = frames;
    ASSERT_NE(MakeLayer({{L"DigitImage", L"digits.gif"}, {L"Number", L"123"}}), nullptr);
    EXPECT_EQ(Layer()->GetStripMode(), kDigitStripNone) << frames;
    EXPECT_EQ(m_layer->GetWidth(), 30) << frames;
    int answer = 1;
    EXPECT_TRUE(DrawnFrames(0, &answer).empty()) << frames;
    EXPECT_EQ(answer, 0);
  }
  // Before any strip, nothing either; a hidden layer and a null canvas draw nothing.
  m_stripFrames = 22;
  ASSERT_NE(MakeLayer({{L"Number", L"5"}}), nullptr);
  EXPECT_EQ(m_layer->Draw(&m_canvas, 0, 0, nullptr), 0);
  Load({{L"DigitImage", L"digits.gif"}});
  EXPECT_EQ(m_layer->Draw(nullptr, 0, 0, nullptr), 0);
  m_layer->SetVisible(0);
  EXPECT_EQ(m_layer->Draw(&m_canvas, 0, 0, nullptr), 0);
  m_layer->SetVisible(1);
  EXPECT_EQ(m_layer->Draw(&m_canvas, 0, 0, nullptr), 1);
}

TEST_F(DigitNumberTest, TheStripNeverPlaysAndItsFrameSwitchesWhileDrawingAreDropped) {
  ASSERT_NE(MakeLayer({{L"DigitImage", L"digits.gif"}, {L"Number", L"-37"}}), nullptr);
  EXPECT_TRUE(Strip().playDisabled);
  EXPECT_FALSE(Strip().ownedWhilePlayable) << "kept from playing before it had an owner";
  EXPECT_EQ(Strip().element.host, static_cast<IElementHost*>(Layer())) << "the layer hosts its strip";
  m_host.invalidated.clear();
  DrawnFrames();
  EXPECT_TRUE(m_host.invalidated.empty());
  // Outside a draw a frame switch asks for the layer.
  Strip().SetCurrentFrame(3);
  EXPECT_EQ(m_host.invalidated, std::vector<IVisualElement*>{m_layer});
  // The layer keeps no alpha and never takes the mouse.
  m_layer->SetAlpha(10);
  EXPECT_EQ(m_layer->GetAlpha(), 255);
  EXPECT_EQ(m_layer->HitTest(1, 1), 0);
  EXPECT_EQ(m_layer->IsTransparentAt(1, 1), 0);
}

TEST_F(DigitNumberTest, TextsBeyondTheirLimitsAreNotReadAndHugeSettingsStayInRange) {
  ASSERT_NE(MakeLayer(), nullptr);
  const std::wstring longest(kDigitImageChars, L'a');
  const std::wstring tooLong(kDigitImageChars + 1, L'b');
  CPropertySetHolder set;
  set->SetString(kPropDigitImage, tooLong.c_str());
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_TRUE(Strip().loadedPath.empty());
  set->SetString(kPropDigitImage, longest.c_str());
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(Strip().loadedPath, longest);

  // Places and gaps beyond any sense: the size stays an int, the places stay bounded.
  set->Clear();
  set->SetDWord(kPropDigitPlaces, 0x7FFFFFFF);
  set->SetDWord(kPropDigitSpace, 0x7FFFFFFF);
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(Layer()->DigitCount(), kDigitPlacesMax);
  EXPECT_EQ(m_layer->GetWidth(), INT_MAX);
  DrawnFrames();
  // A place count whose 32 bits read negative counts as automatic.
  set->Clear();
  set->SetDWord(kPropDigitPlaces, 0xFFFFFFF0u);
  set->SetDWord(kPropDigitSpace, 0);
  set->SetInt(kPropDigitNumber, 42);
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(Layer()->DigitCount(), 3);
}

// ---- The control ----

class DigitNumberControlTest : public DigitNumberTest {
 protected:
  void SetUp() override {
    DigitNumberTest::SetUp();
    m_root = MakeRoot({{L"Width", L"200"}, {L"Height", L"100"}});
    ASSERT_NE(m_root, 0);
  }
  int MakeDigits(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"20"}, {L"Width", L"100"}, {L"Height", L"30"}};
    texts.insert(texts.end(), more.begin(), more.end());
    m_digits = CreateControl(kDigitNumberCtrlId, L"Digits", Control(m_root), texts);
    return m_digits;
  }
  CTDigitNumberCtrl* Ctrl() { return CoreOf<CTDigitNumberCtrl>(m_digits); }
  IDigitNumber* Digits() { return dynamic_cast<IDigitNumber*>(Control(m_digits)); }
  int OriginX() { return Ctrl()->GetDigitsOrigin().x; }
  LRESULT Dispatch(UINT message) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, 0, 0, &result, m_digits);
  }

  int m_root = 0;
  int m_digits = 0;
};

TEST_F(DigitNumberControlTest, TheLayerSitsByTheAlignmentAndFollowsTheNumberAndTheSize) {
  m_stripFrames = 10;
  m_stripWidth = 12;
  const struct {
    const wchar_t* align;
    int x;
  } cases[] = {{nullptr, 58}, {L"RIGHT", 58}, {L"CENTER", 29}, {L"STRETCH", 58}, {L"LEFT", 0}};
  for (const auto& c : cases) {
    Properties texts = {{L"DigitImage", L"digits.gif"}, {L"DigitSpace", L"3"}, {L"Number", L"123"}};
    if (c.align != nullptr) texts.emplace_back(L"AlignMode", c.align);
    ASSERT_NE(MakeDigits(texts), 0);
    ASSERT_NE(Ctrl()->GetLayer(), nullptr);
    EXPECT_TRUE(CoreHoldsElement(Ctrl(), Ctrl()->GetLayer())) << "inserted into the window's scene";
    EXPECT_EQ(Ctrl()->GetLayer()->GetWidth(), 42);
    EXPECT_EQ(OriginX(), c.x) << (c.align != nullptr ? c.align : L"default");
    EXPECT_EQ(Ctrl()->GetDigitsOrigin().y, 0);
    m_manager->RemoveControl(m_digits);
    m_made.pop_back();
  }

  ASSERT_NE(MakeDigits({{L"DigitImage", L"digits.gif"}, {L"DigitSpace", L"3"}, {L"Number", L"123"}}), 0);
  Digits()->SetNumber(5);
  EXPECT_EQ(Ctrl()->GetLayer()->GetWidth(), 12);
  EXPECT_EQ(OriginX(), 88) << "a new number places the digits again";
  const RECT narrower{10, 20, 70, 50};
  Control(m_digits)->SetRect(&narrower);
  EXPECT_EQ(OriginX(), 48) << "so does a new size";
  CPropertySetHolder set;
  set->SetByte(kAlignModePropertyId, kDigitAlignCenter);
  Control(m_digits)->SetProperty(set.Get());
  EXPECT_EQ(OriginX(), 24);
}

TEST_F(DigitNumberControlTest, ItsNodeLetsTheMouseThroughFromCreationAndItTakesEveryMessage) {
  ASSERT_NE(MakeDigits({{L"DigitImage", L"digits.gif"}, {L"Number", L"5"}}), 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(m_digits), 0);
  EXPECT_NE(Dispatch(plat::WM_CREATE), 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(m_digits), 1);
  for (UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_KEYDOWN, plat::WM_SIZE})
    EXPECT_NE(Dispatch(message), 0) << message;
}

TEST_F(DigitNumberControlTest, WithoutALayerEveryOperationIsSafe) {
  m_refusedIds.insert(kDigitLayerId);
  ASSERT_NE(MakeDigits({{L"Number", L"5"}, {L"AlignMode", L"LEFT"}}), 0);
  ASSERT_EQ(Ctrl()->GetLayer(), nullptr);
  EXPECT_EQ(Ctrl()->GetAlignMode(), kDigitAlignLeft);
  Digits()->SetNumber(12);
  EXPECT_NE(Dispatch(plat::WM_CREATE), 0);
  const RECT other{0, 0, 40, 40};
  Control(m_digits)->SetRect(&other);
  ASSERT_TRUE(Present(WindowOf(m_root)).has_value());
}

TEST_F(DigitNumberControlTest, RemovingTheControlReleasesTheLayerAndItsStrip) {
  ASSERT_NE(MakeDigits({{L"DigitImage", L"digits.gif"}, {L"Number", L"5"}}), 0);
  auto* layer = dynamic_cast<IComponent*>(Ctrl()->GetLayer());
  ASSERT_NE(layer, nullptr);
  IComponent* strip = &Strip();
  m_manager->RemoveControl(m_digits);
  m_made.pop_back();
  const auto& released = m_factory.Factory().ReleasedComponents();
  EXPECT_NE(std::find(released.begin(), released.end(), layer), released.end());
  EXPECT_NE(std::find(released.begin(), released.end(), strip), released.end());
  EXPECT_EQ(Strip().element.scene, nullptr) << "the strip left the scene with the layer";
  ASSERT_TRUE(Present(WindowOf(m_root)).has_value()) << "the window paints without the layer";
}

// ---- End to end ----

// The digit number and the spin wheel on one table: the sample card table's score display and
// wheel, restored by the UI library and painted headless.
class DigitNumberEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    const std::string strip = EncodeFrameCodedStrip(12, 20, 22);
    WriteHostFile("score.gif", strip);
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='DigitNumber' ID='1119'/><UIClass Name='Spin' ID='1127'/></UIComponentID>");
    // A wheel of twelve frames, 40 x 40.
    WriteHostFile("wheel.gif", EncodeFrameCodedStrip(40, 40, 12));
    const std::string path = (m_dir / "score.gif").string();
    const std::string wheel = (m_dir / "wheel.gif").string();
    WriteHostFile("config/layout/score.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Table">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:0,0,0;"/>
    </Properties>
    <Children>
      <UIObject Type="Button" Name="Under">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="60"/>
          <Property Name="OnClick" Value="OnClick"/>
        </Properties>
      </UIObject>
      <UIObject Type="DigitNumber" Name="Score">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="60"/>
          <Property Name="AlignMode" Value="LEFT"/>
          <Property Name="DigitImage" Value=")xml" + path + R"xml("/>
          <Property Name="Number" Value="-37"/>
        </Properties>
      </UIObject>
      <UIObject Type="Spin" Name="Wheel">
        <Properties>
          <Property Name="XOffset" Value="180"/>
          <Property Name="YOffset" Value="30"/>
          <Property Name="Width" Value="40"/>
          <Property Name="Height" Value="40"/>
          <Property Name="Image" Value=")xml" + wheel + R"xml("/>
          <Property Name="ActionPlay" Value="1"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
  }
};

TEST_F(DigitNumberEndToEndTest, ARestoredScorePaintsItsFramesLetsAClickThroughAndTheWheelStopsOnTime) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"score.xml", 0), TRUE);
  const int score = Find(L"Score");
  ASSERT_NE(score, 0);
  const HWND hwnd = m_lib->GetControl(score)->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  // The sign and the two digits, left to right, 12 pixels each from the control's left edge.
  for (int place = 0; place < 3; ++place) {
    const int frame = 11 + 4 * place;
    EXPECT_EQ(m_driver.screen_pixel(hwnd, 20 + 12 * place + 6, 20 + 10).value_or(0) & 0xFFFFFFu, FrameCodeColor(frame))
        << place;
  }
  // Right of them the button below shows, as it does where no digit ever was.
  const std::uint32_t button = m_driver.screen_pixel(hwnd, 20 + 120, 20 + 10).value_or(1);
  EXPECT_EQ(m_driver.screen_pixel(hwnd, 20 + 36 + 6, 20 + 10).value_or(0), button) << "nothing right of them";

  // A new number through the host's interface shows at once.
  auto* digits = dynamic_cast<IDigitNumber*>(m_lib->GetControl(score));
  ASSERT_NE(digits, nullptr);
  digits->SetNumber(8);
  Present(window);
  EXPECT_EQ(m_driver.screen_pixel(hwnd, 20 + 6, 20 + 10).value_or(0) & 0xFFFFFFu, FrameCodeColor(0)) << "the plus sign";
  EXPECT_EQ(m_driver.screen_pixel(hwnd, 20 + 12 + 6, 20 + 10).value_or(0) & 0xFFFFFFu, FrameCodeColor(9));
  EXPECT_EQ(m_driver.screen_pixel(hwnd, 20 + 24 + 6, 20 + 10).value_or(0), button) << "the old place is cleared";

  DefaultRecordingScriptHost().ClearRecords();
  ClickAt(POINT{100 + 20 + 6, 80 + 20 + 10});
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames(), (std::vector<std::string>{"OnClick"}));

  // The wheel started with the layout ("ActionPlay"): after 12.75 s it has slowed down and
  // stopped, at 180 degrees, which is frame 6 of 12.
  const int wheel = Find(L"Wheel");
  ASSERT_NE(wheel, 0);
  RecordingControlHook hook;
  ASSERT_NE(m_lib->AddHook(wheel, &hook), 0);
  m_driver.run_for(12750, 30);
  EXPECT_EQ(hook.heard, (std::vector<std::pair<int, int>>{{wheel, static_cast<int>(kSpinSlowDownEvent)},
                                                          {wheel, static_cast<int>(kSpinStoppedEvent)}}));
  // The wheel's last frame as the window painted it by itself.
  LetTimePass();
  EXPECT_EQ(m_driver.screen_pixel(hwnd, 180 + 20, 30 + 20).value_or(0) & 0xFFFFFFu, FrameCodeColor(6));
  m_lib->RemoveHook(wheel, &hook);
}

}  // namespace
}  // namespace OrvicTest
