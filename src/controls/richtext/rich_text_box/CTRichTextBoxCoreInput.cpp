/*
 * Turns window messages into caret moves, text selection, hover state and script events for a rich
 * text box. HandleMessage routes the messages; mouse points are shifted by the origin into content
 * coordinates and hit-tested, and a link or counted image found there drives the cursor, clicks,
 * hovers and tips. A left press sets the anchor, moves with the button down rebuild the range
 * between anchor and caret, and Ctrl+C copies that remembered range. Events run handlers that may
 * end the control, so the code asks Ended() after firing before it goes on.
 */
#include <algorithm>
#include <string>

#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlEventSteps.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IControlManager.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"
#include "text/markup/MarkupEntities.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLinkElement.h"

namespace Orvic {

namespace {

// The type of a tooltip control, and the point that lets a tooltip place itself.
constexpr std::uint32_t kRichTextBoxTooltipType = 415;
constexpr POINT kRichTextBoxTipAnywhere{-9999, -9999};
constexpr const char* kRichTextBoxRectTypeName = "RECT";

// The image under a point when it counts for clicks and hovers (its id is not -1), else null.
RichTextImageElement* CountedImage(RichTextElement* element) {
  auto* image = element != nullptr && element->GetKind() == kRichTextImage ? static_cast<RichTextImageElement*>(element)
                                                                           : nullptr;
  return image != nullptr && image->GetId() != -1 ? image : nullptr;
}

// A null element gives null, so a hit test result can be passed in unchecked.
RichTextLinkElement* LinkOf(RichTextElement* element) {
  return element != nullptr && element->GetKind() == kRichTextLink ? static_cast<RichTextLinkElement*>(element) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The message table
// ---------------------------------------------------------------------------------------

BOOL CTRichTextBoxCore::HandleMessage(const Orvic::ControlMessage& message) {
  // The cursor, press, move and copy handlers use m_text without testing it, so this check has to
  // stay ahead of the switch.
  if (!m_text) return 0;
  switch (message.message) {
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
      // The caret belongs to selection: a box that cannot select ignores focus changes.
      if (m_bSelectEnable != 0 && m_caret) {
        m_caret->SetVisible(message.message == plat::WM_SETFOCUS ? 1 : 0);
        InvalidateElement(m_caret.Get());
      }
      return 0;
    case plat::WM_SETCURSOR:
      return ApplyCursorRule();
    case plat::WM_KEYDOWN:
      return m_bSelectEnable != 0 ? CopySelection(message.wParam) : 0;
    case plat::WM_MOUSEMOVE:
      OnMouseMove(message.point);
      return 0;
    case plat::WM_LBUTTONDOWN:
      OnPress(message.point, message.wParam, false);
      return 0;
    case plat::WM_LBUTTONUP:
      OnRelease();
      return 0;
    case plat::WM_RBUTTONDOWN:
      OnPress(message.point, message.wParam, true);
      return 0;
    case plat::WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    default:
      return 0;
  }
}

// Answers 0 for a selectable box whatever the message, and for a point on a link or counted image.
// The base class decides the rest.
BOOL CTRichTextBoxCore::IsMessageWanted(WPARAM wParam, LPARAM lParam, UINT message) {
  if (m_bSelectEnable != 0) return 0;
  if (m_text) {
    // The macros keep the sign of each half, so a point left of or above the control stays
    // negative.
    const POINT content{plat::GET_X_LPARAM(lParam) - m_originX, plat::GET_Y_LPARAM(lParam) - m_originY};
    RichTextElement* hit = m_text->HitTestElement(content);
    if (LinkOf(hit) != nullptr || CountedImage(hit) != nullptr) return 0;
  }
  return StandardControlCore::IsMessageWanted(wParam, lParam, message);
}

// Id 0 stands for no control. UILib is asked only when there is no manager; an id the manager does
// not find is not looked up a second time.
IControl* CTRichTextBoxCore::ControlById(int id) {
  if (id == 0) return nullptr;
  if (ControlManager() != nullptr) return ControlManager()->GetControl(id);
  return UILib() != nullptr ? UILib()->GetControl(id) : nullptr;
}

// The origin is the margin minus the scroll position. With a top margin of 5 and a scroll of 40,
// m_originY is -35, so a point at y 10 lies at content y 45.
POINT CTRichTextBoxCore::ToContent(POINT point) const { return POINT{point.x - m_originX, point.y - m_originY}; }

// Works from the cursor's current screen position, as the message's point is not passed in.
// Returns 1 when a cursor was applied, and 0 when the position is unknown or outside the control.
BOOL CTRichTextBoxCore::ApplyCursorRule() {
  POINT cursor{};
  RECT screen{};
  if (UILib() == nullptr || ControlManager() == nullptr || UILib()->GetCursorScreenPos(&cursor) == 0 ||
      ControlManager()->GetControlScreenRect(GetControlID(), &screen) == nullptr || plat::PtInRect(&screen, cursor) == 0)
    return 0;
  BOOL result = 0;
  // The edit cursor goes first so that the hand can replace it: over a link in a selectable box
  // both are applied and the later one stays.
  if (m_bSelectEnable != 0) {
    ApplyCursor(kCursorEdit);
    result = 1;
  }
  RichTextElement* hit = m_text->HitTestElement(ToContent(POINT{cursor.x - screen.left, cursor.y - screen.top}));
  if (LinkOf(hit) != nullptr || CountedImage(hit) != nullptr) {
    ApplyCursor(kCursorHand);
    result = 1;
  }
  return result;
}

// Returns 1 for the copy keys even when no range is remembered or there is no clipboard; in those
// cases the clipboard keeps what it had.
BOOL CTRichTextBoxCore::CopySelection(WPARAM key) {
  if (!ReadModifierKeys().ctrl || (key != 'C' && key != 'c')) return 0;
  if (m_clipboard && m_nSelStart != -1 && m_nSelEnd != -1) {
    std::wstring text;
    m_text->GetText(text, m_nSelStart, m_nSelEnd);
    m_clipboard->SetText(text.c_str());
  }
  return 1;
}

// ---------------------------------------------------------------------------------------
// Presses and the selection
// ---------------------------------------------------------------------------------------

int CTRichTextBoxCore::PlaceCaretAt(POINT& content) {
  m_text->SnapPointToChar(&content);
  int caret = m_text->CharFromPoint(content);
  POINT place{};
  m_text->GetCaretPos(&place, caret);
  // One pixel of slack: with the caret place at x 50, a point at 40 steps back one character,
  // while a point at 49 does not, since 49 + 1 is not below 50.
  if (content.x != place.x && content.x + 1 < place.x) --caret;
  if (m_caret) {
    // Before the first character of a row no run holds the caret: it takes the next one's height
    // (a caret of no height would not show).
    RECT run{};
    m_text->GetRunRect(&run, caret);
    if (plat::IsRectEmpty(&run) != 0) m_text->GetRunRect(&run, caret + 1);
    // When neither run has an area, -1 is passed instead of a height.
    m_caret->SetHeight(plat::IsRectEmpty(&run) != 0 ? -1 : run.bottom - run.top);
    // The interval stays 0 while the button is down; OnRelease sets the blinking one again.
    m_caret->SetBlinkInterval(0);
    m_caret->SetVisible(1);
    m_caret->SetEnabled(1);
    // Elements are placed in control coordinates, so the origin is added back to the content
    // point.
    MoveElement(m_caret.Get(), content.x + m_originX, place.y + m_originY, 1, 1);
  }
  return caret;
}

// A left press drops the old selection and starts a new one; a right press leaves selection and
// caret alone and only looks for something to click.
void CTRichTextBoxCore::OnPress(POINT point, WPARAM wParam, bool right) {
  const ComponentCallGuard guard(this);
  POINT content = ToContent(point);
  if (!right) {
    m_bPressed = 1;
    m_text->SetSelection(-1, -1);
    // A press forgets the remembered range as well: a copy after a plain click copies nothing.
    m_nSelStart = m_nSelEnd = -1;
    InvalidateElement(m_text.Get());
    if (m_bSelectEnable != 0) {
      // Capture keeps the drag's moves and the release coming when the mouse leaves the control.
      // OnRelease gives it back.
      if (Owner() != nullptr) Owner()->SetCapture();
      if (m_caret) InvalidateElement(m_caret.Get());
    }
  }
  // The hit test has to come before PlaceCaretAt, which snaps the point: the element is chosen by
  // where the mouse really was, while the run and the event use the snapped point.
  RichTextElement* hit = m_text->HitTestElement(content);
  if (!right && m_bSelectEnable != 0) {
    m_nCaretIndex = PlaceCaretAt(content);
    // Anchor and caret start out equal, which DragSelect reads as an empty range.
    m_nAnchorIndex = m_nCaretIndex;
  }
  RECT run{};
  // The click reports the rectangle of the run under the point, moved to control coordinates. An
  // empty one means there is nothing to report, and no click fires.
  m_text->GetRunRect(&run, m_text->CharFromPoint(content));
  plat::OffsetRect(&run, m_originX, m_originY);
  const ModifierKeys keys = ReadModifierKeys();
  if (RichTextLinkElement* link = LinkOf(hit); link != nullptr && plat::IsRectEmpty(&run) == 0) {
    // PlaceCaretAt has just shown the caret; a press that counts as a click hides it again.
    if (!right && m_bSelectEnable != 0 && m_caret) m_caret->SetVisible(0);
    FireClick(right ? kEventRTBRClickHyperLink : kEventRTBClickHyperLink,
              right ? kHandlerRTBRClickHyperLink : kHandlerRTBClickHyperLink, run, link->GetId(), link->GetName(),
              &link->GetTextRef(), content, wParam, keys);
  } else if (RichTextImageElement* image = CountedImage(hit); image != nullptr && plat::IsRectEmpty(&run) == 0) {
    if (!right && m_bSelectEnable != 0 && m_caret) m_caret->SetVisible(0);
    FireClick(right ? kEventRTBRClickImage : kEventRTBClickImage, right ? kHandlerRTBRClickImage : kHandlerRTBClickImage,
              run, image->GetId(), image->GetName(), nullptr, content, wParam, keys);
  }
  // A right press leaves a shown tip in place.
  if (Ended() || right) return;
  HideTooltip();
}

// The pressed flag is cleared before the selection test because every left press sets it, in a box
// without selection too.
void CTRichTextBoxCore::OnRelease() {
  m_bPressed = 0;
  if (m_bSelectEnable == 0) return;
  if (m_caret) m_caret->SetBlinkInterval(kRichTextBoxCaretBlink);
  if (Owner() != nullptr) Owner()->ReleaseCapture();
}

// Rebuilds the selection from the fixed anchor on every move instead of extending the last one, so
// the drag can cross the anchor in either direction.
void CTRichTextBoxCore::DragSelect(POINT content) {
  ElementHostUpdate update(ElementHost());
  m_nSelStart = m_nSelEnd = -1;
  m_text->SetSelection(-1, -1);
  // Under capture the point can lie left of or above the content; it is then taken as the nearest
  // edge.
  content.x = std::max<LONG>(content.x, 0);
  content.y = std::max<LONG>(content.y, 0);
  m_nCaretIndex = PlaceCaretAt(content);
  m_nSelEnd = m_nCaretIndex;
  const int row = m_text->RowFromChar(m_nCaretIndex);
  RECT rowRect{};
  m_text->GetRowRect(&rowRect, row);
  // An auto-sized box follows its content's size, so only a fixed one scrolls during a drag.
  if (m_bAutoSize == 0) {
    // Dragging back towards the start brings the row's top to the top margin: with a margin of 5
    // and a row top of 40 the origin becomes -35, and the row shows at 5. Otherwise ScrollToRow
    // lines up the row's bottom, or does nothing if the row is already in full view.
    if (m_nCaretIndex < m_nAnchorIndex && !IsRowFullyVisible(row) && rowRect.top >= 0) {
      m_originY = m_marginTop - rowRect.top;
      UpdateVisibleRect();
    } else {
      ScrollToRow(rowRect.bottom, row, 3);
    }
    MoveContent();
    // PlaceCaretAt put the caret down with the origin from before the scroll, so it is placed once
    // more with the new one.
    if (m_caret) {
      POINT place{};
      m_text->GetCaretPos(&place, m_nCaretIndex);
      MoveElement(m_caret.Get(), content.x + m_originX, place.y + m_originY, 1, 1);
    }
    if (!FireContentOffset()) return;
  }
  // An index names the character before the caret, so the range starts one past the smaller index.
  // Anchor 4 with caret 7 selects 5 to 7, and anchor 7 with caret 4 selects the same characters.
  if (m_nAnchorIndex < m_nCaretIndex) {
    m_text->SetSelection(m_nAnchorIndex + 1, m_nCaretIndex);
    m_nSelStart = m_nAnchorIndex + 1;
    m_nSelEnd = m_nCaretIndex;
  } else if (m_nCaretIndex < m_nAnchorIndex) {
    m_text->SetSelection(m_nCaretIndex + 1, m_nAnchorIndex);
    m_nSelStart = m_nCaretIndex + 1;
    m_nSelEnd = m_nAnchorIndex;
  } else {
    m_nSelStart = m_nSelEnd = -1;
  }
  InvalidateElement(m_text.Get());
}

// ---------------------------------------------------------------------------------------
// Hovering and tips
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::OnMouseMove(POINT point) {
  // At most one link or image is left hovered: entering one kind leaves the other, and plain text
  // leaves both. Tips are asked for only when the hovered element changes, not on each move within
  // it.
  const ComponentCallGuard guard(this);
  const POINT content = ToContent(point);
  RichTextElement* hit = m_text->HitTestElement(content);
  if (RichTextLinkElement* link = LinkOf(hit)) {
    if (link != m_pHoverLink) {
      link->SetHoverState(1);
      if (m_pHoverLink != nullptr) m_pHoverLink->SetHoverState(0);
      InvalidateElement(m_text.Get());
      // Set before ShowElementTip fires its event, so the member already names the new link while
      // a handler runs.
      m_pHoverLink = link;
      ShowElementTip(link, nullptr);
      if (Ended()) return;
    }
    if (!LeaveImage()) return;
  } else if (RichTextImageElement* image = CountedImage(hit)) {
    if (image != m_pHoverImage) {
      HoverImage(image, content);
      // A handler that appended may have trimmed the image away.
      if (Ended() || m_pHoverImage != image) return;
      ShowElementTip(nullptr, image);
      if (Ended()) return;
    }
    ForgetHoverLink();
  } else {
    ForgetHoverLink();
    if (!LeaveImage()) return;
    HideTooltip();
  }
  if (Ended()) return;
  // A drag goes on over links and images as well as over plain text.
  if (m_bPressed != 0 && m_bSelectEnable != 0) DragSelect(content);
}

// The pressed flag is left as it is: leaving the control does not end a drag, only the release
// does.
void CTRichTextBoxCore::OnMouseLeave() {
  const ComponentCallGuard guard(this);
  if (!LeaveImage()) return;
  ForgetHoverLink();
  HideTooltip();
}

// Changes the link's state through the pointer, so the link must still exist. For links that are
// gone, ForgetDroppedHover clears the pointer without touching them.
void CTRichTextBoxCore::ForgetHoverLink() {
  if (m_pHoverLink == nullptr) return;
  m_pHoverLink->SetHoverState(0);
  m_pHoverLink = nullptr;
  InvalidateElement(m_text.Get());
}

// Asked right after the content dropped elements and before it makes any: a freed element's
// address cannot belong to a new one yet, so the content's answer is about the hovered one.
void CTRichTextBoxCore::ForgetDroppedHover() {
  if (!m_text) return;
  // No leave event fires here, since the image's id and name can no longer be read.
  if (m_pHoverLink != nullptr && m_text->HasElement(m_pHoverLink) == 0) m_pHoverLink = nullptr;
  if (m_pHoverImage != nullptr && m_text->HasElement(m_pHoverImage) == 0) m_pHoverImage = nullptr;
}

// The leave event of the previous image comes before the hover event of the new one, and nothing
// more happens if a handler ended the control in between.
void CTRichTextBoxCore::HoverImage(RichTextImageElement* image, POINT content) {
  if (!LeaveImage()) return;
  m_pHoverImage = image;
  RECT run{};
  m_text->GetRunRect(&run, image->GetStart());
  plat::OffsetRect(&run, m_originX, m_originY);
  // The image stays recorded as hovered although no event fires, so further moves over it do not
  // come back here.
  if (plat::IsRectEmpty(&run) != 0) return;
  CPropertySetHolder set;
  if (!set) return;
  // The script arguments hold a pointer into this string, so it has to live until FireEvent
  // returns.
  const std::string name = plat::WideToUtf8(image->GetName());
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventRTBHoverImage));
  set->SetInt(kSetKeyRTBImageId, image->GetId());
  set->SetString(kSetKeyRTBImageName, image->GetName().c_str());
  set->SetInt(kSetKeyRTBPointX, content.x);
  set->SetInt(kSetKeyRTBPointY, content.y);
  // The format string has one letter per argument in the same order: o object, i integer, s
  // string. Change both together.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(image->GetId()),    ScriptArg::Str(name.c_str()),
                            ScriptArg::Int(content.x),         ScriptArg::Int(content.y)};
  FireEvent(kEventRTBHoverImage, set.Get(), kHandlerRTBHoverImage, L"oiisii", args, std::size(args));
}

