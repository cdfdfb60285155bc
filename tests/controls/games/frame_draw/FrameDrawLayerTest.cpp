// The frame drawing layer: the record and the face rules, the places of tiles in a row in play,
// in the wall and in given lines seen from each side, shadow runs and group pieces, the
// properties and their bad texts, dimming, the hit test, scripts that are too long or empty,
// images that fail, and what reaches the layer's host while it draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/frame_draw/FrameDrawLayer.h"
#include "controls/games/frame_draw/FrameDrawTiles.h"
#include "FrameDrawTileDoubles.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingElementHost.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// (image, x, y) of a draw, relative to the layer's corner.
using TilePlace = std::tuple<std::wstring, int, int>;

// The layer is drawn with its corner here.
constexpr int kTileOriginX = 100;
constexpr int kTileOriginY = 50;

class FrameDrawLayerTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_extraRoute = [this](std::uint32_t id) { return m_tiles.Make(id); };
    m_layer = Make<IFrameDrawLayerComponent>(kFrameDrawLayerId);
    ASSERT_NE(m_layer, nullptr);
    m_layer->SetOwner(&m_scene, &m_host);
    m_layer->SetSize(400, 300);
    Load({{L"FrameResPath", L"tiles/"}, {L"ColorImage", L"faces.gif"}, {L"ShadowImage", L"shadows.gif"}});
  }
  void TearDown() override {
    if (m_layer != nullptr) m_layer->Release(0);
    ControlLayoutTest::TearDown();
  }

  FrameDrawLayer* Impl() { return dynamic_cast<FrameDrawLayer*>(static_cast<IFrameDrawLayer*>(m_layer)); }
  // Loads property texts through the control's class, as a layout gives them.
  void Load(const Properties& texts) {
    CPropertySetHolder set;
    m_registry->SelectClass(static_cast<std::int32_t>(kFrameDrawCtrlId));
    for (const auto& [property, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1) << property;
    m_registry->ClearSelection();
    m_layer->LoadFromPropertySet(set.Get());
  }
  // Draws the records in a mode and side; every draw of an image, in order.
  std::vector<TileDraw> DrawScript(const std::vector<FrameScriptRecord>& records, int mode, int dir,
                                   int* answer = nullptr) {
    m_script = records;
    m_layer->SetFrameScript(m_script.data(), static_cast<int>(m_script.size()));
    m_layer->SetDrawMode(mode);
    m_layer->SetDrawDir(dir);
    m_draws.clear();
    const RECT everything{-10000, -10000, 10000, 10000};
    const int result = m_layer->Draw(&m_canvas, kTileOriginX, kTileOriginY, &everything);
    if (answer != nullptr) *answer = result;
    return m_draws;
  }
  // The places of the draws of one image (all images for an empty name).
  static std::vector<TilePlace> Places(const std::vector<TileDraw>& draws, const std::wstring& image = L"") {
    std::vector<TilePlace> places;
    for (const TileDraw& draw : draws) {
      if (image.empty() ? draw.image != L"shadows.gif" : draw.image == image)
        places.emplace_back(draw.image, draw.x - kTileOriginX, draw.y - kTileOriginY);
    }
    return places;
  }
  // The shadow frames drawn, in order.
  static std::vector<int> ShadowFrames(const std::vector<TileDraw>& draws) {
    std::vector<int> frames;
    for (const TileDraw& draw : draws) {
      if (draw.image == L"shadows.gif") frames.push_back(draw.frame);
    }
    return frames;
  }
  RecordingTileImage* ImageNamed(const std::wstring& name) {
    for (RecordingTileImage& image : m_images) {
      if (image.name == name) return &image;
    }
    return nullptr;
  }

  TileImageSource m_tiles;
  std::deque<RecordingTileImage>& m_images = m_tiles.images;
  std::vector<TileDraw>& m_draws = m_tiles.draws;
  std::map<std::wstring, int>& m_frameCounts = m_tiles.frameCounts;
  std::vector<FrameScriptRecord> m_script;
  NullScene m_scene;
  RecordingElementHost m_host;
  RecordingCanvas m_canvas{0};
  IFrameDrawLayerComponent* m_layer = nullptr;
};

