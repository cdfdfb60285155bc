// A control manager for code that only looks controls up: GetControl answers, for each id a
// test registered, a control of the component id given for it, and records every id asked
// for. Every other operation does nothing and answers 0 or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "NullControlManager.h"
#include "StandInTypedControl.h"

namespace OrvicTest {

class TypedControlManager final : public NullControlManager {
 public:
  TypedControlManager() = default;

  // Registers (or replaces) the control of that id as one of the component id.
  void AddTypedControl(int id, std::uint32_t componentId) {
    m_controls[id] = std::make_unique<StandInTypedControl>(componentId);
  }
  // Every id GetControl was asked for, in order.
  const std::vector<int>& Lookups() const { return m_lookups; }

  // The registered control of that id, or null; the manager owns it.
  IControl* GetControl(int id) override {
    m_lookups.push_back(id);
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second.get() : nullptr;
  }

 private:
  std::map<int, std::unique_ptr<StandInTypedControl>> m_controls;
  std::vector<int> m_lookups;
};

}  // namespace OrvicTest
