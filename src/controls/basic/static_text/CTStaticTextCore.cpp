/*
 * Shows a text through one caption element and keeps its place and the control's size in step with
 * it. LoadProperties stores the layout switches, passes the set to the element and then refits.
 * FitToText settles the control's size or the caption's width limit, and AlignmentOffset derives
 * the position from the sizes found, so both have to run after the element has taken a change.
 * Drawing, placing and fitting do nothing without the element.
 */
#include "controls/basic/static_text/CTStaticTextCore.h"

#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/CoreElementLookup.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

using Orvic::kPropAlignMode;
using Orvic::kPropHeight;
using Orvic::kPropTransparent;
using Orvic::kPropWidth;
using Orvic::kPropAutoChangeLine;
using Orvic::kPropTextColor;
using Orvic::kPropVerticalAlignMode;
using Orvic::kPropVerticalCaption;

// ---------------------------------------------------------------------------------------
// IStaticText
// ---------------------------------------------------------------------------------------

void CTStaticTextCore::SetText(const wchar_t* text) {
  // Null is ignored and leaves the old text. A new one goes through the owner as a property set,
  // since refitting and realigning are done in LoadProperties.
  if (text == nullptr) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetString(kCaptionPropertyId, text);
  if (Owner() != nullptr) Owner()->SetProperty(set.Get());
}

const wchar_t* CTStaticTextCore::GetText() { return m_caption ? m_caption->GetText() : nullptr; }

void CTStaticTextCore::SetTextColor(COLORREF color) {
  // Kept even without an element, so GetTextColor answers it; a colour does not change the text's
  // size, so a repaint is enough.
  m_textColor = color;
  if (!m_caption) return;
  m_caption->SetTextColor(color);
  InvalidateElement(m_caption.Get());
}

void CTStaticTextCore::SetProperty(IPropertySet* set) {
  if (!m_caption) {
    BeginUpdate();
    EndUpdate();
    return;
  }
  StandardControlCore::SetProperty(set);
}

// ---------------------------------------------------------------------------------------
// Drawing and copying
// ---------------------------------------------------------------------------------------

void CTStaticTextCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !m_caption) return;
  const POINT offset = AlignmentOffset();
  m_caption->DrawDirty(target, x + offset.x, y + offset.y);
}

BOOL CTStaticTextCore::Clone(IControl* target) {
  const BOOL result = StandardControlCore::Clone(target);
  if (result == 0 || target == nullptr) return result;
  IControlCore* core = ControlManager() != nullptr ? ControlManager()->GetControlCore(target->GetControlID()) : nullptr;
  auto* other = dynamic_cast<CTStaticTextCore*>(core);
  // Only a target whose core is a static text with its own element takes the caption's settings;
  // the text below is sent to any target.
  if (other != nullptr && m_caption && other->m_caption) m_caption->CopyTo(other->m_caption.Get());
  CPropertySetHolder set;
  const wchar_t* text = GetText();
  if (set.Get() != nullptr) {
    set->SetString(kCaptionPropertyId, text != nullptr ? text : L"");
    target->SetProperty(set.Get());
  }
  return result;
}

// ---------------------------------------------------------------------------------------
// Core hooks
// ---------------------------------------------------------------------------------------

void CTStaticTextCore::PrepareCreationProps(IPropertySet* pending) {
  if (pending != nullptr && pending->HasInt(kPropTransparent) == 0) pending->SetInt(kPropTransparent, 1);
  StandardControlCore::PrepareCreationProps(pending);
}

void CTStaticTextCore::SetBackgroundRect(const RECT* rect) {
  if (rect == nullptr || !m_caption || Scene() == nullptr) return;
  IVisualElement* element = m_caption.Get();
  if (Orvic::CoreHoldsElement(this, element)) {
    PlaceElements(rect);
    return;
  }
  const POINT offset = AlignmentOffset();
  InsertElement(element, rect, &ClipRect(), offset.x, offset.y, 0);
}

void CTStaticTextCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr || !m_caption) return;
  InvalidateElement(m_caption.Get());
  CPropertySetHolder set;
  if (set.Get() != nullptr) {
    // The element gets the new width before the offset is computed, because a different width can
    // change the line breaks and so the measured size.
    set->SetInt(kPropWidth, newRect->right - newRect->left);
    m_caption->LoadFromPropertySet(set.Get());
  }
  const POINT offset = AlignmentOffset();
  MoveElement(m_caption.Get(), offset.x, offset.y, TRUE, TRUE);
  FitToText();
}

void CTStaticTextCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr || !m_caption) return;
  if (set->HasByte(kPropAlignMode) != 0) m_alignMode = set->GetByte(kPropAlignMode, 0);
  if (set->HasDWord(kPropTextColor) != 0) m_textColor = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
  if (set->HasInt(kMultiLinePropertyId) != 0) m_multiLine = set->GetInt(kMultiLinePropertyId, 0);
  if (set->HasInt(kPropVerticalAlignMode) != 0) m_verticalAlignMode = set->GetInt(kPropVerticalAlignMode, 0);
  if (set->HasInt(kPropAutoChangeLine) != 0) {
    m_autoChangeLine = set->GetInt(kPropAutoChangeLine, 0);
    FitToText();
  }
  if (set->HasInt(kPropVerticalCaption) != 0) {
    RECT rect{};
    GetRect(&rect, 0);
    // The present size is written into the caller's set: for a control of 200 by 50, a vertical
    // caption gets height 50 and a horizontal one width 200. A switch value of 0x100 counts as
    // off, its low byte being 0.
    if (plat::IsRectEmpty(&rect) == 0) {
      // The low byte carries the switch.
      if ((set->GetInt(kPropVerticalCaption, 0) & 0xFF) != 0)
        set->SetInt(kPropHeight, rect.bottom - rect.top);
      else
        set->SetInt(kPropWidth, rect.right - rect.left);
    }
  }
  // The old area is marked before the element changes; afterwards its former size is gone.
  InvalidateElement(m_caption.Get());
  if (m_caption->LoadFromPropertySet(set) != 0) {
    // Fitted first, since that can resize the control, and the offset depends on the client
    // rectangle.
    FitToText();
    const POINT offset = AlignmentOffset();
    MoveElement(m_caption.Get(), offset.x, offset.y, TRUE, TRUE);
    InvalidateElement(m_caption.Get());
  }
  // Read after the element has loaded the set, so the fit measures the new text rather than the
  // old one.
  if (set->HasInt(kPropAutoSize) != 0) {
    m_autoSize = set->GetInt(kPropAutoSize, 0);
    FitToText();
  }
  if (set->HasInt(kPropWidth) != 0) FitToText();
  if (m_multiLine != 0 && (m_alignMode == Orvic::kAlignCenter || m_alignMode == Orvic::kAlignRight))
    m_caption->SetPerLineMode(TRUE);
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

POINT CTStaticTextCore::AlignmentOffset() {
  // Worked out anew on each call from the current sizes. A text of 80 by 20 in a client area of
  // 200 by 50 gets x 60 when centred and 120 at the right, y 15 when centred and 30 at the bottom;
  // other modes leave 0.
  POINT offset{};
  if (!m_caption) return offset;
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int textWidth = m_caption->GetWidth();
  const int textHeight = m_caption->GetHeight();
  // A text wider than the control always starts at its left edge.
  if (textWidth < width) {
    if (m_alignMode == Orvic::kAlignCenter) offset.x = (width - textWidth) / 2;
    if (m_alignMode == Orvic::kAlignRight) offset.x = width - textWidth;
  }
  // A text taller than the control may go above it (negative offset).
  if (m_verticalAlignMode == Orvic::kVerticalAlignCenter) offset.y = (height - textHeight) / 2;
  if (m_verticalAlignMode == Orvic::kVerticalAlignBottom) offset.y = height - textHeight;
  return offset;
}

void CTStaticTextCore::FitToText() {
  if (!m_caption) return;
  RECT rect{};
  GetRect(&rect, 0);
  if (m_autoSize == 0) {
    SetCaptionWidthLimit(rect.right - rect.left);
    return;
  }
  if (plat::IsRectEmpty(&rect) != 0) rect = InitialRect();
  // With automatic line change the width stays and only the height follows the text. For a
  // rectangle of 100 by 20 and a text measured at 150 by 40 the control becomes 100 by 40, without
  // line change 150 by 40.
  const int width = m_autoChangeLine != 0 ? rect.right - rect.left : m_caption->GetWidth();
  const int height = m_caption->GetHeight();
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  SetInitialRect(rect);
  if (Owner() != nullptr) Owner()->SetRect(&rect);
  SetCaptionWidthLimit(0);
}

void CTStaticTextCore::SetCaptionWidthLimit(int width) {
  // SetAutoLine takes the switch and the width together, so the stored switch goes along each
  // time; a changed AutoChangeLine reaches the element from LoadProperties through this call.
  if (m_caption) m_caption->SetAutoLine(m_autoChangeLine, width);
}

}  // namespace Orvic
