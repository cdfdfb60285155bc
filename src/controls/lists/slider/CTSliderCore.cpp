/*
 * Turns a slider's range, limits and position into the places of a thumb and two channel images,
 * and announces position changes. SetProperty reads the values first, then the geometry, and
 * places the thumb last, because placing needs both. Later changes of position take the same path:
 * the new value is stored, PlaceThumb moves the thumb and resizes the filled part, and
 * FireThumbPosChange tells the listeners. The two event methods share one property set, and the
 * two image loads share another, so each use clears its set first.
 */
#include "controls/lists/slider/CTSliderCore.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "controls/BoundedPropertyText.h"
#include "controls/basic/CoreElementLookup.h"
#include "controls/lists/slider/SliderKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IStateSelector.h"
#include "orvic/IUIProperty.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {
namespace {

// The level of the lines the abandoned operations write.
constexpr int kSliderLogLevel = 0;

// The value clamped into [low, high]; low wins when the limits cross.
int ClampInto(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

// Each image is held twice: the image pointer is used for loading, sizing and drawing, the
// component pointer only for the release in the destructor. Later code tests the image pointers
// for null before it relies on them.
CTSliderCore::CTSliderCore() {
  m_pTop = CreateBackgroundElement(&m_pTopComponent);
  m_pBottom = CreateBackgroundElement(&m_pBottomComponent);
}

CTSliderCore::~CTSliderCore() {
  // Made through the factory, so they go back through it and leave its count true.
  Orvic::ReleaseThroughFactory(m_pTopComponent);
  Orvic::ReleaseThroughFactory(m_pBottomComponent);
}

// ---------------------------------------------------------------------------------------
// ISlider
// ---------------------------------------------------------------------------------------

int CTSliderCore::SetLineSize(int size) {
  // The previous size is returned even when the new one is refused. Refusing 0 and below matters
  // because SnapIntoLimits divides by the line size.
  const int previous = m_nLineSize;
  if (size > 0) m_nLineSize = size;
  return previous;
}

int CTSliderCore::SetPageSize(int size) {
  const int previous = m_nPageSize;
  if (size > 0) m_nPageSize = size;
  return previous;
}

void CTSliderCore::GetRange(int* lower, int* upper) {
  if (lower != nullptr) *lower = m_nLower;
  if (upper != nullptr) *upper = m_nUpper;
}

void CTSliderCore::SetRange(int lower, int upper, BOOL redraw) {
  // An empty or reversed range is ignored as a whole, which keeps lower < upper for the division
  // in PlaceThumb.
  if (lower >= upper) return;
  m_nLower = lower;
  m_nUpper = upper;
  // The position is clamped but not snapped to the line size: at 80, a new range of 0 to 50 moves
  // it to 50. Limits are clamped only where set, and the event is fired even if the position stays
  // the same.
  m_nPos = ClampInto(m_nPos, lower, upper);
  if (m_bAccessibleMinSet != 0) m_nAccessibleMin = ClampInto(m_nAccessibleMin, lower, upper);
  if (m_bAccessibleMaxSet != 0) m_nAccessibleMax = ClampInto(m_nAccessibleMax, lower, upper);
  PlaceThumb(redraw);
  FireThumbPosChange();
}

// With limits -100 to 100 and line size 5, 37 gives 5 * (37 / 5) = 35 and -7 gives -5.
int CTSliderCore::SnapIntoLimits(int value) const {
  const int clamped = ClampInto(value, LowLimit(), HighLimit());
  // Truncating toward zero: positions are multiples of the line size counted from 0.
  return m_nLineSize * (clamped / m_nLineSize);
}

BOOL CTSliderCore::SetPos(int position, BOOL redraw) {
  const int value = SnapIntoLimits(position);
  // The comparison is made after snapping, so a move within one line step is silent: with line
  // size 5 and the position at 35, a request for 37 snaps to 35 and fires nothing. The result is 1
  // either way and does not tell whether the thumb moved.
  if (value != m_nPos) {
    m_nPos = value;
    PlaceThumb(redraw);
    FireThumbPosChange();
  }
  return 1;
}

BOOL CTSliderCore::SetAccessibleMin(int value) {
  // A minimum above a set maximum or outside the range is refused before anything is stored.
  if ((m_bAccessibleMaxSet != 0 && m_nAccessibleMax < value) || value < m_nLower || value > m_nUpper) return 0;
  m_nAccessibleMin = value;
  m_bAccessibleMinSet = 1;
  // A position below the new minimum is pushed up to it exactly, without snapping: from 10, a
  // minimum of 20 gives 20.
  if (m_nPos < value) {
    m_nPos = value;
    PlaceThumb(TRUE);
    FireThumbPosChange();
  }
  return 1;
}

BOOL CTSliderCore::SetAccessibleMax(int value) {
  // The stored minimum (0 while none is set) bounds the maximum from below either way.
  if ((m_bAccessibleMinSet != 0 && m_nAccessibleMin > value) || value < m_nLower || value > m_nUpper ||
      value < m_nAccessibleMin)
    return 0;
  m_nAccessibleMax = value;
  m_bAccessibleMaxSet = 1;
  // The mirror of SetAccessibleMin: a position above the new maximum is pulled down to it.
  if (m_nPos > value) {
    m_nPos = value;
    PlaceThumb(TRUE);
    FireThumbPosChange();
  }
  return 1;
}

int CTSliderCore::SetVirtualPos(int, BOOL) {
  LogToSharedLogger(kSliderSetVirtualPosAbandoned, kSliderLogLevel);
  return 0;
}

int CTSliderCore::GetVirtualPos() {
  LogToSharedLogger(kSliderGetVirtualPosAbandoned, kSliderLogLevel);
  return 0;
}

int CTSliderCore::Decide(int) {
  LogToSharedLogger(kSliderDecideAbandoned, kSliderLogLevel);
  return 0;
}

// ---------------------------------------------------------------------------------------
// Properties and geometry
// ---------------------------------------------------------------------------------------

void CTSliderCore::SetProperty(IPropertySet* set) {
  if (set == nullptr || !HasParts()) return;
  ElementHostUpdate update(ElementHost());
  // The size as the layout gives it, before the common reading may take it out of the set.
  HoldPlacementKeysInSet(set);
  // Presence is kept apart from the value, so that ApplyGeometry can tell an absent size, which
  // keeps the old one, from a size of 0.
  const bool hasWidth = set->HasInt(kPropWidth) != 0;
  const bool hasHeight = set->HasInt(kPropHeight) != 0;
  const int width = set->GetInt(kPropWidth, 0);
  const int height = set->GetInt(kPropHeight, 0);
  ReadSliderProperties(set);
  ReadCommonProperties(set);
  LoadBackground(set);
  ApplyGeometry(set, width, height, hasWidth, hasHeight);
  // Reading the range already placed the thumb, but with the former sizes, so it is placed again
  // with the new ones.
  PlaceThumb(TRUE);
}

void CTSliderCore::ReadSliderProperties(IPropertySet* set) {
  // Orientation comes first because SetRange below places the thumb and fires an event, and both
  // use it. A key missing from the set leaves its field as it was.
  if (set->HasInt(kPropSliderIsHorizon) != 0) m_bHorizontal = set->GetInt(kPropSliderIsHorizon, 1) != 0;
  if (set->HasInt(kPropMoveToMousePos) != 0) m_bMoveToMouse = set->GetInt(kPropMoveToMousePos, 1) != 0;
  if (set->HasInt(kPropBeHaveRule) != 0) m_nRule = set->GetInt(kPropBeHaveRule, kSliderRuleAll);
  // The range is applied on every call, so every call announces the position.
  const int lower = set->HasInt(kPropSliderLowerRange) != 0 ? set->GetInt(kPropSliderLowerRange, 0) : m_nLower;
  const int upper = set->HasInt(kPropSliderUpperRange) != 0 ? set->GetInt(kPropSliderUpperRange, 0) : m_nUpper;
  SetRange(lower, upper, TRUE);
  // The maximum goes first so that both limits can move up together: from 0 and 20 to 30 and 60, a
  // minimum of 30 would be refused while the maximum was still 20.
  if (set->HasInt(kPropAccessibleMax) != 0) SetAccessibleMax(set->GetInt(kPropAccessibleMax, 0));
  if (set->HasInt(kPropAccessibleMin) != 0) SetAccessibleMin(set->GetInt(kPropAccessibleMin, 0));
  // Read after the range and the limits, since SetPos clamps to them.
  if (set->HasInt(kPropSliderPosition) != 0) SetPos(set->GetInt(kPropSliderPosition, 0), TRUE);
  if (set->HasInt(kPropPageSize) != 0) SetPageSize(set->GetInt(kPropPageSize, 0));
  if (set->HasInt(kPropLineSize) != 0) SetLineSize(set->GetInt(kPropLineSize, 0));
}

void CTSliderCore::ApplyGeometry(IPropertySet* set, int width, int height, bool hasWidth, bool hasHeight) {
  if (hasHeight) m_nControlHeight = height;
  if (hasWidth) m_nControlWidth = width;
  // The channel size is the thickness across the axis; the length along it is the control's own. A
  // horizontal control of 200 by 30 with channel size 6 gets a channel of 200 by 6, centred at y =
  // (30 - 6) / 2 = 12.
  if (int size = 0; ReadLayoutPlace(set, kPropChannelSize, &size)) {
    if (m_bHorizontal != 0)
      m_nChannelHeight = size;
    else
      m_nChannelWidth = size;
  }
  if (m_bHorizontal != 0)
    m_nChannelWidth = m_nControlWidth;
  else
    m_nChannelHeight = m_nControlHeight;
  m_thumb->LoadFromPropertySet(set);
  SetThumbState(IsDisabled() != 0 ? kStateDisabled : kStateNormal);
  if (set->HasByte(kPropAlpha) != 0) {
    const int alpha = set->GetByte(kPropAlpha, 255);
    m_thumb->SetAlpha(alpha);
    m_pTop->SetAlpha(alpha);
    m_pBottom->SetAlpha(alpha);
  }
  // Read only after the thumb has loaded its image, as PlaceThumb works with these sizes.
  m_nThumbWidth = m_thumb->GetWidth();
  m_nThumbHeight = m_thumb->GetHeight();
  if (m_bHorizontal != 0) {
    m_nChannelX = 0;
    m_nChannelY = (m_nControlHeight - m_nChannelHeight) / 2;
  } else {
    m_nChannelY = 0;
    m_nChannelX = (m_nControlWidth - m_nChannelWidth) / 2;
  }
  MoveElement(m_pTop, m_nChannelX, m_nChannelY, TRUE, TRUE);
  MoveElement(m_pBottom, m_nChannelX, m_nChannelY, TRUE, TRUE);
  LoadChannelImage(m_pTop, set, kPropSliderTopImage);
  LoadChannelImage(m_pBottom, set, kPropSliderBottomImage);
  // Sized after the loads, so the channel's size is the one set last. The top image gets its size
  // from PlaceThumb.
  m_pBottom->SetSize(m_nChannelWidth, m_nChannelHeight);
}

void CTSliderCore::LoadChannelImage(IImageElement* image, IPropertySet* set, std::uint32_t descriptionKey) {
  image->LoadFromPropertySet(set);
  // A description longer than its limit is not read.
  std::wstring text;
  if (!ReadTextShorterThan(set, descriptionKey, kSliderImageTextSize, &text)) return;
  TOrvicPtr<IUIProperty> registry;
  if (!registry || !m_workSet) return;
  // Keeps values converted for one channel image from reaching the other.
  m_workSet->Clear();
  registry->SetPropertyFromText(L"Background", text.c_str(), m_workSet.Get());
  image->LoadFromPropertySet(m_workSet.Get());
}

void CTSliderCore::PlaceThumb(BOOL redraw) {
  // Wide arithmetic: the ends may lie further apart than an int reaches. The range always has
  // lower < upper; the guard keeps a division by zero out all the same.
  const double span = static_cast<double>(m_nUpper) - m_nLower;
  // The thumb travels the channel length less its own length. With channel 200, thumb 20 and range
  // 0 to 100, a unit is 1.8 pixels; position 50 gives an offset of 90 and a centre of 100, and
  // position 100 puts the far edge at 200.
  const double perUnit = span > 0 ? (static_cast<double>(ChannelLength()) - ThumbLength()) / span : 0.0;
  const int scaled = ClampToInt(static_cast<long long>(perUnit * (static_cast<double>(m_nPos) - m_nLower)));
  if (m_bHorizontal != 0) {
    const int centre = scaled + m_nChannelX + m_nThumbWidth / 2;
    m_nThumbX = centre - m_nThumbWidth / 2;
    m_nThumbY = m_nChannelY + m_nChannelHeight / 2 - m_nThumbHeight / 2;
    SizeTopImage(centre);
  } else {
    const int centre = scaled + m_nChannelY + m_nThumbHeight / 2;
    m_nThumbY = centre - m_nThumbHeight / 2;
    m_nThumbX = m_nChannelX + m_nChannelWidth / 2 - m_nThumbWidth / 2;
    SizeTopImage(centre);
  }
  // The filled part has been sized by now, so it follows the position even without a thumb.
  if (!m_thumb) return;
  MoveElement(m_thumb.Get(), m_nThumbX, m_nThumbY, TRUE, TRUE);
  if (redraw != 0) InvalidateElements();
}

// The centre can serve as a length because ApplyGeometry puts the channel at 0 along the axis.
void CTSliderCore::SizeTopImage(int centre) {
  if (m_pTop == nullptr) return;
  if (m_bHorizontal != 0)
    m_pTop->SetSize(centre, m_nChannelHeight);
  else
    m_pTop->SetSize(m_nChannelWidth, centre);
}

void CTSliderCore::SetThumbState(int state) {
  m_nThumbState = state;
  if (m_thumb) m_thumb->SelectState(state);
}

// ---------------------------------------------------------------------------------------
// Steps and events
// ---------------------------------------------------------------------------------------

void CTSliderCore::StepTo(long long wide) {
  // The wide parameter lets a caller add a step to the position without int overflow; the sum is
  // cut to the int range here. The one-way rules also drop a step to the current position, and
  // they bind only steps, not direct SetPos calls.
  const int value = ClampToInt(wide);
  if (m_nRule == kSliderRuleForwardOnly && value <= m_nPos) return;
  if (m_nRule == kSliderRuleBackwardOnly && value >= m_nPos) return;
  SetPos(value, TRUE);
}

void CTSliderCore::FireThumbPosChange() {
  if (!m_eventSet || ControlManager() == nullptr) return;
  m_eventSet->Clear();
  m_eventSet->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySliderThumbPosChange));
  m_eventSet->SetInt(kSetKeySliderHorizontal, m_bHorizontal);
  // The arguments must match the letters of oiii in order: object, ID, orientation, position. The
  // set carries only the event key and the orientation.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(m_bHorizontal), ScriptArg::Int(m_nPos)};
  FireEvent(kEventKeySliderThumbPosChange, m_eventSet.Get(), kHandlerSliderThumbPosChange, L"oiii", args,
            std::size(args));
}

