#include "scene/text_elements/CTextElement.h"

#include <cstring>
#include <new>
#include <string_view>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ValueTextTokenizer.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/memory/SmallBlockPool.h"
#include "runtime/services/DefaultFont.h"
#include "scene/text_elements/TextElementServices.h"

using namespace Orvic;

namespace Orvic {

namespace {

// The per-state properties: font text, colour and effect text of each state.
struct StateKeys {
  std::uint32_t font;
  std::uint32_t color;
  std::uint32_t effect;
};
constexpr StateKeys kStateKeys[kStateCount] = {
    {0x100204, kPropTextColor, kPropTextEffect},  // TextFont, TextColor, TextEffect
    {0x100205, 0x100207, 0x10020E},               // TextFontHover, TextColorHover, TextEffectHover
    {0x100206, 0x100208, 0x10020F},               // TextFontPressed, TextColorPressed, TextEffectPressed
    {0x100212, 0x100213, 0x100214},               // TextFontDisable, TextColorDisable, TextEffectDisable
};

// The fields of a font text.
constexpr int kFontTextFieldCount = 14;

bool IsValidState(int index) { return index >= 0 && index < kStateCount; }

// The text of id where the set keeps it; a set that cannot lend its texts gives a copy, kept
// in copy. Null when the set holds no such text.
const wchar_t* LentText(IPropertySet* set, std::uint32_t id, std::wstring& copy) {
  if (const wchar_t* text = set->GetStringPtr(id)) return text;
  if (set->HasString(id) == 0) return nullptr;
  copy = ReadStringProperty(set, id);
  return copy.c_str();
}

}  // namespace

// A page makes and frees one of these per caption: it stays within one block of the module's
// small-block pool rather than taking the process allocator's road.
static_assert(sizeof(CTextElement) + kBlockHeadBytes <= kLargestSmallBlock);

CTextElement::CTextElement() {
  // State 0 exists from the start with the configuration's default font; the others only when
  // a property mentions them or they are selected.
  EnsureSlot(kStateNormal);
  EnsureFont(kStateNormal);
}

CTextElement::~CTextElement() { Uninit(); }

void CTextElement::Uninit() {
  // A state without a record holds the defaults and owns nothing, and a record that owns no
  // layout or effect has nothing to give back: the records themselves stay unread.
  for (int index = 0; index < kStateCount; ++index) {
    if ((m_owning & (1u << index)) != 0) DropSlot(index);
  }
  m_present = 0;
}

const TextStateRecord* CTextElement::GetStateRecord(int index) const {
  return IsValidState(index) && IsPresent(index) ? &m_records[index] : nullptr;
}

void CTextElement::DropSlot(int index) {
  TextStateRecord& record = m_records[index];
  delete record.layout;
  delete record.effect;
  record.layout = nullptr;
  record.effect = nullptr;
  m_owning = static_cast<std::uint8_t>(m_owning & ~(1u << index));
  m_present = static_cast<std::uint8_t>(m_present & ~(1u << index));
}

TextStateRecord& CTextElement::EnsureSlot(int index) {
  // A state without a record owns nothing (its records went with it), so the slot starts over
  // from the defaults without reading what it held.
  if (!IsPresent(index)) {
    m_records[index] = TextStateRecord{};
    m_present = static_cast<std::uint8_t>(m_present | (1u << index));
  }
  return m_records[index];
}

template <class Params>
Params& CTextElement::EnsureOwned(int index, Params* TextStateRecord::*member) {
  Params*& params = m_records[index].*member;
  if (params == nullptr) {
    params = new Params();
    m_owning = static_cast<std::uint8_t>(m_owning | (1u << index));
  }
  return *params;
}

TextLayoutParams& CTextElement::EnsureLayout(int index) { return EnsureOwned(index, &TextStateRecord::layout); }

LOGFONTW& CTextElement::EnsureFont(int index) {
  TextStateRecord& record = m_records[index];
  if (record.font == nullptr) {
    // A font that a state's text only partly gives starts as the default font.
    m_fonts[index] = GetConfiguredDefaultFont();
    record.font = &m_fonts[index];
  }
  return m_fonts[index];
}

TextEffectParams& CTextElement::EnsureEffect(int index) { return EnsureOwned(index, &TextStateRecord::effect); }

// ---------------------------------------------------------------------------------------
// Forwarding to the inner element
// ---------------------------------------------------------------------------------------

int CTextElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  return m_inner ? m_inner->Draw(canvas, x, y, clip) : 0;
}

