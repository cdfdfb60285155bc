// The slide show's layer alone: the order of its images, the show's timing on the virtual clock,
// the fourteen effects' rectangles and the image each shows, centring, the random effect choice,
// and what it does with no image, no clock, a show time of 0 and texts that load nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TransitionFixture.h"
#include "controls/games/transition/TransitionEffects.h"
#include "controls/games/transition/TransitionKeys.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

struct ExpectedPiece {
  const wchar_t* image;
  RECT rect;
};

class TransitionLayerTest : public TransitionTest {
 protected:
  void SetContent(const std::wstring& text) {
    CPropertySetHolder set;
    set->SetString(kPropTransitionContent, text.c_str());
    m_layer->LoadProperties(set.Get());
  }
  std::vector<std::wstring> Texts() {
    std::vector<std::wstring> texts;
    for (int i = 0; i < Layer()->GetImageCount(); ++i) texts.push_back(Layer()->GetImageText(i));
    return texts;
  }
  // Starts the show on a.png and b.png and runs it to the transition from a to b, chosen with
  // the current random values: 2,001 ms to show a, 6,001 ms from the start to the next.
  void RunToSecondTransition() {
    SetContent(L"a.png;b.png");
    m_layer->Play(1);
    Tick(2001);
    Tick(4000);
  }
  // The draws as (image, clip) pairs.
  static std::vector<std::pair<std::wstring, RECT>> Pieces(const std::vector<SlideDraw>& draws) {
    std::vector<std::pair<std::wstring, RECT>> pieces;
    for (const SlideDraw& draw : draws) pieces.emplace_back(draw.path, draw.clip);
    return pieces;
  }
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const std::vector<std::pair<std::wstring, RECT>>& pieces) {
  std::string text;
  for (const auto& [image, r] : pieces) {
    text += std::string(image.begin(), image.end()) + "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
            std::to_string(r.right) + "," + std::to_string(r.bottom) + ") ";
  }
  return text;
}

TEST_F(TransitionLayerTest, ImagesFollowTheirTextsAsUtf16StringsAndTheShowCyclesInThatOrder) {
  ASSERT_NE(MakeLayer(), nullptr);
  SetContent(L"b.png;a.png;c.png");
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"a.png", L"b.png", L"c.png"}));
  for (const wchar_t* path : {L"a.png", L"b.png", L"c.png"}) {
    ASSERT_NE(SlideOf(path), nullptr);
    EXPECT_TRUE(SlideOf(path)->playDisabled) << "the layer alone picks what is drawn";
  }
  m_layer->Play(1);
  std::vector<std::wstring> shown;
  Tick(2001);
  shown.push_back(DrawnPaths().at(0));
  for (int i = 0; i < 3; ++i) {
    Tick(4000);
    EXPECT_EQ(Layer()->GetState(), kTransitionIn);
    Tick(2001);
    ASSERT_EQ(Layer()->GetState(), kTransitionShowing);
    shown.push_back(DrawnPaths().at(0));
  }
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"a.png", L"b.png", L"c.png", L"a.png"}));

  // A new text takes its place in the order; the later indices move up.
  m_layer->AddImage(L"ab.png");
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"a.png", L"ab.png", L"b.png", L"c.png"}));
  // Above U+FFFF a character is a surrogate pair in UTF-16 and sorts below U+E000..U+FFFF.
  m_layer->AddImage(L"\U0001F600.png");
  m_layer->AddImage(L"\uFFFD.png");
  EXPECT_EQ(Texts().at(4), L"\U0001F600.png");
  EXPECT_EQ(Texts().at(5), L"\uFFFD.png");
  // A text listed already is not loaded again; one whose image fails to load is not added.
  const std::size_t made = m_slides.size();
  m_layer->AddImage(L"a.png");
  EXPECT_EQ(m_slides.size(), made);
  m_layer->AddImage(L"missing.png");
  EXPECT_EQ(Layer()->GetImageCount(), 6);
  EXPECT_FALSE(m_slides.back().Releases().empty()) << "the element made for it is released";
  // RemoveImage releases the element; an unknown text changes nothing.
  RecordingSlideImage* b = SlideOf(L"b.png");
  m_layer->RemoveImage(L"b.png");
  EXPECT_FALSE(b->Releases().empty());
  m_layer->RemoveImage(L"b.png");
  m_layer->RemoveImage(nullptr);
  EXPECT_EQ(Layer()->GetImageCount(), 5);
}

