// The text element with effects (component 292): a caption kept in a text model and drawn with
// font, colours, alignment, margins, line spacing, alpha, border, projection and user effects,
// horizontally or vertically, optionally aligned line by line. Positions are the text model's
// (line, column) pairs; (-1, -1) answers that there is no model.
#pragma once

#include <cstdint>

#include "orvic/ITextModel.h"
#include "orvic/IVisualElement.h"
#include "orvic/TextStyleRecords.h"

struct IPropertySet;

constexpr std::uint32_t kEffectTextElementId = 292;

// Property ids the caption loads.
constexpr std::uint32_t kCaptionPropertyId = 0x101A02;    // string: the caption text
constexpr std::uint32_t kMultiLinePropertyId = 0x100602;  // integer: 1 for several lines

struct IEffectTextElement : IVisualElement {
  // 26. Loads the element's look and text from the set; TRUE when a text model exists, FALSE
  //     for a null set. The caller keeps the set.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. Applies one look (font, colour, options, limits, effects); FALSE for null. The caller
  //     keeps the record.
  virtual BOOL ApplyTextStyle(const TextStateRecord* record) = 0;
  // 28. The height of one line of the current font; 0 without a model or font.
  virtual int GetLineStep() = 0;
  // 29. The position nearest to point and its caret point; (-1, -1) without a model.
  virtual TextPosition* PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) = 0;
  // 30. Writes the caret point of position; nothing without a model.
  virtual void PointFromPosition(TextPosition position, POINT* out) = 0;
  // 31. One character back; (-1, -1) without a model.
  virtual TextPosition* MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 32. One character forward; (-1, -1) without a model.
  virtual TextPosition* MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 33. One line up; (-1, -1) without a model.
  virtual TextPosition* MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 34. One line down; (-1, -1) without a model.
  virtual TextPosition* MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 35. Inserts one character as given and reports the new bounds; (-1, -1) without a model.
  virtual TextPosition* InsertChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                   wchar_t character) = 0;
  // 36. Inserts a typed character after the input rules and reports the new bounds; (-1, -1)
  //     without a model.
  virtual TextPosition* InputChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                  wchar_t character) = 0;
  // 37. Deletes the character before position and reports the new bounds; (-1, -1) without a
  //     model.
  virtual TextPosition* DeleteBackward(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 38. Deletes the character at position and reports the new bounds; (-1, -1) without a model.
  virtual TextPosition* DeleteForward(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 39. The whole text, owned by the model; null without a model.
  virtual const wchar_t* GetText() = 0;
  // 40. Selects start..end; nothing without a model.
  virtual void SetSelection(TextPosition start, TextPosition end) = 0;
  // 41. Copies the selection into the caller's buffer of kSelectedTextChars; null for a null
  //     buffer or without a model.
  virtual wchar_t* GetSelectedText(wchar_t* buffer) = 0;
  // 42. Deletes the selection and reports the new bounds; (-1, -1) without a model.
  virtual TextPosition* DeleteSelection(TextPosition* out, POINT* caretPoint) = 0;
  // 43. Stores the record's draw option; above 0 it also re-applies the automatic line change.
  virtual void SetDrawOption(int value) = 0;
  // 44. Number of laid-out lines; 0 without a model.
  virtual int GetLineCount() = 0;
  // 45. Characters in a line; 0 without a model.
  virtual int GetLineLength(int line) = 0;
  // 46. The text of a line, owned by the model; null without a model.
  virtual const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) = 0;
  // 47. The line spacing plus the font's height field.
  virtual int GetLineHeight() = 0;
  // 48. Inserts a text at position and reports the new bounds; (-1, -1) without a model.
  virtual TextPosition* InsertText(TextPosition* out, TextPosition position, POINT* caretPoint,
                                   const wchar_t* text) = 0;
  // 49. Replaces the text (a model is made when missing) and reports the new bounds; nothing for
  //     null.
  virtual void SetText(const wchar_t* text) = 0;
  // 50. The end of the last line; (-1, -1) without a model.
  virtual TextPosition* EndPosition(TextPosition* out, POINT* caretPoint) = 0;
  // 51. The character index of position in the whole text; 0 without a model.
  virtual int CharIndexFromPosition(TextPosition position) = 0;
  // 52. The position of a character index; (-1, -1) without a model.
  virtual TextPosition* PositionFromCharIndex(TextPosition* out, int index) = 0;
  // 53. The end of position's line; (-1, -1) without a model.
  virtual TextPosition* LineEndPosition(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 54. The text colour (0x00BBGGRR).
  virtual void SetTextColor(COLORREF color) = 0;
  // 55. The colour of selected text.
  virtual void SetSelectTextColor(COLORREF color) = 0;
  // 56. The background colour of the selection.
  virtual void SetSelectBgColor(COLORREF color) = 0;
  // 57. Takes a copy of the font when it differs and renews the font object; nothing for null.
  virtual void SetLogFont(const LOGFONTW* font) = 0;
  // 58. Replaces border, projection and user effect by those of an effect text; nothing for
  //     null.
  virtual void SetTextEffect(const wchar_t* text) = 0;
  // 59. Writes vertically (TRUE) or horizontally, moving the text into a model of that kind.
  virtual void SetVertical(BOOL vertical) = 0;
  // 60. Pixels between the characters of a column; vertical mode only.
  virtual void SetVertInterval(int pixels) = 0;
  // 61. Whether line breaks start new lines.
  virtual void SetMultiLine(BOOL multiLine) = 0;
  // 62. Automatic line change on or off and the layout width it wraps at (0: keep none).
  virtual void SetAutoLine(BOOL autoLine, int width) = 0;
  // 63. The most lines that line breaks may create.
  virtual void SetMaxLineCount(int count) = 0;
  // 64. The text limit of typed input.
  virtual void SetMaxChars(int limit) = 0;
  // 65. Extra pixels between lines.
  virtual void SetLineSpacing(int pixels) = 0;
  // 66. Typed input takes digits only.
  virtual void SetNumberOnly(BOOL numberOnly) = 0;
  // 67. Typed characters are shown as "*".
  virtual void SetPassword(BOOL password) = 0;
  // 68. The text colour.
  virtual COLORREF GetTextColor() = 0;
  // 69. The colour of selected text.
  virtual COLORREF GetSelectTextColor() = 0;
  // 70. The background colour of the selection.
  virtual COLORREF GetSelectBgColor() = 0;
  // 71. The element's font, owned by the element; never null.
  virtual const LOGFONTW* GetLogFont() = 0;
  // 72. Lays out and draws each line on its own, aligned within the widest line.
  virtual void SetPerLineMode(BOOL perLine) = 0;

 protected:
  ~IEffectTextElement() = default;
};

struct IEffectTextElementComponent : TElementComponent<IEffectTextElement> {
  static constexpr std::uint32_t kComponentId = kEffectTextElementId;

 protected:
  ~IEffectTextElementComponent() = default;
};
