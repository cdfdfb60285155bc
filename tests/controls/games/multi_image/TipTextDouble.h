// A tooltip control that records the texts it is given, where it is shown and when it is
// hidden, as "SetText(<text>)", "ShowAt(x,y)" and "Show(0)" / "Show(1)" in one list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Kernel.h"
#include "support/FakeControl.h"
#include "orvic/ITooltipControl.h"

namespace OrvicTest {

class TipTextDouble final : public TFakeControl<ITooltipControl> {
 public:
  TipTextDouble() : TFakeControl<ITooltipControl>(415) {}

  void Show(BOOL show) override {
    TFakeControl<ITooltipControl>::Show(show);
    seen.push_back(show != 0 ? "Show(1)" : "Show(0)");
  }
  void SetTip(int, const wchar_t*, int, const wchar_t*) override {}
  void RemoveTip(int) override {}
  void RemoveAllTips() override {}
  void RelayMessage(int, IPropertySet*) override {}
  BOOL ShowAt(POINT point) override {
    seen.push_back("ShowAt(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")");
    return 1;
  }
  void SetText(const wchar_t* text) override {
    seen.push_back("SetText(" + plat::WideToUtf8(text != nullptr ? text : L"") + ")");
  }
  int SetDelayTime(int milliseconds) override { return milliseconds; }
  int SetShowTime(int milliseconds) override { return milliseconds; }
  void HideAfter(int) override {}
  int GetShownTime() override { return 0; }
  void AppendText(const wchar_t*) override {}
  void ClearText() override {}
  BOOL EscapeText(const wchar_t*, wchar_t*, int) override { return 0; }
  int ShowTipNow(int) override { return 0; }
  BOOL IsEmpty() override { return 1; }

  std::vector<std::string> seen;
};

}  // namespace OrvicTest
