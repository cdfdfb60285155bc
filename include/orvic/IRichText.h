// The first-generation rich text element (component 1423): shows a short piece of markup as
// lines of text runs, each in its own font and colour (links as plain text), and images, each
// line aligned vertically by the rule of the last image. No wrapping, selection or hit testing.
// Its owner tokenizes the markup, hands the element one run after another, closes the content
// and clears it again; the marquee panel shows its items this way.
#pragma once

#include <cstdint>

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

namespace Orvic {
class MarkupToken;
}  // namespace Orvic

constexpr std::uint32_t kRichTextElementId = 1423;

struct IRichText : IVisualElement {
  static constexpr std::uint32_t kComponentId = kRichTextElementId;
  // Vertical alignment of a line's runs (SetDefaultVAlign, an image's "valign").
  static constexpr int kAlignBottom = 0;
  static constexpr int kAlignMid = 1;
  static constexpr int kAlignTop = 2;
  // A new line's height until SetDefaultLineHeight changes it.
  static constexpr int kDefaultLineHeight = 12;

  // 26. Adds one run of the tokenizer: a font run or a link becomes a text run of text (measured
  //     at once), an image an image run, a line break ends the line; other kinds, a null token
  //     and a text run with null text are ignored. The element keeps neither argument.
  virtual void AppendRun(const Orvic::MarkupToken* token, const wchar_t* text) = 0;
  // 27. Ends the current line, takes the spacing after the last line off the height and
  //     reports the new bounds to the owner.
  virtual void EndContent() = 0;
  // 28. Releases every run (text objects and images), starts over at (0, 0) with the default
  //     line height and reports the new bounds to the owner.
  virtual void Clear() = 0;
  // 29. The font of the runs that give no font attribute (copied; nothing for null).
  virtual void SetDefaultFont(const LOGFONTW* font) = 0;
  // 30. The colour (0x00BBGGRR) of the runs that give no "color".
  virtual void SetDefaultColor(COLORREF color) = 0;
  // 31. The alignment (IRichText::kAlign...) of the lines while no image exists and of images
  //     without a valid "valign".
  virtual void SetDefaultVAlign(int align) = 0;
  // 32. Pixels added between two lines.
  virtual void SetLineSpacing(int pixels) = 0;
  // 33. The starting height of the lines begun from now on.
  virtual void SetDefaultLineHeight(int pixels) = 0;

 protected:
  ~IRichText() = default;
};

struct IRichTextComponent : TElementComponent<IRichText> {
  static constexpr std::uint32_t kComponentId = kRichTextElementId;

 protected:
  ~IRichTextComponent() = default;
};
