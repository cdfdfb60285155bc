#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "controls/richtext/rich_edit/CTRichEditCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IUILib.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IScrollContent.h"
#include "orvic/IVisualElement.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "runtime/trace/SharedLog.h"
#include "text/markup/MarkupEntities.h"
#include "text/markup/MarkupFontAttributes.h"

namespace Orvic {

namespace {

// The level of the parse failure line in the shared log.
constexpr int kRichEditParseFailureLevel = 0;

// A colour attribute: empty keeps the default, "0x..." is hexadecimal (no digit after the
// prefix keeps the default), anything else decimal (no digits: 0).
COLORREF ReadRichEditColour(std::wstring_view value, COLORREF fallback) {
  if (value.empty()) return fallback;
  if (value.size() >= 2 && value[0] == L'0' && value[1] == L'x') {
    if (value.size() < 3 || std::iswxdigit(static_cast<wint_t>(value[2])) == 0) return fallback;
    return static_cast<COLORREF>(ParseHexUInt32(value));
  }
  return static_cast<COLORREF>(ParseDecimalInt32(value));
}

// A text without carriage returns (and without line feeds when dropLineFeeds), tabs as spaces.
std::wstring CleanRichEditText(const wchar_t* text, bool dropLineFeeds) {
  std::wstring out;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    if (*p == L'\r' || (dropLineFeeds && *p == L'\n')) continue;
    out.push_back(*p == L'\t' ? L' ' : *p);
  }
  return out;
}

// A plain-text piece in its kept markup form: "<font>" + piece + "</font>", '<' as "&lt;".
// The markup has no entity for '&': one that an entity's name follows ends its font tag, and
// a new one opens, so that a rebuild reads the piece's characters as they were.
std::wstring RichEditPieceMarkup(const std::wstring& piece) {
  std::wstring out = L"<font>";
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const wchar_t c = piece[i];
    if (c == L'<') {
      out += L"&lt;";
    } else if (c == L'&' && StartsWithMarkupEntity(std::wstring_view(piece).substr(i))) {
      out += L"&</font><font>";
    } else {
      out.push_back(c);
    }
  }
  out += L"</font>";
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Appending markup
// ---------------------------------------------------------------------------------------

TextPosition CTRichEditCore::EndPosition() {
  const int lines = m_text ? m_text->GetLineCount() : 0;
  return TextPosition{lines > 0 ? lines - 1 : 0, -1};
}

LOGFONTW CTRichEditCore::RunFont(const MarkupToken* token) const {
  LOGFONTW font = m_defaultFont;
  font.lfHeight = m_nDefaultSize;
  // The font attributes go by their long names only.
  if (token != nullptr)
    ApplyMarkupFontAttributes(font, [&](std::wstring_view name, std::wstring_view) { return token->GetAttribute(name); });
  if (font.lfHeight > 0) font.lfHeight = -font.lfHeight;
  return font;
}

void CTRichEditCore::AppendTextRun(const MarkupToken* token, const wchar_t* text) {
  const COLORREF colour =
      token != nullptr ? ReadRichEditColour(token->GetAttribute(L"color"), m_defaultColor) : m_defaultColor;
  const LOGFONTW font = RunFont(token);
  m_text->AppendText(text, &font, colour, EndPosition());
}

int CTRichEditCore::AppendLinkRun(const MarkupToken& token, const wchar_t* text) {
  const auto linkId = static_cast<std::uint32_t>(ParseDecimalInt32(token.GetAttribute(L"id")));
  const COLORREF colour = ReadRichEditColour(token.GetAttributeOrAlias(L"color", L"c"), m_linkColor);
  const COLORREF hover = ReadRichEditColour(token.GetAttributeOrAlias(L"hovercolor", L"hc"), m_linkHoverColor);
  const LOGFONTW font = RunFont(&token);
  const int key = m_text->AppendLink(text, &font, colour, hover, linkId, EndPosition());
  std::vector<COLORREF> colours;
  const std::wstring list = token.GetAttributeOrAlias(L"muticolor", L"mc");
  for (std::size_t begin = 0; begin <= list.size();) {
    std::size_t end = list.find(L',', begin);
    if (end == std::wstring::npos) end = list.size();
    if (end > begin) colours.push_back(ReadRichEditColour(std::wstring_view(list).substr(begin, end - begin), m_defaultColor));
    begin = end + 1;
  }
  if (!colours.empty()) {
    const auto flashTime = static_cast<std::uint32_t>(ParseDecimalInt32(token.GetAttributeOrAlias(L"flashtime", L"ft")));
    SetUpLinkColours(key, colours, flashTime);
  }
  if (std::wstring tip = token.GetAttribute(L"tip"); !tip.empty()) {
    UnescapeMarkupText(tip);
    m_tips[key] = tip;
  }
  if (std::wstring target = token.GetAttribute(L"href"); !target.empty()) m_targets[key] = target;
  return key;
}

void CTRichEditCore::AppendImageRun(const MarkupToken& token) {
  TOrvicPtr<IAnimatedElement> image;
  if (!image) return;
  image->Set3DMode(Mode3D());
  if (m_bScrollMode != 0 && m_bContentHidden) image->SetVisible(0);
  // A picture that does not load leaves an empty element of no size in its place.
  image->LoadImage(token.GetAttribute(L"src").c_str());
  auto* item = new RichLineImageItem();
  item->right = image->GetWidth();
  item->bottom = image->GetHeight();
  item->element = image->GetElement();
  item->text = token.GetAttribute(L"esc");
  if (item->text.size() > kRichEditShortTextChars) item->text.resize(kRichEditShortTextChars);
  // Whether a line took it or not, the item is the control's until it is dropped; one that no
  // line took (wider than a line) has no place and stays hidden.
  if (m_text->AppendObject(item, EndPosition()) == 0) {
    item->left = item->top = item->right = item->bottom = 0;
    image->SetVisible(0);
  }
  m_images.push_back(item);
  image.Detach();
  AddElement(item->element, item->left - m_offsetX, item->top - m_offsetY, 0);
}

void CTRichEditCore::AppendLineBreak() {
  auto* item = new TextLineItem();
  item->kind = kTextItemMarker;
  if (m_text->AppendObject(item, EndPosition()) == 0) delete item;
}

int CTRichEditCore::PushBackHtmlString(const wchar_t* markup) {
  m_trace.Trace(L"PushBackHtmlString (%ls)", markup != nullptr ? markup : L"");
  if (markup == nullptr || markup[0] == L'\0' || !m_text) return 0;
  // A handler of the events below may release the control: the rest is skipped then.
  const ComponentCallGuard guard(this);
  const std::wstring cleaned = CleanRichEditText(markup, true);
  if (m_parser.Parse(cleaned.c_str()) == 0) {
    LogParseFailure();
    return 0;
  }
  ElementHostUpdate update(ElementHost());
  InvalidateElement(m_text.Get());
  if (m_bOneByOneRunning) StopOneByOne();
  int result = 0;
  bool linkSeen = false;
  for (int i = 0; i < m_parser.GetRunCount(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const MarkupToken* token = m_parser.GetRunToken(index);
    if (token == nullptr) continue;
    const wchar_t* text = m_parser.GetRunText(index);
    switch (token->GetKind()) {
      case kMarkupFont:
        AppendTextRun(token, text);
        break;
      case kMarkupLink: {
        const int key = AppendLinkRun(*token, text);
        if (!linkSeen) {
          linkSeen = true;
          int start = -1;
          int end = -1;
          m_text->GetLinkRange(key, &start, &end);
          result = start;
        }
        break;
      }
      case kMarkupImage:
        AppendImageRun(*token);
        break;
      case kMarkupLineBreak:
        AppendLineBreak();
        break;
      default:
        break;
    }
  }
  ApplyLineLimit();
  if (Ended()) return 0;
  Resize();
  m_storedMarkup += cleaned;
  ReportContentSize();
  if (Ended()) return result;
  InvalidateElement(m_text.Get());
  if (m_bSelectEnable != 0 && m_caret) m_caret->SetVisible(0);
  return result;
}

void CTRichEditCore::PushBackText(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0' || !m_text) return;
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  InvalidateElement(m_text.Get());
  const std::wstring copy = CleanRichEditText(text, false);
  std::size_t begin = 0;
  while (begin < copy.size()) {
    const std::size_t feed = copy.find(L'\n', begin);
    const std::wstring piece = copy.substr(begin, feed == std::wstring::npos ? std::wstring::npos : feed - begin);
    AppendTextRun(nullptr, piece.c_str());
    m_storedMarkup += RichEditPieceMarkup(piece);
    if (feed == std::wstring::npos) break;
    AppendLineBreak();
    m_storedMarkup += L"<br>";
    begin = feed + 1;
  }
  ApplyLineLimit();
  if (Ended()) return;
  Resize();
  ReportContentSize();
  if (Ended()) return;
  InvalidateElement(m_text.Get());
  if (m_bSelectEnable != 0 && m_caret) m_caret->SetVisible(0);
}

void CTRichEditCore::LogParseFailure() {
  wchar_t name[kRichEditNameChars] = {};
  if (UILib() != nullptr) UILib()->GetControlName(GetControlID(), name, kRichEditNameChars);
  LogToSharedLogger(std::wstring(L"在RichEdit控件 ") + name + L" 中解析html字符串失败\n", kRichEditParseFailureLevel);
}

// ---------------------------------------------------------------------------------------
// Line limit and clearing
// ---------------------------------------------------------------------------------------

void CTRichEditCore::FireLinkDropped(std::uint32_t linkId) {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventREAutoDeleteHyperLink));
  set->SetDWord(kSetKeyRELinkId, linkId);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(static_cast<int>(linkId))};
  FireEvent(kEventREAutoDeleteHyperLink, set.Get(), kHandlerREAutoDeleteHyperLink, L"oii", args, std::size(args));
}

