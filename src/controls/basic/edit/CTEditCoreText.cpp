/*
 * Holds a text control's content and places its caret and selection. SetText, typing and pasting
 * apply the digits-only, password and tab rules before text reaches the text element. In password
 * mode the element gets stars while the real text stays encoded in m_hidden; it is decoded for a
 * change and wiped afterwards, and stars and hidden characters must stay equal in number. After an
 * edit the element reports a position and a point, PlaceCaret turns the point into the origin and
 * caret fields, and MoveTextAndCaret applies them.
 */
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/edit/CTEditCore.h"
#include "orvic/SharedServices.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"
#include "framework/cores/ElementHostUpdate.h"

namespace Orvic {

namespace {

bool EditPositionValid(TextPosition position) { return position.line >= 0 && position.column >= 0; }
bool EditPositionsEqual(TextPosition a, TextPosition b) { return a.line == b.line && a.column == b.column; }
// Line breaks count as allowed so that digits-only text can span lines. Signs, decimal points and
// spaces do not pass.
bool EditDigitOrBreak(wchar_t character) {
  return (character >= L'0' && character <= L'9') || character == L'\n' || character == L'\r';
}

constexpr wchar_t kEditPasswordChar = L'*';

}  // namespace

// ---------------------------------------------------------------------------------------
// IEdit
// ---------------------------------------------------------------------------------------

const wchar_t* CTEditCore::GetText() { return m_text ? m_text->GetText() : nullptr; }

void CTEditCore::SetText(const wchar_t* text) {
  if (text == nullptr || !m_text || !m_caret) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  // The text is kept for the placement that lays it out again; longer texts keep the old one.
  if (text != m_captionBuffer.c_str() && std::wcslen(text) < static_cast<std::size_t>(Orvic::kEditCaptionBufferChars)) {
    // The pointer test above matters here: if the caller passes m_captionBuffer itself, wiping it
    // would destroy the text about to be loaded.
    WipeText(m_captionBuffer);
    m_captionBuffer.assign(text);
  }
  Orvic::ElementHostUpdate update(ElementHost());
  InvalidateElement(m_text.Get());
  InvalidateElement(m_caret.Get());
  std::wstring copy;
  // The two-argument overload filters the text and, for a password, stores the real one in
  // m_hidden; copy then holds what may be shown.
  SetText(text, &copy);
  set->SetString(kCaptionPropertyId, copy.c_str());
  WipeText(copy);
  m_text->LoadFromPropertySet(set.Get());
  // The caret goes to the text's end.
  POINT point{};
  TextPosition end{-1, -1};
  m_text->EndPosition(&end, &point);
  m_originX = m_marginLeft;
  m_originY = m_marginTop;
  m_caretX = m_originX + point.x;
  m_caretY = m_originY + point.y;
  // Without a valid end the caret falls back to the start of the text.
  m_caretPos = EditPositionValid(end) ? end : TextPosition{0, 0};
  m_anchor = m_caretPos;
  // A short single line keeps its alignment.
  const SIZE client = ClientSize();
  const int tw = m_text->GetWidth();
  if (m_bMultiLine == 0 && (m_nAlign == Orvic::kAlignCenter || m_nAlign == Orvic::kAlignRight) &&
      tw < client.cx - m_marginRight) {
    // In a client 200 wide, a text of 80 starts at 60 when centered, and at 115 when right-aligned
    // with a right margin of 5.
    const int x = m_nAlign == Orvic::kAlignCenter ? (client.cx - tw) / 2 : client.cx - m_marginRight - tw;
    // The caret moves by the same distance as the text, so this has to come before m_originX is
    // overwritten.
    m_caretX += x - m_originX;
    m_originX = x;
  }
  MoveTextAndCaret();
  // The view shows the text's end.
  SetScrollY(m_text->GetHeight());
  SetScrollX(tw);
  FireScrollOffset();
  if (HasFocus() != 0) OnFocusGained();
  FireContentSize();
  UpdateClipRect();
}

// Filters text into what the element may show and returns 0 only for null. The order matters:
// digits are checked first, then a password is encoded, and only then are its characters replaced
// by stars. A password call replaces the whole of m_hidden, so it must be given the full text, not
// a fragment.
BOOL CTEditCore::SetText(const wchar_t* text, std::wstring* out) {
  if (text == nullptr) return 0;
  std::wstring copy(text);
  if (m_bNumberOnly != 0) {
    // Everything from the first refused character on is dropped, later digits included: "12a3" is
    // kept as "12".
    const std::size_t kept = static_cast<std::size_t>(
        std::find_if_not(copy.begin(), copy.end(), EditDigitOrBreak) - copy.begin());
    if (kept < copy.size()) {
      // A password never reaches the log in the clear: its characters are written as stars.
      std::wstring shown = m_bPassword != 0 ? std::wstring(copy.size(), kEditPasswordChar) : copy;
      const std::wstring line = L"Edit::SetText(" + shown + L") String Contains non-number Char, Cut at Char:" +
                                std::to_wstring(kept);
      WipeText(shown);
      ISharedServiceHost* host = GetSharedServiceHost();
      if (ILogger* logger = host != nullptr ? host->GetLogger() : nullptr) logger->Log(line.c_str(), kLogLevelFailure);
      // Shrinking a string leaves the old characters in its memory, so the tail is overwritten
      // first.
      std::fill(copy.begin() + static_cast<std::ptrdiff_t>(kept), copy.end(), L'\0');
      copy.resize(kept);
    }
  }
  if (m_bPassword != 0) {
    EncodeHidden(copy);
    std::fill(copy.begin(), copy.end(), kEditPasswordChar);
  }
  // This comes after encoding, so a tab in a password stays in the hidden text.
  std::replace(copy.begin(), copy.end(), static_cast<wchar_t>(plat::VK_TAB), L' ');
  if (out != nullptr) {
    WipeText(*out);
    out->swap(copy);
  }
  // After the swap copy holds only the wiped old content of out; with a null out it still holds
  // the text itself.
  WipeText(copy);
  return 1;
}

int CTEditCore::Copy() {
  // In password mode nothing goes to the clipboard, not even the stars.
  if (m_bPassword != 0 || !m_text || !m_clipboard) return 0;
  wchar_t selected[kSelectedTextChars] = {};
  if (m_text->GetSelectedText(selected) == nullptr || selected[0] == L'\0') return 0;
  return m_clipboard->SetText(selected);
}

int CTEditCore::Paste() {
  if (!m_text || !m_clipboard || m_bPassword != 0 || m_bReadOnly != 0) return 0;
  const std::uint32_t length = m_clipboard->GetTextLength();
  // Returning before DeleteSelection leaves the selection alone when the clipboard has no text.
  if (length == 0) return 0;
  Orvic::ElementHostUpdate update(ElementHost());
  WipeText(m_undoText);
  m_undoText = ElementText();
  POINT point{};
  const TextPosition deleted = DeleteSelection(&point);
  if (EditPositionValid(deleted)) m_caretPos = m_anchor = m_activeEnd = deleted;
  // One more character than the length makes room for the terminating zero; the resize below then
  // trims the string to what was really delivered.
  std::wstring pasted(static_cast<std::size_t>(length) + 1, L'\0');
  m_clipboard->GetText(pasted.data(), length + 1);
  pasted.resize(std::wcslen(pasted.c_str()));
  // Only the first character is tested here. Under the digits-only rule "12a" passes this test and
  // is turned down as a whole in ReplaceSel.
  if (!pasted.empty() && AcceptsChar(pasted[0])) ReplaceSel(pasted.c_str());
  if (!RaiseEvent(Orvic::kEventKeyEditTextChange, Orvic::kHandlerEditTextChange)) return 1;
  FireContentSize();
  return 1;
}

void CTEditCore::ReplaceSel(const wchar_t* text) {
  // Passwords must stop here, because the SetText call below would replace the entire hidden text
  // with the inserted piece.
  if (text == nullptr || text[0] == L'\0' || m_bPassword != 0 || !m_text) return;
  std::wstring copy;
  // Called for its filtering: tabs become spaces, and with digits only "12a" comes back as "12",
  // whose shorter length the next test detects.
  SetText(text, &copy);
  // A text that the digits-only rule would cut is not inserted at all.
  if (copy.size() < std::wcslen(text)) return;
  Orvic::ElementHostUpdate update(ElementHost());
  SelectRange(m_caretPos, m_anchor);
  POINT endPoint{};
  m_text->EndPosition(&m_textEnd, &endPoint);
  if (!EditPositionsEqual(m_caretPos, m_textEnd)) {
    WipeText(m_undoText);
    m_undoText = ElementText();
  }
  InvalidateElement(m_text.Get());
  POINT point{};
  TextPosition inserted{-1, -1};
  m_text->InsertText(&inserted, m_caretPos, &point, copy.c_str());
  if (EditPositionValid(inserted)) m_caretPos = m_anchor = m_activeEnd = inserted;
  PlaceCaret(point, false);
  FireContentSize();
  InvalidateElement(m_text.Get());
}

// The length is in bytes of UTF-16, not in characters: a password of three letters gives 6.
int CTEditCore::GetPasswordLength() { return m_codec.GetDecodedLength(m_hidden.c_str()); }

void CTEditCore::GetPassword(BYTE* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  // Cleared first, so a buffer that is too small comes back as zeros: 6 bytes of password and a
  // size of 4 leave four zero bytes.
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  // The codec writes nothing when the buffer cannot hold the whole text.
  if (GetPasswordLength() <= size) m_codec.Decode(m_hidden.c_str(), buffer, size);
}

void CTEditCore::SelectAll() {
  if (!m_text) return;
  SetFocus();
  m_anchor = TextPosition{0, 0};
  // As the end of a selection {-1, -1} stands for the text's end; given for both ends, as in
  // ClearSelection, it means no selection. m_caretPos is not moved.
  m_activeEnd = TextPosition{-1, -1};
  m_text->SetSelection(m_anchor, m_activeEnd);
  InvalidateElement(m_text.Get());
}

// ---------------------------------------------------------------------------------------
// Typing
// ---------------------------------------------------------------------------------------

void CTEditCore::OnChar(wchar_t character) {
  if (!m_text) return;
  // Tested before DeleteSelection, so a refused character does not cost the user the selection.
  if (AcceptsChar(character)) {
    POINT point{};
    const TextPosition deleted = DeleteSelection(&point);
    if (EditPositionValid(deleted)) m_caretPos = deleted;
    TextPosition inserted{-1, -1};
    if (m_bPassword == 0) {
      NoteEditAtCaret();
      const wchar_t shown = character == static_cast<wchar_t>(plat::VK_TAB) ? L' ' : character;
      m_text->InsertChar(&inserted, m_caretPos, &point, shown);
      if (EditPositionValid(inserted)) m_caretPos = m_anchor = m_activeEnd = inserted;
    } else {
      m_text->InsertChar(&inserted, m_caretPos, &point, kEditPasswordChar);
      // The hidden text grows only if the element really took the star; otherwise the two would
      // differ in length from then on.
      if (EditPositionValid(inserted) && !EditPositionsEqual(inserted, m_caretPos)) {
        std::wstring real = DecodeHidden();
        // m_caretPos still holds the column before the insertion, which is the index in the hidden
        // text: "x" typed at column 1 of "abc" gives "axbc". It may be updated only after this
        // block.
        const std::size_t at = std::min(real.size(), static_cast<std::size_t>(std::max(0, m_caretPos.column)));
        real.insert(at, 1, character);
        EncodeHidden(real);
        WipeText(real);
      }
      if (EditPositionValid(inserted)) m_caretPos = m_anchor = inserted;
    }
    PlaceCaret(point, false);
    if (!RaiseEvent(Orvic::kEventKeyEditTextChange, Orvic::kHandlerEditTextChange)) return;
  }
  FireContentSize();
}

// OnChar asks this for a typed character, Paste just for the first one of its text. A password
// takes codes below 128 except the carriage return.
bool CTEditCore::AcceptsChar(wchar_t character) const {
  if (m_bReadOnly != 0) return false;
  if (m_bPassword != 0 && (character >= 128 || character == L'\r')) return false;
  if (m_bNumberOnly != 0 && !EditDigitOrBreak(character)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------
// Caret and selection
// ---------------------------------------------------------------------------------------

void CTEditCore::PlaceCaret(POINT point, bool keep) {
  // point is in the text's coordinates, and the caret's place in the client area is the origin
  // plus point. The code below picks an origin that keeps the caret in view.
  if (!m_text || !m_caret) return;
  const SIZE client = ClientSize();
  const int width = client.cx;
  const int height = client.cy;
  const int tw = m_text->GetWidth();
  const int th = m_text->GetHeight();
  if (m_bMultiLine != 0) {
    m_originX = m_marginLeft;
    m_caretX = m_marginLeft + point.x;
    // up is how far the text is scrolled down, and room is the view's lower edge in text
    // coordinates. With height 100, margins of 2, origin 2, a caret 16 high and point.y 120, room
    // is 96 and scroll is -40; the origin becomes -38, and the caret ends at 98, just above the
    // margin.
    const int up = m_marginTop - m_originY;
    int scroll = point.y < up ? up - point.y : 0;
    const int room = height - m_marginBottom - m_originY;
    const int caretHeight = m_caret->GetHeight();
    if (caretHeight + point.y >= room) scroll += room - point.y - caretHeight;
    if (scroll + th < room) scroll = room - th;
    // The limit of up keeps the text's top from moving below the top margin, so a short text stays
    // at the top.
    m_originY += std::min(up, scroll);
    m_caretY = point.y + m_originY;
  } else {
    m_originY = m_caretY = m_marginTop;
    if (!keep || m_originX == m_marginLeft || m_originX + tw >= width - m_marginRight) {
      // The caret is clamped between the margins and the text follows it. With width 100, margins
      // of 4 and origin 4, point.x 150 puts the caret at 96 and the origin at -54.
      m_caretX = std::min(std::max(point.x + m_originX, m_marginLeft), width - m_marginRight);
      m_originX = m_caretX - point.x;
    } else if (m_originX <= m_marginLeft) {
      // After a deletion near the end the text moves back right: no empty space behind it.
      m_originX = std::min(m_marginLeft, width - m_marginRight - tw);
      m_caretX = point.x + m_originX;
    }
    // A text that fits between the margins is aligned afresh, overriding the origin chosen above.
    // At width 100 with margins of 4, a text of 40 starts at 30 centered and at 56 on the right.
    if (tw < width - m_marginLeft - m_marginRight) {
      if (m_nAlign == Orvic::kAlignCenter) {
        m_originX = (width - tw) / 2;
        m_caretX = m_originX + point.x;
      } else if (m_nAlign == Orvic::kAlignRight) {
        m_originX = width - m_marginRight - tw;
        m_caretX = m_originX + point.x;
      }
    }
  }
  // Moves only the caret, not the text, so that it is drawn inside the right margin.
  if (m_caretX >= width - m_marginRight) m_caretX = width - m_marginRight - Orvic::kEditCaretRightGap;
  MoveTextAndCaret();
  FireScrollOffset();
  UpdateClipRect();
}

void CTEditCore::MoveTextAndCaret() {
  if (m_text) MoveElement(m_text.Get(), m_originX, m_originY, TRUE, TRUE);
  if (m_caret) MoveElement(m_caret.Get(), m_caretX, m_caretY, TRUE, TRUE);
}

// Accepts the ends in either order and passes the earlier one first: {0, 5} and {0, 2} select from
// 2 to 5. The whole-text pair is handled before sorting, which would put {-1, -1} in front of {0,
// 0}.
void CTEditCore::SelectRange(TextPosition a, TextPosition b) {
  if (!m_text) return;
  if (EditPositionsEqual(a, TextPosition{0, 0}) && EditPositionsEqual(b, TextPosition{-1, -1})) {
    SelectAll();
    return;
  }
  const bool ordered = a.line < b.line || (a.line == b.line && a.column <= b.column);
  m_text->SetSelection(ordered ? a : b, ordered ? b : a);
}

void CTEditCore::ClearSelection() {
  // m_anchor and m_activeEnd are not touched; a caller that needs them collapsed sets them itself.
  if (m_text) m_text->SetSelection(TextPosition{-1, -1}, TextPosition{-1, -1});
}

// Returns {-1, -1} when nothing was deleted, which callers use to tell whether there was a
// selection. On success both selection ends move to the result, while m_caretPos is left to the
// caller.
TextPosition CTEditCore::DeleteSelection(POINT* caretPoint) {
  TextPosition result{-1, -1};
  if (!m_text) return result;
  if (m_bPassword != 0) {
    int start = -1;
    int end = -1;
    m_text->GetLineText(0, &start, &end);
    // The hidden range must be erased before the element deletes its stars, because the selected
    // columns are read from the element. An empty or reversed range erases nothing.
    if (start != end && start >= 0 && end > start) {
      std::wstring real = DecodeHidden();
      const std::size_t from = std::min(real.size(), static_cast<std::size_t>(start));
      const std::size_t to = std::min(real.size(), static_cast<std::size_t>(end));
      real.erase(from, to - from);
      EncodeHidden(real);
      WipeText(real);
    }
  }
  // An armed undo saves the text here even if nothing is selected, as OnChar and OnDeleteKey come
  // through here before they edit. The two ends are kept so that Undo can select the range again.
  if (m_bUndoArmed != 0) {
    WipeText(m_undoText);
    m_undoText = ElementText();
    m_undoCaret = m_anchor;
    m_undoSelectionEnd = m_activeEnd;
    m_bUndoArmed = 0;
  }
  m_text->DeleteSelection(&result, caretPoint);
  if (EditPositionValid(result)) m_anchor = m_activeEnd = result;
  return result;
}

// ---------------------------------------------------------------------------------------
// The hidden text
// ---------------------------------------------------------------------------------------

std::wstring CTEditCore::DecodeHidden() {
  // length counts bytes; the 2 extra leave room for a wide terminating zero. The result is the
  // plain password, which callers wipe after use.
  const int length = m_codec.GetDecodedLength(m_hidden.c_str());
  std::string bytes(static_cast<std::size_t>(length) + 2, '\0');
  m_codec.Decode(m_hidden.c_str(), reinterpret_cast<std::uint8_t*>(bytes.data()), length + 2);
  std::wstring text = plat::Utf16LeToWide(bytes.data(), static_cast<std::size_t>(length));
  WipeText(bytes);
  return text;
}

void CTEditCore::EncodeHidden(const std::wstring& text) {
  std::string bytes = plat::WideToUtf16LeBytes(text);
  const int count = static_cast<int>(bytes.size());
  const int letters = m_codec.GetEncodedLength(count);
  std::wstring encoded(static_cast<std::size_t>(letters) + 1, L'\0');
  m_codec.Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), count, encoded.data(), letters + 1);
  encoded.resize(static_cast<std::size_t>(letters));
  WipeText(bytes);
  // The old encoded text is wiped before the swap, so encoded leaves this function without it.
  WipeText(m_hidden);
  m_hidden.swap(encoded);
}

// Returns a copy, so a saved undo text survives later edits of the element. In password mode it
// consists of stars, and without an element it is empty.
std::wstring CTEditCore::ElementText() {
  const wchar_t* text = m_text ? m_text->GetText() : nullptr;
  return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace Orvic
