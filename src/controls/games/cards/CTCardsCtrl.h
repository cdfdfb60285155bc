// CTCardsCtrl: the card hand (component 925), one object that carries its standard core. Its
// only drawing element is its special-card layer (component 926), which it places inside its
// rectangle by an alignment and an optional centre point; it turns left-button input into
// click and rubber-band selection of the layer's cards, takes its cards from "Content" and
// offers the card operations (ICards, and ICardSet through orvic/ICards.h's CardSetOf) with a
// redraw and a new placement around the layer's.
//
// Its windowless control site (held by TWinlessControlImpl) gives the core its window's scene
// and keeps the layer at the control's place in that window; resizing never moves the cards.
//
// Without a layer (the factory made none) every operation answers 0, -1 or an empty size and
// changes nothing.
#pragma once

#include "controls/games/cards/CardsKeys.h"
#include "controls/games/cards/CardHandLayer.h"
#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "orvic/ICards.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTCardsCtrl final : public TWinlessControlImpl<ICards, kCardsCtrlId>, public ICardSet {
 public:
  CTCardsCtrl();
  ~CTCardsCtrl() override;

  // ---- ICards ----
  POINT* GetCardsPos(POINT* out) override;
  SIZE* GetCardsSize(SIZE* out) override;
  void SetAlignMode(int mode) override;
  void SetCenter(const POINT* centre) override;
  void SetSelectColor(DWORD color) override;
  int HitTestCard(const POINT* point) override;
  // Index 0..53; another index (negatives included) only logs "The nCardIndex <index> is valid".
  void SetCardMixEffect(std::uint32_t index, int mode, int parameter) override;
  // Index 0..54 in client coordinates; another index empties out and logs the range line.
  void GetCardRect(std::uint32_t index, RECT* out) override;
  int SetCardValue(int index, const CardValue* card) override;
  int SetSpecialImagePos(int x, int y) override;
  int SetSpecialCards(const wchar_t* text) override;
  int SetSpecialImage2CardIndex(const int* indexes, int count) override;
  int Scale(float factor) override;

  // ---- ICardSet: the layer's, with redraw and placement around them ----
  void SetCardImages(const wchar_t* cardImage, const wchar_t* specialStrip) override;
  void SetPopHeight(int height) override;
  void SetDeltaWidth(int width) override;
  void SetOrientation(int orientation) override;
  int GetOrientation() override;
  void SetFoldMode(int mode) override;
  int GetFoldMode() override;
  void SetCardSpacing(int index, int distance) override;
  void RemoveCardSpacing(int index) override;
  void SetCards(const CardRecord* cards, int count) override;
  int GetCardCount() override;
  int GetFirstSelected() override;
  int GetNextSelected() override;
  void SetCardSelected(int index, int flag) override;

  // ---- IControl operations the hand replaces ----
  // The layer into the canvas's dirty area at the cards origin.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // Inserts the layer (no background element) once the core has a scene.
  void SetBackgroundRect(const RECT* rect) override;
  // The layer's properties, then the placement, the select colour and the card list.
  void LoadProperties(IPropertySet* set) override;

  // Places the layer inside the control by the alignment and the centre.
  void Relayout();

  // ---- State for tests ----
  SpecialCardLayer* GetLayer() const { return dynamic_cast<SpecialCardLayer*>(m_layer.Get()); }
  int GetAlignMode() const { return m_nAlignMode; }
  POINT GetCenter() const { return m_ptCenter; }
  bool IsPressed() const { return m_bPressed; }
  int GetContentCount() const { return m_nContentCount; }
  const CardRecord& GetContentCard(int index) const { return m_content[index]; }

 protected:
  // Creation, left-button press, move and release; always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  // The layer's card interface, null without a layer.
  ICardSet* Cards() const { return m_pLayerCards; }
  void RedrawLayer();
  // After a layer operation: done redraws the layer and answers 1; not done traces failedFormat
  // with the control id and answers 0.
  int RedrawOrTrace(int done, const wchar_t* failedFormat);
  // Redraw, the change, placement, inside one update.
  template <class TChange>
  void ChangeAndRelayout(TChange&& change);
  void TakeContent(const wchar_t* text);
  void OnPress(POINT point);
  void OnMove(POINT point);
  void OnRelease(POINT point);

  TOrvicPtr<ISpecialCardLayerComponent> m_layer;
  ICardSet* m_pLayerCards = nullptr;
  CardRecord m_content[kMaxCards] = {};
  int m_nContentCount = 0;
  int m_nAlignMode = kCardsAlignCentre;
  POINT m_ptCards{};
  POINT m_ptCenter{kCardsNoCentre, kCardsNoCentre};
  bool m_bPressed = false;
  POINT m_ptPress{};
};

}  // namespace Orvic
