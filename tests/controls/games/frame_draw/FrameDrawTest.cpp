// The frame drawing control: the preview scripts, a direct draw that shows the preview and gives
// the layer the host's script back, properties and size passed to the layer, messages, a
// control without a layer, and a row of 13 tiles restored by the UI library from generated
// images, painted headless and clicked.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/frame_draw/CTFrameDrawCtrl.h"
#include "controls/games/frame_draw/FrameDrawLayer.h"
#include "FrameDrawTileDoubles.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IFrameDraw.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/GifStrip.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// (value, kind, part, raised, flags) of a record.
using PreviewRecord = std::tuple<int, int, int, int, int>;

std::vector<PreviewRecord> PreviewOf(int mode, int dir, int previousCount, int* count) {
  std::vector<FrameScriptRecord> records(kMaxFrameScriptRecords);
  *count = WriteFramePreview(mode, dir, records.data(), previousCount);
  std::vector<PreviewRecord> out;
  for (int i = 0; i < 8; ++i) {
    const FrameScriptRecord& r = records[static_cast<std::size_t>(i)];
    out.emplace_back(r.value, r.kind, r.part, r.raised, r.flags);
  }
  return out;
}

TEST(FrameDrawPreview, EachModeAndSideWritesItsFixedScript) {
  int count = 0;
  // In play from the bottom: a run, a four, a hidden four, standing tiles, one raised, three
  // dimmed, the last set apart.
  EXPECT_EQ(PreviewOf(kFrameDrawPlayTile, kFrameDirBottom, 99, &count),
            (std::vector<PreviewRecord>{{4, 16, 11, 0, 0},
                                        {15, 20, 11, 0, 0},
                                        {16, 19, 7, 0, 0},
                                        {3, 0, 12, 0, 0},
                                        {4, 0, 12, 1, 1},
                                        {5, 0, 12, 0, 0},
                                        {6, 0, 12, 0, 1},
                                        {15, 24, 12, 0, 1}}));
  EXPECT_EQ(count, 8);
  EXPECT_EQ(PreviewOf(kFrameDrawPlayTile, kFrameDirLeft, 99, &count),
            (std::vector<PreviewRecord>{{4, 16, 3, 0, 0},
                                        {15, 20, 3, 0, 0},
                                        {16, 19, 10, 0, 0},
                                        {3, 0, 15, 0, 0},
                                        {4, 0, 15, 0, 0},
                                        {5, 0, 15, 0, 0},
                                        {6, 0, 15, 0, 0},
                                        {7, 0, 15, 0, 0}}));
  EXPECT_EQ(count, 7);
  // The wall and the given lines: value k, the side's part; record 33 of the wall is a gap.
  std::vector<FrameScriptRecord> wall(kMaxFrameScriptRecords);
  EXPECT_EQ(WriteFramePreview(kFrameDrawWall, kFrameDirTop, wall.data(), 99), 36);
  EXPECT_EQ(std::make_tuple(wall[0].part, wall[32].part, wall[33].part, wall[35].value),
            std::make_tuple(std::uint8_t{6}, std::uint8_t{6}, kFramePartEmpty, std::uint8_t{35}));
  const std::vector<std::tuple<int, int, int>> given = {{kFrameDirLeft, 3, 30}, {kFrameDirTop, 2, 32},
                                                        {kFrameDirRight, 1, 30}, {kFrameDirBottom, 0, 32}};
  for (const auto& [dir, part, expected] : given) {
    std::vector<FrameScriptRecord> lines(kMaxFrameScriptRecords);
    EXPECT_EQ(WriteFramePreview(kFrameDrawGiveTile, dir, lines.data(), 99), expected) << dir;
    EXPECT_EQ(std::make_tuple(static_cast<int>(lines[31].value), static_cast<int>(lines[31].part)),
              std::make_tuple(31, part));
  }
  // Out of range: a side leaves parts 0 (and the given lines their previous count), a mode
  // leaves everything zero and the count.
  EXPECT_EQ(PreviewOf(kFrameDrawGiveTile, 7, 99, &count)[3], (PreviewRecord{3, 0, 0, 0, 0}));
  EXPECT_EQ(count, 99);
  EXPECT_EQ(PreviewOf(5, kFrameDirTop, 12, &count)[3], (PreviewRecord{0, 0, 0, 0, 0}));
  EXPECT_EQ(count, 12);
}

class FrameDrawControlTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_extraRoute = [this](std::uint32_t id) { return m_tiles.Make(id); };
  }
  // A frame drawing control of 420 x 60 at (10, 10) of a root of 440 x 100.
  CTFrameDrawCtrl* MakeTiles(const Properties& more = {}) {
    m_root = MakeRoot({{L"Width", L"440"}, {L"Height", L"100"}});
    if (m_root == 0) return nullptr;
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"420"}, {L"Height", L"60"},
                        {L"FrameResPath", L"tiles/"}, {L"ColorImage", L"faces.gif"}, {L"ShadowImage", L"shadows.gif"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const int id = CreateControl(kFrameDrawCtrlId, L"Tiles", Control(m_root), texts);
    return dynamic_cast<CTFrameDrawCtrl*>(id != 0 ? Control(id) : nullptr);
  }

  TileImageSource m_tiles;
  std::vector<TileDraw>& m_draws = m_tiles.draws;
  int m_root = 0;
};

