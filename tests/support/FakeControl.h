// A control for the control manager's tests: it answers its type, its visibility and its
// screen rectangle as the test sets them, asks a node tree which ids lie below it, and records
// what the manager does to it (Show, Release through the stand-in base).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "NullControl.h"
#include "orvic/IUINodeTree.h"

namespace OrvicTest {

template <class TInterface = IControl>
class TFakeControl : public TNullControl<TInterface> {
 public:
  explicit TFakeControl(std::uint32_t typeId) : TNullControl<TInterface>(typeId), m_typeId(typeId) {}

  BOOL IsVisible() override { return visible ? 1 : 0; }
  void Show(BOOL show) override {
    calls.push_back(show != 0 ? "Show(1)" : "Show(0)");
    visible = show != 0;
  }
  BOOL IsAncestorOf(int controlId) override {
    return tree != nullptr && id != 0 && tree->IsAncestorOf(id, controlId) != 0 ? 1 : 0;
  }
  int GetControlID() override { return id; }
  std::uint32_t GetTypeID() override { return m_typeId; }
  RECT* GetRect(RECT* out, BOOL screen) override {
    if (out != nullptr) *out = screen != 0 ? screenRect : RECT{};
    return out;
  }

  // What the control answers; the test sets them.
  bool visible = false;
  int id = 0;
  IUINodeTree* tree = nullptr;
  RECT screenRect{};
  // Show calls, oldest first.
  std::vector<std::string> calls;

 private:
  const std::uint32_t m_typeId;
};

using FakeControl = TFakeControl<IControl>;

}  // namespace OrvicTest
