/*
 * Moves, resizes, shows or hides one target control over a run of UI clock ticks. Loaded
 * properties fill the stored parameters and may carry an action that starts or stops a run. A
 * start looks the target up by name, derives the from and to values for the direction, puts the
 * target at its start and listens to the clock. While a run is on, a clock call advances one tick
 * and hands over to the step of the current kind. Calls into controls can run handlers that end
 * the animator, which is why Ended is tested after them.
 */
#include "framework/behaviours/CBehaviorDesigner.h"

#include <cwchar>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPathData.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kNoClockLogLevel = 0;

// Reads a numeric value stored under any of the set's numeric kinds; false when absent.
bool ReadNumber(IPropertySet* set, std::uint32_t id, std::int64_t& out, int remove = 0) {
  // The kinds are tried in the order int, double word, byte, and the first one present wins. On
  // false, out keeps its value, which ReadOrZero depends on for its 0.
  if (set->HasInt(id)) {
    out = set->GetInt(id, remove);
    return true;
  }
  if (set->HasDWord(id)) {
    // The mask yields a non-negative number, so a stored 0xFFFFFFFF is 4294967295 here; the cast
    // in ReadInto turns it back into -1 for an int field such as the repeat count.
    out = static_cast<std::int64_t>(set->GetDWord(id, remove) & 0xFFFFFFFFu);
    return true;
  }
  if (set->HasByte(id)) {
    out = set->GetByte(id, remove);
    return true;
  }
  return false;
}

// An absent id leaves the field as it was, so a set that carries only some properties keeps the
// earlier values of the rest.
template <class T>
void ReadInto(IPropertySet* set, std::uint32_t id, T& field, int remove = 0) {
  std::int64_t value = 0;
  if (ReadNumber(set, id, value, remove)) field = static_cast<T>(value);
}

// A missing value counts 0.
int ReadOrZero(IPropertySet* set, std::uint32_t id) {
  std::int64_t value = 0;
  ReadNumber(set, id, value);
  return static_cast<int>(value);
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT MoveTo(const RECT& r, int left, int top) { return RECT{left, top, left + Width(r), top + Height(r)}; }

// A percentage point turned into pixels against (w, h), then mirrored by its origin code.
void ApplyPercent(int& x, int& y, int w, int h, int origin) {
  // With w = 400 and x = 25 the distance is 100 pixels: code 1 gives 200 - 100 = 100, code 2 gives
  // 400 - 100 = 300, and a code not listed keeps 100 from the left edge. The conversion comes
  // first because the switch works in pixels.
  x = w * x / 100;
  y = h * y / 100;
  switch (origin) {
    case 1: x = w / 2 - x; break;
    case 2: x = w - x; break;
    case 3: y = h / 2 - y; break;
    case 4: x = w / 2 - x; y = h / 2 - y; break;
    case 5: y = h / 2 - y; x = w - x; break;
    case 6: y = h - y; break;
    case 7: x = w / 2 - x; y = h - y; break;
    case 8: x = w - x; y = h - y; break;
    default: break;
  }
}

// Moves a point so that the alignment point of a w x h target lands on it.
void ApplyAlignment(int& x, int& y, int w, int h, int code) {
  // For an 80 x 40 target and the point (100, 100), code 4 gives (60, 80), which puts the target's
  // centre on the point. A code not listed leaves the point as the top-left corner.
  switch (code) {
    case 1: x -= w / 2; break;
    case 2: x -= w; break;
    case 3: y -= h / 2; break;
    case 4: x -= w / 2; y -= h / 2; break;
    case 5: x -= w; y -= h / 2; break;
    case 6: y -= h; break;
    case 7: x -= w / 2; y -= h; break;
    case 8: x -= w; y -= h; break;
    default: break;
  }
}

}  // namespace

CBehaviorDesigner::~CBehaviorDesigner() = default;

void CBehaviorDesigner::Uninit() {
  Stop();
  // The clock outlives its listeners only while they are listed; leave it whatever state the
  // run was in.
  Clock().SetClock(nullptr);
}

