/*
 * Draws a hand of cards inside a clip rectangle and finds the cards that a point or a dragged
 * rectangle touches. Draw settles the layout, then passes the cards in stacking order to DrawCard,
 * which paints the face, the special image and the colour overlays. Rectangle selection walks the
 * hand from the last card to the first over a shared list, m_dragArea. Each card cuts its own area
 * out of that list, so a card lower in the stack is hit only where drag area is left over. A
 * preview sets marks, while the final selection flips the selected flags and clears the marks.
 */
#include <algorithm>

#include "controls/games/cards/CardHandLayer.h"
#include "platform/User.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

int SpecialCardLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr) return 0;
  UpdateLayout();
  // The layout is already up to date here, so a call without a clip still has that effect and
  // answers 1.
  if (clip == nullptr) return 1;
  const SIZE size = CardSize();
  const auto drawAt = [&](int index) {
    const POINT position = PositionOf(index);
    // An unselected card sits m_nPopHeight lower, which makes a selected one look raised: with 15
    // they draw at y + 15 and at y.
    const int pop = m_cards[index].selected != 0 ? 0 : m_nPopHeight;
    DrawCard(canvas, x + position.x, y + position.y + pop, *clip, index, size);
  };
  WhileDrawing([&] {
    // The card drawn last ends on top. HitTestCard and SelectInRect start at the last card to
    // agree with the fold-mode order, so these loops must change together.
    if (m_nFoldMode != 0) {
      for (int i = 0; i < m_nCount; ++i) drawAt(i);
    } else {
      for (int i = m_nCount - 1; i >= 0; --i) drawAt(i);
    }
  });
  return 1;
}

void SpecialCardLayer::DrawCard(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip, int index, SIZE size) {
  const RECT card{x, y, x + size.cx, y + size.cy};
  RECT r{};
  if (plat::IntersectRect(&r, &card, &clip) == 0) return;
  const CardRecord& value = m_cards[index];
  const int frame = CardFrameIndex(value.suit, value.rank);
  const MixEffect mix = m_mixEffects[index];
  const bool specialStrip = m_specialStrip && m_specialStrip->GetFrameCount() > 0;
  // Frames from 52 up come from the special strip when it holds any, renumbered from 0: frame 53
  // becomes 1. Otherwise the main strip is asked for frame 53 itself.
  IAnimatedElement* strip = specialStrip && frame >= kSuitCardFrames ? m_specialStrip.Get() : m_cardImage.Get();
  const int stripFrame = strip == m_specialStrip.Get() ? frame - kSuitCardFrames : frame;
  // A frame the strip does not hold is not drawn: the element would show its previous frame,
  // another card's face.
  if (strip != nullptr && stripFrame < strip->GetFrameCount()) {
    strip->SetCurrentFrame(stripFrame);
    strip->SetMixEffect(mix.mode, static_cast<DWORD>(mix.parameter));
    strip->GetElement()->Draw(canvas, x, y, &r);
  }
  if (m_pStore && m_pStore->IsSpecial(value)) {
    if (m_specialImage && m_pStore->ShowsImage(index)) {
      int imageSize[2] = {};
      m_specialImage->GetDrawSize(imageSize);
      const int left = x + m_ptSpecialOffset.x;
      const int top = y + m_ptSpecialOffset.y;
      const RECT image{left, top, left + imageSize[0], top + imageSize[1]};
      RECT shown{};
      // Clipped to the whole clip and not to r, so an offset image may reach past the card's
      // edges.
      if (plat::IntersectRect(&shown, &image, &clip) != 0) m_specialImage->GetElement()->Draw(canvas, left, top, &shown);
      m_trace.Trace(kSpecialImageAbsoluteFormat, index, left, top);
      m_trace.Trace(kSpecialImageAtFormat, index, m_ptSpecialOffset.x, m_ptSpecialOffset.y);
    }
    DrawOverlay(m_specialOverlay.Get(), canvas, x, y, size, r);
  }
  if (value.mark != 0) DrawOverlay(m_markOverlay.Get(), canvas, x, y, size, r);
  if (value.selected != 0) DrawOverlay(m_selectedOverlay.Get(), canvas, x, y, size, r);
}

