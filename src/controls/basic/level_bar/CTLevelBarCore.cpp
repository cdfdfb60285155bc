/*
 * Turns a range and a position into a filled bar. UpdateLevel derives the fill's length from
 * m_nPos, m_nMin, m_nMax and the track's size, and drawing, text placement and the shine all read
 * that length, so an accepted change of range or position ends in UpdateLevel. SetProperty may run
 * before the control exists; it then leaves out steps that need a real size or the clock, and
 * SetBackgroundRect and the creation message catch up on them. Afterwards clock ticks drive
 * AnimateShine, which sweeps the shine over a partly filled bar.
 */
#include "controls/basic/level_bar/CTLevelBarCore.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>

#include "controls/basic/CoreElementLookup.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IDialog.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUIProperty.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {
namespace {

// The value clamped into [low, high].
int LevelClamp(long long value, int low, int high) {
  // The value arrives as long long so that a caller can pass a sum or quotient too wide for int.
  // After the clamp the cast loses nothing.
  return static_cast<int>(std::max<long long>(low, std::min<long long>(value, high)));
}

// The most ancestors walked looking for the dialog; a deeper chain is taken as broken.
constexpr int kLevelMaxAncestors = 256;

}  // namespace

CTLevelBarCore::CTLevelBarCore() {
  // HasParts asks for the text, the fill and the track but not for the shine, so a null shine
  // element leaves the rest working and is tested where the shine is used. The component is kept
  // beside each element because the destructor releases through it.
  m_top.element = CreateBackgroundElement(&m_top.component);
  m_bottom.element = CreateBackgroundElement(&m_bottom.component);
  m_shine.element = CreateBackgroundElement(&m_shine.component);
}

CTLevelBarCore::~CTLevelBarCore() {
  // Made through the factory, so they go back through it and leave its count true.
  Orvic::ReleaseThroughFactory(m_top.component);
  Orvic::ReleaseThroughFactory(m_bottom.component);
  Orvic::ReleaseThroughFactory(m_shine.component);
}

// ---------------------------------------------------------------------------------------
// ILevelBar
// ---------------------------------------------------------------------------------------

int CTLevelBarCore::SetRange(int min, int max, BOOL redraw) {
  // An empty or reversed range changes nothing and hands min back, which keeps the span that
  // UpdateLevel divides by positive for a range set here.
  if (min >= max) return min;
  m_nMin = min;
  m_nMax = max;
  // Also a position below the new minimum becomes the new maximum.
  if (m_nPos < min || m_nPos > max) m_nPos = max;
  UpdateLevel(redraw);
  return 1;
}

void CTLevelBarCore::GetRange(int* min, int* max) {
  if (min != nullptr) *min = m_nMin;
  if (max != nullptr) *max = m_nMax;
}

int CTLevelBarCore::SetPos(int pos, BOOL redraw) {
  // A position outside the range goes to the nearer end. With 0 to 100, SetPos(-5) gives 0,
  // whereas SetRange sends a position that fell below its new minimum to the maximum.
  m_nPos = LevelClamp(pos, m_nMin, m_nMax);
  UpdateLevel(redraw);
  return 1;
}

int CTLevelBarCore::OffsetPos(int delta, BOOL redraw) {
  const int previous = m_nPos;
  // The position is widened before the addition, so a large delta is clamped to an end of the
  // range instead of overflowing int. The caller gets the position from before the move.
  m_nPos = LevelClamp(static_cast<long long>(m_nPos) + delta, m_nMin, m_nMax);
  UpdateLevel(redraw);
  return previous;
}

void CTLevelBarCore::SetTextVisible(BOOL visible) {
  if (!m_text) return;
  m_text->SetVisible(visible);
  InvalidateElement(m_text.Get());
}

BOOL CTLevelBarCore::IsTextVisible() { return m_text ? m_text->IsShown() : 0; }

void CTLevelBarCore::SetTextColor(COLORREF color) {
  if (!m_text || !m_workSet) return;
  // m_workSet is a scratch set shared by the colour, caption and image loads. Clearing it first
  // keeps the keys of an earlier load from reaching the text element.
  m_workSet->Clear();
  if (m_workSet->SetDWord(kPropTextColor, color) != 0) m_text->LoadFromPropertySet(m_workSet.Get());
  InvalidateElement(m_text.Get());
}