TEST_F(TransitionLayerTest, WithTheDefaultsAnImageIsRevealedOverTwoSecondsAndShownUntilSix) {
  ASSERT_NE(MakeLayer(), nullptr);
  SetContent(L"a.png;b.png;c.png;d.png");
  EXPECT_EQ(Layer()->GetInterval(), 6000);
  EXPECT_EQ(Layer()->GetShowTime(), 2000u);
  m_layer->Play(1);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn);
  EXPECT_EQ(Layer()->GetCurrent(), kTransitionNoImage);
  EXPECT_EQ(Layer()->GetNext(), 0);
  EXPECT_TRUE(Layer()->IsListening());
  // Revealing image 0 from nothing: only the new image's parts are drawn.
  Tick(1000);
  for (const std::wstring& path : DrawnPaths()) EXPECT_EQ(path, L"a.png");
  Tick(1000);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn) << "2,000 ms have not passed yet";
  const std::size_t redraws = m_host.invalidated.size();
  Tick(1);
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing);
  EXPECT_EQ(Layer()->GetCurrent(), 0);
  EXPECT_GT(m_host.invalidated.size(), redraws);
  // Shown to 6 s after its transition began: a step at exactly 6,000 ms does not start the next.
  Tick(3999);
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing);
  Tick(1);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn);
  EXPECT_EQ(Layer()->GetNext(), 1);

  // Play(1) while image 3 is shown starts a transition from image 3 to image 0.
  Tick(2001);
  Tick(6001);
  Tick(2001);
  Tick(6001);
  Tick(2001);
  ASSERT_EQ(Layer()->GetCurrent(), 3);
  ASSERT_EQ(Layer()->GetState(), kTransitionShowing);
  m_layer->Play(1);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn);
  EXPECT_EQ(Layer()->GetCurrent(), 3);
  EXPECT_EQ(Layer()->GetNext(), 0);

  // Play(0) while showing wipes the image out over the show time, then draws nothing and the
  // sink leaves the clock.
  Tick(2001);
  ASSERT_EQ(Layer()->GetCurrent(), 0);
  m_layer->Play(0);
  EXPECT_EQ(Layer()->GetState(), kTransitionOut);
  EXPECT_EQ(Layer()->GetNext(), kTransitionNoImage);
  Tick(1000);
  for (const std::wstring& path : DrawnPaths()) EXPECT_EQ(path, L"a.png") << "only the leaving image";
  EXPECT_FALSE(DrawnPaths().empty());
  Tick(1001);
  EXPECT_EQ(Layer()->GetState(), kTransitionIdle);
  EXPECT_EQ(Layer()->GetCurrent(), kTransitionNoImage);
  EXPECT_FALSE(Layer()->IsListening());
  EXPECT_TRUE(m_clock.listeners.empty());
  int answer = 0;
  EXPECT_TRUE(DrawLayer(0, 0, &answer).empty());
  EXPECT_EQ(answer, 1);
}