std::vector<FrameScriptRecord> Standing(int count) {
  std::vector<FrameScriptRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(TileRecord(i % 9 + 1, kFramePartStanding));
  return records;
}

TEST(FrameDrawRules, RecordBytesFacesAndSuccessors) {
  // The record as a host writes it: value 0, raised 4, kind 8, part 9, flags 12, little-endian.
  const unsigned char bytes[20] = {23, 0, 0, 0, 1, 0, 0, 0, 16, 12, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  FrameScriptRecord record;
  std::memcpy(&record, bytes, sizeof record);
  EXPECT_EQ(std::make_tuple(record.value, record.raised, record.kind, record.part, record.flags),
            std::make_tuple(std::uint8_t{23}, 1, kFrameKindRun, kFramePartStanding, kFrameFlagDimmed));

  const std::vector<std::pair<int, int>> faces = {{1, 0},   {9, 8},   {11, 9},  {19, 17}, {21, 18}, {29, 26},
                                                  {31, 27}, {37, 33}, {41, 34}, {48, 41}, {0, -1},  {49, -1}};
  for (const auto& [value, face] : faces) EXPECT_EQ(FaceOfValue(value), face) << value;
  const std::vector<std::pair<int, int>> next = {{1, 2},  {8, 9},    {9, 255},  {18, 19}, {19, 255},
                                                 {28, 29}, {36, 37}, {37, 255}, {41, 255}, {255, 255}};
  for (const auto& [value, successor] : next)
    EXPECT_EQ(SuccessorOfValue(static_cast<std::uint8_t>(value)), successor) << value;
}

TEST_F(FrameDrawLayerTest, APlayRowFromTheBottomStepsRaisesSkipsAndGapsGroups) {
  // Three standing tiles, 22 apart and 10 below the corner; a raised one 10 higher.
  auto records = Standing(3);
  records[1].raised = 1;
  EXPECT_EQ(Places(DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom), L"7.mif"),
            (std::vector<TilePlace>{{L"7.mif", 0, 10}, {L"7.mif", 22, 0}, {L"7.mif", 44, 10}}));

  // An empty place draws nothing and still takes its step.
  records = {TileRecord(1, 12), TileRecord(2, kFramePartEmpty), TileRecord(3, 12)};
  EXPECT_EQ(Places(DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom), L"7.mif"),
            (std::vector<TilePlace>{{L"7.mif", 0, 10}, {L"7.mif", 44, 10}}));

  // A tile, then a run of three (part 11), then a triple: the run starts 40 after the tile and
  // the triple 2 x 22 + 30 after the run; the run's faces follow each other.
  records = {TileRecord(5, 12), TileRecord(7, 11, kFrameKindRun), TileRecord(3, 11, kFrameKindTriple)};
  const auto draws = DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_EQ(Places(draws, L"5.mif"), (std::vector<TilePlace>{{L"5.mif", 40, 10},
                                                             {L"5.mif", 62, 10},
                                                             {L"5.mif", 84, 10},
                                                             {L"5.mif", 114, 10},
                                                             {L"5.mif", 136, 10},
                                                             {L"5.mif", 158, 10}}));
  std::vector<int> faces;
  for (const TileDraw& draw : draws) {
    if (draw.image == L"faces.gif") faces.push_back(draw.frame);
  }
  EXPECT_EQ(faces, (std::vector<int>{4, 6, 7, 8, 2, 2, 2}));
}

