// Index: construction and the shared default font; ranges (measure, delete, split, copy,
// text); settings and fonts; drawing and paint records.
#include "text/richtext/RichTextTextElement.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IDrawers.h"
#include "orvic/IFontEngine.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITextModel.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

namespace {

// The configuration's default font, its font object and the object's numbers, made by the
// first text element of the process.
struct RichTextSharedFont {
  LOGFONTW logFont{};
  // Stays null, with height and ideograph width 0, when the font engine makes no object; elements
  // then measure every character as 0 until a font can be made.
  IFontObject* font = nullptr;
  int height = 0;
  int ideographWidth = 0;
};

// Null makes the next text element fill the shared record; otherwise it points at the static
// inside RichTextDefaultFont.
RichTextSharedFont* g_pRichTextSharedFont = nullptr;

const RichTextSharedFont& RichTextDefaultFont() {
  if (g_pRichTextSharedFont == nullptr) {
    static RichTextSharedFont shared;
    // The static is initialised only once, so a refill after the pointer was reset must clear it
    // here, or a failed font creation would leave the earlier font and its numbers in place.
    shared = RichTextSharedFont{};
    shared.logFont = GetConfiguredDefaultFont();
    TextDrawRecord record{};
    record.font = shared.logFont;
    shared.font = CreateFontObject(record, false);
    if (shared.font != nullptr) {
      shared.height = shared.font->GetLineHeight();
      shared.ideographWidth = shared.font->GetCharWidth(kRichTextIdeograph);
    }
    // Set even when no font object could be made, so a failure is kept and not tried again for
    // each new element.
    g_pRichTextSharedFont = &shared;
  }
  return *g_pRichTextSharedFont;
}

// The paint record list's kind of a text draw record.
constexpr int kRichTextDrawRecordKind = 2;
// CollectPaintRecords casts the list's untyped record of this kind to TextDrawRecord, so the two
// sizes must agree.
static_assert(kPaintRecordSizes[kRichTextDrawRecordKind] == sizeof(TextDrawRecord));

// The eight border and projection fields.
void CopyRichTextEffectFields(const TextDrawRecord& from, TextDrawRecord& to) {
  to.borderOn = from.borderOn;
  to.borderColor1 = from.borderColor1;
  to.borderColor2 = from.borderColor2;
  to.borderWidth = from.borderWidth;
  to.projectionOn = from.projectionOn;
  to.projectionColor = from.projectionColor;
  to.projectionOffsetX = from.projectionOffsetX;
  to.projectionOffsetY = from.projectionOffsetY;
}

bool IsRichTextWordBreak(wchar_t c) { return c == L' ' || (c >= L'\x4E00' && c <= L'\x9FA5'); }

}  // namespace

// Only the pointer is reset. Elements already constructed hold their own copy of the font pointer
// and numbers and keep using them.
void RichTextTextElement::ForgetSharedDefaultFontForTest() { g_pRichTextSharedFont = nullptr; }

// Copies the shared font's numbers rather than making a font for each element. The model gets no
// font here; PrepareModel hands it over before each draw.
RichTextTextElement::RichTextTextElement(int kind, std::uint32_t selectTextColor)
    : RichTextElement(kind), m_selectTextColor(selectTextColor) {
  m_pModel = CreateTextModel(kEditTextModelKind);
  const RichTextSharedFont& shared = RichTextDefaultFont();
  m_logFont = shared.logFont;
  m_pFont = shared.font;
  m_nFontHeight = shared.height;
  m_nIdeographWidth = shared.ideographWidth;
  m_widths.reserve(20);
}

RichTextTextElement::~RichTextTextElement() { ReleaseTextModel(m_pModel); }

void RichTextTextElement::CopyTextFrom(const RichTextTextElement& source) {
  // The copy takes the source's positions as well, which lets SplitAfter and CopyRange trim it
  // with positions of the source.
  SetRange(source.GetStart(), source.GetEnd());
  m_selectBgColor = source.m_selectBgColor;
  m_logFont = source.m_logFont;
  m_textColor = source.m_textColor;
  m_text = source.m_text;
  m_widths = source.m_widths;
  m_nTotalWidth = source.m_nTotalWidth;
  m_n3D = source.m_n3D;
  m_selectTextColor = source.m_selectTextColor;
  // Comes last because it builds the font from the description and the 3D flag copied above.
  RecreateFont();
}

