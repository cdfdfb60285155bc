// The first-generation rich text element with real fonts and pixels: the text module's font
// engine (its built-in fixed test face) and text drawers, the canvas module's four-channel
// canvas.
#include <gtest/gtest.h>

#include "framework/properties/MarkupToken.h"
#include "orvic/IRichText.h"
#include "runtime/services/DefaultFont.h"
#include "scene/text_elements/TextPixelsFixture.h"
#include "text/richtext/CRichText.h"

using namespace Orvic;

namespace {

class CRichTextPixelsTest : public OrvicTest::TextPixelsTest {
 protected:
  CRichTextPixelsTest() : TextPixelsTest(120, 60) {}

  void SetUp() override {
    TextPixelsTest::SetUp();
    m_element = dynamic_cast<CRichText*>(Make<IRichTextComponent>(kRichTextElementId));
    ASSERT_NE(m_element, nullptr);
    LOGFONTW font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    SetFontFaceName(font, L"TestFixed");
    m_element->SetDefaultFont(&font);
    m_run.SetKind(kMarkupFont);
  }
  void TearDown() override {
    if (m_element != nullptr) m_element->Release(0);
    TextPixelsTest::TearDown();
  }

  CRichText* m_element = nullptr;
  MarkupToken m_run;
};

TEST_F(CRichTextPixelsTest, TheTestFaceMeasuresNarrowAndWideCharacters) {
  m_element->AppendRun(&m_run, L"ab");
  m_element->AppendRun(&m_run, L"中");
  EXPECT_EQ(m_element->GetCurrentX(), 40);
  EXPECT_EQ(m_element->GetLineHeight(), 25);
  m_element->EndContent();
  EXPECT_EQ(m_element->GetWidth(), 40);
  EXPECT_EQ(m_element->GetHeight(), 25);
}

TEST_F(CRichTextPixelsTest, ABlackRunSetsPixelsInsideItsBoxOnly) {
  m_element->AppendRun(&m_run, L"AB");
  m_element->EndContent();
  const RECT clip = Whole();
  ASSERT_EQ(m_element->Draw(m_canvas, 0, 0, &clip), 1);
  const RECT ink = InkBox();
  ASSERT_GE(ink.right, ink.left) << "something was drawn";
  EXPECT_LT(ink.right, m_element->GetWidth());
  EXPECT_LT(ink.bottom, m_element->GetHeight());

  // Drawn further in and clipped to its left half, it stays inside both.
  Whiten();
  const RECT half{30, 10, 30 + m_element->GetWidth() / 2, 10 + m_element->GetHeight()};
  ASSERT_EQ(m_element->Draw(m_canvas, 30, 10, &half), 1);
  const RECT clipped = InkBox();
  ASSERT_GE(clipped.right, clipped.left);
  EXPECT_GE(clipped.left, 30);
  EXPECT_GE(clipped.top, 10);
  EXPECT_LT(clipped.right, half.right);
  EXPECT_LT(clipped.bottom, half.bottom);
}

}  // namespace
