// The property registry (component 336, a singleton): turns the (name, value text) pairs of
// layouts and styles into typed entries of a property set, per control class, and offers the
// small number, boolean and colour converters to every other component. Also the id scheme
// of script events and event sounds, and the property ids that the value converters write.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IPropertySet.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kUIPropertyId = 336;

// ---------------------------------------------------------------------------------------
// Events and sounds
// ---------------------------------------------------------------------------------------
// Event n is stored under kEventIdBase + n (the script function's name, a string) and its
// sound under kEventSoundIdBase + n (an unsigned sound number, a DWORD).
constexpr std::uint32_t kEventIdBase = 0x400000;
constexpr std::uint32_t kEventSoundIdBase = 0x400100;
// Event numbers 0 to kEventNumberCount - 1 set the markers below.
constexpr std::uint32_t kEventNumberCount = 255;
// "PlayDefaultSound" (boolean).
constexpr std::uint32_t kPlayDefaultSoundId = 0x400200;
// Int markers: present and 1 when the set holds at least one script event name, or at least
// one event sound; control cores scan the event and sound ids only when they are present.
constexpr std::uint32_t kHasScriptEventsMarker = 10;
constexpr std::uint32_t kHasEventSoundsMarker = 11;
// The prefix that turns an event's name into its sound's name.
constexpr const wchar_t* kEventSoundNamePrefix = L"SoundID_";

// ---------------------------------------------------------------------------------------
// Value kinds of the name tables: how a value text is converted and stored
// ---------------------------------------------------------------------------------------
enum PropertyTextKind : std::int32_t {
  kTextKindInt = 0,             // ParseInt -> SetInt
  kTextKindString = 1,          // as is -> SetString (event ids also set kHasScriptEventsMarker)
  kTextKindDWord = 2,           // 64-bit decimal cut to 32 bits -> SetDWord (sound ids also set kHasEventSoundsMarker)
  kTextKindByte = 3,            // ParseInt, low 8 bits -> SetByte
  kTextKindFloat = 4,           // ParseFloat -> SetFloat
  kTextKindBool = 5,            // ParseBool -> SetInt
  kTextKindHex = 6,             // ParseHex -> SetDWord
  kTextKindImage = 7,           // image description -> image ids under a state base
  kTextKindFont = 8,            // font text -> the fourteen font ids
  kTextKindAlign = 9,           // alignment word -> byte under kAlignModePropertyId
  kTextKindLayoutMode = 10,     // layout mode word -> int under the "LayoutMode" id
  kTextKindEnum = 11,           // enumeration keyword -> int under the row's id
  kTextKindBehavior = 12,       // behaviour parameters -> the behaviour ids
  kTextKindImageGrid = 13,      // "IMAGES:" grid -> kImageGridBase + 0..2
  kTextKindColorGrid = 14,      // "COLORS:" grid -> kColorGridBase + 0..2
  kTextKindColor = 15,          // colour text -> SetDWord (COLORREF)
  kTextKindTransGray = 16,      // grey-transition image -> kTransGrayFileId, kTransGrayDrawModeId
  kTextKindLocalized = 18,      // text number -> its translation under the localized property's id
};

// ---------------------------------------------------------------------------------------
// Property ids the converters write besides the row's own id
// ---------------------------------------------------------------------------------------
constexpr std::uint32_t kAlignModePropertyId = 0x101A01;   // "AlignMode" (byte)

// The rows whose image descriptions land under a state base other than the normal one.
constexpr std::uint32_t kBackgroundPropertyId = 0x100010;          // "Background"
constexpr std::uint32_t kBackgroundHoverPropertyId = 0x100011;     // "BackgroundHover"
constexpr std::uint32_t kBackgroundPressedPropertyId = 0x100012;   // "BackgroundPressed"
constexpr std::uint32_t kBackgroundDisablePropertyId = 0x100013;   // "BackgroundDisable"
constexpr std::uint32_t kBackgroundCheckedPropertyId = 0x100014;   // "BackgroundChecked"

// Image state bases; under a base b: b | kImageKindOffset the ImageKind (int), b | 1 to b | 9
// the nine part images row by row (strings), b | kImageColorOffset the colour (DWORD),
// b | kImageDrawModeOffset the ImageDrawMode (int).
constexpr std::uint32_t kImageStateNormalBase = 0x200000;
constexpr std::uint32_t kImageStateHoverBase = 0x200010;
constexpr std::uint32_t kImageStatePressedBase = 0x200020;
constexpr std::uint32_t kImageStateDisabledBase = 0x200030;
constexpr std::uint32_t kImageStateCheckedBase = 0x200040;
constexpr std::uint32_t kImageKindOffset = 0x00;
constexpr std::uint32_t kImageFirstPartOffset = 0x01;
constexpr std::uint32_t kImagePartCount = 9;
constexpr std::uint32_t kImageColorOffset = 0x0A;
constexpr std::uint32_t kImageDrawModeOffset = 0x0B;
// The image id, one per control whatever the state (int).
constexpr std::uint32_t kImageIdPropertyId = 0x20000C;
// Grey-transition image: file (string) and draw mode (int).
constexpr std::uint32_t kTransGrayFileId = 0x20000E;
constexpr std::uint32_t kTransGrayDrawModeId = 0x20000F;

