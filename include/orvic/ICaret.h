// The caret element (component 358): the blinking text cursor that editable text places in
// its scene, a one-pixel line or, when wider, a filled bar.
#pragma once

#include <cstdint>

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IPropertySet;

constexpr std::uint32_t kCaretId = 358;
// The caret's colour in a property set (colour kind).
constexpr std::uint32_t kPropCaretColor = 0x100604;

struct ICaret : IVisualElement {
  static constexpr std::uint32_t kComponentId = kCaretId;

  // 26. Takes CaretColor from the set: TRUE when it was there, FALSE (colour kept) otherwise
  //     or for a null set. The set is not changed.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. The caret's width in pixels; values below 1 become 1 (a line).
  virtual void SetWidth(int width) = 0;
  // 28. The caret's height in pixels; -1 keeps the current height.
  virtual void SetHeight(int height) = 0;
  // 29. Milliseconds per blink phase, used the next time the caret is shown; 0 or less keeps
  //     the caret steady.
  virtual void SetBlinkInterval(int ms) = 0;
  // 30. The caret's colour (0x00BBGGRR).
  virtual void SetColor(COLORREF color) = 0;
  // 31. The caret's colour.
  virtual COLORREF GetColor() = 0;

 protected:
  ~ICaret() = default;
};
