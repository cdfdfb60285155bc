// The text models: their root interface, the models that carry nothing but their kind, the
// text model interface that editable and drawn texts use, the vertical model and the text
// effect service. The factory of text models is the object pool (component 342,
// orvic/IImplementationSelectors.h).
//
// A text model object starts with its ITextModelBase part and has its IComponent part second,
// so a pointer to the object and a pointer to its component part differ: convert between them
// through the class (dynamic_cast), never by reinterpreting the pointer.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

// The model kinds that GetModelKind answers.
constexpr int kProvidedModelKind = 1;   // the model that the model provider hands out
constexpr int kEditTextModelKind = 2;   // the edit text model and its default variant
constexpr int kBaseOnlyModel218Kind = 11;
constexpr int kBaseOnlyModel219Kind = 12;
constexpr int kModel220Kind = 13;
constexpr int kBaseOnlyModel221Kind = 14;
constexpr int kBaseOnlyModel222Kind = 15;
constexpr int kRichTextModelKind = 16;  // the vertical text model (0x100000E)

// The kind-1 model is made by another module of the process under this id.
constexpr std::uint32_t kProvidedTextModelId = 0x1000101;

struct ITextModelBase {
  // 1. The model's kind, a constant of its class.
  virtual int GetModelKind() = 0;

 protected:
  ~ITextModelBase() = default;
};

// The further part of the kind-1 model, which the model provider hands out beside the model.
struct ITextModelPart {
  // 1. The model this part belongs to; the model owns the part.
  virtual ITextModelBase* GetOwnerModel() = 0;

 protected:
  ~ITextModelPart() = default;
};

// The kind-1 model as the model provider receives it from the factory.
struct IProvidedTextModel : ITextModelBase, IComponent, ITextModelPart {
  static constexpr std::uint32_t kComponentId = kProvidedTextModelId;

 protected:
  ~IProvidedTextModel() = default;
};

// The interface of a model component that adds nothing to its kind (components 218, 219, 221
// and 222): the model part first, the component part second.
template <std::uint32_t kId>
struct TBaseOnlyModel : ITextModelBase, IComponent {
  static constexpr std::uint32_t kComponentId = kId;

 protected:
  ~TBaseOnlyModel() = default;
};

using IBaseOnlyComponent218 = TBaseOnlyModel<218>;
using IBaseOnlyComponent219 = TBaseOnlyModel<219>;
using IBaseOnlyComponent221 = TBaseOnlyModel<221>;
using IBaseOnlyComponent222 = TBaseOnlyModel<222>;
// Component 220 is the same shape: the component machinery and its kind (13), nothing else.
using IBaseOnlyComponent220 = TBaseOnlyModel<220>;

// ---------------------------------------------------------------------------------------
// Editable and measurable text models
// ---------------------------------------------------------------------------------------

// A font object of the font engine (orvic/IFontEngine.h): it measures runs of text and reports
// the line height. A model never creates, copies or releases one; its owner keeps it alive.
struct IFontObject;

// A place in a laid-out text: line (row) and column, both from 0, the column counting
// characters of that line. (-1, -1) is no position.
struct TextPosition {
  std::int32_t line = 0;
  std::int32_t column = 0;
};
inline constexpr TextPosition kNoTextPosition{-1, -1};

// Characters of the caller's buffer for GetSelectedText, terminator included.
constexpr int kSelectedTextChars = 1024;