TEST_F(FrameDrawControlTest, DrawnDirectlyItShowsThePreviewThenGivesTheLayerTheHostsScriptBack) {
  CTFrameDrawCtrl* tiles = MakeTiles({{L"DrawMode", L"Wall"}, {L"DrawDir", L"Top"}});
  ASSERT_NE(tiles, nullptr);
  auto* layer = dynamic_cast<FrameDrawLayer*>(tiles->GetLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(std::make_tuple(tiles->GetDrawMode(), tiles->GetDrawDir(), layer->GetWidth(), layer->GetHeight()),
            std::make_tuple(kFrameDrawWall, kFrameDirTop, 420, 60));
  const std::vector<FrameScriptRecord> host = {TileRecord(1, 12), TileRecord(2, 12)};
  tiles->SetFrameScript(host.data(), 2);
  EXPECT_EQ(layer->GetScript(), host.data());

  RecordingCanvas canvas{0};
  const RECT everything{0, 0, 1000, 1000};
  canvas.dirtyRegion.AddRect(&everything);
  m_draws.clear();
  tiles->Draw(&canvas, 0, 0);
  // Two tiers of body 6: 18 below (8 lower), 17 above (record 33 is a gap).
  int lower = 0;
  int upper = 0;
  for (const TileDraw& draw : m_draws) {
    if (draw.image != L"6.mif") continue;
    (draw.y == 8 ? lower : upper) += 1;
  }
  EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(18, 17));
  EXPECT_EQ(std::make_pair(tiles->GetScript(), layer->GetScript()), std::make_pair(host.data(), host.data()));
  EXPECT_EQ(layer->GetRecordCount(), 2);

  // Without a host script the layer is left with none after the preview.
  tiles->SetFrameScript(nullptr, 0);
  tiles->Draw(&canvas, 0, 0);
  EXPECT_EQ(layer->GetScript(), nullptr);
}

TEST_F(FrameDrawControlTest, ItTakesEveryMessageAndHandsPropertiesAndSizeToTheLayer) {
  CTFrameDrawCtrl* tiles = MakeTiles({{L"DrawDir", L"Bottom"}, {L"DeltaParam", L"1;2"}});
  ASSERT_NE(tiles, nullptr);
  auto* layer = dynamic_cast<FrameDrawLayer*>(tiles->GetLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetDelta(1), 2);
  for (const UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_KEYDOWN, 0x7777u}) {
    LRESULT result = 0;
    EXPECT_EQ(m_manager->DispatchControlMessage(message, 0, 0, &result, tiles->GetControlID()), TRUE) << message;
  }
  const RECT bigger{10, 10, 210, 90};
  tiles->SetRect(&bigger);
  EXPECT_EQ(std::make_pair(layer->GetWidth(), layer->GetHeight()), std::make_pair(200, 80));
  tiles->SetDrawMode(kFrameDrawGiveTile);
  tiles->SetDrawDir(kFrameDirRight);
  EXPECT_EQ(std::make_pair(layer->GetDrawMode(), layer->GetDrawDir()), std::make_pair(kFrameDrawGiveTile, kFrameDirRight));
}

TEST_F(FrameDrawControlTest, WithoutALayerItDrawsNothingAndAnswersNothing) {
  m_refusedIds.insert(kFrameDrawLayerId);
  CTFrameDrawCtrl* tiles = MakeTiles();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->GetLayer(), nullptr);
  const std::vector<FrameScriptRecord> host = {TileRecord(1, 12)};
  tiles->SetFrameScript(host.data(), 1);
  EXPECT_EQ(tiles->GetScript(), nullptr);
  tiles->SetDrawMode(kFrameDrawWall);
  EXPECT_EQ(std::make_tuple(tiles->GetDrawMode(), tiles->GetDrawDir(), tiles->HitTestTile(0, 0)), std::make_tuple(0, 0, -1));
  RECT tile{1, 2, 3, 4};
  tiles->GetTileRect(&tile, 0);
  EXPECT_EQ(tile, (RECT{1, 2, 3, 4}));
  RecordingCanvas canvas{0};
  tiles->Draw(&canvas, 0, 0);
  EXPECT_TRUE(m_draws.empty());
}

