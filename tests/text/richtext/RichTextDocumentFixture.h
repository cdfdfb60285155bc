// What the tests of the rich text document and the markup writer share: the stand-in services
// (font objects are not made, so every element keeps the font description it is given),
// image elements that record their loads, and builders of configured elements.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvic/IImageElements.h"
#include "orvic/WinTypes.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "support/RecordingImageElement.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/RichTextLinkElement.h"

namespace OrvicTest {

class RichTextDocumentFixture : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kImageHostId) return m_images.emplace_back(std::make_unique<RecordingImageElement>()).get();
      return m_standIns.Create(id);
    });
    Orvic::RichTextTextElement::ForgetSharedDefaultFontForTest();
  }
  void TearDown() override {
    ReleaseElements();
    Orvic::RichTextTextElement::ForgetSharedDefaultFontForTest();
    StandInServiceTest::TearDown();
  }
  // Ends what the test made while the services still stand.
  virtual void ReleaseElements() {}

  // A font run holding text in colour.
  static Orvic::RichTextFontElement* Run(const wchar_t* text, std::uint32_t color = 0) {
    auto* run = new Orvic::RichTextFontElement();
    Orvic::CPropertySet set;
    set.SetString(Orvic::kRichTextTextId, text);
    set.SetDWord(Orvic::kRichTextTextColorId, color);
    run->LoadFromPropertySet(&set);
    return run;
  }
  // A link holding text, with the settings of set.
  static Orvic::RichTextLinkElement* Link(const wchar_t* text, Orvic::CPropertySet& set) {
    auto* link = new Orvic::RichTextLinkElement();
    set.SetString(Orvic::kRichTextTextId, text);
    link->LoadFromPropertySet(&set);
    return link;
  }
  static Orvic::RichTextLineBreakElement* Break() { return new Orvic::RichTextLineBreakElement(); }
  // An image loaded from source, with the further settings of set.
  static Orvic::RichTextImageElement* Image(const wchar_t* source, Orvic::CPropertySet& set) {
    auto* image = new Orvic::RichTextImageElement();
    set.SetString(Orvic::kRichTextImageSourceId, source);
    image->LoadFromPropertySet(&set);
    return image;
  }
  static Orvic::RichTextImageElement* Image(const wchar_t* source = L"pic.png") {
    Orvic::CPropertySet set;
    return Image(source, set);
  }
  // A font description with the fields the markup writes.
  static LOGFONTW Font(LONG height, LONG weight, BYTE italic, BYTE underline, BYTE strike, const wchar_t* face) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strike;
    Orvic::SetFontFaceName(font, face);
    return font;
  }

  std::vector<std::unique_ptr<RecordingImageElement>> m_images;
};

}  // namespace OrvicTest
