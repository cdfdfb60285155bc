// The card hand and its special-card layer: card frames, the layout of rows and columns, the
// placement inside the control, the "Content" list, click and rubber-band selection, special
// cards with their overlay and image, bad input, a hand whose layer the factory refused, and
// what a paint of real frame-coded strips shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/cards/CTCardsCtrl.h"
#include "controls/games/cards/CardListText.h"
#include "controls/games/cards/CardHandLayer.h"
#include "orvic/ICards.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/GifStrip.h"
#include "support/ProductModuleSetup.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Packs a point the way mouse messages carry it: x in the low 16 bits, y above them. The mask on x
// matters for negative values, whose upper bits would otherwise overwrite y: (-5, 40) becomes
// 0x0028FFFB.
LPARAM CardsPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}

// The shown pixel of frame n of a frame-coded strip.
std::uint32_t CardsFramePixel(int n) { return 0xFF000000u | FrameCodeColor(n); }

// One channel of a colour drawn over another at alpha (of 255).
int CardsBlend(int over, int under, int alpha) { return (over * alpha + under * (255 - alpha) + 127) / 255; }

// Builds one hand per test and drives it. SetUp writes a 55-frame strip, MakeHand creates the root
// and the hand from property texts, Send, Click and Drag feed it messages, and Paint returns the
// pixels. The controls are held as ids and looked up on every access, so a test must see MakeHand
// succeed before it uses Hand() or Layer().
class CardsTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The trace bit must be on for these ids before a hand exists, because some tests compare
    // lines that are written while it is being created.
    for (std::uint32_t id : kTracedIds) Orvic::FindLoadedFactory()->SetTraceMasks(id, TraceContext::kTraceBit, 0);
    // A card is 71 x 96, and the 55 frames cover the frame indexes 0 to 54 that CardFrameIndex can
    // give, so a pixel tells which frame was drawn.
    m_strip = WriteFile("cards.gif", EncodeFrameCodedStrip(71, 96, 55));
    // Tests compare the log as a whole, so lines from the setup must not remain in it.
    Logger().Clear();
  }
  void TearDown() override {
    // The masks are kept by the loaded factory, not by the fixture, so they are put back to 0
    // before the base class tears down.
    for (std::uint32_t id : kTracedIds) Orvic::FindLoadedFactory()->SetTraceMasks(id, 0, 0);
    ControlLayoutTest::TearDown();
  }

  // Returns the path even when the write fails; the failed expectation then marks the test, and
  // the hand is given a path without the full file.
  std::wstring WriteFile(const char* name, const std::string& bytes) {
    const std::filesystem::path path = m_dir / name;
    EXPECT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), bytes.data(), bytes.size())) << name;
    return plat::Utf8ToWide(path.string());
  }

  // A windowed root of 400 x 150 with the hand over all of it, made from the texts given (the
  // card strip unless the texts name another), the creation message the library sends and a
  // first paint.
  int MakeHand(const Properties& more = {}) {
    // The root has the size of the hand, 400 x 150, and the hand lies at its (0, 0). Points in the
    // hand, in the window and in a capture are therefore the same numbers.
    m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"150"}});
    if (m_root == 0) return 0;
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"400"},
                        {L"Height", L"150"}, {L"CardImage", m_strip.c_str()}};
    // Properties that neither list names keep the control's defaults. Many expected numbers rest
    // on that, such as the distance of 15 between cards.
    texts.insert(texts.end(), more.begin(), more.end());
    m_hand = CreateControl(kCardsCtrlId, L"Hand", Control(m_root), texts);
    if (m_hand == 0) return 0;
    // Creating the control does not send this message, so the helper has to do it before the first
    // paint.
    Send(plat::WM_CREATE);
    // The first paint puts the layer into the window's scene, which places it.
    EXPECT_TRUE(Paint().has_value());
    return m_hand;
  }
  // Goes to the hand by its id through the manager, with no search for the control under the
  // point. The return value is what the dispatch answers; the message's own result is dropped.
  LRESULT Send(UINT message, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, 0, lParam, &result, m_hand);
  }
  void Click(int x, int y) {
    Send(plat::WM_LBUTTONDOWN, CardsPoint(x, y));
    Send(plat::WM_LBUTTONUP, CardsPoint(x, y));
  }
  // Sends a single move, straight to the end point, so nothing between the two points is ever
  // reported to the hand.
  void Drag(int x1, int y1, int x2, int y2) {
    Send(plat::WM_LBUTTONDOWN, CardsPoint(x1, y1));
    Send(plat::WM_MOUSEMOVE, CardsPoint(x2, y2));
    Send(plat::WM_LBUTTONUP, CardsPoint(x2, y2));
  }
  ICards* Hand() { return dynamic_cast<ICards*>(Control(m_hand)); }
  CTCardsCtrl* Ctrl() { return dynamic_cast<CTCardsCtrl*>(Control(m_hand)); }
  // Null when the hand has no layer, which one test brings about on purpose. The others use the
  // result unchecked once MakeHand has succeeded.
  SpecialCardLayer* Layer() { return Ctrl() != nullptr ? Ctrl()->GetLayer() : nullptr; }
  // Collects the indexes of the selected cards in the order the card set gives them.
  // GetNextSelected continues from the call before it, so the two calls form one walk, and a
  // negative index ends it.
  std::vector<int> Selected() {
    std::vector<int> out;
    ICardSet* cards = CardSetOf(Hand());
    for (int i = cards->GetFirstSelected(); i >= 0; i = cards->GetNextSelected()) out.push_back(i);
    return out;
  }
  // The debugger lines of a channel without their prefix.
  static std::vector<std::wstring> TraceTexts(const DebugCapture& debug, std::uint32_t channel) {
    // The prefix holds the current thread's id as well as the channel, so lines traced from
    // another thread are left out.
    const std::wstring prefix =
        L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M" + std::to_wstring(channel) + L"][Trace]";
    std::vector<std::wstring> texts;
    for (const std::wstring& line : debug.lines()) {
      // With start position 0, rfind can match only at the beginning of the line, which makes this
      // a starts-with test.
      if (line.rfind(prefix, 0) != 0) continue;
      std::wstring text = line.substr(prefix.size());
      // Only one line break is taken off. Trailing spaces stay, which is why several expected
      // texts end in a space.
      if (!text.empty() && text.back() == L'\n') text.pop_back();
      texts.push_back(text);
    }
    return texts;
  }
  std::vector<std::wstring> LoggedTexts() {
    std::vector<std::wstring> texts;
    for (const auto& line : Logger().GetLines()) texts.push_back(line.text);
    return texts;
  }
  std::optional<plat::headless::LayeredCapture> Paint() { return Present(WindowOf(m_root)); }

  static constexpr std::uint32_t kTracedIds[] = {kCardsCtrlId, kSpecialCardLayerId, kSpecialCardStoreTraceId};
  std::wstring m_strip;
  // Ids of the two controls; 0 means not created.
  int m_root = 0;
  int m_hand = 0;
};

