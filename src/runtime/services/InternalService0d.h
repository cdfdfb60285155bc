// The forwarding service (component 0x100000d, a singleton): keeps one handler, which it does
// not own, and hands non-zero values to it.
#pragma once

#include "orvic/IImplementationSelectors.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class InternalService0d final : public TComponentImpl<IInternalService0d, kInternalService0dId> {
 public:
  // The value Invoke answers for 0 or without a handler.
  static constexpr int kNotHandled = -1;

  InternalService0d() = default;
  ~InternalService0d() override = default;
  InternalService0d(const InternalService0d&) = delete;
  InternalService0d& operator=(const InternalService0d&) = delete;

  IInternalServiceHandler* SetHandler(IInternalServiceHandler* handler) override;
  int Invoke(int value) override;

 private:
  TraceContext m_trace{kInternalService0dId};
  IInternalServiceHandler* m_pHandler = nullptr;
};

}  // namespace Orvic
