// A hook (or control-manager observer) for tests: records the control id and event key of every
// event it hears, notes "Hook:<label>" in a shared journal, and can act from inside the call.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CallJournal.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IPropertySet.h"

namespace OrvicTest {

class RecordingControlHook final : public IControlEventSink {
 public:
  explicit RecordingControlHook(std::string label = "hook") : m_label(std::move(label)) {}

  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    heard.emplace_back(controlId, set != nullptr ? set->GetInt(4, 0) : 0);
    Note(journal, "Hook:" + m_label);
    if (onEvent) onEvent(controlId, set);
  }

  // (control id, key 4) of every event, oldest first.
  std::vector<std::pair<int, int>> heard;
  CallJournal* journal = nullptr;
  std::function<void(int, IPropertySet*)> onEvent;

 private:
  std::string m_label;
};

}  // namespace OrvicTest