void CTRichEditCore::ApplyLineLimit() {
  if (!m_text || m_nMaxLineCount == 0 || m_text->GetLineCount() <= m_nMaxLineCount) return;
  const int drop = m_text->GetLineCount() - m_nMaxLineCount;
  const TextLineItem* lastImage = nullptr;
  std::vector<std::uint32_t> droppedLinks;
  bool inLink = false;
  for (int line = 0; line < drop; ++line) {
    for (int column = 0;; ++column) {
      const TextLineItem* item = m_text->GetItem(TextPosition{line, column});
      if (item == nullptr) break;
      if (item->kind == kTextItemObject) lastImage = item;
      if (item->kind == kTextItemLinkChar) {
        // One event per run of link items, with the id of its first item; a run goes on
        // across the line ends of the dropped lines.
        if (!inLink) droppedLinks.push_back(static_cast<const TextLinkCharItem*>(item)->value);
        inLink = true;
      } else {
        inLink = false;
      }
    }
  }
  // The events go out before anything is removed. A rebuild drops the same lines again: their
  // links were reported when they first went.
  if (!m_bRebuilding) {
    for (std::uint32_t linkId : droppedLinks) {
      FireLinkDropped(linkId);
      if (Ended()) return;
    }
  }
  m_text->RemoveTopLines(0, drop);
  // The list is in text order: the dropped lines' images are its entries up to the last of
  // them, with the pictures no line took that were appended between them. Counting the
  // images instead would take a refused picture in place of a dropped one, which would stay
  // drawn over the text.
  const auto last = std::find(m_images.begin(), m_images.end(), lastImage);
  if (last == m_images.end()) return;
  const auto end = last + 1;
  for (auto it = m_images.begin(); it != end; ++it) DropImage(*it);
  m_images.erase(m_images.begin(), end);
}

