/*
 * Turns anchor records into control rectangles and carries a change of one control on to those
 * tied to it. Anchors and widget sizes are stored under custom ids, and m_dependents is the
 * reverse index from a reference to its anchored controls; propagation runs only through that
 * index. A placement resolves references to their current rectangles, computes a root-frame result
 * and hands it to the control, whose notices come back and continue the same pass. The rebase
 * notices first rewrite the control's own offsets to fit where it now is. Init must supply both
 * interfaces before anchors can be set or placed.
 */
#include "uilib/layout/CAnchorLayoutManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>

#include "orvic/IControl.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// A point code holds the horizontal part in its low two bits and the vertical part in the next
// two, each 0, 1 or 2 for start, middle or end. Code 6 is 2 + 4: the right edge at mid-height.
constexpr int kHorizontalMask = 3;
constexpr int kVerticalMask = 12;

// Truncates toward zero; values beyond the int range are held at its ends and NaN reads 0.
int Truncate(float value) {
  if (std::isnan(value)) return 0;
  // As a float the int maximum rounds up to 2147483648, so >= also catches the first value whose
  // cast would be undefined.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Lays a size along one axis so that the part of the point code (0 start, 1 middle, 2 end)
// lies on the target; another part leaves the axis at 0 and the size.
void PlaceAxis(int part, float target, float size, float* start, float* end) {
  switch (part) {
    case 0:
      *start = target;
      *end = target + size;
      break;
    // The target is the middle, so half the size goes to each side: target 50 and size 20 give 40
    // to 60.
    case 1:
      *start = target - size / 2;
      *end = target + size / 2;
      break;
    case 2:
      *start = target - size;
      *end = target;
      break;
    default:
      *start = 0.0f;
      *end = size;
      break;
  }
}

// The size a pair of anchors fixes along one axis: the parts of the two points one step apart
// (an edge and the middle) give twice the distance, two steps apart the distance itself.
float PairSize(int firstPart, int secondPart, int step, float firstTarget, float secondTarget) {
  // The parts may still be in place within the point code, hence the step: 1 for horizontal codes,
  // 4 for vertical ones. Left and middle tied to 100 and 150 give 2 * 50 = 100; left and right
  // tied there give 50. Equal parts fix nothing and give 0.
  const int d = std::abs(firstPart - secondPart);
  const float distance = std::fabs(secondTarget - firstTarget);
  if (d == step) return static_cast<float>(Truncate(2 * distance));
  if (d == 2 * step) return static_cast<float>(Truncate(distance));
  return 0.0f;
}

}  // namespace

// Keeps the bare pointers without taking ownership, so both objects must outlive their use here.
void CAnchorLayoutManager::Init(IUINodeTree* tree, IControlManager* manager) {
  m_pNodeTree = tree;
  m_pControlManager = manager;
}

// Leaves the control's own anchors as they are, so its next placement puts it back where they say;
// OnControlResizedRebase is the variant that adopts the new rectangle.
void CAnchorLayoutManager::OnControlResized(int id) { ApplyDependents(id); }

void CAnchorLayoutManager::OnControlMoved(int id) { ApplyDependents(id); }

void CAnchorLayoutManager::ApplyControlAnchors(int id) {
  // The root gets its size here, before ApplyAnchors, which computes a rectangle but does not
  // place a control without a parent.
  if (id == kAnchorRootControlId) ApplyRootSize();
  ApplyAnchors(id, nullptr);
}

void CAnchorLayoutManager::Reserved13(int) {}

// Drops the records only; the base size, scale, root flag and interface pointers stay as set.
void CAnchorLayoutManager::ClearAll() {
  m_widgetSizes.clear();
  m_anchors.clear();
  m_dependents.clear();
  m_savedAnchors.clear();
}

void CAnchorLayoutManager::RemoveControl(int id) {
  // Every control that goes asks; a page without anchors has nothing to drop.
  if (m_widgetSizes.empty() && m_anchors.empty() && m_dependents.empty()) return;
  // The records are keyed by custom id, so the control manager must still be able to resolve the
  // id at this point. Saved sets are left alone, which lets RestoreSavedAnchors use them later.
  const int customId = CustomIdOf(id);
  if (customId == 0) return;
  m_widgetSizes.erase(customId);
  m_anchors.erase(customId);
  m_dependents.erase(customId);
}

