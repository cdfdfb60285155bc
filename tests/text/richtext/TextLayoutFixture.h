// What the text layout tests share: the text element services (fixed-advance fonts: 10 px an
// ASCII character, 20 px any other, 25 px high; text drawers that keep every call), image
// element doubles of a chosen size that can stand for a frame animation, a layout owned by the
// test, and builders of configured elements appended to the layout's document.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/animation/CFrameAnimation.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementFixture.h"
#include "support/RecordingImageElement.h"
#include "support/RectCompare.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/RichTextLinkElement.h"
#include "text/richtext/TextLayout.h"

namespace OrvicTest {

// The picture of an animated image: a frame animation by its component id.
class LayoutFrameAnimation final : public IElementImageHolder, public StandInComponent {
 public:
  LayoutFrameAnimation() : StandInComponent(Orvic::kFrameAnimationId) {}
  RECT* GetSourceRect(RECT* out) override { return out; }
};

// An image element whose probe load gives it the size it was made with; its paint records are
// one pair (the double itself as drawer and record) added to the list, as a picture's are.
class LayoutImageDouble final : public TRecordingImageElementBase {
 public:
  LayoutImageDouble(int width, int height, bool animated) : m_width(width), m_height(height), m_animated(animated) {
    element.ownerShow = 1;
    element.onCollect = [this](Orvic::PaintRecordList* list, int, int, RECT clip) {
      collectClips.push_back(clip);
      list->ReservePairs(list->GetPairCount() + 1);
      return list->AddPair(this, this);
    };
  }
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    if (set->GetInt(Orvic::kPropImageDrawMode, -1) == 4) {
      element.width = m_width;
      element.height = m_height;
    }
    return 1;
  }
  void SetSize(int width, int height) override {
    element.width = width;
    element.height = height;
    sizes.emplace_back(width, height);
  }
  IElementImage* GetImage() override { return &image; }
  IElementImageHolder* GetInnerImage() override { return m_animated ? &m_animation : nullptr; }

  RecordingElementImage image;
  std::vector<std::pair<int, int>> sizes;
  std::vector<RECT> collectClips;

 private:
  int m_width;
  int m_height;
  bool m_animated;
  LayoutFrameAnimation m_animation;
};

class TextLayoutTest : public TextElementTest {
 protected:
  void SetUp() override {
    TextElementTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kImageHostId) {
        return m_images.emplace_back(std::make_unique<LayoutImageDouble>(m_nextImage.cx, m_nextImage.cy, m_animated))
            .get();
      }
      if (id == kFontEngine0Id || id == kFontEngine2Id) return m_engine.AsComponent();
      if (id == kTextEffectServiceId) return m_effects.AsComponent();
      if (IsTextDrawerId(id)) {
        auto& drawer = m_drawers[id];
        if (drawer == nullptr) drawer = std::make_unique<TextCapturingDrawer>(id);
        return drawer->AsComponent();
      }
      return m_standIns.Create(id);
    });
    Orvic::RichTextTextElement::ForgetSharedDefaultFontForTest();
    m_layout = std::make_unique<Orvic::TextLayout>();
  }
  void TearDown() override {
    m_layout.reset();
    Orvic::RichTextTextElement::ForgetSharedDefaultFontForTest();
    TextElementTest::TearDown();
  }

  Orvic::TextLayout& Layout() { return *m_layout; }

  // Wrap width, line height, line spacing and word break through the settings (-1: left out).
  void Configure(int wrapWidth, int wordBreak = -1, int lineSpacing = -1, int lineHeight = -1) {
    Orvic::CPropertySet set;
    if (lineHeight >= 0) set.SetInt(Orvic::kRichTextRowHeightId, lineHeight);
    if (wrapWidth != -1) set.SetInt(Orvic::kTextLayoutWrapWidthId, wrapWidth);
    if (lineSpacing != -1) set.SetInt(Orvic::kTextLayoutLineSpacingId, lineSpacing);
    if (wordBreak >= 0) set.SetInt(Orvic::kPropWordBreak, wordBreak);
    Layout().SetProperty(&set);
  }

  // A font run in its own colour (runs of different colours never merge), aligned.
  static Orvic::RichTextElement* Run(const wchar_t* text, std::uint32_t color = 0, int align = 0) {
    auto* run = new Orvic::RichTextFontElement();
    Orvic::CPropertySet set;
    set.SetString(Orvic::kRichTextTextId, text);
    set.SetDWord(Orvic::kRichTextTextColorId, color);
    set.SetInt(Orvic::kRichTextHorzAlignId, align);
    run->LoadFromPropertySet(&set);
    return run;
  }
  static Orvic::RichTextElement* Link(const wchar_t* text) {
    auto* link = new Orvic::RichTextLinkElement();
    Orvic::CPropertySet set;
    set.SetString(Orvic::kRichTextTextId, text);
    link->LoadFromPropertySet(&set);
    return link;
  }
  // A line break giving a row it holds alone rowHeight.
  static Orvic::RichTextElement* Break(int rowHeight = Orvic::kRichTextDefaultRowHeight) {
    auto* lineBreak = new Orvic::RichTextLineBreakElement();
    Orvic::CPropertySet set;
    set.SetInt(Orvic::kRichTextRowHeightId, rowHeight);
    lineBreak->LoadFromPropertySet(&set);
    return lineBreak;
  }
  // An image of width x height (measured one pixel wider), vertically and horizontally aligned.
  Orvic::RichTextElement* Image(int width, int height, int vertAlign = 0, int horzAlign = 0, bool animated = false) {
    m_nextImage = SIZE{width, height};
    m_animated = animated;
    auto* image = new Orvic::RichTextImageElement();
    Orvic::CPropertySet set;
    set.SetString(Orvic::kRichTextImageSourceId, L"pic.png");
    set.SetInt(Orvic::kRichTextVertAlignId, vertAlign);
    set.SetInt(Orvic::kRichTextHorzAlignId, horzAlign);
    image->LoadFromPropertySet(&set);
    return image;
  }
  // Appends the elements to the layout's document (which lays them out).
  void Append(std::vector<Orvic::RichTextElement*> elements) {
    Layout().GetDocument().AppendElements(std::move(elements));
  }

  const Orvic::TextLayoutRow& Row(int row) const { return m_layout->GetRows().at(static_cast<std::size_t>(row)); }
  const Orvic::TextLayoutSegment& Segment(int row, int segment) const {
    return Row(row).segments.at(static_cast<std::size_t>(segment));
  }
  RECT RowRect(int row) const {
    RECT out{};
    return *m_layout->GetRowRect(&out, row);
  }
  // Points as (x, y) pairs, which compare and print.
  static std::pair<int, int> XY(POINT point) { return {point.x, point.y}; }
  std::pair<int, int> Caret(int character) const {
    POINT out{-7, -7};
    return XY(*m_layout->GetCaretPos(&out, character));
  }

  SIZE m_nextImage{40, 30};
  bool m_animated = false;
  std::vector<std::unique_ptr<LayoutImageDouble>> m_images;
  std::unique_ptr<Orvic::TextLayout> m_layout;
};

}  // namespace OrvicTest
