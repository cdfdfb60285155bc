// The card-column layer: dealing and replacing a hand, removing cards, the discard area, groups
// shown to the table, the pile, sizes and column positions, hit tests and hover, sorting and
// dragging, refusals with their log lines, bad input, and what a paint of a frame-coded
// 21-frame strip shows on a real scene and canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/card_column/CardColumnLayer.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/GifStrip.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingElementHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using ColumnValues = std::vector<std::vector<int>>;

// The shown pixel of frame n of a frame-coded strip.
std::uint32_t ColumnFramePixel(int n) { return 0xFF000000u | FrameCodeColor(n); }
// One channel of a colour drawn over another at alpha (of 255).
std::uint32_t ColumnBlend(int over, int under, int alpha) {
  // The 127 makes the integer division round to nearest. 0x7F over 4 at alpha 128 gives (127 * 128
  // + 4 * 127 + 127) / 255 = 16891 / 255 = 66.
  return static_cast<std::uint32_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

// Builds records whose two other fields are 0. The value goes through int8_t, so test values have
// to stay within -128..127.
std::vector<CardColumnRecord> ColumnCards(std::initializer_list<int> values) {
  std::vector<CardColumnRecord> cards;
  for (int v : values) cards.push_back(CardColumnRecord{static_cast<std::int8_t>(v), 0, 0});
  return cards;
}

// Gives each test a layer that already has a card image of 30 x 40 pixels per frame, and reads
// results back as plain vectors. Tests that need no pixels never build a window; Paint creates it
// on first use.
class CardColumnLayerTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // Traced reads these lines from the debug output, so the trace bit has to be on before a test
    // starts its capture. TearDown puts the masks back to 0, so later tests do not inherit it.
    FindLoadedFactory()->SetTraceMasks(kCardColumnLayerId, TraceContext::kTraceBit, 0);
    const std::filesystem::path path = m_dir / "column_cards.gif";
    // 21 frames cover the card values 0 to 20, with the value as the frame index. A pixel's colour
    // therefore tells which card was drawn there.
    const std::string bytes = EncodeFrameCodedStrip(30, 40, 21);
    ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), bytes.data(), bytes.size()));
    m_strip = plat::Utf8ToWide(path.string());
    m_layer = Make<ICardColumnLayerComponent>(kCardColumnLayerId);
    ASSERT_NE(m_layer, nullptr);
    ASSERT_EQ(m_layer->SetCardsImage(m_strip.c_str()), 1);
    // Drops whatever the setup logged, so that the first Logged call in a test returns that test's
    // own lines.
    Logger().Clear();
  }
  // Runs even when an ASSERT in SetUp failed, hence the null checks. The layer leaves the scene
  // before it is released, so the scene does not keep a pointer to a released element.
  void TearDown() override {
    if (m_scene != nullptr) m_scene->RemoveElement(m_layer);
    if (m_layer != nullptr) m_layer->Release(0);
    FindLoadedFactory()->SetTraceMasks(kCardColumnLayerId, 0, 0);
    ControlLayoutTest::TearDown();
  }

  // Gives access to the layer's inner state, such as columns, counts and border, for checks beyond
  // the component interface. It yields null if the component is not a CardColumnLayer.
  CardColumnLayer* Impl() { return dynamic_cast<CardColumnLayer*>(static_cast<ICardColumnLayer*>(m_layer)); }
  // Loads property texts through the card column's class, as a layout gives them.
  void Load(const Properties& texts) {
    CPropertySetHolder set;
    // The class has to be selected before the texts are converted, because SetPropertyFromText
    // works on the current selection. It is cleared again before the layer loads the set.
    m_registry->SelectClass(static_cast<std::int32_t>(kCardColumnCtrlId));
    for (const auto& [property, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1) << property;
    m_registry->ClearSelection();
    EXPECT_EQ(m_layer->LoadFromPropertySet(set.Get()), 1);
  }
  // Sets the mode first, since the same text is read differently by mode: a flat list for a hand,
  // groups closed by ';' for Give. A failed ASSERT here leaves just this helper, not the calling
  // test. The load result is not checked.
  void Content(int mode, const wchar_t* text) {
    ASSERT_EQ(m_layer->SetMode(mode), 1);
    CPropertySetHolder set;
    set->SetString(kPropColumnContent, text);
    m_layer->LoadFromPropertySet(set.Get());
  }
  // In Hand mode the values are the complete new hand, which the layer compares with what it
  // holds. In Quit mode they are added behind the cards already there. The return value is the
  // layer's own 1 or 0.
  int Append(std::initializer_list<int> values) {
    const auto cards = ColumnCards(values);
    return m_layer->ApendData(cards.data(), static_cast<int>(cards.size()));
  }
  // Adds the values as one column, just as given. Unlike Append in Hand mode, it compares nothing
  // with the cards already held.
  int AddColumn(std::initializer_list<int> values) {
    const auto cards = ColumnCards(values);
    return m_layer->AppendColumn(cards.data(), static_cast<int>(cards.size()));
  }
  ColumnValues Values() {
    ColumnValues out;
    for (const CardColumn& column : Impl()->GetColumns()) {
      out.emplace_back();
      // Reads up to count, so entries of the card array beyond it do not show up in a comparison.
      for (int i = 0; i < column.count; ++i) out.back().push_back(column.cards[i].value);
    }
    return out;
  }
  std::vector<int> Locks() {
    std::vector<int> out;
    for (const CardColumn& column : Impl()->GetColumns()) out.push_back(column.locked);
    return out;
  }
  // Returns the log lines since the last call and empties the log, so consecutive calls check
  // separate steps. Each line is also expected to have level 0.
  std::vector<std::wstring> Logged() {
    std::vector<std::wstring> texts;
    for (const auto& [text, level] : LogLines()) {
      EXPECT_EQ(level, 0) << text;
      texts.push_back(text);
    }
    Logger().Clear();
    return texts;
  }
  // The layer's trace lines without their prefix.
  static std::vector<std::wstring> Traced(const DebugCapture& debug) {
    const std::wstring marker = L"[M" + std::to_wstring(kCardColumnLayerId) + L"][Trace]";
    std::vector<std::wstring> texts;
    // Taken by copy because the line is cut below. The capture itself is not emptied here, unlike
    // the log in Logged; a test that wants just the newer lines calls debug.clear() first.
    for (std::wstring line : debug.lines()) {
      const std::size_t at = line.find(marker);
      if (at == std::wstring::npos) continue;
      line = line.substr(at + marker.size());
      if (!line.empty() && line.back() == L'\n') line.pop_back();
      texts.push_back(line);
    }
    return texts;
  }
  // Puts the layer into a 300 x 200 window's scene at (10, 10); the window's shown pixels.
  std::optional<plat::headless::LayeredCapture> Paint() {
    // The first call builds the window and adds the layer; later calls present the same window
    // again, so a test can change the layer between two captures. An empty result means that no
    // window came up.
    if (m_root == 0) {
      m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"200"}});
      if (m_root == 0 || WindowOf(m_root) == nullptr) return std::nullopt;
      m_scene = WindowOf(m_root)->GetScene();
      // As its control places it: the layer is seen wherever it reaches.
      const RECT everywhere{0, 0, 10000, 10000};
      m_layer->SetRect(&everywhere);
      // Every pixel a test reads is thus the layer's own coordinate plus 10: the first hand column
      // at layer x 2 starts at window x 12.
      m_scene->AddElement(m_layer, 10, 10);
    }
    return Present(WindowOf(m_root));
  }

  ICardColumnLayerComponent* m_layer = nullptr;
  std::wstring m_strip;
  int m_root = 0;
  // Null until Paint has added the layer, which tells TearDown whether there is anything to
  // remove. A test that takes the layer out itself has to set this back to null.
  IScene* m_scene = nullptr;
};