TEST_F(FrameDrawLayerTest, FoursLiftTheirFourthTileAndAHiddenFourShowsItFromTheBottom) {
  // Kind 19 of part 1: three face-down bodies (2) and, from the bottom in play, a fourth of part
  // 11 (body 5 with its face) 8 higher over the middle; from the top the fourth stays face down.
  const std::vector<FrameScriptRecord> records = {TileRecord(15, 1, kFrameKindFourHidden)};
  auto draws = DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_EQ(Places(draws), (std::vector<TilePlace>{{L"2.mif", 0, 10}, {L"2.mif", 22, 10}, {L"2.mif", 44, 10},
                                                   {L"5.mif", 22, 2}, {L"faces.gif", 22, 2}}));
  draws = DrawScript(records, kFrameDrawGiveTile, kFrameDirBottom);
  EXPECT_EQ(std::get<0>(Places(draws)[3]), L"5.mif") << "part 0 in given lines";
  draws = DrawScript(records, kFrameDrawPlayTile, kFrameDirTop);
  EXPECT_EQ(Places(draws, L"2.mif").size(), 4u);
  // A run seen from the left runs down the side.
  draws = DrawScript({TileRecord(1, 3, kFrameKindRun)}, kFrameDrawPlayTile, kFrameDirLeft);
  EXPECT_EQ(Places(draws, L"1.mif"), (std::vector<TilePlace>{{L"1.mif", 0, 0}, {L"1.mif", 0, 22}, {L"1.mif", 0, 44}}));
}

TEST_F(FrameDrawLayerTest, ShadowRunsEndBeforeGroupsGapsAndApartTilesAndGroupsAlwaysHaveTheirPieces) {
  // Part 12 has shadow base 3: first +0, middle +1, last +1 and +2; a tile set apart starts a
  // new run of its own.
  std::vector<FrameScriptRecord> records = Standing(4);
  records.push_back(TileRecord(5, 12, kFrameKindApart));
  EXPECT_EQ(ShadowFrames(DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom)),
            (std::vector<int>{3, 4, 4, 4, 5, 3, 5}));
  // Vertical rows start with +2 and end with +0 (part 13: base 9).
  records = {TileRecord(1, 13), TileRecord(2, 13)};
  EXPECT_EQ(ShadowFrames(DrawScript(records, kFrameDrawPlayTile, kFrameDirRight)), (std::vector<int>{11, 10, 9}));
  // The upper tier of a wall has no shadows, but a group's pieces are drawn all the same.
  records = {TileRecord(1, 5), TileRecord(1, 5), TileRecord(1, 5), TileRecord(1, 0, kFrameKindTriple)};
  EXPECT_EQ(ShadowFrames(DrawScript(records, kFrameDrawWall, kFrameDirTop)), (std::vector<int>{0, 1, 2, 0, 1, 1, 2}));
  // Without a shadow strip nothing is shadowed.
  m_frameCounts[L"no_shadows.gif"] = 11;
  Load({{L"ShadowImage", L"no_shadows.gif"}});
  EXPECT_EQ(Impl()->GetShadowImage(), nullptr);
  EXPECT_TRUE(ShadowFrames(DrawScript(Standing(3), kFrameDrawPlayTile, kFrameDirBottom)).empty());
}

TEST_F(FrameDrawLayerTest, TheWallPutsEvenRecordsLowerWithShadowsAndReversesLeftAndBottom) {
  std::vector<FrameScriptRecord> records;
  for (int i = 0; i < 5; ++i) records.push_back(TileRecord(i, 6));
  auto draws = DrawScript(records, kFrameDrawWall, kFrameDirTop);
  EXPECT_EQ(Places(draws, L"6.mif"), (std::vector<TilePlace>{{L"6.mif", 0, 8},
                                                             {L"6.mif", 22, 8},
                                                             {L"6.mif", 44, 8},
                                                             {L"6.mif", 0, 0},
                                                             {L"6.mif", 22, 0}}));
  EXPECT_EQ(ShadowFrames(draws).size(), 4u) << "the lower tier's run only";
  // From the bottom each tier is drawn last record first; the rectangles tell which is where.
  DrawScript(records, kFrameDrawWall, kFrameDirBottom);
  RECT tile{};
  m_layer->GetTileRect(&tile, 4);
  EXPECT_EQ(tile, (RECT{0, 8, 22, 38}));
  m_layer->GetTileRect(&tile, 0);
  EXPECT_EQ(tile, (RECT{44, 8, 66, 38}));
  m_layer->GetTileRect(&tile, 1);
  EXPECT_EQ(tile, (RECT{22, 0, 44, 30}));
  // From the left the tiers run down, reversed as well.
  DrawScript(records, kFrameDrawWall, kFrameDirLeft);
  m_layer->GetTileRect(&tile, 4);
  EXPECT_EQ(tile, (RECT{0, 8, 22, 38}));
  m_layer->GetTileRect(&tile, 2);
  EXPECT_EQ(tile, (RECT{0, 30, 22, 60}));
}

