/*
 * Lays three parts along one axis, a first end, a middle and a last end, with one template serving
 * the horizontal and the vertical element. Along and Across translate a part's width and height
 * into axis terms, so the layout arithmetic is written once for both. SetSize sets the length
 * along the axis, while loading sets the size across it from the largest part. Ends too long for
 * the element follow rules of their own, which position, middle length, transparency and region
 * each handle.
 */
#include "scene/frames/CThreePartImage.h"

#include <algorithm>

#include "framework/properties/CommonPropertyKeys.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/FrameRegion.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The grid cells of the three parts of each element.
constexpr int kHorizontalCells[3] = {Orvic::kGridLeft, Orvic::kGridCentre, Orvic::kGridRight};
// Entries stand in slot order, first, middle, last, because LoadFromPropertySet picks the part key
// by slot number.
constexpr int kVerticalCells[3] = {Orvic::kGridTop, Orvic::kGridCentre, Orvic::kGridBottom};

}  // namespace

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

template <std::uint32_t kId, bool kVertical>
int TThreePartImage<kId, kVertical>::Along(int slot) const {
  // A missing part has length 0, so its neighbours close the gap. The base class depends on the
  // template parameters, which is why its members are reached through this.
  IAnimatedElement* part = this->m_parts[slot];
  if (part == nullptr) return 0;
  return kVertical ? part->GetElement()->GetHeight() : part->GetElement()->GetWidth();
}

template <std::uint32_t kId, bool kVertical>
int TThreePartImage<kId, kVertical>::Across(int slot) const {
  IAnimatedElement* part = this->m_parts[slot];
  if (part == nullptr) return 0;
  return kVertical ? part->GetElement()->GetWidth() : part->GetElement()->GetHeight();
}

template <std::uint32_t kId, bool kVertical>
int TThreePartImage<kId, kVertical>::LastPosition() const {
  const int first = Along(kFirst);
  const int last = Along(kLast);
  // Without a last end the middle runs to the full length. Otherwise ends of 15 and 10 in a length
  // of 50 put the last end at 40, and in a length of 20 at 20, just outside. With no first end, a
  // last end of 30 in 20 starts at -10.
  if (this->m_parts[kLast] == nullptr) return this->m_parts[kMiddle] != nullptr ? Length() : 0;
  // Ends that do not fit push the last end out of the element, where every clip cuts it away.
  if (first + last <= Length() || first == 0) return Length() - last;
  return Length();
}

template <std::uint32_t kId, bool kVertical>
int TThreePartImage<kId, kVertical>::PositionOf(int slot) const {
  // The middle starts where the first end stops, or at 0 when there is no first end.
  if (slot == kMiddle) return Along(kFirst);
  if (slot == kLast) return LastPosition();
  return 0;
}

template <std::uint32_t kId, bool kVertical>
int TThreePartImage<kId, kVertical>::GetPartPosition(int slot) {
  return slot >= 0 && slot < this->kPartCount ? PositionOf(slot) : 0;
}

template <std::uint32_t kId, bool kVertical>
int TThreePartImage<kId, kVertical>::GetMiddleLength() {
  const int first = Along(kFirst);
  const int last = Along(kLast);
  const int length = Length();
  int middle = 0;
  // Ends of 15 and 10 in a length of 100 leave 75 for the middle. In a length of 20 they do not
  // fit; the last end then lies outside, and the middle gets the 5 left after the first.
  if (first + last <= length) {
    middle = length - first - last;
  } else if (first > 0) {
    middle = length - first;
  } else if (last > 0) {
    middle = length - last;
  }
  // One end longer than the whole element makes the difference negative, for example 20 - 30 =
  // -10, which becomes 0.
  return std::max(middle, 0);
}

template <std::uint32_t kId, bool kVertical>
RECT TThreePartImage<kId, kVertical>::PartRect(int slot, int x, int y) const {
  int size[2] = {};
  // The draw size is asked for each time, so the middle's rectangle follows what SetSize gave it.
  // The part must be loaded, as the pointer is not checked.
  this->m_parts[slot]->GetDrawSize(size);
  const int position = PositionOf(slot);
  const int left = kVertical ? x : x + position;
  const int top = kVertical ? y + position : y;
  return RECT{left, top, left + size[0], top + size[1]};
}

template <std::uint32_t kId, bool kVertical>
void TThreePartImage<kId, kVertical>::SetSize(int width, int height) {
  // The size across the axis always follows the parts.
  if (kVertical) {
    m_nHeight = height;
  } else {
    m_nWidth = width;
  }
  // This has to follow the new length, which GetMiddleLength reads. The two ends are not resized.
  if (IAnimatedElement* middle = this->m_parts[kMiddle]) {
    const int length = GetMiddleLength();
    // A horizontal element 100 wide with ends of 15 and 10 and a height of 24 gives the middle 75
    // by 24.
    middle->SetDrawMode(m_nMiddleMode, kVertical ? m_nWidth : length, kVertical ? length : m_nHeight);
  }
  this->ReportBounds();
}

// ---------------------------------------------------------------------------------------
// Parts, properties and frames
// ---------------------------------------------------------------------------------------