// Returns false once the control has ended, and the caller must then stop. With no hovered image
// nothing fires.
bool CTRichTextBoxCore::LeaveImage() {
  RichTextImageElement* image = m_pHoverImage;
  if (image == nullptr) return !Ended();
  // Cleared before the event, so a nested call made by a handler finds no image and cannot fire
  // the leave twice.
  m_pHoverImage = nullptr;
  CPropertySetHolder set;
  if (!set) return !Ended();
  const std::string name = plat::WideToUtf8(image->GetName());
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventRTBLeaveImage));
  set->SetInt(kSetKeyRTBImageId, image->GetId());
  set->SetString(kSetKeyRTBImageName, image->GetName().c_str());
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(image->GetId()), ScriptArg::Str(name.c_str())};
  FireEvent(kEventRTBLeaveImage, set.Get(), kHandlerRTBLeaveImage, L"oiis", args, std::size(args));
  return !Ended();
}

// Exactly one of link and image must be given: without a link the image is read unchecked. A
// handler may choose the tooltip control; the text comes from the element.
void CTRichTextBoxCore::ShowElementTip(RichTextLinkElement* link, RichTextImageElement* image) {
  m_nTooltipId = 0;
  std::wstring tip = link != nullptr ? link->GetTipText() : std::wstring();
  if (image != nullptr) {
    // Room for kRichTextTipChars characters and the terminator, zeroed so that it reads as empty
    // if nothing is written.
    wchar_t buffer[kRichTextTipChars + 1] = {};
    image->GetTip(buffer, kRichTextTipChars + 1);
    tip = buffer;
  }
  CPropertySetHolder set;
  if (!set) return;
  const int id = link != nullptr ? link->GetId() : image->GetId();
  const std::wstring& name = link != nullptr ? link->GetName() : image->GetName();
  const std::string narrow = plat::WideToUtf8(name);
  const std::uint32_t key = link != nullptr ? kEventRTBShowHyperLinkToolTip : kEventRTBShowImageToolTip;
  set->SetInt(kSetKeyEventKey, static_cast<int>(key));
  set->SetInt(link != nullptr ? kSetKeyRTBLinkId : kSetKeyRTBImageId, id);
  set->SetString(link != nullptr ? kSetKeyRTBLinkName : kSetKeyRTBImageName, name.c_str());
  int answer = 0;
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(id),
                            ScriptArg::Str(narrow.c_str()), ScriptArg::OutInt(&answer)};
  // A script's answer lands in answer; a hook's answer in the set takes its place.
  set->SetInt(kSetKeyRTBTooltipAnswer, 0);
  FireEvent(key, set.Get(), link != nullptr ? kHandlerRTBShowHyperLinkToolTip : kHandlerRTBShowImageToolTip, L"oiis>i",
            args, std::size(args));
  if (Ended()) return;
  // With a script answer of 12 and 0 in the set, 12 is used; if a hook has put 30 in the set, 30
  // stands.
  if (answer != 0 && set->GetInt(kSetKeyRTBTooltipAnswer, 0) == 0) set->SetInt(kSetKeyRTBTooltipAnswer, answer);
  const int chosen = set->GetInt(kSetKeyRTBTooltipAnswer, 0);
  IControl* named = ControlById(chosen);
  // An id that names no control, or one of another type, leaves m_nTooltipId at 0, and the box's
  // default tooltip is taken below.
  if (named != nullptr && named->GetTypeID() == kRichTextBoxTooltipType) m_nTooltipId = chosen;
  if (ControlById(m_nTooltipId) == nullptr) {
    IControl* fallback = GetToolTipControl();
    m_nTooltipId = fallback != nullptr ? fallback->GetControlID() : 0;
  }
  auto* tooltip = dynamic_cast<ITooltipControl*>(ControlById(m_nTooltipId));
  // The chosen id is kept even when an empty text means no tip is shown.
  if (tooltip == nullptr || tip.empty()) return;
  UnescapeMarkupText(tip);
  tooltip->SetText(tip.c_str());
  tooltip->ShowAt(kRichTextBoxTipAnywhere);
  // HideTooltip hides the control only while this flag is set.
  m_bTooltipShown = 1;
}