// ---------------------------------------------------------------------------------------
// Property reading
// ---------------------------------------------------------------------------------------
void CBehaviorDesigner::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  using namespace Orvic;
  if (set->HasString(kPropBehaviorObject)) {
    // The set refuses a name that does not fit; a longer name is cut to the field, never left
    // naming the control the animator drove before.
    const wchar_t* whole = set->GetStringPtr(kPropBehaviorObject);
    std::wcsncpy(m_szTargetName, whole != nullptr ? whole : L"", kBehaviorObjectChars - 1);
    m_szTargetName[kBehaviorObjectChars - 1] = L'\0';
    // StartBehavior looks the name up again, so a target that appears after this load is still
    // found.
    m_nTargetId = ControlManager() != nullptr ? ControlManager()->FindControl(m_szTargetName) : 0;
  }
  ReadInto(set, kPropBehaviorMutex, m_bMutex);
  ReadInto(set, kBehaviorKeyKind, m_nKind);
  ReadInto(set, kPropAccelerateTime, m_nAccelerateTime);
  ReadInto(set, kPropBehaviorTime, m_nBehaviorTime);
  // Needs both times read above, and must be done before an action below starts a run with this
  // total.
  ComputeTotalTicks();
  ReadInto(set, kPropBehaviorCount, m_nRepeatCount);
  std::int64_t layoutMode = 0;
  if (ReadNumber(set, Orvic::kPropLayoutMode, layoutMode, 1)) {
    m_nLayoutMode = static_cast<int>(layoutMode);
    if (m_nLayoutMode == kBehaviorLayoutModePercent) {
      // Origin codes are taken only from a set that also carries the percent layout mode;
      // otherwise the earlier codes stay.
      ReadInto(set, kBehaviorKeyOriginA, m_origins[0], 1);
      ReadInto(set, kBehaviorKeyOriginB, m_origins[1], 1);
      ReadInto(set, kBehaviorKeyOriginRect1BottomRight, m_origins[2], 1);
      ReadInto(set, kBehaviorKeyOriginFourth, m_origins[3], 1);
    }
  }
  ReadInto(set, kBehaviorKeyAlignA, m_alignments[0]);
  ReadInto(set, kBehaviorKeyAlignB, m_alignments[1]);
  // The value keys are shared between kinds: value 3 is the left edge of rectangle 2 for an
  // inflate or throb, but the x of point B for a straight line. The kind therefore has to be read
  // before this switch.
  switch (Kind()) {
    case kBehaviorInflate:
    case kBehaviorThrob:
      ReadInto(set, kBehaviorKeyValue1, m_rect1.left);
      ReadInto(set, kBehaviorKeyValue2, m_rect1.top);
      ReadInto(set, kBehaviorKeyRect1Right, m_rect1.right);
      ReadInto(set, kBehaviorKeyRect1Bottom, m_rect1.bottom);
      ReadInto(set, kBehaviorKeyValue3, m_rect2.left);
      ReadInto(set, kBehaviorKeyValue4, m_rect2.top);
      ReadInto(set, kBehaviorKeyRect2Right, m_rect2.right);
      ReadInto(set, kBehaviorKeyRect2Bottom, m_rect2.bottom);
      break;
    case kBehaviorCurve:
      if (set->HasString(kBehaviorKeyCurvePath)) {
        wchar_t path[kBehaviorPathChars] = {};
        set->GetString(kBehaviorKeyCurvePath, path, kBehaviorPathChars, 1);
        path[kBehaviorPathChars - 1] = L'\0';
        IPathCache* cache = nullptr;
        // Without a path cache the path becomes null, and MoveToPathPoint then leaves the target
        // where it is.
        m_pPath = ComponentOwnedObjects::GetComponent(&cache) != 0 && cache != nullptr ? cache->GetPathData(path) : nullptr;
        if (m_pPath != nullptr) {
          // The ends come as coordinates and are kept as point indices, so StepCurve can
          // interpolate between two integers. A coordinate missing from the set counts as 0
          // instead of keeping its earlier value.
          m_nPathStart = m_pPath->FindPoint(ReadOrZero(set, kBehaviorKeyCurveStartX), ReadOrZero(set, kBehaviorKeyCurveStartY));
          m_nPathEnd = m_pPath->FindPoint(ReadOrZero(set, kBehaviorKeyCurveEndX), ReadOrZero(set, kBehaviorKeyCurveEndY));
        }
      }
      break;
    case kBehaviorChildrenShow:
      break;
    default:
      ReadInto(set, kBehaviorKeyValue1, m_ptA.x);
      ReadInto(set, kBehaviorKeyValue2, m_ptA.y);
      ReadInto(set, kBehaviorKeyValue3, m_ptB.x);
      ReadInto(set, kBehaviorKeyValue4, m_ptB.y);
      break;
  }
  // Handled after everything else so that a play in the same set starts with the parameters just
  // read.
  std::int64_t action = 0;
  if (ReadNumber(set, kPropBehaviorAction, action)) {
    if (action == kBehaviorActionPlay) Play(0);
    else if (action == kBehaviorActionReversePlay) Play(1);
    else if (action == kBehaviorActionStop) Stop();
  }
}

