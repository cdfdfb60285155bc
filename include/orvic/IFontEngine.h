// A font engine and its font objects: components of another module of the process. The font
// engine selector (component 1029) picks an engine by the configured engine number; the text
// elements ask an engine for the font object of their text record's font and hand it to their
// text model, which measures with it.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

// The text record that the drawing elements hand to the engine (its font field holds a
// LOGFONTW); defined in orvic/DrawRecords.h.
struct TextDrawRecord;

// The font engine components by configured engine number (FontEngine, Font3DEngine).
constexpr std::uint32_t kFontEngine0Id = 344;  // engine number 0, the default 2-D engine
constexpr std::uint32_t kFontEngine2Id = 975;  // engine number 2, the default 3-D engine

// A font made by a font engine: it measures text and reports its line height. Positions and
// widths are whole pixels; a run's width is what the engine's text drawers advance by, so a
// caret placed at the width of the first n characters stands exactly before character n.
// Control characters and surrogate code points have width 0. The engine owns the object.
struct IFontObject {
  // 1. The line height in whole pixels (ascent plus descent).
  virtual int GetLineHeight() = 0;
  // 2. The advance of one character in pixels; 0 for a character that draws nothing.
  virtual int GetCharWidth(wchar_t character) = 0;
  // 3. The width in pixels of the first count characters of text shaped together (kerning
  //    included); stops early at a terminator; 0 for null text or a count of 0 or less.
  virtual int GetTextWidth(const wchar_t* text, int count) = 0;
  // 4. The font description the object was made for; owned by the object, never null.
  virtual const LOGFONTW* GetLogFont() = 0;
  // 5. The widths of the first 0, 1, ... n characters of text shaped together (n = count, fewer
  //    at a terminator), written to positions[0..n]: one shaping serves every caret of a row.
  //    positions holds count + 1 entries (null: only n is answered). Answers n; 0 for null
  //    text or a count of 0 or less (positions[0] = 0 then).
  virtual int GetTextPositions(const wchar_t* text, int count, int* positions) = 0;

 protected:
  ~IFontObject() = default;
};

struct IFontEngine : IComponent {
  // 9. The font object for the record's font and the 3-D flag; the same object for the same
  //    92 font bytes and flag. Null for a null record. The engine owns the object: callers
  //    never release it and it stays valid until the engine is released.
  virtual IFontObject* CreateFontObject(const TextDrawRecord* record, int use3D) = 0;
  // 10. Hands a text to the engine and answers its integer result; what the number means is
  //     the engine's business (the font engine selector's Forward reaches it).
  virtual int ForwardText(const wchar_t* text) = 0;

 protected:
  ~IFontEngine() = default;
};