// The text model interface that every text model offers (the edit text model 217, the display
// model that elements embed, the vertical model, the text objects made for drawing). Slot 0 is
// ITextModelBase::GetModelKind, the model's kind (2; 16 for the vertical model), which is also
// the drawable kind of a text drawer query.
//
// Slots are counted from 1 as in every header: GetModelKind is slot 1, so operation n of a
// count that starts at GetKind = 0 is slot n + 1 here.
//
// Points are pixels relative to the text's origin. An operation that takes an output position
// writes it and answers the output's pointer; moving and editing operations also write the
// caret point of the position they answer. Null text and null fonts are ignored.
struct IEditTextModel : ITextModelBase {
  // 2. Replaces the whole text with a copy and lays it out again; null is ignored.
  virtual void SetText(const wchar_t* text) = 0;
  // 3. The whole text (empty, never null, for a new model); owned by the model and valid until
  //    its next change or the next GetText/GetLineText.
  virtual const wchar_t* GetText() = 0;
  // 4. Wrapping on or off and the wrap width in pixels (a column height for vertical text);
  //    lays out again.
  virtual void SetWrap(BOOL wrap, int width) = 0;
  // 5. Writes the laid-out text's width and height in pixels (0 x 0 without a font); answers out.
  virtual SIZE* GetTextExtent(SIZE* out) = 0;
  // 6. Whether line breaks start new lines.
  virtual void SetMultiLine(BOOL multiLine) = 0;
  // 7. When set, typed input accepts only the digits 0-9, CR and LF.
  virtual void SetNumberOnly(BOOL numberOnly) = 0;
  // 8. When set, typed characters are stored and shown as "*".
  virtual void SetPassword(BOOL password) = 0;
  // 9. The text limit in bytes, a character above 127 counting two; negative means none.
  //    Applied at the next layout.
  virtual void SetMaxChars(int limit) = 0;
  // 10. The character boundary nearest to the point, and the caret point there.
  virtual TextPosition* PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) = 0;
  // 11. Writes the caret point of the position; a model without positions leaves out alone.
  virtual void PointFromPosition(TextPosition position, POINT* out) = 0;
  // 12. One character back (to the end of the previous line at a line start).
  virtual TextPosition* MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 13. One character forward (to the start of the next line at a line end).
  virtual TextPosition* MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 14. The position one line up at the same x.
  virtual TextPosition* MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 15. The position one line down at the same x.
  virtual TextPosition* MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 16. Inserts one character as given (CR or LF: a new line when multi-line and the line limit
  //     allows); answers the position after it.
  virtual TextPosition* InsertWideChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                       wchar_t character) = 0;
  // 17. Inserts a typed character after the number-only and password rules; answers the
  //     position after it (the given one when refused).
  virtual TextPosition* InsertInputChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                        wchar_t character) = 0;
  // 18. Deletes the character before the position.
  virtual TextPosition* DeleteBackward(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 19. Deletes the character at the position.
  virtual TextPosition* DeleteForward(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 20. Selects start..end; (-1, -1) clears the selection; start (0, 0) with end (-1, -1)
  //     selects everything.
  virtual void SetSelection(TextPosition start, TextPosition end) = 0;
  // 21. Copies the selected text, at most kSelectedTextChars - 1 characters and a terminator,
  //     into the caller's buffer of kSelectedTextChars; answers buffer.
  virtual wchar_t* GetSelectedText(wchar_t* buffer) = 0;
  // 22. Deletes the selection; answers the position where it started.
  virtual TextPosition* DeleteSelection(TextPosition* out, POINT* caretPoint) = 0;
  // 23. The font to measure and lay out with (not owned); null is ignored.
  virtual void SetFont(IFontObject* font) = 0;
  // 24. Number of laid-out lines.
  virtual int GetLineCount() = 0;
  // 25. The text of one line (password text as "*"), owned by the model and valid until the
  //     next GetText/GetLineText; writes the selected column range within it, (-1, -1) when
  //     none. Null for a line that does not exist (the display model answers its whole text).
  virtual const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) = 0;
  // 26. Characters in the line; 0 for a line that does not exist.
  virtual int GetLineLength(int line) = 0;
  // 27. Replaces the selection, if any, by the text; answers the position after it.
  virtual TextPosition* InsertText(TextPosition* out, TextPosition position, POINT* caretPoint,
                                   const wchar_t* text) = 0;
  // 28. Mode 1: a wrap does not split a run of ASCII characters other than tab and space.
  virtual void SetWrapMode(int mode) = 0;
  // 29. The most lines that line breaks may create.
  virtual void SetMaxLines(int count) = 0;
  // 30. The font set last, or null; not owned by the model.
  virtual IFontObject* GetFont() = 0;
  // 31. The end of the position's line.
  virtual TextPosition* MoveLineEnd(TextPosition* out, TextPosition position, POINT* caretPoint) = 0;
  // 32. The end of the last line.
  virtual TextPosition* MoveTextEnd(TextPosition* out, POINT* caretPoint) = 0;
  // 33. The character index of the position in the whole text.
  virtual int PositionToIndex(TextPosition position) = 0;
  // 34. The position of a character index.
  virtual TextPosition* IndexToPosition(TextPosition* out, int index) = 0;
  // 35. Extra pixels between lines.
  virtual void SetLineSpacing(int pixels) = 0;
  // 36. The font's line height in pixels, 0 without a font.
  virtual int GetLineHeight() = 0;

 protected:
  ~IEditTextModel() = default;
};

// The edit text model, component 217: the text model behind every edit field, made through the
// factory (the object pool makes it for kind 2). The model part first, the component part second.
constexpr std::uint32_t kEditTextModelId = 217;

struct IEditTextModelComponent : IEditTextModel, IComponent {
  static constexpr std::uint32_t kComponentId = kEditTextModelId;

 protected:
  ~IEditTextModelComponent() = default;
};

// The vertical text model (kind 16): every line is a column, characters stacked downwards.
struct IVerticalTextModel : IEditTextModel {
  // 37. Pixels between two characters of a column (the VertInterval property); used at the
  //     next layout.
  virtual void SetSpacing(int pixels) = 0;
  // 38. The spacing.
  virtual int GetSpacing() = 0;

 protected:
  ~IVerticalTextModel() = default;
};

// The vertical text model component: made through the factory (the object pool makes it for
// kind 16). The model part first, the component part second.
constexpr std::uint32_t kVerticalTextModelId = 0x100000E;

struct IVerticalTextModelComponent : IVerticalTextModel, IComponent {
  static constexpr std::uint32_t kComponentId = kVerticalTextModelId;

 protected:
  ~IVerticalTextModelComponent() = default;
};

// The text effect service: turns the "User" item of a text effect text into the value a text
// record carries as its user effect. A component of another module, made through the factory
// for the duration of one call.
constexpr std::uint32_t kTextEffectServiceId = 0x1000221;

struct ITextEffectService : IComponent {
  static constexpr std::uint32_t kComponentId = kTextEffectServiceId;

  // 9. The user-effect value for the whole item text ("User:..."); 0 for null or an item the
  //    service does not know.
  virtual std::uint32_t CreateUserEffect(const wchar_t* item) = 0;

 protected:
  ~ITextEffectService() = default;
};