template <std::uint32_t kId, bool kVertical>
BOOL TThreePartImage<kId, kVertical>::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  const int* cells = kVertical ? kVerticalCells : kHorizontalCells;
  for (int slot = 0; slot < this->kPartCount; ++slot)
    this->LoadPart(set, Orvic::PartKey(cells[slot]), &this->m_parts[slot]);
  // The largest part sets the size across the axis: heights of 20, 24 and 18 make a horizontal
  // element 24 high. It is worked out after the parts are loaded, and SetSize relies on it for the
  // middle.
  int across = 0;
  for (int slot = 0; slot < this->kPartCount; ++slot) across = std::max(across, Across(slot));
  (kVertical ? m_nWidth : m_nHeight) = across;
  BOOL applied = 0;
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    this->SetAlpha(set->GetByte(Orvic::kPropAlpha, 0));
    applied = 1;
  }
  // Parts kept from earlier calls are included, so they too follow the element's current 3D mode
  // and user data.
  this->ForEachPart([&](int slot) {
    IAnimatedElement* part = this->m_parts[slot];
    part->GetElement()->Set3DMode(this->Is3DMode() ? 1 : 0);
    part->GetElement()->SetUserData(this->GetUserData());
    if (part->LoadFromPropertySet(set) != 0) applied = 1;
  });
  if (set->HasInt(Orvic::kPropImageDrawMode) != 0) {
    const int mode = Orvic::PartModeOfDescription(set->GetInt(Orvic::kPropImageDrawMode, 0));
    // A mode of 0 keeps the current one; a new one reaches the middle with the next SetSize.
    if (mode != 0) m_nMiddleMode = mode;
  }
  return applied;
}

// ---------------------------------------------------------------------------------------
// Drawing, records, transparency and region
// ---------------------------------------------------------------------------------------

template <std::uint32_t kId, bool kVertical>
BOOL TThreePartImage<kId, kVertical>::IsTransparentAt(int x, int y) {
  // along: the point's place on the axis; across: its place across it.
  const int along = kVertical ? y : x;
  const int across = kVertical ? x : y;
  if (across < 0 || across >= (kVertical ? m_nWidth : m_nHeight)) return 1;
  const int length = Length();
  const int first = Along(kFirst);
  const int last = Along(kLast);
  // Turns a place along and across the axis back into x and y for the part, which knows nothing of
  // the axis.
  auto ask = [](IAnimatedElement* part, int partAlong, int partAcross) {
    return part->GetElement()->IsTransparentAt(kVertical ? partAcross : partAlong, kVertical ? partAlong : partAcross);
  };
  // The first end is asked before the others, so it decides where the ends overlap: with ends of
  // 15 and 10 in a length of 20, it answers for 0 to 14 and a horizontal last end only for 15 to
  // 19.
  if (this->m_parts[kFirst] != nullptr && along >= 0 && along < first) return ask(this->m_parts[kFirst], along, across);
  if (kVertical) {
    // The vertical element asks the middle before the last end.
    if (this->m_parts[kMiddle] != nullptr && along >= first && along < length - last)
      return ask(this->m_parts[kMiddle], along - first, across);
    if (this->m_parts[kLast] != nullptr && along >= length - last && along < length)
      return ask(this->m_parts[kLast], along - (length - last), across);
    return 1;
  }
  // The last end answers where it would lie even when the ends do not fit.
  if (this->m_parts[kLast] != nullptr && along >= length - last && along < length)
    return ask(this->m_parts[kLast], along - (length - last), across);
  // LastPosition is 0 when neither middle nor last end is loaded, so points past the first end are
  // then transparent. With a middle but no last end it is the full length.
  if (along < first || along >= LastPosition()) return 1;
  return this->m_parts[kMiddle] != nullptr ? ask(this->m_parts[kMiddle], along - first, across) : 1;
}

template <std::uint32_t kId, bool kVertical>
HRGN TThreePartImage<kId, kVertical>::CreateRegion() {
  // An element without area has no region, and the caller gets null rather than an empty region.
  if (m_nWidth < 1 || m_nHeight < 1) return nullptr;
  HRGN result = plat::CreateRectRgn(0, 0, 0, 0);
  if (result == nullptr) return nullptr;
  Orvic::AddPartRegion(result, this->m_parts[kFirst], 0, 0);
  const int lastPosition = LastPosition();
  if (this->m_parts[kMiddle] != nullptr) {
    const int first = Along(kFirst);
    // The copies repeat the middle's own region, whatever its draw mode.
    Orvic::AddRepeatedRegion(result, this->m_parts[kMiddle], kVertical, first, lastPosition, Along(kMiddle), 0, 0,
                             Across(kMiddle));
  }
  // A last end pushed out by ends that do not fit lies exactly at the length and adds nothing to
  // the region, although IsTransparentAt still asks it.
  if (lastPosition < Length())
    Orvic::AddPartRegion(result, this->m_parts[kLast], kVertical ? 0 : lastPosition, kVertical ? lastPosition : 0);
  return result;
}

// The member functions are defined in this source file, so both variants must be instantiated here
// for other files to link against them.
template class TThreePartImage<kThreePartImageHId, false>;
template class TThreePartImage<kThreePartImageVId, true>;

}  // namespace Orvic
