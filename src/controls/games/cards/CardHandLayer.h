// SpecialCardLayer: the drawing layer of the card hand (component 926). It holds up to 54
// cards with their selection and drag marks, lays them out in overlapping rows or columns,
// draws each card as a frame of the card strip (the three cards of suit 0 from a strip of their
// own when there is one) with colour overlays for special, marked and selected cards and an
// extra image on chosen cards, finds the card under a point and selects the cards under a
// dragged rectangle by the parts of them no later card covers.
//
// The layer owns its six elements (three image files, three colour fills) and is their
// element host (TPartHostLayer: what they invalidate while the layer draws is dropped).
//
// Sections:
//   CardHandLayer.cpp        construction, properties, the card operations, layout
//   CardHandLayerDraw.cpp    drawing, hit testing and selection by rectangle
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/games/LayerSetup.h"
#include "controls/games/TPartHostLayer.h"
#include "controls/games/cards/CardsKeys.h"
#include "controls/games/cards/CardMarkStore.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/ICards.h"
#include "orvic/IImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// The frame of a card in the strips (see orvic/ICards.h).
int CardFrameIndex(int suit, int rank);

class SpecialCardLayer final : public TPartHostLayer<ISpecialCardLayerComponent, kSpecialCardLayerId>, public ICardSet {
 public:
  // A card's mix effect: the image element's (mode, parameter).
  struct MixEffect {
    int mode = kDefaultCardMixMode;
    int parameter = kDefaultCardMixParameter;
  };

  SpecialCardLayer();
  ~SpecialCardLayer() override;
  SpecialCardLayer(const SpecialCardLayer&) = delete;
  SpecialCardLayer& operator=(const SpecialCardLayer&) = delete;

  // ---- IVisualElement ----
  // Lays out when needed and draws every card; 0 for a null canvas.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  // Columns: solid everywhere; rows: solid on the cards only.
  BOOL IsTransparentAt(int x, int y) override;
  // The three image elements get the layer's owner, with the layer as their host.
  void OnAttached() override;

  // ---- ISpecialCardLayer ----
  void LoadFromPropertySet(IPropertySet* set) override;
  int HitTestCard(int x, int y) override;
  int ToggleCardSelected(int index) override;
  void PreviewSelectRect(int x1, int y1, int x2, int y2, RECT* unused) override;
  void SelectRect(int x1, int y1, int x2, int y2) override;
  void SetCardMixEffect(int index, int mode, int parameter) override;
  void GetCardRect(int index, RECT* out) override;
  int SetCardValue(int index, const CardValue* card) override;
  int SetSpecialImagePos(int x, int y) override;
  int SetSpecialCards(const wchar_t* text) override;
  int SetSpecialImage2CardIndex(const int* indexes, int count) override;
  int HasRoomInLine() override;
  void SetSelectColor(DWORD color) override;
  int Scale(float factor) override;

  // ---- ICardSet ----
  void SetCardImages(const wchar_t* cardImage, const wchar_t* specialStrip) override;
  void SetPopHeight(int height) override;
  void SetDeltaWidth(int width) override;
  void SetOrientation(int orientation) override;
  int GetOrientation() override { return m_nOrientation; }
  void SetFoldMode(int mode) override;
  int GetFoldMode() override { return m_nFoldMode; }
  void SetCardSpacing(int index, int distance) override;
  void RemoveCardSpacing(int index) override;
  void SetCards(const CardRecord* cards, int count) override;
  int GetCardCount() override { return m_nCount; }
  int GetFirstSelected() override;
  int GetNextSelected() override;
  void SetCardSelected(int index, int flag) override;

  // Final release: positions, spacings and the special store go.
  void Uninit() override;

  // Recomputes positions and size when the layout is marked dirty.
  void UpdateLayout();