void CBehaviorDesigner::ComputeTotalTicks() {
  // An interval of 0 would divide by zero; it counts as 1 ms.
  const std::uint32_t interval = m_nClockInterval != 0 ? m_nClockInterval : 1;
  // With 1000 ms of travel, 200 ms of acceleration and a 30 ms interval this is 1400 / 30 = 46
  // ticks, the remainder dropped. The acceleration time counts twice, once for speeding up and
  // once for slowing down.
  m_nTotalTicks = (m_nBehaviorTime + 2 * m_nAccelerateTime) / interval;
}

void CBehaviorDesigner::OnSceneChanging(IScene* scene) {
  if (scene == nullptr) Stop();
  FollowSceneClock(scene);
}

// ---------------------------------------------------------------------------------------
// Starting and stopping
// ---------------------------------------------------------------------------------------
void CBehaviorDesigner::Play(int backwards) {
  Guarded([&] {
    // With the mutex on, a run in progress ignores the call. With it off, the run count starts
    // over even if StartBehavior then finds the same direction and leaves the run alone.
    if (m_bRunning != 0 && m_bMutex != 0) return;
    m_nRunsDone = 0;
    m_bRequestedBackwards = backwards != 0 ? 1 : 0;
    StartBehavior(m_bRequestedBackwards);
  });
}

// The pointer is fetched by id on each call and not kept between ticks, so a target that goes in
// mid-run is seen as null by the next step.
IControl* CBehaviorDesigner::GetTarget() {
  if (m_nTargetId == 0 || ControlManager() == nullptr) return nullptr;
  return ControlManager()->GetControl(m_nTargetId);
}

void CBehaviorDesigner::StartBehavior(int backwards) {
  backwards = backwards != 0 ? 1 : 0;
  // Repeated at each start, repeats included, because the control behind the name may have changed
  // since. If none is found nothing starts; a repeat has already stopped its previous run by then.
  m_nTargetId = ControlManager() != nullptr ? ControlManager()->FindControl(m_szTargetName) : 0;
  IControl* target = GetTarget();
  if (target == nullptr) return;
  if (m_bRunning != 0) {
    if (m_bMutex == 0 && backwards != m_bBackwards) {
      // Swaps the end points first, since ReverseInPlace builds a straight line's start rectangle
      // from the new from-point.
      PrepareEndPoints(backwards);
      ReverseInPlace(target);
    }
    return;
  }
  m_bRunning = 1;
  m_nTickCounter = 0;
  m_bFinished = false;
  // Must come before PlaceAtStart, which reads the from values and, through CollectChildren, the
  // direction.
  PrepareEndPoints(backwards);
  PlaceAtStart(target);
  // The target's and its children's handlers (their OnShow and OnHide, what a new place sets
  // off) may end the animator with its page: its teardown stopped the run.
  if (Ended()) return;
  // Taken after the target is placed, so time spent in its handlers does not count as run time of
  // the accelerated line.
  m_nStartTick = plat::GetTickCount();
  if (Clock().Listen()) {
    m_nClockInterval = static_cast<std::uint32_t>(Clock().GetInterval());
  } else {
    Orvic::LogToSharedLogger(Orvic::kMsgBehaviorNoClock, kNoClockLogLevel);
  }
  FireStartEvent();
}

