/*
 * Gives text elements their fonts, text models, drawers and user effects by asking the component
 * services, and converts fonts, margins and effects between property values and records. While a
 * batch is open on the thread, the default font, the font engines and the last font object are
 * kept in one shared state; outside a batch they are looked up on every call. A service that
 * cannot be had mostly shows as a null or zero result, which callers must expect. The parsers
 * write over a record the caller supplies, so what it held beforehand can matter.
 */
#include "scene/text_elements/TextElementServices.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "framework/properties/ValueTextTokenizer.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/DefaultFont.h"
#include "runtime/services/ImplementationSelector1029.h"
#include "runtime/services/BatchReference.h"

namespace Orvic {

namespace {

// What every caption of a restore asks alike: the configuration's default font and the font
// engine of each kind. The configuration is read before a batch of work and not inside one,
// so inside a batch both are asked once and kept until the batch closes; outside a batch every
// call asks again.
struct BatchTextServices {
  std::optional<LOGFONTW> defaultFont;
  // The engine reference per kind (2D, 3D), kept for the batch once asked; none when the
  // configuration names no engine.
  struct EngineSlot {
    // Tells an engine not yet looked up from one looked up and not found; both leave engine empty.
    bool asked = false;
    std::optional<TOrvicPtr<IFontEngine>> engine;
  };
  EngineSlot engines[2];
  // The font object answered last and what it was asked for: the captions of a page mostly
  // name one font, and the engine's objects live at least as long as the batch's reference.
  struct LastFont {
    // Together with use3D this is the key for object. There is a single entry, so captions that
    // alternate between two fonts ask the engine each time.
    LOGFONTW font{};
    bool use3D = false;
    IFontObject* object = nullptr;
  };
  std::optional<LastFont> lastFont;
};

// The services of the batch open on this thread, or null outside a batch.
BatchTextServices* ServicesOfBatch() { return TBatchState<BatchTextServices>::Get(); }

// Without a configuration the number stays 0 and is still passed to FindEngineId; callers take a
// resulting id of 0 as no engine.
std::uint32_t ConfiguredFontEngineId(bool use3D) {
  int engineNumber = 0;
  TOrvicPtr<IUIConfig> config;
  if (config) engineNumber = use3D ? config->GetFont3DEngine() : config->GetFontEngine();
  return ImplementationSelector1029::FindEngineId(engineNumber);
}

LOGFONTW AskDefaultFont() {
  TOrvicPtr<IUIConfig> config;
  if (!config) return MakeDefaultUIFont();
  LOGFONTW font{};
  config->GetDefaultFont(&font);
  return font;
}

}  // namespace

// Null when there is no pool, the pool makes no object of this kind, or the object is not an edit
// text model. A model that is returned goes back through ReleaseTextModel, not delete.
IEditTextModel* CreateTextModel(int kind) {
  IEditTextModel* model = nullptr;
  WithBatchComponent<IKindObjectPool>([&](IKindObjectPool* pool) {
    if (pool == nullptr) return;
    ITextModelBase* object = pool->CreateObject(kind);
    if (object == nullptr) return;
    model = CachedDynamicCast<IEditTextModel>(object);
    // An object that cannot hold a text is of no use here; the pool takes it back at once.
    if (model == nullptr) pool->ReleaseObject(object);
  });
  return model;
}

void ReleaseTextModel(IEditTextModel* model) {
  if (model == nullptr) return;
  WithBatchComponent<IKindObjectPool>([model](IKindObjectPool* pool) {
    if (pool != nullptr) pool->ReleaseObject(model);
  });
}

IFontObject* CreateFontObject(const TextDrawRecord& record, bool use3D) {
  if (BatchTextServices* services = ServicesOfBatch()) {
    auto& slot = services->engines[use3D ? 1 : 0];
    if (!slot.asked) {
      // Set before the lookup, so that a missing engine is remembered too and not searched for
      // again by every caption of the batch.
      slot.asked = true;
      if (const std::uint32_t engineId = ConfiguredFontEngineId(use3D); engineId != 0) slot.engine.emplace(nullptr, engineId);
    }
    // Either no engine id was configured, or there was an id but no engine could be had for it.
    if (!slot.engine.has_value() || !*slot.engine) return nullptr;
    auto& last = services->lastFont;
    // The comparison covers the whole structure, including what follows the end of the face name.
    // A difference there only costs another call to the engine.
    if (last.has_value() && last->use3D == use3D && std::memcmp(&last->font, &record.font, sizeof(LOGFONTW)) == 0)
      return last->object;
    IFontObject* object = (*slot.engine)->CreateFontObject(&record, use3D ? 1 : 0);
    // A failure is not kept: the next call for that font asks again, and the last good object
    // stays remembered.
    if (object != nullptr) last = BatchTextServices::LastFont{record.font, use3D, object};
    return object;
  }
  const std::uint32_t engineId = ConfiguredFontEngineId(use3D);
  if (engineId == 0) return nullptr;
  // The engine is a shared instance of its module: the temporary reference leaves it alive
  // and with it the font objects it made.
  TOrvicPtr<IFontEngine> engine(nullptr, engineId);
  return engine ? engine->CreateFontObject(&record, use3D ? 1 : 0) : nullptr;
}

ITextDrawer* FindTextDrawer(IPellCanvas* canvas, ITextModelBase* model) {
  if (canvas == nullptr || model == nullptr) return nullptr;
  TOrvicPtr<IImplementationSelector213> selector;
  if (!selector) return nullptr;
  // The drawer must suit both the canvas's pixel format and the model's kind. The cast gives null
  // when nothing was selected or the selected object is no text drawer.
  return dynamic_cast<ITextDrawer*>(selector->Select(canvas->GetPixelFormat(), model->GetModelKind(), kTextDrawerQuery));
}

LOGFONTW GetConfiguredDefaultFont() {
  BatchTextServices* services = ServicesOfBatch();
  if (services == nullptr) return AskDefaultFont();
  if (!services->defaultFont.has_value()) services->defaultFont = AskDefaultFont();
  // Returned by value, so a caller can fill in its own copy without changing the batch's font.
  return *services->defaultFont;
}

std::uint32_t CreateUserEffect(const std::wstring& item) {
  std::uint32_t value = 0;
  TryCreateUserEffect(item, value);
  return value;
}

// Returns false and leaves value untouched when there is no effect service, which CreateUserEffect
// reports merely as 0.
bool TryCreateUserEffect(const std::wstring& item, std::uint32_t& value) {
  TOrvicPtr<ITextEffectService> service;
  if (!service) return false;
  value = service->CreateUserEffect(item.c_str());
  return true;
}

std::vector<EffectItem> SplitEffectItems(const std::wstring& text) {
  std::vector<EffectItem> items;
  std::size_t start = 0;
  // An item counts only once its ";" is found; text after the last one is not returned.
  for (std::size_t end = text.find(L';'); end != std::wstring::npos; end = text.find(L';', start)) {
    EffectItem item;
    item.whole = text.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = item.whole.find(L':');
    // An item without a colon keeps an empty name, so ParseEffectText passes over it.
    if (colon == std::wstring::npos) {
      items.push_back(std::move(item));
      continue;
    }
    item.name = item.whole.substr(0, colon);
    const std::wstring values = item.whole.substr(colon + 1);
    std::size_t from = 0;
    // Empty values keep their place: "a,,b" gives three values and "a," gives two, the last one
    // empty. That is why from may equal the size. Nothing after the colon gives no values at all.
    while (from <= values.size() && !values.empty()) {
      const std::size_t comma = values.find(L',', from);
      item.values.push_back(values.substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from));
      if (comma == std::wstring::npos) break;
      from = comma + 1;
    }
    items.push_back(std::move(item));
  }
  return items;
}

