/*
 * Shows a hand of cards through one layer element, which it places, fills, draws and feeds with
 * mouse input. The link between the two is m_ptCards, the layer's corner in the control: Relayout
 * works it out, points on their way to the layer have it taken off, and card rectangles coming
 * back have it added. Changes that can alter the layer's size end in Relayout, while changes of
 * look only ask for a repaint. Pressing, moving and releasing the mouse form one gesture that
 * either toggles a card or selects by rectangle.
 */
#include "controls/games/cards/CTCardsCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

#include "controls/basic/CoreElementLookup.h"
#include "controls/games/cards/CardListText.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {
namespace {

// trunc(factor * size) when it fits an int.
bool ScaledSize(float factor, LONG size, LONG* out) {
  // Worked out in double and tested before the cast, because converting a value an int cannot hold
  // is undefined. The result is cut, not rounded: 1.5 * 101 gives 151.
  const double scaled = std::trunc(static_cast<double>(factor) * static_cast<double>(size));
  // Written as a negated range so that a value that is not a number fails too. On failure the
  // output is left untouched.
  if (!(scaled >= std::numeric_limits<int>::min() && scaled <= std::numeric_limits<int>::max())) return false;
  *out = static_cast<LONG>(scaled);
  return true;
}

}  // namespace

// A second view of the same layer object, for the calls that belong to ICardSet. It is null when
// there is no layer or the layer lacks that interface, which is why the forwarding methods test
// it.
CTCardsCtrl::CTCardsCtrl() { m_pLayerCards = dynamic_cast<ICardSet*>(m_layer.Get()); }

CTCardsCtrl::~CTCardsCtrl() = default;

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

void CTCardsCtrl::RedrawLayer() {
  if (m_layer) InvalidateElement(m_layer.Get());
}

template <class TChange>
void CTCardsCtrl::ChangeAndRelayout(TChange&& change) {
  // Without a layer the change itself does not run either, so a value set through here is then not
  // stored.
  if (!m_layer) return;
  BeginUpdate();
  // Marks the cards where they lie now, because the change may shrink or move them. Relayout marks
  // the new place afterwards, and both are needed to clear the old picture.
  RedrawLayer();
  change();
  Relayout();
  EndUpdate();
}

void CTCardsCtrl::Relayout() {
  if (!m_layer) return;
  const int w = m_layer->GetWidth();
  const int h = m_layer->GetHeight();
  RECT rc{};
  GetClientRect(&rc);
  // Each axis decides for itself whether a centre was given. In a client area 800 wide, cards 300
  // wide start at 250 without a centre and at 350 with the centre at 500.
  const int centredX = m_ptCenter.x == kCardsNoCentre ? (rc.right - w) / 2 : m_ptCenter.x - w / 2;
  const int centredY = m_ptCenter.y == kCardsNoCentre ? (rc.bottom - h) / 2 : m_ptCenter.y - h / 2;
  // Starts from the present place, so an unknown alignment mode keeps the coordinate it would have
  // set.
  int x = m_ptCards.x;
  int y = m_ptCards.y;
  // The alignment works along one axis only: x when the orientation is not 0, y when it is 0. The
  // other axis is centred.
  if (m_pLayerCards->GetOrientation() != 0) {
    if (m_nAlignMode == kCardsAlignStart) {
      x = 0;
    } else if (m_nAlignMode == kCardsAlignCentre) {
      x = centredX;
      // The right edge is corrected first and the left edge last, so the left one wins. Cards 900
      // wide in 800 go from -50 to -100 and end at 0, running past the right side.
      if (x + w > rc.right - rc.left) x = (rc.right - rc.left) - w;
      if (x < 0) x = 0;
    } else if (m_nAlignMode == kCardsAlignEnd) {
      x = rc.right - w;
    }
    y = centredY;
  } else {
    if (m_nAlignMode == kCardsAlignStart) {
      y = 0;
    } else if (m_nAlignMode == kCardsAlignCentre) {
      // Clamped at the top only: a block taller than the control runs past its bottom.
      y = std::max(centredY, 0);
    } else if (m_nAlignMode == kCardsAlignEnd) {
      y = rc.bottom - h;
    }
    x = centredX;
  }
  // Stored before the layer is moved to the same spot, since drawing and hit tests convert with
  // this value.
  m_ptCards = POINT{x, y};
  m_trace.Trace(kCardsRelayoutFormat, w, h, rc.left, rc.top, rc.right, rc.bottom, x, y);
  MoveElement(m_layer.Get(), x, y, 1, 1);
  RedrawLayer();
}