void CTSliderCore::FirePosChangeEnd() {
  if (!m_eventSet) return;
  // Also removes the orientation that a thumb event left in the shared set.
  m_eventSet->Clear();
  m_eventSet->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySliderPosChangeEnd));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(m_nPos)};
  FireEvent(kEventKeySliderPosChangeEnd, m_eventSet.Get(), kHandlerSliderPosChangeEnd, L"oii", args, std::size(args));
}

// ---------------------------------------------------------------------------------------
// Drawing, scene and release
// ---------------------------------------------------------------------------------------

void CTSliderCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // Drawn from back to front: the whole channel, the filled part over it, the thumb on top.
  if (m_pBottom != nullptr) m_pBottom->DrawDirty(target, x + m_nChannelX, y + m_nChannelY);
  if (m_pTop != nullptr) m_pTop->DrawDirty(target, x + m_nChannelX, y + m_nChannelY);
  if (m_thumb) m_thumb->DrawDirty(target, x + m_nThumbX, y + m_nThumbY);
}

void CTSliderCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || !HasParts()) return;
  // Each element is inserted only if the core does not hold it yet, so repeated calls add no
  // second layer. The order is that of Draw.
  if (!CoreHoldsElement(this, m_pBottom)) InsertElement(m_pBottom, rect, &ClipRect(), m_nChannelX, m_nChannelY, 0);
  if (!CoreHoldsElement(this, m_pTop)) InsertElement(m_pTop, rect, &ClipRect(), m_nChannelX, m_nChannelY, 0);
  // The centre is rebuilt from the stored thumb offset: 90 + 20 / 2 = 100, the value PlaceThumb
  // used.
  SizeTopImage((m_bHorizontal != 0 ? m_nThumbX + m_nThumbWidth / 2 : m_nThumbY + m_nThumbHeight / 2));
  m_pBottom->SetSize(m_nChannelWidth, m_nChannelHeight);
  if (!CoreHoldsElement(this, m_thumb.Get()))
    InsertElement(m_thumb.Get(), rect, &ClipRect(), m_nThumbX, m_nThumbY, 0);
  SetThumbState(IsDisabled() != 0 ? kStateDisabled : kStateNormal);
  InvalidateElements();
}

void CTSliderCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_thumb) m_thumb->Set3DMode(Mode3D());
  if (m_pTop != nullptr) m_pTop->Set3DMode(Mode3D());
  if (m_pBottom != nullptr) m_pBottom->Set3DMode(Mode3D());
}

void CTSliderCore::AddClockSink() {
  if (m_pUIClock == nullptr) return;
  m_pUIClock->AddListener(&m_clockSink, 0);
  m_bSinkAdded = true;
}

void CTSliderCore::RemoveClockSink() {
  // The flag makes a second call harmless, which matters because both a scene change and Uninit
  // come here.
  if (m_pUIClock != nullptr && m_bSinkAdded) m_pUIClock->RemoveListener(&m_clockSink);
  m_bSinkAdded = false;
}

void CTSliderCore::OnSceneChanging(IScene* scene) {
  // Must run before m_pUIClock is replaced, or the sink would stay registered with the old clock.
  // The new clock is only stored here; AddClockSink does the registering.
  RemoveClockSink();
  m_pUIClock = scene != nullptr ? scene->GetUIClock() : nullptr;
}

void CTSliderCore::Uninit() {
  // The clock was given the address of a member of this object, so the sink has to leave before
  // the teardown.
  RemoveClockSink();
  Destroy();
}

}  // namespace Orvic