// ---- Card frames and card list texts ----

TEST(CardFrames, EachPairHasItsFrameAndEveryOtherPairFrameZero) {
  // Suits 1 to 4 take 13 frames each: (4,13) is 3 * 13 + 12 = 51. Suit 0 has frames for ranks 14,
  // 15 and 0 alone, at 52 to 54. The last seven rows are pairs outside this scheme, and their
  // frame 0 is the same one that (1,1) has.
  const struct {
    int suit, rank, frame;
  } cases[] = {{1, 1, 0},   {2, 1, 13},  {4, 13, 51}, {0, 14, 52}, {0, 15, 53}, {0, 0, 54},
               {5, 1, 0},   {1, 0, 0},   {1, 14, 0},  {0, 1, 0},   {0, 16, 0},  {-1, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CardFrameIndex(c.suit, c.rank), c.frame) << c.suit << "," << c.rank;
}

TEST(CardListTexts, PiecesReadAsTwoTwoCharacterNumbers) {
  // A number takes at most two characters, so "[123,4]" reads 12 and then meets "3" where the
  // comma should be, leaving the second number 0. A first number that cannot be read leaves both
  // at 0, as in "[x,3]".
  const struct {
    const wchar_t* piece;
    int first, second;
  } cases[] = {{L"[1,1]", 1, 1},  {L"[4,13]", 4, 13}, {L"[3]", 3, 0},    {L"[123,4]", 12, 0},
               {L"[ 2, 7]", 2, 7}, {L"[-1,5]", -1, 5}, {L"(1,1)", 0, 0},  {L"[x,3]", 0, 0}};
  for (const auto& c : cases) {
    const CardListPiece piece = ParseCardPiece(c.piece);
    EXPECT_EQ(piece.first, c.first) << c.piece;
    EXPECT_EQ(piece.second, c.second) << c.piece;
  }
  CardListPiece pieces[4];
  // Empty pieces between separators are neither counted nor stored, so [0,14] lands at index 1.
  EXPECT_EQ(ParseCardList(L";[1,1];;[0,14];", pieces, 4), 2);
  EXPECT_EQ(pieces[1].second, 14);
  // The result counts the pieces in the text, not those stored, so a caller must compare it with
  // its capacity before using it as a loop limit.
  EXPECT_EQ(ParseCardList(L"[1,1];[1,2];[1,3]", pieces, 1), 3) << "counts beyond the capacity";
  EXPECT_EQ(ParseCardList(L";;", pieces, 4), 0);
}

// ---- Layout ----

TEST_F(CardsTest, ANewLayerAnswersItsDefaultSize) {
  auto* layer = Make<ISpecialCardLayerComponent>(kSpecialCardLayerId);
  ASSERT_NE(layer, nullptr);
  // 86 x 111 is one 71 x 96 card with 15 more in each direction.
  EXPECT_EQ(layer->GetWidth(), 86);
  EXPECT_EQ(layer->GetHeight(), 111);
  layer->Release(0);
}

TEST_F(CardsTest, FiveCardsInARowOverlapByTheDeltaWidth) {
  ASSERT_NE(MakeHand({{L"DeltaWidth", L"15"}, {L"PopHeight", L"15"}, {L"Content", L"[1,1];[1,2];[1,3];[1,4];[1,5]"}}), 0);
  for (int i = 0; i < 5; ++i) {
    RECT rect{};
    Layer()->GetCardRect(i, &rect);
    EXPECT_EQ(rect.left, 15 * i);
    // Card rectangles are in layer coordinates and leave out the pop height: an unselected card
    // has top 0 here although it is drawn 15 lower.
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right - rect.left, 71);
  }
  // Four steps of 15 plus a full card give 60 + 71 = 131; the card height plus the pop height
  // gives 96 + 15 = 111.
  EXPECT_EQ(Layer()->GetWidth(), 131);
  EXPECT_EQ(Layer()->GetHeight(), 111);
  SIZE size{};
  Hand()->GetCardsSize(&size);
  EXPECT_EQ(size.cx, 131);
  EXPECT_EQ(size.cy, 111);
}

