// The key-frame behaviour (component 0x1000000): a control without drawing whose five channels
// (x, y, w, h, a) drive its parent control along key frames with ease curves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/behaviours/BehaviorPropertyIds.h"
#include "framework/behaviours/UIClockSubscription.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IBehaviorDesigner2.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

// Event ids: key frame passed on channel c is kEventPastKeyFrameX + c; the end of the loops.
constexpr std::uint32_t kEventPastKeyFrameX = 0x301C00;
constexpr std::uint32_t kEventKeyFrameIndex = 0x301C05;
constexpr std::uint32_t kEventKeyFrameLoop = 0x301C06;
constexpr std::uint32_t kEventBehaviorEnd = 0x301C07;
// Script event numbers: channel c is kHandlerPastKeyFrameX + c.
constexpr int kHandlerPastKeyFrameX = 41;
constexpr int kHandlerBehaviorEnd = 46;

constexpr std::uint32_t kKeyFrameEventKeyEntry = 4;
constexpr int kKeyFrameCurveLimit = 100;
constexpr std::uint32_t kKeyFrameDefaultLoops = 0xFFFFFFFF;
// Characters of the control name in the check messages, terminator included.
constexpr int kKeyFrameNameChars = 260;

constexpr const wchar_t* kMsgKeyFrameParserPrefix = L"BehaviorDesigner2 Parser BeHaviorParam ";
constexpr const wchar_t* kMsgKeyFrameParserSuffix = L" Error";
constexpr const wchar_t* kMsgKeyFramePrefix = L"BehaviorDesigner2 ";
constexpr const wchar_t* kMsgKeyFrameTooFew = L" Should Have More Than 1 Frames";
constexpr const wchar_t* kMsgKeyFrameFirstPrefix = L"BehaviorDesigner2";
constexpr const wchar_t* kMsgKeyFrameFirstSuffix = L"Should Have TimeStamp=0";
constexpr const wchar_t* kMsgKeyFrameRepeat = L" TimeStamp=%d Repeat!";

// One key frame: time from the loop's start, value, and the curve of the segment ending here.
struct KeyFrame {
  std::int32_t timeStamp = 0;
  std::int32_t value = 0;
  std::int32_t curve = 0;
};

// A channel's value at time t (ms); false for an empty channel.
bool EvaluateKeyFrames(const std::vector<KeyFrame>& frames, std::uint32_t t, int& value);
// The index of the last key frame whose time stamp is <= t (unsigned); 0 when none.
int KeyFrameIndexAt(const std::vector<KeyFrame>& frames, std::uint32_t t);

class BehaviorDesigner2 final : public TControlImpl<IBehaviorDesigner2, kBehaviorDesigner2Id, ControlCoreVariant>,
                                public SceneClockSink {
 public:
  // The channels in event order.
  enum Channel { kChannelX = 0, kChannelY, kChannelW, kChannelH, kChannelA, kChannelCount };

  BehaviorDesigner2() = default;
  ~BehaviorDesigner2() override = default;
  BehaviorDesigner2(const BehaviorDesigner2&) = delete;
  BehaviorDesigner2& operator=(const BehaviorDesigner2&) = delete;

  void Play() override;
  void Stop() override;
  void ParseBehaviorParam(const wchar_t* text) override;
  void SetBehaviorCount(std::uint32_t count) override;

  // ---- IUIClockSink ----
  // One step of the key frames.
  void OnUIClock() override;

  // ---- Core part ----
  // "BehaviorCount", "BehaviorParam" and "Action", in this order.
  void LoadProperties(IPropertySet* set) override;
  // A new scene: leave the old clock and take the scene's; no scene: stop and forget the clock.
  void OnSceneChanging(IScene* scene) override;

  // Stops and leaves the clock before the control goes.
  void Uninit() override;

  // Test view.
  bool IsRunning() const { return m_bRunning != 0; }
  const std::vector<Orvic::KeyFrame>& GetChannel(int channel) const {
    return m_channels[static_cast<std::size_t>(channel)];
  }

 private:
  void StopNow();
  void PlayNow();
  void Step();
  // Collects the key frames of one description, then checks them.
  void ParseKeyFrames(std::vector<Orvic::KeyFrame>& channel, const std::wstring& description);
  void CheckKeyFrames(std::vector<Orvic::KeyFrame>& channel);
  // Applies the values at the current time to the parent control.
  void ApplyValues();
  // Gives the alpha to the core of id and, depth first, to every descendant.
  void SetAlphaTree(int id, int alpha);
  std::wstring OwnName();
  bool HasAnyKeyFrame() const;

  std::uint32_t m_nLoopCount = Orvic::kKeyFrameDefaultLoops;
  std::array<std::vector<Orvic::KeyFrame>, kChannelCount> m_channels;
  std::uint32_t m_nTime = 0;
  std::uint32_t m_nLastTick = 0;
  int m_nTargetId = 0;
  int m_bRunning = 0;
  std::uint32_t m_nLoopsDone = 0;
};

}  // namespace Orvic
