/*
 * Turns markup or plain text into font runs, links, images and line breaks, and gives them to the
 * layout element as one batch. The builders collect elements in m_pending; FinishAppend hands them
 * over, and Relayout then places the content and tells the parent scroll view. The builders share
 * m_bag as a scratch property set, so each one that fills it clears it before and after use.
 * Events fired during placement can run handlers that end the box, so callers stop as soon as a
 * fire method answers false or Ended() is true. SetFont reuses the same path by writing the
 * content out as markup and appending it again.
 */
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "controls/richtext/MarkupContent.h"
#include "controls/richtext/MarkupTagSettings.h"
#include "controls/richtext/MarkupValues.h"
#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ValuePairEvent.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUILib.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/DefaultFont.h"
#include "runtime/trace/SharedLog.h"
#include "text/markup/MarkupEntities.h"
#include "text/markup/MarkupFontAttributes.h"
#include "text/markup/TextEffectText.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/RichTextLinkElement.h"
#include "text/richtext/RichTextMarkupWriter.h"

namespace Orvic {

namespace {

// The level of the box's lines in the shared log.
constexpr int kRichTextBoxLogLevel = 0;

// A font attribute: the long name (climbing the enclosing tags), the short one when empty.
std::wstring RichTextBoxFontAttribute(const MarkupToken& token, std::wstring_view name, std::wstring_view alias) {
  std::wstring value = token.GetAttribute(name);
  return value.empty() ? token.GetAttribute(alias) : value;
}

// A keyword out of three (exact case); any other non-empty text 0, empty the fallback.
int RichTextBoxKeyword(const std::wstring& value, const wchar_t* const (&words)[3], int fallback) {
  if (value.empty()) return fallback;
  for (int i = 0; i < 3; ++i) {
    if (value == words[i]) return i;
  }
  return 0;
}

// The index is the value stored under kRichTextHorzAlignId, so the order of the words matters:
// "center" gives 1, while "Center" matches nothing and gives 0.
constexpr const wchar_t* kRichTextBoxAlignWords[3] = {L"left", L"center", L"right"};

}  // namespace

// ---------------------------------------------------------------------------------------
// Building elements
// ---------------------------------------------------------------------------------------

LOGFONTW CTRichTextBoxCore::TokenFont(const MarkupToken* token) const {
  LOGFONTW font = m_defaultFont;
  if (token == nullptr) return font;
  // The attributes are applied to the local copy, so a tag's font never changes m_defaultFont.
  ApplyMarkupFontAttributes(font, [&](std::wstring_view name, std::wstring_view alias) {
    return RichTextBoxFontAttribute(*token, name, alias);
  });
  return font;
}

// Without a token or an alpha attribute the element is opaque. An alpha of "300" is clamped to 255
// and "-5" to 0 before the narrowing to BYTE, which would otherwise wrap them.
void CTRichTextBoxCore::PrepareTextElement(RichTextTextElement& element, const MarkupToken* token) {
  int alpha = kRichTextOpaqueAlpha;
  std::wstring effectText;
  if (token != nullptr) {
    if (const std::wstring value = token->GetAttributeOrAlias(L"alpha", L"ap"); !value.empty())
      alpha = std::clamp(ParseDecimalInt32(value), 0, 255);
    effectText = token->GetAttribute(L"ef");
  }
  element.SetAlpha(static_cast<BYTE>(alpha));
  if (effectText.empty()) {
    element.SetTextEffect(m_defaultEffect);
  } else {
    // A tag's own effect is parsed into a zeroed record, so it replaces the box's default effect
    // instead of starting from it.
    TextDrawRecord effect{};
    TextEffectText().Parse(effectText.c_str(), effect);
    element.SetTextEffect(effect);
  }
}

// Empty text yields no element at all. Colour and alignment fall back to m_textColor and
// m_nElemAlign when the token does not give them.
void CTRichTextBoxCore::BuildFontRun(const MarkupToken* token, const wchar_t* text) {
  if (token == nullptr || text == nullptr || text[0] == L'\0' || !m_bag) return;
  auto* run = new RichTextFontElement();
  if (run == nullptr) return;
  PrepareTextElement(*run, token);
  const COLORREF colour = ReadMarkupColour(token->GetAttributeOrAlias(L"color", L"c"), m_textColor);
  const LOGFONTW font = TokenFont(token);
  const int align = RichTextBoxKeyword(token->GetAttributeOrAlias(L"align", L"al"), kRichTextBoxAlignWords, m_nElemAlign);
  m_bag->Clear();
  m_bag->SetDWord(kProp3DMode, static_cast<DWORD_PTR>(Mode3D()));
  m_bag->SetDWord(kRichTextTextColorId, colour);
  // The set carries the address of the local font, not the font itself. The run must therefore
  // load while that local is alive, and the Clear after loading keeps the dangling address out of
  // the shared bag.
  m_bag->SetDWord(kRichTextFontId, reinterpret_cast<DWORD_PTR>(&font));
  m_bag->SetString(kRichTextTextId, text);
  m_bag->SetInt(kRichTextHorzAlignId, align);
  run->LoadFromPropertySet(m_bag.Get());
  m_bag->Clear();
  m_pending.push_back(run);
}

// Follows the same steps as a font run, but the colours fall back to the box's link and hover
// colours, and the link settings are written to the bag as one group.
void CTRichTextBoxCore::BuildLink(const MarkupToken& token, const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0' || !m_bag) return;
  auto* link = new RichTextLinkElement();
  if (link == nullptr) return;
  PrepareTextElement(*link, &token);
  const MarkupLinkSettings settings = ReadMarkupLinkSettings(token, m_linkColor, m_linkHoverColor);
  const LOGFONTW font = TokenFont(&token);
  const int align = RichTextBoxKeyword(token.GetAttributeOrAlias(L"align", L"al"), kRichTextBoxAlignWords, m_nElemAlign);
  m_bag->Clear();
  WriteMarkupLinkSettings(*m_bag.Get(), settings, font, text, Mode3D());
  m_bag->SetInt(kRichTextHorzAlignId, align);
  link->LoadFromPropertySet(m_bag.Get());
  m_bag->Clear();
  m_pending.push_back(link);
}

void CTRichTextBoxCore::BuildImage(const MarkupToken& token) {
  if (!m_bag) return;
  auto* image = new RichTextImageElement();
  if (image == nullptr) return;
  image->SetAlpha(static_cast<BYTE>(kRichTextOpaqueAlpha));
  if (const std::wstring value = token.GetAttributeOrAlias(L"alpha", L"ap"); !value.empty())
    image->SetAlpha(static_cast<BYTE>(std::clamp(ParseDecimalInt32(value), 0, 255)));
  const int align = RichTextBoxKeyword(token.GetAttributeOrAlias(L"align", L"al"), kRichTextBoxAlignWords, m_nElemAlign);
  const MarkupImageSettings settings = ReadMarkupImageSettings(token, m_nElemVAlign);
  m_bag->Clear();
  // The layout element is passed along as the image's host if it implements IElementHost;
  // otherwise the settings get null.
  WriteMarkupImageSettings(*m_bag.Get(), settings, Scene(), m_text ? dynamic_cast<IElementHost*>(m_text.Get()) : nullptr,
                           Mode3D());
  m_bag->SetInt(kRichTextHorzAlignId, align);
  image->LoadFromPropertySet(m_bag.Get());
  m_bag->Clear();
  m_pending.push_back(image);
}

void CTRichTextBoxCore::BuildLineBreak() {
  RichTextLineBreakElement* lineBreak = NewLineBreakElement(m_bag.Get(), m_nBreakRowHeight);
  if (lineBreak == nullptr) return;
  // Leaves nothing in the shared bag for the next builder to pick up.
  if (m_bag) m_bag->Clear();
  m_pending.push_back(lineBreak);
}

// ---------------------------------------------------------------------------------------
// Appending
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::AppendHtmlString(const wchar_t* markup) {
  if (markup == nullptr || markup[0] == L'\0' || !m_text) return;
  const ComponentCallGuard guard(this);
  // Markup breaks lines only with its line-break tags.
  const std::wstring cleaned = CleanMarkupText(markup, true);
  // A parse failure returns before anything is invalidated or built, so the existing content stays
  // as it was.
  if (m_parser.Parse(cleaned.c_str()) == 0) {
    LogParseFailure();
    return;
  }
  ElementHostUpdate update(ElementHost());
  InvalidateElement(m_text.Get());
  // The callbacks push to m_pending as the runs are reported, so that order is the order in which
  // the elements are appended.
  ForEachMarkupRun(
      m_parser, [&](const MarkupToken& token, const wchar_t* text) { BuildFontRun(&token, text); },
      [&](const MarkupToken& token, const wchar_t* text) { BuildLink(token, text); },
      [&](const MarkupToken& token) { BuildImage(token); }, [&] { BuildLineBreak(); });
  FinishAppend();
}

void CTRichTextBoxCore::AppendText(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0' || !m_text) return;
  const ComponentCallGuard guard(this);
  const std::wstring copy = CleanMarkupText(text, false);
  ElementHostUpdate update(ElementHost());
  // Marks the content before it changes; FinishAppend marks it again after the layout, so both the
  // old and the new area are redrawn.
  InvalidateElement(m_text.Get());
  // One token without attributes serves every run.
  MarkupToken plain;
  // With no attributes to find, BuildFontRun uses the box's own font, text colour, effect and
  // alignment at full opacity.
  plain.SetKind(kMarkupFont);
  SplitPlainTextLines(
      copy, [&](const std::wstring& piece) { BuildFontRun(&plain, piece.c_str()); }, [&] { BuildLineBreak(); });
  FinishAppend();
}

void CTRichTextBoxCore::FinishAppend() {
  m_text->AppendElements(m_pending);
  // Must come before Relayout: its events can reach handlers that ask for the hovered ids, and
  // those are read through the stored pointers.
  ForgetDroppedHover();
  // The element takes every element; whatever it left is freed, never kept for the next one.
  for (RichTextElement* element : m_pending) delete element;
  m_pending.clear();
  m_bRelayout = true;
  Relayout();
  // Reset before the Ended() test, so the early return cannot leave the flag set.
  m_bRelayout = false;
  if (Ended()) return;
  ResetSelection();
  InvalidateElement(m_text.Get());
}

// An index of -1 means none. The caret is parked as a 1 by 1 element at -1, -1.
void CTRichTextBoxCore::ResetSelection() {
  m_nSelStart = m_nSelEnd = -1;
  m_nCaretIndex = m_nAnchorIndex = -1;
  if (m_text) m_text->SetSelection(-1, -1);
  if (m_caret) {
    MoveElement(m_caret.Get(), -1, -1, 1, 1);
    InvalidateElement(m_caret.Get());
  }
}

void CTRichTextBoxCore::LogParseFailure() {
  wchar_t name[kRichTextBoxNameChars] = {};
  if (UILib() != nullptr) UILib()->GetControlName(GetControlID(), name, kRichTextBoxNameChars);
  LogToSharedLogger(std::wstring(L"在RichTextBox控件") + name + L"中解析html字符串失败\n", kRichTextBoxLogLevel);
}

void CTRichTextBoxCore::PushBackHtmlStringWithMacros(const wchar_t*) {
  LogToSharedLogger(L"RichTextBox PushBackHtmlStringWithMacros Failed, Function is not Completed", kRichTextBoxLogLevel);
}

void CTRichTextBoxCore::InitMacroParser(const wchar_t*) {
  LogToSharedLogger(L"RichTextBox InitMacroParser Failed, Function is not Completed", kRichTextBoxLogLevel);
}

// The mode is kept in the parser and affects later parsing; elements already built are not
// changed.
int CTRichTextBoxCore::SetLinkAsText(int mode) { return m_parser.SetLinkMode(mode); }

// ---------------------------------------------------------------------------------------
// The relayout after an append
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::Relayout() {
  if (!m_text) return;
  if (m_bAutoSize != 0) {
    AutoSizeToContent();
  } else {
    const SIZE control = ControlSize();
    const int viewHeight = GetViewHeight();
    const int viewWidth = GetViewWidth();
    const int contentWidth = m_text->GetWidth();
    const int contentHeight = m_text->GetHeight();
    SCROLLINFO bar{};
    bar.cbSize = sizeof(SCROLLINFO);
    IScrollBar* scrollBar = ParentVScrollBar();
    if (scrollBar != nullptr) scrollBar->GetScrollInfo(&bar);
    // Auto scroll acts only when the content is taller than the view, while bottom first also
    // pushes short content down. With a control height of 200, a bottom margin of 10 and a last
    // row ending at 500, the origin becomes -310 and that row ends at 190.
    if ((m_bAutoScrollToBottom != 0 && viewHeight < contentHeight) || m_bBottomFirst != 0) {
      RECT last{};
      m_text->GetRowRect(&last, m_text->GetRowCount() - 1);
      if (last.bottom >= 0) m_originY = control.cy - m_marginBottom - last.bottom;
    }
    if (viewHeight >= contentHeight && m_originY < 0) m_originY = 0;
    int trimmed = 0;
    if (scrollBar != nullptr) {
      trimmed = m_text->GetTrimmedHeight();
      // A reader above the end keeps the text he reads where it is.
      if (trimmed > 0 && bar.nMax > bar.nPos) m_originY = std::min(m_originY + trimmed, m_marginTop);
    }
    MoveContent();
    // Content that fits and lost no rows is not reported. The offset goes out before the size, and
    // the size is not sent if an offset handler ended the box.
    if (contentHeight > viewHeight || contentWidth > viewWidth || trimmed > 0) {
      if (!FireContentOffset() || !FireContentSize(m_text->GetWidth(), m_text->GetHeight())) return;
    }
  }
  UpdateVisibleRect();
  InvalidateElements();
}

// ---------------------------------------------------------------------------------------
// Clearing
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::Clear() {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  InvalidateElements();
  m_text->Clear();
  ResetSelection();
  m_originX = m_marginLeft;
  m_originY = m_marginTop;
  MoveContent();
  // The elements went with the content, so both pointers are dropped before the events below can
  // let a handler ask for the hovered ids.
  m_pHoverLink = nullptr;
  m_pHoverImage = nullptr;
  if (m_bAutoSize != 0) {
    AutoSizeToContent();
  } else {
    // The origin now equals the margins, so the offset is zero by definition. The scroll bar is
    // updated only after the new size has been reported.
    if (!FireContentOffsetEvent(*this, 0, 0) || !FireContentSize(m_text->GetWidth(), m_text->GetHeight())) return;
    ShowParentVScrollBar();
  }
  if (Ended()) return;
  HideTooltip();
  InvalidateElements();
}

// ---------------------------------------------------------------------------------------
// Text queries
// ---------------------------------------------------------------------------------------

int CTRichTextBoxCore::GetTextLength() {
  if (!m_text || m_text->GetElementCount() <= 0) return 0;
  const RichTextElement* last = m_text->GetElement(m_text->GetElementCount() - 1);
  // GetEnd() is the index of the last character, inclusive: a last element ending at 41 makes a
  // length of 42.
  return last != nullptr ? last->GetEnd() + 1 : 0;
}

int CTRichTextBoxCore::GetLineCount() { return m_text ? m_text->GetRowCount() : 0; }

// The range is inclusive and may be given backwards: 8 to 3 reads 3 to 8. The result counts the
// terminator: "abc" returns 4 with a buffer of 10, but is cut to "ab" and returns 3 with a buffer
// of 3. An exact fit also returns size.
int CTRichTextBoxCore::GetText(wchar_t* buffer, int size, int first, int last) {
  if (buffer == nullptr || size <= 0 || !m_text) return 0;
  const int length = GetTextLength();
  if (length <= 0) return 0;
  if (last < first) std::swap(first, last);
  first = std::max(first, 0);
  if (last >= length) last = length - 1;
  std::wstring text;
  m_text->GetText(text, first, last);
  if (static_cast<int>(text.size()) < size) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return static_cast<int>(text.size()) + 1;
  }
  std::copy(text.begin(), text.begin() + (size - 1), buffer);
  buffer[size - 1] = L'\0';
  return size;
}