TEST_F(TransitionLayerTest, EveryEffectDrawsItsRectanglesWithTheRightImageInTheTablesOrder) {
  // At t = 0.25 on 200 x 100, drawn at (10, 20): new image b, old image a.
  const std::vector<std::vector<ExpectedPiece>> table = {
      {{L"a.png", {0, 25, 200, 100}}, {L"b.png", {0, 0, 200, 25}}},
      {{L"a.png", {50, 0, 200, 100}}, {L"b.png", {0, 0, 50, 100}}},
      {{L"a.png", {0, 0, 200, 75}}, {L"b.png", {0, 75, 200, 100}}},
      {{L"a.png", {0, 0, 150, 100}}, {L"b.png", {150, 0, 200, 100}}},
      {{L"b.png", {0, 0, 25, 100}},
       {L"b.png", {0, 0, 200, 12}},
       {L"b.png", {175, 0, 200, 100}},
       {L"b.png", {0, 88, 200, 100}},
       {L"a.png", {25, 12, 175, 88}}},
      {{L"a.png", {0, 0, 75, 100}},
       {L"a.png", {0, 0, 200, 37}},
       {L"a.png", {125, 0, 200, 100}},
       {L"a.png", {0, 63, 200, 100}},
       {L"b.png", {75, 37, 125, 63}}},
      {{L"b.png", {0, 0, 25, 100}}, {L"b.png", {175, 0, 200, 100}}, {L"a.png", {25, 0, 175, 100}}},
      {{L"a.png", {0, 0, 75, 100}}, {L"a.png", {125, 0, 200, 100}}, {L"b.png", {75, 0, 125, 100}}},
      {{L"b.png", {0, 0, 200, 12}}, {L"b.png", {0, 88, 200, 100}}, {L"a.png", {0, 12, 200, 88}}},
      {{L"a.png", {0, 0, 200, 37}}, {L"a.png", {0, 63, 200, 100}}, {L"b.png", {0, 37, 200, 63}}},
      {{L"b.png", {150, 0, 200, 25}}, {L"a.png", {0, 0, 150, 100}}, {L"a.png", {0, 25, 200, 100}}},
      {{L"b.png", {150, 75, 200, 100}}, {L"a.png", {0, 0, 150, 100}}, {L"a.png", {0, 0, 200, 75}}},
      {{L"b.png", {0, 0, 50, 25}}, {L"a.png", {50, 0, 200, 100}}, {L"a.png", {0, 25, 200, 100}}},
      {{L"b.png", {0, 75, 50, 100}}, {L"a.png", {50, 0, 200, 100}}, {L"a.png", {0, 0, 200, 75}}},
  };
  for (int effect = 1; effect <= kTransitionEffectCount; ++effect) {
    SCOPED_TRACE(effect);
    // r mod 14 + 1: the random value 14 + effect - 1 chooses the effect as well.
    m_randoms = {kTransitionEffectCount + effect - 1};
    ASSERT_NE(MakeLayer(), nullptr);
    RunToSecondTransition();
    ASSERT_EQ(Layer()->GetEffect(), effect);
    m_driver.advance(500);
    const auto drawn = Pieces(DrawLayer(10, 20));
    const auto& expected = table[static_cast<std::size_t>(effect - 1)];
    ASSERT_EQ(drawn.size(), expected.size()) << Describe(drawn);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      RECT moved = expected[i].rect;
      moved.left += 10;
      moved.right += 10;
      moved.top += 20;
      moved.bottom += 20;
      EXPECT_EQ(drawn[i].first, expected[i].image) << i;
      EXPECT_TRUE(SameRect(drawn[i].second, moved)) << i << ": " << Describe(drawn);
    }
  }
  // Coordinates are the truncated floating-point expressions: at t = 0.333 effect 3's edge is
  // trunc(100 - 33.3) = 66, not 100 - trunc(33.3).
  TransitionPiece pieces[kTransitionMaxPieces];
  ASSERT_EQ(GetTransitionPieces(3, 200, 100, 0.333, pieces), 2);
  EXPECT_TRUE(SameRect(pieces[0].rect, RECT{0, 0, 200, 66}));
  EXPECT_TRUE(SameRect(pieces[1].rect, RECT{0, 66, 200, 100}));
  EXPECT_EQ(GetTransitionPieces(0, 200, 100, 0.5, pieces), 0);
  EXPECT_EQ(GetTransitionPieces(15, 200, 100, 0.5, pieces), 0);
}

TEST_F(TransitionLayerTest, TheClipLimitsEachPieceAndTheVacatedPartsOfAWipeOutStayEmpty) {
  m_randoms = {1};  // effect 2
  ASSERT_NE(MakeLayer(), nullptr);
  RunToSecondTransition();
  m_driver.advance(500);
  // Effect 2 at t = 0.25: new within (0, 0, 50, 100), old within (50, 0, 200, 100); a clip over
  // the right half leaves the new part out.
  m_draws.clear();
  const RECT right{100, 0, 200, 100};
  m_layer->Draw(&m_canvas, 0, 0, &right);
  ASSERT_EQ(m_draws.size(), 1u);
  EXPECT_EQ(m_draws[0].path, L"a.png");
  EXPECT_TRUE(SameRect(m_draws[0].clip, right));

  // Effect 9 at t = 0.5, leaving: the old image within (0, 25, 200, 75), nothing where the new
  // one would come.
  m_randoms = {8};
  Tick(1600);
  m_layer->Play(0);
  EXPECT_EQ(Layer()->GetEffect(), 9);
  m_driver.advance(1000);
  const auto drawn = Pieces(DrawLayer());
  ASSERT_EQ(drawn.size(), 1u) << Describe(drawn);
  EXPECT_EQ(drawn[0].first, L"b.png");
  EXPECT_TRUE(SameRect(drawn[0].second, RECT{0, 25, 200, 75}));
}