void CTLevelBarCore::SetText(const wchar_t* text) {
  if (text == nullptr || !m_text || !m_workSet) return;
  m_workSet->Clear();
  if (m_workSet->SetString(kCaptionPropertyId, text) != 0) m_text->LoadFromPropertySet(m_workSet.Get());
  // The new caption can change the text's width, so the place is worked out after the load. Until
  // SetProperty has run once, only m_nTextX and m_nTextY are updated and the element is not moved.
  const SIZE size = ControlSize();
  PlaceText(size.cx, size.cy);
  if (m_bPropsPending == 0) {
    MoveElement(m_text.Get(), m_nTextX, m_nTextY, TRUE, TRUE);
    InvalidateElements();
  }
  InvalidateElement(m_text.Get());
}

TextPosition* CTLevelBarCore::QueryTextPoint(TextPosition* out, POINT point, POINT* caretPoint) {
  return m_text ? m_text->PositionFromPoint(out, point, caretPoint) : nullptr;
}

int CTLevelBarCore::SetStep(int step) {
  const int previous = m_nStep;
  // The step is stored unchecked because StepIt passes it to OffsetPos, which clamps the result. A
  // negative step runs the bar backwards.
  m_nStep = step;
  return previous;
}

BOOL CTLevelBarCore::LoadImage(IImageElement* element, const wchar_t* description) {
  if (element == nullptr || description == nullptr || description[0] == L'\0' || !m_workSet) return 0;
  // wcslen leaves out the terminator, so the longest description accepted has kLevelImageTextSize
  // - 1 characters, as many as the buffer in LoadImageFromSet holds with its terminator.
  if (std::wcslen(description) >= static_cast<std::size_t>(kLevelImageTextSize)) return 0;
  TOrvicPtr<IUIProperty> registry;
  if (!registry) return 0;
  m_workSet->Clear();
  registry->SetPropertyFromText(L"Background", description, m_workSet.Get());
  element->LoadFromPropertySet(m_workSet.Get());
  InvalidateElement(element);
  return 1;
}