void ParseMargins(const std::wstring& text, std::int32_t margins[kMarginCount]) {
  // Margins the text does not give end up 0 and do not keep their former value.
  std::fill(margins, margins + kMarginCount, 0);
  ValueTextTokenizer tokens(text);
  std::wstring_view token;
  for (int i = 0; i < kMarginCount && tokens.Next(L",", token); ++i) margins[i] = ClampSizeToLayout(ParseDecimalInt32(token));
}

std::wstring ReadStringProperty(IPropertySet* set, std::uint32_t id) {
  if (set == nullptr || set->HasString(id) == 0) return std::wstring();
  const int length = std::max(0, set->GetStringLength(id));
  // One place more than the length, for the terminator GetString is given room for; the resize
  // below cuts the text at the first terminator. A missing property and an empty text both give an
  // empty string, so callers that must tell them apart ask HasString.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  set->GetString(id, text.data(), length + 1, 0);
  text.resize(std::wstring_view(text.c_str()).size());
  return text;
}

// Only the fields the set holds are replaced. The result speaks for the numeric fields alone; a
// face name is reported through hadFace, which may be null.
bool ReadFontFields(IPropertySet* set, LOGFONTW& font, bool* hadFace) {
  bool numeric = false;
  LONG* ints[kFontIntFieldCount] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation,
                                    &font.lfWeight};
  BYTE* bytes[kFontByteFieldCount] = {&font.lfItalic,        &font.lfUnderline,    &font.lfStrikeOut,
                                      &font.lfCharSet,       &font.lfOutPrecision, &font.lfClipPrecision,
                                      &font.lfQuality,       &font.lfPitchAndFamily};
  // Property ids run on from kFontHeightId and kFontItalicId in the order of the two arrays, so
  // reordering an array would put values in the wrong fields. WriteFontFields relies on the same
  // order.
  for (std::uint32_t i = 0; i < kFontIntFieldCount; ++i) {
    if (set->HasInt(kFontHeightId + i) == 0) continue;
    *ints[i] = set->GetInt(kFontHeightId + i, 0);
    numeric = true;
  }
  for (std::uint32_t i = 0; i < kFontByteFieldCount; ++i) {
    if (set->HasByte(kFontItalicId + i) == 0) continue;
    *bytes[i] = set->GetByte(kFontItalicId + i, 0);
    numeric = true;
  }
  const bool face = set->HasString(kFontFaceNameId) != 0;
  // A longer face is read whole and cut to the field.
  if (face) SetFontFaceName(font, ReadStringProperty(set, kFontFaceNameId));
  if (hadFace != nullptr) *hadFace = face;
  return numeric;
}

