// Resolution of resource paths against the configured resource root, as a plain part that
// components embed (the icon component, the image list). It also carries a lock for the
// embedding component's tables and the configuration reference that the component may use.
#pragma once

#include "orvic/IUIConfig.h"
#include "orvic/WinTypes.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class UIPathHelper {
 public:
  // Creates the lock, takes the configuration through the factory and keeps a copy of its
  // resource root (empty without a configuration).
  UIPathHelper();
  // Deletes the lock and gives the configuration back.
  ~UIPathHelper();
  UIPathHelper(const UIPathHelper&) = delete;
  UIPathHelper& operator=(const UIPathHelper&) = delete;

  // Writes the full path of path into buffer (count characters, terminator included): an
  // absolute path as it is, a relative one behind the configuration's resource root, asked
  // anew. Answers 1, or 0 with the buffer unchanged for a null or empty path, a null buffer,
  // a missing configuration or root, or a result of count characters or more. Takes no lock.
  int MakeFullPath(const wchar_t* path, wchar_t* buffer, int count) const;

  // The embedding component's lock (recursive for the thread that holds it).
  void Lock() { plat::EnterCriticalSection(&m_lock); }
  void Unlock() { plat::LeaveCriticalSection(&m_lock); }

  // The configuration held since construction, or null.
  IUIConfig* GetConfig() const { return m_config.Get(); }
  // The resource root as it was at construction (empty without a configuration).
  const wchar_t* GetBaseFolder() const { return m_szBaseFolder; }

 private:
  plat::CRITICAL_SECTION m_lock;
  wchar_t m_szBaseFolder[MAX_PATH] = {};
  TOrvicPtr<IUIConfig> m_config;
};

}  // namespace Orvic
