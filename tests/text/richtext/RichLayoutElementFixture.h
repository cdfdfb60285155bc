// What the multi-row rich text element tests share: the text layout fixture's services and
// element builders (10 px an ASCII character, rows 25 px high), elements made through the
// factory and released at the end of the test, rows of text made of runs and line breaks, and
// the settings a test gives an element.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvic/IRichLayoutElement.h"
#include "runtime/memory/CPropertySet.h"
#include "text/richtext/CRichLayoutElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextTextElement.h"
#include "text/richtext/TextLayoutFixture.h"
#include "text/richtext/TextLayoutKeys.h"

namespace OrvicTest {

class RichLayoutElementTest : public TextLayoutTest {
 protected:
  void TearDown() override {
    for (Orvic::CRichLayoutElement* element : m_elements) element->Release(0);
    m_elements.clear();
    TextLayoutTest::TearDown();
  }

  // A new element through the factory, with the wrap width and the row limit given (-1: the
  // defaults) and no line spacing.
  Orvic::CRichLayoutElement* NewElement(int wrapWidth = 200, int maxLineCount = -1) {
    auto* element = dynamic_cast<Orvic::CRichLayoutElement*>(Make<IRichLayoutElementComponent>(kRichLayoutElementId));
    EXPECT_NE(element, nullptr);
    if (element == nullptr) return nullptr;
    m_elements.push_back(element);
    Orvic::CPropertySet set;
    if (wrapWidth != -1) set.SetInt(Orvic::kTextLayoutWrapWidthId, wrapWidth);
    if (maxLineCount != -1) set.SetInt(kPropRichLayoutMaxLineCount, maxLineCount);
    element->LoadFromPropertySet(&set);
    return element;
  }
  // Loads one int setting.
  static void SetInt(Orvic::CRichLayoutElement* element, std::uint32_t id, int value) {
    Orvic::CPropertySet set;
    set.SetInt(id, value);
    element->LoadFromPropertySet(&set);
  }

  // count rows: a run of one letter per row from first ("a", "b", ...), each after the first
  // opened by a line break; leading adds a line break in front of the first run.
  static std::vector<Orvic::RichTextElement*> Rows(int count, wchar_t first = L'a', bool leading = false) {
    std::vector<Orvic::RichTextElement*> elements;
    for (int i = 0; i < count; ++i) {
      if (i > 0 || leading) elements.push_back(Break());
      const wchar_t text[2] = {static_cast<wchar_t>(first + i), L'\0'};
      elements.push_back(Run(text, static_cast<std::uint32_t>(i)));
    }
    return elements;
  }
  static int Append(Orvic::CRichLayoutElement* element, std::vector<Orvic::RichTextElement*> elements) {
    return element->AppendElements(elements);
  }
  // The whole content as text (line breaks as "\n").
  static std::wstring AllText(Orvic::CRichLayoutElement* element) {
    std::wstring text;
    return element->GetText(text, 0, element->GetCharCount() - 1);
  }
  // The alpha of every font run and link, in document order.
  static std::vector<int> TextAlphas(Orvic::CRichLayoutElement* element) {
    std::vector<int> alphas;
    for (int i = 0; i < element->GetElementCount(); ++i) {
      if (const auto* text = dynamic_cast<const Orvic::RichTextTextElement*>(element->GetElement(i)))
        alphas.push_back(text->GetAlpha());
    }
    return alphas;
  }

  std::vector<Orvic::CRichLayoutElement*> m_elements;
};

}  // namespace OrvicTest