void CTRichEditCore::DropImage(RichLineImageItem* item) {
  if (item == nullptr) return;
  if (item->element != nullptr) {
    RemoveElement(item->element);
    ReleaseThroughFactory(dynamic_cast<IComponent*>(item->element));
  }
  delete item;
}

void CTRichEditCore::Clear() {
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  if (m_text) InvalidateElement(m_text.Get());
  if (m_bSelectEnable != 0 && m_text) {
    m_text->SetSelection(kNoTextPosition, kNoTextPosition);
    if (m_caret) MoveElement(m_caret.Get(), -1, -1, 1, 1);
  }
  if (m_text) m_text->RemoveTopLines(0, m_text->GetLineCount());
  for (RichLineImageItem* item : m_images) DropImage(item);
  m_images.clear();
  // A rebuild keeps the view where the parent's scroll bar has it; the size report that ends
  // the rebuild brings it back when the content became shorter.
  if (!m_bRebuilding) {
    const POINT origin{0, 0};
    SetScrollOffset(&origin);
  }
  m_storedMarkup.clear();
  if (m_caret) m_caret->SetVisible(0);
  m_selAnchor = m_selEnd = kNoTextPosition;
  m_bSelecting = 0;
  StopOneByOne();
  m_timers.KillAllTimers();
  m_scrollTimer = 0;
  m_nScrollCurrent = m_nScrollTarget = m_nScrollStep = 0;
  m_flashColours.clear();
  m_flashTimers.clear();
  m_nCursorId = 0;
  m_tips.clear();
  m_nHoverLink = 0;
  m_targets.clear();
  if (m_bScrollMode != 0 && !m_bRebuilding) ShowContent(0);
  HideLinkTip();
  if (!m_text) return;
  InvalidateElement(m_text.Get());
  if (!m_bRebuilding && m_nAutoSize == 0 && IsCreated()) {
    CPropertySetHolder set;
    if (set) {
      set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentSizeChanged));
      set->SetInt(kSetKeyContentHeight, 1);
      set->SetInt(kSetKeyContentWidth, m_text->GetWidth());
      FireEvent(kEventKeyContentSizeChanged, set.Get(), -1, L"", nullptr, 0);
    }
    if (Ended()) return;
  }
  Resize();
}

