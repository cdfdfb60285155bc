// CTRichEdit2Core: the mouse. A press places the caret, selects an image or reports a link or
// image click; dragging selects from the press; hovering lights links and shows the tips of
// links and images in the tooltip that scripts or hooks choose.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "text/markup/MarkupEntities.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLinkElement.h"

namespace Orvic {

namespace {

RichTextLinkElement* RichEdit2LinkOf(RichTextElement* element) {
  return element != nullptr && element->GetKind() == kRichTextLink ? static_cast<RichTextLinkElement*>(element) : nullptr;
}

RichTextImageElement* RichEdit2ImageOf(RichTextElement* element) {
  return element != nullptr && element->GetKind() == kRichTextImage ? static_cast<RichTextImageElement*>(element)
                                                                     : nullptr;
}

// The rectangle under four consecutive keys: left, top, right, bottom.
void SetRectKeys(IPropertySet* set, std::uint32_t first, const RECT& rect) {
  const int sides[4] = {rect.left, rect.top, rect.right, rect.bottom};
  for (std::uint32_t i = 0; i < 4; ++i) set->SetInt(first + i, sides[i]);
}

}  // namespace

RECT CTRichEdit2Core::RunRectAt(POINT content) {
  RECT run{};
  m_text->GetRunRect(&run, m_text->CharFromPoint(content));
  plat::OffsetRect(&run, m_originX, m_originY);
  return run;
}

// ---------------------------------------------------------------------------------------
// Presses and releases
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::OnPress(POINT point) {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  // 1. The press owns the mouse and the keyboard and forgets the selection; a press outside
  //    the view drags as well, whatever the press before it hit.
  m_bPressed = 1;
  m_bPressedOnObject = 0;
  SetCapture();
  SetFocus();
  if (Ended()) return;
  ClearSelection();
  // 2. Outside the view (the client less the margins) nothing more.
  const SIZE client = ClientSize();
  const RECT view{m_marginLeft, m_marginTop, client.cx - m_marginRight, client.cy - m_marginBottom};
  if (plat::PtInRect(&view, point) == 0) return;
  ElementHostUpdate update(ElementHost());
  InvalidateElements();
  POINT content{point.x - m_originX, point.y - m_originY};
  m_bPressedOnObject = m_text->SelectObjectAtPoint(content) != 0 ? 1 : 0;
  RichTextElement* hit = m_text->HitTestElement(content);
  if (m_bPressedOnObject != 0) {
    // 4. An image becomes the selected object.
    if (m_caret) m_caret->SetEnabled(0);
    InvalidateElement(m_text.Get());
    RichTextImageElement* image = RichEdit2ImageOf(hit);
    if (image == nullptr) return;
    const int index = image->GetStart();
    m_nSelStart = m_nSelEnd = m_nCaretIndex = index;
    m_text->SetSelection(index, index);
    m_nCaretRow = std::max(m_text->RowFromChar(index), 0);
    m_pSelectedObject = image;
    image->SetSelected(1);
    if (image->GetId() != -1) FireClick(false, RunRectAt(content), image);
    return;
  }
  // 5. A link is reported; the caret goes where the press was.
  if (RichTextLinkElement* link = RichEdit2LinkOf(hit)) {
    FireClick(false, RunRectAt(content), link);
    if (Ended()) return;
  }
  m_nCaretRow = std::max(m_text->RowFromPoint(content), 0);
  m_text->SnapPointToChar(&content);
  m_nCaretIndex = CaretAtSnappedPoint(m_nCaretRow, content);
  PlaceCaret(kRichEdit2CaretOther);
  if (m_caret) m_caret->SetEnabled(1);
  m_nMouseAnchor = m_nKeyboardAnchor = m_nCaretIndex;
  m_mouseAnchorX = m_caretX;
  m_mouseAnchorY = m_caretY;
}

void CTRichEdit2Core::OnRelease() {
  if (m_bPressed == 0) return;
  const bool selected = HasSelection() || HasSelectedObject();
  LoadCaretColour(selected ? m_caretSelColor : m_caretColor);
  ReleaseCapture();
  m_bPressed = 0;
}

void CTRichEdit2Core::OnRightPress(POINT point) {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  const POINT content{point.x - m_originX, point.y - m_originY};
  RichTextElement* hit = m_text->HitTestElement(content);
  if (RichTextLinkElement* link = RichEdit2LinkOf(hit)) {
    FireClick(true, RunRectAt(content), link);
  } else if (RichTextImageElement* image = RichEdit2ImageOf(hit); image != nullptr && image->GetId() != -1) {
    FireClick(true, RunRectAt(content), image);
  }
}

// ---------------------------------------------------------------------------------------
// Moves: hovering and dragging
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::OnMouseMove(POINT point) {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  if (m_bPressed != 0 && m_bPressedOnObject == 0) {
    DragSelect(point);
    return;
  }
  RichTextElement* hit = m_text->HitTestElement(POINT{point.x - m_originX, point.y - m_originY});
  HoverElement(hit);
  TooltipRule(hit);
}

void CTRichEdit2Core::HoverElement(RichTextElement* element) {
  RichTextLinkElement* link = RichEdit2LinkOf(element);
  // A link deleted meanwhile is only forgotten.
  auto* hovered = m_pHoverLink != nullptr && m_text->HasElement(m_pHoverLink) != 0
                      ? static_cast<RichTextLinkElement*>(m_pHoverLink)
                      : nullptr;
  if (link != nullptr) {
    link->SetHoverState(1);
    if (hovered != nullptr && hovered != link) hovered->SetHoverState(0);
    InvalidateElement(m_text.Get());
    m_pHoverLink = link;
    return;
  }
  if (hovered != nullptr) {
    hovered->SetHoverState(0);
    InvalidateElement(m_text.Get());
  }
  m_pHoverLink = nullptr;
}

void CTRichEdit2Core::DragSelect(POINT point) {
  ElementHostUpdate update(ElementHost());
  // 1. The selection starts again.
  m_nSelStart = m_nSelEnd = -1;
  m_text->SetSelection(-1, -1);
  // 2. The character at the point.
  POINT content{std::max<LONG>(point.x - m_originX, 0), std::max<LONG>(point.y - m_originY, 0)};
  m_nCaretRow = std::max(m_text->RowFromPoint(content), 0);
  m_text->SnapPointToChar(&content);
  const int index = CaretAtSnappedPoint(m_nCaretRow, content);
  // 3. The caret follows.
  m_nCaretIndex = index;
  PlaceCaret(kRichEdit2CaretOther);
  // 4. The caret's row comes into view.
  if (index < m_nMouseAnchor)
    ScrollRowIntoViewTop(m_nCaretRow);
  else
    ScrollRowIntoViewBottom(m_nCaretRow);
  UpdateVisibleRows();
  if (m_bMultiLine == 0) BringCaretIntoView(m_caretX >= m_mouseAnchorX ? kRichEdit2CaretRight : kRichEdit2CaretLeft);
  MoveContent();
  // The caret stands in the content: placed again after the content moved.
  PlaceCaret(kRichEdit2CaretOther);
  if (m_caret) m_caret->SetEnabled(1);
  // 5. From the press to the caret; within half a character of the press, nothing.
  int from = m_nMouseAnchor;
  int to = m_nCaretIndex;
  if (to < from || (m_caretX == m_originX && to == -1)) ++to;
  const RichTextElement* holder = m_text->ElementFromChar(to);
  const int width = holder != nullptr ? holder->MeasureRange(to, to) : 0;
  if (m_mouseAnchorX >= m_originX && (from < to || (m_mouseAnchorX == m_originX && from == -1))) ++from;
  if (to < from) std::swap(from, to);
  if (from < to || (from == to && std::abs(m_caretX - m_mouseAnchorX) > width / 2)) {
    m_nSelStart = from;
    m_nSelEnd = to;
    m_text->SetSelection(from, to);
  }
  // 6. Reports.
  InvalidateElement(m_text.Get());
  if (!FireContentOffset()) return;
}

// ---------------------------------------------------------------------------------------
// Tooltips
// ---------------------------------------------------------------------------------------

IControl* CTRichEdit2Core::ControlById(int id) {
  if (id == 0) return nullptr;
  IControl* control = UILib() != nullptr ? UILib()->GetControl(id) : nullptr;
  if (control == nullptr && ControlManager() != nullptr) control = ControlManager()->GetControl(id);
  return control;
}

void CTRichEdit2Core::HideTooltip() {
  if (IControl* tooltip = ControlById(m_nTooltipId)) tooltip->Show(0);
  m_nTooltipId = 0;
}

void CTRichEdit2Core::TooltipRule(RichTextElement* element) {
  // 1. Over nothing the tip goes.
  if (element == nullptr) {
    HideTooltip();
    return;
  }
  // 2. - 4. Scripts and hooks may name the tooltip of a link or an image.
  m_nTooltipId = 0;
  RichTextLinkElement* link = RichEdit2LinkOf(element);
  RichTextImageElement* image = RichEdit2ImageOf(element);
  wchar_t tip[kRichEdit2TipChars + 1] = {};
  if (link != nullptr || image != nullptr) {
    CPropertySetHolder set;
    if (!set) return;
    if (link != nullptr) link->GetTip(tip, kRichEdit2TipChars + 1);
    if (image != nullptr) image->GetTip(tip, kRichEdit2TipChars + 1);
    const int id = link != nullptr ? link->GetId() : image->GetId();
    const std::wstring& name = link != nullptr ? link->GetName() : image->GetName();
    const std::uint32_t key = link != nullptr ? kEventRE2ShowHyperLinkToolTip : kEventRE2ShowImageToolTip;
    set->SetInt(kSetKeyEventKey, static_cast<int>(key));
    set->SetInt(link != nullptr ? kSetKeyRE2LinkId : kSetKeyRE2ImageId, id);
    set->SetString(link != nullptr ? kSetKeyRE2LinkName : kSetKeyRE2ImageName, name.c_str());
    const std::string narrow = plat::WideToUtf8(name);
    int answer = 0;
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(id),
                              ScriptArg::Str(narrow.c_str()), ScriptArg::OutInt(&answer)};
    FireEvent(key, set.Get(), link != nullptr ? kHandlerRE2ShowHyperLinkToolTip : kHandlerRE2ShowImageToolTip,
              L"oiis>i", args, std::size(args));
    if (Ended()) return;
    // A hook's answer in the set takes the place of the script's.
    if (set->HasInt(kSetKeyRE2TooltipAnswer) != 0) answer = set->GetInt(kSetKeyRE2TooltipAnswer, 0);
    // An id that names no tooltip is ignored.
    if (dynamic_cast<ITooltipControl*>(ControlById(answer)) != nullptr) m_nTooltipId = answer;
  }
  // 5. Else the control's own tooltip, or the library's shared one.
  if (m_nTooltipId == 0) {
    IControl* own = GetToolTipControl();
    m_nTooltipId = own != nullptr ? own->GetControlID() : 0;
    if (link == nullptr && image == nullptr) {
      HideTooltip();
      return;
    }
  }
  // 6. The tip, unescaped, near the mouse.
  auto* tooltip = dynamic_cast<ITooltipControl*>(ControlById(m_nTooltipId));
  if (tooltip == nullptr || tip[0] == L'\0') return;
  std::wstring text = tip;
  UnescapeMarkupText(text);
  tooltip->SetText(text.c_str());
  tooltip->ShowAt(kRichEdit2TipAnywhere);
}