TEST_F(CardsTest, AFullRowStartsTheNextRowAndColumnsStack) {
  ASSERT_NE(MakeHand({{L"MaxNumOfLine", L"3"}, {L"Content", L"[1,1];[1,2];[1,3];[1,4];[1,5]"}}), 0);
  RECT rect{};
  // With three cards to a row, card 3 opens the second row, 30 further down, and card 4 follows 15
  // to its right.
  Layer()->GetCardRect(3, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 30);
  Layer()->GetCardRect(4, &rect);
  EXPECT_EQ(rect.left, 15);
  EXPECT_EQ(Layer()->HasRoomInLine(), 0);

  // Orientation 0 stacks the cards downwards. The limit of three no longer breaks the line: all
  // five share one column, and card 4 lies 4 * 15 = 60 down.
  CardSetOf(Hand())->SetOrientation(0);
  Layer()->UpdateLayout();
  Layer()->GetCardRect(4, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 60);
  EXPECT_EQ(Layer()->IsTransparentAt(399, 149), 0) << "columns are solid everywhere";
}

TEST_F(CardsTest, NoCardsLeaveAOnePixelWideLayerWithNothingToHit) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2]"}}), 0);
  // A null array empties the hand whatever the count says; the 5 is not used to read anything.
  CardSetOf(Hand())->SetCards(nullptr, 5);
  EXPECT_EQ(CardSetOf(Hand())->GetCardCount(), 0);
  EXPECT_EQ(Layer()->GetWidth(), 1);
  // With no card, the height is the pop height alone, and the width stops at 1 rather than 0.
  EXPECT_EQ(Layer()->GetHeight(), 15);
  const POINT inside{200, 75};
  EXPECT_EQ(Hand()->HitTestCard(&inside), -1);
  const auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_NE(Pixel(*capture, 200, 75), CardsFramePixel(0)) << "nothing is drawn";
}

TEST_F(CardsTest, SpacingsAndScaleChangeTheDistances) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3]"}}), 0);
  // The spacing replaces the usual 15 between card 0 and card 1, and it moves card 1 at once,
  // without a separate layout call.
  CardSetOf(Hand())->SetCardSpacing(0, 40);
  RECT rect{};
  Layer()->GetCardRect(1, &rect);
  EXPECT_EQ(rect.left, 40);
  CardSetOf(Hand())->RemoveCardSpacing(-1);
  Layer()->GetCardRect(1, &rect);
  EXPECT_EQ(rect.left, 40) << "removing a spacing waits for the next layout";
  // The layer answers 0 to a scale that does work, unlike the hand's own Scale, which answers 1 on
  // success. Factors multiply, so the two calls make 4.
  EXPECT_EQ(Layer()->Scale(2.0f), 0);
  EXPECT_EQ(Layer()->Scale(2.0f), 0);
  EXPECT_EQ(Layer()->GetDeltaWidth(), 60);
  EXPECT_EQ(Layer()->GetPopHeight(), 60);
  EXPECT_EQ(Layer()->GetRowWidth(), 400) << "the row width is not scaled";
  EXPECT_EQ(Layer()->GetSpecialImageOffset().x, 1);
  Layer()->GetCardRect(1, &rect);
  // The removal has taken effect with the layout done by Scale: 15 * 4 = 60, where the old spacing
  // of 40 would have given 160. The card itself is 71 * 4 = 284 wide.
  EXPECT_EQ(rect.left, 60);
  EXPECT_EQ(rect.right - rect.left, 284);
}

// ---- Placement ----

TEST_F(CardsTest, TheCardsAreCentredAndPulledBackInsideTheControl) {
  // The capture has to start before the hand is made, since the placement line compared below is
  // traced during MakeHand.
  DebugCapture debug;
  ASSERT_NE(MakeHand({{L"PopHeight", L"30"},
                      {L"Content", L"[1,1];[1,2];[1,3];[1,4];[1,5];[1,6];[1,7];[1,8];[1,9];[1,10]"}}),
            0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  // Ten cards are 9 * 15 + 71 = 206 wide and 96 + 30 = 126 high, so the centred origin is (400 -
  // 206) / 2 = 97 and (150 - 126) / 2 = 12.
  EXPECT_EQ(origin.x, 97);
  EXPECT_EQ(origin.y, 12);
  const auto lines = TraceTexts(debug, kCardsCtrlId);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), L"CTCardsCtrl::Relayout : w=206 ; h=126 ; rc = (0, 0, 400, 150) ; m_ptCards = (97, 12)");

  const POINT centre{380, 9999};
  Hand()->SetCenter(&centre);
  Hand()->GetCardsPos(&origin);
  // Centring on 380 would put the left edge at 380 - 103 = 277 and the right edge at 483. The
  // cards are pulled back until they end at 400, which leaves 400 - 206 = 194.
  EXPECT_EQ(origin.x, 194);

  Hand()->SetAlignMode(3);
  Hand()->SetCenter(&centre);
  Hand()->GetCardsPos(&origin);
  EXPECT_EQ(origin.x, 194) << "STRETCH keeps x";
  EXPECT_EQ(origin.y, 12);

  // Resizing never moves the cards; the same rectangle again does nothing.
  const RECT smaller{0, 0, 300, 100};
  Hand()->SetRect(&smaller);
  Hand()->GetCardsPos(&origin);
  // The cards now reach to 194 + 206 = 400 in a control 300 wide and still stay where they were.
  EXPECT_EQ(origin.x, 194);
  debug.clear();
  Hand()->SetRect(&smaller);
  EXPECT_TRUE(TraceTexts(debug, kCardsCtrlId).empty());
}