// ---------------------------------------------------------------------------------------
// Text queries
// ---------------------------------------------------------------------------------------

BOOL CTRichEditCore::GetText(wchar_t* buffer, int size, int start, int end) {
  if (buffer == nullptr || !m_text) return 0;
  return m_text->GetTextRange(buffer, size, start, end) ? 1 : 0;
}

int CTRichEditCore::GetTextLength() { return m_text ? m_text->GetTextLength() : 0; }

int CTRichEditCore::GetLineCount() {
  if (!m_text) return 0;
  const int lines = m_text->GetLineCount();
  // The one line an empty element always has is no line of content.
  if (lines == 1 && m_text->GetItem(TextPosition{0, 0}) == nullptr) return 0;
  return lines;
}

BOOL CTRichEditCore::EscapeText(const wchar_t* text, wchar_t* buffer, int size) {
  if (text == nullptr || buffer == nullptr) return 0;
  std::wstring escaped(text);
  EscapeMarkupText(escaped);
  if (size <= 0 || escaped.size() >= static_cast<std::size_t>(size)) return 0;
  std::copy(escaped.begin(), escaped.end(), buffer);
  buffer[escaped.size()] = L'\0';
  return 1;
}

BOOL CTRichEditCore::GetHtmlString(wchar_t* buffer, int size) {
  // The markup and its terminator must fit: a smaller buffer gets nothing.
  if (buffer == nullptr || size <= 0 || m_storedMarkup.size() >= static_cast<std::size_t>(size)) return 0;
  std::copy(m_storedMarkup.begin(), m_storedMarkup.end(), buffer);
  buffer[m_storedMarkup.size()] = L'\0';
  return 1;
}

}  // namespace Orvic
