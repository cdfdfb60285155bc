// Callback objects and the registries that hold them. Components that notify listeners offer
// IListenerRegistry as a further base beside their component interface; every callback
// interface starts with ICallbackBase.
#pragma once

#include <cstdint>

// The first operation of every callback interface.
struct ICallbackBase {
  // 1. Nonzero while the listener may still be called.
  virtual int IsAlive() = 0;

 protected:
  ~ICallbackBase() = default;
};

// Listeners filed with a cookie that the registry stores and never interprets.
struct IListenerRegistry {
  // 1. Files the listener with its cookie, replacing an earlier entry of the same listener; a
  //    null listener is ignored. The caller keeps owning the listener.
  virtual void AddListener(ICallbackBase* listener, std::uint32_t cookie) = 0;
  // 2. Removes the listener's entry; answers the number of entries removed (0 or 1).
  virtual int RemoveListener(ICallbackBase* listener) = 0;

 protected:
  ~IListenerRegistry() = default;
};