TEST_F(CardsTest, ColumnsClampOnlyAtTheTopAndMayStartLeftOfTheControl) {
  ASSERT_NE(MakeHand({{L"Orientation", L"false"}, {L"DeltaWidth", L"40"},
                      {L"Content", L"[1,1];[1,2];[1,3];[1,4]"}}),
            0);
  // 4 cards 40 apart: 71 x (120 + 96 + 15) = 71 x 231, taller than the 150 of the control.
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  // Centring would give (150 - 231) / 2, a negative top, so it is held at 0 and the column runs
  // out at the bottom.
  EXPECT_EQ(origin.y, 0);
  const POINT centre{10, 9999};
  Hand()->SetCenter(&centre);
  Hand()->GetCardsPos(&origin);
  // Half of 71 is 35 in whole numbers, so the left edge is -25. Unlike the top, it is not held at
  // 0.
  EXPECT_EQ(origin.x, 10 - 35);
}

// ---- Content ----

TEST_F(CardsTest, ContentGivesTheCardsAndEmptyTextsLeaveThem) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[4,13];[0,14]"}}), 0);
  ASSERT_EQ(CardSetOf(Hand())->GetCardCount(), 3);
  EXPECT_EQ(Layer()->GetCard(1).suit, 4);
  EXPECT_EQ(Layer()->GetCard(1).rank, 13);
  EXPECT_EQ(Layer()->GetCard(2).rank, 14);
  std::wstring tooMany;
  // 55 pieces are one more than a hand can hold. The text is refused as a whole rather than cut to
  // the first 54.
  for (int i = 0; i < 55; ++i) tooMany += L"[1,1];";
  for (const wchar_t* text : {L"", L";;", tooMany.c_str()}) {
    // A new set for each text ensures that the property under test is the only one applied.
    CPropertySetHolder set;
    set->SetString(kPropContent, text);
    Control(m_hand)->SetProperty(set.Get());
    EXPECT_EQ(CardSetOf(Hand())->GetCardCount(), 3) << "cards stay";
    EXPECT_EQ(Ctrl()->GetContentCount(), 3);
  }
  CPropertySetHolder set;
  set->SetString(kPropContent, L"[3]");
  Control(m_hand)->SetProperty(set.Get());
  ASSERT_EQ(CardSetOf(Hand())->GetCardCount(), 1);
  EXPECT_EQ(Layer()->GetCard(0).suit, 3);
  // The missing second number is read as 0, and the card is still accepted although the pair has
  // no frame of its own.
  EXPECT_EQ(Layer()->GetCard(0).rank, 0);
}

TEST_F(CardsTest, TextsBeyondTheirLimitsAreNotRead) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1]"}}), 0);
  std::wstring longContent = L"[2,2]";
  // Padding with separators adds only empty pieces, so the text would still give one valid card
  // and its length is the sole reason for refusing it.
  longContent.resize(1041, L';');
  std::wstring longPath(261, L'a');
  std::wstring longSpecial = L"[1,1]";
  longSpecial.resize(1025, L';');
  CPropertySetHolder set;
  set->SetString(kPropContent, longContent.c_str());
  set->SetString(kPropCardImage, longPath.c_str());
  set->SetString(kPropSpecialCards, longSpecial.c_str());
  Control(m_hand)->SetProperty(set.Get());
  EXPECT_EQ(Layer()->GetCard(0).suit, 1);
  EXPECT_GT(Layer()->GetCardImage()->GetFrameCount(), 0) << "the strip stays";
  EXPECT_TRUE(Layer()->GetStore()->GetSpecialCards().empty());
  longContent.resize(1040);
  // The overlong path and special cards would otherwise be applied again together with the
  // shortened content.
  set->Clear();
  set->SetString(kPropContent, longContent.c_str());
  Control(m_hand)->SetProperty(set.Get());
  EXPECT_EQ(Layer()->GetCard(0).suit, 2) << "1,040 characters are read";
}

// ---- Mouse ----

