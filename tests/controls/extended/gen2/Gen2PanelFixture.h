// What the tests of the second-generation container and static text share: the button's
// fixture (a windowed container root from a layout, the library context record, real images),
// a maker for either control, and an element host that journals its calls in order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Button2Fixture.h"
#include "controls/extended/gen2/CTContainer2Ctrl.h"
#include "controls/extended/gen2/CTStaticText2Ctrl.h"
#include "orvic/IScene.h"

namespace OrvicTest {

// An element host that writes "begin", "end" and "invalidate" (with the element) in call order.
class Gen2JournalHost final : public IElementHost {
 public:
  struct Entry {
    std::string call;
    IVisualElement* element = nullptr;
    bool operator==(const Entry&) const = default;
  };
  int BeginUpdate() override {
    journal.push_back({"begin"});
    return 1;
  }
  BOOL InvalidateRect(const RECT*) override {
    journal.push_back({"rect"});
    return 1;
  }
  BOOL InvalidateElement(IVisualElement* element) override {
    journal.push_back({"invalidate", element});
    return 1;
  }
  int EndUpdate() override {
    journal.push_back({"end"});
    return 1;
  }
  void ClearDirty() override {}
  int SuspendInvalidate() override { return 1; }
  void ResumeInvalidate() override {}

  std::vector<Entry> journal;
};

class Gen2PanelTest : public Button2Test {
 protected:
  void TearDown() override {
    // A control that journalled gets its scene's own host back before the scene goes.
    for (const auto& [core, host] : m_swappedHosts) core->SetScene(core->GetScene(), host);
    m_swappedHosts.clear();
    Button2Test::TearDown();
  }

  // A second-generation control of type under the root (or under parent) from property texts,
  // with the library context in its creation set; the creation message follows.
  int MakeGen2(std::uint32_t type, const Properties& texts, const wchar_t* name, int parent = 0) {
    const int parentId = parent != 0 ? parent : m_root;
    const int id = CreateControl(type, name, Control(parentId), texts, [&](IPropertySet* set) {
      set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
      set->SetInt(Orvic::kServiceKeyParentId, parentId);
      set->SetString(Orvic::kServiceKeyControlName, name);
    });
    if (id != 0) Send(id, plat::WM_CREATE);
    return id;
  }
  // Removes a control made by the test before the test ends.
  void Remove(int id) {
    m_manager->RemoveControl(id);
    m_made.erase(std::remove(m_made.begin(), m_made.end(), id), m_made.end());
  }
  Orvic::CTContainer2Ctrl* Container2(int id) { return dynamic_cast<Orvic::CTContainer2Ctrl*>(Control(id)); }
  Orvic::CTStaticText2Ctrl* StaticText2(int id) { return dynamic_cast<Orvic::CTStaticText2Ctrl*>(Control(id)); }

  // From here on the core's element calls go to the journal (the scene stays the core's).
  void Journal(Orvic::ControlCoreBase2* core) {
    m_swappedHosts.emplace_back(core, core->GetElementHost());
    core->SetScene(core->GetScene(), &m_host);
    m_host.journal.clear();
  }

  Gen2JournalHost m_host;
  std::vector<std::pair<Orvic::ControlCoreBase2*, IElementHost*>> m_swappedHosts;
};

}  // namespace OrvicTest