// ---------------------------------------------------------------------------------------
// Click events
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::FireClick(std::uint32_t key, int handler, const RECT& rect, int id, const std::wstring& name,
                                  const std::wstring* text, POINT content, WPARAM wParam, const ModifierKeys& keys) {
  // Serves left and right clicks on links and images alike. The property set and the script
  // arguments carry the same click; only the key names and the trailing text differ.
  CPropertySetHolder set;
  if (!set) return;
  const bool isLink = key == kEventRTBClickHyperLink || key == kEventRTBRClickHyperLink;
  // The low byte of a mouse message's wParam holds the button and key flags: left button (1) with
  // Ctrl (8) gives 9.
  const int flags = static_cast<int>(wParam & 0xFF);
  set->SetInt(kSetKeyEventKey, static_cast<int>(key));
  const std::uint32_t rectKeys[4] = {isLink ? kSetKeyRTBLinkLeft : kSetKeyRTBImageLeft,
                                     isLink ? kSetKeyRTBLinkTop : kSetKeyRTBImageTop,
                                     isLink ? kSetKeyRTBLinkRight : kSetKeyRTBImageRight,
                                     isLink ? kSetKeyRTBLinkBottom : kSetKeyRTBImageBottom};
  const int sides[4] = {rect.left, rect.top, rect.right, rect.bottom};
  for (int i = 0; i < 4; ++i) set->SetInt(rectKeys[i], sides[i]);
  set->SetInt(isLink ? kSetKeyRTBLinkId : kSetKeyRTBImageId, id);
  set->SetString(isLink ? kSetKeyRTBLinkName : kSetKeyRTBImageName, name.c_str());
  if (text != nullptr) set->SetString(kSetKeyRTBLinkText, text->c_str());
  set->SetInt(kSetKeyRTBPointX, content.x);
  set->SetInt(kSetKeyRTBPointY, content.y);
  set->SetInt(kSetKeyRTBKeyFlags, flags);
  set->SetInt(kSetKeyRTBShift, keys.shift ? 1 : 0);
  set->SetInt(kSetKeyRTBCtrl, keys.ctrl ? 1 : 0);
  set->SetInt(kSetKeyRTBAlt, keys.alt ? 1 : 0);
  RECT shown = rect;
  const ScriptObjectArg rectObject = MakeScriptObjectArg(&shown, kRichTextBoxRectTypeName);
  const std::string narrowName = plat::WideToUtf8(name);
  const std::string narrowText = text != nullptr ? plat::WideToUtf8(*text) : std::string();
  // The modifiers go to the script as Ctrl, Shift, Alt, a different order from the set above.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Obj(&rectObject),       ScriptArg::Int(id),
                            ScriptArg::Str(narrowName.c_str()), ScriptArg::Int(content.x),
                            ScriptArg::Int(content.y),         ScriptArg::Int(flags),
                            ScriptArg::Bool(keys.ctrl),        ScriptArg::Bool(keys.shift),
                            ScriptArg::Bool(keys.alt),         ScriptArg::Str(narrowText.c_str())};
  // Only a left click on a link passes the text to the script: 12 letters and 12 arguments. The
  // others drop the last of each and pass 11; a right click on a link still has its text in the
  // set.
  const bool withText = key == kEventRTBClickHyperLink;
  FireEvent(key, set.Get(), handler, withText ? L"oioisiiibbbs" : L"oioisiiibbb", args,
            withText ? std::size(args) : std::size(args) - 1);
}

