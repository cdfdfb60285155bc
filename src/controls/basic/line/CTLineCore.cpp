/*
 * Turns the line's colour, style, direction and rectangle into settings of one grid-line element,
 * which does the drawing. LoadProperties and OnRectChanging first store their values in the
 * members, then both call ApplyPen, which sends the whole pen in one property set.
 * SetBackgroundRect puts the element into the scene.
 */
#include "controls/basic/line/CTLineCore.h"

#include "controls/basic/CoreElementLookup.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {
namespace {

// GridMode is not sent.
constexpr int kLineKeepGridMode = 0;

}  // namespace

CTLineCore::CTLineCore() {
  if (!m_line) return;
  m_line->AddLine(0, kGridLineRow);
  m_line->AddLine(0, kGridLineColumn);
  CPropertySetHolder mode;
  if (!mode) return;
  // The element now holds a line in each direction at position 0; the grid mode picks the one that
  // shows, and rows match the initial m_bHoriLine of true.
  mode->SetInt(kPropGridMode, kGridModeRows);
  m_line->LoadFromPropertySet(mode.Get());
}

void CTLineCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !m_line) return;
  m_line->DrawDirty(target, x, y);
}

BOOL CTLineCore::HandleMessage(const Orvic::ControlMessage&) { return 0; }

void CTLineCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr || !m_line) return;
  if (set->HasDWord(kPropLineColor) != 0)
    m_dwLineColor = static_cast<COLORREF>(set->GetDWord(kPropLineColor, 0) & 0xFFFFFFFFu);
  if (set->HasInt(kPropLineType) != 0) m_nLineType = set->GetInt(kPropLineType, 0);
  int gridMode = kLineKeepGridMode;
  if (set->HasInt(kPropIsHoriLine) != 0) {
    const bool horizontal = set->GetInt(kPropIsHoriLine, 0) != 0;
    // The mode is sent only when the direction really changes; otherwise ApplyPen leaves the
    // element's mode alone.
    if (horizontal != m_bHoriLine) gridMode = horizontal ? kGridModeRows : kGridModeColumns;
    m_bHoriLine = horizontal;
  }
  ApplyPen(set, gridMode);
}

void CTLineCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr || !m_line) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  m_line->SetSize(height, width);
  m_nLineWidth = m_bHoriLine ? height : width;
  // A horizontal line in a rectangle 200 wide and 4 high gets thickness 4 and position 2, its
  // middle.
  m_line->SetLinePosition(0, m_nLineWidth / 2, m_bHoriLine ? kGridLineRow : kGridLineColumn);
  ApplyPen(nullptr, kLineKeepGridMode);
}

void CTLineCore::ApplyPen(IPropertySet* given, int gridMode) {
  CPropertySetHolder pen;
  if (!pen) return;
  pen->SetDWord(kPropGridColor, m_dwLineColor);
  pen->SetInt(kPropGridLineWidth, m_nLineWidth);
  pen->SetInt(kPropGridStyle, m_nLineType);
  if (gridMode != kLineKeepGridMode) pen->SetInt(kPropGridMode, gridMode);
  if (given != nullptr) given->CopyByteTo(pen.Get(), kPropAlpha);
  m_line->LoadFromPropertySet(pen.Get());
  InvalidateElement(m_line.Get());
}

void CTLineCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || !m_line) return;
  // The background rectangle can be set again and again, so the check keeps the element from being
  // inserted twice.
  if (!CoreHoldsElement(this, m_line.Get())) InsertElement(m_line.Get(), rect, &ClipRect(), 0, 0, 0);
  InvalidateElement(m_line.Get());
}

void CTLineCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_line) m_line->Set3DMode(Mode3D());
}

}  // namespace Orvic