void WriteFontFields(IPropertySet* set, const LOGFONTW& font) {
  const LONG ints[kFontIntFieldCount] = {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation,
                                         font.lfWeight};
  const BYTE bytes[kFontByteFieldCount] = {font.lfItalic,   font.lfUnderline,    font.lfStrikeOut,
                                           font.lfCharSet,  font.lfOutPrecision, font.lfClipPrecision,
                                           font.lfQuality,  font.lfPitchAndFamily};
  for (std::uint32_t i = 0; i < kFontIntFieldCount; ++i) set->SetInt(kFontHeightId + i, ints[i]);
  for (std::uint32_t i = 0; i < kFontByteFieldCount; ++i) set->SetByte(kFontItalicId + i, bytes[i]);
  std::wstring face;
  // The bound matters as well as the terminator: a name that fills the whole field has none.
  for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i] != u'\0'; ++i) {
    const char32_t unit = font.lfFaceName[i];
    const char32_t next = i + 1 < LF_FACESIZE ? font.lfFaceName[i + 1] : 0;
    // A surrogate pair becomes one character: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
    // 0x1F600, and the second half is then skipped. An unpaired half is copied as it is.
    if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      face.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)));
      ++i;
      continue;
    }
    face.push_back(static_cast<wchar_t>(unit));
  }
  set->SetString(kFontFaceNameId, face.c_str());
}

// Works over what effect already holds: flags are only added, and effects the text does not name
// stay as they were. If a name occurs twice, the later item's values win. Unknown names are
// ignored.
void ParseEffectText(const std::wstring& text, TextEffectParams& effect) {
  for (const EffectItem& item : SplitEffectItems(text)) {
    if (item.name == L"Border") {
      if (item.values.empty()) continue;
      effect.flags |= kTextEffectBorder;
      // A single value colours both; a second value replaces borderColor2 only.
      effect.borderColor1 = effect.borderColor2 = ParseHexUInt32(item.values[0]);
      if (item.values.size() > 1) effect.borderColor2 = ParseHexUInt32(item.values[1]);
      if (item.values.size() > 2) effect.borderWidth = ParseDecimalInt32(item.values[2]);
    } else if (item.name == L"Projection") {
      // The offsets return to 1 before the values are looked at, so "Projection:;" resets them
      // without turning the projection on.
      effect.projectionOffsetX = 1;
      effect.projectionOffsetY = 1;
      if (item.values.empty()) continue;
      effect.flags |= kTextEffectProjection;
      effect.projectionColor = ParseHexUInt32(item.values[0]);
      if (item.values.size() > 1) effect.projectionOffsetX = ParseDecimalInt32(item.values[1]);
      if (item.values.size() > 2) effect.projectionOffsetY = ParseDecimalInt32(item.values[2]);
    } else if (item.name == L"User") {
      // The service gets the whole item, name included, not the split values.
      effect.userEffect = CreateUserEffect(item.whole);
    }
  }
}

}  // namespace Orvic