void CAnchorLayoutManager::OnControlMovedRebase(int id) {
  if (m_pControlManager == nullptr || m_pControlManager->GetControl(id) == nullptr) return;
  // The lock is held while a resize notice is being handled. A move reported then is a result of
  // that pass, and rebasing on it would overwrite the offsets that caused it.
  if (m_nLockCount != 0) return;
  RebaseAnchors(id);
  ApplyDependents(id);
}

void CAnchorLayoutManager::OnControlResizedRebase(int id) {
  if (m_pControlManager == nullptr || m_pControlManager->GetControl(id) == nullptr) return;
  // The placements below notify this manager again; only the outermost notice rebases.
  if (m_nLockCount++ == 0) {
    RebaseAnchors(id);
    RebaseWidgetSize(id);
  }
  ApplyDependents(id);
  --m_nLockCount;
}

// Only stores the flag. The root is resized at the next SetBaseSize, SetScale or
// ApplyControlAnchors on the root.
void CAnchorLayoutManager::SetAnchorRoot(BOOL value) { m_bAnchorRoot = value; }

BOOL CAnchorLayoutManager::GetAnchorRoot() { return m_bAnchorRoot; }

BOOL CAnchorLayoutManager::SetBaseSize(int width, int height) {
  if (width < 0 || height < 0) return 0;
  m_nBaseWidth = width;
  m_nBaseHeight = height;
  // The ratios compare the design size with 1024 x 768. A base of 2048 x 1536 gives 2 for both and
  // a diagonal of 2560, so a diagonal-mode offset of 0.1 grows from 128 to 256 pixels.
  m_fHeightRatio = static_cast<float>(height) / kAnchorDefaultBaseHeight;
  m_fWidthRatio = static_cast<float>(width) / kAnchorDefaultBaseWidth;
  // Squared as doubles, since the squares of large int sizes would overflow int.
  const double w = width;
  const double h = height;
  m_fDiagonal = static_cast<float>(std::sqrt(w * w + h * h));
  ApplyRootSize();
  return 1;
}

BOOL CAnchorLayoutManager::SetScale(float scale) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values;
  // ApplyRootSize divides by the scale.
  if (!(scale > 0.0f)) return 0;
  m_fScale = scale;
  ApplyRootSize();
  return 1;
}

void CAnchorLayoutManager::GetBaseSize(int* width, int* height) {
  if (width != nullptr) *width = m_nBaseWidth;
  if (height != nullptr) *height = m_nBaseHeight;
}

float CAnchorLayoutManager::GetHeightRatio() { return m_fHeightRatio; }

float CAnchorLayoutManager::GetWidthRatio() { return m_fWidthRatio; }

float CAnchorLayoutManager::GetDiagonal() { return m_fDiagonal; }

float CAnchorLayoutManager::GetScale() { return m_fScale; }

// Records the anchor without placing the control, so several can be set before one placement. The
// control is given by its id, the reference by its custom id, which need not belong to an existing
// control yet.
BOOL CAnchorLayoutManager::SetAnchor(int id, int point, int refCustomId, int refPoint, int mode, float dx,
                                     float dy) {
  if (id == 0 || m_pControlManager == nullptr) return 0;
  int customId = 0;
  if (m_pControlManager->GetCustomID(id, &customId) == 0) return 0;
  if (refCustomId == 0 || customId == 0) {
    wchar_t line[kAnchorLogLineChars] = {};
    std::swprintf(line, kAnchorLogLineChars, kInvalidCustomIdFormat, customId, refCustomId);
    LogToSharedLogger(line, kAnchorFailureLevel);
    return 0;
  }
  AnchorRecord record;
  record.mode = mode;
  record.point = point;
  record.refPoint = refPoint;
  record.dx = dx;
  record.dy = dy;
  record.refCustomId = refCustomId;
  auto list = m_anchors.find(customId);
  if (list != m_anchors.end()) {
    // A control has at most one anchor per point, so an old one on this point goes first.
    // RemoveAnchor erases from the vector and not from the map, which keeps the iterator valid.
    // The new record goes to the end, and the order matters to ComputeAnchoredRect.
    RemoveAnchor(id, point);
    list->second.push_back(record);
  } else {
    m_anchors[customId].push_back(record);
  }
  // Must follow RemoveAnchor, which may just have dropped this very link when the old anchor used
  // the same reference.
  m_dependents[refCustomId].insert(customId);
  return 1;
}