void SpecialCardLayer::DrawOverlay(IColorFill* overlay, Orvic::IPellCanvas* canvas, int x, int y, SIZE size,
                                   const RECT& r) {
  if (overlay == nullptr) return;
  overlay->SetSize(size.cx, size.cy);
  overlay->Draw(canvas, x, y, &r);
}

// ---------------------------------------------------------------------------------------
// Hit testing and selection by rectangle
// ---------------------------------------------------------------------------------------

BOOL SpecialCardLayer::IsTransparentAt(int x, int y) {
  // With orientation 0 no point counts as transparent, not even one between cards.
  if (m_nOrientation == 0) return 0;
  const SIZE size = CardSize();
  const POINT point{x, y};
  for (int i = 0; i < m_nCount; ++i) {
    const RECT card = CardRect(i, size);
    if (plat::PtInRect(&card, point) != 0) return 0;
  }
  return 1;
}

int SpecialCardLayer::HitTestCard(int x, int y) {
  if (m_nFoldMode == 0) return -1;
  const SIZE size = CardSize();
  const POINT point{x, y};
  for (int i = m_nCount - 1; i >= 0; --i) {
    const RECT card = CardRect(i, size);
    if (plat::PtInRect(&card, point) != 0) return i;
  }
  return -1;
}

void SpecialCardLayer::ClearMarks() {
  for (CardRecord& card : m_cards) card.mark = 0;
}

void SpecialCardLayer::PreviewSelectRect(int x1, int y1, int x2, int y2, RECT*) {
  // Marks of the previous preview go first, because the new rectangle may no longer reach those
  // cards.
  ClearMarks();
  if (m_nFoldMode != 0 && m_nCount >= 2) SelectInRect(x1, y1, x2, y2, false);
}

void SpecialCardLayer::SelectRect(int x1, int y1, int x2, int y2) {
  if (m_nFoldMode != 0) SelectInRect(x1, y1, x2, y2, true);
  ClearMarks();
}

void SpecialCardLayer::SelectInRect(int x1, int y1, int x2, int y2, bool toggle) {
  const RECT layer{0, 0, m_nWidth, m_nHeight};
  UpdateLayout();
  // Just the starting corner must lie in the layer; the drag may end outside it.
  if (plat::PtInRect(&layer, POINT{x1, y1}) == 0) return;
  RECT area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  // An empty rectangle intersects nothing, so a drag without width or height grows to one pixel:
  // (40,20) to (40,20) becomes {40,20,41,21}.
  if (area.left == area.right) area.right += 1;
  if (area.top == area.bottom) area.bottom += 1;
  m_dragArea.assign(1, area);
  const SIZE size = CardSize();
  int marked = 0;
  int lastMarked = -1;
  for (int i = m_nCount - 1; i >= 0; --i) {
    if (!TakeCoveredArea(CardRect(i, size))) continue;
    if (toggle) {
      m_cards[i].selected = m_cards[i].selected == 0 ? 1 : 0;
    } else {
      m_cards[i].mark = 1;
      ++marked;
      lastMarked = i;
    }
  }
  // A preview never shows a single card.
  if (!toggle && marked == 1) m_cards[lastMarked].mark = 0;
}

bool SpecialCardLayer::TakeCoveredArea(const RECT& card) {
  RectList remaining;
  remaining.reserve(m_dragArea.size() + 4);
  bool hit = false;
  for (const RECT& a : m_dragArea) {
    RECT k{};
    if (plat::IntersectRect(&k, &a, &card) == 0) {
      remaining.push_back(a);
      continue;
    }
    hit = true;
    // The card covers this piece completely, so nothing of it goes back into the list.
    if (plat::EqualRect(&k, &a) != 0) continue;
    // Top and bottom bands take the full width and the side bands just the height of k, so the
    // pieces never overlap. Area {0,0,30,10} under card {20,0,106,111} leaves {0,0,20,10}; the
    // other three bands are empty and dropped.
    const RECT bands[] = {
        {a.left, a.top, a.right, k.top},
        {a.left, k.top, k.left, k.bottom},
        {k.right, k.top, a.right, k.bottom},
        {a.left, k.bottom, a.right, a.bottom},
    };
    for (const RECT& band : bands) {
      if (plat::IsRectEmpty(&band) == 0) remaining.push_back(band);
    }
  }
  m_dragArea.swap(remaining);
  return hit;
}

}  // namespace Orvic
