// A core event listener for tests: records every event it hears, notes "Listener:<label>" in a
// shared journal, and can act from inside the call (remove itself, end the control).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CallJournal.h"
#include "orvic/IControlCore.h"

namespace OrvicTest {

class RecordingEventListener final : public IControlEventListener {
 public:
  struct Heard {
    int controlId = 0;
    std::uint32_t eventKey = 0;
    IPropertySet* set = nullptr;
  };

  explicit RecordingEventListener(std::string label = "listener") : m_label(std::move(label)) {}

  void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) override {
    heard.push_back(Heard{controlId, eventKey, set});
    Note(journal, "Listener:" + m_label);
    if (onEvent) onEvent(controlId, eventKey, set);
  }

  std::vector<Heard> heard;
  CallJournal* journal = nullptr;
  std::function<void(int, std::uint32_t, IPropertySet*)> onEvent;

 private:
  std::string m_label;
};

}  // namespace OrvicTest