void CBehaviorDesigner::Stop() {
  Guarded([&] {
    if (m_bRunning == 0) return;
    // The clock is left and the flag cleared before the event goes out, so a handler that calls
    // Play meets an idle animator. A second Stop returns above and fires no second event.
    Clock().Leave();
    m_bRunning = 0;
    if (Kind() == kBehaviorChildrenShow) m_children.clear();
    FireTerminateEvent();
  });
}

void CBehaviorDesigner::PlaceAtStart(IControl* target) {
  switch (Kind()) {
    case kBehaviorInflate:
      target->SetRect(&m_rcFrom);
      break;
    case kBehaviorThrob:
      // The phase carries over from run to run: 1 means the target shows the from-rectangle and
      // changes to the other one next. A run that begins in phase 0 starts on the to-rectangle.
      target->SetRect(m_bThrobPhase != 0 ? &m_rcFrom : &m_rcTo);
      break;
    case kBehaviorChildrenShow:
      CollectChildren();
      break;
    case kBehaviorCurve:
      MoveToPathPoint(target, m_nPathFrom);
      break;
    default:
      // Straight lines keep the target's own size, so this replaces the rectangle that
      // PrepareEndPoints stored.
      m_rcFrom = BuildBeelineFromRect(target);
      target->SetRect(&m_rcFrom);
      if (m_nAccelerateTime != 0) {
        m_distance = Point{m_ptTo.x - m_ptFrom.x, m_ptTo.y - m_ptFrom.y};
        // Half the divisor of the time law, which ChangeBeelineBehavior doubles: 200 ms of
        // acceleration and 600 ms of travel give 200 x 800 = 160000.
        m_nAccelerationDivisor = static_cast<std::int64_t>(m_nAccelerateTime) *
                                 (static_cast<std::int64_t>(m_nAccelerateTime) + m_nBehaviorTime);
      }
      break;
  }
}

RECT CBehaviorDesigner::BuildBeelineFromRect(IControl* target) const {
  RECT current{};
  target->GetRect(&current, FALSE);
  return MoveTo(current, m_ptFrom.x, m_ptFrom.y);
}

void CBehaviorDesigner::ReverseInPlace(IControl* target) {
  // With from and to swapped, the same place lies at the mirrored tick: 10 of 40 ticks done become
  // 30 done, with 10 left for the way back. An inflate or a curve needs nothing more.
  m_nTickCounter = m_nTotalTicks - m_nTickCounter;
  switch (Kind()) {
    case kBehaviorThrob:
      // The two rectangles have changed roles, so the phase flips to go on meaning the one the
      // target shows now.
      m_bThrobPhase = m_bThrobPhase != 0 ? 0 : 1;
      break;
    case kBehaviorChildrenShow: {
      const auto count = static_cast<std::uint32_t>(m_children.size());
      if (count > 0) {
        // With 2 of 5 children shown, the way back counts 3 as already handled, and only those 2
        // are hidden. At 40 ticks the counter becomes 40 * 3 / 5 = 24, and tick 25 reaches the
        // next child.
        m_nNextChild = static_cast<int>(count) - m_nNextChild;
        m_nTickCounter = m_nTotalTicks * static_cast<std::uint32_t>(m_nNextChild) / count;
      }
      break;
    }
    case kBehaviorInflate:
    case kBehaviorCurve:
      break;
    default:
      m_rcFrom = BuildBeelineFromRect(target);
      if (m_nAccelerateTime != 0) {
        m_nTickCounter = 0;
        // The mirrored position on the time law: what was run time from the start is now as far
        // from the end.
        m_nStartTick += 2 * (m_nRunTime - m_nAccelerateTime) - m_nBehaviorTime;
      }
      break;
  }
}