TEST_F(TransitionLayerTest, ImagesAreCentredNeverScaledAndKeepTheirOwnSize) {
  m_sizes[L"small.png"] = SIZE{100, 50};
  m_sizes[L"big.png"] = SIZE{300, 140};
  ASSERT_NE(MakeLayer(), nullptr);
  SetContent(L"small.png");
  m_layer->Play(1);
  Tick(2001);
  const auto draws = DrawLayer(10, 20);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 10 + 50);
  EXPECT_EQ(draws[0].y, 20 + 25);
  EXPECT_TRUE(SameRect(draws[0].clip, RECT{60, 45, 160, 95})) << "never larger than the image";
  // A larger image is centred too; its clip is the layer's clip.
  m_layer->AddImage(L"big.png");
  m_layer->RemoveImage(L"small.png");
  m_draws.clear();
  const RECT layerArea{10, 20, 210, 120};
  m_layer->Draw(&m_canvas, 10, 20, &layerArea);
  ASSERT_EQ(m_draws.size(), 1u);
  EXPECT_EQ(m_draws[0].x, 10 - 50);
  EXPECT_EQ(m_draws[0].y, 20 - 20);
  EXPECT_TRUE(SameRect(m_draws[0].clip, layerArea));
  // A new size gives every image draw mode 1 (its own size).
  m_layer->SetSize(300, 200);
  EXPECT_EQ(SlideOf(L"big.png")->drawModes, (std::vector<int>{kPictureDrawNatural}));
  EXPECT_EQ(m_layer->GetWidth(), 300);
  EXPECT_EQ(m_layer->GetHeight(), 200);
  // The layer never takes the mouse, keeps no alpha, and draws nothing hidden or without canvas.
  EXPECT_EQ(m_layer->HitTest(10, 10), 0);
  m_layer->SetAlpha(20);
  EXPECT_EQ(m_layer->GetAlpha(), 255);
  const RECT everything{-1000, -1000, 1000, 1000};
  EXPECT_EQ(m_layer->Draw(nullptr, 0, 0, &everything), 0);
  m_layer->SetVisible(0);
  int answer = 1;
  EXPECT_TRUE(DrawLayer(0, 0, &answer).empty());
  EXPECT_EQ(answer, 0);
}

TEST_F(TransitionLayerTest, EachPlayAndEachTransitionDrawsANewEffectAndAFixedSourceRepeatsTheShow) {
  const auto runShow = [this] {
    m_drawn = 0;
    std::vector<int> effects;
    EXPECT_NE(MakeLayer(), nullptr);
    SetContent(L"a.png;b.png;c.png");
    m_layer->Play(1);
    effects.push_back(Layer()->GetEffect());
    for (int i = 0; i < 3; ++i) {
      Tick(2001);
      Tick(4000);
      effects.push_back(Layer()->GetEffect());
    }
    m_layer->Play(0);
    effects.push_back(Layer()->GetEffect());
    return effects;
  };
  m_randoms = {5, 13, 14, 27, 32767};
  const std::vector<int> first = runShow();
  EXPECT_EQ(first, (std::vector<int>{6, 14, 1, 14, 32767 % 14 + 1}));
  EXPECT_EQ(m_drawn, 5u) << "one draw per Play and per transition";
  EXPECT_EQ(runShow(), first);
}

TEST_F(TransitionLayerTest, WithoutAnImageTheShowWaitsAndAShowTimeOfZeroEndsATransitionAtOnce) {
  ASSERT_NE(MakeLayer(), nullptr);
  m_layer->Play(1);
  Tick(2001);
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing);
  // Long past the interval, nothing follows and nothing is drawn.
  Tick(60000);
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing);
  EXPECT_TRUE(DrawnPaths().empty());
  // Once an image exists, the next transition starts.
  m_layer->AddImage(L"a.png");
  Tick(30);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn);
  EXPECT_EQ(Layer()->GetNext(), 0);

  // Show time 0: t is 1 from the start, so the new image covers its whole part.
  CPropertySetHolder set;
  set->SetDWord(kPropTransitionShowTime, 0);
  m_layer->LoadProperties(set.Get());
  EXPECT_EQ(Layer()->GetShowTime(), 0u);
  m_randoms = {1};
  m_layer->Play(1);
  const auto draws = DrawLayer();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().path, L"a.png");
  EXPECT_TRUE(SameRect(draws.back().clip, RECT{0, 0, 200, 100}));
  Tick(1);
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing);
}