BOOL CTextElement::HitTest(int x, int y) { return m_inner ? m_inner->HitTest(x, y) : 0; }

void CTextElement::SetAlpha(int alpha) {
  if (m_inner) m_inner->SetAlpha(alpha);
}

void CTextElement::Set3DMode(BOOL mode) {
  Store3DMode(mode != 0);
  if (m_inner) m_inner->Set3DMode(mode);
}

int CTextElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr || !m_inner) return 0;
  return m_inner->CollectPaintRecords(list, x, y, clip);
}

const wchar_t* CTextElement::GetText() { return m_inner ? m_inner->GetText() : nullptr; }

void CTextElement::SetDrawOption(int value) {
  if (m_inner) m_inner->SetDrawOption(value);
}

void CTextElement::SelectState(int index) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  if (!IsValidState(index)) return;
  if (IsPresent(index)) {
    m_nCurrent = index;
    if (m_inner) m_inner->ApplyTextStyle(&m_records[index]);
  } else {
    // A state first seen here keeps the look the text has; selecting it again applies it.
    EnsureSlot(index);
    EnsureFont(index);
    m_nCurrent = index;
  }
  if (m_inner) {
    m_nWidth = m_inner->GetWidth();
    m_nHeight = m_inner->GetHeight();
  }
}

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

void CTextElement::SetWidthLimit(int width) {
  {
    ComponentCallGuard guard(this);
    if (!guard.Entered()) return;
    EnsureSlot(m_nCurrent).width = width;
  }
  SelectState(m_nCurrent);
}

BOOL CTextElement::LoadFromPropertySet(IPropertySet* set) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (set == nullptr) return 0;
  bool applied = false;
  TextStateRecord& current = EnsureSlot(m_nCurrent);
  if (set->HasByte(kPropAlpha) != 0) {
    EnsureLayout(m_nCurrent).alpha = set->GetByte(kPropAlpha, 0);
    applied = true;
  }
  const bool vertical = set->HasInt(kPropVerticalCaption) != 0;
  const bool interval = set->HasInt(kPropVertInterval) != 0;
  if (vertical || interval) {
    auto* temporary = new CPropertySet();
    if (vertical) set->CopyIntTo(temporary, kPropVerticalCaption);
    if (interval) set->CopyIntTo(temporary, kPropVertInterval);
    if (m_inner) m_inner->LoadFromPropertySet(temporary);
    delete temporary;
    applied = true;
  }
  bool options = false;
  if (set->HasInt(kMultiLinePropertyId) != 0) {
    const bool on = set->GetInt(kMultiLinePropertyId, 0) == 1;
    for (int index = 0; index < kStateCount; ++index) {
      if (!IsPresent(index)) continue;
      TextStateRecord& record = m_records[index];
      record.options = on ? record.options | kTextOptionMultiLine : record.options & ~kTextOptionMultiLine;
    }
    options = true;
  }
  const struct {
    std::uint32_t id;
    std::uint32_t bit;
  } kOptionKeys[] = {{kPropWordBreak, kTextOptionWordBreak},
                     {kPropAutoChangeLine, kTextOptionAutoLine},
                     {kPropNumber, kTextOptionNumberOnly},
                     {kPropPassword, kTextOptionPassword}};
  for (const auto& key : kOptionKeys) {
    if (set->HasInt(key.id) == 0) continue;
    const bool on = set->GetInt(key.id, 0) == 1;
    current.options = on ? current.options | key.bit : current.options & ~key.bit;
    options = true;
  }
  if (set->HasByte(kPropAlignMode) != 0) {
    current.alignment = set->GetByte(kPropAlignMode, 0);
    options = true;
  }
  if (set->HasInt(kPropWidth) != 0) current.width = set->GetInt(kPropWidth, 0);
  if (set->HasInt(kPropMaxLineCount) != 0) EnsureLayout(m_nCurrent).maxLineCount = set->GetInt(kPropMaxLineCount, 0);
  if (set->HasInt(kPropMaxCharaters) != 0) EnsureLayout(m_nCurrent).maxChars = set->GetInt(kPropMaxCharaters, 0);
  if (set->HasDWord(kPropEditSelectBGColor) != 0)
    EnsureLayout(m_nCurrent).selectBgColor = static_cast<COLORREF>(set->GetDWord(kPropEditSelectBGColor, 0));
  if (set->HasDWord(kPropEditSelectTextColor) != 0)
    EnsureLayout(m_nCurrent).selectTextColor = static_cast<COLORREF>(set->GetDWord(kPropEditSelectTextColor, 0));
  if (set->HasInt(kPropLineSpacing) != 0) EnsureLayout(m_nCurrent).lineSpacing = set->GetInt(kPropLineSpacing, 0);
  if (set->HasString(kPropEditMargin) != 0 && set->GetStringLength(kPropEditMargin) < kTextPropertyChars)
    ParseMargins(ReadStringProperty(set, kPropEditMargin), EnsureLayout(m_nCurrent).margins);
  applied = applied || options;
  if (options && m_inner) m_inner->Set3DMode(Is3DMode() ? 1 : 0);
  for (int state = 0; state < kStateCount; ++state) {
    if (LoadState(set, state, kStateKeys[state].font, kStateKeys[state].color, kStateKeys[state].effect)) applied = true;
  }
  std::wstring copied;
  if (const wchar_t* caption = LentText(set, kCaptionPropertyId, copied)) {
    if (m_inner) {
      // The text is laid out in the font of the state it is shown in, once, not first in the
      // font it had before.
      m_inner->SetLogFont(EnsureSlot(m_nCurrent).font);
      m_inner->SetText(caption);
    }
    applied = true;
  }
  SelectState(m_nCurrent);
  return applied ? 1 : 0;
}