TEST_F(CardsTest, AClickTogglesTheCardUnderItAndAOnePixelMoveIsADrag) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3];[1,4];[1,5]"}}), 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  // Five cards form a layer of 131 x 111, so the origin is (400 - 131) / 2 = 134 and (150 - 111) /
  // 2 = 19, both rounded down.
  ASSERT_EQ(origin.x, 134);
  ASSERT_EQ(origin.y, 19);
  // Card 2 shows alone from x 30 to 45 of the layer; unselected cards start 15 lower.
  const int x = origin.x + 35;
  const int y = origin.y + 60;
  Click(x, y);
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_FALSE(Ctrl()->IsPressed());
  // The release point is compared with the press point; the moves in between do not turn the click
  // into a drag.
  Send(plat::WM_LBUTTONDOWN, CardsPoint(x, y));
  Send(plat::WM_MOUSEMOVE, CardsPoint(x + 30, y));
  Send(plat::WM_MOUSEMOVE, CardsPoint(x, y));
  Send(plat::WM_LBUTTONUP, CardsPoint(x, y));
  EXPECT_TRUE(Selected().empty()) << "a move away and back is still a click";
  // Both ends, 35 and 36 from the layer's left edge, lie in the strip of card 2 from 30 to 45, so
  // the rectangle touches no other card.
  Drag(x, y, x + 1, y);
  EXPECT_EQ(Selected(), std::vector<int>{2}) << "a one-pixel drag toggles the card it touches";
  // The layer starts at (134, 19), so this point lies outside it, and the selection is left alone
  // instead of being cleared.
  Click(5, 5);
  EXPECT_EQ(Selected(), std::vector<int>{2}) << "a click on no card";
}

TEST_F(CardsTest, TheSecondClickOfADoubleClickTogglesTheCardBack) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3];[1,4];[1,5]"}}), 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  const int x = origin.x + 35;
  const int y = origin.y + 60;
  Click(x, y);
  ASSERT_EQ(Selected(), std::vector<int>{2});
  // The platform turns a quick second press at the same place into a double click.
  Send(plat::WM_LBUTTONDBLCLK, CardsPoint(x, y));
  // The double-click message has to count as a press. If it were ignored, this release would have
  // nothing to complete and the card would stay raised.
  Send(plat::WM_LBUTTONUP, CardsPoint(x, y));
  EXPECT_TRUE(Selected().empty()) << "the raised card is lowered again";
  EXPECT_FALSE(Ctrl()->IsPressed());
  // A release without any press before it selects nothing.
  Send(plat::WM_LBUTTONUP, CardsPoint(x, y));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(CardsTest, ARectangleSelectsOnlyByTheUncoveredParts) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3]"}}), 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  // Only the left 15 pixels of card 1 lie under nothing.
  Drag(origin.x + 16, origin.y + 40, origin.x + 25, origin.y + 60);
  // The rectangle from 16 to 25 also crosses card 0, which reaches to 71, but card 1 covers it
  // from 15 on and the covered part does not count.
  EXPECT_EQ(Selected(), std::vector<int>{1});
  // Started outside the layer: nothing, wherever it ends.
  Drag(origin.x - 5, origin.y + 40, origin.x + 60, origin.y + 60);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  // Inside the part of card 0 that card 1 covers: only card 1 flips back.
  Drag(origin.x + 20, origin.y + 40, origin.x + 25, origin.y + 60);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Layer()->GetCard(0).selected, 0);
}

TEST_F(CardsTest, ThePreviewMarksSeveralCardsButNeverOne) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3]"}}), 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  Send(plat::WM_LBUTTONDOWN, CardsPoint(origin.x + 2, origin.y + 40));
  // The rectangle from 2 to 20 touches the open strips of card 0 (0 to 15) and card 1 (15 to 30)
  // and ends before card 2 begins at 30.
  Send(plat::WM_MOUSEMOVE, CardsPoint(origin.x + 20, origin.y + 60));
  EXPECT_EQ(Layer()->GetCard(0).mark, 1);
  EXPECT_EQ(Layer()->GetCard(1).mark, 1);
  EXPECT_EQ(Layer()->GetCard(2).mark, 0);
  const auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  const std::uint32_t marked = Pixel(*capture, origin.x + 5, origin.y + 50);
  EXPECT_NE(marked, CardsFramePixel(0)) << "the mark overlay is drawn";
  // Frame 0 has no red, so all the red here comes from the overlay: white at alpha 128 gives 128.
  EXPECT_EQ((marked >> 16) & 0xFF, static_cast<std::uint32_t>(CardsBlend(0xFF, 0, 128)));
  // The rectangle now spans 2 to 5 and touches card 0 alone, so the marks set by the earlier move
  // have to go.
  Send(plat::WM_MOUSEMOVE, CardsPoint(origin.x + 5, origin.y + 60));
  EXPECT_EQ(Layer()->GetCard(0).mark, 0) << "one card alone is not marked";
  Send(plat::WM_LBUTTONUP, CardsPoint(origin.x + 5, origin.y + 60));
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_EQ(Layer()->GetCard(0).mark, 0);
}

TEST_F(CardsTest, FlagTwoDrawsSelectedButIsNotCountedAndFoldModeZeroRefusesSelection) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3]"}}), 0);
  CardSetOf(Hand())->SetCardSelected(1, 2);
  EXPECT_EQ(Layer()->GetCard(1).selected, 2);
  EXPECT_TRUE(Selected().empty());
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  // At y 5 the point lies in the 15 pixels above the unselected cards, where only a raised card
  // can be hit; x 20 lies in the strip of card 1.
  const POINT raised{origin.x + 20, origin.y + 5};
  EXPECT_EQ(Hand()->HitTestCard(&raised), 1) << "drawn and hit as selected (no pop offset)";

  CardSetOf(Hand())->SetFoldMode(0);
  CardSetOf(Hand())->SetCardSelected(0, 1);
  EXPECT_EQ(Layer()->GetCard(0).selected, 0);
  Click(origin.x + 5, origin.y + 60);
  Drag(origin.x + 2, origin.y + 40, origin.x + 60, origin.y + 60);
  EXPECT_EQ(Layer()->GetCard(0).selected, 0);
  // The point that hit card 1 before now hits nothing: in fold mode 0 the card does not stand
  // raised there.
  EXPECT_EQ(Hand()->HitTestCard(&raised), -1);
  // Fold mode 0 draws last to first: card 0 lies on top.
  const auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  // x 20 would show card 1 in the usual drawing order, since its strip starts at 15.
  EXPECT_EQ(Pixel(*capture, origin.x + 20, origin.y + 60), CardsFramePixel(0));
}

