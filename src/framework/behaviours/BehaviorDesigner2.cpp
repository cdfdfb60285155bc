/*
 * Moves, sizes and fades a parent control by interpolating up to five channels of key frames over
 * time. A text description is parsed into sorted, checked channels; playing then notes the
 * parent's id and the tick count and listens to the UI clock. Each clock call advances the time,
 * applies the channel values to the parent, reports key frames passed and counts finished loops.
 * The methods ending in Now, and Step, do the work on the shared running flag, time and loop
 * counters, while the public calls and the clock call reach them through Guarded. Playing needs a
 * clock, a loop count above 0 and at least one key frame.
 */
#include "framework/behaviours/BehaviorDesigner2.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IScene.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kCheckLogLevel = 0;
// The position of a letter is its index in m_channels, so the order must match the Channel enum:
// 'w' is at 2, which is kChannelW.
constexpr const wchar_t kChannelLetters[] = L"xywha";


}  // namespace

// Starts at index 0, so an empty channel, or a time before the second frame, also gives 0. With
// stamps 0, 500 and 1000, time 499 gives 0, 500 gives 1 and 2000 gives 2.
int KeyFrameIndexAt(const std::vector<KeyFrame>& frames, std::uint32_t t) {
  int index = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (static_cast<std::uint32_t>(frames[i].timeStamp) <= t) index = static_cast<int>(i);
  }
  return index;
}