BOOL CAnchorLayoutManager::RemoveAnchor(int id, int point) {
  const int customId = CustomIdOf(id);
  if (customId == 0) return 0;
  auto list = m_anchors.find(customId);
  if (list == m_anchors.end()) return 0;
  std::vector<AnchorRecord>& anchors = list->second;
  auto found = std::find_if(anchors.begin(), anchors.end(), [&](const AnchorRecord& a) { return a.point == point; });
  if (found == anchors.end()) return 0;
  // Copied before the erase, which invalidates the found iterator.
  const int refCustomId = found->refCustomId;
  anchors.erase(found);
  auto dependents = m_dependents.find(refCustomId);
  if (dependents == m_dependents.end()) return 0;
  // Another anchor of the control on the same reference still needs its notices.
  const bool stillUsed = std::any_of(anchors.begin(), anchors.end(),
                                     [&](const AnchorRecord& a) { return a.refCustomId == refCustomId; });
  if (!stillUsed) dependents->second.erase(customId);
  return 1;
}

BOOL CAnchorLayoutManager::ClearAllAnchor(int id) {
  const int customId = CustomIdOf(id);
  if (customId == 0) return 0;
  auto list = m_anchors.find(customId);
  if (list == m_anchors.end()) return 0;
  for (const AnchorRecord& anchor : list->second) {
    // All anchors of the control go, so every link can be dropped without the check for remaining
    // users that RemoveAnchor makes. Erasing the same link twice is harmless.
    auto dependents = m_dependents.find(anchor.refCustomId);
    if (dependents != m_dependents.end()) dependents->second.erase(customId);
  }
  // The list stays registered, empty: the control is still placed (by its widget size alone).
  list->second.clear();
  return 1;
}

BOOL CAnchorLayoutManager::SetControlSize(int id, int mode, float width, float height) {
  const int customId = CustomIdOf(id);
  if (customId == 0) return 0;
  // Creates the record on first use and overwrites it afterwards. The size takes effect at the
  // next placement, and in diagonal mode it is a fraction of m_fDiagonal.
  WidgetSizeRecord& size = m_widgetSizes[customId];
  size.mode = mode;
  size.width = width;
  size.height = height;
  return 1;
}

void CAnchorLayoutManager::UpdateWidgetPos(int id, BOOL withDependents) {
  ApplyAnchors(id, nullptr);
  // Runs even when the control itself was not placed, for example because it has no anchors, so
  // its dependents are still brought up to date.
  if (withDependents != 0) ApplyDependents(id);
}