// ---- Special cards ----

TEST_F(CardsTest, SpecialCardsAreTracedAndTinted) {
  DebugCapture debug;
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[2,13];[4,13];[0,14]"}, {L"SpeicalCards", L"[1,1];[0,14]"},
                      {L"SpeicalImage", m_strip.c_str()}}),
            0);
  // The misspelt words belong to the property names and trace texts that the control uses, so they
  // must be matched letter for letter.
  EXPECT_EQ(TraceTexts(debug, kSpecialCardStoreTraceId),
            (std::vector<std::wstring>{L"SetSpeicalCards[0]: 1, 1 ", L"SetSpeicalCards[1]: 0, 14 "}));
  debug.clear();
  // Index 3 is the fourth card, (0,14). The image is tied to a position in the hand, while the
  // special cards are given as suit and rank pairs.
  const int indexes[] = {3};
  EXPECT_EQ(Hand()->SetSpecialImage2CardIndex(indexes, 1), 1);
  EXPECT_EQ(TraceTexts(debug, kSpecialCardStoreTraceId), std::vector<std::wstring>{L"SetSpecialImage2CardIndex[0]: 3 "});
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  debug.clear();
  const auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  const auto layerLines = TraceTexts(debug, kSpecialCardLayerId);
  // The layer traces other lines too, so the wanted one is searched for. Its "1, 1" is the image's
  // offset inside the card, which is (1, 1) unless set.
  EXPECT_NE(std::find(layerLines.begin(), layerLines.end(), L"Draw Special Card [3] Image At : 1, 1 "), layerLines.end());
  // Card 0 (1,1) is special: frame 0 under 0x0000E0FF at alpha 64.
  const std::uint32_t tinted = Pixel(*capture, origin.x + 5, origin.y + 60);
  EXPECT_EQ((tinted >> 16) & 0xFF, static_cast<std::uint32_t>(CardsBlend(0xFF, 0, 64)));
  // The tint keeps red in its lowest byte, so 0x0000E0FF is red 0xFF and green 0xE0. Over frame
  // 0's green of 255 this gives (224 * 64 + 255 * 191 + 127) / 255 = 247.
  EXPECT_EQ((tinted >> 8) & 0xFF, static_cast<std::uint32_t>(CardsBlend(0xE0, 255, 64)));
  // Card 1 (2,13) is not: its frame plain.
  EXPECT_EQ(Pixel(*capture, origin.x + 20, origin.y + 60), CardsFramePixel(25));

  // A list without pieces succeeds and clears the special cards, whereas the same text as
  // "Content" leaves the cards as they are.
  EXPECT_EQ(Hand()->SetSpecialCards(L";;"), 1);
  EXPECT_TRUE(Layer()->GetStore()->GetSpecialCards().empty());
}

TEST_F(CardsTest, AnImagePositionOutsideTheCardIsRefusedWithATraceLine) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1]"}}), 0);
  DebugCapture debug;
  // The position must lie on the 71 x 96 card: x from 0 to 70 and y from 0 to 95. The accepted
  // call below uses the last pixel of both.
  EXPECT_EQ(Hand()->SetSpecialImagePos(71, 0), 0);
  EXPECT_EQ(Hand()->SetSpecialImagePos(-1, 5), 0);
  const std::wstring failed = L"[ControlID: " + std::to_wstring(m_hand) + L"]SetSpecialImagePos Failed";
  EXPECT_EQ(TraceTexts(debug, kCardsCtrlId), (std::vector<std::wstring>{failed, failed}));
  EXPECT_EQ(Hand()->SetSpecialImagePos(70, 95), 1);
  EXPECT_EQ(Layer()->GetSpecialImageOffset().x, 70);
  EXPECT_EQ(Hand()->SetSpecialImage2CardIndex(nullptr, 1), 0);
  EXPECT_EQ(Hand()->SetSpecialCards(nullptr), 0);
}

TEST_F(CardsTest, ASpecialStripDrawsTheThreeSuitZeroCards) {
  const std::wstring special = WriteFile("special.gif", EncodeFrameCodedStrip(71, 96, 3));
  // A distance of 100 exceeds the card width of 71, so the two cards do not overlap and +105 is 5
  // pixels into the second.
  ASSERT_NE(MakeHand({{L"Content", L"[0,0];[1,1]"}, {L"DeltaWidth", L"100"}}), 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, origin.x + 5, origin.y + 60), CardsFramePixel(54)) << "without a special strip";
  // The null first path leaves the card strip in place, as the last check of this test shows.
  CardSetOf(Hand())->SetCardImages(nullptr, special.c_str());
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  // The special strip starts where the suit-0 frames do, so frame 54 becomes 54 - 52 = 2.
  EXPECT_EQ(Pixel(*capture, origin.x + 5, origin.y + 60), CardsFramePixel(2));
  EXPECT_EQ(Pixel(*capture, origin.x + 105, origin.y + 60), CardsFramePixel(0)) << "(1,1) from the card strip";
}

