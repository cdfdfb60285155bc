// A custom-draw element for tests of the container core: keeps its size, record value and
// listeners, and draws or paints on request by calling each listener as the element would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "RecordingVisualElement.h"
#include "StandInComponent.h"
#include "orvic/ICustomDrawElement.h"

namespace OrvicTest {

class RecordingCustomDrawElement final : public TStandInComponent<ICustomDrawElement>, public IListenerRegistry {
 public:
  RecordingCustomDrawElement() : TStandInComponent<ICustomDrawElement>(kCustomDrawElementId) {}

  void SetSize(int width, int height) override { sizes.emplace_back(width, height); }
  void SetRecordValue(std::uint32_t value) override { recordValues.push_back(value); }
  IVisualElement* GetElement() override { return &element; }
  IListenerRegistry* GetListenerRegistry() override { return this; }

  void AddListener(ICallbackBase* listener, std::uint32_t) override {
    if (listener == nullptr) return;
    RemoveListener(listener);
    listeners.push_back(listener);
  }
  int RemoveListener(ICallbackBase* listener) override {
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return 0;
    listeners.erase(found);
    return 1;
  }

  // Draws the element: every listener's OnCustomDraw with the record.
  void DrawWith(const CustomDrawRecord& record) {
    for (ICallbackBase* listener : std::vector<ICallbackBase*>(listeners))
      static_cast<ICustomDrawSink*>(listener)->OnCustomDraw(record);
  }
  // Collects the paint record: every listener's OnCustomPaint with the record.
  void PaintWith(const CustomDrawRecord& record) {
    for (ICallbackBase* listener : std::vector<ICallbackBase*>(listeners))
      static_cast<ICustomDrawSink*>(listener)->OnCustomPaint(record);
  }

  RecordingVisualElement element;
  std::vector<ICallbackBase*> listeners;
  std::vector<std::pair<int, int>> sizes;
  std::vector<std::uint32_t> recordValues;
};

}  // namespace OrvicTest