// ---- Hand ----

TEST_F(CardColumnLayerTest, HandDealingStacksAndLocksTwinsAndChangesOnlyWhatDiffers) {
  // Equal values share a column, and three equal cards lock it: the three 1s are locked, the two
  // 5s are not.
  Content(kCardColumnModeHand, L"1,1,1,2,3,5,5");
  EXPECT_EQ(Values(), (ColumnValues{{1, 1, 1}, {2}, {3}, {5, 5}}));
  EXPECT_EQ(Locks(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Impl()->GetTotalCards(), 7);
  EXPECT_EQ(Append({1, 1, 1, 1, 2, 3, 5, 5}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{1, 1, 1, 1}, {2}, {3}, {5, 5}})) << "a fourth twin joins the locked column";
  EXPECT_EQ(Locks()[0], 1);
  // Compared with the hand held, this list has one more 1 and two more 0s. The new cards are dealt
  // by ascending value, not in list order, so the 0s land before the 1. The 1 needs a new column
  // because a column holds at most four cards.
  EXPECT_EQ(Append({1, 1, 1, 1, 1, 2, 3, 5, 5, 0, 0}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{1, 1, 1, 1}, {2}, {3}, {5, 5}, {0}, {0}, {1}})) << "0 never stacks; a fifth 1 starts anew";
  EXPECT_EQ(Impl()->GetValueCount(1), 5);
  EXPECT_EQ(Impl()->GetValueCount(0), 2);

  // Only the difference changes: a sorted hand keeps its order when one card arrives.
  m_layer->SortColumns(0);
  // Taken from the layer instead of written out, because the point is that the order after sorting
  // survives the next deal, whatever that order is.
  const ColumnValues sorted = Values();
  EXPECT_EQ(Append({1, 1, 1, 1, 1, 2, 3, 5, 5, 0, 0, 9}), 1);
  ColumnValues expected = sorted;
  expected.push_back({9});
  EXPECT_EQ(Values(), expected);

  // A value outside 0..20 is drawn but never counted, so a replacement leaves it where it is.
  ASSERT_EQ(AddColumn({25}), 1);
  // The count for 25 stays 0 although the card is in a column. The replacement below goes by those
  // counts, so it sees nothing to remove or to add for 25.
  EXPECT_EQ(Impl()->GetValueCount(25), 0);
  EXPECT_EQ(Append({2, 3}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{2}, {3}, {25}}));
  EXPECT_EQ(Append({2, 3, 25}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{2}, {3}, {25}})) << "25 is not dealt by value";
}