// ---- Drawing ----

TEST_F(CardsTest, EachCardShowsItsFrameAndAPaintLeavesNothingPending) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2];[1,3];[1,4];[1,5]"}}), 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  const auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(*capture, origin.x + 15 * i + 5, origin.y + 60), CardsFramePixel(i)) << i;
  // The last card spans 60 to 131 and lies on top, so +100 shows it even though card 3 reaches to
  // 116 beneath it.
  EXPECT_EQ(Pixel(*capture, origin.x + 100, origin.y + 60), CardsFramePixel(4));
  auto* window = WindowOf(m_root);
  // Several clock ticks give a paint that asks for another paint the chance to show up as a
  // pending present.
  for (int i = 0; i < 8; ++i) window->OnUIClock();
  m_driver.pump_until_idle();
  EXPECT_EQ(window->GetPendingPresents(), 0u);
  EXPECT_EQ(Layer()->GetCardImage()->GetFrameCount(), 55);
}

// ---- Bad input ----

TEST_F(CardsTest, OutOfRangeIndexesChangeNothingAndLogTheirLines) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2]"}}), 0);
  Logger().Clear();
  // Effects exist for the indexes 0 to 53, so 54 is the first one refused. The -1 arrives as the
  // largest unsigned value and is refused as well.
  Hand()->SetCardMixEffect(54, 3, 7);
  Hand()->SetCardMixEffect(static_cast<std::uint32_t>(-1), 3, 7);
  Hand()->SetCardMixEffect(53, 3, 7);
  EXPECT_EQ(Layer()->GetMixEffect(53).mode, 3);
  EXPECT_EQ(Layer()->GetMixEffect(0).mode, 1);
  EXPECT_EQ(static_cast<std::uint32_t>(Layer()->GetMixEffect(0).parameter), 0xFFFFFFFFu) << "no colour by default";
  // The rectangle starts with other values, so an empty result proves that the refused call wrote
  // to it.
  RECT rect{1, 2, 3, 4};
  Hand()->GetCardRect(55, &rect);
  EXPECT_TRUE(plat::IsRectEmpty(&rect));
  rect = RECT{1, 2, 3, 4};
  Hand()->GetCardRect(static_cast<std::uint32_t>(-1), &rect);
  EXPECT_EQ(rect.right, 0);
  EXPECT_EQ(LoggedTexts(), (std::vector<std::wstring>{L"The nCardIndex 54 is valid", L"The nCardIndex -1 is valid",
                                                      L"牌的索引号超出牌的范围", L"牌的索引号超出牌的范围"}));
  for (const auto& line : Logger().GetLines()) EXPECT_EQ(line.level, 0);
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  // Index 54 is still accepted, one more than for the mix effects. With two cards in the hand it
  // gives a card-sized rectangle at the cards' origin, here in the control's coordinates.
  Hand()->GetCardRect(54, &rect);
  EXPECT_EQ(rect.left, origin.x);
  EXPECT_EQ(rect.bottom - rect.top, 96);

  // One record more than the hand can hold; neither this count nor a negative one may touch the
  // two cards present.
  CardRecord cards[55] = {};
  CardSetOf(Hand())->SetCards(cards, 55);
  CardSetOf(Hand())->SetCards(cards, -1);
  EXPECT_EQ(CardSetOf(Hand())->GetCardCount(), 2);
  const CardValue value{4, 4};
  // Index 2 is one past the last card: setting a value replaces a card but never adds one.
  EXPECT_EQ(Hand()->SetCardValue(2, &value), 0);
  EXPECT_EQ(Hand()->SetCardValue(1, nullptr), 0);
  EXPECT_EQ(Hand()->SetCardValue(1, &value), 1);
  EXPECT_EQ(Layer()->GetCard(1).suit, 4);
}

TEST_F(CardsTest, ScaleTakesOnlyAFactorAboveZero) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2]"}}), 0);
  // NaN compares false with everything and infinity is above zero, so a plain test for zero or
  // less would let both through.
  for (float factor : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(Hand()->Scale(factor), 0) << factor;
  }
  RECT rect{};
  Hand()->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.right, 400);
  EXPECT_EQ(Layer()->GetDeltaWidth(), 15);
  EXPECT_EQ(Hand()->Scale(1.5f), 1);
  Hand()->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.right, 600);
  EXPECT_EQ(rect.bottom, 225);
  // 15 * 1.5 = 22.5 is cut to 22, while the control's own rectangle grows from 400 x 150 to 600 x
  // 225.
  EXPECT_EQ(Layer()->GetDeltaWidth(), 22);
}