// Takes a custom id, not a control id. With a null buffer it reports the number of records;
// otherwise *count is the buffer's capacity and is left unchanged.
BOOL CAnchorLayoutManager::GetAnchors(int customId, AnchorRecord* anchors, int* count) {
  if (count == nullptr) return 0;
  auto list = m_anchors.find(customId);
  if (list == m_anchors.end()) return 0;
  const std::vector<AnchorRecord>& records = list->second;
  if (anchors == nullptr) {
    *count = static_cast<int>(records.size());
    return 1;
  }
  // A negative capacity is raised to 0 first, since converted to size_t it would become huge and
  // defeat the limit.
  const std::size_t copied = std::min(records.size(), static_cast<std::size_t>(std::max(*count, 0)));
  std::copy_n(records.begin(), copied, anchors);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

int CAnchorLayoutManager::CustomIdOf(int id) {
  if (id == 0 || m_pControlManager == nullptr) return 0;
  int customId = 0;
  if (m_pControlManager->GetCustomID(id, &customId) == 0) return 0;
  return customId;
}

RECT CAnchorLayoutManager::RootRectOf(int id) {
  RECT rect{};
  if (m_pNodeTree != nullptr && id != 0) m_pNodeTree->GetNodeRect(id, 1, &rect);
  return rect;
}

BOOL CAnchorLayoutManager::ApplyAnchors(int id, RECT* placed) {
  if (m_pNodeTree == nullptr || m_pControlManager == nullptr || id == 0) return 0;
  const int customId = CustomIdOf(id);
  if (customId == 0) return 0;
  auto list = m_anchors.find(customId);
  if (list == m_anchors.end()) return 0;
  // A copy: the placement below notifies this manager, which may change the lists.
  const std::vector<AnchorRecord> anchors = list->second;
  const RectF computed = ComputeAnchoredRect(customId, anchors);
  // Edges are cut to whole pixels in the root frame, before the parent's origin is subtracted.
  RECT rect{Truncate(computed.left), Truncate(computed.top), Truncate(computed.right), Truncate(computed.bottom)};
  IControl* control = m_pControlManager->GetControl(id);
  if (control == nullptr) return 0;
  const int parentId = m_pNodeTree->GetParentNode(id);
  // The root is never moved by its own anchors.
  if (parentId == -1 || parentId == 0) return 0;
  const RECT parent = RootRectOf(parentId);
  // SetRect expects parent coordinates: a root-frame left of 300 under a parent at 200 becomes
  // 100. Width and height do not change.
  rect.left -= parent.left;
  rect.right -= parent.left;
  rect.top -= parent.top;
  rect.bottom -= parent.top;
  // The new place reaches the control's handlers, which may end it with its page: the id then
  // names the next page's control, whose update this placement never began.
  const ControlRef placing(m_pControlManager, id);
  control->BeginUpdate();
  control->SetRect(&rect);
  if (!placing.Ended()) control->EndUpdate();
  if (placed != nullptr) *placed = rect;
  return 1;
}

CAnchorLayoutManager::RectF CAnchorLayoutManager::ComputeAnchoredRect(int customId,
                                                                     const std::vector<AnchorRecord>& anchors) {
  RectF result;
  const float widgetWidth = WidgetWidth(customId);
  const float widgetHeight = WidgetHeight(customId);
  // Without anchors the rectangle starts at the root frame's origin, not at the parent's.
  if (anchors.empty()) {
    result.right = widgetWidth;
    result.bottom = widgetHeight;
    return result;
  }
  bool horizontal = false;
  bool vertical = false;
  std::size_t first = 0;
  std::size_t second = 0;
  // Looks for pairs whose points differ on an axis. Points 0 and 10 differ by 10, which is above 3
  // and has low bits set, so one pair fixes both axes. A later match replaces first and second,
  // and the search ends once both axes are marked.
  for (std::size_t i = 0; i < anchors.size() && !(horizontal && vertical); ++i) {
    for (std::size_t j = i + 1; j < anchors.size(); ++j) {
      const int differ = anchors[i].point ^ anchors[j].point;
      if (differ > kHorizontalMask) {
        vertical = true;
        first = i;
        second = j;
      }
      if ((differ & kHorizontalMask) != 0) {
        horizontal = true;
        first = i;
        second = j;
      }
      if (horizontal && vertical) break;
    }
  }
  float width = widgetWidth;
  float height = widgetHeight;
  const AnchorRecord& a = anchors[first];
  // With no differing pair, first is still 0: the first anchor alone gives the position and the
  // widget size gives the extent.
  const PointF t1 = TargetOf(a);
  if (horizontal || vertical) {
    const AnchorRecord& b = anchors[second];
    const PointF t2 = TargetOf(b);
    const float pairWidth = PairSize(a.point & kHorizontalMask, b.point & kHorizontalMask, 1, t1.x, t2.x);
    const float pairHeight = PairSize(a.point & kVerticalMask, b.point & kVerticalMask, 4, t1.y, t2.y);
    // An axis the pair does not fix keeps the widget size; with both marks set, a pair whose
    // points agree on an axis gives it size 0 (so three anchors depend on their order).
    if (horizontal) width = pairWidth;
    if (vertical) height = pairHeight;
  }
  // Only the first anchor of the pair positions the rectangle; the second contributes through the
  // size. Points 0 and 10 with targets (10, 20) and (110, 70) give size 100 x 50 and the rectangle
  // (10, 20, 110, 70).
  PlaceAxis(a.point & kHorizontalMask, t1.x, width, &result.left, &result.right);
  PlaceAxis((a.point & kVerticalMask) >> 2, t1.y, height, &result.top, &result.bottom);
  return result;
}

CAnchorLayoutManager::PointF CAnchorLayoutManager::PointOf(const RECT& rect, int pointCode) {
  PointF point;
  switch (pointCode & kHorizontalMask) {
    case 0:
      point.x = static_cast<float>(rect.left);
      break;
    case 1:
      // Converted before adding, so that the sum of two large edges cannot overflow int.
      point.x = (static_cast<float>(rect.left) + static_cast<float>(rect.right)) / 2;
      break;
    case 2:
      point.x = static_cast<float>(rect.right);
      break;
    default:
      break;
  }
  switch ((pointCode & kVerticalMask) >> 2) {
    case 0:
      point.y = static_cast<float>(rect.top);
      break;
    case 1:
      point.y = (static_cast<float>(rect.top) + static_cast<float>(rect.bottom)) / 2;
      break;
    case 2:
      point.y = static_cast<float>(rect.bottom);
      break;
    default:
      break;
  }
  return point;
}

CAnchorLayoutManager::PointF CAnchorLayoutManager::TargetOf(const AnchorRecord& anchor) {
  const int referenceId = m_pControlManager != nullptr ? m_pControlManager->FindControlByCustomID(anchor.refCustomId) : 0;
  // A reference that is not found counts as an empty rectangle at the origin, which leaves only
  // the offset as the target. A mode other than the two below adds no offset.
  const RECT reference = referenceId != 0 ? RootRectOf(referenceId) : RECT{};
  PointF target = PointOf(reference, anchor.refPoint);
  if (anchor.mode == kAnchorModePixels) {
    target.x += anchor.dx;
    target.y += anchor.dy;
  } else if (anchor.mode == kAnchorModeDiagonal) {
    target.x += anchor.dx * m_fDiagonal;
    target.y += anchor.dy * m_fDiagonal;
  }
  return target;
}

// A control without a stored size, or with an unknown mode, has width 0, so a single anchor then
// places it with no extent.
float CAnchorLayoutManager::WidgetWidth(int customId) const {
  auto found = m_widgetSizes.find(customId);
  if (found == m_widgetSizes.end()) return 0.0f;
  if (found->second.mode == kAnchorModePixels) return found->second.width;
  if (found->second.mode == kAnchorModeDiagonal) return found->second.width * m_fDiagonal;
  return 0.0f;
}

float CAnchorLayoutManager::WidgetHeight(int customId) const {
  auto found = m_widgetSizes.find(customId);
  if (found == m_widgetSizes.end()) return 0.0f;
  if (found->second.mode == kAnchorModePixels) return found->second.height;
  if (found->second.mode == kAnchorModeDiagonal) return found->second.height * m_fDiagonal;
  return 0.0f;
}

// ---------------------------------------------------------------------------------------
// Propagation and rebasing
// ---------------------------------------------------------------------------------------

void CAnchorLayoutManager::ApplyDependents(int id) {
  const int customId = CustomIdOf(id);
  if (customId == 0) return;
  // Each placement notifies this manager again through the placed control; those nested
  // notices belong to the same pass, in which every control is placed at most once, so that
  // anchors forming a cycle end. The control the pass starts from counts as placed: its
  // anchors must not undo the move that started the pass.
  if (m_nPassDepth == 0) {
    m_placedInPass.clear();
    m_placedInPass.insert(customId);
  }
  ++m_nPassDepth;
  PlaceDependents(customId);
  if (--m_nPassDepth == 0) m_placedInPass.clear();
}

void CAnchorLayoutManager::PlaceDependents(int customId) {
  auto found = m_dependents.find(customId);
  if (found == m_dependents.end()) return;
  // A copy: placements may change the sets.
  const std::set<int> dependents = found->second;
  for (int dependent : dependents) {
    // Marked before it is placed, because the placement's own notice comes back through
    // ApplyDependents and must find it already taken.
    if (!m_placedInPass.insert(dependent).second) continue;
    // The manager needs no null check here: ApplyDependents got a nonzero custom id, which
    // CustomIdOf returns only with a manager.
    const int dependentId = m_pControlManager->FindControlByCustomID(dependent);
    if (dependentId == 0) continue;
    ApplyAnchors(dependentId, nullptr);
    // Goes on down the chain even if the control sent no notice; those a nested notice already
    // placed are skipped by the set.
    PlaceDependents(dependent);
  }
}

void CAnchorLayoutManager::RebaseAnchors(int id) {
  const int customId = CustomIdOf(id);
  if (customId == 0) return;
  auto list = m_anchors.find(customId);
  if (list == m_anchors.end()) return;
  const RECT own = RootRectOf(id);
  // Adds to each offset the gap between the control's point and its target, so that the anchors
  // describe the current place. With the reference at 90 and dx 10 the target is 100; a control
  // now at 120 gets dx 30.
  for (AnchorRecord& anchor : list->second) {
    const PointF point = PointOf(own, anchor.point);
    const PointF target = TargetOf(anchor);
    const float diffX = point.x - target.x;
    const float diffY = point.y - target.y;
    if (diffX == 0.0f && diffY == 0.0f) continue;
    if (anchor.mode == kAnchorModePixels) {
      anchor.dx += diffX;
      anchor.dy += diffY;
    } else if (anchor.mode == kAnchorModeDiagonal && m_fDiagonal != 0.0f) {
      // Pixels become a fraction of the diagonal: a gap of 128 at a diagonal of 1280 adds 0.1. A
      // zero diagonal would make the offset infinite or NaN.
      anchor.dx += diffX / m_fDiagonal;
      anchor.dy += diffY / m_fDiagonal;
    }
  }
}

// Stores the current extent in the record's own mode, so the next placement does not restore the
// old size. A control without a size record does not gain one.
void CAnchorLayoutManager::RebaseWidgetSize(int id) {
  const int customId = CustomIdOf(id);
  auto found = m_widgetSizes.find(customId);
  if (customId == 0 || found == m_widgetSizes.end()) return;
  const RECT own = RootRectOf(id);
  const float width = static_cast<float>(own.right - own.left);
  const float height = static_cast<float>(own.bottom - own.top);
  if (found->second.mode == kAnchorModePixels) {
    found->second.width = width;
    found->second.height = height;
  } else if (found->second.mode == kAnchorModeDiagonal && m_fDiagonal != 0.0f) {
    found->second.width = width / m_fDiagonal;
    found->second.height = height / m_fDiagonal;
  }
}

void CAnchorLayoutManager::ApplyRootSize() {
  if (m_pNodeTree == nullptr || m_bAnchorRoot == 0) return;
  RECT rect{};
  if (m_pNodeTree->GetNodeRect(kAnchorRootControlId, 1, &rect) == 0) return;
  // A base height of 0 leaves no width to derive.
  const float widthDivisor = m_fHeightRatio * m_fScale;
  if (widthDivisor == 0.0f) return;
  // The root keeps its top left corner and the base size's proportions at a height of 768 / scale.
  // A base of 1920 x 1080 at scale 1 has height ratio 1.40625, giving 1365 x 768 from a root at
  // the origin; scale 2 gives 682 x 384.
  rect.bottom = Truncate(static_cast<float>(rect.top) + kAnchorDefaultBaseHeight / m_fScale);
  rect.right = Truncate(static_cast<float>(rect.left) + static_cast<float>(m_nBaseWidth) / widthDivisor);
  IControl* root = m_pControlManager != nullptr ? m_pControlManager->GetControl(kAnchorRootControlId) : nullptr;
  if (root == nullptr || root->IsVisible() == 0) return;
  const ControlRef placing(m_pControlManager, kAnchorRootControlId);
  root->BeginUpdate();
  root->SetRect(&rect);
  if (!placing.Ended()) root->EndUpdate();
}

}  // namespace Orvic
