// CTCardColumnCtrl: the card column (component 1354), one object that carries its standard core.
// All cards, geometry and drawing live in its card-column layer (component 1356), its only
// drawing element: the control places the layer inside its rectangle by one of nine
// alignments, passes the card operations on with a redraw around them, and turns the mouse into
// hover and selection, the hook-only events CardColumnHover and CardColumnClick, and a
// right-button drag that rearranges a hand.
//
// Like every windowless control it holds a windowless control site, its wrapper service, and
// tells it of its creation, parent, properties, rectangle and capture (TWinlessControlImpl).
// Resizing does not move the layer: the next placement does.
//
// Without a layer (the factory made none) every operation answers 0 and changes nothing.
#pragma once

#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "controls/games/card_column/CardColumnKeys.h"
#include "controls/games/card_column/ICardColumnLayer.h"
#include "orvic/ICardColumn.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTCardColumnCtrl final : public TWinlessControlImpl<ICardColumn, kCardColumnCtrlId> {
 public:
  CTCardColumnCtrl() = default;
  ~CTCardColumnCtrl() override = default;

  // ---- ICardColumn ----
  int ApendData(const CardColumnRecord* cards, int count) override;
  int AppendColumn(const CardColumnRecord* cards, int count) override;
  int SetCardsCount(int count) override;
  void ClearData() override;
  int SetMode(int mode) override;
  int GetMode() override { return m_nMode; }
  int SetFoldDir(int direction) override;
  int GetFoldDir() override;
  int SetFoldDelta(int pixels) override;
  int GetFoldDelta() override;
  int SetSelMode(int mode) override;
  int GetSelMode() override { return m_nSelectMode; }
  int SetAlignMode(int align) override;
  int GetAlignMode() override { return m_nAlign; }
  int SetCardsImage(const wchar_t* path) override;
  int Reserved1(int, int) override { return 0; }
  POINT GetColumnPos(int column) override;
  void Reserved2(int) override {}
  void Reserved3(int a) override;
  void Reserved4(int a) override;
  void SortColumns(int byRank) override;
  int GetColumnCards(int column, CardColumnRecord* buffer) override;

  // ---- IControl operations the card column replaces ----
  // The layer into the canvas's dirty area at the layer's offset.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // Inserts the layer (no background element) once the core has a scene.
  void SetBackgroundRect(const RECT* rect) override;
  // The layer reads the whole set, then the control its mode, alignment, selection mode and
  // drag cursor; the layer is placed again.
  void LoadProperties(IPropertySet* set) override;

  // Places the layer inside the control by the alignment; an alignment outside 0..8 keeps the
  // offset.
  void UpdateLayerPosition();

  // ---- State for tests ----
  ICardColumnLayer* GetLayer() const { return m_layer.Get(); }
  POINT GetLayerPos() const { return POINT{m_nLayerX, m_nLayerY}; }
  bool IsDragging() const { return m_bDragging != 0; }
  bool IsColumnPicked() const { return m_bColumnPicked != 0; }
  int GetDragCursorId() const { return m_nDragCursorId; }

 protected:
  // Creation and the mouse; only while the core has its element host and control manager.
  // Always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  void RedrawLayer();
  // Redraws around a change; after a successful one (non-zero) also runs then.
  template <class TChange, class TThen>
  int Refresh(TChange&& change, TThen&& then);
  // ApendData and AppendColumn: a drag in a hand is cancelled first, the hover follows after.
  template <class TAppend>
  int AppendWithHover(TAppend&& append);
  // A control point as a layer point.
  POINT ToLayer(POINT point) const { return POINT{point.x - m_nLayerX, point.y - m_nLayerY}; }
  // The mouse position in control coordinates; false when it cannot be known.
  bool CursorInControl(POINT* out);
  // The hand over a card of an unlocked column, the normal cursor elsewhere.
  void ApplyHandCursor(int column);
  void ApplyDragCursor();
  void FireCardEvent(std::uint32_t eventKey, int column, int item, int value);

  void OnMouseMove(POINT point);
  void OnLButtonDown(POINT point);
  void OnLButtonUp(POINT point);
  void OnRButtonDown(POINT point);
  void OnRButtonUp(POINT point);
  void OnMouseLeave();
  void AbortDrag();
  void RefreshHover();

  TOrvicPtr<ICardColumnLayerComponent> m_layer;
  int m_nMode = kCardColumnModeHand;
  int m_nAlign = 0;
  int m_nSelectMode = kCardSelectOneCard;
  int m_nLayerX = 0;
  int m_nLayerY = 0;
  // Whole-column selection: a left click picked an unlocked column, so moves leave it.
  int m_bColumnPicked = 0;
  int m_bDragging = 0;
  // Shown while dragging; 0 or less: the system's four-headed arrow.
  int m_nDragCursorId = 0;
};

}  // namespace Orvic
