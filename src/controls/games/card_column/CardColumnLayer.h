// CardColumnLayer: the drawing layer of the card column (component 1356). It holds the cards in
// columns of up to four: a hand whose identical cards stack and lock, replaced by difference,
// sorted and rearranged by dragging; a discard area of as many columns as fit, filled row by
// row; groups shown to the table with face-down and tinted cards; a face-down pile of which
// only the size is kept. It sizes itself, places its columns, answers which column and card
// lie under a point, tracks hover, selection and the drag's insertion marker, and draws each
// mode through its sub-elements.
//
// The layer owns its six sub-elements (card image, drag image, three colour fills, the
// selection border) and is their element host (TPartHostLayer: what they invalidate while the
// layer draws is dropped).
//
// Sections:
//   CardColumnLayer.cpp        construction, properties, "Content", the setters
//   CardColumnLayerCards.cpp   dealing, removing, sorting and dragging cards
//   CardColumnLayerDraw.cpp    size, column positions, hit tests, hover and drawing
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/games/LayerSetup.h"
#include "controls/games/TPartHostLayer.h"
#include "controls/games/card_column/CardColumnKeys.h"
#include "controls/games/card_column/ICardColumnLayer.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// One column of the layer.
struct CardColumn {
  CardColumnRecord cards[kCardsPerColumn] = {};
  int count = 0;
  // Hand: takes no further card, drawn under the locked overlay, dragged only as a whole.
  int locked = 0;
  // The first card's top-left corner; kNoColumnPos for a column without cards.
  int x = kNoColumnPos;
  int y = kNoColumnPos;
};

class CardColumnLayer final : public TPartHostLayer<ICardColumnLayerComponent, kCardColumnLayerId> {
 public:
  using CardValueList = std::vector<int, ModuleStdAllocator<int>>;
  using ColumnList = std::vector<CardColumn, ModuleStdAllocator<CardColumn>>;

  CardColumnLayer();
  ~CardColumnLayer() override = default;
  CardColumnLayer(const CardColumnLayer&) = delete;
  CardColumnLayer& operator=(const CardColumnLayer&) = delete;

  // ---- IVisualElement ----
  // Draws the current mode with its top-left corner at (x, y), each card clipped; 0 for a
  // null canvas.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  // The sub-elements get the layer's owner, with the layer as their host.
  void OnAttached() override;

  // ---- ICardColumnLayer ----
  int LoadFromPropertySet(IPropertySet* set) override;
  int ApendData(const CardColumnRecord* cards, int count) override;
  int AppendColumn(const CardColumnRecord* cards, int count) override;
  int SetCardsCount(int count) override;
  void ClearData() override;
  int SetMode(int mode) override;
  int GetMode() override { return m_nMode; }
  int SetFoldDir(int direction) override;
  int GetFoldDir() override { return m_nFoldDir; }
  int SetFoldDelta(int pixels) override;
  int GetFoldDelta() override { return m_nFoldDelta; }
  int SetSelMode(int mode) override;
  int GetSelMode() override { return m_nSelectMode; }
  int SetAlignMode(std::uint32_t align) override;
  int GetAlignMode() override { return m_nAlign; }
  int SetCardsImage(const wchar_t* path) override;
  int GetCardPosAndNum(int x, int y, int* column, int* item, int* value) override;
  int GetCardCol(int x, int y, int* column) override;
  int SetMouseHover(int column, int item) override;
  int Reserved1(int, int) override { return 0; }
  void GetColumnPos(int column, POINT* out) override;
  int Reserved2(int) override { return 0; }
  void Reserved3(int) override {}
  void Reserved4(int) override {}
  void SortColumns(int byRank) override;
  int GetColumnCards(int column, CardColumnRecord* buffer) override;
  int BeginDrag(int x, int y) override;
  int DragMove(int x, int y) override;
  void EndDrag(int x, int y) override;
  int IsColumnLocked(int column) override;
  void CancelDrag(int x, int y) override;

  // ---- State for the control and tests ----
  const ColumnList& GetColumns() const { return m_columns; }
  int GetTotalCards() const { return m_nTotalCards; }
  int GetValueCount(int value) const { return IsCounted(value) ? m_valueCounts[value] : 0; }
  int GetMaxQuitColumns() const { return m_nMaxColCountQuit; }
  int GetHoverColumn() const { return m_nColMouseHover; }
  int GetHoverItem() const { return m_nItemMouseHover; }
  int GetInsertIndex() const { return m_nInsertIndex; }
  POINT GetBorderPos() const { return POINT{m_nBorderX, m_nBorderY}; }
  bool IsDragActive() const { return m_bDragActive != 0; }
  int GetDragColumn() const { return m_nDragColumn; }
  int GetLie() const { return m_bLie; }
  int GetPopHeight() const { return m_nPopHeight; }
  IAnimatedElement* GetCardImage() const { return m_cardImage.Get(); }
  IAnimatedElement* GetDragImage() const { return m_dragImage.Get(); }
  IBorderRect* GetSelectionBorder() const { return m_selectionBorder.Get(); }

