/*
 * Routes Invoke to the handler set last; setting null stops that, and SetHandler answers the new
 * handler, not the replaced one.
 */
#include "runtime/services/InternalService0d.h"

namespace Orvic {

IInternalServiceHandler* InternalService0d::SetHandler(IInternalServiceHandler* handler) {
  m_pHandler = handler;
  return handler;
}

int InternalService0d::Invoke(int value) {
  if (value == 0 || m_pHandler == nullptr) return kNotHandled;
  return m_pHandler->OnInvoke(value);
}

}  // namespace Orvic