TEST_F(CardColumnLayerTest, RemovalDropsWholeColumnsAndTakesTheHoveredCardFirst) {
  Content(kCardColumnModeHand, L"2,5,5,7");
  DebugCapture debug;
  // Both 5s are missing from the new hand and together fill their column, so the column goes as a
  // whole. The trace has one line per removed card, hence the same line twice.
  EXPECT_EQ(Append({2, 7}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{2}, {7}}));
  EXPECT_EQ(Traced(debug), (std::vector<std::wstring>{L"Delete ColumnWith2Card: 5", L"Delete ColumnWith2Card: 5"}));
  EXPECT_EQ(Impl()->GetValueCount(5), 0);

  // Five 5s: [5 5 5 5] locked and [5]. One 5 less while the single one is hovered takes it ...
  Content(kCardColumnModeHand, L"5,5,5,5,5");
  ASSERT_EQ(Values(), (ColumnValues{{5, 5, 5, 5}, {5}}));
  // Hovers the lone 5 in column 1. Without this the card would come from column 0, as the second
  // half of this case shows.
  m_layer->SetMouseHover(1, 0);
  EXPECT_EQ(Append({5, 5, 5, 5}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{5, 5, 5, 5}})) << "the emptied column is erased";
  // ... while nothing is hovered the first column holding a 5 loses it.
  Content(kCardColumnModeHand, L"5,5,5,5,5");
  EXPECT_EQ(Append({5, 5, 5, 5}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{5, 5, 5}, {5}}));
  EXPECT_EQ(Impl()->GetValueCount(5), 4);
  EXPECT_EQ(Impl()->GetTotalCards(), 4);

  // Several cards: single cards go first, then whole columns, then the rest by value.
  Content(kCardColumnModeHand, L"3,4,4,4,6,6,8");
  debug.clear();
  // From 3,4,4,4,6,6,8 five cards have to go: 3, 8, two 4s and one 6. The 3 and the 8 are columns
  // of their own. Neither the 4s nor the 6s leave completely, so they are taken by value, which
  // writes no trace line.
  EXPECT_EQ(Append({4, 6}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{4}, {6}}));
  EXPECT_EQ(Traced(debug), (std::vector<std::wstring>{L"Delete SingleCard: 3", L"Delete SingleCard: 8"}));
}

// ---- Quit ----

