// The hook through which a control that sizes itself by its children hears their moves. It is
// registered with the UI library for the control (its descendants' events bubble there) and,
// until the layout is restored, for the whole library, whose restore-end notice makes it ready:
// moves during the restore are not followed, the restore end resizes once.
#pragma once

#include "framework/cores/IChildChangeListener.h"
#include "orvic/IControlEventSink.h"
#include "runtime/memory/ModuleMemory.h"

struct IControl;

namespace Orvic {

class CAutoSizeListener final : public IControlEventSink, public Orvic::ModuleAllocated {
 public:
  // target: the owning core's child-change listener; owner: the owning control.
  CAutoSizeListener(IChildChangeListener* target, IControl* owner);
  CAutoSizeListener(const CAutoSizeListener&) = delete;
  CAutoSizeListener& operator=(const CAutoSizeListener&) = delete;

  // 1. Always 1.
  int IsAlive() override;
  // 2. OnPosChanged of a control in the subtree reaches the target once ready; the library's
  //    restore end of the owner's top-level control reaches it with -1 and makes it ready.
  void OnEvent(int controlId, IPropertySet* set) override;
  // 3. Deleted by the core that made it.
  virtual ~CAutoSizeListener();

  // Stops calling the target (the core is going away or has detached the listener).
  void DetachTarget() { m_pTarget = nullptr; }
  // Follows the children's moves from now on.
  void MarkReady() { m_bReady = 1; }
  int IsReady() const { return m_bReady; }

 private:
  int m_bReady = 0;
  IChildChangeListener* m_pTarget = nullptr;
  IControl* m_pOwner = nullptr;
};

}  // namespace Orvic