// A row of 13 standing tiles restored by the UI library: bodies "1.mif" to "8.mif" are PNG
// files of one colour each, 22 x 30; the faces a 42-frame GIF of 14 x 16 and the shadows a
// 12-frame GIF of 24 x 32 (frame n filled with FrameCodeColor(n)).
class FrameDrawEndToEndTest : public LibraryLayoutTest {
 protected:
  static std::uint32_t BodyColor(int n) { return 0xFF000000u | (static_cast<std::uint32_t>(30 * n) << 16) | 0x6080u; }
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    for (int n = 1; n <= 8; ++n) {
      const std::uint32_t rgb = BodyColor(n) & 0xFFFFFFu;
      WriteHostFile("tiles/" + std::to_string(n) + ".mif", EncodePng(FilledPixels(22, 30, (rgb << 8) | 0xFFu), false));
    }
    WriteHostFile("tiles/faces.gif", EncodeFrameCodedStrip(14, 16, 42));
    WriteHostFile("tiles/shadows.gif", EncodeFrameCodedStrip(24, 32, 12));
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='FrameDraw' ID='1177'/></UIComponentID>");
    const std::string tiles = (m_dir / "tiles").string() + "/";
    WriteHostFile("config/layout/tiles.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Table">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="360"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:0,0,200;"/>
    </Properties>
    <Children>
      <UIObject Type="FrameDraw" Name="Tiles">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="320"/>
          <Property Name="Height" Value="60"/>
          <Property Name="DrawMode" Value="PlayTile"/>
          <Property Name="DrawDir" Value="Bottom"/>
          <Property Name="FrameResPath" Value=")xml" + tiles + R"xml("/>
          <Property Name="ColorImage" Value=")xml" + tiles + R"xml(faces.gif"/>
          <Property Name="ShadowImage" Value=")xml" + tiles + R"xml(shadows.gif"/>
          <Property Name="FrontImage" Value="front.png"/>
          <Property Name="OnLButtonDown" Value="Tiles_OnLButtonDown"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
    // Values 1..9 and 11..14: faces 0..8 and 9..12.
    for (int i = 0; i < 13; ++i) m_script.push_back(TileRecord(i < 9 ? i + 1 : i + 2, kFramePartStanding));
  }
  // The colour at a point of the window (client coordinates).
  std::uint32_t At(Orvic::WinControl* window, int x, int y) {
    return m_driver.screen_pixel(window->GetHwnd(), x, y).value_or(0);
  }

  std::vector<FrameScriptRecord> m_script;
};

TEST_F(FrameDrawEndToEndTest, ARestoredRowShowsItsTilesRedrawsOnlyWhenAskedAndMapsAClickToItsTile) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"tiles.xml", 0), TRUE);
  auto* tiles = dynamic_cast<IFrameDraw*>(m_lib->GetControl(Find(L"Tiles")));
  ASSERT_NE(tiles, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(
      plat::GetWindowLongPtrW(m_lib->GetControl(Find(L"Table"))->GetHostWindow(), plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  tiles->SetFrameScript(m_script.data(), static_cast<int>(m_script.size()));
  Present(window);
  // Tile i lies at (22 i, 10) of the control, which lies at (10, 20) of the window: its body
  // below the face, its face (value's frame) at its corner.
  for (const int i : {0, 5, 12}) {
    const int x = 10 + 22 * i;
    const int y = 20 + 10;
    EXPECT_EQ(At(window, x + 18, y + 26), BodyColor(7)) << i;
    EXPECT_EQ(At(window, x + 5, y + 5), 0xFF000000u | FrameCodeColor(i)) << i;
  }
  // The last tile's shadow (frame 3 + 2) shows beside it; left of the row is the background.
  EXPECT_EQ(At(window, 10 + 22 * 12 + 23, 30 + 5), 0xFF000000u | FrameCodeColor(5));
  EXPECT_EQ(At(window, 5, 35), 0xFF0000C8u);

  // A new script shows only once the control is redrawn.
  std::vector<FrameScriptRecord> other = m_script;
  other[0].value = 9;
  tiles->SetFrameScript(other.data(), static_cast<int>(other.size()));
  for (int i = 0; i < 8; ++i) window->OnUIClock();
  m_driver.pump_until_idle();
  EXPECT_EQ(At(window, 15, 35), 0xFF000000u | FrameCodeColor(0));
  Present(window);
  EXPECT_EQ(At(window, 15, 35), 0xFF000000u | FrameCodeColor(8));

  // A click on tile 5: the script hears it with the point, which the host maps to the record.
  DefaultRecordingScriptHost().ClearRecords();
  ClickAt(POINT{100 + 10 + 22 * 5 + 8, 80 + 20 + 10 + 20});
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Tiles_OnLButtonDown");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_GE(calls[0].args.size(), 4u);
  const int x = static_cast<int>(calls[0].args[2].integer);
  const int y = static_cast<int>(calls[0].args[3].integer);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(22 * 5 + 8, 10 + 20));
  EXPECT_EQ(tiles->HitTestTile(x, y), 5);
  RECT tile{};
  tiles->GetTileRect(&tile, 5);
  EXPECT_EQ(tile, (RECT{110, 10, 132, 40}));
}

}  // namespace
}  // namespace OrvicTest