TEST_F(CardColumnLayerTest, TheDiscardAreaFillsRowByRowUntilItIsFull) {
  Load({{L"Mode", L"Quit"}, {L"Width", L"100"}, {L"ColDelta", L"2"}});
  // Three cards of 30 with two gaps of 2 take 94 of the 100 pixels; a fourth would need 126.
  EXPECT_EQ(Impl()->GetMaxQuitColumns(), 3);
  ASSERT_EQ(Values(), (ColumnValues{{}, {}, {}}));
  EXPECT_EQ(Append({1, 2, 3, 4}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{1, 4}, {2}, {3}})) << "the fourth card: column 0, row 1";
  EXPECT_EQ(m_layer->GetWidth(), 94);
  // Two rows: one full card of 40 plus a fold distance of 28.
  EXPECT_EQ(m_layer->GetHeight(), 68);
  // The area takes three columns of four cards. With 4 cards in it, 5 to 12 fit while 13 and 14
  // are dropped. The call still returns 1 because part of the list was dealt; the next call finds
  // no room at all and returns 0.
  EXPECT_EQ(Append({5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), 1) << "cards dealt before the area filled stay";
  EXPECT_EQ(Logged(), std::vector<std::wstring>{L"AppendData2Quit:-----------------Full"});
  EXPECT_EQ(Values(), (ColumnValues{{1, 4, 7, 10}, {2, 5, 8, 11}, {3, 6, 9, 12}}));
  EXPECT_EQ(Impl()->GetTotalCards(), 12);
  EXPECT_EQ(Append({15}), 0);
  EXPECT_EQ(Logged(), (std::vector<std::wstring>{L"ApendData Failed, listSize=3, m_nMaxColCountQuit=3",
                                                 L"ApendData Failed, Wrong Mode Or Full, Mode = 1"}));
  EXPECT_EQ(Impl()->GetTotalCards(), 12);

  // A wider control re-deals the cards in their order; a narrower one keeps what fits.
  Load({{L"Width", L"140"}});
  // At width 140 four columns fit (4 * 30 + 3 * 2 = 126). The twelve cards are read row by row
  // from the old columns, which gives 1 to 12 again, and dealt over four columns in three rows.
  EXPECT_EQ(Values(), (ColumnValues{{1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {4, 8, 12}}));
  Load({{L"Width", L"40"}});
  // Width 40 has room for one column, so the first four cards stay. The rest leave the value
  // counts too, as the 9 below shows.
  EXPECT_EQ(Values(), (ColumnValues{{1, 2, 3, 4}}));
  EXPECT_EQ(Impl()->GetTotalCards(), 4);
  EXPECT_EQ(Impl()->GetValueCount(9), 0);
}

TEST_F(CardColumnLayerTest, QuitContentThatComesWithTheCardImageIsDealt) {
  // Needs a layer that has no card image yet, which m_layer already got in SetUp. The number of
  // discard columns depends on the card width, so a single load must take in the image and the
  // width before it deals the content.
  auto* fresh = Make<ICardColumnLayerComponent>(kCardColumnLayerId);
  ASSERT_NE(fresh, nullptr);
  CPropertySetHolder set;
  set->SetInt(kPropColumnMode, kCardColumnModeQuit);
  set->SetInt(kPropWidth, 100);
  set->SetString(kPropColumnCardImage, m_strip.c_str());
  set->SetString(kPropColumnContent, L"1,2,3,4");
  fresh->LoadFromPropertySet(set.Get());
  EXPECT_EQ(dynamic_cast<CardColumnLayer*>(static_cast<ICardColumnLayer*>(fresh))->GetTotalCards(), 4);
  EXPECT_TRUE(Logged().empty());
  fresh->Release(0);
}

// ---- Give and Fold ----

TEST_F(CardColumnLayerTest, GroupsReadValuesAndStatesAndAFiveCardGroupIsRefused) {
  // A group ends at ';' and a card is written as value.state, so "3.1" is value 3 in state 1 and
  // "7.4" is value 7 in state 4.
  Content(kCardColumnModeGive, L"3.1,5;7,7.4,7;9");
  EXPECT_EQ(Values(), (ColumnValues{{3, 5}, {7, 7, 7}})) << "text after the last ';' is ignored";
  const auto& columns = Impl()->GetColumns();
  EXPECT_EQ(columns[0].cards[0].state, 1);
  EXPECT_EQ(columns[1].cards[1].state, 4);
  EXPECT_EQ(Locks(), (std::vector<int>{0, 0})) << "groups never lock";
  EXPECT_TRUE(Logged().empty());
  // The refused group costs one log line and does not stop the reading: the 6 after it is dealt,
  // and the groups of the previous text are gone.
  Content(kCardColumnModeGive, L"1,2,3,4,5;6;");
  EXPECT_EQ(Values(), (ColumnValues{{6}}));
  EXPECT_EQ(Logged(), std::vector<std::wstring>{L"AppendColumn Failed, Wrong Mode Or Params Invalid"});
}

// ---- Geometry ----

TEST_F(CardColumnLayerTest, SizesAndColumnPositionsFollowModeAlignAndDistances) {
  EXPECT_EQ(m_layer->GetWidth(), 2) << "an empty hand is ColDelta wide";
  EXPECT_EQ(m_layer->GetHeight(), 0);
  ASSERT_EQ(m_layer->SetAlignMode(2), 1);
  // Columns of 1, 3 and 2 cards are 40, 96 and 68 high, which gives the alignments below different
  // offsets to show. The width is 2 + 3 * 32 = 98, with a distance before each column.
  ASSERT_EQ(AddColumn({1}), 1);
  ASSERT_EQ(AddColumn({2, 3, 4}), 1);
  ASSERT_EQ(AddColumn({5, 6}), 1);
  EXPECT_EQ(m_layer->GetWidth(), 98);
  EXPECT_EQ(m_layer->GetHeight(), 96);
  // The offset is what a column lacks to the tallest one, 96: for one card 96 - 40 = 56 at the
  // bottom, half of that (28) in the middle and 0 at the top. Values 4 and 7 both centre, while 2
  // and 8 both put columns at the bottom.
  const struct {
    std::uint32_t align;
    int y[3];
  } cases[] = {{2, {56, 0, 28}}, {0, {0, 0, 0}}, {4, {28, 0, 14}}, {7, {28, 0, 14}}, {8, {56, 0, 28}}};
  for (const auto& c : cases) {
    ASSERT_EQ(m_layer->SetAlignMode(c.align), 1);
    for (int i = 0; i < 3; ++i) {
      POINT at{-1, -1};
      m_layer->GetColumnPos(i, &at);
      EXPECT_EQ(at.x, 2 + 32 * i) << "align " << c.align;
      EXPECT_EQ(at.y, c.y[i]) << "align " << c.align << " column " << i;
    }
  }
  ASSERT_EQ(m_layer->SetMode(kCardColumnModeGive), 1);
  ASSERT_EQ(m_layer->SetFoldDelta(28), 1);
  EXPECT_EQ(m_layer->GetWidth(), 94) << "Give: no distance before the first column";

  ASSERT_EQ(m_layer->SetMode(kCardColumnModeQuit), 1);
  m_layer->ClearData();
  EXPECT_EQ(m_layer->GetWidth(), 0);
  EXPECT_EQ(m_layer->GetHeight(), 0);
  ASSERT_EQ(m_layer->SetMode(kCardColumnModeFold), 1);
  // A pile grows by 28 per further card in its fold direction: 40 + 4 * 28 = 152 high when folded
  // upwards, 30 + 4 * 28 = 142 wide when folded to the right.
  ASSERT_EQ(m_layer->SetCardsCount(5), 1);
  EXPECT_EQ(m_layer->GetWidth(), 30);
  EXPECT_EQ(m_layer->GetHeight(), 152);
  ASSERT_EQ(m_layer->SetFoldDir(kCardFoldRight), 1);
  EXPECT_EQ(m_layer->GetWidth(), 142);
  EXPECT_EQ(m_layer->GetHeight(), 40);
}

// ---- Hit tests and hover ----

TEST_F(CardColumnLayerTest, HitTestsFindTheCardByItsVisibleStrip) {
  ASSERT_EQ(AddColumn({1, 2, 3}), 1);
  ASSERT_EQ(AddColumn({4}), 1);
  struct Case {
    int foldDir;
    int y;
    int item;
  };
  // Folded to the top, the cards start at y 0, 28 and 56, and the last one shows its full 40
  // pixels. Folded to the bottom, the first one shows in full, so the bounds move to 40 and 68.
  // The sideways fold still finds the column, but no card.
  const Case cases[] = {{kCardFoldTop, 1, 0},     {kCardFoldTop, 27, 0},    {kCardFoldTop, 28, 1},
                        {kCardFoldTop, 55, 1},    {kCardFoldTop, 56, 2},    {kCardFoldTop, 95, 2},
                        {kCardFoldBottom, 39, 0}, {kCardFoldBottom, 40, 1}, {kCardFoldBottom, 67, 1},
                        {kCardFoldBottom, 68, 2}, {kCardFoldLeft, 10, -1}};
  for (const Case& c : cases) {
    ASSERT_EQ(m_layer->SetFoldDir(c.foldDir), 1);
    // Starts at 9, which is no expected result, so an output the call leaves unwritten fails the
    // check.
    int column = 9, item = 9, value = 9;
    m_layer->GetCardPosAndNum(10, c.y, &column, &item, &value);
    EXPECT_EQ(column, 0) << c.foldDir << " y " << c.y;
    EXPECT_EQ(item, c.item) << c.foldDir << " y " << c.y;
    EXPECT_EQ(value, c.item < 0 ? -1 : c.item + 1);
  }
  ASSERT_EQ(m_layer->SetFoldDir(kCardFoldTop), 1);
  int column = 9;
  // Column 1 starts at x 2 + 32 = 34. The left bound is exclusive, so the hit begins at 35.
  m_layer->GetCardCol(34, 10, &column);
  EXPECT_EQ(column, -1) << "x on a column's own x is not inside it";
  m_layer->GetCardCol(35, 10, &column);
  EXPECT_EQ(column, 1);

  DebugCapture debug;
  int item = 9, value = 9;
  EXPECT_EQ(m_layer->GetCardPosAndNum(0, 10, &column, &item, &value), 0);
  EXPECT_EQ(m_layer->GetCardPosAndNum(10, 0, &column, &item, &value), 0);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(value, -1);
  m_layer->SetMouseHover(0, 1);
  // Repeats the hover on purpose: setting the same card again writes no second trace line.
  m_layer->SetMouseHover(0, 1);
  m_layer->SetMouseHover(-1, -1);
  EXPECT_EQ(Traced(debug), (std::vector<std::wstring>{L"GetCardPosAndNum Failed @", L"GetCardPosAndNum Failed @",
                                                      L"SetMouseHover: m_nColMouseHover=0, m_nItemMouseHover=1",
                                                      L"SetMouseHover: m_nColMouseHover=-1, m_nItemMouseHover=-1"}));
  ASSERT_EQ(m_layer->SetMode(kCardColumnModeQuit), 1);
  EXPECT_EQ(m_layer->GetCardPosAndNum(10, 10, &column, &item, &value), 0) << "no hit tests in Quit mode";
}

TEST_F(CardColumnLayerTest, TheSelectionBorderFollowsTheSelectionMode) {
  // Column 0 is 96 high with its middle card at y 28. The three 4s lock column 1, which the border
  // must leave out.
  ASSERT_EQ(AddColumn({1, 2, 3}), 1);
  ASSERT_EQ(AddColumn({4, 4, 4}), 1);
  EXPECT_EQ(m_layer->SetMouseHover(0, 1), 1);
  EXPECT_EQ(Impl()->GetBorderPos().x, 2);
  EXPECT_EQ(Impl()->GetBorderPos().y, 28);
  EXPECT_EQ(Impl()->GetSelectionBorder()->GetHeight(), 40);
  // The border follows the new mode at once, without another hover: it grows from one card of 40
  // to the whole column of 96 and moves up to y 0.
  ASSERT_EQ(m_layer->SetSelMode(kCardSelectWholeColumn), 1);
  EXPECT_EQ(Impl()->GetBorderPos().y, 0);
  EXPECT_EQ(Impl()->GetSelectionBorder()->GetHeight(), 96);
  m_layer->SetMouseHover(1, 0);
  EXPECT_EQ(Impl()->GetBorderPos().x, -9999) << "a locked column gets no border";
  EXPECT_EQ(Impl()->GetSelectionBorder()->GetHeight(), 0);
  EXPECT_EQ(m_layer->SetMouseHover(-1, -1), 0);
  EXPECT_EQ(Impl()->GetSelectionBorder()->IsShown(), 0);
}

// ---- Order and drag ----

TEST_F(CardColumnLayerTest, SortingIsStableByValueThenByRank) {
  for (int v : {12, 2, 11, 1}) ASSERT_EQ(AddColumn({v}), 1);
  // Argument 1 sorts by rank, the last digit of the value here. Equal ranks come out by value: 1
  // lies before 11 although 11 was dealt first. Argument 0 sorts by the value itself.
  m_layer->SortColumns(1);
  EXPECT_EQ(Values(), (ColumnValues{{1}, {11}, {2}, {12}}));
  m_layer->SortColumns(0);
  EXPECT_EQ(Values(), (ColumnValues{{1}, {2}, {11}, {12}}));
  ASSERT_EQ(AddColumn({10}), 1);
  m_layer->SortColumns(1);
  EXPECT_EQ(Values(), (ColumnValues{{1}, {11}, {2}, {12}, {10}})) << "rank 0 counts as 10";
}

TEST_F(CardColumnLayerTest, DraggingMovesACardOrALockedColumnWhereTheMarkerShows) {
  ASSERT_EQ(AddColumn({1, 5}), 1);
  ASSERT_EQ(AddColumn({3, 7}), 1);
  ASSERT_EQ(AddColumn({9, 9, 9}), 1);
  // Columns at x 2, 34, 66; card 1 of column 0 shows from y 28.
  EXPECT_EQ(m_layer->DragMove(50, 10), 2) << "no drag";
  // The point has to hit a card: x 10 is in column 0 and y 30 is below 28, so the 5 is picked up,
  // not the 1.
  ASSERT_EQ(m_layer->BeginDrag(10, 30), 1);
  EXPECT_TRUE(Impl()->IsDragActive());
  // The last column ends at 66 + 30 = 96, so x 97 is to its right. The marker stands at that edge,
  // and index 2 means behind column 2.
  EXPECT_EQ(m_layer->DragMove(97, 10), 1);
  EXPECT_EQ(m_layer->GetSelMode(), kCardSelectInsertMarker);
  EXPECT_EQ(Impl()->GetInsertIndex(), 2);
  EXPECT_EQ(Impl()->GetBorderPos().x, 96);
  m_layer->EndDrag(97, 10);
  EXPECT_EQ(Values(), (ColumnValues{{1}, {3, 7}, {9, 9, 9}, {5}})) << "dropped right of the last column";
  EXPECT_FALSE(Impl()->IsDragActive());
  EXPECT_EQ(m_layer->GetSelMode(), kCardSelectOneCard);

  // Over the middle half of an unlocked column with room: joins it before its first higher card.
  ASSERT_EQ(m_layer->BeginDrag(100, 10), 1);
  EXPECT_EQ(m_layer->DragMove(50, 10), 1);
  EXPECT_EQ(m_layer->GetSelMode(), kCardSelectWholeColumn);
  m_layer->EndDrag(50, 10);
  EXPECT_EQ(Values(), (ColumnValues{{1}, {3, 5, 7}, {9, 9, 9}}));

  // A locked column moves whole, before the first column here.
  ASSERT_EQ(m_layer->BeginDrag(70, 30), 1);
  EXPECT_EQ(m_layer->DragMove(5, 10), 1);
  EXPECT_EQ(Impl()->GetInsertIndex(), -1);
  m_layer->EndDrag(5, 10);
  EXPECT_EQ(Values(), (ColumnValues{{9, 9, 9}, {1}, {3, 5, 7}}));
  EXPECT_EQ(Locks(), (std::vector<int>{1, 0, 0}));

  // Cancel: nothing moves, the select mode comes back and the drag fields are cleared.
  ASSERT_EQ(m_layer->SetSelMode(kCardSelectWholeColumn), 1);
  ASSERT_EQ(m_layer->BeginDrag(40, 30), 1);
  m_layer->DragMove(97, 10);
  m_layer->CancelDrag(97, 10);
  EXPECT_EQ(Values(), (ColumnValues{{9, 9, 9}, {1}, {3, 5, 7}}));
  EXPECT_EQ(m_layer->GetSelMode(), kCardSelectWholeColumn);
  EXPECT_FALSE(Impl()->IsDragActive());
  EXPECT_EQ(Impl()->GetDragColumn(), -1);
  EXPECT_EQ(m_layer->BeginDrag(200, 10), 0) << "no card there";
  // BeginDrag failed just before, so no drag is active and this EndDrag must leave the columns
  // alone.
  m_layer->EndDrag(97, 10);
  EXPECT_EQ(Values(), (ColumnValues{{9, 9, 9}, {1}, {3, 5, 7}}));
}

// ---- Refusals and bad input ----

TEST_F(CardColumnLayerTest, RefusedSettersChangeNothingAndLogTheValue) {
  // Pairs a setter call with a getter that must still return the old value, and with the expected
  // log line. The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    int (*call)(ICardColumnLayer*);
    int (*get)(ICardColumnLayer*);
    int kept;
    const wchar_t* line;
  };
  const Case cases[] = {
      {[](ICardColumnLayer* l) { return l->SetMode(4); }, [](ICardColumnLayer* l) { return l->GetMode(); }, 0,
       L"SetMode Failed, Wrong mode: 4 @"},
      {[](ICardColumnLayer* l) { return l->SetFoldDir(-1); }, [](ICardColumnLayer* l) { return l->GetFoldDir(); }, 1,
       L"SetFoldDir Failed, Wrong Direction: -1 @"},
      {[](ICardColumnLayer* l) { return l->SetFoldDelta(-5); }, [](ICardColumnLayer* l) { return l->GetFoldDelta(); }, 28,
       L"SetFoldDelta Failed, Wrong Params: -5 @"},
      {[](ICardColumnLayer* l) { return l->SetSelMode(3); }, [](ICardColumnLayer* l) { return l->GetSelMode(); }, 0,
       L"SetSelMode Failed, Wrong Mode: 3 @"},
      {[](ICardColumnLayer* l) { return l->SetAlignMode(9); }, [](ICardColumnLayer* l) { return l->GetAlignMode(); }, 0,
       L"SetAlignMode Failed, Wrong Mode: 9 @"},
      {[](ICardColumnLayer* l) { return l->SetCardsCount(-1); }, [](ICardColumnLayer* l) { return l->GetMode(); }, 0,
       L"SetCardsCount Failed, Wrong Mode Or nCount <0@"},
      {[](ICardColumnLayer* l) { return l->SetCardsImage(L"missing.gif"); }, [](ICardColumnLayer* l) { return l->GetWidth(); },
       2, L"SetCardsImage Failed @"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(m_layer), 0) << c.line;
    EXPECT_EQ(c.get(m_layer), c.kept) << c.line;
    // (The image creator says first which file it could not load.)
    const auto lines = Logged();
    // Stops before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1);
  }
}