// ---------------------------------------------------------------------------------------
// End points
// ---------------------------------------------------------------------------------------
void CBehaviorDesigner::PrepareEndPoints(int backwards) {
  // Works on copies: the stored parameters keep the units they came in, so each start converts
  // them afresh against the current sizes.
  Point a = m_ptA;
  Point b = m_ptB;
  RECT r1 = m_rect1;
  RECT r2 = m_rect2;
  IControl* target = GetTarget();
  if (m_nLayoutMode == Orvic::kBehaviorLayoutModePercent && target != nullptr) {
    if (IControl* parent = target->GetParent()) {
      RECT parentRect{};
      parent->GetRect(&parentRect, FALSE);
      const int w = Width(parentRect);
      const int h = Height(parentRect);
      if (Kind() == kBehaviorInflate || Kind() == kBehaviorThrob) {
        int left = r1.left, top = r1.top, right = r1.right, bottom = r1.bottom;
        // Each corner has its own origin code, so the edges can hang on different sides of the
        // parent: at 10 percent of a 400 wide parent, code 0 puts the left edge at 40 and code 2
        // the right edge at 360.
        ApplyPercent(left, top, w, h, m_origins[0]);
        ApplyPercent(right, bottom, w, h, m_origins[2]);
        r1 = RECT{left, top, right, bottom};
        // Rectangle 2 is given in the same units as rectangle 1; its corners take the origin
        // codes of the slots that share its keys' positions (point B's and the fourth).
        left = r2.left, top = r2.top, right = r2.right, bottom = r2.bottom;
        ApplyPercent(left, top, w, h, m_origins[1]);
        ApplyPercent(right, bottom, w, h, m_origins[3]);
        r2 = RECT{left, top, right, bottom};
      } else {
        ApplyPercent(a.x, a.y, w, h, m_origins[0]);
        ApplyPercent(b.x, b.y, w, h, m_origins[1]);
      }
    }
  }
  if (Kind() != kBehaviorInflate && Kind() != kBehaviorThrob && Kind() != kBehaviorChildrenShow &&
      Kind() != kBehaviorCurve) {
    RECT current{};
    if (target != nullptr) target->GetRect(&current, FALSE);
    // Follows the percentage step because it shifts by the target's size in pixels. Only straight
    // lines need it: an inflate or throb sets whole rectangles, and a curve centres the target on
    // its point.
    ApplyAlignment(a.x, a.y, Width(current), Height(current), m_alignments[0]);
    ApplyAlignment(b.x, b.y, Width(current), Height(current), m_alignments[1]);
  }
  m_bBackwards = backwards;
  // Swapping the ends here lets the moving steps always go from "from" to "to"; among the steps,
  // only StepChildrenShow looks at the direction.
  if (backwards == 0) {
    m_ptFrom = a, m_ptTo = b, m_rcFrom = r1, m_rcTo = r2;
    m_nPathFrom = m_nPathStart, m_nPathTo = m_nPathEnd;
  } else {
    m_ptFrom = b, m_ptTo = a, m_rcFrom = r2, m_rcTo = r1;
    m_nPathFrom = m_nPathEnd, m_nPathTo = m_nPathStart;
  }
}

// ---------------------------------------------------------------------------------------
// The clock step
// ---------------------------------------------------------------------------------------
void CBehaviorDesigner::OnUIClock() {
  Guarded([&] { Step(); });
}