// Font text, in the order of the logical-font record.
constexpr std::uint32_t kFontItalicId = 0x200100;          // bytes 0x200100 to 0x200107:
constexpr std::uint32_t kFontByteFieldCount = 8;           // italic, underline, strike-out, character set,
                                                           // output and clipping precision, quality,
                                                           // pitch and family
constexpr std::uint32_t kFontFaceNameId = 0x200108;        // string
constexpr std::uint32_t kFontHeightId = 0x200109;          // ints 0x200109 to 0x20010D: height, width,
constexpr std::uint32_t kFontIntFieldCount = 5;            // escapement, orientation, weight

// Image and colour grids: base + 0 rows (the text's first number), base + 1 columns (ints),
// base + 2 the list (string).
constexpr std::uint32_t kImageGridBase = 0x4200000;
constexpr std::uint32_t kColorGridBase = 0x4200100;

// ---------------------------------------------------------------------------------------
// Value languages
// ---------------------------------------------------------------------------------------
enum ImageKind : std::int32_t {
  kImageKindNone = 0,
  kImageKindColor = 1,     // "COLOR"
  kImageKindOne = 2,       // "ONEIMAGE"
  kImageKind3H = 3,        // "3HIMAGES"
  kImageKind3V = 4,        // "3VIMAGES"
  kImageKind9 = 5,         // "9IMAGES"
};

enum ImageDrawMode : std::int32_t {
  kDrawModeTile = 1,       // "Tile"
  kDrawModeStretch = 2,    // "Stretch"
  kDrawModeCenter = 3,     // "Center"
  kDrawModeAutoSize = 4,   // "AutoSize"
  kDrawModeCircle = 5,     // "Circle"
};

enum BehaviorKind : std::int32_t {
  kBehaviorBeeline = 1,       // "Beeline" (also any unknown word)
  kBehaviorInflate = 2,       // "Inflate"
  kBehaviorThrob = 3,         // "Throb"
  kBehaviorChildrenShow = 4,  // "ChildrenShow"
  kBehaviorCurve = 5,         // "Curve"
};

// The registry. All operations run on the UI thread; the tables are built on first use.
struct IUIProperty : IComponent {
  static constexpr std::uint32_t kComponentId = kUIPropertyId;

  // 9. Builds the tables when needed and selects the class's table; an id without a table
  //    leaves the selection as it was, so callers pair it with ClearSelection.
  virtual void SelectClass(std::int32_t classId) = 0;
  // 10. No class table is selected any more (lookups use the common table).
  virtual void ClearSelection() = 0;
  // 11. Converts the value text of a named property into the set; 1 when the name was found
  //     (whatever the conversion stored), 0 for a null argument or an unknown name.
  virtual int SetPropertyFromText(const wchar_t* name, const wchar_t* text, IPropertySet* set) = 0;
  // 12. SelectClass, SetPropertyFromText, ClearSelection; answers SetPropertyFromText's result.
  virtual int SetClassPropertyFromText(std::int32_t classId, const wchar_t* name, const wchar_t* text,
                                       IPropertySet* set) = 0;
  // 13. Writes the text form of a value spread over several ids (only kind 8, the font text);
  //     the buffer stays untouched for other kinds or when the text does not fit.
  virtual void FormatValueText(std::int32_t kind, IPropertySet* set, wchar_t* buffer, std::int32_t length) = 0;
  // 14. Decimal int with leading blanks and a sign, clamped to 32 bits; 0 for null, empty or no digits.
  virtual std::int32_t ParseInt(const wchar_t* text) = 0;
  // 15. Decimal floating-point number narrowed to float; 0 for null, empty or no number.
  virtual float ParseFloat(const wchar_t* text) = 0;
  // 16. 0 only for exactly "false"; 1 for anything else, null included.
  virtual int ParseBool(const wchar_t* text) = 0;
  // 17. Hexadecimal number with an optional "0x"; 0 for null, empty or no digits.
  virtual std::uint32_t ParseHex(const wchar_t* text) = 0;
  // 18. A colour text ("0x...", "RGB:r,g,b", "INDEX:n") as a COLORREF; 0 for any other text.
  virtual COLORREF ConvertColorText(const wchar_t* text) = 0;
  // 19. Writes the value as "%d"; nothing for a null buffer, a length below 1 or no room.
  virtual void FormatInt(std::int32_t value, wchar_t* buffer, std::int32_t length) = 0;
  // 20. Writes the value as "%f"; nothing for a null buffer, a length below 1 or no room.
  virtual void FormatFloat(float value, wchar_t* buffer, std::int32_t length) = 0;
  // 21. Writes "true" for non-zero, "false" for 0; nothing for a null buffer or no room.
  virtual void FormatBool(int value, wchar_t* buffer, std::int32_t length) = 0;
  // 22. Writes "0x%06x", which ConvertColorText reads back; nothing unless length exceeds 10.
  virtual void FormatColor(std::uint32_t value, wchar_t* buffer, std::int32_t length) = 0;
  // 23. The property id the name stands for in the selected or the common table, or -1.
  virtual std::int32_t FindPropertyId(const wchar_t* name) = 0;

 protected:
  ~IUIProperty() = default;
};
