// What the text elements share: their text models from the object pool, font objects from the
// configured font engine, text drawers from the drawing selector, the configuration's default
// font, the text effect service, and the readers of their property texts (effect items,
// margins, font fields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IDrawers.h"
#include "orvic/IFontEngine.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITextModel.h"
#include "orvic/TextStyleRecords.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

struct IPellCanvas;

// Property ids the text elements read (Caption and MultiLine are in orvic/IEffectTextElement.h).
inline constexpr std::uint32_t kPropAlignMode = 0x101A01;
inline constexpr std::uint32_t kPropVerticalCaption = 0x101A08;
inline constexpr std::uint32_t kPropVertInterval = 0x101A09;
inline constexpr std::uint32_t kPropNumber = 0x100600;
inline constexpr std::uint32_t kPropPassword = 0x100601;
inline constexpr std::uint32_t kPropMaxCharaters = 0x100603;
inline constexpr std::uint32_t kPropEditSelectBGColor = 0x100605;
inline constexpr std::uint32_t kPropEditSelectTextColor = 0x100606;
inline constexpr std::uint32_t kPropEditMargin = 0x10060A;
inline constexpr std::uint32_t kPropMaxLineCount = 0x10060C;

// Texts read into fixed buffers: the margins and effect texts hold at most this many
// characters (a longer margin text is ignored), a face name at most LF_FACESIZE - 1.
inline constexpr int kTextPropertyChars = 260;

// The text drawer query's third argument: always 1.
inline constexpr int kTextDrawerQuery = 1;

// A new text model of kind (kEditTextModelKind or kRichTextModelKind) from the object pool;
// null when the pool or the model cannot be made. Give it back with ReleaseTextModel.
IEditTextModel* CreateTextModel(int kind);
// Gives a model of CreateTextModel back to the pool; nothing for null.
void ReleaseTextModel(IEditTextModel* model);

// The configured font engine's font object for the record's font and the 3D flag (owned by the
// engine); null when no engine can be had.
IFontObject* CreateFontObject(const TextDrawRecord& record, bool use3D);
// The text drawer for the canvas's pixel format and the model's kind, owned by the drawing
// selector; null when none serves the pair.
ITextDrawer* FindTextDrawer(IPellCanvas* canvas, ITextModelBase* model);
// The configuration's default font written into a zeroed record; the documented default when
// the configuration cannot be reached.
LOGFONTW GetConfiguredDefaultFont();
// The text effect service's value for a "User" item; 0 when the service cannot be made.
std::uint32_t CreateUserEffect(const std::wstring& item);
// As CreateUserEffect, the answer written into value; false, value untouched, when the service
// cannot be made (a service that answers 0 is told apart from no service).
bool TryCreateUserEffect(const std::wstring& item, std::uint32_t& value);

// One item of an effect text: its name (empty without ":"), its values and its whole text.
struct EffectItem {
  std::wstring name;
  std::vector<std::wstring> values;
  std::wstring whole;
};
// The items of an effect text, each ended by ";" (text after the last ";" is no item).
std::vector<EffectItem> SplitEffectItems(const std::wstring& text);
// Reads an effect text ("Border", "Projection" and "User" items) into effect; flags only
// accumulate, and fields an item does not give keep their value.
void ParseEffectText(const std::wstring& text, TextEffectParams& effect);

// The margins of an EditMargin text: up to four decimal values separated by runs of ",",
// missing and negative values 0.
void ParseMargins(const std::wstring& text, std::int32_t margins[kMarginCount]);

// The whole string property id of the set (any length); empty when absent.
std::wstring ReadStringProperty(IPropertySet* set, std::uint32_t id);

// Overwrites the font fields that the set holds (heights, weights as integers, the flag bytes,
// the face cut to LF_FACESIZE - 1 characters). Answers whether a numeric field was present;
// *hadFace tells whether the face was.
bool ReadFontFields(IPropertySet* set, LOGFONTW& font, bool* hadFace);
// Writes every font field into the set (the inverse of ReadFontFields).
void WriteFontFields(IPropertySet* set, const LOGFONTW& font);

}  // namespace Orvic
