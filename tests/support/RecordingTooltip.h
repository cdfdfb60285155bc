// A tooltip control that records what it is handed: tips, their removal, relayed messages,
// texts to show and requests to show a tip at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FakeControl.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITooltipControl.h"

namespace OrvicTest {

// Each recording method appends one line to tipCalls, so the order of calls across methods can be
// checked; the other methods record nothing.
class RecordingTooltip final : public TFakeControl<ITooltipControl> {
 public:
  static constexpr std::uint32_t kTypeId = 415;

  RecordingTooltip() : TFakeControl<ITooltipControl>(kTypeId) {}

  void SetTip(int controlId, const wchar_t*, int position, const wchar_t*) override {
    // Only the two numbers are kept, the texts are dropped: control 3 at position 2 gives
    // "SetTip(3,2)".
    tipCalls.push_back("SetTip(" + std::to_string(controlId) + "," + std::to_string(position) + ")");
  }
  void RemoveTip(int controlId) override { tipCalls.push_back("RemoveTip(" + std::to_string(controlId) + ")"); }
  void RemoveAllTips() override { tipCalls.push_back("RemoveAllTips"); }
  void RelayMessage(int controlId, IPropertySet* message) override {
    // Reads the integer under key 0 of the set, 0 when absent. A null message is noted as -1, so
    // it differs from an empty set.
    const int number = message != nullptr ? message->GetInt(0, 0) : -1;
    tipCalls.push_back("RelayMessage(" + std::to_string(controlId) + "," + std::to_string(number) + ")");
  }
  BOOL ShowAt(POINT point) override {
    tipCalls.push_back("ShowAt(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")");
    return 1;
  }
  // Adds one entry to both lists, so the nth "SetText" in tipCalls belongs to texts[n-1]. A null
  // text becomes an empty string, since a wstring must not be built from a null pointer.
  void SetText(const wchar_t* text) override {
    tipCalls.push_back("SetText");
    texts.emplace_back(text != nullptr ? text : L"");
  }
  int SetDelayTime(int milliseconds) override { return milliseconds; }
  int SetShowTime(int milliseconds) override { return milliseconds; }
  void HideAfter(int) override {}
  int GetShownTime() override { return 0; }
  void AppendText(const wchar_t*) override {}
  void ClearText() override {}
  BOOL EscapeText(const wchar_t*, wchar_t*, int) override { return 0; }
  int ShowTipNow(int controlId) override {
    tipCalls.push_back("ShowTipNow(" + std::to_string(controlId) + ")");
    return 1;
  }
  BOOL IsEmpty() override { return 1; }

  std::vector<std::string> tipCalls;
  // The texts SetText was given, oldest first.
  std::vector<std::wstring> texts;
};

}  // namespace OrvicTest
