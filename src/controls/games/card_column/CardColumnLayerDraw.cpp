/*
 * Sizes the layer, places its columns, finds the card under a point and paints the four modes. The
 * steps build on each other: UpdateSize sets the height that UpdateColumnPositions aligns against,
 * and the column corners written there are what the hit tests, the selection border and the
 * drawing read. SetMouseHover changes the hovered column and card, refits the border and asks the
 * host for a repaint, which comes back through Draw. Draw chooses the painter by mode, and the
 * painters send their pictures through DrawClipped. Sums run in 64 bits and are brought back with
 * ClampToInt, so large distances or counts do not overflow.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "runtime/io/LayoutNumbers.h"
#include "controls/games/card_column/CardColumnLayer.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/images/CImageFile.h"

namespace Orvic {
namespace {

// The most backs drawn on one place: a pile without distance looks the same after these.
constexpr long long kMostBacksOnOnePlace = 255;

}  // namespace

// ---------------------------------------------------------------------------------------
// Size and column positions
// ---------------------------------------------------------------------------------------

void CardColumnLayer::UpdateSize() {
  const SIZE card = CardSize();
  const long long fd = m_nFoldDelta;
  if (m_nMode == kCardColumnModeFold) {
    // The first card needs its full size and each further one only the fold distance: five cards
    // 100 high at distance 2 give 100 + 4 * 2 = 108. The other dimension stays that of one card.
    const long long run = (static_cast<long long>(m_nTotalCards) - 1) * fd;
    if (m_nFoldDir == kCardFoldTop || m_nFoldDir == kCardFoldBottom) {
      m_nWidth = card.cx;
      m_nHeight = ClampToInt(card.cy + run);
    } else if (m_nFoldDir == kCardFoldLeft || m_nFoldDir == kCardFoldRight) {
      m_nWidth = ClampToInt(card.cx + run);
      m_nHeight = card.cy;
    }
  } else if (m_nMode >= kCardColumnModeHand && m_nMode <= kCardColumnModeGive) {
    // Counts empty columns too, although UpdateColumnPositions gives them no place.
    const long long n = static_cast<long long>(m_columns.size());
    const long long step = static_cast<long long>(card.cx) + m_nColDelta;
    // A hand has a gap before its first column and after its last, where the insertion marker can
    // stand; the other modes have gaps only between columns. Three columns of width 50 with gap 10
    // make 10 + 3 * 60 = 190 in a hand and 3 * 60 - 10 = 170 otherwise.
    if (m_nMode == kCardColumnModeHand)
      m_nWidth = ClampToInt(m_nColDelta + n * step);
    else
      m_nWidth = ClampToInt(n * step - (n > 0 ? m_nColDelta : 0));
    // The tallest column decides the height. The search stops at a full column, since no other can
    // be taller.
    int most = 0;
    for (const CardColumn& column : m_columns) {
      most = std::max(most, column.count);
      if (most >= kCardsPerColumn) break;
    }
    // Four cards 100 high at distance 20 give 100 + 3 * 20 = 160. Without any card the height is
    // 0, which makes the hit tests refuse every point.
    m_nHeight = most > 0 ? ClampToInt(card.cy + (most - 1) * fd) : 0;
  }
  ReportBounds();
}

void CardColumnLayer::UpdateColumnPositions() {
  // An alignment out of range leaves the old positions standing. Of the nine values only the
  // remainder by 3 counts here: 0, 3 and 6 put a column at the top, 1, 4 and 7 in the middle, 2, 5
  // and 8 at the bottom.
  if (m_nAlign < 0 || m_nAlign >= kCardAlignCount) return;
  const SIZE card = CardSize();
  long long x = m_nMode == kCardColumnModeHand ? m_nColDelta : 0;
  for (CardColumn& column : m_columns) {
    if (column.count < 1) {
      // An empty column takes no room: x is not moved on, so the next filled column closes up to
      // the one before.
      column.x = column.y = kNoColumnPos;
      continue;
    }
    // The room left over by this column within the layer's height, so UpdateSize has to run first.
    // With height 160, two cards 100 high and distance 20 it is 160 - 20 - 100 = 40: y becomes 20
    // in the middle and 40 at the bottom.
    const long long free = static_cast<long long>(m_nHeight) - (column.count - 1) * static_cast<long long>(m_nFoldDelta) - card.cy;
    switch (m_nAlign % 3) {
      case 0:
        column.y = 0;
        break;
      case 1:
        column.y = ClampToInt(free / 2);
        break;
      default:
        column.y = ClampToInt(free);
        break;
    }
    column.x = ClampToInt(x);
    x += static_cast<long long>(card.cx) + m_nColDelta;
  }
}

void CardColumnLayer::UpdateSelectionBorder() {
  // Starts from "no position", which stays when nothing fitting is hovered, so a border from an
  // earlier hover cannot linger at its old place.
  m_nBorderX = m_nBorderY = kNoColumnPos;
  const SIZE card = CardSize();
  SIZE size{card.cx, 0};
  // IsColumn must come first, as it guards the index used after it. A locked column never counts
  // as open, so neither its cards nor the column get a border.
  const bool hoverOpen = IsColumn(m_nColMouseHover) && m_columns[static_cast<std::size_t>(m_nColMouseHover)].locked == 0;
  if (m_nSelectMode == kCardSelectOneCard && hoverOpen) {
    const CardColumn& column = m_columns[static_cast<std::size_t>(m_nColMouseHover)];
    if (column.count >= 1 && m_nItemMouseHover >= 0 && m_nItemMouseHover < column.count) {
      size.cy = card.cy;
      m_nBorderX = column.x;
      if (m_nFoldDir == kCardFoldTop)
        m_nBorderY = ClampToInt(column.y + static_cast<long long>(m_nItemMouseHover) * m_nFoldDelta);
      else if (m_nFoldDir == kCardFoldBottom)
        m_nBorderY = m_nItemMouseHover == 0
                         ? column.y
                         : ClampToInt(static_cast<long long>(column.y) + card.cy + static_cast<long long>(m_nItemMouseHover - 1) * m_nFoldDelta);
    }
  } else if (m_nSelectMode == kCardSelectWholeColumn && hoverOpen) {
    const CardColumn& column = m_columns[static_cast<std::size_t>(m_nColMouseHover)];
    // Reaches from the top of the first card to the bottom of the last: three cards 100 high at
    // distance 20 give 140.
    size.cy = ClampToInt(card.cy + static_cast<long long>(column.count - 1) * m_nFoldDelta);
    m_nBorderX = column.x;
    m_nBorderY = column.y;
  } else if (m_nSelectMode == kCardSelectInsertMarker) {
    // The marker fills a gap between columns over the layer's whole height. Index -1 is the gap
    // before the first column, any other index the gap to the right of that column: with cards 50
    // wide and gap 10, column 0 starts at 10, its marker at 60 and column 1 at 70.
    size = SIZE{m_nColDelta, m_nHeight};
    m_nBorderY = 0;
    if (m_nInsertIndex == -1 && !m_columns.empty())
      m_nBorderX = 0;
    else if (IsColumn(m_nInsertIndex))
      m_nBorderX = ClampToInt(static_cast<long long>(m_columns[static_cast<std::size_t>(m_nInsertIndex)].x) + card.cx);
  }
  if (m_selectionBorder) m_selectionBorder->SetSize(size.cx, size.cy);
}

// ---------------------------------------------------------------------------------------
// Hit tests and hover
// ---------------------------------------------------------------------------------------

int CardColumnLayer::GetCardCol(int x, int y, int* column) {
  // Set before any test, so a caller that ignores the result still reads -1 after a miss.
  if (column != nullptr) *column = -1;
  // Only Hand and Give answer. The layer's edges are outside, and the size compared is the one
  // UpdateSize stored last.
  if ((m_nMode != kCardColumnModeHand && m_nMode != kCardColumnModeGive) || x <= 0 || x >= m_nWidth || y <= 0 ||
      y >= m_nHeight) {
    m_trace.Trace(kGetCardColFailed);
    return 0;
  }
  const long long cw = CardSize().cx;
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    // Both sides are strict: a column at 10 with cards 50 wide is hit from 11 to 59. Points in a
    // gap match no column. The height of the column plays no part.
    if (m_columns[i].x < x && x < m_columns[i].x + cw) {
      if (column != nullptr) *column = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

int CardColumnLayer::GetCardPosAndNum(int x, int y, int* column, int* item, int* value) {
  for (int* out : {column, item, value}) {
    if (out != nullptr) *out = -1;
  }
  // Repeats the test of GetCardCol so that a refusal logs this method's own line and not the
  // other's.
  if ((m_nMode != kCardColumnModeHand && m_nMode != kCardColumnModeGive) || x <= 0 || x >= m_nWidth || y <= 0 ||
      y >= m_nHeight) {
    m_trace.Trace(kGetCardPosAndNumFailed);
    return 0;
  }
  int found = -1;
  if (GetCardCol(x, y, &found) == 0) return 0;
  // Written before the card is searched: a point below a short column returns 0 with the column
  // filled in and the card and value still -1.
  if (column != nullptr) *column = found;
  const CardColumn& hit = m_columns[static_cast<std::size_t>(found)];
  const long long ch = CardSize().cy;
  const long long fd = m_nFoldDelta;
  int card = -1;
  if (m_nFoldDir == kCardFoldTop) {
    // Every card shows a strip of the fold distance, the last one its full height.
    long long bottom = hit.y;
    // Adds up the lower edges until one lies below the point. Three cards 100 high at distance 20
    // from y 0 end at 20, 40 and 140, so y 25 finds card 1 and y 45 card 2.
    for (int i = 0; i < hit.count && card < 0; ++i) {
      bottom += i < hit.count - 1 ? fd : ch;
      if (y < bottom) card = i;
    }
  } else if (m_nFoldDir == kCardFoldBottom) {
    // Here card 0 lies in front at its full height and the later ones show a strip beneath it. The
    // same three cards end at 100, 120 and 140, so y 110 finds card 1.
    for (int i = 0; i < hit.count && card < 0; ++i) {
      if (y < hit.y + ch + i * fd) card = i;
    }
  }
  if (card < 0) return 0;
  if (item != nullptr) *item = card;
  if (value != nullptr) *value = hit.cards[card].value;
  return 1;
}

int CardColumnLayer::SetMouseHover(int column, int item) {
  const bool changed = column != m_nColMouseHover || item != m_nItemMouseHover;
  if (changed) {
    m_nColMouseHover = column;
    m_nItemMouseHover = item;
    m_trace.Trace(kSetMouseHoverFormat, column, item);
    UpdateSelectionBorder();
  }
  // A running drag keeps the border visible even when the mouse is over no card.
  const BOOL shown = (column != -1 && item != -1) || m_bDragActive != 0 ? 1 : 0;
  // Compared before SetVisible, which would wipe out the difference. It catches a border that
  // appears or goes, for instance with a drag, while the hover itself stays the same.
  const bool borderChanged = m_selectionBorder && (m_selectionBorder->IsShown() != 0) != (shown != 0);
  if (m_selectionBorder) m_selectionBorder->SetVisible(shown);
  // The hover look (a raised card, face-down cards shown, the border) is drawn by the layer
  // itself: whoever moved the hover, a host included, sees it without a repaint of its own.
  if ((changed || borderChanged) && GetHost() != nullptr) GetHost()->InvalidateElement(this);
  return shown;
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

int CardColumnLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr) return 0;
  // Stands for "no clip". Half the largest int keeps the width from -kAll to kAll within an int.
  constexpr int kAll = std::numeric_limits<int>::max() / 2;
  const RECT area = clip != nullptr ? *clip : RECT{-kAll, -kAll, kAll, kAll};
  WhileDrawing([&] {
    switch (m_nMode) {
      case kCardColumnModeHand:
        DrawHand(canvas, x, y, area);
        break;
      case kCardColumnModeQuit:
      case kCardColumnModeGive:
        // Quit and Give share the natural order. Only Give passes on face-down cards and overlays,
        // and there the hovered column is shown face up, whichever of its cards is hovered.
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
          if (m_columns[i].count < 1) continue;
          DrawColumnNatural(canvas, x, y, area, m_columns[i], m_nMode == kCardColumnModeGive,
                            static_cast<int>(i) == m_nColMouseHover);
        }
        break;
      case kCardColumnModeFold:
        DrawFold(canvas, x, y, area);
        break;
      default:
        break;
    }
  });
  return 1;
}

void CardColumnLayer::DrawClipped(IVisualElement* element, Orvic::IPellCanvas* canvas, int px, int py, int width,
                                  int height, const RECT& clip) {
  // The element receives only the part its own rectangle shares with the clip and is not called
  // when they share nothing: a card from 0 to 50 with a clip from 40 to 200 is drawn from 40 to
  // 50.
  const RECT own{px, py, ClampToInt(static_cast<long long>(px) + width), ClampToInt(static_cast<long long>(py) + height)};
  RECT shown{};
  if (element == nullptr || plat::IntersectRect(&shown, &own, &clip) == 0) return;
  element->Draw(canvas, px, py, &shown);
}

void CardColumnLayer::DrawCard(Orvic::IPellCanvas* canvas, int frame, int px, int py, const RECT& clip) {
  // A value without a frame in the loaded image draws nothing.
  if (!m_cardImage || frame < 0 || frame >= m_cardImage->GetFrameCount()) return;
  // One image object serves all cards, so its frame has to be chosen right before each draw.
  m_cardImage->SetCurrentFrame(frame);
  const SIZE size = CardDrawSize();
  DrawClipped(m_cardImage->GetElement(), canvas, px, py, size.cx, size.cy, clip);
}

void CardColumnLayer::DrawOverlay(IColorFill* overlay, Orvic::IPellCanvas* canvas, int px, int py, int width, int height,
                                  const RECT& clip) {
  if (overlay == nullptr) return;
  // Sized anew for each use to the rectangle being covered, a single card or a whole locked
  // column.
  overlay->SetSize(width, height);
  DrawClipped(overlay, canvas, px, py, width, height, clip);
}

void CardColumnLayer::DrawColumnNatural(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip,
                                        const CardColumn& column, bool give, bool faceUp) {
  const SIZE size = CardDrawSize();
  const auto drawAt = [&](int i) {
    const CardColumnRecord& card = column.cards[i];
    const int px = ClampToInt(static_cast<long long>(x) + column.x);
    const int py = ClampToInt(static_cast<long long>(y) + column.y + static_cast<long long>(i) * m_nFoldDelta);
    // A face-down card shows its face while the mouse is over its column.
    DrawCard(canvas, give && card.state == 1 && !faceUp ? 0 : card.value, px, py, clip);
    if (!give) return;
    if (card.state == 2 || card.state == 3) DrawOverlay(m_chiOverlay.Get(), canvas, px, py, size.cx, size.cy, clip);
    if (card.state == 4) DrawOverlay(m_huOverlay.Get(), canvas, px, py, size.cx, size.cy, clip);
  };
  // The order decides what overlaps: with the top fold the last card ends up in front, otherwise
  // card 0. GetCardPosAndNum relies on the same order, so the two must change together.
  if (m_nFoldDir == kCardFoldTop) {
    for (int i = 0; i < column.count; ++i) drawAt(i);
  } else {
    for (int i = column.count - 1; i >= 0; --i) drawAt(i);
  }
}

void CardColumnLayer::DrawRaisedColumn(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip,
                                       const CardColumn& column) {
  const int front = m_nItemMouseHover;
  const int px = ClampToInt(static_cast<long long>(x) + column.x);
  const auto placeOf = [&](int i) { return ClampToInt(static_cast<long long>(y) + column.y + static_cast<long long>(i) * m_nFoldDelta); };
  const auto drawAt = [&](int i) { DrawCard(canvas, column.cards[i].value, px, placeOf(i), clip); };
  // The hover may be -1 here, as a dragged column is raised without one. Then this loop draws
  // nothing and the other draws the whole column; an index past the end does the reverse.
  const int before = std::min(front, column.count);
  // Both runs move towards the hovered card, so each card is covered by its neighbour on that
  // side. With four cards and card 1 hovered the top fold draws 0, 3, 2, 1 and the other 3, 2, 0,
  // 1.
  if (m_nFoldDir == kCardFoldTop) {
    for (int i = 0; i < before; ++i) drawAt(i);
    for (int i = column.count - 1; i > front && i >= 0; --i) drawAt(i);
  } else {
    for (int i = column.count - 1; i > front && i >= 0; --i) drawAt(i);
    for (int i = 0; i < before; ++i) drawAt(i);
  }
  if (front < 0 || front >= column.count) return;
  // The hovered card last, in front of its neighbours; the drag image over the dragged card.
  drawAt(front);
  if (m_bDragActive != 0 && front == m_nDragItem && m_dragImage) {
    const SIZE size = CardDrawSize();
    DrawClipped(m_dragImage->GetElement(), canvas, px, placeOf(front), size.cx, size.cy, clip);
  }
}

void CardColumnLayer::DrawHand(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip) {
  const SIZE size = CardDrawSize();
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    const CardColumn& column = m_columns[c];
    if (column.count < 1) continue;
    const int index = static_cast<int>(c);
    // During a drag only the dragged column is raised, whatever is hovered. A locked column keeps
    // its natural order.
    const bool raised = column.locked == 0 && ((index == m_nColMouseHover && m_nItemMouseHover != -1 && m_bDragActive == 0) ||
                                               index == m_nDragColumn);
    if (raised)
      DrawRaisedColumn(canvas, x, y, clip, column);
    else
      DrawColumnNatural(canvas, x, y, clip, column, false, false);
    if (column.locked == 0) continue;
    const int px = ClampToInt(static_cast<long long>(x) + column.x);
    const int py = ClampToInt(static_cast<long long>(y) + column.y);
    // The locked overlay, and the drag image of a locked column, cover the column as one piece.
    const int height = ClampToInt(static_cast<long long>(column.count - 1) * m_nFoldDelta + size.cy);
    DrawOverlay(m_lockedOverlay.Get(), canvas, px, py, size.cx, height, clip);
    if (m_bDragActive != 0 && index == m_nDragColumn && m_dragImage)
      DrawClipped(m_dragImage->GetElement(), canvas, px, py, size.cx, height, clip);
  }
  // Drawn after all columns so that no card hides it, at the place UpdateSelectionBorder worked
  // out last.
  const bool hovered = m_nColMouseHover != -1 && m_nItemMouseHover != -1;
  if (!m_columns.empty() && (hovered || m_bDragActive != 0) && m_selectionBorder) {
    m_selectionBorder->Draw(canvas, ClampToInt(static_cast<long long>(x) + m_nBorderX),
                            ClampToInt(static_cast<long long>(y) + m_nBorderY), &clip);
  }
}

void CardColumnLayer::DrawFold(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip) {
  if (m_nTotalCards < 1 || !m_cardImage) return;
  const SIZE size = CardDrawSize();
  // Frame 0 is the back. It is chosen once, since every card of the pile shows it.
  m_cardImage->SetCurrentFrame(0);
  if (m_bLie != 0) TurnCardImage(true);
  DrawBacks(canvas, x, y, clip, size);
  // The card image serves the other modes too: they draw it upright.
  if (m_bLie != 0) TurnCardImage(false);
}

void CardColumnLayer::TurnCardImage(bool lie) {
  // Changes the image by loading a small property set into it. If no set can be made, the image
  // stays as it is.
  CPropertySetHolder turn;
  if (!turn) return;
  const int centre = CardDrawSize().cx / 2;
  // The upright call writes zeros to the same keys instead of leaving them out, so that they
  // replace the values of the turned state.
  turn->SetInt(kPropImageInset1, lie ? 1 : 0);
  turn->SetInt(kPropImageInset2, centre);
  turn->SetInt(kPropImageInset3, centre);
  turn->SetFloat(kPropImageInsetFloat, lie ? kLieAngle : 0.0f);
  m_cardImage->LoadFromPropertySet(turn.Get());
}

void CardColumnLayer::DrawBacks(Orvic::IPellCanvas* canvas, int x, int y, const RECT& clip, SIZE size) {
  // Back i lies at (x, y) + i * step, drawn from first to last.
  long long first = 0;
  long long step = m_nFoldDelta;
  const long long last = static_cast<long long>(m_nTotalCards) - 1;
  const bool vertical = m_nFoldDir == kCardFoldTop || m_nFoldDir == kCardFoldBottom;
  if (!vertical && m_nFoldDir != kCardFoldLeft && m_nFoldDir != kCardFoldRight) return;
  // These folds begin at the far end and come back, so the back drawn last, in front, lies at the
  // origin. Five backs at distance 2 lie at 8, 6, 4, 2 and 0.
  if (m_nFoldDir == kCardFoldBottom || m_nFoldDir == kCardFoldRight) {
    first = last * step;
    step = -step;
  }
  const long long origin = vertical ? y : x;
  const long long low = vertical ? clip.top : clip.left;
  const long long high = vertical ? clip.bottom : clip.right;
  const long long extent = vertical ? size.cy : size.cx;
  for (long long i = 0; i <= last; ++i) {
    if (step == 0 && i >= kMostBacksOnOnePlace) break;
    const long long at = origin + first + i * step;
    // Only the backs that can meet the clip are drawn; the rest are skipped by arithmetic.
    if (step > 0 && at >= high) break;
    if (step < 0 && at + extent <= low) break;
    if (step > 0 && at + extent <= low) {
      // Jumps to the last back before the clip, and the loop's own step goes on to the first that
      // meets it. With the clip from 100, extent 40 and step 3 from 0, (100 - 40) / 3 = 20, and
      // back 21 spans 63 to 103. The max keeps i from moving backwards.
      i = std::max(i, (low - extent - origin - first) / step);
      continue;
    }
    if (step < 0 && at >= high) {
      // The same jump for a falling run: from 60 by -3 with the clip ending at 30, (60 - 30) / 3 =
      // 10, and back 11 at 27 is the first inside.
      i = std::max(i, (origin + first - high) / -step);
      continue;
    }
    const int px = vertical ? x : ClampToInt(at);
    const int py = vertical ? ClampToInt(at) : y;
    DrawClipped(m_cardImage->GetElement(), canvas, px, py, size.cx, size.cy, clip);
  }
}

}  // namespace Orvic
