// TForwardingEventSink: the hook a control registers with the library or the control manager
// when every event it hears goes to one of the control's own members.
#pragma once

#include "orvic/IControlEventSink.h"

namespace Orvic {

// A hook that hands every event to kHandler of its owner, which outlives it. It is always
// alive: the owner takes it out wherever it registered it before it goes.
template <class TOwner, void (TOwner::*kHandler)(int, IPropertySet*)>
class TForwardingEventSink final : public IControlEventSink {
 public:
  explicit TForwardingEventSink(TOwner& owner) : m_owner(owner) {}
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override { (m_owner.*kHandler)(controlId, set); }

 private:
  TOwner& m_owner;
};

}  // namespace Orvic