// ---- ranges ----

int RichTextTextElement::MeasureRange(int first, int last) const {
  // The whole element is answered from the kept total, so every edit of the widths has to update
  // m_nTotalWidth too.
  if (first == m_nStart && last == m_nEnd && m_nStart >= 0) return m_nTotalWidth;
  if (!ContainsRange(first, last)) return 0;
  // The document re-indexes after edits; a stale range never reads past the widths.
  const std::size_t from = static_cast<std::size_t>(first - m_nStart);
  // One past the last index: in an element starting at 10, the range 12..14 sums the widths at 2,
  // 3 and 4.
  const std::size_t to = std::min(static_cast<std::size_t>(last - m_nStart) + 1, m_widths.size());
  return from < to ? std::accumulate(m_widths.begin() + from, m_widths.begin() + to, 0) : 0;
}

// Removes characters and their widths but leaves the element's start and end as they were;
// positions are stale until the document indexes again.
void RichTextTextElement::DeleteRange(int first, int last) {
  if (!ContainsRange(first, last)) return;
  const std::size_t from = static_cast<std::size_t>(first - m_nStart);
  if (from >= m_text.size()) return;
  const std::size_t to = std::min(static_cast<std::size_t>(last - m_nStart) + 1, m_text.size());
  m_text.erase(from, to - from);
  // Widths are bounded by their own count, and their sum leaves the total before they are erased,
  // while they can still be read.
  const std::size_t widthTo = std::min(to, m_widths.size());
  if (from < widthTo) {
    m_nTotalWidth -= std::accumulate(m_widths.begin() + from, m_widths.begin() + widthTo, 0);
    m_widths.erase(m_widths.begin() + from, m_widths.begin() + widthTo);
  }
}

// Cuts by copying the element and trimming both sides. With an element at 10..14 and position 11,
// keep is 2: this element keeps 10..11 and the returned one holds 12..14. The copy is made first,
// so a failed copy leaves this element untouched.
RichTextElement* RichTextTextElement::SplitAfter(int position) {
  if (position < m_nStart || position >= m_nEnd || m_nStart < 0) return nullptr;
  const std::size_t keep = static_cast<std::size_t>(position - m_nStart) + 1;
  if (keep >= m_text.size()) return nullptr;
  RichTextTextElement* rest = NewCopy();
  if (rest == nullptr) return nullptr;
  rest->DeleteRange(m_nStart, position);
  m_text.resize(keep);
  if (m_widths.size() > keep) m_widths.resize(keep);
  m_nTotalWidth = std::accumulate(m_widths.begin(), m_widths.end(), 0);
  return rest;
}

RichTextElement* RichTextTextElement::CopyRange(int first, int last) {
  if (first < m_nStart || last > m_nEnd || last < first || m_nStart < 0) return nullptr;
  RichTextTextElement* copy = NewCopy();
  if (copy == nullptr) return nullptr;
  // The tail first: both deletions count from the source's start.
  if (last < m_nEnd) copy->DeleteRange(last + 1, m_nEnd);
  // For an element at 10..19 and a copy of 12..15, the tail deletion removed indexes 6..9 and this
  // one removes 0..1. With the head gone first, index 6 would fall on position 18, and 16 and 17
  // would stay in the copy.
  if (first > m_nStart) copy->DeleteRange(m_nStart, first - 1);
  return copy;
}

void RichTextTextElement::GetText(std::wstring& out, int first, int last) const {
  out.clear();
  if (first == -1 && last == -1) {
    out = m_text;
  } else if (ContainsRange(first, last)) {
    const std::size_t from = static_cast<std::size_t>(first - m_nStart);
    // The check keeps substr from throwing on a stale range; a count running past the end is
    // simply cut short.
    if (from < m_text.size()) out = m_text.substr(from, static_cast<std::size_t>(last - first) + 1);
  }
}