TEST_F(FrameDrawLayerTest, GivenTilesFillLinesCentredUnderTheFirstFromEachSide) {
  const auto corner = [this](int index) {
    RECT tile{};
    m_layer->GetTileRect(&tile, index);
    return std::make_pair(static_cast<int>(tile.left), static_cast<int>(tile.top));
  };
  std::vector<FrameScriptRecord> records;
  for (int i = 0; i < 20; ++i) records.push_back(TileRecord(i % 9 + 1, 3));
  // From the left: 13 records down the side, then 7 more 8 to the right and (13 - 11) / 2 x 22
  // lower.
  DrawScript(records, kFrameDrawGiveTile, kFrameDirLeft);
  EXPECT_EQ(corner(0), std::make_pair(0, 0));
  EXPECT_EQ(corner(12), std::make_pair(0, 12 * 22));
  EXPECT_EQ(corner(13), std::make_pair(8, 22));
  EXPECT_EQ(corner(19), std::make_pair(8, 22 + 6 * 22));
  // From the top the lines run reversed: a short line closes up to its far end.
  DrawScript(records, kFrameDrawGiveTile, kFrameDirTop);
  EXPECT_EQ(corner(12), std::make_pair(0, 0));
  EXPECT_EQ(corner(0), std::make_pair(12 * 22, 0));
  EXPECT_EQ(corner(19), std::make_pair((1 + 11 - 7) * 22, 8));
  // From the right and the bottom the lines start at the far edge less 10, last line first.
  DrawScript(records, kFrameDrawGiveTile, kFrameDirRight);
  EXPECT_EQ(corner(12), std::make_pair(400 - 10 - 8, 0));
  EXPECT_EQ(corner(19), std::make_pair(400 - 10 - 16, (1 + 11 - 7) * 22));
  DrawScript(records, kFrameDrawGiveTile, kFrameDirBottom);
  EXPECT_EQ(corner(0), std::make_pair(0, 300 - 10 - 8));
  EXPECT_EQ(corner(13), std::make_pair(22, 300 - 10 - 16));
}

TEST_F(FrameDrawLayerTest, LinesBeyondTheTenthTakeTheLastEntryAndEntriesBelowOneCountAsOne) {
  // Entries 1, 0, -3, then seven entries of 2: 20 records give lines of 1, 1, 1, 2 x 7 and,
  // beyond the tenth line, 2 (the last entry again) and the 1 left: 12 lines in all.
  Load({{L"MulLineParam", L"1;0;-3;2;2;2;2;2;2;2"}});
  std::vector<FrameScriptRecord> records;
  for (int i = 0; i < 20; ++i) records.push_back(TileRecord(1, 3));
  DrawScript(records, kFrameDrawGiveTile, kFrameDirLeft);
  RECT tile{};
  m_layer->GetTileRect(&tile, 2);
  EXPECT_EQ(tile.left, 2 * 8);
  m_layer->GetTileRect(&tile, 19);
  EXPECT_EQ(tile.left, 11 * 8) << "the twelfth line";
  EXPECT_EQ(tile.top, 0) << "h = (1 - 2) / 2 = 0 and the line's first place";
}