TEST_F(CardColumnLayerTest, BadInputIsRefusedWithoutHarm) {
  ASSERT_EQ(AddColumn({1, 2}), 1);
  EXPECT_EQ(m_layer->ApendData(nullptr, 3), 0);
  EXPECT_EQ(m_layer->AppendColumn(nullptr, 1), 0);
  // The sum is 1 because just the first call succeeds: an empty column and one of five cards are
  // both refused. The accepted hand {1} also takes the 2 out of the column.
  EXPECT_EQ(Append({1}) + AddColumn({}) + AddColumn({1, 2, 3, 4, 5}), 1);
  EXPECT_EQ(Values(), (ColumnValues{{1}}));
  Logger().Clear();
  for (int mode : {kCardColumnModeGive, kCardColumnModeFold}) {
    ASSERT_EQ(m_layer->SetMode(mode), 1);
    EXPECT_EQ(Append({1}), 0);
    EXPECT_EQ(Logged(), (std::vector<std::wstring>{L"ApendData Failed, listSize=1, m_nMaxColCountQuit=0",
                                                   L"ApendData Failed, Wrong Mode Or Full, Mode = " + std::to_wstring(mode)}));
  }
  CardColumnRecord buffer[4] = {};
  EXPECT_EQ(m_layer->GetColumnCards(0, buffer), 0) << "outside Hand mode";
  ASSERT_EQ(m_layer->SetMode(kCardColumnModeHand), 1);
  EXPECT_EQ(m_layer->GetColumnCards(0, buffer), 1);
  // Covers an index past the end, a negative one and a null buffer; each call must return 0 for
  // the sum to be 0.
  EXPECT_EQ(m_layer->GetColumnCards(1, buffer) + m_layer->GetColumnCards(-1, buffer) + m_layer->GetColumnCards(0, nullptr), 0);
  // The 7s are marks: calls with a column index that does not exist must leave the point
  // untouched.
  POINT at{7, 7};
  m_layer->GetColumnPos(1, &at);
  m_layer->GetColumnPos(-1, &at);
  m_layer->GetColumnPos(0, nullptr);
  EXPECT_EQ(at.x, 7);
  // A column that does not exist is reported as locked, while the real column 0 is not.
  EXPECT_EQ(m_layer->IsColumnLocked(1), 1);
  EXPECT_EQ(m_layer->IsColumnLocked(0), 0);
  // One column exists already, so this makes 71, which the size and width checks further down
  // count on. Zeros never stack, but each is added as its own column here anyway.
  for (int i = 0; i < 70; ++i) ASSERT_EQ(AddColumn({0}), 1);
  m_layer->GetColumnPos(64, &at);
  EXPECT_EQ(at.x, 7) << "columns from 64 on have no position to give";
  EXPECT_EQ(Append({1}), 0) << "a hand of 64 columns or more takes no replacement";

  // Texts beyond their limits are not read; a hand takes at most 256 values.
  std::wstring content(1024, L'1');
  std::wstring path(260, L'a');
  CPropertySetHolder set;
  set->SetString(kPropColumnContent, content.c_str());
  set->SetString(kPropColumnCardImage, path.c_str());
  set->SetString(kPropColumnDragImage, path.c_str());
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(Impl()->GetColumns().size(), 71u);
  EXPECT_EQ(m_layer->GetWidth(), 2 + 71 * 32) << "the card image stays";
  std::wstring many;
  // 600 characters stay below the text limit, so the limit on values is what cuts this hand to
  // 256. The 71 columns that made Append refuse do not stop this load.
  for (int i = 0; i < 300; ++i) many += L"0,";
  Content(kCardColumnModeHand, many.c_str());
  EXPECT_EQ(Impl()->GetTotalCards(), 256);
  EXPECT_EQ(m_layer->LoadFromPropertySet(nullptr), 0);
}

