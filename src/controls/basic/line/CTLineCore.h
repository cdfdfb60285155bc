// CTLineCore: the working object of the line control (864). It draws one line through the
// middle of its rectangle with a grid-line element that holds one horizontal and one vertical
// line and shows the list of the line's direction; the line is as thick as the rectangle is
// high (horizontal) or wide (vertical). It takes no input and fires no event of its own.
#pragma once

#include <cstdint>

#include "controls/basic/line/LineKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IGridLineElement.h"
#include "orvic/ILine.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

using IGridLineElementComponent = TElementComponent<IGridLineElement>;

class CTLineCore final : public TControlImpl<ILine, kLineCtrlId, StandardControlCore> {
 public:
  // One line in each list at 0, horizontal lines shown.
  CTLineCore();
  ~CTLineCore() override = default;

  // ---- IControl operations the line replaces ----
  // The line element at (x, y); nothing without a canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The line takes no message.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // LineColor, LineType and IsHoriLine (all kept in the set) and Alpha reach the element.
  void LoadProperties(IPropertySet* set) override;
  // The element takes the new size; the line moves to the middle and takes the thickness.
  void OnRectChanging(const RECT* newRect) override;
  // The standard background placement, then the element as a layer at the control's origin.
  void SetBackgroundRect(const RECT* rect) override;
  void ApplyBackground3DMode() override;

  // ---- State for tests ----
  IGridLineElementComponent* GetLineElement() const { return m_line.Get(); }
  COLORREF GetLineColor() const { return m_dwLineColor; }
  int GetLineWidth() const { return m_nLineWidth; }
  int GetLineType() const { return m_nLineType; }
  bool IsHorizontal() const { return m_bHoriLine; }

 private:
  // Colour, thickness and style (and the grid mode when given) to the element, then a redraw.
  void ApplyPen(IPropertySet* extra, int gridMode);

  TOrvicPtr<IGridLineElementComponent> m_line;
  COLORREF m_dwLineColor = 0;
  int m_nLineWidth = 1;
  int m_nLineType = 0;
  bool m_bHoriLine = true;
};

}  // namespace Orvic
