// The behaviour animator (component 402). One object holds the control interface and a
// variant core that draws nothing; the animator adds the run state, a UI clock listener and
// the five behaviour kinds.
//
// Sections of CBehaviorDesigner.cpp: property reading, starting and stopping a run, the clock
// step (and the time law of the accelerated straight line), end points and percentages,
// children, events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/behaviours/BehaviorPropertyIds.h"
#include "framework/behaviours/UIClockSubscription.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "framework/properties/BehaviorParameterKeys.h"
#include "orvic/IBehaviorDesigner.h"
#include "orvic/IControlManager.h"
#include "orvic/IVisualElement.h"

struct IPathData;

namespace Orvic {

// "LayoutMode" value under which the parameter coordinates are percentages of the parent.
constexpr int kBehaviorLayoutModePercent = 10;

// "Action" values.
constexpr int kBehaviorActionPlay = 1;
constexpr int kBehaviorActionReversePlay = 2;
constexpr int kBehaviorActionStop = 3;

// UI event ids and script event numbers of the run's start and end.
constexpr std::uint32_t kEventBehaviorStart = 0x300800;
constexpr std::uint32_t kEventBehaviorTerminate = 0x300801;
constexpr int kHandlerBehaviorStart = 41;
constexpr int kHandlerBehaviorTerminate = 42;

// The property-set entry that carries a fired event's key.
constexpr std::uint32_t kBehaviorEventKeyEntry = 4;

// Clock interval before the first start, in ms.
constexpr std::uint32_t kBehaviorDefaultInterval = 30;
// Characters of the target name and the path file name, terminator included.
constexpr int kBehaviorObjectChars = 128;
constexpr int kBehaviorPathChars = 260;

// Written to the shared logger when a run starts without a UI clock.
constexpr const wchar_t* kMsgBehaviorNoClock = L"CBehaviorDesigner::m_pUIClock is Null";

class CBehaviorDesigner final : public TControlImpl<IBehaviorDesigner, kBehaviorDesignerId, ControlCoreVariant>,
                                public SceneClockSink {
 public:
  CBehaviorDesigner() = default;
  ~CBehaviorDesigner() override;
  CBehaviorDesigner(const CBehaviorDesigner&) = delete;
  CBehaviorDesigner& operator=(const CBehaviorDesigner&) = delete;

  void Play(int backwards) override;
  void Stop() override;

  // ---- IUIClockSink ----
  // One animation step.
  void OnUIClock() override;

  // ---- Core part ----
  // Reads the animator's properties from the set being applied, "Action" last.
  void LoadProperties(IPropertySet* set) override;
  // A new scene: leave the old clock and take the scene's; no scene: stop and forget the clock.
  void OnSceneChanging(IScene* scene) override;

  // Stops the run and leaves the clock before the control goes.
  void Uninit() override;

  // Test view of the run state.
  bool IsRunning() const { return m_bRunning != 0; }
  std::uint32_t GetTotalTicks() const { return m_nTotalTicks; }

 private:
  struct Point {
    int x = 0;
    int y = 0;
  };

  // The behaviour kind as its enumeration's type.
  int Kind() const { return static_cast<int>(m_nKind); }
  // One animation step (OnUIClock under the call guard).
  void Step();
  // Starts a run or turns the running one round.
  void StartBehavior(int backwards);
  // Converts and aligns the end points and assigns from/to for the direction.
  void PrepareEndPoints(int backwards);
  // Places the target at the start of a new run.
  void PlaceAtStart(IControl* target);
  // Turns the run in progress round (mutex off, other direction).
  void ReverseInPlace(IControl* target);
  // The accelerated straight line's time law; sets m_bFinished when its time ran out.
  void ChangeBeelineBehavior(IControl* target);
  // One step of each kind at tick k of n.
  void StepBeeline(IControl* target, std::uint32_t k);
  void StepInflate(IControl* target, std::uint32_t k);
  void StepThrob(IControl* target, std::uint32_t k);
  void StepChildrenShow(std::uint32_t k);
  void StepCurve(IControl* target, std::uint32_t k);
  // Moves the target's centre onto the path point of the index; nothing without such a point.
  void MoveToPathPoint(IControl* target, int index);
  // Collects the target's children, last child first, hiding (forward) or showing them.
  void CollectChildren();
  // The collected child, null once it is gone (or this animator ended).
  IControl* ChildAt(std::size_t index);
  // The target control, or null when it is unknown or gone.
  IControl* GetTarget();
  // The from-rectangle: the target's rectangle moved so that its top-left is the from-point.
  RECT BuildBeelineFromRect(IControl* target) const;
  // The run's start and terminate events.
  void FireStartEvent();
  void FireTerminateEvent();
  // Total ticks from the times and the clock interval.
  void ComputeTotalTicks();

  int m_bRunning = 0;
  std::uint32_t m_nKind = 1;
  std::uint32_t m_nTotalTicks = 0;
  std::uint32_t m_nBehaviorTime = 0;
  std::uint32_t m_nAccelerateTime = 0;
  std::uint32_t m_nTickCounter = 0;
  std::uint32_t m_nRunTime = 0;
  std::uint32_t m_nStartTick = 0;
  wchar_t m_szTargetName[Orvic::kBehaviorObjectChars] = {};
  int m_nTargetId = 0;
  Point m_ptA;
  Point m_ptB;
  Point m_distance;
  std::int64_t m_nAccelerationDivisor = 0;
  RECT m_rect1{};
  RECT m_rect2{};
  Point m_ptFrom;
  Point m_ptTo;
  RECT m_rcFrom{};
  RECT m_rcTo{};
  int m_nPathStart = 0;
  int m_nPathEnd = 0;
  int m_nPathFrom = 0;
  int m_nPathTo = 0;
  int m_bThrobPhase = 1;
  // The target's children by their registrations: a child may go between two steps, and a
  // child's handlers may end the page, whose next page gives its ids out again.
  std::vector<ControlRef> m_children;
  int m_nNextChild = 0;
  int m_bBackwards = 0;
  int m_bMutex = 1;
  IPathData* m_pPath = nullptr;
  std::uint32_t m_nClockInterval = Orvic::kBehaviorDefaultInterval;
  int m_nRepeatCount = 0;
  int m_nRunsDone = 0;
  int m_bRequestedBackwards = 0;
  int m_nLayoutMode = 0;
  int m_origins[4] = {};
  int m_alignments[2] = {};
  bool m_bFinished = false;
};

}  // namespace Orvic