TEST_F(CardsTest, WithoutALayerEveryOperationAnswersSafely) {
  // Takes over the creation of the layer alone; null for any other id leaves that component to be
  // made in the normal way.
  m_extraRoute = [](std::uint32_t id) -> IComponent* {
    // Something of another kind: the hand gives it back and has no layer.
    return id == kSpecialCardLayerId ? ProductModuleEntries::Get().createComponent(kColorFillId, 0) : nullptr;
  };
  ASSERT_NE(MakeHand({{L"Content", L"[1,1]"}}), 0);
  ASSERT_EQ(Layer(), nullptr);
  // The route is needed only while the hand is being made.
  m_extraRoute = nullptr;
  // Starting from 5 shows that the size is written as zero, not merely left untouched.
  SIZE size{5, 5};
  Hand()->GetCardsSize(&size);
  EXPECT_EQ(size.cx, 0);
  const POINT point{1, 1};
  EXPECT_EQ(Hand()->HitTestCard(&point), -1);
  RECT rect{1, 1, 2, 2};
  Hand()->GetCardRect(3, &rect);
  EXPECT_TRUE(plat::IsRectEmpty(&rect));
  EXPECT_EQ(Hand()->SetSpecialCards(L"[1,1]"), 0);
  EXPECT_EQ(Hand()->Scale(2.0f), 0);
  EXPECT_EQ(CardSetOf(Hand())->GetCardCount(), 0);
  EXPECT_EQ(CardSetOf(Hand())->GetFirstSelected(), -1);
  CardSetOf(Hand())->SetCards(nullptr, 0);
  Hand()->SetAlignMode(0);
  Click(5, 5);
  ASSERT_TRUE(Paint().has_value());
}

// ---- End to end ----

TEST_F(CardsTest, AHandPaintsItsFramesAndAClickRaisesACardAndReachesTheScript) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[2,13];[4,13];[0,14];[0,15]"},
                      {L"SpeicalCards", L"[1,1]"},
                      {L"OnLButtonDown", L"CardsDown"},
                      {L"OnLButtonUp", L"CardsUp"},
                      {L"LineColumnMode", L"MultiColumn"},
                      {L"ColorNotSelected", L"RGB:1,2,3"}}),
            0);
  EXPECT_FALSE(Logger().Contains(L"UIProperty")) << "every property is known";
  POINT origin{};
  Hand()->GetCardsPos(&origin);
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  const int frames[] = {0, 25, 51, 52, 53};
  // Card 0 is left out because of its tint, and card 4 because the next line samples it further
  // right.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Pixel(*capture, origin.x + 15 * i + 5, origin.y + 60), CardsFramePixel(frames[i])) << i;
  EXPECT_EQ(Pixel(*capture, origin.x + 100, origin.y + 60), CardsFramePixel(53));
  const std::uint32_t tinted = Pixel(*capture, origin.x + 5, origin.y + 60);
  EXPECT_NE(tinted, CardsFramePixel(0)) << "the special tint on (1,1)";
  EXPECT_EQ(Pixel(*capture, origin.x + 35, origin.y + 5), Pixel(*capture, 2, 2)) << "above the cards: the window";

  // The hand fills the root, which lies at the screen's origin: hand points are screen points.
  DefaultRecordingScriptHost().ClearRecords();
  // Unlike Click, this goes in by a screen point instead of straight to the hand's id, so the
  // window has to find the hand first.
  ClickAt(POINT{origin.x + 35, origin.y + 60});
  EXPECT_EQ(Selected(), std::vector<int>{2});
  capture = Settled(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // The third card stands higher, under the selected overlay (white by default, alpha 64).
  const std::uint32_t raised = Pixel(*capture, origin.x + 35, origin.y + 5);
  // Card 2 is (4,13), frame 51, whose red is 51 and green 255 - 51 = 204. Under white at alpha 64
  // these become 102 and 217. At y 5 the card is visible only because it moved up by 15.
  EXPECT_EQ((raised >> 16) & 0xFF, static_cast<std::uint32_t>(CardsBlend(0xFF, 51, 64)));
  EXPECT_EQ((raised >> 8) & 0xFF, static_cast<std::uint32_t>(CardsBlend(0xFF, 255 - 51, 64)));
  std::vector<std::string> calls;
  for (const auto& call : DefaultRecordingScriptHost().GetCalls()) {
    calls.push_back(call.name);
    EXPECT_EQ(call.signature, "oiiiibbb");
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"CardsDown", "CardsUp"}));
}

TEST_F(CardsTest, ARealHandLeavesNothingLiveInTheFactoryWhenReleased) {
  ASSERT_NE(MakeHand({{L"Content", L"[1,1];[1,2]"}, {L"SpeicalImage", m_strip.c_str()}}), 0);
  // A copy, taken while the hand is still alive, so the list of what to look for does not change
  // with the removal.
  const auto made = m_factory.Factory().Creations();
  EXPECT_EQ(m_factory.Factory().CountCreations(kSpecialCardLayerId), 1);
  EXPECT_EQ(m_factory.Factory().CountCreations(kImageFileElementId), 3);
  EXPECT_EQ(m_factory.Factory().CountCreations(kColorFillId), 3);
  m_manager->RemoveControl(m_hand);
  // The hand was made last, so its entry is the last one; it comes off the fixture's list because
  // the hand has already been removed here.
  m_made.pop_back();
  for (const auto& creation : made) {
    // The root and other components remain alive, so the check is limited to the three kinds that
    // the hand creates for its drawing.
    if (creation.componentId != kSpecialCardLayerId && creation.componentId != kImageFileElementId &&
        creation.componentId != kColorFillId)
      continue;
    const auto& released = m_factory.Factory().ReleasedComponents();
    EXPECT_NE(std::find(released.begin(), released.end(), creation.result), released.end()) << creation.componentId;
  }
}

}  // namespace
}  // namespace OrvicTest