bool CTextElement::LoadState(IPropertySet* set, int index, std::uint32_t fontId, std::uint32_t colorId,
                             std::uint32_t effectId) {
  std::wstring copied;
  const wchar_t* fontText = LentText(set, fontId, copied);
  const bool hasColor = set->HasDWord(colorId) != 0;
  const bool hasEffect = set->HasString(effectId) != 0;
  if (fontText == nullptr && !hasColor && !hasEffect) return false;
  TextStateRecord& record = EnsureSlot(index);
  if (fontText != nullptr && fontText[0] != L'\0') ParseFontText(fontText, EnsureFont(index));
  if (hasColor) record.textColor = static_cast<COLORREF>(set->GetDWord(colorId, 0));
  if (hasEffect && set->GetStringLength(effectId) > 0)
    ParseEffectText(ReadStringProperty(set, effectId), EnsureEffect(index));
  return true;
}

void CTextElement::ParseFontText(std::wstring_view text, LOGFONTW& font) {
  // The captions of a page mostly name one font: the last text read, from the same font, is
  // answered from what it gave.
  struct LastRead {
    std::wstring text;
    LOGFONTW from{};
    LOGFONTW to{};
  };
  thread_local LastRead last;
  if (text == last.text && std::memcmp(&font, &last.from, sizeof(LOGFONTW)) == 0) {
    font = last.to;
    return;
  }
  const LOGFONTW from = font;
  ReadFontFields(text, font);
  try {
    last.text.assign(text);
    last.from = from;
    last.to = font;
  } catch (const std::bad_alloc&) {
    last.text.clear();
    last.from = LOGFONTW{};
  }
}

void CTextElement::ReadFontFields(std::wstring_view text, LOGFONTW& font) {
  LONG* ints[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
  BYTE* bytes[] = {&font.lfItalic,   &font.lfUnderline,    &font.lfStrikeOut,     &font.lfCharSet,
                   &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily};
  constexpr int kIntCount = static_cast<int>(std::size(ints));
  constexpr int kByteCount = static_cast<int>(std::size(bytes));
  static_assert(kIntCount + kByteCount + 1 == kFontTextFieldCount);
  ValueTextTokenizer tokens(text);
  std::wstring_view field;
  for (int i = 0; i < kFontTextFieldCount && tokens.Next(L";", field); ++i) {
    if (i < kIntCount) {
      *ints[i] = ParseDecimalInt32(field);
    } else if (i < kIntCount + kByteCount) {
      *bytes[i - kIntCount] = static_cast<BYTE>(ParseDecimalInt32(field) & 0xFF);
    } else {
      SetFontFaceName(font, field);
    }
  }
}

}  // namespace Orvic