// ---------------------------------------------------------------------------------------
// Size changes
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::OnRectChanging(const RECT* newRect) {
  // The new rectangle is tested for null but not read.
  if (newRect == nullptr || !IsCreated() || !m_text) return;
  const ComponentCallGuard guard(this);
  // The node holds the new rectangle already: the view's size is the new one.
  if (m_bAutoSize == 0) {
    const int viewWidth = GetViewWidth();
    if (!FireViewSize()) return;
    // The bag is shared scratch space: cleared first so that only the two widths are loaded, and
    // cleared after so that they do not reach its next user.
    if (m_bag) {
      m_bag->Clear();
      m_bag->SetInt(kTextLayoutWrapWidthId, viewWidth);
      m_bag->SetInt(kPropMaxWidth, viewWidth);
      m_text->LoadFromPropertySet(m_bag.Get());
      m_bag->Clear();
    }
    // Trimming follows the new wrap width, because the width decides how many lines there are.
    m_text->TrimToMaxLineCount();
    ForgetDroppedHover();
    if (!FireContentOffset() || !FireContentSize(m_text->GetWidth(), m_text->GetHeight())) return;
  }
  // While this is set, ScrollToX and ScrollToY do not restart the fade, so a resize does not
  // replay it.
  m_bRelayout = true;
  Relayout();
  m_bRelayout = false;
  if (Ended()) return;
  UpdateVisibleRect();
  InvalidateElements();
}

}  // namespace Orvic