TEST_F(FrameDrawLayerTest, NumberListsKeepWhatTheyAreNotGivenAndBadTextsReadAsZeroOrNotAtAll) {
  Load({{L"DeltaParam", L"1;2"}});
  EXPECT_EQ(std::vector<int>({Impl()->GetDelta(0), Impl()->GetDelta(1), Impl()->GetDelta(2), Impl()->GetDelta(13)}),
            (std::vector<int>{1, 2, 40, 0}));
  Load({{L"MulLineParam", L"1;2;3;4;5;6;7;8;9;10;11;12"}});
  EXPECT_EQ(Impl()->GetLineParam(9), 10);
  // A run of separators is one; a token that is no number gives 0.
  Load({{L"DeltaParam", L";;5;;;x;7"}});
  EXPECT_EQ(std::vector<int>({Impl()->GetDelta(0), Impl()->GetDelta(1), Impl()->GetDelta(2)}),
            (std::vector<int>{5, 0, 7}));
  // A text of 260 characters is not read at all; an empty one changes nothing.
  std::wstring longText(258, L'1');
  longText += L";9";
  Load({{L"DeltaParam", longText.c_str()}, {L"MulLineParam", L""}});
  EXPECT_EQ(Impl()->GetDelta(0), 5);
  EXPECT_EQ(Impl()->GetLineParam(0), 1);
  Load({{L"DrawMode", L"GiveTile"}, {L"DrawDir", L"Bottom"}, {L"ColorOffsetYonStandTile", L"6"}});
  EXPECT_EQ(std::make_tuple(m_layer->GetDrawMode(), m_layer->GetDrawDir(), Impl()->GetStandOffset()),
            std::make_tuple(kFrameDrawGiveTile, kFrameDirBottom, 6));
  // "FrontImage" shares the offset's id as a text: the offset stays.
  Load({{L"FrontImage", L"front.png"}, {L"FrontColor", L"RGB:1,2,3"}});
  EXPECT_EQ(Impl()->GetStandOffset(), 6);
}

TEST_F(FrameDrawLayerTest, StripsWithoutTheirFrameCountsAreDroppedAndTheFolderReloadsLoadedBodies) {
  ASSERT_NE(Impl()->GetColorImage(), nullptr);
  m_frameCounts[L"faces41.gif"] = 41;
  Load({{L"ColorImage", L"faces41.gif"}});
  EXPECT_EQ(Impl()->GetColorImage(), nullptr);
  // A strip that does not load at all is dropped too, even over a good one.
  Load({{L"ColorImage", L"faces.gif"}});
  ASSERT_NE(Impl()->GetColorImage(), nullptr);
  Load({{L"ColorImage", L"missing.gif"}});
  EXPECT_EQ(Impl()->GetColorImage(), nullptr);
  const auto draws = DrawScript(Standing(2), kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_EQ(Places(draws, L"faces.gif").size(), 0u);
  EXPECT_EQ(Places(draws, L"7.mif").size(), 2u) << "tiles without faces";

  // Only the body drawn so far (7) is loaded again from the new folder.
  ASSERT_NE(Impl()->GetBodyImage(7), nullptr);
  EXPECT_EQ(Impl()->GetBodyImage(5), nullptr);
  Load({{L"FrameResPath", L"other\\"}});
  ASSERT_NE(Impl()->GetBodyImage(7), nullptr);
  auto* body = dynamic_cast<RecordingTileImage*>(Impl()->GetBodyImage(7));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->loads, (std::vector<std::wstring>{L"other\\7.mif"}));
  EXPECT_EQ(Impl()->GetBodyImage(5), nullptr);
}

