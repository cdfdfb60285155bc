// The text element with effects drawing real pixels: the text module's font engine (its
// built-in fixed test face) and text drawers, the canvas module's four-channel canvas.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/services/DefaultFont.h"
#include "scene/text_elements/CEffectTextElement.h"
#include "text_elements/TextPixelsFixture.h"

using namespace Orvic;

namespace {

class TextElementPixelsTest : public OrvicTest::TextPixelsTest {
 protected:
  TextElementPixelsTest() : TextPixelsTest(100, 60) {}

  void SetUp() override {
    // The base has to run first: it installs the factory route that hands out the font engine and
    // the text drawers, and it makes the white canvas.
    TextPixelsTest::SetUp();
    m_element = dynamic_cast<CEffectTextElement*>(Make<IEffectTextElementComponent>(kEffectTextElementId));
    ASSERT_NE(m_element, nullptr);
    LOGFONTW font{};
    // A negative height in a LOGFONTW asks for a character height, here 20 pixels, rather than a
    // cell height.
    font.lfHeight = -20;
    font.lfWeight = 400;
    Orvic::SetFontFaceName(font, L"TestFixed");
    m_element->SetLogFont(&font);
    m_element->SetText(L"AB");
  }
  void TearDown() override {
    // The element goes before the base releases the canvas; it is still null when SetUp stopped at
    // its assertion.
    if (m_element != nullptr) m_element->Release(0);
    TextPixelsTest::TearDown();
  }
  int Draw() {
    const RECT clip = Whole();
    return m_element->Draw(m_canvas, 0, 0, &clip);
  }

  CEffectTextElement* m_element = nullptr;
};

TEST_F(TextElementPixelsTest, BlackTextSetsPixelsOnlyInsideTheFirstLinesBox) {
  ASSERT_GT(m_element->GetWidth(), 0);
  ASSERT_EQ(Draw(), 1);
  const RECT ink = BoxOf([](std::uint32_t p) { return p != kWhite; });
  ASSERT_GE(ink.right, ink.left) << "something was drawn";
  EXPECT_GE(ink.left, 0);
  // BoxOf counts its right edge as inside, hence the strict comparison: a width of 20 allows ink
  // up to column 19.
  EXPECT_LT(ink.right, m_element->GetWidth());
  EXPECT_LT(ink.bottom, m_element->GetLineStep());
  const RECT black = BoxOf([](std::uint32_t p) { return p == 0xFF000000u; });
  EXPECT_GE(black.right, black.left) << "fully covered pixels are black";
}

TEST_F(TextElementPixelsTest, AlphaZeroDrawsNothing) {
  m_element->SetAlpha(0);
  Draw();
  const RECT ink = BoxOf([](std::uint32_t p) { return p != kWhite; });
  // With no match BoxOf keeps its starting values, here left 100 and right -1.
  EXPECT_LT(ink.right, ink.left);
}

TEST_F(TextElementPixelsTest, AProjectionPutsShadowPixelsRightOfAndBelowTheGlyphs) {
  m_element->SetTextColor(0x000000);
  ASSERT_EQ(Draw(), 1);
  const RECT glyphs = BoxOf([](std::uint32_t p) { return p != kWhite; });
  Whiten();
  // A pure blue shadow (COLORREF 0xFF0000).
  m_element->SetTextEffect(L"Projection:ff0000,2,2;");
  ASSERT_EQ(Draw(), 1);
  // White fails on its red of 255 and black on its blue of 0, so only strongly blue pixels count.
  const RECT shadow = BoxOf([](std::uint32_t p) {
    const int r = static_cast<int>((p >> 16) & 0xFF);
    const int b = static_cast<int>(p & 0xFF);
    return b > 200 && r < 60;
  });
  ASSERT_GE(shadow.right, shadow.left) << "shadow pixels exist";
  EXPECT_GT(shadow.right, glyphs.right);
  EXPECT_GT(shadow.bottom, glyphs.bottom);
  // A lower bound only, since shadow pixels hidden by a glyph or blended too lightly fail the
  // colour test and can push the box inwards.
  EXPECT_GE(shadow.left, glyphs.left + 2);
  EXPECT_GE(shadow.top, glyphs.top + 2);
}

}  // namespace