void CTCardsCtrl::SetBackgroundRect(const RECT* rect) {
  if (rect == nullptr || Scene() == nullptr || !m_layer) return;
  // The layer is inserted only once; a later rectangle leaves it where it is.
  if (CoreHoldsElement(this, m_layer.Get())) return;
  InsertElement(m_layer.Get(), rect, &ClipRect(), m_ptCards.x, m_ptCards.y, 0);
  // The properties may have come before the control had its rectangle: the cards are placed
  // again now that the layer is in the scene.
  Relayout();
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

void CTCardsCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !m_layer) return;
  // The target's offset and the cards' place add up: the layer draws from its own corner, not the
  // control's.
  m_layer->DrawDirty(target, x + m_ptCards.x, y + m_ptCards.y);
}

// ---------------------------------------------------------------------------------------
// Properties and the card list
// ---------------------------------------------------------------------------------------

void CTCardsCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr || !m_layer) return;
  // Each of the control's own properties is taken only when the set has it, so a partial set
  // leaves the rest as it was.
  BeginUpdate();
  RedrawLayer();
  m_layer->LoadFromPropertySet(set);
  // The centre is a place: held to the layout limit (the no-centre mark lies well inside it).
  const auto place = [set](std::uint32_t key) {
    // The low 32 bits are read as a signed number, which lets a centre be negative: 0xFFFFFFF6
    // becomes -10 before the clamp.
    return ClampToLayout(static_cast<std::int32_t>(set->GetDWord(key, 0) & 0xFFFFFFFFu));
  };
  if (set->HasDWord(kPropCenterX) != 0) m_ptCenter.x = place(kPropCenterX);
  if (set->HasDWord(kPropCenterY) != 0) m_ptCenter.y = place(kPropCenterY);
  if (set->HasByte(kAlignModePropertyId) != 0) m_nAlignMode = set->GetByte(kAlignModePropertyId, 0);
  if (set->HasDWord(kPropSelectColor) != 0) SetSelectColor(static_cast<DWORD>(set->GetDWord(kPropSelectColor, 0)));
  // A text over the limit is not read at all.
  std::wstring text;
  if (ReadLimitedString(set, kPropContent, kCardContentChars, &text)) TakeContent(text.c_str());
  // Needed even though TakeContent places the cards itself: the set may hold no list and still
  // change the centre, the alignment or the layer's own properties.
  Relayout();
  EndUpdate();
}

void CTCardsCtrl::TakeContent(const wchar_t* text) {
  // Room for one full hand. The test of the count below also keeps the copying loop inside this
  // array and m_content.
  CardListPiece pieces[kMaxCards];
  const int count = ParseCardList(text, pieces, kMaxCards);
  // No piece: the cards stay. More pieces than a hand holds: the layer would refuse the
  // count, so the list stays as it was too.
  if (count < 1 || count > kMaxCards) return;
  BeginUpdate();
  RedrawLayer();
  for (int i = 0; i < count; ++i) {
    m_content[i] = CardRecord{static_cast<std::int8_t>(pieces[i].first), static_cast<std::int8_t>(pieces[i].second), 0, 0};
  }
  // The count goes with m_content, whose entries from here on may still hold cards of an earlier,
  // longer list.
  m_nContentCount = count;
  m_pLayerCards->SetCards(m_content, count);
  Relayout();
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTCardsCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  const ComponentCallGuard guard(this);
  // The handlers below use the layer and the owner without testing them again, so a message that
  // arrives before everything is in place is dropped here.
  if (!guard.Entered() || ElementHost() == nullptr || ControlManager() == nullptr || !m_layer) return 0;
  switch (message.message) {
    case plat::WM_CREATE:
      Relayout();
      break;
    // The second press of a quick double click arrives as a double click: it presses as the
    // first one did, so two quick clicks on a card raise and lower it.
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONDBLCLK:
      OnPress(message.point);
      break;
    case plat::WM_MOUSEMOVE:
      OnMove(message.point);
      break;
    case plat::WM_LBUTTONUP:
      OnRelease(message.point);
      break;
    default:
      break;
  }
  // The answer is 0 for handled messages as well, so a caller cannot tell from it whether the hand
  // used the message.
  return 0;
}

void CTCardsCtrl::OnPress(POINT point) {
  // Taken at the press and given back in OnRelease. The point is kept in control coordinates, and
  // the cards' place is taken off only when it is used.
  Owner()->SetCapture();
  m_ptPress = point;
  m_bPressed = true;
}

void CTCardsCtrl::OnMove(POINT point) {
  // Without a press a move does nothing, so merely passing over the cards neither previews nor
  // repaints.
  if (!m_bPressed) return;
  // Both corners are turned into layer coordinates: with the cards at (100, 50), a press at (130,
  // 60) becomes (30, 10). This only previews; the selection is made in OnRelease.
  m_layer->PreviewSelectRect(m_ptPress.x - m_ptCards.x, m_ptPress.y - m_ptCards.y, point.x - m_ptCards.x,
                             point.y - m_ptCards.y, nullptr);
  RedrawLayer();
}