  // ---- State for the hand and tests ----
  const CardRecord& GetCard(int index) const { return m_cards[index]; }
  MixEffect GetMixEffect(int index) const { return m_mixEffects[index]; }
  int GetPopHeight() const { return m_nPopHeight; }
  int GetDeltaWidth() const { return m_nDeltaWidth; }
  int GetRowWidth() const { return m_nRowWidth; }
  int GetLineDistance() const { return m_nLineDistance; }
  int GetColumnDistance() const { return m_nColumnDistance; }
  POINT GetSpecialImageOffset() const { return m_ptSpecialOffset; }
  bool IsLayoutDirty() const { return m_bDirty; }
  // The stored position of index, or null when it has never been laid out.
  const POINT* FindPosition(int index) const;
  SpecialCardStore* GetStore() const { return m_pStore.get(); }
  IAnimatedElement* GetCardImage() const { return m_cardImage.Get(); }
  IAnimatedElement* GetSpecialStrip() const { return m_specialStrip.Get(); }
  IAnimatedElement* GetSpecialImage() const { return m_specialImage.Get(); }
  IColorFill* GetSpecialOverlay() const { return m_specialOverlay.Get(); }
  IColorFill* GetSelectedOverlay() const { return m_selectedOverlay.Get(); }
  IColorFill* GetMarkOverlay() const { return m_markOverlay.Get(); }

 private:
  struct StoreDeleter {
    void operator()(SpecialCardStore* store) const { delete store; }
  };
  using PositionMap = std::map<int, POINT, std::less<int>, ModuleStdAllocator<std::pair<const int, POINT>>>;
  using SpacingMap = std::map<int, int, std::less<int>, ModuleStdAllocator<std::pair<const int, int>>>;
  using RectList = std::vector<RECT, ModuleStdAllocator<RECT>>;

  bool HasCardImage() const { return static_cast<bool>(m_cardImage); }
  // The card image's draw size; 0 x 0 without one.
  SIZE CardSize() const;
  // The card's rectangle: its position, moved down by the pop height unless selected.
  RECT CardRect(int index, SIZE size) const;
  POINT PositionOf(int index) const;
  int GetCardAdvance(int index) const;
  void LayoutRows();
  void LayoutColumns();
  void DrawCard(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip, int index, SIZE size);
  // Draws one overlay over the card's area r.
  static void DrawOverlay(IColorFill* overlay, Orvic::IPellCanvas* canvas, int x, int y, SIZE size, const RECT& r);
  void SelectInRect(int x1, int y1, int x2, int y2, bool toggle);
  // Takes the parts of the card rectangle out of the drag area; true when it met any.
  bool TakeCoveredArea(const RECT& card);
  void ClearMarks();
  // Loads a path into an image element; null is skipped.
  static void LoadInto(IAnimatedElement* element, const wchar_t* path);
  // The element's own frame animation is off before it ever has an owner.
  static void PrepareImage(IAnimatedElement* element);

  TOrvicPtr<IAnimatedElement> m_cardImage;
  TOrvicPtr<IAnimatedElement> m_specialStrip;
  TOrvicPtr<IAnimatedElement> m_specialImage;
  TOrvicPtr<ColorFillComponent> m_specialOverlay{nullptr, kColorFillId};
  TOrvicPtr<ColorFillComponent> m_selectedOverlay{nullptr, kColorFillId};
  TOrvicPtr<ColorFillComponent> m_markOverlay{nullptr, kColorFillId};
  std::unique_ptr<SpecialCardStore, StoreDeleter> m_pStore;
  int m_nCount = 0;
  CardRecord m_cards[kMaxCards] = {};
  MixEffect m_mixEffects[kMaxCards] = {};
  SpacingMap m_spacings;
  PositionMap m_positions;
  int m_nDeltaWidth = kDefaultCardDeltaWidth;
  int m_nPopHeight = kDefaultCardPopHeight;
  int m_nOrientation = 1;
  int m_nFoldMode = 1;
  int m_nWidth = kDefaultCardLayerWidth;
  int m_nHeight = kDefaultCardLayerHeight;
  int m_nRowWidth = kDefaultCardLayerWidth;
  int m_nMostPerRow = kDefaultCardsPerLine;
  int m_nMostPerColumn = kDefaultCardsPerLine;
  int m_nLineDistance = kDefaultCardLineDistance;
  int m_nColumnDistance = kDefaultCardLineDistance;
  bool m_bDirty = false;
  int m_nCursor = 0;
  POINT m_ptSpecialOffset{kDefaultSpecialImageOffset, kDefaultSpecialImageOffset};
  RectList m_dragArea;
  TraceContext m_trace{kSpecialCardLayerId};
};

}  // namespace Orvic