TEST_F(CardColumnLayerTest, EnumerationsFromAPropertySetAreTakenButIndexNothing) {
  ASSERT_EQ(AddColumn({1, 2}), 1);
  ASSERT_EQ(AddColumn({3}), 1);
  const int width = m_layer->GetWidth();
  const int height = m_layer->GetHeight();
  POINT before{};
  m_layer->GetColumnPos(1, &before);
  // The setters would refuse these values, but a property set gets them in unchecked. The layer
  // therefore has to cope with them wherever it uses them: position, hit test, size and drawing.
  CPropertySetHolder set;
  set->SetInt(kPropColumnFoldDir, 7);
  set->SetInt(kPropColumnAlign, 20);
  set->SetInt(kPropColumnSelectMode, 5);
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(m_layer->GetFoldDir(), 7);
  EXPECT_EQ(m_layer->GetAlignMode(), 20);
  POINT after{};
  m_layer->GetColumnPos(1, &after);
  // Alignment 20 matches no rule and leaves the columns at the top, as the default does.
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  int column = -1, item = -1, value = -1;
  m_layer->GetCardPosAndNum(10, 10, &column, &item, &value);
  EXPECT_EQ(item, -1) << "no fold rule: no card";
  set->Clear();
  set->SetInt(kPropColumnMode, 9);
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(m_layer->GetWidth(), width);
  EXPECT_EQ(m_layer->GetHeight(), height);
  RecordingCanvas canvas{0};
  const RECT clip{0, 0, 500, 500};
  // Drawn with the odd mode, fold direction, alignment and select mode all in force at once.
  EXPECT_EQ(m_layer->Draw(&canvas, 0, 0, &clip), 1);
  EXPECT_EQ(m_layer->Draw(nullptr, 0, 0, &clip), 0);
}