int CTRichTextBoxCore::GetHtmlString(wchar_t* buffer, int size) {
  if (!m_text) return 0;
  // The record points at the box's own members, so it reflects the defaults at the time of the
  // call; SetFont relies on this by calling before it changes them.
  const RichTextMarkupDefaults defaults{&m_defaultFont, m_textColor, m_linkColor, m_linkHoverColor, &m_defaultEffect};
  return m_text->GetAllText(&defaults, buffer, size);
}

// Answers 0 for a null argument or when CopyTextIfFits refuses the escaped text, which can be
// longer than the input.
BOOL CTRichTextBoxCore::EscapeText(const wchar_t* text, wchar_t* buffer, int size) {
  if (text == nullptr || buffer == nullptr) return 0;
  std::wstring escaped(text);
  EscapeMarkupText(escaped);
  return CopyTextIfFits(escaped, buffer, size) ? 1 : 0;
}

int CTRichTextBoxCore::GetContentWidth() { return m_text ? m_text->GetWidth() : 0; }

int CTRichTextBoxCore::GetContentHeight() { return m_text ? m_text->GetHeight() : 0; }

// Reads through the stored pointer, so code that frees elements must also forget the hover; -1
// means no link is hovered.
int CTRichTextBoxCore::GetHoverLinkId() { return m_pHoverLink != nullptr ? m_pHoverLink->GetId() : -1; }