 private:
  using BorderRectComponent = TElementComponent<IBorderRect>;

  static bool IsCounted(int value) { return value >= 0 && value < kCountedCardValues; }
  bool IsColumn(int column) const { return column >= 0 && column < static_cast<int>(m_columns.size()); }
  // The card image's size (cw, ch) and its draw size (dw, dh); 0 x 0 without one.
  SIZE CardSize() const;
  SIZE CardDrawSize() const;

  // ---- Properties and "Content" (CardColumnLayer.cpp) ----
  void ParseContent(const std::wstring& text);
  void ParseGroups(const std::wstring& text);
  // The card image loaded: everything that depends on the card size follows.
  void OnCardImageLoaded();
  void LogRefusal(const wchar_t* format, int value);

  // ---- Cards (CardColumnLayerCards.cpp) ----
  int AppendData2Hand(const CardColumnRecord* cards, int count);
  int AppendData2Quit(const CardColumnRecord* cards, int count);
  // Deals cards into the Quit columns from the next free place; false once the area is full.
  bool DealIntoQuit(const CardColumnRecord& card, int* column, int* row);
  void AddCards();
  void DeleteCards();
  // Drops every column of count cards whose values all stand in the removal list.
  void DropWholeColumns(int count, const wchar_t* traceFormat);
  // Takes one entry of value out of the removal list; false when none is there.
  bool TakeFromRemoveList(int value);
  void DeleteCardAt(int column, int value);
  void DeleteCardByValue(int value);
  // Removes the card at item of the column (later cards move up), erasing an emptied column.
  void RemoveCardAt(int column, int item, bool valueOnly);
  void RecomputeQuitColumns();
  void SortPass(bool byRank);
  void InsertColumnAt(int position, const CardColumn& column);
  // The end of a drag: hover where it ended, and the selection mode from before the drag.
  void HoverAfterDrag(int x, int y);

  // ---- Geometry and drawing (CardColumnLayerDraw.cpp) ----
  void UpdateSize();
  void UpdateColumnPositions();
  void UpdateSelectionBorder();
  void DrawHand(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip);
  void DrawColumnNatural(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip, const CardColumn& column,
                         bool give, bool faceUp);
  void DrawRaisedColumn(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip, const CardColumn& column);
  void DrawFold(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip);
  void DrawBacks(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip, SIZE size);
  // Turns the card image by the lying angle around half the card width, or back upright.
  void TurnCardImage(bool lie);
  // Draws frame at (px, py) clipped to its draw size; a frame the image does not hold is left
  // out (the image would show its previous frame, another card's face).
  void DrawCard(Orvic::IPellCanvas* canvas, int frame, int px, int py, const RECT& clip);
  // Draws element at (px, py), clipped to width x height there.
  static void DrawClipped(IVisualElement* element, Orvic::IPellCanvas* canvas, int px, int py, int width, int height,
                          const RECT& clip);
  void DrawOverlay(IColorFill* overlay, Orvic::IPellCanvas* canvas, int px, int py, int width, int height,
                   const RECT& clip);

  TOrvicPtr<IAnimatedElement> m_cardImage;
  TOrvicPtr<IAnimatedElement> m_dragImage;
  TOrvicPtr<ColorFillComponent> m_chiOverlay{nullptr, kColorFillId};
  TOrvicPtr<ColorFillComponent> m_huOverlay{nullptr, kColorFillId};
  TOrvicPtr<ColorFillComponent> m_lockedOverlay{nullptr, kColorFillId};
  TOrvicPtr<BorderRectComponent> m_selectionBorder{nullptr, kBorderRectId};
  int m_nMode = kCardColumnModeHand;
  int m_nFoldDir = kCardFoldTop;
  int m_nAlign = 0;
  int m_nFoldDelta = kDefaultColumnFoldDelta;
  int m_nColDelta = kDefaultColumnColDelta;
  int m_nSelectMode = kCardSelectOneCard;
  int m_nSavedSelectMode = kCardSelectOneCard;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nTotalCards = 0;
  int m_nMaxColCountQuit = 0;
  int m_nLayoutWidth = 0;
  int m_nLayoutHeight = 0;
  int m_nColMouseHover = -1;
  int m_nItemMouseHover = -1;
  int m_bLie = 0;
  int m_nPopHeight = kDefaultColumnPopHeight;
  CardValueList m_cardsToAdd;
  CardValueList m_cardsToRemove;
  ColumnList m_columns;
  int m_valueCounts[kCountedCardValues] = {};
  int m_nInsertIndex = -1;
  int m_nBorderX = 0;
  int m_nBorderY = 0;
  int m_nDragColumn = -1;
  int m_nDragItem = -1;
  int m_nDragValue = -1;
  int m_bDragActive = 0;
  TraceContext m_trace{kCardColumnLayerId};
};

}  // namespace Orvic
