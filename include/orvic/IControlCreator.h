// The control creator (component 283, one instance shared by every module of the process):
// turns a control's creation set into a control component, choosing the windowed or windowless
// twin of a control from the set's "CreateType", and takes removed controls back.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

struct IPropertySet;

constexpr std::uint32_t kControlCreatorId = 283;

struct IControlCreator : IComponent {
  static constexpr std::uint32_t kComponentId = kControlCreatorId;

  // 8. Creates the control component the set names (key 0x100000, with the "win"/"winless"
  //    twin of key 0x10001A, which is taken out of the set); null on failure. The caller owns
  //    the component.
  virtual IComponent* CreateControlComponent(IPropertySet* set) = 0;
  // 9. Releases a component made by CreateControlComponent; 0 for null, else 1.
  virtual int ReleaseControlComponent(IComponent* component) = 0;

 protected:
  ~IControlCreator() = default;
};