int RichTextTextElement::FindWordBreak(int first, int last) const {
  if (m_nStart < 0) return -1;
  // Searches backwards so that a row keeps as much as possible: in "ab cd" at 10..14 the result is
  // 12, the space. TextLayout ends the row with the returned character and continues one after it.
  for (int position = std::min(last, m_nEnd); position >= first && position >= m_nStart; --position) {
    const std::size_t index = static_cast<std::size_t>(position - m_nStart);
    if (index < m_text.size() && IsRichTextWordBreak(m_text[index])) return position;
  }
  return -1;
}

bool RichTextTextElement::SameStyle(const RichTextTextElement& other) const {
  // The font descriptions are compared byte for byte, the whole face name array included. Text
  // effect, 3D flag and selection colours take no part.
  return m_nHorzAlign == other.m_nHorzAlign && m_nVertAlign == other.m_nVertAlign &&
         m_textColor == other.m_textColor && m_alpha == other.m_alpha &&
         std::memcmp(&m_logFont, &other.m_logFont, sizeof(LOGFONTW)) == 0;
}

// Any append value other than 1 prepends. Text and widths are joined at the same end so that index
// i still means the same character in both; the range is not changed here.
void RichTextTextElement::TakeText(const RichTextTextElement& other, int append) {
  if (append == 1) {
    m_text += other.m_text;
    m_widths.insert(m_widths.end(), other.m_widths.begin(), other.m_widths.end());
  } else {
    m_text.insert(0, other.m_text);
    m_widths.insert(m_widths.begin(), other.m_widths.begin(), other.m_widths.end());
  }
  m_nTotalWidth += other.m_nTotalWidth;
}

// ---- settings and fonts ----

void RichTextTextElement::SetTextEffect(const TextDrawRecord& effect) { CopyRichTextEffectFields(effect, m_record); }

void RichTextTextElement::LoadFont(IPropertySet* set) {
  if (set == nullptr) return;
  // Read before the font, because RecreateFont passes the flag on when it makes the font object.
  if (set->HasDWord(kProp3DMode) != 0) m_n3D = static_cast<int>(set->GetDWord(kProp3DMode, 0) & 0xFFFFFFFFu);
  if (set->HasDWord(kRichTextFontId) == 0) return;
  // The property carries the address of a LOGFONTW, which must be valid during this call; the
  // description is copied, so it is not needed afterwards.
  const auto* font = reinterpret_cast<const LOGFONTW*>(set->GetDWord(kRichTextFontId, 0));
  if (font == nullptr) return;
  m_logFont = *font;
  RecreateFont();
}

void RichTextTextElement::RecreateFont() {
  // The font is made from the record, so the record must hold the new description first.
  m_record.font = m_logFont;
  IFontObject* font = CreateFontObject(m_record, m_n3D != 0);
  if (font == nullptr) {
    // The element stays with the font it could draw with.
    if (m_pFont != nullptr) m_logFont = m_record.font = *m_pFont->GetLogFont();
    return;
  }
  m_pFont = font;
  m_nFontHeight = font->GetLineHeight();
  m_nIdeographWidth = font->GetCharWidth(kRichTextIdeograph);
  if (m_pModel != nullptr) m_pModel->SetFont(font);
}

// Every character is measured with the font, as the renderer draws it.
void RichTextTextElement::MeasureText() {
  m_widths.clear();
  m_nTotalWidth = 0;
  for (const wchar_t c : m_text) {
    // Without a font a 0 is still stored, which keeps one width for each wchar_t of the text.
    const int width = m_pFont != nullptr ? m_pFont->GetCharWidth(c) : 0;
    m_widths.push_back(width);
    m_nTotalWidth += width;
  }
}

void RichTextTextElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  // The font comes before the text, so that new text is measured with the new font.
  LoadFont(set);
  if (set->HasString(kRichTextTextId) != 0) {
    std::wstring text = ReadStringProperty(set, kRichTextTextId);
    // Equal text is not measured again and its property is taken out of the set; the widths stay
    // as they are, even if a font was loaded just above.
    if (text == m_text) {
      set->RemoveString(kRichTextTextId);
    } else {
      m_text.swap(text);
      MeasureText();
    }
  }
  if (set->HasDWord(kRichTextSelectBgColorId) != 0)
    m_selectBgColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextSelectBgColorId, 0));
  if (set->HasInt(kRichTextHorzAlignId) != 0) m_nHorzAlign = set->GetInt(kRichTextHorzAlignId, 0);
  if (set->HasInt(kRichTextVertAlignId) != 0) m_nVertAlign = set->GetInt(kRichTextVertAlignId, 0);
}