TEST_F(FrameDrawLayerTest, DimmedStandingTilesAndTheStandOffsetChangeOnlyPartTwelve) {
  Load({{L"ColorOffsetYonStandTile", L"5"}, {L"DeltaParam", L"30;40;40;22;22;22;22;10;8;10;0;0;2;3"}});
  const std::vector<FrameScriptRecord> records = {TileRecord(1, 12, 0, 0, kFrameFlagDimmed),
                                                  TileRecord(2, 11, 0, 0, kFrameFlagDimmed), TileRecord(3, 12)};
  const auto draws = DrawScript(records, kFrameDrawPlayTile, kFrameDirTop);
  std::vector<std::tuple<std::wstring, int, int, DWORD, int>> seen;
  for (const TileDraw& draw : draws) {
    if (draw.image != L"shadows.gif")
      seen.emplace_back(draw.image, draw.x - kTileOriginX, draw.y - kTileOriginY, draw.color, draw.alpha);
  }
  // From the top the row is reversed and ends 10 before the far edge: 400 - (10 + 22 + 2 x 22).
  const int first = 400 - 76;
  EXPECT_EQ(seen, (std::vector<std::tuple<std::wstring, int, int, DWORD, int>>{
                      {L"7.mif", first, 0, 0xFFFFFF, 255},
                      {L"faces.gif", first + 2, 3 + 5, 0xFFFFFF, 255},
                      {L"5.mif", first + 22, 0, 0xFFFFFF, 255},
                      {L"faces.gif", first + 24, 3, 0xFFFFFF, 255},
                      {L"7.mif", first + 44, 0, 0xB0B0B0, 254},
                      {L"faces.gif", first + 46, 3 + 5, 0xB0B0B0, 254}}));
  EXPECT_EQ(ImageNamed(L"7.mif")->color, 0xFFFFFFu);
  EXPECT_EQ(ImageNamed(L"7.mif")->alpha, 255);
  EXPECT_EQ(ImageNamed(L"faces.gif")->alpha, 255);
}

TEST_F(FrameDrawLayerTest, TheHitTestAnswersStandingTilesOfTheBottomRowOnly) {
  auto records = Standing(4);
  records[2].raised = 1;
  records[3].part = 13;
  DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom);
  // Tiles at x 0, 22, 44 (raised: y 0..30 and down to 40), 66; 22 x 30 from y 10.
  const std::vector<std::tuple<int, int, int>> cases = {
      {0, 10, 0}, {21, 39, 0}, {22, 10, 1}, {22, 40, -1}, {44, 0, 2}, {50, 39, 2}, {50, 40, -1}, {70, 20, -1}, {-1, 20, -1}};
  for (const auto& [x, y, index] : cases) EXPECT_EQ(m_layer->HitTestTile(x, y), index) << x << "," << y;
  RECT tile{1, 2, 3, 4};
  m_layer->GetTileRect(&tile, 2);
  EXPECT_EQ(tile, (RECT{44, 0, 66, 30}));
  RECT untouched{1, 2, 3, 4};
  m_layer->GetTileRect(&untouched, 4);
  m_layer->GetTileRect(&untouched, -1);
  EXPECT_EQ(untouched, (RECT{1, 2, 3, 4}));
  // Any other mode or side answers -1.
  m_layer->SetDrawDir(kFrameDirTop);
  EXPECT_EQ(m_layer->HitTestTile(5, 15), -1);
  m_layer->SetDrawDir(kFrameDirBottom);
  m_layer->SetDrawMode(kFrameDrawWall);
  EXPECT_EQ(m_layer->HitTestTile(5, 15), -1);
}