// ---------------------------------------------------------------------------------------
// Click events
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::FireClick(bool right, const RECT& rect, RichTextElement* element) {
  RichTextLinkElement* link = RichEdit2LinkOf(element);
  RichTextImageElement* image = RichEdit2ImageOf(element);
  if ((link == nullptr && image == nullptr) || plat::IsRectEmpty(&rect) != 0) return;
  CPropertySetHolder set;
  if (!set) return;
  const bool isLink = link != nullptr;
  const std::uint32_t key = isLink ? (right ? kEventRE2RClickHyperLink : kEventRE2ClickHyperLink)
                                   : (right ? kEventRE2RClickImage : kEventRE2ClickImage);
  const int handler = isLink ? (right ? kHandlerRE2RClickHyperLink : kHandlerRE2ClickHyperLink)
                             : (right ? kHandlerRE2RClickImage : kHandlerRE2ClickImage);
  const int id = isLink ? link->GetId() : image->GetId();
  const std::wstring& name = isLink ? link->GetName() : image->GetName();
  set->SetInt(kSetKeyEventKey, static_cast<int>(key));
  SetRectKeys(set.Get(), isLink ? kSetKeyRE2LinkLeft : kSetKeyRE2ImageLeft, rect);
  set->SetInt(isLink ? kSetKeyRE2LinkId : kSetKeyRE2ImageId, id);
  // A right press on an image carries no name.
  if (isLink || !right) set->SetString(isLink ? kSetKeyRE2LinkName : kSetKeyRE2ImageName, name.c_str());
  RECT shown = rect;
  const ScriptObjectArg rectObject = MakeScriptObjectArg(&shown, kRichEdit2RectTypeName);
  const std::string narrow = plat::WideToUtf8(name);
  // Links: "oiois" (the rectangle, id and name); images: "oioi" (the rectangle and id).
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Obj(&rectObject), ScriptArg::Int(id), ScriptArg::Str(narrow.c_str())};
  FireEvent(key, set.Get(), handler, isLink ? L"oiois" : L"oioi", args, isLink ? std::size(args) : std::size(args) - 1);
}

}  // namespace Orvic
