// A UI library for the layout targets that keeps every control it makes (name, parent, class,
// the bag it was handed, as text) and reports what a real library could not survive: a bag
// without a class, a name longer than the field it came from, a parent or control that does
// not exist, root updates out of balance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orvic/IPropertySet.h"
#include "support/NullUILib.h"
#include "orvic/IUILib.h"

namespace OrvicTest {

// Every entry of a bag as text, kind by kind and in the bag's own order; floats by their bits,
// so that equal bags give equal texts.
std::wstring DescribeFuzzBag(IPropertySet* bag);

class FuzzControlLib final : public OrvicTest::NullUILib {
 public:
  struct Control {
    std::wstring name;
    int parentId = 0;
    std::uint32_t typeId = 0;
    std::wstring bag;  // DescribeFuzzBag of the bag handed to CreateControl
    bool alive = true;
  };

  // faultPrefix starts every fault message; nameLimit is the longest name, in characters,
  // that CreateControl may be handed.
  FuzzControlLib(std::string faultPrefix, std::size_t nameLimit)
      : m_prefix(std::move(faultPrefix)), m_nameLimit(nameLimit) {
    SetTag(0);
  }


  // The next id (1 first); 0 once kMaxControls were made.
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override;
  // 1 for a live control.
  int SetControlProperty(int id, IPropertySet* bag) override;
  BOOL GetControlName(int id, wchar_t* buffer, int count) override;
  // The live child of parentId with that name; 0 when there is none.
  int FindControlByPath(const wchar_t* path, int parentId) override;
  int BeginRootUpdate() override { return ++m_rootUpdates; }
  int EndRootUpdate() override;
  void clearall() override;
  // Destroys the live control and its subtree; 1 when it was live.
  int DestroyControl(int id) override;

  // Reports root updates left open by an operation that ran to its end.
  void CheckBalanced(const char* operation);
  // Whether id names a control that was made and not destroyed.
  bool IsAlive(int id) const;
  // Every control made so far; id is index + 1.
  const std::vector<Control>& Controls() const { return m_controls; }

  static constexpr std::size_t kMaxControls = 4096;

 private:
  std::string Fault(const std::string& what) const { return m_prefix + ": " + what; }

  std::string m_prefix;
  std::size_t m_nameLimit = 0;
  std::vector<Control> m_controls;
  int m_rootUpdates = 0;
};

}  // namespace OrvicTest