void CTCardsCtrl::OnRelease(POINT point) {
  // Done even without a press, so the capture is not kept when the two get out of step.
  Owner()->ReleaseCapture();
  // Only a release that follows a press of this hand selects anything.
  if (m_bPressed) {
    const int x1 = m_ptPress.x - m_ptCards.x;
    const int y1 = m_ptPress.y - m_ptCards.y;
    // Only a release on the very same pixel is a click. A shift of one pixel already selects by
    // rectangle.
    if (point.x == m_ptPress.x && point.y == m_ptPress.y) {
      const int hit = m_layer->HitTestCard(x1, y1);
      // A click beside the cards answers below 0 and leaves the selection as it is.
      if (hit >= 0) m_layer->ToggleCardSelected(hit);
    } else {
      m_layer->SelectRect(x1, y1, point.x - m_ptCards.x, point.y - m_ptCards.y);
    }
    RedrawLayer();
  }
  // Ends the gesture, so later moves no longer preview a rectangle.
  m_bPressed = false;
}

// ---------------------------------------------------------------------------------------
// ICards
// ---------------------------------------------------------------------------------------

POINT* CTCardsCtrl::GetCardsPos(POINT* out) {
  // The pointer passed in is also the result, null included, so a caller must not read through it
  // unchecked.
  if (out != nullptr) *out = m_ptCards;
  return out;
}

SIZE* CTCardsCtrl::GetCardsSize(SIZE* out) {
  // Without a layer the size is 0 by 0.
  if (out != nullptr) *out = m_layer ? SIZE{m_layer->GetWidth(), m_layer->GetHeight()} : SIZE{};
  return out;
}

void CTCardsCtrl::SetAlignMode(int mode) {
  // The mode is stored unchecked. Relayout leaves the aligned coordinate alone for a value it does
  // not know.
  ChangeAndRelayout([&] { m_nAlignMode = mode; });
}

void CTCardsCtrl::SetCenter(const POINT* centre) {
  if (centre == nullptr) return;
  // Held as the layout's centre is.
  ChangeAndRelayout([&] { m_ptCenter = POINT{ClampToLayout(centre->x), ClampToLayout(centre->y)}; });
}

void CTCardsCtrl::SetSelectColor(DWORD color) {
  if (!m_layer) return;
  // A colour does not change the size, so a repaint is enough.
  m_layer->SetSelectColor(color);
  RedrawLayer();
}

int CTCardsCtrl::HitTestCard(const POINT* point) {
  if (point == nullptr || !m_layer) return -1;
  // A host's point may lie anywhere in the int range: it is held before the cards' place is
  // taken off, which leaves the result far outside every card.
  return m_layer->HitTestCard(ClampToLayout(point->x) - m_ptCards.x, ClampToLayout(point->y) - m_ptCards.y);
}

void CTCardsCtrl::SetCardMixEffect(std::uint32_t index, int mode, int parameter) {
  // The index is unsigned, so one test covers both ends: a caller's -1 arrives as the largest
  // value, is refused, and is logged as -1 again through the cast.
  if (index >= static_cast<std::uint32_t>(kMaxCards)) {
    wchar_t line[64] = {};
    std::swprintf(line, std::size(line), kCardIndexInvalidFormat, static_cast<int>(index));
    LogToSharedLogger(line, kCardsLogLevel);
    return;
  }
  if (!m_layer) return;
  m_layer->SetCardMixEffect(static_cast<int>(index), mode, parameter);
  RedrawLayer();
}

void CTCardsCtrl::GetCardRect(std::uint32_t index, RECT* out) {
  if (out == nullptr) return;
  if (index > static_cast<std::uint32_t>(kLastCardFrame)) {
    // Emptied on refusal so that the caller does not go on with an old rectangle.
    plat::SetRectEmpty(out);
    LogToSharedLogger(kCardIndexOutOfRange, kCardsLogLevel);
    return;
  }
  if (!m_layer) {
    plat::SetRectEmpty(out);
    return;
  }
  m_layer->GetCardRect(static_cast<int>(index), out);
  // The layer answers in its own coordinates. With the cards at x 100, a card from 0 to 50 is
  // reported from 100 to 150.
  plat::OffsetRect(out, m_ptCards.x, m_ptCards.y);
}

int CTCardsCtrl::SetCardValue(int index, const CardValue* card) {
  if (!m_layer) return 0;
  // The layer's answer is passed on unchanged, and the repaint follows whether or not the card was
  // stored.
  const int stored = m_layer->SetCardValue(index, card);
  RedrawLayer();
  return stored;
}

int CTCardsCtrl::RedrawOrTrace(int done, const wchar_t* failedFormat) {
  // Common ending of the three special-card setters. The layer call has already run as the
  // argument, so a failure only leaves a trace line with the control's ID, while success repaints
  // and answers 1.
  if (done == 0) {
    m_trace.Trace(failedFormat, GetControlID());
    return 0;
  }
  RedrawLayer();
  return 1;
}