TEST_F(FrameDrawLayerTest, LongEmptyAndUndrawableScriptsDrawWhatTheyCanAndNothingElse) {
  // 200 records: the first 144 are used, nothing beyond is read or written.
  std::vector<FrameScriptRecord> records = Standing(200);
  DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_EQ(Impl()->GetRecordCount(), kMaxFrameScriptRecords);
  EXPECT_EQ(Places(m_draws, L"7.mif").size(), 144u);
  RECT tile{7, 7, 7, 7};
  m_layer->GetTileRect(&tile, 150);
  EXPECT_EQ(tile, (RECT{7, 7, 7, 7}));
  // No records, null records, a mode or side out of range: nothing, answer 1.
  int answer = 0;
  EXPECT_TRUE(DrawScript({}, kFrameDrawPlayTile, kFrameDirBottom, &answer).empty());
  EXPECT_EQ(answer, 1);
  m_layer->SetFrameScript(nullptr, 5);
  EXPECT_EQ(Impl()->GetRecordCount(), 0);
  EXPECT_TRUE(DrawScript(Standing(3), 3, kFrameDirBottom, &answer).empty());
  EXPECT_TRUE(DrawScript(Standing(3), kFrameDrawWall, 4, &answer).empty());
  EXPECT_TRUE(DrawScript(Standing(3), kFrameDrawGiveTile, -1, &answer).empty());
  EXPECT_EQ(answer, 1);
  // A hidden layer and a null canvas answer 0.
  m_layer->SetVisible(0);
  EXPECT_TRUE(DrawScript(Standing(3), kFrameDrawPlayTile, kFrameDirBottom, &answer).empty());
  EXPECT_EQ(answer, 0);
  m_layer->SetVisible(1);
  EXPECT_EQ(m_layer->Draw(nullptr, 0, 0, nullptr), 0);
}

TEST_F(FrameDrawLayerTest, BodiesThatFailDrawNothingAndLeaveEmptyRectangles) {
  Load({{L"FrameResPath", L"missing/"}});
  DrawScript(Standing(2), kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_TRUE(Places(m_draws).empty());
  RECT tile{1, 1, 1, 1};
  m_layer->GetTileRect(&tile, 1);
  EXPECT_EQ(tile.right - tile.left, 0);
  EXPECT_EQ(m_layer->HitTestTile(tile.left, tile.top), -1);
  // Without image elements at all the tiles are skipped.
  Load({{L"FrameResPath", L"tiles/"}});
  m_refusedIds.insert(kImageFileElementId);
  auto records = Standing(2);
  records.push_back(TileRecord(1, 13));
  DrawScript(records, kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_EQ(Places(m_draws, L"4.mif").size(), 0u);
  EXPECT_EQ(Impl()->GetBodyImage(4), nullptr);
}

TEST_F(FrameDrawLayerTest, ImagesNeverPlayKeepToTheLayerAndAreClippedToTheDraw) {
  for (const wchar_t* name : {L"faces.gif", L"shadows.gif"}) {
    RecordingTileImage* image = ImageNamed(name);
    ASSERT_NE(image, nullptr);
    ASSERT_FALSE(image->owners.empty());
    EXPECT_TRUE(image->owners.front().playDisabled) << "DisablePlay before the owner";
    EXPECT_EQ(image->owners.front().owner, nullptr) << "no scene of their own";
  }
  // The frame switches of a draw stay with the layer; outside a draw a switch is the layer's.
  m_host.invalidated.clear();
  DrawScript(Standing(3), kFrameDrawPlayTile, kFrameDirBottom);
  EXPECT_TRUE(m_host.invalidated.empty());
  ImageNamed(L"faces.gif")->SetCurrentFrame(30);
  EXPECT_EQ(m_host.invalidated, (std::vector<IVisualElement*>{m_layer}));
  // Every image is limited to its own size within the draw's clip.
  m_draws.clear();
  const RECT clip{kTileOriginX + 30, 0, kTileOriginX + 50, 1000};
  m_layer->Draw(&m_canvas, kTileOriginX, kTileOriginY, &clip);
  ASSERT_EQ(Places(m_draws, L"7.mif"), (std::vector<TilePlace>{{L"7.mif", 22, 10}, {L"7.mif", 44, 10}}));
  EXPECT_EQ(m_draws[1].clip, (RECT{kTileOriginX + 30, kTileOriginY + 10, kTileOriginX + 44, kTileOriginY + 40}));
  // The final release lets every image go.
  m_layer->Release(0);
  m_layer = nullptr;
  for (RecordingTileImage& image : m_images) EXPECT_FALSE(image.Releases().empty()) << image.name;
}

}  // namespace
}  // namespace OrvicTest