bool EvaluateKeyFrames(const std::vector<KeyFrame>& frames, std::uint32_t t, int& value) {
  if (frames.empty()) return false;
  const auto i = static_cast<std::size_t>(KeyFrameIndexAt(frames, t));
  // From the last key frame on, the channel holds that frame's value; a channel with one frame is
  // constant.
  if (i + 1 >= frames.size()) {
    value = frames[i].value;
    return true;
  }
  const KeyFrame& p = frames[i];
  const KeyFrame& n = frames[i + 1];
  const double dv = static_cast<double>(n.value) - static_cast<double>(p.value);
  const double dt = static_cast<std::uint32_t>(n.timeStamp) - static_cast<std::uint32_t>(p.timeStamp);
  const double x = static_cast<std::uint32_t>(t - static_cast<std::uint32_t>(p.timeStamp));
  // CheckKeyFrames drops equal time stamps, so parsed channels have none; this keeps other callers
  // from dividing by zero.
  if (dt == 0) {
    value = n.value;
    return true;
  }
  // Constant acceleration between two frames, set by the curve of the later one. From 0 to 100
  // over 1000 ms, a curve of 100 gives m = 0.0002 and a starting speed of 0, so the value at 500
  // ms is 25; curve 0 gives 50 and curve -100 gives 75. Whatever the curve, the segment ends
  // exactly on the next frame's value.
  const double m = n.curve * (2 * dv / (dt * dt)) / 100;
  const double result = p.value + (dv / dt - m * dt / 2) * x + m * x * x / 2;
  // The limit comes before the cast because converting a double outside the range of int is
  // undefined; the cast drops the fraction.
  value = static_cast<int>(std::clamp(result, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
  return true;
}

void BehaviorDesigner2::Uninit() {
  // Stops before the clock is cleared, so that StopNow leaves the clock while it is still set.
  StopNow();
  Clock().SetClock(nullptr);
}

void BehaviorDesigner2::Play() {
  Guarded([&] { PlayNow(); });
}

void BehaviorDesigner2::Stop() {
  Guarded([&] { StopNow(); });
}

void BehaviorDesigner2::SetBehaviorCount(std::uint32_t count) {
  Guarded([&] {
    // Changing the count ends the current run, because Step compares the finished loops with it.
    // Playback has to be started again, and a count of 0 makes PlayNow refuse.
    StopNow();
    m_nLoopCount = count;
  });
}

void BehaviorDesigner2::ParseBehaviorParam(const wchar_t* text) {
  Guarded([&] {
    // All channels are emptied first, so null text, or a letter that is absent, leaves no old key
    // frames behind.
    for (auto& channel : m_channels) channel.clear();
    if (text == nullptr) return;
    const std::wstring all(text);
    std::size_t start = 0;
    // Reads descriptions such as "x:(0,10,0)(500,200,50);a:(0,255,0);". Only text closed by a
    // semicolon is taken, and when a letter comes twice the later description replaces the
    // earlier.
    for (std::size_t end = all.find(L';'); end != std::wstring::npos; end = all.find(L';', start)) {
      const std::wstring description = all.substr(start, end - start);
      start = end + 1;
      if (description.size() <= 2 || description[1] != L':') continue;
      const wchar_t* letter = std::wcschr(kChannelLetters, description[0]);
      // wcschr also finds the terminating null, which would give index 5, past the last channel;
      // the second test excludes it.
      if (letter == nullptr || description[0] == L'\0') {
        Orvic::LogToSharedLogger(Orvic::kMsgKeyFrameParserPrefix + description + Orvic::kMsgKeyFrameParserSuffix,
                                 kCheckLogLevel);
        continue;
      }
      ParseKeyFrames(m_channels[static_cast<std::size_t>(letter - kChannelLetters)], description);
    }
  });
}

void BehaviorDesigner2::ParseKeyFrames(std::vector<Orvic::KeyFrame>& channel, const std::wstring& description) {
  channel.clear();
  std::size_t open = description.find(L'(');
  while (open != std::wstring::npos) {
    const std::size_t close = description.find(L')', open + 1);
    // An unclosed parenthesis ends the scan, and the frames read so far are kept.
    if (close == std::wstring::npos) break;
    const std::wstring_view inside(description.data() + open + 1, close - open - 1);
    const std::size_t first = inside.find(L',');
    const std::size_t second = first != std::wstring_view::npos ? inside.find(L',', first + 1) : first;
    // A group with fewer than two commas is skipped without a message.
    if (second != std::wstring_view::npos) {
      Orvic::KeyFrame frame;
      frame.timeStamp = Orvic::ParseDecimalInt32(inside.substr(0, first));
      frame.value = Orvic::ParseDecimalInt32(inside.substr(first + 1, second - first - 1));
      // Within ±100 the speed never reverses inside a segment: it runs from (1 - curve/100) to (1
      // + curve/100) times the mean speed, so the value stays between the two frames.
      frame.curve = std::clamp(Orvic::ParseDecimalInt32(inside.substr(second + 1)), -Orvic::kKeyFrameCurveLimit,
                               Orvic::kKeyFrameCurveLimit);
      channel.push_back(frame);
    }
    open = description.find(L'(', close + 1);
  }
  CheckKeyFrames(channel);
}

void BehaviorDesigner2::CheckKeyFrames(std::vector<Orvic::KeyFrame>& channel) {
  using namespace Orvic;
  if (channel.empty()) {
    LogToSharedLogger(kMsgKeyFramePrefix + OwnName() + kMsgKeyFrameTooFew, kCheckLogLevel);
    return;
  }
  // Of key frames with the same time stamp the first in the text survives.
  std::stable_sort(channel.begin(), channel.end(), [](const KeyFrame& a, const KeyFrame& b) {
    // Compared as unsigned, as in KeyFrameIndexAt, so a negative stamp sorts to the end.
    return static_cast<std::uint32_t>(a.timeStamp) < static_cast<std::uint32_t>(b.timeStamp);
  });
  // Without a frame at time 0 the start of the loop would have no defined value, so the whole
  // channel is dropped and then counts as absent.
  if (channel.front().timeStamp != 0) {
    channel.clear();
    LogToSharedLogger(kMsgKeyFrameFirstPrefix + OwnName() + kMsgKeyFrameFirstSuffix, kCheckLogLevel);
    return;
  }
  std::vector<KeyFrame> kept;
  for (const KeyFrame& frame : channel) {
    // Sorting has put equal stamps side by side: (500,10,0)(0,0,0)(500,99,0) keeps 0 and 500, the
    // latter with value 10.
    if (!kept.empty() && kept.back().timeStamp == frame.timeStamp) {
      wchar_t repeat[64] = {};
      std::swprintf(repeat, std::size(repeat), kMsgKeyFrameRepeat, frame.timeStamp);
      LogToSharedLogger(kMsgKeyFramePrefix + OwnName() + repeat, kCheckLogLevel);
      continue;
    }
    kept.push_back(frame);
  }
  channel.swap(kept);
}

std::wstring BehaviorDesigner2::OwnName() {
  wchar_t name[Orvic::kKeyFrameNameChars] = {};
  if (ControlManager() != nullptr && ControlCoreBase::GetControlID() != 0)
    ControlManager()->GetControlName(ControlCoreBase::GetControlID(), name, Orvic::kKeyFrameNameChars);
  name[Orvic::kKeyFrameNameChars - 1] = L'\0';
  return name;
}

bool BehaviorDesigner2::HasAnyKeyFrame() const {
  return std::any_of(m_channels.begin(), m_channels.end(), [](const auto& c) { return !c.empty(); });
}

void BehaviorDesigner2::PlayNow() {
  // A second play during a run changes nothing; a restart needs a stop first.
  if (Clock().GetClock() == nullptr || m_nLoopCount == 0 || m_bRunning != 0 || !HasAnyKeyFrame()) return;
  m_bRunning = 1;
  m_nTime = 0;
  // The first step measures its elapsed time from here.
  m_nLastTick = plat::GetTickCount();
  m_nLoopsDone = 0;
  // The node tree answers -1 for a root; that names no control.
  m_nTargetId = NodeTree() != nullptr ? std::max(NodeTree()->GetParentNode(ControlCoreBase::GetControlID()), 0) : 0;
  Clock().Listen();
  ApplyValues();
}

// Resets the run but leaves the parent at the values last applied.
void BehaviorDesigner2::StopNow() {
  if (m_bRunning == 0) return;
  Clock().Leave();
  m_nTime = 0;
  m_nLastTick = 0;
  m_nLoopsDone = 0;
  m_bRunning = 0;
}

void BehaviorDesigner2::ApplyValues() {
  // The parent is looked up by id each time, so no pointer to it is kept between steps.
  IControl* target = ControlManager() != nullptr && m_nTargetId != 0 ? ControlManager()->GetControl(m_nTargetId)
                                                                       : nullptr;
  if (target == nullptr) return;
  RECT current{};
  target->GetRect(&current, FALSE);
  // Empty channels leave their entry untouched, so the current rectangle fills in for them. If
  // only x has frames and yields 40, a rectangle of 10,20,110,70 becomes 40,20,140,70, with the
  // width kept.
  int values[kChannelCount] = {current.left, current.top, current.right - current.left, current.bottom - current.top,
                               0};
  for (int c = 0; c < kChannelCount; ++c) Orvic::EvaluateKeyFrames(m_channels[static_cast<std::size_t>(c)], m_nTime, values[c]);
  ControlCoreBase::BeginUpdate();
  const RECT wanted{values[kChannelX], values[kChannelY], values[kChannelX] + values[kChannelW],
                    values[kChannelY] + values[kChannelH]};
  if (wanted.left != current.left || wanted.top != current.top || wanted.right != current.right ||
      wanted.bottom != current.bottom)
    target->SetRect(&wanted);
  // The preset 0 is not the parent's real alpha, so alpha is set only when its channel has frames.
  if (!m_channels[kChannelA].empty()) SetAlphaTree(m_nTargetId, values[kChannelA]);
  ControlCoreBase::EndUpdate();
}

// Every control in the subtree gets the same alpha, not one scaled by its parent's.
// ControlManager() is not tested here; ApplyValues has already done so.
void BehaviorDesigner2::SetAlphaTree(int id, int alpha) {
  if (IControlCore* core = ControlManager()->GetControlCore(id)) core->SetAlpha(alpha);
  if (NodeTree() == nullptr) return;
  for (int child = NodeTree()->GetLastChildNode(id); child > 0; child = NodeTree()->GetPrevSiblingNode(child))
    SetAlphaTree(child, alpha);
}

void BehaviorDesigner2::OnUIClock() {
  Guarded([&] { Step(); });
}

void BehaviorDesigner2::Step() {
  // Once the last loop is done, later clock calls end here, so the end event comes once per run.
  if (m_bRunning == 0 || Clock().GetClock() == nullptr || m_nLoopsDone >= m_nLoopCount) return;
  int before[kChannelCount] = {};
  // Indices are taken before the time advances, to be compared afterwards.
  for (int c = 0; c < kChannelCount; ++c) before[c] = Orvic::KeyFrameIndexAt(m_channels[static_cast<std::size_t>(c)], m_nTime);
  const std::uint32_t now = plat::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
  // ms.
  m_nTime += now - m_nLastTick;
  m_nLastTick = now;
  ApplyValues();
  for (int c = 0; c < kChannelCount; ++c) {
    const auto& channel = m_channels[static_cast<std::size_t>(c)];
    if (channel.empty()) continue;
    const int index = Orvic::KeyFrameIndexAt(channel, m_nTime);
    // A channel fires at most one event per step, with the index it has reached, even if the step
    // skipped over several frames.
    if (index == before[c]) continue;
    CPropertySetHolder set;
    const auto key = Orvic::kEventPastKeyFrameX + static_cast<std::uint32_t>(c);
    set->SetInt(Orvic::kKeyFrameEventKeyEntry, static_cast<int>(key));
    set->SetInt(Orvic::kEventKeyFrameLoop, static_cast<int>(m_nLoopsDone + 1));
    set->SetInt(Orvic::kEventKeyFrameIndex, index);
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(ControlCoreBase::GetControlID()),
                              ScriptArg::Int(static_cast<std::int64_t>(m_nLoopsDone) + 1), ScriptArg::Int(index)};
    ControlCoreBase::FireEvent(key, set.Get(), Orvic::kHandlerPastKeyFrameX + c, L"oiii", args, std::size(args));
    // A handler that stopped the behaviour, or ended the page with it, ends the step.
    if (m_bRunning == 0 || Ended()) return;
  }
  // The longest channel sets the loop's length; shorter ones hold their last value until then.
  const bool loopDone = std::all_of(m_channels.begin(), m_channels.end(), [this](const auto& channel) {
    return channel.empty() || m_nTime >= static_cast<std::uint32_t>(channel.back().timeStamp);
  });
  if (loopDone) {
    ++m_nLoopsDone;
    // The next loop starts at 0, so time beyond the last frame is not carried over.
    m_nTime = 0;
  }
  if (m_nLoopsDone == m_nLoopCount) {
    CPropertySetHolder set;
    set->SetInt(Orvic::kKeyFrameEventKeyEntry, static_cast<int>(Orvic::kEventBehaviorEnd));
    ControlCoreBase::FireEventOI(Orvic::kEventBehaviorEnd, set.Get(), Orvic::kHandlerBehaviorEnd);
  }
}

void BehaviorDesigner2::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // Count and description are taken before the action, so that a play in the same set uses the new
  // values. An int wins over a DWORD, and -1 becomes 0xFFFFFFFF, the default count.
  if (set->HasInt(Orvic::kPropKeyFrameCount) || set->HasDWord(Orvic::kPropKeyFrameCount)) {
    StopNow();
    m_nLoopCount = set->HasInt(Orvic::kPropKeyFrameCount)
                       ? static_cast<std::uint32_t>(set->GetInt(Orvic::kPropKeyFrameCount, 0))
                       : static_cast<std::uint32_t>(set->GetDWord(Orvic::kPropKeyFrameCount, 0));
  }
  if (set->HasString(Orvic::kPropKeyFrameParam)) {
    StopNow();
    const int length = std::max(set->GetStringLength(Orvic::kPropKeyFrameParam), 0);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    set->GetString(Orvic::kPropKeyFrameParam, text.data(), length + 1, 0);
    text.back() = L'\0';
    ParseBehaviorParam(text.data());
  }
  if (set->HasInt(Orvic::kPropBehaviorAction)) {
    const int action = set->GetInt(Orvic::kPropBehaviorAction, 0);
    if (action == 1) {
      PlayNow();
    } else if (action == 3) {
      // Stop, play, stop: the parent goes back to its time-0 values and the behaviour rests.
      StopNow();
      // PlayNow applies the time-0 values at once, but only if it can start, so without a clock,
      // frames or loops the parent stays as it is.
      PlayNow();
      StopNow();
    }
  }
}

void BehaviorDesigner2::OnSceneChanging(IScene* scene) {
  // Stops before the clock is changed; moving to another scene does not stop the run here.
  if (scene == nullptr) StopNow();
  FollowSceneClock(scene);
}

}  // namespace Orvic
