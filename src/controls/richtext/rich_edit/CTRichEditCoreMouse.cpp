/*
 * Turns mouse messages into link hovering, link events, opened links, text selection and caret
 * placement for the rich edit. HandleMouseMessage passes a message to its On... method, which
 * converts the point to content coordinates and asks HitContent or LinkAt what lies there. The
 * press methods store the point and a button flag that the matching release compares and clears,
 * while m_selAnchor and m_selEnd carry a selection from press through drag to GetSelection. Event
 * handlers are outside code that may end the control, so Ended() is checked after an event before
 * more work is done on it.
 */
#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/richtext/rich_edit/CTRichEditCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IControlManager.h"
#include "orvic/ITooltipControl.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// The blink of the caret a press places; a drag or a paragraph selection keeps it steady.
constexpr int kRichEditPressCaretBlink = 500;
// The place that lets the tooltip put itself beside the pointer.
constexpr POINT kRichEditTipBesidePointer{-9999, -9999};
// The level of the line that reports a link target that was not opened.
constexpr int kRichEditRefusedLinkLevel = 0;

// Link targets come from markup, which may be anyone's text (a chat message): only web and
// mail addresses are opened, never a local file or a program.
bool IsOpenableLinkTarget(std::wstring_view target) {
  constexpr std::wstring_view kSchemes[] = {L"http:", L"https:", L"mailto:"};
  for (std::wstring_view scheme : kSchemes) {
    // A target shorter than the scheme must be skipped first: std::equal is given only the start
    // of the target and would read past its end.
    if (target.size() < scheme.size()) continue;
    const bool same = std::equal(scheme.begin(), scheme.end(), target.begin(), [](wchar_t a, wchar_t b) {
      return a == static_cast<wchar_t>(std::towlower(static_cast<wint_t>(b)));
    });
    if (same) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Hit testing
// ---------------------------------------------------------------------------------------

CTRichEditCore::ContentHit CTRichEditCore::HitContent(POINT content) {
  ContentHit hit;
  if (!m_text) return hit;
  m_text->HitTestPosition(&hit.position, content, &hit.caret, &hit.caretHeight);
  // Without a valid line the caller still gets the caret place, just no item.
  if (hit.position.line < 0 || hit.position.line >= m_text->GetLineCount()) return hit;
  // The hit test names the caret place nearest the point: the item drawn under the point is
  // the one after that place or the one before it. Beside the items there is none.
  for (const int column : {hit.position.column, hit.position.column - 1}) {
    TextLineItem* item = column >= 0 ? m_text->GetItem(TextPosition{hit.position.line, column}) : nullptr;
    // The right edge is exclusive, so neighbours never both claim a point: with items at 10 to 18
    // and 18 to 26, x = 18 belongs to the second. For caret column 3 the items 3 and 2 are tried;
    // for column 0 the second try is -1 and is skipped.
    if (item != nullptr && content.x >= item->left && content.x < item->right) {
      hit.item = item;
      break;
    }
  }
  return hit;
}

TextLinkCharItem* CTRichEditCore::LinkAt(POINT content) {
  TextLineItem* item = HitContent(content).item;
  return item != nullptr && item->kind == kTextItemLinkChar ? static_cast<TextLinkCharItem*>(item) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTRichEditCore::HandleMouseMessage(const Orvic::ControlMessage& message) {
  // The guard spans the whole dispatch, so that the methods below can still ask Ended() after a
  // handler has released the control.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || !m_text) return 0;
  switch (message.message) {
    case plat::WM_MOUSEMOVE:
      OnMouseMove(message.point);
      break;
    case plat::WM_LBUTTONDOWN:
      OnLeftDown(message.point);
      break;
    case plat::WM_LBUTTONUP:
      OnLeftUp(message.point);
      break;
    case plat::WM_LBUTTONDBLCLK:
      OnLeftDoubleClick(message.point);
      break;
    case plat::WM_RBUTTONDOWN:
      OnRightDown(message.point);
      break;
    case plat::WM_RBUTTONUP:
      OnRightUp(message.point);
      break;
    case plat::WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    default:
      break;
  }
  return 0;
}

void CTRichEditCore::OnMouseMove(POINT point) {
  const POINT content = ToContent(point);
  const ContentHit hit = HitContent(content);
  // A drag that began on a link selects nothing, although the press did set m_bSelecting.
  if (m_bSelecting != 0 && !m_bPressOnLink) {
    m_selEnd = hit.position;
    InvalidateElement(m_caret.Get());
    const bool endFirst = m_selEnd.line < m_selAnchor.line ||
                          (m_selEnd.line == m_selAnchor.line && m_selEnd.column < m_selAnchor.column);
    m_text->SetSelection(endFirst ? m_selEnd : m_selAnchor, endFirst ? m_selAnchor : m_selEnd);
    PlaceCaret(hit.caret, hit.caretHeight, 0);
    InvalidateElement(m_text.Get());
  }
  if (hit.item != nullptr && hit.item->kind == kTextItemLinkChar) {
    HoverLink(static_cast<int>(static_cast<const TextLinkCharItem*>(hit.item)->linkNumber));
    if (Ended()) return;
    SetCursorId(kCursorHand);
    return;
  }
  HoverLink(0);
  if (Ended()) return;
  // Plain characters get the edit cursor only while selecting is enabled; images and empty space
  // get id 0.
  SetCursorId(hit.item != nullptr && hit.item->kind == kTextItemChar && m_bSelectEnable != 0 ? kCursorEdit : 0);
}

void CTRichEditCore::SetCursorId(int cursorId) {
  if (cursorId == m_nCursorId) return;
  // Must be stored before the message below: SendMessageW returns only once the window has handled
  // it, so a later store would let it answer with the old id.
  m_nCursorId = cursorId;
  // The window asked for the cursor before this move reached the control, with the id of the
  // move before; the pointer may rest here, so it is asked again as the next move would.
  if (ControlManager() == nullptr || ControlManager()->GetHoverControlID() != GetControlID()) return;
  if (const HWND hwnd = GetHostWindow())
    plat::SendMessageW(hwnd, plat::WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                       plat::MAKELPARAM(static_cast<int>(plat::HTCLIENT), static_cast<int>(plat::WM_MOUSEMOVE)));
}

void CTRichEditCore::HoverLink(int key) {
  // Moves within one link end here, so the tip is not set and shown again for each of them. Key 0
  // stands for no link.
  if (key == m_nHoverLink) return;
  m_nHoverLink = key;
  m_text->SetHoverLinkKey(key);
  InvalidateElement(m_text.Get());
  IControl* control = ControlManager() != nullptr ? ControlManager()->GetDefaultToolTip() : nullptr;
  const auto tip = key != 0 ? m_tips.find(key) : m_tips.end();
  if (tip == m_tips.end()) {
    // A tip of the link the mouse came from does not stay beside another one.
    if (control != nullptr && (key == 0 || m_bTipShown)) control->Show(0);
    m_bTipShown = false;
    return;
  }
  ITooltipControl* tooltip = AsTooltip(control);
  if (tooltip == nullptr) return;
  tooltip->SetText(tip->second.c_str());
  tooltip->ShowAt(kRichEditTipBesidePointer);
  tooltip->BringToTop();
  m_bTipShown = true;
}

void CTRichEditCore::OnLeftDown(POINT point) {
  m_leftPress = ToContent(point);
  m_bLeftDown = true;
  if (m_bSelectEnable != 0) {
    // Set before it is known whether the press is on a link; m_bPressOnLink then keeps OnMouseMove
    // from selecting.
    m_bSelecting = 1;
    SetCapture();
  }
  if (m_bStopOneByOneOnPress != 0) {
    FinishOneByOneShow();
    if (Ended()) return;
  }
  // Looked up only after the one-by-one show has been finished, so the hit test sees the text as
  // that left it.
  const TextLinkCharItem* link = LinkAt(m_leftPress);
  m_bPressOnLink = link != nullptr;
  // With selecting disabled a left press raises no link event, but the press point and flag are
  // already stored, so the release can still count as a click.
  if (m_bSelectEnable == 0) return;
  InvalidateElement(m_text.Get());
  InvalidateElement(m_caret.Get());
  m_text->SetSelection(kNoTextPosition, kNoTextPosition);
  if (link != nullptr) {
    if (m_caret) m_caret->SetVisible(0);
    FireLinkEvent(kEventRELinkLButtonDown, kHandlerRELinkLButtonDown, *link, nullptr);
    return;
  }
  const ContentHit hit = HitContent(m_leftPress);
  m_selAnchor = m_selEnd = hit.position;
  PlaceCaret(hit.caret, hit.caretHeight, kRichEditPressCaretBlink);
  if (m_caret) m_caret->SetVisible(1);
  InvalidateElement(m_text.Get());
}

void CTRichEditCore::OnLeftUp(POINT point) {
  // Either flag is enough: if selecting was disabled during a drag, the capture taken at the press
  // is still released.
  if (m_bSelectEnable != 0 || m_bSelecting != 0) {
    m_bSelecting = 0;
    ReleaseCapture();
  }
  const bool pressed = std::exchange(m_bLeftDown, false);
  const POINT content = ToContent(point);
  // A click needs press and release on the very same content point. Since both are content
  // coordinates, scrolling in between also prevents the click, even if the pointer did not move.
  if (!pressed || content.x != m_leftPress.x || content.y != m_leftPress.y) return;
  const TextLinkCharItem* link = LinkAt(content);
  if (link == nullptr) return;
  // Copied before the event, because the handler may change the text and the link item may be gone
  // afterwards.
  const int key = static_cast<int>(link->linkNumber);
  FireLinkEvent(kEventREClickHyperLink, kHandlerREClickHyperLink, *link, nullptr);
  if (!Ended()) OpenLinkTarget(key);
}

void CTRichEditCore::OnLeftDoubleClick(POINT point) {
  const POINT content = ToContent(point);
  if (const TextLinkCharItem* link = LinkAt(content)) {
    FireLinkEvent(kEventREDBClickHyperLink, kHandlerREDBClickHyperLink, *link, nullptr);
    if (Ended()) return;
  }
  // A double click on a link also goes on to select its paragraph, after the link's event.
  if (m_bSelectEnable == 0) return;
  InvalidateElement(m_text.Get());
  InvalidateElement(m_caret.Get());
  const ContentHit hit = HitContent(content);
  m_selEnd = hit.position;
  m_text->SelectParagraph(hit.position.line);
  PlaceCaret(hit.caret, hit.caretHeight, 0);
  InvalidateElement(m_text.Get());
}

void CTRichEditCore::OnRightDown(POINT point) {
  m_rightPress = ToContent(point);
  m_bRightDown = true;
  if (const TextLinkCharItem* link = LinkAt(m_rightPress))
    FireLinkEvent(kEventRELinkRButtonDown, kHandlerRELinkRButtonDown, *link, nullptr);
}

void CTRichEditCore::OnRightUp(POINT point) {
  const bool pressed = std::exchange(m_bRightDown, false);
  const POINT content = ToContent(point);
  if (!pressed || content.x != m_rightPress.x || content.y != m_rightPress.y) return;
  // Passing the release point makes FireLinkEvent add the position properties; the other link
  // events pass null.
  if (const TextLinkCharItem* link = LinkAt(content))
    FireLinkEvent(kEventRERClickHyperLink, kHandlerRERClickHyperLink, *link, &point);
}

void CTRichEditCore::OnMouseLeave() {
  if (m_nHoverLink == 0) return;
  HoverLink(0);
}

// ---------------------------------------------------------------------------------------
// Link events and targets
// ---------------------------------------------------------------------------------------

void CTRichEditCore::FireLinkEvent(std::uint32_t eventKey, int handler, const TextLinkCharItem& link,
                                   const POINT* release) {
  // The link number identifies the link inside the text and serves for lookups. The id comes from
  // the markup, where several links may share one, so it is only reported.
  const int key = static_cast<int>(link.linkNumber);
  const std::uint32_t linkId = link.value;
  int start = -1;
  int end = -1;
  m_text->GetLinkRange(key, &start, &end);
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetDWord(kSetKeyRELinkId, linkId);
  set->SetInt(kSetKeyRELinkStart, start);
  set->SetInt(kSetKeyRELinkEnd, end);
  if (release != nullptr) {
    set->SetInt(kSetKeyREPointX, release->x);
    set->SetInt(kSetKeyREPointY, release->y);
    const TextLinkCharItem* first = m_text->GetLinkItem(key, 0);
    set->SetInt(kSetKeyRELinkLeft, (first != nullptr ? first->left : 0) - m_offsetX);
    int above = 0;
    const int line = m_text->FindLinkLine(key);
    for (int l = 0; l < line; ++l) above += m_text->GetLineHeight(l);
    set->SetInt(kSetKeyRELinkTop, above - m_offsetY);
  }
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(static_cast<int>(linkId)), ScriptArg::Int(start), ScriptArg::Int(end)};
  // The format has one letter for each entry of args, in order: the object, then four integers.
  // Change both together.
  FireEvent(eventKey, set.Get(), handler, L"oiiii", args, std::size(args));
}

void CTRichEditCore::OpenLinkTarget(int key) {
  const auto target = m_targets.find(key);
  // Links without an href have no entry. If the click handler cleared the content, the entry is
  // gone as well and nothing is opened.
  if (target == m_targets.end() || target->second.empty()) return;
  if (IsOpenableLinkTarget(target->second)) {
    plat::OpenLink(target->second);
    return;
  }
  LogToSharedLogger(L"RichEdit: the link target \"" + target->second +
                        L"\" is not opened: only http, https and mailto addresses are\n",
                    kRichEditRefusedLinkLevel);
}

// ---------------------------------------------------------------------------------------
// Selection and copying
// ---------------------------------------------------------------------------------------

void CTRichEditCore::PlaceCaret(POINT caret, int height, int blink) {
  if (!m_caret) return;
  m_caret->SetHeight(height);
  m_caret->SetBlinkInterval(blink);
  // The caret place is in content coordinates, the element's in the view, hence the scroll
  // offsets.
  MoveElement(m_caret.Get(), caret.x - m_offsetX, caret.y - m_offsetY, 1, 1);
}

void CTRichEditCore::CopySelection() {
  if (!m_text) return;
  const int length = m_text->GetSelectedTextLength();
  // An empty selection leaves the clipboard's content as it was.
  if (length < 1 || !m_clipboard) return;
  // The length does not count the terminator: 5 selected characters need a buffer of 6.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  m_text->GetSelectedText(buffer.data(), length + 1);
  m_clipboard->SetText(buffer.data());
}

void CTRichEditCore::GetSelection(int* start, int* end) {
  int first = -1;
  int last = -1;
  if (m_text) {
    m_text->GetSelectionIndexes(&first, &last);
    // Nothing selected: both ends are where the caret stands (a press above or below the
    // lines puts it on the first or the last), -1 without a caret.
    if (first == last) {
      TextPosition caret = m_selEnd;
      if (caret.line != -1 || caret.column != -1) caret.line = std::clamp(caret.line, 0, m_text->GetLineCount() - 1);
      first = last = m_text->PositionToIndex(caret);
    }
  }
  // Either pointer may be null when the caller wants only one end.
  if (start != nullptr) *start = first;
  if (end != nullptr) *end = last;
}

}  // namespace Orvic
