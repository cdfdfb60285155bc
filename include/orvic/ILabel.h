// The label control (component 799): an icon, a caption or both side by side over an optional
// background, in one of four arrangements ("LabelType"), optionally sized to its content. Lists,
// tables, headers and trees use labels as their rows, cells and items.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kLabelCtrlId = 799;

// The arrangements of "LabelType".
enum LabelType : int {
  kLabelNothing = 0,
  kLabelIconText = 1,
  kLabelIconOnly = 2,
  kLabelTextOnly = 3,
};

struct ILabel : IControl {
  // 65. The caption's text, owned by the label and valid until the text changes; null without
  //     a caption.
  virtual const wchar_t* GetText() = 0;
  // 66. Shows an icon (image path) and a text, either or both null; the arrangement follows
  //     from what is given. Answers the result of the repaint request.
  virtual int SetContent(const wchar_t* iconPath, const wchar_t* text) = 0;
  // 67. Applies the label's own properties from the set (the caller keeps it); nothing for null.
  virtual void ApplyProperties(IPropertySet* set) = 0;
  // 68. The width of icon and text as arranged, in pixels.
  virtual int GetContentWidth() = 0;
  // 69. The height of icon and text as arranged, in pixels.
  virtual int GetContentHeight() = 0;
  // 70. Loads the background from the set (the caller keeps it); nothing for null.
  virtual void SetBackground(IPropertySet* set) = 0;

 protected:
  ~ILabel() = default;
};