void CBehaviorDesigner::Step() {
  if (m_bRunning == 0 || m_nTickCounter >= m_nTotalTicks) return;
  SYSTEMTIME now{};
  plat::GetLocalTime(&now);
  TControlImpl::m_trace.Trace(L"BehaviorDesigner::OnUIClock       Time = %d    Counter = %d    SystemTime : Second = %d  "
                L"Millisecond = %d\n",
                static_cast<int>(m_nTotalTicks), static_cast<int>(m_nTickCounter), static_cast<int>(now.wSecond),
                static_cast<int>(now.wMilliseconds));
  // Counted before the step, so k runs from 1 to the total and the last step reaches the to-values
  // exactly.
  const std::uint32_t k = ++m_nTickCounter;
  IControl* target = GetTarget();
  switch (Kind()) {
    case kBehaviorInflate: StepInflate(target, k); break;
    case kBehaviorThrob: StepThrob(target, k); break;
    case kBehaviorChildrenShow: StepChildrenShow(k); break;
    case kBehaviorCurve: StepCurve(target, k); break;
    default:
      // The accelerated line goes by elapsed time and can finish before its ticks are used up; if
      // the ticks run out first, its last step jumps to the end point.
      if (m_nAccelerateTime != 0) {
        m_bFinished = false;
        if (target != nullptr) ChangeBeelineBehavior(target);
        // A time law that ran out before its ticks did ends the run without counting it.
        if (m_bFinished && k < m_nTotalTicks) return;
      } else {
        StepBeeline(target, k);
      }
      break;
  }
  // The target's and its children's handlers may end the animator with its page: its teardown
  // stopped the run, and the next page's controls may have the names it looks for.
  if (Ended()) return;
  if (k != m_nTotalTicks) return;
  // A throb that goes on without a new start needs the counter back at 0, or the test at the top
  // would reject its next tick.
  m_nTickCounter = 0;
  ++m_nRunsDone;
  // A count of 3 starts again after runs 1 and 2 and stops after run 3; a negative count repeats
  // until something stops it. Each repeat is a full stop and start, so it fires both events.
  if (m_nRunsDone < m_nRepeatCount || m_nRepeatCount < 0) {
    Stop();
    StartBehavior(m_bRequestedBackwards);
  } else if (Kind() != kBehaviorThrob || m_nRepeatCount >= m_nRunsDone) {
    // A throb with a repeat count of 0 does not get here: it stays in the same run and changes
    // rectangles each time the ticks are used up, until Stop is called.
    Stop();
  }
}

void CBehaviorDesigner::StepBeeline(IControl* target, std::uint32_t k) {
  if (target == nullptr || m_nTotalTicks == 0) return;
  const auto ki = static_cast<int>(k);
  const auto n = static_cast<int>(m_nTotalTicks);
  RECT current{};
  target->GetRect(&current, FALSE);
  // Measured from the start rectangle and not from the last place, so rounding does not add up:
  // from 10 to 110 in 40 ticks, tick 10 gives 10 + 10 * 100 / 40 = 35.
  const int left = m_rcFrom.left + ki * (m_ptTo.x - m_ptFrom.x) / n;
  const int top = m_rcFrom.top + (m_ptTo.y - m_ptFrom.y) * ki / n;
  const RECT moved = MoveTo(current, left, top);
  target->SetRect(&moved);
}