int CTRichTextBoxCore::GetHoverImageId() { return m_pHoverImage != nullptr ? m_pHoverImage->GetId() : -1; }

// ---------------------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::GetFont(LOGFONTW* font, COLORREF* textColor, COLORREF* linkColor, COLORREF* linkHoverColor) {
  if (font != nullptr) *font = m_defaultFont;
  if (textColor != nullptr) *textColor = m_textColor;
  if (linkColor != nullptr) *linkColor = m_linkColor;
  if (linkHoverColor != nullptr) *linkHoverColor = m_linkHoverColor;
}

void CTRichTextBoxCore::SetFont(const LOGFONTW* font, const COLORREF* textColor, const COLORREF* linkColor,
                                const COLORREF* linkHoverColor) {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  // The content as markup against the old defaults: what used them takes the new ones.
  const int length = GetHtmlString(nullptr, 0);
  // The extra zeroed character keeps the text terminated, and for empty content leaves an empty
  // string that AppendHtmlString ignores, while the new defaults still apply.
  std::vector<wchar_t> markup(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
  if (length > 0) GetHtmlString(markup.data(), length);
  m_text->Clear();
  // Everything hovered went with the content; the new elements are other ones, even where
  // one takes a freed element's address.
  m_pHoverLink = nullptr;
  m_pHoverImage = nullptr;
  // Content in a smaller font may now fit the view, and Relayout then reports no size, so the old
  // larger one is first replaced by zero. Absolute values are compared because lfHeight may be
  // negative: -12 counts as smaller than -16. If a handler ends the box here, the defaults stay
  // unchanged.
  if (font != nullptr && std::abs(font->lfHeight) < std::abs(m_defaultFont.lfHeight) && !FireContentSize(0, 0)) return;
  if (font != nullptr) m_defaultFont = *font;
  if (textColor != nullptr) m_textColor = *textColor;
  if (linkColor != nullptr) m_linkColor = *linkColor;
  if (linkHoverColor != nullptr) m_linkHoverColor = *linkHoverColor;
  // Runs last, because the rebuilt elements take the new defaults wherever the markup names no
  // value of its own.
  AppendHtmlString(markup.data());
}

}  // namespace Orvic
