// What the rich line element tests share: the element made through the factory over the text
// element services (fixed-advance fonts: 10 px per ASCII character, 20 px per ideograph, line
// height 25), its properties from a set, and the texts of its lines.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IDialog.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/TextElementFixture.h"
#include "text/richtext/CRichLineElement.h"

namespace OrvicTest {

class RichLineTest : public TextElementTest {
 protected:
  static constexpr ::TextPosition kAtEnd{-1, -1};

  Orvic::CRichLineElement* NewLines() {
    return dynamic_cast<Orvic::CRichLineElement*>(New<Orvic::IRichLineElementComponent>(Orvic::kRichLineElementId));
  }
  // An element with the given maximum width, word break flag and indent.
  Orvic::CRichLineElement* NewLines(int maxWidth, int wordBreak = 0, int indent = 0) {
    Orvic::CRichLineElement* element = NewLines();
    Orvic::CPropertySet set;
    set.SetInt(::kPropDialogMaxWidth, maxWidth);
    set.SetInt(Orvic::kPropWordBreak, wordBreak);
    set.SetInt(Orvic::kRichLineChangeIndentId, indent);
    element->LoadFromPropertySet(&set);
    return element;
  }
  static void Text(Orvic::CRichLineElement* element, const wchar_t* text, COLORREF color = 0) {
    element->AppendText(text, nullptr, color, kAtEnd);
  }
  static void Break(Orvic::CRichLineElement* element) {
    Orvic::TextLineItem marker;
    EXPECT_EQ(element->AppendObject(&marker, kAtEnd), 0);
  }
  // The characters of every line.
  static std::vector<std::wstring> LineTexts(Orvic::CRichLineElement* element) {
    std::vector<std::wstring> texts;
    for (int l = 0; l < element->GetLineCount(); ++l) texts.push_back(element->GetLine(l).GetText());
    return texts;
  }
  // An image item of the size that outlives every element of the test (lines read their
  // items when they are freed).
  Orvic::RichLineImageItem& NewImage(int width, int height, IVisualElement* shown = nullptr) {
    Orvic::RichLineImageItem& image = m_images.emplace_back();
    image.right = width;
    image.bottom = height;
    image.element = shown;
    return image;
  }
  static std::wstring SelectedText(Orvic::CRichLineElement* element) {
    std::wstring text(static_cast<std::size_t>(element->GetSelectedTextLength()) + 1, L'\0');
    element->GetSelectedText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
  }

  std::deque<Orvic::RichLineImageItem> m_images;
};

}  // namespace OrvicTest
