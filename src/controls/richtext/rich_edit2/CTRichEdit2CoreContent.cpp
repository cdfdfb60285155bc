// CTRichEdit2Core: building elements from markup and plain text, inserting them at the caret,
// clearing, reading the content back as text or markup, deleting ranges.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include "controls/richtext/MarkupContent.h"
#include "controls/richtext/MarkupTagSettings.h"
#include "controls/richtext/MarkupValues.h"
#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/DefaultFont.h"
#include "runtime/trace/SharedLog.h"
#include "text/markup/MarkupFontAttributes.h"
#include "text/markup/TextEffectText.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/RichTextLinkElement.h"
#include "text/richtext/RichTextMarkupWriter.h"

namespace Orvic {

namespace {

// An attribute under its long name, else (absent or empty) under its short one.
std::wstring RichEdit2Attribute(const MarkupToken* token, std::wstring_view name, std::wstring_view alias = {}) {
  if (token == nullptr) return std::wstring();
  return alias.empty() ? token->GetAttribute(name) : token->GetAttributeOrAlias(name, alias);
}

// A pointer as the 32-bit-wide DWORD value the element settings carry.
DWORD_PTR RichEdit2Pointer(const void* pointer) { return reinterpret_cast<DWORD_PTR>(pointer); }

// The pieces and breaks of pasted plain text in order. In multi-line mode every non-empty
// piece between line feeds, each followed by a break while the pieces and breaks so far are
// shorter than the text (none after the last piece unless line feeds end the text); in
// single-line mode only the first non-empty piece. Pieces keep their carriage returns.
template <typename Piece, typename Break>
void ForEachPastedPiece(const std::wstring& text, bool multiLine, Piece&& piece, Break&& lineBreak) {
  std::size_t written = 0;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t feed = text.find(L'\n', begin);
    const std::size_t end = feed == std::wstring::npos ? text.size() : feed;
    if (end > begin) {
      piece(std::wstring_view(text.data() + begin, end - begin));
      if (!multiLine) return;
      written += end - begin;
      if (written < text.size()) {
        lineBreak();
        ++written;
      }
    }
    if (feed == std::wstring::npos) return;
    begin = feed + 1;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Building elements
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::SetRunStyle(IPropertySet* set, std::uint32_t colour, const LOGFONTW& font) const {
  set->SetDWord(kProp3DMode, static_cast<DWORD_PTR>(Mode3D()));
  set->SetDWord(kRichTextSelectBgColorId, m_selectBgColor);
  set->SetDWord(kRichTextTextColorId, colour);
  set->SetDWord(kRichTextFontId, RichEdit2Pointer(&font));
  set->SetDWord(kRichTextSelectTextColorId, m_selectTextColor);
}

LOGFONTW CTRichEdit2Core::BuildFont(const MarkupToken* token) const {
  LOGFONTW font = m_defaultFont;
  if (token == nullptr) return font;
  // The font attributes go by their long names only.
  ApplyMarkupFontAttributes(font, [&](std::wstring_view name, std::wstring_view) { return token->GetAttribute(name); });
  return font;
}

TextDrawRecord CTRichEdit2Core::ReadTextEffect(const MarkupToken* token) const {
  const std::wstring effect = RichEdit2Attribute(token, L"ef");
  if (effect.empty()) return m_defaultEffect;
  TextDrawRecord record{};
  TextEffectText{}.Parse(effect.c_str(), record);
  return record;
}

void CTRichEdit2Core::BuildFontRun(const MarkupToken* token, const wchar_t* text) {
  if (token == nullptr || text == nullptr || text[0] == L'\0') return;
  auto* run = new RichTextFontElement();
  if (run == nullptr) return;
  const std::uint32_t colour = ReadMarkupColour(RichEdit2Attribute(token, L"color", L"c"), m_textColor);
  run->SetTextEffect(ReadTextEffect(token));
  const LOGFONTW font = BuildFont(token);
  CPropertySetHolder set;
  if (set) {
    SetRunStyle(set.Get(), colour, font);
    set->SetString(kRichTextTextId, text);
    run->LoadFromPropertySet(set.Get());
  }
  m_pending.push_back(run);
}

void CTRichEdit2Core::BuildLink(const MarkupToken* token, const wchar_t* text) {
  if (token == nullptr || text == nullptr || text[0] == L'\0') return;
  auto* link = new RichTextLinkElement();
  if (link == nullptr) return;
  const MarkupLinkSettings settings = ReadMarkupLinkSettings(*token, m_linkColor, m_linkHoverColor);
  link->SetTextEffect(ReadTextEffect(token));
  const LOGFONTW font = BuildFont(token);
  CPropertySetHolder set;
  if (set) {
    WriteMarkupLinkSettings(*set.Get(), settings, font, text, Mode3D());
    set->SetDWord(kRichTextSelectBgColorId, m_selectBgColor);
    set->SetDWord(kRichTextSelectLinkColorId, m_selectLinkColor);
    link->LoadFromPropertySet(set.Get());
  }
  m_pending.push_back(link);
}

void CTRichEdit2Core::BuildImage(const MarkupToken* token) {
  if (token == nullptr) return;
  auto* image = new RichTextImageElement();
  if (image == nullptr) return;
  const MarkupImageSettings settings = ReadMarkupImageSettings(*token, m_nDefaultVAlign);
  CPropertySetHolder set;
  if (set) {
    WriteMarkupImageSettings(*set.Get(), settings, Scene(), dynamic_cast<IElementHost*>(m_text.Get()), Mode3D());
    image->LoadFromPropertySet(set.Get());
  }
  m_pending.push_back(image);
}

void CTRichEdit2Core::BuildLineBreak() {
  if (RichTextLineBreakElement* lineBreak = NewLineBreakElement(m_eventBag.Get(), m_nDefaultRowHeight))
    m_pending.push_back(lineBreak);
}

// ---------------------------------------------------------------------------------------
// Inserting
// ---------------------------------------------------------------------------------------

bool CTRichEdit2Core::IsFull() { return m_nMaxCharacters >= 0 && GetTextLength() >= m_nMaxCharacters; }

bool CTRichEdit2Core::InsertPending() {
  if (!m_text) return !Ended();
  ElementHostUpdate update(ElementHost());
  // 1. The insertion replaces the selection.
  if (HasSelection() || m_pSelectedObject != nullptr) {
    InvalidateElement(m_text.Get());
    DeleteSelection();
  }
  // 2. The elements go after the caret index, which moves past them.
  m_nCaretIndex = m_text->InsertElements(m_pending, m_nCaretIndex);
  for (RichTextElement* element : m_pending) delete element;
  m_pending.clear();
  // 3. A single line scrolls the caret two pixels inside the right margin.
  if (m_bMultiLine == 0) {
    POINT caret{};
    m_text->GetCaretPos(&caret, m_nCaretIndex);
    const int x = caret.x + m_originX;
    const int right = ClientSize().cx - m_marginRight;
    if (x > right) m_originX += right - x - kRichEdit2CaretRightGap;
    UpdateVisibleRows();
    MoveContent();
  }
  // 4. The caret's row at the view's bottom.
  FollowCaretRow();
  // 5. Reports and the caret.
  if (!FireContentOffset() || !ReportContentSize()) return false;
  PlaceCaret(kRichEdit2CaretOther);
  return true;
}

void CTRichEdit2Core::FollowCaretRow() {
  if (m_bAutoBottom != 0) {
    m_nCaretRow = m_text->RowFromChar(m_nCaretIndex);
    ScrollRowIntoViewBottom(m_nCaretRow);
    UpdateVisibleRows();
    MoveContentIfScrolled();
  } else {
    UpdateVisibleRows();
  }
}

void CTRichEdit2Core::InsertHtmlString(const wchar_t* markup) {
  if (markup == nullptr || markup[0] == L'\0' || !m_text || IsFull()) return;
  const ComponentCallGuard guard(this);
  // Markup breaks lines only with its tags.
  const std::wstring copy = CleanMarkupText(markup, true);
  if (m_parser.Parse(copy.c_str()) == 0) {
    LogMarkupFailure();
    return;
  }
  ForEachMarkupRun(
      m_parser, [&](const MarkupToken& token, const wchar_t* text) { BuildFontRun(&token, text); },
      [&](const MarkupToken& token, const wchar_t* text) { BuildLink(&token, text); },
      [&](const MarkupToken& token) { BuildImage(&token); },
      [&] {
        if (m_bMultiLine != 0) BuildLineBreak();
      });
  if (!InsertPending()) return;
}

void CTRichEdit2Core::LogMarkupFailure() {
  wchar_t name[kRichEdit2NameChars] = {};
  if (UILib() != nullptr) UILib()->GetControlName(GetControlID(), name, kRichEdit2NameChars);
  LogToSharedLogger(std::wstring(L"在RichEdit控件") + name + L"中解析html字符串失败\n", kRichEdit2LogLevel);
}

void CTRichEdit2Core::MoveCaretToEnd() {
  ClearSelection();
  m_pSelectedObject = nullptr;
  RestoreCaretColour();
  m_nCaretIndex = GetTextLength() - 1;
  PlaceCaret(kRichEdit2CaretOther);
}

int CTRichEdit2Core::AppendHtmlString(const wchar_t* markup) {
  if (markup == nullptr || markup[0] == L'\0') return 0;
  const ComponentCallGuard guard(this);
  MoveCaretToEnd();
  InsertHtmlString(markup);
  return 1;
}

void CTRichEdit2Core::BuildPlainText(const wchar_t* text) {
  const std::wstring copy = CleanMarkupText(text, false);
  // One empty token stands for every run: the runs take the control's defaults.
  const MarkupToken plain;
  SplitPlainTextLines(
      copy, [&](const std::wstring& piece) { BuildFontRun(&plain, piece.c_str()); }, [&] { BuildLineBreak(); });
}

void CTRichEdit2Core::InsertText(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0' || !m_text || IsFull()) return;
  const ComponentCallGuard guard(this);
  BuildPlainText(text);
  if (!InsertPending()) return;
}

void CTRichEdit2Core::AppendText(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0' || !m_text || IsFull()) return;
  const ComponentCallGuard guard(this);
  MoveCaretToEnd();
  BuildPlainText(text);
  if (!InsertPending()) return;
}

std::wstring CTRichEdit2Core::PlainTextToMarkup(const std::wstring& text) const {
  const bool multiLine = m_bMultiLine != 0;
  std::wstring result = multiLine ? L"<font>" : L"";
  ForEachPastedPiece(
      text, multiLine, [&](std::wstring_view piece) { result += piece; }, [&] { result += L"<br>"; });
  if (!multiLine) return result;
  result += L"</font>";
  std::erase_if(result, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return result;
}

void CTRichEdit2Core::BuildPastedText(const std::wstring& text) {
  // One empty token stands for every run, as the markup form's plain font tag would.
  const MarkupToken plain;
  ForEachPastedPiece(
      text, m_bMultiLine != 0,
      [&](std::wstring_view piece) { BuildFontRun(&plain, CleanMarkupText(std::wstring(piece).c_str(), true).c_str()); },
      [&] { BuildLineBreak(); });
}

// ---------------------------------------------------------------------------------------
// Clearing, reading back and deleting
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::Clear() {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  m_text->Clear();
  m_nSelStart = m_nSelEnd = -1;
  m_pSelectedObject = nullptr;
  m_originX = m_caretX = m_marginLeft;
  m_originY = m_caretY = m_marginTop;
  if (m_bMultiLine == 0) MoveContent();
  m_nCaretIndex = -1;
  PlaceCaret(kRichEdit2CaretOther);
  if (!FireContentOffsetOf(0, 0) || !ReportContentSize()) return;
  InvalidateElements();
}

int CTRichEdit2Core::GetTextLength() {
  if (!m_text) return 0;
  const int count = m_text->GetElementCount();
  if (count <= 0) return 0;
  const RichTextElement* last = m_text->GetElement(count - 1);
  return last != nullptr ? last->GetEnd() + 1 : 0;
}

int CTRichEdit2Core::GetLineCount() { return m_text ? m_text->GetRowCount() : 0; }

int CTRichEdit2Core::GetElementCount(int kind) { return m_text ? m_text->CountElementsOfKind(kind) : 0; }

int CTRichEdit2Core::GetText(wchar_t* buffer, int size, int first, int last) {
  if (size <= 0) size = 1;
  const int length = GetTextLength();
  if (buffer == nullptr || length <= 0) return 0;
  if (last < first) std::swap(first, last);
  first = std::max(first, 0);
  if (last >= length) last = length - 1;
  std::wstring text;
  m_text->GetText(text, first, last);
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::wmemcpy(buffer, text.data(), count);
  buffer[count] = L'\0';
  return static_cast<int>(count) + 1;
}

int CTRichEdit2Core::GetHtmlString(wchar_t* buffer, int size) {
  if (!m_text) return 0;
  // Against the box's default effect, so that a run drawn in it writes no "ef" of its own.
  const RichTextMarkupDefaults defaults{&m_defaultFont, m_textColor, m_linkColor, m_linkHoverColor, &m_defaultEffect};
  return m_text->GetAllText(&defaults, buffer, size);
}

void CTRichEdit2Core::DeleteText(int first, int last) {
  const int count = GetTextLength();
  if (first >= count || last < 0 || last < first || !m_text) return;
  const ComponentCallGuard guard(this);
  m_pSelectedObject = nullptr;
  m_nSelStart = std::max(first, 0);
  m_nSelEnd = std::min(last, count - 1);
  DeleteRule();
}

// ---------------------------------------------------------------------------------------
// Typing
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::OnChar(wchar_t character) {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  // 1. A selection is replaced, and drawn again without its fill; whether the content filled
  // the view is noted first. Otherwise the rows the character changes draw themselves.
  bool filledView = false;
  if (HasSelection() || m_pSelectedObject != nullptr) {
    filledView = m_text->GetHeight() >= ViewHeight();
    DeleteSelection();
    PlaceCaret(kRichEdit2CaretOther);
    InvalidateElements();
  }
  // 2. The keyboard selection starts again from the caret.
  m_nKeyboardAnchor = m_nCaretIndex;
  // 3. The limits.
  if (IsFull() || (m_nMaxLineCount >= 0 && m_text->GetRowCount() > m_nMaxLineCount)) return;
  // 4. The typed character takes the default style.
  if (!m_eventBag) return;
  m_eventBag->Clear();
  SetRunStyle(m_eventBag.Get(), m_textColor, m_defaultFont);
  // 5. The character goes after the caret; a Shift selection made next starts behind it, as it
  // does after any other key that moves the caret.
  m_nCaretIndex = m_text->InsertChar(character, m_nCaretIndex, m_eventBag.Get());
  m_nKeyboardAnchor = m_nCaretIndex;
  // 6. A single line keeps the caret in view.
  if (m_bMultiLine == 0) {
    BringCaretIntoView(kRichEdit2CaretRight);
    MoveContent();
  }
  // 7. The caret's row at the view's bottom.
  FollowCaretRow();
  // 8. Reports once the content fills the view (always for a single line).
  if (m_bMultiLine == 0 || filledView || m_text->GetHeight() >= ViewHeight()) {
    if (!FireContentOffset() || !ReportContentSize()) return;
  }
  // 9. The caret.
  PlaceCaret(kRichEdit2CaretOther);
}

}  // namespace Orvic
