// The key-frame text of the key-frame behaviour. The input is
//   [loop byte] [step byte] key-frame text (UTF-8)
// The text is parsed by a fresh behaviour placed on a scene whose clock is a small double;
// the entry checks what playing relies on (each kept channel starts at time 0, its time
// stamps rise strictly as unsigned numbers, its curves stay within their limits, and a value
// between two key frames never leaves their range), then plays for a bounded number of clock
// ticks on the virtual clock, the step byte choosing the milliseconds between ticks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/behaviours/BehaviorDesigner2.h"
#include "orvic/IBehaviorDesigner2.h"
#include "support/NullScene.h"
#include "support/RecordingUIClock.h"
#include "orvic/IScene.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/services/SharedServiceLookup.h"
#include "share/CConsoleLogger.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "behaviour_texts";
constexpr std::size_t kHeaderBytes = 2;
// Ticks played per input: enough to pass a few key frames of a short text, bounded so one
// input stays fast whatever its time stamps.
constexpr int kTicks = 64;
// Loop counts the loop byte picks from (0 never starts).
constexpr std::uint32_t kLoopCounts[] = {0, 1, 2, 3, 0xFFFFFFFFu};
// Times probed between the key frames of a channel, beside the key frames themselves.
constexpr int kProbesPerSpan = 4;
// The shared logger keeps every line it is given, and most fuzzed texts log a faulty channel;
// a long run would otherwise grow without bound.
constexpr std::size_t kMaxKeptLogLines = 4096;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

void CheckValueAt(const std::vector<Orvic::KeyFrame>& frames, std::uint32_t t, int low, int high,
                  const std::string& where) {
  int value = 0;
  if (!FuzzCheck(Orvic::EvaluateKeyFrames(frames, t, value), Fault(where + "no value for a kept channel"))) return;
  FuzzCheck(value >= low && value <= high, Fault(where + "value " + std::to_string(value) + " at " + std::to_string(t) +
                                                 " outside [" + std::to_string(low) + ", " + std::to_string(high) + "]"));
}

void CheckChannel(const std::vector<Orvic::KeyFrame>& frames, int channel) {
  if (frames.empty()) return;
  const std::string where = "channel " + std::to_string(channel) + ": ";
  FuzzCheck(frames.front().timeStamp == 0, Fault(where + "first key frame not at time 0"));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Orvic::KeyFrame& frame = frames[i];
    FuzzCheck(frame.curve >= -Orvic::kKeyFrameCurveLimit && frame.curve <= Orvic::kKeyFrameCurveLimit,
              Fault(where + "curve " + std::to_string(frame.curve) + " beyond its limits"));
    const auto t = static_cast<std::uint32_t>(frame.timeStamp);
    if (i + 1 == frames.size()) {
      CheckValueAt(frames, t, frame.value, frame.value, where);
      CheckValueAt(frames, t + 1 == 0 ? t : t + 1, frame.value, frame.value, where);
      continue;
    }
    const Orvic::KeyFrame& next = frames[i + 1];
    const auto nextT = static_cast<std::uint32_t>(next.timeStamp);
    if (!FuzzCheck(nextT > t, Fault(where + "time stamps do not rise"))) return;
    const int low = std::min(frame.value, next.value);
    const int high = std::max(frame.value, next.value);
    for (int probe = 0; probe < kProbesPerSpan; ++probe) {
      const std::uint32_t at = t + static_cast<std::uint32_t>((static_cast<std::uint64_t>(nextT - t) * probe) / kProbesPerSpan);
      CheckValueAt(frames, at, low, high, where);
    }
  }
}

void TrimLogger() {
  ISharedServiceHost* host = GetSharedServiceHost();
  auto* logger = host != nullptr ? dynamic_cast<Orvic::Host::CConsoleLogger*>(host->GetLogger()) : nullptr;
  if (logger != nullptr && logger->GetLineCount() > kMaxKeptLogLines) logger->Clear();
}

}  // namespace

void FuzzBehaviourTexts(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  if (size < kHeaderBytes) return;
  const std::uint32_t loops = kLoopCounts[data[0] % std::size(kLoopCounts)];
  const DWORD step = data[1];
  const std::wstring text = plat::Utf8ToWide(std::string(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes));
  const bool virtualBefore = plat::IsVirtualClock();
  if (!virtualBefore) plat::SetVirtualClock(true, 0);
  const ModuleFootprint before = TakeModuleFootprint();
  {
    // A clock that only remembers its listeners; the entry drives the ticks itself.
    OrvicTest::RecordingUIClock clock;
    clock.interval = 10;
    OrvicTest::NullScene scene(&clock);
    IComponent* component = ComponentRegistry::CreateComponent(kBehaviorDesigner2Id, 0);
    auto* behaviour = dynamic_cast<BehaviorDesigner2*>(component);
    if (behaviour == nullptr) {
      if (component != nullptr) component->Release(0);
      ReportFuzzFailure(Fault("the module made no key-frame behaviour"));
    } else {
      behaviour->OnSceneChanging(&scene);
      behaviour->SetBehaviorCount(loops);
      behaviour->ParseBehaviorParam(text.c_str());
      bool any = false;
      for (int c = 0; c < BehaviorDesigner2::kChannelCount; ++c) {
        CheckChannel(behaviour->GetChannel(c), c);
        any = any || !behaviour->GetChannel(c).empty();
      }
      behaviour->Play();
      FuzzCheck(behaviour->IsRunning() == (any && loops != 0), Fault("Play started wrongly"));
      for (int tick = 0; tick < kTicks && behaviour->IsRunning(); ++tick) {
        plat::AdvanceVirtualClock(step);
        clock.Tick();
      }
      behaviour->Stop();
      FuzzCheck(!behaviour->IsRunning() && clock.listeners.empty(), Fault("Stop left the behaviour on the clock"));
      // A second text replaces every channel of the first.
      behaviour->ParseBehaviorParam(L"");
      for (int c = 0; c < BehaviorDesigner2::kChannelCount; ++c)
        FuzzCheck(behaviour->GetChannel(c).empty(), Fault("an empty text kept a channel"));
      behaviour->OnSceneChanging(nullptr);
      component->Release(0);
    }
  }
  if (!virtualBefore) plat::SetVirtualClock(false);
  TrimLogger();
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