void RichTextTextElement::WriteMarkupWithDefaults(std::wstring&, const RichTextMarkupDefaults&) const {}

void RichTextTextElement::WriteTextAndEnd(std::wstring& out, std::wstring_view endTag) const {
  out += L'>';
  WriteMarkupText(out, m_text);
  out += endTag;
}

// ---- drawing ----

void RichTextTextElement::FillDrawRecord(TextDrawRecord& record, int x, int y, const RECT& clip) const {
  // Clears what the lines below do not set; Draw passes in an uninitialised record.
  record = TextDrawRecord{};
  record.selectTextColor = m_selectTextColor;
  // Only the effect fields come from m_record; the font, colours and alpha are taken from the
  // members.
  CopyRichTextEffectFields(m_record, record);
  record.clip = clip;
  record.x = x;
  record.y = y;
  record.textColor = m_textColor;
  record.selectBgColor = m_selectBgColor;
  record.alpha = m_alpha;
  record.font = m_logFont;
}

// Needs first inside the text, since substr throws beyond its end; both callers check the range
// against the text's length beforehand.
void RichTextTextElement::PrepareModel(IEditTextModel* model, int first, int last) const {
  const std::size_t from = static_cast<std::size_t>(first - m_nStart);
  const std::wstring part = m_text.substr(from, static_cast<std::size_t>(last - first) + 1);
  model->SetText(part.c_str());
  if (m_pFont != nullptr) model->SetFont(m_pFont);
  // The selection is cut to the drawn range. With 10..14 drawn and 12..20 selected, s is 2 and n
  // is 3, giving columns 2 to 5 with the end exclusive. Without an overlap both are 0, an empty
  // selection that also replaces one left from the draw before.
  const int selFirst = std::max(first, m_nSelStart);
  const int selLast = std::min(last, m_nSelEnd);
  // The selected part as its first index and length after first, on the one line.
  const int s = m_nSelStart >= 0 && selFirst <= selLast ? selFirst - first : 0;
  const int n = m_nSelStart >= 0 && selFirst <= selLast ? selLast - selFirst + 1 : 0;
  model->SetSelection(TextPosition{0, s}, TextPosition{0, s + n});
}

void RichTextTextElement::Draw(IPellCanvas* target, int x, int y, int first, int last, const RECT& clip) {
  if (target == nullptr || m_pModel == nullptr || !ContainsRange(first, last)) return;
  // The range may fit the element's positions while its text is already shorter; such a stale
  // range draws nothing.
  if (static_cast<std::size_t>(last - m_nStart) >= m_text.size()) return;
  TextDrawRecord record;
  FillDrawRecord(record, x, y, clip);
  PrepareModel(m_pModel, first, last);
  // A canvas for which no drawer is found leaves the text undrawn.
  if (ITextDrawer* drawer = FindTextDrawer(target, m_pModel)) drawer->DrawText(target, m_pModel, &record);
}

int RichTextTextElement::CollectPaintRecords(PaintRecordList* list, PaintRecordPair* pairs, int* count, int x, int y,
                                             int first, int last, const RECT& clip) {
  // On entry count is the room in pairs; on success it becomes the number written.
  if (list == nullptr || pairs == nullptr || count == nullptr || *count < 1) return 0;
  if (!ContainsRange(first, last) || static_cast<std::size_t>(last - m_nStart) >= m_text.size()) return 0;
  auto* record = static_cast<TextDrawRecord*>(list->NewRecord(kRichTextDrawRecordKind));
  // Another model than m_pModel, so that the element's own draws do not alter what the pair refers
  // to. The cast gives null if the list's model is of another type.
  auto* model = dynamic_cast<IEditTextModel*>(list->AddTextModel(kPaintRecordTextModelKind));
  if (record == nullptr || model == nullptr) return 0;
  FillDrawRecord(*record, x, y, clip);
  PrepareModel(model, first, last);
  pairs[0].drawer = model;
  pairs[0].record = record;
  *count = 1;
  return 1;
}

}  // namespace Orvic