// ---- Drawing ----

TEST_F(CardColumnLayerTest, AHoveredColumnIsRaisedAndALockedOneIsGreyed) {
  ASSERT_EQ(AddColumn({1, 2, 3}), 1);
  ASSERT_EQ(AddColumn({4, 4, 4}), 1);
  // The layer sits at (10, 10); columns at x 2 and 34; cards 28 apart.
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 20, 45), ColumnFramePixel(2)) << "card 1 lies over card 0";
  EXPECT_EQ(Pixel(*capture, 20, 100), ColumnFramePixel(3));
  // The locked column is covered by 0x7F at alpha 128. The frame colour of card 4 has red 4 and
  // green 251, so the blend gives 66 and 189. The last card ends at window y 10 + 96 = 106, just
  // above the pixel read at 107.
  const std::uint32_t grey = Pixel(*capture, 50, 100);
  EXPECT_EQ((grey >> 16) & 0xFF, ColumnBlend(0x7F, 4, 128));
  EXPECT_EQ((grey >> 8) & 0xFF, ColumnBlend(0x7F, 251, 128));
  EXPECT_NE(Pixel(*capture, 50, 107), grey) << "the overlay ends with the last card";

  // Hovering turns the stacking around: card 0 now covers card 1 at y 45, and card 1 covers card 2
  // at y 70, so the order falls off with distance from the hovered card.
  m_layer->SetMouseHover(0, 0);
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 20, 45), ColumnFramePixel(1)) << "the hovered card in front of its neighbours";
  EXPECT_EQ(Pixel(*capture, 20, 70), ColumnFramePixel(2));
  EXPECT_EQ((Pixel(*capture, 12, 15) >> 16) & 0xFF, 0xFFu) << "the selection border (red) at the hovered card";

  m_layer->SetMouseHover(-1, -1);
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 12, 15), ColumnFramePixel(1)) << "no border without hover or drag";
  // Drag points are layer coordinates, so y 70 is on the third card (56 to 95). The pixel check
  // below adds the layer's 10 to the border position.
  ASSERT_EQ(m_layer->BeginDrag(10, 70), 1);
  ASSERT_EQ(m_layer->DragMove(100, 10), 1);
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ((Pixel(*capture, 10 + Impl()->GetBorderPos().x, 50) >> 16) & 0xFF, 0xFFu) << "the marker while dragging";
}