void CTLevelBarCore::LoadImageFromSet(IImageElement* element, IPropertySet* set, std::uint32_t key) {
  // A missing or too long description leaves the element as it is, rather than loading a cut-off
  // text.
  if (set->HasString(key) == 0 || set->GetStringLength(key) >= kLevelImageTextSize) return;
  wchar_t text[kLevelImageTextSize] = {};
  set->GetString(key, text, kLevelImageTextSize, 0);
  LoadImage(element, text);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTLevelBarCore::SetProperty(IPropertySet* set) {
  if (set == nullptr || !HasParts()) return;
  ElementHostUpdate update(ElementHost());
  // False while properties are applied before creation. The client size is then empty, and a place
  // measured from it would be wrong: an upright fill of 30 would get a top of -30.
  const bool created = GetControlID() != 0;
  // 1. The common properties and the background.
  ReadCommonProperties(set);
  LoadBackground(set);
  // 2. Alignment, direction and the fill's movement. A direction outside the two is ignored.
  if (set->HasInt(kPropLevelTextAlign) != 0) m_nTextAlign = set->GetInt(kPropLevelTextAlign, 0);
  if (set->HasInt(kPropLevelDrawMode) != 0) {
    const int mode = set->GetInt(kPropLevelDrawMode, 0);
    if (mode == kLevelHorizontal || mode == kLevelVertical) m_bVertical = mode;
  }
  if (set->HasInt(kPropMoveTopImage) != 0) m_bMoveTopImage = set->GetInt(kPropMoveTopImage, 0);
  // 3a. The track's size and the shine's settings.
  if (set->HasInt(kPropWidth) != 0 && m_bSizeFollowsControl != 0) m_nLevelWidth = set->GetInt(kPropWidth, 0);
  if (set->HasInt(kPropHeight) != 0 && m_bSizeFollowsControl != 0) m_nLevelHeight = set->GetInt(kPropHeight, 0);
  const bool speedGiven = set->HasInt(kPropShineSpeed) != 0;
  if (speedGiven) m_nShineSpeed = set->GetInt(kPropShineSpeed, 0);
  ReadLayoutPlace(set, kPropMoveStartOffset, &m_nMoveStartOffset);
  ReadLayoutPlace(set, kPropMoveEndOffset, &m_nMoveEndOffset);
  // Width and Height were read first, so an explicit track size overrides them. Width 200, Height
  // 20 and LevelHeight 6 in one set give a track of 200 x 6. The flag covers both dimensions: from
  // then on neither Width, Height nor a new control rectangle resizes the track.
  if (ReadLayoutPlace(set, kPropLevelHeight, &m_nLevelHeight)) m_bSizeFollowsControl = 0;
  if (ReadLayoutPlace(set, kPropLevelWidth, &m_nLevelWidth)) m_bSizeFollowsControl = 0;
  // 3b, c. The track's offset and the images' places.
  const SIZE size = ControlSize();
  if (created) ComputeBarOffset(size.cx, size.cy);
  MoveElement(m_bottom.element, m_nBarX, m_nBarY, TRUE, TRUE);
  MoveElement(m_top.element, m_nBarX, m_bVertical != 0 && created ? FillTop(size.cy) : m_nBarY, TRUE, TRUE);
  // 3d, e. Fill and track: the set's own keys, then their descriptions.
  m_top.element->LoadFromPropertySet(set);
  LoadImageFromSet(m_top.element, set, kPropLevelTopImage);
  m_bottom.element->LoadFromPropertySet(set);
  LoadImageFromSet(m_bottom.element, set, kPropLevelBottomImage);
  // Set after both loads, so that any size they left gives way to the track's own. The fill gets
  // its size later, in UpdateLevel.
  m_bottom.element->SetSize(m_nLevelWidth, m_nLevelHeight);
  // 3f. The shine loads only its own description; a shine image, and once created a new
  //     speed of 0, decide the clock.
  const bool shineGiven = set->HasString(kPropLevelShineImage) != 0;
  if (shineGiven && m_shine.element != nullptr) LoadImageFromSet(m_shine.element, set, kPropLevelShineImage);
  if (created && (shineGiven || (speedGiven && m_nShineSpeed == 0))) FollowShineSpeed();
  // 3g. Alpha.
  if (set->HasByte(kPropAlpha) != 0) {
    const int alpha = set->GetByte(kPropAlpha, 0);
    m_top.element->SetAlpha(alpha);
    m_bottom.element->SetAlpha(alpha);
  }
  // 4. The text.
  m_text->LoadFromPropertySet(set);
  if (set->HasInt(kPropLevelTextVisible) != 0) m_text->SetVisible(set->GetInt(kPropLevelTextVisible, 0) != 0 ? 1 : 0);
  if (created) PlaceText(size.cx, size.cy);
  // 5. The range and the position, taken out of the set.
  const int min = set->HasInt(kPropLevelLowerRange) != 0 ? set->GetInt(kPropLevelLowerRange, 1) : m_nMin;
  const int max = set->HasInt(kPropLevelUpperRange) != 0 ? set->GetInt(kPropLevelUpperRange, 1) : m_nMax;
  // The range goes first because SetPos clamps to it. With 0 to 100 in force and a set giving an
  // upper bound of 500 and position 300, the other order would stop at 100. A bound the set lacks
  // keeps its value. Neither call redraws, since UpdateLevel(TRUE) follows.
  SetRange(min, max, 0);
  if (set->HasInt(kPropLevelPosition) != 0) SetPos(set->GetInt(kPropLevelPosition, 1), 0);
  // 6.
  UpdateLevel(TRUE);
  // Cleared after the last UpdateLevel, so the first SetProperty only computes the text's place.
  // From the next change on, UpdateLevel also moves the text and can repaint.
  m_bPropsPending = 0;
}

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

SIZE CTLevelBarCore::ControlSize() {
  RECT client{};
  GetClientRect(&client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

void CTLevelBarCore::ComputeBarOffset(int width, int height) {
  // ">> 1" on purpose: a track larger than the control lies half out, rounded towards minus
  // infinity (an arithmetic shift of a negative difference).
  if (m_bVertical != 0) {
    m_nBarX = (width - m_nLevelWidth) >> 1;
    m_nBarY = height - m_nLevelHeight + 1;
  } else {
    m_nBarX = 0;
    // A control 20 high with a track 25 high gives -5 >> 1 = -3, where dividing by 2 would give
    // -2.
    m_nBarY = (height - m_nLevelHeight) >> 1;
  }
}

// The upright fill stands on the control's bottom edge and grows upwards: a height of 100 and a
// fill of 30 put its top at 70.
int CTLevelBarCore::FillTop(int height) const { return height - m_nLevelLen; }

void CTLevelBarCore::UpdateLevel(BOOL redraw) {
  // 1. The fill's length, rounded up, complete only at the maximum. Wide arithmetic: range
  //    and track may be large.
  const long long span = static_cast<long long>(m_nMax) - m_nMin;
  if (span == 0) {
    m_nLevelLen = 0;
  } else {
    const long long length = m_bVertical != 0 ? m_nLevelHeight : m_nLevelWidth;
    const long long scaled = (static_cast<long long>(m_nPos) - m_nMin) * length;
    // Adding span - 1 rounds up, so the first step already shows: with range 0 to 100 and a track
    // of 50, position 1 gives (50 + 99) / 100 = 1. Position 99 gives 5049 / 100 = 50, the whole
    // track, and the next line cuts that to 49.
    long long level = (scaled + span - 1) / span;
    if (scaled % span != 0 && level == length) level = length - 1;
    m_nLevelLen = LevelClamp(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  // 2. The fill's size and, upright, its top.
  const SIZE size = ControlSize();
  if (m_bVertical != 0) {
    m_top.element->SetSize(m_nLevelWidth, m_nLevelLen);
    if (m_bMoveTopImage != 0)
      MoveElement(m_top.element, m_nBarX, GetControlID() != 0 ? FillTop(size.cy) : 0, TRUE, TRUE);
  } else {
    // Across, the fill keeps its left end and only its size changes. Upright it must be moved as
    // well, since a longer fill starts higher.
    m_top.element->SetSize(m_nLevelLen, m_nLevelHeight);
  }
  // 3, 4. The text follows the level once the properties were taken.
  PlaceText(size.cx, size.cy);
  if (m_bPropsPending != 0 || !m_text) return;
  MoveElement(m_text.Get(), m_nTextX, m_nTextY, TRUE, TRUE);
  if (redraw != 0) InvalidateElements();
}

void CTLevelBarCore::PlaceText(int width, int height) {
  if (!m_text) return;
  const int tw = m_text->GetWidth();
  const int th = m_text->GetHeight();
  const int cx = (width - tw) >> 1;
  const int cy = (height - th) >> 1;
  // Brings the text's right edge to the track's: a track 200 wide at 0 and a text 30 wide give
  // 170.
  const int rightX = m_nLevelWidth + m_nBarX - tw;
  if (m_bVertical == 0) {
    switch (m_nTextAlign) {
      // Here the text rides with the level, its left edge at the fill's length; the other
      // alignments depend on the track alone.
      case kLevelTextNone: m_nTextX = m_nLevelLen; break;
      case kLevelTextLeft:
      case kLevelTextTop:
      case kLevelTextBottom: m_nTextX = m_nBarX; break;
      case kLevelTextRight: m_nTextX = rightX; break;
      case kLevelTextCenter: m_nTextX = (m_nLevelWidth - tw) >> 1; break;
      // An unlisted alignment leaves both coordinates as they were, here and in the upright case.
      default: return;
    }
    m_nTextY = cy;
    return;
  }
  switch (m_nTextAlign) {
    case kLevelTextNone:
      m_nTextX = cx;
      // The text rests on top of the fill: height 100, fill 30 and a text 12 high give 58, so its
      // lower edge is at 70, where the fill begins.
      m_nTextY = height - m_nLevelLen - th;
      break;
    case kLevelTextLeft:
      m_nTextX = m_nBarX;
      m_nTextY = height - th;
      break;
    case kLevelTextRight:
      m_nTextX = rightX;
      m_nTextY = height - th;
      break;
    case kLevelTextTop:
      m_nTextX = cx;
      m_nTextY = m_nBarY;
      break;
    case kLevelTextBottom:
      m_nTextX = cx;
      m_nTextY = height - th;
      break;
    case kLevelTextCenter:
      m_nTextX = cx;
      m_nTextY = cy;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The shine
// ---------------------------------------------------------------------------------------

void CTLevelBarCore::FollowShineSpeed() {
  // A negative speed leaves the subscription untouched; if ticks still arrive, AnimateShine keeps
  // the shine hidden.
  if (m_nShineSpeed > 0)
    m_shineClock.Subscription().Listen();
  else if (m_nShineSpeed == 0)
    m_shineClock.Subscription().Leave();
}

SIZE CTLevelBarCore::ShineImageSize() {
  RECT source{};
  IElementImageHolder* holder =
      m_shine.element != nullptr && m_shine.element->GetImage() != nullptr ? m_shine.element->GetInnerImage() : nullptr;
  if (holder != nullptr) holder->GetSourceRect(&source);
  return SIZE{source.right - source.left, source.bottom - source.top};
}

void CTLevelBarCore::AnimateShine() {
  IImageElement* shine = m_shine.element;
  if (shine == nullptr) return;
  // A speed of 0 or below never moves the shine (it would stand still or run backwards for
  // ever): it stays hidden.
  if (m_bShineEnabled == 0 || m_nShineSpeed <= 0) {
    if (shine->IsShown() != 0) shine->SetVisible(0);
    return;
  }
  if (m_nPos <= m_nMin) shine->SetVisible(0);
  // A full bar has no shine. The travel is reset so that the next sweep starts afresh, and the
  // return skips the tick count, so a full bar causes no dialog repaints.
  if (m_nPos >= m_nMax) {
    shine->SetVisible(0);
    m_nShineX = 0;
    return;
  }
  {
    ElementHostUpdate update(ElementHost());
    // Invalidated before and after the move, so that both the place it leaves and the one it takes
    // are repainted.
    InvalidateElement(shine);
    const SIZE image = ShineImageSize();
    const int length = m_bVertical != 0 ? image.cy : image.cx;
    // With a fill of 100, an image of 20, speed 30 and no offsets, the shine is placed at 0, 30
    // and 60. At travel 90 the test 110 < 100 fails, so that tick only resets the travel and the
    // next one shows the shine at 0 again.
    if (static_cast<long long>(m_nShineX) + length < static_cast<long long>(m_nLevelLen) + m_nMoveEndOffset) {
      shine->SetVisible(1);
      PlaceShine(length);
      m_nShineX += m_nShineSpeed;
    } else {
      // A new sweep: the travel starts at the start offset, so the shine then stands at twice it.
      m_nShineX = m_nMoveStartOffset;
    }
    InvalidateElement(shine);
  }
  m_nTick += kLevelTickMs;
  if (m_nTick > kLevelRepaintAfterMs) {
    RepaintDialogWindow();
    m_nTick = 0;
  }
}

RECT CTLevelBarCore::FillRect() {
  if (m_bVertical == 0) return RECT{m_nBarX, m_nBarY, m_nBarX + m_nLevelLen, m_nBarY + m_nLevelHeight};
  const int height = ControlSize().cy;
  return RECT{m_nBarX, FillTop(height), m_nBarX + m_nLevelWidth, height};
}

void CTLevelBarCore::PlaceShine(int lengthAlongFill) {
  IImageElement* shine = m_shine.element;
  const RECT fill = FillRect();
  const int travel = m_nMoveStartOffset + m_nShineX;
  // Upright, the travel is measured from the fill's bottom to the shine's lower edge, so the image
  // length comes off too: bottom 100, travel 10 and length 20 give a top of 70.
  m_shinePlace = m_bVertical != 0 ? POINT{fill.left, fill.bottom - travel - lengthAlongFill}
                                  : POINT{fill.left + travel, fill.top};
  MoveElement(shine, m_shinePlace.x, m_shinePlace.y, TRUE, TRUE);
  // The shine's own rectangle is what of it shows: the part over the fill.
  RECT shown{};
  plat::IntersectRect(&shown, &ClipRect(), &fill);
  // The overlap is in the control's coordinates, while SetRect takes the shine's own. A shine at x
  // 40 over a fill ending at 50 shows 40 to 50, which becomes 0 to 10.
  plat::OffsetRect(&shown, -m_shinePlace.x, -m_shinePlace.y);
  shine->SetRect(&shown);
}

void CTLevelBarCore::RepaintDialogWindow() {
  IControl* ancestor = Owner() != nullptr ? Owner()->GetParent() : nullptr;
  // The depth limit ends the walk even if the parent chain loops. The first dialog met ends the
  // search, whether or not it has a window.
  for (int depth = 0; ancestor != nullptr && depth < kLevelMaxAncestors; ++depth, ancestor = ancestor->GetParent()) {
    if (ancestor->GetComponentId() != kDialogCtrlId) continue;
    const HWND window = ControlManager() != nullptr ? ControlManager()->GetControlWindow(ancestor->GetControlID()) : nullptr;
    if (window != nullptr) plat::InvalidateRect(window, nullptr, FALSE);
    return;
  }
}

// ---------------------------------------------------------------------------------------
// Drawing, placement, scene, messages and release
// ---------------------------------------------------------------------------------------

void CTLevelBarCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // Drawn from back to front: the shine has to follow the fill it lies on, and the text comes last
  // so that nothing covers it.
  if (m_bottom.element != nullptr) m_bottom.element->DrawDirty(target, x + m_nBarX, y + m_nBarY);
  if (m_top.element != nullptr) {
    const int top = m_bVertical != 0 ? FillTop(ControlSize().cy) : m_nBarY;
    m_top.element->DrawDirty(target, x + m_nBarX, y + top);
  }
  if (m_shine.element != nullptr) m_shine.element->DrawDirty(target, x + m_shinePlace.x, y + m_shinePlace.y);
  if (m_text) m_text->DrawDirty(target, x + m_nTextX, y + m_nTextY);
}

void CTLevelBarCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || !HasParts()) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  // The rectangle the control is placed with counts as its first rectangle change: the track
  // and the text take their places from it.
  ComputeBarOffset(width, height);
  PlaceText(width, height);
  const ElementHostUpdate update(ElementHost());
  m_bottom.element->SetSize(m_nLevelWidth, m_nLevelHeight);
  // This method can run again for a later rectangle, so each element is inserted only if the core
  // does not hold it yet. The first insertions go in drawing order: track, fill, shine, text.
  if (!CoreHoldsElement(this, m_bottom.element))
    InsertElement(m_bottom.element, rect, &ClipRect(), m_nBarX, m_nBarY, 0);
  const int fillY = m_bVertical != 0 ? FillTop(height) : m_nBarY;
  if (m_bVertical != 0)
    m_top.element->SetSize(m_nLevelWidth, m_nLevelLen);
  else
    m_top.element->SetSize(m_nLevelLen, m_nLevelHeight);
  if (!CoreHoldsElement(this, m_top.element)) InsertElement(m_top.element, rect, &ClipRect(), m_nBarX, fillY, 0);
  if (m_shine.element != nullptr && !CoreHoldsElement(this, m_shine.element)) {
    const SIZE shine = ShineImageSize();
    m_shine.element->SetSize(shine.cx, shine.cy);
    // The shine enters hidden and stays so until AnimateShine finds room for it in the fill.
    m_shine.element->SetVisible(0);
    m_shinePlace = POINT{m_nBarX, m_nBarY};
    InsertElement(m_shine.element, rect, &ClipRect(), m_nBarX, m_nBarY, 0);
  }
  if (!CoreHoldsElement(this, m_text.Get())) InsertElement(m_text.Get(), rect, &ClipRect(), m_nTextX, m_nTextY, 0);
  InvalidateElement(m_bottom.element);
  InvalidateElement(m_top.element);
  InvalidateElement(m_text.Get());
}

void CTLevelBarCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr || !HasParts()) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  if (m_bSizeFollowsControl != 0) {
    m_nLevelWidth = width;
    m_nLevelHeight = height;
    m_nBarX = m_nBarY = 0;
    m_bottom.element->SetSize(width, height);
    MoveElement(m_bottom.element, 0, 0, TRUE, TRUE);
  }
  ComputeBarOffset(width, height);
  MoveElement(m_top.element, m_nBarX, m_bVertical != 0 ? FillTop(height) : m_nBarY, TRUE, TRUE);
  MoveElement(m_bottom.element, m_nBarX, m_nBarY, TRUE, TRUE);
  PlaceText(width, height);
  // The fill is a share of the track, so it is recomputed once the track has its new size: at half
  // the range, a track going from 200 to 100 takes the fill from 100 to 50.
  UpdateLevel(TRUE);
}

void CTLevelBarCore::OnSceneChanging(IScene* scene) { m_shineClock.Follow(scene); }

void CTLevelBarCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_text) m_text->Set3DMode(Mode3D());
  if (m_top.element != nullptr) m_top.element->Set3DMode(Mode3D());
  if (m_bottom.element != nullptr) m_bottom.element->Set3DMode(Mode3D());
}

BOOL CTLevelBarCore::HandleMessage(const Orvic::ControlMessage& message) {
  // SetProperty leaves the clock alone before creation, so a speed it read then takes effect here.
  if (message.message == plat::WM_CREATE && GetControlID() != 0) FollowShineSpeed();
  return 0;
}

void CTLevelBarCore::Uninit() {
  // Leaving the clock first keeps ticks from reaching AnimateShine while the core is torn down.
  m_shineClock.Subscription().Leave();
  Destroy();
}

}  // namespace Orvic