int CTCardsCtrl::SetSpecialImagePos(int x, int y) {
  return m_layer ? RedrawOrTrace(m_layer->SetSpecialImagePos(x, y), kSpecialImagePosFailedFormat) : 0;
}

int CTCardsCtrl::SetSpecialCards(const wchar_t* text) {
  return m_layer ? RedrawOrTrace(m_layer->SetSpecialCards(text), kSpecialCardsFailedFormat) : 0;
}

int CTCardsCtrl::SetSpecialImage2CardIndex(const int* indexes, int count) {
  return m_layer ? RedrawOrTrace(m_layer->SetSpecialImage2CardIndex(indexes, count), kSpecialImage2CardIndexFailedFormat)
                 : 0;
}

int CTCardsCtrl::Scale(float factor) {
  // Not above 0, not a number, or a size no int holds: nothing changes.
  if (!(factor > 0.0f) || !std::isfinite(factor) || !m_layer) return 0;
  RECT rect{};
  // The factor applies to the control's present rectangle, so calls multiply: 2 and then 1.5 make
  // it three times as large.
  GetRect(&rect, FALSE);
  LONG width = 0;
  LONG height = 0;
  // Both sizes are worked out before anything is stored, so a refusal for one leaves the control
  // and the layer untouched.
  if (!ScaledSize(factor, rect.right - rect.left, &width) || !ScaledSize(factor, rect.bottom - rect.top, &height)) return 0;
  // The top-left corner stays and only the far edges move: 200 by 100 at factor 1.5 becomes 300 by
  // 150.
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  SetRect(&rect);
  m_layer->Scale(factor);
  RedrawLayer();
  return 1;
}

// ---------------------------------------------------------------------------------------
// ICardSet
// ---------------------------------------------------------------------------------------

void CTCardsCtrl::SetCardImages(const wchar_t* cardImage, const wchar_t* specialStrip) {
  // Another image can bring another card size, so the cards are placed again, as they are after
  // the other setters that go through ChangeAndRelayout.
  ChangeAndRelayout([&] { m_pLayerCards->SetCardImages(cardImage, specialStrip); });
}

void CTCardsCtrl::SetPopHeight(int height) {
  ChangeAndRelayout([&] { m_pLayerCards->SetPopHeight(height); });
}

void CTCardsCtrl::SetDeltaWidth(int width) {
  ChangeAndRelayout([&] { m_pLayerCards->SetDeltaWidth(width); });
}

void CTCardsCtrl::SetOrientation(int orientation) {
  ChangeAndRelayout([&] { m_pLayerCards->SetOrientation(orientation); });
}

int CTCardsCtrl::GetOrientation() { return m_pLayerCards != nullptr ? m_pLayerCards->GetOrientation() : 0; }

void CTCardsCtrl::SetFoldMode(int mode) {
  ChangeAndRelayout([&] { m_pLayerCards->SetFoldMode(mode); });
}

int CTCardsCtrl::GetFoldMode() { return m_pLayerCards != nullptr ? m_pLayerCards->GetFoldMode() : 0; }

void CTCardsCtrl::SetCardSpacing(int index, int distance) {
  if (m_pLayerCards == nullptr) return;
  // Asked for on both sides of the change: the first covers the layer's extent before it, the
  // second the extent after it. The place is not worked out again here.
  RedrawLayer();
  m_pLayerCards->SetCardSpacing(index, distance);
  RedrawLayer();
}

void CTCardsCtrl::RemoveCardSpacing(int index) {
  if (m_pLayerCards != nullptr) m_pLayerCards->RemoveCardSpacing(index);
}

void CTCardsCtrl::SetCards(const CardRecord* cards, int count) {
  if (m_pLayerCards == nullptr) return;
  m_pLayerCards->SetCards(cards, count);
  // Must follow SetCards, since centring and end alignment use the layer's new width and height.
  Relayout();
}

int CTCardsCtrl::GetCardCount() { return m_pLayerCards != nullptr ? m_pLayerCards->GetCardCount() : 0; }

// Answers -1 without a layer, because 0 is a valid card index.
int CTCardsCtrl::GetFirstSelected() { return m_pLayerCards != nullptr ? m_pLayerCards->GetFirstSelected() : -1; }

int CTCardsCtrl::GetNextSelected() { return m_pLayerCards != nullptr ? m_pLayerCards->GetNextSelected() : -1; }

void CTCardsCtrl::SetCardSelected(int index, int flag) {
  if (m_pLayerCards == nullptr) return;
  RedrawLayer();
  m_pLayerCards->SetCardSelected(index, flag);
}

}  // namespace Orvic
