// A UI library over a test's product control manager and node tree: hooks, lookups and the
// focus go to the manager, a destruction takes the control's subtree out of both (a test may
// make it fail), every layout restore is written down and handed to a function of the test,
// and the last mouse point is what the test sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "NullUILib.h"
#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"

namespace OrvicTest {

class ManagerBackedUILib final : public NullUILib {
 public:
  struct Restore {
    int parentId = 0;
    std::wstring path;
    int flag = 0;
  };

  // The manager and tree are read through the pointers at every call (a fixture sets them in
  // its SetUp).
  ManagerBackedUILib(IControlManager** manager, IUINodeTree** tree) : m_ppManager(manager), m_ppTree(tree) {}

  BOOL AddHook(int id, IControlEventSink* hook) override { return Manager()->AddControlHook(id, hook, 0); }
  BOOL RemoveHook(int id, IControlEventSink* hook) override { return Manager()->RemoveControlHook(id, hook); }
  IControl* GetControl(int id) override { return Manager()->GetControl(id); }
  int SetFocusControl(int id) override { return Manager()->SetFocusControl(id); }
  int GetFocusControl() override { return Manager()->GetFocusControl(); }
  // The children first, last to first; 0 for an unknown id or while refuseDestroy is set.
  int DestroyControl(int id) override {
    if (refuseDestroy || Manager()->GetControl(id) == nullptr) return 0;
    IUINodeTree* tree = *m_ppTree;
    for (int child = tree->GetLastChildNode(id); child != -1; child = tree->GetLastChildNode(id)) {
      if (DestroyControl(child) == 0) break;
    }
    Manager()->RemoveControl(id);
    tree->RemoveUINode(id);
    destroyed.push_back(id);
    return 1;
  }
  // Written down; restore's answer, 0 without one.
  int RestoreFromXMLNode(int parentId, const wchar_t* path, int flag) override {
    restores.push_back({parentId, path != nullptr ? path : L"", flag});
    return restore ? restore(parentId, path) : 0;
  }
  BOOL GetCursorScreenPos(POINT* out) override {
    if (out == nullptr) return 0;
    *out = cursor;
    return 1;
  }

  std::function<int(int parentId, const wchar_t* path)> restore;
  std::vector<Restore> restores;
  std::vector<int> destroyed;
  POINT cursor{};
  bool refuseDestroy = false;

 private:
  IControlManager* Manager() const { return *m_ppManager; }

  IControlManager** m_ppManager;
  IUINodeTree** m_ppTree;
};

}  // namespace OrvicTest