TEST_F(TransitionLayerTest, WithoutSceneOrClockPlayChangesTheStateButNothingMoves) {
  ASSERT_NE(MakeLayer(false), nullptr);
  SetContent(L"a.png");
  m_layer->Play(1);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn);
  EXPECT_FALSE(Layer()->IsListening());
  EXPECT_EQ(Layer()->GetClock(), nullptr);
  EXPECT_TRUE(m_clock.listeners.empty());
  // A scene without a clock: still nothing listens.
  NullScene noClock;
  m_layer->SetOwner(&noClock, &m_host);
  m_layer->Play(1);
  EXPECT_FALSE(Layer()->IsListening());
  m_layer->SetOwner(nullptr, nullptr);

  // Play(0) with no sink registered: state 3 lasts until the next Play(1).
  ASSERT_NE(MakeLayer(), nullptr);
  SetContent(L"a.png");
  m_layer->Play(0);
  Tick(5000);
  EXPECT_EQ(Layer()->GetState(), kTransitionOut);
  EXPECT_TRUE(DrawnPaths().empty());
  m_layer->Play(1);
  EXPECT_TRUE(Layer()->IsListening());
  EXPECT_EQ(Layer()->GetClock(), &m_clock);
  // A tick before the layer has an element host does nothing.
  m_layer->SetOwner(&m_scene, nullptr);
  Tick(5000);
  EXPECT_EQ(Layer()->GetState(), kTransitionIn);
  // Releasing the layer ends the show and leaves the clock.
  ReleaseLayer();
  EXPECT_TRUE(m_clock.listeners.empty());
  EXPECT_FALSE(m_slides.back().Releases().empty());
}

TEST_F(TransitionLayerTest, ARunningShowFollowsItsLayerIntoAnotherScene) {
  ASSERT_NE(MakeLayer(), nullptr);
  SetContent(L"a.png");
  m_layer->Play(1);
  ASSERT_TRUE(Layer()->IsListening());
  // Taken out of its scene and put into another, as when its control moves to another window:
  // the old clock (which may end with its window) is left, the new one heard.
  RecordingUIClock other;
  NullScene otherScene{&other};
  m_layer->SetOwner(nullptr, nullptr);
  EXPECT_TRUE(m_clock.listeners.empty());
  m_layer->SetOwner(&otherScene, &m_host);
  EXPECT_EQ(Layer()->GetClock(), &other);
  EXPECT_EQ(other.listeners.size(), 1u);
  m_driver.advance(2001);
  other.Tick();
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing);
  // A stopped show stays stopped in its next scene.
  m_layer->Play(0);
  m_driver.advance(2001);
  other.Tick();
  ASSERT_FALSE(Layer()->IsListening());
  m_layer->SetOwner(&m_scene, &m_host);
  EXPECT_TRUE(m_clock.listeners.empty());
  EXPECT_EQ(Layer()->GetClock(), &m_clock);
  ReleaseLayer();
}

TEST_F(TransitionLayerTest, ContentTooLongReadsAsEmptyMissingFilesAreSkippedAndStaleIndicesDrawNothing) {
  ASSERT_NE(MakeLayer(), nullptr);
  SetContent(L"a.png;;missing.png;b.png;");
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"a.png", L"b.png"}));
  // 1,039 characters are read; 1,040 or more read as empty: the list goes, nothing is added.
  const std::wstring longest = std::wstring(1039 - 4, L'x') + L".png";
  SetContent(longest);
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{longest}));
  const std::size_t before = m_slides.size();
  SetContent(L"a.png;b.png;c.png");
  ASSERT_EQ(m_slides.size(), before + 3);
  SetContent(std::wstring(1040 - 4, L'y') + L".png");
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(m_slides.size(), before + 3) << "nothing was loaded";
  for (std::size_t i = before; i < before + 3; ++i) EXPECT_FALSE(m_slides[i].Releases().empty()) << i;

  // A new list during the show keeps the indices, which may name nothing now.
  SetContent(L"a.png;b.png;c.png");
  m_layer->Play(1);
  Tick(2001);
  Tick(4000);
  Tick(2001);
  ASSERT_EQ(Layer()->GetCurrent(), 1);
  SetContent(L"z.png");
  EXPECT_EQ(Layer()->GetCurrent(), 1);
  EXPECT_TRUE(DrawnPaths().empty()) << "index 1 names no image";
  m_layer->RemoveImage(L"z.png");
  Tick(6001);
  EXPECT_EQ(Layer()->GetState(), kTransitionShowing) << "no image: nothing follows";
}

}  // namespace
}  // namespace OrvicTest
