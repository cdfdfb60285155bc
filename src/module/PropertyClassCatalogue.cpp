// The fifty-four control classes of the property registry: first those of the controls not
// built yet, in build order, from their family's class tables, then those of the built controls
// from their descriptors. The registry takes them from here, the one place that sees every
// family.
#include <array>
#include <cstddef>
#include <iterator>

#include "framework/behaviours/BehaviorClassTables.h"
#include "controls/basic/BasicClassTables.h"
#include "controls/ControlList.h"

namespace Orvic {

namespace {

constexpr ClassTableData kFamilyClasses[] = {
    kBehaviorDesignerClass,
    kExternalControlClass,
    kKeyFrameBehaviorClass,
};

constexpr std::size_t CountControlClasses() {
  std::size_t count = 0;
  for (const ControlDescriptor& control : kControlDescriptors) count += control.hasPropertyClass ? 1 : 0;
  return count;
}

constexpr std::size_t kClassCount = std::size(kFamilyClasses) + CountControlClasses();

constexpr std::array<ClassTableData, kClassCount> AllClasses() {
  std::array<ClassTableData, kClassCount> classes{};
  std::size_t count = 0;
  for (const ClassTableData& data : kFamilyClasses) classes[count++] = data;
  for (const ControlDescriptor& control : kControlDescriptors) {
    if (control.hasPropertyClass) classes[count++] = ClassTableOf(control);
  }
  return classes;
}

constexpr std::array<ClassTableData, kClassCount> kClasses = AllClasses();
static_assert(kClassCount == 54, "the registry knows fifty-four control classes");

}  // namespace

std::span<const ClassTableData> GetClassTableData() { return kClasses; }

}  // namespace Orvic
