// A control for tests and benchmarks of the UI library: it registers itself with the control
// manager and the node tree its creation bag names, keeps a copy of that bag, and notes what is
// done to it and the events its core fires in a journal.
#pragma once

#include <cstdint>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CallJournal.h"
#include "FakeControl.h"
#include "FakeControlCore.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"
#include "runtime/memory/CPropertySet.h"

namespace OrvicTest {

// The control's core: records the events fired through it and answers the elements, the class
// id and the scene a test gives it.
class SelfRegisteringCore final : public FakeControlCore {
 public:
  void FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) override {
    Note(journal, "Event:" + label + ":" + std::to_string(handler));
    events.push_back(eventKey);
    if (onEvent) onEvent(eventKey, set);
  }
  void CopyElementList(ControlElementList* list) override {
    for (IVisualElement* element : elements) list->push_back(ControlElementEntry{element, 0, 0});
  }
  int GetClassID() override { return classId; }
  void SetSubRoot(BOOL value) override { subRoot = value; }

  std::vector<std::uint32_t> events;
  std::function<void(std::uint32_t, IPropertySet*)> onEvent;
  std::vector<IVisualElement*> elements;
  int classId = 0;
  BOOL subRoot = 0;
};

// A control that registers itself with the manager and the node tree the library hands it,
// keeps a copy of its creation bag and records what is done to it.
class SelfRegisteringControl final : public TFakeControl<IControl> {
 public:
  explicit SelfRegisteringControl(std::uint32_t type) : TFakeControl<IControl>(type) {}

  void SetProperty(IPropertySet* set) override {
    if (set == nullptr) return;
    if (m_manager == nullptr)
      m_manager = reinterpret_cast<IControlManager*>(set->GetDWord(Orvic::kServiceKeyControlManager, 0));
    if (tree == nullptr) tree = reinterpret_cast<IUINodeTree*>(set->GetDWord(Orvic::kServiceKeyNodeTree, 0));
    if (creation.Get() != nullptr && creation->GetStringPtr(Orvic::kServiceKeyControlName) == nullptr)
      set->CopyAllTo(creation.Get(), 0);
    // What the control's module does as it reads them, before the control has an id.
    if (onProperties) onProperties();
  }
  BOOL Create(const wchar_t* name, IControl* parent) override {
    label = name != nullptr ? std::string(name, name + std::wcslen(name)) : "";
    core.label = label;
    if (refuse == Refuse::Early || m_manager == nullptr || tree == nullptr) return 0;
    const int parentId = parent != nullptr ? parent->GetControlID() : 0;
    id = m_manager->AddControl(name, parentId, this, &core);
    if (id == 0) return 0;
    const RECT rect{0, 0, 100, 50};
    if (parentId == 0)
      tree->SetRootNode(id, rect);
    else
      tree->AddBottomUINode(parentId, id, rect);
    tree->SetNodeVisible(id, 1);
    visible = true;
    return refuse == Refuse::AfterRegistering ? 0 : 1;
  }
  int BeginUpdate() override {
    Note(core.journal, "BeginUpdate:" + label);
    return 1;
  }
  void Release(int force) override {
    Note(core.journal, "Release:" + label);
    TFakeControl<IControl>::Release(force);
    // Its teardown, as an extension module's control runs it in its release.
    if (onRelease) std::exchange(onRelease, nullptr)();
  }

  enum class Refuse { No, Early, AfterRegistering };
  Refuse refuse = Refuse::No;
  SelfRegisteringCore core;
  // Runs once, at the first release.
  std::function<void()> onRelease;
  // Runs at each SetProperty, after the control read the set.
  std::function<void()> onProperties;
  Orvic::CPropertySetHolder creation;
  std::string label;

 private:
  IControlManager* m_manager = nullptr;
};

}  // namespace OrvicTest