// A host that hovers the layer's cards itself sees the hover look without repainting: the
// layer asks for its own redraw, in a hand and in a give pile (face-down cards show while
// their column is hovered).
TEST_F(CardColumnLayerTest, AHoverSetOnTheLayerRedrawsItself) {
  struct Hover {
    int column;
    int item;
  };
  // Steps through entering a column, moving inside it, changing columns and leaving. The doubled
  // {1, 0} checks a hover that changes nothing.
  const Hover hovers[] = {{0, 0}, {0, 2}, {1, 1}, {-1, -1}, {1, 0}, {1, 0}, {-1, -1}};
  for (const bool give : {false, true}) {
    if (give) {
      Content(kCardColumnModeGive, L"3.1,5;7,7.4,7.2;");
    } else {
      ASSERT_EQ(AddColumn({1, 2, 3}), 1);
      ASSERT_EQ(AddColumn({4, 5}), 1);
    }
    // Brings the window up to date once. Paint is not called between the hovers, as presenting
    // there would hide a redraw the layer failed to ask for.
    ASSERT_TRUE(Paint().has_value());
    for (const Hover& hover : hovers) {
      m_layer->SetMouseHover(hover.column, hover.item);
      EXPECT_TRUE(SettledLikeRepainted(WindowOf(m_root)->GetHwnd()))
          << (give ? "give " : "hand ") << hover.column << ", " << hover.item;
    }
  }
}

TEST_F(CardColumnLayerTest, FaceDownCardsShowWhileTheirColumnIsHoveredAndStatesAreTinted) {
  Content(kCardColumnModeGive, L"3.1,5;7,7.4,7.2;");
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  // Give has no distance before the first column, so column 0 starts at window x 10 and column 1
  // at 42. The 3 in state 1 shows frame 0, the card back, until its column is hovered.
  EXPECT_EQ(Pixel(*capture, 15, 20), ColumnFramePixel(0)) << "face down";
  const std::uint32_t hu = Pixel(*capture, 45, 45);
  // State 4 lays red at alpha 64 over card 7, whose red is 7 and green 248. The result is 69 and
  // 186.
  EXPECT_EQ((hu >> 16) & 0xFF, ColumnBlend(0xFF, 7, 64));
  EXPECT_EQ((hu >> 8) & 0xFF, ColumnBlend(0x00, 248, 64));
  EXPECT_EQ(Pixel(*capture, 45, 100), Pixel(*capture, 45, 45)) << "state 2 has the same default colour";
  m_layer->SetMouseHover(0, 0);
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 15, 20), ColumnFramePixel(3)) << "face up while hovered";
}

TEST_F(CardColumnLayerTest, ALyingPileIsTurnedAroundHalfTheCardWidth) {
  Load({{L"Mode", L"Fold"}, {L"Content", L"1"}});
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 25, 45), ColumnFramePixel(0)) << "upright: 30 x 40";
  // Loads just this one property; mode and content stay from the load before.
  Load({{L"Lie", L"true"}});
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 25, 30), ColumnFramePixel(0));
  EXPECT_EQ(Pixel(*capture, 39, 39), ColumnFramePixel(0));
  EXPECT_NE(Pixel(*capture, 25, 45), ColumnFramePixel(0)) << "turned by 270 degrees around (15, 15): 40 x 30, cut to its place";
  // The card image is upright again for the other modes.
  Load({{L"Mode", L"Hand"}, {L"Content", L"2"}});
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 27, 45), ColumnFramePixel(2));
}

TEST_F(CardColumnLayerTest, APaintLeavesTheSceneIdleAndOnlyOutsideDrawsDoImagesAskForRedraws) {
  ASSERT_EQ(AddColumn({1, 2, 3}), 1);
  m_layer->SetMouseHover(0, 1);
  ASSERT_TRUE(Paint().has_value());
  auto* window = WindowOf(m_root);
  // Gives the window several clock ticks to act on a redraw request. If drawing asked for one
  // through its frame switches, each paint would cause the next and the scene would never come to
  // rest.
  for (int i = 0; i < 8; ++i) window->OnUIClock();
  m_driver.pump_until_idle();
  EXPECT_EQ(window->GetPendingPresents(), 0u);
  // The layer must leave the real scene before it gets another owner below. Clearing m_scene keeps
  // TearDown from removing it a second time.
  m_scene->RemoveElement(m_layer);
  m_scene = nullptr;

  NullScene scene;
  RecordingElementHost host;
  m_layer->SetOwner(&scene, &host);
  RecordingCanvas canvas{0};
  const RECT clip{0, 0, 500, 500};
  m_layer->Draw(&canvas, 0, 0, &clip);
  EXPECT_TRUE(host.invalidated.empty()) << "the frame switches of a draw ask for nothing";
  // The same kind of frame switch, now outside a draw, has to reach the host exactly once, with
  // the layer as the element to redraw.
  Impl()->GetCardImage()->SetCurrentFrame(9);
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], static_cast<IVisualElement*>(m_layer));
  // The scene and the host are locals that end with this test while the layer lives on until
  // TearDown, so it must let go of them first.
  m_layer->SetOwner(nullptr, nullptr);
}

}  // namespace
}  // namespace OrvicTest