void CBehaviorDesigner::ChangeBeelineBehavior(IControl* target) {
  const std::uint32_t e = m_nAccelerateTime;
  const std::uint32_t g = m_nBehaviorTime;
  const std::uint32_t total = g + 2 * e;
  // Unsigned subtraction gives the right elapsed time even when the tick count has wrapped since
  // the start.
  std::uint32_t t = plat::GetTickCount() - m_nStartTick;
  m_nRunTime = t;
  TControlImpl::m_trace.Trace(L"BehaviorDesigner::ChangeBeelineBehavior  RunTime = %u    RegTime = %u\tAccTime=%u\n", t, g, e);
  // 64-bit throughout: D x s reaches billions for ordinary times and distances.
  std::int64_t s = 0;
  const auto te = static_cast<std::int64_t>(e);
  const auto tg = static_cast<std::int64_t>(g);
  // Speed rises for e, holds for g and falls for e; s divided by 2e(e + g) is the share of the
  // distance covered. With e = 200 and g = 600 the divisor is 320000: t = 200 gives 40000, an
  // eighth, and t = 500 gives 200 * 800 = 160000, a half.
  if (t <= e) {
    s = static_cast<std::int64_t>(t) * t;
  } else if (t <= e + g) {
    s = te * (2 * static_cast<std::int64_t>(t) - te);
  } else {
    if (t > total) {
      t = total;
      m_nRunTime = total;
      m_bFinished = true;
    }
    const auto tt = static_cast<std::int64_t>(t);
    // Equals 2e(e + g) - (total - t)^2, the whole way less what is left while slowing down. At t =
    // total = 1000 it is 1000000 - 360000 - 320000 = 320000, the full divisor.
    s = tt * (2 * static_cast<std::int64_t>(total) - tt) - tg * tg - 2 * te * (te + tg);
  }
  const std::int64_t divisor = 2 * m_nAccelerationDivisor;
  const std::int64_t dx = divisor != 0 ? m_distance.x * s / divisor : 0;
  const std::int64_t dy = divisor != 0 ? m_distance.y * s / divisor : 0;
  int left = m_rcFrom.left + static_cast<int>(dx);
  int top = m_rcFrom.top + static_cast<int>(dy);
  // The last step takes the end point itself, so neither rounding nor a clock that ran fast leaves
  // the target short of it.
  if (m_nTickCounter >= m_nTotalTicks || m_bFinished) {
    left = m_ptTo.x;
    top = m_ptTo.y;
  }
  RECT current{};
  target->GetRect(&current, FALSE);
  const RECT moved = MoveTo(current, left, top);
  TControlImpl::m_trace.Trace(L"BehaviorDesigner::ChangeBeelineBehavior  left = %d\ttop= %d\tright = %d\tbottom=%d\n",
                static_cast<int>(moved.left), static_cast<int>(moved.top), static_cast<int>(moved.right),
                static_cast<int>(moved.bottom));
  target->SetRect(&moved);
  // Comes after the final move, so the terminate event finds the target at its end point.
  if (m_bFinished) Stop();
}

void CBehaviorDesigner::StepInflate(IControl* target, std::uint32_t k) {
  if (target == nullptr || m_nTotalTicks == 0) return;
  const auto ki = static_cast<int>(k);
  const auto n = static_cast<int>(m_nTotalTicks);
  // Each edge moves on its own, so place and size change together; at k = n the result is exactly
  // the to-rectangle.
  const RECT r{m_rcFrom.left + (m_rcTo.left - m_rcFrom.left) * ki / n,
               m_rcFrom.top + (m_rcTo.top - m_rcFrom.top) * ki / n,
               m_rcFrom.right + (m_rcTo.right - m_rcFrom.right) * ki / n,
               m_rcFrom.bottom + (m_rcTo.bottom - m_rcFrom.bottom) * ki / n};
  target->SetRect(&r);
}

void CBehaviorDesigner::StepThrob(IControl* target, std::uint32_t k) {
  // A throb does not interpolate: the target keeps one rectangle for all ticks but the last, then
  // jumps to the other.
  if (k != m_nTotalTicks) return;
  if (target != nullptr) target->SetRect(m_bThrobPhase != 0 ? &m_rcTo : &m_rcFrom);
  m_bThrobPhase = m_bThrobPhase != 0 ? 0 : 1;
}

void CBehaviorDesigner::StepChildrenShow(std::uint32_t k) {
  const std::uint32_t count = static_cast<std::uint32_t>(m_children.size());
  if (count == 0 || m_nTotalTicks == 0) return;
  // Spreads the children evenly over the ticks. With 5 children and 40 ticks, ticks 1 to 8 give 0,
  // tick 9 gives 44 / 40 = 1 and tick 40 gives 199 / 40 = 4. With more children than ticks, the
  // loop handles several in one tick. Both k and count are at least 1, so the subtraction cannot
  // wrap.
  const std::uint32_t last = (k * count - 1) / m_nTotalTicks;
  for (std::uint32_t i = static_cast<std::uint32_t>(m_nNextChild); i <= last && i < count; ++i) {
    if (Ended()) return;
    // Backwards walks the list from its other end, so children are hidden in the reverse of the
    // order in which they are shown.
    IControl* child = ChildAt(m_bBackwards == 0 ? i : count - 1 - i);
    if (child != nullptr) child->Show(m_bBackwards == 0 ? TRUE : FALSE);
  }
  m_nNextChild = static_cast<int>(last + 1);
}

void CBehaviorDesigner::StepCurve(IControl* target, std::uint32_t k) {
  if (target == nullptr || m_nTotalTicks == 0) return;
  // From index 0 to 100 in 40 ticks, tick 10 gives 25. A run towards a lower index works too, as
  // the difference is then negative.
  const int index = m_nPathFrom + (m_nPathTo - m_nPathFrom) * static_cast<int>(k) / static_cast<int>(m_nTotalTicks);
  MoveToPathPoint(target, index);
}

void CBehaviorDesigner::MoveToPathPoint(IControl* target, int index) {
  POINT point{};
  if (target == nullptr || m_pPath == nullptr || !m_pPath->GetPoint(index, &point)) return;
  RECT current{};
  target->GetRect(&current, FALSE);
  // The whole rectangle shifts by the gap between its centre and the point, which keeps its size:
  // edges 10 and 50 have their centre at 30, so a point at 100 moves them to 80 and 120.
  const int centreX = (current.left + current.right) / 2;
  const int centreY = (current.top + current.bottom) / 2;
  const RECT moved{current.left + point.x - centreX, current.top + point.y - centreY,
                   current.right + point.x - centreX, current.bottom + point.y - centreY};
  target->SetRect(&moved);
}

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------
void CBehaviorDesigner::CollectChildren() {
  m_children.clear();
  m_nNextChild = 0;
  if (NodeTree() == nullptr || UILib() == nullptr || ControlManager() == nullptr || m_nTargetId == 0) return;
  // Every child is taken before the first of them hears anything.
  for (int node = NodeTree()->GetLastChildNode(m_nTargetId); node > 0; node = NodeTree()->GetPrevSiblingNode(node)) {
    // Nodes without a control are left out, so they take up no share of the ticks in
    // StepChildrenShow.
    if (UILib()->GetControl(node) != nullptr) m_children.emplace_back(ControlManager(), node);
  }
  // Puts the children in the state opposite to the one the run leads to. The size is read again on
  // each pass because a handler may call Stop, which clears the list.
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    if (Ended()) return;
    if (IControl* child = ChildAt(i)) child->Show(m_bBackwards != 0 ? TRUE : FALSE);
  }
}

IControl* CBehaviorDesigner::ChildAt(std::size_t index) {
  // Ended is tested before the list is touched, and the index is checked because the list may have
  // been cleared since the caller read its size.
  if (Ended() || index >= m_children.size() || m_children[index].Ended() || UILib() == nullptr) return nullptr;
  return UILib()->GetControl(m_children[index].Id());
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------
void CBehaviorDesigner::FireStartEvent() {
  CPropertySetHolder set;
  set->SetInt(Orvic::kBehaviorEventKeyEntry, static_cast<int>(Orvic::kEventBehaviorStart));
  // The property set carries the number of the run that begins, 1 for the first, while the script
  // argument carries the runs completed before it, 0 for the first.
  set->SetInt(Orvic::kPropBehaviorCount, m_nRunsDone + 1);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(ControlCoreBase::GetControlID()), ScriptArg::Int(m_nRunsDone)};
  ControlCoreBase::FireEvent(Orvic::kEventBehaviorStart, set.Get(), Orvic::kHandlerBehaviorStart, L"oii", args, std::size(args));
}

void CBehaviorDesigner::FireTerminateEvent() {
  CPropertySetHolder set;
  set->SetInt(Orvic::kBehaviorEventKeyEntry, static_cast<int>(Orvic::kEventBehaviorTerminate));
  // Step raises the count before it stops a completed run, so the first one reports 1; a run
  // stopped halfway is not included.
  set->SetInt(Orvic::kPropBehaviorCount, m_nRunsDone);
  set->SetInt(Orvic::kPropBehaviorDirection, m_bRequestedBackwards);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(ControlCoreBase::GetControlID()), ScriptArg::Int(m_nRunsDone)};
  ControlCoreBase::FireEvent(Orvic::kEventBehaviorTerminate, set.Get(), Orvic::kHandlerBehaviorTerminate, L"oii", args,
            std::size(args));
}

}  // namespace Orvic
